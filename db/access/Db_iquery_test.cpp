// The query interface over real and virtual queries on embedded Firebird: finding it for a
// dataset or grid, the forwarding of both kinds, table filters run as subselects, locating
// by ID, sorting, the update-privilege filters counted against the rows, the record-exists
// checks and the replication check before deleting.
#include "db/access/Db_iquery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/access/Db_sqlselectbuilder.h"
#include "db/access/Udac_database.h"
#include "db/access/Udac_sql.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"
#include "db/rights/Ur_privilege.h"
#include "db/rights/Ur_user.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_virtualtable.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/FbServer.h"
#include "testsupport/IQueryStub.h"
#include "testsupport/RightsModel.h"
#include "testsupport/TestTemp.h"

namespace {

using DB::AIQuery;
using DB::TDB_RealQuery;
using DB::TDB_VirtualQuery;
using System::UnicodeString;
using System::Variant;

// Expectations compare with narrow literals, so texts are converted to UTF-8 first, which also
// keeps them readable in failure messages.
std::string U(const UnicodeString& s) { return s.ToUtf8(); }

// Adds nothing to its base, so that the lookup can be tried on an object whose class is a
// descendant of the real query and not the class itself.
class TDerivedRealQuery : public TDB_RealQuery {
 public:
  using TDB_RealQuery::TDB_RealQuery;
};
// The same for the virtual query: the derived object must still report the kind "VirtualQuery".
class TDerivedVirtualQuery : public TDB_VirtualQuery {
 public:
  using TDB_VirtualQuery::TDB_VirtualQuery;
};

// P: K_ID 1..12, F_PROTECTED 0, 1, 2, null in turn, owners 7 (1..4), 8 (5..8), null (9..12),
// names sorting against the IDs. D: the same keys.
const char16_t* kFill =
    u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 12) DO BEGIN "
    u"INSERT INTO P VALUES (:I, 'N' || LPAD(100 - :I, 3, '0'), "
    u"DECODE(MOD(:I - 1, 4), 0, 0, 1, 1, 2, 2, NULL), DECODE((:I - 1) / 4, 0, 7, 1, 8, NULL)); "
    u"INSERT INTO D VALUES (:I, :I * 10); I = I + 1; END END";

// GoogleTest builds a new fixture object for each test, so a test may change rows, filters and
// sorting without affecting the next one. Global state, such as the number of the current user or
// the loaded text repository, outlives the fixture and has to be reset by the test that sets it.
class IQueryTest : public ::testing::Test {
 protected:
  IQueryTest() {
    // The statements depend on their order: kFill inserts into both tables and so comes last.
    QxTest::MakeFbDatabase(tmp_.path(), "q.fdb",
                           {u"CREATE TABLE P (K_ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
                            u"F_PROTECTED INTEGER, RA_INSERT_USER_NO INTEGER)",
                            u"CREATE TABLE D (K_ID BIGINT NOT NULL PRIMARY KEY, V INTEGER)", kFill});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("q.fdb"));
    db_.setDatabaseName(u"QDB");
    db_.Connect();
    // The real query is tied to the connection by name, so this name must match the one given to
    // db_. The virtual query gets a pointer to db_ in SetupVirtual instead.
    q_.setDatabaseName(u"QDB");
    SetupReal(q_);
    SetupVirtual(vq_);
  }
  // Puts the query back to a known table, sorting and filter. Tests call it again to get rid of a
  // filter left by an earlier case, and they open the query themselves afterwards.
  static void SetupReal(TDB_RealQuery& q, const UnicodeString& filter = UnicodeString()) {
    q.BeginSQLChange();
    q.setSQL_Table(u"P");
    q.setSQL_Sorting(u"K_ID");
    q.setSQL_Sorted(true);
    q.setSQL_Filter(filter);
    // An empty filter also switches filtering off, so that the default argument gives a plain
    // select over the 12 rows.
    q.setSQL_Filtered(!filter.IsEmpty());
    q.EndSQLChange(false);
    q.SetKeyFields(u"K_ID");
  }
  void SetupVirtual(TDB_VirtualQuery& vq) {
    vq.setConnection(&db_);
    vq.setKeyField(u"K_ID");
    vq.BeginSQLChange();
    vq.setSQL_Table(u"P");
    vq.setSQL_Sorting(u"K_ID");
    vq.setSQL_Sorted(true);
    vq.EndSQLChange(false);
  }
  // Counts rows with its own SQL, apart from the queries under test, so that a generated filter is
  // measured against the table itself. An empty condition counts the whole table.
  int Count(const UnicodeString& table, const UnicodeString& where) {
    UDAC::CCursor cursor(&db_);
    const UnicodeString sql = u"select count(*) from " + table + (where.IsEmpty() ? UnicodeString() : u" where " + where);
    // An ASSERT macro would not compile here, since it returns without a value and this function
    // returns an int.
    EXPECT_TRUE(cursor.OpenSQL(sql.c_str())) << U(sql);
    return cursor.getField(0)->AsInteger();
  }
  // Looks the interface up on each call, so the tests go through the same path as other callers.
  AIQuery* IQ() { return AIQuery::Get(&q_); }
  AIQuery* VIQ() { return AIQuery::Get(&vq_); }

  // Members are destroyed in reverse order: the queries go before the connection, and the
  // connection before the folder that holds its database file. Moving tmp_ down would remove the
  // folder while the file is still open.
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
  TDB_RealQuery q_{nullptr};
  TDB_VirtualQuery vq_{nullptr};
};

TEST_F(IQueryTest, GetFindsTheInterfaceOfQueriesAndTheirDescendantsOnly) {
  TDerivedRealQuery derivedReal(nullptr);
  TDerivedVirtualQuery derivedVirtual(nullptr);
  Data::Db::TClientDataSet client(nullptr);
  Data::Db::TVirtualTable memory(nullptr);
  // Each row names a dataset and the interface expected for it. A null kind stands for datasets
  // that have none, including a null pointer.
  const struct {
    Data::Db::TDataSet* ds;
    const char* kind;  // null: no interface
    bool isVirtual;
  } cases[] = {
      {&q_, "RealQuery", false},         {&vq_, "VirtualQuery", true},
      {&derivedReal, "RealQuery", false}, {&derivedVirtual, "VirtualQuery", true},
      {&client, nullptr, false},         {&memory, nullptr, false},
      {nullptr, nullptr, false},
  };
  Data::Db::TDataSource source(nullptr);
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  EXPECT_EQ(nullptr, AIQuery::Get(&grid)) << "a grid without data source";
  // The source is attached once and only its dataset changes in the loop, so the grid lookup has
  // to follow the current dataset of the source.
  grid.SetDataSource(&source);
  for (const auto& c : cases) {
    AIQuery* iq = AIQuery::Get(c.ds);
    source.SetDataSet(c.ds);
    // Both lookups must give the very same object, hence the comparison of pointers. For datasets
    // without an interface both must give null.
    EXPECT_EQ(iq, AIQuery::Get(&grid)) << "through the grid";
    if (!c.kind) {
      EXPECT_EQ(nullptr, iq);
      continue;
    }
    // Stops the test here on null, because the next lines dereference the pointer.
    ASSERT_NE(nullptr, iq) << c.kind;
    EXPECT_EQ(c.kind, U(iq->Kind));
    EXPECT_EQ(c.ds, iq->DataSet);
    EXPECT_EQ(c.isVirtual, iq->IsVirtual());
    // Exactly one of the two typed pointers is set, and it agrees with IsVirtual.
    EXPECT_EQ(c.isVirtual, iq->VirtualQuery != nullptr);
    EXPECT_EQ(!c.isVirtual, iq->RealQuery != nullptr);
  }
  // The cast picks the overload for grids; a bare nullptr would fit the dataset overload as well
  // and be ambiguous.
  EXPECT_EQ(nullptr, AIQuery::Get(static_cast<Vcl::Dbgrids::TDBGrid*>(nullptr)));

  // The cache is kept while it belongs to the dataset, else replaced (null included).
  QxTest::IQueryStub stub;
  // The stub claims q_ as its dataset but is not the interface registered for q_. If the cached
  // pointer were looked up again the result would be IQ(), so finding the stub still there proves
  // that the cache was kept.
  stub.DataSet = &q_;
  AIQuery* cache = &stub;
  AIQuery::Get(cache, &q_);
  EXPECT_EQ(&stub, cache);
  AIQuery::Get(cache, &vq_);
  EXPECT_EQ(VIQ(), cache);
  AIQuery::Get(cache, &client);
  EXPECT_EQ(nullptr, cache);
  // A null in the cache is not taken as a final answer: the next call with a query fills it again.
  AIQuery::Get(cache, &q_);
  EXPECT_EQ(IQ(), cache);
}

// Receives every handler and the privilege questions.
struct Handlers {
  std::vector<std::string> calls;
  // Answers by privilege kind, which is the index, so kinds 0 to 7 are possible. They start as
  // granted and a test switches off what it needs.
  bool grant[8] = {true, true, true, true, true, true, true, true};
  void Event(Data::Db::TDataSet*) { calls.push_back("event"); }
  // Logs the value that result holds on entry, before overwriting it, so the log shows the default
  // the caller passed in. With grant[4] false the entry still reads "has 4 true", while the caller
  // gets false.
  void Has(Data::Db::TDataSet* ds, int kind, bool& result) {
    calls.push_back("has " + std::to_string(kind) + (result ? " true" : " false") + (ds ? "" : " null"));
    result = grant[kind];
  }
  void Check(Data::Db::TDataSet*, int kind) { calls.push_back("check " + std::to_string(kind)); }
};

TEST_F(IQueryTest, BothKindsForwardToTheirQuery) {
  q_.Open();
  vq_.Open();
  using Get = Data::Db::TDataSetNotifyEvent (AIQuery::*)();
  using Set = void (AIQuery::*)(Data::Db::TDataSetNotifyEvent);
  // Pairs of getter and setter as member pointers, so that one loop can try the twelve events on
  // both kinds of query.
  const std::pair<Get, Set> handlers[] = {
      {&AIQuery::getOnBeforeInsert, &AIQuery::setOnBeforeInsert}, {&AIQuery::getOnAfterInsert, &AIQuery::setOnAfterInsert},
      {&AIQuery::getOnBeforeEdit, &AIQuery::setOnBeforeEdit},     {&AIQuery::getOnAfterEdit, &AIQuery::setOnAfterEdit},
      {&AIQuery::getOnBeforePost, &AIQuery::setOnBeforePost},     {&AIQuery::getOnAfterPost, &AIQuery::setOnAfterPost},
      {&AIQuery::getOnBeforeCancel, &AIQuery::setOnBeforeCancel}, {&AIQuery::getOnAfterCancel, &AIQuery::setOnAfterCancel},
      {&AIQuery::getOnBeforeDelete, &AIQuery::setOnBeforeDelete}, {&AIQuery::getOnAfterDelete, &AIQuery::setOnAfterDelete},
      {&AIQuery::getOnExtraEvent1, &AIQuery::setOnExtraEvent1},   {&AIQuery::getOnExtraEvent2, &AIQuery::setOnExtraEvent2},
  };
  for (AIQuery* iq : {IQ(), VIQ()}) {
    SCOPED_TRACE(U(iq->Kind));
    EXPECT_EQ(&db_, iq->getIB_Connection());
    EXPECT_EQ("P", U(iq->getSQL_Table()));
    EXPECT_EQ(12, iq->GetRecordCount());
    EXPECT_EQ(12, iq->CountRecords());
    EXPECT_TRUE(iq->LocateID(7));
    EXPECT_EQ(7, iq->getCurrRecID());
    EXPECT_FALSE(iq->LocateID(70));
    // The name of a row is "N" and 100 minus its ID in three digits: N095 belongs to 5, and N090
    // further down to 10.
    EXPECT_TRUE(iq->LocateEx(u"NAME", Variant(UnicodeString(u"N095"))));
    EXPECT_EQ(5, iq->getCurrRecID());
    EXPECT_EQ("N090", U(System::VarToStr(iq->Lookup(u"K_ID", Variant(10LL), u"NAME"))));
    EXPECT_TRUE(iq->RecordExists(12));
    // The IDs end at 12, so 13 is the first one that does not exist.
    EXPECT_FALSE(iq->RecordExists(13));
    iq->DoSetSorting(u"NAME", true, false);
    EXPECT_EQ("K_ID", U(iq->getSQL_SelectSorting())) << "DoSetSorting changes nothing";
    // The current record is still the one found by LocateEx, so Lookup and RecordExists have not
    // moved the cursor either.
    EXPECT_EQ(5, iq->getCurrRecID());
    iq->setClassNo(31);
    EXPECT_EQ(31, iq->getClassNo());
    iq->setDisplayLabel(u"Rows");
    EXPECT_EQ("Rows", U(iq->getDisplayLabel()));

    Handlers h;
    for (const auto& [get, set] : handlers) {
      // The handler must still be empty before its own setter runs. This catches a setter that
      // writes to an event later in the list, and the check after the call catches one that misses
      // its own event.
      EXPECT_FALSE(bool((iq->*get)()));
      (iq->*set)(Data::Db::TDataSetNotifyEvent(&h, &Handlers::Event));
      ASSERT_TRUE(bool((iq->*get)()));
      (iq->*get)()(iq->DataSet);
    }
    EXPECT_EQ(12u, h.calls.size());
    h.calls.clear();
    // Both calls run before the handlers are set, so they leave no entry in the log that is
    // compared below.
    EXPECT_TRUE(iq->HasPrivilege(2)) << "granted without handler";
    iq->CheckPrivilege(2);
    iq->setOnHasPrivilege(DB::TIQueryHasPrivilegeEvent(&h, &Handlers::Has));
    iq->setOnCheckPrivilege(DB::TIQueryCheckPrivilegeEvent(&h, &Handlers::Check));
    h.grant[4] = false;
    EXPECT_TRUE(iq->HasPrivilege(2));
    EXPECT_FALSE(iq->HasPrivilege(4));
    iq->CheckPrivilege(3);
    EXPECT_EQ((std::vector<std::string>{"has 2 true", "has 4 true", "check 3"}), h.calls);
  }

  // What only one kind does.
  AIQuery* real = IQ();
  AIQuery* virt = VIQ();
  // A real query has no record cache to refresh and answers false, while the virtual one answers
  // true.
  EXPECT_FALSE(real->RefreshRecordOf(3, DB::usModified));
  real->ClearRecordCache();
  EXPECT_TRUE(virt->RefreshRecordOf(3, DB::usModified));
  real->setShowSQLWaitCursor(false);
  EXPECT_FALSE(q_.ShowSQLWaitCursor);
  // The virtual interface ignores both setters and reports fixed values, so the results are the
  // opposite of what was set.
  virt->setShowSQLWaitCursor(false);
  virt->setShowFetchProgressDialog(true);
  EXPECT_TRUE(virt->getShowSQLWaitCursor());
  EXPECT_FALSE(virt->getShowFetchProgressDialog());
  // Fixed at 0 for a virtual query, although it is open on 12 rows. The real query reports the
  // rows it has fetched.
  EXPECT_EQ(0, virt->getFetchedRecordCount());
  EXPECT_EQ(12, real->getFetchedRecordCount());
  EXPECT_FALSE(virt->getCachedUpdates());
  EXPECT_EQ("", U(virt->GetQuery2()));
}

TEST_F(IQueryTest, TableFiltersWrapTheQueryFilterForAnotherTable) {
  // With neither filter the result is empty even for another table. On the query's own table the
  // conditions are used as they are; for another table they move into a subselect on the key. The
  // query's filter gets one pair of parentheses of its own and another when joined with the extra
  // condition.
  const struct {
    const char16_t* queryFilter;
    const char16_t* extra;
    const char16_t* table;
    const char* expected;
    int rowsOfD;  // -1: not run on D
  } cases[] = {
      {u"", u"", u"D", "", -1},
      {u"", u"K_ID > 9", u"P", "K_ID > 9", -1},
      {u"F_PROTECTED = 0", u"", u"P", "(F_PROTECTED = 0)", -1},
      {u"F_PROTECTED = 0", u"K_ID > 4", u"P", "((F_PROTECTED = 0)) and (K_ID > 4)", -1},
      {u"F_PROTECTED = 0", u"", u"p", "K_ID in ( select K_ID from P where (F_PROTECTED = 0))", -1},
      {u"F_PROTECTED = 0", u"K_ID > 4", u"D",
       "K_ID in ( select K_ID from P where ((F_PROTECTED = 0)) and (K_ID > 4))", 2},
      {u"", u"RA_INSERT_USER_NO = 8", u"D", "K_ID in ( select K_ID from P where RA_INSERT_USER_NO = 8)", 4},
  };
  for (const auto& c : cases) {
    SetupReal(q_, c.queryFilter);
    q_.Open();
    // Table names are compared with case: "p" is treated as another table than "P" and gets the
    // subselect.
    const UnicodeString text = IQ()->GetTableFilter(c.table, c.extra);
    EXPECT_EQ(c.expected, U(text)) << U(c.queryFilter) << " / " << U(c.extra);
    // F_PROTECTED is 0 for the IDs 1, 5 and 9, and K_ID > 4 leaves 5 and 9, so 2 rows of D match.
    // Owner 8 has the IDs 5 to 8, which makes 4.
    if (c.rowsOfD >= 0) {
      EXPECT_EQ(c.rowsOfD, Count(u"D", text)) << U(text);
    }
  }
  // Closed without fields the key is the builder's primary key; without one no SQL is made.
  q_.Close();
  // SetupReal has called SetKeyFields, but that does not supply the key for a closed query: both
  // calls throw until the builder gets its primary key.
  EXPECT_THROW(IQ()->GetTableFilter(u"D", u"V > 0"), Data::Db::EDatabaseError);
  EXPECT_THROW(IQ()->WhereID(3), Data::Db::EDatabaseError);
  q_.getSQLBuilder()->setPrimaryKeyFieldName(u"K_ID");
  EXPECT_EQ("K_ID in ( select K_ID from P where V > 0)", U(IQ()->GetTableFilter(u"D", u"V > 0")));
  // The result is false, yet the condition on ID 3 stays in the builder, so the Open below finds
  // exactly that record.
  EXPECT_FALSE(IQ()->WhereID(3)) << "a closed query stays closed";
  q_.Open();
  EXPECT_EQ(1, q_.RecordCount());
  EXPECT_EQ(3, q_.getCurrRecID());
}

TEST_F(IQueryTest, WhereIDReopensOnOneRecordAndForceLocateDropsTheFilter) {
  const struct {
    int64_t id;
    bool found;
  } cases[] = {{12, true}, {99, false}};
  // Record 12 has a null in F_PROTECTED and so fails the filter F_PROTECTED = 1. That it is found
  // shows that WhereID drops this filter, and the select filter below shows that the second
  // primary filter is gone too. Filters are set again for each case because WhereID has changed
  // them.
  for (const auto& c : cases) {
    SetupReal(q_, u"F_PROTECTED = 1");
    q_.getSQLBuilder()->setSQL_PrimaryFilter2(u"K_ID > 0");
    q_.Open();
    EXPECT_EQ(c.found, IQ()->WhereID(c.id));
    // The query stays open even when the ID does not exist; it then has no rows.
    ASSERT_TRUE(q_.Active());
    EXPECT_EQ("K_ID=" + std::to_string(c.id), U(q_.getSQLBuilder()->SQL_PrimaryFilter1()));
    EXPECT_EQ("(K_ID=" + std::to_string(c.id) + ")", U(IQ()->getSQL_SelectFilter()));
    EXPECT_EQ(c.found ? 1 : 0, q_.RecordCount());
  }

  for (AIQuery* iq : {IQ(), VIQ()}) {
    SCOPED_TRACE(U(iq->Kind));
    // Removes the condition on the ID that WhereID left in q_ in the loop above.
    iq->ClearFilter(false);
    iq->getSQLBuilder()->SetSqlFilter(u"K_ID <= 3", false);
    iq->DataSet->Open();
    EXPECT_EQ(3, iq->GetRecordCount());
    // Record 9 lies outside K_ID <= 3, so it can be located only once the filter is dropped.
    // Record 99 is not in the table, so the second call fails without any filter in the way.
    EXPECT_TRUE(iq->ForceLocate(u"K_ID", Variant(9LL)));
    EXPECT_EQ(9, iq->getCurrRecID());
    EXPECT_EQ("", U(iq->getSQL_SelectFilter()));
    EXPECT_FALSE(iq->ForceLocate(u"K_ID", Variant(99LL)));
  }
}

TEST_F(IQueryTest, SetSortingSortsBothKindsKeepingTheRecord) {
  // Names fall while the IDs rise, so sorting by name cannot be mistaken for the default order:
  // descending starts with N099 of ID 1, ascending with N088 of ID 12.
  const struct {
    bool descending;
    const char* firstName;
  } cases[] = {{true, "N099"}, {false, "N088"}};
  for (const auto& c : cases) {
    for (AIQuery* iq : {IQ(), VIQ()}) {
      SCOPED_TRACE(U(iq->Kind) + (c.descending ? " desc" : " asc"));
      if (!iq->DataSet->Active()) iq->DataSet->Open();
      ASSERT_TRUE(iq->LocateID(5));
      iq->SetSorting(u"NAME", c.descending, true);
      EXPECT_EQ(5, iq->getCurrRecID());
      EXPECT_TRUE(iq->getSQLBuilder()->SQL_Sorted());
      // Pos counts from 1, so a difference of 0 means that the sorting text begins with NAME.
      EXPECT_EQ(0, iq->getSQLBuilder()->SQL_Sorting().Pos(u"NAME") - 1);
      EXPECT_EQ(c.descending, iq->getSQLBuilder()->SQL_Sorting().Pos(u"desc") > 0);
      iq->DataSet->First();
      EXPECT_EQ(c.firstName, U(iq->DataSet->FieldByName(u"NAME")->AsString()));
    }
  }
  // The last pass was ascending, which adds no direction word to the field name.
  EXPECT_EQ("NAME", U(q_.getSQLBuilder()->SQL_Sorting()));

  // A pending edit is posted before the query re-opens sorted.
  ASSERT_TRUE(IQ()->LocateID(7));
  q_.Edit();
  // N000 is below the other names, so in descending order the edited record 7 has to be the last
  // one.
  q_.FieldByName(u"NAME")->SetAsString(u"N000");
  IQ()->SetSorting(u"NAME", true, false);
  EXPECT_EQ(Data::Db::dsBrowse, q_.State());
  q_.Last();
  EXPECT_EQ(7, q_.getCurrRecID());
  // Read with a separate cursor, which shows that the change has been written to the table and is
  // not just held in the dataset.
  EXPECT_EQ(1, Count(u"P", u"NAME = 'N000'"));
}

TEST_F(IQueryTest, UpdatePrivilegeFiltersFollowTheFieldsAndTheAnswers) {
  // Null counts as not protected, so this condition names null and its opposite below excludes it.
  const char* prot = "(F_PROTECTED = 0 or F_PROTECTED is null)";
  const char* notProt = "(F_PROTECTED is not null and F_PROTECTED <> 0)";
  const char* own = "(RA_INSERT_USER_NO = 7)";
  // In SQL a null owner is neither equal to 7 nor different from 7. Without the null part, the
  // rows 9 to 12 would be missing from both the filter and its inverse.
  const char* notOwn = "(RA_INSERT_USER_NO <> 7) or (RA_INSERT_USER_NO is null)";
  auto s = [](std::initializer_list<const char*> parts) {
    std::string out;
    for (const char* p : parts) out += p;
    return out;
  };
  const std::string both = s({prot, " and ", own});
  const std::string bothInverse = s({"(", notProt, " or ", notOwn, ")"});
  const std::string protNone = s({prot, " and (1=0)"});
  const std::string protNoneInverse = s({"(", notProt, " or (1=1))"});
  const std::string protInverse = s({"(", notProt, ")"});
  const std::string ownInverse = s({"(", notOwn, ")"});
  const char16_t* kBoth = u"select K_ID, F_PROTECTED, RA_INSERT_USER_NO from P";
  const char16_t* kProt = u"select K_ID, F_PROTECTED from P";
  const char16_t* kOwner = u"select K_ID, RA_INSERT_USER_NO from P";
  const char16_t* kNone = u"select K_ID, NAME from P";
  // The selected fields decide what can be tested. Privilege 2 covers the rows of other owners
  // too, so with it just the protection condition is left. Without it privilege 4 allows the
  // user's own rows, which needs the owner field; if that field or the privilege is missing, the
  // condition is (1=0).
  const struct {
    const char16_t* select;
    bool handler;
    bool grant2, grant4;
    std::string filter, inverse;
  } cases[] = {
      {kNone, false, true, true, "", ""},
      {kOwner, false, true, true, "", ""},
      {kBoth, false, true, true, prot, protInverse},
      {kBoth, true, true, false, prot, protInverse},
      {kBoth, true, false, true, both, bothInverse},
      {kBoth, true, false, false, protNone, protNoneInverse},
      {kProt, true, false, true, protNone, protNoneInverse},
      {kOwner, true, false, true, own, ownInverse},
      {kOwner, true, false, false, "(1=0)", "((1=1))"},
      {kNone, true, false, true, "(1=0)", "((1=1))"},
  };
  // The own-row condition takes its number from this global user.
  UR::CUrUser::CurUser()->UserNo = 7;
  for (const auto& c : cases) {
    SCOPED_TRACE(U(c.select) + (c.handler ? "" : " (no handler)") + " 2:" + std::to_string(c.grant2) +
                 " 4:" + std::to_string(c.grant4));
    // A new query for each case, since both the field list and the handler differ.
    TDB_RealQuery q(nullptr);
    q.setDatabaseName(u"QDB");
    q.SQL()->SetText(c.select);
    q.Open();
    Handlers h;
    h.grant[2] = c.grant2;
    h.grant[4] = c.grant4;
    if (c.handler) q.OnHasPrivilege = DB::TIQueryHasPrivilegeEvent(&h, &Handlers::Has);
    EXPECT_EQ(c.filter, U(q.getIQuery()->GetUpdatePrivilegeFilter()));
    // Where nothing is restricted the inverse is empty as well, not (1=0), so a caller must treat
    // an empty inverse as a case of its own.
    EXPECT_EQ(c.inverse, U(q.getIQuery()->GetUpdatePrivilegeInverseFilter()));
  }
  UR::CUrUser::CurUser()->UserNo = 0;
}

TEST_F(IQueryTest, TheFilterAndItsInverseTogetherCountEveryRow) {
  // Unprotected rows, with 0 or null, are 1, 4, 5, 8, 9 and 12, which makes 6. User 7 owns 1 to 4,
  // of which 1 and 4 are unprotected, which makes 2. With neither privilege nothing is left.
  const struct {
    bool grant2, grant4;
    int updatable;  // of the 12 rows
  } cases[] = {{true, true, 6}, {true, false, 6}, {false, true, 2}, {false, false, 0}};
  UR::CUrUser::CurUser()->UserNo = 7;
  q_.Open();
  for (const auto& c : cases) {
    SCOPED_TRACE("2:" + std::to_string(c.grant2) + " 4:" + std::to_string(c.grant4));
    Handlers h;
    h.grant[2] = c.grant2;
    h.grant[4] = c.grant4;
    q_.OnHasPrivilege = DB::TIQueryHasPrivilegeEvent(&h, &Handlers::Has);
    const UnicodeString filter = IQ()->GetUpdatePrivilegeFilter();
    const UnicodeString inverse = IQ()->GetUpdatePrivilegeInverseFilter();
    EXPECT_EQ(c.updatable, Count(u"P", filter));
    EXPECT_EQ(12 - c.updatable, Count(u"P", inverse));
    // Appended to another condition the inverse keeps its meaning.
    EXPECT_EQ(Count(u"P", u"K_ID > 5"), Count(u"P", u"K_ID > 5 and " + filter) + Count(u"P", u"K_ID > 5 and " + inverse));
    // The two conditions must not overlap either: no row may satisfy both.
    EXPECT_EQ(0, Count(u"P", u"(" + filter + u") and " + inverse));
  }
  UR::CUrUser::CurUser()->UserNo = 0;
}

TEST_F(IQueryTest, AMissingRecordIsShownOrThrown) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  // Records message boxes instead of showing them, so the test can read the text and the flags.
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  q_.Open();
  // This test opens only q_, so the virtual query has to answer the existence check without having
  // been opened here.
  for (AIQuery* iq : {IQ(), VIQ()}) {
    SCOPED_TRACE(U(iq->Kind));
    // Both passes share one driver, so the log is cleared to count the boxes of this pass alone.
    ui.ClearLog();
    EXPECT_TRUE(iq->MessageBoxIfRecordNotExists(12));
    EXPECT_TRUE(ui.Log().empty());
    EXPECT_FALSE(iq->MessageBoxIfRecordNotExists(13));
    ASSERT_EQ(1u, ui.Log().size());
    EXPECT_EQ(Vcl::UiKind::MessageBox, ui.Log()[0].kind);
    EXPECT_EQ("The record no longer exists in the database.", U(ui.Log()[0].text));
    EXPECT_EQ(16, ui.Log()[0].flags);
    EXPECT_TRUE(iq->ThrowExceptionIfRecordNotExists(12));
    // A try block and not EXPECT_THROW, because the message is checked as well.
    try {
      iq->ThrowExceptionIfRecordNotExists(13);
      ADD_FAILURE() << "no exception";
    } catch (DB::XDB& e) {
      EXPECT_EQ("The record no longer exists in the database.", U(e.Message));
    }
  }
  TVR_IDS::Unload();
}

TEST_F(IQueryTest, DeletingAReplicatedRecordIsRefusedWithoutTheRight) {
  // The class number is what the replication log is searched by: it equals K_TAB in the rows
  // inserted below.
  q_.setClassNo(3);
  q_.Open();
  ASSERT_TRUE(IQ()->LocateID(4));
  IQ()->CheckReplicationPrivilegeDeleteRecord();  // replication number 0: nothing
  EXPECT_FALSE(IQ()->HasCurRecordBeenInsertedAndNotReplicated());
  q_.Close();
  // The connection is given up while the file is changed from outside and made anew afterwards, so
  // that the rest of the test works with the new generators and the log table.
  db_.Disconnect();
  QxTest::IsqlEmbedded(tmp_.file("q.fdb"),
                       "CREATE GENERATOR G_RPLI_BRANCH_NO; CREATE GENERATOR G_RPLI_EXPORT_LAST_ID; "
                       "CREATE TABLE T_RPLI_LOG (K_ID BIGINT, K_TAB INTEGER, K_PKEY BIGINT, F_OP CHAR(1)); COMMIT; "
                       "SET GENERATOR G_RPLI_BRANCH_NO TO 5; SET GENERATOR G_RPLI_EXPORT_LAST_ID TO 1; "
                       "INSERT INTO T_RPLI_LOG VALUES (2, 3, 4, 'i'); INSERT INTO T_RPLI_LOG VALUES (3, 3, 5, 'u'); "
                       "COMMIT;");
  db_.Connect();
  q_.Open();
  // Without a rights model the right is granted.
  ASSERT_TRUE(IQ()->LocateID(5));
  EXPECT_NO_THROW(IQ()->CheckReplicationPrivilegeDeleteRecord());
  // A model whose replication class grants nothing.
  QxTest::RightsCounters counters;
  QxTest::TestRights rights(counters);
  QxTest::InitFromFiles(rights, tmp_, "[MAIN]\r\nModules=GLOBAL\r\n[GLOBAL]\r\nClasses=RPLI\r\n",
                        "[MAIN]\r\nModules=Global\r\n");
  rights.SetUser(QxTest::User(7, 5));
  const struct {
    int64_t id;
    bool refused;
  } cases[] = {{4, false}, {5, true}, {6, true}};
  // The last exported log entry is 1, so entries 2 and 3 are still waiting. Record 4 has a waiting
  // insert, so it may be deleted without the right. Record 5 has just a waiting update and record
  // 6 no entry at all, so both count as replicated and need the right.
  for (const auto& c : cases) {
    ASSERT_TRUE(IQ()->LocateID(c.id));
    EXPECT_EQ(!c.refused, IQ()->HasCurRecordBeenInsertedAndNotReplicated()) << c.id;
    if (c.refused) {
      EXPECT_THROW(IQ()->CheckReplicationPrivilegeDeleteRecord(), UR::XPrivilege) << c.id;
    } else {
      EXPECT_NO_THROW(IQ()->CheckReplicationPrivilegeDeleteRecord()) << c.id;
    }
  }
}

TEST_F(IQueryTest, SelectLimitsFollowTheDialectAndTheRowLimit) {
  for (AIQuery* iq : {IQ(), VIQ()}) {
    SCOPED_TRACE(U(iq->Kind));
    EXPECT_EQ("", U(iq->GetFirebirdSelectLimit()));
    iq->getSQLBuilder()->setSQL_RowCountLimit(4);
    EXPECT_EQ(4, iq->getSQL_RowCountLimit());
    // The blanks at both ends let the text be joined to a statement without further care.
    EXPECT_EQ(" rows 1 to 4 ", U(iq->GetFirebirdSelectLimit()));
    // The row limit is set, but the connection is Firebird, so the text for the other dialect
    // stays empty.
    EXPECT_EQ("", U(iq->GetMsSqlServerSelectLimit()));
    iq->getSQLBuilder()->setSQL_Grouping(u"F_PROTECTED");
    EXPECT_EQ("F_PROTECTED", U(iq->getSQL_SelectGrouping()));
    iq->getSQLBuilder()->setPrimaryKeyFieldName(u"K_ID");
    EXPECT_EQ("K_ID", U(iq->GetPrimaryKeyFieldName()));
  }
}

}  // namespace
