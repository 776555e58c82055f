// The DSB client dataset over 100,000 records (integer, string).
// - Scanning every record, reading both fields, beside the same rows stepped through a
//   prepared SELECT of sqlite3 on an in-memory database. Goal: at least a third of SQLite's
//   rate.
// - Moving 1,000 scattered selected records by 10 with the dataset's selection move, beside the
//   same moves on a std::vector of the record pointers (erase and insert per record). Goal:
//   within 2x of the vector.
//
// Figures (Release, 15-core shared machine), from
//   build-rel/bench/db_dsb_bench --benchmark_min_time=0.5
//   BM_DsbAppend            133 ms per 100,000 records   757k/s
//   BM_DsbScan             46.3 ms per 100,000 records   2.16M/s
//   BM_SqliteScan          23.7 ms per 100,000 records   4.22M/s  (goal met: 0.51 of SQLite)
//   BM_DsbMoveSelected      296 us per 1,000 records     3.39M/s
//   BM_VectorMoveSelected 15889 us per 1,000 records     63k/s    (goal met: 54 times faster)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/QtBench.h"
#include "db/datasets/Dsb_clientdataset.h"
#include "db/datasets/Dsb_grid.h"
#include "platform/vcl/Vcl_forms.h"

namespace {

using namespace Data::Db;

constexpr int kRecords = 100000;
constexpr int kSelected = 1000;
constexpr int kDistance = 10;

void NeedApplication() { QxBench::NeedApplication("db_dsb_bench"); }

struct Fixture {
  TComponent owner{nullptr};
  TDSB_ClientDataSet* ds;
  TField* id;
  TField* name;
  Fixture() {
    ds = new TDSB_ClientDataSet(&owner);
    id = new TIntegerField(&owner);
    id->SetFieldName(u"ID");
    id->SetDataSet(ds);
    name = new TStringField(&owner);
    name->SetFieldName(u"NAME");
    name->SetDataSet(ds);
    ds->Open();
  }
  void Fill() {
    for (int i = 1; i <= kRecords; ++i) {
      ds->Append();
      id->SetAsInteger(i);
      name->SetAsString(u"Name " + System::UnicodeString(i));
      ds->Post();
    }
  }
};

void BM_DsbAppend(benchmark::State& state) {
  for (auto _ : state) {
    Fixture f;
    f.Fill();
    benchmark::DoNotOptimize(f.ds->RecordCount());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DsbAppend)->Unit(benchmark::kMillisecond);

void BM_DsbScan(benchmark::State& state) {
  static Fixture f;
  static bool filled = (f.Fill(), true);
  (void)filled;
  for (auto _ : state) {
    int64_t sum = 0;
    size_t chars = 0;
    f.ds->First();
    while (!f.ds->Eof()) {
      sum += f.id->AsInteger();
      chars += size_t(f.name->AsString().Length());
      f.ds->Next();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DsbScan)->Unit(benchmark::kMillisecond);

void BM_SqliteScan(benchmark::State& state) {
  static sqlite3* db = [] {
    sqlite3* d = nullptr;
    sqlite3_open(":memory:", &d);
    sqlite3_exec(d, "CREATE TABLE T (ID INTEGER, NAME VARCHAR(20))", nullptr, nullptr, nullptr);
    sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(d, "INSERT INTO T VALUES (?, ?)", -1, &ins, nullptr);
    for (int i = 1; i <= kRecords; ++i) {
      const std::string n = "Name " + std::to_string(i);
      sqlite3_bind_int(ins, 1, i);
      sqlite3_bind_text(ins, 2, n.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
    return d;
  }();
  sqlite3_stmt* sel = nullptr;
  sqlite3_prepare_v2(db, "SELECT ID, NAME FROM T", -1, &sel, nullptr);
  for (auto _ : state) {
    int64_t sum = 0;
    size_t chars = 0;
    while (sqlite3_step(sel) == SQLITE_ROW) {
      sum += sqlite3_column_int(sel, 0);
      // The text as the dataset gives it: a string value of its own.
      std::string text(reinterpret_cast<const char*>(sqlite3_column_text(sel, 1)));
      chars += text.size();
    }
    sqlite3_reset(sel);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
  }
  sqlite3_finalize(sel);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SqliteScan)->Unit(benchmark::kMillisecond);

// Record numbers of the selection: 1,000 scattered over the records, away from the end.
const std::vector<int>& Scattered() {
  static const std::vector<int> v = [] {
    std::vector<int> all;
    for (int i = 1; i <= kRecords - kDistance; i += 3) all.push_back(i);
    std::shuffle(all.begin(), all.end(), std::mt19937(5));
    all.resize(kSelected);
    std::sort(all.begin(), all.end());
    return all;
  }();
  return v;
}

void BM_DsbMoveSelected(benchmark::State& state) {
  NeedApplication();
  static Fixture f;
  static bool filled = (f.Fill(), true);
  (void)filled;
  static TDataSource* source = new TDataSource(&f.owner);
  static TDSB_Grid* grid = new TDSB_Grid(&f.owner);
  source->SetDataSet(f.ds);
  grid->SetOptions(grid->Options() << Vcl::Dbgrids::dgMultiSelect);
  grid->setDataSource(source);
  int distance = kDistance;
  grid->SelectedRows()->Clear();
  for (int n : Scattered()) {
    f.ds->SetRecNo(n);
    grid->SelectedRows()->SetCurrentRowSelected(true);
  }
  for (auto _ : state) {
    // Down and up in turn: the selection stays inside the records.
    f.ds->MoveRecBy(grid->SelectedRows(), distance);
    distance = -distance;
  }
  state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_DsbMoveSelected)->Unit(benchmark::kMicrosecond);

void BM_VectorMoveSelected(benchmark::State& state) {
  std::vector<std::unique_ptr<int>> owned;
  std::vector<int*> records;
  for (int i = 0; i < kRecords; ++i) {
    owned.push_back(std::make_unique<int>(i));
    records.push_back(owned.back().get());
  }
  std::vector<int> positions(Scattered());
  for (int& p : positions) --p;
  int distance = kDistance;
  for (auto _ : state) {
    auto moveOne = [&](int& p) {
      int* r = records[size_t(p)];
      records.erase(records.begin() + p);
      p += distance;
      records.insert(records.begin() + p, r);
    };
    if (distance > 0)
      std::for_each(positions.rbegin(), positions.rend(), moveOne);
    else
      std::for_each(positions.begin(), positions.end(), moveOne);
    distance = -distance;
    benchmark::DoNotOptimize(records.data());
  }
  state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_VectorMoveSelected)->Unit(benchmark::kMicrosecond);

}  // namespace
