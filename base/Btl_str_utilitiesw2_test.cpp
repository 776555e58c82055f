/*
 * Runs measurement text functions against tables of inputs and expected texts: number formatting,
 * limit ranges, time ranges, unit prefixes and parsing of typed values. Number and time formatting
 * reads the process-wide FormatSettings, so those tests share a fixture that sets the decimal
 * separator first and resets everything afterwards. Most tables run through one loop, and a few
 * extra calls check that the 8-bit variants agree.
 */
#include "base/Btl_str_utilitiesw2.h"

#include <gtest/gtest.h>

#include "base/Btl_str_utilitiesa2.h"

namespace {

using System::Sysutils::FormatSettings;

// RegionalSeparator and DateTimeLimits change the global settings further; without the reset in
// TearDown their comma or time format would reach later tests in the same process.
struct Measure : testing::Test {
  void SetUp() override { FormatSettings.DecimalSeparator = u'.'; }
  void TearDown() override { System::Sysutils::ResetFormatSettings(); }
};

struct MeasureCase {
  long double value;
  int precision, digits;
  const char16_t* text;
};

TEST_F(Measure, FloatTexts) {
  // Trailing zeros go but one decimal stays, so 2.0 gives "2.0"; only 0 digits drops it, rounding
  // 2.5 to "3". From 999999.5 on decimals are cut, not rounded: 1234567.9 gives "1234567".
  const MeasureCase cases[] = {
      {2.0L, -1, 2, u"2.0"},
      {2.50L, -1, 2, u"2.5"},
      {2.0L, -1, -1, u"2.0"},
      {0.1234567L, -1, -1, u"0.123457"},
      {0.00000015L, -1, -1, u"1.5E-7"},
      {1.5e-10L, -1, -1, u"1.5E-10"},
      {1234567.9L, -1, -1, u"1234567"},
      {2.5L, -1, 0, u"3"},
      {999999.4L, -1, -1, u"999999.0"},
      {999999.5L, -1, -1, u"999999"},
      {-999999.4L, -1, -1, u"-999999.0"},
      {-999999.5L, -1, -1, u"-999999"},
      {-1000000.0L, -1, -1, u"-1000000"},
      {1.25L, 3, 4, u"1.25"},
      {-0.5L, -1, 1, u"-0.5"},
      // 5 GOhm in Ohm and beyond the 32-bit range on both sides.
      {5e9L, -1, -1, u"5000000000"},
      {-4294967296.7L, -1, -1, u"-4294967296"},
      {2147483648.0L, -1, -1, u"2147483648"},
      {1e20L, -1, -1, u"1E20"},
  };
  for (const auto& c : cases) EXPECT_EQ(BTL::MeasureFloatToStrW(c.value, c.precision, c.digits), c.text) << double(c.value);
  EXPECT_EQ(BTL::MeasureFloatToStrA(5e9L, -1, -1), "5000000000");
}

TEST_F(Measure, RegionalSeparator) {
  FormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(BTL::MeasureFloatToStrW(2.0L, -1, -1), u"2,0");
  EXPECT_EQ(BTL::MeasureFloatToStrW(2.50L, -1, 2), u"2,5");
  // The arguments are upper, then lower, while the text shows the lower bound first.
  EXPECT_EQ(BTL::GetLimitTextW(10, 5, u"V"), u"5,0 ... 10,0 V");
}

struct LimitCase {
  double upper, lower;
  const char16_t* unit;
  const char16_t* text;
};

TEST_F(Measure, LimitTexts) {
  // A bound of 0 counts as not set, so 0 and 5 give " >= 5.0 V". Swapped bounds are put in order.
  // A null unit also drops the blank before it, an empty unit keeps it.
  const LimitCase cases[] = {
      {10, 0, u"V", u" <= 10.0 V"},
      {0, 5, u"V", u" >= 5.0 V"},
      {10, 5, u"V", u"5.0 ... 10.0 V"},
      {5, 10, u"V", u"5.0 ... 10.0 V"},
      {5, 5, u"V", u" = 5.0 V"},
      {0, 0, u"V", u""},
      {10, 0, nullptr, u" <= 10.0"},
      {10, 0, u"", u" <= 10.0 "},
      {5e9, 0, u"\u03A9", u" <= 5000000000 \u03A9"},
  };
  for (const auto& c : cases) EXPECT_EQ(BTL::GetLimitTextW(c.upper, c.lower, c.unit), c.text) << c.upper << " " << c.lower;
  EXPECT_EQ(BTL::GetLimitTextA(10, 5, "A"), "5.0 ... 10.0 A");
  EXPECT_EQ(BTL::GetLimitTextA(0, 0, "A"), "");
}

TEST_F(Measure, DateTimeLimits) {
  FormatSettings.LongTimeFormat = u"hh:nn:ss";
  // A TDateTime counts days, so 0.25 is 06:00 and 0.5 is 12:00. Here too 0.0 means no limit.
  const System::TDateTime six = 0.25, noon = 0.5;
  EXPECT_EQ(BTL::GetDateTimeLimitTextW(noon, six, u"h"), u"06:00:00 ... 12:00:00 h");
  EXPECT_EQ(BTL::GetDateTimeLimitTextW(noon, 0.0, nullptr), u" <= 12:00:00");
  EXPECT_EQ(BTL::GetDateTimeLimitTextA(0.0, 0.0, "h"), "");
}

struct PrefixCase {
  const char16_t* unit;
  double factor;
};

TEST(UnitPrefix, FirstCharacterDecides) {
  // The first character after leading blanks picks the factor, even where it is the whole unit:
  // "m" gives 1e-3. Only "da" needs a second character, giving 10 where "dB" gives 0.1.
  const PrefixCase cases[] = {
      {u"EV", 1e18},  {u"PV", 1e15},  {u"Pa", 1e15},   {u"TB", 1e12},    {u"G\u03A9", 1e9}, {u"MHz", 1e6},
      {u"kV", 1e3},   {u"KB", 1e3},   {u"h", 1e2},     {u"  dam", 1e1},  {u"dB", 1e-1},     {u"d", 1e-1},
      {u"cm", 1e-2},  {u"mA", 1e-3},  {u"m", 1e-3},    {u"\u00B5V", 1e-6}, {u"\u03BCV", 1},   {u"uV", 1},
      {u"nF", 1e-9},  {u"pF", 1e-12}, {u"fs", 1e-15},  {u"as", 1e-18},   {u"V", 1},         {u"", 1},
      {u"   ", 1},    {u"\u03A9", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(BTL::GetUnitPrefixFactor(UnicodeString(c.unit)), c.factor) << UnicodeString(c.unit).ToUtf8();
  EXPECT_EQ(BTL::GetUnitPrefixFactor(System::AnsiString("\xB5V")), 1e-6);
  EXPECT_EQ(BTL::GetUnitPrefixFactor(System::AnsiString("kV")), 1e3);
  // The factor is the quotient of both prefixes: 1e3 / 1e-3 = 1e6.
  EXPECT_EQ(BTL::GetUnitFactor(u"kV", u"mV"), 1e6);
  EXPECT_EQ(BTL::GetUnitFactor(u"G\u03A9", u"\u03A9"), 1e9);
}

TEST(TypedLimits, TextsAsTyped) {
  // Each row holds upper, lower and expected text. Typed bounds are trimmed but never reordered,
  // and one that is not a number empties the whole result.
  const char16_t* cases[][3] = {
      {u"10", u"", u"<= 10"},
      {u" 10 ", u"", u"<= 10"},
      {u"", u"5", u">= 5"},
      {u"10", u"5", u"5 ... 10"},
      {u"5", u"10", u"10 ... 5"},
      {u"0", u"0", u""},
      {u"0", u"3", u"3 ... 0"},
      {u"abc", u"", u""},
      {u"", u"", u""},
      {u"10", u"x", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(BTL::GetLimitText(UnicodeString(c[0]), UnicodeString(c[1])), c[2]);
  EXPECT_EQ(BTL::GetLimitText(System::AnsiString("10"), System::AnsiString("")), "<= 10");
}

struct UnitValueCase {
  const char16_t* text;
  bool ok;
  double value;
};

TEST_F(Measure, ValuesWithUnits) {
  // Text before the number is skipped, and comma and point both work as separator. The prefix
  // scales the number: 1.5e3 with "m" gives 1500 * 1e-3 = 1.5.
  const UnitValueCase cases[] = {
      {u"4.7 k", true, 4700},
      {u"30mA", true, 0.03},
      {u"-2,5 µV", true, -2.5e-6},
      {u"Ohm", false, -1},
      {u"approx. 3 V", true, 3},
      {u"  12", true, 12},
      {u"5 GΩ", true, 5e9},
      {u"1.5e3 m", true, 1.5},
      {u"", false, -1},
  };
  for (const auto& c : cases) {
    // A failed parse must leave the variable alone, so the failing rows expect this -1 back.
    double v = -1;
    EXPECT_EQ(BTL::ValueWithUnitToDouble(UnicodeString(c.text), v), c.ok) << UnicodeString(c.text).ToUtf8();
    EXPECT_DOUBLE_EQ(v, c.value) << UnicodeString(c.text).ToUtf8();
    double a = -1;
    EXPECT_EQ(BTL::ValueWithUnitToDoble(System::AnsiString(UnicodeString(c.text)), a), c.ok);
    EXPECT_DOUBLE_EQ(a, c.value);
  }
  EXPECT_EQ(BTL::ValueWithUnitToDoubleDef(u"n/a", 1.0), 1.0);
  EXPECT_EQ(BTL::ValueWithUnitToDoubleDef(u"2 k", 1.0), 2000.0);
}

}  // namespace
