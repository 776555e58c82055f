// Editing through the Uni datasets, on each provider: one table of cases, a connection
// maker per provider.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using namespace Uni;

// What a provider's cases need: a database with the test tables, a connection on it, and
// a second opinion on the contents from the engine's own command-line program.
struct Maker {
  // Also names the test instance, through the generator at the end of the file. gtest accepts only
  // letters, digits and underscores there, and the names must differ between providers.
  std::string name;
  // Makes the database in the folder from a script (";"-separated statements).
  std::function<void(const QxTest::TempDir&, const std::string& script)> create;
  // StatementSettings calls this a second time after a disconnect, so it has to work on a
  // connection that has been set up before.
  std::function<void(TUniConnection&, const QxTest::TempDir&)> connect;
  // The rows of a SELECT, one line each, columns joined by "|".
  std::function<std::string(const QxTest::TempDir&, const std::string& sql)> cli;
};

Maker SQLiteMaker() {
  // The braces fill Maker in the order of its members: name, create, connect, cli.
  return {"SQLite",
          [](const QxTest::TempDir& t, const std::string& script) {
            // A connection of its own that ends with the lambda. The tests also call create in
            // mid-test, to change rows without the dataset under test knowing.
            Data::Sqlite::TSQLiteConnection make(t.ufile("edit.db"));
            // The script runs as one transaction, so it must not hold BEGIN or COMMIT itself. The
            // ";" before COMMIT ends its last statement, which is why the scripts leave theirs
            // off.
            make.ExecScript(UnicodeString(System::UTF8String(("BEGIN;" + script + ";COMMIT").c_str())));
          },
          [](TUniConnection& c, const QxTest::TempDir& t) {
            c.SetProviderName(u"SQLite");
            c.SetDatabase(t.ufile("edit.db"));
            c.Connect();
          },
          [](const QxTest::TempDir& t, const std::string& sql) { return QxTest::SqliteCli(t.file("edit.db"), sql); }};
}

// Several tests count on these rows: NAME is UNIQUE so that a second 'Ann' fails, "ORDER" is a
// reserved word, and Ann has two items, Bob one and Cid none.
const char* const kSchema =
    "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME VARCHAR(40) UNIQUE, CITY VARCHAR(40));"
    "CREATE TABLE ITEMS (ID INTEGER PRIMARY KEY, PERSON_ID INTEGER, LABEL VARCHAR(40));"
    "CREATE TABLE DOCS (ID INTEGER PRIMARY KEY, \"ORDER\" INTEGER, BODY BLOB);"
    "INSERT INTO PEOPLE VALUES (1, 'Ann', 'Oslo');"
    "INSERT INTO PEOPLE VALUES (2, 'Bob', 'Rome');"
    "INSERT INTO PEOPLE VALUES (3, 'Cid', 'Kiev');"
    "INSERT INTO ITEMS VALUES (10, 1, 'a1');"
    "INSERT INTO ITEMS VALUES (11, 1, 'a2');"
    "INSERT INTO ITEMS VALUES (12, 2, 'b1')";

// gtest finds this by its name and prints the provider in messages, instead of the raw bytes of
// the struct.
void PrintTo(const Maker& m, std::ostream* os) { *os << m.name; }

class UniEditTest : public ::testing::TestWithParam<Maker> {
 protected:
  void SetUp() override {
    // The tables must be there before con_ opens the file, so create comes first.
    GetParam().create(tmp_, kSchema);
    GetParam().connect(con_, tmp_);
  }
  std::string Cli(const std::string& sql) { return GetParam().cli(tmp_, sql); }
  std::string People() { return Cli("SELECT ID, NAME, CITY FROM PEOPLE ORDER BY ID"); }
  void Select(TCustomUniDataSet& q, const UnicodeString& sql) {
    q.SetConnection(&con_);
    q.SQL()->SetText(sql);
  }
  static void Put(TDataSet& q, const char16_t* field, const UnicodeString& v) { q.FieldByName(field)->SetAsString(v); }

  // Members are destroyed in reverse order, so con_, declared after tmp_, lets go of the database
  // file before the folder object ends.
  QxTest::TempDir tmp_;
  TUniConnection con_{nullptr};
};

// One way of making a dataset writable.
struct WriteWay {
  const char* name;
  // Gives back a dataset that is set up but still closed; the loop below opens it.
  std::function<std::unique_ptr<TCustomUniDataSet>(UniEditTest&, TUniConnection&)> make;
};

TEST_P(UniEditTest, InsertEditDeleteReachTheTableEveryWay) {
  // Builds a WriteWay maker. The inner lambda keeps the pointer sql, not a copy of the text, so
  // sql has to be a string literal or something else that outlives the table.
  auto query = [](const char16_t* sql, std::function<void(TCustomUniDataSet&)> set) {
    return [sql, set](UniEditTest&, TUniConnection& c) {
      auto q = std::make_unique<TUniQuery>(nullptr);
      q->SetConnection(&c);
      q->SQL()->SetText(sql);
      set(*q);
      return std::unique_ptr<TCustomUniDataSet>(std::move(q));
    };
  };
  const WriteWay ways[] = {
      {"key fields", query(u"select ID, NAME, CITY from PEOPLE order by ID", [](auto& q) { q.SetKeyFields(u"ID"); })},
      {"updating table, all values",
       query(u"select p.ID, p.NAME, p.CITY from PEOPLE p order by p.ID", [](auto& q) { q.SetUpdatingTable(u"people"); })},
      {"optimistic lock", query(u"select ID, NAME, CITY from PEOPLE order by ID",
                                [](auto& q) {
                                  q.SetKeyFields(u"ID");
                                  // Takes the key fields out of the search: WhereColumns then
                                  // compares each column that is not a BLOB with the value as
                                  // read. This way therefore fails below when another connection
                                  // has changed the row.
                                  q.SetLockMode(lmOptimistic);
                                })},
      {"pessimistic lock", query(u"select ID, NAME, CITY from PEOPLE order by ID",
                                 [](auto& q) {
                                   q.SetKeyFields(u"ID");
                                   q.SetLockMode(lmPessimistic);
                                 })},
      {"given statements", query(u"select ID, NAME, CITY from PEOPLE order by ID",
                                 [](auto& q) {
                                   // In given statements ":NAME" stands for the new value and
                                   // ":OLD_ID" for the ID as it was read, so the WHERE parts still
                                   // find the record if the program edits its key.
                                   q.SQLInsert()->SetText(u"insert into PEOPLE (ID, NAME, CITY) values (:ID, :NAME, :CITY)");
                                   q.SQLUpdate()->SetText(u"update PEOPLE set NAME = :NAME, CITY = :CITY where ID = :OLD_ID");
                                   q.SQLDelete()->SetText(u"delete from PEOPLE where ID = :OLD_ID");
                                 })},
      {"table", [](UniEditTest&, TUniConnection& c) {
         auto t = std::make_unique<TUniTable>(nullptr);
         t->SetConnection(&c);
         t->SetTableName(u"People");
         t->SetKeyFields(u"ID");
         return std::unique_ptr<TCustomUniDataSet>(std::move(t));
       }}};
  for (const WriteWay& w : ways) {
    SCOPED_TRACE(w.name);
    // Puts the three rows back, so that each way starts from the same table whatever the one
    // before left there.
    GetParam().create(tmp_, "DELETE FROM PEOPLE; INSERT INTO PEOPLE VALUES (1, 'Ann', 'Oslo');"
                            "INSERT INTO PEOPLE VALUES (2, 'Bob', 'Rome'); INSERT INTO PEOPLE VALUES (3, 'Cid', 'Kiev')");
    std::unique_ptr<TCustomUniDataSet> q = w.make(*this, con_);
    q->Open();
    ASSERT_TRUE(q->CanModify());
    q->Locate(u"ID", Variant(2), {});
    q->Edit();
    Put(*q, u"CITY", u"Bern");
    q->Post();
    q->Append();
    q->FieldByName(u"ID")->SetAsInteger(4);
    // The quotes and the semicolon would break the statement if the value were pasted into its
    // text. CITY is left null, which shows as nothing after the last bar in the expected rows.
    Put(*q, u"NAME", u"D'ee\"; drop table PEOPLE");
    q->Post();
    q->Locate(u"ID", Variant(1), {});
    q->Delete();
    EXPECT_EQ(People(), "2|Bob|Bern\n3|Cid|Kiev\n4|D'ee\"; drop table PEOPLE|\n");
    // A record changed behind the dataset's back: the keyed write goes through, the others
    // find nothing and say so.
    GetParam().create(tmp_, "UPDATE PEOPLE SET CITY = 'Lima' WHERE ID = 3");
    q->Locate(u"ID", Variant(3), {});
    q->Edit();
    Put(*q, u"NAME", u"Cyd");
    // The expected outcome hangs on the names in the table above; renaming one of these two ways
    // changes what is tested.
    const bool byAllValues = std::string(w.name) == "updating table, all values" || std::string(w.name) == "optimistic lock";
    if (byAllValues) {
      EXPECT_THROW(q->Post(), EUniError);
      // The failed Post leaves the dataset in its edit state, so the edit has to be given up
      // before the dataset goes away.
      q->Cancel();
    } else {
      q->Post();
    }
    // Reads NAME alone because the keyed ways differ in CITY: a made UPDATE sets just the changed
    // NAME and leaves 'Lima', while the given one also writes 'Kiev' back.
    EXPECT_EQ(Cli("SELECT NAME FROM PEOPLE WHERE ID = 3"), byAllValues ? "Cid\n" : "Cyd\n");
  }
}

TEST_P(UniEditTest, AQueryWithNowhereToWriteStaysReadOnly) {
  TUniQuery q(nullptr);
  Select(q, u"select ID, NAME from PEOPLE");
  q.Open();
  EXPECT_FALSE(q.CanModify());
  EXPECT_THROW(q.Edit(), EDatabaseError);
  // The setters work out the writable state at once, so naming a key is enough on an open dataset.
  q.SetKeyFields(u"ID");
  EXPECT_TRUE(q.CanModify());
  // A wish for read-only outweighs the key fields that would allow writing.
  q.SetReadOnly(true);
  EXPECT_FALSE(q.CanModify());
  EXPECT_THROW(q.Delete(), EDatabaseError);
  EXPECT_EQ(Cli("SELECT COUNT(*) FROM PEOPLE"), "3\n");
}

TEST_P(UniEditTest, CachedUpdatesWaitAndGoTogether) {
  TUniQuery q(nullptr);
  Select(q, u"select ID, NAME, CITY from PEOPLE order by ID");
  q.SetKeyFields(u"ID");
  q.SetCachedUpdates(true);
  q.Open();
  q.Edit();
  Put(q, u"CITY", u"Bergen");
  q.Post();
  q.Append();
  q.FieldByName(u"ID")->SetAsInteger(4);
  Put(q, u"NAME", u"Dee");
  q.Post();
  q.Locate(u"ID", Variant(2), {});
  q.Delete();
  // The cache now holds an update of 1, an insert of 4 and a delete of 2.
  EXPECT_TRUE(q.UpdatesPending());
  EXPECT_EQ(People(), "1|Ann|Oslo\n2|Bob|Rome\n3|Cid|Kiev\n") << "nothing sent yet";
  q.ApplyUpdates();
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(People(), "1|Ann|Bergen\n3|Cid|Kiev\n4|Dee|\n");
  q.CommitUpdates();
  // Three rows read, one added and one deleted leave three.
  EXPECT_EQ(q.RecordCount(), 3);
}

TEST_P(UniEditTest, AFailedApplyKeepsTheCacheAndWritesNothing) {
  TUniQuery q(nullptr);
  Select(q, u"select ID, NAME, CITY from PEOPLE order by ID");
  q.SetKeyFields(u"ID");
  q.SetCachedUpdates(true);
  q.Open();
  q.Edit();
  Put(q, u"CITY", u"Bergen");
  q.Post();
  q.Next();
  q.Edit();
  Put(q, u"NAME", u"Ann");  // the unique name is taken
  q.Post();
  // The cache goes out in the order of the edits: the update of record 1 succeeds, then record 2
  // breaks the unique name, and the transaction ApplyUpdates opened is rolled back.
  EXPECT_THROW(q.ApplyUpdates(), EUniError);
  EXPECT_TRUE(q.UpdatesPending());
  EXPECT_THROW(q.SetCachedUpdates(false), EUniError) << "not while changes wait";
  EXPECT_EQ(People(), "1|Ann|Oslo\n2|Bob|Rome\n3|Cid|Kiev\n") << "the first change went back as well";
  // The cursor still stands on record 2. This edit joins the change already waiting, which keeps
  // 'Bob' as its old value, so the next apply sends one update from 'Bob' to 'Bo'.
  q.Edit();
  Put(q, u"NAME", u"Bo");
  q.Post();
  q.ApplyUpdates();
  EXPECT_EQ(People(), "1|Ann|Bergen\n2|Bo|Rome\n3|Cid|Kiev\n");
}

TEST_P(UniEditTest, CancelUpdatesRevertsOnlyWhatWasNotSent) {
  TUniQuery q(nullptr);
  Select(q, u"select ID, NAME, CITY from PEOPLE order by ID");
  q.SetKeyFields(u"ID");
  q.SetCachedUpdates(true);
  q.Open();
  q.Edit();
  Put(q, u"CITY", u"Bergen");
  q.Post();
  q.ApplyUpdates();
  // Pending: an edit of the applied record, an insert, a delete.
  q.First();
  q.Edit();
  // The first change of this record is marked as applied, so this one gets an entry of its own
  // with 'Bergen' as the old value. That is why cancelling goes back to 'Bergen' and not to
  // 'Oslo'.
  Put(q, u"CITY", u"Narvik");
  q.Post();
  q.Append();
  q.FieldByName(u"ID")->SetAsInteger(9);
  q.Post();
  q.Locate(u"ID", Variant(2), {});
  q.Delete();
  q.CancelUpdates();
  EXPECT_FALSE(q.UpdatesPending());
  std::string shown;
  for (q.First(); !q.Eof(); q.Next())
    shown += q.FieldByName(u"ID")->AsString().ToUtf8() + q.FieldByName(u"CITY")->AsString().ToUtf8() + ";";
  EXPECT_EQ(shown, "1Bergen;2Rome;3Kiev;");
  // Nothing waits any more, so this must leave the table as it was.
  q.ApplyUpdates();
  EXPECT_EQ(People(), "1|Ann|Bergen\n2|Bob|Rome\n3|Cid|Kiev\n");
}

TEST_P(UniEditTest, TheDetailFollowsTheMaster) {
  TUniQuery master(nullptr), byFields(nullptr), byParam(nullptr);
  Select(master, u"select ID, NAME from PEOPLE order by ID");
  TDataSource src(nullptr);
  src.SetDataSet(&master);
  Select(byFields, u"select ID, LABEL from ITEMS order by ID");
  byFields.SetMasterSource(&src);
  byFields.SetMasterFields(u"ID");
  // Pairs with the master's ID: the condition "PERSON_ID" = ? is added to the statement text.
  byFields.SetDetailFields(u"PERSON_ID");
  // The parameter bears the name of a master field, so it takes the master's value and no
  // condition is added.
  Select(byParam, u"select ID, LABEL from ITEMS where PERSON_ID = :ID order by ID");
  byParam.SetMasterSource(&src);
  byParam.SetMasterFields(u"ID");
  // Opened before the details, so that their first read already has Ann's key. On a closed master
  // the key would be null and find no rows.
  master.Open();
  byFields.Open();
  byParam.Open();
  auto labels = [](TDataSet& d) {
    std::string s;
    for (d.First(); !d.Eof(); d.Next()) s += d.FieldByName(u"LABEL")->AsString().ToUtf8() + ",";
    return s;
  };
  const char* expected[] = {"a1,a2,", "b1,", ""};
  for (const char* want : expected) {
    EXPECT_EQ(labels(byFields), want);
    EXPECT_EQ(labels(byParam), want);
    // Each move makes both details read again. After Cid there is no next record and the master
    // stays where it is.
    master.Next();
  }
}

TEST_P(UniEditTest, RefreshRecordReadsTheDatabaseAgain) {
  TUniQuery q(nullptr);
  Select(q, u"select ID, NAME, CITY from PEOPLE order by ID");
  q.SetKeyFields(u"ID");
  q.Open();
  q.Next();
  GetParam().create(tmp_, "UPDATE PEOPLE SET CITY = 'Lima' WHERE ID = 2");
  EXPECT_EQ(q.FieldByName(u"CITY")->AsString(), u"Rome");
  q.RefreshRecord();
  EXPECT_EQ(q.FieldByName(u"CITY")->AsString(), u"Lima");
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 2);
  // A given refresh statement; a record gone says so.
  q.SQLRefresh()->SetText(u"select CITY from PEOPLE where ID = :ID");
  GetParam().create(tmp_, "UPDATE PEOPLE SET CITY = 'Faro' WHERE ID = 2");
  q.RefreshRecord();
  EXPECT_EQ(q.FieldByName(u"CITY")->AsString(), u"Faro");
  GetParam().create(tmp_, "DELETE FROM PEOPLE WHERE ID = 2");
  EXPECT_THROW(q.RefreshRecord(), EUniError);
  // Reading back after a post.
  q.SQLRefresh()->Clear();
  q.SetRefreshOptions(TRefreshOptions() << roAfterUpdate);
  q.First();
  GetParam().create(tmp_, "UPDATE PEOPLE SET CITY = 'Turku' WHERE ID = 1");
  q.Edit();
  Put(q, u"NAME", u"Anne");
  q.Post();
  // The update wrote NAME alone, so 'Turku' can only have come from reading the record back.
  EXPECT_EQ(q.FieldByName(u"CITY")->AsString(), u"Turku");
}

TEST_P(UniEditTest, BlobsOfSeveralMebibytesAndEmptyOnes) {
  TUniTable t(nullptr);
  t.SetConnection(&con_);
  t.SetTableName(u"DOCS");
  t.SetKeyFields(u"ID");
  t.Open();
  // 5242883 bytes, an odd size that fills no round block, and then nothing at all.
  const int sizes[] = {5 * 1024 * 1024 + 3, 0};
  int id = 0;
  for (int size : sizes) {
    SCOPED_TRACE(size);
    std::string bytes(size_t(size), '\0');
    // The first bytes are 0, 16, 32, 49: zero bytes occur, and a shifted or cut copy would not
    // match.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 131) >> 3);
    t.Append();
    t.FieldByName(u"ID")->SetAsInteger(++id);
    t.FieldByName(u"ORDER")->SetAsInteger(id);  // a reserved word: the made statement quotes it
    {
      // The block ends the stream before Post is called.
      std::unique_ptr<System::Classes::TStream> w(t.CreateBlobStream(t.FieldByName(u"BODY"), bmWrite));
      if (size) w->WriteBuffer(bytes.data(), size);
    }
    t.Post();
    // An empty value is stored as NULL, whose length prints as an empty line; a BLOB of no bytes
    // would print 0.
    EXPECT_EQ(Cli("SELECT length(BODY) FROM DOCS WHERE ID = " + std::to_string(id)), size ? std::to_string(size) + "\n" : "\n");
    TUniQuery r(nullptr);
    Select(r, u"select BODY from DOCS where ID = :ID");
    r.ParamByName(u"ID")->SetAsInteger(id);
    r.Open();
    std::unique_ptr<System::Classes::TStream> s(r.CreateBlobStream(r.FieldByName(u"BODY"), bmRead));
    ASSERT_EQ(s->Size(), size);
    std::string back(size_t(size), '\0');
    if (size) s->ReadBuffer(back.data(), size);
    // Compared outside EXPECT_EQ so that a failure does not print megabytes of bytes.
    EXPECT_TRUE(back == bytes);
  }
}

TEST_P(UniEditTest, StatementSettings) {
  // Macros are program text, put in before the parameters are read.
  TUniQuery q(nullptr);
  Select(q, u"select NAME from PEOPLE where &COND order by &ORDER");
  // Has to come before the parameter is set: :CITY exists only once this macro's value is in the
  // text.
  q.MacroByName(u"COND")->SetValue(u"CITY <> :CITY");
  // Macro names are found whatever their case.
  q.MacroByName(u"order")->SetValue(u"NAME desc");
  q.ParamByName(u"CITY")->SetAsString(u"Rome");
  q.Prepare();
  EXPECT_TRUE(q.Prepared());
  q.Open();
  // Ann and Cid are not in Rome, and descending order puts Cid first.
  EXPECT_EQ(q.FieldByName(u"NAME")->AsString(), u"Cid");
  q.Close();
  EXPECT_TRUE(q.Prepared()) << "kept over Close";
  q.ParamByName(u"CITY")->SetAsString(u"Kiev");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 2);
  q.Unprepare();
  EXPECT_FALSE(q.Prepared());
  // A disconnect gives the prepared statement back; the next open prepares on the new session.
  q.Close();
  q.Prepare();
  con_.Disconnect();
  EXPECT_FALSE(q.Prepared());
  GetParam().connect(con_, tmp_);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 2);
  // The count statement, the fetch events and the fetched count.
  q.Close();
  q.SQL()->SetText(u"select ID from ITEMS");
  q.Options().QueryRecCount = true;
  // ITEMS has three rows, so the first batch is full and a second one is asked for.
  q.SetFetchRows(2);
  int before = 0, after = 0;
  struct Counter {
    int* before;
    int* after;
    // Lets the first batch through and cancels from the second on.
    void Before(TDataSet*, bool& cancel) { cancel = ++*before > 1; }
    void After(TDataSet*) { ++*after; }
  } counter{&before, &after};
  q.SetBeforeFetch(TBeforeFetchEvent(&counter, &Counter::Before));
  q.SetAfterFetch(TAfterFetchEvent(&counter, &Counter::After));
  q.Open();
  EXPECT_EQ(q.FetchedRecordCount(), 2) << "the second batch was cancelled";
  EXPECT_EQ(q.RecordCount(), 3) << "counted by the database";
  EXPECT_EQ(after, 1);
}

TEST_P(UniEditTest, AForwardReadHoldsOneBatch) {
  // One INSERT with 60 rows, 100 to 159, which makes eight batches of seven and a last one of
  // four.
  std::string script = "INSERT INTO ITEMS VALUES (100, 3, 'x')";
  for (int i = 101; i < 160; ++i) script += ", (" + std::to_string(i) + ", 3, 'x')";
  GetParam().create(tmp_, script);
  TUniQuery q(nullptr);
  Select(q, u"select ID from ITEMS where PERSON_ID = 3 order by ID");
  q.SetUniDirectional(true);
  q.SetFetchRows(7);
  q.SetKeyFields(u"ID");
  q.Open();
  // The key fields do not help here: reading forward makes the dataset read-only.
  EXPECT_FALSE(q.CanModify());
  int next = 100, most = 0;
  for (; !q.Eof(); q.Next()) {
    EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), next++);
    most = std::max(most, q.RecordCount());
  }
  EXPECT_EQ(next, 160);
  // One row kept from before plus a batch of seven.
  EXPECT_LE(most, 8) << "rows behind are dropped";
  EXPECT_EQ(q.FetchedRecordCount(), 60);
  EXPECT_GT(q.MoveBy(-30), -30) << "the rows behind the batch have gone";
  // The last batch brought 156 to 159 and kept the row before it, so going back cannot get far.
  EXPECT_GT(q.FieldByName(u"ID")->AsInteger(), 150);
  q.Close();
  // The dropped rows come back only by running the statement again.
  q.Open();
  q.Last();
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 159);
}

TEST_P(UniEditTest, DMLRefreshReadsWhatTheDatabaseFilledIn) {
  TUniQuery q(nullptr);
  Select(q, u"select ID, NAME, CITY from PEOPLE order by ID");
  q.SetKeyFields(u"ID");
  q.SetDMLRefresh(true);
  q.Open();
  q.Append();
  // ID is left null and so left out of the INSERT. SQLite then gives the largest ID plus one, and
  // RETURNING brings the 4 back into the record.
  Put(q, u"NAME", u"Eve");
  q.Post();
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 4) << "the key the database gave";
  q.Edit();
  Put(q, u"CITY", u"Oulu");
  q.Post();
  // The second post found its row by the key that came back from the first.
  EXPECT_EQ(People(), "1|Ann|Oslo\n2|Bob|Rome\n3|Cid|Kiev\n4|Eve|Oulu\n");
}

TEST(UniSelectParts, FromAndWhereOfASelect) {
  // The texts hide FROM and WHERE in a subselect, a literal and comments, where they must not
  // count. A comment inside the FROM part stays in the result as written.
  struct Case {
    const char16_t* sql;
    const char16_t* from;
    const char16_t* where;
  } cases[] = {
      {u"select a from T", u"T", u""},
      {u"select a from T x where a = 1 order by a", u"T x", u"a = 1"},
      {u"SELECT (select max(b) from U where c=1) FROM \"Order\" WHERE x='where' GROUP BY a", u"\"Order\"", u"x='where'"},
      {u"select a /* from Z */ from T -- where q\n where b in (select c from D) limit 3", u"T -- where q",
       u"b in (select c from D)"},
      {u"select 1", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.sql).ToUtf8());
    TSelectParts p = ParseSelectParts(c.sql);
    EXPECT_EQ(p.From, UnicodeString(c.from));
    EXPECT_EQ(p.Where, UnicodeString(c.where));
  }
}

// A dataset choosing its own field classes.
class WideQuery : public TUniQuery {
 public:
  using TUniQuery::TUniQuery;
  // The field definitions ask for their class through this overload, so overriding it is enough to
  // turn integer columns into float fields.
  System::TMetaClass* GetFieldClass(TFieldType type, int dataType) override {
    return type == ftLargeint || type == ftInteger ? TFloatField::StaticClass() : TUniQuery::GetFieldClass(type, dataType);
  }
};

TEST_P(UniEditTest, FieldClassesComeFromTheDataset) {
  WideQuery q(nullptr);
  Select(q, u"select ID, NAME from PEOPLE");
  q.Open();
  EXPECT_NE(dynamic_cast<TFloatField*>(q.FieldByName(u"ID")), nullptr);
  EXPECT_NE(dynamic_cast<TStringField*>(q.FieldByName(u"NAME")), nullptr);
}

// A further provider needs its Maker added to Values, and each test above then runs on it too.
INSTANTIATE_TEST_SUITE_P(Providers, UniEditTest, ::testing::Values(SQLiteMaker()),
                         [](const ::testing::TestParamInfo<Maker>& i) { return i.param.name; });

}  // namespace
