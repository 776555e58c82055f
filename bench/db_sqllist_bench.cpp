// The child-record list on a SQLite file holding one master's 10,000 rows.
// - Load (which reads the items, UpdateItems) beside the same SELECT stepped through
//   sqlite3's C API, every column read as text into a vector. Goal: within 3 times.
// - Post after moving the first item to the end (10,000 item-number updates) beside the same
//   UPDATE texts prepared and stepped through sqlite3's C API in one transaction. Goal:
//   within 3 times.
//
// Figures (Release, 15-core machine shared with other builds, so the times swing by two;
// load: median of nine runs at --benchmark_min_time=0.2, post: medians of three at 0.5):
//   BM_ListLoad                  14.5 ms    BM_SqliteLoad                7.03 ms   2.1 times
//   BM_ListLoad                  30.3 ms    BM_SqliteLoad                13.5 ms   2.2 times (busier)
//   BM_ListPostMoveFirstToEnd     146 ms    BM_SqlitePostMoveFirstToEnd  87.5 ms   1.7 times
// With --benchmark_enable_random_interleaving the load stays at 2.4 times (3.3 to 3.7 before
// the field texts, the SQLite row reads and the record's flags and values list were made
// cheaper). What is left of the load is mostly allocation: the dataset's row values, the
// items with their value lists and texts, and freeing the former ones.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "db/access/Udac_database.h"
#include "db/access/Udac_sql.h"
#include "db/controls/Db_old_sql_list.h"
#include "db/controls/Db_old_sql_listupdate.h"
#include "platform/data/Data_uniquery.h"

namespace {

constexpr int kRows = 10000;
const char* const kSelect = "select * from CHILD where MASTER_ID >= :M order by MASTER_ID, ITEM_NO";

std::string File() {
  static const std::string file = [] {
    char dir[] = "/tmp/qx_sqllist_bench_XXXXXX";
    std::string d = mkdtemp(dir) ? dir : "/tmp";
    std::string f = d + "/child.db";
    sqlite3* db = nullptr;
    sqlite3_open(f.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE CHILD (MASTER_ID BIGINT NOT NULL, ITEM_NO INTEGER NOT NULL, K_ID BIGINT NOT NULL "
                 "PRIMARY KEY, NAME VARCHAR(40), QTY DOUBLE, UNIT VARCHAR(10));"
                 "CREATE INDEX CHILD_MASTER ON CHILD (MASTER_ID, ITEM_NO);"
                 "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 10000) "
                 "INSERT INTO CHILD SELECT 1, I, 1000 + I, 'Position ' || I, I * 0.5, 'pcs' FROM N;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return f;
  }();
  return file;
}

struct Fixture {
  TUDAC_Database db{nullptr};
  Uni::TUniQuery detail{nullptr};
  DB_OLD::CSQL_List list;
  Fixture() {
    db.SetProviderName(u"SQLite");
    db.SetDatabase(System::UnicodeString(System::UTF8String(File().c_str())));
    db.Connect();
    UDAC::ADSQL::DefaultConnection = &db;
    detail.SetConnection(&db);
    detail.SQL()->SetText(System::UnicodeString(System::UTF8String(kSelect)));
    list.TableName = u"CHILD";
    list.SetListDataSet(&detail);
  }
  ~Fixture() { UDAC::ADSQL::DefaultConnection = nullptr; }
};

void BM_ListLoad(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.list.Load(1);
    if (f.list.GetCount() != kRows) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListLoad)->Unit(benchmark::kMillisecond);

void BM_SqliteLoad(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(File().c_str(), &db);
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select * from CHILD where MASTER_ID >= ? order by MASTER_ID, ITEM_NO", -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, 1);
    std::vector<std::vector<std::string>> rows;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> row;
      row.reserve(size_t(n));
      for (int c = 0; c < n; ++c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    if (rows.size() != size_t(kRows)) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(rows);
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqliteLoad)->Unit(benchmark::kMillisecond);

void BM_ListPostMoveFirstToEnd(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    state.PauseTiming();
    f.list.Load(1);
    f.list.MoveItem(0, kRows - 1);
    state.ResumeTiming();
    f.list.Post(nullptr, 0);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListPostMoveFirstToEnd)->Unit(benchmark::kMillisecond);

void BM_SqlitePostMoveFirstToEnd(benchmark::State& state) {
  std::vector<std::string> statements;
  {
    Fixture f;
    f.list.Load(1);
    f.list.MoveItem(0, kRows - 1);
    DB_OLD::CSQL_ListUpdate update(&f.list, nullptr);
    update.BuildSQLCommands();
    for (int i = 0; i < update.GetStatements()->Count(); ++i)
      statements.push_back(update.GetStatements()->Strings(i).ToUtf8());
  }
  if (statements.size() != size_t(kRows)) state.SkipWithError("one update per moved row expected");
  sqlite3* db = nullptr;
  sqlite3_open(File().c_str(), &db);
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& sql : statements) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st, nullptr);
      sqlite3_step(st);
      sqlite3_finalize(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqlitePostMoveFirstToEnd)->Unit(benchmark::kMillisecond);

}  // namespace
