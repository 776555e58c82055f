// The dataset helpers of the database library over a 100,000-record client dataset, each
// beside the same walk written directly against TDataSet.
// Goal: CIDs::AddIDsOf within 1.5 times the direct walk (the unsorted form; the sorted
// form inserts in order and is measured for reference).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "db/datasets/Db_recordid.h"
#include "platform/data/Data_client.h"

namespace {

using namespace Data::Db;

constexpr int kRecords = 100000;

// IDs above 2^32 in a fixed pseudo-random order.
TClientDataSet& Records() {
  static std::unique_ptr<TClientDataSet> ds = [] {
    auto d = std::make_unique<TClientDataSet>(nullptr);
    d->FieldDefs().Add(u"ID", ftLargeint);
    d->FieldDefs().Add(u"NAME", ftString, 20);
    d->CreateDataSet();
    d->SetLogChanges(false);
    std::mt19937_64 rng(7);
    for (int i = 0; i < kRecords; ++i) {
      d->Append();
      d->FieldByName(u"ID")->SetAsLargeInt(int64_t(5000000000LL + int64_t(rng() % 1000000000)));
      d->FieldByName(u"NAME")->SetAsString(u"name");
      d->Post();
    }
    d->First();
    return d;
  }();
  return *ds;
}

void BM_AddIDsOf(benchmark::State& state) {
  TClientDataSet& ds = Records();
  const bool sorted = state.range(0) != 0;
  for (auto _ : state) {
    DB::CIDs ids;
    ids.AddIDsOf(&ds, u"ID", sorted);
    benchmark::DoNotOptimize(ids.getCount());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_AddIDsOf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same: controls disabled, back to the record, IDs into a reserved vector.
void BM_DirectIdWalk(benchmark::State& state) {
  TClientDataSet& ds = Records();
  for (auto _ : state) {
    std::vector<int64_t> ids;
    ids.reserve(size_t(ds.RecordCount()));
    const TBookmark here = ds.GetBookmark();
    ds.DisableControls();
    TField* f = ds.FieldByName(u"ID");
    for (ds.First(); !ds.Eof(); ds.Next()) ids.push_back(f->AsLargeInt());
    ds.GotoBookmark(here);
    ds.EnableControls();
    benchmark::DoNotOptimize(ids.size());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DirectIdWalk)->Unit(benchmark::kMillisecond);

}  // namespace
