// The calendar options dialog, scripted offscreen through Configure: the settings, OK and
// Cancel with the tables, the Reset buttons, help, and pictures of two pages.
#include "calendar/Bcl_dlg_calenderoptions.h"

#include <QImage>
#include <functional>

#include "calendar/Bcl_testfixture.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/ConfigParser.h"

namespace BclTest {
namespace {

using BCL::TDLG_CalenderOptions;
using Vcl::UiDriver;
using Vcl::Dbctrls::nbDelete;

// The arguments of one intercepted help request, kept for checking after the dialog has closed.
struct HelpCall {
  UnicodeString file;
  int command;
  intptr_t data;
};

// Fixture that replaces the user and the help system: ui_ plays the clicks, and the launcher
// records help calls in help_ instead of opening a viewer.
class Dialog : public CalendarTest {
 protected:
  Dialog() : scope_(&ui_) {
    savedHelpFile_ = Vcl::Forms::Application->HelpFile();
    Vcl::Forms::Application->SetHelpFile(u"/help/Calendar.hlp");
    Vcl::Forms::SetHelpLauncher([this](const UnicodeString& f, int c, intptr_t d) {
      help_.push_back({f, c, d});
      return true;
    });
  }
  ~Dialog() override {
    // The launcher captures this fixture, so it has to be removed before the object goes away; the
    // help file is application-wide and is put back for the same reason.
    Vcl::Forms::SetHelpLauncher(nullptr);
    Vcl::Forms::Application->SetHelpFile(savedHelpFile_);
  }
  // Runs Configure with the script on the shown dialog.
  void Configure(CCalender& cal, std::function<void(TDLG_CalenderOptions*)> script) {
    // Registered before Configure because that call blocks while the dialog is open. Every script
    // must end by clicking OK or Cancel to let it return. Capturing the script by reference works
    // since the handler is removed before this method ends.
    const int id = ui_.OnModal(u"TDLG_CalenderOptions", [&](Vcl::Forms::TCustomForm* form) {
      ++shown_;
      script(static_cast<TDLG_CalenderOptions*>(form));
    });
    cal.Configure();
    ui_.Remove(id);
  }
  // Reads the file with a separate parser, so the tests check the written text and not what the
  // ini classes remember. A failed read is recorded and yields an empty map.
  QxTest::IniMap Read(const std::string& file) {
    auto ini = QxTest::ReadWithConfigParser(file, "cp1252");
    EXPECT_TRUE(ini.has_value()) << file;
    return ini.value_or(QxTest::IniMap());
  }
  static Data::Db::TDataSet* Fixed() { return BCL::gDM_Holidays->fDB_CDS_FixedHoliday; }
  // Moves the cursor to the row when it finds one, which also decides the row that a following
  // delete or edit acts on.
  static bool Locate(Data::Db::TDataSet* ds, const char16_t* name) {
    return ds->Locate(u"F_Dsgn", System::Variant(UnicodeString(name)), {});
  }

  // Must be declared before scope_, which is constructed with its address and has to be destroyed
  // first.
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  std::vector<HelpCall> help_;
  UnicodeString savedHelpFile_;
  int shown_ = 0;
};

// The five arguments follow the order Christian, national, weekend, private, before. The last
// false therefore shows up as a checked fRBtn_Increment.
TEST_F(Dialog, ShowsTheSettingsAndWritesThemAsWordsOnOk) {
  Settings(false, true, false, true, false);
  CCalender cal(D(2025, 3, 3));
  Configure(cal, [](TDLG_CalenderOptions* dlg) {
    EXPECT_EQ(dlg->fPC_Main->ActivePage(), dlg->fTS_General);
    EXPECT_EQ(U8(dlg->Caption()), "Calendar");
    EXPECT_FALSE(dlg->fCB_ChristianHoliday->Checked());
    EXPECT_TRUE(dlg->fCB_NationalHoliday->Checked());
    EXPECT_FALSE(dlg->fCB_Weekend->Checked());
    EXPECT_TRUE(dlg->fCB_PrivateHoliday->Checked());
    EXPECT_TRUE(dlg->fRBtn_Increment->Checked());
    EXPECT_FALSE(dlg->fRBtn_Decrement->Checked());
    UiDriver::Check(dlg->fCB_Weekend, true);
    UiDriver::Check(dlg->fCB_NationalHoliday, false);
    UiDriver::Click(dlg->fRBtn_Decrement);
    UiDriver::Click(dlg->fBtn_Ok);
  });
  EXPECT_EQ(shown_, 1);
  const auto ini = Read(IniFolder() + "BCL.ini");
  // Compares the whole section, so an additional key would fail too. Christian and private keep
  // their initial values; the other three were changed in the dialog.
  EXPECT_EQ(ini.at("Options"), (std::map<std::string, std::string>{{"ChristianHolidays", "false"},
                                                                   {"NationalHolidays", "false"},
                                                                   {"Weekend", "true"},
                                                                   {"PrivateHolidays", "true"},
                                                                   {"BeforeHoliday", "true"}}));
}

TEST_F(Dialog, CancelLeavesTheSettings) {
  CCalender cal(D(2025, 3, 3));
  Configure(cal, [](TDLG_CalenderOptions* dlg) {
    UiDriver::Check(dlg->fCB_Weekend, false);
    UiDriver::Click(dlg->fBtn_Cancel);
  });
  // Discards the settings object's state before asking again, so the check does not depend on the
  // values it held during the dialog.
  BCL::CIniFile::Instance()->Reset();
  EXPECT_TRUE(BCL::CIniFile::Instance()->Weekend());
}

// Deleting acts on the shared dataset at once, so the count is already 10 inside the script; after
// Cancel both the table and the file must be back at 11.
TEST_F(Dialog, CancelAfterDeletingAFixedHolidayRestoresTableAndFile) {
  CCalender cal(D(2025, 3, 3));
  Configure(cal, [this](TDLG_CalenderOptions* dlg) {
    dlg->fPC_Main->SetActivePage(dlg->fTS_FixedHolidays);
    ASSERT_TRUE(Locate(Fixed(), u"Boxing Day"));
    // The answer has to be queued before the click, because the delete opens its question within
    // that click.
    ui_.Push(Vcl::Controls::mrOk);  // the delete question
    UiDriver::Click(dlg->fDBNavigator_FixedHolidays->Buttons(nbDelete));
    EXPECT_EQ(Fixed()->RecordCount(), 10);
    EXPECT_FALSE(Locate(Fixed(), u"Boxing Day"));
    UiDriver::Click(dlg->fBtn_Cancel);
  });
  EXPECT_EQ(Fixed()->RecordCount(), 11);
  EXPECT_TRUE(Locate(Fixed(), u"Boxing Day"));
  const auto ini = Read(DbIni());
  EXPECT_EQ(ini.at("FixedHolidays").at("RecordCount"), "11");
  bool found = false;
  // The name is the last stored field of a record, hence the search for the closing bracket right
  // after it.
  for (auto& [key, value] : ini.at("FixedHolidays")) found |= value.find("FBoxing Day]") != std::string::npos;
  EXPECT_TRUE(found);
  EXPECT_TRUE(CCalender::IsHoliday(D(2025, 12, 26)));
}

// Leaves the row unposted when OK is clicked, which exercises the posting step in WriteOptions.
TEST_F(Dialog, FixedGridEntryEditedInItsCellsReachesTheFileOnOk) {
  CCalender cal(D(2025, 3, 3));
  Configure(cal, [this](TDLG_CalenderOptions* dlg) {
    dlg->fPC_Main->SetActivePage(dlg->fTS_FixedHolidays);
    Cxgrid::TcxGridDBTableView* view = dlg->fDBGrid_FixHolidaysView;
    ASSERT_EQ(view->DataController()->DataSet(), Fixed());
    ASSERT_TRUE(Locate(Fixed(), u"Epiphany"));
    // Locate moved the dataset cursor, and the grid's focused row follows it; the index is valid
    // only for this position.
    const int row = view->DataController()->FocusedRowIndex();
    auto column = [&](const char16_t* field) { return view->GetColumnByFieldName(field); };
    UiDriver::SetCellText(dlg->fDBGrid_FixHolidays, row, column(u"F_Dsgn")->VisibleIndex(), u"Three Kings");
    UiDriver::SetCellText(dlg->fDBGrid_FixHolidays, row, column(u"F_Date")->VisibleIndex(),
                          System::Sysutils::DateToStr(D(2025, 1, 7)));
    UiDriver::ClickIn(dlg->fDBGrid_FixHolidays, view->CellBounds(row, column(u"LU_Category")));
    UiDriver::Select(view->Controller()->EditingControl(), u"National");
    UiDriver::ClickIn(dlg->fDBGrid_FixHolidays, view->CellBounds(row, column(u"LU_Active")));
    UiDriver::Select(view->Controller()->EditingControl(), u"Yes");
    EXPECT_EQ(Fixed()->State(), Data::Db::dsEdit);
    UiDriver::Click(dlg->fBtn_Ok);
  });
  const auto ini = Read(DbIni());
  bool found = false;
  // The fields follow the order in which the data module creates them: K_Active 1 for Yes,
  // K_Category 2 for National, then date and name. The lookup columns are not part of the record.
  for (auto& [key, value] : ini.at("FixedHolidays"))
    found |= value.find(",F1,F2,F2025-01-07,FThree Kings]") != std::string::npos;
  EXPECT_TRUE(found);
  EXPECT_TRUE(CCalender::IsHoliday(D(2025, 1, 7)));
  // The entry was moved from 6 to 7 January, not duplicated, so the old date must no longer count.
  EXPECT_FALSE(CCalender::IsHoliday(D(2025, 1, 6)));
}

TEST_F(Dialog, ResetButtonsRegenerateTheirTables) {
  CCalender cal(D(2025, 3, 3));
  Configure(cal, [](TDLG_CalenderOptions* dlg) {
    // Two rows go from each table, taking the calculated one from 10 to 8 and the fixed one from
    // 11 to 9.
    for (Data::Db::TDataSet* ds : {static_cast<Data::Db::TDataSet*>(BCL::gDM_Holidays->fDB_CDS_CalcHoliday), Fixed()}) {
      ds->First();
      ds->Delete();
      ds->Delete();
    }
    EXPECT_EQ(dlg->fDBGrid_CalcHolidaysView->DataController()->RecordCount(), 8);
    dlg->fPC_Main->SetActivePage(dlg->fTS_CalcHolidays);
    UiDriver::Click(dlg->fBtn_CalcHolidaysReset);
    EXPECT_EQ(BCL::gDM_Holidays->fDB_CDS_CalcHoliday->RecordCount(), 10);
    // The grid keeps its own record count, so it is checked apart from the dataset; this covers
    // the Refresh after the reset.
    EXPECT_EQ(dlg->fDBGrid_CalcHolidaysView->DataController()->RecordCount(), 10);
    // Still 9: resetting the calculated table must leave the fixed one alone.
    EXPECT_EQ(Fixed()->RecordCount(), 9);
    dlg->fPC_Main->SetActivePage(dlg->fTS_FixedHolidays);
    UiDriver::Click(dlg->fBtn_FixedHolidaysReset);
    EXPECT_EQ(Fixed()->RecordCount(), 11);
    EXPECT_EQ(dlg->fDBGrid_FixHolidaysView->DataController()->RecordCount(), 11);
    UiDriver::Click(dlg->fBtn_Ok);
  });
  const auto ini = Read(DbIni());
  EXPECT_EQ(ini.at("CalculatedHolidays").at("RecordCount"), "10");
  EXPECT_EQ(ini.at("FixedHolidays").at("RecordCount"), "11");
}

TEST_F(Dialog, HelpButtonAndF1OpenTheFormsTopic) {
  CCalender cal(D(2025, 3, 3));
  Configure(cal, [](TDLG_CalenderOptions* dlg) {
    UiDriver::Click(dlg->fBtn_Help);
    // Sent to a check box rather than to the form, so the test passes only if the form previews
    // keys.
    UiDriver::PressKey(dlg->fCB_Weekend, VK_F1);
    UiDriver::Click(dlg->fBtn_Cancel);
  });
  ASSERT_EQ(help_.size(), 2u);
  for (const HelpCall& h : help_) {
    EXPECT_EQ(h.command, Vcl::Forms::HELP_CONTEXT);
    EXPECT_EQ(h.data, 1200000);
  }
}

TEST_F(Dialog, CalcNavigatorHasNoInsertAndPagesArePictured) {
  CCalender cal(D(2025, 3, 3));
  Configure(cal, [this](TDLG_CalenderOptions* dlg) {
    using namespace Vcl::Dbctrls;
    EXPECT_FALSE(dlg->fDBNavigator_CalcHolidays->VisibleButtons().Contains(nbInsert));
    EXPECT_TRUE(dlg->fDBNavigator_FixedHolidays->VisibleButtons().Contains(nbInsert));
    // Indexed by the button's enum value, which confirms that the comma-separated hints line up
    // with the buttons.
    EXPECT_EQ(U8(dlg->fDBNavigator_FixedHolidays->Hints()->Strings(nbInsert)), "New");
    EXPECT_EQ(U8(dlg->fDBGrid_FixHolidaysView->Columns(2)->DisplayCaption()), "Category");
    EXPECT_TRUE(UiDriver::Grab(dlg, tree_.tmp().ufile("general.png")));
    dlg->fPC_Main->SetActivePage(dlg->fTS_FixedHolidays);
    EXPECT_TRUE(UiDriver::Grab(dlg, tree_.tmp().ufile("fixed.png")));
    UiDriver::Click(dlg->fBtn_Cancel);
  });
  for (const char* name : {"general.png", "fixed.png"}) {
    QImage image(QString::fromStdString(tree_.tmp().file(name)));
    EXPECT_FALSE(image.isNull()) << name;
    // The limits equal the minimum width and height set in the dialog's constructor.
    EXPECT_GE(image.width(), 378) << name;
    EXPECT_GE(image.height(), 272) << name;
  }
}

}  // namespace
}  // namespace BclTest
