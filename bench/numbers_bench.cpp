// Number to text: FloatToStr, FloatToStrF, Format and IntToStr beside std::to_chars and
// snprintf in the same run. Arg 0: everyday values; arg 1: exact decimal ties
// (0.5, 230.5, 12.125 ...), which round away from zero.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/Rtl_format.h"
#include "platform/rtl/Rtl_numbers.h"

using namespace System;
using namespace System::Sysutils;

namespace {

// Times turning one number into one string per iteration, so that the platform's conversions can
// be read against standard library calls given the same input. The floating-point benchmarks fetch
// a fixed array here before their loop starts, which keeps building it out of the timing, and then
// walk it round and round with an index. The integer ones draw from a small generator whose state
// they carry themselves. Each loop builds a string object and hands it to DoNotOptimize, so the
// compiler cannot drop the work.
const std::vector<double>& Values(int64_t set) {
  static const std::vector<double> plain = [] {
    // The constant seed gives both sides of a comparison the same values.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mag(-3, 6);
    std::vector<double> v;
    // The exponent is drawn evenly from -3 to 6, so sizes from 0.001 up to a million are equally
    // common per decade. Indexes 0, 3, 6 and so on are negative, 342 of the 1024.
    for (int i = 0; i < 1024; ++i) v.push_back(std::pow(10.0, mag(rng)) * (i % 3 ? 1 : -1));
    return v;
  }();
  static const std::vector<double> ties = {0.5,   230.5, 0.25,   12.125, 2.675, 1.005, -0.125,  0.375,
                                           2.5,   1.125, 4.0625, 0.0625, 99.5,  -2.5,  1000.75, 5e-5};
  // Any argument other than 0 selects the ties.
  return set == 0 ? plain : ties;
}

// One iteration is one conversion, so items per second reads as conversions per second.
void Items(benchmark::State& state) { state.SetItemsProcessed(int64_t(state.iterations())); }

// --- references ---------------------------------------------------------------
void BM_RefToCharsShortest(benchmark::State& state) {
  const auto& v = Values(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v[i++ % v.size()]);
    // to_chars writes no terminating zero; r.ptr marks the end of the text.
    std::string s(buf, r.ptr);
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_RefToCharsShortest)->Arg(0)->Arg(1);

void BM_RefToCharsGeneral15(benchmark::State& state) {
  const auto& v = Values(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    char buf[64];
    // General format with precision 15 follows the same rules as "%.15g".
    auto r = std::to_chars(buf, buf + sizeof buf, v[i++ % v.size()], std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_RefToCharsGeneral15)->Arg(0)->Arg(1);

void BM_RefToCharsFixed2(benchmark::State& state) {
  const auto& v = Values(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    // Fixed notation of the largest double needs 309 digits before the point, so 64 bytes would
    // not do for every double.
    char buf[400];
    // An exact tie goes to the even digit here: 12.125 gives "12.12".
    auto r = std::to_chars(buf, buf + sizeof buf, v[i++ % v.size()], std::chars_format::fixed, 2);
    std::string s(buf, r.ptr);
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_RefToCharsFixed2)->Arg(0)->Arg(1);

void BM_RefSnprintfG15(benchmark::State& state) {
  const auto& v = Values(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%.15g", v[i++ % v.size()]);
    // The count from snprintf leaves out the terminator, so it is the string's length as long as
    // the text fitted.
    std::string s(buf, size_t(n));
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_RefSnprintfG15)->Arg(0)->Arg(1);

void BM_RefSnprintfF2(benchmark::State& state) {
  const auto& v = Values(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    char buf[400];
    int n = std::snprintf(buf, sizeof buf, "%.2f", v[i++ % v.size()]);
    std::string s(buf, size_t(n));
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_RefSnprintfF2)->Arg(0)->Arg(1);

// --- ours ---------------------------------------------------------------------
void BM_FloatToStr(benchmark::State& state) {
  const auto& v = Values(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    UnicodeString s = FloatToStr(v[i++ % v.size()]);
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_FloatToStr)->Arg(0)->Arg(1);

void BM_FloatToStrFFixed2(benchmark::State& state) {
  const auto& v = Values(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    UnicodeString s = FloatToStrF(v[i++ % v.size()], ffFixed, 15, 2);
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_FloatToStrFFixed2)->Arg(0)->Arg(1);

void BM_FloatToStrFGeneral6(benchmark::State& state) {
  const auto& v = Values(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    UnicodeString s = FloatToStrF(v[i++ % v.size()], ffGeneral, 6, 0);
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_FloatToStrFGeneral6)->Arg(0)->Arg(1);

void BM_FormatF2(benchmark::State& state) {
  const auto& v = Values(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    UnicodeString s = Format(u"%.2f", v[i++ % v.size()]);
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_FormatF2)->Arg(0)->Arg(1);

// --- mixed format and integers -------------------------------------------------
void BM_RefSnprintfMixed(benchmark::State& state) {
  // Registered without an Arg, so the set is fixed; state.range(0) has no value to return here.
  const auto& v = Values(0);
  size_t i = 0;
  for (auto _ : state) {
    char buf[128];
    int n = std::snprintf(buf, sizeof buf, "%d %s %.2f", int(i), "volts", v[i % v.size()]);
    // The index is used twice in the call above, so it is advanced in a statement of its own.
    ++i;
    std::string s(buf, size_t(n));
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_RefSnprintfMixed);

void BM_FormatMixed(benchmark::State& state) {
  const auto& v = Values(0);
  // Made once, so that the loop does not time building the argument.
  const UnicodeString unit(u"volts");
  size_t i = 0;
  for (auto _ : state) {
    UnicodeString s = Format(u"%d %s %.2f", int(i), unit, v[i % v.size()]);
    ++i;
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_FormatMixed);

// Arg 0: up to 6 digits (counts, indexes); arg 1: any int.
int NextInt(int64_t kind, uint32_t& state) {
  // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
  state = state * 1664525u + 1013904223u;
  // The shift keeps the top 20 bits, 0 to 1048575, and the subtraction centres them on -524288 to
  // 524287. From seed 1 the first state is 1015568748, which gives 247941 - 524288 = -276347 for
  // kind 0 and 1015568748 itself for kind 1.
  return kind == 0 ? int(state >> 12) - (1 << 19) : int(state);
}

void BM_RefToCharsIntString(benchmark::State& state) {
  uint32_t seed = 1;
  for (auto _ : state) {
    // The longest int, -2147483648, takes 11 characters.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, NextInt(state.range(0), seed));
    std::string s(buf, r.ptr);
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_RefToCharsIntString)->Arg(0)->Arg(1);

void BM_RefToCharsU16String(benchmark::State& state) {
  uint32_t seed = 1;
  for (auto _ : state) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, NextInt(state.range(0), seed));
    // Widens each char to a UTF-16 unit, which is correct because digits and the minus sign are
    // ASCII.
    std::u16string s(buf, r.ptr);
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_RefToCharsU16String)->Arg(0)->Arg(1);

void BM_IntToStr(benchmark::State& state) {
  // The same start as in the two integer references, so all three convert the same sequence, and
  // the generator step is timed in each.
  uint32_t seed = 1;
  for (auto _ : state) {
    UnicodeString s = IntToStr(NextInt(state.range(0), seed));
    benchmark::DoNotOptimize(s);
  }
  Items(state);
}
BENCHMARK(BM_IntToStr)->Arg(0)->Arg(1);

}  // namespace
