// The DSB grid on a form over a client dataset, driven by real keys and mouse events: record
// moves by Alt+keys and by dragging the indicator (with the scroll timer), the clipboard and
// union keys, right clicks, the popup menu's items and their states, find keys, the
// set-column-values item, a grid over another dataset class, and the grid with its popup as
// pictures.
#include "db/datasets/Dsb_grid.h"
#include "db/datasets/Dsb_testrows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "db/controls/Db_dlg_setcolvalues.h"
#include "db/datasets/Dsb_clientdataset.h"
#include "db/datasets/Dsb_clipboard.h"
#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_clock.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "platform/win/Win_timers.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UiBoxes.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::ssRight;
using System::Classes::TShiftState;
using System::Types::TRect;
using Vcl::ScriptedUiDriver;
using Vcl::UiDriver;
using Vcl::Dbgrids::TBookmarkList;
using Vcl::Menus::TMenuItem;

const TShiftState kCtrl = TShiftState() << ssCtrl;
const TShiftState kAlt = TShiftState() << ssAlt;

// Gives exactly the listed flags. A set built here and passed to setOptions2 therefore also
// switches off the defaults kDSB_DG_Append, kDSB_DG_Insert and kDSB_DG_Delete unless they are
// listed.
TDSB_DBGridOptions Options2(std::initializer_list<EDSB_DBGridOptions> flags) {
  TDSB_DBGridOptions s;
  for (EDSB_DBGridOptions f : flags) s << f;
  return s;
}

class DsbGrid : public ::testing::Test {
 protected:
  // The DSB clipboard is a global that outlives a test, so it is emptied first; otherwise paste
  // states and counts would depend on the test that ran before. The borderless 300 x 200 form is
  // filled completely by the grid, so the two share their client coordinates.
  void SetUp() override {
    gDSB_Clipboard.Clear();
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(300);
    form_.SetClientHeight(200);
    form_.SetName(u"DsbForm");
    Fill(10);
    source_.SetDataSet(ds_);
    grid_ = new TDSB_Grid(&form_);
    grid_->SetName(u"Grid");
    grid_->SetParent(&form_);
    grid_->SetBounds(0, 0, 300, 200);
    grid_->SetOptions(grid_->Options() << Vcl::Dbgrids::dgMultiSelect);
    grid_->setDataSource(&source_);
    form_.Show();
    ui_.OnPopup([this](Vcl::Menus::TPopupMenu* menu, int, int) { popups_.push_back(menu); });
  }
  // Undoes the manual clock and the loaded texts for each test, although few tests set them. Doing
  // it here rather than in those tests also covers a test that an ASSERT ends early.
  void TearDown() override {
    System::Clock::ResumeClock();
    form_.Hide();
    TVR_IDS::Unload();
  }
  // Makes a new dataset with IDs 1 .. n and names N1 .. Nn, so until rows move, a record's ID
  // equals its RecNo. The former dataset stays alive under owner_, and source_ still points to it:
  // a caller that refills must call source_.SetDataSet(ds_) again.
  void Fill(int n) {
    ds_ = new TDSB_ClientDataSet(&owner_);
    auto* id = new TIntegerField(&owner_);
    id->SetFieldName(u"ID");
    id->SetDataSet(ds_);
    auto* name = new TStringField(&owner_);
    name->SetFieldName(u"NAME");
    name->SetSize(20);
    name->SetDataSet(ds_);
    // Both fields are attached while the dataset is still closed, so it opens with ID as column 0
    // and NAME as column 1.
    ds_->Open();
    for (int i = 1; i <= n; ++i) {
      ds_->Append();
      id->SetAsInteger(i);
      name->SetAsString(u"N" + UnicodeString(i));
      ds_->Post();
    }
    // The appends leave the cursor on the last record; tests that set no position rely on starting
    // at record 1.
    ds_->First();
  }
  // The IDs in record order.
  std::string Ids() { return DsbTest::Ids(ds_); }
  // The identity of the current record, in contrast to RecNo, which is its position. After a move
  // the tests compare both: the ID must stay the same while RecNo changes.
  int Id() { return ds_->FieldByName(u"ID")->AsInteger(); }
  void Select(std::initializer_list<int> recNos) { DsbTest::Select(ds_, grid_, recNos); }
  std::string SelectedRecNos() { return DsbTest::SelectedRecNos(grid_); }

  void Press(WORD key, TShiftState shift = {}) { UiDriver::PressKey(grid_, key, shift); }
  // A real Qt button or move event on the grid's window; the left button is held between
  // press and release.
  void Mouse(QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = grid_->QtWidget();
    // Qt reports the buttons still down after the event, so a release carries none, while a press
    // and a move carry the left one. A move in turn names no button as its cause.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, mods);
    QApplication::sendEvent(w, &e);
  }
  // The centre of a cell in grid coordinates. Column 0 is the indicator and row 0 the titles, so
  // while the grid is not scrolled, row n shows record n.
  QPoint Middle(int col, int row) {
    const TRect r = grid_->CellRect(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // One tick of the scroll timer's 60 ms, delivered by the loop.
  void Tick() {
    // The clock has to be in manual mode already (SetManualClock). Advancing it only makes the
    // timer due; ProcessMessages is what delivers the message to the grid.
    System::Clock::AdvanceManualClock(60);
    Vcl::Forms::Application->ProcessMessages();
  }
  // Opens the grid's context menu as a right click does.
  void ContextMenu() {
    QWidget* w = grid_->QtWidget();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40), w->mapToGlobal(QPoint(40, 40)));
    QApplication::sendEvent(w, &event);
  }
  TMenuItem* Item(int tag) {
    if (!grid_->getEditPopup()) return nullptr;
    TMenuItem* root = grid_->getEditPopup()->Items();
    // Searches by tag because the index is no guide: separators and items left out by Options2
    // shift the positions. An unknown tag gives null.
    for (int i = 0; i < root->Count(); ++i)
      if (root->Items(i)->Tag() == tag) return root->Items(i);
    return nullptr;
  }
  // The items in order: their tags, "-" for a line.
  std::string Items() {
    // Needs an existing popup, unlike Item(), which checks for one.
    std::string s;
    TMenuItem* root = grid_->getEditPopup()->Items();
    for (int i = 0; i < root->Count(); ++i) {
      TMenuItem* item = root->Items(i);
      s += std::string(s.empty() ? "" : ",") + (item->IsLine() ? std::string("-") : std::to_string(item->Tag()));
    }
    return s;
  }
  // The enabled state of every item but the lines after the popup opened, as "1" and "0".
  std::string Enabled() {
    // The states are set as the menu pops up, so it has to be opened before they are read; each
    // call thus also adds an entry to popups_. With all nine items present, the character at
    // position n belongs to tag n.
    ContextMenu();
    std::string s;
    TMenuItem* root = grid_->getEditPopup()->Items();
    for (int i = 0; i < root->Count(); ++i)
      if (!root->Items(i)->IsLine()) s += root->Items(i)->Enabled() ? "1" : "0";
    return s;
  }
  int Modals(const char* className) {
    // Counts over the whole log since its last clearing, so successive checks in one test expect
    // running totals.
    int n = 0;
    for (const Vcl::UiEvent& e : ui_.Log()) n += e.kind == Vcl::UiKind::Modal && e.text.ToUtf8() == className;
    return n;
  }

  // The order of these members matters, since they are destroyed in reverse: the form with its
  // grid goes first, then the data source, then owner_ with all datasets, and the UI driver last.
  // Nothing is left pointing at a destroyed dataset or driver while the grid is torn down.
  ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scoped_{&ui_};
  std::vector<Vcl::Menus::TPopupMenu*> popups_;
  TComponent owner_{nullptr};
  TDSB_ClientDataSet* ds_ = nullptr;
  TDataSource source_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
  // Owned by form_, as ds_ is owned by owner_; neither is deleted by the fixture.
  TDSB_Grid* grid_ = nullptr;
};

// ---------------------------------------------------------------------------
// Keys.

TEST_F(DsbGrid, AltKeysMoveTheCurrentRecordAndStopAtTheEnds) {
  grid_->setOptions2(Options2({kDSB_DG_RowMoving}));
  // One key press on a fresh 1 .. 10: the start position, the key, the expected order and the
  // expected position. For example Home on record 6 puts it in front, shifts 1 .. 5 down by one
  // and ends at RecNo 1. Up on the first and Down on the last record change nothing.
  struct Case {
    int from;
    WORD key;
    const char* ids;
    int recNo;
  } cases[] = {
      {1, VK_UP, "1,2,3,4,5,6,7,8,9,10", 1},
      {10, VK_DOWN, "1,2,3,4,5,6,7,8,9,10", 10},
      {4, VK_UP, "1,2,4,3,5,6,7,8,9,10", 3},
      {6, VK_HOME, "6,1,2,3,4,5,7,8,9,10", 1},
      {3, VK_END, "1,2,4,5,6,7,8,9,10,3", 10},
      {1, VK_HOME, "1,2,3,4,5,6,7,8,9,10", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    Fill(10);
    source_.SetDataSet(ds_);
    ds_->SetRecNo(c.from);
    const int id = Id();
    Press(c.key, kAlt);
    EXPECT_EQ(Ids(), c.ids);
    EXPECT_EQ(ds_->RecNo(), c.recNo);
    EXPECT_EQ(Id(), id) << "the cursor stays on the moved record";
  }
  // Without the option Alt+Down moves nothing.
  grid_->setOptions2(TDSB_DBGridOptions());
  // The last case above was a move without effect, so the records are still in the order 1 .. 10
  // and any move here would show.
  ds_->SetRecNo(2);
  Press(VK_DOWN, kAlt);
  EXPECT_EQ(Ids(), "1,2,3,4,5,6,7,8,9,10");
}

TEST_F(DsbGrid, AltDownMovesTheSelectedRowsTogetherAndKeepsThemSelected) {
  grid_->setOptions2(Options2({kDSB_DG_RowMoving}));
  Select({3, 4});
  // Rows 3 and 4 move as a block: record 5 steps in front of them, which gives 1,2,5,3,4 and puts
  // the selection at positions 4 and 5. The selection has to follow the records, or the End key
  // below would move the wrong rows.
  Press(VK_DOWN, kAlt);
  EXPECT_EQ(Ids(), "1,2,5,3,4,6,7,8,9,10");
  EXPECT_EQ(SelectedRecNos(), "4,5");
  EXPECT_EQ(Id(), 4) << "the cursor stays on its record";
  // The block goes from positions 4 and 5 to 9 and 10 and keeps its inner order, 3 before 4.
  Press(VK_END, kAlt);
  EXPECT_EQ(Ids(), "1,2,5,6,7,8,9,10,3,4");
  EXPECT_EQ(SelectedRecNos(), "9,10");
}

TEST_F(DsbGrid, CtrlKeysWithoutTheClipboardOptionReachOnlyThePlatformGrid) {
  grid_->setOptions2(Options2({kDSB_DG_RowMoving}));
  Select({2, 3});
  Press('C', kCtrl);
  EXPECT_EQ(gDSB_Clipboard.GetCount(), 0);
  Press('A', kCtrl);
  EXPECT_EQ(SelectedRecNos(), "2,3");
  // Ctrl+Down is the platform's Down (one record), not the extension's jump to the last row.
  ds_->First();
  // With exactly Ctrl held the key skips the grid extension, so the cursor goes from 1 to 2 and
  // not to 10.
  Press(VK_DOWN, kCtrl);
  EXPECT_EQ(ds_->RecNo(), 2);
  // Alt+Down goes to the grid's own handling first.
  grid_->SelectedRows()->Clear();
  // Rows 2 and 3 were still selected and would have moved together; with the selection cleared
  // only the current record 2 moves, past record 3.
  Press(VK_DOWN, kAlt);
  EXPECT_EQ(ds_->RecNo(), 3);
  EXPECT_EQ(Ids(), "1,3,2,4,5,6,7,8,9,10");
}

TEST_F(DsbGrid, ClipboardKeysCutCopyPasteAndSelectAll) {
  // kDSB_DG_Delete is needed along with the clipboard option because a cut removes rows; without
  // it the Ctrl+X below would leave them in place.
  grid_->setOptions2(Options2({kDSB_DG_CutCopyPaste, kDSB_DG_Delete}));
  Select({2, 5});
  Press('C', kCtrl);
  EXPECT_EQ(gDSB_Clipboard.GetCount(), 2);
  grid_->SelectedRows()->Clear();
  ds_->SetRecNo(8);
  // The rows go in before the current record 8, so copies of 2 and 5 take positions 8 and 9 and
  // old record 8 becomes the tenth. They are selected afterwards, which is why the following
  // Ctrl+X removes just these two and restores the old order.
  Press('V', kCtrl);
  EXPECT_EQ(Ids(), "1,2,3,4,5,6,7,2,5,8,9,10");
  EXPECT_EQ(SelectedRecNos(), "8,9");
  Press('X', kCtrl);
  EXPECT_EQ(Ids(), "1,2,3,4,5,6,7,8,9,10");
  Press('A', kCtrl);
  EXPECT_EQ(SelectedRecNos(), "1,2,3,4,5,6,7,8,9,10");
  // Read-only: cut and paste do nothing, copy still copies.
  grid_->SelectedRows()->Clear();
  grid_->SetReadOnly(true);
  Press('X', kCtrl);
  Press('V', kCtrl);
  EXPECT_EQ(Ids(), "1,2,3,4,5,6,7,8,9,10");
  Press('C', kCtrl);
  // No row is selected any more, so the copy takes the current record alone. The count falls from
  // 2 to 1, which shows that a copy replaces the clipboard's content and does not add to it.
  EXPECT_EQ(gDSB_Clipboard.GetCount(), 1);
}

TEST_F(DsbGrid, CtrlUAsksFirstAndUnitesOnlyOnYes) {
  grid_->setOptions2(Options2({kDSB_DG_CutCopyPaste, kDSB_DG_Unite}));
  ds_->SetRecNo(3);
  // Record 3 gets an empty NAME so that the union has something to fill in: record 3 survives as
  // the first selected row and takes N6 from record 6, which disappears.
  ds_->Edit();
  ds_->FieldByName(u"NAME")->Clear();
  ds_->Post();
  Select({3, 6});
  // The answer is queued before the key press, because the question is asked and answered while
  // Press runs.
  ui_.Push(Vcl::kIDNO);
  Press('U', kCtrl);
  EXPECT_EQ(QxTest::Boxes(ui_), "kIDS_UndoIsNotPossible");
  ASSERT_EQ(ui_.Log().size(), 1u);
  EXPECT_EQ(ui_.Log()[0].flags, 52);
  EXPECT_EQ(Ids(), "1,2,3,4,5,6,7,8,9,10");
  ui_.Push(Vcl::kIDYES);
  Press('U', kCtrl);
  EXPECT_EQ(Ids(), "1,2,3,4,5,7,8,9,10");
  EXPECT_EQ(SelectedRecNos(), "3");
  EXPECT_EQ(Id(), 3);
  EXPECT_EQ(ds_->FieldByName(u"NAME")->AsString(), u"N6");
  // Read-only: nothing is asked.
  ui_.ClearLog();
  // The log was emptied just before, so an empty log at the end means that the read-only grid did
  // not even ask.
  grid_->SetReadOnly(true);
  Press('U', kCtrl);
  EXPECT_TRUE(ui_.Log().empty());
}

TEST_F(DsbGrid, FindKeysReachTheFindController) {
  // Every find opens the find dialog; nobody answers it.
  grid_->setOptions2(Options2({kDSB_DG_Find}));
  Press(VK_F3);
  EXPECT_EQ(Modals("TDLG_EasyFind"), 1) << "repeating without a search finds anew";
  Press('F', kCtrl);
  EXPECT_EQ(Modals("TDLG_EasyFind"), 2);
  ds_->Edit();
  Press('F', kCtrl);
  EXPECT_EQ(Modals("TDLG_EasyFind"), 2) << "not while editing";
  // Editing has to end before the option is switched off; otherwise the edit state alone would
  // keep the dialog away and the last check would prove nothing about the option.
  ds_->Cancel();
  grid_->setOptions2(TDSB_DBGridOptions());
  Press('F', kCtrl);
  Press(VK_F3);
  EXPECT_EQ(Modals("TDLG_EasyFind"), 2) << "not without the option";
}

TEST_F(DsbGrid, DeleteAsksWithTheQuestionForTheSelectionWhenTheGridConfirms) {
  grid_->setOptions2(Options2({kDSB_DG_Delete}));
  Select({2, 4});
  ui_.Push(Vcl::Controls::mrCancel);
  grid_->DelSelectedRows();
  EXPECT_EQ(QxTest::Boxes(ui_), "Delete all selected records?");
  EXPECT_EQ(Ids(), "1,2,3,4,5,6,7,8,9,10");
  ui_.Push(Vcl::Controls::mrOk);
  grid_->DelSelectedRows();
  EXPECT_EQ(Ids(), "1,3,5,6,7,8,9,10");
  ui_.ClearLog();
  ds_->SetRecNo(1);
  ui_.Push(Vcl::Controls::mrOk);
  // The first deletion left no selected rows, so the question is now the one for a single record,
  // and only record 1 goes.
  grid_->DelSelectedRows();
  EXPECT_EQ(QxTest::Boxes(ui_), "Delete record?");
  EXPECT_EQ(Ids(), "3,5,6,7,8,9,10");
  // Without dgConfirmDelete nothing is asked; without the option nothing is deleted.
  ui_.ClearLog();
  // With the cursor now on record 3, the unconfirmed call removes it without a question; the log
  // stays empty to the end of the test.
  grid_->SetOptions(grid_->Options() >> Vcl::Dbgrids::dgConfirmDelete);
  grid_->DelSelectedRows();
  EXPECT_EQ(Ids(), "5,6,7,8,9,10");
  grid_->setOptions2(TDSB_DBGridOptions());
  grid_->DelSelectedRows();
  EXPECT_EQ(Ids(), "5,6,7,8,9,10");
  EXPECT_TRUE(ui_.Log().empty());
}

TEST_F(DsbGrid, KeysThatWouldChangeRecordsFollowTheAppendInsertAndDeleteOptions) {
  // Each case gives the start position, the key, and the state and record count expected after it.
  // An insert or append that is let through ends in dsInsert with the count still 10, because the
  // new record is not posted; only Ctrl+Del changes the count, to 9.
  struct Case {
    const char* name;
    TDSB_DBGridOptions options;
    int from;
    WORD key;
    TShiftState shift;
    TDataSetState state;
    int count;
  } cases[] = {
      {"insert", Options2({kDSB_DG_Insert, kDSB_DG_Append}), 3, VK_INSERT, {}, dsInsert, 10},
      {"no insert", Options2({kDSB_DG_Append, kDSB_DG_Delete}), 3, VK_INSERT, {}, dsBrowse, 10},
      {"append", Options2({kDSB_DG_Append, kDSB_DG_Insert}), 10, VK_DOWN, {}, dsInsert, 10},
      {"no append", Options2({kDSB_DG_Insert, kDSB_DG_Delete}), 10, VK_DOWN, {}, dsBrowse, 10},
      {"delete", Options2({kDSB_DG_Delete}), 3, VK_DELETE, kCtrl, dsBrowse, 9},
      {"no delete", Options2({kDSB_DG_Append, kDSB_DG_Insert}), 3, VK_DELETE, kCtrl, dsBrowse, 10},
  };
  // Without this Ctrl+Del would ask for confirmation, and no answer is queued.
  grid_->SetOptions(grid_->Options() >> Vcl::Dbgrids::dgConfirmDelete);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(10);
    source_.SetDataSet(ds_);
    grid_->setOptions2(c.options);
    ds_->SetRecNo(c.from);
    Press(c.key, c.shift);
    EXPECT_EQ(ds_->State(), c.state);
    EXPECT_EQ(ds_->RecordCount(), c.count);
    // A key that is not permitted is handled with the grid switched to read-only for its duration,
    // so the flag has to be back to false after each key, also after a refused one.
    EXPECT_FALSE(grid_->ReadOnly()) << "the grid's own state comes back";
    // Drops the unposted record of the insert and append cases before the next round replaces the
    // dataset.
    ds_->Cancel();
  }
}

TEST_F(DsbGrid, GoToAndResetBookmarks) {
  // Grid coordinates count the indicator column and the title row: column 2 is the data column
  // with index 1, and row 4 is record 4.
  grid_->GoTo(2, 4);
  EXPECT_EQ(ds_->RecNo(), 4);
  EXPECT_EQ(grid_->SelectedIndex(), 1);
  Select({6, 8});
  ds_->SetRecNo(1);
  grid_->ResetBookmarks();
  EXPECT_EQ(ds_->RecNo(), 6) << "back on the first selected row";
  EXPECT_EQ(grid_->SelectedRows()->Count(), 0);
  // With no row selected there is no place to return to, so a second call leaves the cursor where
  // it is.
  grid_->ResetBookmarks();
  EXPECT_EQ(ds_->RecNo(), 6);
}

// ---------------------------------------------------------------------------
// Mouse.

TEST_F(DsbGrid, DraggingAnIndicatorThreeRowsUpMovesItsRecord) {
  grid_->setOptions2(Options2({kDSB_DG_RowMoving}));
  Mouse(QEvent::MouseButtonPress, Middle(0, 6));
  EXPECT_TRUE(grid_->IsRowMoving());
  EXPECT_EQ(ds_->RecNo(), 6) << "the press makes the row current";
  EXPECT_TRUE(ds_->IsBusy());
  // The drag starts on the indicator but goes on over column 1: once it is running only the row
  // counts. Record 6 passes 5, 4 and 3 one at a time and ends at position 3.
  Mouse(QEvent::MouseMove, Middle(1, 5));
  Mouse(QEvent::MouseMove, Middle(1, 4));
  Mouse(QEvent::MouseMove, Middle(1, 3));
  Mouse(QEvent::MouseButtonRelease, Middle(1, 3));
  EXPECT_FALSE(grid_->IsRowMoving());
  EXPECT_FALSE(ds_->IsBusy());
  EXPECT_EQ(Ids(), "1,2,6,3,4,5,7,8,9,10");
  EXPECT_EQ(Id(), 6);
  EXPECT_EQ(ds_->RecNo(), 3);
  // Without the option a press on the indicator only moves the cursor.
  grid_->setOptions2(TDSB_DBGridOptions());
  Mouse(QEvent::MouseButtonPress, Middle(0, 8));
  EXPECT_FALSE(grid_->IsRowMoving());
  // Row 2 is crossed with the button held, yet both the order and the cursor on record 8 stay,
  // since no row move was started.
  Mouse(QEvent::MouseMove, Middle(1, 2));
  Mouse(QEvent::MouseButtonRelease, Middle(1, 2));
  EXPECT_EQ(Ids(), "1,2,6,3,4,5,7,8,9,10");
  EXPECT_EQ(ds_->RecNo(), 8);
}

TEST_F(DsbGrid, HoldingOverTheTitlesMovesTheRecordOneRowPerTimerTickUntilFirst) {
  // The clock is stopped before the drag starts the timer, so ticks come only from Tick() and not
  // from the real time the test takes.
  System::Clock::SetManualClock(1000);
  ds_->Close();
  Fill(30);
  source_.SetDataSet(ds_);
  grid_->setOptions2(Options2({kDSB_DG_RowMoving}));
  ds_->SetRecNo(20);
  const int row = grid_->Row();
  ASSERT_GT(row, 1);
  // RowCount includes the title row. Fewer than 20 visible rows guarantee that record 20 can only
  // be shown in a scrolled grid, with records hidden above it to scroll through.
  const int visible = grid_->RowCount() - 1;
  ASSERT_LT(visible, 20) << "the grid shows a part of the records";
  Mouse(QEvent::MouseButtonPress, Middle(0, row));
  ASSERT_TRUE(grid_->IsRowMoving());
  ASSERT_EQ(Id(), 20);
  // Over the titles: the record goes to the row just above the first one shown.
  Mouse(QEvent::MouseMove, QPoint(Middle(1, 0).x(), Middle(1, 0).y()));
  EXPECT_EQ(Win::RunningTimerCount(), 1);
  int recNo = ds_->RecNo();
  // The first row shown holds record 20 - row + 1, so the row just above it is 20 - row. With
  // record 20 in grid row 10, for instance, the grid starts at record 11 and the move ends at 10.
  EXPECT_EQ(recNo, 20 - row);
  EXPECT_EQ(Id(), 20);
  // Ends after a known number of rounds: a tick that does not move the record by exactly one fails
  // an ASSERT and leaves the test, so the loop cannot hang.
  while (recNo > 1) {
    Tick();
    ASSERT_EQ(ds_->RecNo(), recNo - 1) << "one row per tick";
    ASSERT_EQ(Id(), 20);
    recNo = ds_->RecNo();
  }
  Tick();
  EXPECT_EQ(ds_->RecNo(), 1) << "first stays first";
  Mouse(QEvent::MouseButtonRelease, QPoint(Middle(1, 0).x(), Middle(1, 0).y()));
  EXPECT_EQ(Win::RunningTimerCount(), 0);
  EXPECT_FALSE(grid_->IsRowMoving());
  EXPECT_EQ(Ids().substr(0, 5), "20,1,");
  // Back over a data row the timer stops.
  ds_->SetRecNo(5);
  // Takes the row from the grid, because the position of record 5 in the window depends on how far
  // the grid is scrolled.
  Mouse(QEvent::MouseButtonPress, Middle(0, grid_->Row()));
  Mouse(QEvent::MouseMove, Middle(1, 0));
  EXPECT_EQ(Win::RunningTimerCount(), 1);
  Mouse(QEvent::MouseMove, Middle(1, 3));
  EXPECT_EQ(Win::RunningTimerCount(), 0);
  Mouse(QEvent::MouseButtonRelease, Middle(1, 3));
}

TEST_F(DsbGrid, ARightClickReachesThePlatformGridOnlyWithItsOption) {
  int presses = 0;
  struct Counter {
    int* n;
    void Down(System::TObject*, Vcl::Controls::TMouseButton, TShiftState, int, int) { ++*n; }
  } counter{&presses};
  grid_->SetOnMouseDown(Vcl::Controls::TMouseEvent(&counter, &Counter::Down));
  grid_->setOptions2(Options2({kDSB_DG_RowMoving}));
  const TRect cell = grid_->CellRect(0, 4);
  // A right click on an indicator cell with row moving on: it must not reach the handler, move the
  // cursor or start a drag.
  UiDriver::ClickIn(grid_, cell, TShiftState() << ssRight);
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(ds_->RecNo(), 1);
  EXPECT_FALSE(grid_->IsRowMoving());
  grid_->setOptions2(Options2({kDSB_DG_RightMouseButton}));
  UiDriver::ClickIn(grid_, grid_->CellRect(1, 4), TShiftState() << ssRight);
  EXPECT_EQ(presses, 1);
  // A left press needs no option, so the handler's count rises to 2.
  UiDriver::ClickIn(grid_, grid_->CellRect(1, 4));
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(ds_->RecNo(), 4);
}

TEST_F(DsbGrid, APlainClickUnselectsTheCurrentRow) {
  Select({2, 3});
  // The plain click takes only the clicked row 3 out of the selection; row 2 stays selected.
  UiDriver::ClickIn(grid_, grid_->CellRect(1, 3));
  EXPECT_EQ(SelectedRecNos(), "2");
  UiDriver::ClickIn(grid_, grid_->CellRect(1, 5), kCtrl);
  EXPECT_EQ(SelectedRecNos(), "2,5") << "Ctrl adds the row";
}

// A DSB grid whose control handling takes every drag.
class TakingGrid : public TDSB_Grid {
 public:
  explicit TakingGrid(TComponent* owner) : TDSB_Grid(owner) {}

 protected:
  void DragOver(System::TObject* source, int x, int y, Vcl::Controls::TDragState state, bool& accept) override {
    // The inherited handling runs first, and its answer is then overruled, so that Qt goes on
    // sending moves and the drop to this grid.
    TDSB_Grid::DragOver(source, x, y, state, accept);
    accept = true;
  }
};

TEST_F(DsbGrid, DragsSkipTheDataGridsOwnScrolling) {
  auto* g = new TakingGrid(&form_);
  g->SetParent(&form_);
  g->SetBounds(0, 0, 300, 200);
  g->setDataSource(&source_);
  grid_->Hide();
  QMimeData data;
  data.setText(QStringLiteral("x"));
  // The last visible row, the edge where a data grid would scroll during a drag.
  const TRect r = g->CellRect(1, g->RowCount() - 1);
  const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g->QtWidget(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  // Several moves over the same place, as from a held mouse; each would be a chance to scroll the
  // cursor off record 1.
  for (int i = 0; i < 3; ++i) {
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->QtWidget(), &move);
  }
  EXPECT_EQ(ds_->RecNo(), 1) << "the last row does not scroll";
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g->QtWidget(), &drop);
}

// ---------------------------------------------------------------------------
// The popup menu.

TEST_F(DsbGrid, PopupItemsFollowOptions2) {
  // The item tags are 1 cut, 2 copy, 3 paste, 4 delete, 5 set column values, 6 select all, 7
  // unite, 8 find, 9 find again. In these cases item 6 needs multi-selection together with a
  // clipboard, delete or unite option.
  struct Case {
    TDSB_DBGridOptions options;
    bool multiSelect;
    const char* items;
  } cases[] = {
      {Options2({kDSB_DG_Find}), true, "-,8,9"},
      {Options2({kDSB_DG_CutCopyPaste}), true, "1,2,3,6"},
      {Options2({kDSB_DG_CutCopyPaste}), false, "1,2,3"},
      {Options2({kDSB_DG_Delete, kDSB_DG_Unite}), true, "4,6,-,7"},
      {Options2({kDSB_DG_Unite}), true, "6,7"},
      {Options2({kDSB_DG_SetColValues}), false, "5"},
      {Options2({kDSB_DG_CutCopyPaste, kDSB_DG_Delete, kDSB_DG_SetColValues, kDSB_DG_Unite, kDSB_DG_Find}), true,
       "1,2,3,4,5,6,-,7,-,8,9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    auto* g = new TDSB_Grid(&form_);
    // The multi-selection is settled before setOptions2, because that call creates the popup with
    // its items.
    if (!c.multiSelect) g->SetOptions(g->Options() >> Vcl::Dbgrids::dgMultiSelect);
    if (c.multiSelect) g->SetOptions(g->Options() << Vcl::Dbgrids::dgMultiSelect);
    g->setOptions2(TDSB_DBGridOptions(c.options) << kDSB_DG_EditPopup);
    // Items() reads grid_, so the new grid takes its place for the checks; the swap back below
    // keeps the fixture's own grid from being deleted.
    std::swap(g, grid_);
    ASSERT_NE(grid_->getEditPopup(), nullptr);
    EXPECT_EQ(Items(), c.items);
    EXPECT_EQ(grid_->getEditPopup()->Owner(), &form_);
    std::swap(g, grid_);
    delete g;
  }
  // No popup of its own when the grid has one, and none without the option.
  Vcl::Menus::TPopupMenu other(&form_);
  grid_->SetPopupMenu(&other);
  grid_->setOptions2(Options2({kDSB_DG_EditPopup, kDSB_DG_Find}));
  EXPECT_EQ(grid_->getEditPopup(), nullptr);
  grid_->SetPopupMenu(nullptr);
  grid_->setOptions2(Options2({kDSB_DG_Find}));
  EXPECT_EQ(grid_->getEditPopup(), nullptr);
}

TEST_F(DsbGrid, PopupStatesFollowTheDatasetTheGridAndTheSelection) {
  grid_->setOptions2(Options2({kDSB_DG_EditPopup, kDSB_DG_CutCopyPaste, kDSB_DG_Delete, kDSB_DG_SetColValues,
                               kDSB_DG_Unite, kDSB_DG_Find}));
  grid_->SetSelectedIndex(1);
  // Items 1 2 3 4 5 6 7 8 9.
  EXPECT_EQ(Enabled(), "110111011") << "no paste before a copy, no union with one row";
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0], grid_->getEditPopup());
  Select({2, 3});
  // Copying two rows changes two states at once: paste has content to insert, and the two selected
  // rows can be united, so all nine items are on.
  UiDriver::ClickMenu(Item(2));
  EXPECT_EQ(gDSB_Clipboard.GetCount(), 2);
  EXPECT_EQ(Enabled(), "111111111");
  grid_->SetReadOnly(true);
  EXPECT_EQ(Enabled(), "000000011") << "read-only: find only";
  grid_->SetReadOnly(false);
  // The clipboard keeps its two rows when the dataset is emptied, which is why paste alone stays
  // on.
  ds_->DeleteAllRecords();
  EXPECT_EQ(Enabled(), "001000000") << "empty: only paste";
}

TEST_F(DsbGrid, APasteWithoutTheDeleteOptionInsertsAtTheCursorAndKeepsTheOldRows) {
  grid_->setOptions2(Options2({kDSB_DG_EditPopup, kDSB_DG_CutCopyPaste}));
  Select({2, 3});
  UiDriver::ClickMenu(Item(2));
  grid_->SelectedRows()->Clear();
  Select({5});
  // The cursor is moved off the selected row 5 to show that the cursor decides the place: the
  // copies of 2 and 3 go in before record 7, at positions 7 and 8.
  ds_->SetRecNo(7);
  ContextMenu();
  ASSERT_TRUE(Item(3)->Enabled());
  UiDriver::ClickMenu(Item(3));
  EXPECT_EQ(Ids(), "1,2,3,4,5,6,2,3,7,8,9,10") << "row 5 stays";
  EXPECT_EQ(SelectedRecNos(), "7,8") << "the pasted rows are the selection";
  // Cut needs the delete option: nothing happens.
  UiDriver::ClickMenu(Item(1));
  EXPECT_EQ(Ids(), "1,2,3,4,5,6,2,3,7,8,9,10");
}

TEST_F(DsbGrid, TheSetColumnValuesItemOpensTheDialogForTheSelectedColumn) {
  grid_->setOptions2(Options2({kDSB_DG_EditPopup, kDSB_DG_SetColValues}));
  grid_->SetSelectedIndex(1);
  std::string field;
  // Runs while the dialog is open, so the field name has to be read here. Cancelling keeps the
  // dialog from writing any values.
  ui_.OnModal(u"TDB_DLG_SetColValues", [&](Vcl::Forms::TCustomForm* form) {
    field = static_cast<TDB_DLG_SetColValues*>(form)->getField()->FieldName().ToUtf8();
    UiDriver::CloseModal(form, Vcl::Controls::mrCancel);
  });
  ContextMenu();
  ASSERT_TRUE(Item(5)->Enabled());
  UiDriver::ClickMenu(Item(5));
  EXPECT_EQ(field, "NAME");
  EXPECT_EQ(Ids(), "1,2,3,4,5,6,7,8,9,10");
}

TEST_F(DsbGrid, TheGridWithItsPopupAsPictures) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  grid_->setOptions2(Options2({kDSB_DG_EditPopup, kDSB_DG_CutCopyPaste, kDSB_DG_Delete, kDSB_DG_Unite,
                               kDSB_DG_Find}));
  Select({2, 3});
  QxTest::TempDir dir;
  ASSERT_TRUE(UiDriver::Grab(&form_, dir.ufile("grid.png")));
  QImage grid(QString::fromStdString(dir.file("grid.png")));
  EXPECT_EQ(grid.width(), 300);
  EXPECT_EQ(grid.height(), 200);
  // The selected rows are drawn in the highlight colour.
  const TRect selected = grid_->CellRect(1, 2), plain = grid_->CellRect(1, 4);
  // Samples three pixels from the right edge, clear of the short names at the left, so the
  // comparison sees the background and not text.
  EXPECT_NE(grid.pixel(selected.Right - 3, selected.Top + 3), grid.pixel(plain.Right - 3, plain.Top + 3));

  // Opened first so that the item states are up to date before the Qt menu is built from them.
  // Paste is off because SetUp emptied the clipboard; unite is on because two rows are selected.
  ContextMenu();
  std::unique_ptr<QMenu> menu(grid_->getEditPopup()->NewQtMenu());
  // The menu shows each caption with its short-cut after a tab.
  std::vector<std::string> shown;
  for (QAction* a : menu->actions())
    shown.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->isEnabled() ? "" : " (off)"));
  const std::vector<std::string> expected = {
      "Cu&t rows\tCtrl+X", "&Copy rows\tCtrl+C", "&Paste rows\tCtrl+V (off)", "&Delete rows",
      "Select &all rows\tCtrl+A", "-", "&Unite rows\tCtrl+U", "-", "&Find...\tCtrl+F", "Find &again\tF3"};
  EXPECT_EQ(shown, expected);
  menu->adjustSize();
  const QPixmap picture = menu->grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromStdString(dir.file("popup.png")), "PNG"));
  // Keeps a copy outside the temporary directory when the variable names a folder; the process ID
  // in the name stops parallel runs from overwriting each other.
  if (const char* keep = std::getenv("QX_KEEP_GRABS"))
    picture.save(QString::fromUtf8(keep) + "/DsbPopup_" + QString::number(getpid()) + ".png", "PNG");
  // Ten entries, eight commands and two lines, at more than 8 pixels each on average: a rough
  // check that the menu was laid out, independent of the font.
  EXPECT_GT(picture.height(), 8 * 10);
}

// ---------------------------------------------------------------------------
// Another dataset and the palette.

TEST_F(DsbGrid, AGridOverAnotherDatasetClassIsNeverActive) {
  TClientDataSet other(nullptr);
  other.FieldDefs().Add(u"ID", ftInteger);
  other.CreateDataSet();
  for (int i = 1; i <= 5; ++i) {
    other.Append();
    other.Fields(0)->SetAsInteger(i);
    other.Post();
  }
  other.First();
  TDataSource otherSource(nullptr);
  otherSource.SetDataSet(&other);
  grid_->setDataSource(&otherSource);
  grid_->setOptions2(Options2({kDSB_DG_RowMoving, kDSB_DG_CutCopyPaste, kDSB_DG_Delete, kDSB_DG_Unite}));
  EXPECT_FALSE(grid_->IsActive());
  EXPECT_EQ(grid_->GetDSBDataSet(), nullptr);
  // A position other than the first, so that a cursor moved by a key, a command or the click on
  // row 1 would be noticed at the end.
  other.SetRecNo(3);
  // All row commands need a TDSB_DataSet behind the data source. This one is open and has rows,
  // but is of another class, so they do nothing although their options are set.
  Press('A', kCtrl);
  Press('C', kCtrl);
  Press('U', kCtrl);
  Press(VK_DOWN, kAlt);
  grid_->DelSelectedRows();
  grid_->SelectAllRows();
  grid_->MoveRecToEnd();
  EXPECT_EQ(grid_->SelectedRows()->Count(), 0);
  EXPECT_EQ(gDSB_Clipboard.GetCount(), 0);
  EXPECT_EQ(other.RecordCount(), 5);
  EXPECT_TRUE(ui_.Log().empty());
  EXPECT_FALSE(grid_->getCanPaste());
  // The mouse does nothing either.
  Mouse(QEvent::MouseButtonPress, Middle(0, 1));
  EXPECT_FALSE(grid_->IsRowMoving());
  Mouse(QEvent::MouseButtonRelease, Middle(0, 1));
  EXPECT_EQ(other.RecNo(), 3);
}

TEST_F(DsbGrid, RegisteredOnTheDsbPage) {
  C_dsb_grid::Register();
  EXPECT_EQ(System::Classes::ComponentPage(TDSB_Grid::StaticClass()), u"TVR_DSB");
}

}  // namespace
