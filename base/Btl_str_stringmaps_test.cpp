#include "base/Btl_str_stringmaps.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/Btl_str_stringlist.h"

namespace {

using BTL::CStringInt32Map;
using BTL::CStringKeyMap;
using BTL::CStrStrMap;
using BTL::CStrStrMapEx;

std::vector<UnicodeString> Lines(TStrings* list) {
  std::vector<UnicodeString> out;
  for (int i = 0; i < list->Count(); ++i) out.push_back(list->Strings(i));
  return out;
}

TEST(StringNumberMaps, NamesGetTheirLastPosition) {
  const char* names[] = {"A", "B", "A", "\xe4"};
  const CStringInt32Map map(names, 4);
  EXPECT_EQ(map.getCount(), 3);
  EXPECT_EQ(map.ToValue(u"A", -1), 2);
  EXPECT_EQ(map.ToValue(u"B", -1), 1);
  EXPECT_EQ(map.ToValue(u"\u00e4", -1), 3);
  EXPECT_EQ(map.ToValue(u"a", -1), -1);

  const CStringKeyMap keys(names, 2);
  EXPECT_EQ(keys.ToValue(u"B", -1), 1);
}

TEST(StringNumberMaps, LookupsOfPresentAndAbsentKeys) {
  CStringKeyMap map;
  map.Add(u"big", 9000000000LL);
  map.Add(u"big", 9000000001LL);
  __int64 value = 5;
  EXPECT_FALSE(map.GetValue(u"Big", value));
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(map.GetValue(u"Big", value, -1));
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(map.GetValue(u"big", value, -1));
  EXPECT_EQ(value, 9000000001LL);
  EXPECT_TRUE(map.Contains(u"big"));
  EXPECT_FALSE(map.IsEmpty());

  CStringKeyMap copy(map);
  map.Clear();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(copy.getCount(), 1);
  map = copy;
  copy.Add(u"other", 1);
  EXPECT_EQ(map.getCount(), 1);
}

TEST(StringNumberMaps, IncValueStartsAtTheStep) {
  CStringInt32Map map;
  EXPECT_EQ(map.IncValue(u"n", 3), 3);
  EXPECT_TRUE(map.Contains(u"n"));
  EXPECT_EQ(map.IncValue(u"n", 3), 6);
  EXPECT_EQ(map.IncValue(u"n", -6), 0);
  EXPECT_TRUE(map.Contains(u"n"));
}

TEST(StringNumberMaps, KeysAndValuesInBinaryKeyOrder) {
  CStringKeyMap map;
  map.Add(u"b", 2);
  map.Add(u"a", 1);
  map.Add(u"B", 3);
  map.Add(u"\u00c4", 4);
  TStringList list;
  list.Add(u"x");
  map.AddKeysTo(&list);
  EXPECT_EQ(Lines(&list), (std::vector<UnicodeString>{u"x", u"B", u"a", u"b", u"\u00c4"}));
  map.GetKeys(&list);
  EXPECT_EQ(list.Count(), 4);
  UTL::CInt64Vector values;
  values.Add(0);
  map.AddValuesTo(values);
  EXPECT_EQ(values.getCommaText(), u"0,3,1,2,4");
}

TEST(StrStrMap, SetValuesMergesFromCommaTextsAndLists) {
  CStrStrMap map;
  map.Add(u"c", u"3");
  map.SetValues(u"a,b", u"1,2");
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.GetValue(u"b"), u"2");
  map.SetValues(u"a,\"x y\"", u"one,\"two, three\"");
  EXPECT_EQ(map.GetValue(u"a"), u"one");
  EXPECT_EQ(map.GetValue(u"x y"), u"two, three");

  BTL::CStringList keys(u"k1,k2,k3"), values(u"v1,v2");
  CStrStrMap partial;
  EXPECT_THROW(partial.SetValues(keys, values), System::Classes::EStringListError);
  EXPECT_EQ(partial.size(), 2u);
  EXPECT_EQ(partial.GetValue(u"k2"), u"v2");
  const CStrStrMap fromLists(values, keys);  // more values than keys: the rest is ignored
  EXPECT_EQ(fromLists.size(), 2u);
  EXPECT_EQ(fromLists.GetValue(u"v1"), u"k1");
}

TEST(StrStrMap, LookupsAndReverseLookups) {
  CStrStrMap map(u"b,a,A", u"v,v,w");
  UnicodeString out(u"keep");
  EXPECT_FALSE(map.GetValue(u"z", out));
  EXPECT_EQ(out, u"keep");
  EXPECT_EQ(map.GetValue(u"z"), u"");
  EXPECT_FALSE(map.Contains(u"z"));  // no entry was added
  EXPECT_TRUE(map.GetValue(u"A", out));
  EXPECT_EQ(out, u"w");

  EXPECT_EQ(map.Get1stKey(u"v"), u"a");
  EXPECT_EQ(map.Get1stKey(u"V"), u"");
  EXPECT_FALSE(map.Get1stKey(u"V", out));
  EXPECT_EQ(out, u"w");
  EXPECT_TRUE(map.Get1stKey(u"w", out));
  EXPECT_EQ(out, u"A");

  map.Remove(u"a");
  map.Remove(u"absent");
  EXPECT_EQ(map.Get1stKey(u"v"), u"b");
  TStringList list;
  map.GetKeys(&list);
  EXPECT_EQ(Lines(&list), (std::vector<UnicodeString>{u"A", u"b"}));
  map.GetValues(&list);
  EXPECT_EQ(Lines(&list), (std::vector<UnicodeString>{u"w", u"v"}));
}

TEST(StrStrMapEx, KeepsTheGivenKeyOrder) {
  CStrStrMapEx map(u"b,a", u"1,2");
  EXPECT_EQ(map.getKeys(), (std::vector<UnicodeString>{u"b", u"a"}));
  EXPECT_EQ(map.GetValue(u"a"), u"2");
  map.Add(u"b", u"3");
  EXPECT_EQ(map.getKeys(), (std::vector<UnicodeString>{u"b", u"a", u"b"}));
  EXPECT_EQ(map.GetValue(u"b"), u"3");
  UnicodeString key;
  EXPECT_TRUE(map.Get1stKey(u"2", key));
  EXPECT_EQ(key, u"a");

  CStrStrMapEx copy(map);
  map.SetValues(u"c,c", u"7,8");
  EXPECT_EQ(map.getKeys(), (std::vector<UnicodeString>{u"c", u"c"}));
  EXPECT_EQ(map.GetValue(u"c"), u"8");
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(copy.getKeys().size(), 3u);
  map.Clear();
  EXPECT_TRUE(map.empty());
  EXPECT_TRUE(map.getKeys().empty());
  copy = map;
  EXPECT_TRUE(copy.getKeys().empty());
}

}  // namespace
