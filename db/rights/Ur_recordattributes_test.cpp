// The audit columns on an SQLite table through the platform's query: what is written in
// which state, the owner read back, and a user-number column without its timestamp.
#include "db/rights/Ur_recordattributes.h"

#include <gtest/gtest.h>

#include <string>

#include "db/rights/Ur_defs.h"
#include "db/rights/Ur_user.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "platform/rtl/Rtl_datetime.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using Uni::TUniQuery;

// Each test gets its own directory and database, but the current user is state of the whole
// process, so the constructor sets its number and the destructor puts 0 back. tmp_ is declared
// before c_, so the connection is destroyed while the directory object still exists.
class RecordAttributes : public ::testing::Test {
 protected:
  RecordAttributes() {
    Data::Sqlite::TSQLiteConnection make(tmp_.ufile("a.db"));
    make.ExecScript(
        u"BEGIN;"
        u"CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), RA_INSERT_USER_NO INTEGER, "
        u"RA_INSERT_TIMESTAMP TIMESTAMP, RA_UPDATE_USER_NO INTEGER, RA_UPDATE_TIMESTAMP TIMESTAMP);"
        u"INSERT INTO T (ID, NAME, RA_INSERT_USER_NO) VALUES (1, 'null owner', NULL);"
        u"INSERT INTO T (ID, NAME, RA_INSERT_USER_NO) VALUES (2, 'owner 0', 0);"
        u"INSERT INTO T (ID, NAME, RA_INSERT_USER_NO) VALUES (3, 'owner -1', -1);"
        u"INSERT INTO T (ID, NAME, RA_INSERT_USER_NO) VALUES (4, 'owner 7', 7);"
        u"CREATE TABLE HALF (ID INTEGER PRIMARY KEY, RA_INSERT_USER_NO INTEGER, RA_UPDATE_USER_NO INTEGER);"
        u"INSERT INTO HALF VALUES (1, 5, 5);"
        u"CREATE TABLE PLAIN (ID INTEGER PRIMARY KEY, NAME VARCHAR(20));"
        u"INSERT INTO PLAIN VALUES (1, 'x');"
        u"COMMIT");
    c_.SetProviderName(u"SQLite");
    c_.SetDatabase(tmp_.ufile("a.db"));
    c_.Connect();
    // Writes straight into the user record of the current rights instance. This goes past
    // AUserRights::SetUser, so nothing is compared, no objects are dropped and DoUserChanged is
    // not called.
    UR::CUrUser::CurUser()->UserNo = 7;
  }
  ~RecordAttributes() override { UR::CUrUser::CurUser()->UserNo = 0; }
  // The sort by ID puts the cursor on row 1 after Open. The edit test relies on that: row 1 has a
  // null owner and empty update columns.
  void Open(TUniQuery& q, const char16_t* table) {
    q.SetConnection(&c_);
    q.SQL()->SetText(UnicodeString(u"select * from ") + table + u" order by ID");
    q.SetKeyFields(u"ID");
    q.Open();
  }
  // Reads the database file apart from q and c_, so the result shows what Post stored and not what
  // the query holds in its buffer.
  std::string Cli(const std::string& sql) { return QxTest::SqliteCli(tmp_.file("a.db"), sql); }

  QxTest::TempDir tmp_;
  Uni::TUniConnection c_{nullptr};
};

TEST_F(RecordAttributes, InsertFillsTheOwnerAndItsTime) {
  TUniQuery q(nullptr);
  Open(q, u"T");
  EXPECT_TRUE(UR::HasRecordAttributes(&q));
  q.Append();
  q.FieldByName(u"ID")->SetAsInteger(9);
  // Two clock readings enclose the call, so the stamp can be checked as before <= stamp <= after
  // without a guessed tolerance.
  const System::TDateTime before = System::Sysutils::Now();
  UR::SetRecordAttributes(&q);
  const System::TDateTime after = System::Sysutils::Now();
  EXPECT_EQ(7, q.FieldByName(u"RA_INSERT_USER_NO")->AsInteger());
  const double stamp = q.FieldByName(u"RA_INSERT_TIMESTAMP")->AsDateTime();
  EXPECT_LE(double(before), stamp);
  EXPECT_GE(double(after), stamp);
  // An insert fills only the insert pair. The update pair stays null until a later edit.
  EXPECT_TRUE(q.FieldByName(u"RA_UPDATE_USER_NO")->IsNull());
  EXPECT_TRUE(q.FieldByName(u"RA_UPDATE_TIMESTAMP")->IsNull());
  EXPECT_TRUE(UR::IsCurUser_RecordOwner(&q));
  q.Post();
  // The row reads 7|1|0: owner 7, an insert time that is not null, and an update user that is
  // still null.
  EXPECT_EQ("7|1|0\n", Cli("select RA_INSERT_USER_NO, RA_INSERT_TIMESTAMP is not null, "
                           "RA_UPDATE_USER_NO is not null from T where ID = 9"));
}

TEST_F(RecordAttributes, EditWritesTheUpdateColumnsForChangesOrWhenForced) {
  const struct {
    // A changed field or the force flag is enough by itself. An edit with neither writes nothing,
    // so opening a record for editing does not mark it as updated.
    bool change, force, written;
  } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.change) + std::to_string(c.force));
    // A new query for each case, and Cancel instead of Post at its end, keep row 1 unchanged in
    // the table. Otherwise the second case would find the update columns already filled.
    TUniQuery q(nullptr);
    Open(q, u"T");
    q.Edit();
    if (c.change) q.FieldByName(u"NAME")->SetAsString(u"changed");
    UR::SetRecordAttributes(&q, c.force);
    EXPECT_EQ(c.written, !q.FieldByName(u"RA_UPDATE_USER_NO")->IsNull());
    EXPECT_EQ(c.written, !q.FieldByName(u"RA_UPDATE_TIMESTAMP")->IsNull());
    if (c.written) {
      EXPECT_EQ(7, q.FieldByName(u"RA_UPDATE_USER_NO")->AsInteger());
    }
    // The owner stays as it was.
    EXPECT_TRUE(q.FieldByName(u"RA_INSERT_USER_NO")->IsNull());
    q.Cancel();
  }
  // Browsing: nothing to write.
  TUniQuery q(nullptr);
  // The query stays in browse state, where no record buffer is open for writing. Even the force
  // flag must then pass without an exception.
  Open(q, u"T");
  EXPECT_NO_THROW(UR::SetRecordAttributes(&q, true));
}

TEST_F(RecordAttributes, TheOwnerOfTheCurrentRecord) {
  const struct {
    int id;
    int userNo;
    int owner;
    bool isOwner;
  } cases[] = {{1, 7, 0, false}, {2, 0, 0, false}, {3, -1, -1, false}, {4, 7, 7, true}, {4, 8, 7, false}};
  TUniQuery q(nullptr);
  Open(q, u"T");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    UR::CUrUser::CurUser()->UserNo = c.userNo;
    ASSERT_TRUE(q.Locate(u"ID", System::Variant(c.id), {}));
    EXPECT_EQ(c.owner, UR::GetCurOwnerUserNo(&q));
    EXPECT_EQ(c.owner, UR::GetCurrOwnerUserNo(&q));
    EXPECT_EQ(c.isOwner, UR::IsCurUser_RecordOwner(&q));
    EXPECT_EQ(c.isOwner, UR::IsCurrUser_RecordOwner(&q));
    // A privilege built from a data set takes its owner from the record the cursor stands on, so
    // it has to be built after Locate.
    EXPECT_EQ(c.owner, UR::CPrivilege(u"M", u"C", 0, &q).OwnerUserNo);
  }
  TUniQuery plain(nullptr);
  Open(plain, u"PLAIN");
  EXPECT_FALSE(UR::HasRecordAttributes(&plain));
  // A table without the columns answers -1, which differs from the 0 of a null owner in a table
  // that has them.
  EXPECT_EQ(-1, UR::GetCurOwnerUserNo(&plain));
  EXPECT_FALSE(UR::IsCurUser_RecordOwner(&plain));
  EXPECT_EQ(-1, UR::CPrivilege(u"M", u"C", 0, &plain).OwnerUserNo);
  // Nothing to fill, nothing raised.
  plain.Edit();
  plain.FieldByName(u"NAME")->SetAsString(u"y");
  EXPECT_NO_THROW(UR::SetRecordAttributes(&plain, true));
}

TEST_F(RecordAttributes, AUserNumberWithoutItsTimestampLeavesTheRecordAlone) {
  TUniQuery q(nullptr);
  Open(q, u"HALF");
  // The user number columns are enough to count as having attributes, although HALF has no
  // timestamp columns.
  EXPECT_TRUE(UR::HasRecordAttributes(&q));
  q.Edit();
  EXPECT_THROW(UR::SetRecordAttributes(&q, true), EDatabaseError);
  // The call raises before it touches the record. The 5 would have become 7 if the user number had
  // been written ahead of the missing timestamp.
  EXPECT_EQ(5, q.FieldByName(u"RA_UPDATE_USER_NO")->AsInteger());
  EXPECT_FALSE(q.Modified());
  q.Cancel();
  q.Append();
  q.FieldByName(u"ID")->SetAsInteger(2);
  EXPECT_THROW(UR::SetRecordAttributes(&q), EDatabaseError);
  EXPECT_TRUE(q.FieldByName(u"RA_INSERT_USER_NO")->IsNull());
}

}  // namespace
