/*
 * Checks both string classes and the free functions on ordinary texts and at their edges: null,
 * empty, past the end, own buffer, widest numbers and bytes above 0x7F. The expected bytes for
 * umlauts and the euro sign rely on a Western ANSI code page. Casts on nullptr pick one of the
 * overloads, which a bare null would leave ambiguous.
 */
#include "base/Utl_simplestring.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using UTL::CSimpleString;
using UTL::CString;
using System::AnsiString;
using System::UnicodeString;

// Fixture for tests that may change the global FormatSettings; the reset runs even after a failed
// expectation, so no separator leaks into the next test.
struct SimpleStrings : testing::Test {
  void TearDown() override { System::Sysutils::ResetFormatSettings(); }
};

TEST_F(SimpleStrings, EmptyAndPartsOfTexts) {
  const CSimpleString empty;
  EXPECT_EQ(empty.length(), 0);
  EXPECT_STREQ(empty.c_str(), "");
  EXPECT_TRUE(empty == CSimpleString(""));
  EXPECT_TRUE(empty == static_cast<const char*>(nullptr));
  EXPECT_TRUE(CSimpleString(static_cast<const char*>(nullptr)) == "");
  // Two empty texts are equal, so neither orders first.
  EXPECT_FALSE(empty < "");

  EXPECT_STREQ(CSimpleString("abcdef", 2).c_str(), "cdef");
  EXPECT_EQ(CSimpleString("abcdef", 6).length(), 0);
  EXPECT_EQ(CSimpleString("abcdef", 9).length(), 0);
  // The literal is split because \xdf would otherwise take the following e as a further hex digit.
  EXPECT_STREQ(CSimpleString(u"gr\u00fc\u00dfe", 2).c_str(), "\xfc\xdf" "e");
  EXPECT_STREQ(CSimpleString(CSimpleString("abcdef"), 4).c_str(), "ef");
  // The euro sign survives the round trip through the code page; the Chinese character has no
  // place there and becomes '?'.
  EXPECT_EQ(UnicodeString(CSimpleString(u"\u20ac \u4e2d")), UnicodeString(u"\u20ac ?"));

  // A part of the own text.
  CSimpleString s("abcdef");
  // The source lies inside the buffer being replaced, which works only because Set copies before
  // it frees.
  s._assign(s.c_str(), 3);
  EXPECT_STREQ(s.c_str(), "def");
  s._assign(s, 1);
  EXPECT_STREQ(s.c_str(), "ef");
  s = s.c_str();
  EXPECT_STREQ(s.c_str(), "ef");
  s = std::as_const(s);
  EXPECT_STREQ(s.c_str(), "ef");
  s._assign(static_cast<const WideChar*>(nullptr), 0);
  EXPECT_EQ(s.length(), 0);
}

TEST_F(SimpleStrings, NumbersInFullWidth) {
  EXPECT_STREQ(CSimpleString(-12).c_str(), "-12");
  EXPECT_STREQ(CSimpleString(4000000000u).c_str(), "4000000000");
  EXPECT_STREQ(CSimpleString(short(-32768)).c_str(), "-32768");
  EXPECT_STREQ(CSimpleString((unsigned short)65535).c_str(), "65535");
  // The expected text comes from std::to_string, so the test holds for any width of long.
  EXPECT_STREQ(CSimpleString(LONG_MIN).c_str(), std::to_string(LONG_MIN).c_str());
  EXPECT_STREQ(CSimpleString(ULONG_MAX).c_str(), std::to_string(ULONG_MAX).c_str());
  long back = 0;
  EXPECT_TRUE(CSimpleString(LONG_MIN).GetLong(back));
  EXPECT_EQ(back, LONG_MIN);
  // Written as a subtraction because 9223372036854775808 alone does not fit long long.
  EXPECT_STREQ(CSimpleString(-9223372036854775807LL - 1).c_str(), "-9223372036854775808");
  EXPECT_STREQ(CSimpleString(18446744073709551615ULL).c_str(), "18446744073709551615");

  System::Sysutils::FormatSettings.DecimalSeparator = u',';
  EXPECT_STREQ(CSimpleString(1.5).c_str(), "1,5");
  // 15 significant digits of the float widened to double, with the comma set above.
  EXPECT_STREQ(CSimpleString(0.1f).c_str(), "0,100000001490116");
  System::Sysutils::FormatSettings.DecimalSeparator = u'.';
  CSimpleString d;
  d = 2.25L;
  EXPECT_STREQ(d.c_str(), "2.25");
  d = 7;
  EXPECT_STREQ(d.c_str(), "7");
}

TEST_F(SimpleStrings, AppendsComparesAndConverts) {
  CSimpleString s("ab");
  s += static_cast<const char*>(nullptr);
  EXPECT_STREQ(s.c_str(), "ab");
  s += "cd";
  EXPECT_STREQ(s.c_str(), "abcd");
  // operator+ works on a copy, so s is still "abcd" afterwards.
  EXPECT_STREQ((s + u"\u00e9").c_str(), "abcd\xe9");
  EXPECT_STREQ(s.c_str(), "abcd");
  CSimpleString e;
  // Appends to a string that has no buffer yet.
  e += u"x";
  EXPECT_STREQ(e.c_str(), "x");

  // Unsigned byte order, prefixes first.
  EXPECT_TRUE(CSimpleString("ab") < "abc");
  EXPECT_FALSE(CSimpleString("abc") < "ab");
  // 0x7A against 0xE4 is 122 < 228; as signed char the second would be -28 and order first.
  EXPECT_TRUE(CSimpleString("z") < "\xe4");
  EXPECT_TRUE(CSimpleString("B") < CSimpleString("a"));
  EXPECT_TRUE(CSimpleString("\xe4") == u"\u00e4");
  EXPECT_TRUE(CSimpleString("x") == AnsiString("x"));
  EXPECT_TRUE(CSimpleString("x") < UnicodeString(u"y"));
  EXPECT_FALSE(CSimpleString("x") == static_cast<const WideChar*>(nullptr));

  long v = 0;
  // A leading blank is accepted, but trailing characters such as the x in "42x" are not.
  EXPECT_TRUE(CSimpleString(" -42").GetLong(v));
  EXPECT_EQ(v, -42);
  EXPECT_FALSE(CSimpleString("42x").GetLong(v));
  double dv = 0;
  EXPECT_TRUE(CSimpleString("2.5").GetDouble(dv));
  EXPECT_EQ(dv, 2.5);
  // StrToIntDef reads the $ prefix as hexadecimal, so "$10" is 16.
  EXPECT_EQ(CSimpleString("$10").ToIntDef(-1), 16);
  EXPECT_EQ(CSimpleString("x").ToIntDef(-1), -1);
  EXPECT_EQ(CSimpleString("1.5").ToDoubleDef(0), 1.5);
  EXPECT_EQ(CSimpleString("abc").ToDoubleDef(7.5), 7.5);
  EXPECT_EQ(AnsiString(CSimpleString("q")), AnsiString("q"));
  const CSimpleString w;
  // The const index reads through c_str() and finds the terminator even without a buffer; the
  // writable one below goes straight to fText, so m must hold a text.
  EXPECT_EQ(w[0], '\0');
  CSimpleString m("abc");
  m[1] = 'X';
  EXPECT_STREQ(m.c_str(), "aXc");
}

TEST(CStrings, BuildsParsesAndTrims) {
  EXPECT_EQ(CString("abcdef", 3), "abc");
  EXPECT_EQ(CString("ab", 5), "ab");
  EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(CString(std::string("abcdef"), 4), "ef");
  // Start 3 lies past the size of 2; a start equal to the size would give the empty string.
  EXPECT_THROW(CString(std::string("ab"), 3), std::out_of_range);
  // The length is passed explicitly, as a plain literal would end at the inner NUL.
  const AnsiString withNul("a\0b", 3);
  EXPECT_EQ(CString(withNul).size(), 3u);

  CString s("x");
  s += AnsiString("yz");
  EXPECT_EQ(s, "xyz");
  EXPECT_EQ(s + AnsiString("!"), "xyz!");
  EXPECT_TRUE(s == AnsiString("xyz"));
  // Decided at the second byte, 'y' before 'z', although the left text is longer.
  EXPECT_TRUE(s < AnsiString("xz"));
  EXPECT_FALSE(s < AnsiString("xyz"));
  EXPECT_EQ(AnsiString(s), AnsiString("xyz"));

  long v = 5;
  EXPECT_FALSE(CString().GetLong(v));
  // A failed parse of the empty string leaves the earlier value alone.
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(CString("42").GetLong(v));
  EXPECT_EQ(v, 42);
  EXPECT_FALSE(CString("42x").GetLong(v));
  double d = 1;
  EXPECT_FALSE(CString().GetDouble(d));
  EXPECT_TRUE(CString("-0.25").GetDouble(d));
  EXPECT_EQ(d, -0.25);
  EXPECT_EQ(CString("12abc").ToInt(), 12);
  EXPECT_EQ(CString("1.5kg").ToFloat(), 1.5f);
  EXPECT_FALSE(CString().IsDigitString(true, true));
  EXPECT_TRUE(CString(" -12 ").IsDigitString(true, true));
  EXPECT_FALSE(CString("-12").IsDigitString(false, false));

  EXPECT_EQ(CString("\t\tab c  ").Trim(), "ab c");
  EXPECT_EQ(CString("\t\tab c  ").TrimLeft(), "ab c  ");
  EXPECT_EQ(CString("\t\tab c  ").TrimRight(), "\t\tab c");
  // The sharp s has no capital in the code page and stays 0xDF, while 0xE4 becomes 0xC4.
  EXPECT_EQ(CString("stra\xdf" "e \xe4").UpperCase(), "STRA\xdf" "E \xc4");
}

TEST(CStrings, FreeFunctions) {
  EXPECT_EQ(UTL::IntToString(-1234), "-1234");
  // Size 1 shows that no terminator is counted into the string.
  EXPECT_EQ(UTL::IntToString(0).size(), 1u);
  EXPECT_EQ(UTL::FloatToString(1.5f), "1.5");
  EXPECT_EQ(UTL::FloatToString(1234567.0f), "1.23457e+06");
  EXPECT_EQ(UTL::FloatToString(0.1f), "0.1");
  EXPECT_EQ(UTL::SPrintf("%d-%s", 7, "ab"), "7-ab");
  EXPECT_EQ(UTL::SPrintf("plain"), "plain");
  EXPECT_EQ(UTL::SPrintf("%s", std::string(5000, 'x').c_str()).size(), 5000u);
  // A format that does not fit its arguments comes back as it is.
  EXPECT_EQ(UTL::SPrintf("%d %d", 1), "%d %d");
}

}  // namespace
