/*
 * Exercises the grid functions against a real in-memory table, data source and grid that the
 * GridUtils fixture builds anew for each test. Tests change the grid or the table cursor, call one
 * DB function and compare the outcome through the text helpers Selected and Titles. Layout tests
 * write files and read them back, so they change the grid between saving and loading to prove that
 * the values come from the file. CountingGrid serves the lock test, where only the number of
 * LayoutChanged calls matters.
 */
#include "db/controls/Db_gridutils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db/datasets/Db_virtualquery.h"
#include "db/filter/Db_order.h"
#include "platform/data/Data_memtable.h"
#include "system/Btl_pathnames.h"
#include "testsupport/DataRows.h"
#include "testsupport/InstallTree.h"
#include "testsupport/Options2Grids.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::Dbgrids::TBookmarkList;
using Vcl::Dbgrids::TColumn;
using Vcl::Dbgrids::TDBGrid;

// UTF-8 text lets the checks compare with plain literals and print readable values on failure.
std::string S(const UnicodeString& u) { return u.ToUtf8(); }

// A grid that counts its LayoutChanged calls.
class CountingGrid : public TDBGrid {
 public:
  using TDBGrid::TDBGrid;
  int layoutChanges = 0;
  void LayoutChanged() override {
    // Counts first and then runs the inherited work, so the grid behaves as an uncounted one.
    ++layoutChanges;
    TDBGrid::LayoutChanged();
  }
};

// A form "FormA" with a five-row table (ID, NAME, GRP) shown by the grid "Grid1".
class GridUtils : public ::testing::Test {
 protected:
  // The form owns the table, the source and the grid, so they are freed with it and the tests
  // delete nothing. The fields must be defined before Open. The rows are ID 1 to 5, NAME a to e,
  // and GRP 0,1,0,1,0 from i % 2.
  GridUtils() {
    form.SetName(u"FormA");
    table = new TkbmMemTable(&form);
    table->SetName(u"Cities");
    table->FieldDefs().Add(u"ID", ftInteger);
    table->FieldDefs().Add(u"NAME", ftString, 20);
    table->FieldDefs().Add(u"GRP", ftInteger);
    table->Open();
    const char16_t* names[] = {u"a", u"b", u"c", u"d", u"e"};
    for (int i = 0; i < 5; ++i) QxTest::Add(*table, i + 1, names[i], i % 2);
    // Adding rows moves the cursor; the tests start from the first row.
    table->First();
    source = new TDataSource(&form);
    source->SetDataSet(table);
    grid = new TDBGrid(&form);
    grid->SetName(u"Grid1");
    grid->SetDataSource(source);
  }
  // The IDs of the selected rows, joined with commas in the order of the bookmark list. Reading
  // them moves the table's cursor, so the position is kept and put back; otherwise a later check
  // of the current row would see this helper's last row.
  std::string Selected() {
    std::string s;
    TBookmarkList* rows = grid->SelectedRows();
    const TBookmark here = table->GetBookmark();
    for (int i = 0; i < rows->Count(); ++i) {
      table->GotoBookmark(rows->Items(i));
      s += std::string(s.empty() ? "" : ",") + std::to_string(table->FieldByName(u"ID")->AsInteger());
    }
    table->GotoBookmark(here);
    return s;
  }
  // Joins the columns' field names, not their captions, in column order, so a moved column shows
  // up as a changed text.
  std::string Titles() {
    std::string s;
    for (int i = 0; i < grid->Columns()->Count(); ++i)
      s += std::string(i ? "," : "") + S(grid->Columns()->Items(i)->FieldName());
    return s;
  }

  // Declared before form, so it is built first and destroyed after the form and its components.
  QxTest::InstallTree tree;
  TComponent form{nullptr};
  TkbmMemTable* table;
  TDataSource* source;
  TDBGrid* grid;
};

TEST_F(GridUtils, FileNamesJoinOwnerGridAndAValidName) {
  const UnicodeString folder = BTL::GetUserDBGridPath();
  EXPECT_EQ(S(DB::GetDBGridLayoutFileName(grid, u"")), S(folder + u"FormA_Grid1.grd"));
  EXPECT_EQ(S(DB::GetDBGridLayoutFileName(grid, u"T")), S(folder + u"FormA_Grid1_T.grd"));
  // The characters that a file name may not hold are replaced: "a:b/c" becomes "a_b_c".
  EXPECT_EQ(S(DB::GetDBGridUserFileName(grid, u"a:b/c", u".json")), S(folder + u"FormA_Grid1_a_b_c.json"));
  // An empty name drops its separator as well, so no "_" stands before the extension.
  EXPECT_EQ(S(DB::MakeDBGridFileName(grid, u"/x/", u"", u".e")), "/x/FormA_Grid1.e");
  // No query behind the grid: the table file goes without a name.
  EXPECT_EQ(S(DB::GetDBGridTableFileName(grid, u".cfg")), S(folder + u"FormA_Grid1.cfg"));
  // Layout name without a query: the dataset's name; without a dataset: the grid's.
  EXPECT_EQ(S(DB::GetDBGridLayoutName(grid)), "Cities");
  // Without a data source there is no dataset to take a name from, which leaves the grid's own
  // name.
  grid->SetDataSource(nullptr);
  EXPECT_EQ(S(DB::GetDBGridLayoutName(grid)), "Grid1");

  // The same grid name on another form gives another file.
  TComponent other(nullptr);
  other.SetName(u"FormB");
  // A local component with an owner must go before that owner, or the owner would delete it too.
  // Declaring it after other gives this order.
  TDBGrid second(&other);
  second.SetName(u"Grid1");
  EXPECT_NE(S(DB::GetDBGridLayoutFileName(&second, u"")), S(DB::GetDBGridLayoutFileName(grid, u"")));
}

// With a query behind the grid the table name wins even when it is empty; there is no fallback to
// the name of the dataset or the grid.
TEST_F(GridUtils, AQueryGivesItsTableAsTheNameEvenWhenEmpty) {
  DB::TDB_VirtualQuery query(&form);
  TDataSource querySource(nullptr);
  querySource.SetDataSet(&query);
  grid->SetDataSource(&querySource);
  const UnicodeString folder = BTL::GetUserDBGridPath();
  EXPECT_EQ(S(DB::GetDBGridLayoutName(grid)), "");
  EXPECT_EQ(S(DB::GetDBGridTableFileName(grid, u".cfg")), S(folder + u"FormA_Grid1.cfg"));
  query.setSQL_Table(u"DB:T/X");
  // The layout name keeps the table's text as it is. Only the file name is cleaned, from "DB:T/X"
  // to "DB_T_X".
  EXPECT_EQ(S(DB::GetDBGridLayoutName(grid)), "DB:T/X");
  EXPECT_EQ(S(DB::GetDBGridTableFileName(grid, u".cfg")), S(folder + u"FormA_Grid1_DB_T_X.cfg"));
  // The grid outlives the local querySource, so it is detached before that goes out of scope.
  grid->SetDataSource(nullptr);
}

TEST_F(GridUtils, LayoutFileRoundTrip) {
  // Widths, captions and order belong to customized columns, so the state is switched before they
  // are changed.
  grid->Columns()->SetState(Vcl::Dbgrids::csCustomized);
  ASSERT_EQ(Titles(), "ID,NAME,GRP");
  grid->Columns()->Items(1)->SetWidth(123);
  grid->Columns()->Items(1)->Title()->SetCaption(u"Name & more");
  grid->Columns()->Items(2)->SetVisible(false);
  grid->Columns()->Items(0)->SetIndex(2);  // NAME, GRP, ID
  ASSERT_TRUE(DB::SaveDBGrid(grid));
  // Saving without a name uses the layout name, here the dataset's name "Cities", since there is
  // no query.
  const UnicodeString file = DB::GetDBGridLayoutFileName(grid, u"Cities");
  ASSERT_TRUE(std::filesystem::exists(file.ToUtf8()));

  // Drops the customized columns, so the order, width and caption checked below can only come from
  // the file.
  grid->Columns()->SetState(Vcl::Dbgrids::csDefault);
  ASSERT_EQ(Titles(), "ID,NAME,GRP");
  ASSERT_TRUE(DB::LoadDBGrid(grid));
  EXPECT_EQ(Titles(), "NAME,GRP,ID");
  EXPECT_EQ(grid->Columns()->Items(0)->Width(), 123);
  EXPECT_EQ(S(grid->Columns()->Items(0)->Title()->Caption()), "Name & more");
  // GRP, hidden as column 2 before the move, is column 1 after the load, because ID went to the
  // end.
  EXPECT_FALSE(grid->Columns()->Items(1)->Visible());
  EXPECT_EQ(grid->Columns()->State(), Vcl::Dbgrids::csCustomized);

  // Another name: no file, nothing loaded.
  EXPECT_FALSE(DB::LoadDBGrid(grid, u"none"));
  // A grid without fields saves nothing.
  TDBGrid empty(&form);
  // Has no data source, hence no fields to save. The local grid goes before the form that owns it.
  empty.SetName(u"Empty");
  EXPECT_FALSE(DB::SaveDBGrid(&empty));
}

// All grids of a form that show fields; loading clears the sort marks of the form's sort components.
TEST_F(GridUtils, SaveAndLoadAllGridsOfAForm) {
  TDBGrid* empty = new TDBGrid(&form);
  empty->SetName(u"Empty");
  // Loading all grids also clears sort marks, and it finds them through the sort components the
  // form owns.
  TDB_Order* order = new TDB_Order(&form);
  order->setDBGrid(grid);
  grid->Columns()->SetState(Vcl::Dbgrids::csCustomized);
  grid->Columns()->Items(0)->SetWidth(55);
  DB::SaveDBGrids(&form);
  EXPECT_TRUE(std::filesystem::exists(DB::GetDBGridLayoutFileName(grid, u"Cities").ToUtf8()));
  EXPECT_FALSE(std::filesystem::exists(DB::GetDBGridLayoutFileName(empty, u"Empty").ToUtf8()));

  // Overwrites the saved 55, so a load that did nothing would leave 10.
  grid->Columns()->Items(0)->SetWidth(10);
  Vcl::Graphics::TFont* title = grid->Columns()->Items(1)->Title()->Font();
  // An underlined title stands in for a sort mark. It is set after saving and must be gone after
  // loading.
  title->SetStyle(title->Style() << Vcl::Graphics::fsUnderline);
  DB::LoadDBGrids(&form);
  EXPECT_EQ(grid->Columns()->Items(0)->Width(), 55);
  for (int i = 0; i < grid->Columns()->Count(); ++i)
    EXPECT_FALSE(grid->Columns()->Items(i)->Title()->Font()->Style().Contains(Vcl::Graphics::fsUnderline)) << i;
}

TEST_F(GridUtils, TheRestoreFlagCountsOnlyOnACtlGrid) {
  struct Case {
    DB::IOptions2Grid::EGridKind kind;
    bool restore;
    bool saved;
  } cases[] = {{DB::IOptions2Grid::CtlDBGrid, false, false},
               {DB::IOptions2Grid::CtlDBGrid, true, true},
               {DB::IOptions2Grid::DBGrid, false, true},
               {DB::IOptions2Grid::SMGrid, false, true}};
  // Numbers the grids G0 to G3, so each case has its own file and no case can find the file of an
  // earlier one.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    QxTest::TestOptions2Grid g(&form, c.kind);
    g.SetName(UnicodeString(u"G") + UnicodeString(std::to_string(n++).c_str()));
    g.SetDataSource(source);
    g.Columns()->SetState(Vcl::Dbgrids::csCustomized);
    EDBGridOptions2 o = DB::DefaultDBGridOptions2();
    // Removes the flag from o itself; the default set contains it.
    if (!c.restore) o >> kDG_RestoreAllowed;
    g.setOptions2(o);
    const UnicodeString file = DB::GetDBGridLayoutFileName(&g, u"Cities");
    EXPECT_EQ(DB::SaveDBGrid(&g), c.saved);
    EXPECT_EQ(std::filesystem::exists(file.ToUtf8()), c.saved);
    // Loading follows the same permission as saving, so one expected value covers both, as well as
    // the file's existence.
    EXPECT_EQ(DB::LoadDBGrid(&g), c.saved);
  }
}

// The window covers the rows from + offset up to from + offset + count - 1, cut at both ends of
// the table. From 3 with count 5 and offset -5 it is -2 to 2, which leaves 1 and 2. From 2 with
// count 2 and offset -2 it is 0 to 1, which leaves 1. A count of 0 selects nothing and leaves the
// cursor in place.
TEST_F(GridUtils, SelectRowsClipsTheWindowAtTheFirstRow) {
  // Without dgMultiSelect the grid keeps no list of several selected rows.
  grid->SetOptions(grid->Options() << Vcl::Dbgrids::dgMultiSelect);
  struct Case {
    int from, count, offset;
    const char* selected;
    int current;
  } cases[] = {
      {3, 5, -5, "1,2", 1},  // the rows before the current one, clipped at the first row
      {3, 2, 0, "3,4", 3},  {2, 2, -2, "1", 1}, {4, 5, 0, "4,5", 4},  // runs into the end
      {5, 1, 0, "5", 5},    {2, 0, 0, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.count) + " " + std::to_string(c.offset));
    table->SetRecNo(c.from);
    // The same grid serves all cases, so each call must also replace the selection of the case
    // before.
    DB::SelectRows(grid, c.count, c.offset);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(table->FieldByName(u"ID")->AsInteger(), c.current);
  }
  DB::SelectAllRows(grid);
  EXPECT_EQ(Selected(), "1,2,3,4,5");
  EXPECT_EQ(table->FieldByName(u"ID")->AsInteger(), 5);
}

TEST_F(GridUtils, DeleteSelectedRows) {
  grid->SetOptions(grid->Options() << Vcl::Dbgrids::dgMultiSelect);
  // With no selection nothing may be deleted, not even the current row.
  EXPECT_EQ(DB::DeleteSelectedRows(grid), 0);
  EXPECT_EQ(table->RecordCount(), 5);
  table->SetRecNo(2);
  // Two rows from row 2 are the IDs 2 and 3, which leaves 1, 4 and 5.
  DB::SelectRows(grid, 2, 0);
  EXPECT_EQ(DB::DeleteSelectedRows(grid), 2);
  EXPECT_EQ(QxTest::Column(*table, u"ID"), "1,4,5");
}

TEST_F(GridUtils, CustomizedColumnsKeepUserWidthsAndVisibility) {
  ASSERT_EQ(grid->Columns()->State(), Vcl::Dbgrids::csDefault);
  grid->Columns()->Items(1)->SetWidth(77);
  // The hidden field tells the two passes apart: its column stays hidden with showAll false and is
  // shown with true.
  table->FieldByName(u"GRP")->SetVisible(false);
  for (bool showAll : {false, true}) {
    SCOPED_TRACE(showAll);
    // Customized columns are left alone by the call, so the second pass needs automatic ones
    // again.
    grid->Columns()->SetState(Vcl::Dbgrids::csDefault);
    grid->Columns()->Items(1)->SetWidth(77);
    DB::CustomizedColumns(grid, showAll);
    EXPECT_EQ(grid->Columns()->State(), Vcl::Dbgrids::csCustomized);
    EXPECT_EQ(Titles(), "ID,NAME,GRP");
    EXPECT_EQ(grid->Columns()->Items(1)->Width(), 77);
    EXPECT_EQ(grid->Columns()->Items(2)->Visible(), showAll);
  }
  // Customized columns stay as they are.
  grid->Columns()->Items(0)->SetWidth(11);
  // The columns are customized already, so the call must not rebuild them and lose the width 11.
  DB::CustomizedColumns(grid, true);
  EXPECT_EQ(grid->Columns()->Items(0)->Width(), 11);
}

TEST_F(GridUtils, AddMissingColumnsAppendsInFieldOrder) {
  grid->Columns()->SetState(Vcl::Dbgrids::csCustomized);
  // Leaves NAME as the only column, so ID and GRP are missing and must follow it in field order.
  grid->Columns()->Clear();
  grid->Columns()->Add()->SetFieldName(u"NAME");
  DB::AddMissingColumns(grid, false);
  EXPECT_EQ(Titles(), "NAME,ID,GRP");
  EXPECT_TRUE(grid->Columns()->Items(0)->Visible());
  EXPECT_FALSE(grid->Columns()->Items(1)->Visible());
  EXPECT_FALSE(grid->Columns()->Items(2)->Visible());
  // No field is missing any more, so a second call must add no duplicates.
  DB::AddMissingColumns(grid, true);
  EXPECT_EQ(Titles(), "NAME,ID,GRP");
}

TEST_F(GridUtils, ColumnListsFindingAndReadOnly) {
  grid->Columns()->SetState(Vcl::Dbgrids::csCustomized);
  // NAME gets its title from the field's label, while GRP below gets a caption on the column
  // itself. The display names must cover both sources.
  table->FieldByName(u"NAME")->SetDisplayLabel(u"Name");
  grid->Columns()->Items(2)->Title()->SetCaption(u"Group");
  TStringList list;
  DB::GetDBGridDisplayNames(grid, &list);
  EXPECT_EQ(S(list.CommaText()), "ID,Name,Group");
  EXPECT_EQ(list.Objects(2), grid->Columns()->Items(2));
  // The list still holds the lines of the call before; the exact text shows that they are replaced
  // and not added to.
  DB::GetDBGridFieldNames(grid, &list);
  EXPECT_EQ(S(list.CommaText()), "ID,NAME,GRP");
  EXPECT_EQ(list.Objects(1), table->FieldByName(u"NAME"));
  DB::GetDBGridFieldNamesAndColumns(grid, &list);
  EXPECT_EQ(list.Objects(1), grid->Columns()->Items(1));

  EXPECT_EQ(DB::GetColumnIndexByFieldName(grid, u"GRP"), 2);
  // The comparison is case-sensitive, so "grp" does not find GRP.
  EXPECT_EQ(DB::GetColumnIndexByFieldName(grid, u"grp"), -1);
  EXPECT_EQ(DB::FindColumnByFieldName(grid, u"NAME"), grid->Columns()->Items(1));
  EXPECT_EQ(DB::FindColumnByFieldName(grid, u"X"), nullptr);

  DB::SetReadOnlyColumn(grid, u"NAME", true);
  EXPECT_TRUE(grid->Columns()->Items(1)->ReadOnly());
  EXPECT_FALSE(grid->Columns()->Items(0)->ReadOnly());
  DB::SetReadOnlyColumns(grid, true);
  EXPECT_TRUE(grid->Columns()->Items(0)->ReadOnly());
  DB::SetReadOnlyColumns(grid, false);
  EXPECT_FALSE(grid->Columns()->Items(1)->ReadOnly());

  DB::ShowFieldNames(grid, true);
  EXPECT_EQ(S(grid->Columns()->Items(1)->Title()->Caption()), "NAME");
  DB::ShowFieldNames(grid, false);
  EXPECT_EQ(S(grid->Columns()->Items(1)->Title()->Caption()), "Name");
}

TEST_F(GridUtils, SelectedFieldAndColumn) {
  grid->SetSelectedIndex(1);
  EXPECT_EQ(DB::GetSelectedField(grid), table->FieldByName(u"NAME"));
  EXPECT_EQ(DB::GetSelectedColumn(grid), grid->Columns()->Items(1));
  // The selected index stays set, but an inactive dataset must give no field.
  table->Close();
  EXPECT_EQ(DB::GetSelectedField(grid), nullptr);
  EXPECT_EQ(DB::GetSelectedField(nullptr), nullptr);
  EXPECT_EQ(DB::GetSelectedColumn(nullptr), nullptr);
}

TEST_F(GridUtils, NestedLayoutLocksGiveOneLayoutChanged) {
  CountingGrid g(&form);
  g.SetDataSource(source);
  // Binding the data source may already have caused calls, so the test counts from here.
  const int before = g.layoutChanges;
  {
    DB::CLockGridLayout outer(&g);
    {
      DB::CLockGridLayout inner(&g);
      g.Columns()->SetState(Vcl::Dbgrids::csCustomized);
    }
    // The inner lock has ended but the outer one still holds, so the column change must not have
    // been reported yet.
    EXPECT_EQ(g.layoutChanges, before);
  }
  EXPECT_EQ(g.layoutChanges, before + 1);
  // Both the constructor and the destructor must accept null.
  DB::CLockGridLayout none(nullptr);
}

}  // namespace
