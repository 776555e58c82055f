#include "import/database/Qm_dbimport.h"

namespace QUORV_M {

void CDBImport::ConvertMeasurement(CMeasurementObject*, AW::ARoObject*, QHRO::AwCEI_TestReport*) {}
void CDBImport::ConvertResults(CMeasurementObject*, AW::ARoObject*, QHRO::AwCEI_TestReport*) {}
void CDBImport::ConvertWaveSignals(CMeasurementObject*, AW::ARoObject*, QHRO::AwCEI_TestReport*) {}
void CDBImport::ConvertVerifications(CMeasurementObject*, AW::ARoObject*, QHRO::AwCEI_TestReport*) {}
void CDBImport::ImportReportNode(CStr_REPORT*, AW::ARoObject*, QHRO::AwCEI_TestReport*) {}
void CDBImport::ConvertReport(CStr_REPORT*, AW::ARoObject*, QHRO::AwCEI_TestReport*) {}
void CDBImport::ConvertDefect(CStr_REPORT*, AW::ARoObject*, QHRO::AwCEI_TestReport*) {}
QHRO::AwCEI_Defect* CDBImport::GetDefect(const UnicodeString&) { return nullptr; }
QHRO::AwCEI_DefectGroup* CDBImport::GetDefectGroup() { return nullptr; }
UnicodeString CDBImport::GetConductorText(CMeasurementObject*) { return UnicodeString(); }
UnicodeString CDBImport::GetFactorText(CMeasurementObject*) { return UnicodeString(); }
UnicodeString CDBImport::GetWaveText(CMeasurementObject*) { return UnicodeString(); }
int32_t CDBImport::GetConductorCode(CMeasurementObject*, int32_t defaultCode) { return defaultCode; }
int32_t CDBImport::GetFactorCode(CMeasurementObject*) { return 81000; }

}  // namespace QUORV_M
