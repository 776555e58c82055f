// The export's node builders on the stand-in host: visiting order, identification texts,
// parents found through the resolvers, object kinds, the tree choice and the node order.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/Qm_export_testhost.h"

namespace {

using QUORV_M::CDatabaseObject;
using QUORV_M::CExport;
using QUORV_M::CStr_DBBase;

// One installation "Inst" of customer "Cust" with its current tree "Tree"; the records are
// added to that tree. In a record text, TREE stands for the tree reference.
std::string InstallationJson(const std::string& records) {
  // Works on a copy, because the marker replacement below edits the text in place and changes its
  // length.
  std::string parts = records;
  const std::string tree = "\"K_FACILITY_TREE_ID\": {\"ref\": \"t1\"}";
  // The inserted text itself contains TREE, inside K_FACILITY_TREE_ID, so the search has to resume
  // behind it; restarting at the same place would find the marker again and never end. Each
  // occurrence of the four letters is replaced, so a record text can't use them in a name or a
  // table.
  for (size_t p = 0; (p = parts.find("TREE", p)) != std::string::npos; p += tree.size()) parts.replace(p, 4, tree);
  // The facility and the tree refer to each other, so the facility's reference names a key that
  // comes later in the list. The added records follow the three fixed ones, and the comma is
  // written just when there are some: an empty argument still gives a valid list.
  return R"({"none": "Standard", "records": [
    {"table": "CUSTOMER", "key": "c1", "CUST_NO": "C-7", "F_ACRONYM": "ACR", "F_DSGN": "Cust"},
    {"table": "EI_FACILITY", "key": "f1", "CUST_ID": {"ref": "c1"}, "F_DSGN": "Inst", "K_CUR_TREE_ID": {"ref": "t1"}},
    {"table": "EI_FACILITY_TREE", "key": "t1", "K_FACILITY_ID": {"ref": "f1"}, "F_DSGN": "Tree"})" +
         (parts.empty() ? std::string() : std::string(",\n").append(parts)) + "]}";
}

// Short names for the expected texts. They keep a failed comparison readable and independent of
// the numeric values of the node types.
const char* TypeName(int type) {
  switch (type) {
    case QUORV_M::kNodeCustomer: return "CUST";
    case QUORV_M::kNodeBuilding: return "INST";
    case QUORV_M::kNodeDistributionCabinet: return "CAB";
    case QUORV_M::kNodeRcd: return "RCD";
    case QUORV_M::kNodeCircuit: return "CIR";
    case QUORV_M::kNodeElectricalEquipment: return "EQ";
    case QUORV_M::kNodeEpConductor: return "EPC";
    case QUORV_M::kNodeEpBusbar: return "BAR";
    // A node type that no test expects still gets a line in the rendered text, so it shows up as a
    // difference instead of being dropped.
    default: return "?";
  }
}

// One line per node: type, "/kind" when set, txt, "<" and the parent's txt ("-" none).
std::string Render(const CDatabaseObject& db) {
  // The lines follow the order of db.nodes, so comparing the text checks order, types, kinds and
  // parents in one step. A parent appears by its txt alone; two parents with the same txt look
  // alike here, and a test that has to tell them apart compares pointers.
  std::string out;
  for (const CStr_DBBase* n : db.nodes) {
    out += TypeName(n->GetType());
    // Kind 0 is left out, so "CAB P" means a cabinet without a kind, while "CAB/9 M" carries kind
    // 9.
    if (n->GetObjectKind() != 0) out.append("/").append(std::to_string(n->GetObjectKind()));
    out.append(" ").append(n->txt.str()).append(" < ");
    out.append(n->GetParent() ? n->GetParent()->txt.str() : std::string("-")).append("\n");
  }
  return out;
}

// Fixture for all tests below: a started host, one CExport in run and one node list in db. A test
// loads its records first, then fetches them by designation and passes them to the builders or
// resolvers of run. The builders reuse a node that is already in the list they are given, so tests
// that repeat a build under other settings use a list of their own for each pass.
class ExportNodes : public QxTest::ExportTest {
 public:
  // The base set-up and the host start come before the CExport is created. Q710M is the tester
  // unless a test selects another one, which it may do while run exists.
  void SetUp() override {
    QxTest::ExportTest::SetUp();
    Start();
    Tester("Q710M");
    run = std::make_unique<CExport>();
  }

  // The assertion needs a function returning void. When it fails it leaves this helper, not the
  // calling test, which goes on with its next statement.
  void LoadInstallation(const std::string& records) { ASSERT_GT(Load(InstallationJson(records)), 0); }

  // The record of the table with the designation (host-owned).
  template <class T>
  T* Get(const std::string& table, const std::string& dsgn, const std::string& keyColumn = "K_ID") {
    // The designation goes into the SQL text as it is, so it must not contain a single quote. It
    // should also be unique within its table, since the result is used as one id.
    const std::string id = Query("SELECT " + keyColumn + " FROM " + table + " WHERE F_DSGN = '" + dsgn + "'");
    // An ASSERT can't be used in a function that returns a value. The failure is recorded with
    // table and designation, and the lookup goes on with id 0 so that stoll is not given an empty
    // text, which would throw.
    EXPECT_FALSE(id.empty()) << table << " " << dsgn;
    AW::CRoKey key;
    key << static_cast<__int64>(std::stoll(id.empty() ? "0" : id));
    // The cast is right as long as T::ClassNo names the class that T stands for; the compiler
    // can't check this.
    return static_cast<T*>(run->GetRecord(T::ClassNo, key));
  }
  QHRO::AwCEI_FacilityTree* Tree() { return Get<QHRO::AwCEI_FacilityTree>("EI_FACILITY_TREE", "Tree"); }
  QHRO::AwCEI_Distributor* Cabinet(const std::string& d) { return Get<QHRO::AwCEI_Distributor>("EI_DISTRIBUTOR", d); }
  QHRO::AwCEI_Circuit* Circuit(const std::string& d) { return Get<QHRO::AwCEI_Circuit>("EI_CIRCUIT", d); }
  QHRO::AwCEI_RCD* Rcd(const std::string& d) { return Get<QHRO::AwCEI_RCD>("EI_RCD", d); }
  QHRO::AwCEI_Equipment* Equipment(const std::string& d) { return Get<QHRO::AwCEI_Equipment>("EI_EQUIPMENT", d); }
  QHRO::AwCEI_EPB_Bar* Bar(const std::string& d) { return Get<QHRO::AwCEI_EPB_Bar>("EI_EPB_BAR", d); }
  QHRO::AwCEI_EPB_Conductor* Conductor(const std::string& d) {
    return Get<QHRO::AwCEI_EPB_Conductor>("EI_EPB_CONDUCTOR", d);
  }

  // An installation node "Inst" at the top, as the collection appends it.
  CStr_DBBase* Installation() {
    // Just txt is filled, since that is what the rendered lines show for a parent. Two calls give
    // two separate nodes with the same text.
    auto* node = new QUORV_M::CStr_BUILDING(nullptr);
    node->txt = "Inst";
    db.nodes.push_back(node);
    return node;
  }
  // The distribution-cabinet step as the collection runs it: unfed cabinets, then fed ones.
  void AddCabinets(CStr_DBBase* installation) {
    // Both passes use the same sorted list. The order comes from the sort setting in force at this
    // moment, and a setting that sorts by nothing gives no cabinets at all.
    const auto cabinets = run->LoadSortedDistributors(Tree()->GetContainer2());
    // Cabinets without a feeding circuit go directly below the installation, and their RCDs and
    // circuits are built with them.
    for (auto* d : cabinets)
      if (d->GetObject3() == nullptr) run->BuildDistributorNode(installation, d, db);
    // A fed cabinet gets no parent from here: the resolver finds it through the feeding circuit.
    // Running this pass second means that circuits of unfed cabinets are already in the list. In
    // the sample data, UV 1 ends up below UV Zuleitung and not below the installation.
    for (auto* d : cabinets)
      if (d->GetObject3() != nullptr) run->GetDistributorNode(d, db);
  }

  template <class T>
  static std::string Designations(const std::vector<T*>& records) {
    // Joins in vector order with commas, so a repeated record shows as a repeated name and an
    // empty vector as an empty text.
    std::string out;
    for (T* r : records) out.append(out.empty() ? "" : ",").append(r->GetF_DSGN().str());
    return out;
  }

  // Let go before the host stops.
  void TearDown() override {
    run.reset();
    QxTest::ExportTest::TearDown();
  }

  // Exists from SetUp to TearDown; records obtained through it should not be used after that.
  std::unique_ptr<CExport> run;
  // The list shared by the steps of one test. Nodes stay in it, so a later build of the same
  // record returns the earlier node with the texts it got then.
  CDatabaseObject db;
};

// --- visiting order ---

TEST_F(ExportNodes, LoadersSortByTheChosenTextBytewiseAndRepeatEqualKeys) {
  LoadInstallation(R"(
    {"table": "EI_DISTRIBUTOR", "key": "d1", TREE, "F_NO": "9", "F_DSGN": "b"},
    {"table": "EI_DISTRIBUTOR", "key": "d2", TREE, "F_NO": "10", "F_DSGN": "C"},
    {"table": "EI_DISTRIBUTOR", "key": "d3", TREE, "F_NO": "2", "F_DSGN": "a"},
    {"table": "EI_DISTRIBUTOR", "key": "d4", TREE, "F_NO": "2", "F_DSGN": "a2"})");
  // Setting 0 sorts by F_NO, 1 by F_DSGN, and the other values tried give an empty list. With 0,
  // four records give six entries: each of the two keys "2" brings both records that carry it, so
  // C is followed by a,a2 and again a,a2 before b.
  struct Row {
    int assort;
    const char* order;
  } rows[] = {
      // "10" < "2" < "9"; the two records numbered 2 come twice, in list order each time.
      {0, "C,a,a2,a,a2,b"},
      {1, "C,a,a2,b"},  // upper case before lower case
      {2, ""},
      {-1, ""},
  };
  for (const Row& row : rows) {
    // Changes the setting while run exists; the loader has to pick it up without a new CExport.
    Settings([&](QUORV_M::CIniFile& ini) { ini.SetAssortBeforeExport(row.assort); });
    EXPECT_EQ(Designations(run->LoadSortedDistributors(Tree()->GetContainer2())), row.order) << row.assort;
  }
  // An object without a circuit container counts as having no circuits.
  EXPECT_TRUE(run->LoadSortedCircuits(nullptr).empty());
}

// K1 and K2 share number 5, the case in which the loader can return records more than once. The
// builders turn such repeats into one node each, because the second visit finds the node of the
// first.
TEST_F(ExportNodes, EqualKeysGiveOneNodeEachAndAnOtherSortSettingExportsNothing) {
  LoadInstallation(R"(
    {"table": "EI_DISTRIBUTOR", "key": "d1", TREE, "F_NO": "1", "F_DSGN": "HV"},
    {"table": "EI_CIRCUIT", "key": "k1", TREE, "F_NO": "5", "F_DSGN": "K1", "K_DISTRIBUTOR_ID": {"ref": "d1"}},
    {"table": "EI_CIRCUIT", "key": "k2", TREE, "F_NO": "5", "F_DSGN": "K2", "K_DISTRIBUTOR_ID": {"ref": "d1"}},
    {"table": "EI_EPB_BAR", "key": "b1", TREE, "F_DSGN": "PAS"},
    {"table": "EI_EQUIPMENT", "key": "e1", TREE, "F_DSGN": "E1", "K_CIRCUIT_ID": {"ref": "k1"}})");
  CStr_DBBase* inst = Installation();
  // Walks the cabinets alone, so the bar PAS and the equipment E1 are loaded but don't appear in
  // the expected text.
  AddCabinets(inst);
  EXPECT_EQ(Render(db), "INST Inst < -\nCAB HV < Inst\nCIR K1 < HV\nCIR K2 < HV\n");

  // A separate list, since db already holds the cabinet and its circuits. PAS, E1 and HV all exist
  // in the data, so the empty result comes from the sort setting and not from a lack of records.
  CDatabaseObject none;
  Settings([](QUORV_M::CIniFile& ini) { ini.SetAssortBeforeExport(2); });
  run->AddBondingTree(nullptr, Tree()->GetContainer3(), none);
  run->AddEquipment(nullptr, Tree()->GetContainer4(), none);
  for (auto* d : run->LoadSortedDistributors(Tree()->GetContainer2())) run->BuildDistributorNode(nullptr, d, none);
  EXPECT_EQ(Render(none), "");
}

// --- identification texts ---

TEST_F(ExportNodes, NumberAndNameGoWhereTheSettingsSayTheNameWinning) {
  LoadInstallation(R"(
    {"table": "EI_RCD", "key": "r1", TREE, "F_NO": "R7", "F_DSGN": "FI 1", "F_MEMO": "{\\rtf1 Note}"})");
  // noAs 0 sends the number to id and 1 to txt; nameAs 1 sends the name to id and 2 to txt, while
  // 0 and 3 send it nowhere. When both want the same field the name replaces the number: 0/1 gives
  // id "FI 1" and an empty txt, so the number R7 is lost. 1/1 swaps the two, and 1/3 leaves R7 in
  // txt and id empty.
  struct Row {
    int noAs, nameAs;
    const char *id, *txt;
  } rows[] = {
      {0, 2, "R7", "FI 1"}, {0, 1, "FI 1", ""}, {1, 2, "", "FI 1"}, {1, 1, "FI 1", "R7"}, {0, 0, "R7", ""}, {1, 3, "", "R7"},
  };
  // The keys r1 and t1 serve to link records in the load text. The nodes carry the database ids,
  // so the expected values are read from the tables.
  const std::string id = Query("SELECT K_ID FROM EI_RCD WHERE F_DSGN = 'FI 1'");
  const std::string treeId = Query("SELECT K_ID FROM EI_FACILITY_TREE WHERE F_DSGN = 'Tree'");
  for (const Row& row : rows) {
    Settings([&](QUORV_M::CIniFile& ini) {
      ini.SetImportExportNoAs(row.noAs);
      ini.SetImportExportNameAs(row.nameAs);
    });
    // A new list for each row is needed: in a shared one the builder would return the node of the
    // first row, with the texts from the first settings.
    CDatabaseObject fresh;
    CStr_DBBase* node = run->BuildRcdNode(nullptr, Rcd("FI 1"), fresh);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->id.str(), row.id) << row.noAs << "/" << row.nameAs;
    EXPECT_EQ(node->txt.str(), row.txt) << row.noAs << "/" << row.nameAs;
    EXPECT_EQ(node->dbno.str(), id);
    EXPECT_EQ(std::to_string(node->facilityTreeId), treeId);
    // The memo is stored as RTF and arrives as plain text. It has to be the same for each pair of
    // settings.
    EXPECT_EQ(node->comment.str(), "Note");
  }
}

// With both settings at 1, an RCD would have its name in id and its number in txt. The customer
// keeps CUST_NO in id and F_ACRONYM in txt, and its designation "Cust" is not used for either.
TEST_F(ExportNodes, CustomerTakesNumberAndAcronymWhateverTheSettings) {
  LoadInstallation("");
  Settings([](QUORV_M::CIniFile& ini) {
    ini.SetImportExportNoAs(1);
    ini.SetImportExportNameAs(1);
  });
  // The customer table is keyed by CUST_ID, so the default column K_ID of Get can't be used here.
  auto* customer = Get<QHRO::AwCCustomer>("CUSTOMER", "Cust", "CUST_ID");
  CStr_DBBase* node = run->GetCustomerNode(customer, db);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetType(), QUORV_M::kNodeCustomer);
  EXPECT_EQ(node->id.str(), "C-7");
  EXPECT_EQ(node->txt.str(), "ACR");
  EXPECT_EQ(node->dbno.str(), std::to_string(customer->GetCUST_ID()));
  EXPECT_EQ(node->GetParent(), nullptr);
  // Asking again gives the same node and leaves the list at one entry; a null record gives null
  // and adds nothing.
  EXPECT_EQ(run->GetCustomerNode(customer, db), node);
  EXPECT_EQ(db.nodes.size(), 1u);
  EXPECT_EQ(run->GetCustomerNode(nullptr, db), nullptr);
}

// Settings may be cached between objects, but a change of the file has to be noticed by the next
// build. The test controls the file's time stamp itself, so the result doesn't depend on how fast
// the two writes follow each other.
TEST_F(ExportNodes, AChangedSettingsFileReachesTheNextObject) {
  LoadInstallation(R"(
    {"table": "EI_DISTRIBUTOR", "key": "d1", TREE, "F_NO": "1", "F_DSGN": "HV"},
    {"table": "EI_DISTRIBUTOR", "key": "d2", TREE, "F_NO": "2", "F_DSGN": "UV"})");
  // An hour old: the values may be kept while the file stays as it is.
  Settings([](QUORV_M::CIniFile& ini) { ini.SetImportExportNameAs(2); });
  const std::string file = System::Detail::NativePath(QUORV_M::CIniFile().FileName());
  // The two entries are access time and modification time, in that order; both go back by 3600
  // seconds.
  timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
  // With the name sent to txt, id holds the number of HV.
  EXPECT_EQ(run->BuildDistributorNode(nullptr, Cabinet("HV"), db)->id.str(), "1");
  // The same size, another value, and old again (only the stamp tells).
  Settings([](QUORV_M::CIniFile& ini) { ini.SetImportExportNameAs(1); });
  // The second stamp lies 7200 seconds back, before the first one. A check for "newer than last
  // time" would miss the change; the stamp has to be compared for being different.
  timespec older[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), older, 0), 0);
  // Builds the other cabinet on purpose. HV already has a node in db, which would come back with
  // its old id "1" whatever the settings say now.
  EXPECT_EQ(run->BuildDistributorNode(nullptr, Cabinet("UV"), db)->id.str(), "UV");
}

// --- values read by the builders ---

TEST_F(ExportNodes, CircuitAndEquipmentTakeDeviceAndCableValues) {
  LoadInstallation(R"(
    {"table": "EI_CABLE_TYPE", "key": "cabNone", "none": true},
    {"table": "EI_CABLE_TYPE", "key": "nym", "F_DSGN": "NYM 3x1,5", "F_CABLE_DSGN": " NYM-J ", "F_LEAD_COUNT": 0,
     "F_LEAD_CROSS_SECTION": " 1,5 "},
    {"table": "EI_OCP_CHARACTERISTIC", "key": "chNone", "none": true},
    {"table": "EI_OCP_CHARACTERISTIC", "key": "chC", "F_DSGN": "C"},
    {"table": "EI_OCP_TYPE", "key": "c16", "F_DSGN": "C16", "F_I_N": "16", "K_OCP_CHARACTERISTIC_ID": {"ref": "chC"}},
    {"table": "EI_OCP_TYPE", "key": "n10", "F_DSGN": "X10", "F_I_N": "10", "K_OCP_CHARACTERISTIC_ID": {"ref": "chNone"}},
    {"table": "EI_LOCATION", "key": "l1", TREE, "F_NO": "K01", "F_DSGN": "Keller"},
    {"table": "EI_EQUIPMENT_TYPE", "key": "et", "F_DSGN": "Herd"},
    {"table": "EI_DISTRIBUTOR", "key": "d1", TREE, "F_DSGN": "HV"},
    {"table": "EI_CIRCUIT", "key": "k1", TREE, "F_DSGN": "K1", "K_DISTRIBUTOR_ID": {"ref": "d1"},
     "K_CABLE_TYPE_ID": {"ref": "nym"}, "K_OCP_TYPE_ID": {"ref": "c16"}},
    {"table": "EI_CIRCUIT", "key": "k2", TREE, "F_DSGN": "K2", "K_DISTRIBUTOR_ID": {"ref": "d1"},
     "K_CABLE_TYPE_ID": {"ref": "cabNone"}, "K_OCP_TYPE_ID": {"ref": "n10"}},
    {"table": "EI_EQUIPMENT", "key": "e1", TREE, "F_DSGN": "E1", "K_CIRCUIT_ID": {"ref": "k1"}, "F_COUNT": 0,
     "K_LOCATION_ID": {"ref": "l1"}, "K_CABLE_TYPE_ID": {"ref": "nym"}, "K_TYPE_ID": {"ref": "et"}},
    {"table": "EI_EQUIPMENT", "key": "e2", TREE, "F_DSGN": "E2", "K_CIRCUIT_ID": {"ref": "k1"}, "F_COUNT": 3})");
  // What depends on the tester: the Q724A row expects the cross section with a point instead of
  // the comma, the characteristic without "/G", and a list of missing parameters where Q710M
  // raises none. Other values checked below are the same for both.
  struct Row {
    const char* tester;
    const char* k1Cross;
    const char* k1Characteristic;
    const char* missing;  // parameter kinds raised, in order
  } rows[] = {{"Q710M", "1,5", "C/G", ""}, {"Q724A", "1.5", "C", "7 1 2 0 0 1 2"}};
  for (const Row& row : rows) {
    Tester(row.tester);
    // The list collects over builds, so without clearing it entries of an earlier row could end up
    // in the comparison of the next one.
    run->MissingParameters.clear();
    CDatabaseObject fresh;
    // Building the cabinet also builds its circuits, so the two circuit calls below return nodes
    // that are already in the list. Equipment is not included and is built separately.
    ASSERT_NE(run->BuildDistributorNode(nullptr, Cabinet("HV"), fresh), nullptr);
    auto* k1 = static_cast<QUORV_M::CStr_CIRCUIT*>(run->GetCircuitNode(Circuit("K1"), fresh));
    auto* k2 = static_cast<QUORV_M::CStr_CIRCUIT*>(run->GetCircuitNode(Circuit("K2"), fresh));
    auto* e1 = static_cast<QUORV_M::CStr_ELECTRICALEQUIPMENT*>(run->BuildEquipmentNode(nullptr, Equipment("E1"), fresh));
    auto* e2 = static_cast<QUORV_M::CStr_ELECTRICALEQUIPMENT*>(run->BuildEquipmentNode(nullptr, Equipment("E2"), fresh));
    ASSERT_TRUE(k1 && k2 && e1 && e2) << row.tester;
    // A lead count of 0 is a value and is written as "0"; an empty text is kept for records
    // without a usable cable type, as with K2 below.
    EXPECT_EQ(k1->numberofconduction.str(), "0");
    EXPECT_EQ(k1->crosssection.str(), row.k1Cross);
    // The text comes from F_CABLE_DSGN with the blanks around it removed, not from F_DSGN "NYM
    // 3x1,5".
    EXPECT_EQ(k1->typeofconduction.str(), "NYM-J");
    EXPECT_EQ(k1->nominalcurrent.str(), "16A");
    EXPECT_EQ(k1->characteristic.str(), row.k1Characteristic);
    EXPECT_TRUE(k1->nominalfaultcurrent.IsEmpty());
    // None entries give nothing; the device's current is read all the same.
    EXPECT_EQ(k2->numberofconduction.str() + k2->crosssection.str() + k2->typeofconduction.str(), "");
    EXPECT_TRUE(k2->characteristic.IsEmpty());
    EXPECT_EQ(k2->nominalcurrent.str(), "10A");
    // As with the lead count, 0 stays "0" and is not turned into an empty text.
    EXPECT_EQ(e1->count.str(), "0");
    EXPECT_EQ(e1->type.str(), "Herd");
    // The location's number is taken, not its designation "Keller".
    EXPECT_EQ(e1->location.str(), "K01");
    EXPECT_EQ(e1->crosssection.str(), row.k1Cross);
    EXPECT_EQ(e1->numberofconduction.str(), "0");
    EXPECT_EQ(e2->count.str(), "3");
    EXPECT_EQ(e2->type.str() + e2->numberofconduction.str() + e2->location.str(), "");
    // E1 was built with a null parent, so it found K1 through its own circuit reference.
    EXPECT_EQ(e1->GetParent(), k1);
    std::string missing;
    for (const auto& m : run->MissingParameters)
      missing.append(missing.empty() ? "" : " ").append(std::to_string(m.ParameterType));
    // Compares kinds and their order, so raising the same kinds in another sequence fails as well.
    EXPECT_EQ(missing, row.missing) << row.tester;
    // The flag on K2 has to agree with the row: set when the tester raises parameters, clear when
    // it doesn't. K1 and E1 have complete cable and device data and stay unflagged in both rows.
    EXPECT_EQ(k2->missingParameters, !std::string(row.missing).empty());
    EXPECT_FALSE(k1->missingParameters || e1->missingParameters);
  }
  // The equipment's location depends on the number setting too: with noAs at 1 the "K01" seen
  // above is no longer written to location.
  Settings([](QUORV_M::CIniFile& ini) { ini.SetImportExportNoAs(1); });
  CDatabaseObject fresh;
  run->BuildDistributorNode(nullptr, Cabinet("HV"), fresh);
  auto* e1 = static_cast<QUORV_M::CStr_ELECTRICALEQUIPMENT*>(run->BuildEquipmentNode(nullptr, Equipment("E1"), fresh));
  ASSERT_NE(e1, nullptr);
  EXPECT_EQ(e1->location.str(), "");
}

// The type designation holds cable type and cross section in one text. The part before the first
// slash becomes the type and the rest the cross section.
TEST_F(ExportNodes, ConductorTypeSplitsAtTheFirstSlash) {
  LoadInstallation(R"(
    {"table": "EI_EPB_CONDUCTOR_TYPE", "key": "ct1", "F_DSGN": "NYM/16"},
    {"table": "EI_EPB_CONDUCTOR_TYPE", "key": "ct2", "F_DSGN": "H07 /10/ 6"},
    {"table": "EI_EPB_CONDUCTOR_TYPE", "key": "ct3", "F_DSGN": "NYY 16"},
    {"table": "EI_EPB_BAR", "key": "b1", TREE, "F_DSGN": "PAS"},
    {"table": "EI_EPB_CONDUCTOR", "key": "p1", TREE, "F_DSGN": "P1", "K_EPB_BAR_ID": {"ref": "b1"}, "K_TYPE_ID": {"ref": "ct1"}},
    {"table": "EI_EPB_CONDUCTOR", "key": "p2", TREE, "F_DSGN": "P2", "K_EPB_BAR_ID": {"ref": "b1"}, "K_TYPE_ID": {"ref": "ct2"}},
    {"table": "EI_EPB_CONDUCTOR", "key": "p3", TREE, "F_DSGN": "P3", "K_EPB_BAR_ID": {"ref": "b1"}, "K_TYPE_ID": {"ref": "ct3"}},
    {"table": "EI_EPB_CONDUCTOR", "key": "p4", TREE, "F_DSGN": "P4", "K_EPB_BAR_ID": {"ref": "b1"}})");
  // "H07 /10/ 6" gives "H07 " and "10/ 6": blanks stay, and a second slash belongs to the cross
  // section. Without a slash, as in "NYY 16", both fields stay empty instead of the whole text
  // going into one of them; a conductor without a type gives the same.
  struct Row {
    const char *conductor, *type, *cross;
  } rows[] = {{"P1", "NYM", "16"}, {"P2", "H07 ", "10/ 6"}, {"P3", "", ""}, {"P4", "", ""}};
  // Builds the bar and its four conductors, so the resolver calls in the loop look up existing
  // nodes.
  run->AddBondingTree(Installation(), Tree()->GetContainer3(), db);
  for (const Row& row : rows) {
    auto* node = static_cast<QUORV_M::CStr_EP_CONDUCTOR*>(run->GetBondingConductorNode(Conductor(row.conductor), db));
    ASSERT_NE(node, nullptr) << row.conductor;
    EXPECT_EQ(node->typeofconduction.str(), row.type) << row.conductor;
    EXPECT_EQ(node->crosssection.str(), row.cross) << row.conductor;
    EXPECT_EQ(node->GetParent()->txt.str(), "PAS");
  }
  // The installation, the bar and four conductors: the lookups in the loop added nothing.
  EXPECT_EQ(db.nodes.size(), 6u);
}

// --- object kinds ---

TEST_F(ExportNodes, KindsFollowTheTypeDesignations) {
  LoadInstallation(R"(
    {"table": "EI_DISTRIBUTOR_TYPE", "key": "dm", "F_DSGN": "Press [Machine] 3"},
    {"table": "EI_DISTRIBUTOR_TYPE", "key": "dp", "F_DSGN": "Machine room"},
    {"table": "EI_RCD_TYPE", "key": "rm", "F_DSGN": "RCD [RCM] Typ B"},
    {"table": "EI_EQUIPMENT_TYPE", "key": "eg", "F_DSGN": "Grounding rod"},
    {"table": "EI_EQUIPMENT_TYPE", "key": "eb", "F_DSGN": "Insulation monitoring device with Grounding"},
    {"table": "EI_EQUIPMENT_TYPE", "key": "ei", "F_DSGN": "Insulation monitoring device"},
    {"table": "EI_EQUIPMENT_TYPE", "key": "em", "F_DSGN": "Measuring point 4"},
    {"table": "EI_EQUIPMENT_TYPE", "key": "eo", "F_DSGN": "grounding"},
    {"table": "EI_DISTRIBUTOR", "key": "d1", TREE, "F_DSGN": "M", "K_TYPE_ID": {"ref": "dm"}},
    {"table": "EI_DISTRIBUTOR", "key": "d2", TREE, "F_DSGN": "P", "K_TYPE_ID": {"ref": "dp"}},
    {"table": "EI_DISTRIBUTOR", "key": "d3", TREE, "F_DSGN": "N"},
    {"table": "EI_RCD", "key": "r1", TREE, "F_DSGN": "R", "K_TYPE_ID": {"ref": "rm"}},
    {"table": "EI_EQUIPMENT", "key": "e1", TREE, "F_DSGN": "G", "K_TYPE_ID": {"ref": "eg"}},
    {"table": "EI_EQUIPMENT", "key": "e2", TREE, "F_DSGN": "B", "K_TYPE_ID": {"ref": "eb"}},
    {"table": "EI_EQUIPMENT", "key": "e3", TREE, "F_DSGN": "I", "K_TYPE_ID": {"ref": "ei"}},
    {"table": "EI_EQUIPMENT", "key": "e4", TREE, "F_DSGN": "MP", "K_TYPE_ID": {"ref": "em"}},
    {"table": "EI_EQUIPMENT", "key": "e5", TREE, "F_DSGN": "O", "K_TYPE_ID": {"ref": "eo"}},
    {"table": "EI_EQUIPMENT", "key": "e6", TREE, "F_DSGN": "X"})");
  // The match is on part of the designation and depends on case: "grounding" gives no kind.
  // "[Machine]" counts with its brackets, so "Machine room" gives none. When a text holds both
  // "Insulation monitoring device" and "Grounding", the latter decides and the kind is 10, not 14.
  // Kind 9 is set just for Q710M and kind 11 just for Q724A, while the equipment kinds are the
  // same for both.
  struct Row {
    const char* tester;
    const char* nodes;
  } rows[] = {
      {"Q710M", "CAB/9 M < -\nCAB P < -\nCAB N < -\nRCD R < -\nEQ/10 G < -\nEQ/10 B < -\nEQ/14 I < -\nEQ/15 MP < -\n"
                "EQ O < -\nEQ X < -\n"},
      {"Q724A", "CAB M < -\nCAB P < -\nCAB N < -\nRCD/11 R < -\nEQ/10 G < -\nEQ/10 B < -\nEQ/14 I < -\nEQ/15 MP < -\n"
                "EQ O < -\nEQ X < -\n"},
  };
  for (const Row& row : rows) {
    Tester(row.tester);
    CDatabaseObject fresh;
    // The build order here is the line order of the expected text.
    for (const char* d : {"M", "P", "N"}) run->BuildDistributorNode(nullptr, Cabinet(d), fresh);
    run->BuildRcdNode(nullptr, Rcd("R"), fresh);
    for (const char* e : {"G", "B", "I", "MP", "O", "X"}) run->BuildEquipmentNode(nullptr, Equipment(e), fresh);
    EXPECT_EQ(Render(fresh), row.nodes) << row.tester;
    // The last node is X, which has no type record; its type text has to be empty.
    EXPECT_EQ(static_cast<QUORV_M::CStr_ELECTRICALEQUIPMENT*>(fresh.nodes.back())->type.str(), "");
  }
}

// --- resolvers ---

TEST_F(ExportNodes, ResolversPlaceEachObjectByItsOwnReferences) {
  LoadInstallation(R"(
    {"table": "EI_DISTRIBUTOR", "key": "d1", TREE, "F_DSGN": "HV"},
    {"table": "EI_DISTRIBUTOR", "key": "d2", TREE, "F_DSGN": "UV"},
    {"table": "EI_RCD", "key": "r1", TREE, "F_DSGN": "R1", "K_DISTRIBUTOR_ID": {"ref": "d1"}},
    {"table": "EI_RCD", "key": "r2", TREE, "F_DSGN": "R2", "K_PARENT_RCD_ID": {"ref": "r1"}, "K_DISTRIBUTOR_ID": {"ref": "d2"}},
    {"table": "EI_RCD", "key": "r3", TREE, "F_DSGN": "R3"},
    {"table": "EI_CIRCUIT", "key": "k1", TREE, "F_DSGN": "K1", "K_DISTRIBUTOR_ID": {"ref": "d1"}, "K_RCD_ID": {"ref": "r1"}},
    {"table": "EI_CIRCUIT", "key": "k2", TREE, "F_DSGN": "K2", "K_DISTRIBUTOR_ID": {"ref": "d2"}, "K_RCD_ID": {"ref": "r1"}},
    {"table": "EI_CIRCUIT", "key": "k3", TREE, "F_DSGN": "K3", "K_DISTRIBUTOR_ID": {"ref": "d2"}, "K_RCD_ID": {"ref": "r1"},
     "K_PARENT_CIRCUIT_ID": {"ref": "k1"}},
    {"table": "EI_CIRCUIT", "key": "k4", TREE, "F_DSGN": "K4", "K_RCD_ID": {"ref": "r3"}},
    {"table": "EI_CIRCUIT", "key": "k5", TREE, "F_DSGN": "K5"},
    {"table": "EI_CIRCUIT", "key": "k6", TREE, "F_DSGN": "K6", "K_DISTRIBUTOR_ID": {"ref": "d1"}, "K_PARENT_CIRCUIT_ID": {"ref": "k2"}},
    {"table": "EI_EPB_BAR", "key": "b1", TREE, "F_DSGN": "B1"},
    {"table": "EI_EPB_CONDUCTOR", "key": "p1", TREE, "F_DSGN": "P1", "K_EPB_BAR_ID": {"ref": "b1"}},
    {"table": "EI_EPB_BAR", "key": "b2", TREE, "F_DSGN": "B2", "K_EPB_CONDUCTOR_ID": {"ref": "p1"}},
    {"table": "EI_EPB_CONDUCTOR", "key": "p2", TREE, "F_DSGN": "P2"})");
  // The cabinets are built without a parent, and the objects that belong to them come with them.
  // Some rows below therefore find a node and others create one; the parent has to be right in
  // both cases.
  CStr_DBBase* hv = run->BuildDistributorNode(nullptr, Cabinet("HV"), db);
  CStr_DBBase* uv = run->BuildDistributorNode(nullptr, Cabinet("UV"), db);
  CStr_DBBase* b1 = run->BuildBondingBarNode(nullptr, Bar("B1"), db);
  ASSERT_TRUE(hv && uv && b1);
  // resolve is a plain function pointer, so the lambdas can't capture anything and get the fixture
  // as an argument. For circuits a superior circuit comes first, then the RCD if it sits in the
  // circuit's own distributor, then the distributor. K2 names R1, but R1 is in HV and K2 in UV, so
  // K2 goes below UV. K3 has the same references plus K1 as superior, so K1 wins.
  struct Row {
    const char* object;
    CStr_DBBase* (*resolve)(ExportNodes&, const char*);
    const char* parent;  // nullptr: built without parent; "none": no node
  } rows[] = {
      {"K1 behind an RCD of its distributor", [](ExportNodes& t, const char*) { return t.run->GetCircuitNode(t.Circuit("K1"), t.db); }, "R1"},
      {"K2 behind an RCD of another distributor", [](ExportNodes& t, const char*) { return t.run->GetCircuitNode(t.Circuit("K2"), t.db); },
       "UV"},
      {"K3 with a superior circuit", [](ExportNodes& t, const char*) { return t.run->GetCircuitNode(t.Circuit("K3"), t.db); }, "K1"},
      {"K4 and its RCD without distributor", [](ExportNodes& t, const char*) { return t.run->GetCircuitNode(t.Circuit("K4"), t.db); }, "R3"},
      {"K5 with nothing", [](ExportNodes& t, const char*) { return t.run->GetCircuitNode(t.Circuit("K5"), t.db); }, "none"},
      {"K6 below K2", [](ExportNodes& t, const char*) { return t.run->GetCircuitNode(t.Circuit("K6"), t.db); }, "K2"},
      {"R2 with a superior RCD", [](ExportNodes& t, const char*) { return t.run->GetRcdNode(t.Rcd("R2"), t.db); }, "R1"},
      {"R3 with neither", [](ExportNodes& t, const char*) { return t.run->GetRcdNode(t.Rcd("R3"), t.db); }, nullptr},
      {"B2 fed by P1", [](ExportNodes& t, const char*) { return t.run->GetBondingBarNode(t.Bar("B2"), t.db); }, "P1"},
      {"P2 without bar", [](ExportNodes& t, const char*) { return t.run->GetBondingConductorNode(t.Conductor("P2"), t.db); },
       "none"},
  };
  for (const Row& row : rows) {
    const CStr_DBBase* node = row.resolve(*this, row.object);
    // Two outcomes must be kept apart: a circuit or conductor without any place, like K5 and P2,
    // gets no node, while the RCD R3 gets one without a parent.
    if (row.parent && std::string(row.parent) == "none") {
      EXPECT_EQ(node, nullptr) << row.object;
      continue;
    }
    ASSERT_NE(node, nullptr) << row.object;
    EXPECT_EQ(node->GetParent() ? node->GetParent()->txt.str() : std::string(), row.parent ? row.parent : "")
        << row.object;
  }
  // Every record once, each parent before its child.
  std::map<std::string, int> count;
  // Parents must stand earlier in the list than their children, so that a reader going through it
  // once knows each parent already. Comparing pointers also shows that the parent is itself in the
  // list.
  for (size_t i = 0; i < db.nodes.size(); ++i) {
    ++count[db.nodes[i]->txt.str()];
    if (const CStr_DBBase* p = db.nodes[i]->GetParent()) {
      bool earlier = false;
      for (size_t j = 0; j < i; ++j) earlier |= db.nodes[j] == p;
      EXPECT_TRUE(earlier) << db.nodes[i]->txt.str();
    }
  }
  // The designations in this test differ from each other, so a count of 2 would mean one record
  // built twice.
  for (const auto& [txt, n] : count) EXPECT_EQ(n, 1) << txt;
  // Two cabinets, three RCDs, five circuits, two bars and one conductor. K5 and P2 are absent.
  EXPECT_EQ(db.nodes.size(), 13u);
  // True for K1, whose RCD has the same distributor, and false for K2, whose RCD has another. For
  // K4 neither circuit nor RCD has a distributor, which counts as equal; K5 has no RCD, which
  // gives false.
  EXPECT_TRUE(run->IsRcdOfCircuitDistributor(Circuit("K1")));
  EXPECT_FALSE(run->IsRcdOfCircuitDistributor(Circuit("K2")));
  EXPECT_TRUE(run->IsRcdOfCircuitDistributor(Circuit("K4")));
  EXPECT_FALSE(run->IsRcdOfCircuitDistributor(Circuit("K5")));
}

// Covers a record that refers to itself (Self, SelfRcd) and pairs that refer to each other: Loop
// is fed by a circuit inside Loop, and LoopBar hangs on a conductor of LoopBar. The resolvers have
// to stop on both without endless recursion.
TEST_F(ExportNodes, CyclesInTheReferencesEndWithoutANode) {
  LoadInstallation(R"(
    {"table": "EI_DISTRIBUTOR", "key": "d1", TREE, "F_NO": "1", "F_DSGN": "HV"},
    {"table": "EI_CIRCUIT", "key": "k1", TREE, "F_DSGN": "Self", "K_DISTRIBUTOR_ID": {"ref": "d1"},
     "K_PARENT_CIRCUIT_ID": {"ref": "k1"}},
    {"table": "EI_CIRCUIT", "key": "k2", TREE, "F_DSGN": "Plain", "K_DISTRIBUTOR_ID": {"ref": "d1"}},
    {"table": "EI_DISTRIBUTOR", "key": "d2", TREE, "F_NO": "2", "F_DSGN": "Loop", "K_CIRCUIT_ID": {"ref": "k3"}},
    {"table": "EI_CIRCUIT", "key": "k3", TREE, "F_DSGN": "LoopFeed", "K_DISTRIBUTOR_ID": {"ref": "d2"}},
    {"table": "EI_RCD", "key": "r1", TREE, "F_DSGN": "SelfRcd", "K_PARENT_RCD_ID": {"ref": "r1"}, "K_DISTRIBUTOR_ID": {"ref": "d1"}},
    {"table": "EI_EPB_BAR", "key": "b1", TREE, "F_DSGN": "LoopBar", "K_EPB_CONDUCTOR_ID": {"ref": "p1"}},
    {"table": "EI_EPB_CONDUCTOR", "key": "p1", TREE, "F_DSGN": "LoopCond", "K_EPB_BAR_ID": {"ref": "b1"}},
    {"table": "EI_EQUIPMENT", "key": "e1", TREE, "F_DSGN": "OnSelf", "K_CIRCUIT_ID": {"ref": "k1"}})");
  // The full walk runs first and must leave the sound objects in place: Plain is still found below
  // HV although Self in the same cabinet gets no node.
  CStr_DBBase* inst = Installation();
  AddCabinets(inst);
  run->AddBondingTree(inst, Tree()->GetContainer3(), db);
  run->AddEquipment(inst, Tree()->GetContainer4(), db);
  // The RCD on its own chain is built without a superior; equipment on a lost circuit has none.
  EXPECT_EQ(Render(db), "INST Inst < -\nCAB HV < Inst\nRCD SelfRcd < -\nCIR Plain < HV\nEQ OnSelf < -\n");
  // Asking directly, after the walk, gives null again, so the result doesn't depend on the walk
  // having been the caller.
  EXPECT_EQ(run->GetCircuitNode(Circuit("Self"), db), nullptr);
  EXPECT_EQ(run->GetDistributorNode(Cabinet("Loop"), db), nullptr);
  EXPECT_EQ(run->GetBondingBarNode(Bar("LoopBar"), db), nullptr);
}

// A cabinet, bar or conductor may be built before its place is known. The first later call with a
// parent fills it in; after that the parent is fixed. An RCD doesn't take one afterwards.
TEST_F(ExportNodes, AFoundCabinetBarOrConductorTakesAParentOnlyWhenItHadNone) {
  LoadInstallation(R"(
    {"table": "EI_DISTRIBUTOR", "key": "d1", TREE, "F_DSGN": "HV"},
    {"table": "EI_EPB_BAR", "key": "b1", TREE, "F_DSGN": "PAS"},
    {"table": "EI_EPB_CONDUCTOR", "key": "p1", TREE, "F_DSGN": "P1"},
    {"table": "EI_RCD", "key": "r1", TREE, "F_DSGN": "R1"})");
  // Both nodes read "Inst", so the checks below compare pointers instead of texts.
  CStr_DBBase* first = Installation();
  CStr_DBBase* second = Installation();
  struct Row {
    const char* what;
    CStr_DBBase* (*build)(ExportNodes&, CStr_DBBase*);
    bool adopts;
  } rows[] = {
      {"cabinet", [](ExportNodes& t, CStr_DBBase* p) { return t.run->BuildDistributorNode(p, t.Cabinet("HV"), t.db); }, true},
      {"bar", [](ExportNodes& t, CStr_DBBase* p) { return t.run->BuildBondingBarNode(p, t.Bar("PAS"), t.db); }, true},
      {"conductor",
       [](ExportNodes& t, CStr_DBBase* p) { return t.run->BuildBondingConductorNode(p, t.Conductor("P1"), t.db); }, true},
      {"rcd", [](ExportNodes& t, CStr_DBBase* p) { return t.run->BuildRcdNode(p, t.Rcd("R1"), t.db); }, false},
  };
  for (const Row& row : rows) {
    // Built without a parent first, which gives the later calls an existing node to find.
    CStr_DBBase* node = row.build(*this, nullptr);
    ASSERT_NE(node, nullptr) << row.what;
    // Taken after the first build; the two calls that follow may change the parent but not the
    // length of the list.
    const size_t size = db.nodes.size();
    EXPECT_EQ(row.build(*this, first), node) << row.what;
    EXPECT_EQ(node->GetParent(), row.adopts ? first : nullptr) << row.what;
    EXPECT_EQ(row.build(*this, second), node) << row.what;
    EXPECT_EQ(node->GetParent(), row.adopts ? first : nullptr) << row.what;
    EXPECT_EQ(db.nodes.size(), size) << row.what;
  }
}

// Other code may insert, remove and change nodes in the list between two builds. A lookup that
// remembers positions or nodes has to notice this and give the result that a search from the front
// would give.
TEST_F(ExportNodes, LookupFollowsTheListAsOthersChangeIt) {
  LoadInstallation(R"(
    {"table": "EI_CIRCUIT", "key": "k1", TREE, "F_DSGN": "K1"})");
  CStr_DBBase* parent = Installation();
  QHRO::AwCEI_Circuit* k1 = Circuit("K1");
  // Nodes are matched by dbno, the record id as text, so a node made elsewhere with this text
  // stands for the same circuit.
  const AnsiString key(static_cast<long long>(k1->GetK_ID()));
  // Makes a circuit node without the builder. Its txt differs from the record's "K1", so the
  // checks can tell which node was returned.
  auto foreign = [&](const char* txt) {
    auto* node = new QUORV_M::CStr_CIRCUIT(nullptr);
    node->dbno = key;
    node->txt = txt;
    return node;
  };
  CStr_DBBase* built = run->BuildCircuitNode(parent, k1, db);
  ASSERT_NE(built, nullptr);
  // The plain case first: with an unchanged list, the same node comes back.
  EXPECT_EQ(run->BuildCircuitNode(parent, k1, db), built);
  // An earlier node with the same key is the first match.
  db.nodes.insert(db.nodes.begin(), foreign("front"));
  // The node built before is still in the list but now stands behind "front", which has to win.
  EXPECT_EQ(run->BuildCircuitNode(parent, k1, db)->txt.str(), "front");
  // The list refilled without both: a new node.
  db.nodes = std::vector<CStr_DBBase*>{parent};
  // The list now holds the parent alone, so neither earlier node may be returned.
  CStr_DBBase* again = run->BuildCircuitNode(parent, k1, db);
  EXPECT_NE(again, built);
  EXPECT_EQ(again->txt.str(), "K1");
  // A node whose key changed no longer matches; one appended by others does.
  again->dbno = "0";
  db.nodes.push_back(foreign("back"));
  // The rebuilt node stands earlier in the list but now has key "0"; "back" is the one that
  // matches.
  EXPECT_EQ(run->BuildCircuitNode(parent, k1, db)->txt.str(), "back");
  // The parent, the node with the changed key and "back": the last build reused a node and added
  // none.
  EXPECT_EQ(db.nodes.size(), 3u);
}

// --- equipment and the tree choice ---

TEST_F(ExportNodes, EquipmentFollowsTheTreeChoiceAndItsReferences) {
  LoadInstallation(R"(
    {"table": "EI_DISTRIBUTOR", "key": "d1", TREE, "F_DSGN": "HV"},
    {"table": "EI_CIRCUIT", "key": "k1", TREE, "F_DSGN": "K1", "K_DISTRIBUTOR_ID": {"ref": "d1"}},
    {"table": "EI_EPB_BAR", "key": "b1", TREE, "F_DSGN": "PAS"},
    {"table": "EI_EPB_CONDUCTOR", "key": "p1", TREE, "F_DSGN": "P1", "K_EPB_BAR_ID": {"ref": "b1"}},
    {"table": "EI_EQUIPMENT", "key": "e0", TREE, "F_DSGN": "Plain"},
    {"table": "EI_EQUIPMENT", "key": "e1", TREE, "F_DSGN": "OnCircuit", "K_CIRCUIT_ID": {"ref": "k1"}},
    {"table": "EI_EQUIPMENT", "key": "e2", TREE, "F_DSGN": "OnConductor", "K_EPB_CONDUCTOR_ID": {"ref": "p1"}},
    {"table": "EI_EQUIPMENT", "key": "e3", TREE, "F_DSGN": "OnBoth", "K_CIRCUIT_ID": {"ref": "k1"},
     "K_EPB_CONDUCTOR_ID": {"ref": "p1"}},
    {"table": "EI_EQUIPMENT", "key": "e4", TREE, "F_DSGN": "Sub", "K_PARENT_EQUIPMENT_ID": {"ref": "e0"}},
    {"table": "EI_EQUIPMENT", "key": "e5", TREE, "F_DSGN": "SubOnCircuit", "K_PARENT_EQUIPMENT_ID": {"ref": "e0"},
     "K_CIRCUIT_ID": {"ref": "k1"}})");
  // Q710M ignores conductors, so OnConductor goes below the installation. Q724A places it below
  // P1, and the circuit wins when both are given. Choice 0 keeps equipment without a conductor and
  // 1 equipment without a circuit, so OnBoth drops out of both; 2 gives the same as -1. Sub
  // appears in no row, having just a superior equipment, while SubOnCircuit is kept for its
  // circuit.
  struct Row {
    const char* tester;
    int choice;
    const char* equipment;  // each "name<parent", in list order
  } rows[] = {
      {"Q710M", -1, "Plain<Inst OnCircuit<K1 OnConductor<Inst OnBoth<K1 SubOnCircuit<K1"},
      {"Q724A", -1, "Plain<Inst OnCircuit<K1 OnConductor<P1 OnBoth<K1 SubOnCircuit<K1"},
      {"Q724A", 0, "Plain<Inst OnCircuit<K1 SubOnCircuit<K1"},
      {"Q724A", 1, "Plain<Inst OnConductor<P1"},
      {"Q724A", 2, "Plain<Inst OnCircuit<K1 OnConductor<P1 OnBoth<K1 SubOnCircuit<K1"},
  };
  for (const Row& row : rows) {
    Tester(row.tester);
    run->TreeChoice = row.choice;
    CDatabaseObject fresh;
    auto* inst = new QUORV_M::CStr_BUILDING(nullptr);
    inst->txt = "Inst";
    fresh.nodes.push_back(inst);
    // Cabinets and bonding tree come before the equipment, as in the collection. The bonding tree
    // is added for Q710M as well, so P1 is there and OnConductor still goes below the
    // installation.
    run->BuildDistributorNode(inst, Cabinet("HV"), fresh);
    run->AddBondingTree(inst, Tree()->GetContainer3(), fresh);
    run->AddEquipment(inst, Tree()->GetContainer4(), fresh);
    // Keeps the equipment nodes alone; what the cabinet and bonding steps add is not part of this
    // comparison.
    std::string got;
    for (const CStr_DBBase* n : fresh.nodes)
      if (n->GetType() == QUORV_M::kNodeElectricalEquipment)
        got.append(got.empty() ? "" : " ").append(n->txt.str()).append("<").append(
            n->GetParent() ? n->GetParent()->txt.str() : "-");
    EXPECT_EQ(got, row.equipment) << row.tester << " " << row.choice;
  }
  run->TreeChoice = -1;
}

// --- the order of one installation ---

TEST_F(ExportNodes, SampleInstallationGivesParentsBeforeChildrenInVisitingOrder) {
  ASSERT_GT(LoadSample(), 0);
  // Goes from the customer number to the current tree of the facility. The subqueries are used as
  // single values, so the sample must have one such customer with one facility.
  const std::string tree =
      Query("SELECT K_CUR_TREE_ID FROM EI_FACILITY WHERE CUST_ID = (SELECT CUST_ID FROM CUSTOMER WHERE CUST_NO = '10001')");
  AW::CRoKey key;
  key << static_cast<__int64>(std::stoll(tree));
  auto* t = static_cast<QHRO::AwCEI_FacilityTree*>(run->GetRecord(QHRO::ecAwCEI_FacilityTree, key));
  ASSERT_NE(t, nullptr);
  struct Row {
    const char* tester;
    const char* nodes;
  } rows[] = {
      // Unfed cabinets with their RCDs and circuits, then fed cabinets, then the bonding
      // tree (Q724 family only) and the equipment.
      {"Q710M",
       "INST Inst < -\nCAB HV < Inst\nRCD FI 1 < HV\nRCD FI 2 < FI 1\nCIR Licht < FI 1\nCIR UV Zuleitung < HV\n"
       "CIR Steckdosen < Licht\nCAB UV 1 < UV Zuleitung\nEQ Herd < Licht\n"},
      {"Q724A",
       "INST Inst < -\nCAB HV < Inst\nRCD FI 1 < HV\nRCD FI 2 < FI 1\nCIR Licht < FI 1\nCIR UV Zuleitung < HV\n"
       "CIR Steckdosen < Licht\nCAB UV 1 < UV Zuleitung\nBAR PAS < Inst\nEPC Wasser < PAS\nEQ Herd < Licht\n"},
  };
  // Each tester gets its own list with its own installation node; the records of the tree are the
  // same for both.
  for (const Row& row : rows) {
    Tester(row.tester);
    CDatabaseObject fresh;
    auto* inst = new QUORV_M::CStr_BUILDING(nullptr);
    inst->txt = "Inst";
    fresh.nodes.push_back(inst);
    // The same two passes as AddCabinets, written out because tree and list are local here.
    const auto cabinets = run->LoadSortedDistributors(t->GetContainer2());
    for (auto* d : cabinets)
      if (d->GetObject3() == nullptr) run->BuildDistributorNode(inst, d, fresh);
    for (auto* d : cabinets)
      if (d->GetObject3() != nullptr) run->GetDistributorNode(d, fresh);
    if (run->IsQ724Family()) run->AddBondingTree(inst, t->GetContainer3(), fresh);
    run->AddEquipment(inst, t->GetContainer4(), fresh);
    EXPECT_EQ(Render(fresh), row.nodes) << row.tester;
    // A second walk adds nothing.
    const std::string before = Render(fresh);
    // This time the builder gets all cabinets with the installation as parent, the fed UV 1
    // included. It already has a parent, so it stays below UV Zuleitung.
    for (auto* d : cabinets) run->BuildDistributorNode(inst, d, fresh);
    run->AddBondingTree(inst, t->GetContainer3(), fresh);
    run->AddEquipment(inst, t->GetContainer4(), fresh);
    // The second walk adds the bonding tree without asking for the tester. For Q724A it is already
    // there and nothing changes; for Q710M the first walk left it out, so the bar and its
    // conductor are new and come at the end, behind the equipment.
    EXPECT_EQ(Render(fresh), before + (run->IsQ724Family() ? "" : "BAR PAS < Inst\nEPC Wasser < PAS\n")) << row.tester;
  }
}

}  // namespace
