// Parameters of a statement by name.
#pragma once

#include <map>

#include "platform/data/Data_db.h"

namespace DB {

// The parameters of a TParams by name (case ignored). A name that comes twice raises
// EDatabaseError. The map does not own the parameters.
class CParamMap {
 public:
  explicit CParamMap(Data::Db::TParams* params);
  CParamMap(const CParamMap&) = delete;
  CParamMap& operator=(const CParamMap&) = delete;

  // Null when there is none of that name.
  Data::Db::TParam* Find(const System::UnicodeString& name) const;
  int Count() const { return int(map_.size()); }

 private:
  std::map<System::UnicodeString, Data::Db::TParam*> map_;
};

}  // namespace DB
