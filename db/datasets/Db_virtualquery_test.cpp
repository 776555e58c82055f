// The virtual query on embedded Firebird: the ID list and the batches it fetches (read from
// the statement log), finding, counting, refreshing, sorting, the master-detail link and the
// writing of records.
#include "db/datasets/Db_virtualquery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/access/Db_connection.h"
#include "db/access/Db_iquery.h"
#include "db/access/Udac_database.h"
#include "db/datasets/Db_fieldclasses.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using DB::TDB_VirtualQuery;
using System::UnicodeString;
using System::Variant;
using Data::Db::TLocateOptions;

// Rows are predictable from the ID: row 43 is named N00043 and has GRP 3, row 20 has GRP 0. With
// the list ordered by ID, position p holds ID p + 1, and the five-digit padding makes the order by
// NAME the same as the order by ID. The expected values below rest on these three rules.
const char16_t* kFill =
    u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 10000) DO BEGIN "
    u"INSERT INTO T (ID, NAME, GRP) VALUES (:I, 'N' || LPAD(:I, 5, '0'), MOD(:I, 10)); I = I + 1; END END";

std::string Text(const UnicodeString& s) { return s.ToUtf8(); }

class VirtualQueryTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so each one starts from its own
  // database with 10000 rows in T and two in G, and what one test writes cannot disturb another.
  VirtualQueryTest() {
    QxTest::MakeFbDatabase(
        tmp_.path(), "v.fdb",
        {u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(40) NOT NULL, GRP INTEGER)", kFill,
         u"CREATE TABLE G (ID BIGINT NOT NULL PRIMARY KEY, LABEL VARCHAR(20))",
         u"INSERT INTO G VALUES (1, 'one')", u"INSERT INTO G VALUES (2, 'two')"});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("v.fdb"));
    db_.Connect();
  }

  // A virtual query on T ordered by ID; filter is an SQL filter (none when empty).
  void Setup(TDB_VirtualQuery& vq, const UnicodeString& filter = UnicodeString()) {
    vq.setConnection(&db_);
    vq.setKeyField(u"ID");
    // Table, sorting and filter are set as one change, closed by EndSQLChange. Its false argument
    // asks for no record to be kept, as the dataset has not been opened yet.
    vq.BeginSQLChange();
    vq.setSQL_Table(u"T");
    vq.setSQL_Sorting(u"ID");
    vq.setSQL_Sorted(true);
    // Without a filter SQL_Filtered is left untouched, so a test that adds a filter of its own
    // later has to switch it on itself.
    if (!filter.IsEmpty()) {
      vq.setSQL_Filter(filter);
      vq.setSQL_Filtered(true);
    }
    vq.EndSQLChange(false);
  }

  void StartLog() {
    // Earlier entries are dropped, so where a test calls this decides what it counts: before Open
    // the ID load and the first batch are included, after Open they are not.
    db_.StatementLog().Clear();
    db_.StatementLog().SetEnabled(true);
  }
  // The statements logged since StartLog that contain the text.
  // The statements logged since StartLog whose text, on one line with single blanks,
  // contains part.
  std::vector<Uni::TUniLogEntry> Logged(const UnicodeString& part) {
    std::vector<Uni::TUniLogEntry> out;
    for (const Uni::TUniLogEntry& e : db_.StatementLog().Entries()) {
      // The log can hold entries of other kinds than statements; these would spoil the counts.
      if (e.Kind != Uni::ulkStatement) continue;
      std::u16string line;
      for (char16_t c : std::u16string(e.Text.c_str())) {
        if (c == u'\r' || c == u'\n') c = u' ';
        // Line breaks have become blanks by now, and a blank at the start or after another blank
        // is skipped. "select ID\r\n  from T" is therefore compared as "select ID from T", and the
        // tests need not know how the builder breaks its lines.
        if (c == u' ' && (line.empty() || line.back() == u' ')) continue;
        line += c;
      }
      // Pos counts from 1 and gives 0 when the text is absent. The entry is stored with its
      // original text, so callers that search e.Text themselves still meet the line breaks.
      if (UnicodeString(line.c_str()).Pos(part) > 0) out.push_back(e);
    }
    return out;
  }
  // The IDs of the batches logged (their non-null parameters), each batch as "a,b,c".
  std::vector<std::string> Batches() {
    std::vector<std::string> out;
    // A batch is recognised by its list of parameters, which the log shows as question marks; the
    // ID load has no such list.
    for (const Uni::TUniLogEntry& e : Logged(u" in (?")) {
      std::string ids;
      for (const Variant& v : e.Params) {
        // A batch may hold fewer IDs than the statement has parameters, and the rest are then
        // null. The batch 30 to 26 has five IDs for 25 parameters and comes out as
        // "30,29,28,27,26".
        if (v.IsNull() || v.IsEmpty()) continue;
        if (!ids.empty()) ids += ',';
        ids += Text(System::VarToStr(v));
      }
      if (!ids.empty()) out.push_back(ids);
    }
    return out;
  }
  std::string Ids(const TDB_VirtualQuery& vq) {
    std::string out;
    for (int64_t id : vq.IDs()) {
      if (!out.empty()) out += ',';
      out += std::to_string(id);
    }
    return out;
  }
  // A second attachment changes the table.
  void Elsewhere(const UnicodeString& sql) {
    // This connection is separate from db_, so an open virtual query gets no notice of the change.
    // Its ID list and cached rows stay as they were until it reads the server again or is told to
    // refresh.
    TUDAC_Database other(nullptr);
    other.SetProviderName(u"InterBase");
    other.SetDatabase(tmp_.ufile("v.fdb"));
    other.Connect();
    QxTest::UniExec(other, sql);
    other.Disconnect();
  }

  // Members are destroyed in reverse order, so db_ goes before the directory that holds its
  // database file. Keep tmp_ declared first.
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
};

// Both ends are included and the direction follows from their order: Range(1, 3) gives "1,2,3",
// Range(3, 1) gives "3,2,1", and equal ends give one number.
std::string Range(int from, int to) {
  std::string out;
  for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) {
    if (!out.empty()) out += ',';
    out += std::to_string(i);
  }
  return out;
}

// Batches hold up to 25 rows. Opening shows position 0 and reads IDs 1 to 25; position 30 reads 31
// to 55. Position 29 is ID 30, whose successor is already cached, so that batch runs backwards and
// ends at 26, before the cached 25. That makes 25 + 25 + 5 = 55 cached rows.
TEST_F(VirtualQueryTest, OpeningReadsTheIDsOnceAndRowsComeInBatchesAroundTheRecordShown) {
  TDB_VirtualQuery vq(nullptr);
  Setup(vq);
  StartLog();
  vq.Open();
  ASSERT_EQ(1u, Logged(u"select ID").size());
  // The ID load must be a plain select without a parameter list. The count of one above also shows
  // that the batch statement does not contain "select ID".
  EXPECT_EQ(0, Logged(u"select ID")[0].Text.Pos(u" in (")) << Text(Logged(u"select ID")[0].Text);
  EXPECT_EQ(10000, vq.RecordCount());
  // Record 0 at open, then 30 and 29 (positions; the IDs are one more).
  vq.SetCurrentRecord(30);
  EXPECT_EQ(31, vq.FieldByName(u"ID")->AsInteger());
  vq.SetCurrentRecord(29);
  EXPECT_EQ(u"N00030", vq.FieldByName(u"NAME")->AsString());
  const std::vector<std::string> expected{Range(1, 25), Range(31, 55), Range(30, 26)};
  EXPECT_EQ(expected, Batches());
  EXPECT_EQ(55, vq.getFetchedRecordCount());
  EXPECT_EQ(1u, Logged(u"select ID").size());
  EXPECT_EQ(30, vq.getCurrRecID());
  EXPECT_EQ(10000, vq.getPrimaryKeyValue(9999));
  EXPECT_THROW(vq.getPrimaryKeyValue(10000), System::Sysutils::ERangeError);
  // The same record again costs nothing.
  vq.SetCurrentRecord(0);
  EXPECT_EQ(3u, Batches().size());
}

// A fetch size of 0 is treated as 1: position 0 reads ID 1 at opening and position 5 reads ID 6,
// each with a single parameter. Raising the size to 3 on the open dataset gives a statement with
// three parameters, so position 10 reads 11, 12 and 13.
TEST_F(VirtualQueryTest, ABatchSizeBelowOneFetchesSingleRecordsAndAChangedSizeRebuildsTheBatch) {
  TDB_VirtualQuery vq(nullptr);
  Setup(vq);
  vq.setFetchRows(0);
  StartLog();
  vq.Open();
  vq.SetCurrentRecord(5);
  std::vector<Uni::TUniLogEntry> runs = Logged(u" in (?");
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(1u, runs.back().Params.size());
  EXPECT_EQ((std::vector<std::string>{"1", "6"}), Batches());
  vq.setFetchRows(3);
  vq.SetCurrentRecord(10);
  runs = Logged(u" in (?");
  EXPECT_EQ(3u, runs.back().Params.size());
  EXPECT_NE(0, runs.back().Text.Pos(u"ID in (?,?,?))")) << Text(runs.back().Text);
  EXPECT_EQ("11,12,13", Batches().back());
  EXPECT_EQ(12, int(vq.Lookup(u"ID", Variant(12), u"ID")));
}

TEST_F(VirtualQueryTest, ARowDeletedElsewhereIsReportedOnceAndLeavesTheList) {
  TDB_VirtualQuery vq(nullptr);
  Setup(vq);
  vq.Open();
  // The row goes after the ID list was read, so 40 is still listed. It also lies outside the first
  // batch of 1 to 25, so the loss shows up when position 39 is fetched.
  Elsewhere(u"DELETE FROM T WHERE ID = 40");
  try {
    vq.SetCurrentRecord(39);
    FAIL() << "no error";
  } catch (const Data::Db::EDatabaseError& e) {
    EXPECT_EQ(u"The record is no longer in the database.", e.Message);
  }
  EXPECT_EQ(9999, vq.RecordCount());
  // Position 38 is visited first so that the step to 39 is a real move. With 40 out of the list,
  // the later IDs have moved up by one and position 39 holds 41.
  vq.SetCurrentRecord(38);
  vq.SetCurrentRecord(39);
  EXPECT_EQ(41, vq.getCurrRecID());
}

// The filter leaves 30 IDs, of which opening caches 25. This gives three kinds of search: N00003
// is cached, N00029 is listed but not cached, and N00031 exists in the table but lies outside the
// filter.
TEST_F(VirtualQueryTest, SearchesAskTheServerOnceForAConditionWithoutMatchUntilAPost) {
  TDB_VirtualQuery vq(nullptr);
  Setup(vq, u"ID <= 30");
  vq.getSQLInsert()->SetText(u"insert into T (ID, NAME, GRP) values (:ID, :NAME, :GRP)");
  vq.Open();
  StartLog();
  // A cached row is found without the server.
  EXPECT_TRUE(vq.Locate(u"NAME", Variant(UnicodeString(u"N00003")), TLocateOptions()));
  EXPECT_EQ(3, vq.getCurrRecID());
  EXPECT_EQ(0u, Logged(u"select").size());
  // Outside the cache: the server, within the dataset's filter.
  EXPECT_TRUE(vq.Locate(u"NAME", Variant(UnicodeString(u"N00029")), TLocateOptions()));
  EXPECT_EQ(29, vq.getCurrRecID());
  EXPECT_FALSE(vq.Locate(u"NAME", Variant(UnicodeString(u"N00031")), TLocateOptions()));
  const size_t asked = Logged(u"select ID from").size();
  // One query was for N00029 and one for N00031. Repeating the second through Locate or FindID
  // must not raise the count, because a condition without a match is remembered for both.
  EXPECT_EQ(2u, asked);
  EXPECT_FALSE(vq.Locate(u"NAME", Variant(UnicodeString(u"N00031")), TLocateOptions()));
  EXPECT_TRUE(vq.FindID(u"NAME", Variant(UnicodeString(u"N00031")), TLocateOptions()).IsNull());
  EXPECT_EQ(asked, Logged(u"select ID from").size());
  // A required field with an empty text is never searched.
  vq.FieldByName(u"NAME")->SetRequired(true);
  EXPECT_FALSE(vq.Locate(u"NAME", Variant(UnicodeString()), TLocateOptions()));
  EXPECT_EQ(asked, Logged(u"select ID from").size());
  // A post forgets the conditions.
  vq.Append();
  vq.FieldByName(u"ID")->SetAsInteger(20001);
  vq.FieldByName(u"NAME")->SetAsString(u"N00031");
  vq.Post();
  // The new record joins the list at the end although ID <= 30 does not cover 20001; the filter is
  // not applied to it. Its position is therefore 30, as FindIndex confirms below.
  EXPECT_EQ(31, vq.RecordCount());
  vq.First();
  EXPECT_FALSE(vq.Locate(u"NAME", Variant(UnicodeString(u"N00031x")), TLocateOptions()));
  EXPECT_GT(Logged(u"select ID from").size(), asked);
  // This condition was remembered as having no match before the post. The record found is the new
  // 20001, not row 31 of the same name, which the filter still hides.
  EXPECT_TRUE(vq.Locate(u"NAME", Variant(UnicodeString(u"N00031")), TLocateOptions()));
  EXPECT_EQ(20001, vq.getCurrRecID());
  EXPECT_EQ(30, vq.FindIndex(u"ID", Variant(20001), TLocateOptions()));
  EXPECT_EQ(-1, vq.FindIndex(u"ID", Variant::Null(), TLocateOptions()));
}

TEST_F(VirtualQueryTest, CountingAsksTheServerOnlyWhenTheRowLimitMayHaveCutTheList) {
  struct Case {
    const char16_t* filter;
    // With a limit of 100, a list of 99 must be complete and its length is the total. A list of
    // exactly 100 may have been cut, so the server's count decides: 10000 without a filter, but
    // 100 for "ID <= 100". An empty filter text makes Setup add none.
    int fetched, total;
  } cases[] = {{u"", 100, 10000}, {u"ID <= 99", 99, 99}, {u"ID <= 100", 100, 100}, {u"ID < 0", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.filter));
    TDB_VirtualQuery vq(nullptr);
    Setup(vq, c.filter);
    vq.setSQL_RowCountLimit(100);
    vq.Open();
    int fetched = -1, total = -1;
    vq.CountRecords(fetched, total);
    EXPECT_EQ(c.fetched, fetched);
    EXPECT_EQ(c.total, total);
    EXPECT_EQ(c.fetched, vq.RecordCount());
  }
  TDB_VirtualQuery empty(nullptr);
  Setup(empty, u"ID < 0");
  empty.Open();
  EXPECT_EQ(0, empty.getCurrRecID());
  EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(VirtualQueryTest, ChangesMadeElsewhereAdaptTheListAndTheCache) {
  // Each case starts with IDs 1 to 5 listed and cached. Modified and deleted drop the cached row,
  // leaving 4, and deleted also drops the ID; an ID that is not listed changes nothing. Inserted
  // appends the ID without checking the filter or for a duplicate, hence "1,2,3,4,5,3", and
  // fetches no row. The status usNone leaves everything alone.
  struct Case {
    int64_t id;
    DB::EUpdateStatus status;
    std::string ids;
    int fetched;
  } cases[] = {
      {3, DB::usModified, "1,2,3,4,5", 4},    {9, DB::usModified, "1,2,3,4,5", 5},
      {3, DB::usInserted, "1,2,3,4,5,3", 5},  {7, DB::usInserted, "1,2,3,4,5,7", 5},
      {3, DB::usDeleted, "1,2,4,5", 4},       {9, DB::usDeleted, "1,2,3,4,5", 5},
      {3, DB::usNone, "1,2,3,4,5", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(int(c.status)));
    TDB_VirtualQuery vq(nullptr);
    Setup(vq, u"ID <= 5");
    vq.Open();
    ASSERT_EQ(5, vq.getFetchedRecordCount());
    vq.RefreshRecordOf(c.id, c.status);
    EXPECT_EQ(c.ids, Ids(vq));
    EXPECT_EQ(c.fetched, vq.getFetchedRecordCount());
  }
  // A modified row is read again when shown.
  TDB_VirtualQuery vq(nullptr);
  Setup(vq, u"ID <= 5");
  vq.Open();
  Elsewhere(u"UPDATE T SET NAME = 'changed' WHERE ID = 1");
  // The cached row hides the change made elsewhere. The three ways of dropping it follow: by ID
  // and status, for the current record, and for the whole cache. After each, reading the field
  // fetches the row again.
  EXPECT_EQ(u"N00001", vq.FieldByName(u"NAME")->AsString());
  vq.RefreshRecordOf(1, DB::usModified);
  EXPECT_EQ(u"changed", vq.FieldByName(u"NAME")->AsString());
  Elsewhere(u"UPDATE T SET NAME = 'again' WHERE ID = 1");
  vq.RefreshCurrRec();
  EXPECT_EQ(u"again", vq.FieldByName(u"NAME")->AsString());
  Elsewhere(u"UPDATE T SET NAME = 'third' WHERE ID = 1");
  vq.ClearRecordCache();
  EXPECT_EQ(u"third", vq.FieldByName(u"NAME")->AsString());
}

TEST_F(VirtualQueryTest, TheExactReverseOrderReversesTheListWithoutAQuery) {
  TDB_VirtualQuery vq(nullptr);
  Setup(vq, u"ID <= 10");
  vq.Open();
  vq.SetCurrentRecord(2);
  StartLog();
  // Reversing ten IDs takes position p to 9 - p. The current record, ID 3 at position 2, is kept
  // and so ends at position 7.
  vq.SetSorting(u"ID", true, true);  // from "ID" to "ID desc"
  EXPECT_EQ(0u, Logged(u"select ID").size());
  EXPECT_EQ(Range(10, 1), Ids(vq));
  EXPECT_EQ(7, vq.CurrentRecord());
  EXPECT_EQ(3, vq.getCurrRecID());
  EXPECT_EQ(u"ID desc", vq.getSQL_Sorting());
  // Without keeping the record the dataset goes to position 0. "ID asc" and the plain "ID" of
  // Setup count as the same order, so each reversal here works without a query.
  vq.SetSorting(u"ID", false, false);  // back to "ID asc"
  EXPECT_EQ(0u, Logged(u"select ID").size());
  EXPECT_EQ(Range(1, 10), Ids(vq));
  EXPECT_EQ(0, vq.CurrentRecord());
  vq.SetSorting(u"ID", true, true);  // "ID asc" reversed too
  EXPECT_EQ(0u, Logged(u"select ID").size());
  EXPECT_EQ(1, vq.getCurrRecID());
  // Another field, or a list with appended IDs, is loaded again.
  vq.SetSorting(u"NAME", false, true);
  EXPECT_EQ(1u, Logged(u"select ID").size());
  EXPECT_EQ(Range(1, 10), Ids(vq));
  EXPECT_EQ(1, vq.getCurrRecID());
  // The appended 20 stands at the end whatever the order, so reversing the list would not give a
  // sorted one. The next change of sorting has to load the IDs again, and 20 disappears because
  // the filter ends at 10.
  vq.RefreshRecordOf(20, DB::usInserted);
  vq.SetSorting(u"NAME", true, false);
  EXPECT_EQ(2u, Logged(u"select ID").size());
  EXPECT_EQ(Range(10, 1), Ids(vq));
}

TEST_F(VirtualQueryTest, FiltersChangeTheStatementAndReloadKeepingTheRecord) {
  TDB_VirtualQuery vq(nullptr);
  Setup(vq, u"ID <= 10");
  vq.setSQL_PrimaryFilter1(u"GRP <> 5");
  vq.setSQL_Filter2(u"ID > 1");
  vq.Open();
  // The filters are combined: "GRP <> 5" removes ID 5 and "ID > 1" removes ID 1.
  EXPECT_EQ("2,3,4,6,7,8,9,10", Ids(vq));
  ASSERT_TRUE(vq.LocateID(7));
  // SQL_Filter2 survives ClearFilter, so of the 10000 rows just ID 1 stays hidden. The reload
  // returns to ID 7 because the record is to be kept.
  vq.ClearFilter(true);
  EXPECT_EQ(u"", vq.getSQL_Filter());
  EXPECT_EQ(u"", vq.getSQL_PrimaryFilter1());
  EXPECT_EQ(u"ID > 1", vq.getSQL_Filter2());
  EXPECT_TRUE(vq.getSQL_Filtered());
  EXPECT_EQ(9999, vq.RecordCount());
  EXPECT_EQ(7, vq.getCurrRecID());
  EXPECT_NE(0, vq.getSQL()->Text().Pos(u"ID > 1"));
  EXPECT_FALSE(vq.LocateID(1));
  EXPECT_EQ(7, vq.getCurrRecID());
  // A record hidden by the filter is found with the filter dropped.
  vq.setSQL_Filter(u"ID <= 3");
  EXPECT_EQ("2,3", Ids(vq));
  EXPECT_TRUE(vq.ForceLocate(u"ID", Variant(8), TLocateOptions()));
  EXPECT_EQ(8, vq.getCurrRecID());
  EXPECT_EQ(u"", vq.getSQL_Filter());
  vq.setSQL_Filter(u"ID <= 3");
  // ID 1 is hidden by SQL_Filter2 too, so giving up the filter would not reveal it. The search
  // fails and the filter is still in place afterwards.
  EXPECT_FALSE(vq.ForceLocate(u"ID", Variant(1), TLocateOptions()));
  EXPECT_EQ(u"ID <= 3", vq.getSQL_Filter());
}

TEST_F(VirtualQueryTest, InsertsUpdatesAndDeletesRunThePreparedCommands) {
  TDB_VirtualQuery vq(nullptr);
  Setup(vq, u"ID <= 5");
  vq.getSQLInsert()->SetText(u"insert into T (ID, NAME, GRP) values (:ID, :NAME, :GRP)");
  // ID appears twice in the update: :ID takes the edited value and :OLD_ID the value before the
  // edit. Without the second one, an edited key would look for a row that does not exist yet.
  vq.getSQLUpdate()->SetText(u"update T set ID = :ID, NAME = :NAME where ID = :OLD_ID");
  vq.getSQLDelete()->SetText(u"delete from T where ID = :ID");
  vq.Open();
  vq.FieldByName(u"GRP")->SetDefaultExpression(u"7");
  StartLog();
  vq.SetCurrentRecord(2);
  vq.Insert();
  EXPECT_EQ(7, vq.FieldByName(u"GRP")->AsInteger());
  vq.FieldByName(u"ID")->SetAsInteger(20001);
  vq.FieldByName(u"NAME")->SetAsString(u"new");
  vq.Post();
  // Insert puts the new ID before the record that was current, here ID 3 at position 2. That moves
  // ID 3 to position 3, which is why it is selected there next.
  EXPECT_EQ("1,2,20001,3,4,5", Ids(vq));
  EXPECT_EQ(20001, vq.getCurrRecID());
  EXPECT_EQ("7", QxTest::UniIds(db_, u"SELECT GRP AS ID FROM T WHERE ID = 20001"));
  // An edited key updates its own row.
  vq.SetCurrentRecord(3);
  vq.Edit();
  vq.FieldByName(u"ID")->SetAsInteger(30003);
  vq.FieldByName(u"NAME")->SetAsString(u"moved");
  vq.Post();
  EXPECT_EQ("1,2,20001,30003,4,5", Ids(vq));
  EXPECT_EQ("30003", QxTest::UniIds(db_, u"SELECT ID FROM T WHERE NAME = 'moved'"));
  EXPECT_EQ("", QxTest::UniIds(db_, u"SELECT ID FROM T WHERE ID = 3"));
  EXPECT_EQ(u"moved", vq.FieldByName(u"NAME")->AsString());
  // Delete.
  vq.SetCurrentRecord(0);
  vq.Delete();
  EXPECT_EQ("2,20001,30003,4,5", Ids(vq));
  EXPECT_EQ("", QxTest::UniIds(db_, u"SELECT ID FROM T WHERE ID = 1"));
  // Each command was prepared once and ran with its parameters.
  const std::vector<Uni::TUniLogEntry> updates = Logged(u"update T");
  ASSERT_EQ(1u, updates.size());
  // Parameters are logged in the order of the statement: the new ID 30003, the name, then the old
  // ID 3.
  ASSERT_EQ(3u, updates[0].Params.size());
  EXPECT_EQ(u"30003", System::VarToStr(updates[0].Params[0]));
  EXPECT_EQ(u"3", System::VarToStr(updates[0].Params[2]));
  EXPECT_EQ(1u, Logged(u"insert into T").size());
  EXPECT_EQ(1u, Logged(u"delete from T").size());
  // The engine's own tool reads what the commands wrote.
  vq.Close();
  // Work has to be committed and the connection closed before a separate tool opens the database
  // file, or it would not see the rows.
  db_.CommitIfInTransaction();
  db_.Disconnect();
  const std::string rows =
      QxTest::IsqlWords(QxTest::IsqlEmbedded(tmp_.file("v.fdb"),
                                             "SELECT ID || ':' || NAME || ':' || COALESCE(GRP, '') AS R FROM T "
                                             "WHERE ID IN (1, 3, 20001, 30003) ORDER BY ID;"));
  // The heading ends in a line of equals signs, so the rows start after the last "= ". IDs 1 and 3
  // are missing because one was deleted and the other renumbered; 30003 keeps GRP 3, which the
  // update does not set.
  EXPECT_EQ(rows.substr(rows.rfind("= ") + 2), "20001:new:7 30003:moved:3") << rows;
}

TEST_F(VirtualQueryTest, AnUpdateOfAVanishedRecordIsNotSentAndThePostFails) {
  // The scripted driver records the message meant for the user instead of showing it, so the test
  // can run unattended and count it.
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  TDB_VirtualQuery vq(nullptr);
  Setup(vq, u"ID <= 5");
  vq.getSQLUpdate()->SetText(u"update T set NAME = :NAME where ID = :OLD_ID");
  vq.Open();
  vq.SetCurrentRecord(1);
  // The row disappears after it was cached, so Edit still works on the cached copy and the loss is
  // noticed in Post. The update is not sent, the edit is given up, ID 2 leaves the list, and
  // position 1 then holds ID 3.
  Elsewhere(u"DELETE FROM T WHERE ID = 2");
  StartLog();
  vq.Edit();
  vq.FieldByName(u"NAME")->SetAsString(u"lost");
  EXPECT_THROW(vq.Post(), System::Sysutils::EAbort);
  EXPECT_EQ(Data::Db::dsBrowse, vq.State());
  EXPECT_EQ("1,3,4,5", Ids(vq));
  EXPECT_EQ(0u, Logged(u"update T").size());
  ASSERT_EQ(1u, ui.Log().size());
  EXPECT_EQ(3, vq.getCurrRecID());
}

TEST_F(VirtualQueryTest, AParameterNamingNoFieldFailsThePost) {
  TDB_VirtualQuery vq(nullptr);
  Setup(vq, u"ID <= 5");
  vq.getSQLInsert()->SetText(u"insert into T (ID, NAME) values (:ID, :NOPE)");
  vq.Open();
  vq.Append();
  vq.FieldByName(u"ID")->SetAsInteger(20002);
  vq.FieldByName(u"NAME")->SetAsString(u"x");
  EXPECT_THROW(vq.Post(), Data::Db::EDatabaseError);
  EXPECT_EQ("1,2,3,4,5", Ids(vq));
  // The failed post leaves the append pending and the ID list unchanged; Cancel ends it before the
  // dataset is destroyed.
  vq.Cancel();
}

// Events in lower case, extra handlers in upper case.
struct EventLog {
  std::string log;
// Each use defines a handler with the signature of a dataset event that adds its own mark to the
// log, so the log shows the order of the calls.
#define NOTE(name, text) \
  void name(Data::Db::TDataSet*) { log += text; }
  NOTE(be, "be ") NOTE(BE, "BE ") NOTE(ae, "ae ") NOTE(AE, "AE ") NOTE(bp, "bp ") NOTE(BP, "BP ") NOTE(ap, "ap ")
  NOTE(AP, "AP ") NOTE(bc, "bc ") NOTE(BC, "BC ") NOTE(ai, "ai ") NOTE(AI, "AI ")
#undef NOTE
  void Inserted(System::TObject*, Data::Db::TDataSet*) { log += "in "; }
};

TEST_F(VirtualQueryTest, EventsRunBeforeTheExtraHandlers) {
  TDB_VirtualQuery vq(nullptr);
  Setup(vq, u"ID <= 5");
  vq.getSQLUpdate()->SetText(u"update T set NAME = :NAME where ID = :OLD_ID");
  vq.Open();
  EventLog e;
  using Ev = Data::Db::TDataSetNotifyEvent;
  // Each event has two receivers: the handler set on the dataset, in lower case, and the extra one
  // in the query's public field, in upper case.
  vq.SetBeforeEdit(Ev(&e, &EventLog::be));
  vq.OnBeforeEdit = Ev(&e, &EventLog::BE);
  vq.SetAfterEdit(Ev(&e, &EventLog::ae));
  vq.OnAfterEdit = Ev(&e, &EventLog::AE);
  vq.SetBeforePost(Ev(&e, &EventLog::bp));
  vq.OnBeforePost = Ev(&e, &EventLog::BP);
  vq.SetAfterPost(Ev(&e, &EventLog::ap));
  vq.OnAfterPost = Ev(&e, &EventLog::AP);
  vq.SetBeforeCancel(Ev(&e, &EventLog::bc));
  vq.OnBeforeCancel = Ev(&e, &EventLog::BC);
  vq.SetAfterInsert(Ev(&e, &EventLog::ai));
  vq.OnAfterInsert = Ev(&e, &EventLog::AI);
  vq.OnInserted = DB::TVirtualQueryInsertedEvent(&e, &EventLog::Inserted);
  vq.Edit();
  vq.FieldByName(u"NAME")->SetAsString(u"e");
  vq.Post();
  vq.Append();
  vq.Cancel();
  // Edit gives "be BE ae AE", Post "bp BP ap AP", Append "in ai AI" and Cancel "bc BC". OnInserted
  // runs ahead of both after-insert handlers. Events without a handler here, such as before
  // insert, leave no mark.
  EXPECT_EQ("be BE ae AE bp BP ap AP in ai AI bc BC ", e.log);
}

TEST_F(VirtualQueryTest, ADetailListsTheRecordsOfTheMastersKey) {
  Uni::TUniQuery master(nullptr);
  master.SetConnection(&db_);
  master.SQL()->SetText(u"SELECT ID FROM G ORDER BY ID");
  master.Open();
  Data::Db::TDataSource source(nullptr);
  source.SetDataSet(&master);
  TDB_VirtualQuery vq(nullptr);
  Setup(vq);
  // The link takes the place of the SQL filter; the primary filter stays.
  vq.setSQL_PrimaryFilter1(u"ID <= 30");
  // The link is split at the equals sign into the detail field GRP and the master field ID. Since
  // GRP is the ID modulo 10, master 1 selects 1, 11 and 21 within the primary filter.
  vq.setSQL_MasterLink(u"GRP = :ID");
  EXPECT_EQ(u"GRP", vq.DetailFields);
  EXPECT_EQ(u"ID", vq.MasterFields);
  vq.setDataSource(&source);
  ASSERT_TRUE(vq.HasMasterDetailLink());
  vq.Open();
  EXPECT_EQ("1,11,21", Ids(vq));
  // Moving the master is enough; the detail reloads its list without a call on it.
  master.Next();
  EXPECT_EQ("2,12,22", Ids(vq));
  EXPECT_EQ(2, vq.getCurrRecID());
  EXPECT_EQ(2, int(vq.GetMasterKey()));
  // The new limit reloads the open list and cuts 2, 12, 22 to two IDs. As the list is as long as
  // the limit, the total of 3 comes from the server.
  vq.setSQL_RowCountLimit(2);
  int fetched = 0, total = 0;
  vq.CountRecords(fetched, total);
  EXPECT_EQ(2, fetched);
  EXPECT_EQ(3, total);
}

TEST_F(VirtualQueryTest, TheSelectFilterWritesTheMasterKeyInAsALiteral) {
  QxTest::UniExec(db_, u"CREATE TABLE TREE (K_ID BIGINT NOT NULL PRIMARY KEY, K_PARENT BIGINT, NAME VARCHAR(20))");
  QxTest::UniExec(db_, u"INSERT INTO TREE VALUES (42, NULL, 'root')");
  QxTest::UniExec(db_, u"INSERT INTO TREE VALUES (43, 42, 'it''s')");
  // The cases cover a master never read (the parameter stays), a null key ("IS NULL" replaces the
  // comparison), numbers, and texts, whose quotes are doubled. ":K_ID2" must remain as it is:
  // replacing ":K_ID" inside it would give "422".
  struct Case {
    const char16_t* masterSql;  // empty: no master was ever read
    const char16_t* link;
    const char16_t* filter;
    bool masterOpen;
    const char16_t* expected;
  } cases[] = {
      {u"", u"K_PARENT=:K_ID", u"K_PARENT=:K_ID", false, u"(K_PARENT=:K_ID)"},
      {u"SELECT CAST(NULL AS BIGINT) AS K_ID FROM RDB$DATABASE", u"K_PARENT=:K_ID", u"K_PARENT=:K_ID", false,
       u"(K_PARENT IS NULL )"},
      {u"SELECT CAST(NULL AS BIGINT) AS K_ID FROM RDB$DATABASE", u"K_PARENT=:K_ID", u"K_PARENT=:K_ID", true,
       u"(K_PARENT IS NULL )"},
      {u"SELECT K_ID FROM TREE WHERE K_ID = 42", u"K_PARENT=:K_ID", u"K_PARENT=:K_ID", false, u"(K_PARENT=42)"},
      {u"SELECT K_ID FROM TREE WHERE K_ID = 42", u"K_PARENT=:K_ID", u"K_PARENT=:K_ID", true, u"(K_PARENT=42)"},
      {u"SELECT K_ID FROM TREE WHERE K_ID = 42", u"K_PARENT=:K_ID", u"K_PARENT=:K_ID2 or K_PARENT=:K_ID", false,
       u"(K_PARENT=:K_ID2 or K_PARENT=42)"},
      {u"SELECT NAME AS K_ID FROM TREE WHERE K_ID = 43", u"NAME=:K_ID", u"NAME=:K_ID", true, u"(NAME='it''s')"},
      {u"SELECT NAME AS K_ID FROM TREE WHERE K_ID = 43", u"NAME=:K_ID", u"NAME=:K_ID", false, u"(NAME='it''s')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.masterSql) + " / " + Text(c.filter));
    Uni::TUniQuery master(nullptr);
    master.SetConnection(&db_);
    Data::Db::TDataSource source(nullptr);
    source.SetDataSet(&master);
    TDB_VirtualQuery vq(nullptr);
    vq.setConnection(&db_);
    vq.setKeyField(u"K_ID");
    vq.BeginSQLChange();
    vq.setSQL_Table(u"TREE");
    vq.setSQL_MasterLink(c.link);
    vq.setSQL_Filter(c.filter);
    vq.setSQL_Filtered(true);
    vq.EndSQLChange(false);
    vq.setDataSource(&source);
    if (!UnicodeString(c.masterSql).IsEmpty()) {
      master.SQL()->SetText(c.masterSql);
      master.Open();
      vq.Open();
      // Closing the master after the detail has opened means the literal can come only from the
      // key the query kept. The expected text is the same as with an open master.
      if (!c.masterOpen) master.Close();
    }
    EXPECT_EQ(Text(c.expected), Text(vq.GetSelectFilter2()));
  }
}

TEST_F(VirtualQueryTest, CommandParametersBindToTheFieldsTheyName) {
  TDB_VirtualQuery vq(nullptr);
  Setup(vq, u"ID <= 5");
  vq.Open();
  System::Classes::TStringList sql;
  sql.Add(u"update T set NAME = :NAME where ID = :OLD_ID and GRP = :GRP");
  UTL::CIntVector fields;
  // The caller owns the returned command. The positions in fields follow the order of the
  // parameters, so :OLD_ID, the second one, gives the position of ID.
  std::unique_ptr<Uni::TUniSQL> command(vq.CreateSqlCommand(&sql, &fields));
  ASSERT_EQ(3, int(fields.size()));
  EXPECT_EQ(vq.FieldByName(u"NAME")->Index(), fields[0]);
  EXPECT_EQ(vq.FieldByName(u"ID")->Index(), fields[1]);
  EXPECT_EQ(vq.FieldByName(u"GRP")->Index(), fields[2]);
  EXPECT_TRUE(command->Prepared());
  // "OLD_" only at the very start.
  sql.Clear();
  sql.Add(u"update T set NAME = :XOLD_ID");
  // The prefix is not removed from the middle of a name, so XOLD_ID is looked up as it stands, and
  // no field has that name.
  EXPECT_THROW(vq.CreateSqlCommand(&sql, &fields), Data::Db::EDatabaseError);
}

TEST_F(VirtualQueryTest, TheKeyFieldRebuildsTheBatchOnlyWhenItChanges) {
  TDB_VirtualQuery vq(nullptr);
  Setup(vq);
  const UnicodeString batch = vq.Query->SQL()->Text();
  EXPECT_NE(0, batch.Pos(u"ID in (:P0,:P1,")) << Text(batch);
  EXPECT_EQ(u"ID in (:P0,:P1,:P2,:P3,:P4,:P5,:P6,:P7,:P8,:P9,:P10,:P11,:P12,:P13,:P14,:P15,:P16,:P17,:P18,:P19,"
            u":P20,:P21,:P22,:P23,:P24)",
            vq.GetCurQueryFilterExpression());
  // The marker replaces the batch statement, so any rebuilding would wipe it out. Setting the same
  // key field again must leave it there; setting GRP must overwrite it.
  vq.Query->SQL()->SetText(u"marker");
  vq.setKeyField(u"ID");
  EXPECT_EQ(u"marker", vq.Query->SQL()->Text().Trim());
  vq.setKeyField(u"GRP");
  EXPECT_NE(0, vq.Query->SQL()->Text().Pos(u"GRP in (:P0")) << Text(vq.Query->SQL()->Text());
  // The row limit cuts the ID list, never a batch.
  vq.setSQL_RowCountLimit(3);
  EXPECT_EQ(0, vq.Query->SQL()->Text().Pos(u"rows")) << Text(vq.Query->SQL()->Text());
}

TEST_F(VirtualQueryTest, TheDatasetIsKnownAsAVirtualQueryWithItsConnection) {
  Data::Db::TDataSet* ds = nullptr;
  {
    TDB_VirtualQuery vq(nullptr);
    // The address outlives the dataset on purpose. After the block it serves just to check that
    // the destroyed dataset is no longer known, and it must not be dereferenced.
    ds = &vq;
    Setup(vq);
    DB::AIQuery* iq = DB::AIQuery::Get(&vq);
    ASSERT_NE(nullptr, iq);
    EXPECT_EQ(u"VirtualQuery", iq->Kind);
    EXPECT_TRUE(iq->IsVirtual());
    EXPECT_EQ(&db_, iq->getConnection());
    EXPECT_EQ(DB::sdFirebird, iq->getSqlDialectTag());
    EXPECT_EQ(vq.getSQLBuilder(), iq->getSQLBuilder());
    EXPECT_EQ(&db_, DB::GetConnection(&vq));
    vq.Open();
    vq.SetCurrentRecord(4);
    EXPECT_EQ(5, iq->getCurrRecID());
    EXPECT_EQ(u"ID = 5", iq->GetCurrRecFilter());
    EXPECT_TRUE(iq->LocateID(9));
    EXPECT_EQ(u"ID", iq->GetSorting());
    vq.SetName(u"VQ");
    EXPECT_EQ(u"VQ", vq.getDisplayLabel());
    vq.Close();
    vq.Open();
    // Pos gives 1 for a match at the very start, so 0 after the subtraction means that the name
    // begins with this prefix. Sixteen more characters follow it.
    EXPECT_EQ(0, vq.RecordCache()->Name().Pos(u"VQ_Cache_0x") - 1);
    EXPECT_EQ(int(UnicodeString(u"VQ_Cache_0x").Length()) + 16, vq.RecordCache()->Name().Length());
  }
  EXPECT_EQ(nullptr, DB::AIQuery::Get(ds));
  Db_virtualquery::Register();
  const std::vector<System::TMetaClass*> page = System::Classes::RegisteredComponents(u"TVR_VTV");
  // The page must hold exactly one component, so a second registration on it within the same test
  // program would break this check.
  ASSERT_EQ(1u, page.size());
  EXPECT_EQ(TDB_VirtualQuery::StaticClass(), page[0]);
}

}  // namespace

namespace {

TEST_F(VirtualQueryTest, ReadOnlyLookupsAreCalculatedFromTheirDataset) {
  Uni::TUniQuery groups(nullptr);
  groups.SetConnection(&db_);
  groups.SQL()->SetText(u"SELECT ID, LABEL FROM G");
  groups.Open();
  TDB_VirtualQuery vq(nullptr);
  Setup(vq, u"ID <= 3");
  DB::CreateField(&vq, u"ID", Data::Db::ftLargeint, 0, false, true, false);
  DB::CreateField(&vq, u"NAME", Data::Db::ftWideString, 40, false, true, false);
  DB::CreateField(&vq, u"GRP", Data::Db::ftInteger, 0, false, true, false);
  Data::Db::TField* label = DB::CreateField(&vq, u"LABEL", Data::Db::ftWideString, 20, false, true, true);
  label->SetFieldKind(Data::Db::fkLookup);
  label->SetLookupDataSet(&groups);
  label->SetKeyFields(u"GRP");
  label->SetLookupKeyFields(u"ID");
  label->SetLookupResultField(u"LABEL");
  vq.Open();
  // Opening turns the lookup field into a calculated one, so its kind is checked after Open.
  EXPECT_EQ(Data::Db::fkCalculated, label->FieldKind());
  std::string labels;
  for (vq.First(); !vq.Eof(); vq.Next()) labels += Text(label->AsString()) + ";";
  // Rows 1 to 3 have GRP 1 to 3, but G has labels for 1 and 2 only; the third row finds no match
  // and shows an empty text.
  EXPECT_EQ("one;two;;", labels);
  EXPECT_EQ(3, vq.getFetchedRecordCount());
  DB::CFieldInfo info;
  EXPECT_TRUE(vq.GetRoFieldInfoOf(u"LABEL", info));
  EXPECT_EQ(u"LABEL", info.FieldName);
  EXPECT_FALSE(vq.GetRoFieldInfoOf(u"NOPE", info));
  // The information still held LABEL from the call before; an unknown name must clear it as well
  // as return false.
  EXPECT_EQ(u"", info.FieldName);
}

}  // namespace
