// The data grid: the columns' fields, the selected column and rows, rows painted from the
// dataset, default and customized columns, the column file, the layout lock and in-place
// editing through the UI driver (offscreen).
#include "platform/vcl/Vcl_dbgrids.h"

#include <gtest/gtest.h>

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
  int Id() { return ds.FieldByName(u"ID")->AsInteger(); }
};

TEST(DBGrid, ColumnsFindTheirFieldsInTheBoundDataSet) {
  Bound b;
  for (const char16_t* name : {u"NAME", u"id", u"NONE"}) b.grid.Columns()->Add()->SetFieldName(name);
  EXPECT_EQ(b.grid.FieldCount(), 3);
  EXPECT_EQ(b.grid.Fields(0), nullptr) << "no data source yet";
  EXPECT_EQ(b.grid.SelectedField(), nullptr);
  b.grid.SetDataSource(&b.source);
  EXPECT_EQ(b.grid.Fields(0), b.ds.FieldByName(u"NAME"));
  EXPECT_EQ(b.grid.Fields(1), b.ds.FieldByName(u"ID"));
  EXPECT_EQ(b.grid.Fields(2), nullptr);
  EXPECT_EQ(b.grid.Fields(3), nullptr);
  EXPECT_EQ(b.grid.Fields(-1), nullptr);
  EXPECT_EQ(b.grid.SelectedIndex(), 0);
  b.grid.SetSelectedIndex(1);
  EXPECT_EQ(b.grid.SelectedField(), b.ds.FieldByName(u"ID"));
  EXPECT_EQ(b.grid.Col(), 2) << "the grid's column follows (indicator first)";
  b.grid.SetSelectedIndex(7);
  EXPECT_EQ(b.grid.SelectedIndex(), 1);
  EXPECT_TRUE(b.grid.Columns()->Items(0)->Visible());
  b.ds.Close();
  EXPECT_EQ(b.grid.Fields(0), nullptr);
  EXPECT_EQ(b.grid.Columns()->Count(), 3) << "customized columns stay";
  EXPECT_EQ(TDBGrid(nullptr).SelectedIndex(), -1);
}

// A title without a caption of its own follows the column's field; so does DisplayName.
TEST(DBGrid, TitleCaptionAndDisplayNameDefaultToTheField) {
  Bound b;
  b.ds.FieldByName(u"NAME")->SetDisplayLabel(u"Name");
  TColumn* name = b.grid.Columns()->Add();
  name->SetFieldName(u"NAME");
  TColumn* set = b.grid.Columns()->Add();
  set->SetField(b.ds.FieldByName(u"ID"));
  set->Title()->SetCaption(u"");
  EXPECT_EQ(set->FieldName(), u"ID");
  EXPECT_EQ(name->Title()->Caption(), u"NAME") << "no field yet: the field name";
  EXPECT_EQ(name->DisplayName(), u"NAME");
  b.grid.SetDataSource(&b.source);
  EXPECT_EQ(name->Title()->Caption(), u"Name");
  EXPECT_EQ(name->DisplayName(), u"Name");
  EXPECT_EQ(set->Title()->Caption(), u"") << "a caption set, even empty, stays";
  name->Title()->SetCaption(u"Who");
  b.ds.FieldByName(u"NAME")->SetDisplayLabel(u"Other");
  EXPECT_EQ(name->Title()->Caption(), u"Who");
  EXPECT_EQ(name->DisplayName(), u"Who");
  EXPECT_EQ(TColumnTitle().Caption(), u"");
}

TEST(DBGrid, SelectedRowsInRecordOrder) {
  Bound b;
  b.grid.SetDataSource(&b.source);
  b.grid.SetOptions(b.grid.Options() << dgMultiSelect);
  TBookmarkList* rows = b.grid.SelectedRows();
  for (int recNo : {3, 1, 4, 1}) {
    b.ds.SetRecNo(recNo);
    rows->SetCurrentRowSelected(true);
  }
  ASSERT_EQ(rows->Count(), 3);
  std::string order;
  for (int i = 0; i < rows->Count(); ++i) {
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
  EXPECT_THROW(rows->Items(2), System::Classes::EListError);

  // Closing the dataset, another dataset, or leaving multi-selection empties the list.
  b.ds.Close();
  EXPECT_EQ(rows->Count(), 0);
  b.ds.Open();
  b.ds.First();
  rows->SetCurrentRowSelected(true);
  TClientDataSet other(nullptr);
  other.FieldDefs().Add(u"ID", ftInteger);
  other.CreateDataSet();
  b.source.SetDataSet(&other);
  EXPECT_EQ(rows->Count(), 0);
  b.source.SetDataSet(&b.ds);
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
  EXPECT_EQ(columns->State(), csDefault);
  ASSERT_EQ(columns->Count(), 2);
  EXPECT_EQ(columns->Items(1)->FieldName(), u"NAME");
  b.ds.Close();
  EXPECT_EQ(columns->Count(), 0) << "no dataset, no default columns";
  b.ds.FieldDefs().Add(u"CITY", ftString, 10);
  b.ds.CreateDataSet();
  ASSERT_EQ(columns->Count(), 3);
  EXPECT_EQ(columns->Items(2)->FieldName(), u"CITY");

  // Customized: one column per field, then the user's edits survive a reopen.
  columns->SetState(csCustomized);
  EXPECT_EQ(columns->State(), csCustomized);
  ASSERT_EQ(columns->Count(), 3);
  columns->Items(1)->SetVisible(false);
  columns->Items(2)->SetIndex(0);
  b.ds.Close();
  b.ds.Open();
  ASSERT_EQ(columns->Count(), 3);
  EXPECT_EQ(columns->Items(0)->FieldName(), u"CITY");
  EXPECT_FALSE(columns->Items(2)->Visible());
  EXPECT_EQ(b.grid.ColCount(), 1 + 2) << "indicator and the visible columns";
  EXPECT_EQ(b.grid.ColumnOfGridColumn(2), 1) << "the hidden column has no grid column";

  columns->RebuildColumns();
  EXPECT_EQ(columns->State(), csCustomized);
  EXPECT_EQ(columns->Items(0)->FieldName(), u"ID");
  columns->SetState(csDefault);
  EXPECT_EQ(columns->State(), csDefault);
  EXPECT_EQ(columns->Count(), 3);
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
  columns->Items(0)->Title()->SetCaption(u"It's #1");
  columns->Items(0)->Title()->Font()->SetStyle(Vcl::Graphics::TFontStyles() << Vcl::Graphics::fsUnderline);
  columns->Items(0)->SetWidth(51);
  columns->Items(1)->SetVisible(false);
  columns->Items(1)->SetReadOnly(true);
  columns->Items(1)->SetDropDownRows(20);
  columns->SaveToFile(tmp.ufile("g.grd"));

  std::ifstream in(tmp.file("g.grd"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  EXPECT_EQ(s.rfind("object TColumnsWrapper\r\n  Columns = <\r\n    item\r\n", 0), 0u) << s;
  EXPECT_NE(s.find("      FieldName = 'ID'\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      Title.Caption = 'It''s #1'\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      Title.Font.Style = [fsUnderline]\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      Width = 51\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      DropDownRows = 20\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      ReadOnly = True\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("      Visible = False\r\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("Title.Caption", s.find("FieldName = 'NAME'")), std::string::npos) << "no caption of its own";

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
  EXPECT_EQ(first->Field(), b.ds.FieldByName(u"ID"));
  TColumn* second = other.Columns()->Items(1);
  EXPECT_FALSE(second->Visible());
  EXPECT_TRUE(second->ReadOnly());
  EXPECT_EQ(second->DropDownRows(), 20);
  EXPECT_FALSE(second->Title()->IsCaptionStored());
  EXPECT_FALSE(second->Title()->IsFontStored());

  // Errors raise: a missing file, a broken text, an unknown property.
  EXPECT_THROW(other.Columns()->LoadFromFile(tmp.ufile("none.grd")), System::Sysutils::Exception);
  for (const char* broken : {"object TColumnsWrapper\n  Columns = <\n    item\n      Width = 5\n",
                             "object TColumnsWrapper\n  Columns = <\n    item\n      Nothing = 5\n    end>\nend\n"}) {
    std::ofstream(tmp.file("bad.grd"), std::ios::binary) << broken;
    EXPECT_THROW(other.Columns()->LoadFromFile(tmp.ufile("bad.grd")), System::Classes::EReadError) << broken;
  }
  EXPECT_THROW(other.Columns()->SaveToFile(tmp.ufile("no/such/dir/g.grd")), System::Sysutils::Exception);
}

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
  grid.layouts = 0;
  grid.Columns()->Items(0)->SetVisible(false);
  EXPECT_EQ(grid.layouts, 1) << "without a lock a change lays out at once";
  EXPECT_EQ(grid.ColCount(), 2);

  grid.layouts = 0;
  grid.BeginLayout();
  grid.BeginLayout();
  EXPECT_EQ(grid.LayoutLock(), 2);
  grid.Columns()->Items(0)->SetVisible(true);
  grid.Columns()->Items(1)->SetWidth(99);
  grid.EndLayout();
  grid.EndLayout();
  grid.EndLayout();  // never below 0
  EXPECT_EQ(grid.LayoutLock(), 0);
  EXPECT_EQ(grid.layouts, 0) << "held, and EndLayout does not lay out";
  EXPECT_EQ(grid.ColCount(), 2);
  grid.LayoutChanged();
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.ColWidths(2), 99);
}

// ---------------------------------------------------------------------------
// On a form, through the UI driver.

// People with a city (lookup into cities) and an active flag; 30 of them in a grid that
// shows a few rows.
class GridForm : public ::testing::Test {
 protected:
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
    Add(u"CITY", ftInteger)->SetVisible(false);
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
    people_.First();
    source_.SetDataSet(&people_);
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(400);
    form_.SetClientHeight(200);
    form_.SetName(u"GridForm");
    grid_ = new TDBGrid(&form_);
    grid_->SetParent(&form_);
    grid_->SetBounds(0, 0, 400, 200);
    grid_->SetDataSource(&source_);
    form_.Show();
  }
  void TearDown() override { form_.Hide(); }
  TField* Add(const char16_t* name, TFieldType type, TFieldKind kind = fkData) {
    TField* f = CreateFieldOfType(type, &people_);
    f->SetFieldName(name);
    if (type == ftString) f->SetSize(20);
    f->SetFieldKind(kind);
    f->SetDataSet(&people_);
    return f;
  }
  int Id() { return people_.FieldByName(u"ID")->AsInteger(); }
  UnicodeString Cell(int row, int column) { return UiDriver::CellText(grid_, row, column); }

  TClientDataSet cities_{nullptr};
  TClientDataSet people_{nullptr};
  TDataSource source_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
  TDBGrid* grid_;
};

enum { kId, kName, kCity, kActive };  // the default columns (CITY is hidden)

TEST_F(GridForm, RowsShowTheVisibleWindowOfRecordsAndFollowTheCursor) {
  ASSERT_EQ(grid_->Columns()->Count(), 4);
  EXPECT_EQ(grid_->CellText(grid_->GridColumnOf(kCity), 0), u"CITYNAME") << "the titles";
  EXPECT_EQ(Cell(0, kName), u"P1");
  EXPECT_EQ(Cell(0, kCity), u"Paris");
  EXPECT_EQ(Cell(1, kActive), u"True");
  const int shown = grid_->RowCount() - 1;
  EXPECT_GT(shown, 3);
  EXPECT_LT(shown, 30) << "only the rows that fit are read";

  people_.SetRecNo(3);
  EXPECT_EQ(grid_->Row(), 3);
  people_.Last();
  EXPECT_EQ(grid_->Row(), shown) << "the last record on the bottom row";
  EXPECT_EQ(Cell(shown - 1, kId), u"30");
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
  EXPECT_EQ(Id(), 30 - shown);
  UiDriver::PressKey(grid_, VK_RIGHT);
  EXPECT_EQ(grid_->SelectedField(), people_.FieldByName(u"CITYNAME"));
  QxTest::TempDir tmp;
  EXPECT_TRUE(UiDriver::Grab(&form_, tmp.ufile("grid.png")));
}

TEST_F(GridForm, TextColumnEditsPostsAndCancels) {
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
  EXPECT_EQ(people_.FieldByName(u"NAME")->AsString(), u"P3");

  // Leaving the row posts as well.
  UiDriver::SetCellText(grid_, 2, kName, u"Moved");
  UiDriver::PressKey(grid_->InplaceEditor(), VK_DOWN);
  EXPECT_EQ(Id(), 4);
  people_.SetRecNo(3);
  EXPECT_EQ(people_.FieldByName(u"NAME")->AsString(), u"Moved");
}

TEST_F(GridForm, ReadOnlyColumnsAndFieldsRefuseTheEditor) {
  grid_->Columns()->SetState(csCustomized);  // ID, NAME, CITY (hidden), CITYNAME, ACTIVE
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
  EXPECT_THROW(UiDriver::PickInCell(grid_, 0, 3, u"Oslo"), System::Sysutils::EInvalidOperation);
  EXPECT_EQ(people_.State(), dsBrowse);
}

TEST_F(GridForm, LookupColumnChoosesALookupRowAndSetsTheKey) {
  grid_->Columns()->Items(kCity)->SetDropDownRows(20);
  UiDriver::PickInCell(grid_, 1, kCity, u"Oslo");
  ASSERT_NE(grid_->LookupEditor(), nullptr);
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
  EXPECT_EQ(cities_.RecNo(), 3) << "the lookup dataset's cursor is where it was";
}

TEST_F(GridForm, BooleanColumnTogglesByClickAndSpace) {
  EXPECT_EQ(Cell(0, kActive), u"False");
  UiDriver::ClickIn(grid_, UiDriver::GridCellRect(grid_, 0, kActive));
  EXPECT_EQ(grid_->InplaceEditor() && grid_->EditorMode(), false) << "no text editor";
  EXPECT_EQ(people_.State(), dsEdit);
  EXPECT_TRUE(people_.FieldByName(u"ACTIVE")->AsBoolean());
  UiDriver::PressKey(grid_, VK_SPACE);
  EXPECT_FALSE(people_.FieldByName(u"ACTIVE")->AsBoolean());
  UiDriver::PressKey(grid_, VK_SPACE);
  UiDriver::PressKey(grid_, VK_DOWN);
  EXPECT_EQ(Id(), 2);
  EXPECT_EQ(Cell(0, kActive), u"True") << "posted on leaving the row";
  grid_->Columns()->SetState(csCustomized);
  grid_->Columns()->Items(4)->SetReadOnly(true);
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
  grid.SetColor(Vcl::Graphics::clYellow);
  EXPECT_EQ(a->Color(), Vcl::Graphics::clWindow);
  Vcl::Dbgrids::TColumn* b = grid.Columns()->Add();
  b->Assign(a);
  EXPECT_TRUE(b->IsColorStored());
  a->SetColor(0x123456);
  grid.Columns()->SaveToFile(tmp.ufile("c.grd"));
  a->RestoreDefaultColor();
  EXPECT_EQ(a->Color(), Vcl::Graphics::clYellow);
  EXPECT_FALSE(a->IsColorStored());
  grid.Columns()->LoadFromFile(tmp.ufile("c.grd"));
  ASSERT_EQ(grid.Columns()->Count(), 2);
  EXPECT_EQ(grid.Columns()->Items(0)->Color(), 0x123456);
  EXPECT_EQ(grid.Columns()->Items(1)->Color(), Vcl::Graphics::clWindow);
}

TEST(DBGridColumn, APickListIsCopiedOnSettingAndAssigning) {
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  Vcl::Dbgrids::TColumn* a = grid.Columns()->Add();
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
  a->SetPickList(nullptr);
  EXPECT_EQ(a->PickList()->Count(), 0);
  EXPECT_EQ(b->PickList()->Count(), 2);
}

}  // namespace
