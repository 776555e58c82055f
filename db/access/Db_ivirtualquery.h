// The query interface of a virtual query: no fetch progress, wait cursor or fetch
// cancelling of its own; its record cache is cleared and refreshed through it.
#pragma once

#include "db/access/Db_giquery.h"
#include "db/datasets/Db_virtualquery.h"

namespace DB {

class AIQuery::CIVirtualQuery : public GIQuery<TDB_VirtualQuery> {
 public:
  // Kind "VirtualQuery"; not owned.
  explicit CIVirtualQuery(TDB_VirtualQuery* query);

  bool getShowFetchProgressDialog() override { return false; }
  void setShowFetchProgressDialog(bool) override {}
  bool getShowSQLWaitCursor() override { return true; }
  void setShowSQLWaitCursor(bool) override {}
  bool getFetchCanceled() override { return false; }
  int getFetchedRecordCount() override { return 0; }
  bool IsVirtual() override { return true; }
  void ClearRecordCache() override { Query->ClearRecordCache(); }
  bool RefreshRecordOf(int64_t id, EUpdateStatus status) override {
    Query->RefreshRecordOf(id, status);
    return true;
  }
};

}  // namespace DB
