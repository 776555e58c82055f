// Measurement values and limits as short texts («12.5», «<= 10.0 V», «5.0 ... 10.0 A») and
// values typed with an SI prefix («4.7 k», «30 mA») read back as plain numbers.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// precision -1 means 6; digits -1 means the general format, else the fixed format with that
// many decimals. Values that do not round into -999999 .. 999999 are written as their integer
// part (64-bit, so no wrap-around).
System::UnicodeString MeasureFloatToStrW(long double value, int precision, int digits);

// A limit of 0 is no limit on that side. A non-empty result gets " " and the unit when
// the unit pointer is not null.
System::UnicodeString GetLimitTextW(double upper, double lower, const System::WideChar* unit);
// The same with each limit written as a time of day (TimeToStr).
System::UnicodeString GetDateTimeLimitTextW(System::TDateTime upper, System::TDateTime lower,
                                            const System::WideChar* unit);

// Limit text of two typed limits (trimmed, not reformatted, no unit): "<= upper", ">= lower"
// or "lower ... upper"; the empty text when they are no numbers or both are "0".
System::UnicodeString GetLimitText(const System::UnicodeString& upper, const System::UnicodeString& lower);

// Factor of the SI prefix that the first character of the unit stands for; 1 for none.
double GetUnitPrefixFactor(const System::UnicodeString& unit);
// The factor that turns a value in `unit` into `target`.
double GetUnitFactor(const System::UnicodeString& unit, const System::UnicodeString& target);

// Reads the first number of the text and scales it by the prefix of the unit after it
// («4.7 k» is 4700, «30mA» 0.03). False, with the value unchanged, when there is no number.
bool ValueWithUnitToDouble(const System::UnicodeString& text, double& value);
bool ValueWithUnitToDoble(const System::UnicodeString& text, double& value);
double ValueWithUnitToDoubleDef(const System::UnicodeString& text, double def);

}  // namespace BTL
