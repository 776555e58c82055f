/*
 * Converts text between UTF-16, Windows-1252 and UTF-8 and implements the string class members
 * that rest on those conversions. UTF-16 is the meeting point: UTF-8 reaches the single-byte page
 * through it, mixed operators widen the byte-string operand first, and case mapping and number
 * parsing of byte strings go through it too. Converting to the page replaces what it cannot hold
 * with a question mark, while malformed UTF-8 and unpaired surrogates become U+FFFD when UTF-8 is
 * decoded or produced. Case mapping and classification share one lazily created locale, so they do
 * not depend on the process locale.
 */
#include "platform/rtl/Rtl_string.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_intparse.h"

namespace System {

namespace {

// 0x80..0x9F of code page 1252; the five unassigned bytes map to the C1 controls.
const char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A fixed UTF-8 C locale for the case map and classification, never the process locale.
locale_t Utf8Locale() {
  // Created on first use and kept for the life of the process. The second spelling is tried when
  // the system does not accept the first.
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", locale_t(0));
    return l;
  }();
  return loc;
}

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

template <class S>
S IntText(long long v) {
  std::string t = std::to_string(v);
  return S(t.c_str());
}
// Kept apart from the signed version because the largest 64-bit value, 18446744073709551615, would
// come out as -1 there.
template <class S>
S UIntText(unsigned long long v) {
  std::string t = std::to_string(v);
  return S(t.c_str());
}

}  // namespace

// ---------------------------------------------------------------------------
namespace CodePage {

// Outside 0x80 to 0x9F a byte equals its code point, so 0xE4 gives U+00E4, while 0x80 gives U+20AC
// from the table.
char16_t AnsiToWide(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kHigh1252[b - 0x80];
  return char16_t(b);
}

unsigned char WideToAnsi(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  // Finds the value in the table to recover its byte: U+20AC is entry 0 and gives 0x80. The C1
  // entries let the unassigned bytes round-trip as well.
  for (int i = 0; i < 32; ++i)
    if (kHigh1252[i] == cp) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

std::u16string AnsiToUtf16(std::string_view bytes) {
  std::u16string r;
  r.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) r[i] = AnsiToWide(static_cast<unsigned char>(bytes[i]));
  return r;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string r;
  r.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;  // a pair is one code point outside the page
      r += '?';
      continue;
    }
    r += static_cast<char>(WideToAnsi(c));
  }
  return r;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  const size_t n = s.size();
  // The ASCII run at the start widens at once.
  size_t i = 0;
  while (i < n && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  std::u16string r(s.begin(), s.begin() + std::ptrdiff_t(i));
  if (i == n) return r;
  r.reserve(n);
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  while (i < n) {
    unsigned char b = byte(i);
    char32_t cp;
    size_t len;
    if (b < 0x80) {
      r += char16_t(b);
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      // Leads 0xC0 and 0xC1 are excluded because they could only start overlong forms. They fall
      // to the last branch, with stray continuation bytes and leads above 0xF4.
      cp = b & 0x1F;
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      cp = b & 0x0F;
      len = 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
      cp = b & 0x07;
      len = 4;
    } else {
      r += char16_t(0xFFFD);
      ++i;
      continue;
    }
    // k counts the bytes accepted so far, lead included; after a failure it is the number to skip.
    size_t k = 1;
    bool ok = true;
    for (; k < len; ++k) {
      if (i + k >= n || (byte(i + k) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Reject overlong and out-of-range forms at the second byte.
      if (k == 1) {
        unsigned char c1 = byte(i + 1);
        // After 0xE0 a lower byte would encode a value under 0x800, after 0xED a higher byte a
        // surrogate, after 0xF0 a lower byte a value under 0x10000, and after 0xF4 a higher byte
        // one above 0x10FFFF.
        if ((b == 0xE0 && c1 < 0xA0) || (b == 0xED && c1 > 0x9F) || (b == 0xF0 && c1 < 0x90) ||
            (b == 0xF4 && c1 > 0x8F)) {
          ok = false;
          break;
        }
      }
      // Each continuation byte adds six bits. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (!ok) {
      // One replacement stands for the whole prefix, and the byte that broke it is decoded afresh:
      // E2 82 41 gives U+FFFD and then A.
      r += char16_t(0xFFFD);
      i += k;  // skip the valid prefix of the broken sequence
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      // U+1F600 leaves 0xF600, whose top ten bits 0x3D give D83D and whose low ten bits 0x200 give
      // DE00.
      r += char16_t(0xD800 + (cp >> 10));
      r += char16_t(0xDC00 + (cp & 0x3FF));
    } else {
      r += char16_t(cp);
    }
    i += len;
  }
  return r;
}

std::string Utf16ToUtf8(std::u16string_view t) {
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    char32_t cp = t[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (t[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // An unpaired half has no valid UTF-8 form. The output stays well-formed, but such text does
      // not round-trip.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      r += char(cp);
    } else if (cp < 0x800) {
      r += char(0xC0 | (cp >> 6));
      r += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      r += char(0xE0 | (cp >> 12));
      r += char(0x80 | ((cp >> 6) & 0x3F));
      r += char(0x80 | (cp & 0x3F));
    } else {
      r += char(0xF0 | (cp >> 18));
      r += char(0x80 | ((cp >> 12) & 0x3F));
      r += char(0x80 | ((cp >> 6) & 0x3F));
      r += char(0x80 | (cp & 0x3F));
    }
  }
  return r;
}

}  // namespace CodePage

// ---------------------------------------------------------------------------
namespace Character {

char16_t ToUpper(char16_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c;
  if (IsSurrogate(c)) return c;
  wint_t u = towupper_l(wint_t(c), Utf8Locale());
  // One unit in gives one unit out, so a mapping that does not fit 16 bits leaves the character as
  // it was.
  return u <= 0xFFFF ? char16_t(u) : c;
}

char16_t ToLower(char16_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
  if (IsSurrogate(c)) return c;
  wint_t u = towlower_l(wint_t(c), Utf8Locale());
  return u <= 0xFFFF ? char16_t(u) : c;
}

// A fixed list, independent of the locale. The zero-width space U+200B falls just past the range
// in the default branch and is not counted.
bool IsWhiteSpace(char16_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

bool IsLetter(char16_t c) { return !IsSurrogate(c) && iswalpha_l(wint_t(c), Utf8Locale()); }
bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char16_t c) { return IsLetter(c) || IsDigit(c); }
bool IsUpper(char16_t c) { return !IsSurrogate(c) && iswupper_l(wint_t(c), Utf8Locale()); }
bool IsLower(char16_t c) { return !IsSurrogate(c) && iswlower_l(wint_t(c), Utf8Locale()); }
bool IsPunctuation(char16_t c) { return !IsSurrogate(c) && iswpunct_l(wint_t(c), Utf8Locale()); }

char AnsiToUpper(char c) {
  char16_t w = ToUpper(CodePage::AnsiToWide(static_cast<unsigned char>(c)));
  unsigned char b = CodePage::WideToAnsi(w);
  // WideToAnsi answers a question mark for characters outside the page; the original byte is kept
  // then, unless the character really was one. The capital of 0xB5 is U+039C, so 0xB5 stays, while
  // 0xFF becomes 0x9F.
  return (b == '?' && w != u'?') ? c : static_cast<char>(b);
}

char AnsiToLower(char c) {
  char16_t w = ToLower(CodePage::AnsiToWide(static_cast<unsigned char>(c)));
  unsigned char b = CodePage::WideToAnsi(w);
  return (b == '?' && w != u'?') ? c : static_cast<char>(b);
}

}  // namespace Character

void ThrowStringRangeError(int index, int length) {
  throw Sysutils::ERangeError(UnicodeString("Range check error: index ") +
                              UnicodeString(index) + UnicodeString(" of length ") + UnicodeString(length));
}

// ---------------------------------------------------------------------------
UnicodeString::UnicodeString(const char* p) : Base(CodePage::AnsiToUtf16(p ? std::string_view(p) : "")) {}
// A null pointer or a count of zero or less gives an empty string. With a count, zero bytes inside
// the text are kept.
UnicodeString::UnicodeString(const char* p, int n)
    : Base(CodePage::AnsiToUtf16(p && n > 0 ? std::string_view(p, size_t(n)) : "")) {}
UnicodeString::UnicodeString(const AnsiString& s) : Base(CodePage::AnsiToUtf16(s.str())) {}
// The argument type chooses the decoder: the bytes C3 A4 are two characters from an AnsiString and
// one from a UTF8String.
UnicodeString::UnicodeString(const UTF8String& s) : Base(CodePage::Utf8ToUtf16(s.str())) {}
UnicodeString::UnicodeString(int v) : UnicodeString(IntText<UnicodeString>(v)) {}
UnicodeString::UnicodeString(unsigned v) : UnicodeString(UIntText<UnicodeString>(v)) {}
UnicodeString::UnicodeString(long v) : UnicodeString(IntText<UnicodeString>(v)) {}
UnicodeString::UnicodeString(unsigned long v) : UnicodeString(UIntText<UnicodeString>(v)) {}
UnicodeString::UnicodeString(long long v) : UnicodeString(IntText<UnicodeString>(v)) {}
UnicodeString::UnicodeString(unsigned long long v) : UnicodeString(UIntText<UnicodeString>(v)) {}

UnicodeString UnicodeString::UpperCase() const {
  UnicodeString r(*this);
  // Maps unit by unit, so the length never changes and surrogate pairs pass through.
  for (auto& c : r.d_) c = Character::ToUpper(c);
  return r;
}

UnicodeString UnicodeString::LowerCase() const {
  UnicodeString r(*this);
  for (auto& c : r.d_) c = Character::ToLower(c);
  return r;
}

int UnicodeString::CompareIC(const UnicodeString& o) const { return UpperCase().Compare(o.UpperCase()); }

int UnicodeString::ToInt() const {
  int64_t v;
  if (!Detail::ValInteger(d_, v, true))
    throw Sysutils::EConvertError(UnicodeString("'") + *this + UnicodeString("' is not a valid integer value"));
  return int(v);
}

int UnicodeString::ToIntDef(int def) const {
  int64_t v;
  // Makes the same parser call as ToInt, so the two accept the same texts and differ only in what
  // a failure yields.
  return Detail::ValInteger(d_, v, true) ? int(v) : def;
}

std::string UnicodeString::ToUtf8() const { return CodePage::Utf16ToUtf8(d_); }

UnicodeString operator+(const UnicodeString& a, const AnsiString& b) { return a + UnicodeString(b); }
UnicodeString operator+(const AnsiString& a, const UnicodeString& b) { return UnicodeString(a) + b; }
UnicodeString operator+(const UnicodeString& a, const UTF8String& b) { return a + UnicodeString(b); }
UnicodeString operator+(const UTF8String& a, const UnicodeString& b) { return UnicodeString(a) + b; }
bool operator==(const UnicodeString& a, const AnsiString& b) { return a == UnicodeString(b); }
bool operator==(const UnicodeString& a, const UTF8String& b) { return a == UnicodeString(b); }

// ---------------------------------------------------------------------------
AnsiString::AnsiString(const WideChar* p) : Base(CodePage::Utf16ToAnsi(p ? std::u16string_view(p) : u"")) {}
AnsiString::AnsiString(const UnicodeString& s) : Base(CodePage::Utf16ToAnsi(s.str())) {}
// Decoding first makes each character one byte or one question mark, whatever its UTF-8 length: C3
// A4 becomes E4.
AnsiString::AnsiString(const UTF8String& s) : Base(CodePage::Utf16ToAnsi(CodePage::Utf8ToUtf16(s.str()))) {}
AnsiString::AnsiString(int v) : AnsiString(IntText<AnsiString>(v)) {}
AnsiString::AnsiString(unsigned v) : AnsiString(UIntText<AnsiString>(v)) {}
AnsiString::AnsiString(long v) : AnsiString(IntText<AnsiString>(v)) {}
AnsiString::AnsiString(unsigned long v) : AnsiString(UIntText<AnsiString>(v)) {}
AnsiString::AnsiString(long long v) : AnsiString(IntText<AnsiString>(v)) {}
AnsiString::AnsiString(unsigned long long v) : AnsiString(UIntText<AnsiString>(v)) {}

AnsiString AnsiString::UpperCase() const {
  AnsiString r(*this);
  for (auto& c : r.d_) c = Character::AnsiToUpper(c);
  return r;
}

AnsiString AnsiString::LowerCase() const {
  AnsiString r(*this);
  for (auto& c : r.d_) c = Character::AnsiToLower(c);
  return r;
}

int AnsiString::CompareIC(const AnsiString& o) const { return UpperCase().Compare(o.UpperCase()); }

// Widening first gives the same parser and the same error text as the UTF-16 class.
int AnsiString::ToInt() const { return UnicodeString(*this).ToInt(); }
int AnsiString::ToIntDef(int def) const { return UnicodeString(*this).ToIntDef(def); }

// ---------------------------------------------------------------------------
UTF8String::UTF8String(const WideChar* p) : Base(CodePage::Utf16ToUtf8(p ? std::u16string_view(p) : u"")) {}
UTF8String::UTF8String(const UnicodeString& s) : Base(CodePage::Utf16ToUtf8(s.str())) {}

}  // namespace System
