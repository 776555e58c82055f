#include "platform/win/Win_profile.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_wholefile.h"

namespace {

using std::u16string;
using Win::Detail::FolderOf;
using Win::Detail::FollowLinks;
using Win::Detail::ReadWholeFile;
using std::u16string_view;

// ---------------------------------------------------------------------------
// Text helpers

bool IsBlank(char16_t c) { return c <= 0x20; }

u16string_view TrimRight(u16string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

u16string_view Trim(u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

inline char16_t Upper(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
  return System::Character::ToUpper(c);
}

// Names match by their upper-case form, unit by unit.
u16string Fold(u16string_view s) {
  u16string r(s.size(), u'\0');
  for (size_t i = 0; i < s.size(); ++i) r[i] = Upper(s[i]);
  return r;
}

u16string FromWide(LPCWSTR p) { return p ? u16string(p) : u16string(); }

u16string FromAnsi(LPCSTR p) { return p ? System::CodePage::AnsiToUtf16(p) : u16string(); }

// Section and key arguments lose their outer blanks, as names in the file do.
u16string NameW(LPCWSTR p) { return u16string(Trim(FromWide(p))); }
u16string NameA(LPCSTR p) { return u16string(Trim(FromAnsi(p))); }

// ---------------------------------------------------------------------------
// The document: the file's lines with their own line ends, grouped by section, with
// indexes of the names.

enum class Eol : unsigned char { kNone, kCrLf, kLf, kCr };

u16string_view EolText(Eol e) {
  switch (e) {
    case Eol::kCrLf: return u"\r\n";
    case Eol::kLf: return u"\n";
    case Eol::kCr: return u"\r";
    default: return u"";
  }
}

struct Line {
  u16string text;
  Eol eol = Eol::kCrLf;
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

using NameIndex = std::unordered_map<u16string, size_t>;

// A header line and the lines up to the next header.
struct Section {
  Line header;
  u16string folded;
  std::vector<Line> body;
  NameIndex keys;  // folded key → body index of its first line

  void IndexKeys() {
    keys.clear();
    for (size_t i = 0; i < body.size(); ++i) {
      Parsed p = Parse(body[i].text);
      if (p.kind == Kind::kKey) keys.emplace(Fold(p.name), i);
    }
  }

  // Body index of the first key line of that name, or -1.
  long Key(const u16string& folded) const {
    auto it = keys.find(folded);
    return it == keys.end() ? -1 : long(it->second);
  }
};

static_assert(std::is_nothrow_move_constructible_v<Section>, "sections move when the list grows");

struct Doc {
  bool exists = false;
  bool utf16 = false;
  std::string tail;         // a stray last byte of a UTF-16 file, kept as it was
  std::vector<Line> head;   // lines before the first header
  std::vector<Section> sections;
  NameIndex index;  // folded name → first section of that name

  void Add(Line&& l) {
    Parsed p = Parse(l.text);
    if (p.kind == Kind::kSection) {
      Section s;
      s.folded = Fold(p.name);
      s.header = std::move(l);
      index.emplace(s.folded, sections.size());
      sections.push_back(std::move(s));
      return;
    }
    if (sections.empty()) {
      head.push_back(std::move(l));
      return;
    }
    Section& s = sections.back();
    if (p.kind == Kind::kKey) s.keys.emplace(Fold(p.name), s.body.size());
    s.body.push_back(std::move(l));
  }

  Section* Find(const u16string& folded) {
    auto it = index.find(folded);
    return it == index.end() ? nullptr : &sections[it->second];
  }

  void IndexSections() {
    index.clear();
    for (size_t i = 0; i < sections.size(); ++i) index.emplace(sections[i].folded, i);
  }

  // Groups the lines again (after lines were put in that may be headers).
  void Rebuild() {
    std::vector<Line> all = std::move(head);
    for (auto& s : sections) {
      all.push_back(std::move(s.header));
      for (auto& l : s.body) all.push_back(std::move(l));
    }
    head.clear();
    sections.clear();
    index.clear();
    for (auto& l : all) Add(std::move(l));
  }

  Line* LastLine() {
    if (!sections.empty()) {
      Section& s = sections.back();
      return s.body.empty() ? &s.header : &s.body.back();
    }
    return head.empty() ? nullptr : &head.back();
  }
};

// Splits at CR LF, LF or CR; each line's text is made by conv from its units.
template <class Ch, class Conv>
void SplitLines(std::basic_string_view<Ch> text, Doc& d, Conv conv) {
  size_t i = 0, start = 0;
  while (i < text.size()) {
    Ch c = text[i];
    if (c == Ch('\r') || c == Ch('\n')) {
      Line l;
      conv(text.substr(start, i - start), l.text);
      bool crlf = c == Ch('\r') && i + 1 < text.size() && text[i + 1] == Ch('\n');
      l.eol = crlf ? Eol::kCrLf : (c == Ch('\r') ? Eol::kCr : Eol::kLf);
      d.Add(std::move(l));
      i += crlf ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) {
    Line l;
    conv(text.substr(start), l.text);
    l.eol = Eol::kNone;
    d.Add(std::move(l));
  }
}

// Code page 1252 bytes to UTF-16, by a table of the page.
const char16_t* AnsiTable() {
  static const auto table = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[size_t(b)] = System::CodePage::AnsiToWide((unsigned char)b);
    return t;
  }();
  return table.data();
}

void AnsiLine(std::string_view bytes, u16string& out) {
  const char16_t* table = AnsiTable();
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = table[(unsigned char)bytes[i]];
}

// UTF-16 to code page 1252 at out (room for one byte a unit): a surrogate pair is one "?",
// as Utf16ToAnsi does; lossy is set when a character had no byte. Returns the end.
char* PutAnsi(u16string_view text, char* out, bool& lossy) {
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  while (p < end) {
    // Runs of ASCII four units at a time.
    while (end - p >= 4) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      if (w & 0xFF80FF80FF80FF80ull) break;
      out[0] = char(w);
      out[1] = char(w >> 16);
      out[2] = char(w >> 32);
      out[3] = char(w >> 48);
      out += 4;
      p += 4;
    }
    if (p == end) break;
    char16_t c = *p++;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      *out++ = char(c);
    } else if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
      ++p;
      *out++ = '?';
      lossy = true;
    } else {
      unsigned char b = System::CodePage::WideToAnsi(c);
      if (b == '?') lossy = true;
      *out++ = char(b);
    }
  }
  return out;
}

Doc Decode(const std::string& bytes) {
  Doc d;
  d.exists = true;
  if (bytes.size() >= 2 && (unsigned char)bytes[0] == 0xFF && (unsigned char)bytes[1] == 0xFE) {
    d.utf16 = true;
    size_t n = (bytes.size() - 2) / 2;
    u16string text(n, u'\0');
    for (size_t i = 0; i < n; ++i)
      text[i] = char16_t((unsigned char)bytes[2 + 2 * i] | ((unsigned char)bytes[3 + 2 * i] << 8));
    if ((bytes.size() - 2) % 2) d.tail = bytes.substr(bytes.size() - 1);
    SplitLines(u16string_view(text), d, [](u16string_view v, u16string& out) { out.assign(v); });
  } else {
    SplitLines(std::string_view(bytes), d, AnsiLine);
  }
  return d;
}

// The file's bytes; lossy is set when a character of a code page file had no byte (the file
// then reads back with "?" in its place).
template <class F>
void ForEachLine(const Doc& d, F f) {
  for (const auto& l : d.head) f(l);
  for (const auto& s : d.sections) {
    f(s.header);
    for (const auto& l : s.body) f(l);
  }
}

std::string Encode(const Doc& d, bool& lossy) {
  size_t units = 0;
  ForEachLine(d, [&units](const Line& l) { units += l.text.size() + 2; });
  std::string out;
  if (!d.utf16) {
    out.resize(units);
    char* p = out.data();
    ForEachLine(d, [&p, &lossy](const Line& l) {
      p = PutAnsi(l.text, p, lossy);
      for (char16_t c : EolText(l.eol)) *p++ = char(c);
    });
    out.resize(size_t(p - out.data()));
    return out;
  }
  out.reserve(2 + units * 2 + d.tail.size());
  out += "\xFF\xFE";
  auto put16 = [&out](u16string_view text) {
    for (char16_t c : text) {
      out += char(c & 0xFF);
      out += char(c >> 8);
    }
  };
  ForEachLine(d, [&](const Line& l) {
    put16(l.text);
    put16(EolText(l.eol));
  });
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

// ---------------------------------------------------------------------------
// Reading and writing whole files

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

// Files the engine has rewritten in this process.
std::atomic<unsigned long long>& Rewrites() {
  static std::atomic<unsigned long long> count{0};
  return count;
}

// Replaces the file's content atomically (a link is followed); see ReplaceWholeFile.
bool Save(const Target& t, const std::string& bytes) {
  if (t.inWindowsFolder) MakeFolders(FolderOf(t.path));
  bool exists = false;
  struct stat st {};
  const std::string path = FollowLinks(t.path, exists, st);
  if (exists && (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  const Win::Detail::ReplaceResult r = Win::Detail::ReplaceWholeFile(path, exists, st, bytes);
  if (r) {
    Rewrites().fetch_add(1, std::memory_order_relaxed);
    return true;
  }
  // Missing folder → 3; folder not writable → 5.
  if (!r.tempOpened && (r.error == ENOENT || r.error == ENOTDIR))
    SetLastError(ERROR_PATH_NOT_FOUND);
  else
    SetLastErrorFromErrno(r.error);
  return false;
}

// ---------------------------------------------------------------------------
// The cache of parsed files. An entry belongs to a file (device and inode) and holds the
// size and times it was read with; every call compares them with the file's. A file whose
// modification time lies within a second of the read (or later) may still change unseen
// within its timestamp granularity: such an entry is read again at the next call (the
// parse is skipped when the bytes are those read last time).

struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileId&) const = default;
};

struct FileIdHash {
  size_t operator()(const FileId& id) const { return std::hash<uint64_t>()(uint64_t(id.ino) * 31u + uint64_t(id.dev)); }
};

int64_t Ns(const struct timespec& ts) { return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec; }

struct Stamp {
  off_t size = 0;
  int64_t mtime = 0;
  int64_t ctime = 0;
  bool operator==(const Stamp&) const = default;
};

FileId IdOf(const struct stat& st) { return FileId{st.st_dev, st.st_ino}; }
Stamp StampOf(const struct stat& st) { return Stamp{st.st_size, Ns(st.st_mtim), Ns(st.st_ctim)}; }

// True when an entry of a file with this stamp must be read again at the next call.
bool Unsettled(const Stamp& s) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return s.mtime > Ns(now) - 1000000000;
}

struct Entry {
  Stamp stamp;
  bool unsettled = true;
  std::string bytes;  // the bytes read or written, kept while unsettled
  Doc doc;
  uint64_t used = 0;
};

constexpr size_t kMaxFiles = 32;

// A write batch on one file: the file's document (its cache entry taken over, or the file as
// read when the batch began) is changed by the writes and written when the outermost scope
// ends. While it is open, every call on the file uses it and the file is not looked at.
struct Batch {
  pid_t owner = 0;  // the process that began it (a forked child never writes it)
  int depth = 0;
  bool dirty = false;  // changed since it was read or last written
  Target target;
  bool cached = false;  // entry was the cache's (under id) when the batch began
  FileId id;
  Entry entry;
};

struct Cache {
  // One lock for the cache and for each read-modify-write of a file.
  std::mutex lock;
  std::unordered_map<FileId, Entry, FileIdHash> files;
  uint64_t clock = 0;
  // Open batches by the path they were begun with; open counts them, read without the lock.
  std::unordered_map<std::string, Batch> batches;
  std::atomic<size_t> open{0};

  // The batch of the file at path: by the path, else by the file's identity (another name
  // of the same file).
  Batch* FindBatch(const std::string& path, const struct stat* st) {
    auto it = batches.find(path);
    if (it != batches.end()) return &it->second;
    if (st)
      for (auto& [name, b] : batches)
        if (b.cached && b.id == IdOf(*st)) return &b;
    return nullptr;
  }

  void MakeRoom() {
    while (files.size() >= kMaxFiles) {
      auto oldest = files.begin();
      for (auto it = files.begin(); it != files.end(); ++it)
        if (it->second.used < oldest->second.used) oldest = it;
      files.erase(oldest);
    }
  }
};

// Built on first use and never destroyed, so calls from static destructors still work.
Cache& TheCache() {
  static Cache* cache = new Cache;
  return *cache;
}

// The file's state by its name, taken before the lock.
struct Probe {
  bool ok = false;
  struct stat st {};
};

Probe ProbeFile(const std::string& path) {
  Probe p;
  p.ok = ::stat(path.c_str(), &p.st) == 0 && !S_ISDIR(p.st.st_mode);
  return p;
}

// The document of a file as it is now, cached (found) or not (a missing file, in scratch),
// or the document of the file's open batch.
struct DocRef {
  Doc* doc = nullptr;
  bool cached = false;
  FileId id;
  Batch* batch = nullptr;
};

// Under the lock.
DocRef Current(Cache& c, const std::string& path, const Probe& probe, Doc& scratch) {
  if (probe.ok) {
    auto it = c.files.find(IdOf(probe.st));
    if (it != c.files.end() && !it->second.unsettled && it->second.stamp == StampOf(probe.st)) {
      it->second.used = ++c.clock;
      return DocRef{&it->second.doc, true, it->first};
    }
  }
  std::string bytes;
  struct stat st {};
  if (!ReadWholeFile(path, bytes, st)) {
    scratch = Doc();
    return DocRef{&scratch, false, FileId{}};
  }
  const FileId id = IdOf(st);
  const Stamp stamp = StampOf(st);
  auto it = c.files.find(id);
  if (it == c.files.end()) {
    c.MakeRoom();
    it = c.files.emplace(id, Entry()).first;
    it->second.doc = Decode(bytes);
  } else {
    Entry& e = it->second;
    bool same = e.unsettled ? e.bytes == bytes : e.stamp == stamp;
    if (!same) e.doc = Decode(bytes);
  }
  Entry& e = it->second;
  e.stamp = stamp;
  e.unsettled = Unsettled(stamp);
  if (e.unsettled)
    e.bytes = std::move(bytes);
  else
    std::string().swap(e.bytes);
  e.used = ++c.clock;
  return DocRef{&e.doc, true, id};
}

// Calls f(cache, ref) with the file's current document, under the lock (the file is probed
// before it is taken).
// A file in an open batch is used without a look at the file (found by its path first).
template <class F>
auto WithDoc(const Target& t, F f) {
  Cache& c = TheCache();
  if (c.open.load(std::memory_order_acquire) > 0) {
    std::lock_guard<std::mutex> guard(c.lock);
    if (Batch* b = c.FindBatch(t.path, nullptr)) return f(c, DocRef{&b->entry.doc, false, FileId{}, b});
  }
  Probe probe = ProbeFile(t.path);
  std::lock_guard<std::mutex> guard(c.lock);
  if (!c.batches.empty())
    if (Batch* b = c.FindBatch(t.path, probe.ok ? &probe.st : nullptr))
      return f(c, DocRef{&b->entry.doc, false, FileId{}, b});
  Doc scratch;
  return f(c, Current(c, t.path, probe, scratch));
}

// Under the lock: the cache takes entry (doc set) as the content of the file at t, just
// written as bytes (lossy: with characters the file could not hold).
void Adopt(Cache& c, const Target& t, Entry&& entry, std::string&& bytes, bool lossy) {
  Probe now = ProbeFile(t.path);
  if (!now.ok) return;
  // The cache holds what the file reads back as.
  if (lossy) entry.doc = Decode(bytes);
  entry.doc.exists = true;
  entry.stamp = StampOf(now.st);
  entry.unsettled = Unsettled(entry.stamp);
  if (entry.unsettled)
    entry.bytes = std::move(bytes);
  else
    std::string().swap(entry.bytes);
  entry.used = ++c.clock;
  c.files.erase(IdOf(now.st));
  c.MakeRoom();
  c.files.emplace(IdOf(now.st), std::move(entry));
}

// Under the lock: writes the changed document; the cache follows the file, or forgets it
// when the write failed. In a batch the change stays in the batch's document.
bool Commit(Cache& c, const Target& t, DocRef ref) {
  if (ref.batch) {
    ref.batch->dirty = true;
    ref.doc->exists = true;
    return true;
  }
  bool lossy = false;
  std::string bytes = Encode(*ref.doc, lossy);
  bool ok = Save(t, bytes);
  Entry entry;
  if (ref.cached) {
    auto node = c.files.extract(ref.id);
    if (ok) entry = std::move(node.mapped());
  } else if (ok) {
    entry.doc = std::move(*ref.doc);
  }
  if (!ok) return false;
  Adopt(c, t, std::move(entry), std::move(bytes), lossy);
  return true;
}

// Under the lock: writes the batch's document to its file (the batch stays open).
bool WriteBatch(Batch& b, std::string& bytes, bool& lossy) {
  lossy = false;
  bytes = Encode(b.entry.doc, lossy);
  if (!Save(b.target, bytes)) return false;
  if (lossy) b.entry.doc = Decode(bytes);
  b.entry.doc.exists = true;
  b.dirty = false;
  return true;
}

// Under the lock: ends the batch (taken out of the list): a changed document is written and
// becomes the cache's entry, an unchanged one goes back to the cache as it was. A failed
// write leaves the file as it was and the cache without it.
bool FinishBatch(Cache& c, Batch& b) {
  if (!b.dirty) {
    if (b.cached && !c.files.count(b.id)) {
      c.MakeRoom();
      b.entry.used = ++c.clock;
      c.files.emplace(b.id, std::move(b.entry));
    }
    return true;
  }
  std::string bytes;
  bool lossy = false;
  if (!WriteBatch(b, bytes, lossy)) return false;
  // The document already reads as the file does.
  Adopt(c, b.target, std::move(b.entry), std::move(bytes), false);
  return true;
}

// Batches still open when the process ends are written (by the process that began them).
void WriteOpenBatchesAtExit() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  const pid_t self = ::getpid();
  for (auto& [path, b] : c.batches) {
    std::string bytes;
    bool lossy = false;
    if (b.dirty && b.owner == self) WriteBatch(b, bytes, lossy);
  }
  c.batches.clear();
  c.open.store(0, std::memory_order_release);
}

// ---------------------------------------------------------------------------
// Reads

u16string_view UnquoteView(u16string_view v) {
  if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
  return v;
}

u16string Unquote(u16string_view v) { return u16string(UnquoteView(v)); }

// What a read gives: a value or a list of names.
struct ReadResult {
  bool list = false;
  bool found = false;
  u16string value;
  std::vector<u16string> items;
};

// Under the lock.
void ReadDoc(Doc& d, const u16string* section, const u16string* key, const u16string& def, ReadResult& r) {
  if (!d.exists) SetLastError(ERROR_FILE_NOT_FOUND);
  if (!section) {
    r.list = true;
    for (size_t i = 0; i < d.sections.size(); ++i) {
      const Section& s = d.sections[i];
      if (d.index.find(s.folded)->second == i) r.items.emplace_back(Parse(s.header.text).name);
    }
    return;
  }
  const Section* s = d.Find(Fold(*section));
  if (!key) {
    r.list = true;
    if (!s) return;
    for (size_t i = 0; i < s->body.size(); ++i) {
      Parsed p = Parse(s->body[i].text);
      if (p.kind == Kind::kKey && s->Key(Fold(p.name)) == long(i)) r.items.emplace_back(p.name);
    }
    return;
  }
  long k = s ? s->Key(Fold(*key)) : -1;
  if (k >= 0) {
    r.found = true;
    r.value = Unquote(Parse(s->body[size_t(k)].text).value);
  } else {
    r.value = u16string(TrimRight(def));
  }
}

ReadResult Read(const u16string* section, const u16string* key, const u16string& def, const Target& t) {
  ReadResult r;
  WithDoc(t, [&](Cache&, DocRef ref) { ReadDoc(*ref.doc, section, key, def, r); });
  return r;
}

template <class Ch>
DWORD CopyValue(std::basic_string_view<Ch> v, Ch* buf, DWORD size) {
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
  return r.list ? CopyList(r.items, buf, size) : CopyValue(u16string_view(r.value), buf, size);
}

DWORD CopyResultA(const ReadResult& r, LPSTR buf, DWORD size) {
  if (!r.list) return CopyValue(std::string_view(System::CodePage::Utf16ToAnsi(r.value)), buf, size);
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

// The hot path of the W forms: one value, copied out under the lock, no allocation.

// The trimmed name folded into out (a buffer kept per thread).
void FoldInto(u16string_view s, u16string& out) {
  s = Trim(s);
  out.resize(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = Upper(s[i]);
}

// Resolve, remembering the last name with a folder per thread (its path depends on nothing
// else). The reference is valid until the next call of the thread.
const Target& ResolveW(LPCWSTR file) {
  thread_local u16string lastName;
  thread_local Target last;
  thread_local bool remembered = false;
  const u16string_view name = file ? u16string_view(file) : u16string_view();
  if (remembered && name == lastName) return last;
  last = Resolve(u16string(name));
  remembered = !last.inWindowsFolder;
  lastName.assign(name);
  return last;
}

// Calls f with the key's value (unquoted) or null, under the lock.
template <class F>
auto WithValue(LPCWSTR section, LPCWSTR key, const Target& t, F f) {
  thread_local u16string fs, fk;
  FoldInto(u16string_view(section), fs);
  FoldInto(u16string_view(key), fk);
  return WithDoc(t, [&](Cache&, DocRef ref) {
    Doc& d = *ref.doc;
    if (!d.exists) SetLastError(ERROR_FILE_NOT_FOUND);
    const Section* s = d.Find(fs);
    long k = s ? s->Key(fk) : -1;
    if (k < 0) return f(nullptr);
    const u16string_view v = UnquoteView(Parse(s->body[size_t(k)].text).value);
    return f(&v);
  });
}

// ---------------------------------------------------------------------------
// Writes

bool HasBreak(u16string_view s) { return s.find_first_of(u"\r\n") != u16string_view::npos; }

bool ValidSection(u16string_view s) { return !HasBreak(s) && s.find(u']') == u16string_view::npos; }

bool ValidKey(u16string_view k) {
  u16string_view t = Trim(k);
  return !t.empty() && t[0] != u'[' && t[0] != u';' && k.find(u'=') == u16string_view::npos && !HasBreak(k);
}

void TerminateLast(Doc& d) {
  Line* last = d.LastLine();
  if (last && last->eol == Eol::kNone) last->eol = Eol::kCrLf;
}

// Deletes every section of that name; false when there was none.
bool DeleteSections(Doc& d, const u16string& folded) {
  size_t kept = 0;
  for (size_t i = 0; i < d.sections.size(); ++i) {
    if (d.sections[i].folded == folded) continue;
    if (kept != i) d.sections[kept] = std::move(d.sections[i]);
    ++kept;
  }
  if (kept == d.sections.size()) return false;
  d.sections.resize(kept);
  d.IndexSections();
  return true;
}

// Deletes every line of the key in the section; false when there was none.
bool DeleteKeys(Section& s, const u16string& folded) {
  if (s.Key(folded) < 0) return false;
  size_t kept = 0;
  for (size_t i = 0; i < s.body.size(); ++i) {
    Parsed p = Parse(s.body[i].text);
    if (p.kind == Kind::kKey && Fold(p.name) == folded) continue;
    if (kept != i) s.body[kept] = std::move(s.body[i]);
    ++kept;
  }
  s.body.resize(kept);
  s.IndexKeys();
  return true;
}

// Sets the key's value: the first line of the key rewritten, or a new line after the last
// key line of the section (a new section at the end of the file).
void SetValue(Doc& d, const u16string& section, const u16string& key, const u16string& value) {
  const u16string fk = Fold(key);
  Section* s = d.Find(Fold(section));
  if (!s) {
    TerminateLast(d);
    d.Add(Line{u"[" + section + u"]", Eol::kCrLf});
    d.Add(Line{key + u"=" + value, Eol::kCrLf});
    return;
  }
  long k = s->Key(fk);
  if (k >= 0) {
    Line& l = s->body[size_t(k)];
    l.text = u16string(Parse(l.text).name) + u"=" + value;
    return;
  }
  size_t at = s->body.size();
  while (at > 0 && Parse(s->body[at - 1].text).kind != Kind::kKey) --at;
  Line& before = at == 0 ? s->header : s->body[at - 1];
  if (before.eol == Eol::kNone) before.eol = Eol::kCrLf;
  // Only lines that are no key lines follow: the key index stays valid.
  s->body.insert(s->body.begin() + long(at), Line{key + u"=" + value, Eol::kCrLf});
  s->keys.emplace(fk, at);
}

// The folder of a file that need not be written must still exist and be writable.
BOOL NothingToWrite(const Target& t, const Doc& d) {
  if (d.exists) return TRUE;
  if (t.inWindowsFolder) return TRUE;
  return CheckFolder(FolderOf(t.path)) ? TRUE : FALSE;
}

BOOL Write(const u16string* section, const u16string* key, const u16string* value, const Target& t) {
  if (!section) {
    // Flush: the cache holds unwritten changes only in a batch, which is written now.
    if (!key && !value)
      return WithDoc(t, [&](Cache&, DocRef ref) {
        if (!ref.batch || !ref.batch->dirty) return TRUE;
        std::string bytes;
        bool lossy = false;
        return WriteBatch(*ref.batch, bytes, lossy) ? TRUE : FALSE;
      });
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!ValidSection(*section) || (key && !ValidKey(*key)) || (value && HasBreak(*value))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return WithDoc(t, [&](Cache& c, DocRef ref) {
    Doc& d = *ref.doc;
    if (!key) {
      if (!DeleteSections(d, Fold(*section))) return NothingToWrite(t, d);
    } else if (!value) {
      Section* s = d.Find(Fold(*section));
      if (!s || !DeleteKeys(*s, Fold(*key))) return NothingToWrite(t, d);
    } else {
      SetValue(d, *section, *key, *value);
    }
    return Commit(c, t, ref) ? TRUE : FALSE;
  });
}

const u16string* Opt(const u16string& s, const void* p) { return p ? &s : nullptr; }

}  // namespace

// ---------------------------------------------------------------------------

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR buffer, DWORD size,
                               LPCWSTR file) {
  if (!buffer || size == 0) return 0;
  if (section && key)
    return WithValue(section, key, ResolveW(file), [&](const u16string_view* v) {
      if (v) return CopyValue(*v, buffer, size);
      return CopyValue(TrimRight(def ? u16string_view(def) : u16string_view()), buffer, size);
    });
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
  return WithValue(section, key, ResolveW(file), [def](const u16string_view* v) {
    return v && !v->empty() ? ParseInt(*v, def) : UINT(def);
  });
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
  const u16string fs = Fold(NameW(section));
  std::vector<u16string> items;
  WithDoc(t, [&](Cache&, DocRef ref) {
    Doc& d = *ref.doc;
    if (!d.exists) SetLastError(ERROR_FILE_NOT_FOUND);
    if (const Section* s = d.Find(fs))
      for (const auto& l : s->body) {
        Parsed p = Parse(l.text);
        if (p.kind == Kind::kKey) items.push_back(u16string(p.name) + u"=" + u16string(p.value));
      }
  });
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
    body.push_back(Line{entry, Eol::kCrLf});
  }
  return WithDoc(t, [&](Cache& c, DocRef ref) {
    Doc& d = *ref.doc;
    if (Section* h = d.Find(Fold(s))) {
      if (h->header.eol == Eol::kNone) h->header.eol = Eol::kCrLf;
      h->body = std::move(body);
    } else {
      TerminateLast(d);
      d.Add(Line{u"[" + s + u"]", Eol::kCrLf});
      for (auto& l : body) d.sections.back().body.push_back(std::move(l));
    }
    // The entries may hold headers of their own: group the lines again.
    d.Rebuild();
    return Commit(c, t, ref) ? TRUE : FALSE;
  });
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

// ---------------------------------------------------------------------------
// Write batches

namespace Win {

BOOL BeginProfileWrites(LPCWSTR file) {
  const Target t = Resolve(FromWide(file));
  Cache& c = TheCache();
  const Probe probe = ProbeFile(t.path);
  std::lock_guard<std::mutex> guard(c.lock);
  if (Batch* b = c.FindBatch(t.path, probe.ok ? &probe.st : nullptr)) {
    ++b->depth;
    return TRUE;
  }
  static const bool atExit = [] { return std::atexit(WriteOpenBatchesAtExit) == 0; }();
  (void)atExit;
  Doc scratch;
  DocRef ref = Current(c, t.path, probe, scratch);
  Batch b;
  b.owner = ::getpid();
  b.depth = 1;
  b.target = t;
  if (ref.cached) {
    auto node = c.files.extract(ref.id);
    b.entry = std::move(node.mapped());
    b.cached = true;
    b.id = ref.id;
  } else {
    b.entry.doc = std::move(scratch);
  }
  c.batches.emplace(t.path, std::move(b));
  c.open.fetch_add(1, std::memory_order_release);
  return TRUE;
}

BOOL EndProfileWrites(LPCWSTR file) {
  const Target t = Resolve(FromWide(file));
  Cache& c = TheCache();
  const Probe probe = ProbeFile(t.path);
  std::lock_guard<std::mutex> guard(c.lock);
  Batch* found = c.FindBatch(t.path, probe.ok ? &probe.st : nullptr);
  if (!found) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (--found->depth > 0) return TRUE;
  auto node = c.batches.extract(found->target.path);
  c.open.fetch_sub(1, std::memory_order_release);
  return FinishBatch(c, node.mapped()) ? TRUE : FALSE;
}

ProfileWriteBatch::ProfileWriteBatch(LPCWSTR file) : file_(FromWide(file)) {
  open_ = BeginProfileWrites(file_.c_str()) != FALSE;
}

ProfileWriteBatch::~ProfileWriteBatch() {
  if (!open_) return;
  // A failure here keeps only its last error: End reports it to a caller that asks.
  const DWORD before = GetLastError();
  if (EndProfileWrites(file_.c_str())) SetLastError(before);
}

bool ProfileWriteBatch::End() {
  if (!open_) return true;
  open_ = false;
  return EndProfileWrites(file_.c_str()) != FALSE;
}

unsigned long long ProfileFileRewrites() { return Rewrites().load(std::memory_order_relaxed); }

}  // namespace Win
