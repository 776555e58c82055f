// TDateTime and the date and time functions of the runtime layer.
//
// A TDateTime is a day serial: the integer part counts days since 1899-12-30, the
// fraction is the time of day. For negative values the fraction is still the time of
// day: -1.25 is 1899-12-29 06:00. Serials from -693593 (0001-01-01) to 2958465
// (9999-12-31) are valid dates. Texts go through FormatSettings or an explicit
// TFormatSettings.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_formatsettings.h"
#include "platform/rtl/Rtl_string.h"

namespace System {

class PLATFORM_API TDateTime {
  template <class T>
  static constexpr bool kNumber = std::is_arithmetic_v<T>;

 public:
  double Val = 0.0;

  TDateTime() = default;
  TDateTime(double v) : Val(v) {}
  // EncodeDate / EncodeTime: impossible values raise EConvertError.
  TDateTime(unsigned short year, unsigned short month, unsigned short day);
  TDateTime(unsigned short hour, unsigned short min, unsigned short sec, unsigned short msec);

  operator double() const { return Val; }

  TDateTime& operator=(double v) {
    Val = v;
    return *this;
  }
  TDateTime& operator+=(const TDateTime& o) {
    Val += o.Val;
    return *this;
  }
  TDateTime& operator-=(const TDateTime& o) {
    Val -= o.Val;
    return *this;
  }
  template <class T>
    requires kNumber<T>
  TDateTime& operator+=(T v) {
    Val += double(v);
    return *this;
  }
  template <class T>
    requires kNumber<T>
  TDateTime& operator-=(T v) {
    Val -= double(v);
    return *this;
  }
  TDateTime& operator++() {
    Val += 1.0;
    return *this;
  }
  TDateTime operator++(int) {
    TDateTime old = *this;
    Val += 1.0;
    return old;
  }
  TDateTime& operator--() {
    Val -= 1.0;
    return *this;
  }
  TDateTime operator--(int) {
    TDateTime old = *this;
    Val -= 1.0;
    return old;
  }

  // Arithmetic keeps the type (so a sum stays a date for Variants and overloads).
  TDateTime operator+(const TDateTime& o) const { return TDateTime(Val + o.Val); }
  TDateTime operator-(const TDateTime& o) const { return TDateTime(Val - o.Val); }
  template <class T>
    requires kNumber<T>
  TDateTime operator+(T v) const {
    return TDateTime(Val + double(v));
  }
  template <class T>
    requires kNumber<T>
  TDateTime operator-(T v) const {
    return TDateTime(Val - double(v));
  }
  template <class T>
    requires kNumber<T>
  friend TDateTime operator+(T v, const TDateTime& d) {
    return TDateTime(double(v) + d.Val);
  }
  template <class T>
    requires kNumber<T>
  friend TDateTime operator-(T v, const TDateTime& d) {
    return TDateTime(double(v) - d.Val);
  }
  // Comparisons go through the double value (built-in operators), so a TDateTime
  // compares with numbers and serves as a map key by value.

  // Short date, long time, and DateTimeToStr of the value (current FormatSettings).
  UnicodeString DateString() const;
  UnicodeString TimeString() const;
  UnicodeString DateTimeString() const;
  UnicodeString FormatString(const UnicodeString& format) const;
  void DecodeDate(unsigned short* year, unsigned short* month, unsigned short* day) const;
  void DecodeTime(unsigned short* hour, unsigned short* min, unsigned short* sec, unsigned short* msec) const;
  // Day of the week, 1 Sunday ... 7 Saturday.
  int DayOfWeek() const;

  static TDateTime CurrentDate();
  static TDateTime CurrentTime();
  static TDateTime CurrentDateTime();
};

static_assert(sizeof(TDateTime) == 8, "TDateTime is stored as an 8-byte double");

inline FmtArg MakeFmtArg(const TDateTime& d) { return FmtArg::Float(d.Val); }

// A date is no character or pointer offset: text + date would otherwise compile through
// the double (appending one character, or moving a pointer). Write DateTimeToStr(d).
UnicodeString operator+(const UnicodeString&, const TDateTime&) = delete;
UnicodeString operator+(const TDateTime&, const UnicodeString&) = delete;
AnsiString operator+(const AnsiString&, const TDateTime&) = delete;
AnsiString operator+(const TDateTime&, const AnsiString&) = delete;
const WideChar* operator+(const WideChar*, const TDateTime&) = delete;
const char* operator+(const char*, const TDateTime&) = delete;

}  // namespace System

namespace System::Sysutils {

using System::TDateTime;

constexpr int HoursPerDay = 24;
constexpr int MinsPerHour = 60;
constexpr int SecsPerMin = 60;
constexpr int MSecsPerSec = 1000;
constexpr int MinsPerDay = HoursPerDay * MinsPerHour;
constexpr int SecsPerDay = MinsPerDay * SecsPerMin;
constexpr int MSecsPerDay = SecsPerDay * MSecsPerSec;
// Days from 0001-01-01 to 1899-12-30.
constexpr int DateDelta = 693594;

// Local time, to the millisecond (the platform clock).
PLATFORM_API TDateTime Now();
PLATFORM_API TDateTime Date();  // today at midnight
PLATFORM_API TDateTime Time();  // the time of day alone

PLATFORM_API bool IsLeapYear(Word year);
// Days of the month; 0 for a month outside 1..12.
PLATFORM_API Word MonthDaysOf(Word year, Word month);

PLATFORM_API bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date);
PLATFORM_API bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time);
// Raise EConvertError for impossible values (year 1..9999, hour 0..23, ...).
PLATFORM_API TDateTime EncodeDate(Word year, Word month, Word day);
PLATFORM_API TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec);
// Parts of the value, rounded to the millisecond; a serial outside the valid range
// gives zeros.
PLATFORM_API void DecodeDate(const TDateTime& dt, Word& year, Word& month, Word& day);
PLATFORM_API void DecodeTime(const TDateTime& dt, Word& hour, Word& min, Word& sec, Word& msec);
// Also the day of the week (1 Sunday); true for a leap year.
PLATFORM_API bool DecodeDateFully(const TDateTime& dt, Word& year, Word& month, Word& day, Word& dow);

// 1 Sunday ... 7 Saturday.
PLATFORM_API int DayOfWeek(const TDateTime& dt);
// Moves by calendar months; a day past the end of the target month becomes its last day.
PLATFORM_API TDateTime IncMonth(const TDateTime& dt, int months = 1);
// Whole days (toward zero) and the time of day.
PLATFORM_API TDateTime DateOf(const TDateTime& dt);
PLATFORM_API TDateTime TimeOf(const TDateTime& dt);

// Texts.
PLATFORM_API UnicodeString FormatDateTime(const UnicodeString& format, const TDateTime& dt);
PLATFORM_API UnicodeString FormatDateTime(const UnicodeString& format, const TDateTime& dt,
                                          const TFormatSettings& fs);
PLATFORM_API void DateTimeToString(UnicodeString& result, const UnicodeString& format, const TDateTime& dt);
PLATFORM_API void DateTimeToString(UnicodeString& result, const UnicodeString& format, const TDateTime& dt,
                                   const TFormatSettings& fs);
// Short date format.
PLATFORM_API UnicodeString DateToStr(const TDateTime& dt);
PLATFORM_API UnicodeString DateToStr(const TDateTime& dt, const TFormatSettings& fs);
// Long time format.
PLATFORM_API UnicodeString TimeToStr(const TDateTime& dt);
PLATFORM_API UnicodeString TimeToStr(const TDateTime& dt, const TFormatSettings& fs);
// Short date + " " + long time; the date alone at exactly midnight; the time alone
// when the value lies in the zero day (-1 < value < 1, 0 included).
PLATFORM_API UnicodeString DateTimeToStr(const TDateTime& dt);
PLATFORM_API UnicodeString DateTimeToStr(const TDateTime& dt, const TFormatSettings& fs);

// Parsing by the settings: order of d/m/y from ShortDateFormat, DateSeparator,
// TimeSeparator, AM/PM markers, two-digit years by TwoDigitYearCenturyWindow.
// Blanks around the parts are allowed; a date of two numbers takes the current year.
PLATFORM_API bool TryStrToDate(const UnicodeString& s, TDateTime& value);
PLATFORM_API bool TryStrToDate(const UnicodeString& s, TDateTime& value, const TFormatSettings& fs);
PLATFORM_API bool TryStrToTime(const UnicodeString& s, TDateTime& value);
PLATFORM_API bool TryStrToTime(const UnicodeString& s, TDateTime& value, const TFormatSettings& fs);
PLATFORM_API bool TryStrToDateTime(const UnicodeString& s, TDateTime& value);
PLATFORM_API bool TryStrToDateTime(const UnicodeString& s, TDateTime& value, const TFormatSettings& fs);
// Raise EConvertError ("'text' is not a valid date" / time / date and time).
PLATFORM_API TDateTime StrToDate(const UnicodeString& s);
PLATFORM_API TDateTime StrToDate(const UnicodeString& s, const TFormatSettings& fs);
PLATFORM_API TDateTime StrToTime(const UnicodeString& s);
PLATFORM_API TDateTime StrToTime(const UnicodeString& s, const TFormatSettings& fs);
PLATFORM_API TDateTime StrToDateTime(const UnicodeString& s);
PLATFORM_API TDateTime StrToDateTime(const UnicodeString& s, const TFormatSettings& fs);
PLATFORM_API TDateTime StrToDateDef(const UnicodeString& s, const TDateTime& def);
PLATFORM_API TDateTime StrToDateDef(const UnicodeString& s, const TDateTime& def, const TFormatSettings& fs);
PLATFORM_API TDateTime StrToTimeDef(const UnicodeString& s, const TDateTime& def);
PLATFORM_API TDateTime StrToTimeDef(const UnicodeString& s, const TDateTime& def, const TFormatSettings& fs);
PLATFORM_API TDateTime StrToDateTimeDef(const UnicodeString& s, const TDateTime& def);
PLATFORM_API TDateTime StrToDateTimeDef(const UnicodeString& s, const TDateTime& def,
                                        const TFormatSettings& fs);

// The compiler's build date (__DATE__, "Mmm dd yyyy", English month abbreviations,
// the day possibly blank-padded) as a date; EConvertError when it is not one.
PLATFORM_API TDateTime BuildDateToDateTime(const char* buildDate);

// A two-digit year (0..99) expanded by the century window relative to currentYear:
// the result lies in [currentYear - window, currentYear - window + 99]; window 0
// keeps the century of currentYear.
PLATFORM_API int ExpandTwoDigitYear(int year, int currentYear, int window);

}  // namespace System::Sysutils

namespace System::Dateutils {

using System::TDateTime;

PLATFORM_API TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec);
PLATFORM_API bool TryEncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec,
                                    TDateTime& value);
PLATFORM_API void DecodeDateTime(const TDateTime& dt, Word& year, Word& month, Word& day, Word& hour, Word& min,
                                 Word& sec, Word& msec);

PLATFORM_API bool IsValidDate(Word year, Word month, Word day);
PLATFORM_API bool IsValidTime(Word hour, Word min, Word sec, Word msec);
PLATFORM_API Word DaysInAMonth(Word year, Word month);
PLATFORM_API Word DaysInMonth(const TDateTime& dt);
PLATFORM_API Word DaysInAYear(Word year);

PLATFORM_API Word YearOf(const TDateTime& dt);
PLATFORM_API Word MonthOf(const TDateTime& dt);
PLATFORM_API Word DayOf(const TDateTime& dt);
PLATFORM_API Word HourOf(const TDateTime& dt);
PLATFORM_API Word MinuteOf(const TDateTime& dt);
PLATFORM_API Word SecondOf(const TDateTime& dt);
PLATFORM_API Word MilliSecondOf(const TDateTime& dt);
// ISO: 1 Monday ... 7 Sunday.
PLATFORM_API Word DayOfTheWeek(const TDateTime& dt);
// ISO 8601 week (weeks start on Monday; week 1 holds 4 January).
PLATFORM_API Word WeekOfTheYear(const TDateTime& dt);
PLATFORM_API Word WeekOfTheYear(const TDateTime& dt, Word& year);

// The same month and day in another year; 29 February into a non-leap year raises
// EConvertError.
PLATFORM_API TDateTime RecodeYear(const TDateTime& dt, Word year);
PLATFORM_API TDateTime IncYear(const TDateTime& dt, int years = 1);
PLATFORM_API TDateTime IncWeek(const TDateTime& dt, int weeks = 1);
PLATFORM_API TDateTime IncDay(const TDateTime& dt, int days = 1);
// Move along the time line (also correct for negative serials).
PLATFORM_API TDateTime IncHour(const TDateTime& dt, Int64 hours = 1);
PLATFORM_API TDateTime IncMinute(const TDateTime& dt, Int64 minutes = 1);
PLATFORM_API TDateTime IncSecond(const TDateTime& dt, Int64 seconds = 1);
PLATFORM_API TDateTime IncMilliSecond(const TDateTime& dt, Int64 msecs = 1);

// Whole units between two moments, never negative (truncated toward zero).
PLATFORM_API int DaysBetween(const TDateTime& now, const TDateTime& then);
PLATFORM_API Int64 HoursBetween(const TDateTime& now, const TDateTime& then);
PLATFORM_API Int64 MinutesBetween(const TDateTime& now, const TDateTime& then);
PLATFORM_API Int64 SecondsBetween(const TDateTime& now, const TDateTime& then);
PLATFORM_API Int64 MilliSecondsBetween(const TDateTime& now, const TDateTime& then);

PLATFORM_API TDateTime StartOfTheDay(const TDateTime& dt);
PLATFORM_API TDateTime EndOfTheDay(const TDateTime& dt);  // 23:59:59.999
using System::Sysutils::DateOf;
using System::Sysutils::TimeOf;
PLATFORM_API bool IsToday(const TDateTime& dt);
PLATFORM_API bool IsSameDay(const TDateTime& dt, const TDateTime& day);

// -1, 0, 1 (GreaterThanValue = 1); CompareDate looks at the day only.
PLATFORM_API int CompareDate(const TDateTime& a, const TDateTime& b);
PLATFORM_API int CompareTime(const TDateTime& a, const TDateTime& b);
PLATFORM_API int CompareDateTime(const TDateTime& a, const TDateTime& b);
PLATFORM_API bool SameDate(const TDateTime& a, const TDateTime& b);
PLATFORM_API bool SameTime(const TDateTime& a, const TDateTime& b);
PLATFORM_API bool SameDateTime(const TDateTime& a, const TDateTime& b);

}  // namespace System::Dateutils

// A time span in 100 ns ticks (durations).
namespace System::Timespan {

struct PLATFORM_API TTimeSpan {
  static constexpr Int64 TicksPerMillisecond = 10000;
  static constexpr Int64 TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr Int64 TicksPerMinute = 60 * TicksPerSecond;
  static constexpr Int64 TicksPerHour = 60 * TicksPerMinute;
  static constexpr Int64 TicksPerDay = 24 * TicksPerHour;

  Int64 FTicks = 0;

  TTimeSpan() = default;
  explicit TTimeSpan(Int64 ticks) : FTicks(ticks) {}
  TTimeSpan(int hours, int minutes, int seconds);
  TTimeSpan(int days, int hours, int minutes, int seconds);
  TTimeSpan(int days, int hours, int minutes, int seconds, int milliseconds);

  // Rounded to the millisecond.
  static TTimeSpan FromDays(double value);
  static TTimeSpan FromHours(double value);
  static TTimeSpan FromMinutes(double value);
  static TTimeSpan FromSeconds(double value);
  static TTimeSpan FromMilliseconds(double value);
  static TTimeSpan FromTicks(Int64 ticks) { return TTimeSpan(ticks); }
  // d1 - d2 along the time line.
  static TTimeSpan Subtract(const TDateTime& d1, const TDateTime& d2);

  Int64 Ticks() const { return FTicks; }
  // Components (toward zero, with the sign of the span).
  int Days() const { return int(FTicks / TicksPerDay); }
  int Hours() const { return int(FTicks / TicksPerHour % 24); }
  int Minutes() const { return int(FTicks / TicksPerMinute % 60); }
  int Seconds() const { return int(FTicks / TicksPerSecond % 60); }
  int Milliseconds() const { return int(FTicks / TicksPerMillisecond % 1000); }
  double TotalDays() const { return double(FTicks) / double(TicksPerDay); }
  double TotalHours() const { return double(FTicks) / double(TicksPerHour); }
  double TotalMinutes() const { return double(FTicks) / double(TicksPerMinute); }
  double TotalSeconds() const { return double(FTicks) / double(TicksPerSecond); }
  double TotalMilliseconds() const { return double(FTicks) / double(TicksPerMillisecond); }

  TTimeSpan Add(const TTimeSpan& o) const { return TTimeSpan(FTicks + o.FTicks); }
  TTimeSpan Subtract(const TTimeSpan& o) const { return TTimeSpan(FTicks - o.FTicks); }
  TTimeSpan Duration() const { return TTimeSpan(FTicks < 0 ? -FTicks : FTicks); }
  TTimeSpan Negate() const { return TTimeSpan(-FTicks); }

  friend TTimeSpan operator+(const TTimeSpan& a, const TTimeSpan& b) { return a.Add(b); }
  friend TTimeSpan operator-(const TTimeSpan& a, const TTimeSpan& b) { return a.Subtract(b); }
  friend bool operator==(const TTimeSpan& a, const TTimeSpan& b) = default;
  friend auto operator<=>(const TTimeSpan& a, const TTimeSpan& b) = default;
};

PLATFORM_API TDateTime operator+(const TDateTime& d, const TTimeSpan& s);
PLATFORM_API TDateTime operator-(const TDateTime& d, const TTimeSpan& s);

}  // namespace System::Timespan

// Code that uses SysUtils reaches the DateUtils functions and TTimeSpan unqualified,
// as the original's headers allowed.
namespace System::Sysutils {
using namespace System::Dateutils;
using namespace System::Timespan;
}
