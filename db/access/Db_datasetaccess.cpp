#include "db/access/Db_datasetaccess.h"

#include "db/access/Db_iquery.h"
#include "db/access/Udac_query.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"

namespace DB {

ASQLSelectBuilder* GetSQLBuilder(Data::Db::TDataSet* ds) {
  if (auto* query = dynamic_cast<UDAC::TDB_Query*>(ds)) return query->getSQLBuilder();
  AIQuery* query = AIQuery::Get(ds);
  return query ? query->getSQLBuilder() : nullptr;
}

int CountRecords(Data::Db::TDataSet* ds) {
  if (auto* real = dynamic_cast<TDB_RealQuery*>(ds)) return real->CountRecords();
  if (auto* virt = dynamic_cast<TDB_VirtualQuery*>(ds)) {
    int fetched = 0, total = 0;
    virt->CountRecords(fetched, total);
    return total;
  }
  return ds ? ds->RecordCount() : 0;
}

int FetchedRecordCount(Data::Db::TDataSet* ds) {
  if (auto* query = dynamic_cast<UDAC::TDB_Query*>(ds)) return query->getFetchedRecordCount();
  if (auto* virt = dynamic_cast<TDB_VirtualQuery*>(ds)) return virt->getFetchedRecordCount();
  return ds ? ds->RecordCount() : 0;
}

}  // namespace DB
