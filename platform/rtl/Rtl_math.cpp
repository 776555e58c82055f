/*
 * Implements rounding, powers, tolerant comparisons and array statistics on long double
 * intermediates, with no mutable state. Conversions to integers first form an integral floating
 * value and then pass through ToInt64 or ToInt32, which check the range before casting. The
 * statistics build on each other: SumsAndSquares feeds Sum and SumOfSquares, Sum feeds Mean, and
 * the variance functions start from Mean.
 */
#include "platform/rtl/Rtl_math.h"

#include <algorithm>
#include <cmath>

namespace System {

namespace {

constexpr long double kTwo63 = 9223372036854775808.0L;

[[noreturn]] void ThrowInvalidOp() { throw Sysutils::EInvalidOp(u"Invalid floating point operation"); }

int64_t ToInt64(long double integral) {
  // The check must precede the cast, because converting an out-of-range floating value is
  // undefined. The upper bound is exclusive since 2^63 is one more than the largest int64_t.
  if (!(integral >= -kTwo63 && integral < kTwo63)) ThrowInvalidOp();  // also NaN
  return int64_t(integral);
}

// Expects an already integral argument: 2147483647.5 would be refused here, although its floor
// fits.
int ToInt32(long double integral) {
  if (!(integral >= -2147483648.0L && integral <= 2147483647.0L)) ThrowInvalidOp();
  return int(integral);
}

// Works from the floor for both signs. For -2.5 the floor is -3 and diff is 0.5; fmod(-3, 2) is
// -1, so -3 counts as odd and the result is -2. Since fmod keeps the sign, oddness is tested
// against 0, not 1.
long double RoundHalfEven(long double x) {
  long double f = std::floor(x);
  long double diff = x - f;  // exact
  if (diff > 0.5L || (diff == 0.5L && std::fmod(f, 2.0L) != 0)) f += 1;
  return f;
}

}  // namespace

int64_t Trunc(Extended x) { return ToInt64(std::trunc(x)); }
int64_t Round(Extended x) {
  if (!std::isfinite(x)) ThrowInvalidOp();
  return ToInt64(RoundHalfEven(x));
}
Extended Int(Extended x) { return std::trunc(x); }
// An infinite argument gives NaN, as infinity minus infinity has no value.
Extended Frac(Extended x) { return x - std::trunc(x); }

}  // namespace System

namespace System::Math {

namespace {
// These replace an epsilon of 0, so passing 0 does not ask for an exact comparison.
constexpr double kDoubleResolution = 1E-12;
constexpr long double kExtendedResolution = 1E-16L;
}  // namespace

int Floor(Extended x) { return System::ToInt32(std::floor(x)); }
int Ceil(Extended x) { return System::ToInt32(std::ceil(x)); }

// Square and multiply, one step per exponent bit. For 3^5 (binary 101), r becomes 3, b runs
// through 9 and 81, and r ends as 3 * 81 = 243.
Extended IntPower(Extended base, int exponent) {
  // Widened first because negating the smallest int would overflow.
  long long e = exponent;
  bool inv = e < 0;
  if (inv) e = -e;
  long double r = 1, b = base;
  while (e) {
    if (e & 1) r *= b;
    b *= b;
    e >>= 1;
  }
  return inv ? 1 / r : r;
}

Extended Power(Extended base, Extended exponent) {
  if (exponent == 0) return 1;
  // Integral exponents take the multiplication path, which keeps the sign of a negative base. The
  // magnitude bound keeps the cast to int valid.
  if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L)
    return IntPower(base, int(exponent));
  return std::pow(base, exponent);
}

Extended RoundTo(Extended value, int digit) {
  long double factor = IntPower(10, digit);
  // NaN and infinities come through unchanged instead of raising, since no integer conversion
  // takes place.
  return System::RoundHalfEven(value / factor) * factor;
}

Extended SimpleRoundTo(Extended value, int digit) {
  long double factor = IntPower(10, digit);
  long double q = value / factor;
  // Moves half a unit away from zero, then truncates: 1250 with digit 2 gives 12.5 + 0.5 = 13,
  // hence 1300, and -1250 gives -1300.
  return (value < 0 ? std::trunc(q - 0.5L) : std::trunc(q + 0.5L)) * factor;
}

bool IsNan(double x) { return std::isnan(x); }
bool IsNan(Extended x) { return std::isnan(x); }
bool IsInfinite(double x) { return std::isinf(x); }
bool IsInfinite(Extended x) { return std::isinf(x); }

bool IsZero(double x, double epsilon) {
  if (epsilon == 0) epsilon = kDoubleResolution;
  return std::fabs(x) <= epsilon;
}
bool IsZero(Extended x, Extended epsilon) {
  if (epsilon == 0) epsilon = kExtendedResolution;
  return std::fabs(x) <= epsilon;
}

bool SameValue(double a, double b, double epsilon) {
  // The tolerance grows with the smaller magnitude but never drops below the resolution. Around
  // 1E20 it is 1E8, while for values below 1 it stays at 1E-12.
  if (epsilon == 0) epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * kDoubleResolution, kDoubleResolution);
  return a > b ? a - b <= epsilon : b - a <= epsilon;
}
bool SameValue(Extended a, Extended b, Extended epsilon) {
  if (epsilon == 0)
    epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * kExtendedResolution, kExtendedResolution);
  return a > b ? a - b <= epsilon : b - a <= epsilon;
}

TValueSign Sign(int x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }
TValueSign Sign(int64_t x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }
// NaN fails both comparisons and so yields 0.
TValueSign Sign(double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

int Min(int a, int b) { return a < b ? a : b; }
int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
// If either operand is NaN the comparison is false and b is returned, so the argument order
// matters; Max behaves the same way.
double Min(double a, double b) { return a < b ? a : b; }
int Max(int a, int b) { return a > b ? a : b; }
int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
double Max(double a, double b) { return a > b ? a : b; }

bool InRange(int value, int min, int max) { return value >= min && value <= max; }
bool InRange(int64_t value, int64_t min, int64_t max) { return value >= min && value <= max; }
bool InRange(double value, double min, double max) { return value >= min && value <= max; }
int EnsureRange(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
int64_t EnsureRange(int64_t value, int64_t min, int64_t max) {
  return value < min ? min : (value > max ? max : value);
}
// NaN passes through unclamped.
double EnsureRange(double value, double min, double max) { return value < min ? min : (value > max ? max : value); }

// ---------------------------------------------------------------------------
double MaxValue(const double* data, int count) {
  // The 0 for an empty array looks like a genuine result, so callers who care must test the count.
  if (!data || count <= 0) return 0;
  // Starting from the first element instead of 0 keeps all-negative data correct.
  double m = data[0];
  for (int i = 1; i < count; ++i)
    if (data[i] > m) m = data[i];
  return m;
}

double MinValue(const double* data, int count) {
  if (!data || count <= 0) return 0;
  double m = data[0];
  for (int i = 1; i < count; ++i)
    if (data[i] < m) m = data[i];
  return m;
}

void SumsAndSquares(const double* data, int count, Extended& sum, Extended& sumOfSquares) {
  // Cleared before the null test, because Sum and SumOfSquares pass in uninitialised variables and
  // rely on them being set.
  sum = 0;
  sumOfSquares = 0;
  if (!data) return;
  for (int i = 0; i < count; ++i) {
    long double v = data[i];
    sum += v;
    sumOfSquares += v * v;
  }
}

Extended Sum(const double* data, int count) {
  Extended s, q;
  SumsAndSquares(data, count, s, q);
  return s;
}

Extended SumOfSquares(const double* data, int count) {
  Extended s, q;
  SumsAndSquares(data, count, s, q);
  return q;
}

Extended Mean(const double* data, int count) {
  if (!data || count <= 0) return 0;
  return Sum(data, count) / count;
}

// Sum of squared differences from the mean, corrected two-pass form: the same value as
// sum of squares - sum * sum / N without its cancellation for data far from zero.
Extended TotalVariance(const double* data, int count) {
  if (!data || count <= 0) return 0;
  const long double mean = Mean(data, count);
  long double sq = 0, dev = 0;
  for (int i = 0; i < count; ++i) {
    long double d = data[i] - mean;
    dev += d;
    sq += d * d;
  }
  // With an exact mean dev would be 0. A rounded mean shifts every difference slightly, and this
  // term removes the resulting excess from sq.
  long double t = sq - dev * dev / count;
  // Rounding can leave a tiny negative remainder, which would turn into NaN under the square root
  // in StdDev.
  return t > 0 ? t : 0;
}

Extended Variance(const double* data, int count) {
  // Fewer than two values would make the divisor below zero or negative.
  if (!data || count < 2) return 0;
  return TotalVariance(data, count) / (count - 1);
}

Extended StdDev(const double* data, int count) { return std::sqrt(Variance(data, count)); }

void MeanAndStdDev(const double* data, int count, Extended& mean, Extended& stdDev) {
  mean = Mean(data, count);
  stdDev = StdDev(data, count);
}

void MeanAndStdDev(const double* data, int count, double& mean, double& stdDev) {
  Extended m, s;
  MeanAndStdDev(data, count, m, s);
  mean = double(m);
  stdDev = double(s);
}

Extended Norm(const double* data, int count) { return std::sqrt(SumOfSquares(data, count)); }

int MaxIntValue(const int* data, int count) {
  if (!data || count <= 0) return 0;
  int m = data[0];
  for (int i = 1; i < count; ++i)
    if (data[i] > m) m = data[i];
  return m;
}

int MinIntValue(const int* data, int count) {
  if (!data || count <= 0) return 0;
  int m = data[0];
  for (int i = 1; i < count; ++i)
    if (data[i] < m) m = data[i];
  return m;
}

int SumInt(const int* data, int count) {
  if (!data) return 0;
  // Unsigned addition wraps by definition, whereas signed overflow is undefined: INT_MAX + 1
  // becomes 0x80000000, which converts to INT_MIN.
  uint32_t s = 0;
  for (int i = 0; i < count; ++i) s += uint32_t(data[i]);
  return int(s);
}

}  // namespace System::Math
