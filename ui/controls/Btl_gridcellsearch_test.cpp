/*
 * Runs the grid search against a real string grid while a scripted driver answers the modal find
 * dialog. A test queues inputs, places the current cell, calls Execute or Repeat, then checks the
 * result, the current cell and the number of message boxes. Inputs are consumed in order, one per
 * dialog, so a test must queue one before a call that opens the dialog. The last test instead
 * covers the cell view that ExecuteTestSupport opens for Ctrl+F11.
 */
#include "ui/controls/Btl_gridcellsearch.h"

#include <gtest/gtest.h>

#include "testsupport/TestTemp.h"
#include "ui/controls/Btl_gridtestsupport.h"
#include "ui/forms/Btl_finddlg.h"
#include "ui/forms/Btl_stringgridviewdlg.h"

namespace {

using Vcl::UiDriver;

struct FindInput {
  const char16_t* text;
  bool entireWord;
  bool matchCase;
  bool forward;
};

// Each modal find dialog takes the next input (null: Cancel) by typing and clicking.
class GridSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
    ui_.OnModal(u"FindDLG", [this](TCustomForm* form) {
      // A dialog without a queued input fails the test here, before the vector is read past its
      // end.
      ASSERT_LT(next_, inputs_.size());
      const FindInput* in = inputs_[next_++];
      auto* dlg = static_cast<TFindDLG*>(form);
      if (!in) {
        UiDriver::Click(dlg->fBtn_Cancel);
        return;
      }
      UiDriver::Type(dlg->fEdit, in->text);
      UiDriver::Check(dlg->fCB_EntireWord, in->entireWord);
      UiDriver::Check(dlg->fCB_MatchCase, in->matchCase);
      // Item 1 stands for forwards and item 0 for backwards; the click lands 5 pixels in, at half
      // the item's height.
      TRect item = dlg->fRG_UpDown->ItemRect(in->forward ? 1 : 0);
      UiDriver::ClickAt(dlg->fRG_UpDown, item.Left + 5, item.Top + item.Height() / 2);
      UiDriver::PressKey(dlg->fEdit, VK_RETURN);
    });
    // 1 fixed row and column; 4 x 4 cells, 3 x 3 searchable.
    grid_.SetColCount(4);
    grid_.SetRowCount(4);
  }
  void TearDown() override { TVR_IDS::Unload(); }
  int Boxes() const {
    int n = 0;
    for (const Vcl::UiEvent& e : ui_.Log()) n += e.kind == Vcl::UiKind::MessageBox;
    return n;
  }
  void At(int c, int r) {
    grid_.SetCol(c);
    grid_.SetRow(r);
  }
  std::pair<int, int> Cur() const { return {grid_.Col(), grid_.Row()}; }

  Vcl::ScriptedUiDriver ui_;
  // Declared after ui_, so the scope ends before the driver it points to is destroyed.
  Vcl::ScopedUiDriver scope_{&ui_};
  std::vector<const FindInput*> inputs_;
  size_t next_ = 0;
  TForm host_{nullptr};
  TStringGrid grid_{&host_};
};

const FindInput kAbcPart{u"abc", false, false, true};
const FindInput kAbcWhole{u"abc", true, false, true};
const FindInput kAbcCase{u"abc", false, true, true};
const FindInput kXUp{u"x", true, true, false};
const FindInput kX{u"x", true, true, true};

TEST_F(GridSearch, TextAndOptionsFindTheCells) {
  grid_.SetCells(2, 2, u"xABCx");
  grid_.SetCells(1, 0, u"abc");  // fixed cells are never visited
  struct Case {
    const FindInput* input;
    bool found;
  };
  // Against "xABCx", the part search ignores case and matches; the whole text differs from "abc"
  // even in upper case; the case-sensitive search finds no small "abc".
  const Case cases[] = {{&kAbcPart, true}, {&kAbcWhole, false}, {&kAbcCase, false}};
  for (const Case& c : cases) {
    At(1, 1);
    inputs_.push_back(c.input);
    BTL::CGridCellSearch search(&grid_);
    EXPECT_EQ(search.Execute(), c.found) << UTF8String(UnicodeString(c.input->text)).c_str();
    EXPECT_EQ(Cur(), c.found ? std::make_pair(2, 2) : std::make_pair(1, 1));
  }
  EXPECT_EQ(Boxes(), 2) << "one message per miss";
}

TEST_F(GridSearch, TheStartCellIsNeverTestedAndRepeatsWalkOn) {
  grid_.SetCells(2, 2, u"x");
  At(2, 2);
  BTL::CGridCellSearch search(&grid_);
  inputs_.push_back(&kX);
  // Eight steps test the other cells; the ninth returns to (2,2) and ends the walk before that
  // cell is tested.
  EXPECT_FALSE(search.Execute()) << "a match only in the start cell";
  EXPECT_EQ(Cur(), std::make_pair(2, 2));
  EXPECT_EQ(Boxes(), 1);

  grid_.SetCells(1, 1, u"x");
  grid_.SetCells(3, 3, u"x");
  At(1, 1);
  inputs_.push_back(&kX);
  ASSERT_TRUE(search.Execute());
  EXPECT_EQ(Cur(), std::make_pair(2, 2));
  // A repeat first passes over one further cell (3,2), then finds (3,3).
  ASSERT_TRUE(search.Repeat());
  EXPECT_EQ(Cur(), std::make_pair(3, 3));
  // Moved by hand: a new pass from (1,2); its repeat step passes (2,2) untested, then wraps.
  At(1, 2);
  grid_.SetCells(3, 3, u"");
  ASSERT_TRUE(search.Repeat());
  EXPECT_EQ(Cur(), std::make_pair(1, 1));
  EXPECT_EQ(Boxes(), 1);
}

TEST_F(GridSearch, BackwardsWrapsToTheLastCellAndCancelKeepsEverything) {
  grid_.SetCells(3, 3, u"x");
  At(1, 1);
  BTL::CGridCellSearch search(&grid_);
  inputs_.push_back(&kXUp);
  // One step back from (1,1) leaves the first data column and the first data row together, so both
  // wrap and (3,3) is the first cell tested.
  ASSERT_TRUE(search.Execute());
  EXPECT_EQ(Cur(), std::make_pair(3, 3));
  // Cancel: no search, the grid and the last options stay (Repeat still goes backwards).
  At(2, 1);
  inputs_.push_back(nullptr);
  EXPECT_FALSE(search.Execute());
  EXPECT_EQ(Cur(), std::make_pair(2, 1));
  EXPECT_EQ(search.getFindDialog()->getFindText(), u"x");
  grid_.SetCells(1, 1, u"x");
  ASSERT_TRUE(search.Repeat());
  EXPECT_EQ(Cur(), std::make_pair(3, 3)) << "from (2,1) the repeat step passes (1,1) untested";
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(GridSearch, RowsRemovedBetweenTwoSearchesEndTheWalk) {
  grid_.SetRowCount(10);
  grid_.SetCells(1, 2, u"x");
  At(1, 8);
  BTL::CGridCellSearch search(&grid_);
  inputs_.push_back(&kX);
  ASSERT_TRUE(search.Execute());
  EXPECT_EQ(Cur(), std::make_pair(1, 2));
  // The start cell (1,8) goes with the rows; the current cell stays where the search left it.
  grid_.SetCells(1, 2, u"");
  grid_.SetRowCount(4);
  // Row 8 cannot be reached in a grid of 4 rows, so the count ends the walk: of 9 searchable cells
  // one is used up by the repeat step, eight are tested, and the tenth step exceeds the limit.
  EXPECT_FALSE(search.Repeat());
  EXPECT_EQ(Boxes(), 1);
  // The miss limits the start row 8 to 3, the last row left, when it puts the grid back.
  EXPECT_LT(grid_.Row(), 4);
}

// ---------------------------------------------------------------------------
TEST(GridTestSupport, CtrlF11ShowsTheViewAndOtherShiftStatesDoNothing) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  std::vector<int> shown;
  ui.OnModal(u"BTL_StringGridViewDialog", [&](TCustomForm* form) {
    int n = 0;
    // Pos counts from 1, so this picks the components whose names begin with "cell_".
    for (int i = 0; i < form->ComponentCount(); ++i) n += form->Components(i)->Name().Pos(u"cell_") == 1;
    shown.push_back(n);
    // Ends the modal dialog; ExecuteTestSupport could not return before that.
    UiDriver::CloseModal(form, mrCancel);
  });
  TForm host(nullptr);
  TStringGrid grid(&host);
  grid.SetColCount(2);
  grid.SetRowCount(6);
  grid.SetRow(3);
  struct Case {
    WORD key;
    TShiftState shift;
    WORD keyAfter;
    int views;  // cell views shown; -1: no dialog
  };
  // A key of 0 afterwards means it was handled. In this 2 x 6 grid 12 views are as many as there
  // are cells, 4 only a part of them.
  const Case cases[] = {
      {VK_F11, TShiftState() << ssCtrl, 0, 4},
      {VK_F11, TShiftState() << ssCtrl << ssShift, 0, 12},
      {VK_F11, TShiftState() << ssCtrl << ssAlt, VK_F11, -1},
      {VK_F11, TShiftState(), VK_F11, -1},
      {VK_F12, TShiftState() << ssCtrl, VK_F12, -1},
  };
  for (const Case& c : cases) {
    shown.clear();
    WORD key = c.key;
    SCOPED_TRACE(int(&c - cases));
    BTL::ExecuteTestSupport(&grid, key, c.shift);
    EXPECT_EQ(key, c.keyAfter);
    // Comparing the whole vector also shows that the dialog opened just once, or not at all for
    // -1.
    EXPECT_EQ(shown, c.views < 0 ? std::vector<int>{} : std::vector<int>{c.views});
  }
  EXPECT_EQ(BTL_StringGridViewDialog, nullptr) << "the view goes with its holder";
}

}  // namespace
