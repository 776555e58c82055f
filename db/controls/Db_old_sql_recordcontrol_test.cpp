// Record controls on a form offscreen, bound to a record read from SQLite: edits, a check box
// and a lookup combo; null values both ways, an unchanged post that keeps the record clean,
// written values, a second post and Clear that write nothing.
#include "db/controls/Db_old_sql_recordcontrol.h"

#include <gtest/gtest.h>

#include "db/controls/Db_old_sql_list_testdb.h"
#include "db/controls/Db_old_sql_listitemcontrol.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"

namespace {

using DB_OLD::CSQL_Record;
using DB_OLD::CSQL_RecordControlList;
using QxListTest::ListDb;
using System::UnicodeString;
using Vcl::UiDriver;

class RecordControls : public ::testing::Test {
 protected:
  RecordControls() : db_(false) {
    db_.Exec(
        "CREATE TABLE T (ID INTEGER, NAME VARCHAR(20), QTY INTEGER, FLAG SMALLINT, CAT_ID BIGINT, CAT_NAME "
        "VARCHAR(20))");
    db_.Exec("INSERT INTO T VALUES (1, 'abc', NULL, 1, NULL, NULL)");
    db_.detail_.SQL()->SetText(u"select * from T");
    db_.detail_.Open();
    record_ = CSQL_Record(&db_.detail_, true);
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(300);
    form_.SetClientHeight(140);
    name_ = Add<Vcl::Stdctrls::TEdit>(u"EDT_Name", 0);
    qty_ = Add<Vcl::Stdctrls::TEdit>(u"EDT_Qty", 30);
    flag_ = Add<Vcl::Stdctrls::TCheckBox>(u"CHK_Flag", 60);
    cat_ = Add<Vcl::Dbctrls::TDBLookupComboBox>(u"LCB_Cat", 90);
    cat_->AddListEntry(System::Variant(1), u"One");
    cat_->AddListEntry(System::Variant(2), u"Two");
    form_.Show();
  }
  ~RecordControls() override { form_.Hide(); }

  template <class C>
  C* Add(const char16_t* name, int top) {
    auto* c = new C(&form_);
    c->SetName(name);
    c->SetParent(&form_);
    c->SetBounds(0, top, 200, 24);
    return c;
  }
  void Bind(CSQL_RecordControlList& list) {
    list.Add(&record_, u"NAME", name_);
    list.Add(&record_, u"QTY", qty_);
    list.Add(&record_, u"FLAG", flag_);
    list.Add(&record_, u"CAT_ID", cat_, u"CAT_NAME");
  }

  ListDb db_;
  CSQL_Record record_;
  Vcl::Forms::TForm form_{nullptr};
  Vcl::Stdctrls::TEdit* name_;
  Vcl::Stdctrls::TEdit* qty_;
  Vcl::Stdctrls::TCheckBox* flag_;
  Vcl::Dbctrls::TDBLookupComboBox* cat_;
};

TEST_F(RecordControls, NullValuesReachTheControlsAndAnUnchangedPostKeepsTheRecordClean) {
  qty_->SetText(u"stale");
  cat_->SetKeyValue(System::Variant(1));
  CSQL_RecordControlList list;
  Bind(list);
  EXPECT_EQ(name_->Text(), u"abc");
  EXPECT_EQ(qty_->Text(), u"") << "a null integer clears the edit";
  EXPECT_TRUE(flag_->Checked());
  EXPECT_TRUE(cat_->KeyValue().IsNull());
  list.Post();
  EXPECT_FALSE(record_.IsDirty()) << record_.getDebug().ToUtf8();
  EXPECT_TRUE(record_.IsNullByName(u"QTY"));
  EXPECT_TRUE(record_.IsNullByName(u"CAT_ID"));
  EXPECT_EQ(list[0]->GetRecord(), nullptr) << "Post unbinds";
}

TEST_F(RecordControls, TheUsersInputIsWrittenOnceByPost) {
  CSQL_RecordControlList list;
  Bind(list);
  UiDriver::Type(name_, u"");  // all selected, then deleted
  UiDriver::PressKey(name_, VK_DELETE);
  ASSERT_EQ(name_->Text(), u"");
  UiDriver::Type(qty_, u"42");
  UiDriver::Check(flag_, false);
  cat_->SetKeyValue(System::Variant(2));
  list.Post();
  EXPECT_TRUE(record_.IsDirty());
  EXPECT_TRUE(record_.IsNullByName(u"NAME")) << "an edit left empty makes the column null";
  EXPECT_EQ(record_.GetDisplayValueByName(u"QTY"), u"42");
  EXPECT_EQ(record_.GetDisplayValueByName(u"FLAG"), u"0");
  EXPECT_EQ(record_.GetDisplayValueByName(u"CAT_ID"), u"2");
  EXPECT_EQ(record_.GetDisplayValueByName(u"CAT_NAME"), u"Two");
  // Unbound now: a second Post writes nothing.
  UiDriver::Type(qty_, u"7");
  list.Post();
  EXPECT_EQ(record_.GetDisplayValueByName(u"QTY"), u"42");
  // Bound again without filling, the edits go back as typed.
  list.SetRecord(&record_, false);
  list.Post();
  EXPECT_EQ(record_.GetDisplayValueByName(u"QTY"), u"7");
}

TEST_F(RecordControls, ClearWritesNothingBackButABoundBindingDestroyedDoes) {
  {
    CSQL_RecordControlList list;
    Bind(list);
    UiDriver::Type(name_, u"typed");
    UiDriver::Type(qty_, u"5");
    list.Clear();
    EXPECT_TRUE(list.empty());
  }
  EXPECT_FALSE(record_.IsDirty());
  EXPECT_EQ(record_.GetDisplayValueByName(u"NAME"), u"abc");
  {
    DB_OLD::CSQL_RecordControl binding(&record_, u"NAME", name_, BTL::AWinControlProxi::kDisplayText);
    UiDriver::Type(name_, u"kept");
  }
  EXPECT_EQ(record_.GetDisplayValueByName(u"NAME"), u"kept");
}

TEST_F(RecordControls, AListItemControlBindsTheItemsRecord) {
  db_.Exec("CREATE TABLE P (MASTER_ID INTEGER, ITEM_NO INTEGER, NAME VARCHAR(20))");
  db_.Exec("INSERT INTO P VALUES (5, 1, 'Pump')");
  UDAC::TDB_Query query(nullptr);
  query.SetConnection(&db_.db_);
  query.SQL()->SetText(u"select * from P");
  query.Open();
  DB_OLD::CSQL_List list;
  list.SetListDataSet(&query);
  ASSERT_EQ(list.GetCount(), 1);
  DB_OLD::CSQL_ListItem* item = list.GetItem(0);
  DB_OLD::CSQL_ListItemControl binding(item, u"NAME", name_, BTL::AWinControlProxi::kDisplayText);
  EXPECT_EQ(binding.GetItem(), item);
  EXPECT_EQ(name_->Text(), u"Pump");
  UiDriver::Type(name_, u"Valve");
  binding.Post();
  EXPECT_EQ(item->GetRecord().GetDisplayValueByName(u"NAME"), u"Valve");
  EXPECT_TRUE(item->IsDirty());
}

}  // namespace
