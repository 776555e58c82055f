/*
 * Checks the table definition against a fake host that logs its calls, so the tests compare both
 * the values read and the calls made for them. What the host is to answer has to be set before a
 * definition is built, because the constructor reads the record at once. Clearing the log after
 * that leaves just the calls of the step being tested.
 */
#include "host/ro/Aw_roobjectdef.h"

#include <gmock/gmock.h>

#include "host/ro/Aw_rotesthost.h"

namespace {

using namespace QxTest;
using AW::CRoObjectDef;
using ::testing::ElementsAre;
using System::UnicodeString;

class RoObjectDefTest : public RoHostTest {};

TEST_F(RoObjectDefTest, InitRecordIsCopiedWithCrossedTextsAndClampedCounts) {
  Fake().FillInit = [&](KW::CRoObjectDefInit& r) {
    EXPECT_EQ(r.Version, 8);
    EXPECT_TRUE(r.Name6.IsEmpty());
    // The five text slots in record order.
    const System::WideChar** texts = &r.Name1;
    texts[0] = u"one";
    texts[1] = u"two";
    // The record holds Name4 before Name3, so this third slot comes back as text 4 and the next
    // one as text 3.
    texts[2] = u"slot3";
    texts[3] = u"slot4";
    texts[4] = u"five";
    r.Name6 = u"six";
    r.Name7 = nullptr;
    r.Number1 = 41;
    r.Number2 = 42;
    r.Number3 = 43;
    r.Kind = 3;
    r.Flag1 = 0;
    r.Flag2 = 1;
    r.Flag3 = 1;
    r.FieldCount = 3;
    r.PrimaryKeyCount = 40;  // beyond the array
    for (int i = 0; i < 16; ++i) r.PrimaryKey[i] = i + 100;
    r.SecondaryKeyCount = -3;
    r.ListACount = 500;
    for (int i = 0; i < 128; ++i) {
      r.ListAFirst[i] = i;
      r.ListASecond[i] = 1000 + i;
    }
    r.ListBCount = 5;  // flag 1 is 0: taken as empty
    r.ListB[0] = 77;
    r.ListCCount = 99;
    for (int i = 0; i < 32; ++i) r.ListC[i] = -i;
  };
  CRoObjectDef def(0, 1);
  EXPECT_THAT(Calls(), ElementsAre("_CRoObjectDef.NewLink 100", "_CRoObjectDef.Init 100 8"));
  EXPECT_EQ(def.GetHandle(), 100);

  struct Text {
    int index;
    const char16_t* text;
  };
  for (const Text& t : {Text{1, u"one"}, Text{2, u"two"}, Text{3, u"slot4"}, Text{4, u"slot3"}, Text{5, u"five"},
                        Text{6, u"six"}, Text{7, u""}})
    EXPECT_EQ(def.GetName(t.index), UnicodeString(t.text)) << t.index;
  EXPECT_EQ(def.GetNumber1(), 41);
  EXPECT_EQ(def.GetNumber2(), 42);
  EXPECT_EQ(def.GetNumber3(), 43);
  EXPECT_EQ(def.GetKind(), 3);
  EXPECT_EQ(def.GetFlag2(), 1);
  EXPECT_EQ(def.GetFlag3(), 1);
  EXPECT_EQ(def.GetFieldCount(), 3);
  EXPECT_EQ(def.GetPrimaryKey().GetCount(), 16);
  // The last key number kept is PrimaryKey[15], 15 + 100 = 115; the count of 40 was cut to 16.
  EXPECT_EQ(def.GetPrimaryKey().at(15), 115);
  EXPECT_EQ(def.GetSecondaryKey().GetCount(), 0);
  EXPECT_EQ(def.GetListACount(), 128);
  EXPECT_EQ(def.GetListAFirst(127), 127);
  EXPECT_EQ(def.GetListASecond(127), 1127);
  EXPECT_EQ(def.GetListBCount(), 0);
  // The 77 in the record was never copied, so the entry still has its initial -1.
  EXPECT_EQ(def.GetListB(0), -1);
  EXPECT_EQ(def.GetListCCount(), 32);
  EXPECT_EQ(def.GetListC(31), -31);

  ClearLog();
}

TEST_F(RoObjectDefTest, ListBAndTextSevenAreTakenWhenGivenAndEntriesBeyondTheCountStayEmpty) {
  Fake().FillInit = [&](KW::CRoObjectDefInit& r) {
    r.Flag1 = 1;
    r.ListBCount = 2;
    r.ListB[0] = 5;
    r.ListB[1] = 6;
    r.ListB[2] = 7;
    r.ListACount = 1;
    r.ListAFirst[0] = 3;
    r.ListASecond[0] = 4;
    r.ListAFirst[1] = 9;
    r.Name7 = u"seven";
  };
  // A handle given with create flag 0 is used as it is, so Init is the first call and NewLink is
  // not made.
  CRoObjectDef def(55, 0);
  EXPECT_THAT(Calls(), ElementsAre("_CRoObjectDef.Init 55 8"));
  EXPECT_EQ(def.GetListBCount(), 2);
  EXPECT_EQ(def.GetListB(1), 6);
  EXPECT_EQ(def.GetListB(2), -1);
  EXPECT_EQ(def.GetListAFirst(0), 3);
  EXPECT_EQ(def.GetListASecond(0), 4);
  EXPECT_EQ(def.GetListAFirst(1), -1);
  EXPECT_EQ(def.GetName(7), UnicodeString(u"seven"));
  EXPECT_EQ(def.GetName(2), UnicodeString());  // a null text gives an empty one
}

TEST_F(RoObjectDefTest, FieldDefinitionsAreFetchedOnceUnlessUnnamedAndOutOfRangeRaises) {
  CRoObjectDef* def = MakeDef({{u"A", 1}, {u"", 2}, {u"C", 15}}, {}, {});
  ClearLog();
  // Equal pointers show that both calls answer from the same array element; only the first reaches
  // the host.
  EXPECT_EQ(def->GetFieldDef(0), def->GetFieldDef(0));
  EXPECT_EQ(CountOf("_CRoObjectDef.GetFieldDef"), 1);
  EXPECT_EQ(UnicodeString(def->GetFieldDef(0)->Name), UnicodeString(u"A"));
  EXPECT_EQ(def->GetFieldDef(2)->Kind, 15);

  // A field the host leaves unnamed is asked for again.
  ClearLog();
  // The fake turns the empty name into a null Name, the mark of an unfetched field, so both calls
  // go to the host.
  def->GetFieldDef(1);
  def->GetFieldDef(1);
  EXPECT_EQ(CountOf("_CRoObjectDef.GetFieldDef 900 1"), 2);

  // The initial state of a record.
  AW::CRoFieldDef fresh;
  EXPECT_EQ(fresh.Value0, 2);
  EXPECT_EQ(fresh.Value4, -1);
  EXPECT_EQ(fresh.Value44, -1);
  EXPECT_EQ(fresh.Name, nullptr);

  ClearLog();
  // With 3 fields the valid numbers are 0 to 2, so 3 is the first one too high. The range check
  // throws before the host is called, which keeps the log empty.
  for (int field : {-1, 3, 1000}) EXPECT_THROW(def->GetFieldDef(field), System::Sysutils::ERangeError) << field;
  EXPECT_TRUE(Calls().empty());
}

TEST_F(RoObjectDefTest, FieldNumbersAreAskedEveryTimeAndPassedOn) {
  CRoObjectDef* def = MakeDef({{u"A", 1}, {u"B", 1}}, {}, {});
  ClearLog();
  EXPECT_EQ(def->GetFieldNo(u"B"), 1);
  EXPECT_EQ(def->GetFieldNo(u"B"), 1);
  EXPECT_EQ(def->GetFieldNo(u"NONE"), -1);
  // No answer is kept, not even for a repeated name: two calls for B and one for NONE make three.
  EXPECT_EQ(CountOf("_CRoObjectDef.GetFieldNo 900"), 3);
}

TEST_F(RoObjectDefTest, EntriesCreateOverTheHandleAndDeleteWithoutDelLink) {
  auto newObject = reinterpret_cast<AW::RoEntry::NewObject>(KW::GetFunction("CRoObjectDef", "NewObject"));
  auto delObject = reinterpret_cast<AW::RoEntry::DelObject>(KW::GetFunction("CRoObjectDef", "DelObject"));
  ASSERT_TRUE(newObject && delObject);
  void* def = newObject(77);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(static_cast<CRoObjectDef*>(def)->GetHandle(), 77);
  delObject(def);
  delObject(nullptr);
  EXPECT_THAT(Calls(), ElementsAre("_CRoObjectDef.Init 77 8"));

  // One the add-in made releases its link.
  { CRoObjectDef own(0, 1); }
  // The handle is 100 because newObject(77) took none from the fake's counter; the link is
  // released at the closing brace of the block.
  EXPECT_EQ(CountOf("_CRoObjectDef.DelLink 100"), 1);
}

}  // namespace
