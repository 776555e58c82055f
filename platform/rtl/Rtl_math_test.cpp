/*
 * Checks the rounding functions and the Math unit against values worked out by hand. Exact
 * equality is used where the expected result is representable, and SameValue or EXPECT_NEAR where
 * decimal fractions or roots bring in rounding error. The tests share no state, so they can run in
 * any order. Array functions are called through the vector, initializer-list and pointer forms.
 */
#include "platform/rtl/Rtl_math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace System;
using namespace System::Math;

TEST(Rounding, RoundHalfToEvenTruncTowardZero) {
  // Each row holds one input and its four expected results. The ties have even and odd floors on
  // both sides of zero, which separates half-to-even from half-up and half-away rounding.
  struct Case {
    long double x;
    int64_t round, trunc;
    int floor, ceil;
  } cases[] = {
      {2.5, 2, 2, 2, 3},      {3.5, 4, 3, 3, 4},      {-2.5, -2, -2, -3, -2}, {-3.5, -4, -3, -4, -3},
      {0.5, 0, 0, 0, 1},      {1.5, 2, 1, 1, 2},      {-0.5, 0, 0, -1, 0},    {2.4999, 2, 2, 2, 3},
      {2.9, 3, 2, 2, 3},      {-2.9, -3, -2, -3, -2}, {7, 7, 7, 7, 7},        {-1E-300, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Round(c.x), c.round) << double(c.x);
    EXPECT_EQ(Trunc(c.x), c.trunc) << double(c.x);
    EXPECT_EQ(Floor(c.x), c.floor) << double(c.x);
    EXPECT_EQ(Ceil(c.x), c.ceil) << double(c.x);
  }
  // This odd integer lies just above 2^52, where neighbouring doubles are 1 apart. Rounding by
  // adding 0.5 in double would land on the next even number.
  EXPECT_EQ(Round(4503599627370497.0L), 4503599627370497LL);
  // The lower limit is itself a valid result, unlike 2^63 at the other end.
  EXPECT_EQ(Trunc(-9223372036854775808.0L), INT64_MIN);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(Trunc(nan), Sysutils::EInvalidOp);
  EXPECT_THROW(Round(nan), Sysutils::EInvalidOp);
  EXPECT_THROW(Round(1E19), Sysutils::EInvalidOp);
  EXPECT_THROW(Trunc(std::numeric_limits<double>::infinity()), Sysutils::EInvalidOp);
  // 3E9 would fit in 64 bits, so this exercises the narrower int check.
  EXPECT_THROW(Floor(3E9), Sysutils::EInvalidOp);
  EXPECT_EQ(Frac(-1.25L), -0.25L);
  EXPECT_EQ(Int(-1.75L), -1.0L);
}

TEST(MathUnit, PowersAndRoundTo) {
  EXPECT_EQ(Power(2, 10), 1024);
  EXPECT_EQ(Power(0, 0), 1);
  EXPECT_EQ(Power(2, -1), 0.5);
  EXPECT_EQ(Power(9, 0.5), 3);
  // The exponent is not integral, so std::pow handles it and gives NaN, although -8 has a real
  // cube root.
  EXPECT_TRUE(std::isnan(Power(-8, 1.0L / 3)));
  EXPECT_EQ(Power(-2, 3), -8);
  EXPECT_EQ(IntPower(2, -2), 0.25);
  EXPECT_EQ(IntPower(10, 0), 1);

  EXPECT_EQ(RoundTo(2.5, 0), 2);
  // The quotients 12.5 and 13.5 are both ties and go to the even neighbours 12 and 14.
  EXPECT_EQ(RoundTo(1250, 2), 1200);
  EXPECT_EQ(RoundTo(1350, 2), 1400);
  EXPECT_TRUE(SameValue(double(RoundTo(1.2345, -2)), 1.23));
  EXPECT_TRUE(SameValue(double(SimpleRoundTo(1.125)), 1.13));
  EXPECT_TRUE(SameValue(double(SimpleRoundTo(-1.125)), -1.13));
  // The same 12.5 tie goes to 13 here, in contrast to RoundTo above.
  EXPECT_EQ(SimpleRoundTo(1250, 2), 1300);
}

TEST(MathUnit, ComparisonsAndRanges) {
  // In double the sum misses 0.3 by roughly 5.6E-17, far inside the default tolerance.
  EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
  EXPECT_FALSE(SameValue(1.0, 1.000001));
  EXPECT_TRUE(SameValue(1E20, 1E20 + 1E7));  // relative to the magnitude
  EXPECT_TRUE(SameValue(1.0, 1.1, 0.2));
  // This value and the next lie on either side of the default 1E-12 threshold.
  EXPECT_TRUE(IsZero(1E-13));
  EXPECT_FALSE(IsZero(1E-11));
  EXPECT_TRUE(IsZero(0.05, 0.1));
  EXPECT_TRUE(IsNan(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(IsNan(1.0));
  EXPECT_TRUE(IsInfinite(-std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(IsInfinite(1E308));

  EXPECT_EQ(Sign(-5), NegativeValue);
  EXPECT_EQ(Sign(int64_t(0)), ZeroValue);
  EXPECT_EQ(Sign(0.1), PositiveValue);
  EXPECT_EQ(Min(3, -4), -4);
  EXPECT_EQ(Max(int64_t(1) << 40, int64_t(5)), int64_t(1) << 40);
  EXPECT_EQ(Max(1.5, 2.5), 2.5);
  // Both ends of the range are inclusive.
  EXPECT_TRUE(InRange(5, 1, 5));
  EXPECT_FALSE(InRange(0.99, 1.0, 5.0));
  EXPECT_EQ(EnsureRange(7, 1, 5), 5);
  EXPECT_EQ(EnsureRange(int64_t(-7), int64_t(1), int64_t(5)), 1);
  EXPECT_EQ(EnsureRange(2.5, 1.0, 5.0), 2.5);
  EXPECT_EQ(Max(3LL, 4LL), 4LL);  // __int64 arguments pick a form of their own
  EXPECT_EQ(Sign(-3LL), NegativeValue);
}

TEST(MathUnit, StatisticsKnownValues) {
  const std::vector<double> data = {2, 4, 4, 4, 5, 5, 7, 9};
  EXPECT_EQ(MaxValue(data), 9);
  EXPECT_EQ(MinValue(data), 2);
  EXPECT_EQ(Sum(data), 40);
  EXPECT_EQ(SumOfSquares(data), 232);
  EXPECT_EQ(Mean(data), 5);
  // The squared differences from the mean 5 are 9, 1, 1, 1, 0, 0, 4 and 16. The other formula
  // agrees: 232 - 40 * 40 / 8 = 32.
  EXPECT_EQ(TotalVariance(data), 32);
  EXPECT_NEAR(double(Variance(data)), 32.0 / 7, 1E-15);  // sample variance, N - 1
  EXPECT_NEAR(double(StdDev(data)), std::sqrt(32.0 / 7), 1E-15);
  double mean = 0, sd = 0;
  MeanAndStdDev(data, mean, sd);
  EXPECT_EQ(mean, 5);
  EXPECT_NEAR(sd, std::sqrt(32.0 / 7), 1E-15);
  EXPECT_EQ(Norm({3, 4}), 5);
  EXPECT_EQ(Mean(data.data(), 2), 3);  // pointer and count

  // Data far from zero keeps its spread; constant data has none (no NaN from rounding).
  EXPECT_EQ(Variance({1E9 + 1, 1E9 + 2, 1E9 + 3}), 1);
  EXPECT_EQ(StdDev({0.1, 0.1, 0.1}), 0);
  // Extended accumulation: 1 + 1E-17 per element would be lost in double.
  std::vector<double> many(1000, 1E-16);
  // The 1 goes in front so that each 1E-16 meets a total near 1. In double that is less than half
  // the spacing there and would vanish; a wider type collects about 1E-13, hence the bound just
  // below it.
  many.insert(many.begin(), 1.0);
  EXPECT_GT(Sum(many), 1.0L + 9.9E-14L);
}

TEST(MathUnit, StatisticsEdgeCounts) {
  const std::vector<double> none;
  EXPECT_EQ(MaxValue(none), 0);
  EXPECT_EQ(Mean(none), 0);
  EXPECT_EQ(Variance(none), 0);
  EXPECT_EQ(Norm(none), 0);
  // Starting from 1 shows that the zeros are really written for empty input.
  Extended mean = 1, sd = 1;
  MeanAndStdDev(none, mean, sd);
  EXPECT_EQ(mean, 0);
  EXPECT_EQ(sd, 0);
  // A single value would otherwise lead to a division by N - 1 = 0.
  EXPECT_EQ(Variance({4.0}), 0);
  EXPECT_EQ(StdDev({4.0}), 0);
  EXPECT_EQ(Mean({4.0}), 4);
}

TEST(MathUnit, IntegerArrays) {
  EXPECT_EQ(MaxIntValue({3, -7, 5}), 5);
  EXPECT_EQ(MinIntValue({3, -7, 5}), -7);
  EXPECT_EQ(SumInt({3, -7, 5}), 1);
  EXPECT_EQ(SumInt({INT_MAX, 1}), INT_MIN);  // wraps like 32-bit addition
  EXPECT_EQ(SumInt(std::vector<int>{}), 0);
}
