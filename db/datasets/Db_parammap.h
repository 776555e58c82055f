// Parameters of a statement by name.
#pragma once

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_strings.h"

namespace DB {

// The parameters of a TParams by name (case ignored), in a sorted string list that holds
// each parameter as the object of its name. A name that comes twice raises the list's
// EStringListError; the names added before it stay. The map owns only its list.
class CParamMap {
 public:
  CParamMap();
  explicit CParamMap(Data::Db::TParams* params);
  ~CParamMap();
  CParamMap(const CParamMap&) = delete;
  CParamMap& operator=(const CParamMap&) = delete;

  // The parameters in collection order, in place of the present ones (null: none).
  void Assign(Data::Db::TParams* params);
  void Add(Data::Db::TParam* param);
  // Null when there is none of that name.
  Data::Db::TParam* Find(const System::UnicodeString& name) const;
  int Count() const { return FList->Count(); }

 private:
  System::Classes::TStringList* FList;
};

}  // namespace DB
