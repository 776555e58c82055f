// The DSB dataset through a client dataset shown by a DSB grid: bookmarks and their counts,
// positions after inserts, deletes and moves, selected rows across moves, a close and a
// refresh, busy phases and guards, Locate and Lookup, the clipboard and the record union.
#include "db/datasets/Dsb_dataset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db/datasets/Dsb_clientdataset.h"
#include "db/datasets/Dsb_clipboard.h"
#include "db/datasets/Dsb_grid.h"
#include "db/datasets/Dsb_testrows.h"

namespace {

using namespace Data::Db;
using DSB::CBookmark;
using System::UnicodeString;
using System::Variant;
using Vcl::Dbgrids::TBookmarkList;

// Turns platform strings into UTF-8 so that gtest can compare them with the narrow literals of the
// tests.
std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// A dataset event calling a function.
struct Hook {
  // The event built by Event holds the address of this object, so a Hook has to stay in place for
  // as long as the dataset may fire it.
  std::function<void(TDataSet*)> fn;
  void Call(TDataSet* d) { fn(d); }
  TDataSetNotifyEvent Event() { return TDataSetNotifyEvent(this, &Hook::Call); }
};

class DsbData : public ::testing::Test {
 protected:
  // The records are posted before the source and grid are attached, so the grid meets a filled
  // dataset standing on its first record. The components belong to owner, which frees them when
  // the fixture goes; the raw pointers below own nothing.
  DsbData() {
    ds = MakeDataSet(&owner, 10);
    source = new TDataSource(&owner);
    source->SetDataSet(ds);
    grid = new TDSB_Grid(&owner);
    grid->SetOptions(grid->Options() << Vcl::Dbgrids::dgMultiSelect);
    grid->setDataSource(source);
  }
  // Opens a dataset with n records, IDs 1..n and names N1..Nn, and leaves it on the first. At the
  // start an ID therefore equals its record number, which lets the tests use the ID to recognise a
  // record after it has moved. The fields are attached before Open so that they take part in the
  // record layout. With n = 0 the result is an open, empty dataset.
  static TDSB_ClientDataSet* MakeDataSet(TComponent* owner, int n) {
    auto* d = new TDSB_ClientDataSet(owner);
    auto* id = new TIntegerField(owner);
    id->SetFieldName(u"ID");
    id->SetDataSet(d);
    auto* name = new TStringField(owner);
    name->SetFieldName(u"NAME");
    name->SetDataSet(d);
    d->Open();
    for (int i = 1; i <= n; ++i) {
      d->Append();
      id->SetAsInteger(i);
      name->SetAsString(u"N" + UnicodeString(i));
      d->Post();
    }
    d->First();
    return d;
  }
  // The IDs in record order.
  std::string Ids() { return DsbTest::Ids(ds); }
  int Id() { return ds->FieldByName(u"ID")->AsInteger(); }
  void Select(std::initializer_list<int> recNos) { DsbTest::Select(ds, grid, recNos); }
  std::string SelectedRecNos() { return DsbTest::SelectedRecNos(grid); }


  TComponent owner{nullptr};
  TDSB_ClientDataSet* ds;
  TDataSource* source;
  TDSB_Grid* grid;
};

// Two bookmarks of one record share a single counted object. Its RecNo is followed through each
// change: 5 becomes 2 by the move, 1 when record 1 is deleted, and 2 again when a record is
// inserted in front.
TEST_F(DsbData, BookmarksAreCountedAndFollowTheirRecords) {
  ds->SetRecNo(5);
  TBookmark a = ds->GetBookmark();
  TBookmark b = ds->GetBookmark();
  CBookmark* bm = TDSB_DataSet::CastToBookmark(a);
  ASSERT_EQ(bm, TDSB_DataSet::CastToBookmark(b));
  EXPECT_EQ(bm->RefCount, 2);
  ds->MoveRec(5, 2);
  EXPECT_EQ(bm->RecNo, 2);
  ds->SetRecNo(1);
  ds->Delete();  // record 1 goes: the bookmarked record becomes 1
  EXPECT_EQ(bm->RecNo, 1);
  ds->First();
  ds->Insert();
  ds->FieldByName(u"ID")->SetAsInteger(99);
  ds->Post();
  EXPECT_EQ(bm->RecNo, 2);
  EXPECT_TRUE(ds->BookmarkValid(a));
  ds->GotoBookmark(a);
  EXPECT_EQ(Id(), 5);
  // Freeing one of the two references lowers the count to 1 and keeps the object in the dataset's
  // list; freeing the second takes it out.
  ds->FreeBookmark(a);
  EXPECT_EQ(bm->RefCount, 1);
  EXPECT_EQ(ds->GetBookmarks().GetCount(), 1);
  ds->FreeBookmark(b);
  EXPECT_EQ(ds->GetBookmarks().GetCount(), 0);
}

TEST_F(DsbData, DeletedRecordsBookmarkIsInvalidNotDangling) {
  ds->SetRecNo(3);
  TBookmark b = ds->GetBookmark();
  ds->Delete();
  EXPECT_FALSE(ds->BookmarkValid(b));
  EXPECT_THROW(ds->GotoBookmark(b), EDatabaseError);
  ds->CancelUpdates();  // the deleted record is released by the store, kept by the bookmark
  EXPECT_FALSE(ds->BookmarkValid(b));
  // Reading through the bookmark is still allowed here because b holds a reference; a record
  // number of 0 marks it as having no record.
  EXPECT_EQ(TDSB_DataSet::CastToBookmark(b)->RecNo, 0);
  ds->FreeBookmark(b);
}

TEST_F(DsbData, CompareBookmarksAndEmptyBookmarks) {
  ds->SetRecNo(3);
  TBookmark three = ds->GetBookmark();
  ds->SetRecNo(7);
  TBookmark seven = ds->GetBookmark();
  EXPECT_EQ(ds->CompareBookmarks(three, seven), -1);
  EXPECT_EQ(ds->CompareBookmarks(seven, three), 1);
  // An empty bookmark sorts before a real one and equals another empty one, so a comparison needs
  // no check beforehand.
  EXPECT_EQ(ds->CompareBookmarks(TBookmark(), seven), -1);
  EXPECT_EQ(ds->CompareBookmarks(TBookmark(), TBookmark()), 0);
  ds->FreeBookmark(three);
  ds->FreeBookmark(seven);
  TComponent other{nullptr};
  TDSB_ClientDataSet* empty = MakeDataSet(&other, 0);
  // With no current record there is nothing to count, so GetBookmark yields an empty bookmark, and
  // an empty bookmark is never reported as valid here.
  EXPECT_TRUE(empty->GetBookmark().IsEmpty());
  EXPECT_FALSE(empty->BookmarkValid(TBookmark()));
  EXPECT_THROW(ds->GetBookmarkStr(), EDatabaseError);
}

// An insert at 4 takes position 4 and pushes the old record 4 down, while an append ignores the
// position and lands at 11. Deleting the last record moves the cursor back to 9; deleting record 9
// keeps the cursor at 9, now on the record with ID 10.
TEST_F(DsbData, InsertAppendAndDeletePositions) {
  struct Case {
    const char* op;
    int at;
    const char* ids;
    int cursor;
  } cases[] = {
      {"insert", 4, "1,2,3,0,4,5,6,7,8,9,10", 4},
      {"append", 4, "1,2,3,4,5,6,7,8,9,10,0", 11},
      {"delete", 10, "1,2,3,4,5,6,7,8,9", 9},
      {"delete", 9, "1,2,3,4,5,6,7,8,10", 9},
  };
  for (const Case& c : cases) {
    TComponent o{nullptr};
    // From here ds points at a fresh dataset owned by the local component, so every case starts
    // from the order 1..10. The fixture's grid stays on the first dataset and plays no part.
    ds = MakeDataSet(&o, 10);
    ds->SetRecNo(c.at);
    std::string op = c.op;
    if (op == "delete") {
      ds->Delete();
    } else {
      op == "insert" ? ds->Insert() : ds->Append();
      ds->FieldByName(u"ID")->SetAsInteger(0);
      ds->Post();
    }
    EXPECT_EQ(Ids(), c.ids) << op;
    EXPECT_EQ(ds->RecNo(), c.cursor) << op;
  }
  TComponent o{nullptr};
  ds = MakeDataSet(&o, 0);
  // In an empty dataset there is no record to insert before, and the new record becomes number 1.
  ds->Insert();
  ds->FieldByName(u"ID")->SetAsInteger(1);
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 1);
}

// The targets 0 and 11 lie outside 1..10 and change nothing, as do up on the first record and down
// on the last. A distance is clamped instead: record 3 moved by -1000 ends at 1.
TEST_F(DsbData, MovesOfTheCurrentRecord) {
  struct Case {
    int at;
    const char* op;
    int arg;
    const char* ids;
    int cursor;
  } cases[] = {
      {5, "to", 1, "5,1,2,3,4,6,7,8,9,10", 1},     {5, "to", 10, "1,2,3,4,6,7,8,9,10,5", 10},
      {5, "to", 0, "1,2,3,4,5,6,7,8,9,10", 5},     {5, "to", 11, "1,2,3,4,5,6,7,8,9,10", 5},
      {1, "up", 0, "1,2,3,4,5,6,7,8,9,10", 1},     {10, "down", 0, "1,2,3,4,5,6,7,8,9,10", 10},
      {4, "up", 0, "1,2,4,3,5,6,7,8,9,10", 3},     {4, "down", 0, "1,2,3,5,4,6,7,8,9,10", 5},
      {3, "by", -1000, "3,1,2,4,5,6,7,8,9,10", 1}, {3, "by", 2, "1,2,4,5,3,6,7,8,9,10", 5},
  };
  for (const Case& c : cases) {
    TComponent o{nullptr};
    ds = MakeDataSet(&o, 10);
    ds->SetRecNo(c.at);
    std::string op = c.op;
    if (op == "to") ds->MoveRecTo(c.arg);
    if (op == "up") ds->MoveRecUp();
    if (op == "down") ds->MoveRecDown();
    if (op == "by") ds->MoveRecBy(c.arg);
    EXPECT_EQ(Ids(), c.ids) << op << c.arg;
    EXPECT_EQ(ds->RecNo(), c.cursor) << op << c.arg;
    // The cursor travels with the moved record, so the current ID is still the one the case
    // started on.
    EXPECT_EQ(Id(), c.at) << op << c.arg;
  }
}

// The distance -5 is cut to -2, because the first selected record, 3, can rise only two places: 3,
// 4, 7 become 1, 2, 5. The distance 100 is then cut to 5, since the last one stands at 5 of 10,
// giving 6, 7, 10. Unselected records fill the remaining places in their old order.
TEST_F(DsbData, SelectedRowsMoveTogetherKeepingTheirGaps) {
  Select({3, 4, 7});
  ds->SetRecNo(4);
  ds->MoveRecBy(grid->SelectedRows(), -5);
  EXPECT_EQ(SelectedRecNos(), "1,2,5");
  EXPECT_EQ(Ids(), "3,4,1,2,7,5,6,8,9,10");
  EXPECT_EQ(Id(), 4);
  ds->MoveRecBy(grid->SelectedRows(), 100);
  EXPECT_EQ(SelectedRecNos(), "6,7,10");
  EXPECT_EQ(Ids(), "1,2,5,6,8,3,4,9,10,7");
}

// A refresh leaves both entries in the grid's list but cuts them off from their records, and
// clearing the list is what releases them. A close followed by an open leaves the list itself
// empty.
TEST_F(DsbData, SelectedRowsSurviveACloseAndARefresh) {
  Select({2, 6});
  ds->Refresh();
  EXPECT_EQ(SelectedRecNos(), "0,0");  // detached: no record
  EXPECT_FALSE(ds->BookmarkValid(grid->SelectedRows()->Items(0)));
  EXPECT_EQ(ds->GetBookmarks().GetDetachedCount(), 2);
  grid->SelectedRows()->Clear();
  EXPECT_EQ(ds->GetBookmarks().GetDetachedCount(), 0);
  Select({1});
  ds->Close();
  ds->Open();
  EXPECT_EQ(grid->SelectedRows()->Count(), 0);
}

// Going to 0, to 11 or to the current record is no move, so neither event fires. The move to 4
// fires BeforeScroll and AfterScroll once each, hence 2.
TEST_F(DsbData, SetRecNoOutsideSendsNoScrollEvents) {
  int scrolls = 0;
  Hook count{[&](TDataSet*) { ++scrolls; }};
  ds->SetBeforeScroll(count.Event());
  ds->SetAfterScroll(count.Event());
  ds->SetRecNo(0);
  ds->SetRecNo(11);
  ds->SetRecNo(ds->RecNo());
  EXPECT_EQ(scrolls, 0);
  ds->SetRecNo(4);
  EXPECT_EQ(scrolls, 2);
  EXPECT_EQ(Id(), 4);
}

TEST_F(DsbData, CalculatedFieldsAreFrozenWhileBusy) {
  TComponent o{nullptr};
  auto* d = new TDSB_ClientDataSet(&o);
  auto* id = new TIntegerField(&o);
  id->SetFieldName(u"ID");
  id->SetDataSet(d);
  auto* calc = new TIntegerField(&o);
  calc->SetFieldName(u"C");
  calc->SetFieldKind(fkCalculated);
  calc->SetDataSet(d);
  int counter = 0;
  // Each calculation writes a higher number, so a recalculation shows up as a changed field value.
  Hook onCalc{[&](TDataSet*) { calc->SetAsInteger(++counter); }};
  d->SetOnCalcFields(onCalc.Event());
  d->Open();
  for (int i = 0; i < 3; ++i) {
    d->Append();
    id->SetAsInteger(i);
    d->Post();
  }
  d->First();
  const int before = calc->AsInteger();
  {
    // Next and Prior would normally recalculate. The inner braces end the busy phase before the
    // following Next, which must then produce a higher number.
    DSB::CBusy busy(d, DSB::kDSB_BM_Busy);
    d->Next();
    d->Prior();
    EXPECT_EQ(calc->AsInteger(), before);
  }
  d->Next();
  EXPECT_GT(calc->AsInteger(), before);
}

// The guard remembers the record, not its number. ID 5 is at 5 when the guard starts, the insert
// in front shifts it to 6, and the guard's end goes there although Last had moved the cursor to
// the end.
TEST_F(DsbData, Busy2ReturnsToTheRecordAfterInsertsBeforeIt) {
  ds->SetRecNo(5);
  {
    DSB::CBusy2 busy(ds, DSB::kDSB_BM_DisableControls, true);
    EXPECT_TRUE(ds->ControlsDisabled());
    ds->First();
    ds->Insert();
    ds->FieldByName(u"ID")->SetAsInteger(0);
    ds->Post();
    ds->Last();
  }
  EXPECT_FALSE(ds->ControlsDisabled());
  EXPECT_EQ(Id(), 5);
  EXPECT_EQ(ds->RecNo(), 6);
  {
    DSB::CBusy2 busy(ds, DSB::kDSB_BM_Busy, true);
    ds->Delete();  // the record to return to goes: the dataset stays where it is
  }
  EXPECT_EQ(Id(), 6);
  // A guard without a dataset has to be constructed and destroyed without effect, even with the
  // resync mode and keepPosition set.
  DSB::CBusy2 none(nullptr, DSB::kDSB_BM_StableResync, true);
}

// An exact resync needs a current record and raises an error in an empty dataset. The try block is
// used in place of EXPECT_THROW because the message text is checked too.
TEST_F(DsbData, NoRecordsAndBookmarkNotFound) {
  TComponent o{nullptr};
  TDSB_ClientDataSet* empty = MakeDataSet(&o, 0);
  try {
    empty->Resync(TResyncModes() << rmExact);
    FAIL();
  } catch (EDatabaseError& e) {
    EXPECT_NE(S(e.Message).find("No Records"), std::string::npos);
  }
  ds->SetRecNo(2);
  TBookmark b = ds->GetBookmark();
  ds->Delete();
  EXPECT_THROW(ds->GotoBookmark(b), EDatabaseError);
  ds->FreeBookmark(b);
}

TEST_F(DsbData, UniteFillsOnlyEmptyFields) {
  ds->SetRecNo(2);
  ds->Edit();
  ds->FieldByName(u"NAME")->Clear();
  ds->Post();
  int posts = 0;
  Hook onPost{[&](TDataSet*) { ++posts; }};
  // Hooked up after the preparing Post, so that just the posts made by the union are counted.
  ds->SetAfterPost(onPost.Event());
  // NAME is empty and is taken from record 7; ID has a value and stays 2. After that no field is
  // left to fill, so the union with record 8 must not post.
  ds->UniteWithCurrRecord(7);
  EXPECT_EQ(S(ds->FieldByName(u"NAME")->AsString()), "N7");
  EXPECT_EQ(Id(), 2);
  EXPECT_EQ(posts, 1);
  ds->UniteWithCurrRecord(8);  // nothing to fill: no post
  EXPECT_EQ(posts, 1);
}

// ---------------------------------------------------------------------------
TEST_F(DsbData, LocateAndLookup) {
  ds->SetRecNo(4);
  ds->Edit();
  ds->FieldByName(u"NAME")->SetAsString(u"N8");  // N8 twice: records 4 and 8
  ds->Post();
  EXPECT_TRUE(ds->Locate(u"NAME", Variant(UnicodeString(u"N8")), TLocateOptions()));
  EXPECT_EQ(ds->RecNo(), 4);
  // Several key fields take an array with one value per field, in the order of the names. The ID
  // decides here between the two records named N8.
  Variant keys = System::Variants::VarArrayOf({Variant(8), Variant(UnicodeString(u"N8"))});
  EXPECT_TRUE(ds->Locate(u"ID;NAME", keys, TLocateOptions()));
  EXPECT_EQ(ds->RecNo(), 8);
  ds->SetRecNo(3);
  EXPECT_FALSE(ds->Locate(u"NAME", Variant(UnicodeString(u"n8")), TLocateOptions() << loCaseInsensitive));
  EXPECT_EQ(ds->RecNo(), 3);
  // The edit is left open on purpose: Lookup has to read record 9 without posting or dropping the
  // pending text and without leaving the edit state.
  ds->Edit();
  ds->FieldByName(u"NAME")->SetAsString(u"pending");
  Variant v = ds->Lookup(u"ID", Variant(9), u"NAME");
  EXPECT_EQ(S(v.ToUnicodeString()), "N9");
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(S(ds->FieldByName(u"NAME")->AsString()), "pending");
  // A key that matches no record gives an empty Variant, whereas an unknown field name is an
  // error.
  EXPECT_TRUE(ds->Lookup(u"ID", Variant(99), u"NAME").IsEmpty());
  EXPECT_THROW(ds->Lookup(u"NOPE", Variant(1), u"NAME"), EDatabaseError);
  ds->Cancel();
  EXPECT_EQ(ds->RecNo(), 3);
}

// ---------------------------------------------------------------------------
class DsbClipboard : public DsbData {
 protected:
  // The clipboard is a global object and outlives a test, so it is emptied here to keep the rows
  // of one test out of the next.
  DsbClipboard() {
    grid->setOptions2(grid->getOptions2() << kDSB_DG_CutCopyPaste);
    gDSB_Clipboard.Clear();
  }
};

// With nothing selected the two rows go in before the current record 8 and become the selection 8,
// 9. The second paste deletes that selection first, so the order comes out the same. With the
// selection cleared at record 1 they go in at the very front.
TEST_F(DsbClipboard, PasteReplacesTheSelectionAndSelectsThePastedRows) {
  Select({2, 5});
  gDSB_Clipboard.Copy(grid);
  EXPECT_EQ(gDSB_Clipboard.GetCount(), 2);
  grid->SelectedRows()->Clear();
  ds->SetRecNo(8);
  ASSERT_TRUE(gDSB_Clipboard.CanPaste(ds));
  EXPECT_TRUE(gDSB_Clipboard.Paste(grid));
  EXPECT_EQ(Ids(), "1,2,3,4,5,6,7,2,5,8,9,10");
  EXPECT_EQ(SelectedRecNos(), "8,9");
  EXPECT_EQ(ds->RecNo(), 8);
  // Again: the selection (8, 9) is replaced by the same two records.
  EXPECT_TRUE(gDSB_Clipboard.Paste(grid));
  EXPECT_EQ(Ids(), "1,2,3,4,5,6,7,2,5,8,9,10");
  ds->SetRecNo(1);
  grid->SelectedRows()->Clear();
  EXPECT_TRUE(gDSB_Clipboard.Paste(grid));
  EXPECT_EQ(Ids(), "2,5,1,2,3,4,5,6,7,2,5,8,9,10");
}

// Copy without a selection takes the current record, here ID 1. The grid lacks the delete option,
// so records 3 and 4 stay in the dataset when the copy goes in before record 6, yet the selection
// passes to the pasted row.
TEST_F(DsbClipboard, WithoutDeleteOptionTheSelectionStays) {
  grid->setOptions2(TDSB_DBGridOptions() << kDSB_DG_CutCopyPaste);
  ds->SetRecNo(1);
  gDSB_Clipboard.Copy(grid);
  Select({3, 4});
  ds->SetRecNo(6);
  EXPECT_TRUE(gDSB_Clipboard.Paste(grid));
  EXPECT_EQ(Ids(), "1,2,3,4,5,1,6,7,8,9,10");
  EXPECT_EQ(SelectedRecNos(), "6");
}

// A paste needs the dataset the rows were copied from and an unchanged layout. An equal layout in
// another dataset is refused, and so is the same dataset once a field has been added.
TEST_F(DsbClipboard, OtherStoresAndOtherLayoutsAreRefused) {
  gDSB_Clipboard.Copy(grid);
  TComponent o{nullptr};
  TDSB_ClientDataSet* other = MakeDataSet(&o, 3);
  EXPECT_FALSE(gDSB_Clipboard.CanPaste(other));
  EXPECT_FALSE(gDSB_Clipboard.PasteInto(other) && gDSB_Clipboard.CanPaste(other));
  // The same store reopened with another field.
  ds->Close();
  auto* extra = new TWideStringField(&owner);
  extra->SetFieldName(u"EXTRA");
  extra->SetDataSet(ds);
  ds->Open();
  EXPECT_FALSE(gDSB_Clipboard.CanPaste(ds));
  EXPECT_FALSE(gDSB_Clipboard.Paste(grid));
}

// Cut takes the current record when nothing is selected and the selection otherwise. On an empty
// dataset it returns false and leaves the clipboard empty, dropping the two rows it held.
TEST_F(DsbClipboard, CutDeletesWhatWasCopied) {
  ds->SetRecNo(3);
  EXPECT_TRUE(gDSB_Clipboard.Cut(grid));
  EXPECT_EQ(Ids(), "1,2,4,5,6,7,8,9,10");
  Select({1, 2});
  EXPECT_TRUE(gDSB_Clipboard.Cut(grid));
  EXPECT_EQ(Ids(), "4,5,6,7,8,9,10");
  EXPECT_EQ(gDSB_Clipboard.GetCount(), 2);
  ds->DeleteAllRecords();
  EXPECT_FALSE(gDSB_Clipboard.Cut(grid));
  EXPECT_EQ(gDSB_Clipboard.GetCount(), 0);
}

// Empty fields are filled from the other selected rows: record 5 has no name to give, so N8 comes
// from record 8. Rows 5 and 8 are then deleted and row 3 stays, selected and current. The
// automatic calculation of fields must be on again afterwards, and a single selected row leaves
// the dataset unchanged.
TEST_F(DsbClipboard, UniteMergesIntoTheFirstSelectedRow) {
  ds->SetRecNo(3);
  ds->Edit();
  ds->FieldByName(u"NAME")->Clear();
  ds->Post();
  ds->SetRecNo(5);
  ds->Edit();
  ds->FieldByName(u"NAME")->Clear();
  ds->Post();
  Select({3, 5, 8});
  DSB::UniteSelectedRows(ds, grid->SelectedRows());
  EXPECT_EQ(Ids(), "1,2,3,4,6,7,9,10");
  EXPECT_EQ(SelectedRecNos(), "3");
  EXPECT_EQ(Id(), 3);
  EXPECT_EQ(S(ds->FieldByName(u"NAME")->AsString()), "N8");
  EXPECT_TRUE(ds->AutoCalcFields());
  grid->SelectedRows()->Clear();
  Select({4});
  DSB::UniteSelectedRows(ds, grid->SelectedRows());
  EXPECT_EQ(Ids(), "1,2,3,4,6,7,9,10");
}

// Closing the dataset is enough to make the grid inactive, and a grid without a data source is
// inactive from the start.
TEST_F(DsbClipboard, GridIsActiveOnlyOnAnOpenDsbDataSet) {
  EXPECT_TRUE(grid->IsActive());
  EXPECT_EQ(grid->getOptions2(), TDSB_Grid::DefaultOptions2() << kDSB_DG_CutCopyPaste);
  ds->Close();
  EXPECT_FALSE(grid->IsActive());
  TDSB_Grid plain(nullptr);
  EXPECT_FALSE(plain.IsActive());
  EXPECT_EQ(plain.getOptions2(), TDSB_Grid::DefaultOptions2());
}

}  // namespace
