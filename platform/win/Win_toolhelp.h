// Tool-help process snapshots over /proc.
//
// A snapshot lists the running processes (zombies left out) at the moment it is taken, in
// ascending id order. Only TH32CS_SNAPPROCESS is offered: a snapshot taken without it lists
// no processes; the process id argument has no effect for it, as on Windows.
#pragma once

#include "platform/win/Win_types.h"

constexpr DWORD TH32CS_SNAPHEAPLIST = 0x1;
constexpr DWORD TH32CS_SNAPPROCESS = 0x2;
constexpr DWORD TH32CS_SNAPTHREAD = 0x4;
constexpr DWORD TH32CS_SNAPMODULE = 0x8;

// Windows field order; pointer-sized field native.
struct PROCESSENTRY32W {
  DWORD dwSize;
  DWORD cntUsage;             // 0
  DWORD th32ProcessID;
  ULONG_PTR th32DefaultHeapID;  // 0
  DWORD th32ModuleID;         // 0
  DWORD cntThreads;
  DWORD th32ParentProcessID;
  LONG pcPriClassBase;        // 8 (normal)
  DWORD dwFlags;              // 0
  WCHAR szExeFile[260];       // the executable's file name without folder
};
using LPPROCESSENTRY32W = PROCESSENTRY32W*;

// A snapshot handle (free with CloseHandle); never fails here.
PLATFORM_API HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
// The first entry of the snapshot / the next one. FALSE with ERROR_NO_MORE_FILES at the end,
// ERROR_BAD_LENGTH when dwSize is smaller than the record, ERROR_INVALID_HANDLE for a handle
// that is not a snapshot.
PLATFORM_API BOOL Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry);
PLATFORM_API BOOL Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry);
