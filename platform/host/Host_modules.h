// The host twin of the add-in's installation-tester module ("CM_PwrInstTester"): what the
// module declares and hands over is kept for the host (and its tests) to look at.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/host/Host.h"

namespace Tavero {

struct HostResult {
  int32_t Id, Flag, Code;
  UnicodeString Value, Second;
};

// The twin owns the module: when the host drops the twin it deletes the module through
// "AModule" "DelObject"; when the add-in destroys the module ("AObject" "DelLink") the
// module is not touched.
class CPwrInstTesterTwin : public CHostObject {
 public:
  explicit CPwrInstTesterTwin(void* obj) : CHostObject("AObject", obj) {}
  ~CPwrInstTesterTwin() override;
  std::map<int32_t, std::pair<UnicodeString, UnicodeString>> ExtraFields;
  std::map<int32_t, UnicodeString> FieldValues;
  // One entry per group: the object and the key as the add-in passed them (valid during
  // the call only).
  std::vector<std::pair<void*, const void*>> Groups;
  std::vector<HostResult> Results;
};

// The host deletes a module it owns: the twin goes, then the module ("AModule" "DelObject").
void DeleteModule(int32_t handle);

}  // namespace Tavero
