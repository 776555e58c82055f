#include "db/controls/Ctl_dbnavigator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/controls/Db_old_sql_list_testdb.h"
#include "db/filter/C_db_filter.h"
#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using namespace Vcl::Dbctrls;
using System::UnicodeString;
using Vcl::UiDriver;

// A filter whose manager applies with the given result and counts the calls.
class StubManager : public DB::AFilterManager {
 public:
  StubManager(DB::AFilterDestination* d, int* applied, const bool* result)
      : AFilterManager(d), applied_(applied), result_(result) {}
  void Init(TDB_Filter*) override {}
  bool IsFilterValid(TDB_Filter*) const override { return true; }

 protected:
  bool DoApplyFilter(bool) override { return ++*applied_, *result_; }

 private:
  int* applied_;
  const bool* result_;
};

class StubFilter : public TDB_Filter {
 public:
  using TDB_Filter::TDB_Filter;
  int applied = 0;
  bool result = true;
  void CreateFilterManager(AFilterManager*& manager, AFilterDestination* destination) override {
    delete manager;
    manager = new StubManager(destination, &applied, &result);
  }
};

// What the navigator's events saw.
struct Events {
  std::vector<TNavigateBtn> clicks;
  bool allowClick = true;
  int clickExt = 0;
  bool actionDone = false;
  std::vector<EDataSetAction> actions;
  int refreshes = 0;
  void Click(System::TObject*, TNavigateBtn b) { clicks.push_back(b); }
  void ClickExt(System::TObject*, TNavigateBtn, bool& doAction) {
    ++clickExt;
    doAction = allowClick;
  }
  void Action(TDataSet*, EDataSetAction a, bool& done) {
    actions.push_back(a);
    done = actionDone;
  }
  void Refreshed(TDataSet*) { ++refreshes; }
};

// Items (ID, NAME) with three records under a navigator whose ten buttons are mirrored by
// menu items.
struct NavForm {
  Vcl::Forms::TForm form{nullptr};
  TClientDataSet items{nullptr};
  TDataSource* src;
  TCTL_DBNavigator* nav;
  std::vector<Vcl::Menus::TMenuItem*> menu;
  Events ev;

  NavForm() {
    items.FieldDefs().Add(u"ID", ftInteger);
    items.FieldDefs().Add(u"NAME", ftString, 20);
    items.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
      items.Append();
      items.Fields(0)->SetAsInteger(i);
      items.Fields(1)->SetAsString(u"n" + UnicodeString(i));
      items.Post();
    }
    items.First();
    items.SetAfterRefresh(TDataSetNotifyEvent(&ev, &Events::Refreshed));
    src = new TDataSource(&form);
    src->SetDataSet(&items);
    nav = new TCTL_DBNavigator(&form);
    nav->SetParent(&form);
    nav->SetBounds(0, 0, 200, 25);
    nav->SetDataSource(src);
    nav->SetOnClick(ENavClick(&ev, &Events::Click));
    for (int i = nbFirst; i <= nbRefresh; ++i) {
      menu.push_back(new Vcl::Menus::TMenuItem(&form));
      nav->setMenuItem(TNavigateBtn(i), menu.back());
    }
    nav->Loaded();
  }
  ~NavForm() { items.Close(); }
  int Id() { return items.Fields(0)->AsInteger(); }
};

// Refresh through a filter that applies: the filter does it once, the dataset is not
// refreshed again and OnClick reports it once. Otherwise the navigator's own refresh runs.
TEST(DBNavigator, RefreshGoesThroughTheFilterFirst) {
  struct Case {
    const char* what;
    bool withFilter;
    bool filterApplies;
    int refreshes;
  };
  for (const Case& c : {Case{"filter applies", true, true, 0}, Case{"filter does not apply", true, false, 1},
                        Case{"no filter", false, false, 1}}) {
    NavForm f;
    StubFilter* filter = nullptr;
    if (c.withFilter) {
      filter = new StubFilter(&f.form);
      filter->setDataSource(f.src);
      filter->result = c.filterApplies;
      f.nav->setFilter(filter);
    }
    f.form.Show();
    UiDriver::Click(f.nav->Buttons(nbRefresh));
    EXPECT_EQ(f.ev.refreshes, c.refreshes) << c.what;
    EXPECT_EQ(f.ev.clicks, std::vector<TNavigateBtn>{nbRefresh}) << c.what;
    if (filter && c.filterApplies) {
      EXPECT_EQ(filter->applied, 1) << c.what;
    }
    // A freed filter is forgotten; Refresh goes on without it.
    delete filter;
    EXPECT_EQ(f.nav->getFilter(), nullptr);
    UiDriver::Click(f.nav->Buttons(nbRefresh));
    EXPECT_EQ(f.ev.refreshes, c.refreshes + 1) << c.what;
    f.form.Hide();
  }
}

// OnClickExt clearing its flag stops everything; OnDataSetAction reporting done replaces
// the dataset action and the report.
TEST(DBNavigator, ClickExtVetoAndDataSetAction) {
  NavForm f;
  f.nav->setOnClickExt(FPTr_NavClickExt(&f.ev, &Events::ClickExt));
  f.form.Show();
  f.ev.allowClick = false;
  UiDriver::Click(f.nav->Buttons(nbNext));
  UiDriver::Click(f.nav->Buttons(nbRefresh));
  EXPECT_EQ(f.Id(), 1);
  EXPECT_EQ(f.ev.refreshes, 0);
  EXPECT_TRUE(f.ev.clicks.empty());
  EXPECT_EQ(f.ev.clickExt, 2);
  f.ev.allowClick = true;
  UiDriver::Click(f.nav->Buttons(nbNext));
  EXPECT_EQ(f.Id(), 2);

  f.nav->setOnDataSetAction(FPTr_DataSetAction(&f.ev, &Events::Action));
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  f.ev.actionDone = true;
  for (TNavigateBtn b : {nbInsert, nbEdit, nbDelete}) f.nav->BtnClickExt(b);
  EXPECT_EQ(f.ev.actions,
            (std::vector<EDataSetAction>{EDataSetAction::Insert, EDataSetAction::Edit, EDataSetAction::Delete}));
  EXPECT_EQ(f.items.State(), dsBrowse);
  EXPECT_EQ(f.items.RecordCount(), 3);
  EXPECT_TRUE(ui.Log().empty());
  EXPECT_EQ(f.ev.clicks, std::vector<TNavigateBtn>{nbNext});
  f.ev.actionDone = false;
  f.nav->BtnClickExt(nbEdit);
  EXPECT_EQ(f.items.State(), dsEdit);
  f.nav->BtnClickExt(nbNext);  // not an action of the event
  EXPECT_EQ(f.ev.actions.size(), 4u);
  f.form.Hide();
}

// Without UseDelTransaction the navigator's own question is asked; with it only the
// library's (Yes/No), and No deletes nothing and keeps OnClick for later clicks.
TEST(DBNavigator, DeleteQuestions) {
  QxTest::TempDir tmp;
  std::filesystem::create_directories(tmp.file("texts/en"));
  QxTest::WriteBytes(tmp.file("texts/en/db.ids"), "[ids_DB]\nIDS_DB_CONFIRMDELETE=Really delete this record?\n");
  ASSERT_TRUE(TVR_IDS::Load(tmp.upath() + u"texts", u"en"));
  {
    NavForm f;
    Vcl::ScriptedUiDriver ui;
    Vcl::ScopedUiDriver scope(&ui);
    ui.Push(Vcl::Controls::mrCancel);
    f.nav->BtnClickExt(nbDelete);
    EXPECT_EQ(f.items.RecordCount(), 3);
    ASSERT_EQ(ui.Log().size(), 1u);
    EXPECT_EQ(ui.Log()[0].text, u"Delete record?");

    f.nav->setUseDelTransaction(true);
    ui.ClearLog();
    ui.Push(Vcl::kIDNO);
    f.nav->BtnClickExt(nbDelete);
    EXPECT_EQ(f.items.RecordCount(), 3);
    ASSERT_EQ(ui.Log().size(), 1u);
    EXPECT_EQ(ui.Log()[0].text, u"Really delete this record?");
    EXPECT_EQ(ui.Log()[0].flags, 0x24);
    f.nav->BtnClickExt(nbNext);
    EXPECT_EQ(f.ev.clicks, (std::vector<TNavigateBtn>{nbDelete, nbNext}));

    ui.ClearLog();
    ui.Push(Vcl::kIDYES);
    f.nav->BtnClickExt(nbDelete);
    EXPECT_EQ(f.items.RecordCount(), 2);
    EXPECT_EQ(ui.Log().size(), 1u);  // the navigator's own question stayed out
    EXPECT_TRUE(f.nav->ConfirmDelete());
    EXPECT_EQ(f.ev.clicks, (std::vector<TNavigateBtn>{nbDelete, nbNext, nbDelete}));
  }
  TVR_IDS::Unload();
}

// Read-only hides the editing buttons and their menu items; entering twice and leaving
// brings back the set from before the first entry, at the same width.
TEST(DBNavigator, ReadOnlyModeEnteredTwiceAndLeft) {
  NavForm f;
  const TNavButtonSet before = TNavButtonSet() << nbFirst << nbNext << nbInsert << nbDelete << nbPost << nbRefresh;
  f.nav->SetVisibleButtons(before);
  f.nav->setReadOnly(true);
  f.nav->setReadOnly(true);
  EXPECT_TRUE(f.nav->getReadOnly());
  EXPECT_EQ(f.nav->VisibleButtons(), TNavButtonSet() << nbFirst << nbNext << nbRefresh);
  EXPECT_EQ(f.nav->Width(), 200);
  EXPECT_FALSE(f.menu[nbInsert]->Visible());
  EXPECT_TRUE(f.menu[nbNext]->Visible());
  f.nav->setReadOnly(false);
  EXPECT_EQ(f.nav->VisibleButtons(), before);
  EXPECT_EQ(f.nav->Width(), 200);
  EXPECT_TRUE(f.menu[nbInsert]->Visible());
  EXPECT_FALSE(f.menu[nbPrior]->Visible());
}

// Disabling all leaves Insert and Edit (and hidden buttons) as they are; enabling all
// enables every visible button. The menu items follow.
TEST(DBNavigator, AllButtonsEnabled) {
  NavForm f;
  f.items.Next();
  f.nav->SetVisibleButtons(f.nav->VisibleButtons() >> nbDelete);
  ASSERT_TRUE(f.nav->Buttons(nbDelete)->Enabled());
  f.nav->setAllButtonsEnabled(false);
  for (int i = nbFirst; i <= nbRefresh; ++i) {
    const bool kept = i == nbInsert || i == nbEdit || i == nbDelete;
    EXPECT_EQ(f.nav->Buttons(TNavigateBtn(i))->Enabled(), kept) << i;
    EXPECT_EQ(f.menu[size_t(i)]->Enabled(), kept) << i;
  }
  f.nav->Buttons(nbDelete)->SetEnabled(false);
  f.nav->setAllButtonsEnabled(true);
  for (int i = nbFirst; i <= nbRefresh; ++i) EXPECT_EQ(f.nav->Buttons(TNavigateBtn(i))->Enabled(), i != nbDelete) << i;
  f.nav->RefreshButtons();
  EXPECT_FALSE(f.nav->Buttons(nbPost)->Enabled());
  EXPECT_FALSE(f.menu[nbPost]->Enabled());
}

// The menu items do what their buttons do, follow their enabled state, and a freed item is
// forgotten.
TEST(DBNavigator, MenuItemsMirrorTheButtons) {
  NavForm f;
  EXPECT_FALSE(f.menu[nbFirst]->Enabled());
  EXPECT_TRUE(f.menu[nbLast]->Enabled());
  UiDriver::ClickMenu(f.menu[nbLast]);
  EXPECT_EQ(f.Id(), 3);
  EXPECT_TRUE(f.menu[nbFirst]->Enabled());
  EXPECT_FALSE(f.menu[nbLast]->Enabled());
  UiDriver::ClickMenu(f.menu[nbEdit]);
  EXPECT_EQ(f.items.State(), dsEdit);
  EXPECT_TRUE(f.menu[nbPost]->Enabled());
  UiDriver::ClickMenu(f.menu[nbCancel]);
  EXPECT_EQ(f.ev.clicks, (std::vector<TNavigateBtn>{nbLast, nbEdit, nbCancel}));
  delete f.menu[nbPost];
  EXPECT_EQ(f.nav->getMenuItem_Post(), nullptr);
  f.nav->setReadOnly(true);
  f.items.First();
  EXPECT_FALSE(f.menu[nbFirst]->Enabled());
}

TEST(DBNavigator, RegisteredOnTheDataPage) {
  Ctl_dbnavigator::Register();
  EXPECT_EQ(System::Classes::ComponentPage(TCTL_DBNavigator::StaticClass()), u"TVR_DB");
}

// The delete with UseDelTransaction on a real engine: a trigger refuses one row; its delete
// raises, the transaction is rolled back and the row stays; another row's delete is committed.
class NavigatorDeleteTest : public ::testing::TestWithParam<bool> {};

TEST_P(NavigatorDeleteTest, RefusedDeleteLeavesTheRow) {
  QxListTest::ListDb db(GetParam());
  db.Exec("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
  if (db.Firebird()) {
    db.Exec("CREATE EXCEPTION E_NODEL 'row 2 stays'");
    db.Exec("CREATE TRIGGER T_NODEL FOR T BEFORE DELETE AS BEGIN IF (OLD.ID = 2) THEN EXCEPTION E_NODEL; END");
  } else {
    db.Exec("CREATE TRIGGER T_NODEL BEFORE DELETE ON T WHEN OLD.ID = 2 BEGIN SELECT RAISE(ABORT, 'row 2 stays'); END");
  }
  db.Exec("INSERT INTO T (ID, NAME) VALUES (1, 'one')");
  db.Exec("INSERT INTO T (ID, NAME) VALUES (2, 'two')");
  db.Exec("INSERT INTO T (ID, NAME) VALUES (3, 'three')");

  Vcl::Forms::TForm form(nullptr);
  UDAC::TDB_Query& q = db.detail_;
  q.SQL()->SetText(u"select ID, NAME from T order by ID");
  q.SQLDelete()->SetText(u"delete from T where ID = :OLD_ID");
  q.Open();
  auto* src = new TDataSource(&form);
  src->SetDataSet(&q);
  auto* nav = new TCTL_DBNavigator(&form);
  nav->SetDataSource(src);
  nav->setUseDelTransaction(true);
  Events ev;
  nav->SetOnClick(ENavClick(&ev, &Events::Click));
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);

  ASSERT_TRUE(q.Locate(u"ID", 2, TLocateOptions()));
  ui.Push(Vcl::kIDYES);
  EXPECT_ANY_THROW(nav->BtnClickExt(nbDelete));
  EXPECT_TRUE(ev.clicks.empty());
  EXPECT_TRUE(nav->OnClick() != nullptr);  // the handler is back
  EXPECT_TRUE(nav->ConfirmDelete());

  q.Close();
  q.Open();
  ASSERT_TRUE(q.Locate(u"ID", 1, TLocateOptions()));
  ui.Push(Vcl::kIDYES);
  nav->BtnClickExt(nbDelete);
  EXPECT_EQ(ev.clicks, std::vector<TNavigateBtn>{nbDelete});
  q.Close();
  EXPECT_EQ(db.Rows("CAST(ID AS VARCHAR(5)) || ':' || NAME FROM T ORDER BY ID"), "2:two / 3:three");
}

INSTANTIATE_TEST_SUITE_P(Engines, NavigatorDeleteTest, ::testing::Values(false, true), QxListTest::EngineName);

}  // namespace
