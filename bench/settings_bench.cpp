// Settings files side by side with a std::unordered_map doing the same job: lookups through
// the profile functions and TMemIniFile, 500 writes (one by one and in one write batch),
// loading a large section, name lists.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/rtl/Rtl_inifiles.h"
#include "platform/win/Win_profile.h"

using System::UnicodeString;
using System::Inifiles::TIniFile;
using System::Inifiles::TMemIniFile;

namespace {

// A folder for the files of the run, removed at exit.
class Folder {
 public:
  Folder() {
    const char* t = std::getenv("TMPDIR");
    std::string tmpl = std::string(t && *t ? t : "/tmp") + "/settings_bench-XXXXXX";
    if (!::mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
  }
  ~Folder() {
    std::string cmd = "rm -rf '" + path_ + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", path_.c_str());
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

Folder& Tmp() {
  static Folder f;
  return f;
}

std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string KeyName(size_t i) {
  char b[32];
  std::snprintf(b, sizeof b, "Key%06zu", i);
  return b;
}

std::string ValueText(size_t i) {
  char b[64];
  std::snprintf(b, sizeof b, "Value number %06zu of the settings", i);
  return b;
}

// A settings file: a small leading section, "Settings" with n keys, a small trailing one.
std::string FileText(size_t n) {
  std::string s = "; settings\r\n[General]\r\nVersion=1\r\nLanguage=en\r\n\r\n[Settings]\r\n";
  s.reserve(n * 48 + 200);
  for (size_t i = 0; i < n; ++i) s += KeyName(i) + "=" + ValueText(i) + "\r\n";
  s += "\r\n[Last]\r\nk=v\r\n";
  return s;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file's times an hour back: an unchanged file, as settings are between runs.
void Age(const std::string& path) {
  struct timespec ts[2];
  ::clock_gettime(CLOCK_REALTIME, &ts[0]);
  ts[0].tv_sec -= 3600;
  ts[1] = ts[0];
  ::utimensat(AT_FDCWD, path.c_str(), ts, 0);
}

// A file of n keys, made once per size.
std::string SettingsFile(size_t n) {
  std::string path = Tmp().File("settings-" + std::to_string(n) + ".ini");
  if (::access(path.c_str(), F_OK) != 0) {
    WriteFile(path, FileText(n));
    Age(path);
  }
  return path;
}

std::vector<std::u16string> Keys(size_t n) {
  std::vector<std::u16string> keys;
  for (size_t i = 0; i < n; ++i) keys.push_back(U(KeyName(i)));
  return keys;
}

// Lookups visit the keys in a scattered order.
size_t Pick(size_t iteration, size_t n) { return (iteration * 7919u) % n; }

// ---------------------------------------------------------------------------
// The reference: a map of folded "section\0key" to the value; a lookup folds the two names
// and copies the value into the caller's buffer, the same job as a profile read.

std::u16string FoldedKey(const char16_t* section, const char16_t* key) {
  std::u16string k;
  for (const char16_t* p = section; *p; ++p) k += System::Character::ToUpper(*p);
  k += u'\0';
  for (const char16_t* p = key; *p; ++p) k += System::Character::ToUpper(*p);
  return k;
}

using Map = std::unordered_map<std::u16string, std::u16string>;

Map MapOf(size_t n) {
  Map m;
  for (size_t i = 0; i < n; ++i) m[FoldedKey(u"Settings", U(KeyName(i)).c_str())] = U(ValueText(i));
  return m;
}

DWORD MapLookup(const Map& m, const char16_t* section, const char16_t* key, char16_t* buf, DWORD size) {
  auto it = m.find(FoldedKey(section, key));
  if (it == m.end()) {
    buf[0] = 0;
    return 0;
  }
  size_t n = std::min<size_t>(it->second.size(), size - 1);
  it->second.copy(buf, n);
  buf[n] = 0;
  return DWORD(n);
}

void BM_Lookup_Map(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  const Map m = MapOf(n);
  const auto keys = Keys(n);
  char16_t buf[256];
  size_t i = 0;
  for (auto _ : state) {
    DWORD got = MapLookup(m, u"Settings", keys[Pick(i++, n)].c_str(), buf, 256);
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_Lookup_Map)->Arg(200)->Arg(2000)->Arg(20000);

// GetPrivateProfileStringW on an unchanged file.
void BM_Lookup_Profile(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  const std::u16string file = U(SettingsFile(n));
  const auto keys = Keys(n);
  char16_t buf[256];
  size_t i = 0;
  for (auto _ : state) {
    DWORD got = GetPrivateProfileStringW(u"Settings", keys[Pick(i++, n)].c_str(), u"", buf, 256, file.c_str());
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_Lookup_Profile)->Arg(200)->Arg(2000)->Arg(20000);

void BM_Lookup_MemIni(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  TMemIniFile ini(UnicodeString(U(SettingsFile(n))));
  std::vector<UnicodeString> keys;
  for (const auto& k : Keys(n)) keys.emplace_back(k);
  const UnicodeString section(u"Settings"), def;
  size_t i = 0;
  for (auto _ : state) {
    UnicodeString v = ini.ReadString(section, keys[Pick(i++, n)], def);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_Lookup_MemIni)->Arg(200)->Arg(2000)->Arg(20000);

// ---------------------------------------------------------------------------
// 500 writes into a file of 500 keys: each changes a value.

constexpr size_t kWrites = 500;

std::string WriteFileFresh(const std::string& name) {
  std::string path = Tmp().File(name);
  WriteFile(path, FileText(kWrites));
  return path;
}

// The map and one atomic file write of its content.
void BM_Writes500_Map(benchmark::State& state) {
  const std::string path = WriteFileFresh("w-map.ini");
  Map m = MapOf(kWrites);
  const auto keys = Keys(kWrites);
  int round = 0;
  for (auto _ : state) {
    std::u16string v = u"changed " + U(std::to_string(round++));
    for (size_t i = 0; i < kWrites; ++i) m[FoldedKey(u"Settings", keys[i].c_str())] = v;
    std::string out;
    for (const auto& kv : m) out += System::CodePage::Utf16ToAnsi(kv.first + u"=" + kv.second + u"\r\n");
    std::string tmp = path + ".tmp";
    WriteFile(tmp, out);
    ::rename(tmp.c_str(), path.c_str());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kWrites));
}
BENCHMARK(BM_Writes500_Map)->Unit(benchmark::kMillisecond);

// TMemIniFile: load, 500 WriteString, one UpdateFile.
void BM_Writes500_MemIni(benchmark::State& state) {
  const std::string path = WriteFileFresh("w-mem.ini");
  const UnicodeString file(U(path));
  std::vector<UnicodeString> keys;
  for (const auto& k : Keys(kWrites)) keys.emplace_back(k);
  int round = 0;
  for (auto _ : state) {
    UnicodeString v = u"changed " + UnicodeString(U(std::to_string(round++)));
    TMemIniFile ini(file);
    for (size_t i = 0; i < kWrites; ++i) ini.WriteString(u"Settings", keys[i], v);
    ini.UpdateFile();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kWrites));
}
BENCHMARK(BM_Writes500_MemIni)->Unit(benchmark::kMillisecond);

// WritePrivateProfileStringW, each write in the file when it returns.
void BM_Writes500_Profile(benchmark::State& state) {
  const std::u16string file = U(WriteFileFresh("w-profile.ini"));
  const auto keys = Keys(kWrites);
  int round = 0;
  for (auto _ : state) {
    std::u16string v = u"changed " + U(std::to_string(round++));
    for (size_t i = 0; i < kWrites; ++i) WritePrivateProfileStringW(u"Settings", keys[i].c_str(), v.c_str(), file.c_str());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kWrites));
}
BENCHMARK(BM_Writes500_Profile)->Unit(benchmark::kMillisecond);

// The same 500 writes in one write batch: the file rewritten once, when the batch ends.
void BM_Writes500_ProfileBatch(benchmark::State& state) {
  const std::u16string file = U(WriteFileFresh("w-batch.ini"));
  const auto keys = Keys(kWrites);
  int round = 0;
  for (auto _ : state) {
    std::u16string v = u"changed " + U(std::to_string(round++));
    Win::ProfileWriteBatch batch(file.c_str());
    for (size_t i = 0; i < kWrites; ++i) WritePrivateProfileStringW(u"Settings", keys[i].c_str(), v.c_str(), file.c_str());
    if (!batch.End()) state.SkipWithError("the batch was not written");
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kWrites));
}
BENCHMARK(BM_Writes500_ProfileBatch)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Loading a file with a 20,000-key section.

constexpr size_t kLoadKeys = 20000;

// Reference: read the bytes, split the lines, put key and value in a map.
void BM_Load20000_Map(benchmark::State& state) {
  const std::string path = SettingsFile(kLoadKeys);
  for (auto _ : state) {
    std::u16string text = System::CodePage::AnsiToUtf16(ReadFile(path));
    Map m;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find(u'\n', start);
      if (end == std::u16string::npos) end = text.size();
      std::u16string_view line(text.data() + start, end - start);
      if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
      size_t eq = line.find(u'=');
      if (eq != std::u16string_view::npos) {
        std::u16string k(line.substr(0, eq));
        for (auto& c : k) c = System::Character::ToUpper(c);
        m.emplace(std::move(k), std::u16string(line.substr(eq + 1)));
      }
      start = end + 1;
    }
    benchmark::DoNotOptimize(m.size());
  }
}
BENCHMARK(BM_Load20000_Map)->Unit(benchmark::kMillisecond);

void BM_Load20000_MemIni(benchmark::State& state) {
  const UnicodeString file(U(SettingsFile(kLoadKeys)));
  for (auto _ : state) {
    TMemIniFile ini(file);
    benchmark::DoNotOptimize(&ini);
  }
}
BENCHMARK(BM_Load20000_MemIni)->Unit(benchmark::kMillisecond);

// The first profile read of a file that changed: the whole file parsed.
void BM_Load20000_Profile(benchmark::State& state) {
  const std::string path = SettingsFile(kLoadKeys);
  const std::u16string file = U(path);
  char16_t buf[256];
  for (auto _ : state) {
    state.PauseTiming();
    Age(path);  // a new change time: the file counts as changed
    state.ResumeTiming();
    DWORD got = GetPrivateProfileStringW(u"Settings", u"Key010000", u"", buf, 256, file.c_str());
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_Load20000_Profile)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Lists of the 2,000-key section.

void BM_SectionValues2000_Map(benchmark::State& state) {
  const Map m = MapOf(2000);
  for (auto _ : state) {
    System::Classes::TStringList list;
    for (const auto& kv : m) list.Add(UnicodeString(kv.first.substr(9) + u"=" + kv.second));
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_SectionValues2000_Map)->Unit(benchmark::kMicrosecond);

void BM_SectionValues2000_TIniFile(benchmark::State& state) {
  TIniFile ini(UnicodeString(U(SettingsFile(2000))));
  for (auto _ : state) {
    System::Classes::TStringList list;
    ini.ReadSectionValues(u"Settings", &list);
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_SectionValues2000_TIniFile)->Unit(benchmark::kMicrosecond);

void BM_KeyNames2000_Profile(benchmark::State& state) {
  const std::u16string file = U(SettingsFile(2000));
  std::vector<char16_t> buf(65536);
  for (auto _ : state) {
    DWORD got = GetPrivateProfileStringW(u"Settings", nullptr, nullptr, buf.data(), DWORD(buf.size()), file.c_str());
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_KeyNames2000_Profile)->Unit(benchmark::kMicrosecond);

}  // namespace
