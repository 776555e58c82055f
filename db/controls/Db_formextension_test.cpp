/*
 * Runs a form extension against a live form with a one-record in-memory table, data edits bound to
 * it and, in some tests, grids, all under a fixed clock. The fixture builds form and extension; a
 * test adds its own controls and then calls Init, which hooks the key handlers and shows the form.
 * Keys go in through UiDriver, as a user presses them, or straight into DoFieldKeyDown, whose
 * by-reference key shows whether it was used up. Later tests save and load placement and grid
 * layouts and inspect the files written to the temporary installation.
 */
#include "db/controls/Db_formextension.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/controls/Db_gridutils.h"
#include "db/controls/Db_testsupport.h"
#include "db/filter/Db_order.h"
#include "platform/data/Data_memtable.h"
#include "platform/dx/Dx_dbeditors.h"
#include "platform/rtl/Rtl_clock.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_grids.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "system/Btl_pathnames.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/InstallTree.h"

namespace {

using namespace Data::Db;
using DB::CDB_FormExtension;
using DB::CDB_FormIni;
using System::UnicodeString;
using System::Classes::TShiftState;
using Vcl::Dbctrls::TDBEdit;
using Vcl::Dbgrids::TDBGrid;
using Vcl::Forms::TForm;
using Vcl::UiDriver;

std::string S(const UnicodeString& u) { return u.ToUtf8(); }

TShiftState Ctrl() { return TShiftState() << System::Classes::ssCtrl; }
TShiftState CtrlAlt() { return Ctrl() << System::Classes::ssAlt; }

// 2025-12-29 18:00: today is the day serial 46020.
constexpr double kNow = 46020.75;
// The whole-day part of kNow. The .75 in kNow is what makes the time check work: a handler that
// wrote the full moment would leave 46020.75 in STAMP and fail the comparison.
constexpr double kToday = 46020.0;

// Global because the registered callback is a plain function and cannot carry a pointer to the
// fixture. The fixture constructor empties it, so calls from one test do not leak into the next.
std::vector<TDataSet*> gExtraCalls;
void ExtraTestDialog(TDataSet* dataSet) { gExtraCalls.push_back(dataSet); }

// A form "DlgPerson" over a one-record table "Persons" (ID, NAME, BORN date, STAMP date and
// time, LOCKED a read-only date) with a data edit per field, in a temporary installation.
// The extension is made here; each test calls Init when its controls are in place.
class DbFormExtension : public ::testing::Test {
 protected:
  DbFormExtension() {
    System::Clock::SetManualNow(kNow);
    gExtraCalls.clear();
    form.reset(new TForm(nullptr, 0));
    form->SetName(u"DlgPerson");
    form->SetBounds(100, 60, 640, 480);
    table = new TkbmMemTable(form.get());
    table->SetName(u"Persons");
    table->FieldDefs().Add(u"ID", ftInteger);
    table->FieldDefs().Add(u"NAME", ftString, 20);
    table->FieldDefs().Add(u"BORN", ftDate);
    table->FieldDefs().Add(u"STAMP", ftDateTime);
    table->FieldDefs().Add(u"LOCKED", ftDate);
    table->Open();
    table->Append();
    table->FieldByName(u"ID")->SetAsInteger(1);
    table->FieldByName(u"NAME")->SetAsString(u"Ann");
    table->FieldByName(u"BORN")->SetAsDateTime(30000.0);
    table->FieldByName(u"STAMP")->SetAsDateTime(40000.5);
    table->FieldByName(u"LOCKED")->SetAsDateTime(30000.0);
    table->Post();
    // Set only after the record is posted, since a read-only field would refuse the value assigned
    // above.
    table->FieldByName(u"LOCKED")->SetReadOnly(true);
    source = new TDataSource(form.get());
    source->SetName(u"SrcPersons");
    source->SetDataSet(table);
    name = Edit(u"NAME", 0);
    born = Edit(u"BORN", 1);
    stamp = Edit(u"STAMP", 2);
    locked = Edit(u"LOCKED", 3);
    ext = CDB_FormExtension::Create(form.get());
  }
  ~DbFormExtension() override {
    // The extension goes first, while the form it works on still exists. The callback and the
    // manual clock are process-wide, so they are reset for the tests that follow.
    ext->Free();
    form.reset();
    DB::RegisterExtraTestDialog(nullptr);
    System::Clock::SetManualNow(0);
  }

  // Stacks the edits 30 pixels apart: row 0 starts at 10, row 3 at 100. The form owns each edit,
  // so nothing here needs deleting.
  TDBEdit* Edit(const char16_t* field, int row) {
    auto* edit = new TDBEdit(form.get());
    edit->SetName(UnicodeString(u"ED_") + field);
    edit->SetParent(form.get());
    edit->SetBounds(10, 10 + 30 * row, 200, 24);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    return edit;
  }
  TDBGrid* Grid(const char16_t* gridName) {
    auto* grid = new TDBGrid(form.get());
    grid->SetName(gridName);
    grid->SetParent(form.get());
    grid->SetBounds(220, 10, 400, 200);
    grid->SetDataSource(source);
    // The customized state builds one lasting column per dataset field, in field order. Items(1)
    // in the tests is therefore the NAME column, and its width can be changed and restored.
    grid->Columns()->SetState(Vcl::Dbgrids::csCustomized);
    return grid;
  }
  // Hooking comes before showing, and the pending messages are handled last, so that focus has
  // settled before a test presses keys.
  void Init() {
    ext->DoOnCreateForm();
    form->Show();
    Vcl::Forms::Application->ProcessMessages();
  }
  double Date(const UnicodeString& field) { return double(table->FieldByName(field)->AsDateTime()); }
  // The folder need not exist until a layout is saved, and iterating a missing one would throw, so
  // that case counts as no files. The listing order is unspecified; the tests expect one file at
  // most.
  std::vector<std::string> GridFiles() const {
    std::vector<std::string> files;
    const std::string folder = BTL::GetUserDBGridPath().ToUtf8();
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path().filename().string());
    return files;
  }

  // Declared first, so the temporary installation is ready before the constructor body runs and is
  // removed after the other members are gone.
  QxTest::InstallTree tree;
  std::unique_ptr<TForm> form;
  // The form owns the table, the source and the edits. These plain pointers dangle once the
  // destructor has reset the form.
  TkbmMemTable* table;
  TDataSource* source;
  TDBEdit *name, *born, *stamp, *locked;
  CDB_FormExtension* ext;
};

TEST_F(DbFormExtension, CtrlDPutsTodayIntoAWritableDateField) {
  Init();
  for (TDBEdit* edit : {born, stamp}) {
    // Each pass has to start in browse state; otherwise the dsEdit check below would not prove
    // that the key itself began the edit. The Cancel at the end of the loop restores both state
    // and value for the next field.
    ASSERT_EQ(table->State(), dsBrowse);
    form->SetActiveControl(edit);
    UiDriver::PressKey(edit, WORD('D'), Ctrl());
    EXPECT_EQ(table->State(), dsEdit) << S(edit->DataField());
    EXPECT_EQ(Date(edit->DataField()), kToday) << "no time part in " << S(edit->DataField());
    table->Cancel();
  }
  // The key is used up only there.
  WORD key = 'D';
  ext->DoFieldKeyDown(born, key, Ctrl());
  EXPECT_EQ(key, 0);
  table->Cancel();
}

// NAME is refused for its type and LOCKED for being read-only. In both cases the dataset stays in
// browse state and the key keeps its value, so the control can still handle it.
TEST_F(DbFormExtension, CtrlDLeavesOtherFieldsAlone) {
  Init();
  for (TDBEdit* edit : {name, locked}) {
    form->SetActiveControl(edit);
    UiDriver::PressKey(edit, WORD('D'), Ctrl());
    EXPECT_EQ(table->State(), dsBrowse) << S(edit->DataField());
    WORD key = 'D';
    ext->DoFieldKeyDown(edit, key, Ctrl());
    EXPECT_EQ(key, WORD('D')) << S(edit->DataField());
  }
  EXPECT_EQ(S(table->FieldByName(u"NAME")->AsString()), "Ann");
  EXPECT_EQ(Date(u"LOCKED"), 30000.0);
  // D without Ctrl is typed, not a date.
  form->SetActiveControl(born);
  WORD key = 'D';
  ext->DoFieldKeyDown(born, key, TShiftState());
  EXPECT_EQ(key, WORD('D'));
  EXPECT_EQ(table->State(), dsBrowse);
}

TEST_F(DbFormExtension, EveryKindOfDataEditIsHooked) {
  // Has no data source at all: the hook depends on the kind of control, not on whether it is bound
  // to a field. The plain TEdit below is the counterexample that must stay without a handler.
  auto* lookup = new Vcl::Dbctrls::TDBLookupComboBox(form.get());
  lookup->SetParent(form.get());
  auto* cxLookup = new Cxdblookupcombobox::TcxDBLookupComboBox(form.get());
  cxLookup->SetParent(form.get());
  cxLookup->SetBounds(10, 200, 200, 24);
  cxLookup->DataBinding()->SetDataSource(source);
  cxLookup->DataBinding()->SetDataField(u"BORN");
  auto* cxDate = new Cxdbedit::TcxDBDateEdit(form.get());
  cxDate->SetParent(form.get());
  auto* plain = new Vcl::Stdctrls::TEdit(form.get());
  plain->SetParent(form.get());
  Init();
  EXPECT_TRUE(name->OnKeyDown());
  EXPECT_TRUE(lookup->OnKeyDown());
  EXPECT_TRUE(cxLookup->OnKeyDown());
  EXPECT_TRUE(cxDate->OnKeyDown());
  EXPECT_FALSE(plain->OnKeyDown());

  // The DevExpress lookup box finds its field through its data binding.
  form->SetActiveControl(cxLookup);
  UiDriver::PressKey(cxLookup, WORD('D'), Ctrl());
  EXPECT_EQ(table->State(), dsEdit);
  EXPECT_EQ(Date(u"BORN"), kToday);
  table->Cancel();
}

TEST_F(DbFormExtension, F11KeysReachTheTestSupport) {
  DB::RegisterExtraTestDialog(&ExtraTestDialog);
  Init();
  form->SetActiveControl(name);
  UiDriver::PressKey(name, VK_F11);  // no modifier
  EXPECT_TRUE(gExtraCalls.empty());
  UiDriver::PressKey(name, VK_F11, CtrlAlt());
  // The handler passes on the dataset behind the edit, not the edit itself. The direct call that
  // follows adds a second entry, hence the final count of two.
  EXPECT_EQ(gExtraCalls, std::vector<TDataSet*>{table});
  WORD key = VK_F11;
  ext->DoFieldKeyDown(name, key, CtrlAlt());
  EXPECT_EQ(key, 0);
  EXPECT_EQ(gExtraCalls.size(), 2u);
}

TEST_F(DbFormExtension, AnOwnKeyHandlerIsKept) {
  std::vector<WORD> seen;
  struct Spy {
    std::vector<WORD>* seen;
    void KeyDown(System::TObject*, WORD& key, TShiftState) {
      // Pressing a chord can also deliver key-downs for the modifiers themselves. They are left
      // out so that the list holds just the two main keys.
      if (key != VK_CONTROL && key != VK_MENU && key != VK_SHIFT) seen->push_back(key);
    }
  } spy{&seen};
  // Assigned before Init, so the extension finds the event taken and leaves it alone. The edit
  // then gets neither the date key nor the test dialog, which the unchanged BORN value and the
  // empty call list confirm.
  born->SetOnKeyDown(Vcl::Controls::TKeyEvent(&spy, &Spy::KeyDown));
  DB::RegisterExtraTestDialog(&ExtraTestDialog);
  Init();
  form->SetActiveControl(born);
  UiDriver::PressKey(born, WORD('D'), Ctrl());
  UiDriver::PressKey(born, VK_F11, CtrlAlt());
  EXPECT_EQ(seen, (std::vector<WORD>{WORD('D'), VK_F11}));
  EXPECT_EQ(table->State(), dsBrowse);
  EXPECT_EQ(Date(u"BORN"), 30000.0);
  EXPECT_TRUE(gExtraCalls.empty());
}

TEST_F(DbFormExtension, HidingKeepsTypingAndSwitchesDataSourcesOff) {
  auto* spare = new TDataSource(form.get());  // off before hiding: stays off
  spare->SetDataSet(table);
  spare->SetEnabled(false);
  // Has no dataset, yet is switched off too. With source it makes up the two remembered entries;
  // spare was already off and is not counted, which is why showing the form again does not enable
  // it.
  auto* other = new TDataSource(form.get());
  Init();
  form->SetActiveControl(name);
  UiDriver::Type(name, u"Carl");
  ASSERT_EQ(table->State(), dsEdit);
  // The typed text is still in the control and reaches the field only when the data is written.
  // Hiding must do that before the sources go off, or the typing would be lost.
  ASSERT_EQ(S(table->FieldByName(u"NAME")->AsString()), "Ann");

  ext->BeginHideTemp();
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(S(table->FieldByName(u"NAME")->AsString()), "Carl");
  EXPECT_EQ(table->State(), dsEdit) << "written, not posted";
  EXPECT_FALSE(source->Enabled());
  EXPECT_FALSE(other->Enabled());
  ASSERT_NE(ext->getDisabledDataSources(), nullptr);
  EXPECT_EQ(ext->getDisabledDataSources()->Count(), 2);

  ext->EndHideTemp();
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(source->Enabled());
  EXPECT_TRUE(other->Enabled());
  EXPECT_FALSE(spare->Enabled());
  EXPECT_EQ(ext->getDisabledDataSources(), nullptr);
  EXPECT_EQ(S(name->Text()), "Carl");
  table->Post();
  EXPECT_EQ(S(table->FieldByName(u"NAME")->AsString()), "Carl");

  // Nothing remembered: nothing to enable.
  source->SetEnabled(false);
  ext->EnableDataSources();
  EXPECT_FALSE(source->Enabled());
}

TEST_F(DbFormExtension, AFailedHideLeavesTheFormAsItWas) {
  auto* first = new TDataSource(form.get());
  Init();
  form->SetActiveControl(born);
  UiDriver::Type(born, u"not a date");
  ASSERT_EQ(table->State(), dsEdit);
  // Hiding first writes the pending text to BORN, and text that is no date makes that throw. The
  // checks below require that no source stays off, no list stays behind and the form stays
  // visible.
  EXPECT_ANY_THROW(ext->BeginHideTemp());
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(source->Enabled());
  EXPECT_TRUE(first->Enabled());
  EXPECT_EQ(ext->getDisabledDataSources(), nullptr);

  // The failed call does not count: the next hide and show shows the form again.
  table->Cancel();
  ext->BeginHideTemp();
  EXPECT_FALSE(form->Visible());
  ext->EndHideTemp();
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(source->Enabled());
}

TEST_F(DbFormExtension, NamedDataGridsGoToTheirLayoutFiles) {
  TDBGrid* grid = Grid(u"GridPersons");
  TDBGrid* unnamed = Grid(u"");
  Init();
  const int saved = grid->Columns()->Items(1)->Width();
  ext->SaveIni(true, u"");
  // The layout file name comes from the grid and the dataset name. Two grids were saved but one
  // file is expected, so the unnamed grid was passed over.
  const std::string file = S(DB::GetDBGridLayoutFileName(grid, u"Persons"));
  EXPECT_EQ(GridFiles(), std::vector<std::string>{std::filesystem::path(file).filename().string()});

  // A layout file of the unnamed grid is not read either.
  unnamed->Columns()->Items(1)->SetWidth(77);
  // Writes a layout for the unnamed grid directly, past the form extension. Had LoadIni read it,
  // the width would be 77 instead of the 44 set afterwards.
  ASSERT_TRUE(DB::SaveDBGrid(unnamed));
  grid->Columns()->Items(1)->SetWidth(33);
  unnamed->Columns()->Items(1)->SetWidth(44);
  ext->LoadIni(true, u"");
  EXPECT_EQ(grid->Columns()->Items(1)->Width(), saved);
  EXPECT_EQ(unnamed->Columns()->Items(1)->Width(), 44);
}

TEST_F(DbFormExtension, WithoutTheGridFlagOnlyThePlacementIsLoaded) {
  TDBGrid* grid = Grid(u"GridPersons");
  Init();
  grid->Columns()->Items(1)->SetWidth(120);
  ext->SaveIni(true, u"");
  grid->Columns()->Items(1)->SetWidth(30);
  form->SetBounds(0, 0, 300, 200);

  ext->LoadIni(false, u"");
  // The rectangle holds edges, not sizes: 100 + 640 = 740 on the right and 60 + 480 = 540 at the
  // bottom. The grid keeps its width of 30 because the flag was off.
  EXPECT_EQ(form->BoundsRect(), System::Types::TRect(100, 60, 740, 540));
  EXPECT_EQ(grid->Columns()->Items(1)->Width(), 30);

  ext->LoadGrids(u"");
  EXPECT_EQ(grid->Columns()->Items(1)->Width(), 120);
  grid->Columns()->Items(1)->SetWidth(30);
  ext->LoadIni(true, u"");
  EXPECT_EQ(grid->Columns()->Items(1)->Width(), 120);

  // Saving without the flag writes no layout file.
  std::filesystem::remove(DB::GetDBGridLayoutFileName(grid, u"Persons").ToUtf8());
  ext->SaveIni(false, u"");
  EXPECT_TRUE(GridFiles().empty());
}

TEST_F(DbFormExtension, TheFormIniHoldsOnlyTheFormSection) {
  Grid(u"GridPersons");
  auto* draw = new Vcl::Grids::TStringGrid(form.get());  // not saved by the form ini's own walk
  draw->SetName(u"GridDraw");
  draw->SetParent(form.get());
  Init();
  ext->SaveIni(true, u"");
  const std::string file = S(BTL::GetUserFormIniPath() + u"DlgPerson.ini");
  ASSERT_TRUE(std::filesystem::exists(file));
  // Skips only the content checks. That the file exists has already been asserted by then, with or
  // without the parser.
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  auto ini = QxTest::ReadWithConfigParser(file, "utf-8");
  ASSERT_TRUE(ini);
  EXPECT_EQ(ini->size(), 1u);
  EXPECT_EQ((*ini)["Form"].size(), 6u);
  EXPECT_EQ((*ini)["Form"]["Left"], "100");
  EXPECT_EQ((*ini)["Form"]["Width"], "640");
}

TEST_F(DbFormExtension, SingleComponents) {
  TDBGrid* grid = Grid(u"GridPersons");
  auto* draw = new Vcl::Grids::TStringGrid(form.get());
  draw->SetName(u"GridDraw");
  draw->SetParent(form.get());
  draw->SetColCount(2);
  Init();
  {
    // With the grid flag off, saving and loading a grid report false and touch no file. The scope
    // ends this object before one with the flag on is made.
    CDB_FormIni off(form.get(), false, u"");
    EXPECT_FALSE(off.SaveComponent(grid));
    EXPECT_FALSE(off.LoadComponent(grid));
    EXPECT_FALSE(off.LoadComponent(name));
  }
  EXPECT_TRUE(GridFiles().empty());
  CDB_FormIni on(form.get(), true, u"");
  EXPECT_FALSE(on.LoadComponent(grid)) << "no layout file yet";
  EXPECT_TRUE(on.SaveComponent(grid));
  EXPECT_EQ(GridFiles().size(), 1u);
  EXPECT_TRUE(on.LoadComponent(grid));
  // Draw grids through the toolkit's column widths.
  EXPECT_TRUE(on.SaveComponent(draw));
  // The width is spoiled after saving, so the load has to bring the old one back. The saved width
  // is not known here, hence the test for anything but 5.
  draw->SetColWidths(0, 5);
  EXPECT_TRUE(on.LoadComponent(draw));
  EXPECT_NE(draw->ColWidths(0), 5);
  EXPECT_FALSE(on.SaveComponent(name));
}

TEST_F(DbFormExtension, CollectedSortComponentsLoseTheirMarksAtTheEnd) {
  TDBGrid* grid = Grid(u"GridPersons");
  TDBGrid* second = Grid(u"GridOther");
  auto* order = new TDB_Order(form.get());
  order->setDBGrid(grid);
  auto* otherOrder = new TDB_Order(form.get());  // not collected: keeps its marks
  otherOrder->setDBGrid(second);
  Init();
  auto underline = [](TDBGrid* g) {
    Vcl::Graphics::TFont* font = g->Columns()->Items(1)->Title()->Font();
    font->SetStyle(font->Style() << Vcl::Graphics::fsUnderline);
  };
  auto underlined = [](TDBGrid* g) {
    return g->Columns()->Items(1)->Title()->Font()->Style().Contains(Vcl::Graphics::fsUnderline);
  };
  underline(grid);
  underline(second);
  {
    // The inner scope matters: the marks are taken off when ini is destroyed, so they are checked
    // once before the brace and once after it. Orders are collected even with the grid flag off.
    // Only order is passed to LoadComponent, so the underline in the second grid stays.
    CDB_FormIni ini(form.get(), false, u"");
    EXPECT_TRUE(ini.LoadComponent(order));
    ASSERT_NE(ini.getOrders(), nullptr);
    EXPECT_EQ(ini.getOrders()->getCount(), 1);
    EXPECT_TRUE(underlined(grid)) << "cleared only when the ini goes";
  }
  EXPECT_FALSE(underlined(grid));
  EXPECT_TRUE(underlined(second));
}

}  // namespace
