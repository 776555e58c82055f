#include "platform/rtl/Rtl_collate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace System;
using namespace System::Sysutils;

namespace {
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
}  // namespace

TEST(Collate, MixedListSortsInOneOrder) {
  // The expected order: blanks < symbols < digits < letters; ä with a; accent, then
  // case, decide only between otherwise equal texts.
  const std::vector<UnicodeString> expected = {
      u"",        u" z",     u"-z",     u"_a",    u"1",      u"10",     u"9",     u"a",
      u"A",       u"\u00E1", u"\u00E4", u"\u00C4", u"ab",    u"Ab",     u"\u00E4b",   u"ac",
      u"\u00E4c", u"co-op",  u"coop",   u"Coop",  u"l",      u"\u0142",  u"lz",   u"strasse",
      u"Strasse", u"stra\u00DFe",       u"Stra\u00DFe",     u"strasseA", u"\u00FE", u"z",
      u"\u017E",  u"\u0430",
  };
  std::vector<UnicodeString> list(expected.rbegin(), expected.rend());
  std::rotate(list.begin(), list.begin() + 7, list.end());
  std::sort(list.begin(), list.end(),
            [](const UnicodeString& a, const UnicodeString& b) { return AnsiCompareStr(a, b) < 0; });
  auto utf8 = [](const std::vector<UnicodeString>& v) {
    std::vector<std::string> r;
    for (const auto& s : v) r.push_back(ToUtf8(s));
    return r;
  };
  EXPECT_EQ(utf8(list), utf8(expected));
  // Pairwise consistent in both directions and never 0 for distinct texts.
  for (size_t i = 0; i < expected.size(); ++i)
    for (size_t j = 0; j < expected.size(); ++j)
      ASSERT_EQ(Sign(AnsiCompareStr(expected[i], expected[j])), i < j ? -1 : (i > j ? 1 : 0))
          << ToUtf8(expected[i]) << " vs " << ToUtf8(expected[j]);
}

TEST(Collate, IgnoreCaseIsZeroOnlyForCaseVariants) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int text;  // AnsiCompareText sign
    int str;   // AnsiCompareStr sign
  } cases[] = {
      {u"abc", u"ABC", 0, -1},
      {u"LADES\u00C4ULE", u"lades\u00E4ule", 0, 1},
      {u"\u0153uvre", u"\u0152UVRE", 0, -1},
      {u"\u00E4", u"a", 1, 1},           // accent differs: never equal
      {u"stra\u00DFe", u"STRASSE", 1, 1},  // ß sorts with ss, after it
      {u"a", u"B", -1, -1},               // not binary ("B" < "a" by code unit)
      {u"\u00C4rger", u"Apfel", 1, 1},    // Ä is an A: "Ar" after "Ap"
      {u"\u00C4rger", u"Bahn", -1, -1},
      {u"", u"a", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(UnicodeString(c.a)) + " / " + ToUtf8(UnicodeString(c.b)));
    EXPECT_EQ(Sign(AnsiCompareText(c.a, c.b)), c.text);
    EXPECT_EQ(Sign(AnsiCompareText(c.b, c.a)), -c.text);
    EXPECT_EQ(Sign(AnsiCompareStr(c.a, c.b)), c.str);
    EXPECT_EQ(AnsiSameText(c.a, c.b), c.text == 0);
    EXPECT_FALSE(AnsiSameStr(c.a, c.b));
  }
}

TEST(Collate, EightBitFormsWidenThroughCodePage1252) {
  // 0x8A is Š, 0x9A is š, 0xE4 is ä in code page 1252.
  EXPECT_EQ(AnsiCompareText(AnsiString("\x8A" "ef"), AnsiString("\x9A" "EF")), 0);
  EXPECT_LT(AnsiCompareStr(AnsiString("s"), AnsiString("\x9A")), 0);
  EXPECT_LT(AnsiCompareStr(AnsiString("\x9A"), AnsiString("t")), 0);
  EXPECT_LT(AnsiCompareStr(AnsiString("\xE4" "b"), AnsiString("ac")), 0);
  EXPECT_TRUE(AnsiSameText(AnsiString("\xC4"), AnsiString("\xE4")));
  // Mixed arguments go to the wide form.
  EXPECT_EQ(AnsiCompareText(UnicodeString(u"\u00E4"), AnsiString("\xC4")), 0);
}

TEST(Collate, CoreTakesCountedTextWithNulsInside) {
  const char16_t a[] = {u'a', 0, u'b'};
  const char16_t b[] = {u'a', 0, u'c'};
  EXPECT_LT(CollateCompare(a, 3, b, 3, false), 0);
  EXPECT_GT(CollateCompare(a, 3, b, 2, true), 0);
  EXPECT_EQ(CollateCompare(nullptr, 0, u"", 0, false), 0);
}
