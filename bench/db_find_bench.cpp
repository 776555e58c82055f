// The find component and the grid sorting controller on 100,000 rows.
// - BM_FindInLastRow: TDB_Find::Search for a value in the last of 100,000 rows of five string
//   fields (all fields, ignore case) from the first row, beside BM_BareScan, a First/Next loop
//   testing the same DisplayTexts the same way. Goal: within 1.5 times the bare loop.
// - BM_OrderByAscThroughController: CDB_Order::OrderBy_ASC on a 100,000-row client dataset,
//   alternating between two fields, beside BM_IndexDirect, the same index set on the dataset
//   directly (AddIndex, IndexName). Goal: within 1.2 times the direct index.
//
// Figures (Release, 15-core machine shared with other builds), from
// build-release/bench/db_find_bench --benchmark_min_time=0.3:
//   BM_FindInLastRow                 91.2 ms
//   BM_BareScan                      73.0 ms   1.25 times: goal met
//   BM_OrderByAscThroughController    100 ms   0.94 times: goal met
//   BM_IndexDirect                    106 ms
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <cstdlib>

#include "db/datasets/Db_clientdataset.h"
#include "db/filter/Db_cdborder.h"
#include "db/filter/Db_find.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_virtualtable.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;

constexpr int kRows = 100000;
const char16_t* const kFields[] = {u"A", u"B", u"C", u"D", u"E"};

TVirtualTable& Table() {
  static TVirtualTable* table = [] {
    auto* t = new TVirtualTable(nullptr);
    for (const char16_t* f : kFields) t->FieldDefs().Add(f, ftString, 30);
    t->Open();
    for (int i = 0; i < kRows; ++i) {
      t->Append();
      for (int f = 0; f < 5; ++f)
        t->Fields(f)->SetAsString(i == kRows - 1 && f == 4 ? UnicodeString(u"The Needle")
                                                           : u"Value " + UnicodeString(i) + u" of " + kFields[f]);
      t->Post();
    }
    return t;
  }();
  return *table;
}

void BM_FindInLastRow(benchmark::State& state) {
  TVirtualTable& t = Table();
  TDataSource source(nullptr);
  source.SetDataSet(&t);
  TDB_Find find(nullptr);
  find.setDataSource(&source);
  find.setFindTextW(u"NEEDLE");
  for (auto _ : state) {
    t.First();
    find.ClearBookmarks();
    if (!find.Search() || t.RecNo() != kRows) state.SkipWithError("not found");
  }
}
BENCHMARK(BM_FindInLastRow)->Unit(benchmark::kMillisecond);

void BM_BareScan(benchmark::State& state) {
  TVirtualTable& t = Table();
  const UnicodeString text = AnsiLowerCase(UnicodeString(u"NEEDLE"));
  for (auto _ : state) {
    bool found = false;
    for (t.First(); !t.Eof() && !found; t.Next())
      for (int f = 0; f < 5 && !found; ++f) found = AnsiLowerCase(t.Fields(f)->DisplayText()).Pos(text) != 0;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_BareScan)->Unit(benchmark::kMillisecond);

TClientDataSet& Client() {
  static TClientDataSet* ds = [] {
    auto* d = new TClientDataSet(nullptr);
    d->FieldDefs().Add(u"ID", ftInteger);
    d->FieldDefs().Add(u"NAME", ftString, 20);
    d->CreateDataSet();
    for (int i = 0; i < kRows; ++i) {
      d->Append();
      d->Fields(0)->SetAsInteger(int((int64_t(i) * 7919) % kRows));
      d->Fields(1)->SetAsString(u"N" + UnicodeString(int((int64_t(i) * 104729) % kRows)));
      d->Post();
    }
    return d;
  }();
  return *ds;
}

// The grid needs the window system's fonts.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "db_find_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  (void)app;
}

void BM_OrderByAscThroughController(benchmark::State& state) {
  EnsureApplication();
  TClientDataSet& ds = Client();
  TDataSource source(nullptr);
  source.SetDataSet(&ds);
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  grid.SetDataSource(&source);
  DB::CDB_Order order(&grid);
  TField* fields[] = {ds.FieldByName(u"ID"), ds.FieldByName(u"NAME")};
  int n = 0;
  for (auto _ : state) order.OrderBy_ASC(fields[n++ % 2]);
}
BENCHMARK(BM_OrderByAscThroughController)->Unit(benchmark::kMillisecond);

void BM_IndexDirect(benchmark::State& state) {
  TClientDataSet& ds = Client();
  const char16_t* names[] = {u"ID", u"NAME"};
  int n = 0;
  for (auto _ : state) {
    DB::DeleteIndex(&ds, u"CTL_SQL_Order");
    ds.AddIndex(u"CTL_SQL_Order", names[n++ % 2], {}, UnicodeString(), UnicodeString(), 0);
    ds.SetIndexName(u"CTL_SQL_Order");
    ds.First();
  }
}
BENCHMARK(BM_IndexDirect)->Unit(benchmark::kMillisecond);

}  // namespace
