// The stream ini store: any text loads; what was loaded saves and loads back the same; a
// key and value written through the store read back after save and load.
#include <map>

#include "base/Btl_str_utilitiesw.h"
#include "fuzz/FuzzSupport.h"
#include "io/Btl_ini_inistreamimp.h"
#include "io/Btl_strm_utilities.h"

using namespace QxFuzz;
using BTL::CIniStreamImp;
using System::Classes::TMemoryStream;
using System::Classes::TStringList;

namespace {

using Content = std::map<UnicodeString, std::map<UnicodeString, UnicodeString>>;

// Sections with keys, as the store answers them (sections without keys are not saved).
Content Snapshot(CIniStreamImp& ini) {
  Content c;
  TStringList sections, keys;
  ini.ReadSections(&sections);
  for (int i = 0; i < sections.Count(); ++i) {
    const UnicodeString name = sections.Strings(i);
    keys.Clear();
    ini.ReadKeys(name, &keys);
    if (keys.Count() == 0) continue;
    ini.SetSection(name);
    for (int k = 0; k < keys.Count(); ++k) c[name][keys.Strings(k)] = ini.ReadString(keys.Strings(k), u"\x1Fmissing");
  }
  return c;
}

std::string Describe(const Content& c) {
  std::string r;
  for (const auto& [s, keys] : c) {
    r += "[" + Show(s) + "]\n";
    for (const auto& [k, v] : keys) r += "  " + Show(k) + " = " + Show(v) + "\n";
  }
  return r;
}

std::string Saved(CIniStreamImp& ini) {
  TMemoryStream out;
  ini.SaveToStream(&out);
  out.SetPosition(0);
  return BTL::LoadStringFromStream(&out).str();
}

void Load(CIniStreamImp& ini, const std::string& bytes) {
  TMemoryStream in;
  if (!bytes.empty()) in.Write(bytes.data(), int(bytes.size()));
  in.SetPosition(0);
  ini.LoadFromStream(&in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool withWrite = in.ConsumeBool();
  const UnicodeString section = AnsiText(in, 24);
  const UnicodeString key = AnsiText(in, 24);
  const UnicodeString value = Utf8Text(in, 64);
  const std::string text = in.ConsumeRemainingBytesAsString();

  CIniStreamImp first(nullptr);
  Load(first, text);
  if (withWrite && !section.IsEmpty()) {
    const Content before = Snapshot(first);
    first.SetSection(section);
    try {
      first.WriteString(key, value);
    } catch (const System::Inifiles::EIniFileException&) {
      QX_FUZZ_CHECK(Snapshot(first) == before, "a refused write changed the store");
      return 0;
    }
  }
  // A value with CR or LF is saved with escape sequences and reads back in that form.
  Content loaded = Snapshot(first);
  for (auto& [name, keys] : loaded)
    for (auto& [k, v] : keys)
      if (v.Pos(u"\r") || v.Pos(u"\n")) v = BTL::InsertEscapeSequences(v);
  const std::string saved = Saved(first);

  CIniStreamImp second(nullptr);
  Load(second, saved);
  const Content reloaded = Snapshot(second);
  QX_FUZZ_CHECK(reloaded == loaded, "saved and loaded again differs\nsaved " + Show(saved) + "\nbefore:\n" +
                                        Describe(loaded) + "after:\n" + Describe(reloaded));
  const std::string savedAgain = Saved(second);
  QX_FUZZ_CHECK(savedAgain == saved, "second save differs: " + Show(saved) + " then " + Show(savedAgain));

  if (withWrite && !section.IsEmpty() && loaded.count(section)) {
    // The value comes back as written; one with CR or LF in its escaped form.
    second.SetSection(section);
    const UnicodeString read = second.ReadString(System::Sysutils::Trim(key), u"\x1Fmissing");
    const bool lineBreak = value.Pos(u"\r") || value.Pos(u"\n");
    const UnicodeString expected = lineBreak ? BTL::InsertEscapeSequences(value) : value;
    QX_FUZZ_CHECK(read == expected, "written " + Show(key) + " = " + Show(value) + " reads back " + Show(read));
    QX_FUZZ_CHECK(BTL::ApplyEscapeSequences(BTL::InsertEscapeSequences(value)) == value, "escape round trip");
  }

  // The lines of the store give the same content.
  TStringList lines;
  second.GetStrings(&lines);
  CIniStreamImp third(nullptr);
  third.SetStrings(&lines);
  const Content fromLines = Snapshot(third);
  QX_FUZZ_CHECK(fromLines == reloaded, "GetStrings/SetStrings differs\nlines " + Show(lines.Text()) +
                                           "\nbefore:\n" + Describe(reloaded) + "after:\n" + Describe(fromLines));
  return 0;
}
