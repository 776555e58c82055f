#include "tavero/Host_database.h"

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "tavero/Host_rights.h"
#include "tavero/Host_streams.h"
#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Tavero;
using System::UnicodeString;
using System::Variant;

class HostDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_unique<HostDatabase>(tmp_.ufile("host.db"));
    db_->Connection()->ExecScript(
        u"insert into CUSTOMER (CUST_ID, CUST_NO, F_ACRONYM) values (7, 'C7', 'Seven'), (3, 'C3', 'Three');"
        u"insert into EI_FACILITY (K_ID, CUST_ID, F_NO, F_DSGN) values (10, 3, 'F10', 'Hall');"
        u"insert into EI_FACILITY_TREE (K_ID, K_FACILITY_ID, F_NO) values (100, 10, 'T1');"
        u"update EI_FACILITY set K_CUR_TREE_ID = 100 where K_ID = 10;"
        u"insert into EI_FACILITY (K_ID, CUST_ID, F_NO) values (11, 3, 'F11');"
        u"insert into VDE_0100 (K_ID) values (1);");
  }
  HostList List(int dialog) { return HostList(*db_, *HostDatabase::TableOf(dialog)); }
  QxTest::TempDir tmp_;
  std::unique_ptr<HostDatabase> db_;
};

TEST_F(HostDatabaseTest, SchemaIsKeptWhenTheFileIsOpenedAgain) {
  db_->SetCountryCode(826);
  db_.reset();
  db_ = std::make_unique<HostDatabase>(tmp_.ufile("host.db"));  // nothing is added twice
  std::unique_ptr<TDataSet> q(db_->CreateQuery(u"select CODE from SP_GET_COUNTRY"));
  q->Open();
  EXPECT_EQ(q->FieldByName(u"CODE")->AsInteger(), 826);
  EXPECT_EQ(HostDatabase::TableOf(HostDatabase::kInventory)->key, UnicodeString(u"DEV_ID"));
  EXPECT_EQ(HostDatabase::TableOf(HostDatabase::kEmployees)->table, UnicodeString(u"EMPLOYEE"));
  EXPECT_EQ(HostDatabase::TableOf(11), nullptr);
  // Keys are unique across the file: a second tree 100 is refused.
  EXPECT_THROW(db_->Connection()->ExecSQL(u"insert into EI_FACILITY_TREE (K_ID, K_FACILITY_ID) values (100, 10)"),
               Data::Sqlite::ESQLiteError);
}

TEST_F(HostDatabaseTest, ListsWalkInKeyOrderAndWriteTheCurrentRow) {
  HostList customers = List(HostDatabase::kCustomers);
  std::vector<int64_t> ids;
  for (customers.First(); !customers.Eof(); customers.Next()) ids.push_back(customers.GetCurrID());
  EXPECT_EQ(ids, (std::vector<int64_t>{3, 7}));

  HostList vde = List(HostDatabase::kVde0100);
  EXPECT_EQ(vde.GetStringValueOf(u"F_ANLAGE"), u"");
  vde.SetStringValueOf(u"f_anlage", u"Hall 2'; drop table VDE_0100; --");
  EXPECT_EQ(vde.GetStringValueOf(u"F_ANLAGE"), u"Hall 2'; drop table VDE_0100; --");
  EXPECT_THROW(vde.GetStringValueOf(u"NOPE"), System::Sysutils::Exception);
  EXPECT_THROW(vde.SetStringValueOf(u"F_ANLAGE\" = 1; --", u"x"), System::Sysutils::Exception);
  EXPECT_THROW(vde.SetStringValueOf(u"K_ID", u"5"), System::Sysutils::Exception);

  HostList inventory = List(HostDatabase::kInventory);
  EXPECT_TRUE(inventory.Eof());
  EXPECT_EQ(inventory.GetCurrID(), 0);
  EXPECT_NE(inventory.GetDataSet()->FindField(u"DEV_ID"), nullptr);
  EXPECT_THROW(inventory.SetStringValueOf(u"DEV_NO", u"x"), System::Sysutils::Exception);
  db_->Connection()->ExecSQL(u"insert into DEVICE (DEV_ID, DEV_NO) values (?, ?)",
                             {Variant(5000000000LL), Variant(u"D1")});
  inventory.Refresh();
  EXPECT_EQ(inventory.GetDataSet()->FieldByName(u"DEV_ID")->AsLargeInt(), 5000000000LL);
}

TEST_F(HostDatabaseTest, DupCurTreeCopiesTheCurrentTree) {
  HostList facilities = List(HostDatabase::kFacilities);
  int64_t copy = facilities.DupCurTree();
  EXPECT_GT(copy, RecordStore::kFirstId);
  std::unique_ptr<TDataSet> q(db_->CreateQuery(u"select K_FACILITY_ID, F_NO from EI_FACILITY_TREE where K_ID = " +
                                               UnicodeString(std::to_string(copy).c_str())));
  q->Open();
  EXPECT_EQ(q->Fields(0)->AsInteger(), 10);
  EXPECT_EQ(q->Fields(1)->AsString(), u"1");  // the facility's tree counter + 1
  facilities.Next();  // facility 11 has no tree
  EXPECT_EQ(facilities.DupCurTree(), 0);
  EXPECT_THROW(List(HostDatabase::kCustomers).DupCurTree(), System::Sysutils::Exception);
}

TEST(HostDatabaseFirebird, ListsQueriesAndTreeCopiesRunOnTheEmbeddedEngine) {
  QxTest::TempDir tmp;
  setenv("FIREBIRD_LOCK", tmp.path().c_str(), 1);
  setenv("FIREBIRD_TMP", tmp.path().c_str(), 1);
  HostDatabase db(tmp.ufile("host.fdb"), true);
  EXPECT_EQ(db.Connection(), nullptr);
  auto& c = db.Store().Connection();
  c.Execute("insert into CUSTOMER (CUST_ID, CUST_NO) values (7, 'C7')");
  c.Execute("insert into EI_FACILITY (K_ID, CUST_ID, F_NO, K_CUR_TREE_ID) values (10, 7, 'F10', 100)");
  c.Execute("insert into EI_FACILITY_TREE (K_ID, K_FACILITY_ID, F_NO) values (100, 10, 'T1')");
  HostList facilities(db, *HostDatabase::TableOf(HostDatabase::kFacilities));
  EXPECT_EQ(facilities.GetCurrID(), 10);
  facilities.SetStringValueOf(u"F_DSGN", u"Hall 'B'");
  EXPECT_EQ(facilities.GetStringValueOf(u"F_DSGN"), u"Hall 'B'");
  const int64_t copy = facilities.DupCurTree();
  std::unique_ptr<TDataSet> q(db.CreateQuery(u"select F_NO from EI_FACILITY_TREE where K_ID = " +
                                             UnicodeString(std::to_string(copy).c_str())));
  q->Open();
  EXPECT_EQ(q->FieldByName(u"F_NO")->AsString(), u"1");
  db.SetCountryCode(40);
  std::unique_ptr<TDataSet> country(db.CreateQuery(u"select CODE from SP_GET_COUNTRY"));
  country->Open();
  EXPECT_EQ(country->Fields(0)->AsInteger(), 40);
}

TEST_F(HostDatabaseTest, SelectionFormAnswersTheChosenRow) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  HostList customers = List(HostDatabase::kCustomers);
  int handler = ui.OnModal(u"DLG_SelectList", [](Vcl::Forms::TCustomForm* form) {
    Vcl::UiDriver::Select(Vcl::UiDriver::Find(form, u"LST_Rows"), 1);
    Vcl::UiDriver::Click(Vcl::UiDriver::Find(form, u"BTN_OK"));
  });
  EXPECT_EQ(customers.ExecuteSelectLST(), 7);
  EXPECT_EQ(customers.GetCurrID(), 7);
  ui.Remove(handler);
  ui.OnModal(u"DLG_SelectList", [](Vcl::Forms::TCustomForm* form) {
    Vcl::UiDriver::Select(Vcl::UiDriver::Find(form, u"LST_Rows"), 0);
    Vcl::UiDriver::Click(Vcl::UiDriver::Find(form, u"BTN_Cancel"));
  });
  EXPECT_EQ(customers.ExecuteSelectLST(), 0);  // cancelled: nothing chosen
  EXPECT_EQ(customers.GetCurrID(), 7);
}

TEST(HostRights, FileGrantsOrRefusesAndDefaultsToGranted) {
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("rights.ini"),
                     "[Rights]\nGLOBAL.DB.5=0\nGLOBAL.DB=1\nGLOBAL.EIS_TESTING=0\n[Classes]\n244.1=0\n1=0\n");
  HostRights rights(tmp.ufile("rights.ini"));
  const struct {
    const char16_t* group;
    const char16_t* right;
    int action;
    bool granted;
  } cases[] = {{u"GLOBAL", u"DB", 5, false}, {u"GLOBAL", u"DB", 6, true}, {u"GLOBAL", u"EIS_TESTING", 0, false},
               {u"GLOBAL", u"OTHER", 0, true}};
  for (const auto& c : cases)
    EXPECT_EQ(rights.HasPrivilege(c.group, c.right, c.action), c.granted) << UnicodeString(c.right).ToUtf8();
  EXPECT_FALSE(rights.HasClassPrivilege(244, 1));
  EXPECT_TRUE(rights.HasClassPrivilege(244, 2));
  EXPECT_FALSE(rights.HasClassPrivilege(1, 5));
  EXPECT_TRUE(HostRights().HasPrivilege(u"GLOBAL", u"DB", 5));
  EXPECT_THROW(HostRights(tmp.ufile("missing.ini")), System::Sysutils::Exception);
}

TEST(HostStreambufs, ReadSeekAndUnknownLinks) {
  HostStreambufs bufs;
  int32_t link = bufs.Add(std::string("ab\xff", 3));
  EXPECT_NE(link, 0);
  char c[4] = {};
  EXPECT_EQ(bufs.Read(link, c, 2), 2);
  EXPECT_EQ(bufs.SeekOff(link, -1, 1), 1);
  EXPECT_EQ(bufs.Read(link, c, 4), 2);
  EXPECT_EQ(c[1], '\xff');
  EXPECT_EQ(bufs.Read(link, c, 1), 0);
  EXPECT_EQ(bufs.SeekOff(link, -4, 2), -1);  // before the start: refused
  EXPECT_EQ(bufs.Position(link), 3);
  EXPECT_EQ(bufs.SeekPos(link, 0), 0);
  EXPECT_THROW(bufs.Read(0, c, 1), System::Sysutils::Exception);
  bufs.Remove(link);
  EXPECT_THROW(bufs.SeekPos(link, 0), System::Sysutils::Exception);
}

}  // namespace
