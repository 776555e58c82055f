// Number texts: any text parses or fails cleanly through the platform and BTL readers; a
// number written reads back (integers exactly, floats to a stable text); FormatFloat and
// FloatToStrF take any picture and precision.
#include <cmath>

#include "base/Btl_str_utilitiesw.h"
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Rtl_numbers.h"

using namespace QxFuzz;
namespace S = System::Sysutils;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  S::TFormatSettings fs = S::FormatSettings;
  // The separators are either those of the global settings or a fixed point and comma. The change
  // is made in the local copy, so the global settings stay as they are for the next input.
  if (in.ConsumeBool()) {
    fs.DecimalSeparator = u'.';
    fs.ThousandSeparator = u',';
  }
  const int64_t integer = in.ConsumeIntegral<int64_t>();
  const double real = in.ConsumeFloatingPoint<double>();
  // Cast to TFloatFormat further down; 0 to 4 covers its five values. Precision and digits run
  // from below zero to far beyond what a double holds, to reach the limits inside the formatter.
  const int format = in.ConsumeIntegralInRange(0, 4);
  const int precision = in.ConsumeIntegralInRange(-2, 40);
  const int digits = in.ConsumeIntegralInRange(-2, 40);
  const UnicodeString picture = Utf8Text(in, 24);
  const UnicodeString text = FromUtf8(in.ConsumeRemainingBytesAsString());

  // Any text.
  int i32 = 0;
  int64_t i64 = 0;
  uint64_t u64 = 0;
  System::Extended ext = 0;
  // The check goes from number to text and back, not from text to text, because several texts can
  // give one number: 007 reads as 7, which is written as 7.
  if (S::TryStrToInt(text, i32)) {
    QX_FUZZ_CHECK(S::StrToInt(S::IntToStr(i32)) == i32, "int " + Show(text) + " does not read back");
  }
  if (S::TryStrToInt64(text, i64)) {
    QX_FUZZ_CHECK(S::StrToInt64(S::IntToStr(i64)) == i64, "int64 " + Show(text) + " does not read back");
  }
  (void)S::TryStrToUInt64(text, u64);
  // The test is made on the value narrowed to double: where Extended is wider, a finite number too
  // large for a double becomes infinite here and is passed over.
  if (S::TryStrToFloat(text, ext, fs) && std::isfinite(double(ext))) {
    const UnicodeString t = S::FloatToStr(ext, fs);
    System::Extended back = 0;
    QX_FUZZ_CHECK(S::TryStrToFloat(t, back, fs), Show(text) + " reads, its FloatToStr " + Show(t) + " does not");
  }
  {
    // These results are dropped. The block only requires that each reader returns for any text.
    double d = 0;
    int bi = 0;
    int64_t bl = 0;
    (void)BTL::ToDouble(text, d);
    (void)BTL::ToInt(text, bi);
    (void)BTL::ToInt(text, bl);
    (void)BTL::IsInt(text);
    (void)BTL::IsDouble(text);
    (void)BTL::TrimFloat(text);
    (void)BTL::GetPrecision(text);
    (void)BTL::GetDigits(text);
    (void)BTL::HexToInt(text, bi);
    (void)BTL::StrToInt64Def(text, 0);
    (void)BTL::AdaptDecimalSeparator(text);
    (void)BTL::GetVariant(text);
    // The one BTL reader here for which a Sysutils Exception is an accepted answer to a bad text.
    try {
      (void)BTL::ToDoubleEx(text);
    } catch (const S::Exception&) {
    }
    unsigned major = 0, minor = 0, release = 0, build = 0;
    (void)BTL::VersionStrToVersionNos(text, major, minor, release, build);
  }

  // Integers read back exactly.
  QX_FUZZ_CHECK(S::StrToInt64(S::IntToStr(integer)) == integer, "IntToStr " + std::to_string(integer));
  // The dollar sign marks the text as hexadecimal. A negative number is written as its two's
  // complement digits, so both sides are compared as bit patterns: -1 gives sixteen F digits,
  // which read back as all bits set.
  QX_FUZZ_CHECK(uint64_t(S::StrToInt64(u"$" + S::IntToHex(integer, 1))) == uint64_t(integer),
                "IntToHex " + std::to_string(integer));
  int64_t btl = 0;
  // The BTL reader is fed by the platform's writer, so the two must agree on the text of an
  // integer. The value is compared only once the read has succeeded.
  QX_FUZZ_CHECK(BTL::StrToInt64(S::IntToStr(integer), btl) && btl == integer, "BTL::StrToInt64 " + std::to_string(integer));

  // Floats: the text of a value read back gives the same text.
  if (std::isfinite(real)) {
    const UnicodeString t = S::FloatToStr(real, fs);
    System::Extended back = 0;
    QX_FUZZ_CHECK(S::TryStrToFloat(t, back, fs), "FloatToStr text " + Show(t) + " does not read");
    // Texts are compared because FloatToStr keeps 15 significant digits: 0.30000000000000004 is
    // written as 0.3 and reads back as another double, yet its text is 0.3 again.
    const UnicodeString again = S::FloatToStr(back, fs);
    QX_FUZZ_CHECK(again == t, "FloatToStr " + Show(t) + " read back gives " + Show(again));
    // The relative error divides by the value, so zero is judged by the size of what came back.
    // Rounding to 15 digits moves a value by at most about 5e-15 of itself, which stays under the
    // 1e-14 allowed.
    const long double rel = real == 0 ? std::fabs(back) : std::fabs((back - real) / real);
    QX_FUZZ_CHECK(rel < 1e-14, "FloatToStr " + Show(t) + " is far from the value");
    // Seventeen digits are enough to tell any two doubles apart; here it is only required that
    // such a long text can be read.
    const UnicodeString g = S::FloatToStrF(real, S::ffGeneral, 17, 0, fs);
    QX_FUZZ_CHECK(S::TryStrToFloat(g, back, fs), "FloatToStrF text " + Show(g) + " does not read");
    (void)BTL::TrimFloat(t);
  }
  (void)S::FloatToStrF(real, S::TFloatFormat(format), precision, digits, fs);
  (void)S::FormatFloat(picture, real, fs);
  return 0;
}
