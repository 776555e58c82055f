// The owner-ID tree over an SQLite table (writes by parameterised UPDATE, the dataset
// refreshed by the manager) and over a client dataset (owner sync in an edit).
#include "db/datasets/Db_owneridtree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/datasets/Db_recordid.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uni.h"
#include "platform/data/Data_uniquery.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using Data::Db::TDataSet;
using Data::Db::TDataSetNotifyEvent;
using Data::Db::TField;
using System::UnicodeString;

using Writes = std::vector<std::pair<int64_t, int64_t>>;

// Stores owners with an UPDATE statement and counts the loads.
class SqlTree : public DB::ATreeManager {
 public:
  SqlTree(TDataSet* ds, Uni::TUniConnection* c) : ATreeManager(ds, u"ID", u"OWNER_ID"), update_(nullptr) {
    update_.SetConnection(c);
    update_.SQL()->SetText(u"UPDATE T SET OWNER_ID = :OWNER WHERE ID = :ID");
  }
  Writes writes;
  int loads = 0;

 protected:
  void WriteOwnerID(int64_t id, int64_t ownerId) override {
    writes.emplace_back(id, ownerId);
    DB::SetID(update_.ParamByName(u"OWNER"), ownerId);
    DB::SetID(update_.ParamByName(u"ID"), id);
    update_.Execute();
  }
  void AfterLoad() override { ++loads; }

 private:
  Uni::TUniQuery update_;
};

// "id:owner" per record of the map, ascending.
std::string Map(const DB::ATreeManager& tree) {
  std::string out;
  for (const auto& [id, owner] : tree.getOwnerMap())
    out += std::string(out.empty() ? "" : ",") + std::to_string(id) + ":" + std::to_string(owner);
  return out;
}

class OwnerIdTreeTest : public ::testing::Test {
 protected:
  OwnerIdTreeTest() {
    Data::Sqlite::TSQLiteConnection make(tmp_.ufile("tree.db"));
    c_.SetProviderName(u"SQLite");
    c_.SetDatabase(tmp_.ufile("tree.db"));
    c_.Connect();
    QxTest::UniExec(c_, u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, OWNER_ID INTEGER)");
    q_.SetConnection(&c_);
    q_.SQL()->SetText(u"SELECT ID, OWNER_ID FROM T ORDER BY ID");
  }
  ~OwnerIdTreeTest() override {
    q_.Close();
    c_.Disconnect();
  }
  // Replaces the rows: owner 0 is stored as NULL.
  void Rows(const std::vector<std::pair<int, int>>& rows) {
    q_.Close();
    QxTest::UniExec(c_, u"DELETE FROM T");
    for (auto [id, owner] : rows)
      QxTest::UniExec(c_, u"INSERT INTO T VALUES (" + UnicodeString(id) + u", " +
                              (owner ? UnicodeString(owner) : UnicodeString(u"NULL")) + u")");
  }
  // The owners as stored, "id:owner" (NULL as 0), read by the sqlite3 program.
  std::string Stored() {
    std::string out = QxTest::SqliteCli(
        tmp_.file("tree.db"),
        "SELECT group_concat(ID || ':' || COALESCE(OWNER_ID, 0), ',') FROM (SELECT * FROM T ORDER BY ID)");
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  QxTest::TempDir tmp_;
  Uni::TUniConnection c_{nullptr};
  Uni::TUniQuery q_{nullptr};
};

// Record 1 a root, 2 owned by 1, 3 owned by 2.
TEST_F(OwnerIdTreeTest, MovesAndRemovalsInTheThreeRecordTree) {
  struct Case {
    const char* what;
    void (*act)(SqlTree&);
    Writes writes;
    std::string after;
    int refreshes;
  } cases[] = {
      {"SetOwner(1, 3): 3 first takes 1's place", [](SqlTree& t) { t.SetOwner(1, 3); }, {{3, 0}, {1, 3}},
       "1:3,2:1,3:0", 1},
      {"SetOwner(3, 1): no cycle", [](SqlTree& t) { t.SetOwner(3, 1); }, {{3, 1}}, "1:0,2:1,3:1", 1},
      {"SetOwner(2, 0): to the roots", [](SqlTree& t) { t.SetOwner(2, 0); }, {{2, 0}}, "1:0,2:0,3:2", 1},
      {"Remove(2): its child moves up", [](SqlTree& t) { t.Remove(2); }, {{3, 1}, {2, 0}}, "1:0,2:0,3:1", 1},
      {"Remove(1): the root's child becomes a root", [](SqlTree& t) { t.Remove(1); }, {{2, 0}, {1, 0}},
       "1:0,2:0,3:2", 1},
      {"ChangeOwnerIDs without such an owner", [](SqlTree& t) { t.ChangeOwnerIDs(9, 1); }, {}, "1:0,2:1,3:2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows({{1, 0}, {2, 1}, {3, 2}});
    SqlTree tree(&q_, &c_);
    q_.Open();  // opening loads
    EXPECT_EQ(tree.loads, 1);
    EXPECT_EQ(Map(tree), "1:0,2:1,3:2");
    c.act(tree);
    EXPECT_EQ(tree.writes, c.writes);
    EXPECT_EQ(tree.loads, 1 + c.refreshes);
    EXPECT_EQ(Stored(), c.after);
    EXPECT_EQ(Map(tree), c.after);  // reloaded by the refresh
    EXPECT_EQ(q_.FieldByName(u"ID")->AsInteger(), 1);  // on the first record
  }
}

// Walking up ends at an ID met before; a record cannot own itself.
TEST_F(OwnerIdTreeTest, StoredCyclesEndAndSelfOwnershipIsRefused) {
  Rows({{1, 2}, {2, 1}, {3, 0}, {4, 4}});
  SqlTree tree(&q_, &c_);
  q_.Open();
  EXPECT_EQ(Map(tree), "1:2,2:1,3:0,4:4");
  tree.SetOwner(3, 1);  // 1 -> 2 -> 1 ... without 3
  EXPECT_EQ(tree.writes, (Writes{{3, 1}}));
  tree.writes.clear();
  tree.SetOwner(1, 2);  // 2 -> 1: met; 1's owner is already 2
  EXPECT_EQ(tree.writes, (Writes{{1, 2}}));
  tree.writes.clear();
  tree.SetOwner(3, 4);  // 4 owns itself
  EXPECT_EQ(tree.writes, (Writes{{3, 4}}));
  tree.writes.clear();

  const int loads = tree.loads;
  EXPECT_THROW(tree.SetOwner(3, 3), System::Sysutils::Exception);
  EXPECT_TRUE(tree.writes.empty());
  EXPECT_EQ(tree.loads, loads);  // no refresh either
  EXPECT_EQ(Stored(), "1:2,2:1,3:4,4:4");
}

// The manager takes AfterOpen and AfterRefresh and gives the previous handlers back; a
// dataset opened and refreshed after the manager is gone calls only them.
TEST_F(OwnerIdTreeTest, ThePreviousHandlersComeBack) {
  Rows({{1, 0}});
  struct Counter {
    int opens = 0, refreshes = 0;
    void Opened(TDataSet*) { ++opens; }
    void Refreshed(TDataSet*) { ++refreshes; }
  } counter, other;
  const TDataSetNotifyEvent opened(&counter, &Counter::Opened), refreshed(&counter, &Counter::Refreshed);
  q_.SetAfterOpen(opened);
  q_.SetAfterRefresh(refreshed);
  {
    SqlTree tree(&q_, &c_);
    q_.Open();
    q_.Refresh();
    EXPECT_EQ(tree.loads, 2);
    EXPECT_EQ(counter.opens, 0);  // replaced while the manager lives
  }
  EXPECT_EQ(q_.AfterOpen(), opened);
  EXPECT_EQ(q_.AfterRefresh(), refreshed);
  q_.Close();
  q_.Open();
  q_.Refresh();
  EXPECT_EQ(counter.opens, 1);
  EXPECT_EQ(counter.refreshes, 1);

  // A handler set by someone else after the manager stays.
  {
    SqlTree tree(&q_, &c_);
    q_.SetAfterRefresh(TDataSetNotifyEvent(&other, &Counter::Refreshed));
  }
  EXPECT_EQ(q_.AfterOpen(), opened);
  q_.Refresh();
  EXPECT_EQ(other.refreshes, 1);
  EXPECT_EQ(counter.refreshes, 1);
}

// Owner sync in an edit of a client dataset: the field follows the map, null for a root.
TEST(OwnerIdTree, SyncOwnerIdWritesOnlyADifferentOwner) {
  Data::Db::TClientDataSet ds(nullptr);
  ds.FieldDefs().Add(u"ID", Data::Db::ftLargeint);
  ds.FieldDefs().Add(u"OWNER_ID", Data::Db::ftLargeint);
  ds.CreateDataSet();
  for (auto [id, owner] : {std::pair{1, 0}, {2, 1}, {3, 2}}) {
    ds.Append();
    DB::SetID(ds.FieldByName(u"ID"), int64_t(id));
    DB::SetIDOrClear(ds.FieldByName(u"OWNER_ID"), int64_t(owner));
    ds.Post();
  }
  struct Tree : DB::ATreeManager {
    using ATreeManager::ATreeManager;
    void WriteOwnerID(int64_t, int64_t) override {}
  } tree(&ds, u"ID", u"OWNER_ID");
  tree.Load();
  TField* id = ds.FieldByName(u"ID");
  TField* owner = ds.FieldByName(u"OWNER_ID");
  struct Case {
    int recNo;
    const char* stored;  // "" for null
    const char* synced;
    bool modified;
  } cases[] = {
      {3, "2", "2", false},  // already the map's owner
      {3, "7", "2", true},
      {2, "", "1", true},
      {1, "5", "", true},  // a root: cleared
      {1, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.recNo) + " " + c.stored);
    ds.SetRecNo(c.recNo);
    ds.Edit();
    if (*c.stored)
      owner->SetAsString(UnicodeString(c.stored));
    else
      owner->Clear();
    ds.Post();
    ds.Edit();
    tree.SyncOwnerID(id, owner);
    EXPECT_EQ(owner->AsString().ToUtf8(), c.synced);
    EXPECT_EQ(owner->IsNull(), !*c.synced);
    EXPECT_EQ(ds.Modified(), c.modified);
    ds.Cancel();
  }
}

}  // namespace
