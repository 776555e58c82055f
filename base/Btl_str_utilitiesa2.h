// 8-bit twins of the measurement texts: built with the wide functions, then narrowed.
#pragma once

#include "platform/Platform.h"

namespace BTL {

System::AnsiString MeasureFloatToStrA(long double value, int precision, int digits);
System::AnsiString GetLimitTextA(double upper, double lower, const char* unit);
System::AnsiString GetDateTimeLimitTextA(System::TDateTime upper, System::TDateTime lower, const char* unit);
// The micro sign is the byte 0xB5.
double GetUnitPrefixFactor(const System::AnsiString& unit);

System::AnsiString GetLimitText(const System::AnsiString& upper, const System::AnsiString& lower);
bool ValueWithUnitToDouble(const System::AnsiString& text, double& value);
bool ValueWithUnitToDoble(const System::AnsiString& text, double& value);

}  // namespace BTL
