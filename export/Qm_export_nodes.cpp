// The export's node builders: host records of an installation into tester nodes. Every
// builder and resolver looks its record up first, so a record gets one node of its type
// whatever path reaches it; parents are resolved (and built) before their children.
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_values.h"
#include "export/Quorv_m_export.h"
#include "host/awu/Awu_addin.h"
#include "tester/model/Str_database.h"
#include "tester/model/Str_nodes.h"

namespace QUORV_M {

namespace {

// Texts that mark an object's kind in its type's designation.
constexpr int kIDS_MachineMarker = 300030408;
constexpr int kIDS_Grounding = 300030411;
constexpr int kIDS_RcmMarker = 300030412;
constexpr int kIDS_Imd = 300030420;
constexpr int kIDS_MeasuringPoint = 300030421;

// Object kinds beside the type code.
constexpr int32_t kKindMachine = 9;
constexpr int32_t kKindGrounding = 10;
constexpr int32_t kKindRcm = 11;
constexpr int32_t kKindImd = 14;
constexpr int32_t kKindMeasuringPoint = 15;

AnsiString Text(int id) { return AnsiString(Ci18n().GetString(id)); }
// "[" + the text + "]"; empty when the text is.
AnsiString Marker(int id) {
  // The machine and RCM texts are searched in brackets, the other kinds' bare. An empty text gives
  // no "[]", which Contains would otherwise look for as a real marker.
  const AnsiString text = Text(id);
  return text.IsEmpty() ? AnsiString() : AnsiString("[") + text + "]";
}
// Pos counts from 1 and gives 0 for a miss. An empty part counts as not contained, so an empty
// marker text marks no object.
bool Contains(const AnsiString& text, const AnsiString& part) { return !part.IsEmpty() && text.Pos(part) > 0; }

// The first "," of a decimal number becomes ".".
void DecimalPoint(AnsiString& text) {
  const int pos = text.Pos(AnsiString(","));
  if (pos > 0) text[pos] = '.';
}

__int64 KeyOf(QHRO::AwAEI_FacilityTreePart* record) { return record ? record->GetK_ID() : 0; }

// True when the RCD sits in the cabinet `own` (both without a cabinet counts as one).
bool IsRcdInDistributor(QHRO::AwCEI_RCD* rcd, QHRO::AwCEI_Distributor* own) {
  // With just one cabinet missing the answer is false. Two distinct objects with the same K_ID
  // still count as one cabinet, so the pointers alone do not decide.
  QHRO::AwCEI_Distributor* rcds = rcd->GetObject3();
  if (own == nullptr || rcds == nullptr) return own == rcds;
  return own == rcds || KeyOf(own) == KeyOf(rcds);
}

// The records of a host list in visiting order: ascending by the key text (byte order),
// equal keys in list order. A key that n records share is walked n times, each time giving
// all n records, as the sorted key list holds it n times. Any other sort setting gives none.
template <class Item, class List>
std::vector<Item*> LoadSorted(List* list, int assort) {
  // Example with keys B, A, A for items 0, 1, 2: the sorted order is 1, 2, 0, and the two equal
  // keys are walked twice, giving 1, 2, 1, 2, 0. The visitors can take the repeats because the
  // builders look a record up before making its node.
  std::vector<Item*> out;
  if (list == nullptr || (assort != 0 && assort != 1)) return out;
  std::vector<Item*> items;
  std::vector<AnsiString> keys;
  const int count = list->GetCount();
  for (int i = 0; i < count; ++i) {
    Item* item = list->GetItem(i);
    if (item == nullptr) continue;
    items.push_back(item);
    keys.push_back(assort == 0 ? item->GetF_NO() : item->GetF_DSGN());
  }
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  for (size_t first = 0; first < order.size();) {
    size_t last = first + 1;
    while (last < order.size() && keys[order[last]] == keys[order[first]]) ++last;
    for (size_t pass = first; pass < last; ++pass)
      for (size_t i = first; i < last; ++i) out.push_back(items[order[i]]);
    first = last;
  }
  return out;
}

}  // namespace

// Marks a record as being resolved for the life of the guard. Entered is false when the
// record is being resolved already and no node has been added since: a cycle.
class CResolvingGuard {
 public:
  // The map holds, for each record being resolved, the node count at its latest entry. Example:
  // cabinet A is fed by circuit C, and C sits in A. A enters at 5 nodes, C enters at 5, then A is
  // asked for again at 5 and refused, and both resolvers return null instead of recursing without
  // end.
  CResolvingGuard(CExport& run, const CDatabaseObject& database, int32_t type, int64_t key)
      : fRun(run), fKey(type, key) {
    const size_t now = database.nodes.size();
    auto it = fRun.FResolving.find(fKey);
    if (it == fRun.FResolving.end()) {
      fRun.FResolving.emplace(fKey, now);
      entered = true;
    } else if (it->second != now) {
      // Nodes were added since the last entry, so a second pass may succeed. Example: circuit C
      // enters at 5 nodes, its cabinet is built as the sixth and visits its circuits, C is let in
      // again at 6, finds the cabinet and is built. The outer call for C then sees the changed
      // count and takes that node through its builder's lookup.
      fPrevious = it->second;
      fNested = true;
      it->second = now;
      entered = true;
    }
  }
  // Guards of one record end in reverse order of entry, so an inner one puts the outer count back
  // and the outermost removes the entry. A refused guard changed nothing and must leave the entry
  // to its holder.
  ~CResolvingGuard() {
    if (!entered) return;
    if (fNested)
      fRun.FResolving[fKey] = fPrevious;
    else
      fRun.FResolving.erase(fKey);
  }
  CResolvingGuard(const CResolvingGuard&) = delete;
  CResolvingGuard& operator=(const CResolvingGuard&) = delete;

  bool entered = false;

 private:
  CExport& fRun;
  std::pair<int32_t, int64_t> fKey;
  size_t fPrevious = 0;
  bool fNested = false;
};

// One call of a builder, resolver or visitor; the outermost one ends the index's check.
class CBuilderCall {
 public:
  // Within the outermost call the old part of the index is compared with the node list once. Code
  // running inside a call must therefore not change the type or dbno of a listed node, nor replace
  // one. When the depth returns to 0 the check is due again, so edits made between calls are
  // noticed.
  explicit CBuilderCall(CExport& run) : fRun(run) { ++fRun.FCallDepth; }
  ~CBuilderCall() {
    if (--fRun.FCallDepth == 0) fRun.FIndexChecked = false;
  }
  CBuilderCall(const CBuilderCall&) = delete;
  CBuilderCall& operator=(const CBuilderCall&) = delete;

 private:
  CExport& fRun;
};

CExport::CNodeSettings CExport::ReadNodeSettings() {
  // The stamp is taken before the file is read: a change while it is read reaches the next
  // call. File times advance in coarse steps, so a file changed within the last second may
  // change again under the same stamp: it is read each time until it is older.
  constexpr int64_t kSecond = 1000000000;
  CSettingsStamp stamp;
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) stamp.file = addIn->GetAddInIniFileName();
  struct stat st {};
  timespec now {};
  if (!stamp.file.IsEmpty() && ::stat(System::Detail::NativePath(stamp.file).c_str(), &st) == 0 &&
      ::clock_gettime(CLOCK_REALTIME, &now) == 0) {
    stamp.exists = true;
    stamp.size = int64_t(st.st_size);
    stamp.inode = int64_t(st.st_ino);
    stamp.modified = int64_t(st.st_mtim.tv_sec) * kSecond + st.st_mtim.tv_nsec;
    stamp.changed = int64_t(st.st_ctim.tv_sec) * kSecond + st.st_ctim.tv_nsec;
    const int64_t nowNs = int64_t(now.tv_sec) * kSecond + now.tv_nsec;
    // A file modified 0.4 s ago does not qualify and is read again on the next call; one modified
    // 1.5 s ago does. A modification time in the future gives a negative age and does not qualify
    // either.
    stamp.valid = nowNs - stamp.modified > kSecond;
  }
  if (stamp.valid && stamp == FSettingsStamp) return FSettings;
  CIniFile ini;
  FSettings.assort = ini.FAssortBeforeExport;
  FSettings.noAs = ini.FImportExportNoAs;
  FSettings.nameAs = ini.FImportExportNameAs;
  FSettingsStamp = stamp;
  return FSettings;
}

// Brings the (type, dbno) index in line with the node list. If the indexed nodes are still the
// front part of the same list, the new tail is added; a difference in pointer, type or dbno, a
// shorter list or another database object has it rebuilt from nothing.
void CExport::SyncIndex(const CDatabaseObject& database) {
  const std::vector<CStr_DBBase*>& items = database.nodes.Items();
  bool same = FIndexOf == &database && items.size() >= FIndexed.size();
  if (same && !FIndexChecked) {
    for (size_t i = 0; same && i < FIndexed.size(); ++i) {
      const CIndexedNode& was = FIndexed[i];
      const CStr_DBBase* node = items[i];
      same = node == was.node && (node == nullptr || (node->GetType() == was.type && node->dbno == was.dbno));
    }
  }
  if (!same) {
    FIndexOf = &database;
    FIndexed.clear();
    FIndex.clear();
  }
  FIndexChecked = FCallDepth > 0;
  for (size_t i = FIndexed.size(); i < items.size(); ++i) {
    CStr_DBBase* node = items[i];
    // The dbno is copied at the first lookup after a node's push, so the builders fill it before
    // they push. A null entry is recorded to keep positions aligned, but not indexed.
    FIndexed.push_back({node, node ? node->GetType() : 0, node ? node->dbno : AnsiString()});
    if (node != nullptr) FIndex.emplace(std::make_pair(node->GetType(), node->dbno), node);  // the first stays
  }
}

CStr_DBBase* CExport::FindNode(const CDatabaseObject& database, int type, __int64 key) {
  SyncIndex(database);
  // dbno is text, so the key is turned to decimal text just as FillPartTexts and GetCustomerNode
  // do; a different format there would make lookups miss and records be built twice.
  auto it = FIndex.find(std::make_pair(int32_t(type), AnsiString(static_cast<long long>(key))));
  return it == FIndex.end() ? nullptr : it->second;
}

void CExport::FillPartTexts(CStr_DBBase* node, QHRO::AwAEI_Object* record, const CNodeSettings& settings) {
  node->facilityTreeId = record->GetK_FACILITY_TREE_ID();
  node->dbno = AnsiString(static_cast<long long>(record->GetK_ID()));
  node->comment = AnsiString(RtfToPlain(UnicodeString(record->GetF_MEMO())));
  // The designation is placed second and wins over the number. With noAs 0 and nameAs 2, "F1" goes
  // to id and "Kitchen" to txt; with noAs 0 and nameAs 1 the designation replaces the number in
  // id, and the number is lost. A setting outside the tested values leaves its text out.
  AnsiString id, txt;
  if (settings.noAs == 0)
    id = record->GetF_NO();
  else if (settings.noAs == 1)
    txt = record->GetF_NO();
  if (settings.nameAs == 1)
    id = record->GetF_DSGN();
  else if (settings.nameAs == 2)
    txt = record->GetF_DSGN();
  node->id = id;
  node->txt = txt;
}

// --- loaders ---

std::vector<QHRO::AwCEI_Distributor*> CExport::LoadSortedDistributors(QHRO::AwCEI_Distributors* list) {
  return list ? LoadSorted<QHRO::AwCEI_Distributor>(list, ReadNodeSettings().assort)
              : std::vector<QHRO::AwCEI_Distributor*>();
}
std::vector<QHRO::AwCEI_EPB_Bar*> CExport::LoadSortedBondingBars(QHRO::AwCEI_EPB_Bars* list) {
  return list ? LoadSorted<QHRO::AwCEI_EPB_Bar>(list, ReadNodeSettings().assort) : std::vector<QHRO::AwCEI_EPB_Bar*>();
}
std::vector<QHRO::AwCEI_EPB_Conductor*> CExport::LoadSortedBondingConductors(QHRO::AwCEI_EPB_Conductors* list) {
  return list ? LoadSorted<QHRO::AwCEI_EPB_Conductor>(list, ReadNodeSettings().assort)
              : std::vector<QHRO::AwCEI_EPB_Conductor*>();
}
std::vector<QHRO::AwCEI_Equipment*> CExport::LoadSortedEquipment(QHRO::AwCEI_Equipments* list) {
  return list ? LoadSorted<QHRO::AwCEI_Equipment>(list, ReadNodeSettings().assort)
              : std::vector<QHRO::AwCEI_Equipment*>();
}
std::vector<QHRO::AwCEI_RCD*> CExport::LoadSortedRcds(QHRO::AwCEI_RCDs* list) {
  return list ? LoadSorted<QHRO::AwCEI_RCD>(list, ReadNodeSettings().assort) : std::vector<QHRO::AwCEI_RCD*>();
}
std::vector<QHRO::AwCEI_Circuit*> CExport::LoadSortedCircuits(QHRO::AwCEI_Circuits* list) {
  return list ? LoadSorted<QHRO::AwCEI_Circuit>(list, ReadNodeSettings().assort) : std::vector<QHRO::AwCEI_Circuit*>();
}

// --- customer ---

CStr_DBBase* CExport::GetCustomerNode(QHRO::AwCCustomer* customer, CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (customer == nullptr) return nullptr;
  const __int64 key = customer->GetCUST_ID();
  if (CStr_DBBase* found = FindNode(database, kNodeCustomer, key)) return found;
  auto node = std::make_unique<CStr_CUSTOMER>(nullptr);
  node->dbno = AnsiString(static_cast<long long>(key));
  node->id = customer->GetCUST_NO();
  node->txt = customer->GetF_ACRONYM();
  database.nodes.push_back(node.get());
  return node.release();
}

// --- builders ---

CStr_DBBase* CExport::BuildDistributorNode(CStr_DBBase* parent, QHRO::AwCEI_Distributor* record,
                                           CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (record == nullptr) return nullptr;
  const __int64 key = record->GetK_ID();
  CStr_DBBase* found = FindNode(database, kNodeDistributionCabinet, key);
  if (found == nullptr) {
    CStr_DBBase* given = parent;
    // The given parent serves a cabinet without a feeding circuit. With one, the circuit's node
    // takes its place, even when it cannot be resolved: the cabinet is then made with a null
    // parent.
    if (QHRO::AwCEI_Circuit* feeding = record->GetObject3()) {
      const size_t before = database.nodes.size();
      parent = GetCircuitNode(feeding, database);
      // Resolving the circuit may have reached this cabinet on another path.
      if (database.nodes.size() != before) found = FindNode(database, kNodeDistributionCabinet, key);
    }
    if (found == nullptr) return MakeDistributorNode(parent, record, database);
    parent = given;
  }
  // A parent already set stays; a node still without one takes the offered parent. This lets a
  // later call attach a cabinet that was first built as a root.
  if (found->GetParent() == nullptr && parent != nullptr) found->SetParent(parent);
  return found;
}

// Expects that the caller has just looked the record up without a hit. It does no lookup of its
// own, so a call for a listed record would add a second node.
CStr_DBBase* CExport::MakeDistributorNode(CStr_DBBase* parent, QHRO::AwCEI_Distributor* record,
                                          CDatabaseObject& database) {
  const CNodeSettings settings = ReadNodeSettings();
  auto node = std::make_unique<CStr_DISTRIBUTIONCABINET>(parent);
  FillPartTexts(node.get(), record, settings);
  if (!IsQ724Family()) {
    QHRO::AwCEI_DistributorType* type = record->GetObject1();
    if (type != nullptr && Contains(type->GetF_DSGN(), Marker(kIDS_MachineMarker))) node->SetObjectKind(kKindMachine);
  }
  CStr_DBBase* cabinet = node.get();
  // The cabinet must be listed before its children are visited, because they ask
  // GetDistributorNode for it. For a cabinet without a feeding circuit that call would otherwise
  // return null, and the circuits directly below it would get no node.
  database.nodes.push_back(node.release());
  AddRcds(cabinet, record->GetContainer12(), database);
  AddCircuits(cabinet, record->GetContainer10(), database);
  return cabinet;
}

// Unlike a cabinet or bar, an RCD already in the list is returned as it is: the given parent is
// not offered to it, even if it has none.
CStr_DBBase* CExport::BuildRcdNode(CStr_DBBase* parent, QHRO::AwCEI_RCD* record, CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (record == nullptr) return nullptr;
  if (CStr_DBBase* found = FindNode(database, kNodeRcd, record->GetK_ID())) return found;
  return MakeRcdNode(parent, record, database);
}

CStr_DBBase* CExport::MakeRcdNode(CStr_DBBase* parent, QHRO::AwCEI_RCD* record, CDatabaseObject& database) {
  const CNodeSettings settings = ReadNodeSettings();
  auto node = std::make_unique<CStr_RCD>(parent);
  FillPartTexts(node.get(), record, settings);
  QHRO::AwCEI_RCD_Type* type = record->GetObject2();
  const AnsiString designation = type ? type->GetF_DSGN() : AnsiString();
  if (type != nullptr) {
    if (!IsNoneEntry(designation)) {
      node->nominalcurrent = AmpereText(type->GetF_I_N());
      node->nominalfaultcurrent = MilliAmpereText(type->GetF_I_DELTA_N());
      node->characteristic = RcdKindText(designation.Trim());
      node->type = RcdTypeFromCode(type->GetF_RCD_TYPE(), type->GetF_COMMENT());
    }
  }
  if (IsQ724Family()) {
    if (type != nullptr && Contains(designation, Marker(kIDS_RcmMarker))) node->SetObjectKind(kKindRcm);
    RaiseMissingParameters(node.get());
  }
  database.nodes.push_back(node.get());
  return node.release();
}

CStr_DBBase* CExport::BuildCircuitNode(CStr_DBBase* parent, QHRO::AwCEI_Circuit* record, CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (record == nullptr) return nullptr;
  if (CStr_DBBase* found = FindNode(database, kNodeCircuit, record->GetK_ID())) return found;
  return MakeCircuitNode(parent, record, database);
}

CStr_DBBase* CExport::MakeCircuitNode(CStr_DBBase* parent, QHRO::AwCEI_Circuit* record, CDatabaseObject& database) {
  const CNodeSettings settings = ReadNodeSettings();
  auto node = std::make_unique<CStr_CIRCUIT>(parent);
  FillPartTexts(node.get(), record, settings);
  if (QHRO::AwCEI_OCP_Type* device = record->GetObject5()) {
    node->nominalcurrent = AmpereText(device->GetF_I_N());
    QHRO::AwCEI_OCP_Characteristic* characteristic = device->GetObject2();
    if (characteristic != nullptr) {
      const AnsiString designation = characteristic->GetF_DSGN();
      if (!IsNoneEntry(designation)) node->characteristic = TesterCharacteristic(designation.Trim());
    }
  }
  QHRO::AwCEI_CableType* cable = record->GetObject4();
  if (cable != nullptr && !IsNoneEntry(cable->GetF_DSGN())) {
    node->numberofconduction = AnsiString(cable->GetF_LEAD_COUNT());
    node->crosssection = cable->GetF_LEAD_CROSS_SECTION().Trim();
    node->typeofconduction = cable->GetF_CABLE_DSGN().Trim();
  }
  // "2,5" becomes "2.5" for the Q724 family; other testers get the host's comma. This comes before
  // RaiseMissingParameters, so that the call meets the final text.
  if (IsQ724Family()) {
    DecimalPoint(node->crosssection);
    RaiseMissingParameters(node.get());
  }
  database.nodes.push_back(node.get());
  return node.release();
}

CStr_DBBase* CExport::BuildEquipmentNode(CStr_DBBase* parent, QHRO::AwCEI_Equipment* record,
                                         CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (record == nullptr) return nullptr;
  QHRO::AwCEI_Circuit* circuit = record->GetObject3();
  // Without a circuit, an equipment with an Object5 gets no node. The test precedes the lookup, so
  // it holds even for a record already listed.
  if (circuit == nullptr && record->GetObject5() != nullptr) return nullptr;
  const __int64 key = record->GetK_ID();
  if (CStr_DBBase* found = FindNode(database, kNodeElectricalEquipment, key)) return found;

  QHRO::AwCEI_EPB_Conductor* conductor = record->GetObject7();
  // TreeChoice 1 leaves out equipment on a circuit and 0 leaves out equipment on a bonding
  // conductor; a record with both is left out under either value. Other values leave out neither.
  // A node already listed was returned above, whatever the choice.
  if (circuit != nullptr && TreeChoice == 1) return nullptr;
  if (conductor != nullptr && TreeChoice == 0) return nullptr;
  const bool q724 = IsQ724Family();
  const size_t before = database.nodes.size();
  // The circuit comes before the conductor, and its node replaces the given parent even when it is
  // null: the equipment is still built, then without a parent. A bonding conductor counts just for
  // the Q724 family; other testers keep the given parent.
  if (circuit != nullptr)
    parent = GetCircuitNode(circuit, database);
  else if (q724 && conductor != nullptr)
    parent = GetBondingConductorNode(conductor, database);
  if (database.nodes.size() != before)
    if (CStr_DBBase* found = FindNode(database, kNodeElectricalEquipment, key)) return found;

  const CNodeSettings settings = ReadNodeSettings();
  auto node = std::make_unique<CStr_ELECTRICALEQUIPMENT>(parent);
  FillPartTexts(node.get(), record, settings);
  QHRO::AwCEI_EquipmentType* type = record->GetObject1();
  if (type != nullptr) {
    const AnsiString designation = type->GetF_DSGN();
    // The texts are searched without brackets and the first hit wins: a designation holding both
    // the grounding and the IMD text becomes grounding. The whole designation is copied to type,
    // with no test for a none entry.
    if (Contains(designation, Text(kIDS_Grounding)))
      node->SetObjectKind(kKindGrounding);
    else if (Contains(designation, Text(kIDS_Imd)))
      node->SetObjectKind(kKindImd);
    else if (Contains(designation, Text(kIDS_MeasuringPoint)))
      node->SetObjectKind(kKindMeasuringPoint);
    node->type = designation;
  }
  node->count = AnsiString(record->GetF_COUNT());
  QHRO::AwCEI_CableType* cable = record->GetObject4();
  if (cable != nullptr && !IsNoneEntry(cable->GetF_DSGN())) {
    node->numberofconduction = AnsiString(cable->GetF_LEAD_COUNT());
    node->crosssection = cable->GetF_LEAD_CROSS_SECTION().Trim();
    node->typeofconduction = cable->GetF_CABLE_DSGN().Trim();
  }
  if (QHRO::AwCEI_Location* location = record->GetObject2())
    if (settings.noAs == 0) node->location = location->GetF_NO();
  if (q724) {
    DecimalPoint(node->crosssection);
    RaiseMissingParameters(node.get());
  }
  database.nodes.push_back(node.get());
  return node.release();
}

CStr_DBBase* CExport::BuildBondingBarNode(CStr_DBBase* parent, QHRO::AwCEI_EPB_Bar* record,
                                          CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (record == nullptr) return nullptr;
  const __int64 key = record->GetK_ID();
  CStr_DBBase* found = FindNode(database, kNodeEpBusbar, key);
  if (found == nullptr) {
    CStr_DBBase* given = parent;
    // Works like the cabinet's builder: a feeding conductor's node takes the place of the given
    // parent, and a null result makes a bar without a parent.
    if (QHRO::AwCEI_EPB_Conductor* feeding = record->GetObject3()) {
      const size_t before = database.nodes.size();
      parent = GetBondingConductorNode(feeding, database);
      if (database.nodes.size() != before) found = FindNode(database, kNodeEpBusbar, key);
    }
    if (found == nullptr) return MakeBondingBarNode(parent, record, database);
    parent = given;
  }
  if (found->GetParent() == nullptr && parent != nullptr) found->SetParent(parent);
  return found;
}

CStr_DBBase* CExport::MakeBondingBarNode(CStr_DBBase* parent, QHRO::AwCEI_EPB_Bar* record, CDatabaseObject& database) {
  const CNodeSettings settings = ReadNodeSettings();
  auto node = std::make_unique<CStr_EP_BUSBAR>(parent);
  FillPartTexts(node.get(), record, settings);
  CStr_DBBase* bar = node.get();
  // Listed before its conductors are visited, because those that name this bar look for it through
  // GetBondingBarNode, which cannot build a bar that has no feeding conductor.
  database.nodes.push_back(node.release());
  AddBondingConductors(bar, record->GetContainer4(), database);
  return bar;
}

CStr_DBBase* CExport::BuildBondingConductorNode(CStr_DBBase* parent, QHRO::AwCEI_EPB_Conductor* record,
                                                CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (record == nullptr) return nullptr;
  const __int64 key = record->GetK_ID();
  CStr_DBBase* found = FindNode(database, kNodeEpConductor, key);
  if (found == nullptr) {
    CStr_DBBase* given = parent;
    // A conductor's own bar outranks the given parent. Resolving the bar can build it and visit
    // its conductors, this one among them; the second lookup finds that node.
    if (QHRO::AwCEI_EPB_Bar* bar = record->GetObject2()) {
      const size_t before = database.nodes.size();
      parent = GetBondingBarNode(bar, database);
      if (database.nodes.size() != before) found = FindNode(database, kNodeEpConductor, key);
    }
    if (found == nullptr) return MakeBondingConductorNode(parent, record, database);
    parent = given;
  }
  if (found->GetParent() == nullptr && parent != nullptr) found->SetParent(parent);
  return found;
}

CStr_DBBase* CExport::MakeBondingConductorNode(CStr_DBBase* parent, QHRO::AwCEI_EPB_Conductor* record,
                                               CDatabaseObject& database) {
  const CNodeSettings settings = ReadNodeSettings();
  auto node = std::make_unique<CStr_EP_CONDUCTOR>(parent);
  FillPartTexts(node.get(), record, settings);
  if (QHRO::AwCEI_EPB_ConductorType* type = record->GetObject1()) {
    const AnsiString designation = type->GetF_DSGN();
    // "NYM/16" has its slash at 4: typeofconduction gets the 3 characters before it, "NYM", and
    // crosssection the 6 - 4 = 2 after it, "16". The first slash divides, so "A/B/C" gives "A" and
    // "B/C"; without a slash neither field is set.
    const int slash = designation.Pos(AnsiString("/"));
    if (slash > 0) {
      node->typeofconduction = designation.SubString(1, slash - 1);
      node->crosssection = designation.SubString(slash + 1, designation.Length() - slash);
    }
  }
  database.nodes.push_back(node.get());
  return node.release();
}

// --- resolvers ---

CStr_DBBase* CExport::GetDistributorNode(QHRO::AwCEI_Distributor* record, CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (record == nullptr) return nullptr;
  const __int64 key = record->GetK_ID();
  if (CStr_DBBase* found = FindNode(database, kNodeDistributionCabinet, key)) return found;
  CResolvingGuard guard(*this, database, kNodeDistributionCabinet, key);
  if (!guard.entered) return nullptr;
  // A cabinet without a feeding circuit cannot be built here and gives null unless it is listed.
  // Such root cabinets have to go through BuildDistributorNode before their circuits are resolved.
  QHRO::AwCEI_Circuit* feeding = record->GetObject3();
  const size_t before = database.nodes.size();
  CStr_DBBase* parent = feeding ? GetCircuitNode(feeding, database) : nullptr;
  if (parent == nullptr) return nullptr;
  // Nothing added since the lookup: the builder's own lookup would miss too.
  return database.nodes.size() == before ? MakeDistributorNode(parent, record, database)
                                         : BuildDistributorNode(parent, record, database);
}

CStr_DBBase* CExport::GetRcdNode(QHRO::AwCEI_RCD* record, CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (record == nullptr) return nullptr;
  const __int64 key = record->GetK_ID();
  if (CStr_DBBase* found = FindNode(database, kNodeRcd, key)) return found;
  CResolvingGuard guard(*this, database, kNodeRcd, key);
  if (!guard.entered) return nullptr;
  const size_t before = database.nodes.size();
  // A superior RCD outranks the cabinet. Unlike the other resolvers, this one goes on with a null
  // parent. Example: A and B name each other as superior, with 5 nodes listed. A asks for B, B
  // asks for A and is refused, so B is built as the sixth node without a parent and A is then
  // built below it.
  CStr_DBBase* parent = nullptr;
  if (QHRO::AwCEI_RCD* superior = record->GetObject1())
    parent = GetRcdNode(superior, database);
  else if (QHRO::AwCEI_Distributor* distributor = record->GetObject3())
    parent = GetDistributorNode(distributor, database);
  return database.nodes.size() == before ? MakeRcdNode(parent, record, database)
                                         : BuildRcdNode(parent, record, database);
}

CStr_DBBase* CExport::GetCircuitNode(QHRO::AwCEI_Circuit* record, CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (record == nullptr) return nullptr;
  const __int64 key = record->GetK_ID();
  if (CStr_DBBase* found = FindNode(database, kNodeCircuit, key)) return found;
  CResolvingGuard guard(*this, database, kNodeCircuit, key);
  if (!guard.entered) return nullptr;
  const size_t before = database.nodes.size();
  CStr_DBBase* parent = nullptr;
  // The RCD and the own cabinet are read once for the test and the parent.
  QHRO::AwCEI_RCD* rcd = record->GetObject3();
  QHRO::AwCEI_Distributor* own = rcd ? record->GetObject2() : nullptr;
  // The first link that applies decides: the RCD if it shares the circuit's cabinet, then the
  // superior circuit, then the cabinet. If the chosen one resolves to null, the next is not tried
  // and the circuit gets no node here.
  if (rcd && IsRcdInDistributor(rcd, own))
    parent = GetRcdNode(rcd, database);
  else if (QHRO::AwCEI_Circuit* superior = record->GetObject6())
    parent = GetCircuitNode(superior, database);
  else if (QHRO::AwCEI_Distributor* distributor = rcd ? own : record->GetObject2())
    parent = GetDistributorNode(distributor, database);
  if (parent == nullptr) return nullptr;
  return database.nodes.size() == before ? MakeCircuitNode(parent, record, database)
                                         : BuildCircuitNode(parent, record, database);
}

CStr_DBBase* CExport::GetBondingBarNode(QHRO::AwCEI_EPB_Bar* record, CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (record == nullptr) return nullptr;
  const __int64 key = record->GetK_ID();
  if (CStr_DBBase* found = FindNode(database, kNodeEpBusbar, key)) return found;
  CResolvingGuard guard(*this, database, kNodeEpBusbar, key);
  if (!guard.entered) return nullptr;
  // A bar with no feeding conductor gives null unless it is listed; BuildBondingBarNode is the way
  // in for such root bars.
  QHRO::AwCEI_EPB_Conductor* feeding = record->GetObject3();
  const size_t before = database.nodes.size();
  CStr_DBBase* parent = feeding ? GetBondingConductorNode(feeding, database) : nullptr;
  if (parent == nullptr) return nullptr;
  return database.nodes.size() == before ? MakeBondingBarNode(parent, record, database)
                                         : BuildBondingBarNode(parent, record, database);
}

CStr_DBBase* CExport::GetBondingConductorNode(QHRO::AwCEI_EPB_Conductor* record, CDatabaseObject& database) {
  CBuilderCall call(*this);
  if (record == nullptr) return nullptr;
  const __int64 key = record->GetK_ID();
  if (CStr_DBBase* found = FindNode(database, kNodeEpConductor, key)) return found;
  CResolvingGuard guard(*this, database, kNodeEpConductor, key);
  if (!guard.entered) return nullptr;
  // Bar and conductor resolve each other by turns. If neither is listed and a bar is fed by one of
  // its own conductors, the guard stops the loop and both calls return null.
  QHRO::AwCEI_EPB_Bar* bar = record->GetObject2();
  const size_t before = database.nodes.size();
  CStr_DBBase* parent = bar ? GetBondingBarNode(bar, database) : nullptr;
  if (parent == nullptr) return nullptr;
  return database.nodes.size() == before ? MakeBondingConductorNode(parent, record, database)
                                         : BuildBondingConductorNode(parent, record, database);
}

// The same test by which GetCircuitNode puts a circuit below its RCD; the two must stay in step. A
// circuit without an RCD gives false.
bool CExport::IsRcdOfCircuitDistributor(QHRO::AwCEI_Circuit* circuit) {
  if (circuit == nullptr) return false;
  QHRO::AwCEI_RCD* rcd = circuit->GetObject3();
  return rcd != nullptr && IsRcdInDistributor(rcd, circuit->GetObject2());
}

// --- visitors ---

void CExport::AddRcds(CStr_DBBase*, QHRO::AwCEI_RCDs* list, CDatabaseObject& database) {
  // The parent argument is unused: GetRcdNode takes the parent from the record's own links.
  CBuilderCall call(*this);
  for (QHRO::AwCEI_RCD* rcd : LoadSortedRcds(list)) GetRcdNode(rcd, database);
}

void CExport::AddCircuits(CStr_DBBase*, QHRO::AwCEI_Circuits* list, CDatabaseObject& database) {
  CBuilderCall call(*this);
  for (QHRO::AwCEI_Circuit* circuit : LoadSortedCircuits(list)) GetCircuitNode(circuit, database);
}

void CExport::AddBondingConductors(CStr_DBBase* bar, QHRO::AwCEI_EPB_Conductors* list, CDatabaseObject& database) {
  CBuilderCall call(*this);
  for (QHRO::AwCEI_EPB_Conductor* conductor : LoadSortedBondingConductors(list)) {
    // A conductor that names a bar goes below that one, whichever bar's list is walked; the given
    // bar serves those that name none.
    if (conductor->GetObject2() != nullptr)
      GetBondingConductorNode(conductor, database);
    else
      BuildBondingConductorNode(bar, conductor, database);
  }
}

void CExport::AddBondingTree(CStr_DBBase* parent, QHRO::AwCEI_EPB_Bars* list, CDatabaseObject& database) {
  CBuilderCall call(*this);
  for (QHRO::AwCEI_EPB_Bar* bar : LoadSortedBondingBars(list)) {
    // A bar with a feeding conductor is placed by its own links and left out if these lead to no
    // node; the others are offered the given parent.
    if (bar->GetObject3() != nullptr)
      GetBondingBarNode(bar, database);
    else
      BuildBondingBarNode(parent, bar, database);
  }
}

void CExport::AddEquipment(CStr_DBBase* parent, QHRO::AwCEI_Equipments* list, CDatabaseObject& database) {
  CBuilderCall call(*this);
  // Equipment has no resolver: the builder itself follows the record's links and applies
  // TreeChoice, and a null result is passed over.
  for (QHRO::AwCEI_Equipment* equipment : LoadSortedEquipment(list)) BuildEquipmentNode(parent, equipment, database);
}

}  // namespace QUORV_M
