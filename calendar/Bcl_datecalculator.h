// Steps a date by a number of units, then moves it off excluded weekdays and, when asked,
// off the holidays of the process-wide calendar.
#pragma once

#include <cstdint>

#include "calendar/Bcl_calender.h"

namespace BCL {

class CDateCalculator {
 public:
  CDateCalculator() = default;
  CDateCalculator(int count, EDateIntervalUnit unit) : Count(count), Unit(unit) {}

  // Weekday numbers 1 (Sunday) to 7 (Saturday).
  void Exclude(int weekDay) { ExcludedWeekDays |= uint8_t(1u << weekDay); }
  bool IsExcluded(int weekDay) const { return (ExcludedWeekDays >> weekDay) & 1u; }

  // Raise Exception when no allowed day is reached.
  TDateTime CalcNextDateOf(const TDateTime& date) const;
  TDateTime DoIncDate(const TDateTime& date) const;
  TDateTime DoExcludeWeekDays(const TDateTime& date) const;
  TDateTime DoExcludePublicHoliday(const TDateTime& date) const;

  int32_t Count = 0;
  int Unit = -1;
  bool StepForward = false;
  uint8_t ExcludedWeekDays = 0;  // bit n for weekday n
  bool SkipPublicHolidays = false;
};

}  // namespace BCL
