#include "base/Utl_sv_autoobjvector.h"

#include <gtest/gtest.h>

#include <utility>

#include "base/Utl_autoobj.h"

namespace {

using UTL::GAutoObjVector;

// Counts the objects alive; its destructor checks it is deleted only once.
class CCounted : public UTL::AAutoObj {
 public:
  static inline int sAlive = 0;
  explicit CCounted(int id = 0) : fId(id) { ++sAlive; }
  ~CCounted() override {
    EXPECT_NE(fId, -1) << "deleted twice";
    fId = -1;
    --sAlive;
  }
  int fId;
};

using CVector = GAutoObjVector<CCounted*>;

struct AutoObjVector : testing::Test {
  void SetUp() override { CCounted::sAlive = 0; }
  void TearDown() override { EXPECT_EQ(CCounted::sAlive, 0) << "leaked objects"; }
};

TEST_F(AutoObjVector, PutInRetainsTakeOutReleases) {
  CVector v;
  auto* a = new CCounted(1);
  auto* b = new CCounted(2);
  auto* c = new CCounted(3);
  v.push_back(a);
  v.Add(b);
  v.push_front(c);
  v.insert(v.begin() + 1, a);
  EXPECT_EQ(a->getRefCount(), 2);
  EXPECT_EQ(v.getCount(), 4);
  EXPECT_EQ(v[0], c);
  EXPECT_EQ(v[1], a);

  v.erase(v.begin() + 1);
  EXPECT_EQ(a->getRefCount(), 1);
  EXPECT_EQ(v.Remove(c), 0);  // c goes away: only v held it
  EXPECT_EQ(CCounted::sAlive, 2);
  v.Delete(0);  // a
  EXPECT_EQ(CCounted::sAlive, 1);
  v.pop_back();  // b
  EXPECT_EQ(CCounted::sAlive, 0);
  EXPECT_TRUE(v.empty());
  v.pop_back();  // nothing on an empty vector
}

TEST_F(AutoObjVector, SetItemSwapsCountsAndKeepsTheSamePointer) {
  CVector v;
  auto* a = new CCounted(1);
  auto* b = new CCounted(2);
  v.push_back(a);
  v.setItem(0, a);
  EXPECT_EQ(a->getRefCount(), 1);
  v.push_back(b);
  // a into slot 1 as well: retained before b goes.
  v.setItem(1, a);
  EXPECT_EQ(CCounted::sAlive, 1);
  EXPECT_EQ(a->getRefCount(), 2);
  // The last holder of a moves it: retained first, so it survives.
  v.setItem(0, nullptr);
  v.setItem(1, nullptr);
  EXPECT_EQ(CCounted::sAlive, 0);
  EXPECT_EQ(v.getCount(), 2);
}

TEST_F(AutoObjVector, CopiesAssignmentsAndDestructionBalance) {
  auto* a = new CCounted(1);
  auto* b = new CCounted(2);
  {
    CVector v;
    v.push_back(a);
    v.push_back(b);
    v.push_back(nullptr);
    {
      CVector copy(v);
      EXPECT_EQ(a->getRefCount(), 2);
      CVector other;
      other.push_back(new CCounted(3));
      other = v;  // the third object goes
      EXPECT_EQ(CCounted::sAlive, 2);
      EXPECT_EQ(a->getRefCount(), 3);
      other = std::as_const(other);
      EXPECT_EQ(a->getRefCount(), 3);
    }
    EXPECT_EQ(a->getRefCount(), 1);

    // Assign from a vector that shares the objects and from null.
    CVector w;
    w.push_back(b);
    w.Assign(&v);
    EXPECT_EQ(w.getCount(), 3);
    EXPECT_EQ(b->getRefCount(), 2);
    w.Assign(&w);
    EXPECT_EQ(b->getRefCount(), 2);
    w.Assign(nullptr);
    EXPECT_TRUE(w.empty());
    EXPECT_EQ(b->getRefCount(), 1);

    // An object that only w holds survives being assigned onto itself through a plain copy.
    w.push_back(new CCounted(4));
    UTL::GSimpleVector<CCounted*> plain;
    plain.push_back(w[0]);
    w.Assign(&plain);
    EXPECT_EQ(w[0]->fId, 4);
    EXPECT_EQ(w[0]->getRefCount(), 1);
  }
  EXPECT_EQ(CCounted::sAlive, 0);
}

TEST_F(AutoObjVector, RangesAssignResizeAndRemoveAll) {
  auto* a = new CCounted(1);
  auto* b = new CCounted(2);
  CVector v;
  v.assign(3u, a);
  EXPECT_EQ(a->getRefCount(), 3);
  CCounted* pair[] = {b, b};
  v.insert(v.begin() + 1, pair, pair + 2);
  v.insert(v.end(), 2u, b);
  EXPECT_EQ(b->getRefCount(), 4);
  EXPECT_EQ(v.RemoveAll(b), 4);
  EXPECT_EQ(CCounted::sAlive, 1);

  CVector w;
  w.push_back(new CCounted(5));
  w.append(v);
  EXPECT_EQ(a->getRefCount(), 6);
  w.erase(w.begin() + 1, w.end());
  EXPECT_EQ(a->getRefCount(), 3);
  w.resize(4);
  EXPECT_EQ(w[3], nullptr);
  w.resize(5, a);
  EXPECT_EQ(a->getRefCount(), 4);
  w.resize(1);
  EXPECT_EQ(a->getRefCount(), 3);
  v.assign(w.begin(), w.end());  // a released three times, object 5 retained
  EXPECT_EQ(CCounted::sAlive, 1);
  EXPECT_EQ(v[0]->getRefCount(), 2);
  v.clear();
  w.clear();
  EXPECT_EQ(w.capacity() > 0, true);
}

TEST_F(AutoObjVector, SortedOperationsCount) {
  CCounted* objects[4];
  for (int i = 0; i < 4; ++i) objects[i] = new CCounted(i);
  CVector v, other;
  for (CCounted* p : objects) EXPECT_GE(v.AddSorted(p, false), 0);
  EXPECT_EQ(v.AddSorted(objects[0], false), -1);
  EXPECT_EQ(objects[0]->getRefCount(), 1);
  for (unsigned i = 1; i < v.size(); ++i) EXPECT_LT(v[i - 1], v[i]);

  other.AddSorted(objects[1], false);
  other.AddSorted(objects[2], false);
  v.Intersect(other);  // 0 and 3 only in v: gone
  EXPECT_EQ(CCounted::sAlive, 2);
  other.Union(v);
  EXPECT_EQ(other.getCount(), 2);
  v.DelSorted(objects[1]);
  EXPECT_EQ(objects[1]->getRefCount(), 1);
  v.DelAllSorted(other);
  EXPECT_TRUE(v.empty());
  CVector x, y;
  x.AddSorted(objects[1], false);
  y.AddSorted(objects[1], false);
  y.AddSorted(objects[2], false);
  v.Intersect(x, y);
  EXPECT_EQ(v.getCount(), 1);
  EXPECT_EQ(objects[1]->getRefCount(), 4);
}

}  // namespace
