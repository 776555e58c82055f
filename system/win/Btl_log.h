// The library's text log: each line is appended to the file, which is opened and closed again
// for every line, so it stays readable while the program runs and survives a crash.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// Replaces the log file's name; an empty name switches logging off. The name starts as the
// application folder + "Log.txt".
void SetLogFile(const UnicodeString& file);
// The current name (empty when logging is off).
UnicodeString GetLogFile();
// Appends text (8 bits, system code page) and CR LF; never fails visibly.
void Log(const UnicodeString& text);

}  // namespace BTL
