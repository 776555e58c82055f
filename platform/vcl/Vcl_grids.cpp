/*
 * Draws and drives a scrollable grid of cells with fixed rows and columns, an optional in-place
 * editor and, in the string grid, stored text and objects. Keyboard, mouse and property moves meet
 * in MoveCurrent, which asks for permission, closes the editor, scrolls and repaints. Painting,
 * hit testing and scrolling share the spans computed by VisibleCols and VisibleRows, so they agree
 * on where a cell lies. The current cell, the anchor and the top left cell are kept in the
 * non-fixed area, and code that changes counts or order must restore that through ClampCurrent.
 * The editor belongs to the current cell, so it is closed before that cell moves.
 */
#include "platform/vcl/Vcl_grids.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "platform/vcl/Vcl_menus.h"
#include "platform/win/Win_keys.h"

namespace Vcl::Grids {

using Vcl::Graphics::TCanvas;

namespace {

constexpr Vcl::Controls::TAnchors kDefaultAnchors =
    Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;

// Used both for the initial options_ and for the published default, so the two stay equal.
const TGridOptions kDefaultOptions = TGridOptions() << goFixedVertLine << goFixedHorzLine << goVertLine
                                                    << goHorzLine << goRangeSelect;

// Being noreturn, it lets accessors index right after the range check without a return of their
// own.
[[noreturn]] void OutOfRange() { throw EInvalidGridOperation(u"Grid index out of range"); }

}  // namespace

// A template because both published grid classes expose the same properties through their own
// member pointers. The defaults repeat what the constructor sets, for example 5 columns of 64 and
// 5 rows of 24, so a change in one place needs the same change in the other.
template <class G>
static void PublishGrid(System::Typinfo::TPublisher<G>& p) {
  p.Prop(u"Align", &G::Align, &G::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &G::Anchors, &G::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Color", &G::Color, &G::SetColor).Type(u"TColor").Default(Vcl::Graphics::clWindow);
  p.Prop(u"ColCount", &G::ColCount, &G::SetColCount).Default(5);
  p.Prop(u"DefaultColWidth", &G::DefaultColWidth, &G::SetDefaultColWidth).Default(64);
  p.Prop(u"DefaultDrawing", &G::DefaultDrawing, &G::SetDefaultDrawing).Default(true);
  p.Prop(u"DefaultRowHeight", &G::DefaultRowHeight, &G::SetDefaultRowHeight).Default(24);
  p.Prop(u"Enabled", &G::Enabled, &G::SetEnabled).Default(true);
  p.Prop(u"FixedColor", &G::FixedColor, &G::SetFixedColor).Type(u"TColor").Default(Vcl::Graphics::clBtnFace);
  p.Prop(u"FixedCols", &G::FixedCols, &G::SetFixedCols).Default(1);
  p.Prop(u"FixedRows", &G::FixedRows, &G::SetFixedRows).Default(1);
  p.Prop(u"Font", &G::Font, &G::SetFont);
  p.Prop(u"GridLineWidth", &G::GridLineWidth, &G::SetGridLineWidth).Default(1);
  p.Prop(u"Options", &G::Options, &G::SetOptions).Default(kDefaultOptions);
  p.Prop(u"ParentColor", &G::ParentColor, &G::SetParentColor).Default(false);
  p.Prop(u"ParentFont", &G::ParentFont, &G::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &G::PopupMenu, &G::SetPopupMenu);
  p.Prop(u"RowCount", &G::RowCount, &G::SetRowCount).Default(5);
  p.Prop(u"ScrollBars", &G::ScrollBars, &G::SetScrollBars).Default(TScrollStyle::ssBoth);
  p.Prop(u"ShowHint", &G::ShowHint, &G::SetShowHint);
  p.Prop(u"TabOrder", &G::TabOrder, &G::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &G::TabStop, &G::SetTabStop).Default(true);
  p.Prop(u"Visible", &G::Visible, &G::SetVisible).Default(true);
  p.Prop(u"OnClick", &G::OnClick, &G::SetOnClick);
  p.Prop(u"OnDblClick", &G::OnDblClick, &G::SetOnDblClick);
  p.Prop(u"OnDrawCell", &G::OnDrawCell, &G::SetOnDrawCell).Type(u"TDrawCellEvent");
  p.Prop(u"OnEnter", &G::OnEnter, &G::SetOnEnter);
  p.Prop(u"OnExit", &G::OnExit, &G::SetOnExit);
  p.Prop(u"OnKeyDown", &G::OnKeyDown, &G::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &G::OnKeyPress, &G::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &G::OnKeyUp, &G::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &G::OnMouseDown, &G::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseUp", &G::OnMouseUp, &G::SetOnMouseUp).Type(u"TMouseEvent");
  p.Prop(u"OnSelectCell", &G::OnSelectCell, &G::SetOnSelectCell).Type(u"TSelectCellEvent");
}

void TDrawGrid::Publish(System::Typinfo::TPublisher<TDrawGrid>& p) { PublishGrid(p); }
void TStringGrid::Publish(System::Typinfo::TPublisher<TStringGrid>& p) { PublishGrid(p); }

// ---------------------------------------------------------------------------
TCustomGrid::TCustomGrid(TComponent* owner)
    : TCustomControl(owner),
      colWidths_(5, 64),
      rowHeights_(5, 24),
      options_(kDefaultOptions),
      fixedColor_(Vcl::Graphics::clBtnFace),
      overlay_(std::make_unique<QImage>()) {
  // The setters come after overlay_ exists in the initialiser list, because Invalidate and
  // SizeOverlay use it without a null check.
  SetColor(Vcl::Graphics::clWindow);
  SetTabStop(true);
  SetBounds(Left(), Top(), 320, 120);
  // Drawing on the canvas outside a paint lands in overlay_. The callback asks Qt for an update
  // directly, since Invalidate would erase what was just drawn.
  Canvas()->SetOverlaySurface(overlay_.get(), [this] {
    overlayUsed_ = true;
    if (QWidget* w = QtWidget()) w->update();
  });
}

TCustomGrid::~TCustomGrid() {
  if (editor_) {
    // Before the grid is half gone: the editor's exit would write back into it.
    editor_->grid_ = nullptr;
    delete editor_;
    editor_ = nullptr;
  }
  // The canvas holds a raw pointer to overlay_ and a callback that captures this, so both are
  // detached before the members are destroyed.
  Canvas()->SetOverlaySurface(nullptr, nullptr);
  DestroyHandle();
}

// Keeps at least one column, and at least one that is not fixed: going from 5 to 2 columns with 3
// fixed leaves 1 fixed. Remaining columns keep their widths and added ones get the default width.
void TCustomGrid::SetColCount(int n) {
  n = std::max(n, 1);
  int oldCols = ColCount();
  if (n == oldCols) return;
  if (n <= fixedCols_) fixedCols_ = n - 1;
  colWidths_.resize(size_t(n), defaultColWidth_);
  // Comes after the resize, so the hook sees the new count through ColCount() and the old one as
  // its argument.
  SizeChanged(oldCols, RowCount());
  ClampCurrent();
  Invalidate();
}

// Same rules as SetColCount: at least one row, and the fixed area shrinks when it would cover them
// all.
void TCustomGrid::SetRowCount(int n) {
  n = std::max(n, 1);
  int oldRows = RowCount();
  if (n == oldRows) return;
  if (n <= fixedRows_) fixedRows_ = n - 1;
  rowHeights_.resize(size_t(n), defaultRowHeight_);
  SizeChanged(ColCount(), oldRows);
  ClampCurrent();
  Invalidate();
}

// Throws on a bad count where SetColCount adjusts it. A valid value, even an unchanged one, sends
// the current cell and the scroll position back to the start.
void TCustomGrid::SetFixedCols(int n) {
  if (n < 0) OutOfRange();
  if (n >= ColCount()) throw EInvalidGridOperation(u"Fixed column count must be less than column count");
  fixedCols_ = n;
  ResetToFirstCell();
  Invalidate();
}

void TCustomGrid::SetFixedRows(int n) {
  if (n < 0) OutOfRange();
  if (n >= RowCount()) throw EInvalidGridOperation(u"Fixed row count must be less than row count");
  fixedRows_ = n;
  ResetToFirstCell();
  Invalidate();
}

// Hook for descendants that store data per cell; the arguments are the old column and row counts.
void TCustomGrid::SizeChanged(int, int) {}

// A changed fixed area starts over: the first non-fixed cell is current and top left.
void TCustomGrid::ResetToFirstCell() {
  topLeft_ = TGridCoord{fixedCols_, fixedRows_};
  // Assigned directly, so OnSelectCell is not asked and cannot refuse the reset.
  cur_ = topLeft_;
  anchor_ = cur_;
  ClampCurrent();
}

// Keeps the current cell, the anchor and the scroll position inside the non-fixed area.
void TCustomGrid::ClampCurrent() {
  auto clamp = [](TGridCoord& p, int minX, int maxX, int minY, int maxY) {
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    p.X = std::clamp(p.X, minX, std::max(minX, maxX));
    p.Y = std::clamp(p.Y, minY, std::max(minY, maxY));
  };
  clamp(cur_, fixedCols_, ColCount() - 1, fixedRows_, RowCount() - 1);
  clamp(anchor_, fixedCols_, ColCount() - 1, fixedRows_, RowCount() - 1);
  clamp(topLeft_, fixedCols_, ColCount() - 1, fixedRows_, RowCount() - 1);
}

// Accepts non-fixed cells only; a fixed cell is rejected just like an index beyond the grid.
void TCustomGrid::CheckCell(int c, int r) const {
  if (c < fixedCols_ || c >= ColCount() || r < fixedRows_ || r >= RowCount()) OutOfRange();
}

// Throws for a bad index, unlike MoveCurrent, which clamps. OnSelectCell may still refuse, so the
// column can be unchanged after a normal return.
void TCustomGrid::SetCol(int c) {
  if (c == cur_.X) return;
  CheckCell(c, cur_.Y);
  MoveCurrent(c, cur_.Y, false);
}

void TCustomGrid::SetRow(int r) {
  if (r == cur_.Y) return;
  CheckCell(cur_.X, r);
  MoveCurrent(cur_.X, r, false);
}

// The answer starts as true, so a grid without a handler, or a handler that leaves the flag alone,
// allows the move.
bool TCustomGrid::SelectCell(int c, int r) {
  bool can = true;
  if (onSelectCell_) onSelectCell_(this, c, r, can);
  return can;
}

// Targets may lie outside the grid, as arrow and page keys produce them; they are pulled to the
// nearest non-fixed cell. With extend the anchor stays put: anchor (1,1) and a move to (3,2)
// select columns 1 to 3 in rows 1 to 2.
void TCustomGrid::MoveCurrent(int c, int r, bool extend) {
  c = std::clamp(c, fixedCols_, ColCount() - 1);
  r = std::clamp(r, fixedRows_, RowCount() - 1);
  if (c < fixedCols_ || r < fixedRows_) return;  // no non-fixed cell at all
  // The handler is asked only for a real change, so a click on the current cell can still collapse
  // a range.
  if (!(c == cur_.X && r == cur_.Y) && !SelectCell(c, r)) return;
  // Must precede the assignment to cur_, because closing the editor writes its text into the cell
  // cur_ names.
  if (!(c == cur_.X && r == cur_.Y)) HideEditor();
  cur_ = {c, r};
  if (!extend || !options_.Contains(goRangeSelect)) anchor_ = cur_;
  ScrollInView(c, r);
  Invalidate();
}

// The anchor may lie on any side of the current cell, so the corners are sorted here. Row
// selection widens the result to all non-fixed columns.
TGridRect TCustomGrid::Selection() const {
  TGridRect s{std::min(anchor_.X, cur_.X), std::min(anchor_.Y, cur_.Y), std::max(anchor_.X, cur_.X),
              std::max(anchor_.Y, cur_.Y)};
  if (options_.Contains(goRowSelect)) {
    s.Left = fixedCols_;
    s.Right = ColCount() - 1;
  }
  return s;
}

// Both corners must be non-fixed cells. The bottom right one becomes current, and OnSelectCell is
// not asked.
void TCustomGrid::SetSelection(const TGridRect& r) {
  CheckCell(r.Left, r.Top);
  CheckCell(r.Right, r.Bottom);
  anchor_ = r.TopLeft();
  cur_ = r.BottomRight();
  ScrollInView(cur_.X, cur_.Y);
  Invalidate();
}

// Overwrites widths set one by one through SetColWidths, not just those of columns added later.
void TCustomGrid::SetDefaultColWidth(int w) {
  defaultColWidth_ = w;
  std::fill(colWidths_.begin(), colWidths_.end(), w);
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int h) {
  defaultRowHeight_ = h;
  std::fill(rowHeights_.begin(), rowHeights_.end(), h);
  Invalidate();
}

int TCustomGrid::ColWidths(int c) const {
  if (c < 0 || c >= ColCount()) OutOfRange();
  return colWidths_[size_t(c)];
}

void TCustomGrid::SetColWidths(int c, int w) {
  if (c < 0 || c >= ColCount()) OutOfRange();
  colWidths_[size_t(c)] = w;
  Invalidate();
}

int TCustomGrid::RowHeights(int r) const {
  if (r < 0 || r >= RowCount()) OutOfRange();
  return rowHeights_[size_t(r)];
}

void TCustomGrid::SetRowHeights(int r, int h) {
  if (r < 0 || r >= RowCount()) OutOfRange();
  rowHeights_[size_t(r)] = h;
  Invalidate();
}

void TCustomGrid::SetGridLineWidth(int w) {
  gridLineWidth_ = std::max(0, w);
  Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions o) {
  options_ = o;
  Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool v) {
  if (defaultDrawing_ == v) return;
  defaultDrawing_ = v;
  // An OnDrawCell handler may switch this while the grid paints. Invalidating then would request
  // another paint from within each paint, so the new value simply applies to the drawing still to
  // come.
  if (!painting_) Invalidate();
}

void TCustomGrid::SetFixedColor(TColor c) {
  fixedColor_ = c;
  Invalidate();
}

void TCustomGrid::SetOnDrawCell(TDrawCellEvent e) {
  onDrawCell_ = e;
  Invalidate();
}

// The last row is allowed at the top, which leaves empty space below it.
void TCustomGrid::SetTopRow(int r) {
  r = std::clamp(r, fixedRows_, std::max(fixedRows_, RowCount() - 1));
  if (r == topLeft_.Y) return;
  topLeft_.Y = r;
  Invalidate();
}

void TCustomGrid::SetLeftCol(int c) {
  c = std::clamp(c, fixedCols_, std::max(fixedCols_, ColCount() - 1));
  if (c == topLeft_.X) return;
  topLeft_.X = c;
  Invalidate();
}

// Thickness of the gap after a column; it is 0 when the matching option is off, so the next column
// starts directly behind.
int TCustomGrid::lineWidthV(bool fixed) const {
  return options_.Contains(fixed ? goFixedVertLine : goVertLine) ? gridLineWidth_ : 0;
}

int TCustomGrid::lineWidthH(bool fixed) const {
  return options_.Contains(fixed ? goFixedHorzLine : goHorzLine) ? gridLineWidth_ : 0;
}

// Lists the fixed columns from the left edge, then the scrolled ones from topLeft_.X, until the
// client width is used up. With one fixed column, widths of 64 and lines of 1, the starts are 0,
// 65, 130, 195 and 260. In a client width of 320 the last one is listed although it ends at 324.
std::vector<TCustomGrid::Span> TCustomGrid::VisibleCols() const {
  std::vector<Span> out;
  int x = 0, limit = ClientWidth();
  auto add = [&](int c) {
    out.push_back({c, x, colWidths_[size_t(c)]});
    x += colWidths_[size_t(c)] + lineWidthV(c < fixedCols_);
  };
  for (int c = 0; c < fixedCols_ && x < limit; ++c) add(c);
  for (int c = topLeft_.X; c < ColCount() && x < limit; ++c) add(c);
  return out;
}

// Works as VisibleCols does, downwards from the top edge; the last row may be cut off here too.
std::vector<TCustomGrid::Span> TCustomGrid::VisibleRows() const {
  std::vector<Span> out;
  int y = 0, limit = ClientHeight();
  auto add = [&](int r) {
    out.push_back({r, y, rowHeights_[size_t(r)]});
    y += rowHeights_[size_t(r)] + lineWidthH(r < fixedRows_);
  };
  for (int r = 0; r < fixedRows_ && y < limit; ++r) add(r);
  for (int r = topLeft_.Y; r < RowCount() && y < limit; ++r) add(r);
  return out;
}

// Counts non-fixed rows that fit entirely, but reports at least 1 while such a row exists, so a
// very low grid still has a page size.
int TCustomGrid::VisibleRowCount() const {
  int n = 0;
  for (const Span& s : VisibleRows())
    if (s.index >= fixedRows_ && s.start + s.size <= ClientHeight()) ++n;
  return std::max(n, RowCount() > fixedRows_ ? 1 : 0);
}

int TCustomGrid::VisibleColCount() const {
  int n = 0;
  for (const Span& s : VisibleCols())
    if (s.index >= fixedCols_ && s.start + s.size <= ClientWidth()) ++n;
  return std::max(n, ColCount() > fixedCols_ ? 1 : 0);
}

// Scrolls by whole cells until the cell is wholly visible (or the first one shown).
void TCustomGrid::ScrollInView(int c, int r) {
  // Fixed rows do not scroll, so they need no adjustment. The visible count is taken again after
  // each step because row heights may differ.
  if (r >= fixedRows_) {
    if (r < topLeft_.Y) topLeft_.Y = r;
    while (topLeft_.Y < r && topLeft_.Y + VisibleRowCount() <= r) ++topLeft_.Y;
  }
  // With one fixed column and three more that fit, showing column 4 from a left column of 1 takes
  // one step: 1 + 3 <= 4 scrolls to 2, and 2 + 3 is beyond 4.
  if (c >= fixedCols_) {
    if (c < topLeft_.X) topLeft_.X = c;
    while (topLeft_.X < c && topLeft_.X + VisibleColCount() <= c) ++topLeft_.X;
  }
}

// Yields an empty rectangle for a cell that is scrolled out. A cell cut off by the edge keeps its
// full size, and grid lines are not included.
TRect TCustomGrid::CellRect(int c, int r) const {
  std::vector<Span> cols = VisibleCols(), rows = VisibleRows();
  auto col = std::find_if(cols.begin(), cols.end(), [c](const Span& s) { return s.index == c; });
  auto row = std::find_if(rows.begin(), rows.end(), [r](const Span& s) { return s.index == r; });
  if (col == cols.end() || row == rows.end()) return TRect(0, 0, 0, 0);
  return TRect(col->start, row->start, col->start + col->size, row->start + row->size);
}

void TCustomGrid::Paint() {
  // The destructor clears the flag even when a drawing handler throws; otherwise SetDefaultDrawing
  // would stop repainting the grid.
  struct Painting {
    bool& flag;
    explicit Painting(bool& f) : flag(f) { flag = true; }
    ~Painting() { flag = false; }
  } painting(painting_);
  TCanvas* canvas = Canvas();
  auto* painter = static_cast<QPainter*>(canvas->Handle());
  const TGridRect sel = Selection();
  const bool focused = Focused();
  // The background beyond the cells and the grid lines.
  canvas->Brush()->SetStyle(Vcl::Graphics::bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  std::vector<Span> cols = VisibleCols(), rows = VisibleRows();
  if (painter && gridLineWidth_ > 0 && !cols.empty() && !rows.empty()) {
    // The whole cell area is filled with the line colour first. The cells then cover everything
    // except the gaps between them, and those gaps are the grid lines.
    int right = cols.back().start + cols.back().size + gridLineWidth_;
    int bottom = rows.back().start + rows.back().size + gridLineWidth_;
    painter->fillRect(QRect(0, 0, std::min(right, ClientWidth()), std::min(bottom, ClientHeight())),
                      Vcl::Graphics::ToQColor(Vcl::Graphics::clSilver));
  }
  for (const Span& rs : rows) {
    for (const Span& cs : cols) {
      TRect rect(cs.start, rs.start, cs.start + cs.size, rs.start + rs.size);
      TGridDrawState state;
      bool fixed = cs.index < fixedCols_ || rs.index < fixedRows_;
      bool isCurrent = cs.index == cur_.X && rs.index == cur_.Y;
      if (fixed) {
        state << gdFixed;
      } else {
        bool inSel = cs.index >= sel.Left && cs.index <= sel.Right && rs.index >= sel.Top && rs.index <= sel.Bottom;
        // The focused current cell is left out of the highlight so it stands out within a range,
        // unless goDrawFocusSelected or goRowSelect asks otherwise. Without focus it is
        // highlighted like the rest.
        if (inSel && (!isCurrent || options_.Contains(goDrawFocusSelected) || options_.Contains(goRowSelect) ||
                      !focused))
          state << gdSelected;
        if (isCurrent && focused) state << gdFocused;
        if (options_.Contains(goRowSelect) && rs.index == cur_.Y) state << gdRowSelected;
      }
      if (painter) {
        // Clipping keeps a handler from drawing over neighbouring cells, and the restore drops
        // painter settings it changed.
        painter->save();
        painter->setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
      }
      // Set again for each cell, since the one before may have left the highlight text colour or a
      // handler's font.
      canvas->SetFont(Font());
      canvas->Brush()->SetStyle(Vcl::Graphics::bsSolid);
      // With default drawing off the cell background is left to the handler; until it fills the
      // cell, the line colour laid down earlier can show through.
      if (defaultDrawing_) {
        if (state.Contains(gdFixed)) {
          canvas->Brush()->SetColor(fixedColor_);
        } else if (state.Contains(gdSelected)) {
          canvas->Brush()->SetColor(Vcl::Graphics::clHighlight);
          canvas->Font()->SetColor(Vcl::Graphics::clHighlightText);
        } else {
          canvas->Brush()->SetColor(Color());
        }
        canvas->FillRect(rect);
      }
      DrawCell(cs.index, rs.index, rect, state);
      // Follows DrawCell so that the cell's content does not cover the focus frame.
      if (defaultDrawing_ && state.Contains(gdFocused) && !options_.Contains(goRowSelect))
        canvas->DrawFocusRect(rect);
      if (painter) painter->restore();
    }
  }
}

void TCustomGrid::DrawCell(int c, int r, const TRect& rect, TGridDrawState state) {
  if (onDrawCell_) onDrawCell_(this, c, r, rect, state);
}

// Claims the keys that KeyDown turns into cell moves.
bool TCustomGrid::WantsKey(WORD key) const {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: return true;
    default: return TCustomControl::WantsKey(key);
  }
}

void TCustomGrid::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // A zero key means the base class or a handler has consumed it.
  if (key == 0) return;
  if (key == VK_F2 && shift.Empty() && CanEditShow() && !editorShown_) {
    ShowEditor();
    // The key is consumed only if the editor really opened.
    if (editorShown_) key = 0;
    return;
  }
  bool ctrl = shift.Contains(System::Classes::ssCtrl);
  bool extend = shift.Contains(System::Classes::ssShift);
  int c = cur_.X, r = cur_.Y;
  int page = std::max(1, VisibleRowCount());
  switch (key) {
    case VK_LEFT: --c; break;
    case VK_RIGHT: ++c; break;
    case VK_UP: --r; break;
    case VK_DOWN: ++r; break;
    case VK_PRIOR: r -= page; break;
    case VK_NEXT: r += page; break;
    case VK_HOME:
      c = fixedCols_;
      if (ctrl) r = fixedRows_;
      break;
    case VK_END:
      c = ColCount() - 1;
      if (ctrl) r = RowCount() - 1;
      break;
    default: return;
  }
  // The view moves by the same page as the current row, which keeps its place on screen: with
  // pages of 10, top row 1 and current row 3 become 11 and 13. Near the end the top row stops at
  // RowCount() - page.
  if (key == VK_PRIOR || key == VK_NEXT) {
    int top = std::clamp(topLeft_.Y + (key == VK_NEXT ? page : -page), fixedRows_,
                         std::max(fixedRows_, RowCount() - page));
    topLeft_.Y = top;
  }
  MoveCurrent(c, r, extend);
  // Consumed even at the edge of the grid, where the current cell does not change.
  key = 0;
}

void TCustomGrid::MouseDown(Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button != Vcl::Controls::mbLeft) return;
  // Focus is taken before the move. If the editor had it, its exit stores the text while cur_
  // still names the edited cell.
  if (CanFocus() && !Focused()) SetFocus();
  TGridCoord hit = MouseCoord(x, y);
  // Clicks on fixed cells change nothing, and neither do clicks on lines or empty space, for which
  // MouseCoord gives -1.
  if (hit.X >= fixedCols_ && hit.Y >= fixedRows_) MoveCurrent(hit.X, hit.Y, shift.Contains(System::Classes::ssShift));
}

void TCustomGrid::MouseMove(TShiftState shift, int x, int y) { TCustomControl::MouseMove(shift, x, y); }

void TCustomGrid::MouseUp(Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
}

// Keeps the last mouse position of the grid's window, whatever the mouse handlers do.
class TCustomGrid::HitRecorder : public QObject {
 public:
  // The parent is the watched widget, so Qt deletes the recorder together with it.
  HitRecorder(TCustomGrid* grid, QObject* parent) : QObject(parent), grid_(grid) {}
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        grid_->hitTest_ = System::Types::TPoint(p.x(), p.y());
        break;
      }
      default: break;
    }
    // Reports the event as not handled, so it goes on to the widget as usual.
    return false;
  }

 private:
  TCustomGrid* grid_;
};

void TCustomGrid::InitWidget() {
  TCustomControl::InitWidget();
  if (QWidget* w = QtWidget()) w->installEventFilter(new HitRecorder(this, w));
}

// Returns either a full cell or -1 for both parts. Lines belong to no cell: with a first column of
// 64, x = 63 hits it and x = 64 does not.
TGridCoord TCustomGrid::MouseCoord(int x, int y) const {
  TGridCoord hit{-1, -1};
  for (const Span& s : VisibleCols())
    if (x >= s.start && x < s.start + s.size) hit.X = s.index;
  for (const Span& s : VisibleRows())
    if (y >= s.start && y < s.start + s.size) hit.Y = s.index;
  if (hit.X < 0 || hit.Y < 0) return TGridCoord{-1, -1};
  return hit;
}

void TCustomGrid::MouseToCell(int x, int y, int& c, int& r) const {
  TGridCoord hit = MouseCoord(x, y);
  c = hit.X;
  r = hit.Y;
}

// ---------------------------------------------------------------------------
// Row and column moves.
namespace {
// Where an index ends up when the item at from moves to to.
int MoveAdjust(int index, int from, int to) {
  // Moving 1 to 3 maps 1 to 3, 2 to 1 and 3 to 2; moving 3 to 1 maps 3 to 1, 1 to 2 and 2 to 3.
  // Indexes outside that range stay.
  if (index == from) return to;
  if (from < to && index > from && index <= to) return index - 1;
  if (from > to && index >= to && index < from) return index + 1;
  return index;
}
// Takes one element out and inserts it at its final index, shifting those between: in a b c d, 0
// to 2 gives b c a d and 2 to 0 gives c a b d.
template <class V>
void MoveItem(V& v, int from, int to) {
  if (from < to)
    std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
  else if (to < from)
    std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}
}  // namespace

// Fixed rows may take part too. The current cell and the anchor follow their rows, and
// OnSelectCell is not asked.
void TCustomGrid::MoveRow(int from, int to) {
  if (from < 0 || from >= RowCount() || to < 0 || to >= RowCount()) OutOfRange();
  if (from == to) return;
  // The editor's text must reach its cell before the rows change places.
  HideEditor();
  MoveItem(rowHeights_, from, to);
  RowMoved(from, to);
  cur_.Y = MoveAdjust(cur_.Y, from, to);
  anchor_.Y = MoveAdjust(anchor_.Y, from, to);
  // A move can carry the current row into the fixed area, from which it is brought back here.
  ClampCurrent();
  Invalidate();
}

// Mirrors MoveRow: the editor closes first, then widths, descendant data and indexes are shifted
// in the same way.
void TCustomGrid::MoveColumn(int from, int to) {
  if (from < 0 || from >= ColCount() || to < 0 || to >= ColCount()) OutOfRange();
  if (from == to) return;
  HideEditor();
  MoveItem(colWidths_, from, to);
  ColumnMoved(from, to);
  cur_.X = MoveAdjust(cur_.X, from, to);
  anchor_.X = MoveAdjust(anchor_.X, from, to);
  ClampCurrent();
  Invalidate();
}

// Hooks through which descendants reorder their own data; they run after the sizes have moved and
// before cur_ is adjusted.
void TCustomGrid::RowMoved(int, int) {}
void TCustomGrid::ColumnMoved(int, int) {}

// Moves the row to the end and cuts it off there, so heights and descendant data follow the usual
// paths. Deleting current row 2 of 5 takes cur_ to 4 and then clamps it to 3, the new last row. A
// single remaining row is kept, since SetRowCount does not go below 1.
void TCustomGrid::DeleteRow(int r) {
  if (r < 0 || r >= RowCount()) OutOfRange();
  MoveRow(r, RowCount() - 1);
  SetRowCount(RowCount() - 1);
}

// ---------------------------------------------------------------------------
// The overlay of Canvas outside paint events.
void TCustomGrid::SizeOverlay() {
  QSize size(std::max(0, ClientWidth()), std::max(0, ClientHeight()));
  if (overlay_->size() == size) return;
  *overlay_ = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
  // Black is the neutral value for the XOR in PaintWindow, so an untouched overlay changes
  // nothing.
  if (!overlay_->isNull()) overlay_->fill(Qt::black);
  overlayUsed_ = false;
}

void TCustomGrid::BoundsChanged(bool sizeChanged) {
  TCustomControl::BoundsChanged(sizeChanged);
  if (sizeChanged) SizeOverlay();
  // The open editor follows its cell; if the cell is no longer shown, CellRect gives it an empty
  // size.
  if (editorShown_ && editor_) {
    TRect r = CellRect(cur_.X, cur_.Y);
    editor_->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  }
}

// Erases the overlay as well, so drawing made outside a paint lasts only until the grid next
// invalidates itself.
void TCustomGrid::Invalidate() {
  if (overlayUsed_ && !overlay_->isNull()) overlay_->fill(Qt::black);
  overlayUsed_ = false;
  TCustomControl::Invalidate();
}

void TCustomGrid::PaintWindow(QPainter* painter) {
  if (overlay_->isNull()) SizeOverlay();
  TCustomControl::PaintWindow(painter);
  if (overlayUsed_ && !overlay_->isNull()) {
    painter->save();
    // XOR leaves the grid as it is under black overlay pixels and alters it under the others.
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->drawImage(0, 0, *overlay_);
    painter->restore();
  }
}

// ---------------------------------------------------------------------------
// In-place editor.
TInplaceEdit::TInplaceEdit(TComponent* owner) : TCustomEdit(owner) {
  // Null when the owner is not a grid; the methods below check for that, and ShowEditor sets the
  // link again.
  grid_ = dynamic_cast<TCustomGrid*>(owner);
  SetBorderStyle(Vcl::Forms::bsNone);
  SetTabStop(false);
  SetVisible(false);
}

void TInplaceEdit::UpdateContents() {
  if (!grid_) return;
  SetText(grid_->GetEditText(grid_->Col(), grid_->Row()));
}

// Claims Enter, Escape and Tab so that KeyDown can end the edit with them.
bool TInplaceEdit::WantsKey(WORD key) const {
  return key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB || TCustomEdit::WantsKey(key);
}

void TInplaceEdit::KeyDown(WORD& key, TShiftState shift) {
  TCustomEdit::KeyDown(key, shift);
  if (!grid_ || key == 0) return;
  switch (key) {
    case VK_ESCAPE:
      key = 0;
      grid_->CloseEditor(false);
      break;
    case VK_RETURN:
      key = 0;
      grid_->CloseEditor(true);
      break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_TAB: {
      // Up, Down and the page keys store the text and then move the grid's current cell, while Tab
      // only stores it. Left and Right are not handled here and stay with the edit control.
      TCustomGrid* grid = grid_;
      grid->CloseEditor(true);
      if (key != VK_TAB) grid->KeyDown(key, shift);
      key = 0;
      break;
    }
    default: break;
  }
}

void TInplaceEdit::DoExit() {
  TCustomEdit::DoExit();
  // Losing focus accepts the text. The editorShown_ test stops a second round when CloseEditor
  // itself causes the exit.
  if (grid_ && grid_->editorShown_ && grid_->editor_ == this) grid_->HideEditor();
}

// Descendants can supply another editor here. The grid calls this once, on first use, and deletes
// the result in its destructor.
TInplaceEdit* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

UnicodeString TCustomGrid::GetEditText(int, int) { return UnicodeString(); }
void TCustomGrid::SetEditText(int, int, const UnicodeString&) {}

// Row selection rules out editing even when goEditing is set.
bool TCustomGrid::CanEditShow() const {
  return options_.Contains(goEditing) && !options_.Contains(goRowSelect) && cur_.X >= fixedCols_ &&
         cur_.Y >= fixedRows_ && cur_.X < ColCount() && cur_.Y < RowCount();
}

bool TCustomGrid::EditorMode() const { return editorShown_; }

// Switching the mode off accepts the text; discarding it takes CloseEditor(false), as Escape does.
void TCustomGrid::SetEditorMode(bool v) {
  if (v)
    ShowEditor();
  else
    HideEditor();
}

void TCustomGrid::ShowEditor() {
  if (!CanEditShow()) return;
  // Scrolling comes first because CellRect is empty for a cell outside the view.
  ScrollInView(cur_.X, cur_.Y);
  if (!editor_) {
    editor_ = CreateEditor();
    editor_->grid_ = this;
  }
  TRect r = CellRect(cur_.X, cur_.Y);
  editor_->SetParent(this);
  editor_->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  editorShown_ = true;
  editor_->UpdateContents();
  // Read back from the editor rather than from the grid, so that CloseEditor compares with what
  // the control actually held at the start.
  editorOriginal_ = editor_->GetText();
  editor_->SetVisible(true);
  if (editor_->CanFocus()) editor_->SetFocus();
  editor_->SelectAll();
}

void TCustomGrid::HideEditor() { CloseEditor(true); }

// Writes to the cell at cur_, so callers must close the editor before changing it. Text is passed
// on only if it differs from the original, which spares SetEditText calls for an edit without
// changes.
void TCustomGrid::CloseEditor(bool keep) {
  if (!editorShown_ || !editor_) return;
  // Cleared before anything else, because hiding the editor or moving the focus can lead through
  // DoExit back here; the second call then returns at once.
  editorShown_ = false;
  // Asked before hiding, which would take the focus away. The grid takes focus back only if the
  // editor had it.
  bool hadFocus = editor_->Focused();
  if (keep) {
    UnicodeString text = editor_->GetText();
    if (text != editorOriginal_) SetEditText(cur_.X, cur_.Y, text);
  }
  editor_->SetVisible(false);
  if (hadFocus && CanFocus()) SetFocus();
  Invalidate();
}

void TCustomGrid::KeyPress(System::WideChar& key) {
  TCustomControl::KeyPress(key);
  // Codes below 32 are control characters such as Enter or Escape and do not start an edit.
  if (key < 32 || editorShown_ || !CanEditShow()) return;
  System::WideChar ch = key;
  key = 0;
  // Opening selects the whole text, so the typed character replaces the old content.
  ShowEditor();
  if (!editorShown_ || !editor_ || !editor_->QtWidget()) return;
  // The character goes to the editor as a key, so its own rules (read-only, length) apply.
  QChar qc(ch);
  // Qt's key codes for ASCII letters equal the capitals, so 'a' is sent as the key for 'A' while
  // the event text keeps 'a'. Other characters travel in the text alone.
  int qtKey = qc.unicode() < 128 ? qc.toUpper().unicode() : int(Qt::Key_unknown);
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, QString(qc));
  QCoreApplication::sendEvent(editor_->QtWidget(), &press);
}


// ---------------------------------------------------------------------------
TStringGrid::TStringGrid(TComponent* owner) : TDrawGrid(owner) {}

// Storage is filled on demand, so null also stands for a valid cell that was never written.
const TStringGrid::Cell* TStringGrid::Find(int c, int r) const {
  if (c < 0 || r < 0 || r >= int(cells_.size()) || c >= int(cells_[size_t(r)].size())) return nullptr;
  return &cells_[size_t(r)][size_t(c)];
}

// Creates storage up to the requested cell: a first write to column 2, row 3 of a 5 column grid
// makes four rows, of which only row 3 gets its 5 cells. The reference must not be kept across a
// later resize or move.
TStringGrid::Cell& TStringGrid::At(int c, int r) {
  if (c < 0 || c >= ColCount() || r < 0 || r >= RowCount()) throw EInvalidGridOperation(u"Grid index out of range");
  if (int(cells_.size()) <= r) cells_.resize(size_t(r) + 1);
  auto& row = cells_[size_t(r)];
  if (int(row.size()) < ColCount()) row.resize(size_t(ColCount()));
  return row[size_t(c)];
}

// Reading outside the grid gives an empty string, whereas SetCells throws there.
UnicodeString TStringGrid::Cells(int c, int r) const {
  const Cell* cell = Find(c, r);
  return cell ? cell->text : UnicodeString();
}

void TStringGrid::SetCells(int c, int r, const UnicodeString& s) {
  At(c, r).text = s;
  Invalidate();
}

System::TObject* TStringGrid::Objects(int c, int r) const {
  const Cell* cell = Find(c, r);
  return cell ? cell->object : nullptr;
}

// Stores just the pointer, and nothing here deletes the object. Objects are not drawn, so no
// repaint is needed.
void TStringGrid::SetObjects(int c, int r, System::TObject* o) { At(c, r).object = o; }

// Only trims; growth is left to At. Cut content is gone, so enlarging the grid again shows empty
// cells.
void TStringGrid::SizeChanged(int, int) {
  if (int(cells_.size()) > RowCount()) cells_.resize(size_t(RowCount()));
  for (auto& row : cells_)
    if (int(row.size()) > ColCount()) row.resize(size_t(ColCount()));
}

void TStringGrid::RowMoved(int from, int to) {
  // Padded to the full count because MoveItem needs both indexes to exist in the vector.
  if (int(cells_.size()) < RowCount()) cells_.resize(size_t(RowCount()));
  MoveItem(cells_, from, to);
}

void TStringGrid::ColumnMoved(int from, int to) {
  for (auto& row : cells_) {
    // A row without storage has nothing to reorder; a partly filled one is padded so both indexes
    // are valid.
    if (row.empty()) continue;
    if (int(row.size()) < ColCount()) row.resize(size_t(ColCount()));
    MoveItem(row, from, to);
  }
}

UnicodeString TStringGrid::GetEditText(int c, int r) { return Cells(c, r); }
void TStringGrid::SetEditText(int c, int r, const UnicodeString& value) { SetCells(c, r, value); }

void TStringGrid::DrawCell(int c, int r, const TRect& rect, TGridDrawState state) {
  if (DefaultDrawing()) {
    Vcl::Graphics::TCanvas* canvas = Canvas();
    // A clear brush keeps TextOut from painting a background over the fill made in Paint.
    canvas->Brush()->SetStyle(Vcl::Graphics::bsClear);
    canvas->TextOut(rect.Left + 2, rect.Top + 2, Cells(c, r));
    canvas->Brush()->SetStyle(Vcl::Graphics::bsSolid);
  }
  // The handler runs last and can draw over the text; with default drawing off it is the only
  // source of content.
  TDrawGrid::DrawCell(c, r, rect, state);
}

}  // namespace Vcl::Grids
