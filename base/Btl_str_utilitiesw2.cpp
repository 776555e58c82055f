#include "base/Btl_str_utilitiesw2.h"

#include <cmath>
#include <cstdint>

#include "base/Btl_str_stringutilitiesfind.h"
#include "base/Btl_str_utilitiesw.h"

namespace BTL {

namespace {

using System::UnicodeString;
using System::WideChar;

// Trailing zeros of the decimals go (an exponent part stays); a bare integer gets ".0".
UnicodeString CleanDecimals(UnicodeString text, WideChar sep) {
  const int sepPos = text.Pos(UnicodeString(sep));
  int ePos = text.Pos(UnicodeString(u"E"));
  if (sepPos == 0) {
    if (ePos == 0) text += UnicodeString(sep) + u"0";
    return text;
  }
  if (ePos < sepPos) ePos = 0;
  const int fracEnd = ePos ? ePos - 1 : text.Length();  // last character of the decimals
  int last = fracEnd;
  while (last > sepPos && text[last] == u'0') --last;
  if (last < fracEnd) text.Delete(last + 1, fracEnd - last);
  if (last == sepPos) text.Insert(UnicodeString(u"0"), sepPos + 1);
  return text;
}

template <class Limit, class ToText>
UnicodeString LimitText(Limit upper, Limit lower, const WideChar* unit, ToText toText) {
  const double up = double(upper), lo = double(lower);
  UnicodeString result;
  if (up != 0 && lo != 0) {
    if (up == lo)
      result = u" = " + toText(upper);
    else if (lo < up)
      result = toText(lower) + u" ... " + toText(upper);
    else
      result = toText(upper) + u" ... " + toText(lower);
  } else if (up != 0) {
    result = u" <= " + toText(upper);
  } else if (lo != 0) {
    result = u" >= " + toText(lower);
  }
  if (!result.IsEmpty() && unit) result += u" " + UnicodeString(unit);
  return result;
}

}  // namespace

UnicodeString MeasureFloatToStrW(long double value, int precision, int digits) {
  namespace S = System::Sysutils;
  // Up to six integer digits once rounded (999999.4 still counts as a measurement value).
  if (value <= -999999.5L || value >= 999999.5L) {
    // 64 bits: 5 GOhm in Ohm does not wrap.
    const long double whole = std::trunc(value);
    if (whole > -9223372036854775808.0L && whole < 9223372036854775808.0L)
      return S::IntToStr(static_cast<long long>(whole));
    return S::FloatToStrF(whole, S::ffGeneral, 18, 0);
  }
  const int p = precision == -1 ? 6 : precision;
  UnicodeString text =
      digits == -1 ? S::FloatToStrF(value, S::ffGeneral, p, 0) : S::FloatToStrF(value, S::ffFixed, p, digits);
  if (digits != 0) text = CleanDecimals(text, S::FormatSettings.DecimalSeparator);
  return text;
}

UnicodeString GetLimitTextW(double upper, double lower, const WideChar* unit) {
  return LimitText(upper, lower, unit, [](double v) { return MeasureFloatToStrW(v, -1, -1); });
}

UnicodeString GetDateTimeLimitTextW(System::TDateTime upper, System::TDateTime lower, const WideChar* unit) {
  return LimitText(upper, lower, unit, [](System::TDateTime v) { return System::Sysutils::TimeToStr(v); });
}

UnicodeString GetLimitText(const UnicodeString& upper, const UnicodeString& lower) {
  const UnicodeString up = System::Sysutils::Trim(upper), lo = System::Sysutils::Trim(lower);
  if (up.IsEmpty() && IsDouble(lo)) return u">= " + lo;
  if (lo.IsEmpty() && IsDouble(up)) return u"<= " + up;
  if (IsDouble(up) && IsDouble(lo) && !(up == u"0" && lo == u"0")) return lo + u" ... " + up;
  return UnicodeString();
}

double GetUnitPrefixFactor(const UnicodeString& unit) {
  const UnicodeString u = System::Sysutils::TrimLeft(unit);
  if (u.IsEmpty()) return 1;
  switch (u[1]) {
    case u'E': return 1e18;
    case u'P': return 1e15;
    case u'T': return 1e12;
    case u'G': return 1e9;
    case u'M': return 1e6;
    case u'K':
    case u'k': return 1e3;
    case u'h': return 1e2;
    case u'd': return u.Length() > 1 && u[2] == u'a' ? 1e1 : 1e-1;
    case u'c': return 1e-2;
    case u'm': return 1e-3;
    case u'\u00B5': return 1e-6;
    case u'n': return 1e-9;
    case u'p': return 1e-12;
    case u'f': return 1e-15;
    case u'a': return 1e-18;
    default: return 1;
  }
}

double GetUnitFactor(const UnicodeString& unit, const UnicodeString& target) {
  return GetUnitPrefixFactor(unit) / GetUnitPrefixFactor(target);
}

bool ValueWithUnitToDouble(const UnicodeString& text, double& value) {
  const UnicodeString t = System::Sysutils::TrimLeft(text);
  int start = 0;
  const UnicodeString number = Cut1stFloat(t, start);
  double v;
  if (!ToDouble(number, v)) return false;
  const int after = start + number.Length();
  if (after <= t.Length()) v *= GetUnitPrefixFactor(t.SubString(after, t.Length() - after + 1));
  value = v;
  return true;
}

bool ValueWithUnitToDoble(const UnicodeString& text, double& value) { return ValueWithUnitToDouble(text, value); }

double ValueWithUnitToDoubleDef(const UnicodeString& text, double def) {
  double value = def;
  return ValueWithUnitToDouble(text, value) ? value : def;
}

}  // namespace BTL
