/*
 * Checks the ANSI and Unicode string classes and the two string variants through their public
 * operations, comparing contents as raw bytes or as UnicodeString. The tests go from positions and
 * searches through case and trimming to the length-prefixed and plain stream forms, and end with
 * conversions into and out of variants. Several expectations need an ANSI code page in which byte
 * 0x80 is the euro sign and 0xE4 is a small a with diaeresis. Tests that change the global
 * FormatSettings run on a fixture that resets it afterwards, so their separator does not leak into
 * other tests.
 */
#include "base/Btl_str_stringclasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

using BTL::CAnsiString;
using BTL::CAStrVariant;
using BTL::CStrVariant;
using BTL::CUnicodeString;
using System::Sysutils::FormatSettings;

// Built from pointer and length, so a zero byte inside the string takes part in the comparison
// instead of ending it.
std::string Bytes(const CAnsiString& s) { return std::string(s.c_str(), size_t(s.Length())); }
UnicodeString Text(const CUnicodeString& s) { return s.vcl_str(); }

// --- positions ---------------------------------------------------------------

struct SubStringCase {
  int start;
  int count;
  const char* expected;
};

TEST(StringClasses, SubStringCountsFromZeroAndClamps) {
  // With {4, 10} only "e" and "f" are left, so the count shrinks to 2. With {-2, 3} the start
  // moves to 0 and the count stays 3, giving "abc" rather than "a". A start at or beyond the
  // length 6, or a count of zero or less, gives an empty string.
  const SubStringCase cases[] = {
      {0, 3, "abc"}, {4, 10, "ef"}, {6, 1, ""}, {9, 2, ""}, {-2, 3, "abc"}, {1, 0, ""}, {1, -1, ""}, {5, 1, "f"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "," << c.count);
    EXPECT_EQ(Bytes(CAnsiString("abcdef").SubString(c.start, c.count)), c.expected);
    EXPECT_EQ(Text(CUnicodeString(u"abcdef").SubString(c.start, c.count)), UnicodeString(c.expected));
  }
}

TEST(StringClasses, SearchesAreZeroBasedAndStopAtAZeroCharacter) {
  const CAnsiString a("abcb");
  // The result counts from the beginning of the string, not from the start position: searching
  // from 2 reports 3, not 1.
  EXPECT_EQ(a.find_first_of('b', 2), 3);
  EXPECT_EQ(a.find_first_of('b', 0), 1);
  // A start equal to the length finds nothing, while a negative start searches from the beginning.
  EXPECT_EQ(a.find_first_of('b', 4), -1);
  EXPECT_EQ(a.find_first_of('b', -3), 1);
  EXPECT_EQ(CAnsiString("aab").find_first_not_of('a', 0), 2);
  EXPECT_EQ(CAnsiString("aaa").find_first_not_of('a', 0), -1);
  // The earliest match of either character wins, whatever the argument order: the "y" at 1 comes
  // before the first "z" at 2.
  EXPECT_EQ(CAnsiString("xyzzy").find_first_of2('z', 'y', 0), 1);
  EXPECT_EQ(CAnsiString("xyzzy").find_first_of2('z', 'q', 3), 3);

  const CUnicodeString u(u"\u00e4b\u00e4");
  EXPECT_EQ(u.find_first_of(u'\u00e4', 1), 2);
  EXPECT_EQ(u.find_first_not_of(u'\u00e4', 0), 1);
  EXPECT_EQ(u.find_first_of2(u'x', u'b', 0), 1);

  // A zero byte hides everything behind it.
  const CAnsiString zero("ab\0b", 4);
  // The size still counts the zero and the "b" behind it; it is the searches that treat the zero
  // as the end.
  EXPECT_EQ(zero.size(), 4);
  EXPECT_EQ(zero.find_first_of('b', 2), -1);
  // The search starts on the zero itself, which differs from "a" and is still not reported as a
  // match.
  EXPECT_EQ(zero.find_first_not_of('a', 2), -1);
  // The explicit length 4 carries the zero and the "b" into the string.
  const CUnicodeString wzero(UnicodeString(u"ab\0b", 4));
  EXPECT_EQ(wzero.find_first_of2(u'b', u'b', 2), -1);
}

TEST(StringClasses, CharacterAccessIsZeroBased) {
  CUnicodeString u(u"abc");
  EXPECT_EQ(u[0], u'a');
  EXPECT_EQ(u.length(), 3);
  u[2] = u'x';
  EXPECT_EQ(Text(u), u"abx");
  // The index equal to the length is already out of range and raises instead of giving a
  // terminator.
  EXPECT_THROW(u[3], System::Sysutils::ERangeError);
  EXPECT_EQ(CUnicodeString(u"42").ToIntDef(7), 42);
  // The whole text must be a number; a trailing letter gives the default 7, not the leading 4.
  EXPECT_EQ(CUnicodeString(u"4x").ToIntDef(7), 7);
}

TEST(StringClasses, CaseAndTrimming) {
  EXPECT_EQ(Bytes(CAnsiString("  Ab c\t").Trim()), "Ab c");
  EXPECT_EQ(Bytes(CAnsiString("  Ab ").TrimLeft()), "Ab ");
  EXPECT_EQ(Bytes(CAnsiString("  Ab ").TrimRight()), "  Ab");
  // Control characters such as \x01 are trimmed like blanks, and the blank between the words
  // stays.
  EXPECT_EQ(Text(CUnicodeString(u"\r\n x Y \x01").Trim()), u"x Y");
  // Locale-aware: letters beyond ASCII change case too.
  EXPECT_EQ(Bytes(CAnsiString("a\xe4").UpperCase()), "A\xc4");
  EXPECT_EQ(Bytes(CAnsiString("A\xc4").LowerCase()), "a\xe4");
  EXPECT_EQ(Text(CUnicodeString(u"\u00e9t\u00e9").UpperCase()), u"\u00c9T\u00c9");
  EXPECT_EQ(Text(CUnicodeString(u"\u00c9T\u00c9").LowerCase()), u"\u00e9t\u00e9");
  // The argument type decides the decoding: as a UTF8String the two bytes become one character.
  EXPECT_EQ(Text(CUnicodeString(UTF8String("\xc3\xa4"))), u"\u00e4");
}

// --- length-prefixed form ------------------------------------------------------

TEST(StringClasses, LengthPrefixedFormRoundTrips) {
  std::stringstream s;
  // Each item is a decimal count, one space and exactly that many bytes, with nothing after them.
  // The empty string is therefore "0 ", directly followed by the count of the next item.
  CAnsiString("abc").Write(s);
  CAnsiString("").Write(s);
  CAnsiString("x y").Write(s);
  // The count is in UTF-8 bytes, not characters: two characters of 2 and 3 bytes give 5.
  CUnicodeString(u"\u00e4\u20ac").Write(s);
  EXPECT_EQ(s.str(), "3 abc0 3 x y5 \xc3\xa4\xe2\x82\xac");

  CAnsiString a("old"), empty("old"), blank;
  CUnicodeString u(u"old");
  // Reads must follow the order of the writes, since only the counts tell where an item ends. The
  // blank in "x y" survives because the count, not whitespace, delimits the text.
  a.Read(s);
  empty.Read(s);
  blank.Read(s);
  u.Read(s);
  EXPECT_EQ(Bytes(a), "abc");
  EXPECT_EQ(Bytes(empty), "");
  EXPECT_EQ(Bytes(blank), "x y");
  EXPECT_EQ(Text(u), u"\u00e4\u20ac");
  // The last read takes its five bytes and does not look further, so end-of-file is not set.
  EXPECT_TRUE(s.good());
}

TEST(StringClasses, LengthPrefixedFormAcrossTheOldBufferSize) {
  // The lengths lie just below, at and just above 256, and 70000 no longer fits in 16 bits.
  for (int n : {255, 256, 257, 70000}) {
    SCOPED_TRACE(n);
    const std::string bytes(size_t(n), 'q');
    std::stringstream s;
    CAnsiString(bytes.c_str(), n).Write(s);
    CAnsiString back;
    back.Read(s);
    EXPECT_EQ(Bytes(back), bytes);
  }
}

TEST(StringClasses, LengthPrefixedReadFailures) {
  {
    std::istringstream s("x");
    CAnsiString t("old");
    t.Read(s);
    // Without a readable count the target is emptied; it does not keep its old text.
    EXPECT_EQ(Bytes(t), "");
    EXPECT_TRUE(s.fail());
  }
  {
    // Fewer bytes than announced: what arrived, with fail and end-of-file set.
    std::istringstream s("10 abc");
    CUnicodeString t(u"old");
    t.Read(s);
    EXPECT_EQ(Text(t), u"abc");
    EXPECT_TRUE(s.fail());
    EXPECT_TRUE(s.eof());
  }
  {
    // A wild count on a short stream reads what is there.
    std::istringstream s("2000000000 ab");
    CAnsiString t;
    t.Read(s);
    EXPECT_EQ(Bytes(t), "ab");
    EXPECT_TRUE(s.fail());
  }
  {
    // A negative count is still a readable number, so the result is empty text without a failed
    // stream.
    std::istringstream s("-4 abc");
    CAnsiString t("old");
    t.Read(s);
    EXPECT_EQ(Bytes(t), "");
    EXPECT_FALSE(s.fail());
  }
  {
    // The text ends at a zero byte.
    std::istringstream s(std::string("4 a\0bc", 6));
    CAnsiString t;
    t.Read(s);
    EXPECT_EQ(Bytes(t), "a");
  }
}

// --- plain stream form ---------------------------------------------------------

TEST(StringClasses, OutputWritesUpToAZeroWithWidthAndFill) {
  std::ostringstream s;
  // The width holds for one output only: "ab" is padded to six characters with four stars, and the
  // later strings appear unpadded.
  s << std::setw(6) << std::setfill('*') << CAnsiString("ab") << '|' << CAnsiString("x\0y", 3) << '|'
    << CUnicodeString(u"\u00e4");
  EXPECT_EQ(s.str(), "****ab|x|\xc3\xa4");
}

TEST(StringClasses, InputReadsWords) {
  std::istringstream s("  hello\tworld \xc3\xa4x");
  CAnsiString a, b;
  CUnicodeString u(u"");
  s >> a >> b >> u;
  EXPECT_EQ(Bytes(a), "hello");
  EXPECT_EQ(Bytes(b), "world");
  EXPECT_EQ(Text(u), u"\u00e4x");
  // The last word is ended by the end of the stream, which sets end-of-file; fail stays clear
  // because a word was read.
  EXPECT_TRUE(s.eof());
  EXPECT_FALSE(s.fail());
}

TEST(StringClasses, InputTakesLongWordsWholeWithoutWidth) {
  const std::string word(1000, 'w');
  std::istringstream s(word + " next");
  CAnsiString a, b;
  s >> a >> b;
  EXPECT_EQ(Bytes(a), word);
  EXPECT_EQ(Bytes(b), "next");
}

TEST(StringClasses, InputHonoursTheWidthAndResetsIt) {
  std::istringstream s("abcdef");
  CAnsiString a, b;
  // A width of 4 admits three characters, as when extracting into a char array of that size with
  // its terminator. The rest, "def", stays in the stream for the next read.
  s >> std::setw(4) >> a;
  EXPECT_EQ(Bytes(a), "abc");
  EXPECT_EQ(s.width(), 0);
  s >> b;
  EXPECT_EQ(Bytes(b), "def");
}

TEST(StringClasses, InputEndsAtAZeroByteAndFailsWithoutAWord) {
  std::istringstream s(std::string("ab\0cd", 5));
  CAnsiString a;
  s >> a;
  EXPECT_EQ(Bytes(a), "ab");
  // The zero ends the word but is not consumed, so it is the next byte in the stream.
  EXPECT_EQ(s.peek(), 0);

  std::istringstream blank("   ");
  CUnicodeString u(u"old");
  blank >> u;
  // Skipping the blanks leaves no word: the target is emptied and the stream fails.
  EXPECT_EQ(Text(u), u"");
  EXPECT_TRUE(blank.fail());
}

// --- string variants -------------------------------------------------------------

struct StringVariantSeparator : testing::Test {
  // The separator is global state; without the reset, a comma set in one test would still apply in
  // the next.
  void TearDown() override { System::Sysutils::ResetFormatSettings(); }
};

TEST_F(StringVariantSeparator, VariantsFromValues) {
  // With a comma set, the results show that floating-point and Currency values follow the setting.
  FormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(CStrVariant(true).vcl_str(), u"1");
  EXPECT_EQ(CStrVariant(false).vcl_str(), u"0");
  EXPECT_EQ(CStrVariant(static_cast<long long>(-5)).vcl_str(), u"-5");
  // The value does not fit in 32 bits, so a narrowing conversion on the way would change the text.
  EXPECT_EQ(CStrVariant(int64_t(-9000000000)).vcl_str(), u"-9000000000");
  EXPECT_EQ(CStrVariant(short(-32768)).vcl_str(), u"-32768");
  // An unsigned char is taken as a number, not as a character.
  EXPECT_EQ(CStrVariant(static_cast<unsigned char>(200)).vcl_str(), u"200");
  EXPECT_EQ(CStrVariant(1.5).vcl_str(), u"1,5");
  EXPECT_EQ(CStrVariant(0.25f).vcl_str(), u"0,25");
  EXPECT_EQ(CStrVariant(Currency(12.5)).vcl_str(), u"12,5");
  EXPECT_EQ(CStrVariant(UTF8String("\xe2\x82\xac")).vcl_str(), u"\u20ac");
  // Narrow literals are read in the ANSI code page, unlike the UTF8String in the check before.
  EXPECT_EQ(CStrVariant("\x80").vcl_str(), u"\u20ac");
  EXPECT_EQ(CStrVariant().vcl_str(), u"");

  EXPECT_EQ(CAStrVariant(true).vcl_str(), "1");
  EXPECT_EQ(CAStrVariant(static_cast<long long>(-5)).vcl_str(), "-5");
  EXPECT_EQ(CAStrVariant(int64_t(-9000000000)).vcl_str(), "-9000000000");
  EXPECT_EQ(CAStrVariant(42).vcl_str(), "42");
  EXPECT_EQ(CAStrVariant(2.75).vcl_str(), "2,75");
  EXPECT_EQ(CAStrVariant(u"\u20ac").vcl_str(), "\x80");
  EXPECT_EQ(CAStrVariant(UnicodeString(u"\u20ac")).vcl_str(), "\x80");
}

TEST_F(StringVariantSeparator, VariantsFromVariants) {
  FormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(CStrVariant(Variant(2.5)).vcl_str(), u"2,5");
  EXPECT_EQ(CStrVariant(Variant(u"\u20ac")).vcl_str(), u"\u20ac");
  // Empty and Null variants both turn into empty text instead of raising.
  EXPECT_EQ(CStrVariant(Variant()).vcl_str(), u"");
  EXPECT_EQ(CStrVariant(Variant::Null()).vcl_str(), u"");
  EXPECT_EQ(CAStrVariant(Variant(u"\u20ac")).vcl_str(), "\x80");
  EXPECT_EQ(CAStrVariant(Variant(int64_t(-7))).vcl_str(), "-7");
  EXPECT_EQ(static_cast<long long>(CAStrVariant(Variant(42))), 42);
}

TEST_F(StringVariantSeparator, VariantsFromDateTimes) {
  const TDateTime date(2024, 3, 5);
  const TDateTime time(13, 4, 5, 0);
  // A value without a time of day is written as a date only, and one without a day as a time only;
  // with both parts, one blank joins them.
  EXPECT_EQ(CStrVariant(date).vcl_str(), DateToStr(date));
  EXPECT_EQ(CStrVariant(time).vcl_str(), TimeToStr(time));
  const TDateTime both = date + time;
  EXPECT_EQ(CStrVariant(both).vcl_str(), DateToStr(date) + u" " + TimeToStr(time));
  EXPECT_EQ(CAStrVariant(both).vcl_str(), AnsiString(CStrVariant(both).vcl_str()));
  const TDateTime back = CStrVariant(both);
  // The tolerance is in days: 1e-6 is about 0.09 seconds, so the seconds must survive the trip
  // through text.
  EXPECT_NEAR(back.Val, both.Val, 1e-6);
  const TDateTime aback = CAStrVariant(both);
  EXPECT_NEAR(aback.Val, both.Val, 1e-6);
}

TEST_F(StringVariantSeparator, DoublesReadEitherSeparator) {
  for (WideChar sep : {u'.', u','}) {
    FormatSettings.DecimalSeparator = sep;
    SCOPED_TRACE(char(sep));
    // Each text must give 1.5 under both settings, so the separator in the text need not match the
    // current one, and blanks and tabs around it are accepted.
    for (const char* text : {"1,5", "1.5", " 1.5\t"}) {
      SCOPED_TRACE(text);
      EXPECT_DOUBLE_EQ(double(CStrVariant(text)), 1.5);
      EXPECT_DOUBLE_EQ(double(CAStrVariant(text)), 1.5);
      EXPECT_FLOAT_EQ(float(CStrVariant(text)), 1.5f);
    }
    EXPECT_DOUBLE_EQ(double(CStrVariant(u" 2.5 ")), 2.5);
    EXPECT_THROW((void)double(CStrVariant(u"abc")), System::Sysutils::EConvertError);
    EXPECT_THROW((void)double(CAStrVariant("1.5x")), System::Sysutils::EConvertError);
  }
}

TEST_F(StringVariantSeparator, CurrencyUsesTheCurrentSeparatorOnly) {
  FormatSettings.DecimalSeparator = u',';
  // Val holds the amount times 10000, so 12.25 is 122500.
  EXPECT_EQ(Currency(CStrVariant(u"12,25")).Val, 122500);
  EXPECT_EQ(Currency(CAStrVariant("12,25")).Val, 122500);
  EXPECT_THROW((void)Currency(CStrVariant(u"1.2.3")), System::Sysutils::EConvertError);
}

TEST(StringVariants, IntegersLenientInAnsiStrictInUnicode) {
  struct Case {
    const char* text;
    // The number at the start of the text, 0 when there is none, and the largest 64-bit value on
    // overflow.
    long long lenient;
    // Whether the Unicode variant accepts the text; where false, the conversion must raise
    // EConvertError.
    bool strictOk;
  };
  const Case cases[] = {
      {"12abc", 12, false}, {"abc", 0, false}, {"  -7", -7, true}, {"+3", 3, true},
      {"", 0, false},       {"42", 42, true},  {"99999999999999999999", INT64_MAX, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(static_cast<long long>(CAStrVariant(c.text)), c.lenient);
    if (c.strictOk)
      EXPECT_EQ(static_cast<long long>(CStrVariant(c.text)), c.lenient);
    else
      EXPECT_THROW((void)static_cast<long long>(CStrVariant(c.text)), System::Sysutils::EConvertError);
  }
  const int64_t viaLong = CStrVariant(u"-9000000000");
  EXPECT_EQ(viaLong, -9000000000);
}

}  // namespace
