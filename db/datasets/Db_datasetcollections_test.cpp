// Dataset collections and data-source maps over client datasets: pointer order without
// duplicates, lookup datasets by field kind, data sources switched together, and which
// data sources the maps hold, replace and free.
#include "db/datasets/Db_datasetcollections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "db/datasets/Db_parammap.h"
#include "platform/data/Data_client.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;

// A client dataset with ID and NAME, open.
struct Table : TClientDataSet {
  // What GetDetailDataSets reports; a test sets it directly, repeats included, instead of linking
  // real details.
  std::vector<TDataSet*> details;
  Table() : TClientDataSet(nullptr) {
    FieldDefs().Add(u"ID", ftInteger);
    FieldDefs().Add(u"NAME", ftString, 20);
    CreateDataSet();
  }
  void GetDetailDataSets(std::vector<TDataSet*>& list) const override { list = details; }
};

// Records the components freed that it watches.
struct Watcher : System::Classes::TComponent {
  // A multiset, so that a component reported twice would show up as two entries and fail the
  // comparisons.
  std::multiset<TComponent*> freed;
  Watcher() : TComponent(nullptr) {}
  void Notification(TComponent* component, System::Classes::TOperation operation) override {
    if (operation == System::Classes::opRemove) freed.insert(component);
    // The inherited handler still runs, as TComponent does its own bookkeeping on removal.
    TComponent::Notification(component, operation);
  }
  // FreeNotification makes the source report its destruction to this watcher. The source is passed
  // through, so a call can wrap the expression that creates it.
  TDataSource* Watch(TDataSource* s) {
    s->FreeNotification(this);
    return s;
  }
};

// The addresses of the tables are not known in advance, so expected lists are sorted the same way.
// std::less gives a total order even for pointers to unrelated objects, which the plain operator
// does not promise.
std::vector<TDataSet*> Sorted(std::vector<TDataSet*> v) {
  std::sort(v.begin(), v.end(), std::less<TDataSet*>());
  return v;
}

std::vector<TDataSet*> Items(const DB::CDataSets& sets) { return std::vector<TDataSet*>(sets.begin(), sets.end()); }

TEST(DataSetCollections, DataSetsInPointerOrderEachOnce) {
  Table a, b, c;
  DB::CDataSets sets;
  EXPECT_TRUE(sets.Add(&c));
  EXPECT_TRUE(sets.Add(&a));
  EXPECT_TRUE(sets.Add(&b));
  // The second Add of a is refused and must leave the three entries as they were.
  EXPECT_FALSE(sets.Add(&a));
  EXPECT_EQ(Items(sets), Sorted({&a, &b, &c}));
  EXPECT_EQ(sets[0], Sorted({&a, &b, &c})[0]);

  Table master;
  // Four details with b repeated: three must remain, and the entries from the Add calls above must
  // not count twice.
  master.details = {&b, &a, &b, &c};
  sets.SetDetailDataSetsOf(&master);
  EXPECT_EQ(Items(sets), Sorted({&a, &b, &c}));
  // A master without details must still clear what the previous call left.
  master.details.clear();
  sets.SetDetailDataSetsOf(&master);
  EXPECT_TRUE(sets.empty());
}

TEST(DataSetCollections, LookupDataSetsByFieldKind) {
  Table cities, zones, people;
  // The constructor leaves the table open; fields are attached to a closed dataset.
  people.Close();
  // Two lookup fields and a calculated lookup field through cities, a lookup field
  // through zones.
  struct Field {
    const char16_t* name;
    TFieldKind kind;
    TDataSet* lookup;
  } fields[] = {{u"ID", fkData, nullptr},
                {u"CITY", fkLookup, &cities},
                {u"TOWN", fkLookup, &cities},
                {u"CITYCALC", fkCalculated, &cities},
                {u"ZONE", fkLookup, &zones},
                {u"LABEL", fkCalculated, nullptr}};
  for (const Field& f : fields) {
    TField* field = CreateFieldOfType(ftString, &people);
    field->SetFieldName(f.name);
    field->SetFieldKind(f.kind);
    field->SetLookupDataSet(f.lookup);
    field->SetDataSet(&people);
  }
  DB::CDataSetSet all, calculated;
  all.AddLookupDataSetsOf(&people);
  // Four fields have a lookup dataset, three of them cities, so the set ends with two entries. ID
  // and LABEL have none and add nothing, not even a null.
  EXPECT_EQ(all, (std::set<TDataSet*>{&cities, &zones}));
  all.AddLookupDataSetsOf(&people);
  EXPECT_EQ(all.size(), 2u);
  // An entry put in beforehand shows that the call adds to the set and does not refill it. Of the
  // two calculated fields only CITYCALC has a lookup dataset, so cities joins people and zones
  // stays out.
  calculated.insert(&people);
  calculated.AddLookupDataSetsOfCalculatedFieldsOf(&people);
  EXPECT_EQ(calculated, (std::set<TDataSet*>{&cities, &people}));
}

TEST(DataSetCollections, SourcesSwitchedTogether) {
  Table a, b;
  TDataSource sa(nullptr), sb(nullptr), none(nullptr);
  sa.SetDataSet(&a);
  sb.SetDataSet(&b);
  DB::CDataSetSources sources;
  // The source without a dataset stands in the middle, so the calls must pass over it and still
  // reach sb. Enable concerns the source itself and so switches that one too.
  for (TDataSource* s : {&sa, &none, &sb}) sources.push_back(s);
  sources.Enable(false);
  EXPECT_FALSE(sa.Enabled() || none.Enabled() || sb.Enabled());
  sources.Enable(true);
  EXPECT_TRUE(sa.Enabled() && none.Enabled() && sb.Enabled());
  sources.DisableControls();
  EXPECT_TRUE(a.ControlsDisabled() && b.ControlsDisabled());
  sources.EnableControls();
  EXPECT_FALSE(a.ControlsDisabled() || b.ControlsDisabled());
  // Both tables have been open since their constructor, so closing comes first and opening them
  // again second.
  sources.SetActive(false);
  EXPECT_FALSE(a.Active() || b.Active());
  sources.SetActive(true);
  EXPECT_TRUE(a.Active() && b.Active());
}

TEST(DataSetCollections, DataSetSourceMapsKeepReplaceAndFree) {
  Table a, b;
  Watcher w;
  {
    DB::CDataSetSourceMapEx map;
    TDataSource* made = w.Watch(map.Add(&a));
    EXPECT_EQ(made->DataSet(), &a);
    EXPECT_EQ(made->Owner(), nullptr);
    EXPECT_EQ(map.Find(&a), made);
    EXPECT_EQ(map.Find(&b), nullptr);

    // Kept under the dataset it had when added; later under its new one too.
    TDataSource* moved = w.Watch(new TDataSource(nullptr));
    // The map files a source under the dataset it has at the moment of Add, so this must come
    // before it.
    moved->SetDataSet(&b);
    map.Add(moved);
    // Changing the dataset does not move the entry: moved stays under b, and the next Add puts it
    // under null as well. With made under a, that gives three entries.
    moved->SetDataSet(nullptr);
    EXPECT_EQ(map.Find(&b), moved);
    map.Add(moved);
    EXPECT_EQ(map.Find(nullptr), moved);
    EXPECT_EQ(map.size(), 3u);

    // Overwriting frees nothing: the caller keeps what it replaced.
    TDataSource keep(nullptr);
    keep.SetDataSet(&a);
    map.Add(&keep);
    EXPECT_TRUE(w.freed.empty());
    EXPECT_EQ(map.Find(&a), &keep);
    // The overwritten source is no longer in the map, so Clear would not reach it and it is
    // deleted by hand.
    delete made;
    // keep lives on the stack; its entry has to go before Clear, which would otherwise delete it.
    map.erase(&a);
    map.Clear();
    EXPECT_EQ(w.freed, (std::multiset<TComponent*>{made, moved}));  // moved once, though held twice
    EXPECT_TRUE(map.empty());
    // One more source is left in the map for the destructor to free: two freed so far and this one
    // make three.
    w.Watch(map.Add(&b));
  }
  EXPECT_EQ(w.freed.size(), 3u) << "the Ex map frees at its end";
  w.freed.clear();

  TDataSource* left = nullptr;
  {
    DB::CDataSetSourceMap plain;
    left = w.Watch(plain.Add(&a));
  }
  EXPECT_TRUE(w.freed.empty()) << "the plain map leaves it to its owner";
  EXPECT_EQ(left->DataSet(), &a);
  delete left;
}

TEST(DataSetCollections, NamedSourceMapsKeepReplaceAndFree) {
  Table a, b;
  Watcher w;
  TDataSource* lower = w.Watch(new TDataSource(nullptr));
  {
    DB::CDataSourceMapEx map;
    // Made outside the block, but from here on the map frees it.
    map.Add(u"a", lower);
    // Names differing only in case are separate keys, so this does not replace the entry for "a".
    TDataSource* upper = w.Watch(map.Add(u"A", &b));
    EXPECT_EQ(upper->DataSet(), &b);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.Find(u"a"), lower);
    EXPECT_EQ(map.Find(u"A"), upper);
    EXPECT_EQ(map.Find(u"b"), nullptr);

    map.Add(u"a", lower);  // the same source again: nothing changes
    EXPECT_TRUE(w.freed.empty());
    EXPECT_EQ(map.Find(u"a"), lower);

    map.Add(u"b", upper);
    // The cast picks the overload for a data source; a bare nullptr would fit the dataset one
    // equally well.
    map.Add(u"A", static_cast<TDataSource*>(nullptr));  // still held under "b"
    EXPECT_TRUE(w.freed.empty());
    // "a" was the only key holding lower, so replacing it frees lower at once, before the map
    // ends.
    TDataSource* next = w.Watch(map.Add(u"a", &a));
    EXPECT_EQ(w.freed, (std::multiset<TComponent*>{lower}));
    EXPECT_EQ(map.Find(u"a"), next);
    EXPECT_EQ(map.Find(u"A"), nullptr);
  }
  // lower went at the replacement; upper, still under "b", and next go with the map, while the
  // null under "A" adds nothing.
  EXPECT_EQ(w.freed.size(), 3u);
  w.freed.clear();

  DB::CDataSourceMap plain;
  TDataSource* s = w.Watch(new TDataSource(nullptr));
  plain.Add(u"x", s);
  plain.Add(u"x", w.Watch(new TDataSource(nullptr)));
  EXPECT_TRUE(w.freed.empty());
  // The plain map dropped s from "x" without freeing it. Stored again under "y", it is within
  // reach of Clear, which then frees both sources.
  plain.Add(u"y", s);
  plain.Clear();
  EXPECT_EQ(w.freed.size(), 2u);
}

TEST(ParamMap, SortedByNameIgnoringCaseAndRefusingDuplicates) {
  TParams params;
  TParam* id = params.CreateParam(ftInteger, u"ID", ptInput);
  TParam* name = params.CreateParam(ftString, u"Name", ptInput);
  DB::CParamMap map(&params);
  EXPECT_EQ(map.Count(), 2);
  // Lookups ignore case and give back the very parameter object, not a copy.
  EXPECT_EQ(map.Find(u"name"), name);
  EXPECT_EQ(map.Find(u"NAME"), name);
  EXPECT_EQ(map.Find(u"iD"), id);
  EXPECT_EQ(map.Find(u"X"), nullptr);

  TParams more;
  TParam* a = more.CreateParam(ftString, u"A", ptInput);
  more.CreateParam(ftString, u"B", ptInput);
  // Differs from "A" only in case, so Assign takes A and B and then throws here.
  more.CreateParam(ftString, u"a", ptInput);
  EXPECT_THROW(map.Assign(&more), System::Classes::EStringListError);
  EXPECT_EQ(map.Count(), 2) << "the entries before the duplicate stay";
  EXPECT_EQ(map.Find(u"a"), a);
  // ID came from the first list, so Assign had dropped the old entries before it failed.
  EXPECT_EQ(map.Find(u"ID"), nullptr);

  DB::CParamMap empty;
  EXPECT_EQ(empty.Count(), 0);
  empty.Add(id);
  EXPECT_EQ(empty.Find(u"id"), id);
  // Even the same parameter is refused a second time, as its name is already there.
  EXPECT_THROW(empty.Add(id), System::Classes::EStringListError);
  // A null list is accepted and just empties the map.
  empty.Assign(nullptr);
  EXPECT_EQ(empty.Count(), 0);
}

}  // namespace
