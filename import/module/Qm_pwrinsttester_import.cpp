#include "import/module/Qm_pwrinsttester.h"

namespace QUORV_M {

int CMPwrInstTester::Import2(bool) { return 0; }

bool CMPwrInstTester::CollectMeasurementObjects(CCompleteXMLObject&, CFilterObjects&) { return false; }

void CMPwrInstTester::AddMeasurementFilterObject(CStr_DBBase*, CFilterObjects&) {}

bool CMPwrInstTester::PassesBuildingFilter(CStr_DBBase*, const CFilterObjects&) { return false; }

bool CMPwrInstTester::ChooseInstallations(CFilterObjects&, CFilterObjects&) { return false; }

bool CMPwrInstTester::TransferMeasurements(CCompleteXMLObject&, CFilterObjects&) { return false; }

void CMPwrInstTester::UpdateTesterInfo(const CStr_TESTDEVICE&) {}

bool CMPwrInstTester::ConvertMeasurements() { return false; }

void CMPwrInstTester::PassResultsToHost() {}

double CMPwrInstTester::MaxResultValue(const std::vector<QHRO::AwCEI_TRI_Result*>&) { return 0.0; }

}  // namespace QUORV_M
