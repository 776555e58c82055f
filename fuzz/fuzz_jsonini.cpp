// The JSON settings store: any document loads or raises Exception; a loaded document saves
// as UTF-8 and loads back equal, whatever bytes it had (and saves to the same bytes again);
// typed values written read back.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "io/Btl_ini_jsonini.h"

using namespace QxFuzz;
using BTL::CJsonIniImp;

namespace {

// Bytes that decode and encode again unchanged.
bool ValidUtf8(const std::string& s) {
  return System::CodePage::Utf16ToUtf8(System::CodePage::Utf8ToUtf16(s)) == s;
}

// Only a Sysutils Exception counts as a refused document. Anything else thrown by Load passes
// through and ends the run as a finding.
bool Loads(CJsonIniImp& ini) {
  try {
    ini.Load();
    return true;
  } catch (const System::Sysutils::Exception&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Kind 0 leaves the document untouched and tests the plain round trip; 1 to 4 pick the type of
  // the one value written. Every field is consumed whatever the kind, so what is left over is the
  // document in all cases.
  const int kind = in.ConsumeIntegralInRange(0, 4);
  const UnicodeString file = Utf8Text(in, 16);
  const UnicodeString section = Utf8Text(in, 16);
  const UnicodeString key = Utf8Text(in, 16);
  const UnicodeString text = Utf8Text(in, 48);
  const int64_t number = in.ConsumeIntegral<int64_t>();
  const double real = in.ConsumeFloatingPoint<double>();
  const std::string document = in.ConsumeRemainingBytesAsString();

  const std::string path = WorkDir() + "settings.json";
  const UnicodeString upath = FromUtf8(path);
  WriteFile(path, document);
  CJsonIniImp first(upath);
  if (!Loads(first)) return 0;
  // A copy, taken before any typed write alters the tree inside first; the kind 0 comparison below
  // needs the state as it was loaded.
  const Json::Value loaded = first.getRoot();

  if (kind > 0 && !file.IsEmpty() && !section.IsEmpty()) {
    first.SetFile(file);
    first.SetSection(section);
    switch (kind) {
      case 1: first.WriteString(key, text); break;
      case 2: first.WriteInt64(key, number); break;
      // NaN and the infinities have no JSON number, and NaN would also fail the equality check on
      // reading back, so only finite values are written.
      case 3: if (std::isfinite(real)) first.WriteFloat(key, real); break;
      case 4: first.WriteBool(key, (number & 1) != 0); break;
    }
  }
  // Reading back is demanded only when the key is really in the store before the save. A skipped
  // non-finite float, for instance, may leave no key at all.
  const bool written = kind > 0 && !file.IsEmpty() && !section.IsEmpty() && first.KeyExists2(key);
  first.Save();
  const std::string saved = ReadFile(path);

  // A new object on the same path, so the checks below see what reached the disk and not what
  // first still holds in memory.
  CJsonIniImp second(upath);
  QX_FUZZ_CHECK(Loads(second), "the saved document does not load: " + Show(saved));
  QX_FUZZ_CHECK(ValidUtf8(saved), "saved document is not UTF-8: " + Show(saved));
  if (kind == 0)
    QX_FUZZ_CHECK(second.getRoot() == loaded, "saved and loaded again differs: " + Show(document) + " saved " + Show(saved));
  // Saved straight after loading, with nothing written in between, so a difference in bytes can
  // come only from loading and saving.
  second.Save();
  const std::string savedAgain = ReadFile(path);
  QX_FUZZ_CHECK(savedAgain == saved, "second save differs: " + Show(saved) + " then " + Show(savedAgain));

  if (written) {
    second.SetFile(file);
    second.SetSection(section);
    switch (kind) {
      case 1: {
        const UnicodeString read = second.ReadString(key, u"\x1Fmissing");
        QX_FUZZ_CHECK(read == text, "string " + Show(text) + " reads back " + Show(read));
        break;
      }
      case 2: {
        // The default is the complement of the number and can never equal it, so a lost key cannot
        // pass: for 5 the default is -6.
        const int64_t read = second.ReadInt64(key, ~number);
        QX_FUZZ_CHECK(read == number, "int64 " + std::to_string(number) + " reads back " + std::to_string(read));
        break;
      }
      case 3: {
        const double read = second.ReadFloat(key, -real);
        QX_FUZZ_CHECK(read == real, "float reads back different: " + Show(saved));
        break;
      }
      case 4: {
        // The default is the opposite of what was written: number 3 wrote true, so a lost key
        // would read false and fail.
        const bool read = second.ReadBool(key, (number & 1) == 0);
        QX_FUZZ_CHECK(read == ((number & 1) != 0), "bool reads back different");
        break;
      }
    }
  }
  return 0;
}
