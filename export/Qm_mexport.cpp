#include "export/Qm_mexport.h"

#include "tester/link/Qm_driver.h"

namespace QUORV_M {

CMExport::CMExport() : QHRO::AwCDatabase(0) {}
CMExport::~CMExport() { delete Driver; }
void CMExport::Execute() {}
bool CMExport::CollectMachines(CDatabaseObject&) { return false; }
bool CMExport::AddMachine(QHRO::AwCDevice*, CDatabaseObject&) { return false; }
CStr_DBBase* CMExport::GetCustomerNode(QHRO::AwCCustomer*, CDatabaseObject&) { return nullptr; }
void CMExport::AddMachineNode(CStr_DBBase*, QHRO::AwCDevice*, CDatabaseObject&) {}
QHRO::AwCDevice* CMExport::LoadDevice(__int64) { return nullptr; }
XML::CAttributes CMExport::BuildNodeAttributes(int, CStr_DBBase*) { return {}; }
bool CMExport::SendExportFile(const UnicodeString&, bool) { return false; }
void CMExport::ShowMissingDesignation(const AnsiString&, const AnsiString&, const AnsiString&, const AnsiString&) {}

}  // namespace QUORV_M
