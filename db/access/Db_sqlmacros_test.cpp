// %-macros: the plain macros and derived values, the bracketed forms, malformed forms, the
// alias forms over a real query, texts run on SQLite and Firebird, and the listing.
#include "db/access/Db_sqlmacros.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "db/access/Db_sqlselectbuilder.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uniquery.h"
#include "platform/rtl/Rtl_numbers.h"
#include "testsupport/FbServer.h"
#include "testsupport/IQueryStub.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using DB::CSQL_MacroVariables;
using System::UnicodeString;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }
UnicodeString U(const std::string& s) { return UnicodeString(s.c_str()); }

// A set from texts: dialect, filter, sorting, current-record filter, ID, limit.
CSQL_MacroVariables Texts(DB::ESqlDialectTag d, const char* filter = "", const char* sorting = "",
                          const char* currRec = "", int64_t id = 0, int limit = 0) {
  // The constructor takes the current-record filter ahead of filter and sorting, so the helper
  // reorders its arguments: Texts(d, "", "", "ID = 5") sets just the current-record filter. The
  // query text and the view T are fixed, which the %QUERY and %VIEW cases rely on.
  return CSQL_MacroVariables(d, u"select * from T", u"T", U(currRec), U(filter), U(sorting), id, limit);
}

// ---------------------------------------------------------------------------
struct PlainCase {
  CSQL_MacroVariables set;
  const char* sql;
  // The bars in sql are ordinary text that comes through unchanged, so they show which macro gave
  // which part and make trailing blanks and empty values visible.
  const char* want;
};

// Macros are replaced one name after another across the whole text, as plain text without a word
// boundary. That is why %WHEREVER becomes "where A = 1 VER", and why the order of names matters:
// in the last case %FILTER brings in "%SORTING %FILTER", the later %SORTING pass turns the first
// into X, and the second stays because the %FILTER pass is over.
TEST(DbSqlMacrosPlain, ValuesByDialectFilterSortingAndLimit) {
  const PlainCase cases[] = {
      // An empty filter: the plain where forms vanish, the where-and/-or forms leave "where".
      {Texts(DB::sdFirebird), "%WHERE|%AND_FILTER|%OR_FILTER|%WHERE_AND|%WHERE_OR|%FILTER",
       "|||where|where|"},
      {Texts(DB::sdFirebird, "A = 1"), "%WHERE|%AND_FILTER|%OR_FILTER|%WHERE_AND|%WHERE_OR|%FILTER",
       "where A = 1 |and A = 1 |or A = 1 |where A = 1 and |where A = 1 or |A = 1"},
      // A set from texts has no standard filter or sorting.
      {Texts(DB::sdFirebird, "A = 1", "B"), "%STD_WHERE|%STD_WHERE_AND|%STD_ORDER_BY|%STD_ORDER,", "|||"},
      {Texts(DB::sdFirebird, "", "B desc"), "%ORDER_BY|%ORDER,|%,ORDER|%SORTING",
       " order by B desc|B desc,|,B desc|B desc"},
      {Texts(DB::sdFirebird), "%ORDER_BY|%ORDER,|%,ORDER", "||"},
      {Texts(DB::sdFirebird, "", "", "ID = 5"), "%WHERE_CUR_REC|%WHERE_CURR_REC", "where ID = 5 |where ID = 5 "},
      {Texts(DB::sdFirebird), "%WHERE_CUR_REC|", "|"},
      // Limits.
      {Texts(DB::sdMsSqlServer, "", "", "", 0, 50), "%MS_ROW_COUNT_LIMIT|%FB_ROW_COUNT_LIMIT|%ROW_COUNT_LIMIT",
       "top(50)||50"},
      {Texts(DB::sdMsSqlServer), "%MS_ROW_COUNT_LIMIT|%FB_ROW_COUNT_LIMIT|%ROW_COUNT_LIMIT", "||0"},
      {Texts(DB::sdFirebird, "", "", "", 0, 7), "%MS_ROW_COUNT_LIMIT|%FB_ROW_COUNT_LIMIT|%ROW_COUNT_LIMIT",
       "|rows 1 to 7|7"},
      {Texts(DB::sdFirebird, "", "", "", 0, -3), "%FB_ROW_COUNT_LIMIT|%ROW_COUNT_LIMIT", "|-3"},
      {Texts(DB::sdOther, "", "", "", 0, 9), "%MS_ROW_COUNT_LIMIT|%FB_ROW_COUNT_LIMIT|%ROW_COUNT_LIMIT", "||9"},
      // Single row: the longer name first.
      {Texts(DB::sdFirebird), "%SINGLE_ROW_TAB|%SINGLE_ROW", "RDB$DATABASE|select 1 as CONSTANT from RDB$DATABASE"},
      {Texts(DB::sdMsSqlServer), "%SINGLE_ROW_TAB|%SINGLE_ROW", "|select 1 as CONSTANT"},
      {Texts(DB::sdOther), "%SINGLE_ROW_TAB|%SINGLE_ROW", "|"},
      // IDs past 32 bits; the texts of the set.
      {Texts(DB::sdFirebird, "", "", "", 9000000000LL), "%CURR_REC_ID|%CUR_REC_ID", "9000000000|9000000000"},
      {Texts(DB::sdFirebird, "", "", "", -2), "%CUR_REC_ID", "-2"},
      {Texts(DB::sdFirebird), "%QUERY|%ORIGINAL_QUERY|%VIEW", "select * from T|select * from T|T"},
      // Names are case-sensitive; unknown names stay; a known name at the start is replaced.
      {Texts(DB::sdFirebird, "A = 1"), "%where|%Filter|%FOO|%WHEREVER", "%where|%Filter|%FOO|where A = 1 VER"},
      // A value is searched by the later macros, not by its own.
      {Texts(DB::sdFirebird, "%SORTING %FILTER", "X"), "%FILTER", "X %FILTER"},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(S(c.set.ApplySQLMacros(U(c.sql))), c.want) << c.sql;
}

TEST(DbSqlMacrosPlain, SettersFreeFunctionCopiesAndThePointerForm) {
  CSQL_MacroVariables m = Texts(DB::sdFirebird, "A = 1", "B");
  m.setFilter(u"C = 2");
  m.setSorting(u"D");
  // A set made from texts starts with empty standard values, yet after the setters %STD_WHERE
  // equals %WHERE: setFilter and setSorting fill the standard value as well as the plain one.
  EXPECT_EQ(S(m.ApplySQLMacros(u"%STD_WHERE|%WHERE|%STD_ORDER_BY|%ORDER_BY")),
            "where C = 2 |where C = 2 | order by D| order by D");

  // The last argument is the limit, seen as "rows 1 to 2". The two blanks before "order" are
  // expected: %WHERE ends with one and %ORDER_BY starts with one.
  EXPECT_EQ(S(DB::ApplySQLMacros(DB::sdFirebird, u"select * from %VIEW %WHERE%ORDER_BY %FB_ROW_COUNT_LIMIT",
                                 u"q", u"T", u"ID > 1", u"ID", 3, 2)),
            "select * from T where ID > 1  order by ID rows 1 to 2");

  m.ExtraValues.Add(u"%MY_TABLE", u"CUSTOMER");
  m.ExtraValues.Add(u"$COND", u"%FILTER");  // after the plain macros: stays as the value
  // An empty name has nothing to match, so this entry must leave the text untouched; "never" does
  // not show up in the expected result.
  m.ExtraValues.Add(u"", u"never");
  const UnicodeString sql = u"select * from %MY_TABLE where $COND %WHERE";
  const std::string want = "select * from CUSTOMER where %FILTER where C = 2 ";
  EXPECT_EQ(S(m.ApplySQLMacros(sql)), want);
  CSQL_MacroVariables copy(m);
  EXPECT_EQ(S(copy.ApplySQLMacros(sql)), want);
  CSQL_MacroVariables assigned = Texts(DB::sdMsSqlServer);
  // The target starts with another dialect, no filter and no extra values, so equal output shows
  // that the assignment brought in what this text uses.
  assigned = m;
  EXPECT_EQ(S(assigned.ApplySQLMacros(sql)), want);
  CSQL_MacroVariables fromPointer(&m);
  EXPECT_EQ(S(fromPointer.ApplySQLMacros(sql)), want);

  // Null: no query, no dialect, ID 0, no limit.
  CSQL_MacroVariables neutral(static_cast<const CSQL_MacroVariables*>(nullptr));
  EXPECT_EQ(neutral.IQuery, nullptr);
  EXPECT_EQ(neutral.SqlDialectTag, DB::sdOther);
  EXPECT_EQ(neutral.CurrRecID, 0);
  EXPECT_EQ(neutral.RowCountLimit, 0);
  EXPECT_TRUE(neutral.ExtraValues.empty());
  // With the neutral dialect both bracketed forms drop out and %SINGLE_ROW is empty, the numbers
  // print as 0 rather than vanish, and %WHERE_AND keeps its bare "where" without a blank.
  EXPECT_EQ(S(neutral.ApplySQLMacros(u"%SINGLE_ROW|%CUR_REC_ID|%ROW_COUNT_LIMIT|%WHERE_AND|%IF_FB(x)%IF_MS(y)")),
            "|0|0|where|");
  // The cast picks the constructor for a query; a bare nullptr would fit the pointer to another
  // set just as well.
  CSQL_MacroVariables noQuery(static_cast<DB::AIQuery*>(nullptr));
  EXPECT_EQ(noQuery.SqlDialectTag, DB::sdOther);
  EXPECT_EQ(noQuery.IQuery, nullptr);
}

// ---------------------------------------------------------------------------
struct FormCase {
  DB::ESqlDialectTag dialect;
  const char* sql;
  const char* want;
};

// Shows the order of the stages: plain macros are filled in before the forms are cut, so
// %IF_FB(%WHERE) wraps the finished condition, and the %IF forms go before %STR, so
// %STR(%IF_FB(x)y) quotes just y on SQL Server. Brackets are counted, which lets top(3) stand
// inside a form.
TEST(DbSqlMacrosForms, BracketedFormsAndMalformedOnes) {
  // A form needs its name to end right at "(" or at blanks before it: %IF_FBX and %IF_FB_2 are
  // other names. Empty brackets count as malformed too. In "%IF_FB(a %IF_FB(b)" the outer form has
  // no closing bracket and stays, while the inner one is still found and gives b.
  const FormCase cases[] = {
      {DB::sdFirebird, "a%IF_FB( first 2 )b", "a first 2 b"},
      {DB::sdMsSqlServer, "a%IF_FB( first 2 )b", "ab"},
      {DB::sdOther, "a%IF_FB(x)%IF_MS(y)b", "ab"},
      {DB::sdMsSqlServer, "select %IF_MS(top(3)) * from T", "select top(3) * from T"},
      {DB::sdFirebird, "%IF_FB(coalesce(max(ID), 0))", "coalesce(max(ID), 0)"},
      {DB::sdFirebird, "%IF_FB \t(x)", "x"},  // blanks before "("
      {DB::sdFirebird, "%IF_FB(%WHERE)", "where F = 1 "},
      {DB::sdFirebird, "%STR(O'Neil)", "'O''Neil'"},
      {DB::sdFirebird, "%STR(a\\)b)", "'a)b'"},       // an escaped ")" is text, the backslash goes
      {DB::sdFirebird, "%STR(%FILTER)", "'F = 1'"},
      {DB::sdFirebird, "%IF_FB(%STR(a'b))", "'a''b'"},  // %STR inside %IF_FB: the later loop
      {DB::sdMsSqlServer, "%STR(%IF_FB(x)y)", "'y'"},
      {DB::sdFirebird, "%IF_FB(1 %IF_FB(2) 3)", "1 2 3"},
      {DB::sdFirebird, "%STR(1)%STR(2)", "'1''2'"},
      // Forms that cannot be cut stay as written; the search goes on after them.
      {DB::sdFirebird, "%IF_FB", "%IF_FB"},
      {DB::sdFirebird, "%IF_FB(", "%IF_FB("},
      {DB::sdFirebird, "%IF_FB()%IF_FB(x)", "%IF_FB()x"},
      {DB::sdFirebird, "%IF_FBX(a) %IF_FB_2(b) %IF_FB(c)", "%IF_FBX(a) %IF_FB_2(b) c"},
      {DB::sdFirebird, "%IF_FB(a %IF_FB(b)", "%IF_FB(a b"},
      {DB::sdFirebird, "%STR x (1) %STR(2)", "%STR x (1) '2'"},
      {DB::sdFirebird, "%STR((1)", "%STR((1)"},
      {DB::sdFirebird, "%STR(a\\)", "%STR(a\\)"},
      {DB::sdFirebird, "%STR_LIST(a) %STR(b", "%STR_LIST(a) %STR(b"},
      // Lower case is no form.
      {DB::sdFirebird, "%if_fb(x) %str(y)", "%if_fb(x) %str(y)"},
  };
  for (const FormCase& c : cases) {
    CSQL_MacroVariables m = Texts(c.dialect, "F = 1");
    EXPECT_EQ(S(m.ApplySQLMacros(U(c.sql))), c.want) << c.sql;
  }
}

// Re-expanding a form's own result would produce the form again and again; the test demands that
// the call returns with a bounded text.
TEST(DbSqlMacrosForms, FormsThatProduceThemselvesEnd) {
  // Values that hold the form they stand in: each expansion would bring the form back.
  CSQL_MacroVariables m = Texts(DB::sdFirebird, "%IF_FB(%FILTER)");
  m.ExtraValues.Add(u"%LOOP", u"%STR(%LOOP)");
  for (const char16_t* sql : {u"%IF_FB(%FILTER)", u"%STR(%LOOP)", u"%STR(%IF_FB(%FILTER))"}) {
    const UnicodeString out = m.ApplySQLMacros(sql);
    EXPECT_FALSE(out.IsEmpty());
    // The exact text is left open; what counts is that the call returns with something under 1 <<
    // 20, that is 1048576, characters.
    EXPECT_LT(out.Length(), 1 << 20) << S(UnicodeString(sql));
  }
  // A text from texts leaves every alias form as written, whatever follows it.
  CSQL_MacroVariables t = Texts(DB::sdFirebird, "F = 1", "G");
  // A set from texts has no query to supply field names, so the expected text is the input itself.
  // The plain %WHERE cannot bite into these names, because its percent sign would have to stand
  // directly before WHERE.
  const char* alias = "%ALIAS_WHERE(a) %ALIAS_ORDER_BY(a) %ALIAS_STD_ORDER,(a) %,ALIAS_ORDER(a) %ALIAS_WHERE";
  EXPECT_EQ(S(t.ApplySQLMacros(U(alias))), alias);
}

// ---------------------------------------------------------------------------
// A query interface of the test's own over a query on a real table.
struct TableQuery : QxTest::IQueryStub {
  // Not owned, and read directly by getSQL and GetCurrRecFilter, so it has to outlive this object.
  Uni::TUniQuery* query = nullptr;
  // Keeps its own dialect sdOther whatever the member below says, so a test can tell whether a
  // macro set asks the interface or the builder for the dialect.
  DB::CSQLSelectBuilder builder{DB::sdOther};
  DB::ESqlDialectTag dialect = DB::sdOther;
  // A fixed text that differs from the opened select, so that the set's Query and OriginalQuery
  // can be told apart.
  UnicodeString query2 = u"select * from T where GRP = 1";

  explicit TableQuery(Uni::TUniQuery* q) : query(q) {
    DataSet = q;
    Kind = u"RealQuery";
    builder.setSQL_Table(u"T");
  }
  DB::ESqlDialectTag getSqlDialectTag() override { return dialect; }
  DB::ASQLSelectBuilder* getSQLBuilder() override { return &builder; }
  TStrings* getSQL() override { return query->SQL(); }
  UnicodeString GetSelectFilter2() override { return builder.GetSelectFilter(); }
  // Reads the key by name from the record the query stands on, so it works wherever ID is in the
  // select list: record 4 gives "ID = 4", a null key gives no filter.
  UnicodeString GetCurrRecFilter() override {
    Data::Db::TField* key = query->FieldByName(u"ID");
    return key->IsNull() ? UnicodeString() : UnicodeString(u"ID = ") + key->AsString();
  }
  UnicodeString GetQuery2() override { return query2; }
};

// K_ID is ten times the ID and thus unique, and each GRP holds two rows; the expected results
// below are counted from these. Row 2 has a value equal to a column name and row 4 holds a quote,
// two texts that could trip up qualifying and quoting.
const char* const kRows[] = {"(1, 'abc', 1, 10)", "(2, 'NAME', 1, 20)", "(3, 'cde', 2, 30)",
                             "(4, 'O''Neil', 2, 40)", "(5, 'efg', 3, 50)", "(6, 'fgh', 3, 60)"};

// A SQLite file with T (ID, NAME, GRP, K_ID) and the rows above.
struct SqliteTable {
  // Declared before the connection, so it is destroyed after it and the directory object outlasts
  // the connection to the file in it.
  QxTest::TempDir tmp;
  Uni::TUniConnection connection{nullptr};
  SqliteTable() {
    const std::string file = tmp.file("t.db");
    std::string create = "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT, GRP INTEGER, K_ID INTEGER)";
    for (const char* row : kRows) create += std::string(";INSERT INTO T VALUES ") + row;
    // EXPECT rather than ASSERT, since ASSERT returns from the function and GoogleTest does not
    // allow that in a constructor.
    EXPECT_EQ(QxTest::SqliteCli(file, create), "");
    connection.SetProviderName(u"SQLite");
    connection.SetDatabase(U(file));
    connection.Connect();
  }
  // Opens the select and moves to the record with the ID.
  void Open(Uni::TUniQuery& q, const char16_t* sql, int id) {
    q.SetConnection(&connection);
    q.SQL()->SetText(sql);
    // Opening stands on the first record, and the loop then steps on until the ID matches. An ID
    // that is absent leaves the query at its end without an error.
    q.Open();
    while (!q.Eof() && q.FieldByName(u"ID")->AsInteger() != id) q.Next();
  }
};

// The first column of every row, joined with ",".
std::string Column0(Uni::TUniConnection& c, const UnicodeString& sql) {
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SQL()->SetText(sql);
  q.Open();
  std::string out;
  for (; !q.Eof(); q.Next()) {
    // An empty text stands for "first row", so an empty leading value gets no comma of its own; no
    // rows at all give an empty string.
    if (!out.empty()) out += ',';
    out += S(q.Fields(0)->AsString());
  }
  q.Close();
  return out;
}

TEST(DbSqlMacrosQuery, FilledFromTheQueryInterface) {
  SqliteTable t;
  Uni::TUniQuery q(nullptr);
  t.Open(q, u"select ID, NAME, GRP, K_ID from T", 4);
  TableQuery iq(&q);
  iq.dialect = DB::sdFirebird;
  iq.builder.setSQL_PrimaryFilter1(u"GRP = 2");
  iq.builder.setSQL_Sorting(u"NAME");  // sorting switched off: still taken
  // The builder itself would print no limit, as its dialect is sdOther; the set must combine this
  // 25 with the interface's Firebird dialect to get "rows 1 to 25".
  iq.builder.setSQL_RowCountLimit(25);

  CSQL_MacroVariables m(&iq);
  EXPECT_EQ(m.IQuery, &iq);
  EXPECT_EQ(m.SqlDialectTag, DB::sdFirebird);
  EXPECT_EQ(S(m.Query), "select * from T where GRP = 1");
  EXPECT_EQ(m.OriginalQuery, q.SQL()->Text());
  EXPECT_EQ(S(m.View), "T");
  EXPECT_EQ(S(m.CurrRecFilter), "ID = 4");
  EXPECT_EQ(S(m.getFilter()), "(GRP = 2)");
  EXPECT_EQ(S(m.StdFilter), "(GRP = 2)");
  EXPECT_EQ(S(m.getSorting()), "NAME");
  EXPECT_EQ(S(m.StdSorting), "NAME");
  EXPECT_EQ(m.RowCountLimit, 25);
  EXPECT_EQ(S(m.FbRowCountLimit), "rows 1 to 25");
  EXPECT_EQ(m.CurrRecID, 4);

  // Only the current record.
  m.SetVars(&iq, true);
  // In this mode the current-record filter takes the place of the standard filter, the plain
  // filter and the standard sorting are empty, and the plain sorting stays.
  EXPECT_EQ(S(m.ApplySQLMacros(u"%STD_WHERE|%WHERE|%FILTER|%STD_ORDER_BY|%ORDER_BY")),
            "where ID = 4 |||| order by NAME");

  // The first field is not an integer field: no current ID.
  Uni::TUniQuery q2(nullptr);
  t.Open(q2, u"select NAME, ID from T", 3);
  TableQuery iq2(&q2);
  CSQL_MacroVariables m2(&iq2);
  EXPECT_EQ(m2.CurrRecID, 0);
  EXPECT_EQ(S(m2.CurrRecFilter), "ID = 3");
  m2.ExtraValues.Add(u"%X", u"1");
  m2.SetVars(nullptr);  // back to the neutral set; the extra values stay
  EXPECT_EQ(m2.IQuery, nullptr);
  EXPECT_EQ(m2.SqlDialectTag, DB::sdOther);
  EXPECT_EQ(S(m2.ApplySQLMacros(u"%X|%VIEW|%CUR_REC_ID")), "1||0");
}

struct AliasCase {
  // Null keeps the filter that came from the query; an empty string is a value of its own and
  // clears it.
  const char* filter;
  const char* sql;
  const char* want;
};

// Qualifying works on the fields of the opened query: ID, NAME, GRP and K_ID get the alias,
// UNKNOWN does not. In "b.ID = ID" just the second ID is touched, giving "b.ID = a.ID", and 'NAME'
// in quotes stays a value.
TEST(DbSqlMacrosQuery, AliasFormsQualifyTheFieldNames) {
  SqliteTable t;
  Uni::TUniQuery q(nullptr);
  t.Open(q, u"select ID, NAME, GRP, K_ID from T", 4);
  TableQuery iq(&q);
  iq.builder.setSQL_PrimaryFilter1(u"GRP = 2");
  iq.builder.setSQL_Sorting(u"NAME desc");
  const CSQL_MacroVariables base(&iq);

  const AliasCase cases[] = {
      // Every form with its value.
      {nullptr, "%ALIAS_OR_FILTER(x)", "or (x.GRP = 2) "},
      {nullptr, "%ALIAS_AND_FILTER(x)", "and (x.GRP = 2) "},
      {nullptr, "%ALIAS_STD_WHERE_AND(x)", "where (x.GRP = 2) and "},
      {nullptr, "%ALIAS_STD_WHERE(x)", "where (x.GRP = 2) "},
      {nullptr, "%ALIAS_WHERE_CUR_REC(x)|%ALIAS_WHERE_CURR_REC(x)", "where x.ID = 4 |where x.ID = 4 "},
      {nullptr, "%ALIAS_WHERE_OR(x)", "where (x.GRP = 2) or "},
      {nullptr, "%ALIAS_WHERE_AND(x)", "where (x.GRP = 2) and "},
      {nullptr, "%ALIAS_WHERE(x)", "where (x.GRP = 2) "},
      {nullptr, "%ALIAS_STD_ORDER_BY(x)", " order by x.NAME desc"},
      {nullptr, "%ALIAS_STD_ORDER,(x)", "x.NAME desc,"},
      {nullptr, "%ALIAS_ORDER_BY(x)", " order by x.NAME desc"},
      {nullptr, "%ALIAS_ORDER,(x)", "x.NAME desc,"},
      {nullptr, "%,ALIAS_ORDER(x)", ",x.NAME desc"},
      // The alias trimmed; forms and plain macros together.
      {nullptr, "%ALIAS_WHERE(  a ) %WHERE", "where (a.GRP = 2)  where (GRP = 2) "},
      // Lookups ignore case, the token keeps its own text.
      {"name = 1", "%ALIAS_WHERE(a)", "where a.name = 1 "},
      {"NAME = 1", "%ALIAS_WHERE(a)", "where a.NAME = 1 "},
      // Whole tokens only: literals, longer names and qualified names stay.
      {"NAME = 'NAME' or K_ID = 30 or ID = 5", "%ALIAS_WHERE(a)", "where a.NAME = 'NAME' or a.K_ID = 30 or a.ID = 5 "},
      {"b.ID = ID", "%ALIAS_AND_FILTER(a)", "and b.ID = a.ID "},
      {"(ID+1)*2>GRP", "%ALIAS_WHERE(a)", "where (a.ID+1)*2>a.GRP "},
      {"UNKNOWN = 1", "%ALIAS_WHERE(a)", "where UNKNOWN = 1 "},
      // An empty filter: the where-and form leaves "where".
      {"", "%ALIAS_WHERE_AND(a)|%ALIAS_WHERE(a)|", "where||"},
      // Forms that cannot be cut stay as written; the search goes on after them.
      {nullptr, "%ALIAS_WHERE|%ALIAS_WHERE()|%ALIAS_WHEREX(a)|%ALIAS_WHERE(a", "%ALIAS_WHERE|%ALIAS_WHERE()|%ALIAS_WHEREX(a)|%ALIAS_WHERE(a"},
      {nullptr, "%ALIAS_WHERE_X(a) %ALIAS_WHERE(b)", "%ALIAS_WHERE_X(a) where (b.GRP = 2) "},
  };
  for (const AliasCase& c : cases) {
    // Each case works on a copy, so a filter set for one case does not leak into the next.
    CSQL_MacroVariables m(base);
    if (c.filter) m.setFilter(U(c.filter));
    EXPECT_EQ(S(m.ApplySQLMacros(U(c.sql))), c.want) << c.sql;
  }

  // A value holding its own alias form ends.
  CSQL_MacroVariables self(base);
  self.setFilter(u"%ALIAS_WHERE(a)");
  EXPECT_LT(self.ApplySQLMacros(u"%ALIAS_WHERE(a)").Length(), 1 << 20);
}

// Runs the expanded text for real: with T joined to itself, a column left without alias would be
// ambiguous and SQLite would reject the statement.
TEST(DbSqlMacrosQuery, AliasFormsRunOnSQLite) {
  SqliteTable t;
  Uni::TUniQuery q(nullptr);
  t.Open(q, u"select ID, NAME, GRP, K_ID from T", 1);
  TableQuery iq(&q);
  iq.builder.setSQL_Filter(u"name = 'NAME' or K_ID = 30 or ID = 5");
  // Without this the builder leaves the filter above out, since it is a secondary one; the tests
  // with a primary filter need no such switch.
  iq.builder.setSQL_Filtered(true);
  iq.builder.setSQL_Sorting(u"ID desc");
  const CSQL_MacroVariables m(&iq);
  // Both sides of the join have every column: only qualified names run.
  const UnicodeString sql =
      m.ApplySQLMacros(u"select a.ID from T a join T b on b.K_ID = a.K_ID %ALIAS_WHERE(a)%ALIAS_ORDER_BY(a)");
  EXPECT_EQ(S(sql),
            "select a.ID from T a join T b on b.K_ID = a.K_ID "
            "where (a.name = 'NAME' or a.K_ID = 30 or a.ID = 5)  order by a.ID desc");
  // Row 2 matches by name, row 3 by K_ID 30 and row 5 by ID. K_ID is unique, so the join pairs a
  // row just with itself and nothing comes twice.
  EXPECT_EQ(Column0(t.connection, sql), "5,3,2");
  // Neither dialect form applies for sdOther, which leaves "a.GRP > 1" after the %ALIAS_WHERE_AND
  // text. Of rows 2, 3 and 5 with groups 1, 2 and 3, two remain.
  EXPECT_EQ(Column0(t.connection, m.ApplySQLMacros(
                                      u"select count(*) from T a %ALIAS_WHERE_AND(a) a.GRP %IF_FB(<)%IF_MS(<)> 1")),
            "2");
  EXPECT_EQ(Column0(t.connection, m.ApplySQLMacros(u"select NAME from T where NAME = %STR(O'Neil)")), "O'Neil");
}

// ---------------------------------------------------------------------------
TEST(DbSqlMacrosRun, DialectTextsOnFirebird) {
  QxTest::TempDir tmp;
  QxTest::MakeFbDatabase(
      tmp.path(), "t.fdb",
      {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), GRP INTEGER, K_ID INTEGER)"});
  Uni::TUniConnection c(nullptr);
  // UniDAC reaches Firebird through its InterBase provider.
  c.SetProviderName(u"InterBase");
  c.SetDatabase(tmp.ufile("t.fdb"));
  c.Connect();
  for (const char* row : kRows) QxTest::UniExec(c, UnicodeString("INSERT INTO T VALUES ") + UnicodeString(row));
  const CSQL_MacroVariables fb = Texts(DB::sdFirebird, "ID > 1", "ID", "ID = 4", 4, 2);
  const CSQL_MacroVariables ms = Texts(DB::sdMsSqlServer, "ID > 1", "ID", "ID = 4", 4, 2);
  struct RunCase {
    const char16_t* sql;
    const char* rows;
    const char* ms;  // the text for MS SQL Server (not run here)
  };
  // With ID > 1 and a limit of 2, ascending order gives 2,3 and descending order 6,5. In the last
  // case SQL Server drops the outer %IF_FB together with the %IF_MS nested in it.
  const RunCase cases[] = {
      {u"%SINGLE_ROW", "1", "select 1 as CONSTANT"},
      {u"select count(*) from %SINGLE_ROW_TAB", "1", "select count(*) from "},
      {u"select %IF_FB( first 2 )%IF_MS(top(2)) ID from T %WHERE%ORDER_BY", "2,3",
       "select top(2) ID from T where ID > 1  order by ID"},
      {u"select ID from T %WHERE_AND NAME <> %STR(O'Neil) order by ID desc %FB_ROW_COUNT_LIMIT", "6,5",
       "select ID from T where ID > 1 and  NAME <> 'O''Neil' order by ID desc "},
      {u"select %IF_FB(coalesce(max(ID), 0)) from T %WHERE_CUR_REC", "4", "select  from T where ID = 4 "},
      {u"select NAME from T where ID = %CUR_REC_ID %IF_FB(and NAME = %STR(O'Neil))", "O'Neil",
       "select NAME from T where ID = 4 "},
      {u"select %IF_FB(1 %IF_MS(+ 1)) from %SINGLE_ROW_TAB", "1", "select  from "},
  };
  for (const RunCase& rc : cases) {
    const UnicodeString sql = fb.ApplySQLMacros(rc.sql);
    EXPECT_EQ(Column0(c, sql), rc.rows) << S(sql);
    EXPECT_EQ(S(ms.ApplySQLMacros(rc.sql)), rc.ms);
  }
}

// ---------------------------------------------------------------------------
// "macro=value" of every record, in order.
std::vector<std::string> Listed(Data::Db::TClientDataSet& ds) {
  std::vector<std::string> rows;
  // The walk ends past the last record, so a check of the cursor position has to come before this
  // call.
  for (ds.First(); !ds.Eof(); ds.Next())
    rows.push_back(S(ds.FieldByName(u"MACRO")->AsString()) + "=" + S(ds.FieldByName(u"VALUE")->AsString()));
  return rows;
}

void Define(Data::Db::TClientDataSet& ds) {
  ds.FieldDefs().Add(u"MACRO", Data::Db::ftString, 40);
  ds.FieldDefs().Add(u"VALUE", Data::Db::ftString, 200);
  ds.CreateDataSet();
}

// Order counts here: a longer name stands before one that begins it, as %WHERE_AND before %WHERE.
// Replaced the other way round, %WHERE_AND would turn into "where A = 1 _AND".
const std::vector<std::string> kPlainNames1To21 = {
    "%SINGLE_ROW_TAB", "%SINGLE_ROW", "%ORIGINAL_QUERY", "%QUERY", "%VIEW", "%FILTER", "%SORTING",
    "%OR_FILTER", "%AND_FILTER", "%STD_WHERE_AND", "%STD_WHERE", "%WHERE_CUR_REC", "%WHERE_CURR_REC",
    "%WHERE_OR", "%WHERE_AND", "%WHERE", "%STD_ORDER_BY", "%STD_ORDER,", "%ORDER_BY", "%ORDER,", "%,ORDER"};

// Cuts at the first "=", which is enough since the macro names contain none; the value may hold
// further ones, as in "%WHERE=where A = 1".
std::string NameOf(const std::string& row) { return row.substr(0, row.find('=')); }

TEST(DbSqlMacrosListing, RowsAndOrderFromTexts) {
  CSQL_MacroVariables m(DB::sdFirebird, u"select *\r\nfrom T", u"T", u"ID = 4", u"A = 1\r\nor B = 2", u"C", 4, 3);
  // Added in the order Z, A but expected as A, Z in the listing.
  m.ExtraValues.Add(u"%Z", u"z");
  m.ExtraValues.Add(u"%A", u"a");
  Data::Db::TClientDataSet ds(nullptr);
  Define(ds);
  m.AddValuesTo(&ds, u"MACRO", u"VALUE");
  EXPECT_EQ(ds.RecNo(), 1);
  EXPECT_FALSE(ds.ControlsDisabled());
  const std::vector<std::string> rows = Listed(ds);
  // 21 plain names, 5 for IDs and limits, 2 extra values and 3 bracketed forms: 31 rows.
  ASSERT_EQ(rows.size(), 21u + 5u + 2u + 3u);  // no alias rows without a query
  for (size_t i = 0; i < kPlainNames1To21.size(); ++i) EXPECT_EQ(NameOf(rows[i]), kPlainNames1To21[i]);
  EXPECT_EQ(rows[0], "%SINGLE_ROW_TAB=RDB$DATABASE");
  EXPECT_EQ(rows[2], "%ORIGINAL_QUERY=select * from T");  // CR LF as one blank
  EXPECT_EQ(rows[5], "%FILTER=A = 1 or B = 2");
  EXPECT_EQ(rows[15], "%WHERE=where A = 1 or B = 2 ");
  const std::vector<std::string> tail(rows.begin() + 21, rows.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"%CURR_REC_ID=4", "%CUR_REC_ID=4", "%ROW_COUNT_LIMIT=3",
                                            "%FB_ROW_COUNT_LIMIT=rows 1 to 3", "%MS_ROW_COUNT_LIMIT=", "%A=a",
                                            "%Z=z", "%STR( ... )=", "%IF_FB( ... )=", "%IF_MS( ... )="}));

  // Controls disabled before stay disabled, once.
  ds.DisableControls();
  m.AddValuesTo(&ds, u"MACRO", u"VALUE");
  // Listing appends, so a second run doubles the 31 rows.
  EXPECT_EQ(ds.RecordCount(), 2 * 31);
  EXPECT_TRUE(ds.ControlsDisabled());
  // The dataset counts its disable calls; a single enable must undo the one made here, which shows
  // that the listing left the count balanced.
  ds.EnableControls();
  EXPECT_FALSE(ds.ControlsDisabled());

  // A missing field is the dataset's error; nothing is added.
  Data::Db::TClientDataSet other(nullptr);
  Define(other);
  EXPECT_THROW(m.AddValuesTo(&other, u"MACRO", u"NO_SUCH"), System::Sysutils::Exception);
  // No half-written record may remain, and the controls must come back on even though the call
  // threw.
  EXPECT_EQ(other.RecordCount(), 0);
  EXPECT_FALSE(other.ControlsDisabled());
  m.AddValuesTo(nullptr, u"MACRO", u"VALUE");  // no dataset: nothing to list into
}

TEST(DbSqlMacrosListing, AliasRowsFromAQuery) {
  SqliteTable t;
  Uni::TUniQuery q(nullptr);
  t.Open(q, u"select ID, NAME, GRP, K_ID from T", 4);
  TableQuery iq(&q);
  iq.builder.setSQL_PrimaryFilter1(u"GRP = 2");
  iq.builder.setSQL_Sorting(u"NAME");
  const CSQL_MacroVariables m(&iq);
  Data::Db::TClientDataSet ds(nullptr);
  Define(ds);
  m.AddValuesTo(&ds, u"MACRO", u"VALUE");
  const std::vector<std::string> rows = Listed(ds);
  ASSERT_EQ(rows.size(), 21u + 14u + 5u + 3u);
  // The 14 alias rows sit between the 21 plain ones and the ID rows, so they take the places 21 to
  // 34. No extra values are set here, hence no rows for them in the count.
  const std::vector<std::string> alias(rows.begin() + 21, rows.begin() + 35);
  EXPECT_EQ(alias, (std::vector<std::string>{
                       "%ALIAS_OR_FILTER( x )=or (x.GRP = 2) ", "%ALIAS_AND_FILTER( x )=and (x.GRP = 2) ",
                       "%ALIAS_STD_WHERE_AND( x )=where (x.GRP = 2) and ", "%ALIAS_STD_WHERE( x )=where (x.GRP = 2) ",
                       "%ALIAS_WHERE_CUR_REC( x )=where x.ID = 4 ", "%ALIAS_WHERE_CURR_REC( x )=where x.ID = 4 ",
                       "%ALIAS_WHERE_OR( x )=where (x.GRP = 2) or ", "%ALIAS_WHERE_AND( x )=where (x.GRP = 2) and ",
                       "%ALIAS_WHERE( x )=where (x.GRP = 2) ", "%ALIAS_STD_ORDER_BY( x )= order by x.NAME",
                       "%ALIAS_STD_ORDER,( x )=x.NAME,", "%ALIAS_ORDER_BY( x )= order by x.NAME",
                       "%ALIAS_ORDER,( x )=x.NAME,", "%,ALIAS_ORDER( x )=,x.NAME"}));
  EXPECT_EQ(rows[35], "%CURR_REC_ID=4");
  EXPECT_EQ(rows.back(), "%IF_MS( ... )=");
  // A listed alias form expands to the listed value.
  EXPECT_EQ(S(m.ApplySQLMacros(u"%ALIAS_WHERE( x )")), "where (x.GRP = 2) ");
}

}  // namespace
