/*
 * Checks the reference count, its holder, the flag guards and the holders of platform objects. The
 * object tests rely on static alive counters, which constructors raise and destructors lower, so a
 * deletion shows as a drop without touching freed memory. The fixture resets the counters before
 * each test, and two aliases of it give the suites their names.
 */
#include "base/Utl_autoobj.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "base/Btl_pascalobject.h"

namespace {

// Counts live instances; can hold a reference on another node.
struct Node : UTL::AAutoObj {
  static inline int alive = 0;
  UTL::GAutoPtr<Node> next;
  Node() { ++alive; }
  // Leaves next empty: a copied node does not share the original's successor.
  Node(const Node& o) : UTL::AAutoObj(o) { ++alive; }
  // Only the base assignment runs, so next and the count both stay as they were.
  Node& operator=(const Node& o) {
    UTL::AAutoObj::operator=(o);
    return *this;
  }
  ~Node() override { --alive; }
};

// Two mix-ins over the one virtual count.
struct MixA : virtual UTL::MAutoObj {};
struct MixB : virtual UTL::MAutoObj {};
// MixA and MixB inherit MAutoObj virtually, so the object holds a single count that both paths
// reach.
struct Both : MixA, MixB {
  static inline int alive = 0;
  Both() { ++alive; }
  ~Both() override { --alive; }
};

// A platform object that counts its instances.
class TCounted : public System::TObject {
 public:
  static inline int alive = 0;
  TCounted() { ++alive; }
  ~TCounted() override { --alive; }
};

struct Counted : testing::Test {
  // The counters are static and would otherwise carry a leak from one test into the next.
  void SetUp() override { Node::alive = Both::alive = TCounted::alive = 0; }
};

using AutoObj = Counted;

TEST_F(AutoObj, HoldersShareAndTheLastOneDeletes) {
  Node* n = new Node;
  EXPECT_EQ(n->getRefCount(), 0);
  {
    UTL::GAutoPtr<Node> a(n);
    EXPECT_EQ(n->getRefCount(), 1);
    {
      UTL::GAutoPtr<Node> b(a);
      EXPECT_EQ(n->getRefCount(), 2);
      UTL::GAutoPtr<Node> c;
      EXPECT_TRUE(c.IsNull());
      c = b;
      EXPECT_EQ(n->getRefCount(), 3);
      EXPECT_EQ(c.get(), n);
      EXPECT_FALSE(c.IsNull());
    }
    // b and c are gone, which took the count from 3 back to 1 without deleting the node.
    EXPECT_EQ(Node::alive, 1);
    EXPECT_EQ(n->getRefCount(), 1);
  }
  EXPECT_EQ(Node::alive, 0);
}

TEST_F(AutoObj, AssigningTheHeldPointerOrNullToEmptyChangesNothing) {
  UTL::GAutoPtr<Node> a(new Node);
  Node* n = a;
  a = n;
  a.Assign(n);
  // Self-assignment reaches Assign with the pointer already held and returns at once.
  a = std::as_const(a);
  EXPECT_EQ(n->getRefCount(), 1);
  UTL::GAutoPtr<Node> empty;
  empty = static_cast<Node*>(nullptr);
  EXPECT_TRUE(empty.IsNull());
  a = static_cast<Node*>(nullptr);
  EXPECT_EQ(Node::alive, 0);
}

TEST_F(AutoObj, MovingAlongAChainKeepsTheNextObjectAlive) {
  // The holder keeps A alive, A alone keeps B alive; moving the holder to B must not lose B.
  UTL::GAutoPtr<Node> holder(new Node);
  holder->next = new Node;
  Node* b = holder->next;
  // Assign retains B first (1 to 2), then releases A (1 to 0). Deleting A destroys its next, which
  // takes B back to 1.
  holder = b;
  EXPECT_EQ(Node::alive, 1);
  EXPECT_EQ(b->getRefCount(), 1);
  EXPECT_EQ(holder.get(), b);
}

TEST_F(AutoObj, CopiesStartAtZeroAndAssignmentKeepsTheCount) {
  UTL::GAutoPtr<Node> a(new Node);
  Node copy(*a);
  EXPECT_EQ(copy.getRefCount(), 0);
  EXPECT_EQ(a->getRefCount(), 1);
  // copy is a local object, so it is retained but not released: a Release reaching 0 would call
  // delete on it.
  copy.Retain();
  copy.Retain();
  *a = copy;
  EXPECT_EQ(a->getRefCount(), 1);
  EXPECT_EQ(copy.getRefCount(), 2);
}

TEST_F(AutoObj, ReleaseOfAnObjectNeverRetainedDoesNotDeleteIt) {
  Node* n = new Node;
  // The count goes from 0 to -1, which is not the 0 that triggers deletion, so the test deletes
  // the node itself.
  n->Release();
  EXPECT_EQ(Node::alive, 1);
  EXPECT_EQ(n->getRefCount(), -1);
  delete n;
}

TEST_F(AutoObj, MixInsShareOneCount) {
  Both* o = new Both;
  {
    UTL::GAutoPtr<MixA> a(o);
    // The pointers to the two mix-ins differ, yet both holders raise the same count. On leaving, b
    // takes it to 1 and a to 0, and the virtual destructor deletes the whole object.
    UTL::GAutoPtr<MixB> b(o);
    EXPECT_EQ(o->getRefCount(), 2);
  }
  EXPECT_EQ(Both::alive, 0);
}

TEST(FlagGuards, SetBoolRestoresAlsoOnException) {
  bool flag = true;
  {
    UTL::CSetBool guard(flag, false);
    EXPECT_FALSE(flag);
  }
  EXPECT_TRUE(flag);
  try {
    UTL::CSetBool guard(flag, false);
    // Unwinding destroys the guard before the handler is entered, which puts true back.
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(flag);
}

TEST(FlagGuards, ToggleInvertsWhateverTheScopeLeft) {
  bool flag = false;
  {
    UTL::CToggle guard(flag);
    EXPECT_TRUE(flag);
  }
  EXPECT_FALSE(flag);
  {
    UTL::CToggle guard(flag);
    // The guard made the flag true, this line makes it false, and the guard's end inverts what it
    // finds, giving true rather than the initial false.
    flag = false;
  }
  EXPECT_TRUE(flag);
}

using PascalObject = Counted;

TEST_F(PascalObject, HoldersFreeTheObject) {
  { BTL::GBasePascalObject<TCounted> empty; }
  {
    BTL::GBasePascalObject<TCounted> owner(new TCounted);
    EXPECT_EQ(TCounted::alive, 1);
    // Unlike the base holder, which starts empty, this one creates its object by default.
    BTL::GPascalObject<TCounted> created;
    EXPECT_NE(created.getObject(), nullptr);
    EXPECT_EQ(TCounted::alive, 2);
  }
  EXPECT_EQ(TCounted::alive, 0);
}

TEST_F(PascalObject, SharedHolderFreesWithTheLastReference) {
  UTL::GAutoPtr<BTL::GAutoPascalObject<TCounted>> a(new BTL::GAutoPascalObject<TCounted>);
  {
    UTL::GAutoPtr<BTL::GAutoPascalObject<TCounted>> b = a;
    // The count belongs to the shared holder, not to the platform object, so one TCounted stays
    // alive until a lets go.
    EXPECT_EQ(a->getRefCount(), 2);
  }
  EXPECT_EQ(TCounted::alive, 1);
  a = nullptr;
  EXPECT_EQ(TCounted::alive, 0);
}

TEST(PascalObjectList, StringListHolderReachesTheList) {
  BTL::GPascalObject<TStringList> list;
  list.getObject()->Add(u"a");
  EXPECT_EQ(list.getObject()->Count(), 1);
}

}  // namespace
