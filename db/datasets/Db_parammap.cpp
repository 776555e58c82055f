#include "db/datasets/Db_parammap.h"

namespace DB {

CParamMap::CParamMap(Data::Db::TParams* params) {
  if (!params) return;
  for (int i = 0; i < params->Count(); ++i) {
    Data::Db::TParam* p = params->Items(i);
    if (!map_.emplace(p->Name().UpperCase(), p).second)
      throw Data::Db::EDatabaseError(u"Duplicate parameter name: '" + p->Name() + u"'");
  }
}

Data::Db::TParam* CParamMap::Find(const System::UnicodeString& name) const {
  const auto it = map_.find(name.UpperCase());
  return it == map_.end() ? nullptr : it->second;
}

}  // namespace DB
