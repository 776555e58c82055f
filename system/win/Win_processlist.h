// The processes of the machine: whether a program runs, how many copies, ending them, a walk
// over all of them, a process's name and memory use; and facts about the own process.
//
// Name matching: the snapshot functions compare the file-name part of the program (any
// folder dropped) with each process's executable file name, both lower-cased (case does not
// count). ProcessIsRunning compares module base names exactly.
#pragma once

#include "platform/Platform.h"

namespace WIN {

// Called with each process entry; true goes on, false stops the walk.
using FPtr_ProcessEntry = System::TClosure<bool(const PROCESSENTRY32W&)>;

// The Windows calls; a failure throws the last error (WIN::ThrowLastError: nothing is thrown
// while no error is pending or the application shuts down, and the caller sees the null or
// invalid handle, or 0).
HANDLE OpenProcess(unsigned long access, int inherit, unsigned long id);
HANDLE CreateToolhelp32Snapshot(unsigned long flags, unsigned long id);
void K32GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS& counters);
// The working set (resident bytes) of the process behind the handle, of the process with
// that id (opened and closed here), of the running process.
unsigned long K32GetProcessMemoryInfo(HANDLE process);
unsigned long K32GetProcessMemoryInfo(unsigned long id);
unsigned long K32GetProcessMemoryInfo();
// The working set of the process with that id; 0 for any failure, never throws.
unsigned long GetProcessMemoryInfoWithoutException(unsigned long id);

bool IsExeRunning(const UnicodeString& program);
void ForEachProcess(FPtr_ProcessEntry callback);
// Only the processes of that file name reach the callback.
void ForEachProcess(const UnicodeString& program, FPtr_ProcessEntry callback);
int CountProcesses(const UnicodeString& program);

// Terminates one (all false) or every (all true) matching process of the calling user; other
// users' processes never match. A program given with a folder matches only processes
// started from that file (the full path as the process reports it, links resolved); one
// given as a bare file name matches by name. Returns whether the last termination attempt
// succeeded; false when nothing matched.
// A process that cannot be opened does not stop the walk: the others are still handled. Its
// error is thrown (as XLastError, through ThrowLastError) after the walk when the request was
// not met: all was true, or no process was terminated. A process that ended by itself
// meanwhile is no failure.
bool KillProcess(const UnicodeString& program, bool all);

// Facts of the running process and the calling thread; a failure throws XLastError, also
// while the application shuts down.
class CSelfProcess {
 public:
  CSelfProcess() = delete;
  static int SetPriorityClass(unsigned long priorityClass);
  static unsigned long GetPriorityClass();
  static int SetPriority(int priority);
  static int GetPriority();
  static unsigned long GetProcessId();
  // The application object's executable (inside a host: the host's); without an application
  // object the executable running.
  static UnicodeString GetProcessFileName();
};

}  // namespace WIN

namespace BTL {

// The base name of the process's main module (for example "notepad.exe"); empty for any
// failure (processes of other users usually give an empty text). Never throws.
UnicodeString GetProcessName(unsigned long id);
// Whether a process runs whose module base name equals the name (case counts). Never throws.
bool ProcessIsRunning(UnicodeString name);

}  // namespace BTL
