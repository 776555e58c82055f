#include "base/Btl_str_cstringset.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/Btl_str_stringlist.h"

namespace {

using BTL::CStringSet;

std::vector<UnicodeString> Members(const CStringSet& set) { return {set.begin(), set.end()}; }

TEST(StringSet, OperatorsInsertAndRemove) {
  CStringSet set;
  set << u"b" << u"a" << u"b";
  EXPECT_EQ(Members(set), (std::vector<UnicodeString>{u"a", u"b"}));
  set >> u"x" >> u"a";
  EXPECT_EQ(Members(set), std::vector<UnicodeString>{u"b"});
  set.Add(u"A");
  EXPECT_TRUE(set.Contains(u"A"));
  EXPECT_FALSE(set.Contains(u"a"));

  CStringSet other(u"c,b");
  set << other;
  EXPECT_EQ(Members(set), (std::vector<UnicodeString>{u"A", u"b", u"c"}));
  set >> other;
  EXPECT_EQ(Members(set), std::vector<UnicodeString>{u"A"});
  set >> set;
  EXPECT_TRUE(set.IsEmpty());

  BTL::CStringList lines(u"x,y,x");
  set << static_cast<TStrings*>(lines) << static_cast<TStrings*>(nullptr);
  EXPECT_EQ(Members(set), (std::vector<UnicodeString>{u"x", u"y"}));
  lines.setCommaText(u"y,z");
  set >> static_cast<TStrings*>(lines) >> static_cast<TStrings*>(nullptr);
  EXPECT_EQ(Members(set), std::vector<UnicodeString>{u"x"});
}

TEST(StringSet, CommaTexts) {
  EXPECT_EQ(CStringSet(u"b,a,b").getCommaText(), u"a,b");
  CStringSet set(u"q");
  set.AddCommaText(u"r,s");
  EXPECT_EQ(set.getCommaText(), u"q,r,s");
  set.setCommaText(u"t");
  EXPECT_EQ(set.getCommaText(), u"t");
  // A member with a blank or comma is quoted and read back as one member.
  set << u"a b" << u"c,d" << u"say \"x\"";
  const UnicodeString text = set.getCommaText();
  EXPECT_EQ(text, u"\"a b\",\"c,d\",\"say \"\"x\"\"\",t");
  CStringSet back;
  back.setCommaText(text);
  EXPECT_EQ(back, set);
  EXPECT_EQ(set.GetDelimitedText(u"; "), u"a b; c,d; say \"x\"; t");
  EXPECT_EQ(CStringSet().getCommaText(), u"");
}

TEST(StringSet, ContainsAll) {
  const CStringSet set(u"a,b,c");
  BTL::CStringList empty;
  EXPECT_TRUE(set.ContainsAll(u""));
  EXPECT_TRUE(set.ContainsAll(static_cast<TStrings*>(empty)));
  EXPECT_TRUE(set.ContainsAll(CStringSet()));
  EXPECT_TRUE(set.ContainsAll(u"c,a"));
  EXPECT_FALSE(set.ContainsAll(u"a,B"));
  EXPECT_TRUE(set.ContainsAll(CStringSet(u"b")));
  EXPECT_FALSE(set.ContainsAll(CStringSet(u"b,d")));
  BTL::CStringList lines(u"a,d");
  EXPECT_FALSE(set.ContainsAll(static_cast<TStrings*>(lines)));
}

TEST(StringSet, ListsInAndOut) {
  CStringSet set(u"m,k");
  BTL::CStringList list(u"first");
  set.AddStringsTo(list);
  EXPECT_EQ(list.getCommaText(), u"first,k,m");
  set.GetStrings(list);
  EXPECT_EQ(list.getCommaText(), u"k,m");
  list.setCommaText(u"z,z,y");
  set.SetStrings(list);
  EXPECT_EQ(set.getCommaText(), u"y,z");
}

}  // namespace
