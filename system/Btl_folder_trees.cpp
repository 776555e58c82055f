#include "system/Btl_folder_trees.h"

#include <memory>

#include "platform/vcl/Vcl_application.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_error.h"
#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_progressdlg.h"

namespace BTL {

namespace {

bool IsDelimiter(WideChar c) { return c == u'\\' || c == u'/'; }
bool IsDots(const UnicodeString& name) { return name == u"." || name == u".."; }
bool IsFolder(const TSearchRec& e) { return (e.Attr & faDirectory) != 0; }
bool IsLink(const TSearchRec& e) { return (e.Attr & faSymLink) != 0; }

// A folder listing, closed when it goes out of scope.
class Listing {
 public:
  Listing(const UnicodeString& pattern, int attr) : rc_(FindFirst(pattern, attr, rec_)) {}
  ~Listing() { FindClose(rec_); }
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  int Error() const { return rc_; }
  bool Ok() const { return rc_ == 0; }
  const TSearchRec& Entry() const { return rec_; }
  bool Next() { return rc_ == 0 && (rc_ = FindNext(rec_)) == 0; }

 private:
  TSearchRec rec_;
  int rc_;
};

// Moves the text up to and including its first delimiter (all of it when there is none)
// from rest to the end of done.
void TakeLevel(UnicodeString& rest, UnicodeString& done) {
  int take = rest.Length();
  for (int i = 1; i <= rest.Length(); ++i) {
    if (IsDelimiter(rest[i])) {
      take = i;
      break;
    }
  }
  done += rest.SubString(1, take);
  rest.Delete(1, take);
}

UnicodeString WithoutFinalDelimiter(const UnicodeString& s) {
  if (!s.IsEmpty() && IsDelimiter(s[s.Length()])) return s.SubString(1, s.Length() - 1);
  return s;
}

// An empty text would walk the current folder (or, once a delimiter is added, the root) and
// the root can never be removed: tree operations refuse both.
bool NoTree(const UnicodeString& folder) {
  for (WideChar c : folder.str())
    if (!IsDelimiter(c)) return false;
  return true;
}

bool Terminating() { return Vcl::Forms::Application == nullptr || Vcl::Forms::Application->Terminated(); }

void Step(TProgressDLG* dialog) {
  if (dialog) dialog->IncPosition(1);
}

void SearchFiles(const UnicodeString& folder, const UnicodeString& mask, TStringList* list, TProgressDLG* dialog) {
  if (dialog) dialog->SetText2(folder);
  {
    Listing files(folder + PathDelim + mask, faArchive);
    for (bool more = files.Ok(); more; more = files.Next())
      if (!IsFolder(files.Entry())) list->Add(folder + PathDelim + files.Entry().Name);
  }
  TStringList below;
  {
    Listing dirs(folder + PathDelim + u"*.*", faDirectory);
    for (bool more = dirs.Ok(); more; more = dirs.Next()) {
      const TSearchRec& e = dirs.Entry();
      if (IsFolder(e) && !IsDots(e.Name) && !IsLink(e)) SearchFiles(folder + PathDelim + e.Name, mask, &below, dialog);
    }
  }
  for (int i = 0; i < below.Count(); ++i) {
    list->Add(below[i]);
    Step(dialog);
  }
}

bool SearchFile(const UnicodeString& folder, const UnicodeString& fileName, UnicodeString& found,
                TProgressDLG* dialog) {
  if (dialog) dialog->SetText2(folder);
  Listing walk(folder + PathDelim + u"*.*", faAnyFile);
  if (!walk.Ok()) return false;
  do {
    const TSearchRec& e = walk.Entry();
    if (IsFolder(e)) {
      if (IsDots(e.Name) || IsLink(e)) continue;
      const bool hit = SearchFile(folder + PathDelim + e.Name, fileName, found, dialog);
      Step(dialog);
      if (hit) return true;
    } else {
      found = folder;
      Step(dialog);
      if (e.Name == fileName) return true;
    }
  } while (walk.Next());
  return false;
}

int CountEntries(const UnicodeString& folder, bool recursive) {
  int count = 0;
  Listing walk(folder + u"*.*", faAnyFile);
  for (bool more = walk.Ok(); more; more = walk.Next()) {
    const TSearchRec& e = walk.Entry();
    if (!recursive || !IsFolder(e) || IsLink(e))
      ++count;
    else if (!IsDots(e.Name))
      count += CountEntries(folder + e.Name + PathDelim, true);
  }
  return count;
}

int SetTreeAttr(const UnicodeString& folder, int attr, bool on) {
  SetCurrentDir(folder);
  Listing walk(folder + PathDelim + u"*.*", faAnyFile);
  if (!walk.Ok()) return walk.Error();
  int result = 0;
  do {
    if (Vcl::Forms::Application) Vcl::Forms::Application->ProcessMessages();
    const TSearchRec& e = walk.Entry();
    if (IsLink(e)) continue;
    if (IsFolder(e)) {
      if (IsDots(e.Name)) continue;
      result = SetTreeAttr(folder + PathDelim + e.Name, attr, on);
      SetCurrentDir(folder);
    } else {
      result = FileSetAttr(folder + PathDelim + e.Name, on ? (e.Attr | attr) : (e.Attr & ~attr), false);
    }
  } while (walk.Next());
  return result;
}

}  // namespace

bool CreatePath(const UnicodeString& path) {
  UnicodeString created, rest = path;
  while (!rest.IsEmpty()) {
    TakeLevel(rest, created);
    if (!PathExists(created) && !CreateDirectoryW(created)) return false;
  }
  return true;
}

bool CreatePath(const UnicodeString& root, const UnicodeString& subPath) {
  bool result = root.IsEmpty() || PathExists(root) || CreateDirectoryW(root);
  UnicodeString path = root, rest = subPath;
  while (result && !rest.IsEmpty()) {
    TakeLevel(rest, path);
    result = PathExists(path) || ForceDirectories(path);
  }
  return result;
}

bool DeleteAllFiles(const UnicodeString& folder, const UnicodeString& mask) {
  if (NoTree(folder)) return true;  // nothing of ours to delete
  const UnicodeString dir = AddPathDelimiter(folder);
  if (!PathExists(dir)) return true;
  TStringList names;
  GetFiles(dir, mask, &names);
  bool ok = true;
  for (int i = 0; i < names.Count(); ++i)
    if (!System::Sysutils::DeleteFile(dir + names[i])) ok = false;
  return ok;
}

bool DeleteFolder(const UnicodeString& folder) {
  if (NoTree(folder)) return false;
  const UnicodeString dir = AddPathDelimiter(folder);
  try {
    DeleteAllFiles(dir, u"*");
    TStringList folders, links;
    {
      // Hidden folders too: a tree is not empty without them.
      Listing walk(dir + u"*.*", faDirectory | faHidden);
      for (bool more = walk.Ok(); more; more = walk.Next()) {
        const TSearchRec& e = walk.Entry();
        if (!IsFolder(e) || IsDots(e.Name)) continue;
        (IsLink(e) ? links : folders).Add(e.Name);
      }
    }
    for (int i = 0; i < links.Count(); ++i) System::Sysutils::DeleteFile(dir + links[i]);
    for (int i = 0; i < folders.Count(); ++i) DeleteFolder(dir + folders[i] + PathDelim);
  } catch (...) {
    RemoveDir(dir);
    throw;
  }
  return RemoveDir(dir);
}

bool RemovePath(const UnicodeString& folder) { return DeleteFolder(folder); }

namespace {

// Copies the tree; skip is the absolute target folder, never descended into, so a target
// inside the source is not copied into itself again and again. False when a folder or file
// could not be made.
bool CopyTree(const UnicodeString& source, const UnicodeString& target, const UnicodeString& skip,
              TProgressDLG* dialog) {
  if (dialog) dialog->SetText2(target);
  bool ok = CreatePath(target);
  Listing walk(source + u"*.*", faAnyFile);
  for (bool more = walk.Ok(); more; more = walk.Next()) {
    const TSearchRec& e = walk.Entry();
    if (IsFolder(e)) {
      if (IsDots(e.Name) || IsLink(e)) continue;
      if (ExcludeTrailingPathDelimiter(ExpandFileName(source + e.Name)) == skip) continue;
      if (!CopyTree(source + e.Name + PathDelim, target + e.Name + PathDelim, skip, dialog)) ok = false;
    } else if ((e.Attr & faVolumeID) == 0) {
      if (!::CopyFileW((source + e.Name).c_str(), (target + e.Name).c_str(), FALSE)) ok = false;
      Step(dialog);
    }
  }
  return ok;
}

// The steps the progressed forms share: the dialog without Cancel over the entries of the
// tree, the work, the done text for a moment.
template <class Work>
bool Progressed(const UnicodeString& folder, UnicodeString message, const char16_t* messageKey,
                const char16_t* doneKey, Work work) {
  const UnicodeString section = u"ids_BTL";
  if (message.IsEmpty()) message = I18N_Value(section, messageKey);
  CProgressDialog dialog(true);
  dialog.Prepare(30, false, false, Vcl::Forms::Application ? Vcl::Forms::Application->Title() : UnicodeString(),
                 message, u" ", nullptr, 500);
  Detail::SetLabelPlainText(dialog.Form()->fLabel2);
  // The count needs the delimiter: it joins its mask to the folder directly.
  dialog.setMax(CountFiles(AddPathDelimiter(folder), true));
  dialog.Start(0);
  const bool result = work(dialog.Form());
  dialog.setText1(I18N_Value(section, doneKey));
  Sleep(500);
  dialog.Stop();
  return result;
}

}  // namespace

bool CopyPathExt(const UnicodeString& source, const UnicodeString& target, TProgressDLG* dialog) {
  if (NoTree(source) || target.IsEmpty()) return true;
  return CopyTree(source, target, ExcludeTrailingPathDelimiter(ExpandFileName(target)), dialog);
}

bool CopyPath(const UnicodeString& source, const UnicodeString& target) { return CopyPathExt(source, target, nullptr); }

bool CopyPathProgressed(const UnicodeString& source, const UnicodeString& target, const UnicodeString& message) {
  return Progressed(source, message, u"kIDS_CopyFolderMsg", u"kIDS_CopyFolderDone",
                    [&](TProgressDLG* dialog) { return CopyPathExt(source, target, dialog); });
}

int MoveFiles(UnicodeString source, UnicodeString target, bool raise) {
  source = WithoutFinalDelimiter(source);
  target = WithoutFinalDelimiter(target);
  if (source.IsEmpty() || !PathExists(source) || target.IsEmpty()) return -1;
  if (!PathExists(target)) CreatePath(target);
  TStringList files;
  SearchDirForFiles(source, u"*", &files);
  for (int i = 0; i < files.Count(); ++i) {
    const UnicodeString to = target + PathDelim + System::Sysutils::ExtractFileName(files[i]);
    if (::MoveFileW(files[i].c_str(), to.c_str())) continue;
    if (raise) {
      WIN::ThrowLastError();
      // Failed without a pending error: still an error for the caller.
      if (!Terminating()) throw Exception(u"The file \"" + files[i] + u"\" cannot be moved to \"" + to + u"\".");
    }
    return -2;
  }
  return files.Count();
}

bool MoveDir(const UnicodeString& source, const UnicodeString& target) {
  const int last = target.LastDelimiter(u"\\/");
  const UnicodeString parent = last > 0 ? target.SubString(1, last) : UnicodeString();
  if (!parent.IsEmpty() && !PathExists(parent)) CreatePath(parent);
  return ::MoveFileW(source.c_str(), target.c_str()) != FALSE;
}

bool MovePath(const UnicodeString& source, const UnicodeString& target) {
  return MoveDir(source.SubString(1, source.Length() - 1), target.SubString(1, target.Length() - 1));
}

int CountFiles(const UnicodeString& folder, bool recursive) {
  if (NoTree(folder)) return 0;
  CHourGlassCursor cursor(true);
  return CountEntries(folder, recursive);
}

bool FindFiles(const UnicodeString& pattern, int attr, TStringList* list, bool clear) {
  if (!list) return false;
  if (clear) list->Clear();
  const int before = list->Count();
  Listing walk(pattern, attr);
  for (bool more = walk.Ok(); more; more = walk.Next()) list->Add(walk.Entry().Name);
  return list->Count() > before;
}

bool FindFiles(const UnicodeString& pattern, TStringList* list, bool clear) {
  return FindFiles(pattern, faAnyFile, list, clear);
}

bool GetFiles(const UnicodeString& folder, const UnicodeString& mask, TStringList* list) {
  if (!list) return false;
  list->Clear();
  Listing walk(AddPathDelimiter(folder) + mask, faAnyFile);
  for (bool more = walk.Ok(); more; more = walk.Next()) {
    const TSearchRec& e = walk.Entry();
    if ((e.Attr & faDirectory) == 0) list->Add(e.Name);
  }
  return list->Count() > 0;
}

bool SearchDirForFile(const UnicodeString& folder, const UnicodeString& fileName, UnicodeString& found) {
  return SearchDirForFileExt(folder, fileName, found, nullptr);
}

bool SearchDirForFileExt(const UnicodeString& folder, const UnicodeString& fileName, UnicodeString& found,
                         TProgressDLG* dialog) {
  return !NoTree(folder) && SearchFile(folder, fileName, found, dialog);
}

bool SearchDirForFiles(const UnicodeString& folder, const UnicodeString& mask, TStringList* list) {
  return SearchDirForFilesExt(folder, mask, list, nullptr);
}

bool SearchDirForFilesExt(const UnicodeString& folder, const UnicodeString& mask, TStringList* list,
                          TProgressDLG* dialog) {
  if (!list || !PathExists(folder)) return false;
  const int before = list->Count();
  SearchFiles(folder, mask, list, dialog);
  return list->Count() > before;
}

bool SearchDirForFilesProgressed(const UnicodeString& folder, const UnicodeString& mask, TStringList* list,
                                 const UnicodeString& message) {
  return Progressed(folder, message, u"kIDS_SearchFolderMsg", u"kIDS_SearchFolderDone",
                    [&](TProgressDLG* dialog) { return SearchDirForFilesExt(folder, mask, list, dialog); });
}

int DirSetAttr(const UnicodeString& folder, int attr, bool on) {
  if (NoTree(folder)) return int(ERROR_PATH_NOT_FOUND);
  // Absolute first: the walk changes the current folder.
  return SetTreeAttr(ExpandFileName(folder), attr, on);
}

int DirSetAttrOn(const UnicodeString& folder, int attr) { return DirSetAttr(folder, attr, true); }
int DirSetAttrOff(const UnicodeString& folder, int attr) { return DirSetAttr(folder, attr, false); }

}  // namespace BTL
