#include "platform/win/Win_time.h"

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_clock.h"

namespace {

namespace Clock = System::Clock;

class TickCount : public ::testing::Test {
 protected:
  void TearDown() override {
    Win::ResetTickCount();
    Clock::ResumeClock();
  }
};

TEST_F(TickCount, WrapsAt32BitsWhileTheWideCountRunsOn) {
  Clock::SetManualClock(0xFFFFFFFFull - 49);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu - 49);
  Sleep(60);  // the manual clock moves by the time slept
  EXPECT_EQ(GetTickCount(), 10u);
  EXPECT_EQ(GetTickCount64(), 0x100000000ull + 10);
  EXPECT_EQ(DWORD(GetTickCount64()), GetTickCount());
}

TEST_F(TickCount, StartAtMovesOnlyTheLow32Bits) {
  Clock::SetManualClock(5000);
  Win::StartTickCountAt(0xFFFFFFF0u);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  uint64_t wide = GetTickCount64();
  System::Sysutils::Sleep(32);  // the same function as the unqualified Sleep
  EXPECT_EQ(GetTickCount(), 0x10u);
  EXPECT_EQ(GetTickCount64(), wide + 32);
  Win::ResetTickCount();
  EXPECT_EQ(GetTickCount(), 5032u);
}

TEST(SystemTime, LocalAndUtcAreWellFormed) {
  SYSTEMTIME local, utc;
  GetLocalTime(&local);
  GetSystemTime(&utc);
  for (const SYSTEMTIME& t : {local, utc}) {
    EXPECT_GE(t.wYear, 2020);
    EXPECT_TRUE(t.wMonth >= 1 && t.wMonth <= 12);
    EXPECT_TRUE(t.wDay >= 1 && t.wDay <= 31);
    EXPECT_LT(t.wDayOfWeek, 7);
    EXPECT_LT(t.wHour, 24);
    EXPECT_LT(t.wMilliseconds, 1000);
  }
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  uint64_t v = (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  EXPECT_GT(v, 116444736000000000ull);  // after 1970
}

}  // namespace
