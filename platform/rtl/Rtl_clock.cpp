/*
 * Supplies ticks, sleeps and the current date, with scaled or hand-driven time for ticks and
 * sleeps. The manual tick clock and the fixed date are separate settings, and the scale does not
 * affect NowSerial.
 */
#include "platform/rtl/Rtl_clock.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace System::Clock {

namespace {

double EnvScale() {
  const char* v = std::getenv("PLATFORM_TIME_SCALE");
  if (!v || !*v) return 1.0;
  char* end = nullptr;
  double f = std::strtod(v, &end);
  // The whole text must be a number of at least 1: "2.5" is used, while "2x" and "0.5" give 1.0.
  return (end && *end == 0 && f >= 1.0) ? f : 1.0;
}

std::atomic<double>& Factor() {
  static std::atomic<double> f{EnvScale()};
  return f;
}

const std::chrono::steady_clock::time_point& Start() {
  // Set on first use, so real ticks count from the first TickMs call.
  static const auto t = std::chrono::steady_clock::now();
  return t;
}

std::atomic<bool> gManual{false};
std::atomic<uint64_t> gManualMs{0};
std::atomic<double> gManualNow{0.0};

}  // namespace

void SetManualClock(uint64_t tickMs) {
  gManualMs.store(tickMs);
  // The flag is set after the value, so a thread that sees manual mode also sees the new tick.
  gManual.store(true);
}

void AdvanceManualClock(uint64_t ms) { gManualMs.fetch_add(ms); }

void ResumeClock() { gManual.store(false); }

bool IsManualClock() { return gManual.load(); }

double TimeScale() { return Factor().load(); }

void SetTimeScale(double factor) { Factor().store(factor >= 1.0 ? factor : EnvScale()); }

uint64_t TickMs() {
  if (gManual.load()) return gManualMs.load();
  auto real = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start()).count();
  return uint64_t(real * TimeScale());
}

void SetManualNow(double serial) { gManualNow.store(serial); }

double NowSerial() {
  // Zero means that no fixed date is set.
  if (const double fixed = gManualNow.load(); fixed != 0.0) return fixed;
  using namespace std::chrono;
  auto now = system_clock::now();
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
  std::time_t secs = std::time_t(ms / 1000);
  std::tm local{};
  localtime_r(&secs, &local);
  // Unix epoch 1970-01-01 is day 25569; add the local offset.
  double localMs = double(ms) + double(local.tm_gmtoff) * 1000.0;
  // Noon on 1970-01-01 at offset 0 gives 43200000 / 86400000, so 25569.5.
  return 25569.0 + localMs / 86400000.0;
}

void SleepMs(uint32_t ms) {
  if (gManual.load()) {
    // Sleeping moves the manual clock forward instead of waiting.
    gManualMs.fetch_add(ms);
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(RealMs(ms)));
}

// At scale 4, 100 ms become 25 real ms.
double RealMs(double platformMs) { return platformMs / TimeScale(); }

}  // namespace System::Clock
