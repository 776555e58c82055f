#include "system/win/Win_createprocess.h"

#include <string>

#include "platform/win/Win_createprocess.h"
#include "system/win/Win_error.h"

namespace WIN {

namespace {

// Detached start: the new process is left to run on its own (the layer keeps no process
// handles, so there are none to close).
bool CreateDetached(const WideChar* application, const WideChar* commandLine, const WideChar* folder, int show) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION pi{};
  // The system may write into the command line: hand it a copy of its own.
  std::u16string line = commandLine ? std::u16string(commandLine) : std::u16string();
  return ::CreateProcessW(application, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP, nullptr,
                          folder, &si, &pi) != FALSE;
}

}  // namespace

void ExecApplication(const WideChar* application, const WideChar* commandLine, int show) {
  UnicodeString folder;
  if (application && *application) folder = ExtractFileDir(UnicodeString(application));
  if (!CreateDetached(application, commandLine, folder.IsEmpty() ? nullptr : folder.c_str(), show)) ThrowLastError();
}

}  // namespace WIN
