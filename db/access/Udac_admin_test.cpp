/*
 * Checks the whole-database operations against three backends: an embedded Firebird file, a
 * recording double of SQL Server, and a real Firebird server with client processes. The two
 * fixtures each own a connection and a log helper that hands out what was recorded and empties it,
 * so an expectation sees just the statements since the previous call. Where possible, results are
 * confirmed from outside the connection, through the file system or isql. The replication tests
 * depend on values being cached per connect, so they reconnect before expecting a changed
 * generator.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "db/access/Udac_database.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uni_sqlserver.h"
#include "platform/data/Data_uniquery.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestChild.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

namespace S = Uni::SqlServerStandIn;
using Data::Db::EDatabaseError;
using Data::Firebird::TFbConnection;
using Data::Firebird::TFbConnectParams;
using QxTest::UniExec;
using System::UnicodeString;
using System::Variant;

UnicodeString U(const std::string& utf8) { return UnicodeString(System::CodePage::Utf8ToUtf16(utf8)); }

std::string Words(const std::string& out) { return QxTest::IsqlWords(out); }

// An embedded database made by the connection itself, in the test's folder (the file name
// and the password hold a quote).
class FbAdminTest : public ::testing::Test {
 protected:
  // The folder is set up before the connection gets its file name. Nothing is opened here, so each
  // test starts with a database that doesn't exist and a connection that has not learned its
  // dialect.
  FbAdminTest() {
    QxTest::UseFbFolder(tmp_.path());
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(U(file_));
    db_.SetUsername(u"QX_OWNER");
    db_.SetPassword(u"pa'ss");
  }
  // Reading also clears the log. A bare call to Log() is therefore a way to drop earlier
  // statements before the ones under test.
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    for (const UnicodeString& l : db_.StatementLog().Lines()) lines.push_back(l.ToUtf8());
    db_.StatementLog().Clear();
    return lines;
  }
  // isql-fb on the file under a name without the quote (its script goes through a shell).
  std::string Isql(const std::string& sql) {
    // The file is moved for the length of the isql run and moved back after it, so the tests call
    // this while db_ is detached.
    const std::string plain = tmp_.file("plain.fdb");
    std::filesystem::rename(file_, plain);
    const std::string out = QxTest::IsqlEmbedded(plain, sql);
    std::filesystem::rename(plain, file_);
    return out;
  }
  void Create() {
    db_.CreateEmptyDatabase();
    ASSERT_TRUE(std::filesystem::exists(file_));
  }

  // The order of these members matters: file_ is built from tmp_, and db_ is destroyed first,
  // before the folder that holds its file.
  QxTest::TempDir tmp_;
  const std::string file_ = tmp_.file("it's.fdb");
  TUDAC_Database db_{nullptr};
};

TEST_F(FbAdminTest, CreateExistsAndDrop) {
  EXPECT_FALSE(db_.DatabaseExists());  // a local file that is not there
  db_.StatementLog().SetEnabled(true);
  Create();
  EXPECT_FALSE(db_.Connected());  // the script detached
  // The expected literal has the quote of the file name doubled, as the script must send it.
  const std::string name = "'" + tmp_.file("it''s.fdb") + "'";
  // The script runs its lines again joined by CR LF.
  EXPECT_EQ((std::vector<std::string>{"SQL SET SQL DIALECT 3",
                                      "SQL CREATE DATABASE " + name +
                                          "\r\nPAGE_SIZE 16384\r\nUSER 'QX_OWNER'\r\nPASSWORD 'pa''ss'\r\n"
                                          "DEFAULT CHARACTER SET ISO8859_1"}),
            Log());
  // Asks the engine itself what was created, so that the page size, character set and owner are
  // known to have taken effect and not just to have been sent.
  EXPECT_EQ("16384 ISO8859_1 QX_OWNER",
            Words(Isql(
                                       "set heading off; select mon$page_size || ' ' || trim(rdb$character_set_name) || ' ' || "
                                       "trim(mon$owner) from mon$database cross join rdb$database;")));
  // The file is there now, and with the local protocol that is enough: the connection stays
  // closed.
  EXPECT_TRUE(db_.DatabaseExists());
  EXPECT_FALSE(db_.Connected());

  db_.Connect();
  // Drops the statements of the connect, so that the empty log below speaks for DatabaseExists
  // alone.
  Log();
  EXPECT_TRUE(db_.DatabaseExists());  // open: no statement
  EXPECT_TRUE(Log().empty());

  // Called while connected on purpose: DropDatabase has to detach before its script can remove the
  // file.
  db_.DropDatabase();
  EXPECT_FALSE(db_.Connected());
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_FALSE(db_.DatabaseExists());
}

TEST_F(FbAdminTest, EngineVersionAndConnectedUsers) {
  // Never opened: no dialect known, no statement.
  EXPECT_THROW(db_.CountConnetedDbUsers(), EDatabaseError);
  Create();
  // The expected version comes from isql on the same file, so the test isn't tied to one engine
  // release. It runs before Connect because Isql moves the file.
  const std::string isql =
      Words(Isql("set heading off; select rdb$get_context('SYSTEM', 'ENGINE_VERSION') from "
                                        "rdb$database;"));
  EXPECT_FALSE(isql.empty());
  db_.Connect();
  EXPECT_EQ(isql, db_.GetDbServerEngineVersion().ToUtf8());
  // Embedded attachments have no remote host: one group, no attachment counted.
  EXPECT_EQ(1, db_.CountConnetedDbUsers());
  EXPECT_EQ(0, db_.CountAttachments());
  // Without a connection the attachment count is 0, not an error.
  db_.Disconnect();
  EXPECT_EQ(0, db_.CountAttachments());
}

TEST_F(FbAdminTest, ReplicationGeneratorsAndTheLog) {
  Create();
  db_.Connect();
  db_.StatementLog().SetEnabled(true);
  // No generators: no branch, not active; read once until the next connect.
  EXPECT_EQ(0, db_.getRepliDbNo());
  EXPECT_FALSE(db_.getRpliActive());
  Log();
  // The second round must be answered from the cache, including the zeros that stood for missing
  // generators; the empty log below shows it.
  EXPECT_EQ(0, db_.getRepliDbNo());
  EXPECT_FALSE(db_.getRpliActive());
  EXPECT_FALSE(db_.HasRecordBeenInsertedAndNotReplicated(3, 77));  // without reading the log
  EXPECT_TRUE(Log().empty());

  for (const char16_t* sql : {u"CREATE GENERATOR G_RPLI_BRANCH_NO", u"CREATE GENERATOR G_RPLI_ACTIVE",
                              u"CREATE GENERATOR G_RPLI_EXPORT_LAST_ID",
                              u"CREATE TABLE T_RPLI_LOG (K_ID BIGINT, K_TAB INTEGER, K_PKEY BIGINT, F_OP CHAR(1))"})
    UniExec(db_, sql);
  // Firebird needs the new table and generators committed before later statements can use them.
  db_.CommitRetainingIfInTransaction();
  // Each log row tests one condition with the export at 9: entry 8 is already exported, 10 is a
  // pending insert, 11 is an update, and 12 belongs to another table.
  for (const char16_t* sql : {u"SET GENERATOR G_RPLI_BRANCH_NO TO 5", u"SET GENERATOR G_RPLI_ACTIVE TO 1",
                              u"SET GENERATOR G_RPLI_EXPORT_LAST_ID TO 9",
                              u"INSERT INTO T_RPLI_LOG VALUES (8, 3, 76, 'i')",
                              u"INSERT INTO T_RPLI_LOG VALUES (10, 3, 77, 'i')",
                              u"INSERT INTO T_RPLI_LOG VALUES (11, 3, 78, 'u')",
                              u"INSERT INTO T_RPLI_LOG VALUES (12, 4, 79, 'i')"})
    UniExec(db_, sql);
  db_.CommitRetainingIfInTransaction();
  EXPECT_EQ(0, db_.getRepliDbNo());  // still the cached value
  // Connecting again is what makes the cached branch and active flag be read anew, so 5 and true
  // appear only after it.
  db_.Disconnect();
  db_.Connect();
  EXPECT_EQ(5, db_.getRepliDbNo());
  EXPECT_TRUE(db_.getRpliActive());
  Log();
  // Key 76 fails on its entry number (8 is not above 9), key 78 on its operation, and key 79 is
  // found under table 4 but not under table 3.
  const struct {
    int table;
    int64_t key;
    bool expected;
  } cases[] = {{3, 77, true}, {3, 76, false}, {3, 78, false}, {4, 79, true}, {3, 79, false}};
  for (const auto& c : cases) EXPECT_EQ(c.expected, db_.HasRecordBeenInsertedAndNotReplicated(c.table, c.key)) << c.key;
  bool text = false;
  // Looks for the statement of the first case. The numbers stand on lines of their own because
  // each part was added as a separate list line.
  for (const std::string& l : Log())
    text = text || l.find("select K_ID from T_RPLI_LOG where K_ID > \r\n9\r\n and K_TAB  = \r\n3\r\n and K_PKEY = "
                          "\r\n77\r\n and F_OP   = 'i'") != std::string::npos;
  EXPECT_TRUE(text);
  // The export moved past the entry.
  UniExec(db_, u"SET GENERATOR G_RPLI_EXPORT_LAST_ID TO 10");
  // No reconnect is needed here, since the export position isn't cached. Entry 10 is no longer
  // above 10, while entry 12 still is.
  EXPECT_FALSE(db_.HasRecordBeenInsertedAndNotReplicated(3, 77));
  EXPECT_TRUE(db_.HasRecordBeenInsertedAndNotReplicated(4, 79));

  // A branch number beyond int is not cut.
  UniExec(db_, u"SET GENERATOR G_RPLI_BRANCH_NO TO 4294967301");
  db_.CommitRetainingIfInTransaction();
  db_.Disconnect();
  db_.Connect();
  EXPECT_THROW(db_.getRepliDbNo(), System::Sysutils::ERangeError);
}

// The same questions through the recording stand-in.
class MsAdminTest : public ::testing::Test {
 protected:
  // The double's state is shared by the whole process, so it is reset both before and after each
  // test.
  MsAdminTest() {
    S::Reset();
    db_.SetProviderName(u"SQL Server");
    db_.SetServer(u"srv");
    db_.SetDatabase(u"Sales");
  }
  ~MsAdminTest() override { S::Reset(); }
  // Returns the calls made so far without those that begin with Prepare, then resets the double.
  // Answers a test has set are therefore used before its next Calls().
  static std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const UnicodeString& l : S::CallLines())
      if (l.Pos(u"Prepare") != 1) out.push_back(l.TrimRight().ToUtf8());
    S::Reset();
    return out;
  }
  TUDAC_Database db_{nullptr};
};

TEST_F(MsAdminTest, ExistsCreateAndDropWithTheNameInBrackets) {
  S::SetDatabaseNames({u"master", u"SALES"});
  EXPECT_TRUE(db_.DatabaseExists());  // the case does not matter
  EXPECT_FALSE(db_.Connected());
  // A name with a closing bracket, to show that the statements below double it while the
  // connection keeps the plain form.
  db_.SetDatabase(u"Stock]x");
  EXPECT_FALSE(db_.DatabaseExists());
  Calls();

  db_.CreateEmptyDatabase();
  EXPECT_TRUE(db_.Connected());
  EXPECT_EQ("Stock]x", db_.Database().ToUtf8());
  // The last connect must carry the new name, although the CREATE DATABASE itself ran with no
  // database name set.
  EXPECT_EQ("Stock]x", S::LastConnect().Database.ToUtf8());
  const std::vector<std::string> created = Calls();
  // The statement is searched for among the calls rather than compared with the full list, so the
  // surrounding calls are left open.
  EXPECT_NE(std::find(created.begin(), created.end(), "Execute CREATE DATABASE [Stock]]x]"), created.end());

  db_.DropDatabase();
  EXPECT_FALSE(db_.Connected());
  EXPECT_EQ("Stock]x", db_.Database().ToUtf8());
  const std::vector<std::string> dropped = Calls();
  EXPECT_NE(std::find(dropped.begin(), dropped.end(), "Execute DROP DATABASE [Stock]]x]"), dropped.end());
  // The session that ran the drop must be closed at the end, so Disconnect is the last call
  // recorded.
  EXPECT_TRUE(dropped.empty() || dropped.back() == "Disconnect");

  // A failing create or drop says so and leaves the connection on its database name.
  S::SetError(u"CREATE DATABASE [Stock]]x]", u"exists already", 1801);
  S::SetError(u"DROP DATABASE [Stock]]x]", u"in use", 3702);
  // The name was taken off before the failing statement, so finding it again below shows that the
  // catch block restored it.
  EXPECT_THROW(db_.CreateEmptyDatabase(), Uni::EUniError);
  EXPECT_EQ("Stock]x", db_.Database().ToUtf8());
  EXPECT_THROW(db_.DropDatabase(), Uni::EUniError);
  EXPECT_EQ("Stock]x", db_.Database().ToUtf8());
}

TEST_F(MsAdminTest, UsersAttachmentsEngineVersion) {
  EXPECT_THROW(db_.CountConnetedDbUsers(), EDatabaseError);  // never opened
  EXPECT_TRUE(Calls().empty());
  db_.Connect();
  // The answer is tied to the exact statement text, line breaks included. Changing a line of the
  // query in CountConnetedDbUsers means changing it here as well.
  S::SetRows(u"select count(*)\r\nfrom\r\n(\r\nselect hostname\r\n  from dbo.sysprocesses\r\n where hostname <> ''\r\n"
             u" group by hostname\r\n) as SEL\r\n",
             {u"n"}, {{Variant(3)}});
  EXPECT_EQ(3, db_.CountConnetedDbUsers());
  // On SQL Server the attachment count is -1, which keeps it apart from a real count of 0.
  EXPECT_EQ(-1, db_.CountAttachments());
  Calls();
  EXPECT_EQ("", db_.GetDbServerEngineVersion().ToUtf8());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(MsAdminTest, OnlyAMissingGeneratorIsRemembered) {
  db_.Connect();
  const UnicodeString branch = u"SELECT current_value FROM sys.sequences WHERE name = \r\n'G_RPLI_BRANCH_NO';\r\n";
  // An error other than a missing generator must reach the caller and leave the cache at -1, so
  // that the next call reads again and gets 12.
  S::SetError(branch, u"connection lost", 10054);
  EXPECT_THROW(db_.getRepliDbNo(), Uni::EUniError);
  EXPECT_EQ(-1, db_.ReplicationBranchCache());
  S::SetRows(branch, {u"current_value"}, {{Variant(int64_t(12))}});
  EXPECT_EQ(12, db_.getRepliDbNo());
  S::SetRows(u"SELECT current_value FROM sys.sequences WHERE name = \r\n'G_RPLI_ACTIVE';\r\n", {u"current_value"}, {});
  // No sequence of that name: no row, no branch.
  EXPECT_FALSE(db_.getRpliActive());
  // An empty result is stored as 0, a known answer, and not left at -1.
  EXPECT_EQ(0, db_.ReplicationActiveCache());
}

// On a server: a test connect tells whether the file exists; the users and attachments of
// client processes.
TEST(FbAdminServerTest, ExistsOnTheServerAndCountsClients) {
  QxTest::TempDir tmp;
  QxTest::UseFbFolder(tmp.path());
  QxTest::FbServer server;
  server.MakeDatabase("s.fdb", {u"CREATE TABLE T (ID INTEGER)"});
  // The TCP protocol matters here: it makes DatabaseExists take the path of the test connect
  // instead of the file check.
  auto connection = [&](TUDAC_Database& db, const std::string& name, const std::string& password) {
    db.SetProviderName(u"InterBase");
    db.setFbDatabase(U(server.url(name)));
    db.setProtocol(cpTCP_IP);
    db.SetUsername(u"SYSDBA");
    db.SetPassword(U(password));
  };
  TUDAC_Database missing(nullptr), wrong(nullptr), db(nullptr);
  connection(missing, "missing.fdb", server.password());
  EXPECT_FALSE(missing.DatabaseExists());
  connection(wrong, "s.fdb", server.password() + "x");
  // The wrong password is a failed connect too, but without the file-not-found message, so it is
  // rethrown instead of giving false.
  EXPECT_THROW(wrong.DatabaseExists(), Uni::EUniError);  // not "missing"
  connection(db, "s.fdb", server.password());
  EXPECT_TRUE(db.DatabaseExists());
  // The test connect was closed again.
  EXPECT_FALSE(db.Connected());

  db.Connect();
  // Over TCP the connection's own attachment counts, in contrast to the embedded case, where
  // CountAttachments gave 0.
  EXPECT_EQ(1, db.CountConnetedDbUsers());
  EXPECT_EQ(1, db.CountAttachments());
  // Each child reads its statements from a pipe that stays open: attached until killed.
  const std::string fifo = tmp.file("in");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  // Opened for reading and writing, so this process holds a write end: the children can open the
  // pipe without waiting and don't reach its end. On Linux this open itself doesn't block either.
  const int keep = ::open(fifo.c_str(), O_RDWR);
  ASSERT_GE(keep, 0);
  const std::vector<std::string> env = {"ISC_USER=SYSDBA", "ISC_PASSWORD=" + server.password()};
  // With exec, isql takes the place of the shell, so the child process is the attached client
  // itself and not a shell that waits for it.
  const std::vector<std::string> args = {"-c", "exec isql-fb -q '" + server.url("s.fdb") + "' < '" + fifo + "'"};
  {
    QxTest::ChildProcess one("/bin/sh", args, env);
    QxTest::ChildProcess two("/bin/sh", args, env);
    int count = -1;
    // The children attach in their own time, so the count is polled up to 500 times with 20 ms
    // pauses, about 10 seconds. The target of 3 is this connection plus the two children.
    for (int i = 0; i < 500 && count != 3; ++i) {
      count = db.CountAttachments();
      if (count != 3) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(3, count);
    // Three attachments from one computer.
    EXPECT_EQ(1, db.CountConnetedDbUsers());
  }
  ::close(keep);
  db.Disconnect();
}

}  // namespace
