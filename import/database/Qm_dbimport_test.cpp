#include "import/database/Qm_dbimport.h"

#include <csignal>
#include <stdexcept>

#include "addin/Qm_dlg_progressbar.h"
#include "import/database/Qm_dbimport_testhost.h"
#include "platform/rtl/Rtl_clock.h"

namespace {

using QUORV_M::CDatabaseObject;
using QUORV_M::CDBImport;
using QUORV_M::CStr_BUILDING;
using QUORV_M::CStr_CIRCUIT;
using QUORV_M::CStr_CUSTOMER;
using QUORV_M::CStr_DISTRIBUTIONCABINET;
using QxTest::Text;
using Tavero::TestHooks;

std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }

// One customer with one building and a small structure below it.
struct SmallDocument {
  SmallDocument() {
    customer = QxTest::AddNode<CStr_CUSTOMER>(doc, nullptr, "K7", "Berger");
    customer->comment = "Key at the gate";
    building = QxTest::AddNode<CStr_BUILDING>(doc, customer, "B1", "Hall 1");
    auto* cabinet = QxTest::AddNode<CStr_DISTRIBUTIONCABINET>(doc, building, "D1", "Main");
    QxTest::AddNode<CStr_CIRCUIT>(doc, cabinet, "C1", "Lights");
  }
  QUORV_M::CFilterObject Filter() const { return QxTest::FilterOf(customer, building); }
  CDatabaseObject doc;
  QUORV_M::CStr_DBBase* customer;
  QUORV_M::CStr_DBBase* building;
};

class DbImport : public QxTest::DbImportTest {};

std::string SummaryOf(const CDBImport& db) {
  std::string out;
  for (const auto& line : db.summaryLines) out += Text(line) + "\n";
  return out;
}

TEST_F(DbImport, NewBuildingIsCreatedThenFoundAgainInTheSamePass) {
  Start();
  SmallDocument d;
  CDBImport db;
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  const std::string isNew = T(300030051), existing = T(300030052), join = T(300030053);
  EXPECT_EQ(SummaryOf(db), T(300030055) + join + "\"B1\" (" + T(300030060) + ": \"Berger\")" + isNew + "\n" +
                               T(300030056) + join + "\"1\"" + isNew + "\n" + T(300030057) + ": " + T(300001520) +
                               "\n");
  // The host refreshes the tables the import touches, once each.
  EXPECT_EQ(Calls("_CRoDatabase.Refresh "), 14);
  EXPECT_EQ(Calls("_CRoDatabase.InvalidateDS "), 6);
  EXPECT_EQ(Calls("_CRoDatabase.InvalidateLookupDS "), 6);

  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  EXPECT_EQ(SummaryOf(db), T(300030055) + join + "\"B1\" (" + T(300030060) + ": \"Berger\")" + existing + "\n" +
                               T(300030056) + join + "\"1\"" + existing + "\n" + T(300030057) + ": " +
                               T(300001520) + "\n");
  EXPECT_TRUE(TakeBoxes().empty());
  ExpectGolden("building_new_then_found.dump", Dump("CUSTOMER EI_FACILITY EI_FACILITY_TREE"));
}

// Every way a building can fail leaves the host database as it was.
TEST_F(DbImport, AFailingBuildingLeavesTheDatabaseAsItWas) {
  // One host for all cases (a host is started once per process), before the texts are read.
  Start();
  struct Case {
    const char* name;
    std::function<int(Vcl::ScriptedUiDriver&)> arm;  // a UI handler to remove, or 0
    bool rethrows;
    std::vector<std::string> boxes;  // empty entry: any text
  } cases[] = {
      {"cancel at the first step",
       [](Vcl::ScriptedUiDriver& ui) {
         return ui.OnProcessMessages(u"TDLG_PROGRESSBAR", 1, [](Vcl::Forms::TCustomForm* f) {
           Vcl::UiDriver::Click(Vcl::UiDriver::Find(f, u"fBtn_Cancel"));
         });
       },
       false,
       {}},
      {"refused create of the tree",
       [](Vcl::ScriptedUiDriver&) {
         TestHooks().WithdrawClass = 246;
         TestHooks().WithdrawKind = 1;
         TestHooks().WithdrawAfterSaves = 1;
         return 0;
       },
       false,
       {T(600020090) + T(600020017)}},
      {"host error recorded",
       [](Vcl::ScriptedUiDriver&) {
         TestHooks().ErrorAtSave = 2;
         return 0;
       },
       false,
       {"Host test error at save 2"}},
      {"foreign failure the host reported",
       [](Vcl::ScriptedUiDriver&) {
         TestHooks().ErrorAtSave = 2;
         TestHooks().ErrorThrows = true;
         return 0;
       },
       false,
       {"Host test error at save 2"}},
      {"foreign failure the host did not report",
       [](Vcl::ScriptedUiDriver&) {
         TestHooks().ErrorAtSave = 2;
         TestHooks().ErrorThrows = true;
         TestHooks().ErrorRecords = false;
         return 0;
       },
       true,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHooks().Reset();
    Tavero::RecordHostError(0, UnicodeString());
    SmallDocument d;
    const std::string before = Dump();
    ASSERT_FALSE(before.empty());
    const int handler = c.arm(ui);
    CDBImport db;
    if (c.rethrows) {
      EXPECT_THROW(db.Import(d.doc, d.Filter(), device), std::runtime_error);
    } else {
      EXPECT_FALSE(db.Import(d.doc, d.Filter(), device));
    }
    EXPECT_TRUE(db.summaryLines.empty());
    EXPECT_EQ(TakeBoxes(), c.boxes);
    EXPECT_EQ(Dump(), before);
    if (handler) ui.Remove(handler);
  }
}

// A cancel at any step: each message run moves the platform's clock on by 15 ms, so every
// step runs them (a step runs messages at most every 15 ms of platform time).
TEST_F(DbImport, ACancelAtAnyStepLeavesTheDatabaseAsItWas) {
  Start();
  for (int k : {1, 3, 5}) {
    SCOPED_TRACE(k);
    SmallDocument d;
    const std::string before = Dump();
    System::Clock::SetManualClock(1000);
    // Every message run moves the clock on; the one that sees step k presses Cancel.
    int cancelledAt = -1, max = -1;
    std::vector<int> handlers;
    for (int turn = 1; turn <= 40; ++turn)
      handlers.push_back(ui.OnProcessMessages(u"TDLG_PROGRESSBAR", turn, [&, k](Vcl::Forms::TCustomForm* f) {
        System::Clock::AdvanceManualClock(15);
        auto* form = static_cast<TDLG_PROGRESSBAR*>(f);
        if (cancelledAt >= 0 || form->GetPosition() != k) return;
        cancelledAt = k;
        max = form->GetMax();
        Vcl::UiDriver::Click(Vcl::UiDriver::Find(f, u"fBtn_Cancel"));
      }));
    {
      CDBImport db;
      EXPECT_FALSE(db.Import(d.doc, d.Filter(), device));
      EXPECT_TRUE(db.summaryLines.empty());
    }
    System::Clock::ResumeClock();
    for (int h : handlers) ui.Remove(h);
    EXPECT_EQ(cancelledAt, k);
    EXPECT_EQ(max, 5);  // the installation and the four nodes
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Dump(), before);
  }
}

// A selection closed without a choice rolls the building back and fails it.
TEST_F(DbImport, ClosedSelectionRollsTheBuildingBack) {
  Start();
  SmallDocument d;
  d.customer->txt = "";
  const std::string before = Dump();
  ui.OnModal(u"DLG_SelectList", [](Vcl::Forms::TCustomForm* f) { Vcl::UiDriver::CloseModal(f, 2); });
  CDBImport db;
  EXPECT_FALSE(db.Import(d.doc, d.Filter(), device));
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{T(300001501)});
  EXPECT_EQ(Dump(), before);
}

// The host is killed at the k-th save: the next reader finds the database as before.
TEST_F(DbImport, HostKilledAtTheKthSaveLeavesTheDatabaseAsItWas) {
  // The child opens the database itself.
  Start();
  const std::string before = Dump();
  Stop();
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const int status = RunChild("DbImportChild.KilledAtSave",
                                {"QX_DBIMPORT_DB=" + DbFile(), "QX_DBIMPORT_KILL_AT=" + std::to_string(k),
                                 "TMPDIR=" + tree.tmp().path()});
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(Dump(), before);
  }
}

// The child of the test above; skipped unless started by it.
class DbImportChild : public QxTest::DbImportTest {};
TEST_F(DbImportChild, KilledAtSave) {
  const char* file = std::getenv("QX_DBIMPORT_DB");
  const char* at = std::getenv("QX_DBIMPORT_KILL_AT");
  if (!file || !at) GTEST_SKIP() << "runs as the child of HostKilledAtTheKthSaveLeavesTheDatabaseAsItWas";
  Start();
  host->Options().DatabaseFile = file;
  SmallDocument d;
  TestHooks().KillAtSave = std::atoi(at);
  CDBImport db;
  db.Import(d.doc, d.Filter(), device);
  ADD_FAILURE() << "not killed";
}

}  // namespace
