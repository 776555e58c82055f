/*
 * Checks UTL::GSimpleVector through its public calls: growth, copying, insertion, removal,
 * searching, sorting and set operations. Make fills a vector by push_back, the call under test
 * goes to work on it, and Items copies the result into a std::vector that can be compared with a
 * literal list. Capacity is checked as closely as content, since single additions grow by a step
 * while bulk calls grow to an exact size. Each test builds its own vectors, so no state passes
 * between them and their order does not matter.
 */
#include "base/Utl_sv_simplevector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

using IntVec = UTL::GSimpleVector<int>;

IntVec Make(std::initializer_list<int> values) {
  IntVec v;
  for (int x : values) v.push_back(x);
  return v;
}

std::vector<int> Items(const IntVec& v) { return std::vector<int>(v.begin(), v.end()); }

TEST(SimpleVector, EmptyVector) {
  // A default vector owns no buffer, so begin() is null and equal to end(). Searches answer -1,
  // the insertion position is 0, and pop_back must leave the size at 0 instead of wrapping the
  // unsigned count.
  IntVec v;
  EXPECT_EQ(v.size(), 0u);
  EXPECT_EQ(v.capacity(), 0u);
  EXPECT_EQ(v.begin(), v.end());
  EXPECT_EQ(v.begin(), nullptr);
  EXPECT_EQ(v.IndexOfMaxValue(), -1);
  EXPECT_EQ(v.IndexOfMinValue(), -1);
  EXPECT_EQ(v.InsIndexOf(5), 0u);
  EXPECT_FALSE(v.Contains(5));
  v.pop_back();
  EXPECT_EQ(v.size(), 0u);
}

TEST(SimpleVector, GrowsBySixteenOneElementAtATime) {
  IntVec v;
  v.push_back(0);
  EXPECT_EQ(v.capacity(), 16u);
  for (int i = 1; i < 16; ++i) v.push_back(i);
  EXPECT_EQ(v.capacity(), 16u);
  v.push_back(16);
  EXPECT_EQ(v.capacity(), 32u);
  EXPECT_EQ(v.size(), 17u);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(v[unsigned(i)], i);
}

TEST(SimpleVector, BulkOperationsGrowToExactlyWhatTheyNeed) {
  IntVec v;
  for (int i = 0; i < 16; ++i) v.push_back(i);
  // The buffer is full at 16, so appending five makes it exactly 21; the next single push_back
  // adds the default step, 21 + 16 = 37.
  v.append(Make({1, 2, 3, 4, 5}));
  EXPECT_EQ(v.capacity(), 21u);
  v.push_back(9);
  EXPECT_EQ(v.capacity(), 37u);

  IntVec t(UTL::ASimpleVector::eCapacity, 100, 16);
  EXPECT_EQ(t.size(), 0u);
  EXPECT_EQ(t.capacity(), 100u);
  // The 101st Add exceeds the 100 reserved and grows by the step given to the constructor: 100 +
  // 16 = 116.
  for (int i = 0; i < 101; ++i) t.Add(i);
  EXPECT_EQ(t.capacity(), 116u);

  IntVec n;
  n.insert(n.begin(), 3u, 7);
  EXPECT_EQ(n.capacity(), 3u);
  n.assign(5u, 1);
  EXPECT_EQ(n.capacity(), 5u);
  EXPECT_EQ(Items(n), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(SimpleVector, GrowByBelowOneStillGrows) {
  // With a step of 0 the vector must still gain at least one slot per push_back, so two pushes end
  // at capacity 2.
  IntVec v(UTL::ASimpleVector::eCapacity, 0, 0);
  v.push_back(1);
  v.push_back(2);
  EXPECT_EQ(Items(v), (std::vector<int>{1, 2}));
  EXPECT_EQ(v.capacity(), 2u);
}

TEST(SimpleVector, ReserveAndResizeKeepTheBuffer) {
  IntVec v(10, 4);
  EXPECT_EQ(v.capacity(), 10u);
  const int* buffer = v.begin();
  v.reserve(0);
  v.reserve(10);
  EXPECT_EQ(v.begin(), buffer);
  // Shrinking keeps the buffer, where old fours may still lie; growing back to 5 must therefore
  // write zeros into the two reopened slots.
  v.resize(3);
  EXPECT_EQ(v.capacity(), 10u);
  v.resize(5);
  EXPECT_EQ(Items(v), (std::vector<int>{4, 4, 4, 0, 0}));
  v.clear();
  EXPECT_EQ(v.capacity(), 10u);
  EXPECT_EQ(v.begin(), buffer);

  UTL::GSimpleVector<const char*> p;
  p.resize(2);
  EXPECT_EQ(p[0], nullptr);
  EXPECT_EQ(p[1], nullptr);
}

TEST(SimpleVector, CopyAssignAndAssignFromPointer) {
  IntVec src(UTL::ASimpleVector::eCapacity, 16, 4);
  src.Add(1);
  src.Add(2);
  // A copy takes over the capacity and the grow step as well as the two items.
  IntVec copy(src);
  EXPECT_EQ(copy.capacity(), 16u);
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy.getGrowBy(), 4);

  IntVec assigned = Make({9, 9, 9});
  assigned = src;
  EXPECT_EQ(assigned.getGrowBy(), 4);
  EXPECT_EQ(assigned.capacity(), 16u);
  EXPECT_EQ(Items(assigned), (std::vector<int>{1, 2}));

  IntVec kept(UTL::ASimpleVector::eCapacity, 1, 8);
  // Unlike operator=, Assign copies only the items: the step stays 8, and capacity goes from 1 to
  // the 2 needed. A null source empties the vector.
  kept.Assign(&src);
  EXPECT_EQ(kept.getGrowBy(), 8);
  EXPECT_EQ(kept.capacity(), 2u);
  EXPECT_EQ(Items(kept), (std::vector<int>{1, 2}));
  kept.Assign(nullptr);
  EXPECT_TRUE(kept.empty());

  IntVec self = Make({1, 2, 3});
  IntVec& alias = self;
  // Assigning a vector to itself must not clear the items before they are read.
  self = alias;
  self.Assign(&alias);
  EXPECT_EQ(Items(self), (std::vector<int>{1, 2, 3}));
}

TEST(SimpleVector, InsertKeepsPositionsAcrossGrowthAndTakesOwnValues) {
  IntVec v;
  for (int i = 0; i < 16; ++i) v.push_back(i);
  // The argument refers into the buffer that growth replaces, so its value has to be secured
  // before the old storage goes.
  int* p = v.insert(v.begin() + 1, v[15]);  // full: grows while inserting its own element
  EXPECT_EQ(*p, 15);
  EXPECT_EQ(p, v.begin() + 1);
  EXPECT_EQ(v.size(), 17u);
  EXPECT_EQ(v[2], 1);

  IntVec w = Make({1, 2, 3});
  w.insert(w.begin() + 1, w.begin(), w.end());  // a range of the vector itself
  EXPECT_EQ(Items(w), (std::vector<int>{1, 1, 2, 3, 2, 3}));
  // The source starts at index 3 of the vector being overwritten, so the tail 3, 2, 3 must survive
  // the replacement.
  w.assign(w.begin() + 3, w.end());
  EXPECT_EQ(Items(w), (std::vector<int>{3, 2, 3}));
  w.append(w);
  EXPECT_EQ(Items(w), (std::vector<int>{3, 2, 3, 3, 2, 3}));
  w.push_front(0);
  EXPECT_EQ(w.front(), 0);
  EXPECT_EQ(w.back(), 3);
}

TEST(SimpleVector, EraseAndRemove) {
  IntVec v = Make({7, 1, 7});
  // Remove deletes just the first match and returns the index it had, or -1 when the value is
  // absent.
  EXPECT_EQ(v.Remove(7), 0);
  EXPECT_EQ(Items(v), (std::vector<int>{1, 7}));
  EXPECT_EQ(v.Remove(5), -1);
  int* next = v.erase(v.end() - 1);
  EXPECT_EQ(next, v.end());
  EXPECT_EQ(v.erase(v.begin(), v.begin()), v.begin());
  EXPECT_EQ(Items(v), (std::vector<int>{1}));

  IntVec r = Make({1, 2, 3, 4, 5});
  // The end of the range is exclusive: indexes 1 and 2 go, and the returned pointer stands on the
  // item that followed them, 4.
  EXPECT_EQ(*r.erase(r.begin() + 1, r.begin() + 3), 4);
  EXPECT_EQ(Items(r), (std::vector<int>{1, 4, 5}));
  r.Delete(0);
  EXPECT_EQ(Items(r), (std::vector<int>{4, 5}));
}

TEST(SimpleVector, OrderOperations) {
  IntVec v = Make({3, 1, 2});
  v.Swap(0, 2);
  EXPECT_EQ(Items(v), (std::vector<int>{2, 1, 3}));
  v.Reverse();
  EXPECT_EQ(Items(v), (std::vector<int>{3, 1, 2}));
  v.Sort();
  EXPECT_EQ(Items(v), (std::vector<int>{1, 2, 3}));
  std::vector<int> back(v.rbegin(), v.rend());
  EXPECT_EQ(back, (std::vector<int>{3, 2, 1}));
}

TEST(SimpleVector, SortWithNaNStaysAscendingForTheNumbers) {
  UTL::GSimpleVector<double> v;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Every third item is NaN, 67 of the 200. NaN compares false with everything, so a plain < is no
  // valid ordering for std::sort; the test fixes the order of the numbers but not where the NaNs
  // land.
  for (int i = 0; i < 200; ++i) v.push_back(i % 3 == 0 ? nan : double((i * 37) % 101));
  v.Sort();
  double last = -1;
  for (double x : v)
    if (!std::isnan(x)) {
      EXPECT_LE(last, x);
      last = x;
    }
  EXPECT_EQ(v.size(), 200u);
}

TEST(SimpleVector, Extremes) {
  EXPECT_EQ(Make({3, 7, 7, 1}).IndexOfMaxValue(), 1);
  EXPECT_EQ(Make({2, 1, 1}).IndexOfMinValue(), 1);
  UTL::GSimpleVector<double> d;
  d.push_back(1);
  d.push_back(std::nan(""));
  d.push_back(3);
  // A NaN between the numbers must not stop the search from reaching the 3, and IndexOf cannot
  // find a NaN because it equals nothing, itself included.
  EXPECT_EQ(d.IndexOfMaxValue(), 2);
  EXPECT_EQ(d.IndexOf(std::nan("")), -1);
}

// One AddSorted call: result is the index where the value went, or -1 when an equal item exists
// and duplicates is false. An accepted duplicate goes before its equals, so 5 into 1, 5, 9 gives
// index 1.
struct SortedCase {
  std::vector<int> start;
  int value;
  bool duplicates;
  int result;
  std::vector<int> after;
};

TEST(SimpleVector, AddSorted) {
  const SortedCase cases[] = {
      {{1, 5, 9}, 5, false, -1, {1, 5, 9}},
      {{1, 5, 9}, 5, true, 1, {1, 5, 5, 9}},
      {{1, 5, 9}, 0, false, 0, {0, 1, 5, 9}},
      {{1, 5, 9}, 10, false, 3, {1, 5, 9, 10}},
      {{}, 4, false, 0, {4}},
  };
  for (const auto& c : cases) {
    IntVec v;
    for (int x : c.start) v.Add(x);
    EXPECT_EQ(v.AddSorted(c.value, c.duplicates), c.result);
    EXPECT_EQ(Items(v), c.after);
  }
}

TEST(SimpleVector, FindAndDeleteSorted) {
  IntVec v = Make({1, 5, 5, 5, 9});
  unsigned index = 99;
  EXPECT_TRUE(v.FindIndexOf(5, index));
  EXPECT_EQ(index, 1u);
  // On a miss the index is still set, to the insertion point: 4 for 6, before the 9, and 5, the
  // size, for 10.
  EXPECT_FALSE(v.FindIndexOf(6, index));
  EXPECT_EQ(index, 4u);
  EXPECT_FALSE(v.FindIndexOf(10, index));
  EXPECT_EQ(index, 5u);
  v.DelSorted(5);
  EXPECT_EQ(Items(v), (std::vector<int>{1, 5, 5, 9}));
  v.DelSorted(4);
  EXPECT_EQ(v.size(), 4u);
  v.DelAllSorted(5);
  EXPECT_EQ(Items(v), (std::vector<int>{1, 9}));
  v.DelSortedAll(9);
  EXPECT_EQ(Items(v), (std::vector<int>{1}));
}

TEST(SimpleVector, SetOperations) {
  IntVec u = Make({1, 3});
  // The argument need not be sorted; the shared 3 appears once and the result stays ascending.
  u.Union(Make({3, 2, 4}));
  EXPECT_EQ(Items(u), (std::vector<int>{1, 2, 3, 4}));

  IntVec i = Make({1, 2, 3, 4});
  i.Intersect(Make({2, 4, 6}));
  EXPECT_EQ(Items(i), (std::vector<int>{2, 4}));

  IntVec two = Make({42, 43});
  // The two-argument form replaces the old content, so 42 and 43 vanish.
  two.Intersect(Make({5, 1, 3}), Make({1, 3, 5, 7}));
  EXPECT_EQ(Items(two), (std::vector<int>{1, 3, 5}));

  IntVec self = Make({1, 3, 5});
  // The target is also a source here, so it must be read before it is overwritten.
  self.Intersect(self, Make({3, 5, 7, 9}));
  EXPECT_EQ(Items(self), (std::vector<int>{3, 5}));

  IntVec del = Make({4, 1, 3, 1});
  // An empty list leaves even an unsorted vector in its order; the list 1, 4 then removes both
  // ones and the 4.
  del.DelAllSorted(IntVec());
  EXPECT_EQ(Items(del), (std::vector<int>{4, 1, 3, 1}));
  del.DelAllSorted(Make({1, 4}));
  EXPECT_EQ(Items(del), (std::vector<int>{3}));
}

TEST(SimpleVector, Comparison) {
  EXPECT_TRUE(Make({1, 2}) < Make({1, 3}));
  EXPECT_TRUE(Make({1, 2}) < Make({1, 2, 0}));
  EXPECT_FALSE(Make({1, 2}) < Make({1, 2}));
  EXPECT_FALSE(Make({1, 3}) < Make({1, 2, 9}));
  IntVec big(UTL::ASimpleVector::eCapacity, 64, 3);
  big.Add(1);
  big.Add(2);
  // Equality looks at the items only: capacity 64 and step 3 make no difference.
  EXPECT_TRUE(big == Make({1, 2}));
  EXPECT_TRUE(big != Make({1}));
}

}  // namespace
