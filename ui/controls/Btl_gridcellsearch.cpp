/*
 * Asks for a text and options in a modal dialog, then moves through a string grid one cell at a
 * time until a cell matches. Execute copies the answers into members and records the start cell;
 * Repeat reuses them; both go through DoFind to Walk, which does the stepping for either
 * direction. The start cell bounds the walk, while the last cell, noted after a search, tells
 * Repeat whether the grid's position has changed since.
 */
#include "ui/controls/Btl_gridcellsearch.h"

#include "io/Btl_ci18n.h"
#include "ui/forms/Btl_finddlg.h"

namespace BTL {

CGridCellSearch::CGridCellSearch(TStringGrid* grid) : mGrid(grid) {}

CGridCellSearch::~CGridCellSearch() { delete mFindDialog; }

bool CGridCellSearch::Execute() {
  if (!mFindDialog) mFindDialog = new TFindDLG(nullptr);
  if (!mFindDialog->Execute()) return false;
  mFindText = mFindDialog->getFindText();
  mEntireWord = mFindDialog->getEntireWord();
  mMatchCase = mFindDialog->getMatchCase();
  mForward = mFindDialog->getForward();
  // The search text is raised to upper case once here; TestCell raises the cell text in the same
  // way, so "abc" finds "xABCx".
  if (!mMatchCase) mFindText = AnsiUpperCase(mFindText);
  SetStartColRow();
  return DoFind(false);
}

bool CGridCellSearch::Repeat() {
  if (!mFindDialog) return Execute();
  // A position left where the last search put it keeps the old start cell, so successive repeats
  // share one round of the grid.
  if (mGrid->Col() != mLastCol || mGrid->Row() != mLastRow) SetStartColRow();
  return DoFind(true);
}

void CGridCellSearch::SetStartColRow() {
  mStartCol = std::max(mGrid->Col(), mGrid->FixedCols());
  mStartRow = std::max(mGrid->Row(), mGrid->FixedRows());
}

bool CGridCellSearch::DoFind(bool again) {
  bool found = mForward ? DoFindDown(again) : DoFindUp(again);
  if (!found) {
    // The start cell may have gone with removed rows: stay inside the grid then.
    int col = std::min(mStartCol, mGrid->ColCount() - 1), row = std::min(mStartRow, mGrid->RowCount() - 1);
    if (col >= mGrid->FixedCols() && row >= mGrid->FixedRows()) {
      mGrid->SetCol(col);
      mGrid->SetRow(row);
    }
    Ci18nRep::MessageBox1_VASect(u"ids_BTL", u"kIDS_NotFound", 64, mFindText);
  }
  mLastCol = mGrid->Col();
  mLastRow = mGrid->Row();
  return found;
}

bool CGridCellSearch::DoFindDown(bool again) { return Walk(again, true); }

bool CGridCellSearch::DoFindUp(bool again) { return Walk(again, false); }

bool CGridCellSearch::Walk(bool again, bool down) {
  // The cast precedes the product, which is therefore computed in 64 bits; a 4 x 4 grid with one
  // fixed row and column gives 9.
  long long cells = (long long)(mGrid->ColCount() - mGrid->FixedCols()) * (mGrid->RowCount() - mGrid->FixedRows());
  if (cells <= 0) return false;
  int col = mGrid->Col(), row = mGrid->Row();
  auto step = [&] { return down ? NextCellDown(col, row) : NextCellUp(col, row); };
  long long visited = 0;
  // The extra step of a repeat leaves one cell untested but counts it as visited; backwards in a
  // row-select grid it is left out.
  if (again && (down || !mGrid->Options().Contains(goRowSelect))) {
    if (!step()) return false;
    ++visited;
  }
  for (;;) {
    if (!step() || ++visited > cells) return false;
    if (TestCell(col, row)) break;
  }
  // The walk used local copies, so the grid's position changes only here, at a match.
  mGrid->SetRow(row);
  mGrid->SetCol(col);
  return true;
}

bool CGridCellSearch::NextCellDown(int& col, int& row) {
  if (++col >= mGrid->ColCount()) {
    col = mGrid->FixedCols();
    if (++row >= mGrid->RowCount()) row = mGrid->FixedRows();
  }
  return !(col == mStartCol && row == mStartRow);
}

bool CGridCellSearch::NextCellUp(int& col, int& row) {
  if (--col < mGrid->FixedCols()) {
    col = mGrid->ColCount() - 1;
    if (--row < mGrid->FixedRows()) row = mGrid->RowCount() - 1;
  }
  return !(col == mStartCol && row == mStartRow);
}

bool CGridCellSearch::TestCell(int col, int row) const {
  UnicodeString s = mGrid->Cells(col, row);
  if (!mMatchCase) s = AnsiUpperCase(s);
  return mEntireWord ? s == mFindText : s.Pos(mFindText) > 0;
}

}  // namespace BTL
