/*
 * Converts between date and time texts and TDateTime values, steps dates, and builds texts for
 * display, SQL and file names. Parsing follows either the global SU::FormatSettings or a format
 * given by the caller. Partly filled texts are split by DecodeDate and DecodeDateTime; the SQL
 * functions keep wildcards, while GetValidDate fills gaps and corrects values until they form a
 * real date. Since FormatSettings is read at the time of the call, changing the separators or the
 * short date format changes how the same text is read.
 */
#include "base/Btl_datetimeutilities.h"

#include <cmath>
#include <cstdint>

#include "base/Btl_str_utilitiesw.h"

namespace BTL {

namespace SU = System::Sysutils;
namespace DU = System::Dateutils;
using System::WideChar;
using System::Word;

namespace {

// Tells a date text from a plain number in the parsers below. With "." as the separator, a number
// such as 45000.5 counts as a date text.
bool HasDateSeparator(const UnicodeString& text) { return text.Pos(SU::FormatSettings.DateSeparator) > 0; }

// FormatSettings with a century window that expands two-digit years as To4DigitYear does.
SU::TFormatSettings LocaleSettings() {
  SU::TFormatSettings fs = SU::FormatSettings;
  // In 2030 the window is 80 years, so two-digit years fall between 1950 and 2049: 49 becomes 2049
  // and 50 becomes 1950.
  const int window = int(DU::YearOf(SU::Date())) - 1950;
  fs.TwoDigitYearCenturyWindow = uint16_t(window > 0 ? window : 0);
  return fs;
}

// time is a fraction of a day and not negative. Day -2 at 06:00 becomes -2.25; a plain sum would
// give -1.75, which is 18:00 on day -1.
TDateTime Combine(const TDateTime& date, const TDateTime& time) {
  // Before 1899-12-30 the fraction still counts forward from the day's start.
  return date.Val < 0 ? TDateTime(date.Val - time.Val) : TDateTime(date.Val + time.Val);
}

// The d, m, y letters of the short date format in their order; missing ones follow in
// the order d, m, y so that three parts are always read.
void DateOrder(WideChar order[3]) {
  int n = 0;
  // Lower case makes a capital M count as the month. "M/d/yyyy" gives m, d, y; "yyyy-MM" gives y,
  // m and then the missing d.
  const UnicodeString f = SU::FormatSettings.ShortDateFormat.LowerCase();
  auto add = [&](WideChar c) {
    for (int i = 0; i < n; ++i)
      if (order[i] == c) return;
    if (n < 3) order[n++] = c;
  };
  for (int i = 1; i <= f.Length(); ++i)
    if (f[i] == u'd' || f[i] == u'm' || f[i] == u'y') add(f[i]);
  add(u'd');
  add(u'm');
  add(u'y');
}

// The characters from pos up to the next sep (or the end); pos moves past sep.
UnicodeString TakeUntil(const UnicodeString& text, int& pos, WideChar sep) {
  // Positions count from 1. After the last part pos lies beyond the text, which is how callers see
  // that nothing is left; two separators in a row give an empty part.
  int end = pos;
  while (end <= text.Length() && text[end] != sep) ++end;
  UnicodeString part = text.SubString(pos, end - pos);
  pos = end + 1;
  return part;
}

// Seconds end at the decimal separator, or at "." when that is not the time separator.
UnicodeString TakeSeconds(const UnicodeString& text, int& pos) {
  const WideChar dec = SU::FormatSettings.DecimalSeparator;
  // With ":" between the time parts, "15.250" gives 15 and leaves pos at 250, the milliseconds.
  const bool point = SU::FormatSettings.TimeSeparator != u'.';
  int end = pos;
  while (end <= text.Length() && text[end] != dec && !(point && text[end] == u'.')) ++end;
  UnicodeString part = text.SubString(pos, end - pos);
  pos = end + 1;
  return part;
}

bool IsWildcard(WideChar c) { return c == u'%' || c == u'_'; }

bool AllDigits(const UnicodeString& text) {
  for (int i = 1; i <= text.Length(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return true;
}

// A part of an SQL literal: digits and wildcards only.
void CheckSqlPart(const UnicodeString& part) {
  // The parts go into the literal without escaping, so a quote, a sign or a letter must raise
  // here, before anything is joined. An empty part passes.
  for (int i = 1; i <= part.Length(); ++i) {
    const WideChar c = part[i];
    if ((c < u'0' || c > u'9') && !IsWildcard(c))
      throw SU::EConvertError(UnicodeString(u"'") + part + u"' is not a valid date or time part");
  }
}

// One character that is no wildcard gets leading zeros up to width.
UnicodeString PadPart(const UnicodeString& part, int width) {
  // "5" with width 2 gives "05", while "%" stays as it is, because "0%" would match something
  // else. Longer parts are not touched.
  if (part.Length() != 1 || IsWildcard(part[1])) return part;
  UnicodeString r(part);
  while (r.Length() < width) r = UnicodeString(u"0") + r;
  return r;
}

// Year of an SQL literal: one or two digits expand as To4DigitYear, longer ones are kept;
// at least four digits.
UnicodeString SqlYear(const UnicodeString& yearText) {
  int year = SU::StrToIntDef(yearText, 0);
  if (yearText.Length() <= 2 || !AllDigits(yearText)) year = To4DigitYear(year);
  return UnicodeString(System::PrintfW(u"%04d", year));
}

UnicodeString Quote(const UnicodeString& text, bool quoted) {
  return quoted ? UnicodeString(u"'") + text + u"'" : text;
}

UnicodeString Printf2(const char16_t* format, Word a, Word b, Word c) {
  return UnicodeString(System::PrintfW(format, a, b, c));
}

// C++ division rounds toward zero and would leave a negative month index. Here -1 divided by 12
// gives -1 with remainder 11.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
int FloorMod(int a, int b) { return a - FloorDiv(a, b) * b; }

}  // namespace

// ---------------------------------------------------------------------------
// Parsing

TDateTime StrToDateTime(const UnicodeString& text) {
  if (!HasDateSeparator(text)) {
    // A text without a date separator is tried as a day number first. A result of 0, also the
    // default for a text that is no number, goes on to the parser; failing there gives the zero
    // date instead of an exception.
    const double v = ToDoubleDef(text, 0);
    if (v != 0) return TDateTime(v);
  }
  TDateTime r;
  return SU::TryStrToDateTime(text, r, LocaleSettings()) ? r : TDateTime(0.0);
}

TDateTime StrToDate(const UnicodeString& text) {
  if (!HasDateSeparator(text)) {
    // The fraction is cut before the test, so 0.75 counts as 0 and goes on to the parser, while
    // 45000.75 gives day 45000.
    const double v = std::trunc(ToDoubleDef(text, 0));
    if (v != 0) return TDateTime(v);
  }
  TDateTime r;
  return SU::TryStrToDateTime(text, r, LocaleSettings()) ? SU::DateOf(r) : TDateTime(0.0);
}

TDateTime StrToTime(const UnicodeString& text) {
  if (!HasDateSeparator(text)) {
    const double v = ToDoubleDef(text, 0);
    if (v != 0) return TDateTime(v - std::trunc(v));
  }
  TDateTime r;
  return SU::TryStrToTime(text, r, LocaleSettings()) ? r : TDateTime(0.0);
}

namespace {

// Reads digits by position: a format letter names the part to which the character at the same
// place in the text belongs. With "dd.mm.yyyy" and "05.03.2024", part[2] becomes 5, part[1] 3 and
// part[0] 2024. The text must hold digits under the letters. Only lower-case letters count, and n
// stands for minutes because m is the month.
struct Positional {
  int16_t part[7] = {};  // y m d h n s c
  int yearChars = 0;
  bool date = false;
  bool time = false;

  Positional(const UnicodeString& format, const UnicodeString& text, bool withDate, bool withTime) {
    const int n = format.Length() < text.Length() ? format.Length() : text.Length();
    for (int i = 1; i <= n; ++i) {
      int k;
      switch (format[i]) {
        case u'y': k = 0; break;
        case u'm': k = 1; break;
        case u'd': k = 2; break;
        case u'h': k = 3; break;
        case u'n': k = 4; break;
        case u's': k = 5; break;
        case u'c': k = 6; break;
        default: continue;
      }
      if (k < 3 ? !withDate : !withTime) continue;
      part[k] = int16_t(part[k] * 10 + (int(text[i]) - int(u'0')));
      if (k == 0) ++yearChars;
      (k < 3 ? date : time) = true;
    }
    // The number of year digits read decides, not the value: "24" under "yy" becomes 2024, but
    // "0024" under "yyyy" stays 24.
    if (yearChars > 0 && yearChars <= 2) part[0] = int16_t(To4DigitYear(part[0]));
  }
  TDateTime Date() const { return SU::EncodeDate(Word(part[0]), Word(part[1]), Word(part[2])); }
  TDateTime Time() const { return SU::EncodeTime(Word(part[3]), Word(part[4]), Word(part[5]), Word(part[6])); }
};

}  // namespace

TDateTime StrToDateTime(const UnicodeString& format, const UnicodeString& text) {
  Positional p(format, text, true, true);
  if (p.date && p.time) return p.Date() + p.Time();
  if (p.date) return p.Date();
  if (p.time) return p.Time();
  return TDateTime(0.0);
}

TDateTime StrToDate(const UnicodeString& format, const UnicodeString& text) {
  Positional p(format, text, true, false);
  // A part that is missing or 0 gives the zero date. Other impossible values, such as month 13,
  // still reach EncodeDate, which rejects them.
  if (p.part[0] == 0 || p.part[1] == 0 || p.part[2] == 0) return TDateTime(0.0);
  return p.Date();
}

TDateTime StrToTime(const UnicodeString& format, const UnicodeString& text) {
  return Positional(format, text, false, true).Time();
}

// ---------------------------------------------------------------------------
// Years

int To4DigitYear(int year) {
  if (year >= 100) return year;
  if (year >= 50) return year + 1900;
  return year + 2000;
}

UnicodeString To4DigitYear(const UnicodeString& year) {
  return SU::IntToStr(To4DigitYear(SU::StrToIntDef(year, 0)));
}

void Set4DigitYear(TDateTime& date) {
  Word y, m, d;
  SU::DecodeDate(date, y, m, d);
  if (y >= 100) return;
  // Building the new date drops the time of day, so it is put back here. 29 February survives,
  // since a year such as 24 and its expanded form 2024 are leap years together.
  date = Combine(SU::EncodeDate(Word(To4DigitYear(y)), m, d), SU::TimeOf(date));
}

TDateTime To4DigitYear(const TDateTime& date) {
  TDateTime r(date);
  Set4DigitYear(r);
  return r;
}

// Unlike To4DigitYear, this leaves 50 to 99 alone: 49 becomes 2049, 50 stays 50.
unsigned short YearCorrection(unsigned short year) { return year < 50 ? Word(year + 2000) : year; }

// ---------------------------------------------------------------------------
// Current date and periods

UnicodeString GetLocalTime() { return SU::DateTimeToStr(SU::Now()); }

UnicodeString GetCurrentDate() { return SU::DateToStr(SU::Date()); }

// Sets from and to to the first and last day of the period, both included. An unknown kind sets
// only from and leaves to as the caller had it. The lambdas write straight into from and to, so
// the cases for last week, month and year build the current period first and then move it.
void Detail::GetPeriod(ECurrentDate kind, const TDateTime& today, TDateTime& from, TDateTime& to) {
  from = today;
  // On a Wednesday DayOfWeek is 4, and (4 + 5) % 7 = 2 days back is Monday. Sunday gives 6, so it
  // closes the week and does not open the next.
  auto thisWeek = [&] {
    // Monday of the week that holds today (DayOfWeek: 1 Sunday ... 7 Saturday).
    from = today - double((SU::DayOfWeek(today) + 5) % 7);
    to = from + 6.0;
  };
  auto thisMonth = [&] {
    Word y, m, d;
    SU::DecodeDate(today, y, m, d);
    from = SU::EncodeDate(y, m, 1);
    to = SU::IncMonth(from, 1) - 1.0;
  };
  auto thisYear = [&] {
    from = SU::EncodeDate(DU::YearOf(today), 1, 1);
    to = SU::IncMonth(from, 12) - 1.0;
  };
  switch (kind) {
    case kCD_Today:
      to = today;
      break;
    case kCD_ThisWeek:
      thisWeek();
      break;
    case kCD_ThisMonth:
      thisMonth();
      break;
    case kCD_ThisYear:
      thisYear();
      break;
    case kCD_Yesterday:
      to = today - 1.0;
      from = to;
      break;
    case kCD_LastWeek:
      thisWeek();
      from -= 7.0;
      to -= 7.0;
      break;
    case kCD_LastMonth:
      thisMonth();
      from = SU::IncMonth(from, -1);
      // to is built again from the new from, since moving it would lose days: 29 February 2024
      // moved back a month is 29 January, not the 31st.
      to = SU::IncMonth(from, 1) - 1.0;
      break;
    case kCD_LastYear:
      thisYear();
      from = SU::IncMonth(from, -12);
      to = SU::IncMonth(from, 12) - 1.0;
      break;
    default:
      break;
  }
}

void GetCurrentDate(ECurrentDate kind, TDateTime& from, TDateTime& to) {
  Detail::GetPeriod(kind, SU::Date(), from, to);
}

unsigned short GetDayOf(const TDateTime& date) { return DU::DayOf(date); }
unsigned short GetMonthOf(const TDateTime& date) { return DU::MonthOf(date); }
unsigned short GetYearOf(const TDateTime& date) { return DU::YearOf(date); }

// ---------------------------------------------------------------------------
// Stepping

TDateTime IncYear(const TDateTime& date, int n) { return SU::IncMonth(date, 12 * n); }
TDateTime IncMonth(const TDateTime& date, int n) { return SU::IncMonth(date, n); }
TDateTime IncWeek(const TDateTime& date, int n) { return date + 7.0 * n; }
TDateTime IncDay(const TDateTime& date, int n) { return date + double(n); }
TDateTime IncHour(const TDateTime& date, int n) { return n == 0 ? date : DU::IncHour(date, n); }
TDateTime IncMinute(const TDateTime& date, int n) { return n == 0 ? date : DU::IncMinute(date, n); }

TDateTime CalcNextDate(const TDateTime& date, int n, EDateIntervalUnit unit) {
  // A negative n steps back; a unit not listed gives the date unchanged.
  switch (unit) {
    case kDIU_Year: return IncYear(date, n);
    case kDIU_Month: return IncMonth(date, n);
    case kDIU_Week: return IncWeek(date, n);
    case kDIU_Day: return IncDay(date, n);
    case kDIU_Hour: return IncHour(date, n);
    case kDIU_Minute: return IncMinute(date, n);
    default: return date;
  }
}

void AddMonths(unsigned short& year, unsigned short& month, unsigned short& day, unsigned short months) {
  if (month > 12) month = 12;
  // Counts months with January as 0, so year and month fall out by division: November 2023 plus 3
  // gives 24289, that is 2024 with remainder 1, February. A day of 31 is then cut to 29.
  const Word t = Word(year * 12 + month + months - 1);
  month = Word(t % 12 + 1);
  year = Word(t / 12);
  const Word last = SU::MonthDaysOf(year, month);
  if (day > last) day = last;
  year = YearCorrection(year);
}

TDateTime AddMonths(const TDateTime& date, unsigned short months) {
  Word y, m, d;
  SU::DecodeDate(date, y, m, d);
  AddMonths(y, m, d, months);
  return SU::EncodeDate(y, m, d);
}

UnicodeString GetShortDate(const UnicodeString& dateText, const UnicodeString& monthsText) {
  // Gives the date some months later as two digits of month and two of year. "15.03.2023" and "12"
  // make a total of 12 + 3 - 1 = 14, so the month is 14 % 12 + 1 = 3 and the year 23 + 1 = 24:
  // "0324". The month has to be the middle part; a months text that is no number counts as 12.
  const int months = SU::StrToIntDef(monthsText, 12);
  const WideChar sep = SU::FormatSettings.DateSeparator;
  const int first = dateText.Pos(sep);
  const int second = first > 0 ? Pos(dateText, UnicodeString(sep), first + 1) : 0;
  if (second == 0) throw SU::ERangeError(u"The date text holds no month and year");
  const int month = SU::StrToInt(dateText.SubString(first + 1, second - first - 1));
  const int rest = dateText.Length() - second;
  const int year = SU::StrToInt(dateText.SubString(second + (rest == 2 ? 1 : 3), 2));
  const int total = months + month - 1;
  return UnicodeString(System::PrintfW(u"%02d%02d", FloorMod(total, 12) + 1,
                                       FloorMod(year + FloorDiv(total, 12), 100)));
}

// ---------------------------------------------------------------------------
// Partial date texts

UnicodeString TrimDate(const UnicodeString& text) {
  const WideChar sep = SU::FormatSettings.DateSeparator;
  UnicodeString t = SU::Trim(text);
  int b = 1, e = t.Length();
  while (b <= e && t[b] == sep) ++b;
  while (e >= b && t[e] == sep) --e;
  return t.SubString(b, e - b + 1);
}

void DecodeDate(const UnicodeString& text, UnicodeString& year, UnicodeString& month, UnicodeString& day) {
  // The outputs are cleared before text is read, so text must not be one of them. With the order
  // d, m, y, "15.3" sets day and month and leaves year empty.
  year = month = day = UnicodeString();
  const UnicodeString t = TrimDate(text);
  const WideChar sep = SU::FormatSettings.DateSeparator;
  WideChar order[3];
  DateOrder(order);
  int pos = 1;
  for (WideChar letter : order) {
    if (pos > t.Length()) break;
    UnicodeString part = TakeUntil(t, pos, sep);
    (letter == u'd' ? day : letter == u'm' ? month : year) = part;
  }
}

void DecodeDateTime(const UnicodeString& text, UnicodeString& year, UnicodeString& month, UnicodeString& day,
                    UnicodeString& hour, UnicodeString& minute, UnicodeString& second,
                    UnicodeString& millisecond) {
  hour = minute = second = millisecond = UnicodeString();
  const UnicodeString t = SU::Trim(text);
  DecodeDate(TrimDate(SU::Trim(LeftSubStringUntil(t, u' '))), year, month, day);
  const int blank = t.Pos(u' ');
  if (blank == 0) return;
  const UnicodeString time = SU::Trim(RightSubStringAt(t, blank));
  if (time.IsEmpty()) return;
  const WideChar sep = SU::FormatSettings.TimeSeparator;
  int pos = 1;
  hour = TakeUntil(time, pos, sep);
  // Each later part is read only if something is left, so "8:15" gives hour and minute and leaves
  // the rest empty.
  if (pos <= time.Length()) minute = TakeUntil(time, pos, sep);
  if (pos <= time.Length()) second = TakeSeconds(time, pos);
  if (pos <= time.Length()) millisecond = TakeUntil(time, pos, u' ');
}

TDateTime GetValidDate(const UnicodeString& text) {
  UnicodeString ys, ms, ds;
  DecodeDate(text, ys, ms, ds);
  // With the wildcards removed "1_" counts as 1, and a lone "%" becomes empty and takes the
  // default.
  auto clean = [](const UnicodeString& s) { return DeleteChars(DeleteChars(s, u'_'), u'%'); };
  ys = clean(ys);
  ms = clean(ms);
  ds = clean(ds);
  int year = SU::StrToIntDef(ys, 0);
  int month = SU::StrToIntDef(ms, 1);
  int day = SU::StrToIntDef(ds, 1);
  if (year <= 0) year = 1;
  if (year > 9999) year = 9999;
  if (month <= 0) month = 1;
  if (month > 12) month = 12;
  // Year and month must be in range before the length of the month is looked up. Day 31 in
  // February 2024 ends as 29.
  const int last = SU::MonthDaysOf(Word(year), Word(month));
  if (day <= 0) day = 1;
  if (day > last) day = last;
  return SU::EncodeDate(Word(year), Word(month), Word(day));
}

TDateTime GetValidDateTime(const UnicodeString& text) {
  const UnicodeString t = SU::Trim(text);
  TDateTime r = GetValidDate(LeftSubStringUntil(t, u' '));
  const int blank = t.Pos(u' ');
  if (blank > 0) {
    const UnicodeString time = SU::Trim(RightSubStringAt(t, blank));
    // The date is corrected but the time is not: SU::StrToTime raises on a text that is no time,
    // where the StrToTime of this namespace gives zero.
    if (!time.IsEmpty()) r = Combine(r, SU::StrToTime(time));
  }
  return r;
}

UnicodeString GetValidDateString(const UnicodeString& text) { return SU::DateToStr(GetValidDate(text)); }

UnicodeString GetValidDateTimeString(const UnicodeString& text) {
  return GetDateTimeStringWithMSec(GetValidDateTime(text));
}

// ---------------------------------------------------------------------------
// Output

UnicodeString GetDateTimeStringWithMSec(const TDateTime& date) {
  Word h, n, s, ms;
  SU::DecodeTime(date, h, n, s, ms);
  if (ms == 0) return SU::DateTimeToStr(date);
  UnicodeString pattern = SU::FormatSettings.ShortDateFormat + u" " + SU::FormatSettings.LongTimeFormat;
  // A pattern that prints milliseconds already must not get a second group.
  if (pattern.Pos(u'z') == 0 && pattern.Pos(u'Z') == 0)
    pattern += UnicodeString(SU::FormatSettings.DecimalSeparator) + u"zzz";
  return SU::FormatDateTime(pattern, date);
}

// With the order d, m, y, "5.3.24" gives year 2024, month 03 and day 05. A missing month or day is
// left out, and wildcards stay in the literal for a LIKE comparison.
UnicodeString GetSQLDateString(const UnicodeString& text, bool quoted) {
  UnicodeString y, m, d;
  DecodeDate(text, y, m, d);
  CheckSqlPart(y);
  CheckSqlPart(m);
  CheckSqlPart(d);
  UnicodeString r = SqlYear(y);
  if (!m.IsEmpty()) AddString(r, PadPart(m, 2), u"-");
  if (!d.IsEmpty()) AddString(r, PadPart(d, 2), u"-");
  return Quote(r, quoted);
}

UnicodeString GetSQLDateTimeString(const UnicodeString& text, bool quoted) {
  UnicodeString y, m, d, h, n, s, ms;
  DecodeDateTime(text, y, m, d, h, n, s, ms);
  for (const UnicodeString* part : {&y, &m, &d, &h, &n, &s, &ms}) CheckSqlPart(*part);
  UnicodeString r = SqlYear(y);
  if (!m.IsEmpty()) AddString(r, PadPart(m, 2), u"-");
  if (!d.IsEmpty()) AddString(r, PadPart(d, 2), u"-");
  if (!h.IsEmpty()) {
    AddString(r, PadPart(h, 2), u" ");
    if (!n.IsEmpty()) r += UnicodeString(u":") + PadPart(n, 2);
    if (!s.IsEmpty()) r += UnicodeString(u":") + PadPart(s, 2);
    if (!ms.IsEmpty()) r += UnicodeString(u".") + PadPart(ms, 3);
  }
  return Quote(r, quoted);
}

UnicodeString GetSQLDateString(const TDateTime& date, bool quoted) {
  Word y, m, d;
  SU::DecodeDate(date, y, m, d);
  return Quote(Printf2(u"%04hu-%02hu-%02hu", y, m, d), quoted);
}

UnicodeString GetSQLTimeString(const TDateTime& date, bool quoted) {
  Word h, n, s, ms;
  SU::DecodeTime(date, h, n, s, ms);
  UnicodeString r = Printf2(u"%02hu:%02hu:%02hu", h, n, s);
  if (ms != 0) r += UnicodeString(System::PrintfW(u".%03hu", ms));
  return Quote(r, quoted);
}

UnicodeString GetSQLDateTimeString(const TDateTime& date, bool quoted) {
  // Asked for without quotes, as they must go around date and time together.
  UnicodeString r = GetSQLDateString(date, false);
  Word h, n, s, ms;
  SU::DecodeTime(date, h, n, s, ms);
  // Midnight gives the date alone. Any other time is written with milliseconds even when they are
  // 000, unlike in GetSQLTimeString.
  if (h != 0 || n != 0 || s != 0 || ms != 0) {
    if (!r.IsEmpty()) r += u" ";
    r += Printf2(u"%02hu:%02hu:%02hu", h, n, s) + UnicodeString(System::PrintfW(u".%03hu", ms));
  }
  return Quote(r, quoted);
}

UnicodeString GetValidFileName(const TDateTime& date) {
  Word y, m, d, h, n, s, ms;
  DU::DecodeDateTime(date, y, m, d, h, n, s, ms);
  // Uses only hyphens and an underscore, as Windows file names cannot hold a colon. Numbers are
  // not padded: 5 March 2024, 07:30 gives 2024-3-5_7-30-0, so sorting by name is not sorting by
  // date.
  UnicodeString r = Printf2(u"%hu-%hu-%hu", y, m, d);
  if (h != 0 || n != 0 || s != 0 || ms != 0) {
    r += UnicodeString(u"_") + Printf2(u"%hu-%hu-%hu", h, n, s);
    if (ms != 0) r += UnicodeString(System::PrintfW(u"-%hu", ms));
  }
  return r;
}

}  // namespace BTL
