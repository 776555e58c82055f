// The module string table behind LoadStr. Without resource files the texts are registered
// by code (one table for the process).
#pragma once

#include "platform/rtl/Rtl_string.h"

namespace System::Sysutils {

// The text of the id; "" when the table has none.
PLATFORM_API UnicodeString LoadStr(int ident);
// Adds or replaces the text of an id.
PLATFORM_API void RegisterResourceString(int ident, const UnicodeString& text);
PLATFORM_API void UnregisterResourceString(int ident);

}  // namespace System::Sysutils
