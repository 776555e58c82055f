#include "db/controls/Db_testsupport.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/data/Data_client.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_stdctrls.h"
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
  TestSupport() {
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
      {"Shift+F11", VK_F11, TShiftState() << ssShift, false},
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

TEST_F(TestSupport, InspectionAndRecordViewKeysLeaveTheKeyUntilTheirDialogsExist) {
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  grid.SetDataSource(&source_);
  for (TShiftState shift : {TShiftState() << ssCtrl, TShiftState() << ssCtrl << ssShift, TShiftState() << ssShift}) {
    EXPECT_EQ(Run([&](WORD& k) { DB::ExecuteTestSupport(&grid, k, shift); }), VK_F11);
    EXPECT_EQ(Run([&](WORD& k) { DB::ExecuteTestSupport(ds_.FieldByName(u"ID"), k, shift); }), VK_F11);
  }
  EXPECT_EQ(gCalls, 0);
  grid.SetDataSource(nullptr);
}

}  // namespace
