/*
 * Drives the result filter dialog through simulated clicks and checks the grid, the SQLite working
 * copy and the list handed back. The fixture starts the add-in shell, writes the language texts
 * and the database template, and builds three results with group numbers 1 to 3. Run hooks a
 * callback to the modal form, executes the dialog on the shared results list and returns its
 * answer. A test then compares the group numbers left in that list, which show both the choice and
 * its order.
 */
#include "addin/dialogs/Qm_dlg_resultfilter.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addin/Qm_testhost.h"
#include "host/awu/Awe_formcreator.h"
#include "host/records/Qhro_all.h"
#include "platform/win/Win_keys.h"
#include "addin/dialogs/Qm_workcopy.h"
#include "testsupport/SqliteCli.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using QUORV_M::CEI_TRI_ResultWithParameter;
using Vcl::UiDriver;

class ResultFilterDialog : public AddInShellTest {
 protected:
  void SetUp() override {
    Start();
    // The host database's language (German) names two measuring codes.
    tree.Write("Suite/AddIns/Data/IDS/AddIn_QUORVATIX_M_de.ids",
               "[IDS]\r\n700020017=Isolationswiderstand\r\n700020016=Niederohmmessung\r\n");
    MakeTemplate();
    db = std::make_unique<QHRO::AwCDatabase>(0);
    MakeResults();
  }
  // The list points to records created by db, so it is emptied before the database goes, and the
  // shell stops last.
  void TearDown() override {
    results.clear();
    db.reset();
    Stop();
  }
  void MakeResults() {
    results.clear();
    auto* circuit = dynamic_cast<QHRO::AwCEI_Circuit*>(db->CreateRecord(QHRO::AwCEI_Circuit::ClassNo));
    ASSERT_NE(circuit, nullptr);
    // The literal is split because a hex escape takes all hex digits that follow, and the c of che
    // is one. The A after the micro sign below is split off for the same reason.
    circuit->SetF_NO("7");
    circuit->SetF_DSGN("Stromkreis K\xFC" "che");
    circuit->Save(true);
    // Three results: one on a host object, one on the tester's node only, one whose code
    // has no text of its own.
    results.push_back(Make(1, 70000, "RISO", "0.5", "M\xB5" "A", circuit));
    results.push_back(Make(2, 70001, "RLO", "1.2", "Ohm", nullptr));
    // This result has no parent object, so the dialog must take number and name from these
    // parameter fields.
    results[1].parameter.parentNo = u"12";
    results[1].parameter.parentName = u"Verteiler \u0141\u00F3d\u017A";
    results.push_back(Make(3, 999999, "Eigene Messung", "230", "V", circuit));
  }

  CEI_TRI_ResultWithParameter Make(int group, int code, const char* dsgn, const char* value, const char* unit,
                                   QHRO::AwAEI_FacilityTreePart* parent) {
    auto* r = dynamic_cast<QHRO::AwCEI_TRI_Result*>(db->CreateRecord(QHRO::AwCEI_TRI_Result::ClassNo));
    EXPECT_NE(r, nullptr);
    r->SetF_DATE(46000);
    r->SetF_TIME(0.5);
    r->SetF_GROUPING_NO(group);
    r->SetF_STD_MEASURING(code);
    r->SetF_DSGN(dsgn);
    r->SetF_VALUE(value);
    r->SetF_UNIT(unit);
    // Without a parent the link stays unset, which leads FillResultTable to its fallback texts.
    if (parent) r->SetObject2(parent);
    CEI_TRI_ResultWithParameter w;
    w.result = r;
    return w;
  }

  // The built template in the add-in's folder.
  void MakeTemplate() { tree.Write("Suite/AddIns/database.db", ReadBytes(QX_ADDIN_DATABASE)); }
  static std::string WorkingCopy() { return Text(QUORV_M::WorkCopyFileName()); }
  static std::string Ticks() {
    // Reads the file from outside the dialog, one line per row, such as 2|0 for an unticked second
    // row.
    return SqliteCli(WorkingCopy(), "select k_id, colDoImport from tblResults order by k_id");
  }
  // The ticks as the open dialog's grid shows them, in the same form.
  static std::string Shown(TDLG_ResultFilter* f) {
    Cxgrid::TcxGridDBDataController* data = f->fcxGridDBDBTableView->DataController();
    std::string out;
    for (int r = 0; r < data->RecordCount(); ++r)
      out += std::to_string(r + 1) + "|" + (bool(data->Values(r, f->fcxViewColDoImport->Index())) ? "1" : "0") + "\n";
    return out;
  }

  // The callback runs while Execute waits in ShowModal, so it has to end by closing the form with
  // OK or Cancel. If the dialog fails before it opens, the callback is not called.
  bool Run(const std::function<void(TDLG_ResultFilter*)>& act) {
    const int id = ui.OnModal(u"TDLG_ResultFilter", [&](TCustomForm* f) { act(static_cast<TDLG_ResultFilter*>(f)); });
    bool ok = false;
    {
      AWE::GAuto_FormPtr<TDLG_ResultFilter> dlg(false);
      ok = dlg->Execute(results);
    }
    ui.Remove(id);
    return ok;
  }
  static void ClickCell(TDLG_ResultFilter* f, int row, Cxgrid::TcxGridDBColumn* column) {
    const System::Types::TRect r = f->fcxGridDBDBTableView->CellBounds(row, column);
    // An empty rectangle means the cell is not on view; the assertion leaves only this helper, not
    // the test.
    ASSERT_FALSE(r.IsEmpty());
    UiDriver::ClickIn(f->fcxGrid, r);
  }
  std::vector<int> Groups() const {
    std::vector<int> out;
    for (const auto& r : results) out.push_back(r.result->GetF_GROUPING_NO());
    return out;
  }

  std::unique_ptr<QHRO::AwCDatabase> db;
  std::vector<CEI_TRI_ResultWithParameter> results;
};

TEST_F(ResultFilterDialog, ClicksToggleOnlyInTheTickColumnAndOkGivesTheTickedInOrder) {
  struct Click {
    int row;
    bool tickColumn;
    const char* ticks;  // tblResults afterwards
  };
  // The steps build on one another. Rows count from 0, so the first click on row 1 turns k_id 2
  // off, and the fourth click turns it on again.
  const Click clicks[] = {
      {1, true, "1|1\n2|0\n3|1\n"},
      {2, false, "1|1\n2|0\n3|1\n"},  // designation column: nothing
      {0, false, "1|1\n2|0\n3|1\n"},
      {1, true, "1|1\n2|1\n3|1\n"},
      {0, true, "1|0\n2|1\n3|1\n"},
  };
  ASSERT_TRUE(Run([&](TDLG_ResultFilter* f) {
    EXPECT_EQ(Shown(f), "1|1\n2|1\n3|1\n");
    for (const Click& c : clicks) {
      ClickCell(f, c.row, c.tickColumn ? f->fcxViewColDoImport : f->fcxViewColResultDsg);
      EXPECT_EQ(Shown(f), c.ticks) << "row " << c.row << (c.tickColumn ? " tick" : " designation");
      // The focus must follow the click in either column, because the toggle takes the row number
      // from the focused record.
      EXPECT_EQ(f->fcxGridDBDBTableView->DataController()->FocusedRowIndex(), c.row);
    }
    EXPECT_TRUE(UiDriver::Grab(f, u"resultfilter.png"));
    UiDriver::Click(f->fB_Ok);
  }));
  // Only the first result ended up unticked, so groups 2 and 3 remain.
  EXPECT_THAT(Groups(), ElementsAre(2, 3));
  EXPECT_EQ(Ticks(), "1|0\n2|1\n3|1\n");
}

TEST_F(ResultFilterDialog, DeselectAllThenTwoTicksGiveThoseTwoInTheirOrder) {
  ASSERT_TRUE(Run([&](TDLG_ResultFilter* f) {
    UiDriver::Click(f->fBt_DeselctAll);
    EXPECT_EQ(Shown(f), "1|0\n2|0\n3|0\n");
    // The toggle decides by this text, so an unticked cell has to read False rather than be blank.
    EXPECT_EQ(Text(f->fcxGridDBDBTableView->DataController()->DisplayTexts(0, f->fcxViewColDoImport->Index())),
              "False");
    // Ticked from the bottom up, yet the list comes back as 1, 3: the order of the clicks does not
    // count.
    ClickCell(f, 2, f->fcxViewColDoImport);
    ClickCell(f, 0, f->fcxViewColDoImport);
    UiDriver::Click(f->fB_Ok);
  }));
  EXPECT_THAT(Groups(), ElementsAre(1, 3));
}

TEST_F(ResultFilterDialog, CancelAndOkWithoutTicksLeaveTheListEmpty) {
  struct Case {
    const char* what;
    bool deselect, ok, result;
  } cases[] = {{"cancel", false, false, false}, {"cancel after unticking", true, false, false},
               {"ok without ticks", true, true, true}};
  for (const Case& c : cases) {
    // Each pass leaves the list empty, so it is filled anew for the next case.
    MakeResults();
    EXPECT_EQ(Run([&](TDLG_ResultFilter* f) {
                if (c.deselect) UiDriver::Click(f->fBt_DeselctAll);
                UiDriver::Click(c.ok ? f->fB_Ok : f->fB_Cancel);
              }),
              c.result)
        << c.what;
    // The list is empty in all three cases; only the return value tells OK without ticks from
    // Cancel.
    EXPECT_TRUE(results.empty()) << c.what;
  }
}

TEST_F(ResultFilterDialog, WithoutTemplateItWarnsNamingTheFileAndKeepsTheList) {
  // Opening the working copy now fails, which happens before ShowModal, so the callback must not
  // run.
  std::filesystem::remove(tree.tmp().file("Suite/AddIns/database.db"));
  bool shown = false;
  EXPECT_FALSE(Run([&](TDLG_ResultFilter*) { shown = true; }));
  EXPECT_FALSE(shown);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_THAT(Boxes()[0], HasSubstr("database.db"));
  // All three results are back in their places, although Execute had emptied the list at the
  // start.
  EXPECT_THAT(Groups(), ElementsAre(1, 2, 3));
}

TEST_F(ResultFilterDialog, RowsShowObjectOrNodeTextsAndCodeOrOwnDesignation) {
  std::string count;
  ASSERT_TRUE(Run([&](TDLG_ResultFilter* f) {
    // The designed caption is Importieren, so Import proves that SetupFields put the translated
    // text in its place.
    EXPECT_EQ(Text(f->fcxViewColDoImport->Caption()), "Import");
    EXPECT_EQ(Text(f->fcxViewColUnit->Caption()), "Unit");
    UiDriver::Click(f->fBtn_CountRecords);
    UiDriver::PressKey(f, VK_F1);
    UiDriver::Click(f->fB_Ok);
  }));
  EXPECT_EQ(Boxes().size(), 1u);
  // EXPECT_EQ does not stop the test, so the index below needs its own guard against an empty
  // list.
  if (!Boxes().empty()) {
    EXPECT_EQ(Boxes()[0], "Number of records:\n3");
  }
  // F1 was pressed once and asks for help with context 0.
  EXPECT_THAT(addIn->HelpContexts, ElementsAre(0));
  const std::string rows = SqliteCli(WorkingCopy(),
                                     "select colNumber, colGroupNo, colParentNo, colParentDsg, colResultDsg, "
                                     "colResultValue, colUnit from tblResults order by k_id");
  // Row 1 takes its texts from the circuit and the measuring code, row 2 takes number and name
  // from the parameter, and row 3 shows its own designation because code 999999 has no text.
  EXPECT_EQ(rows,
            "1|1|7|Stromkreis K\u00FCche|Isolationswiderstand|0.5|M\u00B5A\n"
            "2|2|12|Verteiler \u0141\u00F3d\u017A|Niederohmmessung|1.2|Ohm\n"
            "3|3|7|Stromkreis K\u00FCche|Eigene Messung|230|V\n");
}

}  // namespace
