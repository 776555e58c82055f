#include "platform/rtl/Rtl_datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <type_traits>

#include "platform/Platform.h"

// Names are used unqualified, as the system's code does through the umbrella header.

namespace {

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// Sets FormatSettings for one test and restores the default afterwards.
class DateTexts : public ::testing::Test {
 protected:
  void TearDown() override { ResetFormatSettings(); }
  static TFormatSettings German() { return TFormatSettings::Create(u"de-DE"); }
  static TFormatSettings Invariant() { return TFormatSettings::Invariant(); }
  static TFormatSettings English() { return TFormatSettings::Create(u"en-US"); }
};

}  // namespace

TEST(DateSerial, KnownSerialsEncodeAndDecode) {
  struct Case {
    double serial;
    Word y, m, d;
  } cases[] = {
      {0, 1899, 12, 30},     {1, 1899, 12, 31},      {2, 1900, 1, 1},     {60, 1900, 2, 28},
      {61, 1900, 3, 1},      {36526, 2000, 1, 1},    {36585, 2000, 2, 29}, {45650, 2024, 12, 24},
      {-1, 1899, 12, 29},    {-693593, 1, 1, 1},     {2958465, 9999, 12, 31},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d).Val, c.serial) << c.serial;
    EXPECT_EQ(TDateTime(c.y, c.m, c.d).Val, c.serial);
    Word y, m, d;
    DecodeDate(c.serial, y, m, d);
    EXPECT_EQ(y, c.y) << c.serial;
    EXPECT_EQ(m, c.m) << c.serial;
    EXPECT_EQ(d, c.d) << c.serial;
  }
}

TEST(DateSerial, LeapYearsAndMonthLengths) {
  struct Case {
    Word year;
    bool leap;
  } cases[] = {{1900, false}, {2000, true}, {2024, true}, {2023, false}, {2100, false}, {2400, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DaysInAMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    EXPECT_EQ(DaysInAYear(c.year), c.leap ? 366 : 365);
    TDateTime out;
    EXPECT_EQ(TryEncodeDate(c.year, 2, 29, out), c.leap) << c.year;
  }
  EXPECT_EQ(DaysInAMonth(2024, 4), 30);
  EXPECT_EQ(DaysInAMonth(2024, 12), 31);
  EXPECT_EQ(DaysInMonth(EncodeDate(2023, 2, 10)), 28);
}

TEST(DateSerial, ImpossibleValuesRaise) {
  struct DateCase {
    Word y, m, d;
  } dates[] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 0, 1}, {2024, 4, 31}, {2024, 1, 0}, {0, 1, 1}, {10000, 1, 1}};
  for (const DateCase& c : dates) {
    TDateTime out(7.0);
    EXPECT_FALSE(TryEncodeDate(c.y, c.m, c.d, out));
    EXPECT_EQ(out.Val, 7.0) << "untouched on failure";
    EXPECT_THROW(EncodeDate(c.y, c.m, c.d), EConvertError);
    EXPECT_THROW(TDateTime(c.y, c.m, c.d), EConvertError);
    EXPECT_FALSE(IsValidDate(c.y, c.m, c.d));
  }
  struct TimeCase {
    Word h, n, s, ms;
  } times[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}};
  for (const TimeCase& c : times) {
    TDateTime out;
    EXPECT_FALSE(TryEncodeTime(c.h, c.n, c.s, c.ms, out));
    EXPECT_THROW(EncodeTime(c.h, c.n, c.s, c.ms), EConvertError);
    EXPECT_THROW(TDateTime(c.h, c.n, c.s, c.ms), EConvertError);
  }
  EXPECT_EQ(EncodeTime(23, 59, 59, 999).Val, double(MSecsPerDay - 1) / MSecsPerDay);
}

TEST(DateSerial, TimeRoundTripsToTheMillisecond) {
  // Every 997th millisecond of a day, on a positive and a negative day.
  for (double day : {45650.0, -10.0}) {
    for (int ms = 0; ms < MSecsPerDay; ms += 997) {
      Word h = Word(ms / 3600000), n = Word(ms / 60000 % 60), s = Word(ms / 1000 % 60), z = Word(ms % 1000);
      TDateTime dt = EncodeDateTime(day < 0 ? 1899 : 2024, 12, day < 0 ? 20 : 24, h, n, s, z);
      Word y, mo, d, h2, n2, s2, z2;
      DecodeDateTime(dt, y, mo, d, h2, n2, s2, z2);
      ASSERT_EQ(d, day < 0 ? 20 : 24) << ms;
      ASSERT_EQ(h2, h) << ms;
      ASSERT_EQ(n2, n) << ms;
      ASSERT_EQ(s2, s) << ms;
      ASSERT_EQ(z2, z) << ms;
    }
  }
}

TEST(DateSerial, TimeRoundingUpToMidnightMovesToTheNextDay) {
  TDateTime dt(45650.0 + (MSecsPerDay - 0.4) / double(MSecsPerDay));
  Word y, m, d, h, n, s, z;
  DecodeDateTime(dt, y, m, d, h, n, s, z);
  EXPECT_EQ(d, 25);
  EXPECT_EQ(h + n + s + z, 0);
  EXPECT_EQ(DateTimeToStr(dt, TFormatSettings::Create(u"de-DE")), "25.12.2024");
}

TEST(DateSerial, NegativeSerialsKeepTheTimeOfDay) {
  TDateTime dt(-1.25);
  Word y, m, d, h, n, s, z;
  DecodeDateTime(dt, y, m, d, h, n, s, z);
  EXPECT_EQ(y, 1899);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(d, 29);
  EXPECT_EQ(h, 6);
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0).Val, -1.25);
  // -0.25 lies in day 0: 1899-12-30 06:00, as 0.25 does.
  DecodeDateTime(-0.25, y, m, d, h, n, s, z);
  EXPECT_EQ(d, 30);
  EXPECT_EQ(h, 6);

  // Moving along the time line keeps the day and the time apart.
  EXPECT_EQ(HourOf(IncHour(dt, 1)), 7);
  EXPECT_EQ(DayOf(IncHour(dt, 1)), 29);
  EXPECT_NEAR(IncHour(dt, 1).Val, -1.0 - 7.0 / 24, 1e-12);
  EXPECT_NEAR(IncHour(dt, 18).Val, 0.0, 1e-12);  // 1899-12-30 00:00
  EXPECT_NEAR(IncDay(dt, 2).Val, 1.25, 1e-12);
  EXPECT_NEAR(IncDay(1.25, -2).Val, -1.25, 1e-12);
  EXPECT_NEAR(IncMonth(-1.25, 1).Val, 30.25, 1e-12);  // 1900-01-29 06:00
  EXPECT_EQ(MinutesBetween(-1.25, -1.5), 360);
  EXPECT_EQ(HoursBetween(-1.25, 0.25), 24);
  EXPECT_EQ(DaysBetween(-1.25, 0.25), 1);

  // The moment decides the order, not the raw number.
  EXPECT_EQ(CompareDateTime(-1.25, -1.5), -1);
  EXPECT_EQ(CompareDate(-1.25, -1.5), 0);
  EXPECT_EQ(CompareTime(-1.25, 0.25), 0);
  EXPECT_EQ(CompareDateTime(-2.1, -1.9), -1);
}

TEST(DateSerial, IncMonthClampsTheDay) {
  struct Case {
    Word y, m, d;
    int months;
    Word ey, em, ed;
  } cases[] = {
      {2024, 1, 31, 1, 2024, 2, 29},   {2023, 1, 31, 1, 2023, 2, 28},  {2024, 3, 31, -1, 2024, 2, 29},
      {2024, 12, 15, 1, 2025, 1, 15},  {2024, 1, 15, -1, 2023, 12, 15}, {2024, 5, 31, -14, 2023, 3, 31},
      {2024, 10, 31, 1, 2024, 11, 30}, {2024, 2, 29, 12, 2025, 2, 28},  {2024, 6, 1, 0, 2024, 6, 1},
      {2024, 1, 1, -25, 2021, 12, 1},
  };
  for (const Case& c : cases) {
    TDateTime r = IncMonth(EncodeDate(c.y, c.m, c.d), c.months);
    EXPECT_EQ(r.Val, EncodeDate(c.ey, c.em, c.ed).Val) << c.y << "-" << c.m << "-" << c.d << " " << c.months;
  }
  // The time of day stays.
  TDateTime noon = EncodeDate(2024, 1, 31) + 0.5;
  EXPECT_EQ(IncMonth(noon, 1).Val, EncodeDate(2024, 2, 29).Val + 0.5);
  EXPECT_EQ(IncYear(EncodeDate(2024, 2, 29), 1).Val, EncodeDate(2025, 2, 28).Val);
  EXPECT_EQ(IncMonth(EncodeDate(2024, 8, 15)).Val, EncodeDate(2024, 9, 15).Val);
  EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError);
}

TEST(DateSerial, RecodeYearRefusesTheTwentyNinthOfFebruary) {
  TDateTime leap = EncodeDate(2024, 2, 29) + 0.75;
  EXPECT_THROW(RecodeYear(leap, 2023), EConvertError);
  EXPECT_EQ(RecodeYear(leap, 2028).Val, EncodeDate(2028, 2, 29).Val + 0.75);
  EXPECT_EQ(RecodeYear(EncodeDate(2024, 10, 3), 1990).Val, EncodeDate(1990, 10, 3).Val);
}

TEST(DateSerial, WeekDays) {
  struct Case {
    double serial;
    int dow;  // 1 Sunday
    Word iso;  // 1 Monday
  } cases[] = {
      {0, 7, 6},                         // 1899-12-30 Saturday
      {-1, 6, 5},                        // Friday
      {2, 2, 1},                         // 1900-01-01 Monday
      {45650, 3, 2},                     // 2024-12-24 Tuesday
      {45650.99, 3, 2},                  // the time does not matter
      {EncodeDate(2024, 12, 29), 1, 7},  // Sunday
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayOfWeek(c.serial), c.dow) << c.serial;
    EXPECT_EQ(TDateTime(c.serial).DayOfWeek(), c.dow);
    EXPECT_EQ(DayOfTheWeek(c.serial), c.iso) << c.serial;
  }
}

TEST(DateSerial, IsoWeekOfTheYear) {
  struct Case {
    Word y, m, d;
    Word week, weekYear;
  } cases[] = {
      {2024, 1, 1, 1, 2024},   {2024, 12, 30, 1, 2025}, {2021, 1, 3, 53, 2020},
      {2021, 1, 4, 1, 2021},   {2026, 12, 31, 53, 2026}, {2024, 12, 24, 52, 2024},
  };
  for (const Case& c : cases) {
    Word year = 0;
    EXPECT_EQ(WeekOfTheYear(EncodeDate(c.y, c.m, c.d), year), c.week) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(year, c.weekYear);
  }
}

TEST(DateSerial, BetweenTruncatesTowardZeroAndIgnoresOrder) {
  TDateTime a = EncodeDate(2024, 3, 1);
  EXPECT_EQ(DaysBetween(a + 2.9, a), 2);
  EXPECT_EQ(DaysBetween(a, a + 2.9), 2);
  EXPECT_EQ(HoursBetween(a, a + 1.5 / 24), 1);
  EXPECT_EQ(MinutesBetween(a, a + 90.0 / 1440), 90);
  EXPECT_EQ(SecondsBetween(a, IncMilliSecond(a, 59999)), 59);
  EXPECT_EQ(MilliSecondsBetween(a, IncSecond(a, -3)), 3000);
  // Leap day included.
  EXPECT_EQ(DaysBetween(EncodeDate(2024, 2, 28), EncodeDate(2024, 3, 1)), 2);
}

TEST(DateSerial, DayFractionsAndSteps) {
  TDateTime d = EncodeDate(2024, 12, 24);
  EXPECT_EQ(HourOf(d + 6.0 / 24), 6);
  EXPECT_EQ(MinuteOf(d + 90.0 / 1440), 30);
  EXPECT_EQ(HourOf(d + 90.0 / 1440), 1);
  EXPECT_NEAR(IncMinute(d, 90).Val, (d + 90.0 / 1440).Val, 1e-9);
  EXPECT_EQ(IncMinute(d, 90).Val, EncodeDateTime(2024, 12, 24, 1, 30, 0, 0).Val);
  EXPECT_EQ(IncHour(d, -1).Val, EncodeDateTime(2024, 12, 23, 23, 0, 0, 0).Val);
  EXPECT_EQ(IncWeek(d, 1).Val, d.Val + 7);
  EXPECT_EQ(IncDay(d).Val, d.Val + 1);
  EXPECT_EQ(IncSecond(d, 86400).Val, d.Val + 1);
  EXPECT_EQ(StartOfTheDay(d + 0.7).Val, d.Val);
  Word h, n, s, z;
  DecodeTime(EndOfTheDay(d + 0.2), h, n, s, z);
  EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + z, 235959999);
  EXPECT_EQ(DayOf(EndOfTheDay(d + 0.2)), 24);
  EXPECT_EQ(DayOf(EndOfTheDay(-1.25)), 29);
  EXPECT_EQ(DateOf(d + 0.7).Val, d.Val);
  EXPECT_NEAR(TimeOf(d + 0.75).Val, 0.75, 1e-9);
  EXPECT_TRUE(SameDate(d + 0.1, d + 0.9));
  EXPECT_FALSE(SameDate(d, d + 1));
  EXPECT_TRUE(SameDateTime(d + 0.5, EncodeDateTime(2024, 12, 24, 12, 0, 0, 0)));
  EXPECT_EQ(CompareDateTime(d, d + 1.0 / MSecsPerDay), -1);
  EXPECT_EQ(CompareDate(d + 1, d), 1);
}

TEST(DateSerial, OutOfRangeValuesDecodeToZeros) {
  for (double v : {std::nan(""), 1e12, -1e12, double(INFINITY)}) {
    Word y = 1, m = 1, d = 1;
    DecodeDate(v, y, m, d);
    EXPECT_EQ(y + m + d, 0);
    EXPECT_NO_THROW(FormatDateTime(u"dddddd mmmm ddd c", v));
    EXPECT_EQ(DayOfWeek(v), 0);
  }
  // Far off the calendar the steps stay plain arithmetic.
  EXPECT_EQ(IncMonth(1e300, 1).Val, 1e300);
  EXPECT_EQ(IncHour(1e300, 1).Val, 1e300);
  EXPECT_EQ(IncHour(0, INT64_MAX).Val, double(INT64_MAX) / 24);
  EXPECT_EQ(MilliSecondsBetween(1e300, 0), INT64_MAX);
  EXPECT_EQ(DaysBetween(1e300, 1e300), 0);
  EXPECT_EQ(CompareDateTime(1e300, 0), 1);
}

TEST(DateSerial, TDateTimeIsADoubleWithDateArithmetic) {
  TDateTime d(2024, 12, 24);
  static_assert(std::is_same_v<decltype(d + 1), TDateTime>);
  static_assert(std::is_same_v<decltype(1.0 / 24 + d), TDateTime>);
  static_assert(std::is_same_v<decltype(d - d), TDateTime>);
  static_assert(std::is_same_v<decltype(d - 2L), TDateTime>);
  EXPECT_EQ((d + 1).Val, 45651.0);
  EXPECT_EQ((d - TDateTime(45640.0)).Val, 10.0);
  double raw = d;
  EXPECT_EQ(raw, 45650.0);
  TDateTime later = d + 1.5;
  EXPECT_EQ(std::abs(d - later), 1.5);
  EXPECT_EQ((later - d) * 24, 36.0);
  EXPECT_EQ(int(later - d), 1);
  TDateTime t(12, 30, 0, 0);
  EXPECT_EQ((d + t).Val, 45650.0 + 12.5 / 24);
  d += 0.5;
  EXPECT_EQ(d.Val, 45650.5);
  d -= 1;
  EXPECT_EQ(d.Val, 45649.5);
  ++d;
  EXPECT_EQ(d.Val, 45650.5);
  EXPECT_TRUE(d > 45650);
  EXPECT_TRUE(d == 45650.5);
  EXPECT_TRUE(TDateTime(1.0) < TDateTime(2.0));

  std::map<TDateTime, int> byDay;
  byDay[TDateTime(45651.0)] = 2;
  byDay[TDateTime(45650.0)] = 1;
  byDay[TDateTime(45650.0)] = 3;
  ASSERT_EQ(byDay.size(), 2u);
  EXPECT_EQ(byDay.begin()->second, 3);
  EXPECT_EQ(byDay.count(EncodeDate(2024, 12, 25)), 1u);

  unsigned short y, m, dd, h, n, s, z;
  TDateTime x = EncodeDateTime(2024, 3, 5, 14, 7, 9, 50);
  x.DecodeDate(&y, &m, &dd);
  x.DecodeTime(&h, &n, &s, &z);
  EXPECT_EQ(y * 10000 + m * 100 + dd, 20240305);
  EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + z, 140709050);
}

TEST(DateSerial, ClockFunctions) {
  double before = Clock::NowSerial();
  TDateTime now = Now();
  double after = Clock::NowSerial();
  const double ms = 1.0 / MSecsPerDay;
  EXPECT_GE(now.Val, before - ms);
  EXPECT_LE(now.Val, after + ms);
  // Whole milliseconds.
  double msOfDay = (now.Val - std::trunc(now.Val)) * MSecsPerDay;
  EXPECT_NEAR(msOfDay, std::round(msOfDay), 1e-3);
  TDateTime today = Date();
  EXPECT_EQ(today.Val, std::trunc(today.Val));
  EXPECT_LE(today.Val, now.Val + ms);
  EXPECT_GT(today.Val + 1, now.Val - ms);
  TDateTime time = Time();
  EXPECT_GE(time.Val, 0.0);
  EXPECT_LT(time.Val, 1.0);
  EXPECT_EQ(TDateTime::CurrentDate().Val, std::trunc(TDateTime::CurrentDateTime().Val));
}

TEST(DateSerial, AManualWallClockFixesNowAndToday) {
  const TDateTime fixed = EncodeDateTime(2024, 2, 29, 13, 5, 7, 0);
  Clock::SetManualNow(fixed.Val);
  EXPECT_EQ(Now().Val, fixed.Val);
  EXPECT_EQ(Date().Val, EncodeDate(2024, 2, 29).Val);
  Clock::SetManualNow(0);
  EXPECT_GT(Date().Val, EncodeDate(2025, 1, 1).Val);
}

TEST(DateSerial, BuildDate) {
  EXPECT_EQ(BuildDateToDateTime("Dec 24 2024").Val, 45650.0);
  EXPECT_EQ(BuildDateToDateTime("Mar  5 2024").Val, EncodeDate(2024, 3, 5).Val);
  EXPECT_GE(YearOf(BuildDateToDateTime(__DATE__)), 2024);
  for (const char* bad : {"", "Foo 1 2024", "Feb 30 2024", "Dec 24", "Dec 24 2024x", "dec 24 2024"})
    EXPECT_THROW(BuildDateToDateTime(bad), EConvertError) << bad;
  EXPECT_THROW(BuildDateToDateTime(nullptr), EConvertError);
}

TEST(DateSerial, TimeSpans) {
  struct Case {
    double ms;
    int days, hours, minutes, seconds, msecs;
  } cases[] = {
      {65000, 0, 0, 1, 5, 0}, {3723000, 0, 1, 2, 3, 0}, {90000000, 1, 1, 0, 0, 0}, {999, 0, 0, 0, 0, 999},
      {-3723004, 0, -1, -2, -3, -4},
  };
  for (const Case& c : cases) {
    TTimeSpan s = TTimeSpan::FromMilliseconds(c.ms);
    EXPECT_EQ(s.Days(), c.days) << c.ms;
    EXPECT_EQ(s.Hours(), c.hours) << c.ms;
    EXPECT_EQ(s.Minutes(), c.minutes) << c.ms;
    EXPECT_EQ(s.Seconds(), c.seconds) << c.ms;
    EXPECT_EQ(s.Milliseconds(), c.msecs) << c.ms;
    EXPECT_DOUBLE_EQ(s.TotalMilliseconds(), c.ms);
  }
  EXPECT_EQ(TTimeSpan(1, 2, 3, 4, 5), TTimeSpan::FromMilliseconds(((26.0 * 60 + 3) * 60 + 4) * 1000 + 5));
  EXPECT_EQ(TTimeSpan::FromHours(1.5), TTimeSpan(1, 30, 0));
  TDateTime a = EncodeDateTime(2024, 12, 24, 10, 0, 0, 0);
  TDateTime b = EncodeDateTime(2024, 12, 25, 12, 30, 0, 0);
  TTimeSpan diff = TTimeSpan::Subtract(b, a);
  EXPECT_EQ(diff.Days(), 1);
  EXPECT_EQ(diff.Hours(), 2);
  EXPECT_EQ(diff.Minutes(), 30);
  EXPECT_EQ((a + diff).Val, b.Val);
  EXPECT_EQ((b - diff).Val, a.Val);
  EXPECT_EQ(diff.Subtract(TTimeSpan(2, 30, 0)), TTimeSpan(1, 0, 0, 0));
  // Across the negative serials: 1899-12-29 06:00 to 1899-12-30 06:00 is one day.
  EXPECT_EQ(TTimeSpan::Subtract(0.25, -1.25), TTimeSpan(1, 0, 0, 0));
  EXPECT_THROW(TTimeSpan::FromDays(1e300), EArgumentOutOfRangeException);
}

// ---------------------------------------------------------------------------
// Texts

TEST_F(DateTexts, FormatDateTimePatterns) {
  TDateTime dt = EncodeDateTime(2024, 3, 5, 14, 7, 9, 50);  // a Tuesday
  struct Case {
    const char16_t* format;
    const char* german;
    const char* invariant;
  } cases[] = {
      {u"yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09", "2024-03-05 14:07:09"},
      {u"yyyy-mm-dd hh:mm:ss", "2024-03-05 14:07:09", "2024-03-05 14:07:09"},
      {u"dd.mm.yyyy hh:nn:ss", "05.03.2024 14:07:09", "05.03.2024 14:07:09"},
      {u"  (mmm, yyyy) ", "  (M\xC3\xA4r, 2024) ", "  (Mar, 2024) "},
      {u"zzz", "050", "050"},
      {u"z", "50", "50"},
      {u"d/m/yy", "5.3.24", "5/3/24"},
      {u"dd/mm/yyyy", "05.03.2024", "05/03/2024"},
      {u"h:n:s", "14:7:9", "14:7:9"},
      {u"ddd, dddd", "Di, Dienstag", "Tue, Tuesday"},
      {u"mmmm", "M\xC3\xA4rz", "March"},
      {u"ddddd", "05.03.2024", "03/05/2024"},
      {u"dddddd", "Dienstag, 5. M\xC3\xA4rz 2024", "Tuesday, 05 March 2024"},
      {u"c", "05.03.2024 14:07:09", "03/05/2024 14:07:09"},
      {u"t", "14:07", "14:07"},
      {u"tt", "14:07:09", "14:07:09"},
      {u"YYYY-MM-DD HH:NN", "2024-03-05 14:07", "2024-03-05 14:07"},
      {u"hh 'h' mm", "14 h 07", "14 h 07"},                // minutes after the hour
      {u"mm hh", "03 14", "03 14"},                        // a month before it
      {u"hh:nn mmm", "14:07 M\xC3\xA4r", "14:07 Mar"},   // three m are always the month
      {u"'yyyy' \"mm\" yyyy", "yyyy mm 2024", "yyyy mm 2024"},
      {u"hh:nn am/pm", "02:07 pm", "02:07 pm"},
      {u"h AM/PM", "2 PM", "2 PM"},
      {u"h a/p", "2 p", "2 p"},
      {u"h ampm", "2 ", "2 PM"},
      {u"x", "x", "x"},
      {u"", "05.03.2024 14:07:09", "03/05/2024 14:07:09"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U8(FormatDateTime(c.format, dt, German())), c.german) << U8(c.format);
    EXPECT_EQ(U8(FormatDateTime(c.format, dt, Invariant())), c.invariant) << U8(c.format);
  }
  // The global settings are read at each call.
  FormatSettings = Invariant();
  EXPECT_EQ(U8(FormatDateTime(u"ddddd", dt)), "03/05/2024");
  EXPECT_EQ(U8(dt.FormatString(u"mmmm")), "March");
  FormatSettings = German();
  FormatSettings.DateSeparator = u'-';
  EXPECT_EQ(U8(FormatDateTime(u"dd/mm/yyyy", dt)), "05-03-2024");
}

TEST_F(DateTexts, TwelveHourClock) {
  struct Case {
    Word h, n;
    const char* text;
  } cases[] = {{0, 30, "12:30 am"}, {11, 59, "11:59 am"}, {12, 0, "12:00 pm"}, {23, 5, "11:05 pm"}};
  for (const Case& c : cases)
    EXPECT_EQ(U8(FormatDateTime(u"h:nn am/pm", EncodeTime(c.h, c.n, 0, 0), Invariant())), c.text);
  // The 12-hour clock applies only to hours followed by a marker.
  EXPECT_EQ(U8(FormatDateTime(u"hh \"am/pm\" hh", EncodeTime(15, 0, 0, 0), Invariant())), "15 am/pm 15");
  EXPECT_EQ(U8(FormatDateTime(u"t", EncodeTime(15, 4, 0, 0), English())), "3:04 PM");
}

TEST_F(DateTexts, NestedPatternsStop) {
  TFormatSettings fs = German();
  fs.ShortDateFormat = u"ddddd";
  fs.LongTimeFormat = u"tt";
  EXPECT_NO_THROW(FormatDateTime(u"c", 45650.5, fs));
}

TEST_F(DateTexts, DateTimeToStrLeavesOutWhatIsZero) {
  FormatSettings = German();
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {45650, "24.12.2024"},           // midnight: date alone
      {45650.5, "24.12.2024 12:00:00"},
      {1, "31.12.1899"},
      {0.5, "12:00:00"},               // the zero day: time alone
      {0, "00:00:00"},
      {-0.25, "06:00:00"},
      {-1.25, "29.12.1899 06:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U8(DateTimeToStr(c.v)), c.text) << c.v;
    EXPECT_EQ(U8(TDateTime(c.v).DateTimeString()), c.text) << c.v;
  }
  EXPECT_EQ(U8(DateToStr(45650.75)), "24.12.2024");
  EXPECT_EQ(U8(TimeToStr(45650.75)), "18:00:00");
  EXPECT_EQ(U8(TDateTime(45650.75).DateString()), "24.12.2024");
  EXPECT_EQ(U8(TDateTime(45650.75).TimeString()), "18:00:00");
  EXPECT_EQ(U8(DateTimeToStr(45650.75, English())), "12/24/2024 6:00:00 PM");
  EXPECT_EQ(U8(FormatDateTime(u"c", 0.5, German())), "30.12.1899 12:00:00");  // "c" keeps the date
}

TEST_F(DateTexts, StrToDateByTheOrderOfTheShortDateFormat) {
  TFormatSettings ymd = Invariant();
  ymd.ShortDateFormat = u"yyyy-mm-dd";
  ymd.DateSeparator = u'-';
  // As the version date is read: "/" in the pattern, "." as the separator.
  TFormatSettings version = German();
  version.ShortDateFormat = u"dd/mm/yyyy";
  struct Case {
    const TFormatSettings* fs;
    const char16_t* text;
    Word y, m, d;
  } cases[] = {
      {nullptr, u"24.12.2024", 2024, 12, 24},  // German (the default settings)
      {nullptr, u" 5.3.2024 ", 2024, 3, 5},
      {nullptr, u"05 . 03 . 2024", 2024, 3, 5},
      {nullptr, u"5.3.24", 2024, 3, 5},
      {nullptr, u"1.1.0099", 99, 1, 1},  // four digits: no window
      {nullptr, u"29.2.2024", 2024, 2, 29},
      {&version, u"17.05.2024", 2024, 5, 17},
      {&ymd, u"2024-12-24", 2024, 12, 24},
  };
  for (const Case& c : cases) {
    TDateTime r = c.fs ? StrToDate(c.text, *c.fs) : StrToDate(c.text);
    EXPECT_EQ(r.Val, EncodeDate(c.y, c.m, c.d).Val) << U8(c.text);
  }
  FormatSettings = English();  // m/d/yyyy
  EXPECT_EQ(StrToDate(u"12/24/2024").Val, 45650.0);
  EXPECT_EQ(StrToDate(u"3/5/2024").Val, EncodeDate(2024, 3, 5).Val);
  EXPECT_THROW(StrToDate(u"24/12/2024"), EConvertError);
  // Two numbers: the current year.
  EXPECT_EQ(StrToDate(u"3/5").Val, EncodeDate(YearOf(Date()), 3, 5).Val);
  EXPECT_EQ(StrToDate(u"5.3", German()).Val, EncodeDate(YearOf(Date()), 3, 5).Val);
}

TEST_F(DateTexts, TwoDigitYearsFollowTheCenturyWindow) {
  struct Case {
    int year, current, window, expected;
  } cases[] = {
      {24, 2026, 50, 2024}, {75, 2026, 50, 2075}, {76, 2026, 50, 1976}, {99, 2026, 50, 1999},
      {0, 2026, 50, 2000},  {49, 2000, 50, 2049}, {50, 2000, 50, 1950}, {30, 2026, 0, 2030},
      {99, 2026, 0, 2099},  {16, 2026, 10, 2016}, {99, 2026, 10, 2099}, {15, 2026, 10, 2115},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpandTwoDigitYear(c.year, c.current, c.window), c.expected)
        << c.year << " " << c.current << " " << c.window;
  // The parser uses the current year and the window of the settings.
  TFormatSettings fs = German();
  int now = YearOf(Date());
  EXPECT_EQ(YearOf(StrToDate(u"1.1.30", fs)), ExpandTwoDigitYear(30, now, 50));
  fs.TwoDigitYearCenturyWindow = 0;
  EXPECT_EQ(YearOf(StrToDate(u"1.1.30", fs)), now / 100 * 100 + 30);
}

TEST_F(DateTexts, InvalidTextsRaise) {
  FormatSettings = German();
  for (const char16_t* bad : {u"", u"abc", u"31.02.2024", u"24.12.2024x", u"24-12-2024", u"24.12.", u"24",
                              u"1.13.2024", u"0.1.2024", u"24.12.20245", u"24.12.2024 14:30"}) {
    TDateTime out(3.0);
    EXPECT_FALSE(TryStrToDate(bad, out)) << U8(bad);
    EXPECT_EQ(out.Val, 3.0);
    EXPECT_EQ(StrToDateDef(bad, 7.0).Val, 7.0);
    try {
      StrToDate(bad);
      ADD_FAILURE() << U8(bad);
    } catch (const EConvertError& e) {
      EXPECT_EQ(U8(e.Message), "'" + U8(bad) + "' is not a valid date");
    }
  }
  for (const char16_t* bad : {u"", u"14", u"24:00", u"12:60", u"12:00:60", u"12:", u"12:00:00,1234", u"13:00 PM",
                              u"0:30 AM", u"12.30"}) {
    TDateTime out;
    EXPECT_FALSE(TryStrToTime(bad, out)) << U8(bad);
    EXPECT_THROW(StrToTime(bad), EConvertError) << U8(bad);
    EXPECT_EQ(StrToTimeDef(bad, 0.5).Val, 0.5);
  }
  for (const char16_t* bad : {u"", u"24.12.2024 25:00", u"24.12.2024 x", u"31.4.2024 10:00"}) {
    EXPECT_THROW(StrToDateTime(bad), EConvertError) << U8(bad);
    EXPECT_EQ(StrToDateTimeDef(bad, 2.0).Val, 2.0);
  }
  try {
    StrToDateTime(u"morgen");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(U8(e.Message), "'morgen' is not a valid date and time");
  }
}

TEST_F(DateTexts, StrToTimeAndStrToDateTime) {
  FormatSettings = German();
  struct Case {
    const TFormatSettings* fs;
    const char16_t* text;
    Word h, n, s, z;
  } times[] = {
      {nullptr, u"14:30", 14, 30, 0, 0},
      {nullptr, u" 9:05:07 ", 9, 5, 7, 0},
      {nullptr, u"14:30:15,5", 14, 30, 15, 500},
      {nullptr, u"14:30:15.050", 14, 30, 15, 50},
      {nullptr, u"0:00", 0, 0, 0, 0},
      {nullptr, u"23:59:59,999", 23, 59, 59, 999},
  };
  for (const Case& c : times) EXPECT_EQ(StrToTime(c.text).Val, EncodeTime(c.h, c.n, c.s, c.z).Val) << U8(c.text);
  TFormatSettings en = English();
  EXPECT_EQ(StrToTime(u"2:30 PM", en).Val, EncodeTime(14, 30, 0, 0).Val);
  EXPECT_EQ(StrToTime(u"12:00 am", en).Val, 0.0);
  EXPECT_EQ(StrToTime(u"12:15 PM", en).Val, EncodeTime(12, 15, 0, 0).Val);
  EXPECT_EQ(StrToTime(u"3 PM", en).Val, EncodeTime(15, 0, 0, 0).Val);

  EXPECT_EQ(StrToDateTime(u"24.12.2024 14:30:00").Val, EncodeDateTime(2024, 12, 24, 14, 30, 0, 0).Val);
  EXPECT_EQ(StrToDateTime(u"24.12.2024").Val, 45650.0);
  EXPECT_EQ(StrToDateTime(u"14:30").Val, EncodeTime(14, 30, 0, 0).Val);
  EXPECT_EQ(StrToDateTime(u"12/24/2024 6:00:00 PM", en).Val, 45650.75);
  EXPECT_EQ(StrToDateTime(u"29.12.1899 06:00").Val, -1.25);

  // What DateTimeToStr writes reads back.
  for (const TFormatSettings& fs : {German(), English(), Invariant()}) {
    for (double v : {45650.0, 45650.5, 0.75, -1.25, EncodeDateTime(2031, 7, 1, 23, 59, 58, 0).Val}) {
      TDateTime back;
      ASSERT_TRUE(TryStrToDateTime(DateTimeToStr(v, fs), back, fs)) << U8(DateTimeToStr(v, fs));
      EXPECT_EQ(back.Val, v) << U8(DateTimeToStr(v, fs));
    }
  }
}
