/*
 * Compares building choices by the four keys alone and treats a choice as empty when it equals a
 * default-constructed one.
 */
#include "import/database/Qm_filterobject.h"

namespace QUORV_M {

CFilterObject::~CFilterObject() = default;

bool CFilterObject::operator==(const CFilterObject& other) const {
  return customer.id == other.customer.id && customer.txt == other.customer.txt &&
         building.id == other.building.id && building.txt == other.building.txt;
}

bool CFilterObject::IsEmpty() const { return *this == CFilterObject(); }

}  // namespace QUORV_M
