// The add-in's function export map: every entry point the host may call, keyed
// class name + "." + method name (ordinal, case-sensitive). Filled by the static initialisers
// of the framework classes; the host looks entries up through entry 0 of the add-in function
// table (KW::GetFunction).
#pragma once

#include <map>
#include <type_traits>

#include "host/Aw_hostabi.h"

namespace KW {

using System::UnicodeString;

class CFunctionExportMap {
 public:
  void Add(const UnicodeString& key, void* function) { FMap[key] = function; }
  void* Find(const UnicodeString& key) const;
  int Count() const { return int(FMap.size()); }

 private:
  std::map<UnicodeString, void*> FMap;
};

// Enters a function; an entry under the same names is replaced.
void RegisterFunction(void* function, const char* className, const char* methodName);
// The registered function or null (also before anything was registered).
void* GetFunction(const char* className, const char* methodName);
// The map, null before the first registration (for tests).
const CFunctionExportMap* FunctionExportMap();

// Enters entry Class.Method as the type its interface header declares.
template <AW::AbiName Class, AW::AbiName Method>
void RegisterFunction(std::type_identity_t<AW::AddInEntryType<Class, Method>> function) {
  RegisterFunction(reinterpret_cast<void*>(function), Class.Text, Method.Text);
}

}  // namespace KW
