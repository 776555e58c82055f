// Sorting with the collation, as a sorted string list does, beside a code-unit sort of
// the same texts in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/rtl/Rtl_collate.h"

using System::UnicodeString;

namespace {

// Arg 0: folder-like names with a common prefix, most with a German letter;
// arg 1: dictionary words, mixed case, one in ten with an accented letter.
std::vector<UnicodeString> Texts(int kind, size_t n) {
  static const char16_t kChars[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-. \u00E4\u00F6\u00FC\u00DF\u00C4";
  static const char16_t kAccents[] = u"\u00E4\u00F6\u00FC\u00DF\u00E9\u00E8\u00E7\u0142";
  // The fixed seed gives the same texts for the same kind and count, so the three sorts work on
  // equal input.
  std::mt19937 rng(42);
  std::vector<UnicodeString> v;
  if (kind == 0) {
    // std::size counts the closing zero of the literal, and the distribution includes its upper
    // bound, so the last real character is at size - 2.
    std::uniform_int_distribution<size_t> len(4, 24), pick(0, std::size(kChars) - 2);
    for (size_t i = 0; i < n; ++i) {
      std::u16string s(u"Folder/Name_");  // a common prefix, as in real lists
      for (size_t k = len(rng); k > 0; --k) s += kChars[pick(rng)];
      v.emplace_back(s);
    }
  } else {
    std::uniform_int_distribution<size_t> len(3, 12), letter(0, 25), accent(0, std::size(kAccents) - 2);
    std::uniform_int_distribution<int> pct(0, 99);
    for (size_t i = 0; i < n; ++i) {
      std::u16string s;
      for (size_t k = len(rng); k > 0; --k) s += char16_t(u'a' + letter(rng));
      // Capitalizing comes before the accent, because subtracting 32 is right only for the plain
      // letters a to z. The accent may then replace the capital.
      if (pct(rng) < 30) s[0] = char16_t(s[0] - 32);
      // The remainder keeps the position inside the word, which has at least three letters.
      if (pct(rng) < 10) s[len(rng) % s.size()] = kAccents[accent(rng)];
      v.emplace_back(s);
    }
  }
  return v;
}

void BM_SortCodeUnits(benchmark::State& state) {
  const auto texts = Texts(int(state.range(0)), size_t(state.range(1)));
  for (auto _ : state) {
    // Each pass needs an unsorted copy, since sorting the previous result again would measure
    // ordered input; the copying stays outside the timed part.
    state.PauseTiming();
    auto v = texts;
    state.ResumeTiming();
    // Raw code units put all capitals before small letters, Z (0x5A) before a (0x61), and accented
    // letters after both.
    std::sort(v.begin(), v.end(), [](const UnicodeString& a, const UnicodeString& b) { return a.str() < b.str(); });
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
// The arguments are the kind of text and the count.
BENCHMARK(BM_SortCodeUnits)->Args({0, 1000})->Args({0, 100000})->Args({1, 100000})->Unit(benchmark::kMillisecond);

void BM_SortAnsiCompareText(benchmark::State& state) {
  const auto texts = Texts(int(state.range(0)), size_t(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    auto v = texts;
    state.ResumeTiming();
    std::sort(v.begin(), v.end(), [](const UnicodeString& a, const UnicodeString& b) {
      // Only a negative result means less; equal texts must give false both ways, as std::sort
      // requires. This comparison ignores case.
      return System::Sysutils::AnsiCompareText(a, b) < 0;
    });
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_SortAnsiCompareText)->Args({0, 1000})->Args({0, 100000})->Args({1, 100000})->Unit(benchmark::kMillisecond);

void BM_SortAnsiCompareStr(benchmark::State& state) {
  const auto texts = Texts(int(state.range(0)), size_t(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    auto v = texts;
    state.ResumeTiming();
    std::sort(v.begin(), v.end(), [](const UnicodeString& a, const UnicodeString& b) {
      // The case-sensitive counterpart, so words differing only in case do not compare equal.
      return System::Sysutils::AnsiCompareStr(a, b) < 0;
    });
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
// Both pairs also occur in the other two benchmarks, so times can be compared directly.
BENCHMARK(BM_SortAnsiCompareStr)->Args({0, 100000})->Args({1, 100000})->Unit(benchmark::kMillisecond);

}  // namespace
