/*
 * Fills a virtual table from a client dataset's structure plus five rows of its own, chosen so
 * that ID, NAME and GRP give different orders. The tests set IndexFieldNames and read a column
 * back as one text, so a wrong order shows at once. The last test carries one table through edits,
 * reopening, read-only mode, a failed index change and a second Assign, so its steps depend on one
 * another.
 */
#include "platform/data/Data_virtualtable.h"

#include <gtest/gtest.h>

#include "platform/data/Data_client.h"
#include "testsupport/DataRows.h"
#include "testsupport/TestPrint.h"

namespace {

using namespace Data::Db;
using QxTest::Column;
using QxTest::Add;

// A table with the structure of a client dataset: (1 b 2) (2 A 1) (3 c 1) (4 a 2) (5 B 1).
void Fill(TVirtualTable& t, TClientDataSet& source) {
  source.FieldDefs().Add(u"ID", ftInteger);
  source.FieldDefs().Add(u"NAME", ftString, 20);
  source.FieldDefs().Add(u"GRP", ftInteger);
  source.CreateDataSet();
  // This row would turn up in the expected ID lists if Assign took records along with the
  // structure.
  Add(source, 9, u"not copied", 9);
  t.Assign(&source);
  t.Open();
  Add(t, 1, u"b", 2);
  Add(t, 2, u"A", 1);
  Add(t, 3, u"c", 1);
  Add(t, 4, u"a", 2);
  Add(t, 5, u"B", 1);
}

TEST(VirtualTable, TakesAnotherDataSetsStructureAndOrdersByIndexFieldNames) {
  // GRP ASC; NAME DESC: group 1 holds c, B, A (3,5,2), then group 2 holds b, a (1,4). With CIS,
  // "A" and "a" are equal and stay in the order they were added (2,4).
  struct Case {
    const char16_t* names;
    const char* ids;
  } cases[] = {
      {u"NAME", "4,2,1,5,3"},
      {u"NAME ASC", "4,2,1,5,3"},
      {u"NAME DESC", "3,5,1,2,4"},
      {u"NAME CIS", "2,4,1,5,3"},
      {u"GRP ASC; NAME DESC", "3,5,2,1,4"},
      {u"GRP DESC, ID", "1,4,2,3,5"},
      {u"", "1,2,3,4,5"},
  };
  for (const Case& c : cases) {
    TClientDataSet source(nullptr);
    TVirtualTable t(nullptr);
    Fill(t, source);
    EXPECT_EQ(t.FieldCount(), 3);
    EXPECT_EQ(t.FieldByName(u"NAME")->Size(), 20);
    t.SetIndexFieldNames(c.names);
    EXPECT_EQ(t.IndexFieldNames(), c.names);
    EXPECT_EQ(Column(t, u"ID"), c.ids) << System::UnicodeString(c.names).ToUtf8();
  }
}

TEST(VirtualTable, TheSameIndexFieldNamesTwiceKeepTheOrder) {
  TClientDataSet source(nullptr);
  TVirtualTable t(nullptr);
  Fill(t, source);
  t.SetIndexFieldNames(u"NAME DESC");
  // Setting the same text again must not reverse the order.
  t.SetIndexFieldNames(u"NAME DESC");
  EXPECT_EQ(Column(t, u"ID"), "3,5,1,2,4");
  t.SetIndexFieldNames(u"ID DESC");
  EXPECT_EQ(Column(t, u"ID"), "5,4,3,2,1");
}

TEST(VirtualTable, EditsKeepTheOrderAndRecordsStayOverClose) {
  TClientDataSet source(nullptr);
  TVirtualTable t(nullptr);
  Fill(t, source);
  t.SetIndexFieldNames(u"NAME DESC");
  EXPECT_EQ(t.RecordCount(), 5);
  ASSERT_TRUE(t.Locate(u"ID", 4, {}));
  t.Edit();
  t.FieldByName(u"NAME")->SetAsString(u"z");
  t.Post();
  // Renaming "a" to "z" moves the record to the front, and the cursor goes with it.
  EXPECT_EQ(t.RecNo(), 1);
  t.Last();
  t.Delete();
  Add(t, 6, u"m", 3);
  EXPECT_EQ(Column(t, u"NAME"), "z,m,c,B,b");
  t.Close();
  t.Open();
  EXPECT_EQ(t.RecordCount(), 5);
  EXPECT_EQ(Column(t, u"NAME"), "z,m,c,B,b");
  t.SetReadOnly(true);
  EXPECT_THROW(t.Edit(), EDatabaseError);
  EXPECT_THROW(t.Delete(), EDatabaseError);
  t.SetReadOnly(false);
  EXPECT_THROW(t.SetIndexFieldNames(u"NOPE DESC"), EDatabaseError);
  // The failed change leaves the former index in force.
  EXPECT_EQ(t.IndexFieldNames(), u"NAME DESC");
  EXPECT_EQ(Column(t, u"NAME"), "z,m,c,B,b");
  t.Clear();
  EXPECT_TRUE(t.IsEmpty());
  // A new structure drops the records.
  t.Assign(&source);
  t.Open();
  EXPECT_TRUE(t.IsEmpty());
}

}  // namespace
