/*
 * Reads and writes ini files in two ways behind one base class. The base class turns numbers,
 * flags and dates into text and back on top of the virtual ReadString and WriteString, so the
 * typed calls behave alike in both. TIniFile passes its calls to the profile functions and holds
 * nothing but the file name. TMemIniFile parses the file once into a vector of sections, with an
 * index from folded name to position beside each vector. Its changes stay in memory until
 * UpdateFile turns the lines back into bytes and replaces the file, and an index must be rebuilt
 * whenever positions shift.
 */
#include "platform/rtl/Rtl_inifiles.h"

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/rtl/Rtl_numbers.h"
#include "platform/win/Win_profile.h"
#include "platform/win/Win_wholefile.h"

namespace System::Inifiles {

using namespace System::Sysutils;

namespace {

// Covers tab, NUL and the other control characters besides the space. A no-break space (0xA0) is
// not a blank here.
bool IsBlank(char16_t c) { return c <= 0x20; }

// The result is a view into the caller's text, so that text must outlive it. For a text of blanks
// the second loop stops at b and the result is empty.
std::u16string_view TrimView(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// One pair of matching enclosing quotes (" or ') removed.
std::u16string_view UnquoteView(std::u16string_view v) {
  // The length test keeps a lone quote, which is its own first and last character, from being
  // taken for a pair. Only the outer pair goes: "'x'" in double quotes becomes 'x' with its single
  // quotes.
  if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
  return v;
}

// Names match by their upper-case form, unit by unit.
std::u16string Fold(std::u16string_view s) {
  std::u16string r(s.size(), u'\0');
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    // ASCII letters are folded in place and other units go through the character table. One unit
    // gives one unit, so the length stays the same.
    r[i] = c < 0x80 ? ((c >= u'a' && c <= u'z') ? char16_t(c - 32) : c) : Character::ToUpper(c);
  }
  return r;
}

std::u16string Fold(const UnicodeString& s) { return Fold(std::u16string_view(s.str())); }

bool HasBreak(std::u16string_view s) { return s.find_first_of(u"\r\n") != std::u16string_view::npos; }

// A nameless list from a profile-function read (names NUL-separated, then a final NUL).
void AddNames(const std::u16string& buf, DWORD count, TStrings* strings) {
  size_t i = 0;
  while (i < count) {
    size_t e = buf.find(u'\0', i);
    if (e == std::u16string::npos || e > count) e = count;
    // An empty name is the final NUL that closes the list.
    if (e == i) break;
    strings->Add(UnicodeString(buf.substr(i, e - i)));
    i = e + 1;
  }
}

// Reads a list through GetPrivateProfileStringW, growing the buffer until it fits.
void ReadList(const WideChar* section, const UnicodeString& file, TStrings* strings) {
  std::u16string buf;
  DWORD size = 16384;
  DWORD n;
  for (;;) {
    buf.assign(size, u'\0');
    n = GetPrivateProfileStringW(section, nullptr, nullptr, buf.data(), size, file.c_str());
    // A list that does not fit is cut and reported as size - 2, so only a smaller count proves
    // that it is complete. A list of exactly that length costs one more read with a buffer four
    // times as large (16384, then 65536).
    if (n < size - 2) break;
    size *= 4;
  }
  AddNames(buf, n, strings);
}

// File names reach POSIX as UTF-8; "\\" counts as a folder delimiter.
std::string PosixName(const UnicodeString& name) {
  std::string r = name.ToUtf8();
  // Replacing byte by byte is correct in UTF-8, because the bytes of a multi-byte character are
  // all 0x80 or above and cannot equal a backslash.
  for (auto& c : r)
    if (c == '\\') c = '/';
  return r;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  struct stat st {};
  return Win::Detail::ReadWholeFile(path, bytes, st);
}

// Replaces the file's content atomically (a link is followed); see ReplaceWholeFile.
bool WriteWholeFile(const std::string& name, const std::string& bytes) {
  bool exists = false;
  struct stat st {};
  const std::string path = Win::Detail::FollowLinks(name, exists, st);
  // Replacing a file as a whole depends on the rights to its folder, not on the old file's mode,
  // so a read-only file has to be turned away here. UpdateFile turns the false into an exception.
  if (exists && !(st.st_mode & S_IWUSR)) return false;
  return bool(Win::Detail::ReplaceWholeFile(path, exists, st, bytes));
}

}  // namespace

// ---------------------------------------------------------------------------
// TCustomIniFile

TCustomIniFile::~TCustomIniFile() = default;

// Goes through the derived class's ReadSection, so every call builds the full key list. A header
// without keys gives a count of 0.
bool TCustomIniFile::SectionExists(const UnicodeString& section) {
  System::Classes::TStringList list;
  ReadSection(section, &list);
  return list.Count() > 0;
}

// Searches the key names instead of reading the value, because ReadString with an empty default
// cannot tell an empty value from a missing key.
bool TCustomIniFile::ValueExists(const UnicodeString& section, const UnicodeString& ident) {
  System::Classes::TStringList list;
  ReadSection(section, &list);
  return list.IndexOf(ident) >= 0;
}

int TCustomIniFile::ReadInteger(const UnicodeString& section, const UnicodeString& ident, int def) {
  UnicodeString s = ReadString(section, ident, u"");
  // Strings count from 1. "0x1F" becomes "$1F", which StrToIntDef reads as 31; a bare "0x" is too
  // short and is passed on unchanged.
  if (s.Length() > 2 && s[1] == u'0' && (s[2] == u'x' || s[2] == u'X')) s = u"$" + s.SubString(3, MaxInt);
  return StrToIntDef(s, def);
}

void TCustomIniFile::WriteInteger(const UnicodeString& section, const UnicodeString& ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(const UnicodeString& section, const UnicodeString& ident, bool def) {
  // The default travels as 1 or 0, so it comes back for a missing key and for text that is no
  // integer. Any other number than 0 is true, for instance 0x1F.
  return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const UnicodeString& section, const UnicodeString& ident, bool value) {
  WriteString(section, ident, value ? u"1" : u"0");
}

double TCustomIniFile::ReadFloat(const UnicodeString& section, const UnicodeString& ident, double def) {
  UnicodeString s = ReadString(section, ident, u"");
  double v;
  // A missing key and an empty value both arrive as empty text and give the default.
  if (s.IsEmpty() || !TryStrToFloat(s, v)) return def;
  return v;
}

void TCustomIniFile::WriteFloat(const UnicodeString& section, const UnicodeString& ident, double value) {
  // The text follows the FormatSettings of the moment: with German settings 2.5 is stored as
  // "2,5". Once the decimal separator is ".", ReadFloat no longer accepts that text and returns
  // its default.
  WriteString(section, ident, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDate(const UnicodeString& section, const UnicodeString& ident, TDateTime def) {
  UnicodeString s = ReadString(section, ident, u"");
  TDateTime v;
  if (s.IsEmpty() || !TryStrToDate(s, v)) return def;
  return v;
}

TDateTime TCustomIniFile::ReadDateTime(const UnicodeString& section, const UnicodeString& ident, TDateTime def) {
  UnicodeString s = ReadString(section, ident, u"");
  TDateTime v;
  if (s.IsEmpty() || !TryStrToDateTime(s, v)) return def;
  return v;
}

TDateTime TCustomIniFile::ReadTime(const UnicodeString& section, const UnicodeString& ident, TDateTime def) {
  UnicodeString s = ReadString(section, ident, u"");
  TDateTime v;
  if (s.IsEmpty() || !TryStrToTime(s, v)) return def;
  return v;
}

void TCustomIniFile::WriteDate(const UnicodeString& section, const UnicodeString& ident, TDateTime value) {
  // As with WriteFloat, the stored text depends on the current FormatSettings, so reading it back
  // needs matching settings.
  WriteString(section, ident, DateToStr(value));
}

void TCustomIniFile::WriteDateTime(const UnicodeString& section, const UnicodeString& ident, TDateTime value) {
  WriteString(section, ident, DateTimeToStr(value));
}

void TCustomIniFile::WriteTime(const UnicodeString& section, const UnicodeString& ident, TDateTime value) {
  WriteString(section, ident, TimeToStr(value));
}

// ---------------------------------------------------------------------------
// TIniFile

TIniFile::~TIniFile() = default;

UnicodeString TIniFile::ReadString(const UnicodeString& section, const UnicodeString& ident,
                                   const UnicodeString& def) {
  // One of the 2048 places is taken by the closing NUL, so at most 2047 characters come back. n
  // does not count the NUL.
  WideChar buf[2048];
  DWORD n = GetPrivateProfileStringW(section.c_str(), ident.c_str(), def.c_str(), buf, 2048, fileName_.c_str());
  return UnicodeString(buf, int(n));
}

void TIniFile::WriteString(const UnicodeString& section, const UnicodeString& ident, const UnicodeString& value) {
  if (!WritePrivateProfileStringW(section.c_str(), ident.c_str(), value.c_str(), fileName_.c_str()))
    throw EIniFileException(u"Unable to write to " + fileName_);
}

void TIniFile::ReadSection(const UnicodeString& section, TStrings* strings) {
  // BeginUpdate must be matched by EndUpdate on each way out. Without the catch block an exception
  // from the read would leave the caller's list stuck in its update state.
  strings->BeginUpdate();
  try {
    strings->Clear();
    ReadList(section.c_str(), fileName_, strings);
  } catch (...) {
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

void TIniFile::ReadSections(TStrings* strings) {
  strings->BeginUpdate();
  try {
    strings->Clear();
    // A null section asks the profile function for the section names instead of the keys.
    ReadList(nullptr, fileName_, strings);
  } catch (...) {
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

// One read of the section's lines: each key once (its first line, first spelling), the value
// as ReadString gives it.
void TIniFile::ReadSectionValues(const UnicodeString& section, TStrings* strings) {
  std::u16string buf;
  DWORD size = 65536;
  DWORD n;
  for (;;) {
    buf.resize(size);
    n = GetPrivateProfileSectionW(section.c_str(), buf.data(), size, fileName_.c_str());
    // The same test as in ReadList: size - 2 means that the section was cut.
    if (n < size - 2) break;
    size *= 4;
  }
  constexpr size_t kValueMax = 2047;  // ReadString's buffer
  std::unordered_map<std::u16string, bool> seen;
  strings->BeginUpdate();
  try {
    strings->Clear();
    for (size_t i = 0; i < n;) {
      size_t e = buf.find(u'\0', i);
      if (e == std::u16string::npos || e > n) e = n;
      if (e == i) break;
      // The views point into buf, which must not be resized while the loop runs.
      std::u16string_view line(buf.data() + i, e - i);
      // Moved on before the duplicate test, so that the continue below does not meet the same line
      // again.
      i = e + 1;
      size_t eq = line.find(u'=');
      std::u16string_view key = line.substr(0, eq);
      if (!seen.emplace(Fold(key), true).second) continue;
      // The quotes come off before the length limit is applied. The other way round, a long quoted
      // value would lose its closing quote in the cut and keep the opening one.
      std::u16string_view value = UnquoteView(line.substr(eq + 1));
      if (value.size() > kValueMax) value = value.substr(0, kValueMax);
      std::u16string item(key);
      item += u'=';
      item += value;
      strings->Add(UnicodeString(std::move(item)));
    }
  } catch (...) {
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

void TIniFile::EraseSection(const UnicodeString& section) {
  // A null key removes the whole section, its header included.
  if (!WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, fileName_.c_str()))
    throw EIniFileException(u"Unable to write to " + fileName_);
}

void TIniFile::DeleteKey(const UnicodeString& section, const UnicodeString& ident) {
  // A null value deletes the key. The result is dropped, so a refused write does not raise here,
  // unlike in EraseSection.
  WritePrivateProfileStringW(section.c_str(), ident.c_str(), nullptr, fileName_.c_str());
}

void TIniFile::UpdateFile() { WritePrivateProfileStringW(nullptr, nullptr, nullptr, fileName_.c_str()); }

// ---------------------------------------------------------------------------
// TMemIniFile

TMemIniFile::TMemIniFile(const UnicodeString& fileName) : TCustomIniFile(fileName) { Load(); }

TMemIniFile::TMemIniFile(const UnicodeString& fileName, TEncoding* encoding)
    : TCustomIniFile(fileName), encoding_(encoding) {
  Load();
}

TMemIniFile::~TMemIniFile() = default;

// A file that is missing or cannot be read is no error: the object is just empty, and UpdateFile
// can create the file later.
void TMemIniFile::Load() {
  sections_.clear();
  index_.clear();
  if (fileName_.IsEmpty()) return;
  std::string bytes;
  if (!ReadWholeFile(PosixName(fileName_), bytes)) return;
  TBytes data(reinterpret_cast<const Byte*>(bytes.data()), int(bytes.size()));
  std::string().swap(bytes);
  TEncoding* enc = encoding_;
  // enc goes in as the encoding given, if any, and comes out as the one to use; bom is the number
  // of leading bytes to skip. The choice is stored in encoding_, so UpdateFile writes in the
  // encoding that was read, and a reload through Rename starts from it.
  int bom = TEncoding::GetBufferEncoding(data, enc, TEncoding::Default());
  encoding_ = enc;
  const UnicodeString text = enc->GetString(data, bom, data.Length() - bom);
  const std::u16string_view s(text.str());
  Section* current = nullptr;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'\r' || s[i] == u'\n') {
      ParseLine(s.substr(start, i - start), current);
      // CR LF counts as one line end, while a lone CR or a lone LF also ends a line.
      if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  // The last line may lack a line end and would be lost without this call.
  if (start < s.size()) ParseLine(s.substr(start), current);
}

// current carries the open section from line to line and is null until the first header. It points
// into sections_, which Add may reallocate, so a header line replaces the pointer at once.
void TMemIniFile::ParseLine(std::u16string_view raw, Section*& current) {
  std::u16string_view line = TrimView(raw);
  if (line.empty() || line[0] == u';') return;
  if (line[0] == u'[') {
    size_t close = line.find(u']');
    // Text after the "]" is ignored, and without a "]" the rest of the line is the name. For
    // "[Main]" close is 5, which gives the 4 characters from position 1.
    UnicodeString name(TrimView(line.substr(1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1)));
    // A repeated header opens the existing section again, so its keys are appended there.
    current = Find(name);
    if (!current) current = Add(name);
    return;
  }
  size_t eq = line.find(u'=');
  if (!current || eq == std::u16string_view::npos) return;
  std::u16string_view key = TrimView(line.substr(0, eq));
  if (key.empty()) return;
  // keys.size() is the position the new key is about to take. emplace refuses a folded name that
  // is already present, and then keys stays as it is, which keeps the first value. Trimming comes
  // before unquoting, so blanks inside quotes survive.
  if (current->index.emplace(Fold(key), current->keys.size()).second)
    current->keys.emplace_back(UnicodeString(key), UnicodeString(UnquoteView(TrimView(line.substr(eq + 1)))));
}

// A value that trimming and unquoting would change goes in double quotes.
std::vector<UnicodeString> TMemIniFile::Lines() const {
  std::vector<UnicodeString> out;
  for (const auto& s : sections_) {
    out.push_back(u"[" + s.name + u"]");
    for (const auto& kv : s.keys) {
      std::u16string_view v(kv.second.str());
      // Runs the value through the same steps as loading. " a " would come back as "a" and is
      // therefore quoted; a value already in quotes gets a second pair, of which loading removes
      // one. A lone quote passes unchanged and is written as it is.
      if (UnquoteView(TrimView(v)) == v)
        out.push_back(kv.first + u"=" + kv.second);
      else
        out.push_back(kv.first + u"=\"" + kv.second + u"\"");
    }
    out.push_back(UnicodeString());
  }
  return out;
}

// The pointer holds only until sections_ changes, so do not keep it across Add, EraseSection,
// Clear or Load.
TMemIniFile::Section* TMemIniFile::Find(const UnicodeString& section) {
  auto it = index_.find(Fold(section));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

TMemIniFile::Section* TMemIniFile::Add(const UnicodeString& section) {
  // The position is the size before the push, so this must come first. The caller must have seen
  // Find fail: for a known name emplace would keep the old position, and the new section could not
  // be found by name.
  index_.emplace(Fold(section), sections_.size());
  sections_.push_back(Section{section, {}, {}});
  return &sections_.back();
}

void TMemIniFile::IndexSections() {
  // Removing a section moves all later ones down by one, so the stored positions are built anew.
  index_.clear();
  for (size_t i = 0; i < sections_.size(); ++i) index_.emplace(Fold(sections_[i].name), i);
}

void TMemIniFile::Clear() {
  sections_.clear();
  index_.clear();
}

void TMemIniFile::GetStrings(TStrings* list) {
  list->BeginUpdate();
  list->Clear();
  for (const auto& l : Lines()) list->Add(l);
  list->EndUpdate();
}

void TMemIniFile::SetStrings(TStrings* list) {
  Clear();
  Section* current = nullptr;
  for (int i = 0; i < list->Count(); ++i) {
    const UnicodeString line = list->Strings(i);
    // Uses the same parser as Load, so comments, lines without "=" and lines before the first
    // header are dropped here too. The file name and encoding stay as they are.
    ParseLine(std::u16string_view(line.str()), current);
  }
}

void TMemIniFile::Rename(const UnicodeString& fileName, bool reload) {
  fileName_ = fileName;
  // Without reload the content in memory stays, and the next UpdateFile writes it under the new
  // name. With reload it is discarded, even if the new file does not exist.
  if (reload) Load();
}

UnicodeString TMemIniFile::ReadString(const UnicodeString& section, const UnicodeString& ident,
                                      const UnicodeString& def) {
  if (Section* s = Find(section)) {
    auto it = s->index.find(Fold(ident));
    if (it != s->index.end()) return s->keys[it->second].second;
  }
  return def;
}

void TMemIniFile::WriteString(const UnicodeString& section, const UnicodeString& ident,
                              const UnicodeString& value) {
  std::u16string_view sec(section.str()), key(ident.str()), trimmed = TrimView(key);
  // All checks come before Find and Add, so a refused write does not leave an empty new section
  // behind.
  if (HasBreak(sec) || sec.find(u']') != std::u16string_view::npos || HasBreak(key) ||
      key.find(u'=') != std::u16string_view::npos || (!trimmed.empty() && (trimmed[0] == u';' || trimmed[0] == u'[')) ||
      HasBreak(std::u16string_view(value.str())))
    throw EIniFileException(u"Invalid name or value for [" + section + u"] " + ident + u" in " + fileName_);
  Section* s = Find(section);
  if (!s) s = Add(section);
  // One lookup serves both cases: a new name is entered with the position it will get, and a known
  // name yields its old position. An existing key thus keeps its place and its first spelling, and
  // only the value changes.
  auto found = s->index.emplace(Fold(ident), s->keys.size());
  if (found.second)
    s->keys.emplace_back(ident, value);
  else
    s->keys[found.first->second].second = value;
}

void TMemIniFile::ReadSection(const UnicodeString& section, TStrings* strings) {
  strings->BeginUpdate();
  strings->Clear();
  if (Section* s = Find(section))
    for (const auto& kv : s->keys) strings->Add(kv.first);
  strings->EndUpdate();
}

void TMemIniFile::ReadSections(TStrings* strings) {
  strings->BeginUpdate();
  strings->Clear();
  for (const auto& s : sections_) strings->Add(s.name);
  strings->EndUpdate();
}

void TMemIniFile::ReadSectionValues(const UnicodeString& section, TStrings* strings) {
  strings->BeginUpdate();
  strings->Clear();
  // Values appear as they are held in memory, without the quotes that Lines may add for the file.
  if (Section* s = Find(section))
    for (const auto& kv : s->keys) strings->Add(kv.first + u"=" + kv.second);
  strings->EndUpdate();
}

void TMemIniFile::EraseSection(const UnicodeString& section) {
  auto it = index_.find(Fold(section));
  if (it == index_.end()) return;
  // Every Section pointer obtained earlier is invalid after this. A section name that is not found
  // has already returned without a change.
  sections_.erase(sections_.begin() + long(it->second));
  IndexSections();
}

void TMemIniFile::DeleteKey(const UnicodeString& section, const UnicodeString& ident) {
  Section* s = Find(section);
  if (!s) return;
  auto it = s->index.find(Fold(ident));
  if (it == s->index.end()) return;
  s->keys.erase(s->keys.begin() + long(it->second));
  // Keys behind the deleted one move down by one, so the index is rebuilt. With k0 to k4 and k2
  // deleted, k3 goes from position 3 to 2, and a stale entry would lead to k4.
  s->index.clear();
  for (size_t i = 0; i < s->keys.size(); ++i) s->index.emplace(Fold(s->keys[i].first), i);
}

void TMemIniFile::UpdateFile() {
  // encoding_ is null when no file was loaded and no encoding was given; the default then applies.
  TEncoding* enc = encoding_ ? encoding_ : TEncoding::Default();
  UnicodeString text;
  for (const auto& l : Lines()) text += l + u"\r\n";
  // The preamble has to stand in front of the text, since the next Load recognises the encoding by
  // it.
  TBytes pre = enc->GetPreamble();
  TBytes body = enc->GetBytes(text);
  std::string bytes;
  bytes.append(reinterpret_cast<const char*>(pre.data()), size_t(pre.Length()));
  bytes.append(reinterpret_cast<const char*>(body.data()), size_t(body.Length()));
  std::string path = PosixName(fileName_);
  if (!WriteWholeFile(path, bytes)) throw System::Classes::EFCreateError(u"Cannot create file \"" + fileName_ + u"\"");
}

}  // namespace System::Inifiles
