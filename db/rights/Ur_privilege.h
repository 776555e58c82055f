// The kinds of the rights model and its exceptions. A refused privilege raises XPrivilege
// with the refusal message and the help context of the refused privilege.
#pragma once

#include "db/rights/Ur_defs.h"
#include "platform/rtl/Rtl_exception.h"

namespace UR {

class AUrObject;

// 0: each class has its own privilege definitions; 1: the classes share the module's.
enum EClassKind : int { ckObjectClasses = 0, ckTableClasses = 1 };

// The message dialog type of a refusal (handed to the dialog unchanged).
enum ERefusalDlgType : int { rdtWarning = 0, rdtError = 1, rdtInformation = 2, rdtConfirmation = 3, rdtCustom = 4 };

class XUR : public System::Sysutils::Exception {
 public:
  XUR() = default;
  explicit XUR(const UnicodeString& message) : Exception(message) {}
  XUR(const UnicodeString& message, int helpContext) : Exception(message, helpContext) {}
  System::UnicodeString ClassName() const override { return u"XUR"; }
};

class XPrivilege : public XUR {
 public:
  // The object's refusal message and help context.
  XPrivilege(const AUrObject* object, const CPrivilege& privilege);
  // No object answers for the privilege (module or class unknown to the model): a message
  // naming module, class and number, help context 0.
  explicit XPrivilege(const CPrivilege& privilege);
  System::UnicodeString ClassName() const override { return u"XPrivilege"; }

  // Not owned; null when no object answered.
  const AUrObject* Object = nullptr;
  int PrivilegeNo = 0;
};

// The refusal text when no object answers for the privilege.
UnicodeString UnknownPrivilegeMessage(const CPrivilege& privilege);

}  // namespace UR
