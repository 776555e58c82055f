// Records of a 100,000-row client dataset into JSON: the library's converter against the
// same walk written directly on TDataSet and jsoncpp.
// Goal: the converter within 1.5 times the direct walk.
#include <benchmark/benchmark.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "db/datasets/Db_datasetjson.h"
#include "io/Jcpp_utilities.h"
#include "platform/data/Data_client.h"

namespace {

using namespace Data::Db;

constexpr int kRows = 100000;

// Built on the first call and shared by both benchmarks. Each calls it before its timed loop, so
// filling the rows is not measured. The dataset is never freed.
TClientDataSet& Rows() {
  static TClientDataSet* ds = [] {
    auto* d = new TClientDataSet(nullptr);
    d->FieldDefs().Add(u"ID", ftLargeint);
    d->FieldDefs().Add(u"NAME", ftString, 30);
    d->FieldDefs().Add(u"AMOUNT", ftCurrency);
    d->FieldDefs().Add(u"QTY", ftInteger);
    d->FieldDefs().Add(u"RATE", ftFloat);
    d->FieldDefs().Add(u"ACTIVE", ftBoolean);
    d->CreateDataSet();
    d->SetLogChanges(false);
    for (int i = 0; i < kRows; ++i) {
      d->Append();
      // Starts above 2^32, so the IDs need the full 64-bit path.
      d->Fields(0)->SetAsLargeInt(5000000000LL + i);
      d->Fields(1)->SetAsString(u"Customer " + System::UnicodeString(i));
      // Gives amounts with cents: i = 12345 becomes 123.45.
      d->Fields(2)->SetAsCurrency(System::Currency(i) / 100);
      d->Fields(3)->SetAsInteger(i % 1000);
      d->Fields(4)->SetAsFloat(i * 0.5);
      d->Fields(5)->SetAsBoolean(i % 2 == 0);
      d->Post();
    }
    return d;
  }();
  return *ds;
}

void BM_Converter(benchmark::State& state) {
  TClientDataSet& ds = Rows();
  for (auto _ : state) {
    // A new converter per iteration, so records do not pile up across iterations; its construction
    // and destruction are timed too.
    DB::CDataSetToJsonConverter converter(false);
    converter.InsertDataSet(&ds);
    benchmark::DoNotOptimize(converter);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Converter)->Unit(benchmark::kMillisecond);

void BM_DirectWalk(benchmark::State& state) {
  TClientDataSet& ds = Rows();
  for (auto _ : state) {
    Json::Value root;
    ds.DisableControls();
    std::vector<std::string> names;
    // Names are converted once per iteration rather than per record; names[i] belongs to field i.
    for (int i = 0; i < ds.FieldCount(); ++i) names.push_back(ds.Fields(i)->FieldName().ToUtf8());
    // First() is needed because the previous iteration left the cursor at Eof.
    for (ds.First(); !ds.Eof(); ds.Next()) {
      Json::Value record;
      for (int i = 0; i < ds.FieldCount(); ++i)
        record[names[size_t(i)]] = JCPP::VariantToJsonValue(ds.Fields(i)->AsVariant());
      // The first append turns the null root into an array. The record is copied, a cost that
      // counts in the time.
      root.append(record);
    }
    ds.EnableControls();
    benchmark::DoNotOptimize(root);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DirectWalk)->Unit(benchmark::kMillisecond);

}  // namespace
