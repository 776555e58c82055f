// The detail list grid offscreen with real keys and mouse: rows and titles, insert into an
// empty list and after the last row, edit through a scripted item dialog, delete with its
// questions and checks, ReadOnly and RowCountChangeable, moves by Alt+arrows and by dragging a
// block (renumbered once on release), the grid state file, a list freed first, and a Post of
// what the grid did, read back with sqlite3.
#include "db/controls/Ctl_dblistgrid.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include "db/controls/Ctl_dblist_testui.h"
#include "platform/rtl/Rtl_files.h"
#include "system/Btl_pathnames.h"

namespace {

using QxListUiTest::ListUi;
using QxListUiTest::S;
using System::UnicodeString;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::TShiftState;
using Vcl::UiDriver;
using Vcl::Grids::TGridRect;

// Logs the grid's events as text, so that one comparison checks their order, their action and
// whether an item came along: "before1+" is an insert with an item, "after3-" a delete without
// one.
struct Events : System::TObject {
  std::string log;
  bool refuseSecond = false, quiet = false;
  void Before(System::TObject*, EDBListGridAction a, DB_OLD::CSQL_ListItem* item) {
    log += "before" + std::to_string(a) + (item ? "+" : "-") + " ";
  }
  void After(System::TObject*, EDBListGridAction a, DB_OLD::CSQL_ListItem* item) {
    log += "after" + std::to_string(a) + (item ? "+" : "-") + " ";
  }
  bool Deleteable(System::TObject*, DB_OLD::CSQL_ListItem* item, bool& confirm) {
    log += "ask:" + S(item->GetRecord().GetDisplayValueByName(u"NAME")) + " ";
    // confirm is a reference into DoDelete, so clearing it drops the question.
    if (quiet) confirm = false;
    // Refuses by name: "Valve" is the second item of the list that Load(5) gives.
    return !(refuseSecond && item->GetRecord().GetDisplayValueByName(u"NAME") == u"Valve");
  }
};

class DBListGrid : public ListUi {
 protected:
  DBListGrid() {
    // The form owns the grid, and its name becomes the first part of the state file's name.
    grid_ = new TCTL_DBListGrid(&form_);
    grid_->SetName(u"GRD_Lines");
    grid_->SetParent(&form_);
    grid_->SetBounds(0, 0, 360, 200);
    // Insert gets its handler on the grid, edit gets it on the list further down, so both the
    // direct path and the fallback of the handler lookup are used.
    grid_->OnInsertListItem = FPtr_InsertListItem(static_cast<ListUi*>(this), &ListUi::ItemDialog);
    grid_->OnBeforeAction = FPtr_DBListGridAction(&events_, &Events::Before);
    grid_->OnAfterAction = FPtr_DBListGridAction(&events_, &Events::After);
    list_->OnEditListItem = FPtr_InsertListItem(static_cast<ListUi*>(this), &ListUi::ItemDialog);
    System::Classes::TStringList names;
    names.SetCommaText(u"ITEM_NO,NAME");
    // The names are set before the list, so its first display already has ITEM_NO in column 1 and
    // NAME in column 2.
    grid_->setFieldNames(&names);
    grid_->setList(list_);
    form_.Show();
  }
  // Master 5 has the items Pump, Valve and Pipe; master 99 has none.
  void Load(int64_t master) { list_->Load(master); }
  // Column 2 (NAME) from row 1 on, "," between rows.
  std::string Cells(int col = 2) const {
    std::string out;
    for (int r = 1; r < grid_->RowCount(); ++r) out += std::string(r > 1 ? "," : "") + S(grid_->Cells(col, r));
    return out;
  }
  void Key(WORD key, TShiftState shift = {}) { UiDriver::PressKey(grid_, key, shift); }
  // Clicks into column 2, which also makes NAME the current field.
  void ClickRow(int row) { UiDriver::ClickIn(grid_, grid_->CellRect(2, row)); }

  TCTL_DBListGrid* grid_;
  Events events_;
};

TEST_F(DBListGrid, ShowsTheItemsUnderTheirFieldTitles) {
  Load(5);
  // One fixed column plus the two named fields.
  EXPECT_EQ(grid_->ColCount(), 3);
  EXPECT_EQ(grid_->ColWidths(0), 10);
  EXPECT_EQ(S(grid_->Cells(1, 0)) + "|" + S(grid_->Cells(2, 0)), "ITEM_NO|NAME");
  EXPECT_EQ(Cells(), "Pump,Valve,Pipe");
  EXPECT_EQ(Cells(1), "1,2,3");
  EXPECT_EQ(grid_->GetFieldName(0), u"");
  EXPECT_EQ(grid_->GetFieldName(2), u"NAME");
  // Column 3 gives index 2 in a list of two fields, one past the end.
  EXPECT_EQ(grid_->GetFieldName(3), u"");
  ClickRow(2);
  EXPECT_EQ(grid_->GetCurrItem(), list_->GetBaseList().GetItem(1));
  EXPECT_EQ(grid_->GetCurrFieldName(), u"NAME");
  EXPECT_EQ(System::Variants::VarToStr(grid_->GetValueByName(u"NAME")), u"Valve");
  grid_->SetValueByName(u"NAME", System::Variant(UnicodeString(u"Gate")));
  EXPECT_EQ(Cells(), "Pump,Gate,Pipe");
  // Names that match no field show every field of the dataset.
  System::Classes::TStringList none;
  none.SetCommaText(u"NOPE");
  grid_->setFieldNames(&none);
  // The fixed column and all five fields of the dataset; NAME is the fourth of them, so it is now
  // found in column 4.
  EXPECT_EQ(grid_->ColCount(), 6);
  EXPECT_EQ(grid_->Cells(4, 2), u"Gate");

  QxTest::TempDir dir;
  ASSERT_TRUE(UiDriver::Grab(&form_, dir.ufile("grid.png")));
  QImage png(QString::fromStdString(dir.file("grid.png")));
  // Only the size of the picture is checked, not what is drawn.
  EXPECT_EQ(png.width(), 360);
  EXPECT_EQ(png.height(), 200);
}

TEST_F(DBListGrid, WithoutACurrentItemValuesAreUnassignedAndNotWritten) {
  Load(99);
  // The empty list still shows a blank data row as current row, so this covers the index check
  // against the item count.
  EXPECT_EQ(grid_->GetCurrItem(), nullptr);
  EXPECT_TRUE(System::Variants::VarIsEmpty(grid_->GetValueByName(u"NAME")));
  grid_->SetValueByName(u"NAME", System::Variant(UnicodeString(u"x")));
  EXPECT_TRUE(list_->IsEmpty());
}

TEST_F(DBListGrid, InsertIntoAnEmptyListThenAfterTheLastRow) {
  Load(99);
  ASSERT_EQ(grid_->RowCount(), 2);
  // The dialog takes one answer per call; std::nullopt stands for a cancel.
  answers_ = {UnicodeString(u"First"), UnicodeString(u"Second"), std::nullopt};
  Key(VK_INSERT);
  EXPECT_EQ(grid_->RowCount(), 2) << "the first item takes the empty data row";
  EXPECT_EQ(Names(), "First");
  EXPECT_EQ(Cells(), "First");
  Key(VK_ADD);
  EXPECT_EQ(grid_->RowCount(), 3);
  // The insert went below row 1, at position 1, and made the new row current.
  EXPECT_EQ(grid_->Row(), 2);
  EXPECT_EQ(Names(), "First,Second");
  EXPECT_EQ(Cells(1), "1,2");
  EXPECT_EQ(Names(u"ITEM_NO"), "1,2");
  // A cancelled dialog inserts nothing; with a modifier the key is no insert.
  Key(VK_INSERT);
  Key(VK_INSERT, TShiftState() << ssCtrl);
  // Three dialogs for four keys: Ctrl+Insert did not open one.
  EXPECT_EQ(dialogs_, 3);
  EXPECT_EQ(Names(), "First,Second");
  // The third "before1+" has no "after", as the dialog was cancelled after OnBeforeAction had run.
  EXPECT_EQ(events_.log, "before1+ after1+ before1+ after1+ before1+ ");
  EXPECT_EQ(grid_->GetAction(), kDBLGA_None);
}

TEST_F(DBListGrid, EditGoesThroughTheListsHandlerWithACopy) {
  Load(5);
  ClickRow(2);
  answers_ = {UnicodeString(u"Gate"), std::nullopt};
  Key(VK_RETURN);
  // The dialog was opened with the current item's text, so the copy was taken from the right row.
  EXPECT_EQ(shown_, (std::vector<std::string>{"Valve"}));
  EXPECT_EQ(Names(), "Pump,Gate,Pipe");
  EXPECT_EQ(Cells(), "Pump,Gate,Pipe");
  // Assigning the edited copy back leaves the item marked as changed.
  EXPECT_TRUE(list_->GetBaseList().GetItem(1)->IsDirty());
  Key(VK_F2);  // cancelled
  EXPECT_EQ(Names(), "Pump,Gate,Pipe");
  EXPECT_EQ(events_.log, "before2+ after2+ before2+ ");
  // A double click edits unless the grid has its own OnDblClick.
  answers_ = {UnicodeString(u"Seal")};
  // Five pixels inside the cell of row 1, so the double click also moves the current row there.
  UiDriver::DoubleClick(grid_, grid_->CellRect(2, 1).Left + 5, grid_->CellRect(2, 1).Top + 5);
  EXPECT_EQ(Names(), "Seal,Gate,Pipe");
  int clicks = 0;
  struct Counter : System::TObject {
    int* n;
    void Click(System::TObject*) { ++*n; }
  } counter;
  counter.n = &clicks;
  grid_->SetOnDblClick(System::Classes::TNotifyEvent(&counter, &Counter::Click));
  UiDriver::DoubleClick(grid_, grid_->CellRect(2, 1).Left + 5, grid_->CellRect(2, 1).Top + 5);
  EXPECT_EQ(clicks, 1);
  // Enter, F2 and the first double click; the one that reached the grid's own handler opened no
  // dialog.
  EXPECT_EQ(dialogs_, 3);
}

TEST_F(DBListGrid, DeleteAsksOnceForOneOrManyRows) {
  Load(5);
  // The order is left, top, right, bottom: rows 2 to 3, hence position 1 and count 2, which also
  // selects the plural question.
  grid_->SetSelection(TGridRect{1, 2, 2, 3});
  // The answer has to wait in the queue before the key is sent, as the question is asked while the
  // key is handled.
  ui_.Push(Vcl::kIDCANCEL);
  Key(VK_DELETE, TShiftState() << ssCtrl);
  EXPECT_EQ(Questions(), "Delete the records?#");
  EXPECT_EQ(Names(), "Pump,Valve,Pipe");
  ui_.Push(Vcl::kIDOK);
  Key(VK_SUBTRACT, TShiftState() << ssCtrl);
  EXPECT_EQ(Names(), "Pump");
  EXPECT_EQ(grid_->RowCount(), 2);
  // Pump keeps number 1, the only row left.
  EXPECT_EQ(Cells(1), "1");
  ui_.ClearLog();
  ui_.Push(Vcl::kIDOK);
  grid_->SetSelection(TGridRect{1, 1, 2, 1});
  Key(VK_DELETE, TShiftState() << ssCtrl);
  EXPECT_EQ(Questions(), "Delete the record?#");
  EXPECT_TRUE(list_->IsEmpty());
  EXPECT_EQ(grid_->RowCount(), 2) << "one empty data row stays";
  EXPECT_EQ(Cells(), "");
  // Two pairs for three attempts: OnBeforeAction comes after the question, so the cancelled delete
  // left no trace.
  EXPECT_EQ(events_.log, "before3- after3- before3- after3- ");
}

TEST_F(DBListGrid, DeleteWithoutQuestionOrRefusedByTheItemCheck) {
  Load(5);
  grid_->OnIsListItemDeleteable = FPtr_IsListItemDeleteable(&events_, &Events::Deleteable);
  events_.refuseSecond = true;
  grid_->SetSelection(TGridRect{1, 1, 2, 3});
  Key(VK_DELETE, TShiftState() << ssCtrl);
  EXPECT_EQ(Names(), "Pump,Valve,Pipe");
  EXPECT_EQ(events_.log, "ask:Pump ask:Valve ") << "the check stops at the first refusal";
  // The item checks run before the question, so a refusal means that nobody is asked.
  EXPECT_EQ(Questions(), "");
  // The check may drop the question.
  events_.refuseSecond = false;
  events_.quiet = true;
  events_.log.clear();
  grid_->SetSelection(TGridRect{1, 1, 2, 1});
  Key(VK_OEM_MINUS, TShiftState() << ssCtrl);
  EXPECT_EQ(Names(), "Valve,Pipe");
  EXPECT_EQ(Questions(), "");
  // ConfirmDelete off.
  grid_->OnIsListItemDeleteable = FPtr_IsListItemDeleteable();
  // The item check is removed first, so that only the property can suppress the question here.
  grid_->setConfirmDelete(false);
  grid_->SetSelection(TGridRect{1, 2, 2, 2});
  Key(VK_DELETE, TShiftState() << ssCtrl);
  EXPECT_EQ(Names(), "Valve");
  EXPECT_EQ(Questions(), "");
  // Valve was the second item and moved up to number 1 after the deletes.
  EXPECT_EQ(Names(u"ITEM_NO"), "1");
}

TEST_F(DBListGrid, ReadOnlyAndRowCountChangeable) {
  Load(5);
  grid_->setMultiRowActionEnabled(true);
  // The grid needs row moving and the multi-row action switched on for Alt with an arrow key to
  // move a row.
  grid_->SetOptions(grid_->Options() << Vcl::Grids::goRowMoving);
  grid_->setReadOnly(true);
  ClickRow(1);
  // With OK waiting, a delete that wrongly got through would succeed and show in the names below.
  ui_.Push(Vcl::kIDOK);
  Key(VK_INSERT);
  Key(VK_RETURN);
  Key(VK_DELETE, TShiftState() << ssCtrl);
  EXPECT_EQ(dialogs_, 0);
  EXPECT_EQ(Names(), "Pump,Valve,Pipe");
  // RowMoved does not look at ReadOnly.
  Key(VK_DOWN, TShiftState() << ssAlt);
  EXPECT_EQ(Names(), "Valve,Pump,Pipe") << "moving stays possible";

  grid_->setReadOnly(false);
  grid_->setRowCountChangeable(false);
  answers_ = {UnicodeString(u"Gate")};
  Key(VK_INSERT);
  Key(VK_DELETE, TShiftState() << ssCtrl);
  EXPECT_EQ(dialogs_, 0);
  EXPECT_FALSE(grid_->IsItemInsertable());
  EXPECT_FALSE(grid_->AreItemsDeleteable());
  Key(VK_F2);
  // An edit keeps the number of rows, so a fixed row count does not stop it. It changes Pump,
  // because the current row went along with the moved item.
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(Names(), "Valve,Gate,Pipe");
}

TEST_F(DBListGrid, AltArrowsMoveTheItemAndRenumberAtOnce) {
  Load(5);
  grid_->setMultiRowActionEnabled(true);
  grid_->SetOptions(grid_->Options() << Vcl::Grids::goRowMoving);
  ClickRow(2);
  Key(VK_UP, TShiftState() << ssAlt);
  EXPECT_EQ(Names(), "Valve,Pump,Pipe");
  EXPECT_EQ(Cells(), "Valve,Pump,Pipe");
  // Outside a block drag RowMoved renumbers at once.
  EXPECT_EQ(Names(u"ITEM_NO"), "1,2,3");
  Key(VK_UP, TShiftState() << ssAlt);
  EXPECT_EQ(Names(), "Valve,Pump,Pipe") << "nothing above the first row";
}

// A mouse event on the grid's window with the left button held (as during a drag).
void Mouse(Vcl::Grids::TCustomGrid* grid, QEvent::Type type, int x, int y) {
  QWidget* w = grid->QtWidget();
  QPointF local(x, y);
  Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  // Follows Qt's convention: a move names no button of its own but reports the left one as held,
  // and a release names the left button with none held any more.
  QMouseEvent e(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST_F(DBListGrid, ADraggedBlockMovesItsItemsAndIsRenumberedOnRelease) {
  Load(5);
  grid_->setMultiRowActionEnabled(true);
  grid_->SetOptions(grid_->Options() << Vcl::Grids::goRowMoving << Vcl::Grids::goRangeSelect);
  grid_->SetSelection(TGridRect{1, 1, 2, 2});
  // x = 4 lies in the fixed column, which is 10 pixels wide, and the row pressed is part of the
  // selection, so the whole block is taken.
  Mouse(grid_, QEvent::MouseButtonPress, 4, grid_->CellRect(0, 1).Top + 3);
  ASSERT_TRUE(grid_->InMultiMove());
  // Over row 3 the block of Pump and Valve moves down by one and Pipe goes to the top. The items
  // still carry their old numbers, which is why ITEM_NO reads 3,1,2 until the release.
  Mouse(grid_, QEvent::MouseMove, 4, grid_->CellRect(0, 3).Top + 3);
  EXPECT_EQ(Names(), "Pipe,Pump,Valve");
  EXPECT_EQ(Cells(), "Pipe,Pump,Valve");
  EXPECT_EQ(Names(u"ITEM_NO"), "3,1,2") << "not renumbered while dragging";
  Mouse(grid_, QEvent::MouseButtonRelease, 4, grid_->CellRect(0, 3).Top + 3);
  EXPECT_EQ(Names(u"ITEM_NO"), "1,2,3");
  EXPECT_EQ(Cells(1), "1,2,3");

  // What the grid did is what Post writes.
  answers_ = {UnicodeString(u"Seal")};
  ClickRow(3);
  // The current row is 3, so the new item goes below it and becomes item 3 of the list.
  Key(VK_INSERT);
  ASSERT_EQ(Names(), "Pipe,Pump,Valve,Seal");
  // The new item is given its key by hand before it is posted.
  list_->GetBaseList().GetItem(3)->GetRecord().SetIDValueByName(u"K_ID", 54);
  ASSERT_TRUE(list_->GetBaseList().Post(nullptr, 5));
  // The order in the table comes from ITEM_NO, so this shows that the numbers written match the
  // row order of the grid.
  EXPECT_EQ(db_.Rows("ITEM_NO || ':' || NAME FROM POSITIONS WHERE MASTER_ID = 5 ORDER BY ITEM_NO"),
            "1:Pipe / 2:Pump / 3:Valve / 4:Seal");
}

TEST_F(DBListGrid, TheGridStateFileIsWrittenAndReadBack) {
  Load(5);
  const UnicodeString path = grid_->getSavePath();
  EXPECT_EQ(path,
            System::Sysutils::IncludeTrailingPathDelimiter(BTL::GetUserDBGridPath()) + u"FRM_Lines_GRD_Lines.grd");
  EXPECT_EQ(grid_->GetGridFileName(tree_.tmp().upath() + u"/", u"a:b", u".grd"),
            tree_.tmp().upath() + u"/FRM_Lines_GRD_Lines_a_b.grd");
  // GetGridFileName has just replaced SavePath, so the first path is put back before anything is
  // saved.
  grid_->setSavePath(path);
  grid_->SetColWidths(1, 33);
  grid_->SetColWidths(2, 120);
  grid_->setConfirmDelete(false);
  grid_->SaveGridState();
  const std::string text = QxTest::ReadBytes(S(path));
  EXPECT_NE(text.find("object GRD_Lines: TCTL_DBListGrid"), std::string::npos) << text;
  EXPECT_NE(text.find("ColWidths = ( 10 33 120 )"), std::string::npos) << text;
  EXPECT_NE(text.find("ConfirmDelete = False"), std::string::npos) << text;
  EXPECT_NE(text.find("List = LST_Lines"), std::string::npos) << text;

  // Values other than the stored ones, so that the checks after reading can only hold if the file
  // was applied.
  grid_->SetColWidths(1, 50);
  grid_->SetColWidths(2, 50);
  grid_->setConfirmDelete(true);
  grid_->ReadGridState();
  EXPECT_EQ(grid_->ColWidths(1), 33);
  EXPECT_EQ(grid_->ColWidths(2), 120);
  EXPECT_FALSE(grid_->getConfirmDelete());
  // The file holds the list by its name, LST_Lines, and reading finds the same component again.
  EXPECT_EQ(grid_->getList(), list_);
  EXPECT_EQ(Cells(), "Pump,Valve,Pipe");

  // Off, nothing is written or read.
  System::Sysutils::DeleteFile(path);
  // The file was deleted just before, so its absence after the call shows that SaveFlag stopped
  // the writing.
  grid_->setSaveFlag(false);
  grid_->SaveGridState();
  EXPECT_FALSE(System::Sysutils::FileExists(path));
}

TEST_F(DBListGrid, AListFreedFirstIsNoLongerUsed) {
  Load(5);
  // Freeing the list notifies the grid, which drops its pointer; the keys sent afterwards must
  // then do nothing.
  delete list_;
  list_ = nullptr;
  EXPECT_EQ(grid_->getList(), nullptr);
  Key(VK_INSERT);
  Key(VK_RETURN);
  // Without a list only the title row and one blank data row remain.
  grid_->UpdateValues();
  EXPECT_EQ(grid_->RowCount(), 2);
  EXPECT_EQ(dialogs_, 0);
}

}  // namespace
