/*
 * Pins the integer and floating-point text conversions in two ways. Tables of literal texts fix
 * syntax, layout and error messages, while random and hand-picked values compare the library's
 * rounding with a slow digit-string reference kept in this file. Tests that write or read a
 * separator set the global FormatSettings first or pass their own, and the fixture resets the
 * globals after each of its tests. SameRounding compares digit forms directly; the last two tests
 * run the reference's digits through FormatDecimal and compare finished texts. The random
 * generators have fixed seeds, so a failing value comes back on the next run.
 */
#include "platform/rtl/Rtl_numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/rtl/Rtl_format.h"

using namespace System;
using namespace System::Sysutils;

namespace {

// Turns results into UTF-8 so that they compare with narrow literals and print readably when an
// expectation fails.
std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// Every test states its separators; the global settings are restored afterwards.
class Numbers : public ::testing::Test {
 protected:
  // Changes just the two separators in the global settings; the overloads without a
  // TFormatSettings pick them up on the next call. Currency string, currency formats and the rest
  // stay as they are.
  void Point() {
    FormatSettings.DecimalSeparator = u'.';
    FormatSettings.ThousandSeparator = u',';
  }
  void Comma() {
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
  }
  // Runs after a failed ASSERT too, so separators set by one test cannot leak into the next.
  void TearDown() override { ResetFormatSettings(); }
};

}  // namespace

TEST_F(Numbers, IntegerTextAndHex) {
  // Written as a subtraction because 2147483648 does not fit an int: the literal would take a
  // wider type and no longer select the int overload.
  EXPECT_EQ(U8(IntToStr(-2147483647 - 1)), "-2147483648");
  EXPECT_EQ(U8(IntToStr(int64_t(INT64_MIN))), "-9223372036854775808");
  EXPECT_EQ(U8(IntToStr(12345678901LL)), "12345678901");
  EXPECT_EQ(U8(UIntToStr(4294967295u)), "4294967295");
  EXPECT_EQ(U8(UIntToStr(uint64_t(UINT64_MAX))), "18446744073709551615");
  struct Case {
    int64_t value;
    // Selects the 64-bit overload. It matters for negative values, whose bits are shown: -1 gives
    // 8 digits as an int and 16 as an int64_t.
    bool wide;
    int digits;
    const char* text;
  } cases[] = {
      {255, false, 4, "00FF"},       {0x1234abcd, false, 2, "1234ABCD"}, {0, false, 0, "0"},
      {-1, false, 2, "FFFFFFFF"},    {-1, true, 0, "FFFFFFFFFFFFFFFF"},  {0xAB, true, 1, "AB"},
      {10, false, 8, "0000000A"},
  };
  for (const Case& c : cases) {
    // The cast to int picks the 32-bit overload; table values with wide false must therefore fit
    // an int.
    UnicodeString t = c.wide ? IntToHex(c.value, c.digits) : IntToHex(int(c.value), c.digits);
    EXPECT_EQ(U8(t), c.text) << c.value;
  }
}

// Blanks are accepted in front but not behind, and a tab is no blank. Hexadecimal input is taken
// as a bit pattern, so $FFFFFFFF is -1, while decimal input must lie in the int range, so
// 2147483648 fails although it needs no more bits.
TEST_F(Numbers, ValRules) {
  struct Case {
    const char16_t* text;
    bool ok;
    int value;
  } cases[] = {
      {u"$10", true, 16},          {u"  12", true, 12},        {u"12 ", false, 0},
      {u"", false, 0},             {u"-7", true, -7},          {u"+7", true, 7},
      {u"0x1F", true, 31},         {u"x1F", true, 31},         {u"X1f", true, 31},
      {u"$FFFFFFFF", true, -1},    {u"2147483647", true, 2147483647},
      {u"2147483648", false, 0},   {u"-2147483648", true, -2147483647 - 1},
      {u"1.0", false, 0},          {u"\t1", false, 0},         {u"-", false, 0},
      {u"$", false, 0},            {u"1e3", false, 0},
  };
  for (const Case& c : cases) {
    int v = 99;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << U8(c.text);
    // The default -99 is the value of no row, so a returned default cannot be mistaken for a
    // parsed number.
    EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << U8(c.text);
    // The gtest macros are built so that this else belongs to the outer if, which is why no braces
    // are needed.
    if (c.ok) EXPECT_EQ(StrToInt(c.text), c.value);
    else EXPECT_THROW(StrToInt(c.text), EConvertError) << U8(c.text);
  }
  // EXPECT_THROW does not hand over the exception, so the message is checked by hand; FAIL() ends
  // the test if nothing was thrown.
  try {
    StrToInt(u"12 ");
    FAIL();
  } catch (const EConvertError& e) {
    // The quoted text is the input unchanged, trailing blank included.
    EXPECT_EQ(U8(e.Message), "'12 ' is not a valid integer value");
  }
}

// The code is 1-based. "12 " stops at the blank, position 3; "-" ends early, so it gives length +
// 1 = 2; "2147483648" gives 10, because 214748364 still fits and the tenth digit takes the value
// out of range.
TEST_F(Numbers, ValLongReportsThePosition) {
  struct Case {
    const char16_t* text;
    int value, code;
  } cases[] = {
      {u" 12", 12, 0},  {u"12 ", 0, 3}, {u"", 0, 1},          {u"-", 0, 2},
      {u"$1G", 0, 3},   {u"1.0", 0, 2}, {u"2147483648", 0, 10}, {u"$1F", 31, 0},
  };
  for (const Case& c : cases) {
    // Starts at a value that is neither success nor a position, so a call that failed to set it
    // would show.
    int code = -1;
    int v = _ValLong(c.text, code);
    EXPECT_EQ(code, c.code) << U8(c.text);
    // The value is compared on success alone; the 0 in failing rows is a filler, not a promise
    // about the result.
    if (c.code == 0) {
      EXPECT_EQ(v, c.value) << U8(c.text);
    }
  }
}

TEST_F(Numbers, Val64AndUnsigned) {
  EXPECT_EQ(StrToInt64(u"9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64(u"-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64Def(u"9223372036854775808", 5), 5);
  // As in the 32-bit form, hexadecimal digits fill the bits, so sixteen F digits read as -1 here
  // and as UINT64_MAX in the unsigned form below.
  EXPECT_EQ(StrToInt64(u"$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(StrToInt64(u"4294967296"), 4294967296LL);  // beyond the 32-bit forms
  EXPECT_EQ(StrToIntDef(u"4294967296", 3), 3);
  EXPECT_THROW(StrToInt64(u"1 "), EConvertError);
  int64_t v = 0;
  EXPECT_FALSE(TryStrToInt64(u"", v));
  // The long long variable selects the inline overload, which parses into an int64_t and copies
  // the result on success.
  long long ll = 0;  // __int64
  EXPECT_TRUE(TryStrToInt64(u"-5", ll));
  EXPECT_EQ(ll, -5);

  EXPECT_EQ(StrToUInt64(u"18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(StrToUInt64(u"$FFFFFFFFFFFFFFFF"), UINT64_MAX);
  EXPECT_EQ(StrToUInt64(u" +42"), 42u);
  // One above the largest value: it must fail, not wrap to 0. In the same way "-1" below must not
  // wrap to the maximum.
  EXPECT_EQ(StrToUInt64Def(u"18446744073709551616", 7), 7u);
  EXPECT_EQ(StrToUInt64Def(u"-1", 7), 7u);
  EXPECT_EQ(StrToUInt64Def(u"1 ", 7), 7u);
}

TEST_F(Numbers, FloatToStrGeneral15) {
  Point();
  struct Case {
    // Most values are double literals widened exactly, so 0.1 + 0.2 carries its double error into
    // the call and 15 digits hide it. The form is chosen after rounding: 99999999999999.99 becomes
    // 100000000000000, 15 integer digits, and stays plain, while 999999999999999.9 becomes a
    // 16-digit number and turns into 1E15.
    long double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {-2.0 / 3, "-0.666666666666667"},
      {1E15, "1E15"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "1E15"},  // rounding carries into the exponent form
      {99999999999999.99, "100000000000000"},
      {123456789012345678.0, "1.23456789012346E17"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {0.00012345, "0.00012345"},
      {0.000099999999999999999, "0.0001"},
      {1E20, "1E20"},
      {1.5E-7, "1.5E-7"},
      {1.5E-10, "1.5E-10"},
      {-1.5E-10, "-1.5E-10"},
      {1E100, "1E100"},
      {1E-300, "1E-300"},
      {12.5, "12.5"},
      {100, "100"},
      {1.005, "1.005"},
      {9.9999999999999995, "10"},
      {1234567.9, "1234567.9"},
      // 16 digits ending in 5 are exact: the tie goes away from zero, not to even.
      {1234567890123445.0, "1.23456789012345E15"},
      {-1234567890123445.0, "-1.23456789012345E15"},
      {0.1L, "0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(FloatToStr(c.value)), c.text) << double(c.value);
}

TEST_F(Numbers, FloatToStrUsesTheSeparatorOnly) {
  Comma();
  EXPECT_EQ(U8(FloatToStr(0.5)), "0,5");
  EXPECT_EQ(U8(FloatToStr(1234567.25)), "1234567,25");  // never thousands
  EXPECT_EQ(U8(FloatToStr(-1.5E-7)), "-1,5E-7");
  // Explicit settings win over the global comma set above.
  TFormatSettings inv = TFormatSettings::Invariant();
  EXPECT_EQ(U8(FloatToStr(1234.5, inv)), "1234.5");
  // The string constructors that take a floating-point value read the global separator too, so
  // their text changes with it.
  EXPECT_EQ(U8(UnicodeString(2.5)), "2,5");
  EXPECT_EQ(AnsiString(2.5), "2,5");
}

TEST_F(Numbers, FloatToStrNonFinite) {
  EXPECT_EQ(U8(FloatToStr(std::numeric_limits<double>::quiet_NaN())), "NAN");
  EXPECT_EQ(U8(FloatToStr(std::numeric_limits<double>::infinity())), "INF");
  EXPECT_EQ(U8(FloatToStr(-std::numeric_limits<double>::infinity())), "-INF");
}

// For the fixed formats both limits apply: 1.23456789 with precision 3 and 5 decimals is cut to
// 1.23 and then padded to 1.23000. Rounding comes before grouping, so -999.5 without decimals
// becomes -1000 and gains a separator. A negative value that rounds to zero loses its sign.
TEST_F(Numbers, FloatToStrFFormats) {
  Point();
  struct Case {
    long double value;
    TFloatFormat format;
    int precision, digits;
    const char* text;
  } cases[] = {
      {0.1234567, ffGeneral, 6, 0, "0.123457"},
      {123456.7, ffGeneral, 6, 0, "123457"},
      {1234567, ffGeneral, 6, 0, "1.23457E6"},
      {0.00000015, ffGeneral, 6, 0, "1.5E-7"},
      {3.14159274101257324, ffGeneral, 7, 0, "3.141593"},
      {0.1, ffGeneral, 18, 0, "0.100000000000000006"},
      {1.0 / 3, ffGeneral, 18, 0, "0.333333333333333315"},
      {0.1, ffGeneral, 40, 0, "0.100000000000000006"},  // capped at 18
      {1.5E-7, ffGeneral, 15, 3, "1.5E-007"},           // digits: least exponent digits
      {1.5, ffGeneral, 15, 3, "1.5"},
      {2.5, ffFixed, 15, 0, "3"},
      {-2.5, ffFixed, 15, 0, "-3"},
      {2.0, ffFixed, 15, 2, "2.00"},
      {1234.5678, ffFixed, 15, 2, "1234.57"},
      {-0.001, ffFixed, 15, 2, "0.00"},
      {0.000001234, ffFixed, 15, 4, "0.0000"},
      {1.23456789, ffFixed, 3, 5, "1.23000"},  // precision limits the significant digits
      {1E20, ffFixed, 15, 2, "1E20"},          // too many integer digits
      {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
      {-999.5, ffNumber, 15, 0, "-1,000"},
      {1234.5, ffExponent, 4, 2, "1.235E+03"},
      {0.00012345, ffExponent, 3, 0, "1.23E-4"},
      {0, ffExponent, 3, 2, "0.00E+00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(U8(FloatToStrF(c.value, c.format, c.precision, c.digits)), c.text) << double(c.value);

  Comma();
  EXPECT_EQ(U8(FloatToStrF(1234567.891, ffNumber, 15, 2)), "1.234.567,89");
  // Comma() touches the separators alone, so the euro sign, its place behind the number and the
  // form of the minus come from the other global settings as they stand.
  EXPECT_EQ(U8(FloatToStrF(1234.5, ffCurrency, 15, 2)), "1.234,50 \u20AC");
  EXPECT_EQ(U8(FloatToStrF(-1234.5, ffCurrency, 15, 2)), "-1.234,50 \u20AC");
  // With its own settings the call ignores the global comma, and NegCurrFormat turns the minus
  // sign into parentheses.
  TFormatSettings us = TFormatSettings::Create(u"en-US");
  EXPECT_EQ(U8(FloatToStrF(1234.5, ffCurrency, 15, 2, us)), "$1,234.50");
  EXPECT_EQ(U8(FloatToStrF(-1234.5, ffCurrency, 15, 2, us)), "($1,234.50)");
}

TEST_F(Numbers, GeneralTextReadsBackAtSeventeenDigits) {
  Comma();
  // Seventeen significant digits are enough to tell any two doubles apart, subnormals such as
  // 1E-310 included. 9007199254740993 is no double; x already holds the neighbour it was rounded
  // to, and that is what must come back.
  for (double x : {0.1, 1.0 / 3, 2.0 / 3, 1E-310, 6.02214076E23, -123.456, 9007199254740993.0, 1.7976931348623157E308}) {
    UnicodeString t = FloatToStrF(x, ffGeneral, 17, 0);
    // Must be a double: it selects the overload that rounds the text once, straight to double.
    double back = 0;
    ASSERT_TRUE(TryStrToFloat(t, back)) << U8(t);
    EXPECT_EQ(back, x) << U8(t);
  }
}

TEST_F(Numbers, FormatFloatPictures) {
  Point();
  // A number with more integer digits than the picture has places keeps them all: ten digits pass
  // through nine zeros. Literals may stand between digits, so "00-00" turns 1234 into 12-34. The
  // section is chosen again when rounding gives zero: 0.01 under "0.0" takes the third one.
  struct Case {
    const char16_t* picture;
    long double value;
    const char* text;
  } cases[] = {
      {u"000", 7, "007"},
      {u"00000", 42, "00042"},
      {u"000000000", 7, "000000007"},
      {u"000000000", 300010040, "300010040"},
      {u"000000000", 1234567890, "1234567890"},
      {u"000", -7, "-007"},
      {u"0", 0.5, "1"},
      {u"0", 0.49, "0"},
      {u"0", 2.5, "3"},   // away from zero, not to even
      {u"0", -2.5, "-3"},
      {u"0.00", 0.125, "0.13"},
      // 2.005 and 2.675 are stored a little below: the exact decimal value decides.
      {u"0.00", 2.005, "2.00"},
      {u"0.00", 2.675, "2.67"},
      {u"0.00", 1, "1.00"},
      {u"0.00", -0.001, "0.00"},
      {u"#", 0, ""},
      {u"#", 12, "12"},
      {u"#.##", 0.5, ".5"},
      {u"0.##", 1, "1"},
      {u"0.0#", 1, "1.0"},
      {u"0.0#", 1.25, "1.25"},
      {u"#,##0.00", 1234567.891, "1,234,567.89"},
      {u"#,##0.00", -1234.5, "-1,234.50"},
      {u"#,##0", 999, "999"},
      {u"0.00E+00", 1234, "1.23E+03"},
      {u"0.00E-00", 0.00123, "1.23E-03"},
      {u"0.00E-00", 1234, "1.23E03"},
      {u"0;(0);'zero'", -5, "(5)"},
      {u"0;(0);'zero'", 0, "zero"},
      {u"0;(0);'zero'", 5, "5"},
      {u"0.0;;'none'", 0.01, "none"},  // rounds to zero: the zero section
      {u"'Nr. '000", 5, "Nr. 005"},
      {u"00-00", 1234, "12-34"},
      {u"", 0.5, "0.5"},
      // An empty positive section is the general format of 15 digits, as an empty picture.
      {u";", 984.5625, "984.5625"},
      {u";#", 984.5625, "984.5625"},
      {u";#", -984.5625, "985"},  // the negative section has no sign of its own
      {u";", -984.5625, "-984.5625"},
      {u";;", 0, "0"},
      {u";;'zero'", 0, "zero"},
      {u";(0)", -2, "(2)"},
      {u";", 1.0 / 3, "0.333333333333333"},
      {u";'neg'", 1E20, "1E20"},
      {u"0", 123456789012345678.0L, "123456789012345678"},
      {u"0", 1E20, "1E20"},  // too big for a picture without exponent
  };
  for (const Case& c : cases)
    EXPECT_EQ(U8(FormatFloat(c.picture, c.value)), c.text) << U8(c.picture) << " " << double(c.value);

  Comma();
  // In the picture "." and "," are fixed symbols; the settings decide which characters appear in
  // the text.
  EXPECT_EQ(U8(FormatFloat(u"0.00", 2.5)), "2,50");
  EXPECT_EQ(U8(FormatFloat(u"#,##0.00", 1234.5)), "1.234,50");
  EXPECT_EQ(U8(FormatFloat(u";", 2.5)), "2,5");
  EXPECT_EQ(U8(FormatFloat(u"0.00", 2.5, TFormatSettings::Invariant())), "2.50");
}

TEST_F(Numbers, TextToFloatSyntax) {
  Point();
  struct Case {
    const char16_t* text;
    bool ok;
    double value;
  } cases[] = {
      {u"1.5", true, 1.5},    {u"  1.5  ", true, 1.5}, {u"-1.5", true, -1.5},  {u"+2", true, 2},
      {u".5", true, 0.5},     {u"5.", true, 5},        {u"1e3", true, 1000},   {u"1E+3", true, 1000},
      {u"1.5e-3", true, 0.0015}, {u"0.1", true, 0.1},  {u"1e-400", true, 0},   {u"-0", true, 0},
      {u"1e", false, 0},      {u"e3", false, 0},       {u".", false, 0},       {u"", false, 0},
      {u"-", false, 0},       {u"1,5", false, 0},      {u"1,000.5", false, 0}, {u"1.2.3", false, 0},
      {u"INF", false, 0},     {u"NAN", false, 0},      {u"inf", false, 0},     {u"0x10", false, 0},
      {u"1 000", false, 0},   {u"\t1", false, 0},      {u"1e400", false, 0},   {u"- 1", false, 0},
      {u"1e+", false, 0},
  };
  for (const Case& c : cases) {
    // No row parses to -42, so the check below proves that a failed call leaves the target alone.
    double v = -42;
    EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << U8(c.text);
    if (c.ok) EXPECT_EQ(v, c.value) << U8(c.text);
    else EXPECT_EQ(v, -42) << "untouched on failure";
  }
  // Extended reaches further than double.
  Extended e = 0;
  // The same text fails for double in the table above: the range that counts is that of the target
  // type.
  EXPECT_TRUE(TryStrToFloat(u"1e400", e));
  EXPECT_EQ(e, 1e400L);
  EXPECT_FALSE(TryStrToFloat(u"1e5000", e));
  EXPECT_TRUE(TryStrToFloat(u"1e-5000", e));
  EXPECT_EQ(e, 0);
  // Equality with 0.1L shows that the text is not rounded to double on the way, since 0.1 as a
  // double is a different value.
  EXPECT_EQ(StrToFloat(u"0.1"), 0.1L);

  try {
    StrToFloat(u"1,5");
    FAIL();
  } catch (const EConvertError& ex) {
    EXPECT_EQ(U8(ex.Message), "'1,5' is not a valid floating point value");
  }
  EXPECT_EQ(StrToFloatDef(u"x", 7.5), 7.5);
}

TEST_F(Numbers, TextToFloatCommaAndEightBit) {
  Comma();
  EXPECT_EQ(StrToFloat(u"1,5"), 1.5);
  // Just one decimal separator is valid at a time; with a comma set, the point is an invalid
  // character.
  EXPECT_THROW(StrToFloat(u"1.5"), EConvertError);
  EXPECT_EQ(StrToFloat(u"1.5", TFormatSettings::Invariant()), 1.5);
  Extended v = 0;
  EXPECT_TRUE(TextToFloat("-2,25E2", v));
  EXPECT_EQ(v, -225);
  EXPECT_FALSE(TextToFloat("2.25", v));
  EXPECT_TRUE(TextToFloat(u"0,5", v));
  EXPECT_EQ(v, 0.5);
  // The cast is needed to choose between the char and WideChar overloads. A null buffer makes the
  // call return false.
  EXPECT_FALSE(TextToFloat(static_cast<const char*>(nullptr), v));
  Extended untyped = 0;
  EXPECT_TRUE(TextToFloat("3,5", &untyped, fvExtended));
  EXPECT_EQ(untyped, 3.5);
  EXPECT_FALSE(TextToFloat("3,5", &untyped, fvCurrency));  // kind and target disagree
  EXPECT_EQ(UnicodeString(u"0,1").ToDouble(), 0.1);
  EXPECT_EQ(AnsiString("2,5").ToDouble(), 2.5);
  EXPECT_THROW(UnicodeString(u"2.5").ToDouble(), EConvertError);
}

// ---------------------------------------------------------------------------
// The rounding against the exact expansion: the former implementation, kept verbatim
// as the reference (41 digits, and 17,000 when those end on a tie).
namespace {
namespace Reference {

using System::Sysutils::Detail::DecimalDigits;

void StripZeros(DecimalDigits& d) {
  size_t n = d.Digits.find_last_not_of('0');
  if (n == std::string::npos) {
    d.Digits.clear();
    d.Exponent = 0;
    d.Negative = false;
  } else {
    d.Digits.resize(n + 1);
  }
}

// Cuts the digits to keep places, half away from zero, judging by the first dropped digit alone;
// the digits passed in must therefore be right about ties. For 999.5 (digits 9995, exponent 3) and
// keep 3, the 5 rounds up, the nines turn to zeros, a 1 goes in front and the exponent becomes 4:
// 1000.
void RoundAt(DecimalDigits& d, long long keep) {
  if (keep >= (long long)d.Digits.size()) return StripZeros(d);
  // The value is below a tenth of the last kept place, so it rounds to zero. With keep equal to 0
  // the first digit still decides.
  if (keep < 0) {
    d.Digits.clear();
    return StripZeros(d);
  }
  bool up = d.Digits[size_t(keep)] >= '5';
  d.Digits.resize(size_t(keep));
  if (up) {
    long long i = keep - 1;
    for (; i >= 0; --i) {
      if (d.Digits[size_t(i)] == '9') {
        d.Digits[size_t(i)] = '0';
      } else {
        ++d.Digits[size_t(i)];
        break;
      }
    }
    // The carry ran past the first digit. With keep 0 the loop never runs and one digit has to
    // remain: 0.006 at two decimals has exponent -2 and becomes digit 1 with exponent -1, which is
    // 0.01.
    if (i < 0) {
      d.Digits.insert(d.Digits.begin(), '1');
      d.Digits.resize(size_t(std::max(keep, 1LL)));
      ++d.Exponent;
    }
  }
  StripZeros(d);
}

// Counts the digits that survive both limits. 1234.5678 has exponent 4, so two decimals allow 6
// digits. The result is negative for values far below the last decimal, and the sum is made in
// long long so that a huge maxDec cannot overflow.
long long KeepCount(int exponent, int maxSig, int maxDec) {
  return std::min<long long>(maxSig, (long long)exponent + maxDec);
}

// Gives prec + 1 significant digits, read out of the text of to_chars.
DecimalDigits Scientific(long double value, int prec) {
  std::vector<char> buf(size_t(prec) + 64);
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, prec);
  std::string s(buf.data(), r.ptr);
  DecimalDigits d;
  size_t i = 0;
  if (s[i] == '-') {
    d.Negative = true;
    ++i;
  }
  size_t e = s.find('e');
  for (; i < e; ++i)
    if (s[i] != '.') d.Digits.push_back(s[i]);
  // The text has one digit before the point and DecimalDigits has none, hence the + 1: 12.5 is
  // "1.25e+01" and becomes 0.125 with exponent 2.
  d.Exponent = std::atoi(s.c_str() + e + 1) + 1;
  return d;
}

DecimalDigits ToDecimal(long double value, int maxSig, int maxDec) {
  DecimalDigits d;
  // Catches negative zero as well, so zero never carries a sign.
  if (value == 0) return d;
  constexpr int kPrec = 40;
  d = Scientific(value, kPrec);
  long long keep = KeepCount(d.Exponent, maxSig, maxDec);
  // The 41 digits are themselves rounded, so a 5 followed by zeros may stand for a value a little
  // below or above the tie. The long form settles it: an 80-bit long double is a multiple of
  // 2^-16445, so its expansion ends within 17000 digits.
  if (keep >= 0 && keep < (long long)d.Digits.size() && d.Digits[size_t(keep)] == '5' &&
      d.Digits.find_first_not_of('0', size_t(keep) + 1) == std::string::npos) {
    d = Scientific(value, 17000);
  }
  RoundAt(d, keep);
  return d;
}

}  // namespace Reference

// Puts sign, digits and exponent into one string, so SameRounding can compare all three at once
// and print them.
std::string Show(const System::Sysutils::Detail::DecimalDigits& d) {
  return (d.Negative ? "-0." : "0.") + d.Digits + "e" + std::to_string(d.Exponent);
}

// 21 significant digits identify a long double with 64 significant bits, so a failing value can be
// reproduced from the message.
std::string Show(long double v) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%.21Lg", v);
  return buf;
}

constexpr int kAllDecimals = INT_MAX / 2;  // no decimal limit, as ffGeneral and ffExponent

// Checks one value against the reference at every digit limit the formats use.
::testing::AssertionResult SameRounding(long double v, bool allLimits) {
  // Both sides get the same value and limits; the message names them, as one call to SameRounding
  // tries several pairs.
  auto one = [&](int maxSig, int maxDec) -> ::testing::AssertionResult {
    Sysutils::Detail::DecimalDigits got = Sysutils::Detail::RoundDecimal(v, maxSig, maxDec);
    Sysutils::Detail::DecimalDigits want = Reference::ToDecimal(v, maxSig, maxDec);
    if (Show(got) == Show(want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Show(v) << " sig " << maxSig << " dec " << maxDec << ": "
                                         << Show(got) << " != " << Show(want);
  };
  // The full run tries 51 pairs of limits and suits chosen values; the other branch tries three
  // random pairs, to keep thousands of values affordable.
  if (allLimits) {
    for (int sig = 1; sig <= 18; ++sig)
      if (auto r = one(sig, kAllDecimals); !r) return r;
    for (int dec = 0; dec <= 20; ++dec)
      if (auto r = one(18, dec); !r) return r;
    for (int dec : {0, 2, 3})
      for (int sig : {1, 3, 7, 15})
        if (auto r = one(sig, dec); !r) return r;
    return ::testing::AssertionSuccess();
  }
  // Static, so the sequence goes on from call to call and successive values meet different limits.
  static std::mt19937 pick(99);
  std::uniform_int_distribution<int> sig(1, 18), dec(0, 20);
  if (auto r = one(sig(pick), kAllDecimals); !r) return r;
  if (auto r = one(18, dec(pick)); !r) return r;
  return one(sig(pick), dec(pick));
}

// Reads with from_chars, which knows no locale and no FormatSettings, so the inputs do not depend
// on the conversions under test.
double FromText(const std::string& s) {
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

}  // namespace

TEST(FloatRounding, MatchesTheExactReferenceOnRandomValues) {
  std::mt19937_64 rng(20240305);
  // Any finite double, by its bits (the reference is slow on large exponents).
  for (int i = 0; i < 3000; ++i) {
    double v;
    // Exponent bits that are all ones mean infinity or NaN, which RoundDecimal does not take, so
    // such draws are repeated.
    do {
      uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof v);
    } while (!std::isfinite(v));
    ASSERT_TRUE(SameRounding(v, false));
  }
  // Subnormals carry fewer significant bits.
  for (int i = 0; i < 300; ++i) {
    double v;
    // Shifting by 12 or more clears the sign and the exponent, which makes the value subnormal;
    // the growing shift leaves from 52 down to 13 fraction bits.
    uint64_t bits = rng() >> (12 + i % 40);
    std::memcpy(&v, &bits, sizeof v);
    ASSERT_TRUE(SameRounding(v, false));
  }
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(SameRounding(std::ldexp((long double)(rng() >> (i * 5)), -16445), false));
  // Values written with few decimals, as measurements are: most lie a hair beside a tie.
  std::uniform_int_distribution<int> places(1, 6), scale(-8, 12);
  for (int i = 0; i < 8000; ++i) {
    std::string text = std::to_string(rng() % 100000000) + "e" + std::to_string(scale(rng) - places(rng));
    ASSERT_TRUE(SameRounding(FromText(text) * (i % 2 ? 1 : -1), false));
  }
  // Long doubles that are no double: 64 significant bits.
  std::uniform_int_distribution<int> exp2(-1200, 1200);
  for (int i = 0; i < 2000; ++i) {
    // Setting the top bit gives the integer its full 64 bits, and the - 64 moves the value to
    // between 2^(e-1) and 2^e for the drawn exponent e.
    long double v = std::ldexp((long double)(rng() | (uint64_t(1) << 63)), exp2(rng) - 64);
    ASSERT_TRUE(SameRounding(i % 2 ? v : -v, false));
  }
  for (long double v : {0.1L, 2.675L, 1.0L / 3, 230.5L + 1e-16L, 1e4000L, 1e-4000L})
    ASSERT_TRUE(SameRounding(v, true));
}

TEST(FloatRounding, TiesGoAwayFromZeroAsTheExactReference) {
  std::mt19937_64 rng(5);
  // Mixes true ties such as 0.125 with numbers like 1.005 that look like ties in decimal but are
  // stored slightly off.
  std::vector<long double> values = {0.5,    230.5,   0.25,    12.125,   2.5,    -2.5,    0.125,  0.375,
                                     1.005,  2.675,   0.0625,  99.5,     999.5,  9.5,     0.05,   0.005,
                                     1E-5,   5E-5,    5E22,    2.5E22,   1234567890123445.0,  -0.5,
                                     4503599627370495.5,       9007199254740991.0,  1e308,  5e-324,
                                     2.2250738585072014E-308,  0.95,   0.995,  9.995, 4.35, 1.45};
  // Binary fractions are exact decimals: m / 2^k ends in 5 at its last place.
  for (int k = 1; k <= 40; ++k)
    for (int i = 0; i < 8; ++i) values.push_back(std::ldexp((long double)(rng() % (uint64_t(1) << 24) | 1), -k));
  // n * 10^t with n ending in 5: ties where exact, their neighbours elsewhere.
  for (int i = 0; i < 150; ++i) {
    std::string n = std::to_string(rng() % 100000000000000000ULL);
    // Shortens the number to a random length of at least one digit, so the final 5 appended next
    // falls at different places.
    n.resize(1 + rng() % n.size());
    n += "5";
    // The remainder is cast to int before 25 is subtracted; in unsigned arithmetic a negative
    // exponent would wrap.
    values.push_back(FromText(n + "e" + std::to_string(int(rng() % 51) - 25)));
  }
  // Long double ties: 64-bit binary fractions.
  for (int k = 1; k <= 60; k += 3) values.push_back(std::ldexp((long double)(rng() | 1), -k - 64));
  for (long double v : values) ASSERT_TRUE(SameRounding(v, true));
  // Powers of ten and their neighbours, large and tiny: the exponent of the rounded digits.
  for (int k = -323; k <= 308; ++k) {
    // The neighbour just below a power of ten rounds up through a row of nines, so the exponent
    // has to grow by one; the neighbour above must keep it.
    double p = FromText("1e" + std::to_string(k));
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, std::numeric_limits<double>::infinity())})
      ASSERT_TRUE(SameRounding(v, false));
  }
}

TEST_F(Numbers, FloatTextMatchesTheExactReference) {
  Point();
  std::mt19937_64 rng(77);
  std::uniform_int_distribution<int> scale(-6, 8);
  const TFloatFormat formats[] = {ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency};
  for (int i = 0; i < 4000; ++i) {
    // Every fourth value is an odd integer over a power of two, a source of exact ties; the others
    // are short decimals.
    long double v = i % 4 == 0 ? std::ldexp((long double)(rng() % 4096 | 1), -int(rng() % 12))
                               : FromText(std::to_string(rng() % 1000000) + "e" + std::to_string(scale(rng)));
    if (i % 3 == 0) v = -v;
    const TFloatFormat f = formats[i % 5];
    const int precision = 1 + int(rng() % 18), digits = int(rng() % 19);
    // FloatToStrF receives digits up to 18 unchanged, while the expected text uses at most 4
    // exponent digits, so the test also demands that limit.
    int maxSig = precision, maxDec = kAllDecimals, expDigits = std::min(digits, 4);
    if (f != ffGeneral && f != ffExponent) maxDec = digits;
    // The digits come from the reference and the layout from FormatDecimal, so this comparison is
    // about rounding; the tables above pin the layout.
    const UnicodeString want = Sysutils::Detail::FormatDecimal(Reference::ToDecimal(v, maxSig, maxDec), f, precision,
                                                     f == ffGeneral || f == ffExponent ? expDigits : digits,
                                                     FormatSettings);
    ASSERT_EQ(U8(FloatToStrF(v, f, precision, digits)), U8(want)) << Show(v) << " " << f << " " << precision;
    if (i % 5 == 0) {
      const UnicodeString fixed2 =
          Sysutils::Detail::FormatDecimal(Reference::ToDecimal(v, 18, 2), ffFixed, 18, 2, FormatSettings);
      // Format's %.2f has to agree with ffFixed at 18 significant digits and two decimals.
      ASSERT_EQ(U8(Format(u"%.2f", v)), U8(fixed2)) << Show(v);
      ASSERT_EQ(U8(FloatToStr(v)),
                U8(Sysutils::Detail::FormatDecimal(Reference::ToDecimal(v, 15, kAllDecimals), ffGeneral, 15, 0, FormatSettings)))
          << Show(v);
    }
  }
}

// ffFixed of doubles: the one-piece text from to_chars gives what the exact reference
// gives, at every place the paths part (exact ties, values rounded to zero, the precision
// reached by the integer digits, 1E18, negative zero), with either decimal separator.
TEST_F(Numbers, FixedOfDoublesMatchesTheExactReference) {
  std::mt19937_64 rng(2024);
  std::vector<double> values = {0.0,     -0.0,    0.5,     -0.5,     0.005,   -0.004,        2.675,   1.005,
                                0.125,   -0.125,  999.995, 99.5,     1e-300,  -1e-300,       4.9e-324, 1E18,
                                -1E18,   9.99999999999999e17,      123456789012345678.0, 0.1,      1e17 + 0.5};
  for (int i = 0; i < 3000; ++i) {
    // Powers from 1E-8 to 1E18, so the integer digits range from none to more than a small
    // precision allows.
    const double magnitude = std::pow(10.0, double(int(rng() % 27) - 8));
    double v = magnitude * double(rng() % 1000000007) / 1000000007.0;
    if (i % 4 == 1) v = std::ldexp(double(rng() % 100000 | 1), -int(rng() % 20));  // ties at some place
    if (i % 3 == 0) v = -v;
    values.push_back(v);
  }
  for (int comma = 0; comma < 2; ++comma) {
    if (comma) Comma(); else Point();
    size_t k = 0;
    for (double v : values) {
      // Walks through all pairs: precision changes with each value and digits after every 18, so
      // 18 x 19 = 342 values cover each combination once.
      const int precision = 1 + int(k % 18), digits = int((k / 18) % 19);
      ++k;
      const UnicodeString want = Sysutils::Detail::FormatDecimal(Reference::ToDecimal(v, precision, digits), ffFixed,
                                                                 precision, digits, FormatSettings);
      ASSERT_EQ(U8(FloatToStrF(v, ffFixed, precision, digits)), U8(want)) << Show(v) << " " << precision << " " << digits;
      const UnicodeString want2 =
          Sysutils::Detail::FormatDecimal(Reference::ToDecimal(v, 15, 2), ffFixed, 15, 2, FormatSettings);
      ASSERT_EQ(U8(FloatToStrF(v, ffFixed, 15, 2)), U8(want2)) << Show(v);
    }
  }
  // Every count of decimals at the full precision: the digits just fit or just do not.
  Point();
  // 123456789.123456789 has nine integer digits, which precision 9 just holds and precision 1 does
  // not, giving the general text. 5e-19 and 4.4e-19 lie around half of the 18th decimal, where the
  // result turns from zero to one unit.
  for (double v : {123456789.123456789, 0.000123456789, 999999999999999872.0, 0.9999999999999999, -12.5e-10,
                   7.0 / 3, 1e-18, 5e-19, 4.4e-19})
    for (int digits = 0; digits <= 18; ++digits)
      for (int precision : {1, 9, 17, 18}) {
        const UnicodeString want = Sysutils::Detail::FormatDecimal(Reference::ToDecimal(v, precision, digits), ffFixed,
                                                                   precision, digits, FormatSettings);
        ASSERT_EQ(U8(FloatToStrF(v, ffFixed, precision, digits)), U8(want)) << Show(v) << " " << precision << " " << digits;
      }
}
