/*
 * Computes a date in three stages, each taking the result of the one before: step by Count units,
 * leave excluded weekdays, then leave public holidays. The methods are const and change no field,
 * so one configured calculator can serve many dates. Holidays are looked up through
 * CCalender::IsHoliday, whose calendar is shared by the process.
 */
#include "calendar/Bcl_datecalculator.h"

#include "base/Btl_datetimeutilities.h"

namespace BCL {

namespace {

// One-day moves a holiday search may make before it gives up.
constexpr int kMaxDayMoves = 366;
constexpr uint8_t kAllWeekDays = 0xFE;  // bits 1 to 7

[[noreturn]] void NoAllowedDay(const TDateTime& start) {
  throw System::Sysutils::Exception(u"No allowed day within " + UnicodeString(kMaxDayMoves) + u" days of " +
                                    System::Sysutils::FormatDateTime(u"yyyy-mm-dd", start));
}

}  // namespace

TDateTime CDateCalculator::CalcNextDateOf(const TDateTime& date) const {
  if ((ExcludedWeekDays & kAllWeekDays) == kAllWeekDays)
    throw System::Sysutils::Exception(u"Every weekday is excluded: no date can be reached");
  return DoExcludePublicHoliday(DoExcludeWeekDays(DoIncDate(date)));
}

TDateTime CDateCalculator::DoIncDate(const TDateTime& date) const {
  switch (Unit) {
    case diuYear:
      return BTL::IncYear(date, Count);
    case diuMonth:
      return BTL::IncMonth(date, Count);
    case diuWeek:
      return BTL::IncWeek(date, Count);
    case diuDay:
      return BTL::IncDay(date, Count);
    case diuHour:
      return BTL::IncHour(date, Count);
    case diuMinute:
      return BTL::IncMinute(date, Count);
    default:
      // The default Unit of -1 ends here: no step is made, but the exclusions still apply.
      return date;
  }
}

TDateTime CDateCalculator::DoExcludeWeekDays(const TDateTime& date) const {
  // Checked here too because this method can be called on its own, and with all seven weekdays
  // excluded the loop below would never end.
  if ((ExcludedWeekDays & kAllWeekDays) == kAllWeekDays)
    throw System::Sysutils::Exception(u"Every weekday is excluded: no date can be reached");
  TDateTime result = date;
  while (IsExcluded(System::Sysutils::DayOfWeek(result))) result = BTL::IncDay(result, StepForward ? 1 : -1);
  return result;
}

TDateTime CDateCalculator::DoExcludePublicHoliday(const TDateTime& date) const {
  if (!SkipPublicHolidays) return date;
  TDateTime result = date;
  int moves = 0;
  while (CCalender::IsHoliday(result)) {
    if (++moves > kMaxDayMoves) NoAllowedDay(date);
    // Each move passes the weekday check again, so the result meets both conditions. From Good
    // Friday 2025 forward with Saturdays excluded: the 19th is skipped, the 20th and 21st are
    // holidays, the 22nd remains.
    result = DoExcludeWeekDays(BTL::IncDay(result, StepForward ? 1 : -1));
  }
  return result;
}

}  // namespace BCL
