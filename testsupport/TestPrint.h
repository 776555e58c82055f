// Readable UnicodeString values in GoogleTest messages.
#pragma once

#include <ostream>

#include "platform/rtl/Rtl_string.h"

namespace System {
inline void PrintTo(const UnicodeString& s, std::ostream* os) { *os << "u\"" << s.ToUtf8() << "\""; }
}  // namespace System
