/*
 * Answers questions about rights from an ini file. Both queries build a specific and a general key
 * and leave the choice to Lookup; without a file everything is granted.
 */
#include "platform/host/Host_rights.h"

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_inifiles.h"

namespace Tavero {

HostRights::HostRights() = default;

HostRights::HostRights(const UnicodeString& fileName) {
  if (!System::Sysutils::FileExists(fileName))
    throw System::Sysutils::Exception(u"Rights file not found: " + fileName);
  ini_ = std::make_unique<System::Inifiles::TMemIniFile>(fileName);
}

HostRights::~HostRights() = default;

// The exact key wins over the general one, and a right listed under neither is granted. Group A,
// right B and action 2 read A.B.2 first and then A.B.
bool HostRights::Lookup(const UnicodeString& section, const UnicodeString& exact, const UnicodeString& any) const {
  if (!ini_) return true;
  if (ini_->ValueExists(section, exact)) return ini_->ReadBool(section, exact, true);
  return ini_->ReadBool(section, any, true);
}

bool HostRights::HasPrivilege(const UnicodeString& group, const UnicodeString& right, int action) const {
  const UnicodeString any = group + u"." + right;
  return Lookup(u"Rights", any + u"." + UnicodeString(std::to_string(action).c_str()), any);
}

bool HostRights::HasClassPrivilege(int classNo, int kind) const {
  const UnicodeString any = UnicodeString(std::to_string(classNo).c_str());
  return Lookup(u"Classes", any + u"." + UnicodeString(std::to_string(kind).c_str()), any);
}

}  // namespace Tavero
