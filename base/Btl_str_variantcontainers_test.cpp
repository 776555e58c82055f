/*
 * Exercises the Variant containers from comma texts and comparisons to SQL assignments. The
 * fixture sets a comma as the decimal separator, so display texts show 2,5 while SQL literals must
 * still carry a dot. Assignments run in an in-memory SQLite database and are read back with their
 * storage type, which checks that the text parses and also what it stores. A further test feeds
 * names and values that must be refused and checks that no line was added.
 */
#include "base/Btl_str_variantcontainers.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "base/Btl_str_csetdecimalseparator.h"
#include "base/Btl_str_variantutilities.h"

namespace {

using System::UnicodeString;
using System::Variant;
namespace SV = System::Variants;

// UTF-8 lets expected values be plain byte strings, such as \xc3\x9c for one umlaut.
std::string S(const UnicodeString& s) { return System::UTF8String(s).c_str(); }

class VariantContainers : public ::testing::Test {
 protected:
  // GoogleTest creates a fresh fixture object per test, so the separator is set again before each
  // test body.
  BTL::CSetDecimalSeparator comma_{','};
};

BTL::CVariants List(std::initializer_list<Variant> values) {
  BTL::CVariants list;
  for (const auto& v : values) list.push_back(v);
  return list;
}

TEST_F(VariantContainers, CommaTexts) {
  BTL::CVariants list;
  // The trailing comma makes a fourth, empty item, which becomes Null. "2.5" must read as a double
  // although the separator is a comma here.
  list.setCommaText(u"1,2.5,abc,");
  ASSERT_EQ(list.getCount(), 4);
  EXPECT_EQ(SV::VarType(list[0]), System::varInteger);
  EXPECT_EQ(int(list[0]), 1);
  EXPECT_EQ(SV::VarType(list[1]), System::varDouble);
  EXPECT_EQ(double(list[1]), 2.5);
  EXPECT_EQ(SV::VarType(list[2]), System::varUString);
  EXPECT_TRUE(list[3].IsNull());

  // The blank in the second item forces the quotes.
  EXPECT_EQ(S(List({Variant(1), Variant(u"a b")}).getCommaText()), "1,\"a b\"");
  // 1.5 is written as 1,5 and needs quotes because of its comma. Null and true have no text, so
  // two empty items follow.
  EXPECT_EQ(S(List({Variant(1.5), SV::Null(), Variant(true)}).getCommaText()), "\"1,5\",,");
  // An empty text has no items, not one Null item.
  list.setCommaText(u"");
  EXPECT_EQ(list.getCount(), 0);
}

TEST_F(VariantContainers, ListComparisons) {
  const auto a = List({Variant(1), Variant(2)});
  EXPECT_TRUE(a < List({Variant(1), Variant(3)}));
  EXPECT_FALSE(List({Variant(1), Variant(3)}) < a);
  // All shared elements are equal, so the shorter list orders first, even though the extra value
  // is 0.
  EXPECT_TRUE(a < List({Variant(1), Variant(2), Variant(0)}));
  EXPECT_FALSE(a < List({Variant(1), Variant(2)}));
  // Integer 2 and double 2.0 are equal by value.
  EXPECT_TRUE(a == List({Variant(1), Variant(2.0)}));
  EXPECT_FALSE(a == List({Variant(1)}));

  const auto five = List({Variant(5)});
  EXPECT_TRUE(five == 5);
  EXPECT_TRUE(five == Variant(5));
  EXPECT_FALSE(five == 6);
  EXPECT_TRUE(five < 6);
  EXPECT_FALSE(five < Variant(5));
  const BTL::CVariants empty;
  EXPECT_FALSE(empty == 5);
  EXPECT_TRUE(empty < 5);
  EXPECT_TRUE(empty < Variant(-100));
  // The first value matches, but a list of two never equals a single value.
  EXPECT_FALSE(a == 1);
}

TEST_F(VariantContainers, ArraysAndValueLists) {
  BTL::CVariants list;
  list.AssignArray(Variant(4));
  ASSERT_EQ(list.getCount(), 1);
  EXPECT_EQ(int(list[0]), 4);

  // Bounds that don't start at 0 show that the list is filled by position, not by array index.
  Variant shifted = SV::VarArrayCreate({2, 3}, System::varVariant);
  shifted.PutElement(2, Variant(u"x"));
  shifted.PutElement(3, Variant(7));
  list.AssignArray(shifted);
  ASSERT_EQ(list.getCount(), 2);
  EXPECT_EQ(S(list[0]), "x");

  const Variant array = list.getVarArray();
  EXPECT_EQ(SV::VarArrayLowBound(array, 1), 0);
  EXPECT_EQ(SV::VarArrayHighBound(array, 1), 1);
  // An empty list still gives an array, with a high bound below the low one.
  EXPECT_EQ(SV::VarArrayHighBound(BTL::CVariants().getVarArray(), 1), -1);
  list.setItem(1, Variant(8));
  EXPECT_EQ(int(list[1]), 8);

  UTL::CVariants values;
  values << 1 << "a" << true;
  const BTL::CVariants converted(values);
  ASSERT_EQ(converted.getCount(), 3);
  // The narrow literal keeps a narrow string type, and true arrives as an integer.
  EXPECT_EQ(SV::VarType(converted[1]), System::varString);
  EXPECT_EQ(SV::VarType(converted[2]), System::varInteger);

  UTL::CVariants back;
  back << 99;
  converted.AddVariantsTo(back);
  // 99 stays and three values are appended; GetVariants then replaces all four with three.
  EXPECT_EQ(back.GetCount(), 4u);
  converted.GetVariants(back);
  ASSERT_EQ(back.GetCount(), 3u);
  EXPECT_EQ(back[1].Type(), UTL::vdtWString);

  // The unsigned argument selects the constructor that only reserves, so the count stays 0.
  BTL::CVariants assigned(2u);
  EXPECT_EQ(assigned.getCount(), 0);
  assigned = values;
  EXPECT_EQ(assigned.getCount(), 3);
}

TEST_F(VariantContainers, NamedValues) {
  BTL::CStrVariantMap map;
  map[u"b"] = Variant(u"12");
  map[u"a"] = Variant(2.5);
  // Differs from "b" only in case and must be an entry of its own. Upper case has the smaller code
  // units, so it also comes first in the listings below.
  map[u"B"] = Variant(u"true");
  map[u"n"] = SV::Null();

  Variant v = 1;
  EXPECT_FALSE(map.Find(u"x", v));
  // A failed lookup leaves the output variable alone.
  EXPECT_EQ(int(v), 1);
  EXPECT_TRUE(map.Find(u"a", v));
  EXPECT_EQ(double(v), 2.5);
  EXPECT_TRUE(map.Find(u"missing").IsEmpty());
  EXPECT_EQ(int(map.FindDef(u"missing", Variant(3))), 3);
  EXPECT_EQ(map.FindInt(u"b", 0), 12);
  // "true" is no integer text, so the default returns; the property lookup below reads it as 1.
  EXPECT_EQ(map.FindInt(u"B", -1), -1);
  EXPECT_EQ(map.FindInt(u"missing", -2), -2);
  EXPECT_EQ(map.FindInt64(u"b", 0), 12);
  EXPECT_EQ(map.FindPropertyInt(u"B", -1), 1);

  System::Classes::TStringList lines;
  map.AddInfoTextTo(&lines);
  ASSERT_EQ(lines.Count(), 4);
  EXPECT_EQ(S(lines.Strings(0)), "B = true");
  EXPECT_EQ(S(lines.Strings(1)), "a = 2,5");
  EXPECT_EQ(S(lines.Strings(3)), "n = ");
  // The number before each colon is the value's type code: 258 for a string, 5 for a double, 1 for
  // Null. The double shows the comma set by the fixture.
  EXPECT_EQ(S(map.getDebugText()), "[B]='258:true;[a]='5:2,5;[b]='258:12;[n]='1:;");
  EXPECT_EQ(S(BTL::CStrVariantMap().getDebugText()), "");
}

TEST_F(VariantContainers, NextFreeKeys) {
  BTL::CInt64VariantMap map;
  EXPECT_EQ(map.Append(Variant(u"first")), 1);
  map[7] = Variant(7);
  // Key 7 was set directly, so the next one is 8 and the gap from 2 to 6 stays open.
  EXPECT_EQ(map.Append(Variant(8)), 8);
  Variant v;
  EXPECT_TRUE(map.Find(8, v));
  EXPECT_EQ(int(v), 8);
  EXPECT_TRUE(map.Find(5).IsEmpty());
  EXPECT_EQ(int(map.FindDef(5, Variant(-5))), -5);
  map.Delete(8);
  // Deleting an absent key does nothing; keys 1 and 7 remain.
  map.Delete(100);
  EXPECT_EQ(map.size(), 2u);

  BTL::CInt64VariantMap minusOne;
  // -1 + 1 would be 0, which is skipped in favour of 1.
  minusOne[-1] = Variant(0);
  EXPECT_EQ(minusOne.Append(Variant(1)), 1);
  BTL::CInt64VariantMap negative;
  negative[-5] = Variant(0);
  EXPECT_EQ(negative.Append(Variant(1)), -4);

  BTL::CNativeIntVariantMap items;
  EXPECT_EQ(items.Add(Variant(u"a")), 1);
  EXPECT_EQ(items.Add(Variant(u"b")), 2);
  items.Delete(1);
  EXPECT_TRUE(items.Find(1).IsEmpty());
  EXPECT_EQ(S(items.Find(2)), "b");
  items[INT32_MAX] = Variant(0);
  EXPECT_THROW(items.Add(Variant(1)), System::Classes::EListError);
  // Key 2 and the largest int remain: the refused Add stored nothing.
  EXPECT_EQ(items.size(), 2u);
}

// ---------------------------------------------------------------------------
// The assignment part of an UPDATE, run against a real database.

class Sqlite {
 public:
  // An in-memory database belongs to its connection and disappears on close, so nothing is left on
  // disk.
  Sqlite() { EXPECT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK); }
  ~Sqlite() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << "\n" << sql;
    // err is still null when the statement succeeded, which sqlite3_free accepts.
    sqlite3_free(err);
  }
  // typeof and text of the first column of the first row.
  std::pair<std::string, std::string> Value(const std::string& column) {
    // The column goes in as raw SQL, so a caller can also pass a subquery such as the row count.
    const std::string sql = "SELECT typeof(" + column + "), " + column + " FROM T WHERE ID=1";
    sqlite3_stmt* st = nullptr;
    std::pair<std::string, std::string> r;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    if (st && sqlite3_step(st) == SQLITE_ROW) {
      r.first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const auto* p = sqlite3_column_text(st, 1);
      // An SQL NULL yields a null pointer and leaves the text empty; typeof tells it from an empty
      // string. The bytes are copied because SQLite frees them in sqlite3_finalize.
      if (p) r.second.assign(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(st, 1)));
    }
    sqlite3_finalize(st);
    return r;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(VariantContainers, UpdateAssignmentsRunInADatabase) {
  Sqlite db;
  db.Exec(
      "CREATE TABLE T (ID INTEGER, NAME TEXT, WIDE TEXT, COUNT INTEGER, BIG INTEGER, PRICE REAL, FLAG INTEGER, "
      "OFF INTEGER, AMOUNT TEXT, NOTE TEXT, TINY INTEGER, SEEN TEXT)");
  // NOTE starts as 'old', so that setting it to NULL makes a visible change.
  db.Exec("INSERT INTO T (ID, NOTE) VALUES (1, 'old'), (2, 'other')");

  BTL::CNameValuePairs pairs;
  // The table has no such column, so the UPDATE would fail if the next Assign kept this pair.
  pairs.Assign(u"IGNORED", Variant(1));
  // The quotes inside must be doubled, or the literal would end after the O. The row count of 2
  // further down shows that the DELETE stayed text.
  pairs.Assign(u"NAME", Variant(u"O'Neil'); DELETE FROM T; --"));
  pairs.Add(u"WIDE", Variant(u"Gr\u00fc\u00dfe \u20ac \"q\" \\"));
  pairs.Add(u"COUNT", Variant(-3));
  pairs.Add(u"BIG", Variant((long long)-9000000000LL));
  pairs.Add(u"PRICE", Variant(1.5));
  pairs.Add(u"FLAG", Variant(true));
  pairs.Add(u"OFF", Variant(false));
  // 1250 with scale 2 and a minus sign is -12.50. It goes in as an unquoted number, which SQLite
  // turns into the text -12.5 for this column.
  pairs.Add(u"AMOUNT", SV::VarDecimalCreate(1250, 2, true));
  pairs.Add(u"NOTE", SV::Null());
  pairs.Add(u"TINY", Variant((unsigned char)200));
  // 0.75 of a day is 18:00; the expected text has only the date.
  pairs.Add(u"SEEN", Variant(System::TDateTime(double(System::Sysutils::EncodeDate(2024, 3, 17)) + 0.75)));

  const UnicodeString assign = pairs.GetSqlUpdateAssign();
  // 45 bytes end just before the first two-byte character.
  EXPECT_EQ(S(assign).substr(0, 45), "NAME='O''Neil''); DELETE FROM T; --',WIDE='Gr");
  db.Exec("UPDATE T SET " + S(assign) + " WHERE ID=1");

  const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> expected = {
      {"NAME", {"text", "O'Neil'); DELETE FROM T; --"}},
      {"WIDE", {"text", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \"q\" \\"}},
      {"COUNT", {"integer", "-3"}},
      {"BIG", {"integer", "-9000000000"}},
      {"PRICE", {"real", "1.5"}},
      {"FLAG", {"integer", "1"}},
      {"OFF", {"integer", "0"}},
      {"AMOUNT", {"text", "-12.5"}},
      {"NOTE", {"null", ""}},
      {"TINY", {"integer", "200"}},
      {"SEEN", {"text", "2024-03-17"}},
  };
  for (const auto& [column, value] : expected) EXPECT_EQ(db.Value(column), value) << column;
  EXPECT_EQ(db.Value("(SELECT COUNT(*) FROM T)").second, "2");

  System::Classes::TStringList lines;
  lines.Add(u"kept");
  pairs.AddSqlUpdateAssignTo(&lines);
  // The line already there plus eleven pairs: new lines are appended behind old ones.
  ASSERT_EQ(lines.Count(), 12);
  EXPECT_EQ(S(lines.Strings(3)), "COUNT=-3");
  EXPECT_EQ(S(lines.Strings(6)), "FLAG=1");
  EXPECT_EQ(S(BTL::CNameValuePairs().GetSqlUpdateAssign()), "");
}

TEST_F(VariantContainers, UpdateAssignmentsRefuseWhatIsNoSql) {
  // The first five entries fail by name. The last has a valid name, but an array has no SQL
  // literal.
  const struct {
    const char* name;
    Variant value;
  } bad[] = {
      {"NAME=1 --", Variant(1)},
      {"", Variant(1)},
      {"A B", Variant(1)},
      {"1ST", Variant(1)},
      {"T..X", Variant(1)},
      {"ARR", SV::VarArrayOf({Variant(1)})},
  };
  for (const auto& b : bad) {
    BTL::CNameValuePairs pairs;
    // A good pair comes first, so the count of 0 shows that its line was held back too.
    pairs.Add(u"OK", Variant(1));
    pairs.Add(UnicodeString(b.name), b.value);
    System::Classes::TStringList lines;
    EXPECT_THROW(pairs.AddSqlUpdateAssignTo(&lines), System::Sysutils::EConvertError) << b.name;
    EXPECT_EQ(lines.Count(), 0) << b.name;
  }
  BTL::CNameValuePairs good;
  // A dot between parts, a letter outside ASCII, a digit after the first place and "$" are all
  // allowed.
  good.Add(u"T.F\u00dc_1$", Variant(u"x"));
  EXPECT_EQ(S(good.GetSqlUpdateAssign()), "T.F\xc3\x9c_1$='x'");
}

}  // namespace
