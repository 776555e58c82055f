/*
 * Checks that CRoRecord and its base ARoObject make the expected host calls for links, fields,
 * references and dumps. The fake host keeps field values by object handle and field number and
 * logs each call as text. Most records are built with a fixed handle and create flag 0, so no
 * NewLink appears in their logs. Where a test compares the log exactly, it clears it right before
 * the step in question.
 */
#include "host/ro/Aw_roobject.h"

#include <gmock/gmock.h>

#include "host/ro/Aw_rotesthost.h"

namespace {

using namespace QxTest;
using AW::ARoObject;
using AW::CRoRecord;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using System::TDateTime;
using System::UnicodeString;

class RoRecordTest : public RoHostTest {};

TEST_F(RoRecordTest, LinkingFollowsHandleAndCreateFlagAndOnlyLinkedObjectsReleaseTheirLink) {
  struct Case {
    int32_t handle;
    int createFlag;
    std::vector<std::string> calls;
    int32_t kept;
  };
  // The three cases are a new link, an existing handle that wins over the flag, and no link at
  // all.
  for (const Case& c : {Case{0, 1, {"_CRoRecord.NewLink 100"}, 100}, Case{7, 1, {}, 7}, Case{0, 0, {}, 0}}) {
    ClearLog();
    // Set again for each case, so the handle that a new link receives is known to be 100.
    Fake().NextHandle = 100;
    auto* record = new CRoRecord(c.handle, c.createFlag);
    EXPECT_EQ(Calls(), c.calls) << c.handle << "/" << c.createFlag;
    EXPECT_EQ(record->GetHandle(), c.kept);
    ClearLog();
    delete record;
    // DelLink is expected exactly when the record kept a handle other than 0.
    const std::vector<std::string> released =
        c.kept ? std::vector<std::string>{"_ARoObject.DelLink " + std::to_string(c.kept)} : std::vector<std::string>{};
    EXPECT_EQ(Calls(), released) << c.handle << "/" << c.createFlag;
  }

  // The host deletes its objects through "DelObject": no "DelLink" goes back.
  auto newObject = reinterpret_cast<AW::RoEntry::NewObject>(KW::GetFunction("CRoRecord", "NewObject"));
  auto delObject = reinterpret_cast<AW::RoEntry::DelObject>(KW::GetFunction("ARoObject", "DelObject"));
  ASSERT_TRUE(newObject && delObject);
  ClearLog();
  void* made = newObject(33);
  // The entry returns a void pointer that stands for an ARoObject, so the cast goes to that type
  // first. The dynamic_cast then proves the real class.
  EXPECT_EQ(static_cast<ARoObject*>(made)->GetHandle(), 33);
  EXPECT_NE(dynamic_cast<CRoRecord*>(static_cast<ARoObject*>(made)), nullptr);
  // The record still has handle 33 here, yet no DelLink may appear. The null pointer after it must
  // pass without effect.
  delObject(made);
  delObject(nullptr);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(RoRecordTest, DatesReadNullAsZeroWithOneCallAndZeroClearsTheField) {
  CRoRecord record(5, 0);
  // Field 3 of object 5 gets a value while field 2 is never set, so field 2 reads as null.
  Fake().Values[5][3] = System::Variant(45000.25);
  struct Read {
    TDateTime (ARoObject::*get)(int);
    int field;
    double expected;
    std::vector<std::string> calls;
  };
  for (const Read& r : {Read{&ARoObject::GetDate, 2, 0.0, {"_ARoObject.IsNull 5 2"}},
                        Read{&ARoObject::GetTime, 2, 0.0, {"_ARoObject.IsNull 5 2"}},
                        Read{&ARoObject::GetDateTime, 2, 0.0, {"_ARoObject.IsNull 5 2"}},
                        Read{&ARoObject::GetDate, 3, 45000.25, {"_ARoObject.IsNull 5 3", "_ARoObject.GetDateTime 5 3 0"}},
                        Read{&ARoObject::GetTime, 3, 45000.25, {"_ARoObject.IsNull 5 3", "_ARoObject.GetDateTime 5 3 1"}},
                        Read{&ARoObject::GetDateTime, 3, 45000.25,
                             {"_ARoObject.IsNull 5 3", "_ARoObject.GetDateTime 5 3 2"}}}) {
    ClearLog();
    // GetDate and GetTime both expect the full 45000.25: the fake ignores the part asked for, and
    // the getters cut nothing off themselves.
    EXPECT_EQ(double((record.*r.get)(r.field)), r.expected);
    EXPECT_EQ(Calls(), r.calls);
  }

  struct Write {
    void (ARoObject::*set)(int, const TDateTime&);
    double value;
    std::string call;
  };
  // Value 0 must arrive as Clear through all three setters. For other values the log shows the
  // days times a million, so 0.5 appears as 500000.
  for (const Write& w : {Write{&ARoObject::SetDate, 0.0, "_ARoObject.Clear 5 3"},
                         Write{&ARoObject::SetTime, 0.0, "_ARoObject.Clear 5 3"},
                         Write{&ARoObject::SetDateTime, 0.0, "_ARoObject.Clear 5 3"},
                         Write{&ARoObject::SetTime, 0.5, "_ARoObject.SetDateTime 5 3 500000"},
                         Write{&ARoObject::SetDate, 45001.0, "_ARoObject.SetDateTime 5 3 45001000000"},
                         Write{&ARoObject::SetDateTime, -1.5, "_ARoObject.SetDateTime 5 3 -1499999"}}) {
    ClearLog();
    (record.*w.set)(3, TDateTime(w.value));
    EXPECT_THAT(Calls(), ElementsAre(w.call)) << w.value;
  }
  // A cleared date and time read back as 0, so their sum stays 0.
  record.SetDate(3, TDateTime(0.0));
  record.SetTime(4, TDateTime(0.0));
  EXPECT_EQ(double(record.GetDate(3)) + double(record.GetTime(4)), 0.0);
}

TEST_F(RoRecordTest, GettersAndSettersCallTheirHostFunctionLookedUpOnce) {
  CRoRecord record(6, 0);
  record.SetInteger(1, -12);
  // 1LL << 40 does not fit in 32 bits, so a narrowing anywhere on the way would change the value
  // read back.
  record.SetInt64(2, 1LL << 40);
  record.SetBoolean(3, true);
  record.SetAMemo(4, System::AnsiString("memo"));
  EXPECT_EQ(record.GetInteger(1), -12);
  EXPECT_EQ(record.GetInteger(1), -12);
  EXPECT_EQ(record.GetInt64(2), 1LL << 40);
  EXPECT_TRUE(record.GetBoolean(3));
  EXPECT_EQ(record.GetAMemo(4), System::AnsiString("memo"));
  EXPECT_EQ(record.GetAString(4), System::AnsiString("memo"));
  EXPECT_EQ(record.GetString(1), UnicodeString(u"-12"));
  // Field 9 was never written, so its variant is null.
  EXPECT_TRUE(record.GetVariant(9).IsNull());
  EXPECT_FALSE(record.IsNull(1));
  record.Clear(1);
  EXPECT_TRUE(record.IsNull(1));
  record.Save(true);
  EXPECT_EQ(CountOf("_ARoObject.Save 6 1"), 1);
  EXPECT_EQ(CountOf("_ARoObject.GetInteger 6 1"), 2);
  // Two reads made two host calls but needed one lookup, because the function object is static.
  EXPECT_EQ(Functions().LookupCount("_ARoObject.GetInteger"), 1);
}

TEST_F(RoRecordTest, SetAStringPassesACopyUpToTheFirstNulAndSetAMemoTheCallersString) {
  CRoRecord record(6, 0);
  // The length must be given, since construction from the bare literal would stop at the NUL.
  const System::AnsiString text("ab\0cd", 5);
  ASSERT_EQ(text.Length(), 5);
  record.SetAString(1, text);
  // The address tells the two setters apart: SetAString passes a temporary copy, SetAMemo the
  // caller's own string. The content is compared through LastAStringValue because that copy no
  // longer exists after the call.
  EXPECT_NE(Fake().LastAString, &text);
  EXPECT_EQ(Fake().LastAStringValue, System::AnsiString("ab"));
  record.SetAMemo(2, text);
  EXPECT_EQ(Fake().LastAString, &text);
  EXPECT_EQ(Fake().LastAStringValue.Length(), 5);
}

TEST_F(RoRecordTest, FieldNumberByNameAsksTwiceAndAnUnknownNameRaisesNamingTableAndField) {
  MakeDef({{u"K_ID", 1}, {u"F_NO", 1}}, {0}, {}, u"EI_FACILITY");
  CRoRecord record(8, 0);
  ClearLog();
  EXPECT_EQ(record.GetFieldNo(u"F_NO"), 1);
  // 900 is the handle of the fake's definition: the first call fetches the definition, the second
  // asks it for the number.
  EXPECT_THAT(Calls(), ElementsAre("_ARoObject.GetObjectDef 8", "_CRoObjectDef.GetFieldNo 900"));

  // Both ways of using a name must raise the same kind of error, directly and through IsNull by
  // name.
  for (auto call : {std::function<void()>([&] { record.GetFieldNo(u"F_MISSING"); }),
                    std::function<void()>([&] { record.IsNull(u"F_MISSING"); })}) {
    ClearLog();
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (System::Sysutils::Exception& e) {
      // The message is 16-bit text and is converted to UTF-8 so that HasSubstr can search it.
      const std::string message = System::UTF8String(e.Message).c_str();
      EXPECT_THAT(message, HasSubstr("EI_FACILITY"));
      EXPECT_THAT(message, HasSubstr("F_MISSING"));
    }
    // The name failed to resolve, so no null test may have been sent to the host.
    EXPECT_EQ(CountOf("_ARoObject.IsNull"), 0);
  }

  // No definition from the host.
  Fake().Def = nullptr;
  // RequireObjectDef raises here, before a field number is even asked for.
  EXPECT_THROW(record.GetFieldNo(u"F_NO"), System::Sysutils::Exception);
}

TEST_F(RoRecordTest, ReferencesPassHandlesAndContainersComeOnlyAsContainers) {
  CRoRecord record(10, 0);
  CRoRecord other(11, 0);
  AW::CRoContainer list(12, 0);
  // References are planted under the pair of record handle and reference number; reference 2 stays
  // unset and so reads as null.
  Fake().References[{10, 0}] = &other;
  Fake().References[{10, 1}] = &list;
  EXPECT_EQ(record.GetObject(0), &other);
  EXPECT_EQ(record.GetObject(2), nullptr);
  EXPECT_EQ(record.GetContainer(1), &list);
  EXPECT_EQ(record.GetContainer(0), nullptr);  // a record is no list
  ClearLog();
  record.SetObject(3, &other);
  record.SetObject(4, nullptr);
  // The log shows the other record's handle 11, and 0 where null was passed.
  EXPECT_THAT(Calls(), ElementsAre("_CRoRecord._SetObject 10 3 11", "_CRoRecord._SetObject 10 4 0"));
}

TEST_F(RoRecordTest, DumpsWriteHeaderKeysAndFieldsLeavingOutKinds14To18) {
  struct Case {
    int kind;
    std::vector<int32_t> secondary;
    std::string key;
  };
  // Secondary key {2} reads F_NO as "x". In {2, 3} the null field F_NULL adds an empty text, so a
  // null key field still takes its place in the key.
  for (const Case& c : {Case{0, {}, "T : {PK : [\"1\"]}"}, Case{2, {2}, "T.S : {PK : [\"1\"], SK : [\"x\"]}"},
                        Case{3, {2, 3}, "T.L : {PK : [\"1\"], SK : [\"x\",\"\"]}"}}) {
    // F_BLOB has kind 15 and holds a value, which must not show up in the dump.
    MakeDef({{u"K_ID", 1}, {u"F_BLOB", 15}, {u"F_NO", 1}, {u"F_NULL", 1}}, {0}, c.secondary, u"T", c.kind);
    CRoRecord record(20, 0);
    // Stored as a number: the key dump shows "1" in quotes because keys are read as texts, while
    // the field dump shows a bare 1.
    Fake().Values[20][0] = System::Variant(1);
    Fake().Values[20][1] = System::Variant(UnicodeString(u"hidden"));
    Fake().Values[20][2] = System::Variant(UnicodeString(u"x"));
    EXPECT_EQ(DumpOf([&](BTL::COutStream& out) { record.DumpKey(out); }), c.key);
    // Takes everything before the first " : ", for example "T.S", as the header that both dumps
    // share.
    const std::string header = c.key.substr(0, c.key.find(" : "));
    EXPECT_EQ(DumpOf([&](BTL::COutStream& out) { record.Dump(out); }),
              header + " : {K_ID:1,,F_NO:\"x\",F_NULL:NULL}\r\n");
    // The left-out field is not just hidden from the output; its value is never requested.
    EXPECT_EQ(CountOf("_ARoObject.GetVariant 20 1"), 0);
    // With the handle back at 0 the destructor sends no DelLink for object 20.
    record.ResetHandle();
  }

  // The key of an object: the primary key's fields as 16-bit texts.
  CRoRecord record(20, 0);
  AW::CRoKey key;
  // These two values must vanish, because GetKey replaces the contents. The definition of the last
  // case is still in place, and its primary key is field 0 alone, so one value remains.
  key << 99 << 98;
  record.GetKey(key);
  ASSERT_EQ(key.GetCount(), 1);
  EXPECT_EQ(key[0].Type(), UTL::vdtWString);
  EXPECT_EQ(key[0].ToString(), UnicodeString(u"1"));
  record.ResetHandle();
}

}  // namespace
