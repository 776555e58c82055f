// What the Firebird benchmarks share: their embedded file, and the reference walk of one
// SELECT of five columns fetched row by row through the ISC API directly.
#pragma once

#include <benchmark/benchmark.h>
#include <ibase.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/data/Data_firebird.h"

namespace QxBench {

// An embedded file in a new temporary folder (removed with the object), made by the
// statements; the engine's lock and temporary files go in that folder too.
struct FbBenchFile {
  std::string dir, path;
  FbBenchFile(const char* name, std::initializer_list<System::UnicodeString> statements) {
    std::string tmpl = std::string("/tmp/") + name + "XXXXXX";
    dir = mkdtemp(tmpl.data());
    path = dir + "/" + name + ".fdb";
    setenv("FIREBIRD_LOCK", dir.c_str(), 1);
    setenv("FIREBIRD_TMP", dir.c_str(), 1);
    Data::Firebird::TFbConnectParams p;
    p.Database = System::UnicodeString(System::UTF8String(path.c_str()));
    auto c = Data::Firebird::TFbConnection::Create(p);
    for (const System::UnicodeString& sql : statements) c->ExecuteImmediate(sql);
  }
  ~FbBenchFile() { std::filesystem::remove_all(dir); }
  FbBenchFile(const FbBenchFile&) = delete;
  FbBenchFile& operator=(const FbBenchFile&) = delete;
};

// Runs sql (five columns) once per iteration on the embedded file; the rows fetched over all
// passes, or -1 (the state told) when the file cannot be attached.
inline int64_t IscSelectAll(benchmark::State& state, const std::string& path, const char* sql) {
  ISC_STATUS_ARRAY st;
  isc_db_handle db = 0;
  const char dpb[] = {
      isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A', isc_dpb_lc_ctype, 4, 'U', 'T', 'F', '8'};
  if (isc_attach_database(st, 0, path.c_str(), &db, short(sizeof dpb), dpb)) {
    state.SkipWithError("attach");
    return -1;
  }
  std::vector<char> daBuffer(XSQLDA_LENGTH(5));
  auto* da = reinterpret_cast<XSQLDA*>(daBuffer.data());
  da->version = SQLDA_VERSION1;
  da->sqln = 5;
  int64_t rows = 0;
  for (auto _ : state) {
    isc_tr_handle tr = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    isc_start_transaction(st, &tr, 1, &db, short(sizeof tpb), tpb);
    isc_stmt_handle stmt = 0;
    isc_dsql_allocate_statement(st, &db, &stmt);
    isc_dsql_prepare(st, &tr, &stmt, 0, sql, 3, da);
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
  }
  isc_detach_database(st, &db);
  return rows;
}

}  // namespace QxBench
