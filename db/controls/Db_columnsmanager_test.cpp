// Named column layouts and their dialogs, offscreen and scripted through the UI driver: the
// column options dialog (names, hidden fields, sorting, transfer, colours), the layout
// manager's menus and operations over a SQLite query in a temporary user-data root, and the
// layout manager dialog.
#include "db/controls/Db_columnsmanager.h"

#include <gtest/gtest.h>

#include <QImage>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "db/access/Udac_database.h"
#include "db/controls/Db_columnsoptions.h"
#include "db/controls/Db_dlg_columnsoptions.h"
#include "db/controls/Db_dlg_columnsoptionsmanager.h"
#include "db/datasets/Db_fieldutils.h"
#include "db/datasets/Db_realquery.h"
#include "platform/data/Data_memtable.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_pathnames.h"
#include "testsupport/IQueryStub.h"
#include "testsupport/InstallTree.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/UiBoxes.h"
#include "ui/forms/Btl_dlg_editstring.h"

namespace {

using namespace Data::Db;
using DB::CDBColumnsManager;
using System::UnicodeString;
using Vcl::UiDriver;
using Vcl::Dbgrids::TColumn;
using Vcl::Dbgrids::TDBGrid;

std::string S(const UnicodeString& u) { return u.ToUtf8(); }

// The texts are short and distinct because the tests compare message boxes word for word:
// kIDS_Columns_Replace with the name "one" has to come out as "replace one?". Changing a text here
// means changing the expectations that quote it.
const char kTexts[] =
    "[ids_DB]\n"
    "DB_IDS_OK=OK\n"
    "DB_IDS_CANCEL=Cancel\n"
    "DB_IDS_HELP=Help\n"
    "kIDS_ColumnsTitle=Columns\n"
    "kIDS_ColumnsManagerTitle=Layouts\n"
    "kIDS_Columns_Selection=Layouts\n"
    "kIDS_Columns_Edit=Edit\n"
    "kIDS_Columns_Save=Save\n"
    "kIDS_Columns_SaveAs=Save as\n"
    "kIDS_Columns_Manager=Manager\n"
    "kIDS_Columns_NewCaption=New layout\n"
    "kIDS_Columns_SaveAsCaption=Save layout as\n"
    "kIDS_Columns_RenameCaption=Rename layout\n"
    "kIDS_Columns_DupCaption=Duplicate layout\n"
    "kIDS_Columns_Delete=delete %s?\n"
    "kIDS_Columns_Replace=replace %s?\n"
    "kIDS_Columns_Exists=%s exists\n"
    "kIDS_Columns_InvalidName=bad name %s\n"
    "kIDS_Columns_FileError=%s failed: %s\n";

using QxTest::Boxes;

// The UI: modal forms answered by scripts queued per form class; a name dialog still open
// after a close attempt is counted and cancelled.
class LayoutsUi : public ::testing::Test {
 protected:
  // The text file has to be on disk before TVR_IDS::Load reads it, and the modal handlers have to
  // be in place before a test opens a form. Each handler runs the scripts queued for its own form
  // class, first in, first out.
  LayoutsUi() : scope_(&ui_) {
    std::filesystem::create_directories(tree_.tmp().file("texts/en"));
    QxTest::WriteBytes(tree_.tmp().file("texts/en/db.ids"), kTexts);
    EXPECT_TRUE(TVR_IDS::Load(tree_.tmp().upath() + u"texts", u"en"));
    for (const char16_t* cls : {u"TDLG_EditString", u"TDBColumnsOptionsDLG", u"TDBColumnsOptionsManagerDLG"}) {
      const std::string key = S(cls);
      ui_.OnModal(cls, [this, key](Vcl::Forms::TCustomForm* form) {
        // The form is counted before the queue is checked, so shown_ also includes a dialog nobody
        // expected. Such a dialog fails the test and is cancelled, because a modal form left
        // without an answer would never return to its caller.
        auto& queue = scripts_[key];
        ++shown_[key];
        if (queue.empty()) {
          ADD_FAILURE() << "no script for " << key;
          UiDriver::CloseModal(form, mrCancel);
          return;
        }
        // The script leaves the queue before it runs. It may open further forms itself, and one of
        // the same class must get the next script, not this one again.
        auto script = queue.front();
        queue.pop_front();
        script(form);
      });
    }
    // This is how a refused name becomes visible: the form did not close on OK, so stayed_ goes up
    // and Cancel ends the modal call. Tests read stayed_ as a running total, not as a count per
    // dialog.
    ui_.OnProcessMessages(u"TDLG_EditString", 1, [this](Vcl::Forms::TCustomForm* form) {
      ++stayed_;
      UiDriver::Click(static_cast<TDLG_EditString*>(form)->fBtn_Cancel);
    });
  }
  ~LayoutsUi() override { TVR_IDS::Unload(); }

  // Queues a script for one form class. Queues of different classes are independent, so a Name()
  // followed by an Options() does not check which of the two dialogs comes first.
  template <class F>
  void On(const char* cls, F script) {
    scripts_[cls].push_back([script](Vcl::Forms::TCustomForm* f) { script(f); });
  }
  // The name dialog: the OK button's state seen, then typed and OK (or Cancel when OK is off).
  void Name(const UnicodeString& text, bool* okEnabled = nullptr) {
    // okEnabled is written while the dialog is open, so the variable behind it must outlive the
    // operation that shows the form. The button is read after typing, since the text decides its
    // state.
    On("TDLG_EditString", [text, okEnabled](Vcl::Forms::TCustomForm* f) {
      auto* d = static_cast<TDLG_EditString*>(f);
      UiDriver::Type(d->fEdit, text);
      if (okEnabled) *okEnabled = d->fBtn_Ok->Enabled();
      UiDriver::Click(d->fBtn_Ok->Enabled() ? d->fBtn_Ok : d->fBtn_Cancel);
    });
  }
  // The script runs before the closing button is clicked, so what it ticks or transfers happens
  // while the dialog is still open. With ok false the dialog is cancelled after the script has
  // run.
  void Options(bool ok, std::function<void(TDBColumnsOptionsDLG*)> script = {}) {
    On("TDBColumnsOptionsDLG", [ok, script](Vcl::Forms::TCustomForm* f) {
      auto* d = static_cast<TDBColumnsOptionsDLG*>(f);
      if (script) script(d);
      UiDriver::Click(ok ? d->fOkButton : d->fCancelbutton);
    });
  }

  QxTest::InstallTree tree_;
  // Declared before scope_, which keeps a pointer to it. Members are destroyed in reverse order,
  // so the scope ends while the driver still exists.
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  std::map<std::string, std::deque<std::function<void(Vcl::Forms::TCustomForm*)>>> scripts_;
  std::map<std::string, int> shown_;
  int stayed_ = 0;
};

// ---------------------------------------------------------------------------
// The options dialog over a memory table whose query interface marks HIDDEN as hidden.

struct HidingQuery : QxTest::IQueryStub {
  // Only HIDDEN and CITY are known to this query; ID, F_NAME and ZIP return false. The dialog must
  // still list those, so a field without information counts as not hidden.
  bool GetRoFieldInfoOf(const UnicodeString& name, DB::CFieldInfo& info) override {
    info.Hidden = name == u"HIDDEN";
    return name == u"HIDDEN" || name == u"CITY";
  }
};

class OptionsDialog : public LayoutsUi {
 protected:
  // Builds a grid whose columns differ from the table's fields in order, number and caption, so a
  // test can tell which of the two a value came from. form_ owns the table, the source and the
  // grid.
  OptionsDialog() {
    form_.SetName(u"FormB");
    table_ = new TkbmMemTable(&form_);
    for (const char16_t* f : {u"ID", u"F_NAME", u"CITY", u"HIDDEN", u"ZIP"}) table_->FieldDefs().Add(f, ftString, 10);
    table_->Open();
    table_->Append();
    table_->FieldByName(u"ID")->SetAsString(u"1");
    table_->Post();
    source_ = new TDataSource(&form_);
    source_->SetDataSet(table_);
    grid_ = new TDBGrid(&form_);
    grid_->SetName(u"Grid");
    grid_->SetDataSource(source_);
    grid_->Columns()->SetState(Vcl::Dbgrids::csCustomized);
    // Grid order ID, CITY, HIDDEN, F_NAME ("Name"); ZIP has no column.
    delete grid_->Columns()->Items(4);
    // After the deletion the columns are ID, F_NAME, CITY, HIDDEN. Moving column 1 to 3 shifts
    // CITY to 1 and HIDDEN to 2, which gives the positions the tests expect in brackets.
    grid_->Columns()->Items(1)->SetIndex(3);
    grid_->Columns()->Items(3)->Title()->SetCaption(u"Name");
    query_.DataSet = table_;
    DB::AIQuery::Register(table_, &query_);
  }
  // The registration is taken back while both sides exist: query_ is destroyed before form_, which
  // owns table_, so the table would otherwise stay registered with a dead query.
  ~OptionsDialog() override { DB::AIQuery::Register(table_, nullptr); }
  // The dialog is made on first use and then kept, so a second Execute in a test runs on the same
  // object. That shows whether state such as Applied is set anew by each run.
  TDBColumnsOptionsDLG* Dialog() {
    if (!dialog_) {
      dialog_ = std::make_unique<TDBColumnsOptionsDLG>(nullptr);
      dialog_->AfterConstruction();
    }
    return dialog_.get();
  }
  // Item texts with check marks ("+"/"-"), joined by " | ".
  static std::string Items(TDBColumnsOptionsDLG* d) {
    std::string s;
    for (int i = 0; i < d->fCheckListBox->Items()->Count(); ++i)
      s += std::string(i ? " | " : "") + std::string(d->fCheckListBox->Checked(i) ? "+" : "-") +
           S(d->fCheckListBox->Items()->Strings(i));
    return s;
  }
  // Looks a column up by field, because transfers and layouts move columns and a fixed position
  // would soon mean another one. The result is null for a field without a column, such as ZIP, and
  // the callers use it unchecked.
  TColumn* Col(const char16_t* field) {
    for (int i = 0; i < grid_->Columns()->Count(); ++i)
      if (grid_->Columns()->Items(i)->FieldName() == field) return grid_->Columns()->Items(i);
    return nullptr;
  }

  TComponent form_{nullptr};
  TkbmMemTable* table_;
  TDataSource* source_;
  TDBGrid* grid_;
  HidingQuery query_;
  std::unique_ptr<TDBColumnsOptionsDLG> dialog_;
};

// One script walks through the display modes and the sorting, and the texts it collects are
// compared after Execute returns. The gap at 2 in the lists is HIDDEN's place; ZIP has no column
// and shows its field position, 4.
TEST_F(OptionsDialog, NamesModesSortingAndHiddenFields) {
  std::string plain, both, sorted, byField, unsorted;
  Options(true, [&](TDBColumnsOptionsDLG* d) {
    plain = Items(d);
    UiDriver::ClickMenu(d->fMode_DisplayAndFieldName_Menu);
    both = Items(d);
    // Unticked while item 1 is still CITY. Sorting then moves CITY to item 0, so the later lists
    // prove that the tick travels with the field and not with the row.
    d->fCheckListBox->SetChecked(1, false);  // CITY
    UiDriver::Check(d->fSortingCheckBox, true);
    sorted = Items(d);
    // Sorting uses the text shown: as "Name" the field comes after ID, as "F_NAME" it comes before
    // it. Changing the mode while sorting is on must therefore reorder the list.
    UiDriver::ClickMenu(d->fMode_FieldName_Menu);
    byField = Items(d);
    UiDriver::Check(d->fSortingCheckBox, false);
    unsorted = Items(d);
  });
  ASSERT_TRUE(Dialog()->Execute(grid_, u"info"));
  EXPECT_EQ(plain, "+ID  (0) | +CITY  (1) | +Name  (3) | -ZIP  (4)")
      << "hidden field left out, missing one added unticked";
  EXPECT_EQ(both, "+ID [ID ]  (0) | +CITY [CITY ]  (1) | +Name [F_NAME ]  (3) | -ZIP [ZIP ]  (4)");
  EXPECT_EQ(sorted, "-CITY [CITY ]  (1) | +ID [ID ]  (0) | +Name [F_NAME ]  (3) | -ZIP [ZIP ]  (4)");
  EXPECT_EQ(byField, "-CITY  (1) | +F_NAME  (3) | +ID  (0) | -ZIP  (4)");
  EXPECT_EQ(unsorted, "+ID  (0) | -CITY  (1) | +F_NAME  (3) | -ZIP  (4)") << "grid order back";
  EXPECT_FALSE(Col(u"CITY")->Visible());
  EXPECT_TRUE(Col(u"HIDDEN")->Visible()) << "a hidden field keeps its visibility";
  EXPECT_TRUE(Dialog()->Applied);
}

TEST_F(OptionsDialog, HideAllKeepsHiddenFieldsAndAGridWithoutQueryIsRefused) {
  Options(true, [](TDBColumnsOptionsDLG* d) { UiDriver::Click(d->fAllOffbutton); });
  ASSERT_TRUE(Dialog()->Execute(grid_, u""));
  EXPECT_FALSE(Col(u"ID")->Visible());
  EXPECT_TRUE(Col(u"HIDDEN")->Visible());

  // Without a registered interface the call that takes only a grid must return false at once. No
  // script is queued for it, so a dialog appearing here would also fail through the modal handler.
  DB::AIQuery::Register(table_, nullptr);
  EXPECT_FALSE(Dialog()->Execute(grid_, u""));
  EXPECT_EQ(shown_["TDBColumnsOptionsDLG"], 1) << "not shown without a query interface";
  // The overload with a caller's layout does open without the interface, but with an empty list.
  // The false it returns comes from the Cancel click.
  DB::CDBColumnsOptions layout(grid_);
  Options(false, [](TDBColumnsOptionsDLG* d) { EXPECT_EQ(d->fCheckListBox->Items()->Count(), 0); });
  EXPECT_FALSE(Dialog()->Execute(grid_, layout, u""));
  DB::AIQuery::Register(table_, &query_);
}

TEST_F(OptionsDialog, TransferThenCancelChangesTheGridButNotTheLayout) {
  DB::CDBColumnsOptions layout(grid_);
  // ID stands at 0 in the grid, so a position of 2 can reach it only if the transfer applies the
  // stored layout.
  layout.Columns.Find(u"ID")->Index = 2;
  Options(false, [](TDBColumnsOptionsDLG* d) {
    d->fCheckListBox->SetChecked(1, false);  // CITY
    UiDriver::Click(d->fTransferButton);
  });
  EXPECT_FALSE(Dialog()->Execute(grid_, layout, u""));
  // Applied tells that the grid was changed, not that the dialog was accepted: the transfer sets
  // it although Cancel follows.
  EXPECT_TRUE(Dialog()->Applied);
  EXPECT_FALSE(Col(u"CITY")->Visible());
  EXPECT_EQ(Col(u"ID")->Index(), 2) << "the stored position applied";
  EXPECT_TRUE(layout.Find(u"CITY")->Visible) << "the caller's layout untouched";

  Options(true, [](TDBColumnsOptionsDLG* d) { d->fCheckListBox->SetChecked(0, false); });
  ASSERT_TRUE(Dialog()->Execute(grid_, layout, u""));
  EXPECT_FALSE(layout.Find(u"CITY")->Visible) << "the list's state written back";
  // With a caller's layout, OK writes to that layout and leaves the grid alone. Applied is
  // therefore false again after this run, which had no transfer, although the run before left it
  // true.
  EXPECT_FALSE(Dialog()->Applied);
}

TEST_F(OptionsDialog, AChosenColourShowsAtOnce) {
  QImage before, after;
  int colour = 0;
  // An ASSERT inside the script leaves only the script. Options() then still clicks OK, so the
  // modal call ends even after a failed grab.
  Options(true, [&](TDBColumnsOptionsDLG* d) {
    d->fCheckListBox->SetItemIndex(1);
    ASSERT_TRUE(UiDriver::Grab(d, tree_.tmp().ufile("before.png")));
    // The answer is queued before the menu click, because the click opens the colour dialog and
    // returns only when that is closed. Colours are stored with red in the lowest byte, so 255 is
    // red alone.
    ui_.PushText(mrOk, u"255");  // pure red
    UiDriver::ClickMenu(d->fSetColorMenu);
    ASSERT_TRUE(UiDriver::Grab(d, tree_.tmp().ufile("after.png")));
    colour = d->Options.Find(u"CITY")->Color;
    UiDriver::ClickMenu(d->fClearColorsMenu);
    UiDriver::ClickMenu(d->fSetColorMenu);  // cancelled (nothing queued): stays cleared
  });
  ASSERT_TRUE(Dialog()->Execute(grid_, u""));
  EXPECT_EQ(colour, 255);
  // Clearing has to bring the column back to its default colour, not store that default as a
  // colour of its own.
  EXPECT_FALSE(Col(u"CITY")->IsColorStored());
  // Counts exact matches only, so blended pixels at the edges of text do not add to the result.
  // The limit of 100 asks for a filled area rather than a few stray pixels.
  auto reds = [](const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == qRgb(255, 0, 0)) ++n;
    return n;
  };
  before.load(QString::fromStdString(tree_.tmp().file("before.png")));
  after.load(QString::fromStdString(tree_.tmp().file("after.png")));
  EXPECT_EQ(reds(before), 0);
  EXPECT_GT(reds(after), 100) << "the item's background";
}

// ---------------------------------------------------------------------------
// The manager over a SQLite query.

class Manager : public LayoutsUi {
 protected:
  // The order matters: the database file exists before the connection opens it, the query finds
  // the connection through the shared name CM, and the query is open on P before the grid and the
  // manager are attached to it.
  Manager() {
    file_ = tree_.tmp().file("p.db");
    QxTest::SqliteCli(file_,
                      "CREATE TABLE P (K_ID INTEGER PRIMARY KEY, F_NAME VARCHAR(20), CITY VARCHAR(20));"
                      "CREATE TABLE Q (K_ID INTEGER PRIMARY KEY, ZIP VARCHAR(5));"
                      "INSERT INTO P VALUES (1, 'a', 'x');");
    db_.SetProviderName(u"SQLite");
    db_.SetDatabase(UnicodeString(System::UTF8String(file_.c_str())));
    db_.setDatabaseName(u"CM");
    db_.Connect();
    form_.SetName(u"FormC");
    q_ = new DB::TDB_RealQuery(&form_);
    q_->setDatabaseName(u"CM");
    Table(u"P");
    source_ = new TDataSource(&form_);
    source_->SetDataSet(q_);
    grid_ = new TDBGrid(&form_);
    grid_->SetName(u"Grid");
    grid_->SetDataSource(source_);
    popup_ = new Vcl::Menus::TPopupMenu(&form_);
    manager_ = std::make_unique<CDBColumnsManager>(grid_);
  }
  // The manager works on the grid, which form_ owns, so it goes first. The query is closed before
  // its connection is.
  ~Manager() override {
    manager_.reset();
    q_->Close();
    db_.Disconnect();
  }
  // Switches the query to another table with the query closed during the change. The table name is
  // also the key of the layout folder, so this moves the manager to another set of layouts.
  void Table(const char16_t* table) {
    q_->Close();
    q_->BeginSQLChange();
    q_->setSQL_Table(table);
    q_->EndSQLChange(false);
    q_->Open();
  }
  bool Exists(const char16_t* name) { return BTL::FileExists(manager_->GetFileName(name)); }
  std::string Names() {
    System::Classes::TStringList list;
    manager_->GetNames(&list);
    return S(list.CommaText());
  }
  // Captions of the selection submenu ("*" before the checked one), "off" when disabled.
  std::string Selection(Vcl::Menus::TMenuItem* sub) {
    // An "off" is followed by a comma when entries exist, as in "off,a". A plain "off" thus means
    // that the submenu is both disabled and empty.
    std::string s = sub->Enabled() ? "" : "off";
    for (int i = 0; i < sub->Count(); ++i)
      s += std::string(s.empty() ? "" : ",") + std::string(sub->Items(i)->Checked() ? "*" : "") +
           S(sub->Items(i)->Caption());
    return s;
  }

  std::string file_;
  TUDAC_Database db_{nullptr};
  TComponent form_{nullptr};
  DB::TDB_RealQuery* q_;
  TDataSource* source_;
  TDBGrid* grid_;
  Vcl::Menus::TPopupMenu* popup_;
  std::unique_ptr<CDBColumnsManager> manager_;
};

TEST_F(Manager, MenuBlocksAndApplyingFromTheSelection) {
  auto* extra = new Vcl::Menus::TMenuItem(&form_);
  auto* existing = new Vcl::Menus::TMenuItem(&form_);
  existing->SetCaption(u"Copy");
  popup_->Items()->Add(existing);
  // The same block of items is built in two places, under this item and in the popup. Their
  // selection submenus have to agree whichever of them is clicked.
  manager_->MenuItem = extra;
  manager_->InitMenus();
  manager_->InitMenus(popup_);
  manager_->InitMenus(popup_);  // built once
  EXPECT_EQ(S(manager_->Path), S(BTL::GetUserDBColumnsPath()) + "P/");
  ASSERT_EQ(extra->Count(), 5);
  // One existing item, one separator and five entries make 7; a second build by the repeated call
  // would give more.
  ASSERT_EQ(popup_->Items()->Count(), 7) << "separator after the existing item";
  EXPECT_TRUE(popup_->Items()->Items(1)->IsLine());
  std::string captions;
  for (int i = 0; i < 5; ++i) captions += S(extra->Items(i)->Caption()) + ";";
  EXPECT_EQ(captions, "Layouts;Edit;Save;Save as;Manager;");
  EXPECT_EQ(Selection(manager_->MenuSelectionItem), "off");
  EXPECT_EQ(Selection(manager_->PopupSelectionItem), "off");

  grid_->Columns()->SetState(Vcl::Dbgrids::csCustomized);
  // Column 2 is CITY. It is off in layout b and on in layout a, so choosing b afterwards has a
  // visible effect on the grid.
  grid_->Columns()->Items(2)->SetVisible(false);
  manager_->Save(u"b");
  grid_->Columns()->Items(2)->SetVisible(true);
  manager_->Save(u"a");
  manager_->Refresh();
  EXPECT_EQ(Selection(manager_->PopupSelectionItem), "*a,b");
  // The names are listed in order, not by time of saving, so item 1 is b although b was saved
  // first. The click goes to one menu, and the check mark must move in both.
  UiDriver::ClickMenu(manager_->MenuSelectionItem->Items(1));
  EXPECT_EQ(S(manager_->SelectedName), "b");
  EXPECT_FALSE(grid_->Columns()->Items(2)->Visible());
  EXPECT_EQ(Selection(manager_->MenuSelectionItem), "a,*b");
  EXPECT_EQ(Selection(manager_->PopupSelectionItem), "a,*b");

  // Only the folder's own files are layouts.
  std::filesystem::create_directories(S(manager_->Path) + "sub");
  // Each of the two files breaks one condition: this one has the right extension in the wrong
  // folder, the next the right folder with the wrong extension.
  QxTest::WriteBytes(S(manager_->Path) + "sub/c.json", "{}");
  QxTest::WriteBytes(S(manager_->Path) + "notes.txt", "x");
  EXPECT_EQ(Names(), "a,b");
}

TEST_F(Manager, SaveAsAsksBeforeReplacingAndNoKeepsTheDialog) {
  manager_->InitMenus(popup_);
  manager_->Save(u"one");
  manager_->Save(u"two");
  Name(u"one");
  // Answers the replace question. No returns to the name dialog, which stays open until the
  // fixture cancels it, so stayed_ is 1 and the selection remains "two".
  ui_.Push(IDNO);
  manager_->DoSaveAsMenuClick(nullptr);
  EXPECT_EQ(stayed_, 1);
  EXPECT_EQ(Boxes(ui_), "replace one?");
  EXPECT_EQ(S(manager_->SelectedName), "two");

  bool okEnabled = true;
  // The dialog starts with the selected name, "two", and names are compared without regard to
  // case. OK stays off, Name() clicks Cancel, and stayed_ does not change because no close was
  // refused.
  Name(u"TWO", &okEnabled);
  manager_->DoSaveAsMenuClick(nullptr);
  EXPECT_FALSE(okEnabled) << "the start name in another case";

  // Unlike the start name, this one leaves OK enabled and is refused only on closing, which is why
  // stayed_ goes to 2.
  Name(u"a/b");
  manager_->DoSaveAsMenuClick(nullptr);
  EXPECT_EQ(stayed_, 2) << "an invalid name keeps the dialog";

  Name(u"one");
  ui_.Push(IDYES);
  manager_->DoSaveAsMenuClick(nullptr);
  EXPECT_EQ(S(manager_->SelectedName), "one");
  EXPECT_EQ(Selection(manager_->PopupSelectionItem), "*one,two");
}

TEST_F(Manager, NewSavesTheEditedLayoutWithoutSelectingIt) {
  // A selection without a file is enough here: New must neither touch it nor replace it with
  // "fresh".
  manager_->SelectedName = u"keep";
  Name(u"fresh");
  Options(true, [](TDBColumnsOptionsDLG* d) { d->fCheckListBox->SetChecked(0, false); });
  UnicodeString name;
  ASSERT_TRUE(manager_->New(name, true));
  EXPECT_EQ(S(name), "fresh");
  EXPECT_EQ(S(manager_->SelectedName), "keep");
  // Reads the file back instead of asking the manager, so the test proves what was written. K_ID
  // is item 0, the one unticked.
  DB::CDBColumnsOptions saved;
  ASSERT_TRUE(saved.Load(manager_->GetFileName(u"fresh")));
  EXPECT_FALSE(saved.Find(u"K_ID")->Visible);

  // The name is accepted before the options are cancelled. A file written between the two dialogs
  // would have to be gone again.
  Name(u"never");
  Options(false);
  EXPECT_FALSE(manager_->New(name, true));
  EXPECT_FALSE(Exists(u"never"));
}

TEST_F(Manager, RenameRefusesExistingNamesAndReportsAFailedMove) {
  manager_->Save(u"x");
  manager_->Save(u"y");
  UnicodeString name = u"y";
  Name(u"x");
  // Renaming does not offer to replace, as saving under a name does: an existing target is refused
  // with a message and the dialog stays open.
  EXPECT_FALSE(manager_->Rename(name, true));
  EXPECT_EQ(stayed_, 1);
  EXPECT_EQ(Boxes(ui_), "x exists");

  bool okEnabled = true;
  Name(u"Y", &okEnabled);
  EXPECT_FALSE(manager_->Rename(name, true));
  EXPECT_FALSE(okEnabled);

  Name(u"z");
  ASSERT_TRUE(manager_->Rename(name, true));
  EXPECT_EQ(S(name), "z");
  EXPECT_EQ(S(manager_->SelectedName), "z") << "the selected layout renamed with it";
  EXPECT_FALSE(Exists(u"y"));
  EXPECT_TRUE(Exists(u"z"));

  // The file went away behind the manager's back: the move fails and says so.
  std::filesystem::remove(S(manager_->GetFileName(u"z")));
  // The box log still holds "x exists" from the first attempt, and the check below looks at the
  // beginning of the whole log.
  ui_.ClearLog();
  Name(u"w");
  EXPECT_FALSE(manager_->Rename(name, true));
  EXPECT_EQ(S(name), "z");
  EXPECT_EQ(S(manager_->SelectedName), "z");
  // Only the start is compared, since the rest is an error text that depends on the system. A
  // match at position 0 means "begins with".
  EXPECT_EQ(Boxes(ui_).rfind("z failed: ", 0), 0u) << Boxes(ui_);
}

TEST_F(Manager, DuplicateCancelledLeavesNoFileAndDeleteClearsOnlyItsSelection) {
  manager_->Save(u"base");
  // Gives the source an owner, so that the -1 read from the copy below shows that a duplicate does
  // not inherit it.
  manager_->SetOwnerUserNoOf(u"base", 5);
  UnicodeString name = u"base";
  Name(u"copy");
  Options(false);
  EXPECT_FALSE(manager_->Dup(name, true));
  EXPECT_FALSE(Exists(u"copy"));
  EXPECT_EQ(S(name), "base");

  Name(u"copy");
  Options(true);
  ASSERT_TRUE(manager_->Dup(name, true));
  EXPECT_EQ(S(name), "copy");
  DB::CDBColumnsOptions copy;
  ASSERT_TRUE(copy.Load(manager_->GetFileName(u"copy")));
  EXPECT_EQ(copy.OwnerUserNo, -1);

  // Editing with a transfer selects the layout; without one it only saves.
  manager_->SelectedName = UnicodeString();
  Options(true);
  ASSERT_TRUE(manager_->Edit(u"copy", false));
  EXPECT_EQ(S(manager_->SelectedName), "");
  Options(true, [](TDBColumnsOptionsDLG* d) {
    d->fCheckListBox->SetChecked(1, false);
    UiDriver::Click(d->fTransferButton);
  });
  ASSERT_TRUE(manager_->Edit(u"copy", false));
  EXPECT_EQ(S(manager_->SelectedName), "copy");
  EXPECT_FALSE(grid_->Columns()->Items(1)->Visible());
  // The object is used again after the earlier load. Loading clears the column map first, so
  // nothing from the first read can satisfy the check.
  ASSERT_TRUE(copy.Load(manager_->GetFileName(u"copy")));
  EXPECT_FALSE(copy.Find(u"F_NAME")->Visible) << "the edited layout saved";

  manager_->SelectedName = u"base";
  ui_.Push(IDNO);
  // The last argument turns the question on. The call for "base" further down passes false and
  // needs no queued answer.
  EXPECT_FALSE(manager_->Delete(u"copy", true, true));
  EXPECT_TRUE(Exists(u"copy"));
  ui_.Push(IDYES);
  EXPECT_TRUE(manager_->Delete(u"copy", true, true));
  // Deleting a layout that is not selected leaves the selection alone; deleting the selected one,
  // two lines on, empties it.
  EXPECT_EQ(S(manager_->SelectedName), "base");
  EXPECT_TRUE(manager_->Delete(u"base", true, false));
  EXPECT_EQ(S(manager_->SelectedName), "");
  EXPECT_EQ(Names(), "");
}

TEST_F(Manager, AnotherTableGivesAnotherFolder) {
  manager_->InitMenus(popup_);
  manager_->Save(u"p1");
  manager_->GridLayoutChanged();  // same table: nothing
  EXPECT_EQ(S(manager_->SelectedName), "p1");
  Table(u"Q");
  // Makes the columns customized, so that the default state found after GridLayoutChanged shows a
  // real reset.
  grid_->Columns()->SetState(Vcl::Dbgrids::csCustomized);
  manager_->GridLayoutChanged();
  EXPECT_EQ(S(manager_->SelectedName), "");
  EXPECT_EQ(grid_->Columns()->State(), Vcl::Dbgrids::csDefault);
  EXPECT_EQ(S(manager_->Path), S(BTL::GetUserDBColumnsPath()) + "Q/");
  EXPECT_EQ(Selection(manager_->PopupSelectionItem), "off");
  // Q's folder was empty until now. Once saved, q1 appears alone, so the layouts of P do not leak
  // into this menu.
  manager_->Save(u"q1");
  manager_->Update();
  EXPECT_EQ(Selection(manager_->PopupSelectionItem), "*q1");
}

TEST_F(Manager, ManagerDialogButtonsFollowTheSelection) {
  std::string empty, afterDup, afterDelete;
  int optionsShown = 0;
  On("TDBColumnsOptionsManagerDLG", [&](Vcl::Forms::TCustomForm* f) {
    auto* d = static_cast<TDBColumnsOptionsManagerDLG*>(f);
    // The digits follow the button order in the loop. "10000011" means that only New, Ok and Help
    // are enabled, the state without a selection.
    auto state = [d] {
      std::string s = S(d->fNamesListBox->Items()->CommaText()) + " sel=" + S(d->GetSelectedName()) + " on=";
      for (TButton* b : {d->fBtn_New, d->fBtn_Edit, d->fBtn_Rename, d->fBtn_Dup, d->fBtn_Apply, d->fBtn_Delete,
                         d->fBtn_Ok, d->fBtn_Help})
        s += b->Enabled() ? "1" : "0";
      return s;
    };
    empty = state();
    UiDriver::DoubleClick(d->fNamesListBox);  // nothing selected: no dialog
    // Read before New and Dup run, because those open the options dialog on purpose and would
    // raise the count.
    optionsShown = shown_["TDBColumnsOptionsDLG"];
    // These scripts are queued from inside a running script. That works because the nested forms
    // take theirs from the queues of their own classes while the manager dialog is open.
    Name(u"n1");
    Options(true);
    UiDriver::Click(d->fBtn_New);
    // Dup needs a source: n1 is selected after New, and n2 takes over the selection once it has
    // been made.
    Name(u"n2");
    Options(true);
    UiDriver::Click(d->fBtn_Dup);
    afterDup = state();
    ui_.Push(IDYES);
    UiDriver::Click(d->fBtn_Delete);
    afterDelete = state();
    UiDriver::Click(d->fBtn_Ok);
  });
  manager_->DoManagerClick(nullptr);
  EXPECT_EQ(empty, " sel= on=10000011");
  EXPECT_EQ(optionsShown, 0);
  EXPECT_EQ(afterDup, "n1,n2 sel=n2 on=11111111");
  EXPECT_EQ(afterDelete, "n1 sel= on=10000011");
  EXPECT_EQ(Boxes(ui_), "delete n2?");
}

}  // namespace
