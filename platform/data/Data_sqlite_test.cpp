/*
 * Checks the SQLite dataset and connection against a small database file, and the integer
 * conversions of fields against a plain dataset that needs no database. Every SqliteQueryTest
 * starts from its own freshly filled table, so inserts, updates and deletes in one test do not
 * reach another. The conversion test writes Variants into one field of variant type and reads them
 * back as 32-bit and 64-bit integers.
 */
#include "platform/data/Data_sqlite.h"

#include <gtest/gtest.h>

#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using namespace Data::Sqlite;

class SqliteQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_shared<TSQLiteConnection>(tmp_.ufile("q.db"));
    // The rows hold the awkward cases: non-ASCII text, an integer beyond 32 bits, a blob that
    // starts with a zero byte, texts that look like numbers, and NULLs.
    db_->ExecScript(
        u"CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT, AMOUNT REAL, BIG BIGINT, RAW BLOB);"
        u"INSERT INTO T VALUES (1, 'Ärger', 1.5, 5000000000, x'00ff');"
        u"INSERT INTO T VALUES (2, '42', 2.5, NULL, NULL);"
        u"INSERT INTO T VALUES (3, ' 7', NULL, NULL, NULL);");
  }
  // Members are destroyed in reverse order, so the fixture lets go of the connection before the
  // directory.
  QxTest::TempDir tmp_;
  std::shared_ptr<TSQLiteConnection> db_;
};

TEST_F(SqliteQueryTest, OpenFetchesRowsWithColumnFieldsAndReopens) {
  TSQLiteQuery q(nullptr, db_, u"select * from T where ID >= ? order by ID", {Variant(2)});
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.FieldCount(), 0);
  q.Open();
  ASSERT_EQ(q.FieldCount(), 5);
  // The lower-case name finds the column ID, so the lookup ignores case.
  EXPECT_EQ(q.FieldByName(u"id")->DataType(), ftInteger);
  EXPECT_EQ(q.FieldByName(u"NAME")->DataType(), ftWideString);
  EXPECT_EQ(q.FieldByName(u"AMOUNT")->DataType(), ftFloat);
  EXPECT_EQ(q.FieldByName(u"BIG")->DataType(), ftLargeint);
  EXPECT_EQ(q.FieldByName(u"RAW")->DataType(), ftBlob);
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 2);
  q.Next();
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 3);
  q.Next();
  EXPECT_TRUE(q.Eof());
  EXPECT_THROW(q.Edit(), EDatabaseError);  // rows are read, not written back
  q.Close();
  EXPECT_EQ(q.RecordCount(), 0);
  // The bound 2 survives the close, so the second run finds rows 2, 3 and 4. The field count stays
  // at five because the definitions are reused.
  db_->ExecSQL(u"insert into T (ID) values (?)", {Variant(4)});
  q.Open();  // runs the statement again
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(q.FieldCount(), 5);
}

TEST_F(SqliteQueryTest, ValuesKeepTheirStorageClass) {
  TSQLiteQuery q(nullptr, db_,
                 u"select NAME, BIG, RAW, 1 + 1 as TWO, 0.5 as HALF, NULL as EMPTY_COL, 'Grüße' as MIXED from T");
  q.Open();
  EXPECT_EQ(q.FieldByName(u"NAME")->AsString(), u"Ärger");
  EXPECT_EQ(q.FieldByName(u"MIXED")->AsString(), u"Grüße");
  EXPECT_EQ(q.FieldByName(u"BIG")->AsLargeInt(), 5000000000LL);
  System::TBytes raw = System::VarToBytes(q.FieldByName(u"RAW")->Value());
  ASSERT_EQ(raw.Length(), 2);
  // The zero byte in front does not cut the blob short.
  EXPECT_EQ(raw[1], 0xFF);
  // Expression columns take the type of their first value.
  EXPECT_EQ(q.FieldByName(u"TWO")->DataType(), ftLargeint);
  EXPECT_EQ(q.FieldByName(u"HALF")->DataType(), ftFloat);
  // NULL in every row shows no storage class, so the type falls back to wide text.
  EXPECT_EQ(q.FieldByName(u"EMPTY_COL")->DataType(), ftWideString);
  EXPECT_TRUE(q.FieldByName(u"EMPTY_COL")->IsNull());
}

TEST_F(SqliteQueryTest, ParametersAreValuesNotSql) {
  const UnicodeString hostile = u"x'); DROP TABLE T; --";
  // Pasted into the SQL, the quote would end the literal and the DROP would become a statement of
  // its own. Bound, the text is stored and read back unchanged.
  EXPECT_EQ(db_->ExecSQL(u"update T set NAME = ? where ID = ?", {Variant(hostile), Variant(1)}), 1);
  TSQLiteQuery q(nullptr, db_, u"select NAME from T where ID = 1");
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsString(), hostile);
}

TEST_F(SqliteQueryTest, ErrorsRaiseAndQueriesAreCounted) {
  EXPECT_THROW(TSQLiteQuery(nullptr, db_, u"select NOPE from T"), ESQLiteError);
  // This statement prepares without error; the clash shows when it is stepped.
  EXPECT_THROW(db_->ExecSQL(u"insert into T (ID) values (?)", {Variant(1)}), ESQLiteError);  // key taken
  // The query that failed above raised before it was counted.
  EXPECT_EQ(db_->LiveQueries(), 0);
  {
    auto* q = new TSQLiteQuery(nullptr, db_, u"select 1");
    // A query counts from its construction, whether or not it is opened.
    EXPECT_EQ(db_->LiveQueries(), 1);
    delete q;
  }
  EXPECT_EQ(db_->LiveQueries(), 0);
}

TEST_F(SqliteQueryTest, TransactionsAndQueriesOutlivingTheirOwner) {
  EXPECT_FALSE(db_->InTransaction());
  db_->StartTransaction();
  EXPECT_TRUE(db_->InTransaction());
  EXPECT_THROW(db_->StartTransaction(), ESQLiteError);
  db_->ExecSQL(u"delete from T");
  {
    TSQLiteQuery q(nullptr, db_, u"select count(*) from T");
    q.Open();
    // A query on the same connection sees the uncommitted delete.
    EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
  }
  db_->Rollback();
  EXPECT_FALSE(db_->InTransaction());
  EXPECT_THROW(db_->Rollback(), ESQLiteError);
  auto q = std::make_unique<TSQLiteQuery>(nullptr, db_, u"select count(*) from T");
  // The statement is prepared but not yet run, so opening it needs a live connection. The rollback
  // has brought the three rows back.
  db_.reset();  // the query keeps the connection
  q->Open();
  EXPECT_EQ(q->Fields(0)->AsInteger(), 3);
}

// Integer access by the value's kind: numbers convert, texts follow the Val rules.
TEST(FieldConversion, AsIntegerAndAsLargeInt) {
  TDataSet ds(nullptr);
  ds.SetName(u"DS");
  ds.FieldDefs().Add(u"V", ftVariant);
  ds.Open();
  TField* f = ds.Fields(0);
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. In a text, "$" marks
  // hexadecimal ("$10" is 16) and leading blanks are skipped.
  struct Case {
    Variant value;
    int expected;
  } ok[] = {{Variant::Null(), 0}, {Variant(826), 826}, {Variant(u"276"), 276}, {Variant(u"$10"), 16},
            {Variant(2.5), 2}, {Variant(3.5), 4}, {Variant(u" 40"), 40}};
  for (const Case& c : ok) {
    ds.Append();
    f->SetValue(c.value);
    ds.Post();
    EXPECT_EQ(f->AsInteger(), c.expected) << System::VarToStr(c.value).ToUtf8();
    EXPECT_EQ(f->AsLargeInt(), c.expected);
  }
  // Texts are stricter than numbers: a fraction or a trailing blank is an error, and so is an
  // empty text, although Null reads as 0.
  for (const Variant& bad : {Variant(u"GB"), Variant(u""), Variant(u"27.6"), Variant(u"276 ")}) {
    ds.Append();
    f->SetValue(bad);
    ds.Post();
    EXPECT_THROW(f->AsInteger(), System::Sysutils::EConvertError) << System::VarToStr(bad).ToUtf8();
    EXPECT_THROW(f->AsLargeInt(), System::Sysutils::EConvertError);
  }
  ds.Append();
  // Above 2147483647, so it fits the 64-bit read and the 32-bit one must raise instead of
  // wrapping.
  f->SetValue(Variant(u"5000000000"));
  ds.Post();
  EXPECT_EQ(f->AsLargeInt(), 5000000000LL);
  EXPECT_THROW(f->AsInteger(), System::Sysutils::EConvertError);
  ds.Append();
  f->SetValue(Variant(true));
  ds.Post();
  // Written as try and catch because the message is checked too; ADD_FAILURE reports the case
  // where nothing is raised.
  try {
    f->AsInteger();
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, u"Cannot access field 'V' as type Integer");
  }
}

}  // namespace
