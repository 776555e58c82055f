// The stand-in host's user rights, from an ini file:
//   [Rights]   GROUP.RIGHT.ACTION=0|1   or GROUP.RIGHT=0|1 for every action
//   [Classes]  CLASS.KIND=0|1           or CLASS=0|1 for every kind
// What the file does not name is granted; without a file everything is.
#pragma once

#include <memory>

#include "platform/rtl/Rtl_string.h"

namespace System::Inifiles {
class TMemIniFile;
}

namespace Tavero {

using System::UnicodeString;

class HostRights {
 public:
  HostRights();
  // Reads the file; a file that does not exist raises.
  explicit HostRights(const UnicodeString& fileName);
  ~HostRights();

  // The fourth value of the add-in's questions is not part of the rights model here.
  bool HasPrivilege(const UnicodeString& group, const UnicodeString& right, int action) const;
  bool HasClassPrivilege(int classNo, int kind) const;

 private:
  bool Lookup(const UnicodeString& section, const UnicodeString& exact, const UnicodeString& any) const;
  std::unique_ptr<System::Inifiles::TMemIniFile> ini_;
};

// The rights of the running host (from its rights file option; all granted without one).
const HostRights& CurrentRights();

}  // namespace Tavero
