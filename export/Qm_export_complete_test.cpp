// Completion of missing values (standard parameters, the dialog's values, the history and
// write-back questions) and the write-back of a node into the host's records.
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "addin/Qm_dlg_settings.h"
#include "addin/dialogs/Qm_dlg_missingparameter.h"
#include "export/Qm_export_testhost.h"
#include "tester/model/Str_nodes.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using QUORV_M::CMissingParameter;
using Vcl::UiDriver;

// The kind numbers are those of EParameterKind, while types 4, 5 and 7 match the RCD, circuit and
// equipment nodes of the fixture. Leaving out the value gives a row the user has not filled, which
// ApplyDialogParameters skips.
CMissingParameter Missing(const char* dbno, int type, int kind, int64_t facility = 77, const char* value = "") {
  CMissingParameter p;
  p.ObjectDBNo = UnicodeString(dbno);
  p.ObjectType = type;
  p.ParameterType = kind;
  p.FacilityId = facility;
  p.Value = InstallTree::Unicode(value);
  return p;
}
std::string Str(const AnsiString& text) { return Text(UnicodeString(text)); }

// Works on nodes built by hand rather than collected from the host, so each test decides which
// texts are empty and which still need normalising. An entry finds its node by type and dbno
// together.
class CompleteTest : public QxTest::ExportTest {
 protected:
  // The host has to run before the export object is made, because that object holds a link to it;
  // TearDown undoes the two in reverse.
  void SetUp() override {
    ExportTest::SetUp();
    Start();
    runHolder = std::make_unique<QUORV_M::CExport>();
    run = runHolder.get();
    Tester("Q724A");
    rcd = Add<QUORV_M::CStr_RCD>("11");
    circuit = Add<QUORV_M::CStr_CIRCUIT>("12");
    // The comma and the "<" are there for Normalise: "2,5" has to end as "2.5" and "<5s" as
    // "&lt;5s", though some tests have no entry for those two kinds.
    circuit->crosssection = "2,5";
    circuit->characteristic = "gL/gG <5s";
    equipment = Add<QUORV_M::CStr_ELECTRICALEQUIPMENT>("13");
    equipment->crosssection = "4,0";
    // A second circuit that shows whether a change stays with the nodes named by an entry: its
    // "6,0" must survive when no entry has dbno 14.
    other = Add<QUORV_M::CStr_CIRCUIT>("14");
    other->crosssection = "6,0";
  }
  // The database list and the test share the raw pointer, so a test can read a node's texts after
  // the export has changed them through the list.
  template <class T>
  T* Add(const char* dbno) {
    T* node = new T(nullptr);
    node->dbno = dbno;
    db.nodes.push_back(node);
    return node;
  }
  // Expected box texts are looked up by id, so the tests do not repeat the wording.
  static std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }
  // The missing-parameter dialog's template database beside the add-in.
  void InstallWorkCopyTemplate() {
    // Taken from the folder of the built module and put into the test's own installation tree,
    // where the dialog expects it.
    const std::string from = (std::filesystem::path(QX_ADDIN_MODULE).parent_path() / "database.db").string();
    tree.Write("Suite/AddIns/database.db", ReadBytes(from));
  }
  // Joins the texts of kinds 3, 4, 5 and 6 in that order. Empty texts keep their bars, so an
  // untouched empty RCD reads "|||".
  std::string Rcd() const {
    return Str(rcd->nominalcurrent) + "|" + Str(rcd->nominalfaultcurrent) + "|" + Str(rcd->type) + "|" +
           Str(rcd->characteristic);
  }
  // The order is kinds 0, 1, 2, 7 and 8; "|3|6.0||" therefore means a conductor count of 3, a
  // cross section of 6.0 and nothing else.
  std::string Circuit(QUORV_M::CStr_CIRCUIT* c) const {
    return Str(c->typeofconduction) + "|" + Str(c->numberofconduction) + "|" + Str(c->crosssection) + "|" +
           Str(c->characteristic) + "|" + Str(c->nominalcurrent);
  }
  std::string Equipment() const {
    return Str(equipment->typeofconduction) + "|" + Str(equipment->numberofconduction) + "|" +
           Str(equipment->crosssection);
  }

  void TearDown() override {
    // The export's host link goes before the host.
    runHolder.reset();
    ExportTest::TearDown();
  }

  // Made once the host runs.
  std::unique_ptr<QUORV_M::CExport> runHolder;
  // Borrowed from runHolder, so it must not be used once TearDown has reset the holder.
  QUORV_M::CExport* run = nullptr;
  QUORV_M::CDatabaseObject db;
  QUORV_M::CStr_RCD* rcd = nullptr;
  QUORV_M::CStr_CIRCUIT* circuit = nullptr;
  QUORV_M::CStr_ELECTRICALEQUIPMENT* equipment = nullptr;
  QUORV_M::CStr_CIRCUIT* other = nullptr;
};

TEST_F(CompleteTest, StandardParametersFillTheKindsOfEachObjectWithTheirUnits) {
  // The settings map holds just what differs from the three values set at the start of each case;
  // the other expected texts, such as 30mA or NYM-J, come from settings this test leaves alone.
  struct Case {
    const char* what;
    std::map<std::string, std::string> settings;
    std::string rcd, circuit, equipment;
  } cases[] = {
      {"defaults", {}, "25A|30mA|A|RCD", "NYM-J|3|2.5|gL/gG &lt;5s|16A", "||1.5mm\u00B2"},
      {"changed",
       {{"RCD nominal current", "40"}, {"Circuit nominal current", "20"}, {"Equ. cross section", "2.5"}},
       "40A|30mA|A|RCD",
       "NYM-J|3|2.5|gL/gG &lt;5s|20A",
       "||2.5mm\u00B2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The three values are set anew before the overrides, so a change made by one case cannot
    // reach the next.
    Settings([&](QUORV_M::CIniFile& s) {
      s.FRcdNominalCurrent = u"25";
      s.FCircuitNominalCurrent = u"16";
      s.FEquCrossSection = u"1.5";
      for (const auto& [key, value] : c.settings) {
        const UnicodeString v = InstallTree::Unicode(value);
        if (key == "RCD nominal current") s.FRcdNominalCurrent = v;
        if (key == "Circuit nominal current") s.FCircuitNominalCurrent = v;
        if (key == "Equ. cross section") s.FEquCrossSection = v;
      }
      // The fields are assigned directly and not through a setter, so the modified flag has to be
      // raised by hand.
      s.FModified = true;
    });
    // The nodes outlive the case, so the texts are put back; otherwise results of the first case
    // could pass for those of the second.
    rcd->nominalcurrent = rcd->nominalfaultcurrent = rcd->type = rcd->characteristic = "";
    circuit->typeofconduction = circuit->numberofconduction = circuit->nominalcurrent = "";
    circuit->crosssection = "2,5";
    circuit->characteristic = "gL/gG <5s";
    equipment->crosssection = "";
    // Circuit 12 has no entry for its cross section (2) or characteristic (7). Their expected
    // "2.5" and "&lt;5s" therefore come from Normalise alone, which runs once per entry, here
    // three times, and must not escape an already escaped text again.
    run->MissingParameters = {
        Missing("11", 4, 3), Missing("11", 4, 4), Missing("11", 4, 5), Missing("11", 4, 6),
        Missing("11", 4, 0),   // no RCD text for kind 0
        Missing("12", 5, 0), Missing("12", 5, 1), Missing("12", 5, 8),
        Missing("13", 7, 2),
        Missing("12", 4, 3),   // no RCD of that dbno
        Missing("99", 5, 0),   // no longer in the database
    };
    run->ApplyStandardParameters(db);
    // The settings hold bare numbers and StandardValue appends the unit: "25" becomes "25A", while
    // the RCD type and kind are taken over as they are.
    EXPECT_EQ(Rcd(), c.rcd);
    EXPECT_EQ(Circuit(circuit), InstallTree::Unicode(c.circuit).ToUtf8());
    EXPECT_EQ(Equipment(), c.equipment);
    // No entry names dbno 14, so Normalise never sees this circuit and the comma stays.
    EXPECT_EQ(Str(other->crosssection), "6,0");
  }
}

TEST_F(CompleteTest, DialogValuesGoIntoTheNodesAndCircuitsAreNormalised) {
  // Normalise handles circuits and equipment but not RCDs, so these angle brackets must come
  // through unescaped.
  rcd->characteristic = "<RCD>";
  // Present beforehand so that the row with the empty value below has a text to lose: "40A" must
  // still be there afterwards.
  rcd->nominalcurrent = "40A";
  circuit->characteristic = "";
  run->MissingParameters = {
      Missing("11", 4, 4, 77, "30mA"),
      Missing("11", 4, 3, 77, ""),  // left without a value: the node keeps its text
      Missing("12", 5, 7, 77, "gL/gG <5s"),
      Missing("12", 5, 8, 77, "16A"),
      Missing("13", 7, 1, 77, "5"),
      Missing("14", 5, 1, 77, "3"),  // a kind 1 entry still mends the cross section
  };
  run->ApplyDialogParameters(db);
  EXPECT_EQ(Rcd(), "40A|30mA||<RCD>");
  EXPECT_EQ(Circuit(circuit), "||2.5|gL/gG &lt;5s|16A");
  // The single entry is for the conductor count, yet "4,0" also turns into "4.0", because
  // Normalise follows each entry that finds its node, whatever the kind.
  EXPECT_EQ(Equipment(), "|5|4.0");
  EXPECT_EQ(Circuit(other), "|3|6.0||");
}

// The completion's questions and dialogs, answered in turn.
class CompletionFlow : public CompleteTest {
 protected:
  // The modal handlers stand in for the user: each notes that its dialog was opened and then
  // presses a button. They read settingsOk, dialogOk and values when the dialog opens, so a test
  // can change these between two calls.
  void SetUp() override {
    CompleteTest::SetUp();
    InstallWorkCopyTemplate();
    ui.OnModal(u"TDLG_Settings", [this](TCustomForm* f) {
      auto* d = static_cast<TDLG_Settings*>(f);
      // Records the active page and whether the first tab is visible, which tells the settings
      // dialog opened for the standard parameters from one showing all its pages.
      shown.push_back("settings page " + std::to_string(d->PageControl1->ActivePageIndex()) +
                      (d->TabSheet1->TabVisible() ? " all" : " standard only"));
      UiDriver::Click(settingsOk ? d->fcxBtn_OK : d->fcxBtn_Cancel);
    });
    ui.OnModal(u"TDLG_MissingParameter", [this](TCustomForm* f) {
      auto* d = static_cast<TDLG_MissingParameter*>(f);
      shown.push_back("missing " + std::to_string(d->Records().size()));
      // Cancel is pressed before any value is applied, so the entries stay empty as well.
      if (!dialogOk) {
        UiDriver::Click(d->fB_Cancel);
        return;
      }
      for (size_t i = 0; i < d->Records().size(); ++i) {
        const auto& r = d->Records()[i];
        const auto v = values.find(r.ParameterType);
        // A kind missing from the map gets "gL/gG <5s" for the characteristic and "25" otherwise.
        // The value goes in without a unit; the tests expect "25A" in the node although
        // ApplyDialogParameters copies entry.Value unchanged, so the unit is added on the dialog's
        // side.
        d->ApplyValue(r.ParameterType, int(i), v != values.end() ? v->second : r.ParameterType == 7 ? u"gL/gG <5s" : u"25");
      }
      UiDriver::Click(d->fB_Ok);
    });
    // Three entries over two installations, 77 and 78, so that one installation occurs twice and
    // the history must still treat it once.
    run->MissingParameters = {Missing("11", 4, 3, 77), Missing("12", 5, 7, 78), Missing("12", 5, 8, 78)};
  }
  // Fetches the boxes straight after the call, so the list holds what this run showed. When the
  // completion throws, the boxes are not fetched.
  bool Complete() {
    const bool r = run->CompleteMissingParameters(db);
    boxes = TakeBoxes();
    return r;
  }
  bool settingsOk = true;
  bool dialogOk = true;
  std::map<int, UnicodeString> values;  // the dialog's value by kind
  // shown grows over several calls and has to be cleared between cases, while Complete replaces
  // boxes each time.
  std::vector<std::string> shown, boxes;
};

TEST_F(CompletionFlow, StandardParametersAfterTheSettingsDialogAndNeverWrittenBack) {
  // With the history question off, the standard path asks nothing at all, so no answer is queued
  // and no box may appear.
  Settings([](QUORV_M::CIniFile& s) {
    s.SetMissingParameter(true);
    s.SetDisplayAddToHistoryQuery(false);
  });
  EXPECT_TRUE(Complete());
  EXPECT_THAT(shown, ElementsAre("settings page 3 standard only"));
  EXPECT_THAT(boxes, IsEmpty());
  EXPECT_EQ(Str(rcd->nominalcurrent), "25A");
  EXPECT_EQ(Str(circuit->nominalcurrent), "16A");
  // The standard path returns before the write-back question, so the flag keeps its initial false.
  EXPECT_FALSE(run->WriteBackWanted);

  // Cancel: the export ends, nothing is applied.
  rcd->nominalcurrent = "";
  settingsOk = false;
  try {
    // Called directly because the exception is what is being tested. It is thrown before
    // ApplyStandardParameters, so the emptied RCD text must stay empty.
    run->CompleteMissingParameters(db);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(Text(e.Message), "END_OF_EXPORT");
  }
  EXPECT_EQ(Str(rcd->nominalcurrent), "");
}

TEST_F(CompletionFlow, DialogValuesThenTheWriteBackQuestion) {
  Settings([](QUORV_M::CIniFile& s) { s.SetDisplayAddToHistoryQuery(false); });
  // An answer of 0 means the question must not appear: cancelling the dialog returns false before
  // it is reached.
  struct Case {
    bool dialogOk;
    int answer;  // to the write-back question; 0: not asked
    bool result, writeBack;
    std::string rcd;
  } cases[] = {
      {true, Vcl::kIDYES, true, true, "25A|||"},
      {true, Vcl::kIDNO, true, false, "25A|||"},
      {false, 0, false, false, "|||"},
  };
  for (const Case& c : cases) {
    rcd->nominalcurrent = "";
    circuit->characteristic = "";
    // The completion sets this flag on Yes but does not clear it on No, so a leftover true from
    // the first case would spoil the second.
    run->WriteBackWanted = false;
    // The dialog leaves its values in these entries, where ApplyDialogParameters reads them;
    // without clearing, they would carry over to the next case.
    for (auto& p : run->MissingParameters) p.Value = UnicodeString();
    dialogOk = c.dialogOk;
    shown.clear();
    if (c.answer) ui.Push(c.answer);
    EXPECT_EQ(Complete(), c.result);
    EXPECT_THAT(shown, ElementsAre("missing 3"));
    EXPECT_EQ(boxes, c.answer ? std::vector<std::string>{T(300020027)} : std::vector<std::string>{});
    EXPECT_EQ(run->WriteBackWanted, c.writeBack);
    EXPECT_EQ(Rcd(), c.rcd);
    // The dialog supplied "gL/gG <5s"; the escaped form shows that Normalise ran after the value
    // was stored.
    EXPECT_EQ(Str(circuit->characteristic), c.dialogOk ? "gL/gG &lt;5s" : "");
  }
}

TEST_F(CompletionFlow, HistoryQuestionByTheNumberCollectedAndOneEntryPerInstallation) {
  struct Case {
    const char* what;
    bool display;
    int collected;
    int answer;  // 0: not asked
    std::vector<int64_t> done;
  } cases[] = {
      {"one installation, Yes", true, 1, Vcl::kIDYES, {77, 78}},
      {"more, No", true, 2, Vcl::kIDNO, {}},
      {"question off", false, 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings([&](QUORV_M::CIniFile& s) { s.SetDisplayAddToHistoryQuery(c.display); });
    run->CollectedCount = c.collected;
    // Installations already listed here are skipped, so the list must be empty for a case to show
    // its own entries.
    run->HistoryDone.clear();
    // Answers are used in the order they are queued, and the history question comes before the one
    // about the write-back.
    if (c.answer) ui.Push(c.answer);
    ui.Push(Vcl::kIDNO);  // no write-back
    EXPECT_TRUE(Complete());
    std::vector<std::string> expected;
    // The wording follows CollectedCount and not the number of entries: 1 gives the singular text
    // even though two installations are affected.
    if (c.answer) expected.push_back(T(c.collected == 1 ? 700020245 : 700020246));
    expected.push_back(T(300020027));
    EXPECT_EQ(boxes, expected);
    std::vector<int64_t> done;
    for (const auto& [id, value] : run->HistoryDone) done.push_back(id);
    // An id is marked as done whether or not GetRecord finds the installation, which is why 77 and
    // 78 appear although this test loads no records.
    EXPECT_EQ(done, c.done);
  }
}

// Cancelling either dialog makes the collection return false, but by different routes: the
// settings dialog ends the export through an exception, which surfaces as a message box, while the
// missing-value dialog just returns false without one.
TEST_F(CompletionFlow, ItsOutcomeIsTheCollectionsAndACancelOfTheSettingsEndsTheExport) {
  Load(R"({"none": "Standard", "records": [
    {"table": "CUSTOMER", "key": "c", "CUST_NO": "3001", "F_ACRONYM": "FLOW"},
    {"table": "EI_FACILITY", "key": "f", "CUST_ID": {"ref": "c"}, "F_DSGN": "Depot", "K_CUR_TREE_ID": {"ref": "t"}},
    {"table": "EI_FACILITY_TREE", "key": "t", "K_FACILITY_ID": {"ref": "f"}, "F_DSGN": "Test"}]})");
  // The import information dialog also opens during a collection and is confirmed here so that the
  // run gets as far as the completion.
  ui.OnModal(u"TDLG_ImportInfo", [](TCustomForm* f) { UiDriver::CloseModal(f, mrOk); });
  struct Case {
    const char* what;
    bool standard, settingsOk, dialogOk, result;
    std::vector<std::string> boxes;
  } cases[] = {
      {"settings cancelled", true, false, true, false, {T(300030207)}},
      {"settings confirmed", true, true, true, true, {}},
      {"dialog cancelled", false, true, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings([&](QUORV_M::CIniFile& s) {
      s.SetMissingParameter(c.standard);
      s.SetDisplayAddToHistoryQuery(false);
    });
    settingsOk = c.settingsOk;
    dialogOk = c.dialogOk;
    shown.clear();
    QUORV_M::CDatabaseObject collected;
    EXPECT_EQ(run->CollectInstallations(collected), c.result);
    EXPECT_EQ(TakeBoxes(), c.boxes);
    // One dialog per case: the setting decides between the settings dialog and the missing-value
    // dialog, and the other must not follow.
    EXPECT_EQ(shown.size(), 1u);
  }
}

TEST_F(CompletionFlow, AHistoryEntryThatFailsEndsTheCollectionWithItsMessage) {
  Load(R"({"none": "Standard", "records": [
    {"table": "CUSTOMER", "key": "c", "CUST_NO": "3002", "F_ACRONYM": "FAIL"},
    {"table": "EI_FACILITY", "key": "f", "CUST_ID": {"ref": "c"}, "F_DSGN": "Depot", "K_CUR_TREE_ID": {"ref": "t"}},
    {"table": "EI_FACILITY_TREE", "key": "t", "K_FACILITY_ID": {"ref": "f"}, "F_DSGN": "Test"}]})");
  ui.OnModal(u"TDLG_ImportInfo", [](TCustomForm* f) { UiDriver::CloseModal(f, mrOk); });
  // The entry needs the real key of the loaded installation, because the history code looks the
  // record up by it; an unknown key would be passed over and nothing could fail.
  run->MissingParameters = {Missing("11", 4, 3, std::stoll(Query("SELECT K_ID FROM EI_FACILITY")))};
  const std::string before = Dump();
  Tavero::TestHooks().DupCurTreeFailures = 2;  // no copy of the tree
  ui.Push(Vcl::kIDYES);
  QUORV_M::CDatabaseObject collected;
  EXPECT_FALSE(run->CollectInstallations(collected));
  const std::vector<std::string> shownBoxes = TakeBoxes();
  // The first box is the history question, the second the error message, which has to name the
  // installation by its quoted number.
  ASSERT_EQ(shownBoxes.size(), 2u);
  EXPECT_EQ(shownBoxes[0], T(700020245));
  const std::string number = Query("SELECT F_NO FROM EI_FACILITY");
  EXPECT_NE(shownBoxes[1].find("\"" + number + "\""), std::string::npos) << shownBoxes[1];
  EXPECT_THAT(shown, IsEmpty());  // neither dialog after it
  // The failed history entry must leave no trace in the host's records.
  EXPECT_EQ(Dump(), before);
}

TEST_F(CompletionFlow, HistoryYesGivesEachAffectedInstallationOneEntryBeforeAnyWriteBack) {
  Load(R"({"none": "Standard", "records": [
    {"table": "CUSTOMER", "key": "c", "CUST_NO": "4001", "F_ACRONYM": "HIST"},
    {"table": "EI_FACILITY", "key": "f", "CUST_ID": {"ref": "c"}, "F_DSGN": "North", "K_CUR_TREE_ID": {"ref": "t"}},
    {"table": "EI_FACILITY_TREE", "key": "t", "K_FACILITY_ID": {"ref": "f"}, "F_DSGN": "Test"},
    {"table": "EI_FACILITY", "key": "g", "CUST_ID": {"ref": "c"}, "F_DSGN": "South", "K_CUR_TREE_ID": {"ref": "u"}},
    {"table": "EI_FACILITY_TREE", "key": "u", "K_FACILITY_ID": {"ref": "g"}, "F_DSGN": "Test"},
    {"table": "EI_FACILITY", "key": "h", "CUST_ID": {"ref": "c"}, "F_DSGN": "Idle", "K_CUR_TREE_ID": {"ref": "v"}},
    {"table": "EI_FACILITY_TREE", "key": "v", "K_FACILITY_ID": {"ref": "h"}, "F_DSGN": "Test"}]})");
  const int64_t north = std::stoll(Query("SELECT K_ID FROM EI_FACILITY WHERE F_DSGN = 'North'"));
  const int64_t south = std::stoll(Query("SELECT K_ID FROM EI_FACILITY WHERE F_DSGN = 'South'"));
  // North occurs twice and South once, with Idle in no entry. The expected tree counts are
  // therefore 2, 2 and 1; a second history entry for North would give it 3.
  run->MissingParameters = {Missing("11", 4, 3, north), Missing("12", 5, 7, south), Missing("12", 5, 8, north)};
  run->CollectedCount = 2;
  ui.Push(Vcl::kIDYES);  // history
  ui.Push(Vcl::kIDNO);   // no write-back
  ASSERT_TRUE(Complete());
  EXPECT_THAT(boxes, ElementsAre(T(700020246), T(300020027)));
  // Two trees for each affected installation; the first keeps the dated comment, the copy is current.
  const std::string comment = ": " + Text(QUORV_M::Ci18nDB().GetString(700020249));
  for (const char* name : {"North", "South"}) {
    SCOPED_TRACE(name);
    const std::string f = Query(std::string("SELECT K_ID FROM EI_FACILITY WHERE F_DSGN = '") + name + "'");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM EI_FACILITY_TREE WHERE K_FACILITY_ID = " + f), "2");
    // The copy is made later and gets the higher key, so the smallest key is the tree that existed
    // before.
    const std::string old = Query("SELECT MIN(K_ID) FROM EI_FACILITY_TREE WHERE K_FACILITY_ID = " + f);
    const std::string oldComment = Query("SELECT F_COMMENT FROM EI_FACILITY_TREE WHERE K_ID = " + old);
    // The stored comment must be longer than the fixed ending, which proves that something stands
    // in front of it without tying the test to the current date.
    EXPECT_GT(oldComment.size(), comment.size());
    EXPECT_EQ(oldComment.substr(oldComment.size() - comment.size()), comment);
    EXPECT_NE(Query("SELECT K_CUR_TREE_ID FROM EI_FACILITY WHERE K_ID = " + f), old);
  }
  EXPECT_EQ(Query("SELECT COUNT(*) FROM EI_FACILITY_TREE t JOIN EI_FACILITY f ON f.K_ID = t.K_FACILITY_ID "
                  "WHERE f.F_DSGN = 'Idle'"),
            "1");
}

TEST_F(CompletionFlow, CollectedValuesCompletedByTheDialogAreWrittenBackOnlyAfterYes) {
  Load(R"({"none": "Standard", "records": [
    {"table": "CUSTOMER", "key": "c", "CUST_NO": "5001", "F_ACRONYM": "FULL"},
    {"table": "EI_RCD_TYPE", "key": "rn", "none": true},
    {"table": "EI_FACILITY", "key": "f", "CUST_ID": {"ref": "c"}, "F_DSGN": "Works", "K_CUR_TREE_ID": {"ref": "t"}},
    {"table": "EI_FACILITY_TREE", "key": "t", "K_FACILITY_ID": {"ref": "f"}, "F_DSGN": "Test", "F_COMMENT": "before"},
    {"table": "EI_DISTRIBUTOR", "key": "d", "F_NO": "1", "K_FACILITY_TREE_ID": {"ref": "t"}, "F_DSGN": "HV"},
    {"table": "EI_RCD", "key": "r", "F_NO": "1", "K_FACILITY_TREE_ID": {"ref": "t"}, "F_DSGN": "FI",
     "K_TYPE_ID": {"ref": "rn"}, "K_DISTRIBUTOR_ID": {"ref": "d"}},
    {"table": "EI_CIRCUIT", "key": "k", "F_NO": "1", "K_FACILITY_TREE_ID": {"ref": "t"}, "F_DSGN": "Light",
     "K_DISTRIBUTOR_ID": {"ref": "d"}}]})");
  Settings([](QUORV_M::CIniFile& s) { s.SetDisplayAddToHistoryQuery(false); });
  ui.OnModal(u"TDLG_ImportInfo", [](TCustomForm* f) { UiDriver::CloseModal(f, mrOk); });
  // One value for each kind from 0 to 8, without units, so that no row falls back to the handler's
  // defaults.
  values = {{0, u"NYM-J"}, {1, u"3"}, {2, u"1.5"}, {3, u"25"}, {4, u"30"},
            {5, u"A"},     {6, u"RCD"}, {7, u"B"},  {8, u"16"}};
  // No has to come first: it must leave the records untouched, whereas Yes fills them and the
  // second collection would then find nothing missing.
  for (int answer : {Vcl::kIDNO, Vcl::kIDYES}) {
    SCOPED_TRACE(answer == Vcl::kIDYES ? "Yes" : "No");
    const std::string before = Dump();
    // A new export for each pass, so that neither the entries nor the write-back flag of the first
    // pass reach the second.
    QUORV_M::CExport fresh;
    QUORV_M::CDatabaseObject collected;
    ui.Push(answer);
    ASSERT_TRUE(fresh.CollectInstallations(collected));
    // Four kinds for the RCD and five for the circuit.
    EXPECT_EQ(fresh.MissingParameters.size(), 9u);
    EXPECT_EQ(fresh.WriteBackWanted, answer == Vcl::kIDYES);
    // As the document build does it.
    for (QUORV_M::CStr_DBBase* node : collected.nodes)
      if (node->missingParameters && fresh.WriteBackWanted) fresh.WriteBackNode(node);
    if (answer == Vcl::kIDNO) {
      EXPECT_EQ(Dump(), before);
      continue;
    }
    EXPECT_EQ(Query("SELECT t.F_I_N || '|' || t.F_I_DELTA_N FROM EI_RCD r JOIN EI_RCD_TYPE t ON t.K_ID = r.K_TYPE_ID"),
              "25|30");
    // The host stores the cross section with a comma and the current without a unit, so the node's
    // "1.5" comes back as "1,5" and "16A" as 16.
    EXPECT_EQ(Query("SELECT c.F_CABLE_DSGN || '|' || c.F_LEAD_COUNT || '|' || c.F_LEAD_CROSS_SECTION || '|' || o.F_I_N "
                    "FROM EI_CIRCUIT k JOIN EI_CABLE_TYPE c ON c.K_ID = k.K_CABLE_TYPE_ID "
                    "JOIN EI_OCP_TYPE o ON o.K_ID = k.K_OCP_TYPE_ID"),
              "NYM-J|3|1,5|16");
    // quote() tells an empty text from NULL: the old comment "before" must have become an empty
    // text.
    EXPECT_EQ(Query("SELECT quote(F_COMMENT) FROM EI_FACILITY_TREE"), "''");
  }
}

// Host records of the write-back: one installation per failing case, each with an old tree
// holding the objects (commented) and a newer current one; cable and protective-device types
// that the nodes' values find.
std::string WriteBackRecords(int installations) {
  // The types are shared by all installations and stand first. The cable and protective-device
  // types match the values of FillCircuit, so a lookup finds them and has no need to save a new
  // one, which the tests that count saves depend on.
  std::string out = R"({"none": "Standard", "records": [
    {"table": "CUSTOMER", "key": "c", "CUST_NO": "2001", "F_ACRONYM": "WB"},
    {"table": "EI_CABLE_TYPE", "key": "nym", "F_DSGN": "NYM-J 3x1,5", "F_CABLE_DSGN": "NYM-J", "F_LEAD_COUNT": 3,
     "F_LEAD_CROSS_SECTION": "1,5"},
    {"table": "EI_OCP_CHARACTERISTIC", "key": "chB", "F_DSGN": "B"},
    {"table": "EI_OCP_TYPE", "key": "b16", "F_DSGN": "B16", "F_I_N": "16", "K_OCP_CHARACTERISTIC_ID": {"ref": "chB"}},
    {"table": "EI_RCD_TYPE", "key": "rn", "none": true})";
  // Each key carries the installation's number so that references stay within it. Every block
  // starts with a comma because it follows an earlier record, and the closing brackets are added
  // after the loop, so the text is also complete for zero installations.
  for (int i = 0; i < installations; ++i) {
    const std::string n = std::to_string(i);
    out += R"(,
    {"table": "EI_FACILITY", "key": "f)" + n + R"(", "CUST_ID": {"ref": "c"}, "F_DSGN": "Plant )" + n +
           R"(", "K_CUR_TREE_ID": {"ref": "new)" + n + R"("}},
    {"table": "EI_FACILITY_TREE", "key": "old)" + n + R"(", "K_FACILITY_ID": {"ref": "f)" + n +
           R"("}, "F_DSGN": "Old", "F_COMMENT": "kept"},
    {"table": "EI_FACILITY_TREE", "key": "new)" + n + R"(", "K_FACILITY_ID": {"ref": "f)" + n +
           R"("}, "F_DSGN": "New"},
    {"table": "EI_DISTRIBUTOR", "key": "d)" + n + R"(", "K_FACILITY_TREE_ID": {"ref": "old)" + n +
           R"("}, "F_DSGN": "HV"},
    {"table": "EI_RCD", "key": "r)" + n + R"(", "K_FACILITY_TREE_ID": {"ref": "old)" + n + R"("}, "F_DSGN": "FI )" +
           n + R"(", "K_TYPE_ID": {"ref": "rn"}, "K_DISTRIBUTOR_ID": {"ref": "d)" + n + R"("}},
    {"table": "EI_CIRCUIT", "key": "k)" + n + R"(", "K_FACILITY_TREE_ID": {"ref": "old)" + n +
           R"("}, "F_DSGN": "Light )" + n + R"(", "K_DISTRIBUTOR_ID": {"ref": "d)" + n + R"("}},
    {"table": "EI_CIRCUIT", "key": "n)" + n + R"(", "K_FACILITY_TREE_ID": {"ref": "old)" + n +
           R"("}, "F_DSGN": "Next )" + n + R"(", "K_DISTRIBUTOR_ID": {"ref": "d)" + n + R"("}},
    {"table": "EI_EQUIPMENT", "key": "e)" + n + R"(", "K_FACILITY_TREE_ID": {"ref": "old)" + n +
           R"("}, "F_DSGN": "Oven )" + n + R"(", "K_CIRCUIT_ID": {"ref": "k)" + n + R"("}, "F_COUNT": 1})";
  }
  return out + "\n]}";
}

// The nodes here live on the stack and are passed straight to WriteBackNode; their dbno, filled
// with a key from the loaded records, is what ties them to the host.
class WriteBack : public QxTest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    Start();
    runHolder = std::make_unique<QUORV_M::CExport>();
    run = runHolder.get();
    Tester("Q724A");
  }
  // Expects the designation to be unique in its table, which is why the generated names end in the
  // installation's number.
  std::string Id(const std::string& table, const std::string& dsgn) {
    return Query("SELECT K_ID FROM " + table + " WHERE F_DSGN = '" + dsgn + "'");
  }
  // A circuit node with values the loaded types match.
  static void FillCircuit(QUORV_M::CStr_CIRCUIT& c, const std::string& dbno) {
    c.dbno = AnsiString(dbno.c_str());
    c.typeofconduction = "NYM-J";
    c.numberofconduction = "3";
    // The 8-bit form of the superscript two. The unit has to be ignored for this text to match the
    // loaded "1,5".
    c.crosssection = "1.5mm\xB2";
    c.characteristic = "B";
    c.nominalcurrent = "16A";
  }
  // The installation's current tree and the old tree's comment, as "current|comment".
  std::string TreeState(int i) {
    const std::string f = Id("EI_FACILITY", "Plant " + std::to_string(i));
    const std::string current = Query("SELECT K_CUR_TREE_ID FROM EI_FACILITY WHERE K_ID = " + f);
    // Every installation has a tree called Old, so the name alone is not enough and the
    // installation's key narrows it down.
    const std::string old = Query("SELECT K_ID FROM EI_FACILITY_TREE WHERE F_DSGN = 'Old' AND K_FACILITY_ID = " + f);
    // Starts as "new|'kept'" and becomes "old|''" after a successful write-back. Both halves
    // change in SaveWithTree, so a half-finished save would show up as a mixture.
    return std::string(current == old ? "old" : "new") + "|" +
           Query("SELECT quote(F_COMMENT) FROM EI_FACILITY_TREE WHERE K_ID = " + old);
  }
  // Returns the refreshes logged so far, including those from before the call under test, so
  // callers take the count first and compare from there.
  std::vector<std::string> Refreshes() {
    std::vector<std::string> out;
    for (const std::string& e : Store().Log())
      if (e.rfind("Refresh ", 0) == 0) out.push_back(e);
    return out;
  }
  // Has to match kRefreshedTables in content and order, since the test compares the sequence
  // itself.
  const std::vector<std::string> kRefreshed = {"Refresh 244", "Refresh 246", "Refresh 172", "Refresh 171",
                                               "Refresh 177", "Refresh 164", "Refresh 167", "Refresh 166"};
  void TearDown() override {
    // The export's host link goes before the host.
    runHolder.reset();
    ExportTest::TearDown();
  }

  // Made once the host runs.
  std::unique_ptr<QUORV_M::CExport> runHolder;
  QUORV_M::CExport* run = nullptr;
};

TEST_F(WriteBack, CompletedValuesBecomeTheRecordsReferencesAndTheTreeIsCurrent) {
  Load(WriteBackRecords(1));
  ASSERT_EQ(TreeState(0), "new|'kept'");
  QUORV_M::CStr_RCD rcdNode(nullptr);
  rcdNode.dbno = AnsiString(Id("EI_RCD", "FI 0").c_str());
  rcdNode.nominalcurrent = "25A";
  rcdNode.nominalfaultcurrent = "30mA";
  rcdNode.type = "A";
  rcdNode.characteristic = "RCD";
  QUORV_M::CStr_CIRCUIT circuitNode(nullptr);
  FillCircuit(circuitNode, Id("EI_CIRCUIT", "Light 0"));
  QUORV_M::CStr_ELECTRICALEQUIPMENT equipmentNode(nullptr);
  equipmentNode.dbno = AnsiString(Id("EI_EQUIPMENT", "Oven 0").c_str());
  equipmentNode.typeofconduction = "NYM-J";
  equipmentNode.numberofconduction = "3";
  // Written without a unit, unlike the circuit's cross section; both must find the same cable
  // type.
  equipmentNode.crosssection = "1.5";

  const size_t refreshesBefore = Refreshes().size();
  run->WriteBackNode(&rcdNode);
  // The loaded records hold just the none type for RCDs, so these values show that the lookup
  // supplied a fitting type and that 25A and 30mA were stored as bare numbers.
  EXPECT_EQ(Query("SELECT t.F_I_N || '|' || t.F_I_DELTA_N || '|' || t.F_RCD_TYPE FROM EI_RCD r JOIN EI_RCD_TYPE t "
                  "ON t.K_ID = r.K_TYPE_ID WHERE r.F_DSGN = 'FI 0'"),
            "25|30|0");
  EXPECT_EQ(TreeState(0), "old|''");
  run->WriteBackNode(&circuitNode);
  run->WriteBackNode(&equipmentNode);
  // Comparing with the keys of the loaded types proves that these were found and used rather than
  // duplicated.
  EXPECT_EQ(Query("SELECT K_CABLE_TYPE_ID || '|' || K_OCP_TYPE_ID FROM EI_CIRCUIT WHERE F_DSGN = 'Light 0'"),
            Id("EI_CABLE_TYPE", "NYM-J 3x1,5") + "|" + Id("EI_OCP_TYPE", "B16"));
  EXPECT_EQ(Query("SELECT K_CABLE_TYPE_ID FROM EI_EQUIPMENT WHERE F_DSGN = 'Oven 0'"), Id("EI_CABLE_TYPE", "NYM-J 3x1,5"));
  // Each node is written in a transaction of its own, hence three commits for three nodes.
  EXPECT_EQ(Calls("_CRoDatabase.Commit"), 3);
  EXPECT_EQ(Calls("_CRoDatabase.Rollback"), 0);
  std::vector<std::string> refreshes = Refreshes();
  refreshes.erase(refreshes.begin(), refreshes.begin() + long(refreshesBefore));
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), kRefreshed.begin(), kRefreshed.end());
  EXPECT_EQ(refreshes, expected);
}

TEST_F(WriteBack, NodesWithoutRecordOrOfOtherTypesOnlyCommitAndRefresh) {
  Load(WriteBackRecords(1));
  const std::string before = Dump();
  QUORV_M::CStr_CIRCUIT gone(nullptr);
  // A valid number without a record: GetRecord finds nothing, no save takes place and the empty
  // transaction is still committed.
  FillCircuit(gone, "999999");
  QUORV_M::CStr_DISTRIBUTIONCABINET cabinet(nullptr);
  // The key exists, but a cabinet falls into the default branch of the type switch, so its record
  // must stay as it is.
  cabinet.dbno = AnsiString(Id("EI_DISTRIBUTOR", "HV").c_str());
  const size_t refreshesBefore = Refreshes().size();
  run->WriteBackNode(&gone);
  run->WriteBackNode(&cabinet);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Calls("_CRoDatabase.Commit"), 2);
  EXPECT_EQ(Refreshes().size() - refreshesBefore, 2 * kRefreshed.size());
}

TEST_F(WriteBack, AFailingSaveRollsTheNodeBackAndTheNextNodeIsWritten) {
  // The record's, the tree's and the installation's save in turn.
  Load(WriteBackRecords(3));
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("failing save " + std::to_string(k));
    // Each failing save gets an installation of its own, because the successful write at the end
    // of the previous round has already changed that round's trees.
    const int i = k - 1;
    QUORV_M::CStr_CIRCUIT failing(nullptr), next(nullptr);
    FillCircuit(failing, Id("EI_CIRCUIT", "Light " + std::to_string(i)));
    FillCircuit(next, Id("EI_CIRCUIT", "Next " + std::to_string(i)));
    Tavero::CHostFunctions::Instance().ClearLog();
    const size_t refreshesBefore = Refreshes().size();
    // The hook compares against a running count of saves. With the types already present, the next
    // three saves are the circuit, its tree and the installation, so k = 2 makes the tree's save
    // fail.
    Tavero::TestHooks().ErrorAtSave = Tavero::TestHooks().Saves + k;
    Tavero::TestHooks().ErrorThrows = true;
    // A failing save is caught inside WriteBackNode and turned into a rollback, so the export can
    // go on with the next node.
    EXPECT_NO_THROW(run->WriteBackNode(&failing));
    // quote() is needed because joining a plain NULL would make the whole result NULL.
    EXPECT_EQ(Query("SELECT quote(K_CABLE_TYPE_ID) || quote(K_OCP_TYPE_ID) FROM EI_CIRCUIT WHERE F_DSGN = 'Light " +
                    std::to_string(i) + "'"),
              "NULLNULL");
    // Matters most for k = 3: the tree with its emptied comment was already saved by then, and the
    // rollback has to bring 'kept' back.
    EXPECT_EQ(TreeState(i), "new|'kept'");
    EXPECT_EQ(Calls("_CRoDatabase.Rollback"), 1);
    EXPECT_EQ(Calls("_CRoDatabase.Commit"), 0);
    // The views are refreshed after a rollback just as after a commit.
    EXPECT_EQ(Refreshes().size() - refreshesBefore, kRefreshed.size());

    Tavero::TestHooks().ErrorAtSave = 0;
    // Uses the same export object, so it also shows that the rollback left it able to start a new
    // transaction.
    run->WriteBackNode(&next);
    EXPECT_EQ(Query("SELECT K_CABLE_TYPE_ID FROM EI_CIRCUIT WHERE F_DSGN = 'Next " + std::to_string(i) + "'"),
              Id("EI_CABLE_TYPE", "NYM-J 3x1,5"));
    EXPECT_EQ(TreeState(i), "old|''");
  }
}

// Errors while reading the key or looking up the types lie outside the inner handler around the
// saves. They are passed on to the caller, but not before the rollback and the refreshes are done.
TEST_F(WriteBack, ErrorsBeforeTheSavesReachTheCallerAfterTheRollback) {
  Load(WriteBackRecords(1));
  struct Case {
    const char* what;
    const char* dbno;  // empty: the circuit's
    bool newCable;     // values no type has: the lookup makes one, and its save fails
  } cases[] = {{"dbno that is no number", "12a", false}, {"failing save of a new cable type", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = Dump();
    QUORV_M::CStr_CIRCUIT node(nullptr);
    FillCircuit(node, *c.dbno ? c.dbno : Id("EI_CIRCUIT", "Light 0"));
    if (c.newCable) {
      node.typeofconduction = "NYY-J";
      // The protective-device type is looked up first and found without a save, so the next save
      // is that of the new cable type.
      Tavero::TestHooks().ErrorAtSave = Tavero::TestHooks().Saves + 1;
      Tavero::TestHooks().ErrorThrows = true;
    }
    Tavero::CHostFunctions::Instance().ClearLog();
    const size_t refreshesBefore = Refreshes().size();
    EXPECT_ANY_THROW(run->WriteBackNode(&node));
    Tavero::TestHooks().ErrorAtSave = 0;
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(Calls("_CRoDatabase.Rollback"), 1);
    EXPECT_EQ(Calls("_CRoDatabase.Commit"), 0);
    EXPECT_EQ(Refreshes().size() - refreshesBefore, kRefreshed.size());
    // The exception must not leave the transaction open, or the next node's write would start
    // inside it.
    EXPECT_FALSE(Store().InTransaction());
  }
}

}  // namespace
