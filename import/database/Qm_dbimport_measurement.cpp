#include "import/database/Qm_dbimport.h"

namespace QUORV_M {

void CDBImport::ImportMeasurements(CDatabaseObject&, QHRO::AwCEI_Facility*) {
  newResultsWritten = false;
  noMeasurements = true;
}
bool CDBImport::HasMeasurementNodes(CDatabaseObject&) { return false; }
bool CDBImport::IsMeasurementNode(CStr_DBBase*) { return false; }
bool CDBImport::TestReportNoExists(const UnicodeString&) { return false; }
void CDBImport::AddGeneralTest(QHRO::AwCEI_TestReport*) {}
void CDBImport::AddGeneralTestTasks(QHRO::AwCEI_TestReport*) {}
void CDBImport::AddGeneralTestSpecs(QHRO::AwCEI_TestReport*, AW::ARoObject*) {}
void CDBImport::AddGeneralTestGroups(QHRO::AwCEI_TestReport*, AW::ARoObject*) {}
void CDBImport::AddGeneralTestSteps(QHRO::AwCEI_TestReport*, QHRO::AwCEI_TRI_Group*, AW::CRoContainer*) {}
QHRO::AwCEI_TRI_Group* CDBImport::GetResultGroup(QHRO::AwCEI_TestReport*, const UnicodeString&) { return nullptr; }
void CDBImport::ImportMeasurementNodes(CDatabaseObject&, QHRO::AwCEI_TestReport*) {}
void CDBImport::ImportMeasurementNode(CStr_DBBase*, QHRO::AwCEI_TestReport*) {}
AW::ARoObject* CDBImport::FindHostObject(CStr_DBBase*, QHRO::AwCEI_TestReport*) { return nullptr; }
void CDBImport::SetTesterNames(QHRO::AwCEI_TestReport*) {}
void CDBImport::ImportTestEquipment(QHRO::AwCEI_TestReport*) {}
QHRO::AwCTestEquipmentType* CDBImport::GetTestEquipmentType() { return nullptr; }
void CDBImport::AddUsedTestEquipment(QHRO::AwCEI_TestReport*, QHRO::AwCTestEquipmentType*, QHRO::AwCTestEquipment*) {}
UnicodeString CDBImport::GetFirmwareText() { return UnicodeString(); }
TDateTime CDBImport::CalcNextTestDate(QHRO::AwCEI_TestReport*, QHRO::AwCEI_Facility*) { return TDateTime(); }
void CDBImport::TruncateTestDates() {}

}  // namespace QUORV_M
