// Number conversions (under both decimal separators) and binary data as text, wide and 8-bit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_utilitiesw.h"

namespace {

using System::AnsiString;
using System::UnicodeString;

UnicodeString U(const char16_t* s) { return UnicodeString(s); }

// Runs each of its tests once per decimal separator. The separator lives in the global
// FormatSettings, so SetUp changes it before a test and TearDown restores the defaults, which
// keeps tests outside the fixture independent of it.
class StrNumbers : public ::testing::TestWithParam<char16_t> {
 protected:
  void SetUp() override {
    System::Sysutils::FormatSettings.DecimalSeparator = GetParam();
    System::Sysutils::FormatSettings.TimeSeparator = u':';
  }
  void TearDown() override { System::Sysutils::ResetFormatSettings(); }
  // A text written with the locale's separator in place of "#".
  static UnicodeString L(const char16_t* s) {
    UnicodeString r(s);
    // Under the comma run "1#5" becomes "1,5", under the point run "1.5", so one expected text
    // serves both.
    for (auto& c : r.str())
      if (c == u'#') c = GetParam();
    return r;
  }
};

// Runs one table through the 8-bit and the wide overloads and compares them with each other, so a
// difference between the twins shows up next to a wrong value.
TEST_P(StrNumbers, FloatingPointTestsAcceptEitherSeparator) {
  struct Case {
    const char16_t* text;
    bool ok;
    double value;
  };
  // One separator is adapted per text, and a point is preferred to a comma. "1,234.5" therefore
  // keeps its comma and "3.250,5" keeps its comma too, and neither is a number under either
  // locale. "1e400" has valid syntax but exceeds the range of a double.
  const Case cases[] = {
      {u"3.25", true, 3.25},     {u"3,25", true, 3.25},   {u"  1e3  ", true, 1000.0}, {u"-0.5", true, -0.5},
      {u".5", true, 0.5},        {u"1,5E-2", true, 0.015}, {u"3.250,5", false, 0},    {u"1,234.5", false, 0},
      {u"", false, 0},           {u"abc", false, 0},      {u"12abc", false, 0},      {u"1e400", false, 0},
      {u"\t7\r\n", true, 7.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    const UnicodeString w(c.text);
    const AnsiString a(w);
    EXPECT_EQ(BTL::IsDouble(w), c.ok);
    EXPECT_EQ(BTL::IsDouble(a), c.ok);
    // The preset -1 is no value of the table, so a write on failure would be noticed.
    double v = -1, va = -1;
    EXPECT_EQ(BTL::ToDouble(w, v), c.ok);
    EXPECT_EQ(BTL::ToDouble(a, va), c.ok);
    EXPECT_EQ(v, c.ok ? c.value : -1);  // untouched on failure
    EXPECT_EQ(va, v);
    EXPECT_EQ(BTL::ToDoubleDef(w, 7.5), c.ok ? c.value : 7.5);
    EXPECT_EQ(BTL::ToDoubleDef(a, 7.5), c.ok ? c.value : 7.5);
    if (c.ok) {
      EXPECT_EQ(BTL::ToDouble(w), c.value);
      EXPECT_EQ(BTL::ToDouble(a), c.value);
    } else {
      EXPECT_THROW(BTL::ToDouble(w), System::Sysutils::EConvertError);
      EXPECT_THROW(BTL::ToDouble(a), System::Sysutils::EConvertError);
    }
  }
  EXPECT_EQ(BTL::ToDoubleDef(u"abc", 7.5), 7.5);
  EXPECT_EQ(BTL::ToDoubleDef("2.5", 7.5), 2.5);
  // A time converts to the fraction of a day: 12:00 is 12/24 = 0.5, and 06:00 below is 6/24 =
  // 0.25.
  EXPECT_DOUBLE_EQ(BTL::ToDoubleEx(U(u" 12:00 ")), 0.5);
  EXPECT_DOUBLE_EQ(BTL::ToDoubleEx(AnsiString("06:00")), 0.25);
  EXPECT_EQ(BTL::ToDoubleEx(U(u"1.5")), 1.5);
  // The colon sends the text to the time conversion, which raises the same exception class as the
  // number conversion.
  EXPECT_THROW(BTL::ToDoubleEx(U(u"12:xx")), System::Sysutils::EConvertError);
}

TEST_P(StrNumbers, SeparatorsAndNumberTexts) {
  EXPECT_EQ(BTL::AdaptDecimalSeparator(U(u"1.5")), L(u"1#5"));
  EXPECT_EQ(BTL::AdaptDecimalSeparator(U(u"1,5")), L(u"1#5"));
  // With both characters present the point is the one replaced, and the comma before it stays as
  // it is.
  EXPECT_EQ(BTL::AdaptDecimalSeparator(U(u"1,234.5")), L(u"1,234#5"));
  EXPECT_EQ(BTL::AdaptDecimalSeparator(AnsiString("1,5")), AnsiString(L(u"1#5")));
  EXPECT_EQ(BTL::SetDecimalSeparator(U(u"1,5"), u';'), U(u"1;5"));
  // This function looks for a comma alone and writes a point, whatever the locale says.
  EXPECT_EQ(BTL::SetSqlDecimalSeparator(U(u"1,5")), U(u"1.5"));
  EXPECT_EQ(BTL::SetSqlDecimalSeparator(U(u"15")), U(u"15"));

  struct Case {
    const char16_t* text;
    const char16_t* trimmed;  // "#" stands for the locale's separator
    int precision, digits;
  };
  // Precision and digits are counted on the trimmed text. " 12,250 " becomes "12#25": five
  // characters less the separator give 4, with 2 behind it. "007" has no separator, so its zeros
  // stay and count. In "1#50E10" the exponent characters count too, 7 - 1 = 6 and 5.
  const Case cases[] = {
      {u"007.500", u"7#5", 2, 1}, {u"0.50", u"0#5", 2, 1},      {u".5", u"0#5", 2, 1},
      {u"5.", u"5#0", 2, 1},      {u"007", u"007", 3, 0},       {u" 12,250 ", u"12#25", 4, 2},
      {u"0", u"0", 1, 0},         {u"1.50E10", u"1#50E10", 6, 5},  // exponent digits stay
      {u"0.0", u"0#0", 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    EXPECT_EQ(BTL::TrimFloat(U(c.text)), L(c.trimmed));
    EXPECT_EQ(BTL::TrimFloat(AnsiString(U(c.text))), AnsiString(L(c.trimmed)));
    EXPECT_EQ(BTL::GetPrecision(U(c.text)), c.precision);
    EXPECT_EQ(BTL::GetDigits(U(c.text)), c.digits);
    int p = -1, d = -1;
    BTL::GetFloatFormat(AnsiString(U(c.text)), p, d);
    EXPECT_EQ(p, c.precision);
    EXPECT_EQ(d, c.digits);
  }

  // The prefix is one character, so "<=" is reported as "<".
  EXPECT_EQ(BTL::GetPrefix(U(u"  <= 5")), u'<');
  // The locale's separator already belongs to the number, just as a digit does.
  EXPECT_EQ(BTL::GetPrefix(L(u"#5")), u'\0');
  EXPECT_EQ(BTL::GetPrefix(U(u"5")), u'\0');
  EXPECT_EQ(BTL::GetPrefix(U(u"  ")), u'\0');
  EXPECT_EQ(BTL::GetPrefix(AnsiString("> 1")), '>');
  // A minus sign is neither digit nor separator, so it is removed like a comparison sign.
  EXPECT_EQ(BTL::ClearPrefix(U(u"-5")), U(u"5"));
  EXPECT_EQ(BTL::ClearPrefix(U(u" <= 5.5")), U(u"5.5"));
  EXPECT_EQ(BTL::ClearPrefix(L(u">#5")), L(u"#5"));
  EXPECT_EQ(BTL::ClearPrefix(AnsiString("<<")), AnsiString(""));
}

// Checks which variant type a text turns into: integer first, then floating point, and otherwise
// the text itself.
TEST_P(StrNumbers, VariantsFromAndToTexts) {
  struct Case {
    const char16_t* text;
    System::TVarType type;
  };
  const Case cases[] = {
      {u"42", System::varInt64},   {u" -42 ", System::varInt64},     {u"3.14", System::varDouble},
      {u"3,14", System::varDouble}, {u"4 2", System::varUString},    {u"", System::varUString},
      {u"99999999999999999999", System::varDouble},  // too big for 64 bits, still a number
      {u"12abc", System::varUString},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    const System::Variant v = BTL::GetVariant(U(c.text));
    EXPECT_EQ(System::VarType(v), c.type);
    const System::Variant a = BTL::GetVariant(AnsiString(U(c.text)));
    // Numbers get the same type from both text widths; a text that stays text keeps the width it
    // came in.
    EXPECT_EQ(System::VarType(a), c.type == System::varUString ? System::varString : c.type);
  }
  EXPECT_EQ(int64_t(BTL::GetVariant(U(u" -42 ")).ToIntegerOf(System::varInt64)), -42);
  EXPECT_EQ(BTL::GetVariant(U(u"3.25")).ToDouble(), 3.25);
  // Trimming serves the number tests; the stored text still has its leading blank.
  EXPECT_EQ(BTL::GetVariant(U(u" 4 2")).ToUnicodeString(), U(u" 4 2"));  // the text unchanged

  // A floating-point variant is written with the locale's separator, hence the expected text built
  // by L.
  EXPECT_EQ(BTL::GetStringW(System::Variant(2.5)), L(u"2#5"));
  EXPECT_EQ(BTL::GetStringA(System::Variant(2.5)), AnsiString(L(u"2#5")));
  EXPECT_EQ(BTL::GetStringW(System::Variant(7)), U(u"7"));
  EXPECT_EQ(BTL::GetStringW(System::Variant(U(u"text"))), U(u"text"));
  EXPECT_EQ(BTL::GetStringW(System::Variant()), U(u""));
}

// The generator names the two runs, so a failure report shows the separator in use.
INSTANTIATE_TEST_SUITE_P(Separators, StrNumbers, ::testing::Values(u',', u'.'),
                         [](const auto& info) { return info.param == u',' ? "Comma" : "Point"; });

// Compares three readings of one text: IsInt allows blanks in front, IsIntStrong does not, and the
// lenient functions take the leading digits and ignore what follows.
TEST(StrIntegers, StrictAndLenientTests) {
  struct Case {
    const char16_t* text;
    bool isInt, isIntStrong, lenient;
    int64_t value;
  };
  // The strict tests are limited to 32 bits, so 2147483648 fails there while the lenient 64-bit
  // reading takes it. The strict ones accept hexadecimal "$1F" and "0x1F"; the lenient one needs a
  // decimal digit after the optional sign.
  const Case cases[] = {
      {u"42", true, true, true, 42},
      {u" 42", true, false, true, 42},
      {u"\t42", true, false, true, 42},
      {u"42 ", false, false, true, 42},
      {u"X10", false, false, false, 0},
      {u"x1F", false, false, false, 0},
      {u"$1F", true, true, false, 0},
      {u"0x1F", true, true, true, 0},  // the lenient reading stops at the x
      {u"-7", true, true, true, -7},
      {u"+", false, false, false, 0},
      {u"-3x", false, false, true, -3},
      {u"12abc", false, false, true, 12},
      {u"1.5", false, false, true, 1},
      {u"", false, false, false, 0},
      {u"2147483648", false, false, true, 2147483648LL},
      {u"- 3", false, false, false, 0},
      {u"9223372036854775807", false, false, true, INT64_MAX},
      {u"-9223372036854775808", false, false, true, INT64_MIN},
      {u"9223372036854775808", false, false, false, 0},  // overflow fails, it is not clamped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    const UnicodeString w(c.text);
    const AnsiString a(w);
    EXPECT_EQ(BTL::IsInt(w), c.isInt);
    EXPECT_EQ(BTL::IsInt(a), c.isInt);
    EXPECT_EQ(BTL::IsIntStrong(w), c.isIntStrong);
    EXPECT_EQ(BTL::IsIntStrong(a), c.isIntStrong);
    EXPECT_EQ(BTL::IsIntType(w), c.lenient);
    EXPECT_EQ(BTL::IsIntType(a), c.lenient);
    // 99 does not occur as a value in the table, so it reveals a variable written on failure.
    int64_t v = 99, va = 99;
    EXPECT_EQ(BTL::StrToInt64(w, v), c.lenient);
    EXPECT_EQ(BTL::ToInt(a, va), c.lenient);
    EXPECT_EQ(v, c.lenient ? c.value : 99);
    EXPECT_EQ(va, v);
    EXPECT_EQ(BTL::StrToInt64Def(w, -1), c.lenient ? c.value : -1);
    EXPECT_EQ(BTL::StrToInt64Def(a, -1), c.lenient ? c.value : -1);
    int i = 99;
    // The int overload refuses a value outside 32 bits instead of truncating it, and leaves its
    // variable alone.
    const bool fits32 = c.lenient && c.value >= INT32_MIN && c.value <= INT32_MAX;
    EXPECT_EQ(BTL::ToInt(w, i), fits32);
    EXPECT_EQ(i, fits32 ? int(c.value) : 99);
  }
  EXPECT_EQ(BTL::StrToInt64(U(u" -12")), -12);
  // Caught by hand rather than with EXPECT_THROW, because the message has to be compared as well.
  try {
    BTL::StrToInt64(U(u"x12"));
    FAIL();
  } catch (const System::Sysutils::EVariantError& e) {
    EXPECT_EQ(e.Message, U(u"'x12' to int64 conversion error"));
  }
  EXPECT_THROW(BTL::StrToInt64(AnsiString("")), System::Sysutils::EVariantError);
}

TEST(StrIntegers, UnsignedHexAndVersions) {
  unsigned u = 5;
  EXPECT_TRUE(BTL::StrToUInt(U(u" 4294967295"), u));
  EXPECT_EQ(u, 4294967295u);
  // One more than the 32-bit maximum. This and the next two failures must leave u at the value
  // read before, which is checked after them.
  EXPECT_FALSE(BTL::StrToUInt(U(u"4294967296"), u));
  EXPECT_FALSE(BTL::StrToUInt(U(u"-1"), u));
  EXPECT_FALSE(BTL::StrToUInt(U(u"12x"), u));
  EXPECT_EQ(u, 4294967295u);
  uint64_t u64 = 0;
  EXPECT_TRUE(BTL::StrToUInt64(U(u"18446744073709551615"), u64));
  EXPECT_EQ(u64, UINT64_MAX);
  EXPECT_EQ(BTL::StrToUInt64Def(U(u"18446744073709551616"), 3), 3u);

  int h = 0;
  EXPECT_TRUE(BTL::HexToInt(U(u" 1f"), h));
  EXPECT_EQ(h, 31);
  // Scanning accepts the 0x and stops at the blank, so the rest of the text does no harm.
  EXPECT_EQ(BTL::HexToInt(U(u"0xFF zz")), 255);
  // Eight digits fill all 32 bits, and the pattern 0xFFFFFFFF read as int is -1.
  EXPECT_EQ(BTL::HexToInt(U(u"ffffffff")), -1);
  EXPECT_FALSE(BTL::HexToInt(U(u"zz"), h));
  EXPECT_EQ(BTL::HexToInt(U(u"zz")), 0);
  EXPECT_EQ(BTL::HexToInt(AnsiString("\t0x1A")), 26);

  struct Case {
    const char16_t* text;
    bool ok;
    unsigned major, minor, release, build;
  };
  // A failing text still delivers the numbers read before the failure: the fifth part of
  // "1.2.3.4.5" makes the result false but leaves 1, 2, 3 and 4 in place.
  const Case cases[] = {
      {u"", true, 0, 0, 0, 0},          {u"1.2", true, 1, 2, 0, 0},       {u" 1.2.3.4 ", true, 1, 2, 3, 4},
      {u"1.2.3.4.5", false, 1, 2, 3, 4}, {u"1.x", false, 1, 0, 0, 0},     {u"10.0.19045", true, 10, 0, 19045, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    // Preset to 9 to show that the function resets all four numbers, even those the text does not
    // mention.
    unsigned a = 9, b = 9, r = 9, d = 9;
    EXPECT_EQ(BTL::VersionStrToVersionNos(U(c.text), a, b, r, d), c.ok);
    EXPECT_EQ(a, c.major);
    EXPECT_EQ(b, c.minor);
    EXPECT_EQ(r, c.release);
    EXPECT_EQ(d, c.build);
  }
  unsigned a, b, r;
  // The overload with three numbers still accepts a fourth part and drops it.
  EXPECT_TRUE(BTL::VersionStrToVersionNos(U(u"3.4.5.6"), a, b, r));
  EXPECT_EQ(r, 5u);
}

TEST(StrIntegers, NumbersToTexts) {
  EXPECT_EQ(BTL::FormatInt(U(u"000"), 7), U(u"007"));
  EXPECT_EQ(BTL::FormatInt64(U(u"0"), 1234567890123LL), U(u"1234567890123"));
  // The picture's zeros pad the digits and the sign comes in front, so -3 is longer than the
  // picture.
  EXPECT_EQ(BTL::FormatInt(AnsiString("00"), -3), AnsiString("-03"));

  struct Case {
    int number, largest;
    const char16_t* text;
  };
  // The width is the number of digits of the largest value: 100 gives 3, and 0 gives no padding.
  // The sign comes on top of the width. INT32_MIN has no positive counterpart in 32 bits and
  // checks the wider magnitude.
  const Case cases[] = {{5, 100, u"005"}, {-5, 100, u"-005"}, {1234, 99, u"1234"}, {7, 0, u"7"},
                        {0, 9, u"0"},      {INT32_MIN, 10, u"-2147483648"}};
  for (const auto& c : cases) {
    EXPECT_EQ(BTL::FillNumberLeftW(c.number, c.largest), U(c.text));
    EXPECT_EQ(BTL::FillNumberLeftA(c.number, c.largest), AnsiString(U(c.text)));
  }

  // The length of the placeholder sets the padding, three characters here. Without the placeholder
  // the plain number is appended, as the next line shows.
  EXPECT_EQ(BTL::InsertNumber(U(u"Item ###"), U(u"###"), 7), U(u"Item 007"));
  EXPECT_EQ(BTL::InsertNumber(U(u"Item "), U(u"###"), 7), U(u"Item 7"));
  // The text around the placeholder is no picture: its dots, zeros and quotes stay.
  EXPECT_EQ(BTL::InsertNumber(U(u"No. 0 '##' #.#"), U(u"##"), 3), U(u"No. 0 '03' #.#"));
  EXPECT_EQ(BTL::InsertNumber(AnsiString("M\xFC ##"), AnsiString("##"), 4), AnsiString("M\xFC 04"));
}

}  // namespace

namespace {

// Gives the values 0 to 255 in order. The string is built by length, so the zero byte at its front
// does not end it.
AnsiString AllBytes() {
  std::string b;
  for (int i = 0; i < 256; ++i) b += char(i);
  return AnsiString(b);
}

TEST(BinaryText, HexadecimalForm) {
  const unsigned char data[] = {0x00, 0xAB, 0x10};
  EXPECT_EQ(BTL::BinaryDataToHexW(data, 3), UnicodeString(u"00ab10"));
  EXPECT_EQ(BTL::BinaryDataToHexA(data, 3), AnsiString("00ab10"));
  EXPECT_EQ(BTL::BinaryDataToHexW(nullptr, 3), UnicodeString());
  EXPECT_EQ(BTL::BinaryDataToHexW(AnsiString()), UnicodeString());
  EXPECT_EQ(BTL::HexToBinaryData(UnicodeString()), AnsiString());

  const AnsiString all = AllBytes();
  const UnicodeString hex = BTL::BinaryDataToHexW(all);
  EXPECT_EQ(hex.Length(), 512);
  EXPECT_EQ(BTL::HexToBinaryData(hex), all);
  EXPECT_EQ(BTL::HexToBinaryData(BTL::BinaryDataToHexA(all)), all);
  EXPECT_EQ(BTL::HexToBinaryData(hex.UpperCase()), all);

  // A character that is no hexadecimal digit counts as 0, so "0G" gives the byte 0. The expected
  // text needs its length spelled out because it begins with that zero byte.
  EXPECT_EQ(BTL::HexToBinaryData(UnicodeString(u"0G1f")), AnsiString(std::string("\x00\x1f", 2)));
  // Three digits make 3 / 2 = 1 byte; the last digit has no partner and is dropped.
  EXPECT_EQ(BTL::HexToBinaryData(AnsiString("abc")), AnsiString("\xab"));
}

TEST(BinaryText, HexIntoABuffer) {
  unsigned char buf[4] = {1, 2, 3, 4};
  // The result counts text characters, not bytes: six are given, but two bytes of room take min(6,
  // 2 * 2) = 4.
  EXPECT_EQ(BTL::HexToBinaryData(UnicodeString(u"a0b1c2"), buf, 2), 4);  // text characters considered
  EXPECT_EQ(buf[0], 0xA0);
  EXPECT_EQ(buf[1], 0xB1);
  EXPECT_EQ(buf[2], 3);  // beyond the size: untouched
  EXPECT_EQ(BTL::HexToBinaryData(AnsiString("fff"), buf, 4), 3);
  EXPECT_EQ(buf[0], 0xFF);
  EXPECT_EQ(buf[1], 0xB1);  // the odd last digit is not used
  EXPECT_EQ(BTL::HexToBinaryData(UnicodeString(u"ff"), nullptr, 4), 0);
}

TEST(BinaryText, EscapeForm) {
  const AnsiString all = AllBytes();
  const UnicodeString w = BTL::BinaryDataToStringW(all);
  // The 32 bytes below 32 take two characters, the other 224 take one.
  EXPECT_EQ(w.Length(), 256 + 32);
  for (auto c : w.str()) EXPECT_TRUE(c == 1 || c >= 32) << int(c);
  EXPECT_EQ(BTL::StringToBinaryDataW(w), all);
  EXPECT_EQ(BTL::StringToBinaryData(w), all);
  // Byte 0 becomes the marker 1 followed by the character 0 + 33, an exclamation mark.
  EXPECT_EQ(w[1], u'\x01');
  EXPECT_EQ(w[2], u'!');
  EXPECT_EQ(w.str().back(), u'\u00FF');

  const AnsiString a = BTL::BinaryDataToStringA(all);
  EXPECT_EQ(UnicodeString(a).Length(), 288);
  EXPECT_EQ(BTL::StringToBinaryDataA(a), all);
  EXPECT_EQ(BTL::StringToBinaryData(a), all);

  // Tab is 9 and 9 + 33 = 42 is the asterisk; 31 + 33 = 64 is the at sign.
  EXPECT_EQ(BTL::BinaryDataToStringW(AnsiString(std::string("\t\x1f", 2))), UnicodeString(u"\x01*\x01@"));
  EXPECT_EQ(BTL::BinaryDataToStringW(AnsiString()), UnicodeString());
  EXPECT_EQ(BTL::StringToBinaryDataW(UnicodeString()), AnsiString());
  // A character above U+00FF keeps its low 8 bits; a final marker gives no byte.
  EXPECT_EQ(BTL::StringToBinaryDataW(UnicodeString(u"\u0141x\x01")), AnsiString("\x41x"));

  const System::UTF8String u8 = BTL::BinaryDataToUTF8(all);
  // The 32 escaped bytes give two ASCII characters each, the 96 bytes from 32 to 127 give one byte
  // each.
  EXPECT_EQ(u8.Length(), 32 * 2 + 96 + 128 * 2);  // bytes 128 to 255 take two UTF-8 bytes
  EXPECT_EQ(BTL::UTF8ToBinaryData(u8), all);
}

}  // namespace
