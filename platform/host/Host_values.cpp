// The host's values and results objects: link and release only.
#include "platform/host/Host.h"

namespace Tavero {

namespace {

using System::Sysutils::Exception;

// With the class name as a template argument, each instantiation is a plain function that can be
// registered by address. The context is checked before any handle is made.
template <const char* Class>
int32_t NewLink(int32_t context, void* obj) {
  CHost& host = CHost::Current();
  if (context != host.Context()) throw Exception(u"NewLink with a foreign host context");
  int32_t handle = host.NewHandle(std::make_unique<CHostObject>(Class, obj));
  LogCall(std::string(Class) + ".NewLink", {handle});
  return handle;
}

// Logging comes first, so a refused call still shows in the log. A CResults handle given to the
// CValues version throws and is not released.
template <const char* Class>
void DelLink(int32_t handle) {
  LogCall(std::string(Class) + ".DelLink", {handle});
  CHost& host = CHost::Current();
  if (host.Object(handle).ClassName != Class) throw Exception(u"DelLink of a handle of another class");
  host.ReleaseHandle(handle);
}

constexpr char kValues[] = "CValues";
constexpr char kResults[] = "CResults";

void Install(CHost&) {
  auto& f = CHostFunctions::Instance();
  f.Add(kValues, "NewLink", &NewLink<kValues>);
  f.Add(kValues, "DelLink", &DelLink<kValues>);
  f.Add(kResults, "NewLink", &NewLink<kResults>);
  f.Add(kResults, "DelLink", &DelLink<kResults>);
}

// The initialiser does the registration during static initialisation; nothing reads the value.
[[maybe_unused]] const bool kInstalled = RegisterHostUnit("CValues", &Install);

}  // namespace

}  // namespace Tavero
