// The set-column-values dialog offscreen, scripted through the UI driver: record by record
// and by one statement on SQLite and embedded Firebird (read back with sqlite3 and isql-fb),
// protected rows, typed values, a failing statement, Cancel, the warning question, the
// editors and the state kept by a call that stops early.
#include "db/controls/Db_dlg_setcolvalues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db/access/Udac_database.h"
#include "db/access/Udac_sql.h"
#include "db/controls/Db_enginetestdb.h"
#include "db/controls/Ctl_dblookupcombobox.h"
#include "db/datasets/Db_realquery.h"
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

// The section and key names must match those the dialog looks up. The values are what the tests
// compare with the boxes shown, so "%d rows left" appears as "2 rows left".
const char kTexts[] =
    "[ids_DB]\n"
    "DB_IDS_OK=OK\n"
    "DB_IDS_CANCEL=Cancel\n"
    "DB_IDS_HELP=Help\n"
    "kIDS_SetColValues_NoUpdate1=one row left\n"
    "kIDS_SetColValues_NoUpdate2=%d rows left\n"
    "kIDS_SetColValues_UpdateCompleted=all done\n";

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

using QxTest::Boxes;

class SetColValuesTest : public ::testing::Test {
 protected:
  // The scope gets the address of ui_, which is therefore declared before it: built first and
  // destroyed last.
  SetColValuesTest() : scope_(&ui_) {
    std::filesystem::create_directories(tmp_.file("texts/en"));
    QxTest::WriteBytes(tmp_.file("texts/en/db.ids"), kTexts);
    EXPECT_TRUE(TVR_IDS::Load(tmp_.upath() + u"texts", u"en"));
    Vcl::Forms::Application->SetTitle(u"Suite");
  }
  ~SetColValuesTest() override { TVR_IDS::Unload(); }

  // The next showing of the dialog: the script, then OK or Cancel.
  void OnDialog(std::function<void(TDB_DLG_SetColValues*)> script, bool ok = true) {
    // Removes the previous script, so that one handler answers the dialog. The id 0 stands for
    // none registered yet.
    if (handler_) ui_.Remove(handler_);
    // The script and ok are captured by value, because the handler runs later, inside ShowModal,
    // when this call has long returned.
    handler_ = ui_.OnModal(u"TDB_DLG_SetColValues", [this, script, ok](Vcl::Forms::TCustomForm* form) {
      ++shown_;
      auto* dialog = static_cast<TDB_DLG_SetColValues*>(form);
      if (script) script(dialog);
      UiDriver::Click(ok ? dialog->fBtn_Ok : dialog->fBtn_Cancel);
    });
  }
  void TypeValue(const UnicodeString& text) {
    OnDialog([text](TDB_DLG_SetColValues* d) {
      // An empty text has no keys to type, so the field's initial text is cleared directly.
      if (text.IsEmpty())
        d->f_Edit2->SetText(text);
      else
        UiDriver::Type(d->f_Edit2, text);
    });
  }

  QxTest::TempDir tmp_;
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  int handler_ = 0;
  // Counts the showings handled by OnDialog, so a test can prove that the dialog did not appear.
  int shown_ = 0;
};

// ---------------------------------------------------------------------------
// On a real database

class SetColValuesDbTest : public SetColValuesTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Builds the same table on either engine and opens a query over it. The query finds the
  // connection by the name SCV given to ConnectNewDb.
  SetColValuesDbTest() {
    const char16_t* create =
        u"CREATE TABLE P (K_ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20), F_PROTECTED INTEGER)";
    file_ = QxEngineTest::ConnectNewDb(db_, tmp_, Firebird(), create, u"SCV");
    // Covers the three states of protection: ids 1 and 5 hold 0, id 3 holds NULL, and ids 2 and 4
    // hold 1. A run over the whole table therefore changes 1, 3 and 5 and refuses two rows.
    for (int id = 1; id <= 5; ++id)
      Exec("insert into P (K_ID, NAME, F_PROTECTED) values (" + std::to_string(id) + ", 'n" + std::to_string(id) +
           "', " +
           (id == 2 || id == 4 ? "1"
            : id == 3          ? "NULL"
                               : "0") +
           ")");
    q_.setDatabaseName(u"SCV");
    q_.BeginSQLChange();
    q_.setSQL_Table(u"P");
    // The order by K_ID puts id 1 first, on which the checks of the current record rely.
    q_.setSQL_Sorting(u"K_ID");
    q_.setSQL_Sorted(true);
    q_.EndSQLChange(false);
    q_.SetKeyFields(u"K_ID");
    q_.Open();
  }
  ~SetColValuesDbTest() override {
    q_.Close();
    db_.Disconnect();
  }
  bool Firebird() const { return GetParam(); }
  void Exec(const std::string& sql) {
    UDAC::CDSQL dsql(&db_);
    dsql.ExecSQL(UnicodeString(System::UTF8String(sql.c_str())));
  }
  TDB_DLG_SetColValues* Dialog() { return gDB_DLG_SetColValues.operator->(); }
  // "id:name" of every row by the engine's own program, joined by " "; null names as "-".
  std::string Rows() {
    // Query and connection are closed before the outside program reads the database. The query
    // cannot be used afterwards unless the test connects and opens it again, so checks on q_ come
    // before this call.
    q_.Close();
    db_.Disconnect();
    return QxEngineTest::TableRows(file_, Firebird());
  }

  std::string file_;
  TUDAC_Database db_{nullptr};
  DB::TDB_RealQuery q_{nullptr};
};

TEST_P(SetColValuesDbTest, RecordByRecordSkipsAndCountsTheProtectedRows) {
  TypeValue(u"X");
  ui_.Push(IDOK);
  // The empty table name rules out the UPDATE statement, so the rows are changed through the
  // dataset.
  EXPECT_TRUE(Dialog()->Execute(q_.FieldByName(u"NAME"), UnicodeString(), UnicodeString()));
  EXPECT_EQ(Boxes(ui_), "2 rows left");
  EXPECT_EQ(q_.FieldByName(u"K_ID")->AsInteger(), 1) << "the current record stays";
  EXPECT_EQ(Rows(), "1:X 2:n2 3:X 4:n4 5:X");
}

TEST_P(SetColValuesDbTest, OneStatementLeavesTheProtectedRowsAndCountsThem) {
  // Records the callbacks in the order they come. The word "guarded" shows that the WHERE text
  // passed to the handler already contains the protection condition.
  struct Seen {
    std::string log;
    void Before(const UnicodeString& where, const UnicodeString& field, const Variant& v) {
      log +=
          "before " + S(field) + "=" + S(System::Variants::VarToStr(v)) + (where.Pos(u"F_PROTECTED") ? " guarded" : "");
    }
    void After(const UnicodeString&, const UnicodeString&, const Variant&) { log += "; after"; }
  } seen;
  Dialog()->OnBeforeUpdate = FPtr_SetColValuesUpdate(&seen, &Seen::Before);
  Dialog()->OnAfterUpdate = FPtr_SetColValuesUpdate(&seen, &Seen::After);
  TypeValue(u"Y");
  ui_.Push(IDOK);
  // The filter takes in ids 2 to 5. Of these, 2 and 4 are protected and counted, 3 and 5 get the
  // value, and id 1 stays outside.
  EXPECT_TRUE(Dialog()->Execute(q_.FieldByName(u"NAME"), u"P", u"K_ID > 1"));
  // The dialog is shared by the tests and "seen" is a local, so the handlers must be taken off
  // before it goes.
  Dialog()->OnBeforeUpdate = {};
  Dialog()->OnAfterUpdate = {};
  EXPECT_EQ(seen.log, "before NAME=Y guarded; after");
  EXPECT_EQ(Boxes(ui_), "2 rows left") << "the refused rows of the select filter";
  EXPECT_EQ(q_.FieldByName(u"NAME")->AsString(), u"n1") << "refreshed, back on the first row";
  EXPECT_EQ(Rows(), "1:n1 2:n2 3:Y 4:n4 5:Y");
}

TEST_P(SetColValuesDbTest, TheNewValueIsAParameterNeverSQLText) {
  const struct {
    const char16_t* typed;
    const char* row5;
  } cases[] = {
      {u"", "5:-"},               // empty: NULL
      {u"NULL", "5:NULL"},        // the text, not SQL NULL
      {u"O'Neil", "5:O'Neil"},    // a quote is no end of a literal
      {u"x' or '1'='1", "5:x'"},  // nor a way into the WHERE text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(S(c.typed));
    // Rows() disconnected at the end of the previous round, so from the second case on the
    // connection and the query are opened again.
    if (!db_.Connected()) {
      db_.Connect();
      q_.Open();
    }
    TypeValue(c.typed);
    // Id 5 is not protected, so the statement refuses no row and shows no message; that is why no
    // answer is pushed.
    EXPECT_TRUE(Dialog()->Execute(q_.FieldByName(u"NAME"), u"P", u"K_ID = 5"));
    EXPECT_EQ(ui_.Unanswered(), 0) << "no box for a statement without refused rows";
    const std::string rows = Rows();
    // Four entries of four characters and three blanks make 19 characters. The blank at index 19
    // is skipped, and the fifth row starts at index 20.
    EXPECT_EQ(rows.substr(0, 19), "1:n1 2:n2 3:n3 4:n4") << "only the row of the WHERE text";
    // Compares just the length of the expected text, so for the last case the beginning "5:x'" is
    // enough.
    EXPECT_EQ(rows.substr(20, std::string(c.row5).size()), c.row5);
  }
}

TEST_P(SetColValuesDbTest, AFailingStatementIsShownAndReportedAsFailure) {
  int errors = 0;
  // The error may come as this dialog or as a message box. Both are answered, and the sum checked
  // below must be one.
  ui_.OnModal(u"TDB_ErrorDialog", [&errors](Vcl::Forms::TCustomForm* form) {
    ++errors;
    UiDriver::CloseModal(form, mrOk);
  });
  ui_.Push(IDOK);
  TypeValue(u"Z");
  // The refused rows are counted in the query's own table P, so it is the UPDATE that meets the
  // unknown name.
  EXPECT_FALSE(Dialog()->Execute(q_.FieldByName(u"NAME"), u"NO_SUCH_TABLE", UnicodeString()));
  EXPECT_EQ(errors + int(Boxes(ui_).empty() ? 0 : 1), 1) << "the error is shown once, and nothing else";
  EXPECT_EQ(Rows(), "1:n1 2:n2 3:n3 4:n4 5:n5");
}

// Runs each database test twice: false is SQLite and true is Firebird, as in Firebird().
INSTANTIATE_TEST_SUITE_P(Engines, SetColValuesDbTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Firebird" : "SQLite"; });

// ---------------------------------------------------------------------------
// On a memory dataset with a grid

// A persistent field; a data field gets its definition too (the dataset's storage).
TField* AddField(TDataSet* ds, TFieldType type, const UnicodeString& name, int size = 0, bool data = true) {
  // A lookup field passes false here: its value comes from the other dataset and needs no storage
  // of its own.
  if (data) ds->FieldDefs().Add(name, type, size);
  TField* f = CreateFieldOfType(type, ds);
  f->SetFieldName(name);
  if (size > 0) f->SetSize(size);
  // Attached last, when the name and size are already set.
  f->SetDataSet(ds);
  return f;
}

class SetColValuesGridTest : public SetColValuesTest {
 protected:
  // Each row starts with COLOR "red" and COLOR_ID 1, which the lookup field shows as "c1". The
  // columns are added in the order COLOR, L_COLOR, NO, and the tests select them by the indexes 0,
  // 1 and 2.
  SetColValuesGridTest() {
    AddField(colors_, ftInteger, u"ID");
    AddField(colors_, ftString, u"NAME", 20);
    colors_->Open();
    for (int i = 1; i <= 3; ++i) Add(colors_, {Variant(i), Variant(UnicodeString(u"c") + UnicodeString(i))});
    AddField(rows_, ftInteger, u"NO");
    AddField(rows_, ftString, u"COLOR", 20);
    AddField(rows_, ftInteger, u"COLOR_ID");
    TField* lookup = AddField(rows_, ftString, u"L_COLOR", 20, false);
    lookup->SetFieldKind(fkLookup);
    lookup->SetKeyFields(u"COLOR_ID");
    lookup->SetLookupDataSet(colors_);
    lookup->SetLookupKeyFields(u"ID");
    lookup->SetLookupResultField(u"NAME");
    rows_->Open();
    for (int i = 1; i <= 3; ++i) Add(rows_, {Variant(i), Variant(u"red"), Variant(1)});
    // Appending leaves the last row current, while the tests start from the first.
    rows_->First();
    source_->SetDataSet(rows_);
    grid_->SetParent(&form_);
    // Lets the grid hold more than one selected row, which the selection test needs.
    grid_->SetOptions(grid_->Options() << Vcl::Dbgrids::dgMultiSelect);
    grid_->SetDataSource(source_);
    Vcl::Dbgrids::TColumn* color = grid_->Columns()->Add();
    color->SetFieldName(u"COLOR");
    System::Classes::TStringList pick;
    pick.Add(u"red");
    pick.Add(u"green");
    color->SetPickList(&pick);
    grid_->Columns()->Add()->SetFieldName(u"L_COLOR");
    grid_->Columns()->Add()->SetFieldName(u"NO");
  }
  // Values go to the fields by position. The lookup field was added last and gets none, so the key
  // beside it decides what it shows.
  static void Add(TDataSet* ds, std::initializer_list<Variant> values) {
    ds->Append();
    int i = 0;
    for (const Variant& v : values) ds->Fields(i++)->SetValue(v);
    ds->Post();
  }
  // Walks through the rows and then returns to the bookmarked one, so that a check does not shift
  // the current record of the test.
  std::string Column(const UnicodeString& name) {
    std::string out;
    TBookmark mark = rows_->GetBookmark();
    for (rows_->First(); !rows_->Eof(); rows_->Next())
      out += std::string(out.empty() ? "" : ",") + S(rows_->FieldByName(name)->AsString());
    rows_->GotoBookmark(mark);
    return out;
  }
  TDB_DLG_SetColValues* Dialog() { return gDB_DLG_SetColValues.operator->(); }

  // Declared first, because the objects below are created with this form as owner and are freed
  // with it.
  Vcl::Forms::TForm form_{nullptr};
  TDataSet* colors_ = new TDataSet(&form_);
  TDataSet* rows_ = new TDataSet(&form_);
  TDataSource* source_ = new TDataSource(&form_);
  Vcl::Dbgrids::TDBGrid* grid_ = new Vcl::Dbgrids::TDBGrid(&form_);
};

TEST_F(SetColValuesGridTest, TheEditorSuitsTheField) {
  const struct {
    int column;
    const char* shown;
    const char* label;
  } cases[] = {{0, "f_CBox", "&COLOR:"}, {1, "f_LuBox", "&L_COLOR:"}, {2, "f_Edit2", "&NO:"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    grid_->SetSelectedIndex(c.column);
    std::string shown, label;
    OnDialog(
        [&](TDB_DLG_SetColValues* d) {
          // Collects the names of the visible editors with "+", so a second visible one would make
          // the comparison fail.
          for (Vcl::Controls::TWinControl* e : {static_cast<Vcl::Controls::TWinControl*>(d->f_CBox),
                                                static_cast<Vcl::Controls::TWinControl*>(d->f_LuBox),
                                                static_cast<Vcl::Controls::TWinControl*>(d->f_Edit2),
                                                static_cast<Vcl::Controls::TWinControl*>(d->f_Edit)})
            if (e->Visible()) shown += std::string(shown.empty() ? "" : "+") + S(e->Name());
          label = S(d->fLabel->Caption());
        },
        false);
    // The script ends with Cancel, so the result is false and the rows stay as they are for the
    // next case.
    EXPECT_FALSE(Dialog()->Execute(grid_, UnicodeString(), UnicodeString()));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(label, c.label);
  }
}

TEST_F(SetColValuesGridTest, APickListValueAndALookupKeyGoToEveryRow) {
  grid_->SetSelectedIndex(0);
  OnDialog([](TDB_DLG_SetColValues* d) { UiDriver::Pick(d->f_CBox, u"green"); });
  ui_.Push(IDOK);
  EXPECT_TRUE(Dialog()->Execute(grid_, UnicodeString(), UnicodeString()));
  EXPECT_EQ(Column(u"COLOR"), "green,green,green");
  EXPECT_EQ(Boxes(ui_), "all done");

  grid_->SetSelectedIndex(1);
  // The box starts at the current key 1, and two steps down lead to key 3. Closing with true
  // accepts the choice.
  OnDialog([](TDB_DLG_SetColValues* d) {
    d->f_LuBox->DropDown();
    UiDriver::PressKey(d->f_LuBox, VK_DOWN);
    UiDriver::PressKey(d->f_LuBox, VK_DOWN);
    d->f_LuBox->CloseUp(true);
  });
  ui_.Push(IDOK);
  EXPECT_TRUE(Dialog()->Execute(grid_, UnicodeString(), UnicodeString()));
  EXPECT_EQ(Column(u"COLOR_ID"), "3,3,3") << "the key field of the lookup field";
  EXPECT_EQ(Column(u"L_COLOR"), "c3,c3,c3");
}

TEST_F(SetColValuesGridTest, OnlyTheSelectedRowsWhenMoreThanOneIsSelected) {
  grid_->SetSelectedIndex(2);
  const struct {
    std::vector<int> selected;  // record positions
    // The single row in the first case is ignored, and all rows become 7. In the second case rows
    // 0 and 2 become 8, while the middle one keeps the 7 from before.
    const char* numbers;
  } cases[] = {{{1}, "7,7,7"}, {{0, 2}, "8,7,8"}};
  for (const auto& c : cases) {
    grid_->SelectedRows()->Clear();
    for (int at : c.selected) {
      rows_->First();
      // MoveBy is relative, so the walk starts from the first row for each position.
      rows_->MoveBy(at);
      grid_->SelectedRows()->SetCurrentRowSelected(true);
    }
    rows_->First();
    TypeValue(UnicodeString(c.selected.size() == 1 ? u"7" : u"8"));
    ui_.Push(IDOK);
    EXPECT_TRUE(Dialog()->Execute(grid_, UnicodeString(), UnicodeString()));
    EXPECT_EQ(Column(u"NO"), c.numbers);
  }
}

TEST_F(SetColValuesGridTest, CancelAndAnyAnswerButYesChangeNothing) {
  grid_->SetSelectedIndex(0);
  // Cancel after a pick: the record is as before, and not left in edit state.
  OnDialog([](TDB_DLG_SetColValues* d) { UiDriver::Pick(d->f_CBox, u"green"); }, false);
  // The pick put the record into edit state; as the dialog had started that edit, it is cancelled
  // as a whole.
  EXPECT_FALSE(Dialog()->Execute(grid_, UnicodeString(), UnicodeString()));
  EXPECT_EQ(rows_->State(), dsBrowse);
  EXPECT_EQ(Column(u"COLOR"), "red,red,red");
  // The same pick in a record already being edited: the old value is written back.
  rows_->Edit();
  // The script registered above still answers this showing. The edit belongs to the caller now, so
  // it stays open and just the field goes back to "red".
  EXPECT_FALSE(Dialog()->Execute(grid_, UnicodeString(), UnicodeString()));
  EXPECT_EQ(rows_->State(), dsEdit);
  // Reads the field directly, because Column() moves through the rows and would end the edit under
  // test.
  EXPECT_EQ(S(rows_->FieldByName(u"COLOR")->AsString()), "red");
  rows_->Cancel();
  // OK, then the warning answered No.
  for (int answer : {IDNO, IDCANCEL}) {
    // Set again in each round, because the previous run cleared both settings.
    Dialog()->WarningText = u"Sure?";
    Dialog()->WarningHelpContext = 77;
    OnDialog([](TDB_DLG_SetColValues* d) { UiDriver::Pick(d->f_CBox, u"green"); });
    // Empties the log, so the count below covers this run alone.
    ui_.ClearLog();
    ui_.Push(answer);
    EXPECT_FALSE(Dialog()->Execute(grid_, UnicodeString(), UnicodeString()));
    int asked = 0;
    for (const Vcl::UiEvent& e : ui_.Log())
      if (e.kind == Vcl::UiKind::MessageDlg) {
        ++asked;
        EXPECT_EQ(S(e.text), "Sure?");
        EXPECT_EQ(e.helpContext, 77);
      }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Column(u"COLOR"), "red,red,red");
    EXPECT_TRUE(Dialog()->WarningText.IsEmpty()) << "cleared after the run";
  }
}

TEST_F(SetColValuesGridTest, ACallThatStopsEarlyKeepsTheSettingsAndTheHelpButtonFollowsTheContext) {
  Dialog()->WarningText = u"Sure?";
  Dialog()->DialogHelpContext = 12;
  grid_->SetSelectedIndex(2);
  // Makes DoExecute return at its first check, before the dialog is shown and before anything is
  // reset.
  rows_->FieldByName(u"NO")->SetReadOnly(true);  // a field that cannot be set
  EXPECT_FALSE(Dialog()->Execute(grid_, UnicodeString(), UnicodeString()));
  EXPECT_EQ(shown_, 0);
  EXPECT_EQ(S(Dialog()->WarningText), "Sure?");
  EXPECT_EQ(Dialog()->DialogHelpContext, 12);
  rows_->FieldByName(u"NO")->SetReadOnly(false);
  bool helpVisible = false;
  OnDialog([&helpVisible](TDB_DLG_SetColValues* d) { helpVisible = d->fBtn_Help->Visible(); }, false);
  // Uses the context 12 kept from the refused call, so the button is visible. This run ends
  // normally and sets the context to 0, which the next call shows by the hidden button.
  EXPECT_FALSE(Dialog()->Execute(grid_, UnicodeString(), UnicodeString()));
  EXPECT_TRUE(helpVisible);
  EXPECT_EQ(Dialog()->DialogHelpContext, 0);
  EXPECT_FALSE(Dialog()->Execute(grid_, UnicodeString(), UnicodeString()));
  EXPECT_FALSE(helpVisible) << "context 0 hides the help button";
}

TEST_F(SetColValuesGridTest, AValueTheFieldRefusesKeepsTheDialogOpen) {
  grid_->SetSelectedIndex(2);
  int tries = 0;
  // Registers its own handler, as OnDialog clicks a button once and this test needs two tries
  // within one showing.
  ui_.OnModal(u"TDB_DLG_SetColValues", [&tries](Vcl::Forms::TCustomForm* form) {
    auto* d = static_cast<TDB_DLG_SetColValues*>(form);
    UiDriver::Type(d->f_Edit2, u"not a number");
    UiDriver::Click(d->fBtn_Ok);
    // After the refused text the form must still be visible, which makes tries 1. The second text,
    // 9, is a number and closes the dialog.
    tries += form->Visible() ? 1 : 0;
    UiDriver::Type(d->f_Edit2, u"9");
    UiDriver::Click(d->fBtn_Ok);
  });
  // The answers are used in the order they were pushed, so the error box comes before the
  // completion message.
  ui_.Push(IDOK);  // the error shown
  ui_.Push(IDOK);  // the completion
  EXPECT_TRUE(Dialog()->Execute(grid_, UnicodeString(), UnicodeString()));
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(Column(u"NO"), "9,9,9");
}

}  // namespace
