// The host's values and results objects: link and release only.
#include "tavero/Host.h"

namespace Tavero {

namespace {

// The class name is a template argument, which has to be an object with static storage and not a
// string literal; hence the arrays kValues and kResults below.
template <const char* Class>
int32_t NewLink(int32_t context, void* obj) {
  return LinkTwin(context, std::make_unique<CHostObject>(Class, obj));
}

template <const char* Class>
void DelLink(int32_t handle) {
  ReleaseTwin(Class, handle);
}

constexpr char kValues[] = "CValues";
constexpr char kResults[] = "CResults";

void Install(CHost&) {
  auto& f = CHostFunctions::Instance();
  f.Add<"CValues", "NewLink">(&NewLink<kValues>);
  f.Add<"CValues", "DelLink">(&DelLink<kValues>);
  f.Add<"CResults", "NewLink">(&NewLink<kResults>);
  f.Add<"CResults", "DelLink">(&DelLink<kResults>);
}

// Initializing this constant registers Install before it is ever called; nothing reads the value.
[[maybe_unused]] const bool kInstalled = RegisterHostUnit("CValues", &Install);

}  // namespace

}  // namespace Tavero
