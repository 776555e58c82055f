/*
 * Checks the list and copier wrappers against a fake host that logs each call as text and hands
 * out handles starting at 100. The tests compare the log with the expected calls, which shows both
 * the order of calls and which handle or 0 was passed. Entries are fetched by name from the export
 * map and called as the host would call them, so registration, signature and virtual dispatch are
 * covered together.
 */
#include "host/ro/Aw_rocontainer.h"

#include <gmock/gmock.h>

#include "host/ro/Aw_rotesthost.h"

namespace {

using namespace QxTest;
using AW::ARoObject;
using AW::CRoContainer;
using AW::CRoDbToDbDataCopier;
using AW::CRoRecord;
using ::testing::ElementsAre;
using System::UnicodeString;

class RoContainerTest : public RoHostTest {};

TEST_F(RoContainerTest, ItemsAreCountedReadAndAddedByHandle) {
  // Allocated on the heap so that the test decides when the destructor runs and can look at the
  // log right after it.
  auto* owned = new CRoContainer(0, 1);
  CRoContainer& list = *owned;
  EXPECT_THAT(Calls(), ElementsAre("_CRoContainer.NewLink 100"));
  // Flag 0 adopts handle 41 without a link call, so the log still holds only the list's own.
  CRoRecord item(41, 0);
  Fake().Items[100] = {&item};
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetItem(0), &item);
  // One past the end: the fake answers null, and the wrapper passes that on.
  EXPECT_EQ(list.GetItem(1), nullptr);
  ClearLog();
  list.AddItem(&item);
  list.AddItem(nullptr);
  EXPECT_THAT(Calls(), ElementsAre("_CRoContainer.AddItem 100 41", "_CRoContainer.AddItem 100 0"));

  // Released through "_ARoObject", as every record object.
  ClearLog();
  delete owned;
  EXPECT_THAT(Calls(), ElementsAre("_ARoObject.DelLink 100"));
}

TEST_F(RoContainerTest, DumpListsTheItemsKeysWithNullForAMissingItem) {
  // Both fields form the primary key, so each key in the dump has two parts.
  MakeDef({{u"K_ID", 1}, {u"F_NO", 1}}, {0, 1}, {}, u"EI_CIRCUIT", 3);
  CRoContainer list(50, 0);
  CRoRecord first(51, 0), third(53, 0);
  // Only the first key field gets a value; the second stays unset and is expected as an empty
  // string, giving ["7",""].
  Fake().Values[50][0] = System::Variant(7);
  Fake().Values[51][0] = System::Variant(1);
  Fake().Values[51][1] = System::Variant(UnicodeString(u"a"));
  Fake().Values[53][0] = System::Variant(3);
  struct Case {
    std::vector<ARoObject*> items;
    std::string dump;
  };
  // The empty list checks that the brackets still appear; the second case puts the null between
  // two items to show that separators follow the position and not the number of items present.
  for (const Case& c : {Case{{}, "EI_CIRCUIT.L : {Key : [\"7\",\"\"],Items : []}\r\n"},
                        Case{{&first, nullptr, &third},
                             "EI_CIRCUIT.L : {Key : [\"7\",\"\"],Items : [[\"1\",\"a\"],NULL,[\"3\",\"\"]]}\r\n"}}) {
    Fake().Items[50] = c.items;
    EXPECT_EQ(DumpOf([&](BTL::COutStream& out) { list.Dump(out); }), c.dump);
  }
  // Its key line is the plain object's.
  EXPECT_EQ(DumpOf([&](BTL::COutStream& out) { list.DumpKey(out); }), "EI_CIRCUIT.L : {Key : [\"7\",\"\"]}");
}

// A copier that replaces one step and still calls the host's.
class CountingCopier : public CRoDbToDbDataCopier {
 public:
  using CRoDbToDbDataCopier::CRoDbToDbDataCopier;
  int32_t DoCopyFields(ARoObject* source, ARoObject* destination) override {
    ++Calls;
    // The fake answers 13 for this step, so 113 proves that the override ran and that the host's
    // result came back through it.
    return CRoDbToDbDataCopier::DoCopyFields(source, destination) + 100;
  }
  int Calls = 0;
};

TEST_F(RoContainerTest, CopierStepsReachTheHostThroughTheEntriesWithHandles) {
  CountingCopier copier(60, 0);
  CRoRecord source(61, 0), destination(62, 0);
  // The export map returns an untyped function address, so the cast must name the exact entry
  // type; a wrong one compiles but makes the call undefined.
  auto copyRecord = reinterpret_cast<AW::RoEntry::DoCopyRecord>(KW::GetFunction("CRoDbToDbDataCopier", "DoCopyRecord"));
  auto after = reinterpret_cast<AW::RoEntry::CopyPair>(KW::GetFunction("CRoDbToDbDataCopier", "DoAfterCopyRecord"));
  auto fields = reinterpret_cast<AW::RoEntry::CopyPair>(KW::GetFunction("CRoDbToDbDataCopier", "DoCopyFields"));
  auto refs = reinterpret_cast<AW::RoEntry::CopyPair>(KW::GetFunction("CRoDbToDbDataCopier", "DoCopyReferences"));
  auto ref = reinterpret_cast<AW::RoEntry::DoCopyReference>(KW::GetFunction("CRoDbToDbDataCopier", "DoCopyReference"));
  auto commit = reinterpret_cast<AW::RoEntry::BeforeCommit>(KW::GetFunction("CRoDbToDbDataCopier", "BeforeCommit"));
  ASSERT_TRUE(copyRecord && after && fields && refs && ref && commit);

  EXPECT_EQ(copyRecord(&copier, &source, true), 11);
  // A null destination must arrive as handle 0, visible as the last number in the log.
  EXPECT_EQ(after(&copier, &source, nullptr), 12);
  EXPECT_EQ(after(&copier, &source, &destination), 12);
  EXPECT_EQ(fields(&copier, &source, &destination), 113);
  EXPECT_EQ(refs(&copier, &source, &destination), 14);
  EXPECT_EQ(ref(&copier, &source, &destination, 4), 15);
  EXPECT_EQ(commit(&copier), 16);
  // Guards against the override being reached by one of the other steps, or twice.
  EXPECT_EQ(copier.Calls, 1);
  EXPECT_THAT(Calls(), ElementsAre("_CRoDbToDbDataCopier.DoCopyRecord 60 61 1",
                                   "_CRoDbToDbDataCopier.DoAfterCopyRecord 60 61 0",
                                   "_CRoDbToDbDataCopier.DoAfterCopyRecord 60 61 62",
                                   "_CRoDbToDbDataCopier.DoCopyFields 60 61 62",
                                   "_CRoDbToDbDataCopier.DoCopyReferences 60 61 62",
                                   "_CRoDbToDbDataCopier.DoCopyReference 60 61 62 4",
                                   "_CRoDbToDbDataCopier.BeforeCommit 60"));
}

TEST_F(RoContainerTest, CopierLifecycleLinksAndReleasesOnlyItsOwn) {
  auto newObject = reinterpret_cast<AW::RoEntry::NewObject>(KW::GetFunction("CRoDbToDbDataCopier", "NewObject"));
  auto delObject = reinterpret_cast<AW::RoEntry::DelObject>(KW::GetFunction("CRoDbToDbDataCopier", "DelObject"));
  ASSERT_TRUE(newObject && delObject);
  void* hosted = newObject(70);
  EXPECT_EQ(static_cast<CRoDbToDbDataCopier*>(hosted)->GetHandle(), 70);
  delObject(hosted);
  // The object wrapped a handle the host supplied, so neither creating nor deleting it may link or
  // release anything.
  EXPECT_TRUE(Calls().empty());
  { CRoDbToDbDataCopier own(0, 1); }
  // The scope above links its own handle and must release the same one at its end.
  EXPECT_THAT(Calls(), ElementsAre("_CRoDbToDbDataCopier.NewLink 100", "_CRoDbToDbDataCopier.DelLink 100"));

  auto newContainer = reinterpret_cast<AW::RoEntry::NewObject>(KW::GetFunction("CRoContainer", "NewObject"));
  auto delRoObject = reinterpret_cast<AW::RoEntry::DelObject>(KW::GetFunction("ARoObject", "DelObject"));
  ASSERT_TRUE(newContainer && delRoObject);
  ClearLog();
  void* list = newContainer(71);
  // The void pointer has to be read back as ARoObject first, the type it was produced as; only
  // then can dynamic_cast confirm the real class.
  EXPECT_NE(dynamic_cast<CRoContainer*>(static_cast<ARoObject*>(list)), nullptr);
  delRoObject(list);
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
