// Locale-style text comparison: one deterministic collation, independent of the
// process locale.
//
// Levels, each deciding only when all earlier ones are equal:
//   1. base letters, case folded: Latin-1 and Latin Extended-A letters count as their
//      base letter ("ä" sorts with "a", "ł" with "l"); ß, æ, œ, ĳ, þ expand to
//      "ss", "ae", "oe", "ij", "th". Character classes rank: blanks and controls <
//      punctuation and symbols < digits < letters; within a class by (folded) code unit.
//   2. accents: the unaccented letter first ("a" < "á" < "à" ...), position by position.
//   3. case: lower before upper ("a" < "A").
//   4. tie-break: code units (AnsiCompareStr), or case-folded code units (AnsiCompareText).
// So AnsiCompareStr returns 0 only for identical texts, and AnsiCompareText only for
// texts that differ by letter case alone.
//
// Differences from the Windows word sort: "-" and "'" are not ignored ("co-op" sorts
// before "coop", as a symbol ranks below letters); combining marks are symbols, not
// accents (a precomposed "ä" and "a"+U+0308 differ at level 1); letters outside the
// tables above are their own base letters, ordered by code unit; digits compare one by
// one, not by number value ("10" < "9").
#pragma once

#include <concepts>
#include <cstddef>

#include "platform/rtl/Rtl_string.h"

namespace System::Detail {
// The 8-bit twins of the text functions take exactly AnsiString, so that mixed and
// literal arguments go to the wide form instead of being ambiguous.
template <class T>
concept NarrowText = std::same_as<T, AnsiString>;

PLATFORM_API int CollateCompareA(const AnsiString& a, const AnsiString& b, bool ignoreCase);
}  // namespace System::Detail

namespace System::Sysutils {

// <0, 0, >0 as a sorts before, with or after b.
PLATFORM_API int CollateCompare(const char16_t* a, size_t na, const char16_t* b, size_t nb, bool ignoreCase);

PLATFORM_API int AnsiCompareStr(const UnicodeString& a, const UnicodeString& b);
PLATFORM_API int AnsiCompareText(const UnicodeString& a, const UnicodeString& b);
PLATFORM_API bool AnsiSameStr(const UnicodeString& a, const UnicodeString& b);
PLATFORM_API bool AnsiSameText(const UnicodeString& a, const UnicodeString& b);

// 8-bit forms: widened through code page 1252.
template <System::Detail::NarrowText T>
int AnsiCompareStr(const T& a, const T& b) {
  return System::Detail::CollateCompareA(a, b, false);
}
template <System::Detail::NarrowText T>
int AnsiCompareText(const T& a, const T& b) {
  return System::Detail::CollateCompareA(a, b, true);
}
template <System::Detail::NarrowText T>
bool AnsiSameStr(const T& a, const T& b) {
  return a == b;
}
template <System::Detail::NarrowText T>
bool AnsiSameText(const T& a, const T& b) {
  return System::Detail::CollateCompareA(a, b, true) == 0;
}

}  // namespace System::Sysutils
