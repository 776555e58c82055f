// The sorting dialog, scripted offscreen through the UI driver.
#include "db/filter/Db_sortingdialog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>

#include "db/filter/Db_querysorting.h"
#include "platform/data/Data_memtable.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::UiDriver;
using Vcl::UiKind;
using Vcl::Forms::TCustomForm;

// A small repository with the two sections and the keys the dialog reads. The values differ from
// most of the constructor's captions, so a caption that was not replaced shows up, and %s receives
// the label of the duplicate field.
const char* const kTexts =
    "[ids_QH]\n"
    "IDS_OK=OK\n"
    "IDS_CANCEL=Cancel\n"
    "IDS_HELP=&Help\n"
    "[ids_DB]\n"
    "IDS_DB_DLG_Sorting_Title=Sorting\n"
    "IDS_DB_DLG_Sorting_AppBtn=&Append\n"
    "IDS_DB_DLG_Sorting_DelBtn=&Delete\n"
    "IDS_DB_DLG_Sorting_UpBtn=&Up\n"
    "IDS_DB_DLG_Sorting_DownBtn=Do&wn\n"
    "DB_DLG_Sorting_TableColCaptionFeld=Field\n"
    "DB_DLG_Sorting_TableColCaptionAbst=Descending\n"
    "kIDS_Sort_Ambiguous=The field \"%s\" is sorted by more than once.\n";

std::string S(const UnicodeString& u) { return u.ToUtf8(); }

// Writes a sorting as one string for easy comparison: NAME descending followed by ID ascending
// gives "NAME desc,ID".
std::string Text(const DB::CQuerySorting& s) {
  std::string t;
  for (const DB::CColumnSorting& c : s)
    t += std::string(t.empty() ? "" : ",") + S(c.FieldName) + (c.Direction ? " desc" : "");
  return t;
}

// Size 0 leaves the field's default size.
TField* AddField(TDataSet* ds, TFieldType type, const char16_t* name, const char16_t* label, int size = 0) {
  TField* f = CreateFieldOfType(type, ds);
  f->SetFieldName(name);
  if (size) f->SetSize(size);
  f->SetDisplayLabel(label);
  f->SetDataSet(ds);
  return f;
}

// People with a calculated field (its label would come first) and a lookup of their
// country; the offered labels in order are Code, Country, Name, Number.
class SortingDialog : public ::testing::Test {
 protected:
  // The scripted driver is installed for the fixture's lifetime; ui_ is declared before scope_, so
  // it exists when its address is taken.
  SortingDialog() : scope_(&ui_) {
    std::filesystem::create_directories(tmp_.file("texts/en"));
    QxTest::WriteBytes(tmp_.file("texts/en/db.ids"), kTexts);
    // The texts must be loaded before dialog_ is first used, because the dialog is created then
    // and reads its captions in AfterConstruction.
    EXPECT_TRUE(TVR_IDS::Load(tmp_.upath() + u"texts", u"en"));
    countries.FieldDefs().Add(u"CODE", ftString, 5);
    countries.FieldDefs().Add(u"COUNTRY", ftString, 20);
    // The fields are added in an order that differs from that of their labels, so the tests can
    // tell sorting by label from plain field order. The tables are never opened: the dialog only
    // needs the field list.
    AddField(&people, ftInteger, u"ID", u"Number");
    AddField(&people, ftString, u"NAME", u"Name", 20);
    AddField(&people, ftString, u"CODE", u"Code", 5);
    TField* calc = AddField(&people, ftString, u"CALC", u"Alpha", 20);
    calc->SetFieldKind(fkCalculated);
    TField* land = CreateFieldOfType(ftString, &people);
    land->SetFieldName(u"LAND");
    land->SetFieldKind(fkLookup);
    land->SetKeyFields(u"CODE");
    land->SetLookupDataSet(&countries);
    land->SetLookupKeyFields(u"CODE");
    land->SetLookupResultField(u"COUNTRY");
    land->SetDisplayLabel(u"Country");
    land->SetDataSet(&people);
  }
  ~SortingDialog() override {
    for (int id : ids_) ui_.Remove(id);
    // The dialog is freed while the text repository is still loaded.
    dialog_.Free();
    TVR_IDS::Unload();
  }

  // The first step when the dialog becomes modal, the next one on the loop's first turn after it.
  bool Run(DB::CQuerySorting& sorting, std::function<void(TDB_SortingDialog*)> first,
           std::function<void(TDB_SortingDialog*)> then = nullptr) {
    // Execute blocks until the dialog closes, so the steps have to be registered beforehand and
    // run from inside it. A first step that does not close the dialog needs a second one that
    // does.
    ids_.push_back(
        ui_.OnModal(u"TDB_SortingDialog", [first](TCustomForm* f) { first(static_cast<TDB_SortingDialog*>(f)); }));
    if (then)
      ids_.push_back(ui_.OnProcessMessages(u"TDB_SortingDialog", 1, [this, then](TCustomForm* f) {
        // Counted so that a test can prove the dialog was still open after its first step.
        ++thenRuns_;
        then(static_cast<TDB_SortingDialog*>(f));
      }));
    const bool ok = dialog_->Execute(&people, sorting);
    // Removes the scripts of this run, so that a later run in the same test does not trigger them
    // again.
    for (int id : ids_) ui_.Remove(id);
    ids_.clear();
    return ok;
  }
  static void Click(TDB_SortingDialog* d, const char16_t* name) { UiDriver::Click(UiDriver::Find(d, name)); }
  // Delete, Up, Down enabled, as "DUd" style letters: upper case enabled, "-" disabled.
  static std::string Buttons(TDB_SortingDialog* d) {
    std::string s;
    s += d->fDeleteBtn->Enabled() ? "D" : "-";
    s += d->fUpBtn->Enabled() ? "U" : "-";
    s += d->fDownBtn->Enabled() ? "W" : "-";
    return s;
  }
  static int Row(TDB_SortingDialog* d) { return d->fSorting->RecNo(); }
  // Picks the message boxes out of everything the driver has logged so far.
  std::vector<Vcl::UiEvent> Boxes() const {
    std::vector<Vcl::UiEvent> boxes;
    for (const Vcl::UiEvent& e : ui_.Log())
      if (e.kind == UiKind::MessageBox) boxes.push_back(e);
    return boxes;
  }

  QxTest::TempDir tmp_;
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  TkbmMemTable countries{nullptr};
  TkbmMemTable people{nullptr};
  DB::CSortingDialog dialog_;
  std::vector<int> ids_;
  int thenRuns_ = 0;
};

TEST_F(SortingDialog, TextsFromTheRepositoryAndTheHelpContext) {
  EXPECT_EQ(S(dialog_->Caption()), "Sorting");
  EXPECT_EQ(S(dialog_->fOkButton->Caption()), "OK");
  EXPECT_EQ(S(dialog_->fAppendBtn->Caption()), "&Append");
  EXPECT_EQ(S(dialog_->fDownBtn->Caption()), "Do&wn");
  EXPECT_EQ(S(dialog_->fGrid->Columns()->Items(0)->Title()->Caption()), "Field");
  EXPECT_EQ(S(dialog_->fGrid->Columns()->Items(1)->Title()->Caption()), "Descending");
  // The constructor sets this value only because no other help context was present.
  EXPECT_EQ(dialog_->HelpContext(), 500300);
  EXPECT_EQ(dialog_->ClientWidth(), 362);
  EXPECT_EQ(dialog_->ClientHeight(), 337);
}

TEST_F(SortingDialog, CalculatedFieldsAreNotOfferedLookupFieldsAre) {
  DB::CQuerySorting sorting;
  std::string offered;
  Run(sorting, [&](TDB_SortingDialog* d) {
    // Walking the table moves its cursor, which is harmless for the default field: DoPrepare has
    // already read its name.
    for (d->fFieldDefs->First(); !d->fFieldDefs->Eof(); d->fFieldDefs->Next())
      offered += std::string(offered.empty() ? "" : ",") + S(d->fFieldDefs->FieldByName(u"F_FIELD_NAME")->AsString());
    Click(d, u"fCancelButton");
  });
  // This is the label order Code, Country, Name, Number. The calculated field's label Alpha would
  // have come first, and CALC would have been the default.
  EXPECT_EQ(offered, "CODE,LAND,NAME,ID");
  EXPECT_EQ(S(dialog_->getDefaultFieldName()), "CODE");
}

TEST_F(SortingDialog, AppendTwiceThenOkStaysOpenNamingTheFirstLabel) {
  DB::CQuerySorting sorting;
  // The starting row is descending and is deleted below, which makes a change leaking into the
  // caller's list visible at the end.
  sorting.push_back(DB::CColumnSorting(u"NAME", 1));
  std::vector<std::string> states;
  std::string rowsWhenRefused;
  bool visible = false;
  const bool ok = Run(
      sorting,
      [&](TDB_SortingDialog* d) {
        states.push_back(Buttons(d));  // one row
        Click(d, u"fDeleteBtn");
        states.push_back(Buttons(d));  // none
        Click(d, u"fAppendBtn");
        states.push_back(Buttons(d));
        // Both appended rows take the default field CODE, and that produces the duplicate.
        Click(d, u"fAppendBtn");
        states.push_back(Buttons(d));
        // FormCloseQuery refuses this OK, so the modal loop goes on and the second step gets its
        // turn.
        Click(d, u"fOkButton");
      },
      [&](TDB_SortingDialog* d) {
        visible = d->Visible();
        rowsWhenRefused = Text(d->getSorting());
        Click(d, u"fCancelButton");
      });
  EXPECT_FALSE(ok);
  // With one row only Delete is possible, with none nothing is, and on the second of two rows
  // Delete and Up are.
  EXPECT_EQ(states, (std::vector<std::string>{"D--", "---", "D--", "DU-"}));
  EXPECT_EQ(thenRuns_, 1);
  EXPECT_TRUE(visible);
  EXPECT_EQ(rowsWhenRefused, "CODE,CODE");
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(S(boxes[0].text), "The field \"Code\" is sorted by more than once.");
  // The mask compares only bits 4 to 7 of the flags, where the 16 passed by FormCloseQuery has to
  // arrive.
  EXPECT_EQ(boxes[0].flags & 0xF0, 16);
  EXPECT_EQ(Text(sorting), "NAME desc") << "cancel leaves the caller's sorting";
}

TEST_F(SortingDialog, MovingTheSecondRowUpMakesItTheFirstKey) {
  DB::CQuerySorting sorting;
  sorting.push_back(DB::CColumnSorting(u"NAME", 0));
  sorting.push_back(DB::CColumnSorting(u"CODE", 1));
  sorting.push_back(DB::CColumnSorting(u"ID", 0));
  std::vector<std::string> states;
  std::vector<int> rows;
  const bool ok = Run(sorting, [&](TDB_SortingDialog* d) {
    states.push_back(Buttons(d));  // first row
    d->fSorting->SetRecNo(2);
    states.push_back(Buttons(d));
    // Swaps the first two entries, giving CODE desc, NAME, ID, and the cursor follows CODE to row
    // 1.
    Click(d, u"fUpBtn");
    rows.push_back(Row(d));
    states.push_back(Buttons(d));
    // Calls the handler directly, past the disabled button, to test the handler's own row check.
    d->fUpBtnClickClick(nullptr);  // disabled: nothing above the first row
    rows.push_back(Row(d));
    d->fSorting->SetRecNo(3);
    states.push_back(Buttons(d));
    d->fDownBtnClickClick(nullptr);  // disabled: nothing below the last
    // ID moves up to row 2, and the Down click below takes it back to row 3. The pair cancels out,
    // so the expected result shows only the first move.
    Click(d, u"fUpBtn");
    rows.push_back(Row(d));
    Click(d, u"fDownBtn");
    rows.push_back(Row(d));
    Click(d, u"fOkButton");
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(states, (std::vector<std::string>{"D-W", "DUW", "D-W", "DU-"}));
  EXPECT_EQ(rows, (std::vector<int>{1, 1, 2, 3}));
  EXPECT_EQ(Text(sorting), "CODE desc,NAME,ID");
}

TEST_F(SortingDialog, TheFieldIsPickedInTheGridAndTheDirectionToggled) {
  DB::CQuerySorting sorting;
  sorting.push_back(DB::CColumnSorting(u"ID", 0));
  std::string before;
  const bool ok = Run(sorting, [&](TDB_SortingDialog* d) {
    Click(d, u"fAppendBtn");  // row 2: the default field, ascending, in edit state
    // Cell positions are 0-based, row before column: this picks a label in the second row. The
    // lookup column turns Name into the key NAME.
    UiDriver::PickInCell(d->fGrid, 1, 0, u"Name");
    before = Text(d->getSorting());
    // Clicking the direction cell toggles it within the same unposted edit.
    UiDriver::ClickIn(d->fGrid, UiDriver::GridCellRect(d->fGrid, 1, 1));
    UiDriver::ClickIn(d->fGrid, UiDriver::GridCellRect(d->fGrid, 0, 1));  // leaves row 2: posted
    // The click that left row 2 also toggled the direction of row 1, but that edit is still
    // pending, so ID reads as ascending here. OK posts it, hence "ID desc" in the final list.
    EXPECT_EQ(Text(d->getSorting()), "ID,NAME desc");
    Click(d, u"fOkButton");
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(before, "ID,CODE") << "not posted while the row is edited";
  EXPECT_EQ(Text(sorting), "ID desc,NAME desc");
}

TEST_F(SortingDialog, CancelLeavesTheSorting) {
  DB::CQuerySorting sorting;
  sorting.push_back(DB::CColumnSorting(u"ID", 0));
  const bool ok = Run(sorting, [&](TDB_SortingDialog* d) {
    Click(d, u"fAppendBtn");
    // The appended row was already posted and is in edit state, so it is removed by a real delete.
    // The second click removes the original ID row.
    Click(d, u"fDeleteBtn");
    Click(d, u"fDeleteBtn");
    EXPECT_EQ(Text(d->getSorting()), "");
    Click(d, u"fCancelButton");
  });
  EXPECT_FALSE(ok);
  // Emptying the dialog's copy has not touched the caller's list.
  EXPECT_EQ(Text(sorting), "ID");
  // Execute closes the dataset on Cancel as well.
  EXPECT_FALSE(dialog_->fSorting->Active());
  EXPECT_TRUE(Boxes().empty());
}

// A PNG of the dialog with two rows (QX_KEEP_GRABS=DIR keeps it).
TEST_F(SortingDialog, Grab) {
  DB::CQuerySorting sorting;
  sorting.push_back(DB::CColumnSorting(u"NAME", 0));
  // LAND is a lookup field, so the picture also shows a row labelled Country.
  sorting.push_back(DB::CColumnSorting(u"LAND", 1));
  const std::string file = tmp_.file("sorting_dialog.png");
  Run(sorting, [&](TDB_SortingDialog* d) {
    EXPECT_TRUE(UiDriver::Grab(d, UnicodeString(file.c_str())));
    Click(d, u"fCancelButton");
  });
  QImage img(QString::fromStdString(file));
  // The dialog outlives the run because dialog_ holds it, so its size can still be compared with
  // that of the saved picture.
  EXPECT_EQ(img.width(), dialog_->Width());
  EXPECT_FALSE(img.isNull());
}

}  // namespace
