/*
 * Checks who frees the nodes of a tester document, how often and in which order. Nodes wrapped in
 * TrackedModelNode write their type code to gFreed when destroyed; a test fills a CDatabaseObject
 * in an inner scope, lets it go and then compares the log. The log is shared by the tests, so each
 * one that uses it clears it first. Other tests cover the empty state of a new document, the type
 * codes, the destruction order of the document's parts and the independence of copied measurement
 * records.
 */
#include "tester/model/Str_database.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tester/model/Str_document.h"
#include "tester/model/Str_measurement.h"
#include "tester/model/Str_nodes.h"

namespace {

using namespace QUORV_M;

// Destruction log: the type code of every node freed, in order, by its own class's destructor.
std::vector<int32_t> gFreed;

// The entry is written before the base destructors run, while the type code can still be read.
template <class T>
class TrackedModelNode : public T {
 public:
  explicit TrackedModelNode(CStr_DBBase* parentNode) : T(parentNode) {}
  ~TrackedModelNode() override { gFreed.push_back(this->GetType()); }
};

// The list owns the node from push_back on; the returned pointer is valid only as long as db
// lives.
template <class T>
T* Add(CDatabaseObject& db, CStr_DBBase* parentNode) {
  T* node = new TrackedModelNode<T>(parentNode);
  db.nodes.push_back(node);
  return node;
}

// One node of every class under a customer, in document order; returns the nodes.
std::vector<CStr_DBBase*> FillAllClasses(CDatabaseObject& db) {
  // The classes are added in the order of their type codes, so index i holds code i + 1. The index
  // lookups and expected orders in the tests below rely on this.
  CStr_DBBase* customer = Add<CStr_CUSTOMER>(db, nullptr);
  CStr_DBBase* building = Add<CStr_BUILDING>(db, customer);
  CStr_DBBase* board = Add<CStr_DISTRIBUTIONCABINET>(db, building);
  CStr_DBBase* rcd = Add<CStr_RCD>(db, board);
  CStr_DBBase* circuit = Add<CStr_CIRCUIT>(db, rcd);
  Add<CMeasurementObject>(db, circuit);
  Add<CStr_ELECTRICALEQUIPMENT>(db, circuit);
  Add<CStr_REPORT>(db, building);
  CStr_DBBase* machine = Add<CStr_MACHINE>(db, building);
  Add<CStr_GROUNDING>(db, building);
  Add<CStr_RCM>(db, board);
  Add<CStr_EP_CONDUCTOR>(db, machine);
  Add<CStr_EP_BUSBAR>(db, building);
  Add<CStr_IMD>(db, board);
  Add<CStr_MEASURINGPOINT>(db, building);
  return db.nodes.Items();
}

// A type that was not freed has no entry, so it makes a comparison with a full map fail.
std::map<int32_t, int> FreedPerType() {
  std::map<int32_t, int> counts;
  for (int32_t type : gFreed) ++counts[type];
  return counts;
}

TEST(TesterModelDatabase, NewDocumentIsEmpty) {
  CCompleteXMLObject doc;
  EXPECT_TRUE(doc.root.version.IsEmpty() && doc.root.date.IsEmpty() && doc.root.language.IsEmpty());
  EXPECT_TRUE(doc.testDevice.orderno.IsEmpty());
  const CConfigurationObject& config = doc.configuration;
  EXPECT_TRUE(config.config.version.IsEmpty() && config.config.country.IsEmpty());
  EXPECT_TRUE(config.profiles.header.default_.IsEmpty() && config.profiles.items.empty());
  EXPECT_TRUE(config.cultures.header.id.IsEmpty() && config.cultures.items.empty());
  EXPECT_TRUE(config.regions.header.count.IsEmpty() && config.regions.items.empty());
  EXPECT_TRUE(config.system.date.IsEmpty() && config.system.delay.IsEmpty());
  EXPECT_TRUE(config.hardware.boards.header.info.IsEmpty() && config.hardware.boards.items.empty());
  EXPECT_TRUE(config.hardware.display.manufacturer.IsEmpty() && config.hardware.display.height.IsEmpty());
  EXPECT_TRUE(doc.selectionLists.header.version.IsEmpty() && doc.selectionLists.items.empty());
  const CDatabaseObject& db = doc.database;
  EXPECT_TRUE(db.header.version.IsEmpty() && db.header.level.IsEmpty() && db.header.size.IsEmpty() &&
              db.header.language.IsEmpty() && db.header.country.IsEmpty());
  EXPECT_TRUE(db.nodes.empty());
  EXPECT_TRUE(db.nodesByGuid.empty());
  // Both counters depend on their member initialisers; a plain local document would otherwise
  // leave them indeterminate.
  EXPECT_EQ(db.buildingCount, 0);
  EXPECT_EQ(db.machineCount, 0);
}

TEST(TesterModelDatabase, NodeClassesCarryTheirTypeCodeAndParent) {
  // Serves as parent for the nodes below. A node does not own its parent, so deleting them leaves
  // the board intact.
  CStr_DISTRIBUTIONCABINET board(nullptr);
  const CStr_DBBase* nodes[] = {new CStr_CUSTOMER(&board),
                                new CStr_BUILDING(&board),
                                new CStr_DISTRIBUTIONCABINET(&board),
                                new CStr_RCD(&board),
                                new CStr_CIRCUIT(&board),
                                new CMeasurementObject(&board),
                                new CStr_ELECTRICALEQUIPMENT(&board),
                                new CStr_REPORT(&board),
                                new CStr_MACHINE(&board),
                                new CStr_GROUNDING(&board),
                                new CStr_RCM(&board),
                                new CStr_EP_CONDUCTOR(&board),
                                new CStr_EP_BUSBAR(&board),
                                new CStr_IMD(&board),
                                new CStr_MEASURINGPOINT(&board)};
  // The array must follow the order of ENodeType, because the expected code is taken from the
  // index.
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(nodes[i]->GetType(), i + 1);
    EXPECT_EQ(nodes[i]->GetParent(), &board);
    EXPECT_EQ(nodes[i]->GetObjectKind(), 0);
    delete nodes[i];
  }
  const CMeasurementObject measurement(nullptr);
  EXPECT_FALSE(measurement.placeholder);
  EXPECT_TRUE(measurement.parameters.empty() && measurement.results.empty() && measurement.verifications.empty());
}

TEST(TesterModelDatabase, DeletesEveryNodeOnceFromLastToFirst) {
  gFreed.clear();
  {
    CDatabaseObject db;
    FillAllClasses(db);
    // The null slots at index 3 and at the end bring 15 nodes to 17 entries; DeleteAll steps over
    // them and the log gets nothing for them.
    db.nodes.insert(db.nodes.begin() + 3, nullptr);
    db.nodes.push_back(nullptr);
    ASSERT_EQ(db.nodes.size(), 17u);
    // The map only points at the customer, which must still be freed just once.
    db.nodesByGuid[u"G1"] = db.nodes[0];
  }
  // Document order was 1, 2, 3, 4, 5, 6, 7, 8, ... 15; freed in reverse.
  const std::vector<int32_t> expected = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  EXPECT_EQ(gFreed, expected);
}

TEST(TesterModelDatabase, NodesLeftOutOfTheListStayOwned) {
  gFreed.clear();
  {
    CDatabaseObject db;
    std::vector<CStr_DBBase*> all = FillAllClasses(db);
    // A filter refills the list with a part of it, one node twice.
    db.nodes = std::vector<CStr_DBBase*>{all[0], all[1], all[3], all[1]};
    // all[1] stands in the list twice: it counts twice in the size but is owned once.
    ASSERT_EQ(db.nodes.size(), 4u);
    EXPECT_TRUE(gFreed.empty());
    // Another empties it and builds it again; a placeholder enters through a copy.
    db.nodes.clear();
    // clear() left all[14] owned, so this adds a list entry without a second ownership.
    db.nodes.push_back(all[14]);
    std::vector<CStr_DBBase*> copy = db.nodes.Items();
    auto* placeholder = new TrackedModelNode<CMeasurementObject>(all[14]);
    placeholder->placeholder = true;
    copy.push_back(placeholder);
    // The assignment adopts the placeholder. Until here it was only in the plain vector, which
    // would not free it.
    db.nodes = copy;
    EXPECT_EQ(db.nodes.back(), placeholder);
    EXPECT_TRUE(gFreed.empty());
  }
  std::map<int32_t, int> expected;
  for (int32_t type = 1; type <= 15; ++type) expected[type] = 1;
  // The measurement from FillAllClasses and the placeholder.
  expected[kNodeMeasurement] = 2;
  EXPECT_EQ(FreedPerType(), expected);
  // The listed nodes go first, last to first.
  ASSERT_GE(gFreed.size(), 2u);
  // The final list is all[14], then the placeholder, so the placeholder goes first. The 14 nodes
  // that left the list follow after these two.
  EXPECT_EQ(gFreed[0], kNodeMeasurement);
  EXPECT_EQ(gFreed[1], kNodeMeasuringPoint);
}

// Thousands of nodes, each entering more than once and many leaving the list again: each is
// freed once, the listed ones first from the last to the first.
TEST(TesterModelDatabase, ManyNodesEnteringMoreThanOnceAreFreedOnce) {
  gFreed.clear();
  {
    CDatabaseObject db;
    std::vector<CStr_DBBase*> all;
    for (int i = 0; i < 5000; ++i) all.push_back(Add<CStr_CIRCUIT>(db, nullptr));
    // Indexes 0, 7, ... 4998 enter again: 715 repeats, so the list has 5715 entries for 5000
    // nodes.
    for (int i = 0; i < 5000; i += 7) db.nodes.push_back(all[size_t(i)]);
    std::vector<CStr_DBBase*> part(all.begin() + 4000, all.end());
    // part now has 1001 entries for 1000 nodes, with all[4000] both first and last.
    part.push_back(all[4000]);
    db.nodes = part;  // 4000 nodes leave the list
    // The list is now the machine at 0, all[4000] at 1, all[4001] to all[4999] at 2 to 1000, and
    // all[4000] again at 1001.
    db.nodes.insert(db.nodes.begin(), new TrackedModelNode<CStr_MACHINE>(nullptr));
    EXPECT_TRUE(gFreed.empty());
  }
  ASSERT_EQ(gFreed.size(), 5001u);
  // Entries 1001 down to 2 free 1000 circuits, logged at 0 to 999. Entry 1 is all[4000] again and
  // is skipped, so the machine at entry 0 is logged at 1000, ahead of the 4000 circuits that left
  // the list.
  EXPECT_EQ(gFreed[0], kNodeCircuit);  // all[4000], listed last
  EXPECT_EQ(gFreed[1000], kNodeMachine);  // the first listed, after the other 1000
  EXPECT_EQ(FreedPerType(), (std::map<int32_t, int>{{kNodeCircuit, 5000}, {kNodeMachine, 1}}));
}

// The tree's nodes go before the other parts of the document.
CCompleteXMLObject* gDocument = nullptr;
// Holds the texts themselves rather than pointers into the document, so they can be compared after
// it is gone.
std::vector<AnsiString> gSeenAtNodeDeletion;

// The destructor reads the document through gDocument, which must then point at a living document
// whose lists each have a first item.
class DocumentWatchingNode : public CStr_CUSTOMER {
 public:
  DocumentWatchingNode() : CStr_CUSTOMER(nullptr) {}
  ~DocumentWatchingNode() override {
    gSeenAtNodeDeletion.push_back(gDocument->selectionLists.items.at(0).items.at(0).txt);
    gSeenAtNodeDeletion.push_back(gDocument->configuration.profiles.items.at(0).txt);
    gSeenAtNodeDeletion.push_back(gDocument->testDevice.orderno);
    gSeenAtNodeDeletion.push_back(gDocument->root.version);
  }
};

// Relies on database being the last member of CCompleteXMLObject and so the first destroyed.
// Declared ahead of the others, its nodes would read parts that are already gone.
TEST(TesterModelDatabase, DocumentDeletesTheTreeFirst) {
  gSeenAtNodeDeletion.clear();
  {
    CCompleteXMLObject doc;
    gDocument = &doc;
    doc.root.version = "1.2";
    doc.testDevice.orderno = "Q724K";
    doc.configuration.profiles.items.emplace_back().txt = "Profile A";
    CSelectionListObject& list = doc.selectionLists.items.emplace_back();
    list.items.emplace_back().txt = "Item with a text too long for the small buffer";
    doc.database.nodes.push_back(new DocumentWatchingNode);
  }
  gDocument = nullptr;
  // Same order as the four reads in the node's destructor.
  const std::vector<AnsiString> expected = {"Item with a text too long for the small buffer", "Profile A", "Q724K",
                                            "1.2"};
  EXPECT_EQ(gSeenAtNodeDeletion, expected);
}

// Changes the copied vectors and checks that the measurement keeps its own texts.
TEST(TesterModelDatabase, MeasurementRecordsCopyDeep) {
  CMeasurementObject measurement(nullptr);
  measurement.parameters.push_back({"12", "LEITER", "L1-PE"});
  CStr_RESULT result;
  result.variable = "RISO";
  result.value = "0,25";
  result.lowerlimitunit = "MOhm";
  result.passed = "1";
  measurement.results.push_back(result);
  measurement.verifications.push_back({"SICHT", "1", "1", "1"});

  std::vector<CStr_PARAMETER> parameters = measurement.parameters;
  std::vector<CStr_RESULT> results = measurement.results;
  std::vector<CStr_VERIFICATION> verifications = measurement.verifications;
  parameters[0].value[1] = 'X';
  // AnsiString counts characters from 1, so this replaces the first one: "0,25" becomes "9,25" in
  // the copy only.
  results[0].value[1] = '9';
  results[0].lowerlimitunit = "kOhm";
  verifications[0].variable[1] = 'Z';

  EXPECT_EQ(measurement.parameters[0].value, "L1-PE");
  EXPECT_EQ(measurement.results[0].value, "0,25");
  EXPECT_EQ(measurement.results[0].lowerlimitunit, "MOhm");
  EXPECT_EQ(measurement.results[0].passed, "1");
  EXPECT_EQ(measurement.verifications[0].variable, "SICHT");
  EXPECT_EQ(results[0].value, "9,25");
}

}  // namespace
