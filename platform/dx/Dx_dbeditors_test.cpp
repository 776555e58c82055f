/*
 * Runs the database-bound navigator, grid and lookup combos against a real SQLite file and checks
 * what they show together with the dataset underneath. The fixture links navigator and grid view
 * to one data source, so a click on a button moves the query and shows up as the view's focused
 * record. The lookup tests follow values both ways between key, shown text and field. The last two
 * tests build their own form, for destruction order and class identity.
 */
#include "platform/dx/Dx_dbeditors.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/data/Data_sqlite.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Cxnavigator;
using Cxdbnavigator::TcxDBNavigator;
using Cxdblookupcombobox::TcxDBLookupComboBox;
using Cxdblookupcombobox::TcxLookupComboBox;
using Data::Db::TDataSource;
using Data::Sqlite::TSQLiteConnection;
using Data::Sqlite::TSQLiteQuery;
using System::UnicodeString;
using System::Variant;
using Vcl::UiDriver;

// A form with a navigator and a grid over five rows, and a lookup list of three.
class DxDbEditorsFixture : public ::testing::Test {
 protected:
  // The query is opened last, after navigator and view have the data source, so each test starts
  // with both linked to an open dataset at record 1.
  void SetUp() override {
    db_ = std::make_shared<TSQLiteConnection>(tmp_.ufile("n.db"));
    db_->ExecScript(
        u"CREATE TABLE R (id INTEGER, colName TEXT);"
        u"INSERT INTO R VALUES (1, 'one'); INSERT INTO R VALUES (2, 'two'); INSERT INTO R VALUES (3, 'three');"
        u"INSERT INTO R VALUES (4, 'four'); INSERT INTO R VALUES (5, 'five');"
        u"CREATE TABLE L (k_ID INTEGER, ColValue TEXT, ColNote TEXT);"
        u"INSERT INTO L VALUES (1, '6', 'six'); INSERT INTO L VALUES (2, '10', 'ten');"
        u"INSERT INTO L VALUES (3, '25', 'twenty-five');");
    form_.SetBounds(0, 0, 480, 300);
    query_ = new TSQLiteQuery(&form_, db_, u"select * from R order by id");
    source_ = new TDataSource(&form_);
    source_->SetDataSet(query_);
    nav_ = new TcxDBNavigator(&form_);
    nav_->SetName(u"cxDBNavigator");
    nav_->SetParent(&form_);
    nav_->SetBounds(8, 8, 312, 25);
    nav_->SetDataSource(source_);
    grid_ = new Cxgrid::TcxGrid(&form_);
    grid_->SetParent(&form_);
    grid_->SetBounds(8, 40, 300, 180);
    view_ = new Cxgrid::TcxGridDBTableView(&form_);
    grid_->Levels()->Add()->SetGridView(view_);
    view_->DataController()->SetDataSource(source_);
    // This column comes before the id column: the filter test selects entry 0 of the dialog's
    // column list and expects the names to be compared.
    nameColumn_ = view_->CreateColumn();
    nameColumn_->SetCaption(u"Name");
    nameColumn_->DataBinding()->SetFieldName(u"colName");
    view_->CreateColumn()->DataBinding()->SetFieldName(u"id");
    query_->Open();
  }

  // Destruction runs from the bottom up: the form goes first with the components it owns, then
  // this reference to the connection, and the temporary directory with the database file last.
  QxTest::TempDir tmp_;
  std::shared_ptr<TSQLiteConnection> db_;
  Vcl::Forms::TForm form_{nullptr};
  TSQLiteQuery* query_ = nullptr;
  TDataSource* source_ = nullptr;
  TcxDBNavigator* nav_ = nullptr;
  Cxgrid::TcxGrid* grid_ = nullptr;
  Cxgrid::TcxGridDBTableView* view_ = nullptr;
  Cxgrid::TcxGridDBColumn* nameColumn_ = nullptr;
};

TEST_F(DxDbEditorsFixture, NavigatorButtonsMoveTheCursorAndTheGridFollows) {
  const TcxNavigatorButtonKind shown[] = {nbFirst, nbPrior, nbNext, nbLast, nbRefresh, nbFilter};
  const char16_t* hints[] = {u"Erster Datensatz", u"Vorheriger Datensatz", u"Nächster Datensatz",
                             u"Letzter Datensatz", u"Daten aktualisieren", u"Filter"};
  // All buttons are hidden first, so exactly the six listed are shown. A button kind doubles as
  // the index into Items.
  for (int i = 0; i < nav_->Buttons()->Count(); ++i) nav_->Buttons()->Items(i)->SetVisible(false);
  for (size_t i = 0; i < std::size(shown); ++i) {
    nav_->Buttons()->Items(shown[i])->SetVisible(true);
    nav_->Buttons()->Items(shown[i])->SetHint(hints[i]);
  }
  form_.Show();
  Vcl::Forms::Application->ProcessMessages();
  // Hidden buttons take no room: the six sit side by side from the left.
  EXPECT_TRUE(nav_->ButtonBounds(nav_->Buttons()->Insert()).IsEmpty());
  EXPECT_EQ(nav_->ButtonBounds(nav_->Buttons()->First()).Left, 0);
  EXPECT_EQ(nav_->ButtonBounds(nav_->Buttons()->Prior()).Left, nav_->ButtonBounds(nav_->Buttons()->First()).Right);
  EXPECT_EQ(nav_->Buttons()->Next()->Hint(), u"Nächster Datensatz");

  // The steps are a chain, each starting where the one before stopped: record 1, then 2, 3, 5, 4
  // and back to 1. Prior is disabled only at record 1 and Next only at record 5.
  struct Step { TcxNavigatorButtonKind button; int recNo; bool priorEnabled, nextEnabled; };
  const Step steps[] = {
      {nbNext, 2, true, true}, {nbNext, 3, true, true}, {nbLast, 5, true, false},
      {nbPrior, 4, true, true}, {nbFirst, 1, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "button " << s.button);
    UiDriver::ClickIn(nav_, nav_->ButtonBounds(nav_->Buttons()->Items(s.button)));
    EXPECT_EQ(query_->RecNo(), s.recNo);
    // Record numbers count from 1 and record indexes from 0, so record 5 is index 4. The selection
    // has to move along with the focus.
    EXPECT_EQ(view_->DataController()->FocusedRecordIndex(), s.recNo - 1);
    EXPECT_EQ(view_->DataController()->GetSelectedRecordIndex(0), s.recNo - 1);
    EXPECT_EQ(nav_->Buttons()->Prior()->Enabled(), s.priorEnabled);
    EXPECT_EQ(nav_->Buttons()->Next()->Enabled(), s.nextEnabled);
  }

  // Refresh reads the rows again and keeps the cursor's record number.
  query_->MoveBy(2);
  // This row goes in through the connection, past the open query. Its id sorts last, so record 3
  // is still the row with id 3 after the refresh.
  db_->ExecSQL(u"insert into R values (6, 'six')");
  UiDriver::ClickIn(nav_, nav_->ButtonBounds(nav_->Buttons()->Refresh()));
  EXPECT_EQ(query_->RecordCount(), 6);
  EXPECT_EQ(view_->DataController()->RecordCount(), 6);
  EXPECT_EQ(query_->RecNo(), 3);
  EXPECT_TRUE(UiDriver::Grab(&form_, tmp_.ufile("navigator.png")));
}

TEST_F(DxDbEditorsFixture, NavigatorFilterNarrowsTheGridRowsOnlyInMemory) {
  // The filter dialog is modal, so its answers have to be registered before the click that opens
  // it; the handler then fills it in and closes it from inside Click.
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scoped(&driver);
  form_.Show();
  // op is the position in the operator list, and records holds the zero-based dataset records that
  // must stay visible. Operator 1 means not equal: with "one" it drops record 0 and leaves 1 to 4.
  struct Case { int op; const char16_t* value; std::vector<int> records; };
  const Case cases[] = {
      {7, u"T", {1, 2}},    // contains, ignoring case: two, three
      {0, u"FOUR", {3}},    // equal
      {6, u"f%", {3, 4}},   // like: four, five
      {1, u"one", {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "operator " << c.op);
    int h = driver.OnModal(u"cxFilterDialog", [&](Vcl::Forms::TCustomForm* f) {
      UiDriver::Select(UiDriver::Find(f, u"CB_Column"), 0);
      UiDriver::Select(UiDriver::Find(f, u"CB_Operator"), c.op);
      UiDriver::Type(UiDriver::Find(f, u"ED_Value"), c.value);
      UiDriver::Click(UiDriver::Find(f, u"BTN_OK"));
    });
    nav_->Buttons()->Filter()->Click();
    driver.Remove(h);
    // Each visible row maps back to its dataset record: after FOUR, row 0 is record 3. The next
    // case expects 3 and 4, so a new filter must replace the old one, not narrow it further.
    std::vector<int> records;
    for (int r = 0; r < view_->DataController()->RowCount(); ++r)
      records.push_back(view_->DataController()->GetRowRecordIndex(r));
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(query_->RecordCount(), 5);  // the dataset keeps every row
    EXPECT_EQ(view_->DataController()->RecordCount(), 5);
  }
  int h = driver.OnModal(u"cxFilterDialog",
                         [&](Vcl::Forms::TCustomForm* f) { UiDriver::Click(UiDriver::Find(f, u"BTN_Clear")); });
  nav_->Buttons()->Filter()->Click();
  driver.Remove(h);
  EXPECT_FALSE(view_->DataController()->Filter()->Active());
  EXPECT_EQ(view_->DataController()->RowCount(), 5);
}

// Logs each event as a line of text in order of arrival, so a test can compare the whole sequence
// at once. box must be set before a change event arrives, since the text and key are read from it
// at that moment; a null key is logged as an empty string.
struct LookupEvents : System::TObject {
  TcxLookupComboBox* box = nullptr;
  std::vector<std::string> lines;
  std::function<void()> onPopup;
  void Popup(System::TObject*) {
    lines.push_back("popup");
    if (onPopup) onPopup();
  }
  void CloseUp(System::TObject*) { lines.push_back("closeup"); }
  void Change(System::TObject*) { lines.push_back("change " + box->Text().ToUtf8()); }
  void ValueChanged(System::TObject*) { lines.push_back("value " + System::VarToStr(box->EditValue()).ToUtf8()); }
};

TEST_F(DxDbEditorsFixture, LookupComboKeysTextsAndEvents) {
  auto* listQuery = new TSQLiteQuery(&form_, db_, u"select * from L order by k_ID");
  auto* listSource = new TDataSource(&form_);
  listSource->SetDataSet(listQuery);
  auto* box = new TcxLookupComboBox(&form_);
  box->SetParent(&form_);
  box->SetBounds(8, 230, 200, 21);
  LookupEvents ev;
  ev.box = box;
  auto* p = box->Properties();
  p->SetOnPopup(System::Classes::TNotifyEvent(&ev, &LookupEvents::Popup));
  p->SetOnCloseUp(System::Classes::TNotifyEvent(&ev, &LookupEvents::CloseUp));
  p->SetOnChange(System::Classes::TNotifyEvent(&ev, &LookupEvents::Change));
  p->SetOnEditValueChanged(System::Classes::TNotifyEvent(&ev, &LookupEvents::ValueChanged));
  p->SetDropDownWidth(550);
  p->SetDropDownSizeable(true);
  // The list is loaded by the popup handler, as the forms do.
  ev.onPopup = [&] {
    // Closing first makes every popup read the table afresh, and clearing the columns keeps a
    // second popup from adding the same column twice.
    listQuery->Close();
    listQuery->Open();
    p->SetListSource(listSource);
    p->SetKeyFieldNames(u"k_ID");
    p->ListColumns()->Clear();
    auto* col = p->ListColumns()->Add();
    col->SetCaption(u"Bemessungsstrom");
    col->SetFieldName(u"ColValue");
  };
  form_.Show();
  box->DropDown();
  EXPECT_TRUE(box->DroppedDown());
  EXPECT_EQ(box->ListRowCount(), 3);
  EXPECT_EQ(box->ListText(2, 0), u"25");
  box->PickRow(2);
  box->CloseUp();
  EXPECT_EQ(box->Text(), u"25");
  EXPECT_EQ(int(box->EditValue()), 3);
  // From code: a text of the list selects its row, another text stays with no key; no events.
  struct Case { const char16_t* text; bool hasKey; int key; };
  // 16 and the empty text match no row, so the value must be null; their key of 0 is only a filler
  // and is not compared.
  const Case cases[] = {{u"10", true, 2}, {u"16", false, 0}, {u"6", true, 1}, {u"", false, 0}};
  for (const Case& c : cases) {
    box->SetText(c.text);
    EXPECT_EQ(box->Text(), c.text);
    EXPECT_EQ(!box->EditValue().IsNull(), c.hasKey) << ToUtf8(UnicodeString(c.text));
    if (c.hasKey) {
      EXPECT_EQ(int(box->EditValue()), c.key);
    }
  }
  box->SetEditValue(Variant(2));
  EXPECT_EQ(box->Text(), u"10");
  // Typing by the user: a list text takes its key.
  UiDriver::Type(box, u"25");
  EXPECT_EQ(int(box->EditValue()), 3);
  // The pick reports text, then key, then the closing of the list. The calls from code add
  // nothing. Typing 25 comes in by character: 2 is no list text, so the key becomes null and is
  // logged empty, then 25 is found and brings key 3.
  std::vector<std::string> expected = {"popup", "change 25", "value 3", "closeup", "change 2", "value ",
                                       "change 25", "value 3"};
  EXPECT_EQ(ev.lines, expected);
}

TEST_F(DxDbEditorsFixture, DataBoundLookupShowsAndWritesTheFieldsKey) {
  auto* listQuery = new TSQLiteQuery(&form_, db_, u"select * from L order by k_ID");
  listQuery->Open();
  auto* listSource = new TDataSource(&form_);
  listSource->SetDataSet(listQuery);
  Data::Db::TDataSet records(&form_);
  records.FieldDefs().Add(u"kind", Data::Db::ftInteger);
  records.Open();
  for (int k : {2, 3}) {
    records.Append();
    records.FieldByName(u"kind")->SetAsInteger(k);
    records.Post();
  }
  // Appending leaves the cursor on the last record; the checks have to begin at the one with key
  // 2, shown as ten.
  records.First();
  TDataSource recordSource(&form_);
  recordSource.SetDataSet(&records);
  auto* box = new TcxDBLookupComboBox(&form_);
  box->SetParent(&form_);
  box->Properties()->SetListSource(listSource);
  box->Properties()->SetKeyFieldNames(u"k_ID");
  auto* col = box->Properties()->ListColumns()->Add();
  col->SetFieldName(u"ColNote");
  box->DataBinding()->SetDataSource(&recordSource);
  // The field was defined as kind, so this also checks that names are matched without regard to
  // case.
  box->DataBinding()->SetDataField(u"KIND");
  form_.Show();
  EXPECT_EQ(box->Text(), u"ten");
  records.Next();
  EXPECT_EQ(box->Text(), u"twenty-five");
  // Row 0 has key 1. Picking it puts the dataset into edit mode by itself, and Post then stores
  // the key in the second record, which held 3.
  box->PickRow(0);
  EXPECT_EQ(records.State(), Data::Db::dsEdit);
  records.Post();
  EXPECT_EQ(records.FieldByName(u"kind")->AsInteger(), 1);
  EXPECT_EQ(box->Text(), u"six");
}

// The owner frees its components last first: sources and styles made after the controls go
// first, without telling their same-owner users (the sanitizer build sees a stale access).
TEST(DxDbEditorsTeardown, ControlsMadeBeforeTheirSourcesAreFreedCleanly) {
  QxTest::TempDir tmp;
  auto db = std::make_shared<TSQLiteConnection>(tmp.ufile("t.db"));
  db->ExecScript(u"CREATE TABLE L (k_ID INTEGER, V TEXT); INSERT INTO L VALUES (1, 'a');");
  auto* form = new Vcl::Forms::TForm(nullptr);
  auto* nav = new TcxDBNavigator(form);
  nav->SetParent(form);
  auto* box = new TcxLookupComboBox(form);
  box->SetParent(form);
  auto* grid = new Cxgrid::TcxGrid(form);
  grid->SetParent(form);
  auto* view = new Cxgrid::TcxGridDBTableView(form);
  grid->Levels()->Add()->SetGridView(view);
  view->CreateColumn()->DataBinding()->SetFieldName(u"V");
  // Query, source and style are created after the controls that will use them, and the test
  // depends on this order: made earlier, they would outlive the controls and the case would not
  // arise.
  auto* query = new TSQLiteQuery(form, db, u"select * from L");
  auto* source = new TDataSource(form);
  source->SetDataSet(query);
  auto* style = new Cxstyles::TcxStyle(form);
  nav->SetDataSource(source);
  box->Properties()->SetListSource(source);
  box->Properties()->SetKeyFieldNames(u"k_ID");
  box->Properties()->ListColumns()->Add()->SetFieldName(u"V");
  view->DataController()->SetDataSource(source);
  view->Styles()->SetHeader(style);
  query->Open();
  form->Show();
  box->SetText(u"a");
  EXPECT_EQ(int(box->EditValue()), 1);
  delete form;
}

}  // namespace

namespace {

// Code that sorts a form's controls tells the date edit by its class.
TEST(DxDateEdit, IsAnEditOfItsOwnClass) {
  Vcl::Forms::TForm form(nullptr);
  auto* date = new Cxdbedit::TcxDBDateEdit(&form);
  // Going through the base pointer leaves the casts to be decided at run time by the object's real
  // class.
  System::Classes::TComponent* any = date;
  EXPECT_NE(dynamic_cast<Cxdbedit::TcxDBDateEdit*>(any), nullptr);
  EXPECT_NE(dynamic_cast<Vcl::Stdctrls::TCustomEdit*>(any), nullptr);
  EXPECT_EQ(dynamic_cast<Cxdblookupcombobox::TcxDBLookupComboBox*>(any), nullptr);
  EXPECT_EQ(date->ClassName(), u"TcxDBDateEdit");
  EXPECT_TRUE(date->ClassType()->InheritsFrom(Vcl::Stdctrls::TCustomEdit::StaticClass()));
  Vcl::Stdctrls::TEdit plain(nullptr);
  EXPECT_EQ(dynamic_cast<Cxdbedit::TcxDBDateEdit*>(static_cast<System::Classes::TComponent*>(&plain)), nullptr);
}

}  // namespace
