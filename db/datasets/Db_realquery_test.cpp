// The real query on embedded Firebird: current-record filters and IDs, forced locating through
// refresh and a lifted filter, returning to the ID after an SQL change, field classes (a PNG in
// a binary blob), the extra handlers, existence tests, the interface object and registration.
#include "db/datasets/Db_realquery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/access/Udac_database.h"
#include "db/datasets/Db_fieldclasses.h"
#include "platform/data/Data_firebird.h"
#include "platform/rtl/Rtl_palette.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using DB::TDB_RealQuery;
using System::UnicodeString;
using System::Variant;

std::string U(const UnicodeString& s) { return s.ToUtf8(); }

// A 1x1 PNG: NUL bytes, CR LF and ^Z that a text blob would not keep.
const System::Byte kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
    0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF,
    0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// T: IDs 1..4 and 42; C: text keys.
class RealQueryTest : public ::testing::Test {
 protected:
  RealQueryTest() {
    QxTest::MakeFbDatabase(tmp_.path(), "r.fdb",
                           {u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
                            u"PIC BLOB SUB_TYPE 0, NOTE BLOB SUB_TYPE 1)",
                            u"INSERT INTO T (ID, NAME) VALUES (1, 'one')", u"INSERT INTO T (ID, NAME) VALUES (2, 'two')",
                            u"INSERT INTO T (ID, NAME) VALUES (3, 'three')",
                            u"INSERT INTO T (ID, NAME) VALUES (4, 'four')",
                            u"INSERT INTO T (ID, NAME) VALUES (42, 'answer')",
                            u"CREATE TABLE C (CODE VARCHAR(10) NOT NULL PRIMARY KEY, NAME VARCHAR(20))",
                            u"INSERT INTO C VALUES ('O''Brien', 'x')"});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("r.fdb"));
    db_.setDatabaseName(u"RDB");
    db_.Connect();
    q_.setDatabaseName(u"RDB");
  }
  // The builder's query on T, sorted by ID, with a filter.
  void OpenFiltered(const UnicodeString& filter) {
    q_.BeginSQLChange();
    q_.setSQL_Table(u"T");
    q_.setSQL_Sorting(u"ID");
    q_.setSQL_Sorted(true);
    q_.setSQL_Filter(filter);
    q_.setSQL_Filtered(!filter.IsEmpty());
    q_.EndSQLChange(false);
    q_.SetKeyFields(u"ID");
    q_.Open();
  }
  int64_t CurrentID() { return q_.FieldByName(u"ID")->AsLargeInt(); }
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
  TDB_RealQuery q_{nullptr};
};

TEST_F(RealQueryTest, CurrentRecordFilterIsAnSqlLiteralOfTheKey) {
  struct Case {
    const char16_t* sql;
    const char16_t* key;
    const char16_t* expected;
  } cases[] = {
      {u"select ID, NAME from T where ID = 42", u"ID", u"ID = 42"},
      {u"select NAME, CODE from C", u"CODE", u"CODE = 'O''Brien'"},
      {u"select cast(null as bigint) as ID from RDB$DATABASE", u"ID", u""},
  };
  for (const Case& c : cases) {
    TDB_RealQuery q(nullptr);
    q.setDatabaseName(u"RDB");
    q.SQL()->SetText(c.sql);
    q.SetKeyFields(c.key);
    q.Open();
    EXPECT_EQ(U(q.GetCurrRecFilter()), U(c.expected)) << U(c.sql);
  }
}

TEST_F(RealQueryTest, CurrentIDAndLocateID) {
  EXPECT_EQ(q_.getCurrRecID(), 0) << "no fields";
  q_.SQL()->SetText(u"select ID, NAME from T order by ID");
  q_.Open();
  EXPECT_THROW(q_.getCurrRecID(), Data::Db::EDatabaseError) << "no index field and no KeyFields";
  q_.SetKeyFields(u"ID");
  EXPECT_TRUE(q_.LocateID(42));
  EXPECT_EQ(q_.getCurrRecID(), 42);
  EXPECT_FALSE(q_.LocateID(7));
}

TEST_F(RealQueryTest, ForceLocateRefreshesThenLiftsTheFilter) {
  struct Case {
    const char* what;
    int64_t id;
    bool canceled;
    bool found;
    const char16_t* filterAfter;
  } cases[] = {
      {"inside the filter", 2, false, true, u"(ID < 10)"},
      {"new row, found after the refresh", 7, false, true, u"(ID < 10)"},
      {"hidden by the filter", 42, false, true, u""},
      {"nowhere", 99, false, false, u"(ID < 10)"},
      {"hidden, but fetching was cancelled", 42, true, false, u"(ID < 10)"},
  };
  for (const Case& c : cases) {
    TDB_RealQuery q(nullptr);
    q.setDatabaseName(u"RDB");
    q.BeginSQLChange();
    q.setSQL_Table(u"T");
    q.setSQL_Filter(u"ID < 10");
    q.setSQL_Filtered(true);
    q.EndSQLChange(false);
    q.Open();
    if (c.id == 7) QxTest::UniExec(db_, u"INSERT INTO T (ID, NAME) VALUES (7, 'seven')");
    q.FetchCanceled = c.canceled;
    EXPECT_EQ(q.ForceLocate(u"ID", Variant(static_cast<long long>(c.id)), {}), c.found) << c.what;
    EXPECT_EQ(U(q.GetSelectFilter()), U(c.filterAfter)) << c.what;
    EXPECT_TRUE(q.Active()) << c.what;
    if (c.found) {
      EXPECT_EQ(q.FieldByName(u"ID")->AsLargeInt(), c.id) << c.what;
    }
    if (c.id == 7) QxTest::UniExec(db_, u"DELETE FROM T WHERE ID = 7");
  }
}

TEST_F(RealQueryTest, AnSQLChangeReturnsToTheIDWhenAsked) {
  OpenFiltered(u"");
  ASSERT_TRUE(q_.LocateID(3));
  q_.BeginSQLChange();
  q_.setSQL_Filter(u"ID > 1");
  q_.setSQL_Filtered(true);
  q_.EndSQLChange(true);
  EXPECT_EQ(CurrentID(), 3);
  q_.BeginSQLChange();
  q_.setSQL_Filter(u"ID > 2");
  q_.EndSQLChange(false);
  EXPECT_EQ(CurrentID(), 3) << "first record of the new result";
  ASSERT_TRUE(q_.LocateID(42));
  q_.BeginSQLChange();
  q_.setSQL_Filter(u"ID > 3");
  q_.EndSQLChange(false);
  EXPECT_EQ(CurrentID(), 4) << "not kept";
  ASSERT_TRUE(q_.LocateID(42));
  q_.BeginSQLChange();
  q_.setSQL_Filter(u"ID < 10");
  q_.EndSQLChange(true);
  EXPECT_EQ(CurrentID(), 1) << "gone from the result: the first";
}

TEST_F(RealQueryTest, FieldClassesAndAPngThroughABinaryBlob) {
  q_.SQL()->SetText(u"select ID, NAME, PIC, NOTE from T where ID = 1");
  q_.SetKeyFields(u"ID");
  q_.Open();
  EXPECT_NE(dynamic_cast<TLargeintFieldEx*>(q_.FieldByName(u"ID")), nullptr);
  Data::Db::TField* pic = q_.FieldByName(u"PIC");
  EXPECT_EQ(pic->ClassType(), Data::Db::TBlobField::StaticClass());
  EXPECT_EQ(dynamic_cast<Data::Db::TMemoField*>(pic), nullptr);
  EXPECT_NE(dynamic_cast<Data::Db::TMemoField*>(q_.FieldByName(u"NOTE")), nullptr);

  System::TBytes png(kPng, int(sizeof kPng));
  q_.Edit();
  pic->SetAsBytes(png);
  q_.Post();
  q_.Close();
  q_.Open();
  System::TBytes back = q_.FieldByName(u"PIC")->AsBytes();
  ASSERT_EQ(back.Length(), int(sizeof kPng));
  for (int i = 0; i < back.Length(); ++i) ASSERT_EQ(back[i], kPng[i]) << i;

  struct Case {
    Data::Db::TFieldType type;
    int dataType;
    System::TMetaClass* expected;
  } cases[] = {
      {Data::Db::ftLargeint, int(Data::Db::ftLargeint), TLargeintFieldEx::StaticClass()},
      {Data::Db::ftBlob, int(Data::Db::ftMemo), Data::Db::TMemoField::StaticClass()},
      {Data::Db::ftBlob, int(Data::Db::ftBlob), Data::Db::TBlobField::StaticClass()},
      {Data::Db::ftInteger, int(Data::Db::ftInteger), Data::Db::TIntegerField::StaticClass()},
  };
  for (const Case& c : cases) EXPECT_EQ(q_.GetFieldClass(c.type, c.dataType), c.expected) << int(c.type);
  EXPECT_EQ(q_.GetFieldClass(Data::Db::ftLargeint), TLargeintFieldEx::StaticClass());
}

// Each handler writes its name into one log.
struct Logger {
  std::vector<std::string>* log;
  std::string name;
  void Call(Data::Db::TDataSet*) { log->push_back(name); }
};

TEST_F(RealQueryTest, ExtraHandlersRunAfterTheDatasetsOwnEvents) {
  OpenFiltered(u"");
  std::vector<std::string> log;
  std::vector<std::unique_ptr<Logger>> loggers;
  auto make = [&](const std::string& name) {
    loggers.push_back(std::make_unique<Logger>(Logger{&log, name}));
    return Data::Db::TDataSetNotifyEvent(loggers.back().get(), &Logger::Call);
  };
  q_.SetBeforeInsert(make("BeforeInsert"));
  q_.OnBeforeInsert = make("+BeforeInsert");
  q_.SetAfterInsert(make("AfterInsert"));
  q_.OnAfterInsert = make("+AfterInsert");
  q_.SetBeforePost(make("BeforePost"));
  q_.OnBeforePost = make("+BeforePost");
  q_.SetAfterPost(make("AfterPost"));
  q_.OnAfterPost = make("+AfterPost");
  q_.SetBeforeEdit(make("BeforeEdit"));
  q_.OnBeforeEdit = make("+BeforeEdit");
  q_.SetAfterEdit(make("AfterEdit"));
  q_.OnAfterEdit = make("+AfterEdit");
  q_.SetBeforeCancel(make("BeforeCancel"));
  q_.OnBeforeCancel = make("+BeforeCancel");
  q_.SetAfterCancel(make("AfterCancel"));
  q_.OnAfterCancel = make("+AfterCancel");
  q_.SetBeforeDelete(make("BeforeDelete"));
  q_.OnBeforeDelete = make("+BeforeDelete");
  q_.SetAfterDelete(make("AfterDelete"));
  q_.OnAfterDelete = make("+AfterDelete");

  q_.Insert();
  q_.FieldByName(u"ID")->SetAsLargeInt(50);
  q_.Post();
  q_.Edit();
  q_.Cancel();
  ASSERT_TRUE(q_.LocateID(50));
  q_.Delete();
  const std::vector<std::string> expected = {
      "BeforeInsert", "+BeforeInsert", "AfterInsert", "+AfterInsert", "BeforePost",  "+BeforePost",
      "AfterPost",    "+AfterPost",    "BeforeEdit",  "+BeforeEdit",  "AfterEdit",   "+AfterEdit",
      "BeforeCancel", "+BeforeCancel", "AfterCancel", "+AfterCancel", "BeforeDelete", "+BeforeDelete",
      "AfterDelete",  "+AfterDelete"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(QxTest::UniIds(db_), "1,2,3,4,42");
}

TEST_F(RealQueryTest, RecordExistsIgnoresTheFilter) {
  OpenFiltered(u"ID < 3");
  db_.StatementLog().SetEnabled(true);
  EXPECT_TRUE(q_.RecordExists(42));
  EXPECT_FALSE(q_.RecordExists(99));
  db_.StatementLog().SetEnabled(false);
  std::string statements;
  for (const Uni::TUniLogEntry& e : db_.StatementLog().Entries())
    if (e.Kind == Uni::ulkStatement) statements += U(e.Text) + "#";
  EXPECT_EQ(statements,
            "select \r\nID\r\nfrom T\r\nwhere\r\n(ID=42)\r\n\r\n#"
            "select \r\nID\r\nfrom T\r\nwhere\r\n(ID=99)\r\n\r\n#");
  EXPECT_EQ(U(q_.GetSelectFilter()), "(ID < 3)") << "the query's own filter stays";
}

TEST_F(RealQueryTest, FieldInformationFromTheHandlerOrTheField) {
  q_.SQL()->SetText(u"select ID, NAME from T");
  q_.Open();
  q_.setClassNo(130);
  DB::CFieldInfo info;
  info.FieldName = u"stale";
  EXPECT_FALSE(q_.GetRoFieldInfoOf(u"NOPE", info));
  EXPECT_EQ(U(info.FieldName), "");
  EXPECT_TRUE(q_.GetRoFieldInfoOf(u"NAME", info));
  EXPECT_EQ(U(info.FieldName), "NAME");
  struct Handler {
    int classNo = 0;
    void Call(int no, Data::Db::TField* field, DB::CFieldInfo& i) {
      classNo = no;
      i.FieldName = field->FieldName() + u"!";
      i.Hidden = true;
    }
  } handler;
  q_.OnGetRoFieldInfo = DB::TGetRoFieldInfoEvent(&handler, &Handler::Call);
  EXPECT_TRUE(q_.GetRoFieldInfoOf(u"ID", info));
  EXPECT_EQ(handler.classNo, 130);
  EXPECT_EQ(U(info.FieldName), "ID!");
  EXPECT_TRUE(info.Hidden);
}

TEST_F(RealQueryTest, TheInterfaceObjectLivesWithTheQuery) {
  auto* q = new TDB_RealQuery(nullptr);
  q->setDatabaseName(u"RDB");
  q->SetName(u"qryA");
  EXPECT_EQ(U(q->getDisplayLabel()), "qryA");
  q->setDisplayLabel(u"Answers");
  EXPECT_EQ(U(q->getDisplayLabel()), "Answers");
  DB::AIQuery* iq = DB::AIQuery::Get(q);
  ASSERT_NE(iq, nullptr);
  EXPECT_EQ(iq, q->getIQuery());
  EXPECT_EQ(U(iq->Kind), "RealQuery");
  EXPECT_EQ(iq->DataSet, q);
  EXPECT_EQ(iq->getSQLBuilder(), q->getSQLBuilder());
  EXPECT_EQ(iq->getConnection(), &db_);
  EXPECT_EQ(iq->getSqlDialectTag(), DB::sdFirebird);
  q->setSQL_RowCountLimit(5);
  EXPECT_EQ(U(q->getSQLBuilder()->GetFirebirdSelectLimit()), " rows 1 to 5 ") << "the builder asks the interface";
  Logger logger{nullptr, ""};
  iq->setOnAfterPost(Data::Db::TDataSetNotifyEvent(&logger, &Logger::Call));
  EXPECT_TRUE(bool(q->OnAfterPost));
  q->getSQLBuilder()->setPrimaryKeyFieldName(u"ID");
  EXPECT_EQ(U(q->GetPrimaryKeyFieldName()), "ID");
  q->FetchCanceled = true;
  EXPECT_TRUE(iq->getFetchCanceled());
  delete q;
  EXPECT_EQ(DB::AIQuery::Get(q), nullptr);
}

TEST(RealQueryRegistration, PaletteAndFieldClasses) {
  Db_realquery::Register();
  const auto page = System::Classes::RegisteredComponents(u"TVR_DB");
  EXPECT_EQ(std::count(page.begin(), page.end(), TDB_RealQuery::StaticClass()), 1);
  for (const char16_t* name : {u"TLargeintFieldEx", u"TCurrencyFieldEx", u"TKeyField"})
    EXPECT_NE(System::Classes::GetClass(name), nullptr) << U(name);
}

}  // namespace
