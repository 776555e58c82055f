#include "import/database/Qm_dbimport.h"

namespace QUORV_M {

// The structure pass: for now only its progress steps, one per node of the document.
void CDBImport::ImportStructure(CDatabaseObject& database, QHRO::AwCEI_FacilityTree*, QHRO::AwCEI_Facility*) {
  renamedNodes.clear();
  importedNodes.clear();
  longNumberWarned = false;
  for (size_t i = 0; i < database.nodes.size(); ++i) progress->Step();
}

bool CDBImport::IsStructureNode(CStr_DBBase*) { return false; }
void CDBImport::ImportNode(CDatabaseObject&, CStr_DBBase*, QHRO::AwCEI_Facility*, QHRO::AwCEI_FacilityTree*) {}
void CDBImport::MakeNumberUnique(CStr_DBBase*) {}
void CDBImport::ImportDistributor(CDatabaseObject&, CStr_DBBase*, QHRO::AwCEI_Facility*, QHRO::AwCEI_FacilityTree*) {}
void CDBImport::ImportRCD(CDatabaseObject&, CStr_DBBase*, QHRO::AwCEI_Facility*, QHRO::AwCEI_FacilityTree*) {}
void CDBImport::ImportCircuit(CDatabaseObject&, CStr_DBBase*, QHRO::AwCEI_Facility*, QHRO::AwCEI_FacilityTree*) {}
void CDBImport::ImportEquipment(CDatabaseObject&, CStr_DBBase*, QHRO::AwCEI_Facility*, QHRO::AwCEI_FacilityTree*) {}
void CDBImport::ImportBondingBar(CDatabaseObject&, CStr_DBBase*, QHRO::AwCEI_Facility*, QHRO::AwCEI_FacilityTree*) {}
void CDBImport::ImportBondingConductor(CDatabaseObject&, CStr_DBBase*, QHRO::AwCEI_Facility*,
                                       QHRO::AwCEI_FacilityTree*) {}
QHRO::AwCEI_Circuit* CDBImport::FindParentCircuit(CStr_DBBase*, QHRO::AwCEI_FacilityTree*) { return nullptr; }
QHRO::AwCEI_Distributor* CDBImport::FindParentDistributor(CStr_DBBase*, QHRO::AwCEI_FacilityTree*) { return nullptr; }
QHRO::AwCEI_RCD* CDBImport::FindParentRCD(CStr_DBBase*, QHRO::AwCEI_FacilityTree*) { return nullptr; }
QHRO::AwCEI_EPB_Conductor* CDBImport::FindParentBondingConductor(CStr_DBBase*, QHRO::AwCEI_FacilityTree*) {
  return nullptr;
}
QHRO::AwCEI_EPB_Bar* CDBImport::FindParentBondingBar(CStr_DBBase*, QHRO::AwCEI_FacilityTree*) { return nullptr; }
void CDBImport::ShowRenamedNodes() {}

}  // namespace QUORV_M
