/*
 * Runs the client dataset through whole sequences of calls on tiny tables and compares the
 * resulting row order as comma-joined text. Define supplies three columns, and Fill opens the
 * dataset with five rows whose names differ in case, so that case-sensitive and case-insensitive
 * orders give different ID lists. Tests about definitions or persistent fields build their own
 * structure instead, because that must exist before CreateDataSet is called.
 */
#include "platform/data/Data_client.h"

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_strings.h"
#include "testsupport/DataRows.h"
#include "testsupport/TestPrint.h"

namespace {

using namespace Data::Db;
using QxTest::Column;
using QxTest::Add;

void Define(TClientDataSet& c) {
  c.FieldDefs().Add(u"ID", ftInteger);
  c.FieldDefs().Add(u"NAME", ftString, 20);
  c.FieldDefs().Add(u"GRP", ftInteger);
}

// (1 b 2) (2 A 1) (3 c 1) (4 a 2) (5 B 1); texts collate a A b B c.
void Fill(TClientDataSet& c) {
  Define(c);
  c.CreateDataSet();
  Add(c, 1, u"b", 2);
  Add(c, 2, u"A", 1);
  Add(c, 3, u"c", 1);
  Add(c, 4, u"a", 2);
  Add(c, 5, u"B", 1);
}

std::string Names(System::Classes::TStrings& list) {
  std::string s;
  for (int i = 0; i < list.Count(); ++i) {
    if (i) s += ",";
    s += list.Strings(i).ToUtf8();
  }
  return s;
}

// Case-sensitively the names sort a A b B c, which is 4,2,1,5,3. Ignoring case, a ties with A and
// b with B, and the order of addition decides: 2 before 4, 1 before 5. In the last case group 2
// comes first with a and b (4,1), then group 1 with A, B and c (2,5,3).
TEST(ClientDataSet, AddIndexWithDescendingAndCaseInsensitiveFields) {
  struct Case {
    const char16_t* fields;
    TIndexOptions options;
    const char16_t* desc;
    const char16_t* caseIns;
    const char* ids;
  } cases[] = {
      {u"NAME", {}, u"", u"", "4,2,1,5,3"},
      {u"NAME", {}, u"NAME", u"", "3,5,1,2,4"},
      {u"NAME", TIndexOptions() << ixDescending, u"", u"", "3,5,1,2,4"},
      {u"NAME", {}, u"", u"NAME", "2,4,1,5,3"},
      {u"NAME", TIndexOptions() << ixCaseInsensitive, u"", u"", "2,4,1,5,3"},
      {u"GRP;NAME", {}, u"GRP", u"NAME", "4,1,2,5,3"},
  };
  for (const Case& c : cases) {
    TClientDataSet ds(nullptr);
    Fill(ds);
    ds.AddIndex(u"IX", c.fields, c.options, c.desc, c.caseIns, 1);
    ds.SetIndexName(u"IX");
    EXPECT_EQ(Column(ds, u"ID"), c.ids) << System::UnicodeString(c.fields).ToUtf8();
  }
}

TEST(ClientDataSet, DefaultOrderIsTheOrderOfAddition) {
  TClientDataSet ds(nullptr);
  Fill(ds);
  ds.AddIndex(u"BYNAME", u"NAME", {});
  ds.First();
  ds.Insert();  // before the first
  ds.FieldByName(u"ID")->SetAsInteger(6);
  ds.FieldByName(u"NAME")->SetAsString(u"bb");
  ds.Post();
  // The order of addition is a position, not a time: 6 was added last but inserted in front of 1,
  // and stays there.
  EXPECT_EQ(Column(ds, u"ID"), "6,1,2,3,4,5");
  ds.SetIndexName(u"BYNAME");
  EXPECT_EQ(Column(ds, u"NAME"), "a,A,b,B,bb,c");
  // "0" sorts before the letters, so the new row is first under BYNAME, yet it comes last once the
  // order of addition is back.
  Add(ds, 7, u"0", 0);
  EXPECT_EQ(ds.RecNo(), 1);
  ds.SetIndexName(TClientDataSet::DefaultOrder);
  EXPECT_EQ(ds.IndexName(), u"DEFAULT_ORDER");
  EXPECT_EQ(Column(ds, u"ID"), "6,1,2,3,4,5,7");
  // A null group sorts before 0, so 6 leads, then 7 with group 0, then 2,3,5 in group 1 and 1,4 in
  // group 2.
  ds.SetIndexFieldNames(u"GRP;ID");
  EXPECT_EQ(ds.IndexName(), u"");
  EXPECT_EQ(Column(ds, u"ID"), "6,7,2,3,5,1,4");  // 6 has no group
  ds.SetIndexFieldNames(u"grp;id");  // the same fields again
  EXPECT_EQ(ds.IndexFieldNames(), u"grp;id");
  EXPECT_EQ(Column(ds, u"ID"), "6,7,2,3,5,1,4");
  ds.SetIndexName(u"");
  EXPECT_EQ(ds.IndexFieldNames(), u"");
  EXPECT_EQ(Column(ds, u"ID"), "6,1,2,3,4,5,7");
  EXPECT_THROW(ds.SetIndexName(u"NOPE"), EDatabaseError);
}

TEST(ClientDataSet, IndexDefsAndIndexNamesFollowAddAndDelete) {
  TClientDataSet ds(nullptr);
  Define(ds);
  ds.IndexDefs().Add(u"BYGRP", u"GRP;NAME", TIndexOptions());
  ds.IndexDefs().Items(0).DescFields = u"NAME";
  ds.SetIndexName(u"BYGRP");  // made at CreateDataSet
  ds.CreateDataSet();
  Add(ds, 1, u"x", 2);
  Add(ds, 2, u"y", 1);
  Add(ds, 3, u"z", 1);
  // Group 1 comes first with its names descending, z (3) before y (2); then x (1) in group 2.
  EXPECT_EQ(Column(ds, u"ID"), "3,2,1");
  ds.AddIndex(u"CTL_SQL_Order", u"NAME;ID", {}, u"ID", u"", 0);
  System::Classes::TStringList names;
  ds.GetIndexNames(&names);
  EXPECT_EQ(Names(names), "DEFAULT_ORDER,BYGRP,CTL_SQL_Order");
  // With the flag cleared, Update builds the definitions again from the existing indexes.
  // DEFAULT_ORDER takes item 0, so BYGRP is item 1 and CTL_SQL_Order item 2.
  ds.IndexDefs().SetUpdated(false);
  ds.IndexDefs().Update();
  ASSERT_EQ(ds.IndexDefs().Count(), 3);
  EXPECT_EQ(ds.IndexDefs().Items(2).Name, u"CTL_SQL_Order");
  EXPECT_EQ(ds.IndexDefs().Items(2).Fields, u"NAME;ID");
  EXPECT_EQ(ds.IndexDefs().Items(2).DescFields, u"ID");
  EXPECT_EQ(ds.IndexDefs().Items(1).DescFields, u"NAME");
  // Index names clash regardless of case.
  EXPECT_THROW(ds.AddIndex(u"ctl_sql_order", u"ID", {}), EDatabaseError);
  ds.DeleteIndex(u"BYGRP");  // the current one: back to the order of addition
  EXPECT_EQ(ds.IndexName(), u"");
  EXPECT_EQ(Column(ds, u"ID"), "1,2,3");
  EXPECT_EQ(ds.IndexDefs().Count(), 2);
  ds.GetIndexNames(&names);
  EXPECT_EQ(Names(names), "DEFAULT_ORDER,CTL_SQL_Order");
  EXPECT_THROW(ds.DeleteIndex(u"BYGRP"), EDatabaseError);
}

TEST(ClientDataSet, UniqueIndexDefRefusesADuplicate) {
  TClientDataSet ds(nullptr);
  Define(ds);
  ds.IndexDefs().Add(u"PK", u"ID", TIndexOptions() << ixPrimary << ixUnique);
  ds.CreateDataSet();
  Add(ds, 1, u"x", 1);
  ds.Append();
  ds.FieldByName(u"ID")->SetAsInteger(1);
  EXPECT_THROW(ds.Post(), EDatabaseError);
  // A refused post keeps the record in insert state; Cancel has to discard it before the count is
  // back to one.
  EXPECT_EQ(ds.State(), dsInsert);
  ds.Cancel();
  EXPECT_EQ(ds.RecordCount(), 1);
}

TEST(ClientDataSet, CreateEmptyLogReadOnlyAndNoProvider) {
  TClientDataSet ds(nullptr);
  EXPECT_THROW(ds.CreateDataSet(), EDatabaseError);  // no definitions
  Fill(ds);
  EXPECT_TRUE(ds.LogChanges());
  EXPECT_FALSE(ds.HasAppServer());
  // Both lists start with an entry, which shows that the call empties them rather than leaving
  // them untouched.
  std::vector<TField*> master{ds.Fields(0)}, detail{ds.Fields(1)};
  ds.GetDetailLinkFields(master, detail);
  EXPECT_TRUE(master.empty() && detail.empty());
  ds.EmptyDataSet();
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_TRUE(ds.Active());
  Add(ds, 1, u"x", 1);
  ds.SetReadOnly(true);
  EXPECT_THROW(ds.Edit(), EDatabaseError);
  EXPECT_THROW(ds.Append(), EDatabaseError);
  ds.SetReadOnly(false);
  // CreateDataSet again: empty, same structure.
  ds.CreateDataSet();
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_EQ(ds.FieldCount(), 3);
  ds.Close();
  ds.Open();
  EXPECT_TRUE(ds.IsEmpty());
}

TEST(ClientDataSet, PersistentFieldAddedLaterIsCreatedToo) {
  TClientDataSet ds(nullptr);
  auto field = [&](const char16_t* name, TFieldType type) {
    TField* f = CreateFieldOfType(type, &ds);
    f->SetFieldName(name);
    f->SetDataSet(&ds);
  };
  field(u"ID", ftInteger);
  field(u"NAME", ftString);
  // No definitions exist yet, so the persistent fields alone must satisfy CreateDataSet. The
  // second call finds ID and NAME defined and adds GRP only, giving three.
  ds.CreateDataSet();
  field(u"GRP", ftInteger);
  ds.CreateDataSet();
  EXPECT_EQ(ds.FieldDefs().Count(), 3);
  Add(ds, 1, u"a", 7);
  EXPECT_EQ(Column(ds, u"GRP"), "7");
}

// Field classes come from GetFieldClass.
class WideNames : public TClientDataSet {
 public:
  using TClientDataSet::TClientDataSet;
  using TClientDataSet::GetFieldClass;
  // Swaps the class for ftString only. The field made this way still reports ftString as its data
  // type, as the test below checks.
  System::TMetaClass* GetFieldClass(TFieldType type) override {
    return type == ftString ? TWideStringField::StaticClass() : TClientDataSet::GetFieldClass(type);
  }
};

TEST(ClientDataSet, CreateDataSetMakesFieldsOfTheClassesGetFieldClassNames) {
  WideNames ds(nullptr);
  Fill(ds);
  EXPECT_NE(dynamic_cast<TWideStringField*>(ds.FieldByName(u"NAME")), nullptr);
  EXPECT_EQ(ds.FieldByName(u"NAME")->DataType(), ftString);
  EXPECT_EQ(ds.FieldByName(u"ID")->ClassType(), TIntegerField::StaticClass());
  EXPECT_EQ(Column(ds, u"NAME"), "b,A,c,a,B");
}

TEST(ClientDataSet, LocateAndLookupOnAnIndexAndWithout) {
  for (bool indexed : {false, true}) {
    TClientDataSet ds(nullptr);
    Fill(ds);
    if (indexed) {
      ds.AddIndex(u"BYGRP", u"GRP;ID", {}, u"ID");
      ds.SetIndexName(u"BYGRP");  // 5 3 2 4 1
    }
    EXPECT_TRUE(ds.Locate(u"GRP", 1, {}));
    // Rows 2, 3 and 5 have group 1. Locate stops at the first in the current order: 5 when indexed
    // with ID descending, 2 in the order of addition.
    EXPECT_EQ(ds.FieldByName(u"ID")->AsInteger(), indexed ? 5 : 2);
    EXPECT_EQ(ds.Lookup(u"ID", 4, u"NAME").ToUnicodeString(), u"a");
    EXPECT_TRUE(ds.Lookup(u"ID", 9, u"NAME").IsNull());
    // Group 1 and ID 4 both occur, but not in the same row, so the pair is not found.
    EXPECT_FALSE(ds.Locate(u"GRP;ID", System::Variants::VarArrayOf({Variant(1), Variant(4)}), {}));
    EXPECT_TRUE(ds.Locate(u"GRP;ID", System::Variants::VarArrayOf({Variant(2), Variant(4)}), {}));
    EXPECT_EQ(ds.FieldByName(u"NAME")->AsString(), u"a");
  }
}

}  // namespace
