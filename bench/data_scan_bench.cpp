// A dataset walk over a SQLite file: TUniQuery reading every field of 100,000 rows, and the
// same walk with a two-condition Filter, beside the same SELECT (and the SELECT with that
// WHERE) stepped through sqlite3's C API. The same walk over an embedded Firebird file beside
// the SELECT fetched through the ISC API.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/FbBench.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uniquery.h"

namespace {

constexpr int kRows = 100000;

// The file, made once per run in a temporary folder (removed at exit).
struct ScanFile {
  std::string path;
  ScanFile() {
    char tmpl[] = "/tmp/data_scan_benchXXXXXX";
    std::string dir = mkdtemp(tmpl);
    path = dir + "/scan.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE t (k INTEGER, a TEXT, b TEXT, x REAL, d DATE);"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?, ?, ?)", -1, &ins, nullptr);
    for (int i = 0; i < kRows; ++i) {
      std::string a = "name" + std::to_string(i % 1000), b = "street " + std::to_string(i) + " in town";
      sqlite3_bind_int64(ins, 1, i);
      sqlite3_bind_text(ins, 2, a.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 3, b.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(ins, 4, (i * 7919 % 1000) / 10.0);
      sqlite3_bind_double(ins, 5, 45000.0 + i % 3650);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ~ScanFile() { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); }
};

const ScanFile& File() {
  static ScanFile f;
  return f;
}

// The filter and its WHERE: about one row in eight passes.
constexpr const char16_t* kFilter = u"x > 50 AND a LIKE 'name1%'";
constexpr const char* kWhere = " WHERE x > 50 AND a LIKE 'name1%'";

// Opens the query, reads every field of every record and closes it, once per iteration.
void WalkQuery(benchmark::State& state, Uni::TUniQuery& q) {
  int64_t rows = 0;
  for (auto _ : state) {
    q.Open();
    const int n = q.FieldCount();
    for (; !q.Eof(); q.Next()) {
      for (int f = 0; f < n; ++f) benchmark::DoNotOptimize(q.Fields(f)->AsVariant());
      ++rows;
    }
    q.Close();
  }
  state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

void UniWalk(benchmark::State& state, bool filtered) {
  Uni::TUniConnection con(nullptr);
  con.SetProviderName(u"SQLite");
  con.SetDatabase(System::UnicodeString(System::UTF8String(File().path.c_str())));
  con.Connect();
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&con);
  q.SQL()->Add(u"select k, a, b, x, d from t");
  if (filtered) {
    q.SetFilter(kFilter);
    q.SetFiltered(true);
  }
  WalkQuery(state, q);
}

void SqliteStep(benchmark::State& state, bool filtered) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(File().path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string sql = std::string("select k, a, b, x, d from t") + (filtered ? kWhere : "");
  int64_t rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
      benchmark::DoNotOptimize(sqlite3_column_text16(st, 1));
      benchmark::DoNotOptimize(sqlite3_column_text16(st, 2));
      benchmark::DoNotOptimize(sqlite3_column_double(st, 3));
      benchmark::DoNotOptimize(sqlite3_column_double(st, 4));
      ++rows;
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

// The Firebird file with the same rows, made once per run.
const QxBench::FbBenchFile& Fb() {
  static QxBench::FbBenchFile f(
      "data_scan_fb",
      {u"CREATE TABLE T (K BIGINT, A VARCHAR(20), B VARCHAR(40), X DOUBLE PRECISION, D DATE)",
       u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
       u"INSERT INTO T VALUES (:I, 'name' || MOD(:I, 1000), 'street ' || :I || ' in town', "
       u"MOD(:I * 7919, 1000) / 10.0, DATEADD(MOD(:I, 3650) DAY TO DATE '2023-03-15')); I = I + 1; END END"});
  return f;
}

void BM_UniQueryWalkFirebird(benchmark::State& state) {
  Uni::TUniConnection con(nullptr);
  con.SetProviderName(u"InterBase");
  con.SetDatabase(System::UnicodeString(System::UTF8String(Fb().path.c_str())));
  con.Connect();
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&con);
  q.SQL()->Add(u"SELECT K, A, B, X, D FROM T");
  WalkQuery(state, q);
}

void BM_IscFetchFirebird(benchmark::State& state) {
  const int64_t rows = QxBench::IscSelectAll(state, Fb().path, "SELECT K, A, B, X, D FROM T");
  if (rows >= 0) state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

void BM_UniQueryWalk(benchmark::State& s) { UniWalk(s, false); }
void BM_SqliteSelect(benchmark::State& s) { SqliteStep(s, false); }
void BM_UniQueryFilteredWalk(benchmark::State& s) { UniWalk(s, true); }
void BM_SqliteSelectWhere(benchmark::State& s) { SqliteStep(s, true); }

BENCHMARK(BM_UniQueryWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniQueryFilteredWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteSelectWhere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniQueryWalkFirebird)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IscFetchFirebird)->Unit(benchmark::kMillisecond);

}  // namespace
