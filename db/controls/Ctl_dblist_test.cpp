// The detail list component on SQLite: Active, the exclusive DataSource/ListDataSet binding,
// and how the detail and master data links move the list (links disabled, a null first field,
// the same ID, the detail's ID before the master's).
#include "db/controls/Ctl_dblist.h"

#include <gtest/gtest.h>

#include "db/controls/Db_old_sql_list_testdb.h"

namespace {

using QxListTest::ListDb;
using System::UnicodeString;

// Counts the change messages of a list for as long as the object lives. The callback is bound to
// this object's address, so it must stay where it was built.
struct Watch {
  int changes = 0;
  BTL::AObjectLink link;
  explicit Watch(TCTL_DBList& list) {
    link.OnChanged = BTL::AObjectLink::FPtr_Changed(this, &Watch::Changed);
    link.Subscribe(&list.GetObjectLinks());
  }
  void Changed(void*) { ++changes; }
};

class DBList : public ::testing::Test {
 protected:
  DBList() : db_(false) {
    db_.Exec("CREATE TABLE MASTERS (ID INTEGER, NAME VARCHAR(20))");
    // Master 6 occurs twice on purpose: stepping between those rows raises a record event without
    // changing the ID.
    for (const char* row : {"5, 'five'", "6, 'six'", "6, 'six again'", "7, 'seven'"})
      db_.Exec(std::string("INSERT INTO MASTERS VALUES (") + row + ")");
    // MASTER_ID comes first because GetDataSetID reads the first column of "select *".
    db_.Exec(
        "CREATE TABLE POSITIONS (MASTER_ID BIGINT, ITEM_NO INTEGER NOT NULL, K_ID BIGINT NOT NULL PRIMARY KEY, NAME "
        "VARCHAR(40))");
    for (const char* row : {"5, 1, 51, 'Pump'", "5, 2, 52, 'Valve'", "6, 1, 61, 'Other'"})
      db_.Exec(std::string("INSERT INTO POSITIONS VALUES (") + row + ")");
    db_.detail_.SQL()->SetText(u"select * from POSITIONS where MASTER_ID = :M order by ITEM_NO");
    master_.SetConnection(&db_.db_);
    master_.SQL()->SetText(u"select * from MASTERS");
    detailSource_.SetDataSet(&db_.detail_);
    masterSource_.SetDataSet(&master_);
    list_.setTableName(u"POSITIONS");
  }
  // Closing is not watched (a refresh in the close reopens the dataset); the opening is.
  void OpenDetail(int64_t master) {
    // The setting is saved and put back before Open, so the caller's choice decides whether the
    // list reacts to the opening.
    const bool links = list_.getEnabledDataLinks();
    list_.setEnabledDataLinks(false);
    db_.detail_.Close();
    list_.setEnabledDataLinks(links);
    db_.detail_.Params()->Items(0)->SetAsLargeInt(master);
    db_.detail_.Open();
  }

  ListDb db_;
  UDAC::TDB_Query master_{nullptr};
  Data::Db::TDataSource detailSource_{nullptr};
  Data::Db::TDataSource masterSource_{nullptr};
  // Declared last and so destroyed first, while the sources, the query and the connection it
  // refers to still exist.
  TCTL_DBList list_{nullptr};
};

TEST_F(DBList, ActiveRefreshesOnlyWhenItChanges) {
  OpenDetail(5);
  list_.setDataSource(&detailSource_);
  Watch watch(list_);
  // A new component is inactive, so this assigns the value it already has.
  list_.SetActive(false);
  EXPECT_EQ(watch.changes, 0) << "the same value does nothing";
  list_.SetActive(true);
  EXPECT_EQ(list_.GetCount(), 2);
  // SetActive passes 0, yet the list ends up with ID 5, the MASTER_ID of the open detail's rows.
  EXPECT_EQ(list_.GetBaseList().GetID(), 5);
  EXPECT_EQ(watch.changes, 1);
  list_.SetActive(true);
  EXPECT_EQ(watch.changes, 1);
  list_.SetActive(false);
  EXPECT_TRUE(list_.IsEmpty());
  EXPECT_EQ(list_.GetBaseList().GetID(), 0);
  // Emptying counts as one change, the same as filling.
  EXPECT_EQ(watch.changes, 2);
}

TEST_F(DBList, DataSourceAndListDataSetExcludeEachOther) {
  list_.setDataSource(&detailSource_);
  // GetDataSet is checked after each switch because it has to resolve through whichever binding is
  // current.
  EXPECT_EQ(list_.GetDataSet(), &db_.detail_);
  list_.setListDataSet(&master_);
  EXPECT_EQ(list_.getDataSource(), nullptr);
  EXPECT_EQ(list_.GetDataSet(), &master_);
  list_.setDataSource(&detailSource_);
  EXPECT_EQ(list_.getListDataSet(), nullptr);
  EXPECT_EQ(list_.GetDataSet(), &db_.detail_);
  // Published by name, as a form description sets them.
  EXPECT_NE(System::Typinfo::GetPropInfo(&list_, u"MasterIDSource"), nullptr);
  EXPECT_NE(System::Typinfo::GetPropInfo(&list_, u"OnReadDRO"), nullptr);
}

TEST_F(DBList, MasterIDWithoutSourceOrFieldIsZero) {
  EXPECT_EQ(list_.GetMasterID(), 0);
  master_.Open();
  // The conditions for an ID are met one at a time: source, then field name, then a name the
  // dataset knows.
  list_.setMasterIDSource(&masterSource_);
  EXPECT_EQ(list_.GetMasterID(), 0) << "no MasterIDField";
  list_.setMasterIDField(u"NOPE");
  EXPECT_EQ(list_.GetMasterID(), 0);
  list_.setMasterIDField(u"ID");
  EXPECT_EQ(list_.GetMasterID(), 5);
}

TEST_F(DBList, DataLinksMoveTheListByDetailThenMasterID) {
  OpenDetail(5);
  master_.Open();
  list_.setDataSource(&detailSource_);
  list_.setMasterIDSource(&masterSource_);
  list_.setMasterIDField(u"ID");
  list_.SetActive(true);
  Watch watch(list_);
  ASSERT_EQ(list_.GetBaseList().GetID(), 5);

  // Links disabled: neither dataset moves the list.
  master_.Next();
  // The detail now shows master 6 while the list still holds the two items of master 5, which
  // shows that it keeps its own records.
  OpenDetail(6);
  EXPECT_EQ(list_.GetBaseList().GetID(), 5);
  EXPECT_EQ(list_.GetCount(), 2);
  EXPECT_EQ(watch.changes, 0);

  list_.setEnabledDataLinks(true);
  // Detail before master: the reopened detail (master 6) is loaded, the master's row is not asked.
  OpenDetail(6);
  EXPECT_EQ(list_.GetBaseList().GetID(), 6);
  // Master 6 has the single position "Other".
  EXPECT_EQ(list_.GetCount(), 1);
  // The master link fires and ChangeID weighs detail 6 against master 5; 6 is what the list
  // already has, so nothing happens.
  master_.First();  // master 5, but the detail's row says 6
  EXPECT_EQ(list_.GetBaseList().GetID(), 6);
  EXPECT_EQ(list_.GetCount(), 1);

  // An empty detail: the master decides, and the list waits empty under its ID.
  OpenDetail(99);
  // No position belongs to master 99, so GetDataSetID gives 0 and the ID is taken from the
  // master's row from here on.
  master_.Next();  // 6
  master_.Next();  // 6 again
  master_.Next();  // 7
  EXPECT_EQ(list_.GetBaseList().GetID(), 7);
  EXPECT_TRUE(list_.IsEmpty());

  // A master move to the ID the list has keeps what the list holds.
  master_.Prior();  // 6
  // The added item is a marker: a reload or clearing at the next step would remove it and the
  // count would not be 1.
  list_.GetBaseList().AddItem(new DB_OLD::CSQL_ListItem(&list_.GetBaseList(), 0, false));
  const int before = watch.changes;
  master_.Prior();  // 6 again
  EXPECT_EQ(list_.GetBaseList().GetID(), 6);
  EXPECT_EQ(list_.GetCount(), 1) << "not reloaded";
  EXPECT_EQ(watch.changes, before);
}

TEST_F(DBList, ADetailRowWithANullFirstFieldLeavesTheIDToTheMaster) {
  // This row makes the detail non-empty but without a usable ID, which is a different path from
  // the empty detail of the previous test.
  db_.Exec("INSERT INTO POSITIONS VALUES (NULL, 1, 91, 'Loose')");
  db_.detail_.SQL()->SetText(u"select * from POSITIONS where MASTER_ID is null or MASTER_ID = :M order by ITEM_NO");
  master_.Open();
  master_.Last();  // 7
  list_.setDataSource(&detailSource_);
  list_.setMasterIDSource(&masterSource_);
  list_.setMasterIDField(u"ID");
  list_.setEnabledDataLinks(true);
  // No row has MASTER_ID 0, so only "Loose" is selected.
  OpenDetail(0);
  ASSERT_EQ(list_.GetDataSetID(), 0);
  // Detail 0 and master 7 give ID 7. As 7 is not the detail's ID, SetID runs instead of Refresh.
  list_.ChangeID();
  EXPECT_EQ(list_.GetBaseList().GetID(), 7);
  EXPECT_TRUE(list_.IsEmpty()) << "an ID from the master loads nothing";
}

TEST_F(DBList, RefreshColumnComparesExactly) {
  OpenDetail(5);
  list_.setDataSource(&detailSource_);
  list_.SetActive(true);
  // Turns "Valve" into "pump", which differs from the first item's "Pump" only in case.
  list_.GetBaseList().GetItem(1)->GetRecord().SetDisplayValueByName(u"NAME", u"pump");
  list_.RefreshColumn(u"NAME", u"Pump", u"Motor");
  EXPECT_EQ(list_.GetBaseList().GetItem(0)->GetRecord().GetDisplayValueByName(u"NAME"), u"Motor");
  EXPECT_EQ(list_.GetBaseList().GetItem(1)->GetRecord().GetDisplayValueByName(u"NAME"), u"pump");
  list_.RefreshColumn(u"NAME", u"pump", u"pump");
  EXPECT_FALSE(list_.GetBaseList().GetItem(1)->GetRecord().IsFieldDirty(3) &&
               list_.GetBaseList().GetItem(1)->GetRecord().GetDisplayValueByName(u"NAME") != u"pump");
}

TEST_F(DBList, ASourceFreedFirstIsDropped) {
  auto* source = new Data::Db::TDataSource(nullptr);
  source->SetDataSet(&master_);
  list_.setMasterIDSource(source);
  // The same source takes both roles, so a single removal notice has to clear two pointers.
  list_.setDataSource(source);
  delete source;
  EXPECT_EQ(list_.getMasterIDSource(), nullptr);
  EXPECT_EQ(list_.getDataSource(), nullptr);
  // Reading the master ID after the deletion must find no master instead of following the old
  // pointer.
  EXPECT_EQ(list_.GetMasterID(), 0);
}

}  // namespace
