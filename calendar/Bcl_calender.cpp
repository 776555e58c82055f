/*
 * Keeps one current date together with the holidays of its year and steps that date onto allowed
 * days. Easter-dependent, fixed-date and private entries come from the holidays data module, are
 * brought to the current year and are merged in that order, a later entry replacing an earlier one
 * under the same key. A changed date goes through _setDate, which reloads all three, so the merged
 * map follows the year. Each reload also writes the first two tables back, so calendars in the
 * process share them through the data module.
 */
#include "calendar/Bcl_calender.h"

#include <cmath>
#include <memory>

#include "base/Btl_datetimeutilities.h"
#include "calendar/Bcl_dlg_calenderoptions.h"
#include "calendar/Bcl_dm_holidays.h"
#include "calendar/Bcl_inifile.h"
#include "platform/textrepo/TextRepo.h"

namespace BCL {

namespace {

const char16_t* const kSection = u"ids_BCL";
// One-day moves a date search may make before it gives up.
constexpr int kMaxDayMoves = 366;

UnicodeString Text(const char16_t* key) { return _g_IDS ? _g_IDS->ValueS(kSection, key) : UnicodeString(); }

double Day(TDateTime date) { return std::floor(double(date)); }

// The reference to the function-local static lets IsHoliday fill the pointer and FreeShared empty
// it.
std::unique_ptr<CCalender>& SharedCalender() {
  static std::unique_ptr<CCalender> calender;
  return calender;
}

}  // namespace

CHoliday::CHoliday(const UnicodeString& name, bool active, TDateTime date, int32_t category, TDateTime endDate)
    : Date(date), EndDate(endDate), Name(name), Active(active), Category(category) {}

CCalender::CCalender() : CCalender(System::Sysutils::Now()) {}

// The year has to be known before Init runs, because the tables are built from fYear.
CCalender::CCalender(TDateTime date) : fDate(date), fYear(System::Sysutils::YearOf(date)) { Init(); }

CCalender::~CCalender() = default;

void CCalender::Init() {
  CIniFile::Instance()->Reset();
  static const char16_t* const kDayKeys[7] = {u"IDS_Week_Sunday",    u"IDS_Week_Monday",   u"IDS_Week_Tuesday",
                                              u"IDS_Week_Wednesday", u"IDS_Week_Thursday", u"IDS_Week_Friday",
                                              u"IDS_Week_Saturday"};
  for (int i = 0; i < 7; ++i) fDayNames[i] = Text(kDayKeys[i]);
  InitHolidays();
  fIntervalUnit = diuMonth;
}

// A stored table that has rows is only redated, so edited names and Active flags survive a reload.
// The Christian and national switches therefore decide what is generated into an empty table; they
// do not remove stored rows. ResetCalculated and ResetFixed do that by generating anew.
void CCalender::InitHolidays() {
  CIniFile* ini = CIniFile::Instance();
  fChristian = ini->ChristianHolidays();
  fNational = ini->NationalHolidays();
  fWeekend = ini->Weekend();
  fPrivateOn = ini->PrivateHolidays();
  fStepForward = !ini->BeforeHoliday();

  fHolidays.clear();
  TDM_Holidays* dm = gDM_Holidays;

  fCalculated = dm->GetCalculatedHolidays();
  if (fCalculated.empty())
    CalculatedHolidays(&fCalculated, fYear);
  else
    ReCalcHolidays(&fCalculated, fYear);
  dm->SetCalculatedHolidays(fCalculated);
  AddToHolidays(&fCalculated);

  fFixed = dm->GetFixedHolidays();
  if (fFixed.empty())
    FixedHolidays(&fFixed, fYear);
  else
    ActualizeFixedHolidays(&fFixed, fYear);
  dm->SetFixedHolidays(fFixed);
  // One save for both tables written back.
  dm->SaveTables();
  AddToHolidays(&fFixed);

  ReloadPrivate();
}

// Only adds to fHolidays. Callers clear and refill that map first, otherwise days of an earlier
// interval would stay in it.
void CCalender::ReloadPrivate() {
  fPrivate.clear();
  if (!fPrivateOn) return;
  fPrivate = gDM_Holidays->GetPrivateHolidays();
  AddIntervalToHolidays(&fPrivate);
}

// Uses the switches as the last InitHolidays read them; with the Christian switch off the stored
// table ends up empty.
void CCalender::ResetCalculated() {
  TDM_Holidays* dm = gDM_Holidays;
  fHolidays.clear();
  fCalculated.clear();
  CalculatedHolidays(&fCalculated, fYear);
  dm->SetCalculatedHolidays(fCalculated);
  dm->SaveTables();
  AddToHolidays(&fCalculated);
  AddToHolidays(&fFixed);
  ReloadPrivate();
}

void CCalender::ResetFixed() {
  TDM_Holidays* dm = gDM_Holidays;
  fHolidays.clear();
  // Calculated entries go in before the fixed ones to keep the precedence that InitHolidays
  // establishes.
  AddToHolidays(&fCalculated);
  fFixed.clear();
  FixedHolidays(&fFixed, fYear);
  dm->SetFixedHolidays(fFixed);
  dm->SaveTables();
  AddToHolidays(&fFixed);
  ReloadPrivate();
}

// A date that differs from the previous call, even only in its time of day, reloads and saves the
// tables; repeating the same value is answered from the map already loaded.
bool CCalender::IsHoliday(TDateTime date) {
  auto& shared = SharedCalender();
  if (!shared) shared = std::make_unique<CCalender>();
  shared->_setDate(date);
  return shared->_getIsHoliday();
}

void CCalender::FreeShared() { SharedCalender().reset(); }

// An empty Name in the result means no match, which ReCalcHolidays tests for. Among equal names
// the entry with the lowest key wins.
CHoliday CCalender::HolidayByName(const CHolidayMap* map, const UnicodeString& name) const {
  for (const auto& [key, holiday] : *map)
    if (holiday.Name == name) return holiday;
  return CHoliday();
}

void CCalender::Configure() {
  BTL::GAuto_FormPtr<TDLG_CalenderOptions> dialog(false);
  if (dialog->Execute()) {
    InitHolidays();
    return;
  }
  // The grids edit the data module's tables directly: put back what the calendar holds.
  TDM_Holidays* dm = gDM_Holidays;
  dm->SetCalculatedHolidays(fCalculated);
  dm->SetFixedHolidays(fFixed);
  dm->SetPrivateHolidays(fPrivate);
  dm->SaveTables();
}

// Lands on the plain calculated date, holiday or not; moving off holidays is left to NextDate.
TDateTime CCalender::Add(int count) {
  TDateTime date = fDate;
  switch (fIntervalUnit) {
    case diuYear:
      date = BTL::IncYear(date, count);
      break;
    case diuMonth:
      date = BTL::IncMonth(date, count);
      break;
    case diuWeek:
      date = BTL::IncWeek(date, count);
      break;
    case diuDay:
      date = BTL::IncDay(date, count);
      break;
    case diuHour:
      date = BTL::IncHour(date, count);
      break;
    case diuMinute:
      date = BTL::IncMinute(date, count);
      break;
  }
  _setDate(date);
  return fDate;
}

// Stores the unit in the calendar, so later calls of Add use it too. The direction of the search
// comes from the settings, not from the sign of count.
TDateTime CCalender::NextDate(int count, EDateIntervalUnit unit) {
  if (int(unit) <= 0) return TDateTime(0.0);
  fIntervalUnit = unit;
  Add(count);
  const TDateTime start = fDate;
  int moves = 0;
  while (_getIsHoliday() || (fWeekend && _getIsWeekend())) {
    if (++moves > kMaxDayMoves) {
      // Goes back to the stepped date, not to the date before Add, so the calendar and the message
      // name the same day.
      _setDate(start);
      throw System::Sysutils::Exception(u"No working day within " + UnicodeString(kMaxDayMoves) + u" days of " +
                                        System::Sysutils::FormatDateTime(u"yyyy-mm-dd", start));
    }
    // Moving through _setDate reloads the holidays when the search crosses a year end, so 1
    // January is checked against the new year's tables.
    _setDate(BTL::IncDay(fDate, fStepForward ? 1 : -1));
  }
  return fDate;
}

void CCalender::_setDate(TDateTime date) {
  if (double(date) == double(fDate)) return;
  fDate = date;
  fYear = System::Sysutils::YearOf(date);
  InitHolidays();
}

bool CCalender::_getIsWeekend() const {
  const int day = System::Sysutils::DayOfWeek(fDate);
  return day == 1 || day == 7;
}

// DayOfWeek counts from 1 for Sunday, while fDayNames starts with Sunday at index 0.
UnicodeString CCalender::_getDayName() const { return fDayNames[System::Sysutils::DayOfWeek(fDate) - 1]; }

// A negative index or an empty map gives a default holiday; an index past the end gives the last
// entry.
CHoliday CCalender::_getHoliday(int index) const {
  if (index < 0 || fHolidays.empty()) return CHoliday();
  if (index >= int(fHolidays.size())) return fHolidays.rbegin()->second;
  auto it = fHolidays.begin();
  std::advance(it, index);
  return it->second;
}

// Compares the Date field and not the key, because redating a stored table changes Date and leaves
// the key as it was.
bool CCalender::_getIsHoliday() const {
  const double day = Day(fDate);
  for (const auto& [key, holiday] : fHolidays)
    if (Day(holiday.Date) == day && holiday.Active) return true;
  return false;
}

void CCalender::AddToHolidays(const CHolidayMap* map) {
  for (const auto& [key, holiday] : *map) fHolidays[key] = holiday;
}

void CCalender::AddIntervalToHolidays(const CHolidayMap* map) {
  for (const auto& [key, holiday] : *map) {
    const double end = Day(holiday.EndDate);
    double d = Day(key);
    // The body runs before the test, so an entry whose end is missing or lies before its start
    // still marks its first day.
    do {
      CHoliday day = holiday;
      day.Date = d;
      fHolidays[d] = day;
      d += 1.0;
    } while (d <= end);
  }
}

void CCalender::CalculatedHolidays(CHolidayMap* map, unsigned short year) {
  if (fChristian) CalcEasterHolidays(map, YearOr(year));
}

// Matches by name: an entry without a freshly generated namesake, or any entry when nothing is
// generated, keeps its stored date.
void CCalender::ReCalcHolidays(CHolidayMap* map, unsigned short year) {
  CHolidayMap fresh;
  CalculatedHolidays(&fresh, YearOr(year));
  for (auto& [key, holiday] : *map) {
    const CHoliday found = HolidayByName(&fresh, holiday.Name);
    if (!found.Name.IsEmpty()) holiday.Date = found.Date;
  }
}

void CCalender::FixedHolidays(CHolidayMap* map, unsigned short year) { GetGermanHolidays(map, YearOr(year)); }

void CCalender::ActualizeFixedHolidays(CHolidayMap* map, unsigned short year) {
  year = YearOr(year);
  for (auto& [key, holiday] : *map) {
    unsigned short y, m, d;
    holiday.Date.DecodeDate(&y, &m, &d);
    TDateTime moved;
    // 29 February keeps its stored date in a year without that day.
    if (System::Sysutils::TryEncodeDate(year, m, d, moved)) holiday.Date = moved;
  }
}

// Gauss's Easter formula with the Gregorian century terms M and N. For 2024: a=10, b=0, c=1, M=24,
// N=5, so d=4 and e=5, and 21 March plus 8 days is 29 March.
TDateTime CCalender::GoodFriday(unsigned short year) {
  const int a = year % 19, b = year % 4, c = year % 7, k = year / 100;
  const int p = int((8.0 * k + 13.0) / 25.0 - 2.0);
  const int h = k - year / 400 - 2;
  const int M = (h + 15 - p) % 30, N = (h + 6) % 7;
  int d = (19 * a + M) % 30;
  // The two exceptions of the formula. They must precede e, which depends on d: in 1981 d drops
  // from 29 to 28, e becomes 0 and Easter falls on 19 April instead of a week later.
  if (d == 29)
    d = 28;
  else if (d == 28 && a > 10)
    d = 27;
  const int e = (2 * b + 4 * c + 6 * d + N) % 7;
  return System::Sysutils::EncodeDate(year, 3, 21) + double(d + e - 1);
}

void CCalender::CalcEasterHolidays(CHolidayMap* map, unsigned short year) {
  if (!_g_IDS) return;
  struct Row {
    const char16_t* key;
    int offset;
    bool active;
  };
  // Offsets count from Good Friday, so Easter Sunday is 2. With Good Friday on 18 April 2025, 62
  // days later gives Corpus Christi on 19 June.
  static const Row kRows[] = {
      {u"IDS_HD_MondayBeforeLent", -46, false}, {u"IDS_HD_AshWednesday", -44, false},
      {u"IDS_HD_HolyThursday", -1, false},      {u"IDS_HD_GoodFriday", 0, true},
      {u"IDS_HD_EasterSunday", 2, true},        {u"IDS_HD_EasterMonday", 3, true},
      {u"IDS_HD_Ascension", 41, true},          {u"IDS_HD_Whitsunday", 51, true},
      {u"IDS_HD_WhitMonday", 52, true},         {u"IDS_HD_CorpusChristi", 62, true},
  };
  const double goodFriday = GoodFriday(YearOr(year));
  for (const Row& row : kRows) {
    const double date = goodFriday + row.offset;
    (*map)[date] = CHoliday(Text(row.key), row.active, date, kCatChristian);
  }
}

void CCalender::GetGermanHolidays(CHolidayMap* map, unsigned short year) {
  if (!_g_IDS) return;
  year = YearOr(year);
  struct Row {
    bool national;
    const char16_t* key;
    unsigned short month, day;
    bool active;
    int category;
  };
  // The first column selects the switch that generates the row, and the category is merely stored.
  // New Year is generated by the national switch although its category is Christian.
  static const Row kRows[] = {
      {true, u"IDS_HD_NewYear", 1, 1, true, kCatChristian},
      {true, u"IDS_HD_FirstMai", 5, 1, true, kCatNational},
      {true, u"IDS_HD_GermanReunion", 10, 3, true, kCatNational},
      {false, u"IDS_HD_Epiphany", 1, 6, false, kCatChristian},
      {false, u"IDS_HD_Assumption", 8, 15, false, kCatChristian},
      {false, u"IDS_HD_Reformationday", 10, 31, false, kCatChristian},
      {false, u"IDS_HD_Allhallows", 11, 1, true, kCatChristian},
      {false, u"IDS_HD_ChristmasEve", 12, 24, false, kCatChristian},
      {false, u"IDS_HD_ChristmasDay", 12, 25, true, kCatChristian},
      {false, u"IDS_HD_BoxingDay", 12, 26, true, kCatChristian},
      {false, u"IDS_HD_NewYearsEve", 12, 31, false, kCatChristian},
  };
  for (const Row& row : kRows) {
    if (row.national ? !fNational : !fChristian) continue;
    const double date = System::Sysutils::EncodeDate(year, row.month, row.day);
    // emplace keeps an entry already present for the date, so the earlier row would win if two
    // rows shared a day.
    map->emplace(date, CHoliday(Text(row.key), row.active, date, row.category));
  }
}

}  // namespace BCL
