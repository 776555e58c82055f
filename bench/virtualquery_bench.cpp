// The virtual query over a 100,000-row embedded Firebird table: opening it and reading its
// first page (the ID list and one batch), beside the same SELECT of all columns fetched
// through the ISC API; and paging through 1,000 records, with the batch statements counted
// in the connection's statement log (one per 25 records is the design).
#include <benchmark/benchmark.h>
#include <ibase.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "db/datasets/Db_virtualquery.h"
#include "platform/data/Data_firebird.h"

namespace {

constexpr int kRows = 100000;

// The file, made once per run in a temporary folder (removed at exit); the engine's lock and
// temporary files go there too.
struct FbFile {
  std::string dir, path;
  FbFile() {
    char tmpl[] = "/tmp/virtualquery_benchXXXXXX";
    dir = mkdtemp(tmpl);
    path = dir + "/vq.fdb";
    setenv("FIREBIRD_LOCK", dir.c_str(), 1);
    setenv("FIREBIRD_TMP", dir.c_str(), 1);
    Data::Firebird::TFbConnectParams p;
    p.Database = System::UnicodeString(System::UTF8String(path.c_str()));
    auto c = Data::Firebird::TFbConnection::Create(p);
    c->ExecuteImmediate(
        u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20), STREET VARCHAR(40), "
        u"X DOUBLE PRECISION, D DATE)");
    c->ExecuteImmediate(
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
        u"INSERT INTO T VALUES (:I, 'name' || MOD(:I, 1000), 'street ' || :I || ' in town', "
        u"MOD(:I * 7919, 1000) / 10.0, DATEADD(MOD(:I, 3650) DAY TO DATE '2023-03-15')); I = I + 1; END END");
  }
  ~FbFile() { std::filesystem::remove_all(dir); }
};

const FbFile& Fb() {
  static FbFile f;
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
  const std::string path = Fb().path;
  ISC_STATUS_ARRAY st;
  isc_db_handle db = 0;
  const char dpb[] = {isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A',
                      isc_dpb_lc_ctype, 4, 'U', 'T', 'F', '8'};
  if (isc_attach_database(st, 0, path.c_str(), &db, short(sizeof dpb), dpb)) {
    state.SkipWithError("attach");
    return;
  }
  std::vector<char> daBuffer(XSQLDA_LENGTH(5));
  auto* da = reinterpret_cast<XSQLDA*>(daBuffer.data());
  da->version = SQLDA_VERSION1;
  da->sqln = 5;
  for (auto _ : state) {
    int64_t rows = 0;
    isc_tr_handle tr = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    isc_start_transaction(st, &tr, 1, &db, short(sizeof tpb), tpb);
    isc_stmt_handle stmt = 0;
    isc_dsql_allocate_statement(st, &db, &stmt);
    isc_dsql_prepare(st, &tr, &stmt, 0, "SELECT ID, NAME, STREET, X, D FROM T ORDER BY ID", 3, da);
    std::vector<std::vector<char>> buffers(5);
    short nulls[5];
    for (int c = 0; c < 5; ++c) {
      buffers[size_t(c)].assign(size_t(da->sqlvar[c].sqllen) + 2, '\0');
      da->sqlvar[c].sqldata = buffers[size_t(c)].data();
      da->sqlvar[c].sqlind = &nulls[c];
    }
    isc_dsql_execute(st, &tr, &stmt, 3, nullptr);
    while (isc_dsql_fetch(st, &stmt, 3, da) == 0) {
      for (int c = 0; c < 5; ++c) benchmark::DoNotOptimize(*da->sqlvar[c].sqldata);
      ++rows;
    }
    isc_dsql_free_statement(st, &stmt, DSQL_drop);
    isc_commit_transaction(st, &tr);
    if (rows != kRows) state.SkipWithError("row count");
  }
  isc_detach_database(st, &db);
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
