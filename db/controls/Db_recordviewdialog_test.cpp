// The record view and the dataset view dialogs offscreen, scripted through the
// UI driver over client datasets: settings carried between dialog objects, the
// day distance of date fields, the two modes of the dataset view, row
// highlighting, the filter controls and the export.
#include "db/controls/Db_recordviewdialog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "db/access/Db_iquery.h"
#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "db/controls/C_db_testpointedit.h"
#include "db/controls/Ctl_dbgrid.h"
#include "db/controls/Db_datasetviewdialog.h"
#include "db/controls/Db_dlg_asciiexport.h"
#include "db/datasets/Db_fieldlistbuilder.h"
#include "platform/data/Data_client.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "system/Btl_pathnames.h"
#include "testsupport/IQueryStub.h"
#include "testsupport/InstallTree.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "ui/controls/Ctl_buttons.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::UiDriver;

// Holds the six keys that AfterConstruction reads. The English values differ from the German
// captions set in the constructor, so a test can tell which of the two is showing.
const char kTexts[] =
    "[ids_DB]\n"
    "IDS_DB_DLG_RecViewDlg_Title=All fields\n"
    "IDS_DB_DLG_RecViewDlg_fldSortChk=Sorted\n"
    "IDS_DB_DLG_RecViewDlg_fldNameChk=Field names\n"
    "IDS_DB_DLG_RecViewDlg_PlusLbl=Today +\n"
    "IDS_DB_DLG_RecViewDlg_DaysLbl=days\n"
    "IDS_DB_DLG_RecViewDlg_CloseMen=Close\n";

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

const TShiftState kCtrl = TShiftState() << ssCtrl;

// Gives each test its own text repository, scripted UI driver and reset dialog settings. A modal
// form would otherwise wait for a user, so tests register a script with OnModal before they call
// Execute.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() : scope_(&ui_) {
    // The file has to be in place before Load looks for the language "en" below the texts
    // directory.
    tree_.Write("texts/en/db.ids", kTexts);
    EXPECT_TRUE(TVR_IDS::Load(UnicodeString(System::UTF8String(tree_.tmp().path().c_str())) + u"/texts", u"en"));
    // These statics outlive a dialog, so values left by one test would otherwise change the next
    // one.
    TDB_RecordViewDialog::smHeight = 500;
    TDB_RecordViewDialog::smWidth = 500;
    TDB_RecordViewDialog::smFieldSorting = false;
    TDB_RecordViewDialog::smFieldNames = false;
  }
  ~DialogTest() override {
    // The scripts are removed while the driver still exists, as members are destroyed only after
    // this body.
    for (int id : handlers_) ui_.Remove(id);
    TVR_IDS::Unload();
  }

  // The next showings of the form class run the script (which closes the form).
  void OnModal(const UnicodeString& formClass, std::function<void(TCustomForm*)> script) {
    // The script stays registered for later showings too. The count goes up before the script
    // runs, so a script sees 1 in shown_ at the first showing.
    handlers_.push_back(ui_.OnModal(formClass, [this, script](TCustomForm* form) {
      ++shown_;
      script(form);
    }));
  }

  QxTest::InstallTree tree_;
  Vcl::ScriptedUiDriver ui_;
  // Takes the address of ui_, so it is declared after it and therefore destroyed before it.
  Vcl::ScopedUiDriver scope_;
  // Ids of the registered scripts. A test that removes a script early also pops its id here, so
  // that the destructor does not remove it again.
  std::vector<int> handlers_;
  int shown_ = 0;
};

// ---------------------------------------------------------------------------
// Record view

// Row captions in row order.
std::vector<std::string> Captions(TDB_RecordViewDialog* d) {
  std::vector<std::string> out;
  TGridPanel* panel = d->fGridPanel;
  for (int i = 0; i < panel->ControlCount(); ++i) {
    auto* caption = dynamic_cast<TPanel*>(panel->Controls(i));
    // Pos counts from 1 and gives 0 for no match, so only panels whose name begins with the prefix
    // pass; the others in the grid are skipped.
    if (!caption || caption->Name().Pos(u"panel1_") != 1) continue;
    if (auto* label = dynamic_cast<TLabel*>(caption->Controls(0))) out.push_back(S(label->Caption()));
  }
  return out;
}

// Looks two levels down: the grid holds panels and the panels hold the edits. A missing edit is
// recorded as a failure and gives null, so callers have to check the result before using it.
TDB_TestPointEdit* ValueEdit(TDB_RecordViewDialog* d, const UnicodeString& fieldName) {
  TGridPanel* panel = d->fGridPanel;
  for (int i = 0; i < panel->ControlCount(); ++i)
    if (auto* box = dynamic_cast<TPanel*>(panel->Controls(i)))
      for (int k = 0; k < box->ControlCount(); ++k)
        if (auto* e = dynamic_cast<TDB_TestPointEdit*>(box->Controls(k)); e && e->DataField() == fieldName) return e;
  ADD_FAILURE() << "no value edit for " << S(fieldName);
  return nullptr;
}

// B_NAME labelled "Name" before A_CODE labelled "Code".
struct TwoFields {
  TClientDataSet ds{nullptr};
  explicit TwoFields(const char* name) {
    ds.SetName(UnicodeString(System::UTF8String(name)));
    // The dataset order is the reverse of the sorted order, both by field name and by label, so a
    // sorted list can be told from an unsorted one.
    ds.FieldDefs().Add(u"B_NAME", ftString, 20);
    ds.FieldDefs().Add(u"A_CODE", ftInteger);
    ds.CreateDataSet();
    ds.FieldByName(u"B_NAME")->SetDisplayLabel(u"Name");
    ds.FieldByName(u"A_CODE")->SetDisplayLabel(u"Code");
    ds.Append();
    ds.Fields(0)->SetAsString(u"Smith");
    ds.Fields(1)->SetAsInteger(7);
    // Leaves a stored current record, whose values the dialog can show.
    ds.Post();
  }
};

TEST_F(DialogTest, RecordViewTextsAndForm) {
  TDB_RecordViewDialog d(nullptr);
  // A dialog created directly in C++ does not run this by itself, and without it the captions
  // would stay German.
  d.AfterConstruction();
  EXPECT_EQ(S(d.Caption()), "All fields");
  EXPECT_EQ(S(d.fFieldSortingCheckBox->Caption()), "Sorted");
  EXPECT_EQ(S(d.fFieldNameCheckBox->Caption()), "Field names");
  EXPECT_EQ(S(d.fDateToTodayPlusDaysLabel->Caption()), "Today +");
  EXPECT_EQ(S(d.fDaysLabel->Caption()), "days");
  EXPECT_EQ(S(d.fCloseMenu->Caption()), "Close");
  EXPECT_EQ(d.fCloseMenu->ShortCut(), TShortCut(VK_ESCAPE));
  EXPECT_FALSE(d.fDateToTodayPlusDaysPanel->Visible());
  EXPECT_EQ(d.DataSet, nullptr);
  // The builder has to fill the very panel that the helpers above search for captions and edits.
  EXPECT_EQ(d.FieldList->GridPanel, d.fGridPanel);
}

// Size and check boxes go from one opening to the next, also to a new object
// and another dataset; the same object opened again for the same dataset keeps
// its rows.
TEST_F(DialogTest, RecordViewSettingsCarriedBetweenObjects) {
  TwoFields first("First"), second("Second");
  TDB_RecordViewDialog* a = new TDB_RecordViewDialog(nullptr);
  a->AfterConstruction();

  // Collects the captions at each step: three lists from the first showing and one from each later
  // showing.
  std::vector<std::vector<std::string>> seen;
  // Tag of the first control in the grid at the latest showing, or -1 if the grid is empty.
  intptr_t firstRowTag = -1;
  OnModal(u"TDB_RecordViewDialog", [&](TCustomForm* form) {
    auto* d = static_cast<TDB_RecordViewDialog*>(form);
    seen.push_back(Captions(d));
    firstRowTag = d->fGridPanel->ControlCount() > 0 ? d->fGridPanel->Controls(0)->Tag() : -1;
    // Only the first showing changes settings; the later ones check that the changes have arrived.
    if (shown_ == 1) {
      EXPECT_EQ(d->Width(), 500);
      EXPECT_EQ(d->Height(), 500);
      // The form is visible here, so the click handler rebuilds the rows at once and the captions
      // can be read right after it.
      UiDriver::Check(d->fFieldSortingCheckBox, true);
      seen.push_back(Captions(d));
      UiDriver::Check(d->fFieldNameCheckBox, true);
      seen.push_back(Captions(d));
      // Execute reads the size after the modal loop has ended, so a change made inside the script
      // is the one that is kept.
      d->SetWidth(620);
      d->SetHeight(410);
    } else {
      EXPECT_EQ(d->Width(), 620);
      EXPECT_EQ(d->Height(), 410);
      EXPECT_TRUE(d->fFieldSortingCheckBox->Checked());
      EXPECT_TRUE(d->fFieldNameCheckBox->Checked());
    }
    UiDriver::PressKey(d, VK_ESCAPE);
  });

  a->Execute(&first.ds);
  // Stops here if a list is missing, because the lines below index into the vector.
  ASSERT_EQ(seen.size(), 3u);
  // Unsorted, the dataset order shows. Sorting by label puts Code before Name, and switching to
  // field names then gives A_CODE before B_NAME.
  EXPECT_EQ(seen[0], (std::vector<std::string>{"Name", "Code"}));
  EXPECT_EQ(seen[1], (std::vector<std::string>{"Code", "Name"}));
  EXPECT_EQ(seen[2], (std::vector<std::string>{"A_CODE", "B_NAME"}));
  EXPECT_EQ(TDB_RecordViewDialog::smWidth, 620);
  EXPECT_EQ(TDB_RecordViewDialog::smHeight, 410);
  EXPECT_TRUE(TDB_RecordViewDialog::smFieldSorting);
  EXPECT_TRUE(TDB_RecordViewDialog::smFieldNames);

  // The same object and dataset: the rows are not rebuilt.
  a->fGridPanel->Controls(0)->SetTag(4711);
  a->Execute(&first.ds);
  EXPECT_EQ(shown_, 2);
  // The marker set on the first control before reopening is still there, which a rebuilt row would
  // not have.
  EXPECT_EQ(firstRowTag, 4711);
  EXPECT_EQ(seen.back(), (std::vector<std::string>{"A_CODE", "B_NAME"}));
  // With the first object gone, only the class statics can hand the settings to the next dialog.
  delete a;

  // A new object for another dataset starts from the carried settings.
  TDB_RecordViewDialog b(nullptr);
  b.AfterConstruction();
  b.Execute(&second.ds);
  EXPECT_EQ(shown_, 3);
  EXPECT_EQ(seen.back(), (std::vector<std::string>{"A_CODE", "B_NAME"}));
  EXPECT_EQ(b.DataSet, &second.ds);
}

// Entering a value: date and date-time fields show their distance from today in
// days.
TEST_F(DialogTest, RecordViewDaysFromToday) {
  TClientDataSet ds(nullptr);
  ds.FieldDefs().Add(u"YESTERDAY", ftDateTime);
  ds.FieldDefs().Add(u"TOMORROW", ftDate);
  ds.FieldDefs().Add(u"AT", ftTime);
  ds.FieldDefs().Add(u"NAME", ftString, 20);
  // Gets no value below, so it stays null and covers a date field without a date.
  ds.FieldDefs().Add(u"NONE", ftDateTime);
  ds.CreateDataSet();
  ds.Append();
  const double now = double(Now());
  // Exactly 24 hours back, so the value has a time part and still has to count as one whole day.
  ds.FieldByName(u"YESTERDAY")->SetAsDateTime(TDateTime(now - 1));
  // Starts from the date alone, as this field holds no time.
  ds.FieldByName(u"TOMORROW")->SetAsDateTime(TDateTime(double(Date()) + 1));
  // Half a day, which is noon; a field holding only a time has no distance from today.
  ds.FieldByName(u"AT")->SetAsDateTime(TDateTime(0.5));
  ds.FieldByName(u"NAME")->SetAsString(u"Smith");
  ds.Post();

  struct Step {
    const char* field;
    bool shown;
    // Null means that the text is not checked, while an empty text means that the edit has to be
    // empty.
    const char* days;
  };
  // Each step that hides the panel follows one that shows it, so the hiding is seen as a change.
  // AT comes twice, once after a date and once after the null date.
  const Step steps[] = {
      {"YESTERDAY", true, "-1"}, {"AT", false, nullptr}, {"TOMORROW", true, "1"},
      {"NAME", false, nullptr},  {"NONE", true, ""},     {"AT", false, nullptr},
  };
  OnModal(u"TDB_RecordViewDialog", [&](TCustomForm* form) {
    auto* d = static_cast<TDB_RecordViewDialog*>(form);
    EXPECT_FALSE(d->fDateToTodayPlusDaysPanel->Visible());
    // Offscreen the window becomes active only when asked.
    d->QtWidget()->activateWindow();
    // The steps rely on edits being entered, which needs the window to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d->QtWidget()));
    for (const Step& s : steps) {
      SCOPED_TRACE(s.field);
      TDB_TestPointEdit* edit = ValueEdit(d, UnicodeString(System::UTF8String(s.field)));
      ASSERT_TRUE(edit);
      // The click moves the focus into the edit, and that raises the enter event leading to
      // DoFieldEnter.
      UiDriver::Click(edit);
      EXPECT_EQ(d->fDateToTodayPlusDaysPanel->Visible(), s.shown);
      if (s.days) {
        EXPECT_EQ(S(d->fDateToTodayPlusDays->Text()), s.days);
      }
    }
    // An edit without field hides the panel too.
    UiDriver::Click(ValueEdit(d, u"YESTERDAY"));
    // The panel was shown again just before, so the check below proves that this call hides it.
    TDB_TestPointEdit loose(nullptr);
    d->DoFieldEnter(&loose);
    EXPECT_FALSE(d->fDateToTodayPlusDaysPanel->Visible());
    // Closes through the menu item itself, where the other record view tests use its shortcut.
    UiDriver::ClickMenu(d->fCloseMenu);
  });
  TDB_RecordViewDialog d(nullptr);
  d.AfterConstruction();
  d.Execute(&ds);
  EXPECT_EQ(shown_, 1);
}

// Opened through a scoped holder, as the test support does: a fresh dialog with the
// repository's texts, gone with the holder. Grabbed as PNG (QX_KEEP_GRABS=DIR keeps it).
TEST_F(DialogTest, RecordViewThroughAHolderAndGrabbed) {
  TwoFields t("Grabbed");
  OnModal(u"TDB_RecordViewDialog", [&](TCustomForm* form) {
    auto* d = static_cast<TDB_RecordViewDialog*>(form);
    EXPECT_EQ(S(d->Caption()), "All fields");
    EXPECT_EQ(d->Owner(), nullptr);
    // The directory lives only as long as the script, so the picture is written and read back
    // inside it.
    QxTest::TempDir tmp;
    ASSERT_TRUE(UiDriver::Grab(d, tmp.ufile("recordview.png")));
    QImage img(QString::fromStdString(tmp.file("recordview.png")));
    // The picture covers the form at its full width, one pixel for each unit of Width.
    EXPECT_EQ(img.width(), d->Width());
    UiDriver::PressKey(d, VK_ESCAPE);
  });
  {
    // The inner block ends the life of the holder, and with it the dialog, before the dataset
    // goes.
    BTL::GAuto_FormPtr<TDB_RecordViewDialog> holder(false);
    holder->Execute(&t.ds);
    EXPECT_EQ(holder->DataSet, &t.ds);
  }
  EXPECT_EQ(shown_, 1);
}

// ---------------------------------------------------------------------------
// Dataset view

// ID 1..4 with names.
struct Numbered {
  TClientDataSet ds{nullptr};
  Numbered() {
    ds.SetName(u"Numbers");
    ds.FieldDefs().Add(u"ID", ftInteger);
    ds.FieldDefs().Add(u"NAME", ftString, 20);
    ds.CreateDataSet();
    for (int i = 1; i <= 4; ++i) {
      ds.Append();
      ds.Fields(0)->SetAsInteger(i);
      ds.Fields(1)->SetAsString(u"Name" + IntToStr(i));
      ds.Post();
    }
    // Appending leaves the last record current. Going back to the first makes grid row 0 show ID
    // 1, so row n shows ID n + 1.
    ds.First();
  }
};

// An item counts as usable only if it is both visible and enabled.
bool Shown(TMenuItem* item) { return item->Visible() && item->Enabled(); }

// Key 0 and the colours -1 are the values that switch highlighting off, as the highlighting test
// below shows.
TEST_F(DialogTest, DataSetViewStartsUnhighlightedWithoutEvents) {
  TDB_DataSetViewDialog d(nullptr);
  EXPECT_EQ(d.DataSet, nullptr);
  EXPECT_FALSE(d.SelectionMode);
  EXPECT_EQ(d.HighlightKey, 0);
  EXPECT_EQ(d.HighlightFontColor, -1);
  EXPECT_EQ(d.HighlightColor, -1);
  EXPECT_FALSE(d.OnBeforeExecute);
  EXPECT_FALSE(d.OnHelpClick);
  EXPECT_EQ(S(d.Caption()), "DataSetView");
  EXPECT_EQ(d.ClientWidth(), 784);
  EXPECT_EQ(d.ClientHeight(), 441);
  EXPECT_TRUE(d.fDBGrid->ReadOnly());
}

// Selection mode: double click and Ctrl+Q pick, Esc cancels; only the selection
// menu shows.
TEST_F(DialogTest, DataSetViewSelectionMode) {
  Numbered t;
  // The script captures this by reference, so one registered script serves all three showings,
  // each with its own way to close.
  enum { kDouble, kCtrlQ, kEsc } how = kDouble;
  OnModal(u"TDB_DataSetViewDialog", [&](TCustomForm* form) {
    auto* d = static_cast<TDB_DataSetViewDialog*>(form);
    EXPECT_EQ(S(d->Caption()), "Pick one");
    EXPECT_TRUE(d->SelectionMode);
    EXPECT_TRUE(Shown(d->fMainDataSelectionMenu));
    EXPECT_TRUE(Shown(d->fDataSelectionMenu_Close));
    EXPECT_EQ(d->fDataSelectionMenu_Close->ShortCut(), Vcl::Menus::ShortCut(WORD('Q'), kCtrl));
    EXPECT_FALSE(d->fMainDataMenu->Visible());
    EXPECT_FALSE(d->fDataMenu_Close->Visible());
    // Both close items use Ctrl+Q, and the one of the inactive mode gives up its shortcut so that
    // only one of them answers the key.
    EXPECT_EQ(d->fDataMenu_Close->ShortCut(), 0);
    EXPECT_FALSE(d->fMainHelpMenu->Visible()) << "no help handler";
    // Rows and columns count from 0, so this is the NAME cell of the third record.
    const TRect cell = UiDriver::GridCellRect(d->fDBGrid, 2, 1);
    switch (how) {
      case kDouble:
        UiDriver::DoubleClick(d->fDBGrid, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
        break;
      case kCtrlQ:
        UiDriver::PressKey(d->fDBGrid, 'Q', kCtrl);
        break;
      case kEsc:
        UiDriver::PressKey(d->fDBGrid, VK_ESCAPE);
        break;
    }
    // If the key or click did not close the form, the test fails and closes it here; otherwise the
    // modal loop would never end.
    if (d->ModalResult() == 0) {
      ADD_FAILURE() << "still open";
      UiDriver::CloseModal(d, mrAbort);
    }
  });
  TDB_DataSetViewDialog d(nullptr);
  EXPECT_TRUE(d.Execute(&t.ds, u"Pick one", true));
  EXPECT_EQ(S(t.ds.Fields(1)->AsString()), "Name3") << "the double-clicked record is current";
  how = kCtrlQ;
  // Without arguments the dataset, caption and mode of the call before are used again; the script
  // checks the caption and mode each time.
  EXPECT_TRUE(d.Execute());
  how = kEsc;
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(shown_, 3);
}

// Viewing mode: a double click does nothing, Ctrl+Q closes with true; the data
// menu with the export shows, the help menu with a help handler;
// OnBeforeExecute comes first.
TEST_F(DialogTest, DataSetViewViewingMode) {
  Numbered t;
  // Records the order of events: the handlers and the modal script all append to it.
  std::vector<std::string> events;
  OnModal(u"TDB_DataSetViewDialog", [&](TCustomForm* form) {
    auto* d = static_cast<TDB_DataSetViewDialog*>(form);
    events.push_back("shown");
    EXPECT_FALSE(d->SelectionMode);
    EXPECT_TRUE(Shown(d->fMainDataMenu));
    EXPECT_TRUE(Shown(d->fDataMenu_ASCIIExport));
    EXPECT_TRUE(Shown(d->fDataMenu_Close));
    EXPECT_EQ(d->fDataMenu_Close->ShortCut(), Vcl::Menus::ShortCut(WORD('Q'), kCtrl));
    EXPECT_FALSE(d->fMainDataSelectionMenu->Visible());
    EXPECT_EQ(d->fDataSelectionMenu_Close->ShortCut(), 0);
    EXPECT_TRUE(Shown(d->fMainHelpMenu));
    const TRect cell = UiDriver::GridCellRect(d->fDBGrid, 1, 1);
    UiDriver::DoubleClick(d->fDBGrid, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    // A modal result of 0 means that the form is still open.
    EXPECT_EQ(d->ModalResult(), 0);
    UiDriver::PressKey(d->fDBGrid, VK_ESCAPE);
    EXPECT_EQ(d->ModalResult(), 0) << "Esc picks nothing to cancel here";
    // The help has to be opened before Ctrl+Q, which ends the showing.
    UiDriver::ClickMenu(d->fHelpMenu_Open);
    EXPECT_EQ(events.back(), "help");
    UiDriver::PressKey(d->fDBGrid, 'Q', kCtrl);
  });
  // Receives the two notifications and keeps the sender, which has to be the dialog itself.
  struct Handlers {
    std::vector<std::string>* events;
    TObject* sender = nullptr;
    void Before(TObject* s) {
      sender = s;
      events->push_back("before");
    }
    void Help(TObject*) { events->push_back("help"); }
  } h{&events};
  TDB_DataSetViewDialog d(nullptr);
  d.OnBeforeExecute = TNotifyEvent(&h, &Handlers::Before);
  d.OnHelpClick = TNotifyEvent(&h, &Handlers::Help);
  EXPECT_TRUE(d.Execute(&t.ds, u"Numbers", false));
  EXPECT_EQ(h.sender, &d);
  // The first entry shows that OnBeforeExecute fires before the form appears; "shown" comes from
  // the modal script.
  EXPECT_EQ(events, (std::vector<std::string>{"before", "shown", "help"}));
}

// The dataset view as a picture (QX_KEEP_GRABS=DIR keeps it), with its grid's
// pixels: the colour of a row's cell for each highlighting case.
QImage GrabView(TDB_DataSetViewDialog* d) {
  QxTest::TempDir tmp;
  EXPECT_TRUE(UiDriver::Grab(d, tmp.ufile("datasetview.png")));
  // The picture is loaded into memory before the directory goes, and a fixed 32-bit format makes
  // the pixels comparable.
  return QImage(QString::fromStdString(tmp.file("datasetview.png"))).convertToFormat(QImage::Format_RGB32);
}

QColor CellColour(TDB_DataSetViewDialog* d, const QImage& img, int row) {
  const TRect cell = UiDriver::GridCellRect(d->fDBGrid, row, 1);
  // Takes a point 3 pixels in from the lower right corner, where a short name leaves the
  // background free. The picture shows the whole form, so the point is mapped from the grid to the
  // form.
  const QPoint at = d->fDBGrid->QtWidget()->mapTo(d->QtWidget(), QPoint(cell.Right - 3, cell.Bottom - 3));
  return QColor(img.pixel(at));
}

TEST_F(DialogTest, DataSetViewHighlighting) {
  Numbered t;
  struct Case {
    const char* name;
    int64_t key;
    TColor font, brush;
    // Grid row counted from 0, so key 3, the ID of the third record, stands in row 2.
    int yellowRow;  // -1: none
  };
  const Case cases[] = {
      {"key 3 in yellow", 3, clRed, clYellow, 2},
      {"key 0 colours nothing", 0, clRed, clYellow, -1},
      {"default colours change nothing", 3, -1, -1, -1},
      {"a key of no record", 99, clRed, clYellow, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<QColor> colours;
    OnModal(u"TDB_DataSetViewDialog", [&](TCustomForm* form) {
      auto* d = static_cast<TDB_DataSetViewDialog*>(form);
      const QImage img = GrabView(d);
      EXPECT_EQ(img.width(), d->Width());
      // Row 0 holds the current record and is left out, so the comparison covers three rows that
      // are not current.
      for (int row = 1; row <= 3; ++row) colours.push_back(CellColour(d, img, row));
      UiDriver::PressKey(d->fDBGrid, 'Q', kCtrl);
    });
    TDB_DataSetViewDialog d(nullptr);
    d.HighlightKey = c.key;
    d.HighlightFontColor = c.font;
    d.HighlightColor = c.brush;
    EXPECT_TRUE(d.Execute(&t.ds, u"Highlight", false));
    // The script refers to this round's colours, so it has to be gone before the next round
    // registers its own.
    ui_.Remove(handlers_.back());
    handlers_.pop_back();
    // A second showing would have added three more colours.
    ASSERT_EQ(colours.size(), 3u) << "shown once";
    for (int row = 1; row <= 3; ++row) {
      SCOPED_TRACE(row);
      // The list starts at row 1, so row 2 is colours[1]. Plain rows are compared with colours[0],
      // or with colours[1] if row 1 is the yellow one.
      if (row == c.yellowRow)
        EXPECT_EQ(colours[size_t(row - 1)], QColor(Qt::yellow));
      else
        EXPECT_EQ(colours[size_t(row - 1)], colours[c.yellowRow == 1 ? 1 : 0]) << "a plain row";
    }
    // The rows equal each other in these cases, which would also hold if all were yellow, so the
    // first is checked against yellow itself.
    if (c.yellowRow < 0) {
      EXPECT_NE(colours[0], QColor(Qt::yellow));
    }
  }
}

// A query that builds its SQL through the select builder (or not).
struct BuilderQuery : QxTest::IQueryStub {
  // Set by the test before each Init, so the same registered query can give both answers.
  bool used = false;
  bool IsSQLBuilderUsed() override { return used; }
};

TEST_F(DialogTest, DataSetViewFilterControlsOnlyWithTheSelectBuilder) {
  Numbered t;
  BuilderQuery query;
  // Ties the query interface to the dataset, through which the dialog finds out about the select
  // builder.
  DB::AIQuery::Register(&t.ds, &query);
  for (bool used : {false, true}) {
    SCOPED_TRACE(used);
    query.used = used;
    TDB_DataSetViewDialog d(nullptr);
    // Init prepares the controls without showing the form, so no modal script is needed.
    d.Init(&t.ds, u"Filter", false);
    EXPECT_EQ(d.IsSQLBuilderUsed(), used);
    EXPECT_EQ(Shown(d.fMainFilterMenu), used);
    for (TControl* c : std::vector<TControl*>{d.fFilterButton_Open, d.fFilterButton_AddFieldFilter_AND,
                                              d.fFilterButton_DropLLastFieldFilter, d.fFilterButton_ClearFilter,
                                              d.fSortButton_ASC, d.fSortButton_DESC}) {
      SCOPED_TRACE(S(c->Name()));
      EXPECT_EQ(c->Visible(), used);
      EXPECT_EQ(c->Enabled(), used);
    }
    // The OR button and the sorting menu stay hidden in both rounds, and the find button stays
    // visible in both.
    EXPECT_FALSE(d.fFilterButton_AddFieldFilter_OR->Visible());
    EXPECT_FALSE(d.fFilterButton_AddFieldFilter_OR->Enabled());
    EXPECT_FALSE(d.fMainSortingMenu->Visible());
    EXPECT_TRUE(d.fFindButton_Open->Visible());
  }
  // Drops the entry while both objects still exist; the same dataset then serves as one without a
  // query interface.
  DB::AIQuery::Register(&t.ds, nullptr);

  // A dataset without a query interface has none either.
  TDB_DataSetViewDialog d(nullptr);
  d.Init(&t.ds, u"Plain", false);
  EXPECT_FALSE(d.fMainFilterMenu->Visible());
  EXPECT_FALSE(d.fSortButton_ASC->Visible());
}

// A library query on SQLite: through the select builder the filter controls show, with SQL
// of its own they do not.
TEST_F(DialogTest, DataSetViewFilterControlsOfALibraryQuery) {
  QxTest::TempDir tmp;
  ASSERT_EQ(QxTest::SqliteCli(tmp.file("v.db"),
                              "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20));"
                              "INSERT INTO T VALUES (1, 'a'), (2, 'b');"),
            "");
  // Declared before the queries in the loop, so the connection outlives each of them.
  TUDAC_Database db(nullptr);
  db.SetProviderName(u"SQLite");
  db.SetDatabase(tmp.ufile("v.db"));
  db.Connect();
  for (bool builder : {true, false}) {
    SCOPED_TRACE(builder);
    UDAC::TDB_Query q(nullptr);
    q.SetName(u"Items");
    q.SetConnection(&db);
    // With only a table name the builder makes the SQL; the other round sets a complete statement,
    // which bypasses it.
    if (builder)
      q.setSQL_Table(u"T");
    else
      q.SQL()->SetText(u"SELECT ID, NAME FROM T");
    q.Open();
    OnModal(u"TDB_DataSetViewDialog", [&](TCustomForm* form) {
      auto* d = static_cast<TDB_DataSetViewDialog*>(form);
      EXPECT_EQ(Shown(d->fMainFilterMenu), builder);
      EXPECT_EQ(d->fFilterButton_Open->Visible(), builder);
      EXPECT_EQ(d->fSortButton_DESC->Visible(), builder);
      EXPECT_FALSE(d->fFilterButton_AddFieldFilter_OR->Visible());
      // Row 1 is the second record and column 1 is NAME, so both kinds of query have to deliver
      // the same data.
      EXPECT_EQ(S(UiDriver::CellText(d->fDBGrid, 1, 1)), "b");
      UiDriver::PressKey(d->fDBGrid, 'Q', kCtrl);
    });
    TDB_DataSetViewDialog d(nullptr);
    EXPECT_TRUE(d.Execute(&q, u"Items", false));
    // The script refers to the loop variable of this round, so it is removed before the next round
    // starts.
    ui_.Remove(handlers_.back());
    handlers_.pop_back();
  }
  EXPECT_EQ(shown_, 2);
}

// The export item opens the ASCII export for the dataset: its name as settings
// section, the caption as default file name; cancelled, it writes nothing.
TEST_F(DialogTest, DataSetViewAsciiExportFromItsMenu) {
  Numbered t;
  UnicodeString file;
  // Counts the export form alone, as shown_ goes up for both forms in this test.
  int exports = 0;
  OnModal(u"TDB_DLG_AsciiExport", [&](TCustomForm* form) {
    auto* e = static_cast<TDB_DLG_AsciiExport*>(form);
    ++exports;
    file = e->fE_File->Text();
    EXPECT_EQ(e->DataSet, &t.ds);
    EXPECT_EQ(S(e->Section), "Numbers");
    UiDriver::Click(e->fBtn_Cancel);
  });
  OnModal(u"TDB_DataSetViewDialog", [&](TCustomForm* form) {
    auto* d = static_cast<TDB_DataSetViewDialog*>(form);
    // The export dialog opens inside this call and its own script cancels it, so the view's script
    // goes on only after that.
    UiDriver::ClickMenu(d->fDataMenu_ASCIIExport);
    EXPECT_EQ(d->ModalResult(), 0) << "the view stays open";
    UiDriver::PressKey(d->fDBGrid, 'Q', kCtrl);
  });
  TDB_DataSetViewDialog d(nullptr);
  EXPECT_TRUE(d.Execute(&t.ds, u"Export list", false));
  EXPECT_EQ(exports, 1);
  // The default name is the export path, the caption and the extension, here ending in "Export
  // list.csv".
  EXPECT_EQ(S(file), S(BTL::GetExportPath()) + "Export list.csv");
  // After a cancel there is neither a settings file nor an export file.
  EXPECT_FALSE(FileExists(BTL::GetUserIniPath() + u"TVR_DB_ASCII_EXP.ini"));
  EXPECT_FALSE(FileExists(file));
}

}  // namespace
