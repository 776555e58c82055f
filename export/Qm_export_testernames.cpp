#include "export/Qm_export_testernames.h"

#include "tester/link/Qm_driver.h"

namespace QUORV_M {

CExport_TesterNames::CExport_TesterNames() : QHRO::AwCDatabase(0) {}
CExport_TesterNames::~CExport_TesterNames() { delete Driver; }
void CExport_TesterNames::Execute() {}
bool CExport_TesterNames::CollectEmployees() { return false; }
bool CExport_TesterNames::SendNames() { return false; }
bool CExport_TesterNames::TransferNames(bool) { return false; }

}  // namespace QUORV_M
