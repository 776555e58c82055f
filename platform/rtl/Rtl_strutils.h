// Text functions of SysUtils and StrUtils. Positions are 1-based. The 8-bit twins take
// exactly AnsiString (code page 1252); mixed or literal arguments use the wide form.
#pragma once

#include <cstddef>

#include "platform/rtl/Rtl_collate.h"
#include "platform/rtl/Rtl_set.h"
#include "platform/rtl/Rtl_string.h"

namespace System {

// ASCII only: 'a'..'z' become 'A'..'Z', everything else is unchanged.
PLATFORM_API WideChar UpCase(WideChar c);
PLATFORM_API char UpCase(char c);

// Position of sub in s, 0 when absent or when sub is empty.
PLATFORM_API int Pos(const UnicodeString& sub, const UnicodeString& s);
template <Detail::NarrowText T>
int Pos(const T& sub, const T& s) {
  return s.Pos(sub);
}

PLATFORM_API UnicodeString StringOfChar(WideChar c, int count);
PLATFORM_API AnsiString StringOfChar(char c, int count);

}  // namespace System

namespace System::Detail {
PLATFORM_API AnsiString AsciiUpperA(const AnsiString& s);
PLATFORM_API AnsiString AsciiLowerA(const AnsiString& s);
PLATFORM_API int CompareTextA(const AnsiString& a, const AnsiString& b);
}  // namespace System::Detail

namespace System::Sysutils {

// ---------------------------------------------------------------------------
// Trimming: every character up to U+0020 goes at the ends.
PLATFORM_API UnicodeString Trim(const UnicodeString& s);
PLATFORM_API UnicodeString TrimLeft(const UnicodeString& s);
PLATFORM_API UnicodeString TrimRight(const UnicodeString& s);
template <System::Detail::NarrowText T>
T Trim(const T& s) {
  return s.Trim();
}
template <System::Detail::NarrowText T>
T TrimLeft(const T& s) {
  return s.TrimLeft();
}
template <System::Detail::NarrowText T>
T TrimRight(const T& s) {
  return s.TrimRight();
}

// ---------------------------------------------------------------------------
// Case and comparison, ASCII letters only. Compare* return <0, 0, >0.
PLATFORM_API UnicodeString UpperCase(const UnicodeString& s);
PLATFORM_API UnicodeString LowerCase(const UnicodeString& s);
PLATFORM_API int CompareStr(const UnicodeString& a, const UnicodeString& b);
PLATFORM_API bool SameStr(const UnicodeString& a, const UnicodeString& b);
PLATFORM_API int CompareText(const UnicodeString& a, const UnicodeString& b);
PLATFORM_API bool SameText(const UnicodeString& a, const UnicodeString& b);

// Full case map (Unicode simple case mapping); 8-bit forms widen, map and narrow.
PLATFORM_API UnicodeString AnsiUpperCase(const UnicodeString& s);
PLATFORM_API UnicodeString AnsiLowerCase(const UnicodeString& s);

template <System::Detail::NarrowText T>
T UpperCase(const T& s) {
  return System::Detail::AsciiUpperA(s);
}
template <System::Detail::NarrowText T>
T LowerCase(const T& s) {
  return System::Detail::AsciiLowerA(s);
}
template <System::Detail::NarrowText T>
int CompareStr(const T& a, const T& b) {
  return a.Compare(b);
}
template <System::Detail::NarrowText T>
bool SameStr(const T& a, const T& b) {
  return a == b;
}
template <System::Detail::NarrowText T>
int CompareText(const T& a, const T& b) {
  return System::Detail::CompareTextA(a, b);
}
template <System::Detail::NarrowText T>
bool SameText(const T& a, const T& b) {
  return System::Detail::CompareTextA(a, b) == 0;
}
template <System::Detail::NarrowText T>
T AnsiUpperCase(const T& s) {
  return s.UpperCase();
}
template <System::Detail::NarrowText T>
T AnsiLowerCase(const T& s) {
  return s.LowerCase();
}

// ---------------------------------------------------------------------------
// Replacing.
enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };

// The flag set, also built from one flag (StringReplace(s, a, b, rfReplaceAll)).
struct TReplaceFlags : System::Set<TReplaceFlag, rfReplaceAll, rfIgnoreCase> {
  using Base = System::Set<TReplaceFlag, rfReplaceAll, rfIgnoreCase>;
  constexpr TReplaceFlags() = default;
  constexpr TReplaceFlags(const Base& s) : Base(s) {}
  constexpr TReplaceFlags(TReplaceFlag f) { *this << f; }
};

// Left to right; inserted text is never searched again; only the first match without
// rfReplaceAll. rfIgnoreCase compares with the full case map. An empty old text
// replaces nothing.
PLATFORM_API UnicodeString StringReplace(const UnicodeString& s, const UnicodeString& oldPattern,
                                         const UnicodeString& newPattern, TReplaceFlags flags);
template <System::Detail::NarrowText T>
T StringReplace(const T& s, const T& oldPattern, const T& newPattern, TReplaceFlags flags) {
  return T(StringReplace(UnicodeString(s), UnicodeString(oldPattern), UnicodeString(newPattern), flags));
}

// ---------------------------------------------------------------------------
// Searching.
PLATFORM_API int AnsiPos(const UnicodeString& sub, const UnicodeString& s);

// ---------------------------------------------------------------------------
// Null-terminated texts. A null pointer counts as an empty text.
// First occurrence of c (the terminating NUL included), null when absent.
PLATFORM_API const WideChar* StrScan(const WideChar* s, WideChar c);
PLATFORM_API const char* StrScan(const char* s, char c);
inline WideChar* StrScan(WideChar* s, WideChar c) {
  return const_cast<WideChar*>(StrScan(static_cast<const WideChar*>(s), c));
}
inline char* StrScan(char* s, char c) { return const_cast<char*>(StrScan(static_cast<const char*>(s), c)); }
// First occurrence of sub in s, null when absent or when sub is empty.
PLATFORM_API const WideChar* StrPos(const WideChar* s, const WideChar* sub);
PLATFORM_API const char* StrPos(const char* s, const char* sub);
inline WideChar* StrPos(WideChar* s, const WideChar* sub) {
  return const_cast<WideChar*>(StrPos(static_cast<const WideChar*>(s), sub));
}
inline char* StrPos(char* s, const char* sub) {
  return const_cast<char*>(StrPos(static_cast<const char*>(s), sub));
}
PLATFORM_API size_t StrLen(const WideChar* s);
PLATFORM_API size_t StrLen(const char* s);
// Code-unit (unsigned byte) order; StrIComp ignores the case of ASCII letters.
PLATFORM_API int StrComp(const WideChar* a, const WideChar* b);
PLATFORM_API int StrComp(const char* a, const char* b);
PLATFORM_API int StrIComp(const WideChar* a, const WideChar* b);
PLATFORM_API int StrIComp(const char* a, const char* b);
PLATFORM_API int StrLComp(const WideChar* a, const WideChar* b, size_t maxLen);
PLATFORM_API int StrLComp(const char* a, const char* b, size_t maxLen);
// Copy with the NUL; StrLCopy copies at most maxLen characters (dest holds maxLen + 1).
PLATFORM_API WideChar* StrCopy(WideChar* dest, const WideChar* src);
PLATFORM_API char* StrCopy(char* dest, const char* src);
PLATFORM_API WideChar* StrLCopy(WideChar* dest, const WideChar* src, size_t maxLen);
PLATFORM_API char* StrLCopy(char* dest, const char* src, size_t maxLen);

// ---------------------------------------------------------------------------
// Quoting.
// quote + text with every quote doubled + quote.
PLATFORM_API UnicodeString AnsiQuotedStr(const UnicodeString& s, WideChar quote);
PLATFORM_API UnicodeString QuotedStr(const UnicodeString& s);
// From p at an opening quote: the text up to the closing quote, doubled quotes made
// single; p moves past the closing quote (to the NUL when it is missing). When p does
// not point at a quote the result is "" and p stays.
PLATFORM_API UnicodeString AnsiExtractQuotedStr(const WideChar*& p, WideChar quote);
inline UnicodeString AnsiExtractQuotedStr(WideChar*& p, WideChar quote) {
  const WideChar* q = p;
  UnicodeString r = AnsiExtractQuotedStr(q, quote);
  p = const_cast<WideChar*>(q);
  return r;
}
PLATFORM_API AnsiString AnsiExtractQuotedStr(const char*& p, char quote);
inline AnsiString AnsiExtractQuotedStr(char*& p, char quote) {
  const char* q = p;
  AnsiString r = AnsiExtractQuotedStr(q, quote);
  p = const_cast<char*>(q);
  return r;
}
// The text inside the quotes when s is quoted as a whole, otherwise s unchanged.
PLATFORM_API UnicodeString AnsiDequotedStr(const UnicodeString& s, WideChar quote);

// ---------------------------------------------------------------------------
// Delimiters and identifiers.
// Is s[index] (1-based) one of delims? False out of range.
PLATFORM_API bool IsDelimiter(const UnicodeString& delims, const UnicodeString& s, int index);
// Position of the last character of s that is one of delims, 0 when none.
PLATFORM_API int LastDelimiter(const UnicodeString& delims, const UnicodeString& s);
// A letter or "_" first, then letters, digits, "_"; with allowDots also "." between parts.
PLATFORM_API bool IsValidIdent(const UnicodeString& ident, bool allowDots = false);

}  // namespace System::Sysutils

namespace System::Strutils {

// Case-insensitive forms compare by the full case map.
PLATFORM_API int PosEx(const UnicodeString& sub, const UnicodeString& s, int offset = 1);
// False for an empty sub.
PLATFORM_API bool ContainsText(const UnicodeString& text, const UnicodeString& sub);
PLATFORM_API bool ContainsStr(const UnicodeString& text, const UnicodeString& sub);
// True for an empty sub.
PLATFORM_API bool StartsText(const UnicodeString& sub, const UnicodeString& text);
PLATFORM_API bool StartsStr(const UnicodeString& sub, const UnicodeString& text);
PLATFORM_API bool EndsText(const UnicodeString& sub, const UnicodeString& text);
PLATFORM_API bool EndsStr(const UnicodeString& sub, const UnicodeString& text);
PLATFORM_API bool AnsiStartsText(const UnicodeString& sub, const UnicodeString& text);
PLATFORM_API bool AnsiEndsText(const UnicodeString& sub, const UnicodeString& text);
PLATFORM_API bool AnsiStartsStr(const UnicodeString& sub, const UnicodeString& text);
PLATFORM_API bool AnsiEndsStr(const UnicodeString& sub, const UnicodeString& text);
PLATFORM_API bool AnsiContainsText(const UnicodeString& text, const UnicodeString& sub);

PLATFORM_API UnicodeString LeftStr(const UnicodeString& s, int count);
PLATFORM_API UnicodeString RightStr(const UnicodeString& s, int count);
PLATFORM_API UnicodeString MidStr(const UnicodeString& s, int start, int count);
PLATFORM_API UnicodeString DupeString(const UnicodeString& s, int count);
// Surrogate pairs stay in order.
PLATFORM_API UnicodeString ReverseString(const UnicodeString& s);

}  // namespace System::Strutils
