/*
 * Finds a dataset's connection by trying the UniDAC base class, then the virtual query; a null
 * dataset fails both casts.
 */
#include "db/access/Db_connection.h"

#include "db/datasets/Db_virtualquery.h"
#include "platform/data/Data_uniquery.h"

namespace DB {

Uni::TUniConnection* GetConnection(Data::Db::TDataSet* dataSet) {
  if (auto* uni = dynamic_cast<Uni::TCustomUniDataSet*>(dataSet)) return uni->Connection();
  if (auto* virtualQuery = dynamic_cast<TDB_VirtualQuery*>(dataSet)) return virtualQuery->getConnection();
  return nullptr;
}

}  // namespace DB
