// The profile engine and TMemIniFile on any file: a write through the profile functions
// reads back (blanks and one pair of quotes removed) and changes nothing else, a refused one
// leaves the file as it was; a TMemIniFile write survives UpdateFile and a reload exactly,
// and the profile functions read the same value from the file it wrote.
#include <map>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Rtl_inifiles.h"
#include "platform/win/Win_profile.h"

using namespace QxFuzz;
using System::Classes::TStringList;
using System::Inifiles::EIniFileException;
using System::Inifiles::TMemIniFile;

namespace {

constexpr DWORD kBuffer = 1 << 16;

// Everything from NUL to the space counts, so tabs, line ends and the other control characters are
// blanks too; a no-break space is not.
bool Blank(char16_t c) { return c <= u' '; }

// A text of blanks only brings both ends together and gives an empty string.
UnicodeString Trimmed(const UnicodeString& s) {
  const std::u16string& t = s.str();
  size_t from = 0, to = t.size();
  while (from < to && Blank(t[from])) ++from;
  while (to > from && Blank(t[to - 1])) --to;
  return UnicodeString(t.substr(from, to - from));
}

// A value as the profile functions read it.
UnicodeString AsRead(const UnicodeString& value) {
  UnicodeString v = Trimmed(value);
  const std::u16string& t = v.str();
  // Trimming comes first, so quotes inside outer blanks are still found. Only the outermost pair
  // goes, and blanks within it stay. A lone quote is kept, since one character cannot be both ends
  // of a pair.
  if (t.size() >= 2 && (t[0] == u'"' || t[0] == u'\'') && t.back() == t[0]) return UnicodeString(t.substr(1, t.size() - 2));
  return v;
}

std::u16string Fold(const UnicodeString& s) {
  std::u16string r = Trimmed(s).str();
  for (char16_t& c : r) c = System::Character::ToUpper(c);
  return r;
}

// Splits a list in which each name ends with a NUL. The count covers those NULs but not the extra
// one closing the list: A, NUL, B, NUL has count 4 and gives A and B. Characters after the last
// NUL counted are dropped.
std::vector<UnicodeString> List(const std::vector<char16_t>& buf, DWORD count) {
  std::vector<UnicodeString> names;
  std::u16string item;
  for (DWORD i = 0; i < count; ++i) {
    if (buf[i]) {
      item += buf[i];
    } else {
      names.emplace_back(item);
      item.clear();
    }
  }
  return names;
}

// Keeps the names as spelled in the file for the messages; the map is ordered by the folded form
// from Id.
struct Entry {
  UnicodeString section, key, value;
};
using Snap = std::map<std::u16string, Entry>;

// The separator keeps the parts distinct: section ab with key c and section a with key bc would
// otherwise share one id. Names differing only in case or outer blanks do share one, as intended.
std::u16string Id(const UnicodeString& section, const UnicodeString& key) {
  return Fold(section) + u'\n' + Fold(key);
}

// The string is built from the returned count. An absent key gives the marker text instead of an
// empty string, so the two can be told apart.
UnicodeString Get(const UnicodeString& section, const UnicodeString& key, const UnicodeString& file) {
  std::vector<char16_t> buf(kBuffer);
  const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), u"<missing>", buf.data(), kBuffer, file.c_str());
  return UnicodeString(buf.data(), int(n));
}

// Lists the sections, then the keys of each, then reads each value by name. Sections or keys
// repeated in the file fold into one entry, holding what a lookup by name returns.
Snap Snapshot(const UnicodeString& file) {
  Snap snap;
  std::vector<char16_t> buf(kBuffer);
  const DWORD n = GetPrivateProfileSectionNamesW(buf.data(), kBuffer, file.c_str());
  for (const UnicodeString& section : List(buf, n)) {
    std::vector<char16_t> keys(kBuffer);
    // A null key name asks for the names of all keys in the section instead of a value.
    const DWORD k = GetPrivateProfileStringW(section.c_str(), nullptr, u"", keys.data(), kBuffer, file.c_str());
    for (const UnicodeString& key : List(keys, k)) snap[Id(section, key)] = {section, key, Get(section, key, file)};
  }
  return snap;
}

std::string Describe(const Snap& s) {
  std::string r;
  for (const auto& [id, e] : s) r += "  [" + Show(e.section) + "] " + Show(e.key) + " = " + Show(e.value) + "\n";
  return r;
}

// True for NUL itself: it is the test handed to Without for the names and values below.
bool NoNul(char16_t c) { return c == 0; }

bool Ascii(const UnicodeString& s) {
  for (char16_t c : s.str())
    if (c >= 128) return false;
  return true;
}

using Values = std::map<std::u16string, std::vector<UnicodeString>>;

// Every section of the file with its "key=value" lines, as TMemIniFile reads them.
Values MemValues(TMemIniFile& ini) {
  Values v;
  TStringList sections, lines;
  ini.ReadSections(&sections);
  for (int i = 0; i < sections.Count(); ++i) {
    ini.ReadSectionValues(sections.Strings(i), &lines);
    // Repeated section names add to the same list. The lines stay in file order, so a comparison
    // of two Values also notices reordered or repeated lines.
    auto& out = v[sections.Strings(i).str()];
    for (int k = 0; k < lines.Count(); ++k) out.push_back(lines.Strings(k));
  }
  return v;
}

std::string Describe(const Values& v) {
  std::string r;
  for (const auto& [s, lines] : v) {
    r += "  [" + Show(UnicodeString(s)) + "]";
    for (const auto& l : lines) r += " " + Show(l);
    r += "\n";
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // The profile functions take C strings, which would end at the first NUL, and the checks would
  // then compare against a longer text than was passed.
  const UnicodeString section = Without(AnsiText(in, 16), NoNul);
  const UnicodeString key = Without(AnsiText(in, 16), NoNul);
  const UnicodeString value = Without(AnsiText(in, 32), NoNul);
  const UnicodeString memSection = Without(AnsiText(in, 16), NoNul);
  const UnicodeString memKey = Without(AnsiText(in, 16), NoNul);
  const UnicodeString memValue = Without(AnsiText(in, 32), NoNul);
  const std::string content = in.ConsumeRemainingBytesAsString();
  // TMemIniFile keeps names as given, and loading trims them: only trimmed, non-empty names
  // can read back.
  const bool memNames = !Trimmed(memKey).IsEmpty() && memKey == Trimmed(memKey) && memSection == Trimmed(memSection);

  const std::string path = WorkDir() + "profile.ini";
  const UnicodeString file = FromUtf8(path);
  WriteFile(path, content);

  // The profile functions.
  const Snap before = Snapshot(file);
  if (WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), file.c_str())) {
    const UnicodeString read = Get(section, key, file);
    QX_FUZZ_CHECK(read == AsRead(value), "written [" + Show(section) + "] " + Show(key) + " = " + Show(value) +
                                             " reads back " + Show(read) + "\nfile " + Show(ReadFile(path)));
    // The expected state is the old one with the new value put in, if the key was there before. A
    // new key is not added, so the loops below leave its id out or do not meet it.
    Snap expected = before;
    const std::u16string id = Id(section, key);
    auto it = expected.find(id);
    if (it != expected.end()) it->second.value = read;
    // The first loop over this snapshot finds keys that were changed or added, the second finds
    // keys that were lost; either alone would miss the other case.
    const Snap after = Snapshot(file);
    for (const auto& [eid, e] : after)
      if (eid != id) QX_FUZZ_CHECK(expected.count(eid) && expected.at(eid).value == e.value,
                                   "the write changed another key\nbefore:\n" + Describe(before) + "after:\n" +
                                       Describe(after) + "file " + Show(ReadFile(path)));
    for (const auto& [eid, e] : expected)
      QX_FUZZ_CHECK(after.count(eid), "the write lost [" + Show(e.section) + "] " + Show(e.key) + "\nfile " +
                                          Show(ReadFile(path)));
  } else {
    // Compared byte for byte, so a refused write may not even tidy line ends.
    QX_FUZZ_CHECK(ReadFile(path) == content, "a refused write changed the file");
  }

  // TMemIniFile on what the profile functions left.
  if (!memNames) return 0;
  // Kept before UpdateFile rewrites the file: the byte-order mark test further down is about the
  // content TMemIniFile loaded.
  const std::string start = ReadFile(path);
  TMemIniFile mem(file);
  TStringList lines;
  mem.ReadSectionValues(memSection, &lines);
  const UnicodeString sectionBefore = lines.Text();
  try {
    mem.WriteString(memSection, memKey, memValue);
  } catch (const EIniFileException&) {
    // A refused write must leave the section in memory as it was. The run ends here, before
    // UpdateFile, as there is no new value to look for.
    mem.ReadSectionValues(memSection, &lines);
    QX_FUZZ_CHECK(lines.Text() == sectionBefore, "a refused TMemIniFile write changed the section");
    return 0;
  }
  // Taken from memory before saving; the object again then loads the file afresh, so the two sides
  // differ if writing or reading loses anything.
  const Values written = MemValues(mem);
  mem.UpdateFile();
  TMemIniFile again(file);
  const Values reread = MemValues(again);
  const UnicodeString read = again.ReadString(memSection, memKey, u"\x1Fmissing");
  QX_FUZZ_CHECK(read == memValue, "TMemIniFile [" + Show(memSection) + "] " + Show(memKey) + " = " + Show(memValue) +
                                      " reads back " + Show(read) + "\nfile " + Show(ReadFile(path)));
  QX_FUZZ_CHECK(reread == written, "TMemIniFile content changed by UpdateFile and reload\nbefore:\n" +
                                       Describe(written) + "after:\n" + Describe(reread) + "file " +
                                       Show(ReadFile(path)));

  // The profile functions read the same from the file TMemIniFile wrote (same encoding rules:
  // no UTF-8 byte-order mark, which only TMemIniFile honours; ASCII names, matched alike).
  const bool utf8Bom = start.rfind("\xEF\xBB\xBF", 0) == 0;
  if (!utf8Bom && Ascii(memSection) && Ascii(memKey) && !memSection.IsEmpty()) {
    // Compared with memValue itself and not with AsRead of it: a value that TMemIniFile accepted
    // must come through whole, even though the profile functions strip blanks and quotes.
    const UnicodeString viaProfile = Get(memSection, memKey, file);
    QX_FUZZ_CHECK(viaProfile == memValue, "TMemIniFile wrote " + Show(memValue) + ", the profile functions read " +
                                              Show(viaProfile) + "\nfile " + Show(ReadFile(path)));
  }
  return 0;
}
