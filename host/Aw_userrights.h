// The host's user rights: one proxy per question, asked through "CUserRights".
#pragma once

#include <cstdint>

#include "host/Aw_hostabi.h"

namespace AW {

namespace HostFn {
using HasPrivilege = bool (*)(int32_t handle, const UnicodeString* group, const UnicodeString* right,
                              int32_t action, int32_t fourth);
}  // namespace HostFn

AW_HOST_FUNCTION("CUserRights", "HasPrivilege", HostFn::HasPrivilege);

class CUserRights {
 public:
  CUserRights(int32_t handle, int createFlag);
  ~CUserRights() noexcept(false);
  CUserRights(const CUserRights&) = delete;
  CUserRights& operator=(const CUserRights&) = delete;

  // The host's answer for (group, right, action, fourth), all passed unchanged.
  bool HasPrivilege(const UnicodeString& group, const UnicodeString& right, int action, int fourth);

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 private:
  int32_t FHandle;
};

}  // namespace AW
