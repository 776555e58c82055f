/*
 * Runs the tester's XML import from file to document model and checks the tree, the translations,
 * the progress bar and the failure paths. Most tests call Import on a fixture file; others feed a
 * node list straight to ConvertNodes, and one requires both routes to give the same model. Steps
 * are observed through a scripted UI driver on a manual clock, which makes the recorded positions
 * repeatable. The tester's temp folder must exist before the XML engine or a language container is
 * used directly.
 */
#include "tester/xml/Qm_xmlimport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "addin/Qm_i18n.h"
#include "addin/Qm_testhost.h"
#include "platform/rtl/Rtl_clock.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/files/Qm_translations.h"
#include "tester/model/Str_measurement.h"
#include "tester/model/Str_nodes.h"
#include "tester/xml/Xml_readwriter.h"

namespace {

using namespace QxTest;
using QUORV_M::CCompleteXMLObject;
using QUORV_M::CStr_DBBase;
using QUORV_M::CXml_Import;

// Returns the raw bytes without converting them, so expected texts are written in the model's code
// page, for example "\xE4" for a small a with umlaut.
std::string A(const System::AnsiString& s) { return s.str(); }
std::string FixturePath(const std::string& name) { return SourceRoot() + "/tester/xml/testdata/import/" + name; }

// Records each new position of the conversion's bar and presses Cancel at one position.
// Steps run messages at most every 15 ms of platform time: on a manual clock each run
// moves it on by 15 ms, so the next step runs them again and the driver sees every step.
class CXmlImportStepDriver : public Vcl::ScriptedUiDriver {
 public:
  // The manual clock must be set before a form starts stepping; otherwise the number of message
  // runs would depend on the speed of the machine. The show handler keeps the form, so later
  // message runs can read its position.
  CXmlImportStepDriver() {
    System::Clock::SetManualClock(1000);
    OnShow(u"TDLG_PROGRESSBAR", [this](Vcl::Forms::TCustomForm* f) { form = static_cast<TDLG_PROGRESSBAR*>(f); });
  }
  // Gives the platform clock back, so tests that follow do not run on frozen time.
  ~CXmlImportStepDriver() override { System::Clock::ResumeClock(); }
  // Called whenever the code under test runs messages. The base class does its scripted work
  // first, then the clock moves on, and only then is the bar inspected.
  void ProcessMessages() override {
    ScriptedUiDriver::ProcessMessages();
    System::Clock::AdvanceManualClock(15);
    // Ignores the time before the form is shown and any other task that uses the same form: only
    // steps under the text chosen by `textId` are recorded.
    if (!form || !form->Visible() || form->GetText1() != QUORV_M::Ci18n().GetString(textId)) return;
    // Position 0 is the start of the task, not a step, and several message runs at one position
    // count once.
    if (form->GetPosition() == 0 || (!positions.empty() && positions.back() == form->GetPosition())) return;
    positions.push_back(form->GetPosition());
    max = form->GetMax();
    // The position is stored before the click, so the repeat check above prevents a second click
    // at the same step. With the default of -1 Cancel is not pressed.
    if (form->GetPosition() == cancelAt) Click(form->fBtn_Cancel);
  }
  // Not owned by the driver. Tests read it after Import has returned or thrown, while the import
  // object is still in scope.
  TDLG_PROGRESSBAR* form = nullptr;
  std::vector<int> positions;
  int max = -1;
  int cancelAt = -1;
  int textId = QUORV_M::kIDS_ProgressConvertNodes;  // the task whose steps are recorded
};

class XmlImport : public AddInShellTest {
 protected:
  void SetUp() override { Start(); }

  // One line per tree node: type, id, index of its parent in the node list ("-" for none).
  static std::vector<std::string> Tree(const CCompleteXMLObject& doc) {
    std::vector<std::string> out;
    const auto& nodes = doc.database.nodes;
    for (const CStr_DBBase* n : nodes) {
      std::string parent = "-";
      // Searches the whole list for each node, which is fine for small fixtures. A parent that is
      // not in the list would print as "-" as well.
      for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == n->GetParent()) parent = std::to_string(i);
      std::string line = std::to_string(n->GetType());
      line += ' ';
      line += A(n->id);
      line += " ^";
      line += parent;
      out.push_back(line);
    }
    return out;
  }
  // Loads the file with a separate engine to learn how many nodes the conversion has to step
  // through. Elements count as nodes; their attributes do not.
  static size_t XmlNodeCount(const std::string& file) {
    System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder());  // the engine's file goes there
    XML::TDLG_XMLReadWriter engine;
    EXPECT_TRUE(engine.LoadXml(ReadBytes(file).c_str(), false));
    return engine.GetNodes().size();
  }
};

TEST_F(XmlImport, AnEmptyFileNameShowsTheErrorAndFails) {
  CCompleteXMLObject doc;
  EXPECT_FALSE(QUORV_M::ImportTesterXmlFile(doc, u"", false));
  // Comparing the complete list also proves that no second box appeared.
  EXPECT_EQ(Boxes(), std::vector<std::string>{Text(QUORV_M::Ci18n().GetString(300010120))});
}

TEST_F(XmlImport, AnEmptyFileOrAnUnknownExtensionFailsSilently) {
  for (const char* name : {"empty.xml", "tree.txt"}) {
    CCompleteXMLObject doc;
    CXml_Import import;
    // Import reports these failures by returning -1, while success is 0. The document must stay
    // untouched, and the check after the loop makes sure that neither file raised a box.
    EXPECT_EQ(import.Import(doc, System::UnicodeString(FixturePath(name).c_str()), false), -1) << name;
    EXPECT_TRUE(doc.database.nodes.empty()) << name;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(XmlImport, AnUnparsableFileWarnsWithTheParsersMessage) {
  // Queues the answer for the warning before the import runs, because the box asks the driver
  // while the import is still working.
  ui.Push(1);  // OK
  CCompleteXMLObject doc;
  EXPECT_FALSE(QUORV_M::ImportTesterXmlFile(doc, System::UnicodeString(FixturePath("broken.xml").c_str()), false));
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  const std::string head = Text(QUORV_M::Ci18n().GetString(600020010));
  // Only the beginning is compared, since the text behind it comes from the parser and differs
  // with the error.
  EXPECT_EQ(boxes[0].substr(0, head.size()), head);
  EXPECT_NE(boxes[0].find("line"), std::string::npos) << boxes[0];  // the parser's reason follows
  // Nothing left in the queue means that the warning really took the prepared answer.
  EXPECT_EQ(ui.Pending(), 0u);
  EXPECT_TRUE(doc.database.nodes.empty());
}

TEST_F(XmlImport, TheBarReachesItsMaximumExactlyAtTheLastNode) {
  CXmlImportStepDriver driver;
  Vcl::ScopedUiDriver scope(&driver);
  const std::string file = FixturePath("tree.xml");
  CCompleteXMLObject doc;
  CXml_Import import;
  ASSERT_EQ(import.Import(doc, System::UnicodeString(file.c_str()), false), 0);
  // The expected number comes from a separate load of the same file, so the test does not need
  // changing when the fixture grows.
  const int count = int(XmlNodeCount(file));
  EXPECT_EQ(driver.max, count);
  // Stops here on a wrong number of steps, because the loop below indexes the positions up to
  // `count`.
  ASSERT_EQ(int(driver.positions.size()), count);
  // The positions must run 1, 2, 3 and so on up to the count, with no gap and no jump to the end.
  for (int i = 0; i < count; ++i) EXPECT_EQ(driver.positions[size_t(i)], i + 1);
  EXPECT_FALSE(driver.form->Visible());
}

// The translations step their own task on the form, one step per node, and a Cancel
// pressed meanwhile stops nothing.
TEST_F(XmlImport, TranslationsStepTheFormToTheLastNodeAndIgnoreCancel) {
  CXmlImportStepDriver driver;
  driver.textId = QUORV_M::kIDS_ProgressReadTranslations;
  // Cancel is pressed early, at the second of six steps, so a cancel that did take effect would
  // cut the recorded positions short.
  driver.cancelAt = 2;
  Vcl::ScopedUiDriver scope(&driver);
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<sl:LANGUAGES xmlns:sl=\"urn:l\"><sl:MoFile Culture=\"de-DE\"><sl:TRANSLATIONS>"
      "<sl:Entry Key=\"A\">1</sl:Entry><sl:Entry Key=\"B\">2</sl:Entry><sl:Entry Key=\"A\">3</sl:Entry>"
      "</sl:TRANSLATIONS></sl:MoFile></sl:LANGUAGES>";
  System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder());  // the engine parses through a file there
  TDLG_PROGRESSBAR form(nullptr);
  const QUORV_M::CTranslationMap map = QUORV_M::ParseTesterTranslations(System::AnsiString(xml), &form);
  // Key A occurs twice, with 1 and then 3, and the later entry wins.
  EXPECT_EQ(map, (QUORV_M::CTranslationMap{{u"A", u"3"}, {u"B", u"2"}}));
  // Six steps are one each for LANGUAGES, MoFile and TRANSLATIONS plus three entries.
  EXPECT_EQ(driver.max, 6);
  EXPECT_EQ(driver.positions, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(form.Visible());
}

TEST_F(XmlImport, ACancelRaisesAtItsStepAndStopsTheForm) {
  // Nodes: QUORVATIX_M, DATABASE, CUSTOMER, INSTALLATION, DISTRIBUTIONCABINET, ... ; the
  // last step (the closing form also shows the maximum) still raises: every node steps.
  const int last = int(XmlNodeCount(FixturePath("tree.xml")));
  // Each case pairs the step at which Cancel is pressed with the tree nodes present afterwards.
  // The node of the cancelled step is already in the document: step 1 is the root element and
  // gives none, step 3 is CUSTOMER and gives 1, step 5 is DISTRIBUTIONCABINET and gives 3.
  const struct {
    int step;
    size_t treeNodes;
  } cases[] = {{1, 0}, {3, 1}, {5, 3}, {last, 14}};
  for (const auto& c : cases) {
    CXmlImportStepDriver driver;
    Vcl::ScopedUiDriver scope(&driver);
    driver.cancelAt = c.step;
    // Held by pointer so that the test can destroy the document itself at the end of the case,
    // while the import still exists.
    auto doc = std::make_unique<CCompleteXMLObject>();
    CXml_Import import;
    EXPECT_THROW(import.Import(*doc, System::UnicodeString(FixturePath("tree.xml").c_str()), false),
                 EProgressException)
        << c.step;
    EXPECT_EQ(doc->database.nodes.size(), c.treeNodes) << c.step;
    // The form must be hidden even though the import was left by an exception.
    EXPECT_FALSE(driver.form->Visible()) << c.step;
    doc.reset();  // a partly filled document is only destroyed
  }
}

TEST_F(XmlImport, TheTreeKeepsEachNodesDirectlyEnclosingElementAsParent) {
  CCompleteXMLObject doc;
  CXml_Import import;
  ASSERT_EQ(import.Import(doc, System::UnicodeString(FixturePath("tree.xml").c_str()), false), 0)
      << (Boxes().empty() ? std::string() : Boxes()[0]);
  // Each line holds the type, the id and the parent's position in this same list. "14 IMD-1 ^11",
  // for example, hangs below the entry at index 11, which is E-1.
  const std::vector<std::string> expected = {
      "1 K-1 ^-",   "2 G-1 ^0",   "3 UV-1 ^1",  "4 FI-1 ^2", "5 F-1 ^3",   "5 F-2 ^3",
      "5 F-3 ^3",   "5 F-4 ^3",   "9 MA-1 ^2",  "3 UV-2 ^-",  // the unknown element cuts the chain
      "2 G-2 ^0",   "10 E-1 ^0",  "14 IMD-1 ^11", "13 PA-1 ^0",
  };
  EXPECT_EQ(Tree(doc), expected);
  const auto& db = doc.database;
  // Matches the two entries of type 2 in the list above, G-1 and G-2.
  EXPECT_EQ(db.buildingCount, 2);
  EXPECT_EQ(db.machineCount, 1);
  EXPECT_EQ(A(db.header.version) + "|" + A(db.header.level) + "|" + A(db.header.size) + "|" + A(db.header.language) +
                "|" + A(db.header.country),
            "3|2|17|de|DE");
  // Two elements with one guid: both listed, the later one mapped.
  ASSERT_EQ(db.nodesByGuid.count(u"B2"), 1u);
  // Index 11 is E-1, the later of the two elements that share the guid B2.
  EXPECT_EQ(db.nodesByGuid.at(u"B2"), db.nodes[11]);
  // Fourteen nodes give thirteen entries because of the one shared guid. Elements without a guid
  // still count, since each gets one of its own.
  EXPECT_EQ(db.nodesByGuid.size(), 13u);

  const auto* customer = static_cast<const QUORV_M::CStr_CUSTOMER*>(db.nodes[0]);
  EXPECT_EQ(A(customer->dbno) + "|" + A(customer->guid) + "|" + A(customer->txt) + "|" + A(customer->comment),
            "11|C1|Kunde|Notiz");
  const auto* rcd = static_cast<const QUORV_M::CStr_RCD*>(db.nodes[3]);
  EXPECT_EQ(A(rcd->nominalcurrent) + "|" + A(rcd->nominalfaultcurrent) + "|" + A(rcd->type) + "|" +
                A(rcd->characteristic),
            "40|30|A|B");
  // Casts without checking the type. The indexes used, 4 to 7, are the four circuits in the
  // expected tree above.
  const auto circuit = [&](size_t i) { return static_cast<const QUORV_M::CStr_CIRCUIT*>(db.nodes[i]); };
  EXPECT_EQ(A(circuit(4)->typeofconduction) + "|" + A(circuit(4)->numberofconduction) + "|" +
                A(circuit(4)->nominalcurrent) + "|" + A(circuit(4)->comment),
            "NYM|3|16|Licht");
  // crosssection keeps the first number; an RCBO's circuit characteristic wins, even when absent.
  const struct {
    size_t index;
    const char *crosssection, *characteristic;
  } circuits[] = {{4, "2.5", "B"}, {5, "3", "C"}, {6, "<0.5", ""}, {7, "", ""}};
  // Covers a decimal number, a whole number, a value with a comparison sign and an empty one. The
  // index is printed on failure to tell the rows apart.
  for (const auto& c : circuits) {
    EXPECT_EQ(A(circuit(c.index)->crosssection), c.crosssection) << c.index;
    EXPECT_EQ(A(circuit(c.index)->characteristic), c.characteristic) << c.index;
  }
  const auto* machine = static_cast<const QUORV_M::CStr_MACHINE*>(db.nodes[8]);
  // The trailing bar with nothing behind it pins down that a machine's comment is not taken over.
  EXPECT_EQ(A(machine->crosssection) + "|" + A(machine->characteristic) + "|" + A(machine->comment), "1.5|D|");
}

TEST_F(XmlImport, AttributesAreTranslatedAndMissingGuidsMadeExceptForCustomers) {
  // Builds the node list by hand, without file or engine. The second constructor argument is the
  // element's guid and the third its parent's, so the building hangs below the customer through
  // "K".
  XML::CNodes nodes;
  XML::CNode customer(u"CUSTOMER", u"K", u"");
  customer.AddAttribute(u"txt", u"key.a", XML::kNodeAttribute);
  XML::CNode building(u"BUILDING", u"G", u"K");
  building.AddAttribute(u"txt", u"plain", XML::kNodeAttribute);
  building.AddAttribute(u"comment", u"key.a", XML::kNodeAttribute);
  nodes.push_back(customer);
  nodes.push_back(building);
  CXml_Import import;
  import.SetNodes(nodes);
  import.SetTranslations({{u"key.a", u"Zähler"}});
  CCompleteXMLObject doc;
  ASSERT_TRUE(import.ConvertNodes(doc));
  ASSERT_EQ(doc.database.nodes.size(), 2u);
  const CStr_DBBase* k = doc.database.nodes[0];
  const CStr_DBBase* g = doc.database.nodes[1];
  // The translation is Unicode, while the model stores one byte per character, so the umlaut
  // arrives as 0xE4.
  EXPECT_EQ(A(k->txt), "Z\xE4hler");  // cp1252
  EXPECT_EQ(A(g->txt), "plain");
  EXPECT_EQ(A(g->comment), "Z\xE4hler");
  // The element has the guid K in the node list but no guid attribute, and a customer does not get
  // a generated one.
  EXPECT_TRUE(k->guid.IsEmpty());
  // A guid made by the structure reader has 36 characters plus two braces.
  EXPECT_EQ(g->guid.Length(), 38);
  // AnsiString counts from 1, so this is the first character.
  EXPECT_EQ(g->guid[1], '{');
  EXPECT_EQ(g->GetParent(), k);
  EXPECT_EQ(doc.database.nodesByGuid.at(u"G"), g);  // registered under the element's guid
}

TEST_F(XmlImport, TheDefaultTranslationsAreCopiedOnlyWhenTheTestersAreEmpty) {
  // Builds a language document with a single entry that translates "Haus", so each case can be
  // recognised by one word.
  const auto language = [](const char* text) {
    std::string xml = "<sl:LANGUAGES><sl:MoFile Culture=\"de-DE\"><sl:TRANSLATIONS><e Key=\"Haus\">";
    xml += text;
    xml += "</e></sl:TRANSLATIONS></sl:MoFile></sl:LANGUAGES>";
    return System::AnsiString(xml);
  };
  tree.MakeDir("Suite/AddIns/Data");
  // The default container says "House", a word that neither the fixture nor the tester's own
  // container uses.
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(language("House"), tree.U("AddIns/Data/TranslationFile.tvr")));
  System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder());
  const System::UnicodeString temp = QUORV_M::GetTempLanguageFileName();
  // The three cases are no language container at all, a container with empty content and one with
  // its own entry. Only the last keeps its own word; the first two fall back to the default.
  const struct {
    const char* testers;  // null: no language container
    const char* txt;
  } cases[] = {{nullptr, "House"}, {"", "House"}, {"Heim", "Heim"}};
  for (const auto& c : cases) {
    // Removes what the previous case left behind. Otherwise the first fallback would supply the
    // container for the cases after it.
    System::Sysutils::DeleteFile(temp);
    if (c.testers) {
      ASSERT_TRUE(QUORV_M::SaveTesterContainer(*c.testers ? language(c.testers) : System::AnsiString(), temp));
    }
    CCompleteXMLObject doc;
    CXml_Import import;
    ASSERT_EQ(import.Import(doc, System::UnicodeString(FixturePath("tree.xml").c_str()), false), 0);
    // Node 1 is the building G-1, whose text is the key "Haus".
    EXPECT_EQ(A(doc.database.nodes[1]->txt), c.txt) << (c.testers ? c.testers : "missing");
    // Loading the translations again after the import shows that the default was copied into the
    // temp container and not merely used for this one run.
    EXPECT_EQ(QUORV_M::LoadTesterTranslations(nullptr).at(u"Haus"), System::UnicodeString(c.txt));
  }
}

// Import reads the document's elements in place; the walk over the engine's node list of the
// same text must give the same model: values through the code page and translated, new guids
// for elements without one (or with an empty one) and their children below them.
TEST_F(XmlImport, TheWalkInPlaceGivesTheModelOfTheNodeList) {
  // Guids the engine made (36 upper-case hexadecimal characters and dashes) print as "<new>".
  const auto guid = [](const System::AnsiString& g) {
    const std::string s = g.str();
    // Only the engine's form has 36 characters. A guid from the structure reader is 38 long with
    // its braces, so it would print in full and make the two models differ.
    bool made = s.size() == 36;
    // Dashes are required at positions 8, 13, 18 and 23 and upper-case hexadecimal digits
    // elsewhere, so short fixture guids such as "S1" print as they are. The casts are needed
    // because the character functions must not get negative values.
    for (size_t i = 0; made && i < s.size(); ++i)
      made = (i == 8 || i == 13 || i == 18 || i == 23) ? s[i] == '-' : std::isxdigit(static_cast<unsigned char>(s[i])) &&
                                                                         !std::islower(static_cast<unsigned char>(s[i]));
    return made ? std::string("<new>") : s;
  };
  // Turns a document into lines of text in a fixed order, so two models can be compared as a whole
  // and a difference shows up in readable form.
  const auto dump = [&](const CCompleteXMLObject& doc) {
    std::vector<std::string> out{A(doc.root.version) + "|" + A(doc.root.language), A(doc.testDevice.orderno),
                                 A(doc.database.header.version)};
    const auto& nodes = doc.database.nodes;
    for (const CStr_DBBase* n : nodes) {
      std::string parent = "-";
      for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == n->GetParent()) parent = std::to_string(i);
      out.push_back(std::to_string(n->GetType()) + " " + guid(n->guid) + " " + A(n->dbno) + "|" + A(n->id) + "|" +
                    A(n->txt) + "|" + A(n->comment) + " ^" + parent);
      // Only measurements carry records, so all other nodes end with their one line.
      if (n->GetType() != QUORV_M::kNodeMeasurement) continue;
      const auto* m = static_cast<const QUORV_M::CMeasurementObject*>(n);
      out.push_back("  " + A(m->type) + "|" + A(m->testdate) + "|" + A(m->tester) + "|" + A(m->passed));
      for (const auto& p : m->parameters)
        out.push_back("  P " + A(p.selectionlist) + "|" + A(p.description) + "|" + A(p.value));
      for (const auto& r : m->results)
        out.push_back("  R " + A(r.variable) + "|" + A(r.value) + "|" + A(r.unit) + "|" + A(r.lowerlimit) + "|" +
                      A(r.upperlimit) + "|" + A(r.setpoint) + "|" + A(r.passed));
      for (const auto& v : m->verifications)
        out.push_back("  V " + A(v.variable) + "|" + A(v.value) + "|" + A(v.setpoint) + "|" + A(v.passed));
    }
    // The map by node (new guids differ from run to run).
    std::vector<std::string> map;
    for (const auto& [key, node] : doc.database.nodesByGuid) {
      // Starts beyond the last index, so a map entry pointing to a node outside the list would
      // show up as an impossible number.
      size_t at = nodes.size();
      for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == node) at = i;
      map.push_back("map " + std::to_string(at) + " " + guid(System::AnsiString(key)));
    }
    // The map is ordered by guid, and new guids are random, so its order changes between runs.
    // Sorting the printed lines removes that difference.
    std::sort(map.begin(), map.end());
    out.insert(out.end(), map.begin(), map.end());
    return out;
  };
  // Attributes stand in another order than they are read, some are missing.
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<QUORVATIX_M version=\"2.4\" language=\"de\">\n"
      " <TESTDEVICE orderno=\"Q710M\" type=\"T\"/>\n"
      " <DATABASE version=\"3\">\n"
      "  <CUSTOMER txt=\"Kunde \xC3\xA4 \xC5\x81\" id=\"K-1\" guid=\"\" dbno=\"7\">\n"
      "   <BUILDING id=\"G-1\" txt=\"Haus\" comment=\"key.\xC3\xA4\">\n"
      "    <CIRCUIT guid=\"S1\" txt=\"Licht &amp; Kraft\" id=\"F-1\" crosssection=\"2,5 mm\">\n"
      "     <MEASUREMENT passed=\"1\" type=\"ZS\" guid=\"M1\" tester=\"Zo\xC3\xAB\" id=\"M-1\">\n"
      "      <RESULT value=\"0,42 \xC3\xA2\xE2\x80\x9E\xC2\xA6\" variable=\"Zs\" upperlimit=\"1 k\xCE\xA9\" passed=\"1\"/>\n"
      "      <PARAMETER value=\"a\" description=\"30 mA\"/>\n"
      "      <VERIFICATION variable=\"visual\" value=\"Haus\" passed=\"0\"/>\n"
      "      text<!-- note -->\n"
      "     </MEASUREMENT>\n"
      "     <MEASUREMENT id=\"M-2\"/>\n"
      "    </CIRCUIT>\n"
      "   </BUILDING>\n"
      "  </CUSTOMER>\n"
      "  <UNKNOWN guid=\"U1\"><CIRCUIT guid=\"S2\" id=\"F-2\"/></UNKNOWN>\n"
      " </DATABASE>\n"
      "</QUORVATIX_M>\n";
  const std::string file = tree.tmp().file("walk.xml");
  QxTest::WriteBytes(file, xml);
  System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder());
  // Both keys occur as attribute values in the document. The second contains an umlaut, so it is
  // only found if key and value go through the same conversion.
  const System::AnsiString language(
      "<sl:LANGUAGES><sl:MoFile Culture=\"de-DE\"><sl:TRANSLATIONS><e Key=\"Haus\">Geb\xC3\xA4ude</e>"
      "<e Key=\"key.\xC3\xA4\">Z\xC3\xA4hler</e></sl:TRANSLATIONS></sl:MoFile></sl:LANGUAGES>");
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(language, QUORV_M::GetTempLanguageFileName()));

  CCompleteXMLObject inPlace;
  CXml_Import import;
  ASSERT_EQ(import.Import(inPlace, System::UnicodeString(file.c_str()), false), 0);
  // An empty node list shows that Import read the elements directly and did not build the list
  // first.
  EXPECT_TRUE(import.GetNodes().empty());

  XML::TDLG_XMLReadWriter engine;
  ASSERT_TRUE(engine.LoadXml(System::AnsiString(xml), false));
  CCompleteXMLObject listed;
  CXml_Import walk;
  walk.SetNodes(engine.GetNodes());
  // ConvertNodes works with the translations it is given, whereas Import loads them itself. Both
  // routes must start from the same map for the comparison to mean anything.
  walk.SetTranslations(QUORV_M::LoadTesterTranslations(nullptr));
  // Without this check, two untranslated models would be equal as well and the comparison would
  // prove nothing about translations.
  ASSERT_FALSE(walk.GetTranslations().empty());
  ASSERT_TRUE(walk.ConvertNodes(listed));

  const std::vector<std::string> model = dump(inPlace);
  EXPECT_EQ(model, dump(listed));
  // What both hold: cp1252 text ("?" for a character it lacks), translations, the ohm sign
  // spelled out where its bytes come through the code page, new guids, the element below
  // the unknown one without parent.
  const std::vector<std::string> expected = {
      "2.4|de",
      "Q710M",
      "3",
      "1 <new> 7|K-1|Kunde \xE4 ?| ^-",
      "2 <new> |G-1|Geb\xE4ude|Z\xE4hler ^0",
      "5 S1 |F-1|Licht & Kraft| ^1",
      "6 M1 |M-1|| ^2",
      "  ZS||Zo\xEB|1",
      "  P 30 mA|30 mA|a",
      "  R Zs|0,42 Ohm|||1 k?||1",
      "  V visual|Geb\xE4ude||0",
      "6 <new> |M-2|| ^2",
      "  |||",
      "5 S2 |F-2|| ^-",
  };
  // The dump also contains the guid map behind the nodes, so it is longer than the expected part.
  // This assertion keeps the range below within bounds.
  ASSERT_GE(model.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(model.begin(), model.begin() + std::ptrdiff_t(expected.size())), expected);
}

// NormaliseOhm is static and needs no document or shell, so this is a plain test without the
// fixture class.
TEST(XmlImportOhm, TheOhmSignsByteSequencesAreSpelledOut) {
  // The second row mixes all three sequences in one text. In the third a space splits the bytes,
  // so nothing matches and the text must come back unchanged, including the "Ohm" already in it.
  const struct {
    const char *in, *out;
  } cases[] = {
      {"0,25 M\xE2\x84\xA6", "0,25 MOhm"},
      {"\xC3\xA2\xE2\x80\x9E\xC2\xA6/\xC3\x8E\xC2\xA9 k\xE2\x84\xA6", "Ohm/Ohm kOhm"},
      {"\xE2\x84 \xA6 Ohm", "\xE2\x84 \xA6 Ohm"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(A(CXml_Import::NormaliseOhm(c.in)), c.out) << c.in;
}

}  // namespace
