#include "platform/win/Win_timers.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Rtl_clock.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_messages.h"

namespace {

using Winapi::Messages::TMessage;

struct Fired {
  HWND window;
  UINT message;
  UINT_PTR id;
};
std::vector<Fired> gFired;
// Timers this proc should kill when it runs (a handler that stops timers).
std::vector<std::pair<HWND, UINT_PTR>> gKillOnFire;

void CALLBACK Proc(HWND window, UINT message, UINT_PTR id, DWORD) {
  gFired.push_back({window, message, id});
  for (auto [w, i] : gKillOnFire) KillTimer(w, i);
}

class MessageForm : public Vcl::Forms::TForm {
 public:
  using TForm::TForm;
  std::vector<UINT_PTR> timerIds;
  void Dispatch(void* message) override {
    auto& m = *static_cast<TMessage*>(message);
    if (m.Msg == WM_TIMER) {
      timerIds.push_back(m.WParam);
      return;
    }
    TForm::Dispatch(message);
  }
};

class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    gFired.clear();
    gKillOnFire.clear();
    form_ = new MessageForm(nullptr);
    window_ = form_->Handle();
    System::Clock::SetManualClock(1000);
  }
  void TearDown() override {
    for (UINT_PTR id : {1, 2, 99}) KillTimer(window_, id);
    delete form_;
    System::Clock::ResumeClock();
    System::Clock::SetTimeScale(0);
  }
  void Pass(uint64_t ms) {
    System::Clock::AdvanceManualClock(ms);
    Vcl::Forms::Application->ProcessMessages();
  }
  MessageForm* form_ = nullptr;
  HWND window_ = nullptr;
};

TEST_F(Timers, OneTimerPerWindowAndIdFiredOnThePlatformClock) {
  int before = Win::RunningTimerCount();
  EXPECT_EQ(SetTimer(window_, 99, 60, Proc), 99u);
  EXPECT_EQ(SetTimer(window_, 99, 60, Proc), 99u);
  EXPECT_EQ(Win::RunningTimerCount(), before + 1);

  Pass(59);
  EXPECT_TRUE(gFired.empty());
  Pass(1);
  ASSERT_EQ(gFired.size(), 1u);
  EXPECT_EQ(gFired[0].window, window_);
  EXPECT_EQ(gFired[0].message, WM_TIMER);
  EXPECT_EQ(gFired[0].id, 99u);
  Pass(0);
  EXPECT_EQ(gFired.size(), 1u);
  // Late: once, not once per missed interval.
  Pass(500);
  EXPECT_EQ(gFired.size(), 2u);
  Pass(60);
  EXPECT_EQ(gFired.size(), 3u);

  EXPECT_TRUE(KillTimer(window_, 99));
  Pass(1000);
  EXPECT_EQ(gFired.size(), 3u);
  EXPECT_FALSE(KillTimer(window_, 99));
  EXPECT_EQ(Win::RunningTimerCount(), before);
}

TEST_F(Timers, SecondSetTimerRestartsTheIntervalWithTheNewValues) {
  SetTimer(window_, 1, 60, Proc);
  Pass(50);
  SetTimer(window_, 1, 100, Proc);
  Pass(50);  // 100 after the first start: not yet
  EXPECT_TRUE(gFired.empty());
  Pass(50);
  EXPECT_EQ(gFired.size(), 1u);
}

TEST_F(Timers, WithoutProcTheWindowGetsTheMessage) {
  SetTimer(window_, 2, 20, nullptr);
  SetTimer(window_, 1, 30, Proc);
  Pass(30);
  EXPECT_EQ(form_->timerIds, std::vector<UINT_PTR>{2});
  ASSERT_EQ(gFired.size(), 1u);
  EXPECT_EQ(gFired[0].id, 1u);
}

TEST_F(Timers, IntervalsHeldToTheWindowsMinimum) {
  SetTimer(window_, 1, 0, Proc);
  Pass(9);
  EXPECT_TRUE(gFired.empty());
  Pass(1);
  EXPECT_EQ(gFired.size(), 1u);
}

TEST_F(Timers, ATimerKilledByAnotherTimersProcInTheSameTurnDoesNotFire) {
  SetTimer(window_, 1, 20, Proc);
  SetTimer(window_, 2, 20, Proc);
  gKillOnFire = {{window_, 1}, {window_, 2}};
  Pass(20);
  EXPECT_EQ(gFired.size(), 1u);
  EXPECT_EQ(Win::RunningTimerCount(), 0);
}

TEST_F(Timers, TimersOfAWindowThatIsGoneAreDropped) {
  int before = Win::RunningTimerCount();
  auto* other = new MessageForm(nullptr);
  HWND h = other->Handle();
  SetTimer(h, 1, 20, nullptr);
  delete other;
  Pass(20);
  EXPECT_EQ(Win::RunningTimerCount(), before);
  SetLastError(0);
  EXPECT_EQ(SetTimer(h, 1, 20, Proc), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Timers, TimersWithoutAWindowGetIdsOfTheirOwn) {
  UINT_PTR a = SetTimer(nullptr, 5, 20, Proc);
  UINT_PTR b = SetTimer(nullptr, 5, 20, Proc);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  Pass(20);
  EXPECT_EQ(gFired.size(), 2u);
  EXPECT_TRUE(KillTimer(nullptr, a));
  EXPECT_TRUE(KillTimer(nullptr, b));
}

// On the real (scaled) clock a loop that waits for events is woken when a timer is due.
TEST_F(Timers, AWaitingLoopIsWokenWhenATimerComesDue) {
  System::Clock::ResumeClock();
  System::Clock::SetTimeScale(1000);  // 1000 ms of platform time: 1 ms real
  SetTimer(window_, 1, 1000, Proc);
  QTimer backstop;  // so that a pump that never wakes the loop fails instead of hanging
  backstop.start(2000);
  QElapsedTimer guard;
  guard.start();
  while (gFired.empty() && guard.elapsed() < 10000) Vcl::Loop::ProcessQtEvents(true);
  EXPECT_EQ(gFired.size(), 1u);
}

}  // namespace
