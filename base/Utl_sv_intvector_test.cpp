#include "base/Utl_sv_intvector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Items(const UTL::CIntVector& v) { return std::vector<int>(v.begin(), v.end()); }

struct ReadCase {
  const char16_t* text;
  std::vector<int> items;
  const char16_t* canonical;
};

TEST(IntVector, CommaTextReadsUpToTheFirstEmptyItemAndWritesTheCanonicalForm) {
  const ReadCase cases[] = {
      {u"1, 2 ,3", {1, 2, 3}, u"1,2,3"},
      {u" 7 , 8", {7, 8}, u"7,8"},
      {u"1,2,", {1, 2}, u"1,2"},
      {u"1,,3", {1}, u"1"},
      {u",1", {}, u""},
      {u"", {}, u""},
      {u"-0", {0}, u"0"},
      {u"1,-2,30", {1, -2, 30}, u"1,-2,30"},
      {u"\t5\r\n", {5}, u"5"},
  };
  for (const auto& c : cases) {
    UTL::CIntVector v(UnicodeString(c.text));
    EXPECT_EQ(Items(v), c.items) << UnicodeString(c.text).ToUtf8();
    EXPECT_EQ(v.getCommaText(), c.canonical);
  }
}

TEST(IntVector, BadItemRaisesAndKeepsTheItemsBefore) {
  UTL::CIntVector v;
  v.Add(99);
  EXPECT_THROW(v.setCommaText(u"1,x,3"), System::Sysutils::EConvertError);
  EXPECT_EQ(Items(v), (std::vector<int>{1}));
  EXPECT_THROW(v.setCommaText(u"3000000000"), System::Sysutils::EConvertError);
}

TEST(IntVector, SummaryValuesAndAtOrDef) {
  UTL::CIntVector empty;
  EXPECT_EQ(empty.GetMaxValue(), 0);
  EXPECT_EQ(empty.GetMinValue(), 0);
  EXPECT_EQ(empty.GetSum(), 0);
  EXPECT_EQ(empty.getCommaText(), u"");
  UTL::CIntVector v(UnicodeString(u"4,-3,9"));
  EXPECT_EQ(v.GetMaxValue(), 9);
  EXPECT_EQ(v.GetMinValue(), -3);
  EXPECT_EQ(v.GetSum(), 10);
  EXPECT_EQ(v.AtOrDef(-1, 42), 42);
  EXPECT_EQ(v.AtOrDef(3, 42), 42);
  EXPECT_EQ(v.AtOrDef(1, 42), -3);
}

TEST(IntVector, ConstructionFromAPointer) {
  UTL::CIntVector none(static_cast<const UTL::CIntVector*>(nullptr));
  EXPECT_TRUE(none.empty());
  UTL::CIntVector src(UTL::ASimpleVector::eCapacity, 32, 8);
  src.Add(5);
  UTL::CIntVector copy(&src);
  EXPECT_EQ(copy.capacity(), 32u);
  EXPECT_EQ(copy.getGrowBy(), 8);
  EXPECT_EQ(Items(copy), (std::vector<int>{5}));
}

TEST(IntVector, ObjectTagsOfStringLists) {
  TStringList list;
  list.AddObject(u"a", reinterpret_cast<TObject*>(intptr_t(10)));
  list.AddObject(u"b", reinterpret_cast<TObject*>(intptr_t(20)));
  list.AddObject(u"c", reinterpret_cast<TObject*>(intptr_t(30)));
  UTL::CIntVector v;
  v.Add(7);
  v.SetObjects(&list);
  EXPECT_EQ(Items(v), (std::vector<int>{10, 20, 30}));

  UTL::CIntVector tags;
  tags.Add(1);
  tags.Add(-2);
  tags.MoveObjectsTo(&list);
  UTL::CIntVector back;
  back.SetObjects(&list);
  EXPECT_EQ(Items(back), (std::vector<int>{1, -2, 30}));

  UTL::CIntVector many(UnicodeString(u"1,2,3,4,5"));
  many.MoveObjectsTo(&list);
  EXPECT_EQ(list.Count(), 3);
}

}  // namespace
