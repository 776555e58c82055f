// The child-record list on SQLite and embedded Firebird: loading one master's rows, edits
// written back by Post and read back with sqlite3 / isql-fb, the all-or-nothing write with
// a failing insert (alone and inside the caller's transaction), a failing blob assignment,
// the keyless mode's renumbering on a unique (master, item number) index; in memory:
// RefreshItems, Cancel, Duplicate, the copy constructor and the text dump.
#include "db/controls/Db_old_sql_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "base/Btl_str_csetdecimalseparator.h"
#include "db/access/Udac_transaction.h"
#include "db/controls/Db_dro_record.h"
#include "db/controls/Db_old_sql_list_testdb.h"
#include "db/controls/Db_old_sql_listupdate.h"

namespace {

using DB_OLD::CSQL_List;
using DB_OLD::CSQL_ListItem;
using QxListTest::ListDb;
using QxListTest::S;
using System::UnicodeString;

// Takes the bytes as UTF-8, so file names with other than ASCII characters survive the conversion.
UnicodeString U(const std::string& s) { return UnicodeString(System::UTF8String(s.c_str())); }

// Joins one column in list order, as in "Pump,Valve,Pipe", so a single comparison checks both the
// content and the sequence.
std::string Names(CSQL_List& list, const char16_t* column = u"NAME") {
  std::string out;
  for (const DB_OLD::CSQL_ListItemPtr& item : list) {
    if (!out.empty()) out += ",";
    out += S(item->GetRecord().GetDisplayValueByName(column));
  }
  return out;
}

// Ends every line with "#", which makes an empty line or a missing one visible in the comparison.
std::string Lines(System::Classes::TStrings* lines) {
  std::string out;
  for (int i = 0; i < lines->Count(); ++i) out += S(lines->Strings(i)) + "#";
  return out;
}

// A new item of the list with key and name; not yet in the list.
CSQL_ListItem* NewItem(CSQL_List& list, int64_t key, const char16_t* name) {
  // The stored number 0 makes the item new. A key of 0 leaves the key column unset.
  auto* item = new CSQL_ListItem(&list, 0, false);
  if (key != 0) item->GetRecord().SetIDValueByName(u"K_ID", key);
  item->GetRecord().SetDisplayValueByName(u"NAME", name);
  return item;
}

// Positions of masters 5 and 6 (K_ID is the key); no index on the item numbers, so updates
// may pass through equal numbers.
class ListPositions : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter selects the database engine, and the blob column type is asked from the helper
  // because it differs between them.
  ListPositions() : db_(GetParam()) {
    const std::string blob = db_.BlobType();
    db_.Exec(
        "CREATE TABLE POSITIONS (MASTER_ID BIGINT NOT NULL, ITEM_NO INTEGER NOT NULL, K_ID BIGINT NOT NULL PRIMARY "
        "KEY, NAME VARCHAR(40), QTY DOUBLE PRECISION, NOTE " +
        blob + ", NOTE2 " + blob + ")");
    // The row of master 6 sorts behind those of master 5, so loading has to notice where a master
    // ends. It also shows whether a write touches rows of others.
    for (const char* row : {"5, 1, 51, 'Pump', 1.5, 'n1', 'm1'", "5, 2, 52, 'Valve', 2, NULL, NULL",
                            "5, 3, 53, 'Pipe', 3, NULL, NULL", "6, 1, 61, 'Other', 1, NULL, NULL"})
      db_.Exec(std::string("INSERT INTO POSITIONS VALUES (") + row + ")");
    db_.Detail("POSITIONS");
    list_.TableName = u"POSITIONS";
    list_.SetListDataSet(&db_.detail_);
  }

  // Gives each row as "5|1|51|Pump". The key is the last sort column, so rows with equal item
  // numbers still come in a fixed order.
  std::string Stored() {
    return db_.Rows(
        "MASTER_ID || '|' || ITEM_NO || '|' || K_ID || '|' || COALESCE(NAME, '-') FROM POSITIONS ORDER BY "
        "MASTER_ID, ITEM_NO, K_ID");
  }

  ListDb db_;
  CSQL_List list_;
};

TEST_P(ListPositions, LoadsOneMasterAndWritesEveryKindOfChange) {
  list_.Load(5);
  ASSERT_EQ(list_.GetID(), 5);
  ASSERT_EQ(Names(list_), "Pump,Valve,Pipe") << "the row of master 6 after them stays out";
  EXPECT_FALSE(list_.IsDirty());
  EXPECT_EQ(list_.GetItem(2)->GetStoredItemNo(), 3);

  // The quote in the name would end the literal early if it were put into the statement text
  // unescaped.
  list_.InsertItem(1, NewItem(list_, 54, u"O'Brien"));  // Pump, O'Brien, Valve, Pipe
  list_.MoveItem(3, 0);                                 // Pipe, Pump, O'Brien, Valve
  list_.DeleteItem(3);                                  // Valve goes
  DB_OLD::CSQL_ListRecord& pump = list_.GetItem(1)->GetRecord();
  pump.SetDisplayValueByName(u"NAME", u"Pump 2");
  pump.SetFloatValueByName(u"QTY", 2.5);
  // The blob goes with the item that moved, so this row gets a new item number and a blob in the
  // same write.
  list_.GetItem(0)->GetRecord().SetBlobValueByName(u"NOTE", u"a long note");
  ASSERT_EQ(list_.GetDeletedItems().size(), 1u);

  // With 0 as master ID the list stays under master 5.
  EXPECT_TRUE(list_.Post(&db_.blobs_, 0));
  EXPECT_FALSE(db_.detail_.Active()) << "closed after the write";
  EXPECT_FALSE(list_.IsDirty());
  EXPECT_TRUE(list_.GetDeletedItems().empty());
  EXPECT_EQ(list_.GetItem(2)->GetStoredItemNo(), 3) << "the new item is stored now";

  // Pipe went from number 3 to 1, Pump from 1 to 2, and the new item took 3. Valve's row is gone.
  EXPECT_EQ(Stored(), "5|1|53|Pipe / 5|2|51|Pump 2 / 5|3|54|O'Brien / 6|1|61|Other");
  // The rows come by key, so Pump (51) precedes Pipe (53). Firebird prints the double with 15
  // decimals, hence two expected texts.
  EXPECT_EQ(db_.Rows(db_.BlobText("NOTE") + " || '|' || QTY FROM POSITIONS WHERE K_ID IN (53, 51) ORDER BY K_ID"),
            db_.Firebird() ? "n1|2.500000000000000 / a long note|3.000000000000000" : "n1|2.5 / a long note|3.0");

  // The expected list: the written one with the blob that went through the query.
  CSQL_List expected(list_);
  expected.GetItem(0)->GetRecord().SetDisplayValueByName(u"NOTE", u"a long note");
  CSQL_List reloaded;
  reloaded.SetListDataSet(&db_.detail_);
  reloaded.Load(5);
  EXPECT_TRUE(reloaded.IsEqual(&expected)) << Names(reloaded);
  // A single changed letter in one value has to make the lists unequal.
  expected.GetItem(2)->GetRecord().SetDisplayValueByName(u"NAME", u"O'Brian");
  EXPECT_FALSE(reloaded.IsEqual(&expected));
}

TEST_P(ListPositions, WithoutChangesNothingRunsAndTheDatasetStaysOpen) {
  list_.Load(5);
  int updates = 0, writes = 0;
  // The closure binds an object and a method, so the counter is reached through a pointer and can
  // be read after the write.
  struct Count {
    int* n;
    void Hit(CSQL_ListItem*) { ++*n; }
  } countUpdates{&updates}, countWrites{&writes};
  list_.OnBeforeUpdateListItem = DB_OLD::FPtr_PostListItem(&countUpdates, &Count::Hit);
  list_.OnWriteDRO = DB_OLD::FPtr_PostListItem(&countWrites, &Count::Hit);
  db_.LogStatements();
  EXPECT_FALSE(list_.Post(&db_.blobs_, 0));
  EXPECT_EQ(db_.Statements(), "");
  EXPECT_TRUE(db_.detail_.Active());
  // Both events are raised once for each of the three stored items, even though no value changed
  // and no statement follows.
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(writes, 3);
}

TEST_P(ListPositions, MovingTheFirstOfThreeGivesThreeItemNumberUpdates) {
  list_.Load(5);
  // Valve and Pipe move up and Pump goes last, so no item keeps its number.
  list_.MoveItem(0, 2);
  EXPECT_TRUE(list_.IsDirty()) << "positions no longer match the item numbers";
  db_.LogStatements();
  EXPECT_TRUE(list_.Post(nullptr, 0));
  // After the first statement Valve and Pump both have number 1, which this table allows because
  // it has no unique index on the numbers.
  EXPECT_EQ(db_.Statements(),
            "update POSITIONS set ITEM_NO = '1' where K_ID = 52;#"
            "update POSITIONS set ITEM_NO = '2' where K_ID = 53;#"
            "update POSITIONS set ITEM_NO = '3' where K_ID = 51;#");
  EXPECT_EQ(Stored(), "5|1|52|Valve / 5|2|53|Pipe / 5|3|51|Pump / 6|1|61|Other");
}

// The second insert takes the key of master 6's row. Alone the write takes its own
// transaction; with the caller's it undoes only its own statements.
TEST_P(ListPositions, AFailingInsertLeavesNothingAndARetryWritesOnce) {
  for (bool callers : {false, true}) {
    SCOPED_TRACE(callers ? "in the caller's transaction" : "alone");
    CSQL_List list;
    list.TableName = u"POSITIONS";
    list.SetListDataSet(&db_.detail_);
    list.Load(5);
    // Each round uses its own pair of keys, 54 and 55 alone, 56 and 57 in the caller's
    // transaction.
    const int64_t first = callers ? 56 : 54;
    list.AddItem(NewItem(list, first, u"A"));
    list.AddItem(NewItem(list, 61, u"B"));
    // A changed stored item is included so that the rollback has to cover an update as well as the
    // inserts.
    list.GetItem(0)->GetRecord().SetDisplayValueByName(u"NAME", u"Pump X");
    std::unique_ptr<UDAC::CTransaction> transaction;
    if (callers) transaction = std::make_unique<UDAC::CTransaction>(&db_.db_, true);
    EXPECT_THROW(list.Post(nullptr, 0), System::Sysutils::Exception);
    // Three loaded items and two added ones: the failure takes nothing out of the list, so the
    // same list can be written again.
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_TRUE(list.GetItem(3)->IsNew() && list.GetItem(4)->IsNew());
    EXPECT_TRUE(list.GetItem(0)->GetRecord().IsDirty()) << "not synchronised";
    EXPECT_TRUE(db_.detail_.Active());
    // In the other round the caller's transaction is still open, so the stored rows are compared
    // only after its commit.
    if (!callers) {
      EXPECT_EQ(Stored(), "5|1|51|Pump / 5|2|52|Valve / 5|3|53|Pipe / 6|1|61|Other");
    }

    // Replacing the key that clashed is the only correction; everything else must still be pending
    // from the first attempt.
    list.GetItem(4)->GetRecord().SetIDValueByName(u"K_ID", first + 1);
    EXPECT_TRUE(list.Post(nullptr, 0));
    // Inside the caller's transaction Post leaves the commit to the caller.
    if (transaction) transaction->Commit();
    transaction.reset();
    const std::string a = std::to_string(first), b = std::to_string(first + 1);
    EXPECT_EQ(Stored(),
              "5|1|51|Pump X / 5|2|52|Valve / 5|3|53|Pipe / 5|4|" + a + "|A / 5|5|" + b + "|B / 6|1|61|Other");
    // Back to the three rows for the next round.
    db_.Exec("DELETE FROM POSITIONS WHERE ITEM_NO > 3");
    db_.Exec("UPDATE POSITIONS SET NAME = 'Pump' WHERE K_ID = 51");
  }
}

// NOTE is assigned first, then NOTE2 fails: the row is cancelled, nothing of the item stays.
TEST_P(ListPositions, AFailingBlobAssignmentLeavesTheRowAsItWas) {
  list_.Load(5);
  // Making the field read-only as soon as the query opens lets the first blob assignment succeed
  // and the second one fail.
  struct ReadOnlyNote2 {
    void AfterOpen(Data::Db::TDataSet* ds) { ds->FieldByName(u"NOTE2")->SetReadOnly(true); }
  } hook;
  db_.blobs_.SetAfterOpen(Data::Db::TDataSetNotifyEvent(&hook, &ReadOnlyNote2::AfterOpen));
  DB_OLD::CSQL_ListRecord& pump = list_.GetItem(0)->GetRecord();
  pump.SetDisplayValueByName(u"NAME", u"Pump X");
  pump.SetBlobValueByName(u"NOTE", u"new note");
  pump.SetBlobValueByName(u"NOTE2", u"new note 2");
  try {
    list_.Post(&db_.blobs_, 0);
    ADD_FAILURE() << "no error";
  } catch (const System::Sysutils::Exception& e) {
    // Pos counts from 1 and gives 0 for no match, so this requires the message to contain the
    // field name.
    EXPECT_NE(e.Message.Pos(u"NOTE2"), 0) << S(e.Message);
  }
  EXPECT_TRUE(pump.IsDirty());
  // The name is still "Pump" too, so the plain column's change was undone together with the blobs.
  EXPECT_EQ(db_.Rows("NAME || '|' || " + db_.BlobText("NOTE") + " || '|' || " + db_.BlobText("NOTE2") +
                     " FROM POSITIONS WHERE K_ID = 51"),
            "Pump|n1|m1");
}

TEST_P(ListPositions, ChangedBlobAloneIsWrittenThroughTheQuery) {
  list_.Load(5);
  // Neither a plain value nor the position of the item changes, so no update text is needed for
  // it.
  list_.GetItem(1)->GetRecord().SetBlobValueByName(u"NOTE", u"only the blob");
  db_.LogStatements();
  EXPECT_TRUE(list_.Post(&db_.blobs_, 0));
  EXPECT_EQ(db_.Statements().find("update POSITIONS set"), std::string::npos) << db_.Statements();
  EXPECT_EQ(db_.Rows(db_.BlobText("NOTE") + " FROM POSITIONS WHERE K_ID = 52"), "only the blob");
}

TEST_P(ListPositions, RefreshItemsReadsOneColumnByKey) {
  db_.Exec("CREATE TABLE ARTICLES (K_ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(40))");
  db_.Exec("INSERT INTO ARTICLES VALUES (51, 'Pump')");
  // Key 51 has an equal name here, 53 a different one, and 52 is absent, which covers the three
  // outcomes for an item.
  db_.Exec("INSERT INTO ARTICLES VALUES (53, 'Pipe new')");
  for (bool removeMissing : {false, true}) {
    SCOPED_TRACE(removeMissing);
    // Loading again undoes the previous round's changes in memory, as that round was not posted.
    list_.Load(5);
    list_.RefreshItems(u"ARTICLES", u"K_ID", u"NAME", removeMissing);
    EXPECT_EQ(Names(list_), removeMissing ? "Pump,Pipe new" : "Pump,Valve,Pipe new");
    EXPECT_FALSE(list_.GetItem(0)->GetRecord().IsDirty()) << "an equal value stays clean";
    EXPECT_TRUE(list_.GetDeletedItems().empty());
    if (!removeMissing) continue;
    db_.LogStatements();
    list_.Post(nullptr, 0);
    EXPECT_EQ(db_.Statements().find("delete"), std::string::npos) << db_.Statements();
    // Valve's row remains since its item was removed without a deletion. Pipe is now second in the
    // list and gets number 2, the same as Valve.
    EXPECT_EQ(Stored(), "5|1|51|Pump / 5|2|52|Valve / 5|2|53|Pipe new / 6|1|61|Other");
  }
}

// A record object whose deletion is counted; stored after a read.
class CountingDRO : public DRO::ADRO_Record {
 public:
  CountingDRO(int64_t id, int* deletes) : ADRO_Record(nullptr, id), fDeletes(deletes) { Read(id); }
  void ClearValues() override {}

 protected:
  // Reports a successful read without a database, so an object counts as stored once its
  // constructor has run.
  bool DoRead(int64_t) override { return true; }
  void DoDelete() override { ++*fDeletes; }

 private:
  int* fDeletes;
};

TEST_P(ListPositions, CancelDeletesTheRecordObjectsOfNewItemsAndReloads) {
  list_.Load(5);
  int deletes = 0;
  // The object of a stored item is the counterpart: Cancel must leave it alone, so the count of
  // deletions stays at 1.
  list_.GetItem(0)->SetDRO(new CountingDRO(100, &deletes));
  CSQL_ListItem* added = NewItem(list_, 54, u"New");
  // This pointer keeps the object alive after the list has dropped its item, so its ID can still
  // be checked.
  UTL::GAutoPtr<DRO::ADRO_Record> dro(new CountingDRO(101, &deletes));
  added->SetDRO(dro);
  list_.AddItem(added);
  list_.DeleteItem(1);
  int cancelled = 0;
  struct Count {
    int* n;
    void Hit(CSQL_ListItem*) { ++*n; }
  } count{&cancelled};
  list_.OnCancelListItem = DB_OLD::FPtr_PostListItem(&count, &Count::Hit);
  list_.Cancel();
  // Deleting Valve shifts Pipe to position 2 but changes no value in it, so Pipe itself does not
  // count as dirty.
  EXPECT_EQ(cancelled, 1) << "only the new item is dirty";
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(dro->GetID(), 0);
  // Valve is back because the reload reads its row, which was never deleted.
  EXPECT_EQ(Names(list_), "Pump,Valve,Pipe");
  EXPECT_TRUE(list_.GetDeletedItems().empty());
}

TEST_P(ListPositions, CopiesAndDuplicatesAreNewItemsUnderAnotherMaster) {
  list_.Load(5);
  // Leaves two items and one pending deletion, so the copy can show that it takes over the former
  // and not the latter.
  list_.DeleteItem(2);
  int clones = 0;
  struct Count {
    int* n;
    void Hit(CSQL_ListItem*) { ++*n; }
  } count{&clones};
  list_.OnCloneDRO = DB_OLD::FPtr_PostListItem(&count, &Count::Hit);

  CSQL_List copy(list_);
  EXPECT_TRUE(copy.IsEqual(&list_));
  EXPECT_EQ(copy.GetID(), 0);
  EXPECT_TRUE(copy.GetDeletedItems().empty());
  EXPECT_TRUE(copy.GetItem(0)->IsNew() && copy.GetItem(1)->IsNew());
  EXPECT_FALSE(list_.GetItem(0)->IsNew()) << "the source stays as it was";
  EXPECT_EQ(copy.GetItem(0)->GetRecord().GetList(), &copy);
  // The copy has the event as well and raises it for its two items. Duplicate on the list itself
  // adds two more below.
  EXPECT_EQ(clones, 2);

  list_.Duplicate(7);
  EXPECT_EQ(clones, 4);
  EXPECT_EQ(list_.GetID(), 7);
  EXPECT_TRUE(list_.GetDeletedItems().empty());
  // Duplicate leaves keys 51 and 52 in place, which still belong to stored rows. They are reset
  // before new keys are given.
  list_.MarkItemsAsNew();
  EXPECT_TRUE(list_.GetItem(1)->GetRecord().IsNullByName(u"K_ID")) << "the key column is reset";
  list_.GetItem(0)->GetRecord().SetIDValueByName(u"K_ID", 71);
  list_.GetItem(1)->GetRecord().SetIDValueByName(u"K_ID", 72);
  EXPECT_TRUE(list_.Post(nullptr, 0));
  // Pipe is still stored under master 5 because Duplicate discarded its pending deletion. The two
  // copies are numbered from 1 under master 7.
  EXPECT_EQ(Stored(), "5|1|51|Pump / 5|2|52|Valve / 5|3|53|Pipe / 6|1|61|Other / 7|1|71|Pump / 7|2|72|Valve");
}

TEST_P(ListPositions, DeletingNewAndStoredItems) {
  list_.Load(5);
  int before = 0;
  struct Count {
    int* n;
    void Hit(CSQL_ListItem*) { ++*n; }
  } count{&before};
  list_.OnBeforeDeleteListItem = DB_OLD::FPtr_PostListItem(&count, &Count::Hit);
  list_.AddItem(NewItem(list_, 54, u"New"));
  list_.DeleteItem(3);
  EXPECT_EQ(before, 1) << "a new item is announced at once";
  EXPECT_TRUE(list_.GetDeletedItems().empty());
  // Two stored items are only queued, so the event count does not move until Post.
  list_.DeleteItems(0, 2);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(list_.GetDeletedItems().size(), 2u);
  list_.Delete();
  EXPECT_TRUE(list_.IsDeleted());
  db_.LogStatements();
  EXPECT_TRUE(list_.Post(nullptr, 0));
  // One call came from the new item and three come from Post, one for each queued item.
  EXPECT_EQ(before, 4);
  // The three keys share one statement in the order in which the items were deleted.
  EXPECT_EQ(db_.Statements(), "delete from POSITIONS where K_ID in (51,52,53);#");
  EXPECT_EQ(Stored(), "6|1|61|Other");
}

TEST_P(ListPositions, TextDumpIsUtf8WithLineFeeds) {
  // Quantities are turned into text with the current decimal separator, so it is fixed to a point
  // to get 1.5 on any system.
  BTL::CSetDecimalSeparator point('.');
  list_.Load(5);
  // The comma forces quotes in the comma text, and the last letter takes two bytes in UTF-8.
  list_.GetItem(0)->GetRecord().SetDisplayValueByName(u"NAME", u"Pump, gro\u00df");
  list_.AddItem(NewItem(list_, 54, u"New"));
  const std::string file = db_.tmp_.file("dump.txt");
  list_.SaveToFile(U(file));
  // The file is read as raw bytes by another program. It prints whether there is a byte order mark
  // and whether there is a carriage return, then each line behind "L=".
  const std::string cmd =
      "python3 -c \"import sys; b = open(sys.argv[1], 'rb').read(); "
      "print(b[:3] == b'\\xef\\xbb\\xbf', b'\\r' in b); "
      "[print('L=' + l) for l in b.decode('utf-8').split('\\n')]\" '" +
      file + "'";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  // The new item shows stored number 0 and an empty item number, although its master ID is already
  // set. The empty last entry comes from the line feed that ends the file.
  EXPECT_EQ(out,
            "False False\n"
            "L=MASTER_ID,ITEM_NO,K_ID,NAME,QTY,NOTE,NOTE2\n"
            "L=1: 5,1,51,\"Pump, gro\u00df\",1.5,n1,m1\n"
            "L=2: 5,2,52,Valve,2,,\n"
            "L=3: 5,3,53,Pipe,3,,\n"
            "L=0: 5,,54,New,,,\n"
            "L=\n");
}

// Runs each test of this fixture twice, with false and true as the engine choice.
INSTANTIATE_TEST_SUITE_P(Engines, ListPositions, ::testing::Bool(), QxListTest::EngineName);

// ---------------------------------------------------------------------------
// Lines without a key column, a unique index on (master, item number): rows are addressed
// by master and item number and every renumbering move keeps the numbers apart.
class ListKeyless : public ::testing::TestWithParam<bool> {
 protected:
  // The row of master 6 has item number 1 as well, so a statement that left out the master would
  // hit it.
  ListKeyless() : db_(GetParam()) {
    db_.Exec("CREATE TABLE LINES (MASTER_ID BIGINT NOT NULL, ITEM_NO INTEGER NOT NULL, NAME VARCHAR(20))");
    db_.Exec("CREATE UNIQUE INDEX LINES_NO ON LINES (MASTER_ID, ITEM_NO)");
    for (const char* row : {"5, 1, 'a'", "5, 2, 'b'", "5, 3, 'c'", "5, 4, 'd'", "6, 1, 'z'"})
      db_.Exec(std::string("INSERT INTO LINES VALUES (") + row + ")");
    db_.Detail("LINES");
  }
  ListDb db_;
};

TEST_P(ListKeyless, MovesNeverShareANumber) {
  struct Case {
    const char* name;
    std::function<void(CSQL_List&)> edit;
    const char* rows;
  } cases[] = {
      {"swap 1 and 2",
       [](CSQL_List& l) {
         // The list becomes b, a, c, d, and the item now second is renamed. Its name must reach
         // the row that ends up with number 2.
         l.MoveItem(0, 1);
         l.GetItem(1)->GetRecord().SetDisplayValueByName(u"NAME", u"A");
       },
       "1b / 2A / 3c / 4d"},
      {"three-cycle", [](CSQL_List& l) { l.MoveItem(2, 0); }, "1c / 2a / 3b / 4d"},
      {"shift behind a new first item",
       [](CSQL_List& l) {
         // Every stored row has to move up by one, so number 1 is free for the new item only after
         // the others have moved.
         auto* item = new CSQL_ListItem(&l, 0, false);
         item->GetRecord().SetDisplayValueByName(u"NAME", u"n");
         l.InsertItem(0, item);
       },
       "1n / 2a / 3b / 4c / 5d"},
      {"deletes and moves",
       [](CSQL_List& l) {
         // Removing b leaves a, c, d, and taking the last to the front gives d, a, c. The freed
         // number 2 is used again by a.
         l.DeleteItem(1);
         l.MoveItem(2, 0);
       },
       "1d / 2a / 3c"},
      {"two swaps",
       [](CSQL_List& l) {
         // Two independent swaps, 1 with 2 and 3 with 4, have to be resolved in the same write.
         l.MoveItem(0, 1);
         l.MoveItem(2, 3);
       },
       "1b / 2a / 3d / 4c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new list for each case keeps events, items and pending deletions of one case out of the
    // next.
    CSQL_List list;
    list.TableName = u"LINES";
    list.SetListDataSet(&db_.detail_);
    list.Load(5);
    ASSERT_EQ(Names(list), "a,b,c,d");
    c.edit(list);
    EXPECT_TRUE(list.Post(nullptr, 0));
    EXPECT_EQ(db_.Rows("ITEM_NO || NAME FROM LINES WHERE MASTER_ID = 5 ORDER BY ITEM_NO"), c.rows);
    // The other master's row must come through all renumbering unchanged.
    EXPECT_EQ(db_.Rows("MASTER_ID || NAME FROM LINES WHERE MASTER_ID <> 5"), "6z");
    // Back to a, b, c, d.
    db_.Exec("DELETE FROM LINES WHERE MASTER_ID = 5");
    for (const char* row : {"5, 1, 'a'", "5, 2, 'b'", "5, 3, 'c'", "5, 4, 'd'"})
      db_.Exec(std::string("INSERT INTO LINES VALUES (") + row + ")");
  }
}

TEST_P(ListKeyless, StatementTexts) {
  CSQL_List list;
  list.TableName = u"LINES";
  list.SetListDataSet(&db_.detail_);
  list.Load(5);
  list.DeleteItem(3);
  list.MoveItem(0, 1);
  list.MoveItem(2, 0);  // c, b, a
  list.GetItem(2)->GetRecord().SetDisplayValueByName(u"NAME", u"A");
  // The update object is used directly and not posted, so the statements can be read as text.
  DB_OLD::CSQL_ListUpdate update(&list, nullptr);
  EXPECT_TRUE(update.IsKeyless());
  update.BuildSQLCommands();
  // The deletion comes first and frees number 4. To swap 1 and 3, a is parked on 0, c takes 1, and
  // a goes on to 3; b keeps 2 and needs no statement. The name is written last and finds its row
  // by the new number 3.
  EXPECT_EQ(Lines(update.GetStatements()),
            "delete from LINES where MASTER_ID = 5 and ITEM_NO in (4);#"
            "update LINES set ITEM_NO = 0 where MASTER_ID = 5 and ITEM_NO = 1;#"
            "update LINES set ITEM_NO = 1 where MASTER_ID = 5 and ITEM_NO = 3;#"
            "update LINES set ITEM_NO = 3 where MASTER_ID = 5 and ITEM_NO = 0;#"
            "update LINES set NAME = 'A' where MASTER_ID = 5 and ITEM_NO = 3;#");
}

INSTANTIATE_TEST_SUITE_P(Engines, ListKeyless, ::testing::Bool(), QxListTest::EngineName);

}  // namespace
