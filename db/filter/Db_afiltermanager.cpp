/*
 * Keeps named filters as ini files in a folder per view and runs the filter commands of menus and
 * controls. GetFilterNames reads the folder into fNameMap, through which the methods that take a
 * filter name find its file, so the map must be filled before names are used. Commands do their
 * work in a Do method and then call DoFilterChanged, which updates the controls, calls the
 * handlers and drops the cached expression. Dialog commands run inside RunCounted, and the click
 * handlers mostly go through RunCommand, which also shows privilege errors.
 */
#include "db/filter/Db_afiltermanager.h"

#include <cerrno>
#include <functional>

#include "base/Btl_str_stringlist.h"
#include "base/Btl_str_utilitiesw.h"
#include "db/filter/Db_afilterdestination.h"
#include "db/filter/Db_filterexpression.h"
#include "db/filter/Db_filtermenuitem.h"
#include "db/filter/U_db_dlg_dbfiltermanager.h"
#include "db/rights/Ur_dbprivileges.h"
#include "db/rights/Ur_privilege.h"
#include "io/Btl_ci18n.h"
#include "io/Btl_ini_inifileex.h"
#include "io/Btl_ini_language.h"
#include "platform/win/Win_files.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_folder_trees.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_error.h"
#include "ui/controls/Btl_menuitems.h"
#include "ui/forms/Btl_dlg_editstring.h"

namespace DB {

using System::Sysutils::ChangeFileExt;
using System::Sysutils::ExtractFileName;
using System::Sysutils::FileExists;

namespace {

const char16_t* const kSection = u"ids_DB";
const char16_t* const kLanguageNames = u"LanguageNames";

UnicodeString Text(const UnicodeString& key) { return Ci18nRep::GetString(kSection, key); }

// A view's folder name as one entry below the filter folder: no delimiters or other
// characters a file name cannot hold, and no "." or ".." that would climb out.
UnicodeString SafeFolderName(const UnicodeString& name) {
  UnicodeString folder = BTL::GetValidFileName(name, '_');
  // An empty name stays empty, which getPath takes as no subfolder. A name such as ".." that gets
  // through the line above becomes "__".
  bool dotsOnly = !folder.IsEmpty();
  for (int i = 1; i <= folder.Length(); ++i) dotsOnly = dotsOnly && folder[i] == u'.';
  if (dotsOnly) folder = UnicodeString::StringOfChar(u'_', folder.Length());
  return folder;
}

UnicodeString NameOfFile(const UnicodeString& fileName) { return ChangeFileExt(ExtractFileName(fileName), u""); }

void ShowSystemError(unsigned long code) {
  Application->MessageBox(WIN::GetSystemMessage(code).Trim(), Application->Title(), int(MB_OK | MB_ICONERROR));
}

// Turns the C runtime's error into a Windows code, because ShowSystemError takes its text from the
// system's messages. An unlisted value, also 0, becomes the general failure.
unsigned long CodeOfErrno(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// Deletes a file as the system's delete does: a read-only file is refused. 0 or the error.
unsigned long RemoveFile(const UnicodeString& fileName) {
  if (System::Sysutils::FileIsReadOnly(fileName)) return ERROR_ACCESS_DENIED;
  // Cleared so that a value left by an earlier call is not taken for the reason of this failure.
  errno = 0;
  if (System::Sysutils::DeleteFile(fileName)) return 0;
  // If the file is gone although the delete failed, it was missing or somebody else removed it,
  // and errno is not consulted.
  return FileExists(fileName) ? CodeOfErrno(errno) : ERROR_FILE_NOT_FOUND;
}

// Checks the name typed into a name dialog when it is confirmed; a refusal keeps the
// dialog open.
struct CNameCheck {
  // Plain checks only that the name is valid, New also asks before an existing filter is replaced,
  // and Dup refuses a name whose file exists.
  enum EMode { Plain, New, Dup };
  AFilterManager* manager;
  TDLG_EditString* dialog;
  UnicodeString caption;
  EMode mode;

  void CloseQuery(System::TObject*, bool& canClose) {
    // Only OK is checked; a cancelled dialog may close with whatever text it holds.
    if (dialog->ModalResult() != mrOk) return;
    const UnicodeString name = dialog->GetString();
    if (!AFilterManager::MB_IsFilterNameValid(name, caption))
      canClose = false;
    else if (mode == New && !AFilterManager::MB_ReplaceFilter(manager->GetFileName(name), caption))
      canClose = false;
    else if (mode == Dup && AFilterManager::MB_FilterExists(manager->GetFileName(name), caption))
      canClose = false;
  }
};

bool AskFilterName(AFilterManager* manager, const UnicodeString& captionKey, UnicodeString& name,
                   CNameCheck::EMode mode) {
  BTL::GAuto_FormPtr<TDLG_EditString> holder(false);
  TDLG_EditString* dialog = holder.operator->();
  dialog->AllowEmpty = false;
  // A new name starts empty; the others must differ from the start value, also in case.
  dialog->AllowUnchanged = mode == CNameCheck::New;
  dialog->CaseSensitive = mode == CNameCheck::New;
  // The dialog's event points to this local object, so it has to live until Execute has returned.
  CNameCheck check{manager, dialog, Text(captionKey), mode};
  dialog->SetOnCloseQuery(TCloseQueryEvent(&check, &CNameCheck::CloseQuery));
  return dialog->Execute(check.caption, name, UnicodeString());
}

// Asks until the name is not taken; false when cancelled.
bool AskUnusedName(AFilterManager* manager, const UnicodeString& captionKey, UnicodeString& name) {
  // OK in the warning leads back to the name dialog, anything else gives up. The test goes by
  // fNameMap, so it knows the filters of the last reading and those entered since.
  for (;;) {
    if (!AskFilterName(manager, captionKey, name, CNameCheck::Plain)) return false;
    if (!manager->FilterNameExists(name)) return true;
    if (Ci18nRep::MessageBox1_VASect(kSection, u"kIDS_Filter_Double", int(MB_OKCANCEL | MB_ICONWARNING), name) != IDOK)
      return false;
  }
}

}  // namespace

AFilterManager::AFilterManager(AFilterDestination* destination) : fDestination(destination) {}

AFilterManager::~AFilterManager() = default;

// Nested commands report once: the handler is called only when the count of running commands has
// come down to zero.
void AFilterManager::EndCommand() {
  if (--fBusy > 0 || !fOnCommandsDone) return;
  // The handler may free this manager.
  const FPtr_NotifyFilterManager handler = fOnCommandsDone;
  // The handler is called through a local copy, and no member may be touched after this call.
  handler(this);
}

// A privilege error ends the command at the point where it was thrown and is shown here; other
// exceptions go on to the caller.
void AFilterManager::RunCommand(const std::function<void()>& command) {
  RunCounted([&] {
    try {
      command();
    } catch (UR::XPrivilege& e) {
      Application->ShowException(&e);
    }
  });
}

void AFilterManager::InitBinding(const UnicodeString& folderName, FPtr_NotifyFilterManager onFilterChange,
                                 AFilterGenerator_LookupAdjustment* lookupAdjustment,
                                 NotifyStringStringT getFieldLabel) {
  setFolderName(folderName);
  fOnFilterChange = onFilterChange;
  setLookupAdjustment(lookupAdjustment);
  fGetFieldLabel = getFieldLabel;
  fLanguage = BTL::ReadLanguage(UnicodeString());
}

const UnicodeString& AFilterManager::getLanguage() const {
  if (fLanguage.IsEmpty()) fLanguage = BTL::ReadLanguage(UnicodeString());
  return fLanguage;
}

bool AFilterManager::IsFolderValid(const UnicodeString& componentFolderName) const {
  return fDestination && fDestination->GetFolderName() == componentFolderName;
}

// An unassigned handler is ignored and a known one is not entered twice, so one
// RemoveOnFilterChanged undoes any number of registrations.
void AFilterManager::AddOnFilterChanged(FPtr_NotifyFilterManager handler) {
  if (!handler.Assigned()) return;
  for (const auto& h : fNotifySet)
    if (h == handler) return;
  fNotifySet.push_back(handler);
}

void AFilterManager::RemoveOnFilterChanged(FPtr_NotifyFilterManager handler) {
  for (auto it = fNotifySet.begin(); it != fNotifySet.end(); ++it)
    if (*it == handler) {
      fNotifySet.erase(it);
      // Leaves at once, since the erase has made the iterator invalid.
      return;
    }
}

void AFilterManager::GetFieldNames(TStrings* list) const {
  if (fDestination) fDestination->GetFieldNames(list);
}

void AFilterManager::GetFieldLabels(TStrings* list) const {
  if (fDestination) fDestination->GetFieldLabels(list);
}

bool AFilterManager::IsCurFieldFilterable() const { return fDestination && fDestination->IsCurFieldFilterable(); }

// The destination's answer takes precedence; fKeepCursor counts only while there is no
// destination.
bool AFilterManager::getKeepCursorPosition() const {
  return fDestination ? fDestination->GetKeepCursor() : fKeepCursor;
}

// ---------------------------------------------------------------------------
// Saved filters

UnicodeString AFilterManager::getPath() const {
  // A folder name set explicitly comes before the destination's. The result ends with a path
  // delimiter, so callers can append a file name directly.
  UnicodeString folder = fFolderName;
  if (folder.IsEmpty() && fDestination) folder = fDestination->GetFolderName();
  folder = SafeFolderName(folder);
  UnicodeString path = BTL::GetUserFilterPath();
  if (!folder.IsEmpty()) path += folder + System::Sysutils::PathDelim;
  return path;
}

void AFilterManager::setFolderName(const UnicodeString& name) {
  if (name == fFolderName) return;
  fFolderName = name;
  if (!fFolderName.IsEmpty()) System::Sysutils::ForceDirectories(getPath());
}

// Tries the current language, then one substitute, then the file name without extension. With
// language "fr" and only a "de" entry the German name is shown; with language "de" the substitute
// is "en_GB".
UnicodeString AFilterManager::ReadDisplayName(const UnicodeString& fileName) const {
  UnicodeString name;
  if (FileExists(fileName)) {
    BTL::CIniFileEx ini(fileName, kLanguageNames);
    const UnicodeString& language = getLanguage();
    name = ini.ReadString(language, UnicodeString());
    if (name.IsEmpty()) name = ini.ReadString(language == u"de" ? u"en_GB" : u"de", UnicodeString());
  }
  return name.IsEmpty() ? NameOfFile(fileName) : name;
}

// Rebuilds fNameMap from the folder, so entries without a file vanish. Null for names refreshes
// the map alone. If a.ini and b.ini carry the same display name, the map keeps b.ini, the later
// one in sorted order.
void AFilterManager::GetFilterNames(TStrings* names) {
  System::Classes::TStringList files;
  files.SetSorted(true);
  BTL::SearchDirForFiles(System::Sysutils::ExcludeTrailingPathDelimiter(getPath()), u"*.ini", &files);
  fNameMap.clear();
  if (names) names->Clear();
  for (int i = 0; i < files.Count(); ++i) {
    const UnicodeString file = files.Strings(i);
    const UnicodeString name = ReadDisplayName(file);
    fNameMap[name] = file;
    if (names) names->Add(name);
  }
}

bool AFilterManager::FilterNameExists(const UnicodeString& name) const { return fNameMap.count(name) != 0; }

// Empty means that the name is unknown, and callers use this as their test for a missing filter.
UnicodeString AFilterManager::GetFileName(const UnicodeString& name) const {
  if (name.IsEmpty()) return UnicodeString();
  const auto it = fNameMap.find(name);
  return it == fNameMap.end() ? UnicodeString() : it->second;
}

// Finds a free file name but creates only the folder, so a second call before the file is written
// gives the same result. Display names that lead to the same base get a number: with Open.ini and
// Open1.ini present, the loop stops at n = 2 with Open2.ini.
UnicodeString AFilterManager::CreateFileName(const UnicodeString& name) const {
  const UnicodeString path = getPath();
  System::Sysutils::ForceDirectories(path);
  const UnicodeString base = BTL::GetValidFileName(BTL::ClearBlanks(name), '_');
  UnicodeString file = path + base + u".ini";
  for (int n = 1; FileExists(file); ++n) file = path + base + System::Sysutils::IntToStr(n) + u".ini";
  return file;
}

// 0 stands for no owner entry as well as for an unknown name, whose empty file name fails the
// FileExists test.
int AFilterManager::GetOwnerUserNoOf(const UnicodeString& name) const {
  const UnicodeString file = GetFileName(name);
  if (!FileExists(file)) return 0;
  BTL::CIniFileEx ini(file, u"Main");
  return ini.ReadInt("OwnerUserNo", 0);
}

// For a new filter the name must be in fNameMap before this call. Otherwise CreateFileName would
// pass over the file already written and the owner would land in a second one. A userNo of -1
// stands for the current user.
void AFilterManager::SetOwnerUserNoOf(const UnicodeString& name, int userNo) {
  UnicodeString file = GetFileName(name);
  if (file.IsEmpty()) file = CreateFileName(name);
  BTL::CIniFileEx ini(file, u"Main");
  ini.WriteInt("OwnerUserNo", userNo == -1 ? GetCurUserNo() : userNo);
}

// Reports a failure to the user itself, so callers only have to undo their own steps on false.
bool AFilterManager::WriteLanguageName(const UnicodeString& fileName, const UnicodeString& name, bool allKeys) {
  if (System::Sysutils::FileIsReadOnly(fileName)) {
    ShowSystemError(ERROR_ACCESS_DENIED);
    return false;
  }
  try {
    BTL::CIniFileEx ini(fileName, kLanguageNames);
    ini.WriteString(getLanguage(), name);
    // A copied file still holds the source's name in other languages. With allKeys each of them
    // gets the new name, so the copy does not appear under the old name after a change of
    // language.
    if (allKeys) {
      System::Classes::TStringList keys;
      ini.ReadKeys(&keys);
      for (int i = 0; i < keys.Count(); ++i) ini.WriteString(keys.Strings(i), name);
    }
  } catch (System::Sysutils::Exception& e) {
    Application->ShowException(&e);
    return false;
  }
  return true;
}

void AFilterManager::SaveFilter(const UnicodeString& name, bool notify) {
  const UnicodeString file = GetFileName(name);
  if (file.IsEmpty()) return;
  DoSaveFilter(file);
  if (notify) DoFilterChanged(true);
}

void AFilterManager::SaveFilter(BTL::AIni* ini, bool notify) {
  DoSaveFilter(ini);
  if (notify) DoFilterChanged(true);
}

// With apply false the filter is only loaded: neither the last applied name nor the handlers learn
// of it.
bool AFilterManager::LoadFilter(const UnicodeString& name, bool notify, bool apply) {
  const UnicodeString file = GetFileName(name);
  if (file.IsEmpty()) return false;
  const bool loaded = DoLoadFilter(file, apply);
  // A filter loaded and applied counts as applied (the manager dialog's Apply).
  if (loaded && apply) fLastAppliedName = name;
  if (loaded && notify && apply) DoFilterChanged(true);
  return loaded;
}

// There is no filter name here, so fLastAppliedName stays as it is.
bool AFilterManager::LoadFilter(BTL::AIni* ini, bool notify, bool apply) {
  const bool loaded = DoLoadFilter(ini, apply);
  if (loaded && notify && apply) DoFilterChanged(true);
  return loaded;
}

// The caller's name is written only on success; a cancel in either dialog leaves it alone.
bool AFilterManager::NewFilter(UnicodeString& name, bool refresh) {
  return RunCounted([&] {
    UnicodeString entered;
    if (!AskFilterName(this, u"kIDS_Filter_NewCaption", entered, CNameCheck::New)) return false;
    // A confirmed replace writes over the existing filter, when its owner's save right allows.
    UnicodeString file = GetFileName(entered);
    if (FileExists(file))
      CheckDbFilterPrivilege(dbfSaveFilter, GetOwnerUserNoOf(entered));
    else
      file = CreateFileName(entered);
    if (!DoExecuteNewFilterDialog(file)) return false;
    // Entered by hand because Refresh reads the folder again only when there is a selection menu.
    fNameMap[entered] = file;
    // Must come before Refresh, which takes the display names from the files; without the entry
    // the filter would be listed under its file name.
    WriteLanguageName(file, entered, false);
    if (refresh) Refresh();
    name = entered;
    return true;
  });
}

bool AFilterManager::NewFilter(BTL::AIni* ini, bool refresh) {
  return RunCounted([&] {
    const bool done = DoExecuteNewFilterDialog(ini);
    if (done && refresh) Refresh();
    return done;
  });
}

bool AFilterManager::EditFilter(const UnicodeString& name, bool refresh) {
  return RunCounted([&] {
    const UnicodeString file = GetFileName(name);
    if (file.IsEmpty()) return false;
    const bool done = DoExecuteEditFilterDialog(file);
    if (done && refresh) Refresh();
    return done;
  });
}

bool AFilterManager::EditFilter(BTL::AIni* ini, bool refresh) {
  return RunCounted([&] {
    const bool done = DoExecuteEditFilterDialog(ini);
    if (done && refresh) Refresh();
    return done;
  });
}

// Gives the filter a new file as well as a new display name. The map and the caller's name change
// only after both steps on disk have succeeded, so a failure leaves the old name usable.
bool AFilterManager::RenameFilter(UnicodeString& name, bool refresh) {
  return RunCounted([&] {
    const UnicodeString oldName = name;
    const UnicodeString oldFile = GetFileName(oldName);
    if (oldFile.IsEmpty()) return false;
    CheckDbFilterPrivilege(dbfRenameFilter, GetOwnerUserNoOf(oldName));
    UnicodeString newName = oldName;
    if (!AskUnusedName(this, u"kIDS_Filter_RenameCaption", newName)) return false;
    if (System::Sysutils::FileIsReadOnly(oldFile)) {
      ShowSystemError(ERROR_ACCESS_DENIED);
      return false;
    }
    // Noted before the move, while the current filter still goes by its old name and file.
    const bool wasCurrent = getCurFilterName() == oldName;
    const UnicodeString newFile = CreateFileName(newName);
    // The target is a free name, which matters because MoveFileW refuses to replace an existing
    // file.
    if (!::MoveFileW(oldFile.c_str(), newFile.c_str())) {
      ShowSystemError(::GetLastError());
      return false;
    }
    // If the new name cannot be written, the file is moved back, so that the old map entry points
    // to a file again.
    if (!WriteLanguageName(newFile, newName, false)) {
      ::MoveFileW(newFile.c_str(), oldFile.c_str());
      return false;
    }
    fNameMap.erase(oldName);
    fNameMap[newName] = newFile;
    if (wasCurrent) setCurFilterFile(newFile);
    if (refresh) Refresh();
    name = newName;
    return true;
  });
}

// Makes the copy first and then opens it for editing; a cancelled or failed edit removes it again.
// The caller's name becomes the new one only when the edit was confirmed.
bool AFilterManager::DupFilter(UnicodeString& name, bool refresh) {
  return RunCounted([&] {
    const UnicodeString source = GetFileName(name);
    if (source.IsEmpty()) return false;
    UnicodeString newName = name;
    if (!AskFilterName(this, u"kIDS_Filter_DupCaption", newName, CNameCheck::Dup)) return false;
    const UnicodeString newFile = CreateFileName(newName);
    if (!::CopyFileW(source.c_str(), newFile.c_str(), FALSE)) {
      ShowSystemError(::GetLastError());
      return false;
    }
    // The copy is the user's own, also of a read-only filter.
    System::Sysutils::FileSetReadOnly(newFile, false);
    // Undoes the copy in the map and on disk, and is used on each way out after the copy has been
    // registered.
    auto dropCopy = [&] {
      fNameMap.erase(newName);
      if (const unsigned long error = RemoveFile(newFile)) ShowSystemError(error);
    };
    // SetOwnerUserNoOf and EditFilter find the file by name, so the map entry has to exist before
    // them.
    fNameMap[newName] = newFile;
    if (!WriteLanguageName(newFile, newName, true)) {
      dropCopy();
      return false;
    }
    bool done = false;
    try {
      SetOwnerUserNoOf(newName, -1);
      done = EditFilter(newName, refresh);
    } catch (...) {
      // The copy is removed before the exception, for example a refused privilege, goes on to the
      // caller.
      dropCopy();
      throw;
    }
    if (!done) {
      dropCopy();
      return false;
    }
    name = newName;
    return true;
  });
}

bool AFilterManager::DeleteFilter(const UnicodeString& name, bool refresh, bool ask) {
  return RunCounted([&] {
    const UnicodeString file = GetFileName(name);
    if (file.IsEmpty()) return false;
    // The right is checked before the question, so that nobody confirms a deletion that is then
    // refused.
    CheckDbFilterPrivilege(dbfDeleteFilter, GetOwnerUserNoOf(name));
    const UnicodeString question = Ci18nRep::GetString_VASect(kSection, u"kIDS_Filter_Delete", name);
    if (ask && Application->MessageBox(question, Application->Title(), int(MB_YESNO | MB_ICONQUESTION)) != IDYES)
      return false;
    // Determined before the file and its map entry go.
    const bool wasCurrent = getCurFilterName() == name;
    if (const unsigned long error = RemoveFile(file)) {
      ShowSystemError(error);
      return false;
    }
    fNameMap.erase(name);
    if (refresh) {
      if (wasCurrent) ClearFilterName();
      Refresh();
    }
    return true;
  });
}

bool AFilterManager::MB_IsFilterNameValid(const UnicodeString& name, const UnicodeString& caption) {
  if (BTL::IsFileNameValid(name)) return true;
  Ci18nRep::MessageBox3_VASect(kSection, u"kIDS_Filter_InvalidName", caption, int(MB_OK | MB_ICONERROR), name);
  return false;
}

// True means go on, which includes the case that there is nothing to replace. The box shows the
// name of the file, which can differ from the display name, such as Open1 for a second "Open".
bool AFilterManager::MB_ReplaceFilter(const UnicodeString& fileName, const UnicodeString& caption) {
  if (!FileExists(fileName)) return true;
  return Ci18nRep::MessageBox3_VASect(kSection, u"kIDS_Filter_Replace", caption, int(MB_YESNO | MB_ICONWARNING),
                                      NameOfFile(fileName)) == IDYES;
}

// Here true means that the name is taken, the reverse sense of the two checks before it.
bool AFilterManager::MB_FilterExists(const UnicodeString& fileName, const UnicodeString& caption) {
  if (!FileExists(fileName)) return false;
  Ci18nRep::MessageBox3_VASect(kSection, u"kIDS_Filter_Exists", caption, int(MB_OK | MB_ICONERROR),
                               NameOfFile(fileName));
  return true;
}

// ---------------------------------------------------------------------------
// Filter commands

void AFilterManager::AddCondition(bool isAnd) { AddCondition(isAnd, getKeepCursorPosition()); }

void AFilterManager::AddCondition(bool isAnd, bool keepCursor) {
  DoAddCondition(isAnd ? actAND : actOR, keepCursor);
  DoFilterChanged(true);
}

void AFilterManager::AddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact, EFilterRemoval removal) {
  DoAddFindCondition(text, ignoreCase, exact, removal);
  DoFilterChanged(true);
}

void AFilterManager::DropCondition() { DropCondition(getKeepCursorPosition()); }

void AFilterManager::DropCondition(bool keepCursor) {
  DoDropCondition(keepCursor);
  DoFilterChanged(true);
}

// Forgets the last applied name; the overload with keepCursor leaves it alone.
void AFilterManager::ClearFilter() {
  fLastAppliedName = UnicodeString();
  ClearFilter(getKeepCursorPosition());
}

void AFilterManager::ClearFilter(bool keepCursor) {
  DoClearFilter(keepCursor);
  DoFilterChanged(true);
}

bool AFilterManager::ApplyFilter() {
  // Recorded before the filter is applied, so the handlers called by DoFilterChanged already see
  // the new name.
  fLastAppliedName = getCurFilterName();
  return ApplyFilter(getKeepCursorPosition());
}

bool AFilterManager::ApplyFilter(bool keepCursor) {
  const bool result = DoApplyFilter(keepCursor);
  DoFilterChanged(true);
  return result;
}

bool AFilterManager::SynchronizeFilter(const UnicodeString* primaryFilter) {
  return SynchronizeFilter(primaryFilter, getKeepCursorPosition());
}

bool AFilterManager::SynchronizeFilter(const UnicodeString* primaryFilter, bool keepCursor) {
  const bool result = DoSynchronizeFilter(primaryFilter, keepCursor);
  // Unlike after ApplyFilter, the handlers are called only when the synchronization reports
  // success.
  if (result) DoFilterChanged(true);
  return result;
}

bool AFilterManager::ExecuteFilterGeneratorDialog() {
  return RunCounted([&] {
    const bool result = DoExecuteFilterGeneratorDialog();
    if (result) DoFilterChanged(true);
    return result;
  });
}

bool AFilterManager::ExecuteFilterGeneratorDialog(TField* field) {
  return RunCounted([&] {
    // The backup brings back the former expression when the dialog is cancelled, since the added
    // condition is assigned before the dialog opens.
    CFilterExpression backup;
    DoGetFilterExpression(backup);
    CFilterExpression work = backup;
    if (field && fDestination && fDestination->IsFieldFilterable(field->FieldName())) {
      CFilterCondition condition;
      condition.SetCondition(field, false, EFilterCompareOp::Equal, EFilterLogicalOp::AND);
      // Opening the dialog twice on the same field value does not add the condition a second time,
      // as long as it is the last one. The empty test must come first, because there is no last
      // element then.
      if (work.empty() || !work[work.size() - 1].IsEqualWeak(condition)) work.push_back(condition);
      DoAssignFilterExpression(work);
    }
    const bool result = ExecuteFilterGeneratorDialog();
    if (!result) DoAssignFilterExpression(backup);
    return result;
  });
}

bool AFilterManager::ExecuteFilterManagerDialog() {
  return RunCounted([&] {
    CFilterExpression backup;
    DoGetFilterExpression(backup);
    // The cleared name serves as the signal: a filter loaded and applied from the dialog sets it
    // again in LoadFilter. The outcome is judged by this name and not by the dialog's result.
    fLastAppliedName = UnicodeString();
    DoExecuteFilterManagerDialog();
    // Done in either case, because filters may have been added, renamed or deleted although none
    // was applied.
    InsertSelectionMenusItems();
    if (fLastAppliedName.IsEmpty()) {
      // Filters may have been loaded in the dialog without being applied, so the former expression
      // is put back.
      DoAssignFilterExpression(backup);
      return false;
    }
    DoFilterChanged(true);
    return true;
  });
}

bool AFilterManager::DoExecuteFilterManagerDialog() {
  BTL::GAuto_FormPtr<TDLG_DBFilterManager> dialog(false);
  return dialog->Execute(this);
}

// This and the other overloads with a file name just open the ini file and hand it to the overload
// for an ini, so both ways share one format.
void AFilterManager::DoSaveFilter(const UnicodeString& fileName) {
  BTL::CIniFileEx ini(fileName);
  DoSaveFilter(&ini);
}

void AFilterManager::DoSaveFilterAs(const UnicodeString& fileName) { DoSaveFilter(fileName); }

bool AFilterManager::DoLoadFilter(const UnicodeString& fileName, bool apply) {
  BTL::CIniFileEx ini(fileName);
  return DoLoadFilter(&ini, apply);
}

bool AFilterManager::DoExecuteNewFilterDialog(const UnicodeString& fileName) {
  BTL::CIniFileEx ini(fileName);
  return DoExecuteNewFilterDialog(&ini);
}

bool AFilterManager::DoExecuteEditFilterDialog(const UnicodeString& fileName) {
  BTL::CIniFileEx ini(fileName);
  return DoExecuteEditFilterDialog(&ini);
}

// ---------------------------------------------------------------------------
// Primary filter

UnicodeString AFilterManager::GetPrimaryFilter() const {
  return fDestination ? fDestination->GetPrimaryFilter() : UnicodeString();
}

bool AFilterManager::SetPrimaryFilter(const UnicodeString& filter) {
  return DoSetPrimaryFilter(filter, getKeepCursorPosition());
}

bool AFilterManager::SetPrimaryFilter(const UnicodeString& filter, bool keepCursor) {
  return DoSetPrimaryFilter(filter, keepCursor);
}

bool AFilterManager::ClearPrimaryFilter() { return DoClearPrimaryFilter(getKeepCursorPosition()); }

bool AFilterManager::ClearPrimaryFilter(bool keepCursor) { return DoClearPrimaryFilter(keepCursor); }

// Without a destination there is nothing to set and the result is false.
bool AFilterManager::DoSetPrimaryFilter(const UnicodeString& filter, bool keepCursor) {
  return fDestination && fDestination->SetPrimaryFilter(filter, keepCursor);
}

bool AFilterManager::DoClearPrimaryFilter(bool keepCursor) {
  return fDestination && fDestination->SetPrimaryFilter(UnicodeString(), keepCursor);
}

// There is one slot only: a second save before the restore overwrites the first text.
void AFilterManager::DoSavePrimaryFilter() { fSavedPrimaryFilter = GetPrimaryFilter(); }

void AFilterManager::DoRestorePrimaryFilter() { SetPrimaryFilter(fSavedPrimaryFilter, getKeepCursorPosition()); }

// ---------------------------------------------------------------------------
// Filter expression

CFilterExpression* AFilterManager::getFilterExpression() const {
  // Built on first use and kept until the next DoFilterChanged. The manager owns the object, so a
  // caller must not keep the pointer beyond a filter change.
  if (!fExpression) {
    fExpression = std::make_unique<CFilterExpression>();
    DoGetFilterExpression(*fExpression);
  }
  return fExpression.get();
}

void AFilterManager::ClearFilterExpression() {
  // An empty expression is not the same as none: with a null pointer the next getFilterExpression
  // would read the present filter again and the clearing would be lost.
  if (!fExpression) fExpression = std::make_unique<CFilterExpression>();
  fExpression->clear();
}

bool AFilterManager::ApplyFilterExpression() {
  // False when no expression has been fetched or cleared since the last change; there is nothing
  // to assign then.
  if (!fExpression) return false;
  // The assignment must come first, since ApplyFilter ends in DoFilterChanged, which deletes
  // fExpression.
  DoAssignFilterExpression(*fExpression);
  return ApplyFilter();
}

bool AFilterManager::ApplyFilterExpression(bool keepCursor) {
  if (!fExpression) return false;
  DoAssignFilterExpression(*fExpression);
  return ApplyFilter(keepCursor);
}

void AFilterManager::DoFilterChanged(bool updateControls) {
  if (updateControls) UpdateControls();
  if (fOnFilterChange) fOnFilterChange(this);
  // A handler may register or remove handlers.
  const CNotifySet handlers = fNotifySet;
  // The loop walks the copy, so a handler removed during the round is still called once more and a
  // new one waits for the next change.
  for (const auto& handler : handlers) handler(this);
  // The next getFilterExpression builds the expression anew; pointers handed out before are
  // invalid from here on.
  fExpression.reset();
}

// ---------------------------------------------------------------------------
// Menus and controls

void AFilterManager::SetMenus(TMenuItem* main, TMenuItem* edit, TMenuItem* add, TMenuItem* add_AND,
                              TMenuItem* add_AND_NOT, TMenuItem* add_OR, TMenuItem* add_NotCurRec, TMenuItem* drop,
                              TMenuItem* clear, TMenuItem* apply, TMenuItem* selection, TMenuItem* save,
                              TMenuItem* saveAs, TMenuItem* manager) {
  fMenuItem_Add = add;
  fMenuItem_Add_AND = add_AND;
  fMenuItem_Add_AND_NOT = add_AND_NOT;
  fMenuItem_Add_OR = add_OR;
  fMenuItem_Add_NotCurRec = add_NotCurRec;
  fMenuItem_Drop = drop;
  fMenuItem_Clear = clear;
  fMenuItem_Apply = apply;
  fMenuItem_Selection = selection;
  fMenuItem_Save = save;
  fMenuItem_SaveAs = saveAs;
  using H = void (AFilterManager::*)(TObject*);
  // Any of the items may be null, as a form need not offer all commands. The selection item gets
  // no handler, since its entries are created in InsertSelectionMenusItems.
  auto wire = [this](TMenuItem* item, H handler) {
    if (item) item->SetOnClick(TNotifyEvent(this, handler));
  };
  wire(main, &AFilterManager::DoMainMenuClick);
  wire(edit, &AFilterManager::DoEditClick);
  wire(add, &AFilterManager::DoAddClick);
  wire(add_AND, &AFilterManager::DoAdd_ANDClick);
  wire(add_AND_NOT, &AFilterManager::DoAdd_AND_NOTClick);
  wire(add_OR, &AFilterManager::DoAdd_ORClick);
  wire(add_NotCurRec, &AFilterManager::DoAdd_NotCurRecClick);
  wire(drop, &AFilterManager::DoDropClick);
  wire(clear, &AFilterManager::DoClearClick);
  wire(apply, &AFilterManager::DoApplyClick);
  wire(save, &AFilterManager::DoSaveClick);
  wire(saveAs, &AFilterManager::DoSaveAsMenuClick);
  wire(manager, &AFilterManager::DoManagerClick);
  // Fills the selection menu, which also loads fNameMap, and brings the controls up to date.
  Refresh();
}

// Stores and wires the controls but does not refresh them; their enabled state follows with the
// next UpdateControls.
void AFilterManager::SetControls(TControl* edit, TControl* add, TControl* add_AND, TControl* add_AND_NOT,
                                 TControl* add_OR, TControl* add_NotCurRec, TControl* drop, TControl* clear,
                                 TControl* apply) {
  fControl_Add = add;
  fControl_Add_AND = add_AND;
  fControl_Add_AND_NOT = add_AND_NOT;
  fControl_Add_OR = add_OR;
  fControl_Add_NotCurRec = add_NotCurRec;
  fControl_Drop = drop;
  fControl_Clear = clear;
  fControl_Apply = apply;
  using H = void (AFilterManager::*)(TObject*);
  auto wire = [this](TControl* control, H handler) {
    if (control) control->SetOnClick(TNotifyEvent(this, handler));
  };
  wire(edit, &AFilterManager::DoEditClick);
  wire(add, &AFilterManager::DoAddClick);
  wire(add_AND, &AFilterManager::DoAdd_ANDClick);
  wire(add_AND_NOT, &AFilterManager::DoAdd_AND_NOTClick);
  wire(add_OR, &AFilterManager::DoAdd_ORClick);
  wire(add_NotCurRec, &AFilterManager::DoAdd_NotCurRecClick);
  wire(drop, &AFilterManager::DoDropClick);
  wire(clear, &AFilterManager::DoClearClick);
  wire(apply, &AFilterManager::DoApplyClick);
}

void AFilterManager::setMenuItem_Selection(TMenuItem* item) {
  if (item == fMenuItem_Selection) return;
  fMenuItem_Selection = item;
  InsertSelectionMenusItems();
  DoFilterChanged(true);
}

// Reading the names also rebuilds fNameMap, so menu and map agree afterwards. The sorted list
// drops duplicates, so filters of the same display name share one entry.
void AFilterManager::InsertSelectionMenusItems() {
  if (!fMenuItem_Selection) return;
  fMenuItem_Selection->Clear();
  BTL::CSortedStringList names(System::Classes::dupIgnore);
  GetFilterNames(names);
  for (int i = 0; i < names->Count(); ++i)
    fMenuItem_Selection->Add(new TFilterMenuItem(fMenuItem_Selection, this, names->Strings(i)));
  fMenuItem_Selection->SetEnabled(names->Count() > 0);
}

void AFilterManager::RefreshSelectionMenuItems(const UnicodeString& name) {
  if (!fMenuItem_Selection) return;
  InsertSelectionMenusItems();
  // The items have just been created and carry no check mark, so the marking has to follow the
  // insertion.
  MarkSelectionMenuItem(name, true);
}

void AFilterManager::MarkSelectionMenuItem(const UnicodeString& name, bool mark) {
  if (name.IsEmpty() || !fMenuItem_Selection) return;
  if (TMenuItem* item = fMenuItem_Selection->Find(name)) item->SetChecked(mark);
}

void AFilterManager::Refresh() {
  RefreshSelectionMenuItems(getCurFilterName());
  DoFilterChanged(true);
}

void AFilterManager::UpdateControls() {
  const bool empty = IsCurFilterEmpty();
  const bool filterable = IsCurFieldFilterable();
  for (TControl* c : {fControl_Add, fControl_Add_AND, fControl_Add_OR})
    if (c) c->SetEnabled(filterable);
  if (fControl_Drop) fControl_Drop->SetEnabled(!empty);
  // The expression can hold conditions while the current filter is empty, and these must be
  // clearable too. It is fetched only in that case, because the test stops at a filter that is not
  // empty.
  if (fControl_Clear) fControl_Clear->SetEnabled(!empty || !getFilterExpression()->empty());
}

// The states are worked out when the menu opens, so the items need no update after each command.
void AFilterManager::DoMainMenuClick(TObject*) {
  const bool empty = IsCurFilterEmpty();
  const bool filterable = IsCurFieldFilterable();
  if (fMenuItem_Selection) {
    BTL::MarkMenuItems(fMenuItem_Selection, false);
    MarkSelectionMenuItem(getCurFilterName(), true);
  }
  for (TMenuItem* item :
       {fMenuItem_Add, fMenuItem_Add_AND, fMenuItem_Add_AND_NOT, fMenuItem_Add_OR, fMenuItem_Add_NotCurRec})
    if (item) item->SetEnabled(filterable);
  for (TMenuItem* item : {fMenuItem_Drop, fMenuItem_Clear, fMenuItem_SaveAs})
    if (item) item->SetEnabled(!empty);
  // Saving writes to the filter's own file and so needs a writable one; Save As above only needs a
  // filter that is not empty.
  if (fMenuItem_Save) fMenuItem_Save->SetEnabled(!empty && !IsCurFilterReadOnly());
}

void AFilterManager::DoEditClick(TObject*) {
  RunCommand([this] { ExecuteFilterGeneratorDialog(); });
}

void AFilterManager::DoAddClick(TObject*) {
  RunCommand([this] { AddCondition(true); });
}

void AFilterManager::DoAdd_ANDClick(TObject*) {
  RunCommand([this] { AddCondition(true); });
}

void AFilterManager::DoAdd_AND_NOTClick(TObject*) {
  RunCommand([this] {
    // Keeping the record is fixed to false here, whatever getKeepCursorPosition says.
    DoAddCondition(actAND_NOT, false);
    DoFilterChanged(true);
  });
}

void AFilterManager::DoAdd_ORClick(TObject*) {
  RunCommand([this] { AddCondition(false); });
}

void AFilterManager::DoAdd_NotCurRecClick(TObject*) {
  RunCommand([this] {
    DoAddCondition(actNotCurRec, false);
    DoFilterChanged(true);
  });
}

void AFilterManager::DoDropClick(TObject*) {
  RunCommand([this] { DropCondition(); });
}

void AFilterManager::DoClearClick(TObject*) {
  RunCommand([this] { ClearFilter(); });
}

void AFilterManager::DoApplyClick(TObject*) {
  RunCommand([this] { ApplyFilter(); });
}

void AFilterManager::DoSaveClick(TObject* Sender) {
  RunCounted([&] {
    if (IsCurFilterEmpty()) {
      Ci18nRep::MessageBox1(kSection, u"kIDS_Filter_Empty", int(MB_OK | MB_ICONWARNING));
      return;
    }
    const UnicodeString name = getCurFilterName();
    const UnicodeString file = GetFileName(name);
    // Without a file of its own, or with a read-only one, the filter can only be saved under
    // another name.
    if (name.IsEmpty() || file.IsEmpty() || IsCurFilterReadOnly()) {
      DoSaveAsMenuClick(Sender);
      return;
    }
    // Only the saving itself sits in RunCommand, so a refused privilege is shown and skips the
    // refresh of menu and controls.
    RunCommand([&] {
      DoSaveFilter(file);
      RefreshSelectionMenuItems(name);
      DoFilterChanged(true);
    });
  });
}

void AFilterManager::DoSaveAsMenuClick(TObject*) {
  RunCounted([&] {
    if (IsCurFilterEmpty()) {
      Ci18nRep::MessageBox1(kSection, u"kIDS_Filter_Empty", int(MB_OK | MB_ICONWARNING));
      return;
    }
    UnicodeString name = getCurFilterName();
    if (!AskUnusedName(this, u"kIDS_Filter_SaveAsCaption", name)) return;
    const UnicodeString file = CreateFileName(name);
    RunCommand([&] {
      // Entered before the save because SetOwnerUserNoOf looks up the file by this name; it is
      // taken out again if the save fails.
      fNameMap[name] = file;
      setCurFilterName(name);
      try {
        DoSaveFilterAs(file);
        SetOwnerUserNoOf(name, -1);
      } catch (...) {
        fNameMap.erase(name);
        // A refused save leaves no file behind.
        if (FileExists(file)) System::Sysutils::DeleteFile(file);
        // Thrown on after the cleanup, so that RunCommand can show a privilege error and the steps
        // below do not run.
        throw;
      }
      // Has to be in the file before the selection menu is rebuilt, since the menu reads the
      // display names from the files.
      WriteLanguageName(file, name, false);
      setCurFilterFile(file);
      RefreshSelectionMenuItems(name);
      DoFilterChanged(true);
    });
  });
}

void AFilterManager::DoManagerClick(TObject*) {
  RunCommand([this] { ExecuteFilterManagerDialog(); });
}

}  // namespace DB
