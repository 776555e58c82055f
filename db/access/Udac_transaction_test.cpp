// The guards on embedded Firebird in each test's folder and on the MS SQL Server stand-in.
#include "db/access/Udac_transaction.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "db/access/Db_connection.h"
#include "db/access/Udac_database.h"
#include "platform/data/Data_uni_sqlserver.h"
#include "platform/data/Data_uniquery.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using QxTest::UniExec;
using QxTest::UniIds;

using System::UnicodeString;
using System::Variant;
using UDAC::CCursorProtector;
using UDAC::CMainTransaction;
using UDAC::CSubtransaction;
using UDAC::CTransaction;


// The statement log without the reads, one line each.
std::string Lines(TUDAC_Database& db) {
  // Reading the log also clears it, so a second call returns just what was logged in between. Pos
  // counts from 1, hence a read is a line where the text is found at position 1.
  std::string lines;
  for (const UnicodeString& l : db.StatementLog().Lines())
    if (l.Pos(u"SQL SELECT") != 1) lines += l.TrimRight().ToUtf8() + "\n";
  db.StatementLog().Clear();
  return lines;
}

// Keeps the default connection of the guards as the test found it.
struct DefaultKeeper {
  // CTransaction::Connection is static and outlives a test. As a fixture member this is built
  // before the test body and destroyed after the body's locals, so a default pointing at a local
  // connection is not passed on to the next test.
  Uni::TUniConnection* saved = CTransaction::Connection;
  ~DefaultKeeper() { CTransaction::Connection = saved; }
};

// Gives each test its own folder with a new database that holds one empty table. The primary key
// makes a second insert of the same ID fail, so tests that repeat their inserts have to remove the
// rows first.
class UdacTransactionTest : public ::testing::Test {
 protected:
  UdacTransactionTest() {
    QxTest::MakeFbDatabase(tmp_.path(), "t.fdb", {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"});
  }
  void Setup(TUDAC_Database& db, bool retained = true) {
    db.SetProviderName(u"InterBase");
    db.SetDatabase(tmp_.ufile("t.fdb"));
    db.SetRetainTransactionMode(retained);
    db.Connect();
    // The log is switched on and emptied after Connect, so that expected logs begin with the
    // test's own statements.
    db.StatementLog().SetEnabled(true);
    db.StatementLog().Clear();
  }
  // Reads the table through a second connection, which sees committed rows only. This is how the
  // tests tell a committed row from one still pending in db; the connection is new for each call,
  // so it also sees what was committed since the last one.
  std::string OtherIds() {
    Uni::TUniConnection other(nullptr);
    other.SetProviderName(u"InterBase");
    other.SetDatabase(tmp_.ufile("t.fdb"));
    other.Connect();
    return UniIds(other);
  }
  QxTest::TempDir tmp_;
  DefaultKeeper keeper_;
};

// ---------------------------------------------------------------------------
TEST_F(UdacTransactionTest, NestedGuardsLetTheOutermostDecide) {
  struct Case {
    const char* what;
    bool retained;
    bool throwBetween;  // an exception between the inner and the outer commit
    const char* ids;    // seen from a second attachment afterwards
  } cases[] = {
      {"both commit, retained", true, false, "1,2"},
      {"exception between, retained", true, true, ""},
      {"both commit, physical", false, false, "1,2"},
      {"exception between, physical", false, true, ""},
  };
  for (const Case& k : cases) {
    TUDAC_Database db(nullptr);
    Setup(db, k.retained);
    // The cases share one database file, so the rows 1 and 2 committed by an earlier case would
    // break the primary key here. The delete runs before the outer guard starts, so that guard's
    // rollback does not bring them back.
    UniExec(db, u"DELETE FROM T");
    bool reached = false;
    try {
      CTransaction outer(&db, true);
      EXPECT_TRUE(outer.Active()) << k.what;
      UniExec(db, u"INSERT INTO T VALUES (1)");
      {
        CTransaction inner(&db, true);
        EXPECT_FALSE(inner.Active()) << k.what;  // takes no part
        EXPECT_FALSE(inner.InTransaction()) << k.what;
        UniExec(db, u"INSERT INTO T VALUES (2)");
        // The inner guard holds nothing, so this commit ends nothing: the transaction still runs
        // and, as the second connection shows, neither row is visible outside yet.
        inner.Commit();
        EXPECT_TRUE(db.InTransaction()) << k.what;
      }
      EXPECT_EQ("", OtherIds()) << k.what;
      // Leaves the scope of outer without a commit. Its destructor rolls back both rows during the
      // unwinding, so the transaction has already ended when the handler below runs.
      if (k.throwBetween) throw std::runtime_error("between");
      outer.Commit();
      EXPECT_FALSE(outer.Active()) << k.what;
    } catch (const std::runtime_error&) {
      reached = true;
    }
    EXPECT_EQ(k.throwBetween, reached) << k.what;
    EXPECT_FALSE(db.InTransaction()) << k.what;
    EXPECT_EQ(k.ids, OtherIds()) << k.what;
  }
}

TEST_F(UdacTransactionTest, AGuardNotToStartTouchesNothing) {
  TUDAC_Database db(nullptr);
  Setup(db, false);
  {
    // With start false the guard holds nothing even though no transaction runs, so the Commit and
    // Rollback that follow have nothing to act on.
    CTransaction t(&db, false);
    EXPECT_FALSE(t.Active());
    t.Commit();
    t.Rollback();
  }
  db.StartTransaction();
  {
    CTransaction t(&db, false);
    t.Rollback();  // the caller's transaction is left alone
  }
  EXPECT_TRUE(db.InTransaction());
  db.Rollback();
  // Both entries come from the test's own StartTransaction and Rollback; the two guards have added
  // none.
  EXPECT_EQ("StartTransaction\nRollback\n", Lines(db));
  // A transaction object: started, committed, released.
  Uni::TUniTransaction tr(nullptr);
  // The transaction object works on its default connection, so the insert sent through db below
  // belongs to the transaction the guard starts on tr.
  tr.SetDefaultConnection(&db);
  {
    CTransaction t(&tr, true);
    EXPECT_TRUE(t.InTransaction());
    UniExec(db, u"INSERT INTO T VALUES (7)");
    t.Commit();
    EXPECT_FALSE(t.Active());
  }
  EXPECT_EQ("7", OtherIds());
  // A guard that starts nothing holds no connection either, so the dialect falls back to sdOther.
  EXPECT_EQ(DB::sdOther, CTransaction(false).getSqlDialectTag());
}

// ---------------------------------------------------------------------------
TEST_F(UdacTransactionTest, SubtransactionsUseASavepointTwoAboveTheCounterOrTheWholeTransaction) {
  TUDAC_Database db(nullptr);
  Setup(db);
  // None running: the whole transaction.
  {
    // The given name is dropped when the guard starts the whole transaction: SavepointName() stays
    // empty and Commit ends the transaction itself.
    CSubtransaction sub(u"S", &db);
    EXPECT_TRUE(sub.StartedTransaction());
    EXPECT_EQ(u"", sub.SavepointName());
    UniExec(db, u"INSERT INTO T VALUES (1)");
    sub.Commit();
    EXPECT_FALSE(db.InTransaction());
  }
  {
    // The constructor without a name still takes part, unlike the empty name given explicitly
    // further down: row 9 is inserted and then undone by the destructor.
    CSubtransaction sub(&db);
    UniExec(db, u"INSERT INTO T VALUES (9)");
  }  // rolled back
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ("1", OtherIds());

  // Inside a transaction: counter 0 gives SP2, then SP4.
  CTransaction outer(&db, true);
  // The expected names are worked out from the counter as it stands before the first savepoint.
  // Committing the first subtransaction does not wind it back, so the second guard gets counter +
  // 4 and not counter + 2 again.
  const int counter = db.SavepointCounter();
  {
    CSubtransaction kept(u"S", &db);
    EXPECT_FALSE(kept.StartedTransaction());
    // The name passed in merely switches the guard on; the savepoint is named after the counter.
    EXPECT_EQ(u"SP" + UnicodeString(counter + 2), kept.SavepointName());
    UniExec(db, u"INSERT INTO T VALUES (2)");
    kept.Commit();
  }
  {
    CSubtransaction undone(u"S", &db);
    EXPECT_EQ(u"SP" + UnicodeString(counter + 4), undone.SavepointName());
    // Not committed, so the destructor goes back to this guard's savepoint. Row 3 is lost, while
    // row 2 and the outer transaction stay.
    UniExec(db, u"INSERT INTO T VALUES (3)");
  }
  {
    CSubtransaction none(u"", &db);  // an empty name: nothing at all
    EXPECT_FALSE(none.Active());
    none.Rollback();
  }
  EXPECT_TRUE(db.InTransaction());
  outer.Commit();
  EXPECT_EQ("1,2", OtherIds());
  const std::string sp2 = "SP" + std::to_string(counter + 2), sp4 = "SP" + std::to_string(counter + 4);
  // In retained mode a start is logged as CommitRetaining too. The first two enclose row 1 as
  // start and commit, the third starts the scope of row 9, which RollbackRetaining ends, the
  // fourth starts outer and the last commits it. The guard with the empty name leaves no entry.
  EXPECT_EQ("CommitRetaining\nSQL INSERT INTO T VALUES (1)\nCommitRetaining\nCommitRetaining\n"
            "SQL INSERT INTO T VALUES (9)\nRollbackRetaining\nCommitRetaining\nSavepoint " + sp2 +
                "\nSQL INSERT INTO T VALUES (2)\nReleaseSavepoint " + sp2 + "\nSavepoint " + sp4 +
                "\nSQL INSERT INTO T VALUES (3)\nRollbackToSavepoint " + sp4 + "\nCommitRetaining\n",
            Lines(db));
}

// ---------------------------------------------------------------------------
// A stand-in connection whose rollback can fail.
class TFailingDb : public TUDAC_Database {
 public:
  TFailingDb() : TUDAC_Database(nullptr) {
    SetProviderName(u"SQL Server");
    SetDatabase(u"master");
    Connect();
  }
  void Rollback() override {
    // Throws before the base class is called, so the transaction is still running after a failed
    // rollback.
    if (failRollback) throw Data::Db::EDatabaseError(u"rollback failed");
    TUDAC_Database::Rollback();
  }
  bool failRollback = false;
};

class UdacStandInTest : public ::testing::Test {
 protected:
  UdacStandInTest() { Uni::SqlServerStandIn::Reset(); }
  ~UdacStandInTest() override { Uni::SqlServerStandIn::Reset(); }
  // The calls after the connect.
  static std::string Calls() {
    // Reading empties the list as well, so a test can call this just to discard what its
    // preparation has sent.
    std::string lines;
    for (const UnicodeString& l : Uni::SqlServerStandIn::CallLines())
      if (l.Pos(u"Connect") != 1) lines += l.ToUtf8() + "\n";
    Uni::SqlServerStandIn::Reset();
    return lines;
  }
  DefaultKeeper keeper_;
};

// SQL Server has no statement that releases a savepoint, so after a committed subtransaction the
// next call is the outer Commit. Without the commit the destructor sends the rollback to SP2
// first.
TEST_F(UdacStandInTest, OnMsSqlServerACommittedSubtransactionReleasesNothing) {
  struct Case {
    bool commit;
    const char* calls;
  } cases[] = {
      {true, "StartTransaction\nSavepoint SP2\nCommit\n"},
      {false, "StartTransaction\nSavepoint SP2\nRollbackToSavepoint SP2\nCommit\n"},
  };
  for (const Case& k : cases) {
    // A new connection for each case starts its savepoint counter afresh, which is why both cases
    // expect SP2.
    TFailingDb db;
    Calls();
    {
      CTransaction outer(&db, true);
      {
        CSubtransaction sub(u"S", &db);
        EXPECT_EQ(DB::sdMsSqlServer, sub.getSqlDialectTag());
        if (k.commit) sub.Commit();
      }
      outer.Commit();
    }
    EXPECT_EQ(k.calls, Calls()) << k.commit;
  }
}

TEST_F(UdacStandInTest, MainTransactionsRestoreTheDefaultTheyReplaced) {
  TFailingDb a, b;
  CTransaction::Connection = nullptr;
  {
    CMainTransaction none(nullptr);  // no default: nothing held, nothing changed
    EXPECT_FALSE(none.Active());
    EXPECT_EQ(nullptr, CTransaction::Connection);
  }
  EXPECT_EQ(nullptr, CTransaction::Connection);
  {
    CMainTransaction ma(&a);
    EXPECT_EQ(&a, CTransaction::Connection);
    EXPECT_TRUE(ma.Active());
    {
      // Null stands for the current default. As nothing is replaced, the end of this guard has to
      // leave the default at a.
      CMainTransaction current(nullptr);  // works on a, which is in a transaction already
      EXPECT_FALSE(current.Active());
      EXPECT_EQ(&a, CTransaction::Connection);
    }
    EXPECT_EQ(&a, CTransaction::Connection);
    {
      // The default moves to b for this scope while the transaction on a goes on. Commit ends the
      // transaction on b, but the default returns to a only in the destructor.
      CMainTransaction mb(&b);
      EXPECT_EQ(&b, CTransaction::Connection);
      CTransaction byDefault(true);  // b runs one already
      EXPECT_FALSE(byDefault.Active());
      mb.Commit();
    }
    EXPECT_EQ(&a, CTransaction::Connection);
    ma.Commit();
  }
  EXPECT_EQ(nullptr, CTransaction::Connection);  // not left at a freed connection
  a.failRollback = false;
  {
    // The default is set by hand and the guard gets null, so it starts a transaction on a but has
    // no default to restore.
    CTransaction::Connection = &a;
    CMainTransaction current(nullptr);
    EXPECT_TRUE(current.Active());
    EXPECT_EQ(&a, CTransaction::Connection);
  }  // rolled back
  EXPECT_EQ(&a, CTransaction::Connection);
  // ma and mb start, mb and ma commit, then the last guard starts and rolls back. The guards that
  // found a transaction running have sent nothing.
  EXPECT_EQ("StartTransaction\nStartTransaction\nCommit\nCommit\nStartTransaction\nRollback\n", Calls());
}

TEST_F(UdacStandInTest, AFailingRollbackGivesWayToTheExceptionPassing) {
  struct Case {
    const char* what;
    bool sub;          // a subtransaction (the whole transaction) instead of a transaction
    bool otherPasses;  // the block ends with an exception of its own
    const char* reaching;
  } cases[] = {
      {"transaction, exception passing", false, true, "first"},
      {"transaction, none passing", false, false, "rollback failed"},
      {"subtransaction, exception passing", true, true, "first"},
      {"subtransaction, none passing", true, false, "rollback failed"},
  };
  for (const Case& k : cases) {
    TFailingDb db;
    db.failRollback = true;
    std::string reaching;
    try {
      if (k.sub) {
        // No transaction runs, so the guard holds the whole one and its destructor calls the
        // Rollback() that fails.
        CSubtransaction guard(&db);
        if (k.otherPasses) throw std::runtime_error("first");
      } else {
        CTransaction guard(&db, true);
        // The destructor now runs during unwinding. A second exception leaving it would end the
        // program through std::terminate, so the failed rollback has to be dropped and "first"
        // arrives.
        if (k.otherPasses) throw std::runtime_error("first");
      }
    } catch (const Data::Db::EDatabaseError& e) {
      reaching = e.Message.ToUtf8();
    } catch (const std::runtime_error& e) {
      reaching = e.what();
    }
    EXPECT_EQ(k.reaching, reaching) << k.what;
    db.failRollback = false;
  }
}

// ---------------------------------------------------------------------------
TEST_F(UdacTransactionTest, TheCursorProtectorReturnsToTheRecordWhileItExists) {
  TUDAC_Database db(nullptr);
  Setup(db);
  UniExec(db, u"INSERT INTO T VALUES (1)");
  UniExec(db, u"INSERT INTO T VALUES (2)");
  UniExec(db, u"INSERT INTO T VALUES (3)");
  struct Case {
    const char* what;
    bool enable, deleteIt;
    int expectedId;  // where the dataset stands after the protector
  } cases[] = {
      {"back to the record", true, false, 2},
      {"the record deleted: stays", true, true, 3},
      {"not enabled", false, false, 3},
  };
  for (const Case& k : cases) {
    Uni::TUniQuery q(nullptr);
    q.SetConnection(&db);
    q.SQL()->SetText(u"SELECT ID FROM T ORDER BY ID");
    // The statement sent by q.Delete() below; OLD_ID stands for the ID the record had when it was
    // read.
    q.SQLDelete()->SetText(u"DELETE FROM T WHERE ID = :OLD_ID");
    q.Open();
    // Starts on record 2. The move to the last record then makes the outcome readable: 2 means the
    // protector went back, 3 that it stayed.
    q.Locate(u"ID", Variant(2), {});
    {
      CCursorProtector p(&q, k.enable);
      EXPECT_EQ(k.enable, p.Saved()) << k.what;
      if (k.deleteIt) q.Delete();
      q.Last();
    }
    EXPECT_EQ(k.expectedId, q.FieldByName(u"ID")->AsInteger()) << k.what;
    // The delete went to the database, so the row is put back for the case that follows.
    if (k.deleteIt) UniExec(db, u"INSERT INTO T VALUES (2)");
  }

  // An empty dataset: nothing saved, and it is not moved when it has rows at the end.
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&db);
  q.SQL()->SetText(u"SELECT ID FROM T WHERE ID > :N ORDER BY ID");
  // With 5 the rows 1 to 3 are filtered out and the query opens empty; the rows 6 and 7 added
  // later pass the filter when it is reopened.
  q.ParamByName(u"N")->SetValue(Variant(5));
  q.Open();
  {
    CCursorProtector p(&q, true);
    EXPECT_FALSE(p.Saved());
    UniExec(db, u"INSERT INTO T VALUES (6)");
    UniExec(db, u"INSERT INTO T VALUES (7)");
    q.Close();
    q.Open();
    q.Last();
  }
  EXPECT_EQ(7, q.FieldByName(u"ID")->AsInteger());
  // A null dataset is accepted: nothing is saved, so there is nothing to return to either.
  CCursorProtector closed(nullptr, true);
  EXPECT_FALSE(closed.Saved());
}

}  // namespace

namespace {

TEST_F(UdacStandInTest, GuardsOnADatasetWorkOnItsConnection) {
  TFailingDb db;
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&db);
  EXPECT_EQ(&db, DB::GetConnection(&q));
  EXPECT_EQ(nullptr, DB::GetConnection(nullptr));
  // Drops what the preparation has sent, so that the list below holds the guards' calls only.
  Calls();
  {
    CTransaction t(&q, true);
    EXPECT_TRUE(t.Active());
    {
      CSubtransaction sub(&q);
      EXPECT_EQ(u"SP2", sub.SavepointName());
    }
    t.Commit();
  }
  EXPECT_EQ("StartTransaction\nSavepoint SP2\nRollbackToSavepoint SP2\nCommit\n", Calls());

  // Savepoints need the counter of a TUDAC_Database: refused before anything is sent.
  Uni::TUniConnection plain(nullptr);
  plain.SetProviderName(u"SQL Server");
  plain.SetDatabase(u"master");
  plain.Connect();
  // The running transaction is what makes the subtransaction need a savepoint; without it the
  // guard would simply start the whole transaction and raise nothing.
  CTransaction t(&plain, true);
  // Removes the StartTransaction of t, so that the empty list at the end shows that the refused
  // guard sent nothing.
  Calls();
  EXPECT_THROW(CSubtransaction(u"S", &plain), Data::Db::EDatabaseError);
  EXPECT_EQ("", Calls());
}

}  // namespace
