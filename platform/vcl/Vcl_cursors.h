// Cursor numbers and their identifier texts ("crHourGlass").
#pragma once

#include <cstdint>

#include "platform/rtl/Rtl_string.h"

namespace System::Uitypes {

using TCursor = int16_t;

constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                  crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
                  crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15, crMultiDrag = -16,
                  crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21,
                  crSizeAll = -22, crSize = -22;

}  // namespace System::Uitypes

namespace Vcl::Controls {

using System::UnicodeString;
using namespace System::Uitypes;

// The identifier of a built-in cursor; false for any other number (registered cursors too).
PLATFORM_API bool CursorToIdent(int cursor, UnicodeString& ident);
// The cursor of an identifier, ignoring case; false when the text names none.
PLATFORM_API bool IdentToCursor(const UnicodeString& ident, int& cursor);
// The identifier, or the decimal number.
PLATFORM_API UnicodeString CursorToString(TCursor cursor);
// An identifier or a decimal number; otherwise EConvertError.
PLATFORM_API TCursor StringToCursor(const UnicodeString& text);

}  // namespace Vcl::Controls
