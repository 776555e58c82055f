// Currency: a fixed-point amount with four decimals, stored as value x 10 000 in 64 bits.
#pragma once

#include <concepts>
#include <string_view>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_formatsettings.h"
#include "platform/rtl/Rtl_numbers.h"

namespace System {

class PLATFORM_API Currency {
 public:
  int64_t Val = 0;  // value x 10 000

  Currency() = default;
  Currency(int v) : Val(int64_t(v) * 10000) {}
  // Integers beyond +-922337203685477 raise EConvertError.
  template <std::integral T>
    requires(!std::same_as<T, int>)
  Currency(T v) : Val(FromInteger(v)) {}
  // To the nearest 1/10 000, ties to even; NaN, infinities and values beyond
  // +-922337203685477.5807 raise EConvertError.
  Currency(double v);
  Currency(long double v);

  static Currency FromVal(int64_t val) {
    Currency c;
    c.Val = val;
    return c;
  }

  // The double nearest to the decimal value.
  double ToDouble() const { return double(Val) / 10000.0; }
  operator double() const { return ToDouble(); }

  // Overflow raises EOverflow, division by zero EZeroDivide. Products and quotients are
  // rounded to 1/10 000 ties to even.
  Currency& operator+=(const Currency& o);
  Currency& operator-=(const Currency& o);
  Currency& operator*=(const Currency& o);
  Currency& operator/=(const Currency& o);
  Currency operator-() const;
  Currency operator+() const { return *this; }

  friend Currency operator+(Currency a, const Currency& b) { return a += b; }
  friend Currency operator-(Currency a, const Currency& b) { return a -= b; }
  friend Currency operator*(Currency a, const Currency& b) { return a *= b; }
  friend Currency operator/(Currency a, const Currency& b) { return a /= b; }
  friend bool operator==(const Currency& a, const Currency& b) { return a.Val == b.Val; }
  friend auto operator<=>(const Currency& a, const Currency& b) { return a.Val <=> b.Val; }

  // Mixed with plain numbers: the number becomes a Currency first (a double rounds to
  // 1/10 000), so "c * 3" and "c + 1.5" stay Currency.
  template <class T>
    requires std::is_arithmetic_v<T>
  friend Currency operator+(Currency a, T b) { return a += Currency(b); }
  template <class T>
    requires std::is_arithmetic_v<T>
  friend Currency operator+(T a, const Currency& b) { return Currency(a) += b; }
  template <class T>
    requires std::is_arithmetic_v<T>
  friend Currency operator-(Currency a, T b) { return a -= Currency(b); }
  template <class T>
    requires std::is_arithmetic_v<T>
  friend Currency operator-(T a, const Currency& b) { return Currency(a) -= b; }
  template <class T>
    requires std::is_arithmetic_v<T>
  friend Currency operator*(Currency a, T b) { return a *= Currency(b); }
  template <class T>
    requires std::is_arithmetic_v<T>
  friend Currency operator*(T a, const Currency& b) { return Currency(a) *= b; }
  template <class T>
    requires std::is_arithmetic_v<T>
  friend Currency operator/(Currency a, T b) { return a /= Currency(b); }
  template <class T>
    requires std::is_arithmetic_v<T>
  friend Currency operator/(T a, const Currency& b) { return Currency(a) /= b; }
  template <std::integral T>
  friend bool operator==(const Currency& a, T b) { return (__int128)a.Val == (__int128)b * 10000; }
  template <std::integral T>
  friend auto operator<=>(const Currency& a, T b) { return (__int128)a.Val <=> (__int128)b * 10000; }
  template <std::floating_point T>
  friend bool operator==(const Currency& a, T b) { return T(a.ToDouble()) == b; }
  template <std::floating_point T>
  friend auto operator<=>(const Currency& a, T b) { return T(a.ToDouble()) <=> b; }

 private:
  static int64_t FromSigned(long long v);
  static int64_t FromUnsigned(unsigned long long v);
  template <class T>
  static int64_t FromInteger(T v) {
    if constexpr (std::is_signed_v<T>) return FromSigned((long long)v);
    else return FromUnsigned((unsigned long long)v);
  }
};

namespace Sysutils {

// General form: every significant decimal, no trailing zeros, the decimal separator,
// never an exponent ("1234,5", "-0,0001").
PLATFORM_API UnicodeString CurrToStr(Currency value);
PLATFORM_API UnicodeString CurrToStr(Currency value, const TFormatSettings& fs);
// Like FloatToStrF with the exact decimal value (digits 0..4 are meaningful).
PLATFORM_API UnicodeString CurrToStrF(Currency value, TFloatFormat format, int digits);
PLATFORM_API UnicodeString CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& fs);

// The float text syntax of TextToFloat, converted exactly (more than four decimals round
// ties to even). Failure raises EConvertError.
PLATFORM_API Currency StrToCurr(const UnicodeString& s);
PLATFORM_API Currency StrToCurr(const UnicodeString& s, const TFormatSettings& fs);
PLATFORM_API Currency StrToCurrDef(const UnicodeString& s, Currency def);
PLATFORM_API Currency StrToCurrDef(const UnicodeString& s, Currency def, const TFormatSettings& fs);
PLATFORM_API bool TryStrToCurr(const UnicodeString& s, Currency& value);
PLATFORM_API bool TryStrToCurr(const UnicodeString& s, Currency& value, const TFormatSettings& fs);

// EConvertError "'x' is not a valid currency value" for NaN, infinities and out of range.
PLATFORM_API Currency FloatToCurr(Extended value);
PLATFORM_API bool TryFloatToCurr(Extended value, Currency& result);
PLATFORM_API Extended CurrToFloat(Currency value);

}  // namespace Sysutils

}  // namespace System
