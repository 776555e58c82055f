#include "system/win/Win_createprocess.h"

#include <string>

#include "platform/win/Win_shellexec.h"
#include "system/win/Win_error.h"

namespace WIN {

namespace {

std::u16string Copy(const WideChar* text) { return text ? std::u16string(text) : std::u16string(); }
std::string Copy(const char* text) { return text ? std::string(text) : std::string(); }

template <class Info>
void FillStartup(Info& si, int show, bool withShow) {
  si = Info{};
  si.cb = sizeof si;
  if (withShow) {
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show);
  }
}

// One start in a new process group; the handles go to info.
bool Start(const WideChar* application, WideChar* commandLine, const WideChar* folder, int show, bool withShow,
           PROCESS_INFORMATION& info) {
  STARTUPINFOW si;
  FillStartup(si, show, withShow);
  return ::CreateProcessW(application, commandLine, nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP, nullptr,
                          folder, &si, &info) != FALSE;
}

bool Start(const char* application, char* commandLine, const char* folder, int show, bool withShow,
           PROCESS_INFORMATION& info) {
  STARTUPINFOA si;
  FillStartup(si, show, withShow);
  return ::CreateProcessA(application, commandLine, nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP, nullptr,
                          folder, &si, &info) != FALSE;
}

template <class Ch>
bool Detached(const Ch* application, Ch* commandLine, const Ch* folder, int show) {
  PROCESS_INFORMATION pi{};
  if (!Start(application, commandLine, folder, show, true, pi)) return false;
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return true;
}

// Waits for the process while the message loop runs.
bool WaitRunning(HANDLE process) {
  for (;;) {
    DWORD r = ::WaitForSingleObject(process, kExecWaitSliceMs);
    if (r == WAIT_OBJECT_0) return true;
    if (r != WAIT_TIMEOUT) return false;
    if (Vcl::Forms::Application) Vcl::Forms::Application->ProcessMessages();
  }
}

template <class Ch, class StartupInfo, class Create>
bool ExecWait(const Ch* application, const Ch* commandLine, int show, Create create) {
  StartupInfo si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_FORCEONFEEDBACK | STARTF_USESHOWWINDOW;
  si.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION pi{};
  auto line = Copy(commandLine);  // the call may write into it
  if (!create(application, commandLine ? line.data() : nullptr, &si, &pi)) {
    ThrowLastError();
    return false;
  }
  ::CloseHandle(pi.hThread);
  bool ok = false;
  try {
    ok = WaitRunning(pi.hProcess);
  } catch (...) {
    ::CloseHandle(pi.hProcess);
    throw;
  }
  ::CloseHandle(pi.hProcess);
  return ok;
}

}  // namespace

bool CreateProcessW(const WideChar* application, WideChar* commandLine, const WideChar* folder, int show) {
  return Detached(application, commandLine, folder, show);
}
bool CreateProcessW(const WideChar* application, WideChar* commandLine, int show) {
  return Detached<WideChar>(application, commandLine, nullptr, show);
}
bool CreateProcessW(const WideChar* application, WideChar* commandLine, PROCESS_INFORMATION& info) {
  return Start(application, commandLine, nullptr, 0, false, info);
}
bool CreateProcessW(const char* application, char* commandLine, const char* folder, int show) {
  return Detached(application, commandLine, folder, show);
}
bool CreateProcessW(const char* application, char* commandLine, int show) {
  return Detached<char>(application, commandLine, nullptr, show);
}
bool CreateProcessW(const char* application, char* commandLine, PROCESS_INFORMATION& info) {
  return Start(application, commandLine, nullptr, 0, false, info);
}

void ExecApplication(const WideChar* application, const WideChar* commandLine, int show) {
  UnicodeString folder;
  if (application && *application) folder = ExtractFileDir(UnicodeString(application));
  std::u16string line = Copy(commandLine);
  if (!Detached<WideChar>(application, commandLine ? line.data() : nullptr, folder.IsEmpty() ? nullptr : folder.c_str(),
                          show))
    ThrowLastError();
}

void ExecApplication(const char* application, const char* commandLine, int show) {
  AnsiString folder;
  if (application && *application) folder = AnsiString(ExtractFileDir(UnicodeString(application)));
  std::string line = Copy(commandLine);
  if (!Detached<char>(application, commandLine ? line.data() : nullptr, folder.IsEmpty() ? nullptr : folder.c_str(),
                      show))
    ThrowLastError();
}

bool ExecAndWait(const WideChar* application, const WideChar* commandLine, int show) {
  return ExecWait<WideChar, STARTUPINFOW>(application, commandLine, show,
                                          [](const WideChar* app, WideChar* line, STARTUPINFOW* si,
                                             PROCESS_INFORMATION* pi) {
                                            return ::CreateProcessW(app, line, nullptr, nullptr, FALSE,
                                                                    NORMAL_PRIORITY_CLASS, nullptr, nullptr, si, pi);
                                          });
}

bool ExecAndWait(const char* application, const char* commandLine, int show) {
  return ExecWait<char, STARTUPINFOA>(application, commandLine, show,
                                      [](const char* app, char* line, STARTUPINFOA* si, PROCESS_INFORMATION* pi) {
                                        return ::CreateProcessA(app, line, nullptr, nullptr, FALSE,
                                                                NORMAL_PRIORITY_CLASS, nullptr, nullptr, si, pi);
                                      });
}

bool WinExecAndWait(const WideChar* commandLine, int show) {
  return ExecAndWait(static_cast<const WideChar*>(nullptr), commandLine, show);
}
bool WinExecAndWait(const WideChar* commandLine) { return WinExecAndWait(commandLine, SW_SHOWNORMAL); }
bool WinExecAndWait(const char* commandLine, int show) {
  return ExecAndWait(static_cast<const char*>(nullptr), commandLine, show);
}
bool WinExecAndWait(const char* commandLine) { return WinExecAndWait(commandLine, SW_SHOWNORMAL); }

}  // namespace WIN

namespace BTL {

bool CreateProcessW(char* application, char* commandLine, int show) {
  return WIN::CreateProcessW(static_cast<const char*>(application), commandLine, show);
}
bool CreateProcessW(char* application, char* commandLine, PROCESS_INFORMATION& info) {
  return WIN::CreateProcessW(static_cast<const char*>(application), commandLine, info);
}
bool CreateProcessW(WideChar* application, WideChar* commandLine, int show) {
  return WIN::CreateProcessW(static_cast<const WideChar*>(application), commandLine, show);
}
bool CreateProcessW(WideChar* application, WideChar* commandLine, PROCESS_INFORMATION& info) {
  return WIN::CreateProcessW(static_cast<const WideChar*>(application), commandLine, info);
}
bool WinExecAndWait(const UnicodeString& commandLine, int show) { return WIN::WinExecAndWait(commandLine.c_str(), show); }
bool WinExecAndWait(const UnicodeString& commandLine) { return WIN::WinExecAndWait(commandLine.c_str()); }

void RestartApplication() {
  TApplication* app = Vcl::Forms::Application;
  if (!app) return;
  UnicodeString exe = app->ExeName();
  intptr_t result = reinterpret_cast<intptr_t>(
      ::ShellExecuteW(nullptr, nullptr, exe.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32) throw WIN::XWinError(static_cast<unsigned long>(result), u"ShellExecute");
  app->Terminate();
}

}  // namespace BTL
