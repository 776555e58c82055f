/*
 * Defines the defaulted destructor of CFilterObjects outside the class body.
 */
#include "import/Qm_filterobjects.h"

namespace QUORV_M {

CFilterObjects::~CFilterObjects() = default;

}  // namespace QUORV_M
