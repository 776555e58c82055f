// The export's node builders: host records of an installation into tester nodes.
#include "export/Quorv_m_export.h"

namespace QUORV_M {

CStr_DBBase* CExport::GetCustomerNode(QHRO::AwCCustomer*, CDatabaseObject&) { return nullptr; }
void CExport::AddBondingTree(CStr_DBBase*, QHRO::AwCEI_EPB_Bars*, CDatabaseObject&) {}
void CExport::AddEquipment(CStr_DBBase*, QHRO::AwCEI_Equipments*, CDatabaseObject&) {}
std::vector<QHRO::AwCEI_Distributor*> CExport::LoadSortedDistributors(QHRO::AwCEI_Distributors*) { return {}; }
std::vector<QHRO::AwCEI_EPB_Bar*> CExport::LoadSortedBondingBars(QHRO::AwCEI_EPB_Bars*) { return {}; }
std::vector<QHRO::AwCEI_EPB_Conductor*> CExport::LoadSortedBondingConductors(QHRO::AwCEI_EPB_Conductors*) {
  return {};
}
std::vector<QHRO::AwCEI_Equipment*> CExport::LoadSortedEquipment(QHRO::AwCEI_Equipments*) { return {}; }
std::vector<QHRO::AwCEI_RCD*> CExport::LoadSortedRcds(QHRO::AwCEI_RCDs*) { return {}; }
std::vector<QHRO::AwCEI_Circuit*> CExport::LoadSortedCircuits(QHRO::AwCEI_Circuits*) { return {}; }
CStr_DBBase* CExport::BuildDistributorNode(CStr_DBBase*, QHRO::AwCEI_Distributor*, CDatabaseObject&) { return nullptr; }
CStr_DBBase* CExport::BuildRcdNode(CStr_DBBase*, QHRO::AwCEI_RCD*, CDatabaseObject&) { return nullptr; }
CStr_DBBase* CExport::BuildCircuitNode(CStr_DBBase*, QHRO::AwCEI_Circuit*, CDatabaseObject&) { return nullptr; }
CStr_DBBase* CExport::BuildEquipmentNode(CStr_DBBase*, QHRO::AwCEI_Equipment*, CDatabaseObject&) { return nullptr; }
CStr_DBBase* CExport::BuildBondingBarNode(CStr_DBBase*, QHRO::AwCEI_EPB_Bar*, CDatabaseObject&) { return nullptr; }
CStr_DBBase* CExport::BuildBondingConductorNode(CStr_DBBase*, QHRO::AwCEI_EPB_Conductor*, CDatabaseObject&) {
  return nullptr;
}
CStr_DBBase* CExport::GetDistributorNode(QHRO::AwCEI_Distributor*, CDatabaseObject&) { return nullptr; }
CStr_DBBase* CExport::GetRcdNode(QHRO::AwCEI_RCD*, CDatabaseObject&) { return nullptr; }
CStr_DBBase* CExport::GetCircuitNode(QHRO::AwCEI_Circuit*, CDatabaseObject&) { return nullptr; }
CStr_DBBase* CExport::GetBondingBarNode(QHRO::AwCEI_EPB_Bar*, CDatabaseObject&) { return nullptr; }
CStr_DBBase* CExport::GetBondingConductorNode(QHRO::AwCEI_EPB_Conductor*, CDatabaseObject&) { return nullptr; }
void CExport::AddRcds(CStr_DBBase*, QHRO::AwCEI_RCDs*, CDatabaseObject&) {}
void CExport::AddCircuits(CStr_DBBase*, QHRO::AwCEI_Circuits*, CDatabaseObject&) {}
void CExport::AddBondingConductors(CStr_DBBase*, QHRO::AwCEI_EPB_Conductors*, CDatabaseObject&) {}
bool CExport::IsRcdOfCircuitDistributor(QHRO::AwCEI_Circuit*) { return false; }

}  // namespace QUORV_M
