// The runtime's integer text rules (Val): leading blanks skipped, optional sign,
// decimal digits or hexadecimal after "$", "x", "X", "0x", "0X"; nothing may follow.
#pragma once

#include <string_view>

#include "platform/rtl/Rtl_types.h"

namespace System::Detail {

// range32: the 32-bit forms (decimal in int range, hexadecimal up to FFFFFFFF wrapping
// negative). Otherwise 64-bit (hexadecimal up to 16 digits wrapping).
PLATFORM_API bool ValInteger(std::u16string_view text, int64_t& value, bool range32);
PLATFORM_API bool ValInteger(std::string_view text, int64_t& value, bool range32);

}  // namespace System::Detail
