// UTF-16 C runtime functions and the scan engine.
#include "platform/rtl/Rtl_cruntime.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "platform/rtl/Rtl_string.h"

namespace System {

namespace {

// Converts a code unit to unsigned without sign extension. Where plain char is signed, the byte
// 0x80 would otherwise become 4294967168 instead of 128, and the range tests and comparisons below
// would go wrong.
template <class Ch>
unsigned Unit(Ch c) {
  if constexpr (sizeof(Ch) == 1)
    return static_cast<unsigned char>(c);
  else
    return static_cast<unsigned>(c);
}

// Folds to lower case, not upper, which fixes the order of the units between the two alphabets:
// '_' (95) sorts before 'A', because 'A' is compared as 97.
unsigned FoldAscii(unsigned c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

int Sign(long d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// Compares at most n units; fold selects ASCII case folding.
template <class Ch>
int Compare(const Ch* a, const Ch* b, size_t n, bool fold) {
  // With n = SIZE_MAX the loop is bounded only by the terminator, so unbounded callers must pass
  // terminated strings. With n = 0 nothing is read and the result is 0.
  for (size_t i = 0; i < n; ++i) {
    unsigned x = Unit(a[i]), y = Unit(b[i]);
    if (fold) {
      x = FoldAscii(x);
      y = FoldAscii(y);
    }
    if (x != y) return Sign(long(x) - long(y));
    // Reached only when both units are equal, so a zero here means both strings ended together.
    // The test must follow the inequality test: "ab" against "abc" is decided by 0 < 'c' above.
    if (x == 0) return 0;
  }
  return 0;
}

// Wide text: the Unicode white space of iswspace; 8-bit text: the "C" locale's.
template <class Ch>
bool IsSpace(unsigned c) {
  if constexpr (sizeof(Ch) == 1)
    return c == ' ' || (c >= '\t' && c <= '\r');
  else
    return Character::IsWhiteSpace(char16_t(c));
}

int DigitValue(unsigned c) {
  if (c >= '0' && c <= '9') return int(c - '0');
  if (c >= 'a' && c <= 'z') return int(c - 'a' + 10);
  if (c >= 'A' && c <= 'Z') return int(c - 'A' + 10);
  // 99 is above the largest base, 36, so one "digit < base" test rejects both foreign characters
  // and digits too large for the base.
  return 99;
}

// The digits of an integer in base (0: by prefix), at most max units.
struct IntText {
  size_t used = 0;  // units consumed, 0 when there was no number
  bool neg = false;
  bool overflow = false;  // magnitude above 2^64 - 1
  uint64_t mag = 0;
};

template <class Ch>
IntText ReadInt(const Ch* s, int base, size_t max) {
  IntText r;
  size_t i = 0;
  // Units at or beyond max read as 0, which is no sign, prefix or digit, so a field width ends the
  // number just as the terminator does. The later lookahead is evaluated only after the earlier
  // units matched, so it never passes the terminator.
  auto at = [&](size_t k) { return k < max ? Unit(s[k]) : 0u; };
  if (at(i) == '+' || at(i) == '-') {
    r.neg = at(i) == '-';
    ++i;
  }
  // The prefix is taken only when a hex digit follows it within max. For "0xZ" in base 16 the test
  // fails, the loop below reads just "0", and used becomes 1.
  if ((base == 0 || base == 16) && at(i) == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X') &&
      DigitValue(at(i + 2)) < 16) {
    base = 16;
    i += 2;
  } else if (base == 0) {
    // The leading '0' is not skipped. It counts as an octal digit, so a lone "0" is still a number
    // of one unit, and "017" gives 15.
    base = at(i) == '0' ? 8 : 10;
  }
  size_t first = i;
  for (int d; (d = DigitValue(at(i))) < base; ++i) {
    // Tests before multiplying whether mag * base + d still fits. In base 10 with mag
    // 1844674407370955161, the digit 5 fits exactly and 6 sets the flag. The flag stays set, and
    // mag has wrapped from then on, so callers that clamp test overflow first. Digits are still
    // consumed to the end.
    if (r.mag > (UINT64_MAX - uint64_t(d)) / uint64_t(base)) r.overflow = true;
    r.mag = r.mag * uint64_t(base) + uint64_t(d);
  }
  // used includes the sign and any prefix, so callers can advance by it directly. A sign without
  // digits leaves it 0, meaning no number.
  if (i > first) r.used = i;
  return r;
}

template <class Ch>
const Ch* SkipSpace(const Ch* s) {
  while (*s && IsSpace<Ch>(Unit(*s))) ++s;
  return s;
}

// strtol-style: result clamped into [-negLimit, posLimit], with unsigned
// wrap-around of a negated value when isUnsigned.
struct Converted {
  uint64_t bits;  // two's complement of the result
  const WideChar* end;
};

// Shared body of the four wcsto* functions. Limits are passed as magnitudes, so negLimit for a
// 64-bit long is 2^63, one more than posLimit. It is not read when isUnsigned is set.
Converted ConvertInt(const WideChar* s, int base, bool isUnsigned, uint64_t posLimit, uint64_t negLimit) {
  if (base != 0 && (base < 2 || base > 36)) {
    errno = EINVAL;
    return {0, s};
  }
  const WideChar* p = SkipSpace(s);
  IntText t = ReadInt(p, base, SIZE_MAX);
  // Without digits, end goes back to s itself, not to the position after the skipped white space.
  if (!t.used) return {0, s};
  Converted c{0, p + t.used};
  if (isUnsigned) {
    if (t.overflow || t.mag > posLimit) {
      errno = ERANGE;
      c.bits = posLimit;
    } else {
      // Negation is modulo 2^64 and is no range error: "-1" gives all bits set, and errno stays as
      // it was.
      c.bits = t.neg ? uint64_t(0) - t.mag : t.mag;
    }
  } else if (t.neg) {
    if (t.overflow || t.mag > negLimit) {
      errno = ERANGE;
      // For negLimit 2^63 this is the bit pattern of the most negative 64-bit value, formed
      // without signed overflow.
      c.bits = uint64_t(0) - negLimit;
    } else {
      c.bits = uint64_t(0) - t.mag;
    }
  } else if (t.overflow || t.mag > posLimit) {
    errno = ERANGE;
    c.bits = posLimit;
  } else {
    c.bits = t.mag;
  }
  return c;
}

// The leading decimal integer, clamped; no errno.
template <class Ch>
int64_t LeadingInt(const Ch* s, int64_t lo, int64_t hi) {
  // Null counts as no number, unlike in the wcsto* functions, which read s at once.
  if (!s) return 0;
  s = SkipSpace(s);
  IntText t = ReadInt(s, 10, SIZE_MAX);
  if (!t.used) return 0;
  // The magnitude of lo is computed in unsigned arithmetic because -lo would overflow for
  // INT64_MIN. For INT_MIN the bound is 2147483648, so "-2147483648" passes unclamped.
  if (t.neg) return (t.overflow || t.mag > uint64_t(0) - uint64_t(lo)) ? lo : int64_t(uint64_t(0) - t.mag);
  return (t.overflow || t.mag > uint64_t(hi)) ? hi : int64_t(t.mag);
}

locale_t CLocale() {
  // Created once, on first use, and kept for the life of the process. It fixes the decimal point
  // as "." for the strto*_l calls, whatever locale the program has set.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return loc;
}

bool MatchWord(const std::string& lower, size_t at, const char* word) {
  return lower.compare(at, std::strlen(word), word) == 0;
}

// The longest float text at s (at most max units), lower case: sign, digits
// with one ".", an exponent when digits follow it; or inf, infinity, nan.
// Empty: no number.
template <class Ch>
std::string FloatText(const Ch* s, size_t max) {
  std::string text;  // the candidate characters
  for (size_t i = 0; i < max; ++i) {
    unsigned c = Unit(s[i]);
    // This gathers more than a number can hold, such as all of "1.5e3x". The grammar below then
    // finds the valid length n, and the text is cut to it. Every accepted unit is ASCII, so the
    // narrowing to char loses nothing.
    bool part = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
                c == '-' || c == '.';
    if (!part) break;
    text += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t n = 0;
  // The long word is tried first. Otherwise "infinity" would match as "inf" and leave "inity"
  // unread.
  if (MatchWord(text, i, "infinity")) {
    n = i + 8;
  } else if (MatchWord(text, i, "inf") || MatchWord(text, i, "nan")) {
    n = i + 3;
  } else {
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // At least one digit is needed on either side of the point: "5." and ".5" are numbers, "." is
    // not.
    if (digits) {
      n = i;
      if (i < text.size() && text[i] == 'e') {
        size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (k < text.size() && text[k] >= '0' && text[k] <= '9') {
          while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
          // n moves past the exponent only when it has a digit. In "1e+" it stays at 1, and "e+"
          // is left in the input.
          n = k;
        }
      }
    }
  }
  text.resize(n);
  return text;
}

// --- scanning ----------------------------------------------------------------
bool StoreInt(const ScanArg& a, uint64_t bits) {
  switch (a.kind) {
    case ScanArg::kI8: *static_cast<signed char*>(a.p) = static_cast<signed char>(bits); return true;
    case ScanArg::kU8: *static_cast<unsigned char*>(a.p) = static_cast<unsigned char>(bits); return true;
    case ScanArg::kI16: *static_cast<int16_t*>(a.p) = static_cast<int16_t>(bits); return true;
    case ScanArg::kU16: *static_cast<uint16_t*>(a.p) = static_cast<uint16_t>(bits); return true;
    case ScanArg::kI32: *static_cast<int32_t*>(a.p) = static_cast<int32_t>(bits); return true;
    case ScanArg::kU32: *static_cast<uint32_t*>(a.p) = static_cast<uint32_t>(bits); return true;
    case ScanArg::kI64: *static_cast<int64_t*>(a.p) = static_cast<int64_t>(bits); return true;
    case ScanArg::kU64: *static_cast<uint64_t*>(a.p) = bits; return true;
    default: return false;
  }
}

// Converts straight to the target's type (no double rounding).
bool StoreFloat(const ScanArg& a, const std::string& text) {
  switch (a.kind) {
    case ScanArg::kF32: *static_cast<float*>(a.p) = strtof_l(text.c_str(), nullptr, CLocale()); return true;
    case ScanArg::kF64: *static_cast<double*>(a.p) = strtod_l(text.c_str(), nullptr, CLocale()); return true;
    case ScanArg::kF80: *static_cast<long double*>(a.p) = strtold_l(text.c_str(), nullptr, CLocale()); return true;
    default: return false;
  }
}

// Walks format and input together. Each turn of the loop handles one run of blanks, one literal or
// one conversion. Whatever was stored before a stop remains stored.
template <class Ch>
int Scan(const Ch* s, const Ch* f, const ScanArg* args, size_t count) {
  if (!s || !f) return -1;
  size_t next = 0;
  int assigned = 0;
  bool converted = false;  // a conversion has completed
  // A skipped conversion counts as completed too: input "1" with format "%*d %d" gives 0 here, not
  // -1.
  auto inputEnded = [&]() { return converted ? assigned : -1; };
  while (*f) {
    unsigned fc = Unit(*f);
    if (IsSpace<Ch>(fc)) {
      while (*f && IsSpace<Ch>(Unit(*f))) ++f;
      s = SkipSpace(s);
      continue;
    }
    // f[1] may be read because *f is not the terminator.
    if (fc != '%' || Unit(f[1]) == '%') {
      if (fc == '%') {
        ++f;  // "%%" matches one '%' after white space
        s = SkipSpace(s);
      }
      if (!*s) return inputEnded();
      if (Unit(*s) != Unit(*f)) return assigned;
      ++s;
      ++f;
      continue;
    }
    ++f;
    bool skip = false;
    if (Unit(*f) == '*') {
      skip = true;
      ++f;
    }
    // 0 means no width was given, so "%0d" behaves like "%d".
    size_t width = 0;
    while (Unit(*f) >= '0' && Unit(*f) <= '9') {
      width = width * 10 + (Unit(*f) - '0');
      // The cap of 1048576 is checked after each digit, so width cannot overflow however long the
      // digit run is.
      if (width > 1u << 20) return assigned;
      ++f;
    }
    // Size prefixes: the target's type decides.
    for (;;) {
      unsigned c = Unit(*f);
      if (c == 'h' || c == 'l' || c == 'L' || c == 'w' || c == 'z' || c == 'j' || c == 't') {
        ++f;
      } else if (c == 'I') {
        ++f;
        // f[1] is looked at only when f[0] matched, so a format that ends in "I" is not read past
        // its terminator.
        if ((Unit(f[0]) == '6' && Unit(f[1]) == '4') || (Unit(f[0]) == '3' && Unit(f[1]) == '2')) f += 2;
      } else {
        break;
      }
    }
    unsigned conv = Unit(*f);
    if (!conv) return assigned;
    ++f;
    const ScanArg* target = nullptr;
    if (!skip) {
      // Checked before any input is consumed. A conversion without a target therefore returns the
      // count so far, even when the input is empty too.
      if (next >= count) return assigned;
      target = &args[next];
    }
    size_t max = width ? width : SIZE_MAX;
    switch (conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        s = SkipSpace(s);
        if (!*s) return inputEnded();
        // Only %i detects the base from a prefix. %x accepts "0x" but does not need it, and %d,
        // like %u, reads "010" as ten.
        int base = conv == 'i' ? 0 : (conv == 'o' ? 8 : (conv == 'x' || conv == 'X' ? 16 : 10));
        IntText t = ReadInt(s, base, max);
        if (!t.used) return assigned;
        // The value goes in as 64-bit two's complement, so signed and unsigned kinds share one
        // path. A skipped number is parsed the same way and merely not stored.
        if (target && !StoreInt(*target, t.neg ? uint64_t(0) - t.mag : t.mag)) return assigned;
        s += t.used;
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G': {
        s = SkipSpace(s);
        if (!*s) return inputEnded();
        std::string text = FloatText(s, max);
        if (text.empty()) return assigned;
        if (target && !StoreFloat(*target, text)) return assigned;
        s += text.size();
        break;
      }
      case 'c': {
        size_t n = width ? width : 1;
        // White space is not skipped for %c. The whole field is checked before anything is
        // written, so input that is too short leaves the target untouched, and the scan never
        // passes the terminator.
        for (size_t k = 0; k < n; ++k)
          if (!s[k]) return inputEnded();
        if (target) {
          if (target->kind == ScanArg::kWChar) {
            auto* out = static_cast<WideChar*>(target->p);
            // Exactly n units are written and no terminator is added. The target must have room
            // for the width, since ScanArg carries no size.
            for (size_t k = 0; k < n; ++k) {
              if constexpr (sizeof(Ch) == 2)
                out[k] = s[k];
              else
                out[k] = CodePage::AnsiToWide(static_cast<unsigned char>(s[k]));
            }
          } else if (target->kind == ScanArg::kChar) {
            auto* out = static_cast<char*>(target->p);
            for (size_t k = 0; k < n; ++k) {
              if constexpr (sizeof(Ch) == 2)
                out[k] = char(CodePage::WideToAnsi(s[k]));
              else
                out[k] = s[k];
            }
          } else {
            return assigned;
          }
        }
        s += n;
        break;
      }
      // The scan stops here even for a skipped form such as "%*s".
      default:  // %s, %[, %n and unknown conversions
        return assigned;
    }
    converted = true;
    if (target) {
      // Only stored conversions take up a target, so a "%*d" needs no pointer in the argument
      // list.
      ++next;
      ++assigned;
    }
  }
  return assigned;
}

}  // namespace

// --- lengths, copies, comparisons -------------------------------------------
size_t wcslen(const WideChar* s) {
  // Counts code units, so a surrogate pair counts as two.
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

WideChar* wcscpy(WideChar* dst, const WideChar* src) {
  size_t n = wcslen(src);
  // n + 1 includes the terminator. Because the length is taken first and memmove allows overlap,
  // the ranges may overlap, and wcscat can append a string to itself.
  std::memmove(dst, src, (n + 1) * sizeof(WideChar));
  return dst;
}

WideChar* wcsncpy(WideChar* dst, const WideChar* src, size_t n) {
  size_t i = 0;
  // Stops at the terminator of src and never reads beyond it. The second loop continues from the
  // same i to pad.
  for (; i < n && src[i]; ++i) dst[i] = src[i];
  for (; i < n; ++i) dst[i] = 0;
  return dst;
}

WideChar* wcscat(WideChar* dst, const WideChar* src) {
  wcscpy(dst + wcslen(dst), src);
  return dst;
}

int wcscmp(const WideChar* a, const WideChar* b) { return Compare(a, b, SIZE_MAX, false); }
int wcsncmp(const WideChar* a, const WideChar* b, size_t n) { return Compare(a, b, n, false); }
int _wcsicmp(const WideChar* a, const WideChar* b) { return Compare(a, b, SIZE_MAX, true); }
int wcsicmp(const WideChar* a, const WideChar* b) { return Compare(a, b, SIZE_MAX, true); }
int _wcsnicmp(const WideChar* a, const WideChar* b, size_t n) { return Compare(a, b, n, true); }
int wcsnicmp(const WideChar* a, const WideChar* b, size_t n) { return Compare(a, b, n, true); }
int stricmp(const char* a, const char* b) { return Compare(a, b, SIZE_MAX, true); }
int _strnicmp(const char* a, const char* b, size_t n) { return Compare(a, b, n, true); }
int strnicmp(const char* a, const char* b, size_t n) { return Compare(a, b, n, true); }

// --- searching ---------------------------------------------------------------
const WideChar* wcschr(const WideChar* s, WideChar c) {
  for (;; ++s) {
    // The match is tested before the end, which is what lets c == 0 find the terminator.
    if (*s == c) return s;
    if (!*s) return nullptr;
  }
}

const WideChar* wcsrchr(const WideChar* s, WideChar c) {
  const WideChar* found = nullptr;
  for (;; ++s) {
    if (*s == c) found = s;
    if (!*s) return found;
  }
}

const WideChar* wcsstr(const WideChar* s, const WideChar* needle) {
  size_t n = wcslen(needle);
  if (!n) return s;
  // A needle longer than the rest of s is harmless: Compare meets the terminator of s against a
  // nonzero needle unit and reports a difference.
  for (; *s; ++s)
    if (*s == *needle && Compare(s, needle, n, false) == 0) return s;
  return nullptr;
}

// --- conversions -------------------------------------------------------------
long wcstol(const WideChar* s, WideChar** end, int base) {
  Converted c = ConvertInt(s, base, false, uint64_t(LONG_MAX), uint64_t(LONG_MAX) + 1);
  if (end) *end = const_cast<WideChar*>(c.end);
  return long(c.bits);
}

unsigned long wcstoul(const WideChar* s, WideChar** end, int base) {
  // The last argument is ignored in unsigned mode.
  Converted c = ConvertInt(s, base, true, uint64_t(ULONG_MAX), 0);
  if (end) *end = const_cast<WideChar*>(c.end);
  return static_cast<unsigned long>(c.bits);
}

long long wcstoll(const WideChar* s, WideChar** end, int base) {
  Converted c = ConvertInt(s, base, false, uint64_t(LLONG_MAX), uint64_t(LLONG_MAX) + 1);
  if (end) *end = const_cast<WideChar*>(c.end);
  return static_cast<long long>(c.bits);
}

unsigned long long wcstoull(const WideChar* s, WideChar** end, int base) {
  Converted c = ConvertInt(s, base, true, uint64_t(ULLONG_MAX), 0);
  if (end) *end = const_cast<WideChar*>(c.end);
  return c.bits;
}

double wcstod(const WideChar* s, WideChar** end) {
  const WideChar* p = SkipSpace(s);
  std::string text = FloatText(p, SIZE_MAX);
  // The end pointer of strtod_l is not needed, because FloatText has already cut the text to the
  // part that is a number.
  double v = text.empty() ? 0 : strtod_l(text.c_str(), nullptr, CLocale());  // ERANGE as the C library sets it
  if (end) *end = const_cast<WideChar*>(text.empty() ? s : p + text.size());
  return v;
}

// Clamping happens in 64 bits before the cast, so the cast cannot change the value: "99999999999"
// arrives as INT_MAX.
int _wtoi(const WideChar* s) { return int(LeadingInt(s, INT_MIN, INT_MAX)); }
long _wtol(const WideChar* s) { return long(LeadingInt(s, LONG_MIN, LONG_MAX)); }
int64_t _wtoi64(const WideChar* s) { return LeadingInt(s, INT64_MIN, INT64_MAX); }

int64_t _atoi64(const char* s) {
  return LeadingInt(s, INT64_MIN, INT64_MAX);
}

// --- characters --------------------------------------------------------------
WideChar towupper(WideChar c) { return c >= u'a' && c <= u'z' ? WideChar(c - 32) : c; }
WideChar towlower(WideChar c) { return c >= u'A' && c <= u'Z' ? WideChar(c + 32) : c; }
int iswspace(WideChar c) { return Character::IsWhiteSpace(c) ? 1 : 0; }
int iswalpha(WideChar c) { return Character::IsLetter(c) ? 1 : 0; }
int iswalnum(WideChar c) { return Character::IsLetterOrDigit(c) ? 1 : 0; }
int iswdigit(WideChar c) { return c >= u'0' && c <= u'9' ? 1 : 0; }
int iswupper(WideChar c) { return Character::IsUpper(c) ? 1 : 0; }
int iswlower(WideChar c) { return Character::IsLower(c) ? 1 : 0; }

// --- scanning ----------------------------------------------------------------
int ScanFormatW(const WideChar* s, const WideChar* fmt, const ScanArg* args, size_t count) {
  return Scan(s, fmt, args, count);
}

// The 8-bit form uses the "C" locale's white space and widens through CodePage when a %c target is
// a WideChar.
int ScanFormatA(const char* s, const char* fmt, const ScanArg* args, size_t count) {
  return Scan(s, fmt, args, count);
}

}  // namespace System
