/*
 * Drives a data grid extension through real key presses, clicks, context menus and drawing, then
 * checks what changed in the grid, the dataset and the controllers. A small grid subclass forwards
 * its events to the extension and keeps the answers: whether the last key was handled, what was
 * left of it, and which cells fell through to the inherited drawing. The fixture supplies five
 * records on a shown form and a scripted driver that stands in for the user at message boxes and
 * dialogs. Script, conflict and text settings are shared by the whole process, so a test that
 * changes one puts it back before it ends.
 */
#include "db/controls/Db_gridextension.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/controls/Db_columnsmanager.h"
#include "db/controls/Db_dlg_setcolvalues.h"
#include "db/controls/Db_testsupport.h"
#include "db/controls/Db_tools.h"
#include "db/datasets/Db_clipboard.h"
#include "db/datasets/Db_conflictinfo.h"
#include "db/datasets/Db_viewfieldsmenu.h"
#include "db/filter/C_db_filter.h"
#include "db/filter/Db_cdbfind.h"
#include "db/filter/Db_cdborder.h"
#include "db/filter/Db_find.h"
#include "db/filter/Db_order.h"
#include "platform/data/Data_client.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "testsupport/DataRows.h"
#include "testsupport/TestTemp.h"
#include "ui/controls/Ctl_menuitem.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::ssShift;
using System::Classes::TShiftState;
using System::Types::TRect;
using Vcl::ScriptedUiDriver;
using Vcl::UiDriver;
using Vcl::Dbgrids::TColumn;
using Vcl::Dbgrids::TDBGrid;
using Vcl::Grids::TGridDrawState;
using Vcl::Menus::TMenuItem;

const TShiftState kNone;
const TShiftState kCtrl = TShiftState() << ssCtrl;
const TShiftState kShift = TShiftState() << ssShift;
const TShiftState kAlt = TShiftState() << ssAlt;
const TShiftState kCtrlShift = TShiftState() << ssCtrl << ssShift;
const TShiftState kCtrlAlt = TShiftState() << ssCtrl << ssAlt;
const TShiftState kCtrlAltShift = TShiftState() << ssCtrl << ssAlt << ssShift;

EDBGridOptions2 Options2(std::initializer_list<EDBGridOption2> flags) {
  EDBGridOptions2 s;
  for (EDBGridOption2 f : flags) s << f;
  return s;
}

// A data grid that hands its methods to the extension as the library's grids do, and keeps
// what the extension answered for the last key.
class ExtGrid : public TDBGrid {
 public:
  // While the extension's constructor runs, ext is still null, which is why LayoutChanged tests
  // the pointer before forwarding.
  explicit ExtGrid(TComponent* owner) : TDBGrid(owner) { ext = new DB::CDBGridExtension(this); }
  ~ExtGrid() override {
    // The extension keeps a pointer to the grid, so it is freed here, before the base destructor
    // starts taking the grid apart.
    delete ext;
    ext = nullptr;
  }
  void Loaded() override {
    TDBGrid::Loaded();
    ext->Loaded();
  }
  void LayoutChanged() override {
    TDBGrid::LayoutChanged();
    if (ext) ext->LayoutChanged();
  }

  DB::CDBGridExtension* ext = nullptr;
  bool attributes = false;
  UnicodeString disabledField;
  // Data cells that reached the inherited drawing (and so OnDrawColumnCell), as "row:field".
  std::vector<std::string> inherited;
  bool handled = false;
  WORD keyAfter = 0;
  bool readOnlyInKey = false;

 protected:
  // The extension is asked first. True means the cell is painted, and the inherited drawing, which
  // would paint over it, is skipped. Cells of disabledField are passed with enabled false.
  void DrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) override {
    const bool enabled = !(column && column->FieldName() == disabledField);
    if (ext->DrawColumnCell(rect, dataCol, column, state, attributes, enabled)) return;
    // A data grid moves the dataset to the row being painted, so ID read here names that row, not
    // the user's current record. Record 3 in column NAME is logged as "3:NAME". A dataset shown in
    // this grid therefore needs an ID field.
    inherited.push_back(DataSource()->DataSet()->FieldByName(u"ID")->AsString().ToUtf8() + ":" +
                        column->FieldName().ToUtf8());
    TDBGrid::DrawColumnCell(rect, dataCol, column, state);
  }
  // Three stages: the key guard, the extension, then the grid's own handling. The read-only state
  // is saved first and restored on the normal and the exception path, so a refused key cannot
  // leave the grid locked.
  void KeyDown(WORD& key, TShiftState shift) override {
    const bool readOnly = ReadOnly();
    // A refused key is not swallowed. The grid is read-only for the length of this key, so it can
    // still move the cursor but cannot append, insert or delete.
    if (!ext->IsKeyAllowed(key, shift)) SetReadOnly(true);
    readOnlyInKey = ReadOnly();
    try {
      handled = ext->DoKeyDown(this, key, shift);
      // A handled key reaches the inherited KeyDown as 0, so the grid does not act on it a second
      // time.
      if (handled) key = 0;
      // Taken before the inherited call, so it shows what the extension left of the key. It can be
      // 0 with handled false when the extension's code cleared the key itself.
      keyAfter = key;
      TDBGrid::KeyDown(key, shift);
    } catch (...) {
      SetReadOnly(readOnly);
      throw;
    }
    SetReadOnly(readOnly);
  }
  void MouseDown(Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y) override {
    // The grid goes first because it moves the current record to the clicked row, and the
    // extension then works on that row's selection.
    TDBGrid::MouseDown(button, shift, x, y);
    ext->MouseDown(button, shift, x, y);
  }
};

// Records the dataset actions offered and answers with done.
struct ActionHandler {
  bool done = false;
  std::vector<std::pair<TDataSet*, EDataSetAction>> seen;
  // An answer of false leaves the key to the grid; true makes the extension report it as handled.
  void Act(TDataSet* ds, EDataSetAction action, bool& oDone) {
    seen.push_back({ds, action});
    oDone = done;
  }
};

// Five records (ID, NAME, GRP) in a grid on a shown form, boxes and menus answered by script.
class GridExt : public ::testing::Test {
 protected:
  void SetUp() override {
    ds_.FieldDefs().Add(u"ID", ftInteger);
    ds_.FieldDefs().Add(u"NAME", ftString, 20);
    ds_.FieldDefs().Add(u"GRP", ftInteger);
    ds_.CreateDataSet();
    const char16_t* names[] = {u"a", u"b", u"c", u"d", u"e"};
    // Gives 1/a/0, 2/b/1, 3/c/0, 4/d/1, 5/e/0. The expected lists in the tests below are derived
    // from these rows.
    for (int i = 0; i < 5; ++i) QxTest::Add(ds_, i + 1, names[i], i % 2);
    ds_.First();
    source_.SetDataSet(&ds_);
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(400);
    form_.SetClientHeight(200);
    form_.SetName(u"ExtForm");
    grid_ = NewGrid();
    // The grid fills the client area from 0,0, so a cell rectangle of the grid serves unchanged as
    // pixel coordinates in a picture of the form.
    grid_->SetBounds(0, 0, 400, 200);
    form_.Show();
    // Records the menus that were opened, so a test can tell which popup the grid brought up.
    ui_.OnPopup([this](Vcl::Menus::TPopupMenu* menu, int, int) { popups_.push_back(menu); });
  }
  void TearDown() override { form_.Hide(); }

  ExtGrid* NewGrid() {
    // The form owns the grid and frees it, so tests create further grids without deleting them.
    auto* g = new ExtGrid(&form_);
    g->SetParent(&form_);
    g->SetDataSource(&source_);
    return g;
  }
  DB::CDBGridExtension* Ext() { return grid_->ext; }
  void Press(WORD key, TShiftState shift = {}) { UiDriver::PressKey(grid_, key, shift); }
  int Id() { return ds_.FieldByName(u"ID")->AsInteger(); }
  void SetMultiSelect(TDBGrid* g, bool on) {
    Vcl::Dbgrids::TDBGridOptions o = g->Options();
    if (on)
      o << Vcl::Dbgrids::dgMultiSelect;
    else
      o >> Vcl::Dbgrids::dgMultiSelect;
    g->SetOptions(o);
  }
  // Opens the grid's context menu as a right click does.
  void ContextMenu(TDBGrid* g) {
    // A failing ASSERT returns from this helper only; the calling test goes on.
    QWidget* w = g->QtWidget();
    ASSERT_NE(w, nullptr);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40), w->mapToGlobal(QPoint(40, 40)));
    QApplication::sendEvent(w, &event);
  }
  // Searches the top level of the popup by tag, because positions shift with the options. The
  // popup must exist, and a tag that was not built gives null, which the callers do not test for.
  TMenuItem* Item(int tag) {
    TMenuItem* root = Ext()->getPopup()->Items();
    for (int i = 0; i < root->Count(); ++i)
      if (root->Items(i)->Tag() == tag) return root->Items(i);
    return nullptr;
  }
  // The enabled state of the items of these tags after the popup opened, as "1" and "0".
  std::string Enabled(std::initializer_list<int> tags) {
    // The popup works out its enabled states while it opens, so it is opened again before they are
    // read. One digit per tag in the order given: "10" for {2, 3} means cut enabled, copy
    // disabled. Each call also adds an entry to popups_.
    ContextMenu(grid_);
    std::string s;
    for (int tag : tags) s += Item(tag)->Enabled() ? "1" : "0";
    return s;
  }
  // Counts over the whole log of the test, so expected values are running totals, not boxes since
  // the last action.
  int BoxesAsked() {
    int n = 0;
    for (const Vcl::UiEvent& e : ui_.Log()) n += e.kind == Vcl::UiKind::MessageBox;
    return n;
  }

  // Members are destroyed in reverse order: the form with its grids goes before the data source
  // and the dataset they show, and the scoped driver goes before the driver it points to. Keep
  // this order when adding members.
  ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scoped_{&ui_};
  std::vector<Vcl::Menus::TPopupMenu*> popups_;
  TClientDataSet ds_{nullptr};
  TDataSource source_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
  ExtGrid* grid_ = nullptr;
};

// ---------------------------------------------------------------------------
// Keys.

TEST_F(GridExt, FindKeysNeedTheOptionAndABrowsingDataset) {
  // find switches kDG_Find on, edit puts the dataset into edit state before the key, and handled
  // is the answer expected from the extension.
  struct Case {
    const char* name;
    WORD key;
    TShiftState shift;
    bool find;
    bool edit;
    bool handled;
  };
  const Case cases[] = {
      {"Ctrl+F without the option", 'F', kCtrl, false, false, false},
      {"Ctrl+F", 'F', kCtrl, true, false, true},
      {"Ctrl+Shift+F", 'F', kCtrlShift, true, false, false},
      {"Ctrl+F in edit state", 'F', kCtrl, true, true, false},
      {"F3", VK_F3, kNone, true, false, true},
      {"Shift+F3", VK_F3, kShift, true, false, false},
      {"F3 in edit state", VK_F3, kNone, true, true, false},
      {"F3 without the option", VK_F3, kNone, false, false, false},
      {"Shift+Esc without a search", VK_ESCAPE, kShift, true, false, false},
  };
  for (const Case& c : cases) {
    Ext()->setOptions(c.find ? Options2({kDG_Find}) : Options2({}));
    if (c.edit) ds_.Edit();
    // The log grows over the cases, so its length before the key is what shows whether this key
    // opened a dialog.
    const size_t logged = ui_.Log().size();
    Press(c.key, c.shift);
    EXPECT_EQ(grid_->handled, c.handled) << c.name;
    // A key that is not taken must also leave the pending edit alone. Cancel then brings the
    // dataset back to browsing for the next case.
    if (c.edit) {
      EXPECT_EQ(ds_.State(), dsEdit) << c.name;
      EXPECT_EQ(ui_.Log().size(), logged) << c.name << ": no find dialog";
      ds_.Cancel();
    }
  }
}

TEST_F(GridExt, ShiftEscCancelsOnlyARunningSearch) {
  // Adding about 2500 records with controls enabled would update the grid for each of them. The
  // number is needed so that the search is still running when the loop turn below comes.
  ds_.DisableControls();
  for (int i = 6; i <= 2500; ++i) QxTest::Add(ds_, i, u"x", 0);
  ds_.First();
  ds_.EnableControls();
  Ext()->setOptions(Options2({kDG_Find}));
  TDB_Find* find = Ext()->getFind()->getFind();
  find->setFindTextW(u"not there");
  // The flags start at the opposite of what is expected, so the test fails if the callback never
  // runs.
  bool plainTaken = true, plainCancelled = true, shiftTaken = false, shiftCancelled = false;
  // Search does not return until it has ended, so the keys have to be sent from inside its own
  // message loop. Plain Esc comes first: after a cancel it could no longer show that the search
  // goes on.
  ui_.OnLoopTurn(1, [&] {
    Press(VK_ESCAPE);
    plainTaken = grid_->handled;
    plainCancelled = find->IsCancelled();
    Press(VK_ESCAPE, kShift);
    shiftTaken = grid_->handled;
    shiftCancelled = find->IsCancelled();
  });
  // No record holds the text, so false alone would not prove a cancel; IsCancelled, read in the
  // callback, does.
  EXPECT_FALSE(find->Search());
  EXPECT_FALSE(plainTaken);
  EXPECT_FALSE(plainCancelled) << "plain Esc leaves the search running";
  EXPECT_TRUE(shiftTaken);
  EXPECT_TRUE(shiftCancelled);
  EXPECT_FALSE(find->IsBusy());
}

TEST_F(GridExt, CtrlOSortsTheSelectedFieldShiftAddsAltRemoves) {
  // Reads the sort as the controller's SQL text. The path through getOrder creates the controller
  // on first use, so the text can be read even before sorting is switched on.
  auto order = [&] { return Ext()->getOrder()->getOrder()->getSQL_Order(); };
  Press('O', kCtrl);
  EXPECT_FALSE(grid_->handled) << "sorting is off by default";
  EXPECT_EQ(order(), u"");

  Ext()->setOptions(Options2({kDG_Sorting}));
  // Selected indexes count data columns from 0: 1 is NAME and 0 is ID. The order goes from "NAME"
  // to "NAME, ID", then to "ID" once NAME is removed, and ends empty.
  grid_->SetSelectedIndex(1);
  Press('O', kCtrl);
  EXPECT_TRUE(grid_->handled);
  EXPECT_EQ(order(), u"NAME");
  grid_->SetSelectedIndex(0);
  Press('O', kCtrlShift);
  EXPECT_EQ(order(), u"NAME, ID");
  grid_->SetSelectedIndex(1);
  Press('O', kCtrlAlt);
  EXPECT_TRUE(grid_->handled);
  EXPECT_EQ(order(), u"ID");
  grid_->SetSelectedIndex(0);
  Press('O', kCtrlAltShift);
  EXPECT_EQ(order(), u"") << "with Ctrl and Alt it removes, Shift or not";
  // The option is still on here, so the refusal comes from the edit state alone.
  ds_.Edit();
  Press('O', kCtrl);
  EXPECT_FALSE(grid_->handled) << "only while browsing";
  ds_.Cancel();
}

TEST_F(GridExt, AltF2AndAltF12TurnTheEditorOptionOver) {
  // The starting value is read, not assumed. The first press turns it over, the second brings it
  // back, and Alt+F12 turns it over again.
  const bool before = grid_->Options().Contains(Vcl::Dbgrids::dgAlwaysShowEditor);
  Press(VK_F2, kAlt);
  EXPECT_TRUE(grid_->handled);
  EXPECT_NE(grid_->Options().Contains(Vcl::Dbgrids::dgAlwaysShowEditor), before);
  Press(VK_F2, kAlt);
  EXPECT_EQ(grid_->Options().Contains(Vcl::Dbgrids::dgAlwaysShowEditor), before);
  Press(VK_F12, kAlt);
  EXPECT_NE(grid_->Options().Contains(Vcl::Dbgrids::dgAlwaysShowEditor), before);
}

TEST_F(GridExt, CtrlMinusStopsAtSixCtrlPlusHasNoBound) {
  grid_->Font()->SetSize(7);
  grid_->TitleFont()->SetSize(8);
  // Cell and title fonts move separately, each stopping at 6. From 7 and 8 the first minus gives 6
  // and 7, the second 6 and 6, the third changes nothing. Ctrl+Shift with the main plus key is not
  // a zoom key, so the sizes stay until the numeric plus gives 7 and 7.
  struct Step {
    WORD key;
    TShiftState shift;
    int font, title;
  };
  const Step steps[] = {
      {VK_OEM_MINUS, kCtrl, 6, 7},     {VK_SUBTRACT, kCtrl, 6, 6}, {VK_OEM_MINUS, kCtrl, 6, 6},
      {VK_OEM_PLUS, kCtrlShift, 6, 6}, {VK_ADD, kCtrl, 7, 7},      {VK_OEM_PLUS, kCtrl, 8, 8},
  };
  for (const Step& s : steps) {
    Press(s.key, s.shift);
    EXPECT_EQ(grid_->Font()->Size(), s.font) << s.key;
    EXPECT_EQ(grid_->TitleFont()->Size(), s.title) << s.key;
  }
  // The steps above end at 8, and 40 more presses give 48.
  for (int i = 0; i < 40; ++i) Press(VK_ADD, kCtrl);
  EXPECT_EQ(grid_->Font()->Size(), 48);
  // Zero means that whatever layout locks the zoom took were released, also on presses that hit
  // the lower bound.
  EXPECT_EQ(grid_->LayoutLock(), 0);
}

// The hook is a plain function pointer and cannot carry state, so the callback reports through
// globals. The test resets the counter before use.
TDataSet* gScriptDataSet = nullptr;
int gScriptCalls = 0;
void ScriptDialog(TDataSet* ds) {
  gScriptDataSet = ds;
  ++gScriptCalls;
}

TEST_F(GridExt, CtrlShiftF12OpensTheRegisteredScriptDialog) {
  gScriptCalls = 0;
  Press(VK_F12, kCtrlShift);
  EXPECT_TRUE(grid_->handled) << "taken also without a dialog";
  DB::CDBGridExtension::SetOpenScriptDialogFP(&ScriptDialog);
  Press(VK_F12, kCtrlShift);
  // Without Shift the dialog must stay closed, so the count below is 1 after three presses.
  Press(VK_F12, kCtrl);
  // The hook is static and shared by all extensions; left set, it would reach into later tests.
  DB::CDBGridExtension::SetOpenScriptDialogFP(nullptr);
  EXPECT_EQ(gScriptCalls, 1);
  EXPECT_EQ(gScriptDataSet, &ds_);
}

TEST_F(GridExt, DataSetActionKeysGoToTheHandlerFirst) {
  ActionHandler handler;
  Ext()->OnDataSetAction = FPTr_DataSetAction(&handler, &ActionHandler::Act);
  handler.done = true;
  // Insert, F2 and Ctrl+Delete are offered to the handler. It answers done, the grid then sees key
  // 0, and so neither the dataset state nor the five records change.
  Press(VK_INSERT);
  Press(VK_F2);
  Press(VK_DELETE, kCtrl);
  Press(VK_DELETE);
  ASSERT_EQ(handler.seen.size(), 3u) << "plain Delete is no dataset action";
  EXPECT_EQ(handler.seen[0], std::make_pair(static_cast<TDataSet*>(&ds_), EDataSetAction::Insert));
  EXPECT_EQ(handler.seen[1].second, EDataSetAction::Edit);
  EXPECT_EQ(handler.seen[2].second, EDataSetAction::Delete);
  EXPECT_EQ(ds_.State(), dsBrowse) << "done: the grid neither inserted nor edited";
  EXPECT_EQ(ds_.RecordCount(), 5);

  // Not done: the key goes on to the grid, which inserts.
  handler.done = false;
  Press(VK_INSERT);
  EXPECT_FALSE(grid_->handled);
  EXPECT_EQ(ds_.State(), dsInsert);
  ds_.Cancel();
}

TEST_F(GridExt, KeyGuardKeepsAppendInsertAndDeleteToTheirOptions) {
  // What the table fixes: Down and Tab need both append and insert in the cases shown, Left is
  // refused without append, and Right passes without either. Insert follows the insert flag and
  // Delete the del flag, whatever append says. Up needs no flag.
  struct Case {
    WORD key;
    bool append, insert, del, allowed;
  };
  const Case cases[] = {
      {VK_DOWN, false, true, true, false},   {VK_TAB, false, true, true, false},
      {VK_LEFT, false, true, true, false},   {VK_RIGHT, false, false, true, true},
      {VK_INSERT, true, false, true, false}, {VK_DOWN, true, false, true, false},
      {VK_INSERT, false, true, true, true},  {VK_DELETE, true, true, false, false},
      {VK_DELETE, false, false, true, true}, {VK_UP, false, false, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ext()->IsKeyAllowed(c.key, kNone, c.append, c.insert, c.del), c.allowed)
        << c.key << " " << c.append << c.insert << c.del;

  // Through the grid: without Append and Insert, Down on the last row and Insert change nothing.
  Ext()->setOptions(Options2({kDG_Delete}));
  // On the last record Down would make the grid append a new one, which is the case the guard has
  // to stop.
  ds_.Last();
  Press(VK_DOWN);
  EXPECT_TRUE(grid_->readOnlyInKey);
  Press(VK_INSERT);
  EXPECT_EQ(ds_.State(), dsBrowse);
  EXPECT_EQ(ds_.RecordCount(), 5);
  // The lock lasted for the key alone; between keys the grid has its own setting back.
  EXPECT_FALSE(grid_->ReadOnly());
  // Up from record 5 is not guarded, so the grid stays writable during the key and moves to record
  // 4.
  Press(VK_UP);
  EXPECT_FALSE(grid_->readOnlyInKey);
  EXPECT_EQ(Id(), 4);
}

TEST_F(GridExt, CtrlAltF11ReachesTheExtraTestDialogPlainF11KeepsTheKey) {
  // Static, so that the lambda can reach it without a capture. It is initialised once per process,
  // hence the separate reset on the next line.
  static TDataSet* seen = nullptr;
  seen = nullptr;
  DB::RegisterExtraTestDialog([](TDataSet* ds) { seen = ds; });
  Press(VK_F11);
  EXPECT_EQ(grid_->keyAfter, VK_F11);
  EXPECT_EQ(seen, nullptr);
  // Shift must not be held: with it the key stays untouched and the dialog is not called.
  Press(VK_F11, kCtrlAltShift);
  EXPECT_EQ(grid_->keyAfter, VK_F11);
  EXPECT_EQ(seen, nullptr);
  Press(VK_F11, kCtrlAlt);
  // The key is cleared through the reference passed to DoKeyDown while the answer stays false. A
  // caller has to look at the key as well as at the result.
  EXPECT_FALSE(grid_->handled) << "the test support clears the key itself";
  EXPECT_EQ(grid_->keyAfter, 0);
  EXPECT_EQ(seen, &ds_);
  // The registration outlives the test, so it is withdrawn.
  DB::RegisterExtraTestDialog(nullptr);
}

// ---------------------------------------------------------------------------
// The popup.

TEST_F(GridExt, PopupItemsFollowTheOptions) {
  // tags lists the expected items from top to bottom. 1 is the scripts item, 2 to 4 cut, copy and
  // paste, 5 delete, 6 set values, 7 select all, 0 the separator, 9 find and 10 find again. Select
  // all needs multi-select: the second case differs from the first by tag 7 alone.
  struct Case {
    EDBGridOptions2 options;
    bool multiSelect;
    std::vector<int> tags;
  };
  const EDBGridOptions2 all =
      Options2({kDG_DG_EditPopup, kDG_DG_CutCopyPaste, kDG_Delete, kDG_DG_SetColValues, kDG_Find});
  const Case cases[] = {
      {all, true, {1, 2, 3, 4, 5, 6, 7, 0, 9, 10}},
      {all, false, {1, 2, 3, 4, 5, 6, 0, 9, 10}},
      {Options2({kDG_DG_EditPopup, kDG_Find}), true, {1, 0, 9, 10}},
      {Options2({kDG_DG_EditPopup, kDG_Delete}), true, {1, 5, 7}},
      {Options2({kDG_DG_EditPopup}), true, {1}},
  };
  for (const Case& c : cases) {
    // A fresh grid for each case, because a popup once made is not rebuilt for other options.
    ExtGrid* g = NewGrid();
    // Multi-select has to be set before the options: setOptions builds the popup, and the
    // select-all item is decided at that moment.
    SetMultiSelect(g, c.multiSelect);
    g->ext->setOptions(c.options);
    DB::CDBGridExtension::TDBGrid_PopupMenu* popup = g->ext->getPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(g->PopupMenu(), popup);
    // The popup belongs to the form, the grid's owner, not to the extension.
    EXPECT_EQ(popup->Owner(), &form_);
    std::vector<int> tags;
    for (int i = 0; i < popup->Items()->Count(); ++i) tags.push_back(int(popup->Items()->Items(i)->Tag()));
    EXPECT_EQ(tags, c.tags);
    TMenuItem* scripts = popup->Items()->Items(0);
    EXPECT_EQ(popup->getScriptsItem(), scripts);
    EXPECT_NE(dynamic_cast<TCTL_MenuItem*>(scripts), nullptr);
    EXPECT_FALSE(scripts->Visible());
    EXPECT_EQ(scripts->Caption(), u"kIDS_Scripts");
    // Made once: another set keeps the popup.
    g->ext->setOptions(all);
    EXPECT_EQ(g->ext->getPopup(), popup);
    EXPECT_EQ(popup->Items()->Count(), int(c.tags.size()));
  }
  // This grid has no multi-select, so tag 7 is missing: the separator sits at index 6, find at 7
  // and find again at 8.
  ExtGrid* g = NewGrid();
  g->ext->setOptions(all);
  TMenuItem* root = g->ext->getPopup()->Items();
  EXPECT_EQ(root->Items(1)->Caption(), u"kIDS_CutSelectedRows");
  EXPECT_EQ(root->Items(1)->ShortCut(), Vcl::Menus::ShortCut('X', kCtrl));
  EXPECT_EQ(root->Items(3)->ShortCut(), Vcl::Menus::ShortCut('V', kCtrl));
  EXPECT_EQ(root->Items(4)->ShortCut(), 0);
  EXPECT_EQ(root->Items(6)->Caption(), u"-");
  EXPECT_EQ(root->Items(7)->ShortCut(), Vcl::Menus::ShortCut('F', kCtrl));
  EXPECT_EQ(root->Items(8)->ShortCut(), Vcl::Menus::ShortCut(VK_F3, kNone));

  // No popup while designing.
  ExtGrid* designed = NewGrid();
  // The designing state must be there before the options are set, since that call would create the
  // popup.
  designed->SetComponentState(designed->ComponentState() << System::Classes::csDesigning);
  designed->ext->setOptions(all);
  EXPECT_EQ(designed->ext->getPopup(), nullptr);
}

TEST_F(GridExt, PopupEnablingFollowsTheDatasetAndPasteWaitsForACopy) {
  Ext()->setOptions(
      Options2({kDG_DG_EditPopup, kDG_DG_CutCopyPaste, kDG_Delete, kDG_DG_SetColValues, kDG_Find, kDG_Insert}));
  SetMultiSelect(grid_, true);
  // Select all appears only for a multi-select grid made before the popup; ask for it by tag
  // through a second grid below.
  const std::initializer_list<int> tags = {2, 3, 4, 5, 6, 9, 10};
  grid_->SetSelectedIndex(1);
  EXPECT_EQ(Enabled(tags), "1101111");
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0], Ext()->getPopup());

  // Copying the current record fills the clipboard, which is what turns the paste digit on.
  UiDriver::ClickMenu(Item(3));
  EXPECT_EQ(Enabled(tags), "1111111") << "paste after a copy";
  grid_->SetReadOnly(true);
  EXPECT_EQ(Enabled(tags), "0100011") << "read-only: copy and find only";
  grid_->SetReadOnly(false);
  ds_.Edit();
  EXPECT_EQ(Enabled(tags), "0000000") << "not browsing";
  ds_.Cancel();
  grid_->SetSelectedIndex(0);
  // Set values depends on the selected column, here ID at index 0, and not on the grid's own
  // read-only flag, which is off again.
  ds_.FieldByName(u"ID")->SetReadOnly(true);
  EXPECT_EQ(Enabled({6}), "0") << "the selected field cannot take values";
  ds_.FieldByName(u"ID")->SetReadOnly(false);
  // The clipboard still holds the copied record, so paste stays possible in an empty dataset while
  // the items that need a record or a value go off.
  ds_.EmptyDataSet();
  EXPECT_EQ(Enabled(tags), "0010000") << "empty: only paste";
  source_.SetDataSet(nullptr);
  EXPECT_EQ(Enabled(tags), "0000000") << "no dataset";
}

// The builder runs when the popup opens and gets the same item again next time, so it adds its
// entry only while the item is empty. The new entry is owned by the item.
void AddScript(TDataSet*, TCTL_MenuItem* item) {
  if (item->Count() == 0) item->Add(new TMenuItem(item));
}

TEST_F(GridExt, ScriptsItemShowsWhenTheBuilderGaveItEntries) {
  Ext()->setOptions(Options2({kDG_DG_EditPopup}));
  ContextMenu(grid_);
  EXPECT_FALSE(Item(1)->Visible());
  DB::CDBGridExtension::SetMakeScriptMenuFP(&AddScript);
  ContextMenu(grid_);
  // Reset before the checks, because the builder is static and would fill the popups of other
  // grids too.
  DB::CDBGridExtension::SetMakeScriptMenuFP(nullptr);
  EXPECT_TRUE(Item(1)->Visible());
  EXPECT_EQ(Item(1)->Count(), 1);
}

TEST_F(GridExt, CopiedRecordIsPastedCutRecordGoes) {
  Ext()->setOptions(Options2({kDG_DG_EditPopup, kDG_DG_CutCopyPaste}));
  // Record 2 is b with GRP 1. Pasted while e is current, it lands between d and e, so NAME reads
  // a,b,c,d,b,e and GRP gains a 1 in fifth place.
  ds_.SetRecNo(2);
  ContextMenu(grid_);
  UiDriver::ClickMenu(Item(3));
  EXPECT_TRUE(Ext()->getCanPaste());
  ds_.Last();
  ContextMenu(grid_);
  UiDriver::ClickMenu(Item(4));
  EXPECT_EQ(ds_.State(), dsBrowse);
  EXPECT_EQ(ds_.RecordCount(), 6);
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "a,b,c,d,b,e") << "inserted before the current record";
  EXPECT_EQ(QxTest::Column(ds_, u"GRP"), "0,1,0,1,1,0");

  // Cutting replaces the clipboard's content: the later paste brings back a, not the b copied
  // before.
  ds_.First();
  ContextMenu(grid_);
  UiDriver::ClickMenu(Item(2));
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "b,c,d,b,e");
  ds_.First();
  ContextMenu(grid_);
  UiDriver::ClickMenu(Item(4));
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "a,b,c,d,b,e") << "the cut record comes back";
}

TEST_F(GridExt, PopupDeleteAsksWithoutSelectionAndFollowsConfirmDeleteWithOne) {
  SetMultiSelect(grid_, true);
  Ext()->setOptions(Options2({kDG_DG_EditPopup, kDG_Delete}));
  auto confirm = [&](bool on) {
    Vcl::Dbgrids::TDBGridOptions o = grid_->Options();
    if (on)
      o << Vcl::Dbgrids::dgConfirmDelete;
    else
      o >> Vcl::Dbgrids::dgConfirmDelete;
    grid_->SetOptions(o);
  };
  // Opening the menu first brings the item's enabled state up to date, as it would be for a user.
  auto remove = [&] {
    ContextMenu(grid_);
    UiDriver::ClickMenu(Item(5));
  };

  // No row picked: the current record, after a Yes, whatever dgConfirmDelete says.
  confirm(false);
  ds_.SetRecNo(2);
  // The answer is queued before the click, because the box opens and closes inside it.
  ui_.Push(Vcl::kIDNO);
  remove();
  EXPECT_EQ(BoxesAsked(), 1);
  EXPECT_EQ(ui_.Log().back().text, u"kIDS_DeleteSelectedRowsQuestion");
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "a,b,c,d,e");
  ds_.SetRecNo(2);
  ui_.Push(Vcl::kIDYES);
  remove();
  EXPECT_EQ(BoxesAsked(), 2);
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "a,c,d,e");

  // Picked rows without dgConfirmDelete: deleted without a question.
  ds_.SetRecNo(1);
  grid_->SelectedRows()->SetCurrentRowSelected(true);
  // The rows are now a, c, d, e, so picking records 1 and 3 means a and d, and c and e remain.
  ds_.SetRecNo(3);
  grid_->SelectedRows()->SetCurrentRowSelected(true);
  remove();
  EXPECT_EQ(BoxesAsked(), 2);
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "c,e");

  // With dgConfirmDelete one question; No keeps them.
  confirm(true);
  ds_.First();
  grid_->SelectedRows()->SetCurrentRowSelected(true);
  ui_.Push(Vcl::kIDNO);
  remove();
  EXPECT_EQ(BoxesAsked(), 3);
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "c,e");
  // No row is picked again here: the selection of c survived the No, and this Yes deletes it.
  ui_.Push(Vcl::kIDYES);
  remove();
  EXPECT_EQ(BoxesAsked(), 4);
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "e");
}

TEST_F(GridExt, APlainClickDropsTheCurrentRowsSelectionAndGivesTheGridItsPopup) {
  SetMultiSelect(grid_, true);
  Ext()->setOptions(Options2({kDG_DG_EditPopup}));
  // The popup is taken away so that the check after the click shows MouseDown putting it back.
  grid_->SetPopupMenu(nullptr);
  ds_.SetRecNo(2);
  grid_->SelectedRows()->SetCurrentRowSelected(true);
  // Grid rows count from 0, so row 2 is record 3. With record 2 already picked, the Ctrl click
  // makes two picked rows, and the plain click on the same row then leaves one.
  UiDriver::ClickIn(grid_, UiDriver::GridCellRect(grid_, 2, 1), kCtrl);
  EXPECT_EQ(Id(), 3);
  EXPECT_TRUE(grid_->SelectedRows()->CurrentRowSelected()) << "Ctrl picks the row and keeps it";
  EXPECT_EQ(grid_->PopupMenu(), Ext()->getPopup());
  UiDriver::ClickIn(grid_, UiDriver::GridCellRect(grid_, 2, 1));
  EXPECT_FALSE(grid_->SelectedRows()->CurrentRowSelected());
  EXPECT_EQ(grid_->SelectedRows()->Count(), 1) << "the other picked row stays";
}

TEST_F(GridExt, SetColumnValuesWarnsOnlyWhenAskedAndTheTextsAreLoaded) {
  Ext()->setOptions(Options2({kDG_DG_EditPopup, kDG_DG_SetColValues, kDG_DG_ConfirmSetColValues}));
  grid_->SetSelectedIndex(1);
  int shown = 0;
  // A value no dialog would show, so an empty warning can be told from a handler that never ran.
  UnicodeString warning = u"unset";
  // Runs while the dialog is open, when its global pointer can be read. Cancelling leaves the
  // records unchanged.
  ui_.OnModal(u"", [&](Vcl::Forms::TCustomForm* form) {
    ++shown;
    warning = gDB_DLG_SetColValues->WarningText;
    form->SetModalResult(mrCancel);
  });
  ContextMenu(grid_);
  UiDriver::ClickMenu(Item(6));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(warning, u"") << "no texts loaded";

  QxTest::TempDir tmp;
  std::filesystem::create_directories(tmp.file("texts/en"));
  QxTest::WriteBytes(tmp.file("texts/en/db.ids"), "[ids_DB]\nkIDS_SET_TABLE_WARNING=Every row changes\n");
  // The loader gets the parent folder and the language and finds db.ids below them. The warning
  // now has a text, so the same click as before shows it.
  ASSERT_TRUE(TVR_IDS::Load(tmp.upath() + u"texts", u"en"));
  ContextMenu(grid_);
  UiDriver::ClickMenu(Item(6));
  EXPECT_EQ(warning, u"Every row changes");
  // The text is still loaded but kDG_DG_ConfirmSetColValues is gone, so the warning must be empty
  // for that reason alone.
  Ext()->setOptions(Options2({kDG_DG_EditPopup, kDG_DG_SetColValues}));
  ContextMenu(grid_);
  UiDriver::ClickMenu(Item(6));
  // Loaded texts are global. Other tests compare captions with bare identifiers such as
  // kIDS_Scripts, which they see only while no texts are loaded.
  TVR_IDS::Unload();
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(warning, u"") << "not asked for";
}

TEST_F(GridExt, LoadedAndNewOptionsReachAnExistingSortController) {
  Ext()->setOptions(Options2({kDG_Sorting, kDG_KeepCursor}));
  // A controller made after the options were set still has its own defaults, grouped and without
  // keeping the cursor. The options reach it through Loaded or the next setOptions.
  DB::CDB_Order* order = Ext()->getOrder();
  ASSERT_TRUE(order->getGrouped());
  ASSERT_FALSE(order->getKeepCursor());
  grid_->Loaded();
  EXPECT_FALSE(order->getGrouped());
  EXPECT_TRUE(order->getKeepCursor());
  // The new set replaces the old one: grouping comes on, and keeping the cursor goes off because
  // its flag is absent.
  Ext()->setOptions(Options2({kDG_SortingGrouped}));
  EXPECT_TRUE(order->getGrouped());
  EXPECT_FALSE(order->getKeepCursor());
  EXPECT_EQ(Ext()->getPopup(), nullptr);
  // The popup is made when its option first arrives, also on a grid that has been loaded for some
  // time.
  Ext()->setOptions(Options2({kDG_DG_EditPopup}));
  EXPECT_NE(Ext()->getPopup(), nullptr);
}

// ---------------------------------------------------------------------------
// Layout, menus, tools, moves.

TEST_F(GridExt, ConflictColumnIsHiddenAtEachLayoutChangeWhileTheDatasetLacksIt) {
  grid_->Columns()->Add()->SetFieldName(u"ID");
  // The fixture's dataset has no such field, so this column has nothing to show.
  grid_->Columns()->Add()->SetFieldName(u"C_IS_DEFECT");
  grid_->Columns()->Add()->SetFieldName(u"NAME");
  TColumn* conflict = grid_->Columns()->Items(1);
  EXPECT_FALSE(conflict->Visible());
  conflict->SetVisible(true);
  EXPECT_FALSE(conflict->Visible()) << "hidden again at the next layout change";
  // Inside the lock the extension leaves the columns alone, so the forced visibility lasts until a
  // layout change after EndLayout.
  grid_->BeginLayout();
  conflict->SetVisible(true);
  grid_->LayoutChanged();
  EXPECT_TRUE(conflict->Visible()) << "not while the layout is locked";
  grid_->EndLayout();
  grid_->LayoutChanged();
  EXPECT_FALSE(conflict->Visible());

  // A dataset with the field keeps the column.
  TClientDataSet withField(nullptr);
  withField.FieldDefs().Add(u"ID", ftInteger);
  withField.FieldDefs().Add(u"C_IS_DEFECT", ftInteger);
  withField.CreateDataSet();
  TDataSource source(nullptr);
  source.SetDataSet(&withField);
  grid_->SetDataSource(&source);
  conflict->SetVisible(true);
  grid_->LayoutChanged();
  EXPECT_TRUE(conflict->Visible());
  // The local source and dataset are destroyed before the fixture's grid, so the grid is moved
  // back to the fixture's source.
  grid_->SetDataSource(&source_);
}

TEST_F(GridExt, AMenuItemSharedWithTheColumnsManagerIsLeftToIt) {
  // A filled menu item has one entry per field, so an entry with the caption NAME shows that the
  // fields menu manager has written to it.
  auto hasField = [](TMenuItem* item) {
    for (int i = 0; i < item->Count(); ++i)
      if (item->Items(i)->Caption() == u"NAME") return true;
    return false;
  };
  TMenuItem own(nullptr), shared(nullptr);
  Ext()->getViewFieldsMenuManager()->setMenuItem(&own);
  EXPECT_TRUE(Ext()->IsViewFieldsMenuManagerValid());
  grid_->LayoutChanged();
  EXPECT_TRUE(hasField(&own));

  // Both managers now name the same item. The fields menu manager then counts as not valid, and
  // the extension must not let it fill the item.
  Ext()->getColumnsManager()->MenuItem = &shared;
  Ext()->getViewFieldsMenuManager()->setMenuItem(&shared);
  EXPECT_FALSE(Ext()->IsViewFieldsMenuManagerValid());
  // Emptied so that an entry found below could come only from the layout change or the activation.
  shared.Clear();
  grid_->LayoutChanged();
  Ext()->Activate();
  EXPECT_FALSE(hasField(&shared));
  // Both menu items are locals, so the managers let go of them before they are destroyed.
  Ext()->getViewFieldsMenuManager()->setMenuItem(nullptr);
  Ext()->getColumnsManager()->MenuItem = nullptr;
}

TEST_F(GridExt, SetToolsBindsThePanelsButtons) {
  TDB_Tools tools(&form_);
  TDB_Filter filter(&form_);
  // The filter is in place before the panel, so setTools can bind the filter buttons along with
  // the find and sort ones.
  Ext()->setFilter(&filter);
  EXPECT_EQ(Ext()->getFilter(), &filter);
  Ext()->setTools(&tools);
  EXPECT_EQ(Ext()->getTools(), &tools);
  // The cast brings the button to the type the bindings return, so the comparison is between like
  // pointers.
  auto button = [&](EDB_ToolBtn b) { return static_cast<Vcl::Controls::TControl*>(tools.getButton(b)); };
  // findFind does not create anything, so a result here shows that setTools made the controller.
  EXPECT_EQ(Ext()->findFind()->getControl(), button(EDB_ToolBtn::Find));
  EXPECT_EQ(Ext()->findFind()->getRepeatControl(), button(EDB_ToolBtn::FindRepeat));
  EXPECT_EQ(Ext()->findOrder()->getControl_Edit(), button(EDB_ToolBtn::Sort_Edit));
  EXPECT_EQ(Ext()->findOrder()->getControl_ASC(), button(EDB_ToolBtn::Sort_ASC));
  EXPECT_EQ(Ext()->findOrder()->getControl_DESC(), button(EDB_ToolBtn::Sort_DESC));
  EXPECT_EQ(filter.Control_Edit, button(EDB_ToolBtn::Filter));
  EXPECT_EQ(filter.Control_Add_AND, button(EDB_ToolBtn::AddFieldFilter_AND));
  EXPECT_EQ(filter.Control_Add_OR, button(EDB_ToolBtn::AddFieldFilter_OR));
  EXPECT_EQ(filter.Control_Drop, button(EDB_ToolBtn::DelLastFieldFilter));
  EXPECT_EQ(filter.Control_Clear, button(EDB_ToolBtn::ClearFilter));

  // No panel: forgotten, the bindings stay.
  Ext()->setTools(nullptr);
  EXPECT_EQ(Ext()->getTools(), nullptr);
  EXPECT_EQ(Ext()->findFind()->getControl(), button(EDB_ToolBtn::Find));

  // A designed grid stores the panel only.
  ExtGrid* designed = NewGrid();
  designed->SetComponentState(designed->ComponentState() << System::Classes::csDesigning);
  designed->ext->setTools(&tools);
  EXPECT_EQ(designed->ext->getTools(), &tools);
  EXPECT_EQ(designed->ext->findFind(), nullptr);
  // The filter is a local of this test, so it is detached while it still exists.
  Ext()->setFilter(nullptr);
}

// Counts column exits and entries; an exit may move the column itself.
struct ColumnEvents {
  DB::CDBGridExtension* ext = nullptr;
  int exits = 0, enters = 0;
  int moveOnExit = -1;
  // With moveOnExit set, MoveCol is called again while the outer call is still running its exit
  // event, which is the nesting the last part of the test needs.
  void Exit(System::TObject*) {
    ++exits;
    if (moveOnExit >= 0) ext->MoveCol(moveOnExit, 0);
  }
  void Enter(System::TObject*) { ++enters; }
};

TEST_F(GridExt, MoveColSkipsZeroWidthColumnsAndRunsExitAndEnterOnce) {
  ColumnEvents events{Ext()};
  grid_->SetOnColExit(System::Classes::TNotifyEvent(&events, &ColumnEvents::Exit));
  grid_->SetOnColEnter(System::Classes::TNotifyEvent(&events, &ColumnEvents::Enter));
  // Raw columns include the indicator at 0, so the data columns are 1 to 3 and selected index 0 is
  // raw column 1.
  ASSERT_EQ(grid_->ColCount(), 4) << "indicator and three columns";
  ASSERT_EQ(grid_->Col(), 1);
  grid_->SetColWidths(2, 0);
  struct Step {
    int col, direction, expected;
  };
  // Column 2 has no width. Going right it is passed over to 3, going left to 1, and without a
  // direction it is accepted. 99 is cut to the last column, 3, and 0 to the first data column, 1.
  // The last step starts and ends on 1, so no event may run.
  const Step steps[] = {{2, 1, 3}, {2, -1, 1}, {2, 0, 2}, {99, 0, 3}, {0, 0, 1}, {0, 1, 1}};
  int moves = 0;
  for (const Step& s : steps) {
    const int before = grid_->Col();
    Ext()->MoveCol(s.col, s.direction);
    EXPECT_EQ(grid_->Col(), s.expected) << s.col << "," << s.direction;
    if (before != s.expected) ++moves;
    EXPECT_EQ(events.exits, moves);
    EXPECT_EQ(events.enters, moves);
  }
  EXPECT_EQ(grid_->SelectedIndex(), 0);
  // Nothing but zero widths that way: no move.
  grid_->SetColWidths(3, 0);
  Ext()->MoveCol(2, 1);
  EXPECT_EQ(grid_->Col(), 1);
  EXPECT_EQ(events.exits, moves);

  // An exit handler that moves elsewhere wins; the nested call runs no second exit.
  grid_->SetColWidths(2, 64);
  events.moveOnExit = 2;
  // From column 1 the exit handler moves to 2. The outer call then gives up its target 3, and both
  // calls together make one exit and one enter.
  Ext()->MoveCol(3, 0);
  EXPECT_EQ(grid_->Col(), 2);
  EXPECT_EQ(events.exits, moves + 1);
  EXPECT_EQ(events.enters, moves + 1);
}

// ---------------------------------------------------------------------------
// Drawing.

QImage GrabImage(Vcl::Forms::TForm* form, const char* name) {
  QxTest::TempDir dir;
  // EXPECT and not ASSERT, as a function that returns a value cannot use ASSERT. The image is read
  // into memory before the temporary folder goes, and its fixed format makes pixels comparable.
  EXPECT_TRUE(UiDriver::Grab(form, dir.ufile(name)));
  return QImage(QString::fromStdString(dir.file(name))).convertToFormat(QImage::Format_RGB32);
}

// The darkest grey level inside the cell (its text).
int Darkest(const QImage& img, const TRect& cell) {
  // An empty cell in white gives 255. The outermost pixels are left out so that grid lines do not
  // count as text.
  int darkest = 255;
  for (int y = cell.Top + 1; y < cell.Bottom - 1; ++y)
    for (int x = cell.Left + 1; x < cell.Right - 1; ++x) darkest = std::min(darkest, qGray(img.pixel(x, y)));
  return darkest;
}

// A TColor keeps red in the lowest byte, the reverse of Qt's order: clAqua, 0xFFFF00, becomes red
// 0, green 255, blue 255. ColorToRGB first turns system colours such as clGrayText into real ones.
QColor RGB(Vcl::Graphics::TColor c) {
  const int v = int(Vcl::Graphics::ColorToRGB(c));
  return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

TEST_F(GridExt, ConflictRowsDrawBlackOnYellowAndSkipTheInheritedDrawing) {
  TClientDataSet conflicts(nullptr);
  conflicts.FieldDefs().Add(u"ID", ftInteger);
  conflicts.FieldDefs().Add(u"NAME", ftString, 20);
  conflicts.FieldDefs().Add(u"C_IS_DEFECT", ftInteger);
  conflicts.CreateDataSet();
  for (int i = 1; i <= 4; ++i) {
    conflicts.Append();
    conflicts.Fields(0)->SetAsInteger(i);
    conflicts.Fields(1)->SetAsString(u"WWWW");
    // Records 1 and 2 get 0, record 3 gets 1, and record 4 stays null, to tell an empty value from
    // a set one.
    if (i != 4) conflicts.Fields(2)->SetAsInteger(i == 3 ? 1 : 0);
    conflicts.Post();
  }
  conflicts.First();
  source_.SetDataSet(&conflicts);
  DB::CConflictInfo* info = DB::CConflictInfo::Get();
  // The conflict info is one shared object, so it is active just for this picture and switched off
  // again at once.
  info->Active = true;
  QImage img = GrabImage(&form_, "conflict.png");
  info->Active = false;
  const TRect conflict = UiDriver::GridCellRect(grid_, 2, 1);
  const TRect plain = UiDriver::GridCellRect(grid_, 1, 1);
  // Samples near the lower right corner of the cell, where the short text leaves the background
  // visible.
  EXPECT_EQ(QColor(img.pixel(conflict.Right - 3, conflict.Bottom - 3)), QColor(Qt::yellow));
  EXPECT_LT(Darkest(img, conflict), 60) << "black text";
  EXPECT_NE(QColor(img.pixel(plain.Right - 3, plain.Bottom - 3)), QColor(Qt::yellow));
  auto drawn = [&](const char* cell) {
    return std::find(grid_->inherited.begin(), grid_->inherited.end(), cell) != grid_->inherited.end();
  };
  EXPECT_FALSE(drawn("3:NAME"));
  EXPECT_TRUE(drawn("2:NAME"));
  EXPECT_TRUE(drawn("4:NAME")) << "an empty conflict value is no conflict";
  EXPECT_FALSE(grid_->OnDrawColumnCell()) << "no event was attached, none left behind";

  // Off: the row draws as any other.
  grid_->inherited.clear();
  img = GrabImage(&form_, "noconflict.png");
  EXPECT_NE(QColor(img.pixel(conflict.Right - 3, conflict.Bottom - 3)), QColor(Qt::yellow));
  EXPECT_TRUE(drawn("3:NAME"));
  // The local dataset ends with the test, so the source gets the fixture's dataset back.
  source_.SetDataSet(&ds_);
}

TEST_F(GridExt, DisabledCellsDrawGreyAndColouredColumnsTheirColour) {
  // Long texts, so the cells show enough text to measure.
  for (ds_.First(); !ds_.Eof(); ds_.Next()) {
    ds_.Edit();
    ds_.FieldByName(u"NAME")->SetAsString(u"WWWWWW");
    ds_.Post();
  }
  ds_.First();
  grid_->disabledField = u"NAME";
  // Columns built from the fields become stored ones, which can carry a colour and font of their
  // own.
  grid_->Columns()->SetState(Vcl::Dbgrids::csCustomized);
  TColumn* grp = grid_->Columns()->Items(2);
  grp->SetColor(Vcl::Graphics::clAqua);
  grp->Font()->SetColor(Vcl::Graphics::clRed);
  QImage img = GrabImage(&form_, "cells.png");
  const TRect name = UiDriver::GridCellRect(grid_, 2, 1);
  const TRect id = UiDriver::GridCellRect(grid_, 2, 0);
  const TRect coloured = UiDriver::GridCellRect(grid_, 2, 2);
  // The grey is put into the column's font, where the inherited drawing picks it up, and it is
  // still there after painting.
  EXPECT_EQ(grid_->Columns()->Items(1)->Font()->Color(), Vcl::Graphics::clGrayText);
  // Smoothed text varies a little, so the darkest pixel may be up to 10 levels below the grey;
  // black text would fall well under that.
  EXPECT_GE(Darkest(img, name), qGray(RGB(Vcl::Graphics::clGrayText).rgb()) - 10) << "grey text";
  EXPECT_LT(Darkest(img, id), 60) << "an enabled cell keeps black text";
  EXPECT_EQ(QColor(img.pixel(coloured.Right - 3, coloured.Bottom - 3)), QColor(Qt::cyan));
  bool red = false;
  for (int y = coloured.Top; y < coloured.Bottom; ++y)
    for (int x = coloured.Left; x < coloured.Right; ++x) {
      const QColor c(img.pixel(x, y));
      // Edge pixels of the letters mix with the aqua background, so one clearly red pixel is
      // enough.
      red = red || (c.red() > 150 && c.green() < 100 && c.blue() < 100);
    }
  EXPECT_TRUE(red) << "the column font's colour";
  auto drawn = [&](const char* cell) {
    return std::find(grid_->inherited.begin(), grid_->inherited.end(), cell) != grid_->inherited.end();
  };
  EXPECT_FALSE(drawn("3:GRP")) << "the extension drew the coloured cell";
  EXPECT_TRUE(drawn("3:NAME")) << "a disabled cell goes on to the inherited drawing";
  EXPECT_TRUE(drawn("3:ID"));
}

TEST_F(GridExt, AttributedCellsAreDrawnByTheExtension) {
  // Passed on as hasTextAttributes. The extension then draws all data cells itself, also those
  // without a colour, and none reaches the inherited drawing.
  grid_->attributes = true;
  GrabImage(&form_, "attributed.png");
  EXPECT_TRUE(grid_->inherited.empty());
}

}  // namespace
