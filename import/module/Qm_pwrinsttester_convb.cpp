#include "import/module/Qm_pwrinsttester.h"

namespace QUORV_M {

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertVoltage(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertEarthBattery(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertLeakageCurrent(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertHighVoltage(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertRotatingField(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertRcdWaveSignal(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

}  // namespace QUORV_M
