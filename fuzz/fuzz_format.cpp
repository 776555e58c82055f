// Delphi Format with fuzzed formats and arguments: a result or EConvertError, nothing else;
// simple conversions agree with the number functions.
#include <algorithm>
#include <deque>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Rtl_format.h"
#include "platform/rtl/Rtl_numbers.h"

using namespace QxFuzz;
using System::FmtArg;
using System::Sysutils::EConvertError;
using System::Sysutils::FormatArgs;
using System::Sysutils::TFormatSettings;

namespace {

// Hands over a pointer and a count, so args only has to live until the call returns.
UnicodeString Fmt(const UnicodeString& fmt, const std::vector<FmtArg>& args, const TFormatSettings& fs) {
  return FormatArgs(fmt, args.data(), args.size(), fs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // A copy, so the separators set below do not carry over to the global settings or to the next
  // input.
  TFormatSettings fs = System::Sysutils::FormatSettings;
  if (in.ConsumeBool()) {
    fs.DecimalSeparator = u'.';
    fs.ThousandSeparator = u',';
  }
  std::vector<FmtArg> args;
  // A deque does not move its elements when it grows at the end, so an argument that refers to a
  // text here stays valid; a growing vector could move them.
  std::deque<std::u16string> texts;
  const int n = in.ConsumeIntegralInRange(0, 5);
  for (int i = 0; i < n; ++i) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
      case 0: args.push_back(System::MakeFmtArg(in.ConsumeIntegralInRange(-100000, 100000))); break;
      case 1: args.push_back(System::MakeFmtArg(in.ConsumeIntegral<long long>())); break;
      case 2: args.push_back(System::MakeFmtArg(in.ConsumeFloatingPoint<double>())); break;
      case 3: args.push_back(System::MakeFmtArg(texts.emplace_back(Utf8Text(in, 16).str()))); break;
      default: args.push_back(System::MakeFmtArg(char16_t(in.ConsumeIntegral<uint16_t>()))); break;
    }
  }
  const long long number = in.ConsumeIntegral<long long>();
  // Bounded, because this becomes a field width and so the length of a result.
  const int small = in.ConsumeIntegralInRange(0, 4096);
  const UnicodeString text = Utf8Text(in, 32);
  const UnicodeString fmt = FromUtf8(in.ConsumeRemainingBytesAsString());

  // The arguments are chosen without regard to the format, so a mismatch is an expected outcome.
  // Any other exception type leaves the function and stops the fuzzer.
  try {
    (void)Fmt(fmt, args, fs);
  } catch (const EConvertError&) {
  }

  // Fixed formats give what the number functions give.
  const UnicodeString d = Fmt(u"%d", {System::MakeFmtArg(number)}, fs);
  QX_FUZZ_CHECK(d == System::Sysutils::IntToStr(number), "%d of " + std::to_string(number) + " gives " + Show(d));
  QX_FUZZ_CHECK(System::Sysutils::StrToInt64(d) == number, "%d does not read back: " + Show(d));
  const UnicodeString x = Fmt(u"%x", {System::MakeFmtArg(number)}, fs);
  // The $ prefix makes StrToInt64 read hexadecimal. Comparing as unsigned compares the 64 bits: -1
  // is written as sixteen F digits and must give the same bits back.
  QX_FUZZ_CHECK(uint64_t(System::Sysutils::StrToInt64(u"$" + x)) == uint64_t(number), "%x reads back differently: " + Show(x));
  // The brackets show text lost or added at either end.
  const UnicodeString s = Fmt(u"<%s>", {System::MakeFmtArg(text)}, fs);
  QX_FUZZ_CHECK(s == u"<" + text + u">", "%s of " + Show(text) + " gives " + Show(s));
  const UnicodeString w = Fmt(u"%*d", {System::MakeFmtArg(small), System::MakeFmtArg(7)}, fs);
  // The * takes its width from the first argument: width 5 gives four blanks and the 7. Width 0
  // still needs one character for the digit, hence the max.
  QX_FUZZ_CHECK(w.Length() == std::max(1, small), "%*d with width " + std::to_string(small) + " gives " +
                                                               std::to_string(w.Length()) + " characters");
  return 0;
}
