// UTF-16 versions of the C runtime's wide functions, on WideChar (char16_t).
// They overload, never replace, glibc's wchar_t functions. Case folding of the
// comparisons and of towupper/towlower is ASCII only; the classifications use
// the Unicode tables of System::Character.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rtl/Rtl_types.h"

namespace System {

// --- lengths, copies, comparisons -------------------------------------------
PLATFORM_API size_t wcslen(const WideChar* s);
PLATFORM_API WideChar* wcscpy(WideChar* dst, const WideChar* src);
// Copies at most n units; pads with NULs to n when src is shorter, and leaves
// dst unterminated when it is not.
PLATFORM_API WideChar* wcsncpy(WideChar* dst, const WideChar* src, size_t n);
PLATFORM_API WideChar* wcscat(WideChar* dst, const WideChar* src);
// Comparisons answer -1, 0 or 1, by code unit.
PLATFORM_API int wcscmp(const WideChar* a, const WideChar* b);
PLATFORM_API int wcsncmp(const WideChar* a, const WideChar* b, size_t n);
PLATFORM_API int _wcsicmp(const WideChar* a, const WideChar* b);
PLATFORM_API int wcsicmp(const WideChar* a, const WideChar* b);
PLATFORM_API int _wcsnicmp(const WideChar* a, const WideChar* b, size_t n);
PLATFORM_API int wcsnicmp(const WideChar* a, const WideChar* b, size_t n);
PLATFORM_API int stricmp(const char* a, const char* b);
PLATFORM_API int _strnicmp(const char* a, const char* b, size_t n);
PLATFORM_API int strnicmp(const char* a, const char* b, size_t n);

// --- searching (c == 0 finds the terminator) ---------------------------------
PLATFORM_API const WideChar* wcschr(const WideChar* s, WideChar c);
PLATFORM_API const WideChar* wcsrchr(const WideChar* s, WideChar c);
// An empty needle is found at s.
PLATFORM_API const WideChar* wcsstr(const WideChar* s, const WideChar* needle);
inline WideChar* wcschr(WideChar* s, WideChar c) {
  return const_cast<WideChar*>(wcschr(static_cast<const WideChar*>(s), c));
}
inline WideChar* wcsrchr(WideChar* s, WideChar c) {
  return const_cast<WideChar*>(wcsrchr(static_cast<const WideChar*>(s), c));
}
inline WideChar* wcsstr(WideChar* s, const WideChar* needle) {
  return const_cast<WideChar*>(wcsstr(static_cast<const WideChar*>(s), needle));
}

// --- conversions -------------------------------------------------------------
// Leading iswspace characters, a sign, digits of the base (0: "0x" hex, "0"
// octal, else decimal; 16 also accepts "0x"). No digits: 0 and *end = s.
// Out of range: the limit of the type and errno = ERANGE. long is the native
// long (64-bit), so the wide and narrow (glibc strtol) forms agree.
PLATFORM_API long wcstol(const WideChar* s, WideChar** end, int base);
PLATFORM_API unsigned long wcstoul(const WideChar* s, WideChar** end, int base);
PLATFORM_API long long wcstoll(const WideChar* s, WideChar** end, int base);
PLATFORM_API unsigned long long wcstoull(const WideChar* s, WideChar** end, int base);
// Decimal point ".", whatever the locale; also "inf", "infinity", "nan".
PLATFORM_API double wcstod(const WideChar* s, WideChar** end);
// The leading decimal integer (blanks and a sign first); 0 when there is
// none; out of range clamps to the limits without signalling.
PLATFORM_API int _wtoi(const WideChar* s);
PLATFORM_API long _wtol(const WideChar* s);
PLATFORM_API int64_t _wtoi64(const WideChar* s);
PLATFORM_API int64_t _atoi64(const char* s);

// --- characters --------------------------------------------------------------
PLATFORM_API WideChar towupper(WideChar c);  // a..z only
PLATFORM_API WideChar towlower(WideChar c);  // A..Z only
PLATFORM_API int iswspace(WideChar c);
PLATFORM_API int iswalpha(WideChar c);
PLATFORM_API int iswalnum(WideChar c);
PLATFORM_API int iswdigit(WideChar c);  // 0..9
PLATFORM_API int iswupper(WideChar c);
PLATFORM_API int iswlower(WideChar c);

// --- scanning ----------------------------------------------------------------
// The target of one scan conversion; the engine writes by the pointer's type.
struct ScanArg {
  enum Kind : uint8_t { kI8, kU8, kI16, kU16, kI32, kU32, kI64, kU64, kF32, kF64, kF80, kChar, kWChar };
  Kind kind;
  void* p;
};

inline ScanArg MakeScanArg(signed char* p) { return {ScanArg::kI8, p}; }
inline ScanArg MakeScanArg(unsigned char* p) { return {ScanArg::kU8, p}; }
inline ScanArg MakeScanArg(short* p) { return {ScanArg::kI16, p}; }
inline ScanArg MakeScanArg(unsigned short* p) { return {ScanArg::kU16, p}; }
inline ScanArg MakeScanArg(int* p) { return {ScanArg::kI32, p}; }
inline ScanArg MakeScanArg(unsigned* p) { return {ScanArg::kU32, p}; }
inline ScanArg MakeScanArg(long* p) { return {sizeof(long) == 8 ? ScanArg::kI64 : ScanArg::kI32, p}; }
inline ScanArg MakeScanArg(unsigned long* p) { return {sizeof(long) == 8 ? ScanArg::kU64 : ScanArg::kU32, p}; }
inline ScanArg MakeScanArg(long long* p) { return {ScanArg::kI64, p}; }
inline ScanArg MakeScanArg(unsigned long long* p) { return {ScanArg::kU64, p}; }
inline ScanArg MakeScanArg(float* p) { return {ScanArg::kF32, p}; }
inline ScanArg MakeScanArg(double* p) { return {ScanArg::kF64, p}; }
inline ScanArg MakeScanArg(long double* p) { return {ScanArg::kF80, p}; }
inline ScanArg MakeScanArg(char* p) { return {ScanArg::kChar, p}; }
inline ScanArg MakeScanArg(WideChar* p) { return {ScanArg::kWChar, p}; }

// Conversions: %d %i %u %o %x %X (integers), %e %f %g %E %G (floats), %c
// (width characters, default 1, into char or WideChar), %% and "%*..." to
// skip; size prefixes (h, hh, l, ll, L, I64, ...) are accepted and the target
// pointer's type decides what is stored. A blank in the format skips any
// white space; other characters must match. Scanning stops at the first
// mismatch, at a conversion whose target does not fit, at %s, %[ and %n
// (not offered: they write unbounded or non-values). Returns the count of
// targets assigned, or -1 when the input ended before the first conversion.
PLATFORM_API int ScanFormatW(const WideChar* s, const WideChar* fmt, const ScanArg* args, size_t count);
PLATFORM_API int ScanFormatA(const char* s, const char* fmt, const ScanArg* args, size_t count);

template <class... P>
inline int swscanf(const WideChar* s, const WideChar* fmt, P*... p) {
  if constexpr (sizeof...(P) == 0) {
    return ScanFormatW(s, fmt, nullptr, 0);
  } else {
    const ScanArg args[] = {MakeScanArg(p)...};
    return ScanFormatW(s, fmt, args, sizeof...(P));
  }
}

// The 8-bit twin. Overload resolution prefers it over glibc's variadic sscanf
// (exact matches beat "..."), so an unqualified call with the platform's
// names in scope reaches the checked engine.
template <class... P>
inline int sscanf(const char* s, const char* fmt, P*... p) {
  if constexpr (sizeof...(P) == 0) {
    return ScanFormatA(s, fmt, nullptr, 0);
  } else {
    const ScanArg args[] = {MakeScanArg(p)...};
    return ScanFormatA(s, fmt, args, sizeof...(P));
  }
}

}  // namespace System
