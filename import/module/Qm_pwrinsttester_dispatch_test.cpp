/*
 * Tests the dispatch from the choice of a table row up to the records a whole measurement leaves
 * in the module. A fixture sets up a host in a temporary tree, one tester module and nodes built
 * in code; most tests then run a table of cases against that one module. As the module keeps state
 * for a run, cases that must not affect each other reset its members first, while the test of the
 * run's flags relies on the order of its steps. Database effects are checked twice: by counting
 * logged host calls and by reading the host's file with a separate sqlite3 program.
 */
#include "import/module/Qm_pwrinsttester_dispatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/Qm_dlg_settings.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_testhost.h"
#include "import/module/Qm_pwrinsttester.h"
#include "tester/model/Str_nodes.h"
#include "testsupport/SqliteCli.h"

namespace {

using namespace QxTest;
using QUORV_M::CMeasurementObject;
using QUORV_M::CParameter;
using QUORV_M::CStr_DBBase;
using QUORV_M::CStr_PARAMETER;
using System::AnsiString;
using System::UnicodeString;
using Vcl::Forms::TCustomForm;

std::string S(const UnicodeString& text) { return Text(text); }
// The 8-bit text of a UTF-8 literal.
AnsiString A(const char* text) { return AnsiString(UnicodeString(System::UTF8String(text))); }

// The stand-in host with the add-in's texts (the user's English, the host database's German),
// one tester module, and tester nodes built in code.
class DispatchTest : public AddInShellTest {
 protected:
  // Start comes first, since the tree written to below and the host that the module works with
  // belong to it.
  void SetUp() override {
    Start(Rights());
    // The German file is copied into the tree because ParameterSummary looks up its long names in
    // the language of the host database. The summary test feeds German names and needs these
    // texts.
    const std::string de = "AddIn_QUORVATIX_M_de.ids";
    tree.Write("Suite/AddIns/Data/IDS/" + de, ReadBytes(SourceRoot() + "/data/ids/" + de));
    module = std::make_unique<QUORV_M::CMPwrInstTester>(0);
    // Kind 0 is the fullest one: details are filled, the text is bracketed and a dash name raises
    // the question. Tests of other kinds set their own.
    module->importKind = 0;
  }
  // The module goes before the nodes. These are removed newest first, because a node is made after
  // the parent it points to; so no node outlives its parent.
  void TearDown() override {
    module.reset();
    while (!nodes.empty()) nodes.pop_back();
    AddInShellTest::TearDown();
  }
  // Called by SetUp, so a derived fixture can change the rights before the host starts. The empty
  // text leaves the rights as the host has them by default.
  virtual std::string Rights() { return std::string(); }
  // The host's file as the sqlite3 program reads it (the host creates it on first use).
  std::string Query(const std::string& sql) {
    // The count itself is not used; the call makes the host create its file, which sqlite3 could
    // not query otherwise.
    AW::CRoDatabase(0, 1).GetRecordCount(QHRO::ecAwCEI_LuStdMeasuring, 0);
    return SqliteCli(tree.tmp().file("host.db"), sql);
  }

  // "Import-Export no as" and "Import-Export name as".
  static void Mapping(int noAs, int nameAs) {
    // Goes through the stored settings, the same way the module reads them. The values stay until
    // the next call, so a table of cases sets them anew for each case.
    QUORV_M::CIniFile ini;
    ini.SetImportExportNoAs(noAs);
    ini.SetImportExportNameAs(nameAs);
    ini.Store();
  }

  // The fixture owns the node and the returned pointer is good until TearDown. The parent has to
  // exist already; null makes a root.
  template <class T>
  T* Node(CStr_DBBase* parent, const char* id, const char* txt) {
    auto node = std::make_unique<T>(parent);
    node->id = A(id);
    node->txt = A(txt);
    T* raw = node.get();
    nodes.push_back(std::move(node));
    return raw;
  }
  // Has neither results, parameters nor a test date; a test adds what it needs. All measurements
  // share the id "M1".
  CMeasurementObject* Measurement(CStr_DBBase* parent, const char* type = "RISO", const char* txt = "Messung",
                                  const char* tester = "Prüfer") {
    CMeasurementObject* m = Node<CMeasurementObject>(parent, "M1", txt);
    m->type = type;
    m->tester = A(tester);
    m->passed = "true";
    return m;
  }

  static CStr_PARAMETER Parameter(const char* name, const char* value) {
    CStr_PARAMETER p;
    p.selectionlist = A(name);
    p.description = p.selectionlist;
    p.value = A(value);
    return p;
  }

  // The non-empty texts of the block as "index=text|...".
  static std::string Values(const CParameter& block) {
    std::string out;
    for (size_t i = 0; i < block.values.size(); ++i)
      if (!block.values[i].IsEmpty()) {
        if (!out.empty()) out += '|';
        out += std::to_string(i);
        out += '=';
        out += S(block.values[i]);
      }
    return out;
  }

  // The collected records as "code", "+ first" for the records of the first result.
  std::vector<std::string> Collected() const {
    // Keeps the order of collection. A rotating-field record of a measurement with one result
    // shows as "10001 first".
    std::vector<std::string> out;
    for (const QUORV_M::CEI_TRI_ResultWithParameter& entry : module->results)
      out.push_back(std::to_string(entry.result->GetF_STD_MEASURING()) + (entry.newLine ? " first" : ""));
    return out;
  }
  static QUORV_M::CStr_RESULT Result(const char* variable, const char* value = "1") {
    QUORV_M::CStr_RESULT r;
    r.variable = variable;
    r.value = value;
    r.passed = "true";
    return r;
  }

  PinnedFormats formats;
  // Owns what Node makes; the tests hold raw pointers into it.
  std::vector<std::unique_ptr<CStr_DBBase>> nodes;
  std::unique_ptr<QUORV_M::CMPwrInstTester> module;
};

// "REISO-RISO" takes row 1 because it contains RISO, while "REISO" alone does not and falls
// through to row 20. "RE 2" and "RLO 25A" find nothing, as their rows compare the whole text.
// "LADESÄULE" lands in the voltage row merely through its letter U, and "ZAEHLER U" stays with the
// meter, whose row comes earlier.
TEST(DispatchRow, FirstMatchingRowInTableOrder) {
  struct Case {
    const char* functionText;
    int row;
  } cases[] = {
      {"RISO", 1},          {"riso l-pe", 1},    {"REISO-RISO", 1},    {"RLO", 2},          {"rlo-25a", 2},
      {"RLO 25A", 0},       {"RLO-10A", 0},      {"IMD", 3},           {"RCM-UIDN", 4},     {"URES", 5},
      {"RE", 6},            {"re", 6},           {"RE 2", 0},          {"ZLN", 7},          {"ZLPE", 8},
      {"Zloop", 8},         {"RCD IF", 9},       {"IDN", 10},          {"I?N", 10},         {"ZST", 11},
      {"ZAEHLER", 12},      {"ZAEHLER U", 12},   {"ZANGE", 13},        {"UISO", 14},        {"U", 15},
      {"LADESÄULE", 15},    {"Drehfeld U", 15},  {"RE-BAT", 16},       {"IL", 17},          {"HV-AC", 18},
      {"PRCD", 19},         {"prcd-s", 19},      {"REISO", 20},        {"", 0},             {"XYZ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.functionText);
    EXPECT_EQ(QUORV_M::DispatchRowOf(A(c.functionText)), c.row);
  }
}

// Each case: the node above the measurement, the import kind, the two mappings, and the
// block that results.
TEST_F(DispatchTest, LocationBlockByParentKindAndMapping) {
  // One tree serves all cases: customer, building, cabinet, RCD, circuit and equipment hang below
  // each other. A case that walked past its first structural node would pick up a longer path and
  // further slots.
  auto* customer = Node<QUORV_M::CStr_CUSTOMER>(nullptr, "C1", "Kunde");
  auto* building = Node<QUORV_M::CStr_BUILDING>(customer, "B1", "Haus");
  auto* cabinet = Node<QUORV_M::CStr_DISTRIBUTIONCABINET>(building, "D1", "Verteiler");
  auto* rcd = Node<QUORV_M::CStr_RCD>(cabinet, "R1", "FI");
  rcd->type = "A";
  rcd->nominalcurrent = "40";
  // The unit has to vanish on the way: slot 7 is expected as 30.
  rcd->nominalfaultcurrent = "30mA";
  rcd->characteristic = "S";
  auto* circuit = Node<QUORV_M::CStr_CIRCUIT>(rcd, "K1", "Kreis");
  circuit->typeofconduction = "NYM";
  circuit->numberofconduction = "3";
  circuit->crosssection = "1.5";
  circuit->characteristic = "B";
  // No fault current is set here, so characteristic and current are expected in slots 3 and 4.
  circuit->nominalcurrent = "16";
  auto* rcbo = Node<QUORV_M::CStr_CIRCUIT>(cabinet, "K2", "FI/LS");
  rcbo->characteristic = "C";
  rcbo->nominalcurrent = "13";
  // Two units in one text show that only the first is removed: "30 0.03mA".
  rcbo->nominalfaultcurrent = "30mA 0.03mA";
  auto* equipment = Node<QUORV_M::CStr_ELECTRICALEQUIPMENT>(circuit, "E1", "Herd");
  equipment->typeofconduction = "H07";
  equipment->numberofconduction = "5";
  equipment->crosssection = "2.5";
  auto* rcm = Node<QUORV_M::CStr_RCM>(cabinet, "RCM1", "Wächter");
  rcm->type = "B";
  rcm->nominalcurrent = "25";
  rcm->nominalfaultcurrent = "300mA";
  auto* machine = Node<QUORV_M::CStr_MACHINE>(building, "MA1", "Presse");
  auto* grounding = Node<QUORV_M::CStr_GROUNDING>(building, "G1", "Erder");
  auto* imd = Node<QUORV_M::CStr_IMD>(building, "I1", "Iso-Wächter");
  auto* point = Node<QUORV_M::CStr_MEASURINGPOINT>(building, "P1", "Punkt");
  // Bonding nodes are not structural. From the busbar the walk goes on over the conductor to the
  // building, which gives the path "Haus.PA.Schiene" and slot 13.
  auto* conductor = Node<QUORV_M::CStr_EP_CONDUCTOR>(building, "PA1", "PA");
  auto* busbar = Node<QUORV_M::CStr_EP_BUSBAR>(conductor, "S1", "Schiene");

  // The parent's number, name and code describe the direct parent, the slots what the walk found.
  // The circuit is run with kinds 0, 1 and 2 to show that the details vanish for 1 and 2 and the
  // brackets for 2 only.
  struct Case {
    const char* what;
    CStr_DBBase* parent;
    int kind, noAs, nameAs;
    const char *parentNo, *parentName;
    int code;
    const char* values;
    size_t choices10, choices12;
  } cases[] = {
      {"circuit", circuit, 0, 0, 2, "K1", "Kreis", 5, "0=NYM|1=3|2=1.5|3=B|4=16|9=Kreis|10=K1|16=[Messung] ", 1, 0},
      {"circuit with fault current", rcbo, 0, 0, 2, "K2", "FI/LS", 5,
       "6=13|7=30 0.03mA|8=C|9=FI/LS|10=K2|16=[Messung] ", 1, 0},
      {"circuit, kind 1", circuit, 1, 0, 2, "K1", "Kreis", 5, "9=Kreis|10=K1|16=[Messung] ", 1, 0},
      {"circuit, kind 2", circuit, 2, 0, 2, "K1", "Kreis", 5, "9=Kreis|10=K1|16=Messung", 1, 0},
      {"rcd", rcd, 0, 0, 2, "R1", "FI", 6, "5=A|6=40|7=30|8=S|9=FI|12=R1|16=[Messung] ", 0, 1},
      {"rcm", rcm, 0, 0, 2, "RCM1", "Wächter", 6, "5=B|6=25|7=300|8=-|9=Wächter|12=RCM1|16=[Messung] ", 0, 1},
      {"equipment", equipment, 0, 0, 2, "E1", "Herd", 4, "0=H07|1=5|2=2.5|9=Herd|14=E1|16=[Messung] ", 0, 0},
      {"grounding", grounding, 0, 0, 2, "G1", "Erder", 4, "9=Erder|14=G1|16=[Messung] ", 0, 0},
      {"imd", imd, 0, 0, 2, "I1", "Iso-Wächter", 4, "9=Iso-Wächter|14=I1|16=[Messung] ", 0, 0},
      {"measuring point", point, 0, 0, 2, "P1", "Punkt", 3, "9=Punkt|14=P1|16=[Messung] ", 0, 0},
      {"machine", machine, 0, 0, 2, "MA1", "Presse", 0, "9=Presse|15=MA1|16=[Messung] ", 0, 0},
      {"cabinet", cabinet, 0, 0, 2, "D1", "Verteiler", 7, "9=Verteiler|11=D1|16=[Messung] ", 0, 0},
      {"through bonding nodes to the building", busbar, 0, 0, 2, "S1", "Schiene", 0,
       "9=Haus.PA.Schiene|13=Haus|16=[Messung] ", 0, 0},
      {"customer only", customer, 0, 0, 2, "C1", "Kunde", 0, "9=Kunde|16=[Messung] ", 0, 0},
      {"no parent", nullptr, 0, 0, 2, "", "", 0, "16=[Messung] ", 0, 0},
      {"numbers as txt", circuit, 1, 1, 1, "Kreis", "K1", 5, "9=Kreis|10=Kreis|16=[Messung] ", 1, 0},
      {"building named by id", conductor, 1, 0, 1, "PA1", "PA1", 0, "9=Haus.PA|13=B1|16=[Messung] ", 0, 0},
      {"names as dash (kind 1 asks nothing)", conductor, 1, 0, 0, "PA1", "-", 0, "9=Haus.PA|13=-|16=[Messung] ", 0,
       0},
      {"names unmapped", conductor, 1, 0, 3, "PA1", "", 0, "9=Haus.PA|16=[Messung] ", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mapping(c.noAs, c.nameAs);
    module->importKind = c.kind;
    const CParameter block = module->BuildLocationParameter(*Measurement(c.parent));
    EXPECT_EQ(S(block.parentNo), c.parentNo);
    EXPECT_EQ(S(block.parentName), c.parentName);
    EXPECT_EQ(block.code, c.code);
    // The location block does not set this field; it keeps its initial 0.
    EXPECT_EQ(block.number, 0);
    EXPECT_EQ(Values(block), c.values);
    // Asserted rather than expected, because the checks below index into the two lists.
    ASSERT_EQ(block.choices10.size(), c.choices10);
    ASSERT_EQ(block.choices12.size(), c.choices12);
    if (c.choices10) { EXPECT_EQ(block.choices10[0], block.values[10]); }
    if (c.choices12) { EXPECT_EQ(block.choices12[0], block.values[12]); }
  }
  // The one case with dash names has kind 1, which does not ask; the others have names that are
  // not a dash.
  EXPECT_TRUE(Boxes().empty());
}

// "x_AUTOSAVE" shows that case and position do not matter, and the empty text that no bare
// brackets are written.
TEST_F(DispatchTest, MeasurementTextBracketedExceptForKindTwoAndAutosaveDropped) {
  struct Case {
    const char* txt;
    int kind;
    const char* text;
  } cases[] = {
      {"Messung 1", 0, "[Messung 1] "}, {"Messung 1", 1, "[Messung 1] "}, {"Messung 1", 2, "Messung 1"},
      {"AutoSave 3", 0, ""},            {"x_AUTOSAVE", 2, ""},           {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.txt);
    module->importKind = c.kind;
    // Without a parent there is no name that could be a dash, so no question comes up for kinds 0
    // and 2.
    EXPECT_EQ(S(module->BuildLocationParameter(*Measurement(nullptr, "RISO", c.txt)).values[16]), c.text);
  }
}

// The steps build on each other: one module sees them all as a single run, so neither their order
// nor a step in between can be changed without changing the later expectations.
TEST_F(DispatchTest, TesterAndBuildingFlagsFollowTheRun) {
  auto* haus = Node<QUORV_M::CStr_BUILDING>(nullptr, "B1", "Haus");
  auto* halle = Node<QUORV_M::CStr_BUILDING>(nullptr, "B2", "Halle");
  // The cabinet hangs below "Halle", yet the walk ends at the cabinet. Its steps therefore do not
  // count as another building.
  auto* cabinet = Node<QUORV_M::CStr_DISTRIBUTIONCABINET>(halle, "D1", "Verteiler");
  struct Step {
    CStr_DBBase* parent;
    const char* tester;
    const char* testerName;
    bool sameTester;
    const char* buildingName;
    bool sameBuilding;
  } steps[] = {
      {cabinet, "Anna", "Anna", true, "", false},    // ends at the cabinet: building flags untouched
      {haus, "Anna", "Anna", true, "Haus", true},    // first building
      {haus, "anna", "Anna", false, "Haus", true},   // exact comparison
      {cabinet, "Anna", "Anna", false, "Haus", true},
      {halle, "Anna", "Anna", false, "Haus", false},  // another building
      {haus, "Anna", "Anna", false, "Haus", false},   // stays false for the run
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++n);
    module->BuildLocationParameter(*Measurement(s.parent, "RISO", "M", s.tester));
    EXPECT_EQ(S(module->testerName), s.testerName);
    EXPECT_EQ(module->sameTester, s.sameTester);
    EXPECT_EQ(S(module->buildingName), s.buildingName);
    EXPECT_EQ(module->sameBuildingName, s.sameBuilding);
  }
}

// "Import-Export name as" 0 asks once per run, for kinds 0 and 2: Yes goes on, No opens the
// settings (on the export page) and goes on only when they are saved, Cancel ends the run.
TEST_F(DispatchTest, DashNamesAskOncePerRunAndCancelEndsTheRun) {
  // The value none means that the settings dialog must not open at all; the other two name the
  // button the handler clicks.
  enum Settings { none, save, cancel };
  struct Case {
    const char* what;
    int kind;
    int answer;
    Settings settings;
    bool cancelled;
    size_t boxes;
  } cases[] = {
      {"yes", 0, Vcl::Controls::mrYes, none, false, 1},
      {"kind 2, yes", 2, Vcl::Controls::mrYes, none, false, 1},
      {"kind 1 asks nothing", 1, 0, none, false, 0},
      {"no, settings saved", 0, Vcl::Controls::mrNo, save, false, 1},
      {"no, settings cancelled", 0, Vcl::Controls::mrNo, cancel, true, 1},
      {"cancel", 2, Vcl::Controls::mrCancel, none, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mapping(0, 0);
    ui.ClearLog();
    module->importKind = c.kind;
    // Starts a new run as far as the question is concerned. Without it only the first asking case
    // would see a box.
    module->nameQuestionAsked = false;
    int pages = 0, page = -1;
    // Plays the user in the modal dialog, noting how often it opened and on which page. It
    // captures this round's variables by reference, so it has to be removed before the round ends.
    const int handler = ui.OnModal(u"TDLG_Settings", [&](TCustomForm* form) {
      auto* dialog = static_cast<TDLG_Settings*>(form);
      ++pages;
      page = dialog->PageControl1->ActivePageIndex();
      Vcl::UiDriver::Click(c.settings == save ? dialog->fcxBtn_OK : dialog->fcxBtn_Cancel);
    });
    // An answer is queued only where a box is expected; the kind 1 case has none.
    if (c.answer) ui.Push(c.answer);
    auto* cabinet = Node<QUORV_M::CStr_DISTRIBUTIONCABINET>(nullptr, "D1", "Verteiler");
    std::string message;
    try {
      // Three measurements in a row, but at most one box is expected below: the answer holds for
      // the run. In the cancelled cases the first call throws and the other two are not made.
      for (int i = 0; i < 3; ++i) EXPECT_EQ(S(module->BuildLocationParameter(*Measurement(cabinet)).parentName), "-");
    } catch (System::Sysutils::Exception& e) {
      message = S(e.Message);
    }
    // Also reached after a cancel, since the exception has been caught above.
    ui.Remove(handler);
    EXPECT_EQ(message, c.cancelled ? "DO_CANCEL" : "");
    ASSERT_EQ(Boxes().size(), c.boxes);
    if (c.boxes) { EXPECT_EQ(Boxes()[0], S(QUORV_M::Ci18n().GetString(700020242))); }
    // Only the answer No opens the dialog, and then once for the three measurements.
    EXPECT_EQ(pages, c.settings == none ? 0 : 1);
    if (pages) { EXPECT_EQ(page, 2); }
    EXPECT_EQ(ui.Unanswered(), 0);
  }
}

// The exception leaves ImportMeasurement while the location block is built, before the loop over
// the results, so neither the records nor their keys are touched.
TEST_F(DispatchTest, CancelOnTheQuestionLeavesTheMeasurementUncollected) {
  Mapping(0, 0);
  ui.Push(Vcl::Controls::mrCancel);
  CMeasurementObject* m = Measurement(Node<QUORV_M::CStr_CIRCUIT>(nullptr, "K1", "Kreis"), "U");
  m->results.resize(2);
  m->results[0].variable = "ULN";
  m->results[0].value = "230";
  try {
    module->ImportMeasurement(*m);
    ADD_FAILURE() << "no cancel";
  } catch (System::Sysutils::Exception& e) {
    EXPECT_EQ(S(e.Message), "DO_CANCEL");
  }
  EXPECT_TRUE(module->results.empty());
  EXPECT_TRUE(module->resultKeys.empty());
}

// The doubled "Nennstrom" shows that a long name is shortened once only. "Typ RCD" passes through
// both steps: the name becomes "Art", then " RCD" is cut, leaving "Art=A". Blanks around names and
// values stay, as the case with " Leiter " shows.
TEST_F(DispatchTest, ParameterSummaryShortensNamesInTheHostDatabasesLanguage) {
  struct Case {
    std::vector<CStr_PARAMETER> parameters;
    const char* summary;
  } cases[] = {
      {{}, ""},
      {{Parameter("Nennstrom", "16 A"), Parameter("I?N", "30 mA"), Parameter("U?N", "230 V")},
       "IN=16 A; IDN=30 mA; UDN=230 V; "},
      {{Parameter("NENNSPANNUNG", "230"), Parameter("berührungsspannung", "50")}, "UN=230; UL=50; "},
      {{Parameter("Nennstrom", "16"), Parameter("Nennstrom", "20")}, "IN=16; Nennstrom=20; "},
      {{Parameter("Charakteristik", "B"), Parameter("Nennfehlerstrom", "30"), Parameter("Typ", "A"),
        Parameter("Querschnitt", "1.5"), Parameter("Leiteranzahl", "3")},
       "Ch.=B; IDN=30; Art=A; Qu.=1.5; LAnz.=3; "},
      {{Parameter("Grenzwert RISO", "1"), Parameter("Strom rlo", "0.2"), Parameter("Art STKR", "x"),
        Parameter("Typ RCD", "A"), Parameter("Mode  RISO", "2")},
       "Grenzwert=1; Strom=0.2; Art=x; Art=A; Mode =2; "},
      {{Parameter(" Leiter ", " L1-N ")}, " Leiter = L1-N ; "},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(++n);
    EXPECT_EQ(S(module->ParameterSummary(c.parameters)), c.summary);
  }
}

// "Messleiter" and "Prüfstromfaktor" are found because the name need only contain the text.
// "L+N-PE" and "0.5 + 0.5x" each contain a second entry of their table and check that the earlier
// one wins. The value's case counts, so "l1-n" and "5.0X" fall back to the defaults.
TEST_F(DispatchTest, ConductorAndFactorCodesFromTheFirstNamedParameter) {
  struct Case {
    std::vector<CStr_PARAMETER> parameters;
    int conductor;  // with default 1
    int factor;
  } cases[] = {
      {{}, 1, 81000},
      {{Parameter("Typ", "L1-N")}, 1, 81000},
      {{Parameter("Leiter", "L1-N")}, 7, 81000},
      {{Parameter("LEITER", "L+N-PE")}, 13, 81000},
      {{Parameter("Messleiter", "N-PE")}, 5, 81000},
      {{Parameter("Leiter", "L-PE")}, 1, 81000},
      {{Parameter("Leiter", "L3-PE")}, 4, 81000},
      {{Parameter("Leiter", "L-N")}, 6, 81000},
      {{Parameter("Leiter", "L2-N")}, 8, 81000},
      {{Parameter("Leiter", "L3-N")}, 9, 81000},
      {{Parameter("Leiter", "L1-L2")}, 10, 81000},
      {{Parameter("Leiter", "L2-L3")}, 11, 81000},
      {{Parameter("Leiter", "L1-L3")}, 12, 81000},
      {{Parameter("Leiter", "L1-PE")}, 2, 81000},
      {{Parameter("Leiter", "L2-PE")}, 3, 81000},
      {{Parameter("Leiter", "l1-n")}, 1, 81000},
      {{Parameter("Leiter", "?"), Parameter("Leiter", "L1-N")}, 1, 81000},
      {{Parameter("Faktor", "1.5x")}, 1, 81006},
      {{Parameter("Prüfstromfaktor", "0.5 + 0.5x")}, 1, 81006},
      {{Parameter("Factor", "0.5x")}, 1, 81002},
      {{Parameter("Faktor", "1.0x")}, 1, 81000},
      {{Parameter("Faktor", "2.0x")}, 1, 81003},
      {{Parameter("Faktor", "5.0x")}, 1, 81001},
      {{Parameter("Faktor", "10.0x")}, 1, 81004},
      {{Parameter("Faktor", "3x")}, 1, 81000},
      {{Parameter("Faktor", "5.0X")}, 1, 81000},
      {{Parameter("Leiter", "L2-L3"), Parameter("Faktor", "2.0x")}, 11, 81003},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(++n);
    EXPECT_EQ(module->ConductorCode(c.parameters, 1), c.conductor);
    EXPECT_EQ(module->FactorCode(c.parameters), c.factor);
  }
  // The caller's default stands for a missing or unreadable conductor parameter.
  EXPECT_EQ(module->ConductorCode({Parameter("Leiter", "?")}, 6), 6);
  EXPECT_EQ(module->ConductorCode({}, 6), 6);
}

// Empty and null columns both print as nothing between the bars, so an expected row shows only
// what was really filled.
constexpr const char* kRotatingFieldRow =
    "select K_ID, F_DSGN, F_GROUP_DSGN, F_ACRONYM, F_UNIT, F_CUSTOM, F_VALUE_TYPE from LU_EI_STD_MEASURING "
    "where K_ID = 10001";

TEST_F(DispatchTest, RotatingFieldMeasuringIsInsertedOnceWithItsQuotesKept) {
  // The user's text, with quotes the statement has to double.
  const std::string en = "Suite/AddIns/Data/IDS/AddIn_QUORVATIX_M_en.ids";
  // The designation comes from the user's language, so the English file is changed and not the
  // German one.
  std::string ids = ReadBytes(tree.tmp().file(en));
  const std::string line = "600020003=Rotating field";
  // Makes sure that the line is there; replacing at npos would throw an exception that says little
  // about the cause.
  ASSERT_NE(ids.find(line), std::string::npos);
  ids.replace(ids.find(line), line.size(), "600020003=Drehfeld 'rechts', L1'");
  tree.Write(en, ids);
  // Proves that the row found later comes from the call under test.
  ASSERT_EQ(Query(kRotatingFieldRow), "");

  EXPECT_TRUE(module->EnsureRotatingFieldMeasuring());
  // The second call finds the entry and answers true without inserting, which is why one ExecSQL
  // is expected for two calls.
  EXPECT_TRUE(module->EnsureRotatingFieldMeasuring());
  EXPECT_EQ(Calls("_CRoDatabase.ExecSQL"), 1);
  // The 0 and the 3 are the last two arguments handed to BuildStdMeasuringInsertSql; the three
  // empty texts leave nothing between the bars.
  EXPECT_EQ(Query(kRotatingFieldRow), "10001|Drehfeld 'rechts', L1'||||0|3\n");
}

TEST_F(DispatchTest, RotatingFieldMeasuringPresentIsLeftAsItIs) {
  // The entry made here differs in text, custom flag and value type from what the module would
  // insert, so overwriting it would show in the last line.
  AW::CRoDatabase host(0, 1);
  ASSERT_TRUE(host.ExecSQL(u"INSERT INTO LU_EI_STD_MEASURING (K_ID, F_DSGN, F_CUSTOM, F_VALUE_TYPE) "
                           u"VALUES (10001, 'Mine', 1, 2)",
                           true));
  // The insert above went through ExecSQL too and would otherwise be counted.
  Tavero::CHostFunctions::Instance().ClearLog();
  EXPECT_TRUE(module->EnsureRotatingFieldMeasuring());
  EXPECT_EQ(Calls("_CRoDatabase.ExecSQL"), 0);
  EXPECT_EQ(Query(kRotatingFieldRow), "10001|Mine||||1|2\n");
}

// The host refuses the insert: the answer is the execution's flag, and a voltage measurement
// then goes without its rotating-field record.
TEST_F(DispatchTest, RefusedInsertAnswersFalse) {
  // The trigger makes the database itself abort the insert, so the right to create is there and
  // the refusal comes only on execution. The empty output shows that sqlite3 accepted the
  // statement.
  ASSERT_EQ(Query("CREATE TRIGGER refuse BEFORE INSERT ON LU_EI_STD_MEASURING "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
            "");
  EXPECT_FALSE(module->EnsureRotatingFieldMeasuring());
  // One call shows that the insert was really tried, unlike in the test without the right.
  EXPECT_EQ(Calls("_CRoDatabase.ExecSQL"), 1);
  CMeasurementObject* m = Measurement(nullptr, "U");
  m->results = {Result("ULN")};
  // The rotating-field check is present, so its record is missing solely because the entry could
  // not be made.
  m->verifications = {{"DREHFELD", "ok", "rechts", "true"}};
  module->ImportMeasurement(*m);
  EXPECT_EQ(Collected(), std::vector<std::string>{"100100 first"});
  EXPECT_EQ(Query("select count(*) from LU_EI_STD_MEASURING where K_ID = 10001"), "0\n");
}

// Runs the same setup with a rights text of its own; its tests expect the check at the start of
// EnsureRotatingFieldMeasuring to refuse.
class DispatchWithoutStdMeasuringRight : public DispatchTest {
 protected:
  std::string Rights() override { return "[Classes]\n161.1=0\n"; }
};

TEST_F(DispatchWithoutStdMeasuringRight, RotatingFieldMeasuringIsNotWritten) {
  EXPECT_FALSE(module->EnsureRotatingFieldMeasuring());
  // Unlike the refused insert above, no statement reaches the host at all.
  EXPECT_EQ(Calls("_CRoDatabase.ExecSQL"), 0);
  EXPECT_EQ(Query("select count(*) from LU_EI_STD_MEASURING where K_ID = 10001"), "0\n");
}

// One measurement through the dispatch: the records collected in order, and how often the
// host's rotating-field entry was looked for (once, at the last result of a voltage).
struct ImportCase {
  const char* what;
  const char* type;
  std::vector<const char*> variables;
  std::vector<const char*> checks;  // verification variables
  // Adds the wave parameter to the conductor parameter that all cases carry.
  bool waveParameter;
  std::vector<std::string> collected;
  // Counted through ClearCaches, which EnsureRotatingFieldMeasuring calls once after the check of
  // the right.
  int ensured;
};

// The voltage row asks the host even without a rotating-field check, as the third case shows:
// ensured is 1, but no 10001 follows. The meter and PRCD rows do not ask and expect 0. In the last
// case neither the check nor the wave parameter yields a record, because both are handled inside
// the loop over the results.
const ImportCase kImports[] = {
    {"voltage (row 15) with its rotating field", "LADESÄULE", {"ULN", "ULPE"}, {"DREHFELD"}, false,
     {"100100 first", "100109", "10001"}, 1},
    {"voltage, one result", "U", {"ULN"}, {"Drehfeld"}, false, {"100100 first", "10001 first"}, 1},
    {"voltage without a rotating-field check", "U", {"ULN", "F"}, {}, false, {"100100 first", "100001"}, 1},
    {"meter (row 12) goes before voltage", "ZAEHLER U", {"P", "ULN"}, {"Zaehleranlauf"}, false,
     {"130003 first", "100100", "1000008"}, 0},
    {"PRCD: one rotating-field record after the last result", "PRCD", {"R", "I", "T"}, {"DREHFELD"}, false,
     {"10001"}, 0},
    {"earth battery", "RE-BAT", {"U_BAT (S)", "U_BAT (H)"}, {}, false, {"1000006 first", "1000007"}, 0},
    {"wave signal once, after the converter's record", "RISO", {"RISO", "RISO"}, {}, true,
     {"70111 first", "1000016 first", "70111"}, 0},
    {"no row: the wave signal alone", "XYZ", {"A", "B"}, {"DREHFELD"}, true, {"1000016 first"}, 0},
    {"no results", "U", {}, {"DREHFELD"}, true, {}, 0},
};

TEST_F(DispatchTest, ImportMeasurementCollectsEachRowsRecords) {
  // Names come from txt, so the parent is called "Kreis" and no case stops at the question about
  // dashes.
  Mapping(0, 2);
  auto* circuit = Node<QUORV_M::CStr_CIRCUIT>(nullptr, "K1", "Kreis");
  for (const ImportCase& c : kImports) {
    SCOPED_TRACE(c.what);
    // All cases use one module. The keys are emptied together with the records, so that a case
    // starts with nothing collected before it.
    module->results.clear();
    module->resultKeys.clear();
    // Makes the count of ClearCaches below belong to this case alone.
    Tavero::CHostFunctions::Instance().ClearLog();
    CMeasurementObject* m = Measurement(circuit, c.type);
    m->testdate = "01.02.2026 12:00:00";
    // The list is not empty in any case, so ConvertRcdWaveSignal is always asked; a record is
    // expected only from the cases that add the wave parameter.
    m->parameters = {Parameter("Leiter", "L1-N")};
    if (c.waveParameter) m->parameters.push_back(Parameter("RCD - Welle Signal", "Halbwelle"));
    int n = 0;
    for (const char* v : c.variables) m->results.push_back(Result(v, std::to_string(++n).c_str()));
    for (const char* v : c.checks) m->verifications.push_back({v, "ok", "rechts", "true"});
    module->ImportMeasurement(*m);
    EXPECT_EQ(Collected(), c.collected);
    EXPECT_EQ(Calls("_CRoDatabase.ClearCaches"), c.ensured);
    for (const QUORV_M::CEI_TRI_ResultWithParameter& entry : module->results) {
      // The location is built once per measurement, so each record has to carry the same circuit.
      EXPECT_EQ(S(entry.parameter.values[10]), "K1");
      // A whole number although the test date has 12:00: the record holds the day, without the
      // half day that noon would add.
      EXPECT_EQ(double(entry.result->GetF_DATE()), 46054.0);
    }
    // The host's entry stays for the rest of the run.
    if (c.ensured) {
      // Three cases ask for the entry, yet there is one row: the later ones find what the first
      // inserted.
      EXPECT_EQ(Query("select count(*) from LU_EI_STD_MEASURING where K_ID = 10001"), "1\n");
    }
  }
}

// Same outcome as with the refused insert, this time from the missing right: the voltage record is
// collected and the rotating field left out.
TEST_F(DispatchWithoutStdMeasuringRight, VoltageGoesWithoutTheRotatingFieldRecord) {
  CMeasurementObject* m = Measurement(nullptr, "U");
  m->results = {Result("ULN")};
  m->verifications = {{"DREHFELD", "ok", "rechts", "true"}};
  module->ImportMeasurement(*m);
  EXPECT_EQ(Collected(), std::vector<std::string>{"100100 first"});
}

// The case without results differs in more than the missing record: summary and codes show the
// values of the reset, and the conductor is 0 instead of a table code.
TEST_F(DispatchTest, MeasurementStateIsSetAtTheFirstResult) {
  struct Case {
    const char* testdate;
    bool results;
    const char* summary;
    int conductor, factor;
    double date;
  } cases[] = {
      {"01.02.2026 12:00:00", true, "Leiter=L2-N; Faktor=2.0x; IN=16; ", 8, 81003, 46054.0},
      {"2026-02-01 12:00:00", true, "Leiter=L2-N; Faktor=2.0x; IN=16; ", 8, 81003, 46054.0},
      {"gestern", true, "Leiter=L2-N; Faktor=2.0x; IN=16; ", 8, 81003, 0.0},
      {"", true, "Leiter=L2-N; Faktor=2.0x; IN=16; ", 8, 81003, 0.0},
      {"01.02.2026 12:00:00", false, "", 0, 81000, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.testdate) + (c.results ? "" : ", no results"));
    module->results.clear();
    module->resultKeys.clear();
    // Values that no case expects are planted first, so the checks fail if a member is merely left
    // over.
    module->parameterSummary = u"old";
    module->conductorCode = 3;
    module->factorCode = 81001;
    // Emptied so that "Anna" below is proof of this round's location block.
    module->testerName = UnicodeString();
    // No parent, so the name mapping plays no part and no question can come up.
    CMeasurementObject* m = Measurement(nullptr, "ZST", "M", "Anna");
    m->testdate = c.testdate;
    // "L2-N" gives conductor 8 and "2.0x" factor 81003; the third parameter shows the shortening
    // of "Nennstrom" to IN in the summary.
    m->parameters = {Parameter("Leiter", "L2-N"), Parameter("Faktor", "2.0x"), Parameter("Nennstrom", "16")};
    if (c.results) m->results = {Result("ZST")};
    module->ImportMeasurement(*m);
    EXPECT_EQ(S(module->parameterSummary), c.summary);
    EXPECT_EQ(module->conductorCode, c.conductor);
    EXPECT_EQ(module->factorCode, c.factor);
    EXPECT_EQ(S(module->testerName), "Anna");  // the location block is built in any case
    // Guards the access to the first record below.
    ASSERT_EQ(module->results.size(), c.results ? 1u : 0u);
    if (c.results) {
      EXPECT_EQ(double(module->results[0].result->GetF_DATE()), c.date);
      EXPECT_EQ(S(module->results[0].parameter.values[16]), "[M] ");
    }
  }
}

}  // namespace
