#include "host/Aw_userrights.h"

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

CUserRights::CUserRights(int32_t handle, int createFlag) : FHandle(handle) {
  static THostFunction<"CUserRights", "NewLink"> newLink;
  if (createFlag == 1 && handle == 0) FHandle = LinkNew(newLink, this);
}

CUserRights::~CUserRights() noexcept(false) {
  static THostFunction<"CUserRights", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

bool CUserRights::HasPrivilege(const UnicodeString& group, const UnicodeString& right, int action, int fourth) {
  static THostFunction<"CUserRights", "HasPrivilege"> fn;
  return fn.Required()(FHandle, &group, &right, action, fourth);
}

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction<"CUserRights", "DelObject">(&DelObjectEntry<CUserRights>);
  KW::RegisterFunction<"CUserRights", "NewObject">(&NewObjectEntry<CUserRights>);
  RegisterClass("AW::CUserRights", &FactoryOf<CUserRights>);
  return true;
}();

}  // namespace

}  // namespace AW
