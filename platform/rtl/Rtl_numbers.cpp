#include "platform/rtl/Rtl_numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/rtl/Rtl_currency.h"
#include "platform/rtl/Rtl_intparse.h"

namespace System::Sysutils {

namespace {

[[noreturn]] void ThrowInvalidInteger(const UnicodeString& s) {
  throw EConvertError(UnicodeString(u"'") + s + u"' is not a valid integer value");
}

[[noreturn]] void ThrowInvalidFloat(const UnicodeString& s) {
  throw EConvertError(UnicodeString(u"'") + s + u"' is not a valid floating point value");
}

template <class U>
UnicodeString HexText(U v, int digits) {
  std::u16string out;
  do {
    unsigned d = unsigned(v & 0xF);
    out.push_back(char16_t(d < 10 ? u'0' + d : u'A' + d - 10));
    v >>= 4;
  } while (v != 0);
  if (digits > 32) digits = 32;
  while (int(out.size()) < digits) out.push_back(u'0');
  std::reverse(out.begin(), out.end());
  return UnicodeString(std::move(out));
}

// ---------------------------------------------------------------------------
// Decimal digits of a binary value, rounded half away from zero.

using Detail::DecimalDigits;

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

// Keeps the first `keep` digits (keep may be <= 0), rounding away from zero when the
// first dropped digit is 5 or more.
void RoundAt(DecimalDigits& d, long long keep) {
  if (keep >= (long long)d.Digits.size()) return StripZeros(d);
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
    if (i < 0) {
      d.Digits.insert(d.Digits.begin(), '1');
      d.Digits.resize(size_t(std::max(keep, 1LL)));
      ++d.Exponent;
    }
  }
  StripZeros(d);
}

long long KeepCount(int exponent, int maxSig, int maxDec) {
  return std::min<long long>(maxSig, (long long)exponent + maxDec);
}

// Digits of value in scientific notation with `prec` digits after the point.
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
  d.Exponent = std::atoi(s.c_str() + e + 1) + 1;
  return d;
}

// Rounds |value| (finite) from its exact expansion: 41 digits, and all of them when
// those end on a tie. The slow path for what the fast ones cannot decide.
DecimalDigits ToDecimalExact(long double value, int maxSig, int maxDec) {
  DecimalDigits d;
  if (value == 0) return d;
  constexpr int kPrec = 40;
  d = Scientific(value, kPrec);
  long long keep = KeepCount(d.Exponent, maxSig, maxDec);
  if (keep >= 0 && keep < (long long)d.Digits.size() && d.Digits[size_t(keep)] == '5' &&
      d.Digits.find_first_not_of('0', size_t(keep) + 1) == std::string::npos) {
    // Rounded to a tie at 41 digits: look at the exact expansion.
    d = Scientific(value, 17000);
  }
  RoundAt(d, keep);
  return d;
}

// A rounded decimal without allocation: value = 0.digits x 10^exponent, no trailing
// zeros; count 0 (and exponent 0, not negative) for zero.
struct Rounded {
  bool negative = false;
  int count = 0;
  int exponent = 0;
  char digits[24];
};

// At most 24 digits (every rounding the formats ask for).
void FromDigits(const DecimalDigits& d, Rounded& r) {
  r.negative = d.Negative;
  r.count = int(std::min<size_t>(d.Digits.size(), sizeof r.digits));
  r.exponent = d.Exponent;
  std::memcpy(r.digits, d.Digits.data(), size_t(r.count));
}

DecimalDigits ToDigits(const Rounded& r) {
  DecimalDigits d;
  d.Negative = r.negative;
  d.Digits.assign(r.digits, size_t(r.count));
  d.Exponent = r.exponent;
  return d;
}

// The first n digits (n >= 0), plus one unit at the last when `up`.
void Finish(const char* digits, long long n, int exponent, bool negative, bool up, Rounded& r) {
  std::memcpy(r.digits, digits, size_t(n));
  r.exponent = exponent;
  if (up) {
    long long i = n - 1;
    for (; i >= 0 && r.digits[i] == '9'; --i) r.digits[i] = '0';
    if (i >= 0) {
      ++r.digits[i];
    } else {
      r.digits[0] = '1';
      n = 1;
      ++r.exponent;
    }
  }
  while (n > 0 && r.digits[n - 1] == '0') --n;
  r.count = int(n);
  r.negative = n > 0 && negative;
  if (n == 0) r.exponent = 0;
}

void Zero(Rounded& r) {
  r.count = 0;
  r.exponent = 0;
  r.negative = false;
}

// value * 5^k into value; false on overflow.
bool TimesPowerOf5(uint64_t& value, long long k) {
  for (; k > 0; --k)
    if (__builtin_mul_overflow(value, uint64_t(5), &value)) return false;
  return true;
}

// |value| (finite, not zero) = m * 2^e.
void Decompose(double value, uint64_t& m, long long& e) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = int(bits >> 52) & 0x7FF;
  m = bits & ((uint64_t(1) << 52) - 1);
  if (biased == 0) {
    e = -1074;  // subnormal
  } else {
    m |= uint64_t(1) << 52;
    e = biased - 1075;
  }
}

void Decompose(long double value, uint64_t& m, long long& e) {
  int e2;
  const long double fraction = std::frexp(std::fabs(value), &e2);
  m = uint64_t(std::ldexp(fraction, 64));
  e = (long long)e2 - 64;
}

// True when |value| (finite, not zero) is exactly n * 10^t (n > 0).
template <class F>
bool IsExactly(F value, uint64_t n, long long t) {
  uint64_t m;
  long long e;
  Decompose(value, m, e);
  const int tzm = __builtin_ctzll(m), tzn = __builtin_ctzll(n);
  m >>= tzm;
  e += tzm;
  n >>= tzn;
  // m * 2^e == n * 2^tzn * 2^t * 5^t, both odd parts known.
  if (e != tzn + t) return false;
  if (t >= 0) return TimesPowerOf5(n, t) && n == m;
  return TimesPowerOf5(m, -t) && m == n;
}

// The sign of |value| - n * 10^t (value finite, not zero; n > 0) in 128-bit integers, or
// 2 when 5^|t| does not fit (|t| > 27).
template <class F>
int CompareExact(F value, uint64_t n, long long t) {
  if (t > 27 || t < -27) return 2;
  uint64_t m;
  long long e;
  Decompose(value, m, e);
  // |value| = m * 2^e against n * 5^t * 2^t.
  unsigned __int128 lhs = m, rhs = n;
  unsigned __int128 five = 1;
  for (long long k = t < 0 ? -t : t; k > 0; --k) five *= 5;
  if (t >= 0)
    rhs *= five;
  else
    lhs *= five;
  const long long shift = e - t;  // lhs * 2^shift against rhs
  auto bits = [](unsigned __int128 v) {
    const uint64_t hi = uint64_t(v >> 64), lo = uint64_t(v);
    return hi ? 128 - __builtin_clzll(hi) : (lo ? 64 - __builtin_clzll(lo) : 0);
  };
  const long long bl = bits(lhs) + shift, br = bits(rhs);
  if (bl != br) return bl < br ? -1 : 1;
  if (shift >= 0)
    lhs <<= shift;
  else
    rhs <<= -shift;
  return lhs < rhs ? -1 : (lhs > rhs ? 1 : 0);
}

// The digits and exponent of a to_chars scientific text ("d.ddde+XX" or "de-XX").
bool SplitScientific(const char* p, const char* end, char* digits, int capacity, int& count, int& exp10) {
  const char* e = static_cast<const char*>(std::memchr(p, 'e', size_t(end - p)));
  if (!e || e == p || end - e < 3) return false;
  digits[0] = *p;
  count = 1;
  if (e - p > 2) {
    if (p[1] != '.' || e - p - 1 > capacity) return false;
    std::memcpy(digits + 1, p + 2, size_t(e - p - 2));
    count = int(e - p - 1);
  }
  int x = 0;
  for (const char* q = e + 2; q < end; ++q) x = x * 10 + (*q - '0');
  exp10 = e[1] == '-' ? -x : x;
  return true;
}

// 21 correctly rounded digits decide every rounding to at most 20 digits except when
// they show the half-way point itself: then the value either is that tie (checked in
// binary) or lies a hair beside it, which only the exact expansion decides (false).
template <class F>
bool RoundFrom21(F value, int maxSig, int maxDec, Rounded& r) {
  constexpr int kCount = 21;
  char buf[64], digits[kCount + 1];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, kCount - 1);
  int count, exp10;
  if (res.ec != std::errc() || !SplitScientific(buf, res.ptr, digits, kCount, count, exp10) || count != kCount)
    return false;
  // 1.000... may be a value just below the power of ten, rounded up into it.
  if (digits[0] == '1' && std::count(digits + 1, digits + kCount, '0') == kCount - 1 && !IsExactly(value, 1, exp10))
    return false;
  const long long keep = KeepCount(exp10 + 1, maxSig, maxDec);
  if (keep < 0) {
    Zero(r);
    return true;
  }
  if (keep >= kCount) return false;
  bool up = digits[keep] > '5';
  if (digits[keep] == '5') {
    up = std::count(digits + keep + 1, digits + kCount, '0') != kCount - 1 - keep;
    if (!up) {
      // The digits are the half-way point: a tie (away from zero) when exact.
      uint64_t n = 0;
      for (long long i = 0; i <= keep; ++i) n = n * 10 + uint64_t(digits[i] - '0');
      if (!IsExactly(value, n, (long long)exp10 - keep)) return false;
      up = true;
    }
  }
  Finish(digits, keep, exp10 + 1, value < 0, up, r);
  return true;
}

// Rounding to `keep` digits from the shortest round-trip digits S. S decides whenever it
// does not end on the half-way digit itself: a boundary between the value and S would be
// a shorter (or as short and closer) text that reads back as the value. S shorter than
// keep is the answer itself while half a unit at keep exceeds the distance between the
// value and S (at most half a binary unit of a normal number): up to kSafeKeep digits.
template <class F>
bool RoundFromShortest(F value, int maxSig, int maxDec, Rounded& r) {
  constexpr long long kSafeKeep = std::numeric_limits<F>::digits > 53 ? 18 : 15;
  char buf[64], digits[24];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  int count, exp10;
  if (res.ec != std::errc() || !SplitScientific(buf, res.ptr, digits, int(sizeof digits), count, exp10))
    return RoundFrom21(value, maxSig, maxDec, r);
  // "1" may stand for a value just below the power of ten.
  if (count == 1 && digits[0] == '1' && !IsExactly(value, 1, exp10)) return RoundFrom21(value, maxSig, maxDec, r);
  const long long keep = KeepCount(exp10 + 1, maxSig, maxDec);
  if (keep < 0) {
    Zero(r);
    return true;
  }
  if (count <= keep) {
    if (keep > kSafeKeep || std::fabs(value) < std::numeric_limits<F>::min())  // subnormals have fewer bits
      return RoundFrom21(value, maxSig, maxDec, r);
    Finish(digits, count, exp10 + 1, value < 0, false, r);
    return true;
  }
  bool up = digits[keep] >= '5';
  if (digits[keep] == '5' && count == keep + 1) {
    // S is the half-way point: a tie (away from zero) when exact, else the value lies
    // a hair above or below it.
    uint64_t n = 0;
    bool fits = true;
    for (long long i = 0; i < count && fits; ++i)
      fits = !__builtin_mul_overflow(n, uint64_t(10), &n) && !__builtin_add_overflow(n, uint64_t(digits[i] - '0'), &n);
    const int side = fits ? CompareExact(value, n, (long long)exp10 - keep) : 2;
    if (side == 2) return RoundFrom21(value, maxSig, maxDec, r);
    up = side >= 0;
  }
  Finish(digits, keep, exp10 + 1, value < 0, up, r);
  return true;
}

// Rounding at a decimal place (maxDec <= 18) of a double below 1E18, when that place
// and not maxSig decides: to_chars rounds it correctly except for an exact tie, which
// goes to even there and away from zero here (left to the other paths, false).
bool RoundFixed(double value, int maxSig, int maxDec, Rounded& r) {
  uint64_t m;
  long long e;
  Decompose(value, m, e);
  // A tie: value * 10^maxDec ends in exactly .5, i.e. value * 2 * 10^maxDec is odd.
  if (e + __builtin_ctzll(m) == -(maxDec + 1)) return false;
  char buf[48];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, maxDec);
  if (res.ec != std::errc()) return false;
  const char* point = maxDec > 0 ? res.ptr - maxDec - 1 : res.ptr;
  // The integer digits after rounding bound the exponent before it from above.
  const long long intDigits = buf[0] == '0' ? 0 : point - buf;
  if (intDigits + maxDec > maxSig || intDigits + maxDec > 20) return false;
  char digits[40];
  int n = 0;
  for (const char* p = buf; p < res.ptr; ++p)
    if (*p != '.' && (n > 0 || *p != '0')) digits[n++] = *p;
  // Leading zeros of the decimals lower the exponent.
  const long long exponent = intDigits > 0 ? intDigits : -(long long)(maxDec - n);
  Finish(digits, n, int(exponent), value < 0, false, r);
  return true;
}

// Rounds a finite value half away from zero on its exact binary value; false when only
// the exact expansion can tell.
bool RoundFast(long double value, int maxSig, int maxDec, Rounded& r) {
  if (value == 0) {
    Zero(r);
    return true;
  }
  const double narrow = double(value);
  if ((long double)narrow == value) {
    if (maxDec >= 0 && maxDec <= 18 && std::fabs(narrow) < 1E18 && RoundFixed(narrow, maxSig, maxDec, r)) return true;
    return RoundFromShortest(narrow, maxSig, maxDec, r);
  }
  return RoundFromShortest(value, maxSig, maxDec, r);
}

void Round(long double value, int maxSig, int maxDec, Rounded& r) {
  if (!RoundFast(value, maxSig, maxDec, r)) FromDigits(ToDecimalExact(value, maxSig, maxDec), r);
}

// Rounds |value| (finite) to at most maxSig significant digits and maxDec decimals, half
// away from zero on the exact binary value.
DecimalDigits ToDecimal(long double value, int maxSig, int maxDec) {
  Rounded r;
  if (maxSig <= 20 && RoundFast(value, maxSig, maxDec, r)) return ToDigits(r);
  return ToDecimalExact(value, maxSig, maxDec);
}

// ---------------------------------------------------------------------------
// Text of decimal digits.

std::u16string DigitsAt(const DecimalDigits& d, long long from, long long to) {
  // Digits of positions [from, to) where position 0 is the first digit of d.Digits;
  // positions outside are zeros.
  std::u16string out;
  for (long long i = from; i < to; ++i)
    out.push_back(i >= 0 && i < (long long)d.Digits.size() ? char16_t(d.Digits[size_t(i)]) : u'0');
  return out;
}

std::u16string ExponentText(int e, bool plus, int minDigits) {
  std::u16string out;
  if (e < 0) out.push_back(u'-');
  else if (plus) out.push_back(u'+');
  std::string n = std::to_string(e < 0 ? -(long long)e : (long long)e);
  for (int i = int(n.size()); i < minDigits; ++i) out.push_back(u'0');
  out.append(n.begin(), n.end());
  return out;
}

// The text of a number in a fixed buffer: every form the number formats produce fits
// (at most 19 integer digits with separators, 18 decimals, an exponent of 5 digits).
class NumberText {
 public:
  void Put(char16_t c) {
    if (n_ < kCapacity) s_[n_++] = c;
  }
  // Digits of positions [from, to) where position 0 is the first digit; zeros outside.
  void Digits(const Rounded& d, long long from, long long to) {
    if (to - from > (long long)(kCapacity - n_)) to = from + (long long)(kCapacity - n_);
    long long i = from;
    for (; i < to && i < 0; ++i) s_[n_++] = u'0';
    for (; i < to && i < d.count; ++i) s_[n_++] = char16_t(d.digits[i]);
    for (; i < to; ++i) s_[n_++] = u'0';
  }
  void IntegerPart(const Rounded& d, bool grouped, WideChar sep) {
    if (d.exponent <= 0) return Put(u'0');
    for (long long i = 0; i < d.exponent; ++i) {
      Put(i < d.count ? char16_t(d.digits[i]) : u'0');
      const long long rest = d.exponent - 1 - i;
      if (grouped && rest > 0 && rest % 3 == 0) Put(sep);
    }
  }
  void Exponent(int e, bool plus, int minDigits) {
    if (e < 0) Put(u'-');
    else if (plus) Put(u'+');
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, e < 0 ? -(long long)e : (long long)e);
    for (long long i = r.ptr - buf; i < minDigits; ++i) Put(u'0');
    for (const char* p = buf; p < r.ptr; ++p) Put(char16_t(*p));
  }
  void General(const Rounded& d, int precision, int expDigits, WideChar sep) {
    if (d.count == 0) return Put(u'0');
    if (d.negative) Put(u'-');
    if (d.exponent < -3 || d.exponent > precision) {
      Put(char16_t(d.digits[0]));
      if (d.count > 1) {
        Put(sep);
        Digits(d, 1, d.count);
      }
      Put(u'E');
      Exponent(d.exponent - 1, false, expDigits);
      return;
    }
    IntegerPart(d, false, sep);
    if (d.count > d.exponent) {
      Put(sep);
      Digits(d, d.exponent, d.count);
    }
  }
  std::u16string_view View() const { return std::u16string_view(s_, n_); }

 private:
  static constexpr size_t kCapacity = 96;
  char16_t s_[kCapacity];
  size_t n_ = 0;
};

void CurrencyWrap(std::u16string& out, std::u16string_view n, bool negative, const TFormatSettings& fs) {
  const std::u16string& c = fs.CurrencyString.str();
  auto put = [&](std::initializer_list<std::u16string_view> parts) {
    for (std::u16string_view p : parts) out += p;
  };
  if (!negative) {
    switch (fs.CurrencyFormat) {
      case 0: return put({c, n});
      case 1: return put({n, c});
      case 2: return put({c, u" ", n});
      default: return put({n, u" ", c});
    }
  }
  switch (fs.NegCurrFormat) {
    case 0: return put({u"(", c, n, u")"});
    case 1: return put({u"-", c, n});
    case 2: return put({c, u"-", n});
    case 3: return put({c, n, u"-"});
    case 4: return put({u"(", n, c, u")"});
    case 5: return put({u"-", n, c});
    case 6: return put({n, u"-", c});
    case 7: return put({n, c, u"-"});
    case 8: return put({u"-", n, u" ", c});
    case 9: return put({u"-", c, u" ", n});
    case 10: return put({n, u" ", c, u"-"});
    case 11: return put({c, u" ", n, u"-"});
    case 12: return put({c, u" -", n});
    case 13: return put({n, u"- ", c});
    case 14: return put({u"(", c, u" ", n, u")"});
    default: return put({u"(", n, u" ", c, u")"});
  }
}

// The text of a rounded value in a format whose limits are already clamped.
void AppendRounded(std::u16string& out, const Rounded& d, TFloatFormat format, int precision, int digits,
                   const TFormatSettings& fs) {
  const WideChar sep = fs.DecimalSeparator;
  NumberText t;
  if (format == ffGeneral) {
    t.General(d, precision, digits, sep);
  } else if (format == ffExponent) {
    if (d.negative) t.Put(u'-');
    t.Put(d.count == 0 ? u'0' : char16_t(d.digits[0]));
    if (precision > 1) {
      t.Put(sep);
      t.Digits(d, 1, precision);
    }
    t.Put(u'E');
    t.Exponent(d.count == 0 ? 0 : d.exponent - 1, true, digits);
  } else if (d.exponent > precision) {
    t.General(d, precision, 0, sep);
  } else {
    if (d.negative && format != ffCurrency) t.Put(u'-');
    t.IntegerPart(d, format != ffFixed, fs.ThousandSeparator);
    if (digits > 0) {
      t.Put(sep);
      t.Digits(d, d.exponent, (long long)d.exponent + digits);
    }
    if (format == ffCurrency) return CurrencyWrap(out, t.View(), d.negative, fs);
  }
  out += t.View();
}

const char16_t* NonFiniteText(Extended value) {
  if (std::isnan(value)) return u"NAN";
  return value < 0 ? u"-INF" : u"INF";
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Rounding limits of a format: (significant digits, decimals).
void Limits(TFloatFormat format, int& precision, int& digits, int maxPrecision, int& maxSig, int& maxDec) {
  precision = Clamp(precision, 1, maxPrecision);
  maxSig = precision;
  maxDec = INT_MAX / 2;
  if (format == ffExponent || format == ffGeneral) {
    digits = Clamp(digits, 0, 4);
  } else if (format != ffGeneral) {
    digits = Clamp(digits, 0, 18);
    maxDec = digits;
  }
}

// ffFixed of a double below 1E18 whose integer and decimal digits stay within the
// precision: round(|value| * 10^digits) half away from zero in 128-bit integers (the
// value is m * 2^e exactly), written in one piece. False for everything else, which the
// general path formats.
bool AppendFixedFast(std::u16string& out, long double value, int precision, int digits, WideChar sep) {
  const double narrow = double(value);
  if ((long double)narrow != value || narrow == 0 || !(std::fabs(narrow) < 1E18)) return false;
  static constexpr uint64_t kPow10[19] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL};
  uint64_t m;
  long long e;
  Decompose(narrow, m, e);
  // m < 2^53 and 10^digits < 2^60; an integer value below 1E18 has m * 2^e < 2^60.
  unsigned __int128 n = (unsigned __int128)(e >= 0 ? m << e : m) * kPow10[digits];
  if (e < 0) {
    // The first bit shifted out is the half: set, the dropped part is half a unit or more.
    const long long shift = -e;
    n = shift >= 128 ? 0 : (n >> shift) + ((n >> (shift - 1)) & 1);
  }
  // Within the precision (at most 18 digits) n is below 10^18.
  if (uint64_t(n >> 64) != 0) return false;
  // The digits of n, at least digits + 1 of them (zeros in front).
  char buf[48];
  std::memset(buf, '0', 24);
  const char* end = std::to_chars(buf + 24, buf + sizeof buf, uint64_t(n)).ptr;
  const long long count = std::max<long long>(end - (buf + 24), digits + 1);
  const char* first = end - count;
  const long long intCount = count - digits;
  const long long intDigits = first[0] == '0' ? 0 : intCount;
  if (intDigits + digits > precision) return false;
  // Rounded to zero, the text has no sign.
  const bool minus = narrow < 0 && n != 0;
  const size_t at = out.size();
  out.resize(at + size_t(count) + (digits > 0 ? 1 : 0) + (minus ? 1 : 0));
  char16_t* q = out.data() + at;
  if (minus) *q++ = u'-';
  for (long long i = 0; i < intCount; ++i) *q++ = char16_t(first[i]);
  if (digits > 0) {
    *q++ = sep;
    for (long long i = intCount; i < count; ++i) *q++ = char16_t(first[i]);
  }
  return true;
}

template <class I>
UnicodeString IntegerText(I value) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return UnicodeString(std::u16string(buf, r.ptr));
}

}  // namespace

// ---------------------------------------------------------------------------
UnicodeString IntToStr(int value) { return IntegerText(value); }
UnicodeString IntToStr(int64_t value) { return IntegerText(value); }
UnicodeString IntToStr(long long value) { return IntegerText(value); }
UnicodeString UIntToStr(unsigned value) { return IntegerText(value); }
UnicodeString UIntToStr(uint64_t value) { return IntegerText(value); }
UnicodeString UIntToStr(unsigned long long value) { return IntegerText(value); }
UnicodeString IntToHex(int value, int digits) { return HexText(uint32_t(value), digits); }
UnicodeString IntToHex(int64_t value, int digits) { return HexText(uint64_t(value), digits); }
UnicodeString IntToHex(long long value, int digits) { return HexText(uint64_t(value), digits); }

bool TryStrToInt(const UnicodeString& s, int& value) {
  int64_t v;
  if (!System::Detail::ValInteger(s.view(), v, true)) return false;
  value = int(v);
  return true;
}

int StrToInt(const UnicodeString& s) {
  int v;
  if (!TryStrToInt(s, v)) ThrowInvalidInteger(s);
  return v;
}

int StrToIntDef(const UnicodeString& s, int def) {
  int v;
  return TryStrToInt(s, v) ? v : def;
}

bool TryStrToInt64(const UnicodeString& s, int64_t& value) {
  return System::Detail::ValInteger(s.view(), value, false);
}

int64_t StrToInt64(const UnicodeString& s) {
  int64_t v;
  if (!TryStrToInt64(s, v)) ThrowInvalidInteger(s);
  return v;
}

int64_t StrToInt64Def(const UnicodeString& s, int64_t def) {
  int64_t v;
  return TryStrToInt64(s, v) ? v : def;
}

bool TryStrToUInt64(const UnicodeString& s, uint64_t& value) {
  std::u16string_view t = s.view();
  size_t i = 0;
  while (i < t.size() && t[i] == u' ') ++i;
  size_t j = i;
  if (j < t.size() && t[j] == u'+') ++j;
  if (j < t.size() && t[j] >= u'0' && t[j] <= u'9' &&
      !(j + 1 < t.size() && t[j] == u'0' && (t[j + 1] == u'x' || t[j + 1] == u'X'))) {
    uint64_t acc = 0;
    for (; j < t.size(); ++j) {
      if (t[j] < u'0' || t[j] > u'9') return false;
      unsigned d = unsigned(t[j] - u'0');
      if (acc > (UINT64_MAX - d) / 10) return false;
      acc = acc * 10 + d;
    }
    value = acc;
    return true;
  }
  // Hexadecimal forms: all 64 bits.
  if (j < t.size() && t[i] == u'-') return false;
  int64_t v;
  if (!System::Detail::ValInteger(t, v, false)) return false;
  value = uint64_t(v);
  return true;
}

uint64_t StrToUInt64(const UnicodeString& s) {
  uint64_t v;
  if (!TryStrToUInt64(s, v)) ThrowInvalidInteger(s);
  return v;
}

uint64_t StrToUInt64Def(const UnicodeString& s, uint64_t def) {
  uint64_t v;
  return TryStrToUInt64(s, v) ? v : def;
}

// ---------------------------------------------------------------------------
DecimalDigits Detail::RoundDecimal(Extended value, int maxSig, int maxDec) { return ToDecimal(value, maxSig, maxDec); }

UnicodeString Detail::FormatDecimal(const DecimalDigits& in, TFloatFormat format, int precision, int digits,
                                    const TFormatSettings& fs) {
  int maxSig, maxDec;
  Limits(format, precision, digits, 19, maxSig, maxDec);
  DecimalDigits d = in;
  RoundAt(d, KeepCount(d.Exponent, maxSig, maxDec));
  Rounded r;
  FromDigits(d, r);
  std::u16string out;
  AppendRounded(out, r, format, precision, digits, fs);
  return UnicodeString(std::move(out));
}

void Detail::AppendFloatText(std::u16string& out, Extended value, TFloatFormat format, int precision, int digits,
                             const TFormatSettings& fs) {
  if (!std::isfinite(value)) {
    out += NonFiniteText(value);
    return;
  }
  int maxSig, maxDec;
  Limits(format, precision, digits, 18, maxSig, maxDec);
  if (format == ffFixed && AppendFixedFast(out, value, precision, digits, fs.DecimalSeparator)) return;
  Rounded r;
  Round(value, maxSig, maxDec, r);
  AppendRounded(out, r, format, precision, digits, fs);
}

UnicodeString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits,
                          const TFormatSettings& fs) {
  std::u16string out;
  Detail::AppendFloatText(out, value, format, precision, digits, fs);
  return UnicodeString(std::move(out));
}

UnicodeString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits) {
  return FloatToStrF(value, format, precision, digits, FormatSettings);
}

UnicodeString FloatToStr(Extended value, const TFormatSettings& fs) {
  return FloatToStrF(value, ffGeneral, 15, 0, fs);
}

UnicodeString FloatToStr(Extended value) { return FloatToStr(value, FormatSettings); }

// ---------------------------------------------------------------------------
// Pictures.

namespace {

struct Picture {
  std::u16string text;
  int intPlaces = 0;    // "0"/"#" before the decimal point
  int intForced = 0;    // from the first "0" before the point
  int decPlaces = 0;    // "0"/"#" after the point
  int decForced = 0;    // up to the last "0" after the point
  bool thousands = false;
  bool scientific = false;
  bool expPlus = false;
  bool expUpper = true;
  int expDigits = 0;
};

std::vector<std::u16string> Sections(const std::u16string& p) {
  std::vector<std::u16string> out(1);
  for (size_t i = 0; i < p.size(); ++i) {
    char16_t c = p[i];
    if (c == u'"' || c == u'\'') {
      size_t j = p.find(c, i + 1);
      if (j == std::u16string::npos) j = p.size() - 1;
      out.back() += p.substr(i, j - i + 1);
      i = j;
    } else if (c == u';' && out.size() < 3) {
      out.emplace_back();
    } else {
      out.back().push_back(c);
    }
  }
  return out;
}

bool IsExponentAt(const std::u16string& s, size_t i) {
  return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

Picture Analyse(const std::u16string& s) {
  Picture p;
  p.text = s;
  bool afterPoint = false;
  int firstZero = -1;
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c == u'"' || c == u'\'') {
      size_t j = s.find(c, i + 1);
      i = j == std::u16string::npos ? s.size() : j;
    } else if (c == u'0' || c == u'#') {
      if (afterPoint) {
        ++p.decPlaces;
        if (c == u'0') p.decForced = p.decPlaces;
      } else {
        if (c == u'0' && firstZero < 0) firstZero = p.intPlaces;
        ++p.intPlaces;
      }
    } else if (c == u'.') {
      afterPoint = true;
    } else if (c == u',') {
      p.thousands = true;
    } else if (IsExponentAt(s, i)) {
      p.scientific = true;
      p.expUpper = c == u'E';
      p.expPlus = s[i + 1] == u'+';
      size_t j = i + 2;
      while (j < s.size() && s[j] == u'0' && p.expDigits < 4) {
        ++p.expDigits;
        ++j;
      }
      break;  // the exponent ends the digit places
    }
  }
  p.intForced = firstZero < 0 ? 0 : p.intPlaces - firstZero;
  return p;
}

struct Rendered {
  std::u16string intDigits, decDigits, exponent;
  bool zero = true;
};

Rendered Render(const Picture& p, long double magnitude) {
  Rendered r;
  DecimalDigits d;
  int shift = 0;
  if (p.scientific) {
    int total = std::max(1, p.intPlaces + p.decPlaces);
    d = ToDecimal(magnitude, std::min(total, 18), INT_MAX / 2);
    if (!d.Digits.empty()) {
      shift = d.Exponent - p.intPlaces;
      d.Exponent = p.intPlaces;
    }
    r.exponent = ExponentText(shift, p.expPlus, p.expDigits);
    r.exponent.insert(r.exponent.begin(), p.expUpper ? u'E' : u'e');
  } else {
    d = ToDecimal(magnitude, 18, p.decPlaces);
  }
  r.zero = d.Digits.empty();
  if (d.Exponent > 0) r.intDigits = DigitsAt(d, 0, d.Exponent);
  if ((int)r.intDigits.size() < p.intForced) r.intDigits.insert(0, size_t(p.intForced) - r.intDigits.size(), u'0');
  long long decCount = std::max<long long>((long long)d.Digits.size() - d.Exponent, 0);
  decCount = std::max<long long>(std::min<long long>(decCount, p.decPlaces), p.decForced);
  r.decDigits = DigitsAt(d, d.Exponent, d.Exponent + decCount);
  return r;
}

std::u16string Emit(const Picture& p, const Rendered& r, bool minus, const TFormatSettings& fs) {
  std::u16string out;
  if (minus) out.push_back(u'-');
  const std::u16string& s = p.text;
  const long long n = (long long)r.intDigits.size();
  const long long offset = n - p.intPlaces;
  long long cursor = 0;  // next integer digit to write
  int intSeen = 0, decSeen = 0;
  bool afterPoint = false, done = false;
  auto flushTo = [&](long long last) {  // writes integer digits up to index last
    for (; cursor <= last && cursor < n; ++cursor) {
      out.push_back(r.intDigits[size_t(cursor)]);
      long long rest = n - 1 - cursor;
      if (p.thousands && rest > 0 && rest % 3 == 0) out.push_back(fs.ThousandSeparator);
    }
  };
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c == u'"' || c == u'\'') {
      size_t j = s.find(c, i + 1);
      if (j == std::u16string::npos) j = s.size();
      out += s.substr(i + 1, j - i - 1);
      i = j;
    } else if (done) {
      out.push_back(c);
    } else if (c == u'0' || c == u'#') {
      if (afterPoint) {
        if (decSeen < (int)r.decDigits.size()) out.push_back(r.decDigits[size_t(decSeen)]);
        ++decSeen;
      } else {
        flushTo(offset + intSeen);
        ++intSeen;
      }
    } else if (c == u'.' && !afterPoint) {
      flushTo(n - 1);
      afterPoint = true;
      if (!r.decDigits.empty()) out.push_back(fs.DecimalSeparator);
    } else if (c == u',') {
      // thousands flag only
    } else if (IsExponentAt(s, i)) {
      flushTo(n - 1);
      out += r.exponent;
      i += 1;
      int skipped = 0;
      while (i + 1 < s.size() && s[i + 1] == u'0' && skipped < 4) {
        ++i;
        ++skipped;
      }
      done = true;
    } else {
      out.push_back(c);
    }
  }
  flushTo(n - 1);
  return out;
}

}  // namespace

UnicodeString FormatFloat(const UnicodeString& picture, Extended value, const TFormatSettings& fs) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (picture.IsEmpty()) return FloatToStr(value, fs);
  std::vector<std::u16string> sections = Sections(picture.str());
  size_t index = 0;
  if (value < 0 && sections.size() >= 2 && !sections[1].empty()) index = 1;
  else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) index = 2;
  // An empty positive section formats as an empty picture does.
  if (sections[index].empty()) return FloatToStr(value, fs);
  Picture p = Analyse(sections[index]);
  if (!p.scientific && std::fabs(value) >= 1E18L) return FloatToStr(value, fs);
  Rendered r = Render(p, std::fabs(value));
  if (r.zero && index != 2 && sections.size() >= 3 && !sections[2].empty()) {
    index = 2;
    p = Analyse(sections[2]);
    r = Render(p, 0);
  }
  bool minus = value < 0 && index == 0 && !r.zero;
  return UnicodeString(Emit(p, r, minus, fs));
}

UnicodeString FormatFloat(const UnicodeString& picture, Extended value) {
  return FormatFloat(picture, value, FormatSettings);
}

// ---------------------------------------------------------------------------
// Text to floating point.

bool Detail::NormalizeFloatText(std::u16string_view t, WideChar decimalSeparator, std::string& out) {
  out.clear();
  size_t i = 0;
  const size_t n = t.size();
  while (i < n && t[i] == u' ') ++i;
  if (i < n && (t[i] == u'+' || t[i] == u'-')) {
    if (t[i] == u'-') out.push_back('-');
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    char16_t c = t[i];
    if (c >= u'0' && c <= u'9') {
      out.push_back(char(c));
      ++digits;
    } else if (c == decimalSeparator && !point) {
      point = true;
      out.push_back('.');
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    out.push_back('e');
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) out.push_back(char(t[i++]));
    int expDigits = 0;
    for (; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i, ++expDigits) out.push_back(char(t[i]));
    if (expDigits == 0) return false;
  }
  while (i < n && t[i] == u' ') ++i;
  return i == n;
}

namespace {

// True when a normalized text whose conversion left the range is below the smallest
// magnitude (rather than above the largest).
bool TooSmall(const std::string& s) {
  size_t e = s.find('e');
  std::string mant = s.substr(0, e);
  long long exp = 0;
  if (e != std::string::npos) {
    size_t i = e + 1;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    for (; i < s.size(); ++i) exp = std::min(exp * 10 + (s[i] - '0'), 1000000000LL);
    if (neg) exp = -exp;
  }
  size_t point = mant.find('.');
  size_t first = mant.find_first_of("123456789");
  if (first == std::string::npos) return true;
  if (point == std::string::npos) point = mant.size();
  long long mag = (long long)point - (long long)first + exp;  // value ~ 10^(mag-1)
  if (first > point) ++mag;
  return mag < 0;
}

template <class F>
bool Convert(std::u16string_view text, WideChar sep, F& value) {
  std::string s;
  if (!Detail::NormalizeFloatText(text, sep, s)) return false;
  F v{};
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    if (!TooSmall(s)) return false;
    v = s[0] == '-' ? -F(0) : F(0);
  } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
    return false;
  }
  value = v;
  return true;
}

std::u16string_view Wide(const WideChar* p) { return p ? std::u16string_view(p) : std::u16string_view(); }

}  // namespace

bool TextToFloat(const WideChar* buffer, Extended& value, const TFormatSettings& fs) {
  return Convert(Wide(buffer), fs.DecimalSeparator, value);
}
bool TextToFloat(const WideChar* buffer, Extended& value) { return TextToFloat(buffer, value, FormatSettings); }
bool TextToFloat(const char* buffer, Extended& value, const TFormatSettings& fs) {
  std::u16string w = CodePage::AnsiToUtf16(buffer ? std::string_view(buffer) : std::string_view());
  return TextToFloat(w.c_str(), value, fs);
}
bool TextToFloat(const char* buffer, Extended& value) { return TextToFloat(buffer, value, FormatSettings); }

bool TextToFloat(const WideChar* buffer, Extended* value, TFloatValue type, const TFormatSettings& fs) {
  return value && type == fvExtended && TextToFloat(buffer, *value, fs);
}
bool TextToFloat(const WideChar* buffer, Extended* value, TFloatValue type) {
  return TextToFloat(buffer, value, type, FormatSettings);
}
bool TextToFloat(const char* buffer, Extended* value, TFloatValue type, const TFormatSettings& fs) {
  return value && type == fvExtended && TextToFloat(buffer, *value, fs);
}
bool TextToFloat(const char* buffer, Extended* value, TFloatValue type) {
  return TextToFloat(buffer, value, type, FormatSettings);
}
bool TextToFloat(const WideChar* buffer, Currency* value, TFloatValue type, const TFormatSettings& fs) {
  return value && type == fvCurrency && TryStrToCurr(UnicodeString(Wide(buffer)), *value, fs);
}
bool TextToFloat(const WideChar* buffer, Currency* value, TFloatValue type) {
  return TextToFloat(buffer, value, type, FormatSettings);
}
bool TextToFloat(const char* buffer, Currency* value, TFloatValue type, const TFormatSettings& fs) {
  std::u16string w = CodePage::AnsiToUtf16(buffer ? std::string_view(buffer) : std::string_view());
  return TextToFloat(w.c_str(), value, type, fs);
}
bool TextToFloat(const char* buffer, Currency* value, TFloatValue type) {
  return TextToFloat(buffer, value, type, FormatSettings);
}

bool TryStrToFloat(const UnicodeString& s, Extended& value, const TFormatSettings& fs) {
  return Convert(s.view(), fs.DecimalSeparator, value);
}
bool TryStrToFloat(const UnicodeString& s, Extended& value) { return TryStrToFloat(s, value, FormatSettings); }
bool TryStrToFloat(const UnicodeString& s, double& value, const TFormatSettings& fs) {
  return Convert(s.view(), fs.DecimalSeparator, value);
}
bool TryStrToFloat(const UnicodeString& s, double& value) { return TryStrToFloat(s, value, FormatSettings); }

Extended StrToFloat(const UnicodeString& s, const TFormatSettings& fs) {
  Extended v;
  if (!TryStrToFloat(s, v, fs)) ThrowInvalidFloat(s);
  return v;
}
Extended StrToFloat(const UnicodeString& s) { return StrToFloat(s, FormatSettings); }
Extended StrToFloatDef(const UnicodeString& s, Extended def, const TFormatSettings& fs) {
  Extended v;
  return TryStrToFloat(s, v, fs) ? v : def;
}
Extended StrToFloatDef(const UnicodeString& s, Extended def) { return StrToFloatDef(s, def, FormatSettings); }

}  // namespace System::Sysutils

// ---------------------------------------------------------------------------
namespace System {

int _ValLong(const UnicodeString& s, int& code) {
  int64_t v = 0;
  std::u16string_view t = s.view();
  if (Detail::ValInteger(t, v, true)) {
    code = 0;
    return int(v);
  }
  // The longest prefix that still reads as an integer (or the start of one) ends just
  // before the offending character.
  auto isHex = [](char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  };
  size_t i = 0;
  while (i < t.size() && t[i] == u' ') ++i;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  bool hex = false;
  if (i < t.size() && (t[i] == u'$' || t[i] == u'x' || t[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  size_t digitsStart = i;
  for (; i < t.size(); ++i) {
    bool ok = hex ? isHex(t[i]) : (t[i] >= u'0' && t[i] <= u'9');
    if (!ok) break;
    // Out of range at this digit?
    if (!Detail::ValInteger(t.substr(0, i + 1), v, true)) break;
  }
  code = int(i == digitsStart && i == t.size() ? t.size() + 1 : i + 1);
  return 0;
}

// Members of the text types that convert floating point.

UnicodeString::UnicodeString(double v) : UnicodeString(Sysutils::FloatToStr(v)) {}
AnsiString::AnsiString(double v) : AnsiString(Sysutils::FloatToStr(v)) {}

double UnicodeString::ToDouble() const {
  double v;
  if (!Sysutils::TryStrToFloat(*this, v))
    throw Sysutils::EConvertError(UnicodeString(u"'") + *this + u"' is not a valid floating point value");
  return v;
}

double AnsiString::ToDouble() const { return UnicodeString(*this).ToDouble(); }

}  // namespace System
