// The query interface of a real query: fetch progress, wait cursor, fetch counts and the
// cached updates of its TDB_RealQuery.
#pragma once

#include "db/access/Db_giquery.h"
#include "db/datasets/Db_realquery.h"

namespace DB {

class AIQuery::CIRealQuery : public GIQuery<TDB_RealQuery> {
 public:
  // Kind "RealQuery"; not owned.
  explicit CIRealQuery(TDB_RealQuery* query);

  bool getShowFetchProgressDialog() override { return Query->ShowFetchProgressDialog; }
  void setShowFetchProgressDialog(bool value) override { Query->ShowFetchProgressDialog = value; }
  bool getShowSQLWaitCursor() override { return Query->ShowSQLWaitCursor; }
  void setShowSQLWaitCursor(bool value) override { Query->ShowSQLWaitCursor = value; }
  bool getFetchCanceled() override { return Query->FetchCanceled; }
  int getFetchedRecordCount() override { return Query->getFetchedRecordCount(); }
  bool getCachedUpdates() override { return Query->CachedUpdates(); }
  bool GetUpdatesPending() override { return Query->UpdatesPending(); }
  void ApplyUpdates() override { Query->ApplyUpdates(); }
  void CommitUpdates() override { Query->CommitUpdates(); }
  void CancelUpdates() override { Query->CancelUpdates(); }
};

}  // namespace DB
