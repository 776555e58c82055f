/*
 * Runs the UDAC maintenance functions for indexes, triggers, statistics, counts and clearing
 * against a real Firebird database and checks them from two sides. The statement log of the
 * connection shows which SQL was sent and in what order, and isql-fb, run on the same file, shows
 * what the catalogue holds afterwards. The fixture builds the database, attaches to it and then
 * switches the log on. Reading the log also empties it, so a test drains the entries of its own
 * preparations before the call it wants to check. One test uses a server with client processes
 * instead of the embedded engine.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "db/access/Udac_database.h"
#include "db/access/Udac_dialect.h"
#include "db/access/Udac_maintenance.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_unisql.h"
#include "platform/rtl/Rtl_strutils.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestChild.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"
#include "ui/forms/Btl_progressdlg.h"
#include "platform/vcl/Vcl_forms.h"

namespace {

using Data::Db::EDatabaseError;
using Data::Firebird::TFbConnection;
using Data::Firebird::TFbConnectParams;
using QxTest::UniExec;
using System::UnicodeString;

[[maybe_unused]] UnicodeString U(const std::string& utf8) { return UnicodeString(System::CodePage::Utf8ToUtf16(utf8)); }
std::string U16(const char16_t* s) { return UnicodeString(s).ToUtf8(); }

// Runs a statement with ":name" left to the server (blocks with variables).
[[maybe_unused]] void ExecRaw(Uni::TUniConnection& c, const UnicodeString& sql) {
  Uni::TUniSQL q(nullptr);
  q.SetConnection(&c);
  q.SetParamCheck(false);
  q.SQL()->SetText(sql);
  q.Execute();
}

// The first column of the first row as text.
[[maybe_unused]] std::string Scalar(Uni::TUniConnection& c, const UnicodeString& sql) {
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SQL()->SetText(sql);
  q.Open();
  // An empty result gives "(none)", so it cannot be mistaken for an empty string. A test that must
  // see a null turns it into text in its own SQL, as the trigger test does with COALESCE.
  return q.Eof() ? std::string("(none)") : q.Fields(0)->AsString().TrimRight().ToUtf8();
}

// An embedded database with two tables of indexes and triggers:
//  T: primary key (index ID 1), IX_A, "ix b"; triggers T_BI (A defaults to 7) and "t au".
//  U: a foreign key to T (index ID 1, foreign-key index), IX_U.
//  W: IX_W1, the first index of its table (ID 1).
//  N: no primary key, a check constraint (server-made triggers).
class FbMaintTest : public ::testing::Test {
 protected:
  // The Firebird folder is set before the first attachment. The connection that creates the file
  // lives in its own block and is released before db_ attaches.
  FbMaintTest() {
    QxTest::UseFbFolder(tmp_.path());
    {
      TFbConnectParams p;
      p.Database = tmp_.ufile("m.fdb");
      auto c = TFbConnection::Create(p);
      // The order matters: the server numbers its own constraint names, so the key of T becomes
      // RDB$PRIMARY1 and the reference in U becomes RDB$FOREIGN2. The expected state strings
      // contain both names, and another key created earlier would shift them.
      for (const char16_t* sql : {
               u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, A INTEGER, B VARCHAR(20))",
               u"CREATE INDEX IX_A ON T (A)",
               u"CREATE INDEX \"ix b\" ON T (B)",
               u"CREATE TABLE U (ID INTEGER NOT NULL, TID BIGINT REFERENCES T (ID))",
               u"CREATE INDEX IX_U ON U (ID)",
               u"CREATE TABLE W (V INTEGER)",
               u"CREATE INDEX IX_W1 ON W (V)",
               u"CREATE TABLE N (X INTEGER CHECK (X > 0))",
               u"CREATE TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN NEW.A = COALESCE(NEW.A, 7); END",
               u"CREATE TRIGGER \"t au\" FOR T AFTER UPDATE AS BEGIN END",
           })
        c->ExecuteImmediate(sql);
    }
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("m.fdb"));
    db_.Connect();
    // Switched on only after connecting, so each test starts with a log that holds nothing of the
    // connection setup.
    db_.StatementLog().SetEnabled(true);
  }
  // Clears the global driver also when a test stopped early, so no later test meets a driver that
  // lived on this test's stack.
  ~FbMaintTest() override { Vcl::SetUiDriver(nullptr); }

  // The log since the last call, one line per entry (blanks at the end dropped).
  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    // Statements of several lines (TStrings) come with CR LF between them.
    for (const UnicodeString& l : db_.StatementLog().Lines())
      lines.push_back(System::Sysutils::StringReplace(l.TrimRight(), u"\r\n", u"\n", System::Sysutils::rfReplaceAll).ToUtf8());
    // Each entry is handed out once. A second call straight after the first returns an empty list,
    // which the tests use to show that nothing was sent.
    db_.StatementLog().Clear();
    return lines;
  }
  // The statements that change something (not SELECTs, not transaction entries).
  std::vector<std::string> Changes() {
    // Goes through Take, so the SELECTs and transaction entries it filters out are lost to later
    // calls too. "SQL alter index IX_A inactive" comes back as "alter index IX_A inactive"; the
    // filter knows "select" only in all lower or all upper case.
    std::vector<std::string> out;
    for (const std::string& l : Take())
      if (l.rfind("SQL ", 0) == 0 && l.rfind("SQL select", 0) != 0 && l.rfind("SQL SELECT", 0) != 0)
        out.push_back(l.substr(4));
    return out;
  }
  // What isql-fb reads in the file (the connection leaves it meanwhile: the engine holds it).
  std::string Isql(const std::string& sql) {
    // Work that isql-fb is to see must be committed before this call. The log is cleared after
    // reconnecting, so entries not yet taken are dropped as well; call Changes() first if they
    // matter.
    db_.Disconnect();
    std::string out = QxTest::IsqlEmbedded(tmp_.file("m.fdb"), sql);
    db_.Connect();
    db_.StatementLog().Clear();
    return out;
  }
  // "NAME=0/1" for each user index, as isql-fb reads the catalogue: 1 inactive.
  std::string IndexStates() {
    // The catalogue stores "inactive", the reverse of IsFbIndexesActive, and a null there means
    // active, hence the coalesce to 0. The names sort by character code, which puts the lower-case
    // "ix b" behind the RDB$ names.
    std::string out = Isql(
        "set heading off; select trim(rdb$index_name) || '=' || coalesce(rdb$index_inactive, 0) from rdb$indices "
        "where coalesce(rdb$system_flag, 0) = 0 order by rdb$index_name;");
    return Words(out);
  }
  // Same form as IndexStates, limited to table T, so the triggers behind the check constraint of N
  // do not show up here.
  std::string TriggerStates() {
    std::string out = Isql(
        "set heading off; select trim(rdb$trigger_name) || '=' || coalesce(rdb$trigger_inactive, 0) from "
        "rdb$triggers where rdb$relation_name = 'T' order by rdb$trigger_name;");
    return Words(out);
  }
  static std::string Words(const std::string& out) { return QxTest::IsqlWords(out); }

  // Declared before db_ and therefore destroyed after it: the connection is gone before the folder
  // with its database file is.
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
};


TEST_F(FbMaintTest, IndexesOffAndOnLeaveServerAndForeignKeyIndexesAlone) {
  // A name that is not a plain upper-case identifier has to arrive quoted in the statement, which
  // is why "ix b" is part of the fixture.
  UDAC::ActivateFbIndexes(&db_, false);
  // IX_W1 is its table's index 1, the foreign-key index and "RDB$" indexes are not in the list.
  EXPECT_EQ((std::vector<std::string>{"alter index IX_A inactive", "alter index \"ix b\" inactive",
                                      "alter index IX_U inactive"}),
            Changes());
  // The last two entries are not in the list of switched indexes and must report active in both
  // phases. Names are given as stored, without the quotes the statements need.
  const struct {
    const char16_t* name;
    bool activeWhenOff;
  } indexes[] = {{u"IX_A", false}, {u"ix b", false}, {u"IX_U", false}, {u"IX_W1", true}, {u"RDB$PRIMARY1", true}};
  for (const auto& k : indexes) EXPECT_EQ(k.activeWhenOff, UDAC::IsFbIndexesActive(&db_, k.name)) << U16(k.name);
  EXPECT_EQ("IX_A=1 IX_U=1 IX_W1=0 RDB$FOREIGN2=0 RDB$PRIMARY1=0 ix b=1", IndexStates());

  UDAC::ActivateFbIndexes(&db_, true);
  EXPECT_EQ((std::vector<std::string>{"alter index IX_A active", "alter index \"ix b\" active",
                                      "alter index IX_U active"}),
            Changes());
  for (const auto& k : indexes) EXPECT_TRUE(UDAC::IsFbIndexesActive(&db_, k.name)) << U16(k.name);
  EXPECT_EQ("IX_A=0 IX_U=0 IX_W1=0 RDB$FOREIGN2=0 RDB$PRIMARY1=0 ix b=0", IndexStates());

  // One index by name; the comparison takes the name as a literal.
  UDAC::ActivateFbIndex(&db_, u"IX_W1", false);
  // Naming an index directly reaches IX_W1, although the call for all indexes passes over it.
  EXPECT_FALSE(UDAC::IsFbIndexesActive(&db_, u"IX_W1"));
  UDAC::ActivateFbIndex(&db_, u"IX_W1", true);
  EXPECT_EQ((std::vector<std::string>{"alter index IX_W1 inactive", "alter index IX_W1 active"}), Changes());
  // Stored names are compared exactly, so ix_a does not find IX_A. The last name would make the
  // condition true for every row if it were pasted into the SQL unescaped.
  for (const char16_t* missing : {u"NOPE", u"ix_a", u"X' OR '1'='1"}) EXPECT_FALSE(UDAC::IsFbIndexesActive(&db_, missing));
  // The quotes must be doubled: X' OR '1'='1 has to appear as 'X'' OR ''1''=''1'. The check reads
  // the log because a false result alone could also come from a plain miss.
  bool literal = false;
  for (const std::string& l : Take()) literal = literal || l.find("RDB$INDEX_NAME = 'X'' OR ''1''=''1'") != std::string::npos;
  EXPECT_TRUE(literal);
}

TEST_F(FbMaintTest, TriggersOffAndOnOnlyTheUsersOwn) {
  UDAC::ActivateFbTriggers(&db_, false);
  // The check constraint's triggers are the server's: left out.
  EXPECT_EQ((std::vector<std::string>{"alter trigger T_BI inactive", "alter trigger \"t au\" inactive"}), Changes());
  EXPECT_FALSE(UDAC::IsFbTriggerActive(&db_, u"T_BI"));
  EXPECT_FALSE(UDAC::IsFbTriggerActive(&db_, u"t au"));
  // With T_BI off nothing fills A, so the row keeps a null there. It is committed before
  // TriggerStates, which disconnects.
  UniExec(db_, u"INSERT INTO T (ID) VALUES (1)");
  db_.CommitRetainingIfInTransaction();
  EXPECT_EQ("T_BI=1 t au=1", TriggerStates());
  EXPECT_EQ("(null)", Scalar(db_, u"SELECT COALESCE(CAST(A AS VARCHAR(9)), '(null)') FROM T WHERE ID = 1"));

  UDAC::ActivateFbTriggers(&db_, true);
  EXPECT_EQ((std::vector<std::string>{"alter trigger T_BI active", "alter trigger \"t au\" active"}), Changes());
  EXPECT_TRUE(UDAC::IsFbTriggerActive(&db_, u"T_BI"));
  // The same insert with the trigger on again gets the default 7, which proves the effect and not
  // just the catalogue flag.
  UniExec(db_, u"INSERT INTO T (ID) VALUES (2)");
  EXPECT_EQ("7", Scalar(db_, u"SELECT A FROM T WHERE ID = 2"));
  db_.CommitRetainingIfInTransaction();
  EXPECT_EQ("T_BI=0 t au=0", TriggerStates());

  UDAC::ActivateFbTrigger(&db_, u"T_BI", false);
  EXPECT_FALSE(UDAC::IsFbTriggerActive(&db_, u"T_BI"));
  UDAC::ActivateFbTrigger(&db_, u"T_BI", true);
  EXPECT_TRUE(UDAC::IsFbTriggerActive(&db_, u"T_BI"));
  // The stored name decides here too, so t_bi misses T_BI. The single quote in the last name would
  // break the statement if it were not escaped.
  for (const char16_t* missing : {u"NOPE", u"t_bi", u"CHECK'"}) EXPECT_FALSE(UDAC::IsFbTriggerActive(&db_, missing));
}

TEST_F(FbMaintTest, NamesFromTheCallerThatAreNotPlainAreRefusedBeforeAnyStatement) {
  // Covers table, key, index and trigger names, each with something that is not part of a plain
  // identifier. Even the correctly quoted "ix b" is refused: a caller may pass only a plain name,
  // while quoted names come from the catalogue lists.
  const std::function<void()> calls[] = {
      [&] { UDAC::ActivateFbIndex(&db_, u"IX_A inactive; drop table T", false); },
      [&] { UDAC::SetFbStatisticsIndex(&db_, u"\"ix b\""); },
      [&] { UDAC::RecreateFbIndex(&db_, u"IX_A--"); },
      [&] { UDAC::ActivateFbTrigger(&db_, u"T_BI active", true); },
      [&] { UDAC::IsFbTableEmpty(&db_, u"T rows 0"); },
      [&] { UDAC::IsFbTableEmpty(&db_, u"T", u"ID = ID", true); },
      [&] { UDAC::CountFbTable(&db_, u"T;", u"", false); },
      [&] { UDAC::CountFbTable(&db_, u"T", u"", true); },  // the filter needs its key
      [&] { UDAC::ClearFbTable(&db_, u"T where 1=0", u"ID", false); },
      [&] { UDAC::ClearFbTable(&db_, u"T", u"ID)", true); },
  };
  int n = 0;
  for (const auto& call : calls) {
    EXPECT_THROW(call(), EDatabaseError) << n;
    // Uses Take and not Changes, so a mere SELECT or a transaction entry would fail the test as
    // well. The name has to be checked before the connection is used at all.
    EXPECT_TRUE(Take().empty()) << n;
    ++n;
  }
}

TEST_F(FbMaintTest, StatisticsInOneBlockAndTheApproximatedCountFromThem) {
  // Fills T, W and N with 1000 rows each. A takes the ten values 0 to 9, which gives IX_A a known
  // selectivity of 0.1.
  ExecRaw(db_,
          u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
          u"INSERT INTO T (ID, A, B) VALUES (:I, MOD(:I, 10), 'b'); INSERT INTO W (V) VALUES (:I); "
          u"INSERT INTO N (X) VALUES (:I); I = I + 1; END END");
  db_.CommitRetainingIfInTransaction();
  Take();
  // The statistics of the primary key are those of the empty table yet.
  EXPECT_EQ(0, UDAC::GetApproximatedFbRecordCount(&db_, u"T"));
  Take();

  // Refreshes the stored statistics; Firebird does not update them while rows are inserted, so
  // without this step the estimate stays at 0.
  UDAC::PrepareApproximatedFbRecordCount(&db_);
  std::vector<std::string> blocks;
  for (const std::string& l : Take())
    if (l.rfind("SQL ", 0) == 0) blocks.push_back(l);
  ASSERT_EQ(1u, blocks.size());  // the whole block is one statement, also over "ix b"
  EXPECT_EQ(0u, blocks[0].find("SQL EXECUTE BLOCK AS\ndeclare variable index_name VARCHAR(64);\nBEGIN\n"));
  EXPECT_NE(std::string::npos, blocks[0].rfind("\nEND"));

  // The statistic of a unique index is one divided by its number of entries: about 0.001 for 1000
  // rows, whose reciprocal is 1000. The tolerance of 1 takes up the rounding of the stored
  // floating-point value.
  EXPECT_NEAR(1000, UDAC::GetApproximatedFbRecordCount(&db_, u"T"), 1);
  // W has 1000 rows as well, yet its only index is no primary key, so 0 stands for "no estimate"
  // and not for an empty table.
  EXPECT_EQ(0, UDAC::GetApproximatedFbRecordCount(&db_, u"W"));  // no primary key
  EXPECT_EQ(0, UDAC::GetApproximatedFbRecordCount(&db_, u"N"));
  EXPECT_EQ(0, UDAC::GetApproximatedFbRecordCount(&db_, u"NOPE"));  // no row
  EXPECT_EQ(0, UDAC::GetApproximatedFbRecordCount(&db_, u"t"));     // the stored name counts
  EXPECT_EQ(0, UDAC::GetApproximatedFbRecordCount(&db_, u"T' OR 'A'='A"));
  // IX_A: ten values.
  EXPECT_EQ("1", Scalar(db_, u"SELECT CAST(RDB$STATISTICS * 10 AS INTEGER) FROM RDB$INDICES WHERE "
                               u"RDB$INDEX_NAME = 'IX_A'"));

  // One index: a statement of its own.
  UDAC::SetFbStatisticsIndex(&db_, u"IX_W1");
  EXPECT_EQ(std::vector<std::string>{"set statistics index IX_W1"}, Changes());
}

// A scripted driver that sees every loop turn of the progress dialog.
struct ProgressWatch : Vcl::ScriptedUiDriver {
  // Set by the test's show handler and read at every message turn. It must go back to null once
  // the dialog is freed, or the next turn would use a dead pointer.
  TProgressDLG* dialog = nullptr;
  std::vector<std::pair<int, std::string>> steps;  // position and second text when they change
  void ProcessMessages() override {
    if (dialog && dialog->Visible()) {
      std::pair<int, std::string> now{dialog->GetPosition(), dialog->GetText2().ToUtf8()};
      // Repeated states are dropped, so the recorded list does not depend on how many message
      // turns the dialog runs between two changes.
      if (steps.empty() || steps.back() != now) steps.push_back(now);
    }
    ScriptedUiDriver::ProcessMessages();
  }
};

TEST_F(FbMaintTest, RecreateWithProgressCountsTheIndexesOfTheList) {
  {
    // A small text catalogue for the dialog, written to the layout the loader expects: a folder
    // per language with the section and its keys inside. The %s of Text2Format takes the index
    // name.
    std::filesystem::create_directories(tmp_.file("texts/en"));
    std::ofstream ids(tmp_.file("texts/en/db.ids"));
    ids << "[ids_DB]\nkIDS_RecreateIndexes_Caption=Rebuilding indexes\nkIDS_RecreateIndexes_Text1=Please wait\n"
           "kIDS_RecreateIndexes_Text2=Counting\nkIDS_RecreateIndexes_Text2Format=Index %s\n";
  }
  ASSERT_TRUE(TVR_IDS::Load(tmp_.upath() + u"/texts", u"en"));
  ProgressWatch driver;
  Vcl::ScopedUiDriver scope(&driver);
  std::string shown;
  int width = 0, max = 0;
  bool grabbed = false;
  // Runs while the dialog is being shown, before the first index is handled, so it catches the
  // starting texts. The values are copied out because the form no longer exists when the test
  // compares them.
  driver.OnShow(u"ProgressDLG", [&](Vcl::Forms::TCustomForm* f) {
    driver.dialog = dynamic_cast<TProgressDLG*>(f);
    ASSERT_NE(nullptr, driver.dialog);
    shown = f->Caption().ToUtf8() + " | " + driver.dialog->GetText1().ToUtf8() + " | " +
            driver.dialog->GetText2().ToUtf8();
    width = f->Width();
    max = driver.dialog->GetMax();
    grabbed = Vcl::UiDriver::Grab(f, tmp_.ufile("recreate.png"));
  });
  // One index starts switched off, to show that a rebuild leaves it active and does not restore
  // its former state.
  UDAC::ActivateFbIndex(&db_, u"IX_U", false);
  Take();

  UDAC::RecreateFbIndexes2(&db_);
  driver.dialog = nullptr;  // freed
  // The texts are global; unloading them keeps later tests on the built-in captions.
  TVR_IDS::Unload();

  EXPECT_EQ("Rebuilding indexes | Please wait | Counting", shown);
  EXPECT_EQ(500, width);
  // Three indexes are in the list: IX_A, "ix b" and IX_U. IX_W1 and the server's own are not
  // counted.
  EXPECT_EQ(3, max);
  // The text changes before an index is worked on and the position after it. Three indexes
  // therefore give one starting entry and two each: 1 + 2 * 3 = 7.
  EXPECT_EQ((std::vector<std::pair<int, std::string>>{{0, "Counting"}, {0, "Index IX_A"}, {1, "Index IX_A"},
                                                        {1, "Index ix b"}, {2, "Index ix b"}, {2, "Index IX_U"},
                                                        {3, "Index IX_U"}}),
            driver.steps);
  EXPECT_TRUE(grabbed);
  if (grabbed) {
    QImage png(QString::fromStdString(tmp_.file("recreate.png")));
    EXPECT_EQ(500, png.width());
  }
  // Switching an index off and on makes Firebird build it anew; the statistics follow, as they
  // should describe the rebuilt index.
  EXPECT_EQ((std::vector<std::string>{"alter index IX_A inactive", "alter index IX_A active",
                                      "set statistics index IX_A", "alter index \"ix b\" inactive",
                                      "alter index \"ix b\" active", "set statistics index \"ix b\"",
                                      "alter index IX_U inactive", "alter index IX_U active",
                                      "set statistics index IX_U"}),
            Changes());
  EXPECT_EQ("IX_A=0 IX_U=0 IX_W1=0 RDB$FOREIGN2=0 RDB$PRIMARY1=0 ix b=0", IndexStates());

  // Without the dialog: the same statements in one transaction.
  UDAC::ActivateFbIndex(&db_, u"IX_A", false);
  Take();
  UDAC::RecreateFbIndexes(&db_);
  // Three indexes with three statements each make 9.
  EXPECT_EQ(9u, Changes().size());
  EXPECT_TRUE(UDAC::IsFbIndexesActive(&db_, u"IX_A"));
  // The single form accepts IX_W1, which the list leaves out.
  UDAC::RecreateFbIndex(&db_, u"IX_W1");
  EXPECT_EQ((std::vector<std::string>{"alter index IX_W1 inactive", "alter index IX_W1 active",
                                      "set statistics index IX_W1"}),
            Changes());
}


TEST_F(FbMaintTest, CountTestAndClearWithTheKeyFilterKeepZeroAndMinusOne) {
  // The two keys that the filter spares. With only these rows the table is empty for a filtered
  // call and holds two rows for an unfiltered one.
  UniExec(db_, u"INSERT INTO T (ID) VALUES (0)");
  UniExec(db_, u"INSERT INTO T (ID) VALUES (-1)");
  db_.CommitRetainingIfInTransaction();
  Take();
  // Only the special keys: nothing to count or delete with the filter.
  EXPECT_EQ(0, UDAC::CountFbTable(&db_, u"T", u"ID", true));
  EXPECT_TRUE(UDAC::IsFbTableEmpty(&db_, u"T", u"ID", true));
  EXPECT_EQ(2, UDAC::CountFbTable(&db_, u"T", u"ID", false));
  EXPECT_EQ(2, UDAC::CountFbTable(&db_, u"T", u"", false));
  EXPECT_FALSE(UDAC::IsFbTableEmpty(&db_, u"T", u"ID", false));
  EXPECT_FALSE(UDAC::IsFbTableEmpty(&db_, u"T"));
  // Collects the SELECTs that Changes would drop; their order is that of the six calls above.
  std::vector<std::string> reads;
  for (const std::string& l : Take())
    if (l.rfind("SQL ", 0) == 0) reads.push_back(l.substr(4));
  // The filter "ID > 0 or ID < -1" leaves out exactly 0 and -1. The emptiness test asks for a
  // single row instead of counting, so its cost does not grow with the table.
  EXPECT_EQ((std::vector<std::string>{"select count(*) from T where ID > 0 or ID < -1",
                                      "select 1 from T where ID > 0 or ID < -1 rows 1", "select count(*) from T",
                                      "select count(*) from T", "select 1 from T rows 1", "select 1 from\nT\nrows 1"}),
            reads);
  UDAC::ClearFbTable(&db_, u"T", u"ID", true);
  // A filtered clear that finds nothing to delete sends no delete at all.
  EXPECT_TRUE(Changes().empty());
  EXPECT_EQ("-1,0", QxTest::UniIds(db_));

  // All four new keys pass the filter, also -2, since only -1 among the negative numbers is
  // spared. The count is therefore 4 while the table holds 6 rows.
  for (int id : {5, -2, 1, 100}) UniExec(db_, u"INSERT INTO T (ID) VALUES (" + UnicodeString(id) + u")");
  db_.CommitRetainingIfInTransaction();
  EXPECT_EQ(4, UDAC::CountFbTable(&db_, u"T", u"ID", true));
  Take();
  UDAC::ClearFbTable(&db_, u"T", u"ID", true);
  // Four rows fit into one batch of 100000, so a single delete is expected, and no second one to
  // find out that nothing is left.
  EXPECT_EQ(std::vector<std::string>{"delete from\nT\nwhere ID > 0 or ID < -1\nrows 100000"}, Changes());
  EXPECT_EQ("-1,0", QxTest::UniIds(db_));
  // Without the filter 0 and -1 are deleted too.
  UDAC::ClearFbTable(&db_, u"T", u"", false);
  EXPECT_EQ(std::vector<std::string>{"delete from\nT\nrows 100000"}, Changes());
  EXPECT_TRUE(UDAC::IsFbTableEmpty(&db_, u"T"));
  // Committed: isql-fb sees it too.
  EXPECT_EQ("N=0", Words(Isql("set heading off; select 'N=' || count(*) from T;")));
}

TEST_F(FbMaintTest, ClearingAQuarterMillionRowsTakesThreeCommittedBatches) {
  UniExec(db_, u"CREATE TABLE BIG (ID INTEGER NOT NULL)");
  db_.CommitRetainingIfInTransaction();
  // 250000 rows at 100000 per delete give batches of 100000, 100000 and 50000. The block runs on
  // the server, which spares a quarter million single inserts.
  ExecRaw(db_, u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 250000) DO BEGIN "
               u"INSERT INTO BIG (ID) VALUES (:I); I = I + 1; END END");
  db_.CommitRetainingIfInTransaction();
  Take();
  UDAC::ClearFbTable(&db_, u"BIG", u"", false);
  const std::vector<std::string> log = Take();
  int batches = 0;
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i].rfind("SQL delete from", 0) == 0) {
      ++batches;
      // Guards the access to the following entry: a delete that ends the log has no commit and
      // must fail here and not read past the end.
      ASSERT_LT(i + 1, log.size());
      EXPECT_TRUE(log[i + 1] == "Commit" || log[i + 1] == "CommitRetaining") << log[i + 1];
    }
  EXPECT_EQ(3, batches);
  EXPECT_EQ(0, UDAC::CountFbTable(&db_, u"BIG", u"", false));
}

TEST_F(FbMaintTest, AClearThatCannotDeleteEndsWithAnErrorAndKeepsTheBatchesDone) {
  // A row locked by a second attachment's transaction: the batch that meets it fails.
  UniExec(db_, u"CREATE TABLE BIG (ID INTEGER NOT NULL)");
  db_.CommitRetainingIfInTransaction();
  // Five rows more than one batch holds, so the first delete can succeed and the second one meets
  // the locked row.
  ExecRaw(db_, u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100005) DO BEGIN "
               u"INSERT INTO BIG (ID) VALUES (:I); I = I + 1; END END");
  db_.CommitRetainingIfInTransaction();
  {
    Uni::TUniConnection other(nullptr);
    other.SetProviderName(u"InterBase");
    other.SetDatabase(tmp_.ufile("m.fdb"));
    other.Connect();
    other.StartTransaction();
    // The update changes no value, but its open transaction owns the row's newest version, and no
    // other transaction can delete the row until it ends.
    UniExec(other, u"UPDATE BIG SET ID = ID WHERE ID = 100005");
    EXPECT_THROW(UDAC::ClearFbTable(&db_, u"BIG", u"", false), Uni::EUniError);
    other.Rollback();
  }
  // The failed batch must not leave its transaction open on the caller's connection.
  EXPECT_FALSE(db_.InTransaction());
  EXPECT_EQ(5, UDAC::CountFbTable(&db_, u"BIG", u"", false));  // the first batch stays deleted

  // A view whose delete trigger deletes nothing: the server counts the rows, they stay.
  UniExec(db_, u"CREATE VIEW V AS SELECT B1.ID FROM BIG B1 JOIN BIG B2 ON B2.ID = B1.ID");
  UniExec(db_, u"CREATE TRIGGER V_BD FOR V BEFORE DELETE AS BEGIN END");
  db_.CommitRetainingIfInTransaction();
  Take();
  try {
    UDAC::ClearFbTable(&db_, u"V", u"", false);
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(-1, e.Message.ToUtf8().find("V cannot be cleared")) << e.Message.ToUtf8();
  }
  // Exactly one delete: the rows still there after it must end the loop with an error, or it would
  // go on forever.
  EXPECT_EQ(std::vector<std::string>{"delete from\nV\nrows 100000"}, Changes());
  EXPECT_EQ(5, UDAC::CountFbTable(&db_, u"V", u"", false));
}

TEST_F(FbMaintTest, EmbeddedAttachmentsAreNotCounted) {
  EXPECT_EQ(0, UDAC::CountFbAttachments(&db_));
  EXPECT_EQ(0, UDAC::CountAttachments(&db_));
  // The attachment name is compared in upper case, so the database path must be raised to upper
  // case as well or a path with small letters would never match.
  bool upper = false;
  for (const std::string& l : Take())
    upper = upper || l.find("upper( MON$ATTACHMENT_NAME ) = '" + System::Sysutils::AnsiUpperCase(db_.Database()).ToUtf8() +
                                "'") != std::string::npos;
  EXPECT_TRUE(upper);
}

TEST_F(FbMaintTest, TheRoutesReachTheFirebirdFunctions) {
  // One row per general function: the call and how its first changing statement must begin. The
  // statement of the Fb function is the proof that the route leads there.
  struct Route {
    const char* what;
    std::function<void()> run;
    const char* first;  // the first changing statement ("" none)
  } routes[] = {
      {"ActivateIndex", [&] { UDAC::ActivateIndex(&db_, u"IX_A", false); }, "alter index IX_A inactive"},
      {"RecreateIndex", [&] { UDAC::RecreateIndex(&db_, u"IX_A"); }, "alter index IX_A inactive"},
      {"SetStatisticsIndex", [&] { UDAC::SetStatisticsIndex(&db_, u"IX_A"); }, "set statistics index IX_A"},
      {"SetStatisticsIndexes", [&] { UDAC::SetStatisticsIndexes(&db_); }, "EXECUTE BLOCK AS"},
      {"ActivateIndexes", [&] { UDAC::ActivateIndexes(&db_, false); }, "alter index IX_A inactive"},
      {"RecreateIndexes", [&] { UDAC::RecreateIndexes(&db_); }, "alter index IX_A inactive"},
      {"RecreateIndexes2", [&] { UDAC::RecreateIndexes2(&db_); }, "alter index IX_A inactive"},
      {"ActivateTriggers", [&] { UDAC::ActivateTriggers(&db_, false); }, "alter trigger T_BI inactive"},
      {"ActivateTriggers on", [&] { UDAC::ActivateTriggers(&db_, true); }, "alter trigger T_BI active"},
      {"ClearTable", [&] { UDAC::ClearTable(&db_, u"T", u"ID", true); }, "delete from\nT\nwhere ID > 0 or ID < -1"},
  };
  // The rows share one database and build on each other: the rebuilds switch on again what earlier
  // rows switched off, and the trigger rows end with the triggers active.
  for (const Route& r : routes) {
    // Clearing an empty table sends no delete, so this row needs data first; key 3 passes the
    // filter. Take then removes the insert, which would otherwise count as the first change.
    if (std::string(r.what) == "ClearTable") {
      UniExec(db_, u"INSERT INTO T (ID) VALUES (3)");
      db_.CommitRetainingIfInTransaction();
      EXPECT_FALSE(UDAC::IsTableEmpty(&db_, u"T"));
      Take();
    }
    r.run();
    const std::vector<std::string> changes = Changes();
    ASSERT_FALSE(changes.empty()) << r.what;
    EXPECT_EQ(0u, changes[0].find(r.first)) << r.what << ": " << changes[0];
  }
  EXPECT_TRUE(UDAC::IsTableEmpty(&db_, u"T"));
  EXPECT_TRUE(UDAC::IsFbIndexesActive(&db_, u"IX_A"));  // the rebuild switched it on
}

TEST_F(FbMaintTest, GuardsSwitchOffForTheBlockAndOnAfterItAlsoWhenItRaises) {
  for (bool triggers : {false, true})
    for (bool raises : {false, true}) {
      SCOPED_TRACE(std::string(triggers ? "triggers" : "indexes") + (raises ? ", the block raises" : ""));
      auto active = [&] {
        return triggers ? UDAC::IsFbTriggerActive(&db_, u"T_BI") : UDAC::IsFbIndexesActive(&db_, u"IX_A");
      };
      // Starts as true, so a block that never ran would fail the check below.
      bool inside = true;
      try {
        auto block = [&] {
          inside = active();
          if (raises) throw std::runtime_error("block");
        };
        // The guard lives in the inner scope and is destroyed before the catch clause runs, so the
        // objects are on again whether the block ends normally or throws.
        if (triggers) {
          UDAC::CDeactivateTriggers guard(&db_, true, true);
          block();
        } else {
          UDAC::CDeactivateIndexes guard(&db_, true, true);
          block();
        }
        EXPECT_FALSE(raises);
      } catch (const std::runtime_error&) {
        EXPECT_TRUE(raises);
      }
      EXPECT_FALSE(inside);
      EXPECT_TRUE(active());
      EXPECT_FALSE(db_.InTransaction());
    }
  EXPECT_EQ("T_BI=0 t au=0", TriggerStates());
  EXPECT_EQ("IX_A=0 IX_U=0 IX_W1=0 RDB$FOREIGN2=0 RDB$PRIMARY1=0 ix b=0", IndexStates());
}

TEST_F(FbMaintTest, AFailingSwitchOffWithoutRaisingRestoresNothing) {
  // A named unique constraint's index cannot be switched off.
  UniExec(db_, u"CREATE TABLE Q (ID INTEGER NOT NULL, C INTEGER)");
  UniExec(db_, u"CREATE INDEX IX_Q ON Q (ID)");
  UniExec(db_, u"ALTER TABLE Q ADD CONSTRAINT UQ_C UNIQUE (C) USING INDEX UQ_C");
  db_.CommitRetainingIfInTransaction();
  EXPECT_ANY_THROW(UDAC::ActivateFbIndexes(&db_, false));
  Take();
  // Both start with the opposite of the expected value.
  bool held = true, inside = false;
  {
    // With false here the constructor swallows the failure and the guard stays without a
    // connection; with true, as further down, the same failure is thrown.
    UDAC::CDeactivateIndexes guard(&db_, false, true);
    held = guard.Connection() != nullptr;
    inside = UDAC::IsFbIndexesActive(&db_, u"IX_A");
    // Empties the log while the guard still exists, so whatever is found after the block can only
    // come from its destructor.
    Take();
  }
  EXPECT_FALSE(held);
  EXPECT_TRUE(inside);  // the failed switch-off was rolled back
  EXPECT_TRUE(Take().empty());  // nothing switched on at the end
  EXPECT_THROW(UDAC::CDeactivateIndexes(&db_, true, true), Uni::EUniError);
  EXPECT_FALSE(db_.InTransaction());
}

// ---------------------------------------------------------------------------
// Client attachments on a server: child processes holding isql-fb sessions, and this test's own.
TEST(FbMaintServerTest, CountsTheAttachmentsOfClientProcesses) {
  QxTest::TempDir tmp;
  QxTest::UseFbFolder(tmp.path());
  QxTest::FbServer server;
  server.MakeDatabase("s.fdb", {u"CREATE TABLE T (ID INTEGER)"});
  TUDAC_Database db(nullptr);
  db.SetProviderName(u"InterBase");
  db.setFbDatabase(U(server.url("s.fdb")));
  db.setProtocol(cpTCP_IP);
  db.SetUsername(u"SYSDBA");
  db.SetPassword(U(server.password()));
  db.Connect();
  EXPECT_EQ(1, UDAC::CountFbAttachments(&db));  // this one

  // Each child reads its statements from a pipe that stays open: attached until killed.
  const std::string fifo = tmp.file("in");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  // Opened for reading and writing, the pipe does not wait for a partner and always has a writer.
  // The isql-fb sessions thus never see an end of input.
  const int keep = ::open(fifo.c_str(), O_RDWR);
  ASSERT_GE(keep, 0);
  const std::vector<std::string> env = {"ISC_USER=SYSDBA", "ISC_PASSWORD=" + server.password()};
  // exec replaces the shell by isql-fb, so ending the child process ends the session itself and
  // not just a shell around it.
  const std::vector<std::string> args = {"-c", "exec isql-fb -q '" + server.url("s.fdb") + "' < '" + fifo + "'"};
  // Attachments come and go with a delay, so the count is polled up to 500 times with 20 ms
  // between, about ten seconds. The last count is returned, and a miss shows the real number.
  auto waitFor = [&](int n) {
    int count = -1;
    for (int i = 0; i < 500 && count != n; ++i) {
      count = UDAC::CountFbAttachments(&db);
      if (count != n) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return count;
  };
  {
    QxTest::ChildProcess one("/bin/sh", args, env);
    QxTest::ChildProcess two("/bin/sh", args, env);
    // Two children and this test's own connection make 3; when the block ends the children, the
    // count has to fall back to 1.
    EXPECT_EQ(3, waitFor(3));
    EXPECT_EQ(3, UDAC::CountAttachments(&db));
  }
  EXPECT_EQ(1, waitFor(1));
  ::close(keep);
  db.Disconnect();
  EXPECT_EQ(0, UDAC::CountAttachments(&db));  // not connected
}

}  // namespace
