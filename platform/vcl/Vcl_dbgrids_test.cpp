// The data grid: the columns' fields, the selected column and rows, rows painted from the
// dataset, default and customized columns, the column file, the layout lock and in-place
// editing through the UI driver (offscreen).
#include "platform/vcl/Vcl_dbgrids.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/data/Data_client.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using namespace Vcl::Dbgrids;
using System::UnicodeString;
using Vcl::UiDriver;

// A bound rig for the tests without a form: IDs 1 to 4 are posted in order, so record number and
// ID agree, and NAME stays unset. The source is attached to the dataset but the grid is not
// attached to the source, so each test picks the moment of binding. Members are destroyed in
// reverse order, the grid before the source and the source before the dataset it points to.
struct Bound {
  TClientDataSet ds{nullptr};
  TDataSource source{nullptr};
  TDBGrid grid{nullptr};
  Bound() {
    ds.FieldDefs().Add(u"ID", ftInteger);
    ds.FieldDefs().Add(u"NAME", ftString, 10);
    ds.CreateDataSet();
    for (int i = 1; i <= 4; ++i) {
      ds.Append();
      ds.FieldByName(u"ID")->SetAsInteger(i);
      ds.Post();
    }
    source.SetDataSet(&ds);
  }
  // Reads the record the dataset's cursor is on, so the result changes with whatever moved the
  // cursor last, including the grid.
  int Id() { return ds.FieldByName(u"ID")->AsInteger(); }
};

TEST(DBGrid, ColumnsFindTheirFieldsInTheBoundDataSet) {
  Bound b;
  // Columns are added before a data source exists, so they hold nothing but a name. The lower-case
  // "id" must still find the field ID later, and "NONE" matches no field.
  for (const char16_t* name : {u"NAME", u"id", u"NONE"}) b.grid.Columns()->Add()->SetFieldName(name);
  EXPECT_EQ(b.grid.FieldCount(), 3);
  EXPECT_EQ(b.grid.Fields(0), nullptr) << "no data source yet";
  EXPECT_EQ(b.grid.SelectedField(), nullptr);
  b.grid.SetDataSource(&b.source);
  EXPECT_EQ(b.grid.Fields(0), b.ds.FieldByName(u"NAME"));
  EXPECT_EQ(b.grid.Fields(1), b.ds.FieldByName(u"ID"));
  // Index 2 is an existing column whose name matches no field, while 3 and -1 lie outside the
  // list. The three cases give null alike, so callers of Fields need a null check rather than a
  // try block.
  EXPECT_EQ(b.grid.Fields(2), nullptr);
  EXPECT_EQ(b.grid.Fields(3), nullptr);
  EXPECT_EQ(b.grid.Fields(-1), nullptr);
  EXPECT_EQ(b.grid.SelectedIndex(), 0);
  b.grid.SetSelectedIndex(1);
  EXPECT_EQ(b.grid.SelectedField(), b.ds.FieldByName(u"ID"));
  EXPECT_EQ(b.grid.Col(), 2) << "the grid's column follows (indicator first)";
  // An index past the last column is ignored rather than clamped: with columns 0 to 2, asking for
  // 7 leaves the selection at 1 and does not move it to 2.
  b.grid.SetSelectedIndex(7);
  EXPECT_EQ(b.grid.SelectedIndex(), 1);
  EXPECT_TRUE(b.grid.Columns()->Items(0)->Visible());
  // Closing the dataset takes the fields away, so the lookup by name gives null again although the
  // columns keep their names.
  b.ds.Close();
  EXPECT_EQ(b.grid.Fields(0), nullptr);
  EXPECT_EQ(b.grid.Columns()->Count(), 3) << "customized columns stay";
  // A grid with neither columns nor a source has no selected column, which reads as -1 and not 0.
  EXPECT_EQ(TDBGrid(nullptr).SelectedIndex(), -1);
}

// A title without a caption of its own follows the column's field; so does DisplayName.
TEST(DBGrid, TitleCaptionAndDisplayNameDefaultToTheField) {
  Bound b;
  b.ds.FieldByName(u"NAME")->SetDisplayLabel(u"Name");
  TColumn* name = b.grid.Columns()->Add();
  name->SetFieldName(u"NAME");
  TColumn* set = b.grid.Columns()->Add();
  // SetField works without a data source and takes over the field's name, which the FieldName
  // check further down confirms.
  set->SetField(b.ds.FieldByName(u"ID"));
  // The empty caption is set before binding, so the later check shows that attaching the source
  // does not replace it with the field's label.
  set->Title()->SetCaption(u"");
  EXPECT_EQ(set->FieldName(), u"ID");
  EXPECT_EQ(name->Title()->Caption(), u"NAME") << "no field yet: the field name";
  EXPECT_EQ(name->DisplayName(), u"NAME");
  b.grid.SetDataSource(&b.source);
  EXPECT_EQ(name->Title()->Caption(), u"Name");
  EXPECT_EQ(name->DisplayName(), u"Name");
  EXPECT_EQ(set->Title()->Caption(), u"") << "a caption set, even empty, stays";
  name->Title()->SetCaption(u"Who");
  // The label changes after the column got its own caption. A title still following the field
  // would now read "Other".
  b.ds.FieldByName(u"NAME")->SetDisplayLabel(u"Other");
  EXPECT_EQ(name->Title()->Caption(), u"Who");
  EXPECT_EQ(name->DisplayName(), u"Who");
  // A title that belongs to no column has no field to ask and must answer with an empty caption
  // instead of failing.
  EXPECT_EQ(TColumnTitle().Caption(), u"");
}

TEST(DBGrid, SelectedRowsInRecordOrder) {
  Bound b;
  b.grid.SetDataSource(&b.source);
  b.grid.SetOptions(b.grid.Options() << dgMultiSelect);
  TBookmarkList* rows = b.grid.SelectedRows();
  // SetCurrentRowSelected acts on the record under the cursor, so the cursor is moved first. The
  // records are marked out of order and record 1 twice: the list must drop the repeat and sort by
  // record, so 3, 1, 4, 1 gives three entries read back as "134".
  for (int recNo : {3, 1, 4, 1}) {
    b.ds.SetRecNo(recNo);
    rows->SetCurrentRowSelected(true);
  }
  ASSERT_EQ(rows->Count(), 3);
  std::string order;
  for (int i = 0; i < rows->Count(); ++i) {
    // Going to a bookmark moves the shared dataset cursor. The loop therefore ends on record 4, a
    // selected one, and the CurrentRowSelected check after it depends on that.
    b.ds.GotoBookmark(rows->Items(i));
    order += std::to_string(b.Id());
  }
  EXPECT_EQ(order, "134");
  EXPECT_TRUE(rows->CurrentRowSelected());
  b.ds.SetRecNo(2);
  EXPECT_FALSE(rows->CurrentRowSelected());
  b.ds.SetRecNo(3);
  rows->SetCurrentRowSelected(false);
  EXPECT_EQ(rows->Count(), 2);
  // Two rows, records 1 and 4, are left after unmarking record 3, so index 2 is the first one out
  // of range. Unlike Fields of the grid, this list raises on a bad index.
  EXPECT_THROW(rows->Items(2), System::Classes::EListError);

  // Closing the dataset, another dataset, or leaving multi-selection empties the list.
  b.ds.Close();
  EXPECT_EQ(rows->Count(), 0);
  b.ds.Open();
  b.ds.First();
  rows->SetCurrentRowSelected(true);
  // This dataset is declared after the rig and so is destroyed before it. Pointing the source back
  // to the rig's own dataset below keeps the source from outliving the dataset it refers to.
  TClientDataSet other(nullptr);
  other.FieldDefs().Add(u"ID", ftInteger);
  other.CreateDataSet();
  b.source.SetDataSet(&other);
  EXPECT_EQ(rows->Count(), 0);
  b.source.SetDataSet(&b.ds);
  // Marks a row again so that the list is not already empty when multi-selection is switched off;
  // otherwise the next check would prove nothing.
  rows->SetCurrentRowSelected(true);
  b.grid.SetOptions(b.grid.Options() >> dgMultiSelect);
  EXPECT_EQ(rows->Count(), 0);
  rows->SetCurrentRowSelected(true);
  rows->Clear();
  EXPECT_EQ(rows->Count(), 0);
}

TEST(DBGrid, SelectedRowsDeleteRemovesExactlyThoseRecords) {
  Bound b;
  b.grid.SetDataSource(&b.source);
  b.grid.SetOptions(b.grid.Options() << dgMultiSelect);
  b.grid.SelectedRows()->Delete();  // nothing selected: nothing happens
  EXPECT_EQ(b.ds.RecordCount(), 4);
  // The rows are marked from the bottom up, 4 and then 2. Removing one record shifts the numbers
  // of those after it, so the deletion has to work from the bookmarks and not from remembered
  // record numbers; IDs 1 and 3 must remain.
  for (int recNo : {4, 2}) {
    b.ds.SetRecNo(recNo);
    b.grid.SelectedRows()->SetCurrentRowSelected(true);
  }
  b.grid.SelectedRows()->Delete();
  EXPECT_EQ(b.grid.SelectedRows()->Count(), 0);
  std::string ids;
  for (b.ds.First(); !b.ds.Eof(); b.ds.Next()) ids += std::to_string(b.Id());
  EXPECT_EQ(ids, "13");
}

// Default columns follow the dataset's visible fields; customized ones are kept.
TEST(DBGrid, DefaultColumnsFollowTheFieldsCustomizedOnesStay) {
  Bound b;
  b.grid.SetDataSource(&b.source);
  TDBGridColumns* columns = b.grid.Columns();
  // No column was added by hand, so binding alone creates one column per visible field, here ID
  // and NAME.
  EXPECT_EQ(columns->State(), csDefault);
  ASSERT_EQ(columns->Count(), 2);
  EXPECT_EQ(columns->Items(1)->FieldName(), u"NAME");
  b.ds.Close();
  EXPECT_EQ(columns->Count(), 0) << "no dataset, no default columns";
  // The definition is added while the dataset is closed, then the dataset is created again. The
  // automatic columns are built anew from the fields, so CITY appears as a third column without a
  // call on the grid.
  b.ds.FieldDefs().Add(u"CITY", ftString, 10);
  b.ds.CreateDataSet();
  ASSERT_EQ(columns->Count(), 3);
  EXPECT_EQ(columns->Items(2)->FieldName(), u"CITY");

  // Customized: one column per field, then the user's edits survive a reopen.
  columns->SetState(csCustomized);
  // Switching the state keeps the automatic columns as a starting point: the count stays 3 and the
  // columns can now be edited.
  EXPECT_EQ(columns->State(), csCustomized);
  ASSERT_EQ(columns->Count(), 3);
  columns->Items(1)->SetVisible(false);
  // Moving CITY from index 2 to 0 pushes the others down, giving CITY, ID, NAME with NAME hidden.
  // The checks after the reopen use these new indices.
  columns->Items(2)->SetIndex(0);
  b.ds.Close();
  b.ds.Open();
  ASSERT_EQ(columns->Count(), 3);
  EXPECT_EQ(columns->Items(0)->FieldName(), u"CITY");
  EXPECT_FALSE(columns->Items(2)->Visible());
  EXPECT_EQ(b.grid.ColCount(), 1 + 2) << "indicator and the visible columns";
  // Grid column 0 is the indicator, 1 is CITY and 2 is ID, which has index 1 in the list. The list
  // index and the grid column thus differ by the indicator and by the hidden columns before it, so
  // convert between them with the grid's own methods.
  EXPECT_EQ(b.grid.ColumnOfGridColumn(2), 1) << "the hidden column has no grid column";

  // Rebuilding throws the user's order and visibility away and goes back to one column per field,
  // but the state remains customized.
  columns->RebuildColumns();
  EXPECT_EQ(columns->State(), csCustomized);
  EXPECT_EQ(columns->Items(0)->FieldName(), u"ID");
  columns->SetState(csDefault);
  EXPECT_EQ(columns->State(), csDefault);
  EXPECT_EQ(columns->Count(), 3);
  // The list holds three automatic columns here. Adding one by hand does not extend them: they are
  // discarded and the new column stands alone.
  columns->Add()->SetFieldName(u"ID");
  EXPECT_EQ(columns->State(), csCustomized) << "a column of the user's customizes";
  ASSERT_EQ(columns->Count(), 1) << "and replaces the automatic ones";
  EXPECT_EQ(columns->Items(0)->FieldName(), u"ID");
}

// The column file is the component text form; loading it customizes the columns.
TEST(DBGrid, ColumnFileRoundTrip) {
  QxTest::TempDir tmp;
  Bound b;
  b.grid.SetDataSource(&b.source);
  TDBGridColumns* columns = b.grid.Columns();
  columns->SetState(csCustomized);
  // The caption has an apostrophe and a number sign because both mean something in the text form.
  // The apostrophe must be doubled inside the quotes, and the number sign must stay plain text
  // there.
  columns->Items(0)->Title()->SetCaption(u"It's #1");
  columns->Items(0)->Title()->Font()->SetStyle(Vcl::Graphics::TFontStyles() << Vcl::Graphics::fsUnderline);
  columns->Items(0)->SetWidth(51);
  columns->Items(1)->SetVisible(false);
  columns->Items(1)->SetReadOnly(true);
  columns->Items(1)->SetDropDownRows(20);
  columns->SaveToFile(tmp.ufile("g.grd"));

  // Opened in binary mode so that the line ends arrive as they were written; the expected strings
  // contain explicit carriage returns.
  std::ifstream in(tmp.file("g.grd"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  // A reverse search limited to position 0 is a starts-with test: it gives 0 when the text begins
  // with this header and npos otherwise.
  EXPECT_EQ(s.rfind("object TColumnsWrapper\r\n  Columns = <\r\n    item\r\n", 0), 0u) << s;
  EXPECT_NE(s.find("      FieldName = 'ID'\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      Title.Caption = 'It''s #1'\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      Title.Font.Style = [fsUnderline]\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      Width = 51\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      DropDownRows = 20\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      ReadOnly = True\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      Visible = False\r\n"), std::string::npos) << s;
  // The search starts at the item for NAME, which is the last one in the file, so the caption of
  // the ID column before it cannot match. A property that still follows its default is not
  // written.
  EXPECT_EQ(s.find("Title.Caption", s.find("FieldName = 'NAME'")), std::string::npos) << "no caption of its own";

  // A second grid on the same source starts with automatic columns, so what it shows after loading
  // can be told apart from what it had before.
  TDBGrid other(nullptr);
  other.SetDataSource(&b.source);
  ASSERT_EQ(other.Columns()->State(), csDefault);
  other.Columns()->LoadFromFile(tmp.ufile("g.grd"));
  EXPECT_EQ(other.Columns()->State(), csCustomized);
  ASSERT_EQ(other.Columns()->Count(), 2);
  TColumn* first = other.Columns()->Items(0);
  EXPECT_EQ(first->Title()->Caption(), u"It's #1");
  EXPECT_TRUE(first->Title()->Font()->Style().Contains(Vcl::Graphics::fsUnderline));
  EXPECT_EQ(first->Width(), 51);
  // The file carries the field's name, and the loaded column finds the field object through the
  // data source of the grid it was loaded into.
  EXPECT_EQ(first->Field(), b.ds.FieldByName(u"ID"));
  TColumn* second = other.Columns()->Items(1);
  EXPECT_FALSE(second->Visible());
  EXPECT_TRUE(second->ReadOnly());
  EXPECT_EQ(second->DropDownRows(), 20);
  // Caption and font were absent from the file for this column, and loading must not turn the
  // defaults into stored values, or the column would stop following its field and grid.
  EXPECT_FALSE(second->Title()->IsCaptionStored());
  EXPECT_FALSE(second->Title()->IsFontStored());

  // Errors raise: a missing file, a broken text, an unknown property.
  EXPECT_THROW(other.Columns()->LoadFromFile(tmp.ufile("none.grd")), System::Sysutils::Exception);
  for (const char* broken : {"object TColumnsWrapper\n  Columns = <\n    item\n      Width = 5\n",
                             "object TColumnsWrapper\n  Columns = <\n    item\n      Nothing = 5\n    end>\nend\n"}) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the grid reads the file. Opening it again for the second text truncates the first.
    std::ofstream(tmp.file("bad.grd"), std::ios::binary) << broken;
    EXPECT_THROW(other.Columns()->LoadFromFile(tmp.ufile("bad.grd")), System::Classes::EReadError) << broken;
  }
  EXPECT_THROW(other.Columns()->SaveToFile(tmp.ufile("no/such/dir/g.grd")), System::Sysutils::Exception);
}

// Counts layout passes by overriding the virtual the grid calls for them, then runs the real
// layout so that the column counts and widths stay true.
class CountingGrid : public TDBGrid {
 public:
  explicit CountingGrid(TComponent* owner) : TDBGrid(owner) {}
  void LayoutChanged() override {
    ++layouts;
    TDBGrid::LayoutChanged();
  }
  int layouts = 0;
};

TEST(DBGrid, LayoutLockHoldsColumnChanges) {
  Bound b;
  CountingGrid grid(nullptr);
  grid.SetDataSource(&b.source);
  grid.Columns()->SetState(csCustomized);
  // Binding and customizing may already have run layouts, so the counter starts over just before
  // the change being measured.
  grid.layouts = 0;
  grid.Columns()->Items(0)->SetVisible(false);
  EXPECT_EQ(grid.layouts, 1) << "without a lock a change lays out at once";
  EXPECT_EQ(grid.ColCount(), 2);

  grid.layouts = 0;
  grid.BeginLayout();
  // The lock is a counter, so nested calls have to be paired. One EndLayout more than there were
  // BeginLayout calls stops at 0; a negative count would unbalance the next lock.
  grid.BeginLayout();
  EXPECT_EQ(grid.LayoutLock(), 2);
  grid.Columns()->Items(0)->SetVisible(true);
  grid.Columns()->Items(1)->SetWidth(99);
  grid.EndLayout();
  grid.EndLayout();
  grid.EndLayout();  // never below 0
  EXPECT_EQ(grid.LayoutLock(), 0);
  EXPECT_EQ(grid.layouts, 0) << "held, and EndLayout does not lay out";
  // Still the old layout: the indicator and one visible column, although the first column was
  // shown again under the lock. Whoever ends the lock has to call LayoutChanged to get the
  // indicator and two columns.
  EXPECT_EQ(grid.ColCount(), 2);
  grid.LayoutChanged();
  EXPECT_EQ(grid.ColCount(), 3);
  // Grid column 2 is list index 1, the column whose width was set while the lock held.
  EXPECT_EQ(grid.ColWidths(2), 99);
}

// ---------------------------------------------------------------------------
// On a form, through the UI driver.

// People with a city (lookup into cities) and an active flag; 30 of them in a grid that
// shows a few rows.
class GridForm : public ::testing::Test {
 protected:
  // Fields are attached before people_ is created, because the dataset is built from them. The
  // city key is 1 + i % 3, so person 1 gets 2 (Paris), person 2 gets 3 (Oslo) and person 3 gets 1
  // (London); ACTIVE is true for even IDs. Tests rely on these values.
  void SetUp() override {
    cities_.FieldDefs().Add(u"ID", ftInteger);
    cities_.FieldDefs().Add(u"NAME", ftString, 20);
    cities_.CreateDataSet();
    for (auto [id, name] : {std::pair{1, u"London"}, {2, u"Paris"}, {3, u"Oslo"}}) {
      cities_.Append();
      cities_.Fields(0)->SetAsInteger(id);
      cities_.Fields(1)->SetAsString(name);
      cities_.Post();
    }
    Add(u"ID", ftInteger);
    Add(u"NAME", ftString);
    // The key field is hidden, so it gets no automatic column; the lookup field below shows the
    // city's name in its place.
    Add(u"CITY", ftInteger)->SetVisible(false);
    // For each person the value comes from the row of cities_ whose ID equals CITY, and the result
    // is that row's NAME. The field stores nothing of its own.
    TField* city = Add(u"CITYNAME", ftString, fkLookup);
    city->SetLookupDataSet(&cities_);
    city->SetKeyFields(u"CITY");
    city->SetLookupKeyFields(u"ID");
    city->SetLookupResultField(u"NAME");
    Add(u"ACTIVE", ftBoolean);
    people_.CreateDataSet();
    for (int i = 1; i <= 30; ++i) {
      people_.Append();
      people_.FieldByName(u"ID")->SetAsInteger(i);
      people_.FieldByName(u"NAME")->SetAsString(u"P" + UnicodeString(i));
      people_.FieldByName(u"CITY")->SetAsInteger(1 + i % 3);
      people_.FieldByName(u"ACTIVE")->SetAsBoolean(i % 2 == 0);
      people_.Post();
    }
    // Appending leaves the cursor on the last person. Going back to the first lets the grid open
    // with record 1 on its top row, which the row arithmetic of the tests assumes.
    people_.First();
    source_.SetDataSet(&people_);
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(400);
    form_.SetClientHeight(200);
    form_.SetName(u"GridForm");
    // The grid comes from a virtual so that derived fixtures can supply a logging or dropping
    // subclass. This works because the call is made in SetUp and not in a constructor, where the
    // override would not be reached.
    grid_ = MakeGrid();
    grid_->SetParent(&form_);
    grid_->SetBounds(0, 0, 400, 200);
    grid_->SetDataSource(&source_);
    form_.Show();
  }
  void TearDown() override { form_.Hide(); }
  // The form is the owner of the grid, so the fixture does not delete it.
  virtual TDBGrid* MakeGrid() { return new TDBGrid(&form_); }
  // Name, size and kind are set before the field joins the dataset. String fields get a size of
  // 20; the returned field lets the caller add lookup settings or hide it.
  TField* Add(const char16_t* name, TFieldType type, TFieldKind kind = fkData) {
    TField* f = CreateFieldOfType(type, &people_);
    f->SetFieldName(name);
    if (type == ftString) f->SetSize(20);
    f->SetFieldKind(kind);
    f->SetDataSet(&people_);
    return f;
  }
  int Id() { return people_.FieldByName(u"ID")->AsInteger(); }
  // Rows count from 0 at the first data row shown, and columns by their index in the column list.
  // The grid's own CellText, Row and CellRect count the title as row 0 and the indicator as column
  // 0, so data row 2 here is row 3 there.
  UnicodeString Cell(int row, int column) { return UiDriver::CellText(grid_, row, column); }

  TClientDataSet cities_{nullptr};
  TClientDataSet people_{nullptr};
  TDataSource source_{nullptr};
  // Declared after the datasets and the source, so the form, and the grid it owns, is destroyed
  // while they still exist.
  Vcl::Forms::TForm form_{nullptr};
  TDBGrid* grid_;
};

// These are list indices that hold while the columns are automatic. Once a test customizes the
// columns, the hidden CITY takes index 2, CITYNAME moves to 3 and ACTIVE to 4, which is why those
// tests use plain numbers.
enum { kId, kName, kCity, kActive };  // the default columns (CITY is hidden)

TEST_F(GridForm, RowsShowTheVisibleWindowOfRecordsAndFollowTheCursor) {
  ASSERT_EQ(grid_->Columns()->Count(), 4);
  EXPECT_EQ(grid_->CellText(grid_->GridColumnOf(kCity), 0), u"CITYNAME") << "the titles";
  EXPECT_EQ(Cell(0, kName), u"P1");
  EXPECT_EQ(Cell(0, kCity), u"Paris");
  EXPECT_EQ(Cell(1, kActive), u"True");
  // RowCount includes the title row, so this is the number of records on screen. It depends on the
  // row height, hence later expectations are written in terms of it.
  const int shown = grid_->RowCount() - 1;
  EXPECT_GT(shown, 3);
  EXPECT_LT(shown, 30) << "only the rows that fit are read";

  people_.SetRecNo(3);
  EXPECT_EQ(grid_->Row(), 3);
  people_.Last();
  EXPECT_EQ(grid_->Row(), shown) << "the last record on the bottom row";
  EXPECT_EQ(Cell(shown - 1, kId), u"30");
  // With 8 rows shown, the bottom row holds record 30 and the top row record 31 - 8 = 23, which
  // makes 23 to 30 the eight records on screen.
  EXPECT_EQ(Cell(0, kId), UnicodeString(31 - shown));

  // Keys and clicks move the dataset.
  people_.First();
  UiDriver::ClickIn(grid_, UiDriver::GridCellRect(grid_, 2, kName));
  EXPECT_EQ(Id(), 3);
  EXPECT_EQ(grid_->SelectedIndex(), kName);
  UiDriver::PressKey(grid_, VK_DOWN);
  EXPECT_EQ(Id(), 4);
  UiDriver::PressKey(grid_, VK_END, System::Classes::TShiftState() << System::Classes::ssCtrl);
  EXPECT_EQ(Id(), 30);
  UiDriver::PressKey(grid_, VK_PRIOR);
  // Page Up moves by the number of rows shown: with 8 of them, from record 30 to 22.
  EXPECT_EQ(Id(), 30 - shown);
  UiDriver::PressKey(grid_, VK_RIGHT);
  EXPECT_EQ(grid_->SelectedField(), people_.FieldByName(u"CITYNAME"));
  QxTest::TempDir tmp;
  EXPECT_TRUE(UiDriver::Grab(&form_, tmp.ufile("grid.png")));
}

TEST_F(GridForm, TextColumnEditsPostsAndCancels) {
  // The driver opens the editor on data row 1, which is record 2, and types the text but leaves
  // the editor open. The dataset is untouched until a key closes the editor.
  UiDriver::SetCellText(grid_, 1, kName, u"Zed");
  EXPECT_EQ(people_.State(), dsBrowse) << "nothing written before the editor closes";
  UiDriver::PressKey(grid_->InplaceEditor(), VK_RETURN);
  EXPECT_EQ(people_.State(), dsBrowse) << "Enter posts";
  EXPECT_EQ(Id(), 2);
  EXPECT_EQ(people_.FieldByName(u"NAME")->AsString(), u"Zed");
  EXPECT_EQ(Cell(1, kName), u"Zed");

  UiDriver::SetCellText(grid_, 2, kName, u"Gone");
  UiDriver::PressKey(grid_->InplaceEditor(), VK_ESCAPE);
  EXPECT_EQ(people_.State(), dsBrowse);
  // Data row 2 is record 3. Escape drops the typed text, so the field keeps the value given in
  // SetUp.
  EXPECT_EQ(people_.FieldByName(u"NAME")->AsString(), u"P3");

  // Leaving the row posts as well.
  UiDriver::SetCellText(grid_, 2, kName, u"Moved");
  UiDriver::PressKey(grid_->InplaceEditor(), VK_DOWN);
  EXPECT_EQ(Id(), 4);
  // Down has moved on to record 4, so the cursor goes back to read what was posted to the row that
  // was left.
  people_.SetRecNo(3);
  EXPECT_EQ(people_.FieldByName(u"NAME")->AsString(), u"Moved");
}

TEST_F(GridForm, ReadOnlyColumnsAndFieldsRefuseTheEditor) {
  grid_->Columns()->SetState(csCustomized);  // ID, NAME, CITY (hidden), CITYNAME, ACTIVE
  // Two separate reasons for refusal are set up: column 1 is read-only itself, while column 0 is
  // writable but its field is read-only. Either one must keep the editor closed, both through the
  // driver and by typing a character.
  grid_->Columns()->Items(1)->SetReadOnly(true);
  people_.FieldByName(u"ID")->SetReadOnly(true);
  for (int column : {0, 1}) {
    SCOPED_TRACE(column);
    EXPECT_THROW(UiDriver::SetCellText(grid_, 0, column, u"x"), System::Sysutils::EInvalidOperation);
    UiDriver::PressKey(grid_, 'X');
    EXPECT_FALSE(grid_->EditorMode());
  }
  EXPECT_EQ(people_.State(), dsBrowse);
  grid_->SetOptions(grid_->Options() >> dgEditing);
  // Taking dgEditing away blocks the lookup column as well. Index 3 is CITYNAME, since the hidden
  // CITY counts once the columns are customized.
  EXPECT_THROW(UiDriver::PickInCell(grid_, 0, 3, u"Oslo"), System::Sysutils::EInvalidOperation);
  EXPECT_EQ(people_.State(), dsBrowse);
}

TEST_F(GridForm, LookupColumnChoosesALookupRowAndSetsTheKey) {
  grid_->Columns()->Items(kCity)->SetDropDownRows(20);
  // Unlike the text editor, a pick goes to the dataset at once: it is already in dsEdit with CITY
  // and CITYNAME set while the lookup editor is still open. Enter then posts the record and
  // removes the editor.
  UiDriver::PickInCell(grid_, 1, kCity, u"Oslo");
  ASSERT_NE(grid_->LookupEditor(), nullptr);
  // One entry per row of cities_; the drop-down height comes from the column's DropDownRows and
  // not from the number of entries.
  EXPECT_EQ(grid_->LookupEditor()->Items()->Count(), 3);
  EXPECT_EQ(grid_->LookupEditor()->DropDownCount(), 20);
  EXPECT_EQ(Id(), 2);
  EXPECT_EQ(people_.State(), dsEdit);
  EXPECT_EQ(people_.FieldByName(u"CITY")->AsInteger(), 3);
  EXPECT_EQ(people_.FieldByName(u"CITYNAME")->AsString(), u"Oslo");
  UiDriver::PressKey(grid_->LookupEditor(), VK_RETURN);
  EXPECT_EQ(grid_->LookupEditor(), nullptr);
  EXPECT_EQ(people_.State(), dsBrowse);
  EXPECT_EQ(Cell(1, kCity), u"Oslo");
  // SetUp left this cursor on the third city. Filling the list and resolving names read the lookup
  // dataset, and they must put its cursor back.
  EXPECT_EQ(cities_.RecNo(), 3) << "the lookup dataset's cursor is where it was";
}

TEST_F(GridForm, BooleanColumnTogglesByClickAndSpace) {
  EXPECT_EQ(Cell(0, kActive), u"False");
  UiDriver::ClickIn(grid_, UiDriver::GridCellRect(grid_, 0, kActive));
  // The editor pointer may be null when no text editor was created, so it is tested first; either
  // a null pointer or a closed editor satisfies the check.
  EXPECT_EQ(grid_->InplaceEditor() && grid_->EditorMode(), false) << "no text editor";
  EXPECT_EQ(people_.State(), dsEdit);
  EXPECT_TRUE(people_.FieldByName(u"ACTIVE")->AsBoolean());
  UiDriver::PressKey(grid_, VK_SPACE);
  EXPECT_FALSE(people_.FieldByName(u"ACTIVE")->AsBoolean());
  // Record 1 starts as False. The click makes it True, the first Space False and this one True
  // again, and that last value is what Down posts.
  UiDriver::PressKey(grid_, VK_SPACE);
  UiDriver::PressKey(grid_, VK_DOWN);
  EXPECT_EQ(Id(), 2);
  EXPECT_EQ(Cell(0, kActive), u"True") << "posted on leaving the row";
  grid_->Columns()->SetState(csCustomized);
  grid_->Columns()->Items(4)->SetReadOnly(true);
  // Customizing put the hidden CITY back into the list, so ACTIVE is now index 4 and has to be
  // selected by that number before the key is sent.
  grid_->SetSelectedIndex(4);
  UiDriver::PressKey(grid_, VK_SPACE);
  EXPECT_EQ(people_.State(), dsBrowse) << "a read-only column does not toggle";
}

}  // namespace

namespace {

TEST(DBGridColumn, OwnColourUntilDroppedThenTheGridsColour) {
  QxTest::TempDir tmp;
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  grid.SetColor(Vcl::Graphics::clInfoBk);
  Vcl::Dbgrids::TColumn* a = grid.Columns()->Add();
  EXPECT_EQ(a->Color(), Vcl::Graphics::clInfoBk);
  EXPECT_FALSE(a->IsColorStored());
  a->SetColor(Vcl::Graphics::clWindow);  // the same value as a default elsewhere still counts as own
  // Both the column's and the grid's colours have now changed: a column with its own colour must
  // stay, while one that follows would turn yellow.
  grid.SetColor(Vcl::Graphics::clYellow);
  EXPECT_EQ(a->Color(), Vcl::Graphics::clWindow);
  Vcl::Dbgrids::TColumn* b = grid.Columns()->Add();
  // Assign copies the fact that the colour is the column's own, not just its value; otherwise the
  // copy would go back to following the grid.
  b->Assign(a);
  EXPECT_TRUE(b->IsColorStored());
  a->SetColor(0x123456);
  grid.Columns()->SaveToFile(tmp.ufile("c.grd"));
  // Dropped after the file was saved, so the colour found after loading can come from nowhere but
  // the file.
  a->RestoreDefaultColor();
  EXPECT_EQ(a->Color(), Vcl::Graphics::clYellow);
  EXPECT_FALSE(a->IsColorStored());
  grid.Columns()->LoadFromFile(tmp.ufile("c.grd"));
  // Loading replaces the columns instead of adding to them: two were saved and two are there
  // afterwards, not four.
  ASSERT_EQ(grid.Columns()->Count(), 2);
  EXPECT_EQ(grid.Columns()->Items(0)->Color(), 0x123456);
  EXPECT_EQ(grid.Columns()->Items(1)->Color(), Vcl::Graphics::clWindow);
}

TEST(DBGridColumn, APickListIsCopiedOnSettingAndAssigning) {
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  Vcl::Dbgrids::TColumn* a = grid.Columns()->Add();
  // A column without values gives an empty list and not null, so it can be read without a check.
  EXPECT_EQ(a->PickList()->Count(), 0);
  System::Classes::TStringList values;
  values.Add(u"red");
  values.Add(u"green");
  a->SetPickList(&values);
  values.Add(u"blue");
  EXPECT_EQ(a->PickList()->Count(), 2) << "a copy, not the caller's list";
  Vcl::Dbgrids::TColumn* b = grid.Columns()->Add();
  b->Assign(a);
  EXPECT_EQ(b->PickList()->Strings(1), u"green");
  // Null is a valid argument and empties the list. The second column keeps its two values, which
  // shows that Assign made a copy and did not share the list.
  a->SetPickList(nullptr);
  EXPECT_EQ(a->PickList()->Count(), 0);
  EXPECT_EQ(b->PickList()->Count(), 2);
}

}  // namespace

// ---------------------------------------------------------------------------
// Drawing, keys that change records, the mouse on titles and cells, the editor's key hook
// and the vertical scroll bar.
namespace {

using System::Classes::ssCtrl;
using System::Classes::ssDouble;
using System::Classes::TShiftState;
using System::Types::TRect;
using Vcl::Grids::TGridDrawState;

// Logs what the grid's virtuals see.
struct LoggingGrid : TDBGrid {
  using TDBGrid::TDBGrid;
  std::vector<std::string> log;
  std::vector<int> scrolls;
  std::vector<TShiftState> presses;
  // The index is logged before the base class runs. By the time of the enter call the selection is
  // already the new column, while the exit call still sees the old one.
  void ColEnter() override {
    log.push_back("enter " + std::to_string(SelectedIndex()));
    TDBGrid::ColEnter();
  }
  void ColExit() override {
    log.push_back("exit " + std::to_string(SelectedIndex()));
    TDBGrid::ColExit();
  }
  // Records how far the visible rows moved, with the sign giving the direction; 0 means the cursor
  // moved within the page.
  void Scroll(int distance) override {
    scrolls.push_back(distance);
    TDBGrid::Scroll(distance);
  }
  void TitleClick(TColumn* column) override {
    log.push_back("title " + std::to_string(column->Index()));
    TDBGrid::TitleClick(column);
  }
  void MouseDown(Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y) override {
    presses.push_back(shift);
    TDBGrid::MouseDown(button, shift, x, y);
  }
  // The hook is attached right where the editor is made, so it is in place before the first key
  // reaches the editor.
  Vcl::Grids::TInplaceEdit* CreateEditor() override {
    Vcl::Grids::TInplaceEdit* editor = TDBGrid::CreateEditor();
    editor->SetOnKeyDown(Vcl::Controls::TKeyEvent(this, &LoggingGrid::EditorKeyDown));
    return editor;
  }
  // The key arrives by reference, and setting it to 0 marks it as handled. Every other key is
  // logged and passes on unchanged to the editor's own handling.
  void EditorKeyDown(System::TObject*, WORD& key, TShiftState) {
    log.push_back("editor key " + std::to_string(key));
    if (key == VK_ESCAPE) key = 0;  // taken: the editor stays open
  }
};

class GridMouse : public GridForm {
 protected:
  // Keeps a second pointer of the derived type so that tests can read the logs; both pointers
  // refer to the same grid owned by the form.
  TDBGrid* MakeGrid() override { return logging_ = new LoggingGrid(&form_); }
  // Real Qt button events on the grid's window.
  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // Qt separates the button that caused an event from the buttons held during it. A move is
    // caused by none, so it gets NoButton while the left button is still passed as held; a release
    // names the left button with nothing held any more.
    QMouseEvent e(type, QPointF(at), QPointF(grid_->QtWidget()->mapToGlobal(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(grid_->QtWidget(), &e);
  }
  // Takes a list index and converts it to a grid column, so the point is right whether or not
  // hidden columns come before it.
  QPoint TitleMiddle(int column) {
    const TRect r = grid_->CellRect(grid_->GridColumnOf(column), 0);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  LoggingGrid* logging_ = nullptr;
};

// The image goes through a file in a temporary directory and is loaded before that directory goes
// out of scope. The fixed 32-bit format has opaque pixels, so they compare directly with plain
// colours. EXPECT is used because ASSERT needs a function that returns nothing.
QImage GrabImage(Vcl::Forms::TForm* form, const char* name) {
  QxTest::TempDir dir;
  EXPECT_TRUE(UiDriver::Grab(form, dir.ufile(name)));
  return QImage(QString::fromStdString(dir.file(name))).convertToFormat(QImage::Format_RGB32);
}

// Paints a cell of the row whose ID is 3 yellow, after the default drawing.
struct YellowRow {
  TDBGrid* grid;
  std::vector<std::string> seen;
  void Draw(System::TObject*, const TRect& rect, int dataCol, TColumn* column, TGridDrawState) {
    // While a cell is drawn the dataset stands on that row's record, so reading through the field
    // gives the row's own value. An entry such as "1:P2" means column 1 drawn for person 2.
    seen.push_back(std::to_string(dataCol) + ":" + column->Field()->DisplayText().ToUtf8());
    if (grid->DataSource()->DataSet()->FieldByName(u"ID")->AsInteger() != 3) return;
    grid->Canvas()->Brush()->SetColor(Vcl::Graphics::clYellow);
    grid->Canvas()->FillRect(rect);
  }
};

TEST_F(GridForm, DataCellsDrawWithTheirRowsRecordAndTheEventPaintsOverTheDefault) {
  YellowRow painter{grid_, {}};
  grid_->SetOnDrawColumnCell(TDrawColumnCellEvent(&painter, &YellowRow::Draw));
  grid_->Columns()->Items(kName)->SetAlignment(System::Classes::taRightJustify);
  QImage img = GrabImage(&form_, "cells.png");
  // Every visible data cell once, each with its own row's values.
  const int rows = grid_->RowCount() - 1;
  // Four visible columns times the records on screen; title and indicator cells do not raise the
  // event. An exact count also catches a cell that is drawn twice.
  EXPECT_EQ(int(painter.seen.size()), rows * 4);
  EXPECT_NE(std::find(painter.seen.begin(), painter.seen.end(), "1:P2"), painter.seen.end());
  EXPECT_NE(std::find(painter.seen.begin(), painter.seen.end(), "0:5"), painter.seen.end());
  EXPECT_EQ(Id(), 1) << "the cursor stays where it was";
  // Data row 2 shows ID 3, the one the handler paints, and row 3 next to it shows ID 4. The
  // right-aligned text leaves the upper left corner free, so the pixel there is background.
  const TRect yellow = UiDriver::GridCellRect(grid_, 2, kName);
  const TRect plain = UiDriver::GridCellRect(grid_, 3, kName);
  EXPECT_EQ(QColor(img.pixel(yellow.Left + 3, yellow.Top + 3)), QColor(Qt::yellow));
  EXPECT_NE(QColor(img.pixel(plain.Left + 3, plain.Top + 3)), QColor(Qt::yellow));
  // The right-aligned column's text ends 3 pixels before the cell's edge.
  int last = -1;
  for (int y = plain.Top; y < plain.Bottom; ++y)
    for (int x = plain.Left; x < plain.Right - 1; ++x)
      if (qGray(img.pixel(x, y)) < 100) last = std::max(last, x);
  // A range and not one exact value, because the last letter's shape may leave a few empty pixels
  // of its own before the margin.
  EXPECT_GE(last, plain.Right - 8);
  EXPECT_LE(last, plain.Right - 4);

  // Without default drawing the event still comes, on the plain background.
  grid_->SetDefaultDrawing(false);
  painter.seen.clear();
  GrabImage(&form_, "nodefault.png");
  EXPECT_EQ(int(painter.seen.size()), rows * 4);
}

// A handler that asks for the default painting again: the same colours with nothing drawn in
// between paint nothing more; a drawing in between or other colours repaint the cell.
TEST_F(GridForm, DefaultPaintingAskedAgainRepaintsOnlyWhatWouldChange) {
  // What the handler does before asking for the default painting: nothing, a fill over the cell,
  // or a change of the brush without drawing.
  enum Between { Nothing, Yellow, Colour };
  struct Case {
    const char* name;
    Between between;
    bool repainted;
    QColor pixel;
  } cases[] = {
      {"same colours, nothing drawn", Nothing, false, QColor(Qt::white)},
      {"a fill drawn in between", Yellow, true, QColor(Qt::white)},
      {"another brush colour", Colour, true, QColor(Qt::cyan)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct Again {
      TDBGrid* grid;
      Between between;
      int cells = 0, repainted = 0;
      void Draw(System::TObject*, const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
        Vcl::Graphics::TCanvas* canvas = grid->Canvas();
        if (between == Yellow) {
          canvas->Brush()->SetColor(Vcl::Graphics::clYellow);
          canvas->FillRect(rect);
          // The brush goes back to the column's colour after the fill, so this case differs from
          // the first by the drawing alone and not by the colours.
          canvas->Brush()->SetColor(column->Color());
        } else if (between == Colour) {
          canvas->Brush()->SetColor(Vcl::Graphics::clAqua);
        }
        // The canvas counts its paint operations, so comparing the count before and after the call
        // tells whether the default painting really drew, even where the pixels would look the
        // same.
        const unsigned long before = canvas->PaintCount();
        grid->DefaultDrawColumnCell(rect, dataCol, column, state);
        ++cells;
        repainted += canvas->PaintCount() != before;
      }
    } again{grid_, c.between};
    grid_->SetOnDrawColumnCell(TDrawColumnCellEvent(&again, &Again::Draw));
    const TRect cell = UiDriver::GridCellRect(grid_, 3, kName);
    QImage img = GrabImage(&form_, "again.png");
    ASSERT_GT(again.cells, 0);
    // All or none: if the second painting is due, it must happen in each cell drawn, and otherwise
    // in no cell.
    EXPECT_EQ(again.repainted, c.repainted ? again.cells : 0);
    // The lower right corner lies away from the left-aligned text. A yellow pixel would mean the
    // fill survived, while white shows it was painted over.
    EXPECT_EQ(QColor(img.pixel(cell.Right - 3, cell.Bottom - 3)), c.pixel);
  }
}

TEST_F(GridForm, AColumnsOwnColourPaintsItsCellsUntilDropped) {
  TColumn* name = grid_->Columns()->Items(kName);
  name->SetColor(Vcl::Graphics::clAqua);
  const TRect cell = UiDriver::GridCellRect(grid_, 3, kName);
  QImage img = GrabImage(&form_, "colour.png");
  EXPECT_EQ(QColor(img.pixel(cell.Right - 3, cell.Bottom - 3)), QColor(Qt::cyan));
  name->RestoreDefaultColor();
  img = GrabImage(&form_, "nocolour.png");
  EXPECT_NE(QColor(img.pixel(cell.Right - 3, cell.Bottom - 3)), QColor(Qt::cyan));
}

TEST_F(GridForm, ColumnFontAndAlignmentFollowTheGridAndFieldUntilSet) {
  TColumn* name = grid_->Columns()->Items(kName);
  TColumn* id = grid_->Columns()->Items(kId);
  // Nothing is set on the column, so the alignment is the field's and must not be reported as
  // stored.
  EXPECT_EQ(id->Alignment(), people_.FieldByName(u"ID")->Alignment());
  EXPECT_FALSE(id->IsAlignmentStored());
  grid_->Font()->SetSize(14);
  EXPECT_EQ(name->Font()->Size(), 14);
  EXPECT_FALSE(name->IsFontStored());
  // Changing one attribute makes the whole font the column's own, with the size it had at that
  // moment. It therefore keeps 14 when the grid goes to 9 on the next line.
  name->Font()->SetColor(Vcl::Graphics::clRed);
  grid_->Font()->SetSize(9);
  EXPECT_TRUE(name->IsFontStored());
  EXPECT_EQ(name->Font()->Size(), 14) << "an own font no longer follows";
  // Both travel with the column file.
  name->SetAlignment(System::Classes::taCenter);
  QxTest::TempDir tmp;
  grid_->Columns()->SaveToFile(tmp.ufile("cols.txt"));
  // This grid has no data source, so alignment and font come from the file alone.
  TDBGrid other(nullptr);
  other.Columns()->LoadFromFile(tmp.ufile("cols.txt"));
  EXPECT_EQ(other.Columns()->Items(kName)->Alignment(), System::Classes::taCenter);
  EXPECT_EQ(other.Columns()->Items(kName)->Font()->Color(), Vcl::Graphics::clRed);
  EXPECT_FALSE(other.Columns()->Items(kId)->IsFontStored());
}

// Keys that add or remove records, by the grid's state.
TEST_F(GridForm, RecordKeysAppendInsertAndDeleteOnlyWhenTheGridMayChangeRecords) {
  // Answers the delete question from a queue and logs it, so no dialog waits for a user. The scope
  // object is declared second and ends first, while the driver it installed still exists.
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  enum Setup { kPlain, kReadOnly, kNoEditing, kNoConfirm, kReadOnlySource };
  struct Case {
    const char* what;
    Setup setup;
    WORD key;
    TShiftState shift;
    int answer;  // to the delete question (0: none expected)
    bool last;   // on the last record first
    TDataSetState state;
    int count;  // records afterwards
  };
  const TShiftState none, ctrl = TShiftState() << ssCtrl;
  // An appended or inserted record is not counted until it is posted, so those cases expect
  // dsInsert with 30 records still. A confirmed or unasked delete leaves 29.
  const Case cases[] = {
      {"down on the last appends", kPlain, VK_DOWN, none, 0, true, dsInsert, 30},
      {"down elsewhere moves", kPlain, VK_DOWN, none, 0, false, dsBrowse, 30},
      {"down read-only", kReadOnly, VK_DOWN, none, 0, true, dsBrowse, 30},
      {"down without editing", kNoEditing, VK_DOWN, none, 0, true, dsBrowse, 30},
      {"insert", kPlain, VK_INSERT, none, 0, false, dsInsert, 30},
      {"insert read-only", kReadOnly, VK_INSERT, none, 0, false, dsBrowse, 30},
      {"insert on a read-only source", kReadOnlySource, VK_INSERT, none, 0, false, dsBrowse, 30},
      {"ctrl+del confirmed", kPlain, VK_DELETE, ctrl, Vcl::Controls::mrOk, false, dsBrowse, 29},
      {"ctrl+del cancelled", kPlain, VK_DELETE, ctrl, Vcl::Controls::mrCancel, false, dsBrowse, 30},
      {"ctrl+del unasked", kNoConfirm, VK_DELETE, ctrl, 0, false, dsBrowse, 29},
      {"ctrl+del read-only", kReadOnly, VK_DELETE, ctrl, 0, false, dsBrowse, 30},
      {"plain del", kPlain, VK_DELETE, none, 0, false, dsBrowse, 30},
  };
  const TDBGridOptions options = grid_->Options();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings the dataset back to 30 posted records whatever the previous case did: a pending
    // insert is cancelled and deleted records are replaced. With 29 left, the new ID is 100 + 29 =
    // 129, outside the IDs 1 to 30 from SetUp.
    if (people_.State() != dsBrowse) people_.Cancel();
    while (people_.RecordCount() < 30) {
      people_.Append();
      people_.FieldByName(u"ID")->SetAsInteger(100 + people_.RecordCount());
      people_.Post();
    }
    // Starts from the options saved before the loop, so an option removed for one case is present
    // again in the next.
    TDBGridOptions o = options;
    if (c.setup == kNoEditing) o >> dgEditing;
    if (c.setup == kNoConfirm) o >> dgConfirmDelete;
    grid_->SetOptions(o);
    grid_->SetReadOnly(c.setup == kReadOnly);
    people_.SetReadOnly(c.setup == kReadOnlySource);
    if (c.last)
      people_.Last();
    else
      people_.SetRecNo(5);
    const int before = Id();
    // The answer has to be queued before the key is pressed, because the question is asked and
    // answered while the key is being handled.
    if (c.answer) ui.Push(c.answer);
    ui.ClearLog();
    UiDriver::PressKey(grid_, c.key, c.shift);
    EXPECT_EQ(people_.State(), c.state);
    EXPECT_EQ(people_.RecordCount(), c.count);
    EXPECT_EQ(ui.Log().size(), c.answer ? 1u : 0u) << "a question only for a confirmed delete";
    // Nothing may be left in the queue: an unused answer would be given to the question of a later
    // case.
    EXPECT_EQ(ui.Pending(), 0u);
    if (c.key == VK_DOWN && !c.last) {
      EXPECT_EQ(Id(), before + 1);
    }
    if (c.key == VK_DOWN && c.last && c.state == dsBrowse) {
      EXPECT_EQ(Id(), before) << "stays on the last";
    }
  }
  people_.Cancel();
  people_.SetReadOnly(false);
  grid_->SetReadOnly(false);
  // Esc leaves an appended record that was not changed; Down from it appends no second one.
  people_.Last();
  UiDriver::PressKey(grid_, VK_DOWN);
  UiDriver::PressKey(grid_, VK_DOWN);
  // The first Down appends a record and the second finds it still unchanged, so the state stays
  // dsInsert. The count of 30 after Esc shows that no empty record was posted on the way.
  EXPECT_EQ(people_.State(), dsInsert);
  UiDriver::PressKey(grid_, VK_ESCAPE);
  EXPECT_EQ(people_.State(), dsBrowse);
  EXPECT_EQ(people_.RecordCount(), 30);
}

TEST_F(GridMouse, ATitleDraggedMovesItsColumnReleasedInPlaceItClicks) {
  Send(QEvent::MouseButtonPress, TitleMiddle(kId), Qt::LeftButton);
  EXPECT_EQ(grid_->GridState(), Vcl::Dbgrids::gsColMoving);
  Send(QEvent::MouseMove, TitleMiddle(kName), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, TitleMiddle(kName), Qt::NoButton);
  EXPECT_EQ(grid_->GridState(), Vcl::Dbgrids::gsNormal);
  EXPECT_EQ(grid_->Columns()->Items(0)->FieldName(), u"NAME");
  EXPECT_EQ(grid_->Columns()->Items(1)->FieldName(), u"ID");
  // The dragged column has index 0 before the move and 1 after it, so a click reported under
  // either number has to be ruled out.
  EXPECT_EQ(std::count(logging_->log.begin(), logging_->log.end(), "title 0") +
                std::count(logging_->log.begin(), logging_->log.end(), "title 1"),
            0)
      << "a move is no click";
  EXPECT_EQ(Id(), 1) << "a title press moves no record";

  logging_->log.clear();
  Send(QEvent::MouseButtonPress, TitleMiddle(1), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, TitleMiddle(1), Qt::NoButton);
  EXPECT_EQ(logging_->log, std::vector<std::string>{"title 1"});
  grid_->SetOptions(grid_->Options() >> dgTitleClick);
  logging_->log.clear();
  Send(QEvent::MouseButtonPress, TitleMiddle(1), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, TitleMiddle(1), Qt::NoButton);
  EXPECT_TRUE(logging_->log.empty());
  EXPECT_EQ(grid_->GridState(), Vcl::Dbgrids::gsNormal);
}

TEST_F(GridMouse, ColumnChangesExitThenEnterAndScrollsCarryTheirDistance) {
  UiDriver::ClickIn(grid_, UiDriver::GridCellRect(grid_, 0, kName));
  UiDriver::PressKey(grid_, VK_RIGHT);
  UiDriver::PressKey(grid_, VK_DOWN);  // another row, same column: nothing
  grid_->SetSelectedIndex(kId);
  // The click goes from column 0 to 1, Right from 1 to 2, and the last call from 2 back to 0. Each
  // change logs the exit with the old index and then the enter with the new one; Down adds
  // nothing.
  EXPECT_EQ(logging_->log, (std::vector<std::string>{"exit 0", "enter 1", "exit 1", "enter 2", "exit 2", "enter 0"}));
  // The distance is how far the rows shown moved: none inside the page.
  people_.First();
  // Stepping down past the last row shown, then up past the first.
  logging_->scrolls.clear();
  const int shown = grid_->RowCount() - 1;
  for (int i = 0; i < shown; ++i) people_.Next();
  for (int i = 0; i < shown; ++i) people_.Prior();
  // From the top row, the first shown - 1 steps stay inside the page and the next one shifts it by
  // a row; going up mirrors this. With 8 rows shown, entry 7 is 1, entry 15 is -1 and the rest are
  // 0.
  std::vector<int> expected(2 * shown, 0);
  expected[shown - 1] = 1;
  expected[2 * shown - 1] = -1;
  EXPECT_EQ(logging_->scrolls, expected);

  // A double click: DblClick, then a press with ssDouble.
  logging_->presses.clear();
  int dbl = 0;
  struct Counter {
    int* n;
    void Hit(System::TObject*) { ++*n; }
  } counter{&dbl};
  grid_->SetOnDblClick(System::Classes::TNotifyEvent(&counter, &Counter::Hit));
  const TRect cell = UiDriver::GridCellRect(grid_, 1, kName);
  UiDriver::DoubleClick(grid_, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
  EXPECT_EQ(dbl, 1);
  ASSERT_EQ(logging_->presses.size(), 2u);
  EXPECT_FALSE(logging_->presses[0].Contains(ssDouble));
  EXPECT_TRUE(logging_->presses[1].Contains(ssDouble));
  EXPECT_TRUE(grid_->EditorMode()) << "a data cell's double click edits it";
  // The editor opened by the double click on the cell is closed first, so that finding it closed
  // after the title's double click means something.
  grid_->SetEditorMode(false);
  const TRect title = grid_->CellRect(grid_->GridColumnOf(kName), 0);
  UiDriver::DoubleClick(grid_, (title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2);
  EXPECT_EQ(dbl, 2);
  EXPECT_FALSE(grid_->EditorMode()) << "a title's does not";
  EXPECT_EQ(grid_->GridState(), Vcl::Dbgrids::gsNormal);
  const Vcl::Grids::TGridCoord hit = grid_->MouseCoord((cell.Left + cell.Right) / 2, cell.Top + 1);
  EXPECT_EQ(hit.X, grid_->GridColumnOf(kName));
  // Data row 1 of the driver is grid row 2, since MouseCoord counts the title as row 0.
  EXPECT_EQ(hit.Y, 2);
}

TEST_F(GridMouse, TheEditorsOwnKeyHandlerSeesKeysFirst) {
  UiDriver::SetCellText(grid_, 0, kName, u"New");
  Vcl::Grids::TInplaceEdit* editor = grid_->InplaceEditor();
  ASSERT_NE(editor, nullptr);
  // Pending messages are handled first, so that the focus change has taken effect before it is
  // checked.
  Vcl::Forms::Application->ProcessMessages();
  EXPECT_TRUE(editor->Focused());
  UiDriver::PressKey(editor, VK_ESCAPE);
  EXPECT_TRUE(grid_->EditorMode()) << "the handler took Esc";
  EXPECT_EQ(editor->Text(), u"New");
  UiDriver::PressKey(editor, VK_RETURN);
  EXPECT_FALSE(grid_->EditorMode());
  // The handler leaves Enter alone, so it reaches the editor's own handling, which closes the
  // editor and writes the text to the field.
  EXPECT_EQ(people_.FieldByName(u"NAME")->AsString(), u"New");
  EXPECT_NE(std::find(logging_->log.begin(), logging_->log.end(), "editor key " + std::to_string(VK_RETURN)),
            logging_->log.end());
  // Always-show-editor turns the editor on and off with the option.
  grid_->SetOptions(grid_->Options() << dgAlwaysShowEditor);
  EXPECT_TRUE(grid_->EditorMode());
  grid_->SetOptions(grid_->Options() >> dgAlwaysShowEditor);
  EXPECT_FALSE(grid_->EditorMode());
  EXPECT_FALSE(editor->ReadOnly());
}

// Claims to have no usable record numbers, which makes the grid fall back to a scroll bar with
// three positions: start, middle and end.
struct UnsequencedDataSet : TClientDataSet {
  using TClientDataSet::TClientDataSet;
  bool IsSequenced() const override { return false; }
};

TEST_F(GridForm, TheVerticalScrollBarShowsTheDataSetsPosition) {
  HWND window = grid_->Handle();
  QScrollBar* bar = grid_->VertScrollBar();
  ASSERT_NE(bar, nullptr);
  const int page = grid_->VisibleRowCount();
  Win::ScrollBarState s = Win::GetScrollBarState(window, SB_VERT);
  EXPECT_TRUE(s.shown);
  EXPECT_EQ(s.min, 1);
  EXPECT_EQ(int(s.page), page);
  // In the Windows convention the highest reachable position is max - page + 1. With a page of 8
  // the maximum is 37, and 37 - 8 + 1 = 30, the last record. Qt's bar holds that reachable value
  // itself, so its maximum below is simply 30.
  EXPECT_EQ(s.max, 30 + page - 1);
  EXPECT_EQ(s.pos, 1);
  people_.SetRecNo(17);
  EXPECT_EQ(Win::GetScrollBarState(window, SB_VERT).pos, 17);
  EXPECT_EQ(bar->value(), 17);
  EXPECT_FALSE(bar->isHidden());
  people_.Last();
  EXPECT_EQ(bar->value(), 30);
  EXPECT_EQ(bar->maximum(), 30);
  // The bar keeps to the right edge over the whole height when the grid is resized.
  grid_->SetBounds(grid_->Left(), grid_->Top(), grid_->Width() + 60, grid_->Height() + 40);
  // The right edge of a Qt rectangle is its last pixel column, left + width - 1, so a bar flush
  // with the window ends at the width minus one.
  EXPECT_EQ(bar->geometry().right(), grid_->QtWidget()->width() - 1);
  EXPECT_EQ(bar->geometry().height(), grid_->QtWidget()->height());

  // One record: nothing to scroll, the bar goes.
  while (people_.RecordCount() > 1) people_.Delete();
  EXPECT_FALSE(Win::GetScrollBarState(window, SB_VERT).shown);
  EXPECT_TRUE(bar->isHidden());

  // A dataset without record numbers: 0 .. 4, at 0, 2 and 4.
  UnsequencedDataSet other(nullptr);
  other.FieldDefs().Add(u"ID", ftInteger);
  other.CreateDataSet();
  for (int i = 0; i < 5; ++i) {
    other.Append();
    other.Fields(0)->SetAsInteger(i);
    other.Post();
  }
  source_.SetDataSet(&other);
  other.First();
  EXPECT_EQ(Win::GetScrollBarState(window, SB_VERT).pos, 0);
  other.Next();
  other.Next();
  // Two steps from the first of five records give the middle position because the cursor is at
  // neither end, not because two records were passed.
  EXPECT_EQ(Win::GetScrollBarState(window, SB_VERT).pos, 2);
  other.Last();
  s = Win::GetScrollBarState(window, SB_VERT);
  EXPECT_EQ(s.pos, 4);
  EXPECT_EQ(s.max, 4);
  EXPECT_TRUE(bar->isVisible() || !form_.Visible());
}

TEST_F(GridMouse, APressOnARowsIndicatorMakesThatRowCurrent) {
  // Column 0 is the indicator and row 0 the title, so with record 1 at the top, grid row 4 belongs
  // to record 4.
  const TRect indicator = grid_->CellRect(0, 4);
  Send(QEvent::MouseButtonPress, QPoint(indicator.Left + 4, (indicator.Top + indicator.Bottom) / 2), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, QPoint(indicator.Left + 4, (indicator.Top + indicator.Bottom) / 2), Qt::NoButton);
  EXPECT_EQ(people_.RecNo(), 4);
  EXPECT_FALSE(grid_->EditorMode());
}

// A grid whose control handling takes drops, logging them.
class DropGrid : public TDBGrid {
 public:
  explicit DropGrid(TComponent* owner) : TDBGrid(owner) {}
  // Stands in for a control that wants the drop; while it is false, the base class alone decides.
  bool take = false;
  std::vector<std::string> log;

 protected:
  void DragOver(System::TObject* source, int x, int y, Vcl::Controls::TDragState state, bool& accept) override {
    TDBGrid::DragOver(source, x, y, state, accept);
    // Logged after the base class has run but before the test's own switch is applied, so "
    // accepted" in the log would be the grid's own verdict and not the one the caller gets.
    log.push_back("over " + std::to_string(int(state)) + (accept ? " accepted" : ""));
    accept = accept || take;
  }
  void DragDrop(System::TObject* source, int x, int y) override {
    TDBGrid::DragDrop(source, x, y);
    // Logs the grid row under the point, with the title as row 0, which shows that the coordinates
    // arrive relative to the grid.
    log.push_back("drop " + std::to_string(MouseCoord(x, y).Y));
  }
};

class GridDrag : public GridForm {
 protected:
  TDBGrid* MakeGrid() override { return drop_ = new DropGrid(&form_); }
  // A Qt drag of a text over the grid's window; whether the grid took it.
  bool Drag(QEvent::Type type, QPoint at) {
    QWidget* w = grid_->QtWidget();
    // Qt has a separate event class for entering, moving and dropping, so each kind is built by
    // its own constructor. The result is whether the widget accepted the event.
    if (type == QEvent::DragEnter) {
      QDragEnterEvent e(at, Qt::CopyAction, &data_, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
      return e.isAccepted();
    }
    if (type == QEvent::DragMove) {
      QDragMoveEvent e(at, Qt::CopyAction, &data_, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
      return e.isAccepted();
    }
    QDropEvent e(QPointF(at), Qt::CopyAction, &data_, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
  }
  QPoint RowMiddle(int row) {
    // Takes a grid row, title included, in the first column after the indicator.
    const TRect r = grid_->CellRect(1, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  DropGrid* drop_ = nullptr;
  // The events hold just a pointer to this data and do not own it, so it is a member that outlives
  // them.
  QMimeData data_;
};

TEST_F(GridDrag, DragsOverTheEdgeRowsScrollTheRecordsAndTheControlDecidesTheDrop) {
  data_.setText(QStringLiteral("x"));
  const int last = grid_->RowCount() - 1;
  // Row 2 serves as the middle row below. It has to lie strictly between the first data row, 1,
  // and the last one, or the moves over it would scroll.
  ASSERT_GT(last, 2);
  // The control's own handling takes nothing: the drag goes past the grid.
  EXPECT_FALSE(Drag(QEvent::DragEnter, RowMiddle(last)));
  EXPECT_EQ(people_.RecNo(), 1) << "entering scrolls nothing";
  ASSERT_EQ(drop_->log.size(), 1u);
  EXPECT_EQ(drop_->log[0], "over 0");

  drop_->take = true;
  EXPECT_TRUE(Drag(QEvent::DragEnter, RowMiddle(2)));
  EXPECT_TRUE(Drag(QEvent::DragMove, RowMiddle(2)));
  EXPECT_EQ(people_.RecNo(), 1) << "a middle row scrolls nothing";
  // The first move goes from record 1 to 2 and the second from 2 to 3, although the point stays
  // the same: each event counts, not the change of position.
  Drag(QEvent::DragMove, RowMiddle(last));
  Drag(QEvent::DragMove, RowMiddle(last));
  EXPECT_EQ(people_.RecNo(), 3) << "one record per move over the last row";
  people_.SetRecNo(10);
  Drag(QEvent::DragMove, RowMiddle(grid_->TopRow()));
  EXPECT_EQ(people_.RecNo(), 9);
  // Entries 0 and 1 are the two enter events, so entry 2 is the first move. It lacks " accepted"
  // although the drag was taken, because the acceptance came from the switch.
  EXPECT_EQ(drop_->log[2], "over 2") << "a move, not accepted by the control itself";
  EXPECT_TRUE(Drag(QEvent::Drop, RowMiddle(2)));
  EXPECT_EQ(drop_->log.back(), "drop 2");
}

}  // namespace
