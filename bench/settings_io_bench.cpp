// Id texts read through CIDSIniFile (the profile functions) beside a map of the same texts.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_map>

#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_ini_idsini.h"

using System::UnicodeString;

namespace {

constexpr int kFirstId = 300010000;
constexpr int kTexts = 1000;

std::string TextOf(int i) {
  char b[96];
  std::snprintf(b, sizeof b, "Text %d of the program, with a line break\\nand a tab\\t.", i);
  return b;
}

// The .ids file, made once, its times an hour back (an installed, unchanged file).
const std::string& IdsFile() {
  static const std::string path = [] {
    const char* t = std::getenv("TMPDIR");
    std::string dir = std::string(t && *t ? t : "/tmp") + "/settings_io_bench-XXXXXX";
    if (!::mkdtemp(dir.data())) std::abort();
    std::string p = dir + "/Library_en.ids";
    std::string s = "[IDS]\r\n";
    for (int i = 0; i < kTexts; ++i) s += std::to_string(kFirstId + i) + "=" + TextOf(i) + "\r\n";
    std::ofstream(p, std::ios::binary) << s;
    struct timespec ts[2];
    ::clock_gettime(CLOCK_REALTIME, &ts[0]);
    ts[0].tv_sec -= 3600;
    ts[1] = ts[0];
    ::utimensat(AT_FDCWD, p.c_str(), ts, 0);
    return p;
  }();
  return path;
}

// 1,000 texts by id from a map holding the texts with their escapes applied.
void BM_IdTexts1000_Map(benchmark::State& state) {
  std::unordered_map<int, UnicodeString> m;
  for (int i = 0; i < kTexts; ++i) m[kFirstId + i] = BTL::ApplyEscapeSequences(UnicodeString(System::CodePage::AnsiToUtf16(TextOf(i))));
  for (auto _ : state) {
    for (int i = 0; i < kTexts; ++i) {
      UnicodeString s = m.find(kFirstId + i)->second;
      benchmark::DoNotOptimize(s);
    }
  }
}
BENCHMARK(BM_IdTexts1000_Map)->Unit(benchmark::kMicrosecond);

void BM_IdTexts1000_CIDSIniFile(benchmark::State& state) {
  BTL::CIDSIniFile ini(UnicodeString(System::CodePage::Utf8ToUtf16(IdsFile())), u"IDS", static_cast<const char*>(nullptr));
  for (auto _ : state) {
    for (int i = 0; i < kTexts; ++i) {
      UnicodeString s = ini.GetString(kFirstId + i);
      benchmark::DoNotOptimize(s);
    }
  }
}
BENCHMARK(BM_IdTexts1000_CIDSIniFile)->Unit(benchmark::kMicrosecond);

}  // namespace
