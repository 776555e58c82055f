#include "platform/vcl/Vcl_grids.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Vcl::Grids;
using System::UnicodeString;
using System::Classes::ssCtrl;
using System::Classes::ssShift;
using System::Types::TRect;
using Vcl::UiDriver;

// Keyed by (column, row). Painted empties states before a pass but leaves rects, so whether a cell
// was painted must be asked of states; rects may still hold a cell from an earlier pass.
struct DrawLog : System::TObject {
  std::map<std::pair<int, int>, TGridDrawState> states;
  std::map<std::pair<int, int>, TRect> rects;
  void Draw(System::TObject*, int c, int r, const TRect& rect, TGridDrawState s) {
    states[{c, r}] = s;
    rects[{c, r}] = rect;
  }
};

class Grid : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a border and with the grid at 0,0, the grid's client coordinates are also pixel
    // positions in the grabbed image, which the colour checks rely on.
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(300);
    form_.SetClientHeight(200);
    grid_ = new TStringGrid(&form_);
    grid_->SetParent(&form_);
    grid_->SetBounds(0, 0, 300, 200);
  }
  // Members are destroyed in reverse order, so log_ goes before form_, whose grid may still hold
  // the closure on it. Hiding the form comes before either.
  void TearDown() override { form_.Hide(); }
  // Shows the form and paints it once, recording what OnDrawCell sees.
  QImage Painted() {
    log_.states.clear();
    grid_->SetOnDrawCell(TDrawCellEvent(&log_, &DrawLog::Draw));
    form_.Show();
    QxTest::TempDir dir;
    // EXPECT rather than ASSERT, since ASSERT macros return without a value and cannot stand in a
    // function that returns one. Callers that read pixels check the image for null instead.
    EXPECT_TRUE(UiDriver::Grab(&form_, dir.ufile("g.png")));
    // The image is loaded while dir still exists, as the return value is built before locals are
    // destroyed.
    return QImage(QString::fromStdString(dir.file("g.png")));
  }
  // Looking up a cell that was not painted inserts it with an empty state, so a later count() in
  // the same pass would find it.
  TGridDrawState St(int c, int r) { return log_.states[std::make_pair(c, r)]; }
  Vcl::Forms::TForm form_{nullptr};
  TStringGrid* grid_;
  DrawLog log_;
};

TEST_F(Grid, CurrentCellStaysOutOfTheFixedAreaAndInsideTheCounts) {
  EXPECT_EQ(grid_->Col(), 1);
  EXPECT_EQ(grid_->Row(), 1);
  EXPECT_THROW(grid_->SetCol(0), EInvalidGridOperation);
  EXPECT_THROW(grid_->SetRow(5), EInvalidGridOperation);
  // Fixed rows must stay below the row count: 5 of 5 would leave no cell to be current.
  EXPECT_THROW(grid_->SetFixedRows(5), EInvalidGridOperation);
  EXPECT_THROW(grid_->ColWidths(5), EInvalidGridOperation);
  grid_->SetRow(4);
  grid_->SetCol(3);
  grid_->SetCells(3, 4, u"x");
  grid_->SetCells(0, 0, u"head");
  // Rows 0 to 2 remain, so the current row 4 is pulled back to 2 and the text at (3, 4) is
  // dropped. Growing to 5 again brings back an empty cell, not the old text.
  grid_->SetRowCount(3);
  EXPECT_EQ(grid_->Row(), 2);
  EXPECT_EQ(grid_->Cells(3, 4), u"");
  grid_->SetRowCount(5);
  EXPECT_EQ(grid_->Cells(3, 4), u"") << "cells beyond a shrink are gone";
  EXPECT_EQ(grid_->Cells(0, 0), u"head");
  EXPECT_EQ(grid_->Cells(9, 9), u"");
  EXPECT_THROW(grid_->SetCells(9, 9, u"y"), EInvalidGridOperation);
  // A row count of 1 takes the fixed row with it.
  grid_->SetRowCount(1);
  EXPECT_EQ(grid_->FixedRows(), 0);
  EXPECT_EQ(grid_->Row(), 0);
}

TEST_F(Grid, ChangingTheFixedAreaStartsAtItsFirstCell) {
  grid_->SetRow(3);
  grid_->SetCol(4);
  // A change to either fixed count resets both coordinates: the row falls from 3 to 1 here
  // although the fixed rows are untouched.
  grid_->SetFixedCols(0);
  EXPECT_EQ(grid_->Col(), 0);
  EXPECT_EQ(grid_->LeftCol(), 0);
  EXPECT_EQ(grid_->Row(), 1);
  grid_->SetFixedRows(2);
  EXPECT_EQ(grid_->Row(), 2);
  EXPECT_EQ(grid_->TopRow(), 2);
  EXPECT_EQ(grid_->Selection().Top, 2);
}

TEST_F(Grid, SelectCellMayRefuseAMove) {
  struct Refuse : System::TObject {
    void Select(System::TObject*, int c, int, bool& can) { can = c != 2; }
  } refuse;
  grid_->SetOnSelectCell(TSelectCellEvent(&refuse, &Refuse::Select));
  // A refusal is silent: the current cell stays where it was and nothing is thrown, unlike an
  // index out of range.
  grid_->SetCol(2);
  EXPECT_EQ(grid_->Col(), 1);
  grid_->SetCol(3);
  EXPECT_EQ(grid_->Col(), 3);
}

TEST_F(Grid, CellsArePaintedWithTheirStatesAndFixedOnesStayWhileScrolling) {
  grid_->SetRowCount(100);
  grid_->SetColCount(3);
  grid_->SetColWidths(2, 100);
  grid_->SetCells(1, 0, u"Head");
  QImage img = Painted();
  ASSERT_FALSE(img.isNull());
  EXPECT_TRUE(St(0, 0).Contains(gdFixed));
  EXPECT_TRUE(St(1, 0).Contains(gdFixed));
  EXPECT_FALSE(St(1, 1).Contains(gdFixed));
  // Column 2 starts at 64 + 1 + 64 + 1 = 130 and is 100 wide, so it ends at 230. Row 1 starts
  // below the fixed row and its line, at 24 + 1 = 25, and ends at 49.
  EXPECT_EQ(log_.rects[std::make_pair(2, 1)], TRect(130, 25, 230, 49));
  // 200 pixels take the fixed row and 7 whole rows of 24 + 1.
  EXPECT_EQ(grid_->VisibleRowCount(), 7);
  // Row 50 is below the view, and the grid scrolls just far enough to make it the last of the 7
  // whole rows: 50 - 7 + 1 = 44.
  grid_->SetRow(50);
  EXPECT_EQ(grid_->TopRow(), 44);
  Painted();
  EXPECT_TRUE(log_.states.count(std::make_pair(1, 0))) << "the fixed row is painted after scrolling";
  EXPECT_FALSE(log_.states.count(std::make_pair(1, 1)));
  EXPECT_TRUE(log_.states.count(std::make_pair(1, 50)));
  EXPECT_EQ(log_.rects[std::make_pair(1, 44)].Top, 25);
  // Row 10 exists but has scrolled off above row 44; a cell out of view gives an empty rectangle,
  // not an exception.
  EXPECT_EQ(grid_->CellRect(1, 10), TRect(0, 0, 0, 0));
}

TEST_F(Grid, DefaultDrawingFillsSelectionAndWritesTheText) {
  grid_->SetOptions(grid_->Options() << goRowSelect);
  grid_->SetRow(2);
  QImage img = Painted();
  ASSERT_FALSE(img.isNull());
  // The current column is still 1; column 3 counts as selected because goRowSelect takes in the
  // whole row.
  EXPECT_TRUE(St(3, 2).Contains(gdSelected));
  EXPECT_FALSE(St(3, 3).Contains(gdSelected));
  QColor highlight = Vcl::Graphics::ToQColor(Vcl::Graphics::clHighlight);
  TRect r = grid_->CellRect(3, 2);
  // Cell (3, 2) starts at 195, 50. The first sample, y = 70, lies low in row 2; the second, y =
  // 94, falls in row 3, which spans 75 to 99 and is not selected.
  EXPECT_EQ(img.pixelColor(r.Left + 30, r.Top + 20), highlight);
  EXPECT_NE(img.pixelColor(r.Left + 30, r.Top + 24 + 20), highlight);
  // The text: some pixel of the cell differs from the background once written.
  grid_->SetCells(1, 3, u"WWWW");
  img = Painted();
  r = grid_->CellRect(1, 3);
  // The lower right corner serves as background because the text starts at 2,2 from the upper
  // left. The count below covers the 30 by 16 pixels where the first letters fall.
  QColor bg = img.pixelColor(r.Right - 2, r.Bottom - 2);
  int ink = 0;
  for (int x = r.Left; x < r.Left + 30; ++x)
    for (int y = r.Top; y < r.Top + 16; ++y) ink += img.pixelColor(x, y) != bg;
  EXPECT_GT(ink, 10);
}

TEST_F(Grid, KeysMoveTheCurrentCell) {
  grid_->SetRowCount(50);
  form_.Show();
  grid_->SetFocus();
  struct Case {
    WORD key;
    bool ctrl;
    int col, row;
  };
  // The cases run in order on one grid, each from the cell the last one left. The second VK_UP and
  // the final VK_LEFT push against the fixed area and do not move. VK_NEXT goes down by the 7
  // visible rows, 1 to 8.
  const Case cases[] = {
      {VK_DOWN, false, 1, 2},  {VK_RIGHT, false, 2, 2},  {VK_END, false, 4, 2},
      {VK_HOME, false, 1, 2},  {VK_UP, false, 1, 1},     {VK_UP, false, 1, 1},
      {VK_NEXT, false, 1, 8},  {VK_END, true, 4, 49},    {VK_HOME, true, 1, 1},
      {VK_LEFT, false, 1, 1},
  };
  for (const Case& c : cases) {
    UiDriver::PressKey(grid_, c.key, c.ctrl ? System::Classes::TShiftState() << ssCtrl : System::Classes::TShiftState());
    EXPECT_EQ(grid_->Col(), c.col) << "key " << c.key;
    EXPECT_EQ(grid_->Row(), c.row) << "key " << c.key;
  }
  // The anchor stays at (1, 1) while the current cell goes to (2, 2). The next plain VK_DOWN
  // starts from that current cell and shrinks the selection to the one cell (2, 3).
  UiDriver::PressKey(grid_, VK_DOWN, System::Classes::TShiftState() << ssShift);
  UiDriver::PressKey(grid_, VK_RIGHT, System::Classes::TShiftState() << ssShift);
  EXPECT_EQ(grid_->Selection(), (TGridRect{1, 1, 2, 2}));
  UiDriver::PressKey(grid_, VK_DOWN);
  EXPECT_EQ(grid_->Selection(), (TGridRect{2, 3, 2, 3}));
  // A click on a cell makes it current.
  TRect r = grid_->CellRect(3, 4);
  UiDriver::ClickAt(grid_, r.Left + 5, r.Top + 5);
  EXPECT_EQ(grid_->Col(), 3);
  EXPECT_EQ(grid_->Row(), 4);
}

// ---------------------------------------------------------------------------
TEST(GridPanel, ChildrenFillCellsInJoiningOrderWithAutoAndAbsoluteSizes) {
  using namespace Vcl::Extctrls;
  Vcl::Forms::TForm form(nullptr);
  auto* panel = new TGridPanel(&form);
  panel->SetParent(&form);
  panel->SetBevelOuter(bvNone);
  panel->SetBounds(0, 0, 400, 300);
  // Both collections are bracketed, since columns and rows together decide the layout. Clear drops
  // the items present beforehand, so the indexes below count from the first one added.
  panel->ColumnCollection()->BeginUpdate();
  panel->RowCollection()->BeginUpdate();
  panel->ColumnCollection()->Clear();
  panel->RowCollection()->Clear();
  for (int i = 0; i < 3; ++i) panel->ColumnCollection()->Add()->SetSizeStyle(ssAuto);
  panel->ColumnCollection()->Items(2)->SetSizeStyle(ssAbsolute);
  panel->ColumnCollection()->Items(2)->SetValue(50);
  for (int i = 0; i < 2; ++i) panel->RowCollection()->Add()->SetSizeStyle(ssAuto);
  std::vector<TPanel*> kids;
  // Heights follow from w / 2 + 10: 25, 40, 15, 30, 20, 12, 13. Cells fill row by row, so the
  // first three children share row 0 and the next three row 1; the seventh finds no cell.
  for (int w : {30, 60, 10, 40, 20, 5, 7}) {
    auto* p = new TPanel(&form);
    p->SetBounds(0, 0, w, w / 2 + 10);
    p->SetParent(panel);
    kids.push_back(p);
  }
  // Nothing is laid out inside the bracket.
  EXPECT_EQ(kids[1]->Left(), 0);
  panel->ColumnCollection()->EndUpdate();
  panel->RowCollection()->EndUpdate();
  // Column widths: max(30, 40) = 40, max(60, 20) = 60, 50; row heights 40 and 30.
  EXPECT_EQ(kids[0]->BoundsRect(), TRect(0, 0, 30, 25));
  EXPECT_EQ(kids[1]->BoundsRect(), TRect(40, 0, 100, 40));
  EXPECT_EQ(kids[2]->BoundsRect(), TRect(100, 0, 110, 15));
  EXPECT_EQ(kids[3]->BoundsRect(), TRect(0, 40, 40, 70));
  EXPECT_EQ(kids[5]->Left(), 100);
  EXPECT_EQ(panel->CellOf(kids[4]), System::Types::TPoint(1, 1));
  EXPECT_EQ(panel->CellOf(kids[6]), System::Types::TPoint(-1, -1)) << "more children than cells";
  delete kids[0];
  EXPECT_EQ(kids[1]->Left(), 0) << "the others move up a cell";
}

// The grid's protected members, reached as a derived class reaches them.
struct GridAccess : TStringGrid {
  using TStringGrid::DeleteRow;
  using TStringGrid::HitTest;
  using TStringGrid::MoveColumn;
  using TStringGrid::MoveRow;
};

UnicodeString Column(TStringGrid* g, int c) {
  UnicodeString s;
  // An empty cell shows as "-", so a character's place in the result is its row number.
  for (int r = 0; r < g->RowCount(); ++r) s += g->Cells(c, r).IsEmpty() ? UnicodeString(u"-") : g->Cells(c, r);
  return s;
}

TEST_F(Grid, MovedRowsCarryCellsHeightsCurrentCellAndSelection) {
  grid_->SetRowCount(6);
  for (int r = 0; r < 6; ++r) grid_->SetCells(1, r, UnicodeString(char16_t(u'a' + r)));
  grid_->SetRowHeights(1, 30);
  // The current cell is the selection's bottom right corner, here (2, 3).
  grid_->SetSelection(TGridRect{1, 2, 2, 3});  // rows c, d; current cell on d
  (grid_->*&GridAccess::MoveRow)(1, 4);         // b below e
  EXPECT_EQ(Column(grid_, 1), u"acdebf");
  EXPECT_EQ(grid_->RowHeights(4), 30);
  EXPECT_EQ(grid_->Row(), 2) << "current cell stays on row d";
  EXPECT_EQ(grid_->Selection(), (TGridRect{1, 1, 2, 2}));
  (grid_->*&GridAccess::MoveRow)(5, 1);
  EXPECT_EQ(Column(grid_, 1), u"afcdeb");
  EXPECT_EQ(grid_->Row(), 3);
  grid_->SetCells(2, 1, u"x");
  (grid_->*&GridAccess::MoveColumn)(2, 0);
  EXPECT_EQ(grid_->Cells(0, 1), u"x");
  EXPECT_EQ(grid_->Cells(2, 1), u"f");
  (grid_->*&GridAccess::DeleteRow)(1);
  EXPECT_EQ(grid_->RowCount(), 5);
  EXPECT_EQ(Column(grid_, 2), u"acdeb");
  EXPECT_THROW((grid_->*&GridAccess::MoveRow)(0, 5), EInvalidGridOperation);
}

TEST_F(Grid, MouseCoordIsMinusOneOutsideTheCellsAndTheLastPositionIsKept) {
  grid_->SetColCount(3);
  grid_->SetRowCount(3);
  form_.Show();
  TRect r = grid_->CellRect(2, 1);
  struct Case {
    int x, y;
    // Cell (2, 1) spans 130 to 194 by 25 to 49. One coordinate outside is enough to make both -1:
    // x = 199 is past the last column though its row is valid.
    TGridCoord want;
  } cases[] = {
      {r.Left + 1, r.Top + 1, {2, 1}}, {1, 1, {0, 0}},        {r.Right + 5, r.Top + 1, {-1, -1}},
      {r.Left, 150, {-1, -1}},         {r.Right, r.Top, {-1, -1}},  // on the grid line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid_->MouseCoord(c.x, c.y), c.want) << c.x << "," << c.y;
    // Starting at 7, which no case expects, shows that MouseToCell writes both values.
    int col = 7, row = 7;
    grid_->MouseToCell(c.x, c.y, col, row);
    EXPECT_EQ((TGridCoord{col, row}), c.want);
  }
  UiDriver::ClickAt(grid_, r.Left + 3, r.Top + 4);
  EXPECT_EQ((grid_->*&GridAccess::HitTest)(), System::Types::TPoint(r.Left + 3, r.Top + 4));
  EXPECT_EQ(grid_->Col(), 2);
}

// Characters as a keyboard types them: to the editor while it is open, else to the grid.
void TypeKeys(TCustomGrid* grid, const QString& text) {
  for (QChar ch : text) {
    // The target is chosen anew for each character: in "ab" the "a" goes to the grid and opens the
    // editor, so the "b" must go to the editor's widget.
    QWidget* w = grid->EditorMode() ? grid->InplaceEditor()->QtWidget() : grid->QtWidget();
    QTest::keyClick(w, ch.toLatin1());
  }
}

TEST_F(Grid, InplaceEditorOpensOnTheCellAndWritesBackWhenLeft) {
  grid_->SetCells(1, 1, u"old");
  form_.Show();
  grid_->SetFocus();
  UiDriver::PressKey(grid_, u'X');
  EXPECT_FALSE(grid_->EditorMode()) << "no editing without goEditing";
  grid_->SetOptions(grid_->Options() << goEditing);
  UiDriver::PressKey(grid_, VK_F2);
  ASSERT_TRUE(grid_->EditorMode());
  TInplaceEdit* ed = grid_->InplaceEditor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->BoundsRect(), grid_->CellRect(1, 1));
  EXPECT_EQ(ed->GetText(), u"old");
  TypeKeys(grid_, "new");
  UiDriver::PressKey(ed, VK_ESCAPE);
  EXPECT_FALSE(grid_->EditorMode());
  EXPECT_EQ(grid_->Cells(1, 1), u"old") << "Esc drops the change";
  TypeKeys(grid_, "ab");  // typing opens the editor with the first character
  ASSERT_TRUE(grid_->EditorMode());
  EXPECT_EQ(ed->GetText(), u"ab");
  UiDriver::PressKey(ed, VK_DOWN);
  EXPECT_EQ(grid_->Cells(1, 1), u"ab");
  EXPECT_EQ(grid_->Row(), 2);
  EXPECT_FALSE(grid_->EditorMode());
  TypeKeys(grid_, "z");
  UiDriver::PressKey(ed, VK_RETURN);
  EXPECT_EQ(grid_->Cells(1, 2), u"z");
  TypeKeys(grid_, "q");
  // The text belongs to the cell the editor was opened on, (1, 2), not to the new current cell (2,
  // 2).
  grid_->SetCol(2);  // another current cell writes back
  EXPECT_EQ(grid_->Cells(1, 2), u"q");
  EXPECT_FALSE(grid_->EditorMode());
}

// Client pixels of the grid as the form shows them.
QImage GridPixels(Vcl::Forms::TForm& form) {
  QxTest::TempDir dir;
  EXPECT_TRUE(UiDriver::Grab(&form, dir.ufile("g.png")));
  // One common format without alpha lets whole images be compared with ==, which also compares
  // formats.
  return QImage(QString::fromStdString(dir.file("g.png"))).convertToFormat(QImage::Format_RGB32);
}

TEST_F(Grid, XorDrawingOutsidePaintShowsOverTheCellsAndASecondDrawingRemovesIt) {
  grid_->SetCells(1, 1, u"text");
  form_.Show();
  QImage before = GridPixels(form_);
  auto line = [this] {
    Vcl::Graphics::TCanvas* c = grid_->Canvas();
    c->Pen()->SetStyle(Vcl::Graphics::psDot);
    c->Pen()->SetMode(Vcl::Graphics::pmXor);
    c->Pen()->SetWidth(5);
    c->MoveTo(0, 49);
    c->LineTo(grid_->ClientWidth(), 49);
    c->Pen()->SetMode(Vcl::Graphics::pmCopy);
  };
  line();
  QImage marked = GridPixels(form_);
  int changed = 0;
  for (int x = 0; x < before.width(); ++x) changed += before.pixel(x, 49) != marked.pixel(x, 49);
  EXPECT_GT(changed, 20) << "the mark shows";
  EXPECT_EQ(before.pixel(10, 100), marked.pixel(10, 100));
  line();
  EXPECT_EQ(GridPixels(form_), before);
  // Draws the mark again so that Invalidate has something to remove; after the second drawing the
  // picture was already back to the start.
  line();
  grid_->Invalidate();
  EXPECT_EQ(GridPixels(form_), before) << "a repaint of the grid drops the overlay";
}

TEST(RadioGroup, ClicksAndCodeSelectAnItem) {
  using namespace Vcl::Extctrls;
  struct Clicks : System::TObject {
    int n = 0;
    void Click(System::TObject*) { ++n; }
  } clicks;
  Vcl::Forms::TForm form(nullptr);
  form.SetClientWidth(200);
  form.SetClientHeight(100);
  auto* group = new TRadioGroup(&form);
  group->SetParent(&form);
  group->SetBounds(10, 10, 137, 41);
  group->SetColumns(2);
  group->Items()->SetCommaText(u"A&ufwärts,Abw&ärts");
  group->SetOnClick(System::Classes::TNotifyEvent(&clicks, &Clicks::Click));
  // Selecting from code fires OnClick as a user's click does. An index past the items, such as 7
  // of 2, selects nothing and reads back as -1.
  group->SetItemIndex(1);
  EXPECT_EQ(clicks.n, 1);
  group->SetItemIndex(7);
  EXPECT_EQ(group->ItemIndex(), -1);
  form.Show();
  TRect first = group->ItemRect(0), second = group->ItemRect(1);
  EXPECT_EQ(first.Top, second.Top) << "two columns side by side";
  UiDriver::ClickAt(group, first.Left + 4, first.Top + first.Height() / 2);
  EXPECT_EQ(group->ItemIndex(), 0);
  group->Items()->Clear();
  EXPECT_EQ(group->ItemIndex(), -1);
  form.Hide();
}

}  // namespace
