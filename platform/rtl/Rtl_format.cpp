// The checking printf engine (wide and narrow), its bounded C forms and the
// Delphi-style Format.
#include "platform/rtl/Rtl_format.h"

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace System {

namespace {

// The "C" locale, so that floats always print with ".".
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return loc;
}

// snprintf of one long double in the "C" locale; false when the C library fails.
bool PrintFloat(std::string& out, const char* spec, int width, int prec, long double v) {
  locale_t old = uselocale(CLocale());
  int n = std::snprintf(nullptr, 0, spec, width, prec, v);
  bool ok = n >= 0;
  if (ok) {
    out.assign(size_t(n) + 1, '\0');
    ok = std::snprintf(out.data(), out.size(), spec, width, prec, v) == n;
    out.resize(size_t(n));
  }
  uselocale(old);
  return ok;
}

template <class Ch>
unsigned Unit(Ch c) {
  if constexpr (sizeof(Ch) == 1)
    return static_cast<unsigned char>(c);
  else
    return static_cast<unsigned>(c);
}

// An integer argument as C would see it after promotion: its bits at the
// passed width (at least that of int), then reinterpreted by the conversion.
struct IntValue {
  bool neg = false;
  uint64_t mag = 0;
};

enum class Size { None, HH, H, L, LL, BigL, I32, I64, I, W, Z };

bool IsIntArg(const FmtArg& a) { return a.kind == FmtArg::kInt || a.kind == FmtArg::kUInt; }

IntValue ToIntValue(const FmtArg& a, bool asSigned, Size size) {
  unsigned bytes = a.bytes < 4 ? 4u : (a.bytes > 8 ? 8u : a.bytes);
  uint64_t bits = a.kind == FmtArg::kInt ? uint64_t(a.i) : a.u;
  if (size == Size::HH)
    bytes = 1;
  else if (size == Size::H)
    bytes = 2;
  if (bytes < 8) bits &= (uint64_t(1) << (bytes * 8)) - 1;
  IntValue v;
  uint64_t signBit = uint64_t(1) << (bytes * 8 - 1);
  if (asSigned && (bits & signBit)) {
    v.neg = true;
    v.mag = bytes < 8 ? (uint64_t(1) << (bytes * 8)) - bits : ~bits + 1;
  } else {
    v.mag = bits;
  }
  return v;
}

std::string Digits(uint64_t v, unsigned base, bool upper) {
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s;
  do {
    s.insert(s.begin(), set[v % base]);
    v /= base;
  } while (v);
  return s;
}

// The value of an int argument taken by "*".
bool StarValue(const FmtArg& a, int& out) {
  if (!IsIntArg(a)) return false;
  IntValue v = ToIntValue(a, true, Size::None);
  if (v.mag > uint64_t(INT_MAX)) return false;
  out = v.neg ? -int(v.mag) : int(v.mag);
  return true;
}

template <class Ch>
void AppendAscii(std::basic_string<Ch>& out, std::string_view s) {
  for (char c : s) out += Ch(static_cast<unsigned char>(c));
}

template <class Ch>
void Pad(std::basic_string<Ch>& out, size_t n, Ch c) {
  out.append(n, c);
}

// Lays out prefix + body in the field: blanks or zeros fill it to width.
template <class Ch>
void Field(std::basic_string<Ch>& out, bool left, bool zero, int width, const std::basic_string<Ch>& prefix,
           const std::basic_string<Ch>& body) {
  size_t len = prefix.size() + body.size();
  size_t fill = width > 0 && size_t(width) > len ? size_t(width) - len : 0;
  if (left) {
    out += prefix;
    out += body;
    Pad(out, fill, Ch(' '));
  } else if (zero) {
    out += prefix;
    Pad(out, fill, Ch('0'));
    out += body;
  } else {
    Pad(out, fill, Ch(' '));
    out += prefix;
    out += body;
  }
}

// Text of a string argument in the output's width; false for a non-text.
// Text stops at its first NUL, as a C string would; limit cuts it (-1: none).
template <class Ch>
bool TextOf(const FmtArg& a, int limit, std::basic_string<Ch>& text) {
  size_t max = limit < 0 ? SIZE_MAX : size_t(limit);
  if (a.kind == FmtArg::kPtr) {
    if (a.p) return false;
  } else if (a.kind != FmtArg::kWStr && a.kind != FmtArg::kAStr) {
    return false;
  }
  if (!a.p) {
    text.clear();
    AppendAscii(text, "(null)");
    if (text.size() > max) text.resize(max);
    return true;
  }
  if (a.kind == FmtArg::kWStr) {
    std::u16string_view src(static_cast<const char16_t*>(a.p), a.len);
    size_t nul = src.find(u'\0');
    if (nul != src.npos) src = src.substr(0, nul);
    if constexpr (sizeof(Ch) == 2) {
      if (src.size() > max) src = src.substr(0, max);
      text.assign(src.begin(), src.end());
    } else {
      // A surrogate pair narrows to one byte: twice the units may be needed.
      if (src.size() / 2 > max) src = src.substr(0, max * 2);
      text = CodePage::Utf16ToAnsi(src);
      if (text.size() > max) text.resize(max);
    }
  } else {
    std::string_view src(static_cast<const char*>(a.p), a.len);
    size_t nul = src.find('\0');
    if (nul != src.npos) src = src.substr(0, nul);
    if (src.size() > max) src = src.substr(0, max);
    if constexpr (sizeof(Ch) == 2)
      text = CodePage::AnsiToUtf16(src);
    else
      text.assign(src.begin(), src.end());
  }
  return true;
}

// The character of a %c argument. Character types keep their own width;
// other integers are read as the conversion expects (wide or narrow).
template <class Ch>
bool CharOf(const FmtArg& a, bool wideExpected, Ch& out) {
  if (!IsIntArg(a)) return false;
  uint64_t bits = a.kind == FmtArg::kInt ? uint64_t(a.i) : a.u;
  bool wide = a.isChar ? a.bytes >= 2 : wideExpected;
  if (wide) {
    char16_t w = char16_t(bits & 0xFFFF);
    if constexpr (sizeof(Ch) == 2)
      out = w;
    else
      out = char(CodePage::WideToAnsi(w));
  } else {
    unsigned char b = static_cast<unsigned char>(bits & 0xFF);
    if constexpr (sizeof(Ch) == 2)
      out = CodePage::AnsiToWide(b);
    else
      out = char(b);
  }
  return true;
}

template <class Ch>
bool ParseNumber(const Ch* f, size_t len, size_t& i, int& out) {
  long long v = 0;
  while (i < len && Unit(f[i]) >= '0' && Unit(f[i]) <= '9') {
    v = v * 10 + (Unit(f[i]) - '0');
    if (v > INT_MAX) return false;
    ++i;
  }
  out = int(v);
  return true;
}

template <class Ch>
bool RunPrintf(std::basic_string<Ch>& out, const Ch* f, size_t len, const FmtArg* args, size_t count) {
  constexpr bool kWideFormat = sizeof(Ch) == 2;
  size_t next = 0;
  auto take = [&](const FmtArg*& a) {
    if (next >= count) return false;
    a = &args[next++];
    return true;
  };
  size_t i = 0;
  while (i < len) {
    size_t run = i;
    while (run < len && Unit(f[run]) != '%') ++run;
    out.append(f + i, run - i);
    i = run;
    if (i >= len) break;
    ++i;  // '%'
    bool left = false, plus = false, blank = false, zero = false, alt = false;
    for (; i < len; ++i) {
      unsigned c = Unit(f[i]);
      if (c == '-')
        left = true;
      else if (c == '+')
        plus = true;
      else if (c == ' ')
        blank = true;
      else if (c == '0')
        zero = true;
      else if (c == '#')
        alt = true;
      else
        break;
    }
    int width = 0;
    if (i < len && Unit(f[i]) == '*') {
      const FmtArg* a;
      if (!take(a) || !StarValue(*a, width)) return false;
      if (width < 0) {
        left = true;
        width = -width;
      }
      ++i;
    } else if (!ParseNumber(f, len, i, width)) {
      return false;
    }
    int prec = -1;
    if (i < len && Unit(f[i]) == '.') {
      ++i;
      if (i < len && Unit(f[i]) == '*') {
        const FmtArg* a;
        if (!take(a) || !StarValue(*a, prec)) return false;
        if (prec < 0) prec = -1;
        ++i;
      } else if (!ParseNumber(f, len, i, prec)) {
        return false;
      }
    }
    Size size = Size::None;
    if (i < len) {
      unsigned c = Unit(f[i]);
      auto at = [&](size_t k) { return i + k < len ? Unit(f[i + k]) : 0u; };
      if (c == 'h') {
        size = at(1) == 'h' ? Size::HH : Size::H;
        i += size == Size::HH ? 2 : 1;
      } else if (c == 'l') {
        size = at(1) == 'l' ? Size::LL : Size::L;
        i += size == Size::LL ? 2 : 1;
      } else if (c == 'L') {
        size = Size::BigL;
        ++i;
      } else if (c == 'I') {
        if (at(1) == '3' && at(2) == '2') {
          size = Size::I32;
          i += 3;
        } else if (at(1) == '6' && at(2) == '4') {
          size = Size::I64;
          i += 3;
        } else {
          size = Size::I;
          ++i;
        }
      } else if (c == 'w') {
        size = Size::W;
        ++i;
      } else if (c == 'z' || c == 't' || c == 'j') {
        size = Size::Z;
        ++i;
      }
    }
    if (i >= len) return false;
    unsigned conv = Unit(f[i++]);
    const FmtArg* a = nullptr;
    switch (conv) {
      case '%':
        out += Ch('%');
        break;
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        if (!take(a) || !IsIntArg(*a)) return false;
        bool isSigned = conv == 'd' || conv == 'i';
        IntValue v = ToIntValue(*a, isSigned, size);
        unsigned base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X' ? 16 : 10);
        std::string digits = (prec == 0 && v.mag == 0) ? std::string() : Digits(v.mag, base, conv == 'X');
        if (prec > 0 && digits.size() < size_t(prec)) digits.insert(0, size_t(prec) - digits.size(), '0');
        std::string prefix;
        if (isSigned) {
          if (v.neg)
            prefix = "-";
          else if (plus)
            prefix = "+";
          else if (blank)
            prefix = " ";
        }
        if (alt && base == 16 && v.mag != 0) prefix = conv == 'x' ? "0x" : "0X";
        if (alt && base == 8 && (digits.empty() || digits[0] != '0')) digits.insert(digits.begin(), '0');
        std::basic_string<Ch> p, b;
        AppendAscii(p, prefix);
        AppendAscii(b, digits);
        Field(out, left, zero && prec < 0, width, p, b);
        break;
      }
      case 'c':
      case 'C': {
        bool wide;
        if (conv == 'c')
          wide = kWideFormat ? !(size == Size::H || size == Size::HH) : (size == Size::L || size == Size::W);
        else
          wide = kWideFormat ? (size == Size::L || size == Size::W) : !(size == Size::H || size == Size::HH);
        Ch ch;
        if (!take(a) || !CharOf(*a, wide, ch)) return false;
        Field(out, left, zero, width, std::basic_string<Ch>(), std::basic_string<Ch>(1, ch));
        break;
      }
      case 's':
      case 'S': {
        // Any text argument prints converted from its own code: the wide or
        // narrow choice of the conversion only matters for bare pointers.
        std::basic_string<Ch> text;
        if (!take(a) || !TextOf(*a, prec, text)) return false;
        Field(out, left, zero, width, std::basic_string<Ch>(), text);
        break;
      }
      case 'p': {
        if (!take(a)) return false;
        if (a->kind != FmtArg::kPtr && a->kind != FmtArg::kWStr && a->kind != FmtArg::kAStr) return false;
        std::string digits = Digits(uint64_t(reinterpret_cast<uintptr_t>(a->p)), 16, true);
        digits.insert(0, 16 - digits.size(), '0');
        std::basic_string<Ch> b;
        AppendAscii(b, digits);
        Field(out, left, false, width, std::basic_string<Ch>(), b);
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G': {
        if (!take(a) || a->kind != FmtArg::kFloat) return false;
        std::string spec = "%";
        if (left) spec += '-';
        if (plus) spec += '+';
        if (blank) spec += ' ';
        if (zero) spec += '0';
        if (alt) spec += '#';
        spec += "*.*L";
        spec += char(conv);
        std::string text;
        if (!PrintFloat(text, spec.c_str(), width, prec < 0 ? 6 : prec, a->f)) return false;
        AppendAscii(out, text);
        break;
      }
      default:  // unknown conversions and %n
        return false;
    }
  }
  return true;
}

template <class Ch>
bool Printf(std::basic_string<Ch>& out, const Ch* fmt, size_t fmtLen, const FmtArg* args, size_t count) {
  if (!fmt) {
    out.clear();
    return false;
  }
  std::basic_string<Ch> result;
  if (RunPrintf(result, fmt, fmtLen, args, count)) {
    out = std::move(result);
    return true;
  }
  out.assign(fmt, fmtLen);
  return false;
}

}  // namespace

bool FormatPrintfW(std::u16string& out, const char16_t* fmt, size_t fmtLen, const FmtArg* args, size_t count) {
  return Printf(out, fmt, fmtLen, args, count);
}

bool FormatPrintfA(std::string& out, const char* fmt, size_t fmtLen, const FmtArg* args, size_t count) {
  return Printf(out, fmt, fmtLen, args, count);
}

int FormatPrintfBuf(WideChar* buf, size_t count, const WideChar* fmt, const FmtArg* args, size_t argCount) {
  std::u16string text;
  FormatPrintfW(text, fmt, FmtLen(fmt), args, argCount);
  if (!buf || count == 0) return (!buf && count == 0 && text.size() <= size_t(INT_MAX)) ? int(text.size()) : -1;
  if (text.size() < count && text.size() <= size_t(INT_MAX)) {
    std::memcpy(buf, text.data(), text.size() * sizeof(WideChar));
    buf[text.size()] = 0;
    return int(text.size());
  }
  std::memcpy(buf, text.data(), (count - 1) * sizeof(WideChar));
  buf[count - 1] = 0;
  return -1;
}

}  // namespace System

// ---------------------------------------------------------------------------
namespace System::Sysutils {

namespace {

// A finite value as decimal digits: value = 0.d1 d2 ... x 10^exp, no trailing
// zeros (empty digits: zero).
struct Decimal {
  bool neg = false;
  std::string digits;
  int exp = 0;
};

// 18 significant digits, then rounding half away from zero on those digits.
Decimal ToDecimal(long double v) {
  Decimal d;
  d.neg = std::signbit(v);
  if (v == 0) return d;
  std::string text;
  PrintFloat(text, "%*.*Le", 0, 17, v < 0 ? -v : v);  // "d.ddddddddddddddddde+XX"
  size_t e = text.find('e');
  d.digits = text.substr(0, 1) + text.substr(2, e - 2);
  d.exp = std::atoi(text.c_str() + e + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the first keep digits (none when keep <= 0), rounding half away from zero.
void RoundTo(Decimal& d, int keep) {
  if (keep >= int(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  bool up = d.digits[size_t(keep)] >= '5';
  d.digits.resize(size_t(keep));
  if (up) {
    int k = keep - 1;
    while (k >= 0 && d.digits[size_t(k)] == '9') d.digits[size_t(k--)] = '0';
    if (k >= 0) {
      ++d.digits[size_t(k)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exp;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

char DigitAt(const Decimal& d, int pos) {  // pos 0 = first digit
  return pos >= 0 && pos < int(d.digits.size()) ? d.digits[size_t(pos)] : '0';
}

// Fixed notation with decimals places; thousands 0 = no grouping.
std::u16string FixedText(Decimal d, int decimals, WideChar sep, WideChar thousands) {
  RoundTo(d, d.exp + decimals);
  std::u16string s;
  if (d.exp <= 0) {
    s += u'0';
  } else {
    for (int k = 0; k < d.exp; ++k) {
      if (thousands && k > 0 && (d.exp - k) % 3 == 0) s += thousands;
      s += char16_t(DigitAt(d, k));
    }
  }
  if (decimals > 0) {
    s += sep;
    for (int k = 0; k < decimals; ++k) s += char16_t(DigitAt(d, d.exp + k));
  }
  return s;
}

bool IsZero(const Decimal& d) { return d.digits.empty(); }

std::u16string ExponentText(Decimal d, int precision, WideChar sep) {
  RoundTo(d, precision);
  std::u16string s;
  s += char16_t(DigitAt(d, 0));
  if (precision > 1) {
    s += sep;
    for (int k = 1; k < precision; ++k) s += char16_t(DigitAt(d, k));
  }
  int x = IsZero(d) ? 0 : d.exp - 1;
  s += u'E';
  s += x < 0 ? u'-' : u'+';
  std::string e = std::to_string(x < 0 ? -x : x);
  if (e.size() < 3) e.insert(0, 3 - e.size(), '0');
  s.append(e.begin(), e.end());
  return s;
}

std::u16string GeneralText(Decimal d, int precision, WideChar sep) {
  RoundTo(d, precision);
  if (IsZero(d)) return u"0";
  int x = d.exp - 1;
  std::u16string s;
  if (x < -4 || x >= precision) {
    s += char16_t(d.digits[0]);
    if (d.digits.size() > 1) {
      s += sep;
      s.append(d.digits.begin() + 1, d.digits.end());
    }
    s += u'E';
    if (x < 0) s += u'-';
    std::string e = std::to_string(x < 0 ? -x : x);
    s.append(e.begin(), e.end());
    return s;
  }
  int n = int(d.digits.size());
  int decimals = n - d.exp > 0 ? n - d.exp : 0;
  return FixedText(d, decimals, sep, 0);
}

std::u16string CurrencyText(const Decimal& d, int decimals, const TFormatSettings& fs) {
  std::u16string n = FixedText(d, decimals, fs.DecimalSeparator, fs.ThousandSeparator);
  const std::u16string& c = fs.CurrencyString.str();
  Decimal r = d;
  RoundTo(r, r.exp + decimals);
  if (!d.neg || IsZero(r)) {
    switch (fs.CurrencyFormat) {
      case 0: return c + n;
      case 1: return n + c;
      case 2: return c + u" " + n;
      default: return n + u" " + c;
    }
  }
  switch (fs.NegCurrFormat) {
    case 0: return u"(" + c + n + u")";
    case 1: return u"-" + c + n;
    case 2: return c + u"-" + n;
    case 3: return c + n + u"-";
    case 4: return u"(" + n + c + u")";
    case 5: return u"-" + n + c;
    case 6: return n + u"-" + c;
    case 7: return n + c + u"-";
    case 8: return u"-" + n + u" " + c;
    case 9: return u"-" + c + u" " + n;
    case 10: return n + u" " + c + u"-";
    case 11: return c + u" " + n + u"-";
    case 12: return c + u" -" + n;
    case 13: return n + u"- " + c;
    case 14: return u"(" + c + u" " + n + u")";
    default: return u"(" + n + u" " + c + u")";
  }
}

[[noreturn]] void FormatError(const UnicodeString& fmt) {
  throw EConvertError(UnicodeString(u"Format '") + fmt + UnicodeString(u"' invalid or incompatible with argument"));
}

}  // namespace

UnicodeString FormatArgs(const UnicodeString& fmt, const FmtArg* args, size_t count,
                         const TFormatSettings& fs) {
  const std::u16string& f = fmt.str();
  const size_t len = f.size();
  std::u16string out;
  size_t next = 0;
  auto arg = [&]() -> const FmtArg& {
    if (next >= count) FormatError(fmt);
    return args[next++];
  };
  // A number or "*"; false when neither is there.
  auto number = [&](size_t& i, long long& v) {
    if (i < len && f[i] == u'*') {
      const FmtArg& a = arg();
      if (!IsIntArg(a) || a.isChar) FormatError(fmt);
      IntValue iv = ToIntValue(a, true, Size::None);
      if (iv.mag > uint64_t(INT_MAX)) FormatError(fmt);
      v = iv.neg ? -(long long)iv.mag : (long long)iv.mag;
      ++i;
      return true;
    }
    if (i >= len || f[i] < u'0' || f[i] > u'9') return false;
    v = 0;
    while (i < len && f[i] >= u'0' && f[i] <= u'9') {
      v = v * 10 + (f[i] - u'0');
      if (v > INT_MAX) FormatError(fmt);
      ++i;
    }
    return true;
  };
  size_t i = 0;
  while (i < len) {
    size_t run = f.find(u'%', i);
    if (run == f.npos) run = len;
    out.append(f, i, run - i);
    i = run;
    if (i >= len) break;
    ++i;
    if (i < len && f[i] == u'%') {
      out += u'%';
      ++i;
      continue;
    }
    bool left = false;
    long long width = 0, prec = -1, n1;
    if (number(i, n1)) {
      if (i < len && f[i] == u':') {
        if (n1 < 0) FormatError(fmt);
        next = size_t(n1);
        ++i;
        if (i < len && f[i] == u'-') {
          left = true;
          ++i;
        }
        number(i, width);
      } else {
        width = n1;
      }
    } else {
      if (i < len && f[i] == u'-') {
        left = true;
        ++i;
      }
      number(i, width);
    }
    if (width < 0) {
      left = true;
      width = -width;
    }
    if (i < len && f[i] == u'.') {
      ++i;
      if (!number(i, prec)) prec = 0;
      if (prec < 0) prec = -1;
    }
    if (i >= len) FormatError(fmt);
    char16_t type = f[i++];
    if (type >= u'A' && type <= u'Z') type = char16_t(type + 32);
    std::u16string body;
    switch (type) {
      case u'd':
      case u'u':
      case u'x': {
        const FmtArg& a = arg();
        if (!IsIntArg(a) || a.isChar) FormatError(fmt);
        IntValue v = ToIntValue(a, type == u'd', Size::None);
        std::string digits = Digits(v.mag, type == u'x' ? 16 : 10, true);
        if (prec > 0 && digits.size() < size_t(prec)) digits.insert(0, size_t(prec) - digits.size(), '0');
        if (v.neg) body += u'-';
        body.append(digits.begin(), digits.end());
        break;
      }
      case u'e':
      case u'f':
      case u'g':
      case u'n':
      case u'm': {
        const FmtArg& a = arg();
        if (a.kind != FmtArg::kFloat) FormatError(fmt);
        if (std::isnan(a.f)) {
          body = u"NAN";
          break;
        }
        if (std::isinf(a.f)) {
          body = a.f < 0 ? u"-INF" : u"INF";
          break;
        }
        Decimal d = ToDecimal(a.f);
        int p;
        if (type == u'e' || type == u'g') {
          p = prec < 0 ? 15 : int(prec);
          if (p < 1) p = 1;
          if (p > 18) p = 18;
        } else {
          p = prec < 0 ? (type == u'm' ? int(fs.CurrencyDecimals) : 2) : int(prec);
          if (p > 18) p = 18;
        }
        if (type == u'm') {
          body = CurrencyText(d, p, fs);
          break;
        }
        Decimal r = d;
        std::u16string digits;
        if (type == u'e') {
          digits = ExponentText(d, p, fs.DecimalSeparator);
          RoundTo(r, p);
        } else if (type == u'g') {
          digits = GeneralText(d, p, fs.DecimalSeparator);
          RoundTo(r, p);
        } else {
          digits = FixedText(d, p, fs.DecimalSeparator, type == u'n' ? fs.ThousandSeparator : 0);
          RoundTo(r, r.exp + p);
        }
        if (d.neg && !IsZero(r)) body += u'-';
        body += digits;
        break;
      }
      case u's': {
        const FmtArg& a = arg();
        if (a.kind == FmtArg::kWStr) {
          if (a.p) body.assign(static_cast<const char16_t*>(a.p), a.len);
        } else if (a.kind == FmtArg::kAStr) {
          if (a.p) body = CodePage::AnsiToUtf16(std::string_view(static_cast<const char*>(a.p), a.len));
        } else if (IsIntArg(a) && a.isChar) {
          uint64_t bits = a.kind == FmtArg::kInt ? uint64_t(a.i) : a.u;
          body = a.bytes >= 2 ? std::u16string(1, char16_t(bits & 0xFFFF))
                              : std::u16string(1, CodePage::AnsiToWide(static_cast<unsigned char>(bits & 0xFF)));
        } else if (a.kind != FmtArg::kPtr || a.p) {
          FormatError(fmt);
        }
        if (prec >= 0 && body.size() > size_t(prec)) body.resize(size_t(prec));
        break;
      }
      case u'p': {
        const FmtArg& a = arg();
        if (a.kind != FmtArg::kPtr && a.kind != FmtArg::kWStr && a.kind != FmtArg::kAStr) FormatError(fmt);
        std::string digits = Digits(uint64_t(reinterpret_cast<uintptr_t>(a.p)), 16, true);
        digits.insert(0, 16 - digits.size(), '0');
        body.assign(digits.begin(), digits.end());
        break;
      }
      default:
        FormatError(fmt);
    }
    Field(out, left, false, int(width), std::u16string(), body);
  }
  return UnicodeString(std::move(out));
}

}  // namespace System::Sysutils
