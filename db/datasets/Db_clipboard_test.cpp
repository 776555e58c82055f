#include "db/datasets/Db_clipboard.h"

#include <gtest/gtest.h>

#include "platform/data/Data_client.h"
#include "testsupport/DataRows.h"

namespace {

using namespace Data::Db;
using Vcl::Dbgrids::TDBGrid;

// Gives each new record an ID, as a key generator does.
struct KeyGenerator {
  int next = 100;
  void NewRecord(TDataSet* ds) { ds->FieldByName(u"ID")->SetAsInteger(next++); }
};

// Three records (ID, NAME, GRP) shown by a grid.
class GridClipboard : public ::testing::Test {
 protected:
  GridClipboard() {
    ds_.FieldDefs().Add(u"ID", ftInteger);
    ds_.FieldDefs().Add(u"NAME", ftString, 20);
    ds_.FieldDefs().Add(u"GRP", ftInteger);
    ds_.CreateDataSet();
    QxTest::Add(ds_, 1, u"a", 7);
    QxTest::Add(ds_, 2, u"b", 8);
    QxTest::Add(ds_, 3, u"c", 9);
    ds_.First();
    source_.SetDataSet(&ds_);
    grid_.SetDataSource(&source_);
  }
  TClientDataSet ds_{nullptr};
  TDataSource source_{nullptr};
  TDBGrid grid_{nullptr};
  DB::CDBGridClipboard clip_;
};

TEST_F(GridClipboard, CopyOfAnEmptyDatasetLeavesNothingToPaste) {
  clip_.CopyFrom(&grid_);
  EXPECT_FALSE(clip_.IsEmpty());
  ds_.EmptyDataSet();
  clip_.CopyFrom(&grid_);
  EXPECT_TRUE(clip_.IsEmpty()) << "a copy replaces what was held";
  EXPECT_FALSE(clip_.CanPaste(&grid_));
  EXPECT_FALSE(clip_.PasteTo(&grid_));
  EXPECT_EQ(ds_.RecordCount(), 0);
  EXPECT_FALSE(clip_.CutFrom(&grid_));
}

TEST_F(GridClipboard, PasteInsertsTheCopyInFrontFillingOnlyEmptyFields) {
  KeyGenerator keys;
  ds_.SetRecNo(2);
  clip_.CopyFrom(&grid_);
  ds_.SetOnNewRecord(TDataSetNotifyEvent(&keys, &KeyGenerator::NewRecord));
  ds_.Last();
  ASSERT_TRUE(clip_.PasteTo(&grid_));
  EXPECT_EQ(ds_.State(), dsBrowse);
  EXPECT_EQ(ds_.FieldByName(u"ID")->AsInteger(), 100) << "the cursor on the pasted record, its key kept";
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "a,b,b,c");
  EXPECT_EQ(QxTest::Column(ds_, u"GRP"), "7,8,8,9");
  EXPECT_EQ(QxTest::Column(ds_, u"ID"), "1,2,100,3");

  // The buffer stays: a second paste gives another copy.
  ds_.SetRecNo(3);
  ASSERT_TRUE(clip_.PasteTo(&grid_));
  EXPECT_EQ(QxTest::Column(ds_, u"ID"), "1,2,101,100,3");
  ds_.SetOnNewRecord(TDataSetNotifyEvent());
}

TEST_F(GridClipboard, CutTakesTheCurrentRecord) {
  ds_.First();
  EXPECT_TRUE(clip_.CutFrom(&grid_));
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "b,c");
  ds_.Last();
  clip_.PasteTo(&grid_);
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "b,a,c");
}

TEST_F(GridClipboard, NothingIsPastedWhereItCannotBe) {
  clip_.CopyFrom(&grid_);
  ASSERT_TRUE(clip_.CanPaste(&grid_));
  grid_.SetReadOnly(true);
  EXPECT_FALSE(clip_.CanPaste(&grid_));
  EXPECT_FALSE(clip_.PasteTo(&grid_));
  EXPECT_EQ(ds_.RecordCount(), 3);
  grid_.SetReadOnly(false);
  EXPECT_FALSE(clip_.CanPaste(nullptr));
  ds_.Close();
  EXPECT_FALSE(clip_.CanPaste(&grid_));
  grid_.SetDataSource(nullptr);
  EXPECT_FALSE(clip_.CanPaste(&grid_));
  TDataSource empty(nullptr);
  grid_.SetDataSource(&empty);
  EXPECT_FALSE(clip_.CanPaste(&grid_));
  grid_.SetDataSource(nullptr);
}

}  // namespace
