#include "platform/rtl/Rtl_inifiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/rtl/Rtl_numbers.h"
#include "platform/win/Win_profile.h"

namespace System::Inifiles {

using namespace System::Sysutils;

namespace {

bool SameName(const UnicodeString& a, const UnicodeString& b) {
  if (a.Length() != b.Length()) return false;
  const WideChar* p = a.c_str();
  const WideChar* q = b.c_str();
  for (int i = 0; i < a.Length(); ++i)
    if (p[i] != q[i] && Character::ToUpper(p[i]) != Character::ToUpper(q[i])) return false;
  return true;
}

UnicodeString Unquote(const UnicodeString& v) {
  int n = v.Length();
  if (n >= 2 && (v[1] == u'"' || v[1] == u'\'') && v[n] == v[1]) return v.SubString(2, n - 2);
  return v;
}

void SplitLines(const UnicodeString& text, std::vector<UnicodeString>& lines) {
  const std::u16string& s = text.str();
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'\r' || s[i] == u'\n') {
      lines.emplace_back(s.substr(start, i - start));
      if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < s.size()) lines.emplace_back(s.substr(start));
}

// A nameless list from a profile-function read (names NUL-separated, then a final NUL).
void AddNames(const std::u16string& buf, DWORD count, TStrings* strings) {
  size_t i = 0;
  while (i < count) {
    size_t e = buf.find(u'\0', i);
    if (e == std::u16string::npos || e > count) e = count;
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
    if (n < size - 2) break;
    size *= 4;
  }
  AddNames(buf, n, strings);
}

// File names reach POSIX as UTF-8; "\\" counts as a folder delimiter.
std::string PosixName(const UnicodeString& name) {
  std::string r = name.ToUtf8();
  for (auto& c : r)
    if (c == '\\') c = '/';
  return r;
}

// Writes the bytes as the file's new content: a new file directly, an existing one through
// a temporary file beside it renamed over it (mode kept, a link followed), so a failure
// leaves the old content.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += size_t(w);
  }
  return true;
}

bool WriteWholeFile(std::string path, const std::string& bytes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    return ok;
  }
  if (!(st.st_mode & S_IWUSR)) return false;
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  (void)::fchown(fd, st.st_uid, st.st_gid);
  bool ok = ::fchmod(fd, st.st_mode & 07777) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace

// ---------------------------------------------------------------------------
// TCustomIniFile

TCustomIniFile::~TCustomIniFile() = default;

bool TCustomIniFile::SectionExists(const UnicodeString& section) {
  System::Classes::TStringList list;
  ReadSection(section, &list);
  return list.Count() > 0;
}

bool TCustomIniFile::ValueExists(const UnicodeString& section, const UnicodeString& ident) {
  System::Classes::TStringList list;
  ReadSection(section, &list);
  return list.IndexOf(ident) >= 0;
}

int TCustomIniFile::ReadInteger(const UnicodeString& section, const UnicodeString& ident, int def) {
  UnicodeString s = ReadString(section, ident, u"");
  if (s.Length() > 2 && s[1] == u'0' && (s[2] == u'x' || s[2] == u'X')) s = u"$" + s.SubString(3, MaxInt);
  return StrToIntDef(s, def);
}

void TCustomIniFile::WriteInteger(const UnicodeString& section, const UnicodeString& ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(const UnicodeString& section, const UnicodeString& ident, bool def) {
  return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const UnicodeString& section, const UnicodeString& ident, bool value) {
  WriteString(section, ident, value ? u"1" : u"0");
}

double TCustomIniFile::ReadFloat(const UnicodeString& section, const UnicodeString& ident, double def) {
  UnicodeString s = ReadString(section, ident, u"");
  double v;
  if (s.IsEmpty() || !TryStrToFloat(s, v)) return def;
  return v;
}

void TCustomIniFile::WriteFloat(const UnicodeString& section, const UnicodeString& ident, double value) {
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
  WideChar buf[2048];
  DWORD n = GetPrivateProfileStringW(section.c_str(), ident.c_str(), def.c_str(), buf, 2048, fileName_.c_str());
  return UnicodeString(buf, int(n));
}

void TIniFile::WriteString(const UnicodeString& section, const UnicodeString& ident, const UnicodeString& value) {
  if (!WritePrivateProfileStringW(section.c_str(), ident.c_str(), value.c_str(), fileName_.c_str()))
    throw EIniFileException(u"Unable to write to " + fileName_);
}

void TIniFile::ReadSection(const UnicodeString& section, TStrings* strings) {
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
    ReadList(nullptr, fileName_, strings);
  } catch (...) {
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

void TIniFile::ReadSectionValues(const UnicodeString& section, TStrings* strings) {
  System::Classes::TStringList keys;
  ReadSection(section, &keys);
  strings->BeginUpdate();
  try {
    strings->Clear();
    for (int i = 0; i < keys.Count(); ++i)
      strings->Add(keys.Strings(i) + u"=" + ReadString(section, keys.Strings(i), u""));
  } catch (...) {
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

void TIniFile::EraseSection(const UnicodeString& section) {
  if (!WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, fileName_.c_str()))
    throw EIniFileException(u"Unable to write to " + fileName_);
}

void TIniFile::DeleteKey(const UnicodeString& section, const UnicodeString& ident) {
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

void TMemIniFile::Load() {
  sections_.clear();
  if (fileName_.IsEmpty()) return;
  std::ifstream in(PosixName(fileName_), std::ios::binary);
  if (!in) return;
  std::ostringstream s;
  s << in.rdbuf();
  const std::string bytes = s.str();
  TBytes data(reinterpret_cast<const Byte*>(bytes.data()), int(bytes.size()));
  TEncoding* enc = encoding_;
  int bom = TEncoding::GetBufferEncoding(data, enc, TEncoding::Default());
  encoding_ = enc;
  std::vector<UnicodeString> lines;
  SplitLines(enc->GetString(data, bom, data.Length() - bom), lines);
  ParseLines(lines);
}

void TMemIniFile::ParseLines(const std::vector<UnicodeString>& lines) {
  Section* current = nullptr;
  for (const auto& raw : lines) {
    UnicodeString line = raw.Trim();
    if (line.IsEmpty() || line[1] == u';') continue;
    if (line[1] == u'[') {
      int close = line.Pos(u"]");
      UnicodeString name = (close > 0 ? line.SubString(2, close - 2) : line.SubString(2, MaxInt)).Trim();
      current = Find(name);
      if (!current) {
        sections_.push_back(Section{name, {}});
        current = &sections_.back();
      }
      continue;
    }
    int eq = line.Pos(u"=");
    if (!current || eq == 0) continue;
    UnicodeString key = line.SubString(1, eq - 1).Trim();
    if (key.IsEmpty()) continue;
    bool seen = false;
    for (const auto& kv : current->keys)
      if (SameName(kv.first, key)) seen = true;
    if (!seen) current->keys.emplace_back(key, Unquote(line.SubString(eq + 1, MaxInt).Trim()));
  }
}

std::vector<UnicodeString> TMemIniFile::Lines() const {
  std::vector<UnicodeString> out;
  for (const auto& s : sections_) {
    out.push_back(u"[" + s.name + u"]");
    for (const auto& kv : s.keys) out.push_back(kv.first + u"=" + kv.second);
    out.push_back(UnicodeString());
  }
  return out;
}

TMemIniFile::Section* TMemIniFile::Find(const UnicodeString& section) {
  for (auto& s : sections_)
    if (SameName(s.name, section)) return &s;
  return nullptr;
}

void TMemIniFile::Clear() { sections_.clear(); }

void TMemIniFile::GetStrings(TStrings* list) {
  list->BeginUpdate();
  list->Clear();
  for (const auto& l : Lines()) list->Add(l);
  list->EndUpdate();
}

void TMemIniFile::SetStrings(TStrings* list) {
  std::vector<UnicodeString> lines;
  for (int i = 0; i < list->Count(); ++i) lines.push_back(list->Strings(i));
  sections_.clear();
  ParseLines(lines);
}

void TMemIniFile::Rename(const UnicodeString& fileName, bool reload) {
  fileName_ = fileName;
  if (reload) Load();
}

UnicodeString TMemIniFile::ReadString(const UnicodeString& section, const UnicodeString& ident,
                                      const UnicodeString& def) {
  if (Section* s = Find(section))
    for (const auto& kv : s->keys)
      if (SameName(kv.first, ident)) return kv.second;
  return def;
}

void TMemIniFile::WriteString(const UnicodeString& section, const UnicodeString& ident,
                              const UnicodeString& value) {
  Section* s = Find(section);
  if (!s) {
    sections_.push_back(Section{section, {}});
    s = &sections_.back();
  }
  for (auto& kv : s->keys)
    if (SameName(kv.first, ident)) {
      kv.second = value;
      return;
    }
  s->keys.emplace_back(ident, value);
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
  if (Section* s = Find(section))
    for (const auto& kv : s->keys) strings->Add(kv.first + u"=" + kv.second);
  strings->EndUpdate();
}

void TMemIniFile::EraseSection(const UnicodeString& section) {
  for (auto it = sections_.begin(); it != sections_.end(); ++it)
    if (SameName(it->name, section)) {
      sections_.erase(it);
      return;
    }
}

void TMemIniFile::DeleteKey(const UnicodeString& section, const UnicodeString& ident) {
  if (Section* s = Find(section))
    for (auto it = s->keys.begin(); it != s->keys.end(); ++it)
      if (SameName(it->first, ident)) {
        s->keys.erase(it);
        return;
      }
}

void TMemIniFile::UpdateFile() {
  TEncoding* enc = encoding_ ? encoding_ : TEncoding::Default();
  UnicodeString text;
  for (const auto& l : Lines()) text += l + u"\r\n";
  TBytes pre = enc->GetPreamble();
  TBytes body = enc->GetBytes(text);
  std::string bytes;
  bytes.append(reinterpret_cast<const char*>(pre.data()), size_t(pre.Length()));
  bytes.append(reinterpret_cast<const char*>(body.data()), size_t(body.Length()));
  std::string path = PosixName(fileName_);
  if (!WriteWholeFile(path, bytes)) throw System::Classes::EFCreateError(u"Cannot create file \"" + fileName_ + u"\"");
}

}  // namespace System::Inifiles
