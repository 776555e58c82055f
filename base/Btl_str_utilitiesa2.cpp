#include "base/Btl_str_utilitiesa2.h"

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

}  // namespace BTL
