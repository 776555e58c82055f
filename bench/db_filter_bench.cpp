// The condition-list filter generator's text at work on 100,000 rows.
// - SQL kind: the generated WHERE with the ORDER BY of a sort key list, opened and scanned
//   through a TDB_Query on a SQLite file, beside the same SELECT prepared, stepped and read
//   through sqlite3's C API. Goal: within 2 times sqlite3's time.
// - DataSet kind: the generated filter and the sort component's index ("CTL_SQL_Order", set by
//   AssignSortingTo) on a 100,000-row memory table, scanned, beside the same WHERE and ORDER BY
//   through sqlite3's C API. Goal: within 3 times sqlite3's time.
//
// Figures (Release, 15-core machine shared with other builds, so the times swing), medians of
// nine runs with --benchmark_min_time=0.3 --benchmark_enable_random_interleaving=true:
//   BM_GeneratedWhereThroughTDBQuery  41.6 ms   40,100 rows   1.4 times (45.0 beside 28.1 in
//   BM_GeneratedWhereThroughSqlite    29.5 ms   another run: 1.6 times)
//   BM_DataSetFilterOnMemTable        92.0 ms   2.7 times (busy machine; 61.2 beside 22.3 on a
//   BM_DataSetFilterThroughSqlite     33.8 ms   quieter one, also 2.7 times)
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "db/access/Udac_query.h"
#include "db/datasets/Db_memtable.h"
#include "db/filter/C_db_oldfiltergenerator.h"
#include "db/filter/Db_querysorting.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "platform/textrepo/TextRepo.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;

constexpr int kRows = 100000;

std::string Folder() {
  static const std::string folder = [] {
    std::string f = (std::filesystem::temp_directory_path() / ("db_filter_bench_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(f + "/texts/en");
    std::ofstream(f + "/texts/en/db.ids") << "[ids_DB]\n"
                                             "kIDS_Filter_Sel_Op1=equal,unequal\n"
                                             "kIDS_Filter_Sel_Op2=equal,unequal,greater,ge,less,le\n"
                                             "kIDS_Filter_Sel_Op3=equal,unequal,greater,ge,less,le,like,notlike\n"
                                             "kIDS_Filter_Sel_Join=or,and\n"
                                             "kIDS_Filter_Sel_Bool=no,yes\n";
    TVR_IDS::Load(UnicodeString(System::UTF8String(f.c_str())) + u"/texts", u"en");
    return f;
  }();
  return folder;
}

std::string DbFile() {
  static const std::string file = [] {
    const std::string f = Folder() + "/t.db";
    sqlite3* db = nullptr;
    sqlite3_open(f.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20), N INTEGER, X DOUBLE PRECISION);"
                 "WITH RECURSIVE C(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM C WHERE I < 100000) "
                 "INSERT INTO T SELECT I, 'name' || (I % 1000), I % 500, (I * 7919 % 1000) / 10.0 FROM C;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return f;
  }();
  return file;
}

// The same rows in a memory table.
DB::TDB_MemTable& MemTable() {
  static std::unique_ptr<DB::TDB_MemTable> t = [] {
    auto m = std::make_unique<DB::TDB_MemTable>(nullptr);
    m->FieldDefs().Add(u"ID", ftLargeint);
    m->FieldDefs().Add(u"NAME", ftString, 20);
    m->FieldDefs().Add(u"N", ftInteger);
    m->FieldDefs().Add(u"X", ftFloat);
    m->Open();
    m->SetEnableVersioning(false);
    {
      DB::CkbmSetState load(m.get(), mtstLoad);
      for (int i = 1; i <= kRows; ++i) {
        m->Append();
        m->FieldByName(u"ID")->SetAsLargeInt(i);
        m->FieldByName(u"NAME")->SetAsString(u"name" + System::Sysutils::IntToStr(i % 1000));
        m->FieldByName(u"N")->SetAsInteger(i % 500);
        m->FieldByName(u"X")->SetAsFloat((i * 7919 % 1000) / 10.0);
        m->Post();
      }
    }
    m->First();
    return m;
  }();
  return *t;
}

// N between 100 and 299, or NAME name7 with a small X: 40,100 rows.
UnicodeString Filter(TDataSet* fields, EFilterKind kind) {
  Folder();  // the operator and join labels
  TDataSource source(nullptr);
  source.SetDataSet(fields);
  TDB_OldFilterGenerator gen(nullptr);
  gen.FilterKind = kind;
  gen.setDataSource(&source);
  gen.Init();
  gen.AddOldCondition2(u"N", u">=", DB::ofctValue, u"100", u"AND", 0, false);
  gen.AddOldCondition2(u"N", u"<", DB::ofctValue, u"300", u"OR", 0, false);
  gen.AddOldCondition2(u"NAME", u"=", DB::ofctValue, u"name7", u"AND", 0, false);
  gen.AddOldCondition2(u"X", u"<", DB::ofctValue, u"50", u"AND", 0, false);
  return gen.SqlFilter;
}

const UnicodeString& SqlWhere() {
  static const UnicodeString where = [] {
    Uni::TUniConnection c(nullptr);
    c.SetProviderName(u"SQLite");
    c.SetDatabase(UnicodeString(System::UTF8String(DbFile().c_str())));
    c.Connect();
    Uni::TUniQuery q(nullptr);
    q.SetConnection(&c);
    q.SQL()->SetText(u"SELECT ID, NAME, N, X FROM T WHERE 1 = 0");
    q.Open();
    return Filter(&q, EFilterKind::SQL);
  }();
  return where;
}

// N descending, then ID.
const DB::CQuerySorting& Sorting() {
  static const DB::CQuerySorting sorting = [] {
    DB::CQuerySorting s;
    s.push_back(DB::CColumnSorting(u"N", 1));
    s.push_back(DB::CColumnSorting(u"ID", 0));
    return s;
  }();
  return sorting;
}

UnicodeString OrderBy() { return u" ORDER BY " + Sorting().GetSQL_Sorting(); }

std::string Utf8(const UnicodeString& u) { return System::CodePage::Utf16ToUtf8(u.str()); }

int64_t ScanSqlite(const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DbFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
  int64_t rows = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
    benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
    benchmark::DoNotOptimize(sqlite3_column_int(st, 2));
    benchmark::DoNotOptimize(sqlite3_column_double(st, 3));
    ++rows;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

void ReadRecord(TDataSet& ds) {
  for (int f = 0; f < ds.FieldCount(); ++f) benchmark::DoNotOptimize(ds.Fields(f)->AsVariant());
}

void BM_GeneratedWhereThroughTDBQuery(benchmark::State& state) {
  Uni::TUniConnection c(nullptr);
  c.SetProviderName(u"SQLite");
  c.SetDatabase(UnicodeString(System::UTF8String(DbFile().c_str())));
  c.Connect();
  const UnicodeString sql = u"SELECT ID, NAME, N, X FROM T WHERE " + SqlWhere() + OrderBy();
  int64_t rows = 0;
  for (auto _ : state) {
    UDAC::TDB_Query q(nullptr);
    q.SetConnection(&c);
    q.SQL()->SetText(sql);
    q.Open();
    rows = 0;
    for (; !q.Eof(); q.Next(), ++rows) ReadRecord(q);
    q.Close();
  }
  if (rows != 40100) state.SkipWithError("row count");
  state.counters["rows"] = double(rows);
}

void BM_GeneratedWhereThroughSqlite(benchmark::State& state) {
  const std::string sql = Utf8(u"SELECT ID, NAME, N, X FROM T WHERE " + SqlWhere() + OrderBy());
  int64_t rows = 0;
  for (auto _ : state) rows = ScanSqlite(sql);
  if (rows != 40100) state.SkipWithError("row count");
  state.counters["rows"] = double(rows);
}

void BM_DataSetFilterOnMemTable(benchmark::State& state) {
  DB::TDB_MemTable& m = MemTable();
  const UnicodeString filter = Filter(&m, EFilterKind::DataSet);
  int64_t rows = 0;
  for (auto _ : state) {
    m.SetFiltered(false);
    m.SetFilter(filter);
    m.SetFiltered(true);
    DB::AssignSortingTo(&m, Sorting(), false);
    rows = 0;
    for (m.First(); !m.Eof(); m.Next(), ++rows) ReadRecord(m);
  }
  m.SetFiltered(false);
  if (rows != 40100) state.SkipWithError("row count");
  state.counters["rows"] = double(rows);
}

void BM_DataSetFilterThroughSqlite(benchmark::State& state) {
  const std::string sql = Utf8(u"SELECT ID, NAME, N, X FROM T WHERE " + SqlWhere() + OrderBy());
  int64_t rows = 0;
  for (auto _ : state) rows = ScanSqlite(sql);
  if (rows != 40100) state.SkipWithError("row count");
  state.counters["rows"] = double(rows);
}

BENCHMARK(BM_GeneratedWhereThroughTDBQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedWhereThroughSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSetFilterOnMemTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSetFilterThroughSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
