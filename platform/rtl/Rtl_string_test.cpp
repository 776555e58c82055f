#include "platform/rtl/Rtl_string.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/rtl/Rtl_exception.h"

using namespace System;

TEST(CodePage1252, AllBytesRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    std::string one(1, char(b));
    UnicodeString w{AnsiString(std::string_view(one))};
    ASSERT_EQ(w.Length(), 1) << b;
    AnsiString back(w);
    ASSERT_EQ(back.Length(), 1);
    EXPECT_EQ(static_cast<unsigned char>(back[1]), b);
  }
  // Unassigned bytes map to the C1 controls of the same value.
  for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(CodePage::AnsiToWide(b), char16_t(b));
  EXPECT_EQ(CodePage::AnsiToWide(0x80), u'\u20AC');
  EXPECT_EQ(CodePage::AnsiToWide(0x9F), u'\u0178');
}

TEST(CodePage1252, UnmappableBecomesQuestionMark) {
  struct Case {
    const char16_t* wide;
    const char* ansi;
  } cases[] = {
      {u"UI\u0141N", "UI?N"},      // Ł is not in the page
      {u"I\u03A9", "I?"},          // Greek omega
      {u"\U0001F600U", "?U"},      // a surrogate pair is one character
      {u"\u00E4\u00DF\u20AC", "\xE4\xDF\x80"},
  };
  for (auto& c : cases) EXPECT_EQ(AnsiString(UnicodeString(c.wide)).str(), std::string(c.ansi));
}

TEST(Utf8, InvalidBytesAndLoneSurrogates) {
  EXPECT_EQ(UnicodeString(UTF8String("a\xC3\xA4" "b")), UnicodeString(u"a\u00E4b"));
  EXPECT_EQ(UnicodeString(UTF8String("a\xFF" "b")), UnicodeString(u"a\uFFFDb"));
  EXPECT_EQ(UnicodeString(UTF8String("\xE2\x82")), UnicodeString(u"\uFFFD"));
  EXPECT_EQ(UnicodeString(UTF8String("\xF0\x9F\x98\x80")), UnicodeString(u"\U0001F600"));
  const char16_t lone[] = {u'x', char16_t(0xD800), u'y', 0};
  EXPECT_EQ(UTF8String(UnicodeString(lone)).str(), std::string("x\xEF\xBF\xBDy"));
}

// Start and count at the limits of int: the count left after a start before position 1
// must not wrap around.
template <class S>
void ExpectSubStringLimits(const S& abc) {
  struct Sub {
    int start, count;
    const char* want;
  } subs[] = {{-2, INT_MIN, ""},      {INT_MIN, 0, ""},       {0, INT_MIN, ""},        {INT_MIN, INT_MIN, ""},
              {INT_MIN, INT_MAX, ""}, {-1, INT_MAX, "abc"},   {0, INT_MAX, "abc"},     {2, INT_MAX, "bc"},
              {INT_MAX, INT_MAX, ""}, {INT_MAX, 1, ""},       {1, INT_MIN, ""},        {-2, 4, "a"},
              {-2, 3, ""}};
  for (auto& c : subs) EXPECT_EQ(abc.SubString(c.start, c.count).str(), S(c.want).str()) << c.start << "," << c.count;
}

TEST(UnicodeStringBasics, SubStringAtIntLimits) {
  ExpectSubStringLimits(UnicodeString(u"abc"));
  ExpectSubStringLimits(AnsiString("abc"));
  ExpectSubStringLimits(UTF8String("abc"));
}

TEST(UnicodeStringBasics, OneBasedEdges) {
  UnicodeString s(u"Hello");
  EXPECT_EQ(s[1], u'H');
  EXPECT_EQ(s[5], u'o');
  EXPECT_THROW(s[0], Sysutils::ERangeError);
  EXPECT_THROW(s[6], Sysutils::ERangeError);
  EXPECT_THROW(UnicodeString()[1], Sysutils::ERangeError);

  struct Sub {
    int start, count;
    const char16_t* want;
  } subs[] = {{1, 2, u"He"}, {0, 2, u"H"}, {-3, 10, u"Hello"}, {4, 10, u"lo"},
              {6, 1, u""},   {3, 0, u""},  {3, -1, u""},       {5, 1, u"o"}};
  for (auto& c : subs) EXPECT_EQ(s.SubString(c.start, c.count), UnicodeString(c.want)) << c.start << "," << c.count;

  EXPECT_EQ(s.Pos(u"l"), 3);
  EXPECT_EQ(s.Pos(u"x"), 0);
  EXPECT_EQ(s.Pos(u""), 0);
  EXPECT_EQ(UnicodeString().Pos(u"a"), 0);

  UnicodeString d(u"abcdef");
  d.Delete(2, 2);
  EXPECT_EQ(d, u"adef");
  d.Delete(0, 3).Delete(10, 1).Delete(4, 100);
  EXPECT_EQ(d, u"ade");
  d.Insert(u"XY", 1).Insert(u"!", 100).Insert(u"-", 3);
  EXPECT_EQ(d, u"XY-ade!");

  UnicodeString e;
  EXPECT_NE(e.c_str(), nullptr);
  EXPECT_EQ(e.c_str()[0], 0);
  EXPECT_EQ(e.LastChar(), nullptr);
  e.SetLength(3);
  EXPECT_EQ(e.Length(), 3);
  EXPECT_EQ(e.c_str()[3], 0);
  e[2] = u'z';
  EXPECT_EQ(e.c_str()[1], u'z');
}

TEST(UnicodeStringBasics, CaseTrimCompare) {
  EXPECT_EQ(UnicodeString(u"lades\u00E4ule").UpperCase(), u"LADES\u00C4ULE");
  EXPECT_EQ(UnicodeString(u"\u00DF").UpperCase(), u"\u00DF");
  EXPECT_EQ(AnsiString("\xE4\x9A\x9C\xFF").UpperCase().str(), std::string("\xC4\x8A\x8C\x9F"));
  EXPECT_EQ(AnsiString("\xDF\xB5").UpperCase().str(), std::string("\xDF\xB5"));
  EXPECT_EQ(UnicodeString(u" \t a b \r\n").Trim(), u"a b");
  EXPECT_EQ(UnicodeString(u"  x ").TrimLeft(), u"x ");
  EXPECT_EQ(UnicodeString(u"  x ").TrimRight(), u"  x");
  EXPECT_LT(UnicodeString(u"B"), UnicodeString(u"a"));  // binary by code unit
  EXPECT_LT(AnsiString("z"), AnsiString("\xE4"));        // bytes compare unsigned
  EXPECT_EQ(UnicodeString(u"abc").CompareIC(u"ABC"), 0);
  EXPECT_EQ(UnicodeString("abc") + u"d" + AnsiString("e"), u"abcde");
  EXPECT_TRUE(UnicodeString(u"a\u00E4") == AnsiString("a\xE4"));
}

TEST(UnicodeStringBasics, ToIntValRules) {
  struct Case {
    const char16_t* text;
    bool ok;
    int value;
  } cases[] = {
      {u"123", true, 123},         {u"  -42", true, -42},     {u"+7", true, 7},
      {u"$10", true, 16},          {u"0x1F", true, 31},       {u"x10", true, 16},
      {u"$FFFFFFFF", true, -1},    {u"2147483647", true, 2147483647},
      {u"-2147483648", true, int(0x80000000u)},               {u"2147483648", false, 0},
      {u"12 ", false, 0},          {u"", false, 0},           {u" ", false, 0},
      {u"1.5", false, 0},          {u"$", false, 0},          {u"$100000000", false, 0},
      {u"\t1", false, 0},
  };
  for (auto& c : cases) {
    UnicodeString s(c.text);
    if (c.ok) {
      EXPECT_EQ(s.ToInt(), c.value) << s.ToUtf8();
      EXPECT_EQ(s.ToIntDef(99), c.value);
    } else {
      EXPECT_THROW(s.ToInt(), Sysutils::EConvertError) << s.ToUtf8();
      EXPECT_EQ(s.ToIntDef(99), 99);
    }
  }
}

TEST(UnicodeStringBasics, NumbersAndDelimiters) {
  EXPECT_EQ(UnicodeString(-12), u"-12");
  EXPECT_EQ(AnsiString(4000000000u).str(), "4000000000");
  EXPECT_EQ(UnicodeString::StringOfChar(u'-', 3), u"---");
  UnicodeString p(u"a/b\\c.txt");
  EXPECT_EQ(p.LastDelimiter(u"/\\"), 4);
  EXPECT_TRUE(p.IsDelimiter(u"/\\", 2));
  EXPECT_FALSE(p.IsDelimiter(u"/\\", 0));
}
