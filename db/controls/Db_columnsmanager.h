// The named column layouts of one data grid: one layout file per name in the grid's columns
// folder (its query's table, else its form and name), offered in a block of menu items (a
// selection submenu that applies a layout, edit, save, save as, manager) under the grid's
// popup menu and an optional further menu item, and the operations behind the layout
// manager dialog: new, edit, rename, duplicate, delete, apply.
#pragma once

#include "platform/Platform.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_menus.h"

class TDBColumnsOptionsDLG;
class TDLG_EditString;

namespace DB {

using System::UnicodeString;
using Vcl::Dbgrids::TDBGrid;
using Vcl::Menus::TMenuItem;
using Vcl::Menus::TPopupMenu;

// A selection submenu item: the layout it applies.
class TColumnsMenuItem : public TMenuItem {
  PLATFORM_CLASS(TColumnsMenuItem, TMenuItem, "TColumnsMenuItem")
 public:
  TColumnsMenuItem(System::Classes::TComponent* owner, const UnicodeString& name);
  UnicodeString Name;
};

class CDBColumnsManager {
 public:
  explicit CDBColumnsManager(TDBGrid* grid);
  virtual ~CDBColumnsManager();
  CDBColumnsManager(const CDBColumnsManager&) = delete;
  CDBColumnsManager& operator=(const CDBColumnsManager&) = delete;

  TDBGrid* Grid;
  // The layout folder, ending in the path delimiter; empty when the grid gives no key.
  UnicodeString Path;
  // The layout last applied or saved; empty: none.
  UnicodeString SelectedName;
  TMenuItem* MenuItem = nullptr;
  TPopupMenu* PopupMenu = nullptr;
  TMenuItem* MenuSelectionItem = nullptr;
  TMenuItem* PopupSelectionItem = nullptr;

  bool IsDataSetActive() const;
  // Recomputes Path; whether it changed.
  bool Prepare();
  void GridLoaded() {}
  void Activate() {}
  // A new folder (another table): no selection, default columns, menus rebuilt.
  void GridLayoutChanged();
  void Update();
  void Refresh() { RefreshSelectionMenuItems(); }

  void InitMenus();
  void InitMenus(TPopupMenu* popupMenu);
  void DoRefresh();
  TMenuItem* AddMenus(TMenuItem* parent);
  void RefreshSelectionMenuItems();
  void DoRefreshSelectionMenuItems(TMenuItem* submenu);
  void MarkSelectionMenuItem();
  void InsertSelectionMenusItems(TMenuItem* submenu);

  void DoApplyClick(System::TObject* sender);
  void DoEditClick(System::TObject* sender);
  void DoSaveClick(System::TObject* sender);
  void DoSaveAsMenuClick(System::TObject* sender);
  void DoManagerClick(System::TObject* sender);
  void DoSaveDBGridClick(System::TObject* sender);
  void DoLoadDBGridClick(System::TObject* sender);

  // The layout names of Path itself, sorted.
  void GetNames(System::Classes::TStrings* list);
  UnicodeString GetFileName(const UnicodeString& name) const { return Path + name + u".json"; }
  void LoadAndApply(const UnicodeString& name);
  void Apply(const UnicodeString& name) { LoadAndApply(name); }
  void Save(const UnicodeString& name);
  bool New(UnicodeString& name, bool refresh);
  bool Edit(const UnicodeString& name, bool refresh);
  // A failed file operation shows the system's error text and answers false.
  bool Rename(UnicodeString& name, bool refresh);
  bool Dup(UnicodeString& name, bool refresh);
  bool Delete(const UnicodeString& name, bool refresh, bool ask);
  void SetOwnerUserNoOf(const UnicodeString& name, int userNo);
  virtual TDBColumnsOptionsDLG* GetColumnsOptionsDLG();
  // Yes to replacing, or no such file.
  bool MB_ReplaceColumnsDef(const UnicodeString& name, const UnicodeString& caption);
  // The file exists (said in a message).
  bool MB_ColumnsDefExists(const UnicodeString& name, const UnicodeString& caption);

 private:
  enum class ECheck { Replace, Exists };
  // Path, computed when not yet known; false when the grid gives no folder.
  bool HasPath();
  // The name dialog; true on OK with the name in name.
  bool AskName(const UnicodeString& captionKey, UnicodeString& name, ECheck check, bool mustDiffer);
  void NameDialogCloseQuery(System::TObject* sender, bool& canClose);
  // An error box with the system's text when a file operation failed; whether it succeeded.
  bool FileOperation(const UnicodeString& name, bool succeeded, const UnicodeString& error);
  TDBColumnsOptionsDLG* OptionsDialog = nullptr;
  TDLG_EditString* fNameDialog = nullptr;
  ECheck fCheck = ECheck::Replace;
  UnicodeString fNameCaption;
};

}  // namespace DB
