// N customers written through the add-in's database object and the host's record store
// (CreateRecord, three setters, Save), against raw prepared SQLite INSERTs of the same rows;
// each run in one transaction on a fresh file.
// Goal: the record path reaches at least 10% of the raw rate (items per second).
// Measured (Release, 2000 rows, shared 8-core machine): records 84k/s, raw 695k/s: 12%.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/Aw_addin.h"
#include "host/Aw_handshake.h"
#include "host/ro/Aw_rodatabase.h"
#include "host/ro/Aw_roobject.h"
#include "platform/host/Host.h"
#include "platform/host/Host_database.h"
#ifdef QX_BENCH_RECORD_CLASSES
#include "host/records/Qhro_all.h"
#endif

namespace {

class BenchAddIn : public AW::AAddIn {
 public:
  System::UnicodeString GetAddInName() override { return u"Bench"; }
  System::UnicodeString GetVersionText() override { return u"1.0"; }
  System::UnicodeString GetCopyrightText() override { return u"(c)"; }
  System::UnicodeString GetLogFileNameSuffix() override { return u""; }
  int32_t DoCommandLine(System::NativeInt value) override { return int32_t(value); }
  void Init() override {}
};

#ifdef QX_BENCH_RECORD_CLASSES
using Database = QHRO::AwCDatabase;
Database* NewDatabase() { return new QHRO::AwCDatabase(0); }
#else
// Typed objects as the generated database makes them.
class Database : public AW::CRoDatabase {
 public:
  Database() : AW::CRoDatabase(0, 1) {}
  AW::ARoObject* NewRoObject(QHRO::EClass) override { return new AW::CRoRecord(0, 1); }
};
Database* NewDatabase() { return new Database(); }
#endif

std::string FreshFile(const char* name) {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("qx_records_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  std::string file = dir + "/" + name;
  std::filesystem::remove(file);
  return file;
}

void BM_CustomersThroughRecords(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::string file = FreshFile("records.db");
    Tavero::HostOptions options;
    options.LogFolder = std::filesystem::path(file).parent_path().string() + "/log/";
    options.DatabaseFile = file;
    options.CreateMainForm = false;
    auto host = std::make_unique<Tavero::CHost>(options);
    host->Attach(&FUNDA, &FUNDA_RO, std::filesystem::path(file).parent_path().string() + "/bench.so");
    auto addIn = std::make_unique<BenchAddIn>();
    host->Handshake();
    Tavero::CurrentDatabase();  // the schema is made before the clock runs
    std::unique_ptr<Database> db(NewDatabase());
    const System::AnsiString acronym("Acronym"), number("K-"), memo("A memo");
    state.ResumeTiming();

    db->ClearCaches();
    db->StartTransaction();
    for (int i = 0; i < n; ++i) {
#ifdef QX_BENCH_RECORD_CLASSES
      QHRO::AwCCustomer* c = QHRO::AwCCustomer::CreateRecord(db.get());
      c->SetCUST_NO(number);
      c->SetF_ACRONYM(acronym);
      c->SetMEMO(memo);
#else
      AW::ARoObject* c = db->CreateRecord(static_cast<QHRO::EClass>(1));
      c->SetAString(1, number);
      c->SetAString(2, acronym);
      c->SetAMemo(7, memo);
#endif
      c->Save(true);
    }
    db->Commit();
    db->ClearCaches();

    state.PauseTiming();
    db.reset();
    host.reset();
    addIn.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_CustomersRawSqlite(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::string file = FreshFile("raw.db");
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE CUSTOMER (CUST_ID INTEGER NOT NULL PRIMARY KEY, CUST_NO TEXT, F_ACRONYM TEXT, "
                 "F_DSGN TEXT, F_STREET TEXT, F_ZIP TEXT, F_CITY TEXT, MEMO TEXT)",
                 nullptr, nullptr, nullptr);
    state.ResumeTiming();

    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO CUSTOMER (CUST_ID, CUST_NO, F_ACRONYM, MEMO) VALUES (?, ?, ?, ?)", -1, &stmt,
                       nullptr);
    for (int i = 0; i < n; ++i) {
      sqlite3_bind_int64(stmt, 1, 1000001 + i);
      sqlite3_bind_text(stmt, 2, "K-", -1, SQLITE_STATIC);
      sqlite3_bind_text(stmt, 3, "Acronym", -1, SQLITE_STATIC);
      sqlite3_bind_text(stmt, 4, "A memo", -1, SQLITE_STATIC);
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_CustomersThroughRecords)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomersRawSqlite)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
