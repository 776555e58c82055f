#include "import/database/Qm_dbimport.h"

namespace QUORV_M {

QHRO::AwCEI_Location* CDBImport::GetLocationObject(const UnicodeString&, QHRO::AwCEI_FacilityTree*,
                                                   QHRO::AwCEI_Facility*) {
  return nullptr;
}
QHRO::AwCEI_DistributorType* CDBImport::GetDistributorTypeObject(const UnicodeString&) { return nullptr; }
QHRO::AwCEI_EquipmentType* CDBImport::GetEquipmentTypeObject(const UnicodeString&) { return nullptr; }
QHRO::AwCEI_EPB_ConductorType* CDBImport::GetBondingConductorTypeObject(const UnicodeString&) { return nullptr; }
QHRO::AwCEI_OCP_Category* CDBImport::GetOCPCategoryObject() { return nullptr; }
QHRO::AwCEI_OCP_Type* CDBImport::GetBreakerObject(CStr_DBBase*) { return nullptr; }
QHRO::AwCEI_CableType* CDBImport::GetCableObject(CStr_DBBase*, bool) { return nullptr; }
QHRO::AwCEI_RCD_Type* CDBImport::GetRCDTypeObject(CStr_DBBase*) { return nullptr; }
QHRO::AwCEI_RCD_Type* CDBImport::FindRCDType(const UnicodeString&, const UnicodeString&, const UnicodeString&,
                                             int32_t, bool) {
  return nullptr;
}
QHRO::AwCEI_RCD_Type* CDBImport::CreateRCDType(const UnicodeString&, const UnicodeString&, const UnicodeString&,
                                               int32_t, bool) {
  return nullptr;
}
int32_t CDBImport::RCDTypeIndex(UnicodeString&) { return -1; }
bool CDBImport::IsSelectiveRCD(const UnicodeString&) { return false; }

}  // namespace QUORV_M
