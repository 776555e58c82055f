#include "platform/win/Win_time.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "platform/rtl/Rtl_clock.h"

static_assert(sizeof(SYSTEMTIME) == 16 && sizeof(FILETIME) == 8);

namespace {

// Added to the clock reading; unsigned arithmetic, so any start value works.
std::atomic<uint64_t> gTickOffset{0};

void Fill(SYSTEMTIME* t, const std::tm& tm, int ms) {
  t->wYear = WORD(tm.tm_year + 1900);
  t->wMonth = WORD(tm.tm_mon + 1);
  t->wDayOfWeek = WORD(tm.tm_wday);
  t->wDay = WORD(tm.tm_mday);
  t->wHour = WORD(tm.tm_hour);
  t->wMinute = WORD(tm.tm_min);
  t->wSecond = WORD(tm.tm_sec);
  t->wMilliseconds = WORD(ms);
}

void Now(SYSTEMTIME* t, bool local) {
  if (!t) return;
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  std::time_t secs = std::time_t(ms / 1000);
  std::tm tm{};
  if (local)
    localtime_r(&secs, &tm);
  else
    gmtime_r(&secs, &tm);
  Fill(t, tm, int(ms % 1000));
}

}  // namespace

uint64_t GetTickCount64() { return System::Clock::TickMs() + gTickOffset.load(); }

DWORD GetTickCount() { return DWORD(GetTickCount64()); }

void GetLocalTime(LPSYSTEMTIME time) { Now(time, true); }

void GetSystemTime(LPSYSTEMTIME time) { Now(time, false); }

void GetSystemTimeAsFileTime(LPFILETIME time) {
  if (!time) return;
  using namespace std::chrono;
  // 1601-01-01 to 1970-01-01: 11644473600 s.
  auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  uint64_t v = uint64_t(us) * 10u + 116444736000000000ull;
  time->dwLowDateTime = DWORD(v);
  time->dwHighDateTime = DWORD(v >> 32);
}

namespace Win {

void StartTickCountAt(DWORD ticks) {
  // Keep the 64-bit count monotonic: move only its low 32 bits to `ticks`.
  uint64_t raw = System::Clock::TickMs();
  gTickOffset.store(uint64_t(DWORD(ticks - DWORD(raw))));
}

void ResetTickCount() { gTickOffset.store(0); }

}  // namespace Win
