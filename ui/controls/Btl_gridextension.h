// The grid extension: a companion of a VCL grid that reaches its protected members and adds
// keyboard commands (size and move the current row or column, jump to the first or last one),
// scrolling a cell into view, cell text drawing (plain, with a font, grey, attributed), the
// drop mark of a row or column drag and a repeating timer on the grid's window.
//
// DoKeyDown, by shift state (Alt+Shift, else Alt, else Ctrl) and arrow key:
//   Alt+Shift  Left/Right: width of Col -1 (while > 0) / +1 with goColSizing;
//              Up/Down: height of Row likewise with goRowSizing.
//   Alt        Left/Right: moves column Col one left/right with goColMoving; Up/Down: row Row
//              with goRowMoving; the moved cell stays current and is scrolled into view.
//   Ctrl       Left/Up: the first data column/row (FixedCols/FixedRows); Right/Down: the last.
// It answers true for these keys also when their condition fails, and never clears the key.
// Main thread only.
#pragma once

#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_grids.h"
#include "platform/win/Win_timers.h"
#include "ui/controls/Btl_font.h"

namespace BTL {

using System::TObject;
using System::UnicodeString;
using System::Classes::TAlignment;
using System::Classes::TShiftState;
using System::Types::TRect;
using Vcl::Graphics::TCanvas;
using Vcl::Grids::TCustomGrid;
using Vcl::Grids::TGridOptions;

class CGridExtension {
 public:
  explicit CGridExtension(TCustomGrid* grid) : mGrid(grid) {}
  CGridExtension(const CGridExtension&) = delete;
  CGridExtension& operator=(const CGridExtension&) = delete;

  int getCol() const { return mGrid->Col(); }
  int getRow() const { return mGrid->Row(); }
  int getColCount() const { return mGrid->ColCount(); }
  int getRowCount() const { return mGrid->RowCount(); }
  int getFixedCols() const { return mGrid->FixedCols(); }
  int getFixedRows() const { return mGrid->FixedRows(); }
  int getColWidths(int c) const { return mGrid->ColWidths(c); }
  int getRowHeights(int r) const { return mGrid->RowHeights(r); }
  int getLeftCol() const { return mGrid->LeftCol(); }
  int getTopRow() const { return mGrid->TopRow(); }
  int getVisibleColCount() const { return mGrid->VisibleColCount(); }
  int getVisibleRowCount() const { return mGrid->VisibleRowCount(); }
  TGridOptions getOptions() const { return mGrid->Options(); }
  TCanvas* getCanvas() const { return mGrid->Canvas(); }
  void setCol(int c) { mGrid->SetCol(c); }
  void setRow(int r) { mGrid->SetRow(r); }
  void setColCount(int n) { mGrid->SetColCount(n); }
  void setRowCount(int n) { mGrid->SetRowCount(n); }
  void setFixedCols(int n) { mGrid->SetFixedCols(n); }
  void setFixedRows(int n) { mGrid->SetFixedRows(n); }
  void setColWidths(int c, int w) { mGrid->SetColWidths(c, w); }
  void setRowHeights(int r, int h) { mGrid->SetRowHeights(r, h); }
  void setLeftCol(int c) { mGrid->SetLeftCol(c); }
  void setTopRow(int r) { mGrid->SetTopRow(r); }
  void MoveRow(int from, int to);
  void MoveColumn(int from, int to);
  TRect CellRect(int c, int r) const { return mGrid->CellRect(c, r); }

  // A fixed column or row leaves that direction as it is; else LeftCol/TopRow move to the
  // cell when it lies before them, or one at a time until it is visible.
  void ScrollToCell(int c, int r);
  void ScrollToCurrCell() { ScrollToCell(getCol(), getRow()); }
  bool DoKeyDown(TObject* sender, WORD& key, TShiftState shift);

  // Fills the rectangle with the canvas brush, then draws the text: attributed as a cell
  // text, else inset 2 at left and top and 3 at right, top-aligned, lines not wrapped.
  void DrawTextW(const UnicodeString& text, const TRect& rect, TAlignment alignment, bool attributed);
  void DrawTextW(const UnicodeString& text, const TRect& rect, TAlignment alignment, CFont& font, bool attributed);
  void DrawDisabledText(const UnicodeString& text, const TRect& rect, TAlignment alignment, bool attributed);
  // A data grid column's cell: its field's display text in the column's alignment, as the
  // text form draws; nothing for a column without field.
  void DrawTextW(Vcl::Dbgrids::TColumn* column, const TRect& rect, bool attributed);

  void MouseToCell(int x, int y, int& c, int& r) const;
  int MouseToCol(int x, int y) const;
  int MouseToRow(int x, int y) const;

  // Timer 99 of the grid's window, every 60 ms; a second call while it runs does nothing.
  void SetTimer(TIMERPROC proc);
  void KillTimer();

  void DrawRowMove(int from, int to) { DrawMove(true, from, to); }
  void DrawColMove(int from, int to) { DrawMove(false, from, to); }
  // A dotted XOR line 5 pixels wide at the edge of row/column `to` facing `from`; drawing the
  // same mark again removes it.
  void DrawMove(bool row, int from, int to);

  TCustomGrid* mGrid;
  UINT mTimerID = 0;
};

}  // namespace BTL
