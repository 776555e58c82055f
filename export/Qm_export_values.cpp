// Values in the tester's vocabulary, the missing-parameter checks and the history entry.
#include "addin/Qm_codetexts.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_values.h"
#include "export/Quorv_m_export.h"
#include "tester/model/Str_nodes.h"

namespace QUORV_M {

namespace {

constexpr int kIDS_NoneEntry = 300000016;

// Parameter kinds of CMissingParameter.
enum EParameterKind {
  kParTypeOfConduction = 0,
  kParNumberOfConduction = 1,
  kParCrossSection = 2,
  kParRcdRatedCurrent = 3,
  kParRcdResidualCurrent = 4,
  kParRcdType = 5,
  kParRcdKind = 6,
  kParCharacteristic = 7,
  kParRatedCurrent = 8,
};

UnicodeString U(const AnsiString& text) { return UnicodeString(text); }

// Longer kinds before the shorter ones they contain.
constexpr const char* kRcdKinds[] = {"PRCD-S", "RCD-S", "G/R (VSK)", "SRCD", "PRCD-K", "RCBO", "RCD"};
constexpr const char* kRcdTypeCodes[] = {"A", "AC", "B", "B+", "F"};

struct SCheck {
  bool fails;
  int kind;
};

}  // namespace

AnsiString CExport::AmpereText(const AnsiString& current) {
  if (current.IsEmpty()) return current;
  return AnsiString(FilterNumericChars(U(current))) + "A";
}

AnsiString CExport::MilliAmpereText(const AnsiString& current) {
  if (current.IsEmpty()) return current;
  return AnsiString(FilterNumericChars(U(current))) + "mA";
}

AnsiString CExport::RcdKindText(const AnsiString& designation) {
  for (const char* kind : kRcdKinds)
    if (designation.Pos(AnsiString(kind)) > 0) return AnsiString(kind);
  return AnsiString();
}

AnsiString CExport::RcdTypeFromCode(int code, const AnsiString& comment) {
  AnsiString result;
  if (code >= 0 && code < int(std::size(kRcdTypeCodes))) result = kRcdTypeCodes[code];
  if (!comment.IsEmpty()) {
    const AnsiString marked = GetRcdTypeFromMarker(U(comment));
    if (!marked.IsEmpty()) result = marked;
  }
  return result;
}

AnsiString CExport::TesterCharacteristic(const AnsiString& designation) {
  if (designation.IsEmpty() || designation == AnsiString("-")) return designation;
  AnsiString text = designation;
  if (const int comma = text.Pos(AnsiString(",")); comma > 0) text[comma] = '.';
  if (!IsQ724Family()) {
    if (text == AnsiString("B") || text == AnsiString("L")) return "B/L";
    if (text == AnsiString("C") || text == AnsiString("G")) return "C/G";
  } else {
    if (text == AnsiString("B/L")) return "B";
    if (text == AnsiString("C/G")) return "C";
  }
  return text;
}

bool CExport::IsNoneEntry(const AnsiString& designation) {
  return U(designation).UpperCase() == Ci18n().GetString(kIDS_NoneEntry).UpperCase();
}

void CExport::RaiseMissingParameters(CStr_DBBase* node) {
  if (!node || !IsQ724Family()) return;
  std::vector<SCheck> checks;
  switch (node->GetType()) {
    case kNodeRcd: {
      const auto* rcd = static_cast<const CStr_RCD*>(node);
      checks = {
          {rcd->nominalcurrent.IsEmpty() || !IsKnownRatedCurrent(U(rcd->nominalcurrent)), kParRcdRatedCurrent},
          {rcd->nominalfaultcurrent.IsEmpty(), kParRcdResidualCurrent},
          {rcd->type.IsEmpty() || !IsKnownRcdType(U(rcd->type)), kParRcdType},
          {node->GetObjectKind() != kNodeRcm && (rcd->characteristic.IsEmpty() || !IsKnownRcdKind(U(rcd->characteristic))),
           kParRcdKind},
      };
      break;
    }
    case kNodeCircuit: {
      const auto* circuit = static_cast<const CStr_CIRCUIT*>(node);
      checks = {
          {circuit->characteristic.IsEmpty() || !IsQ724Characteristic(U(circuit->characteristic)), kParCharacteristic},
          {circuit->numberofconduction.IsEmpty(), kParNumberOfConduction},
          {circuit->nominalcurrent.IsEmpty(), kParRatedCurrent},
          {circuit->crosssection.IsEmpty(), kParCrossSection},
          {circuit->typeofconduction.IsEmpty(), kParTypeOfConduction},
      };
      break;
    }
    case kNodeElectricalEquipment: {
      const auto* equipment = static_cast<const CStr_ELECTRICALEQUIPMENT*>(node);
      checks = {
          {equipment->typeofconduction.IsEmpty(), kParTypeOfConduction},
          {equipment->numberofconduction.IsEmpty(), kParNumberOfConduction},
          {equipment->crosssection.IsEmpty(), kParCrossSection},
      };
      break;
    }
    default:
      return;
  }

  CMissingParameter record;
  record.ObjectDBNo = U(node->dbno);
  record.ObjectNo = U(node->id);
  record.ObjectName = U(node->txt);
  record.ObjectType = node->GetType();
  record.FacilityNo = FacilityNo;
  record.FacilityName = FacilityName;
  record.FacilityId = FacilityId;
  for (const SCheck& check : checks) {
    if (!check.fails) continue;
    record.ParameterType = check.kind;
    MissingParameters.push_back(record);
    node->missingParameters = true;
  }
}

void CExport::AddHistoryEntry(QHRO::AwCEI_Facility*) {}
void CExport::ReserveFreeTreeNo(QHRO::AwCEI_Facility*) {}
bool CExport::TreeNoExists(const UnicodeString&) { return false; }
QHRO::AwCEI_FacilityTree* CExport::LoadFacilityTree(__int64) { return nullptr; }
void CExport::SaveFacility(QHRO::AwCEI_Facility*) {}

}  // namespace QUORV_M
