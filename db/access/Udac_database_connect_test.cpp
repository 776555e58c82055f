// The connection on real Firebird: embedded in each test's folder and over TCP to a private
// server; the MS SQL Server branches through the recording stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "db/access/Db_clientlibs.h"
#include "db/access/Db_dberror.h"
#include "db/access/Db_errordialog.h"
#include "db/access/Udac_database.h"
#include "platform/data/Data_uni_sqlserver.h"
#include "platform/data/Data_uniquery.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using QxTest::UniExec;
using QxTest::UniIds;

using Data::Firebird::TFbConnection;
using Data::Firebird::TFbConnectParams;
using System::UnicodeString;
using System::Variant;

UnicodeString U(const std::string& utf8) { return UnicodeString(System::CodePage::Utf8ToUtf16(utf8)); }


// The file of the client library this program runs with.
UnicodeString LinkedClient() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const size_t p = line.find('/');
    if (p != std::string::npos && line.find("libfbclient", p) != std::string::npos) return U(line.substr(p));
  }
  return UnicodeString();
}

// The statement log without the reads, one line each.
std::string Lines(TUDAC_Database& db) {
  std::string lines;
  for (const UnicodeString& l : db.StatementLog().Lines())
    if (l.Pos(u"SQL SELECT") != 1) lines += l.TrimRight().ToUtf8() + "\n";
  return lines;
}

std::string Join(const std::vector<UnicodeString>& v) {
  std::string lines;
  for (const UnicodeString& l : v) lines += l.ToUtf8() + "\n";
  return lines;
}

class UdacFbTest : public ::testing::Test {
 protected:
  UdacFbTest() { QxTest::MakeFbDatabase(tmp_.path(), "t.fdb", {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"}); }
  ~UdacFbTest() override {
    Data::Firebird::FailNextConnects({});
    for (auto l : {DB::EFirebirdLibrary::Embedded30, DB::EFirebirdLibrary::Embedded25, DB::EFirebirdLibrary::Client25})
      DB::SetFirebirdLibraryCandidates(l, {});
  }
  void Setup(TUDAC_Database& db) {
    db.SetProviderName(u"InterBase");
    db.SetDatabase(tmp_.ufile("t.fdb"));
  }
  // A second attachment of its own (no retained mode).
  std::string OtherIds() {
    Uni::TUniConnection other(nullptr);
    other.SetProviderName(u"InterBase");
    other.SetDatabase(tmp_.ufile("t.fdb"));
    other.Connect();
    return UniIds(other);
  }
  QxTest::TempDir tmp_;
};

// ---------------------------------------------------------------------------
TEST_F(UdacFbTest, RetainedModeCarvesTheProgramsTransactionsOutOfOnePhysicalOne) {
  TUDAC_Database db(nullptr);
  Setup(db);
  db.StatementLog().SetEnabled(true);
  db.Connect();
  EXPECT_TRUE(db.IsRetainTransactionMode());
  EXPECT_FALSE(db.InTransaction());

  // Outside a transaction with AutoCommit on: committed at once.
  UniExec(db, u"INSERT INTO T VALUES (1)");
  EXPECT_EQ("1", OtherIds());
  // The first unit stays, the second is undone.
  db.StartTransaction();
  EXPECT_FALSE(db.AutoCommit());
  EXPECT_TRUE(db.InTransaction());
  UniExec(db, u"INSERT INTO T VALUES (2)");
  EXPECT_EQ("1", OtherIds());
  db.Commit();
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ("1,2", OtherIds());
  db.StartTransaction();
  UniExec(db, u"INSERT INTO T VALUES (3)");
  EXPECT_EQ("1,2,3", UniIds(db));
  db.Rollback();
  EXPECT_EQ("1,2", OtherIds());
  EXPECT_EQ("1,2", UniIds(db));
  // A commit or rollback outside the program's transaction does nothing.
  db.Commit();
  db.Rollback();
  // With AutoCommit off now, work outside a transaction waits: the disconnect undoes it.
  UniExec(db, u"INSERT INTO T VALUES (4)");
  EXPECT_EQ("1,2", OtherIds());
  db.Disconnect();

  const std::vector<UnicodeString> expected = {
      u"StartTransaction",          u"SQL INSERT INTO T VALUES (1)", u"CommitRetaining",
      u"CommitRetaining",           u"SQL INSERT INTO T VALUES (2)", u"CommitRetaining",
      u"CommitRetaining",           u"SQL INSERT INTO T VALUES (3)", u"RollbackRetaining",
      u"SQL INSERT INTO T VALUES (4)", u"Rollback"};
  EXPECT_EQ(Join(expected), Lines(db));
  EXPECT_NE(std::string::npos, QxTest::IsqlEmbedded(tmp_.file("t.fdb"), "SELECT 'N=' || COUNT(*) FROM T;").find("N=2"));
}

TEST_F(UdacFbTest, WithoutRetainedModeTheTransactionsArePhysical) {
  TUDAC_Database db(nullptr);
  Setup(db);
  db.SetRetainTransactionMode(false);
  db.StatementLog().SetEnabled(true);
  db.Connect();
  EXPECT_FALSE(db.IsRetainTransactionMode());
  EXPECT_FALSE(db.InTransaction());
  UniExec(db, u"INSERT INTO T VALUES (1)");
  db.StartTransaction();
  EXPECT_TRUE(db.InTransaction());
  UniExec(db, u"INSERT INTO T VALUES (2)");
  db.Rollback();
  db.StartTransaction();
  db.CommitRetainingIfInTransaction();
  db.RollbackIfInTransaction();
  db.RollbackIfInTransaction();  // none open: nothing
  const std::vector<UnicodeString> expected = {u"SQL INSERT INTO T VALUES (1)", u"StartTransaction",
                                               u"SQL INSERT INTO T VALUES (2)", u"Rollback", u"StartTransaction",
                                               u"CommitRetaining", u"Rollback"};
  EXPECT_EQ(Join(expected), Lines(db));
  EXPECT_EQ("1", OtherIds());
}

TEST_F(UdacFbTest, SavepointsAreNumberedAndSubtransactionsNest) {
  TUDAC_Database db(nullptr);
  Setup(db);
  db.Connect();
  db.StatementLog().SetEnabled(true);
  EXPECT_EQ(0, db.StartSubtransaction());  // the whole transaction
  UniExec(db, u"INSERT INTO T VALUES (1)");
  EXPECT_EQ(1, db.StartSubtransaction());
  UniExec(db, u"INSERT INTO T VALUES (2)");
  EXPECT_EQ(2, db.StartSubtransaction());
  UniExec(db, u"INSERT INTO T VALUES (3)");
  EXPECT_EQ(1, db.CommitSubtransaction(-1));
  EXPECT_EQ(0, db.RollbackSubtransaction(-1));  // SP1: rows 2 and 3 go
  EXPECT_EQ("1", UniIds(db));
  EXPECT_TRUE(db.InTransaction());
  db.CommitSubtransaction(-1);  // level 0: the whole transaction
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ("1", OtherIds());
  const std::vector<UnicodeString> expected = {
      u"CommitRetaining",       u"SQL INSERT INTO T VALUES (1)", u"Savepoint SP1",
      u"SQL INSERT INTO T VALUES (2)", u"Savepoint SP2",         u"SQL INSERT INTO T VALUES (3)",
      u"ReleaseSavepoint SP2",  u"RollbackToSavepoint SP1",      u"CommitRetaining"};
  EXPECT_EQ(Join(expected), Lines(db));

  // Right after a subtransaction that is the whole transaction, -1 commits it.
  EXPECT_EQ(0, db.StartSubtransaction());
  UniExec(db, u"INSERT INTO T VALUES (5)");
  db.CommitSubtransaction(-1);
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ("1,5", OtherIds());

  // The names: the counter alone moves.
  EXPECT_EQ(u"SP12", db.SavepointName(12));
  EXPECT_EQ(0, db.SavepointCounter());
  EXPECT_EQ(1, db.IncrSavepoint());
  EXPECT_EQ(u"SP2", db.SavepointName());
  EXPECT_EQ(2, db.SavepointCounter());
}

TEST(UdacMsSql, NoSavepointReleaseAndMultipleResultSetsAsked) {
  Uni::SqlServerStandIn::Reset();
  TUDAC_Database db(nullptr);
  db.setSqlDialectTag(DB::sdMsSqlServer);
  db.SetDatabase(u"master");
  db.Connect();
  EXPECT_FALSE(db.IsRetainTransactionMode());
  bool mars = false;
  for (const auto& [n, v] : Uni::SqlServerStandIn::LastConnect().Options)
    mars = mars || (n == u"MultipleActiveResultSets" && v == u"True");
  EXPECT_TRUE(mars);
  EXPECT_EQ(0, db.StartSubtransaction());
  EXPECT_EQ(1, db.StartSubtransaction());
  EXPECT_EQ(2, db.StartSubtransaction());
  EXPECT_EQ(1, db.CommitSubtransaction());
  EXPECT_EQ(0, db.RollbackSubtransaction());
  db.RollbackSubtransaction(0);
  EXPECT_TRUE(db.AutoCommit());  // only Firebird turns it off
  const std::vector<UnicodeString> expected = {u"Connect master",  u"StartTransaction",        u"Savepoint SP1",
                                               u"Savepoint SP2",   u"RollbackToSavepoint SP1", u"Rollback"};
  EXPECT_EQ(Join(expected), Join(Uni::SqlServerStandIn::CallLines()));
  Uni::SqlServerStandIn::Reset();
}

// ---------------------------------------------------------------------------
TEST_F(UdacFbTest, AFileThatIsNoDatabaseIsNamedInTheError) {
  QxTest::WriteBytes(tmp_.file("text.fdb"), std::string(20000, 'x'));
  TUDAC_Database db(nullptr);
  Setup(db);
  db.SetDatabase(tmp_.ufile("text.fdb"));
  try {
    db.Connect();
    ADD_FAILURE();
  } catch (const Uni::EUniError& e) {
    EXPECT_EQ(335544323, e.ErrorCode());
    ASSERT_NE(nullptr, UDAC::ToIBCError(e));
    EXPECT_EQ(335544323, UDAC::ToIBCError(e)->ErrorNumber());
    const UnicodeString tail = u" (" + tmp_.ufile("text.fdb") + u")";
    EXPECT_EQ(tail, e.Message.SubString(e.Message.Length() - tail.Length() + 1, tail.Length())) << e.Message.ToUtf8();
  }
  EXPECT_FALSE(db.Connected());
}

TEST_F(UdacFbTest, LocalHostOnAClosedPortIsTriedOnceAsTheAddressThenRaised) {
  TUDAC_Database db(nullptr);
  Setup(db);
  db.setProtocol(cpTCP_IP);
  db.SetServer(u"LocalHost");
  db.SetPort(QxTest::FreeLocalPort());
  try {
    db.Connect();
    ADD_FAILURE();
  } catch (const Uni::EUniError& e) {
    EXPECT_EQ(335544721, e.ErrorCode()) << e.Message.ToUtf8();
    EXPECT_EQ(0, e.Message.LowerCase().Pos(u"localhost")) << e.Message.ToUtf8();
  }
  EXPECT_EQ(u"127.0.0.1", db.Server());
  EXPECT_FALSE(db.Connected());
}

TEST_F(UdacFbTest, HandledConnectErrorsThroughTheFaultHook) {
  const UnicodeString client = LinkedClient();
  ASSERT_FALSE(client.IsEmpty());
  QxTest::WriteBytes(tmp_.file("other.so"), "no library");
  struct Case {
    const char* what;
    std::vector<int> faults;
    const char16_t* server;
    UnicodeString fallback;  // the 2.5 embedded candidate
    int raised;              // 0: connected
    const char16_t* serverAfter;
    UnicodeString libraryAfter;
  } cases[] = {
      {"no fallback library", {335544379}, u"", u"", 335544379, u"", u""},
      {"fallback connects", {335544379}, u"", client, 0, u"", client},
      {"fallback is no client", {335544379}, u"", tmp_.ufile("other.so"), 335544379, u"", tmp_.ufile("other.so")},
      {"fallback fails to attach", {335544379, 335544472}, u"", client, 335544379, u"", client},
      {"network error, no localhost", {335544721}, u"", u"", 335544721, u"", u""},
      {"another number", {335544472}, u"", u"", 335544472, u"", u""},
      {"localhost retried once", {335544721, 335544704}, u"localhost", u"", 335544704, u"127.0.0.1", u""},
      {"four handled errors", {335544721, 335544704, 335544721, 335544704},
       u"localhost,LOCALHOST,localhost,Localhost", u"", 335544704, u"127.0.0.1,127.0.0.1,127.0.0.1,127.0.0.1", u""},
  };
  for (const Case& k : cases) {
    DB::SetFirebirdLibraryCandidates(DB::EFirebirdLibrary::Embedded25, {k.fallback});
    TUDAC_Database db(nullptr);
    Setup(db);
    db.SetServer(k.server);
    db.StatementLog().SetEnabled(true);
    Data::Firebird::FailNextConnects(k.faults);
    int raised = 0;
    try {
      db.Connect();
    } catch (const Uni::EUniError& e) {
      raised = e.ErrorCode();
    }
    EXPECT_EQ(k.raised, raised) << k.what;
    EXPECT_EQ(k.raised == 0, db.Connected()) << k.what;
    EXPECT_EQ(k.serverAfter, db.Server()) << k.what;
    EXPECT_EQ(k.libraryAfter, db.getClientLibrary()) << k.what;
    if (k.raised == 0) {
      // The retained transaction opened after the fallback.
      EXPECT_EQ("StartTransaction\n", Lines(db)) << k.what;
      UniExec(db, u"INSERT INTO T VALUES (7)");
      EXPECT_EQ("7", OtherIds()) << k.what;
    }
    Data::Firebird::FailNextConnects({});
  }
}

TEST_F(UdacFbTest, TheClientLibraryAttemptsTakeTheLibraryOfTheProtocolAndNeverRaise) {
  const UnicodeString client = LinkedClient();
  DB::SetFirebirdLibraryCandidates(DB::EFirebirdLibrary::Embedded30, {client});
  DB::SetFirebirdLibraryCandidates(DB::EFirebirdLibrary::Client25, {client});
  TUDAC_Database ms(nullptr);
  ms.setSqlDialectTag(DB::sdMsSqlServer);
  ms.SetDatabase(u"master");
  EXPECT_FALSE(ms.DoConnectFB25());
  EXPECT_FALSE(ms.DoConnectFB30());
  EXPECT_FALSE(ms.Connected());

  TUDAC_Database db(nullptr);
  Setup(db);
  EXPECT_FALSE(db.DoConnectFB25());  // local: the 2.5 embedded list is empty
  EXPECT_EQ(u"", db.getClientLibrary());
  EXPECT_TRUE(db.DoConnectFB30());
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(client, db.getClientLibrary());
  db.Disconnect();

  // Over TCP the 2.5 client is tried, never the 3.0 embedded engine; a failed attach is false.
  db.setProtocol(cpTCP_IP);
  db.SetServer(u"127.0.0.1");
  db.SetPort(QxTest::FreeLocalPort());
  EXPECT_FALSE(db.DoConnectFB30());
  EXPECT_EQ(u"", db.getClientLibrary());
  EXPECT_FALSE(db.DoConnectFB25());
  EXPECT_EQ(client, db.getClientLibrary());
  EXPECT_FALSE(db.Connected());
}

TEST_F(UdacFbTest, TheConnectHelpersReportOrRaiseAndTheDesignerPasswordIsASetting) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  TUDAC_Database db(nullptr);
  Setup(db);
  // The failure is shown in the error dialog.
  UnicodeString shown;
  ui.OnModal(u"TDB_ErrorDialog", [&](Vcl::Forms::TCustomForm* form) {
    shown = static_cast<TDB_ErrorDialog*>(form)->getError()->GetErrorLogMessage();
    Vcl::UiDriver::CloseModal(form, mrOk);
  });
  Data::Firebird::FailNextConnects({335544472});
  EXPECT_FALSE(UDAC::Connect(&db));
  ASSERT_EQ(1u, ui.Log().size());
  EXPECT_EQ(Vcl::UiKind::Modal, ui.Log()[0].kind);
  EXPECT_NE(0, shown.Pos(Data::Firebird::ErrorForNumber(335544472).Message)) << shown.ToUtf8();
  EXPECT_TRUE(UDAC::Connect(&db));
  EXPECT_TRUE(UDAC::Connect(&db));  // connected: nothing
  db.Disconnect();
  Data::Firebird::FailNextConnects({335544472});
  EXPECT_THROW(UDAC::Connect2(&db), Uni::EUniError);
  EXPECT_EQ(1u, ui.Log().size());
  UDAC::Connect2(&db);
  EXPECT_TRUE(db.Connected());
  db.Disconnect();

  // In the designer an empty password takes the setting, which is empty unless configured.
  db.SetComponentState(System::Classes::TComponentState() << System::Classes::csDesigning);
  db.Connect();
  EXPECT_EQ(u"", db.Password());
  db.Disconnect();
  UDAC::SetDefaultAdminPassword(u"configured");
  Data::Firebird::FailNextConnects({335544472});
  EXPECT_THROW(db.Connect(), Uni::EUniError);
  EXPECT_EQ(u"configured", db.Password());
  db.SetPassword(u"");
  db.SetComponentState(System::Classes::TComponentState());
  Data::Firebird::FailNextConnects({335544472});
  EXPECT_THROW(db.Connect(), Uni::EUniError);
  EXPECT_EQ(u"", db.Password());  // not in the designer
  UDAC::SetDefaultAdminPassword(u"");
}

// ---------------------------------------------------------------------------
TEST(UdacFbServerTest, TcpConnectsByUrlAndLocalhostIsRetriedAsTheAddress) {
  QxTest::TempDir tmp;
  QxTest::UseFbFolder(tmp.path());
  QxTest::FbServer server;
  server.MakeDatabase("s.fdb", {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"});
  {
    TUDAC_Database db(nullptr);
    db.SetProviderName(u"InterBase");
    db.setFbDatabase(U(server.url("s.fdb")));
    db.setProtocol(cpTCP_IP);
    db.SetUsername(u"SYSDBA");
    db.SetPassword(U(server.password()));
    EXPECT_EQ(U(server.url("s.fdb")), db.getFbDatabase());
    db.Connect();
    db.StartTransaction();
    UniExec(db, u"INSERT INTO T VALUES (1)");
    db.Commit();
    EXPECT_NE(std::string::npos, server.Isql("s.fdb", "SELECT 'N=' || COUNT(*) FROM T;").find("N=1"));
    db.Disconnect();
    EXPECT_FALSE(db.Connected());
  }
  for (int fault : {335544721, 335544704}) {
    TUDAC_Database db(nullptr);
    db.SetProviderName(u"InterBase");
    db.SetServer(u"LOCALHOST");
    db.SetPort(server.port());
    db.SetDatabase(U(server.database("s.fdb")));
    db.SetPassword(U(server.password()));
    Data::Firebird::FailNextConnects({fault});
    db.Connect();
    EXPECT_EQ(u"127.0.0.1", db.Server()) << fault;
    EXPECT_EQ(u"127.0.0.1:" + UnicodeString(server.port()) + u":" + U(server.database("s.fdb")), db.getDatabaseURL());
    EXPECT_EQ("1", UniIds(db));
  }
}

}  // namespace
