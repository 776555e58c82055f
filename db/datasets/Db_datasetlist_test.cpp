// The dataset list over memory tables that record their hook calls, queries, client datasets
// and a plain dataset: the four passes in priority order, the correction pass, skipped
// entries, an entry that raises, foreign-key questions, the details of a master, priorities,
// read-only per kind and the edit-state rules of Post and Cancel.
#include "db/datasets/Db_datasetlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/datasets/Db_memtable.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"
#include "platform/data/Data_client.h"

namespace {

using namespace Data::Db;
using DB::CDataSetList;
using DB::CDSRecordIDs;
using DB::TDB_MemTable;
using System::UnicodeString;
using System::Variant;

// Every hook call as "<name>.<hook>".
struct Recorder : TDB_MemTable {
  // All recorders write to the caller's log by reference, so one vector shows the order of calls
  // across tables. The log must outlive them.
  Recorder(std::vector<std::string>& log, const char* name, int priority) : TDB_MemTable(nullptr), log(log), name(name) {
    Priority = priority;
  }
  std::vector<std::string>& log;
  std::string name;
  bool addInserted = false, raiseOnInsert = false;
  // Null is the "not used" answer, so a recorder is passed over in foreign-key searches until a
  // test gives it a value.
  Variant answer = Variant::Null();
  int classNo = 0;

  void Note(const std::string& hook) { log.push_back(name + "." + hook); }
  void ApplyUpdates() override { Note("apply"); }
  // The list asks for deletions only; a call with another status would appear as "status" and
  // break the expected text.
  void ApplyUpdates(TUpdateStatus status) override { Note(status == usDeleted ? "deletes" : "status"); }
  void ApplyInserts(CDSRecordIDs& inserted) override {
    // Noted before the ID is added, so the number shows what earlier tables contributed. Being
    // ahead of the throw as well, it records a refused insert too.
    Note("inserts:" + std::to_string(inserted.size()));
    if (raiseOnInsert) throw EDatabaseError(u"insert refused");
    if (addInserted) inserted.Add(this, 1);
  }
  void ApplyModifies(CDSRecordIDs& modified) override { Note("modifies:" + std::to_string(modified.size())); }
  void ApplyCorrection(const CDSRecordIDs& inserted, const CDSRecordIDs& modified) override {
    Note("correction:" + std::to_string(inserted.size()) + "," + std::to_string(modified.size()));
  }
  void CommitUpdates() override { Note("commit"); }
  void CancelUpdates() override { Note("cancel"); }
  Variant IsForeignKeyUsed(int cls, int64_t id) override {
    Note("used:" + std::to_string(cls) + "," + std::to_string(id));
    return answer;
  }
  int GetClassNo() override { return classNo; }
};

// Puts one space between entries and none at the ends, so a whole call sequence can be compared as
// a single string.
std::string Join(const std::vector<std::string>& log) {
  std::string out;
  for (const std::string& s : log) out += (out.empty() ? "" : " ") + s;
  return out;
}

// A master that reports the given details.
struct Master : TDataSet {
  // Derives straight from TDataSet and matches none of the list's casts, so the last test also
  // uses it as the plain dataset that SetReadOnly must leave alone.
  Master() : TDataSet(nullptr) {}
  std::vector<TDataSet*> details;
  void GetDetailDataSets(std::vector<TDataSet*>& list) const override { list = details; }
};

// A query that reports details, as a master query with linked detail datasets does.
struct MasterQuery : DB::TDB_RealQuery {
  MasterQuery() : DB::TDB_RealQuery(nullptr) {}
  std::vector<TDataSet*> details;
  void GetDetailDataSets(std::vector<TDataSet*>& list) const override { list = details; }
};

TEST(DataSetList, FourPassesInPriorityOrder) {
  std::vector<std::string> log;
  // Added to the list below as two before one, so that list order and priority order differ and
  // the log shows which of them a pass follows.
  Recorder two(log, "two", 2), one(log, "one", 1);
  TClientDataSet other(nullptr);
  DB::TDB_RealQuery query(nullptr);
  CDataSetList list;
  list.Add(&two);
  list.Add(&other);  // skipped in every pass
  list.Add(&query);
  list.Add(&one);
  list.ApplyMemTableUpdates();
  // Deletions run in reverse. There is no correction entry, because neither of the first two
  // passes added an ID.
  EXPECT_EQ(Join(log), "one.inserts:0 two.inserts:0 one.modifies:0 two.modifies:0 two.deletes one.deletes");
  EXPECT_EQ(list[0], &two);  // the list keeps its order

  // A table that adds an ID: the next sees it, and the correction pass runs in ascending order.
  log.clear();
  // Table one now adds one ID in the insert pass: two then logs inserts:1, and both corrections
  // receive one inserted and no modified ID.
  one.addInserted = true;
  list.ApplyMemTableUpdates();
  EXPECT_EQ(Join(log),
            "one.inserts:0 two.inserts:1 one.modifies:0 two.modifies:0 two.deletes one.deletes "
            "one.correction:1,0 two.correction:1,0");

  // A raising entry ends the walk.
  log.clear();
  // The exception comes from the first table of the first pass, so neither table two nor any later
  // pass leaves a trace.
  one.raiseOnInsert = true;
  EXPECT_THROW(list.ApplyMemTableUpdates(), EDatabaseError);
  EXPECT_EQ(Join(log), "one.inserts:0");

  // Cached updates reach memory tables; a real query without cached updates is skipped.
  log.clear();
  // These three walk the list itself, not a sorted copy, which is why two comes before one here.
  list.ApplyUpdates();
  list.CommitUpdates();
  list.CancelUpdates();
  EXPECT_EQ(Join(log), "two.apply one.apply two.commit one.commit two.cancel one.cancel");

  // No expectations follow: the calls pass if an empty list gets through them without an
  // exception.
  CDataSetList empty;
  empty.ApplyMemTableUpdates();
  empty.Post();
  empty.SetActive(true);
}

TEST(DataSetList, ForeignKeyQuestionsGoToMemoryTablesInListOrder) {
  std::vector<std::string> log;
  Recorder a(log, "a", 0), b(log, "b", 0), c(log, "c", 0);
  // The value does not fit into 32 bits, so an ID cut short on its way to usingId would fail the
  // comparison below.
  b.answer = Variant(static_cast<long long>(5000000000));
  b.classNo = 5;
  // Table c would also report a use, so its absence from the log proves that the search stops at
  // b.
  c.answer = Variant(1);
  TClientDataSet other(nullptr);
  CDataSetList list;
  for (TDataSet* ds : std::vector<TDataSet*>{&other, &a, &b, &c}) list.Add(ds);
  int usingClass = 99;
  TDataSet* usingDataSet = &other;
  int64_t usingId = 99;
  EXPECT_TRUE(list.IsForeignKeyUsed(3, 42, usingClass, usingDataSet, usingId));
  EXPECT_EQ(usingClass, 5);
  EXPECT_EQ(usingDataSet, &b);
  EXPECT_EQ(usingId, 5000000000);
  EXPECT_EQ(Join(log), "a.used:3,42 b.used:3,42");  // c is not asked

  // The outputs still hold 5, &b and 5000000000 from the call above, so this shows that they are
  // reset even when there is no entry to ask.
  CDataSetList empty;
  EXPECT_FALSE(empty.IsForeignKeyUsed(3, 42, usingClass, usingDataSet, usingId));
  EXPECT_EQ(usingClass, -1);
  EXPECT_EQ(usingDataSet, nullptr);
  EXPECT_EQ(usingId, 0);
  EXPECT_FALSE(empty.IsForeignKeyIndexesModified());

  // Modified flags of the foreign-key indexes.
  DB::TDB_MemTableEx ex(nullptr);
  ex.FieldDefs().Add(u"ID", ftLargeint);
  ex.Open();
  // The list still holds the client dataset and the three recorders. None of them is a
  // TDB_MemTableEx, so only ex can answer.
  list.Add(&ex);
  EXPECT_FALSE(list.IsForeignKeyIndexesModified());
  // The cancelled append leaves no record behind, yet the flag is expected to be set.
  ex.Append();
  ex.Cancel();
  EXPECT_TRUE(list.IsForeignKeyIndexesModified());
  list.ClearForeignKeyIndexesModifiedFlag();
  EXPECT_FALSE(ex.IsForeignKeyIndexesModified());
}

TEST(DataSetList, DetailsPrioritiesAndQueries) {
  std::vector<std::string> log;
  // 1001 lies just above the 1000 of a plain dataset and -1 just below the default 0, so the
  // sorted priorities are -1, 0, 5, 1000, 1001.
  Recorder high(log, "high", 1001), low(log, "low", 0);
  DB::TDB_RealQuery real(nullptr);
  real.Priority = 5;
  DB::TDB_VirtualQuery virt(nullptr);
  virt.Priority = -1;
  TClientDataSet other(nullptr);
  Master master;
  master.details = {&high, &other, &real, &low, &virt};

  CDataSetList list;
  // An entry from before the call; the count of 5 instead of 6 shows that it was dropped.
  list.Add(&other);
  list.SetPriorityDetailDataSetsOf(&master);
  ASSERT_EQ(list.getCount(), 5);
  const std::vector<TDataSet*> sorted(list.begin(), list.end());
  EXPECT_EQ(sorted, (std::vector<TDataSet*>{&virt, &low, &real, &other, &high}));
  EXPECT_EQ(CDataSetList::PriorityOf(&other), 1000);

  // Without sorting, the queries keep the master's order, real before virt. The priority variant
  // swaps them, as -1 comes before 5.
  list.SetDetailQueriesOf(&master);
  EXPECT_EQ(std::vector<TDataSet*>(list.begin(), list.end()), (std::vector<TDataSet*>{&real, &virt}));
  list.SetPriorityDetailQueriesOf(&master);
  EXPECT_EQ(std::vector<TDataSet*>(list.begin(), list.end()), (std::vector<TDataSet*>{&virt, &real}));

  // The list holds two queries at this point, so the count of 0 shows that GetDetails empties it
  // first.
  low.GetDetails(list);
  EXPECT_EQ(list.getCount(), 0);  // a memory table reports no details
  MasterQuery query;
  query.details = {&high, &other, &real, &virt};
  query.GetDetails(list);
  EXPECT_EQ(std::vector<TDataSet*>(list.begin(), list.end()), (std::vector<TDataSet*>{&high, &other, &real, &virt}));
  // Unlike GetDetails, this gives queries only, sorted by priority: high and other drop out and
  // virt moves ahead of real.
  query.GetPriorityDetails(list);
  EXPECT_EQ(std::vector<TDataSet*>(list.begin(), list.end()), (std::vector<TDataSet*>{&virt, &real}));
  list.SetDetailDataSetsOf(&master);
  list.RemoveNonQueries();
  EXPECT_EQ(std::vector<TDataSet*>(list.begin(), list.end()), (std::vector<TDataSet*>{&real, &virt}));
  Master clients;
  clients.details = {&other};
  list.SetDetailQueriesOf(&clients);
  EXPECT_EQ(list.getCount(), 0);

  CDataSetList copy;
  // Gives Assign something to replace; had it appended, the count would be 6.
  copy.Add(&other);
  list.SetDetailDataSetsOf(&master);
  copy.Assign(&list);
  EXPECT_EQ(copy.getCount(), 5);
  copy.Assign(nullptr);
  EXPECT_EQ(copy.getCount(), 0);
}

// Counts through the datasets' own events, so that calls made by the list can be told apart for
// entries that were not editing.
struct PostCounter {
  int posts = 0, cancels = 0;
  void BeforePost(TDataSet*) { ++posts; }
  void BeforeCancel(TDataSet*) { ++cancels; }
};

// Returns an open dataset in browse state that holds one posted record with ID 1.
std::unique_ptr<TClientDataSet> Client() {
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  ds->FieldDefs().Add(u"ID", ftInteger);
  ds->CreateDataSet();
  ds->Append();
  ds->Fields(0)->SetAsInteger(1);
  ds->Post();
  return ds;
}

TEST(DataSetList, PostAndCancelTouchOnlyEditingEntriesAndReadOnlyGoesByKind) {
  auto browsing = Client(), editing = Client(), inserting = Client();
  PostCounter counter;
  // Attached after Client() has posted its record, so the counters start at 0 for the calls made
  // through the list.
  for (auto* ds : {browsing.get(), editing.get(), inserting.get()}) {
    ds->SetBeforePost(TDataSetNotifyEvent(&counter, &PostCounter::BeforePost));
    ds->SetBeforeCancel(TDataSetNotifyEvent(&counter, &PostCounter::BeforeCancel));
  }
  CDataSetList list;
  for (TDataSet* ds : std::vector<TDataSet*>{browsing.get(), editing.get(), inserting.get()}) list.Add(ds);
  editing->Edit();
  inserting->Append();
  list.Post();
  // One post from the edit and one from the append; the browsing entry adds none. The inserting
  // dataset then holds its first record and the new one.
  EXPECT_EQ(counter.posts, 2);
  EXPECT_EQ(editing->State(), dsBrowse);
  EXPECT_EQ(inserting->RecordCount(), 2);
  // Only this dataset is editing again, so Cancel must raise the cancel count to 1 and leave the
  // post count at 2.
  editing->Edit();
  list.Cancel();
  EXPECT_EQ(counter.cancels, 1);
  EXPECT_EQ(counter.posts, 2);

  // Read-only: queries, client datasets and memory tables; a plain dataset stays writable.
  std::vector<std::string> log;
  Recorder table(log, "t", 0);
  DB::TDB_RealQuery real(nullptr);
  DB::TDB_VirtualQuery virt(nullptr);
  Master plain;
  CDataSetList kinds;
  for (TDataSet* ds : std::vector<TDataSet*>{&table, &real, &virt, browsing.get(), &plain}) kinds.Add(ds);
  kinds.SetReadOnly(true);
  EXPECT_TRUE(table.ReadOnly());
  EXPECT_TRUE(real.ReadOnly());
  // Read through the base class, since the list sets a virtual query through a TDataSet pointer.
  EXPECT_TRUE(virt.TDataSet::ReadOnly());
  EXPECT_TRUE(browsing->ReadOnly());
  EXPECT_FALSE(plain.ReadOnly());
  kinds.SetReadOnly(false);
  EXPECT_FALSE(real.ReadOnly());
  EXPECT_FALSE(browsing->ReadOnly());

  // Error handlers reach every entry.
  struct Handler {
    void OnError(TDataSet*, EDatabaseError*, TDataAction& action) { action = daAbort; }
  } handler;
  list.SetOnPostError(TDataSetErrorEvent(&handler, &Handler::OnError));
  list.SetOnDeleteError(TDataSetErrorEvent(&handler, &Handler::OnError));
  // Only tests that a handler is assigned; none of them is called.
  for (TDataSet* ds : list) {
    EXPECT_TRUE(bool(ds->OnPostError()));
    EXPECT_TRUE(bool(ds->OnDeleteError()));
  }

  // Controls and activity of the whole group.
  list.DisableControls();
  EXPECT_TRUE(editing->ControlsDisabled());
  list.EnableControls();
  EXPECT_FALSE(editing->ControlsDisabled());
  list.SetActive(false);
  EXPECT_FALSE(inserting->Active());
}

}  // namespace
