// Typed argument records for the checking printf engine. Every printf-style
// function passes its arguments as an array of FmtArg, so the engine knows the
// type of each argument and never reads one that was not passed.
#pragma once

#include <string>
#include <type_traits>

#include "platform/rtl/Rtl_types.h"

namespace System {

class UnicodeString;
class AnsiString;
class UTF8String;

struct FmtArg {
  enum Kind : uint8_t {
    kInt,    // signed integer (i), bytes = width of the passed type
    kUInt,   // unsigned integer (u)
    kFloat,  // floating point (f)
    kWStr,   // UTF-16 text (p, len; p may be null)
    kAStr,   // 8-bit text of code page 1252 (p, len; p may be null)
    kPtr,    // any other pointer (p)
  };
  Kind kind = kInt;
  uint8_t bytes = 4;
  bool isChar = false;  // passed as a character type (char, WideChar)
  int64_t i = 0;
  uint64_t u = 0;
  long double f = 0;
  const void* p = nullptr;
  size_t len = 0;

  static FmtArg Int(int64_t v, uint8_t bytes, bool isChar = false) {
    FmtArg a;
    a.kind = kInt;
    a.i = v;
    a.u = uint64_t(v);
    a.bytes = bytes;
    a.isChar = isChar;
    return a;
  }
  static FmtArg UInt(uint64_t v, uint8_t bytes, bool isChar = false) {
    FmtArg a;
    a.kind = kUInt;
    a.u = v;
    a.i = int64_t(v);
    a.bytes = bytes;
    a.isChar = isChar;
    return a;
  }
  static FmtArg Float(long double v) {
    FmtArg a;
    a.kind = kFloat;
    a.f = v;
    a.bytes = 8;
    return a;
  }
  static FmtArg WStr(const char16_t* s, size_t n) {
    FmtArg a;
    a.kind = kWStr;
    a.p = s;
    a.len = n;
    a.bytes = sizeof(void*);
    return a;
  }
  static FmtArg AStr(const char* s, size_t n) {
    FmtArg a;
    a.kind = kAStr;
    a.p = s;
    a.len = n;
    a.bytes = sizeof(void*);
    return a;
  }
  static FmtArg Ptr(const void* v) {
    FmtArg a;
    a.kind = kPtr;
    a.p = v;
    a.u = uint64_t(reinterpret_cast<uintptr_t>(v));
    a.bytes = sizeof(void*);
    return a;
  }
};

inline size_t FmtLen(const char16_t* s) {
  size_t n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}
inline size_t FmtLen(const char* s) {
  size_t n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

inline FmtArg MakeFmtArg(bool v) { return FmtArg::Int(v ? 1 : 0, 4); }
inline FmtArg MakeFmtArg(char v) { return FmtArg::Int(v, 1, true); }
inline FmtArg MakeFmtArg(signed char v) { return FmtArg::Int(v, 1); }
inline FmtArg MakeFmtArg(unsigned char v) { return FmtArg::UInt(v, 1); }
inline FmtArg MakeFmtArg(char16_t v) { return FmtArg::UInt(v, 2, true); }
inline FmtArg MakeFmtArg(short v) { return FmtArg::Int(v, 2); }
inline FmtArg MakeFmtArg(unsigned short v) { return FmtArg::UInt(v, 2); }
inline FmtArg MakeFmtArg(int v) { return FmtArg::Int(v, 4); }
inline FmtArg MakeFmtArg(unsigned v) { return FmtArg::UInt(v, 4); }
inline FmtArg MakeFmtArg(long v) { return FmtArg::Int(v, sizeof(long)); }
inline FmtArg MakeFmtArg(unsigned long v) { return FmtArg::UInt(v, sizeof(long)); }
inline FmtArg MakeFmtArg(long long v) { return FmtArg::Int(v, 8); }
inline FmtArg MakeFmtArg(unsigned long long v) { return FmtArg::UInt(v, 8); }
inline FmtArg MakeFmtArg(float v) { return FmtArg::Float(v); }
inline FmtArg MakeFmtArg(double v) { return FmtArg::Float(v); }
inline FmtArg MakeFmtArg(long double v) { return FmtArg::Float(v); }
inline FmtArg MakeFmtArg(const char* s) { return FmtArg::AStr(s, FmtLen(s)); }
inline FmtArg MakeFmtArg(char* s) { return FmtArg::AStr(s, FmtLen(s)); }
inline FmtArg MakeFmtArg(const char16_t* s) { return FmtArg::WStr(s, FmtLen(s)); }
inline FmtArg MakeFmtArg(char16_t* s) { return FmtArg::WStr(s, FmtLen(s)); }
inline FmtArg MakeFmtArg(std::nullptr_t) { return FmtArg::Ptr(nullptr); }
inline FmtArg MakeFmtArg(const std::string& s) { return FmtArg::AStr(s.c_str(), s.size()); }
inline FmtArg MakeFmtArg(const std::u16string& s) { return FmtArg::WStr(s.c_str(), s.size()); }
FmtArg MakeFmtArg(const UnicodeString& s);
FmtArg MakeFmtArg(const AnsiString& s);
template <class T>
  requires std::is_enum_v<T>
inline FmtArg MakeFmtArg(T v) {
  return MakeFmtArg(static_cast<std::underlying_type_t<T>>(v));
}
template <class T>
inline FmtArg MakeFmtArg(T* v) {
  return FmtArg::Ptr(static_cast<const void*>(v));
}
template <class T>
inline FmtArg MakeFmtArg(const T* v) {
  return FmtArg::Ptr(static_cast<const void*>(v));
}

// Widths and precisions, written or taken by "*", of at most this many units; a larger
// one makes the format invalid (as a mismatch here, EConvertError in Format).
constexpr int kFormatMaxWidth = 4096;

// The engine (Rtl_format.cpp). Windows conventions: in a wide format %s/%c take
// wide arguments and %S/%C narrow ones; in a narrow format the reverse; %hs is
// always narrow, %ls/%ws always wide. No %n. On a count or type mismatch, or a
// width or precision above kFormatMaxWidth, the result is the format text unchanged
// and the function returns false.
PLATFORM_API bool FormatPrintfW(std::u16string& out, const char16_t* fmt, size_t fmtLen,
                                const FmtArg* args, size_t count);
PLATFORM_API bool FormatPrintfA(std::string& out, const char* fmt, size_t fmtLen, const FmtArg* args,
                                size_t count);

template <class... A>
inline std::u16string PrintfW(const char16_t* fmt, const A&... a) {
  std::u16string out;
  if constexpr (sizeof...(A) == 0) {
    FormatPrintfW(out, fmt, FmtLen(fmt), nullptr, 0);
  } else {
    const FmtArg args[] = {MakeFmtArg(a)...};
    FormatPrintfW(out, fmt, FmtLen(fmt), args, sizeof...(A));
  }
  return out;
}

template <class... A>
inline std::string PrintfA(const char* fmt, const A&... a) {
  std::string out;
  if constexpr (sizeof...(A) == 0) {
    FormatPrintfA(out, fmt, FmtLen(fmt), nullptr, 0);
  } else {
    const FmtArg args[] = {MakeFmtArg(a)...};
    FormatPrintfA(out, fmt, FmtLen(fmt), args, sizeof...(A));
  }
  return out;
}

// Calls f(args, count) with the arguments made into an array (null and 0 for none); the
// variadic front of every function that takes a checked argument list.
template <class F, class... A>
decltype(auto) WithFmtArgs(F&& f, const A&... a) {
  if constexpr (sizeof...(A) == 0) {
    return f(static_cast<const FmtArg*>(nullptr), size_t(0));
  } else {
    const FmtArg args[] = {MakeFmtArg(a)...};
    return f(static_cast<const FmtArg*>(args), sizeof...(A));
  }
}

}  // namespace System
