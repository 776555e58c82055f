// Texts of the tester turned into values and back: measured values with comparison prefix
// and unit, unit factors, dates in the tester's two layouts, text replacement and tokens,
// the RCD-type marker of host comments, RTF comments as plain text, new GUID texts.
// Free functions without state; none raises on bad input.
#pragma once

#include <string_view>
#include <utility>

#include "platform/Platform.h"

namespace QUORV_M {

using System::AnsiString;
using System::TDateTime;
using System::UnicodeString;
using System::WideChar;

// A measured value scaled for the host: "---" stays "---", a text without any digit comes
// back as read. A leading ">" or "<" is put back unless dropPrefix. The number is read with
// "." or "," as decimal mark, multiplied by factor, cut toward zero after `decimals`
// decimals (12 significant digits first, so 0.57 stays 0.57) and written in the locale.
UnicodeString ScaleMeasuredValue(const UnicodeString& value, double factor, bool dropPrefix, int decimals);
// The first run of digits and ".,-+<>" in the text, "," turned into "."; empty without one.
UnicodeString ExtractFirstNumber(const UnicodeString& text);
// "&gt;999 kOhm" -> (">999", "kOhm"); a "?" unit stands for "Ohm".
std::pair<UnicodeString, UnicodeString> SplitValueAndUnit(const UnicodeString& measured);
// A leading ">" or "<" followed by the digits and ".,-+" of the text.
UnicodeString FilterNumericChars(const UnicodeString& text);
// The factor of a unit spelled exactly "mOhm", "Ohm", "kOhm", "MOhm", "GOhm" or their
// ampere kin; 1 for any other text.
double UnitFactor(const UnicodeString& unit);
// The factor that turns a value in `unit` into one in `target`; `unit` becomes the target.
// Spellings are matched ignoring case except for "m" and "M". An empty or unknown unit or
// target gives 1 and leaves `unit` as it is.
double ConvertUnitFactor(UnicodeString& unit, const UnicodeString& target);
// The integer part of ten times the number; a text that is no number comes back unchanged.
AnsiString NumberTextTimesTen(const AnsiString& text);
// Rounded half away from zero to `decimals`, then the fractional part dropped.
int RoundToDecimals(double value, int decimals);
// "dd.mm.yyyy hh:nn:ss" or, with a "-" in the text, "yyyy-mm-dd hh:nn:ss"; 0 when unreadable.
TDateTime ParseDateTime(const UnicodeString& text);
// The first occurrence of pattern replaced.
UnicodeString ReplaceFirst(const UnicodeString& text, const UnicodeString& pattern, const UnicodeString& replacement);
// The same on 8-bit text, byte for byte.
AnsiString ReplaceFirst8(const AnsiString& text, std::string_view pattern, std::string_view replacement);
// Replaces until no occurrence is left, searching again from the start after each one; a
// replacement that contains the pattern is applied in one pass from left to right.
UnicodeString ReplaceAll(const UnicodeString& text, const UnicodeString& pattern, const UnicodeString& replacement);
// The part of text before the first separator; it and the separator leave the text. Without
// the separator the whole text, and the text becomes empty.
UnicodeString TakeToken(AnsiString& text, WideChar separator);
// The first count texts with the separator between neighbours.
UnicodeString JoinTexts(const UnicodeString* texts, int count, const UnicodeString& separator);
// The type of "[RCD-TYP:<type>]" (marker in any case), empty without the marker.
AnsiString GetRcdTypeFromMarker(const UnicodeString& comment);
// Plain text of an RTF text, paragraph marks dropped.
UnicodeString RtfToPlain(const UnicodeString& rtf);
// A new random GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case); empty when the
// system gives none.
UnicodeString NewGuidString();

}  // namespace QUORV_M
