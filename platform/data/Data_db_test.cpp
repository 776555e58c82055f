/*
 * Exercises a TDataSet opened directly from field definitions, together with its fields, data
 * sources and links. Two of the tests compare whole event logs, so a change in the order of steps,
 * state notifications or handler calls fails them even when the data ends up right. The state test
 * is one long sequence in which each step starts from the records and position left by the step
 * before.
 */
#include "platform/data/Data_db.h"

#include <gtest/gtest.h>

#include "testsupport/TestPrint.h"

namespace {

using namespace Data::Db;

// Every test gets its own ds_, open in browse state with the records (1, Ada) and (2, Bob).
class DataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ds_.SetName(u"Customers");
    ds_.FieldDefs().Add(u"ID", ftInteger);
    ds_.FieldDefs().Add(u"NAME", ftString, 40);
    ds_.Open();
    Add(1, u"Ada");
    Add(2, u"Bob");
  }
  void Add(int id, const char16_t* name) {
    ds_.Append();
    ds_.FieldByName(u"ID")->SetAsInteger(id);
    // The definition is called NAME, so this line also relies on field lookup ignoring case.
    ds_.FieldByName(u"name")->SetAsString(name);
    ds_.Post();
  }
  TDataSet ds_{nullptr};
};

// A subclass works around each event step; the step fires the event between, and data events
// reach the subclass.
struct HookedDataSet : TDataSet {
  std::string log;
  explicit HookedDataSet() : TDataSet(nullptr) {}
// The brackets are logged around the inherited step, so an e between them shows that the base
// class fired the event inside that step and not before or after it.
#define QX_AROUND(Name, Step)   \
  void Step() override {          \
    log += "[" Name;              \
    TDataSet::Step();             \
    log += "]";                   \
  }
  QX_AROUND("BO", DoBeforeOpen)
  QX_AROUND("BI", DoBeforeInsert)
  QX_AROUND("AI", DoAfterInsert)
  QX_AROUND("BP", DoBeforePost)
  QX_AROUND("AP", DoAfterPost)
  QX_AROUND("BE", DoBeforeEdit)
  QX_AROUND("AE", DoAfterEdit)
  QX_AROUND("BC", DoBeforeCancel)
  QX_AROUND("AC", DoAfterCancel)
  QX_AROUND("BD", DoBeforeDelete)
  QX_AROUND("AD", DoAfterDelete)
#undef QX_AROUND
  void DataEvent(TDataEvent event, intptr_t info) override {
    TDataSet::DataEvent(event, info);
    // Other data events pass through without a mark; an s therefore stands for a state change
    // alone.
    if (event == deUpdateState) log += "s";
  }
  void Event(TDataSet*) { log += "e"; }
};

TEST(DataSetSteps, SubclassStepsSurroundTheEvents) {
  HookedDataSet ds;
  TDataSetNotifyEvent e(&ds, &HookedDataSet::Event);
  for (auto set : {&TDataSet::SetBeforeOpen, &TDataSet::SetBeforeInsert, &TDataSet::SetAfterInsert,
                   &TDataSet::SetBeforePost, &TDataSet::SetAfterPost, &TDataSet::SetBeforeEdit,
                   &TDataSet::SetAfterEdit, &TDataSet::SetBeforeCancel, &TDataSet::SetAfterCancel,
                   &TDataSet::SetBeforeDelete, &TDataSet::SetAfterDelete})
    (ds.*set)(e);
  ds.FieldDefs().Add(u"ID", ftInteger);
  ds.Open();
  ds.Append();
  ds.Fields(0)->SetAsInteger(1);
  ds.Post();
  ds.Edit();
  ds.Cancel();
  ds.Delete();
  // Each s falls between a before step and its after step: the state has already changed when the
  // after event fires. Delete logs no s, because the dataset stays in browse state throughout.
  EXPECT_EQ(ds.log, "[BOe]s[BIe]s[AIe][BPe]s[APe][BEe]s[AEe][BCe]s[ACe][BDe][ADe]");
}

TEST_F(DataSetTest, StatesInVclOrderAndEditPost) {
  static_assert(dsInactive == 0 && dsBrowse == 1 && dsEdit == 2 && dsInsert == 3 && dsSetKey == 4);
  EXPECT_EQ(ds_.State(), dsBrowse);
  EXPECT_EQ(ds_.RecordCount(), 2);
  ds_.First();
  EXPECT_EQ(ds_.FieldByName(u"NAME")->AsString(), u"Ada");
  EXPECT_THROW(ds_.FieldByName(u"NAME")->SetAsString(u"x"), EDatabaseError);
  try {
    ds_.FieldByName(u"PHONE");
    // Reached only when the lookup did not throw.
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, u"Customers: Field 'PHONE' not found");
  }
  ds_.Edit();
  EXPECT_EQ(ds_.State(), dsEdit);
  ds_.FieldByName(u"NAME")->SetAsString(u"Ada L.");
  EXPECT_TRUE(ds_.Modified());
  ds_.Next();  // a move posts the modified record
  EXPECT_EQ(ds_.State(), dsBrowse);
  ds_.First();
  EXPECT_EQ(ds_.FieldByName(u"NAME")->AsString(), u"Ada L.");
  ds_.Edit();
  ds_.FieldByName(u"NAME")->SetAsString(u"zzz");
  ds_.Cancel();
  EXPECT_EQ(ds_.FieldByName(u"NAME")->AsString(), u"Ada L.");
  ds_.Insert();  // before the current record
  ds_.FieldByName(u"ID")->SetAsInteger(0);
  ds_.Post();
  EXPECT_EQ(ds_.RecNo(), 1);
  EXPECT_EQ(ds_.FieldByName(u"ID")->AsInteger(), 0);
  EXPECT_TRUE(ds_.FieldByName(u"NAME")->IsNull());
  ds_.Last();
  EXPECT_TRUE(ds_.Eof());
  // Three records exist by now and the last is current, so only two of the five steps back can be
  // made, and the result counts the steps really taken.
  EXPECT_EQ(ds_.MoveBy(-5), -2);
  EXPECT_TRUE(ds_.Bof());
  ds_.Close();
  EXPECT_EQ(ds_.State(), dsInactive);
}

TEST_F(DataSetTest, SourcesAndLinksFollowTheDataSet) {
  struct Link : TFieldDataLink {
    std::string log;
    void ActiveChanged() override {
      TFieldDataLink::ActiveChanged();
      log += Active() ? "active " : "inactive ";
    }
    void EditingChanged() override { log += Editing() ? "editing " : "browsing "; }
  } link;
  TDataSource src(nullptr);
  link.SetFieldName(u"NAME");
  link.SetDataSource(&src);
  EXPECT_EQ(src.State(), dsInactive);
  src.SetDataSet(&ds_);
  EXPECT_EQ(src.State(), dsBrowse);
  EXPECT_EQ(link.Field(), ds_.FieldByName(u"NAME"));
  EXPECT_TRUE(link.Edit());
  EXPECT_EQ(ds_.State(), dsEdit);
  ds_.Cancel();
  src.SetEnabled(false);
  EXPECT_EQ(src.State(), dsInactive);
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(link.Field(), nullptr);
  src.SetEnabled(true);
  src.SetAutoEdit(false);
  EXPECT_FALSE(link.Edit());
  // In order: SetDataSet, Edit, Cancel, SetEnabled(false), SetEnabled(true). The refused Edit at
  // the end adds nothing.
  EXPECT_EQ(link.log, "active editing browsing inactive active ");
}

}  // namespace
