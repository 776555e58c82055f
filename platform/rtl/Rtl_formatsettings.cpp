/*
 * Builds the locale tables that the Delphi-style formatting reads: separators, currency layout,
 * date and time patterns, and month and day names. A locale name, or the environment variable
 * PLATFORM_LOCALE, selects between a German, an invariant and an English set, with German as the
 * fallback. The result fills one changeable global at program start, and a reset builds it again.
 */
#include "platform/rtl/Rtl_formatsettings.h"

#include <cstdlib>

namespace System::Sysutils {

namespace {

// Fills from index 0 without checking a bound, so the array must have room for the whole list.
void SetNames(UnicodeString* out, std::initializer_list<const char16_t*> names) {
  int i = 0;
  for (const char16_t* n : names) out[i++] = n;
}

TFormatSettings German() {
  TFormatSettings f;
  f.CurrencyString = u"\u20AC";
  f.CurrencyFormat = 3;
  // Format 3 puts the symbol after the amount with a space, and 8 does the same with a leading
  // minus: "-1.234,50 €".
  f.NegCurrFormat = 8;
  f.ThousandSeparator = u'.';
  f.DecimalSeparator = u',';
  f.DateSeparator = u'.';
  f.TimeSeparator = u':';
  f.ListSeparator = u';';
  f.ShortDateFormat = u"dd.mm.yyyy";
  f.LongDateFormat = u"dddd, d. mmmm yyyy";
  f.ShortTimeFormat = u"hh:nn";
  f.LongTimeFormat = u"hh:nn:ss";
  SetNames(f.ShortMonthNames, {u"Jan", u"Feb", u"M\u00E4r", u"Apr", u"Mai", u"Jun", u"Jul", u"Aug", u"Sep",
                               u"Okt", u"Nov", u"Dez"});
  SetNames(f.LongMonthNames, {u"Januar", u"Februar", u"M\u00E4rz", u"April", u"Mai", u"Juni", u"Juli",
                              u"August", u"September", u"Oktober", u"November", u"Dezember"});
  // The day lists start with Sunday, as in the English set.
  SetNames(f.ShortDayNames, {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"});
  SetNames(f.LongDayNames,
           {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"});
  return f;
}

void English(TFormatSettings& f) {
  SetNames(f.ShortMonthNames, {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep",
                               u"Oct", u"Nov", u"Dec"});
  SetNames(f.LongMonthNames, {u"January", u"February", u"March", u"April", u"May", u"June", u"July",
                              u"August", u"September", u"October", u"November", u"December"});
  SetNames(f.ShortDayNames, {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"});
  SetNames(f.LongDayNames,
           {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"});
}

}  // namespace

TFormatSettings TFormatSettings::Invariant() {
  TFormatSettings f;
  f.CurrencyString = u"\u00A4";
  f.CurrencyFormat = 0;
  // Negative amounts go in parentheses, as in "($1,234.50)" once the symbol is a dollar sign.
  f.NegCurrFormat = 0;
  f.ThousandSeparator = u',';
  f.DecimalSeparator = u'.';
  f.DateSeparator = u'/';
  f.TimeSeparator = u':';
  f.ListSeparator = u',';
  f.ShortDateFormat = u"mm/dd/yyyy";
  f.LongDateFormat = u"dddd, dd mmmm yyyy";
  f.ShortTimeFormat = u"hh:nn";
  f.LongTimeFormat = u"hh:nn:ss";
  f.TimeAMString = u"AM";
  f.TimePMString = u"PM";
  English(f);
  return f;
}

TFormatSettings TFormatSettings::Create(const UnicodeString& locale) {
  // Lower case makes the comparison ignore case, so "en-US" matches.
  UnicodeString l = locale.LowerCase();
  if (l.IsEmpty() || l == u"invariant") return Invariant();
  if (l == u"en-us" || l == u"en") {
    // Starts from the invariant set, so a change to its separators, names or currency layout
    // reaches English too.
    TFormatSettings f = Invariant();
    f.CurrencyString = u"$";
    f.ShortDateFormat = u"m/d/yyyy";
    f.LongDateFormat = u"dddd, mmmm d, yyyy";
    f.ShortTimeFormat = u"h:nn AMPM";
    f.LongTimeFormat = u"h:nn:ss AMPM";
    return f;
  }
  // An unknown name raises no error and gives German.
  return German();
}

TFormatSettings TFormatSettings::Create() {
  const char* env = std::getenv("PLATFORM_LOCALE");
  // Tested here because Create would turn an empty name into the invariant set, not German.
  if (!env || !*env) return German();
  return Create(UnicodeString(env));
}

// Filled during dynamic initialization, so static objects in other source files cannot rely on it
// yet.
TFormatSettings FormatSettings = TFormatSettings::Create();

void ResetFormatSettings() { FormatSettings = TFormatSettings::Create(); }

}  // namespace System::Sysutils
