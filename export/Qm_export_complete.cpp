// Completion of the values the tester needs, and their write-back into the host.
#include <memory>

#include "addin/Qm_values.h"
#include "addin/Qm_dlg_settings.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/dialogs/Qm_dlg_missingparameter.h"
#include "export/Quorv_m_export.h"
#include "import/database/Qm_dbimport.h"
#include "tester/model/Str_database.h"
#include "tester/model/Str_nodes.h"
#include "ui/draw/Btl_msgbox.h"
#include "export/Qm_exportbox.h"

namespace QUORV_M {

namespace {

using namespace ExportBox;

constexpr int kIDS_HistoryOne = 700020245;
constexpr int kIDS_HistoryMany = 700020246;

// Parameter kinds of a missing value.
enum EParameterKind : int32_t {
  kCableType = 0,
  kConductorCount = 1,
  kCrossSection = 2,
  kRcdRatedCurrent = 3,
  kRcdFaultCurrent = 4,
  kRcdType = 5,
  kRcdKind = 6,
  kCharacteristic = 7,
  kNominalCurrent = 8,
};

// The views the host refreshes after a write-back: installations, installation trees, RCD
// types, distribution-cabinet types, equipment types, cable types, protective-device types
// and their categories.
constexpr int kRefreshedTables[] = {244, 246, 172, 171, 177, 164, 167, 166};

// The node text a parameter kind fills for the node's type; null when the kind fills none.
AnsiString* TextOfKind(CStr_DBBase* node, int32_t kind) {
  if (auto* rcd = dynamic_cast<CStr_RCD*>(node)) {
    switch (kind) {
      case kRcdRatedCurrent: return &rcd->nominalcurrent;
      case kRcdFaultCurrent: return &rcd->nominalfaultcurrent;
      case kRcdType: return &rcd->type;
      case kRcdKind: return &rcd->characteristic;
      default: return nullptr;
    }
  }
  if (auto* circuit = dynamic_cast<CStr_CIRCUIT*>(node)) {
    switch (kind) {
      case kCableType: return &circuit->typeofconduction;
      case kConductorCount: return &circuit->numberofconduction;
      case kCrossSection: return &circuit->crosssection;
      case kCharacteristic: return &circuit->characteristic;
      case kNominalCurrent: return &circuit->nominalcurrent;
      default: return nullptr;
    }
  }
  if (auto* equipment = dynamic_cast<CStr_ELECTRICALEQUIPMENT*>(node)) {
    switch (kind) {
      case kCableType: return &equipment->typeofconduction;
      case kConductorCount: return &equipment->numberofconduction;
      case kCrossSection: return &equipment->crosssection;
      default: return nullptr;
    }
  }
  return nullptr;
}

// The standard export parameter of the settings for a kind and object type, with its unit;
// false when the settings hold none for the pair.
bool StandardValue(const CIniFile& s, int32_t objectType, int32_t kind, UnicodeString& value) {
  const UnicodeString mm2 = u"mm\u00B2";
  switch (objectType) {
    case kNodeRcd:
      switch (kind) {
        case kRcdRatedCurrent: value = s.FRcdNominalCurrent + u"A"; return true;
        case kRcdFaultCurrent: value = s.FRcdNominalFaultCurrent + u"mA"; return true;
        case kRcdType: value = s.FRcdType; return true;
        case kRcdKind: value = s.FRcdCharacteristic; return true;
        default: return false;
      }
    case kNodeCircuit:
      switch (kind) {
        case kCableType: value = s.FCircuitTypeOfConduction; return true;
        case kConductorCount: value = s.FCircuitNbOfConduction; return true;
        case kCrossSection: value = s.FCircuitCrossSection + mm2; return true;
        case kCharacteristic: value = s.FCircuitCharacteristic; return true;
        case kNominalCurrent: value = s.FCircuitNominalCurrent + u"A"; return true;
        default: return false;
      }
    case kNodeElectricalEquipment:
      switch (kind) {
        case kCableType: value = s.FEquTypeOfConduction; return true;
        case kConductorCount: value = s.FEquNbOfConduction; return true;
        case kCrossSection: value = s.FEquCrossSection + mm2; return true;
        default: return false;
      }
    default: return false;
  }
}

// The first node of the type whose dbno is the text (8-bit comparison).
CStr_DBBase* FindEntryNode(CDatabaseObject& database, int32_t type, const UnicodeString& dbno) {
  const AnsiString key(dbno);
  for (CStr_DBBase* node : database.nodes)
    if (node && node->GetType() == type && node->dbno == key) return node;
  return nullptr;
}

// After every circuit or equipment entry, whatever its kind: the characteristic's "<" and
// ">" escaped once, the cross section's first "," a ".".
void Normalise(CStr_DBBase* node) {
  if (auto* circuit = dynamic_cast<CStr_CIRCUIT*>(node)) {
    circuit->characteristic = ReplaceFirst8(circuit->characteristic, "<", "&lt;");
    circuit->characteristic = ReplaceFirst8(circuit->characteristic, ">", "&gt;");
    circuit->crosssection = ReplaceFirst8(circuit->crosssection, ",", ".");
  } else if (auto* equipment = dynamic_cast<CStr_ELECTRICALEQUIPMENT*>(node)) {
    equipment->crosssection = ReplaceFirst8(equipment->crosssection, ",", ".");
  }
}

// Saves the written-back record, then empties its installation tree's comment and makes that
// tree its installation's current tree.
void SaveWithTree(QHRO::AwAEI_FacilityTreePart* record) {
  record->Save(true);
  QHRO::AwCEI_FacilityTree* tree = record->GetObject0();
  if (!tree) return;
  tree->SetF_COMMENT(AnsiString());
  tree->Save(true);
  QHRO::AwCEI_Facility* facility = tree->GetObject0();
  if (!facility) return;
  facility->SetObject2(tree);
  facility->Save(true);
}

}  // namespace

bool CExport::CompleteMissingParameters(CDatabaseObject& database) {
  if (MissingParameters.empty()) return true;
  CIniFile settings;

  if (settings.FDisplayAddToHistoryQuery &&
      BTL::MessageBox1(T(CollectedCount > 1 ? kIDS_HistoryMany : kIDS_HistoryOne), kMbYesNoQuestion) == kIdYes) {
    for (const CMissingParameter& entry : MissingParameters) {
      if (HistoryDone.count(entry.FacilityId)) continue;
      // Looked up through a link of its own: the history entry clears this object's caches
      // before it works on the record.
      QHRO::AwCDatabase lookup(0);
      if (QHRO::AwCEI_Facility* facility = QHRO::AwCEI_Facility::GetRecord(&lookup, entry.FacilityId))
        AddHistoryEntry(facility);
      HistoryDone[entry.FacilityId] = entry.FacilityId;
    }
  }

  if (settings.FMissingParameter) {
    {
      AWE::GAuto_FormPtr<TDLG_Settings> dialog(false);
      if (!dialog->Execute(0, true)) throw Exception(kEndOfExport);
    }
    ApplyStandardParameters(database);
    return true;
  }

  bool ok = false;
  {
    AWE::GAuto_FormPtr<TDLG_MissingParameter> dialog(false);
    ok = dialog->Execute(Progress, MissingParameters, DefList.rcdKinds, DefList.rcdTypes, DefList.characteristics,
                         DefList.equipKinds);
  }
  if (!ok) return false;
  if (BTL::MessageBox1(T(kIDS_ExportWriteBack), kMbYesNoQuestion) == kIdYes) WriteBackWanted = true;
  ApplyDialogParameters(database);
  return true;
}

void CExport::ApplyDialogParameters(CDatabaseObject& database) {
  for (const CMissingParameter& entry : MissingParameters) {
    CStr_DBBase* node = FindEntryNode(database, entry.ObjectType, entry.ObjectDBNo);
    if (!node) continue;
    // A row the user left without a value keeps the node's text: an empty text would drop
    // what the host holds and, written back, replace the host's type by one without it.
    if (AnsiString* text = TextOfKind(node, entry.ParameterType); text && !entry.Value.IsEmpty())
      *text = AnsiString(entry.Value);
    Normalise(node);
  }
}

void CExport::ApplyStandardParameters(CDatabaseObject& database) {
  CIniFile settings;
  for (const CMissingParameter& entry : MissingParameters) {
    CStr_DBBase* node = FindEntryNode(database, entry.ObjectType, entry.ObjectDBNo);
    if (!node) continue;
    UnicodeString value;
    if (AnsiString* text = TextOfKind(node, entry.ParameterType);
        text && StandardValue(settings, node->GetType(), entry.ParameterType, value))
      *text = AnsiString(value);
    Normalise(node);
  }
}

void CExport::WriteBackNode(CStr_DBBase* node) {
  auto import = std::make_unique<CDBImport>();
  ClearCaches();
  StartTransaction();
  bool ok = true;
  auto finish = [&] {
    import.reset();
    if (ok)
      Commit();
    else
      Rollback();
    for (int table : kRefreshedTables) Refresh(QHRO::EClass(table));
  };
  try {
    QHRO::AwAEI_FacilityTreePart* record = nullptr;
    if (node) {
      const int64_t key = StrToInt64(UnicodeString(node->dbno));
      switch (node->GetType()) {
        case kNodeRcd:
          if (QHRO::AwCEI_RCD* rcd = QHRO::AwCEI_RCD::GetRecord(this, key)) {
            if (QHRO::AwCEI_RCD_Type* type = import->GetRCDTypeObject(node)) rcd->SetObject2(type);
            record = rcd;
          }
          break;
        case kNodeCircuit:
          if (QHRO::AwCEI_Circuit* circuit = QHRO::AwCEI_Circuit::GetRecord(this, key)) {
            // A lookup that finds nothing leaves the host's reference as it is.
            if (QHRO::AwCEI_OCP_Type* breaker = import->GetBreakerObject(node)) circuit->SetObject5(breaker);
            if (QHRO::AwCEI_CableType* cable = import->GetCableObject(node, false)) circuit->SetObject4(cable);
            record = circuit;
          }
          break;
        case kNodeElectricalEquipment:
          if (QHRO::AwCEI_Equipment* equipment = QHRO::AwCEI_Equipment::GetRecord(this, key)) {
            if (QHRO::AwCEI_CableType* cable = import->GetCableObject(node, true)) equipment->SetObject4(cable);
            record = equipment;
          }
          break;
        default: break;
      }
    }
    if (record) {
      try {
        SaveWithTree(record);
      } catch (...) {
        // A failed save undoes this node's changes; the export goes on with the next node.
        ok = false;
      }
    }
  } catch (...) {
    ok = false;
    finish();
    throw;
  }
  finish();
}

}  // namespace QUORV_M
