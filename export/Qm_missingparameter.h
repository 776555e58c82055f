// One value that the export still needs for a tester node: which object, which installation,
// which kind of value, and the value once it has been completed.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace QUORV_M {

using System::UnicodeString;

class CMissingParameter {
 public:
  CMissingParameter() = default;

  UnicodeString ObjectDBNo;    // the node's dbno text (host K_ID in decimal)
  UnicodeString ObjectNo;      // the node's id text
  UnicodeString ObjectName;    // the node's txt text
  int32_t ObjectType = 0;      // the node's type code (4 RCD, 5 circuit, 7 equipment)
  UnicodeString FacilityNo;    // the installation's F_NO
  UnicodeString FacilityName;  // the installation's F_DSGN
  int64_t FacilityId = 0;      // the installation's K_ID
  int32_t ParameterType = -1;  // the kind of value, 0 to 8
  UnicodeString Value;         // empty until completed
};

}  // namespace QUORV_M
