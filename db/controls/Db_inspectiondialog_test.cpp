// The inspection dialog offscreen, scripted through the UI driver: a client dataset (no SQL
// pages), a grid's selected column, the day difference of date fields, the record count, the
// remembered settings, and the free query on SQLite and embedded Firebird (read back with
// sqlite3 and isql-fb): a SELECT opens, a syntax error and every writing text are refused
// with the dialog still open and the tables unchanged.
#include "db/controls/Db_inspectiondialog.h"

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "db/access/Udac_database.h"
#include "db/access/Udac_sql.h"
#include "db/controls/Db_enginetestdb.h"
#include "db/controls/C_db_testpointedit.h"
#include "db/controls/Ctl_dbgrid.h"
#include "db/datasets/Db_realquery.h"
#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/FbServer.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UiBoxes.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::UiDriver;

// Repository text for the dialog under test. The caption checks compare against these values, so a
// changed value here must be changed there too. Neither section holds the form caption
// "DB-Inspection" that one test expects, so that text does not come from here.
const char kTexts[] =
    "[ids_DB]\n"
    "IDS_DB_DLG_Inspect_TSSingleField=Field\n"
    "IDS_DB_DLG_Inspect_TSAllFields=Fields\n"
    "IDS_DB_DLG_Inspect_TSDataSet=Dataset\n"
    "IDS_DB_DLG_Inspect_TSDBQuery=Query\n"
    "IDS_DB_DLG_Inspect_BtnRecCount=Count records\n"
    "IDS_DB_DLG_Inspect_CloseMen=Close\n"
    "[ids_QH]\n"
    "X=x\n";

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

using QxTest::Boxes;

// Counts message boxes of both kinds over the driver's whole log, so the number only grows during
// a test. Callers compare it with an earlier count instead of expecting it to start again at zero.
int BoxCount(const Vcl::ScriptedUiDriver& ui) {
  int n = 0;
  for (const Vcl::UiEvent& e : ui.Log()) n += e.kind == Vcl::UiKind::MessageBox || e.kind == Vcl::UiKind::MessageDlg;
  return n;
}

// A click on the page's tab, as the user selects it.
void ClickTab(TTabSheet* page) {
  TPageControl* pages = page->PageControl();
  // findChild searches the whole widget tree but prefers the most direct match. For fPageControl
  // that is its own bar, not the bar of fSqlPageControl nested in one of its pages.
  QTabBar* bar = pages->QtWidget()->findChild<QTabBar*>();
  ASSERT_NE(nullptr, bar);
  // A page whose tab is hidden has no place in the bar, so there would be nothing to click. A
  // failed ASSERT leaves only this helper; the calling script runs on and its own checks may then
  // fail as well.
  ASSERT_GE(page->TabIndex(), 0);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page->TabIndex()).center());
  ASSERT_EQ(page, pages->ActivePage());
}

class InspectionTest : public ::testing::Test {
 protected:
  // Order matters here: ui_ is declared before scope_, so the driver exists before it is installed
  // and outlives the installation. The repository file is written before Load reads it, as
  // texts/en/db.ids below the test's temporary directory.
  InspectionTest() : scope_(&ui_) {
    std::filesystem::create_directories(tmp_.file("texts/en"));
    QxTest::WriteBytes(tmp_.file("texts/en/db.ids"), kTexts);
    EXPECT_TRUE(TVR_IDS::Load(tmp_.upath() + u"texts", u"en"));
  }
  ~InspectionTest() override { TVR_IDS::Unload(); }

  // The next showing of a dialog: the script, then Esc closes it.
  void OnDialog(std::function<void(TDB_InspectionDialog*)> script) {
    // At most one script is registered at a time. This also matters for lifetimes: the scripts
    // capture locals of the test by reference, and in a loop the script of the previous round must
    // be gone before the next dialog opens.
    if (handler_) ui_.Remove(handler_);
    handler_ = ui_.OnModal(u"TDB_InspectionDialog", [this, script](Vcl::Forms::TCustomForm* form) {
      // Counted before the script runs. The tests compare shown_ after Execute, because a dialog
      // that never opened would skip every check in the script and the test would pass without
      // having tested anything.
      ++shown_;
      auto* dialog = static_cast<TDB_InspectionDialog*>(form);
      if (script) script(dialog);
      // Execute is modal and returns only when the dialog closes, so each script has to end with
      // this key press or the test would hang.
      UiDriver::PressKey(dialog, VK_ESCAPE);
    });
  }

  QxTest::TempDir tmp_;
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  int handler_ = 0;
  int shown_ = 0;
};

// ---------------------------------------------------------------------------
// On a client dataset

class InspectionClientTest : public InspectionTest {
 protected:
  InspectionClientTest() {
    ds_.FieldDefs().Add(u"ID", ftInteger);
    ds_.FieldDefs().Add(u"NAME", ftString, 20);
    ds_.FieldDefs().Add(u"DUE", ftDate);
    ds_.FieldDefs().Add(u"AMOUNT", ftFloat);
    ds_.CreateDataSet();
    ds_.FieldByName(u"NAME")->SetDisplayLabel(u"Name label");
    // The whole part of a TDateTime is the day, so cutting the fraction gives today at midnight;
    // 45000.75 becomes 45000. Whole days added to it give exact differences: record 1 is due
    // tomorrow (1), record 2 yesterday (-1) and record 3 today (0). AMOUNT stays null in every
    // record.
    const double today = std::trunc(System::Sysutils::Now().Val);
    for (int id = 1; id <= 3; ++id) {
      ds_.Append();
      ds_.FieldByName(u"ID")->SetAsInteger(id);
      ds_.FieldByName(u"NAME")->SetAsString(u"n" + UnicodeString(id));
      ds_.FieldByName(u"DUE")->SetAsDateTime(System::TDateTime(today + (id == 1 ? 1 : id == 2 ? -1 : 0)));
      ds_.Post();
    }
    // Appending leaves the last record current. The tests that open the dialog without moving the
    // cursor expect record 1, with name "n1" and day difference "1".
    ds_.First();
  }
  TClientDataSet ds_{nullptr};
};

// Through the holder the test support opens it with.
TEST_F(InspectionClientTest, AClientDataSetOffersNoSqlPagesAndCountsItsRecords) {
  DB::CInspectionDialog holder(false);
  TDB_InspectionDialog& d = *holder.operator->();
  // Building the dialog reads its captions from ids_DB, yet the section that was current before
  // must be current again afterwards, or later lookups by other code would search the wrong
  // section.
  EXPECT_EQ(S(_g_IDS->GetSect()), "ids_QH");
  EXPECT_EQ(S(d.fSingleFieldTabSheet->Caption()), "Field");
  EXPECT_EQ(S(d.fDataSetTabSheet->Caption()), "Dataset");
  EXPECT_EQ(S(d.fCloseMenu->Caption()), "Close");
  EXPECT_EQ(S(d.Caption()), "DB-Inspection");
  // Sets the filter text without switching the filter on. The first showing therefore has an empty
  // filter edit and counts all 3 records; once SetFiltered(true) is called, "ID > 1" leaves
  // records 2 and 3 and the count is 2.
  ds_.SetFilter(u"ID > 1");
  OnDialog([&](TDB_InspectionDialog* dlg) {
    EXPECT_EQ(dlg->fSingleFieldTabSheet, dlg->fPageControl->ActivePage());
    EXPECT_FALSE(dlg->fSqlTabSheet->TabVisible());
    EXPECT_FALSE(dlg->fDbQueryTabSheet->TabVisible());
    EXPECT_FALSE(dlg->fDbQueryMenu->Visible());
    EXPECT_TRUE(dlg->fAllFieldsTabSheet->TabVisible());
    EXPECT_TRUE(dlg->fDataSetTabSheet->TabVisible());
    EXPECT_EQ("", S(dlg->fFilter->Text()));  // not filtered
    EXPECT_EQ("", S(dlg->fSorting->Text()));
    EXPECT_EQ("ID", S(dlg->fFieldName->Caption()));
    // The rows of all fields come when their page is first shown.
    EXPECT_TRUE(dlg->FieldList->IsEmpty());
    ClickTab(dlg->fAllFieldsTabSheet);
    EXPECT_FALSE(dlg->FieldList->IsEmpty());
    ClickTab(dlg->fDataSetTabSheet);
    UiDriver::Click(dlg->fCountRecordsButton);
    EXPECT_EQ("3", S(dlg->fCountRecordsButton->Caption()));
  });
  d.Execute(&ds_, true);
  ASSERT_EQ(1, shown_);

  // Opened again on the same dataset: only the dataset pages are updated.
  ds_.SetFiltered(true);
  OnDialog([&](TDB_InspectionDialog* dlg) {
    EXPECT_EQ("ID > 1", S(dlg->fFilter->Text()));
    EXPECT_FALSE(dlg->fAllFieldsTabSheet->TabVisible());
    // The same dialog object had filled this list in its first showing, so an empty list proves
    // that a second Execute without the all-fields page drops the old rows.
    EXPECT_TRUE(dlg->FieldList->IsEmpty());
    ClickTab(dlg->fDataSetTabSheet);
    UiDriver::Click(dlg->fCountRecordsButton);
    EXPECT_EQ("2", S(dlg->fCountRecordsButton->Caption()));
  });
  d.Execute(&ds_, false);
  EXPECT_EQ(2, shown_);
  // The dialog only looks at the dataset: it must not leave it in edit or insert state.
  EXPECT_EQ(dsBrowse, ds_.State());
}

TEST_F(InspectionClientTest, AFieldShowsItsNameLabelValueAndDayDifference) {
  struct Case {
    const char16_t* field;
    int record;
    bool datePanel;
    const char* days;
    int width;  // -1: the top panel's width less twice the left
  } cases[] = {
      {u"DUE", 1, true, "1", 120},  {u"DUE", 2, true, "-1", 120}, {u"DUE", 3, true, "0", 120},
      {u"NAME", 1, false, "", -1},  {u"ID", 1, false, "", 60},    {u"AMOUNT", 1, false, "", 60},
  };
  // Each round uses a new dialog, so no width, anchor or panel state carries over from the field
  // before. Record numbers start at 1 and match the IDs because the records were appended in that
  // order.
  for (const Case& c : cases) {
    SCOPED_TRACE(S(c.field) + " " + std::to_string(c.record));
    ds_.SetRecNo(c.record);
    TDB_InspectionDialog d(nullptr);
    TField* field = ds_.FieldByName(c.field);
    OnDialog([&](TDB_InspectionDialog* dlg) {
      EXPECT_EQ(field, dlg->CurrentField);
      EXPECT_EQ(S(field->FieldName()), S(dlg->fFieldName->Caption()));
      EXPECT_EQ(S(field->DisplayLabel()), S(dlg->fDisplayLabel->Caption()));
      EXPECT_EQ(S(field->DisplayText()), S(dlg->fFieldValue->Text()));
      EXPECT_EQ(c.datePanel, dlg->fDateToTodayPlusDaysPanel1->Visible());
      if (c.datePanel) {
        EXPECT_EQ(c.days, S(dlg->fDateToTodayPlusDays1->Text()));
      }
      // A text field stretches over the panel with equal margins: with a panel 400 wide and the
      // edit at 10, the width is 400 - 2 * 10 = 380. Only this stretched edit is anchored to the
      // right; the others keep a fixed width of 120 or 60.
      const int width = c.width >= 0 ? c.width
                                     : dlg->fSingleFieldTopPanel->Width() - 2 * dlg->fFieldValue->Left();
      EXPECT_EQ(width, dlg->fFieldValue->Width());
      EXPECT_EQ(c.width < 0, dlg->fFieldValue->Anchors().Contains(akRight));
      const int item = dlg->fSingleFieldNameListBox->ItemIndex();
      ASSERT_GE(item, 0);
      // Each list item carries its field as the attached object, so the check holds whether the
      // list shows labels or field names.
      EXPECT_EQ(field, dlg->fSingleFieldNameListBox->Items()->Objects(item));
      EXPECT_TRUE(dlg->fFieldValue->ReadOnly());
    });
    d.Execute(field, false);
  }
  EXPECT_EQ(dsBrowse, ds_.State());
}

// The value edit of a field among the rows of all fields; null when none.
TDB_TestPointEdit* RowEdit(TWinControl* parent, const UnicodeString& fieldName) {
  // Depth-first search in control order; the first match wins. An edit bound to another field does
  // not end the search, which goes on with its children and then its siblings.
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (auto* edit = dynamic_cast<TDB_TestPointEdit*>(c); edit && edit->DataField() == fieldName) return edit;
    if (auto* inner = dynamic_cast<TWinControl*>(c))
      if (TDB_TestPointEdit* found = RowEdit(inner, fieldName)) return found;
  }
  return nullptr;
}

TEST_F(InspectionClientTest, TheListChoosesTheFieldAndARowEditShowsItsDayDifference) {
  TDB_InspectionDialog d(nullptr);
  OnDialog([&](TDB_InspectionDialog* dlg) {
    EXPECT_EQ("ID", S(dlg->fFieldName->Caption()));
    // The list shows display labels at this point, so NAME has to be chosen by its label. The
    // value is "n1" because choosing a field does not move the record.
    UiDriver::Select(dlg->fSingleFieldNameListBox, u"Name label");
    EXPECT_EQ(ds_.FieldByName(u"NAME"), dlg->CurrentField);
    EXPECT_EQ("NAME", S(dlg->fFieldName->Caption()));
    EXPECT_EQ("Name label", S(dlg->fDisplayLabel->Caption()));
    EXPECT_EQ("n1", S(dlg->fFieldValue->Text()));
    // Field names instead of labels, the current field still chosen.
    UiDriver::Check(dlg->fSingleFieldNameCheckBox, true);
    EXPECT_EQ(-1, dlg->fSingleFieldNameListBox->Items()->IndexOf(u"Name label"));
    EXPECT_EQ("NAME", S(dlg->fSingleFieldNameListBox->Items()->Strings(dlg->fSingleFieldNameListBox->ItemIndex())));
    // The check boxes are remembered for the process, so this one is cleared again. Otherwise the
    // next dialog in another test would start with field names, and the test of the first settings
    // would fail.
    UiDriver::Check(dlg->fSingleFieldNameCheckBox, false);

    ClickTab(dlg->fAllFieldsTabSheet);
    EXPECT_FALSE(dlg->fDateToTodayPlusDaysPanel2->Visible());
    TDB_TestPointEdit* due = RowEdit(dlg->fAllFieldsGridPanel, u"DUE");
    ASSERT_NE(nullptr, due);
    // The edit's enter event, as focusing it fires it.
    ASSERT_TRUE(due->OnEnter());
    due->OnEnter()(due);
    EXPECT_TRUE(dlg->fDateToTodayPlusDaysPanel2->Visible());
    EXPECT_EQ("1", S(dlg->fDateToTodayPlusDays2->Text()));
    TDB_TestPointEdit* name = RowEdit(dlg->fAllFieldsGridPanel, u"NAME");
    ASSERT_NE(nullptr, name);
    // Entering an edit that is not a date must hide the panel again, or the day difference of DUE
    // would stay visible beside NAME.
    name->OnEnter()(name);
    EXPECT_FALSE(dlg->fDateToTodayPlusDaysPanel2->Visible());
  });
  d.Execute(&ds_, true);
  EXPECT_EQ(1, shown_);
  EXPECT_EQ(dsBrowse, ds_.State());
}

TEST_F(InspectionClientTest, ADataSetWithoutFieldsShowsQuestionMarks) {
  // No field definitions and no CreateDataSet, so there is no first field to open on. CurrentField
  // stays null and the dialog has to cope with that in every text it shows.
  TClientDataSet empty(nullptr);
  TDB_InspectionDialog d(nullptr);
  OnDialog([&](TDB_InspectionDialog* dlg) {
    EXPECT_EQ(nullptr, dlg->CurrentField);
    EXPECT_EQ("?", S(dlg->fFieldName->Caption()));
    EXPECT_EQ("?", S(dlg->fDisplayLabel->Caption()));
    EXPECT_EQ(60, dlg->fFieldValue->Width());
    EXPECT_EQ(0, dlg->fSingleFieldNameListBox->Items()->Count());
  });
  d.Execute(&empty, false);
  EXPECT_EQ(1, shown_);
}

TEST_F(InspectionClientTest, AGridOpensOnTheFieldOfItsSelectedColumnAndListsItsColumns) {
  TForm host(nullptr);
  TDataSource source(nullptr);
  source.SetDataSet(&ds_);
  // Declared after its owner, so the grid is destroyed first and leaves the host's list of
  // components before the host frees what it still owns.
  TCTL_DBGrid grid(&host);
  grid.SetParent(&host);
  grid.SetDataSource(&source);
  grid.Columns()->Add()->SetFieldName(u"ID");
  grid.Columns()->Add()->SetFieldName(u"DUE");
  // The index counts from 0, so 1 is the second column, DUE. The dialog must open on it and not on
  // ID, the first field of the dataset.
  grid.SetSelectedIndex(1);
  ASSERT_EQ(ds_.FieldByName(u"DUE"), grid.SelectedField());
  TDB_InspectionDialog d(nullptr);
  OnDialog([&](TDB_InspectionDialog* dlg) {
    EXPECT_EQ(&grid, dlg->Grid);
    EXPECT_EQ(&ds_, dlg->DataSet);
    EXPECT_EQ("DUE", S(dlg->fFieldName->Caption()));
    EXPECT_EQ("1", S(dlg->fDateToTodayPlusDays1->Text()));
    ClickTab(dlg->fAllFieldsTabSheet);
    // The grid's two columns, as rows of a caption and a value edit.
    EXPECT_EQ(2, dlg->fAllFieldsGridPanel->RowCollection()->Count());
    UiDriver::Check(dlg->fShowAllFieldsCheckBox, true);
    // The check box switches the rows from the grid's 2 columns to all 4 fields of the dataset. It
    // is cleared again below because its state is remembered as well.
    EXPECT_EQ(4, dlg->fAllFieldsGridPanel->RowCollection()->Count());
    UiDriver::Check(dlg->fShowAllFieldsCheckBox, false);
  });
  d.Execute(&grid, true);
  EXPECT_EQ(1, shown_);
}

// Three dialogs in a row: the first changes the settings, the second finds them and alters one
// without the all-fields page, the third finds that alteration dropped and restores the starting
// values. The 500 by 500 expected at the start depends on every other test leaving the settings
// untouched.
TEST_F(InspectionClientTest, SizeAndCheckBoxesCarryToTheNextDialog) {
  {
    TDB_InspectionDialog d(nullptr);
    OnDialog([&](TDB_InspectionDialog* dlg) {
      EXPECT_EQ(500, dlg->Height());
      EXPECT_EQ(500, dlg->Width());
      EXPECT_FALSE(dlg->fSingleFieldNameCheckBox->Checked());
      dlg->SetBounds(dlg->Left(), dlg->Top(), 640, 520);
      UiDriver::Check(dlg->fSingleFieldNameCheckBox, true);
      ClickTab(dlg->fAllFieldsTabSheet);
      UiDriver::Check(dlg->fFieldSortingCheckBox, true);
      UiDriver::Check(dlg->fFieldNameCheckBox, true);
    });
    d.Execute(&ds_, true);
  }
  {
    // Without the all-fields page its check boxes are not written back.
    TDB_InspectionDialog d(nullptr);
    OnDialog([&](TDB_InspectionDialog* dlg) {
      EXPECT_EQ(640, dlg->Width());
      EXPECT_EQ(520, dlg->Height());
      EXPECT_TRUE(dlg->fSingleFieldNameCheckBox->Checked());
      // Field names rather than labels in the list.
      EXPECT_NE(-1, dlg->fSingleFieldNameListBox->Items()->IndexOf(u"NAME"));
      EXPECT_TRUE(dlg->fFieldSortingCheckBox->Checked());
      EXPECT_TRUE(dlg->fFieldNameCheckBox->Checked());
      dlg->fFieldSortingCheckBox->SetChecked(false);
    });
    d.Execute(&ds_, false);
  }
  {
    TDB_InspectionDialog d(nullptr);
    // The checks are EXPECT and not ASSERT, so a failed one does not skip the reset that follows
    // and spoil other tests.
    OnDialog([&](TDB_InspectionDialog* dlg) {
      EXPECT_TRUE(dlg->fFieldSortingCheckBox->Checked());
      EXPECT_FALSE(dlg->fShowAllFieldsCheckBox->Checked());
      // Back to the first settings for the other tests.
      dlg->SetBounds(dlg->Left(), dlg->Top(), 500, 500);
      UiDriver::Check(dlg->fSingleFieldNameCheckBox, false);
      ClickTab(dlg->fAllFieldsTabSheet);
      UiDriver::Check(dlg->fFieldSortingCheckBox, false);
      UiDriver::Check(dlg->fFieldNameCheckBox, false);
    });
    d.Execute(&ds_, true);
  }
  EXPECT_EQ(3, shown_);
}

// The border cases: a ";" counts even at the very end, but not within quotes or comments, and the
// doubled quote in 'it''s; fine' does not end the literal. The keyword must be a whole word, so
// "selectx" fails, and it must not be quoted. Literals and comments left open are refused, as is
// text without any statement.
TEST(InspectionReadingStatement, OnlyOneStatementThatStartsWithSelectOrWithPasses) {
  struct Case {
    const char16_t* sql;
    bool passes;
  } cases[] = {
      {u"select * from P", true},
      {u"  -- note\n/* block ; */ SELECT 1 FROM P", true},
      {u"with r as (select 1 a from P) select a from r", true},
      {u"select ';' as s, \"a;b\" from P", true},
      {u"select 'it''s; fine' from P", true},
      {u"update P set NAME = 'x'", false},
      {u"delete from P", false},
      {u"drop table P", false},
      {u"select 1 from P; delete from P", false},
      {u"select 1 from P;", false},
      {u"selectx from P", false},
      {u"'select' from P", false},
      {u"", false},
      {u"  -- only a comment", false},
      {u"select 'open", false},
      {u"/* open select", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(S(c.sql));
    if (c.passes)
      EXPECT_NO_THROW(DB::CheckReadingStatement(c.sql));
    else
      EXPECT_THROW(DB::CheckReadingStatement(c.sql), EDatabaseError);
  }
}

// ---------------------------------------------------------------------------
// On a real database

class InspectionDbTest : public InspectionTest, public ::testing::WithParamInterface<bool> {
 protected:
  InspectionDbTest() {
    const char16_t* create =
        u"CREATE TABLE P (K_ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20))";
    // The name INSP given here is the one q_ uses below to find this connection. The parameter of
    // the test picks the engine, so the same table and rows exist on both.
    file_ = QxEngineTest::ConnectNewDb(db_, tmp_, Firebird(), create, u"INSP");
    for (int id = 1; id <= 5; ++id) {
      UDAC::CDSQL dsql(&db_);
      dsql.ExecSQL(UnicodeString(System::UTF8String(
          ("insert into P (K_ID, NAME) values (" + std::to_string(id) + ", 'n" + std::to_string(id) + "')").c_str())));
    }
    q_.setDatabaseName(u"INSP");
    q_.BeginSQLChange();
    q_.setSQL_Table(u"P");
    // The filter takes away row 1 of the 5 rows, which is why the record count is 4. Only an
    // update statement is set further down, so the insert page is expected to be empty.
    q_.setSQL_Filter(u"K_ID > 1");
    q_.setSQL_Filtered(true);
    q_.setSQL_Sorting(u"K_ID");
    q_.setSQL_Sorted(true);
    q_.EndSQLChange(false);
    q_.SetKeyFields(u"K_ID");
    q_.SQLUpdate()->SetText(u"update P set NAME = :NAME where K_ID = :OLD_K_ID");
    q_.Open();
  }
  ~InspectionDbTest() override {
    q_.Close();
    db_.Disconnect();
  }
  bool Firebird() const { return GetParam(); }
  // "id:name" of every row and the number of tables, by the engine's own program.
  std::string Rows() {
    // The query and the connection are closed first, so that the engine's own program reads the
    // file on its own and sees only what was really stored.
    q_.Close();
    db_.Disconnect();
    const std::string rows = QxEngineTest::TableRows(file_, Firebird());
    const std::string tables =
        Firebird() ? QxTest::IsqlEmbedded(file_, "SELECT 'T=' || COUNT(*) FROM RDB$RELATIONS WHERE "
                                                 "RDB$SYSTEM_FLAG = 0;")
                   : QxTest::SqliteCli(file_, "SELECT 'T=' || count(*) FROM sqlite_master WHERE type = 'table'");
    // The marker "T=" finds the number wherever the program prints it. Three characters cover the
    // marker and one digit. Without the marker the result is " ?", which fails the comparison
    // readably, whereas substr with npos would throw.
    const size_t t = tables.find("T=");
    return rows + (t == std::string::npos ? " ?" : " " + tables.substr(t, 3));
  }
  // Types the text into the query memo and opens it from the menu.
  static void OpenQuery(TDB_InspectionDialog* dlg, const UnicodeString& sql) {
    UiDriver::Type(dlg->fSqlEdit, sql);
    UiDriver::ClickMenu(dlg->fDbQueryOpen);
  }

  std::string file_;
  TUDAC_Database db_{nullptr};
  DB::TDB_RealQuery q_{nullptr};
};

TEST_P(InspectionDbTest, TheQueryPagesShowItsStatementsAndTheFreeQueryOnlyReads) {
  TDB_InspectionDialog d(nullptr);
  OnDialog([&](TDB_InspectionDialog* dlg) {
    EXPECT_TRUE(dlg->fSqlTabSheet->TabVisible());
    EXPECT_TRUE(dlg->fDbQueryTabSheet->TabVisible());
    EXPECT_TRUE(dlg->fDbQueryMenu->Visible());
    EXPECT_EQ(S(q_.SQL()->Text()), S(dlg->fSqlSelect->Lines()->Text()));
    EXPECT_NE(std::string::npos, S(dlg->fSqlUpdate->Lines()->Text()).find("update P set NAME"));
    EXPECT_EQ("", S(dlg->fSqlInsert->Lines()->Text()));
    EXPECT_NE(std::string::npos, S(dlg->fFilter->Text()).find("K_ID > 1")) << S(dlg->fFilter->Text());
    // The filter is shown in a single-line edit, so line breaks in the query's filter text must
    // not reach it.
    EXPECT_EQ(std::string::npos, S(dlg->fFilter->Text()).find('\n'));
    EXPECT_NE(std::string::npos, S(dlg->fSorting->Text()).find("K_ID"));
    ClickTab(dlg->fDataSetTabSheet);
    UiDriver::Click(dlg->fCountRecordsButton);
    EXPECT_EQ("4", S(dlg->fCountRecordsButton->Caption()));

    ClickTab(dlg->fDbQueryTabSheet);
    EXPECT_EQ(q_.Connection(), dlg->fDbQuery->Connection());
    OpenQuery(dlg, u"select K_ID, NAME from P where K_ID < 3 order by K_ID");
    ASSERT_TRUE(dlg->fDbQuery->Active());
    // Rows 1 and 2. Row 1 is outside the dataset's own filter "K_ID > 1", so this also shows that
    // the free query shares the connection but not the filter.
    EXPECT_EQ(2, dlg->fDbQuery->RecordCount());
    EXPECT_EQ("n1", S(UiDriver::CellText(dlg->fDbQueryGrid, 0, 1)));
    EXPECT_EQ(0, BoxCount(ui_));
    EXPECT_TRUE(UiDriver::Grab(dlg, tmp_.upath() + u"inspection.png"));
    EXPECT_TRUE(std::filesystem::exists(tmp_.file("inspection.png")));
    // The bar between the text and the grid gives the text more room.
    auto* bar = dynamic_cast<Vcl::Controls::TControl*>(dlg->FindComponent(u"fDbQuerySplitter"));
    ASSERT_NE(nullptr, bar);
    const int memo = dlg->fSqlEdit->Height(), grid = dlg->fDbQueryGrid->Height();
    EXPECT_EQ(dlg->fSqlEdit->Top() + memo, bar->Top());
    EXPECT_EQ(bar->Top() + bar->Height(), dlg->fDbQueryGrid->Top());
    // Drags from y = 1 to y = 31, which is 30 pixels down: the memo gains exactly what the grid
    // loses, and their total height stays the same.
    UiDriver::Drag(bar, 20, 1, 20, 31);
    EXPECT_EQ(memo + 30, dlg->fSqlEdit->Height());
    EXPECT_EQ(grid - 30, dlg->fDbQueryGrid->Height());

    // Starts with SELECT and has no ";", so it passes the text check and fails only on the engine.
    // The result of the query before must be closed too, not left standing under the new text.
    OpenQuery(dlg, u"select from where");
    EXPECT_FALSE(dlg->fDbQuery->Active());
    EXPECT_EQ(1, BoxCount(ui_));
    EXPECT_TRUE(dlg->Visible());
    // A modal result other than 0 would close the dialog, so the error must not set one.
    EXPECT_EQ(0, dlg->ModalResult());

    // The WITH statement that deletes is the special one: it starts with a permitted word and has
    // no ";", so the text check lets it through and the provider has to refuse it. The others
    // already fail on their first word or on the ";".
    const char16_t* refused[] = {
        u"update P set NAME = 'x'",
        u"delete from P",
        u"drop table P",
        u"create table Q (A integer)",
        u"select 1 from P; delete from P",
        u"with r as (select K_ID from P) delete from P where K_ID in (select K_ID from r)",
        u"insert into P (K_ID, NAME) values (9, 'x')",
    };
    int boxes = BoxCount(ui_);
    for (const char16_t* sql : refused) {
      SCOPED_TRACE(S(sql));
      OpenQuery(dlg, sql);
      EXPECT_FALSE(dlg->fDbQuery->Active());
      // Exactly one more box for each text. The count starts at 1 from the syntax error and
      // reaches 8 after the seven refused statements.
      EXPECT_EQ(++boxes, BoxCount(ui_));
      EXPECT_TRUE(dlg->Visible());
    }
    EXPECT_NE(std::string::npos, Boxes(ui_).find("SELECT or WITH")) << Boxes(ui_);
    // The read-only mode itself: a WITH that writes fails on the provider.
    OpenQuery(dlg, u"select K_ID from P");
    EXPECT_TRUE(dlg->fDbQuery->Active());
  });
  d.Execute(&q_, false);
  EXPECT_EQ(1, shown_);
  EXPECT_EQ(dsBrowse, q_.State());
  // Read from the file after the dialog has closed: the names are unchanged, row 9 is absent, and
  // T=1 shows that P still exists and Q was not created.
  EXPECT_EQ("1:n1 2:n2 3:n3 4:n4 5:n5 T=1", Rows());
}

// false runs the tests on SQLite and true on Firebird; the function below turns the value into the
// last part of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, InspectionDbTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Firebird" : "SQLite");
                         });

}  // namespace
