// Starting other programs: detached, in the program's folder, or started and waited for.
#pragma once

#include "platform/Platform.h"
#include "platform/win/Win_createprocess.h"

namespace WIN {

// Detached starts: true when the program runs. No shell sees the command line; it is split
// into arguments by the Windows rules. The forms with a show mode close the new process's
// handles at once; the PROCESS_INFORMATION form hands them to the caller, who closes them.
bool CreateProcessW(const WideChar* application, WideChar* commandLine, const WideChar* folder, int show);
bool CreateProcessW(const WideChar* application, WideChar* commandLine, int show);
bool CreateProcessW(const WideChar* application, WideChar* commandLine, PROCESS_INFORMATION& info);
bool CreateProcessW(const char* application, char* commandLine, const char* folder, int show);
bool CreateProcessW(const char* application, char* commandLine, int show);
bool CreateProcessW(const char* application, char* commandLine, PROCESS_INFORMATION& info);

// Starts the program detached, in the folder part of application (the caller's current
// folder when there is no application or it has no folder part). application may be null:
// the program is then the first token of the command line. Throws the last error (ThrowLastError)
// when the program cannot be started.
void ExecApplication(const WideChar* application, const WideChar* commandLine, int show);
void ExecApplication(const char* application, const char* commandLine, int show);

// Starts the program and waits for its end. While it runs the message loop keeps running
// (the wait goes in slices of kExecWaitSliceMs, with Application->ProcessMessages between
// them), so the host does not freeze. A start that fails throws the last error (and gives
// false when ThrowLastError returns); true once the program has ended, false when the wait fails.
constexpr DWORD kExecWaitSliceMs = 50;
bool ExecAndWait(const WideChar* application, const WideChar* commandLine, int show);
bool ExecAndWait(const char* application, const char* commandLine, int show);
bool WinExecAndWait(const WideChar* commandLine, int show);
bool WinExecAndWait(const WideChar* commandLine);
bool WinExecAndWait(const char* commandLine, int show);
bool WinExecAndWait(const char* commandLine);

}  // namespace WIN

namespace BTL {

bool CreateProcessW(char* application, char* commandLine, int show);
bool CreateProcessW(char* application, char* commandLine, PROCESS_INFORMATION& info);
bool CreateProcessW(WideChar* application, WideChar* commandLine, int show);
bool CreateProcessW(WideChar* application, WideChar* commandLine, PROCESS_INFORMATION& info);
bool WinExecAndWait(const UnicodeString& commandLine, int show);
bool WinExecAndWait(const UnicodeString& commandLine);

// Starts a second copy of the running program (Application's ExeName) through the shell and
// asks the application to terminate. A shell error throws WIN::XWinError(result, "ShellExecute").
// Without an application object nothing happens.
void RestartApplication();

}  // namespace BTL
