// Tick counter, sleep and the system time of the Windows API, on the platform clock.
#pragma once

#include "platform/rtl/Rtl_files.h"
#include "platform/win/Win_types.h"

struct FILETIME {
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;
};
using LPFILETIME = FILETIME*;

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;
  WORD wDayOfWeek = 0;  // 0 = Sunday
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// Milliseconds of platform time; wraps at 2^32 (after about 49.7 days).
PLATFORM_API DWORD GetTickCount();
// The same count without the wrap; its low 32 bits are GetTickCount.
PLATFORM_API uint64_t GetTickCount64();
// The runtime's Sleep is the Windows one: one function, so an unqualified call is never
// ambiguous.
using System::Sysutils::Sleep;
// Local and UTC wall-clock time (not scaled).
PLATFORM_API void GetLocalTime(LPSYSTEMTIME time);
PLATFORM_API void GetSystemTime(LPSYSTEMTIME time);
// 100 ns intervals since 1601-01-01 UTC.
PLATFORM_API void GetSystemTimeAsFileTime(LPFILETIME time);

namespace Win {
// For tests: the tick counter reads `ticks` now and runs on from there, so a test can start
// it just before the wrap. ResetTickCount goes back to the plain clock reading.
PLATFORM_API void StartTickCountAt(DWORD ticks);
PLATFORM_API void ResetTickCount();
}  // namespace Win
