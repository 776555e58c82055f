// Integer and floating-point text conversions (SysUtils).
// Every conversion reads the global FormatSettings unless given a TFormatSettings.
// Floating-point values travel as Extended (long double); a double converts exactly.
#pragma once

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_formatsettings.h"
#include "platform/rtl/Rtl_string.h"

namespace System {
class Currency;

// Val into a 32-bit integer: the value, and code 0 on success, else the 1-based position
// of the character where the conversion failed (the length + 1 when the text ended early).
PLATFORM_API int _ValLong(const UnicodeString& s, int& code);
}

namespace System::Sysutils {

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
enum TFloatValue { fvExtended, fvCurrency };

// --- integers --------------------------------------------------------------
PLATFORM_API UnicodeString IntToStr(int value);
PLATFORM_API UnicodeString IntToStr(int64_t value);
PLATFORM_API UnicodeString IntToStr(long long value);  // __int64
PLATFORM_API UnicodeString UIntToStr(unsigned value);
PLATFORM_API UnicodeString UIntToStr(uint64_t value);
PLATFORM_API UnicodeString UIntToStr(unsigned long long value);
// Upper case, at least `digits` digits (zero padded); the bits of the value (negative
// int gives 8 digits, negative int64 16).
PLATFORM_API UnicodeString IntToHex(int value, int digits);
PLATFORM_API UnicodeString IntToHex(int64_t value, int digits);
PLATFORM_API UnicodeString IntToHex(long long value, int digits);

// Val rules (Rtl_intparse.h); failure raises EConvertError "'text' is not a valid integer value".
PLATFORM_API int StrToInt(const UnicodeString& s);
PLATFORM_API int StrToIntDef(const UnicodeString& s, int def);
PLATFORM_API bool TryStrToInt(const UnicodeString& s, int& value);
PLATFORM_API int64_t StrToInt64(const UnicodeString& s);
PLATFORM_API int64_t StrToInt64Def(const UnicodeString& s, int64_t def);
PLATFORM_API bool TryStrToInt64(const UnicodeString& s, int64_t& value);
inline bool TryStrToInt64(const UnicodeString& s, long long& value) {  // __int64
  int64_t v;
  if (!TryStrToInt64(s, v)) return false;
  value = v;
  return true;
}
// Decimal digits (or the hexadecimal forms) without "-", up to 18446744073709551615.
PLATFORM_API uint64_t StrToUInt64(const UnicodeString& s);
PLATFORM_API uint64_t StrToUInt64Def(const UnicodeString& s, uint64_t def);
PLATFORM_API bool TryStrToUInt64(const UnicodeString& s, uint64_t& value);
inline bool TryStrToUInt64(const UnicodeString& s, unsigned long long& value) {
  uint64_t v;
  if (!TryStrToUInt64(s, v)) return false;
  value = v;
  return true;
}

// --- floating point to text --------------------------------------------------
// ffGeneral: at most `precision` (1..18) significant digits, half away from zero, no
// trailing zeros; plain when 1E-4 <= |x| and the rounded value has at most `precision`
// integer digits, else "1.5E-7" / "1E20" (no "+"; `digits` (0..4) is the least number of
// exponent digits).
// ffExponent: `precision` digits, "d.dddE+dd" with at least `digits` (0..4) exponent digits.
// ffFixed / ffNumber: `digits` (0..18) decimals, ffNumber with thousands separators; more
// integer digits than `precision` falls back to the ffGeneral text.
// ffCurrency: ffNumber with CurrencyString placed by CurrencyFormat / NegCurrFormat.
// NaN and infinities give "NAN", "INF", "-INF".
PLATFORM_API UnicodeString FloatToStr(Extended value);
PLATFORM_API UnicodeString FloatToStr(Extended value, const TFormatSettings& fs);
PLATFORM_API UnicodeString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits);
PLATFORM_API UnicodeString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits,
                                       const TFormatSettings& fs);

// Picture formatting: "0" digit, "#" optional digit, "." decimal separator, "," thousands,
// "E+0"/"E-0" exponent, '...' and "..." literal text, up to three sections
// "positive;negative;zero". Half away from zero on the decimal value (at most 18
// significant digits); a negative value in the first section gets "-" in front.
// An empty picture, and 1E18 or more without an exponent in the picture, give FloatToStr.
PLATFORM_API UnicodeString FormatFloat(const UnicodeString& picture, Extended value);
PLATFORM_API UnicodeString FormatFloat(const UnicodeString& picture, Extended value, const TFormatSettings& fs);

// --- text to floating point --------------------------------------------------
// Blanks (code 32) around, optional sign, decimal digits with at most one decimal
// separator (at least one digit in all), optional exponent "E"/"e" with optional sign and
// at least one digit. No thousands separators, no "INF"/"NAN", no hexadecimal.
// Values beyond the target range fail; values too small become 0.
PLATFORM_API bool TextToFloat(const char* buffer, Extended& value);
PLATFORM_API bool TextToFloat(const char* buffer, Extended& value, const TFormatSettings& fs);
PLATFORM_API bool TextToFloat(const WideChar* buffer, Extended& value);
PLATFORM_API bool TextToFloat(const WideChar* buffer, Extended& value, const TFormatSettings& fs);
// The form with a value kind: the pointer type is the target and `type` has to agree
// (fvExtended for Extended, fvCurrency for Currency), else the call fails.
PLATFORM_API bool TextToFloat(const char* buffer, Extended* value, TFloatValue type);
PLATFORM_API bool TextToFloat(const char* buffer, Extended* value, TFloatValue type, const TFormatSettings& fs);
PLATFORM_API bool TextToFloat(const WideChar* buffer, Extended* value, TFloatValue type);
PLATFORM_API bool TextToFloat(const WideChar* buffer, Extended* value, TFloatValue type,
                              const TFormatSettings& fs);
PLATFORM_API bool TextToFloat(const char* buffer, Currency* value, TFloatValue type);
PLATFORM_API bool TextToFloat(const char* buffer, Currency* value, TFloatValue type, const TFormatSettings& fs);
PLATFORM_API bool TextToFloat(const WideChar* buffer, Currency* value, TFloatValue type);
PLATFORM_API bool TextToFloat(const WideChar* buffer, Currency* value, TFloatValue type,
                              const TFormatSettings& fs);

// EConvertError "'text' is not a valid floating point value".
PLATFORM_API Extended StrToFloat(const UnicodeString& s);
PLATFORM_API Extended StrToFloat(const UnicodeString& s, const TFormatSettings& fs);
PLATFORM_API Extended StrToFloatDef(const UnicodeString& s, Extended def);
PLATFORM_API Extended StrToFloatDef(const UnicodeString& s, Extended def, const TFormatSettings& fs);
// The double forms round the text once, straight to double.
PLATFORM_API bool TryStrToFloat(const UnicodeString& s, Extended& value);
PLATFORM_API bool TryStrToFloat(const UnicodeString& s, Extended& value, const TFormatSettings& fs);
PLATFORM_API bool TryStrToFloat(const UnicodeString& s, double& value);
PLATFORM_API bool TryStrToFloat(const UnicodeString& s, double& value, const TFormatSettings& fs);

namespace Detail {
// Decimal form of a number: value = 0.Digits x 10^Exponent, Digits without leading or
// trailing zeros ("" for zero).
struct DecimalDigits {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
};
// A finite value rounded half away from zero, on its exact binary value, to at most
// maxSig significant digits and maxDec decimals (the rounding of FloatToStrF and FormatFloat).
PLATFORM_API DecimalDigits RoundDecimal(Extended value, int maxSig, int maxDec);
// Formats a decimal (already exact, e.g. a Currency) like FloatToStrF.
PLATFORM_API UnicodeString FormatDecimal(const DecimalDigits& d, TFloatFormat format, int precision, int digits,
                                         const TFormatSettings& fs);
// Appends FloatToStrF's text to out.
PLATFORM_API void AppendFloatText(std::u16string& out, Extended value, TFloatFormat format, int precision,
                                  int digits, const TFormatSettings& fs);
// Checks the float syntax and gives the plain ASCII form ("-12.5e3", '.' as separator).
PLATFORM_API bool NormalizeFloatText(std::u16string_view text, WideChar decimalSeparator, std::string& out);
}  // namespace Detail

}  // namespace System::Sysutils
