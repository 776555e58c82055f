// Module identity of the Windows API over the dynamic loader: a module handle is the base
// address at which the executable or a shared library is mapped.
#pragma once

#include "platform/win/Win_types.h"

using SIZE_T = size_t;
using FARPROC = intptr_t (*)();
using PBOOL = BOOL*;

constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

constexpr DWORD MEM_COMMIT = 0x1000;
constexpr DWORD MEM_PRIVATE = 0x20000;
constexpr DWORD MEM_IMAGE = 0x1000000;

struct MEMORY_BASIC_INFORMATION {
  void* BaseAddress = nullptr;
  void* AllocationBase = nullptr;
  DWORD AllocationProtect = 0;
  SIZE_T RegionSize = 0;
  DWORD State = 0;
  DWORD Protect = 0;
  DWORD Type = 0;
};
using PMEMORY_BASIC_INFORMATION = MEMORY_BASIC_INFORMATION*;

// Null: the executable. "kernel32" (with or without ".dll", any case) is the platform library;
// another name is a loaded module by file name (any case, extension optional). Null and
// ERROR_MOD_NOT_FOUND when none is loaded.
PLATFORM_API HMODULE GetModuleHandleW(LPCWSTR name);
// Full file name of a module (null: the executable, from /proc/self/exe), cut to size − 1
// characters with the NUL; returns the count copied (size when cut, with
// ERROR_INSUFFICIENT_BUFFER); 0 and ERROR_MOD_NOT_FOUND for an unknown handle.
PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
// An exported function of a module; null and ERROR_PROC_NOT_FOUND when it has none.
PLATFORM_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// The region of an address: inside a loaded module Type is MEM_IMAGE and AllocationBase the
// module handle, elsewhere MEM_PRIVATE. Returns the size of the record filled (0 when the
// size given is too small).
PLATFORM_API SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION info, SIZE_T size);

// The pseudo handle of the own process.
PLATFORM_API HANDLE GetCurrentProcess();
// Never a 32-bit process on a 64-bit system here: FALSE in *wow64.
PLATFORM_API BOOL IsWow64Process(HANDLE process, PBOOL wow64);
