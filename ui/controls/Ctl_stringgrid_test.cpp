/*
 * Runs the string grid inside a small real form and checks what a user would see: cell texts,
 * selection, scroll position, editor state and drawn pixels. Each fixture test gets a fresh form
 * and grid; Fill writes one letter per row into column 1 and Letters reads the column back, so a
 * row move shows up as a changed string. Some tests call the grid's methods directly, others go
 * through key presses or mouse events sent to its window. Small hook objects record what the
 * grid's events pass to them. The drag test drives the scroll timer from a manual clock, and the
 * count of running timers must be back at zero when a drag ends or the grid is deleted.
 */
#include "ui/controls/Ctl_stringgrid.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_clock.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Vcl::Grids;
using System::UnicodeString;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::TShiftState;
using System::Types::TRect;
using Vcl::UiDriver;

class StringGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(300);
    form_.SetClientHeight(200);
    // The form is the grid's owner, so the fixture keeps a plain pointer and does not delete it.
    grid_ = new TCTL_StringGrid(&form_);
    grid_->SetParent(&form_);
    // At (0, 0) and as large as the client area, so cell rectangles of the grid are also pixel
    // positions in the image that Grab takes of the form.
    grid_->SetBounds(0, 0, 300, 200);
  }
  void TearDown() override { form_.Hide(); }
  // Column 1 from row 0 on: one letter per row ('-' for empty).
  void Fill(const char16_t* letters) {
    // The string's length sets the row count: u"0abcd" gives five rows, with "0" in row 0, the
    // fixed header row.
    grid_->SetRowCount(int(std::char_traits<char16_t>::length(letters)));
    for (int r = 0; letters[r]; ++r) grid_->SetCells(1, r, UnicodeString(letters[r]));
  }
  UnicodeString Letters() const {
    UnicodeString s;
    // An empty cell becomes '-', which keeps one character per row, so the string also proves the
    // row count.
    for (int r = 0; r < grid_->RowCount(); ++r) s += grid_->Cells(1, r).IsEmpty() ? UnicodeString(u"-") : grid_->Cells(1, r);
    return s;
  }
  void Select(int top, int bottom) { grid_->SetSelection(TGridRect{1, top, 1, bottom}); }
  QImage Grab() {
    QxTest::TempDir dir;
    EXPECT_TRUE(UiDriver::Grab(&form_, dir.ufile("g.png")));
    // Dropping the alpha channel lets Ink compare plain colours.
    return QImage(QString::fromStdString(dir.file("g.png"))).convertToFormat(QImage::Format_RGB32);
  }
  Vcl::Forms::TForm form_{nullptr};
  TCTL_StringGrid* grid_;
};

TEST_F(StringGrid, MoveRowsMovesTheBlockEitherWayAndKeepsItSelected) {
  // In u"01abcdef8" the letters a to f are rows 2 to 7. Moving 2..4 down to 7 makes row 7 the
  // block's last, so its top is 7 - 3 + 1 = 5; moving 5..7 up to 2 makes row 2 its first.
  struct Case {
    int from, to, count;
    const char16_t* want;
    int selTop;
  } cases[] = {
      {5, 2, 3, u"01defabc8", 2},  // up: the block starts at `to`
      {2, 7, 3, u"01defabc8", 5},  // down: the block ends at `to`
      {2, 3, 3, u"01abcdef8", 2},  // the target inside the block
      {2, 4, 3, u"01abcdef8", 2},
      {7, 1, 1, u"0f1abcde8", 1},
  };
  for (const Case& c : cases) {
    // Refilled for each case, so no case depends on the order left by the one before.
    Fill(u"01abcdef8");
    Select(c.from, c.from + c.count - 1);
    grid_->MoveRows(c.from, c.to, c.count);
    EXPECT_EQ(Letters(), c.want) << c.from << "->" << c.to;
    EXPECT_EQ(grid_->Selection().Top, c.selTop);
    EXPECT_EQ(grid_->GetSelectedRows(), c.count);
  }
}

TEST_F(StringGrid, InsertAndDeleteRowsKeepTheFixedRowAndOneDataRow) {
  Fill(u"0abcd");
  // A count of zero changes nothing.
  grid_->InsertRows(1, 0);
  EXPECT_EQ(Letters(), u"0abcd");
  grid_->InsertRows(1, 2);
  EXPECT_EQ(Letters(), u"0--abcd");
  // Row 7 equals the row count here, so the new row is appended.
  grid_->InsertRows(7, 1);
  EXPECT_EQ(Letters(), u"0--abcd-");
  grid_->SetRow(4);
  grid_->DeleteRows(1, 2);
  EXPECT_EQ(Letters(), u"0abcd-");
  // The row number stays, not the row's content: row 4 held "b" before the two rows above it went,
  // and holds "d" after.
  EXPECT_EQ(grid_->Row(), 4) << "the current row stays";
  // A text outside column 1, which Letters would not show; the check of cell (2, 1) below proves
  // that the surviving data row is emptied in this column too.
  grid_->SetCells(2, 5, u"x");
  // Asks for all five data rows to go. Row count 2 afterwards means one was kept, empty, beside
  // the fixed row.
  grid_->DeleteRows(1, grid_->RowCount() - 1);
  EXPECT_EQ(grid_->RowCount(), 2);
  EXPECT_EQ(grid_->FixedRows(), 1);
  EXPECT_EQ(Letters(), u"0-");
  EXPECT_EQ(grid_->Cells(2, 1), u"");
  EXPECT_EQ(grid_->Row(), 1);
}

TEST_F(StringGrid, NavigationStartsAtTheFirstDataRow) {
  grid_->SetRowCount(6);
  // Two fixed rows make row 2 the first data row, which tells a count from FixedRows apart from a
  // hard-coded row 1.
  grid_->SetFixedRows(2);
  grid_->Last();
  EXPECT_EQ(grid_->Row(), 5);
  grid_->Next();
  EXPECT_EQ(grid_->Row(), 5);
  grid_->First();
  EXPECT_EQ(grid_->Row(), 2);
  grid_->Prior();
  EXPECT_EQ(grid_->Row(), 2) << "never into the fixed rows";
  // One step down and back shows that Prior does move while there is a data row above.
  grid_->Next();
  grid_->Prior();
  EXPECT_EQ(grid_->Row(), 2);
}

// Records the key as the event receives it. The key is passed by reference and the grid sets it to
// 0 before the event when it swallows it, so a 0 in the list stands for a swallowed key.
struct KeyLog : System::TObject {
  std::vector<WORD> keys;
  void KeyDown(System::TObject*, WORD& key, TShiftState) {
    if (key != VK_MENU && key != VK_CONTROL && key != VK_SHIFT) keys.push_back(key);  // the modifiers' own presses
  }
};

TEST_F(StringGrid, AltUpAndDownMoveTheSelectedBlockOrOnlyTheCurrentRow) {
  const TShiftState alt = TShiftState() << ssAlt;
  // Rows 1 to 6 hold a to f. "block up" lifts c, d, e (rows 3 to 5) over b, and "block down" drops
  // b, c (rows 2 and 3) below d.
  struct Case {
    const char* what;
    bool multi, rowMoving;
    int top, bottom;
    WORD key;
    const char16_t* want;
    int wantTop;
    bool swallowed;
  } cases[] = {
      {"block up", true, true, 3, 5, VK_UP, u"0acdebf", 2, true},
      {"block at the top", true, true, 1, 2, VK_UP, u"0abcdef", 1, true},
      {"block down", true, true, 2, 3, VK_DOWN, u"0adbcef", 3, true},
      {"block at the end", true, true, 5, 6, VK_DOWN, u"0abcdef", 5, true},
      {"no row moving", true, false, 3, 5, VK_UP, u"0abcdef", 3, true},
      // Without multi-row moves the grid extension moves the current row (the bottom one).
      {"single row", false, true, 3, 5, VK_UP, u"0abcedf", 3, true},
      {"single row, no moving", false, false, 3, 5, VK_UP, u"0abcdef", 3, true},
  };
  KeyLog log;
  grid_->SetOnKeyDown(Vcl::Controls::TKeyEvent(&log, &KeyLog::KeyDown));
  form_.Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(u"0abcdef");
    grid_->setMultiRowActionEnabled(c.multi);
    TGridOptions o = grid_->Options();
    // Options carry over from case to case, so the flag is set or cleared explicitly each time.
    grid_->SetOptions(c.rowMoving ? o << goRowMoving : o >> goRowMoving);
    Select(c.top, c.bottom);
    log.keys.clear();
    UiDriver::PressKey(grid_, c.key, alt);
    EXPECT_EQ(Letters(), c.want);
    EXPECT_EQ(grid_->Selection().Top, c.wantTop);
    // One entry per press, since KeyLog leaves out the Alt key's own press. The table expects the
    // arrow to be swallowed even where no row can move.
    ASSERT_EQ(log.keys.size(), 1u);
    EXPECT_EQ(log.keys[0] == 0, c.swallowed);
  }
  // Ctrl+Delete is swallowed with Alt only while the row count may not change.
  grid_->setMultiRowActionEnabled(true);
  // The last case left goRowMoving cleared, so the swallowing checked here does not depend on it.
  grid_->setRowCountChangeable(false);
  log.keys.clear();
  UiDriver::PressKey(grid_, VK_DELETE, TShiftState() << ssAlt << ssCtrl);
  UiDriver::PressKey(grid_, VK_DELETE, TShiftState() << ssCtrl);
  EXPECT_EQ(log.keys, (std::vector<WORD>{0, VK_DELETE}));
}

// A mouse event on the grid's window with the left button held (as during a drag).
void Mouse(TCustomGrid* grid, QEvent::Type type, int x, int y) {
  QWidget* w = grid->QtWidget();
  QPointF local(x, y);
  // In Qt a move carries no button of its own but lists those held, while a release no longer
  // lists the button let go.
  Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                held, Qt::NoModifier);
  // Delivered directly and at once: the result can be checked on the next line, and a point
  // outside the widget still reaches it, which the drag below the view needs.
  QApplication::sendEvent(w, &e);
}

TEST_F(StringGrid, DraggingTheSelectedRowsBelowTheViewMovesThemOneRowPerTick) {
  // Timers follow the manual clock, so a tick happens when the test advances it and not by elapsed
  // real time.
  System::Clock::SetManualClock(1000);
  grid_->SetRowCount(30);
  for (int r = 0; r < 30; ++r) grid_->SetCells(1, r, UnicodeString(r));
  grid_->setMultiRowActionEnabled(true);
  grid_->SetOptions(grid_->Options() << goRowMoving);
  form_.Show();
  const int visible = grid_->VisibleRowCount();  // rows 1 .. visible
  auto tick = [] {
    // One period of the grid's scroll timer; ProcessMessages then delivers the tick that has come
    // due.
    System::Clock::AdvanceManualClock(60);
    Vcl::Forms::Application->ProcessMessages();
  };
  // Each row was filled with its own number, so the row that now holds "2" is the top of the
  // dragged block.
  auto blockTop = [this] {
    for (int r = 0; r < grid_->RowCount(); ++r)
      if (grid_->Cells(1, r) == u"2") return r;
    return -1;
  };
  Select(2, 3);
  // A press on a row header outside the selection starts no drag.
  TRect header5 = grid_->CellRect(0, 5);
  // x = 5 lies in column 0, the row headers, where a block drag starts.
  Mouse(grid_, QEvent::MouseButtonPress, 5, header5.Top + 3);
  EXPECT_FALSE(grid_->InMultiMove());
  Mouse(grid_, QEvent::MouseButtonRelease, 5, header5.Top + 3);
  TRect header2 = grid_->CellRect(0, 2);
  Mouse(grid_, QEvent::MouseButtonPress, 5, header2.Top + 3);
  ASSERT_TRUE(grid_->InMultiMove());
  const int below = grid_->ClientHeight() + 20;
  Mouse(grid_, QEvent::MouseMove, 5, below);
  // The block's last row goes to the first row below the view, which scrolls in.
  EXPECT_EQ(blockTop(), visible);
  EXPECT_EQ(grid_->Cells(1, visible + 1), u"3");
  // The move event itself does the first step, before any tick has passed: the view scrolls from
  // top row 1 to 2.
  EXPECT_EQ(grid_->TopRow(), 2);
  EXPECT_EQ(grid_->Selection().Top, visible);
  for (int i = 1; i <= 3; ++i) {
    tick();
    EXPECT_EQ(blockTop(), visible + i);
    EXPECT_EQ(grid_->TopRow(), 2 + i);
  }
  const int atRelease = blockTop();
  Mouse(grid_, QEvent::MouseButtonRelease, 5, below);
  EXPECT_FALSE(grid_->InMultiMove());
  // Read again because the release may still move the block by one row; the ticks after it are
  // compared with this position.
  const int afterRelease = blockTop();
  EXPECT_LE(afterRelease, atRelease + 1);
  tick();
  tick();
  EXPECT_EQ(blockTop(), afterRelease) << "the timer stops on release";
  EXPECT_EQ(Win::RunningTimerCount(), 0);
  // Pointer back over the visible rows: the block goes to the row under it.
  Select(afterRelease, afterRelease + 1);
  TRect h = grid_->CellRect(0, afterRelease);
  Mouse(grid_, QEvent::MouseButtonPress, 5, h.Top + 3);
  ASSERT_TRUE(grid_->InMultiMove());
  // The second visible data row. The block moves up to it, so its top row lands exactly there.
  int target = grid_->TopRow() + 1;
  Mouse(grid_, QEvent::MouseMove, 5, grid_->CellRect(0, target).Top + 3);
  EXPECT_EQ(blockTop(), target);
  Mouse(grid_, QEvent::MouseButtonRelease, 5, grid_->CellRect(0, target).Top + 3);
  EXPECT_EQ(Win::RunningTimerCount(), 0);
  // The clock is shared, so later tests need it to run on real time again.
  System::Clock::ResumeClock();
}

struct CellHooks : System::TObject {
  // Cells, as column and row, for which the grid asked for a font.
  std::set<std::pair<int, int>> fontAsked;
  bool Enabled(System::TObject*, int c, int r) { return !(c == 1 && r == 1); }
  bool Font(System::TObject*, int c, int r, TGridDrawState, BTL::CFont& font) {
    fontAsked.insert({c, r});
    font.mColor = Vcl::Graphics::clRed;
    return true;
  }
  void EditInfo(System::TObject*, int c, int r, BTL::CEditInfo& info) {
    if (c == 1 && r == 1) info.ReadOnly = true;
    if (c == 2 && r == 1) info.MaxLength = 5;
  }
  std::vector<WORD> editKeys;
  void EditKey(System::TObject*, WORD& key, TShiftState) { editKeys.push_back(key); }
};

// The most inked pixel of the cell (farthest from white): the text colour.
QColor Ink(const QImage& img, const TRect& r) {
  QColor best(Qt::white);
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      QColor p = img.pixelColor(x, y);
      // The smallest sum of red, green and blue wins, which finds the text as long as it is darker
      // than the cell's background.
      if (p.red() + p.green() + p.blue() < best.red() + best.green() + best.blue()) best = p;
    }
  return best;
}

void ExpectColour(const QColor& got, Vcl::Graphics::TColor color) {
  QColor want = Vcl::Graphics::ToQColor(color);
  EXPECT_NEAR(got.red(), want.red(), 3);
  EXPECT_NEAR(got.green(), want.green(), 3);
  EXPECT_NEAR(got.blue(), want.blue(), 3);
}

TEST_F(StringGrid, DisabledCellsAreGreyAndAskForNoFont) {
  CellHooks hooks;
  grid_->SetCells(1, 1, u"HHHH");
  grid_->SetCells(2, 1, u"HHHH");
  grid_->setOnIsCellEnabled(FPtr_HasTextAttributes(&hooks, &CellHooks::Enabled));
  grid_->setOnGetCellFont(FPtr_GetCellFont(&hooks, &CellHooks::Font));
  // Takes the current row away from row 1, so the two cells under test are drawn without the
  // selection's colours.
  grid_->SetRow(2);
  form_.Show();
  QImage img = Grab();
  EXPECT_FALSE(hooks.fontAsked.count({1, 1}));
  EXPECT_TRUE(hooks.fontAsked.count({2, 1}));
  ExpectColour(Ink(img, grid_->CellRect(1, 1)), Vcl::Graphics::clGrayText);
  ExpectColour(Ink(img, grid_->CellRect(2, 1)), Vcl::Graphics::clRed);
  EXPECT_TRUE(grid_->DefaultDrawing()) << "restored after each cell";
}

// Characters as a keyboard types them: to the editor while it is open, else to the grid.
void TypeKeys(TCustomGrid* grid, const QString& text) {
  for (QChar ch : text) {
    // Chosen anew for each character: the first one goes to the grid and opens the editor, the
    // rest must go to the editor.
    QWidget* w = grid->EditorMode() ? grid->InplaceEditor()->QtWidget() : grid->QtWidget();
    QTest::keyClick(w, ch.toLatin1());
  }
}

TEST_F(StringGrid, EditInfoMakesTheInplaceEditorReadOnlyOrShort) {
  CellHooks hooks;
  grid_->SetOptions(grid_->Options() << goEditing);
  grid_->setOnGetEditInfo(FPtr_GetEditInfo(&hooks, &CellHooks::EditInfo));
  grid_->setOnEditKeyDown(FPtr_EditKeyDown(&hooks, &CellHooks::EditKey));
  grid_->SetCells(1, 1, u"fixed");
  form_.Show();
  grid_->SetFocus();
  TypeKeys(grid_, "xyz");
  ASSERT_TRUE(grid_->EditorMode());
  auto* editor = dynamic_cast<TCTL_InplaceEdit*>(grid_->InplaceEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->ReadOnly());
  EXPECT_EQ(editor->GetText(), u"fixed");
  UiDriver::PressKey(editor, VK_RETURN);
  EXPECT_EQ(grid_->Cells(1, 1), u"fixed");
  grid_->SetCol(2);
  TypeKeys(grid_, "abcdefgh");
  // Still the same editor object as for column 1, so this proves that the settings of the previous
  // cell are replaced.
  EXPECT_FALSE(editor->ReadOnly());
  EXPECT_EQ(editor->MaxLength(), 5);
  EXPECT_EQ(editor->GetText(), u"abcde");
  UiDriver::PressKey(editor, VK_RETURN);
  EXPECT_EQ(grid_->Cells(2, 1), u"abcde");
  EXPECT_FALSE(hooks.editKeys.empty()) << "the editor's keys reach OnEditKeyDown";
  EXPECT_EQ(hooks.editKeys.back(), VK_RETURN);
}

TEST_F(StringGrid, CtrlF11OpensTheGridView) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  int shown = 0;
  ui.OnModal(u"BTL_StringGridViewDialog", [&](Vcl::Forms::TCustomForm* form) {
    ++shown;
    // The dialog is modal, so without this the key press below would not return.
    UiDriver::CloseModal(form, Vcl::Controls::mrCancel);
  });
  form_.Show();
  UiDriver::PressKey(grid_, VK_F11, TShiftState() << ssCtrl);
  EXPECT_EQ(shown, 1);
}

TEST(StringGridRegistration, TheGridIsOnThePalettePageAndDestroyingItStopsItsTimer) {
  Ctl_stringgrid::Register();
  EXPECT_EQ(System::Classes::ComponentPage(TCTL_StringGrid::StaticClass()), u"TVR_BTL");
  Vcl::Forms::TForm form(nullptr);
  // Built outside the fixture because this test deletes the grid itself, while its form is still
  // alive.
  auto* grid = new TCTL_StringGrid(&form);
  grid->SetParent(&form);
  form.Show();
  grid->SetTimer();
  EXPECT_EQ(Win::RunningTimerCount(), 1);
  delete grid;
  EXPECT_EQ(Win::RunningTimerCount(), 0);
  TCTL_StringGrid::TimerProc(nullptr, 0, 99, 0);  // no grid: nothing
  form.Hide();
}

}  // namespace
