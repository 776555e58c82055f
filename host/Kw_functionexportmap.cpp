/*
 * Keeps one module-wide map from "Class.Method" to a function address. The first registration
 * creates it; a lookup does not, and gives null while there is none.
 */
#include "host/Kw_functionexportmap.h"

#include <memory>

namespace KW {

namespace {

// Construct on first registration; destroyed with the module.
std::unique_ptr<CFunctionExportMap>& Holder() {
  // Built on the first call, so static initialisers of different units may register in any order.
  static std::unique_ptr<CFunctionExportMap> map;
  return map;
}

// A null name counts as empty: null and "Init" give ".Init".
UnicodeString KeyOf(const char* className, const char* methodName) {
  return UnicodeString(className ? className : "") + u"." + UnicodeString(methodName ? methodName : "");
}

}  // namespace

void* CFunctionExportMap::Find(const UnicodeString& key) const {
  auto it = FMap.find(key);
  return it == FMap.end() ? nullptr : it->second;
}

void RegisterFunction(void* function, const char* className, const char* methodName) {
  auto& map = Holder();
  if (!map) map = std::make_unique<CFunctionExportMap>();
  map->Add(KeyOf(className, methodName), function);
}

void* GetFunction(const char* className, const char* methodName) {
  const auto& map = Holder();
  if (!map) return nullptr;
  return map->Find(KeyOf(className, methodName));
}

const CFunctionExportMap* FunctionExportMap() { return Holder().get(); }

}  // namespace KW
