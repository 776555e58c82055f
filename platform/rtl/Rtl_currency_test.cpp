/*
 * Checks the currency type through its raw unit count, so that an expected value is an exact
 * integer and not a rounded double. The cases centre on rounding ties, the two ends of the 64-bit
 * range, and the failure paths of the throwing, Try and default-returning forms. Text tests switch
 * the global FormatSettings between an invariant and a German setup, and the fixture resets it
 * after each test.
 */
#include "platform/rtl/Rtl_currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace System;
using namespace System::Sysutils;

namespace {

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

class CurrencyTest : public ::testing::Test {
 protected:
  void Point() { FormatSettings = TFormatSettings::Invariant(); }
  void German() { FormatSettings = TFormatSettings::Create(u"de-DE"); }
  // FormatSettings is global state, so a test that changed it would otherwise influence the ones
  // that run after it.
  void TearDown() override { ResetFormatSettings(); }
};

}  // namespace

TEST_F(CurrencyTest, FromDoubleNearestTiesToEven) {
  struct Case {
    double value;
    int64_t units;
  } cases[] = {
      {1.5, 15000},       {0.1, 1000},     {-0.1, -1000},
      {0.03125, 312},     // exactly 312.5 units: to even
      {0.09375, 938},     // exactly 937.5 units: to even
      {-0.03125, -312},   {0.00004999, 0}, {0.00005001, 1},
      {1.00015, 10002},   // stored a little above 10001.5
      {922337203685477.5, 9223372036854775000LL},
  };
  // Each value goes through the constructor and through FloatToCurr, which must agree because both
  // end in the same scaling routine.
  for (const Case& c : cases) {
    EXPECT_EQ(Currency(c.value).Val, c.units) << c.value;
    EXPECT_EQ(FloatToCurr(c.value).Val, c.units) << c.value;
  }
  EXPECT_EQ(Currency(7).Val, 70000);
  EXPECT_EQ(Currency(-3LL).Val, -30000);
  EXPECT_EQ(Currency(0.1).ToDouble(), 0.1);
  double d = Currency(2.5);
  EXPECT_EQ(d, 2.5);
}

TEST_F(CurrencyTest, OutOfRangeRaises) {
  // Doubles near 922337203685477.6 are 0.125 apart, so the literal is stored as .625, just past
  // the largest amount of .5807.
  for (double v : {1E20, -1E20, 922337203685477.6, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(FloatToCurr(v), EConvertError) << v;
    Currency c;
    EXPECT_FALSE(TryFloatToCurr(v, c)) << v;
  }
  // An integer argument takes the integer range check, not the floating one; 10^15 exceeds the
  // limit of 922337203685477.
  EXPECT_THROW(Currency(1000000000000000LL), EConvertError);
  // The expected message contains a formatted number, so the settings are fixed first.
  Point();
  try {
    FloatToCurr(1E20);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(U8(e.Message), "'1E20' is not a valid currency value");
  }
}

TEST_F(CurrencyTest, Arithmetic) {
  Currency a(1.5), b(2.5);
  EXPECT_EQ((a + b).Val, 40000);
  EXPECT_EQ((a - b).Val, -10000);
  EXPECT_EQ((a * b).Val, 37500);
  EXPECT_EQ((Currency(10) / Currency(3)).Val, 33333);
  // The int operand becomes a Currency first: 20000 * 10000 / 30000 is 6666.67, which rounds to
  // 6667 units.
  EXPECT_EQ((Currency(2) / 3).Val, 6667);
  // Products round to a unit, ties to even.
  EXPECT_EQ((Currency::FromVal(1) * 0.5).Val, 0);
  // 3 * 5000 / 10000 is 1.5 units, a tie that goes up to the even 2, whereas the 0.5 above goes
  // down to 0.
  EXPECT_EQ((Currency::FromVal(3) * 0.5).Val, 2);
  EXPECT_EQ((a * 2).Val, 30000);
  EXPECT_EQ((2 * a).Val, 30000);
  EXPECT_EQ((a + 1).Val, 25000);
  EXPECT_EQ((-a).Val, -15000);
  EXPECT_TRUE(a < b);
  // A floating operand is compared as a double, while the integer operands below are compared as
  // scaled 128-bit integers.
  EXPECT_TRUE(a == 1.5);
  EXPECT_TRUE(a > 1);
  EXPECT_TRUE(Currency(3) == 3);
  EXPECT_FALSE(Currency(0.1) == 0.2);

  Currency big = Currency::FromVal(INT64_MAX);
  EXPECT_THROW(big + Currency::FromVal(1), EOverflow);
  EXPECT_THROW(big * 2, EOverflow);
  EXPECT_THROW(-Currency::FromVal(INT64_MIN), EOverflow);
  // The zero is converted to a Currency, so the class raises its own exception and no integer
  // division takes place.
  EXPECT_THROW(a / 0, EZeroDivide);
}

TEST_F(CurrencyTest, CurrToStr) {
  struct Case {
    int64_t units;
    const char* point;
    const char* comma;
  } cases[] = {
      {12345000, "1234.5", "1234,5"},
      {10000, "1", "1"},
      {0, "0", "0"},
      {1, "0.0001", "0,0001"},
      {-1, "-0.0001", "-0,0001"},
      {INT64_MAX, "922337203685477.5807", "922337203685477,5807"},
      {INT64_MIN, "-922337203685477.5808", "-922337203685477,5808"},
      {-1234567890000LL, "-123456789", "-123456789"},
  };
  // The same amount is printed under both setups, so only the decimal separator may differ between
  // the two results.
  for (const Case& c : cases) {
    Point();
    EXPECT_EQ(U8(CurrToStr(Currency::FromVal(c.units))), c.point);
    German();
    EXPECT_EQ(U8(CurrToStr(Currency::FromVal(c.units))), c.comma);
  }
  German();
  Currency v = Currency::FromVal(12345678);  // 1234.5678
  EXPECT_EQ(U8(CurrToStrF(v, ffFixed, 2)), "1234,57");
  EXPECT_EQ(U8(CurrToStrF(v, ffNumber, 4)), "1.234,5678");
  EXPECT_EQ(U8(CurrToStrF(v, ffCurrency, 2)), "1.234,57 \u20AC");
  EXPECT_EQ(U8(CurrToStrF(Currency::FromVal(-5000), ffCurrency, 2)), "-0,50 \u20AC");
  // Settings passed explicitly must win over the German ones that are active globally.
  EXPECT_EQ(U8(CurrToStr(v, TFormatSettings::Invariant())), "1234.5678");
}

TEST_F(CurrencyTest, StrToCurrExact) {
  Point();
  struct Case {
    const char16_t* text;
    bool ok;
    int64_t units;
  } cases[] = {
      {u"1.5", true, 15000},
      {u"1.00005", true, 10000},   // tie to even
      {u"1.00015", true, 10002},   // tie to even
      {u"1.000051", true, 10001},
      {u"-1.00005", true, -10000},
      {u"0.00005", true, 0},
      {u"0.00006", true, 1},
      {u"922337203685477.5807", true, INT64_MAX},
      {u"-922337203685477.5808", true, INT64_MIN},
      {u"922337203685477.5808", false, 0},
      {u"1e3", true, 10000000},
      {u"12.5e-1", true, 12500},
      {u"1e-10", true, 0},
      {u"  0.1 ", true, 1000},
      {u"0000000000000000000000001", true, 10000},
      {u"1e19", false, 0},
      {u"1,5", false, 0},
      {u"abc", false, 0},
      {u"", false, 0},
  };
  for (const Case& c : cases) {
    // The odd start value reveals a write on failure: a rejected text must leave -7 in place.
    Currency v = Currency::FromVal(-7);
    EXPECT_EQ(TryStrToCurr(c.text, v), c.ok) << U8(c.text);
    EXPECT_EQ(v.Val, c.ok ? c.units : -7) << U8(c.text);
  }
  EXPECT_THROW(StrToCurr(u"abc"), EConvertError);
  EXPECT_EQ(StrToCurrDef(u"abc", Currency(2)).Val, 20000);
  German();
  EXPECT_EQ(StrToCurr(u"12,5").Val, 125000);
  // The explicit settings accept a point although the global separator is a comma at this moment.
  EXPECT_EQ(StrToCurr(u"12.5", TFormatSettings::Invariant()).Val, 125000);
  Currency viaText;
  // Covers the untyped route, in which TextToFloat stores a Currency through the pointer as the
  // fvCurrency argument tells it to.
  EXPECT_TRUE(TextToFloat("0,25", &viaText, fvCurrency));
  EXPECT_EQ(viaText.Val, 2500);
}
