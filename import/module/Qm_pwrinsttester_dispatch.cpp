#include "import/module/Qm_pwrinsttester.h"

namespace QUORV_M {

void CMPwrInstTester::ImportMeasurement(CMeasurementObject&) {}

CParameter CMPwrInstTester::BuildLocationParameter(CMeasurementObject&) { return CParameter(); }

UnicodeString CMPwrInstTester::ParameterSummary(const std::vector<CStr_PARAMETER>&) { return UnicodeString(); }

void CMPwrInstTester::AbbreviateParameterNames(UnicodeString&) {}

int32_t CMPwrInstTester::ConductorCode(const std::vector<CStr_PARAMETER>&, int32_t defaultCode) { return defaultCode; }

int32_t CMPwrInstTester::FactorCode(const std::vector<CStr_PARAMETER>&) { return 81000; }

bool CMPwrInstTester::EnsureRotatingFieldMeasuring() { return false; }

}  // namespace QUORV_M
