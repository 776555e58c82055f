// Editing cells of the table view on a client dataset, through real Qt events.
#include <gtest/gtest.h>

#include <functional>

#include "platform/data/Data_client.h"
#include "platform/dx/Dx_grid.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"

namespace {

using namespace Cxgrid;
using namespace Data::Db;
using System::UnicodeString;
using System::Sysutils::DateToStr;
using System::Sysutils::EncodeDate;
using Vcl::UiDriver;

// Holidays (date, name, category key with its lookup name) in a grid of three columns:
// the date with the date editor, the name, the category lookup.
class GridEdit : public ::testing::Test {
 public:
  // Builds the categories before the holidays, because the lookup field takes its texts from them,
  // and fills both data sets before the form is shown. Grid row and K_ID both count from 0 while
  // RecNo counts from 1: "Labour day" is row 1, K_ID 1, RecNo 2. The tests rely on this mapping.
  void SetUp() override {
    categories_.FieldDefs().Add(u"K_ID", ftInteger);
    categories_.FieldDefs().Add(u"F_Dsgn", ftString, 20);
    categories_.CreateDataSet();
    // Only the first element names std::pair. The list's type is deduced from it, the literal
    // decaying to a pointer, and the bare braces after it convert to that type.
    for (auto [id, name] : {std::pair{1, u"National"}, {2, u"Regional"}, {3, u"Private"}}) {
      categories_.Append();
      categories_.Fields(0)->SetAsInteger(id);
      categories_.Fields(1)->SetAsString(name);
      categories_.Post();
    }
    categories_.First();
    Add(u"K_ID", ftInteger);
    Add(u"F_Date", ftDate);
    Add(u"F_Dsgn", ftString);
    Add(u"K_Category", ftInteger);
    // Holds no data of its own: the record's K_Category is looked up as K_ID in categories_ and
    // F_Dsgn of the match is the value. "Reformation day" has key 2, so this field reads
    // "Regional".
    TField* lookup = Add(u"LU_Category", ftString, fkLookup);
    lookup->SetLookupDataSet(&categories_);
    lookup->SetKeyFields(u"K_Category");
    lookup->SetLookupKeyFields(u"K_ID");
    lookup->SetLookupResultField(u"F_Dsgn");
    holidays_.CreateDataSet();
    const struct {
      int month, day;
      const char16_t* name;
      int category;
    } rows[] = {{1, 1, u"New year", 1}, {5, 1, u"Labour day", 1}, {10, 31, u"Reformation day", 2}};
    for (int i = 0; i < 3; ++i) {
      holidays_.Append();
      holidays_.FieldByName(u"K_ID")->SetAsInteger(i);
      holidays_.FieldByName(u"F_Date")->SetAsDateTime(EncodeDate(2025, rows[i].month, rows[i].day));
      holidays_.FieldByName(u"F_Dsgn")->SetAsString(rows[i].name);
      holidays_.FieldByName(u"K_Category")->SetAsInteger(rows[i].category);
      holidays_.Post();
    }
    holidays_.First();
    source_.SetDataSet(&holidays_);

    form_.SetBounds(0, 0, 420, 220);
    form_.SetName(u"EditForm");
    grid_ = new TcxGrid(&form_);
    grid_->SetParent(&form_);
    grid_->SetBounds(8, 8, 400, 180);
    view_ = new TcxGridDBTableView(&form_);
    grid_->Levels()->Add()->SetGridView(view_);
    // Column() needs view_, so the columns can only be made from here on. Their creation order
    // gives date, name, category.
    view_->DataController()->SetDataSource(&source_);
    date_ = Column(u"F_Date");
    date_->SetPropertiesClass(Cxcalendar::TcxDateEditProperties::StaticClass());
    name_ = Column(u"F_Dsgn");
    category_ = Column(u"LU_Category");
    // Showing the form and handling the waiting events comes last, so that the grid is laid out
    // with its data before a test asks for cell rectangles.
    form_.Show();
    Vcl::Forms::Application->ProcessMessages();
  }
  void TearDown() override { form_.Hide(); }

  TField* Add(const char16_t* name, TFieldType type, TFieldKind kind = fkData) {
    TField* f = CreateFieldOfType(type, &holidays_);
    f->SetFieldName(name);
    // Applies to the lookup field too, since it is also of type ftString.
    if (type == ftString) f->SetSize(40);
    f->SetFieldKind(kind);
    f->SetDataSet(&holidays_);
    return f;
  }
  TcxGridDBColumn* Column(const char16_t* field) {
    TcxGridDBColumn* c = view_->CreateColumn();
    c->DataBinding()->SetFieldName(field);
    c->SetWidth(120);
    return c;
  }
  TField* F(const char16_t* name) { return holidays_.FieldByName(name); }
  // Asks for the rectangle at each call instead of keeping it, so it fits the layout of that
  // moment. The row counts from 0.
  System::Types::TRect Cell(int row, TcxGridDBColumn* column) {
    return UiDriver::GridCellRect(grid_, row, column->VisibleIndex());
  }
  // Gives null when no editor lies over the cell, which the refusal test counts on.
  Vcl::Controls::TControl* EditorAt(int row, TcxGridDBColumn* column) {
    return UiDriver::CellEditor(grid_, Cell(row, column));
  }
  // The record of K_ID id, read back after the cursor went there.
  void GoTo(int id) { ASSERT_TRUE(holidays_.Locate(u"K_ID", System::Variant(id), {})); }

  // The order of these members matters: they are destroyed from the last to the first, so the form
  // with its grid goes while the source and the data sets it shows still exist. The plain pointers
  // own nothing; the form was passed as owner to the grid and the view.
  TClientDataSet categories_{nullptr};
  TClientDataSet holidays_{nullptr};
  TDataSource source_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
  TcxGrid* grid_ = nullptr;
  TcxGridDBTableView* view_ = nullptr;
  TcxGridDBColumn *date_ = nullptr, *name_ = nullptr, *category_ = nullptr;
};

// Each kind of column: the edit enters edit state, shows in the cell, and posts when the row
// is left with a click on another row.
TEST_F(GridEdit, EachColumnKindEditsTheRecordAndPostsOnLeavingTheRow) {
  // The same text is typed and later compared with the cell, so the test does not depend on the
  // date format of the machine.
  const UnicodeString christmas = DateToStr(EncodeDate(2025, 12, 24));
  const struct {
    const char* what;
    // A pointer to member, because the table names a column and the loop takes it from the running
    // fixture with this->*c.column.
    TcxGridDBColumn* GridEdit::*column;
    std::function<void(GridEdit&)> edit;
    std::function<void(GridEdit&)> check;  // on the record edited (row 1)
    UnicodeString shown;
  } cases[] = {
      {"text", &GridEdit::name_,
       [](GridEdit& t) { UiDriver::SetCellText(t.grid_, 1, t.name_->VisibleIndex(), u"May day"); },
       [](GridEdit& t) { EXPECT_EQ(t.F(u"F_Dsgn")->AsString(), u"May day"); }, u"May day"},
      {"date", &GridEdit::date_,
       [&](GridEdit& t) { UiDriver::SetCellText(t.grid_, 1, t.date_->VisibleIndex(), christmas); },
       [](GridEdit& t) { EXPECT_EQ(t.F(u"F_Date")->AsDateTime().Val, EncodeDate(2025, 12, 24).Val); }, christmas},
      {"lookup", &GridEdit::category_,
       [](GridEdit& t) {
         // A lookup cell is edited by choosing from its list, so the click opens the editor first
         // and Select then works on that open control.
         UiDriver::ClickIn(t.grid_, t.Cell(1, t.category_));
         UiDriver::Select(t.view_->Controller()->EditingControl(), u"Private");
       },
       [](GridEdit& t) {
         // Choosing a text must write the key behind it: "Private" has K_ID 3, so K_Category goes
         // from 1 to 3 and the lookup field follows.
         EXPECT_EQ(t.F(u"K_Category")->AsInteger(), 3) << "the key field set";
         EXPECT_EQ(t.F(u"LU_Category")->AsString(), u"Private");
       },
       u"Private"},
  };
  // The cases share one data set and all edit row 1, but each changes another column, so an
  // earlier case does not disturb the checks of a later one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TcxGridDBColumn* column = this->*c.column;
    // Starts on another record than the one edited; otherwise RecNo 2 below would not show that
    // the click moved the cursor.
    holidays_.First();
    c.edit(*this);
    Vcl::Controls::TControl* editor = view_->Controller()->EditingControl();
    // Must stop the test here, as the key press below needs the editor.
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view_->Controller()->EditingItem(), column);
    EXPECT_EQ(editor, EditorAt(1, column)) << "the editor lies over the cell";
    EXPECT_EQ(holidays_.RecNo(), 2) << "the click moved the cursor";
    UiDriver::PressKey(editor, VK_RETURN);
    EXPECT_FALSE(view_->Controller()->IsEditing());
    EXPECT_EQ(holidays_.State(), dsEdit) << "Enter writes the field, the record stays open";
    c.check(*this);
    EXPECT_EQ(UiDriver::CellText(grid_, 1, column->VisibleIndex()), c.shown);

    // The name column is only a place to click; what counts is that row 2 is another record, which
    // forces the post.
    UiDriver::ClickIn(grid_, Cell(2, name_));
    EXPECT_EQ(holidays_.RecNo(), 3);
    EXPECT_NE(holidays_.State(), dsEdit) << "leaving the row posted";
    GoTo(1);
    // The same check as before, now on the posted record after the cursor has left it and come
    // back; the first one read the record still being edited.
    c.check(*this);
    EXPECT_EQ(UiDriver::CellText(grid_, 1, column->VisibleIndex()), c.shown);
    UiDriver::PressKey(grid_, VK_ESCAPE);  // closes any editor the click opened
  }
}

// One continuous sequence on the first row: each step starts from the focus and the data set state
// the previous one left, so steps cannot be reordered freely.
TEST_F(GridEdit, KeysOpenEndAndCancelTheEdit) {
  // A typed character opens the editor with that character.
  UiDriver::ClickIn(grid_, Cell(0, name_));
  // The click focused the cell but also opened its editor. Esc closes that one, so the next key
  // reaches the grid itself.
  UiDriver::PressKey(view_->Controller()->EditingControl(), VK_ESCAPE);
  ASSERT_FALSE(view_->Controller()->IsEditing());
  // 'X' is a key code, not a character. Pressed without Shift it types a small x.
  UiDriver::PressKey(grid_, 'X');
  // The cast gives null both when no editor is open and when it is no text edit, so the one
  // assertion below covers both.
  auto* edit = dynamic_cast<Vcl::Stdctrls::TCustomEdit*>(view_->Controller()->EditingControl());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Text(), u"x");
  EXPECT_EQ(holidays_.State(), dsBrowse) << "nothing written while the editor is open";

  // Esc drops the editor's text; nothing was written.
  UiDriver::PressKey(edit, VK_ESCAPE);
  EXPECT_FALSE(view_->Controller()->IsEditing());
  EXPECT_EQ(holidays_.State(), dsBrowse);
  EXPECT_EQ(F(u"F_Dsgn")->AsString(), u"New year");

  // F2 opens it on the focused cell; Esc on the grid with the record open cancels it.
  UiDriver::PressKey(grid_, VK_F2);
  ASSERT_TRUE(view_->Controller()->IsEditing());
  UiDriver::Type(view_->Controller()->EditingControl(), u"Changed");
  UiDriver::PressKey(view_->Controller()->EditingControl(), VK_RETURN);
  // Two levels of undo are told apart here. Enter has closed the editor and written the field, so
  // the next Esc goes to the grid and cancels the whole record, bringing back "New year" in field
  // and cell.
  EXPECT_EQ(holidays_.State(), dsEdit);
  UiDriver::PressKey(grid_, VK_ESCAPE);
  EXPECT_EQ(holidays_.State(), dsBrowse);
  EXPECT_EQ(F(u"F_Dsgn")->AsString(), u"New year");
  EXPECT_EQ(UiDriver::CellText(grid_, 0, name_->VisibleIndex()), u"New year");

  // Down in the editor writes, leaves the row and so posts.
  UiDriver::PressKey(grid_, VK_RETURN);
  // Enter on the grid opened the editor, whereas Enter inside it closes it. The typed text
  // replaces the old name: the record must read exactly "First" at the end.
  UiDriver::Type(view_->Controller()->EditingControl(), u"First");
  UiDriver::PressKey(view_->Controller()->EditingControl(), VK_DOWN);
  EXPECT_FALSE(view_->Controller()->IsEditing());
  EXPECT_EQ(holidays_.RecNo(), 2);
  EXPECT_EQ(holidays_.State(), dsBrowse);
  // The grid's focus has to follow the cursor: RecNo 2 is row 1.
  EXPECT_EQ(view_->DataController()->FocusedRowIndex(), 1);
  GoTo(0);
  EXPECT_EQ(F(u"F_Dsgn")->AsString(), u"First");
}

// Each entry shuts off editing at a different place: view, selection mode, data source or field.
// The lambdas capture nothing and so convert to plain function pointers; `what` also becomes part
// of the test's name.
const struct {
  const char* what;
  void (*forbid)(GridEdit&);
} kRefusals[] = {
    {"view option", [](GridEdit& t) { t.view_->OptionsData()->SetEditing(false); }},
    {"whole-row selection", [](GridEdit& t) { t.view_->OptionsSelection()->SetCellSelect(false); }},
    {"no auto-edit", [](GridEdit& t) { t.source_.SetAutoEdit(false); }},
    {"read-only field", [](GridEdit& t) { t.F(u"F_Dsgn")->SetReadOnly(true); }},
};

// The parameter is an index into kRefusals, so a new entry in that table is run without further
// changes.
class GridEditRefused : public GridEdit, public ::testing::WithParamInterface<size_t> {};

TEST_P(GridEditRefused, NoEditorOpensAndNothingIsWritten) {
  kRefusals[GetParam()].forbid(*this);
  // The column must answer for all four causes, though three of them are set outside the field.
  EXPECT_FALSE(name_->CanEdit());
  UiDriver::ClickIn(grid_, Cell(1, name_));
  EXPECT_EQ(holidays_.RecNo(), 2) << "the click still moves";
  // After the click has focused row 1, a character and F2 are the other two ways to open an
  // editor; both must be refused as well.
  UiDriver::PressKey(grid_, 'Q');
  UiDriver::PressKey(grid_, VK_F2);
  EXPECT_FALSE(view_->Controller()->IsEditing());
  EXPECT_EQ(EditorAt(1, name_), nullptr);
  EXPECT_EQ(holidays_.State(), dsBrowse);
  EXPECT_EQ(F(u"F_Dsgn")->AsString(), u"Labour day");
}

INSTANTIATE_TEST_SUITE_P(Cases, GridEditRefused, ::testing::Range(size_t(0), std::size(kRefusals)),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "no
                           // auto-edit" becomes "no_auto_edit". The results must stay distinct.
                           std::string n = kRefusals[info.param].what;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// A failing write or post says so and loses nothing: the editor's bad date leaves the field as
// it was; a record that cannot post keeps the cursor and the focused row on it.
TEST_F(GridEdit, FailuresAreShownAndTheRecordStays) {
  // Collects the messages in a log that the test can read, in place of a dialog waiting for an
  // answer. It is declared before the scope that installs it and so outlives it.
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  UiDriver::SetCellText(grid_, 0, date_->VisibleIndex(), u"no date");
  UiDriver::PressKey(view_->Controller()->EditingControl(), VK_RETURN);
  ASSERT_EQ(ui.Log().size(), 1u);
  // Pos counts from 1 and gives 0 when the text is not found.
  EXPECT_NE(ui.Log()[0].text.Pos(u"no date"), 0);
  EXPECT_EQ(F(u"F_Date")->AsDateTime().Val, EncodeDate(2025, 1, 1).Val);
  EXPECT_EQ(holidays_.State(), dsBrowse);

  // Moves the failure from the write to the post: an empty date can be written to the field, but
  // the record cannot be posted with it.
  F(u"F_Date")->SetRequired(true);
  UiDriver::SetCellText(grid_, 0, date_->VisibleIndex(), u"");
  UiDriver::ClickIn(grid_, Cell(2, name_));
  ASSERT_EQ(ui.Log().size(), 2u) << "the refused post is shown";
  EXPECT_EQ(holidays_.RecNo(), 1);
  EXPECT_EQ(holidays_.State(), dsEdit);
  // Cursor, focused record and selected record must agree, or the grid would mark a row other than
  // the one still being edited.
  EXPECT_EQ(view_->DataController()->FocusedRecordIndex(), 0);
  EXPECT_EQ(view_->DataController()->GetSelectedRecordIndex(0), 0);
  // After a refused post the record can be corrected: with a valid date the same click goes
  // through.
  const UnicodeString day = DateToStr(EncodeDate(2025, 1, 2));
  UiDriver::SetCellText(grid_, 0, date_->VisibleIndex(), day);
  UiDriver::ClickIn(grid_, Cell(2, name_));
  EXPECT_EQ(holidays_.RecNo(), 3);
  GoTo(0);
  EXPECT_EQ(F(u"F_Date")->AsDateTime().Val, EncodeDate(2025, 1, 2).Val);
}

}  // namespace
