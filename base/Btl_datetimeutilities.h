// Date and time utilities over the platform's TDateTime: parsing by a fixed positional
// format or by the locale, two-digit years, stepping by calendar units, current periods,
// completion of partial user input, SQL literals and file-name stamps.
// Locale-dependent steps read the process-wide FormatSettings at each call.
#pragma once

#include "platform/Platform.h"

namespace BTL {

using System::TDateTime;
using System::UnicodeString;

enum EDateIntervalUnit : int {
  kDIU_None = 0,
  kDIU_Year = 1,
  kDIU_Month = 2,
  kDIU_Week = 3,
  kDIU_Day = 4,
  kDIU_Hour = 5,
  kDIU_Minute = 6,
};

enum ECurrentDate : int {
  kCD_None = 0,
  kCD_Today = 1,
  kCD_ThisWeek = 2,
  kCD_ThisMonth = 3,
  kCD_ThisYear = 4,
  kCD_Yesterday = 5,
  kCD_LastWeek = 6,
  kCD_LastMonth = 7,
  kCD_LastYear = 8,
};

// ---------------------------------------------------------------------------
// Parsing by the locale; never throws, 0 for what cannot be read. A text that is a
// non-zero number (and holds no date separator) is taken as a day serial. Two-digit
// years become 1950..2049.
TDateTime StrToDateTime(const UnicodeString& text);
// The whole day.
TDateTime StrToDate(const UnicodeString& text);
TDateTime StrToTime(const UnicodeString& text);

// Positional parse: each "y", "m", "d", "h", "n", "s", "c" of the format feeds the digit at
// the same position of the text into year ... millisecond. A year fed by one or two
// characters is expanded as To4DigitYear does. Impossible values raise EConvertError.
TDateTime StrToDateTime(const UnicodeString& format, const UnicodeString& text);
// Only y, m, d; 0 when year, month or day is 0.
TDateTime StrToDate(const UnicodeString& format, const UnicodeString& text);
// Only h, n, s, c.
TDateTime StrToTime(const UnicodeString& format, const UnicodeString& text);

// ---------------------------------------------------------------------------
// Years.
// 100 and above unchanged; 50..99 in the 1900s; below 50 (negative included) plus 2000.
int To4DigitYear(int year);
// Of the text's integer value (0 when it is none).
UnicodeString To4DigitYear(const UnicodeString& year);
// A year below 100 by the rule above; month, day and time kept.
void Set4DigitYear(TDateTime& date);
TDateTime To4DigitYear(const TDateTime& date);
// Below 50 plus 2000, otherwise unchanged.
unsigned short YearCorrection(unsigned short year);

// ---------------------------------------------------------------------------
// Current date and periods.
// DateTimeToStr of now.
UnicodeString GetLocalTime();
// DateToStr of today.
UnicodeString GetCurrentDate();
// from and to of the period (whole days; weeks run Monday to Sunday). kCD_None and
// unknown kinds set from to today and leave to.
void GetCurrentDate(ECurrentDate kind, TDateTime& from, TDateTime& to);
unsigned short GetDayOf(const TDateTime& date);
unsigned short GetMonthOf(const TDateTime& date);
unsigned short GetYearOf(const TDateTime& date);

// ---------------------------------------------------------------------------
// Stepping.
TDateTime IncYear(const TDateTime& date, int n);
TDateTime IncMonth(const TDateTime& date, int n);
TDateTime IncWeek(const TDateTime& date, int n);
TDateTime IncDay(const TDateTime& date, int n);
TDateTime IncHour(const TDateTime& date, int n);
TDateTime IncMinute(const TDateTime& date, int n);
// The step of the unit; kDIU_None and unknown units return the date.
TDateTime CalcNextDate(const TDateTime& date, int n, EDateIntervalUnit unit);
// Adds months in place (unsigned 16-bit arithmetic); a month above 12 counts as 12, a
// month of 0 as December of the year before; the day is lowered to the end of the month
// and the year passed through YearCorrection.
void AddMonths(unsigned short& year, unsigned short& month, unsigned short& day, unsigned short months);
// The same on a date; the time of day is dropped.
TDateTime AddMonths(const TDateTime& date, unsigned short months);
// Month and two-digit year, "MMYY", of the date text (day, month, year separated by the
// date separator) moved by the months text (12 when it is no number). Raises ERangeError
// without two date separators, EConvertError for a month or year that is no number.
UnicodeString GetShortDate(const UnicodeString& dateText, const UnicodeString& monthsText);

// ---------------------------------------------------------------------------
// Partial date texts (in the order of the short date format).
// Trimmed of blanks, then of leading and trailing date separators.
UnicodeString TrimDate(const UnicodeString& text);
// The parts as typed; parts the text does not reach stay empty.
void DecodeDate(const UnicodeString& text, UnicodeString& year, UnicodeString& month, UnicodeString& day);
// Date before the first blank; time after it: hour and minute up to the time separator,
// second up to the decimal separator (or "."), millisecond up to the next blank.
void DecodeDateTime(const UnicodeString& text, UnicodeString& year, UnicodeString& month, UnicodeString& day,
                    UnicodeString& hour, UnicodeString& minute, UnicodeString& second,
                    UnicodeString& millisecond);
// Completes a partial date ("_" and "%" dropped, missing parts 1, values forced into range,
// two-digit years expanded); never fails.
TDateTime GetValidDate(const UnicodeString& text);
// The date as GetValidDate plus the platform's StrToTime of the part after the first
// blank (EConvertError when that is no time).
TDateTime GetValidDateTime(const UnicodeString& text);
UnicodeString GetValidDateString(const UnicodeString& text);
UnicodeString GetValidDateTimeString(const UnicodeString& text);

// ---------------------------------------------------------------------------
// Output.
// Short date, blank, long time and the milliseconds when they are not 0; otherwise
// DateTimeToStr.
UnicodeString GetDateTimeStringWithMSec(const TDateTime& date);
// SQL literals from partial user input: year-month-day [hour:minute:second.millisecond],
// one-digit parts padded, the wildcards "%" and "_" kept for LIKE patterns. A part that
// holds anything but digits and wildcards raises EConvertError. quoted encloses the
// literal in apostrophes.
UnicodeString GetSQLDateString(const UnicodeString& text, bool quoted);
UnicodeString GetSQLDateTimeString(const UnicodeString& text, bool quoted);
// YYYY-MM-DD.
UnicodeString GetSQLDateString(const TDateTime& date, bool quoted);
// HH:MM:SS, and .mmm when the milliseconds are not 0.
UnicodeString GetSQLTimeString(const TDateTime& date, bool quoted);
// YYYY-MM-DD, and HH:MM:SS.mmm when the time of day is not 0.
UnicodeString GetSQLDateTimeString(const TDateTime& date, bool quoted);
// Stamp for file names: y-m-d, "_h-n-s" when the time is not 0, "-ms" when those are not 0.
UnicodeString GetValidFileName(const TDateTime& date);

namespace Detail {
// The period of GetCurrentDate relative to the given day (midnight).
void GetPeriod(ECurrentDate kind, const TDateTime& today, TDateTime& from, TDateTime& to);
}  // namespace Detail

}  // namespace BTL
