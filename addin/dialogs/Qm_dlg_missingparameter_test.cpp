/*
 * Runs the dialog against a scripted user interface and checks three places where a value can be:
 * the open grid, the caller's records and the SQLite working copy, which is read from outside
 * through the command-line helper. Every test goes through Run, which registers a handler for the
 * modal form, calls Execute with the fixture's records and lists, and lets the handler play the
 * user until it presses a closing button. Answers to message boxes must be pushed before the click
 * that raises them. The records belong to the fixture, so a test that runs the dialog more than
 * once passes on whatever the previous run left in them.
 */
#include "addin/dialogs/Qm_dlg_missingparameter.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addin/Qm_testhost.h"
#include "addin/dialogs/Qm_workcopy.h"
#include "host/awu/Awe_formcreator.h"
#include "platform/win/Win_keys.h"
#include "testsupport/SqliteCli.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using QUORV_M::CMissingParameter;
using Vcl::UiDriver;

// Presses Cancel in the progress form once its bar stands at the given step. Each message
// run moves the manual clock on, so every step runs messages.
class CCancellingDriver : public Vcl::ScriptedUiDriver {
 public:
  // The clock moves after the scripted messages and before the bar is looked at. While no progress
  // form is set, this driver adds only the 20 ticks per message run.
  void ProcessMessages() override {
    ScriptedUiDriver::ProcessMessages();
    System::Clock::AdvanceManualClock(20);
    if (progress && progress->Visible() && progress->GetPosition() == cancelAtStep && !cancelled) {
      // Set before the click, so a message run caused by the click itself cannot press Cancel a
      // second time.
      cancelled = true;
      Click(progress->fBtn_Cancel);
    }
  }
  TDLG_PROGRESSBAR* progress = nullptr;
  int cancelAtStep = -1;
  bool cancelled = false;
};

// Supplies six records, three value lists and the helpers that click, pick and read back. Grid
// row, table id and index in records are the same number here, which is why the tests can use one
// for the others.
class MissingParameterDialog : public AddInShellTest {
 protected:
  void SetUp() override {
    Start();
    // The database the dialog needs before it can open. The last test removes this file again and
    // expects a warning instead of the form.
    tree.Write("Suite/AddIns/database.db", ReadBytes(QX_ADDIN_DATABASE));
    // Kinds: 0 cross section, 1 cross section, 2 fault current, 3 rated current, 4 characteristic,
    // 5 cable type.
    const struct {
      // The numbers in the note above are row indexes, not kinds. Rows 0 to 5 carry the kinds 2,
      // 2, 4, 3, 7 and 0, so kind 2 is there twice, and rows 3 and 4 are the ones whose values
      // come from a list. The first name mixes letters that do and do not survive the 8-bit form
      // checked later.
      int kind, type;
      const char* name;
    } rows[] = {{2, 5, "K\u00FCche \u0141\u00F3d\u017A"}, {2, 7, "Pumpe"}, {4, 4, "RCD 1"},
                {3, 4, "RCD 1"},                         {7, 5, "Licht"}, {0, 5, "Licht"}};
    for (const auto& r : rows) {
      CMissingParameter p;
      // Before push_back the size is the index of the row being built: the first gets 1000 and
      // number 1, the sixth 1005 and number 6.
      p.ObjectDBNo = IntToStr(1000 + int(records.size()));
      p.ObjectNo = IntToStr(int(records.size()) + 1);
      p.ObjectName = InstallTree::Unicode(r.name);
      p.ObjectType = r.type;
      p.FacilityNo = u"A1";
      p.FacilityName = u"Halle";
      p.FacilityId = 77;
      p.ParameterType = r.kind;
      records.push_back(p);
    }
    // The third key holds an escaped "&lt;"; the list and the stored value are expected to show
    // "<" instead.
    characteristics = {{u"B", u"1"}, {u"C", u"2"}, {u"gL/gG &lt;5s", u"3"}};
    rcdKinds = {{u"RCD", u"1"}, {u"RCBO", u"2"}};
    rcdTypes = {{u"AC", u"1"}, {u"A", u"2"}};
  }

  // Runs the dialog once with act as the user and returns what Execute returned. act has to end
  // with a click that closes the form. An assertion that fails inside act leaves only act, not the
  // test around it.
  bool Run(const std::function<void(TDLG_MissingParameter*)>& act, TDLG_PROGRESSBAR* progress = nullptr) {
    // The handler must sit on the driver that is active during Execute, so a test that puts its
    // own driver in place also sets the driver field.
    Vcl::ScriptedUiDriver& d = driver ? *driver : ui;
    const int id = d.OnModal(u"TDLG_MissingParameter", [&](TCustomForm* f) {
      // Tells a dialog that was shown and cancelled from one that never opened, since Execute
      // returns false for both.
      shown = true;
      act(static_cast<TDLG_MissingParameter*>(f));
    });
    bool ok = false;
    {
      // The holder's life ends with this block, before the handler is removed and before the tests
      // read the working copy.
      AWE::GAuto_FormPtr<TDLG_MissingParameter> dlg(false);
      ok = dlg->Execute(progress, records, rcdKinds, rcdTypes, characteristics, {});
    }
    d.Remove(id);
    return ok;
  }
  static std::string Cli(const std::string& sql) { return SqliteCli(Text(QUORV_M::WorkCopyFileName()), sql); }
  // quote() keeps a missing value apart from an empty one: NULL comes out bare, text in single
  // quotes, as in 5|NULL and 2|'30mA'.
  static std::string Values() { return Cli("select id, quote(colValue) from tblRecordTable order by id"); }
  // The values as the open dialog's grid shows them, in the same form.
  static std::string Shown(TDLG_MissingParameter* f) {
    // Reads through the grid's data controller, so it sees what the user sees and not what the
    // file holds. Quotes inside a value are not doubled as quote() would do, so the two forms
    // match for values without a single quote.
    Cxgrid::TcxGridDBDataController* data = f->fcxGridDBDBTableView->DataController();
    std::string out;
    for (int r = 0; r < data->RecordCount(); ++r) {
      const Variant v = data->GetRecordValue(r, u"colValue");
      out += Text(data->GetRecordValue(r, u"id").ToUnicodeString());
      out += '|';
      if (v.IsNull()) {
        out += "NULL";
      } else {
        out += '\'';
        out += Text(v.ToUnicodeString());
        out += '\'';
      }
      out += '\n';
    }
    return out;
  }
  static std::string ShownValue(TDLG_MissingParameter* f, int row) {
    const Variant v = f->fcxGridDBDBTableView->DataController()->GetRecordValue(row, u"colValue");
    return v.IsNull() ? std::string("NULL") : Text(v.ToUnicodeString());
  }
  // The fixture's own records, which are the caller's side of Execute. They change when the dialog
  // closes with OK, not while it is open.
  std::vector<std::string> RecordValues() const {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(Text(r.Value));
    return out;
  }
  static System::Types::TRect Cell(TDLG_MissingParameter* f, int row, Cxgrid::TcxGridDBColumn* column) {
    return f->fcxGridDBDBTableView->CellBounds(row, column);
  }
  static void ClickCell(TDLG_MissingParameter* f, int row, Cxgrid::TcxGridDBColumn* column,
                        System::Classes::TShiftState shift = {}) {
    const System::Types::TRect r = Cell(f, row, column);
    // An empty rectangle leaves nothing to click. The assertion ends this helper only; the calling
    // test goes on with the failure noted.
    ASSERT_FALSE(r.IsEmpty()) << "row " << row;
    UiDriver::ClickIn(f->fcxGrid, r, shift);
  }
  // Picks the list entry with the text in a lookup box.
  static void Pick(Cxdblookupcombobox::TcxLookupComboBox* box, const std::string& text) {
    // Opened before the rows are read, because the dialog handles the popup event of its lookup
    // boxes and one box serves several kinds.
    box->DropDown();
    for (int row = 0; row < box->ListRowCount(); ++row)
      if (Text(box->ListText(row, 0)) == text) {
        box->PickRow(row);
        // Picking may already have closed the list, so it is closed here only if it is still down.
        if (box->DroppedDown()) box->CloseUp();
        return;
      }
    ADD_FAILURE() << "no entry " << text;
  }

  std::vector<CMissingParameter> records;
  QUORV_M::CDefList::Map characteristics, rcdKinds, rcdTypes;
  // Null means the fixture's ui. A test that points this at a local driver must reset it before
  // that driver goes out of scope.
  Vcl::ScriptedUiDriver* driver = nullptr;
  bool shown = false;
};

TEST_F(MissingParameterDialog, ValuesTypedOrPickedInTheGridGetTheirUnits) {
  struct Entry {
    int row;
    const char* input;  // typed, or picked when the row's kind has a list
    const char* stored;
  };
  // Row 0: "2,5" becomes "2.5" and gets its unit, giving "2.5mm²". Row 1 brings the unit along, so
  // only the comma changes and the unit is not added twice. Row 4 has a kind without a unit and is
  // stored as picked.
  const Entry entries[] = {
      {0, "2,5", "2.5mm\u00B2"}, {1, "1,5mm\u00B2", "1.5mm\u00B2"}, {2, "30", "30mA"},
      {3, "25", "25A"},          {4, "gL/gG <5s", "gL/gG <5s"},
  };
  ui.Push(mrYes);  // the cable type stays missing
  ASSERT_TRUE(Run([&](TDLG_MissingParameter* f) {
    for (const Entry& e : entries) {
      ClickCell(f, e.row, f->fcxViewColumn_Value);
      const int kind = records[size_t(e.row)].ParameterType;
      // Kinds 3 and 7 are chosen from a list, the others here are typed; the dialog has one
      // floating editor for each way and shows the one that fits the clicked row.
      if (kind == 3 || kind == 7) {
        ASSERT_TRUE(f->fcxLookupComboBox_Temp->Visible()) << e.row;
        // Cell bounds are relative to the grid while the editor's position is relative to the
        // form's side, so the grid's own offset is added.
        EXPECT_EQ(f->fcxLookupComboBox_Temp->Left(), Cell(f, e.row, f->fcxViewColumn_Value).Left + f->fcxGrid->Left());
        Pick(f->fcxLookupComboBox_Temp, e.input);
      } else {
        ASSERT_TRUE(f->fcxMaskEditGrid->Visible()) << e.row;
        EXPECT_EQ(f->fcxMaskEditGrid->Top(), Cell(f, e.row, f->fcxViewColumn_Value).Top + f->fcxGrid->Top());
        UiDriver::Type(f->fcxMaskEditGrid, InstallTree::Unicode(e.input));
      }
      EXPECT_EQ(ShownValue(f, e.row), e.stored);
    }
    // A click outside the value column only hides the editor.
    ClickCell(f, 1, f->fcxViewColumn_ObjectName);
    EXPECT_FALSE(f->fcxMaskEditGrid->Visible());
    EXPECT_FALSE(f->fcxLookupComboBox_Temp->Visible());
    EXPECT_TRUE(UiDriver::Grab(f, u"missingparameter.png"));
    UiDriver::Click(f->fB_Ok);
  }));
  // The single box is the question OK asks because row 5 has no value; the pushed Yes answers it.
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_THAT(RecordValues(), ElementsAre("2.5mm\u00B2", "1.5mm\u00B2", "30mA", "25A", "gL/gG <5s", ""));
  // The working copy: values in UTF-8, NULL where none; texts of the record insert in their
  // 8-bit form; the value lists keyed from 1.
  EXPECT_EQ(Values(), "0|'2.5mm\u00B2'\n1|'1.5mm\u00B2'\n2|'30mA'\n3|'25A'\n4|'gL/gG <5s'\n5|NULL\n");
  // Ł and ź have no place in the 8-bit form and turn into "?", while ü and ó survive. The type is
  // checked to be stored as a number, not as text.
  EXPECT_EQ(Cli("select colObjectName, colParameterType, colObjectType, typeof(colObjectType) from tblRecordTable "
                "where id = 0"),
            "K\u00FCche ?\u00F3d?|2|5|integer\n");
  EXPECT_EQ(Cli("select k_ID, ColCharakteristic from tblCharakteristic"), "1|B\n2|C\n3|gL/gG <5s\n");
  // The keys follow the sorted names, not the numbers in the map: RCD was given with "1" but comes
  // second, after RCBO.
  EXPECT_EQ(Cli("select k_ID, ColRCD_Kind from tblRCD_Kind"), "1|RCBO\n2|RCD\n");
  EXPECT_EQ(Cli("select k_ID, ColRCD_Type from tblRCD_Type"), "1|A\n2|AC\n");
}

// The script verbs' way: a cell by row and column, clicked, then its in-place editor typed
// into or its in-cell list opened and picked from by keys.
TEST_F(MissingParameterDialog, TheDriverFillsCellsByRowAndColumnThroughTheirEditors) {
  ui.Push(mrYes);  // the cable type stays missing
  ASSERT_TRUE(Run([&](TDLG_MissingParameter* f) {
    const int value = f->fcxViewColumn_Value->VisibleIndex();
    ASSERT_GE(value, 0);
    UiDriver::SetCellText(f->fcxGrid, 0, value, u"2,5");
    UiDriver::SetCellText(f->fcxGrid, 1, value, u"1,5mm\u00B2");
    UiDriver::SetCellText(f->fcxGrid, 2, value, u"30");
    UiDriver::PickInCell(f->fcxGrid, 3, value, u"25");
    UiDriver::PickInCell(f->fcxGrid, 4, value, u"gL/gG <5s");
    EXPECT_FALSE(f->fcxLookupComboBox_Temp->DroppedDown());
    EXPECT_EQ(ShownValue(f, 4), "gL/gG <5s");
    // A typed value replaces the one before.
    UiDriver::SetCellText(f->fcxGrid, 2, value, u"300");
    EXPECT_EQ(ShownValue(f, 2), "300mA");
    // What the driver refuses: a cell that is not there, a cell without an editor, an entry
    // that is not in the list (which closes again).
    auto refused = [](const std::function<void()>& act, const std::string& part) {
      try {
        act();
        ADD_FAILURE() << "not refused: " << part;
      } catch (const System::Sysutils::EInvalidOperation& e) {
        EXPECT_THAT(Text(e.Message), HasSubstr(part));
      }
    };
    refused([&] { UiDriver::SetCellText(f->fcxGrid, 6, value, u"1"); }, "no cell 6,");
    // The value column is the last visible one, so the next index has no cell.
    refused([&] { UiDriver::SetCellText(f->fcxGrid, 0, value + 1, u"1"); }, "no cell 0,");
    refused([&] { UiDriver::SetCellText(f->fcxGrid, 0, f->fcxViewColumn_ObjectName->VisibleIndex(), u"1"); },
            "no editor shows over cell 0,");
    refused([&] { UiDriver::PickInCell(f->fcxGrid, 4, value, u"Z"); }, "no entry \"Z\"");
    EXPECT_FALSE(f->fcxLookupComboBox_Temp->DroppedDown());
    refused([&] { UiDriver::PickInCell(f->fB_Ok, 0, 0, u"x"); }, "is no grid");
    UiDriver::Click(f->fB_Ok);
  }));
  EXPECT_THAT(RecordValues(), ElementsAre("2.5mm\u00B2", "1.5mm\u00B2", "300mA", "25A", "gL/gG <5s", ""));
}

TEST_F(MissingParameterDialog, OnlySelectedRowsOfTheChosenKindOrAllRowsOfIt) {
  bool ok = Run([&](TDLG_MissingParameter* f) {
    // Neither box: no kind, no apply.
    EXPECT_FALSE(f->fcxParameterTyp->Enabled());
    EXPECT_FALSE(f->fsp_refreshData->Enabled());
    UiDriver::Check(f->fCB_Onlyselcted, true);
    EXPECT_FALSE(f->fCB_AllDta->Checked());
    EXPECT_TRUE(f->fcxParameterTyp->Enabled());
    // Rows of kinds 2, 4 and 2 selected; kind 2 applied.
    ClickCell(f, 0, f->fcxViewColumn_ObjectName);
    // Ctrl adds to the selection; a plain click would start a new one.
    ClickCell(f, 2, f->fcxViewColumn_ObjectName, TShiftState() << ssCtrl);
    ClickCell(f, 1, f->fcxViewColumn_ObjectName, TShiftState() << ssCtrl);
    ASSERT_EQ(f->fcxGridDBDBTableView->SelectedRecordCount(), 3);
    UiDriver::Select(f->fcxParameterTyp, 2);
    ASSERT_TRUE(f->fcxMaskEdit->Visible());
    EXPECT_EQ(f->InputMode(), 2);
    UiDriver::Type(f->fcxMaskEdit, u"4");
    UiDriver::Click(f->fsp_refreshData);
    // Row 2 was selected too but is of kind 4, so it stays NULL: a row must be both selected and
    // of the chosen kind.
    EXPECT_EQ(Shown(f), "0|'4mm\u00B2'\n1|'4mm\u00B2'\n2|NULL\n3|NULL\n4|NULL\n5|NULL\n");

    // For all data: every row of the kind, whatever is selected; Enter applies.
    UiDriver::Check(f->fCB_AllDta, true);
    EXPECT_FALSE(f->fCB_Onlyselcted->Checked());
    UiDriver::Select(f->fcxParameterTyp, 0);
    EXPECT_EQ(f->InputMode(), 0);
    UiDriver::Type(f->fcxMaskEdit, u"NYM-J");
    UiDriver::PressKey(f->fcxMaskEdit, VK_RETURN);
    UiDriver::Select(f->fcxParameterTyp, 7);
    ASSERT_TRUE(f->fcxLookupComboBox->Visible());
    EXPECT_FALSE(f->fcxMaskEdit->Visible());
    Pick(f->fcxLookupComboBox, "C");
    UiDriver::Click(f->fsp_refreshData);
    // The rows of kind 2 keep their earlier value, as applying one kind leaves the others alone.
    // Row 5 takes "NYM-J" unchanged because kind 0 has no unit.
    EXPECT_EQ(Shown(f), "0|'4mm\u00B2'\n1|'4mm\u00B2'\n2|NULL\n3|NULL\n4|'C'\n5|'NYM-J'\n");
    EXPECT_THAT(RecordValues(), ElementsAre("", "", "", "", "", ""));  // the caller's, still
    // The dialog works on its own copy of the records, which already holds the values while the
    // caller's is still empty.
    EXPECT_EQ(Text(f->Records()[4].Value), "C");
    EXPECT_EQ(Text(f->Records()[1].Value), "4mm\u00B2");

    // Both boxes off again: kind chooser cleared and disabled.
    UiDriver::Check(f->fCB_AllDta, false);
    // Clearing the all-data box switches to selected rows, so reaching the state with neither box
    // takes a second click.
    EXPECT_TRUE(f->fCB_Onlyselcted->Checked());
    UiDriver::Check(f->fCB_Onlyselcted, false);
    UiDriver::Click(f->fB_Cancel);
  });
  EXPECT_FALSE(ok);
  EXPECT_THAT(RecordValues(), ElementsAre("", "", "", "", "", ""));
  // What was applied reached the file all the same.
  EXPECT_EQ(Values(), "0|'4mm\u00B2'\n1|'4mm\u00B2'\n2|NULL\n3|NULL\n4|'C'\n5|'NYM-J'\n");
}

TEST_F(MissingParameterDialog, TheNumberEditorRefusesKeysAsTheKindWants) {
  struct Case {
    int kind;
    const char* typed;
    const char* shown;
  } cases[] = {
      {2, ",5", "5"},     {2, "1,,5", "1,5"}, {2, "1.5,3", "1.53"}, {4, "a1b.", "1."},
      {8, "16A", "16"},   {0, "a,b.", "a,b."}, {1, "3", "3"},
  };
  ASSERT_FALSE(Run([&](TDLG_MissingParameter* f) {
    UiDriver::Check(f->fCB_AllDta, true);
    for (const Case& c : cases) {
      UiDriver::Select(f->fcxParameterTyp, c.kind);
      // Emptied so that separators left from the case before do not decide what this one may type.
      f->fcxMaskEdit->SetText(UnicodeString());
      UiDriver::Type(f->fcxMaskEdit, InstallTree::Unicode(c.typed), false);
      EXPECT_EQ(Text(f->fcxMaskEdit->Text()), c.shown) << c.kind << " " << c.typed;
    }
    // The last case left "3" in the field; Backspace must get through the same key filter.
    UiDriver::PressKey(f->fcxMaskEdit, VK_BACK);
    EXPECT_EQ(Text(f->fcxMaskEdit->Text()), "");
    UiDriver::Click(f->fB_Cancel);
  }));
}

TEST_F(MissingParameterDialog, OkAsksWhileValuesAreMissing) {
  struct Case {
    const char* what;
    bool fillAll;
    std::vector<int> answers;  // to the confirmation, in order
    int asked;
  } cases[] = {{"complete", true, {}, 0}, {"No keeps it open, Yes closes", false, {mrNo, mrYes}, 2}};
  // The second case starts with the records the first one filled and is still asked, so values
  // from an earlier run do not count as applied in a new one.
  for (const Case& c : cases) {
    ui.ClearLog();
    for (int a : c.answers) ui.Push(a);
    bool stayedOpen = false;
    EXPECT_TRUE(Run([&](TDLG_MissingParameter* f) {
      if (c.fillAll) {
        UiDriver::Check(f->fCB_AllDta, true);
        for (int kind : {0, 2, 4}) {
          UiDriver::Select(f->fcxParameterTyp, kind);
          UiDriver::Type(f->fcxMaskEdit, u"1");
          UiDriver::Click(f->fsp_refreshData);
        }
        for (int kind : {3, 7}) {
          UiDriver::Select(f->fcxParameterTyp, kind);
          Pick(f->fcxLookupComboBox, kind == 3 ? "16" : "B");
          UiDriver::Click(f->fsp_refreshData);
        }
      }
      UiDriver::Click(f->fB_Ok);
      if (!c.answers.empty()) {
        // After No the form has no modal result yet and stays open; the second click on OK meets
        // the Yes.
        stayedOpen = f->ModalResult() == mrNone;
        UiDriver::Click(f->fB_Ok);
      }
    })) << c.what;
    EXPECT_EQ(int(Boxes().size()), c.asked) << c.what;
    if (!c.answers.empty()) {
      EXPECT_TRUE(stayedOpen);
    }
    if (c.fillAll) {
      EXPECT_THAT(RecordValues(), ElementsAre("1mm\u00B2", "1mm\u00B2", "1mA", "16A", "B", "1"));
    }
  }

  // No records: OK closes at once.
  records.clear();
  ui.ClearLog();
  EXPECT_TRUE(Run([&](TDLG_MissingParameter* f) { UiDriver::Click(f->fB_Ok); }));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MissingParameterDialog, ACancelWhileFillingLeavesTheRowsSoFarAndAnEmptyGrid) {
  // Two steps, so that the row count below is shown to follow the moment of the cancel and is not
  // a fixed number.
  for (int step : {1, 4}) {
    CCancellingDriver cancelling;
    Vcl::ScopedUiDriver scope(&cancelling);
    driver = &cancelling;
    System::Clock::SetManualClock(1000);
    std::unique_ptr<TDLG_PROGRESSBAR> progress(new TDLG_PROGRESSBAR(nullptr));
    cancelling.progress = progress.get();
    cancelling.cancelAtStep = step;
    int gridRows = -1;
    EXPECT_TRUE(Run(
        [&](TDLG_MissingParameter* f) {
          gridRows = f->fcxGridDBDBTableView->DataController()->RecordCount();
          // The column captions are in place even though the filling was broken off.
          EXPECT_EQ(Text(f->fcxViewColumn_Value->Caption()), "Parameter ausw\u00E4hlen");
          UiDriver::Click(f->fB_Ok);  // the rows so far lack values: Yes (first button)
        },
        progress.get()))
        << step;
    EXPECT_TRUE(cancelling.cancelled) << step;
    EXPECT_FALSE(progress->Visible()) << step;
    EXPECT_EQ(gridRows, 0) << step;
    // With the bar at step 4, four rows had been written, and they stay in the table although the
    // grid shows none.
    EXPECT_EQ(Cli("select count(*) from tblRecordTable"), std::to_string(step) + "\n") << step;
    driver = nullptr;
  }
}

TEST_F(MissingParameterDialog, WithoutTemplateItWarnsAndLeavesTheRecords) {
  std::filesystem::remove(tree.tmp().file("Suite/AddIns/database.db"));
  records[0].Value = u"kept";
  EXPECT_FALSE(Run([&](TDLG_MissingParameter* f) { UiDriver::Click(f->fB_Ok); }));
  // The click on OK in the handler was never reached: Execute gave up before showing the form.
  EXPECT_FALSE(shown);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_THAT(Boxes()[0], HasSubstr("database.db"));
  EXPECT_EQ(Text(records[0].Value), "kept");
}

}  // namespace
