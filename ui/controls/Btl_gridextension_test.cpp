/*
 * Checks the grid extension on real forms: key commands by the state of the grid afterwards,
 * scrolling by TopRow, the timer by a clock the test moves itself, and drawing by the pixels of a
 * grabbed picture. The fixture supplies a form filled by a string grid whose cells hold their own
 * coordinates. For cell texts a painter hangs on the grid's draw event and calls the extension;
 * drop marks are drawn directly. The helpers then look for ink in one picture or for differences
 * between two.
 */
#include "ui/controls/Btl_gridextension.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_clock.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Vcl::Grids;
using BTL::CGridExtension;
using System::UnicodeString;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::ssShift;
using System::Classes::TShiftState;
using System::Types::TRect;
using Vcl::UiDriver;

class GridExtension : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a border the client area starts at the picture's corner, so CellRect coordinates
    // serve as pixel coordinates in a grab.
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(300);
    form_.SetClientHeight(200);
    grid_ = new TStringGrid(&form_);
    grid_->SetParent(&form_);
    grid_->SetBounds(0, 0, 300, 200);
    // Cell (2,1) holds "2/1", so after a move the text tells where a column or row came from.
    for (int r = 0; r < grid_->RowCount(); ++r)
      for (int c = 0; c < grid_->ColCount(); ++c) grid_->SetCells(c, r, UnicodeString(c) + u"/" + UnicodeString(r));
  }
  void TearDown() override { form_.Hide(); }
  QImage Grab() {
    // The directory object stays alive until the image has been loaded from it.
    QxTest::TempDir dir;
    EXPECT_TRUE(UiDriver::Grab(&form_, dir.ufile("g.png")));
    return QImage(QString::fromStdString(dir.file("g.png"))).convertToFormat(QImage::Format_RGB32);
  }
  Vcl::Forms::TForm form_{nullptr};
  TStringGrid* grid_;
};

// A table row sets options, position and width, sends one key and compares the outcome. Where only
// the condition of a command fails the answer is still true; a key other than the four arrows, or
// an arrow without Alt or Ctrl, answers false.
TEST_F(GridExtension, KeyCommandsAnswerForTheirKeysAlsoWhenNothingCanBeDone) {
  const TShiftState altShift = TShiftState() << ssAlt << ssShift, alt = TShiftState() << ssAlt,
                    ctrl = TShiftState() << ssCtrl;
  struct Case {
    const char* what;
    TShiftState shift;
    WORD key;
    TGridOptions options;
    int fixedCols, col, row, width;
    bool handled;
    // Width and height are read at the starting col and row, even when the current cell has moved
    // on.
    int wantCol, wantRow, wantWidth, wantHeight;
    const char16_t* wantCell11;  // cell (1, 1) afterwards
  };
  const TGridOptions none, colSizing = TGridOptions() << goColSizing, rowSizing = TGridOptions() << goRowSizing,
                           colMoving = TGridOptions() << goColMoving, rowMoving = TGridOptions() << goRowMoving;
  const Case cases[] = {
      {"narrower", altShift, VK_LEFT, colSizing, 1, 2, 1, 64, true, 2, 1, 63, 24, u"1/1"},
      {"width 0 stays", altShift, VK_LEFT, colSizing, 1, 2, 1, 0, true, 2, 1, 0, 24, u"1/1"},
      {"no col sizing", altShift, VK_RIGHT, none, 1, 2, 1, 64, true, 2, 1, 64, 24, u"1/1"},
      {"wider", altShift, VK_RIGHT, colSizing, 1, 2, 1, 64, true, 2, 1, 65, 24, u"1/1"},
      {"taller", altShift, VK_DOWN, rowSizing, 1, 2, 1, 64, true, 2, 1, 64, 25, u"1/1"},
      {"lower", altShift, VK_UP, rowSizing, 1, 2, 1, 64, true, 2, 1, 64, 23, u"1/1"},
      {"column left", alt, VK_LEFT, colMoving, 1, 2, 1, 64, true, 1, 1, 64, 24, u"2/1"},
      {"first column stays", alt, VK_LEFT, colMoving, 1, 1, 1, 64, true, 1, 1, 64, 24, u"1/1"},
      {"column right", alt, VK_RIGHT, colMoving, 1, 1, 1, 64, true, 2, 1, 64, 24, u"2/1"},
      {"last column stays", alt, VK_RIGHT, colMoving, 1, 4, 1, 64, true, 4, 1, 64, 24, u"1/1"},
      {"row up", alt, VK_UP, rowMoving, 1, 1, 2, 64, true, 1, 1, 64, 24, u"1/2"},
      {"row down", alt, VK_DOWN, rowMoving, 1, 1, 1, 64, true, 1, 2, 64, 24, u"1/2"},
      {"no row moving", alt, VK_DOWN, none, 1, 1, 1, 64, true, 1, 1, 64, 24, u"1/1"},
      {"last row stays", alt, VK_DOWN, rowMoving, 1, 1, 4, 64, true, 1, 4, 64, 24, u"1/1"},
      {"first column, none fixed", ctrl, VK_LEFT, none, 0, 3, 1, 64, true, 0, 1, 64, 24, u"1/1"},
      {"first column, two fixed", ctrl, VK_LEFT, none, 2, 4, 1, 64, true, 2, 1, 64, 24, u"1/1"},
      {"last column", ctrl, VK_RIGHT, none, 1, 1, 1, 64, true, 4, 1, 64, 24, u"1/1"},
      {"first row", ctrl, VK_UP, none, 1, 1, 3, 64, true, 1, 1, 64, 24, u"1/1"},
      {"last row", ctrl, VK_DOWN, none, 1, 1, 1, 64, true, 1, 4, 64, 24, u"1/1"},
      {"ctrl home", ctrl, VK_HOME, none, 1, 2, 2, 64, false, 2, 2, 64, 24, u"1/1"},
      {"plain arrow", TShiftState(), VK_LEFT, none, 1, 2, 2, 64, false, 2, 2, 64, 24, u"1/1"},
      {"shift arrow", TShiftState() << ssShift, VK_UP, none, 1, 2, 2, 64, false, 2, 2, 64, 24, u"1/1"},
      {"alt letter", alt, WORD('A'), none, 1, 2, 2, 64, false, 2, 2, 64, 24, u"1/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds a new grid for the case, as options, widths and moved cells would otherwise carry
    // over.
    SetUp();
    CGridExtension ext(grid_);
    grid_->SetOptions(grid_->Options() + c.options);
    grid_->SetFixedCols(c.fixedCols);
    grid_->SetCol(c.col);
    grid_->SetRow(c.row);
    grid_->SetColWidths(c.col, c.width);
    WORD key = c.key;
    EXPECT_EQ(ext.DoKeyDown(grid_, key, c.shift), c.handled);
    EXPECT_EQ(key, c.key) << "the key is left to the caller";
    EXPECT_EQ(grid_->Col(), c.wantCol);
    EXPECT_EQ(grid_->Row(), c.wantRow);
    EXPECT_EQ(grid_->ColWidths(c.col), c.wantWidth);
    EXPECT_EQ(grid_->RowHeights(c.row), c.wantHeight);
    EXPECT_EQ(grid_->Cells(1, 1), c.wantCell11);
    delete grid_;
  }
}

TEST_F(GridExtension, ScrollToCellBringsAFarRowInAsTheLastVisibleOne) {
  grid_->SetRowCount(100);
  grid_->SetColCount(3);
  CGridExtension ext(grid_);
  form_.Show();
  // The count depends on window size and row heights, so the expectations are derived from it:
  // with 7 visible rows, row 50 needs a TopRow of 44 and is the last of 44 to 50.
  const int visible = grid_->VisibleRowCount();
  ext.ScrollToCell(1, 50);
  EXPECT_EQ(grid_->TopRow(), 50 - visible + 1) << "scrolled down row by row, not to the row itself";
  ext.ScrollToCell(0, 0);
  EXPECT_EQ(grid_->TopRow(), 50 - visible + 1) << "fixed cells scroll nothing";
  // Row 10 lies above the top row, so it becomes the top row directly, without the stepwise
  // scroll.
  ext.ScrollToCell(1, 10);
  EXPECT_EQ(grid_->TopRow(), 10);
  grid_->SetRow(99);
  // Choosing row 99 can scroll the grid by itself; going back to the top leaves the scrolling to
  // the call under test.
  grid_->SetTopRow(1);
  ext.ScrollToCurrCell();
  EXPECT_EQ(grid_->TopRow(), 99 - visible + 1);
}

int gTicks = 0;
void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
  if (id == 99) ++gTicks;
}

TEST_F(GridExtension, TimerStartsOnceAndKillingWithoutOneIsHarmless) {
  // Time now advances by the calls below, so the number of ticks does not depend on the speed of
  // the machine.
  System::Clock::SetManualClock(1000);
  gTicks = 0;
  CGridExtension ext(grid_);
  form_.Show();
  // Other timers may be running, hence the comparison with a count taken beforehand.
  int before = Win::RunningTimerCount();
  ext.KillTimer();
  EXPECT_EQ(ext.mTimerID, 0u);
  ext.SetTimer(&Tick);
  UINT id = ext.mTimerID;
  EXPECT_NE(id, 0u);
  ext.SetTimer(&Tick);
  EXPECT_EQ(ext.mTimerID, id);
  EXPECT_EQ(Win::RunningTimerCount(), before + 1);
  // 60 ms is one interval; the callback runs when the messages are processed.
  System::Clock::AdvanceManualClock(60);
  Vcl::Forms::Application->ProcessMessages();
  EXPECT_EQ(gTicks, 1);
  ext.KillTimer();
  EXPECT_EQ(ext.mTimerID, 0u);
  EXPECT_EQ(Win::RunningTimerCount(), before);
  // Two intervals, enough for further ticks if the timer were still running.
  System::Clock::AdvanceManualClock(120);
  Vcl::Forms::Application->ProcessMessages();
  EXPECT_EQ(gTicks, 1);
  // Gives the shared clock back to the tests that follow.
  System::Clock::ResumeClock();
}

// Cell texts drawn by the extension from OnDrawCell, on a white canvas in black.
struct TextPainter : System::TObject {
  CGridExtension* ext;
  System::Classes::TAlignment alignment = System::Classes::taRightJustify;
  bool disabled = false;
  void Draw(System::TObject*, int c, int r, const TRect& rect, TGridDrawState) {
    if (c != 1 || r != 1) return;
    ext->getCanvas()->Brush()->SetColor(Vcl::Graphics::clWhite);
    // Black is set at every paint, since DrawDisabledText leaves the canvas font grey.
    ext->getCanvas()->Font()->SetColor(Vcl::Graphics::clBlack);
    if (disabled)
      ext->DrawDisabledText(u"HH", rect, alignment, false);
    else
      ext->DrawTextW(u"HH", rect, alignment, false);
  }
};

// The first and last x of ink (not white) in the rectangle.
std::pair<int, int> InkSpan(const QImage& img, const TRect& r, QRgb* ink = nullptr) {
  int first = -1, last = -1;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) {
        if (first < 0 || x < first) first = x;
        last = std::max(last, x);
        // Keeps the darkest pixel. The caller starts ink at white, so that the first darker pixel
        // replaces it.
        if (ink && qGray(img.pixel(x, y)) < qGray(*ink)) *ink = img.pixel(x, y);
      }
  return {first, last};
}

TEST_F(GridExtension, PlainCellTextsKeepTheirInsetsAndDisabledOnesAreGrey) {
  CGridExtension ext(grid_);
  TextPainter painter;
  painter.ext = &ext;
  // With default drawing off, the text in the cell comes from the painter and not from the grid.
  grid_->SetDefaultDrawing(false);
  grid_->SetOnDrawCell(TDrawCellEvent(&painter, &TextPainter::Draw));
  form_.Show();
  const TRect cell = grid_->CellRect(1, 1);
  const int hWidth = grid_->Canvas()->TextWidth(u"HH");
  QImage right = Grab();
  auto [rFirst, rLast] = InkSpan(right, cell);
  // The advance of "HH" ends 3 pixels before the edge; the ink of an H lies within it.
  EXPECT_LE(rLast, cell.Right - 4);
  // The ink may stop up to 3 pixels short of the text's end, because a letter has blank space at
  // its side.
  EXPECT_GE(rLast, cell.Right - 3 - 3);
  EXPECT_GE(rFirst, cell.Right - 3 - hWidth);
  painter.alignment = System::Classes::taLeftJustify;
  grid_->Invalidate();
  auto [lFirst, lLast] = InkSpan(Grab(), cell);
  EXPECT_GE(lFirst, cell.Left + 2);
  EXPECT_LE(lFirst, cell.Left + 2 + 3);
  (void)lLast;
  painter.disabled = true;
  grid_->Invalidate();
  // Smoothed letter edges blend towards white, so the darkest pixel is the one that shows the text
  // colour itself.
  QRgb darkest = qRgb(255, 255, 255);
  InkSpan(Grab(), cell, &darkest);
  const QColor grey = Vcl::Graphics::ToQColor(Vcl::Graphics::clGrayText);
  EXPECT_NEAR(qRed(darkest), grey.red(), 2) << "full-ink pixels are grey, blending aside";
  EXPECT_NEAR(qGreen(darkest), grey.green(), 2);
}

// A data grid column's cell: the field's display text in the column's alignment; a column
// without field draws no text.
struct ColumnPainter : System::TObject {
  CGridExtension* ext;
  void Draw(System::TObject*, const TRect& rect, int, Vcl::Dbgrids::TColumn* column, TGridDrawState) {
    ext->getCanvas()->Brush()->SetColor(Vcl::Graphics::clWhite);
    ext->getCanvas()->Font()->SetColor(Vcl::Graphics::clBlack);
    ext->DrawTextW(column, rect, false);
  }
};

TEST(GridExtensionColumn, AColumnDrawsItsFieldsTextInItsAlignment) {
  using namespace Data::Db;
  TClientDataSet ds(nullptr);
  ds.FieldDefs().Add(u"NAME", ftString, 10);
  ds.CreateDataSet();
  ds.Append();
  ds.Fields(0)->SetAsString(u"HH");
  ds.Post();
  TDataSource source(nullptr);
  source.SetDataSet(&ds);
  Vcl::Forms::TForm form(nullptr);
  form.SetBorderStyle(Vcl::Forms::bsNone);
  form.SetClientWidth(300);
  form.SetClientHeight(100);
  auto* grid = new Vcl::Dbgrids::TDBGrid(&form);
  grid->SetParent(&form);
  grid->SetBounds(0, 0, 300, 100);
  // Two columns share the field so that their alignments can be compared; the third has no field
  // name and therefore no field.
  for (const char16_t* name : {u"NAME", u"NAME", u""}) grid->Columns()->Add()->SetFieldName(name);
  for (int i = 0; i < 3; ++i) grid->Columns()->Items(i)->SetWidth(80);
  // The first column is left alone and keeps the left alignment of a string field.
  grid->Columns()->Items(1)->SetAlignment(System::Classes::taRightJustify);
  grid->SetDataSource(&source);
  grid->SetDefaultDrawing(false);
  CGridExtension ext(grid);
  ColumnPainter painter;
  painter.ext = &ext;
  grid->SetOnDrawColumnCell(Vcl::Dbgrids::TDrawColumnCellEvent(&painter, &ColumnPainter::Draw));
  form.Show();
  QxTest::TempDir dir;
  ASSERT_TRUE(UiDriver::Grab(&form, dir.ufile("col.png")));
  const QImage img = QImage(QString::fromStdString(dir.file("col.png"))).convertToFormat(QImage::Format_RGB32);
  const int hWidth = grid->Canvas()->TextWidth(u"HH");
  // Grid column 0 is the indicator and row 0 holds the titles, so column item 0 lies in cell
  // (1,1).
  const TRect left = grid->CellRect(1, 1), right = grid->CellRect(2, 1), none = grid->CellRect(3, 1);
  auto [lFirst, lLast] = InkSpan(img, left);
  EXPECT_GE(lFirst, left.Left + 2);
  EXPECT_LE(lFirst, left.Left + 2 + 3);
  (void)lLast;
  auto [rFirst, rLast] = InkSpan(img, right);
  EXPECT_LE(rLast, right.Right - 4);
  EXPECT_GE(rLast, right.Right - 3 - 3);
  EXPECT_GE(rFirst, right.Right - 3 - hWidth);
  // No field: the cell keeps the grid's plain background, not even filled.
  int odd = 0;
  // The pixel one in from the corner is the reference; a glyph drawn over the background would
  // give other colours.
  for (int y = none.Top; y < none.Bottom; ++y)
    for (int x = none.Left; x < none.Right; ++x) odd += img.pixel(x, y) != img.pixel(none.Left + 1, none.Top + 1);
  EXPECT_EQ(odd, 0);
  // An even colour could also come from a complete fill, so the colour itself is compared with the
  // painter's white.
  EXPECT_NE(img.pixel(none.Left + 1, none.Top + 1), qRgb(255, 255, 255)) << "the painter's white fill is absent";
  form.Hide();
}

struct RightToLeftGrid : TStringGrid {
  using TStringGrid::TStringGrid;
  // DrawMove calls this through a member pointer of the base class, which still dispatches to the
  // override.
  bool UseRightToLeftAlignment() const override { return true; }
};

// The x or y where the mark changed pixels of an otherwise equal picture: the middle of the
// changed band (-1 for none).
int ChangedBand(const QImage& a, const QImage& b, bool rows) {
  int lo = -1, hi = -1;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        int v = rows ? y : x;
        if (lo < 0 || v < lo) lo = v;
        hi = std::max(hi, v);
      }
  // A mark covering 94 to 98 gives 96, the coordinate of the line itself, since a wide pen is
  // centred on it.
  return lo < 0 ? -1 : (lo + hi) / 2;
}

TEST_F(GridExtension, DropMarksLieOnTheTargetEdgeAndADoubleDrawingLeavesThePixels) {
  CGridExtension ext(grid_);
  form_.Show();
  QImage before = Grab();
  struct Case {
    bool row;
    // The expected edge is the target's far side seen from the source: bottom or right towards a
    // higher index, top or left towards a lower one.
    int from, to, edge;
  } cases[] = {
      {true, 1, 3, grid_->CellRect(0, 3).Bottom},
      {true, 3, 1, grid_->CellRect(0, 1).Top},
      {false, 1, 3, grid_->CellRect(3, 0).Right},
      {false, 3, 1, grid_->CellRect(1, 0).Left},
  };
  for (const Case& c : cases) {
    ext.DrawMove(c.row, c.from, c.to);
    QImage marked = Grab();
    EXPECT_EQ(ChangedBand(before, marked, c.row), c.edge) << c.row << " " << c.from << "->" << c.to;
    ext.DrawMove(c.row, c.from, c.to);
    // The second XOR inverts the same pixels back; comparing whole pictures also shows that
    // nothing else has changed.
    EXPECT_EQ(Grab(), before);
  }
  EXPECT_EQ(grid_->Canvas()->Pen()->Mode(), Vcl::Graphics::pmCopy) << "the pen is restored";
  EXPECT_EQ(grid_->Canvas()->Pen()->Width(), 1);
  EXPECT_EQ(grid_->Canvas()->Pen()->Style(), Vcl::Graphics::psSolid);
  // Right to left: the other edge of the column.
  auto* rtl = new RightToLeftGrid(&form_);
  rtl->SetParent(&form_);
  rtl->SetBounds(0, 0, 300, 200);
  // Both grids have the same bounds, so the new one must lie in front to appear in the grab.
  rtl->BringToFront();
  CGridExtension rext(rtl);
  QImage rBefore = Grab();
  rext.DrawColMove(1, 3);
  // From 1 to 3 would mark the right edge of column 3; the mirrored layout turns it into the left
  // one.
  EXPECT_EQ(ChangedBand(rBefore, Grab(), false), rtl->CellRect(3, 0).Left);
}

}  // namespace
