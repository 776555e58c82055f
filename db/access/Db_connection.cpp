#include "db/access/Db_connection.h"

#include "platform/data/Data_uniquery.h"

namespace DB {

Uni::TUniConnection* GetConnection(Data::Db::TDataSet* dataSet) {
  if (auto* uni = dynamic_cast<Uni::TCustomUniDataSet*>(dataSet)) return uni->Connection();
  return nullptr;
}

}  // namespace DB
