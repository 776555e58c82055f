// The data grid's binding: the columns' fields, the selected column and the selected rows.
#include "platform/vcl/Vcl_dbgrids.h"

#include <gtest/gtest.h>

#include "platform/data/Data_client.h"

namespace {

using namespace Data::Db;
using namespace Vcl::Dbgrids;

struct Bound {
  TClientDataSet ds{nullptr};
  TDataSource source{nullptr};
  TDBGrid grid{nullptr};
  Bound() {
    ds.FieldDefs().Add(u"ID", ftInteger);
    ds.FieldDefs().Add(u"NAME", ftString, 10);
    ds.CreateDataSet();
    for (int i = 1; i <= 4; ++i) {
      ds.Append();
      ds.FieldByName(u"ID")->SetAsInteger(i);
      ds.Post();
    }
    source.SetDataSet(&ds);
  }
  int Id() { return ds.FieldByName(u"ID")->AsInteger(); }
};

TEST(DBGrid, ColumnsFindTheirFieldsInTheBoundDataSet) {
  Bound b;
  for (const char16_t* name : {u"NAME", u"id", u"NONE"}) b.grid.Columns()->Add()->SetFieldName(name);
  EXPECT_EQ(b.grid.FieldCount(), 3);
  EXPECT_EQ(b.grid.Fields(0), nullptr) << "no data source yet";
  EXPECT_EQ(b.grid.SelectedField(), nullptr);
  b.grid.SetDataSource(&b.source);
  EXPECT_EQ(b.grid.Fields(0), b.ds.FieldByName(u"NAME"));
  EXPECT_EQ(b.grid.Fields(1), b.ds.FieldByName(u"ID"));
  EXPECT_EQ(b.grid.Fields(2), nullptr);
  EXPECT_EQ(b.grid.Fields(3), nullptr);
  EXPECT_EQ(b.grid.Fields(-1), nullptr);
  EXPECT_EQ(b.grid.SelectedIndex(), 0);
  b.grid.SetSelectedIndex(1);
  EXPECT_EQ(b.grid.SelectedField(), b.ds.FieldByName(u"ID"));
  b.grid.SetSelectedIndex(7);
  EXPECT_EQ(b.grid.SelectedIndex(), 1);
  EXPECT_TRUE(b.grid.Columns()->Items(0)->Visible());
  b.ds.Close();
  EXPECT_EQ(b.grid.Fields(0), nullptr);
  EXPECT_EQ(TDBGrid(nullptr).SelectedIndex(), -1);
}

// A title without a caption of its own follows the column's field.
TEST(DBGrid, TitleCaptionDefaultsToTheField) {
  Bound b;
  b.ds.FieldByName(u"NAME")->SetDisplayLabel(u"Name");
  TColumn* name = b.grid.Columns()->Add();
  name->SetFieldName(u"NAME");
  TColumn* set = b.grid.Columns()->Add();
  set->SetFieldName(u"ID");
  set->Title()->SetCaption(u"");
  EXPECT_EQ(name->Title()->Caption(), u"NAME") << "no field yet: the field name";
  b.grid.SetDataSource(&b.source);
  EXPECT_EQ(name->Title()->Caption(), u"Name");
  EXPECT_EQ(set->Title()->Caption(), u"") << "a caption set, even empty, stays";
  name->Title()->SetCaption(u"Who");
  b.ds.FieldByName(u"NAME")->SetDisplayLabel(u"Other");
  EXPECT_EQ(name->Title()->Caption(), u"Who");
  EXPECT_EQ(TColumnTitle().Caption(), u"");
}

TEST(DBGrid, SelectedRowsInRecordOrder) {
  Bound b;
  b.grid.SetDataSource(&b.source);
  b.grid.SetOptions(b.grid.Options() << dgMultiSelect);
  TBookmarkList* rows = b.grid.SelectedRows();
  for (int recNo : {3, 1, 4, 1}) {
    b.ds.SetRecNo(recNo);
    rows->SetCurrentRowSelected(true);
  }
  ASSERT_EQ(rows->Count(), 3);
  std::string order;
  for (int i = 0; i < rows->Count(); ++i) {
    b.ds.GotoBookmark(rows->Items(i));
    order += std::to_string(b.Id());
  }
  EXPECT_EQ(order, "134");
  EXPECT_TRUE(rows->CurrentRowSelected());
  b.ds.SetRecNo(2);
  EXPECT_FALSE(rows->CurrentRowSelected());
  b.ds.SetRecNo(3);
  rows->SetCurrentRowSelected(false);
  EXPECT_EQ(rows->Count(), 2);
  EXPECT_THROW(rows->Items(2), System::Classes::EListError);

  // Closing the dataset, another dataset, or leaving multi-selection empties the list.
  b.ds.Close();
  EXPECT_EQ(rows->Count(), 0);
  b.ds.Open();
  b.ds.First();
  rows->SetCurrentRowSelected(true);
  TClientDataSet other(nullptr);
  other.FieldDefs().Add(u"ID", ftInteger);
  other.CreateDataSet();
  b.source.SetDataSet(&other);
  EXPECT_EQ(rows->Count(), 0);
  b.source.SetDataSet(&b.ds);
  rows->SetCurrentRowSelected(true);
  b.grid.SetOptions(b.grid.Options() >> dgMultiSelect);
  EXPECT_EQ(rows->Count(), 0);
  rows->SetCurrentRowSelected(true);
  rows->Clear();
  EXPECT_EQ(rows->Count(), 0);
}

}  // namespace
