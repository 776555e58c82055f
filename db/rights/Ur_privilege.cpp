/*
 * Builds the refusal exceptions, taking text and help context from the class's object when there
 * is one and from the bare privilege otherwise.
 */
#include "db/rights/Ur_privilege.h"

#include "db/rights/Ur_module.h"
#include "platform/rtl/Rtl_numbers.h"

namespace UR {

using System::Sysutils::IntToStr;

UnicodeString UnknownPrivilegeMessage(const CPrivilege& p) {
  return u"Privilege " + IntToStr(p.PrivilegeNo) + u" of class \"" + p.ClassName + u"\" in module \"" +
         p.ModuleName + u"\" is not granted.";
}

// ---------------------------------------------------------------------------
// XPrivilege

XPrivilege::XPrivilege(const AUrObject* object, const CPrivilege& privilege)
    : XUR(object->GetRefusalMessage(privilege), object->GetHelpContext(privilege)),
      Object(object),
      PrivilegeNo(privilege.PrivilegeNo) {}

// Object keeps its null default here, so a handler must test it before use.
XPrivilege::XPrivilege(const CPrivilege& privilege)
    : XUR(UnknownPrivilegeMessage(privilege), 0), PrivilegeNo(privilege.PrivilegeNo) {}

}  // namespace UR
