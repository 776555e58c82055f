// Process handles over /proc and pidfds: OpenProcess, TerminateProcess, the priority calls,
// and the process facts the tool-help and process-status units share.
//
// A handle from OpenProcess holds a pidfd, so it keeps naming the process it was opened for
// even when the process ends and its id is used again. Opening needs no rights (as with
// PROCESS_QUERY_LIMITED_INFORMATION on Windows); what a call may then do with another
// user's process is decided by the kernel (signal: EPERM → ERROR_ACCESS_DENIED; reading its
// executable: EACCES → ERROR_ACCESS_DENIED). The pseudo handle of GetCurrentProcess() stands
// for the own process with every right.
#pragma once

#include <string>
#include <vector>

#include "platform/win/Win_types.h"

constexpr DWORD PROCESS_TERMINATE = 0x0001;
constexpr DWORD PROCESS_VM_READ = 0x0010;
constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;
constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;
constexpr DWORD PROCESS_ALL_ACCESS = 0x1FFFFF;

constexpr DWORD IDLE_PRIORITY_CLASS = 0x40;
constexpr DWORD BELOW_NORMAL_PRIORITY_CLASS = 0x4000;
constexpr DWORD ABOVE_NORMAL_PRIORITY_CLASS = 0x8000;
constexpr DWORD HIGH_PRIORITY_CLASS = 0x80;
constexpr DWORD REALTIME_PRIORITY_CLASS = 0x100;

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// A handle to the process with that id, or null: ERROR_INVALID_PARAMETER when there is no
// such (running) process or the id is 0. inheritHandle has no effect.
PLATFORM_API HANDLE OpenProcess(DWORD desiredAccess, BOOL inheritHandle, DWORD processId);
namespace Win::Detail {
// TerminateProcess on a handle of OpenProcess (children started by CreateProcessW are ended
// by their own handle kind): sends SIGTERM, so the process may clean up; it ends by the
// signal, so exitCode is not what a waiting parent sees. Needs PROCESS_TERMINATE (else
// ERROR_ACCESS_DENIED); a process that has already ended: ERROR_ACCESS_DENIED, as on Windows.
// TRUE once the signal is sent; handled is false when the handle is not of OpenProcess.
PLATFORM_API BOOL TerminateOpenedProcess(HANDLE process, UINT exitCode, bool& handled);
}  // namespace Win::Detail

// The command line of the own process as Windows programs see theirs: the arguments of
// /proc/self/cmdline (UTF-8) joined by blanks, each one holding a blank, a tab or a quote, or
// empty, quoted so that the Windows rules of CreateProcessW read it back. Built once; the
// text lives as long as the process.
PLATFORM_API LPWSTR GetCommandLineW();

// The pseudo handle of the calling thread (the only thread handle of the layer).
PLATFORM_API HANDLE GetCurrentThread();
// Priorities are recorded only, nothing changes the scheduling: the class of the own process
// (process-wide, NORMAL_PRIORITY_CLASS at start) and the priority of each thread
// (THREAD_PRIORITY_NORMAL at start). Another process: ERROR_ACCESS_DENIED; an unknown
// class or priority: ERROR_INVALID_PARAMETER; a handle that is not the own process or the
// calling thread: ERROR_INVALID_HANDLE.
PLATFORM_API BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
PLATFORM_API DWORD GetPriorityClass(HANDLE process);  // 0 on failure
PLATFORM_API BOOL SetThreadPriority(HANDLE thread, int priority);
PLATFORM_API int GetThreadPriority(HANDLE thread);  // THREAD_PRIORITY_ERROR_RETURN on failure

namespace Win {

// The ids of the running processes (zombies left out), ascending.
PLATFORM_API std::vector<DWORD> RunningProcessIds();
// The full path of the process's executable (UTF-8); empty with the last error set when it
// cannot be read (ERROR_ACCESS_DENIED for a process of another user, ERROR_INVALID_PARAMETER
// for a process without one, such as a kernel thread, or one that has ended).
PLATFORM_API std::string ProcessExecutablePath(DWORD processId);
// The executable's file name without folder: from the path when it can be read, else the
// name the kernel keeps for the process (at most 15 bytes, or the first argument's file name
// when that starts with it). Empty only for a process that has ended.
PLATFORM_API std::string ProcessExecutableName(DWORD processId);
// Whether the process runs under the calling user (its real user id is ours). Windows code
// would ask the process token for its user.
PLATFORM_API bool IsProcessOfCurrentUser(DWORD processId);
// The process id behind a process handle that grants the access (the own process for the
// pseudo handle), or 0 with the last error: ERROR_INVALID_HANDLE, ERROR_ACCESS_DENIED for a
// right not granted (PROCESS_QUERY_INFORMATION grants the limited query too), ERROR_INVALID_PARAMETER when the process has ended.
PLATFORM_API DWORD ProcessIdOfHandle(HANDLE process, DWORD access);

}  // namespace Win
