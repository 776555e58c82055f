/*
 * Checks the statements, transaction calls and results of the MS SQL Server maintenance and
 * database-name functions against a canned server. Tests register answers under the full statement
 * text, call a function and compare the recorded calls with the expected ones. Answers and call
 * log are shared state behind S, not part of a connection. The fixture's reading helpers reset
 * that state, so a test that goes on afterwards sets the answers it needs again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "db/access/Db_logindata.h"
#include "db/access/Udac_database.h"
#include "db/access/Udac_dialect.h"
#include "db/access/Udac_maintenance.h"
#include "db/access/Udac_msdatabases.h"
#include "platform/data/Data_uni_sqlserver.h"

namespace {

namespace S = Uni::SqlServerStandIn;
using Data::Db::EDatabaseError;
using System::UnicodeString;
using System::Variant;

// Both texts must equal, to the byte, what the maintenance code builds, including the line break
// after each list line and the different spacing of the two filters. Otherwise the canned answer
// would not belong to the statement, or TBatchDb would count no batch.
const char16_t kEmptyT[] = u"select top 1 1 from T where ID > 0 or ID < -1\r\n";
const char16_t kDeleteT[] = u"delete top( 100000 ) from\r\nT\r\n where ID< -1 or ID> 0\r\n";

std::string U16(const char16_t* s) { return UnicodeString(s).ToUtf8(); }

// Counts the delete batches of T; onBatch changes the canned answers after each.
class TBatchDb : public TUDAC_Database {
 public:
  TBatchDb() : TUDAC_Database(nullptr) {}
  int batches = 0;
  // Receives the number of the batch just run, starting at 1; may stay unset.
  std::function<void(int)> onBatch;

 protected:
  // Looks only at the newest recorded call, so emptiness tests and other statements pass without
  // being counted. The callback runs inside ClearMsTable's loop, which lets a test change the
  // answer the next round will get.
  void DoAfterStatement() override {
    TUDAC_Database::DoAfterStatement();
    const std::vector<S::TCall> calls = S::Calls();
    if (calls.empty() || calls.back().Call != u"Execute" || calls.back().Text != kDeleteT) return;
    ++batches;
    if (onBatch) onBatch(batches);
  }
};

// Sets only the row count and no result rows, which is enough for a delete. Calling it again for
// the same text changes the count for later executions.
void SetRowsAffected(const UnicodeString& sql, int n) {
  S::TAnswer a;
  a.RowsAffected = n;
  S::SetAnswer(sql, a);
}

class MsMaintTest : public ::testing::Test {
 protected:
  MsMaintTest() {
    // Clears what earlier tests left. The second reset below drops the calls made by connecting,
    // so a test sees only its own.
    S::Reset();
    db_.SetProviderName(u"SQL Server");
    db_.SetServer(u"srv");
    db_.SetDatabase(u"Sales");
    db_.Connect();
    S::Reset();
  }
  ~MsMaintTest() override { S::Reset(); }

  // The calls since the last look, one a line ("Prepare" left out).
  static std::vector<std::string> Take() {
    std::vector<std::string> out;
    for (const S::TCall& c : S::Calls())
      if (c.Call != u"Prepare") out.push_back((c.Call + (c.Text.IsEmpty() ? u"" : u" " + c.Text)).ToUtf8());
    // Looking also empties the log, so each call list covers just the steps since the previous
    // look. For the same reason Take and Executed cannot both examine the same calls.
    S::Reset();
    return out;
  }
  static std::vector<std::string> Executed() {
    std::vector<std::string> out;
    for (const S::TCall& c : S::Calls())
      if (c.Call == u"Execute") out.push_back(c.Text.ToUtf8());
    S::Reset();
    return out;
  }

  TBatchDb db_;
};

// The script is written out again in full here, so any change to its text, even a trailing blank,
// has to be made in both places.
TEST_F(MsMaintTest, TheIndexBatchForBothValuesByteForByte) {
  auto batch = [](bool active) {
    const std::vector<std::string> lines = {
        active ? "-- Rebuild All Indices" : "-- Disable All Indices",
        "DECLARE @Script NVARCHAR(MAX)",
        "DECLARE curIndices CURSOR FAST_FORWARD READ_ONLY FOR",
        std::string("    SELECT 'ALTER INDEX ' + QUOTENAME(indices.name) + ' ON ' + "
                    "QUOTENAME(SCHEMA_NAME(tableNames.schema_id))+'.'+ QUOTENAME(tableNames.name) + ' ") +
            (active ? "REBUILD'" : "DISABLE'"),
        "    FROM",
        "        sys.indexes indices  INNER JOIN ",
        "        sys.tables tableNames ON indices.object_id = tableNames.object_id",
        "    WHERE ",
        "        indices.type_desc = 'NONCLUSTERED' AND ",
        "        indices.name IS NOT NULL AND",
        active ? "        indices.is_disabled = 1;" : "        indices.is_disabled = 0;",
        "OPEN curIndices",
        "FETCH NEXT FROM curIndices INTO @Script",
        "WHILE @@FETCH_STATUS = 0",
        "BEGIN",
        "    PRINT @Script",
        "    EXECUTE sp_executesql @Script ",
        "",
        "    FETCH NEXT FROM curIndices INTO @Script",
        "END",
        "CLOSE curIndices",
        "DEALLOCATE curIndices",
    };
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
  };
  for (bool active : {true, false}) {
    SCOPED_TRACE(active);
    UDAC::ActivateMsIndexes(&db_, active);
    // A list of exactly one element also shows that the whole script goes out as a single
    // statement.
    EXPECT_EQ((std::vector<std::string>{batch(active)}), Executed());
    UDAC::ActivateIndexes(&db_, active);  // the dialect's route
    EXPECT_EQ((std::vector<std::string>{batch(active)}), Executed());
  }
}

TEST_F(MsMaintTest, TriggerStatements) {
  UDAC::ActivateMsTriggers(&db_, false);
  UDAC::ActivateMsTriggers(&db_, true);
  UDAC::ActivateTriggers(&db_, false);
  EXPECT_EQ((std::vector<std::string>{"DISABLE TRIGGER ALL ON DATABASE;\r\n", "ENABLE TRIGGER ALL ON DATABASE;\r\n",
                                      "DISABLE TRIGGER ALL ON DATABASE;\r\n"}),
            Executed());
}

TEST_F(MsMaintTest, CountAndEmptinessTextsInTheirTransactions) {
  // 5000000000 does not fit in 32 bits, so a count narrowed to int anywhere on the way would fail
  // the check below.
  S::SetRows(u"select count(*) from T where ID > 0 or ID < -1\r\n", {u"n"}, {{Variant(int64_t(5000000000))}});
  S::SetRows(u"select count(*) from T\r\n", {u"n"}, {{Variant(int64_t(7))}});
  S::SetRows(u"select top 1 1 from\r\nT\r\n", {u"x"}, {{Variant(1)}});
  EXPECT_EQ(5000000000, UDAC::CountMsTable(&db_, u"T", u"ID", true));
  // An empty key field is accepted here because the filter is off and the name is never put into
  // the statement.
  EXPECT_EQ(7, UDAC::CountMsTable(&db_, u"T", u"", false));
  S::SetRows(u"select count(*) from U\r\n", {u"n"}, {});
  EXPECT_EQ(0, UDAC::CountMsTable(&db_, u"U", u"", false));  // no row came back
  EXPECT_EQ((std::vector<std::string>{
                "StartTransaction", "Execute select count(*) from T where ID > 0 or ID < -1\r\n", "Commit",
                "StartTransaction", "Execute select count(*) from T\r\n", "Commit",
                "StartTransaction", "Execute select count(*) from U\r\n", "Commit"}),
            Take());

  // Set once more, since Take has just reset the server.
  S::SetRows(u"select top 1 1 from\r\nT\r\n", {u"x"}, {{Variant(1)}});
  S::SetRows(kEmptyT, {u"x"}, {});
  S::SetRows(u"select top 1 1 from\r\nU\r\n", {u"x"}, {});
  // The overload with only a table name puts the name on a second line, while the one with a key
  // field writes a single line; hence the two differently shaped texts.
  EXPECT_FALSE(UDAC::IsMsTableEmpty(&db_, u"T"));
  EXPECT_TRUE(UDAC::IsMsTableEmpty(&db_, u"T", u"ID", true));
  EXPECT_TRUE(UDAC::IsTableEmpty(&db_, u"U"));                 // the dialect's route
  EXPECT_EQ((std::vector<std::string>{"StartTransaction", "Execute select top 1 1 from\r\nT\r\n", "Commit",
                                      "StartTransaction", std::string("Execute ") + U16(kEmptyT), "Commit",
                                      "StartTransaction", "Execute select top 1 1 from\r\nU\r\n", "Commit"}),
            Take());
}

TEST_F(MsMaintTest, AFailingEmptinessTestSaysNotEmptyButEndsAClear) {
  S::SetError(kEmptyT, u"table locked", 1222);
  S::SetError(u"select top 1 1 from\r\nT\r\n", u"table locked", 1222);
  EXPECT_FALSE(UDAC::IsMsTableEmpty(&db_, u"T"));
  EXPECT_FALSE(UDAC::IsMsTableEmpty(&db_, u"T", u"ID", true));
  const std::vector<std::string> calls = Take();
  // One rollback for each swallowed error: the caller gets a plain false, yet no transaction stays
  // open.
  EXPECT_EQ(2, std::count(calls.begin(), calls.end(), "Rollback"));  // the guards undid their transactions

  S::SetError(kEmptyT, u"table locked", 1222);
  try {
    UDAC::ClearMsTable(&db_, u"T", u"ID", true);
    ADD_FAILURE() << "no error";
  } catch (const Uni::EUniError& e) {
    // The server's own error code arrives, so the clear passes the original error on and does not
    // replace it with its "cannot be cleared" message.
    EXPECT_EQ(1222, e.ErrorCode());
  }
  for (const std::string& c : Executed()) EXPECT_EQ(std::string::npos, c.find("delete")) << c;
}

TEST_F(MsMaintTest, ClearRunsCommittedBatchesUntilTheTableTestsEmpty) {
  S::SetRows(kEmptyT, {u"x"}, {{Variant(1)}});
  SetRowsAffected(kDeleteT, 100000);
  db_.onBatch = [](int n) {
    // The table turns empty during the third delete, so the fourth test ends the loop: four tests
    // and three deletes in all.
    if (n == 3) S::SetRows(kEmptyT, {u"x"}, {});
  };
  UDAC::ClearMsTable(&db_, u"T", u"ID", true);
  EXPECT_EQ(3, db_.batches);
  std::vector<std::string> expected;
  const std::string test = std::string("Execute ") + U16(kEmptyT), del = std::string("Execute ") + U16(kDeleteT);
  for (int i = 0; i < 3; ++i)
    for (const std::string& c : {std::string("StartTransaction"), test, std::string("Commit"),
                                 std::string("StartTransaction"), del, std::string("Commit")})
      expected.push_back(c);
  // The closing test has its own transaction and no delete after it.
  for (const std::string& c : {std::string("StartTransaction"), test, std::string("Commit")}) expected.push_back(c);
  EXPECT_EQ(expected, Take());

  // Without the key filter the statement has no third line.
  S::SetRows(u"select top 1 1 from T\r\n", {u"x"}, {});
  // The first test already finds the table empty, so the test is the only statement sent.
  UDAC::ClearMsTable(&db_, u"T", u"", false);
  EXPECT_EQ((std::vector<std::string>{"select top 1 1 from T\r\n"}), Executed());
}

TEST_F(MsMaintTest, ABatchThatDeletesNothingEndsTheClearWithAnError) {
  S::SetRows(kEmptyT, {u"x"}, {{Variant(1)}});
  SetRowsAffected(kDeleteT, 100000);
  // After the first batch the rest cannot be deleted; the table keeps testing not empty.
  db_.onBatch = [](int) { SetRowsAffected(kDeleteT, 0); };
  try {
    UDAC::ClearMsTable(&db_, u"T", u"ID", true);
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& e) {
    // Pos counts from 1 and gives 0 when the text is absent.
    EXPECT_GT(e.Message.Pos(u"T cannot be cleared"), 0) << e.Message.ToUtf8();
  }
  EXPECT_EQ(2, db_.batches);
  const std::vector<std::string> calls = Take();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ("Commit", calls.back());  // each batch committed, nothing left open
  EXPECT_FALSE(db_.InTransaction());
}

TEST_F(MsMaintTest, NamesThatAreNotPlainAreRefusedBeforeAnyStatement) {
  // One bad table name, one bad key field and one empty table name. The filter is on in the calls
  // below, as the key field is checked only then.
  const std::vector<std::pair<UnicodeString, UnicodeString>> names = {
      {u"T; drop table X", u"ID"}, {u"T", u"ID or 1=1"}, {u"", u"ID"}};
  for (const auto& [table, key] : names) {
    SCOPED_TRACE(table.ToUtf8() + " / " + key.ToUtf8());
    EXPECT_THROW(UDAC::CountMsTable(&db_, table, key, true), EDatabaseError);
    EXPECT_THROW(UDAC::IsMsTableEmpty(&db_, table, key, true), EDatabaseError);
    EXPECT_THROW(UDAC::ClearMsTable(&db_, table, key, true), EDatabaseError);
  }
  // The name check stands outside the part that turns errors into false, so even this overload
  // throws.
  EXPECT_THROW(UDAC::IsMsTableEmpty(&db_, u"T T"), EDatabaseError);
  // Not even a StartTransaction was recorded, so the refusal comes before the guard opens.
  EXPECT_TRUE(Take().empty());
}

// Runs without the fixture, so it resets the shared server state itself at both ends.
TEST(MsDatabaseNames, WithLoginDataAndWithAConnectionThatStaysOnItsDatabase) {
  S::Reset();
  S::SetDatabaseNames({u"master", u"Sales", u"Stock"});
  DB::CDbLoginData login(DB::sdMsSqlServer);
  login.setDatabaseURL(u"$MS:host:Sales");
  System::Classes::TStringList names;
  // This entry must be gone afterwards: the names replace the list's content and are not appended
  // to it.
  names.Add(u"old");
  UDAC::GetMsDatabaseNames(&login, &names);
  EXPECT_EQ("master,Sales,Stock", names.CommaText().ToUtf8());
  EXPECT_EQ("host", S::LastConnect().Server.ToUtf8());
  // The login URL names Sales, yet the connection is made without a database.
  EXPECT_EQ("", S::LastConnect().Database.ToUtf8());

  TUDAC_Database db(nullptr);
  db.SetProviderName(u"SQL Server");
  db.SetServer(u"srv");
  db.SetDatabase(u"Sales");
  db.Connect();
  // Drops the calls of the first half and of db's own connect, so the list checked at the end
  // holds only what the second lookup did.
  S::Reset();
  S::SetDatabaseNames({u"master", u"Sales"});
  names.Clear();
  UDAC::GetMsDatabaseNames(&db, &names);
  EXPECT_EQ("master,Sales", names.CommaText().ToUtf8());
  EXPECT_EQ("srv", S::LastConnect().Server.ToUtf8());
  EXPECT_EQ("", S::LastConnect().Database.ToUtf8());
  EXPECT_TRUE(db.Connected());
  // The name was blanked on the clone only.
  EXPECT_EQ("Sales", db.Database().ToUtf8());
  std::vector<std::string> calls;
  for (const UnicodeString& l : S::CallLines()) calls.push_back(l.TrimRight().ToUtf8());
  // A connection of its own, closed again; the given one untouched.
  EXPECT_EQ((std::vector<std::string>{"Connect", "DatabaseNames", "Disconnect"}), calls);
  S::Reset();
}

}  // namespace
