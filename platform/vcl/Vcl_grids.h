// Grids: TCustomGrid, TDrawGrid, TStringGrid.
//
// The grid is our own widget: Paint walks the visible cells (the fixed rows and columns
// first, which stay in place, then the scrolled area from TopRow/LeftCol by whole cells) and
// paints each through the virtual DrawCell on Canvas. With DefaultDrawing the grid fills a
// cell's background (FixedColor, clHighlight when selected, else Color) before DrawCell and
// draws the focus frame after it; TStringGrid's DrawCell writes the cell text at 2,2 and then
// calls OnDrawCell, TDrawGrid's only calls OnDrawCell.
//
// Cell (column, row) lies at x = sum of the widths of the columns before it (fixed ones,
// then from LeftCol), each followed by GridLineWidth when goVertLine/goFixedVertLine is set;
// likewise for rows. Col/Row must be a non-fixed cell inside the counts (else
// EInvalidGridOperation "Grid index out of range"); setting them moves the selection to
// the cell (OnSelectCell may refuse it) and scrolls it into view. Counts below the fixed
// counts + 1 lower the fixed counts; the current cell stays inside the counts.
//
// Keys: arrows, Home/End (first/last column; with Ctrl first/last row), PgUp/PgDn (a page of
// visible rows). Shift extends the selection with goRangeSelect; goRowSelect selects whole
// rows. A left mouse press on a non-fixed cell makes it current.
//
// MoveRow/MoveColumn move one row or column (sizes and, in a string grid, the cells); the
// current cell and the selection stay on the rows they were on. DeleteRow moves the row to the
// end and drops it. The last mouse position the grid saw (press, move, release) is HitTest.
//
// In-place editor (goEditing): F2 or a typed character opens it (CreateEditor makes it
// once) on CellRect of the current cell; UpdateContents loads GetEditText, and leaving it
// (focus elsewhere, Enter, Up/Down, Tab, another current cell) writes the text back with
// SetEditText. Esc drops the change. A typed character reaches the editor as a key, so its
// ReadOnly and MaxLength hold for it.
//
// Canvas outside a paint event draws on an overlay kept over the grid until the grid is
// invalidated: what the XOR pen modes draw there inverts the cells under it, and drawing the
// same again restores them.
#pragma once

#include <memory>
#include <vector>

#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_stdctrls.h"

class QImage;

namespace Vcl::Grids {

using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TShiftState;
using System::Types::TRect;
using Vcl::Graphics::TColor;

using System::Sysutils::Exception;
PLATFORM_DECLARE_EXCEPTION(EInvalidGridOperation, Exception);

enum TGridOption {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking,
  goFixedColClick,
  goFixedRowClick,
  goFixedHotTrack
};
PLATFORM_ENUM_TYPEINFO(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                       goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs,
                       goRowSelect, goAlwaysShowEditor, goThumbTracking, goFixedColClick, goFixedRowClick,
                       goFixedHotTrack)
using TGridOptions = System::Set<TGridOption, goFixedVertLine, goFixedHotTrack>;
PLATFORM_SET_TYPEINFO(TGridOptions)

enum TGridDrawStateElem { gdSelected, gdFocused, gdFixed, gdHotTrack, gdPressed, gdRowSelected };
using TGridDrawState = System::Set<TGridDrawStateElem, gdSelected, gdRowSelected>;

using Vcl::Stdctrls::TScrollStyle;

struct TGridCoord {
  int X = 0;
  int Y = 0;
  bool operator==(const TGridCoord&) const = default;
};

struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  TGridCoord TopLeft() const { return {Left, Top}; }
  TGridCoord BottomRight() const { return {Right, Bottom}; }
  bool operator==(const TGridRect&) const = default;
};

using TDrawCellEvent = System::TClosure<void(System::TObject* Sender, int ACol, int ARow, const TRect& Rect,
                                             TGridDrawState State)>;
using TSelectCellEvent = System::TClosure<void(System::TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TCustomGrid;

// The grid's in-place editor: a borderless edit, child of the grid.
class PLATFORM_API TInplaceEdit : public Vcl::Stdctrls::TCustomEdit {
  PLATFORM_CLASS(TInplaceEdit, Vcl::Stdctrls::TCustomEdit, "TInplaceEdit")
 public:
  explicit TInplaceEdit(TComponent* owner);
  TCustomGrid* Grid() const { return grid_; }

 protected:
  friend class TCustomGrid;
  // Loads the text of the grid's current cell.
  virtual void UpdateContents();
  void KeyDown(WORD& key, TShiftState shift) override;
  bool WantsKey(WORD key) const override;
  void DoExit() override;

 private:
  TCustomGrid* grid_ = nullptr;
};

class PLATFORM_API TCustomGrid : public Vcl::Controls::TCustomControl {
  PLATFORM_CLASS(TCustomGrid, Vcl::Controls::TCustomControl, "TCustomGrid")
 public:
  explicit TCustomGrid(TComponent* owner);
  ~TCustomGrid() override;

  int ColCount() const { return int(colWidths_.size()); }
  void SetColCount(int n);
  int RowCount() const { return int(rowHeights_.size()); }
  void SetRowCount(int n);
  // EInvalidGridOperation "Fixed column count must be less than column count" (rows alike).
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);

  int Col() const { return cur_.X; }
  void SetCol(int c);
  int Row() const { return cur_.Y; }
  void SetRow(int r);
  TGridRect Selection() const;
  void SetSelection(const TGridRect& r);

  int DefaultColWidth() const { return defaultColWidth_; }
  // Sets every column to the width.
  void SetDefaultColWidth(int w);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int h);
  // EInvalidGridOperation outside the counts.
  int ColWidths(int c) const;
  void SetColWidths(int c, int w);
  int RowHeights(int r) const;
  void SetRowHeights(int r, int h);
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int w);

  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions o);
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool v);
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor c);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s) { scrollBars_ = s; }

  // The first non-fixed row and column shown.
  int TopRow() const { return topLeft_.Y; }
  void SetTopRow(int r);
  int LeftCol() const { return leftTop().X; }
  void SetLeftCol(int c);
  // Non-fixed rows/columns wholly visible from TopRow/LeftCol (at least 1 when any exist).
  int VisibleRowCount() const;
  int VisibleColCount() const;
  // The cell's rectangle in client coordinates; empty when it is not visible.
  TRect CellRect(int c, int r) const;

  TDrawCellEvent OnDrawCell() const { return onDrawCell_; }
  void SetOnDrawCell(TDrawCellEvent e);
  TSelectCellEvent OnSelectCell() const { return onSelectCell_; }
  void SetOnSelectCell(TSelectCellEvent e) { onSelectCell_ = e; }

  // The cell under a client point; -1 for a coordinate outside the cells.
  TGridCoord MouseCoord(int x, int y) const;
  void MouseToCell(int x, int y, int& c, int& r) const;

  bool EditorMode() const;
  // Opens (true) or closes (false, writing the text back) the in-place editor.
  void SetEditorMode(bool v);
  TInplaceEdit* InplaceEditor() const { return editor_; }

  void Invalidate() override;

 protected:
  friend class TInplaceEdit;
  void MoveRow(int from, int to);
  void MoveColumn(int from, int to);
  void DeleteRow(int r);
  // Storage of derived grids follows a moved row or column.
  virtual void RowMoved(int from, int to);
  virtual void ColumnMoved(int from, int to);
  virtual bool UseRightToLeftAlignment() const { return false; }
  // The last mouse position seen, in client coordinates.
  System::Types::TPoint HitTest() const { return hitTest_; }
  virtual TInplaceEdit* CreateEditor();
  virtual UnicodeString GetEditText(int c, int r);
  virtual void SetEditText(int c, int r, const UnicodeString& value);
  virtual bool CanEditShow() const;
  void ShowEditor();
  void HideEditor();
  void KeyPress(System::WideChar& key) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y) override;
  void BoundsChanged(bool sizeChanged) override;
  void PaintWindow(QPainter* painter) override;
  void InitWidget() override;

  // Paints one cell on Canvas (the canvas' clip is the cell).
  virtual void DrawCell(int c, int r, const TRect& rect, TGridDrawState state);
  // Whether the cell may become current (OnSelectCell).
  virtual bool SelectCell(int c, int r);
  // Counts changed (storage of derived grids follows).
  virtual void SizeChanged(int oldColCount, int oldRowCount);
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  bool WantsKey(WORD key) const override;
  void MouseDown(Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y) override;
  // Moves the current cell (and the selection anchor unless extending).
  void MoveCurrent(int c, int r, bool extend);

 private:
  TGridCoord leftTop() const { return topLeft_; }
  void CheckCell(int c, int r) const;
  void ClampCurrent();
  void ResetToFirstCell();
  void ScrollInView(int c, int r);
  int lineWidthH(bool fixed) const;
  int lineWidthV(bool fixed) const;
  // x of each visible column and y of each visible row: (index, start, size).
  struct Span {
    int index, start, size;
  };
  std::vector<Span> VisibleCols() const;
  std::vector<Span> VisibleRows() const;

  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  int gridLineWidth_ = 1;
  TGridCoord cur_{1, 1};
  TGridCoord anchor_{1, 1};
  TGridCoord topLeft_{1, 1};
  TGridOptions options_;
  bool defaultDrawing_ = true;
  TColor fixedColor_;
  TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
  TDrawCellEvent onDrawCell_;
  TSelectCellEvent onSelectCell_;
  System::Types::TPoint hitTest_;
  TInplaceEdit* editor_ = nullptr;
  bool editorShown_ = false;
  UnicodeString editorOriginal_;
  std::unique_ptr<QImage> overlay_;
  bool overlayUsed_ = false;
  bool painting_ = false;
  class HitRecorder;
  friend class HitRecorder;
  void SizeOverlay();
  void CloseEditor(bool keep);
};

class PLATFORM_API TCustomDrawGrid : public TCustomGrid {
  PLATFORM_CLASS(TCustomDrawGrid, TCustomGrid, "TCustomDrawGrid")
 public:
  explicit TCustomDrawGrid(TComponent* owner) : TCustomGrid(owner) {}
};

class PLATFORM_API TDrawGrid : public TCustomDrawGrid {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDrawGrid, TCustomDrawGrid, "TDrawGrid")
 public:
  explicit TDrawGrid(TComponent* owner) : TCustomDrawGrid(owner) {}
};

// Cells and Objects keep per cell a text and an object pointer (not owned); both are empty
// outside the counts (writing there raises EInvalidGridOperation), and shrink with them.
class PLATFORM_API TStringGrid : public TDrawGrid {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TStringGrid, TDrawGrid, "TStringGrid")
 public:
  explicit TStringGrid(TComponent* owner);

  UnicodeString Cells(int c, int r) const;
  void SetCells(int c, int r, const UnicodeString& s);
  System::TObject* Objects(int c, int r) const;
  void SetObjects(int c, int r, System::TObject* o);

 protected:
  void DrawCell(int c, int r, const TRect& rect, TGridDrawState state) override;
  void SizeChanged(int oldColCount, int oldRowCount) override;
  void RowMoved(int from, int to) override;
  void ColumnMoved(int from, int to) override;
  UnicodeString GetEditText(int c, int r) override;
  void SetEditText(int c, int r, const UnicodeString& value) override;

 private:
  struct Cell {
    UnicodeString text;
    System::TObject* object = nullptr;
  };
  const Cell* Find(int c, int r) const;
  Cell& At(int c, int r);
  // Rows of cells; a row holds ColCount cells once written.
  std::vector<std::vector<Cell>> cells_;
};

}  // namespace Vcl::Grids
