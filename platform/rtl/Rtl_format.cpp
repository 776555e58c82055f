// The checking printf engine (wide and narrow), its bounded C forms and the
// Delphi-style Format.
#include "platform/rtl/Rtl_format.h"
#include "platform/rtl/Rtl_numbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace System {

namespace {

// Widths and precisions beyond this make a format invalid (a guard against formats
// that would allocate gigabytes).
constexpr int kMaxWidth = kFormatMaxWidth;

// The "C" locale, so that floats always print with ".".
locale_t CLocale() {
  // Created on the first call and kept for the life of the process, so later calls cost nothing
  // and nobody has to free it.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return loc;
}

// snprintf of one long double in the "C" locale; false when the C library fails.
bool PrintFloat(std::string& out, const char* cformat, int width, int prec, long double v) {
  // uselocale switches the calling thread only, so other threads keep their locale. A failing
  // snprintf is noted in ok instead of returning at once, so that the old locale is put back
  // below.
  locale_t old = uselocale(CLocale());
  // The first call has no buffer and only measures. The second needs one unit more than n for the
  // NUL that snprintf writes, and the resize then drops it.
  int n = std::snprintf(nullptr, 0, cformat, width, prec, v);
  bool ok = n >= 0;
  if (ok) {
    out.assign(size_t(n) + 1, '\0');
    ok = std::snprintf(out.data(), out.size(), cformat, width, prec, v) == n;
    out.resize(size_t(n));
  }
  uselocale(old);
  return ok;
}

template <class Ch>
unsigned Unit(Ch c) {
  // Plain char may be signed, and a byte such as 0xE9 would become a huge value if widened
  // directly. Going through unsigned char lets the parser compare both kinds of text with the same
  // constants.
  if constexpr (sizeof(Ch) == 1)
    return static_cast<unsigned char>(c);
  else
    return static_cast<unsigned>(c);
}

// An integer argument as C would see it after promotion: its bits at the
// passed width (at least that of int), then reinterpreted by the conversion.
struct IntValue {
  // Sign and magnitude are kept apart because the lowest 64-bit value has the magnitude 2^63,
  // which does not fit a signed 64-bit integer.
  bool neg = false;
  uint64_t mag = 0;
};

// The size prefix as written in the format. For integers only HH and H have an effect, since the
// argument brings its own width; %c and %C look at H, HH, L and W. The others are accepted and
// change nothing.
enum class Size { None, HH, H, L, LL, BigL, I32, I64, I, W, Z };

bool IsIntArg(const FmtArg& a) { return a.kind == FmtArg::kInt || a.kind == FmtArg::kUInt; }

// A signed char of -1 printed with %u is widened to 4 bytes, so its bits are 0xFFFFFFFF and the
// result is 4294967295. With %hhu the width is 1 byte and the result is 255.
IntValue ToIntValue(const FmtArg& a, bool asSigned, Size size) {
  unsigned bytes = a.bytes < 4 ? 4u : (a.bytes > 8 ? 8u : a.bytes);
  uint64_t bits = a.kind == FmtArg::kInt ? uint64_t(a.i) : a.u;
  if (size == Size::HH)
    bytes = 1;
  else if (size == Size::H)
    bytes = 2;
  // A shift by 64 is undefined in C++, so 8-byte values skip the mask; the magnitude below has a
  // separate form for them for the same reason.
  if (bytes < 8) bits &= (uint64_t(1) << (bytes * 8)) - 1;
  IntValue v;
  uint64_t signBit = uint64_t(1) << (bytes * 8 - 1);
  if (asSigned && (bits & signBit)) {
    v.neg = true;
    // Two's complement undone: for a 4-byte -5 the bits are 0xFFFFFFFB, and 2^32 minus that is 5.
    v.mag = bytes < 8 ? (uint64_t(1) << (bytes * 8)) - bits : ~bits + 1;
  } else {
    v.mag = bits;
  }
  return v;
}

std::string Digits(uint64_t v, unsigned base, bool upper) {
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s;
  // The loop runs at least once, so 0 gives "0" and not empty text. The lowest digit comes first,
  // hence the insertion at the front.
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
  // This also refuses INT_MIN, whose magnitude is one above INT_MAX, so the caller can negate the
  // result without overflow. An unsigned 4294967295 is read as signed and arrives as -1.
  if (v.mag > uint64_t(INT_MAX)) return false;
  out = v.neg ? -int(v.mag) : int(v.mag);
  return true;
}

// Output of the printf engine: keeps at most `limit` units and counts them all, so a
// bounded form never builds more than its buffer holds.
template <class Ch>
class Sink {
 public:
  using value_type = Ch;
  // Holds a reference, so the string has to outlive the sink. Room is measured by the string's own
  // size, so whatever it already contains counts against the limit.
  Sink(std::basic_string<Ch>& s, size_t limit) : s_(s), limit_(limit) {}
  void append(const Ch* p, size_t n) {
    s_.append(p, std::min(n, Room()));
    // Counts the full n even when little or nothing was kept. With a limit of 3, appending "abcde"
    // stores "abc" and adds 5.
    total_ += n;
  }
  void append(size_t n, Ch c) {
    s_.append(std::min(n, Room()), c);
    total_ += n;
  }
  Sink& operator+=(Ch c) {
    append(1, c);
    return *this;
  }
  Sink& operator+=(const std::basic_string<Ch>& t) {
    append(t.data(), t.size());
    return *this;
  }
  // The length of the whole text, which may be more than the string holds.
  size_t size() const { return total_; }

 private:
  // Compared before subtracting, as the unsigned difference would wrap to a huge number.
  size_t Room() const { return limit_ > s_.size() ? limit_ - s_.size() : 0; }
  std::basic_string<Ch>& s_;
  size_t limit_;
  size_t total_ = 0;
};

template <class Out>
void AppendAscii(Out& out, std::string_view s) {
  using Ch = typename Out::value_type;
  // Serves both a Sink and a plain string, since each has value_type and +=. Widening is enough
  // without a code page because the text passed here is ASCII.
  for (char c : s) out += Ch(static_cast<unsigned char>(c));
}

// Lays out prefix + body in the field: blanks or zeros fill it to width.
template <class Out, class Ch>
void Field(Out& out, bool left, bool zero, int width, const std::basic_string<Ch>& prefix,
           const std::basic_string<Ch>& body) {
  size_t len = prefix.size() + body.size();
  // With width 6, prefix "-" and body "42" the fill is 3: "-42   " when left, "-00042" with zeros,
  // "   -42" otherwise. Left is tested first, so it wins over zero, and zeros go after the prefix
  // to keep the sign in front.
  size_t fill = width > 0 && size_t(width) > len ? size_t(width) - len : 0;
  if (left) {
    out += prefix;
    out += body;
    out.append(fill, Ch(' '));
  } else if (zero) {
    out += prefix;
    out.append(fill, Ch('0'));
    out += body;
  } else {
    out.append(fill, Ch(' '));
    out += prefix;
    out += body;
  }
}

// Text of a string argument in the output's width; false for a non-text.
// Text stops at its first NUL, as a C string would; limit cuts it (-1: none).
template <class Ch>
bool TextOf(const FmtArg& a, int limit, std::basic_string<Ch>& text) {
  size_t max = limit < 0 ? SIZE_MAX : size_t(limit);
  // A null pointer without a type counts as text and prints as "(null)". Any other untyped pointer
  // is refused, since nothing says what it points to or where it ends.
  if (a.kind == FmtArg::kPtr) {
    if (a.p) return false;
  } else if (a.kind != FmtArg::kWStr && a.kind != FmtArg::kAStr) {
    return false;
  }
  if (!a.p) {
    text.clear();
    AppendAscii(text, "(null)");
    // The precision cuts this text as well: %.3s gives "(nu".
    if (text.size() > max) text.resize(max);
    return true;
  }
  if (a.kind == FmtArg::kWStr) {
    std::u16string_view src(static_cast<const char16_t*>(a.p), a.len);
    // The search stays within the passed length, so text without a closing NUL is not read past
    // its end.
    size_t nul = src.find(u'\0');
    if (nul != src.npos) src = src.substr(0, nul);
    if constexpr (sizeof(Ch) == 2) {
      if (src.size() > max) src = src.substr(0, max);
      text.assign(src.begin(), src.end());
    } else {
      // A surrogate pair narrows to one byte: twice the units may be needed.
      if (src.size() / 2 > max) src = src.substr(0, max * 2);
      text = CodePage::Utf16ToAnsi(src);
      // The earlier cut only limits how much is converted; 2 * max units can still give more than
      // max bytes, so the result is cut again. Comparing half the size with max also keeps max * 2
      // from overflowing.
      if (text.size() > max) text.resize(max);
    }
  } else {
    std::string_view src(static_cast<const char*>(a.p), a.len);
    size_t nul = src.find('\0');
    if (nul != src.npos) src = src.substr(0, nul);
    // Cutting before the conversion gives the right length, as each byte of code page 1252 becomes
    // one unit.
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
  // A char passed to a wide %c is still one byte of the code page and is converted, whatever the
  // conversion expects. An int has no such type of its own, so there the conversion decides.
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
  // Without any digit the result is 0 and still true: that is how "%d" gets width 0 and "%.f"
  // precision 0. The range is tested after each digit, so v cannot overflow however long the
  // number is.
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
bool RunPrintf(Sink<Ch>& out, const Ch* f, size_t len, const FmtArg* args, size_t count) {
  constexpr bool kWideFormat = sizeof(Ch) == 2;
  size_t next = 0;
  // Hands out the arguments strictly in order. When none is left it returns false, and the caller
  // gives up the whole format instead of reading past the array.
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
    // Flags may come in any order and may repeat. Zeros at the front are used up here, so a width
    // starts at its first other digit: "%08d" is the zero flag and width 8.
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
      // As in C, a negative width from "*" means left-aligned in a field of the positive width.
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
        // A negative precision from "*" counts as none given, which is not the same as 0.
        if (prec < 0) prec = -1;
        ++i;
      } else if (!ParseNumber(f, len, i, prec)) {
        return false;
      }
    }
    // Tested before anything is padded or passed to snprintf, so no large buffer is ever
    // requested.
    if (width > kMaxWidth || prec > kMaxWidth) return false;
    Size size = Size::None;
    if (i < len) {
      unsigned c = Unit(f[i]);
      // Looks ahead and gives 0 past the end, so a format that stops after "h" or "I6" is not read
      // beyond its length.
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
    // The text ended inside a conversion, as in "50%", and the whole format is invalid.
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
        // As in C, a zero printed with precision 0 has no digits at all. A larger precision is a
        // minimum number of digits: %.5d of 42 gives "00042".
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
        // Zero gets no "0x", as in C.
        if (alt && base == 16 && v.mag != 0) prefix = conv == 'x' ? "0x" : "0X";
        // Octal needs one leading 0 and no more: %#o of 8 gives "010", while a 0 already put there
        // by the precision is enough. Being empty is also handled, so %#.0o of 0 prints "0".
        if (alt && base == 8 && (digits.empty() || digits[0] != '0')) digits.insert(digits.begin(), '0');
        std::basic_string<Ch> p, b;
        AppendAscii(p, prefix);
        AppendAscii(b, digits);
        // A precision switches the zero flag off: %08.3d of 5 is five blanks and "005".
        Field(out, left, zero && prec < 0, width, p, b);
        break;
      }
      case 'c':
      case 'C': {
        // %c follows the width of the format and %C takes the opposite one. An h prefix forces
        // narrow where wide is the default, and l or w forces wide where narrow is.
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
        // Always 16 upper-case digits without "0x". A text argument prints the address of its
        // characters. The zero flag is not passed on, so a wider field is filled with blanks.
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
        // The C library does the number work, so the flags are written into a new format for it.
        // "%08.2f" becomes "%0*.*Lf" with 8 and 2 passed for the stars, and 3.14159 gives
        // "00003.14". The "L" is needed because the value is a long double. Without a precision,
        // C's default of 6 is used.
        std::string cformat = "%";
        if (left) cformat += '-';
        if (plus) cformat += '+';
        if (blank) cformat += ' ';
        if (zero) cformat += '0';
        if (alt) cformat += '#';
        cformat += "*.*L";
        cformat += char(conv);
        std::string text;
        if (!PrintFloat(text, cformat.c_str(), width, prec < 0 ? 6 : prec, a->f)) return false;
        AppendAscii(out, text);
        break;
      }
      default:  // unknown conversions and %n
        return false;
    }
  }
  return true;
}

// Formats into out, keeping at most limit units; total is the length of the whole text.
template <class Ch>
bool Printf(std::basic_string<Ch>& out, const Ch* fmt, size_t fmtLen, const FmtArg* args, size_t count,
            size_t limit, size_t& total) {
  if (!fmt) {
    out.clear();
    total = 0;
    return false;
  }
  // Built aside because a bad conversion may turn up after much of the text is done; a failure
  // must show the format and not half a result.
  std::basic_string<Ch> result;
  Sink<Ch> sink(result, limit);
  if (RunPrintf(sink, fmt, fmtLen, args, count)) {
    out = std::move(result);
    total = sink.size();
    return true;
  }
  // The format text obeys the limit too, while total reports its full length, just as for a
  // formatted result.
  out.assign(fmt, std::min(fmtLen, limit));
  total = fmtLen;
  return false;
}

}  // namespace

bool FormatPrintfW(std::u16string& out, const char16_t* fmt, size_t fmtLen, const FmtArg* args, size_t count) {
  size_t total;
  return Printf(out, fmt, fmtLen, args, count, SIZE_MAX, total);
}

bool FormatPrintfA(std::string& out, const char* fmt, size_t fmtLen, const FmtArg* args, size_t count) {
  size_t total;
  return Printf(out, fmt, fmtLen, args, count, SIZE_MAX, total);
}

// A null buffer with count 0 only measures and returns the length without the NUL. Otherwise the
// buffer gets at most count - 1 units and a closing NUL. For "abcdef", a count of 4 stores "abc"
// and returns -1, and a count of 7 returns 6.
int FormatPrintfBuf(WideChar* buf, size_t count, const WideChar* fmt, const FmtArg* args, size_t argCount) {
  const bool measure = !buf && count == 0;
  std::u16string text;
  size_t total;
  // The result is not tested: for an invalid format the format text itself goes to the buffer and
  // its length counts. One unit is held back for the NUL.
  Printf(text, fmt, FmtLen(fmt), args, argCount, buf && count > 0 ? count - 1 : 0, total);
  if (!buf || count == 0) return (measure && total <= size_t(INT_MAX)) ? int(total) : -1;
  std::memcpy(buf, text.data(), text.size() * sizeof(WideChar));
  buf[text.size()] = 0;
  return total < count && total <= size_t(INT_MAX) ? int(total) : -1;
}

}  // namespace System

// ---------------------------------------------------------------------------
namespace System::Sysutils {

namespace {


// The checks in FormatArgs go straight on to use the argument or number they tested, so this must
// not return.
[[noreturn]] void FormatError(const UnicodeString& fmt) {
  throw EConvertError(UnicodeString(u"Format '") + fmt + UnicodeString(u"' invalid or incompatible with argument"));
}

}  // namespace

// Reads "%", an optional index with ":", an optional "-", a width, a precision after "." and a
// type letter. Unlike the printf engine above, it throws EConvertError on any mismatch and never
// hands back the format text. Only the number parsing, the hex digits and the width limit are
// shared with that engine.
UnicodeString FormatArgs(const UnicodeString& fmt, const FmtArg* args, size_t count,
                         const TFormatSettings& fs) {
  const std::u16string& f = fmt.str();
  const size_t len = f.size();
  std::u16string out;
  if (len > 4) out.reserve(len + 32);  // a lone conversion may fit the string itself
  size_t next = 0;
  auto arg = [&]() -> const FmtArg& {
    if (next >= count) FormatError(fmt);
    return args[next++];
  };
  // A number or "*"; false when neither is there.
  auto number = [&](size_t& i, long long& v) {
    if (i < len && f[i] == u'*') {
      const FmtArg& a = arg();
      // A character is an integer inside FmtArg, but it is refused as a width or precision, and by
      // %d, %u and %x as well.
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
    // The first number can be an index or a width, and only the unit after it tells: in "%2:5d"
    // the ":" makes 2 the index and 5 the width, while in "%5d" the 5 is the width.
    if (number(i, n1)) {
      if (i < len && f[i] == u':') {
        if (n1 < 0) FormatError(fmt);
        // Later conversions without an index go on from here: "%1:s %s" takes arguments 1 and 2,
        // counted from 0, and "%0:s %0:s" takes the first one twice. An index that is too large is
        // caught when arg() runs.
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
      // A "." without a number means precision 0; -1 stays reserved for no precision at all.
      if (!number(i, prec)) prec = 0;
      if (prec < 0) prec = -1;
    }
    if (width > kMaxWidth || prec > kMaxWidth) FormatError(fmt);
    if (i >= len) FormatError(fmt);
    char16_t type = f[i++];
    // Type letters work in either case. "X" and "x" therefore give the same result, which is
    // always in upper-case digits.
    if (type >= u'A' && type <= u'Z') type = char16_t(type + 32);
    // The body goes straight into out; the field is padded afterwards.
    const size_t start = out.size();
    switch (type) {
      case u'd':
      case u'u':
      case u'x': {
        const FmtArg& a = arg();
        if (!IsIntArg(a) || a.isChar) FormatError(fmt);
        IntValue v = ToIntValue(a, type == u'd', Size::None);
        // The largest 64-bit value has 20 decimal digits, and the sign is written separately.
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, v.mag, type == u'x' ? 16 : 10);
        const size_t n = size_t(r.ptr - digits);
        if (v.neg) out += u'-';
        // The sign does not count towards the precision: %.5d of -42 gives "-00042".
        if (prec > 0 && n < size_t(prec)) out.append(size_t(prec) - n, u'0');
        for (const char* p = digits; p < r.ptr; ++p) out += char16_t(*p >= 'a' ? *p - 32 : *p);
        break;
      }
      case u'e':
      case u'f':
      case u'g':
      case u'n':
      case u'm': {
        const FmtArg& a = arg();
        // Integers are not converted: %f with an int argument throws.
        if (a.kind != FmtArg::kFloat) FormatError(fmt);
        // The number forms of FloatToStrF: %e ffExponent, %g ffGeneral, %f ffFixed,
        // %n ffNumber, %m ffCurrency.
        int p;
        // For %e and %g the precision is a number of significant digits, 15 if not given, and is
        // kept within 1 to 18. For the others it is the number of decimals, at most 18, with 2 as
        // default; %m takes its default from the format settings.
        if (type == u'e' || type == u'g') {
          p = prec < 0 ? 15 : int(prec);
          if (p < 1) p = 1;
          if (p > 18) p = 18;
        } else {
          p = prec < 0 ? (type == u'm' ? int(fs.CurrencyDecimals) : 2) : int(prec);
          if (p > 18) p = 18;
        }
        if (type == u'e')
          Detail::AppendFloatText(out, a.f, ffExponent, p, 3, fs);
        else if (type == u'g')
          Detail::AppendFloatText(out, a.f, ffGeneral, p, 0, fs);
        else
          Detail::AppendFloatText(out, a.f, type == u'f' ? ffFixed : (type == u'n' ? ffNumber : ffCurrency), 18, p,
                                  fs);
        break;
      }
      case u's': {
        const FmtArg& a = arg();
        const size_t limit = prec >= 0 ? size_t(prec) : SIZE_MAX;
        if (a.kind == FmtArg::kWStr) {
          // Null text adds nothing here, where the printf engine writes "(null)". The passed
          // length is used as it is, so a NUL inside the text does not end it.
          if (a.p) out.append(static_cast<const char16_t*>(a.p), std::min(a.len, limit));
        } else if (a.kind == FmtArg::kAStr) {
          if (a.p) {
            std::string_view text(static_cast<const char*>(a.p), a.len);
            out += CodePage::AnsiToUtf16(text.substr(0, std::min(text.size(), limit)));
          }
        } else if (IsIntArg(a) && a.isChar) {
          uint64_t bits = a.kind == FmtArg::kInt ? uint64_t(a.i) : a.u;
          if (limit > 0)
            out += a.bytes >= 2 ? char16_t(bits & 0xFFFF) : CodePage::AnsiToWide(static_cast<unsigned char>(bits & 0xFF));
        } else if (a.kind != FmtArg::kPtr || a.p) {
          FormatError(fmt);
        }
        break;
      }
      case u'p': {
        const FmtArg& a = arg();
        if (a.kind != FmtArg::kPtr && a.kind != FmtArg::kWStr && a.kind != FmtArg::kAStr) FormatError(fmt);
        std::string digits = Digits(uint64_t(reinterpret_cast<uintptr_t>(a.p)), 16, true);
        digits.insert(0, 16 - digits.size(), '0');
        out.append(digits.begin(), digits.end());
        break;
      }
      default:
        FormatError(fmt);
    }
    const size_t bodyLen = out.size() - start;
    // Width is no longer negative at this point, so the cast keeps its value. Blanks go behind the
    // body or are inserted at start, in front of it: 42 with %-5d gives "42   " and with %5d "
    // 42". The text before start is not touched.
    if (size_t(width) > bodyLen) {
      if (left)
        out.append(size_t(width) - bodyLen, u' ');
      else
        out.insert(start, size_t(width) - bodyLen, u' ');
    }
  }
  return UnicodeString(std::move(out));
}

}  // namespace System::Sysutils
