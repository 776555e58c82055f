/*
 * Extends the string grid with moves of whole row blocks, cells painted by an extension and an
 * in-place editor set up per cell. Alt with the arrow keys and dragging both end in MoveRows. A
 * drag runs from MouseDown through DoMultiMove to MouseUp, and a timer repeats DoMultiMove while
 * the pointer is beyond the visible rows. The timer callback carries no object, so one global
 * names the grid it serves. The editor passes keys to its extension and the grid, then compares
 * its text after each message to notice changes.
 */
#include "ui/controls/Ctl_stringgrid.h"

#include <algorithm>

#include "platform/rtl/Rtl_palette.h"
#include "platform/win/Win_keys.h"
#include "ui/controls/Btl_gridtestsupport.h"

using System::UnicodeString;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::TShiftState;
using Vcl::Grids::goRowMoving;
using Vcl::Grids::TGridDrawState;
using Vcl::Grids::TGridRect;

namespace {
// The grid whose scroll timer runs; null when none runs.
TCTL_StringGrid* gTimerGrid = nullptr;
// Allows the change check of the editors' default handler; off while one check runs.
bool gCheckEditChange = true;
// TimerProc checks this id, and SetTimer and KillTimer must use the same one.
constexpr UINT_PTR kScrollTimerId = 99;
// One row per tick, so a drag beyond the edge scrolls at most about 16 rows a second.
constexpr UINT kScrollTimerMs = 60;
}  // namespace

void TCTL_StringGrid::Publish(System::Typinfo::TPublisher<TCTL_StringGrid>& p) {
  p.Prop(u"MultiRowActionEnabled", &TCTL_StringGrid::getMultiRowActionEnabled,
         &TCTL_StringGrid::setMultiRowActionEnabled)
      .Default(false);
  p.Prop(u"RowCountChangeable", &TCTL_StringGrid::getRowCountChangeable, &TCTL_StringGrid::setRowCountChangeable)
      .Default(true);
  p.Prop(u"TextHasAttributes", &TCTL_StringGrid::getTextHasAttributes, &TCTL_StringGrid::setTextHasAttributes)
      .Default(false);
  p.Prop(u"OnHasTextAttributes", &TCTL_StringGrid::getOnHasTextAttributes, &TCTL_StringGrid::setOnHasTextAttributes)
      .Type(u"FPtr_HasTextAttributes");
  p.Prop(u"OnGetCellFont", &TCTL_StringGrid::getOnGetCellFont, &TCTL_StringGrid::setOnGetCellFont)
      .Type(u"FPtr_GetCellFont");
  // Has the same type as OnHasTextAttributes: both take the grid, column and row and answer yes or
  // no.
  p.Prop(u"OnIsCellEnabled", &TCTL_StringGrid::getOnIsCellEnabled, &TCTL_StringGrid::setOnIsCellEnabled)
      .Type(u"FPtr_HasTextAttributes");
  p.Prop(u"OnGetEditInfo", &TCTL_StringGrid::getOnGetEditInfo, &TCTL_StringGrid::setOnGetEditInfo)
      .Type(u"FPtr_GetEditInfo");
  p.Prop(u"OnEditKeyDown", &TCTL_StringGrid::getOnEditKeyDown, &TCTL_StringGrid::setOnEditKeyDown)
      .Type(u"FPtr_EditKeyDown");
}

TCTL_StringGrid::TCTL_StringGrid(System::Classes::TComponent* owner) : TStringGrid(owner) {
  FGridExtension = new BTL::CGridExtension(this);
}

TCTL_StringGrid::~TCTL_StringGrid() {
  // A timer left running would call back into a grid that is gone.
  if (gTimerGrid == this || FTimerID != 0) KillTimer();
  delete FGridExtension;
  FGridExtension = nullptr;
}

void TCTL_StringGrid::setTextHasAttributes(bool v) {
  FTextHasAttributes = v;
  Invalidate();
}

void TCTL_StringGrid::First() {
  // A grid with nothing but fixed rows keeps its current row.
  if (RowCount() > FixedRows()) SetRow(FixedRows());
}

void TCTL_StringGrid::Prior() {
  if (Row() > FixedRows()) SetRow(Row() - 1);
}

void TCTL_StringGrid::Next() {
  if (Row() < RowCount() - 1) SetRow(Row() + 1);
}

void TCTL_StringGrid::Last() { SetRow(RowCount() - 1); }

int TCTL_StringGrid::GetSelectedRows() const {
  TGridRect s = Selection();
  // Both ends are included: rows 3 to 5 make 3.
  return s.Bottom - s.Top + 1;
}

// Moves a block one row at a time and keeps its order. Downwards the block ends at row to: moving
// 2 rows from 2 to 5 turns A B C D E F into A B E F C D. Upwards it starts there: 2 rows from 3 to
// 1 turn A B C D E into A D E B C. A target inside the block changes nothing.
void TCTL_StringGrid::MoveRows(int from, int to, int count) {
  if (to >= from + count) {
    for (int i = 0; i < count; ++i) MoveRow(from, to);
  } else if (to < from) {
    for (int i = 0; i < count; ++i) MoveRow(from + count - 1, to);
  }
}

void TCTL_StringGrid::InsertRows(int row, int count) {
  if (count <= 0) return;
  int oldCount = RowCount();
  SetRowCount(oldCount + count);
  // The new rows are added at the end and then moved up. With 5 rows, inserting 2 at row 1 moves
  // rows 5 and 6 to 1; inserting at row 5 needs no move.
  MoveRows(oldCount, row, count);
}

void TCTL_StringGrid::DeleteRows(int row, int count) {
  const int fixedRows = FixedRows();
  const int current = Row();
  // The index stays the same because the rows below move up after each deletion.
  for (int i = 0; i < count; ++i) DeleteRow(row);
  if (fixedRows != 0 && RowCount() <= fixedRows) {
    // A grid must have more rows than fixed rows, so one blank row stays below them. The row count
    // grows first; only then can the fixed rows be restored.
    SetRowCount(fixedRows + 1);
    for (int c = 0; c < ColCount(); ++c) SetCells(c, RowCount() - 1, UnicodeString());
  }
  if (FixedRows() != fixedRows) SetFixedRows(fixedRows);
  // Goes back to the old row number if it still exists.
  if (current < RowCount()) SetRow(current);
}

void TCTL_StringGrid::DoEditKeyDown(WORD& key, TShiftState shift) {
  if (FOnEditKeyDown) FOnEditKeyDown(this, key, shift);
}

// ---------------------------------------------------------------------------
// Drawing.
void TCTL_StringGrid::DrawCell(int c, int r, const TRect& rect, TGridDrawState state) {
  bool attributed = FTextHasAttributes;
  if (!attributed && FOnHasTextAttributes) attributed = FOnHasTextAttributes(this, c, r);
  const bool enabled = !FOnIsCellEnabled || FOnIsCellEnabled(this, c, r);
  // A disabled cell is painted as such even if it has a font of its own, so OnGetCellFont is not
  // asked for it.
  if (!enabled) {
    FGridExtension->DrawDisabledText(Cells(c, r), rect, System::Classes::taLeftJustify, attributed);
  } else if (FOnGetCellFont) {
    BTL::CFont font;
    if (FOnGetCellFont(this, c, r, state, font)) {
      FGridExtension->DrawTextW(Cells(c, r), rect, System::Classes::taLeftJustify, font, attributed);
      // Marks the text as painted, so the default drawing below does not paint over it.
      attributed = true;
    }
  } else if (attributed) {
    FGridExtension->DrawTextW(Cells(c, r), rect, System::Classes::taLeftJustify, true);
  }
  const bool oldDefault = DefaultDrawing();
  // Puts the setting back even if a drawing handler raises.
  struct Restore {
    TCTL_StringGrid* grid;
    bool value;
    ~Restore() { grid->SetDefaultDrawing(value); }
  } restore{this, oldDefault};
  SetDefaultDrawing(enabled && !attributed);
  // Still called when the extension has painted the text, so that the grid's own drawing event can
  // run.
  TStringGrid::DrawCell(c, r, rect, state);
}

// ---------------------------------------------------------------------------
// Keys.
void TCTL_StringGrid::KeyDown(WORD& key, TShiftState shift) {
  if (FMultiRowActionEnabled && shift.Contains(ssAlt)) {
    const TGridRect sel = Selection();
    const int top = sel.Top, n = GetSelectedRows();
    switch (key) {
      case VK_UP:
        if (Options().Contains(goRowMoving) && top > FixedRows()) {
          // With rows 4 to 6 selected this is MoveRows(4, 3, 3), and the block then starts at row
          // 3.
          MoveRows(top, top - 1, n);
          FGridExtension->ScrollToCell(0, Selection().Top - 1);
        }
        // Cleared even when nothing could move, so the grid does not treat Alt+Up as an ordinary
        // arrow key.
        key = 0;
        break;
      case VK_DOWN:
        if (Options().Contains(goRowMoving) && top >= FixedRows() && top + n < RowCount()) {
          // With rows 4 to 6 selected, row 7 is the target and the block ends there; the check
          // above makes sure that row exists.
          MoveRows(top, top + n, n);
          FGridExtension->ScrollToCurrCell();
        }
        key = 0;
        break;
      case VK_DELETE:
      case VK_SUBTRACT:
      case VK_OEM_MINUS:
        // Keeps the key from the extension and the base grid when the number of rows must not
        // change.
        if (shift.Contains(ssCtrl) && !FRowCountChangeable) key = 0;
        break;
      default: break;
    }
  }
  if (key != 0 && FGridExtension->DoKeyDown(this, key, shift)) key = 0;
  BTL::ExecuteTestSupport(this, key, shift);
  TStringGrid::KeyDown(key, shift);
}

// ---------------------------------------------------------------------------
// Dragging selected rows.
void TCTL_StringGrid::MouseDown(Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y) {
  // Reset first, in case the button release of an earlier drag never arrived.
  FInMultiMove = false;
  if (button == Vcl::Controls::mbLeft && (shift.Contains(ssAlt) || MouseCoord(x, y).X < FixedCols()))
    DoMultiMoveStart(x, y);
  // During a block drag the base grid must not see the press, or it would change the selection
  // that is about to be moved.
  if (!FInMultiMove) TStringGrid::MouseDown(button, shift, x, y);
}

void TCTL_StringGrid::MouseMove(TShiftState shift, int x, int y) {
  if (FInMultiMove)
    DoMultiMove(x, y);
  else
    TStringGrid::MouseMove(shift, x, y);
}

void TCTL_StringGrid::MouseUp(Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y) {
  if (FInMultiMove)
    DoMultiMoveEnd(x, y);
  else
    TStringGrid::MouseUp(button, shift, x, y);
}

void TCTL_StringGrid::DoMultiMoveStart(int x, int y) {
  if (!FMultiRowActionEnabled || !Options().Contains(goRowMoving)) {
    FInMultiMove = false;
    return;
  }
  FMoveTargetRow = MouseCoord(x, y).Y;
  const TGridRect sel = Selection();
  // A press outside the selected rows does not start a drag and goes on as a normal click.
  FInMultiMove = sel.Top <= FMoveTargetRow && FMoveTargetRow <= sel.Bottom;
  if (FInMultiMove) DrawMultiMove(FMoveTargetRow);
}

void TCTL_StringGrid::DoMultiMove(int x, int y) {
  if (!FInMultiMove) return;
  const Vcl::Grids::TGridCoord hit = MouseCoord(x, y);
  // Read again on each call, because earlier calls may have moved the block.
  const TGridRect sel = Selection();
  const int top = sel.Top, bottom = sel.Bottom, n = GetSelectedRows();
  const int topRow = TopRow(), visible = VisibleRowCount();
  FMoveTargetRow = hit.Y;
  if (hit.Y < 0) {
    // Outside the cells: below the visible rows from the bottom of the last one on.
    TRect last = CellRect(0, std::min(topRow + visible - 1, RowCount() - 1));
    // Becomes the first row below the visible ones, or -1 for above, so the two scrolling branches
    // below can treat it like a row.
    FMoveTargetRow = y >= last.Bottom ? topRow + visible : -1;
  }
  int target = FMoveTargetRow;
  // Strictly inside the block there is nothing to move. On its first or last row, MoveRows itself
  // does nothing.
  if (top < target && target < bottom) {
    KillTimer();
    return;
  }
  // Kept at 0 or above, so that scrolling has a valid column even when the pointer is beside the
  // cells.
  const int col = std::max(0, FGridExtension->MouseToCol(x, y));
  if (target < topRow) {
    // At the top of the data nothing moves, which keeps the block out of the fixed rows.
    if (topRow > FixedRows()) {
      target = topRow - 1;
      MoveRows(top, target, n);
      FGridExtension->ScrollToCell(col, target);
    }
    SetTimer();
    return;
  }
  if (target >= topRow + visible) {
    // The block's last row goes to the first row below the visible ones, which then scrolls
    // into view: one row per tick.
    target = std::min(topRow + visible, RowCount() - 1);
    MoveRows(top, target, n);
    FGridExtension->ScrollToCell(col, target);
    SetTimer();
    return;
  }
  KillTimer();
  // With rows 4 to 6 selected, pointing at row 8 puts the block on 6 to 8, and pointing at row 2
  // puts it on 2 to 4.
  MoveRows(top, target, n);
}

void TCTL_StringGrid::DoMultiMoveEnd(int x, int y) {
  if (!FInMultiMove) return;
  // One last move to the point of release, in case no mouse move was reported there.
  DoMultiMove(x, y);
  // After the last move, which may have started the timer again.
  KillTimer();
  FInMultiMove = false;
}

void TCTL_StringGrid::DrawMultiMove(int) {}

void TCTL_StringGrid::SetTimer() {
  // A running timer is kept, so frequent mouse moves do not restart its period and hold back the
  // ticks.
  if (FTimerID == 0) FTimerID = UINT(::SetTimer(Handle(), kScrollTimerId, kScrollTimerMs, &TCTL_StringGrid::TimerProc));
  gTimerGrid = this;
}

void TCTL_StringGrid::KillTimer() {
  // May be called when no timer runs. The handle is used only if the window exists, because asking
  // for it would otherwise create one, even during destruction.
  FTimerID = 0;
  if (gTimerGrid == this) gTimerGrid = nullptr;
  ::KillTimer(HandleAllocated() ? Handle() : nullptr, kScrollTimerId);
}

void CALLBACK TCTL_StringGrid::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  // A tick already in the message queue can still arrive after the timer was stopped, so the grid
  // may be null here.
  if (id != kScrollTimerId || !gTimerGrid) return;
  gTimerGrid->DoTimerProc(unsigned(id));
}

void TCTL_StringGrid::DoTimerProc(unsigned) {
  if (!FInMultiMove) return;
  // A tick brings no coordinates, and a pointer held still sends no mouse moves, so the grid's
  // last known position is used.
  System::Types::TPoint p = HitTest();
  DoMultiMove(p.X, p.Y);
}

// ---------------------------------------------------------------------------
// In-place editor.
Vcl::Grids::TInplaceEdit* TCTL_StringGrid::CreateEditor() { return new TCTL_InplaceEdit(this); }

TCTL_InplaceEdit::TCTL_InplaceEdit(TCTL_StringGrid* grid) : TInplaceEdit(grid), FGrid(grid) {
  FExtension = new BTL::CEditExtension(this);
}

TCTL_InplaceEdit::~TCTL_InplaceEdit() {
  delete FExtension;
  FExtension = nullptr;
}

void TCTL_InplaceEdit::UpdateContents() {
  TInplaceEdit::UpdateContents();
  // Applied after the base has loaded the cell, so the values from OnGetEditInfo have the last
  // word.
  ApplyEditInfo();
}

void TCTL_InplaceEdit::ApplyEditInfo() {
  if (!FGrid || !FGrid->getOnGetEditInfo()) return;
  // A fresh record for each cell, and all its values are applied, so nothing is left over from the
  // cell edited before. Without a handler the editor's settings stay as they are.
  BTL::CEditInfo info;
  FGrid->getOnGetEditInfo()(FGrid, FGrid->Col(), FGrid->Row(), info);
  FExtension->setTextHasAttributes(info.TextHasAttributes);
  SetReadOnly(info.ReadOnly);
  FExtension->setValueType(info.ValueType);
  SetMaxLength(info.MaxLength);
  FExtension->setRequired(info.Required);
  FExtension->RequiredText = info.RequiredText;
  FExtension->setMin(info.Min);
  FExtension->setMax(info.Max);
}

// The key is passed by reference from the extension to the grid's handler and then to the base, so
// an earlier step can change or clear it for the next.
void TCTL_InplaceEdit::KeyDown(WORD& key, TShiftState shift) {
  if (FExtension) FExtension->KeyDown(key, shift);
  if (FGrid) FGrid->DoEditKeyDown(key, shift);
  // Taken before the key takes effect; DefaultHandler compares with it to see whether the text
  // changed.
  FLastText = GetText();
  TInplaceEdit::KeyDown(key, shift);
}

void TCTL_InplaceEdit::Change() {
  if (FExtension) FExtension->Change();
  TInplaceEdit::Change();
}

void TCTL_InplaceEdit::DoExit() {
  if (FExtension) FExtension->DoExit();
  TInplaceEdit::DoExit();
}

void TCTL_InplaceEdit::DefaultHandler(void* message) {
  // While the editor is being destroyed, messages go straight to the base and the extension is
  // left out.
  if (!FExtension || ComponentState().Contains(System::Classes::csDestroying)) {
    TInplaceEdit::DefaultHandler(message);
    return;
  }
  if (!FExtension->DefaultHandler(message)) TInplaceEdit::DefaultHandler(message);
  // Reading the text can send messages back to this method; without the flag the check would call
  // itself again. All editors share the flag.
  if (!gCheckEditChange) return;
  struct Guard {
    Guard() { gCheckEditChange = false; }
    ~Guard() { gCheckEditChange = true; }
  } guard;
  // If the text was "12" and typing made it "123", the extension is told once and "123" becomes
  // the new reference.
  if (GetText() != FLastText) {
    FExtension->Change();
    FLastText = GetText();
  }
}

namespace Ctl_stringgrid {
// Puts the grid on the designer's component palette, on the page named here.
void Register() { System::Classes::RegisterComponents(u"TVR_BTL", {TCTL_StringGrid::StaticClass()}); }
}  // namespace Ctl_stringgrid
