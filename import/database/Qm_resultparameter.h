// A new host result record of an import with the tester data that goes with it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace QHRO {
class AwCEI_TRI_Result;
}

namespace QUORV_M {

using System::UnicodeString;

// The measurement's place in the tester's tree, and the location and protective-device
// texts of the tester-module road with their candidate lists.
class CParameter {
 public:
  CParameter() = default;

  int32_t number = 0;
  UnicodeString parentNo;    // number of the tester node above the measurement
  UnicodeString parentName;  // name of that node
  int32_t code = 0;          // object kind of the parent node (tester-module road)
  std::array<UnicodeString, 17> values;
  std::vector<UnicodeString> choices10;  // candidates for values[10]
  std::vector<UnicodeString> choices12;  // candidates for values[12]
};

class CEI_TRI_ResultWithParameter {
 public:
  CEI_TRI_ResultWithParameter() = default;

  QHRO::AwCEI_TRI_Result* result = nullptr;  // the host owns the record
  CParameter parameter;
  bool newLine = false;
};

}  // namespace QUORV_M
