// The working-day calculator and the calendar settings file.
#include "calendar/Bcl_datecalculator.h"

#include "calendar/Bcl_testfixture.h"
#include "testsupport/ConfigParser.h"

namespace BclTest {
namespace {

using BCL::CDateCalculator;

constexpr int kSunday = 1, kSaturday = 7;

using Calculator = CalendarTest;

// 13 June 2025 is a Friday, so two days later is Sunday the 15th. With the weekend excluded the
// search goes back over Saturday to the 13th itself, or forward to Monday the 16th. The month and
// year rows show that a missing day becomes the last day of the month.
TEST_F(Calculator, StepsThenLeavesExcludedDaysAndHolidays) {
  struct Case {
    const char* what;
    int count, unit;
    std::initializer_list<int> excluded;
    bool forward, skipHolidays;
    TDateTime start;
    const char* expected;
  } cases[] = {
      {"default: unchanged", 0, -1, {}, false, false, D(2025, 6, 15), "2025-06-15"},
      {"count 0 before the exclusions", 0, BCL::diuDay, {}, false, false, D(2025, 6, 15), "2025-06-15"},
      {"count 0, then off the Sunday", 0, BCL::diuDay, {kSaturday, kSunday}, true, false, D(2025, 6, 15), "2025-06-16"},
      {"onto Sunday, backward", 2, BCL::diuDay, {kSaturday, kSunday}, false, false, D(2025, 6, 13), "2025-06-13"},
      {"onto Sunday, forward", 2, BCL::diuDay, {kSaturday, kSunday}, true, false, D(2025, 6, 13), "2025-06-16"},
      {"months", 1, BCL::diuMonth, {}, false, false, D(2025, 1, 31), "2025-02-28"},
      {"years", 1, BCL::diuYear, {}, false, false, D(2024, 2, 29), "2025-02-28"},
      {"Good Friday, forward", 1, BCL::diuDay, {}, true, true, D(2025, 4, 17), "2025-04-19"},
      {"Good Friday, Saturday excluded", 1, BCL::diuDay, {kSaturday}, true, true, D(2025, 4, 17), "2025-04-22"},
      {"Good Friday, backward", 1, BCL::diuDay, {}, false, true, D(2025, 4, 17), "2025-04-17"},
      {"Good Friday, holidays not skipped", 1, BCL::diuDay, {}, true, false, D(2025, 4, 17), "2025-04-18"},
  };
  for (const Case& c : cases) {
    CDateCalculator calc(c.count, BCL::EDateIntervalUnit(c.unit));
    // Unit is a plain int; assigning it directly brings in -1, for which the enumeration has no
    // value.
    calc.Unit = c.unit;
    for (int day : c.excluded) calc.Exclude(day);
    calc.StepForward = c.forward;
    calc.SkipPublicHolidays = c.skipHolidays;
    EXPECT_EQ(Ymd(calc.CalcNextDateOf(c.start)), c.expected) << c.what;
  }
  const CDateCalculator plain;
  EXPECT_EQ(plain.Unit, -1);
  EXPECT_EQ(plain.ExcludedWeekDays, 0);
  EXPECT_FALSE(plain.StepForward || plain.SkipPublicHolidays);
}

TEST_F(Calculator, EndsInAnErrorWhereNoDayCanBeReached) {
  CDateCalculator all(1, BCL::diuDay);
  for (int day = 1; day <= 7; ++day) all.Exclude(day);
  // All seven weekday bits are set, so the error comes before any step is made.
  EXPECT_THROW(all.CalcNextDateOf(D(2025, 6, 13)), System::Sysutils::Exception);

  Settings(true, true, true, true, true);
  {
    CCalender setup(D(2025, 1, 2));
    StorePrivate({{D(2025, 2, 1), D(2026, 12, 31)}});
  }
  CDateCalculator run(1, BCL::diuDay);
  run.SkipPublicHolidays = true;
  // The calculator follows its own StepForward and not the before-holiday setting, which is
  // switched on above.
  run.StepForward = true;
  try {
    run.CalcNextDateOf(D(2025, 1, 31));
    FAIL() << "no error";
  } catch (const System::Sysutils::Exception& e) {
    // The message names the date after the step, 31 January plus one day, as the start of the
    // search.
    EXPECT_NE(U8(e.Message).find("2025-02-01"), std::string::npos) << U8(e.Message);
  }
}

using CalendarSettings = CalendarTest;

TEST_F(CalendarSettings, MissingFileGivesTheDefaultsAndWritesAreWords) {
  BCL::CIniFile* ini = BCL::CIniFile::Instance();
  ini->Reset();
  EXPECT_TRUE(ini->ChristianHolidays());
  EXPECT_TRUE(ini->NationalHolidays());
  EXPECT_TRUE(ini->Weekend());
  EXPECT_FALSE(ini->PrivateHolidays());
  EXPECT_TRUE(ini->BeforeHoliday());
  // Without the file: weekends skipped, private intervals ignored, dates moved backward.
  CCalender cal(D(2025, 11, 27));
  // Two days on is Saturday 29 November; the default direction leads back to Friday the 28th.
  EXPECT_EQ(Ymd(cal.NextDate(2, BCL::diuDay)), "2025-11-28");

  // There is no Reset after this write, so the getters are expected to notice the new file by
  // themselves.
  QxTest::WriteBytes(IniFolder() + "BCL.ini", "[Options]\nWeekend=FALSE\nPrivateHolidays=yes\n");
  EXPECT_FALSE(ini->Weekend());          // words compared ignoring case
  EXPECT_FALSE(ini->PrivateHolidays());  // another word: the default
}

}  // namespace
}  // namespace BclTest
