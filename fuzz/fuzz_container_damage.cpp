// A password container written by the add-in and then damaged: bytes replaced at places
// counted from the start of the file, from its central directory or from its end, and the
// file perhaps cut short. Reading it either fails (an empty text) or gives exactly the text
// that went in; never a shortened, lengthened or changed text.
// fuzz-libs: qx_tester
#include "fuzz/FuzzSupport.h"
#include "tester/files/Qm_testerfiles.h"

using namespace QxFuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::string text = in.ConsumeRandomLengthString(400);
  std::erase(text, '\0');  // the member's text is cut at a NUL
  if (text.empty()) text = "<x/>";

  const std::string& dir = WorkDir();
  const UnicodeString folder = FromUtf8(dir);
  // The same text gives the same container for the next inputs (the encryption header is
  // random): write it once.
  static std::string lastText, lastContainer;
  if (text != lastText) {
    QX_FUZZ_CHECK(QUORV_M::SaveTesterContainer(AnsiString(text), folder + u"good.tvr"), "SaveTesterContainer");
    lastText = text;
    lastContainer = ReadFile(dir + "good.tvr");
    QX_FUZZ_CHECK(QUORV_M::ReadTesterContainer(folder + u"good.tvr").str() == text, "the sound container misread");
  }
  std::string bytes = lastContainer;
  const size_t central = bytes.rfind("PK\x01\x02");

  const int damages = in.ConsumeIntegralInRange(1, 8);
  for (int i = 0; i < damages && !bytes.empty() && in.remaining_bytes() > 0; ++i) {
    const int from = in.ConsumeIntegralInRange(0, 2);
    const size_t distance = in.ConsumeIntegral<uint16_t>();
    const uint8_t value = in.ConsumeIntegral<uint8_t>();
    size_t at;
    if (from == 1 && central != std::string::npos)
      at = (central + distance) % bytes.size();
    else if (from == 2)
      at = bytes.size() - 1 - distance % bytes.size();
    else
      at = distance % bytes.size();
    bytes[at] = char(value);
  }
  if (in.remaining_bytes() > 0 && in.ConsumeBool()) bytes.resize(in.ConsumeIntegralInRange<size_t>(0, bytes.size()));

  WriteFile(dir + "damaged.tvr", bytes);
  const std::string read = QUORV_M::ReadTesterContainer(folder + u"damaged.tvr").str();
  QX_FUZZ_CHECK(read.empty() || read == text, "damaged container read as " + Show(read) + " of " + Show(text));
  QX_FUZZ_CHECK(QUORV_M::LoadTesterFile(folder + u"damaged.tvr").str() == read, "LoadTesterFile differs");
  return 0;
}
