#include "db/access/Db_iquery.h"

#include <map>

namespace DB {

namespace {
std::map<Data::Db::TDataSet*, AIQuery*>& Registry() {
  static std::map<Data::Db::TDataSet*, AIQuery*> registry;
  return registry;
}
}  // namespace

AIQuery::~AIQuery() = default;

bool AIQuery::IsVirtual() { return false; }

void AIQuery::Register(TDataSet* dataSet, AIQuery* query) {
  if (!dataSet) return;
  if (query)
    Registry()[dataSet] = query;
  else
    Registry().erase(dataSet);
}

AIQuery* AIQuery::Get(TDataSet* dataSet) {
  if (!dataSet) return nullptr;
  auto it = Registry().find(dataSet);
  return it == Registry().end() ? nullptr : it->second;
}

}  // namespace DB
