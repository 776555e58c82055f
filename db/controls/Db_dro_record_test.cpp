// Record objects and their identity map: the states after each step, the hooks each step
// calls, failing hooks, and the map's entries, order and detaching.
#include "db/controls/Db_dro_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/controls/Db_dro_map.h"
#include "platform/data/Data_client.h"

namespace {

using DRO::ADRO_Record;
using DRO::CMap;

// Records the hooks it sees; each can be told to fail or what to answer.
class CTestRecord : public ADRO_Record {
 public:
  explicit CTestRecord(CMap* map, int64_t id = 0) : ADRO_Record(map, id) {}
  CTestRecord(const CTestRecord&) = default;
  CTestRecord& operator=(const CTestRecord& other) {
    ADRO_Record::operator=(other);
    return *this;
  }

  void ClearValues() override {}
  void Touch() { SetModified(true); }

  std::string calls;
  int64_t nextID = 100;
  bool readFinds = true;
  int64_t datasetID = 0;
  bool failInsert = false, failDelete = false;

 protected:
  int64_t GetNewID() override {
    calls += "N";
    return nextID++;
  }
  void DoInsert() override {
    calls += "I";
    if (failInsert) throw std::runtime_error("insert");
  }
  void DoUpdate() override { calls += "U"; }
  bool DoRead(int64_t id) override {
    calls += "R" + std::to_string(id);
    return readFinds;
  }
  int64_t DoRead(Data::Db::TDataSet*) override {
    calls += "D";
    return datasetID;
  }
  void DoDelete() override {
    calls += "X";
    if (failDelete) throw std::runtime_error("delete");
  }
};

struct State {
  bool isNew, modified;
  int64_t id;
  bool inMap;
};

void ExpectState(const CTestRecord& r, const CMap& map, const State& s) {
  EXPECT_EQ(r.IsNew(), s.isNew);
  EXPECT_EQ(r.IsModified(), s.modified);
  EXPECT_EQ(r.GetID(), s.id);
  if (s.id != 0) {
    EXPECT_EQ(map.GetRecord(s.id) == &r, s.inMap);
  }
}

// The state table: every step from a fresh record, its hooks and the state it leads to.
TEST(DroRecord, StateTable) {
  struct Case {
    const char* name;
    int64_t startID;
    void (*step)(CTestRecord&);
    const char* calls;
    State after;
  } cases[] = {
      {"created without ID", 0, [](CTestRecord&) {}, "", {true, true, 0, false}},
      {"created with ID", 7, [](CTestRecord&) {}, "", {true, true, 7, true}},
      {"Assign", 0, [](CTestRecord& r) { EXPECT_EQ(r.Assign(), 100); }, "N", {true, true, 100, true}},
      {"Read of its ID", 7, [](CTestRecord& r) { r.Read(0); }, "R7", {false, false, 7, true}},
      {"Read of another ID", 7, [](CTestRecord& r) { r.Read(9); }, "R9", {false, false, 9, true}},
      {"Write new without ID", 0, [](CTestRecord& r) { EXPECT_EQ(r.Write(), 100); }, "NI", {false, false, 100, true}},
      {"Write new with ID", 7, [](CTestRecord& r) { EXPECT_EQ(r.Write(), 7); }, "I", {false, false, 7, true}},
      {"Write stored and touched",
       7,
       [](CTestRecord& r) {
         r.Read(0);
         r.Touch();
         r.Write();
       },
       "R7U",
       {false, false, 7, true}},
      {"Update of a clean record",
       7,
       [](CTestRecord& r) {
         r.Read(0);
         r.Update();
       },
       "R7R7",
       {false, false, 7, true}},
      {"Update with ID 0", 0, [](CTestRecord& r) { r.Update(); }, "", {true, true, 0, false}},
      {"Delete stored",
       7,
       [](CTestRecord& r) {
         r.Read(0);
         r.Delete();
       },
       "R7X",
       {true, true, 0, false}},
      {"Delete never read", 7, [](CTestRecord& r) { r.Delete(); }, "", {true, true, 0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMap map;
    CTestRecord r(&map, c.startID);
    c.step(r);
    EXPECT_EQ(r.calls, c.calls);
    ExpectState(r, map, c.after);
    if (c.startID == 7 && c.after.id != 7) {
      EXPECT_EQ(map.GetRecord(7), nullptr);
    }
  }
}

TEST(DroRecord, StepsThatDoNothing) {
  CMap map;
  CTestRecord r(&map, 7);
  r.Read(0);
  r.calls.clear();
  r.Read(7);  // already holds that row, clean
  r.Read(0);
  EXPECT_EQ(r.Write(), 7);  // neither new nor modified
  EXPECT_EQ(r.calls, "");
  ExpectState(r, map, {false, false, 7, true});
}

TEST(DroRecord, FailedReadOfAnotherIDLeavesNoIdentity) {
  CMap map;
  CTestRecord r(&map, 7);
  r.Read(0);
  r.readFinds = false;
  r.Read(9);
  ExpectState(r, map, {false, true, 0, false});
  EXPECT_EQ(map.GetRecord(7), nullptr);
  EXPECT_EQ(map.GetRecord(9), nullptr);
}

TEST(DroRecord, ReadFromDataSetRow) {
  CMap map;
  CTestRecord r(&map, 7);
  r.Read(0);
  r.datasetID = 12;
  r.calls.clear();
  Data::Db::TClientDataSet ds(nullptr);
  r.Read(&ds);  // always reads, also when clean
  EXPECT_EQ(r.calls, "D");
  ExpectState(r, map, {false, false, 12, true});
  EXPECT_EQ(map.GetRecord(7), nullptr);  // the former ID's entry is gone
  EXPECT_EQ(map.getCount(), 1);
}

TEST(DroRecord, FailingHooks) {
  CMap map;
  CTestRecord r(&map);
  r.failInsert = true;
  EXPECT_THROW(r.Write(), std::runtime_error);
  ExpectState(r, map, {true, true, 100, false});  // keeps its new ID, outside the map
  r.failInsert = false;
  r.calls.clear();
  EXPECT_EQ(r.Write(), 100);  // the same ID again
  EXPECT_EQ(r.calls, "I");
  ExpectState(r, map, {false, false, 100, true});

  r.failDelete = true;
  EXPECT_THROW(r.Delete(), std::runtime_error);
  ExpectState(r, map, {false, false, 100, true});
}

TEST(DroRecord, CopyAndAssignment) {
  CMap map;
  CTestRecord a(&map, 7);
  a.Read(0);
  CTestRecord copy(a);
  EXPECT_EQ(copy.getMap(), &map);
  ExpectState(copy, map, {true, true, 0, false});
  EXPECT_EQ(map.GetRecord(7), &a);

  CTestRecord b(&map, 8);
  b.Read(0);
  b = a;
  ExpectState(b, map, {true, true, 0, false});
  EXPECT_EQ(map.GetRecord(8), nullptr);
  EXPECT_EQ(map.GetRecord(7), &a);
}

TEST(DroRecord, DestructionLeavesTheMap) {
  CMap map;
  {
    CTestRecord r(&map, 5);
    EXPECT_EQ(map.GetRecord(5), &r);
  }
  EXPECT_EQ(map.GetRecord(5), nullptr);
  EXPECT_EQ(map.getCount(), 0);

  // Shared through auto pointers: the last holder frees it and the map forgets it.
  {
    UTL::GAutoPtr<ADRO_Record> p(new CTestRecord(&map, 6));
    UTL::GAutoPtr<ADRO_Record> q(p);
    p = nullptr;
    EXPECT_NE(map.GetRecord(6), nullptr);
  }
  EXPECT_EQ(map.GetRecord(6), nullptr);
}

// ---------------------------------------------------------------------------
TEST(DroMap, Entries) {
  CMap map;
  CTestRecord zero(nullptr);
  map.Insert(&zero);  // entered under 0 by hand
  EXPECT_EQ(map.GetRecord(0), nullptr);
  map.Erase(&zero);

  CTestRecord first(&map, 3);
  CTestRecord second(nullptr, 3);
  map.Insert(&second);
  EXPECT_EQ(map.GetRecord(3), &first);
  map.Erase(&second);  // removes the entry, whichever record it holds
  EXPECT_EQ(map.GetRecord(3), nullptr);
  map.Insert(&first);
  map.Erase(&first);
  EXPECT_EQ(map.GetRecord(3), nullptr);
  map.Erase(&first);  // no entry: no effect
  EXPECT_EQ(map.getCount(), 0);
}

struct CCollector {
  std::vector<int64_t> ids;
  void Hear(ADRO_Record* r) { ids.push_back(r->GetID()); }
};

TEST(DroMap, NotifyInAscendingOrder) {
  CMap map;
  CCollector c;
  map.Notify(DRO::FPtr_NotifyRecord(&c, &CCollector::Hear));
  EXPECT_TRUE(c.ids.empty());
  CTestRecord a(&map, 40), b(&map, -2), d(&map, 7);
  map.Notify(DRO::FPtr_NotifyRecord(&c, &CCollector::Hear));
  EXPECT_EQ(c.ids, (std::vector<int64_t>{-2, 7, 40}));
}

// A handler that deletes the record it is told of does not stop the walk.
struct CDeleter {
  std::vector<int64_t> ids;
  void Hear(ADRO_Record* r) {
    ids.push_back(r->GetID());
    r->Delete();
  }
};

TEST(DroMap, NotifyWhileRecordsLeave) {
  CMap map;
  CTestRecord a(&map, 1), b(&map, 2), c(&map, 3);
  CDeleter d;
  map.Notify(DRO::FPtr_NotifyRecord(&d, &CDeleter::Hear));
  EXPECT_EQ(d.ids, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(map.getCount(), 0);
}

TEST(DroMap, ClearAndDestructionDetachRecords) {
  auto map = std::make_unique<CMap>();
  CTestRecord inMap(map.get(), 4);
  map->Clear();
  EXPECT_EQ(inMap.getMap(), nullptr);
  EXPECT_EQ(map->GetRecord(4), nullptr);
  CTestRecord other(map.get(), 4);
  { CTestRecord gone(map.get(), 5); }
  EXPECT_EQ(map->GetRecord(4), &other);  // the detached record's end touched nothing

  // A record outside the map (ID 0) outlives its map and takes an identity afterwards.
  auto r = std::make_unique<CTestRecord>(map.get());
  map.reset();
  EXPECT_EQ(other.getMap(), nullptr);
  EXPECT_EQ(r->getMap(), nullptr);
  EXPECT_EQ(r->Assign(), 100);
  EXPECT_EQ(r->Write(), 100);
  r.reset();
}

}  // namespace
