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
  static THostFunction<"CValues", "NewLink"> newLink;
  if (createFlag == 1 && handle == 0) FHandle = LinkNew(newLink, this);
}

CValues::~CValues() noexcept(false) {
  static THostFunction<"CValues", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

CResults::CResults(int32_t handle, int createFlag) : FHandle(handle) {
  static THostFunction<"CResults", "NewLink"> newLink;
  if (createFlag == 1 && handle == 0) FHandle = LinkNew(newLink, this);
}

CResults::~CResults() noexcept(false) {
  static THostFunction<"CResults", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

namespace {

int32_t ResultsGetVersion(void*) { return 1; }

int32_t ResultsGetTransferBuffer(void*, const void* data) {
  if (!data) return 0;
  return *static_cast<const int32_t*>(data);
}

[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction<"CResults", "DelObject">(&DelObjectEntry<CResults>);
  KW::RegisterFunction<"CResults", "NewObject">(&NewObjectEntry<CResults>);
  KW::RegisterFunction<"CResults", "GetVersion">(&ResultsGetVersion);
  KW::RegisterFunction<"CResults", "GetTransferBuffer">(&ResultsGetTransferBuffer);
  KW::RegisterFunction<"CValues", "DelObject">(&DelObjectEntry<CValues>);
  KW::RegisterFunction<"CValues", "NewObject">(&NewObjectEntry<CValues>);
  RegisterClass("AW::CResults", &FactoryOf<CResults>);
  RegisterClass("AW::CValues", &FactoryOf<CValues>);
  return true;
}();

}  // namespace

}  // namespace AW
