/*
 * Fills Lists with the selection lists of the export, each made of items with an id and a text.
 * Every builder starts from Header, gathers items from a host table, from fixed entries or from
 * both, sets the count and hands the list to FinishList. FinishList swaps a list that is too long
 * for the texts used by the nodes of the database, then sorts it by number. The nodes must
 * therefore be in the database before Build runs. A list that is still too long ends Build with
 * false.
 */
#include "export/Qm_selectionlist.h"

#include <algorithm>
#include <cstdint>

#include "addin/Qm_i18n.h"
#include "addin/Qm_values.h"
#include "base/Btl_str_utilitiesa.h"
#include "host/records/Qhro_all.h"
#include "host/ro/Aw_rodatabase.h"
#include "host/ro/Aw_rokey.h"
#include "tester/model/Str_database.h"
#include "tester/model/Str_nodes.h"
#include "ui/draw/Btl_msgbox.h"
#include "export/Qm_exportbox.h"

namespace QUORV_M {

namespace {

using namespace ExportBox;

// The limit is inclusive: 200 items stay as they are, 201 make FinishList fall back to the used
// items.
constexpr size_t kMaxItems = 200;
// Applies to the equipment type texts of list 46 only.
constexpr int kTxtSize = 63;

// Captions of the lists and the message of a list that stays too long.
constexpr int kIDS_ListCableType = 700020153;
constexpr int kIDS_ListCrossSection = 700020218;
constexpr int kIDS_ListLeadCount = 700020154;
constexpr int kIDS_ListEquipment = 700020237;
constexpr int kIDS_ListLocation = 300030405;
constexpr int kIDS_ListTooLong = 700020239;

// Host tables read here.
constexpr int kClassCableType = 164;
constexpr int kClassOcpCharacteristic = 165;
constexpr int kClassOcpType = 167;
constexpr int kClassLocationType = 169;
constexpr int kClassRcdType = 172;
constexpr int kClassEquipmentType = 177;
constexpr int kClassLocation = 218;
constexpr int kClassDistributor = 222;
constexpr int kClassEquipment = 238;

AnsiString Text(int id) { return AnsiString(Ci18n().GetString(id)); }

AnsiString Number(int64_t value) { return AnsiString(static_cast<long long>(value)); }

// The caption serves as Txt and Info alike. Count is not set here, since the items come later.
CSelectionList Header(const char* id, const AnsiString& txt, const char* editable) {
  CSelectionList list;
  list.Id = id;
  list.Txt = txt;
  list.Info = txt;
  list.Selected = "0";
  list.Default = "0";
  list.Editable = editable;
  return list;
}

// Count is a text copy of the size and does not follow Items, so it has to be set again whenever
// items are added or replaced.
void SetCount(CSelectionList& list) { list.Count = Number(int64_t(list.Items.size())); }

// Appends the item unless an item with the same text is there; true when appended.
bool AddIfNew(std::vector<CListItem>& items, const AnsiString& id, const AnsiString& txt) {
  // Only the text decides, not the id: the first item with a text wins, and two different texts
  // may carry the same id.
  if (CExportSelectionList::ContainsText(items, txt)) return false;
  items.push_back(CListItem{id, txt});
  return true;
}

// Every record of a host table as its record class, in the cursor's order; records of
// another class and records with the key -1 are passed over. An empty table is not walked.
template <class Record, class Visit>
void WalkTable(AW::CRoDatabase* database, int classNo, Visit&& visit) {
  // The class number and Record have to belong together. With a wrong pair the cast below gives
  // null for the records, and the table looks empty without an error.
  const QHRO::EClass cls = QHRO::EClass(classNo);
  if (database->GetRecordCount(cls, 1) == 0) return;
  AW::CRoCursor cursor(database, cls);
  cursor.Open1(1, true);
  while (!cursor.isEof()) {
    if (auto* record = dynamic_cast<Record*>(cursor.getCurRecord()); record && record->GetK_ID() != -1)
      visit(*record);
    // Stands outside the condition so that a record passed over also moves the cursor on;
    // otherwise the loop would not end.
    cursor.Next();
  }
}

// The record of a host table whose key (field 0) is the value; null when there is none.
template <class Record, class Key>
Record* RecordByKey(AW::CRoDatabase* database, int classNo, const Key& value) {
  AW::CRoKey key;
  key << value;
  AW::CRoFieldNos fields;
  fields << 0;
  // The cast also gives null for a record of another class, so callers need just one null check.
  return dynamic_cast<Record*>(database->LoadRecord(QHRO::EClass(classNo), key, fields));
}

// The designation of the location a distributor or an equipment record points to.
template <class Record>
bool LocationOf(AW::CRoDatabase* database, int classNo, const AnsiString& dbno, AnsiString& designation) {
  // Two lookups: the object by the node's dbno, then the location by the key stored in the object.
  // If either fails, designation keeps its old value.
  Record* object = RecordByKey<Record>(database, classNo, dbno);
  if (!object) return false;
  auto* location = RecordByKey<QHRO::AwCEI_Location>(database, kClassLocation, object->GetK_LOCATION_ID());
  if (!location) return false;
  designation = location->GetF_DSGN();
  return true;
}

}  // namespace

CExportSelectionList::CExportSelectionList() : QHRO::AwCDatabase(0) {}
CExportSelectionList::~CExportSelectionList() = default;

// The chain stops at the first builder that fails, and its order is the order of Lists. If the
// cable types stay too long, for example, Lists holds 0, 1, 2, 3, 7 and 8.
bool CExportSelectionList::Build(CDatabaseObject& database, const AnsiString&) {
  Lists.clear();
  return BuildRcdLists(database) && BuildBreakerLists(database) && BuildCableLists(database) &&
         BuildEquipmentTypeList(database) && BuildLocationList(database);
}

bool CExportSelectionList::BuildRcdLists(CDatabaseObject& database) {
  CSelectionList faultCurrents = Header("0", "RCD - Nennfehlerstrom", "False");
  CSelectionList characteristics = Header("1", "RCD - Charakteristik", "True");
  CSelectionList currents = Header("2", "RCD - Nennstrom", "False");
  CSelectionList types = Header("3", "RCD - Typ", "False");

  AddIfNew(characteristics.Items, "1", RcdCharacteristicText(0));
  AddIfNew(characteristics.Items, "3", RcdCharacteristicText(1));
  // The ids do not follow the index of RcdTypeText: id 2 is index 2 (B), id 3 is index 1 (AC).
  AddIfNew(types.Items, "1", RcdTypeText(0));
  AddIfNew(types.Items, "2", RcdTypeText(2));
  AddIfNew(types.Items, "3", RcdTypeText(1));

  const UnicodeString none = NoneEntryText();
  WalkTable<QHRO::AwCEI_RCD_Type>(this, kClassRcdType, [&](QHRO::AwCEI_RCD_Type& type) {
    if (IsNoneEntryDesignation(type.GetF_DSGN(), none)) return;
    const AnsiString faultCurrent = type.GetF_I_DELTA_N();
    // The bare field text is the id and the unit goes into the text only: "30" gives id "30" and
    // text "30mA". FinishList can then sort by the number.
    AddIfNew(faultCurrents.Items, faultCurrent, faultCurrent + "mA");
    const AnsiString current = type.GetF_I_N();
    AddIfNew(currents.Items, current, current + "A");
  });

  // FinishList counts again only when it replaces the items, so the count must be right before it
  // is called.
  for (CSelectionList* list : {&faultCurrents, &characteristics, &currents, &types}) SetCount(*list);
  for (CSelectionList* list : {&faultCurrents, &characteristics, &currents, &types}) {
    if (!FinishList(*list, database)) return false;
    Lists.push_back(*list);
  }
  return true;
}

bool CExportSelectionList::BuildBreakerLists(CDatabaseObject& database) {
  CSelectionList currents = Header("7", "STKR - Nennstrom", "True");
  const UnicodeString none = NoneEntryText();
  WalkTable<QHRO::AwCEI_OCP_Type>(this, kClassOcpType, [&](QHRO::AwCEI_OCP_Type& type) {
    if (IsNoneEntryDesignation(type.GetF_DSGN(), none)) return;
    const AnsiString current = type.GetF_I_N();
    AddIfNew(currents.Items, current, current + "A");
  });
  SetCount(currents);
  if (!FinishList(currents, database)) return false;
  Lists.push_back(currents);

  CSelectionList characteristics = Header("8", "STKR - Charakteristik", "True");
  static const struct {
    const char* id;
    const char* txt;
  } kFixed[] = {{"1", "A"},           {"2", "B/L"},         {"3", "E"},           {"4", "C/G"},
                {"5", "D"},           {"6", "K"},           {"7", "H"},           {"8", "gL/gG <5s"},
                {"9", "gL/gG <0.4s"}, {"10", "gL/gG <0.2s"}, {"11", "gL/gG <1s"}, {"500", "5"},
                {"1000", "10"},       {"1500", "15"},       {"2000", "20"},       {"2500", "25"}};
  // Added without a duplicate check, as the texts in the table all differ. The last five ids are
  // the text times 100, the same rule the host records follow below.
  for (const auto& item : kFixed) characteristics.Items.push_back(CListItem{item.id, item.txt});
  int running = 14;
  WalkTable<QHRO::AwCEI_OCP_Characteristic>(
      this, kClassOcpCharacteristic, [&](QHRO::AwCEI_OCP_Characteristic& characteristic) {
        AnsiString txt = characteristic.GetF_DSGN();
        if (!BTL::IsDouble(txt) && !BTL::IsInt(txt)) return;
        AnsiString id = Number(running);
        double value = 0;
        // A designation that converts gets its value times 100 as id: "30" becomes id 3000. The
        // running number remains the id only when the conversion fails.
        if (BTL::ToDouble(txt, value)) {
          id = AnsiString(System::Sysutils::FloatToStr(value * 100.0));
          txt = ReplaceFirst8(txt, ",", ".");
        }
        // A "20" from the host is dropped because the fixed items have that text. A value with
        // more than two decimals is dropped too: 0.125 gives 12.5, which is no integer id.
        if (ContainsText(characteristics.Items, txt) || !BTL::IsInt(id)) return;
        characteristics.Items.push_back(CListItem{id, txt});
        ++running;
      });
  SetCount(characteristics);
  if (!FinishList(characteristics, database)) return false;
  Lists.push_back(characteristics);
  return true;
}

bool CExportSelectionList::BuildCableLists(CDatabaseObject& database) {
  CSelectionList cables = Header("9", Text(kIDS_ListCableType), "True");
  CSelectionList crossSections = Header("10", Text(kIDS_ListCrossSection), "True");
  CSelectionList leadCounts = Header("11", Text(kIDS_ListLeadCount), "True");
  int running = 1;
  const UnicodeString none = NoneEntryText();
  WalkTable<QHRO::AwCEI_CableType>(this, kClassCableType, [&](QHRO::AwCEI_CableType& type) {
    if (IsNoneEntryDesignation(type.GetF_DSGN(), none)) return;
    // The number moves on only when the item was appended, so a repeated designation leaves no gap
    // in the ids.
    if (AddIfNew(cables.Items, Number(running), type.GetF_CABLE_DSGN())) ++running;
    const AnsiString crossSection = type.GetF_LEAD_CROSS_SECTION();
    // A cross section that is no number is left out, but the lead count of the same record is
    // still taken.
    if (BTL::IsDouble(crossSection)) {
      // The text is shown with a comma, "2.5" as "2,5", and the id is made from that form.
      // CollectUsedItems does the same.
      const AnsiString txt = ReplaceFirst8(crossSection, ".", ",");
      AddIfNew(crossSections.Items, NumberTextTimesTen(txt), txt);
    }
    const AnsiString leads = Number(type.GetF_LEAD_COUNT());
    AddIfNew(leadCounts.Items, leads, leads);
  });
  for (CSelectionList* list : {&cables, &crossSections, &leadCounts}) SetCount(*list);
  for (CSelectionList* list : {&cables, &crossSections, &leadCounts}) {
    if (!FinishList(*list, database)) return false;
    Lists.push_back(*list);
  }
  return true;
}

bool CExportSelectionList::BuildEquipmentTypeList(CDatabaseObject& database) {
  CSelectionList list = Header("46", Text(kIDS_ListEquipment), "True");
  int running = 1;
  WalkTable<QHRO::AwCEI_EquipmentType>(this, kClassEquipmentType, [&](QHRO::AwCEI_EquipmentType& type) {
    AnsiString txt = type.GetF_DSGN();
    // Cut before the duplicate check: designations that agree in their first 63 characters give
    // one item.
    if (txt.Length() > kTxtSize) txt = txt.SubString(1, kTxtSize);
    if (AddIfNew(list.Items, ThreeDigitId(running), txt)) ++running;
  });
  SetCount(list);
  if (!FinishList(list, database)) return false;
  Lists.push_back(list);
  return true;
}

bool CExportSelectionList::BuildLocationList(CDatabaseObject& database) {
  CSelectionList list = Header("64", Text(kIDS_ListLocation), "True");
  int running = 1;
  WalkTable<QHRO::AwAEI_Type>(this, kClassLocationType, [&](QHRO::AwAEI_Type& type) {
    // Each visited record gives an item, even if its designation repeats, so the ids count the
    // records.
    list.Items.push_back(CListItem{ThreeDigitId(running++), type.GetF_DSGN()});
  });
  SetCount(list);
  if (!FinishList(list, database)) return false;
  Lists.push_back(list);
  return true;
}

bool CExportSelectionList::FinishList(CSelectionList& list, CDatabaseObject& database) {
  bool fits = true;
  if (list.Items.size() > kMaxItems) {
    // Replaces the whole list, fixed entries included, by what the nodes use.
    list.Items = CollectUsedItems(list.Id, database);
    SetCount(list);
    if (list.Items.size() > kMaxItems) {
      BTL::MessageBox1(UnicodeString(list.Txt + Text(kIDS_ListTooLong)), kMbOkInformation);
      fits = false;
    }
  }
  // Numeric ids in ascending order, equal ones as built; any other id keeps the built order.
  std::vector<std::pair<int64_t, CListItem>> keyed;
  keyed.reserve(list.Items.size());
  for (const CListItem& item : list.Items) {
    int64_t value = 0;
    // One id that is no number ends the sorting. Items is still untouched here because keyed holds
    // copies.
    if (!BTL::ToInt(item.Id, value)) return fits;
    keyed.emplace_back(value, item);
  }
  // Compares numbers, not texts, so 500 comes before 1000.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) list.Items[i] = std::move(keyed[i].second);
  return fits;
}

// Lists 1 and 3 have no branch here and would come back empty; with two and three fixed items they
// stay far below the limit.
std::vector<CListItem> CExportSelectionList::CollectUsedItems(const AnsiString& listId, CDatabaseObject& database) {
  std::vector<CListItem> items;
  int running = 1;
  // Callers build the id from running before the call, so the number rises only after an item has
  // taken it.
  auto add = [&](const AnsiString& id, const AnsiString& txt) {
    if (AddIfNew(items, id, txt)) ++running;
  };
  for (CStr_DBBase* node : database.nodes) {
    if (!node || node->id == "-1") continue;
    switch (node->GetType()) {
      case kNodeRcd:
        if (auto* rcd = dynamic_cast<CStr_RCD*>(node)) {
          // The node text already carries the unit, so it is removed for the id: "30mA" gives id
          // "30", as in BuildRcdLists.
          if (listId == "0") add(WithoutMilliAmpere(rcd->nominalfaultcurrent), rcd->nominalfaultcurrent);
          if (listId == "2") add(WithoutAmpere(rcd->nominalcurrent), rcd->nominalcurrent);
        }
        break;
      case kNodeCircuit:
        if (auto* circuit = dynamic_cast<CStr_CIRCUIT*>(node)) {
          if (listId == "7") add(WithoutAmpere(circuit->nominalcurrent), circuit->nominalcurrent);
          if (listId == "8") add(Number(running), circuit->characteristic);
          if (listId == "9") add(Number(running), circuit->typeofconduction);
          if (listId == "10" && BTL::IsDouble(circuit->crosssection)) {
            const AnsiString txt = ReplaceFirst8(circuit->crosssection, ".", ",");
            add(NumberTextTimesTen(txt), txt);
          }
          if (listId == "11") add(circuit->numberofconduction, circuit->numberofconduction);
        }
        break;
      case kNodeElectricalEquipment:
        if (listId == "46") {
          // The designation is read from the host record that dbno names; a node without such a
          // record adds nothing.
          if (auto* equipment = RecordByKey<QHRO::AwCEI_Equipment>(this, kClassEquipment, node->dbno))
            add(ThreeDigitId(running), equipment->GetF_DSGN());
        } else if (listId == "64") {
          AnsiString location;
          if (LocationOf<QHRO::AwCEI_Equipment>(this, kClassEquipment, node->dbno, location))
            add(ThreeDigitId(running), location);
        }
        break;
      case kNodeDistributionCabinet:
        // Cabinets and equipment feed the same list 64 with one running number, so a location used
        // by both appears once.
        if (listId == "64") {
          AnsiString location;
          if (LocationOf<QHRO::AwCEI_Distributor>(this, kClassDistributor, node->dbno, location))
            add(ThreeDigitId(running), location);
        }
        break;
      default:
        break;
    }
  }
  return items;
}

// The match is exact, including case and unit.
bool CExportSelectionList::ContainsText(const std::vector<CListItem>& items, const AnsiString& text) {
  return std::any_of(items.begin(), items.end(), [&](const CListItem& item) { return item.Txt == text; });
}

AnsiString CExportSelectionList::RcdTypeText(int index) {
  switch (index) {
    case 0: return "A";
    case 1: return "AC";
    case 2: return "B";
    default: return AnsiString();
  }
}

AnsiString CExportSelectionList::RcdCharacteristicText(int index) {
  switch (index) {
    case 0: return "RCD";
    case 1: return "RCD Selektiv";
    default: return AnsiString();
  }
}

AnsiString CExportSelectionList::ThreeDigitId(int number) {
  // Pads with zeros and never cuts: 7 gives "007", 1000 stays "1000".
  AnsiString text = Number(number);
  while (text.Length() < 3) text = "0" + text;
  return text;
}

AnsiString CExportSelectionList::WithoutAmpere(const AnsiString& text) { return ReplaceFirst8(text, "A", ""); }

// Needs its own function: removing just the "A" from "30mA" would leave "30m".
AnsiString CExportSelectionList::WithoutMilliAmpere(const AnsiString& text) { return ReplaceFirst8(text, "mA", ""); }

}  // namespace QUORV_M
