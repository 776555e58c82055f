/*
 * Checks the map between ids and texts, then the string lists that carry ids as objects. The map
 * tests look at results both with and without a built index, because changes take different paths
 * in the two states. The list tests share a fixture that counts live objects of a foreign class,
 * so that a replaced object which should have been freed, or should have survived, shows up in the
 * count.
 */
#include "base/Btl_str_ci64strmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using BTL::CI64StrMap;
using BTL::TStringIdPairList;

// Counts live objects; placed on lines as objects of another class than the id objects.
class TCounted : public System::TObject {
  PLATFORM_CLASS(TCounted, System::TObject, "TCounted")

 public:
  // One counter for the whole class; the fixture sets it to 0 before a test so that earlier tests
  // cannot influence it.
  static inline int sAlive = 0;
  TCounted() { ++sAlive; }
  ~TCounted() override { --sAlive; }
};

struct IdLists : testing::Test {
  void SetUp() override { TCounted::sAlive = 0; }
  // Runs after the test body's local lists are gone, so a foreign object still counted here was
  // never freed.
  void TearDown() override { EXPECT_EQ(TCounted::sAlive, 0); }
};

std::vector<UnicodeString> Lines(TStrings* list) {
  std::vector<UnicodeString> out;
  for (int i = 0; i < list->Count(); ++i) out.push_back(list->Strings(i));
  return out;
}

TEST(I64StrMap, AddReplacesAndLookupsFollowTheCurrentTexts) {
  // The lookup in the second round builds the index before the text changes, so the second Add has
  // to correct it; in the first round the index is built later, from the final texts.
  for (bool indexFirst : {false, true}) {
    SCOPED_TRACE(indexFirst);
    CI64StrMap map;
    map.Add(5, u"A");
    if (indexFirst) {
      EXPECT_EQ(map.Find(u"A"), 5);
    }
    map.Add(5, u"B");
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map.GetString(5), u"B");
    // 99 is a marker: a failed GetKey must not write to it.
    __int64 id = 99;
    EXPECT_FALSE(map.GetKey(id, u"A"));
    EXPECT_EQ(id, 99);
    EXPECT_EQ(map.Find(u"B"), 5);
    EXPECT_EQ(map.Find(u"b"), 0);
  }
}

TEST(I64StrMap, SharedTextsFindTheLargestOrTheLastAdded) {
  CI64StrMap map;
  map.Add(1, u"X");
  map.Add(2, u"X");
  EXPECT_EQ(map.Find(u"X"), 2);
  map.Erase(2);
  EXPECT_EQ(map.Find(u"X"), 1);
  // 0 is smaller than 1, so finding it shows that the latest Add wins over the larger id.
  map.Add(0, u"X");  // the last added wins while the index lives
  EXPECT_EQ(map.Find(u"X"), 0);
  // Moving the found id away leaves the text to the other id holding it.
  map.Add(3, u"X");
  // X pointed to 3; after the change it falls back to 1, the largest id that still holds it.
  map.Add(3, u"Y");
  __int64 id = -1;
  EXPECT_TRUE(map.GetKey(id, u"X"));
  EXPECT_EQ(map.GetString(id), u"X");
  EXPECT_EQ(map.Find(u"Y"), 3);
  map.Delete(u"Y");
  EXPECT_FALSE(map.Contains(3));
  map.Delete(u"nothing");
  EXPECT_EQ(map.GetCount(), 2);
}

TEST(I64StrMap, AbsentIdsAndEntryCreation) {
  CI64StrMap map;
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetString(7), u"");
  EXPECT_EQ(map.GetCount(), 0);
  map.Add(8, u"");
  EXPECT_EQ(map.Find(u""), 8);
  const CI64StrMap& view = map;
  // Reading through operator[] creates the entry for 7, hence the count of 2, whereas GetString(7)
  // above left the map empty.
  EXPECT_EQ(view[7], u"");
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_EQ(map.Find(u""), 8);  // rebuilt: the largest id with the empty text
  EXPECT_EQ(map.Erase(7), 1);
  EXPECT_EQ(map.Erase(7), 0);
}

TEST(I64StrMap, CopiesAreIndependent) {
  CI64StrMap a;
  a.Add(1, u"one");
  // Builds the index of a before the copies are made, so they are taken from a map in that state.
  a.Find(u"one");
  CI64StrMap b(a);
  CI64StrMap c(&a);
  CI64StrMap d(static_cast<const CI64StrMap*>(nullptr));
  // Changing the source afterwards must not reach b and c.
  a.Add(1, u"uno");
  EXPECT_EQ(b.Find(u"one"), 1);
  EXPECT_EQ(c.GetString(1), u"one");
  EXPECT_TRUE(d.IsEmpty());
  d = a;
  EXPECT_EQ(d.Find(u"uno"), 1);
  d = &d;
  EXPECT_EQ(d.GetCount(), 1);
  d = static_cast<const CI64StrMap*>(nullptr);
  EXPECT_TRUE(d.IsEmpty());
  // The lookup of "uno" above had built an index; the assignment of null must drop it, or 1 would
  // still be found.
  EXPECT_EQ(d.Find(u"uno"), 0);
}

TEST(I64StrMap, TextsInIdOrder) {
  CI64StrMap map;
  map.Add(2, u"b");
  map.Add(1, u"a c");
  EXPECT_EQ(map.GetCommaText(), u"\"a c\",b");
  TStringList list;
  // AddStringsTo keeps this line, GetStrings further down clears it.
  list.Add(u"x");
  map.AddStringsTo(&list);
  EXPECT_EQ(Lines(&list), (std::vector<UnicodeString>{u"x", u"a c", u"b"}));
  EXPECT_EQ(list.UpdateCount(), 0);
  map.GetStrings(&list);
  EXPECT_EQ(Lines(&list), (std::vector<UnicodeString>{u"a c", u"b"}));
}

TEST_F(IdLists, PairsGoIntoListsAndBack) {
  CI64StrMap map;
  map.Add(20, u"twenty");
  map.Add(10, u"ten");
  map.Add(0, u"none");

  TStringIdPairList pairs;
  pairs.Add(u"old");
  map.GetStringIdPairs(&pairs);
  // Order follows the ids 0, 10, 20 and not the order of adding; the earlier line "old" is gone.
  EXPECT_EQ(Lines(&pairs), (std::vector<UnicodeString>{u"none", u"ten", u"twenty"}));
  EXPECT_EQ(pairs.Objects(0), nullptr);
  EXPECT_EQ(pairs.getId(1), 10);
  EXPECT_EQ(pairs.getId(2), 20);

  auto plain = std::make_unique<TStringList>();
  map.AddStringIdPairsTo(plain.get());
  // The list was created without ownership, and adding pairs switched it on, so the list frees the
  // id objects.
  EXPECT_TRUE(plain->OwnsObjects());
  EXPECT_EQ(BTL::GetIdAt(plain.get(), 2), 20);
  EXPECT_EQ(BTL::GetIdAt(plain.get(), -1), 0);

  CI64StrMap back;
  back.Add(99, u"gone");
  // Skipping 10 leaves 0 and 20, and the earlier entry 99 is cleared. The call with 0 below drops
  // "none" instead and leaves 10 and 20.
  back.SetStringIdPairs(&pairs, 10);
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetString(0), u"none");
  EXPECT_EQ(back.GetString(20), u"twenty");
  back.SetStringIdPairs(plain.get(), 0);
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetString(10), u"ten");

  // A later line with the same id wins.
  pairs.AddStringIdPair(u"TEN", 10);
  // No line has id -1, so nothing is skipped and the line "TEN" overwrites "ten".
  back.SetStringIdPairs(&pairs, -1);
  EXPECT_EQ(back.GetString(10), u"TEN");
}

TEST_F(IdLists, LinesWithoutIdsGiveAnEmptyMapWhenZeroIsSkipped) {
  TStringList list;
  list.Add(u"a");
  list.Add(u"b");
  CI64StrMap map;
  // Both lines read as id 0, which is the id to skip.
  map.SetStringIdPairs(&list, 0);
  EXPECT_TRUE(map.IsEmpty());
  BTL::AddStringIdPair(&list, u"c", 0);
  EXPECT_EQ(list.Objects(2), nullptr);
  EXPECT_EQ(BTL::GetIdAt(&list, 2), 0);
}

TEST_F(IdLists, ForeignObjectsAreNoIds) {
  auto list = std::make_unique<TStringList>();
  auto* foreign = new TCounted();
  list->AddObject(u"f", foreign);
  EXPECT_EQ(BTL::GetIdAt(list.get(), 0), 0);
  // The single line has index 0; unlike -1, an index past the end raises the list's error.
  EXPECT_THROW(BTL::GetIdAt(list.get(), 1), System::Classes::EStringListError);

  // The caller owned the foreign object: it is replaced, not freed.
  BTL::SetIdAt(list.get(), 0, 7);
  EXPECT_EQ(BTL::GetIdAt(list.get(), 0), 7);
  EXPECT_EQ(TCounted::sAlive, 1);
  // SetIdAt took the object off the line without freeing it, so the test has to.
  delete foreign;
  // The line now holds an id object, which is changed in place rather than replaced.
  BTL::SetIdAt(list.get(), 0, 8);
  EXPECT_EQ(BTL::GetIdAt(list.get(), 0), 8);

  // Owned before the call: the replaced object is freed.
  list->AddObject(u"g", new TCounted());
  // The first SetIdAt switched ownership on, so this time the counted object is the list's to
  // free.
  BTL::SetIdAt(list.get(), 1, 9);
  EXPECT_EQ(TCounted::sAlive, 0);
  EXPECT_EQ(BTL::GetIdAt(list.get(), 1), 9);

  TStringIdPairList pairs;
  pairs.AddObject(u"h", new TCounted());
  EXPECT_EQ(pairs.getId(0), 0);
  pairs.setId(0, 4);
  EXPECT_EQ(TCounted::sAlive, 0);
  EXPECT_EQ(pairs.getId(0), 4);
  pairs.setId(0, 5);
  EXPECT_EQ(pairs.getId(0), 5);
  pairs.Add(u"bare");
  // The line has no object yet, so there is nothing to replace and a new id object is attached.
  pairs.setId(1, 6);
  EXPECT_EQ(pairs.getId(1), 6);
  EXPECT_THROW(pairs.getId(2), System::Classes::EStringListError);
}

TEST_F(IdLists, TheListFreesItsIdObjects) {
  // Run under the sanitizer build: a leaked or doubly freed id object fails there.
  auto pairs = std::make_unique<TStringIdPairList>();
  for (int i = 1; i <= 5; ++i) pairs->AddStringIdPair(UnicodeString(i), i);
  pairs->AddObject(u"counted", new TCounted());
  // Removes the line with id 1, so id 2 moves to index 0; the next call removes the counted
  // object's line and thereby frees it.
  pairs->Delete(0);
  pairs->Delete(pairs->Count() - 1);
  EXPECT_EQ(TCounted::sAlive, 0);
  EXPECT_EQ(pairs->getId(0), 2);
  pairs->AddObject(u"counted", new TCounted());
  // Destroying the list must free what is left on its lines: the id objects 2 to 5 and the second
  // counted object.
  pairs.reset();
  EXPECT_EQ(TCounted::sAlive, 0);
}

}  // namespace
