// Durations, a stopwatch and a deadline on the millisecond tick counter (GetTickCount,
// unsigned 32-bit, wrapping after about 49.7 days).
#pragma once

#include "platform/Platform.h"

namespace WIN {

// hours:minutes:seconds (hours include the days; no leading zeros); below 1000 ms "." and
// the milliseconds follow, also without leading zeros (5 ms is "0:0:0.5").
UnicodeString GetDuration(unsigned long ms);

// Stopwatch; all differences are taken in unsigned 32-bit arithmetic, so one wrap of the
// counter does no harm.
class CTickCount {
 public:
  CTickCount();

  void Start();
  // Milliseconds since Start, kept as the last duration.
  unsigned long Stop();
  unsigned long GetTicks() const;
  UnicodeString getLastDuration() const;
  UnicodeString getCurDuration() const;
  // "kIDS_TickCount_FinishedIn" + the estimated remaining time + ", ø <ms per unit> msec";
  // empty when done is 0 or more than total.
  UnicodeString GetDuartionInfo(unsigned long long done, unsigned long long total) const;

 private:
  DWORD fStart;
  mutable DWORD fLastTicks;
  DWORD fLastDuration;
};

}  // namespace WIN

namespace BTL {

// A deadline for bounded waits: true from operator() while the time has not passed.
// Expiry compares the time elapsed since Start with the duration in unsigned 32-bit
// arithmetic, so a deadline beyond the counter's wrap expires on time, also when the first
// call after the wrap comes late. A negative duration counts as 0.
class CTimer {
 public:
  explicit CTimer(int ms);

  void Start(int ms);
  bool operator()();
  // Spins on the tick counter until the deadline; returns false.
  bool Sleep();
  // Sleeps ms between the checks; returns false.
  bool SleepEx(int ms);
  unsigned long GetTicks() const;
  UnicodeString GetDuration() const;

 private:
  DWORD fStart = 0;
  DWORD fDeadline = 0;
  bool fWrapPending = false;
  bool fExpired = false;
};

}  // namespace BTL
