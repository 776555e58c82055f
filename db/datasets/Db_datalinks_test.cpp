// Data links with callbacks on a real data source over a client dataset: which callback each
// notification reaches and with what, unassigned callbacks, a raising callback, and the
// counted vector of dataset links with their private data sources.
#include "db/datasets/Db_datalinks.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/data/Data_client.h"

namespace {

using namespace Data::Db;
using DB::CDataLink;
using DB::CDataLinks;
using DB::CDataSetLink;
using System::UnicodeString;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

void Fill(TClientDataSet& ds) {
  ds.FieldDefs().Add(u"ID", ftInteger);
  ds.FieldDefs().Add(u"NAME", ftString, 20);
  ds.CreateDataSet();
  for (int id : {1, 2, 3}) {
    ds.Append();
    ds.Fields(0)->SetAsInteger(id);
    ds.Fields(1)->SetAsString(u"N" + UnicodeString(id));
    ds.Post();
  }
  ds.First();
}

// Writes every callback into a log; "ds" stands for the expected dataset, "?" for another.
struct Recorder {
  TDataSet* expected = nullptr;
  std::string log;
  bool raiseOnActive = false;

  void Put(TDataSet* ds, const std::string& what) {
    if (!log.empty()) log += ' ';
    log += what;
    if (ds != expected) log += ds ? "@?" : "@null";
  }
  void Active(TDataSet* ds, bool active) {
    Put(ds, active ? "active" : "inactive");
    if (raiseOnActive) throw EDatabaseError(u"refused");
  }
  void Browse(TDataSet* ds) { Put(ds, "browse"); }
  void Changed(TDataSet* ds) { Put(ds, "changed"); }
  void Scrolled(TDataSet* ds, int distance) { Put(ds, "scrolled(" + std::to_string(distance) + ")"); }
  void Focus(TDataSet* ds, TField** field) {
    Put(ds, "focus(" + S((*field)->FieldName()) + ")");
    *field = nullptr;
  }
  void Editing(TDataSet* ds) { Put(ds, "editing"); }
  void Layout(TDataSet* ds) { Put(ds, "layout"); }
  void Record(TDataSet* ds, TField* field) { Put(ds, "record(" + (field ? S(field->FieldName()) : "-") + ")"); }
  void Update(TDataSet* ds) { Put(ds, "update"); }

  void Attach(CDataLink& link) {
    link.OnActiveChanged = DB::TDataLinkActiveEvent(this, &Recorder::Active);
    link.OnCheckBrowseMode = DB::TDataLinkEvent(this, &Recorder::Browse);
    link.OnDataSetChanged = DB::TDataLinkEvent(this, &Recorder::Changed);
    link.OnDataSetScrolled = DB::TDataLinkScrollEvent(this, &Recorder::Scrolled);
    link.OnFocusControl = DB::TDataLinkFocusEvent(this, &Recorder::Focus);
    link.OnEditingChanged = DB::TDataLinkEvent(this, &Recorder::Editing);
    link.OnLayoutChanged = DB::TDataLinkEvent(this, &Recorder::Layout);
    link.OnRecordChanged = DB::TDataLinkRecordEvent(this, &Recorder::Record);
    link.OnUpdateData = DB::TDataLinkEvent(this, &Recorder::Update);
  }
  std::string Take() { return std::exchange(log, std::string()); }
};

TEST(DataLink, CallbacksFollowTheDataSourceNotifications) {
  TClientDataSet ds(nullptr);
  Fill(ds);
  TDataSource source(nullptr);
  source.SetDataSet(&ds);
  Recorder r;
  r.expected = &ds;
  CDataLink link(nullptr, true);
  EXPECT_TRUE(link.VisualControl());
  r.Attach(link);
  ds.Next();
  EXPECT_EQ(r.Take(), "") << "no data source yet";
  link.SetDataSource(&source);
  EXPECT_EQ(r.Take(), "active");

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* log;
  } steps[] = {
      {"scroll", [&] { ds.Next(); }, "browse record(-) changed scrolled(1)"},
      {"edit", [&] { ds.Edit(); }, "browse editing record(-)"},
      {"field", [&] { ds.FieldByName(u"NAME")->SetAsString(u"x"); }, "record(NAME)"},
      {"post", [&] { ds.Post(); }, "update browse editing record(-) changed"},
      {"layout", [&] { ds.FieldByName(u"NAME")->SetIndex(0); }, "record(-) changed layout"},
      {"focus", [&] { ds.FieldByName(u"ID")->FocusControl(); }, "focus(ID)"},
      {"disable", [&] { source.SetEnabled(false); }, "inactive"},
      {"hidden", [&] { ds.Next(); }, ""},
      {"enable", [&] { source.SetEnabled(true); }, "active"},
      {"close", [&] { ds.Close(); }, "inactive"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(r.Take(), s.log) << s.what;
  }
}

TEST(DataLink, UnassignedCallbacksAreSkippedAndTheInheritedStepsStillRun) {
  TClientDataSet ds(nullptr);
  Fill(ds);
  TDataSource source(nullptr);
  source.SetDataSet(&ds);
  Recorder r;
  r.expected = &ds;
  CDataLink link(&source, false);
  EXPECT_FALSE(link.VisualControl());
  EXPECT_TRUE(link.Active());
  link.OnDataSetChanged = DB::TDataLinkEvent(&r, &Recorder::Changed);
  ds.Next();  // the platform's scroll step passes on to DataSetChanged
  ds.FieldByName(u"NAME")->SetIndex(0);
  ds.Edit();
  ds.Cancel();
  EXPECT_EQ(r.Take(), "changed changed changed");
}

TEST(DataLink, RaisingCallbackLeavesTheInheritedStepDone) {
  TClientDataSet ds(nullptr);
  Fill(ds);
  TDataSource source(nullptr);
  source.SetDataSet(&ds);
  Recorder r;
  r.expected = &ds;
  r.raiseOnActive = true;
  CDataLink link(nullptr, true);
  r.Attach(link);
  EXPECT_THROW(link.SetDataSource(&source), EDatabaseError);
  EXPECT_TRUE(link.Active());
  EXPECT_EQ(link.DataSource(), &source);
}

// Counts the components freed that it watches.
struct Watcher : System::Classes::TComponent {
  std::set<TComponent*> freed;
  Watcher() : TComponent(nullptr) {}
  void Notification(TComponent* component, System::Classes::TOperation operation) override {
    if (operation == System::Classes::opRemove) freed.insert(component);
    TComponent::Notification(component, operation);
  }
};

TEST(DataLinks, DataSetLinksOwnTheirSourcesAndFollowTheirCount) {
  TClientDataSet a(nullptr), b(nullptr);
  Fill(a);
  Fill(b);
  DB::CDataSetList list;
  list.push_back(&a);
  list.push_back(&b);
  Watcher watcher;
  std::set<TComponent*> sources;
  Recorder r;
  r.expected = &a;
  {
    CDataLinks links;
    links.AddLinksOf(DB::CDataSetList(), true);
    EXPECT_TRUE(links.empty());
    links.AddLinksOf(list, true);
    links.AddLinksOf(list, false);
    ASSERT_EQ(links.size(), 4u);
    for (unsigned i = 0; i < links.size(); ++i) {
      CDataLink* link = links[i];
      EXPECT_EQ(link->RefCount(), 1);
      EXPECT_EQ(link->DataSet(), i % 2 ? &b : &a);
      EXPECT_EQ(link->VisualControl(), i < 2);
      EXPECT_TRUE(link->Active());
      EXPECT_EQ(link->DataSource()->Owner(), nullptr);
      sources.insert(link->DataSource());
      link->DataSource()->FreeNotification(&watcher);
    }
    EXPECT_EQ(sources.size(), 4u);
    r.Attach(*links[0]);

    // Only the links see their private sources switched.
    links.DisableDataSources();
    for (CDataLink* link : links) EXPECT_FALSE(link->Active());
    EXPECT_EQ(r.Take(), "inactive");
    EXPECT_TRUE(a.Active());
    links.EnableDataSources();
    for (CDataLink* link : links) EXPECT_TRUE(link->Active());
    EXPECT_EQ(r.Take(), "active");

    // A link kept elsewhere outlives its removal; one held only here goes with it.
    CDataLink* kept = links[3]->Retain();
    links.Delete(3);
    EXPECT_EQ(kept->RefCount(), 1);
    EXPECT_TRUE(watcher.freed.empty());
    links.Delete(2);
    EXPECT_EQ(watcher.freed.size(), 1u);
    kept->Release();
    EXPECT_EQ(watcher.freed.size(), 2u);
    links[0]->OnActiveChanged = DB::TDataLinkActiveEvent();
  }
  EXPECT_EQ(watcher.freed, sources);
  EXPECT_TRUE(a.Active() && b.Active());
  a.Next();
  EXPECT_EQ(a.FieldByName(u"ID")->AsInteger(), 2);
}

TEST(DataLinks, NullSourcesAreSkipped) {
  TClientDataSet ds(nullptr);
  Fill(ds);
  TDataSource source(nullptr);
  source.SetDataSet(&ds);
  CDataLinks links;
  links.push_back(new CDataLink(nullptr, false));
  links.push_back(new CDataLink(&source, false));
  links.DisableDataSources();
  EXPECT_FALSE(source.Enabled());
  links.EnableDataSources();
  EXPECT_TRUE(source.Enabled());
}

}  // namespace
