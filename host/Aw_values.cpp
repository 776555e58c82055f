#include "host/Aw_values.h"

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

CPwrInstResult::CPwrInstResult() : FId(-1), FFlag(0), FCode(0) {}

CPwrInstResult::CPwrInstResult(const UnicodeString& value) : FId(-1), FFlag(1), FCode(1000), FValue(value) {}

CPwrInstResult::CPwrInstResult(int32_t code, const UnicodeString& value, const UnicodeString& second)
    : FId(-1), FFlag(0), FCode(code), FValue(value), FSecond(second) {}

CPwrInstResult::~CPwrInstResult() = default;

CValues::CValues(int32_t handle, int createFlag) : FHandle(handle) {
  static CHostFunction newLink("CValues", "NewLink");
  if (createFlag == 1 && handle == 0) FHandle = LinkNew(newLink, this);
}

CValues::~CValues() noexcept(false) {
  static CHostFunction delLink("CValues", "DelLink");
  ReleaseLink(delLink, FHandle);
}

CResults::CResults(int32_t handle, int createFlag) : FHandle(handle) {
  static CHostFunction newLink("CResults", "NewLink");
  if (createFlag == 1 && handle == 0) FHandle = LinkNew(newLink, this);
}

CResults::~CResults() noexcept(false) {
  static CHostFunction delLink("CResults", "DelLink");
  ReleaseLink(delLink, FHandle);
}

namespace {

int32_t ResultsGetVersion(void*) { return 1; }

int32_t ResultsGetTransferBuffer(void*, const void* data) {
  if (!data) return 0;
  return *static_cast<const int32_t*>(data);
}

[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction(&DelObjectEntry<CResults>, "CResults", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CResults>, "CResults", "NewObject");
  KW::RegisterFunction(&ResultsGetVersion, "CResults", "GetVersion");
  KW::RegisterFunction(&ResultsGetTransferBuffer, "CResults", "GetTransferBuffer");
  KW::RegisterFunction(&DelObjectEntry<CValues>, "CValues", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CValues>, "CValues", "NewObject");
  RegisterClass("AW::CResults", &FactoryOf<CResults>);
  RegisterClass("AW::CValues", &FactoryOf<CValues>);
  return true;
}();

}  // namespace

}  // namespace AW
