// Query helpers on embedded Firebird in the test's folder, the statements read from the
// connection's log; changes checked through a second attachment.
#include "db/access/Db_queryutils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "db/datasets/Db_realquery.h"
#include "platform/data/Data_client.h"
#include "testsupport/FbServer.h"
#include "testsupport/IQueryStub.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Classes::TStringList;
using UDAC::TDB_Query;
using Uni::TUniQuery;

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// The index counts from 1, so s[s.Length()] is the last character. IsEmpty is tested first because
// an empty text has no such character. Only CR and LF go; a trailing blank stays, which the
// expected "for update " relies on.
std::string Trim(UnicodeString s) {
  while (!s.IsEmpty() && (s[s.Length()] == u'\n' || s[s.Length()] == u'\r')) s.SetLength(s.Length() - 1);
  return U8(s);
}

// The column ID over the records from the first, as "2,7".
std::string IdsOf(TDataSet& ds) {
  std::string ids;
  // First makes the result independent of where the cursor stood. The dataset is left at its end,
  // so a caller that needs a particular record must move there again.
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (!ids.empty()) ids += ',';
    ids += std::to_string(ds.FieldByName(u"ID")->AsLargeInt());
  }
  return ids;
}

// Clearing first lets one list serve several rounds of a test without lines left over from the
// round before.
void SetLines(TStringList& list, std::initializer_list<const char16_t*> lines) {
  list.Clear();
  for (const char16_t* l : lines) list.Add(l);
}

// Each handler adds its word and a blank, so one comparison checks which events fired, how often
// and in what order: "cancel " means one cancel and no post.
struct Events {
  std::string log;
  void Post(TDataSet*) { log += "post "; }
  void Cancel(TDataSet*) { log += "cancel "; }
  void Refresh(TDataSet*) { log += "refresh "; }
};

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and
// database, and changes to T or E don't reach the next test. The tests work through db_ and
// query_, while other_ mainly serves to look at the result from outside.
class QueryUtilsTest : public ::testing::Test {
 protected:
  QueryUtilsTest() {
    // The records go in neither by ID nor by NAME. Sorted by ID they read 2, 7, 5000000000, and
    // sorted by CODE 5000000000, 7, 2, so a wrong or missing ordering shows. The large ID doesn't
    // fit in 32 bits. E starts empty for the cases that find no record.
    QxTest::MakeFbDatabase(tmp_.path(), "q.fdb",
                           {u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20), CODE VARCHAR(8))",
                            u"INSERT INTO T VALUES (5000000000, 'big', 'a')", u"INSERT INTO T VALUES (2, 'two', 'c')",
                            u"INSERT INTO T VALUES (7, 'seven', 'b')",
                            u"CREATE TABLE E (ID BIGINT, NAME VARCHAR(20))"});
    Attach(db_);
    Attach(other_);
    query_.SetConnection(&db_);
  }

  void Attach(TUDAC_Database& db) {
    db.SetProviderName(u"InterBase");
    db.SetDatabase(tmp_.ufile("q.fdb"));
    db.Connect();
  }

  // The statements run since the log was switched on, without the line break at the end.
  std::vector<std::string> Statements() {
    std::vector<std::string> out;
    // Entries of other kinds are passed over, so the tests compare the SQL texts alone, in the
    // order they were run.
    for (const Uni::TUniLogEntry& e : db_.StatementLog().Entries())
      if (e.Kind == Uni::ulkStatement) out.push_back(Trim(e.Text));
    return out;
  }
  // Statements logged earlier are dropped, so a test calls this after its preparations and again
  // before each step it wants to see by itself. Logging stays on afterwards.
  void StartLog() {
    db_.StatementLog().Clear();
    db_.StatementLog().SetEnabled(true);
  }

  // The IDs of T in order as the second attachment reads them.
  std::string IdsSeenElsewhere() {
    // Firebird shows an attachment only what others have committed, so a value found here has left
    // db_'s transaction. The query is new on each call and therefore can't answer from records
    // fetched earlier.
    TUniQuery q(nullptr);
    q.SetConnection(&other_);
    q.SQL()->SetText(u"SELECT ID FROM T ORDER BY ID");
    q.Open();
    return IdsOf(q);
  }

  // NAME of the record as the second attachment reads it.
  std::string NameSeenElsewhere(const char* id) {
    TUniQuery q(nullptr);
    q.SetConnection(&other_);
    q.SQL()->SetText(UnicodeString(u"SELECT NAME FROM T WHERE ID = ") + UnicodeString(id));
    q.Open();
    // "-" stands for a record that isn't there, which keeps it apart from a record with an empty
    // NAME.
    return q.Eof() ? "-" : U8(q.Fields(0)->AsString());
  }

  // Members are destroyed in reverse order: the query goes before the connections, and the folder
  // goes last, once nothing holds the database file open any more. Keep this order when adding
  // members.
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
  TUDAC_Database other_{nullptr};
  TDB_Query query_{nullptr};
};

// The two families run the statements alike.
struct Family {
  const char* name;
  std::function<void(TDB_Query*, const UnicodeString&)> execText;
  // Takes all lines together as one statement, whereas execEach takes each line as a statement of
  // its own.
  std::function<void(TDB_Query*, TStrings*)> execLines;
  std::function<void(TDB_Query*, TStrings*)> execEach;
  std::function<bool(TDB_Query*, const UnicodeString&)> openText;
  std::function<bool(TDB_Query*, TStrings*)> openLines;
  std::function<bool(TDB_Query*, const UnicodeString&, const UnicodeString&, bool)> openTable;
};

// The lambdas give both families one signature, so a test loops over them with the same
// expectations. The UDAC functions get the query as its TUniQuery base; a null pointer stays null
// through that cast.
const Family kFamilies[] = {
    {"UDAC", [](TDB_Query* q, const UnicodeString& s) { UDAC::ExecSQL(static_cast<TUniQuery*>(q), s); },
     [](TDB_Query* q, TStrings* l) { UDAC::ExecSQL(static_cast<TUniQuery*>(q), l); },
     [](TDB_Query* q, TStrings* l) { UDAC::ExecSQLs(static_cast<TUniQuery*>(q), l); },
     [](TDB_Query* q, const UnicodeString& s) { return UDAC::OpenSQL(static_cast<TUniQuery*>(q), s, false); },
     [](TDB_Query* q, TStrings* l) { return UDAC::OpenSQL(static_cast<TUniQuery*>(q), l, false); },
     [](TDB_Query* q, const UnicodeString& t, const UnicodeString& o, bool u) {
       return UDAC::OpenSQL(static_cast<TUniQuery*>(q), t, o, u);
     }},
    {"DB", [](TDB_Query* q, const UnicodeString& s) { DB::ExecSQL(q, s); },
     [](TDB_Query* q, TStrings* l) { DB::ExecSQL(q, l); }, [](TDB_Query* q, TStrings* l) { DB::ExecSQLs(q, l); },
     [](TDB_Query* q, const UnicodeString& s) { return DB::OpenSQL(q, s, false); },
     [](TDB_Query* q, TStrings* l) { return DB::OpenSQL(q, l, false); },
     [](TDB_Query* q, const UnicodeString& t, const UnicodeString& o, bool u) { return DB::OpenSQL(q, t, o, u); }},
};

// The query is put on its second record before each case. Closing and reopening it would lose that
// position, so RecNo shows a reopening even where the text and the open state look unchanged.
TEST_F(QueryUtilsTest, NothingToRunLeavesAnOpenQueryAsItIs) {
  TStringList none;
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    // The exec helpers give no result, so their lambdas return true and count on the checks after
    // the call. The open helpers must return false when there is nothing to open, hence the
    // negation.
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"empty text", [&] { f.execText(&query_, u""); return true; }},
        {"no lines", [&] { f.execLines(&query_, &none); return true; }},
        {"null lines", [&] { f.execLines(&query_, nullptr); return true; }},
        {"open empty text", [&] { return !f.openText(&query_, u""); }},
        {"open no lines", [&] { return !f.openLines(&query_, &none); }},
        {"null query", [&] {
           f.execText(nullptr, u"delete from T");
           f.execEach(nullptr, &none);
           return !f.openText(nullptr, u"select * from T");
         }},
    };
    for (const auto& [name, run] : cases) {
      SCOPED_TRACE(name);
      query_.SQL()->SetText(u"select * from T");
      query_.Open();
      query_.Next();
      // Switched on only after Open and Next, so the select of the preparation isn't in the log
      // and an empty log means that the helper ran nothing.
      StartLog();
      EXPECT_TRUE(run());
      EXPECT_TRUE(query_.Active());
      EXPECT_EQ(2, query_.RecNo());
      EXPECT_EQ("select * from T", Trim(query_.SQL()->Text()));
      EXPECT_TRUE(Statements().empty());
    }
  }
  // The delete handed over with a null query would have emptied T if it had run on some other
  // connection.
  EXPECT_EQ("2,7,5000000000", IdsSeenElsewhere());
}

TEST_F(QueryUtilsTest, ExecSQLsRunsEachLineAndExecSQLRunsTheLinesAsOne) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    query_.SQL()->SetText(u"select * from T");
    // Opened on purpose: running statements through the query has to close it, as the check after
    // execEach expects.
    query_.Open();
    StartLog();
    TStringList lines;
    SetLines(lines, {u"update T set CODE = 'x' where ID = 2", u"update T set CODE = 'y' where ID = 7",
                     u"update T set CODE = 'z' where ID = 5000000000"});
    f.execEach(&query_, &lines);
    EXPECT_FALSE(query_.Active());
    EXPECT_EQ((std::vector<std::string>{"update T set CODE = 'x' where ID = 2", "update T set CODE = 'y' where ID = 7",
                                        "update T set CODE = 'z' where ID = 5000000000"}),
              Statements());

    StartLog();
    // These lines make sense only together. The log must show one statement with the lines joined
    // by CR LF; run one by one, "update T" would already fail.
    SetLines(lines, {u"update T", u"set NAME = NAME || '+'", u"where ID < 10"});
    f.execLines(&query_, &lines);
    EXPECT_EQ((std::vector<std::string>{"update T\r\nset NAME = NAME || '+'\r\nwhere ID < 10"}), Statements());

    StartLog();
    f.execText(&query_, u"update T set NAME = NAME || '!' where ID = 2");
    EXPECT_EQ((std::vector<std::string>{"update T set NAME = NAME || '!' where ID = 2"}), Statements());
  }
  // T isn't reset between the families, so the changes add up: two, two+, two+! after the first
  // and two+!+, two+!+! after the second. ID 7 gets only the "+" of each round and ends as
  // seven++.
  EXPECT_EQ("two+!+!", NameSeenElsewhere("2"));
  EXPECT_EQ("seven++", NameSeenElsewhere("7"));
}

TEST_F(QueryUtilsTest, ExecSQLsStopsAtTheFirstFailingLine) {
  TStringList lines;
  // The middle line names a table that doesn't exist. The first change is visible to the other
  // attachment all the same, so each line is committed by itself and the list isn't one
  // transaction; the third line is never reached.
  SetLines(lines, {u"update T set NAME = 'first' where ID = 2", u"update NOPE set X = 1",
                   u"update T set NAME = 'third' where ID = 7"});
  EXPECT_THROW(DB::ExecSQLs(&query_, &lines), System::Sysutils::Exception);
  EXPECT_EQ("first", NameSeenElsewhere("2"));
  EXPECT_EQ("seven", NameSeenElsewhere("7"));
}

TEST_F(QueryUtilsTest, OpenSQLOfATableWritesOrderingAndLockingClauseInThisOrder) {
  struct Case {
    const char16_t* table;
    const char16_t* orderBy;
    bool forUpdate;
    const char* sql;
    // The expected result of the call, which tells whether a record was found, not whether opening
    // worked: for the empty table E it is false while the query is active.
    bool rows;
    const char* ids;  // in the order read; empty: not checked
  };
  // Sorting by CODE gives a, b, c, which are the IDs 5000000000, 7, 2, the same sequence as ID
  // descending. Cases without an ordering leave the IDs unchecked because SQL promises no order
  // for them.
  const Case cases[] = {
      {u"T", u"", false, "select * from T", true, ""},
      {u"T", u"ID desc", false, "select * from T order by ID desc", true, "5000000000,7,2"},
      {u"T", u"", true, "select * from T for update ", true, ""},
      {u"T", u"CODE asc, ID", true, "select * from T order by CODE asc, ID for update ", true, "5000000000,7,2"},
      {u"E", u"", false, "select * from E", false, ""},
  };
  for (const Family& f : kFamilies) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.name) + " " + c.sql);
      StartLog();
      EXPECT_EQ(c.rows, f.openTable(&query_, c.table, c.orderBy, c.forUpdate));
      EXPECT_EQ(std::vector<std::string>{c.sql}, Statements());
      EXPECT_TRUE(query_.Active());
      if (*c.ids) {
        EXPECT_EQ(c.ids, IdsOf(query_));
      }
    }
  }
}

TEST_F(QueryUtilsTest, NamesThatAreNotPlainAreRefusedBeforeAnyStatement) {
  BTL::CI64StrMap map;
  TStringList list;
  // Each pair has one bad part: the first three a table that is no plain name, the empty name
  // included, the last two an ordering with more in it than columns and directions.
  const std::pair<const char16_t*, const char16_t*> names[] = {
      {u"T where 1=1", u""}, {u"T;", u""}, {u"", u""}, {u"T", u"ID; delete from T"}, {u"T", u"ID -- x"}};
  for (const auto& [table, order] : names) {
    SCOPED_TRACE(U8(UnicodeString(table) + u" / " + order));
    StartLog();
    EXPECT_THROW(UDAC::OpenSQL(static_cast<TUniQuery*>(&query_), table, order, false), EDatabaseError);
    EXPECT_THROW(DB::OpenSQL(&query_, table, order, true), EDatabaseError);
    // Where the table is the bad part, the ID column becomes a valid name, so that the error can
    // come only from the table.
    const UnicodeString id = *order ? order : u"ID";
    EXPECT_THROW(DB::GetSQLValues(&query_, &map, table, u"NAME", id), EDatabaseError);
    EXPECT_THROW(DB::GetSQLValues(&query_, &list, table, u"NAME", id), EDatabaseError);
    EXPECT_TRUE(Statements().empty());
  }
  EXPECT_EQ("2,7,5000000000", IdsSeenElsewhere());
}

TEST_F(QueryUtilsTest, GetSQLValuesIntoAMapKeepsTheFullIds) {
  BTL::CI64StrMap map;
  // A key that T doesn't have; it must be gone after the call, which shows that the map is emptied
  // before it is filled.
  map.Add(1, u"stale");
  StartLog();
  EXPECT_EQ(3, DB::GetSQLValues(&query_, &map, u"T", u"NAME", u"ID"));
  EXPECT_EQ(std::vector<std::string>{"select *  from T order by ID"}, Statements());
  EXPECT_EQ("two,seven,big", U8(map.GetCommaText()));
  // The key needs 64 bits. Cut to 32 bits it would be 705032704, and this lookup would miss.
  EXPECT_EQ(u"big", map.GetString(5000000000));
  EXPECT_FALSE(map.Contains(1));

  // No records still means an emptied map: the three entries of the call before must not remain.
  EXPECT_EQ(0, DB::GetSQLValues(&query_, &map, u"E", u"NAME", u"ID"));
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_THROW(DB::GetSQLValues(&query_, &map, u"T", u"NOPE", u"ID"), EDatabaseError);
}

TEST_F(QueryUtilsTest, GetSQLValuesIntoAListCarriesIntegerIdsAsObjects) {
  struct Case {
    const char16_t* idField;
    const char* sql;
    const char* texts;  // empty: any order
    std::vector<int64_t> ids;  // empty: no objects
  };
  // ID is an integer column, so its values travel in the object slots. CODE is text and only
  // sorts, leaving the slots null. With no ID column there is no "order by" either, so the texts
  // are not compared.
  const Case cases[] = {
      {u"ID", "select * from T order by ID", "two,seven,big", {2, 7, 5000000000}},
      {u"CODE", "select * from T order by CODE", "big,seven,two", {}},
      {u"", "select * from T", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    TStringList list;
    // The object is a number in a pointer's place and must never be dereferenced. A 64-bit pointer
    // is needed to hold 5000000000 this way.
    list.AddObject(u"stale", reinterpret_cast<System::TObject*>(intptr_t(99)));
    StartLog();
    EXPECT_EQ(3, DB::GetSQLValues(&query_, &list, u"T", u"NAME", c.idField));
    EXPECT_EQ(std::vector<std::string>{c.sql}, Statements());
    // An ASSERT, because the loop below indexes c.ids by the position in the list and must not run
    // past its three values.
    ASSERT_EQ(3, list.Count());
    if (*c.texts) {
      EXPECT_EQ(c.texts, U8(list.CommaText()));
    }
    for (int i = 0; i < list.Count(); ++i) {
      const int64_t expected = c.ids.empty() ? 0 : c.ids[i];
      EXPECT_EQ(expected, int64_t(reinterpret_cast<intptr_t>(list.Objects(i)))) << i;
    }
  }
  TStringList list;
  list.Add(u"stale");
  EXPECT_EQ(0, DB::GetSQLValues(&query_, &list, u"E", u"NAME", u"ID"));
  EXPECT_EQ(0, list.Count());
}

TEST_F(QueryUtilsTest, OpenSQLThroughTheBuilderTakesFilterAndSortingOnlyWhenSwitchedOn) {
  struct Case {
    bool filtered, sorted;
    const char16_t* filter;
    bool rows;
    const char* ids;  // empty: any order
  };
  // The filter "ID = 7" appears twice: switched on it leaves one record, switched off all three
  // are read. The last filter lies above the highest ID, so the query opens without a record and
  // the call returns false.
  const Case cases[] = {
      {true, true, u"ID < 10", true, "7,2"},
      {true, false, u"ID = 7", true, "7"},
      {false, true, u"ID = 7", true, "5000000000,7,2"},
      {true, true, u"ID > 9000000000", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.filter));
    TDB_Query q(nullptr);
    q.SetConnection(&db_);
    q.setSQL_Filtered(c.filtered);
    q.setSQL_Sorted(c.sorted);
    // The columns are passed one per line, so the result has the two fields ID and NAME, and CODE
    // is missing from it.
    EXPECT_EQ(c.rows, DB::OpenSQL(&q, u"T", u"ID\r\nNAME", c.filter, u"ID desc", false));
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(2, q.FieldCount());
    EXPECT_NE(nullptr, q.FindField(u"NAME"));
    EXPECT_EQ(nullptr, q.FindField(u"CODE"));
    EXPECT_EQ(c.ids, IdsOf(q));
  }
}

// DB::Post turns an edit without changes into a cancel but posts an insert even when nothing was
// entered; UDAC::Post posts both. In browse state neither family does anything, and a null query
// is accepted.
TEST_F(QueryUtilsTest, PostAndCancelFollowTheirFamilysRule) {
  using Fn = std::function<void(TUniQuery*)>;
  const Fn dbPost = [](TUniQuery* q) { DB::Post(q); };
  const Fn dbCancel = [](TUniQuery* q) { DB::Cancel(q); };
  const Fn udacPost = [](TUniQuery* q) { UDAC::Post(q); };
  const Fn udacCancel = [](TUniQuery* q) { UDAC::Cancel(q); };
  enum Start { browse, edit, insert };
  struct Case {
    const char* name;
    Fn fn;
    Start start;
    bool change;
    const char* events;
  };
  const Case cases[] = {
      {"DB::Post unchanged edit", dbPost, edit, false, "cancel "},
      {"DB::Post changed edit", dbPost, edit, true, "post "},
      {"DB::Post unchanged insert", dbPost, insert, false, "post "},
      {"DB::Post changed insert", dbPost, insert, true, "post "},
      {"DB::Post browse", dbPost, browse, false, ""},
      {"UDAC::Post unchanged edit", udacPost, edit, false, "post "},
      {"UDAC::Post unchanged insert", udacPost, insert, false, "post "},
      {"UDAC::Post browse", udacPost, browse, false, ""},
      {"DB::Cancel changed edit", dbCancel, edit, true, "cancel "},
      {"DB::Cancel changed insert", dbCancel, insert, true, "cancel "},
      {"UDAC::Cancel changed edit", udacCancel, edit, true, "cancel "},
      {"UDAC::Cancel browse", udacCancel, browse, false, ""},
  };
  QxTest::UniExec(db_, u"INSERT INTO E VALUES (1, 'one')");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TUniQuery q(nullptr);
    q.SetConnection(&db_);
    q.SQL()->SetText(u"select * from E");
    q.SetUpdatingTable(u"E");
    // E was created without a primary key, so the query is told which column identifies a record
    // when it writes.
    q.SetKeyFields(u"ID");
    q.Open();
    const int before = q.RecordCount();
    Events events;
    // The handlers hang on the events before post and cancel, so the log shows which of the two
    // the helper chose.
    q.SetBeforePost(TDataSetNotifyEvent(&events, &Events::Post));
    q.SetBeforeCancel(TDataSetNotifyEvent(&events, &Events::Cancel));
    if (c.start == edit) q.Edit();
    if (c.start == insert) q.Insert();
    if (c.change) q.FieldByName(u"NAME")->SetAsString(u"changed");
    c.fn(&q);
    EXPECT_EQ(c.events, events.log);
    EXPECT_EQ(dsBrowse, q.State());
    // Only a posted insert adds a record. The count goes from 1 to 2 there and stays at 1 after a
    // cancelled insert or any edit.
    const bool inserted = c.start == insert && events.log == "post ";
    EXPECT_EQ(before + (inserted ? 1 : 0), q.RecordCount());
    if (c.start == edit) {
      EXPECT_EQ(c.change && events.log == "post " ? u"changed" : u"one", q.FieldByName(u"NAME")->AsString());
    }
    // Inserted records have no ID, as at most NAME is set. "ID <> 1" is not true for NULL, so the
    // IS NULL test is what removes them. Together with the update below, the next case again finds
    // the single record 1, 'one'.
    QxTest::UniExec(db_, u"DELETE FROM E WHERE ID IS NULL OR ID <> 1");
    QxTest::UniExec(db_, u"UPDATE E SET NAME = 'one'");
  }
  DB::Post(nullptr);
  DB::Cancel(nullptr);
  UDAC::Post(nullptr);
  UDAC::Cancel(nullptr);
}

// RefreshQuery acts only on an open library query or on a dataset whose registered interface says
// it is virtual, and returns whether it did. RefreshDataSet and Refresh take any open dataset.
// Null and closed datasets are left alone by all three.
TEST_F(QueryUtilsTest, RefreshHelpersTellLibraryQueriesFromOtherDatasets) {
  TClientDataSet plain(nullptr), virtualQuery(nullptr), otherInterface(nullptr);
  for (TClientDataSet* ds : {&plain, &virtualQuery, &otherInterface}) {
    ds->FieldDefs().Add(u"ID", ftInteger);
    // Creates the dataset in memory and opens it, so that there is something to refresh without a
    // connection.
    ds->CreateDataSet();
  }
  // A virtual query is told by its interface object.
  struct Virtual : QxTest::IQueryStub {
    bool IsVirtual() override { return true; }
  } virtualInterface;
  QxTest::IQueryStub realInterface;
  DB::AIQuery::Register(&virtualQuery, &virtualInterface);
  DB::AIQuery::Register(&otherInterface, &realInterface);
  TDB_Query open(nullptr), closed(nullptr);
  for (TDB_Query* q : {&open, &closed}) {
    q->SetConnection(&db_);
    q->SQL()->SetText(u"select * from T order by ID");
  }
  open.Open();
  struct Case {
    const char* name;
    TDataSet* ds;
    bool isQuery;
    const char* refreshedByRefreshDataSet;
  };
  const Case cases[] = {
      {"null", nullptr, false, ""},
      {"plain dataset", &plain, false, "refresh "},
      {"virtual query", &virtualQuery, true, "refresh "},
      {"another interface, no library query", &otherInterface, false, "refresh "},
      {"open query", &open, true, "refresh "},
      {"closed query", &closed, false, ""},
  };
  Events events;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.log.clear();
    if (c.ds) c.ds->SetAfterRefresh(TDataSetNotifyEvent(&events, &Events::Refresh));
    EXPECT_EQ(c.isQuery, DB::RefreshQuery(c.ds, true));
    EXPECT_EQ(c.isQuery ? "refresh " : "", events.log);
    // Emptied before each helper, so that an event is counted for the call that raised it.
    events.log.clear();
    DB::RefreshDataSet(c.ds, false);
    EXPECT_EQ(c.refreshedByRefreshDataSet, events.log);
    events.log.clear();
    DB::Refresh(c.ds);
    EXPECT_EQ(c.refreshedByRefreshDataSet, events.log);
  }
  // The registrations are taken back while both sides exist. The interface objects are declared
  // after the datasets and so are destroyed before them.
  DB::AIQuery::Register(&virtualQuery, nullptr);
  DB::AIQuery::Register(&otherInterface, nullptr);
  // A refresh reads what another attachment committed.
  QxTest::UniExec(other_, u"UPDATE T SET NAME = 'new' WHERE ID = 2");
  // The query is sorted by ID, so the first record is ID 2, the one just changed through the other
  // attachment.
  open.First();
  DB::RefreshQuery(&open, true);
  EXPECT_EQ(u"new", open.FieldByName(u"NAME")->AsString());
}

TEST_F(QueryUtilsTest, ApplyUpdatesCommitsTheCacheOrKeepsItAndRollsBack) {
  DB::TDB_RealQuery q(nullptr);
  q.SetConnection(&db_);
  q.SQL()->SetText(u"select * from T");
  q.SetKeyFields(u"ID");
  q.SetCachedUpdates(true);
  q.Open();
  ASSERT_TRUE(q.Locate(u"ID", 2, TLocateOptions()));
  q.Edit();
  q.FieldByName(u"NAME")->SetAsString(u"cached");
  q.Post();
  // With cached updates, Post only fills the cache; the database keeps the old name until
  // ApplyUpdates.
  EXPECT_EQ("two", NameSeenElsewhere("2"));
  DB::ApplyUpdates(&q);
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ("cached", NameSeenElsewhere("2"));
  EXPECT_FALSE(db_.InTransaction());

  // A change that cannot be written: nothing of the batch stays, the cache is kept.
  ASSERT_TRUE(q.Locate(u"ID", 7, TLocateOptions()));
  q.Edit();
  q.FieldByName(u"NAME")->SetAsString(u"lost");
  q.Post();
  q.Append();
  // ID 2 is taken and ID is the primary key, so this insert must fail. The valid change to ID 7 in
  // the same batch shows whether the whole batch is rolled back.
  q.FieldByName(u"ID")->SetAsLargeInt(2);
  q.FieldByName(u"NAME")->SetAsString(u"dup");
  q.Post();
  EXPECT_THROW(DB::ApplyUpdates(&q), System::Sysutils::Exception);
  EXPECT_TRUE(q.UpdatesPending());
  EXPECT_FALSE(db_.InTransaction());
  EXPECT_EQ("seven", NameSeenElsewhere("7"));
  // This name comes from the first ApplyUpdates, which was committed, so rolling back the second
  // batch doesn't touch it.
  EXPECT_EQ("cached", NameSeenElsewhere("2"));

  // Not a real query, or no cached updates: nothing.
  TUniQuery plain(nullptr);
  plain.SetConnection(&db_);
  plain.SQL()->SetText(u"select * from T");
  plain.SetKeyFields(u"ID");
  plain.SetCachedUpdates(true);
  plain.Open();
  plain.Edit();
  plain.FieldByName(u"NAME")->SetAsString(u"plain");
  plain.Post();
  StartLog();
  DB::ApplyUpdates(&plain);
  DB::ApplyUpdates(nullptr);
  // A real query this time, but without cached updates, which is the other condition for doing
  // nothing.
  DB::TDB_RealQuery direct(nullptr);
  direct.SetConnection(&db_);
  DB::ApplyUpdates(&direct);
  EXPECT_TRUE(plain.UpdatesPending());
  // The whole log is compared here and not only the statements, so entries of other kinds would
  // also be noticed.
  EXPECT_TRUE(db_.StatementLog().Entries().empty());
}

}  // namespace
