// The filter component: the destination it creates for the dataset's class, the folder of its
// saved filters, the menus and tool panel it wires, creation on Loaded at run time only, the
// filter dialog shown again after a filter the database rejects, and the new/edit dialogs.
#include "db/filter/C_db_filter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <typeinfo>

#include "db/access/Db_dberror.h"
#include "db/access/Db_errordialog.h"
#include "db/access/Udac_database.h"
#include "db/controls/Db_tools.h"
#include "db/datasets/Db_realquery.h"
#include "db/filter/C_db_oldfiltergeneratordialog.h"
#include "db/filter/DB_OldFilterControls.h"
#include "db/filter/Db_cdbfind.h"
#include "db/filter/Db_dlg_easyfind.h"
#include "db/filter/Db_find.h"
#include "db/filter/Db_cfilterdatasetdestination.h"
#include "db/filter/Db_cfilterquerydestination.h"
#include "db/filter/Db_cfiltervclgriddestination.h"
#include "db/filter/Db_coldfiltermanager.h"
#include "db/filter/U_db_dlg_oldfiltergenerator.h"
#include "io/Btl_ini_inifileex.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_sqlite.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_reader.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/FilterGeneratorTexts.h"
#include "testsupport/Options2Grids.h"
#include "testsupport/TestTemp.h"
#include "ui/forms/Btl_dlg_editstring.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::UiDriver;
using Vcl::Forms::TCustomForm;
using Vcl::Menus::TMenuItem;

std::string S(const UnicodeString& u) { return u.ToUtf8(); }

// The user data of this test program, inside a temporary root.
void UserRoot() {
  static QxTest::TempDir root;
  static const bool set = (setenv("PLATFORM_ROOT", root.path().c_str(), 1), true);
  (void)set;
}

// Texts, dialogs scripted, a memory dataset "Orders" (ID, NAME, GRP: 1 Anna 1, 2 Bert 1,
// 3 Carl 2) and an SQLite query on table T with the same rows, a form with a panel "Panel1"
// holding the grid "Grid1".
class FilterTest : public ::testing::Test {
 protected:
  FilterTest() : scope_(&ui_) {
    UserRoot();
    std::filesystem::create_directories(tmp_.file("texts/en"));
    QxTest::WriteBytes(tmp_.file("texts/en/db.ids"), QxTest::FilterDialogTexts() +
                                                         "[ids_DB]\n"
                                                         "kIDS_Filter_NewCaption=New filter\n");
    EXPECT_TRUE(TVR_IDS::Load(tmp_.upath() + u"texts", u"en"));
    ui_.OnModal(u"TDB_ErrorDialog", [this](TCustomForm* form) {
      errors_.push_back(S(static_cast<TDB_ErrorDialog*>(form)->getError()->GetErrorLogMessage()));
      form->SetModalResult(Vcl::Controls::mrOk);
    });

    mem_.SetName(u"Orders");
    for (auto [name, type] : {std::pair{u"ID", ftInteger}, {u"NAME", ftString}, {u"GRP", ftInteger}}) {
      mem_.FieldDefs().Add(name, type, type == ftString ? 20 : 0);
      TField* f = CreateFieldOfType(type, &mem_);
      f->SetFieldName(name);
      if (type == ftString) f->SetSize(20);
      f->SetDataSet(&mem_);
    }
    mem_.CreateDataSet();
    for (auto [id, name, grp] : {std::tuple{1, u"Anna", 1}, {2, u"Bert", 1}, {3, u"Carl", 2}}) {
      mem_.Append();
      mem_.FieldByName(u"ID")->SetAsInteger(id);
      mem_.FieldByName(u"NAME")->SetAsString(name);
      mem_.FieldByName(u"GRP")->SetAsInteger(grp);
      mem_.Post();
    }
    mem_.First();
    memSource_.SetDataSet(&mem_);

    Data::Sqlite::TSQLiteConnection(tmp_.ufile("q.db"))
        .ExecScript(
            u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), GRP INTEGER);"
            u"INSERT INTO T VALUES (1, 'Anna', 1); INSERT INTO T VALUES (2, 'Bert', 1);"
            u"INSERT INTO T VALUES (3, 'Carl', 2);");
    db_.SetProviderName(u"SQLite");
    db_.SetDatabase(tmp_.ufile("q.db"));
    db_.Connect();
    q_.SetName(u"Query1");
    q_.SetConnection(&db_);
    q_.SetKeyFields(u"ID");
    q_.BeginSQLChange();
    q_.setSQL_Table(u"T");
    q_.setSQL_Sorting(u"ID");
    q_.setSQL_Sorted(true);
    q_.EndSQLChange(false);
    q_.Open();
    querySource_.SetDataSet(&q_);

    panel_->SetName(u"Panel1");
    panel_->SetParent(&form_);
    grid_->SetName(u"Grid1");
    grid_->SetParent(panel_);
  }
  ~FilterTest() override {
    q_.Close();
    db_.Disconnect();
    TVR_IDS::Unload();
  }
  static std::string Ids(TDataSet& ds) {
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next())
      s += std::string(s.empty() ? "" : ",") + std::to_string(ds.FieldByName(u"ID")->AsInteger());
    ds.First();
    return s;
  }
  // The grid on a dataset's source, its columns ID, NAME, GRP, the cell on column col.
  void ShowInGrid(TDataSource* source, int col) {
    grid_->SetDataSource(source);
    grid_->Columns()->Clear();
    for (const char16_t* name : {u"ID", u"NAME", u"GRP"}) grid_->Columns()->Add()->SetFieldName(name);
    grid_->SetSelectedIndex(col);
  }
  DB::COldFilterManager* Manager(TDB_Filter& f) { return dynamic_cast<DB::COldFilterManager*>(f.getFilterManager()); }

  QxTest::TempDir tmp_;
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  std::vector<std::string> errors_;
  TClientDataSet mem_{nullptr};
  TDataSource memSource_{nullptr};
  TUDAC_Database db_{nullptr};
  DB::TDB_RealQuery q_{nullptr};
  TDataSource querySource_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
  Vcl::Extctrls::TPanel* panel_ = new Vcl::Extctrls::TPanel(&form_);
  QxTest::TestOptions2Grid* grid_ = new QxTest::TestOptions2Grid(&form_, DB::IOptions2Grid::DBGrid);
};

TEST_F(FilterTest, TheDestinationAndTheFolderFollowTheDataSetAndTheGrid) {
  enum Kind { DataSetOnData, DataSetOnGrid, Query, GridQuery };
  struct Case {
    const char* name;
    bool query;
    bool grid;
    Kind kind;
    const char* folder;
  } cases[] = {
      {"memory dataset", false, false, DataSetOnData, "Orders"},
      {"memory dataset in a grid", false, true, DataSetOnGrid, "Panel1.Grid1"},
      {"library query", true, false, Query, "T"},
      {"library query in a grid", true, true, GridQuery, "T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDataSource* source = c.query ? &querySource_ : &memSource_;
    TDB_Filter f(nullptr);
    if (c.grid) {
      ShowInGrid(source, 0);
      f.setDBGrid(grid_);
      EXPECT_EQ(f.getDataSource(), source) << "the grid's source";
    } else {
      f.setDataSource(source);
    }
    DB::AFilterDestination* d = f.getDestination();
    ASSERT_NE(d, nullptr);
    switch (c.kind) {
      case DataSetOnData:
      case DataSetOnGrid: {
        ASSERT_EQ(typeid(*d), typeid(DB::CFilterDataSetDestination));
        auto* dd = static_cast<DB::CFilterDataSetDestination*>(d);
        EXPECT_EQ(dd->getDBGrid(), c.grid ? grid_ : nullptr);
        EXPECT_EQ(dd->getDataSet(), &mem_);
        break;
      }
      case Query:
        EXPECT_EQ(typeid(*d), typeid(DB::CFilterQueryDestination));
        break;
      case GridQuery:
        ASSERT_EQ(typeid(*d), typeid(DB::CFilterVclGridDestination));
        EXPECT_EQ(static_cast<DB::CFilterVclGridDestination*>(d)->getDBGrid(), grid_);
        break;
    }
    EXPECT_EQ(S(f.getViewName()), c.folder);
    EXPECT_EQ(S(f.getFolderName()), c.folder);
    ASSERT_NE(Manager(f), nullptr);
    EXPECT_EQ(S(Manager(f)->getFolderName()), c.folder) << "the saved filters' folder";
    EXPECT_EQ(Manager(f)->getFGenDialog()->FilterKind, c.query ? EFilterKind::SQL : EFilterKind::DataSet);
    EXPECT_TRUE(f.IsFilterValid());
  }

  // A grid without a parent, a folder name of its own, and the stored name while designing.
  Vcl::Dbgrids::TDBGrid loose(nullptr);
  loose.SetName(u"Loose");
  loose.SetDataSource(&memSource_);
  TDB_Filter f(nullptr);
  f.setDBGrid(&loose);
  EXPECT_EQ(S(f.getFolderName()), ".Loose");
  f.setFolderName(u"Mine");
  EXPECT_EQ(S(f.getFolderName()), "Mine");
  EXPECT_FALSE(f.IsFilterValid()) << "the manager still lists the old folder";
  f.UpdateFilter();
  EXPECT_EQ(S(Manager(f)->getFolderName()), "Mine");
  TDB_Filter designed(nullptr);
  designed.SetComponentState(designed.ComponentState() << System::Classes::csDesigning);
  designed.setDataSource(&memSource_);
  EXPECT_EQ(S(designed.getFolderName()), "");
  EXPECT_EQ(S(designed.getViewName()), "Orders");
  EXPECT_EQ(designed.getDestination(), nullptr) << "nothing created while designing";
}

TEST_F(FilterTest, EveryChangeOfTargetOrActiveStateRebuildsOrDropsTheManager) {
  TDB_Filter f(nullptr);
  EXPECT_EQ(f.getFilterManager(), nullptr) << "no dataset";
  EXPECT_FALSE(f.ApplyFilter());
  EXPECT_FALSE(f.Execute());
  EXPECT_TRUE(f.getFilterName().IsEmpty());
  EXPECT_TRUE(f.IsEmpty());

  f.setActive(false);
  f.setDataSource(&memSource_);
  EXPECT_EQ(f.getFilterManager(), nullptr) << "inactive";
  f.Activate();
  EXPECT_TRUE(f.getActive());
  DB::AFilterManager* first = f.getFilterManager();
  ASSERT_NE(first, nullptr);

  ShowInGrid(&querySource_, 0);
  f.setDBGrid(grid_);
  EXPECT_EQ(f.getDataSet(), &q_);
  EXPECT_EQ(typeid(*f.getDestination()), typeid(DB::CFilterVclGridDestination));
  f.setDataSource(&memSource_);
  EXPECT_EQ(f.getDBGrid(), nullptr) << "a source the grid does not show drops the grid";
  EXPECT_EQ(typeid(*f.getDestination()), typeid(DB::CFilterDataSetDestination));
  f.setDBGrid(grid_);
  f.setDBGrid(nullptr);
  EXPECT_EQ(f.getDataSet(), nullptr);
  EXPECT_EQ(f.getFilterManager(), nullptr);
  EXPECT_EQ(f.getDestination(), nullptr);

  f.setDataSource(&memSource_);
  f.AddOldCondition2(u"GRP", u"=", DB::ofctValue, u"2", u"AND", 0, false);
  EXPECT_TRUE(f.ApplyFilter(false));
  EXPECT_EQ(Ids(mem_), "3");
  f.setActive(false);
  EXPECT_EQ(f.getDestination(), nullptr);
  EXPECT_FALSE(f.ApplyFilter());
}

// Menu items and controls drive the manager; the tool panel's five filter buttons take the
// places of their controls, the panel's own events serve the rest, and a freed panel leaves
// no reference behind.
TEST_F(FilterTest, MenusControlsAndToolPanelAreWired) {
  ShowInGrid(&memSource_, 2);  // GRP
  mem_.First();
  auto* menu = new Vcl::Menus::TMainMenu(&form_);
  auto item = [&](const char16_t* caption) {
    auto* i = new TMenuItem(menu);
    i->SetCaption(caption);
    menu->Items()->Add(i);
    return i;
  };
  TDB_Filter f(&form_);
  f.MenuItem_Add_AND = item(u"And");
  f.MenuItem_Drop = item(u"Drop");
  f.MenuItem_Clear = item(u"Clear");
  f.MenuItem_Selection = item(u"Saved");
  auto* apply = new Vcl::Stdctrls::TButton(&form_);
  f.Control_Apply = apply;
  auto* edit = new Vcl::Stdctrls::TButton(&form_);
  f.Control_Edit = edit;
  auto* tools = new TDB_Tools(&form_);
  tools->SetParent(&form_);
  int panelClicks = 0;
  struct Clicks {
    int* n;
    void On(TDB_Tools*, EDB_ToolBtn) { ++*n; }
  } clicks{&panelClicks};
  tools->OnClick = DB_ToolClickT(&clicks, &Clicks::On);
  f.setTools(tools);
  f.setDBGrid(grid_);
  ASSERT_NE(f.getFilterManager(), nullptr);
  form_.Show();

  const struct {
    TControl* control;
    EDB_ToolBtn button;
  } taken[] = {{f.Control_Edit, EDB_ToolBtn::Filter},
               {f.Control_Add_AND, EDB_ToolBtn::AddFieldFilter_AND},
               {f.Control_Add_OR, EDB_ToolBtn::AddFieldFilter_OR},
               {f.Control_Drop, EDB_ToolBtn::DelLastFieldFilter},
               {f.Control_Clear, EDB_ToolBtn::ClearFilter}};
  for (const auto& t : taken) EXPECT_EQ(t.control, tools->getButton(t.button)) << int(t.button);
  EXPECT_EQ(f.Control_Apply, apply) << "no tool button for it";

  // The menu: AND on the selected cell (GRP of Anna), drop, clear.
  f.MenuItem_Add_AND->Click();
  EXPECT_EQ(Ids(mem_), "1,2");
  EXPECT_FALSE(f.IsEmpty());
  f.MenuItem_Drop->Click();
  EXPECT_EQ(Ids(mem_), "1,2,3");
  // The panel's buttons: AND and OR on Anna's group, drop the last, clear.
  mem_.First();
  UiDriver::Click(tools->getButton(EDB_ToolBtn::AddFieldFilter_AND));
  UiDriver::Click(tools->getButton(EDB_ToolBtn::AddFieldFilter_OR));
  EXPECT_EQ(Ids(mem_), "1,2");
  TDB_OldFilterGeneratorDialog* c = Manager(f)->getFGenDialog();
  EXPECT_EQ(c->getDialog()->GetRowCount(), 2);
  EXPECT_EQ(S(c->getDialog()->getRow(1)->getJoinBox()->Text()), "or");
  UiDriver::Click(tools->getButton(EDB_ToolBtn::DelLastFieldFilter));
  EXPECT_EQ(c->getDialog()->GetRowCount(), 1);
  EXPECT_EQ(Ids(mem_), "1,2");
  UiDriver::Click(tools->getButton(EDB_ToolBtn::ClearFilter));
  EXPECT_EQ(Ids(mem_), "1,2,3");
  EXPECT_TRUE(f.IsEmpty());
  EXPECT_EQ(panelClicks, 0) << "the filter buttons belong to the manager";
  UiDriver::Click(tools->getButton(EDB_ToolBtn::Dup));
  EXPECT_EQ(panelClicks, 1) << "the others still report through the panel";

  // ApplyFilter refreshes the saved-filter menu.
  EXPECT_FALSE(f.MenuItem_Selection->Enabled());
  DB::COldFilterManager* m = Manager(f);
  std::filesystem::create_directories(S(m->getPath()));
  {
    BTL::CIniFileEx ini(m->getPath() + u"Group2.ini", u"Main");
    ini.WriteString(u"Name", u"Group2");
  }
  f.ApplyFilter();
  ASSERT_EQ(f.MenuItem_Selection->Count(), 1);
  EXPECT_TRUE(f.MenuItem_Selection->Enabled());

  // The panel goes: its buttons and the panel leave the component, which wires again.
  delete tools;
  EXPECT_EQ(f.getTools(), nullptr);
  for (TControl* c : {f.Control_Edit, f.Control_Add_AND, f.Control_Add_OR, f.Control_Drop, f.Control_Clear})
    EXPECT_EQ(c, nullptr);
  EXPECT_EQ(f.Control_Apply, apply);
  ASSERT_NE(f.getFilterManager(), nullptr);
  f.MenuItem_Add_AND->Click();
  EXPECT_EQ(Ids(mem_), "1,2");
  form_.Hide();
}

// Read from a form description: the component creates its manager in Loaded once every
// reference is resolved; on a form being designed it creates nothing and keeps its stored
// folder name.
TEST_F(FilterTest, LoadedCreatesTheManagerAtRunTimeOnly) {
  static const char* kForm = R"(object FilterForm: TForm
  object Source1: TDataSource
    DataSet = Orders
  end
  object Menu1: TMainMenu
    object ClearItem: TMenuItem
      Caption = 'Clear'
    end
  end
  object Filter1: TDB_Filter
    DataSource = Source1
    MenuItem_Clear = ClearItem
  end
end
)";
  System::Classes::RegisterClasses({TDataSource::StaticClass(), TDB_Filter::StaticClass(),
                                    Vcl::Menus::TMainMenu::StaticClass(), TMenuItem::StaticClass()});
  for (bool designing : {false, true}) {
    SCOPED_TRACE(designing ? "designing" : "running");
    Vcl::Forms::TForm root(nullptr);
    if (designing) root.SetComponentState(root.ComponentState() << System::Classes::csDesigning);
    mem_.SetName(u"");
    auto* orders = new TClientDataSet(&root);
    orders->SetName(u"Orders");
    for (auto [name, type] : {std::pair{u"ID", ftInteger}, {u"GRP", ftInteger}}) orders->FieldDefs().Add(name, type);
    orders->CreateDataSet();
    System::Classes::TMemoryStream stream;
    stream.WriteBuffer(kForm, int(std::strlen(kForm)));
    stream.SetPosition(0);
    System::Classes::TReader reader(&stream, 4096);
    reader.ReadRootComponent(&root);
    auto* f = dynamic_cast<TDB_Filter*>(root.FindComponent(u"Filter1"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getDataSet(), orders);
    EXPECT_EQ(S(f->getFolderName()), designing ? "" : "Orders");
    EXPECT_EQ(f->getDestination() != nullptr, !designing);
    auto* clear = dynamic_cast<TMenuItem*>(root.FindComponent(u"ClearItem"));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(f->MenuItem_Clear, clear);
    EXPECT_EQ(bool(clear->OnClick()), !designing) << "wired at run time";
  }
}

// A filter the database rejects (a LIKE pattern longer than SQLite takes) shows its error and
// the dialog again; cancel then leaves the query open on the filter it had.
TEST_F(FilterTest, ExecuteShowsTheDialogAgainAfterARejectedFilterUntilCancel) {
  TDB_Filter f(nullptr);
  f.setDataSource(&querySource_);
  f.AddOldCondition2(u"GRP", u"=", DB::ofctValue, u"1", u"AND", 0, false);
  ASSERT_TRUE(f.ApplyFilter(false));
  EXPECT_EQ(Ids(q_), "1,2");
  int shown = 0;
  ui_.OnModal(u"TDB_DLG_OldFilterGenerator", [&](TCustomForm* form) {
    auto* d = static_cast<TDB_DLG_OldFilterGenerator*>(form);
    ++shown;
    if (shown == 1) {
      UiDriver::Click(d->fBtn_More);
      DB::COldFilterConditionControls* row = d->getRow(d->GetRowCount() - 1);
      UiDriver::Select(row->getFieldBox(), u"NAME");
      UiDriver::Select(row->getOpBox(), u"like");
      row->getValueEditor()->SetText(UnicodeString(u"%") + UnicodeString(std::u16string(60000, u'x').c_str()));
      UiDriver::Click(d->fBtn_Ok);
    } else {
      EXPECT_EQ(errors_.size(), 1u) << "the error came between the showings";
      EXPECT_EQ(d->GetRowCount(), 2) << "the rejected rows are shown again";
      UiDriver::Click(d->fBtn_Cancel);
    }
  });
  EXPECT_FALSE(f.Execute());
  EXPECT_EQ(shown, 2);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("too complex"), std::string::npos) << errors_[0].substr(0, 200);
  EXPECT_TRUE(q_.Active());
  EXPECT_EQ(Ids(q_), "1,2");
}

// The find dialog offers "filter instead of finding" in the current column only where the filter
// can go into the query's own select: over a query that builds its select the boxes are open,
// over one given its statement as text (a builder not in use) they are disabled and cleared.
TEST_F(FilterTest, TheFindDialogFiltersOnlyThroughASelectBuilderInUse) {
  DB::TDB_RealQuery plain{nullptr};
  plain.SetConnection(&db_);
  plain.SetKeyFields(u"ID");
  plain.SQL()->SetText(u"select ID, NAME, GRP from T order by ID");
  plain.Open();
  TDataSource plainSource{nullptr};
  plainSource.SetDataSet(&plain);
  bool open = false;
  int shown = 0;
  ui_.OnModal(u"TDLG_EasyFind", [&](TCustomForm* form) {
    auto* dlg = dynamic_cast<TDLG_EasyFind*>(form);
    ++shown;
    EXPECT_TRUE(dlg->fCB_CurrColSearch->Checked());
    EXPECT_EQ(dlg->fCB_FilterOn->Enabled(), open);
    EXPECT_EQ(dlg->fCB_ClearLastFilter->Enabled(), open);
    if (!open) {
      EXPECT_FALSE(dlg->fCB_FilterOn->Checked());
      EXPECT_FALSE(dlg->fCB_ClearLastFilter->Checked());
    }
    UiDriver::CloseModal(dlg, Vcl::Controls::mrCancel);
  });
  for (auto [source, inUse] : {std::pair{&querySource_, true}, {&plainSource, false}}) {
    SCOPED_TRACE(inUse ? "builder in use" : "builder not in use");
    open = inUse;
    shown = 0;
    ShowInGrid(source, 1);
    TDB_Filter f(nullptr);
    f.setDBGrid(grid_);
    ASSERT_TRUE(f.IsCurFieldFilterable());
    DB::CDB_Find find(grid_);
    find.getFind()->setFilter(&f);
    EXPECT_FALSE(find.Execute());
    EXPECT_EQ(shown, 1);
    find.getFind()->setFilter(nullptr);
    f.setDBGrid(nullptr);
    grid_->SetDataSource(nullptr);
  }
  plain.Close();
}

// Counts the managers it makes.
class CountingFilter : public TDB_Filter {
 public:
  using TDB_Filter::TDB_Filter;
  void CreateFilterManager(AFilterManager*& manager, AFilterDestination* destination) override {
    ++made;
    TDB_Filter::CreateFilterManager(manager, destination);
  }
  int made = 0;
};

// The table loses a column while the filter dialog is open; the filter on it is rejected, the
// query opens again on its old text with the new columns, and the manager no longer fits. It
// is rebuilt once the command that runs the dialog has ended, never under it, also when the
// command is a menu click opening the dialog and the layout changes more than once.
TEST_F(FilterTest, AManagerThatNoLongerFitsIsRebuiltWhenTheRunningCommandEnds) {
  for (bool fromMenu : {false, true}) {
    SCOPED_TRACE(fromMenu ? "menu click" : "Execute");
    errors_.clear();
    q_.Close();
    Data::Sqlite::TSQLiteConnection(tmp_.ufile("q.db"))
        .ExecScript(
            u"DROP TABLE IF EXISTS T; CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
            u"GRP INTEGER); INSERT INTO T VALUES (1, 'Anna', 1); INSERT INTO T VALUES (2, 'Bert', 1);"
            u"INSERT INTO T VALUES (3, 'Carl', 2);");
    q_.Open();
    CountingFilter f(nullptr);
    auto* edit = new TMenuItem(&form_);
    f.MenuItem_Edit = edit;
    f.setDataSource(&querySource_);
    f.AddOldCondition2(u"GRP", u"=", DB::ofctValue, u"1", u"AND", 0, false);
    ASSERT_TRUE(f.ApplyFilter(false));
    ASSERT_EQ(Ids(q_), "1,2");
    DB::AFilterManager* running = f.getFilterManager();
    ASSERT_EQ(f.made, 1);
    int shown = 0;
    const int script = ui_.OnModal(u"TDB_DLG_OldFilterGenerator", [&](TCustomForm* form) {
      auto* d = static_cast<TDB_DLG_OldFilterGenerator*>(form);
      ++shown;
      if (shown == 1) {
        UiDriver::Click(d->fBtn_More);
        DB::COldFilterConditionControls* row = d->getRow(d->GetRowCount() - 1);
        UiDriver::Select(row->getFieldBox(), u"NAME");
        UiDriver::Type(row->getValueEditor(), u"Anna");
        Data::Sqlite::TSQLiteConnection(tmp_.ufile("q.db")).ExecScript(u"ALTER TABLE T DROP COLUMN NAME;");
      } else {
        EXPECT_EQ(f.getFilterManager(), running) << "the manager lives while its dialog is shown";
        EXPECT_TRUE(f.IsRebuildPending());
        EXPECT_EQ(f.made, 1);
        EXPECT_EQ(q_.FindField(u"NAME"), nullptr) << "the query has its new columns";
        if (fromMenu) {
          // Another layout change while the rebuild waits.
          q_.Close();
          q_.Open();
          EXPECT_EQ(f.made, 1);
        }
      }
      UiDriver::Click(shown == 1 ? d->fBtn_Ok : d->fBtn_Cancel);
    });
    if (fromMenu)
      edit->Click();
    else
      EXPECT_FALSE(f.Execute());
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(f.made, 2) << "one rebuild after the command";
    EXPECT_FALSE(f.IsRebuildPending());
    EXPECT_TRUE(f.IsFilterValid());
    System::Classes::TStringList names;
    ASSERT_NE(f.getFilterManager(), nullptr);
    f.getFilterManager()->GetFieldNames(&names);
    EXPECT_EQ(S(names.CommaText()), "GRP,ID") << "the new manager knows the new columns";
    EXPECT_TRUE(q_.Active());
    EXPECT_EQ(Ids(q_), "1,2");

    // The rebuilt manager works: wired again, it filters on the remaining columns.
    EXPECT_TRUE(bool(edit->OnClick()));
    f.ClearFilter(false);
    f.AddOldCondition2(u"GRP", u"=", DB::ofctValue, u"2", u"AND", 0, false);
    EXPECT_TRUE(f.ApplyFilter(false));
    EXPECT_EQ(Ids(q_), "3");
    ui_.Remove(script);
  }
}

// A layout change outside any command rebuilds at once; one during a call of the component on
// its manager (a rejected filter reopens the query on a table that lost a column) rebuilds
// after the call.
TEST_F(FilterTest, ALayoutChangeRebuildsAtOnceOrAfterTheComponentsCall) {
  // The manager knows the fields it filters on once its dialog has been shown.
  const int cancel = ui_.OnModal(u"TDB_DLG_OldFilterGenerator", [](TCustomForm* form) {
    UiDriver::Click(static_cast<TDB_DLG_OldFilterGenerator*>(form)->fBtn_Cancel);
  });
  CountingFilter f(nullptr);
  f.setDataSource(&querySource_);
  f.AddOldCondition2(u"GRP", u"=", DB::ofctValue, u"1", u"AND", 0, false);
  ASSERT_TRUE(f.ApplyFilter(false));
  EXPECT_FALSE(f.Execute());
  ASSERT_EQ(f.made, 1);
  db_.Disconnect();
  Data::Sqlite::TSQLiteConnection(tmp_.ufile("q.db")).ExecScript(u"ALTER TABLE T DROP COLUMN NAME;");
  db_.Connect();
  q_.Open();
  EXPECT_EQ(f.made, 2);
  EXPECT_FALSE(f.IsRebuildPending());
  EXPECT_TRUE(f.IsFilterValid());
  EXPECT_EQ(Ids(q_), "1,2");

  EXPECT_FALSE(f.Execute());
  f.ClearFilter(false);
  ASSERT_EQ(f.made, 2);
  f.AddOldCondition2(u"GRP", u"=", DB::ofctValue, u"2", u"AND", 0, false);
  Data::Sqlite::TSQLiteConnection(tmp_.ufile("q.db")).ExecScript(u"ALTER TABLE T DROP COLUMN GRP;");
  EXPECT_FALSE(f.ApplyFilter(false)) << "rejected: the column is gone";
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(Ids(q_), "1,2,3");
  EXPECT_EQ(q_.FieldCount(), 1);
  EXPECT_EQ(f.made, 3);
  EXPECT_FALSE(f.IsRebuildPending());
  EXPECT_TRUE(f.IsFilterValid());
  ui_.Remove(cancel);
}

// A saved filter whose column is gone is clicked in the submenu: the database rejects it, the
// query opens again with its new columns and the manager that made the item no longer fits. It
// is rebuilt once the click has ended, and the new submenu lists the filter again.
TEST_F(FilterTest, ASavedFilterClickThatChangesTheLayoutRebuildsAfterTheClick) {
  CountingFilter f(nullptr);
  f.MenuItem_Selection = new TMenuItem(&form_);
  f.setFolderName(u"ClickRebuild");
  f.setDataSource(&querySource_);
  ASSERT_NE(f.getFilterManager(), nullptr);
  const int name = ui_.OnModal(u"TDLG_EditString", [](TCustomForm* form) {
    auto* d = static_cast<TDLG_EditString*>(form);
    UiDriver::Type(d->fEdit, u"Group one");
    UiDriver::Click(d->fBtn_Ok);
  });
  const int rows = ui_.OnModal(u"TDB_DLG_OldFilterGenerator", [](TCustomForm* form) {
    auto* d = static_cast<TDB_DLG_OldFilterGenerator*>(form);
    DB::COldFilterConditionControls* row = d->getRow(0);
    UiDriver::Select(row->getFieldBox(), u"GRP");
    UiDriver::Type(row->getValueEditor(), u"1");
    UiDriver::Click(d->fBtn_Ok);
  });
  UnicodeString saved;
  ASSERT_TRUE(f.getFilterManager()->NewFilter(saved, true));
  ui_.Remove(name);
  ui_.Remove(rows);
  ASSERT_EQ(f.MenuItem_Selection->Count(), 1);
  ASSERT_EQ(f.made, 1);

  Data::Sqlite::TSQLiteConnection(tmp_.ufile("q.db")).ExecScript(u"ALTER TABLE T DROP COLUMN GRP;");
  f.MenuItem_Selection->Items(0)->Click();
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(f.made, 2) << "one rebuild after the click";
  EXPECT_FALSE(f.IsRebuildPending());
  ASSERT_NE(f.getFilterManager(), nullptr);
  System::Classes::TStringList names;
  f.getFilterManager()->GetFieldNames(&names);
  EXPECT_EQ(S(names.CommaText()), "ID,NAME") << "the new manager knows the new columns";
  ASSERT_EQ(f.MenuItem_Selection->Count(), 1) << "the new manager's submenu";
  EXPECT_EQ(S(f.MenuItem_Selection->Items(0)->Caption()), "Group one");
  EXPECT_TRUE(q_.Active());
  EXPECT_EQ(Ids(q_), "1,2,3");
}

// A new filter is made in the dialog and saved under its name; the edit dialog shows its rows
// and saves the change; loading applies it.
TEST_F(FilterTest, NewAndEditDialogsRoundTrip) {
  ShowInGrid(&memSource_, 2);
  TDB_Filter f(nullptr);
  f.MenuItem_Selection = new TMenuItem(&form_);
  f.setFolderName(u"RoundTrip");
  f.setDBGrid(grid_);
  DB::COldFilterManager* m = Manager(f);
  ASSERT_NE(m, nullptr);
  ui_.OnModal(u"TDLG_EditString", [](TCustomForm* form) {
    auto* d = static_cast<TDLG_EditString*>(form);
    UiDriver::Type(d->fEdit, u"Second group");
    UiDriver::Click(d->fBtn_Ok);
  });
  std::string shownAtEdit;
  int dialogs = 0;
  ui_.OnModal(u"TDB_DLG_OldFilterGenerator", [&](TCustomForm* form) {
    auto* d = static_cast<TDB_DLG_OldFilterGenerator*>(form);
    ++dialogs;
    DB::COldFilterConditionControls* row = d->getRow(0);
    if (dialogs == 1) {
      UiDriver::Select(row->getFieldBox(), u"GRP");
      UiDriver::Type(row->getValueEditor(), u"2");
    } else {
      ASSERT_EQ(d->GetRowCount(), 1);
      shownAtEdit =
          S(row->getFieldBox()->Text()) + " " + S(row->getOpBox()->Text()) + " " + S(row->getValueEditor()->Text());
      UiDriver::Select(row->getOpBox(), u"unequal");
    }
    UiDriver::Click(d->fBtn_Ok);
  });
  UnicodeString name;
  ASSERT_TRUE(m->NewFilter(name, true));
  EXPECT_EQ(S(name), "Second group");
  const UnicodeString file = m->GetFileName(name);
  EXPECT_EQ(S(System::Sysutils::ExtractFileName(file)), "Secondgroup.ini");
  EXPECT_TRUE(std::filesystem::exists(S(file)));
  ASSERT_EQ(f.MenuItem_Selection->Count(), 1);
  EXPECT_EQ(Ids(mem_), "1,2,3") << "a new filter is saved, not applied";
  EXPECT_TRUE(f.IsEmpty());

  ASSERT_TRUE(m->EditFilter(name, true));
  EXPECT_EQ(shownAtEdit, "GRP equal 2");
  EXPECT_TRUE(f.IsEmpty()) << "the edit dialog works on a copy";
  ASSERT_TRUE(m->LoadFilter(name, true, true));
  EXPECT_EQ(Ids(mem_), "1,2");
  EXPECT_EQ(S(f.getFilterName()), "Second group");
  EXPECT_EQ(dialogs, 2);
}

}  // namespace
