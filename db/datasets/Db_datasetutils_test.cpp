// Dataset utility functions on client datasets and SQLite tables: posting rules, edit state,
// locating with one refresh, filters and their rollback, duplicating, record values and
// field visibility.
#include "db/datasets/Db_datasetutils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/access/Db_sqlselectbuilder.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "testsupport/IQueryStub.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;

// Assertions compare UTF-8 std::string values, so a failed check prints readable text.
std::string U8(const UnicodeString& s) { return System::CodePage::Utf16ToUtf8(s.view()); }

// ID, NAME, CITY, DATA (blob) with the rows 1..n ("N<i>", "C<i>", two bytes i, 255).
std::unique_ptr<TClientDataSet> Table(int records) {
  // The dataset has no owner component (nullptr), so the unique_ptr alone frees it.
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  ds->FieldDefs().Add(u"ID", ftLargeint);
  ds->FieldDefs().Add(u"NAME", ftString, 20);
  ds->FieldDefs().Add(u"CITY", ftString, 20);
  ds->FieldDefs().Add(u"DATA", ftBlob);
  ds->CreateDataSet();
  for (int i = 1; i <= records; ++i) {
    ds->Append();
    ds->FieldByName(u"ID")->SetAsInteger(i);
    ds->FieldByName(u"NAME")->SetAsString(u"N" + UnicodeString(i));
    ds->FieldByName(u"CITY")->SetAsString(u"C" + UnicodeString(i));
    ds->FieldByName(u"DATA")->SetAsBytes(System::TBytes{uint8_t(i), 0xFF});
    ds->Post();
  }
  // Appending leaves the last record current. Tests that don't position the dataset themselves
  // count on starting at record 1.
  ds->First();
  return ds;
}

// Reads all 64 bits, since some tests use IDs above the 32-bit range, such as 5000000000.
int64_t Id(TDataSet& ds) { return ds.FieldByName(u"ID")->AsLargeInt(); }

// Walks the records the dataset currently shows, so an active filter shortens the result and an
// empty view gives "". The walk leaves the dataset at its end, so a check of the current record
// has to come before this call.
std::string Column(TDataSet& ds, const char16_t* field) {
  std::string out;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (!out.empty()) out += ',';
    out += U8(ds.FieldByName(field)->AsString());
  }
  return out;
}

// Counts attempts rather than successes: the counter goes up before the refusal is thrown, so one
// refused post still counts as 1.
struct Counter {
  int posts = 0;
  bool fail = false;
  void BeforePost(TDataSet*) {
    ++posts;
    if (fail) throw EDatabaseError(u"post refused");
  }
};

// Table T (ID, NAME) with the rows 1..n in an SQLite file, open in a query ordered by ID.
struct SqliteTable {
  // Members are destroyed in reverse order, so the query goes before its connection and the
  // directory with the database file goes last.
  QxTest::TempDir t;
  Uni::TUniConnection c{nullptr};
  Uni::TUniQuery q{nullptr};
  explicit SqliteTable(int n) {
    { Data::Sqlite::TSQLiteConnection make(t.ufile("t.db")); }
    // The connection made in the block above has already ended with that block when this one opens
    // the same file.
    Connect(c);
    QxTest::UniExec(c, u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
    for (int i = 1; i <= n; ++i)
      QxTest::UniExec(c, u"INSERT INTO T (ID, NAME) VALUES (" + UnicodeString(i) + u", 'N" + UnicodeString(i) + u"')");
    q.SetConnection(&c);
    // The ordering makes record number i the row with ID i, which tests calling SetRecNo rely on.
    q.SQL()->SetText(u"SELECT ID, NAME FROM T ORDER BY ID");
    q.SetKeyFields(u"ID");
    q.Open();
  }
  // Separate from the constructor so that a test can open a second connection to the same file and
  // act as another user.
  void Connect(Uni::TUniConnection& other) {
    other.SetProviderName(u"SQLite");
    other.SetDatabase(t.ufile("t.db"));
    other.Connect();
  }
  // Reads the file by its path instead of through c or q, so it shows what has reached the
  // database and not what the query holds in memory. Each row is one line, such as "1|N1".
  std::string Rows() { return QxTest::SqliteCli(t.file("t.db"), "SELECT ID, NAME FROM T ORDER BY ID"); }
  // The query is closed while its connection is still open; the members themselves are destroyed
  // only after this body.
  ~SqliteTable() {
    q.Close();
    c.Disconnect();
  }
};

TEST(DataSetUtils, PostingRules) {
  // Function pointers let the three ways of ending an edit run through the same steps. Each row
  // says whether NAME is changed first and how many BeforePost calls must follow.
  struct Case {
    const char* name;
    void (*post)(TDataSet*);
    bool change;
    int posts;
  };
  const Case cases[] = {
      {"post, unchanged edit", DB::PostTable, false, 0},
      {"post, changed edit", DB::PostTable, true, 1},
      {"force, unchanged edit", DB::ForcePostTable, false, 1},
      {"force, changed edit", DB::ForcePostTable, true, 1},
      {"cancel, changed edit", DB::CancelTable, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ds = Table(2);
    Counter counter;
    ds->SetBeforePost(TDataSetNotifyEvent(&counter, &Counter::BeforePost));
    ds->Edit();
    if (c.change) ds->FieldByName(u"NAME")->SetAsString(u"changed");
    c.post(ds.get());
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(counter.posts, c.posts);
    // The new text survives only when it was both entered and posted. The cancel row has a change
    // but no post and the unchanged force row a post but no change, so both must still read "N1".
    const bool kept = c.posts > 0 && c.change;
    EXPECT_EQ(U8(ds->FieldByName(u"NAME")->AsString()), kept ? "changed" : "N1");
    c.post(ds.get());  // browsing: nothing
    EXPECT_EQ(counter.posts, c.posts);
  }
  // An unchanged insert is posted by PostTable.
  auto ds = Table(0);
  ds->Insert();
  DB::PostTable(ds.get());
  EXPECT_EQ(ds->RecordCount(), 1);
  // Passes when the call returns without an error: null is accepted and nothing is done.
  DB::PostTable(nullptr);
}

TEST(DataSetUtils, EditTableAndStateTests) {
  auto empty = Table(0);
  EXPECT_TRUE(DB::IsTotalEmpty(empty.get()));
  // There is no record to edit, so the call has to insert one instead.
  DB::EditTable(empty.get());
  EXPECT_EQ(empty->State(), dsInsert);
  EXPECT_TRUE(DB::IsModifying(empty.get()));
  // The dataset still has no stored record, but the test for total emptiness also asks for browse
  // state, and an insert is under way.
  EXPECT_FALSE(DB::IsTotalEmpty(empty.get()));
  DB::EditTable(empty.get());  // already inserting: nothing
  EXPECT_EQ(empty->State(), dsInsert);

  auto ds = Table(2);
  DB::EditTable(ds.get());
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_TRUE(DB::IsCancelable(ds.get()));
  ds->Cancel();
  EXPECT_FALSE(DB::IsModifying(ds.get()));
  ds->Close();
  // A closed dataset is not in a modifying state, so the call goes on to the dataset, whose error
  // reaches the caller.
  EXPECT_THROW(DB::EditTable(ds.get()), EDatabaseError);
  EXPECT_FALSE(DB::IsModifying(nullptr));
  EXPECT_TRUE(DB::Empty(nullptr));

  auto ev = Table(1);
  EXPECT_FALSE(DB::HasUpdateTrigger(ev.get()));
  Counter counter;
  // One assigned event is enough to count as a trigger. The counter's method serves only as
  // something to assign and isn't called here.
  ev->SetAfterCancel(TDataSetNotifyEvent(&counter, &Counter::BeforePost));
  EXPECT_TRUE(DB::HasUpdateTrigger(ev.get()));
  EXPECT_FALSE(DB::HasUpdateTrigger(nullptr));

  EXPECT_FALSE(DB::GetFieldsReadOnly(ev.get()));
  DB::SetFieldsReadOnly(ev.get(), true);
  EXPECT_TRUE(DB::GetFieldsReadOnly(ev.get()));
  // Changing the fields must not leave a disabled-controls count behind, or bound controls would
  // stop updating.
  EXPECT_FALSE(ev->ControlsDisabled());
}

TEST(DataSetUtils, FilteredByDataSetOrBuilder) {
  auto ds = Table(3);
  EXPECT_FALSE(DB::Filtered(ds.get()));
  // Flag and text are tried one at a time: the flag alone, then both, then the text alone. Only
  // the middle state counts as filtered.
  ds->SetFiltered(true);
  EXPECT_FALSE(DB::Filtered(ds.get()));  // no text
  ds->SetFilter(u"ID > 1");
  EXPECT_TRUE(DB::Filtered(ds.get()));
  ds->SetFiltered(false);
  EXPECT_FALSE(DB::Filtered(ds.get()));

  // The select builder behind the dataset's query: on and with a text.
  struct BuilderQuery : QxTest::IQueryStub {
    // The stub answers just the question for the builder, the one part of the query interface this
    // test needs to control.
    DB::ASQLSelectBuilder* builder = nullptr;
    DB::ASQLSelectBuilder* getSQLBuilder() override { return builder; }
  } query;
  DB::ASQLSelectBuilder builder(DB::sdFirebird);
  query.builder = &builder;
  query.DataSet = ds.get();
  // Registration ties the query to the dataset, so that a function given only the TDataSet can
  // reach the builder.
  DB::AIQuery::Register(ds.get(), &query);
  // The dataset's own flag is off by now, though its text is still "ID > 1", so the results from
  // here on depend on the builder alone.
  builder.setSQL_Filtered(true);
  EXPECT_FALSE(DB::Filtered(ds.get()));
  builder.setSQL_Filter(u"ID > 1");
  EXPECT_TRUE(DB::Filtered(ds.get()));
  builder.setSQL_Filtered(false);
  EXPECT_FALSE(DB::Filtered(ds.get()));
  // The registration is taken back before the local query object goes out of scope, so no entry is
  // left pointing at it.
  DB::AIQuery::Register(ds.get(), nullptr);
}

TEST(DataSetUtils, LocateRefreshesOnce) {
  SqliteTable table(2);
  TDataSet* q = &table.q;
  // Starting on ID 2 makes both outcomes visible: the refused ID 0 must leave the record alone,
  // and the later search for ID 1 must move it.
  q->Last();
  EXPECT_FALSE(DB::Locate(q, u"ID", 0));
  EXPECT_EQ(Id(*q), 2);
  EXPECT_FALSE(DB::Locate(nullptr, u"ID", 1));
  EXPECT_TRUE(DB::Locate(q, u"ID", 1));
  EXPECT_EQ(Id(*q), 1);

  // Another user adds a row: found after the automatic refresh.
  Uni::TUniConnection other(nullptr);
  table.Connect(other);
  // The row is written through a second connection after q was opened, so q can't have it among
  // its records. Its ID doesn't fit in 32 bits, which also checks that the key isn't cut on the
  // way.
  QxTest::UniExec(other, u"INSERT INTO T (ID, NAME) VALUES (5000000000, 'far')");
  other.Disconnect();
  EXPECT_TRUE(DB::Locate(q, u"ID", 5000000000));
  EXPECT_EQ(U8(q->FieldByName(u"NAME")->AsString()), "far");
  // An ID that is still absent after the refresh ends in false, not in an error or further
  // attempts.
  EXPECT_FALSE(DB::Locate(q, u"ID", 77));
}

TEST(DataSetUtils, SetFilterAndItsRollback) {
  auto ds = Table(4);
  ds->SetRecNo(3);
  EXPECT_TRUE(DB::SetFilter(ds.get(), u"ID > 2", true));
  // False here means that nothing had to change, not that the filter failed.
  EXPECT_FALSE(DB::SetFilter(ds.get(), u"ID > 2", true));
  EXPECT_EQ(Id(*ds), 3);
  EXPECT_FALSE(DB::SetFilter(nullptr, u"", false));

  // A text the filter engine refuses: error, then filter, flag, open state and record as
  // before.
  EXPECT_THROW(DB::SetFilter(ds.get(), u"ID >>> (", true), EDatabaseError);
  EXPECT_EQ(ds->Filter(), UnicodeString(u"ID > 2"));
  EXPECT_TRUE(ds->Filtered());
  EXPECT_TRUE(ds->Active());
  // Has to come before the next check, because Column moves the dataset.
  EXPECT_EQ(Id(*ds), 3);
  EXPECT_EQ(Column(*ds, u"ID"), "3,4");

  EXPECT_TRUE(DB::SetFilter(ds.get(), u"", false));
  EXPECT_EQ(Column(*ds, u"ID"), "1,2,3,4");
}

// The record stays current when the new filter shows it; a filter that hides it leaves the
// first record shown, one that hides everything an empty view. Query and client dataset alike.
TEST(DataSetUtils, SetFilterKeepsTheRecordWhileItIsShown) {
  // With four rows, {3, "ID > 2", 3} keeps record 3, since the filter shows it. {1, "ID = 4", 4}
  // starts on a record that the filter hides, so the first one shown, 4, becomes current.
  struct Case {
    int recNo;
    const char16_t* filter;
    int64_t current;  // 0: empty view
    const char* shown;
  } cases[] = {
      {3, u"ID > 2", 3, "3,4"}, {1, u"ID = 4", 4, "4"}, {2, u"ID > 2", 3, "3,4"},
      {2, u"ID = 99", 0, ""},   {4, u"ID < 0", 0, ""},
  };
  SqliteTable table(4);
  auto cds = Table(4);
  // The casts give both list elements the same pointer type, which the braced list needs in order
  // to compile.
  for (TDataSet* ds : {static_cast<TDataSet*>(&table.q), static_cast<TDataSet*>(cds.get())})
    for (const Case& c : cases) {
      SCOPED_TRACE(U8(ds->ClassName()) + " " + U8(c.filter));
      // Removes the filter of the previous case, so that SetRecNo counts all four rows again. The
      // result is ignored because the first round has nothing to remove.
      DB::SetFilter(ds, u"", false);
      ds->SetRecNo(c.recNo);
      bool changed = false;
      ASSERT_NO_THROW(changed = DB::SetFilter(ds, c.filter, true));
      EXPECT_TRUE(changed);
      EXPECT_TRUE(ds->Active());
      EXPECT_EQ(ds->IsEmpty(), c.current == 0);
      // An empty view has no current record whose ID could be compared.
      if (c.current) {
        EXPECT_EQ(Id(*ds), c.current);
      }
      EXPECT_EQ(Column(*ds, u"ID"), c.shown);
    }
}

// On a query and on a client dataset (whose records a close would drop) alike.
TEST(DataSetUtils, ClearFilterBackOnTheRecord) {
  SqliteTable table(4);
  auto cds = Table(4);
  for (TDataSet* ds : {static_cast<TDataSet*>(&table.q), static_cast<TDataSet*>(cds.get())}) {
    SCOPED_TRACE(U8(ds->ClassName()));
    // The filter is set on the dataset directly, so the test depends on ClearFilter alone and not
    // on SetFilter as well.
    ds->SetFilter(u"ID > 2");
    ds->SetFiltered(true);
    // ID 4 is the second record of the filtered view but the fourth without the filter. Ending on
    // ID 4 shows that the way back goes by record and not by position.
    ds->Last();
    DB::ClearFilter(ds);
    EXPECT_FALSE(ds->Filtered());
    EXPECT_TRUE(ds->Filter().IsEmpty());
    EXPECT_TRUE(ds->Active());
    EXPECT_EQ(Id(*ds), 4);
    EXPECT_EQ(ds->RecordCount(), 4);
    DB::ClearFilter(ds);  // nothing to clear
    EXPECT_EQ(Id(*ds), 4);
  }
}

// OnNewRecord fills the key as a generator would.
struct KeyGenerator {
  // Starts far above the IDs that Table hands out, so a generated key can't be mistaken for a
  // copied one.
  int64_t next = 100;
  void NewRecord(TDataSet* ds) { ds->FieldByName(u"ID")->SetAsLargeInt(next++); }
};

struct RefuseCity {
  // OnValidate runs when a value is assigned, so the copy fails halfway through, with the insert
  // already open.
  void Validate(TField*) { throw EDatabaseError(u"city refused"); }
};

TEST(DataSetUtils, DupRecord) {
  // The generated key stays; the other data fields, blob included, are copied; the copy
  // waits in insert state in front of the original.
  {
    auto ds = Table(2);
    KeyGenerator gen;
    ds->SetOnNewRecord(TDataSetNotifyEvent(&gen, &KeyGenerator::NewRecord));
    // A read-only field must be copied all the same, and the checks below expect its flag to be
    // set again afterwards.
    ds->FieldByName(u"CITY")->SetReadOnly(true);
    ds->SetRecNo(2);
    ASSERT_TRUE(DB::DupRecord(ds.get()));
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_EQ(Id(*ds), 100);
    EXPECT_EQ(U8(ds->FieldByName(u"NAME")->AsString()), "N2");
    EXPECT_EQ(U8(ds->FieldByName(u"CITY")->AsString()), "C2");
    const System::TBytes bytes = ds->FieldByName(u"DATA")->AsBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("\x02\xff"));
    EXPECT_TRUE(ds->FieldByName(u"CITY")->ReadOnly());
    EXPECT_FALSE(ds->ControlsDisabled());
    ds->Post();
    // The copy was inserted in front of record 2, which gives the order 1, 100, 2. The post comes
    // first because Column walks the dataset.
    EXPECT_EQ(Column(*ds, u"ID"), "1,100,2");
  }
  // Without a generator the first field is copied too; the text form sets it and posts.
  {
    auto ds = Table(1);
    ASSERT_TRUE(DB::DupRecord(ds.get()));
    EXPECT_EQ(Id(*ds), 1);
    // Drops the copy, so that the next duplicate starts again from a table with one row.
    ds->Cancel();
    // The text "9" goes into a 64-bit integer field, so the field converts it. With posting asked
    // for, the dataset must end in browse state.
    ASSERT_TRUE(DB::DupRecord(ds.get(), u"9", true));
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(Column(*ds, u"ID"), "9,1");
  }
  // A field that cannot be copied: the insert is cancelled and the error raised.
  {
    auto ds = Table(1);
    RefuseCity refuse;
    ds->FieldByName(u"CITY")->SetOnValidate(Data::Db::TFieldNotifyEvent(&refuse, &RefuseCity::Validate));
    EXPECT_THROW(DB::DupRecord(ds.get()), EDatabaseError);
    EXPECT_EQ(ds->State(), dsBrowse);
    // A count of 1 shows that the half-filled copy was dropped and the original kept.
    EXPECT_EQ(ds->RecordCount(), 1);
  }
  auto empty = Table(0);
  EXPECT_FALSE(DB::DupRecord(empty.get()));
  EXPECT_FALSE(DB::DupRecord(nullptr));
  EXPECT_FALSE(DB::DupRecord(empty.get(), u"1", true));
}

TEST(DataSetUtils, DeleteRecordsOnSqlite) {
  SqliteTable table(5);
  DB::CIDs ids;
  // The IDs are out of order and 99 doesn't exist, so neither sorting nor presence may be required
  // of the list.
  for (int64_t id : {4, 2, 99}) ids.Add(id);
  DB::DeleteRecords(&table.q, u"ID", ids);
  EXPECT_EQ(table.Rows(), "1|N1\n3|N3\n5|N5\n");
  EXPECT_FALSE(table.q.ControlsDisabled());
  DB::DeleteAllRecords(&table.q);
  EXPECT_EQ(table.Rows(), "");
  EXPECT_TRUE(table.q.Active());
}

TEST(DataSetUtils, SetValuesByIds) {
  SqliteTable table(4);
  // Record 2 is not among the IDs to change, so finding it current afterwards shows that the
  // position was restored.
  table.q.SetRecNo(2);
  DB::CIDSet ids;
  for (int64_t id : {1, 3, 42}) ids.Add(id);
  BTL::CVariants values;
  values.push_back(Variant(UnicodeString(u"set")));
  DB::SetValues(&table.q, u"ID", ids, u"NAME", values);
  EXPECT_EQ(table.Rows(), "1|set\n2|N2\n3|set\n4|N4\n");
  EXPECT_EQ(Id(table.q), 2);

  // A name without a field: the field-not-found error before anything changes.
  BTL::CVariants two;
  // Two values match the two names "NAME,NOPE". NAME does exist, so unchanged rows prove that all
  // names are looked up before the first record is edited.
  two.push_back(Variant(UnicodeString(u"x")));
  two.push_back(Variant(UnicodeString(u"y")));
  EXPECT_THROW(DB::SetValues(&table.q, u"ID", ids, u"NAME,NOPE", two), EDatabaseError);
  EXPECT_EQ(table.Rows(), "1|set\n2|N2\n3|set\n4|N4\n");

  // A failing post: that record is cancelled, not posted by the way back to the record.
  Counter counter;
  counter.fail = true;
  table.q.SetBeforePost(TDataSetNotifyEvent(&counter, &Counter::BeforePost));
  EXPECT_THROW(DB::SetValues(&table.q, u"ID", ids, u"NAME", two), EDatabaseError);
  // One attempt shows two things: the first refused record ends the run, and returning to the old
  // position doesn't try to post it again.
  EXPECT_EQ(counter.posts, 1);
  EXPECT_EQ(table.q.State(), dsBrowse);
  table.q.SetBeforePost({});
  EXPECT_EQ(table.Rows(), "1|set\n2|N2\n3|set\n4|N4\n");
}

TEST(DataSetUtils, NumberedSetValues) {
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  for (const char16_t* name : {u"F1", u"F2", u"F3"}) ds->FieldDefs().Add(name, ftString, 10);
  ds->CreateDataSet();
  // Field values can be written only in an edit or insert state.
  ds->Append();
  // The placeholder "#" in "F#" is replaced by 1 and then 2, so F1 and F2 get the text and F3
  // stays null.
  DB::SetValues(ds.get(), u"F#", u"#", 1, 2, u"v");
  EXPECT_EQ(U8(ds->FieldByName(u"F2")->AsString()), "v");
  EXPECT_TRUE(ds->FieldByName(u"F3")->IsNull());
  EXPECT_THROW(DB::SetValues(ds.get(), u"F#", u"#", 3, 4, u"v"), EDatabaseError);
}

TEST(DataSetUtils, RecordValues) {
  auto ds = Table(2);
  Variant all;
  DB::GetRecordValues(ds.get(), all);
  // Four fields make an array from 0 to 3, so the high bound is one less than the count.
  ASSERT_EQ(System::VarArrayHighBound(all, 1), 3);
  EXPECT_EQ(U8(System::VarToStr(System::VarArrayGet(all, {1}))), "N1");

  Variant some;
  // The values follow the order of the names and not of the fields: CITY lands at index 0 and ID
  // at 1.
  DB::GetRecordValues(ds.get(), u"CITY,ID", some);
  ASSERT_EQ(System::VarArrayHighBound(some, 1), 1);
  EXPECT_EQ(U8(System::VarToStr(System::VarArrayGet(some, {0}))), "C1");
  EXPECT_THROW(DB::GetRecordValues(ds.get(), u"CITY,NOPE", some), EDatabaseError);

  BTL::CStrVariantMap map;
  DB::GetRecordValues(ds.get(), map);
  EXPECT_EQ(map.size(), 4u);
  map[u"NAME"] = Variant(UnicodeString(u"mapped"));
  map[u"CITY"] = Variant(UnicodeString(u"mapped"));
  ds->FieldByName(u"CITY")->SetReadOnly(true);
  // The map holds values of record 1. On record 2 a field that was skipped can be told apart,
  // because it still reads "C2".
  ds->Next();
  ds->Edit();
  DB::SetRecordValues(ds.get(), map);
  EXPECT_EQ(U8(ds->FieldByName(u"NAME")->AsString()), "mapped");
  EXPECT_EQ(U8(ds->FieldByName(u"CITY")->AsString()), "C2");  // read-only
  ds->Cancel();
  // Made writable again so that CITY staying null below can be due only to its empty text.
  ds->FieldByName(u"CITY")->SetReadOnly(false);

  // By field number: only null, writable fields; an empty text only into a required one.
  BTL::CI64StrMap byNo;
  DB::GetRecordValues(ds.get(), byNo);
  EXPECT_EQ(byNo.GetCount(), 4);
  EXPECT_EQ(U8(byNo.GetString(ds->FieldByName(u"NAME")->FieldNo())), "N2");
  ds->Append();
  // Replaces the "C2" read above by an empty text, which a field that isn't required must not
  // take.
  byNo.Add(ds->FieldByName(u"CITY")->FieldNo(), u"");
  ds->FieldByName(u"NAME")->SetRequired(true);
  byNo.Add(ds->FieldByName(u"NAME")->FieldNo(), u"");
  // The map still holds 2 for this field. Keeping 3 shows that fields already filled are passed
  // over.
  ds->FieldByName(u"ID")->SetAsInteger(3);
  DB::SetEmptyRecordValues(ds.get(), byNo);
  EXPECT_EQ(Id(*ds), 3);                              // not null: kept
  EXPECT_TRUE(ds->FieldByName(u"CITY")->IsNull());    // empty text, not required
  // An empty text is a value and not null, which is what lets a required field count as filled.
  EXPECT_FALSE(ds->FieldByName(u"NAME")->IsNull());   // required: set
  ds->Cancel();
}

TEST(DataSetUtils, DataSetValues) {
  auto ds = Table(3);
  ds->SetRecNo(2);
  ds->Edit();
  // Record 2 loses its ID and record 3 later gets one above 32 bits, which covers both the
  // skipping and the width of the key.
  ds->FieldByName(u"ID")->Clear();
  ds->Post();
  ds->Last();
  ds->Edit();
  ds->FieldByName(u"ID")->SetAsLargeInt(5000000001);
  ds->Post();

  BTL::CI64StrMap map;
  EXPECT_EQ(DB::GetDataSetValues(ds.get(), &map, u"NAME", u"ID"), 2);  // the null ID is left out
  EXPECT_EQ(U8(map.GetString(5000000001)), "N3");
  EXPECT_TRUE(ds->Eof());

  TStringList names;
  EXPECT_EQ(DB::GetDataSetValues(ds.get(), &names, u"CITY"), 3);
  EXPECT_EQ(U8(names.CommaText()), "C1,C2,C3");

  TStringList withIds;
  // The list takes a line for every record, so the count is 3 where the map above gave 2.
  EXPECT_EQ(DB::GetDataSetValues(ds.get(), &withIds, u"NAME", u"ID"), 3);
  EXPECT_EQ(BTL::GetIdAt(&withIds, 2), 5000000001);  // all 64 bits
  EXPECT_EQ(BTL::GetIdAt(&withIds, 0), 1);
  EXPECT_THROW(DB::GetDataSetValues(ds.get(), &names, u"NOPE"), EDatabaseError);
}

TEST(DataSetUtils, VisibilityAndOrder) {
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  // "NAME_F" holds the prefix letters only at its end and "f_low" differs in case, so neither may
  // match "F_".
  for (const char16_t* name : {u"F_NAME", u"NAME_F", u"F_CITY", u"f_low"}) ds->FieldDefs().Add(name, ftString, 10);
  ds->CreateDataSet();
  DB::SetFieldsVisible(ds.get(), u"F_", false);
  std::string hidden;
  for (int i = 0; i < ds->FieldCount(); ++i)
    if (!ds->Fields(i)->Visible()) hidden += U8(ds->Fields(i)->FieldName()) + ";";
  EXPECT_EQ(hidden, "F_NAME;F_CITY;");
  DB::SetFieldsVisible(ds.get(), u"", false);  // an empty prefix matches nothing
  EXPECT_TRUE(ds->FieldByName(u"NAME_F")->Visible());

  TStringList visible;
  DB::GetVisibleFields(ds.get(), &visible);
  // The list names fields in dataset order, and each line carries its field as the object.
  EXPECT_EQ(U8(visible.CommaText()), "NAME_F,f_low");
  EXPECT_EQ(visible.Objects(0), ds->FieldByName(u"NAME_F"));

  DB::SetVisibleColumns(ds.get(), u"F_CITY");
  DB::GetVisibleFields(ds.get(), &visible);
  EXPECT_EQ(U8(visible.CommaText()), "F_CITY");
  // Showing named fields leaves the others alone, so F_CITY stays visible. The result comes in
  // field order although the names were given the other way round.
  DB::SetFieldsVisibleOf(ds.get(), u"NAME_F,F_NAME", true);
  DB::GetVisibleFields(ds.get(), &visible);
  EXPECT_EQ(U8(visible.CommaText()), "F_NAME,NAME_F,F_CITY");
  EXPECT_THROW(DB::SetFieldsVisibleOf(ds.get(), u"NOPE", true), EDatabaseError);

  DB::SetFieldIndexesOf(ds.get(), u"f_low,F_CITY", 0);
  EXPECT_EQ(ds->FieldByName(u"f_low")->Index(), 0);
  EXPECT_EQ(ds->FieldByName(u"F_CITY")->Index(), 1);
  EXPECT_THROW(DB::SetFieldIndexesOf(ds.get(), u"NOPE", 0), EDatabaseError);
}

TEST(DataSetUtils, RemoveFieldsOfAKind) {
  auto ds = Table(1);
  // Fields can be added to a dataset only while it is closed.
  ds->Close();
  // The dataset is the owner and frees the field.
  auto* calc = new TStringField(ds.get());
  calc->SetFieldName(u"CALC");
  calc->SetFieldKind(fkCalculated);
  calc->SetDataSet(ds.get());
  TStringList list;
  list.Add(u"no object");
  list.AddObject(u"CALC", calc);
  list.AddObject(u"NAME", ds->FindField(u"NAME"));
  DB::RemoveFields(&list, fkCalculated);
  // The line without an object is kept, and only the calculated field's line goes. CommaText puts
  // quotes around the first text because it contains a space.
  EXPECT_EQ(U8(list.CommaText()), "\"no object\",NAME");
}

TEST(DataSetUtils, HideEmptyColumns) {
  auto empty = Table(0);
  DB::HideEmptyColumns(empty.get());
  // With no records no field has a value anywhere, so every column counts as empty.
  for (int i = 0; i < empty->FieldCount(); ++i) EXPECT_FALSE(empty->Fields(i)->Visible());

  auto ds = Table(3);
  ds->First();
  ds->Edit();
  // DATA is cleared in all three records and CITY only in this one, so just DATA may end up
  // hidden.
  ds->FieldByName(u"DATA")->Clear();
  ds->FieldByName(u"CITY")->Clear();
  ds->Post();
  ds->Next();
  ds->Edit();
  ds->FieldByName(u"DATA")->Clear();
  ds->Post();
  ds->Last();
  ds->Edit();
  ds->FieldByName(u"DATA")->Clear();
  ds->Post();
  // Hidden beforehand to show that the function first makes every field visible and doesn't only
  // hide.
  ds->FieldByName(u"NAME")->SetVisible(false);
  // The scan has to visit other records, so a middle position shows whether it comes back.
  ds->SetRecNo(2);
  DB::HideEmptyColumns(ds.get());
  EXPECT_TRUE(ds->FieldByName(u"NAME")->Visible());
  EXPECT_TRUE(ds->FieldByName(u"CITY")->Visible());  // empty only in the first record
  EXPECT_FALSE(ds->FieldByName(u"DATA")->Visible());
  EXPECT_EQ(Id(*ds), 2);
  EXPECT_FALSE(ds->ControlsDisabled());
}

TEST(DataSetUtils, ClearEmptyFieldsBeforePosting) {
  auto ds = Table(1);
  ds->FieldByName(u"NAME")->SetRequired(true);
  ds->Edit();
  // Assigning an empty text stores a value and not null, so the required NAME still passes the
  // post below.
  ds->FieldByName(u"NAME")->SetAsVariant(Variant(UnicodeString()));
  ds->FieldByName(u"CITY")->SetAsVariant(Variant(UnicodeString()));
  ds->Post();
  DB::ClearEmptyFields(ds.get());
  // The dataset was browsing, so ClearEmptyFields itself had to open the edit, and it leaves it
  // open for the caller to post.
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_TRUE(ds->FieldByName(u"NAME")->IsNull());
  EXPECT_THROW(ds->Post(), EDatabaseError);
  // The refused post left the record in edit state, and the cancel ends that.
  ds->Cancel();
}

TEST(DataSetUtils, SetReadOnlyOfClientDataSet) {
  auto ds = Table(1);
  DB::SetReadOnly(ds.get(), true);
  EXPECT_FALSE(ds->CanModify());
  DB::SetReadOnly(ds.get(), false);
  EXPECT_TRUE(ds->CanModify());
  DB::SetReadOnly(nullptr, true);
}

TEST(DataSetUtils, SetReadOnlyOfTheQueriesAndNotOfOtherDatasets) {
  // The three queries are never connected or opened, since only their flags matter here.
  DB::TDB_RealQuery real(nullptr);
  DB::TDB_VirtualQuery virt(nullptr);
  Uni::TUniQuery plain(nullptr);
  DB::SetReadOnly(&real, true);
  DB::SetReadOnly(&virt, true);
  DB::SetReadOnly(&plain, true);
  EXPECT_TRUE(real.ReadOnly());
  // The qualified call reads the flag of the TDataSet base, the one that SetReadOnly sets on a
  // virtual query.
  EXPECT_TRUE(virt.Data::Db::TDataSet::ReadOnly());
  EXPECT_FALSE(plain.ReadOnly()) << "left alone";
  DB::SetReadOnly(&real, false);
  DB::SetReadOnly(&virt, false);
  EXPECT_FALSE(real.ReadOnly());
  EXPECT_FALSE(virt.Data::Db::TDataSet::ReadOnly());
}

}  // namespace
