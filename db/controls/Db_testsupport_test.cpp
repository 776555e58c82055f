#include "db/controls/Db_testsupport.h"

#include <gtest/gtest.h>

#include <functional>

#include "db/controls/Db_recordviewdialog.h"
#include "platform/data/Data_client.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"

namespace {

using namespace Data::Db;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::ssLeft;
using System::Classes::ssShift;
using System::Classes::TShiftState;

TDataSet* gSeen = nullptr;
int gCalls = 0;
void ExtraDialog(TDataSet* ds) {
  gSeen = ds;
  ++gCalls;
}

class TestSupport : public ::testing::Test {
 protected:
  TestSupport() : scope_(&ui_) {
    ui_.OnModal(u"TDB_RecordViewDialog", [this](Vcl::Forms::TCustomForm* form) {
      viewed_ = static_cast<TDB_RecordViewDialog*>(form)->DataSet;
      form->SetModalResult(Vcl::Controls::mrCancel);
    });
    ds_.FieldDefs().Add(u"ID", ftInteger);
    ds_.CreateDataSet();
    source_.SetDataSet(&ds_);
    gSeen = nullptr;
    gCalls = 0;
    DB::RegisterExtraTestDialog(&ExtraDialog);
  }
  ~TestSupport() override { DB::RegisterExtraTestDialog(nullptr); }

  // The key left after the call, and whether the extra dialog came with this dataset.
  WORD Run(const std::function<void(WORD&)>& call, WORD key = VK_F11) {
    gSeen = nullptr;
    call(key);
    return key;
  }

  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  TDataSet* viewed_ = nullptr;  // the dataset of the last record view
  TClientDataSet ds_{nullptr};
  TDataSource source_{nullptr};
};

TEST_F(TestSupport, OnlyExactlyCtrlAltF11ReachesTheExtraDialog) {
  struct Case {
    const char* name;
    WORD key;
    TShiftState shift;
    bool opens;
  };
  const Case cases[] = {
      {"Ctrl+Alt+F11", VK_F11, TShiftState() << ssCtrl << ssAlt, true},
      {"with a mouse button held", VK_F11, TShiftState() << ssCtrl << ssAlt << ssLeft, true},
      {"Ctrl+Shift+Alt+F11", VK_F11, TShiftState() << ssCtrl << ssAlt << ssShift, false},
      {"Alt+F11", VK_F11, TShiftState() << ssAlt, false},
      {"Ctrl+F11", VK_F11, TShiftState() << ssCtrl, false},
      {"Ctrl+Shift+F11", VK_F11, TShiftState() << ssCtrl << ssShift, false},
      {"F11", VK_F11, TShiftState(), false},
      {"Ctrl+Alt+F10", VK_F10, TShiftState() << ssCtrl << ssAlt, false},
  };
  for (const Case& c : cases) {
    const WORD left = Run([&](WORD& k) { DB::ExecuteTestSupport(static_cast<TDataSet*>(&ds_), k, c.shift); }, c.key);
    EXPECT_EQ(gSeen, c.opens ? &ds_ : nullptr) << c.name;
    EXPECT_EQ(left, c.opens ? 0 : c.key) << c.name << ": the key is cleared only when something acts";
  }
  DB::RegisterExtraTestDialog(nullptr);
  EXPECT_EQ(DB::GetExtraTestDialog(), nullptr);
  const WORD left =
      Run([&](WORD& k) { DB::ExecuteTestSupport(static_cast<TDataSet*>(&ds_), k, TShiftState() << ssCtrl << ssAlt); });
  EXPECT_EQ(left, VK_F11) << "nothing registered: the key stays";
  EXPECT_EQ(gCalls, 2);
}

TEST_F(TestSupport, ControlsFieldsGridsAndSourcesPassDownToTheirDataset) {
  const TShiftState ctrlAlt = TShiftState() << ssCtrl << ssAlt;
  Vcl::Dbctrls::TDBEdit shows(nullptr);
  shows.SetDataSource(&source_);
  shows.SetDataField(u"ID");
  ASSERT_EQ(shows.Field(), ds_.FieldByName(u"ID"));
  Vcl::Dbctrls::TDBEdit sourceOnly(nullptr);
  sourceOnly.SetDataSource(&source_);
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  grid.SetDataSource(&source_);

  const std::function<void(WORD&)> routes[] = {
      [&](WORD& k) { DB::ExecuteTestSupport(static_cast<System::TObject*>(&shows), k, ctrlAlt); },
      [&](WORD& k) { DB::ExecuteTestSupport(static_cast<System::TObject*>(&sourceOnly), k, ctrlAlt); },
      [&](WORD& k) { DB::ExecuteTestSupport(ds_.FieldByName(u"ID"), k, ctrlAlt); },
      [&](WORD& k) { DB::ExecuteTestSupport(&grid, k, ctrlAlt); },
      [&](WORD& k) { DB::ExecuteTestSupport(&source_, k, ctrlAlt); },
  };
  int route = 0;
  for (const auto& call : routes) {
    EXPECT_EQ(Run(call), 0) << route;
    EXPECT_EQ(gSeen, &ds_) << route;
    ++route;
  }

  // Nothing behind them: nothing happens and the key stays.
  Vcl::Stdctrls::TEdit plain(nullptr);
  System::Classes::TComponent notAControl(nullptr);
  Vcl::Dbgrids::TDBGrid unbound(nullptr);
  TDataSource emptySource(nullptr);
  const std::function<void(WORD&)> dead[] = {
      [&](WORD& k) { DB::ExecuteTestSupport(static_cast<System::TObject*>(&plain), k, ctrlAlt); },
      [&](WORD& k) { DB::ExecuteTestSupport(static_cast<System::TObject*>(&notAControl), k, ctrlAlt); },
      [&](WORD& k) { DB::ExecuteTestSupport(static_cast<System::TObject*>(nullptr), k, ctrlAlt); },
      [&](WORD& k) { DB::ExecuteTestSupport(static_cast<TField*>(nullptr), k, ctrlAlt); },
      [&](WORD& k) { DB::ExecuteTestSupport(&unbound, k, ctrlAlt); },
      [&](WORD& k) { DB::ExecuteTestSupport(&emptySource, k, ctrlAlt); },
      [&](WORD& k) { DB::ExecuteTestSupport(static_cast<TDataSource*>(nullptr), k, ctrlAlt); },
      [&](WORD& k) { DB::ExecuteTestSupport(static_cast<TDataSet*>(nullptr), k, ctrlAlt); },
      // A control without modifiers is not even looked at.
      [&](WORD& k) { DB::ExecuteTestSupport(static_cast<System::TObject*>(&shows), k, TShiftState()); },
  };
  route = 0;
  for (const auto& call : dead) {
    EXPECT_EQ(Run(call), VK_F11) << route;
    EXPECT_EQ(gSeen, nullptr) << route;
    ++route;
  }
  grid.SetDataSource(nullptr);
  shows.SetDataSource(nullptr);
  sourceOnly.SetDataSource(nullptr);
}

// Shift+F11 opens the record view of the dataset behind a grid, a field or a data edit (a fresh
// dialog each time); the inspection keys leave the key alone while that dialog is not there.
TEST_F(TestSupport, ShiftF11OpensTheRecordViewOfTheDatasetBehind) {
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  grid.SetDataSource(&source_);
  Vcl::Dbctrls::TDBEdit edit(nullptr);
  edit.SetDataSource(&source_);
  const TShiftState shift = TShiftState() << ssShift;
  const std::function<void(WORD&)> routes[] = {
      [&](WORD& k) { DB::ExecuteTestSupport(&grid, k, shift); },
      [&](WORD& k) { DB::ExecuteTestSupport(ds_.FieldByName(u"ID"), k, shift); },
      [&](WORD& k) { DB::ExecuteTestSupport(static_cast<System::TObject*>(&edit), k, shift); },
      [&](WORD& k) { DB::ExecuteTestSupport(static_cast<TDataSet*>(&ds_), k, shift); },
  };
  int route = 0;
  for (const auto& call : routes) {
    viewed_ = nullptr;
    EXPECT_EQ(Run(call), 0) << route;
    EXPECT_EQ(viewed_, &ds_) << route;
    ++route;
  }
  EXPECT_EQ(DB_RecordViewDialog, nullptr) << "the shared dialog is not used";
  for (TShiftState inspect : {TShiftState() << ssCtrl, TShiftState() << ssCtrl << ssShift}) {
    EXPECT_EQ(Run([&](WORD& k) { DB::ExecuteTestSupport(&grid, k, inspect); }), VK_F11);
    EXPECT_EQ(Run([&](WORD& k) { DB::ExecuteTestSupport(ds_.FieldByName(u"ID"), k, inspect); }), VK_F11);
  }
  EXPECT_EQ(gCalls, 0);
  edit.SetDataSource(nullptr);
  grid.SetDataSource(nullptr);
}

}  // namespace
