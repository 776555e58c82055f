// Privilege refusals and the replication rights of the current user. Until a rights model
// is installed every replication right is refused.
#pragma once

#include "platform/rtl/Rtl_exception.h"

namespace UR {

class XUR : public System::Sysutils::Exception {
 public:
  using System::Sysutils::Exception::Exception;
  System::UnicodeString ClassName() const override { return u"XUR"; }
};

// A refused privilege; the refused privilege number is kept.
class XPrivilege : public XUR {
 public:
  XPrivilege(const System::UnicodeString& message, int privilegeNo) : XUR(message), PrivilegeNo(privilegeNo) {}
  System::UnicodeString ClassName() const override { return u"XPrivilege"; }
  int PrivilegeNo = 0;
};

}  // namespace UR

namespace DB {

// Replication privileges (module "GLOBAL", class "RPLI"); 3: delete a replicated record.
enum ERpliPrivilege { rpliDeleteReplicatedRecord = 3 };

bool HasRpliPrivilege(int privilege);
// Raises UR::XPrivilege when the privilege is not held.
void CheckRpliPrivilege(int privilege);

}  // namespace DB
