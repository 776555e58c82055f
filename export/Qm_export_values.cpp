// Values in the tester's vocabulary, the missing-parameter checks and the history entry.
#include "addin/Qm_codetexts.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_rights.h"
#include "addin/Qm_values.h"
#include "export/Quorv_m_export.h"
#include "host/Aw_addin.h"
#include "host/Aw_database.h"
#include "import/database/Qm_dbimport.h"
#include "tester/model/Str_nodes.h"
#include "export/Qm_exportbox.h"

namespace QUORV_M {

namespace {

using namespace ExportBox;

constexpr int kIDS_NoneEntry = 300000016;
constexpr int kIDS_Installation = 300030117;      // "Installation "
constexpr int kIDS_HistoryComment = 700020249;    // after the date of the tree kept
constexpr int kIDS_HistoryFailed = 700020300;     // nothing was changed
constexpr int kIDS_HistoryNumberRepeated = 700020301;
// no copy after two tries, or the copy belongs to another installation
constexpr int kIDS_HistoryNoCopy = 700020302;

// Parameter kinds of CMissingParameter.
enum EParameterKind {
  // These numbers go into ParameterType of the records as they stand, and the tests compare them
  // as plain numbers, so a new kind belongs at the end.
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

// The history entry stopped, worded for the user.
class EHistoryEntry : public Exception {
 public:
  using Exception::Exception;
};

// The history entry stopped: installation, what happened and, when there is one, why.
EHistoryEntry HistoryError(QHRO::AwCEI_Facility* facility, const UnicodeString& reason) {
  // Trim takes off the blank that ends the "Installation " text, so exactly one blank stands
  // before the quoted number: Installation "H1": and then the text of the failure. A reason goes
  // on a second line.
  UnicodeString text = T(kIDS_Installation).Trim() + u" \"" + U(facility->GetF_NO()) + u"\": " + T(kIDS_HistoryFailed);
  if (!reason.IsEmpty()) text += u"\n" + reason;
  return EHistoryEntry(text);
}

// Longer kinds before the shorter ones they contain.
constexpr const char* kRcdKinds[] = {"PRCD-S", "RCD-S", "G/R (VSK)", "SRCD", "PRCD-K", "RCBO", "RCD"};
// The position is the code: 0 gives "A", 3 gives "B+". Reordering the list changes what
// RcdTypeFromCode returns for stored codes.
constexpr const char* kRcdTypeCodes[] = {"A", "AC", "B", "B+", "F"};

// One row of a node's check table: a condition already evaluated and the kind reported when it is
// true.
struct SCheck {
  bool fails;
  int kind;
};

}  // namespace

// Keeps what FilterNumericChars lets through and appends the unit, so "16 A" and "16" both give
// "16A" and "<25 A" gives "<25A". Empty stays empty, while a text without numeric characters
// leaves the bare unit: "abc" gives "A".
AnsiString CExport::AmpereText(const AnsiString& current) {
  if (current.IsEmpty()) return current;
  return AnsiString(FilterNumericChars(U(current))) + "A";
}

// Works as AmpereText does and converts nothing: "0,03" becomes "0,03mA", not "30mA".
AnsiString CExport::MilliAmpereText(const AnsiString& current) {
  if (current.IsEmpty()) return current;
  return AnsiString(FilterNumericChars(U(current))) + "mA";
}

// The first listed kind contained anywhere in the text wins, and case counts. "PRCD-S 30mA" also
// contains "RCD-S" and gives "PRCD-S" through the list order alone; "rcd small" gives an empty
// text.
AnsiString CExport::RcdKindText(const AnsiString& designation) {
  for (const char* kind : kRcdKinds)
    if (designation.Pos(AnsiString(kind)) > 0) return AnsiString(kind);
  return AnsiString();
}

// A marker in the comment outranks the code: code 1 with "[RCD-TYP:B+ - MI]" gives "B+ - MI".
// Without a marker, or with an empty one, the code's type stays; a code outside the list then
// gives an empty text.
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
  // Pos counts from 1 and returns 0 when nothing is found, which fits the index of AnsiString.
  // Only the first comma is replaced: "1,5,2" becomes "1.5,2".
  if (const int comma = text.Pos(AnsiString(",")); comma > 0) text[comma] = '.';
  // Outside the Q724 family single letters are widened to the combined form; inside it the
  // combined form is cut to its first letter. A lone "L" or "G" stays as it is for the Q724.
  if (!IsQ724Family()) {
    if (text == AnsiString("B") || text == AnsiString("L")) return "B/L";
    if (text == AnsiString("C") || text == AnsiString("G")) return "C/G";
  } else {
    if (text == AnsiString("B/L")) return "B";
    if (text == AnsiString("C/G")) return "C";
  }
  return text;
}

UnicodeString NoneEntryText() { return Ci18n().GetString(kIDS_NoneEntry).UpperCase(); }

// noneText must already be in upper case, as NoneEntryText() returns it, because only the
// designation is converted here. Blanks are not trimmed.
bool IsNoneEntryDesignation(const AnsiString& designation, const UnicodeString& noneText) {
  return U(designation).UpperCase() == noneText;
}

bool CExport::IsNoneEntry(const AnsiString& designation) {
  if (!NoneEntryTextRead) {
    // Read once for each export object and kept. The qualifier is needed because the member of the
    // same name hides the free function.
    NoneEntryText = QUORV_M::NoneEntryText();
    NoneEntryTextRead = true;
  }
  return IsNoneEntryDesignation(designation, NoneEntryText);
}

// Appends one record for each failed check, in table order, and marks the node. Other testers,
// other node types and null raise nothing.
void CExport::RaiseMissingParameters(CStr_DBBase* node) {
  if (!node || !IsQ724Family()) return;
  std::vector<SCheck> checks;
  switch (node->GetType()) {
    case kNodeRcd: {
      const auto* rcd = static_cast<const CStr_RCD*>(node);
      // A filled value that the tester does not know counts as missing too: "17A" raises the rated
      // current. An RCM is stored in the same node class, but its kind is not asked for.
      checks = {
          {rcd->nominalcurrent.IsEmpty() || !IsKnownRatedCurrent(U(rcd->nominalcurrent)), kParRcdRatedCurrent},
          {rcd->nominalfaultcurrent.IsEmpty(), kParRcdResidualCurrent},
          {rcd->type.IsEmpty() || !IsKnownRcdType(U(rcd->type)), kParRcdType},
          {node->GetObjectKind() != kNodeRcm &&
               (rcd->characteristic.IsEmpty() || !IsKnownRcdKind(U(rcd->characteristic))),
           kParRcdKind},
      };
      break;
    }
    case kNodeCircuit: {
      const auto* circuit = static_cast<const CStr_CIRCUIT*>(node);
      // The table order is the order of the records: an empty circuit raises 7, 1, 8, 2, 0. The
      // characteristic must already be in the Q724 form, so "B/L" is raised while "B" passes.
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

  // Filled once and copied into the list for each failed check; only ParameterType differs between
  // the copies. The installation is the one set in the export object at this moment, so it must be
  // set before the node is checked.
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

// Keeps the current tree with a dated comment and makes a copy of it current, all in one
// transaction. Null, an installation that is not found again and refused rights end it silently; a
// failure after that rolls back and throws.
void CExport::AddHistoryEntry(QHRO::AwCEI_Facility* facility) {
  if (!facility) return;
  // Clearing the caches frees the records this database handed out, the installation among
  // them: it is read again by its key (the caller's pointer is not used afterwards).
  const int64_t facilityId = facility->GetK_ID();
  ClearCaches();
  facility = QHRO::AwCEI_Facility::GetRecord(this, facilityId);
  if (!facility) return;
  StartTransaction();
  // Without both privileges the new tree could not become the current one: nothing changes.
  UnicodeString refused;
  if (!HasCreatePrivilege(QHRO::ecAwCEI_FacilityTree, this) ||
      !CheckEditPrivilege(QHRO::ecAwCEI_Facility, refused, this)) {
    Rollback();
    return;
  }
  AW::AAddIn* addIn = AW::GetCurrentAddIn();
  try {
    const AnsiString format = facility->GetF_FACILITY_TREE_NO_FORMAT();
    // Everything the entry needs is found before anything changes.
    QHRO::AwCEI_FacilityTree* tree = facility->GetObject2();
    AW::CLST_EI_Facility list(0, 1);
    // DupCurTree takes no key, so the list has to stand on this installation before the copy is
    // made.
    list.First();
    while (!list.Eof() && list.GetCurrID() != facility->GetK_ID()) list.Next();
    if (!tree || list.Eof() || list.GetCurrID() != facility->GetK_ID()) throw HistoryError(facility, UnicodeString());

    const System::TDateTime now = System::Sysutils::Now();
    tree->SetF_COMMENT(AnsiString(System::Sysutils::DateToStr(now) + u" " + System::Sysutils::TimeToStr(now) +
                                  u": " + Ci18nDB().GetString(kIDS_HistoryComment)));
    // Saved before the copy is made, so the copy carries the comment as well.
    tree->Save(1);

    ReserveFreeTreeNo(facility);
    list.Refresh();
    int64_t id = list.DupCurTree();
    // An id of 0 means no copy was made. One more try follows, and a second 0 ends in the
    // kIDS_HistoryNoCopy message below.
    if (id == 0) id = list.DupCurTree();
    QHRO::AwCEI_FacilityTree* copy = id != 0 ? LoadFacilityTree(id) : nullptr;
    // Only a copy of this installation's tree may become its current one.
    QHRO::AwCEI_Facility* owner = copy ? copy->GetObject0() : nullptr;
    if (!owner || owner->GetK_ID() != facilityId) throw HistoryError(facility, T(kIDS_HistoryNoCopy));

    // The format read before the numbering is put back and saved together with the switch to the
    // copy, so the installation keeps its own, such as "T-#".
    facility->SetF_FACILITY_TREE_NO_FORMAT(format);
    facility->SetObject2(copy);
    facility->Save(1);
    // A host error recorded on the way leaves nothing behind either.
    if (addIn && addIn->GetLastError() != 0) throw HistoryError(facility, addIn->GetLastErrorMessage());
    Commit();
  } catch (EHistoryEntry&) {
    // Already worded for the user. This handler must stand before the one for Exception, its base
    // class, which would add the installation and the failure text a second time.
    Rollback();
    throw;
  } catch (Exception& e) {
    Rollback();
    throw HistoryError(facility, e.Message);
  } catch (...) {
    Rollback();
    if (addIn && addIn->GetLastError() != 0) throw HistoryError(facility, addIn->GetLastErrorMessage());
    throw;
  }
}

void CExport::ReserveFreeTreeNo(QHRO::AwCEI_Facility* facility) {
  ReserveTreeNumber(
      *this, facility, [&] { SaveFacility(facility); },
      [&](const UnicodeString& number) { return TreeNoExists(number); }, kIDS_HistoryNumberRepeated);
}

bool CExport::TreeNoExists(const UnicodeString& number) { return FacilityTreeNumberExists(*this, number); }

QHRO::AwCEI_FacilityTree* CExport::LoadFacilityTree(__int64 id) { return LoadFacilityTreeById(*this, id); }

// A refused right is not reported from here: the record just stays unsaved. When the right goes
// after the comment's save, the entry ends with the kIDS_HistoryNumberRepeated message.
void CExport::SaveFacility(QHRO::AwCEI_Facility* facility) {
  UnicodeString message;
  if (facility && CheckEditPrivilege(QHRO::ecAwCEI_Facility, message, this)) facility->Save(1);
}

}  // namespace QUORV_M
