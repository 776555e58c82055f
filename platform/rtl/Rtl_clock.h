// The platform's one clock and one sleep. PLATFORM_TIME_SCALE=N (tests only, default 1)
// makes platform time run N times faster: sleeps, waits, time-outs and the tick
// counter scale together, so deadlines stay consistent.
#pragma once

#include <cstdint>

#include "platform/rtl/Rtl_types.h"

namespace System::Clock {

// The factor from PLATFORM_TIME_SCALE (read once; at least 1).
PLATFORM_API double TimeScale();
// For tests: set the factor (0 restores the environment's).
PLATFORM_API void SetTimeScale(double factor);

// Milliseconds of platform time since an arbitrary start (monotonic, scaled).
PLATFORM_API uint64_t TickMs();
// Local wall-clock time as a day serial (days since 1899-12-30, fraction = time of day).
// Not scaled: dates stay real.
PLATFORM_API double NowSerial();
// Sleeps for ms of platform time (real time ms / factor).
PLATFORM_API void SleepMs(uint32_t ms);
// Real milliseconds for a platform duration (for time-outs handed to the OS).
PLATFORM_API double RealMs(double platformMs);

// For tests: a manual clock. TickMs then gives the set value, and SleepMs advances it by
// the time asked for and returns at once (any thread). ResumeClock goes back to real time.
PLATFORM_API void SetManualClock(uint64_t tickMs);
PLATFORM_API void AdvanceManualClock(uint64_t ms);
PLATFORM_API void ResumeClock();
PLATFORM_API bool IsManualClock();

// For tests: a fixed wall clock. NowSerial (and so Now, Date, Time) then gives the set day
// serial; 0 goes back to the real date and time.
PLATFORM_API void SetManualNow(double serial);

}  // namespace System::Clock
