/*
 * Checks the text functions against literal results: wide results are compared as UTF-8 bytes
 * through U8, AnsiString results as raw code page 1252 bytes. Larger groups run from tables of
 * cases, with SCOPED_TRACE or a streamed message naming the case that fails. The last test also
 * compares ContainsText with a second way of getting the same answer, on pseudo-random texts. The
 * tests share no state, so their order does not matter.
 */
#include "platform/rtl/Rtl_strutils.h"

#include <gtest/gtest.h>

#include <random>

using namespace System;
using namespace System::Sysutils;
using namespace System::Strutils;

namespace {
// Expected texts beyond ASCII are therefore spelled as UTF-8 bytes: U+00E4 appears as C3 A4.
std::string U8(const UnicodeString& s) { return ToUtf8(s); }
}  // namespace

TEST(StrUtilsTrim, RemovesEverythingUpToBlankAtTheEnds) {
  EXPECT_EQ(U8(Trim(u"\t\x01 a  b \r\n\x1F")), "a  b");
  EXPECT_EQ(U8(TrimLeft(u" \ta ")), "a ");
  EXPECT_EQ(U8(TrimRight(u" a\t ")), " a");
  // The expected literal is split before "a" because a hex escape swallows all hex digits that
  // follow it, and "a" is one.
  EXPECT_EQ(U8(Trim(u"\u00A0a\u00A0")), "\xC2\xA0" "a\xC2\xA0");  // no-break space stays
  EXPECT_EQ(U8(Trim(u" \t ")), "");
  // Byte A0 is the no-break space of code page 1252; it lies above 0x20 and stays, while 01 goes.
  EXPECT_EQ(Trim(AnsiString(" \x01x\xA0 ")).str(), "x\xA0");
  // 7F is above the blank too, so trimming stops at once and the blank behind it is kept.
  EXPECT_EQ(TrimLeft(AnsiString("\x7f ")).str(), "\x7f ");
}

TEST(StrUtilsCase, AsciiFunctionsLeaveOtherLettersAlone) {
  EXPECT_EQ(U8(UpperCase(u"stra\u00DFe \u00E4z")), "STRA\xC3\x9F" "E \xC3\xA4Z");
  EXPECT_EQ(U8(LowerCase(u"\u00C4BC")), "\xC3\x84" "bc");
  EXPECT_EQ(UpperCase(AnsiString("\xE4z")).str(), "\xE4Z");
  EXPECT_EQ(UpCase(u'\u00E4'), u'\u00E4');
  EXPECT_EQ(UpCase(u'q'), u'Q');
  EXPECT_EQ(UpCase('q'), 'Q');
  EXPECT_TRUE(SameText(u"Abc", u"aBC"));
  // Only ASCII letters fold here, so the two cases of U+00E4 remain different texts.
  EXPECT_FALSE(SameText(u"\u00E4", u"\u00C4"));
  // By code unit 'a' (0x61) would follow 'B' (0x42); folding to 'A' turns the order round.
  EXPECT_LT(CompareText(u"a", u"B"), 0);
  EXPECT_GT(CompareText(u"_", u"a"), 0);  // compared in upper case: '_' after 'A'
  // CompareStr does not fold: 0x42 comes before 0x61.
  EXPECT_LT(CompareStr(u"B", u"a"), 0);
  EXPECT_LT(CompareStr(u"ab", u"abc"), 0);
  EXPECT_FALSE(SameStr(u"a", u"A"));
  EXPECT_EQ(CompareText(AnsiString("ABC"), AnsiString("abc")), 0);
  // C4 and E4 are the two cases of one letter in code page 1252, yet the ASCII comparison keeps
  // them apart.
  EXPECT_NE(CompareText(AnsiString("\xC4"), AnsiString("\xE4")), 0);
}

TEST(StrUtilsCase, FullCaseMapWideAndEightBit) {
  EXPECT_EQ(U8(AnsiUpperCase(u"ladest\u00E4ule \u00DF")), "LADEST\xC3\x84ULE \xC3\x9F");
  EXPECT_EQ(U8(AnsiLowerCase(u"\u0152\u0178\u0141")), "\xC5\x93\xC3\xBF\xC5\x82");
  // š/Š, œ/Œ, ÿ/Ÿ are in code page 1252; µ and ß stay.
  EXPECT_EQ(AnsiUpperCase(AnsiString("\x9A\x9C\xFF\xB5\xDF\xE4")).str(), "\x8A\x8C\x9F\xB5\xDF\xC4");
  // The distance between the cases varies: 8A to 9A is 0x10, C4 to E4 is 0x20 and 9F to FF is
  // 0x60, so a fixed offset could not give these results.
  EXPECT_EQ(AnsiLowerCase(AnsiString("\x8A\x8C\x9F\xC4")).str(), "\x9A\x9C\xFF\xE4");
}

TEST(StrUtilsReplace, FlagsAndNoRescan) {
  struct Case {
    const char16_t* text;
    const char16_t* oldp;
    const char16_t* newp;
    TReplaceFlags flags;
    const char* want;
  } cases[] = {
      {u"banana", u"a", u"aa", TReplaceFlags() << rfReplaceAll, "baanaanaa"},  // no rescan
      {u"banana", u"a", u"aa", TReplaceFlags(), "baanana"},                     // first only
      {u"aaaa", u"aa", u"a", TReplaceFlags() << rfReplaceAll, "aa"},            // left to right
      {u"BaNAna", u"na", u"-", TReplaceFlags() << rfReplaceAll, "BaNA-"},      // case-sensitive
      {u"BaNAna", u"na", u"-", TReplaceFlags() << rfReplaceAll << rfIgnoreCase, "Ba--"},
      {u"X:\\Data\\x", u"x:\\data", u"$D", TReplaceFlags(rfIgnoreCase), "$D\\x"},
      {u"\u00C4rger \u00E4rger", u"\u00E4R", u"_", TReplaceFlags() << rfReplaceAll << rfIgnoreCase, "_ger _ger"},
      {u"abc", u"", u"x", TReplaceFlags() << rfReplaceAll, "abc"},
      {u"", u"a", u"x", TReplaceFlags() << rfReplaceAll, ""},
      {u"abc", u"abc", u"", TReplaceFlags(), ""},
      {u"abc", u"d", u"x", TReplaceFlags() << rfReplaceAll, "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text) + " / " + U8(c.oldp));
    EXPECT_EQ(U8(StringReplace(c.text, c.oldp, c.newp, c.flags)), c.want);
  }
  // The 8-bit form widens first, so C4 finds E4 by the full case map. Byte 80 is U+20AC when
  // widened and has to come back as 80.
  EXPECT_EQ(StringReplace(AnsiString("a\xE4" "a"), AnsiString("\xC4"), AnsiString("\x80"),
                          TReplaceFlags() << rfIgnoreCase)
                .str(),
            "a\x80" "a");
  TReplaceFlags f = TReplaceFlags() << rfReplaceAll << rfIgnoreCase;
  // Removing one flag must leave the other in the set.
  f >> rfReplaceAll;
  EXPECT_FALSE(f.Contains(rfReplaceAll));
  EXPECT_TRUE(f.Contains(rfIgnoreCase));
}

TEST(StrUtilsQuote, ExtractQuotedAdvancesPastTheClosingQuote) {
  struct Case {
    const char16_t* text;
    WideChar quote;
    const char* want;
    // Counted from the opening quote and including both quotes: 'it''s' is 7 units long although
    // its text has 4.
    int advance;  // units p moves
  } cases[] = {
      {u"'abc',next", u'\'', "abc", 5},
      {u"'it''s' x", u'\'', "it's", 7},
      {u"\"a,b\"\"\";c", u'"', "a,b\"", 7},
      {u"''", u'\'', "", 2},
      {u"'''", u'\'', "'", 3},       // doubled quote, then no closing quote
      {u"'open", u'\'', "open", 5},  // missing closing quote: up to the end
      {u"abc'", u'\'', "", 0},       // no opening quote
      {u"", u'\'', "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text));
    // A fresh pointer for each case, because the call moves it.
    const WideChar* p = c.text;
    EXPECT_EQ(U8(AnsiExtractQuotedStr(p, c.quote)), c.want);
    EXPECT_EQ(p - c.text, c.advance);
  }
  // The string needs a name, since wp points into its buffer and selects the overload for writable
  // pointers.
  UnicodeString s(u"'x'y");
  WideChar* wp = s.c_str();
  EXPECT_EQ(U8(AnsiExtractQuotedStr(wp, u'\'')), "x");
  EXPECT_EQ(*wp, u'y');
  const char* ap = "'a''b'c";
  EXPECT_EQ(AnsiExtractQuotedStr(ap, '\'').str(), "a'b");
  EXPECT_EQ(*ap, 'c');
  // A null pointer counts as an empty text, so there is no opening quote and the result is empty.
  const WideChar* np = nullptr;
  EXPECT_EQ(U8(AnsiExtractQuotedStr(np, u'\'')), "");
}

TEST(StrUtilsQuote, QuoteAndDequoteRoundTrip) {
  // The texts hold no quote, one quote or nothing but quotes. Two single quotes become six when
  // quoted with the same character: both doubled, plus the outer pair.
  for (const char16_t* t : {u"", u"plain", u"it's", u"''", u"a\"b"}) {
    SCOPED_TRACE(U8(t));
    EXPECT_EQ(U8(AnsiDequotedStr(AnsiQuotedStr(t, u'\''), u'\'')), U8(t));
    EXPECT_EQ(U8(AnsiDequotedStr(AnsiQuotedStr(t, u'"'), u'"')), U8(t));
  }
  EXPECT_EQ(U8(QuotedStr(u"it's")), "'it''s'");
  EXPECT_EQ(U8(AnsiQuotedStr(u"a\"b", u'"')), "\"a\"\"b\"");
  // Not quoted as a whole: unchanged.
  for (const char16_t* t : {u"abc", u"'abc", u"'a'b", u"a'b'", u"'", u"'ab''"})
    EXPECT_EQ(U8(AnsiDequotedStr(t, u'\'')), U8(t)) << U8(t);
}

TEST(StrUtilsPointers, ScanPosCompareCopy) {
  // One variable serves the checks because results are compared by address, and equal literals
  // need not share one.
  const WideChar* w = u"a=b=c";
  EXPECT_EQ(StrScan(w, u'='), w + 1);
  EXPECT_EQ(StrScan(w, u'x'), nullptr);
  EXPECT_EQ(StrScan(w, u'\0'), w + 5);  // the terminator is part of the text
  // The cast picks an overload; a bare nullptr would fit more than one.
  EXPECT_EQ(StrScan(static_cast<const WideChar*>(nullptr), u'a'), nullptr);
  EXPECT_EQ(StrPos(w, u"b=c"), w + 2);
  // "c" matches at the very end, but the terminator follows it instead of "=".
  EXPECT_EQ(StrPos(w, u"c="), nullptr);
  EXPECT_EQ(StrPos(w, u""), nullptr);
  const char* a = "x\xE4y";
  EXPECT_EQ(StrScan(a, '\xE4'), a + 1);
  EXPECT_EQ(StrPos(a, "y"), a + 2);
  char buf[8] = "zzzzzzz";
  EXPECT_EQ(StrScan(buf, 'z'), buf);  // writable pointer in, writable pointer out

  EXPECT_EQ(StrLen(u"abc"), 3u);
  EXPECT_EQ(StrLen(static_cast<const char*>(nullptr)), 0u);
  EXPECT_LT(StrComp(u"B", u"a"), 0);
  // As unsigned bytes this is 228 against 122; a signed char would make E4 negative and reverse
  // the result.
  EXPECT_GT(StrComp("\xE4", "z"), 0);  // unsigned bytes
  EXPECT_EQ(StrComp(u"ab", u"ab"), 0);
  EXPECT_LT(StrComp(u"ab", u"abc"), 0);
  EXPECT_EQ(StrIComp(u"ABC", u"abc"), 0);
  EXPECT_NE(StrIComp(u"\u00C4", u"\u00E4"), 0);
  // The limit of 3 ends the comparison just before X and Y; with 4 they count.
  EXPECT_EQ(StrLComp(u"abcX", u"abcY", 3), 0);
  EXPECT_NE(StrLComp(u"abcX", u"abcY", 4), 0);

  // Exactly maxLen + 1 units for the copy below. The '#' filling leaves no NUL behind that could
  // hide a missing terminator.
  WideChar dst[4];
  std::fill(std::begin(dst), std::end(dst), u'#');
  EXPECT_EQ(StrLCopy(dst, u"abcdef", 3), dst);
  EXPECT_EQ(U8(dst), "abc");
  EXPECT_EQ(U8(StrCopy(dst, u"xy")), "xy");
  char adst[3] = {'#', '#', '#'};
  StrLCopy(adst, "abcdef", 2);
  EXPECT_EQ(std::string(adst), "ab");
}

TEST(StrUtilsSearch, PositionsStartsEndsContains) {
  EXPECT_EQ(Pos(u"b", u"abab"), 2);
  EXPECT_EQ(Pos(u"", u"abab"), 0);
  EXPECT_EQ(Pos(AnsiString("b"), AnsiString("ab")), 2);
  EXPECT_EQ(AnsiPos(u"\u00E4", u"a\u00E4"), 2);
  struct PosCase {
    int offset;
    // "b" stands at 2 and 4, so offset 3 finds the second one. Offsets 0, 5 and 9 lie outside the
    // text and give 0.
    int want;
  } pe[] = {{1, 2}, {2, 2}, {3, 4}, {5, 0}, {0, 0}, {9, 0}};
  for (auto c : pe) EXPECT_EQ(PosEx(u"b", u"abab", c.offset), c.want) << c.offset;

  // Both sides need folding: the text has the capital umlaut, the searched part the capital U.
  EXPECT_TRUE(ContainsText(u"Ladest\u00C4ule", u"\u00E4U"));
  EXPECT_FALSE(ContainsText(u"abc", u""));
  EXPECT_TRUE(ContainsStr(u"abc", u"bc"));
  EXPECT_FALSE(ContainsStr(u"abc", u"BC"));
  EXPECT_TRUE(StartsText(u"AB", u"abc"));
  EXPECT_TRUE(StartsText(u"", u"abc"));
  EXPECT_FALSE(StartsText(u"abcd", u"abc"));
  EXPECT_FALSE(StartsStr(u"AB", u"abc"));
  EXPECT_TRUE(EndsText(u".TVR", u"x.tvr"));
  EXPECT_FALSE(EndsStr(u".TVR", u"x.tvr"));
  EXPECT_TRUE(EndsStr(u"", u""));
  EXPECT_TRUE(AnsiStartsText(u"\u00C4", u"\u00E4b"));
  EXPECT_TRUE(AnsiEndsText(u"\u00DF", u"Stra\u00DF"));
}

TEST(StrUtilsPieces, LeftRightMidDupeReverse) {
  EXPECT_EQ(U8(LeftStr(u"abc", 2)), "ab");
  // A count beyond the text is cut to its length, and a negative one counts as zero.
  EXPECT_EQ(U8(LeftStr(u"abc", 9)), "abc");
  EXPECT_EQ(U8(LeftStr(u"abc", -1)), "");
  EXPECT_EQ(U8(RightStr(u"abc", 2)), "bc");
  EXPECT_EQ(U8(RightStr(u"abc", 9)), "abc");
  EXPECT_EQ(U8(RightStr(u"abc", 0)), "");
  EXPECT_EQ(U8(MidStr(u"abcdef", 2, 3)), "bcd");
  // Only two characters are left from position 5, so the count of 9 is cut to 2.
  EXPECT_EQ(U8(MidStr(u"abcdef", 5, 9)), "ef");
  EXPECT_EQ(U8(DupeString(u"ab", 3)), "ababab");
  EXPECT_EQ(U8(DupeString(u"ab", -2)), "");
  EXPECT_EQ(U8(StringOfChar(u'-', 3)), "---");
  EXPECT_EQ(StringOfChar('x', 2).str(), "xx");
  // U+1F600 takes two UTF-16 units; swapping them would leave an invalid pair.
  EXPECT_EQ(ReverseString(u"a\U0001F600b").str(), std::u16string(u"b\U0001F600a"));
}

TEST(StrUtilsDelimiters, DelimitersAndIdentifiers) {
  EXPECT_TRUE(IsDelimiter(u",;", u"a;b", 2));
  EXPECT_FALSE(IsDelimiter(u",;", u"a;b", 1));
  // 0 and 4 are the positions just outside the valid range 1..3.
  EXPECT_FALSE(IsDelimiter(u",;", u"a;b", 0));
  EXPECT_FALSE(IsDelimiter(u",;", u"a;b", 4));
  EXPECT_EQ(LastDelimiter(u"\\/", u"a/b\\c"), 4);
  EXPECT_EQ(LastDelimiter(u".", u"abc"), 0);
  // A dot needs a part on both sides, which rules out ".a", "a." and "a..b". Letters beyond ASCII
  // count as letters.
  struct Case {
    const char16_t* id;
    bool dots;
    bool want;
  } cases[] = {
      {u"_a1", false, true}, {u"1a", false, false}, {u"", false, false},   {u"a b", false, false},
      {u"a.b", false, false}, {u"a.b", true, true}, {u".a", true, false}, {u"a..b", true, false},
      {u"a.", true, false},  {u"\u00C4rger", false, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidIdent(c.id, c.dots), c.want) << U8(c.id);
}

TEST(StrUtilsSearch, ContainsTextFoldsBothSidesByTheFullCaseMap) {
  struct Case {
    const char16_t* text;
    const char16_t* sub;
    bool want;
  } cases[] = {
      {u"aaab", u"AAB", true},                 // a partial match first
      {u"Spannung 230,5 V", u"5 v", true},     // at the very end
      {u"abc", u"ABC", true},                  // the whole text
      {u"ab", u"abc", false},                  // longer than the text
      {u"", u"a", false},
      {u"\u0131", u"I", true},                 // dotless i folds to I
      {u"\u017Fee", u"SE", true},              // long s folds to S
      {u"stra\u00DFe", u"STRASSE", false},     // unit by unit: no expansion
  };
  for (const Case& c : cases)
    EXPECT_EQ(ContainsText(c.text, c.sub), c.want) << U8(c.text) << " / " << U8(c.sub);
  // The same answers as searching the upper-cased texts.
  const std::u16string pool = u"aAbB\u00e4\u00c4\u0131I\u017fsS ";
  // The seed is fixed, so each run sees the same texts and a failure can be repeated.
  std::mt19937 rng(3);
  // Gives 0 to max characters; the length is drawn once, when the loop starts. The small pool
  // makes matches frequent.
  auto text = [&](size_t max) {
    std::u16string t;
    for (size_t n = rng() % (max + 1); n > 0; --n) t += pool[rng() % pool.size()];
    return UnicodeString(t);
  };
  for (int i = 0; i < 3000; ++i) {
    const UnicodeString t = text(12), sub = text(3);
    const bool want = !sub.IsEmpty() && t.UpperCase().Pos(sub.UpperCase()) > 0;
    // ASSERT ends the test at the first mismatch instead of reporting up to 3000.
    ASSERT_EQ(ContainsText(t, sub), want) << U8(t) << " / " << U8(sub);
  }
}
