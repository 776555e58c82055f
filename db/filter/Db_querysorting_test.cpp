// Sort key lists: their texts and list operations; AssignSortingTo on a library query over
// SQLite and embedded Firebird, a virtual query, a client dataset and a memory table, with the
// row order read back.
#include "db/filter/Db_querysorting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "db/datasets/Db_clientdataset.h"
#include "db/datasets/Db_memtable.h"
#include "db/datasets/Db_virtualquery.h"
#include "platform/data/Data_virtualtable.h"
#include "testsupport/DataRows.h"
#include "testsupport/FbServer.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using DB::CColumnSorting;
using DB::CQuerySorting;
using System::UnicodeString;
using namespace Data::Db;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Entries are appended as given, duplicates included, which the list operation tests depend on.
CQuerySorting Sorting(std::initializer_list<CColumnSorting> entries) {
  CQuerySorting s;
  for (const CColumnSorting& e : entries) s.push_back(e);
  return s;
}

std::string Names(const CQuerySorting& s) { return S(s.GetFieldNames(u',')); }

TEST(QuerySorting, TextsJoinTheEntriesInListOrder) {
  // Each case holds one list and the four texts expected from it; the last covers the empty list.
  struct Case {
    CQuerySorting sorting;
    const char* orderBy;
    const char* fields;
    const char* descFields;
    const char* fieldsEx;
  } cases[] = {
      {Sorting({{u"NAME", 0}, {u"DATE", 1}, {u"NO", 0}}), "NAME, DATE desc, NO", "NAME;DATE;NO", "DATE",
       "NAME;DATE:D;NO"},
      {Sorting({{u"NAME", 1}}), "NAME desc", "NAME", "NAME", "NAME:D"},
      {Sorting({{u"A", 1}, {u"B", 1}}), "A desc, B desc", "A;B", "A;B", "A:D;B:D"},
      {Sorting({}), "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orderBy);
    EXPECT_EQ(S(c.sorting.GetSQL_Sorting()), c.orderBy);
    EXPECT_EQ(S(c.sorting.GetFieldNames(u';')), c.fields);
    EXPECT_EQ(S(c.sorting.GetDescFieldNames(u';')), c.descFields);
    EXPECT_EQ(S(c.sorting.GetFieldNamesEx(u';', u":D")), c.fieldsEx);
  }
}

TEST(QuerySorting, ListOperationsCompareNamesExactly) {
  // Both names occur twice with opposite directions, so first-match and all-match operations give
  // different results.
  CQuerySorting s = Sorting({{u"A", 0}, {u"B", 1}, {u"A", 1}, {u"B", 0}});
  EXPECT_EQ(s.FindDuplicate(), 2);
  EXPECT_EQ(s.IndexOf(u"B"), 1);
  EXPECT_EQ(s.IndexOf(u"b"), -1) << "case-sensitive";
  EXPECT_FALSE(s.Contains(u"a"));
  // Only the first B, at index 1, changes. The B at index 3 was ascending already, so no B carries
  // "desc" in the text below.
  s.Find(u"B")->Direction = 0;
  EXPECT_EQ(S(s.GetSQL_Sorting()), "A, B, A desc, B");
  EXPECT_EQ(s.GetSingle(), nullptr);

  EXPECT_EQ(s.Remove(u"X"), 0);
  EXPECT_EQ(Names(s), "A,B,A,B");
  s.push_back({u"A", 0});
  // The A entries now sit at 0, 2 and 4. All three go, and the two B entries keep their order.
  EXPECT_EQ(s.Remove(u"A"), 3);
  EXPECT_EQ(Names(s), "B,B");
  EXPECT_EQ(s.FindDuplicate(), 1);

  // Replaces both B entries, so GetSingle has exactly one entry to return.
  s.SetSorting(u"C", 1);
  ASSERT_NE(s.GetSingle(), nullptr);
  EXPECT_EQ(S(s.GetSingle()->FieldName), "C");
  EXPECT_TRUE(s.GetSingle()->IsDescending());
  EXPECT_EQ(s.FindDuplicate(), -1);
  EXPECT_EQ(CQuerySorting().GetSingle(), nullptr);

  // Clearing the source afterwards shows that the copy holds entries of its own.
  const CQuerySorting copy = s;
  s.clear();
  EXPECT_EQ(Names(copy), "C") << "copies are values";
}

// Rows of T: ID, NAME, GRP. Sorted by GRP desc, NAME: 4,1,3,2,5.
const char* kRows[][3] = {{"1", "b", "2"}, {"2", "a", "1"}, {"3", "c", "2"}, {"4", "a", "2"}, {"5", "b", "1"}};
// Group 2 comes first with names a, b, c, which are IDs 4, 1, 3; group 1 follows with a, b, which
// are IDs 2, 5.
const CQuerySorting kByGroupDescName = Sorting({{u"GRP", 1}, {u"NAME", 0}});

std::string CurrentId(TDataSet& ds) { return S(ds.FieldByName(u"ID")->AsString()); }

// Positions the dataset on the record with that ID.
void GoTo(TDataSet& ds, const char* id) {
  // The walk also ends at Eof, so an ID that is not there does not loop forever.
  for (ds.First(); !ds.Eof() && CurrentId(ds) != id; ds.Next()) {
  }
}

// Applies the sorting on a dataset positioned on ID 3: without keep the cursor goes to the first
// record; with keep it stays where the dataset puts it (an in-memory dataset: on ID 3).
void ExpectCursorRule(TDataSet& ds, const CQuerySorting& sorting, const char* firstId, bool stays = true) {
  GoTo(ds, "3");
  DB::AssignSortingTo(&ds, sorting, true);
  if (stays) {
    EXPECT_EQ(CurrentId(ds), "3") << "kept";
  }
  // Positioned again because the first call may have moved the cursor. The second call applies the
  // same sorting once more, which also exercises replacing an existing index.
  GoTo(ds, "3");
  DB::AssignSortingTo(&ds, sorting, false);
  EXPECT_EQ(CurrentId(ds), firstId) << "moved to the first record";
}

class AssignToQuery : public ::testing::Test {
 protected:
  void OpenSqlite() {
    std::string sql = "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), GRP INTEGER);";
    for (auto& r : kRows) sql += std::string("INSERT INTO T VALUES (") + r[0] + ",'" + r[1] + "'," + r[2] + ");";
    // The table is created and filled before the connection opens. The fatal assertion leaves only
    // this helper, not the calling test.
    ASSERT_EQ(QxTest::SqliteCli(tmp_.file("s.db"), sql), "");
    db_.SetProviderName(u"SQLite");
    db_.SetDatabase(tmp_.ufile("s.db"));
    db_.Connect();
  }
  void OpenFirebird() {
    std::vector<UnicodeString> sql = {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), GRP INTEGER)"};
    // Only the table is created here; the rows follow through the connection once it is open.
    QxTest::MakeFbDatabase(tmp_.path(), "f.fdb", {sql[0]});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("f.fdb"));
    db_.Connect();
    for (auto& r : kRows)
      QxTest::UniExec(db_, UnicodeString(u"INSERT INTO T VALUES (") + UnicodeString(r[0]) + u", '" + UnicodeString(r[1]) +
                               u"', " + UnicodeString(r[2]) + u")");
  }
  // The query on T through its builder, ordered by ID.
  void Open(UDAC::TDB_Query& q) {
    q.SetConnection(&db_);
    q.setSQL_Table(u"T");
    // Starting in ID order makes the later orders attributable to AssignSortingTo.
    q.setSQL_Sorting(u"ID");
    q.setSQL_Sorted(true);
    q.Open();
  }
  void Check(UDAC::TDB_Query& q) {
    DB::AssignSortingTo(&q, kByGroupDescName, false);
    EXPECT_EQ(S(q.getSQL_Sorting()), "GRP desc, NAME");
    EXPECT_TRUE(q.getSQL_Sorted());
    EXPECT_EQ(QxTest::Column(q, u"ID"), "4,1,3,2,5");
    // ID descending puts 5 first. The last argument is false, so the position after a keepCursor
    // call is not checked for a query.
    ExpectCursorRule(q, Sorting({{u"ID", 1}}), "5", false);
    EXPECT_EQ(QxTest::Column(q, u"ID"), "5,4,3,2,1");
  }
  // Declared before the database object, so it is destroyed after it and the directory outlives
  // the connection.
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
};

TEST_F(AssignToQuery, SqliteOrdersThroughTheBuilder) {
  OpenSqlite();
  UDAC::TDB_Query q(nullptr);
  Open(q);
  Check(q);
}

TEST_F(AssignToQuery, FirebirdOrdersThroughTheBuilder) {
  OpenFirebird();
  UDAC::TDB_Query q(nullptr);
  Open(q);
  Check(q);
}

TEST_F(AssignToQuery, AQueryWithoutBuilderStaysAsItIs) {
  OpenSqlite();
  UDAC::TDB_Query q(nullptr);
  q.SetConnection(&db_);
  // The statement is set as plain text rather than through the builder properties, so
  // AssignSortingTo has no builder in use and must leave the order alone.
  q.SQL()->SetText(u"select * from T order by ID");
  q.Open();
  DB::AssignSortingTo(&q, kByGroupDescName, false);
  EXPECT_EQ(S(q.getSQL_Sorting()), "");
  EXPECT_EQ(QxTest::Column(q, u"ID"), "1,2,3,4,5");
}

TEST_F(AssignToQuery, AVirtualQuerySortsOneKeyItselfAndMoreThroughItsBuilder) {
  OpenFirebird();
  DB::TDB_VirtualQuery vq(nullptr);
  vq.setConnection(&db_);
  vq.setKeyField(u"ID");
  // Table, sorting and sorted flag are set within one change bracket, before the query opens.
  vq.BeginSQLChange();
  vq.setSQL_Table(u"T");
  vq.setSQL_Sorting(u"ID");
  vq.setSQL_Sorted(true);
  vq.EndSQLChange(false);
  vq.Open();

  // The exact reverse of "ID": the virtual query reverses its ID list without a statement.
  db_.StatementLog().Clear();
  // The log is emptied and switched on only after Open, so it covers just the assignment that
  // follows.
  db_.StatementLog().SetEnabled(true);
  DB::AssignSortingTo(&vq, Sorting({{u"ID", 1}}), false);
  int idQueries = 0;
  // Counts logged statements whose text contains "order by" in lower case after its first
  // character position check.
  for (const Uni::TUniLogEntry& e : db_.StatementLog().Entries())
    idQueries += e.Kind == Uni::ulkStatement && UnicodeString(e.Text).Pos(u"order by") > 0;
  EXPECT_EQ(idQueries, 0) << "its own sorting, not a regenerated statement";
  // The sorting text follows the new order even though no ordering statement was logged.
  EXPECT_EQ(S(vq.getSQL_Sorting()), "ID desc");
  EXPECT_EQ(QxTest::Column(vq, u"ID"), "5,4,3,2,1");

  // Two keys make GetSingle return null, so this call takes the builder route.
  DB::AssignSortingTo(&vq, kByGroupDescName, false);
  EXPECT_EQ(S(vq.getSQL_Sorting()), "GRP desc, NAME");
  EXPECT_EQ(QxTest::Column(vq, u"ID"), "4,1,3,2,5");
  // By NAME, then ID descending, the two rows named a lead as 4, 2, so the first record is 4.
  ExpectCursorRule(vq, Sorting({{u"NAME", 0}, {u"ID", 1}}), "4", false);
}

template <class T>
void Fill(T& t) {
  // Values are passed as ID, NAME, GRP, the order in which Define adds the fields.
  for (auto& r : kRows) QxTest::Add(t, std::atoi(r[0]), UnicodeString(r[1]).c_str(), std::atoi(r[2]));
}

void Define(TDataSet& t) {
  t.FieldDefs().Add(u"ID", ftInteger);
  t.FieldDefs().Add(u"NAME", ftString, 20);
  t.FieldDefs().Add(u"GRP", ftInteger);
}

TEST(AssignSortingTo, AClientDatasetGetsTheIndexWithItsDescendingFields) {
  DB::TDB_ClientDataSet cds(nullptr);
  Define(cds);
  cds.CreateDataSet();
  Fill(cds);
  DB::AssignSortingTo(&cds, kByGroupDescName, false);
  // The index is not only added but also made the current one.
  EXPECT_EQ(S(cds.IndexName()), "CTL_SQL_Order");
  const TIndexDef& def = cds.IndexDefs().Find(u"CTL_SQL_Order");
  EXPECT_EQ(S(def.Fields), "GRP;NAME");
  EXPECT_EQ(S(def.DescFields), "GRP");
  EXPECT_EQ(QxTest::Column(cds, u"ID"), "4,1,3,2,5");

  // Applied again: the index is replaced.
  ExpectCursorRule(cds, Sorting({{u"GRP", 0}, {u"ID", 1}}), "5");
  EXPECT_EQ(S(cds.IndexDefs().Find(u"CTL_SQL_Order").Fields), "GRP;ID");
  EXPECT_EQ(S(cds.IndexDefs().Find(u"CTL_SQL_Order").DescFields), "ID");
  // Group 1 comes first as 5, 2, then group 2 as 4, 3, 1, with IDs descending inside each group.
  EXPECT_EQ(QxTest::Column(cds, u"ID"), "5,2,4,3,1");

  // The empty sorting: back to the order of addition.
  DB::AssignSortingTo(&cds, CQuerySorting(), false);
  EXPECT_EQ(QxTest::Column(cds, u"ID"), "1,2,3,4,5");
  // With an empty field list no definition of that name remains, although the earlier sorting had
  // one.
  EXPECT_EQ(cds.IndexDefs().IndexOf(u"CTL_SQL_Order"), -1);
}

TEST(AssignSortingTo, AMemoryTableGetsTheIndexWithDescendingMarks) {
  DB::TDB_MemTable t(nullptr);
  Define(t);
  t.Open();
  Fill(t);
  DB::AssignSortingTo(&t, kByGroupDescName, false);
  EXPECT_EQ(S(t.IndexName()), "CTL_SQL_Order");
  EXPECT_EQ(QxTest::Column(t, u"ID"), "4,1,3,2,5");
  // The new order is 4, 2, 5, 1, 3. ID 3 is last in it, so keeping the cursor and moving to the
  // first record cannot be confused.
  ExpectCursorRule(t, Sorting({{u"NAME", 0}, {u"ID", 1}}), "4");
  EXPECT_EQ(QxTest::Column(t, u"ID"), "4,2,5,1,3");
  // The definition lists plain field names, although ID was passed with the ":D" mark.
  EXPECT_EQ(S(t.IndexDefs().Find(u"CTL_SQL_Order").Fields), "NAME;ID");

  // The cursor is kept in this call, and only the return to the order of addition is checked.
  DB::AssignSortingTo(&t, CQuerySorting(), true);
  EXPECT_EQ(QxTest::Column(t, u"ID"), "1,2,3,4,5");
}

TEST(AssignSortingTo, OtherDatasetsAreLeftAsTheyAre) {
  TVirtualTable vt(nullptr);
  Define(vt);
  vt.Open();
  Fill(vt);
  // The table gets an order of its own first, so a sorting applied by mistake would show in
  // IndexFieldNames.
  vt.SetIndexFieldNames(u"NAME DESC");
  // ID 2 is named a and does not lead under NAME DESC, where ID 3 with name c does, so an unwanted
  // move to the first record would be noticed.
  GoTo(vt, "2");
  DB::AssignSortingTo(&vt, kByGroupDescName, false);
  EXPECT_EQ(S(vt.IndexFieldNames()), "NAME DESC");
  EXPECT_EQ(CurrentId(vt), "2");
  // A null dataset returns at once; the check is that the call comes back.
  DB::AssignSortingTo(nullptr, kByGroupDescName, false);
}

}  // namespace
