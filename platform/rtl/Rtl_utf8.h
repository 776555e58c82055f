// Checks on UTF-8 byte texts.
#pragma once

#include <string_view>

#include "platform/rtl/Rtl_types.h"

namespace System {

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing
// above U+10FFFF, no sequence cut short.
PLATFORM_API bool IsUtf8(std::string_view s);

}  // namespace System
