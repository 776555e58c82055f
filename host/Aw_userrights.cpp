#include "host/Aw_userrights.h"

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

CUserRights::CUserRights(int32_t handle, int createFlag) : FHandle(handle) {
  static CHostFunction newLink("CUserRights", "NewLink");
  if (createFlag == 1 && handle == 0) FHandle = LinkNew(newLink, this);
}

CUserRights::~CUserRights() noexcept(false) {
  static CHostFunction delLink("CUserRights", "DelLink");
  ReleaseLink(delLink, FHandle);
}

bool CUserRights::HasPrivilege(const UnicodeString& group, const UnicodeString& right, int action, int fourth) {
  static CHostFunction fn("CUserRights", "HasPrivilege");
  return fn.Required<HostFn::HasPrivilege>()(FHandle, &group, &right, action, fourth);
}

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction(&DelObjectEntry<CUserRights>, "CUserRights", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CUserRights>, "CUserRights", "NewObject");
  RegisterClass("AW::CUserRights", &FactoryOf<CUserRights>);
  return true;
}();

}  // namespace

}  // namespace AW
