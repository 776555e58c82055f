// A list of buildings to choose from or chosen, and whether measurements without a
// building are offered (or were chosen).
#pragma once

#include <vector>

#include "import/database/Qm_filterobject.h"

namespace QUORV_M {

class CFilterObjects {
 public:
  CFilterObjects() = default;
  CFilterObjects(const CFilterObjects&) = default;
  CFilterObjects& operator=(const CFilterObjects&) = default;
  ~CFilterObjects();

  bool includesUnassigned = false;
  std::vector<CFilterObject> objects;
};

}  // namespace QUORV_M
