// The find component: matching rules, continuation after a match, the cycle back to its start,
// wrap-around in both directions, current-column mode, invisible fields, the progress dialog
// of a long scan with Cancel, a dataset error in the middle, a second Search from the loop,
// and the same search over a query on SQLite.
#include "db/filter/Db_find.h"

#include <gtest/gtest.h>

#include <string>

#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "db/controls/Db_progressdialog.h"
#include "platform/data/Data_virtualtable.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_time.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::ScriptedUiDriver;
using Vcl::Dbgrids::TDBGrid;

// Where the cursor and the grid stand: "record.column" (1-based record, grid column index).
std::string Where(TDataSet& ds, TDBGrid& grid) {
  return std::to_string(ds.RecNo()) + "." + std::to_string(grid.SelectedIndex());
}

// Display texts for a field: in angle brackets, or an error for one value.
struct Texts {
  UnicodeString failOn;
  void Bracketed(TField* f, UnicodeString& text, bool) { text = u"<" + f->AsString() + u">"; }
  void Failing(TField* f, UnicodeString& text, bool) {
    if (f->AsString() == failOn) throw EDatabaseError(u"cannot show");
    text = f->AsString();
  }
};

struct Row {
  const char16_t *name, *street, *city;
};

// Six people shown in a grid with the columns NAME, STREET, CITY (ID is not shown).
class FindInGrid : public ::testing::Test {
 protected:
  FindInGrid() {
    t_.FieldDefs().Add(u"ID", ftInteger);
    for (const char16_t* f : {u"NAME", u"STREET", u"CITY"}) t_.FieldDefs().Add(f, ftString, 20);
    t_.Open();
    // The text main occurs as a substring at 1.1, 2.1, 3.2, 5.1 and 5.2, as a whole value at 2.1
    // and 3.2, and with a capital M as a whole value only at 3.2. Records 4 and 6 do not contain
    // it.
    const Row rows[] = {{u"Anna", u"Main street", u"Berlin"}, {u"Bert", u"main", u"Hamburg"},
                        {u"Carl", u"Elm", u"Main"},           {u"Dora", u"Oak", u"Bonn"},
                        {u"Emil", u"Mainz", u"Mainhattan"},   {u"Fritz", u"Pine", u"Essen"}};
    int id = 0;
    for (const Row& r : rows) {
      t_.Append();
      t_.FieldByName(u"ID")->SetAsInteger(++id);
      t_.FieldByName(u"NAME")->SetAsString(r.name);
      t_.FieldByName(u"STREET")->SetAsString(r.street);
      t_.FieldByName(u"CITY")->SetAsString(r.city);
      t_.Post();
    }
    source_.SetDataSet(&t_);
    for (const char16_t* f : {u"NAME", u"STREET", u"CITY"}) grid_.Columns()->Add()->SetFieldName(f);
    // Bound before the grid has its data source, the find component works on the columns.
    find_.setDBGrid(&grid_);
    grid_.SetDataSource(&source_);
  }
  void StandOn(int recNo, int column) {
    t_.SetRecNo(recNo);
    grid_.SetSelectedIndex(column);
  }

  TVirtualTable t_{nullptr};
  TDataSource source_{nullptr};
  TDBGrid grid_{nullptr};
  TDB_Find find_{nullptr};
};

TEST_F(FindInGrid, OneStepFromAPosition) {
  // Search starts beside the field it stands on. For fritz, standing on 6.1, it tries 6.2, then
  // records 1 to 5, and stops on reaching record 6 again, so the text at 6.0 is not seen. In
  // current-column mode the match at 2.1 itself is passed over and 5.1 is next.
  struct Case {
    const char* what;
    const char16_t* text;
    bool entireWord, ignoreCase, forward, currCol;
    int recNo, column;
    const char* expected;  // where it ends; "-" prefix: not found (the cursor stays)
  } cases[] = {
      {"whole value with case", u"Main", true, false, true, false, 1, 0, "3.2"},
      {"whole value without case", u"Main", true, true, true, false, 1, 0, "2.1"},
      {"substring without case", u"main", false, true, true, false, 1, 0, "1.1"},
      {"substring with case", u"main", false, false, true, false, 1, 1, "2.1"},
      {"forward wraps from the last record", u"anna", false, true, true, false, 6, 2, "1.0"},
      {"a field before the current one is not found", u"fritz", false, true, true, false, 6, 1, "-6.1"},
      {"nor is the current field", u"pine", false, true, true, false, 6, 1, "-6.1"},
      {"current column skips the current record", u"main", false, true, true, true, 2, 1, "5.1"},
      {"backward from the first field", u"main", false, true, false, false, 3, 0, "2.1"},
      {"backward wraps from the first record", u"essen", false, true, false, false, 1, 0, "6.2"},
      {"backward in the current column", u"berlin", false, true, false, true, 3, 2, "1.2"},
  };
  for (const Case& c : cases) {
    // The setters keep the bookmarks when a value does not change, so the cycle is reset by hand
    // for every case.
    find_.ClearBookmarks();
    find_.setFindTextW(c.text);
    find_.setEntireWord(c.entireWord);
    find_.setIgnoreCase(c.ignoreCase);
    find_.setForward(c.forward);
    find_.setCurrColSearch(c.currCol);
    StandOn(c.recNo, c.column);
    const bool found = find_.Search();
    const std::string expected = c.expected;
    EXPECT_EQ(found, expected[0] != '-') << c.what;
    EXPECT_EQ(Where(t_, grid_), found ? expected : expected.substr(1)) << c.what;
    // The scan runs with the source disabled; it has to be on again whether or not a match was
    // found.
    EXPECT_TRUE(source_.Enabled()) << c.what;
    EXPECT_FALSE(find_.IsBusy()) << c.what;
  }
}

TEST_F(FindInGrid, RepeatingContinuesAfterTheMatchAndEndsOnTheStartRecord) {
  find_.setFindTextW(u"main");
  StandOn(1, 0);
  std::string steps;
  // Five matches and one failure complete the cycle. Each call resumes after the field focused by
  // the last one, and the start record stays 1 because nothing moves the cursor between calls.
  for (int i = 0; i < 6; ++i) {
    const bool found = find_.Search();
    steps += std::string(found ? "" : "-") + Where(t_, grid_) + " ";
  }
  // Record 5 matches in its second and then its third column; the cycle stops on record 1,
  // the column of the search's start field focused again.
  EXPECT_EQ(steps, "1.1 2.1 3.2 5.1 5.2 -1.2 ");

  // Another record starts a new cycle.
  StandOn(4, 0);
  // The cursor is no longer where the last search ended, so Prepare takes record 4 as the start;
  // it has no match, and 5.1 follows.
  EXPECT_TRUE(find_.Search());
  EXPECT_EQ(Where(t_, grid_), "5.1");
  // A changed option too: from record 5 on, backward.
  find_.setForward(false);
  // From 5.1 backward: Emil does not match, nor does record 4, then CITY of record 3 does.
  EXPECT_TRUE(find_.Search());
  EXPECT_EQ(Where(t_, grid_), "3.2");
}

TEST_F(FindInGrid, EntireWordComparesTheWholeDisplayedValue) {
  // DisplayText counts, not the stored value.
  Texts texts;
  // The handler changes only what CITY shows: record 3 still stores Main but displays it in
  // brackets.
  t_.FieldByName(u"CITY")->SetOnGetText(TFieldGetTextEvent(&texts, &Texts::Bracketed));
  find_.setEntireWord(true);
  find_.setFindTextW(u"Main");
  StandOn(1, 0);
  EXPECT_TRUE(find_.Search());
  EXPECT_EQ(Where(t_, grid_), "2.1") << "STREET of record 2; CITY shows <Main>";
  find_.setFindTextW(u"<main>");
  EXPECT_TRUE(find_.Search());
  EXPECT_EQ(Where(t_, grid_), "3.2");
}

TEST_F(FindInGrid, RegularExpressionsFindNothing) {
  find_.setRegexp(true);
  find_.setFindTextW(u"Main");
  StandOn(1, 0);
  EXPECT_FALSE(find_.Search());
  EXPECT_EQ(Where(t_, grid_), "1.0");
}

TEST_F(FindInGrid, NothingWithoutTextOrWithADisabledSource) {
  StandOn(2, 0);
  EXPECT_FALSE(find_.Search()) << "no text";
  find_.setFindTextW(u"anna");
  source_.SetEnabled(false);
  // Search returns before Prepare, so neither the cursor nor the stored positions change.
  EXPECT_FALSE(find_.Search()) << "disabled data source";
  EXPECT_EQ(t_.RecNo(), 2);
  source_.SetEnabled(true);
  EXPECT_TRUE(find_.Search());
}

TEST_F(FindInGrid, ADatasetErrorRestoresCursorSourceAndBusyFlag) {
  // From record 2 the scan reaches Bonn in record 4, where reading the display text throws with
  // the cursor two records away from its start.
  Texts texts{u"Bonn"};
  t_.FieldByName(u"CITY")->SetOnGetText(TFieldGetTextEvent(&texts, &Texts::Failing));
  find_.setFindTextW(u"essen");
  StandOn(2, 0);
  // The exception passes through to the caller after GoBack has returned the cursor to record 2.
  EXPECT_THROW(find_.Search(), EDatabaseError);
  EXPECT_EQ(t_.RecNo(), 2);
  EXPECT_TRUE(source_.Enabled());
  EXPECT_FALSE(find_.IsBusy());
  t_.FieldByName(u"CITY")->SetOnGetText(TFieldGetTextEvent());
  EXPECT_TRUE(find_.Search()) << "works again";
  EXPECT_EQ(Where(t_, grid_), "6.2");
}

TEST(Find, InvisibleFieldsNeverMatch) {
  TVirtualTable t(nullptr);
  t.FieldDefs().Add(u"NAME", ftString, 20);
  t.FieldDefs().Add(u"SECRET", ftString, 20);
  t.Open();
  for (auto [name, secret] : {std::pair{u"a", u"x"}, {u"b", u"key"}, {u"key", u"y"}}) {
    t.Append();
    t.Fields(0)->SetAsString(name);
    t.Fields(1)->SetAsString(secret);
    t.Post();
  }
  t.FieldByName(u"SECRET")->SetVisible(false);
  TDataSource source(nullptr);
  source.SetDataSet(&t);
  TDB_Find find(nullptr);
  // No grid is set, so the fields come through the data source alone.
  find.setDataSource(&source);
  find.setFindTextW(u"key");
  t.First();
  EXPECT_TRUE(find.Search());
  EXPECT_EQ(t.RecNo(), 3) << "record 2 has the text only in the invisible field";
}

// Many rows of one field, none of which holds the text searched.
class FindLong : public ::testing::Test {
 protected:
  // At 1000 steps a look, 20000 rows give the clock and the message loop 20 looks in a full scan.
  explicit FindLong(int rows = 20000) : scope_(&ui_) {
    t_.FieldDefs().Add(u"NAME", ftString, 20);
    t_.Open();
    t_.DisableControls();
    for (int i = 0; i < rows; ++i) {
      t_.Append();
      t_.Fields(0)->SetAsString(u"row");
      t_.Post();
    }
    t_.EnableControls();
    source_.SetDataSet(&t_);
    find_.setDataSource(&source_);
    find_.setFindTextW(u"absent");
  }
  // The scripted clock and the shared dialog outlive the fixture, so both are put back for the
  // next test.
  ~FindLong() override {
    Win::ResetTickCount();
    DB::CDbProgressDialog::Get()->Stop();
  }

  // Declared before the scope that is given its address, so it is constructed earlier and
  // destroyed later.
  ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  TVirtualTable t_{nullptr};
  TDataSource source_{nullptr};
  TDB_Find find_{nullptr};
};

TEST_F(FindLong, AfterFiveSecondsTheDialogShowsAndItsCancelEndsTheSearch) {
  // The clock jumps past 5000 ms in the loop turn of step 1000: the dialog comes at step 2000.
  ui_.OnLoopTurn(1, [] { ScriptedUiDriver::AdvanceTickCount(6000); });
  unsigned shownAt = 0;
  std::string caption;
  ui_.OnProcessMessages(u"TProgressDLG", 1, [&](Vcl::Forms::TCustomForm* form) {
    shownAt = find_.getSteps();
    caption = form->Caption().ToUtf8();
    EXPECT_EQ(DB::CDbProgressDialog::Get()->Requester(), &find_);
    // The click lands in DoProgressDialogUserCancel, which stops the dialog and sets the cancel
    // flag while Search is still running.
    Vcl::UiDriver::Click(Vcl::UiDriver::Find(form, u"fBtn_Cancel"));
  });
  // Not the first record, so a jump to the start of the table could not pass for a restored
  // cursor.
  t_.SetRecNo(7);
  EXPECT_FALSE(find_.Search());
  EXPECT_EQ(shownAt, 2000u);
  EXPECT_TRUE(find_.IsCancelled());
  EXPECT_LT(find_.getSteps(), 3000u) << "the scan stopped at its next record";
  // Step n is record n + 6 here, so the cancel comes near record 2006; GoBack brings the cursor
  // home because the scan did not end on its start record.
  EXPECT_EQ(t_.RecNo(), 7);
  EXPECT_FALSE(DB::CDbProgressDialog::Get()->getVisible());
  EXPECT_EQ(DB::CDbProgressDialog::Get()->Requester(), nullptr);
  EXPECT_EQ(find_.getProgressDialog(), nullptr);
}

TEST_F(FindLong, WithoutTheClockMovingNoDialogShows) {
  EXPECT_FALSE(find_.Search());
  EXPECT_FALSE(find_.IsCancelled());
  // One step for each record: the start record counts in the first field pass, the other 19999 in
  // the loop.
  EXPECT_EQ(find_.getSteps(), 20000u);
  EXPECT_EQ(DB::CDbProgressDialog::Get()->Requester(), nullptr);
}

TEST_F(FindLong, AHeldDialogLeavesTheSearchWithoutOne) {
  System::Classes::TComponent other(nullptr);
  // Another requester holds the dialog, so the search gets null from Prepare at each look and
  // keeps running the message loop instead.
  ASSERT_NE(DB::CDbProgressDialog::Get()->Prepare(&t_, &other), nullptr);
  ui_.OnLoopTurn(1, [] { ScriptedUiDriver::AdvanceTickCount(6000); });
  EXPECT_FALSE(find_.Search());
  EXPECT_EQ(find_.getSteps(), 20000u) << "ran to the end";
  // Ending the search must not take the dialog from its holder.
  EXPECT_EQ(DB::CDbProgressDialog::Get()->Requester(), &other);
}

TEST_F(FindLong, ASecondSearchFromTheLoopIsTurnedAway) {
  // The only match sits in the last row, so the outer search is bound to pass step 1000, where the
  // inner one is started.
  t_.Last();
  t_.Edit();
  t_.Fields(0)->SetAsString(u"absent");
  t_.Post();
  bool inner = true;
  int innerRecNo = 0, recNoBefore = 0;
  ui_.OnLoopTurn(1, [&] {
    recNoBefore = t_.RecNo();
    // The busy flag turns this call away before it reads the dataset, so the outer scan finds its
    // cursor and field index unchanged.
    inner = find_.Search();
    innerRecNo = t_.RecNo();
  });
  t_.First();
  EXPECT_TRUE(find_.Search());
  EXPECT_FALSE(inner);
  EXPECT_EQ(innerRecNo, recNoBefore) << "the cursor did not move";
  EXPECT_EQ(t_.RecNo(), 20000);
}

TEST(Find, AQueryOnSqliteIsSearchedLikeAnyDataset) {
  QxTest::TempDir tmp;
  ASSERT_EQ(QxTest::SqliteCli(tmp.file("f.db"),
                              "CREATE TABLE P (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), CITY VARCHAR(20));"
                              "INSERT INTO P VALUES (1,'Anna','Berlin'),(2,'Bert','Main'),(3,'Carl','main');"),
            "");
  TUDAC_Database db(nullptr);
  db.SetProviderName(u"SQLite");
  db.SetDatabase(tmp.ufile("f.db"));
  db.Connect();
  UDAC::TDB_Query q(nullptr);
  q.SetConnection(&db);
  // The fixed order puts Main at record 2 and main at record 3, which the case-sensitive
  // whole-value search tells apart.
  q.SQL()->SetText(u"select ID, NAME, CITY from P order by ID");
  q.Open();
  TDataSource source(nullptr);
  source.SetDataSet(&q);
  TDB_Find find(nullptr);
  find.setDataSource(&source);
  find.setFindTextW(u"main");
  find.setEntireWord(true);
  find.setIgnoreCase(false);
  q.First();
  EXPECT_TRUE(find.Search());
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 3);
  // Searching on from record 3 meets the end, wraps to record 1 and stops there; being on the
  // start record, the cursor is not taken back to 3.
  EXPECT_FALSE(find.Search()) << "the cycle ends on record 1";
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 1);
}

TEST(Find, StoredOptionsSurviveAsDeclared) {
  // Forward and IgnoreCase are declared with their constructed value true: a stored false
  // is written out, the default true is not.
  const System::Typinfo::TPropInfo* forward = System::Typinfo::GetPropInfo(TDB_Find::StaticClass(), u"Forward");
  const System::Typinfo::TPropInfo* ignore = System::Typinfo::GetPropInfo(TDB_Find::StaticClass(), u"IgnoreCase");
  ASSERT_TRUE(forward && ignore);
  // The default is kept as an ordinal, 1 standing for true.
  EXPECT_EQ(forward->Default, 1);
  EXPECT_EQ(ignore->Default, 1);
  TDB_Find find(nullptr);
  EXPECT_TRUE(find.getForward());
  EXPECT_TRUE(find.getIgnoreCase());
}

}  // namespace
