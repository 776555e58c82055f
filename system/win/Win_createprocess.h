// Starting other programs.
#pragma once

#include "platform/Platform.h"

namespace WIN {

// Starts the program detached, in the folder part of application (the caller's current
// folder when there is no application or it has no folder part). application may be null:
// the program is then the first token of the command line. The command line is split into
// arguments by the Windows rules; no shell sees it. Throws the last error (ThrowLastError)
// when the program cannot be started.
void ExecApplication(const WideChar* application, const WideChar* commandLine, int show);

}  // namespace WIN
