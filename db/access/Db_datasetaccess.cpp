#include "db/access/Db_datasetaccess.h"

#include "db/access/Db_iquery.h"

namespace DB {

ASQLSelectBuilder* GetSQLBuilder(Data::Db::TDataSet* ds) {
  AIQuery* query = AIQuery::Get(ds);
  return query ? query->getSQLBuilder() : nullptr;
}

int CountRecords(Data::Db::TDataSet* ds) { return ds ? ds->RecordCount() : 0; }

int FetchedRecordCount(Data::Db::TDataSet* ds) {
  if (AIQuery* query = AIQuery::Get(ds)) return query->getFetchedRecordCount();
  return ds ? ds->RecordCount() : 0;
}

}  // namespace DB
