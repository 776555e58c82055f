// The grid's test hot key: from a string grid's key-down handler, Ctrl+F11 shows the grid's
// header row and current row in the string-grid view dialog, Ctrl+Shift+F11 all its rows.
// The key becomes 0 when it was taken; any other key or shift state is left alone.
#pragma once

#include "platform/Platform.h"

namespace BTL {

void ExecuteTestSupport(TStringGrid* grid, WORD& Key, TShiftState Shift);

}  // namespace BTL
