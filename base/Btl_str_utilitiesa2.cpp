#include "base/Btl_str_utilitiesa2.h"

#include "base/Btl_str_stringutilitiesfind.h"
#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_utilitiesw2.h"

namespace BTL {

using System::AnsiString;
using System::UnicodeString;

AnsiString MeasureFloatToStrA(long double value, int precision, int digits) {
  return AnsiString(MeasureFloatToStrW(value, precision, digits));
}

AnsiString GetLimitTextA(double upper, double lower, const char* unit) {
  const UnicodeString wide = unit ? UnicodeString(unit) : UnicodeString();
  return AnsiString(GetLimitTextW(upper, lower, unit ? wide.c_str() : nullptr));
}

AnsiString GetDateTimeLimitTextA(System::TDateTime upper, System::TDateTime lower, const char* unit) {
  const UnicodeString wide = unit ? UnicodeString(unit) : UnicodeString();
  return AnsiString(GetDateTimeLimitTextW(upper, lower, unit ? wide.c_str() : nullptr));
}

// Code page 1252 widens 0xB5 to U+00B5 and leaves every other prefix letter as it is.
double GetUnitPrefixFactor(const AnsiString& unit) { return GetUnitPrefixFactor(UnicodeString(unit)); }

AnsiString GetLimitText(const AnsiString& upper, const AnsiString& lower) {
  return AnsiString(GetLimitText(UnicodeString(upper), UnicodeString(lower)));
}

// The scanner runs on the widened text (one character per byte, so positions agree); the
// number is converted as 8-bit text.
bool ValueWithUnitToDouble(const AnsiString& text, double& value) {
  const AnsiString t = System::Sysutils::TrimLeft(text);
  int start = 0;
  const AnsiString number(Cut1stFloat(UnicodeString(t), start));
  double v;
  if (!ToDouble(number, v)) return false;
  const int after = start + number.Length();
  if (after <= t.Length()) v *= GetUnitPrefixFactor(t.SubString(after, t.Length() - after + 1));
  value = v;
  return true;
}

bool ValueWithUnitToDoble(const AnsiString& text, double& value) { return ValueWithUnitToDouble(text, value); }

}  // namespace BTL
