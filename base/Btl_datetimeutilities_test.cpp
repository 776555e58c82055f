/*
 * Checks the date utilities from reading text to writing SQL, and ends by letting an in-memory
 * SQLite database read the literals. Expected values come from the platform's own encoding
 * functions or are written out as fixed text, so the functions are not measured against
 * themselves. Tests that depend on separators or the order of day, month and year run in a fixture
 * that sets the process-wide FormatSettings first and resets them afterwards. Days are fixed in
 * the tables, and the clock is read only for a missing year and for one check of the current week.
 */
#include "base/Btl_datetimeutilities.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

namespace SU = System::Sysutils;
namespace DU = System::Dateutils;
using System::TDateTime;
using System::UnicodeString;
using System::Word;

UnicodeString U(const char16_t* s) { return UnicodeString(s); }
// UTF-8 lets results be compared with plain literals and shown readably when a check fails.
std::string S(const UnicodeString& s) { return s.ToUtf8(); }

TDateTime D(Word y, Word m, Word d) { return SU::EncodeDate(y, m, d); }
TDateTime DT(Word y, Word m, Word d, Word h, Word n, Word s, Word ms) {
  return DU::EncodeDateTime(y, m, d, h, n, s, ms);
}
// Compares to the millisecond, so tiny rounding differences in the day fraction do not matter. The
// colon in the format stands for the current TimeSeparator, which the fixtures keep at ":".
std::string Stamp(const TDateTime& t) { return S(SU::FormatDateTime(u"yyyy-mm-dd hh:nn:ss.zzz", t)); }

// German conventions: d.m.y, "," decimals.
struct Dates : testing::Test {
  // The fields the tests rely on are set one by one after the locale is loaded, so the results do
  // not depend on what the platform's locale data holds for them.
  void SetUp() override {
    SU::FormatSettings = SU::TFormatSettings::Create(u"de-DE");
    SU::FormatSettings.DateSeparator = u'.';
    SU::FormatSettings.TimeSeparator = u':';
    SU::FormatSettings.DecimalSeparator = u',';
    SU::FormatSettings.ShortDateFormat = u"dd.MM.yyyy";
    SU::FormatSettings.LongTimeFormat = u"hh:nn:ss";
  }
  // The settings outlive the test object. Without the reset, the tests that use no fixture would
  // run with whatever the last one left behind.
  void TearDown() override { SU::ResetFormatSettings(); }
};

// US conventions: m/d/y, "." decimals.
struct UsDates : Dates {
  // The base goes first because it replaces the whole settings record; called last, it would undo
  // the three changes. The time separator and long time format stay as set there.
  void SetUp() override {
    Dates::SetUp();
    SU::FormatSettings.DateSeparator = u'/';
    SU::FormatSettings.DecimalSeparator = u'.';
    SU::FormatSettings.ShortDateFormat = u"M/d/yyyy";
  }
};

// ---------------------------------------------------------------------------
// Parsing

TEST_F(Dates, LocaleParsersReadDatesWithTwoDigitYearsAsTo4DigitYear) {
  // A text without a year takes the running year here. GetValidDate fills the same gap with year 1
  // and GetSQLDateString with 2000, so the three are not interchangeable.
  const Word thisYear = DU::YearOf(SU::Date());
  // The pivot lies between 49 (2049) and 50 (1950). What counts is how many digits were typed:
  // "24" becomes 2024, while "0024" stays the year 24.
  struct Row {
    const char16_t* text;
    TDateTime dateTime;
  } rows[] = {
      {u"5.3.2024", D(2024, 3, 5)},
      {u"5.3.24", D(2024, 3, 5)},
      {u"05.03.49", D(2049, 3, 5)},
      {u"05.03.50", D(1950, 3, 5)},
      {u"5.3.99", D(1999, 3, 5)},
      {u"5.3.0024", D(24, 3, 5)},
      {u"5.3", D(thisYear, 3, 5)},  // never the day number 5.3
      {u"5.3.2024 14:30", DT(2024, 3, 5, 14, 30, 0, 0)},
      {u"45000,5", TDateTime(45000.5)},
      {u"45000.5", TDateTime(0.0)},  // "." is the date separator here: no date
      {u"31.2.2024", TDateTime(0.0)},
      {u"no date", TDateTime(0.0)},
      {u"", TDateTime(0.0)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(S(r.text));
    EXPECT_EQ(BTL::StrToDateTime(U(r.text)).Val, r.dateTime.Val);
    // The expected day is the date-time cut toward zero, so 45000.5 must give 45000.
    EXPECT_EQ(BTL::StrToDate(U(r.text)).Val, double(int64_t(r.dateTime.Val)));
  }
  EXPECT_DOUBLE_EQ(BTL::StrToTime(U(u"14:30")).Val, 14.5 / 24);
  // The fraction of a day serial is its time: 0.25 of a day is 06:00.
  EXPECT_DOUBLE_EQ(BTL::StrToTime(U(u"45000,25")).Val, 0.25);
  EXPECT_EQ(BTL::StrToTime(U(u"25:00")).Val, 0.0);
  // Kept out of the table because this value does not fit the int64_t cast used there. The whole
  // part has to be taken in floating point.
  EXPECT_EQ(BTL::StrToDate(U(u"1e300")).Val, 1e300);
  // Cut toward zero; rounding down would give -3.
  EXPECT_EQ(BTL::StrToDate(U(u"-2,5")).Val, -2.0);
}

TEST_F(UsDates, LocaleParsersFollowTheDateOrderAndSeparator) {
  // The same text gives 0 under the German settings, where the point is the date separator. Here
  // it is the decimal point, so the text is a number.
  EXPECT_EQ(BTL::StrToDateTime(U(u"45000.5")).Val, 45000.5);
  EXPECT_EQ(BTL::StrToDateTime(U(u"3/5/24")).Val, D(2024, 3, 5).Val);
  EXPECT_EQ(BTL::StrToDate(U(u"12/31/1999 23:59")).Val, D(1999, 12, 31).Val);
}

TEST_F(Dates, PositionalParseReadsTheDigitsUnderTheFormatLetters) {
  // Only the position of the letters counts: "050" lies under "ccc" and gives 50 milliseconds.
  const UnicodeString stored = u"yyyy-mm-dd hh:nn:ss.ccc";
  EXPECT_EQ(Stamp(BTL::StrToDateTime(stored, U(u"2024-03-05 14:07:09.050"))), "2024-03-05 14:07:09.050");
  // Only the positions the text has.
  EXPECT_EQ(Stamp(BTL::StrToDateTime(stored, U(u"2024-03-05"))), "2024-03-05 00:00:00.000");
  EXPECT_EQ(Stamp(BTL::StrToDateTime(stored, U(u"2024-03-05 14"))), "2024-03-05 14:00:00.000");
  // Nothing is fed at all, which gives 0 and no exception. A day of 0 next to a real year and
  // month does raise, as checked further down.
  EXPECT_EQ(BTL::StrToDateTime(stored, U(u"")).Val, 0.0);
  // A format without date letters leaves the day at serial 0, which prints as 1899-12-30.
  EXPECT_EQ(Stamp(BTL::StrToDateTime(U(u"hh:nn"), U(u"09:30"))), "1899-12-30 09:30:00.000");
  // Two-digit years.
  EXPECT_EQ(BTL::StrToDate(U(u"dd.mm.yy"), U(u"05.03.24")).Val, D(2024, 3, 5).Val);
  EXPECT_EQ(BTL::StrToDate(U(u"dd.mm.yy"), U(u"05.03.60")).Val, D(1960, 3, 5).Val);
  // Four characters feed this year, so it is not expanded, unlike the two-digit cases above.
  EXPECT_EQ(BTL::StrToDate(stored, U(u"0024-03-05")).Val, D(24, 3, 5).Val);
  // Date only, and 0 for a zero part; the time only.
  EXPECT_EQ(BTL::StrToDate(stored, U(u"2024-03-05 14:07")).Val, D(2024, 3, 5).Val);
  // A zero part means "no date" for the date-only parser, while a month of 13 or a stray letter is
  // an error.
  EXPECT_EQ(BTL::StrToDate(stored, U(u"2024-00-05")).Val, 0.0);
  EXPECT_EQ(BTL::StrToDate(stored, U(u"0000-03-05")).Val, 0.0);
  EXPECT_DOUBLE_EQ(BTL::StrToTime(stored, U(u"2024-03-05 12:00:00.000")).Val, 0.5);

  EXPECT_THROW(BTL::StrToDateTime(stored, U(u"2024-13-05")), SU::EConvertError);
  EXPECT_THROW(BTL::StrToDateTime(stored, U(u"2024-03-00 10:00")), SU::EConvertError);
  EXPECT_THROW(BTL::StrToDateTime(stored, U(u"2024-03-05 24:00")), SU::EConvertError);
  // The "x" lies under an "m". The positional parsers raise here, whereas the locale parsers
  // return 0 for unreadable text.
  EXPECT_THROW(BTL::StrToDate(stored, U(u"2024-0x-05")), SU::EConvertError);
  EXPECT_THROW(BTL::StrToTime(U(u"hh:nn"), U(u"25:00")), SU::EConvertError);
}

// ---------------------------------------------------------------------------
// Years

TEST(DateYears, TwoDigitYearsAndCorrection) {
  // Negative years take the lower branch as well: -5 + 2000 = 1995.
  const std::pair<int, int> years[] = {{49, 2049}, {50, 1950}, {99, 1999}, {100, 100},
                                       {0, 2000},  {-5, 1995}, {2024, 2024}};
  for (auto [in, out] : years) EXPECT_EQ(BTL::To4DigitYear(in), out) << in;
  EXPECT_EQ(BTL::To4DigitYear(U(u"49")), U(u"2049"));
  EXPECT_EQ(BTL::To4DigitYear(U(u"1984")), U(u"1984"));
  // Empty and non-numeric texts count as 0, and 0 + 2000 gives 2000.
  EXPECT_EQ(BTL::To4DigitYear(U(u"")), U(u"2000"));
  EXPECT_EQ(BTL::To4DigitYear(U(u"abc")), U(u"2000"));
  EXPECT_EQ(BTL::YearCorrection(49), 2049);
  // Here YearCorrection differs from To4DigitYear, which turns 50 into 1950.
  EXPECT_EQ(BTL::YearCorrection(50), 50);

  // The years 24 and 2024 are both leap years, so 29 February exists before and after the change.
  TDateTime leap = DT(24, 2, 29, 12, 0, 0, 0);
  BTL::Set4DigitYear(leap);
  EXPECT_EQ(Stamp(leap), "2024-02-29 12:00:00.000");
  // Year 77 has a negative day serial and 1977 a positive one. In a negative TDateTime the
  // fraction still counts forward as time of day, so adding a plain number of days would shift
  // 07:07.
  EXPECT_EQ(Stamp(BTL::To4DigitYear(DT(77, 7, 7, 7, 7, 0, 0))), "1977-07-07 07:07:00.000");
  EXPECT_EQ(BTL::To4DigitYear(D(1999, 1, 2)).Val, D(1999, 1, 2).Val);
  const TDateTime t = DT(2024, 3, 5, 23, 59, 0, 0);
  // Folds the three parts into one number: 2024 * 10000 + 3 * 100 + 5 = 20240305.
  EXPECT_EQ(BTL::GetYearOf(t) * 10000 + BTL::GetMonthOf(t) * 100 + BTL::GetDayOf(t), 20240305);
}

// ---------------------------------------------------------------------------
// Periods and stepping

TEST(DatePeriods, PeriodsAroundAFixedDay) {
  // Marks a "to" that was not written; no row expects it as a real end of a period.
  const TDateTime sentinel(-7.0);
  // The rows sit on the edges: both ends of a week, a 31st whose previous month is shorter, a
  // January whose previous month lies in the old year, and the day after 29 February.
  struct Row {
    BTL::ECurrentDate kind;
    TDateTime today, from, to;
  } rows[] = {
      {BTL::kCD_Today, D(2024, 3, 6), D(2024, 3, 6), D(2024, 3, 6)},
      {BTL::kCD_ThisWeek, D(2024, 3, 6), D(2024, 3, 4), D(2024, 3, 10)},   // Wednesday
      {BTL::kCD_ThisWeek, D(2024, 3, 10), D(2024, 3, 4), D(2024, 3, 10)},  // Sunday ends its week
      {BTL::kCD_ThisWeek, D(2024, 3, 4), D(2024, 3, 4), D(2024, 3, 10)},   // Monday
      {BTL::kCD_LastWeek, D(2024, 3, 10), D(2024, 2, 26), D(2024, 3, 3)},
      {BTL::kCD_ThisMonth, D(2024, 2, 14), D(2024, 2, 1), D(2024, 2, 29)},
      {BTL::kCD_LastMonth, D(2024, 3, 31), D(2024, 2, 1), D(2024, 2, 29)},
      {BTL::kCD_LastMonth, D(2024, 1, 15), D(2023, 12, 1), D(2023, 12, 31)},
      {BTL::kCD_ThisYear, D(2024, 7, 1), D(2024, 1, 1), D(2024, 12, 31)},
      {BTL::kCD_LastYear, D(2024, 7, 1), D(2023, 1, 1), D(2023, 12, 31)},
      {BTL::kCD_Yesterday, D(2024, 3, 1), D(2024, 2, 29), D(2024, 2, 29)},
      {BTL::kCD_None, D(2024, 3, 1), D(2024, 3, 1), sentinel},
      {BTL::ECurrentDate(42), D(2024, 3, 1), D(2024, 3, 1), sentinel},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int(r.kind));
    SCOPED_TRACE(Stamp(r.today));
    TDateTime from, to = sentinel;
    BTL::Detail::GetPeriod(r.kind, r.today, from, to);
    EXPECT_EQ(Stamp(from), Stamp(r.from));
    EXPECT_EQ(Stamp(to), Stamp(r.to));
  }
  TDateTime from, to;
  // This call reads the real clock, so only relations can be checked: today lies within the week,
  // and the week starts on a Monday.
  BTL::GetCurrentDate(BTL::kCD_ThisWeek, from, to);
  EXPECT_LE(from.Val, SU::Date().Val);
  EXPECT_GE(to.Val, SU::Date().Val);
  // DayOfWeek counts from Sunday = 1, so Monday is 2.
  EXPECT_EQ(SU::DayOfWeek(from), 2);
}

TEST(DateSteps, StepsByUnit) {
  // Starting on 29 February makes the units tell apart: a year later the day drops to 28, a month
  // later it stays 29, and a day later the month changes.
  const TDateTime t = DT(2024, 2, 29, 10, 0, 0, 0);
  EXPECT_EQ(Stamp(BTL::IncMinute(t, 90)), "2024-02-29 11:30:00.000");
  EXPECT_EQ(Stamp(BTL::IncHour(t, -11)), "2024-02-28 23:00:00.000");
  EXPECT_EQ(BTL::IncHour(t, 0).Val, t.Val);
  const std::pair<BTL::EDateIntervalUnit, const char*> rows[] = {
      {BTL::kDIU_Year, "2025-02-28 10:00:00.000"},   {BTL::kDIU_Month, "2024-03-29 10:00:00.000"},
      {BTL::kDIU_Week, "2024-03-07 10:00:00.000"},   {BTL::kDIU_Day, "2024-03-01 10:00:00.000"},
      {BTL::kDIU_Hour, "2024-02-29 11:00:00.000"},   {BTL::kDIU_Minute, "2024-02-29 10:01:00.000"},
      {BTL::kDIU_None, "2024-02-29 10:00:00.000"},   {BTL::EDateIntervalUnit(9), "2024-02-29 10:00:00.000"},
  };
  for (auto [unit, stamp] : rows) EXPECT_EQ(Stamp(BTL::CalcNextDate(t, 1, unit)), stamp) << int(unit);
  // Stepping back clamps too: 31 March less one month is 29 February.
  EXPECT_EQ(Stamp(BTL::IncMonth(D(2024, 3, 31), -1)), "2024-02-29 00:00:00.000");
}

TEST(DateSteps, AddMonthsClampsTheDayAndDropsTheTime) {
  EXPECT_EQ(Stamp(BTL::AddMonths(DT(2024, 1, 31, 15, 0, 0, 0), 1)), "2024-02-29 00:00:00.000");
  // Crosses the year: month 11 + 3 = 14 is February 2024, and day 30 drops to 29.
  EXPECT_EQ(Stamp(BTL::AddMonths(D(2023, 11, 30), 3)), "2024-02-29 00:00:00.000");
  // The last three fields are the expected year, month and day. In the third row 12 + 2 = 14 gives
  // February 2025, so day 31 becomes 28.
  struct Row {
    Word y, m, d, months, ey, em, ed;
  } rows[] = {
      {2024, 0, 15, 0, 2023, 12, 15},  // month 0 is December before
      {2024, 13, 31, 0, 2024, 12, 31},
      {2024, 12, 31, 2, 2025, 2, 28},
      {24, 1, 31, 1, 2024, 2, 29},  // two-digit year corrected afterwards
      {2024, 5, 31, 24, 2026, 5, 31},
  };
  for (Row r : rows) {
    // AddMonths changes its arguments in place, so it works on copies and the row keeps its input.
    Word y = r.y, m = r.m, d = r.d;
    BTL::AddMonths(y, m, d, r.months);
    EXPECT_EQ(y, r.ey);
    EXPECT_EQ(m, r.em);
    EXPECT_EQ(d, r.ed);
  }
}

TEST_F(Dates, ShortDateMovesMonthAndTwoDigitYear) {
  // Each row holds the date, the months and the result. The "x" is no number and counts as 12,
  // "-3" goes back from March 2024 to December 2023, and March 1999 plus 10 is January 2000,
  // written "0100".
  const std::tuple<const char16_t*, const char16_t*, const char16_t*> rows[] = {
      {u"15.03.2024", u"12", u"0325"}, {u"15.03.24", u"24", u"0326"}, {u"15.03.24", u"x", u"0325"},
      {u"1.12.2024", u"1", u"0125"},   {u"15.03.2024", u"-3", u"1223"}, {u"15.03.1999", u"10", u"0100"},
  };
  for (auto [date, months, result] : rows) EXPECT_EQ(BTL::GetShortDate(U(date), U(months)), U(result)) << S(date);
  EXPECT_THROW(BTL::GetShortDate(U(u"15032024"), U(u"12")), SU::ERangeError);
  // One separator is not enough: without a year the call raises and does not assume the current
  // one.
  EXPECT_THROW(BTL::GetShortDate(U(u"15.03"), U(u"12")), SU::ERangeError);
  EXPECT_THROW(BTL::GetShortDate(U(u"15.xx.2024"), U(u"12")), SU::EConvertError);
}

// ---------------------------------------------------------------------------
// Partial date texts

TEST_F(Dates, DecodesPartialTextsInTheDateOrder) {
  // The outer separators are reached only once the blanks are gone; the one between day and month
  // stays.
  EXPECT_EQ(BTL::TrimDate(U(u"  ..5.3..  ")), U(u"5.3"));
  // Empty parts keep their place, so "5..2024" has an empty month and 2024 is still the year. A
  // fourth part is ignored.
  struct Row {
    const char16_t *text, *y, *m, *d;
  } rows[] = {
      {u"5.3.", u"", u"3", u"5"},      {u" .5.3.2024. ", u"2024", u"3", u"5"},
      {u"", u"", u"", u""},            {u"%.3.2024", u"2024", u"3", u"%"},
      {u"5..2024", u"2024", u"", u"5"}, {u"1.2.3.4", u"3", u"2", u"1"},
  };
  for (const Row& r : rows) {
    // Filled beforehand to prove that parts the text does not reach are cleared and not left as
    // they were.
    UnicodeString y = u"x", m = u"x", d = u"x";
    BTL::DecodeDate(U(r.text), y, m, d);
    EXPECT_EQ(S(y) + "|" + S(m) + "|" + S(d), S(r.y) + "|" + S(r.m) + "|" + S(r.d)) << S(r.text);
  }
  UnicodeString y, m, d, h, n, s, ms = u"x";
  BTL::DecodeDateTime(U(u" 5.3.2024   9:5:3,25 "), y, m, d, h, n, s, ms);
  // Parts come back as typed: "9" is not padded, and "25" is not scaled to 250 milliseconds.
  EXPECT_EQ(S(y + u"|" + m + u"|" + d + u"|" + h + u"|" + n + u"|" + s + u"|" + ms), "2024|3|5|9|5|3|25");
  BTL::DecodeDateTime(U(u"5.3.2024 14:07:09.5"), y, m, d, h, n, s, ms);  // "." also ends the seconds
  EXPECT_EQ(S(h + u"|" + n + u"|" + s + u"|" + ms), "14|07|09|5");
  BTL::DecodeDateTime(U(u"5.3.2024"), y, m, d, h, n, s, ms);
  // The variables still held the time of the call before, so this also shows that a text without a
  // time empties all four.
  EXPECT_EQ(S(h + n + s + ms), "");

  SU::FormatSettings.ShortDateFormat = u"yyyy-MM-dd";
  SU::FormatSettings.DateSeparator = u'-';
  // With the year first in the format, the part missing from a short text is the day.
  BTL::DecodeDate(U(u"2024-3"), y, m, d);
  EXPECT_EQ(S(y + u"|" + m + u"|" + d), "2024|3|");
  // A format without all three letters still reads three parts.
  SU::FormatSettings.ShortDateFormat = u"MMMM";
  // The format names only the month, so the month is read first, and the day and then the year
  // take the remaining parts.
  BTL::DecodeDate(U(u"1-2-3"), y, m, d);
  EXPECT_EQ(S(y + u"|" + m + u"|" + d), "3|1|2");
}

TEST_F(Dates, CompletesPartialDates) {
  // Values are forced into range part by part: in "0.13.2024" the day rises to 1 and the month
  // falls to 12, in "31.02.2023" the day falls to 28, and the year 12345 falls to 9999.
  struct Row {
    const char16_t* text;
    TDateTime date;
  } rows[] = {
      {u"31.02.2023", D(2023, 2, 28)}, {u"29.02.2024", D(2024, 2, 29)}, {u"5.3", D(1, 3, 5)},
      {u"%.03.2024", D(2024, 3, 1)},   {u"5.3.24", D(24, 3, 5)},        {u"5.3.75", D(75, 3, 5)},
      {u"5.3.0024", D(24, 3, 5)},      {u"0.13.2024", D(2024, 12, 1)},  {u"31.4._2024", D(2024, 4, 30)},
      {u"", D(1, 1, 1)},               {u"x.y.z", D(1, 1, 1)},          {u"1.1.12345", D(9999, 1, 1)},
  };
  for (const Row& r : rows) EXPECT_EQ(Stamp(BTL::GetValidDate(U(r.text))), Stamp(r.date)) << S(r.text);

  EXPECT_EQ(Stamp(BTL::GetValidDateTime(U(u" 5.3.2024  14:30 "))), "2024-03-05 14:30:00.000");
  EXPECT_EQ(Stamp(BTL::GetValidDateTime(U(u"5.3 10:00"))), "0001-03-05 10:00:00.000");
  // Only the date half is forgiving. A time that cannot be read raises.
  EXPECT_THROW(BTL::GetValidDateTime(U(u"5.3.2024 xx")), SU::EConvertError);
  EXPECT_EQ(BTL::GetValidDateString(U(u"31.02.2023")), U(u"28.02.2023"));
  // The result is written in the locale's own format, so it can be fed back into the functions
  // that read such text.
  EXPECT_EQ(BTL::GetValidDateTimeString(U(u"5.3.2024 14:07:09,050")), U(u"05.03.2024 14:07:09,050"));
  EXPECT_EQ(BTL::GetValidDateTimeString(U(u"5.3.2024")), U(u"05.03.2024"));
}

// ---------------------------------------------------------------------------
// Output

TEST_F(Dates, TextsWithMillisecondsAndFileNames) {
  EXPECT_EQ(BTL::GetDateTimeStringWithMSec(DT(2024, 3, 5, 14, 7, 9, 50)), U(u"05.03.2024 14:07:09,050"));
  EXPECT_EQ(BTL::GetDateTimeStringWithMSec(DT(2024, 3, 5, 14, 7, 9, 0)), U(u"05.03.2024 14:07:09"));
  EXPECT_EQ(BTL::GetDateTimeStringWithMSec(D(2024, 3, 5)), U(u"05.03.2024"));
  // Once the long time format holds the milliseconds itself, they must not be appended a second
  // time. The "." comes from this format, not from DecimalSeparator.
  SU::FormatSettings.LongTimeFormat = u"hh:nn:ss.zzz";
  EXPECT_EQ(BTL::GetDateTimeStringWithMSec(DT(2024, 3, 5, 14, 7, 9, 50)), U(u"05.03.2024 14:07:09.050"));

  // Parts are not padded, so these names do not sort by date as text: "2024-10-5" comes before
  // "2024-3-5".
  EXPECT_EQ(BTL::GetValidFileName(D(2024, 3, 5)), U(u"2024-3-5"));
  EXPECT_EQ(BTL::GetValidFileName(DT(2024, 3, 5, 14, 7, 9, 50)), U(u"2024-3-5_14-7-9-50"));
  // One second is enough to bring in the whole time, zero hours and minutes included.
  EXPECT_EQ(BTL::GetValidFileName(DT(2024, 3, 5, 0, 0, 1, 0)), U(u"2024-3-5_0-0-1"));
}

TEST_F(Dates, SqlLiteralsFromPartialInput) {
  // A missing month or day is left out, while a missing year becomes 2000. Parts with wildcards
  // are not padded, since a zero before "%" would change what the pattern matches. Three-digit
  // years are padded but not expanded: "123" gives "0123".
  const std::pair<const char16_t*, const char16_t*> dates[] = {
      {u"5.3.24", u"2024-03-05"}, {u"%.3.2024", u"2024-03-%"}, {u"", u"2000"},
      {u"5.3", u"2000-03-05"},    {u"05.03.0001", u"0001-03-05"}, {u"_5.1_.1999", u"1999-1_-_5"},
      {u"15.11.123", u"0123-11-15"},
  };
  for (auto [text, literal] : dates) {
    EXPECT_EQ(BTL::GetSQLDateString(U(text), false), U(literal)) << S(text);
    EXPECT_EQ(BTL::GetSQLDateString(U(text), true), U(u"'") + literal + u"'") << S(text);
  }
  // Milliseconds are a number, not a decimal fraction: ",7" is 7 ms and gives ".007". The literal
  // ends where the input ends, so "14" alone yields no minutes.
  const std::pair<const char16_t*, const char16_t*> dateTimes[] = {
      {u"5.3.2024 9:5", u"2024-03-05 09:05"},
      {u"5.3.2024 9:5:3,7", u"2024-03-05 09:05:03.007"},
      {u"5.3.2024 9:5:3.250", u"2024-03-05 09:05:03.250"},
      {u"%.3.2024 1_:%", u"2024-03-% 1_:%"},
      {u"5.3.2024 14", u"2024-03-05 14"},
      {u"5.3.2024", u"2024-03-05"},
  };
  for (auto [text, literal] : dateTimes) EXPECT_EQ(BTL::GetSQLDateTimeString(U(text), false), U(literal)) << S(text);

  // Anything but digits and wildcards never reaches the literal.
  const char16_t* bad[] = {u"5.3.2024'; DROP TABLE t; --", u"5.x.2024", u"5.3.-24", u"5 .3.2024", u"'.3.2024"};
  // An apostrophe in a part would end the quoted literal early, so the whole text is refused and
  // not stripped of such characters.
  for (const char16_t* text : bad) EXPECT_THROW(BTL::GetSQLDateString(U(text), true), SU::EConvertError) << S(text);
  // "PM" raises as well; dropping it without notice would turn an afternoon time into a morning
  // one.
  const char16_t* badTimes[] = {u"5.3.2024 9' or '1'='1", u"5.3.2024 09:05 PM", u"5.3.2024 9:5:3,7x"};
  for (const char16_t* text : badTimes)
    EXPECT_THROW(BTL::GetSQLDateTimeString(U(text), true), SU::EConvertError) << S(text);
}

// Fixed widths make text order equal date order: "2024-03-05" sorts before "2024-10-05", while
// "2024-3-5" would sort after it.
TEST(DateSql, LiteralsOfDatesArePaddedForTextComparison) {
  EXPECT_EQ(BTL::GetSQLDateString(D(2024, 3, 5), false), U(u"2024-03-05"));
  EXPECT_EQ(BTL::GetSQLDateString(D(1, 1, 1), true), U(u"'0001-01-01'"));
  EXPECT_EQ(BTL::GetSQLTimeString(DT(2024, 3, 5, 14, 7, 9, 50), false), U(u"14:07:09.050"));
  EXPECT_EQ(BTL::GetSQLTimeString(DT(2024, 3, 5, 14, 7, 9, 0), true), U(u"'14:07:09'"));
  EXPECT_EQ(BTL::GetSQLDateTimeString(DT(2024, 3, 5, 14, 7, 9, 50), false), U(u"2024-03-05 14:07:09.050"));
  // The combined literal keeps ".000" whenever there is a time of day, unlike GetSQLTimeString,
  // which drops zero milliseconds.
  EXPECT_EQ(BTL::GetSQLDateTimeString(DT(2024, 3, 5, 9, 0, 0, 0), true), U(u"'2024-03-05 09:00:00.000'"));
  EXPECT_EQ(BTL::GetSQLDateTimeString(D(2024, 3, 5), false), U(u"2024-03-05"));
}

// ---------------------------------------------------------------------------
// The literals in a real database

class SqliteDb {
 public:
  // The database lives in memory and ends with this connection, so each test starts with an empty
  // one.
  SqliteDb() { EXPECT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK); }
  ~SqliteDb() { sqlite3_close(db_); }
  // On an error SQLite allocates the message, and the caller must release it with sqlite3_free,
  // which accepts null.
  void Exec(const std::string& sql) {
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << "\n" << sql;
    sqlite3_free(err);
  }
  // Returns the first column of the first row as text. No row and NULL both give an empty string,
  // so a literal that SQLite cannot read shows up as a mismatch.
  std::string Scalar(const UnicodeString& sql) {
    const std::string q = S(sql);
    sqlite3_stmt* st = nullptr;
    std::string r;
    EXPECT_EQ(sqlite3_prepare_v2(db_, q.c_str(), int(q.size()), &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_) << "\n" << q;
    // EXPECT_EQ does not stop the function, so the statement may be null here. The type is asked
    // first because it is no longer defined once sqlite3_column_text has converted the value.
    if (st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) {
      const auto* p = sqlite3_column_text(st, 0);
      // The byte count is taken after the text so that it belongs to the UTF-8 form. The copy must
      // be made before sqlite3_finalize, which ends the life of the pointer.
      r.assign(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    return r;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(Dates, SqliteReadsTheLiteralsAndComparesThemAsDates) {
  SqliteDb db;
  // The database's own reading of each literal.
  EXPECT_EQ(db.Scalar(u"SELECT date(" + BTL::GetSQLDateString(D(2024, 3, 5), true) + u")"), "2024-03-05");
  // "%f" prints seconds with three decimals, so this also proves that the milliseconds are
  // understood.
  EXPECT_EQ(db.Scalar(u"SELECT strftime('%Y-%m-%d %H:%M:%f', " +
                      BTL::GetSQLDateTimeString(DT(2024, 3, 5, 14, 7, 9, 50), true) + u")"),
            "2024-03-05 14:07:09.050");
  EXPECT_EQ(db.Scalar(u"SELECT time(" + BTL::GetSQLTimeString(DT(2024, 3, 5, 8, 5, 3, 0), true) + u")"),
            "08:05:03");
  EXPECT_EQ(db.Scalar(u"SELECT date(" + BTL::GetSQLDateString(U(u"5.3.24"), true) + u")"), "2024-03-05");
  EXPECT_EQ(db.Scalar(u"SELECT datetime(" + BTL::GetSQLDateTimeString(U(u"5.3.2024 9:5:7"), true) + u")"),
            "2024-03-05 09:05:07");

  // The column is TEXT, so SQLite compares the moments character by character.
  db.Exec("CREATE TABLE t (id INTEGER, at TEXT)");
  db.Exec(
      "INSERT INTO t VALUES (1, '2024-03-04 23:00:00'), (2, '2024-03-05 09:05:00'), "
      "(3, '2024-03-05 10:00:00'), (4, '2024-03-06 00:00:00'), (5, '2024-10-05 09:00:00')");
  // Range conditions as the record filters build them.
  const UnicodeString from = BTL::GetSQLDateString(D(2024, 3, 5), true);
  const UnicodeString to = BTL::GetSQLDateString(D(2024, 3, 6), true);
  // A bare date is a prefix of every moment on that day and sorts before it. The lower bound
  // therefore takes in all of 5 March, and the upper bound leaves out row 4 at midnight of the
  // 6th.
  EXPECT_EQ(db.Scalar(u"SELECT group_concat(id) FROM t WHERE at >= " + from + u" AND at < " + to), "2,3");
  // The literal ends in ".000", so row 2, stored without milliseconds, is a prefix of it and
  // counts as smaller.
  EXPECT_EQ(db.Scalar(u"SELECT group_concat(id) FROM t WHERE at > " +
                      BTL::GetSQLDateTimeString(DT(2024, 3, 5, 9, 5, 0, 0), true)),
            "3,4,5");
  // Passes through locale text: "5.3.2024 9:30" becomes "05.03.2024 09:30:00" and then the
  // literal. This works because both steps use the same separators and date order.
  EXPECT_EQ(db.Scalar(u"SELECT group_concat(id) FROM t WHERE at >= " +
                      BTL::GetSQLDateTimeString(BTL::GetValidDateTimeString(U(u"5.3.2024 9:30")), true)),
            "3,4,5");
  // Patterns from partial input.
  EXPECT_EQ(db.Scalar(u"SELECT group_concat(id) FROM t WHERE at LIKE " +
                      BTL::GetSQLDateTimeString(U(u"%.3.2024 09:%"), true)),
            "2");
  // The pattern is '2024-%-05', and the "%" joined on in SQL covers the time, so 5 March and 5
  // October both match.
  EXPECT_EQ(db.Scalar(u"SELECT group_concat(id) FROM t WHERE at LIKE " +
                      BTL::GetSQLDateString(U(u"5.%.2024"), true) + u" || '%'"),
            "2,3,5");
  // Hostile input is refused before any SQL exists.
  EXPECT_THROW(BTL::GetSQLDateString(U(u"5.3.2024'); DELETE FROM t; --"), true), SU::EConvertError);
  EXPECT_EQ(db.Scalar(u"SELECT count(*) FROM t"), "5");
}

}  // namespace
