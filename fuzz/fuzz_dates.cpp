// Date and time texts: any text parses or fails cleanly (platform and BTL readers), any
// format formats; a date and time written as text reads back, and a text read and written
// again is stable.
#include <cmath>

#include "base/Btl_datetimeutilities.h"
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Rtl_datetime.h"

using namespace QxFuzz;
namespace S = System::Sysutils;
using System::TDateTime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const System::Word year = in.ConsumeIntegralInRange<System::Word>(1, 9999);
  const System::Word month = in.ConsumeIntegralInRange<System::Word>(1, 12);
  const System::Word day = in.ConsumeIntegralInRange<System::Word>(1, 31);
  const System::Word hour = in.ConsumeIntegralInRange<System::Word>(0, 23);
  const System::Word minute = in.ConsumeIntegralInRange<System::Word>(0, 59);
  const System::Word second = in.ConsumeIntegralInRange<System::Word>(0, 59);
  const double raw = in.ConsumeFloatingPointInRange<double>(-700000.0, 3000000.0);
  const UnicodeString format = Utf8Text(in, 32);
  const UnicodeString text = FromUtf8(in.ConsumeRemainingBytesAsString());

  // Any text and any format.
  TDateTime parsed;
  const bool isDateTime = S::TryStrToDateTime(text, parsed);
  TDateTime tmp;
  (void)S::TryStrToDate(text, tmp);
  (void)S::TryStrToTime(text, tmp);
  (void)S::FormatDateTime(format, TDateTime(raw));
  try {
    (void)BTL::GetValidDateTime(text);
  } catch (const S::Exception&) {
  }
  try {
    (void)BTL::StrToDateTime(format, text);
  } catch (const S::Exception&) {
  }
  (void)BTL::TrimDate(text);
  try {
    (void)BTL::GetSQLDateString(text, true);
    (void)BTL::GetSQLDateTimeString(text, true);
  } catch (const S::EConvertError&) {
  }

  // A text that reads, written and read again, is stable.
  if (isDateTime && std::isfinite(double(parsed)) && double(parsed) > -693594.0 && double(parsed) < 2958466.0) {
    const UnicodeString t = S::DateTimeToStr(parsed);
    TDateTime back;
    QX_FUZZ_CHECK(S::TryStrToDateTime(t, back), Show(text) + " reads, its DateTimeToStr " + Show(t) + " does not");
    const UnicodeString again = S::DateTimeToStr(back);
    QX_FUZZ_CHECK(again == t, Show(text) + ": DateTimeToStr " + Show(t) + " read back gives " + Show(again));
  }

  // A valid date and time written as text reads back (to the second).
  TDateTime dt;
  if (S::TryEncodeDateTime(year, month, day, hour, minute, second, 0, dt)) {
    const UnicodeString t = S::DateTimeToStr(dt);
    TDateTime back;
    QX_FUZZ_CHECK(S::TryStrToDateTime(t, back), "DateTimeToStr " + Show(t) + " does not read");
    System::Word y, mo, d, h, mi, s, ms;
    S::DecodeDateTime(back, y, mo, d, h, mi, s, ms);
    QX_FUZZ_CHECK(y == year && mo == month && d == day && h == hour && mi == minute && s == second,
                  "DateTimeToStr " + Show(t) + " reads back as another time");
    const UnicodeString sql = BTL::GetSQLDateTimeString(dt, false);
    const UnicodeString dateOnly = S::DateToStr(dt);
    TDateTime dback;
    QX_FUZZ_CHECK(S::TryStrToDate(dateOnly, dback) && double(dback) == std::trunc(double(dt)),
                  "DateToStr " + Show(dateOnly) + " does not read back");
    (void)sql;
  }
  return 0;
}
