/*
 * Drives a grid bound to a dataset and checks that both sides stay in step: cursor, focused row,
 * selection and shown texts. The fixture wires query, data source, view and columns on one form,
 * and its tests send clicks and key presses at the grid, then compare the controller's record
 * indexes with the query's RecNo. Record and row indexes count from 0 while RecNo counts from 1,
 * so record 2 pairs with cursor 3 throughout. Tests that need cell rectangles or input show the
 * form first. A separate test runs the same link over an in-memory dataset that is edited,
 * extended, emptied and closed.
 */
#include "platform/dx/Dx_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QTableView>

#include "platform/data/Data_sqlite.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Cxgrid;
using Data::Db::TDataSource;
using Data::Sqlite::TSQLiteConnection;
using Data::Sqlite::TSQLiteQuery;
using System::UnicodeString;
using System::Variant;
using System::Classes::TShiftState;
using Vcl::UiDriver;

// A form with a grid over "select * from R" on a temporary database of four rows.
class DxGridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_shared<TSQLiteConnection>(tmp_.ufile("g.db"));
    db_->ExecScript(
        u"CREATE TABLE R (k_id INTEGER, colDoImport INTEGER, colName TEXT, colKind INTEGER);"
        u"INSERT INTO R VALUES (1, 1, 'alpha', 3);"
        u"INSERT INTO R VALUES (2, 0, 'beta', 5);"
        u"INSERT INTO R VALUES (3, 1, 'gamma', 3);"
        u"INSERT INTO R VALUES (4, 0, 'delta', 7);");
    // The query, like the other components created here, is given form_ as its owner, and the
    // fixture deletes none of them itself.
    query_ = new TSQLiteQuery(&form_, db_, u"select * from R order by k_id");
    source_ = new TDataSource(&form_);
    source_->SetDataSet(query_);
    form_.SetBounds(0, 0, 520, 260);
    grid_ = new TcxGrid(&form_);
    grid_->SetParent(&form_);
    grid_->SetBounds(8, 8, 500, 220);
    view_ = new TcxGridDBTableView(&form_);
    view_->SetName(u"fcxGridDBDBTableView");
    grid_->Levels()->Add()->SetGridView(view_);
    view_->DataController()->SetDataSource(source_);
    tick_ = AddColumn(u"fcxViewColDoImport", u"colDoImport", u"Importieren");
    // The check box properties make this column yield booleans, so the stored 1 and 0 read back as
    // True and False instead of digits.
    tick_->SetPropertiesClass(Cxcheckbox::TcxCheckBoxProperties::StaticClass());
    name_ = AddColumn(u"fcxViewColName", u"colName", u"Name");
    kind_ = AddColumn(u"fcxViewColKind", u"colKind", u"Kind");
    // k_id stays a column of the view although it is invisible, so its values can still be read by
    // index, while it has no cell rectangle and does not count as a visible column.
    hidden_ = AddColumn(u"fcxViewColId", u"k_id", u"");
    hidden_->SetVisible(false);
    // Opened last, when source, view and columns are already joined, so the four records reach the
    // grid through the dataset link. The in-memory test covers the other order, attaching the
    // source to a dataset that is already open.
    query_->Open();
  }

  TcxGridDBColumn* AddColumn(const UnicodeString& name, const UnicodeString& field, const UnicodeString& caption) {
    TcxGridDBColumn* c = view_->CreateColumn();
    c->SetName(name);
    c->DataBinding()->SetFieldName(field);
    c->SetCaption(caption);
    c->SetWidth(100);
    return c;
  }

  void Show() {
    // Showing the form and then draining the message queue lets pending layout and paint work
    // finish before a test asks for cell bounds or clicks.
    form_.Show();
    Vcl::Forms::Application->ProcessMessages();
  }

  // Clicks the middle of a cell through real Qt events.
  void ClickCell(int row, TcxGridDBColumn* column, TShiftState shift = {}) {
    System::Types::TRect r = view_->CellBounds(row, column);
    // A hidden column or a row past the end gives an empty rectangle, which has no middle to
    // click. A fatal assertion leaves only this helper; the calling test runs on and is marked as
    // failed.
    ASSERT_FALSE(r.IsEmpty()) << "row " << row;
    UiDriver::ClickIn(grid_, r, shift);
  }

  std::vector<int> SelectedRecords() {
    // The order is the controller's own and is not sorted: clicking row 1, then 3 and 0 with Ctrl
    // gives {1, 3, 0}. Expected lists must therefore follow the order of selection.
    std::vector<int> out;
    for (int i = 0; i < view_->DataController()->GetSelectedCount(); ++i)
      out.push_back(view_->DataController()->GetSelectedRecordIndex(i));
    return out;
  }

  // Members are destroyed in reverse order, so the form goes first, then this reference to the
  // connection, and the temporary directory last. Moving tmp_ below them would remove it while the
  // database is still in use.
  QxTest::TempDir tmp_;
  std::shared_ptr<TSQLiteConnection> db_;
  Vcl::Forms::TForm form_{nullptr};
  TSQLiteQuery* query_ = nullptr;
  TDataSource* source_ = nullptr;
  TcxGrid* grid_ = nullptr;
  TcxGridDBTableView* view_ = nullptr;
  TcxGridDBColumn *tick_ = nullptr, *name_ = nullptr, *kind_ = nullptr, *hidden_ = nullptr;
};

TEST_F(DxGridFixture, RecordsAndValuesComeFromTheDatasetWithoutMovingItsCursor) {
  // Puts the cursor on the second record before the reload. Left on the first one, a reload that
  // merely ended at the start would pass unnoticed.
  query_->Next();
  view_->DataController()->Refresh();
  TcxGridDBDataController* dc = view_->DataController();
  ASSERT_EQ(dc->RecordCount(), 4);
  EXPECT_EQ(dc->RowCount(), 4);
  EXPECT_EQ(query_->RecNo(), 2);  // the reload walked the records and came back
  EXPECT_EQ(dc->FocusedRecordIndex(), 1);
  EXPECT_EQ(dc->DisplayTexts(2, name_->Index()), u"gamma");
  EXPECT_EQ(int(dc->Values(3, hidden_->Index())), 4);
  EXPECT_EQ(view_->VisibleColumnCount(), 3);
  // The check column's values are booleans, their texts "True"/"False".
  EXPECT_EQ(System::VarToStr(dc->Values(0, tick_->Index())), u"True");
  EXPECT_EQ(dc->DisplayTexts(0, tick_->Index()), u"True");
  EXPECT_EQ(dc->DisplayTexts(1, tick_->Index()), u"False");
  // The field is declared as colName, so this also checks that lookup by field name ignores case.
  EXPECT_EQ(dc->GetRecordValue(0, u"COLNAME").ToUnicodeString(), u"alpha");
}

// What the view's events saw, in order.
struct GridEventLog : System::TObject {
  TcxGridDBTableView* view = nullptr;
  Data::Db::TDataSet* ds = nullptr;
  std::vector<std::string> lines;
  void MouseUp(System::TObject*, Vcl::Controls::TMouseButton, TShiftState, int x, int y) {
    // The event's coordinates go straight into the hit test, so both must use the same origin, the
    // one CellBounds uses too.
    TcxCustomGridHitTest* hit = view->GetHitTest(x, y);
    std::string line = "up cursor=" + std::to_string(ds->RecNo());
    // Over anything but a record cell the cast gives null and the line holds just the cursor.
    if (auto* cell = dynamic_cast<TcxGridRecordCellHitTest*>(hit))
      line += " cell=" + (cell->Item()->Name()).ToUtf8() + " value=" +
              (System::VarToStr(cell->GridRecord()->Values(cell->Item()->Index()))).ToUtf8();
    lines.push_back(line);
  }
  void CellClick(TcxCustomGridTableView*, TcxGridTableDataCellViewInfo* info, Vcl::Controls::TMouseButton,
                 TShiftState, bool&) {
    lines.push_back("cell " + (info->Item()->Name()).ToUtf8() + " record=" +
                    std::to_string(info->GridRecord()->RecordIndex()) + " text=" +
                    (info->Text()).ToUtf8());
  }
};

TEST_F(DxGridFixture, HitTestAndCellBoundsAgreeAndAPressMovesTheCursorBeforeTheEvents) {
  Show();
  GridEventLog log;
  log.view = view_;
  log.ds = query_;
  view_->SetOnMouseUp(Vcl::Controls::TMouseEvent(&log, &GridEventLog::MouseUp));
  view_->SetOnCellClick(TcxGridCellClickEvent(&log, &GridEventLog::CellClick));

  System::Types::TRect tickCell = view_->CellBounds(2, tick_);
  System::Types::TRect nameCell = view_->CellBounds(2, name_);
  ASSERT_FALSE(tickCell.IsEmpty());
  EXPECT_EQ(tickCell.Top, nameCell.Top);
  EXPECT_NEAR(nameCell.Left, tickCell.Right, 1);  // a grid line between
  EXPECT_GT(view_->CellBounds(3, tick_).Top, tickCell.Top);
  // Neither an invisible column nor row 4, one past the last index of four records, has a place on
  // screen.
  EXPECT_TRUE(view_->CellBounds(2, hidden_).IsEmpty());
  EXPECT_TRUE(view_->CellBounds(4, tick_).IsEmpty());

  // A null column and a record of -1 mark values that do not apply; the loop compares a record
  // only for cell hits and a column only for cell and header hits.
  struct Probe { int x, y; TcxGridHitTestCode code; const char16_t* column; int record; };
  // The points sit close to the edges on purpose. Two pixels above the top of row 2 must already
  // belong to row 1, even with a grid line between them, and ten pixels below the last row must be
  // empty area.
  const Probe probes[] = {
      {tickCell.Left + 2, tickCell.Top + 2, htCell, u"fcxViewColDoImport", 2},
      {tickCell.Right - 2, tickCell.Bottom - 2, htCell, u"fcxViewColDoImport", 2},
      {nameCell.Left + 2, nameCell.Top + 2, htCell, u"fcxViewColName", 2},
      {tickCell.Left + 2, tickCell.Top - 2, htCell, u"fcxViewColDoImport", 1},
      {tickCell.Left + 2, 3, htColumnHeader, u"fcxViewColDoImport", -1},
      {tickCell.Left + 2, view_->CellBounds(3, tick_).Bottom + 10, htEmptyArea, nullptr, -1},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    TcxCustomGridHitTest* hit = view_->GetHitTest(p.x, p.y);
    EXPECT_EQ(hit->HitTestCode(), p.code);
    if (auto* cell = dynamic_cast<TcxGridRecordCellHitTest*>(hit)) {
      EXPECT_EQ(cell->Item()->Name(), p.column);
      EXPECT_EQ(cell->GridRecord()->RecordIndex(), p.record);
    }
    if (auto* header = dynamic_cast<TcxGridColumnHeaderHitTest*>(hit)) {
      EXPECT_EQ(header->Column()->Name(), p.column);
    }
  }

  // Each click logs the cell line before the mouse-up line, and the cursor has moved by then:
  // record 2 reports cursor=3, record 1 reports cursor=2.
  ClickCell(2, tick_);
  ClickCell(1, name_);
  std::vector<std::string> expected = {
      "cell fcxViewColDoImport record=2 text=True",
      "up cursor=3 cell=fcxViewColDoImport value=True",
      "cell fcxViewColName record=1 text=beta",
      "up cursor=2 cell=fcxViewColName value=beta",
  };
  EXPECT_EQ(log.lines, expected);
  EXPECT_EQ(query_->FieldByName(u"k_id")->AsInteger(), 2);
}

TEST_F(DxGridFixture, CtrlAddsRowsInMultiSelectAndAPlainClickSelectsOneRow) {
  Show();
  struct Step { int row; TShiftState shift; bool multi; std::vector<int> selected; int cursor; };
  const TShiftState ctrl = TShiftState() << System::Classes::ssCtrl;
  const TShiftState shift = TShiftState() << System::Classes::ssShift;
  // Each step starts from the selection the one before it left, so their order matters. Ctrl on
  // row 3 in the fourth step reduces {1, 3, 0} to {1, 0}, yet the cursor still goes to record 4.
  // Shift on row 0 after a plain click on row 2 takes the range from 2 down to 0, listed in that
  // direction.
  const Step steps[] = {
      {1, {}, true, {1}, 2},
      {3, ctrl, true, {1, 3}, 4},
      {0, ctrl, true, {1, 3, 0}, 1},
      {3, ctrl, true, {1, 0}, 4},  // Ctrl on a selected row takes it out
      {2, {}, true, {2}, 3},
      {0, shift, true, {2, 1, 0}, 1},
      {1, ctrl, false, {1}, 2},  // single selection: Ctrl adds nothing
      {3, {}, false, {3}, 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "row " << s.row);
    view_->OptionsSelection()->SetMultiSelect(s.multi);
    ClickCell(s.row, name_, s.shift);
    EXPECT_EQ(SelectedRecords(), s.selected);
    EXPECT_EQ(query_->RecNo(), s.cursor);
    EXPECT_EQ(view_->DataController()->FocusedRecordIndex(), s.cursor - 1);
  }
  // Whole rows: every cell of a selected row is selected in the table widget.
  view_->OptionsSelection()->SetCellSelect(false);
  view_->OptionsSelection()->SetMultiSelect(true);
  // The plain click drops row 3, left over from the last step, and the Ctrl click then adds row 2.
  // Two rows times three visible columns make the 6 selected indexes.
  ClickCell(0, tick_);
  ClickCell(2, kind_, ctrl);
  QItemSelectionModel* sel = grid_->TableWidget()->selectionModel();
  EXPECT_EQ(sel->selectedIndexes().size(), 6);
  EXPECT_TRUE(sel->isRowSelected(2, QModelIndex()));
  EXPECT_FALSE(sel->isRowSelected(1, QModelIndex()));
}

TEST_F(DxGridFixture, KeysMoveTheFocusedRowAndTheCursor) {
  Show();
  ClickCell(0, name_);
  // The keys need the grid focused. From row 0, two presses down reach row 2, which is RecNo 3,
  // and the selection moves along.
  grid_->SetFocus();
  UiDriver::PressKey(grid_, VK_DOWN);
  UiDriver::PressKey(grid_, VK_DOWN);
  EXPECT_EQ(query_->RecNo(), 3);
  EXPECT_EQ(SelectedRecords(), std::vector<int>{2});
  UiDriver::PressKey(grid_, VK_UP);
  EXPECT_EQ(query_->RecNo(), 2);
  // Moves from code show in the grid: the focused row follows, and becomes the selection.
  query_->Last();
  EXPECT_EQ(view_->DataController()->FocusedRowIndex(), 3);
  EXPECT_EQ(SelectedRecords(), std::vector<int>{3});
  EXPECT_EQ(grid_->TableWidget()->currentIndex().row(), 3);
}

// An in-memory dataset: edits, posts, appends and deletes reach the grid.
TEST(DxGridMemory, TheGridFollowsEditsPostsAndDeletes) {
  // The form is declared before the dataset and the source that name it as owner, so these two
  // locals are destroyed before it.
  Vcl::Forms::TForm form(nullptr);
  Data::Db::TDataSet ds(&form);
  ds.FieldDefs().Add(u"ID", Data::Db::ftInteger);
  ds.FieldDefs().Add(u"NAME", Data::Db::ftString, 20);
  ds.Open();
  for (int i = 1; i <= 3; ++i) {
    ds.Append();
    ds.FieldByName(u"ID")->SetAsInteger(i);
    ds.FieldByName(u"NAME")->SetAsString(u"n" + UnicodeString(i));
    ds.Post();
  }
  TDataSource source(&form);
  source.SetDataSet(&ds);
  auto* grid = new TcxGrid(&form);
  grid->SetParent(&form);
  auto* view = new TcxGridDBTableView(&form);
  grid->Levels()->Add()->SetGridView(view);
  TcxGridDBColumn* name = view->CreateColumn();
  // Written in lower case while the field is NAME; the binding still finds it, and the caption
  // falls back to the field's own spelling.
  name->DataBinding()->SetFieldName(u"name");
  view->DataController()->SetDataSource(&source);
  form.Show();
  TcxGridDBDataController* dc = view->DataController();
  ASSERT_EQ(dc->RecordCount(), 3);
  EXPECT_EQ(name->DisplayCaption(), u"NAME");  // no caption: the field's label
  // The opposite direction to the edits below: focus set on the controller moves the dataset, row
  // 1 giving RecNo 2.
  dc->SetFocusedRowIndex(1);
  EXPECT_EQ(ds.RecNo(), 2);
  ds.Edit();
  ds.FieldByName(u"NAME")->SetAsString(u"changed");
  EXPECT_EQ(dc->DisplayTexts(1, name->Index()), u"changed");  // shown while editing
  EXPECT_EQ(dc->RecordCount(), 3);
  ds.Post();
  EXPECT_EQ(dc->DisplayTexts(1, name->Index()), u"changed");
  ds.Append();
  ds.FieldByName(u"NAME")->SetAsString(u"n4");
  ds.Post();
  EXPECT_EQ(dc->RecordCount(), 4);
  EXPECT_EQ(grid->TableWidget()->model()->rowCount(), 4);
  // Removing the first record shifts the others up, so the edited text found at index 1 before is
  // now at index 0.
  ds.First();
  ds.Delete();
  EXPECT_EQ(dc->RecordCount(), 3);
  EXPECT_EQ(dc->DisplayTexts(0, name->Index()), u"changed");
  ds.Close();
  EXPECT_EQ(dc->RecordCount(), 0);
  EXPECT_EQ(dc->GetSelectedCount(), 0);
  EXPECT_EQ(grid->TableWidget()->model()->rowCount(), 0);
}

TEST_F(DxGridFixture, GrabShowsTheHeaderStyleAndWholeSelectedRows) {
  auto* header = new Cxstyles::TcxStyle(&form_);
  header->SetColor(Vcl::Graphics::cl3DLight);
  header->Font()->SetStyle(Vcl::Graphics::TFontStyles() << Vcl::Graphics::fsBold);
  view_->Styles()->SetHeader(header);
  view_->OptionsView()->SetIndicator(true);
  view_->OptionsView()->SetColumnAutoWidth(true);
  // Without the group-by box the header is what lies above row 0, and the colour probe below
  // relies on that when it halves the top of the first cell.
  view_->OptionsView()->SetGroupByBox(false);
  view_->OptionsSelection()->SetCellSelect(false);
  view_->OptionsSelection()->SetMultiSelect(true);
  Show();
  ClickCell(1, name_);
  // Ctrl keeps row 1 selected, so rows 1 and 3 are highlighted with row 2 left plain between them
  // for comparison.
  ClickCell(3, name_, TShiftState() << System::Classes::ssCtrl);
  ASSERT_TRUE(UiDriver::Grab(&form_, tmp_.ufile("grid.png")));
  // The header shows the style's colour (left of the caption, in form coordinates).
  QImage png(QString::fromStdString(tmp_.file("grid.png")));
  System::Types::TRect cell = view_->CellBounds(0, name_);
  QColor shown = png.pixelColor(grid_->Left() + cell.Left + 4, grid_->Top() + cell.Top / 2);
  QColor want = Vcl::Graphics::ToQColor(Vcl::Graphics::cl3DLight);
  // The differences of the three channels are summed, so small rendering deviations pass: 8 off in
  // each makes 24 and is accepted, 9 in each makes 27 and fails.
  EXPECT_LE(std::abs(shown.red() - want.red()) + std::abs(shown.green() - want.green()) +
                std::abs(shown.blue() - want.blue()),
            24)
      << shown.name().toStdString() << " " << want.name().toStdString();
  // Selected rows are highlighted over their whole width, the others not.
  QColor selected = png.pixelColor(grid_->Left() + cell.Left - 20, grid_->Top() + view_->CellBounds(1, name_).Top + 3);
  // Twenty pixels left of the name cell lies in the check column, not in the clicked cell. A
  // highlight confined to the clicked cell would make both samples equal and fail the test.
  QColor plain = png.pixelColor(grid_->Left() + cell.Left - 20, grid_->Top() + view_->CellBounds(2, name_).Top + 3);
  EXPECT_NE(selected, plain);
}

}  // namespace
