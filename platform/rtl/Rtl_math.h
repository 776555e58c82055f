// Rounding (System) and the Math unit: comparisons, powers and statistics.
// Array arguments: (const double* data, int count) as the open arrays of the original,
// plus std::vector and initializer-list forms. An empty array gives 0 everywhere;
// Variance and StdDev of a single value are 0. Sums accumulate in Extended.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/rtl/Rtl_exception.h"

namespace System {

// Toward zero. NaN, infinities and values outside Int64 raise EInvalidOp.
PLATFORM_API int64_t Trunc(Extended x);
// Half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Failure as Trunc.
PLATFORM_API int64_t Round(Extended x);
PLATFORM_API Extended Frac(Extended x);  // x - Int(x), sign of x
PLATFORM_API Extended Int(Extended x);   // integer part toward zero

}  // namespace System

namespace System::Math {

using TValueSign = int;
constexpr TValueSign NegativeValue = -1;
constexpr TValueSign ZeroValue = 0;
constexpr TValueSign PositiveValue = 1;

// Toward minus / plus infinity; outside the int range raise EInvalidOp.
PLATFORM_API int Floor(Extended x);
PLATFORM_API int Ceil(Extended x);

// 0^0 = 1; a negative base with a non-integral exponent gives NaN.
PLATFORM_API Extended Power(Extended base, Extended exponent);
PLATFORM_API Extended IntPower(Extended base, int exponent);

// Half to even at 10^digit (RoundTo(1.235, -2) = 1.24, RoundTo(1234, 2) = 1200).
PLATFORM_API Extended RoundTo(Extended value, int digit);
// Half away from zero at 10^digit, default two decimals.
PLATFORM_API Extended SimpleRoundTo(Extended value, int digit = -2);

PLATFORM_API bool IsNan(double x);
PLATFORM_API bool IsNan(Extended x);
PLATFORM_API bool IsInfinite(double x);
PLATFORM_API bool IsInfinite(Extended x);
// epsilon 0 means the resolution of the type (double 1E-12, Extended 1E-16).
PLATFORM_API bool IsZero(double x, double epsilon = 0);
PLATFORM_API bool IsZero(Extended x, Extended epsilon = 0);
// epsilon 0: resolution scaled by the smaller magnitude, at least the resolution.
PLATFORM_API bool SameValue(double a, double b, double epsilon = 0);
PLATFORM_API bool SameValue(Extended a, Extended b, Extended epsilon = 0);

PLATFORM_API TValueSign Sign(int x);
PLATFORM_API TValueSign Sign(int64_t x);
PLATFORM_API TValueSign Sign(double x);

PLATFORM_API int Min(int a, int b);
PLATFORM_API int64_t Min(int64_t a, int64_t b);
PLATFORM_API double Min(double a, double b);
PLATFORM_API int Max(int a, int b);
PLATFORM_API int64_t Max(int64_t a, int64_t b);
PLATFORM_API double Max(double a, double b);

PLATFORM_API bool InRange(int value, int min, int max);
PLATFORM_API bool InRange(int64_t value, int64_t min, int64_t max);
PLATFORM_API bool InRange(double value, double min, double max);
PLATFORM_API int EnsureRange(int value, int min, int max);
PLATFORM_API int64_t EnsureRange(int64_t value, int64_t min, int64_t max);
PLATFORM_API double EnsureRange(double value, double min, double max);

// __int64 (long long) arguments.
inline TValueSign Sign(long long x) { return Sign(int64_t(x)); }
inline long long Min(long long a, long long b) { return a < b ? a : b; }
inline long long Max(long long a, long long b) { return a > b ? a : b; }
inline bool InRange(long long value, long long min, long long max) { return value >= min && value <= max; }
inline long long EnsureRange(long long value, long long min, long long max) {
  return value < min ? min : (value > max ? max : value);
}

// --- statistics ------------------------------------------------------------
PLATFORM_API double MaxValue(const double* data, int count);
PLATFORM_API double MinValue(const double* data, int count);
PLATFORM_API Extended Sum(const double* data, int count);
PLATFORM_API Extended SumOfSquares(const double* data, int count);
PLATFORM_API void SumsAndSquares(const double* data, int count, Extended& sum, Extended& sumOfSquares);
PLATFORM_API Extended Mean(const double* data, int count);
// Sum of the squared differences from the mean (= sum of squares - sum * sum / N, computed
// in two passes so that data far from zero keeps its precision).
PLATFORM_API Extended TotalVariance(const double* data, int count);
// TotalVariance / (N - 1).
PLATFORM_API Extended Variance(const double* data, int count);
PLATFORM_API Extended StdDev(const double* data, int count);
PLATFORM_API void MeanAndStdDev(const double* data, int count, Extended& mean, Extended& stdDev);
PLATFORM_API void MeanAndStdDev(const double* data, int count, double& mean, double& stdDev);
// Square root of the sum of squares.
PLATFORM_API Extended Norm(const double* data, int count);

PLATFORM_API int MaxIntValue(const int* data, int count);
PLATFORM_API int MinIntValue(const int* data, int count);
// Wraps around on overflow like 32-bit addition.
PLATFORM_API int SumInt(const int* data, int count);

// Container forms.
#define PLATFORM_MATH_ARRAY_FORMS(Ret, Name, T)                                                 \
  inline Ret Name(const std::vector<T>& data) { return Name(data.data(), int(data.size())); } \
  inline Ret Name(std::initializer_list<T> data) { return Name(data.begin(), int(data.size())); }
PLATFORM_MATH_ARRAY_FORMS(double, MaxValue, double)
PLATFORM_MATH_ARRAY_FORMS(double, MinValue, double)
PLATFORM_MATH_ARRAY_FORMS(Extended, Sum, double)
PLATFORM_MATH_ARRAY_FORMS(Extended, SumOfSquares, double)
PLATFORM_MATH_ARRAY_FORMS(Extended, Mean, double)
PLATFORM_MATH_ARRAY_FORMS(Extended, TotalVariance, double)
PLATFORM_MATH_ARRAY_FORMS(Extended, Variance, double)
PLATFORM_MATH_ARRAY_FORMS(Extended, StdDev, double)
PLATFORM_MATH_ARRAY_FORMS(Extended, Norm, double)
PLATFORM_MATH_ARRAY_FORMS(int, MaxIntValue, int)
PLATFORM_MATH_ARRAY_FORMS(int, MinIntValue, int)
PLATFORM_MATH_ARRAY_FORMS(int, SumInt, int)
#undef PLATFORM_MATH_ARRAY_FORMS

inline void MeanAndStdDev(const std::vector<double>& data, Extended& mean, Extended& stdDev) {
  MeanAndStdDev(data.data(), int(data.size()), mean, stdDev);
}
inline void MeanAndStdDev(const std::vector<double>& data, double& mean, double& stdDev) {
  MeanAndStdDev(data.data(), int(data.size()), mean, stdDev);
}

}  // namespace System::Math
