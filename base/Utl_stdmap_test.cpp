/*
 * Checks the lookups, copying and virtual destructor of the map classes, then the value vector and
 * an item list over a deque.
 */
#include "base/Utl_stdmap.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/Utl_stdvector.h"
#include "base/Btl_gitems.h"
#include "platform/Platform.h"

namespace {

TEST(StdMap, OrderedByKeyWithLookups) {
  UTL::GStdMap<UnicodeString, int> m;
  m[u"b"] = 2;
  m[u"a"] = 1;
  m[u"B"] = 3;
  EXPECT_TRUE(m.insert({u"a", 9}).second == false);  // insert keeps an existing entry
  std::vector<UnicodeString> keys;
  for (const auto& [k, v] : m) keys.push_back(k);
  // Order goes by character code: 'B' is 66, 'a' 97, 'b' 98.
  EXPECT_EQ(keys, (std::vector<UnicodeString>{u"B", u"a", u"b"}));
  int value = -1;
  EXPECT_TRUE(m.Find(u"a", value));
  EXPECT_EQ(value, 1);
  // Keys are case-sensitive, and a miss leaves value at 1.
  EXPECT_FALSE(m.Find(u"A", value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(m.Contains(u"B"));
  EXPECT_EQ(m.getCount(), 3);

  UTL::GStdMap<UnicodeString, int> copy(m);
  m.clear();
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(copy.getCount(), 3);
}

TEST(StdMap, IntToIntMapThroughItsBase) {
  UTL::CIntToIntMap widths;
  widths[7] = 120;
  // operator[] first creates the missing key with 0, then 5 is added.
  widths[3] += 5;
  UTL::GStdMap<int, int>* base = new UTL::CIntToIntMap(widths);
  EXPECT_EQ(base->getCount(), 2);
  EXPECT_EQ(base->begin()->first, 3);
  EXPECT_EQ(base->begin()->second, 5);
  delete base;  // virtual destructor
}

// Comparing whole vectors with EXPECT_EQ needs this operator== on the elements.
struct Condition {
  int value;
  bool operator==(const Condition&) const = default;
};

TEST(StdVector, ValueVectorCopiesElementByElement) {
  UTL::GStdVector<Condition> v;
  v.push_back({1});
  v.push_back({3});
  // Inserting before the second element gives 1, 2, 3; the erase and pop_back below leave only 2,
  // while copy keeps three.
  v.insert(v.begin() + 1, {2});
  UTL::GStdVector<Condition> copy(v);
  v.erase(v.begin());
  v.pop_back();
  EXPECT_EQ(v.getCount(), 1);
  EXPECT_EQ(v[0].value, 2);
  EXPECT_EQ(copy.size(), 3u);
  copy = std::as_const(copy);
  EXPECT_EQ(copy.size(), 3u);
  copy = v;
  EXPECT_EQ(copy, v);
  v.clear();
  EXPECT_TRUE(v.IsEmpty());
}

TEST(Items, OverADeque) {
  // The second argument picks the container; a deque is what provides push_front.
  BTL::GItems<int, std::deque<int>> items;
  items.Add(4);
  items.push_front(1);
  items.Add(5);
  EXPECT_EQ(items.getCount(), 3);
  EXPECT_EQ(items.front(), 1);
  EXPECT_EQ(items.back(), 5);
  items.Clear();
  EXPECT_TRUE(items.IsEmpty());
}

}  // namespace
