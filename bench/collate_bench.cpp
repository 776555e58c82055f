// Sorting with the collation, as a sorted string list does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/rtl/Rtl_collate.h"

using System::UnicodeString;

namespace {

std::vector<UnicodeString> Names(size_t n) {
  static const char16_t kChars[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-. \u00E4\u00F6\u00FC\u00DF\u00C4";
  std::mt19937 rng(42);
  std::uniform_int_distribution<size_t> len(4, 24), pick(0, std::size(kChars) - 2);
  std::vector<UnicodeString> v;
  for (size_t i = 0; i < n; ++i) {
    std::u16string s(u"Folder/Name_");  // a common prefix, as in real lists
    for (size_t k = len(rng); k > 0; --k) s += kChars[pick(rng)];
    v.emplace_back(s);
  }
  return v;
}

void BM_SortAnsiCompareText(benchmark::State& state) {
  const auto names = Names(size_t(state.range(0)));
  for (auto _ : state) {
    auto v = names;
    std::sort(v.begin(), v.end(), [](const UnicodeString& a, const UnicodeString& b) {
      return System::Sysutils::AnsiCompareText(a, b) < 0;
    });
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortAnsiCompareText)->Arg(1000)->Arg(10000);

}  // namespace
