// The checking printf engine with fuzzed formats and arguments: no fault, no huge output;
// the bounded form measures what the full form writes, writes exactly that into a buffer of
// that size, and cut to a smaller buffer never writes past its count.
#include <deque>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Rtl_format.h"

using namespace QxFuzz;
using System::FmtArg;

namespace {

// The arguments and the strings they were made from, kept together for the whole run. Deques are
// used because adding at the end never moves earlier elements; a vector would move its strings as
// it grows, and short strings carry their characters inside themselves.
struct Args {
  std::vector<FmtArg> list;
  std::deque<std::u16string> wide;
  std::deque<std::string> narrow;
};

// Picks zero to five arguments without looking at the format, so specifiers and arguments disagree
// in type and number as often as the input likes.
void Make(FuzzedDataProvider& in, Args& a) {
  const int n = in.ConsumeIntegralInRange(0, 5);
  for (int i = 0; i < n; ++i) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
      case 0: a.list.push_back(System::MakeFmtArg(in.ConsumeIntegral<int>())); break;
      case 1: a.list.push_back(System::MakeFmtArg(in.ConsumeIntegral<long long>())); break;
      case 2: a.list.push_back(System::MakeFmtArg(in.ConsumeIntegral<unsigned>())); break;
      // Any 16-bit unit may come, including NUL and half of a surrogate pair, so a formatted text
      // can hold a NUL in its middle.
      case 3: a.list.push_back(System::MakeFmtArg(char16_t(in.ConsumeIntegral<uint16_t>()))); break;
      case 4: a.list.push_back(System::MakeFmtArg(in.ConsumeFloatingPoint<double>())); break;
      // The text is stored first and the argument made from the stored string, not from the
      // temporary, which is gone at the end of the statement.
      case 5: a.list.push_back(System::MakeFmtArg(a.wide.emplace_back(Utf8Text(in, 16).str()))); break;
      case 6: a.list.push_back(System::MakeFmtArg(a.narrow.emplace_back(in.ConsumeRandomLengthString(16)))); break;
      // A valid address that is not a string. Its value can differ from run to run, so outputs are
      // only compared with each other within one run.
      default: a.list.push_back(System::MakeFmtArg(static_cast<const void*>(&a))); break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Args args;
  Make(in, args);
  // At least 1, so that the cut buffer has room for the terminator.
  const size_t cut = in.ConsumeIntegralInRange<size_t>(1, 64);
  const std::string narrowFmt = in.ConsumeRemainingBytesAsString();
  const std::u16string fmt = FromUtf8(narrowFmt).str();
  const FmtArg* a = args.list.data();
  const size_t count = args.list.size();

  std::string narrowOut;
  System::FormatPrintfA(narrowOut, narrowFmt.c_str(), narrowFmt.size(), a, count);

  std::u16string full;
  System::FormatPrintfW(full, fmt.c_str(), fmt.size(), a, count);

  // The bounded form stops at the first NUL of the format, as C strings do.
  const std::u16string cfmt(fmt.c_str());
  std::u16string expected;
  System::FormatPrintfW(expected, cfmt.c_str(), cfmt.size(), a, count);
  // With no buffer the call only measures. The result leaves out the terminator: 3 for abc, so a
  // full copy needs 4 units.
  const int need = System::FormatPrintfBuf(nullptr, 0, cfmt.c_str(), a, count);
  QX_FUZZ_CHECK(need >= 0 && size_t(need) == expected.size(),
                "measured " + std::to_string(need) + ", the text has " + std::to_string(expected.size()) +
                    " units; format " + Show(narrowFmt));

  {
    // Allocated to the exact size, so that writing even one unit too many leaves the heap block,
    // where a memory checker can see it.
    std::unique_ptr<char16_t[]> buf(new char16_t[size_t(need) + 1]);
    const int n = System::FormatPrintfBuf(buf.get(), size_t(need) + 1, cfmt.c_str(), a, count);
    QX_FUZZ_CHECK(n == need && std::u16string(buf.get(), size_t(need)) == expected && buf[size_t(need)] == 0,
                  "a buffer of the measured size does not get the text; format " + Show(narrowFmt));
  }
  // At cut equal to need the text itself would fit but not its terminator, so that already counts
  // as cut. With need 5 and cut 5 the call must return -1 and leave four units and a NUL.
  if (cut <= size_t(need)) {
    std::unique_ptr<char16_t[]> buf(new char16_t[cut]);
    const int n = System::FormatPrintfBuf(buf.get(), cut, cfmt.c_str(), a, count);
    QX_FUZZ_CHECK(n == -1 && std::u16string(buf.get(), cut - 1) == expected.substr(0, cut - 1) && buf[cut - 1] == 0,
                  "a cut text is not its first count - 1 units; format " + Show(narrowFmt));
  }
  return 0;
}
