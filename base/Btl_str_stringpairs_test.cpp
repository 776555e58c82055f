#include "base/Btl_str_stringpairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BTL::CStringPairs;
using System::UnicodeString;
using System::Classes::TStringList;

UnicodeString U(const char16_t* s) { return UnicodeString(s); }
std::string S(const UnicodeString& s) { return s.ToUtf8(); }

std::vector<std::string> Lines(TStringList& list) {
  std::vector<std::string> r;
  for (int i = 0; i < list.Count(); ++i) r.push_back(S(list.Strings(i)));
  return r;
}
using V = std::vector<std::string>;

CStringPairs Pairs(std::initializer_list<std::pair<const char16_t*, const char16_t*>> items) {
  CStringPairs r;
  for (auto [a, b] : items) r.Add(U(a), U(b));
  return r;
}

TEST(StringPairs, FilledFromLinesAndFromTwoLists) {
  TStringList lines;
  for (const char16_t* l : {u" a = 1 ", u"b=", u"c", u"=x", u"k=v=w\t"}) lines.Add(U(l));
  CStringPairs pairs;
  pairs.Add(&lines);
  EXPECT_EQ(S(pairs.GetText(u"=", u"|")), "a=1|b=|=x|k=v=w");

  TStringList firsts, seconds;
  for (const char16_t* l : {u" f1", u"f2", u"f3"}) firsts.Add(U(l));
  for (const char16_t* l : {u"s1 ", u"s2"}) seconds.Add(U(l));
  CStringPairs two;
  two.Add(&firsts, &seconds);
  ASSERT_EQ(two.getCount(), 2);
  EXPECT_EQ(S(two.getItem(0).first), " f1");
  EXPECT_EQ(S(two.getItem(0).second), "s1 ");

  CStringPairs copy(two);
  copy.Clear();
  EXPECT_EQ(copy.getCount(), 0);
  EXPECT_EQ(two.getCount(), 2);
  EXPECT_EQ(copy.GetText(u"=", u", "), U(u""));
}

TEST(StringPairs, WritesIntoListsAtTheEndOrInFront) {
  const CStringPairs pairs = Pairs({{u"a", u"1"}, {u"b", u"2"}});
  TStringList list;
  list.Add(u"old");
  pairs.AddPairsTo(&list);
  EXPECT_EQ(Lines(list), (V{"old", "a=1", "b=2"}));
  pairs.GetPairs(&list);
  EXPECT_EQ(Lines(list), (V{"a=1", "b=2"}));
  pairs.AddFirstsInFrontTo(&list);
  EXPECT_EQ(Lines(list), (V{"a", "b", "a=1", "b=2"}));
  pairs.GetSeconds(&list);
  EXPECT_EQ(Lines(list), (V{"1", "2"}));

  TStringList tagged;
  tagged.Add(u"x");
  pairs.AddSecondsInFrontTo(&tagged, &list);
  pairs.AddFirstsTo(&tagged, &tagged);
  EXPECT_EQ(Lines(tagged), (V{"1", "2", "x", "a", "b"}));
  EXPECT_EQ(tagged.Objects(0), &list);
  EXPECT_EQ(tagged.Objects(1), &list);
  EXPECT_EQ(tagged.Objects(2), nullptr);
  EXPECT_EQ(tagged.Objects(4), &tagged);
  pairs.GetFirsts(&tagged, &list);
  EXPECT_EQ(Lines(tagged), (V{"a", "b"}));
  EXPECT_EQ(tagged.Objects(1), &list);
}

TEST(StringPairs, FindsSortsAndJoins) {
  CStringPairs pairs = Pairs({{u"a", u"1"}, {u"ccc", u"Two"}, {u"bb", u"two"}});
  ASSERT_NE(pairs.FindSecond(u"two"), nullptr);
  EXPECT_EQ(S(pairs.FindSecond(u"two")->first), "bb");
  EXPECT_EQ(pairs.FindFirst(u"A"), nullptr);
  pairs.FindFirst(u"a")->second = u"one";
  EXPECT_EQ(S(pairs.GetText(u"=", u", ")), "a=one, ccc=Two, bb=two");

  pairs.SortByFirstLengths(true);
  EXPECT_EQ(S(pairs.GetText(u"=", u", ")), "ccc=Two, bb=two, a=one");
  pairs.SortByFirstLengths(false);
  EXPECT_EQ(S(pairs.GetText(u"=", u", ")), "a=one, bb=two, ccc=Two");
  pairs.SortBySecondLengths(true);
  EXPECT_EQ(S(pairs.getItem(0).first), "a");
}

TEST(StringPairs, SqlFilterAndMasterLink) {
  EXPECT_EQ(CStringPairs().GetSQLParamFilter(), U(u""));
  const CStringPairs pairs = Pairs({{u"ID", u"ID"}, {u"K_ACTIVE = 1", u""}, {u"K_X", u"P"}});
  EXPECT_EQ(S(pairs.GetSQLParamFilter()), "ID=:ID and (K_ACTIVE = 1) and K_X=:P");
  EXPECT_EQ(S(pairs.GetSQLParamFilter(u"@")), "ID=@ID and (K_ACTIVE = 1) and K_X=@P");
  EXPECT_EQ(S(Pairs({{u"A = 1", u""}}).GetSQLParamFilter()), "(A = 1)");
  EXPECT_EQ(S(Pairs({{u"MASTER_ID", u"ID"}}).GetSQLMasterLink()), "MASTER_ID=ID");
  EXPECT_EQ(S(pairs.GetSQLMasterLink()), "");
  EXPECT_EQ(S(CStringPairs().GetSQLMasterLink()), "");
}

TEST(StringPairs, PathMacrosBothWays) {
  const CStringPairs pairs = Pairs({{u"%A%", u"C:\\x\\"}, {u"%B%", u"D:\\y"}});
  struct Row {
    const char16_t *text, *once, *recursive;
  } rows[] = {
      {u"%B%\\%A%\\f", u"%B%\\C:\\x\\f", u"D:\\y\\C:\\x\\f"},
      {u"%A%\\%A%", u"C:\\x\\%A%", u"C:\\x\\C:\\x"},
      {u"no macro", u"no macro", u"no macro"},
      {u"%a%\\f", u"%a%\\f", u"%a%\\f"},  // macros are case-sensitive
  };
  for (const Row& r : rows) {
    EXPECT_EQ(S(pairs.ReplaceMacroToPath(U(r.text))), S(r.once));
    EXPECT_EQ(S(pairs.ReplaceMacroToPathRecursive(U(r.text))), S(r.recursive));
  }
  // A macro inside a folder is resolved in a later round.
  const CStringPairs nested = Pairs({{u"%DATA%", u"%ROOT%/data/"}, {u"%ROOT%", u"/opt/q"}});
  EXPECT_EQ(S(nested.ReplaceMacroToPathRecursive(u"%DATA%/f.ini")), "/opt/q/data/f.ini");

  EXPECT_EQ(S(Pairs({{u"%A%", u"C:\\Data\\"}}).ReplacePathToMacro(u"c:\\data\\file")), "%A%\\file");
  // The first pair that occurs wins, so the longer folder goes first.
  const CStringPairs ordered = Pairs({{u"%SUB%", u"/home/u/q/sub/"}, {u"%Q%", u"/home/u/q"}, {u"%E%", u""}});
  EXPECT_EQ(S(ordered.ReplacePathToMacro(u"/home/u/q/sub/a")), "%SUB%/a");
  EXPECT_EQ(S(ordered.ReplacePathToMacro(u"/home/u/q/b")), "%Q%/b");
  EXPECT_EQ(S(ordered.ReplacePathToMacro(u"/etc/c")), "/etc/c");
  // Round trip.
  EXPECT_EQ(S(ordered.ReplaceMacroToPathRecursive(ordered.ReplacePathToMacro(u"/home/u/q/sub/a"))),
            "/home/u/q/sub/a");
}

TEST(StringPairs, RecursiveReplacementStopsOnSelfReferringFolders) {
  // Each round puts the macro back: bounded.
  const CStringPairs growing = Pairs({{u"%A%", u"%A%/x"}});
  const UnicodeString r = growing.ReplaceMacroToPathRecursive(u"%A%");
  std::string expected = "%A%";
  for (int i = 0; i < CStringPairs::kMaxMacroRounds; ++i) expected += "/x";
  EXPECT_EQ(S(r), expected);
  // Two macros naming each other.
  const CStringPairs cycle = Pairs({{u"%A%", u"%B%"}, {u"%B%", u"%A%"}});
  const std::string c = S(cycle.ReplaceMacroToPathRecursive(u"%A%"));
  EXPECT_TRUE(c == "%A%" || c == "%B%") << c;
}

}  // namespace
