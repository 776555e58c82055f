// Searching the non-fixed cells of a string grid with the library's find dialog.
//
// A run walks from the current cell in reading order (or against it), wrapping at the end,
// and never tests the cell it starts on; it ends at the start cell, or after visiting every
// non-fixed cell once (the start cell may have gone with removed rows). A match becomes the
// current cell; a miss puts the grid back on the start cell and shows "kIDS_NotFound".
// Main thread only.
#pragma once

#include "platform/Platform.h"

class TFindDLG;

namespace BTL {

class CGridCellSearch {
 public:
  explicit CGridCellSearch(TStringGrid* grid);
  ~CGridCellSearch();
  CGridCellSearch(const CGridCellSearch&) = delete;
  CGridCellSearch& operator=(const CGridCellSearch&) = delete;

  // Asks for text and options, then searches; true when a cell was found.
  bool Execute();
  // Searches again with the same text and options (Execute before the first search).
  bool Repeat();
  // Makes the current cell (raised out of the fixed area) the start of a new search.
  void SetStartColRow();

  TFindDLG* getFindDialog() const { return mFindDialog; }

 protected:
  bool DoFind(bool again);
  bool DoFindDown(bool again);
  bool DoFindUp(bool again);
  // Step to the next cell; false when the step reaches the start cell.
  bool NextCellDown(int& col, int& row);
  bool NextCellUp(int& col, int& row);
  bool TestCell(int col, int row) const;

 private:
  bool Walk(bool again, bool down);

  TStringGrid* mGrid;
  TFindDLG* mFindDialog = nullptr;
  UnicodeString mFindText;
  bool mEntireWord = true;
  bool mMatchCase = true;
  bool mForward = true;
  int mStartCol = -1;
  int mStartRow = -1;
  int mLastCol = -1;
  int mLastRow = -1;
};

}  // namespace BTL
