#include "db/access/Udac_dialect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "db/access/Udac_database.h"
#include "db/access/Udac_maintenance.h"
#include "platform/data/Data_uni_sqlserver.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using System::Variant;

// Three connections, one per dialect: embedded Firebird, the MS SQL Server stand-in, SQLite;
// the maintenance calls they reach are recorded ("call" or "call in" inside a transaction).
class UdacRouteTest : public ::testing::Test {
 protected:
  UdacRouteTest() {
    QxTest::MakeFbDatabase(tmp_.path(), "t.fdb");
    QxTest::WriteBytes(tmp_.file("t.sqlite"), "");
    Uni::SqlServerStandIn::Reset();
    fb_.SetProviderName(u"InterBase");
    fb_.SetDatabase(tmp_.ufile("t.fdb"));
    ms_.SetProviderName(u"SQL Server");
    ms_.SetDatabase(u"master");
    lite_.SetProviderName(u"SQLite");
    lite_.SetDatabase(tmp_.ufile("t.sqlite"));
    for (TUDAC_Database* c : {&fb_, &ms_, &lite_}) {
      c->Connect();
      c->StatementLog().SetEnabled(true);
    }
    UDAC::SetMaintenanceRecorder([this](Uni::TUniConnection* c, const UnicodeString& call) -> Variant {
      calls_ += call.ToUtf8() + (c->InTransaction() ? " in" : "") + "\n";
      if (!failOn_.empty() && call.ToUtf8() == failOn_) throw Data::Db::EDatabaseError(u"switch failed");
      if (call.Pos(u"TableEmpty") > 0) return Variant(false);
      if (call.Pos(u"Attachments") > 0) return Variant(3);
      return Variant();
    });
  }
  ~UdacRouteTest() override {
    UDAC::SetMaintenanceRecorder(nullptr);
    Uni::SqlServerStandIn::Reset();
  }
  std::string Take() { return std::exchange(calls_, std::string()); }

  QxTest::TempDir tmp_;
  TUDAC_Database fb_{nullptr}, ms_{nullptr}, lite_{nullptr};
  std::string calls_, failOn_;
};

TEST_F(UdacRouteTest, EachRouteReachesTheFunctionOfItsDialect) {
  struct Route {
    const char* what;
    std::function<Variant(Uni::TUniConnection*)> run;
    const char* fb;  // the call reached ("" none) for Firebird, MS SQL Server
    const char* ms;
  } routes[] = {
      {"IsTableEmpty", [](auto c) { return Variant(UDAC::IsTableEmpty(c, u"T")); }, "IsFbTableEmpty(T)",
       "IsMsTableEmpty(T)"},
      {"ClearTable", [](auto c) { UDAC::ClearTable(c, u"T", u"ID", true); return Variant(); },
       "ClearFbTable(T, ID, true)", "ClearMsTable(T, ID, true)"},
      {"CountAttachments", [](auto c) { return Variant(UDAC::CountAttachments(c)); }, "CountFbAttachments()", ""},
      {"SetStatisticsIndex", [](auto c) { UDAC::SetStatisticsIndex(c, u"IX"); return Variant(); },
       "SetFbStatisticsIndex(IX)", ""},
      {"SetStatisticsIndexes", [](auto c) { UDAC::SetStatisticsIndexes(c); return Variant(); },
       "SetFbStatisticsIndexes()", ""},
      {"ActivateIndex", [](auto c) { UDAC::ActivateIndex(c, u"IX", false); return Variant(); },
       "ActivateFbIndex(IX, false)", ""},
      {"ActivateIndexes", [](auto c) { UDAC::ActivateIndexes(c, true); return Variant(); },
       "ActivateFbIndexes(true)", "ActivateMsIndexes(true)"},
      {"RecreateIndex", [](auto c) { UDAC::RecreateIndex(c, u"IX"); return Variant(); }, "RecreateFbIndex(IX)", ""},
      {"RecreateIndexes", [](auto c) { UDAC::RecreateIndexes(c); return Variant(); }, "RecreateFbIndexes()", ""},
      {"RecreateIndexes2", [](auto c) { UDAC::RecreateIndexes2(c); return Variant(); }, "RecreateFbIndexes2()", ""},
      {"ActivateTriggers", [](auto c) { UDAC::ActivateTriggers(c, false); return Variant(); },
       "ActivateFbTriggers(false)", "ActivateMsTriggers(false)"},
  };
  for (const Route& r : routes) {
    Variant fb = r.run(&fb_);
    EXPECT_EQ(std::string(r.fb) + (*r.fb ? "\n" : ""), Take()) << r.what;
    Variant ms = r.run(&ms_);
    EXPECT_EQ(std::string(r.ms) + (*r.ms ? "\n" : ""), Take()) << r.what;
    Variant lite = r.run(&lite_);
    EXPECT_EQ("", Take()) << r.what;
    if (std::string(r.what) == "IsTableEmpty") {
      EXPECT_FALSE(bool(fb));
      EXPECT_FALSE(bool(ms));
      EXPECT_TRUE(bool(lite));  // without any statement
    }
    if (std::string(r.what) == "CountAttachments") {
      EXPECT_EQ(3, int(fb));
      EXPECT_EQ(-1, int(ms));
      EXPECT_EQ(0, int(lite));
    }
  }
  EXPECT_EQ(DB::sdOther, UDAC::GetSqlDialectTag(&lite_));
  EXPECT_TRUE(lite_.StatementLog().Entries().empty());
  EXPECT_EQ(std::vector<UnicodeString>{u"Connect master"}, Uni::SqlServerStandIn::CallLines());

  // Not connected: no attachments, nothing asked.
  fb_.Disconnect();
  ms_.Disconnect();
  EXPECT_EQ(0, UDAC::CountAttachments(&fb_));
  EXPECT_EQ(0, UDAC::CountAttachments(&ms_));
  EXPECT_EQ(0, UDAC::CountAttachments(nullptr));
  EXPECT_EQ("", Take());

  // Without the recorder the route runs the MS SQL Server function itself.
  UDAC::SetMaintenanceRecorder(nullptr);
  ms_.Connect();
  Uni::SqlServerStandIn::Reset();
  UDAC::ActivateIndexes(&ms_, false);
  bool ran = false;
  for (const Uni::SqlServerStandIn::TCall& c : Uni::SqlServerStandIn::Calls())
    ran = ran || (c.Call == u"Execute" && c.Text.Pos(u"-- Disable All Indices\r\n") == 1);
  EXPECT_TRUE(ran);
}

TEST_F(UdacRouteTest, GuardsSwitchOffAndOnInTransactionsOfTheirOwn) {
  struct Case {
    const char* what;
    char connection;  // f Firebird, m MS SQL Server, l SQLite
    bool triggers, raiseErrors, enabled;
    const char* failOn;  // the call that fails ("" none)
    bool otherPasses;    // the block ends with an exception of its own
    const char* calls;
    const char* reaching;  // what reaches the caller: "" nothing, "switch failed", "first"
  } cases[] = {
      {"indexes", 'f', false, true, true, "", false,
       "ActivateFbIndexes(false) in\nActivateFbIndexes(true) in\n", ""},
      {"triggers", 'f', true, true, true, "", false,
       "ActivateFbTriggers(false) in\nActivateFbTriggers(true) in\n", ""},
      {"MS indexes", 'm', false, true, true, "", false,
       "ActivateMsIndexes(false) in\nActivateMsIndexes(true) in\n", ""},
      {"MS triggers", 'm', true, true, true, "", false,
       "ActivateMsTriggers(false) in\nActivateMsTriggers(true) in\n", ""},
      {"not enabled", 'f', false, true, false, "", false, "", ""},
      {"not enabled, triggers", 'm', true, true, false, "", false, "", ""},
      {"another dialect", 'l', false, true, true, "", false, "", ""},
      {"switch-off fails, dropped", 'f', false, false, true, "ActivateFbIndexes(false)", false,
       "ActivateFbIndexes(false) in\n", ""},
      {"switch-off fails, raised", 'f', true, true, true, "ActivateFbTriggers(false)", false,
       "ActivateFbTriggers(false) in\n", "switch failed"},
      {"switch-on fails", 'f', false, false, true, "ActivateFbIndexes(true)", false,
       "ActivateFbIndexes(false) in\nActivateFbIndexes(true) in\n", "switch failed"},
      {"switch-on fails while another exception passes", 'm', true, false, true,
       "ActivateMsTriggers(true)", true, "ActivateMsTriggers(false) in\nActivateMsTriggers(true) in\n", "first"},
      {"the block fails", 'f', false, false, true, "", true,
       "ActivateFbIndexes(false) in\nActivateFbIndexes(true) in\n", "first"},
  };
  for (const Case& k : cases) {
    TUDAC_Database& c = k.connection == 'f' ? fb_ : k.connection == 'm' ? ms_ : lite_;
    failOn_ = k.failOn;
    std::string reaching;
    bool held = false, inTransaction = true;
    try {
      auto block = [&](auto& guard) {
        held = guard.Connection() != nullptr;
        inTransaction = c.InTransaction();
        if (k.otherPasses) throw std::runtime_error("first");
      };
      if (k.triggers) {
        UDAC::CDeactivateTriggers guard(&c, k.raiseErrors, k.enabled);
        block(guard);
      } else {
        UDAC::CDeactivateIndexes guard(&c, k.raiseErrors, k.enabled);
        block(guard);
      }
    } catch (const Data::Db::EDatabaseError& e) {
      reaching = e.Message.ToUtf8();
    } catch (const std::runtime_error& e) {
      reaching = e.what();
    }
    EXPECT_EQ(k.calls, Take()) << k.what;
    EXPECT_EQ(k.reaching, reaching) << k.what;
    // The guard holds the connection only after a switch-off that worked.
    const std::string calls = k.calls, failOn = k.failOn;
    const bool constructed = !(k.raiseErrors && failOn.find("(false)") != std::string::npos);
    if (constructed) {
      EXPECT_EQ(calls.find("(false)") != std::string::npos && failOn.find("(false)") == std::string::npos, held)
          << k.what;
    }
    // Every switch ended its transaction, committed or rolled back.
    EXPECT_FALSE(c.InTransaction()) << k.what;
    if (held) {
      EXPECT_FALSE(inTransaction) << k.what;
    }
  }
  // The stand-in saw the two transactions of each MS guard, committed.
  const std::vector<UnicodeString> ms = Uni::SqlServerStandIn::CallLines();
  const std::vector<UnicodeString> expected = {u"Connect master",   u"StartTransaction", u"Commit",
                                               u"StartTransaction", u"Commit",           u"StartTransaction",
                                               u"Commit",           u"StartTransaction", u"Commit",
                                               u"StartTransaction", u"Commit",           u"StartTransaction",
                                               u"Rollback"};
  EXPECT_EQ(expected, ms);
}

}  // namespace
