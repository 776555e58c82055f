// The tester's selection lists: built from fixed values and the host's type tables, reduced
// to the values of the exported objects when too long, numeric ids in ascending order.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "export/Qm_export_testhost.h"
#include "export/Qm_selectionlist.h"

namespace {

using QUORV_M::CExportSelectionList;
using QUORV_M::CListItem;
using QUORV_M::CSelectionList;
using Items = std::vector<std::pair<std::string, std::string>>;  // id, txt

// Copies up to the first NUL into a std::string, a type that gtest can compare and print in its
// failure messages.
std::string S(const System::AnsiString& text) { return std::string(text.c_str()); }

// Keeps the order of the items, so one EXPECT_EQ on the result checks ids, texts, order and
// absence of duplicates together.
Items ItemsOf(const std::vector<CListItem>& items) {
  Items out;
  for (const CListItem& item : items) out.emplace_back(S(item.Id), S(item.Txt));
  return out;
}

// The result points into the vector passed in. GetLists returns a copy, so the tests hold that
// copy in a local variable for as long as they use the pointer.
const CSelectionList* Find(const QUORV_M::CSelectionLists& lists, const char* id) {
  for (const CSelectionList& list : lists)
    if (list.Id == id) return &list;
  return nullptr;
}

// One JSON record of the given table with the given members (already JSON).
std::string Record(const std::string& table, const std::string& members) {
  return "{\"table\": \"" + table + "\"" + (members.empty() ? "" : ", " + members) + "}";
}
// The separator goes before each record, a comma from the second on, so an empty vector still
// gives a valid empty array.
std::string Json(const std::vector<std::string>& records) {
  std::string out = "{\"none\": \"Standard\", \"records\": [";
  for (size_t i = 0; i < records.size(); ++i) out += (i ? ",\n" : "\n") + records[i];
  return out + "]}";
}
// The text goes in without escaping, so it must hold no quotation mark or backslash.
std::string Dsgn(const std::string& text) { return "\"F_DSGN\": \"" + text + "\""; }
// Pads to at least three digits: 7 with the prefix "Type " gives "Type 007". The buffer takes 31
// characters, and snprintf cuts off anything longer.
std::string Numbered(const char* prefix, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%03d", prefix, n);
  return buf;
}

// gtest creates a new fixture object for each test, so the nodes added to the exported object in
// one test are not there in the next.
class SelectionLists : public QxTest::ExportTest {
 protected:
  // The override replaces the base set-up, so it has to call that itself, and does so before
  // Start.
  void SetUp() override {
    ExportTest::SetUp();
    Start();
  }
  // The host key of the record of the table with the designation.
  std::string KeyOf(const std::string& table, const std::string& dsgn) {
    // The designation is put into the SQL text as it stands, so it must hold no apostrophe.
    return Query("SELECT K_ID FROM " + table + " WHERE F_DSGN = '" + dsgn + "'");
  }
  template <class T>
  T* Node(const char* id, const std::string& dbno = std::string()) {
    // Test objects either carry their values in their own fields, as RCDs and circuits do, or
    // refer to a host record through dbno. The pointer is returned so that a test can fill in the
    // fields.
    T* node = QxTest::AddNode<T>(exported, nullptr, id, "");
    node->dbno = dbno.c_str();
    return node;
  }

  QUORV_M::CDatabaseObject exported;
};

TEST_F(SelectionLists, EmptyHostGivesElevenListsWithTheirFixedItems) {
  CExportSelectionList builder;
  ASSERT_TRUE(builder.Build(exported, "unused"));
  const auto lists = builder.GetLists();
  struct Expected {
    const char* id;
    const char* txt;
    const char* count;
    const char* editable;
  };
  // The rows stand in the order in which the builders append their lists and are compared by
  // position. A change in the order of the builders or of their lists must be made here too.
  const Expected expected[] = {
      {"0", "RCD - Nennfehlerstrom", "0", "False"}, {"1", "RCD - Charakteristik", "2", "True"},
      {"2", "RCD - Nennstrom", "0", "False"},       {"3", "RCD - Typ", "3", "False"},
      {"7", "STKR - Nennstrom", "0", "True"},       {"8", "STKR - Charakteristik", "16", "True"},
      {"9", "Cable type (line type)", "0", "True"}, {"10", "Cross section:", "0", "True"},
      {"11", "Number of conductors (line type)", "0", "True"},
      {"46", "Equipment designation", "0", "True"}, {"64", "Location", "0", "True"}};
  // The loop below indexes this array by the position in the lists, so a differing size has to
  // stop the test before it reads past the end.
  ASSERT_EQ(lists.size(), std::size(expected));
  for (size_t i = 0; i < lists.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    const CSelectionList& l = lists[i];
    EXPECT_EQ(S(l.Id), expected[i].id);
    EXPECT_EQ(S(l.Txt), expected[i].txt);
    EXPECT_EQ(S(l.Info), expected[i].txt);
    EXPECT_EQ(S(l.Count), expected[i].count);
    // The count is a separate text in the list, so the real number of items is checked against the
    // same expected value.
    EXPECT_EQ(std::to_string(l.Items.size()), expected[i].count);
    EXPECT_EQ(S(l.Selected), "0");
    EXPECT_EQ(S(l.Default), "0");
    EXPECT_EQ(S(l.Editable), expected[i].editable);
  }
  // The index is the position in the vector, not the list id: position 5, for instance, is list
  // "8". The characteristics have the ids 1 and 3, with no 2 between them.
  EXPECT_EQ(ItemsOf(lists[1].Items), (Items{{"1", "RCD"}, {"3", "RCD Selektiv"}}));
  EXPECT_EQ(ItemsOf(lists[3].Items), (Items{{"1", "A"}, {"2", "B"}, {"3", "AC"}}));
  // Named characteristics have the ids 1 to 11, numeric ones their value times 100, so "5" has the
  // id 500 and "25" the id 2500.
  EXPECT_EQ(ItemsOf(lists[5].Items),
            (Items{{"1", "A"}, {"2", "B/L"}, {"3", "E"}, {"4", "C/G"}, {"5", "D"}, {"6", "K"}, {"7", "H"},
                   {"8", "gL/gG <5s"}, {"9", "gL/gG <0.4s"}, {"10", "gL/gG <0.2s"}, {"11", "gL/gG <1s"},
                   {"500", "5"}, {"1000", "10"}, {"1500", "15"}, {"2000", "20"}, {"2500", "25"}}));
  // A second build starts again.
  ASSERT_TRUE(builder.Build(exported, ""));
  // Without the emptying at the start of Build there would be 22 lists here.
  EXPECT_EQ(builder.GetLists().size(), 11u);
}

TEST_F(SelectionLists, HostTablesFillTheListsWithoutDuplicates) {
  // The two designations made from this differ only in their 64th character. The list is expected
  // to hold one entry of 63 characters, so texts are cut to that length before they are compared
  // for duplicates.
  const std::string long63(63, 'x');
  ASSERT_GT(Load(Json({
                Record("EI_RCD_TYPE", Dsgn("A") + ", \"F_I_N\": \"40\", \"F_I_DELTA_N\": \"30\""),
                Record("EI_RCD_TYPE", Dsgn("B") + ", \"F_I_N\": \"16\", \"F_I_DELTA_N\": \"30\""),
                Record("EI_RCD_TYPE", Dsgn("C") + ", \"F_I_N\": \"40\", \"F_I_DELTA_N\": \"300\""),
                Record("EI_OCP_TYPE", Dsgn("B16") + ", \"F_I_N\": \"16\""),
                Record("EI_OCP_TYPE", Dsgn("B10") + ", \"F_I_N\": \"10\""),
                Record("EI_OCP_TYPE", Dsgn("C16") + ", \"F_I_N\": \"16\""),
                Record("EI_OCP_CHARACTERISTIC", Dsgn("B")),
                Record("EI_OCP_CHARACTERISTIC", Dsgn("0,5")),
                Record("EI_OCP_CHARACTERISTIC", Dsgn("0,125")),
                Record("EI_OCP_CHARACTERISTIC", Dsgn("5")),
                Record("EI_OCP_CHARACTERISTIC", Dsgn("3")),
                Record("EI_OCP_CHARACTERISTIC", Dsgn("0,07")),
                Record("EI_OCP_CHARACTERISTIC", Dsgn("0.5")),
                Record("EI_CABLE_TYPE", "\"F_CABLE_DSGN\": \"NYM-J\", \"F_LEAD_COUNT\": 3, \"F_LEAD_CROSS_SECTION\": \"1.5\""),
                Record("EI_CABLE_TYPE", "\"F_CABLE_DSGN\": \"NYY\", \"F_LEAD_COUNT\": 5, \"F_LEAD_CROSS_SECTION\": \"0,75\""),
                Record("EI_CABLE_TYPE", "\"F_CABLE_DSGN\": \"NYM-J\", \"F_LEAD_COUNT\": 3, \"F_LEAD_CROSS_SECTION\": \"1,5\""),
                Record("EI_CABLE_TYPE", "\"F_CABLE_DSGN\": \"H07\", \"F_LEAD_COUNT\": 1, \"F_LEAD_CROSS_SECTION\": \"6 mm2\""),
                Record("EI_EQUIPMENT_TYPE", Dsgn(long63 + "1")),
                Record("EI_EQUIPMENT_TYPE", Dsgn("Drill")),
                Record("EI_EQUIPMENT_TYPE", Dsgn(long63 + "2")),
                Record("EI_EQUIPMENT_TYPE", Dsgn("Drill")),
                Record("EI_EQUIPMENT_TYPE", Dsgn("Saw")),
                Record("EI_LOCATION_TYPE", Dsgn("Cellar")),
                Record("EI_LOCATION_TYPE", Dsgn("Roof")),
                Record("EI_LOCATION_TYPE", Dsgn("Cellar")),
            })),
            0);
  // A record with the key -1 stands for nothing.
  Sql("INSERT INTO EI_RCD_TYPE (K_ID, F_DSGN, F_I_N, F_I_DELTA_N) VALUES (-1, 'none', '99', '99')");
  // If these two rows were read, 99 would turn up in lists "0" and "2" and the text "none" in list
  // "64".
  Sql("INSERT INTO EI_LOCATION_TYPE (K_ID, F_DSGN) VALUES (-1, 'none')");

  CExportSelectionList builder;
  // Build also puts numeric ids in order: the rated currents are loaded as 40, 16, 40 and come out
  // as 16, 40.
  ASSERT_TRUE(builder.Build(exported, ""));
  const auto lists = builder.GetLists();
  ASSERT_EQ(lists.size(), 11u);
  // Cross sections have ten times their value as id, without the fraction: 1.5 gives 15, and 0,75
  // gives 7.5 and so 7. "1.5" and "1,5" become one text with a comma, and "6 mm2" gives no item.
  // Cable designations are numbered as they are found, and a repeated one uses up no number.
  // Equipment designations are listed once, while the location table keeps "Cellar" twice.
  const struct {
    const char* id;
    Items items;
  } cases[] = {
      {"0", {{"30", "30mA"}, {"300", "300mA"}}},
      {"2", {{"16", "16A"}, {"40", "40A"}}},
      {"7", {{"10", "10A"}, {"16", "16A"}}},
      // Numeric characteristics by their value times 100 among the fixed items: "B" and
      // 0,125 (id 12.5) give nothing, 5 is there already, 0,5 and 0.5 are one text; the fixed
      // 7 stays before the host's 0,07.
      {"8",
       {{"1", "A"}, {"2", "B/L"}, {"3", "E"}, {"4", "C/G"}, {"5", "D"}, {"6", "K"}, {"7", "H"}, {"7", "0.07"},
        {"8", "gL/gG <5s"}, {"9", "gL/gG <0.4s"}, {"10", "gL/gG <0.2s"}, {"11", "gL/gG <1s"}, {"50", "0.5"},
        {"300", "3"}, {"500", "5"}, {"1000", "10"}, {"1500", "15"}, {"2000", "20"}, {"2500", "25"}}},
      {"9", {{"1", "NYM-J"}, {"2", "NYY"}, {"3", "H07"}}},
      {"10", {{"7", "0,75"}, {"15", "1,5"}}},
      {"11", {{"1", "1"}, {"3", "3"}, {"5", "5"}}},
      {"46", {{"001", long63}, {"002", "Drill"}, {"003", "Saw"}}},
      {"64", {{"001", "Cellar"}, {"002", "Roof"}, {"003", "Cellar"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const CSelectionList* list = Find(lists, c.id);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ItemsOf(list->Items), c.items);
    EXPECT_EQ(S(list->Count), std::to_string(c.items.size()));
  }
}

// The limit itself: 200 items are still allowed. No objects are exported here, so a reduction to
// the used values would leave the list empty and show at once.
TEST_F(SelectionLists, TwoHundredItemsGoAsBuilt) {
  std::vector<std::string> records;
  // Loaded in descending order, so that the expected "001" for "Type 200" shows that ids follow
  // the order of the records and not the names.
  for (int n = 200; n >= 1; --n) records.push_back(Record("EI_EQUIPMENT_TYPE", Dsgn(Numbered("Type ", n))));
  ASSERT_EQ(Load(Json(records)), 200);
  CExportSelectionList builder;
  ASSERT_TRUE(builder.Build(exported, ""));
  const auto lists = builder.GetLists();
  const CSelectionList* list = Find(lists, "46");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Items.size(), 200u);
  EXPECT_EQ(S(list->Count), "200");
  EXPECT_EQ(ItemsOf({list->Items.front(), list->Items.back()}), (Items{{"001", "Type 200"}, {"200", "Type 001"}}));
  EXPECT_TRUE(TakeBoxes().empty());
}

// A list of more than 200 items is rebuilt from the exported objects; one that stays too
// long stops the build with a message, and the lists after it are not built.
TEST_F(SelectionLists, LongerListsAreRebuiltFromTheExportedObjects) {
  std::vector<std::string> records = {Record("EI_LOCATION", "\"key\": \"l1\", " + Dsgn("Cellar"))};
  // 201 types push the list over the limit and force the rebuild. The 201 devices have only 200
  // designations, "Device 000" to "Device 199", because 201 % 200 is 1 and gives "Device 001" a
  // second time.
  for (int n = 1; n <= 201; ++n) {
    records.push_back(Record("EI_EQUIPMENT_TYPE", Dsgn(Numbered("Type ", n))));
    records.push_back(Record("EI_EQUIPMENT", Dsgn(Numbered("Device ", n % 200)) + ", \"K_LOCATION_ID\": {\"ref\": \"l1\"}"));
  }
  ASSERT_GT(Load(Json(records)), 400);

  // Few objects: the list holds their designations, once each.
  Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>("E3", KeyOf("EI_EQUIPMENT", "Device 003"));
  // An object with the id "-1" is left out although its record exists. The next one has a key
  // without a record and adds nothing either.
  Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>("-1", KeyOf("EI_EQUIPMENT", "Device 007"));
  Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>("E0", "999999");
  Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>("E1", KeyOf("EI_EQUIPMENT", "Device 001"));
  // The highest key belongs to the device loaded last, the second "Device 001", so two different
  // records lead to the same text.
  Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>("E201", Query("SELECT MAX(K_ID) FROM EI_EQUIPMENT"));  // "Device 001"
  {
    CExportSelectionList builder;
    ASSERT_TRUE(builder.Build(exported, ""));
    const auto lists = builder.GetLists();
    ASSERT_EQ(lists.size(), 11u);
    const CSelectionList* list = Find(lists, "46");
    // Numbered in the order of the exported objects, not by name or key.
    EXPECT_EQ(ItemsOf(list->Items), (Items{{"001", "Device 003"}, {"002", "Device 001"}}));
    EXPECT_EQ(S(list->Count), "2");
    EXPECT_EQ(S(list->Txt), "Equipment designation");
    EXPECT_EQ(S(list->Editable), "True");
    EXPECT_TRUE(TakeBoxes().empty());
  }

  // Every equipment record exported: 200 distinct designations still fit.
  exported.nodes.DeleteAll();
  // The keys come back as one text separated by spaces, which the stream splits again.
  std::istringstream keys(Query("SELECT group_concat(K_ID, ' ') FROM EI_EQUIPMENT"));
  for (std::string key; keys >> key;) Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>("E", key);
  ASSERT_EQ(exported.nodes.size(), 201u);
  {
    CExportSelectionList builder;
    ASSERT_TRUE(builder.Build(exported, ""));
    // 201 objects give 200 items: duplicates are dropped before the length is checked again.
    EXPECT_EQ(Find(builder.GetLists(), "46")->Items.size(), 200u);
  }

  // One more designation in use: the list stays too long.
  ASSERT_EQ(Load(Json({Record("EI_EQUIPMENT", Dsgn("Device 200"))})), 1);
  Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>("E", KeyOf("EI_EQUIPMENT", "Device 200"));
  CExportSelectionList builder;
  EXPECT_FALSE(builder.Build(exported, ""));
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{
                             "Equipment designation has more than 200 entries; the selection lists are not sent."}));
  // After a failure the builder still holds the lists finished before it. The list that was too
  // long is not among them, so a caller has to go by the result of Build and not by whether there
  // are lists.
  std::vector<std::string> ids;
  for (const CSelectionList& list : builder.GetLists()) ids.push_back(S(list.Id));
  EXPECT_EQ(ids, (std::vector<std::string>{"0", "1", "2", "3", "7", "8", "9", "10", "11"}));
}

// The items of the exported objects by list, added if their text is new.
TEST_F(SelectionLists, UsedItemsComeFromTheExportedObjects) {
  // The trailing space in the second "Drill " is intended: texts are compared exactly, so both
  // appear in list "46".
  ASSERT_GT(Load(Json({
                Record("EI_LOCATION", "\"key\": \"cellar\", " + Dsgn("Cellar")),
                Record("EI_LOCATION", "\"key\": \"roof\", " + Dsgn("Roof")),
                Record("EI_EQUIPMENT", Dsgn("Drill") + ", \"K_LOCATION_ID\": {\"ref\": \"roof\"}"),
                Record("EI_EQUIPMENT", Dsgn("Saw")),
                Record("EI_EQUIPMENT", Dsgn("Drill ") + ", \"K_LOCATION_ID\": {\"ref\": \"cellar\"}"),
                Record("EI_DISTRIBUTOR", Dsgn("HV") + ", \"K_LOCATION_ID\": {\"ref\": \"cellar\"}"),
                Record("EI_DISTRIBUTOR", Dsgn("UV") + ", \"K_LOCATION_ID\": {\"ref\": \"roof\"}"),
            })),
            0);
  auto* r1 = Node<QUORV_M::CStr_RCD>("F1");
  r1->nominalfaultcurrent = "30mA";
  r1->nominalcurrent = "40A";
  auto* r2 = Node<QUORV_M::CStr_RCD>("F2");
  r2->nominalfaultcurrent = "300mA";
  r2->nominalcurrent = "40A";
  // Left out because of its id, so 10mA must not appear in list "0".
  auto* r3 = Node<QUORV_M::CStr_RCD>("-1");
  r3->nominalfaultcurrent = "10mA";
  // The collection has to pass over null entries among the nodes.
  exported.nodes.push_back(nullptr);
  // All circuits share the id "1", which shows that only the texts decide what counts as a
  // duplicate.
  auto circuit = [&](const char* current, const char* characteristic, const char* cable, const char* cross,
                     const char* leads) {
    auto* c = Node<QUORV_M::CStr_CIRCUIT>("1");
    c->nominalcurrent = current;
    c->characteristic = characteristic;
    c->typeofconduction = cable;
    c->crosssection = cross;
    c->numberofconduction = leads;
  };
  circuit("16A", "B", "NYM-J", "1.5", "3");
  circuit("10A", "C", "NYY", "2,5", "5");
  // A cross section without a number adds nothing to list "10", while the other values of this
  // circuit are duplicates.
  circuit("16A", "B", "NYM-J", "mm", "3");
  circuit("6A", "gL/gG &lt;0.4s", "H07", "0.75", "1");
  // Cabinets and equipment both supply locations, in node order: HV gives Cellar first, E1 then
  // gives Roof, and E3 and UV repeat them. Unlike the list built from the location table, this one
  // holds each text once.
  Node<QUORV_M::CStr_DISTRIBUTIONCABINET>("HV", KeyOf("EI_DISTRIBUTOR", "HV"));
  Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>("E1", KeyOf("EI_EQUIPMENT", "Drill"));
  Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>("E2", KeyOf("EI_EQUIPMENT", "Saw"));  // no location
  Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>("E3", KeyOf("EI_EQUIPMENT", "Drill "));
  Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>("E4", "12345678");                    // no record
  Node<QUORV_M::CStr_DISTRIBUTIONCABINET>("UV", KeyOf("EI_DISTRIBUTOR", "UV"));

  // The order is that of first use, as with 16, 10, 6 in list "7"; sorting is left to FinishList.
  // Characteristics are simply numbered here, and their escaped "&lt;" stays as it is. Lists "1"
  // and "3" and an unknown id give no items.
  const struct {
    const char* id;
    Items items;
  } cases[] = {
      {"0", {{"30", "30mA"}, {"300", "300mA"}}},
      {"2", {{"40", "40A"}}},
      {"7", {{"16", "16A"}, {"10", "10A"}, {"6", "6A"}}},
      {"8", {{"1", "B"}, {"2", "C"}, {"3", "gL/gG &lt;0.4s"}}},
      {"9", {{"1", "NYM-J"}, {"2", "NYY"}, {"3", "H07"}}},
      {"10", {{"15", "1,5"}, {"25", "2,5"}, {"7", "0,75"}}},
      {"11", {{"3", "3"}, {"5", "5"}, {"1", "1"}}},
      {"46", {{"001", "Drill"}, {"002", "Saw"}, {"003", "Drill "}}},
      {"64", {{"001", "Cellar"}, {"002", "Roof"}}},
      {"1", {}},
      {"3", {}},
      {"99", {}},
  };
  CExportSelectionList builder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ItemsOf(builder.CollectUsedItems(c.id, exported)), c.items);
  }
}

// Finishing: numeric ids ascending with equal ones in their order, else the order as built.
TEST_F(SelectionLists, FinishingOrdersNumericIds) {
  // The sort uses the whole number at the start of the id: " 2" counts as 2, "7kg" as 7 and "010"
  // as 10. The id texts themselves stay unchanged. A single id without such a number, or an empty
  // one, leaves the whole list in its order.
  const struct {
    const char* name;
    Items items;
    Items finished;
  } cases[] = {
      {"numbers", {{"10", "a"}, {"2", "b"}, {"9", "c"}}, {{"2", "b"}, {"9", "c"}, {"10", "a"}}},
      {"equal ones stay in order", {{"5", "x"}, {"3", "y"}, {"5", "z"}, {"3", "w"}},
       {{"3", "y"}, {"3", "w"}, {"5", "x"}, {"5", "z"}}},
      {"leading digits and signs", {{"010", "a"}, {" 2", "b"}, {"-4", "c"}, {"7kg", "d"}},
       {{"-4", "c"}, {" 2", "b"}, {"7kg", "d"}, {"010", "a"}}},
      {"one id not a number", {{"10", "a"}, {"x1", "b"}, {"2", "c"}}, {{"10", "a"}, {"x1", "b"}, {"2", "c"}}},
      {"an empty id", {{"10", "a"}, {"", "b"}, {"2", "c"}}, {{"10", "a"}, {"", "b"}, {"2", "c"}}},
  };
  CExportSelectionList builder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CSelectionList list;
    list.Id = "7";
    // The first case has only three items, so a recount in FinishList would change this text.
    list.Count = "4";
    for (const auto& [id, txt] : c.items) list.Items.push_back(CListItem{id.c_str(), txt.c_str()});
    EXPECT_TRUE(builder.FinishList(list, exported));
    EXPECT_EQ(ItemsOf(list.Items), c.finished);
    EXPECT_EQ(S(list.Count), "4");  // left as the builder set it
  }
}

// The rebuilt list keeps its own texts, counts its items and is ordered as well.
TEST_F(SelectionLists, RebuiltListIsCountedAndOrdered) {
  // Out of order and with one duplicate, so that the result shows both the collecting and the
  // sorting: 63, 16, 10 becomes 10, 16, 63.
  for (const char* current : {"63A", "16A", "10A", "16A"}) {
    auto* c = Node<QUORV_M::CStr_CIRCUIT>("1");
    c->nominalcurrent = current;
  }
  CSelectionList list;
  list.Id = "7";
  list.Txt = "STKR - Nennstrom";
  list.Info = "info";
  list.Editable = "True";
  // The ids 0 to 200 make 201 items, the smallest number that triggers the rebuild.
  for (int n = 0; n < 201; ++n) list.Items.push_back(CListItem{AnsiString(n), AnsiString(n) + "A"});
  list.Count = "201";
  CExportSelectionList builder;
  ASSERT_TRUE(builder.FinishList(list, exported));
  EXPECT_EQ(ItemsOf(list.Items), (Items{{"10", "10A"}, {"16", "16A"}, {"63", "63A"}}));
  EXPECT_EQ(S(list.Count), "3");
  // Info was given a text other than Txt, so a rebuild that filled one from the other would show.
  EXPECT_EQ(S(list.Txt) + "|" + S(list.Info) + "|" + S(list.Editable), "STKR - Nennstrom|info|True");
}

TEST(SelectionListHelpers, SmallConversions) {
  EXPECT_EQ(S(CExportSelectionList::ThreeDigitId(1)), "001");
  EXPECT_EQ(S(CExportSelectionList::ThreeDigitId(42)), "042");
  // Three digits are the minimum width; a longer number is not cut.
  EXPECT_EQ(S(CExportSelectionList::ThreeDigitId(1234)), "1234");
  // Only the first "A" is removed, and the space after it stays.
  EXPECT_EQ(S(CExportSelectionList::WithoutAmpere("16A A")), "16 A");
  EXPECT_EQ(S(CExportSelectionList::WithoutAmpere("16")), "16");
  EXPECT_EQ(S(CExportSelectionList::WithoutMilliAmpere("30mA")), "30");
  // The unit is matched with its exact case, so "MA" stays.
  EXPECT_EQ(S(CExportSelectionList::WithoutMilliAmpere("30 MA")), "30 MA");
  // An index outside the fixed texts, here one past the three types and below a negative one,
  // gives an empty text.
  EXPECT_EQ(S(CExportSelectionList::RcdTypeText(3)), "");
  EXPECT_EQ(S(CExportSelectionList::RcdCharacteristicText(-1)), "");
  const std::vector<CListItem> items = {{"1", "RCD"}, {"2", "B"}};
  // Compares the whole text with its case; neither a part of a text nor an id counts as a match.
  EXPECT_TRUE(CExportSelectionList::ContainsText(items, "B"));
  EXPECT_FALSE(CExportSelectionList::ContainsText(items, "b"));
  EXPECT_FALSE(CExportSelectionList::ContainsText(items, "RC"));
}

}  // namespace
