// TDSB_Grid: the data grid of a TDSB_DataSet with its own option set Options2. On top of the
// platform grid it reorders records (dragging rows by their indicator, or anywhere with Alt,
// scrolling at the grid's edges on a timer; Alt+cursor keys), and offers keys and a popup menu
// to cut, copy and paste rows through the DSB clipboard, delete, unite and select all rows, set
// one column on many rows and find. Several selected rows move together.
//
// Keys (when active): Ctrl+F and F3 find (kDSB_DG_Find); Ctrl+A, C, U, V, X select all, copy,
// unite, paste, cut (kDSB_DG_CutCopyPaste); Alt+PgUp, PgDn, End, Home, Up, Down move the
// current record or the selected rows (kDSB_DG_RowMoving). Other keys go to the grid
// extension (not with exactly Ctrl) and the platform grid, with the grid read-only for keys
// that would append, insert or delete against kDSB_DG_Append, kDSB_DG_Insert, kDSB_DG_Delete.
//
// Commands that do not apply (inactive or read-only grid, option not set, empty dataset) do
// nothing. Deleting asks when the grid confirms deletes; uniting always asks.
#pragma once

#include <memory>

#include "db/datasets/Dsb_dataset.h"
#include "platform/Platform.h"
#include "platform/rtl/Rtl_typinfo.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_menus.h"

namespace DB {
class CDataLink;
class CDBGridExtension;
class CDB_Find;
}  // namespace DB

enum EDSB_DBGridOptions {
  kDSB_DG_RestoreAllowed,
  kDSB_DG_Find,
  kDSB_DG_Append,
  kDSB_DG_Insert,
  kDSB_DG_Delete,
  kDSB_DG_RightMouseButton,
  kDSB_DG_RowMoving,
  kDSB_DG_CutCopyPaste,
  kDSB_DG_SetColValues,
  kDSB_DG_Unite,
  kDSB_DG_EditPopup
};
using TDSB_DBGridOptions = System::Set<EDSB_DBGridOptions, kDSB_DG_RestoreAllowed, kDSB_DG_EditPopup>;
PLATFORM_ENUM_TYPEINFO(EDSB_DBGridOptions, kDSB_DG_RestoreAllowed, kDSB_DG_Find, kDSB_DG_Append, kDSB_DG_Insert,
                       kDSB_DG_Delete, kDSB_DG_RightMouseButton, kDSB_DG_RowMoving, kDSB_DG_CutCopyPaste,
                       kDSB_DG_SetColValues, kDSB_DG_Unite, kDSB_DG_EditPopup)
PLATFORM_SET_TYPEINFO(TDSB_DBGridOptions)

class TDSB_Grid : public Vcl::Dbgrids::TDBGrid {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDSB_Grid, Vcl::Dbgrids::TDBGrid, "TDSB_Grid")
 public:
  using TColumn = Vcl::Dbgrids::TColumn;
  using TControl = Vcl::Controls::TControl;
  using TMouseButton = Vcl::Controls::TMouseButton;
  using TShiftState = System::Classes::TShiftState;
  using TMessage = Winapi::Messages::TMessage;

  // The popup menu the grid makes for itself (kDSB_DG_EditPopup); its items by tag 1 .. 9.
  class TDSB_PopupMenu : public Vcl::Menus::TPopupMenu {
    PLATFORM_CLASS(TDSB_PopupMenu, Vcl::Menus::TPopupMenu, "TDSB_PopupMenu")
   public:
    // Owned by the grid's owner (the grid itself when it has none).
    explicit TDSB_PopupMenu(TDSB_Grid* grid);
    // Enables the items for the dataset, the grid and the selection, then pops up.
    void DoPopup(System::TObject* sender) override;
    TDSB_Grid* getGrid() const { return FGrid; }

   protected:
    void Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) override;

   private:
    void CreateItems();
    void ItemClick(System::TObject* sender);
    TDSB_Grid* FGrid;
  };

  static TDSB_DBGridOptions DefaultOptions2() {
    return TDSB_DBGridOptions() << kDSB_DG_Append << kDSB_DG_Insert << kDSB_DG_Delete;
  }

  explicit TDSB_Grid(System::Classes::TComponent* owner);
  ~TDSB_Grid() override;

  Data::Db::TDataSource* getDataSource() const { return DataSource(); }
  void setDataSource(Data::Db::TDataSource* source);
  // The data source's dataset is a TDSB_DataSet and open.
  bool IsActive();
  TDSB_DataSet* GetDSBDataSet() const { return FDSBDataSet; }
  TDSB_DBGridOptions getOptions2() const { return FOptions2; }
  // With kDSB_DG_EditPopup (not while designing) the grid makes its popup menu.
  void setOptions2(TDSB_DBGridOptions options);
  TControl* getFindControl() const;
  void setFindControl(TControl* control);
  TControl* getFindRepeatControl() const;
  void setFindRepeatControl(TControl* control);

  // A popup of its own unless the grid has another popup menu.
  void CreateEditPopup();
  TDSB_PopupMenu* getEditPopup() const { return FEditPopup; }
  DB::CDBGridExtension* getExtension() const { return FExtension.get(); }
  DB::CDB_Find* getFind() const { return FFind.get(); }
  TColumn* FindColumnByFieldName(const System::UnicodeString& fieldName) const;

  // The row commands; each does nothing when it does not apply.
  void MoveRecBy(int distance, bool resync);
  void MoveRecUp() { MoveRecBy(-1, true); }
  void MoveRecDown() { MoveRecBy(1, true); }
  void MoveRecPrior();
  void MoveRecNext();
  void MoveRecToBegin();
  void MoveRecToEnd();
  // The current record to the grid row (0: the title row, -1: below the last row start the
  // scroll timer upward / downward).
  void MoveRecToRow(int row);
  void GoTo(int col, int row);
  void SetColValues();
  void UniteSelectedRows();
  void DelSelectedRows();
  void SelectAllRows();
  void CutSelectedRows();
  void CopySelectedRows();
  void PasteSelectedRows();
  bool getCanPaste();
  // Back on the first selected row, then no row selected.
  void ResetBookmarks();
  // A mouse row move is running.
  bool IsRowMoving() const { return FRowMoving; }

  void Dispatch(void* message) override;

 protected:
  Vcl::Grids::TInplaceEdit* CreateEditor() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // The control's own handling, not the data grid's.
  void DragOver(System::TObject* source, int x, int y, Vcl::Controls::TDragState state, bool& accept) override;
  void DragDrop(System::TObject* source, int x, int y) override;
  void DragCanceled() override;
  void Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) override;

  bool DoKeyDown_Find(WORD& key, TShiftState shift);
  void WMTimer(TMessage& message);
  void SetTimer(bool up);
  void KillTimer();
  void DrawRowMove(int fromRow, int toRow);

  TDSB_DataSet* FDSBDataSet = nullptr;
  std::unique_ptr<DB::CDBGridExtension> FExtension;
  std::unique_ptr<DB::CDataLink> FDataLink;
  TDSB_DBGridOptions FOptions2 = DefaultOptions2();
  bool FRowMoving = false;
  bool FTimerUp = false;
  int32_t FMoveStartRow = 0;
  int32_t FMoveLastRow = 0;
  std::unique_ptr<DB::CDB_Find> FFind;
  TDSB_PopupMenu* FEditPopup = nullptr;
  Vcl::Grids::TInplaceEdit* FEditor = nullptr;

 private:
  bool IsReadOnly() const { return ReadOnly(); }
  bool IsEmptyDataSet() const;
  // The title row (0) starts the scroll timer upward, no cell (-1) downward and stands for
  // the row count; the row to go to.
  int TimerRow(int row);
  // Runs the work with the grid's layout held; repaints after the outermost one.
  template <class F>
  void InUpdate(F work);
};

namespace C_dsb_grid {
// Registers TDSB_Grid on the palette page "TVR_DSB" (once).
void Register();
}  // namespace C_dsb_grid
