// Statement texts, the locate condition, the sorting comparison, and INSERT / UPDATE run on
// a real SQLite file and read back by the sqlite3 program.
#include "db/access/Db_sql.h"

#include <gtest/gtest.h>

#include <string>

#include "db/access/Udac_sql.h"
#include "platform/data/Data_fields.h"
#include "platform/data/Data_uni.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/rtl/Rtl_formatsettings.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace {

using DB::CSQL;
using DB::CSQL_Insert;
using DB::CSQL_Update;
using System::AnsiString;
using System::UnicodeString;
using System::Variant;
using System::Classes::TStringList;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Sets the decimal separator for the test and puts it back.
struct DecimalSeparator {
  explicit DecimalSeparator(System::WideChar c) { System::Sysutils::FormatSettings.DecimalSeparator = c; }
  ~DecimalSeparator() { System::Sysutils::FormatSettings.DecimalSeparator = saved; }
  System::WideChar saved = System::Sysutils::FormatSettings.DecimalSeparator;
};

// ---------------------------------------------------------------------------
TEST(DbSqlTemplate, ValuesFillThePlaceholdersInOrder) {
  DecimalSeparator comma(u',');
  // Each value fills the next placeholder; one value too many changes nothing.
  CSQL two(u"select * from T where A = '$$' and B = $$");
  two << u"x" << 5 << u"left over";
  EXPECT_EQ(S(two), "select * from T where A = 'x' and B = 5");

  // A value holding the placeholder text is not filled by the next value.
  CSQL inner(u"A = '$$' and B = '$$'");
  inner << u"p$$q" << u"r";
  EXPECT_EQ(S(inner), "A = 'p$$q' and B = 'r'");

  // Other placeholders, both character kinds; the placeholder is case-sensitive.
  CSQL narrow("%V", u"X=%v, Y=%V");
  narrow << "1";
  EXPECT_EQ(S(narrow), "X=%v, Y=1");
  CSQL wide(u"??", u"?? and ??");
  wide << AnsiString("a") << UnicodeString(u"b");
  EXPECT_EQ(S(wide), "a and b");
  EXPECT_EQ(std::string(AnsiString(wide).c_str()), "a and b");

  struct Case {
    const char* what;
    Variant value;
    const char* text;
  } variants[] = {
      {"integer", Variant(42), "42"},
      {"text, not quoted", Variant(UnicodeString(u"O'Neil")), "O'Neil"},
      {"null", System::Variants::Null(), ""},
  };
  for (const Case& c : variants) {
    CSQL sql(u"[$$]");
    sql << c.value;
    EXPECT_EQ(S(sql), std::string("[") + c.text + "]") << c.what;
  }

  struct Number {
    double value;
    const char* text;
  } numbers[] = {{1.5, "1.5"}, {-0.25, "-0.25"}, {0.1 + 0.2, "0.3"}, {1e20, "1E20"}, {3.0, "3"}};
  for (const Number& n : numbers) {
    CSQL sql(u"V=$$");
    sql << n.value;
    EXPECT_EQ(S(sql), std::string("V=") + n.text) << n.value;
  }
  EXPECT_EQ(System::Sysutils::FormatSettings.DecimalSeparator, u',');

  CSQL big(u"$$");
  big << static_cast<__int64>(9007199254740993LL);
  EXPECT_EQ(S(big), "9007199254740993");
}

// ---------------------------------------------------------------------------
TEST(DbSqlInsert, ListsGrowByTheirRules) {
  CSQL_Insert ins(u"T");
  EXPECT_EQ(S(ins), "");
  ins.Add(u"A", u"O'Brien");
  ins.AddParam(u"B");
  ins.AddNull(u"C");
  ins.Add(u"D", u"skipped", false);
  ins.AddParam(u"E", false);
  ins.AddNull(u"F", false);
  ins.AddStr(u"G", u"abcdef", true, 3);
  ins.AddStr(u"H", u"abcdef", true, 0);
  ins.AddStr(u"I", u"x", false, 3);
  EXPECT_EQ(S(ins), "insert into T (A,B,C,G,H) values ('O''Brien',:B, NULL,'abc','abcdef')");

  // The first column of each kind starts the lists without a separator.
  struct Case {
    const char* what;
    void (*add)(CSQL_Insert&);
    const char* sql;
  } firsts[] = {
      {"Add", [](CSQL_Insert& i) { i.Add(u"A", u""); }, "insert into T (A) values ('')"},
      {"AddParam", [](CSQL_Insert& i) { i.AddParam(u"A"); }, "insert into T (A) values (:A)"},
      {"AddNull", [](CSQL_Insert& i) { i.AddNull(u"A"); }, "insert into T (A) values (NULL)"},
  };
  for (const Case& c : firsts) {
    CSQL_Insert i(u"T");
    c.add(i);
    EXPECT_EQ(S(i), c.sql) << c.what;
  }

  ins.Clear();
  EXPECT_EQ(S(ins), "");
  TStringList names, values;
  names.SetCommaText(u"X,Y");
  values.Add(u"1");
  EXPECT_THROW(ins.Add(&names, &values), System::Classes::EStringListError);
  EXPECT_EQ(S(ins), "") << "nothing added before the error";
  values.Add(u"it's");
  ins.Add(&names, &values);
  ins.AddParams(&names);
  EXPECT_EQ(S(ins), "insert into T (X,Y,X,Y) values ('1','it''s',:X,:Y)");
}

TEST(DbSqlUpdate, OnlyAddNullGivesSqlNull) {
  CSQL_Update up(u"T", u"ID=1");
  EXPECT_EQ(S(up), "") << "no column";
  up.Add(u"A", u"NULL");
  up.AddNull(u"B");
  up.Add(u"C", u"");
  up.Add(u"D", u"x'y");
  up.Add(u"E", u"no", false);
  up.AddNull(u"F", false);
  EXPECT_EQ(S(up), "update T set A = 'NULL',B = NULL,C = '',D = 'x''y' where ID=1");

  CSQL_Update four(u"T", u"NAME", u" = ", u"d'Arc");
  four.Add(u"A", u"1");
  EXPECT_EQ(S(four), "update T set A = '1' where NAME = 'd''Arc'");
  four.Where(u"ID", u">", u"5");
  EXPECT_EQ(S(four), "update T set A = '1' where ID>'5'");

  four.Clear();
  EXPECT_EQ(S(four), "");
  four.Add(u"A", u"2");
  EXPECT_EQ(S(four), "update T set A = '2'") << "no condition after Clear";

  TStringList names, values;
  names.SetCommaText(u"X,Y");
  values.Add(u"1");
  EXPECT_THROW(four.Add(&names, &values), System::Classes::EStringListError);
  EXPECT_EQ(S(four), "update T set A = '2'");
}

TEST(DbSqlPairs, EachValueGoesInOnceAsItsLiteral) {
  DecimalSeparator comma(u',');
  BTL::CNameValuePairs pairs;
  pairs.Add(u"T1", Variant(UnicodeString(u"it's")));
  pairs.Add(u"N1", Variant(7));
  pairs.Add(u"D1", Variant(2.5));
  pairs.Add(u"Z1", System::Variants::Null());
  pairs.Add(u"DT", System::Variants::VarFromDateTime(System::Sysutils::EncodeDate(2024, 3, 9)));

  CSQL_Insert ins(u"T");
  ins.AddFieldValuePairs(pairs);
  EXPECT_EQ(S(ins), "insert into T (T1,N1,D1,Z1,DT) values ('it''s',7,2.5,NULL,'2024-03-09')");
  CSQL_Update up(u"T", u"ID=1");
  up.AddFieldValuePairs(pairs);
  EXPECT_EQ(S(up), "update T set T1 = 'it''s',N1 = 7,D1 = 2.5,Z1 = NULL,DT = '2024-03-09' where ID=1");

  // A value without a literal: nothing of the pairs goes in.
  BTL::CNameValuePairs bad;
  bad.Add(u"A", Variant(1));
  bad.Add(u"B", System::Variants::VarArrayOf({Variant(1), Variant(2)}));
  CSQL_Insert ins2(u"T");
  EXPECT_THROW(ins2.AddFieldValuePairs(bad), System::Sysutils::EConvertError);
  EXPECT_EQ(S(ins2), "");
}

// ---------------------------------------------------------------------------
class DbSqlExecute : public ::testing::Test {
 protected:
  DbSqlExecute() {
    file_ = tmp_.file("t.db");
    QxTest::SqliteCli(file_, "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT, NOTE TEXT)");
    db_.SetProviderName(u"SQLite");
    db_.SetDatabase(UnicodeString(file_.c_str()));
    db_.Connect();
    UDAC::ADSQL::DefaultConnection = &db_;
  }
  ~DbSqlExecute() override { UDAC::ADSQL::DefaultConnection = saved_; }

  QxTest::TempDir tmp_;
  std::string file_;
  Uni::TUniConnection db_{nullptr};
  Uni::TUniConnection* saved_ = UDAC::ADSQL::DefaultConnection;
};

TEST_F(DbSqlExecute, InsertAndUpdateWithQuotesReadBackUnchanged) {
  CSQL_Insert ins(u"T");
  ins.Add(u"ID", u"1");
  ins.Add(u"NAME", u"O'Brien's \"pub\"");
  ins.AddNull(u"NOTE");
  ins.Execute();
  EXPECT_EQ(QxTest::SqliteCli(file_, "SELECT ID, NAME, NOTE IS NULL FROM T"), "1|O'Brien's \"pub\"|1\n");

  CSQL_Update up(u"T", u"NAME", u" = ", u"O'Brien's \"pub\"");
  up.Add(u"NOTE", u"NULL");
  up.Add(u"NAME", u"it''s");
  up.Execute();
  EXPECT_EQ(QxTest::SqliteCli(file_, "SELECT ID, NAME, NOTE, typeof(NOTE) FROM T"), "1|it''s|NULL|text\n");

  CSQL_Update toNull(u"T", u"ID=1");
  toNull.AddNull(u"NOTE");
  toNull.Execute();
  EXPECT_EQ(QxTest::SqliteCli(file_, "SELECT NOTE IS NULL FROM T"), "1\n");
}

// The statement runs through a query: texts that look like its parameters or macros stay
// texts.
TEST_F(DbSqlExecute, ParameterAndMacroLookalikesInTextsGoInUnchanged) {
  CSQL_Insert ins(u"T");
  ins.Add(u"ID", u"3");
  ins.Add(u"NAME", u":ID &NAME ::x");
  ins.Execute();
  EXPECT_EQ(QxTest::SqliteCli(file_, "SELECT ID, NAME FROM T"), "3|:ID &NAME ::x\n");
}

TEST_F(DbSqlExecute, EmptyRunsNothingAndErrorsPassThrough) {
  db_.StatementLog().SetEnabled(true);
  CSQL_Insert none(u"T");
  none.Execute();
  CSQL_Update noneUp(u"T", u"ID=1");
  noneUp.Execute();
  EXPECT_TRUE(db_.StatementLog().Entries().empty());

  CSQL_Insert wrong(u"NO_SUCH_TABLE");
  wrong.Add(u"A", u"1");
  EXPECT_THROW(wrong.Execute(), System::Sysutils::Exception);

  UDAC::ADSQL::DefaultConnection = nullptr;
  CSQL_Insert ins(u"T");
  ins.Add(u"ID", u"2");
  EXPECT_THROW(ins.Execute(), Data::Db::EDatabaseError);
  EXPECT_EQ(QxTest::SqliteCli(file_, "SELECT COUNT(*) FROM T"), "0\n");
}

// ---------------------------------------------------------------------------
TEST(DbSqlFilterExpression, ConditionsByOptions) {
  using Data::Db::loCaseInsensitive;
  using Data::Db::loPartialKey;
  using Data::Db::TLocateOptions;
  const Variant two = System::Variants::VarArrayOf({Variant(UnicodeString(u"a'b")), Variant(12)});
  struct Case {
    const char* names;
    Variant values;
    TLocateOptions options;
    const char* sql;
  } cases[] = {
      {"A", Variant(UnicodeString(u"x")), TLocateOptions(), "A='x'"},
      {"A", Variant(5), TLocateOptions(), "A='5'"},
      {"A", Variant(UnicodeString(u"o'k")), TLocateOptions() << loPartialKey, "A like 'o''k%'"},
      {"A", Variant(UnicodeString(u"x")), TLocateOptions() << loCaseInsensitive, "UPPER(A) = UPPER('x')"},
      {"A", Variant(UnicodeString(u"x")), TLocateOptions() << loCaseInsensitive << loPartialKey,
       "UPPER(A) like UPPER('x%')"},
      {"A;B", two, TLocateOptions(), "A='a''b' and B='12'"},
      {"A;B", two, TLocateOptions() << loCaseInsensitive << loPartialKey,
       "UPPER(A) like UPPER('a''b%') and UPPER(B) like UPPER('12%')"},
      // Blanks separate names too.
      {"A B", two, TLocateOptions(), "A='a''b' and B='12'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(S(DB::GetSqlFilterExpression(UnicodeString(c.names), c.values, c.options)), c.sql) << c.names;

  // Array bounds other than 0.
  Variant shifted = System::Variants::VarArrayCreate({3, 4}, System::varVariant);
  System::Variants::VarArrayPut(shifted, Variant(1), {3});
  System::Variants::VarArrayPut(shifted, Variant(2), {4});
  EXPECT_EQ(S(DB::GetSqlFilterExpression(u"A;B", shifted, TLocateOptions())), "A='1' and B='2'");

  EXPECT_ANY_THROW(DB::GetSqlFilterExpression(u"A;B;C", two, TLocateOptions())) << "fewer values than names";
}

TEST(DbSqlSorting, ComparisonTable) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"f_name asc, f_id", "F_NAME,F_ID", true},
      {"F_NAME ASC,F_ID ASC", "F_NAME,F_ID", true},
      {"F_NAME DESC", "F_NAME", false},
      {"F_NAME desc", "  f_name   DESC ", true},
      {"F_ASCII", "F_II", false},
      {"F_DESCR", "F_~DESCR", false},
      {"F_DESCR", "F_DESCR", true},
      {"F_A, F_B", "F_B, F_A", false},
      {"F_A", "F_A,", false},
      {"", "", true},
      {"", "  ", true},
      {"", "F_A", false},
      {"ADESC", "A DESC", false},
      {"coalesce(a, b) desc", "COALESCE(A,B) DESC", true},
      {"\u00e4rger", "\u00c4RGER", true},  // locale-aware upper case
      {"F_A\tASC", "F_A", true},
  };
  for (const Case& c : cases) {
    const UnicodeString a(System::CodePage::Utf8ToUtf16(c.a)), b(System::CodePage::Utf8ToUtf16(c.b));
    EXPECT_EQ(DB::IsSqlSortingEqual(a, b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(DB::IsSqlSortingEqual(b, a), c.equal) << c.b << " / " << c.a;
  }
}

}  // namespace
