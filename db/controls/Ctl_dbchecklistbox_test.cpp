// The data-bound check list box over an SQLite query with a key above 2^32, through real
// clicks and keys: lines and states from the records, a tick written into its own record
// (read back with sqlite3), a record already matching, check all, read-only, closing and
// reopening, a line whose record is gone, a failing write, and the registration log.
#include "db/controls/Ctl_dbchecklistbox.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "db/controls/Ctl_checkdblistbox.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "system/Btl_pathnames.h"
#include "testsupport/InstallTree.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using Vcl::Stdctrls::cbChecked;
using Vcl::Stdctrls::cbGrayed;
using Vcl::Stdctrls::cbUnchecked;
using Vcl::UiDriver;

// A key cut to 32 bits would turn 4294967297 into 1, and a tick on "Big" would land in Alpha's
// record.
const int64_t kBig = (int64_t(1) << 32) + 1;  // its low 32 bits are 1, the key of "Alpha"

// A form with the box and two buttons over a four-record SQLite table. The values 1, 7, 0, 0 give
// one checked line, one grayed and two unchecked under the default texts.
class DBCheckListBoxTest : public ::testing::Test {
 public:
  // Counts every edit begun on the query, by the box or by a test itself, which shows when a write
  // was skipped.
  void Edited(Data::Db::TDataSet*) { ++edits_; }
  void FailingChange(System::TObject*) { throw System::Sysutils::Exception(u"no such value"); }
  // Fails on one record only, so that a run over all records breaks off in the middle.
  void FailOnDelta(System::TObject*) {
    if (q_.FieldByName(u"NAME")->AsString() == u"Delta") FailingChange(nullptr);
  }

 protected:
  DBCheckListBoxTest() {
    // A separate connection creates the table before the query's own connection opens the file.
    Data::Sqlite::TSQLiteConnection make(tmp_.ufile("o.db"));
    make.ExecScript(
        u"BEGIN;"
        u"CREATE TABLE OPTS (K_ID INTEGER PRIMARY KEY, NAME VARCHAR(20), VAL VARCHAR(5), NUM INTEGER);"
        u"INSERT INTO OPTS VALUES (1, 'Alpha', '1', 0);"
        u"INSERT INTO OPTS VALUES (3, 'Gamma', '7', 0);"
        u"INSERT INTO OPTS VALUES (4, 'Delta', '0', 0);"
        u"INSERT INTO OPTS VALUES (4294967297, 'Big', '0', 0);"
        u"COMMIT");
    c_.SetProviderName(u"SQLite");
    c_.SetDatabase(tmp_.ufile("o.db"));
    c_.Connect();
    q_.SetConnection(&c_);
    q_.SQL()->SetText(u"select K_ID, NAME, VAL, NUM from OPTS order by K_ID");
    q_.SetKeyFields(u"K_ID");
    q_.SetBeforeEdit(Data::Db::TDataSetNotifyEvent(this, &DBCheckListBoxTest::Edited));
    q_.Open();
    src_.SetDataSet(&q_);
    form_.SetBounds(0, 0, 300, 200);
    box_ = new TCTL_DBCheckListBox(&form_);
    box_->SetName(u"CLB_Options");
    box_->SetParent(&form_);
    box_->SetBounds(0, 0, 200, 120);
    box_->SetItemHeight(20);
    all_ = new Vcl::Stdctrls::TButton(&form_);
    all_->SetName(u"BTN_All");
    all_->SetParent(&form_);
    all_->SetBounds(210, 0, 80, 25);
    none_ = new Vcl::Stdctrls::TButton(&form_);
    none_->SetName(u"BTN_None");
    none_->SetParent(&form_);
    none_->SetBounds(210, 30, 80, 25);
    box_->setCheckAllControl(all_);
    box_->setUncheckAllControl(none_);
    box_->setKeyFieldName(u"K_ID");
    box_->setItemFieldName(u"NAME");
    box_->setValueFieldName(u"VAL");
    // Set last, when all three field names are known, so the lines are built here; the name
    // setters before it find the box not ready.
    box_->setDataSource(&src_);
    form_.Show();
  }
  ~DBCheckListBoxTest() override {
    form_.Hide();
    q_.Close();
    c_.Disconnect();
  }
  // The lines: text, then + checked, ? grayed.
  std::string Lines() const {
    // Unchecked lines carry no mark, so the starting records read "Alpha+,Gamma?,Delta,Big".
    std::string out;
    for (int i = 0; i < box_->Items()->Count(); ++i) {
      const auto s = box_->State(i);
      out += std::string(i ? "," : "") + box_->Items()->Strings(i).ToUtf8() +
             (s == cbChecked ? "+" : s == cbGrayed ? "?" : "");
    }
    return out;
  }
  // Reads the file with the sqlite3 tool and not through the dataset, so only values that really
  // reached the database count.
  std::string Rows(const char* column = "VAL") {
    std::string out = QxTest::SqliteCli(tmp_.file("o.db"), std::string("select NAME, ") + column +
                                                                " from OPTS order by K_ID");
    for (char& ch : out)
      if (ch == '\n') ch = ' ';
    return out;
  }
  void ClickCheckOf(int index) {
    auto* list = static_cast<QListWidget*>(box_->QtWidget());
    QRect r = list->visualItemRect(list->item(index));
    // Aims at the middle of the check mark, half its width from the left edge of the line, and
    // maps the point from the viewport to the list, since the click is given in the list's
    // coordinates.
    QPoint p = list->viewport()->mapTo(list, QPoint(r.left() + box_->CheckWidth() / 2, r.center().y()));
    UiDriver::ClickAt(box_, p.x(), p.y());
  }

  // Members are destroyed in reverse order: the form with its box goes before the source, query
  // and connection, and the temporary folder outlives them all.
  QxTest::InstallTree tree_;
  QxTest::TempDir tmp_;
  Uni::TUniConnection c_{nullptr};
  Uni::TUniQuery q_{nullptr};
  Data::Db::TDataSource src_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
  TCTL_DBCheckListBox* box_;
  Vcl::Stdctrls::TButton* all_;
  Vcl::Stdctrls::TButton* none_;
  int edits_ = 0;
};

TEST_F(DBCheckListBoxTest, LinesFollowTheRecordsAndTheDataSetsState) {
  EXPECT_EQ(Lines(), "Alpha+,Gamma?,Delta,Big") << "a text in neither list shows grayed";
  // The object of the fourth line gives back the full key, not its low half.
  EXPECT_EQ(box_->LineKey(3), kBig);
  EXPECT_EQ(box_->ItemIndex(), 0);
  // An edit through the dataset shows when it posts.
  q_.First();
  q_.Edit();
  q_.FieldByName(u"VAL")->SetAsString(u"0");
  q_.Post();
  // Posting ends the edit, and the link's editing event brings the new value into the line.
  EXPECT_EQ(Lines(), "Alpha,Gamma?,Delta,Big");
  // Closing empties the box, reopening rebuilds it.
  q_.Close();
  EXPECT_EQ(Lines(), "");
  q_.Open();
  EXPECT_EQ(Lines(), "Alpha,Gamma?,Delta,Big");
  // An empty value field name: the lines stay and check all does nothing.
  box_->setValueFieldName(u"");
  // Only the name is missing here; the lines are still there until the dataset closes.
  EXPECT_FALSE(box_->IsReady());
  q_.Close();
  q_.Open();
  EXPECT_EQ(Lines(), "") << "closed, then not rebuilt";
  UiDriver::Click(all_);
  // The one edit is the test's own from above, so the click on the button added none.
  EXPECT_EQ(edits_, 1);
  EXPECT_EQ(Rows(), "Alpha|0 Gamma|7 Delta|0 Big|0 ");
  // Setting the name makes the box ready again, and the setter itself rebuilds the lines.
  box_->setValueFieldName(u"VAL");
  EXPECT_EQ(Lines(), "Alpha,Gamma?,Delta,Big");
  // A missing field leaves the lines as they were.
  box_->setItemFieldName(u"NOPE");
  EXPECT_EQ(Lines(), "Alpha,Gamma?,Delta,Big");
}

TEST_F(DBCheckListBoxTest, ATickWritesItsOwnRecordAtOnceEvenAboveTwoToThe32) {
  ClickCheckOf(3);
  // Alpha keeps its 1 and Big gets one, so the write went to the record with the large key.
  EXPECT_EQ(Rows(), "Alpha|1 Gamma|7 Delta|0 Big|1 ");
  EXPECT_EQ(q_.FieldByName(u"K_ID")->AsLargeInt(), kBig) << "the dataset stays on the record";
  EXPECT_EQ(q_.State(), Data::Db::dsBrowse);
  EXPECT_EQ(Lines(), "Alpha+,Gamma?,Delta,Big+");
  // Gamma's "7" shows grayed, and the next state after grayed is checked, so "1" is written.
  ClickCheckOf(1);  // grayed -> checked
  ClickCheckOf(0);  // checked -> unchecked
  EXPECT_EQ(Rows(), "Alpha|0 Gamma|1 Delta|0 Big|1 ");
  // One edit for each of the three ticks on Big, Gamma and Alpha.
  EXPECT_EQ(edits_, 3);
  // Space on the current line toggles it too.
  UiDriver::PressKey(box_, VK_SPACE);
  // The last click left Alpha current, so the key takes it from 0 back to 1.
  EXPECT_EQ(Rows(), "Alpha|1 Gamma|1 Delta|0 Big|1 ");
}

TEST_F(DBCheckListBoxTest, TickingALineWhoseRecordAlreadyMatchesWritesNothing) {
  box_->SetState(2, cbChecked);  // the line shows another state than its record
  // The tick takes the line from checked to unchecked, whose text "0" is what Delta's record
  // already holds.
  ClickCheckOf(2);
  EXPECT_EQ(Lines(), "Alpha+,Gamma?,Delta,Big");
  EXPECT_EQ(edits_, 0);
  // The dataset has moved from Alpha to Delta although nothing was edited, because the record is
  // located before its value is compared.
  EXPECT_EQ(q_.FieldByName(u"K_ID")->AsInteger(), 4) << "the record was found";
  EXPECT_EQ(Rows(), "Alpha|1 Gamma|7 Delta|0 Big|0 ");
}

TEST_F(DBCheckListBoxTest, CheckAllEditsOnlyTheOtherRecords) {
  UiDriver::Click(all_);
  // Gamma, Delta and Big differ from "1"; the skipped record never enters edit mode.
  EXPECT_EQ(edits_, 3) << "Alpha was checked already";
  EXPECT_EQ(Rows(), "Alpha|1 Gamma|1 Delta|1 Big|1 ");
  EXPECT_EQ(Lines(), "Alpha+,Gamma+,Delta+,Big+");
  EXPECT_EQ(q_.FieldByName(u"K_ID")->AsInteger(), 1) << "back on the record it was on";
  UiDriver::Click(none_);
  EXPECT_EQ(Rows(), "Alpha|0 Gamma|0 Delta|0 Big|0 ");
  EXPECT_EQ(Lines(), "Alpha,Gamma,Delta,Big");
}

TEST_F(DBCheckListBoxTest, ReadOnlyDisablesTheButtonsAndNeitherSpaceNorClicksToggle) {
  box_->setReadOnly(true);
  EXPECT_FALSE(all_->Enabled());
  EXPECT_FALSE(none_->Enabled());
  ClickCheckOf(2);
  // Read-only stops the toggle, not the selection, so the line under the mouse still becomes
  // current.
  EXPECT_EQ(box_->ItemIndex(), 2) << "the click still selects the line";
  UiDriver::PressKey(box_, VK_SPACE);
  EXPECT_EQ(Lines(), "Alpha+,Gamma?,Delta,Big");
  EXPECT_EQ(edits_, 0);
  EXPECT_EQ(Rows(), "Alpha|1 Gamma|7 Delta|0 Big|0 ");
  box_->setReadOnly(false);
  EXPECT_TRUE(all_->Enabled());
  UiDriver::PressKey(box_, VK_SPACE);
  EXPECT_EQ(Rows(), "Alpha|1 Gamma|7 Delta|1 Big|0 ");
}

TEST_F(DBCheckListBoxTest, TheButtonsAndTheBoxMayGoInEitherOrder) {
  // The box asked to be notified of the button's end, so its slot is emptied and not left pointing
  // at freed memory.
  delete all_;
  EXPECT_EQ(box_->getCheckAllControl(), nullptr);
  box_->setReadOnly(true);  // reaches only the button still there
  EXPECT_FALSE(none_->Enabled());
  box_->setReadOnly(false);
  delete box_;
  EXPECT_FALSE(none_->OnClick()) << "the button no longer clicks into the freed box";
  UiDriver::Click(none_);
  // Alpha still holds "1" and Gamma "7"; a working uncheck button would have set both to "0".
  EXPECT_EQ(Rows(), "Alpha|1 Gamma|7 Delta|0 Big|0 ");
}

TEST_F(DBCheckListBoxTest, ALineWhoseRecordIsGoneWritesNothingAndTheLinesAreRebuilt) {
  // The record goes while the dataset's controls are disabled: its line stays.
  q_.DisableControls();
  ASSERT_TRUE(q_.Locate(u"K_ID", System::Variant(kBig), {}));
  q_.Delete();
  q_.EnableControls();
  ASSERT_EQ(Lines(), "Alpha+,Gamma?,Delta,Big");
  // The key is no longer found, so the tick is dropped and the rebuild removes the line.
  ClickCheckOf(3);
  EXPECT_EQ(edits_, 0);
  EXPECT_EQ(Rows(), "Alpha|1 Gamma|7 Delta|0 ");
  EXPECT_EQ(Lines(), "Alpha+,Gamma?,Delta");
}

TEST_F(DBCheckListBoxTest, AFailingWriteCancelsTheEditAndPassesOn) {
  // The handler throws while the value is being set, after the edit has begun and before it is
  // posted.
  q_.FieldByName(u"VAL")->SetOnChange(System::Classes::TNotifyEvent(this, &DBCheckListBoxTest::FailingChange));
  box_->SetItemIndex(2);
  // SetState alone changes only the line; the write happens in SetCurrValue, which takes the
  // current line, hence SetItemIndex first.
  box_->SetState(2, cbChecked);
  EXPECT_THROW(box_->SetCurrValue(), System::Sysutils::Exception);
  EXPECT_EQ(q_.State(), Data::Db::dsBrowse);
  EXPECT_EQ(q_.FieldByName(u"VAL")->AsString(), u"0");
  EXPECT_EQ(Rows(), "Alpha|1 Gamma|7 Delta|0 Big|0 ") << "nothing half-written was posted";
  // The box is not left busy: the next write goes through.
  q_.FieldByName(u"VAL")->SetOnChange(System::Classes::TNotifyEvent());
  // Would return at once if the failure had left fBusy set, and Delta would keep its 0.
  box_->SetCurrValue();
  EXPECT_EQ(Rows(), "Alpha|1 Gamma|7 Delta|1 Big|0 ");
}

TEST_F(DBCheckListBoxTest, ACheckAllThatFailsOnARecordShowsWhatWasWritten) {
  q_.FieldByName(u"VAL")->SetOnChange(System::Classes::TNotifyEvent(this, &DBCheckListBoxTest::FailOnDelta));
  EXPECT_THROW(box_->DoCheckAll(all_), System::Sysutils::Exception);
  EXPECT_EQ(q_.State(), Data::Db::dsBrowse);
  // In key order Alpha is skipped, Gamma is written, Delta fails and Big is never reached.
  EXPECT_EQ(Rows(), "Alpha|1 Gamma|1 Delta|0 Big|0 ");
  // Gamma shows checked only because the lines were rebuilt after the failure; before the run it
  // was grayed.
  EXPECT_EQ(Lines(), "Alpha+,Gamma+,Delta,Big");
}

TEST_F(DBCheckListBoxTest, CtrlFAndTheFindRepeatControlSearchTheLines) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  int dialogs = 0;
  // Answers the find dialog while it is open and counts how often it appears.
  ui.OnModal(u"FindDLG", [&](Vcl::Forms::TCustomForm* form) {
    ++dialogs;
    UiDriver::Type(UiDriver::Find(form, u"FindDLG.fEdit"), u"Big");
    UiDriver::Click(UiDriver::Find(form, u"FindDLG.fBtn_Ok"));
  });
  auto* again = new Vcl::Stdctrls::TButton(&form_);
  again->SetParent(&form_);
  again->SetBounds(210, 60, 80, 25);
  box_->setFindRepeatControl(again);
  UiDriver::PressKey(box_, 'F', System::Classes::TShiftState() << System::Classes::ssCtrl);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(box_->ItemIndex(), 3);
  box_->SetItemIndex(0);
  UiDriver::Click(again);
  EXPECT_EQ(dialogs, 1) << "the last text again, without the dialog";
  EXPECT_EQ(box_->ItemIndex(), 3);
  // Searching only selects lines, so no record was put into edit mode.
  EXPECT_EQ(edits_, 0);
}

TEST_F(DBCheckListBoxTest, RegistersOnTheDatabasePageAndLogsAFailure) {
  Ctl_dbchecklistbox::Register();
  EXPECT_EQ(System::Classes::ComponentPage(TCTL_DBCheckListBox::StaticClass()), u"TVR_DB");
  // A message of 600 characters goes in to show that the log keeps only the first 512.
  Ctl_checkdblistbox::AppendRegistrationFailure(UnicodeString(std::string(600, 'x').c_str()), u"TCTL_DBCheckListBox",
                                                38);
  const UnicodeString file =
      System::Sysutils::IncludeTrailingPathDelimiter(BTL::GetUserDataPath()) + u"RegCompFail.txt";
  // The whole file is compared, so the text must match exactly, down to the spaces and tabs.
  EXPECT_EQ(QxTest::ReadBytes(file.ToUtf8()),
            "TCTL_DBCheckListBox:\n\t line::38 \n\t file:: Register\n\t" + std::string(512, 'x'));
}

}  // namespace
