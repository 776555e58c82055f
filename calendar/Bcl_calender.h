// The holiday calendar: the holidays of the year of one current date (Easter-dependent,
// fixed-date and private intervals, kept by the holidays data module) and date steps that
// skip holidays and, when switched on, weekends.
#pragma once

#include <cstdint>
#include <map>

#include "platform/Platform.h"

namespace BCL {

using System::TDateTime;
using System::UnicodeString;

class CHoliday {
 public:
  CHoliday() = default;
  CHoliday(const UnicodeString& name, bool active, TDateTime date, int32_t category, TDateTime endDate = 0.0);

  TDateTime Date = 0.0;
  TDateTime EndDate = 0.0;
  UnicodeString Name;
  bool Active = false;
  int32_t Category = -1;
};

enum { kCatNone = -1, kCatPrivate = 1, kCatNational = 2, kCatChristian = 3, kCatMuslim = 4 };

// Ordered by the date under which an entry was entered.
using CHolidayMap = std::map<double, CHoliday>;

enum EDateIntervalUnit { diuYear = 1, diuMonth = 2, diuWeek = 3, diuDay = 4, diuHour = 5, diuMinute = 6 };

class CCalender {
 public:
  CCalender();
  explicit CCalender(TDateTime date);
  ~CCalender();
  CCalender(const CCalender&) = delete;
  CCalender& operator=(const CCalender&) = delete;

  void Init();
  void InitHolidays();
  void ResetCalculated();
  void ResetFixed();
  // Whether the day of the date is an active holiday (on a process-wide calendar).
  static bool IsHoliday(TDateTime date);
  // Frees the process-wide calendar of IsHoliday (made again on the next call).
  static void FreeShared();
  CHoliday HolidayByName(const CHolidayMap* map, const UnicodeString& name) const;
  void Configure();
  TDateTime Add(int count);
  // Raises Exception when no allowed day is reached.
  TDateTime NextDate(int count, EDateIntervalUnit unit);

  void _setDate(TDateTime date);
  TDateTime _getDate() const { return fDate; }
  unsigned short _getYear() const { return fYear; }
  bool _getIsWeekend() const;
  UnicodeString _getDayName() const;
  CHoliday _getHoliday(int index) const;
  bool _getIsHoliday() const;
  EDateIntervalUnit _getIntervalUnit() const { return fIntervalUnit; }
  void _setIntervalUnit(EDateIntervalUnit unit) { fIntervalUnit = unit; }
  int _getHolidayCount() const { return int(fHolidays.size()); }

  const CHolidayMap& Holidays() const { return fHolidays; }
  const CHolidayMap& Calculated() const { return fCalculated; }
  const CHolidayMap& Fixed() const { return fFixed; }
  const CHolidayMap& Private() const { return fPrivate; }

  void AddToHolidays(const CHolidayMap* map);
  void AddIntervalToHolidays(const CHolidayMap* map);
  void CalculatedHolidays(CHolidayMap* map, unsigned short year);
  void ReCalcHolidays(CHolidayMap* map, unsigned short year);
  void FixedHolidays(CHolidayMap* map, unsigned short year);
  void ActualizeFixedHolidays(CHolidayMap* map, unsigned short year);
  void CalcEasterHolidays(CHolidayMap* map, unsigned short year);
  void GetGermanHolidays(CHolidayMap* map, unsigned short year);

  // Good Friday of the year (whole day).
  static TDateTime GoodFriday(unsigned short year);

 private:
  unsigned short YearOr(unsigned short year) const { return year ? year : fYear; }
  void ReloadPrivate();

  UnicodeString fDayNames[7];
  TDateTime fDate = 0.0;
  unsigned short fYear = 0;
  CHolidayMap fHolidays;
  CHolidayMap fCalculated;
  CHolidayMap fFixed;
  CHolidayMap fPrivate;
  EDateIntervalUnit fIntervalUnit = diuMonth;
  bool fChristian = true;
  bool fNational = true;
  bool fWeekend = true;
  bool fPrivateOn = false;
  bool fStepForward = false;
};

}  // namespace BCL
