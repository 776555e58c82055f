// Shell special folders by CSIDL number, the starting points of the product's folders.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// The folder with a final delimiter; empty when the shell cannot resolve the number.
// Asks the shell on every call; never throws.
UnicodeString GetShellPath(int csidl);
// GetShellPath(CSIDL_COMMON_APPDATA).
UnicodeString GetCommonAppDataPath();

}  // namespace BTL
