/*
 * Converts between day serials held in a double and calendar dates, clock times and text, with
 * date arithmetic, comparisons and time spans built on top. Day 0 is 1899-12-30, the integer part
 * is the day, and the fraction is the time of day counted forward even for negative days, so -1.25
 * means 06:00 on 1899-12-29. Reading goes through SplitSerial and CivilFromDays into Parts, which
 * the field getters and the formatter use; writing goes through SerialOf and Compose. Because
 * negative serials do not run in time order, differences and shifts are computed in linear
 * milliseconds. Parsing moves one Scanner through ScanDate and ScanTime, and overloads without
 * settings use the global FormatSettings.
 */
#include "platform/rtl/Rtl_datetime.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/rtl/Rtl_clock.h"

namespace System::Sysutils {

namespace {

constexpr int64_t kMinDay = -693593;  // 0001-01-01
constexpr int64_t kMaxDay = 2958465;  // 9999-12-31
constexpr int64_t kUnixDay = 25569;   // 1970-01-01
constexpr double kMsPerDay = double(MSecsPerDay);

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, so January and February belong to the year before and a
  // leap day is the last day of its year.
  y -= m <= 2;
  // Rounds down also for negative years, which keeps yoe, the year within the 400-year cycle, in
  // 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // (153 * n + 2) / 5 gives the days before the n-th month counted from March: 0, 31, 61 and so
  // on. This replaces a table of month lengths.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year cycle has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01 era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + int64_t(doe) - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years. The parameter z is days since
// 1970-01-01, so callers subtract kUnixDay from a serial first.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // The correction terms take out the leap days, so that dividing by 365 gives the right year; the
  // last one stops day 146096, the final day of the cycle, from producing year 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the following civil year, undoing the shift made when
  // encoding.
  y = int(int64_t(yoe) + era * 400 + (m <= 2));
}

// Moves from the 1970 epoch to the serial epoch: 1970-01-01 is day 0 there and 25569 here.
int64_t SerialOf(int y, int m, int d) { return DaysFromCivil(y, unsigned(m), unsigned(d)) + kUnixDay; }

// The day index (integer part, toward zero) and the time of day rounded to the
// millisecond; a time that rounds up to 24:00 moves to the next day.
struct Split {
  int64_t day = 0;
  int64_t ms = 0;
};

bool SplitSerial(double v, Split& out) {
  // The bounds are one day wider than the valid dates because rounding can still move the day.
  // Callers that need a real date must therefore test the day against kMinDay and kMaxDay
  // themselves, as Decode does.
  if (!std::isfinite(v) || v < double(kMinDay) - 1.0 || v > double(kMaxDay) + 1.0) return false;
  double d = std::trunc(v);
  double frac = std::fabs(v - d);
  int64_t ms = std::llround(frac * kMsPerDay);
  int64_t day = int64_t(d);
  // 0.9999999999 of a day rounds to 86400000 ms, which becomes 00:00 of the next day. Adding one
  // is right for negative days too, since the time of day always counts forward.
  if (ms >= MSecsPerDay) {
    ms = 0;
    ++day;
  }
  out.day = day;
  out.ms = ms;
  return true;
}

// Day index and time fraction give the serial (the fraction is the time of day also
// for negative days).
double Compose(int64_t day, double frac) { return day >= 0 ? double(day) + frac : double(day) - frac; }

double FromLinearMs(int64_t lin) {
  int64_t day = lin / MSecsPerDay;
  int64_t ms = lin % MSecsPerDay;
  // Division truncates toward zero, so a negative remainder is moved to the day before. For
  // -64800000 the day becomes -1 and ms 21600000, giving the serial -1.25.
  if (ms < 0) {
    ms += MSecsPerDay;
    --day;
  }
  return Compose(day, double(ms) / kMsPerDay);
}

// Far beyond the valid dates, but still exact in milliseconds.
bool OnTimeLine(double v) { return std::isfinite(v) && std::fabs(v) < 1e9; }

// Milliseconds along the time line (0 = 1899-12-30 00:00); false off the line.
bool LinearMs(double v, int64_t& out) {
  if (!OnTimeLine(v)) return false;
  double d = std::trunc(v);
  // Milliseconds are added to the day even when the day is negative: -1.25 gives -86400000 +
  // 21600000 = -64800000. A fraction that rounds to a full day needs no carry, because it simply
  // runs into the next day.
  int64_t ms = std::llround(std::fabs(v - d) * kMsPerDay);
  out = int64_t(d) * MSecsPerDay + ms;
  return true;
}

// a - b in milliseconds along the time line; the plain difference off the line.
double DiffMs(double a, double b) {
  int64_t la, lb;
  // From -1.25 to 0.25 is exactly one day, 06:00 to 06:00, and the linear values differ by
  // 86400000 ms. Subtracting the serials directly would give a day and a half.
  if (LinearMs(a, la) && LinearMs(b, lb)) return double(la - lb);
  return (a - b) * kMsPerDay;
}

// dt moved by ms milliseconds along the time line.
double AddMs(double v, int64_t ms) {
  int64_t lin, sum;
  // Adds in whole milliseconds when both start and result lie on the line, and otherwise falls
  // back to plain floating addition. A shift of 0 is useful too: it rounds the serial to the
  // millisecond, as Now does.
  if (!LinearMs(v, lin) || __builtin_add_overflow(lin, ms, &sum) || !OnTimeLine(double(sum) / kMsPerDay))
    return v + double(ms) / kMsPerDay;
  return FromLinearMs(sum);
}

struct Parts {
  int year = 0, month = 0, day = 0, dow = 0;  // dow 1 Sunday
  int hour = 0, min = 0, sec = 0, msec = 0;
  bool valid = false;
};

// Splits a serial into all its calendar and clock fields. A serial that is not finite or lies
// outside years 1 to 9999 returns with every field zero and valid false; many callers pass those
// zeros on without looking at valid.
Parts Decode(double v) {
  Parts p;
  Split s;
  if (!SplitSerial(v, s) || s.day < kMinDay || s.day > kMaxDay) return p;
  CivilFromDays(s.day - kUnixDay, p.year, p.month, p.day);
  // 1899-12-30 (day 0) was a Saturday.
  int64_t w = (s.day + 6) % 7;
  // The remainder of a negative number is negative: day -7 gives -1, which becomes 6 and so dow 7,
  // a Saturday like day 0.
  if (w < 0) w += 7;
  p.dow = int(w) + 1;
  p.hour = int(s.ms / 3600000);
  p.min = int(s.ms / 60000 % 60);
  p.sec = int(s.ms / 1000 % 60);
  p.msec = int(s.ms % 1000);
  p.valid = true;
  return p;
}

[[noreturn]] void ThrowConvert(const UnicodeString& msg) { throw EConvertError(msg); }

UnicodeString Num(int64_t v) { return UnicodeString((long long)v); }

// Takes the year from Clock, the same source as Now, so date parsing and Now share one idea of the
// current time.
int CurrentYear() { return Decode(Clock::NowSerial()).year; }

}  // namespace

// ---------------------------------------------------------------------------
// Clock

TDateTime Now() {
  // To the millisecond.
  return TDateTime(AddMs(Clock::NowSerial(), 0));
}

// Goes through Now, so an instant that rounds up to midnight already counts as the next day.
TDateTime Date() { return TDateTime(std::trunc(Now().Val)); }

TDateTime Time() {
  // One reading serves both terms below; two separate ones could fall on different sides of
  // midnight.
  double v = Now().Val;
  return TDateTime(std::fabs(v - std::trunc(v)));
}

// ---------------------------------------------------------------------------
// Encoding and decoding

bool IsLeapYear(Word year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

Word MonthDaysOf(Word year, Word month) {
  static const Word days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // An invalid month gives 0 days. DaysInMonth relies on this for a serial that cannot be decoded,
  // where the month arrives as 0.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Accepts only real dates in years 1 to 9999. On failure the output is left as it was, and the
// throwing EncodeDate adds nothing but the exception.
bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > MonthDaysOf(year, month))
    return false;
  date = TDateTime(double(SerialOf(year, month, day)));
  return true;
}

bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time) {
  // The arguments are unsigned, so upper bounds are enough. 24:00 and a 60th second are both
  // rejected.
  if (hour >= HoursPerDay || min >= MinsPerHour || sec >= SecsPerMin || msec >= MSecsPerSec) return false;
  // Example: 13:30 is 48600000 ms, and divided by the 86400000 ms of a day that is 0.5625.
  int64_t ms = ((int64_t(hour) * 60 + min) * 60 + sec) * 1000 + msec;
  time = TDateTime(double(ms) / kMsPerDay);
  return true;
}

TDateTime EncodeDate(Word year, Word month, Word day) {
  TDateTime r;
  if (!TryEncodeDate(year, month, day, r))
    ThrowConvert(u"Invalid argument to date encode: " + Num(year) + u"-" + Num(month) + u"-" + Num(day));
  return r;
}

TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec) {
  TDateTime r;
  if (!TryEncodeTime(hour, min, sec, msec, r))
    ThrowConvert(u"Invalid argument to time encode: " + Num(hour) + u":" + Num(min) + u":" + Num(sec) + u"." +
                 Num(msec));
  return r;
}

// Gives 0, 0, 0 for a serial that cannot be decoded, which no valid date produces.
void DecodeDate(const TDateTime& dt, Word& year, Word& month, Word& day) {
  Parts p = Decode(dt.Val);
  year = Word(p.year);
  month = Word(p.month);
  day = Word(p.day);
}

void DecodeTime(const TDateTime& dt, Word& hour, Word& min, Word& sec, Word& msec) {
  Parts p = Decode(dt.Val);
  hour = Word(p.hour);
  min = Word(p.min);
  sec = Word(p.sec);
  msec = Word(p.msec);
}

bool DecodeDateFully(const TDateTime& dt, Word& year, Word& month, Word& day, Word& dow) {
  Parts p = Decode(dt.Val);
  year = Word(p.year);
  month = Word(p.month);
  day = Word(p.day);
  dow = Word(p.dow);
  // The result says whether the year is a leap year, not whether decoding worked. A serial that
  // cannot be decoded also returns false, with all four outputs zero.
  return p.valid && IsLeapYear(year);
}

int DayOfWeek(const TDateTime& dt) { return Decode(dt.Val).dow; }

TDateTime DateOf(const TDateTime& dt) { return TDateTime(std::trunc(dt.Val)); }

TDateTime TimeOf(const TDateTime& dt) { return TDateTime(std::fabs(dt.Val - std::trunc(dt.Val))); }

TDateTime IncMonth(const TDateTime& dt, int months) {
  double v = dt.Val;
  if (!std::isfinite(v)) return dt;
  double whole = std::trunc(v);
  // The fraction is set aside and put back unchanged at the end, so the time of day is not rounded
  // to milliseconds on the way.
  double frac = std::fabs(v - whole);
  // The test is written so that anything outside the supported dates returns unchanged, not as an
  // error. Only a result outside years 1 to 9999 throws.
  if (!(whole >= double(kMinDay) && whole <= double(kMaxDay))) return dt;
  int64_t day = int64_t(whole);
  int y, m, d;
  CivilFromDays(day - kUnixDay, y, m, d);
  // Counts months from year 0 with January as 0. For 2023-01-31 plus one month t is 24277, which
  // gives ny 2023 and nm 2.
  int64_t t = int64_t(y) * 12 + (m - 1) + months;
  // Rounds down for negative counts, so nm stays in 1..12: t = -1 gives year -1 and month 12.
  int64_t ny = t >= 0 ? t / 12 : -((-t + 11) / 12);
  int nm = int(t - ny * 12) + 1;
  if (ny < 1 || ny > 9999)
    ThrowConvert(u"Invalid argument to date encode: " + Num(ny) + u"-" + Num(nm) + u"-" + Num(d));
  int last = MonthDaysOf(Word(ny), Word(nm));
  // A day the target month lacks becomes its last day, so 31 January plus one month is 28 or 29
  // February. The lost days are not remembered, and going back a month does not restore them.
  if (d > last) d = last;
  return TDateTime(Compose(SerialOf(int(ny), nm, d), frac));
}

// ---------------------------------------------------------------------------
// Formatting

namespace {

char16_t UpperAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// Writes v in decimal with leading zeros up to the given width. The width is a minimum: longer
// numbers are not cut. Digits come out lowest first and are therefore inserted at the front.
void AppendNumber(std::u16string& out, int64_t v, int digits) {
  std::u16string t;
  bool neg = v < 0;
  uint64_t u = neg ? uint64_t(-v) : uint64_t(v);
  do {
    t.insert(t.begin(), char16_t(u'0' + u % 10));
    u /= 10;
  } while (u);
  while (int(t.size()) < digits) t.insert(t.begin(), u'0');
  if (neg) t.insert(t.begin(), u'-');
  out += t;
}

bool StartsWithCI(std::u16string_view s, size_t i, std::u16string_view what) {
  // Needs i <= s.size(), as the subtraction is unsigned. Only ASCII letters are folded, so other
  // letters must match exactly.
  if (s.size() - i < what.size()) return false;
  for (size_t k = 0; k < what.size(); ++k)
    if (UpperAscii(s[i + k]) != UpperAscii(what[k])) return false;
  return true;
}

// Whether an am/pm marker follows the hour at i before the next hour (outside quotes).
bool TwelveHourClockAhead(std::u16string_view f, size_t i) {
  char16_t quote = 0;
  for (; i < f.size(); ++i) {
    char16_t c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (c == u'h' || c == u'H') {
      return false;
    } else if (c == u'a' || c == u'A') {
      if (StartsWithCI(f, i, u"am/pm") || StartsWithCI(f, i, u"a/p") || StartsWithCI(f, i, u"ampm")) return true;
    }
  }
  return false;
}

// Appends the decoded fields to out as the pattern asks. Every branch must move i forward, either
// through count or by hand, or the loop would not end. Nested patterns run this same function with
// their own position and lastToken, one level deeper.
void FormatInto(std::u16string& out, std::u16string_view f, const Parts& p, const TFormatSettings& fs,
                int depth) {
  if (depth > 2) return;  // nested patterns (c, t, ddddd) that name each other
  // Holds the last field letter seen. Separators, quoted text and other literals leave it alone,
  // which is how the m in "hh:mm" still knows that an hour came before it.
  char16_t lastToken = 0;
  size_t i = 0;
  const size_t n = f.size();
  // Measures the run of one letter in either case and moves i past it. The run length selects the
  // form, such as number, short name or long name.
  auto count = [&](char16_t up) {
    size_t k = i;
    while (k < n && UpperAscii(f[k]) == up) ++k;
    size_t c = k - i;
    i = k;
    return int(c);
  };
  auto nested = [&](const UnicodeString& pattern) { FormatInto(out, pattern.view(), p, fs, depth + 1); };
  while (i < n) {
    char16_t c = f[i];
    char16_t up = UpperAscii(c);
    switch (up) {
      case u'Y': {
        // One or two letters give two digits, so 2024 prints as 24; three or more give four
        // digits.
        int k = count(up);
        if (k <= 2)
          AppendNumber(out, p.year % 100, 2);
        else
          AppendNumber(out, p.year, 4);
        lastToken = up;
        break;
      }
      case u'M': {
        int k = count(up);
        // Three or more letters mean a month name even right after an hour. After n or s the
        // letter means the month again, because lastToken has changed.
        if (lastToken == u'H' && k <= 2) {
          AppendNumber(out, p.min, k);  // minutes right after an hour
        } else if (k <= 2) {
          // Values from an undecodable serial are zero, so numbers print as zeros while the name
          // branches check their index and print nothing.
          AppendNumber(out, p.month, k);
        } else if (p.month >= 1 && p.month <= 12) {
          out += (k == 3 ? fs.ShortMonthNames : fs.LongMonthNames)[p.month - 1].view();
        }
        lastToken = up;
        break;
      }
      case u'D': {
        int k = count(up);
        if (k <= 2) {
          AppendNumber(out, p.day, k);
        } else if (k <= 4) {
          if (p.dow >= 1 && p.dow <= 7) out += (k == 3 ? fs.ShortDayNames : fs.LongDayNames)[p.dow - 1].view();
        } else {
          nested(k == 5 ? fs.ShortDateFormat : fs.LongDateFormat);
        }
        lastToken = up;
        break;
      }
      case u'H': {
        int k = count(up);
        // The position already lies behind this hour's letters, so the search does not stop at the
        // hour itself.
        bool twelve = TwelveHourClockAhead(f, i);
        int h = p.hour;
        if (twelve) {
          // On the 12-hour clock both midnight and noon are shown as 12, and 13 becomes 1.
          h %= 12;
          if (h == 0) h = 12;
        }
        AppendNumber(out, h, k > 2 ? 2 : k);
        lastToken = up;
        break;
      }
      case u'N':
      case u'S': {
        int k = count(up);
        AppendNumber(out, up == u'N' ? p.min : p.sec, k > 2 ? 2 : k);
        lastToken = up;
        break;
      }
      case u'Z': {
        int k = count(up);
        // One or two letters print the milliseconds without padding, three or more with three
        // digits: 7 ms is "7" or "007".
        AppendNumber(out, p.msec, k <= 2 ? 1 : 3);
        lastToken = up;
        break;
      }
      case u'T': {
        int k = count(up);
        nested(k == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat);
        lastToken = up;
        break;
      }
      case u'C': {
        // Called only to move past the letters; the length of the run makes no difference here.
        count(up);
        nested(fs.ShortDateFormat);
        // At exactly midnight only the date is written.
        if (p.hour || p.min || p.sec || p.msec) {
          out += u' ';
          nested(fs.LongTimeFormat);
        }
        lastToken = up;
        break;
      }
      case u'A': {
        bool pm = p.hour >= 12;
        if (StartsWithCI(f, i, u"am/pm")) {
          // The am half starts at i and the pm half three characters later, after the slash.
          out += f.substr(pm ? i + 3 : i, 2);  // keeps the pattern's case
          i += 5;
        } else if (StartsWithCI(f, i, u"a/p")) {
          out += f[pm ? i + 2 : i];
          i += 3;
        } else if (StartsWithCI(f, i, u"ampm")) {
          out += (pm ? fs.TimePMString : fs.TimeAMString).view();
          i += 4;
        } else {
          // An a that starts no marker is plain text. This break leaves the switch before
          // lastToken is set, as for other literals.
          out += c;
          ++i;
          break;
        }
        lastToken = up;
        break;
      }
      case u'\'':
      case u'"': {
        // Text up to the matching quote is copied as it is, so the other kind of quote can appear
        // inside. Without a closing quote the rest of the pattern is literal.
        size_t end = f.find(c, i + 1);
        if (end == std::u16string_view::npos) end = n;
        out += f.substr(i + 1, end - i - 1);
        i = end < n ? end + 1 : n;
        break;
      }
      case u'/':
        out += fs.DateSeparator;
        ++i;
        break;
      case u':':
        out += fs.TimeSeparator;
        ++i;
        break;
      default:
        out += c;
        ++i;
        break;
    }
  }
}

}  // namespace

void DateTimeToString(UnicodeString& result, const UnicodeString& format, const TDateTime& dt,
                      const TFormatSettings& fs) {
  // The text is built in a local buffer and assigned last, so result may be the same string object
  // as format. An empty format behaves like "c".
  std::u16string out;
  Parts p = Decode(dt.Val);
  if (format.IsEmpty())
    FormatInto(out, u"c", p, fs, 0);
  else
    FormatInto(out, format.view(), p, fs, 0);
  result = UnicodeString(std::move(out));
}

void DateTimeToString(UnicodeString& result, const UnicodeString& format, const TDateTime& dt) {
  DateTimeToString(result, format, dt, FormatSettings);
}

UnicodeString FormatDateTime(const UnicodeString& format, const TDateTime& dt, const TFormatSettings& fs) {
  UnicodeString r;
  DateTimeToString(r, format, dt, fs);
  return r;
}

UnicodeString FormatDateTime(const UnicodeString& format, const TDateTime& dt) {
  return FormatDateTime(format, dt, FormatSettings);
}

UnicodeString DateToStr(const TDateTime& dt, const TFormatSettings& fs) {
  // Five letters d select ShortDateFormat, just as the "tt" in TimeToStr selects LongTimeFormat.
  return FormatDateTime(u"ddddd", dt, fs);
}
UnicodeString DateToStr(const TDateTime& dt) { return DateToStr(dt, FormatSettings); }

UnicodeString TimeToStr(const TDateTime& dt, const TFormatSettings& fs) { return FormatDateTime(u"tt", dt, fs); }
UnicodeString TimeToStr(const TDateTime& dt) { return TimeToStr(dt, FormatSettings); }

UnicodeString DateTimeToStr(const TDateTime& dt, const TFormatSettings& fs) {
  Split s;
  // Day 0 is treated as a time without a date, so only the time is printed. The day is taken after
  // rounding, so 0.9999999999 already counts as day 1 and prints with a date.
  if (SplitSerial(dt.Val, s) && s.day == 0) return TimeToStr(dt, fs);
  return FormatDateTime(u"c", dt, fs);
}
UnicodeString DateTimeToStr(const TDateTime& dt) { return DateTimeToStr(dt, FormatSettings); }

// ---------------------------------------------------------------------------
// Parsing

int ExpandTwoDigitYear(int year, int currentYear, int window) {
  if (window <= 0) return currentYear / 100 * 100 + year;
  // The result lies in the 100 years that begin window years before the current one. With current
  // year 2024 and window 50 base is 1974, so 74 becomes 1974, while 73 gives 1973, is below base
  // and moves to 2073.
  int base = currentYear - window;
  int y = base / 100 * 100 + year;
  if (y < base) y += 100;
  return y;
}

namespace {

enum class DateOrder { DMY, MDY, YMD };

// The first d, m or y outside quotes decides the order of the whole date, and the rest of the
// pattern is not examined. A pattern with none of them counts as month first.
DateOrder OrderOf(const UnicodeString& shortDate) {
  std::u16string_view f = shortDate.view();
  char16_t quote = 0;
  for (char16_t c : f) {
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
      continue;
    }
    switch (UpperAscii(c)) {
      case u'D':
        return DateOrder::DMY;
      case u'M':
        return DateOrder::MDY;
      case u'Y':
        return DateOrder::YMD;
      default:
        break;
    }
  }
  return DateOrder::MDY;
}

// A cursor over the text being parsed. Each matching method skips leading blanks and either
// consumes its item or puts pos back, so callers can try alternatives one after another. The text
// is only viewed, so the string must outlive the scanner.
struct Scanner {
  std::u16string_view s;
  size_t pos = 0;

  static bool Blank(char16_t c) { return c == u' ' || c == u'\t'; }
  size_t SkipBlanks() {
    size_t start = pos;
    while (pos < s.size() && Blank(s[pos])) ++pos;
    return pos - start;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos >= s.size();
  }
  // Up to four digits.
  bool Number(int& value, int& digits) {
    size_t save = pos;
    SkipBlanks();
    value = 0;
    digits = 0;
    while (pos < s.size() && digits < 4 && s[pos] >= u'0' && s[pos] <= u'9') {
      value = value * 10 + (s[pos] - u'0');
      ++digits;
      ++pos;
    }
    // A fifth digit makes the whole number fail; "12345" is not read as 1234 followed by 5.
    if (digits == 0 || (pos < s.size() && s[pos] >= u'0' && s[pos] <= u'9')) {
      pos = save;
      return false;
    }
    return true;
  }
  bool Char(char16_t ch) {
    size_t save = pos;
    size_t blanks = SkipBlanks();
    if (pos < s.size() && s[pos] == ch) {
      ++pos;
      return true;
    }
    // When the separator is itself a blank, SkipBlanks has already consumed it, so having skipped
    // at least one counts as the match.
    if (Blank(ch) && blanks > 0) return true;
    pos = save;
    return false;
  }
  bool Text(const UnicodeString& what) {
    // An empty marker would match at every position, so a locale without AM/PM texts must fail
    // here.
    if (what.IsEmpty()) return false;
    size_t save = pos;
    SkipBlanks();
    if (StartsWithCI(s, pos, what.view())) {
      pos += size_t(what.Length());
      return true;
    }
    pos = save;
    return false;
  }
};

// Reads two or three numbers joined by the date separator and gives them meaning by the order
// found in ShortDateFormat. On any failure pos returns to where it was, so the caller can try to
// read a time there.
bool ScanDate(Scanner& sc, const TFormatSettings& fs, double& out) {
  size_t save = sc.pos;
  int n1, n2, n3 = 0, l1, l2, l3 = 0;
  if (!sc.Number(n1, l1) || !sc.Char(fs.DateSeparator) || !sc.Number(n2, l2)) {
    sc.pos = save;
    return false;
  }
  bool three = false;
  // The third number is optional, but once a second separator has been read it must follow.
  if (sc.Char(fs.DateSeparator)) {
    if (!sc.Number(n3, l3)) {
      sc.pos = save;
      return false;
    }
    three = true;
  }
  DateOrder order = OrderOf(fs.ShortDateFormat);
  int y, m, d, yLen;
  if (three) {
    switch (order) {
      case DateOrder::DMY:
        d = n1, m = n2, y = n3, yLen = l3;
        break;
      case DateOrder::MDY:
        m = n1, d = n2, y = n3, yLen = l3;
        break;
      default:
        y = n1, yLen = l1, m = n2, d = n3;
        break;
    }
    // The typed length decides, not the value: "24" is expanded to a full year, whereas "0024"
    // stays year 24.
    if (yLen <= 2) y = ExpandTwoDigitYear(y, CurrentYear(), fs.TwoDigitYearCenturyWindow);
  } else {
    y = CurrentYear();
    if (order == DateOrder::DMY)
      d = n1, m = n2;
    else
      m = n1, d = n2;
  }
  TDateTime r;
  // The year is tested before the cast, because a value too large for Word would wrap into a
  // plausible year. Month and day come from at most four digits and fit.
  if (y > 9999 || !TryEncodeDate(Word(y), Word(m), Word(d), r)) {
    sc.pos = save;
    return false;
  }
  out = r.Val;
  return true;
}

bool ScanTime(Scanner& sc, const TFormatSettings& fs, double& out) {
  size_t save = sc.pos;
  // Restores the position for every early exit, so a failed time consumes nothing.
  auto fail = [&] {
    sc.pos = save;
    return false;
  };
  int h, m = 0, s = 0, ms = 0, len;
  if (!sc.Number(h, len)) return fail();
  bool minutes = false;
  if (sc.Char(fs.TimeSeparator)) {
    if (!sc.Number(m, len)) return fail();
    minutes = true;
    if (sc.Char(fs.TimeSeparator)) {
      if (!sc.Number(s, len)) return fail();
      // The locale's decimal separator and a plain point are both accepted.
      if (sc.Char(fs.DecimalSeparator) || sc.Char(u'.')) {
        // A fraction of the second: "5" is 500 ms.
        if (sc.pos >= sc.s.size() || sc.s[sc.pos] < u'0' || sc.s[sc.pos] > u'9') return fail();
        int digits = 0;
        while (sc.pos < sc.s.size() && sc.s[sc.pos] >= u'0' && sc.s[sc.pos] <= u'9') {
          // More than three fraction digits are refused, not rounded. Shorter fractions are filled
          // up with zeros below.
          if (++digits > 3) return fail();
          ms = ms * 10 + (sc.s[sc.pos] - u'0');
          ++sc.pos;
        }
        while (digits++ < 3) ms *= 10;
      }
    }
  }
  // The value is the number of hours to add: 0 for AM, 12 for PM, and -1 when no marker was found.
  // The locale's own texts and the English ones are both tried.
  int base = -1;
  if (sc.Text(fs.TimeAMString) || sc.Text(u"AM"))
    base = 0;
  else if (sc.Text(fs.TimePMString) || sc.Text(u"PM"))
    base = 12;
  if (!minutes && base < 0) return fail();  // a lone number is no time
  if (base >= 0) {
    // With a marker the hour must be 1 to 12. Then 12 AM becomes 0, 12 PM becomes 12 and 5 PM
    // becomes 17, while "13 PM" fails.
    if (h == 0 || h > 12) return fail();
    if (h == 12) h = 0;
    h += base;
  }
  TDateTime r;
  // Hours, minutes and seconds have only been limited to four digits so far; the real range check
  // happens here.
  if (!TryEncodeTime(Word(h), Word(m), Word(s), Word(ms), r)) return fail();
  out = r.Val;
  return true;
}

// The same sign rule as Compose, for a date that is already a double: day -1 at 06:00 is -1 -
// 0.25.
double Combine(double date, double time) { return date >= 0 ? date + time : date - time; }

}  // namespace

bool TryStrToDate(const UnicodeString& s, TDateTime& value, const TFormatSettings& fs) {
  Scanner sc{s.view()};
  double d;
  // The whole text must be used up; only blanks may remain. As in the other Try functions, value
  // stays unchanged on failure.
  if (!ScanDate(sc, fs, d) || !sc.AtEnd()) return false;
  value = TDateTime(d);
  return true;
}

bool TryStrToTime(const UnicodeString& s, TDateTime& value, const TFormatSettings& fs) {
  Scanner sc{s.view()};
  double t;
  if (!ScanTime(sc, fs, t) || !sc.AtEnd()) return false;
  value = TDateTime(t);
  return true;
}

bool TryStrToDateTime(const UnicodeString& s, TDateTime& value, const TFormatSettings& fs) {
  Scanner sc{s.view()};
  double d = 0, t = 0;
  // The date is tried first. Once it matches, the remainder must be empty or a complete time, and
  // the text is not tried again as a time alone.
  if (ScanDate(sc, fs, d)) {
    if (sc.AtEnd()) {
      value = TDateTime(d);
      return true;
    }
    if (ScanTime(sc, fs, t) && sc.AtEnd()) {
      value = TDateTime(Combine(d, t));
      return true;
    }
    return false;
  }
  sc.pos = 0;
  // A time without a date leaves the day at 0, which DateTimeToStr then prints as a time only.
  if (ScanTime(sc, fs, t) && sc.AtEnd()) {
    value = TDateTime(t);
    return true;
  }
  return false;
}

bool TryStrToDate(const UnicodeString& s, TDateTime& value) { return TryStrToDate(s, value, FormatSettings); }
bool TryStrToTime(const UnicodeString& s, TDateTime& value) { return TryStrToTime(s, value, FormatSettings); }
bool TryStrToDateTime(const UnicodeString& s, TDateTime& value) {
  return TryStrToDateTime(s, value, FormatSettings);
}

TDateTime StrToDate(const UnicodeString& s, const TFormatSettings& fs) {
  TDateTime r;
  // The throwing forms add only the exception and its text to the Try forms, so both accept
  // exactly the same input.
  if (!TryStrToDate(s, r, fs)) ThrowConvert(u"'" + s + u"' is not a valid date");
  return r;
}
TDateTime StrToTime(const UnicodeString& s, const TFormatSettings& fs) {
  TDateTime r;
  if (!TryStrToTime(s, r, fs)) ThrowConvert(u"'" + s + u"' is not a valid time");
  return r;
}
TDateTime StrToDateTime(const UnicodeString& s, const TFormatSettings& fs) {
  TDateTime r;
  if (!TryStrToDateTime(s, r, fs)) ThrowConvert(u"'" + s + u"' is not a valid date and time");
  return r;
}
TDateTime StrToDate(const UnicodeString& s) { return StrToDate(s, FormatSettings); }
TDateTime StrToTime(const UnicodeString& s) { return StrToTime(s, FormatSettings); }
TDateTime StrToDateTime(const UnicodeString& s) { return StrToDateTime(s, FormatSettings); }

TDateTime StrToDateDef(const UnicodeString& s, const TDateTime& def, const TFormatSettings& fs) {
  TDateTime r;
  // The default replaces the result on any failure, so a caller cannot tell it from a text that
  // parsed to the same value.
  return TryStrToDate(s, r, fs) ? r : def;
}
TDateTime StrToTimeDef(const UnicodeString& s, const TDateTime& def, const TFormatSettings& fs) {
  TDateTime r;
  return TryStrToTime(s, r, fs) ? r : def;
}
TDateTime StrToDateTimeDef(const UnicodeString& s, const TDateTime& def, const TFormatSettings& fs) {
  TDateTime r;
  return TryStrToDateTime(s, r, fs) ? r : def;
}
TDateTime StrToDateDef(const UnicodeString& s, const TDateTime& def) {
  return StrToDateDef(s, def, FormatSettings);
}
TDateTime StrToTimeDef(const UnicodeString& s, const TDateTime& def) {
  return StrToTimeDef(s, def, FormatSettings);
}
TDateTime StrToDateTimeDef(const UnicodeString& s, const TDateTime& def) {
  return StrToDateTimeDef(s, def, FormatSettings);
}

// Reads the form of the standard __DATE__ macro, such as "Jan  5 2024". The month names are fixed
// English and matched by case, independent of FormatSettings. A null pointer is treated as empty
// text and fails with the usual exception.
TDateTime BuildDateToDateTime(const char* buildDate) {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string_view s = buildDate ? buildDate : "";
  auto fail = [&]() -> TDateTime {
    // ThrowConvert does not return, so the lambda needs no return statement; its declared result
    // type only lets callers write "return fail()".
    ThrowConvert(u"'" + UnicodeString(std::string(s).c_str()) + u"' is not a valid build date");
  };
  if (s.size() < 3) return fail();
  int month = 0;
  for (int k = 0; k < 12; ++k)
    if (s.substr(0, 3) == kMonths[k]) month = k + 1;
  if (!month) return fail();
  size_t i = 3;
  // Skips blanks, which covers the extra one that pads a single-digit day, and reads at most
  // maxDigits digits.
  auto number = [&](int maxDigits, int& v) {
    while (i < s.size() && s[i] == ' ') ++i;
    int digits = 0;
    v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < maxDigits) v = v * 10 + (s[i++] - '0'), ++digits;
    return digits > 0;
  };
  int day, year;
  // The tests run left to right and share i, so their order is the grammar. A day of three digits
  // fails because the character after the second digit is not a blank.
  if (i >= s.size() || s[i] != ' ' || !number(2, day) || i >= s.size() || s[i] != ' ' || !number(4, year) ||
      i != s.size())
    return fail();
  TDateTime r;
  if (!TryEncodeDate(Word(year), Word(month), Word(day), r)) return fail();
  return r;
}

}  // namespace System::Sysutils

// ---------------------------------------------------------------------------
// TDateTime members

namespace System {

// Three numbers make a date and four make a time. Both throw EConvertError for invalid values, so
// no object comes into being from them.
TDateTime::TDateTime(unsigned short year, unsigned short month, unsigned short day)
    : Val(Sysutils::EncodeDate(year, month, day).Val) {}

TDateTime::TDateTime(unsigned short hour, unsigned short min, unsigned short sec, unsigned short msec)
    : Val(Sysutils::EncodeTime(hour, min, sec, msec).Val) {}

UnicodeString TDateTime::DateString() const { return Sysutils::DateToStr(*this); }
UnicodeString TDateTime::TimeString() const { return Sysutils::TimeToStr(*this); }
UnicodeString TDateTime::DateTimeString() const { return Sysutils::DateTimeToStr(*this); }
UnicodeString TDateTime::FormatString(const UnicodeString& format) const {
  return Sysutils::FormatDateTime(format, *this);
}

void TDateTime::DecodeDate(unsigned short* year, unsigned short* month, unsigned short* day) const {
  Word y, m, d;
  Sysutils::DecodeDate(*this, y, m, d);
  // A null pointer means that the caller does not want that field.
  if (year) *year = y;
  if (month) *month = m;
  if (day) *day = d;
}

void TDateTime::DecodeTime(unsigned short* hour, unsigned short* min, unsigned short* sec,
                           unsigned short* msec) const {
  Word h, m, s, ms;
  Sysutils::DecodeTime(*this, h, m, s, ms);
  if (hour) *hour = h;
  if (min) *min = m;
  if (sec) *sec = s;
  if (msec) *msec = ms;
}

int TDateTime::DayOfWeek() const { return Sysutils::DayOfWeek(*this); }

TDateTime TDateTime::CurrentDate() { return Sysutils::Date(); }
TDateTime TDateTime::CurrentTime() { return Sysutils::Time(); }
TDateTime TDateTime::CurrentDateTime() { return Sysutils::Now(); }

}  // namespace System

// ---------------------------------------------------------------------------
// DateUtils

namespace System::Dateutils {

namespace S = System::Sysutils;

bool TryEncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec,
                       TDateTime& value) {
  TDateTime d, t;
  // Both halves must be valid before value is written.
  if (!S::TryEncodeDate(year, month, day, d) || !S::TryEncodeTime(hour, min, sec, msec, t)) return false;
  // Compose, not a plain sum, because for a day before 1899-12-30 the time has to be subtracted.
  value = TDateTime(S::Compose(int64_t(d.Val), t.Val));
  return true;
}

TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec) {
  TDateTime d = S::EncodeDate(year, month, day);
  TDateTime t = S::EncodeTime(hour, min, sec, msec);
  return TDateTime(S::Compose(int64_t(d.Val), t.Val));
}

void DecodeDateTime(const TDateTime& dt, Word& year, Word& month, Word& day, Word& hour, Word& min, Word& sec,
                    Word& msec) {
  S::Parts p = S::Decode(dt.Val);
  year = Word(p.year);
  month = Word(p.month);
  day = Word(p.day);
  hour = Word(p.hour);
  min = Word(p.min);
  sec = Word(p.sec);
  msec = Word(p.msec);
}

// The month is checked before MonthDaysOf is asked. These are the same limits that TryEncodeDate
// applies.
bool IsValidDate(Word year, Word month, Word day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= S::MonthDaysOf(year, month);
}

bool IsValidTime(Word hour, Word min, Word sec, Word msec) {
  return hour < 24 && min < 60 && sec < 60 && msec < 1000;
}

Word DaysInAMonth(Word year, Word month) { return S::MonthDaysOf(year, month); }

Word DaysInMonth(const TDateTime& dt) {
  S::Parts p = S::Decode(dt.Val);
  return S::MonthDaysOf(Word(p.year), Word(p.month));
}

Word DaysInAYear(Word year) { return S::IsLeapYear(year) ? 366 : 365; }

// Each getter decodes the whole serial again; code that needs several fields does less work with
// DecodeDateTime. An undecodable serial gives 0, which for the clock fields looks the same as
// midnight.
Word YearOf(const TDateTime& dt) { return Word(S::Decode(dt.Val).year); }
Word MonthOf(const TDateTime& dt) { return Word(S::Decode(dt.Val).month); }
Word DayOf(const TDateTime& dt) { return Word(S::Decode(dt.Val).day); }
Word HourOf(const TDateTime& dt) { return Word(S::Decode(dt.Val).hour); }
Word MinuteOf(const TDateTime& dt) { return Word(S::Decode(dt.Val).min); }
Word SecondOf(const TDateTime& dt) { return Word(S::Decode(dt.Val).sec); }
Word MilliSecondOf(const TDateTime& dt) { return Word(S::Decode(dt.Val).msec); }

Word DayOfTheWeek(const TDateTime& dt) {
  int d = S::Decode(dt.Val).dow;
  if (d == 0) return 0;
  // Changes from Sunday as 1 to the ISO numbering with Monday as 1 and Sunday as 7; 0 still means
  // no valid date.
  return Word(d == 1 ? 7 : d - 1);
}

Word WeekOfTheYear(const TDateTime& dt, Word& year) {
  S::Split s;
  // SplitSerial allows a day on either side of the calendar, so the exact limits are tested again.
  if (!S::SplitSerial(dt.Val, s) || s.day < S::kMinDay || s.day > S::kMaxDay) {
    year = 0;
    return 0;
  }
  // The Thursday of the ISO week decides its year.
  S::Parts p = S::Decode(double(s.day));
  int iso = p.dow == 1 ? 7 : p.dow - 1;
  // Goes back to Monday and on to Thursday. 2021-01-01 is a Friday, so iso is 5 and the Thursday
  // is 2020-12-31; that lies 365 days after 1 January 2020, and 365 / 7 + 1 makes it week 53 of
  // 2020.
  int64_t thursday = s.day - (iso - 1) + 3;
  int y, m, d;
  S::CivilFromDays(thursday - S::kUnixDay, y, m, d);
  year = Word(y);
  int64_t jan1 = S::SerialOf(y, 1, 1);
  return Word((thursday - jan1) / 7 + 1);
}

Word WeekOfTheYear(const TDateTime& dt) {
  Word y;
  return WeekOfTheYear(dt, y);
}

TDateTime RecodeYear(const TDateTime& dt, Word year) {
  double v = dt.Val;
  double whole = std::trunc(v);
  double frac = std::fabs(v - whole);
  S::Parts p = S::Decode(whole);
  TDateTime d;
  // 29 February moved to a year without one throws here, unlike IncYear, which goes through
  // IncMonth and ends on 28 February.
  if (!p.valid || !S::TryEncodeDate(year, Word(p.month), Word(p.day), d))
    S::ThrowConvert(u"Invalid date: " + S::Num(year) + u"-" + S::Num(p.month) + u"-" + S::Num(p.day));
  return TDateTime(S::Compose(int64_t(d.Val), frac));
}

TDateTime IncYear(const TDateTime& dt, int years) { return S::IncMonth(dt, years * 12); }

TDateTime IncDay(const TDateTime& dt, int days) {
  double v = dt.Val;
  double r = v + double(days);
  // While both ends are non-negative, adding to the serial keeps day and time right.
  if (v >= 0 && r >= 0) return TDateTime(r);
  // Negative serials: move the day, keep the time of day.
  if (!S::OnTimeLine(v)) return TDateTime(r);
  double whole = std::trunc(v);
  // Only the day index moves. For -1.25 plus 2 days this gives 1.25, still 06:00, whereas the
  // plain sum 0.75 would be 18:00.
  return TDateTime(S::Compose(int64_t(whole) + days, std::fabs(v - whole)));
}

TDateTime IncWeek(const TDateTime& dt, int weeks) { return IncDay(dt, weeks * 7); }

TDateTime IncMilliSecond(const TDateTime& dt, Int64 msecs) {
  return TDateTime(S::AddMs(dt.Val, msecs));
}

namespace {
TDateTime IncUnits(const TDateTime& dt, Int64 n, Int64 msPerUnit) {
  Int64 ms;
  // If the milliseconds overflow 64 bits, the shift is done directly in floating-point days.
  if (__builtin_mul_overflow(n, msPerUnit, &ms)) return TDateTime(dt.Val + double(n) * double(msPerUnit) / S::kMsPerDay);
  return IncMilliSecond(dt, ms);
}
}  // namespace

TDateTime IncSecond(const TDateTime& dt, Int64 seconds) { return IncUnits(dt, seconds, 1000); }
TDateTime IncMinute(const TDateTime& dt, Int64 minutes) { return IncUnits(dt, minutes, 60000); }
TDateTime IncHour(const TDateTime& dt, Int64 hours) { return IncUnits(dt, hours, 3600000); }

Int64 MilliSecondsBetween(const TDateTime& now, const TDateTime& then) {
  double d = std::fabs(S::DiffMs(now.Val, then.Val));
  // Written as a negated comparison so that NaN lands here as well: it gives 0, and a distance too
  // large for Int64 gives INT64_MAX. The sign was dropped above, so the order of the arguments
  // does not matter.
  if (!(d < 9.2e18)) return d != d ? 0 : INT64_MAX;
  return Int64(d);
}
Int64 SecondsBetween(const TDateTime& now, const TDateTime& then) {
  // Counts complete units only: 1999 ms are 1 second. Likewise, 23:00 to 01:00 the next day is 0
  // in DaysBetween.
  return MilliSecondsBetween(now, then) / 1000;
}
Int64 MinutesBetween(const TDateTime& now, const TDateTime& then) {
  return MilliSecondsBetween(now, then) / 60000;
}
Int64 HoursBetween(const TDateTime& now, const TDateTime& then) {
  return MilliSecondsBetween(now, then) / 3600000;
}
int DaysBetween(const TDateTime& now, const TDateTime& then) {
  return int(MilliSecondsBetween(now, then) / S::MSecsPerDay);
}

TDateTime StartOfTheDay(const TDateTime& dt) { return TDateTime(std::trunc(dt.Val)); }

TDateTime EndOfTheDay(const TDateTime& dt) {
  if (!S::OnTimeLine(dt.Val)) return dt;
  // The last millisecond of the day, 23:59:59.999; Compose places it correctly for negative days
  // too.
  return TDateTime(S::Compose(int64_t(std::trunc(dt.Val)), double(S::MSecsPerDay - 1) / S::kMsPerDay));
}

bool IsToday(const TDateTime& dt) { return SameDate(dt, S::Date()); }
bool IsSameDay(const TDateTime& dt, const TDateTime& day) { return SameDate(dt, day); }

namespace {
// NaN fails both tests and therefore gives 0.
int Sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }
double DayIndex(const TDateTime& dt) { return std::trunc(dt.Val); }
double TimeMs(const TDateTime& dt) {
  if (!std::isfinite(dt.Val)) return 0;
  return std::round(std::fabs(dt.Val - std::trunc(dt.Val)) * S::kMsPerDay);
}
}  // namespace

// Compares the calendar day alone, while CompareTime ignores the day and compares times rounded to
// the millisecond.
int CompareDate(const TDateTime& a, const TDateTime& b) { return Sign(DayIndex(a) - DayIndex(b)); }
int CompareTime(const TDateTime& a, const TDateTime& b) { return Sign(TimeMs(a) - TimeMs(b)); }
int CompareDateTime(const TDateTime& a, const TDateTime& b) {
  // Goes by the time line, so -1.25, 06:00 on day -1, sorts after -1.0, midnight of the same day,
  // although it is the smaller number. Differences that vanish when rounded to milliseconds count
  // as equal.
  return Sign(S::DiffMs(a.Val, b.Val));
}
bool SameDate(const TDateTime& a, const TDateTime& b) { return CompareDate(a, b) == 0; }
bool SameTime(const TDateTime& a, const TDateTime& b) { return CompareTime(a, b) == 0; }
bool SameDateTime(const TDateTime& a, const TDateTime& b) { return CompareDateTime(a, b) == 0; }

}  // namespace System::Dateutils

// ---------------------------------------------------------------------------
// TTimeSpan

namespace System::Timespan {

namespace {
// Common path of the From functions. The range is tested before the value becomes an integer,
// which also refuses NaN and infinities. Rounding to whole milliseconds comes before the change to
// ticks, so FromSeconds(0.0016) is a span of 2 ms.
Int64 Scaled(double value, double msPerUnit) {
  double ms = value * msPerUnit;
  if (!std::isfinite(ms) || std::fabs(ms) > 9.2e14)
    throw Sysutils::EArgumentOutOfRangeException(u"Time span too long");
  return std::llround(ms) * TTimeSpan::TicksPerMillisecond;
}
}  // namespace

// Each part is widened to Int64 before it is multiplied, as the product could exceed an int. Parts
// need not be in clock range and may be negative: 0 hours and 90 minutes make an hour and a half.
TTimeSpan::TTimeSpan(int hours, int minutes, int seconds)
    : FTicks(Int64(hours) * TicksPerHour + Int64(minutes) * TicksPerMinute + Int64(seconds) * TicksPerSecond) {}

TTimeSpan::TTimeSpan(int days, int hours, int minutes, int seconds)
    : TTimeSpan(days, hours, minutes, seconds, 0) {}

TTimeSpan::TTimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : FTicks(Int64(days) * TicksPerDay + Int64(hours) * TicksPerHour + Int64(minutes) * TicksPerMinute +
             Int64(seconds) * TicksPerSecond + Int64(milliseconds) * TicksPerMillisecond) {}

TTimeSpan TTimeSpan::FromDays(double value) { return TTimeSpan(Scaled(value, 86400000.0)); }
TTimeSpan TTimeSpan::FromHours(double value) { return TTimeSpan(Scaled(value, 3600000.0)); }
TTimeSpan TTimeSpan::FromMinutes(double value) { return TTimeSpan(Scaled(value, 60000.0)); }
TTimeSpan TTimeSpan::FromSeconds(double value) { return TTimeSpan(Scaled(value, 1000.0)); }
TTimeSpan TTimeSpan::FromMilliseconds(double value) { return TTimeSpan(Scaled(value, 1.0)); }

// The result is signed, d1 minus d2, and is measured along the time line, so it is also right
// across day 0.
TTimeSpan TTimeSpan::Subtract(const TDateTime& d1, const TDateTime& d2) {
  return FromMilliseconds(Sysutils::DiffMs(d1.Val, d2.Val));
}

TDateTime operator+(const TDateTime& d, const TTimeSpan& s) {
  // Ticks below a millisecond are dropped, because the date arithmetic works in whole
  // milliseconds.
  return Dateutils::IncMilliSecond(d, s.FTicks / TTimeSpan::TicksPerMillisecond);
}
TDateTime operator-(const TDateTime& d, const TTimeSpan& s) {
  // The negation follows the division, so subtracting a span moves the date by exactly as many
  // milliseconds as adding it does.
  return Dateutils::IncMilliSecond(d, -(s.FTicks / TTimeSpan::TicksPerMillisecond));
}

}  // namespace System::Timespan
