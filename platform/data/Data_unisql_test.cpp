#include "platform/data/Data_unisql.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "platform/data/Data_firebird.h"
#include "testsupport/FbServer.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Uni;
using QxTest::SqliteCli;

// Log lines; statement texts end in the line break the lines of SQL get.
std::vector<std::string> Utf8(const std::vector<UnicodeString>& lines) {
  std::vector<std::string> out;
  for (const UnicodeString& l : lines) out.push_back(l.ToUtf8());
  return out;
}

class UniConnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = tmp_.file("work.db");
    Data::Sqlite::TSQLiteConnection make(tmp_.ufile("work.db"));
    make.ExecScript(u"CREATE TABLE t (v INTEGER)");
  }
  void Open(TUniConnection& c) {
    c.SetProviderName(u"SQLite");
    c.SetDatabase(tmp_.ufile("work.db"));
    c.Connect();
  }
  // The values of t as the second connection reads them, in order, joined by ",".
  static std::string Seen(TUniConnection& c) {
    TUniQuery q(nullptr);
    q.SetConnection(&c);
    q.SQL()->Add(u"select v from t order by v");
    q.Open();
    std::string out;
    for (; !q.Eof(); q.Next()) {
      if (!out.empty()) out += ',';
      out += q.Fields(0)->AsString().ToUtf8();
    }
    return out;
  }
  static void Insert(TUniConnection& c, int v) {
    TUniSQL s(nullptr);
    s.SetConnection(&c);
    s.SQL()->Add(u"insert into t (v) values (:V)");
    s.ParamByName(u"V")->SetAsInteger(v);
    s.Execute();
  }
  QxTest::TempDir tmp_;
  std::string file_;
};

// The same on each provider: SQLite, embedded Firebird.
class UniTransactionsTest : public UniConnTest, public ::testing::WithParamInterface<const char*> {
 protected:
  bool Firebird() const { return std::string(GetParam()) == "InterBase"; }
  void SetUp() override {
    if (!Firebird()) return UniConnTest::SetUp();
    setenv("FIREBIRD_LOCK", tmp_.path().c_str(), 1);
    setenv("FIREBIRD_TMP", tmp_.path().c_str(), 1);
    file_ = tmp_.file("work.fdb");
    Data::Firebird::TFbConnectParams p;
    p.Database = tmp_.ufile("work.fdb");
    Data::Firebird::TFbConnection::Create(p)->ExecuteImmediate(u"CREATE TABLE t (v INTEGER)");
  }
  void OpenOn(TUniConnection& c) {
    if (!Firebird()) return Open(c);
    c.SetProviderName(u"InterBase");
    c.SetDatabase(tmp_.ufile("work.fdb"));
    c.Connect();
  }
  // What the engine's own command-line program reads.
  std::string Values() {
    if (!Firebird()) return SqliteCli(file_, "select group_concat(v, ',') from (select v from t order by v)").substr(0, 5);
    std::string out = QxTest::IsqlEmbedded(file_, "set heading off; select v from t order by v;"), values;
    for (size_t at = out.find_first_of("0123456789"); at != std::string::npos;
         at = out.find_first_of("0123456789", out.find_first_not_of("0123456789", at))) {
      if (!values.empty()) values += ',';
      values += out.substr(at, out.find_first_not_of("0123456789", at) - at);
    }
    return values;
  }
};

// Each step acts on the first connection; the second connection and the engine's program
// then see what the file holds.
TEST_P(UniTransactionsTest, RetainingEndsAndSavepointsAsASecondConnectionSeesThem) {
  enum Op { Start, Ins, Commit, Rollback, CommitRet, RollbackRet, Save, Release, RollTo };
  struct Step {
    Op op;
    int value;  // the value inserted, or the savepoint's number
    const char* seen;
    bool inTransaction;
  };
  const Step steps[] = {
      {Start, 0, "", true},          {Ins, 1, "", true},         {CommitRet, 0, "1", true},
      {Ins, 2, "1", true},           {RollbackRet, 0, "1", true}, {Ins, 3, "1", true},
      {Save, 1, "1", true},          {Ins, 4, "1", true},         {Save, 2, "1", true},
      {Ins, 5, "1", true},           {RollTo, 2, "1", true},      {Release, 1, "1", true},
      {Commit, 0, "1,3,4", false},   {Start, 0, "1,3,4", true},   {Ins, 6, "1,3,4", true},
      {Save, 3, "1,3,4", true},      {Ins, 7, "1,3,4", true},     {RollTo, 3, "1,3,4", true},
      {Rollback, 0, "1,3,4", false},
  };
  TUniConnection a(nullptr), b(nullptr);
  OpenOn(a);
  OpenOn(b);
  a.StatementLog().SetEnabled(true);
  int n = 0;
  for (const Step& s : steps) {
    const UnicodeString sp = u"SP" + UnicodeString(s.value);
    SCOPED_TRACE("step " + std::to_string(++n));
    switch (s.op) {
      case Start: a.StartTransaction(); break;
      case Ins: Insert(a, s.value); break;
      case Commit: a.Commit(); break;
      case Rollback: a.Rollback(); break;
      case CommitRet: a.CommitRetaining(); break;
      case RollbackRet: a.RollbackRetaining(); break;
      case Save: a.Savepoint(sp); break;
      case Release: a.ReleaseSavepoint(sp); break;
      case RollTo: a.RollbackToSavepoint(sp); break;
    }
    EXPECT_EQ(a.InTransaction(), s.inTransaction);
    EXPECT_EQ(Seen(b), s.seen);
  }
  const std::vector<std::string> expected = {
      "StartTransaction", "SQL insert into t (v) values (?)\r\n [1]", "CommitRetaining",
      "SQL insert into t (v) values (?)\r\n [2]", "RollbackRetaining", "SQL insert into t (v) values (?)\r\n [3]",
      "Savepoint SP1", "SQL insert into t (v) values (?)\r\n [4]", "Savepoint SP2",
      "SQL insert into t (v) values (?)\r\n [5]", "RollbackToSavepoint SP2", "ReleaseSavepoint SP1", "Commit",
      "StartTransaction", "SQL insert into t (v) values (?)\r\n [6]", "Savepoint SP3",
      "SQL insert into t (v) values (?)\r\n [7]", "RollbackToSavepoint SP3", "Rollback"};
  EXPECT_EQ(Utf8(a.StatementLog().Lines()), expected);
  // The embedded engine keeps the file to itself while it is attached.
  a.Disconnect();
  b.Disconnect();
  EXPECT_EQ(Values(), "1,3,4");
}

INSTANTIATE_TEST_SUITE_P(Providers, UniTransactionsTest, ::testing::Values("SQLite", "InterBase"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST_F(UniConnTest, TransactionCallsOutsideATransaction) {
  TUniConnection c(nullptr);
  // Closed: ends do nothing, starts and savepoints refuse.
  EXPECT_NO_THROW(c.Commit());
  EXPECT_NO_THROW(c.CommitRetaining());
  EXPECT_NO_THROW(c.RollbackRetaining());
  EXPECT_THROW(c.StartTransaction(), EUniError);
  EXPECT_THROW(c.Savepoint(u"SP1"), EUniError);
  Open(c);
  c.StatementLog().SetEnabled(true);
  EXPECT_NO_THROW(c.CommitRetaining());
  EXPECT_NO_THROW(c.RollbackRetaining());
  EXPECT_FALSE(c.InTransaction());
  EXPECT_THROW(c.Savepoint(u"SP1"), EUniError);
  EXPECT_THROW(c.ReleaseSavepoint(u"SP1"), EUniError);
  EXPECT_THROW(c.RollbackToSavepoint(u"SP1"), EUniError);
  EXPECT_TRUE(c.StatementLog().Entries().empty());
  c.StartTransaction();
  EXPECT_THROW(c.StartTransaction(), EUniError);
  // A savepoint that was never set: the provider refuses, the transaction goes on.
  EXPECT_THROW(c.RollbackToSavepoint(u"nowhere"), EUniError);
  EXPECT_TRUE(c.InTransaction());
  Insert(c, 9);
  // Closing ends the transaction with a rollback (logged as such).
  c.Disconnect();
  EXPECT_EQ(SqliteCli(file_, "select count(*) from t"), "0\n");
  const std::vector<std::string> expected = {"StartTransaction", "RollbackToSavepoint nowhere",
                                             "SQL insert into t (v) values (?)\r\n [9]", "Rollback"};
  EXPECT_EQ(Utf8(c.StatementLog().Lines()), expected);
}

// A connection whose transaction test tells its own state, as a subclass may: the base
// ends what the provider runs.
class LogicalConnection : public TUniConnection {
 public:
  using TUniConnection::TUniConnection;
  bool GetInTransaction() const override { return false; }
  int connects = 0;
  UnicodeString serverSeen;

 protected:
  void DoConnect() override {
    ++connects;
    serverSeen = Server();
    TUniConnection::DoConnect();
  }
};

TEST_F(UniConnTest, OverridesOfConnectAndTransactionTestLeaveTheBaseWorking) {
  LogicalConnection c(nullptr);
  c.SetServer(u"here");
  Open(c);
  c.Connect();
  c.SetConnected(true);
  EXPECT_EQ(c.connects, 1);
  EXPECT_EQ(c.serverSeen, u"here");
  c.SetAutoCommit(false);
  Insert(c, 1);  // starts the provider's transaction though the override says none runs
  c.TUniConnection::Commit();
  EXPECT_EQ(SqliteCli(file_, "select v from t"), "1\n");
  c.Disconnect();
  c.Connect();
  EXPECT_EQ(c.connects, 2);

  // While a form is read, Connected takes effect in Loaded.
  LogicalConnection streamed(nullptr);
  streamed.SetProviderName(u"SQLite");
  streamed.SetDatabase(tmp_.ufile("work.db"));
  streamed.SetComponentState(streamed.ComponentState() << System::Classes::csLoading);
  streamed.SetConnected(true);
  EXPECT_FALSE(streamed.Connected());
  streamed.Loaded();
  EXPECT_TRUE(streamed.Connected());
  EXPECT_EQ(streamed.connects, 1);
}

TEST_F(UniConnTest, TransactionComponentIsActiveOnlyForTheTransactionItStarted) {
  TUniConnection c(nullptr);
  TUniTransaction t(nullptr);
  EXPECT_THROW(t.StartTransaction(), EUniError);  // no connection
  t.SetDefaultConnection(&c);
  EXPECT_THROW(t.StartTransaction(), EUniError);  // closed
  Open(c);
  // The connection's own transaction follows the connection.
  TUniTransaction* own = c.DefaultTransaction();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->DefaultConnection(), &c);
  EXPECT_FALSE(own->Active());

  t.StartTransaction();
  EXPECT_TRUE(t.Active());
  EXPECT_TRUE(own->Active());
  Insert(c, 1);
  t.Commit();
  EXPECT_FALSE(t.Active());
  EXPECT_EQ(SqliteCli(file_, "select v from t"), "1\n");

  // Ended by the connection, then another transaction runs: not this one's.
  t.SetActive(true);
  c.Rollback();
  EXPECT_FALSE(t.Active());
  c.StartTransaction();
  EXPECT_FALSE(t.Active());
  EXPECT_NO_THROW(t.Commit());  // not its transaction: nothing
  EXPECT_TRUE(c.InTransaction());
  c.Rollback();

  // A statement on the transaction alone runs on its connection; two connections refuse.
  TUniSQL s(nullptr);
  s.SetTransaction(&t);
  s.SQL()->Add(u"insert into t (v) values (2)");
  t.StartTransaction();
  s.Execute();
  t.Rollback();
  TUniConnection other(nullptr);
  s.SetConnection(&other);
  EXPECT_THROW(s.Execute(), EUniError);
  EXPECT_EQ(SqliteCli(file_, "select group_concat(v) from t"), "1\n");

  // A default transaction set, then freed: the connection's own again.
  {
    TUniTransaction d(nullptr);
    c.SetDefaultTransaction(&d);
    EXPECT_EQ(c.DefaultTransaction(), &d);
  }
  EXPECT_EQ(c.DefaultTransaction(), own);
}

// A statement component whose parameter list counts how often it is made.
class CountingSQL : public TUniSQL {
 public:
  using TUniSQL::TUniSQL;
  int made = 0;

 protected:
  std::unique_ptr<TParams> CreateParamsObject() override {
    ++made;
    return TUniSQL::CreateParamsObject();
  }
};

TEST_F(UniConnTest, StatementParametersPreparingAndParamCheck) {
  TUniConnection c(nullptr);
  Open(c);
  c.StatementLog().SetEnabled(true);
  CountingSQL s(nullptr);
  s.SetConnection(&c);
  s.SQL()->SetText(u"insert into t (v) values (:A + :b + :a) -- :C not a parameter");
  ASSERT_EQ(s.ParamCount(), 2);
  EXPECT_GE(s.made, 1);
  s.ParamByName(u"a")->SetAsInteger(10);
  s.ParamByName(u"B")->SetAsInteger(1);
  EXPECT_THROW(s.ParamByName(u"C"), EDatabaseError);
  s.Prepare();
  EXPECT_TRUE(s.Prepared());
  s.Execute();
  EXPECT_EQ(s.RowsAffected(), 1);
  s.ParamByName(u"B")->SetAsInteger(2);
  s.Execute();
  // A closed connection takes the prepared statement with it.
  c.Disconnect();
  EXPECT_FALSE(s.Prepared());
  EXPECT_THROW(s.Execute(), EUniError);
  c.Connect();
  // The text changes: a new list, values of the names that stay are kept.
  s.SQL()->SetText(u"insert into t (v) values (:B * 100)");
  EXPECT_FALSE(s.Prepared());
  ASSERT_EQ(s.ParamCount(), 1);
  EXPECT_EQ(s.ParamByName(u"b")->AsInteger(), 2);
  s.Execute();
  // Without ParamCheck the text goes as it is and the program's parameters bind in order.
  s.SetParamCheck(false);
  s.SQL()->SetText(u"insert into t (v) values (? - ?)");
  s.Params()->Clear();
  s.Params()->CreateParam(Data::Db::ftInteger, u"x")->SetAsInteger(1000);
  s.Params()->CreateParam(Data::Db::ftInteger, u"y")->SetAsInteger(1);
  s.Execute();
  EXPECT_EQ(SqliteCli(file_, "select group_concat(v, ',') from (select v from t order by rowid)"),
            "21,22,200,999\n");
  const std::vector<std::string> expected = {
      "SQL insert into t (v) values (? + ? + ?) -- :C not a parameter\r\n [10, 1, 10]",
      "SQL insert into t (v) values (? + ? + ?) -- :C not a parameter\r\n [10, 2, 10]",
      "SQL insert into t (v) values (? * 100)\r\n [2]", "SQL insert into t (v) values (? - ?)\r\n [1000, 1]"};
  EXPECT_EQ(Utf8(c.StatementLog().Lines()), expected);
}

TEST_F(UniConnTest, ProviderQualifiedOptionNamesAreTheOptionOfThePlainName) {
  struct Case {
    const char16_t* set;     // name written
    const char16_t* read;    // name read
    bool same;
  } cases[] = {
      {u"InterBase.Protocol", u"Protocol", true},     {u"Protocol", u"InterBase.Protocol", true},
      {u"interbase.protocol", u"PROTOCOL", true},     {u"SQL Server.Protocol", u"InterBase.Protocol", false},
      {u"Protocol", u"SQL Server.Protocol", true},    {u"Other.Protocol", u"Protocol", false},
      {u"InterBase.Protocol", u"Role", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(UnicodeString(k.set).ToUtf8() + " / " + UnicodeString(k.read).ToUtf8());
    TUniConnection c(nullptr);
    c.SpecificOptions()->SetValues(k.set, u"TCP");
    EXPECT_EQ(c.SpecificOptions()->Values(k.read), k.same ? u"TCP" : u"");
    // Written under the other name: still one option.
    c.SpecificOptions()->SetValues(k.read, u"SPX");
    EXPECT_EQ(c.SpecificOptions()->Count(), k.same ? 1 : 2);
    if (k.same) {
      const int at = c.SpecificOptions()->IndexOfName(k.read);
      ASSERT_GE(at, 0);
      c.SpecificOptions()->Delete(at);
      EXPECT_EQ(c.SpecificOptions()->Values(k.set), u"");
    }
  }
}

}  // namespace
