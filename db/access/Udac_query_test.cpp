// The library query on embedded Firebird (statement log), on the "SQL Server" recording
// stand-in (statements byte for byte) and on SQLite: count statements, master-link texts,
// SQL changes, keys from a sequence, the blob-stream hook, lookups and the fetch dialog.
#include "db/access/Udac_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/access/Udac_database.h"
#include "db/controls/Db_progressdialog.h"
#include "db/datasets/Db_realquery.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uni_sqlserver.h"
#include "platform/data/Data_unisql.h"
#include "testsupport/FbServer.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using System::UnicodeString;
using System::Variant;
using UDAC::TDB_Query;
namespace SS = Uni::SqlServerStandIn;

std::string U(const UnicodeString& s) { return s.ToUtf8(); }

// Ends each statement with "#", so one string comparison checks the texts, their number and their
// order. Two statements A and B give "A#B#", an empty log gives "". Entries of another kind are
// skipped.
std::string Statements(Uni::TUniConnection& db) {
  std::string out;
  for (const Uni::TUniLogEntry& e : db.StatementLog().Entries())
    if (e.Kind == Uni::ulkStatement) out += UnicodeString(e.Text).ToUtf8() + "#";
  return out;
}

// T holds the IDs 1..120 with NAME "n<ID>".
class UdacQueryFb : public ::testing::Test {
 protected:
  // The database is named and connected before q_ gets the same name, because setDatabaseName
  // looks for a database under that name and attaches it.
  UdacQueryFb() {
    QxTest::MakeFbDatabase(tmp_.path(), "q.fdb", {u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20))"});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("q.fdb"));
    db_.setDatabaseName(u"QDB");
    db_.Connect();
    Uni::TUniSQL fill(nullptr);
    fill.SetConnection(&db_);
    fill.SetParamCheck(false);
    fill.SQL()->SetText(
        u"EXECUTE BLOCK AS DECLARE I INT = 1; BEGIN WHILE (I <= 120) DO BEGIN "
        u"INSERT INTO T VALUES (:I, 'n' || :I); I = I + 1; END END");
    fill.Execute();
    q_.setDatabaseName(u"QDB");
  }
  // Members are destroyed in reverse order: the query first, then the connection, then the
  // directory with the database file. Keep this order.
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
  TDB_Query q_{nullptr};
};

TEST_F(UdacQueryFb, DatabaseNameAttachesAnOpenDatabaseAndAnUnknownNameKeepsTheConnection) {
  EXPECT_EQ(q_.getIB_Connection(), &db_);
  EXPECT_EQ(q_.getSqlDialectTag(), 0);
  // The unknown name is stored and can be read back, but the connection found earlier stays
  // attached.
  q_.setDatabaseName(u"NOWHERE");
  EXPECT_EQ(q_.getDatabaseName(), u"NOWHERE");
  EXPECT_EQ(q_.getIB_Connection(), &db_);
  // Both values are run, so a fixed default in the query can't pass.
  for (bool autoCommit : {false, true}) {
    db_.SetAutoCommit(autoCommit);
    q_.SQL()->SetText(u"select ID from T where ID = 1");
    q_.Open();
    EXPECT_EQ(q_.AutoCommit(), autoCommit) << "taken from the connection before opening";
    q_.Close();
  }
}

TEST_F(UdacQueryFb, CountsByBuilderOrWrappedStatementWithTheRowLimit) {
  // A null statement skips the comparison of the text. count is held down by the row limit, total
  // is not.
  struct Case {
    const char* what;
    std::function<void(TDB_Query&)> setup;
    const char16_t* statement;
    int count, total;
  } cases[] = {
      {"table", [](TDB_Query& q) { q.setSQL_Table(u"T"); }, u"select count(*) from T\r\n", 120, 120},
      {"limit 50",
       [](TDB_Query& q) {
         q.setSQL_Table(u"T");
         // The limit is not part of the count statement: it counts 120, total keeps 120 and count
         // becomes 50.
         q.setSQL_RowCountLimit(50);
       },
       u"select count(*) from T\r\n", 50, 120},
      {"limit 0 with filter",
       [](TDB_Query& q) {
         q.setSQL_Table(u"T");
         // IDs 101 to 120 pass the filter, which makes 20. Without a row limit count and total
         // agree.
         q.setSQL_Filter(u"ID > 100");
         q.setSQL_Filtered(true);
       },
       u"select count(*) from T where (ID > 100)\r\n", 20, 20},
      {"SQL text", [](TDB_Query& q) { q.SQL()->SetText(u"select ID from T where ID <= 7"); },
       u"select count(*) from (\r\nselect ID from T where ID <= 7\r\n\r\n) \r\n", 7, 7},
      {"parameters, no master link",
       [](TDB_Query& q) {
         q.setSQL_Table(u"T");
         q.setSQL_Filter(u"ID <= :TOP");
         q.setSQL_Filtered(true);
         // The value has to travel from this query to the count statement. IDs 1 to 3 pass, so
         // both numbers are 3.
         q.ParamByName(u"TOP")->SetValue(Variant(3));
       },
       nullptr, 3, 3},
  };
  for (const Case& c : cases) {
    // A new query for each case keeps filters, limits and parameters of one case out of the next.
    TDB_Query q(nullptr);
    q.setDatabaseName(u"QDB");
    c.setup(q);
    // The log is cleared and switched on just around this one call, so the comparison below sees
    // nothing from the setup or from the second count.
    db_.StatementLog().Clear();
    db_.StatementLog().SetEnabled(true);
    int count = 0, total = 0;
    q.CountRecords(count, total);
    db_.StatementLog().SetEnabled(false);
    EXPECT_EQ(count, c.count) << c.what;
    EXPECT_EQ(total, c.total) << c.what;
    if (c.statement) {
      EXPECT_EQ(Statements(db_), UnicodeString(c.statement).ToUtf8() + "#") << c.what;
    }
    // The overload without arguments gives the limited count, 50 and not 120 in the case with a
    // limit.
    EXPECT_EQ(q.CountRecords(), c.count) << c.what;
  }
}

TEST_F(UdacQueryFb, TheRowLimitReachesTheStatementOfTheConnectionsDialect) {
  q_.setSQL_Table(u"T");
  q_.setSQL_RowCountLimit(5);
  // Pos counts from 1 and gives 0 when the text is not found. Here the limit goes into the select
  // itself, unlike in the count statements.
  EXPECT_NE(q_.SQL()->Text().Pos(u" rows 1 to 5 "), 0) << q_.SQL()->Text().ToUtf8();
  q_.Open();
  EXPECT_EQ(q_.RecordCount(), 5);
}

TEST_F(UdacQueryFb, OpeningStateAndFields) {
  // The IDs stop at 120, so the statement runs and finds nothing. OpenEx reports that with false,
  // while a statement that fails throws, as the end of the test checks.
  q_.SQL()->SetText(u"select ID, NAME from T where ID > 1000");
  EXPECT_FALSE(q_.OpenEx()) << "no record";
  EXPECT_FALSE(q_.IsModifiable()) << "nowhere to write";
  q_.Close();
  // The second opening differs in two ways: key fields are set and a record is found.
  q_.SetKeyFields(u"ID");
  q_.SQL()->SetText(u"select ID, NAME from T where ID = 1");
  EXPECT_TRUE(q_.OpenEx());
  EXPECT_TRUE(q_.IsModifiable());
  EXPECT_FALSE(q_.IsModifying());
  q_.Edit();
  EXPECT_TRUE(q_.IsModifying());
  q_.Cancel();
  q_.Close();
  EXPECT_EQ(q_.FieldCount(), 0) << "fields made at open go at close";
  q_.CreatePersistentFields();
  ASSERT_EQ(q_.FieldCount(), 2);
  // The pointer is kept to prove identity: a second CreatePersistentFields and an open with close
  // must leave the same object in place, not an equal new one.
  Data::Db::TField* id = q_.Fields(0);
  q_.CreatePersistentFields();
  EXPECT_EQ(q_.Fields(0), id) << "a query with fields keeps them";
  q_.Open();
  q_.Close();
  EXPECT_EQ(q_.Fields(0), id) << "they outlive the close";
  q_.SQL()->SetText(u"select ID, NAME from NO_SUCH_TABLE");
  EXPECT_THROW(q_.OpenEx(), System::Sysutils::Exception);
}

TEST_F(UdacQueryFb, AssignSQLClosesOnlyForADifferentBuilder) {
  q_.setSQL_Table(u"T");
  q_.setSQL_Filter(u"ID < 3");
  q_.setSQL_Filtered(true);
  q_.Open();
  TDB_Query same(nullptr), other(nullptr);
  // same takes over the settings of q_, so assigning it back changes nothing and must not close
  // the open query.
  same.AssignSQL(&q_);
  q_.AssignSQL(&same);
  EXPECT_TRUE(q_.Active()) << "equal: nothing happens";
  other.setSQL_Table(u"T");
  other.setSQL_Sorting(u"NAME");
  other.setSQL_Sorted(true);
  // The other query has no filter, and that counts as a difference too: "ID < 3" goes and the
  // sorting by NAME comes in.
  q_.AssignSQL_FilterAndOrder(&other);
  EXPECT_FALSE(q_.Active());
  EXPECT_EQ(U(q_.GetSorting()), "NAME");
  EXPECT_EQ(U(q_.GetSelectFilter()), "") << "the filter of the other";
  q_.Open();
  // After the first assignment filter and order are equal, so repeating it leaves the reopened
  // query open.
  q_.AssignSQL_FilterAndOrder(&other);
  EXPECT_TRUE(q_.Active());
}

TEST_F(UdacQueryFb, AFailingCountStatementGivesThePlatformCount) {
  q_.SQL()->SetText(u"select ID from T where ID <= 4");
  q_.Open();
  // The count statement is built from this text and fails on the missing table. CountRecords must
  // not throw then, but answer with what RecordCount gives.
  q_.SQL()->SetText(u"select ID from NO_SUCH_TABLE");
  EXPECT_EQ(q_.CountRecords(), q_.RecordCount());
  q_.SQL()->SetText(u"select ID from T where ID <= 4");
  q_.Open();
  q_.setRecordCountAccurate(true);
  EXPECT_EQ(q_.RecordCount(), 4);
}

TEST_F(UdacQueryFb, ClearFilterWithNothingToClearRegeneratesNothing) {
  q_.setSQL_Table(u"T");
  // The result tells whether there was something to clear: false on a table without filters, true
  // once filters are set.
  EXPECT_FALSE(q_.ClearFilter(false));
  q_.setSQL_PrimaryFilter1(u"ID < 5");
  q_.setSQL_Filter(u"ID > 2");
  EXPECT_TRUE(q_.ClearFilter(false));
  EXPECT_EQ(q_.GetSelectFilter(), u"");
}

TEST_F(UdacQueryFb, SQLChangeKeepsTheRecordAndAFailingStatementPutsTheOldOneBack) {
  q_.setSQL_Table(u"T");
  q_.setSQL_Sorting(u"ID");
  q_.setSQL_Sorted(true);
  q_.Open();
  // Changes between BeginSQLChange and EndSQLChange are gathered and take effect together at the
  // end, where an open query is opened again.
  q_.BeginSQLChange();
  q_.setSQL_Filter(u"ID >= 3");
  q_.setSQL_Filtered(true);
  EXPECT_TRUE(q_.EndSQLChange(true));
  EXPECT_TRUE(q_.Active()) << "reopened with the new statement";
  // IDs 3 to 120 are left, 120 - 2 = 118.
  EXPECT_EQ(q_.RecordCount(), 118);

  const UnicodeString before = q_.SQL()->Text();
  q_.BeginSQLChange();
  // The filter is still switched on from the first change, so the unknown column reaches the
  // statement and the reopening fails.
  q_.setSQL_Filter(u"NO_SUCH_COLUMN = 1");
  // The caller gets the error, but the query must come out of it usable: old text, open, and with
  // its 118 rows.
  EXPECT_THROW(q_.EndSQLChange(false), System::Sysutils::Exception);
  EXPECT_EQ(U(q_.SQL()->Text()), U(before));
  EXPECT_TRUE(q_.Active());
  EXPECT_EQ(q_.RecordCount(), 118) << "the old statement's rows";
}

TEST_F(UdacQueryFb, Locate2AndLookup2) {
  q_.SQL()->SetText(u"select ID, NAME from T where ID <= 5 order by ID");
  q_.Open();
  // Moves to ID 2, neither the first record nor the one looked up, so a lookup that loses the
  // position is noticed.
  q_.MoveBy(1);
  EXPECT_EQ(q_.Lookup2(u"ID", Variant(4), u"NAME"), Variant(UnicodeString(u"n4")));
  EXPECT_EQ(q_.FieldByName(u"ID")->AsInteger(), 2) << "position restored";
  // A miss gives an empty Variant, which is a different thing from Null, the value of a field
  // without content.
  EXPECT_TRUE(q_.Lookup2(u"ID", Variant(99), u"NAME").IsEmpty());
  EXPECT_EQ(q_.FieldByName(u"ID")->AsInteger(), 2);
  EXPECT_TRUE(q_.Locate2(u"ID", Variant(3)));
  EXPECT_EQ(q_.FieldByName(u"NAME")->AsString(), u"n3");
  EXPECT_FALSE(q_.Locate2(u"ID", Variant(99)));
  // A failed Locate2 leaves the query at the end, unlike Lookup2, which returns to the old record.
  // Callers can't count on their position after a miss.
  EXPECT_TRUE(q_.Eof());
}

TEST_F(UdacQueryFb, ValuesFromTheMasterFillANullDetailFieldOnly) {
  Data::Db::TClientDataSet master(nullptr);
  master.FieldDefs().Add(u"CODE", Data::Db::ftString, 20);
  master.CreateDataSet();
  master.Append();
  master.Fields(0)->SetAsString(u"zz");
  master.Post();
  Data::Db::TDataSource src(nullptr);
  src.SetDataSet(&master);
  q_.SQL()->SetText(u"select ID, NAME from T where ID = 1");
  q_.SetKeyFields(u"ID");
  // The link pairs detail field NAME with master field CODE, and GetValuesFromMaster copies along
  // these pairs.
  q_.setSQL_MasterLink(u"NAME=CODE");
  q_.Open();
  q_.setDataSource(&src);
  q_.Insert();
  q_.GetValuesFromMaster();
  EXPECT_EQ(q_.FieldByName(u"NAME")->AsString(), u"zz");
  // The field now has a value of its own, so the second call must not put "zz" back.
  q_.FieldByName(u"NAME")->SetAsString(u"own");
  q_.GetValuesFromMaster();
  EXPECT_EQ(q_.FieldByName(u"NAME")->AsString(), u"own");
  q_.Cancel();
}

TEST_F(UdacQueryFb, NoKeyStatementOnFirebird) {
  q_.SQL()->SetText(u"select ID, NAME from T where ID = 1");
  q_.SetKeyFields(u"ID");
  q_.setKeyGenerator(u"G_T");
  // With the same mode the SQL Server fixture sees a sequence statement on Insert. On Firebird the
  // generator goes to the provider's option instead, and the key is still null after Insert.
  q_.setGeneratorMode(u"gmInsert");
  EXPECT_EQ(q_.SpecificOptions()->Values(u"InterBase.KeyGenerator"), u"G_T");
  q_.Open();
  // Cleared after opening, so the select is gone and what remains was sent by Insert.
  db_.StatementLog().Clear();
  db_.StatementLog().SetEnabled(true);
  q_.Insert();
  EXPECT_EQ(Statements(db_), "");
  EXPECT_TRUE(q_.FieldByName(u"ID")->IsNull());
  q_.Cancel();
}

TEST_F(UdacQueryFb, TheBlobStreamHookGivesItsStreamOrLeavesItToThePlatform) {
  q_.SQL()->SetText(u"select NAME from T where ID = 1");
  q_.Open();
  System::Classes::TStream* mine = nullptr;
  Data::Db::TField* asked = nullptr;
  struct Hook {
    System::Classes::TStream** mine;
    Data::Db::TField** asked;
    bool give;
    void Call(TDB_Query*, System::Classes::TStream*& stream, Data::Db::TField* field, Data::Db::TBlobStreamMode) {
      *asked = field;
      // The stream goes back through the reference parameter. If the hook leaves it alone, the
      // query falls back to the platform's stream. The copy in mine lets the test compare
      // pointers.
      if (give) stream = *mine = new System::Classes::TMemoryStream();
    }
  } hook{&mine, &asked, true};
  q_.setDoCreateBlobStream(UDAC::FPtr_UDACCreateBlobStream(&hook, &Hook::Call));
  Data::Db::TField* name = q_.FieldByName(u"NAME");
  // The caller owns the returned stream, whether it comes from the hook or from the platform.
  std::unique_ptr<System::Classes::TStream> s(q_.CreateBlobStream(name, Data::Db::bmRead));
  EXPECT_EQ(s.get(), mine);
  EXPECT_EQ(asked, name);
  hook.give = false;
  s.reset(q_.CreateBlobStream(name, Data::Db::bmRead));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Size(), 2) << "the platform's stream over \"n1\"";
}

// Master-link texts: the master is a client dataset with ID and CODE.
struct MasterRows {
  // ds stands before src, so the data source is destroyed before the dataset it points to.
  Data::Db::TClientDataSet ds{nullptr};
  Data::Db::TDataSource src{nullptr};
  MasterRows() {
    ds.FieldDefs().Add(u"ID", Data::Db::ftInteger);
    ds.FieldDefs().Add(u"CODE", Data::Db::ftString, 20);
    ds.CreateDataSet();
    src.SetDataSet(&ds);
  }
  // Empties the dataset first, so it holds exactly one row and that row is the current one.
  void Row(const Variant& id, const Variant& code) {
    ds.EmptyDataSet();
    ds.Append();
    ds.Fields(0)->SetAsVariant(id);
    ds.Fields(1)->SetAsVariant(code);
    ds.Post();
  }
};

TEST(UdacQueryMasterLink, SelectFilterWritesTheMastersValue) {
  // No connection is set: the filter text comes from the builder and the master's row alone.
  struct Case {
    const char* what;
    const char16_t* link;
    const char16_t* filter;
    Variant id, code;
    const char16_t* expected;
  } cases[] = {
      {"null master", u"K_ID=ID", u"", Variant::Null(), Variant::Null(), u"K_ID IS NULL"},
      {"7", u"K_ID=ID", u"", Variant(7), Variant::Null(), u"K_ID=7"},
      {":ID beside :ID2", u"K_ID=ID", u"X=:ID2 and K_ID=:ID", Variant(7), Variant::Null(), u"(K_ID=7) and ((X=:ID2 and K_ID=7))"},
      {"text with a quote", u"K_CODE=CODE", u"", Variant(1), Variant(UnicodeString(u"O'Neil")),
       u"K_CODE='O''Neil'"},
  };
  for (const Case& c : cases) {
    MasterRows m;
    m.Row(c.id, c.code);
    TDB_Query q(nullptr);
    q.setDataSource(&m.src);
    q.BeginSQLChange();
    q.setSQL_Table(u"D");
    q.setSQL_MasterLink(c.link);
    // In the ":ID beside :ID2" case a parameter name must match as a whole. Replacing the bare
    // prefix would turn :ID2 into 72, but it has to stay as it is, since the master has no ID2
    // field.
    q.setSQL_Filter(c.filter);
    q.setSQL_Filtered(true);
    q.EndSQLChange(false);
    EXPECT_EQ(U(q.GetSelectFilter2()), U(c.expected)) << c.what;
  }
}

TEST(UdacQueryMasterLink, ALinkChangeAloneSetsTheDatasetsMasterAndDetailFields) {
  TDB_Query q(nullptr);
  q.setSQL_Table(u"D");
  const UnicodeString sql = q.SQL()->Text();
  // The link is split at "=": K_ID becomes the detail field and ID the master field, without the
  // blanks and the colon. The statement's text stays the same.
  q.setSQL_MasterLink(u"K_ID = :ID");
  EXPECT_EQ(U(q.SQL()->Text()), U(sql));
  EXPECT_EQ(U(q.DetailFields()), "K_ID");
  EXPECT_EQ(U(q.MasterFields()), "ID");
  q.setSQL_MasterLink(u"");
  EXPECT_EQ(U(q.DetailFields()), "");
  EXPECT_EQ(U(q.MasterFields()), "");
}

TEST(UdacQueryMasterLink, WithoutAnOpenMasterTheOneParameterIsWrittenIn) {
  TDB_Query q(nullptr);
  q.SQL()->SetText(u"select * from D where K_ID=:ID");
  q.setSQL_MasterLink(u"K_ID=:ID");
  // Without a data source the value comes from the query's own parameter. As text it is quoted and
  // its quote doubled: a'b becomes 'a''b'.
  q.ParamByName(u"ID")->SetValue(Variant(UnicodeString(u"a'b")));
  EXPECT_EQ(U(q.GetSelectFilter2()), U(u"K_ID='a''b'"));
  // An integer is written bare, so 9 gives K_ID=9. A cleared parameter turns the comparison into
  // IS NULL, because "= NULL" is never true in SQL.
  q.ParamByName(u"ID")->SetDataType(Data::Db::ftInteger);
  q.ParamByName(u"ID")->SetValue(Variant(9));
  EXPECT_EQ(U(q.GetSelectFilter2()), U(u"K_ID=9"));
  q.ParamByName(u"ID")->Clear();
  EXPECT_EQ(U(q.GetSelectFilter2()), U(u"K_ID IS NULL"));
}

TEST(UdacQueryMasterLink, DetailFieldsOfTheDatasetJoinTheFilter) {
  MasterRows m;
  m.Row(Variant(3), Variant(UnicodeString(u"x")));
  TDB_Query q(nullptr);
  q.setDataSource(&m.src);
  // No SQL_MasterLink is set here. The pair comes from the dataset's own master and detail fields.
  q.SetMasterFields(u"ID");
  q.SetDetailFields(u"K_ID");
  EXPECT_EQ(U(q.GetSelectFilter2()), U(u"K_ID=3"));
  // A single condition stands without parentheses. Once a second one joins, each is wrapped, so an
  // "or" inside one can't reach into the other.
  q.setSQL_PrimaryFilter1(u"A > 1");
  EXPECT_EQ(U(q.GetSelectFilter2()), U(u"(K_ID=3) and ((A > 1))"));
  // The same link now reads the text field CODE, so the value is quoted as 'x' where ID gave a
  // bare 3.
  q.SetMasterFields(u"CODE");
  EXPECT_EQ(U(q.GetSelectFilter2()), U(u"(K_ID='x') and ((A > 1))"));
}

TEST(UdacQueryMasterLink, Query2WritesTheParameterValues) {
  MasterRows m;
  m.Row(Variant(7), Variant::Null());
  TDB_Query q(nullptr);
  q.setDataSource(&m.src);
  // ID2 gets no value and its "=" becomes IS NULL, while ID is written as 7 and NAME as 'it''s'.
  // :ID2 comes first and must not be mistaken for :ID.
  q.SQL()->SetText(u"select * from D where K2=:ID2 and K_ID=:ID and N=:NAME");
  q.ParamByName(u"ID")->SetDataType(Data::Db::ftInteger);
  q.ParamByName(u"ID")->SetValue(Variant(7));
  q.ParamByName(u"NAME")->SetValue(Variant(UnicodeString(u"it's")));
  EXPECT_EQ(U(q.GetQuery2()), U(u"select * from D where K2 IS NULL  and K_ID=7 and N='it''s'\r\n"));
  m.ds.Close();
  EXPECT_EQ(q.GetQuery2(), q.SQL()->Text()) << "no open master: the text as it is";
}

// The "SQL Server" recording stand-in.
class UdacQueryMs : public ::testing::Test {
 protected:
  UdacQueryMs() {
    SS::Reset();
    db_.SetProviderName(u"SQL Server");
    db_.SetServer(u"srv");
    db_.SetDatabase(u"shop");
    db_.setDatabaseName(u"MSDB");
    db_.Connect();
    q_.setDatabaseName(u"MSDB");
  }
  // This body runs before q_ and db_ are destroyed. Calls recorded while they close are cleared by
  // the next fixture's constructor.
  ~UdacQueryMs() override { SS::Reset(); }
  // Keeps the texts of Execute calls in their order and drops other recorded calls, so an empty
  // result means no statement ran.
  std::vector<UnicodeString> Executed() {
    std::vector<UnicodeString> out;
    for (const SS::TCall& c : SS::Calls())
      if (c.Call == u"Execute") out.push_back(c.Text);
    return out;
  }
  TUDAC_Database db_{nullptr};
  TDB_Query q_{nullptr};
};

TEST_F(UdacQueryMs, CountStatementsOfTheMsForm) {
  struct Case {
    const char* what;
    std::function<void(TDB_Query&)> setup;
    // The count replaces the select list and drops the order: "select ID from T t where t.ID < 9
    // order by ID" keeps its from and where parts.
    const char16_t* statement;
  } cases[] = {
      {"table", [](TDB_Query& q) { q.setSQL_Table(u"T"); }, u"select count(*)\r\nfrom T\r\n"},
      {"filtered",
       [](TDB_Query& q) {
         q.setSQL_Table(u"T");
         q.setSQL_PrimaryFilter1(u"ID > 5");
       },
       u"select count(*)\r\nfrom T\r\nwhere (ID > 5)\r\n"},
      {"SQL text", [](TDB_Query& q) { q.SQL()->SetText(u"select ID from T t where t.ID < 9 order by ID"); },
       u"select count(*)\r\nfrom T t\r\nwhere t.ID < 9\r\n"},
  };
  for (const Case& c : cases) {
    SS::Reset();
    // The row is prepared for exactly this text, so reading 42 confirms both the statement and the
    // way its result is read.
    SS::SetRows(c.statement, {u"C"}, {{Variant(42)}});
    TDB_Query q(nullptr);
    q.setDatabaseName(u"MSDB");
    c.setup(q);
    EXPECT_EQ(q.CountRecords(), 42) << c.what;
    EXPECT_EQ(Executed(), std::vector<UnicodeString>{c.statement}) << c.what;
  }
}

TEST_F(UdacQueryMs, WithoutFromThePlatformCountsAndNoStatementRuns) {
  q_.SQL()->SetText(u"exec SOME_PROC");
  // Comes after the text is set, so the check below sees just what CountRecords does. Its result
  // is left open here.
  SS::Reset();
  q_.CountRecords();
  EXPECT_TRUE(Executed().empty());
}

TEST_F(UdacQueryMs, ACountWithoutRowIsMinusOne) {
  q_.setSQL_Table(u"T");
  SS::Reset();
  // The result has a column but no row. -1 sets this apart from a table that was counted and has 0
  // records.
  SS::SetRows(u"select count(*)\r\nfrom T\r\n", {u"C"}, {});
  EXPECT_EQ(q_.CountRecords(), -1);
}

TEST_F(UdacQueryMs, KeyFromTheSequenceOnInsert) {
  struct Case {
    const char* what;
    const char16_t* mode;
    bool keySet;
    bool statement;
    // 5000000001 does not fit in 32 bits, so a key cut to an int on its way would show. 0 stands
    // for a key that is still null.
    int64_t key;
  } cases[] = {
      {"gmInsert", u"gmInsert", false, true, 5000000001},
      {"key already set", u"gmInsert", true, false, 5},
      {"another mode", u"gmPost", false, false, 0},
  };
  for (const Case& c : cases) {
    SS::Reset();
    // The text ends in a line break because the statement list adds one to its last line. The
    // prepared rows must match it exactly.
    SS::SetRows(u"select ID, NAME from T\r\n", {u"ID", u"NAME"}, {});
    TDB_Query q(nullptr);
    q.setDatabaseName(u"MSDB");
    q.SQL()->SetText(u"select ID, NAME from T");
    q.SetKeyFields(u"ID");
    q.setKeyGenerator(u"SEQ_T");
    q.setGeneratorMode(c.mode);
    // This handler runs during Insert and fills the key before the sequence would be asked. The
    // query must see that and send no statement.
    struct NewRecord {
      bool set;
      void Call(Data::Db::TDataSet* ds) {
        if (set) ds->FieldByName(u"ID")->SetAsLargeInt(5);
      }
    } nr{c.keySet};
    q.SetOnNewRecord(Data::Db::TDataSetNotifyEvent(&nr, &NewRecord::Call));
    int inserted = 0;
    // The inserted event must come exactly once in each case, with or without a key from the
    // sequence.
    struct Counter {
      int* n;
      void Call(System::TObject*) { ++*n; }
    } counter{&inserted};
    q.OnInserted = System::Classes::TNotifyEvent(&counter, &Counter::Call);
    q.Open();
    // Drops what opening recorded, so Executed holds only the statements of Insert. It drops the
    // prepared rows too, which is why the sequence value is set after it.
    SS::Reset();
    SS::SetRows(u"SELECT NEXT VALUE FOR SEQ_T;\r\n", {u"V"}, {{Variant(5000000001LL)}});
    q.Insert();
    EXPECT_EQ(inserted, 1) << c.what;
    std::vector<UnicodeString> expected;
    if (c.statement) expected.push_back(u"SELECT NEXT VALUE FOR SEQ_T;\r\n");
    EXPECT_EQ(Executed(), expected) << c.what;
    Data::Db::TField* id = q.FieldByName(u"ID");
    EXPECT_EQ(id->IsNull() ? 0 : id->AsLargeInt(), c.key) << c.what;
    q.Cancel();
  }
}

// SQLite: the fetch dialog of the shared instance, asked for while the rows are read (25 at a
// time); granted above 1000 records. What each fetch step saw. A real query, so that the
// dialog reads the records fetched so far through the query interface.
class UdacQueryDialog : public ::testing::Test {
 protected:
  // granted means the query holds the dialog, visible that the shared dialog is on screen, bound
  // that it names this query as its requester. The three can differ after a cancel.
  struct Step {
    bool granted, visible, bound;
  };
  struct Watch {
    TDB_Query* q;
    // The index of the step at which the user cancels, or -1 for no cancel.
    int cancelAt;
    std::vector<Step> steps;
    void Call(Data::Db::TDataSet*, bool&) {
      const int n = int(steps.size());
      if (n == 0) q->ShowProgressDialog();
      DB::CDbProgressDialog* d = q->getProgressDialog();
      // The click comes before the step is recorded, so step cancelAt already shows the state
      // after the cancel.
      if (d && n == cancelAt) d->UserCancelClick();
      steps.push_back({d != nullptr, DB::CDbProgressDialog::Get()->getVisible(),
                       DB::CDbProgressDialog::Get()->Requester() == q});
    }
  };
  // Returns nothing, because gtest's ASSERT macros need a void function.
  void Open(int rows, Watch& watch) {
    const std::string file = tmp_.file("r.db");
    ASSERT_EQ(QxTest::SqliteCli(file, "CREATE TABLE R (ID INTEGER PRIMARY KEY); WITH RECURSIVE N(I) AS (SELECT 1 "
                                      "UNION ALL SELECT I + 1 FROM N WHERE I < " +
                                          std::to_string(rows) + ") INSERT INTO R SELECT I FROM N"),
              "");
    c_.SetProviderName(u"SQLite");
    c_.SetDatabase(UnicodeString(file.c_str()));
    c_.Connect();
    q_.SetConnection(&c_);
    q_.SQL()->SetText(u"select ID from R");
    q_.setRecordCountAccurate(true);
    // Set before Open, since the rows are read, and the steps recorded, while the query opens.
    q_.SetBeforeFetch(Uni::TBeforeFetchEvent(&watch, &Watch::Call));
    q_.Open();
  }
  // The dialog outlives the test. Stopping it here keeps a held dialog from being refused to the
  // next test.
  ~UdacQueryDialog() override { DB::CDbProgressDialog::Get()->Stop(); }
  QxTest::TempDir tmp_;
  Uni::TUniConnection c_{nullptr};
  DB::TDB_RealQuery q_{nullptr};
};

// 1000 is the last count that gets no dialog; the next test takes 1001, the first that does.
TEST_F(UdacQueryDialog, RefusedAtAThousandRecords) {
  Watch watch{&q_, -1, {}};
  Open(1000, watch);
  ASSERT_FALSE(watch.steps.empty());
  EXPECT_FALSE(watch.steps[0].granted);
  EXPECT_FALSE(watch.steps[0].visible);
}

TEST_F(UdacQueryDialog, GrantedAt1001CancelledByTheUserAndHiddenWhenOpen) {
  Watch watch{&q_, 2, {}};
  Open(1001, watch);
  // Steps 0 to 2 are read below, and one more shows that fetching went on after the cancel at step
  // 2. The query still ends with its 1001 records.
  ASSERT_GT(watch.steps.size(), 3u);
  EXPECT_TRUE(watch.steps[0].granted && watch.steps[0].visible && watch.steps[0].bound);
  EXPECT_TRUE(watch.steps[1].visible && watch.steps[1].bound);
  EXPECT_TRUE(watch.steps[2].granted) << "the query's pointer stays until the next hide";
  EXPECT_FALSE(watch.steps[2].visible || watch.steps[2].bound) << "stopped and unbound at once";
  EXPECT_EQ(q_.getProgressDialog(), nullptr) << "the state change after opening hid it";
  EXPECT_EQ(q_.RecordCount(), 1001);
}

TEST_F(UdacQueryDialog, TheStateChangeAfterOpeningHidesTheDialog) {
  Watch watch{&q_, -1, {}};
  Open(1001, watch);
  // The dialog was still up at the last fetch step, so it was hidden after the reading and not
  // during it.
  EXPECT_TRUE(watch.steps.back().visible);
  EXPECT_EQ(q_.getProgressDialog(), nullptr);
  EXPECT_FALSE(DB::CDbProgressDialog::Get()->getVisible());
  EXPECT_EQ(DB::CDbProgressDialog::Get()->Requester(), nullptr);
}

TEST_F(UdacQueryDialog, AnotherRequesterIsRefusedWhileTheDialogIsHeld) {
  Watch watch{&q_, -1, {}};
  Open(1001, watch);
  TDB_Query other(nullptr);
  other.SetConnection(&c_);
  other.SQL()->SetText(u"select ID from R");
  other.setRecordCountAccurate(true);
  other.Open();
  // Opening q_ has released the dialog, so the other query can take it. While it is held, q_ asks
  // in vain and its pointer stays null.
  ASSERT_NE(DB::CDbProgressDialog::Get()->Prepare(&other), nullptr);
  q_.ShowProgressDialog();
  EXPECT_EQ(q_.getProgressDialog(), nullptr);
}

// SQLite (dialect 2) counts with the MS form.
TEST(UdacQuerySqlite, CountsWithTheMsForm) {
  QxTest::TempDir tmp;
  const std::string file = tmp.file("c.db");
  ASSERT_EQ(QxTest::SqliteCli(file, "CREATE TABLE R (ID INTEGER PRIMARY KEY); WITH RECURSIVE N(I) AS (SELECT 1 "
                                    "UNION ALL SELECT I + 1 FROM N WHERE I < 30) INSERT INTO R SELECT I FROM N"),
            "");
  Uni::TUniConnection c(nullptr);
  c.SetProviderName(u"SQLite");
  c.SetDatabase(UnicodeString(file.c_str()));
  c.Connect();
  TDB_Query q(nullptr);
  q.SetConnection(&c);
  q.setSQL_Table(u"R");
  // IDs 20 to 30 pass, 11 records. The primary filter works without setSQL_Filtered.
  q.setSQL_PrimaryFilter1(u"ID > 19");
  c.StatementLog().SetEnabled(true);
  EXPECT_EQ(q.CountRecords(), 11);
  EXPECT_EQ(Statements(c), "select count(*)\r\nfrom R\r\nwhere (ID > 19)\r\n#");
}

TEST(UdacQuery, FetchCanceledOfAQueryOnly) {
  TDB_Query q(nullptr);
  Data::Db::TClientDataSet other(nullptr);
  // The flag is read through a plain dataset pointer. A dataset of another kind and a null pointer
  // both answer false.
  EXPECT_FALSE(DB::FetchCanceled(&q));
  q.FetchCanceled = true;
  EXPECT_TRUE(DB::FetchCanceled(&q));
  EXPECT_FALSE(DB::FetchCanceled(&other));
  EXPECT_FALSE(DB::FetchCanceled(nullptr));
}

TEST(UdacQuery, PublishedSettingsReachTheBuilder) {
  namespace TI = System::Typinfo;
  TDB_Query q(nullptr);
  // Sets the properties by their published names, as a form loader does. SQL_PrimaryFilter lands
  // in the builder's SQL_PrimaryFilter1, and the link comes back without blanks and colon.
  TI::SetStrProp(&q, u"SQL_PrimaryFilter", u"A=1");
  TI::SetStrProp(&q, u"SQL_MasterLink", u"K_ID = :ID");
  TI::SetOrdProp(&q, u"SQL_RowCountLimit", 5);
  EXPECT_EQ(q.getSQLBuilder()->SQL_PrimaryFilter1(), u"A=1");
  EXPECT_EQ(q.getSQL_MasterLink(), u"K_ID=ID");
  EXPECT_EQ(q.getSQLBuilder()->SQL_RowCountLimit(), 5);
  // Neither property is written when the component is streamed.
  EXPECT_FALSE(TI::IsStoredProp(&q, u"IB_Connection"));
  EXPECT_FALSE(TI::IsStoredProp(&q, u"DataSource"));
  EXPECT_TRUE(q.getShowSQLWaitCursor());
}

}  // namespace
