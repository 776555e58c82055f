// Finds the first integer or floating-point number inside an arbitrary text.
// Positions are 1-based; a miss gives start 0 and length 0.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// A run of ASCII digits, with a "+" or "-" directly before it taken along.
bool Find1stInt(const System::UnicodeString& text, int& start, int& length);
// As Find1stInt, then a decimal separator (the locale's, "." or ",") with digits, then "E" or
// "e" with an optionally signed exponent of at least one digit.
bool Find1stFloat(const System::UnicodeString& text, int& start, int& length);
// The text of the first number (empty when there is none) and its start.
System::UnicodeString Cut1stFloat(const System::UnicodeString& text, int& start);
System::UnicodeString Cut1stFloat(const System::UnicodeString& text);

}  // namespace BTL
