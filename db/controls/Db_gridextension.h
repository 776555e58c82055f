// The companion of the library's data grids: the second option set, the edit popup with its
// row operations, find/sort/zoom/script/test-support keys, the dataset action hook, conflict
// row colours, and the bindings to the sort and find controllers, the column layout manager,
// the show/hide-fields menu, the record clipboard and a tool panel.
//
// A grid owns one extension and forwards its Loaded, LayoutChanged, Activate, Invalidate,
// DrawColumnCell, KeyDown and MouseDown to it. The controllers are made on first request and
// freed with the extension; the popup belongs to the grid's owner. Main thread only.
#pragma once

#include "db/controls/Ctl_dbnavigator.h"
#include "db/controls/Db_gridoptions.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_menus.h"
#include "ui/controls/Btl_gridextension.h"

class TDB_Tools;
class TDB_Filter;
class TCTL_MenuItem;

namespace DB {

class CDBColumnsManager;
class CDB_Find;
class CDB_Order;
class CViewFieldsMenuManager;
class CDBGridClipboard;

class CDBGridExtension : public BTL::CGridExtension {
 public:
  using TObject = System::TObject;
  using TDataSet = Data::Db::TDataSet;
  using TDBGrid = Vcl::Dbgrids::TDBGrid;
  using TColumn = Vcl::Dbgrids::TColumn;
  using TGridDrawState = Vcl::Grids::TGridDrawState;
  using TMouseButton = Vcl::Controls::TMouseButton;
  using TShiftState = System::Classes::TShiftState;
  using TRect = System::Types::TRect;

  using FPtr_OpenScriptDialog = void (*)(TDataSet* dataSet);
  using FPtr_MakeScriptMenu = void (*)(TDataSet* dataSet, TCTL_MenuItem* item);

  // The edit popup: updates its items by tag before it is shown.
  class TDBGrid_PopupMenu : public Vcl::Menus::TPopupMenu {
    PLATFORM_CLASS(TDBGrid_PopupMenu, Vcl::Menus::TPopupMenu, "TDBGrid_PopupMenu")
   public:
    TDBGrid_PopupMenu(System::Classes::TComponent* owner, CDBGridExtension* extension, TDBGrid* grid);
    void DoPopup(TObject* sender) override;
    TCTL_MenuItem* getScriptsItem() const { return FScriptsItem; }

    CDBGridExtension* FExtension;
    TDBGrid* FGrid;
    TCTL_MenuItem* FScriptsItem = nullptr;
  };

  explicit CDBGridExtension(TDBGrid* grid);
  virtual ~CDBGridExtension();

  static void SetOpenScriptDialogFP(FPtr_OpenScriptDialog fp) { smOpenScriptDialogFP = fp; }
  static void SetMakeScriptMenuFP(FPtr_MakeScriptMenu fp) { smMakeScriptMenuFP = fp; }
  static FPtr_OpenScriptDialog smOpenScriptDialogFP;
  static FPtr_MakeScriptMenu smMakeScriptMenuFP;

  void Loaded();
  void LayoutChanged();
  void Activate();
  void Invalidate();
  // True when it drew the cell; the grid then skips its inherited DrawColumnCell.
  bool DrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state, bool hasTextAttributes,
                      bool enabled);
  // Makes the raw column `col` current; with a direction it skips zero-width columns that way.
  void MoveCol(int col, int direction);
  bool IsKeyAllowed(WORD key, TShiftState shift, bool append, bool insert, bool del) const;
  bool IsKeyAllowed(WORD key, TShiftState shift) const;
  // True when the key was handled; the grid then clears it.
  bool DoKeyDown(TObject* sender, WORD& key, TShiftState shift);
  // After the grid's own MouseDown.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  TColumn* FindColumnByFieldName(const System::UnicodeString& fieldName) const;

  bool ExecFind();
  bool RepeatFind();
  bool CancelFind();
  bool SortSelectedField(bool add);
  bool RemoveSelectedFieldSorting();
  void ClearSorting();

  void SetColValues();
  void UniteSelectedRows() {}
  void DelSelectedRows();
  void SelectAllRows();
  void CutSelectedRows();
  void CopySelectedRows();
  void PasteSelectedRows();
  void CreateEditPopup();

  TDB_Tools* getTools() const { return FTools; }
  void setTools(TDB_Tools* tools);
  CDB_Find* getFind();
  CDB_Order* getOrder();
  virtual CDBColumnsManager* getColumnsManager();
  CViewFieldsMenuManager* getViewFieldsMenuManager();
  CDBGridClipboard* getClipboard();
  // What exists now, without creating it.
  CDB_Find* findFind() const { return FFind; }
  CDB_Order* findOrder() const { return FOrder; }
  CDBColumnsManager* findColumnsManager() const { return FColumnsManager; }
  CViewFieldsMenuManager* findViewFieldsMenuManager() const { return FViewFieldsMenuManager; }
  CDBGridClipboard* findClipboard() const { return FClipboard; }
  TDBGrid_PopupMenu* getPopup() const { return FPopup; }

  EDBGridOptions2 getOptions() const { return FOptions; }
  void setOptions(EDBGridOptions2 options);
  TDB_Filter* getFilter();
  void setFilter(TDB_Filter* filter);
  bool IsViewFieldsMenuManagerValid() const;
  unsigned char GetIndicatorOffset() const;
  bool getCanPaste() const;
  bool getCanFind() const;
  bool getCanSortSelectedField() const;
  TDBGrid* getGrid() const { return FGrid; }

  FPTr_DataSetAction OnDataSetAction;

 protected:
  CDBColumnsManager* FColumnsManager = nullptr;
  TDBGrid* FGrid;
  TDB_Tools* FTools = nullptr;
  CDB_Find* FFind = nullptr;
  CDB_Order* FOrder = nullptr;
  CViewFieldsMenuManager* FViewFieldsMenuManager = nullptr;
  CDBGridClipboard* FClipboard = nullptr;
  TDBGrid_PopupMenu* FPopup = nullptr;
  EDBGridOptions2 FOptions;
  bool FInColExit = false;

  TDataSet* GetDataSet() const;
  // The popup's items, told apart by their tags.
  void DoPopupItemClick(TObject* sender);
};

}  // namespace DB
