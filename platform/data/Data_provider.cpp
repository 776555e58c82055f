/*
 * Keeps one process-wide, mutex-guarded list of database providers, filled with the built-in ones
 * on first use, and finds or replaces entries by name regardless of case.
 */
#include "platform/data/Data_provider.h"

#include "platform/data/Data_firebird.h"

#include <mutex>

namespace Uni {

namespace {

struct Registry {
  std::mutex lock;
  std::vector<std::shared_ptr<TUniProvider>> providers;
};

Registry& TheRegistry() {
  // C++ runs this initializer once even when two threads arrive together, so filling the list
  // needs no lock.
  static Registry* registry = [] {
    auto* r = new Registry;  // outlives every connection closed at exit
    r->providers.push_back(MakeSQLiteProvider());
    r->providers.push_back(MakeInterBaseProvider());
    r->providers.push_back(MakeSQLServerStandIn());
    return r;
  }();
  return *registry;
}

}  // namespace

void RegisterUniProvider(std::shared_ptr<TUniProvider> provider) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  for (auto& p : r.providers)
    if (p->Name().CompareIC(provider->Name()) == 0) {
      // Holders of the replaced provider keep it alive through their own shared_ptr.
      p = std::move(provider);
      return;
    }
  r.providers.push_back(std::move(provider));
}

std::shared_ptr<TUniProvider> FindUniProvider(const UnicodeString& name) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  for (auto& p : r.providers)
    if (p->Name().CompareIC(name) == 0) return p;
  return nullptr;
}

}  // namespace Uni
