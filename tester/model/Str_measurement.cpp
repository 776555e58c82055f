/*
 * Fixes the type code to kNodeMeasurement, so callers pass only the parent.
 */
#include "tester/model/Str_measurement.h"

namespace QUORV_M {

CMeasurementObject::CMeasurementObject(CStr_DBBase* parentNode) : CStr_DBBase(kNodeMeasurement, parentNode) {}

CMeasurementObject::~CMeasurementObject() = default;

}  // namespace QUORV_M
