#include "db/controls/Db_columnsmanager.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "db/controls/Db_columnsoptions.h"
#include "db/controls/Db_dlg_columnsoptions.h"
#include "db/controls/Db_dlg_columnsoptionsmanager.h"
#include "db/controls/Db_gridutils.h"
#include "io/Btl_ci18n.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/win/Win_messagebox.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_folder_trees.h"
#include "ui/forms/Btl_dlg_editstring.h"

namespace DB {

namespace {

const char16_t* const kSection = u"ids_DB";

UnicodeString Text(const UnicodeString& key) { return _g_IDS ? _g_IDS->ValueS(kSection, key) : key; }

UnicodeString Message(const std::error_code& ec) { return UnicodeString(System::UTF8String(ec.message().c_str())); }

std::filesystem::path PathOf(const UnicodeString& file) { return std::filesystem::path(file.ToUtf8()); }

// The dialogs shared by every manager, freed at the end of the process.
struct CSharedDialogs {
  std::unique_ptr<TDBColumnsOptionsDLG> fNew, fEdit;
  std::unique_ptr<TDBColumnsOptionsManagerDLG> fManager;
  template <class T>
  static T* Get(std::unique_ptr<T>& slot) {
    if (!slot) {
      slot = std::make_unique<T>(nullptr);
      slot->AfterConstruction();
    }
    return slot.get();
  }
};

CSharedDialogs& Shared() {
  static CSharedDialogs dialogs;
  return dialogs;
}

}  // namespace

TColumnsMenuItem::TColumnsMenuItem(System::Classes::TComponent* owner, const UnicodeString& name)
    : TMenuItem(owner), Name(name) {
  SetCaption(name);
  SetRadioItem(true);
}

// ---------------------------------------------------------------------------
CDBColumnsManager::CDBColumnsManager(TDBGrid* grid) : Grid(grid) {}

CDBColumnsManager::~CDBColumnsManager() { delete OptionsDialog; }

bool CDBColumnsManager::IsDataSetActive() const {
  Data::Db::TDataSource* source = Grid ? Grid->DataSource() : nullptr;
  return source && source->DataSet() && source->DataSet()->Active();
}

bool CDBColumnsManager::Prepare() {
  const UnicodeString old = Path;
  Path = GetDBColumnsPath(Grid);
  return Path != old;
}

bool CDBColumnsManager::HasPath() {
  if (Path.IsEmpty()) Prepare();
  return !Path.IsEmpty();
}

void CDBColumnsManager::GridLayoutChanged() {
  if (!IsDataSetActive() || !Prepare()) return;
  SelectedName = UnicodeString();
  Grid->Columns()->SetState(Vcl::Dbgrids::csDefault);
  DoRefresh();
}

void CDBColumnsManager::Update() {
  if (IsDataSetActive()) DoRefresh();
}

// ---------------------------------------------------------------------------
// Menus

void CDBColumnsManager::InitMenus() {
  if (!MenuItem || MenuSelectionItem) return;
  Prepare();
  MenuSelectionItem = AddMenus(MenuItem);
}

void CDBColumnsManager::InitMenus(TPopupMenu* popupMenu) {
  PopupMenu = popupMenu;
  if (!PopupMenu || PopupSelectionItem) return;
  Prepare();
  PopupSelectionItem = AddMenus(PopupMenu->Items());
}

void CDBColumnsManager::DoRefresh() {
  if (MenuItem) {
    if (MenuSelectionItem)
      DoRefreshSelectionMenuItems(MenuSelectionItem);
    else
      MenuSelectionItem = AddMenus(MenuItem);
  }
  if (PopupMenu) {
    if (PopupSelectionItem)
      DoRefreshSelectionMenuItems(PopupSelectionItem);
    else
      PopupSelectionItem = AddMenus(PopupMenu->Items());
  }
}

TMenuItem* CDBColumnsManager::AddMenus(TMenuItem* parent) {
  if (parent->Count() > 0) {
    auto* line = new TMenuItem(parent);
    line->SetCaption(u"-");
    parent->Add(line);
  }
  auto item = [parent](const char16_t* key, System::Classes::TNotifyEvent click) {
    auto* i = new TMenuItem(parent);
    i->SetCaption(Text(key));
    i->SetOnClick(click);
    parent->Add(i);
    return i;
  };
  using E = System::Classes::TNotifyEvent;
  TMenuItem* selection = item(u"kIDS_Columns_Selection", E());
  item(u"kIDS_Columns_Edit", E(this, &CDBColumnsManager::DoEditClick));
  item(u"kIDS_Columns_Save", E(this, &CDBColumnsManager::DoSaveClick));
  item(u"kIDS_Columns_SaveAs", E(this, &CDBColumnsManager::DoSaveAsMenuClick));
  item(u"kIDS_Columns_Manager", E(this, &CDBColumnsManager::DoManagerClick));
  InsertSelectionMenusItems(selection);
  return selection;
}

void CDBColumnsManager::RefreshSelectionMenuItems() {
  for (TMenuItem* submenu : {MenuSelectionItem, PopupSelectionItem})
    if (submenu) DoRefreshSelectionMenuItems(submenu);
}

void CDBColumnsManager::DoRefreshSelectionMenuItems(TMenuItem* submenu) {
  while (submenu->Count() > 0) delete submenu->Items(submenu->Count() - 1);
  InsertSelectionMenusItems(submenu);
  MarkSelectionMenuItem();
}

void CDBColumnsManager::MarkSelectionMenuItem() {
  for (TMenuItem* submenu : {MenuSelectionItem, PopupSelectionItem}) {
    if (!submenu) continue;
    for (int i = 0; i < submenu->Count(); ++i)
      if (auto* item = dynamic_cast<TColumnsMenuItem*>(submenu->Items(i)))
        item->SetChecked(!SelectedName.IsEmpty() && item->Name == SelectedName);
  }
}

void CDBColumnsManager::InsertSelectionMenusItems(TMenuItem* submenu) {
  for (int i = submenu->Count() - 1; i >= 0; --i)
    if (auto* item = dynamic_cast<TColumnsMenuItem*>(submenu->Items(i))) delete item;
  System::Classes::TStringList names;
  GetNames(&names);
  for (int i = 0; i < names.Count(); ++i) {
    auto* item = new TColumnsMenuItem(submenu, names.Strings(i));
    item->SetOnClick(System::Classes::TNotifyEvent(this, &CDBColumnsManager::DoApplyClick));
    submenu->Add(item);
  }
  submenu->SetEnabled(names.Count() > 0);
}

// ---------------------------------------------------------------------------
// Menu handlers

void CDBColumnsManager::DoApplyClick(System::TObject* sender) {
  if (auto* item = dynamic_cast<TColumnsMenuItem*>(sender)) LoadAndApply(item->Name);
}

void CDBColumnsManager::DoEditClick(System::TObject*) { GetColumnsOptionsDLG()->Execute(Grid, SelectedName); }

void CDBColumnsManager::DoSaveClick(System::TObject* sender) {
  if (SelectedName.IsEmpty())
    DoSaveAsMenuClick(sender);
  else
    Save(SelectedName);
}

void CDBColumnsManager::DoSaveAsMenuClick(System::TObject*) {
  UnicodeString name = SelectedName;
  if (!AskName(u"kIDS_Columns_SaveAsCaption", name, ECheck::Replace, true)) return;
  Save(name);
  RefreshSelectionMenuItems();
}

void CDBColumnsManager::DoManagerClick(System::TObject*) {
  CSharedDialogs::Get(Shared().fManager)->Execute(this);
  Refresh();
}

void CDBColumnsManager::DoSaveDBGridClick(System::TObject*) { SaveDBGrid(Grid); }

void CDBColumnsManager::DoLoadDBGridClick(System::TObject*) { LoadDBGrid(Grid); }

// ---------------------------------------------------------------------------
// Layout operations

void CDBColumnsManager::GetNames(System::Classes::TStrings* list) {
  list->Clear();
  if (!HasPath()) return;
  System::Classes::TStringList files;
  BTL::GetFiles(Path, u"*.json", &files);
  System::Classes::TStringList names;
  names.SetSorted(true);
  for (int i = 0; i < files.Count(); ++i) names.Add(BTL::ExtractFileName(files.Strings(i), true));
  list->Assign(&names);
}

void CDBColumnsManager::LoadAndApply(const UnicodeString& name) {
  if (!HasPath()) return;
  SelectedName = name;
  CDBColumnsOptions options;
  options.Load(GetFileName(name));
  options.AssignTo(Grid);
  MarkSelectionMenuItem();
}

void CDBColumnsManager::Save(const UnicodeString& name) {
  if (!HasPath()) return;
  CDBColumnsOptions options(Grid);
  SelectedName = name;
  options.Save(GetFileName(name));
}

bool CDBColumnsManager::New(UnicodeString& name, bool refresh) {
  UnicodeString newName;
  if (!AskName(u"kIDS_Columns_NewCaption", newName, ECheck::Replace, false)) return false;
  TDBColumnsOptionsDLG* dialog = CSharedDialogs::Get(Shared().fNew);
  if (!dialog->Execute(Grid, UnicodeString())) return false;
  dialog->Options.Save(GetFileName(newName));
  if (refresh) RefreshSelectionMenuItems();
  name = newName;
  return true;
}

bool CDBColumnsManager::Edit(const UnicodeString& name, bool) {
  if (!HasPath()) return false;
  CDBColumnsOptions options(Grid);
  options.Load(GetFileName(name));
  TDBColumnsOptionsDLG* dialog = CSharedDialogs::Get(Shared().fEdit);
  if (!dialog->Execute(Grid, options, name)) return false;
  options.Save(GetFileName(name));
  if (dialog->Applied) {
    SelectedName = name;
    RefreshSelectionMenuItems();
  }
  return true;
}

bool CDBColumnsManager::FileOperation(const UnicodeString& name, bool succeeded, const UnicodeString& error) {
  if (succeeded) return true;
  Ci18nRep::MessageBox1_VASect(kSection, u"kIDS_Columns_FileError", MB_ICONERROR, name, error);
  return false;
}

bool CDBColumnsManager::Rename(UnicodeString& name, bool refresh) {
  UnicodeString newName = name;
  if (!AskName(u"kIDS_Columns_RenameCaption", newName, ECheck::Exists, true) || newName == name) return false;
  std::error_code ec;
  std::filesystem::rename(PathOf(GetFileName(name)), PathOf(GetFileName(newName)), ec);
  if (!FileOperation(name, !ec, Message(ec))) return false;
  if (SelectedName == name) SelectedName = newName;
  if (refresh) RefreshSelectionMenuItems();
  name = newName;
  return true;
}

bool CDBColumnsManager::Dup(UnicodeString& name, bool refresh) {
  UnicodeString newName = name;
  if (!AskName(u"kIDS_Columns_DupCaption", newName, ECheck::Exists, true)) return false;
  std::error_code ec;
  std::filesystem::copy_file(PathOf(GetFileName(name)), PathOf(GetFileName(newName)),
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (!FileOperation(name, !ec, Message(ec))) return false;
  SetOwnerUserNoOf(newName, -1);
  if (!Edit(newName, refresh)) {
    std::filesystem::remove(PathOf(GetFileName(newName)), ec);
    FileOperation(newName, !ec, Message(ec));
    return false;
  }
  if (refresh) RefreshSelectionMenuItems();
  name = newName;
  return true;
}

bool CDBColumnsManager::Delete(const UnicodeString& name, bool refresh, bool ask) {
  if (!HasPath()) return false;
  if (ask && Ci18nRep::MessageBox1_VASect(kSection, u"kIDS_Columns_Delete", MB_YESNO | MB_ICONQUESTION, name) != IDYES)
    return false;
  std::error_code ec;
  const bool removed = std::filesystem::remove(PathOf(GetFileName(name)), ec);
  if (!removed && !ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
  if (!FileOperation(name, !ec, Message(ec))) return false;
  if (SelectedName == name) SelectedName = UnicodeString();
  if (refresh) RefreshSelectionMenuItems();
  return true;
}

void CDBColumnsManager::SetOwnerUserNoOf(const UnicodeString& name, int userNo) {
  if (!HasPath()) return;
  CDBColumnsOptions options;
  options.SaveOwnerUserNo(GetFileName(name), userNo);
}

TDBColumnsOptionsDLG* CDBColumnsManager::GetColumnsOptionsDLG() {
  if (!OptionsDialog) {
    OptionsDialog = new TDBColumnsOptionsDLG(nullptr);
    OptionsDialog->AfterConstruction();
  }
  return OptionsDialog;
}

bool CDBColumnsManager::MB_ReplaceColumnsDef(const UnicodeString& name, const UnicodeString& caption) {
  if (!BTL::FileExists(GetFileName(name))) return true;
  return Ci18nRep::MessageBox3_VASect(kSection, u"kIDS_Columns_Replace", caption, MB_YESNO | MB_ICONWARNING, name) ==
         IDYES;
}

bool CDBColumnsManager::MB_ColumnsDefExists(const UnicodeString& name, const UnicodeString& caption) {
  if (!BTL::FileExists(GetFileName(name))) return false;
  Ci18nRep::MessageBox3_VASect(kSection, u"kIDS_Columns_Exists", caption, MB_ICONERROR, name);
  return true;
}

// ---------------------------------------------------------------------------
// Name dialogs

bool CDBColumnsManager::AskName(const UnicodeString& captionKey, UnicodeString& name, ECheck check, bool mustDiffer) {
  if (!HasPath()) return false;
  std::unique_ptr<TDLG_EditString> dialog(new TDLG_EditString(nullptr));
  dialog->AfterConstruction();
  dialog->AllowEmpty = false;
  dialog->AllowUnchanged = !mustDiffer;
  dialog->CaseSensitive = false;
  fNameCaption = Text(captionKey);
  fCheck = check;
  fNameDialog = dialog.get();
  dialog->SetOnCloseQuery(Vcl::Forms::TCloseQueryEvent(this, &CDBColumnsManager::NameDialogCloseQuery));
  UnicodeString text = name;
  const bool ok = dialog->Execute(fNameCaption, text, UnicodeString());
  fNameDialog = nullptr;
  if (ok) name = text;
  return ok;
}

void CDBColumnsManager::NameDialogCloseQuery(System::TObject*, bool& canClose) {
  if (!fNameDialog || fNameDialog->ModalResult() != mrOk) return;
  const UnicodeString name = fNameDialog->GetString();
  if (!BTL::IsFileNameValidOrMessageBox(name, Text(u"kIDS_Columns_InvalidName"))) {
    canClose = false;
    return;
  }
  canClose =
      fCheck == ECheck::Replace ? MB_ReplaceColumnsDef(name, fNameCaption) : !MB_ColumnsDefExists(name, fNameCaption);
}

}  // namespace DB
