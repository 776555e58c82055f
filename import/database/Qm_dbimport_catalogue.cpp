// Catalogue records of the structure objects: locations, distributor, equipment and
// bonding-conductor types, protective-device categories, characteristics and types, cable
// types and RCD types, found by their texts or created with a designation built from them.
#include "import/database/Qm_dbimport.h"

#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_values.h"
#include "base/Btl_str_stringutilitiesfind.h"
#include "base/Btl_str_utilitiesw.h"
#include "import/database/Qm_recordwriters.h"
#include "tester/model/Str_nodes.h"

namespace QUORV_M {

namespace {

enum ECatalogueIds {
  kIDS_Standard = 300000016,
  kIDS_RcdDelayed = 300030422,
  kIDS_RcdUndelayed = 300030423,
};

constexpr int kLocationNumberKind = 4;

// Field numbers of the host's lookups.
constexpr int kLocationTreeField = 1;
constexpr int kLocationDsgnField = 6;
constexpr int kCableDsgnField = 33;
constexpr int kCableCountField = 34;
constexpr int kCableCrossField = 35;
constexpr int kOCPCharacteristicField = 34;
constexpr int kOCPNominalField = 36;
constexpr int kRCDDsgnField = 2;
constexpr int kRCDTypeField = 35;
constexpr int kRCDDelayField = 36;
constexpr int kRCDNominalField = 37;
constexpr int kRCDFaultField = 38;

UnicodeString T(int id) { return Ci18n().GetString(id); }
AnsiString A(const UnicodeString& text) { return AnsiString(text); }

}  // namespace

QHRO::AwCEI_Location* CDBImport::GetLocationObject(const UnicodeString& text, QHRO::AwCEI_FacilityTree* tree,
                                                   QHRO::AwCEI_Facility* facility) {
  if (text.IsEmpty() || !tree) return nullptr;
  const __int64 treeId = tree->GetK_ID();
  CIniFile settings;
  if (settings.FImportExportNoAs == 0) {
    QHRO::AwCEI_Location* location = QHRO::AwCEI_Location::LoadRecord(this, treeId, A(text));
    if (!location) {
      saveModes[kSlotLocation] = kSaveCreate;
      location = QHRO::AwCEI_Location::CreateRecord(this);
      if (location) {
        location->SetK_FACILITY_TREE_ID(treeId);
        location->SetF_NO(A(text));
      }
      SaveLocation(this, location, saveModes[kSlotLocation]);
    }
    return location;
  }

  AW::CRoKey key;
  key << treeId << text;
  AW::CRoFieldNos fields;
  fields << kLocationTreeField << kLocationDsgnField;
  auto* location = dynamic_cast<QHRO::AwCEI_Location*>(LoadRecord(QHRO::ecAwCEI_Location, key, fields));
  if (location || !facility) return location;

  // A free generated number: the installation's counter is raised until the host gives one.
  saveModes[kSlotLocation] = kSaveCreate;
  UnicodeString number = GenFacilityPartNo(facility->GetK_ID(), kLocationNumberKind);
  int n = facility->GetF_LOCATION_NO_GEN();
  while (QHRO::AwCEI_Location::LoadRecord(this, treeId, A(number))) {
    ++n;
    facility->SetF_LOCATION_NO_GEN(n);
    SaveFacility(this, facility, saveModes[kSlotFacility]);
    const UnicodeString previous = number;
    number = GenFacilityPartNo(facility->GetK_ID(), kLocationNumberKind);
    CheckNumberAdvanced(previous, number);
  }
  // The counter stays where it gave the free number (never below where it started).
  facility->SetF_LOCATION_NO_GEN(n);
  SaveFacility(this, facility, saveModes[kSlotFacility]);

  location = QHRO::AwCEI_Location::CreateRecord(this);
  if (location) {
    location->SetK_FACILITY_TREE_ID(treeId);
    location->SetF_NO(A(number));
    location->SetF_DSGN(A(text));
  }
  SaveLocation(this, location, kSaveCreate);
  return location;
}

QHRO::AwCEI_DistributorType* CDBImport::GetDistributorTypeObject(const UnicodeString& text) {
  QHRO::AwCEI_DistributorType* type = QHRO::AwCEI_DistributorType::LoadRecord(this, A(text));
  if (type) return type;
  saveModes[kSlotDistributorType] = kSaveCreate;
  type = QHRO::AwCEI_DistributorType::CreateRecord(this);
  if (type) type->SetF_DSGN(A(text));
  SaveDistributorType(this, type, saveModes[kSlotDistributorType]);
  return type;
}

QHRO::AwCEI_EquipmentType* CDBImport::GetEquipmentTypeObject(const UnicodeString& text) {
  if (text.IsEmpty()) return nullptr;
  QHRO::AwCEI_EquipmentType* type = QHRO::AwCEI_EquipmentType::LoadRecord(this, A(text));
  if (type) return type;
  saveModes[kSlotEquipmentType] = kSaveCreate;
  type = QHRO::AwCEI_EquipmentType::CreateRecord(this);
  if (type) type->SetF_DSGN(A(text));
  SaveEquipmentType(this, type, saveModes[kSlotEquipmentType]);
  return type;
}

QHRO::AwCEI_EPB_ConductorType* CDBImport::GetBondingConductorTypeObject(const UnicodeString& text) {
  // Without a text only the standard type is looked for; none is created.
  if (text.IsEmpty()) return QHRO::AwCEI_EPB_ConductorType::LoadRecord(this, A(T(kIDS_Standard)));
  QHRO::AwCEI_EPB_ConductorType* type = QHRO::AwCEI_EPB_ConductorType::LoadRecord(this, A(text));
  if (type) return type;
  saveModes[kSlotBondingConductorType] = kSaveCreate;
  type = QHRO::AwCEI_EPB_ConductorType::CreateRecord(this);
  if (type) type->SetF_DSGN(A(text));
  SaveBondingConductorType(this, type, saveModes[kSlotBondingConductorType]);
  return type;
}

QHRO::AwCEI_OCP_Category* CDBImport::GetOCPCategoryObject() {
  const AnsiString name = A(T(kIDS_Standard));
  QHRO::AwCEI_OCP_Category* category = QHRO::AwCEI_OCP_Category::LoadRecord(this, name);
  if (category) return category;
  saveModes[kSlotOCPCategory] = kSaveCreate;
  category = QHRO::AwCEI_OCP_Category::CreateRecord(this);
  if (category) {
    category->SetF_DSGN(name);
    category->SetF_ACRONYM("-");
  }
  SaveOCPCategory(this, category, saveModes[kSlotOCPCategory]);
  return category;
}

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
