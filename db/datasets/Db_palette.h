// Palette registration of the library's dataset components: a failing registration is shown
// in an error box (the application's, or the UI driver's before there is one) and goes no
// further.
#pragma once

#include <functional>

#include "platform/rtl/Rtl_string.h"

namespace DB {

// Runs `registration`; an Exception from it shows errorPrefix + its message with the page as
// the box's caption.
void RegisterOnPalette(const System::UnicodeString& page, const System::UnicodeString& errorPrefix,
                       const std::function<void()>& registration);

}  // namespace DB
