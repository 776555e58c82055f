// The virtual query over a 100,000-row embedded Firebird table: opening it and reading its
// first page (the ID list and one batch), beside the same SELECT of all columns fetched
// through the ISC API; and paging through 1,000 records, with the batch statements counted
// in the connection's statement log (one per 25 records is the design).
#include <benchmark/benchmark.h>

#include "bench/FbBench.h"
#include "db/datasets/Db_virtualquery.h"

namespace {

constexpr int kRows = 100000;

// The file, made once per run.
const QxBench::FbBenchFile& Fb() {
  static QxBench::FbBenchFile f(
      "virtualquery_bench",
      {u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20), STREET VARCHAR(40), "
       u"X DOUBLE PRECISION, D DATE)",
       u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
       u"INSERT INTO T VALUES (:I, 'name' || MOD(:I, 1000), 'street ' || :I || ' in town', "
       u"MOD(:I * 7919, 1000) / 10.0, DATEADD(MOD(:I, 3650) DAY TO DATE '2023-03-15')); I = I + 1; END END"});
  return f;
}

struct Connection {
  Uni::TUniConnection con{nullptr};
  Connection() {
    con.SetProviderName(u"InterBase");
    con.SetDatabase(System::UnicodeString(System::UTF8String(Fb().path.c_str())));
    con.Connect();
  }
};

void Setup(DB::TDB_VirtualQuery& vq, Uni::TUniConnection& con) {
  vq.setConnection(&con);
  vq.setKeyField(u"ID");
  vq.BeginSQLChange();
  vq.setSQL_Table(u"T");
  vq.setSQL_Sorting(u"ID");
  vq.setSQL_Sorted(true);
  vq.EndSQLChange(false);
}

void ReadRecord(DB::TDB_VirtualQuery& vq) {
  for (int f = 0; f < vq.FieldCount(); ++f) benchmark::DoNotOptimize(vq.Fields(f)->AsVariant());
}

void BM_VirtualQueryOpenFirstPage(benchmark::State& state) {
  Connection c;
  for (auto _ : state) {
    DB::TDB_VirtualQuery vq(nullptr);
    Setup(vq, c.con);
    vq.Open();
    for (int i = 0; i < 25 && !vq.Eof(); ++i) {
      ReadRecord(vq);
      if (i < 24) vq.Next();
    }
    if (vq.RecordCount() != kRows) state.SkipWithError("row count");
  }
}

void BM_IscSelectAll(benchmark::State& state) {
  const int64_t rows = QxBench::IscSelectAll(state, Fb().path, "SELECT ID, NAME, STREET, X, D FROM T ORDER BY ID");
  if (rows >= 0 && rows != kRows * int64_t(state.iterations())) state.SkipWithError("row count");
}

// Paging down through 1,000 records; "batches" is the number of batch statements a pass
// ran, "recordsPerBatch" the records read per batch statement.
void BM_VirtualQueryPaging(benchmark::State& state) {
  Connection c;
  double batches = 0;
  for (auto _ : state) {
    DB::TDB_VirtualQuery vq(nullptr);
    Setup(vq, c.con);
    c.con.StatementLog().Clear();
    c.con.StatementLog().SetEnabled(true);
    vq.Open();
    for (int i = 0; i < 1000 && !vq.Eof(); ++i) {
      ReadRecord(vq);
      if (i < 999) vq.Next();
    }
    c.con.StatementLog().SetEnabled(false);
    int n = 0;
    for (const Uni::TUniLogEntry& e : c.con.StatementLog().Entries()) {
      if (e.Kind != Uni::ulkStatement || e.Text.Pos(u" in (?") == 0) continue;
      bool any = false;
      for (const System::Variant& v : e.Params) any = any || !(v.IsNull() || v.IsEmpty());
      if (any) ++n;
    }
    batches = n;
  }
  state.counters["batches"] = batches;
  state.counters["recordsPerBatch"] = batches > 0 ? 1000.0 / batches : 0;
}

BENCHMARK(BM_VirtualQueryOpenFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IscSelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VirtualQueryPaging)->Unit(benchmark::kMillisecond);

}  // namespace
