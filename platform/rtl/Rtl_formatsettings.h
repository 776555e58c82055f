// TFormatSettings and the process-wide FormatSettings, read at every conversion.
// Default: German conventions (the host is German), or PLATFORM_LOCALE=de-DE|en-US|invariant.
#pragma once

#include "platform/rtl/Rtl_string.h"

namespace System::Sysutils {

struct PLATFORM_API TFormatSettings {
  UnicodeString CurrencyString;
  uint8_t CurrencyFormat = 0;
  uint8_t NegCurrFormat = 0;
  uint8_t CurrencyDecimals = 2;
  WideChar ThousandSeparator = u'.';
  WideChar DecimalSeparator = u',';
  WideChar DateSeparator = u'.';
  WideChar TimeSeparator = u':';
  WideChar ListSeparator = u';';
  UnicodeString ShortDateFormat;
  UnicodeString LongDateFormat;
  UnicodeString TimeAMString;
  UnicodeString TimePMString;
  UnicodeString ShortTimeFormat;
  UnicodeString LongTimeFormat;
  UnicodeString ShortMonthNames[12];
  UnicodeString LongMonthNames[12];
  UnicodeString ShortDayNames[7];  // Sunday first
  UnicodeString LongDayNames[7];
  uint16_t TwoDigitYearCenturyWindow = 50;

  // "de-DE", "en-US" or "invariant" (also the empty text); unknown names give de-DE.
  static TFormatSettings Create(const UnicodeString& locale);
  static TFormatSettings Create();  // the default (PLATFORM_LOCALE or de-DE)
  static TFormatSettings Invariant();
};

extern PLATFORM_API TFormatSettings FormatSettings;

// Resets FormatSettings to the default of the environment (tests).
PLATFORM_API void ResetFormatSettings();

}  // namespace System::Sysutils
