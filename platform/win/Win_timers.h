// Windows timers over the VCL loop, on the platform clock.
//
// SetTimer(window, id, ms, proc) starts the timer `id` of the window, or restarts it with the
// new interval and procedure when it runs already (one timer per window and id). Intervals
// are platform milliseconds (PLATFORM_TIME_SCALE, System::Clock's manual clock), held to
// 10 .. 0x7FFFFFFF as Windows holds them. A due timer fires from the loop (ProcessMessages,
// modal loops, Qt's own loops): its procedure gets (window, WM_TIMER, id, GetTickCount());
// without a procedure the window gets WM_TIMER with WParam id and LParam 0. A timer that is
// late fires once, not once per missed interval, and its next interval starts then. A timer
// whose window is gone is dropped when it comes due. SetTimer with a null window starts a
// timer of its own and returns its new id (the id argument is then ignored).
// Main thread only, as the windows are.
#pragma once

#include <cstdint>

#include "platform/win/Win_types.h"

#ifndef CALLBACK
#define CALLBACK __stdcall
#endif

using UINT_PTR = uintptr_t;
using TIMERPROC = void(CALLBACK*)(HWND window, UINT message, UINT_PTR id, DWORD time);

constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// The timer's id (never 0) on success; 0 with ERROR_INVALID_WINDOW_HANDLE for a handle that is
// no window.
PLATFORM_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
// FALSE (ERROR_INVALID_PARAMETER) when the window has no such timer.
PLATFORM_API BOOL KillTimer(HWND window, UINT_PTR id);

namespace Win {
// Fires the timers that are due now; the loop calls it at every turn.
PLATFORM_API void FireDueTimers();
// The number of running timers (all windows).
PLATFORM_API int RunningTimerCount();
}  // namespace Win
