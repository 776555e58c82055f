#include "system/win/Win_tickcount.h"

#include <gtest/gtest.h>

namespace {

namespace Clock = System::Clock;

class ManualClock : public ::testing::Test {
 protected:
  void SetUp() override { Clock::SetManualClock(1000000); }
  void TearDown() override {
    Win::ResetTickCount();
    Clock::ResumeClock();
  }
  static void At(DWORD ticks) { Win::StartTickCountAt(ticks); }
  static void Pass(uint64_t ms) { Clock::AdvanceManualClock(ms); }
};

TEST(Duration, TextForm) {
  struct Case {
    unsigned long ms;
    const char16_t* text;
  } cases[] = {{0, u"0:0:0.0"},         {5, u"0:0:0.5"},           {250, u"0:0:0.250"},
               {999, u"0:0:0.999"},     {1000, u"0:0:1"},          {65000, u"0:1:5"},
               {3723000, u"1:2:3"},     {90000000, u"25:0:0"},     {4294967295ul, u"1193:2:47"}};
  for (const auto& c : cases) EXPECT_EQ(WIN::GetDuration(c.ms), UnicodeString(c.text)) << c.ms;
}

TEST_F(ManualClock, TimerRunsUntilItsDurationAndStaysExpired) {
  BTL::CTimer zero(0);
  EXPECT_FALSE(zero());
  BTL::CTimer negative(-5);
  EXPECT_FALSE(negative());

  BTL::CTimer t(100);
  EXPECT_TRUE(t());
  Pass(99);
  EXPECT_TRUE(t());
  EXPECT_EQ(t.GetTicks(), 99u);
  Pass(1);
  EXPECT_FALSE(t());
  Win::StartTickCountAt(0);  // even a jump of the counter does not revive it
  EXPECT_FALSE(t());
  t.Start(10);
  EXPECT_TRUE(t());
}

TEST_F(ManualClock, DeadlineBeyondTheWrap) {
  At(0xFFFFFFFFu - 49);  // 50 ms before the wrap
  BTL::CTimer t(200);
  EXPECT_TRUE(t());
  Pass(60);  // wrapped
  EXPECT_TRUE(t());
  Pass(139);
  EXPECT_TRUE(t());
  Pass(1);
  EXPECT_FALSE(t());

  // The first call after the wrap comes later than the deadline.
  At(0xFFFFFFFFu - 49);
  BTL::CTimer late(200);
  Pass(5000);
  EXPECT_FALSE(late());

  // Started 20 ms before the wrap, read 10 ms after it.
  At(0xFFFFFFFFu - 19);
  BTL::CTimer ticks(1000);
  Pass(30);
  EXPECT_EQ(ticks.GetTicks(), 30u);
  EXPECT_EQ(ticks.GetDuration(), UnicodeString(u"0:0:0.30"));
}

TEST_F(ManualClock, SleepExWaitsInSteps) {
  BTL::CTimer t(1200);
  uint64_t before = GetTickCount64();
  EXPECT_FALSE(t.SleepEx(500));
  EXPECT_EQ(GetTickCount64() - before, 1500u);  // three sleeps of 500 ms
}

TEST(Timer, SleepSpinsOnTheRealCounter) {
  Clock::SetTimeScale(1000);
  BTL::CTimer t(2000);  // 2 ms of real time
  EXPECT_FALSE(t.Sleep());
  EXPECT_FALSE(t());
  EXPECT_GE(t.GetTicks(), 2000u);
  Clock::SetTimeScale(0);
}

TEST_F(ManualClock, StopwatchAcrossTheWrapAndProgressInfo) {
  At(0xFFFFFFFFu - 9);
  WIN::CTickCount sw;
  Pass(25);
  EXPECT_EQ(sw.GetTicks(), 25u);
  EXPECT_EQ(sw.getCurDuration(), UnicodeString(u"0:0:0.25"));
  EXPECT_EQ(sw.Stop(), 25u);
  EXPECT_EQ(sw.getLastDuration(), UnicodeString(u"0:0:0.25"));

  EXPECT_EQ(sw.GetDuartionInfo(0, 10), UnicodeString());
  EXPECT_EQ(sw.GetDuartionInfo(5, 4), UnicodeString());

  sw.Start();
  Pass(2000);
  // 2000 ms for 4 of 10: 500 ms per unit, 3000 ms to go.
  UnicodeString prefix = I18N_Value(u"ids_BTL", u"kIDS_TickCount_FinishedIn");
  EXPECT_EQ(sw.GetDuartionInfo(4, 10), prefix + u"0:0:3, \u00F8 500 msec");
  // Done: nothing remains; below 1 ms per unit no average.
  EXPECT_EQ(sw.GetDuartionInfo(10, 10), prefix + u", \u00F8 200 msec");
  EXPECT_EQ(sw.GetDuartionInfo(4000, 4000), prefix);
}

}  // namespace
