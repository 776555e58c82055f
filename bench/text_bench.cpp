// Text searches: TStringList::IndexOf on an unsorted list and ContainsText, beside the
// plain code-unit searches of the standard library in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/rtl/Rtl_strings.h"
#include "platform/rtl/Rtl_strutils.h"

using namespace System;

namespace {

// 7919 and 100003 have no common factor, so the numbers are scattered but don't repeat for n up to
// 100003. With 2000 items the last is "Measurement_29607" (1999 * 7919 % 100003), and a search for
// it has to pass all the others.
std::vector<std::u16string> Items(size_t n) {
  std::vector<std::u16string> v;
  for (size_t i = 0; i < n; ++i) {
    std::string s = "Measurement_" + std::to_string(i * 7919 % 100003);
    v.emplace_back(s.begin(), s.end());
  }
  return v;
}

void BM_RefFindInVector(benchmark::State& state) {
  const auto items = Items(size_t(state.range(0)));
  const std::u16string wanted = items.back();
  for (auto _ : state) {
    auto it = std::find(items.begin(), items.end(), wanted);
    benchmark::DoNotOptimize(it);
  }
}
BENCHMARK(BM_RefFindInVector)->Arg(2000);

void BM_IndexOfUnsorted(benchmark::State& state) {
  Classes::TStringList list;
  for (const auto& s : Items(size_t(state.range(0)))) list.Add(UnicodeString(s));
  // The last entry is the worst case for a linear search, the same position the vector search
  // above looks for.
  const UnicodeString wanted = list[list.Count() - 1];
  for (auto _ : state) {
    int i = list.IndexOf(wanted);
    benchmark::DoNotOptimize(i);
  }
}
BENCHMARK(BM_IndexOfUnsorted)->Arg(2000);

// Whole sentences of 45 characters are added until n is reached, then the tail with the only
// match. For n = 4000 that is 89 sentences, so "Spannung" starts at offset 4005 and a search
// crosses the whole filler first.
std::u16string LongText(size_t n) {
  std::u16string t;
  while (t.size() < n) t += u"The quick brown fox jumps over the lazy dog. ";
  t += u"Spannung 230,5 V";
  return t;
}

void BM_RefContainsStr(benchmark::State& state) {
  const UnicodeString text(LongText(size_t(state.range(0))));
  const UnicodeString sub(u"Spannung");
  for (auto _ : state) {
    bool b = Strutils::ContainsStr(text, sub);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_RefContainsStr)->Arg(4000);

void BM_ContainsText(benchmark::State& state) {
  const UnicodeString text(LongText(size_t(state.range(0))));
  // Differs in case from the text, so only a search that ignores case finds it.
  const UnicodeString sub(u"SPANNUNG");
  for (auto _ : state) {
    bool b = Strutils::ContainsText(text, sub);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_ContainsText)->Arg(4000);

}  // namespace
