// Text formatting: the bounded C forms of the checking printf engine
// (Rtl_fmtarg.h) and the Delphi-style Format.
#pragma once

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_fmtarg.h"
#include "platform/rtl/Rtl_formatsettings.h"
#include "platform/rtl/Rtl_string.h"

namespace System {

// Formats into buf, never more than count units including the terminating NUL,
// which is always written when count > 0. Returns the length written, or -1
// when the text had to be cut (buf then holds the first count - 1 units; no more
// than that is ever built). buf == nullptr with count == 0 measures: the length the
// text needs. A format that does not fit its arguments, or has a width or precision
// above kFormatMaxWidth (4096), gives the format text itself.
PLATFORM_API int FormatPrintfBuf(WideChar* buf, size_t count, const WideChar* fmt, const FmtArg* args,
                                 size_t argCount);

template <class... A>
inline int swprintf(WideChar* buf, size_t count, const WideChar* fmt, const A&... a) {
  return WithFmtArgs(
      [&](const FmtArg* fa, size_t fn) { return FormatPrintfBuf(buf, count, fmt, fa, fn); }, a...);
}

template <class... A>
inline int _snwprintf(WideChar* buf, size_t count, const WideChar* fmt, const A&... a) {
  return System::swprintf(buf, count, fmt, a...);
}

template <class... A>
inline int snwprintf(WideChar* buf, size_t count, const WideChar* fmt, const A&... a) {
  return System::swprintf(buf, count, fmt, a...);
}

}  // namespace System

namespace System::Sysutils {

// Delphi Format: "%" [index ":"] ["-"] [width] ["." precision] type, where
// index, width and precision may be "*" (taken from an integer argument) and
// type is one of d u x e f g n m p s (either case). %d/%u/%x: precision =
// least digits (zero padded), %x upper case; %e: precision significant digits
// (default 15), exponent "E+000"; %f/%n: precision decimals (default 2), %n
// with thousands separators; %g: precision significant digits (default 15),
// plain or "1.5E-7" form; %m: currency by CurrencyFormat/NegCurrFormat with
// CurrencyDecimals; %s: any text or character argument; %p: 16 hex digits.
// Separators come from settings. A missing or unfitting argument, an invalid
// format, or a width or precision above kFormatMaxWidth (4096) raises EConvertError.
PLATFORM_API UnicodeString FormatArgs(const UnicodeString& fmt, const FmtArg* args, size_t count,
                                      const TFormatSettings& settings);

template <class... A>
inline UnicodeString Format(const UnicodeString& fmt, const TFormatSettings& settings, const A&... a) {
  return WithFmtArgs(
      [&](const FmtArg* fa, size_t fn) { return FormatArgs(fmt, fa, fn, settings); }, a...);
}

template <class... A>
inline UnicodeString Format(const UnicodeString& fmt, const A&... a) {
  return Format(fmt, static_cast<const TFormatSettings&>(FormatSettings), a...);
}

}  // namespace System::Sysutils
