// Dataset scope guards on client datasets: position and controls after each scope (nested,
// already disabled, grid form, null), restoring that fails with and without another
// exception passing.
#include "db/datasets/Db_datasetguards.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "base/Utl_sv_simplevector.h"
#include "platform/data/Data_client.h"

namespace {

using namespace Data::Db;
using DB::CBookmark;
using DB::CBookmarkAndBusy;
using DB::CDisableControls;

std::unique_ptr<TClientDataSet> Table(int records) {
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  ds->FieldDefs().Add(u"ID", ftInteger);
  ds->CreateDataSet();
  for (int i = 1; i <= records; ++i) {
    ds->Append();
    ds->FieldByName(u"ID")->SetAsInteger(i);
    ds->Post();
  }
  return ds;
}

int Id(TDataSet& ds) { return ds.FieldByName(u"ID")->AsInteger(); }

// Counts the change notices a control would repaint on.
class Counter : public TDataLink {
 public:
  int changes = 0;

 protected:
  void DataSetChanged() override { ++changes; }
  void DataSetScrolled(int) override { ++changes; }
};

// A post that fails: the restoring move of a guard then fails (it posts the edit first).
struct FailingPost {
  void BeforePost(TDataSet*) { throw EDatabaseError(u"post refused"); }
};

// Leaves the dataset in a modified edit whose post fails.
void BreakPosting(TClientDataSet& ds, FailingPost& fail) {
  ds.SetBeforePost(TDataSetNotifyEvent(&fail, &FailingPost::BeforePost));
  ds.Edit();
  ds.FieldByName(u"ID")->SetAsInteger(99);
}

TEST(DisableControls, CounterTheSameAfterEachScope) {
  auto ds = Table(3);
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  Counter link;
  link.SetDataSource(&source);
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  grid.SetDataSource(&source);
  Vcl::Dbgrids::TDBGrid unbound(nullptr);
  TDataSource empty(nullptr);
  Vcl::Dbgrids::TDBGrid noDataSet(nullptr);
  noDataSet.SetDataSource(&empty);

  // Dataset and grid forms alike: only the outer one disables; one notice at its end.
  for (int form = 0; form < 2; ++form) {
    SCOPED_TRACE(form == 0 ? "dataset" : "grid");
    link.changes = 0;
    {
      auto outer = form == 0 ? std::make_unique<CDisableControls>(ds.get()) : std::make_unique<CDisableControls>(&grid);
      EXPECT_TRUE(ds->ControlsDisabled());
      {
        CDisableControls inner(ds.get());
        CDisableControls innerGrid(&grid);
        ds->Next();
      }
      EXPECT_TRUE(ds->ControlsDisabled()) << "an inner guard does not enable";
      ds->Next();
      EXPECT_EQ(link.changes, 0);
    }
    EXPECT_FALSE(ds->ControlsDisabled());
    EXPECT_EQ(link.changes, 1);
    ds->First();
  }

  // Already disabled: the guard leaves the counter alone; one enable is enough.
  ds->DisableControls();
  { CDisableControls guard(&grid); }
  { CDisableControls guard(ds.get()); }
  EXPECT_TRUE(ds->ControlsDisabled());
  ds->EnableControls();
  EXPECT_FALSE(ds->ControlsDisabled());

  // Nothing to disable.
  { CDisableControls a(static_cast<TDataSet*>(nullptr)); }
  { CDisableControls b(static_cast<Vcl::Dbgrids::TDBGrid*>(nullptr)); }
  { CDisableControls c(&unbound); }
  { CDisableControls d(&noDataSet); }
  EXPECT_FALSE(ds->ControlsDisabled());
  link.SetDataSource(nullptr);
}

TEST(Bookmark, BackToTheRecordOrWhereTheWorkLeftIt) {
  auto ds = Table(4);
  ds->SetRecNo(2);
  {
    CBookmark back(ds.get());
    ds->Last();
  }
  EXPECT_EQ(Id(*ds), 2);
  {
    CBookmark notTaken(ds.get(), false);
    ds->Last();
  }
  EXPECT_EQ(Id(*ds), 4);
  {
    CBookmark taken(ds.get(), true);
    ds->First();
  }
  EXPECT_EQ(Id(*ds), 4);
  // The remembered record deleted: the dataset stays where the work left it.
  ds->SetRecNo(2);
  {
    CBookmark back(ds.get());
    ds->Delete();
    ds->Last();
  }
  EXPECT_EQ(Id(*ds), 4);
  // Empty and closed datasets: nothing moves, nothing fails.
  auto empty = Table(0);
  { CBookmark back(empty.get()); }
  ds->Close();
  { CBookmark back(ds.get()); }
}

TEST(Bookmark, BusyGuardsNestAndRestore) {
  auto ds = Table(5);
  ds->SetRecNo(3);
  {
    CBookmarkAndBusy outer(ds.get());
    {
      CBookmarkAndBusy inner(ds.get());
      ds->First();
      EXPECT_TRUE(ds->ControlsDisabled());
    }
    EXPECT_EQ(Id(*ds), 3);
    EXPECT_TRUE(ds->ControlsDisabled()) << "controls come back with the outer guard";
    ds->Last();
  }
  EXPECT_EQ(Id(*ds), 3);
  EXPECT_FALSE(ds->ControlsDisabled());

  // An empty dataset: no move, controls back.
  auto empty = Table(0);
  { CBookmarkAndBusy busy(empty.get()); }
  EXPECT_FALSE(empty->ControlsDisabled());
}

TEST(Bookmark, FailingRestore) {
  // Outside unwinding the failure reaches the caller; controls are back all the same.
  {
    auto ds = Table(3);
    FailingPost fail;
    try {
      CBookmarkAndBusy busy(ds.get());
      ds->Last();
      BreakPosting(*ds, fail);
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message, u"post refused");
    }
    EXPECT_FALSE(ds->ControlsDisabled());
    ds->Cancel();
  }
  // While another exception passes, the failure is dropped and the first one goes on.
  for (int kind = 0; kind < 2; ++kind) {
    auto ds = Table(3);
    FailingPost fail;
    try {
      std::unique_ptr<CBookmark> plain;
      std::unique_ptr<CBookmarkAndBusy> busy;
      if (kind == 0)
        plain = std::make_unique<CBookmark>(ds.get());
      else
        busy = std::make_unique<CBookmarkAndBusy>(ds.get());
      ds->Last();
      BreakPosting(*ds, fail);
      throw std::runtime_error("work failed");
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "work failed");
    }
    EXPECT_FALSE(ds->ControlsDisabled());
    ds->Cancel();
  }
}

TEST(Bookmark, SeveralDataSets) {
  auto a = Table(3), b = Table(3), c = Table(3);
  UTL::GSimpleVector<TDataSet*> all;
  for (TDataSet* ds : {static_cast<TDataSet*>(a.get()), static_cast<TDataSet*>(b.get()),
                       static_cast<TDataSet*>(c.get())})
    all.Add(ds);
  a->SetRecNo(1);
  b->SetRecNo(2);
  c->SetRecNo(3);
  {
    DB::CBookmarkAndBusyDataSets busy(all);
    for (TDataSet* ds : all) {
      EXPECT_TRUE(ds->ControlsDisabled());
      ds->Last();
    }
  }
  EXPECT_EQ(Id(*a), 1);
  EXPECT_EQ(Id(*b), 2);
  EXPECT_EQ(Id(*c), 3);
  for (TDataSet* ds : all) EXPECT_FALSE(ds->ControlsDisabled());

  // The second one fails to go back: the others are still restored and enabled, and the
  // failure reaches the caller.
  FailingPost fail;
  try {
    DB::CBookmarkAndBusyDataSets busy(all);
    for (TDataSet* ds : all) ds->First();
    BreakPosting(*b, fail);
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, u"post refused");
  }
  EXPECT_EQ(Id(*a), 1);
  EXPECT_EQ(Id(*c), 3);
  for (TDataSet* ds : all) EXPECT_FALSE(ds->ControlsDisabled());
  b->Cancel();

  UTL::GSimpleVector<TDataSet*> none;
  { DB::CBookmarkAndBusyDataSets busy(none); }
}

TEST(DataSetActivator, OpensOnlyWhatWasClosed) {
  auto ds = Table(1);
  {
    DB::CDataSetActivator open(ds.get());
    EXPECT_TRUE(ds->Active());
  }
  EXPECT_TRUE(ds->Active()) << "it was open before";
  ds->Close();
  {
    DB::CDataSetActivator open(ds.get());
    EXPECT_TRUE(ds->Active());
  }
  EXPECT_FALSE(ds->Active());
  { DB::CDataSetActivator none(nullptr); }

  // Opening fails: no guard, nothing closed later.
  struct FailingOpen {
    void BeforeOpen(TDataSet*) { throw EDatabaseError(u"no"); }
  } fail;
  ds->SetBeforeOpen(TDataSetNotifyEvent(&fail, &FailingOpen::BeforeOpen));
  EXPECT_THROW(DB::CDataSetActivator open(ds.get()), EDatabaseError);
  EXPECT_FALSE(ds->Active());
}

}  // namespace
