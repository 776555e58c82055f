// Lookup helpers over library queries on embedded Firebird in the test's folder and client
// datasets: which lookup datasets close, open and refresh, Lookup and the edit state, and the
// statements CLookup runs (from the connection's log).
#include "db/datasets/Db_lookups.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/access/Db_queryutils.h"
#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "db/datasets/Db_recordid.h"
#include "platform/data/Data_client.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;
using UDAC::TDB_Query;

// The name and kind are set before SetDataSet attaches the field, so the dataset receives it
// complete. Callers do this while the dataset is closed, which is what makes the field persistent.
TField* AddField(TDataSet* ds, const char16_t* name, TFieldType type, TFieldKind kind = fkData) {
  TField* f = CreateFieldOfType(type, ds);
  f->SetFieldName(name);
  f->SetFieldKind(kind);
  f->SetDataSet(ds);
  return f;
}

// The field shows NAME from the row of the lookup dataset whose ID equals this dataset's key
// field. The kind parameter exists so that a test can build a field that carries a lookup dataset
// and yet is not an fkLookup field.
TField* AddLookup(TDataSet* ds, const char16_t* name, TDataSet* lookup, const char16_t* key, bool cache = false,
                  TFieldKind kind = fkLookup) {
  TField* f = AddField(ds, name, ftString, kind);
  f->SetKeyFields(key);
  f->SetLookupDataSet(lookup);
  f->SetLookupKeyFields(u"ID");
  f->SetLookupResultField(u"NAME");
  f->SetLookupCache(cache);
  return f;
}

// Writes "<name> " to a shared log at each refresh.
struct RefreshLog {
  // Shared by the logs of several datasets, so the text shows the order of refreshes across them
  // as well as their number.
  std::string* log;
  std::string name;
  void Refreshed(TDataSet*) { *log += name + " "; }
};

// Each test gets a new fixture and therefore its own database file, so changes a test makes to C
// or T do not reach the next one.
class LookupsTest : public ::testing::Test {
 protected:
  LookupsTest() {
    // C and T point at each other through T_ID and C_ID, which lets a test build a cycle of
    // lookups. In the view V, ID 5 gives 30 / (5 - 6) = -30, while ID 6 divides by zero, so a
    // failure can be had from a valid statement by choosing the ID.
    QxTest::MakeFbDatabase(tmp_.path(), "l.fdb",
                           {u"CREATE TABLE C (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), T_ID INTEGER)",
                            u"INSERT INTO C VALUES (5, 'five', 1)", u"INSERT INTO C VALUES (6, 'six', 2)",
                            u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), C_ID INTEGER)",
                            u"INSERT INTO T VALUES (1, 'one', 5)", u"INSERT INTO T VALUES (2, 'two', 6)",
                            u"CREATE VIEW V (ID, Q) AS SELECT ID, 30 / (ID - 6) FROM C"});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("l.fdb"));
    // CLookup is given this name instead of a connection object, so the tests that use it depend
    // on the name being set.
    db_.setDatabaseName(u"LOOKUPS");
    db_.Connect();
  }

  // A query on the table, its data fields persistent (INTEGER ID, NAME, key) so that lookup
  // fields can be added.
  template <class Q = TDB_Query>
  std::unique_ptr<Q> Query(const char16_t* table, const char16_t* key) {
    // The query comes back closed, and each test decides what to open. The order by ID puts 'five'
    // or 'one' on the first row.
    auto q = std::make_unique<Q>(nullptr);
    q->SetConnection(&db_);
    q->SQL()->SetText(UnicodeString(u"select * from ") + table + u" order by ID");
    AddField(q.get(), u"ID", ftInteger);
    AddField(q.get(), u"NAME", ftString)->SetSize(20);
    AddField(q.get(), key, ftInteger);
    return q;
  }

  // Entries of other kinds are skipped, so only executed statements count. A test has to enable
  // the log before the calls it wants to count.
  int Statements() {
    int n = 0;
    for (const Uni::TUniLogEntry& e : db_.StatementLog().Entries()) n += e.Kind == Uni::ulkStatement;
    return n;
  }

  // Declared before db_ and so destroyed after it: the connection goes first, then the folder that
  // holds its database file.
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
};

// Each dataset stands for one rule: shared is used by two plain lookup fields, cached by a field
// with a lookup cache, calculated by a field of another kind, and closedBefore is never opened by
// the test itself.
TEST_F(LookupsTest, CloseAndOpenLookupsActOnUncachedLookupFieldsOnly) {
  auto shared = Query(u"C", u"T_ID"), cached = Query(u"C", u"T_ID"), calculated = Query(u"C", u"T_ID"),
       closedBefore = Query(u"C", u"T_ID");
  TClientDataSet main(nullptr);
  AddField(&main, u"C_ID", ftInteger);
  AddLookup(&main, u"L1", shared.get(), u"C_ID");
  AddLookup(&main, u"L2", shared.get(), u"C_ID");
  AddLookup(&main, u"L3", cached.get(), u"C_ID", true);
  AddLookup(&main, u"L4", calculated.get(), u"C_ID", false, fkCalculated);
  AddLookup(&main, u"L5", closedBefore.get(), u"C_ID");
  for (TDataSet* ds : {shared.get(), cached.get(), calculated.get()}) ds->Open();
  // One digit per dataset in the order shared, cached, calculated, closedBefore. "0110" means that
  // just the cached and the calculated one are open.
  auto states = [&] {
    std::string s;
    for (TDataSet* ds : {shared.get(), cached.get(), calculated.get(), closedBefore.get()})
      s += ds->Active() ? '1' : '0';
    return s;
  };

  // The result tells whether anything was closed. The second call finds shared and closedBefore
  // closed already and passes over the other two, so it returns false.
  EXPECT_TRUE(DB::CloseLookups(&main));  // two fields on one dataset: closed once
  EXPECT_EQ("0110", states());
  EXPECT_FALSE(DB::CloseLookups(&main));
  DB::OpenLookups(&main);  // also the one closed before
  EXPECT_EQ("1111", states());

  // With shared open the guard does close something, so its destructor opens the lookups again,
  // including closedBefore, which was closed before the guard began.
  closedBefore->Close();
  {
    DB::CCloseLookups guard(&main);
    EXPECT_EQ("0110", states());
  }
  EXPECT_EQ("1111", states());

  // Closing none: the guard reopens nothing.
  shared->Close();
  closedBefore->Close();
  {
    DB::CCloseLookups guard(&main);
    EXPECT_EQ("0110", states());
    // Closed by hand inside the block to show that the guard's end leaves it alone. The final
    // "0010" is the calculated dataset, untouched throughout.
    cached->Close();
  }
  EXPECT_EQ("0010", states());

  // A null dataset is accepted by both functions and by the guard, and closing the lookups of
  // nothing reports false.
  EXPECT_FALSE(DB::CloseLookups(nullptr));
  DB::OpenLookups(nullptr);
  DB::CCloseLookups none(nullptr);
}

TEST_F(LookupsTest, AFailingReopenReachesTheCallerUnlessAnotherErrorPasses) {
  auto good = Query(u"C", u"T_ID");
  TDB_Query bad(nullptr);
  bad.SetConnection(&db_);
  // There is no table NOPE, so opening this query raises an exception.
  bad.SQL()->SetText(u"select * from NOPE");
  TClientDataSet main(nullptr);
  AddField(&main, u"C_ID", ftInteger);
  AddLookup(&main, u"L1", good.get(), u"C_ID");
  AddLookup(&main, u"L2", &bad, u"C_ID");
  good->Open();
  // The guard closes good, then its destructor reopens good and fails on bad. The exception leaves
  // a destructor, which works only because that destructor is declared to allow it; a default one
  // would end the program.
  EXPECT_THROW({ DB::CCloseLookups guard(&main); }, System::Sysutils::Exception);
  EXPECT_TRUE(good->Active());
  good->Open();
  // Here the guard is destroyed while "first" is already unwinding the stack. A second exception
  // leaving the destructor at that point would call std::terminate, so the failure of bad has to
  // stay inside, and good is still reopened.
  try {
    DB::CCloseLookups guard(&main);
    throw std::runtime_error("first");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ("first", e.what());
  }
  EXPECT_TRUE(good->Active());
}

TEST_F(LookupsTest, RefreshLookupsRefreshesEachDatasetOnceAndStopsAtACycle) {
  auto t = Query(u"T", u"C_ID"), c = Query(u"C", u"T_ID");
  auto plain = Query<Uni::TUniQuery>(u"C", u"T_ID"), z = Query<Uni::TUniQuery>(u"T", u"C_ID"),
       closed = Query<Uni::TUniQuery>(u"T", u"C_ID");
  // T -> C, C -> T (a cycle), C -> plain twice, C -> closed; plain -> z (followed only from
  // plain itself: plain is no library query). The keys of C are null, so that reading the
  // values does not run round the cycle.
  QxTest::UniExec(db_, u"UPDATE C SET T_ID = NULL");
  AddLookup(t.get(), u"C_NAME", c.get(), u"C_ID");
  AddLookup(c.get(), u"T_NAME", t.get(), u"T_ID");
  AddLookup(c.get(), u"P1", plain.get(), u"T_ID");
  AddLookup(c.get(), u"P2", plain.get(), u"T_ID", true);
  AddLookup(c.get(), u"X", closed.get(), u"T_ID");
  AddLookup(plain.get(), u"Z", z.get(), u"T_ID");
  // Lookup targets are opened before the datasets that read them, except that c also looks into t
  // and a cycle has no right order. The dataset named closed stays closed.
  for (TDataSet* ds : std::initializer_list<TDataSet*>{z.get(), plain.get(), c.get(), t.get()}) ds->Open();
  EXPECT_EQ(u"five", t->FieldByName(u"C_NAME")->AsString());

  std::string log;
  // The dataset named closed has a log too, so that an unwanted refresh of it would show up in the
  // text.
  RefreshLog logs[] = {{&log, "T"}, {&log, "C"}, {&log, "plain"}, {&log, "z"}, {&log, "closed"}};
  TDataSet* sets[] = {t.get(), c.get(), plain.get(), z.get(), closed.get()};
  for (int i = 0; i < 5; ++i) sets[i]->SetAfterRefresh(TDataSetNotifyEvent(&logs[i], &RefreshLog::Refreshed));

  // Targets are refreshed depth first, a dataset after its own lookups. From t the walk reaches c,
  // skips t as already visited, refreshes plain once for P1 and P2, then c: "plain C ".
  // RefreshQuery with true adds t itself at the end. Starting at c gives T, then plain. The closed
  // dataset never appears.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"plain C ", [&] { DB::RefreshLookups(t.get()); }},
      {"plain C T ", [&] { EXPECT_TRUE(DB::RefreshQuery(t.get(), true)); }},
      {"T plain ", [&] { DB::RefreshLookups(c.get()); }},
      {"T plain C ", [&] { DB::RefreshDataSet(c.get(), true); }},
      {"z ", [&] { DB::RefreshLookups(plain.get()); }},
      {"", [&] { DB::RefreshLookups(nullptr); }},
  };
  for (const auto& [expected, run] : cases) {
    SCOPED_TRACE(expected);
    log.clear();
    run();
    EXPECT_EQ(expected, log);
  }

  // A refresh reads what changed meanwhile.
  QxTest::UniExec(db_, u"UPDATE C SET NAME = 'FIVE' WHERE ID = 5");
  // The query c still holds the rows it fetched earlier, so the changed name is not visible until
  // RefreshQuery has run the lookup's query again.
  t->First();
  EXPECT_EQ(u"five", t->FieldByName(u"C_NAME")->AsString());
  DB::RefreshQuery(t.get(), true);
  EXPECT_EQ(u"FIVE", t->FieldByName(u"C_NAME")->AsString());
}

// Its Lookup leaves edit and insert state first, as a client dataset with a provider does.
class BrowsingLookup : public TClientDataSet {
 public:
  using TClientDataSet::TClientDataSet;
  Variant Lookup(const UnicodeString& keyFields, const Variant& keyValues, const UnicodeString& resultFields) override {
    // CheckBrowseMode posts a pending record that was modified and cancels one that was not.
    CheckBrowseMode();
    return TClientDataSet::Lookup(keyFields, keyValues, resultFields);
  }
};

// BeforeEdit fires when a dataset enters edit state and not when Edit is called on one already
// editing or inserting, so the count shows real returns to edit state.
struct EditCounter {
  int edits = 0;
  void BeforeEdit(TDataSet*) { ++edits; }
};

TEST(Lookups, LookupPutsADatasetItLeftBackIntoEditState) {
  struct Case {
    const char* name;
    bool browsing;  // the dataset's Lookup leaves edit state
    TDataSetState start;
    TDataSetState after;
    int edits;  // Edit calls after the lookup
    int records;
    const char* currentName;
  };
  // When the lookup leaves edit state, the pending record is posted and one Edit follows. An
  // insert therefore comes back as dsEdit on the posted record, and the count goes from 2 to 3.
  // When the dataset keeps its state, no Edit is made, and the final Cancel drops the unposted
  // insert, leaving 2.
  const Case cases[] = {
      {"browse", true, dsBrowse, dsBrowse, 0, 2, "one"},
      {"edit, left", true, dsEdit, dsEdit, 1, 2, "changed"},
      {"insert, posted and edited", true, dsInsert, dsEdit, 1, 3, "changed"},
      {"edit, kept by the dataset", false, dsEdit, dsEdit, 0, 2, "changed"},
      {"insert, kept by the dataset", false, dsInsert, dsInsert, 0, 2, "changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TClientDataSet> ds =
        c.browsing ? std::make_unique<BrowsingLookup>(nullptr) : std::make_unique<TClientDataSet>(nullptr);
    ds->FieldDefs().Add(u"ID", ftInteger);
    ds->FieldDefs().Add(u"NAME", ftString, 20);
    ds->CreateDataSet();
    for (auto [id, name] : {std::pair{1, u"one"}, {2, u"two"}}) {
      ds->Append();
      ds->FieldByName(u"ID")->SetAsInteger(id);
      ds->FieldByName(u"NAME")->SetAsString(name);
      ds->Post();
    }
    ds->First();
    if (c.start == dsEdit) ds->Edit();
    if (c.start == dsInsert) {
      ds->Insert();
      ds->FieldByName(u"ID")->SetAsInteger(9);
    }
    // Writing a field marks the record as modified, so leaving edit state posts it and does not
    // discard it.
    if (c.start != dsBrowse) ds->FieldByName(u"NAME")->SetAsString(u"changed");
    EditCounter counter;
    // Attached after the setup, so the Edit that put the dataset into its starting state is not
    // counted.
    ds->SetBeforeEdit(TDataSetNotifyEvent(&counter, &EditCounter::BeforeEdit));

    EXPECT_EQ(u"two", DB::Lookup(ds.get(), u"ID", 2, u"NAME").ToUnicodeString());
    EXPECT_EQ(c.after, ds->State());
    EXPECT_EQ(c.edits, counter.edits);
    EXPECT_EQ(c.currentName, ds->FieldByName(u"NAME")->AsString().ToUtf8());
    if (c.start == dsInsert && c.browsing) {
      EXPECT_EQ(9, ds->FieldByName(u"ID")->AsInteger()) << "the posted record";
    }
    // Ends whatever edit or insert is still open, so RecordCount shows just the records that were
    // really posted.
    ds->Cancel();
    EXPECT_EQ(c.records, ds->RecordCount());
  }
}

TEST_F(LookupsTest, CLookupOpensOnlyWhenTheIdChanges) {
  db_.StatementLog().SetEnabled(true);
  DB::CLookup lookup(u"LOOKUPS", u"C", u"ID");
  EXPECT_EQ(u"select * from C where ID = :ID", lookup.getSQL());
  EXPECT_EQ(nullptr, lookup.getQuery());
  struct Step {
    int64_t id;
    bool found;
    int statements;  // so far
    const char* name;
  };
  // An ID equal to the current parameter value runs nothing. So the first 0 costs no statement, 5
  // costs one and its repeat none, 6 makes two, and 404 is run, finds no row and makes three. The
  // last 0 now differs from 404, so it is run as the fourth.
  const Step steps[] = {
      {0, false, 0, nullptr},  // the unset parameter reads as 0
      {5, true, 1, "five"},    {5, true, 1, "five"}, {6, true, 2, "six"},
      {404, false, 3, nullptr}, {0, false, 4, nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.id);
    EXPECT_EQ(s.found, lookup.Locate(s.id));
    EXPECT_EQ(s.statements, Statements());
    ASSERT_NE(nullptr, lookup.getQuery());
    // The query is prepared even after the first step, which has not executed any statement.
    EXPECT_TRUE(lookup.getQuery()->Prepared());
    if (s.name) {
      EXPECT_EQ(s.name, lookup.getQuery()->FieldByName(u"NAME")->AsString().ToUtf8());
    }
  }
  TDB_Query* made = lookup.getQuery();
  // A second creation keeps the existing query, so pointers handed out by getQuery stay valid.
  lookup.CreateDataSet();
  EXPECT_EQ(made, lookup.getQuery());
  EXPECT_EQ(&db_, made->Connection());

  // The constructor itself raises for SQL text in place of a name and for an empty table name,
  // before any query is made from them.
  for (auto [table, key] : {std::pair{u"C where 1=1 or ID", u"ID"}, {u"C", u"ID = ID or :X"}, {u"", u"ID"}}) {
    SCOPED_TRACE(UnicodeString(table).ToUtf8());
    EXPECT_THROW(DB::CLookup(u"LOOKUPS", table, key), EDatabaseError);
  }
}

TEST_F(LookupsTest, ALocateWhoseOpenFailsLeavesTheQueryClosedOnTheNewId) {
  DB::CLookup lookup(u"LOOKUPS", u"V", u"ID");
  EXPECT_TRUE(lookup.Locate(5));
  EXPECT_EQ(-30, lookup.getQuery()->FieldByName(u"Q")->AsInteger());
  EXPECT_THROW(lookup.Locate(6), System::Sysutils::Exception);  // division by zero in the row
  EXPECT_FALSE(lookup.getQuery()->Active());
  // The parameter is set before the query is opened, so the failed ID stays in it. The next
  // Locate(6) sees no change of ID and answers false from the closed query; a different ID opens
  // it again.
  EXPECT_EQ(6, DB::GetID(lookup.getQuery()->Params()->Items(0)));
  db_.StatementLog().SetEnabled(true);
  EXPECT_FALSE(lookup.Locate(6)) << "the same ID: not opened again";
  EXPECT_EQ(0, Statements());
  EXPECT_TRUE(lookup.Locate(5));
}

}  // namespace
