// N customers written through the add-in's database object and the host's record store
// (CreateRecord, three setters, Save), against raw prepared SQLite INSERTs of the same rows;
// each run in one transaction on a fresh file.
// Goal: the record path reaches at least 10% of the raw rate (items per second).
// Measured (Release, 2000 rows, shared 8-core machine): records 84k/s, raw 695k/s: 12%.
//
// The record store opened on a database that has the host's whole schema (what every host start
// does), against one catalogue query through sqlite3's C API on the same connection.
// Goal: the store's schema check within 2x the catalogue query.
// Measured (Release, 549 classes, 404 tables and views, shared machine under load, medians of
// 10 to 20 repetitions): 79 to 155 us against 50 to 112 us, 1.1x to 1.9x (1.4x interleaved);
// with one exists query per table and a key scan at every open it was 11.6 ms.
//
// A progress bar stepped 1,000 times within one pass of the message loop, the pass that follows
// included; paints_per_pass counts the bar's paint events in it. Goal: one.
// Measured (Release): 1 paint, 0.99 ms; painting at every visible step it was 41 paints, 8.5 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/Aw_addin.h"
#include "host/Aw_handshake.h"
#include "host/ro/Aw_rodatabase.h"
#include "host/ro/Aw_roobject.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_comctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "tavero/Host.h"
#include "tavero/Host_database.h"
#include "tavero/Host_store.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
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

// One SQLite connection to a file holding the host's whole schema, made once.
std::shared_ptr<Data::Sqlite::TSQLiteConnection> SchemaConnection() {
  static std::shared_ptr<Data::Sqlite::TSQLiteConnection> connection = [] {
    const std::string file = FreshFile("schema.db");
    auto c = std::make_shared<Data::Sqlite::TSQLiteConnection>(System::UnicodeString(System::UTF8String(file.c_str())));
    Tavero::RecordStore made(Tavero::OpenSqliteStore(c));
    return c;
  }();
  return connection;
}

void BM_CreateSchemaStanding(benchmark::State& state) {
  auto connection = SchemaConnection();
  for (auto _ : state) {
    Tavero::RecordStore store(Tavero::OpenSqliteStore(connection));
    benchmark::DoNotOptimize(&store);
  }
  state.counters["classes"] = double(Tavero::HostSchema().Classes().size());
}

void BM_CatalogueQueryRaw(benchmark::State& state) {
  sqlite3* db = SchemaConnection()->Handle();
  size_t rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "select name from sqlite_master where type in ('table', 'view')", -1, &stmt, nullptr);
    std::vector<std::string> names;
    while (sqlite3_step(stmt) == SQLITE_ROW)
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                         size_t(sqlite3_column_bytes(stmt, 0)));
    sqlite3_finalize(stmt);
    rows = names.size();
    benchmark::DoNotOptimize(names.data());
  }
  state.counters["names"] = double(rows);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  long long paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A shown form with a progress bar, offscreen.
struct ProgressSetup {
  ProgressSetup() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char* argv[] = {const_cast<char*>("host_records_bench"), nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    Vcl::Forms::InitApplication();
    form = std::make_unique<Vcl::Forms::TForm>(nullptr);
    form->SetBounds(0, 0, 400, 80);
    bar = new Vcl::Comctrls::TProgressBar(form.get());
    bar->SetParent(form.get());
    bar->SetBounds(8, 8, 380, 20);
    form->Show();
    Vcl::Forms::Application->ProcessMessages();
    bar->QtWidget()->installEventFilter(&counter);
  }
  std::unique_ptr<QApplication> app;
  std::unique_ptr<Vcl::Forms::TForm> form;
  Vcl::Comctrls::TProgressBar* bar = nullptr;
  PaintCounter counter;
};

void BM_ProgressThousandStepsOnePass(benchmark::State& state) {
  static ProgressSetup s;
  s.bar->SetMax(1000);
  long long paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.bar->SetPosition(0);
    Vcl::Forms::Application->ProcessMessages();
    const long long before = s.counter.paints;
    state.ResumeTiming();
    for (int i = 1; i <= 1000; ++i) s.bar->SetPosition(i);
    Vcl::Forms::Application->ProcessMessages();
    paints += s.counter.paints - before;
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["paints_per_pass"] = double(paints) / double(state.iterations());
}

BENCHMARK(BM_CreateSchemaStanding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CatalogueQueryRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgressThousandStepsOnePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CustomersThroughRecords)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomersRawSqlite)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
