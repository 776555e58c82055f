// The measurement dispatch of the tester module: which row of its table a measurement's
// function text takes.
#pragma once

#include "platform/Platform.h"

namespace QUORV_M {

// The 1-based row of the dispatch table for the function text (upper-cased here; rows are
// tried in order, the first match decides); 0 when no row matches.
int DispatchRowOf(const System::AnsiString& functionText);

}  // namespace QUORV_M
