// Process-status functions over /proc.
//
// A process has one module here, its executable: K32EnumProcessModules lists only that (the
// shared libraries are not listed), and a null module names it too. Module handles of other
// processes are tokens for these calls only.
#pragma once

#include "platform/win/Win_module.h"
#include "platform/win/Win_types.h"

// Windows field order; the size fields native. Filled from /proc/<pid>/status and stat:
// WorkingSetSize = resident size (VmRSS), PeakWorkingSetSize = VmHWM, PageFaultCount = minor
// and major faults. Linux keeps no pool quotas nor a page-file charge: those fields are 0.
struct PROCESS_MEMORY_COUNTERS {
  DWORD cb;
  DWORD PageFaultCount;
  SIZE_T PeakWorkingSetSize;
  SIZE_T WorkingSetSize;
  SIZE_T QuotaPeakPagedPoolUsage;
  SIZE_T QuotaPagedPoolUsage;
  SIZE_T QuotaPeakNonPagedPoolUsage;
  SIZE_T QuotaNonPagedPoolUsage;
  SIZE_T PagefileUsage;
  SIZE_T PeakPagefileUsage;
};
using PPROCESS_MEMORY_COUNTERS = PROCESS_MEMORY_COUNTERS*;

// Fills ids with up to cb / 4 running process ids (ascending); *bytesReturned = 4 × count.
PLATFORM_API BOOL K32EnumProcesses(DWORD* ids, DWORD cb, DWORD* bytesReturned);
// The executable's module handle if cb has room for it; *needed = the size of one handle.
// Needs PROCESS_QUERY_INFORMATION and PROCESS_VM_READ; a process whose executable cannot be
// read: FALSE with ERROR_ACCESS_DENIED (another user's) or ERROR_PARTIAL_COPY.
PLATFORM_API BOOL K32EnumProcessModules(HANDLE process, HMODULE* modules, DWORD cb, DWORD* needed);
// The executable's file name (base name) / full path; cut to size − 1 characters with the
// NUL. Returns the count copied, 0 with the last error on failure (as above).
PLATFORM_API DWORD K32GetModuleBaseNameW(HANDLE process, HMODULE module, LPWSTR baseName, DWORD size);
PLATFORM_API DWORD K32GetModuleFileNameExW(HANDLE process, HMODULE module, LPWSTR fileName, DWORD size);
// Needs PROCESS_QUERY_INFORMATION or PROCESS_QUERY_LIMITED_INFORMATION, and PROCESS_VM_READ;
// cb smaller than the record: ERROR_INSUFFICIENT_BUFFER.
PLATFORM_API BOOL K32GetProcessMemoryInfo(HANDLE process, PPROCESS_MEMORY_COUNTERS counters, DWORD cb);

constexpr DWORD ERROR_PARTIAL_COPY = 299;
