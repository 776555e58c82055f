#include "platform/win/Win_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <mutex>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/rtl/Rtl_string.h"

namespace {

using std::u16string;
using std::u16string_view;

// ---------------------------------------------------------------------------
// Text helpers

bool IsBlank(char16_t c) { return c <= 0x20; }

u16string_view Trim(u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

u16string Fold(u16string_view s) {
  u16string r(s);
  for (auto& c : r) c = System::Character::ToUpper(c);
  return r;
}

bool SameName(u16string_view a, const u16string& foldedB) {
  if (a.size() != foldedB.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (System::Character::ToUpper(a[i]) != foldedB[i]) return false;
  return true;
}

u16string FromWide(LPCWSTR p) { return p ? u16string(p) : u16string(); }

u16string FromAnsi(LPCSTR p) { return p ? System::CodePage::AnsiToUtf16(p) : u16string(); }

// Section and key arguments lose their outer blanks, as names in the file do.
u16string NameW(LPCWSTR p) { return u16string(Trim(FromWide(p))); }
u16string NameA(LPCSTR p) { return u16string(Trim(FromAnsi(p))); }

// ---------------------------------------------------------------------------
// The document: the file's lines with their own line ends.

struct Line {
  u16string text;
  u16string eol;
};

enum class Kind { kOther, kSection, kKey };

struct Parsed {
  Kind kind = Kind::kOther;
  u16string_view name;   // section or key, trimmed
  u16string_view value;  // key lines: trimmed value
};

Parsed Parse(const u16string& text) {
  Parsed p;
  u16string_view t = Trim(text);
  if (t.empty() || t[0] == u';') return p;
  if (t[0] == u'[') {
    size_t close = t.find(u']');
    p.kind = Kind::kSection;
    p.name = Trim(t.substr(1, close == u16string_view::npos ? u16string_view::npos : close - 1));
    return p;
  }
  size_t eq = t.find(u'=');
  if (eq == u16string_view::npos) return p;
  u16string_view key = Trim(t.substr(0, eq));
  if (key.empty()) return p;
  p.kind = Kind::kKey;
  p.name = key;
  p.value = Trim(t.substr(eq + 1));
  return p;
}

struct Doc {
  bool exists = false;
  bool utf16 = false;
  std::vector<Line> lines;
  std::string tail;  // a stray last byte of a UTF-16 file, kept as it was
};

void SplitLines(u16string_view text, Doc& d) {
  size_t i = 0, start = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      Line l;
      l.text = u16string(text.substr(start, i - start));
      size_t n = (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
      l.eol = u16string(text.substr(i, n));
      d.lines.push_back(std::move(l));
      i += n;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) d.lines.push_back(Line{u16string(text.substr(start)), u16string()});
}

std::string Encode(const Doc& d) {
  u16string all;
  for (const auto& l : d.lines) {
    all += l.text;
    all += l.eol;
  }
  if (!d.utf16) return System::CodePage::Utf16ToAnsi(all);
  std::string out("\xFF\xFE", 2);
  out.reserve(2 + all.size() * 2 + d.tail.size());
  for (char16_t c : all) {
    out += char(c & 0xFF);
    out += char(c >> 8);
  }
  out += d.tail;
  return out;
}

// ---------------------------------------------------------------------------
// Paths

std::string WindowsFolder() {
  char16_t buf[4096];
  UINT n = GetWindowsDirectoryW(buf, 4096);
  if (n == 0 || n >= 4096) return std::string();
  return System::CodePage::Utf16ToUtf8(u16string_view(buf, n));
}

struct Target {
  std::string path;
  bool inWindowsFolder = false;
};

Target Resolve(u16string name) {
  Target t;
  for (auto& c : name)
    if (c == u'\\') c = u'/';
  if (name.empty()) name = u"win.ini";
  if (name.find(u'/') == u16string::npos) {
    t.inWindowsFolder = true;
    t.path = WindowsFolder() + "/" + System::CodePage::Utf16ToUtf8(name);
  } else {
    t.path = System::CodePage::Utf16ToUtf8(name);
  }
  return t;
}

std::string FolderOf(const std::string& path) {
  size_t p = path.find_last_of('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return path.substr(0, p);
}

bool ReadAll(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return false;
  }
  bytes.clear();
  char buf[65536];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      errno = e;
      return false;
    }
    if (r == 0) break;
    bytes.append(buf, size_t(r));
  }
  ::close(fd);
  return true;
}

Doc Load(const Target& t) {
  Doc d;
  std::string bytes;
  if (!ReadAll(t.path, bytes)) return d;
  d.exists = true;
  if (bytes.size() >= 2 && (unsigned char)bytes[0] == 0xFF && (unsigned char)bytes[1] == 0xFE) {
    d.utf16 = true;
    size_t n = (bytes.size() - 2) / 2;
    u16string text(n, u'\0');
    for (size_t i = 0; i < n; ++i)
      text[i] = char16_t((unsigned char)bytes[2 + 2 * i] | ((unsigned char)bytes[3 + 2 * i] << 8));
    if ((bytes.size() - 2) % 2) d.tail = bytes.substr(bytes.size() - 1);
    SplitLines(text, d);
  } else {
    SplitLines(System::CodePage::AnsiToUtf16(bytes), d);
  }
  return d;
}

bool WriteFd(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += size_t(w);
  }
  return true;
}

// Missing folder → 3; folder not writable → 5.
bool CheckFolder(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (::access(folder.c_str(), W_OK) != 0) {
    SetLastErrorFromErrno();
    return false;
  }
  return true;
}

void MakeFolders(const std::string& folder) {
  for (size_t p = 1; p <= folder.size(); ++p) {
    if (p == folder.size() || folder[p] == '/') ::mkdir(folder.substr(0, p).c_str(), 0777);
  }
}

// Writes the document: a new file directly, an existing one through a temporary file
// beside its target renamed over it (mode kept, links followed).
bool Save(const Target& t, const Doc& d) {
  if (t.inWindowsFolder) MakeFolders(FolderOf(t.path));
  std::string path = t.path;
  struct stat st {};
  bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
    char* real = ::realpath(path.c_str(), nullptr);
    if (real) {
      path = real;
      std::free(real);
    }
  }
  const std::string folder = FolderOf(path);
  if (!CheckFolder(folder)) return false;
  const std::string bytes = Encode(d);
  if (!exists) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      SetLastErrorFromErrno();
      return false;
    }
    bool ok = WriteFd(fd, bytes) && ::fsync(fd) == 0;
    int e = errno;
    ::close(fd);
    if (!ok) {
      ::unlink(path.c_str());
      SetLastErrorFromErrno(e);
    }
    return ok;
  }
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    SetLastErrorFromErrno();
    return false;
  }
  (void)::fchown(fd, st.st_uid, st.st_gid);
  bool ok = ::fchmod(fd, st.st_mode & 07777) == 0 && WriteFd(fd, bytes) && ::fsync(fd) == 0;
  int e = errno;
  ::close(fd);
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    e = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    SetLastErrorFromErrno(e);
  }
  return ok;
}

// ---------------------------------------------------------------------------
// Lookups

// Index of the first header line of the section, or -1.
long FindSection(const Doc& d, const u16string& folded) {
  for (size_t i = 0; i < d.lines.size(); ++i) {
    Parsed p = Parse(d.lines[i].text);
    if (p.kind == Kind::kSection && SameName(p.name, folded)) return long(i);
  }
  return -1;
}

// One past the last line of the section whose header is at h.
size_t SectionEnd(const Doc& d, size_t h) {
  size_t i = h + 1;
  while (i < d.lines.size() && Parse(d.lines[i].text).kind != Kind::kSection) ++i;
  return i;
}

long FindKey(const Doc& d, size_t h, const u16string& foldedKey) {
  size_t end = SectionEnd(d, h);
  for (size_t i = h + 1; i < end; ++i) {
    Parsed p = Parse(d.lines[i].text);
    if (p.kind == Kind::kKey && SameName(p.name, foldedKey)) return long(i);
  }
  return -1;
}

u16string Unquote(u16string_view v) {
  if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
  return u16string(v);
}

void AddName(std::vector<u16string>& names, std::vector<u16string>& folded, u16string_view n) {
  u16string f = Fold(n);
  for (const auto& x : folded)
    if (x == f) return;
  folded.push_back(std::move(f));
  names.emplace_back(n);
}

// What a read gives: a value or a list of names.
struct ReadResult {
  bool list = false;
  bool found = false;
  u16string value;
  std::vector<u16string> items;
};

ReadResult Read(const u16string* section, const u16string* key, const u16string& def, const Target& t) {
  ReadResult r;
  Doc d = Load(t);
  if (!d.exists) SetLastError(ERROR_FILE_NOT_FOUND);
  std::vector<u16string> folded;
  if (!section) {
    r.list = true;
    for (const auto& l : d.lines) {
      Parsed p = Parse(l.text);
      if (p.kind == Kind::kSection) AddName(r.items, folded, p.name);
    }
    return r;
  }
  long h = FindSection(d, Fold(*section));
  if (!key) {
    r.list = true;
    if (h < 0) return r;
    size_t end = SectionEnd(d, size_t(h));
    for (size_t i = size_t(h) + 1; i < end; ++i) {
      Parsed p = Parse(d.lines[i].text);
      if (p.kind == Kind::kKey) AddName(r.items, folded, p.name);
    }
    return r;
  }
  long k = h < 0 ? -1 : FindKey(d, size_t(h), Fold(*key));
  if (k >= 0) {
    r.found = true;
    r.value = Unquote(Parse(d.lines[size_t(k)].text).value);
  } else {
    u16string_view dv = def;
    while (!dv.empty() && IsBlank(dv.back())) dv.remove_suffix(1);
    r.value = u16string(dv);
  }
  return r;
}

template <class Ch>
DWORD CopyValue(const std::basic_string<Ch>& v, Ch* buf, DWORD size) {
  if (!buf || size == 0) return 0;
  size_t n = v.size();
  if (n > size - 1) {
    n = size - 1;
    SetLastError(ERROR_MORE_DATA);
  }
  v.copy(buf, n);
  buf[n] = 0;
  return DWORD(n);
}

template <class Ch>
DWORD CopyList(const std::vector<std::basic_string<Ch>>& items, Ch* buf, DWORD size) {
  if (!buf || size == 0) return 0;
  std::basic_string<Ch> all;
  for (const auto& s : items) {
    all += s;
    all += Ch(0);
  }
  if (all.size() + 1 <= size) {
    all.copy(buf, all.size());
    buf[all.size()] = 0;
    if (all.empty() && size >= 2) buf[1] = 0;
    return DWORD(all.size());
  }
  SetLastError(ERROR_MORE_DATA);
  if (size < 2) {
    buf[0] = 0;
    return 0;
  }
  all.copy(buf, size - 2);
  buf[size - 2] = 0;
  buf[size - 1] = 0;
  return size - 2;
}

DWORD CopyResultW(const ReadResult& r, LPWSTR buf, DWORD size) {
  return r.list ? CopyList(r.items, buf, size) : CopyValue(r.value, buf, size);
}

DWORD CopyResultA(const ReadResult& r, LPSTR buf, DWORD size) {
  if (!r.list) return CopyValue(System::CodePage::Utf16ToAnsi(r.value), buf, size);
  std::vector<std::string> items;
  for (const auto& s : r.items) items.push_back(System::CodePage::Utf16ToAnsi(s));
  return CopyList(items, buf, size);
}

// Leading integer: sign, decimal digits or hex after 0x; wraps modulo 2^32.
UINT ParseInt(u16string_view s, INT def) {
  if (s.empty()) return UINT(def);
  size_t i = 0;
  bool neg = false;
  if (s[i] == u'-' || s[i] == u'+') neg = s[i++] == u'-';
  uint32_t acc = 0;
  if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    for (i += 2; i < s.size(); ++i) {
      char16_t c = s[i];
      unsigned d;
      if (c >= u'0' && c <= u'9') d = c - u'0';
      else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
      else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
      else break;
      acc = acc * 16u + d;
    }
  } else {
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) acc = acc * 10u + unsigned(s[i] - u'0');
  }
  return neg ? 0u - acc : acc;
}

UINT ReadInt(const u16string& section, const u16string& key, INT def, const Target& t) {
  ReadResult r = Read(&section, &key, u16string(), t);
  if (!r.found || r.value.empty()) return UINT(def);
  return ParseInt(r.value, def);
}

bool HasBreak(u16string_view s) { return s.find_first_of(u"\r\n") != u16string_view::npos; }

bool ValidSection(u16string_view s) { return !HasBreak(s) && s.find(u']') == u16string_view::npos; }

bool ValidKey(u16string_view k) {
  u16string_view t = Trim(k);
  return !t.empty() && t[0] != u'[' && t[0] != u';' && k.find(u'=') == u16string_view::npos && !HasBreak(k);
}

void TerminateLast(Doc& d) {
  if (!d.lines.empty() && d.lines.back().eol.empty()) d.lines.back().eol = u"\r\n";
}

// Deletes every section of that name; false when there was none.
bool DeleteSections(Doc& d, const u16string& folded) {
  bool any = false;
  for (;;) {
    long h = FindSection(d, folded);
    if (h < 0) return any;
    size_t end = SectionEnd(d, size_t(h));
    d.lines.erase(d.lines.begin() + h, d.lines.begin() + long(end));
    any = true;
  }
}

// The folder of a file that need not be written must still exist and be writable.
BOOL NothingToWrite(const Target& t, const Doc& d) {
  if (d.exists) return TRUE;
  if (t.inWindowsFolder) return TRUE;
  return CheckFolder(FolderOf(t.path)) ? TRUE : FALSE;
}

// Read-modify-write of a file is one step for the threads of the process.
std::mutex& WriteMutex() {
  static std::mutex m;
  return m;
}

BOOL Write(const u16string* section, const u16string* key, const u16string* value, const Target& t) {
  std::lock_guard<std::mutex> guard(WriteMutex());
  if (!section) {
    if (!key && !value) return TRUE;  // flush: nothing is cached
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!ValidSection(*section) || (key && !ValidKey(*key)) || (value && HasBreak(*value))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Doc d = Load(t);
  const u16string fs = Fold(*section);
  if (!key) {
    if (!DeleteSections(d, fs)) return NothingToWrite(t, d);
    return Save(t, d) ? TRUE : FALSE;
  }
  const u16string fk = Fold(*key);
  long h = FindSection(d, fs);
  if (!value) {
    if (h < 0) return NothingToWrite(t, d);
    bool any = false;
    for (long k; (k = FindKey(d, size_t(h), fk)) >= 0; any = true) d.lines.erase(d.lines.begin() + k);
    if (!any) return NothingToWrite(t, d);
    return Save(t, d) ? TRUE : FALSE;
  }
  if (h < 0) {
    TerminateLast(d);
    d.lines.push_back(Line{u"[" + *section + u"]", u"\r\n"});
    d.lines.push_back(Line{*key + u"=" + *value, u"\r\n"});
  } else {
    long k = FindKey(d, size_t(h), fk);
    if (k >= 0) {
      Line& l = d.lines[size_t(k)];
      l.text = u16string(Parse(l.text).name) + u"=" + *value;
    } else {
      size_t end = SectionEnd(d, size_t(h));
      size_t at = size_t(h) + 1;
      for (size_t i = size_t(h) + 1; i < end; ++i)
        if (Parse(d.lines[i].text).kind == Kind::kKey) at = i + 1;
      if (at == d.lines.size()) TerminateLast(d);
      else if (d.lines[at - 1].eol.empty()) d.lines[at - 1].eol = u"\r\n";
      d.lines.insert(d.lines.begin() + long(at), Line{*key + u"=" + *value, u"\r\n"});
    }
  }
  return Save(t, d) ? TRUE : FALSE;
}

const u16string* Opt(const u16string& s, const void* p) { return p ? &s : nullptr; }

}  // namespace

// ---------------------------------------------------------------------------

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR buffer, DWORD size,
                               LPCWSTR file) {
  if (!buffer || size == 0) return 0;
  const u16string s = NameW(section), k = NameW(key);
  ReadResult r = Read(Opt(s, section), Opt(k, key), FromWide(def), Resolve(FromWide(file)));
  return CopyResultW(r, buffer, size);
}

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size, LPCSTR file) {
  if (!buffer || size == 0) return 0;
  const u16string s = NameA(section), k = NameA(key);
  ReadResult r = Read(Opt(s, section), Opt(k, key), FromAnsi(def), Resolve(FromAnsi(file)));
  return CopyResultA(r, buffer, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT def, LPCWSTR file) {
  if (!section || !key) return UINT(def);
  return ReadInt(NameW(section), NameW(key), def, Resolve(FromWide(file)));
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT def, LPCSTR file) {
  if (!section || !key) return UINT(def);
  return ReadInt(NameA(section), NameA(key), def, Resolve(FromAnsi(file)));
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
  const u16string s = NameW(section), k = NameW(key), v = FromWide(value);
  return Write(Opt(s, section), Opt(k, key), Opt(v, value), Resolve(FromWide(file)));
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  const u16string s = NameA(section), k = NameA(key), v = FromAnsi(value);
  return Write(Opt(s, section), Opt(k, key), Opt(v, value), Resolve(FromAnsi(file)));
}

DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR file) {
  if (!buffer || size == 0) return 0;
  if (!section) {
    buffer[0] = 0;
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Target t = Resolve(FromWide(file));
  Doc d = Load(t);
  if (!d.exists) SetLastError(ERROR_FILE_NOT_FOUND);
  std::vector<u16string> items;
  long h = FindSection(d, Fold(NameW(section)));
  if (h >= 0) {
    size_t end = SectionEnd(d, size_t(h));
    for (size_t i = size_t(h) + 1; i < end; ++i) {
      Parsed p = Parse(d.lines[i].text);
      if (p.kind == Kind::kKey) items.push_back(u16string(p.name) + u"=" + u16string(p.value));
    }
  }
  return CopyList(items, buffer, size);
}

DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR file) {
  return GetPrivateProfileStringW(nullptr, nullptr, nullptr, buffer, size, file);
}

BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR data, LPCWSTR file) {
  Target t = Resolve(FromWide(file));
  if (!section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const u16string s = NameW(section);
  if (!data) return Write(&s, nullptr, nullptr, t);
  if (!ValidSection(s)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<Line> body;
  for (LPCWSTR p = data; *p; p += std::char_traits<char16_t>::length(p) + 1) {
    u16string entry = p;
    if (HasBreak(entry)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    body.push_back(Line{entry, u"\r\n"});
  }
  std::lock_guard<std::mutex> guard(WriteMutex());
  Doc d = Load(t);
  long h = FindSection(d, Fold(s));
  if (h < 0) {
    TerminateLast(d);
    d.lines.push_back(Line{u"[" + s + u"]", u"\r\n"});
    d.lines.insert(d.lines.end(), body.begin(), body.end());
  } else {
    size_t end = SectionEnd(d, size_t(h));
    d.lines.erase(d.lines.begin() + h + 1, d.lines.begin() + long(end));
    if (d.lines[size_t(h)].eol.empty()) d.lines[size_t(h)].eol = u"\r\n";
    d.lines.insert(d.lines.begin() + h + 1, body.begin(), body.end());
  }
  return Save(t, d) ? TRUE : FALSE;
}

DWORD GetProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR buffer, DWORD size) {
  return GetPrivateProfileStringW(section, key, def, buffer, size, u"win.ini");
}

UINT GetProfileIntW(LPCWSTR section, LPCWSTR key, INT def) {
  return GetPrivateProfileIntW(section, key, def, u"win.ini");
}

BOOL WriteProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value) {
  return WritePrivateProfileStringW(section, key, value, u"win.ini");
}
