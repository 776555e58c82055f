/*
 * Finds parameters by name through a sorted string list whose object slots hold the bare pointers.
 * The parameters must therefore outlive the map or be replaced through Assign.
 */
#include "db/datasets/Db_parammap.h"

namespace DB {

using Data::Db::TParam;

CParamMap::CParamMap() : FList(new System::Classes::TStringList()) {
  // The list checks for duplicates only while it is sorted, so dupError depends on this line.
  FList->SetSorted(true);
  FList->SetDuplicates(System::Classes::dupError);
}

// The delegated constructor has completed by the time Assign runs, so if Assign throws, the
// destructor still frees FList.
CParamMap::CParamMap(Data::Db::TParams* params) : CParamMap() { Assign(params); }

CParamMap::~CParamMap() { delete FList; }

void CParamMap::Assign(Data::Db::TParams* params) {
  FList->Clear();
  if (!params) return;
  for (int i = 0; i < params->Count(); ++i) Add(params->Items(i));
}

// The parameters are no TObjects: the object slot carries the pointer as it is.
void CParamMap::Add(TParam* param) { FList->AddObject(param->Name(), reinterpret_cast<System::TObject*>(param)); }

TParam* CParamMap::Find(const System::UnicodeString& name) const {
  int index;
  return FList->Find(name, index) ? reinterpret_cast<TParam*>(FList->Objects(index)) : nullptr;
}

}  // namespace DB
