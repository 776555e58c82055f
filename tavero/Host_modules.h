// The host twin of the add-in's installation-tester module ("CM_PwrInstTester"): what the
// module declares and hands over is kept for the host (and its tests) to look at.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tavero/Host.h"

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
  bool OwnsAddInObject() const override { return AddInObject != nullptr; }
  std::map<int32_t, std::pair<UnicodeString, UnicodeString>> ExtraFields;
  std::map<int32_t, UnicodeString> FieldValues;
  // One entry per group: the object and the key as the add-in passed them (valid during
  // the call only).
  std::vector<std::pair<void*, const void*>> Groups;
  std::vector<HostResult> Results;
};

// The host deletes a module it owns: the twin goes, then the module ("AModule" "DelObject").
void DeleteModule(int32_t handle);

// One call of the module into the host's current test, as the host database keeps it in
// table HOST_TEST_CALLS (F_TEST, F_SEQ, F_CALL, F_NO, F_ID, F_FLAG, F_VALUE, F_TEXT):
//   AddResult           F_NO code, F_ID and F_FLAG of the result, F_VALUE value, F_TEXT unit
//   NewValueGroupFor    F_NO object kind, F_VALUE the key as text
//   SetFieldValue       F_NO field number, F_VALUE the value
//   DefExtraValueField  F_NO field number, F_VALUE caption, F_TEXT second text (a repeated
//                       declaration adds no row)
struct TestCall {
  std::string Call;
  int32_t No = 0, Id = 0, Flag = 0;
  UnicodeString Value, Text;
};
// The calls of a test in call order; none without a host database.
std::vector<TestCall> TestCalls(const UnicodeString& test);
// The same, one line per call: "CALL NO ID FLAG VALUE|TEXT".
std::string DumpTestCalls(const UnicodeString& test);
// K_ID of the VDE 0100 protocol of the host's current test (a row of VDE_0100 and an entry
// in HOST_TESTS, made on first use).
int64_t CurrentTestProtocolId();

}  // namespace Tavero
