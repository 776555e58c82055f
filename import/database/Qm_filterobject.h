// One building as offered to and chosen by the user: the keys of the building and of the
// customer above it, whether it was imported, and its place in the offered list.
#pragma once

#include <cstdint>

#include "tester/model/Str_dbbase.h"

namespace QUORV_M {

class CFilterObject {
 public:
  CFilterObject() = default;
  CFilterObject(const CFilterObject&) = default;
  CFilterObject& operator=(const CFilterObject&) = default;
  ~CFilterObject();

  // Equal when the id and txt of customer and building are equal (case-sensitive);
  // comment, imported and index do not count.
  bool operator==(const CFilterObject& other) const;
  // Equal to a freshly constructed object: stands for everything in the document.
  bool IsEmpty() const;

  CStr_Base customer;     // id and txt of the customer above the building
  CStr_Base building;     // id and txt of the building
  bool imported = false;  // set once the building was imported
  int32_t index = -1;     // position in the offered list once offered
};

}  // namespace QUORV_M
