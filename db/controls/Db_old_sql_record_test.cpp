// SQL records: reading a row, the change rule, null flags, typed access, the blob cache,
// copies, the debug dump, and the SQL literals written into SQLite and embedded Firebird
// tables and read back with the engines' own programs.
#include "db/controls/Db_old_sql_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/Btl_str_csetdecimalseparator.h"
#include "db/datasets/Db_datasetutils.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "testsupport/FbServer.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using DB_OLD::ASQL_Record;
using DB_OLD::CSQL_Record;
using System::UnicodeString;
using System::Sysutils::EConvertError;
using System::Sysutils::FormatSettings;
using System::Sysutils::TFormatSettings;

// UTF-8 lets the tests compare with plain literals and keeps failure messages readable.
std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Swaps the global format settings and restores them in the destructor, so a test that ends early
// does not leak the German formats into the next one. It has to exist before a record is read,
// because the texts are formatted at that moment.
class CGermanLocale {
 public:
  CGermanLocale() : saved_(FormatSettings) { FormatSettings = TFormatSettings::Create(u"de-DE"); }
  ~CGermanLocale() { FormatSettings = saved_; }

 private:
  TFormatSettings saved_;
};

// K_ID, N (integer), NAME, X (float), C (currency), FLAG, MEMO; rows 17/1/Pump and 18 with nulls.
std::unique_ptr<TClientDataSet> Rows() {
  // No owner component is given, so the unique_ptr alone owns the dataset.
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  // The order of these definitions fixes the indexes the tests use, such as 1 for N, 2 for NAME, 3
  // for X and 6 for MEMO.
  ds->FieldDefs().Add(u"K_ID", ftLargeint);
  ds->FieldDefs().Add(u"N", ftInteger);
  ds->FieldDefs().Add(u"NAME", ftWideString, 40);
  ds->FieldDefs().Add(u"X", ftFloat);
  ds->FieldDefs().Add(u"C", ftCurrency);
  ds->FieldDefs().Add(u"FLAG", ftBoolean);
  ds->FieldDefs().Add(u"MEMO", ftMemo);
  ds->CreateDataSet();
  ds->Append();
  ds->FieldByName(u"K_ID")->SetAsLargeInt(17);
  ds->FieldByName(u"N")->SetAsInteger(1);
  ds->FieldByName(u"NAME")->SetAsString(u"Pump");
  ds->FieldByName(u"X")->SetAsFloat(3.5);
  ds->FieldByName(u"FLAG")->SetAsBoolean(true);
  ds->FieldByName(u"MEMO")->SetAsString(u"long text");
  ds->Post();
  // Only the key is set, which leaves the other columns null; C is null in both rows.
  ds->Append();
  ds->FieldByName(u"K_ID")->SetAsLargeInt(18);
  ds->Post();
  // Ends on the row with key 17, which a new record then reads.
  ds->First();
  return ds;
}

// Finds its row by K_ID.
class CKeyRecord : public CSQL_Record {
 public:
  using CSQL_Record::CSQL_Record;
  // The key comes from the record's own texts, so the row is found wherever the cursor stands.
  bool Locate(TDataSet* ds) override { return DB::Locate(ds, u"K_ID", GetIDValueByName(u"K_ID")); }
};

TEST(DbOldSqlRecord, ReadAndClear) {
  CGermanLocale german;
  auto ds = Rows();
  CSQL_Record read(ds.get(), true);
  EXPECT_FALSE(read.IsDirty());
  // 3.5 appears with a comma, and the null column C shows as an empty text; only IsNullByName
  // tells it from an empty one.
  EXPECT_EQ(S(read.getDebug()), "[K_ID=17],[N=1],[NAME=Pump],[X=3,5],[C=],[FLAG=True],[MEMO=long text]");
  EXPECT_FALSE(read.IsNull(1));
  EXPECT_TRUE(read.IsNullByName(u"C"));
  EXPECT_EQ(read.getValueCount(), 7);

  CSQL_Record blank(ds.get(), false);
  EXPECT_EQ(S(blank.getDebug()), "[K_ID=],[N=],[NAME=],[X=],[C=],[FLAG=],[MEMO=]");
  // Clear leaves the columns empty but not null, unlike a null column that was read from a row.
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(blank.IsNull(i) || blank.IsFieldDirty(i));

  // A closed dataset is opened.
  ds->Close();
  CSQL_Record opened(ds.get(), true);
  EXPECT_TRUE(ds->Active());

  // A record without a dataset has no values list, and getDebug returns before it asks for any
  // field.
  CSQL_Record none;
  EXPECT_EQ(S(none.getDebug()), "");
  EXPECT_THROW(read.GetDisplayValueByName(u"NOPE"), EDatabaseError);
}

// The change rule: which writes count, from a clean record each time.
TEST(DbOldSqlRecord, ChangeRule) {
  auto ds = Rows();
  // The step is a plain function pointer, which the lambdas convert to as they capture nothing.
  // The last three members hold the state expected after the step.
  struct Case {
    const char* name;
    bool secondRow;  // its N is null
    void (*step)(ASQL_Record&);
    bool dirty;
    bool nullAfter;
    const char* text;
  } cases[] = {
      {"same text", false, [](ASQL_Record& r) { r.SetDisplayValueByName(u"N", u"1"); }, false, false, "1"},
      {"other text", false, [](ASQL_Record& r) { r.SetDisplayValueByName(u"N", u"2"); }, true, false, "2"},
      {"empty into null", true, [](ASQL_Record& r) { r.SetDisplayValueByName(u"N", u""); }, false, true, ""},
      {"text into null", true, [](ASQL_Record& r) { r.SetValueByName(u"N", u"4"); }, true, false, "4"},
      {"SetNull on null", true, [](ASQL_Record& r) { r.SetNullByName(u"N"); }, false, true, ""},
      {"SetNull on value", false, [](ASQL_Record& r) { r.SetNullByName(u"N"); }, true, true, ""},
      {"bool true", false, [](ASQL_Record& r) { r.SetIntValueByName(u"N", true); }, false, false, "1"},
      {"bool false", false, [](ASQL_Record& r) { r.SetIntValueByName(u"N", false); }, true, false, "0"},
      {"int64", false, [](ASQL_Record& r) { r.SetIntValueByName(u"N", int64_t(5000000000)); }, true, false,
       "5000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cursor goes back each time because the cases share one dataset and some of them read the
    // second row.
    ds->First();
    if (c.secondRow) ds->Next();
    CSQL_Record r(ds.get(), true);
    c.step(r);
    EXPECT_EQ(r.IsDirty(), c.dirty);
    EXPECT_EQ(r.IsFieldDirty(1), c.dirty);
    // The neighbouring column shows that a write flags only its own column.
    EXPECT_FALSE(r.IsFieldDirty(2));
    EXPECT_EQ(r.IsNull(1), c.nullAfter);
    // The int64 case keeps "5000000000" in a 32-bit integer column: the record stores the text
    // without checking the column's range.
    EXPECT_EQ(S(r.GetDisplayValue(1)), c.text);
  }
  // An empty text into a non-null empty column counts, and the column stays non-null.
  CSQL_Record blank(ds.get(), false);
  // The column is empty but its null flag is off, and that mismatch makes the write count.
  blank.SetDisplayValue(2, u"");
  EXPECT_TRUE(blank.IsDirty());
  EXPECT_FALSE(blank.IsNull(2));
  blank.SetDirtys(false);
  EXPECT_FALSE(blank.IsDirty() || blank.IsFieldDirty(2));
  // Setting the flags reaches columns that were never written, here FLAG at index 5.
  blank.SetDirtys(true);
  EXPECT_TRUE(blank.IsFieldDirty(5));
}

TEST(DbOldSqlRecord, TypedAccessAndEmptyTexts) {
  CGermanLocale german;
  auto ds = Rows();
  ds->Next();  // everything but K_ID null
  CSQL_Record r(ds.get(), true);
  // The "0" is added only in the access by name; the next line reads the same column by index and
  // gets the empty text.
  EXPECT_EQ(S(r.GetValueByName(u"N")), "0");
  EXPECT_EQ(S(r.GetValue(1)), "");
  EXPECT_EQ(S(r.GetValueByName(u"C")), "");  // currency is not read as 0
  EXPECT_EQ(S(r.GetValueByName(u"X")), "0");
  EXPECT_EQ(S(r.GetValueByName(u"FLAG")), "0");
  // Through the index the value is empty and not "0", so the getter's own check for empty texts
  // gives the 0.
  EXPECT_EQ(r.GetIntValue(1), 0);
  EXPECT_EQ(r.GetIntValueByName(u"N"), 0);
  EXPECT_EQ(r.GetIDValue(1), 0);
  EXPECT_EQ(r.GetFloatValue(3), 0.0);
  EXPECT_EQ(r.GetIDValueByName(u"K_ID"), 18);

  // 5000000000 does not fit in 32 bits, so it must be read back with the 64-bit getter.
  r.SetIDValueByName(u"K_ID", 5000000000LL);
  EXPECT_EQ(r.GetInt64ValueByName(u"K_ID"), 5000000000LL);
  r.SetFloatValueByName(u"X", 2.25);
  // The setter formats with the current separator, so the stored text has a comma and the getter
  // has to read it back.
  EXPECT_EQ(S(r.GetDisplayValueByName(u"X")), "2,25");
  EXPECT_EQ(r.GetFloatValueByName(u"X"), 2.25);
  r.SetDisplayValueByName(u"X", u"1.5");  // either separator reads
  EXPECT_EQ(r.GetFloatValue(3), 1.5);
  r.SetIntValue(1, 7);
  EXPECT_EQ(r.GetIntValueByName(u"N"), 7);

  // The record takes any text, and a text that is no number fails only when it is read as one.
  r.SetDisplayValueByName(u"N", u"seven");
  EXPECT_THROW(r.GetIntValue(1), EConvertError);
  EXPECT_THROW(r.GetIDValueByName(u"N"), EConvertError);
  r.SetDisplayValueByName(u"X", u"x");
  EXPECT_THROW(r.GetFloatValue(3), EConvertError);

  EXPECT_EQ(r.GetIndex(u"NAME"), 2);
  EXPECT_EQ(r.GetDataType(u"C"), ftCurrency);
  EXPECT_EQ(r.GetFieldKind(u"NAME"), fkData);
}

TEST(DbOldSqlRecord, Literals) {
  CGermanLocale german;
  auto ds = Rows();
  CSQL_Record r(ds.get(), true);
  EXPECT_EQ(S(r.GetUpdateStringByName(u"N")), "'1'");
  EXPECT_EQ(S(r.GetUpdateStringByName(u"C")), "NULL");
  // The text NULL must come out quoted, in contrast to the null flag of C above.
  r.SetDisplayValueByName(u"NAME", u"NULL");
  EXPECT_EQ(S(r.GetUpdateStringByName(u"NAME")), "'NULL'");
  {
    BTL::CSetDecimalSeparator point('.');
    EXPECT_EQ(S(r.GetUpdateStringByName(u"X")), "'3.5'");
  }
  // The comma is back after the block, yet the literal is the same, so it does not depend on the
  // separator in force.
  EXPECT_EQ(S(r.GetUpdateStringByName(u"X")), "'3.5'");
  EXPECT_EQ(S(r.GetUpdateStringByName(u"FLAG")), "1");  // no database boolean here
}

TEST(DbOldSqlRecord, BlobCache) {
  auto ds = Rows();
  CKeyRecord r(ds.get(), true);
  ds->Next();  // the record does not depend on the cursor
  // The cursor is on key 18, so this text can only come from finding the row of key 17.
  EXPECT_EQ(S(r.GetBlobValueByName(u"MEMO")), "long text");
  EXPECT_EQ(ds->FieldByName(u"K_ID")->AsLargeInt(), 18);  // back on its row
  // Goes back to key 17 and changes its memo, so a second read of the dataset would return a
  // different text.
  ds->Prior();
  ds->Edit();
  ds->FieldByName(u"MEMO")->SetAsString(u"changed below");
  ds->Post();
  EXPECT_EQ(S(r.GetBlobValueByName(u"MEMO")), "long text");  // cached

  // Equal to the cached text, so it does not count, although the dataset holds "changed below" by
  // now.
  r.SetBlobValueByName(u"MEMO", u"long text");
  EXPECT_FALSE(r.IsDirty());
  r.SetBlobValueByName(u"MEMO", u"new");
  EXPECT_TRUE(r.IsDirty());
  EXPECT_TRUE(r.IsFieldDirty(6));
  // The values list still has the text read at construction; the new one is only in the cache.
  EXPECT_EQ(S(r.GetDisplayValue(6)), "long text");  // the values list is not touched
  EXPECT_EQ(r.getBlobValues().size(), 1u);

  // Clear and SetValues keep the cache; a copy takes it.
  r.SetValues(nullptr);
  EXPECT_EQ(S(r.GetBlobValueByName(u"MEMO")), "new");
  // The copy is a plain CSQL_Record whose Locate returns false, so "new" can only come from the
  // copied cache.
  CSQL_Record copy(r);
  EXPECT_EQ(S(copy.GetBlobValueByName(u"MEMO")), "new");

  // Without its row: empty and not cached.
  CKeyRecord lost(ds.get(), false);
  // No row has key 99. The empty result is not kept, so the cache stays empty.
  lost.SetIDValueByName(u"K_ID", 99);
  EXPECT_EQ(S(lost.GetBlobValueByName(u"MEMO")), "");
  EXPECT_TRUE(lost.getBlobValues().empty());
  CSQL_Record plain(ds.get(), true);  // no key of its own
  EXPECT_EQ(S(plain.GetBlobValueByName(u"MEMO")), "");
}

TEST(DbOldSqlRecord, CopiesAndAssignments) {
  auto ds = Rows();
  // Two datasets with the same columns: the dataset pointer shows which one a record holds, while
  // the names resolve alike in both.
  auto other = Rows();
  CSQL_Record a(ds.get(), true);
  a.SetDisplayValueByName(u"NAME", u"Valve");
  a.SetNullByName(u"N");

  CSQL_Record copy(a);
  EXPECT_EQ(copy.GetDataSet(), ds.get());
  EXPECT_TRUE(copy.IsDirty() && copy.IsNull(1) && copy.IsFieldDirty(2));
  EXPECT_EQ(S(copy.getDebug()), S(a.getDebug()));
  // Changing the source after the copy shows that the two do not share a list.
  a.SetDisplayValueByName(u"NAME", u"Other");
  EXPECT_EQ(S(copy.GetDisplayValue(2)), "Valve");  // values of its own

  CSQL_Record b(other.get(), false);
  // Both sides are a CSQL_Record, so the dataset is taken over along with the values.
  b = copy;
  EXPECT_EQ(b.GetDataSet(), ds.get());
  EXPECT_EQ(S(b.GetDisplayValue(2)), "Valve");
  // Self-assignment must leave the texts as they are.
  b = b;
  EXPECT_EQ(S(b.GetDisplayValue(2)), "Valve");

  // From a plain base reference: the base part, the dataset stays.
  CSQL_Record c(other.get(), false);
  // The static type of the reference selects the overload that keeps the dataset; assigning a
  // directly would take its dataset too.
  const ASQL_Record& base = a;
  c = base;
  EXPECT_EQ(c.GetDataSet(), other.get());
  EXPECT_EQ(S(c.GetDisplayValue(2)), "Other");
  EXPECT_TRUE(c.IsNull(1));

  CSQL_Record empty;
  // The cast selects the same overload. The source has no values list, so the target drops its own
  // and returns null.
  c = static_cast<const ASQL_Record&>(empty);
  EXPECT_EQ(c.getValues(), nullptr);
}

// ---------------------------------------------------------------------------
// The literals of one row written into a real table by an UPDATE built from them.
class DbOldSqlRecordDb : public ::testing::Test {
 protected:
  void Connect(const char* provider) {
    if (std::string(provider) == "SQLite") {
      // The path is kept for the engine's own program, which reads the file without this
      // connection.
      file_ = t_.file("r.db");
      Data::Sqlite::TSQLiteConnection make(t_.ufile("r.db"));
      c_.SetProviderName(u"SQLite");
      c_.SetDatabase(t_.ufile("r.db"));
    } else {
      file_ = t_.file("r.fdb");
      c_.SetProviderName(u"InterBase");
      c_.SetDatabase(QxTest::MakeFbDatabase(t_.path(), "r.fdb"));
    }
    c_.Connect();
  }

  // Reads row 1, sets the values, and writes them with "." standing in for the comma.
  void WriteRow(bool dates) {
    Uni::TUniQuery q(nullptr);
    q.SetConnection(&c_);
    q.SQL()->SetText(u"SELECT * FROM T WHERE K_ID = 1");
    q.Open();
    // The row is read under the German settings, so the stored 0.25 becomes "0,25" and the new
    // value is given as "3,5".
    CSQL_Record r(&q, true);
    r.SetDisplayValueByName(u"N", u"5");
    r.SetDisplayValueByName(u"NAME", u"O'Brien");
    r.SetDisplayValueByName(u"NOTE", u"NULL");
    r.SetNullByName(u"GONE");
    r.SetDisplayValueByName(u"X", u"3,5");
    r.SetDisplayValueByName(u"FLAG", u"True");
    r.SetDisplayValueByName(u"OFF", u"False");
    // The SQLite table has no D and TS columns, and a write to an unknown name would raise.
    if (dates) {
      r.SetDisplayValueByName(u"D", u"21.12.2026");
      r.SetDisplayValueByName(u"TS", u"21.12.2026 10:30:15");
    }
    UnicodeString sql;
    {
      BTL::CSetDecimalSeparator point('.');
      sql = u"UPDATE T SET ";
      bool first = true;
      for (const char16_t* name : {u"N", u"NAME", u"NOTE", u"GONE", u"X", u"FLAG", u"OFF", u"D", u"TS"}) {
        // The views compare characters; comparing the two pointers would compare addresses.
        if (!dates && (name == std::u16string_view(u"D") || name == std::u16string_view(u"TS"))) continue;
        sql += UnicodeString(first ? u"" : u", ") + name + u" = " + r.GetUpdateStringByName(name);
        first = false;
      }
      sql += u" WHERE K_ID = 1";
      // Kept for the tests because the engines differ: "1" for SQLite and "TRUE" for Firebird.
      flagLiteral_ = S(r.GetUpdateStringByName(u"FLAG"));
    }
    // The query still has the row open, so it is closed before the update runs.
    q.Close();
    QxTest::UniExec(c_, sql);
    // Disconnecting releases the database file before the engine's own program opens it.
    c_.Disconnect();
  }

  // Members are destroyed in reverse order: the connection goes before the temporary directory
  // that holds its file, and the locale is restored after both.
  CGermanLocale german_;
  QxTest::TempDir t_;
  Uni::TUniConnection c_{nullptr};
  std::string file_;
  std::string flagLiteral_;
};

TEST_F(DbOldSqlRecordDb, SqliteIntegerFlags) {
  Connect("SQLite");
  QxTest::UniExec(c_,
                  u"CREATE TABLE T (K_ID INTEGER PRIMARY KEY, N INTEGER, NAME TEXT, NOTE TEXT, GONE TEXT, X REAL, "
                  u"FLAG BOOLEAN, OFF BOOLEAN)");
  // FLAG starts as 0 and OFF as 1, the opposite of what WriteRow sets, so a flag that was not
  // written would show.
  QxTest::UniExec(c_, u"INSERT INTO T VALUES (1, 0, 'a', 'b', 'c', 0.25, 0, 1)");
  WriteRow(false);
  // typeof shows that the quoted literals did not stay texts: the column types turn '5' into an
  // integer and '3.5' into a real.
  EXPECT_EQ(QxTest::SqliteCli(file_,
                              "SELECT N, typeof(N), NAME, NOTE, GONE IS NULL, X, typeof(X), FLAG, typeof(FLAG), OFF, "
                              "typeof(OFF) FROM T"),
            "5|integer|O'Brien|NULL|1|3.5|real|1|integer|0|integer\n");
  EXPECT_EQ(flagLiteral_, "1");
}

TEST_F(DbOldSqlRecordDb, FirebirdBooleansAndDates) {
  Connect("InterBase");
  QxTest::UniExec(c_,
                  u"CREATE TABLE T (K_ID BIGINT NOT NULL PRIMARY KEY, N INTEGER, NAME VARCHAR(40), NOTE VARCHAR(20), "
                  u"GONE VARCHAR(20), X DOUBLE PRECISION, FLAG BOOLEAN, OFF BOOLEAN, D DATE, TS TIMESTAMP)");
  QxTest::UniExec(c_, u"INSERT INTO T VALUES (1, 0, 'a', 'b', 'c', 0.25, FALSE, TRUE, NULL, NULL)");
  WriteRow(true);
  // COALESCE is needed because joining a NULL with || would make the whole line NULL. X is
  // multiplied by 10 and cast, so 3.5 shows as 35 and no float formatting gets into the
  // comparison.
  const std::string out = QxTest::IsqlWords(QxTest::IsqlEmbedded(
      file_,
      "SET HEADING OFF; SELECT N || '|' || NAME || '|' || NOTE || '|' || COALESCE(GONE, '<null>') || '|' || "
      "CAST(X * 10 AS INTEGER) || '|' || IIF(FLAG, 'T', 'F') || IIF(OFF, 'T', 'F') || '|' || D || '|' || "
      "CAST(TS AS VARCHAR(30)) FROM T;"));
  EXPECT_EQ(flagLiteral_, "TRUE");
  // The German texts 21.12.2026 and 21.12.2026 10:30:15 come back as the same day and time, and
  // "TF" is FLAG followed by OFF.
  EXPECT_EQ(out, "5|O'Brien|NULL|<null>|35|TF|2026-12-21|2026-12-21 10:30:15.0000") << out;
}

}  // namespace
