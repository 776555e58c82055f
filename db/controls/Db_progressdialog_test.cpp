// The shared fetch dialog: granted above 1000 records to one requester at a time, steps of
// 1000 records and "done / total".
#include "db/controls/Db_progressdialog.h"

#include <gtest/gtest.h>

#include "platform/data/Data_client.h"

namespace {

using DB::CDbProgressDialog;

struct Rows {
  Data::Db::TClientDataSet ds{nullptr};
  explicit Rows(int count) {
    ds.FieldDefs().Add(u"ID", Data::Db::ftInteger);
    ds.CreateDataSet();
    for (int i = 1; i <= count; ++i) {
      ds.Append();
      ds.Fields(0)->SetAsInteger(i);
      ds.Post();
    }
  }
};

struct Stopper {
  ~Stopper() { CDbProgressDialog::Get()->Stop(); }
};

TEST(DbProgressDialog, GrantedAboveAThousandRecordsToOneRequester) {
  Stopper stop;
  CDbProgressDialog* dialog = CDbProgressDialog::Get();
  Rows small(1000), large(1001);
  System::Classes::TComponent first(nullptr), second(nullptr);
  EXPECT_EQ(dialog->Prepare(&small.ds, &first), nullptr);
  EXPECT_EQ(dialog->Requester(), nullptr);

  ASSERT_EQ(dialog->Prepare(&large.ds, &first), dialog);
  EXPECT_EQ(dialog->getMax(), 1);
  EXPECT_EQ(dialog->Requester(), &first);
  EXPECT_EQ(dialog->Prepare(&large.ds, &second), nullptr) << "held by the first";
  EXPECT_EQ(dialog->Prepare(&large.ds, &first), dialog) << "the holder prepares again";

  dialog->Show();
  EXPECT_TRUE(dialog->getVisible());
  EXPECT_EQ(dialog->getText1(), u"1001 / 1001");
  EXPECT_EQ(dialog->getPosition(), 1);

  dialog->Stop();
  EXPECT_FALSE(dialog->getVisible());
  EXPECT_EQ(dialog->DataSet(), nullptr);
  EXPECT_EQ(dialog->Prepare(&large.ds, &second), dialog) << "free again after Stop";
  dialog->Stop();
  EXPECT_EQ(dialog->Prepare(&large.ds), dialog) << "a dataset that is its own requester";
}

// A requester's handlers go with it: a later Cancel or full bar never reaches a requester
// that has stopped (and may be gone).
TEST(DbProgressDialog, StopForgetsTheRequestersHandlers) {
  Stopper stop;
  CDbProgressDialog* dialog = CDbProgressDialog::Get();
  Rows rows(2000);
  struct Counter {
    int calls = 0;
    void Hit(System::TObject*) { ++calls; }
  } counter;
  ASSERT_EQ(dialog->Prepare(&rows.ds, &rows.ds), dialog);
  dialog->setOnUserCancel(TNotifyEvent(&counter, &Counter::Hit));
  dialog->setOnMaxPosition(TNotifyEvent(&counter, &Counter::Hit));
  dialog->Stop();
  ASSERT_EQ(dialog->Prepare(&rows.ds, &rows.ds), dialog);
  dialog->Show();
  dialog->UserCancelClick();
  dialog->SetPosition(2000);
  EXPECT_EQ(counter.calls, 0);
}

TEST(DbProgressDialog, PositionsCountForwardAndBack) {
  Stopper stop;
  CDbProgressDialog* dialog = CDbProgressDialog::Get();
  dialog->SetPosition(5000);
  EXPECT_EQ(dialog->DataSet(), nullptr);
  Rows rows(10000);
  ASSERT_EQ(dialog->Prepare(&rows.ds, &rows.ds), dialog);
  EXPECT_EQ(dialog->getMax(), 10);
  struct Case {
    int recNo, position;
    const char16_t* text;
  } cases[] = {{0, 0, u"0 / 10000"}, {2500, 2, u"2500 / 10000"}, {-2500, 7, u"2500 / 10000"}, {-1, 9, u"1 / 10000"}};
  for (const Case& c : cases) {
    dialog->SetPosition(c.recNo);
    EXPECT_EQ(dialog->getPosition(), c.position) << c.recNo;
    EXPECT_EQ(dialog->getText1(), c.text) << c.recNo;
  }
}

}  // namespace
