#include "db/controls/Ctl_dbspeedbutton.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_forms.h"

namespace {

using namespace Data::Db;

// The enabled state of each kind over the dataset's situations; None leaves it alone.
TEST(DBSpeedButton, KindsFollowTheDataSet) {
  struct Situation {
    const char* what;
    std::function<void(TClientDataSet&)> setup;
    bool insert, edit, dup;
  };
  const std::vector<Situation> situations = {
      {"browsing with records", [](TClientDataSet&) {}, true, true, true},
      {"editing", [](TClientDataSet& d) { d.Edit(); }, false, true, false},
      {"empty", [](TClientDataSet& d) { d.EmptyDataSet(); }, true, false, false},
      {"read-only", [](TClientDataSet& d) { d.SetReadOnly(true); }, false, false, false},
      {"closed", [](TClientDataSet& d) { d.Close(); }, false, false, false},
  };
  for (const Situation& s : situations) {
    Vcl::Forms::TForm form(nullptr);
    TClientDataSet ds(nullptr);
    ds.FieldDefs().Add(u"ID", ftInteger);
    ds.CreateDataSet();
    ds.Append();
    ds.Fields(0)->SetAsInteger(1);
    ds.Post();
    TDataSource src(nullptr);
    src.SetDataSet(&ds);
    TCTL_DBSpeedButton* buttons[4];
    for (int k = 0; k < 4; ++k) {
      buttons[k] = new TCTL_DBSpeedButton(&form);
      buttons[k]->SetEnabled(false);
      buttons[k]->ButtonKind = EDBSpeedButtonKind(k);
      buttons[k]->setDataSource(&src);
    }
    s.setup(ds);
    for (TCTL_DBSpeedButton* b : buttons) b->UpdateEnabled();  // read-only changes send no event
    EXPECT_FALSE(buttons[kDBSBK_None]->Enabled()) << s.what;
    EXPECT_EQ(buttons[kDBSBK_Insert]->Enabled(), s.insert) << s.what;
    EXPECT_EQ(buttons[kDBSBK_Edit]->Enabled(), s.edit) << s.what;
    EXPECT_EQ(buttons[kDBSBK_Dup]->Enabled(), s.dup) << s.what;
    for (TCTL_DBSpeedButton* b : buttons) b->setDataSource(nullptr);
    ds.Close();
  }
}

// An edit button on an empty dataset is disabled; inserting and posting a record enables it
// through the data events. A freed data source is forgotten.
TEST(DBSpeedButton, EditButtonFollowsTheRecords) {
  Vcl::Forms::TForm form(nullptr);
  TClientDataSet ds(nullptr);
  ds.FieldDefs().Add(u"ID", ftInteger);
  ds.CreateDataSet();
  auto* src = new TDataSource(&form);
  src->SetDataSet(&ds);
  auto* b = new TCTL_DBSpeedButton(&form);
  b->setButtonKind(kDBSBK_Edit);
  b->setDataSource(src);
  EXPECT_FALSE(b->Enabled());
  ds.Insert();
  ds.Fields(0)->SetAsInteger(7);
  ds.Post();
  EXPECT_TRUE(b->Enabled());
  delete src;
  EXPECT_EQ(b->getDataSource(), nullptr);
  ds.Close();
}

TEST(DBSpeedButton, RegisteredOnTheDataPage) {
  Ctl_dbspeedbutton::Register();
  EXPECT_EQ(System::Classes::ComponentPage(TCTL_DBSpeedButton::StaticClass()), u"TVR_DB");
}

}  // namespace
