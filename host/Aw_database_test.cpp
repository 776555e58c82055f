/*
 * Runs the database and list proxies against a test host with a real SQLite file and checks both
 * the data and the log of host calls. The fixture seeds a few rows and connects; each test then
 * creates proxies, often clears the log, and compares the recorded function names in order. Other
 * tests remove a host function to see how the proxies react, or script the selection dialog. The
 * last one goes through the registered factories and entry points as the host would.
 */
#include "host/Aw_database.h"

#include <gmock/gmock.h>

#include "host/Aw_testhost.h"
#include "host/Kw_functionexportmap.h"
#include "platform/vcl/Vcl_forms.h"
#include "tavero/Host_database.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using System::UnicodeString;

class DatabaseTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    host->Options().DatabaseFile = temp.file("host.db");
    // Later tests depend on these rows: three facilities give the counts of 3, and only facility
    // 11 has a tree, whose id is 100.
    Tavero::CurrentDatabase().Connection()->ExecScript(
        u"insert into EI_FACILITY (K_ID, F_NO) values (10, 'F10'), (11, 'F11'), (12, 'F12');"
        u"insert into EI_FACILITY_TREE (K_ID, K_FACILITY_ID, F_NO) values (100, 11, 'T');"
        u"update EI_FACILITY set K_CUR_TREE_ID = 100 where K_ID = 11;"
        u"insert into CUSTOMER (CUST_ID, F_ACRONYM) values (5, 'Five');"
        u"insert into DEVICE (DEV_ID, DEV_NO) values (7, 'D7');"
        u"insert into VDE_0100 (K_ID) values (1);");
    Connect();
  }
  // Cuts each log entry at its first space, leaving "Class.Function" without the arguments. An
  // entry without a space is kept whole, because find then returns npos.
  static std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& call : Calls()) keys.push_back(call.substr(0, call.find(' ')));
    return keys;
  }
  // The connection the host's transactions run on, used to check their state without going through
  // a proxy.
  Data::Sqlite::TSQLiteConnection& Db() { return *Tavero::CurrentDatabase().Connection(); }
};

TEST_F(DatabaseTest, TransactionGuardStartsAndRollsBackOnlyWhatItStarted) {
  {
    AW::CTransaction none(nullptr);
  }
  EXPECT_TRUE(Calls().empty());

  AW::CDatabase db(0, 1);
  // Drops the "CDatabase.NewLink" entry so that the log below holds the guard's calls alone.
  ClearLog();
  {
    AW::CTransaction guard(&db);
    EXPECT_TRUE(Db().InTransaction());
  }
  EXPECT_FALSE(Db().InTransaction());
  EXPECT_THAT(Keys(), ElementsAre("ADatabase.GetInTransaction", "ADatabase.StartTransaction", "ADatabase.Rollback"));

  // Plays the outer owner: the inner guard may ask whether a transaction runs, but must neither
  // start nor end one.
  db.StartTransaction();
  ClearLog();
  {
    AW::CTransaction inner(&db);
  }
  EXPECT_THAT(Keys(), ElementsAre("ADatabase.GetInTransaction"));
  EXPECT_TRUE(Db().InTransaction());  // the running transaction is left alone
  db.Rollback();

  // An error inside the guard's life still rolls back, and passes on.
  ClearLog();
  // CreateQuery raises while the guard is alive, so this takes the destructor branch that rolls
  // back during unwinding.
  EXPECT_THROW(
      {
        AW::CTransaction guard(&db);
        db.CreateQuery(u"select * from NO_SUCH_TABLE", 0);
      },
      System::Sysutils::Exception);
  EXPECT_FALSE(Db().InTransaction());
  EXPECT_EQ(CountOf("ADatabase.Rollback"), 1);
}

TEST_F(DatabaseTest, DatabaseProxiesLinkUnderCDatabaseAndReleaseUnderADatabase) {
  {
    AW::CDatabase db(0, 1);
    EXPECT_NE(db.GetHandle(), 0);
    // Declared after db and thus destroyed before it, so the query is gone by the time
    // "ADatabase.DelLink" is sent.
    std::unique_ptr<TDataSet> q(db.CreateQuery(u"select count(*) from EI_FACILITY", 0));
    EXPECT_FALSE(q->Active());
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsInteger(), 3);
  }
  EXPECT_THAT(Keys(), ElementsAre("CDatabase.NewLink", "ADatabase.CreateQuery", "ADatabase.DelLink"));
  // A transaction the released database left running is rolled back by the host.
  {
    AW::CDatabase db(0, 1);
    db.StartTransaction();
    // The row is deleted inside the open transaction; the count of 3 below shows that releasing
    // the twin undid it.
    Db().ExecSQL(u"delete from EI_FACILITY where K_ID = 12");
  }
  EXPECT_FALSE(Db().InTransaction());
  std::unique_ptr<TDataSet> count(Tavero::CurrentDatabase().CreateQuery(u"select count(*) from EI_FACILITY"));
  count->Open();
  EXPECT_EQ(count->Fields(0)->AsInteger(), 3);
  // The factory of "AW::ADatabase" makes an object that never links.
  ClearLog();
  const Tavero::RegisteredClass* plain = host->FindClass("AW::ADatabase");
  ASSERT_NE(plain, nullptr);
  auto* made = static_cast<AW::ADatabase*>(plain->Factory(0));
  EXPECT_EQ(made->GetHandle(), 0);
  delete made;
  EXPECT_TRUE(Calls().empty());
}

TEST_F(DatabaseTest, ListsLinkUnderTheirOwnNameAndReleaseThroughTheirBase) {
  {
    // With one argument the number is a table dialog, here 19, and not a handle.
    AW::CLST byDialog(AW::CLST_VDE_0100::kTableDialog);
    AW::CLST_VDE_0100 typed(0, 1);
    AW::CLST_Customer customers(0, 1);
    AW::CLST wrapped(typed.GetHandle(), 1);  // a handle of its own: no link
    AW::CLST unlinked(0, 0);
    EXPECT_EQ(unlinked.GetHandle(), 0);
    EXPECT_EQ(typed.GetTableDialog(), 19);
    // wrapped shares the handle of typed. Without the reset both destructors would release the
    // same twin.
    wrapped.ResetHandle();
  }
  // Locals are destroyed in reverse order. unlinked and wrapped hold 0 and send nothing, then
  // customers, typed and byDialog follow, which gives one customer release and two under "CLST".
  EXPECT_THAT(Keys(), ElementsAre("CLST.NewLink", "CLST.SetTableDialog", "CLST_VDE_0100.NewLink",
                                  "CLST_Customer.NewLink", "CLST_Customer.DelLink", "CLST.DelLink", "CLST.DelLink"));
  EXPECT_EQ(CountOf("CLST_VDE_0100.DelLink"), 0);
  EXPECT_EQ(host->ObjectCount(), 1);  // only the add-in's own twin is left
}

TEST_F(DatabaseTest, WalkingReadingAndWritingAList) {
  AW::CLST_EI_Facility facilities(0, 1);
  std::vector<int64_t> ids;
  for (facilities.First(); !facilities.Eof(); facilities.Next()) ids.push_back(facilities.GetCurrID());
  EXPECT_EQ(ids, (std::vector<int64_t>{10, 11, 12}));
  // Walk to a wanted id: the id is read before Eof is asked.
  facilities.First();
  while (facilities.GetCurrID() != 11 && !facilities.Eof()) facilities.Next();
  EXPECT_EQ(facilities.GetStringValueOf(u"F_NO"), u"F11");
  facilities.SetStringValueOf(u"F_DSGN", u"Hall");
  facilities.Refresh();
  EXPECT_EQ(facilities.GetCurrID(), 11);
  EXPECT_EQ(facilities.GetStringValueOf(u"F_DSGN"), u"Hall");
  // One call comes from the for loop and one from the walk to id 11; Refresh adds none and keeps
  // the current row.
  EXPECT_EQ(CountOf("CLST.First"), 2);
  // One lookup per operation, however often it is called.
  EXPECT_EQ(Functions().LookupCount("CLST.First"), 1);
  EXPECT_EQ(Functions().LookupCount("CLST.GetCurrID"), 1);

  AW::CLST_Inventory inventory(0, 1);
  TDataSet* ds = inventory.GetDataSet();
  ASSERT_NE(ds, nullptr);
  ds->First();
  EXPECT_EQ(ds->FieldByName(u"DEV_ID")->AsLargeInt(), 7);
  // A host error for an unknown field reaches the caller through the proxy as an exception.
  EXPECT_THROW(inventory.GetStringValueOf(u"NO_FIELD"), System::Sysutils::Exception);
}

TEST_F(DatabaseTest, DupCurTreeCopiesTheCurrentRowsTree) {
  AW::CLST_EI_Facility facilities(0, 1);
  facilities.First();
  EXPECT_EQ(facilities.DupCurTree(), 0);  // facility 10 has no tree
  facilities.Next();
  int64_t copy = facilities.DupCurTree();
  // Tree 100 already exists, so a larger id shows that a new tree was made and not the old one
  // returned.
  EXPECT_GT(copy, 100);
  // Both calls are logged, also the one answering 0, and each ends with the reserved argument 0.
  EXPECT_THAT(CallsOf("CLST_EI_Facility.DupCurTree"),
              ElementsAre(testing::EndsWith(" 0"), testing::EndsWith(" 0")));
}

TEST_F(DatabaseTest, DupCurTreeAgainstAHostWithoutItAnswersZeroAndLooksUpOnce) {
  Functions().Remove("CLST_EI_Facility", "DupCurTree");
  AW::CLST_EI_Facility facilities(0, 1);
  facilities.First();
  facilities.Next();
  EXPECT_EQ(facilities.DupCurTree(), 0);
  EXPECT_EQ(facilities.DupCurTree(), 0);
  // Two calls but one lookup: the proxy remembers that the function is missing as well.
  EXPECT_EQ(Functions().LookupCount("CLST_EI_Facility.DupCurTree"), 1);
}

TEST_F(DatabaseTest, AMissingRequiredFunctionRaisesNamingIt) {
  Functions().Remove("CLST", "Eof");
  // Construction still succeeds without "Eof", because a function is looked up when it is first
  // used.
  AW::CLST_EI_Facility facilities(0, 1);
  try {
    facilities.Eof();
    ADD_FAILURE();
  } catch (const System::Sysutils::Exception& e) {
    // Pos counts from 1 and returns 0 when the text is absent, so nonzero means the message names
    // the class.
    EXPECT_NE(e.Message.Pos(u"CLST"), 0) << e.Message.ToUtf8();
    EXPECT_NE(e.Message.Pos(u"Eof"), 0) << e.Message.ToUtf8();
  }
}

TEST_F(DatabaseTest, SelectionDialogAnswersTheChosenIdOrZero) {
  AW::CLST_Customer customers(0, 1);
  // The handler must be in place before ExecuteSelectLST, which shows the dialog and returns after
  // it closes. Row 0 is the only seeded customer, id 5.
  ui.OnModal(u"DLG_SelectList", [](Vcl::Forms::TCustomForm* form) {
    Vcl::UiDriver::Select(Vcl::UiDriver::Find(form, u"LST_Rows"), 0);
    Vcl::UiDriver::Click(Vcl::UiDriver::Find(form, u"BTN_OK"));
  });
  EXPECT_EQ(customers.ExecuteSelectLST(), 5);
  AW::CLST_VDE_0100 vde(0, 1);
  ui.OnModal(u"DLG_SelectList", [](Vcl::Forms::TCustomForm* form) {
    Vcl::UiDriver::Click(Vcl::UiDriver::Find(form, u"BTN_Cancel"));
  });
  EXPECT_EQ(vde.ExecuteSelectLST(), 0);  // the user chose nothing
  EXPECT_EQ(CountOf("CLST_Customer.ExecuteSelectLST"), 1);
  EXPECT_EQ(CountOf("CLST.ExecuteSelectLST"), 1);
}

TEST_F(DatabaseTest, AListForADialogTheHostRefusesLeavesNoTwin) {
  const int before = host->ObjectCount();
  // The twin is created first and then the host refuses dialog 11, so the constructor has to
  // release it itself. The unchanged object count and the single "CLST.DelLink" prove that it did.
  EXPECT_THROW(AW::CLST(11), System::Sysutils::Exception);
  EXPECT_EQ(host->ObjectCount(), before);
  EXPECT_EQ(CountOf("CLST.DelLink"), 1);
}

// "DelObject" deletes what the host hands back without sending "DelLink".
TEST_F(DatabaseTest, DelObjectDeletesWithoutDelLink) {
  struct Case {
    const char* typeName;
    const char* className;
  } cases[] = {{"AW::CLST_EI_Facility", "CLST_EI_Facility"}, {"AW::CLST", "CLST"},
               {"AW::CLST_Customer", "CLST_Customer"},      {"AW::CDatabase", "CDatabase"},
               {"AW::CEvalItems", "CEvalItems"},            {"AW::CScript", "CScript"}};
  for (const Case& c : cases) {
    const Tavero::RegisteredClass* cls = host->FindClass(c.typeName);
    ASSERT_NE(cls, nullptr) << c.typeName;
    void* obj = cls->Factory(0);
    auto del = reinterpret_cast<AW::ProxyEntry::DelObject>(KW::GetFunction(c.className, "DelObject"));
    ASSERT_NE(del, nullptr) << c.className;
    // Cleared after the factory call, so the check below sees nothing but what DelObject sends.
    ClearLog();
    del(obj);
    // The entry point must also accept null and do nothing.
    del(nullptr);
    EXPECT_TRUE(Calls().empty()) << c.className;
  }
  auto newObject = reinterpret_cast<AW::ProxyEntry::NewObject>(KW::GetFunction("CLST_Inventory", "NewObject"));
  auto* wrapped = static_cast<AW::CLST*>(newObject(42));
  EXPECT_EQ(wrapped->GetHandle(), 42);
  EXPECT_EQ(wrapped->GetTableDialog(), 3);
  // 42 is a made-up handle, so it is cleared before the delete to keep the destructor from
  // releasing it.
  wrapped->ResetHandle();
  delete wrapped;
  auto version = reinterpret_cast<AW::ProxyEntry::Version>(KW::GetFunction("CEvalItems", "GetVersion"));
  EXPECT_EQ(version(nullptr), 0);
}

}  // namespace
