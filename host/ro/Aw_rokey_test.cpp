/*
 * Pins down how CRoKey types and limits its values and how CRoFieldNos answers at and beyond its
 * ends. Neither class needs a host here, so plain tests without a fixture are enough.
 */
#include "host/ro/Aw_rokey.h"

#include <gtest/gtest.h>

namespace {

using AW::CRoFieldNos;
using AW::CRoKey;
using System::AnsiString;
using System::UnicodeString;

TEST(RoKey, ValuesAreTypedAndASeventeenthIsDropped) {
  CRoKey key;
  // Typed null pointers select the narrow and the wide overload; a bare nullptr would be ambiguous
  // between them.
  const char* none = nullptr;
  const System::WideChar* noWide = nullptr;
  key << true << false << 7 << int64_t(1) << none << noWide << AnsiString("a") << UnicodeString(u"w") << "t";
  ASSERT_EQ(key.GetCount(), 9);
  struct Case {
    int index;
    UTL::EVariantDataType type;
    const char16_t* text;
  };
  for (const Case& c : {Case{0, UTL::vdtInt, u"1"}, Case{1, UTL::vdtInt, u"0"}, Case{2, UTL::vdtInt, u"7"},
                        Case{3, UTL::vdtInt64, u"1"}, Case{4, UTL::vdtAString, u""}, Case{5, UTL::vdtWString, u""},
                        Case{6, UTL::vdtAString, u"a"}, Case{7, UTL::vdtWString, u"w"}, Case{8, UTL::vdtAString, u"t"}}) {
    EXPECT_EQ(key[c.index].Type(), c.type) << c.index;
    EXPECT_EQ(key[c.index].ToString(), UnicodeString(c.text)) << c.index;
  }

  // Nine values are already in, so 9 to 15 fill the remaining slots and 16 to 19 are dropped. Slot
  // 15 therefore holds 15.
  for (int i = 9; i < 20; ++i) key << i;
  EXPECT_EQ(key.GetCount(), CRoKey::kMaxValues);
  EXPECT_EQ(key[15].ToInt(), 15);

  // Clearing the source afterwards shows that the copy has values of its own.
  CRoKey copy(key);
  key.Clear();
  EXPECT_EQ(key.GetCount(), 0);
  EXPECT_EQ(copy.GetCount(), 16);
  EXPECT_EQ(copy[7].ToString(), UnicodeString(u"w"));
}

TEST(RoFieldNos, AtAnswersMinusOneOutsideAndANullArrayGivesAnEmptyList) {
  const int32_t numbers[] = {4, 9, 2};
  CRoFieldNos list(numbers, 3);
  list << 11;
  EXPECT_EQ(list.GetCount(), 4);
  // Covers both edges: -1 and 4 lie just outside a list of four.
  for (auto [index, expected] : {std::pair{-1, -1}, {0, 4}, {2, 2}, {3, 11}, {4, -1}})
    EXPECT_EQ(list.at(index), expected) << index;
  EXPECT_EQ(list.Numbers()[1], 9);

  CRoFieldNos none(nullptr, 5);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(none.at(0), -1);

  // Beyond the first 16 the list grows.
  CRoFieldNos grown;
  for (int i = 0; i < 40; ++i) grown << i;
  EXPECT_EQ(grown.GetCount(), 40);
  EXPECT_EQ(grown.at(39), 39);
}

}  // namespace
