// The memory table and its foreign-key indexes over 100,000 records.
// - LookupByID of random keys beside the same lookups by a prepared indexed SELECT through
//   sqlite3 on an in-memory database. Goal: at least half SQLite's rate.
// - CForeignKeyIndexes::Update over 100,000 rows with 1,000 distinct keys beside filling a
//   std::map of sets from the same values in a vector. Goal: at least a fifth of its rate.
//
// Figures (Release, 15-core shared machine, 2026-12-29), from
//   build-release/bench/db_memtable_bench --benchmark_min_time=0.5
//   BM_MemTableLookupByID       1109 us per 1,000 lookups   902k/s
//   BM_SqliteLookupByID         1103 us per 1,000 lookups   907k/s   (goal met: 0.99 of SQLite)
//   BM_ForeignKeyIndexesUpdate  30.7 ms per 100,000 rows    3.26M/s
//   BM_MapOfSetsFill            51.4 ms per 100,000 rows    1.94M/s  (goal met: 1.7 times the map)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "db/datasets/Db_fkindexes.h"
#include "db/datasets/Db_memtable.h"

namespace {

using namespace Data::Db;

constexpr int kRecords = 100000;
constexpr int kKeys = 1000;
constexpr int kLookups = 1000;

struct Source {
  std::vector<int64_t> ids, fks;
};

// IDs 1..n in shuffled order, each with one of kKeys foreign keys.
const Source& Values() {
  static const Source s = [] {
    Source v;
    std::mt19937_64 rng(11);
    for (int i = 1; i <= kRecords; ++i) v.ids.push_back(i);
    std::shuffle(v.ids.begin(), v.ids.end(), rng);
    for (int i = 0; i < kRecords; ++i) v.fks.push_back(int64_t(1 + rng() % kKeys));
    return v;
  }();
  return s;
}

DB::TDB_MemTableEx& Table() {
  static std::unique_ptr<DB::TDB_MemTableEx> t = [] {
    auto m = std::make_unique<DB::TDB_MemTableEx>(nullptr);
    m->FieldDefs().Add(u"ID", ftLargeint);
    m->FieldDefs().Add(u"FK", ftLargeint);
    m->FieldDefs().Add(u"NAME", ftString, 20);
    m->Open();
    m->SetEnableVersioning(false);
    const Source& v = Values();
    {
      DB::CkbmSetState load(m.get(), mtstLoad);
      for (int i = 0; i < kRecords; ++i) {
        m->Append();
        m->FieldByName(u"ID")->SetAsLargeInt(v.ids[size_t(i)]);
        m->FieldByName(u"FK")->SetAsLargeInt(v.fks[size_t(i)]);
        m->FieldByName(u"NAME")->SetAsString(u"name");
        m->Post();
      }
    }
    m->AddIndex(u"BYID", u"ID", TIndexOptions() << ixUnique);
    m->ForeignKeyIndexes().SetKeyNames(u"ID", u"FK");
    m->First();
    return m;
  }();
  return *t;
}

std::vector<int64_t> RandomKeys() {
  std::mt19937_64 rng(5);
  std::vector<int64_t> keys;
  for (int i = 0; i < kLookups; ++i) keys.push_back(int64_t(1 + rng() % kRecords));
  return keys;
}

void BM_MemTableLookupByID(benchmark::State& state) {
  DB::TDB_MemTableEx& t = Table();
  const std::vector<int64_t> keys = RandomKeys();
  for (auto _ : state)
    for (int64_t key : keys) benchmark::DoNotOptimize(t.LookupByID(u"ID", u"FK", key));
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_MemTableLookupByID)->Unit(benchmark::kMicrosecond);

void BM_SqliteLookupByID(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "CREATE TABLE T (ID INTEGER NOT NULL, FK INTEGER, NAME TEXT); CREATE UNIQUE INDEX BYID ON T (ID)",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO T VALUES (?, ?, 'name')", -1, &insert, nullptr);
  const Source& v = Values();
  for (int i = 0; i < kRecords; ++i) {
    sqlite3_bind_int64(insert, 1, v.ids[size_t(i)]);
    sqlite3_bind_int64(insert, 2, v.fks[size_t(i)]);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT FK FROM T WHERE ID = ?", -1, &select, nullptr);
  const std::vector<int64_t> keys = RandomKeys();
  for (auto _ : state) {
    for (int64_t key : keys) {
      sqlite3_bind_int64(select, 1, key);
      if (sqlite3_step(select) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int64(select, 0));
      sqlite3_reset(select);
    }
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
  sqlite3_finalize(select);
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteLookupByID)->Unit(benchmark::kMicrosecond);

void BM_ForeignKeyIndexesUpdate(benchmark::State& state) {
  DB::TDB_MemTableEx& t = Table();
  for (auto _ : state) {
    t.ForeignKeyIndexes().Update();
    benchmark::DoNotOptimize(t.GetPrimaryKeysOf(u"FK", 1));
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ForeignKeyIndexesUpdate)->Unit(benchmark::kMillisecond);

void BM_MapOfSetsFill(benchmark::State& state) {
  const Source& v = Values();
  for (auto _ : state) {
    std::map<int64_t, std::set<int64_t>> index;
    for (int i = 0; i < kRecords; ++i) index[v.fks[size_t(i)]].insert(v.ids[size_t(i)]);
    benchmark::DoNotOptimize(index.size());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_MapOfSetsFill)->Unit(benchmark::kMillisecond);

}  // namespace
