// The installations of the host into the export database.
#include "export/Quorv_m_export.h"

namespace QUORV_M {

bool CExport::CollectInstallations(CDatabaseObject&) { return false; }
bool CExport::AddInstallation(QHRO::AwCEI_Facility*, CDatabaseObject&) { return false; }
bool CExport::AddInstallationTrees(CStr_DBBase*, QHRO::AwCEI_FacilityTree*, CDatabaseObject&) { return false; }
void CExport::AddDistributorTree(CStr_DBBase*, QHRO::AwCEI_Distributors*, CDatabaseObject&) {}

}  // namespace QUORV_M
