/*
 * Turns measured values, units, dates and delimited texts between the forms they are stored and
 * shown in. The functions keep no state between calls and answer unusable input with a neutral
 * result such as the text unchanged, an empty text, 0 or a factor of 1. A measurement typically
 * splits into number and unit, the unit pair gives a factor, and ScaleMeasuredValue applies it.
 * String positions count from 1, and Pos gives 0 when nothing is found.
 */
#include "addin/Qm_values.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "base/Btl_datetimeutilities.h"
#include "base/Btl_str_utilitiesa.h"
#include "platform/win/Win_guid.h"
#include "ui/draw/Btl_rtf2plain.h"

namespace QUORV_M {

namespace {

bool IsDigit(WideChar c) { return c >= u'0' && c <= u'9'; }

bool IsPrefix(WideChar c) { return c == u'<' || c == u'>'; }

bool HasDigit(const UnicodeString& text) {
  for (int i = 1; i <= text.Length(); ++i)
    if (IsDigit(text[i])) return true;
  return false;
}

// The longest number at the start of an ASCII text, "." as decimal mark; 0 when none.
double ReadNumberPrefix(const std::string& text) {
  // from_chars ignores the locale and stops at the first character that does not fit, so "1.5.2"
  // reads as 1.5. A number out of range also ends as 0.
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
  double value = 0;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  (void)end;
  return ec == std::errc() ? value : 0.0;
}

// value with at most 12 significant digits (hides the binary error of products like 0.57 * 100).
double RoundToSignificant12(double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  char buf[64];
  // Precision 11 counts the digits after the point; with the one before it that makes 12. 0.57 *
  // 100 is slightly below 57 in binary and comes back as exactly 57, where a plain trunc would
  // give 56.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 11);
  if (ec != std::errc()) return value;
  double rounded = value;
  std::from_chars(buf, end, rounded, std::chars_format::scientific);
  return rounded;
}

// The known spelling of a unit, ignoring case except for the "m"/"M" prefix; empty if unknown.
UnicodeString KnownUnit(const UnicodeString& unit) {
  auto base = [](const UnicodeString& text) -> UnicodeString {
    UnicodeString lower = text.LowerCase();
    if (lower == u"ohm") return u"Ohm";
    if (lower == u"a") return u"A";
    return UnicodeString();
  };
  // The whole unit is tried before a prefix is split off. "KOHM" is unknown as it stands, so K
  // becomes k and the rest Ohm, giving "kOhm". Case decides for m and M alone, as they mean 0.001
  // and 1000000.
  UnicodeString plain = base(unit);
  if (!plain.IsEmpty() || unit.Length() < 2) return plain;
  UnicodeString prefix;
  switch (unit[1]) {
    case u'm': prefix = u"m"; break;
    case u'M': prefix = u"M"; break;
    case u'k': case u'K': prefix = u"k"; break;
    case u'g': case u'G': prefix = u"G"; break;
    default: return UnicodeString();
  }
  plain = base(unit.SubString(2, unit.Length() - 1));
  return plain.IsEmpty() ? plain : prefix + plain;
}

}  // namespace

// Scales the number in a text and cuts it, without rounding, to the given decimals: ">1,5" with
// factor 1000 and 0 decimals gives ">1500", and "1.239" with factor 1 and 2 decimals gives 1.23.
// Text without a digit comes back as it is, and "---" anywhere gives "---" alone.
UnicodeString ScaleMeasuredValue(const UnicodeString& value, double factor, bool dropPrefix, int decimals) {
  if (value.IsEmpty()) return value;
  if (value.Pos(u"---") > 0) return u"---";
  if (!HasDigit(value)) return value;  // no measurement: never turn it into a zero
  UnicodeString text = value;
  UnicodeString prefix;
  // HasDigit has ruled out an empty text, so the first character exists.
  if (IsPrefix(text[1])) {
    prefix = UnicodeString(text[1]);
    text.Delete(1, 1);
  }
  std::string kept;
  // Drops blanks and unit letters and turns a comma into the point that ReadNumberPrefix expects.
  for (int i = 1; i <= text.Length(); ++i) {
    WideChar c = text[i];
    if (IsDigit(c) || c == u'+' || c == u'-' || c == u'.' || c == u'E' || c == u'e')
      kept += char(c);
    else if (c == u',')
      kept += '.';
  }
  double power = std::pow(10.0, decimals);
  // The rounding to 12 digits has to come before trunc, or products just below a whole number
  // would lose one unit in the last decimal.
  double scaled = std::trunc(RoundToSignificant12(ReadNumberPrefix(kept) * factor * power)) / power;
  if (scaled == 0) scaled = 0;  // no "-0"
  UnicodeString result = System::Sysutils::FloatToStr(scaled);
  return dropPrefix ? result : prefix + result;
}

// Takes the first unbroken run of number characters and turns commas into points: "R = 1,5 Ohm"
// gives "1.5". Text before the run is skipped, and the first other character after it ends the
// search.
UnicodeString ExtractFirstNumber(const UnicodeString& text) {
  UnicodeString number;
  for (int i = 1; i <= text.Length(); ++i) {
    WideChar c = text[i];
    bool collect = IsDigit(c) || c == u'.' || c == u',' || c == u'-' || c == u'+' || IsPrefix(c);
    if (collect)
      number += c == u',' ? u'.' : c;
    else if (!number.IsEmpty())
      break;
  }
  return number;
}

std::pair<UnicodeString, UnicodeString> SplitValueAndUnit(const UnicodeString& measured) {
  // The escaped signs are turned back first, so that the prefix is a single character. "&lt;0,5
  // MOhm" then gives "<0,5" and "MOhm"; the comma stays.
  UnicodeString text = ReplaceFirst(ReplaceFirst(measured, u"&lt;", u"<"), u"&gt;", u">");
  UnicodeString number;
  if (!text.IsEmpty() && IsPrefix(text[1])) {
    number = UnicodeString(text[1]);
    text.Delete(1, 1);
  }
  int n = 0;
  while (n < text.Length()) {
    WideChar c = text[n + 1];
    if (!(IsDigit(c) || c == u'+' || c == u',' || c == u'-' || c == u'.' || c == u'E' || c == u'e')) break;
    ++n;
  }
  number += text.SubString(1, n);
  // A question mark in the unit stands for the ohm sign, so "k?" becomes "kOhm".
  UnicodeString unit = ReplaceFirst(text.SubString(n + 1, text.Length() - n), u"?", u"Ohm").Trim();
  return {number, unit};
}

// Unlike ExtractFirstNumber it does not stop at other characters but leaves them out, so "12 a 34"
// gives "1234", and commas stay commas. A < or > is kept only in first place.
UnicodeString FilterNumericChars(const UnicodeString& text) {
  if (text.IsEmpty()) return text;
  UnicodeString result;
  int from = 1;
  if (IsPrefix(text[1])) {
    result = UnicodeString(text[1]);
    from = 2;
  }
  for (int i = from; i <= text.Length(); ++i) {
    WideChar c = text[i];
    if (IsDigit(c) || c == u'.' || c == u',' || c == u'-' || c == u'+') result += c;
  }
  return result;
}

// Compares exact spellings, so a unit has to go through KnownUnit first, as ConvertUnitFactor
// does. Ohm, A and unknown units all give 1.
double UnitFactor(const UnicodeString& unit) {
  if (unit == u"mOhm" || unit == u"mA") return 0.001;
  if (unit == u"kOhm" || unit == u"kA") return 1000;
  if (unit == u"MOhm" || unit == u"MA") return 1000000;
  if (unit == u"GOhm" || unit == u"GA") return 1000000000;
  return 1;
}

// unit is changed to the target's known spelling only when both units are known; otherwise it
// stays and the factor is 1. "kohm" with target "MOHM" gives 1000 / 1000000 = 0.001, and unit
// becomes "MOhm".
double ConvertUnitFactor(UnicodeString& unit, const UnicodeString& target) {
  if (unit.IsEmpty() || target.IsEmpty()) return 1;
  UnicodeString from = KnownUnit(unit);
  UnicodeString to = KnownUnit(target);
  if (from.IsEmpty() || to.IsEmpty()) return 1;
  double targetFactor = UnitFactor(to);
  if (targetFactor == 0) return 1;
  unit = to;
  return UnitFactor(from) / targetFactor;
}

AnsiString NumberTextTimesTen(const AnsiString& text) {
  if (!BTL::IsDouble(text)) return text;
  AnsiString product = System::Sysutils::FloatToStr(BTL::ToDoubleEx(text) * 10);
  // FloatToStr writes the decimal separator of the current format settings, so both are looked
  // for. The decimals are cut off, not rounded: "1.25" gives 12.5 and then "12".
  int cut = product.Pos(".");
  if (cut == 0) cut = product.Pos(",");
  if (cut > 0) product = product.SubString(1, cut - 1);
  return product;
}

// Rounds at the given decimal, halves away from zero, then drops the decimals: 2.96 with 1 decimal
// becomes 30 / 10 = 3, while 2.94 becomes 29 / 10 and ends as 2.
int RoundToDecimals(double value, int decimals) {
  double power = std::pow(10.0, decimals);
  double product = value * power;
  double rounded = product >= 0 ? std::floor(product + 0.5) : std::ceil(product - 0.5);
  double result = std::trunc(rounded / power);
  // NaN fails both comparisons below and would reach the cast, which is undefined for it and for
  // values outside int; hence this test and the two limits come first.
  if (std::isnan(result)) return 0;
  if (result >= double(INT_MAX)) return INT_MAX;
  if (result <= double(INT_MIN)) return INT_MIN;
  return int(result);
}

// A hyphen anywhere selects the year-first layout. A text that does not parse gives 0.0 instead of
// an exception, so callers have to treat 0.0 as no date.
TDateTime ParseDateTime(const UnicodeString& text) {
  UnicodeString layout = text.Pos(u"-") > 0 ? u"yyyy-mm-dd hh:nn:ss" : u"dd.mm.yyyy hh:nn:ss";
  try {
    return BTL::StrToDateTime(layout, text);
  } catch (...) {
    return TDateTime(0.0);
  }
}

UnicodeString ReplaceFirst(const UnicodeString& text, const UnicodeString& pattern, const UnicodeString& replacement) {
  int at = text.Pos(pattern);
  if (at == 0) return text;
  UnicodeString result = text;
  result.Delete(at, pattern.Length());
  result.Insert(replacement, at);
  return result;
}

// Works on bytes. With an empty pattern, find gives 0 and the replacement goes in front of the
// text.
AnsiString ReplaceFirst8(const AnsiString& text, std::string_view pattern, std::string_view replacement) {
  const std::string_view s(text.str());
  const size_t at = s.find(pattern);
  if (at == std::string_view::npos) return text;
  // Built by appending: no -Wrestrict false positive in optimised builds.
  std::string out(s.substr(0, at));
  out.append(replacement);
  out.append(s.substr(at + pattern.size()));
  return AnsiString(std::string_view(out));
}

// Works in two ways. If the replacement contains the pattern, one pass leaves inserted text alone:
// "a" to "aa" turns "aba" into "aabaa". Otherwise the search restarts after each change, so
// matches that arise from a replacement go too: "--" to "-" turns "----" into "-".
UnicodeString ReplaceAll(const UnicodeString& text, const UnicodeString& pattern, const UnicodeString& replacement) {
  if (pattern.IsEmpty()) return text;
  if (replacement.Pos(pattern) > 0) {
    // Rescanning would find the replacement again and never end.
    UnicodeString result;
    UnicodeString rest = text;
    for (int at = rest.Pos(pattern); at > 0; at = rest.Pos(pattern)) {
      result += rest.SubString(1, at - 1) + replacement;
      rest = rest.SubString(at + pattern.Length(), rest.Length());
    }
    return result + rest;
  }
  UnicodeString result = text;
  while (result.Pos(pattern) > 0) result = ReplaceFirst(result, pattern, replacement);
  return result;
}

// Cuts the first token off text and returns it; repeated calls walk through the list. "a;;b" gives
// "a", an empty token and "b", so an empty result does not mean the end. Without a separator the
// rest is returned and text becomes empty.
UnicodeString TakeToken(AnsiString& text, WideChar separator) {
  AnsiString sep = AnsiString(UnicodeString(separator));
  int at = sep.IsEmpty() ? 0 : text.Pos(sep.SubString(1, 1));
  if (at == 0) {
    UnicodeString all = text;
    text = AnsiString();
    return all;
  }
  UnicodeString token = text.SubString(1, at - 1);
  text.Delete(1, at);
  return token;
}

UnicodeString JoinTexts(const UnicodeString* texts, int count, const UnicodeString& separator) {
  UnicodeString result;
  for (int i = 0; i < count; ++i) {
    if (i > 0) result += separator;
    result += texts[i];
  }
  return result;
}

AnsiString GetRcdTypeFromMarker(const UnicodeString& comment) {
  static const UnicodeString marker = u"[RCD-TYP:";
  // The marker is searched for in an upper-case copy, but the value is taken from the original, so
  // "[rcd-typ:Ab]" is found and gives "Ab" with its case kept.
  int at = comment.IsEmpty() ? 0 : comment.UpperCase().Pos(marker);
  if (at == 0) return AnsiString();
  UnicodeString rest = comment.SubString(at + marker.Length(), comment.Length());
  return AnsiString(ReplaceFirst(rest, u"]", u""));
}

UnicodeString RtfToPlain(const UnicodeString& rtf) {
  if (rtf.IsEmpty()) return rtf;
  return BTL::CRTF2Plain(rtf, UnicodeString()).GetPlainText();
}

UnicodeString NewGuidString() {
  GUID guid{};
  if (CoCreateGuid(&guid) != S_OK) return UnicodeString();
  // A GUID in braces has 38 characters, and the closing zero makes 39. Failure of either call
  // gives an empty text, which callers have to expect.
  WideChar text[39] = {};
  if (StringFromGUID2(guid, text, 39) == 0) return UnicodeString();
  return UnicodeString(AnsiString(UnicodeString(text)));
}

}  // namespace QUORV_M
