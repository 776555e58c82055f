/*
 * Feeds the grid's events to two helpers: the inherited behaviour base and FExtension. Most
 * overrides run the inherited step first and then tell the extension if there is one, while mouse
 * and key input is filtered before the inherited code sees it. A title click passes from MouseUp
 * to TitleClickEx, which asks FOrder to sort. FExtension and FOrder are tested before use, so the
 * grid also works without them.
 */
#include "db/controls/C_tdb_smgrid.h"

#include "platform/rtl/Rtl_palette.h"

#include "db/controls/Db_tools.h"
#include "db/filter/C_db_filter.h"
#include "db/filter/Db_cdborder.h"

using System::Classes::ssDouble;
using Vcl::Dbgrids::TCustomDBGrid;

void TDB_SMGrid::Publish(System::Typinfo::TPublisher<TDB_SMGrid>& p) { DB::PublishGridProperties(p); }

TDB_SMGrid::TDB_SMGrid(TComponent* owner) : TSMDBGrid(owner), CDBGridBehaviour(this) { InitExtension(nullptr); }

// Done in the body, while the grid base is still whole; after it the bases begin to go.
TDB_SMGrid::~TDB_SMGrid() { DeleteExtension(); }

// A column of another class, or a null one, is ignored.
void TDB_SMGrid::setColumnSortType(TColumn* column, int type) {
  if (auto* c = dynamic_cast<Smdbgrid::TSMDBColumn*>(column)) c->SetSortType(type);
}

void TDB_SMGrid::TitleClickEx(TColumn* column, Vcl::Controls::TMouseButton, System::Classes::TShiftState shift) {
  if (!FOptions2.Contains(kDG_Sorting) || !column || !FOrder) return;
  // No direction is stored here; it comes from the mark. A column with mark 0 sorts ascending and
  // gets mark 1, the next click finds 1 and sorts descending, and a click at mark 2 sorts
  // ascending again. A column without marks sorts ascending.
  auto* c = dynamic_cast<Smdbgrid::TSMDBColumn*>(column);
  if (c && c->SortType() == Smdbgrid::stAscending)
    FOrder->OrderByEx_DESC(column->Field(), shift);
  else
    FOrder->OrderByEx_ASC(column->Field(), shift);
}

void TDB_SMGrid::Loaded() {
  TSMDBGrid::Loaded();
  if (FExtension) FExtension->Loaded();
}

void TDB_SMGrid::Invalidate() {
  TSMDBGrid::Invalidate();
  // While the layout is locked or no data source is set, only the grid itself is invalidated.
  if (LayoutLock() == 0 && FExtension && DataSource()) FExtension->Invalidate();
}

void TDB_SMGrid::LayoutChanged() {
  TSMDBGrid::LayoutChanged();
  if (FExtension) FExtension->LayoutChanged();
}

void TDB_SMGrid::DblClick() {
  if (FInDblClick) TSMDBGrid::DblClick();
}

Vcl::Grids::TInplaceEdit* TDB_SMGrid::CreateEditor() {
  FInplaceEditor = TSMDBGrid::CreateEditor();
  // The cast selects the base object that owns the handler, whose address can differ from the
  // grid's under multiple inheritance.
  FInplaceEditor->SetOnKeyDown(
      Vcl::Controls::TKeyEvent(static_cast<CDBGridBehaviour*>(this), &CDBGridBehaviour::InplaceEdit_DoKeyDown));
  return FInplaceEditor;
}

void TDB_SMGrid::DrawCell(int c, int r, const System::Types::TRect& rect, Vcl::Grids::TGridDrawState state) {
  // The pack paints titles (their sort marks) and, when asked, the indicator's rows; data
  // cells are the data grid's.
  if (r == 0 || (c == 0 && ExOptions().Contains(Smdbgrid::eoDrawIndicatorData)))
    TSMDBGrid::DrawCell(c, r, rect, state);
  else
    TCustomDBGrid::DrawCell(c, r, rect, state);
}

void TDB_SMGrid::LinkActive(bool value) { TSMDBGrid::LinkActive(value); }

void TDB_SMGrid::Scroll(int distance) {
  TSMDBGrid::Scroll(distance);
  AfterScroll(distance);
}

void TDB_SMGrid::UpdateScrollBar() {
  // Both branches pass over TSMDBGrid's own version.
  if (FOptions2.Contains(kDK_UpdateScrollBarWorkaround))
    DoUpdateScrollBarWorkaround();
  else
    TCustomDBGrid::UpdateScrollBar();
}

void TDB_SMGrid::DrawColumnCell(const System::Types::TRect& rect, int dataCol, TColumn* column,
                                Vcl::Grids::TGridDrawState state) {
  // The inherited drawing runs only when there is no extension or it returns false for the cell.
  if (!FExtension ||
      !FExtension->DrawColumnCell(rect, dataCol, column, state, CellHasTextAttributes(dataCol, column),
                                  CellEnabled(dataCol, column)))
    TSMDBGrid::DrawColumnCell(rect, dataCol, column, state);
}

void TDB_SMGrid::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  if (!FExtension) {
    TSMDBGrid::KeyDown(key, shift);
    return;
  }
  GuardedKeyDown(key, shift, [&] { TSMDBGrid::KeyDown(key, shift); });
}

void TDB_SMGrid::MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  if (IsDesigning()) {
    TSMDBGrid::MouseDown(button, shift, x, y);
    return;
  }
  if (!MouseAllowed()) return;
  const Vcl::Grids::TGridCoord hit = MouseCoord(x, y);
  // The lower bounds reject -1, the coordinate of a point outside the cells. Without a popup menu
  // the press goes on as an ordinary one.
  if (PopupMenu() && GetOptions().Contains(Vcl::Dbgrids::dgIndicator) && hit.Y >= 0 && hit.Y < GetTitleOffset() &&
      hit.X >= 0 && hit.X < GetIndicatorOffset()) {
    const System::Types::TPoint at = ClientToScreen(System::Types::TPoint(x, y));
    PopupMenu()->SetPopupComponent(this);
    PopupMenu()->Popup(at.X, at.Y);
    return;
  }
  if (shift.Contains(ssDouble)) {
    DblClickEx(button, shift, System::Types::TPoint(x, y));
    return;
  }
  if (RightButtonIgnored(button)) return;
  TSMDBGrid::MouseDown(button, shift, x, y);
  if (FExtension) FExtension->MouseDown(button, shift, x, y);
}

void TDB_SMGrid::MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  // A title released where it was pressed was clicked, not moved.
  TColumn* clicked = nullptr;
  int clickedIndex = -1;
  // Read before the inherited MouseUp, which ends the column move and resets the state.
  if (GridState() == Vcl::Dbgrids::gsColMoving) {
    const Vcl::Grids::TGridCoord hit = MouseCoord(x, y);
    if (hit.Y >= 0 && hit.Y < GetTitleOffset() && hit.X >= GetIndicatorOffset()) {
      clickedIndex = ColumnOfGridColumn(hit.X);
      if (clickedIndex >= 0) clicked = Columns()->Items(clickedIndex);
    }
  }
  if (!RightButtonIgnored(button)) TSMDBGrid::MouseUp(button, shift, x, y);
  // The same column must still stand at the release position. Dragging title 1 onto title 0
  // records the column at 0, but after the move the dragged one stands there, so nothing is
  // sorted.
  if (clicked && GridState() == Vcl::Dbgrids::gsNormal && clickedIndex < Columns()->Count() &&
      Columns()->Items(clickedIndex) == clicked)
    TitleClickEx(clicked, button, shift);
}

void TDB_SMGrid::ColEnter() {
  ColEnterBefore();
  TCustomDBGrid::ColEnter();
}

namespace C_tdb_smgrid {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TDB_SMGrid::StaticClass()}); }
}  // namespace C_tdb_smgrid
