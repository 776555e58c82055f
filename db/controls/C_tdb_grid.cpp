/*
 * Adds sorting, searching, filtering, column menus and custom drawing to a data-bound grid.
 * CDBGridBehaviour holds the shared logic and forwards much of it to a CDBGridExtension that it
 * owns; TDB_Grid derives from both TDBGrid and CDBGridBehaviour, and its overrides route grid
 * events through the behaviour. The extension lives from InitExtension in the constructor to
 * DeleteExtension in the destructor, and the pointer is null outside that span. A left double
 * click goes from MouseDown to DblClickEx, which chooses between a title action, the extension's
 * edit action and the plain DblClick.
 */
#include "db/controls/C_tdb_grid.h"

#include "base/Utl_autoobj.h"
#include "db/controls/Db_columnsmanager.h"
#include "db/controls/Db_tools.h"
#include "db/filter/C_db_filter.h"
#include "db/filter/Db_cdbfind.h"
#include "db/filter/Db_cdborder.h"
#include "io/Btl_ci18n.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/win/Win_messagebox.h"
#include "platform/win/Win_scrollinfo.h"

using System::Classes::ssDouble;
using Vcl::Controls::mbLeft;
using Vcl::Controls::mbRight;

namespace DB {

// ---------------------------------------------------------------------------
// Life.
CDBGridBehaviour::~CDBGridBehaviour() { DeleteExtension(); }

// Takes ownership of the extension; null means a plain CDBGridExtension. Its parts are cached here
// as borrowed pointers, so the property getters and setters below find nothing until this has run.
// An extension already held is not deleted, so this is to run once per grid.
void CDBGridBehaviour::InitExtension(CDBGridExtension* extension) {
  FExtension = extension ? extension : new CDBGridExtension(FGrid);
  FFind = FExtension->getFind();
  FOrder = FExtension->getOrder();
  FColumnsManager = FExtension->getColumnsManager();
  FViewFieldsMenuManager = FExtension->getViewFieldsMenuManager();
  FOptions2 = FExtension->getOptions();
}

// All pointers are cleared before the delete, so a call that comes back into the grid while the
// extension is being destroyed meets null and skips it. Running twice is expected: ~TDB_Grid calls
// this first and ~CDBGridBehaviour again, when deleting null does nothing.
void CDBGridBehaviour::DeleteExtension() {
  CDBGridExtension* extension = FExtension;
  FExtension = nullptr;
  FFind = nullptr;
  FOrder = nullptr;
  FColumnsManager = nullptr;
  FViewFieldsMenuManager = nullptr;
  delete extension;
}

bool CDBGridBehaviour::IsDesigning() const {
  return FGrid->ComponentState().Contains(System::Classes::csDesigning);
}

// ---------------------------------------------------------------------------
// Operations.
Vcl::Dbgrids::TColumn* CDBGridBehaviour::FindColumnByFieldName(const System::UnicodeString& fieldName) const {
  return FExtension ? FExtension->FindColumnByFieldName(fieldName) : nullptr;
}

void CDBGridBehaviour::Activate() {
  if (FExtension) FExtension->Activate();
}

void CDBGridBehaviour::DeleteCurrentRecord() {
  Data::Db::TDataSource* source = FGrid->DataSource();
  Data::Db::TDataSet* ds = source ? source->DataSet() : nullptr;
  if (!ds || !FOptions2.Contains(kDG_Delete)) return;
  if (Ci18nRep::MessageBox1(u"ids_BTL", u"kIDS_DelRecordQuestion", MB_OKCANCEL | MB_ICONQUESTION) == IDOK) ds->Delete();
}

// Sets the vertical bar from the dataset in place of the grid's own calculation. It needs an
// active link, which is why DataSource() is used unchecked below, and an existing window, as
// asking for Handle() could otherwise create one.
void CDBGridBehaviour::DoUpdateScrollBarWorkaround() {
  if (!FGrid->DataLinkActive() || !FGrid->HandleAllocated()) return;
  HWND window = FGrid->Handle();
  SCROLLINFO read;
  read.fMask = SIF_ALL;
  GetScrollInfo(window, SB_VERT, &read);
  SCROLLINFO info = read;
  info.fMask = SIF_ALL;
  Data::Db::TDataSet* ds = FGrid->DataSource()->DataSet();
  if (ds->IsSequenced()) {
    // With 0 or 1 records the bar keeps what it had.
    const int count = ds->RecordCount();
    if (count > 1) {
      const int page = FGrid->VisibleRowCount();
      // Windows lets the thumb reach nMax - nPage + 1 at most. With 100 records and 20 visible
      // rows nMax is 119, so the last position is 119 - 20 + 1 = 100, the last record.
      info.nMin = 1;
      info.nPage = UINT(page);
      info.nMax = count + page - 1;
      // In other states, such as dsInsert, RecNo may not give a usable position, so the thumb
      // stays where it was.
      const Data::Db::TDataSetState state = ds->State();
      if (state == Data::Db::dsInactive || state == Data::Db::dsBrowse || state == Data::Db::dsEdit)
        info.nPos = ds->RecNo();
    }
  } else {
    // Without record numbers only three places are shown: 0 at the start, 4 at the end and 2
    // anywhere between.
    info.nMin = 0;
    info.nPage = 0;
    info.nMax = 4;
    info.nPos = FGrid->DataLinkBof() ? 0 : FGrid->DataLinkEof() ? 4 : 2;
  }
  ShowScrollBar(window, SB_VERT, TRUE);
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

// A double click on a title sorts and then fires FOnTitleDblClick; elsewhere it goes to the
// extension's edit action or to DblClick. FInDblClick blocks re-entry, and it also opens
// TDB_Grid::DblClick, which ignores calls made while the flag is false.
void CDBGridBehaviour::DblClickEx(TMouseButton button, TShiftState shift, const System::Types::TPoint& pos) {
  if (FInDblClick) return;
  UTL::CSetBool busy(FInDblClick, true);
  const Vcl::Grids::TGridCoord cell = FGrid->MouseCoord(pos.X, pos.Y);
  const bool sorting = FOptions2.Contains(kDG_Sorting);
  // Row 0 is taken as the titles, and columns below the indicator offset are the indicator, not a
  // title. With neither sorting nor a handler, a title click falls through to the ordinary path.
  if (button == mbLeft && cell.Y == 0 && cell.X >= (FExtension ? FExtension->GetIndicatorOffset() : 0) &&
      (FOnTitleDblClick || sorting)) {
    // A negative index means that no column belongs to the cell; column is then null, and both
    // OrderBy and the title handler receive it so.
    const int index = FGrid->ColumnOfGridColumn(cell.X);
    TColumn* column = index < 0 ? nullptr : FGrid->Columns()->Items(index);
    if (sorting && FOrder) {
      FOrder->OrderBy(column, shift);
      // Sorting may reopen the dataset, which makes default columns anew.
      column = index >= 0 && index < FGrid->Columns()->Count() ? FGrid->Columns()->Items(index) : nullptr;
    }
    if (FOnTitleDblClick) FOnTitleDblClick(column);
    return;
  }
  Data::Db::TDataSource* source = FGrid->DataSource();
  Data::Db::TDataSet* ds = source ? source->DataSet() : nullptr;
  if (FExtension && FExtension->OnDataSetAction && ds) {
    bool done = false;
    FExtension->OnDataSetAction(ds, EDataSetAction::Edit, done);
    if (!done) FGrid->DblClick();
    return;
  }
  FGrid->DblClick();
}

// The in-place editor has the focus while a cell is edited, so its keys are offered to the
// extension here. Zeroing key tells the VCL that it has been used up.
void CDBGridBehaviour::InplaceEdit_DoKeyDown(System::TObject*, WORD& key, TShiftState shift) {
  if (FExtension && FExtension->DoKeyDown(FGrid, key, shift)) key = 0;
}

void CDBGridBehaviour::setOptions2(EDBGridOptions2 options) {
  FOptions2 = options;
  if (FExtension) FExtension->setOptions(options);
}

// ---------------------------------------------------------------------------
// Helpers of the grids' overrides.
bool CDBGridBehaviour::CellHasTextAttributes(int dataCol, TColumn* column) const {
  if (FTextHasAttributes) return true;
  return FOnHasTextAttributes ? FOnHasTextAttributes(FGrid, dataCol, column) : false;
}

bool CDBGridBehaviour::CellEnabled(int dataCol, TColumn* column) const {
  return FOnIsCellEnabled ? FOnIsCellEnabled(FGrid, dataCol, column) : true;
}

// False without an extension or dataset, and while DisableControls is in force, when the grid is
// not following the dataset's changes.
bool CDBGridBehaviour::MouseAllowed() const {
  Data::Db::TDataSource* source = FGrid->DataSource();
  Data::Db::TDataSet* ds = source ? source->DataSet() : nullptr;
  return FExtension && ds && !ds->ControlsDisabled();
}

bool CDBGridBehaviour::RightButtonIgnored(TMouseButton button) const {
  return button == mbRight && !FOptions2.Contains(kDG_RightMouseButton);
}

// Runs before TDBGrid::ColEnter, so the tools and the sorting know the new column by the time an
// OnColEnter handler is called.
void CDBGridBehaviour::ColEnterBefore() {
  if (!FExtension) return;
  if (TDB_Tools* tools = FExtension->getTools()) tools->setField(FGrid->SelectedField());
  if (FOptions2.Contains(kDG_Sorting) && FOrder) FOrder->ColEnter();
}

void CDBGridBehaviour::AfterScroll(int distance) {
  if (FOnAfterScroll) FOnAfterScroll(FGrid, distance);
}

// ---------------------------------------------------------------------------
// Published properties.
Vcl::Controls::TControl* CDBGridBehaviour::getFindControl() const { return FFind ? FFind->getControl() : nullptr; }
// This and the setters below store nothing in the grid: without the part they forward to, the
// value is dropped and the getter gives null.
void CDBGridBehaviour::setFindControl(Vcl::Controls::TControl* control) {
  if (FFind) FFind->setControl(control);
}
Vcl::Controls::TControl* CDBGridBehaviour::getFindRepeatControl() const {
  return FFind ? FFind->getRepeatControl() : nullptr;
}
void CDBGridBehaviour::setFindRepeatControl(Vcl::Controls::TControl* control) {
  if (FFind) FFind->setRepeatControl(control);
}
Vcl::Menus::TMenuItem* CDBGridBehaviour::getFindMenu() const { return FFind ? FFind->getFindMenu() : nullptr; }
void CDBGridBehaviour::setFindMenu(TMenuItem* item) {
  if (FFind) FFind->setFindMenu(item);
}
Vcl::Menus::TMenuItem* CDBGridBehaviour::getFindRepeatMenu() const {
  return FFind ? FFind->getFindRepeatMenu() : nullptr;
}
void CDBGridBehaviour::setFindRepeatMenu(TMenuItem* item) {
  if (FFind) FFind->setFindRepeatMenu(item);
}

// Defines the getter and setter for one sorting menu item. Prop must name matching get and set
// methods of FOrder: QX_ORDER_ITEM(SortingMenu_Edit) yields getSortingMenu_Edit and
// setSortingMenu_Edit.
#define QX_ORDER_ITEM(Prop)                                                                              \
  Vcl::Menus::TMenuItem* CDBGridBehaviour::get##Prop() const { return FOrder ? FOrder->get##Prop() : nullptr; } \
  void CDBGridBehaviour::set##Prop(TMenuItem* item) {                                                    \
    if (FOrder) FOrder->set##Prop(item);                                                                 \
  }
QX_ORDER_ITEM(SortingMenu_Edit)
QX_ORDER_ITEM(SortingMenu_AddAndEdit)
QX_ORDER_ITEM(SortingMenu_Remove)
QX_ORDER_ITEM(SortingMenu_Clear)
QX_ORDER_ITEM(SortingMenu_Manager)
QX_ORDER_ITEM(SortingMenu_Save)
QX_ORDER_ITEM(SortingMenu_SaveAs)
QX_ORDER_ITEM(SortingMenu_Sortings)
#undef QX_ORDER_ITEM

Vcl::Menus::TMenuItem* CDBGridBehaviour::getSortingMenuItem() const { return FOrder ? FOrder->getMenuItem() : nullptr; }
void CDBGridBehaviour::setSortingMenuItem(TMenuItem* item) {
  if (FOrder) FOrder->setMenuItem(item);
}
Vcl::Controls::TControl* CDBGridBehaviour::getSortingControl_Edit() const {
  return FOrder ? FOrder->getControl_Edit() : nullptr;
}
void CDBGridBehaviour::setSortingControl_Edit(Vcl::Controls::TControl* control) {
  if (FOrder) FOrder->setControl_Edit(control);
}
Vcl::Controls::TControl* CDBGridBehaviour::getSortingControl() const { return FOrder ? FOrder->getControl() : nullptr; }
void CDBGridBehaviour::setSortingControl(Vcl::Controls::TControl* control) {
  if (FOrder) FOrder->setControl(control);
}
Vcl::Controls::TControl* CDBGridBehaviour::getSortingControl_ASC() const {
  return FOrder ? FOrder->getControl_ASC() : nullptr;
}
void CDBGridBehaviour::setSortingControl_ASC(Vcl::Controls::TControl* control) {
  if (FOrder) FOrder->setControl_ASC(control);
}
Vcl::Controls::TControl* CDBGridBehaviour::getSortingControl_DESC() const {
  return FOrder ? FOrder->getControl_DESC() : nullptr;
}
void CDBGridBehaviour::setSortingControl_DESC(Vcl::Controls::TControl* control) {
  if (FOrder) FOrder->setControl_DESC(control);
}
Vcl::Menus::TMenuItem* CDBGridBehaviour::getColumnsManagerMenuItem() const {
  return FColumnsManager ? FColumnsManager->MenuItem : nullptr;
}
void CDBGridBehaviour::setColumnsManagerMenuItem(TMenuItem* item) {
  if (FColumnsManager) FColumnsManager->MenuItem = item;
}
Vcl::Menus::TMenuItem* CDBGridBehaviour::getViewFieldsMenuItem() const {
  return FViewFieldsMenuManager ? FViewFieldsMenuManager->getMenuItem() : nullptr;
}
void CDBGridBehaviour::setViewFieldsMenuItem(TMenuItem* item) {
  if (FViewFieldsMenuManager) FViewFieldsMenuManager->setMenuItem(item);
}
FPtr_FilterFieldEvent CDBGridBehaviour::getOnFilterViewField() const {
  return FViewFieldsMenuManager ? FViewFieldsMenuManager->getOnFilterViewField() : FPtr_FilterFieldEvent();
}
void CDBGridBehaviour::setOnFilterViewField(FPtr_FilterFieldEvent e) {
  if (FViewFieldsMenuManager) FViewFieldsMenuManager->setOnFilterViewField(e);
}
TDB_Filter* CDBGridBehaviour::getFilter() const { return FExtension ? FExtension->getFilter() : nullptr; }
void CDBGridBehaviour::setFilter(TDB_Filter* filter) {
  if (FExtension) FExtension->setFilter(filter);
}
TDB_Tools* CDBGridBehaviour::getTools() const { return FExtension ? FExtension->getTools() : nullptr; }
void CDBGridBehaviour::setTools(TDB_Tools* tools) {
  if (FExtension) FExtension->setTools(tools);
}

}  // namespace DB

// ---------------------------------------------------------------------------
// TDB_Grid
void TDB_Grid::Publish(System::Typinfo::TPublisher<TDB_Grid>& p) {
  DB::PublishGridProperties(p);
  p.Prop(u"Flat", &TDB_Grid::getFlat, &TDB_Grid::setFlat).Default(false);
}

TDB_Grid::TDB_Grid(TComponent* owner) : TDB_Grid(owner, nullptr) {}

TDB_Grid::TDB_Grid(TComponent* owner, DB::CDBGridExtension* extension) : TDBGrid(owner), CDBGridBehaviour(this) {
  InitExtension(extension);
}

// Done here, while both bases still exist, because the default extension was given a pointer to
// the grid.
TDB_Grid::~TDB_Grid() { DeleteExtension(); }

void TDB_Grid::Loaded() {
  TDBGrid::Loaded();
  if (FExtension) FExtension->Loaded();
}

void TDB_Grid::Invalidate() {
  TDBGrid::Invalidate();
  if (LayoutLock() == 0 && FExtension && DataSource()) FExtension->Invalidate();
}

void TDB_Grid::LayoutChanged() {
  TDBGrid::LayoutChanged();
  if (FExtension) FExtension->LayoutChanged();
}

// Lets the event through only while DblClickEx is running, so a double click reported by the
// control itself does not fire it ahead of the title and edit actions.
void TDB_Grid::DblClick() {
  if (FInDblClick) Vcl::Controls::TControl::DblClick();
}

Vcl::Grids::TInplaceEdit* TDB_Grid::CreateEditor() {
  FInplaceEditor = TDBGrid::CreateEditor();
  FInplaceEditor->SetOnKeyDown(
      Vcl::Controls::TKeyEvent(static_cast<CDBGridBehaviour*>(this), &CDBGridBehaviour::InplaceEdit_DoKeyDown));
  return FInplaceEditor;
}

void TDB_Grid::LinkActive(bool value) { TDBGrid::LinkActive(value); }

void TDB_Grid::Scroll(int distance) {
  TDBGrid::Scroll(distance);
  AfterScroll(distance);
}

void TDB_Grid::UpdateScrollBar() {
  if (FOptions2.Contains(kDK_UpdateScrollBarWorkaround))
    DoUpdateScrollBarWorkaround();
  else
    TDBGrid::UpdateScrollBar();
}

void TDB_Grid::DrawColumnCell(const System::Types::TRect& rect, int dataCol, Vcl::Dbgrids::TColumn* column,
                              Vcl::Grids::TGridDrawState state) {
  // The extension returns true when it has drawn the cell; otherwise, or without one, the grid
  // paints it as usual.
  if (!FExtension ||
      !FExtension->DrawColumnCell(rect, dataCol, column, state, CellHasTextAttributes(dataCol, column),
                                  CellEnabled(dataCol, column)))
    TDBGrid::DrawColumnCell(rect, dataCol, column, state);
}

void TDB_Grid::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  if (!FExtension) {
    TDBGrid::KeyDown(key, shift);
    return;
  }
  GuardedKeyDown(key, shift, [&] { TDBGrid::KeyDown(key, shift); });
}

// The order of the tests matters. At design time the grid has to take clicks without a dataset, so
// that case comes before MouseAllowed, which would refuse them. The extension sees a press only
// after TDBGrid has handled it.
void TDB_Grid::MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  if (IsDesigning()) {
    TDBGrid::MouseDown(button, shift, x, y);
    return;
  }
  if (!MouseAllowed()) return;
  // The second press of a double click ends here and reaches neither TDBGrid::MouseDown nor the
  // extension's MouseDown.
  if (shift.Contains(ssDouble) && button == mbLeft) {
    DblClickEx(button, shift, System::Types::TPoint(x, y));
    return;
  }
  if (RightButtonIgnored(button)) return;
  TDBGrid::MouseDown(button, shift, x, y);
  if (FExtension) FExtension->MouseDown(button, shift, x, y);
}

// MouseAllowed is not asked: a release must reach TDBGrid even if the controls were disabled after
// the press, so that a drag or column resize can end.
void TDB_Grid::MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  if (!RightButtonIgnored(button)) TDBGrid::MouseUp(button, shift, x, y);
}

void TDB_Grid::ColEnter() {
  ColEnterBefore();
  TDBGrid::ColEnter();
}

namespace C_tdb_grid {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TDB_Grid::StaticClass()}); }
}  // namespace C_tdb_grid
