#include "platform/win/Win_timers.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/rtl/Rtl_clock.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_messages.h"
#include "platform/win/Win_time.h"

namespace {

using Key = std::pair<uintptr_t, UINT_PTR>;  // window, id

struct Timer {
  UINT interval = 0;
  TIMERPROC proc = nullptr;
  uint64_t due = 0;  // platform ms
};

struct Table {
  std::mutex lock;
  std::map<Key, Timer> timers;
  UINT_PTR nextOwnId = 1;  // timers without a window
  QTimer* pump = nullptr;  // wakes the loop when the next timer is due (real clock only)
};

Table& Timers() {
  static auto* t = new Table;
  return *t;
}

UINT Clamp(UINT ms) { return std::clamp(ms, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM); }

void FirePump();

// Arms the pump for the earliest due timer. Under a manual clock the loop's turns fire them.
void ArmPump() {
  if (!Vcl::Loop::HaveWindowSystem()) return;
  Table& t = Timers();
  uint64_t next = UINT64_MAX;
  {
    std::lock_guard<std::mutex> g(t.lock);
    for (const auto& [key, timer] : t.timers) next = std::min(next, timer.due);
  }
  if (!t.pump) {
    t.pump = new QTimer();
    t.pump->setSingleShot(true);
    t.pump->setTimerType(Qt::PreciseTimer);
    QObject::connect(t.pump, &QTimer::timeout, t.pump, [] { FirePump(); });
  }
  if (next == UINT64_MAX || System::Clock::IsManualClock()) {
    t.pump->stop();
    return;
  }
  uint64_t now = System::Clock::TickMs();
  double real = next > now ? System::Clock::RealMs(double(next - now)) : 0.0;
  t.pump->start(int(std::min(std::ceil(real), double(USER_TIMER_MAXIMUM))));
}

void FirePump() { Win::FireDueTimers(); }

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (window && !IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  Table& t = Timers();
  UINT_PTR result = 0;
  {
    std::lock_guard<std::mutex> g(t.lock);
    if (!window) id = t.nextOwnId++;
    Timer& timer = t.timers[Key(reinterpret_cast<uintptr_t>(window), id)];
    timer.interval = Clamp(elapse);
    timer.proc = proc;
    timer.due = System::Clock::TickMs() + timer.interval;
    result = id ? id : 1;
  }
  ArmPump();
  return result;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  Table& t = Timers();
  bool found = false;
  {
    std::lock_guard<std::mutex> g(t.lock);
    found = t.timers.erase(Key(reinterpret_cast<uintptr_t>(window), id)) > 0;
  }
  if (!found) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ArmPump();
  return TRUE;
}

namespace Win {

void FireDueTimers() {
  if (!Vcl::Forms::IsMainThread()) return;
  Table& t = Timers();
  std::vector<Key> due;
  {
    std::lock_guard<std::mutex> g(t.lock);
    uint64_t now = System::Clock::TickMs();
    for (const auto& [key, timer] : t.timers)
      if (timer.due <= now) due.push_back(key);
  }
  for (const Key& key : due) {
    HWND window = reinterpret_cast<HWND>(key.first);
    TIMERPROC proc = nullptr;
    {
      std::lock_guard<std::mutex> g(t.lock);
      auto it = t.timers.find(key);
      if (it == t.timers.end()) continue;  // killed by an earlier callback
      if (window && !IsWindow(window)) {
        t.timers.erase(it);
        continue;
      }
      // The next interval starts now: a late timer fires once.
      it->second.due = System::Clock::TickMs() + it->second.interval;
      proc = it->second.proc;
    }
    Vcl::Loop::Guarded(nullptr, [&] {
      if (proc)
        proc(window, WM_TIMER, key.second, GetTickCount());
      else
        SendMessageW(window, WM_TIMER, key.second, 0);
    });
  }
  ArmPump();
}

int RunningTimerCount() {
  Table& t = Timers();
  std::lock_guard<std::mutex> g(t.lock);
  return int(t.timers.size());
}

}  // namespace Win
