// The filter-bar values: one per field name in name order, the four option forms, and the
// condition run as the WHERE of a SQLite query (a quote in the value).
#include "db/filter/Db_cgridfilterbarvalues.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/Data_client.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using DB::CGridFilterBarValue;
using DB::CGridFilterBarValues;
using System::UnicodeString;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Goes through the four combinations of the two options, then through a replaced value and names
// that differ only in case.
TEST(GridFilterBarValues, ConditionsInNameOrderWithEachOptionSet) {
  CGridFilterBarValues values;
  EXPECT_EQ(S(values.GenSqlFilter()), "") << "no brackets without values";
  values.Add(CGridFilterBarValue(u"NAME", u"Mü'ller", ftString));
  // Added after NAME but expected before it, which shows the name order. The type ftInteger with
  // the text Ber shows that the type does not change the quoting.
  values.Add(CGridFilterBarValue(u"CITY", u"Ber", ftInteger));
  // The call without arguments sets both options, so it is the fourth combination beside the three
  // in the table.
  EXPECT_EQ(S(values.GenSqlFilter()), "(UPPER(CITY) like UPPER('Ber%') and UPPER(NAME) like UPPER('Mü''ller%'))");
  struct Case {
    bool caseInsensitive, partial;
    const char* expected;
  } cases[] = {
      {true, false, "(UPPER(CITY) = UPPER('Ber') and UPPER(NAME) = UPPER('Mü''ller'))"},
      {false, true, "(CITY like 'Ber%' and NAME like 'Mü''ller%')"},
      {false, false, "(CITY='Ber' and NAME='Mü''ller')"},
  };
  for (const Case& c : cases) {
    TLocateOptions options;
    if (c.caseInsensitive) options << loCaseInsensitive;
    if (c.partial) options << loPartialKey;
    EXPECT_EQ(S(values.GenSqlFilter(options)), c.expected);
  }

  // The key exists already: the size stays 2, and value and type both come from the new entry.
  values.Add(CGridFilterBarValue(u"CITY", u"Ham", ftString));
  EXPECT_EQ(values.size(), 2u);
  EXPECT_EQ(S(values.at(u"CITY").Value), "Ham") << "replaced";
  EXPECT_EQ(values.at(u"CITY").FieldType, ftString);
  // Upper-case letters have smaller code units than lower-case ones, so city sorts behind NAME: C
  // is 67, N is 78, c is 99.
  values.Add(CGridFilterBarValue(u"city", u"", ftString));
  EXPECT_EQ(S(values.GenSqlFilter(TLocateOptions())), "(CITY='Ham' and NAME='Mü''ller' and city='')")
      << "names differing in case are separate; an empty value is used";
}

TEST(GridFilterBarValues, FromAField) {
  // An in-memory dataset supplies a real field without a database.
  TClientDataSet ds(nullptr);
  ds.FieldDefs().Add(u"AMOUNT", ftFloat);
  ds.CreateDataSet();
  CGridFilterBarValues values;
  values.Add(ds.FieldByName(u"AMOUNT"), u"1.5");
  EXPECT_EQ(values.at(u"AMOUNT").FieldType, ftFloat);
  EXPECT_EQ(S(values.GenSqlFilter()), "(UPPER(AMOUNT) like UPPER('1.5%'))") << "compared as a text";
  const CGridFilterBarValue empty;
  EXPECT_EQ(empty.FieldType, ftUnknown);
  EXPECT_TRUE(empty.FieldName.IsEmpty());
}

// Rows 1 and 2 match. Row 3 lacks the quote, row 4 is in another city, and rows 5 and 6 hold a
// NULL, for which like is not true.
TEST(GridFilterBarValues, TheConditionSelectsTheRowsOnSqlite) {
  QxTest::TempDir tmp;
  // The connection is a temporary object, gone once the script has run and before the query's own
  // connection opens the file.
  Data::Sqlite::TSQLiteConnection(tmp.ufile("p.db"))
      .ExecScript(
          u"CREATE TABLE P (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), CITY VARCHAR(20));"
          u"INSERT INTO P VALUES (1, 'Mü''ller', 'Berlin');"
          u"INSERT INTO P VALUES (2, 'mü''llerin', 'Bernau');"
          u"INSERT INTO P VALUES (3, 'Müller', 'Berlin');"
          u"INSERT INTO P VALUES (4, 'Mü''ller', 'Hamburg');"
          u"INSERT INTO P VALUES (5, 'Mü''ller', NULL);"
          u"INSERT INTO P VALUES (6, NULL, 'Berlin');");
  Uni::TUniConnection c(nullptr);
  c.SetProviderName(u"SQLite");
  c.SetDatabase(tmp.ufile("p.db"));
  c.Connect();
  CGridFilterBarValues values;
  // The ü is lower case in the value and in the rows alike, so the match does not depend on UPPER
  // folding letters beyond ASCII.
  values.Add(CGridFilterBarValue(u"NAME", u"Mü'ller", ftString));
  values.Add(CGridFilterBarValue(u"CITY", u"ber", ftString));
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SQL()->SetText(u"select ID from P where " + values.GenSqlFilter() + u" order by ID");
  q.Open();
  std::string ids;
  for (; !q.Eof(); q.Next())
    ids += std::string(ids.empty() ? "" : ",") + std::to_string(q.Fields()->Fields(0)->AsInteger());
  EXPECT_EQ(ids, "1,2");
}

}  // namespace
