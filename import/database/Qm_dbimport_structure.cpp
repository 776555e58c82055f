// The structure pass of the database import: the building's distributors, machines, RCDs,
// circuits, equipment and bonding objects as records of the chosen facility tree, linked to
// the records of their tester parents and to their catalogue records.
#include <algorithm>

#include "addin/Qm_codetexts.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_values.h"
#include "base/Btl_str_utilitiesw.h"
#include "host/Aw_database.h"
#include "import/database/Qm_dbimport.h"
#include "import/database/Qm_recordwriters.h"
#include "tester/model/Str_nodes.h"
#include "ui/draw/Btl_msgbox.h"

namespace QUORV_M {

namespace {

constexpr int kMbOkWarning = 0x30;  // MB_OK | MB_ICONWARNING
// A number of exactly 40 characters still passes; from 41 on ImportNode leaves the node out.
constexpr int kMaxNumberLength = 40;

enum EStructureIds {
  kIDS_NumberTooLong = 700020247,
  kIDS_RenamedHead = 300040106,
  kIDS_RenamedKindEnd = 300040107,
  kIDS_NoneEntry = 300000016,
  kIDS_MainDistributor = 300040000,
  kIDS_SubDistributor = 300040001,
  kIDS_MachineType = 300030408,
  kIDS_GroundingType = 300030411,
};

// Host number kinds of GenFacilityPartNo.
enum EPartKind { kKindDistributor = 6, kKindRCD = 7, kKindCircuit = 8, kKindBar = 11, kKindConductor = 12,
                 // The values are handed to the host's GenFacilityPartNo as they are and also
                 // select the counter in CounterOf, so they must not be renumbered.
                 kKindEquipment = 13 };

UnicodeString T(int id) { return Ci18n().GetString(id); }
UnicodeString U(const AnsiString& text) { return UnicodeString(text); }
AnsiString A(const UnicodeString& text) { return AnsiString(text); }

// The tester text that becomes the host's number: id (0), txt (1), else none.
UnicodeString NumberOf(const CStr_DBBase* node, int noAs) {
  // The two settings count differently: 1 means txt here but id in DesignationOf. With any other
  // value the number is empty, which makes OpenPart draw one from the host.
  if (noAs == 0) return U(node->id);
  if (noAs == 1) return U(node->txt);
  return UnicodeString();
}

// The tester text that becomes the host's designation: none (0), id (1), txt (2).
UnicodeString DesignationOf(const CStr_DBBase* node, int nameAs) {
  if (nameAs == 1) return U(node->id);
  if (nameAs == 2) return U(node->txt);
  return UnicodeString();
}

// The text a node is found under in the host: id in mode 0, else txt.
AnsiString& NumberField(CStr_DBBase* node, int noAs) { return noAs == 0 ? node->id : node->txt; }

// The installation's number counter of a part kind.
struct SCounter {
  // Pointers to member functions let FreeNumber and ClosePart read and raise the right counter
  // without knowing the part kind.
  int (QHRO::AwCEI_Facility::*get)();
  void (QHRO::AwCEI_Facility::*set)(int);
};
SCounter CounterOf(int kind) {
  using F = QHRO::AwCEI_Facility;
  switch (kind) {
    case kKindDistributor: return {&F::GetF_DISTRIBUTOR_NO_GEN, &F::SetF_DISTRIBUTOR_NO_GEN};
    case kKindRCD: return {&F::GetF_RCD_NO_GEN, &F::SetF_RCD_NO_GEN};
    case kKindCircuit: return {&F::GetF_CIRCUIT_NO_GEN, &F::SetF_CIRCUIT_NO_GEN};
    case kKindBar: return {&F::GetF_EPB_BAR_NO_GEN, &F::SetF_EPB_BAR_NO_GEN};
    case kKindConductor: return {&F::GetF_EPB_CONDUCTOR_NO_GEN, &F::SetF_EPB_CONDUCTOR_NO_GEN};
    // Stands for equipment and for any kind without a case, so a new kind would count on the
    // equipment counter until it gets its own line.
    default: return {&F::GetF_EQUIPMENT_NO_GEN, &F::SetF_EQUIPMENT_NO_GEN};
  }
}

// The integer value of a text; false when it is none.
bool IntegerOf(const UnicodeString& text, int& value) { return BTL::IsInt(text) && BTL::ToInt(text, value); }

// One structure record being written: found by the tree and the node's number, or created.
template <class R>
struct SPart {
  R* record = nullptr;
  // Goes into update, so a new record gets its details even when updateDetails is off.
  bool created = false;
  bool update = false;  // details from the file: updateDetails, or a new record
  // Read from the node before its number field may be overwritten; the writers use this copy and
  // do not ask the node again.
  UnicodeString designation;
};

// A generated number that no record of the class on the tree has yet. The host forms the
// number from the installation's counter, which is raised until the number is free.
template <class R>
UnicodeString FreeNumber(CDBImport& db, QHRO::AwCEI_Facility* facility, QHRO::AwCEI_FacilityTree* tree, int kind) {
  const SCounter counter = CounterOf(kind);
  UnicodeString number = db.GenFacilityPartNo(facility->GetK_ID(), kind);
  int n = (facility->*counter.get)();
  // Freedom is tested by loading: a record of class R under this number on this tree means taken.
  // The counter is read once and then counted on in n, so with 4 at the start the rounds set 5, 6
  // and so on.
  while (R::LoadRecord(&db, tree->GetK_ID(), A(number))) {
    (facility->*counter.set)(++n);
    // Saved before the next number is asked for, because the host forms that number from the
    // installation's counter.
    SaveFacility(&db, facility, db.saveModes[kSlotFacility]);
    const UnicodeString next = db.GenFacilityPartNo(facility->GetK_ID(), kind);
    CheckNumberAdvanced(number, next);
    number = next;
  }
  return number;
}

// Steps 1 to 4 of every writer: number, designation, the record found or created.
template <class R>
SPart<R> OpenPart(CDBImport& db, CStr_DBBase* node, QHRO::AwCEI_Facility* facility, QHRO::AwCEI_FacilityTree* tree,
                  int slot, int kind, void (*save)(CDBImport*, R*, int32_t)) {
  CIniFile& settings = db.Settings();
  SPart<R> part;
  UnicodeString number = NumberOf(node, settings.FImportExportNoAs);
  // Must come before the generated number is written back. With number mode 2 and name mode 2 both
  // use txt, and a later read would deliver the new number as the designation.
  part.designation = DesignationOf(node, settings.FImportExportNameAs);
  if (number.IsEmpty()) {
    number = FreeNumber<R>(db, facility, tree, kind);
    // Children and the measurement pass find the record under it.
    NumberField(node, settings.FImportExportNoAs) = A(number);
  }
  // The search is limited to the chosen tree, so the same number on another tree neither matches
  // nor gets changed.
  part.record = R::LoadRecord(&db, tree->GetK_ID(), A(number));
  if (!part.record) {
    // The mode stays in the slot until ClosePart saves the record with it; nothing is stored here
    // yet. The writers fill in their links and details between the two calls.
    db.saveModes[slot] = kSaveCreate;
    part.record = R::CreateRecord(&db);
    if (!part.record) save(&db, nullptr, kSaveCreate);  // raises
    part.record->SetK_FACILITY_TREE_ID(tree->GetK_ID());
    part.record->SetF_NO(A(number));
    part.record->SetF_MEMO(node->comment);
    part.record->SetF_DSGN(A(part.designation));
    part.created = true;
  } else {
    db.saveModes[slot] = kSaveEdit;
  }
  // Without this flag the writers leave designation and memo of an existing record alone.
  part.update = db.updateDetails || part.created;
  return part;
}

// Steps 6 and 7: the record saved with the slot's mode, the installation's counter raised to
// a numeric F_NO.
template <class R>
void ClosePart(CDBImport& db, R* record, QHRO::AwCEI_Facility* facility, int slot, int kind,
               void (*save)(CDBImport*, R*, int32_t), bool saveRecord = true) {
  // The record goes first, then the counter. F_NO "17" with the counter at 12 raises it to 17, "9"
  // leaves it at 12, and "17a" is no integer and leaves it too. The counter thus never falls, and
  // numbers taken from the file are also counted.
  if (saveRecord) save(&db, record, db.saveModes[slot]);
  int n = 0;
  if (IntegerOf(U(record->GetF_NO()), n)) {
    const SCounter counter = CounterOf(kind);
    if ((facility->*counter.get)() < n) (facility->*counter.set)(n);
  }
  SaveFacility(&db, facility, db.saveModes[kSlotFacility]);
}

// An empty comment in the file does not wipe a memo that the host record already has.
void SetMemo(QHRO::AwAEI_Object* record, const CStr_DBBase* node) {
  if (!node->comment.IsEmpty()) record->SetF_MEMO(node->comment);
}

// The first ancestor of one of the wanted kinds, or null when one of the stop kinds or the
// top comes first.
CStr_DBBase* FindAncestor(CStr_DBBase* node, std::initializer_list<int32_t> wanted,
                          std::initializer_list<int32_t> stops = {}) {
  // Starts at the parent, so a node is not its own ancestor, and a null node gives null. Wanted
  // kinds are tested before stop kinds, so a kind in both lists would be found.
  for (CStr_DBBase* up = node ? node->GetParent() : nullptr; up; up = up->GetParent()) {
    const int32_t type = up->GetType();
    if (std::find(wanted.begin(), wanted.end(), type) != wanted.end()) return up;
    if (std::find(stops.begin(), stops.end(), type) != stops.end()) return nullptr;
  }
  return nullptr;
}

}  // namespace

void CDBImport::ImportStructure(CDatabaseObject& database, QHRO::AwCEI_FacilityTree* tree,
                                QHRO::AwCEI_Facility* facility) {
  // Both lists hold pointers to nodes of one database object and have to be emptied before another
  // building is read; otherwise old nodes would count as number duplicates.
  renamedNodes.clear();
  importedNodes.clear();
  longNumberWarned = false;
  settings.reset();  // read afresh for this building
  // The order of the nodes matters: the writers look up parents as host records, so a parent has
  // to stand before its children unless its record is already on the tree.
  for (size_t i = 0; i < database.nodes.size(); ++i) {
    CStr_DBBase* node = database.nodes[i];
    if (node) {
      currentNodeIndex = int32_t(i);
      if (IsStructureNode(node) && IsInFilter(node)) ImportNode(database, node, facility, tree);
    }
    // Also counted for empty and skipped entries, so the steps add up to the size of the node
    // list.
    progress->Step();
  }
  ShowRenamedNodes();
}

// Lets through the kinds that ImportNode has a case for; a new kind needs an entry in both
// switches.
bool CDBImport::IsStructureNode(CStr_DBBase* node) {
  if (!node) return false;
  switch (node->GetType()) {
    case kNodeDistributionCabinet:
    case kNodeRcd:
    case kNodeRcm:
    case kNodeCircuit:
    case kNodeElectricalEquipment:
    case kNodeEpConductor:
    case kNodeEpBusbar:
    case kNodeMachine:
    case kNodeGrounding: return true;
    default: return false;
  }
}

void CDBImport::ImportNode(CDatabaseObject& database, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                           QHRO::AwCEI_FacilityTree* tree) {
  // Tested before the node is entered in importedNodes, so a skipped node does not block its
  // number for others. The message appears once per run, for the first long number. A circuit or
  // RCD under a skipped cabinet finds no distributor and is left out too, unless the tree already
  // has one with that number.
  if (NumberOf(node, Settings().FImportExportNoAs).Length() > kMaxNumberLength) {
    if (!longNumberWarned) {
      BTL::MessageBox1(T(kIDS_NumberTooLong), kMbOkWarning);
      longNumberWarned = true;
    }
    return;
  }
  // Has to happen before any writer runs, since OpenPart would load the first node's record for
  // the second one and overwrite it.
  MakeNumberUnique(node);
  switch (node->GetType()) {
    case kNodeDistributionCabinet: ImportDistributor(database, node, facility, tree); break;
    case kNodeRcd:
    case kNodeRcm: ImportRCD(database, node, facility, tree); break;
    case kNodeCircuit: ImportCircuit(database, node, facility, tree); break;
    case kNodeElectricalEquipment:
    case kNodeGrounding: ImportEquipment(database, node, facility, tree); break;
    case kNodeMachine: {
      CStr_DBBase* parent = node->GetParent();
      // A machine is written as a distributor, but only directly under a building or a circuit;
      // under any other parent it gets no record.
      if (parent && (parent->GetType() == kNodeBuilding || parent->GetType() == kNodeCircuit))
        ImportDistributor(database, node, facility, tree);
      break;
    }
    case kNodeEpBusbar: ImportBondingBar(database, node, facility, tree); break;
    case kNodeEpConductor: ImportBondingConductor(database, node, facility, tree); break;
    default: break;
  }
}

void CDBImport::MakeNumberUnique(CStr_DBBase* node) {
  const int noAs = Settings().FImportExportNoAs;
  // In the other modes the number is generated by the host later, so there is nothing to compare.
  if (noAs == 0 || noAs == 1) {
    // A reference into the node, not a copy: the stars change the node itself, and children that
    // look up their parent through NumberField find it under the changed number.
    AnsiString& number = NumberField(node, noAs);
    // An empty number is drawn from the host later: it repeats no other.
    auto taken = [&] {
      return !number.IsEmpty() && std::any_of(importedNodes.begin(), importedNodes.end(), [&](CStr_DBBase* other) {
               return other->GetType() == node->GetType() && NumberField(other, noAs) == number;
             });
    };
    // Adds stars until the number is free among the nodes of the same type handled so far. With
    // three circuits "F1" the second becomes "F1*"; the third finds "F1" and "F1*" taken and
    // becomes "F1**".
    while (taken()) {
      renamedNodes.push_back(node);
      number += "*";
    }
  }
  // Unchanged nodes are entered as well, since a later node has to be compared with them.
  importedNodes.push_back(node);
}

void CDBImport::ImportDistributor(CDatabaseObject&, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                                  QHRO::AwCEI_FacilityTree* tree) {
  // The search begins above the node, so a cabinet fed by a circuit finds that circuit; a cabinet
  // or machine in between ends the search with null.
  QHRO::AwCEI_Circuit* parentCircuit = FindParentCircuit(node, tree);
  saveModes[kSlotDistributorType] = kSaveNone;
  SPart<QHRO::AwCEI_Distributor> part =
      OpenPart(*this, node, facility, tree, kSlotDistributor, kKindDistributor, &SaveDistributor);
  QHRO::AwCEI_Distributor* record = part.record;

  // Machines share the record class of distributors and are told apart by a type whose name stands
  // in square brackets. The type has to be set before the general part below, which would
  // otherwise give the machine the main or sub distributor type.
  if (node->GetType() == kNodeMachine) {
    const UnicodeString name = u"[" + T(kIDS_MachineType) + u"]";
    auto breakerAndCable = [&] {
      // A reference is set only when a catalogue record was found, so a breaker or cable already
      // on the record is not cleared by a node without one.
      if (QHRO::AwCEI_OCP_Type* breaker = GetBreakerObject(node)) record->SetObject5(breaker);
      if (QHRO::AwCEI_CableType* cable = GetCableObject(node, false)) record->SetObject4(cable);
    };
    QHRO::AwCEI_DistributorType* type = QHRO::AwCEI_DistributorType::LoadRecord(this, A(name));
    if (!type) {
      saveModes[kSlotDistributorType] = kSaveCreate;
      type = QHRO::AwCEI_DistributorType::CreateRecord(this);
      if (type) type->SetF_DSGN(A(name));
      SaveDistributorType(this, type, kSaveCreate);
      // When the machine type has just been created, type, breaker and cable are set regardless of
      // the update flag; with an existing type, breaker and cable follow that flag.
      record->SetObject1(type);
      breakerAndCable();
    } else {
      saveModes[kSlotDistributorType] = kSaveEdit;
      record->SetObject1(type);
      if (part.update) {
        type->SetF_DSGN(A(name));
        SaveDistributorType(this, type, saveModes[kSlotDistributorType]);
        record->SetObject1(type);
        breakerAndCable();
      }
    }
  }

  if (part.update) {
    record->SetF_DSGN(A(part.designation));
    // May be null, which removes the link of a distributor that has no circuit above it in the
    // file.
    record->SetObject3(parentCircuit);
    // A type that is already there is kept. Otherwise the parent circuit decides: with one it
    // becomes a sub distributor, without one a main distributor.
    if (!record->GetObject1()) {
      const UnicodeString typeName = T(parentCircuit ? kIDS_SubDistributor : kIDS_MainDistributor);
      if (QHRO::AwCEI_DistributorType* type = GetDistributorTypeObject(typeName)) record->SetObject1(type);
    }
    SetMemo(record, node);
  }
  ClosePart(*this, record, facility, kSlotDistributor, kKindDistributor, &SaveDistributor);
}

void CDBImport::ImportRCD(CDatabaseObject&, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                          QHRO::AwCEI_FacilityTree* tree) {
  QHRO::AwCEI_Distributor* distributor = FindParentDistributor(node, tree);
  // Tested before OpenPart, so an RCD without a distributor leaves no record behind and uses up no
  // number. FindParentDistributor gives null also when the cabinet exists in the file but not yet
  // on the tree.
  if (!distributor) return;
  QHRO::AwCEI_RCD* parentRCD = FindParentRCD(node, tree);
  QHRO::AwCEI_Circuit* parentCircuit = FindParentCircuit(node, tree);
  SPart<QHRO::AwCEI_RCD> part = OpenPart(*this, node, facility, tree, kSlotRCD, kKindRCD, &SaveRCD);
  QHRO::AwCEI_RCD* record = part.record;
  // The links are set on existing records too, even without the update flag, so the position in
  // the tree follows the file. A null parent RCD clears the old link.
  record->SetObject3(distributor);
  record->SetObject1(parentRCD);
  if (part.update) {
    record->SetF_DSGN(A(part.designation));
    if (parentCircuit) {
      // The circuit's protective device is the RCD's own when the RCD is the circuit.
      const bool same = Settings().FImportExportNoAs == 0 ? node->id == parentCircuit->GetF_NO()
                                                           : node->txt == parentCircuit->GetF_DSGN();
      if (same)
        record->SetObject5(parentCircuit->GetObject5());
      else
        record->SetObject4(parentCircuit->GetObject5());
    }
    // Catalogue type and memo replace the existing values only where the file supplies something.
    if (QHRO::AwCEI_RCD_Type* type = GetRCDTypeObject(node)) record->SetObject2(type);
    SetMemo(record, node);
  }
  ClosePart(*this, record, facility, kSlotRCD, kKindRCD, &SaveRCD);
}

void CDBImport::ImportCircuit(CDatabaseObject&, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                              QHRO::AwCEI_FacilityTree* tree) {
  QHRO::AwCEI_Distributor* distributor = FindParentDistributor(node, tree);
  // As with the RCD, a circuit without a distributor is left out before any record is opened.
  if (!distributor) return;
  QHRO::AwCEI_RCD* rcd = FindParentRCD(node, tree);
  QHRO::AwCEI_Circuit* parentCircuit = FindParentCircuit(node, tree);
  SPart<QHRO::AwCEI_Circuit> part = OpenPart(*this, node, facility, tree, kSlotCircuit, kKindCircuit, &SaveCircuit);
  QHRO::AwCEI_Circuit* record = part.record;
  // Distributor, RCD and parent circuit follow the file on each import; designation, breaker,
  // cable and memo wait for the update flag.
  record->SetObject2(distributor);
  record->SetObject3(rcd);
  record->SetObject6(parentCircuit);
  if (part.update) {
    record->SetF_DSGN(A(part.designation));
    if (QHRO::AwCEI_OCP_Type* breaker = GetBreakerObject(node)) record->SetObject5(breaker);
    if (QHRO::AwCEI_CableType* cable = GetCableObject(node, false)) record->SetObject4(cable);
    SetMemo(record, node);
  }
  ClosePart(*this, record, facility, kSlotCircuit, kKindCircuit, &SaveCircuit);
}

void CDBImport::ImportEquipment(CDatabaseObject&, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                                QHRO::AwCEI_FacilityTree* tree) {
  QHRO::AwCEI_Circuit* circuit = FindParentCircuit(node, tree);
  QHRO::AwCEI_EPB_Conductor* conductor = FindParentBondingConductor(node, tree);
  // One of the two parents is enough. Equipment that hangs directly under a cabinet, with neither
  // above it, gets no record.
  if (!circuit && !conductor) return;
  SPart<QHRO::AwCEI_Equipment> part =
      OpenPart(*this, node, facility, tree, kSlotEquipment, kKindEquipment, &SaveEquipment);
  QHRO::AwCEI_Equipment* record = part.record;
  const bool grounding = node->GetType() == kNodeGrounding;
  record->SetObject3(circuit);
  // Null must not get as far as GetK_ID. Without a conductor the id already on the record stays,
  // whereas the circuit link above is cleared by null.
  if (conductor) record->SetK_EPB_CONDUCTOR_ID(conductor->GetK_ID());
  GetEquipmentTypeObject(T(kIDS_NoneEntry));  // the default type exists from now on
  const UnicodeString kindType = grounding ? u"[" + T(kIDS_GroundingType) + u"]" : T(kIDS_NoneEntry);
  // The base type goes in first; with the update flag a type named in the file replaces it below.
  if (QHRO::AwCEI_EquipmentType* type = GetEquipmentTypeObject(kindType)) record->SetObject1(type);

  if (part.update) {
    record->SetF_DSGN(A(part.designation));
    if (!grounding) {
      // Valid because ImportNode sends only two kinds here and grounding nodes are excluded by the
      // branch.
      auto* equipment = static_cast<CStr_ELECTRICALEQUIPMENT*>(node);
      int count = 0;
      // Only a whole number above 1 is written: "3" sets 3, while "1", an empty text or "abc"
      // leaves the field alone.
      if (IntegerOf(U(equipment->count), count) && count > 1) record->SetF_COUNT(count);
      if (QHRO::AwCEI_CableType* cable = GetCableObject(node, true)) record->SetObject4(cable);
      if (!equipment->location.IsEmpty()) {
        // The location is found or created in any case; some testers' locations are not linked.
        QHRO::AwCEI_Location* location = GetLocationObject(U(equipment->location), tree, facility);
        // Pos gives 0 when the text is absent, so both texts must be missing for the link to be
        // made. The device type is compared in upper case, the order number as it stands.
        if (location && !U(testDevice.type).UpperCase().Pos(u"QUORVATIX MF") && !U(testDevice.orderno).Pos(u"Q724"))
          record->SetObject2(location);
      }
      if (!equipment->type.IsEmpty())
        if (QHRO::AwCEI_EquipmentType* type = GetEquipmentTypeObject(U(equipment->type))) record->SetObject1(type);
    } else if (QHRO::AwCEI_EquipmentType* type = GetEquipmentTypeObject(NodeTypeText(kNodeGrounding))) {
      record->SetObject1(type);
    }
    // Catches the case that none of the lookups above delivered a type.
    if (!record->GetObject1())
      if (QHRO::AwCEI_EquipmentType* type = GetEquipmentTypeObject(T(kIDS_NoneEntry))) record->SetObject1(type);
    SetMemo(record, node);
  }
  ClosePart(*this, record, facility, kSlotEquipment, kKindEquipment, &SaveEquipment);
}

void CDBImport::ImportBondingBar(CDatabaseObject&, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                                 QHRO::AwCEI_FacilityTree* tree) {
  // Opened without asking for a parent, so a bar at the top of the tree gets its record as well.
  SPart<QHRO::AwCEI_EPB_Bar> part = OpenPart(*this, node, facility, tree, kSlotBondingBar, kKindBar, &SaveBondingBar);
  if (part.update) {
    part.record->SetF_DSGN(A(part.designation));
    // Null when no bonding conductor stands above the bar; an update then clears the link.
    part.record->SetObject3(FindParentBondingConductor(node, tree));
    SetMemo(part.record, node);
  }
  ClosePart(*this, part.record, facility, kSlotBondingBar, kKindBar, &SaveBondingBar);
}

void CDBImport::ImportBondingConductor(CDatabaseObject&, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                                       QHRO::AwCEI_FacilityTree* tree) {
  SPart<QHRO::AwCEI_EPB_Conductor> part =
      OpenPart(*this, node, facility, tree, kSlotBondingConductor, kKindConductor, &SaveBondingConductor);
  QHRO::AwCEI_EPB_Conductor* record = part.record;
  if (part.update) {
    record->SetF_DSGN(A(part.designation));
    // Found through the number of the nearest bar above, so that bar has to have its record before
    // the conductor is handled.
    record->SetObject2(FindParentBondingBar(node, tree));
    SetMemo(record, node);
  }
  // ImportNode calls this writer for kNodeEpConductor only, which is what the cast depends on.
  auto* conductor = static_cast<CStr_EP_CONDUCTOR*>(node);
  // Without conductor and cross section the standard type, if there is one; not a type "/".
  UnicodeString typeName;
  // One filled field is enough: "CU" and "16" give "CU/16", a cross section alone gives "/16".
  // With both empty the name stays empty.
  if (!conductor->typeofconduction.IsEmpty() || !conductor->crosssection.IsEmpty())
    typeName = U(conductor->typeofconduction) + u"/" + U(conductor->crosssection);
  // Set outside the update block, so an existing conductor takes on the file's type in any case,
  // provided one was found.
  if (QHRO::AwCEI_EPB_ConductorType* type = GetBondingConductorTypeObject(typeName)) record->SetObject1(type);
  // Also without a bonding bar above it: reference 2 then stays empty.
  ClosePart(*this, record, facility, kSlotBondingConductor, kKindConductor, &SaveBondingConductor);
}

QHRO::AwCEI_Circuit* CDBImport::FindParentCircuit(CStr_DBBase* node, QHRO::AwCEI_FacilityTree* tree) {
  // The stop kinds keep a circuit on the far side of a cabinet or machine from being taken as the
  // parent of something inside it. The lookup uses the node's current number field, including
  // added stars and generated numbers.
  CStr_DBBase* up = FindAncestor(node, {kNodeCircuit}, {kNodeDistributionCabinet, kNodeMachine});
  return up ? QHRO::AwCEI_Circuit::LoadRecord(this, tree->GetK_ID(), NumberField(up, Settings().FImportExportNoAs))
            : nullptr;
}

QHRO::AwCEI_Distributor* CDBImport::FindParentDistributor(CStr_DBBase* node, QHRO::AwCEI_FacilityTree* tree) {
  // No stop kinds are needed, as the nearest cabinet or machine is itself the one wanted; machines
  // count because they are stored as distributors.
  CStr_DBBase* up = FindAncestor(node, {kNodeDistributionCabinet, kNodeMachine});
  return up ? QHRO::AwCEI_Distributor::LoadRecord(this, tree->GetK_ID(),
                                                  NumberField(up, Settings().FImportExportNoAs))
            : nullptr;
}

QHRO::AwCEI_RCD* CDBImport::FindParentRCD(CStr_DBBase* node, QHRO::AwCEI_FacilityTree* tree) {
  // Only kNodeRcd is wanted. An RCM above the node is passed over and the search goes on to an RCD
  // higher up, as far as the next cabinet or machine.
  CStr_DBBase* up = FindAncestor(node, {kNodeRcd}, {kNodeDistributionCabinet, kNodeMachine});
  return up ? QHRO::AwCEI_RCD::LoadRecord(this, tree->GetK_ID(), NumberField(up, Settings().FImportExportNoAs))
            : nullptr;
}

QHRO::AwCEI_EPB_Conductor* CDBImport::FindParentBondingConductor(CStr_DBBase* node, QHRO::AwCEI_FacilityTree* tree) {
  // Runs up to the top without a stop, so cabinets and circuits in between do not end the search.
  CStr_DBBase* up = FindAncestor(node, {kNodeEpConductor});
  return up ? QHRO::AwCEI_EPB_Conductor::LoadRecord(this, tree->GetK_ID(),
                                                    NumberField(up, Settings().FImportExportNoAs))
            : nullptr;
}

QHRO::AwCEI_EPB_Bar* CDBImport::FindParentBondingBar(CStr_DBBase* node, QHRO::AwCEI_FacilityTree* tree) {
  CStr_DBBase* up = FindAncestor(node, {kNodeEpBusbar});
  return up ? QHRO::AwCEI_EPB_Bar::LoadRecord(this, tree->GetK_ID(), NumberField(up, Settings().FImportExportNoAs))
            : nullptr;
}

void CDBImport::ShowRenamedNodes() {
  if (renamedNodes.empty()) return;
  // Gives the text id of the heading for a node kind; 0 means that there is none, and the caller
  // then leaves the heading out.
  auto heading = [](int32_t type) {
    switch (type) {
      case kNodeDistributionCabinet: return 300030401;
      case kNodeRcd: return 300030402;
      case kNodeCircuit: return 300030424;
      case kNodeElectricalEquipment: return 300030404;
      case kNodeMachine: return 300030426;
      case kNodeGrounding: return 300030411;
      case kNodeRcm: return 300030412;
      case kNodeEpConductor: return 300030407;
      case kNodeEpBusbar: return 300030425;
      default: return 0;
    }
  };
  const UnicodeString lineBreak = u"\r\n";
  UnicodeString message = T(kIDS_RenamedHead) + lineBreak + lineBreak;
  int32_t before = 0;
  for (CStr_DBBase* node : renamedNodes) {
    // A heading is written whenever the kind changes from one entry to the next. The list is in
    // import order and not sorted, so circuit, RCD, circuit gives three headings. The 0 at the
    // start stands for "no kind yet" and suppresses the blank line before the first one.
    if (node->GetType() != before) {
      if (before != 0) message += lineBreak;
      if (const int id = heading(node->GetType())) message += T(id);
      message += T(kIDS_RenamedKindEnd);
      before = node->GetType();
    }
    message += U(node->id) + u" | " + U(node->txt) + lineBreak;
  }
  // The stars are taken out of the whole message, so a node renamed to "F1*" is shown as "F1", the
  // way the user knows it. Stars that the file's own texts contained disappear here too; the nodes
  // keep theirs.
  BTL::MessageBox1(ReplaceAll(message, u"*", UnicodeString()), kMbOkWarning);
}

}  // namespace QUORV_M
