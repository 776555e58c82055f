// Foreign-key indexes on a memory table that feeds them its edits: inserts, edits of the key
// and of other fields, cancels, deletes, empty keys, class numbers, key-name lists, exact
// names, failed posts, edits of a record's own ID and the text dump.
#include "db/datasets/Db_fkindexes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/datasets/Db_memtable.h"

namespace {

using namespace Data::Db;
using DB::CForeignKeyIndexes;
using DB::CRecordID;
using DB::TDB_MemTableEx;
using System::UnicodeString;

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// ID, FK, CLS, A, B, NAME; open and empty.
std::unique_ptr<TDB_MemTableEx> Table() {
  auto t = std::make_unique<TDB_MemTableEx>(nullptr);
  t->FieldDefs().Add(u"ID", ftLargeint);
  t->FieldDefs().Add(u"FK", ftLargeint);
  t->FieldDefs().Add(u"CLS", ftInteger);
  t->FieldDefs().Add(u"A", ftLargeint);
  t->FieldDefs().Add(u"B", ftLargeint);
  t->FieldDefs().Add(u"NAME", ftString, 20);
  t->Open();
  return t;
}

// Appends a record; a 0 foreign key or class stays empty.
void Add(TDB_MemTableEx& t, int64_t id, int64_t fk, int cls = 0, const char16_t* name = u"x") {
  t.Append();
  t.FieldByName(u"ID")->SetAsLargeInt(id);
  if (fk) t.FieldByName(u"FK")->SetAsLargeInt(fk);
  if (cls) t.FieldByName(u"CLS")->SetAsInteger(cls);
  t.FieldByName(u"NAME")->SetAsString(name);
  t.Post();
}

// "10,12" or "-" for none.
std::string Keys(const CForeignKeyIndexes& set, const char16_t* field, CRecordID value) {
  DB::CPrimaryKeys* keys = set.GetPrimaryKeys(field, value);
  return keys ? U8(keys->getCommaText()) : "-";
}
std::string Keys(const CForeignKeyIndexes& set, int64_t id) { return Keys(set, u"FK", CRecordID(id, 0)); }

std::string Dump(const CForeignKeyIndexes& set) {
  System::Classes::TStringList lines;
  lines.Add(u"stale");
  set.GetDebugInfo(&lines);
  return U8(lines.CommaText());
}

TEST(ForeignKeyIndexes, InsertsEditsCancelsAndDeletesFollowTheRecords) {
  auto t = Table();
  CForeignKeyIndexes& set = t->ForeignKeyIndexes();
  set.SetKeyNames(u"ID", u"FK");
  Add(*t, 10, 7);
  Add(*t, 12, 7);
  Add(*t, 20, 0);
  EXPECT_EQ(Keys(set, 7), "10,12");
  EXPECT_EQ(Keys(set, 0), "20");  // an empty key is (0, 0)
  EXPECT_TRUE(set.Modified);

  // Another field: no change reported, nothing moves.
  ASSERT_TRUE(t->Locate(u"ID", 12, {}));
  set.Modified = false;
  t->Edit();
  t->FieldByName(u"NAME")->SetAsString(u"renamed");
  EXPECT_FALSE(set.BeforePost());
  t->Cancel();
  t->Edit();
  t->FieldByName(u"NAME")->SetAsString(u"renamed");
  t->Post();
  EXPECT_FALSE(set.Modified);
  EXPECT_EQ(Keys(set, 7), "10,12");

  // 7 -> 9 moves the ID.
  t->Edit();
  t->FieldByName(u"FK")->SetAsLargeInt(9);
  t->Post();
  EXPECT_TRUE(set.Modified);
  EXPECT_EQ(Keys(set, 7), "10");
  EXPECT_EQ(Keys(set, 9), "12");

  // A cancelled edit leaves everything as it was.
  t->Edit();
  t->FieldByName(u"FK")->SetAsLargeInt(7);
  t->Cancel();
  EXPECT_EQ(Keys(set, 7), "10");
  EXPECT_EQ(Keys(set, 9), "12");

  // Deletes: the last ID of a value erases its entry.
  set.Modified = false;
  ASSERT_TRUE(t->Locate(u"ID", 10, {}));
  t->Delete();
  EXPECT_TRUE(set.Modified);
  EXPECT_EQ(Keys(set, 7), "-");
  ASSERT_TRUE(t->Locate(u"ID", 12, {}));
  t->Delete();
  EXPECT_EQ(Keys(set, 9), "-");
  EXPECT_EQ(set.Find(u"FK")->Count(), 1);  // only (0, 0) is left
}

TEST(ForeignKeyIndexes, DeletingBothRecordsOfAValueErasesIt) {
  auto t = Table();
  Add(*t, 10, 7);
  Add(*t, 12, 7);
  CForeignKeyIndexes& set = t->ForeignKeyIndexes();
  set.SetKeyNames(u"ID", u"FK");  // built at once on the open table
  EXPECT_EQ(Keys(set, 7), "10,12");
  ASSERT_TRUE(t->Locate(u"ID", 10, {}));
  t->Delete();
  EXPECT_EQ(Keys(set, 7), "12");
  t->Delete();
  EXPECT_EQ(Keys(set, 7), "-");
  EXPECT_EQ(set.Find(u"FK")->Count(), 0);
}

struct Refuser {
  bool refuse = true;
  void BeforePost(TDataSet*) {
    if (refuse) throw EDatabaseError(u"refused");
  }
};

TEST(ForeignKeyIndexes, AFailedPostLeavesTheIndexAndAKeyEditMovesTheRecord) {
  auto t = Table();
  Add(*t, 10, 7);
  CForeignKeyIndexes& set = t->ForeignKeyIndexes();
  set.SetKeyNames(u"ID", u"FK");
  set.Modified = false;
  Refuser refuser;
  t->SetBeforePost(TDataSetNotifyEvent(&refuser, &Refuser::BeforePost));
  t->Edit();
  t->FieldByName(u"FK")->SetAsLargeInt(9);
  EXPECT_THROW(t->Post(), EDatabaseError);
  EXPECT_EQ(Keys(set, 7), "10");
  EXPECT_EQ(Keys(set, 9), "-");
  EXPECT_FALSE(set.Modified);
  // A new record refused too: not indexed.
  t->Cancel();
  t->Append();
  t->FieldByName(u"ID")->SetAsLargeInt(11);
  t->FieldByName(u"FK")->SetAsLargeInt(7);
  EXPECT_THROW(t->Post(), EDatabaseError);
  t->Cancel();
  EXPECT_EQ(Keys(set, 7), "10");

  // The post goes through on a retry of the edit.
  ASSERT_TRUE(t->Locate(u"ID", 10, {}));
  t->Edit();
  t->FieldByName(u"FK")->SetAsLargeInt(9);
  EXPECT_THROW(t->Post(), EDatabaseError);
  refuser.refuse = false;
  t->Post();
  EXPECT_EQ(Keys(set, 7), "-");
  EXPECT_EQ(Keys(set, 9), "10");

  // A post refused after the index was asked (a unique key taken) changes nothing either.
  Add(*t, 11, 7, 0, u"z");
  t->AddIndex(u"UNIQUE_NAME", u"NAME", TIndexOptions() << ixUnique);
  t->Edit();
  t->FieldByName(u"FK")->SetAsLargeInt(9);
  t->FieldByName(u"NAME")->SetAsString(u"y");
  t->Post();
  ASSERT_TRUE(t->Locate(u"ID", 10, {}));
  set.Modified = false;
  t->Edit();
  t->FieldByName(u"FK")->SetAsLargeInt(8);
  t->FieldByName(u"NAME")->SetAsString(u"y");
  EXPECT_THROW(t->Post(), EDatabaseError);
  t->Cancel();
  EXPECT_EQ(Keys(set, 9), "10,11");
  EXPECT_EQ(Keys(set, 8), "-");
  EXPECT_FALSE(set.Modified);

  // The record's own ID edited: out under the old ID, in under the new one.
  t->Edit();
  t->FieldByName(u"ID")->SetAsLargeInt(15);
  t->Post();
  EXPECT_EQ(Keys(set, 9), "11,15");
}

TEST(ForeignKeyIndexes, ClassNumbersKeyNamesExactNamesAndAdd) {
  auto t = Table();
  Add(*t, 10, 7, 3);
  Add(*t, 11, 7, 4);
  t->Append();
  t->FieldByName(u"ID")->SetAsLargeInt(12);
  t->FieldByName(u"A")->SetAsLargeInt(5);
  t->FieldByName(u"B")->SetAsLargeInt(6);
  t->Post();

  CForeignKeyIndexes set(t.get(), u"ID", u"FK", u"CLS");
  EXPECT_EQ(Keys(set, u"FK", CRecordID(int64_t(7), 3)), "10");
  EXPECT_EQ(Keys(set, u"FK", CRecordID(int64_t(7), 4)), "11");
  EXPECT_EQ(Keys(set, 7), "-");  // the bare ID is (0, 7)
  EXPECT_EQ(Dump(set), "FK,\"0 : 12\",\"(3,7) : 10\",\"(4,7) : 11\"");

  set.SetKeyNames(u"ID", u"A,B", u"CLS");
  EXPECT_EQ(set.Find(u"FK"), nullptr);
  ASSERT_NE(set.Find(u"A"), nullptr);
  EXPECT_EQ(U8(set.Find(u"A")->ForeignClassFieldName()), "CLS");
  EXPECT_EQ(U8(set.Find(u"B")->ForeignClassFieldName()), "");
  EXPECT_EQ(set.Find(u"a"), nullptr);
  EXPECT_EQ(Keys(set, u"B", CRecordID(int64_t(6), 0)), "12");

  // Add of B (no class field) keeps the very index; of A drops its class field and rebuilds.
  DB::CForeignKeyIndex* b = set.Find(u"B");
  EXPECT_EQ(set.Add(u"B"), b);
  EXPECT_EQ(Keys(set, u"B", CRecordID(int64_t(6), 0)), "12");
  EXPECT_EQ(Keys(set, u"A", CRecordID(int64_t(0), 3)), "10");
  set.Add(u"A");
  EXPECT_EQ(U8(set.Find(u"A")->ForeignClassFieldName()), "");
  EXPECT_EQ(Keys(set, u"A", CRecordID(int64_t(0), 0)), "10,11");
  EXPECT_EQ(Keys(set, u"A", CRecordID(int64_t(5), 0)), "12");
  // A new name is built at once; a missing field fails as the dataset does.
  EXPECT_EQ(Keys(set, u"FK", CRecordID(int64_t(7), 0)), "-");
  set.Add(u"FK");
  EXPECT_EQ(Keys(set, u"FK", CRecordID(int64_t(7), 0)), "10,11");
  EXPECT_THROW(set.Add(u"MISSING"), EDatabaseError);
  EXPECT_EQ(set.Find(u"MISSING"), nullptr);
  set.Remove(u"A");
  EXPECT_EQ(set.Find(u"A"), nullptr);

  // Closing empties; the set's Update on a closed table fails.
  t->Close();
  EXPECT_THROW(set.Update(), EDatabaseError);
  set.Clear();
  EXPECT_TRUE(set.IsEmpty());
  set.Update();  // nothing to do
}

TEST(ForeignKeyIndexes, LoadStatePostsAndClosingLeaveTheIndex) {
  auto t = Table();
  CForeignKeyIndexes& set = t->ForeignKeyIndexes();
  set.SetKeyNames(u"ID", u"FK");
  set.Modified = false;
  {
    DB::CkbmSetState load(t.get(), mtstLoad);
    Add(*t, 10, 7);
  }
  EXPECT_EQ(Keys(set, 7), "-");
  EXPECT_FALSE(set.Modified);
  t->UpdateIndexesEx();
  EXPECT_EQ(Keys(set, 7), "10");
  t->Close();
  EXPECT_EQ(Keys(set, 7), "-");
}

}  // namespace
