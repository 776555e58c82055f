#include "import/module/Qm_pwrinsttester.h"

namespace QUORV_M {

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertInsulationResistance(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertReiso(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertUiso(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertLowResistance(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertImd(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertRcm(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertResidualVoltage(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertEarthResistance(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertLineImpedance(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertLoopImpedance(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertRcdTripCurrent(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertRcdTripTest(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertZst(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertMeter(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertClamp(CMeasurementObject&, int32_t, TDateTime) { return nullptr; }

}  // namespace QUORV_M
