// Starting programs: CreateProcessW over posix_spawn.
//
// The program is lpApplicationName when given (used as it stands, "\" read as "/", no
// search), else the first token of the command line (searched in PATH when it has no
// delimiter). The command line becomes the argument vector by the Windows rules (blanks
// and tabs separate outside quotes; 2n backslashes before a quote give n and the quote
// toggles quoting, 2n+1 give n and a literal quote; "" inside quotes is one quote; the
// first token ends at the first blank unless it is quoted); no shell ever sees it.
// The working folder is set in the child before the program starts. CREATE_NEW_PROCESS_GROUP
// puts the child into a group of its own; the show mode has no effect (no window system).
// hProcess and hThread are handles of the layer's table (the thread handle stands for the
// process too: waiting on it waits for the process); the caller closes both. The layer reaps
// the child when it ends, whether or not a handle is still open, so a detached start whose
// handles are closed at once leaves no zombie.
#pragma once

#include <string>
#include <vector>

#include "platform/win/Win_files.h"
#include "platform/win/Win_handles.h"
#include "platform/win/Win_types.h"

constexpr DWORD CREATE_NEW_PROCESS_GROUP = 0x200;
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x20;
constexpr DWORD STARTF_USESHOWWINDOW = 0x1;
constexpr DWORD STARTF_FORCEONFEEDBACK = 0x40;
constexpr WORD SW_HIDE = 0;
constexpr WORD SW_SHOWNORMAL = 1;

namespace Win {
// The start-up record of CreateProcessW and CreateProcessA; Text is the form's text pointer.
template <class Text>
struct StartupInfo {
  DWORD cb = 0;
  Text lpReserved = nullptr;
  Text lpDesktop = nullptr;
  Text lpTitle = nullptr;
  DWORD dwX = 0;
  DWORD dwY = 0;
  DWORD dwXSize = 0;
  DWORD dwYSize = 0;
  DWORD dwXCountChars = 0;
  DWORD dwYCountChars = 0;
  DWORD dwFillAttribute = 0;
  DWORD dwFlags = 0;
  WORD wShowWindow = 0;
  WORD cbReserved2 = 0;
  BYTE* lpReserved2 = nullptr;
  HANDLE hStdInput = nullptr;
  HANDLE hStdOutput = nullptr;
  HANDLE hStdError = nullptr;
};
}  // namespace Win

struct STARTUPINFOW : Win::StartupInfo<LPWSTR> {};
using LPSTARTUPINFOW = STARTUPINFOW*;

struct PROCESS_INFORMATION {
  HANDLE hProcess = nullptr;
  HANDLE hThread = nullptr;
  DWORD dwProcessId = 0;
  DWORD dwThreadId = 0;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// TRUE when the program runs. FALSE with the last error: ERROR_FILE_NOT_FOUND (no program,
// or it does not exist), ERROR_PATH_NOT_FOUND (working folder missing), ERROR_ACCESS_DENIED
// (not executable). Security attributes, handle inheritance and the environment block are
// not supported: the child gets the caller's environment and no handles besides 0, 1 and 2.
PLATFORM_API BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                                 LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                                 LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                                 LPPROCESS_INFORMATION processInformation);

struct STARTUPINFOA : Win::StartupInfo<LPSTR> {};
using LPSTARTUPINFOA = STARTUPINFOA*;

// The same with texts of code page 1252.
PLATFORM_API BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                                 LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                                 LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                                 LPPROCESS_INFORMATION processInformation);

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD STILL_ACTIVE = 259;
constexpr WORD SW_SHOWDEFAULT = 10;

// Waits for a process (or its thread handle) to end: WAIT_OBJECT_0 when it has ended,
// WAIT_TIMEOUT when ms of platform time passed first (INFINITE: no limit), WAIT_FAILED with
// ERROR_INVALID_HANDLE for a handle that is no process.
PLATFORM_API DWORD WaitForSingleObject(HANDLE handle, DWORD ms);
// STILL_ACTIVE while the process runs; then its exit status, the code given to
// TerminateProcess when that ended it, or 128 + the signal number when another signal did.
PLATFORM_API BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
// Ends the process with SIGKILL (unconditional, as on Windows); its exit code becomes
// exitCode. A process that has already ended: FALSE with ERROR_ACCESS_DENIED.
PLATFORM_API BOOL TerminateProcess(HANDLE process, UINT exitCode);

namespace Win {
// The argument vector that CreateProcessW makes of a command line.
PLATFORM_API std::vector<std::u16string> SplitCommandLine(const std::u16string& commandLine);
}  // namespace Win
