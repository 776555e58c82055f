/*
 * Keeps one map from id to text for the process, with each access made under the mutex beside it.
 */
#include "platform/rtl/Rtl_resstr.h"

#include <map>
#include <mutex>

namespace System::Sysutils {

namespace {

struct Table {
  std::mutex m;
  std::map<int, UnicodeString> texts;
};

Table& TheTable() {
  static Table t;
  return t;
}

}  // namespace

UnicodeString LoadStr(int ident) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.m);
  auto it = t.texts.find(ident);
  // The result is built before the guard unlocks, so no other thread can replace the entry
  // meanwhile.
  return it == t.texts.end() ? UnicodeString() : it->second;
}

void RegisterResourceString(int ident, const UnicodeString& text) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.m);
  t.texts[ident] = text;
}

void UnregisterResourceString(int ident) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.m);
  // Erasing an id that is absent does nothing.
  t.texts.erase(ident);
}

}  // namespace System::Sysutils
