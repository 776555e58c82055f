/*
 * Converts numbers and text to and from a fixed-point amount held as a 64-bit count of 1/10 000
 * units, and does overflow-checked arithmetic on it. Floating input goes through ScaleExact and
 * text through ParseUnits; both work in 128-bit integers and round once, ties to even, so no
 * intermediate floating error gets in. Products and quotients share DivRoundEven, and Fits is the
 * range gate before a 128-bit result is narrowed. The Try functions report failure by their
 * result, while the constructors and the other conversions built on them throw or return a
 * default.
 */
#include "platform/rtl/Rtl_currency.h"

#include <cmath>
#include <string>

namespace System {

namespace {

using I128 = __int128;
using U128 = unsigned __int128;

// The largest whole number whose product with 10 000 still fits in int64_t. FromSigned and
// FromUnsigned test against it before they multiply, because signed overflow would be undefined.
constexpr int64_t kMaxUnits = INT64_MAX / 10000;  // 922337203685477

[[noreturn]] void ThrowCurrency(const UnicodeString& text) {
  throw Sysutils::EConvertError(UnicodeString(u"'") + text + u"' is not a valid currency value");
}

bool Fits(I128 v) { return v >= (I128)INT64_MIN && v <= (I128)INT64_MAX; }

// num / den rounded to the nearest integer, ties to even (den != 0).
I128 DivRoundEven(I128 num, I128 den) {
  // Moving the sign to the numerator lets the remainder test below assume a positive divisor.
  if (den < 0) {
    num = -num;
    den = -den;
  }
  I128 q = num / den;
  I128 r = num % den;  // same sign as num
  // Turns truncating division into floor division, so r lies in 0..den-1 and one tie rule serves
  // both signs. For -5 / 2, q goes from -2 to -3 and r from -1 to 1; that is a tie with q odd, so
  // the result is -2.
  if (r < 0) {
    --q;
    r += den;
  }
  I128 twice = 2 * r;
  if (twice > den || (twice == den && (q & 1) != 0)) ++q;
  return q;
}

// x * 10 000 rounded ties to even; false for NaN, infinities and out of range.
bool ScaleExact(long double x, int64_t& out) {
  if (!std::isfinite(x)) return false;
  if (x == 0) {
    out = 0;
    return true;
  }
  int e;
  long double m = std::frexp(std::fabs(x), &e);  // |x| = m * 2^e, 0.5 <= m < 1
  if (e > 64) return false;
  U128 mant = (U128)(uint64_t)std::ldexp(m, 64);  // exact: 64-bit mantissa
  e -= 64;
  U128 p = mant * 10000u;  // below 2^78
  U128 q;
  if (e >= 0) {
    if (e > 49) return false;
    q = p << e;
  } else if (-e >= 100) {
    q = 0;  // below 2^-22
  } else {
    // Here s is 1 to 99, so the shifts stay inside 128 bits. The low s bits of p are the part
    // below one unit. For 0.03125 p is 10000 * 2^63 and s is 68, which gives q = 312 with r equal
    // to half; 312 is even and stays.
    int s = -e;
    q = p >> s;
    U128 r = p & ((U128(1) << s) - 1);
    U128 half = U128(1) << (s - 1);
    if (r > half || (r == half && (q & 1) != 0)) ++q;
  }
  // The magnitude was rounded first and gets its sign only now, so x and -x round alike.
  I128 v = x < 0 ? -(I128)q : (I128)q;
  if (!Fits(v)) return false;
  out = int64_t(v);
  return true;
}

// Text of the float syntax to currency units, exactly, ties to even.
bool ParseUnits(const std::string& s, int64_t& out) {
  // Expects text already normalised by NormalizeFloatText: an optional minus, digits with at most
  // a point, then an optional 'e' exponent. Characters are not checked here, so a stray one would
  // be counted as a digit.
  size_t i = 0;
  bool neg = false;
  if (s[i] == '-') {
    neg = true;
    ++i;
  }
  std::string digits;
  long long fracLen = 0;
  bool point = false;
  for (; i < s.size() && s[i] != 'e'; ++i) {
    if (s[i] == '.') {
      point = true;
    } else {
      digits.push_back(s[i]);
      if (point) ++fracLen;
    }
  }
  long long exp = 0;
  if (i < s.size()) {
    ++i;
    bool eneg = false;
    if (s[i] == '+' || s[i] == '-') eneg = s[i++] == '-';
    // The cap keeps a very long exponent from overflowing while still being far outside any
    // amount.
    for (; i < s.size(); ++i) exp = std::min(exp * 10 + (s[i] - '0'), 100000000LL);
    if (eneg) exp = -exp;
  }
  size_t first = digits.find_first_not_of('0');
  // Zero leaves before the exponent is looked at, so a huge exponent on a zero is not a range
  // error.
  if (first == std::string::npos) {
    out = 0;
    return true;
  }
  digits.erase(0, first);
  // Example "12.5e-1": digits "125", fracLen 1 and exp -1 give shift 2 and keep 5, so acc becomes
  // 12500 units, which is 1.25.
  long long shift = exp - fracLen + 4;  // value in units = digits x 10^shift
  long long keep = (long long)digits.size() + shift;
  // INT64_MAX has 19 digits, so 20 significant digits cannot fit. The test also bounds the loop
  // below and keeps acc well inside 128 bits; it relies on the leading zeros having been erased.
  if (keep > 19) return false;
  U128 acc = 0;
  for (long long k = 0; k < keep; ++k)
    acc = acc * 10 + (k < (long long)digits.size() ? unsigned(digits[size_t(k)] - '0') : 0u);
  // Dropped digits start at index keep; with keep < 0 they are below half a unit.
  if (keep >= 0 && keep < (long long)digits.size()) {
    char first = digits[size_t(keep)];
    bool rest = digits.find_first_not_of('0', size_t(keep) + 1) != std::string::npos;
    if (first > '5' || (first == '5' && (rest || (acc & 1) != 0))) ++acc;
  }
  I128 v = neg ? -(I128)acc : (I128)acc;
  if (!Fits(v)) return false;
  out = int64_t(v);
  return true;
}

Sysutils::Detail::DecimalDigits Decimal(const Currency& c) {
  Sysutils::Detail::DecimalDigits d;
  d.Negative = c.Val < 0;
  // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude has no int64_t form.
  uint64_t mag = d.Negative ? 0 - uint64_t(c.Val) : uint64_t(c.Val);
  d.Digits = std::to_string(mag);
  // The exponent counts the digits before the decimal point: 12345678 units give 8 - 4 = 4, read
  // as 1234.5678, and a single unit gives -3, read as 0.0001.
  d.Exponent = int(d.Digits.size()) - 4;
  if (mag == 0) {
    d.Digits.clear();
    d.Exponent = 0;
    d.Negative = false;
  }
  return d;
}

}  // namespace

int64_t Currency::FromSigned(long long v) {
  if (v > kMaxUnits || v < -kMaxUnits) ThrowCurrency(UnicodeString(v));
  return int64_t(v) * 10000;
}

int64_t Currency::FromUnsigned(unsigned long long v) {
  if (v > (unsigned long long)kMaxUnits) ThrowCurrency(UnicodeString(v));
  return int64_t(v) * 10000;
}

Currency::Currency(double v) : Currency((long double)v) {}

Currency::Currency(long double v) {
  if (!ScaleExact(v, Val)) ThrowCurrency(Sysutils::FloatToStr(v));
}

Currency& Currency::operator+=(const Currency& o) {
  if (__builtin_add_overflow(Val, o.Val, &Val)) throw Sysutils::EOverflow(u"Currency overflow");
  return *this;
}

Currency& Currency::operator-=(const Currency& o) {
  if (__builtin_sub_overflow(Val, o.Val, &Val)) throw Sysutils::EOverflow(u"Currency overflow");
  return *this;
}

Currency& Currency::operator*=(const Currency& o) {
  // Both factors carry the scale of 10 000, so one scale is divided out again: 15000 * 25000 /
  // 10000 = 37500. Val is assigned only after the range check.
  I128 v = DivRoundEven((I128)Val * o.Val, 10000);
  if (!Fits(v)) throw Sysutils::EOverflow(u"Currency overflow");
  Val = int64_t(v);
  return *this;
}

Currency& Currency::operator/=(const Currency& o) {
  if (o.Val == 0) throw Sysutils::EZeroDivide(u"Floating point division by zero");
  // The dividend is scaled up first, otherwise the quotient would lose its decimals: 10 / 3 is
  // 100000 * 10000 / 30000, rounded to 33333 units.
  I128 v = DivRoundEven((I128)Val * 10000, o.Val);
  if (!Fits(v)) throw Sysutils::EOverflow(u"Currency overflow");
  Val = int64_t(v);
  return *this;
}

Currency Currency::operator-() const {
  if (Val == INT64_MIN) throw Sysutils::EOverflow(u"Currency overflow");
  return FromVal(-Val);
}

namespace Sysutils {

UnicodeString CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& fs) {
  return Detail::FormatDecimal(Decimal(value), format, 19, digits, fs);
}
UnicodeString CurrToStrF(Currency value, TFloatFormat format, int digits) {
  return CurrToStrF(value, format, digits, FormatSettings);
}
UnicodeString CurrToStr(Currency value, const TFormatSettings& fs) { return CurrToStrF(value, ffGeneral, 0, fs); }
UnicodeString CurrToStr(Currency value) { return CurrToStr(value, FormatSettings); }

bool TryStrToCurr(const UnicodeString& s, Currency& value, const TFormatSettings& fs) {
  std::string norm;
  int64_t units;
  // The order matters, since ParseUnits relies on the normalised form. The caller's value is
  // written only after both steps succeed.
  if (!Detail::NormalizeFloatText(s.view(), fs.DecimalSeparator, norm) || !ParseUnits(norm, units)) return false;
  value = Currency::FromVal(units);
  return true;
}
bool TryStrToCurr(const UnicodeString& s, Currency& value) { return TryStrToCurr(s, value, FormatSettings); }

Currency StrToCurr(const UnicodeString& s, const TFormatSettings& fs) {
  Currency c;
  if (!TryStrToCurr(s, c, fs)) throw EConvertError(UnicodeString(u"'") + s + u"' is not a valid floating point value");
  return c;
}
Currency StrToCurr(const UnicodeString& s) { return StrToCurr(s, FormatSettings); }
Currency StrToCurrDef(const UnicodeString& s, Currency def, const TFormatSettings& fs) {
  Currency c;
  return TryStrToCurr(s, c, fs) ? c : def;
}
Currency StrToCurrDef(const UnicodeString& s, Currency def) { return StrToCurrDef(s, def, FormatSettings); }

bool TryFloatToCurr(Extended value, Currency& result) {
  int64_t units;
  if (!ScaleExact(value, units)) return false;
  result = Currency::FromVal(units);
  return true;
}

Currency FloatToCurr(Extended value) {
  Currency c;
  if (!TryFloatToCurr(value, c)) ThrowCurrency(FloatToStr(value));
  return c;
}

// The conversion to Extended comes before the division, so the decimals are kept.
Extended CurrToFloat(Currency value) { return (Extended)value.Val / 10000.0L; }

}  // namespace Sysutils

}  // namespace System
