/*
 * Checks the integer containers with small sets whose gaps are easy to see, with sets at both ends
 * of the 64-bit range, and with files written to a temporary folder.
 */
#include "base/Btl_cint64set.h"

#include <gtest/gtest.h>

#include <limits>

#include "testsupport/TestTemp.h"

namespace {

using BTL::CInt64Set;

TEST(Int64Set, NextFreeValueIsTheSmallestFreeFromStart) {
  const __int64 values[] = {1, 2, 3, 5};
  const CInt64Set set(values, 4);
  struct Case {
    __int64 start, expected;
  };
  // From 1 the run 1, 2, 3 is held, so 4 is free; from 5 it is 6. A start that is not in the set,
  // such as 0, 4 or -3, comes back unchanged.
  const Case cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 6}, {10, 10}, {-3, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    EXPECT_EQ(set.NextFreeValue(c.start), c.expected);
  }
  EXPECT_EQ(CInt64Set().NextFreeValue(7), 7);
}

TEST(Int64Set, NextFreeValueUsesAllSixtyFourBits) {
  // 5000000000 does not fit into 32 bits, so a value cut to int on the way would fail here.
  const __int64 big = 5000000000LL;
  const __int64 values[] = {big, big + 1, -big};
  const CInt64Set set(values, 3);
  EXPECT_EQ(set.NextFreeValue(big), big + 2);
  EXPECT_EQ(set.NextFreeValue(-big), -big + 1);
  EXPECT_EQ(set.NextFreeValue(0), 0);

  constexpr __int64 kMax = std::numeric_limits<__int64>::max();
  constexpr __int64 kMin = std::numeric_limits<__int64>::min();
  // Both top values are held, so a search from kMax - 1 must start again at the bottom instead of
  // overflowing. There kMin and kMin + 1 are held too, which leaves kMin + 2.
  const __int64 top[] = {kMax - 1, kMax, kMin, kMin + 1};
  const CInt64Set full(top, 4);
  EXPECT_EQ(full.NextFreeValue(kMax - 2), kMax - 2);
  // Nothing free from kMax - 1 up: the first gap from the bottom.
  EXPECT_EQ(full.NextFreeValue(kMax - 1), kMin + 2);
}

TEST(Int64Set, BuiltFromValuesCollapsesDuplicates) {
  const __int64 values[] = {4, 4, -1};
  const CInt64Set set(values, 3);
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(set.Contains(-1));
  EXPECT_FALSE(set.Contains(0));
  EXPECT_TRUE(CInt64Set(values, 0).empty());
}

TEST(Int64Set, SavesCommaTextReplacingTheFile) {
  QxTest::TempDir dir;
  const std::string file = dir.file("set.txt");
  // The old content is longer than the new, so a file that was not emptied would show leftovers.
  QxTest::WriteBytes(file, "old content that is longer");
  const __int64 values[] = {3, -2, 9000000000LL};
  CInt64Set(values, 3).SaveToFile(dir.ufile("set.txt"));
  EXPECT_EQ(QxTest::ReadBytes(file), "-2,3,9000000000");
  CInt64Set().SaveToFile(dir.ufile("set.txt"));
  EXPECT_EQ(QxTest::ReadBytes(file), "");
  EXPECT_ANY_THROW(CInt64Set(values, 1).SaveToFile(dir.ufile("missing/set.txt")));
}

TEST(IntToStrMap, JoinsValuesInKeyOrderUnquoted) {
  BTL::CIntToStrMap map;
  map[2] = u"b";
  map[1] = u"a";
  map[3] = u"c d,\"e\"";
  EXPECT_EQ(map.GetDelimitedValues(u";"), u"a;b;c d,\"e\"");
  EXPECT_EQ(BTL::CIntToStrMap().GetDelimitedValues(u";"), u"");
}

TEST(IntToVarMap, AddsVectorsOfKeys) {
  BTL::CIntToVarMap map;
  map[4] = Variant(17);
  UTL::CIntVector keys;
  keys.Add(4);
  // Key 4 comes twice and is in the map already, so only the entries 1 and 4 result, and the old
  // 17 is gone.
  keys.Add(4);
  keys.Add(1);
  map.Add(keys);
  EXPECT_EQ(map.size(), 2u);
  EXPECT_TRUE(map[4].IsEmpty());
  map.Add(keys, Variant(u"x"));
  EXPECT_EQ(map[1], Variant(u"x"));
  EXPECT_EQ(map[4], Variant(u"x"));
}

}  // namespace
