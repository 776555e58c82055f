// Cost of probing every COM name for presence, as a port search does.
#include <benchmark/benchmark.h>

#include "platform/win/Win_comm.h"

static void BM_ProbeAllPortNames(benchmark::State& state) {
  for (auto _ : state) {
    int found = 0;
    for (int i = 1; i <= 256; ++i) {
      COMMCONFIG config{};
      DWORD size = sizeof config;
      std::string name = "COM" + std::to_string(i);
      if (GetDefaultCommConfigA(name.c_str(), &config, &size)) ++found;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ProbeAllPortNames)->Unit(benchmark::kMillisecond);
