// The library's data grid, offscreen with real Qt key and mouse events: the key guard of
// Options2 (also when the key handling raises), dataset actions and title sorting on double
// clicks, the right button, the test-support keys in the grid and its editor, attributed
// cells, the scroll bar workaround, and the registration of both grid classes.
#include "db/controls/C_tdb_grid.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <filesystem>
#include <string>
#include <vector>

#include "db/controls/C_tdb_grid_testdb.h"
#include "db/controls/Ctl_dbgrid.h"
#include "db/controls/Db_testsupport.h"
#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "platform/win/Win_messagebox.h"
#include "platform/win/Win_scrollinfo.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::ssRight;
using System::Classes::TShiftState;
using System::Types::TRect;
using Vcl::UiDriver;
using Vcl::Dbgrids::TColumn;


std::string S(const UnicodeString& s) { return s.ToUtf8(); }

EDBGridOptions2 Without(std::initializer_list<EDBGridOption2> flags) {
  EDBGridOptions2 o = DB::DefaultDBGridOptions2();
  for (EDBGridOption2 f : flags) o >> f;
  return o;
}

// The protected key handling, for the key value a handler leaves.
struct OpenGrid : TCTL_DBGrid {
  using TCTL_DBGrid::KeyDown;
  using TCTL_DBGrid::TCTL_DBGrid;
  using TCTL_DBGrid::UpdateScrollBar;
};

// A client dataset of ID 1..n, NAME "N<id>", under a TCTL_DBGrid on a shown form.
class GridUi : public ::testing::Test {
 protected:
  GridUi() : scope_(&ui_) {
    ds_.FieldDefs().Add(u"ID", ftInteger);
    ds_.FieldDefs().Add(u"NAME", ftString, 20);
    ds_.CreateDataSet();
    Fill(ds_, 5);
    source_.SetDataSet(&ds_);
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(400);
    form_.SetClientHeight(200);
    form_.SetName(u"GridForm");
    grid_ = new OpenGrid(&form_);
    grid_->SetName(u"GRD_Data");
    grid_->SetParent(&form_);
    grid_->SetBounds(0, 0, 400, 200);
    grid_->SetDataSource(&source_);
    form_.Show();
    Vcl::Forms::Application->ProcessMessages();
  }
  ~GridUi() override { form_.Hide(); }
  static void Fill(TDataSet& ds, int n) {
    for (int i = 1; i <= n; ++i) {
      ds.Append();
      ds.Fields()->Fields(0)->SetAsInteger(i);
      if (ds.FieldCount() > 1) ds.Fields()->Fields(1)->SetAsString(u"N" + UnicodeString(i));
      ds.Post();
    }
    ds.First();
  }
  TRect Cell(int row, int column) { return UiDriver::GridCellRect(grid_, row, column); }
  System::Types::TPoint Middle(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
  TRect Title(int column) { return grid_->CellRect(grid_->GridColumnOf(column), 0); }
  int Id() { return ds_.FieldByName(u"ID")->AsInteger(); }

  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  TClientDataSet ds_{nullptr};
  TDataSource source_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
  OpenGrid* grid_ = nullptr;
};

TEST_F(GridUi, RegisteredKindsAndOptions2KeptWithTheExtension) {
  C_tdb_grid::Register();
  Ctl_dbgrid::Register();
  const std::vector<System::TMetaClass*> page = System::Classes::RegisteredComponents(u"TVR_DB");
  EXPECT_NE(std::find(page.begin(), page.end(), TDB_Grid::StaticClass()), page.end());
  EXPECT_NE(std::find(page.begin(), page.end(), TCTL_DBGrid::StaticClass()), page.end());

  TDB_Grid plain(nullptr);
  DB::IOptions2Grid* g = DB::IOptions2Grid::Get(&plain);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->getGridKind(), DB::IOptions2Grid::DBGrid);
  EXPECT_EQ(DB::IOptions2Grid::Get(grid_)->getGridKind(), DB::IOptions2Grid::CtlDBGrid);
  EXPECT_EQ(plain.getOptions2().ToInt(), DB::kDefaultDBGridOptions2);
  EXPECT_EQ(plain.getExtension()->getOptions(), plain.getOptions2());
  const EDBGridOptions2 changed = Without({kDG_Delete}) << kDG_Find;
  plain.setOptions2(changed);
  EXPECT_EQ(plain.getExtension()->getOptions(), changed);
  EXPECT_EQ(g->getOptions2(), changed);

  // Published: Options2 (written through to the extension), the controllers' items, Flat.
  for (const char16_t* name : {u"Options2", u"FindMenu", u"SortingControl_DESC", u"ColumnsManagerMenuItem",
                               u"OnDataSetAction", u"Tools", u"Filter", u"Flat"})
    EXPECT_NE(System::Typinfo::GetPropInfo(&plain, name), nullptr) << S(name);
  EXPECT_EQ(System::Typinfo::GetPropInfo(grid_, u"NoSuchProperty"), nullptr);

  // Only the registered grid's title double click is reachable through the interface.
  int titles = 0;
  struct Counter {
    int* n;
    void Hit(TColumn*) { ++*n; }
  } counter{&titles};
  g->setOnTitleDblClick(FPtr_TitleDblClick(&counter, &Counter::Hit));
  EXPECT_FALSE(plain.getTitleDblClick());
  EXPECT_FALSE(g->getOnTitleDblClick());
  DB::IOptions2Grid::Get(grid_)->setOnTitleDblClick(FPtr_TitleDblClick(&counter, &Counter::Hit));
  EXPECT_TRUE(grid_->getTitleDblClick());
  EXPECT_TRUE(DB::IOptions2Grid::Get(grid_)->getOnTitleDblClick());
}

// Insert and Down on the last row, with Options2 allowing or forbidding new records.
TEST_F(GridUi, KeysThatWouldAddRecordsFollowOptions2) {
  struct Case {
    const char* name;
    WORD key;
    EDBGridOptions2 options;
    bool adds;
  } cases[] = {
      {"insert, allowed", VK_INSERT, DB::DefaultDBGridOptions2(), true},
      {"insert, no kDG_Insert", VK_INSERT, Without({kDG_Insert}), false},
      {"down, allowed", VK_DOWN, DB::DefaultDBGridOptions2(), true},
      {"down, no kDG_Append", VK_DOWN, Without({kDG_Append}), false},
      {"down, no kDG_Insert", VK_DOWN, Without({kDG_Insert}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid_->setOptions2(c.options);
    ds_.Last();
    UiDriver::PressKey(grid_, c.key);
    EXPECT_EQ(ds_.State() == dsInsert, c.adds);
    EXPECT_FALSE(grid_->ReadOnly());
    ds_.Cancel();
    EXPECT_EQ(ds_.RecordCount(), 5);
  }
}

// A failure inside the key handling still gives the grid and its editor their ReadOnly back.
TEST_F(GridUi, TheKeyGuardRestoresReadOnlyWhenTheHandlingRaises) {
  struct Raiser {
    int calls = 0;
    void Action(TDataSet*, EDataSetAction, bool&) {
      ++calls;
      throw System::Sysutils::Exception(u"action failed");
    }
    void Scrolled(TDataSet*) {
      ++calls;
      throw System::Sysutils::Exception(u"scroll failed");
    }
  } raiser;
  grid_->SetEditorMode(true);
  grid_->SetEditorMode(false);
  Vcl::Grids::TInplaceEdit* editor = grid_->InplaceEditor();
  ASSERT_NE(editor, nullptr);

  // Insert forbidden, and the dataset action handler raises.
  grid_->setOptions2(Without({kDG_Insert}));
  grid_->setOnDataSetAction(FPTr_DataSetAction(&raiser, &Raiser::Action));
  editor->SetReadOnly(true);
  UiDriver::PressKey(grid_, VK_INSERT);
  EXPECT_EQ(raiser.calls, 1);
  EXPECT_FALSE(grid_->ReadOnly());
  EXPECT_FALSE(editor->ReadOnly());
  EXPECT_EQ(ds_.State(), dsBrowse);

  // Down (insert forbidden) whose move raises in AfterScroll; then a direct call passes it on.
  grid_->setOnDataSetAction(nullptr);
  ds_.SetRecNo(4);
  ds_.SetAfterScroll(TDataSetNotifyEvent(&raiser, &Raiser::Scrolled));
  UiDriver::PressKey(grid_, VK_DOWN);
  EXPECT_EQ(raiser.calls, 2);
  EXPECT_FALSE(grid_->ReadOnly());
  WORD key = VK_UP;
  EXPECT_THROW(grid_->KeyDown(key, {}), System::Sysutils::Exception);
  EXPECT_FALSE(grid_->ReadOnly());
  ds_.SetAfterScroll(nullptr);
  EXPECT_EQ(ds_.RecordCount(), 5);
  EXPECT_FALSE(ui_.Log().empty()) << "the failures were shown";
}

struct Clicks {
  int dbl = 0, titles = 0;
  std::vector<std::string> actions;
  bool done = false;
  UnicodeString title;
  void DblClick(System::TObject*) { ++dbl; }
  void Title(TColumn* column) {
    ++titles;
    title = column->FieldName();
  }
  void Action(TDataSet* ds, EDataSetAction action, bool& oDone) {
    actions.push_back(std::to_string(int(action)) + "@" + std::to_string(ds->FieldByName(u"ID")->AsInteger()));
    oDone = done;
  }
};

// A data cell's double click: OnDataSetAction with Edit first; oDone keeps OnDblClick away.
TEST_F(GridUi, DataCellDoubleClickGoesThroughOnDataSetAction) {
  Clicks clicks;
  grid_->SetOnDblClick(System::Classes::TNotifyEvent(&clicks, &Clicks::DblClick));
  const System::Types::TPoint at = Middle(Cell(2, 1));
  UiDriver::DoubleClick(grid_, at.X, at.Y);
  EXPECT_EQ(clicks.dbl, 1) << "no handler: the plain double click, once";
  grid_->SetEditorMode(false);

  grid_->setOnDataSetAction(FPTr_DataSetAction(&clicks, &Clicks::Action));
  clicks.done = true;
  UiDriver::DoubleClick(grid_, at.X, at.Y);
  EXPECT_EQ(clicks.actions, (std::vector<std::string>{"1@3"}));
  EXPECT_EQ(clicks.dbl, 1);
  EXPECT_FALSE(grid_->EditorMode());
  clicks.done = false;
  UiDriver::DoubleClick(grid_, at.X, at.Y);
  EXPECT_EQ(clicks.actions.size(), 2u);
  EXPECT_EQ(clicks.dbl, 2);
}

// With no dataset the grid takes no mouse input at all.
TEST_F(GridUi, NoDataSetNoMouse) {
  Clicks clicks;
  grid_->SetOnDblClick(System::Classes::TNotifyEvent(&clicks, &Clicks::DblClick));
  ds_.DisableControls();
  UiDriver::ClickIn(grid_, Cell(3, 1));
  ds_.EnableControls();
  EXPECT_EQ(Id(), 1);
  UiDriver::ClickIn(grid_, Cell(3, 1));
  EXPECT_EQ(Id(), 4);
}

// A right press without kDG_RightMouseButton neither moves the cell nor the record.
TEST_F(GridUi, RightClickKeepsTheCell) {
  ds_.SetRecNo(2);
  const int col = grid_->Col();
  UiDriver::ClickIn(grid_, Cell(4, 1), TShiftState() << ssRight);
  EXPECT_EQ(Id(), 2);
  EXPECT_EQ(grid_->Col(), col);
  UiDriver::ClickIn(grid_, Cell(4, 1));
  EXPECT_EQ(Id(), 5) << "the left button moves";
  EXPECT_EQ(grid_->SelectedIndex(), 1);
}

TDataSet* gExtraDialogDataSet = nullptr;
int gExtraDialogCalls = 0;
void ExtraDialog(TDataSet* ds) {
  gExtraDialogDataSet = ds;
  ++gExtraDialogCalls;
}

// Ctrl+Alt+F11 in the grid and in its editor opens the registered extra test dialog.
TEST_F(GridUi, CtrlAltF11ReachesTheExtraTestDialogFromGridAndEditor) {
  DB::RegisterExtraTestDialog(&ExtraDialog);
  gExtraDialogCalls = 0;
  UiDriver::PressKey(grid_, VK_F11, TShiftState() << ssCtrl << ssAlt);
  EXPECT_EQ(gExtraDialogCalls, 1);
  EXPECT_EQ(gExtraDialogDataSet, &ds_);
  UiDriver::PressKey(grid_, VK_F11);
  EXPECT_EQ(gExtraDialogCalls, 1);

  WORD key = VK_F11;
  grid_->KeyDown(key, {});
  EXPECT_EQ(key, VK_F11) << "plain F11 keeps the key";
  key = VK_F11;
  grid_->KeyDown(key, TShiftState() << ssCtrl << ssAlt);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(gExtraDialogCalls, 2);

  grid_->SetSelectedIndex(1);
  grid_->SetEditorMode(true);
  Vcl::Grids::TInplaceEdit* editor = grid_->InplaceEditor();
  ASSERT_NE(editor, nullptr);
  Vcl::Forms::Application->ProcessMessages();
  UiDriver::PressKey(editor, VK_F11, TShiftState() << ssCtrl << ssAlt);
  EXPECT_EQ(gExtraDialogCalls, 3);
  EXPECT_TRUE(grid_->EditorMode());
  DB::RegisterExtraTestDialog(nullptr);
}

// Attributed text: TextHasAttributes answers for every cell, else OnHasTextAttributes is asked.
TEST_F(GridUi, TextHasAttributesSkipsTheQuestion) {
  struct Asker {
    int asked = 0;
    bool Ask(System::TObject*, int, TColumn*) {
      ++asked;
      return false;
    }
  } asker;
  grid_->setOnHasTextAttributes(FPtr_HasDBTextAttributes(&asker, &Asker::Ask));
  QxTest::TempDir dir;
  ASSERT_TRUE(UiDriver::Grab(&form_, dir.ufile("a.png")));
  EXPECT_GE(asker.asked, 10) << "each data cell asked";
  asker.asked = 0;
  grid_->setTextHasAttributes(true);
  ASSERT_TRUE(UiDriver::Grab(&form_, dir.ufile("b.png")));
  EXPECT_EQ(asker.asked, 0);
}

// The current record goes after an OK to the question, and only with kDG_Delete.
TEST_F(GridUi, DeleteCurrentRecordAsksFirst) {
  QxTest::TempDir dir;
  std::filesystem::create_directories(dir.file("texts/en"));
  QxTest::WriteBytes(dir.file("texts/en/btl.ids"), "[ids_BTL]\nkIDS_DelRecordQuestion=Delete the record?\n");
  TVR_IDS::Load(dir.upath() + u"texts", u"en");
  ds_.SetRecNo(2);
  ui_.Push(IDCANCEL);
  grid_->DeleteCurrentRecord();
  EXPECT_EQ(ds_.RecordCount(), 5);
  ui_.Push(IDOK);
  grid_->DeleteCurrentRecord();
  EXPECT_EQ(ds_.RecordCount(), 4);
  EXPECT_NE(Id(), 2);
  ASSERT_EQ(ui_.Log().size(), 2u);
  EXPECT_EQ(ui_.Log()[1].text.ToUtf8(), "Delete the record?");
  grid_->setOptions2(Without({kDG_Delete}));
  grid_->DeleteCurrentRecord();
  EXPECT_EQ(ui_.Log().size(), 2u) << "not asked";
  EXPECT_EQ(ds_.RecordCount(), 4);
  TVR_IDS::Unload();
}

struct UnsequencedDataSet : TClientDataSet {
  using TClientDataSet::TClientDataSet;
  bool IsSequenced() const override { return false; }
};

// The workaround keeps the bar shown; with 0 or 1 records it keeps the range it had.
TEST_F(GridUi, ScrollBarWorkaround) {
  grid_->setOptions2(DB::DefaultDBGridOptions2() << kDK_UpdateScrollBarWorkaround);
  HWND window = grid_->Handle();
  for (int records : {0, 1, 50}) {
    SCOPED_TRACE(records);
    TClientDataSet ds(nullptr);
    ds.FieldDefs().Add(u"ID", ftInteger);
    ds.CreateDataSet();
    Fill(ds, records);
    SCROLLINFO set;
    set.fMask = SIF_ALL;
    set.nMin = 3;
    set.nMax = 9;
    set.nPage = 2;
    set.nPos = 5;
    SetScrollInfo(window, SB_VERT, &set, TRUE);
    source_.SetDataSet(&ds);
    if (records == 50) ds.SetRecNo(20);
    grid_->UpdateScrollBar();
    const Win::ScrollBarState s = Win::GetScrollBarState(window, SB_VERT);
    EXPECT_TRUE(s.shown);
    if (records < 2) {
      EXPECT_EQ(s.min, 3);
      EXPECT_EQ(s.max, 9);
      EXPECT_EQ(s.page, 2u);
      EXPECT_EQ(s.pos, 5);
    } else {
      const int page = grid_->VisibleRowCount();
      EXPECT_EQ(s.min, 1);
      EXPECT_EQ(int(s.page), page);
      EXPECT_EQ(s.max, 50 + page - 1);
      EXPECT_EQ(s.pos, 20);
    }
    source_.SetDataSet(&ds_);
  }
  // The inherited handling hides the bar of a single record.
  grid_->setOptions2(DB::DefaultDBGridOptions2());
  while (ds_.RecordCount() > 1) ds_.Delete();
  EXPECT_FALSE(Win::GetScrollBarState(window, SB_VERT).shown);

  grid_->setOptions2(DB::DefaultDBGridOptions2() << kDK_UpdateScrollBarWorkaround);
  UnsequencedDataSet other(nullptr);
  other.FieldDefs().Add(u"ID", ftInteger);
  other.CreateDataSet();
  Fill(other, 5);
  source_.SetDataSet(&other);
  struct Step {
    int recNo, pos;
  } steps[] = {{1, 0}, {3, 2}, {5, 4}};
  for (const Step& st : steps) {
    if (st.recNo == 5)
      other.Last();
    else
      other.SetRecNo(st.recNo);
    grid_->UpdateScrollBar();
    const Win::ScrollBarState s = Win::GetScrollBarState(window, SB_VERT);
    EXPECT_EQ(s.pos, st.pos) << st.recNo;
    EXPECT_EQ(s.min, 0);
    EXPECT_EQ(s.max, 4);
    EXPECT_TRUE(s.shown);
  }
  source_.SetDataSet(&ds_);
}

// T on SQLite under a library query; the grid sorts it by title double clicks.
class GridOnQuery : public ::testing::Test, protected QxGridTest::GridQuery {
 protected:
  ~GridOnQuery() override { form_.Hide(); }
  std::string Ids() {
    std::string s;
    q_.First();
    while (!q_.Eof()) {
      s += std::to_string(q_.FieldByName(u"ID")->AsInteger());
      q_.Next();
    }
    q_.First();
    return s;
  }
  template <class G>
  G* Make() {
    G* grid = new G(&form_);
    grid->SetParent(&form_);
    grid->SetBounds(0, 0, 400, 200);
    grid->SetDataSource(&source_);
    form_.Show();
    Vcl::Forms::Application->ProcessMessages();
    return grid;
  }
  static System::Types::TPoint TitleMiddle(Vcl::Dbgrids::TDBGrid* grid, int column) {
    const TRect r = grid->CellRect(grid->GridColumnOf(column), 0);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

};

// With kDG_Sorting a title double click sorts by its column and fires OnTitleDblClick, not
// OnDblClick; without sorting and handler it is a plain double click.
TEST_F(GridOnQuery, TitleDoubleClickSortsWithoutOnDblClick) {
  TDB_Grid* grid = Make<TDB_Grid>();
  Clicks clicks;
  grid->SetOnDblClick(System::Classes::TNotifyEvent(&clicks, &Clicks::DblClick));
  const System::Types::TPoint name = TitleMiddle(grid, 1);
  UiDriver::DoubleClick(grid, name.X, name.Y);
  EXPECT_EQ(clicks.dbl, 1);
  EXPECT_EQ(Ids(), "123");

  grid->setOptions2(DB::DefaultDBGridOptions2() << kDG_Sorting);
  grid->setTitleDblClick(FPtr_TitleDblClick(&clicks, &Clicks::Title));
  UiDriver::DoubleClick(grid, name.X, name.Y);
  EXPECT_EQ(Ids(), "231");
  EXPECT_EQ(clicks.dbl, 1);
  EXPECT_EQ(clicks.titles, 1);
  EXPECT_EQ(clicks.title.ToUtf8(), "NAME") << "the column after the sort";
  UiDriver::DoubleClick(grid, name.X, name.Y);
  EXPECT_EQ(Ids(), "132") << "again: descending";
  EXPECT_EQ(clicks.dbl, 1);
}

}  // namespace
