/*
 * Drives DB::ExecuteTestSupport with simulated key presses and checks three results: which dialog
 * opened, which dataset it received and what is left in the key. The fixture replaces real modal
 * windows with scripted handlers that record what they were shown and cancel at once, so a test
 * never waits for a user. The first test covers the modifier combinations on a dataset, the second
 * the ways from a control, field, grid or source down to that dataset, and the third the dialogs
 * opened along those ways. A key that comes back unchanged is the sign that nothing acted.
 */
#include "db/controls/Db_testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db/controls/Db_inspectiondialog.h"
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

// Globals because the registered dialog is a plain function pointer and can't carry a fixture. Run
// clears gSeen before every press, while gCalls keeps counting through a whole test.
TDataSet* gSeen = nullptr;
int gCalls = 0;
void ExtraDialog(TDataSet* ds) {
  gSeen = ds;
  ++gCalls;
}

// Holds one open dataset with a source on it, and records what the dialogs were given. Member
// order matters: ui_ must exist before scope_ receives its address, and source_ is destroyed
// before the ds_ it points to.
class TestSupport : public ::testing::Test {
 protected:
  TestSupport() : scope_(&ui_) {
    // The handlers read the dialog while it is still open and copy out what the tests compare.
    // Setting a modal result is what ends the modal run.
    ui_.OnModal(u"TDB_RecordViewDialog", [this](Vcl::Forms::TCustomForm* form) {
      opened_ = "view";
      viewed_ = static_cast<TDB_RecordViewDialog*>(form)->DataSet;
      form->SetModalResult(Vcl::Controls::mrCancel);
    });
    ui_.OnModal(u"TDB_InspectionDialog", [this](Vcl::Forms::TCustomForm* form) {
      auto* d = static_cast<TDB_InspectionDialog*>(form);
      // Both inspection keys open the same dialog class, so the visible all-fields page is the
      // only thing that tells "inspect all" from "inspect".
      opened_ = d->fAllFieldsTabSheet->TabVisible() ? "inspect all" : "inspect";
      viewed_ = d->DataSet;
      inspectedField_ = d->CurrentField;
      inspectedGrid_ = d->Grid;
      form->SetModalResult(Vcl::Controls::mrCancel);
    });
    // The definitions must be in place before CreateDataSet, which builds the dataset from them.
    ds_.FieldDefs().Add(u"ID", ftInteger);
    ds_.CreateDataSet();
    source_.SetDataSet(&ds_);
    gSeen = nullptr;
    gCalls = 0;
    DB::RegisterExtraTestDialog(&ExtraDialog);
  }
  // The registration lives outside the fixture, so it is taken back here and does not carry over
  // into another test.
  ~TestSupport() override { DB::RegisterExtraTestDialog(nullptr); }

  // The key left after the call, and whether the extra dialog came with this dataset.
  WORD Run(const std::function<void(WORD&)>& call, WORD key = VK_F11) {
    // Without this reset a press that does nothing would still show the dataset of the press
    // before. The key is a by-value parameter, so the call changes this copy and the caller's
    // constant stays as it was.
    gSeen = nullptr;
    call(key);
    return key;
  }

  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  std::string opened_;          // which dialog opened last: "view", "inspect", "inspect all"
  TDataSet* viewed_ = nullptr;  // its dataset
  TField* inspectedField_ = nullptr;
  Vcl::Dbgrids::TDBGrid* inspectedGrid_ = nullptr;
  TClientDataSet ds_{nullptr};
  TDataSource source_{nullptr};
};

// Each row is one press on the dataset itself. The row with ssLeft shows that mouse buttons are
// left out of the comparison, and the row with all three modifiers that an additional Shift is
// enough to miss the match.
TEST_F(TestSupport, OnlyExactlyCtrlAltF11ReachesTheExtraDialog) {
  struct Case {
    const char* name;
    WORD key;
    TShiftState shift;
    bool opens;
    const char* other;  // another dialog that opens instead
  };
  const Case cases[] = {
      {"Ctrl+Alt+F11", VK_F11, TShiftState() << ssCtrl << ssAlt, true, ""},
      {"with a mouse button held", VK_F11, TShiftState() << ssCtrl << ssAlt << ssLeft, true, ""},
      {"Ctrl+Shift+Alt+F11", VK_F11, TShiftState() << ssCtrl << ssAlt << ssShift, false, ""},
      {"Alt+F11", VK_F11, TShiftState() << ssAlt, false, ""},
      {"Ctrl+F11", VK_F11, TShiftState() << ssCtrl, false, "inspect"},
      {"Ctrl+Shift+F11", VK_F11, TShiftState() << ssCtrl << ssShift, false, "inspect all"},
      {"Shift+F11", VK_F11, TShiftState() << ssShift, false, "view"},
      {"F11", VK_F11, TShiftState(), false, ""},
      {"Ctrl+Alt+F10", VK_F10, TShiftState() << ssCtrl << ssAlt, false, ""},
  };
  for (const Case& c : cases) {
    opened_.clear();
    const WORD left = Run([&](WORD& k) { DB::ExecuteTestSupport(static_cast<TDataSet*>(&ds_), k, c.shift); }, c.key);
    EXPECT_EQ(gSeen, c.opens ? &ds_ : nullptr) << c.name;
    EXPECT_EQ(opened_, c.other) << c.name;
    // An empty string in other means no dialog, so its first character serves as the flag.
    // Ctrl+F11 has opens false but other "inspect", so acted is true and 0 is expected; Alt+F11
    // has neither, so VK_F11 must survive.
    const bool acted = c.opens || *c.other;
    EXPECT_EQ(left, acted ? 0 : c.key) << c.name << ": the key is cleared only when something acts";
  }
  DB::RegisterExtraTestDialog(nullptr);
  EXPECT_EQ(DB::GetExtraTestDialog(), nullptr);
  const WORD left =
      Run([&](WORD& k) { DB::ExecuteTestSupport(static_cast<TDataSet*>(&ds_), k, TShiftState() << ssCtrl << ssAlt); });
  EXPECT_EQ(left, VK_F11) << "nothing registered: the key stays";
  // Two rows reach the extra dialog, plain Ctrl+Alt+F11 and the one with the mouse button. The
  // press after the removal must not add a third call.
  EXPECT_EQ(gCalls, 2);
}

TEST_F(TestSupport, ControlsFieldsGridsAndSourcesPassDownToTheirDataset) {
  const TShiftState ctrlAlt = TShiftState() << ssCtrl << ssAlt;
  // The two edits cover both branches for a data control: this one resolves to a field, while
  // sourceOnly names no field and has to go through its data source.
  Vcl::Dbctrls::TDBEdit shows(nullptr);
  shows.SetDataSource(&source_);
  shows.SetDataField(u"ID");
  ASSERT_EQ(shows.Field(), ds_.FieldByName(u"ID"));
  Vcl::Dbctrls::TDBEdit sourceOnly(nullptr);
  sourceOnly.SetDataSource(&source_);
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  grid.SetDataSource(&source_);

  // Every route ends at the same ds_, so one pair of checks fits them all; the index in the
  // message tells which route failed.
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
  // A component that is no control at all, passed as TObject to show that the sender's type is
  // checked and not assumed.
  System::Classes::TComponent notAControl(nullptr);
  Vcl::Dbgrids::TDBGrid unbound(nullptr);
  TDataSource emptySource(nullptr);
  // The casts on nullptr select the overload; a bare nullptr would fit several of them equally
  // well and not compile.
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
  // The controls are detached while both ends are still alive; source_ belongs to the fixture and
  // outlives these locals.
  grid.SetDataSource(nullptr);
  shows.SetDataSource(nullptr);
  sourceOnly.SetDataSource(nullptr);
}

// The dialog keys through a grid, a field, a data edit and a data source: Ctrl+F11 inspects (its
// all-fields page with Shift), Shift+F11 shows the record view of the dataset behind; each press
// gets a fresh dialog, and the key is cleared only when one opened.
TEST_F(TestSupport, DialogKeysOpenTheirDialogOnWhatLiesBehind) {
  // Rebuilds the dataset with a second field. With ID alone, the field selected in the grid and
  // the first field would be the same, and the checks could not tell them apart.
  ds_.Close();
  ds_.FieldDefs().Add(u"NAME", ftString, 10);
  ds_.CreateDataSet();
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  grid.SetDataSource(&source_);
  grid.SetSelectedField(ds_.FieldByName(u"NAME"));
  Vcl::Dbctrls::TDBEdit edit(nullptr);
  edit.SetDataSource(&source_);
  // Looked up after the rebuild, so both pointers belong to the dataset as it is now.
  TField* id = ds_.FieldByName(u"ID");
  TField* name = ds_.FieldByName(u"NAME");
  enum On { Grid, Field, Edit, Source };
  // One press and its expected result. The edit names no data field, so its row expects ID, the
  // first field, whereas the grid rows expect the selected NAME.
  struct Case {
    const char* name;
    On on;
    TShiftState shift;
    const char* opens;  // empty: nothing, the key stays
    TField* field;      // the inspected field
    bool grid;          // inspected through the grid
  } cases[] = {
      {"Ctrl+F11 in the grid", Grid, TShiftState() << ssCtrl, "inspect", name, true},
      {"Ctrl+Shift+F11 in the grid", Grid, TShiftState() << ssCtrl << ssShift, "inspect all", name, true},
      {"Shift+F11 in the grid", Grid, TShiftState() << ssShift, "view", nullptr, false},
      {"Ctrl+F11 on a field", Field, TShiftState() << ssCtrl, "inspect", name, false},
      {"Shift+F11 on a field", Field, TShiftState() << ssShift, "view", nullptr, false},
      {"Ctrl+F11 in an edit on the source", Edit, TShiftState() << ssCtrl, "inspect", id, false},
      {"Shift+F11 on the source", Source, TShiftState() << ssShift, "view", nullptr, false},
      {"Ctrl+Shift+Alt+F11 in the grid", Grid, TShiftState() << ssCtrl << ssShift << ssAlt, "", nullptr, false},
      {"F11 in the grid", Grid, TShiftState(), "", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything the handlers record is cleared for each row, or a row that opens nothing would
    // pass or fail on the results of the row before.
    opened_.clear();
    viewed_ = nullptr;
    inspectedField_ = nullptr;
    inspectedGrid_ = nullptr;
    const WORD left = Run([&](WORD& k) {
      switch (c.on) {
        case Grid: DB::ExecuteTestSupport(&grid, k, c.shift); break;
        case Field: DB::ExecuteTestSupport(name, k, c.shift); break;
        case Edit: DB::ExecuteTestSupport(static_cast<System::TObject*>(&edit), k, c.shift); break;
        case Source: DB::ExecuteTestSupport(&source_, k, c.shift); break;
      }
    });
    EXPECT_EQ(opened_, c.opens);
    EXPECT_EQ(left, *c.opens ? 0 : VK_F11);
    if (!*c.opens) continue;
    EXPECT_EQ(viewed_, &ds_);
    // Record view rows carry no field, so only their dataset is compared. For a press on a field
    // or an edit the inspected grid must be null, which proves that the grid is passed on only
    // when the key came through it.
    if (c.field) {
      EXPECT_EQ(inspectedField_, c.field);
      EXPECT_EQ(inspectedGrid_, c.grid ? &grid : nullptr);
    }
  }
  EXPECT_EQ(DB_RecordViewDialog, nullptr) << "the shared dialogs are not used";
  EXPECT_EQ(DB_InspectionDialog, nullptr);
  // No row holds exactly Ctrl+Alt, and the one that adds Shift must not reach the extra dialog
  // either.
  EXPECT_EQ(gCalls, 0);
  edit.SetDataSource(nullptr);
  grid.SetDataSource(nullptr);
}

}  // namespace
