// The holiday calendar: Easter arithmetic, the generated tables, date steps around holidays
// and weekends, private intervals, and the calendar without the text repository.
#include "calendar/Bcl_calender.h"

#include "calendar/Bcl_testfixture.h"

namespace BclTest {
namespace {

// Easter Sunday by the anonymous Gregorian algorithm (Meeus), as a second opinion.
TDateTime EasterMeeus(int y) {
  // For 2024 this gives h=4, l=5 and m=0; 4+5+114 is 123, so the month is 123/31=3 and the day
  // 123%31+1=31, hence 31 March.
  const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451, month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
  return D(y, month, day);
}

// The years 1954 and 1981 reach the two exceptions in GoodFriday: d goes from 28 to 27 in the
// first and from 29 to 28 in the second. Adding 2 days turns Good Friday into Easter Sunday.
TEST(Easter, KnownYearsAndEveryYearAgainstASecondAlgorithm) {
  struct {
    int year, month, day;
  } known[] = {{1954, 4, 18}, {1981, 4, 19}, {2024, 3, 31}};
  for (auto& k : known) EXPECT_EQ(Ymd(CCalender::GoodFriday(k.year) + 2.0), Ymd(D(k.year, k.month, k.day))) << k.year;
  EXPECT_EQ(Ymd(CCalender::GoodFriday(2024)), "2024-03-29");
  for (int y = 1900; y <= 2100; ++y) ASSERT_EQ(Ymd(CCalender::GoodFriday(y) + 2.0), Ymd(EasterMeeus(y))) << y;
}

using Calendar = CalendarTest;

// The pointer refers into the map passed in. A reload replaces the calendar's tables, so look the
// entry up again after _setDate or InitHolidays.
const CHoliday* Named(const CHolidayMap& map, const char16_t* name) {
  for (auto& [key, h] : map)
    if (h.Name == name) return &h;
  return nullptr;
}

TEST_F(Calendar, GeneratesTheEasterHolidaysOfTheYear) {
  CCalender cal(D(2025, 1, 15));
  struct {
    const char16_t* name;
    int month, day;
    bool active;
  } cases[] = {{u"Ascension Day", 5, 29, true}, {u"Whit Monday", 6, 9, true},    {u"Corpus Christi", 6, 19, true},
               {u"Good Friday", 4, 18, true},   {u"Ash Wednesday", 3, 5, false}, {u"Shrove Monday", 3, 3, false},
               {u"Easter Monday", 4, 21, true}};
  // One entry for each row of the Easter table, inactive ones included.
  EXPECT_EQ(cal.Calculated().size(), 10u);
  for (auto& c : cases) {
    const CHoliday* h = Named(cal.Calculated(), c.name);
    ASSERT_NE(h, nullptr) << U8(c.name);
    EXPECT_EQ(Ymd(h->Date), Ymd(D(2025, c.month, c.day))) << U8(c.name);
    EXPECT_EQ(h->Active, c.active) << U8(c.name);
    EXPECT_EQ(h->Category, BCL::kCatChristian);
    // Answered by the process-wide calendar, which loads the stored table itself, so this also
    // covers redating by name and the Active flag.
    EXPECT_EQ(CCalender::IsHoliday(D(2025, c.month, c.day)), c.active) << U8(c.name);
  }
}

TEST_F(Calendar, FixedTableHoldsOneEntryPerDateNationalFirst) {
  CCalender cal(D(2025, 1, 15));
  const CHolidayMap& fixed = cal.Fixed();
  // Three rows under the national switch plus eight under the Christian one.
  EXPECT_EQ(fixed.size(), 11u);
  struct {
    int month, day;
    const char16_t* name;
    int category;
    bool active;
  } cases[] = {{1, 1, u"New Year's Day", BCL::kCatChristian, true},
               {10, 3, u"Day of German Unity", BCL::kCatNational, true},
               {10, 31, u"Reformation Day", BCL::kCatChristian, false},
               {12, 24, u"Christmas Eve", BCL::kCatChristian, false},
               {12, 26, u"Boxing Day", BCL::kCatChristian, true}};
  for (auto& c : cases) {
    auto it = fixed.find(D(2025, c.month, c.day));
    ASSERT_NE(it, fixed.end()) << U8(c.name);
    EXPECT_EQ(U8(it->second.Name), U8(c.name));
    EXPECT_EQ(it->second.Category, c.category);
    EXPECT_EQ(it->second.Active, c.active);
  }

  // Only the Christian switch: 3 October has no entry, Reformation day stays on 31 October.
  Settings(true, false, true, false, true);
  CCalender christian(D(2025, 1, 15));  // reads the switches
  // The constructor would only redate the rows already stored; the reset is what drops those of
  // the national switch.
  christian.ResetFixed();
  EXPECT_EQ(christian.Fixed().count(D(2025, 10, 3)), 0u);
  EXPECT_EQ(christian.Fixed().count(D(2025, 10, 31)), 1u);
  EXPECT_EQ(christian.Fixed().count(D(2025, 5, 1)), 0u);
  // 1 January, 1 May and 3 October hang on the national switch, which leaves 8 of the 11 rows. The
  // count is taken from the data module to show that the reset was stored as well.
  EXPECT_EQ(BCL::gDM_Holidays->fDB_CDS_FixedHoliday->RecordCount(), 8);
}

TEST_F(Calendar, TwentyNinthOfFebruaryWaitsForTheNextLeapYear) {
  CCalender cal(D(2024, 1, 10));
  CHolidayMap fixed = cal.Fixed();
  fixed[D(2024, 2, 29)] = CHoliday(u"Leap day", true, D(2024, 2, 29), BCL::kCatPrivate);
  BCL::gDM_Holidays->SetFixedHolidays(fixed);
  // Called directly because the date has not changed, and _setDate would return without reading
  // the altered table.
  cal.InitHolidays();
  EXPECT_TRUE(CCalender::IsHoliday(D(2024, 2, 29)));

  // Redating takes month and day from the stored date. Keeping 29 February 2024 untouched through
  // 2025 is what allows it to become 29 February 2028 below.
  cal._setDate(D(2025, 6, 1));
  const CHoliday* leap = Named(cal.Fixed(), u"Leap day");
  ASSERT_NE(leap, nullptr);
  EXPECT_EQ(Ymd(leap->Date), "2024-02-29");  // kept, and so no holiday of 2025
  EXPECT_FALSE(CCalender::IsHoliday(D(2025, 2, 28)));
  EXPECT_FALSE(CCalender::IsHoliday(D(2025, 3, 1)));
  EXPECT_EQ(Ymd(Named(cal.Fixed(), u"Boxing Day")->Date), "2025-12-26");  // the rest moved on

  cal._setDate(D(2028, 6, 1));
  EXPECT_EQ(Ymd(Named(cal.Fixed(), u"Leap day")->Date), "2028-02-29");
  EXPECT_TRUE(CCalender::IsHoliday(D(2028, 2, 29)));
}

TEST_F(Calendar, HolidayTestsCompareWholeDaysAndTheDateKeepsItsTime) {
  const TDateTime afternoon = D(2025, 12, 25) + 14.0 / 24.0;
  EXPECT_TRUE(CCalender::IsHoliday(afternoon));
  // The entry for 24 December exists but is inactive, so it does not count as a holiday.
  EXPECT_FALSE(CCalender::IsHoliday(D(2025, 12, 24) + 14.0 / 24.0));  // inactive entry
  CCalender cal(afternoon);
  EXPECT_TRUE(cal._getIsHoliday());
  EXPECT_EQ(double(cal._getDate()), double(afternoon));
  EXPECT_EQ(U8(cal._getDayName()), "Thursday");
  EXPECT_FALSE(cal._getIsWeekend());
  // Hour steps see the holidays too: 25 December 22:00 + 4 hours is Boxing Day.
  cal._setDate(D(2025, 12, 25) + 22.0 / 24.0);
  cal._setIntervalUnit(BCL::diuHour);
  // Add does not leave the holiday it lands on, so the result can be checked with _getIsHoliday.
  cal.Add(4);
  EXPECT_EQ(Ymd(cal._getDate()), "2025-12-26");
  EXPECT_TRUE(cal._getIsHoliday());
}

// One month after 25 November 2025 is Thursday 25 December. Backward, the inactive 24 December is
// accepted at once; forward, Boxing Day, Saturday and Sunday are passed and Monday the 29th is
// reached. Without the weekend switch the search already stops on Saturday the 27th.
TEST_F(Calendar, NextDateMovesOffHolidaysAndWeekends) {
  struct Case {
    const char* what;
    bool weekend, before;
    TDateTime start;
    int count;
    BCL::EDateIntervalUnit unit;
    const char* expected;
  } cases[] = {
      {"Christmas, back to the inactive eve", true, true, D(2025, 11, 25), 1, BCL::diuMonth, "2025-12-24"},
      {"Christmas, forward over Boxing Day and the weekend", true, false, D(2025, 11, 25), 1, BCL::diuMonth,
       "2025-12-29"},
      {"Christmas, forward without the weekend switch", false, false, D(2025, 11, 25), 1, BCL::diuMonth, "2025-12-27"},
      {"a Saturday, back to Friday", true, true, D(2025, 11, 27), 2, BCL::diuDay, "2025-11-28"},
      {"a Saturday without the weekend switch", false, true, D(2025, 11, 27), 2, BCL::diuDay, "2025-11-29"},
      {"weeks, onto a working day", true, true, D(2025, 11, 27), 1, BCL::diuWeek, "2025-12-04"},
      {"backward count onto Good Friday and the Thursday", true, true, D(2025, 4, 25), -1, BCL::diuWeek, "2025-04-17"},
  };
  for (const Case& c : cases) {
    // Written before the calendar is constructed, since the constructor reads the switches. The
    // arguments are Christian, national, weekend, private and before-holiday.
    Settings(true, true, c.weekend, false, c.before);
    CCalender cal(c.start);
    EXPECT_EQ(Ymd(cal.NextDate(c.count, c.unit)), c.expected) << c.what;
    EXPECT_EQ(Ymd(cal._getDate()), c.expected) << c.what;
  }
}

TEST_F(Calendar, NextDateWithoutAUnitGivesTheZeroDateAndChangesNothing) {
  // The start is an active holiday, so an unchanged date also shows that no search for a free day
  // took place.
  CCalender cal(D(2025, 12, 25));
  for (int unit : {0, -1}) {
    EXPECT_EQ(double(cal.NextDate(3, BCL::EDateIntervalUnit(unit))), 0.0);
    EXPECT_EQ(Ymd(cal._getDate()), "2025-12-25");
    // The unit is rejected before it is stored, which leaves the month set by Init.
    EXPECT_EQ(cal._getIntervalUnit(), BCL::diuMonth);
  }
}

TEST_F(Calendar, PrivateIntervalsMarkTheirDaysWhenSwitchedOn) {
  Settings(true, true, true, true, true);
  {
    CCalender setup(D(2025, 1, 2));
    // The second interval ends before it begins and must mark 10 August alone, neither 5 nor 9
    // August.
    StorePrivate({{D(2025, 7, 14), D(2025, 7, 16)}, {D(2025, 8, 10), D(2025, 8, 5)}});
  }
  CCalender cal(D(2025, 1, 3));
  struct {
    int month, day;
    bool holiday;
  } cases[] = {{7, 13, false}, {7, 14, true}, {7, 15, true}, {7, 16, true},
               {7, 17, false}, {8, 5, false}, {8, 9, false}, {8, 10, true}};
  for (auto& c : cases) EXPECT_EQ(CCalender::IsHoliday(D(2025, c.month, c.day)), c.holiday) << c.month << "-" << c.day;
  // Private() holds the intervals as stored; their single days appear only in the merged map.
  EXPECT_EQ(cal.Private().size(), 2u);

  Settings(true, true, true, false, true);
  // The interval is still stored, but with the private switch off it is not loaded.
  EXPECT_FALSE(CCalender::IsHoliday(D(2025, 7, 15)));
}

TEST_F(Calendar, HolidayByPositionClampsToTheEnd) {
  CCalender cal(D(2025, 3, 1));
  const int n = cal._getHolidayCount();
  // Ten Easter-dependent and eleven fixed entries; in 2025 no two of them share a date, so none is
  // replaced in the merged map.
  ASSERT_EQ(n, 21);
  EXPECT_EQ(U8(cal._getHoliday(0).Name), "New Year's Day");
  EXPECT_EQ(U8(cal._getHoliday(n - 1).Name), "New Year's Eve");
  EXPECT_EQ(U8(cal._getHoliday(n + 5).Name), "New Year's Eve");
  const CHoliday none = cal._getHoliday(-1);
  EXPECT_TRUE(none.Name.IsEmpty());
  EXPECT_EQ(none.Category, -1);
  EXPECT_EQ(double(none.Date), 0.0);
}

TEST_F(Calendar, AnEndlessHolidayRunEndsInAnErrorNamingTheStart) {
  Settings(true, true, true, true, false);
  {
    CCalender setup(D(2025, 1, 2));
    // 699 days in a row, well beyond the 366 moves a search may make, so the forward search cannot
    // get past the end.
    StorePrivate({{D(2025, 2, 1), D(2026, 12, 31)}});
  }
  CCalender cal(D(2025, 1, 31));
  try {
    cal.NextDate(1, BCL::diuDay);
    FAIL() << "no error";
  } catch (const System::Sysutils::Exception& e) {
    EXPECT_NE(U8(e.Message).find("2025-02-01"), std::string::npos) << U8(e.Message);
  }
  // After the error the calendar stands on the stepped date, 31 January plus one day, and not
  // where the search gave up.
  EXPECT_EQ(Ymd(cal._getDate()), "2025-02-01");
}

class CalendarWithoutTexts : public CalendarTest {
 protected:
  CalendarWithoutTexts() : CalendarTest(false) {}
};

TEST_F(CalendarWithoutTexts, NoNamesNoGeneratedHolidaysButStoredTablesCount) {
  {
    CCalender cal(D(2025, 12, 25));
    EXPECT_TRUE(cal._getDayName().IsEmpty());
    // Without the text repository neither table is generated, so the merged map stays empty even
    // on 25 December.
    EXPECT_EQ(cal._getHolidayCount(), 0);
    EXPECT_FALSE(cal._getIsHoliday());
    EXPECT_TRUE(cal._getHoliday(3).Name.IsEmpty());
    CHolidayMap fixed;
    fixed[D(2025, 12, 25)] = CHoliday(u"Stored", true, D(2025, 12, 25), BCL::kCatChristian);
    BCL::gDM_Holidays->SetFixedHolidays(fixed);
    BCL::gDM_Holidays->SaveTables();
  }
  Free();  // the data module reads the file again
  // The row stored for 2025 is moved to 2026, because redating fixed holidays needs only month and
  // day and no texts.
  CCalender cal(D(2026, 1, 5));
  ASSERT_EQ(cal.Fixed().size(), 1u);
  EXPECT_TRUE(CCalender::IsHoliday(D(2026, 12, 25)));
}

}  // namespace
}  // namespace BclTest
