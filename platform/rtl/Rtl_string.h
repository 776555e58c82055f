// Text types: UnicodeString (UTF-16), AnsiString (Windows-1252 bytes), UTF8String.
// Positions are 1-based; comparison is binary by code unit.
#pragma once

#include <compare>
#include <concepts>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/rtl/Rtl_types.h"

namespace System {

class UnicodeString;
class AnsiString;
class UTF8String;

// ---------------------------------------------------------------------------
// Code page 1252 and UTF-8 codecs.
namespace CodePage {
constexpr unsigned Ansi = 1252;
constexpr unsigned Utf8 = 65001;
// Byte of the code page to its code point (all 256 bytes map).
PLATFORM_API char16_t AnsiToWide(unsigned char b);
// Code point to byte; '?' for code points outside the page.
PLATFORM_API unsigned char WideToAnsi(char32_t cp);
PLATFORM_API std::u16string AnsiToUtf16(std::string_view bytes);
// Each code point (a surrogate pair counts as one) becomes one byte.
PLATFORM_API std::string Utf16ToAnsi(std::u16string_view text);
// Invalid bytes become U+FFFD.
PLATFORM_API std::u16string Utf8ToUtf16(std::string_view bytes);
// Lone surrogates become U+FFFD.
PLATFORM_API std::string Utf16ToUtf8(std::u16string_view text);
}  // namespace CodePage

// Unicode character services on UTF-16 code units (locale independent).
namespace Character {
PLATFORM_API char16_t ToUpper(char16_t c);
PLATFORM_API char16_t ToLower(char16_t c);
PLATFORM_API bool IsWhiteSpace(char16_t c);
PLATFORM_API bool IsLetter(char16_t c);
PLATFORM_API bool IsDigit(char16_t c);
PLATFORM_API bool IsLetterOrDigit(char16_t c);
PLATFORM_API bool IsUpper(char16_t c);
PLATFORM_API bool IsLower(char16_t c);
PLATFORM_API bool IsPunctuation(char16_t c);
// The code page's own case map (widen, map, narrow).
PLATFORM_API char AnsiToUpper(char c);
PLATFORM_API char AnsiToLower(char c);
}  // namespace Character

[[noreturn]] PLATFORM_API void ThrowStringRangeError(int index, int length);

namespace Detail {

template <class Ch>
inline const Ch* EmptyText() {
  static const Ch empty[1] = {Ch(0)};
  return empty;
}

template <class Ch>
inline size_t TextLength(const Ch* p) {
  if (!p) return 0;
  size_t n = 0;
  while (p[n]) ++n;
  return n;
}

// Members shared by the three text types; D is the derived type.
template <class Ch, class D>
class StrBase {
 public:
  using char_type = Ch;
  using std_type = std::basic_string<Ch>;

  StrBase() = default;
  StrBase(const Ch* p) : d_(p ? p : EmptyText<Ch>()) {}
  StrBase(const Ch* p, int n) : d_(p && n > 0 ? std_type(p, size_t(n)) : std_type()) {}
  StrBase(const std_type& s) : d_(s) {}
  StrBase(std_type&& s) : d_(std::move(s)) {}
  // Exactly the character type: an int never turns into a one-character text.
  template <class C>
    requires std::same_as<C, Ch>
  StrBase(C c) : d_(1, c) {}

  int Length() const { return int(d_.size()); }
  bool IsEmpty() const { return d_.empty(); }

  // 1-based; out of range raises ERangeError.
  Ch& operator[](int i) {
    if (i < 1 || i > Length()) ThrowStringRangeError(i, Length());
    return d_[size_t(i - 1)];
  }
  const Ch& operator[](int i) const {
    if (i < 1 || i > Length()) ThrowStringRangeError(i, Length());
    return d_[size_t(i - 1)];
  }

  // Never null; writable for Length()+1 units.
  Ch* c_str() const { return const_cast<Ch*>(d_.c_str()); }
  Ch* data() const { return c_str(); }
  // Pointer to the last unit, null when empty.
  Ch* LastChar() const { return d_.empty() ? nullptr : c_str() + d_.size() - 1; }

  // start < 1 counts as 1; count <= 0 or start past the end gives empty.
  D SubString(int start, int count) const {
    long long first = start, n = count;
    if (first < 1) {
      n += first - 1;  // characters before position 1 are not there
      first = 1;
    }
    if (n <= 0 || first > Length()) return D();
    return D(d_.substr(size_t(first - 1), size_t(n)));
  }
  // 0 when absent or when the needle is empty.
  int Pos(const D& sub) const {
    if (sub.d_.empty()) return 0;
    size_t p = d_.find(sub.d_);
    return p == std_type::npos ? 0 : int(p) + 1;
  }
  D& Delete(int index, int count) {
    if (index >= 1 && index <= Length() && count > 0) d_.erase(size_t(index - 1), size_t(count));
    return self();
  }
  D& Insert(const D& s, int index) {
    if (index < 1) index = 1;
    if (index > Length() + 1) index = Length() + 1;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// GCC 12 false positive at -O3 (PR 105329): it cannot see that s.d_ and d_ never overlap here.
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    d_.insert(size_t(index - 1), s.d_);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    return self();
  }
  D& SetLength(int n) {
    d_.resize(n > 0 ? size_t(n) : 0, Ch(0));
    return self();
  }
  D& Unique() { return self(); }

  D Trim() const { return TrimRight().TrimLeft(); }
  D TrimLeft() const {
    size_t i = 0;
    while (i < d_.size() && Unit(d_[i]) <= 0x20) ++i;
    return D(d_.substr(i));
  }
  D TrimRight() const {
    size_t n = d_.size();
    while (n > 0 && Unit(d_[n - 1]) <= 0x20) --n;
    return D(d_.substr(0, n));
  }

  // 1-based: is the character at index one of delims?
  bool IsDelimiter(const D& delims, int index) const {
    if (index < 1 || index > Length()) return false;
    return delims.d_.find(d_[size_t(index - 1)]) != std_type::npos;
  }
  // 1-based position of the last character that is one of delims; 0 if none.
  int LastDelimiter(const D& delims) const {
    size_t p = d_.find_last_of(delims.d_);
    return p == std_type::npos ? 0 : int(p) + 1;
  }

  static D StringOfChar(Ch c, int count) { return D(std_type(count > 0 ? size_t(count) : 0, c)); }

  int Compare(const D& o) const {
    int r = d_.compare(o.d_);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  }

  const std_type& str() const { return d_; }
  std_type& str() { return d_; }
  std::basic_string_view<Ch> view() const { return d_; }

  D& operator+=(const D& o) {
    d_ += o.d_;
    return self();
  }
  D& operator+=(Ch c) {
    d_ += c;
    return self();
  }

  friend D operator+(const D& a, const D& b) {
    D r(a);
    r.d_ += b.d_;
    return r;
  }
  friend bool operator==(const D& a, const D& b) { return a.d_ == b.d_; }
  friend std::strong_ordering operator<=>(const D& a, const D& b) {
    int r = a.d_.compare(b.d_);
    return r < 0 ? std::strong_ordering::less
                 : (r > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
  }

 protected:
  static unsigned Unit(Ch c) {
    if constexpr (sizeof(Ch) == 1)
      return static_cast<unsigned char>(c);
    else
      return static_cast<unsigned>(c);
  }
  D& self() { return static_cast<D&>(*this); }
  std_type d_;

  friend class System::UnicodeString;
  friend class System::AnsiString;
  friend class System::UTF8String;
};

}  // namespace Detail

// ---------------------------------------------------------------------------
class PLATFORM_API UnicodeString : public Detail::StrBase<WideChar, UnicodeString> {
  using Base = Detail::StrBase<WideChar, UnicodeString>;

 public:
  using Base::Base;
  UnicodeString() = default;
  UnicodeString(const char* p);  // bytes of code page 1252
  UnicodeString(const char* p, int n);
  template <class C>
    requires std::same_as<C, char>
  UnicodeString(C c) : UnicodeString(&c, 1) {}
  // Spelled out again: clang hides the inherited template of the same form behind the one above.
  template <class C>
    requires std::same_as<C, WideChar>
  UnicodeString(C c) : Base(c) {}
  UnicodeString(const AnsiString& s);
  UnicodeString(const UTF8String& s);
  UnicodeString(std::u16string_view v) : Base(std_type(v)) {}
  explicit UnicodeString(int v);
  explicit UnicodeString(unsigned v);
  explicit UnicodeString(long v);
  explicit UnicodeString(unsigned long v);
  explicit UnicodeString(long long v);
  explicit UnicodeString(unsigned long long v);
  explicit UnicodeString(double v);

  WideChar* w_str() const { return c_str(); }
  WideChar* t_str() const { return c_str(); }

  // Full Unicode simple case map.
  UnicodeString UpperCase() const;
  UnicodeString LowerCase() const;
  int CompareIC(const UnicodeString& o) const;

  int ToInt() const;
  int ToIntDef(int def) const;
  double ToDouble() const;

  // printf with Windows wide conventions (see Rtl_format.h).
  template <class... A>
  UnicodeString& sprintf(const WideChar* fmt, const A&... args);
  template <class... A>
  int printf(const WideChar* fmt, const A&... args);
  template <class... A>
  UnicodeString& cat_sprintf(const WideChar* fmt, const A&... args);
  template <class... A>
  int cat_printf(const WideChar* fmt, const A&... args);

  std::string ToUtf8() const;

  friend UnicodeString operator+(const UnicodeString& a, const AnsiString& b);
  friend UnicodeString operator+(const AnsiString& a, const UnicodeString& b);
  friend UnicodeString operator+(const UnicodeString& a, const UTF8String& b);
  friend UnicodeString operator+(const UTF8String& a, const UnicodeString& b);
  friend bool operator==(const UnicodeString& a, const AnsiString& b);
  friend bool operator==(const UnicodeString& a, const UTF8String& b);
  friend UnicodeString operator+(const UnicodeString& a, const char* b) { return a + UnicodeString(b); }
  friend UnicodeString operator+(const char* a, const UnicodeString& b) { return UnicodeString(a) + b; }
  friend bool operator==(const UnicodeString& a, const char* b) { return a == UnicodeString(b); }
  friend UnicodeString operator+(const UnicodeString& a, const WideChar* b) { return a + UnicodeString(b); }
  friend UnicodeString operator+(const WideChar* a, const UnicodeString& b) { return UnicodeString(a) + b; }
  friend UnicodeString operator+(const UnicodeString& a, WideChar b) { return a + UnicodeString(b); }
  friend UnicodeString operator+(WideChar a, const UnicodeString& b) { return UnicodeString(a) + b; }
  friend bool operator==(const UnicodeString& a, const WideChar* b) { return a == UnicodeString(b); }
  friend std::strong_ordering operator<=>(const UnicodeString& a, const WideChar* b) {
    return a <=> UnicodeString(b);
  }
  using Base::operator+=;
  UnicodeString& operator+=(const WideChar* o) { return *this += UnicodeString(o); }
  UnicodeString& operator+=(const char* o) { return *this += UnicodeString(o); }
};

// ---------------------------------------------------------------------------
class PLATFORM_API AnsiString : public Detail::StrBase<char, AnsiString> {
  using Base = Detail::StrBase<char, AnsiString>;

 public:
  using Base::Base;
  AnsiString() = default;
  // Stops at the first NUL.
  AnsiString(const char* p) : Base(p) {}
  explicit AnsiString(const WideChar* p);
  AnsiString(const UnicodeString& s);
  AnsiString(const UTF8String& s);
  AnsiString(std::string_view v) : Base(std_type(v)) {}
  explicit AnsiString(int v);
  explicit AnsiString(unsigned v);
  explicit AnsiString(long v);
  explicit AnsiString(unsigned long v);
  explicit AnsiString(long long v);
  explicit AnsiString(unsigned long long v);
  explicit AnsiString(double v);

  // Case map of the code page (widen, map, narrow).
  AnsiString UpperCase() const;
  AnsiString LowerCase() const;
  int CompareIC(const AnsiString& o) const;

  int ToInt() const;
  int ToIntDef(int def) const;
  double ToDouble() const;

  // printf with narrow conventions (%s narrow, %S wide).
  template <class... A>
  AnsiString& sprintf(const char* fmt, const A&... args);
  template <class... A>
  int printf(const char* fmt, const A&... args);
  template <class... A>
  AnsiString& cat_sprintf(const char* fmt, const A&... args);
  template <class... A>
  int cat_printf(const char* fmt, const A&... args);

  friend AnsiString operator+(const AnsiString& a, const char* b) { return a + AnsiString(b); }
  friend AnsiString operator+(const char* a, const AnsiString& b) { return AnsiString(a) + b; }
  friend bool operator==(const AnsiString& a, const char* b) { return a == AnsiString(b); }
  friend AnsiString operator+(const AnsiString& a, char b) { return a + AnsiString(b); }
  friend std::strong_ordering operator<=>(const AnsiString& a, const char* b) { return a <=> AnsiString(b); }
  using Base::operator+=;
  AnsiString& operator+=(const char* o) { return *this += AnsiString(o); }
};

using RawByteString = AnsiString;

// ---------------------------------------------------------------------------
class PLATFORM_API UTF8String : public Detail::StrBase<char, UTF8String> {
  using Base = Detail::StrBase<char, UTF8String>;

 public:
  using Base::Base;
  UTF8String() = default;
  UTF8String(const char* p) : Base(p) {}  // UTF-8 bytes
  explicit UTF8String(const WideChar* p);
  UTF8String(const UnicodeString& s);
  UTF8String(std::string_view v) : Base(std_type(v)) {}

  friend bool operator==(const UTF8String& a, const char* b) { return a == UTF8String(b); }
};

// ---------------------------------------------------------------------------
using String = UnicodeString;
using WideString = UnicodeString;

// std::string of UTF-8 for diagnostics and file names.
inline std::string ToUtf8(const UnicodeString& s) { return s.ToUtf8(); }

}  // namespace System

#include "platform/rtl/Rtl_fmtarg.h"

namespace System {

inline FmtArg MakeFmtArg(const UnicodeString& s) { return FmtArg::WStr(s.c_str(), size_t(s.Length())); }
inline FmtArg MakeFmtArg(const AnsiString& s) { return FmtArg::AStr(s.c_str(), size_t(s.Length())); }

template <class... A>
UnicodeString& UnicodeString::sprintf(const WideChar* fmt, const A&... args) {
  d_ = PrintfW(fmt, args...);
  return *this;
}
template <class... A>
int UnicodeString::printf(const WideChar* fmt, const A&... args) {
  d_ = PrintfW(fmt, args...);
  return Length();
}
template <class... A>
UnicodeString& UnicodeString::cat_sprintf(const WideChar* fmt, const A&... args) {
  d_ += PrintfW(fmt, args...);
  return *this;
}
template <class... A>
int UnicodeString::cat_printf(const WideChar* fmt, const A&... args) {
  std::u16string add = PrintfW(fmt, args...);
  d_ += add;
  return int(add.size());
}

template <class... A>
AnsiString& AnsiString::sprintf(const char* fmt, const A&... args) {
  d_ = PrintfA(fmt, args...);
  return *this;
}
template <class... A>
int AnsiString::printf(const char* fmt, const A&... args) {
  d_ = PrintfA(fmt, args...);
  return Length();
}
template <class... A>
AnsiString& AnsiString::cat_sprintf(const char* fmt, const A&... args) {
  d_ += PrintfA(fmt, args...);
  return *this;
}
template <class... A>
int AnsiString::cat_printf(const char* fmt, const A&... args) {
  std::string add = PrintfA(fmt, args...);
  d_ += add;
  return int(add.size());
}

}  // namespace System
