// Locate on an indexed field of a 100,000-record memory table and of a client dataset,
// beside a prepared SELECT by that (indexed) column stepped through sqlite3's C API. Each
// iteration finds one key of a fixed pseudo-random sequence and reads the record's text.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/data/Data_client.h"
#include "platform/data/Data_memtable.h"

namespace {

using namespace Data::Db;

constexpr int kRows = 100000;

std::string NameOf(int i) { return "name " + std::to_string(i * 7919 % kRows); }

// The keys looked for: every record once per kRows iterations, in a scattered order.
struct Keys {
  int next = 0;
  int operator()() {
    next = (next + 48271) % kRows;
    return next;
  }
};

void Define(TMemDataSet& t) {
  t.FieldDefs().Add(u"ID", ftInteger);
  t.FieldDefs().Add(u"NAME", ftWideString, 40);
}

void Fill(TMemDataSet& t) {
  TField* id = t.FieldByName(u"ID");
  TField* name = t.FieldByName(u"NAME");
  t.DisableControls();
  for (int i = 0; i < kRows; ++i) {
    t.Append();
    id->SetAsInteger(i);
    name->SetAsString(System::UnicodeString(System::UTF8String(NameOf(i).c_str())));
    t.Post();
  }
  t.EnableControls();
}

void Locate(benchmark::State& state, TMemDataSet& t) {
  TField* name = t.FieldByName(u"NAME");
  Keys keys;
  for (auto _ : state) {
    if (!t.Locate(u"ID", keys(), {})) state.SkipWithError("not found");
    benchmark::DoNotOptimize(name->AsString());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_MemTableLocate(benchmark::State& state) {
  TkbmMemTable t(nullptr);
  Define(t);
  t.AddIndex(u"BYID", u"ID", TIndexOptions() << ixUnique);
  t.SetIndexName(u"BYID");
  t.Open();
  Fill(t);
  Locate(state, t);
}
BENCHMARK(BM_MemTableLocate);

void BM_ClientDataSetLocate(benchmark::State& state) {
  TClientDataSet c(nullptr);
  Define(c);
  c.AddIndex(u"BYID", u"ID", {});
  c.SetIndexName(u"BYID");
  c.CreateDataSet();
  Fill(c);
  Locate(state, c);
}
BENCHMARK(BM_ClientDataSetLocate);

// The same table in a SQLite file (temporary folder) with an index on id.
void BM_SqliteSelectById(benchmark::State& state) {
  char tmpl[] = "/tmp/data_locate_benchXXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::string path = dir + "/locate.db";
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE t (id INTEGER, name TEXT); CREATE INDEX t_id ON t(id); BEGIN", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?)", -1, &ins, nullptr);
  for (int i = 0; i < kRows; ++i) {
    std::string n = NameOf(i);
    sqlite3_bind_int64(ins, 1, i);
    sqlite3_bind_text(ins, 2, n.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(ins);
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_stmt* sel = nullptr;
  sqlite3_prepare_v2(db, "SELECT id, name FROM t WHERE id = ?", -1, &sel, nullptr);
  Keys keys;
  for (auto _ : state) {
    sqlite3_bind_int64(sel, 1, keys());
    if (sqlite3_step(sel) != SQLITE_ROW) state.SkipWithError("not found");
    benchmark::DoNotOptimize(sqlite3_column_text16(sel, 1));
    sqlite3_reset(sel);
  }
  state.SetItemsProcessed(state.iterations());
  sqlite3_finalize(sel);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteSelectById);

}  // namespace
