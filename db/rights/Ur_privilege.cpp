#include "db/rights/Ur_privilege.h"

#include "platform/rtl/Rtl_numbers.h"

namespace DB {

bool HasRpliPrivilege(int) { return false; }

void CheckRpliPrivilege(int privilege) {
  if (HasRpliPrivilege(privilege))
    return;
  throw UR::XPrivilege(u"Replication privilege " + System::Sysutils::IntToStr(privilege) + u" refused",
                       privilege);
}

}  // namespace DB
