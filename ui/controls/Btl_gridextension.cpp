/*
 * Serves a VCL grid from outside: it turns arrow keys with shift states into sizing, moving and
 * jumping, draws cell texts and drop marks on the grid's canvas, and runs a timer on its window.
 * Its own state is the grid pointer and the timer id; position, counts and options are read from
 * the grid at the time of a call. The text forms prepare font or text in their own way and meet in
 * the one DrawTextW that fills and draws.
 */
#include "ui/controls/Btl_gridextension.h"

#include "platform/win/Win_gdi.h"
#include "platform/win/Win_keys.h"
#include "ui/draw/Btl_attributedtext.h"

namespace BTL {

using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::ssShift;
using namespace Vcl::Grids;

namespace {

// The grid's protected members, reached as a derived class reaches them.
struct GridAccess : TCustomGrid {
  using TCustomGrid::MouseCoord;
  using TCustomGrid::MoveColumn;
  using TCustomGrid::MoveRow;
  using TCustomGrid::UseRightToLeftAlignment;
};

constexpr UINT_PTR kTimerId = 99;
constexpr UINT kTimerMs = 60;

}  // namespace

// The using-declarations in GridAccess make the protected members nameable, yet such a pointer
// still belongs to TCustomGrid: it applies to mGrid without a cast, and a virtual method reaches
// its override.
void CGridExtension::MoveRow(int from, int to) { (mGrid->*&GridAccess::MoveRow)(from, to); }
void CGridExtension::MoveColumn(int from, int to) { (mGrid->*&GridAccess::MoveColumn)(from, to); }

void CGridExtension::ScrollToCell(int c, int r) {
  if (c >= getFixedCols()) {
    if (c < getLeftCol()) {
      setLeftCol(c);
    } else {
      while (c >= getLeftCol() + getVisibleColCount() && getLeftCol() < c) setLeftCol(getLeftCol() + 1);
    }
  }
  // With 8 rows visible from row 1, row 50 brings TopRow to 43, the first value where TopRow + 8
  // exceeds 50. The visible count is read again at each step because heights may differ; the
  // TopRow < r test ends the loop even when no row counts as visible.
  if (r >= getFixedRows()) {
    if (r < getTopRow()) {
      setTopRow(r);
    } else {
      while (r >= getTopRow() + getVisibleRowCount() && getTopRow() < r) setTopRow(getTopRow() + 1);
    }
  }
}

bool CGridExtension::DoKeyDown(TObject*, WORD& key, TShiftState shift) {
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return false;
  const TGridOptions options = getOptions();
  const int col = getCol(), row = getRow();
  // The combined state is tested before Alt alone, which Alt+Shift would satisfy too. By the same
  // order Ctrl+Alt counts as Alt.
  if (shift.Contains(ssAlt) && shift.Contains(ssShift)) {
    switch (key) {
      case VK_LEFT:
        if (options.Contains(goColSizing) && getColWidths(col) > 0) setColWidths(col, getColWidths(col) - 1);
        break;
      case VK_RIGHT:
        if (options.Contains(goColSizing)) setColWidths(col, getColWidths(col) + 1);
        break;
      case VK_UP:
        if (options.Contains(goRowSizing) && getRowHeights(row) > 0) setRowHeights(row, getRowHeights(row) - 1);
        break;
      default:
        if (options.Contains(goRowSizing)) setRowHeights(row, getRowHeights(row) + 1);
        break;
    }
    return true;
  }
  if (shift.Contains(ssAlt)) {
    switch (key) {
      case VK_LEFT:
        // Col must lie past the first data column, otherwise it would change places with a fixed
        // one.
        if (options.Contains(goColMoving) && col > getFixedCols()) {
          MoveColumn(col, col - 1);
          ScrollToCurrCell();
        }
        break;
      case VK_RIGHT:
        if (options.Contains(goColMoving) && col >= getFixedCols() && col + 1 < getColCount()) {
          MoveColumn(col, col + 1);
          ScrollToCurrCell();
        }
        break;
      case VK_UP:
        if (options.Contains(goRowMoving) && row > getFixedRows()) {
          MoveRow(row, row - 1);
          ScrollToCurrCell();
        }
        break;
      default:
        if (options.Contains(goRowMoving) && row >= getFixedRows() && row + 1 < getRowCount()) {
          MoveRow(row, row + 1);
          ScrollToCurrCell();
        }
        break;
    }
    return true;
  }
  if (shift.Contains(ssCtrl)) {
    switch (key) {
      case VK_LEFT:
        if (getColCount() > getFixedCols()) setCol(getFixedCols());
        break;
      case VK_RIGHT: setCol(getColCount() - 1); break;
      case VK_UP:
        if (getRowCount() > getFixedRows()) setRow(getFixedRows());
        break;
      default:
        if (getRowCount() > 1) setRow(getRowCount() - 1);
        break;
    }
    return true;
  }
  return false;
}

void CGridExtension::DrawTextW(const UnicodeString& text, const TRect& rect, TAlignment alignment, bool attributed) {
  TCanvas* canvas = getCanvas();
  canvas->FillRect(rect);
  if (attributed) {
    DrawCellText(canvas, rect, text, alignment, false);
    return;
  }
  // A cell from (0,0) to (64,24) leaves the text (2,2) to (61,24). DT_NOPREFIX shows an ampersand
  // as a character instead of underlining the next letter.
  RECT r{rect.Left + 2, rect.Top + 2, rect.Right - 3, rect.Bottom};
  UINT format = DT_EXPANDTABS | DT_NOPREFIX;
  if (alignment == System::Classes::taRightJustify) format |= DT_RIGHT;
  if (alignment == System::Classes::taCenter) format |= DT_CENTER;
  ::DrawTextW(static_cast<HDC>(canvas->Handle()), text.c_str(), -1, &r, format);
}

void CGridExtension::DrawTextW(const UnicodeString& text, const TRect& rect, TAlignment alignment, CFont& font,
                               bool attributed) {
  font.GetFont(getCanvas()->Font());
  DrawTextW(text, rect, alignment, attributed);
}

void CGridExtension::DrawDisabledText(const UnicodeString& text, const TRect& rect, TAlignment alignment,
                                      bool attributed) {
  // The canvas font stays grey after the call, so a caller sets the colour again for its next
  // normal text.
  getCanvas()->Font()->SetColor(Vcl::Graphics::clGrayText);
  DrawTextW(text, rect, alignment, attributed);
}

void CGridExtension::DrawTextW(Vcl::Dbgrids::TColumn* column, const TRect& rect, bool attributed) {
  Data::Db::TField* field = column ? column->Field() : nullptr;
  // Returns before the fill, so such a cell keeps the background it had.
  if (!field) return;
  DrawTextW(field->DisplayText(), rect, column->Alignment(), attributed);
}

void CGridExtension::MouseToCell(int x, int y, int& c, int& r) const {
  TGridCoord hit = (mGrid->*&GridAccess::MouseCoord)(x, y);
  c = hit.X;
  r = hit.Y;
}

int CGridExtension::MouseToCol(int x, int y) const { return (mGrid->*&GridAccess::MouseCoord)(x, y).X; }
int CGridExtension::MouseToRow(int x, int y) const { return (mGrid->*&GridAccess::MouseCoord)(x, y).Y; }

void CGridExtension::SetTimer(TIMERPROC proc) {
  // The id doubles as the running flag. A failed start yields 0, so a later call tries again.
  if (mTimerID != 0) return;
  mTimerID = UINT(::SetTimer(mGrid->Handle(), kTimerId, kTimerMs, proc));
}

// May be called without a running timer. HandleAllocated is asked first because reading Handle
// would create the window.
void CGridExtension::KillTimer() {
  mTimerID = 0;
  ::KillTimer(mGrid->HandleAllocated() ? mGrid->Handle() : nullptr, kTimerId);
}

void CGridExtension::DrawMove(bool row, int from, int to) {
  TCanvas* canvas = getCanvas();
  Vcl::Graphics::TPen saved;
  saved.Assign(canvas->Pen());
  // Puts the pen back on leaving the function, also by an exception; saved is declared earlier and
  // so outlives it.
  struct Restore {
    TCanvas* canvas;
    Vcl::Graphics::TPen* pen;
    ~Restore() { canvas->Pen()->Assign(pen); }
  } restore{canvas, &saved};
  canvas->Pen()->SetStyle(Vcl::Graphics::psDot);
  canvas->Pen()->SetMode(Vcl::Graphics::pmXor);
  canvas->Pen()->SetWidth(5);
  if (row) {
    TRect r = CellRect(0, to);
    // Moving row 1 to 3 marks the bottom of row 3, moving 3 to 1 the top of row 1.
    int y = from < to ? r.Bottom : r.Top;
    canvas->MoveTo(0, y);
    canvas->LineTo(mGrid->ClientWidth(), y);
  } else {
    TRect r = CellRect(to, 0);
    bool rightEdge = from < to;
    // Right to left, higher columns lie further left, so the two edges change roles.
    if ((mGrid->*&GridAccess::UseRightToLeftAlignment)()) rightEdge = !rightEdge;
    int x = rightEdge ? r.Right : r.Left;
    canvas->MoveTo(x, 0);
    canvas->LineTo(x, mGrid->ClientHeight());
  }
}

}  // namespace BTL
