// Query handles and record operators on embedded Firebird in the test's folder (statements
// read from the connection's log, results through isql-fb) and on SQLite (read back by the
// sqlite3 program); the dataset accessors over each kind of dataset.
#include "db/access/Db_queryhandles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/access/Db_datasetaccess.h"
#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "db/access/Udac_sql.h"
#include "db/datasets/Db_parammap.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_fields.h"
#include "testsupport/FbServer.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using DB::CQuery;
using System::UnicodeString;
using System::Classes::TMemoryStream;
using System::Classes::TStringList;
using UDAC::TDB_Query;

// Texts are compared as std::string where a mismatch should print readably, since gtest shows
// these as text.
std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// Strips line ends only, because the text of a string list ends with one; blanks stay and still
// count in a comparison.
std::string Trim(UnicodeString s) {
  while (!s.IsEmpty() && (s[s.Length()] == u'\n' || s[s.Length()] == u'\r')) s.SetLength(s.Length() - 1);
  return U8(s);
}

// No blank after the comma, so an expected value reads "ID,NAME".
std::string Joined(TStrings* list) {
  std::string out;
  for (int i = 0; i < list->Count(); ++i) {
    if (i) out += ',';
    out += U8(list->Strings(i));
  }
  return out;
}

// The list keeps the order given. The operators read it only while they are constructed, so it
// need not outlive the constructor.
std::unique_ptr<TStringList> Names(std::initializer_list<const char16_t*> names) {
  auto list = std::make_unique<TStringList>();
  for (const char16_t* n : names) list->Add(n);
  return list;
}

// Counts destructions through a query's OnDestroying event, so a test can tell that a query is
// gone without touching its pointer.
struct Destroyed {
  int count = 0;
  void Note(System::TObject*) { ++count; }
};

// Gives each test a fresh Firebird file with three records and points the two library statics at
// its own template and database. No record has a value in B at the start.
class HandlesTest : public ::testing::Test {
 protected:
  HandlesTest() {
    file_ = tmp_.file("h.fdb");
    // The first id, 5000000000, does not fit into 32 bits, so an id narrowed on its way into SQL
    // or a map would miss the record. The records are inserted out of id order.
    QxTest::MakeFbDatabase(tmp_.path(), "h.fdb",
                           {u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(40), B BLOB SUB_TYPE 0)",
                            u"INSERT INTO T (ID, NAME) VALUES (5000000000, 'big')",
                            u"INSERT INTO T (ID, NAME) VALUES (2, 'two')", u"INSERT INTO T (ID, NAME) VALUES (7, 'seven')"});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("h.fdb"));
    db_.setDatabaseName(u"HDB");
    db_.Connect();
    // The template gets a database name and no explicit connection; handles made from it are
    // expected to end up on db_.
    template_.setDatabaseName(u"HDB");
    CQuery::smQuery = &template_;
    DB::ARecordOperator::Database = &db_;
  }
  ~HandlesTest() override {
    // The statics are put back before the members are destroyed, so neither is left pointing at an
    // object of a finished test.
    CQuery::smQuery = savedTemplate_;
    DB::ARecordOperator::Database = savedDatabase_;
  }

  void StartLog() {
    // Cleared before it is switched on, so statements from the setup do not count.
    db_.StatementLog().Clear();
    db_.StatementLog().SetEnabled(true);
  }
  std::vector<std::string> Statements() {
    std::vector<std::string> out;
    // The log also holds other kinds of entry; only the statements themselves are kept, in the
    // order they ran.
    for (const Uni::TUniLogEntry& e : db_.StatementLog().Entries())
      if (e.Kind == Uni::ulkStatement) out.push_back(Trim(e.Text));
    return out;
  }
  // isql-fb opens the file only while this process has it closed.
  std::string Isql(const std::string& sql) {
    // The commit makes the test's changes visible to the other program. Reconnecting afterwards
    // lets the test go on with the same database object.
    db_.CommitIfInTransaction();
    db_.Disconnect();
    const std::string out = QxTest::IsqlWords(QxTest::IsqlEmbedded(file_, sql));
    db_.Connect();
    return out;
  }

  // Members are destroyed in reverse order: the template goes before the database and the folder
  // last, when the connection is gone.
  QxTest::TempDir tmp_;
  std::string file_;
  TUDAC_Database db_{nullptr};
  TDB_Query template_{nullptr};
  // These initialisers run before the constructor's body replaces the statics, so they hold the
  // earlier values.
  TDB_Query* savedTemplate_ = CQuery::smQuery;
  TUDAC_Database* savedDatabase_ = DB::ARecordOperator::Database;
};

TEST_F(HandlesTest, CopiesShareOneQueryFreedWithTheLastHandle) {
  Destroyed gone;
  auto first = std::make_unique<CQuery>();
  TDB_Query* q = first->Query;
  ASSERT_NE(nullptr, q);
  EXPECT_EQ(&db_, q->Connection());
  EXPECT_EQ(u"HDB", q->getDatabaseName());
  // The event is set on the shared component, so it fires once however many handles there were.
  q->OnDestroying = System::Classes::TNotifyEvent(&gone, &Destroyed::Note);
  EXPECT_EQ(1, q->Tag());

  auto second = std::make_unique<CQuery>(*first);
  EXPECT_EQ(q, second->Query);
  // One component and two handles; the count is read straight from the Tag.
  EXPECT_EQ(2, q->Tag());
  *second = *second;  // self-assignment keeps the count
  EXPECT_EQ(2, q->Tag());
  first.reset();
  // One handle is still alive, so the query must be too.
  EXPECT_EQ(0, gone.count);
  EXPECT_EQ(1, q->Tag());

  // Assigning another handle releases the query the target held.
  Destroyed otherGone;
  // This handle starts with a query of its own at count 1, which the assignment below must bring
  // to 0 and free.
  CQuery other;
  other.Query->OnDestroying = System::Classes::TNotifyEvent(&otherGone, &Destroyed::Note);
  other = *second;
  EXPECT_EQ(1, otherGone.count);
  EXPECT_EQ(q, other.Query);
  // Held by second and other; first is already gone.
  EXPECT_EQ(2, q->Tag());
  second.reset();
  EXPECT_EQ(0, gone.count);
  // An explicit release of the last handle frees the query. The destructor of other later finds
  // null and does not free it again, so the count stays at 1.
  other.Release();
  EXPECT_EQ(1, gone.count);
}

TEST_F(HandlesTest, WithoutTemplateTheDefaultHandleRaises) {
  // The fixture's destructor restores the static, so the other tests are not affected.
  CQuery::smQuery = nullptr;
  EXPECT_THROW(CQuery(), EDatabaseError);
  EXPECT_THROW(CQuery(static_cast<Uni::TUniConnection*>(nullptr)), EDatabaseError);
}

// Each handler of the template set to a closure on an object of its own.
struct Handler {
  // The bodies are empty because no event is fired here; what is compared is which object and
  // method each event points to. The signatures follow the event types.
  void Notify(TDataSet*) {}
  void Error(TDataSet*, EDatabaseError*, TDataAction&) {}
  void Filter(TDataSet*, bool&) {}
  void Fetch(TDataSet*, bool&) {}
  void Fetched(TDataSet*) {}
};

TEST_F(HandlesTest, TheTemplatesHandlersAreCopiedButNotTheRefreshEvents) {
  using Get = TDataSetNotifyEvent (TDataSet::*)() const;
  using Set = void (TDataSet::*)(TDataSetNotifyEvent);
  // Pairs the getter and setter of an event as member pointers, so one loop covers all events of
  // the same type.
  struct NotifyCase {
    const char* name;
    Get get;
    Set set;
  };
  const std::vector<NotifyCase> copied = {
      {"BeforeOpen", &TDataSet::BeforeOpen, &TDataSet::SetBeforeOpen},
      {"AfterOpen", &TDataSet::AfterOpen, &TDataSet::SetAfterOpen},
      {"BeforeClose", &TDataSet::BeforeClose, &TDataSet::SetBeforeClose},
      {"AfterClose", &TDataSet::AfterClose, &TDataSet::SetAfterClose},
      {"BeforeInsert", &TDataSet::BeforeInsert, &TDataSet::SetBeforeInsert},
      {"AfterInsert", &TDataSet::AfterInsert, &TDataSet::SetAfterInsert},
      {"BeforeEdit", &TDataSet::BeforeEdit, &TDataSet::SetBeforeEdit},
      {"AfterEdit", &TDataSet::AfterEdit, &TDataSet::SetAfterEdit},
      {"BeforePost", &TDataSet::BeforePost, &TDataSet::SetBeforePost},
      {"AfterPost", &TDataSet::AfterPost, &TDataSet::SetAfterPost},
      {"BeforeCancel", &TDataSet::BeforeCancel, &TDataSet::SetBeforeCancel},
      {"AfterCancel", &TDataSet::AfterCancel, &TDataSet::SetAfterCancel},
      {"BeforeDelete", &TDataSet::BeforeDelete, &TDataSet::SetBeforeDelete},
      {"AfterDelete", &TDataSet::AfterDelete, &TDataSet::SetAfterDelete},
      {"BeforeScroll", &TDataSet::BeforeScroll, &TDataSet::SetBeforeScroll},
      {"AfterScroll", &TDataSet::AfterScroll, &TDataSet::SetAfterScroll},
      {"OnNewRecord", &TDataSet::OnNewRecord, &TDataSet::SetOnNewRecord},
      {"OnCalcFields", &TDataSet::OnCalcFields, &TDataSet::SetOnCalcFields},
  };
  // Set on the template as well, so finding them empty in the new query shows that they were left
  // out and not merely unset.
  const std::vector<NotifyCase> notCopied = {
      {"BeforeRefresh", &TDataSet::BeforeRefresh, &TDataSet::SetBeforeRefresh},
      {"AfterRefresh", &TDataSet::AfterRefresh, &TDataSet::SetAfterRefresh},
  };
  // Sized in full beforehand, 18 + 2 + 6 = 26 objects, because the events keep the addresses of
  // the elements and a growing vector would move them.
  std::vector<Handler> h(copied.size() + notCopied.size() + 6);
  size_t n = 0;
  // Each event gets its own object, so a handler copied to the wrong event compares as different
  // although the method is the same.
  for (const NotifyCase& c : copied) (template_.*c.set)(TDataSetNotifyEvent(&h[n++], &Handler::Notify));
  for (const NotifyCase& c : notCopied) (template_.*c.set)(TDataSetNotifyEvent(&h[n++], &Handler::Notify));
  template_.SetOnEditError(TDataSetErrorEvent(&h[n++], &Handler::Error));
  template_.SetOnPostError(TDataSetErrorEvent(&h[n++], &Handler::Error));
  template_.SetOnDeleteError(TDataSetErrorEvent(&h[n++], &Handler::Error));
  template_.SetOnFilterRecord(TFilterRecordEvent(&h[n++], &Handler::Filter));
  template_.SetBeforeFetch(Uni::TBeforeFetchEvent(&h[n++], &Handler::Fetch));
  template_.SetAfterFetch(Uni::TAfterFetchEvent(&h[n++], &Handler::Fetched));

  // Made after the template's events are set, as the handlers are copied in the constructor.
  CQuery handle;
  TDB_Query& q = *handle.Query;
  for (const NotifyCase& c : copied) EXPECT_TRUE((q.*c.get)() == (template_.*c.get)()) << c.name;
  for (const NotifyCase& c : notCopied) EXPECT_TRUE((q.*c.get)() == nullptr) << c.name;
  EXPECT_TRUE(q.OnEditError() == template_.OnEditError());
  EXPECT_TRUE(q.OnPostError() == template_.OnPostError());
  EXPECT_TRUE(q.OnDeleteError() == template_.OnDeleteError());
  EXPECT_TRUE(q.OnFilterRecord() == template_.OnFilterRecord());
  EXPECT_TRUE(q.BeforeFetch() == template_.BeforeFetch());
  EXPECT_TRUE(q.AfterFetch() == template_.AfterFetch());
  // Two unset events would also compare as equal, so this makes sure that something was set at
  // all.
  EXPECT_FALSE(q.OnEditError() == nullptr);
}

TEST_F(HandlesTest, OpenByKeyRunsTheDecimalSelectAndTellsWhetherFound) {
  CQuery q;
  StartLog();
  // There is no record 42: the statement runs and the result is false, with no error.
  EXPECT_FALSE(q.OpenSQL(u"T", u"ID", 42));
  EXPECT_TRUE(q.OpenSQL(u"T", u"ID", 5000000000LL));
  EXPECT_EQ(u"big", q.Query->FieldByName(u"NAME")->AsString());
  // Four texts choose the overload built from parts; here the second one is the select list and
  // not a key.
  EXPECT_TRUE(q.OpenSQL(u"T", u"NAME", u"", u"", false));
  const std::vector<std::string> expected = {"select * from T where ID = 42", "select * from T where ID = 5000000000"};
  std::vector<std::string> got = Statements();
  ASSERT_GE(got.size(), 2u);
  // Only the two selects by key are pinned to an exact text. The statement of the third call may
  // look different, so it is cut off.
  got.resize(2);
  EXPECT_EQ(expected, got);
}

TEST_F(HandlesTest, NamesThatAreNotPlainRaiseBeforeAnyStatement) {
  CQuery q;
  TMemoryStream out;
  struct Case {
    const char16_t *table, *key, *blob;
  };
  // Each entry breaks one of the three names and leaves the other two valid: extra SQL in the
  // table, key or blob name, two dots, an empty table and a quoted key.
  const std::vector<Case> cases = {
      {u"T where 1=1 --", u"ID", u"B"}, {u"T", u"ID or 1=1", u"B"}, {u"T", u"ID", u"B from T; --"},
      {u"a.b.c", u"ID", u"B"},          {u"", u"ID", u"B"},        {u"T", u"\"ID\"", u"B"},
  };
  StartLog();
  for (const Case& c : cases) {
    // This method takes no blob name, so an entry whose only bad name is the blob would not raise
    // here.
    if (UnicodeString(c.blob) == u"B") {
      EXPECT_THROW(q.OpenSQL(c.table, c.key, 1), EDatabaseError) << U8(c.key);
    }
    EXPECT_THROW(q.ReadBlob(c.table, c.key, 1, c.blob, &out), EDatabaseError) << U8(c.blob);
    EXPECT_THROW(q.SetBlob(c.table, c.key, 1, c.blob, u"x"), EDatabaseError) << U8(c.blob);
  }
  // The delete frees the list should the call return one instead of raising.
  EXPECT_THROW(delete q.GetDataFieldNames(u"T; delete from T"), EDatabaseError);
  BTL::CI64StrMap map;
  EXPECT_THROW(q.GetSQLValues(map, u"T", u"NAME", u"ID desc, (select 1)"), EDatabaseError);
  // An empty log shows that the names were refused before anything reached the database.
  EXPECT_TRUE(Statements().empty());
  // One dot, digits after the first character and "$" are all allowed; a leading digit and quotes
  // are not.
  EXPECT_TRUE(DB::IsPlainName(u"dbo.T_1$"));
  EXPECT_FALSE(DB::IsPlainName(u"1T"));
  EXPECT_FALSE(DB::IsPlainName(u"\"ID\""));
}

TEST_F(HandlesTest, ValuesIntoAMapAndAList) {
  CQuery q;
  BTL::CI64StrMap map;
  // The return value is the number of records read, here all three.
  EXPECT_EQ(3, q.GetSQLValues(map, u"T", u"NAME", u"ID"));
  EXPECT_EQ(u"big", map.GetString(5000000000LL));
  EXPECT_EQ(u"seven", map.GetString(7));
  TStringList list;
  EXPECT_EQ(3, q.GetSQLValues(&list, u"T", u"NAME", u"ID"));
  // The list comes in id order (2, 7, 5000000000), which is neither the order of insertion nor
  // that of the texts.
  EXPECT_EQ("two,seven,big", Joined(&list));
}

TEST_F(HandlesTest, DataFieldNamesLeaveCalculatedAndLookupFieldsOut) {
  CQuery q;
  TDB_Query* query = q.Query;
  // Fields defined before opening replace the ones the query would create per column. Two are data
  // fields; LABEL and SHOWN have no column in T.
  const struct {
    const char16_t* name;
    TFieldType type;
    TFieldKind kind;
  } fields[] = {{u"ID", ftLargeint, fkData},
                {u"LABEL", ftString, fkCalculated},
                {u"NAME", ftString, fkData},
                {u"SHOWN", ftString, fkLookup}};
  for (const auto& f : fields) {
    TField* field = CreateFieldOfType(f.type, query);
    field->SetFieldName(f.name);
    field->SetFieldKind(f.kind);
    // Attached last, when the name and kind are already set.
    field->SetDataSet(query);
  }
  std::unique_ptr<TStringList> names(q.GetDataFieldNames(u"T"));
  // B is missing too, since no field was defined for it: the names come from the query's fields
  // and not from the table.
  EXPECT_EQ("ID,NAME", Joined(names.get()));
  // The query ends up closed but keeps the statement it was opened with.
  EXPECT_FALSE(query->Active());
  EXPECT_EQ("select * from T", Trim(query->SQL()->Text()));

  // Without predefined fields the query creates one per column, so all three names come back.
  CQuery plain;
  std::unique_ptr<TStringList> all(plain.GetDataFieldNames(u"T"));
  EXPECT_EQ("ID,NAME,B", Joined(all.get()));
}

TEST_F(HandlesTest, BlobsWrittenAndReadBackByteForByte) {
  CQuery q;
  TMemoryStream big;
  // 3145745 bytes, three full copy buffers and a rest of 17, so the copy loop has to run several
  // times and end on a short read.
  std::vector<unsigned char> bytes(3 * 1048576 + 17);
  // Keeps the low eight bits of i * 7919 / 8: for i = 1 that is 989, stored as 221.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>((i * 7919u) >> 3);
  big.WriteBuffer(bytes.data(), System::Int64(bytes.size()));
  // Filling the stream left its position at the end, so this also relies on the copy rewinding its
  // source.
  q.WriteBlob(u"T", u"ID", 2, u"B", &big);

  // A second handle with a query of its own, so the bytes come from the database and not from the
  // field just written.
  CQuery reader;
  TMemoryStream back;
  ASSERT_TRUE(reader.ReadBlob(u"T", u"ID", 2, u"B", &back));
  ASSERT_EQ(System::Int64(bytes.size()), back.Size());
  EXPECT_EQ(0, std::memcmp(bytes.data(), back.Memory(), bytes.size()));
  // The length is confirmed by another program, independent of the library's own reading.
  const std::string octets = Isql("SELECT 'N=' || OCTET_LENGTH(B) FROM T WHERE ID = 2;");
  EXPECT_NE(std::string::npos, octets.find("N=3145745")) << octets;

  // An empty blob and a missing record leave the destination as it was.
  TMemoryStream kept;
  kept.WriteBuffer("keep", 4);
  // Record 7 exists but its B was never set; record 99 does not exist. The caller sees the same
  // false for both.
  EXPECT_FALSE(reader.ReadBlob(u"T", u"ID", 7, u"B", &kept));
  EXPECT_FALSE(reader.ReadBlob(u"T", u"ID", 99, u"B", &kept));
  EXPECT_EQ(4, kept.Size());
  // At this level a missing record shows as a null stream.
  EXPECT_EQ(nullptr, reader.CreateBlobStream(u"T", u"ID", 99, u"B", bmRead));
  reader.SetBlob(u"T", u"ID", 99, u"B", u"nothing");  // no record: nothing happens
}

TEST_F(HandlesTest, SetBlobWritesTwoBytesPerCharacter) {
  CQuery q;
  // Nine characters, two of them outside ASCII. As UTF-8 they would take 11 bytes, so the expected
  // 18 tells the two encodings apart.
  const UnicodeString text = u"Grüße 'x'";
  q.SetBlob(u"T", u"ID", 7, u"B", text);
  TMemoryStream back;
  // The same handle reads what it wrote, so its key fields are switched from the write setting to
  // the read setting.
  ASSERT_TRUE(q.ReadBlob(u"T", u"ID", 7, u"B", &back));
  ASSERT_EQ(System::Int64(text.Length()) * 2, back.Size());
  EXPECT_EQ(0, std::memcmp(text.c_str(), back.Memory(), size_t(text.Length()) * 2));
  const std::string octets = Isql("SELECT 'N=' || OCTET_LENGTH(B) FROM T WHERE ID = 7;");
  EXPECT_NE(std::string::npos, octets.find("N=18")) << octets;
}

// ---------------------------------------------------------------------------
TEST(RecordOperatorTexts, FromListsWithTheirOwnBlanks) {
  // No fixture and no connection: building an operator only composes text.
  auto one = Names({u"A"});
  auto two = Names({u"A", u"B"});
  auto keys = Names({u"K1", u"K2"});
  auto key = Names({u"K"});
  struct Case {
    std::unique_ptr<DB::ARecordOperator> op;
    const char16_t* sql;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<DB::CRecordInsertOp>(u"T", two.get()), u"insert into T (A, B) values (:A, :B)"});
  cases.push_back({std::make_unique<DB::CRecordInsertOp>(u"T", one.get()), u"insert into T (A) values (:A)"});
  // Commas and equals signs carry no blanks in an update, while the delete and select cases below
  // have them. The comparison is exact, so these blanks are part of what is tested.
  cases.push_back({std::make_unique<DB::CRecordUpdateOp>(u"T", two.get(), keys.get()),
                   u"update T set A=:A,B=:B where K1=:K1 and K2=:K2"});
  cases.push_back({std::make_unique<DB::CRecordUpdateOp>(u"T", one.get(), key.get()), u"update T set A=:A where K=:K"});
  cases.push_back({std::make_unique<DB::CRecordDeleteOp>(u"T", keys.get()), u"delete from T where K1 = :K1 and K2 = :K2"});
  cases.push_back({std::make_unique<DB::CRecordSelectOp>(u"T", two.get(), keys.get()),
                   u"select A, B from T where K1 = :K1 and K2 = :K2"});
  // With four arguments the first is the database name, so OTHER must not show up in the
  // statement.
  cases.push_back({std::make_unique<DB::CRecordSelectOp>(u"OTHER", u"T", one.get(), key.get()),
                   u"select A from T where K = :K"});
  for (const Case& c : cases) {
    EXPECT_EQ(U8(c.sql), U8(c.op->SQL));
    // Query and map stay null until the first prepare.
    EXPECT_EQ(nullptr, c.op->Query);
    EXPECT_EQ(nullptr, c.op->ParamMap);
  }
  EXPECT_EQ(u"OTHER", cases.back().op->DatabaseName);
}

TEST(RecordOperatorTexts, EmptyListsRaiseTheListErrorAndOddNamesTheDatabaseError) {
  auto none = Names({});
  auto one = Names({u"A"});
  // The odd name is the second entry, so the check has to go past the first.
  auto odd = Names({u"A", u"B=1, C"});
  using System::Classes::EStringListError;
  EXPECT_THROW(DB::CRecordInsertOp(u"T", none.get()), EStringListError);
  // The columns are fine and only the key list is empty; an update must not come out without a
  // condition.
  EXPECT_THROW(DB::CRecordUpdateOp(u"T", one.get(), none.get()), EStringListError);
  EXPECT_THROW(DB::CRecordDeleteOp(u"T", none.get()), EStringListError);
  EXPECT_THROW(DB::CRecordSelectOp(u"T", none.get(), one.get()), EStringListError);
  // The insert operator needs no keys and is built before the update operator raises, so this also
  // runs the clean-up of a partly built set.
  EXPECT_THROW(DB::CRecordOperatorSet(u"T", one.get(), none.get()), EStringListError);
  EXPECT_THROW(DB::CRecordInsertOp(u"T", odd.get()), EDatabaseError);
  EXPECT_THROW(DB::CRecordDeleteOp(u"T x", one.get()), EDatabaseError);
}

TEST(ParamMapTest, FindsByNameAndRefusesDuplicates) {
  TParams params;
  params.CreateParam(ftInteger, u"ID", ptInput);
  params.CreateParam(ftString, u"Name", ptInput);
  DB::CParamMap map(&params);
  // The map returns the parameter object itself, so a value set through it reaches the statement.
  // Upper and lower case do not matter.
  EXPECT_EQ(params.Items(1), map.Find(u"NAME"));
  EXPECT_EQ(params.Items(0), map.Find(u"id"));
  EXPECT_EQ(nullptr, map.Find(u"X"));
  // "name" and "Name" are the same to the map, so building one over both raises. The map made
  // above is not rebuilt.
  params.CreateParam(ftString, u"name", ptInput);
  EXPECT_THROW(DB::CParamMap{&params}, System::Classes::EStringListError);
}

TEST_F(HandlesTest, OperatorsFromARealQueryTakeItsModifiableFields) {
  DB::TDB_RealQuery rq(nullptr);
  rq.setDatabaseName(u"HDB");
  rq.setSQL_Table(u"T");
  rq.SetKeyFields(u"ID");
  // Opened first, because the operators take their columns from the query's fields.
  rq.Open();
  // A read-only field is not modifiable, which must drop B from the insert and the update.
  rq.FieldByName(u"B")->SetReadOnly(true);
  DB::CRecordOperatorSet set(&rq);
  EXPECT_EQ("insert into T (ID,NAME) values (:ID,:NAME)", U8(set.InsertOp->SQL));
  // ID is the first modifiable field, so it becomes the key and leaves the set part.
  EXPECT_EQ("update T set NAME=:NAME where ID=:ID", U8(set.UpdateOp->SQL));
  EXPECT_EQ("delete from T where ID=:ID", U8(set.DeleteOp->SQL));
  // The select operator takes over the statement the query built for itself.
  EXPECT_EQ(U8(rq.SQL()->Text()), U8(set.SelectOp->SQL));
  EXPECT_EQ(u"HDB", set.SelectOp->DatabaseName);
}

TEST_F(HandlesTest, PreparingTheSetLeavesTheSelectOperatorAlone) {
  auto cols = Names({u"ID", u"NAME"});
  auto keys = Names({u"ID"});
  DB::CRecordOperatorSet set(u"T", cols.get(), keys.get());
  set.Prepare();
  // The casts give the list one element type, as the three operators are of different classes.
  for (DB::ARecordOperator* op : {static_cast<DB::ARecordOperator*>(set.InsertOp),
                                  static_cast<DB::ARecordOperator*>(set.UpdateOp),
                                  static_cast<DB::ARecordOperator*>(set.DeleteOp)}) {
    ASSERT_NE(nullptr, op->Query) << U8(op->SQL);
    EXPECT_TRUE(op->Query->Prepared());
    // ID is a parameter of all three statements: a column of the insert and the key of the other
    // two.
    EXPECT_NE(nullptr, op->ParamMap->Find(u"ID"));
  }
  // The select operator is built with the set but remains unprepared.
  EXPECT_EQ(nullptr, set.SelectOp->Query);
  EXPECT_EQ(nullptr, set.SelectOp->ParamMap);
}

// Insert, update, select and delete of a text with a quote, read by isql-fb.
TEST_F(HandlesTest, OperatorsWriteWhatIsqlReadsBack) {
  auto cols = Names({u"ID", u"NAME"});
  auto keys = Names({u"ID"});
  auto name = Names({u"NAME"});
  DB::CRecordOperatorSet set(u"T", cols.get(), keys.get());
  // The set's update has ID both as column and as key. This one sets NAME alone, so ID occurs only
  // in its condition.
  DB::CRecordUpdateOp rename(u"HDB", u"T", name.get(), keys.get());
  // Not prepared: the first Execute prepares.
  set.InsertOp->CreateDataSet();
  set.InsertOp->ParamMap->Find(u"ID")->SetAsLargeInt(11);
  // The quote travels as a parameter value and not in the SQL text, so it needs no doubling.
  set.InsertOp->ParamMap->Find(u"NAME")->SetAsString(u"O'Neil");
  set.InsertOp->Execute();
  // The "V=" in front marks the value within the output, which also contains headings.
  EXPECT_NE(std::string::npos, Isql("SELECT 'V=' || NAME FROM T WHERE ID = 11;").find("V=O'Neil"));

  rename.Prepare();
  rename.ParamMap->Find(u"ID")->SetAsLargeInt(11);
  rename.ParamMap->Find(u"NAME")->SetAsString(u"d'Arc");
  rename.Execute();
  EXPECT_NE(std::string::npos, Isql("SELECT 'V=' || NAME FROM T WHERE ID = 11;").find("V=d'Arc"));

  set.SelectOp->Execute();  // prepares on its own
  ASSERT_NE(nullptr, set.SelectOp->ParamMap);
  // Closed before the key is set and opened again after it, so the rows belong to the new value.
  set.SelectOp->Query->Close();
  set.SelectOp->ParamMap->Find(u"ID")->SetAsLargeInt(11);
  set.SelectOp->Query->Open();
  EXPECT_EQ(u"d'Arc", set.SelectOp->Query->FieldByName(u"NAME")->AsString());
  set.SelectOp->Query->Close();

  set.DeleteOp->Prepare();
  set.DeleteOp->ParamMap->Find(u"ID")->SetAsLargeInt(11);
  set.DeleteOp->Execute();
  // Counting gives a row even when the record is gone, so the output holds "N=0" and is not just
  // empty.
  EXPECT_NE(std::string::npos, Isql("SELECT 'N=' || COUNT(*) FROM T WHERE ID = 11;").find("N=0"));
}

// The same on SQLite through the default connection, read by sqlite3; a statement action
// runs through a handle of that connection.
TEST(RecordOperatorsSqlite, WriteWhatSqliteReadsBack) {
  // Declared before the database object, so it is destroyed after it.
  QxTest::TempDir tmp;
  const std::string file = tmp.file("r.db");
  QxTest::SqliteCli(file, "CREATE TABLE R (ID INTEGER PRIMARY KEY, NAME TEXT)");
  TUDAC_Database db(nullptr);
  db.SetProviderName(u"SQLite");
  db.SetDatabase(tmp.ufile("r.db"));
  db.setDatabaseName(u"RDB");
  db.Connect();
  TUDAC_Database* saved = DB::ARecordOperator::Database;
  DB::ARecordOperator::Database = &db;
  auto cols = Names({u"ID", u"NAME"});
  auto keys = Names({u"ID"});
  {
    // The set lives in an inner block, so its queries are freed before the default database is put
    // back and the connection destroyed.
    DB::CRecordOperatorSet set(u"R", cols.get(), keys.get());
    EXPECT_EQ(u"RDB", set.InsertOp->DatabaseName);
    set.Prepare();
    set.InsertOp->ParamMap->Find(u"ID")->SetAsInteger(1);
    set.InsertOp->ParamMap->Find(u"NAME")->SetAsString(u"it's");
    set.InsertOp->Execute();
    // The second insert reuses the prepared statement; only the values change.
    set.InsertOp->ParamMap->Find(u"ID")->SetAsInteger(2);
    set.InsertOp->ParamMap->Find(u"NAME")->SetAsString(u"two");
    set.InsertOp->Execute();
    // Another process reads the rows while this connection is still open, so each statement's
    // change must already be committed.
    EXPECT_EQ("1|it's\n2|two\n", QxTest::SqliteCli(file, "SELECT ID, NAME FROM R ORDER BY ID"));
    // ID stands in both the set part and the condition of this update; setting it once by name
    // fills both.
    set.UpdateOp->ParamMap->Find(u"ID")->SetAsInteger(1);
    set.UpdateOp->ParamMap->Find(u"NAME")->SetAsString(u"'quoted'");
    set.UpdateOp->Execute();
    set.DeleteOp->ParamMap->Find(u"ID")->SetAsInteger(2);
    set.DeleteOp->Execute();
    EXPECT_EQ("1|'quoted'\n", QxTest::SqliteCli(file, "SELECT ID, NAME FROM R ORDER BY ID"));
  }
  DB::ARecordOperator::Database = saved;
}

// ---------------------------------------------------------------------------
struct FieldInfoSink {
  // Never called here; only the identity of the handler is compared.
  void Get(int, TField*, DB::CFieldInfo&) {}
};

TEST(DataSetAccessors, EachKindOfDataset) {
  TDB_Query query(nullptr);
  DB::TDB_RealQuery real(nullptr);
  DB::TDB_VirtualQuery virt(nullptr);
  Uni::TUniQuery uni(nullptr);
  TClientDataSet client(nullptr);
  Uni::TUniConnection connection(nullptr);
  query.SetConnection(&connection);
  real.SetConnection(&connection);
  virt.setConnection(&connection);
  uni.SetConnection(&connection);
  // The address serves purely as a recognisable pointer to store and compare. It is not an object
  // of that type, so nothing in this test may call through it.
  RO::ADatabase* ro = reinterpret_cast<RO::ADatabase*>(&connection);
  FieldInfoSink sink;
  const DB::TRoFieldInfoGetter getter(&sink, &FieldInfoSink::Get);

  // The flags say what each kind of dataset supports; the same calls run on all of them, null
  // included, and the unsupported ones must fall back and not fail.
  struct Case {
    const char* name;
    TDataSet* ds;
    bool builder, connected, roInfo, progress;
  };
  const std::vector<Case> cases = {
      {"library query", &query, true, true, false, true},  {"real query", &real, true, true, true, true},
      {"virtual query", &virt, true, true, true, false},   {"UniDAC query", &uni, false, true, false, false},
      {"client dataset", &client, false, false, false, false}, {"null", nullptr, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.builder, DB::GetSQLBuilder(c.ds) != nullptr);
    EXPECT_EQ(c.connected ? &connection : nullptr, DB::GetConnection(c.ds));
    // -1 stands for no class number, both before one is set and for datasets that cannot hold one.
    EXPECT_EQ(-1, DB::GetClassNo(c.ds));
    DB::SetDataSetRoInfo(c.ds, ro, 12);
    EXPECT_EQ(c.roInfo ? ro : nullptr, DB::GetRoDB(c.ds));
    EXPECT_EQ(c.roInfo ? 12 : -1, DB::GetClassNo(c.ds));
    DB::SetClassNo(c.ds, 30);
    // Datasets that keep the info take the new number; the others still answer -1.
    EXPECT_EQ(c.roInfo ? 30 : -1, DB::GetClassNo(c.ds));
    DB::SetRoFieldInfoGetter(c.ds, getter);
    EXPECT_FALSE(DB::FetchCanceled(c.ds));
    DB::ShowFetchProgressDialog(c.ds, true);
    if (c.builder) {
      DB::ASQLSelectBuilder* b = DB::GetSQLBuilder(c.ds);
      // Brackets the two settings as one change of the builder. The connection is never opened, so
      // only the resulting filter text is looked at.
      b->BeginSQLChange();
      b->setSQL_Filter(u"ID = 3");
      b->setSQL_Filtered(true);
      b->EndSQLChange(false);
      EXPECT_NE(std::string::npos, U8(DB::GetSelectFilter(c.ds)).find("ID = 3"));
      DB::ClearFilter(c.ds, false);
      EXPECT_EQ("", U8(DB::GetSelectFilter(c.ds)));
    } else {
      EXPECT_EQ("", U8(DB::GetSelectFilter(c.ds)));
    }
  }
  // The getter has no accessor that works on every kind of dataset, so the two queries that store
  // it are checked directly after the loop.
  EXPECT_TRUE(real.OnGetRoFieldInfo == getter);
  EXPECT_TRUE(virt.OnGetRoFieldInfo == getter);
  EXPECT_TRUE(query.getShowFetchProgressDialog());
  EXPECT_TRUE(real.getShowFetchProgressDialog());
  // Set by hand, as no fetch runs here; the loop above saw false for every dataset.
  query.setFetchCanceled(true);
  EXPECT_TRUE(DB::FetchCanceled(&query));
}

TEST(DataSetAccessors, ClearFilterOfAnotherDatasetTellsWhetherAFilterWasOn) {
  TClientDataSet ds(nullptr);
  ds.FieldDefs().Add(u"ID", ftInteger);
  ds.CreateDataSet();
  for (int id : {1, 2, 3}) {
    ds.Append();
    ds.FieldByName(u"ID")->SetAsInteger(id);
    ds.Post();
  }
  ds.SetFilter(u"ID > 1");
  ds.SetFiltered(true);
  // The filter hides record 1 and leaves 2 and 3.
  EXPECT_EQ(2, DB::CountRecords(&ds));
  ds.Last();
  // True because a filter was on. The current record, ID 3, must still be current once all the
  // records are visible again.
  EXPECT_TRUE(DB::ClearFilter(&ds, true));
  EXPECT_EQ(3, ds.FieldByName(u"ID")->AsInteger());
  EXPECT_FALSE(ds.Filtered());
  EXPECT_EQ(u"", ds.Filter());
  EXPECT_EQ(3, DB::FetchedRecordCount(&ds));
  // The first call already removed the filter, so there is nothing left to clear; a null dataset
  // gives the same answer.
  EXPECT_FALSE(DB::ClearFilter(&ds, true));
  EXPECT_FALSE(DB::ClearFilter(nullptr, true));
}

}  // namespace
