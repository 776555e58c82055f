// The ".ids" text repository: any file loads and answers lookups (texts used as printf
// formats included); a file written from sections, keys and texts (escaped) gives every
// text back.
#include <filesystem>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/textrepo/TextRepo.h"

using namespace QxFuzz;

namespace {

// The static initializer creates the folders on the first call only; later calls return the same
// path, without a final slash.
const std::string& Folder() {
  static const std::string folder = [] {
    std::filesystem::create_directories(WorkDir() + "ids/de");
    return WorkDir() + "ids";
  }();
  return folder;
}

bool Blank(char16_t c) { return c <= u' '; }

// Cuts blanks and control characters at both ends; a text of nothing else becomes empty. With the
// flag set, tab and newline stop the cut: blank, tab, a, blank gives tab, a, but without it just
// a.
UnicodeString TrimBlanks(const UnicodeString& s, bool keepTabsAndBreaks) {
  const std::u16string& t = s.str();
  auto trims = [&](char16_t c) { return Blank(c) && !(keepTabsAndBreaks && (c == u'\t' || c == u'\n')); };
  size_t from = 0, to = t.size();
  while (from < to && trims(t[from])) ++from;
  while (to > from && trims(t[to - 1])) --to;
  return UnicodeString(t.substr(from, to - from));
}

// Working on bytes is enough, since no byte of a multi-byte UTF-8 character equals these ASCII
// ones. The backslash is doubled so that a real backslash before an n does not read as a newline.
std::string Escaped(const UnicodeString& text) {
  std::string r;
  for (char c : text.ToUtf8()) {
    if (c == '\\') r += "\\\\";
    else if (c == '\n') r += "\\n";
    else if (c == '\t') r += "\\t";
    else r += c;
  }
  return r;
}

// One entry as it must read back, with the value before escaping.
struct Text {
  UnicodeString section, key, value;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string file = Folder() + "/de/texts.ids";
  // The first bool picks the mode: arbitrary file bytes that only have to load and answer, or a
  // built file whose texts are compared.
  if (in.ConsumeBool()) {
    // Any file.
    const UnicodeString section = Utf8Text(in, 16), key = Utf8Text(in, 16);
    const int number = in.ConsumeIntegral<int>();
    const UnicodeString word = Utf8Text(in, 16);
    WriteFile(file, in.ConsumeRemainingBytesAsString());
    QX_FUZZ_CHECK(TVR_IDS::Load(FromUtf8(Folder()), u"de"), "the repository does not load");
    (void)_g_IDS->ValueS(section, key);
    (void)_g_IDS->HasKey(section, key);
    // Sets the section for the following lookups that pass only a key.
    _g_IDS->SetSect(section);
    (void)_g_IDS->ValueS(key);
    (void)_g_IDS->ValueEval(key, number, word);
    (void)_g_IDS->ValueEvalSect(section, key, word, number, 1.5);
    // Both modes unload before returning, so the next input starts without this repository.
    TVR_IDS::Unload();
    return 0;
  }

  // A written file reads back.
  std::vector<Text> texts;
  std::string content = in.ConsumeBool() ? "\xEF\xBB\xBF" : "";
  const int sections = in.ConsumeIntegralInRange(1, 4);
  for (int s = 0; s < sections; ++s) {
    // A ] or a line break would end the header early. The numbered prefix keeps sections distinct
    // and never empty, and since it starts with a letter, only the tail can be trimmed.
    const UnicodeString section = TrimBlanks(
        u"s" + System::Sysutils::IntToStr(s) + u"_" +
            Without(Utf8Text(in, 12), [](char16_t c) { return c == u']' || c == u'\r' || c == u'\n' || c == 0; }),
        false);
    content += "[" + section.ToUtf8() + "]" + (in.ConsumeBool() ? "\r\n" : "\n");
    const int keys = in.ConsumeIntegralInRange(0, 4);
    for (int k = 0; k < keys; ++k) {
      // The prefix also keeps a key from starting with ; or [, which would make its line a comment
      // or a header.
      const UnicodeString key = TrimBlanks(
          u"k" + System::Sysutils::IntToStr(k) + u"_" +
              Without(Utf8Text(in, 12), [](char16_t c) { return c == u'=' || c == u'\r' || c == u'\n' || c == 0; }),
          false);
      // CR is removed because Escaped has no form for it. Tabs and newlines may stay at the ends,
      // as they are written as escapes; plain blanks there are cut. An = or an empty value is
      // allowed.
      const UnicodeString value =
          TrimBlanks(Without(Utf8Text(in, 32), [](char16_t c) { return c == u'\r' || c == 0; }), true);
      content += key.ToUtf8() + (in.ConsumeBool() ? " = " : "=") + Escaped(value) + "\n";
      if (in.ConsumeBool()) content += "; a comment\n\n";
      texts.push_back({section, key, value});
    }
  }
  WriteFile(file, content);
  QX_FUZZ_CHECK(TVR_IDS::Load(FromUtf8(Folder()), u"de"), "the repository does not load");
  // Checked only after the whole file is loaded, so a later section or comment that disturbs an
  // earlier entry shows as well.
  for (const Text& t : texts) {
    const UnicodeString read = _g_IDS->ValueS(t.section, t.key);
    QX_FUZZ_CHECK(read == t.value, "[" + Show(t.section) + "] " + Show(t.key) + " = " + Show(t.value) +
                                       " reads back " + Show(read) + "\nfile " + Show(content));
  }
  TVR_IDS::Unload();
  return 0;
}
