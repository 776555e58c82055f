#include "addin/Qm_nodelookup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace QUORV_M;

// The tree's node list as the import keeps it, with a null slot and a key shared across types.
class NodeLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    Add(kNodeCustomer, "C1", "Smith", "7");
    list.push_back(nullptr);
    Add(kNodeBuilding, "B1", "Hall", "7");
    Add(kNodeBuilding, "B2", "Hall", "007");
    Add(kNodeBuilding, "B3", "hall", "0");
    Add(kNodeBuilding, "B1", "", "");
    Add(kNodeRcd, "", "\xB5RCD", "-5");  // Windows-1252 micro sign
  }
  void Add(int type, const char* id, const char* txt, const char* dbno) {
    owned.push_back(std::make_unique<CStr_DBBase>(type, nullptr));
    CStr_DBBase* n = owned.back().get();
    n->id = id;
    n->txt = txt;
    n->dbno = dbno;
    list.push_back(n);
  }
  // Position of the result; -1 for last.
  int At(CNodeIter it) { return it == list.end() ? -1 : int(it - list.begin()); }

  std::vector<std::unique_ptr<CStr_DBBase>> owned;
  CNodeList list;
};

TEST_F(NodeLookup, ByDatabaseNumber) {
  struct Case {
    int type;
    int64_t dbNo;
    int at;
  } cases[] = {{kNodeBuilding, 7, 2},  // the customer with 7 is passed over
               {kNodeCustomer, 7, 0},  {kNodeBuilding, 0, 4},  // "0", not the empty text
               {kNodeBuilding, 8, -1}, {kNodeRcd, -5, 6},      {kNodeCircuit, 7, -1},
               {kNodeBuilding, INT64_MAX, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(At(FindNodeByTypeAndDbNo(list.begin(), list.end(), c.type, c.dbNo)), c.at) << c.dbNo;
}

TEST_F(NodeLookup, ByTextKeys) {
  struct Case {
    const char* key;
    int at;
  } dbno[] = {{"007", 3}, {"7", 2}, {"", 5}, {" 7", -1}},
    txt[] = {{"Hall", 2}, {"hall", 4}, {"", 5}, {"HALL", -1}},
    id[] = {{"B1", 2}, {"B3", 4}, {"C1", -1}, {"", -1}};
  for (const Case& c : dbno)
    EXPECT_EQ(At(FindNodeByTypeAndDbNoText(list.begin(), list.end(), kNodeBuilding, UnicodeString(c.key))), c.at)
        << c.key;
  for (const Case& c : txt)
    EXPECT_EQ(At(FindNodeByTypeAndTxt(list.begin(), list.end(), kNodeBuilding, c.key)), c.at) << c.key;
  for (const Case& c : id)
    EXPECT_EQ(At(FindNodeByTypeAndId(list.begin(), list.end(), kNodeBuilding, c.key)), c.at) << c.key;
  // The text key goes through the 8-bit code page; the id of the RCD is empty.
  EXPECT_EQ(At(FindNodeByTypeAndTxt(list.begin(), list.end(), kNodeRcd, AnsiString(UnicodeString(u"\u00B5RCD")))), 6);
  EXPECT_EQ(At(FindNodeByTypeAndId(list.begin(), list.end(), kNodeRcd, "")), 6);
}

TEST_F(NodeLookup, RangesAndConstLists) {
  // A range that starts after the first match finds the next one.
  EXPECT_EQ(At(FindNodeByTypeAndTxt(list.begin() + 3, list.end(), kNodeBuilding, "Hall")), 3);
  // Past the "7", the "007" is no match for the number 7.
  EXPECT_EQ(At(FindNodeByTypeAndDbNo(list.begin() + 3, list.end(), kNodeBuilding, 7)), -1);
  // Empty range and a range of null entries give last.
  EXPECT_EQ(At(FindNodeByTypeAndId(list.begin() + 2, list.begin() + 2, kNodeBuilding, "B1")), 2);
  CNodeList nulls(3, nullptr);
  EXPECT_EQ(FindNodeByTypeAndDbNo(nulls.begin(), nulls.end(), kNodeBuilding, 0), nulls.end());
  const CNodeList& view = list;
  EXPECT_EQ(FindNodeByTypeAndDbNo(view.begin(), view.end(), kNodeBuilding, 7) - view.begin(), 2);
  EXPECT_EQ(FindNodeByTypeAndId(view.begin(), view.end(), kNodeCustomer, "C1") - view.begin(), 0);
}

}  // namespace
