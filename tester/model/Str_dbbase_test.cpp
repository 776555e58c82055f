/*
 * Checks the node base classes on their own: the defaults of a new node, the setters, deletion
 * through a base pointer and copying. CountedNode raises gDestroyed in its destructor, which shows
 * whether the derived destructor was reached.
 */
#include "tester/model/Str_dbbase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace QUORV_M;

// Shared counter; a test that reads it sets it to zero first.
int gDestroyed = 0;

struct CountedNode : CStr_DBBase {
  explicit CountedNode(int32_t type, CStr_DBBase* parentNode = nullptr) : CStr_DBBase(type, parentNode) {}
  ~CountedNode() override { ++gDestroyed; }
};

TEST(TesterModelNode, NewNodeIsEmptyAndKeepsTypeAndParent) {
  CStr_DBBase board(kNodeDistributionCabinet, nullptr);
  CStr_DBBase rcd(kNodeRcd, &board);
  EXPECT_EQ(board.GetType(), 3);
  EXPECT_EQ(board.GetParent(), nullptr);
  EXPECT_EQ(rcd.GetType(), 4);
  EXPECT_EQ(rcd.GetParent(), &board);
  for (const AnsiString* text : {&rcd.id, &rcd.txt, &rcd.comment, &rcd.dbno, &rcd.guid})
    EXPECT_TRUE(text->IsEmpty());
  EXPECT_FALSE(rcd.missingParameters);
  EXPECT_EQ(rcd.facilityTreeId, 0);
  EXPECT_EQ(rcd.GetObjectKind(), 0);

  rcd.SetObjectKind(11);
  rcd.SetParent(nullptr);
  EXPECT_EQ(rcd.GetObjectKind(), 11);
  EXPECT_EQ(rcd.GetParent(), nullptr);
  // The type code has no setter, so it stays as constructed while kind and parent change.
  EXPECT_EQ(rcd.GetType(), 4);
}

TEST(TesterModelNode, OwnerDeletesThroughTheBase) {
  gDestroyed = 0;
  {
    // The pointers are to CStr_Base, so the count reaches 15 only because its destructor is
    // virtual.
    std::vector<std::unique_ptr<CStr_Base>> nodes;
    for (int32_t type = kNodeCustomer; type <= kNodeMeasuringPoint; ++type)
      nodes.push_back(std::make_unique<CountedNode>(type));
  }
  EXPECT_EQ(gDestroyed, 15);
}

TEST(TesterModelNode, BaseCopyIsIndependent) {
  CStr_Base a;
  a.id = "7";
  a.txt = "Board";
  // The copy takes id along; the later change to b.txt must not reach a.
  CStr_Base b = a;
  b.txt = "Other";
  EXPECT_EQ(a.txt, "Board");
  EXPECT_EQ(b.id, "7");
}

}  // namespace
