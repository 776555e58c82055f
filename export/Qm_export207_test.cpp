// Command 207 end to end: tavero loads quorvatix_m.so from an installation of its own, makes
// the host records of a JSON file in a fresh SQLite host database, clicks 207 with the
// dialogs answered by a UI script, and tester-sim on a pseudo-terminal as COM7 receives the
// database. The transcript, the export container (unzip, xmllint, iconv), the document the
// tester took and the host database (sqlite3) are checked.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Rtl_clock.h"
#include "tester/files/Qm_testerfiles.h"
#include "testsupport/InstallTree.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TaveroRun.h"
#include "testsupport/TesterSim.h"

namespace {

using namespace QxTest;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

constexpr const char* kPassword = "export-207-test";

std::string T(int id) { return QxTest::EnglishText(id); }

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class Export207 : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = fs::path(QX_ADDIN_MODULE).parent_path();
    fs::create_directories(AddInFolder());
    fs::copy_file(QX_ADDIN_MODULE, AddInFolder() + "quorvatix_m.so");
    fs::copy_file(built / "database.db", AddInFolder() + "database.db");
    fs::copy(built / "Data", AddInFolder() + "Data", fs::copy_options::recursive);
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
    Settings("");
    System::Clock::SetTimeScale(20);
  }
  void TearDown() override { System::Clock::SetTimeScale(0); }

  std::string AddInFolder() const { return tree.root() + "/AddIns/"; }
  std::string TempFolder() const { return tree.root() + "/UserData/Temp/QUORVATIX_M/"; }
  std::string Container() const { return TempFolder() + "QUORVATIX_M_Temp_Export.tvr"; }
  std::string Db() const { return tree.tmp().file("host.db"); }
  std::string File(const std::string& name) const { return tree.tmp().file(name); }

  // The add-in's settings: the tester on COM7 and the SPECIFIC lines given.
  void Settings(const std::string& specific) {
    tree.Write("Suite/UserData/Ini/quorvatix_m.ini", "[COMMUNICATION]\r\nUsed port=6\r\n[SPECIFIC]\r\nIniFile_Version=11\r\n" +
                                                         specific);
  }
  // tester-sim options of a model.
  static std::vector<std::string> Model(const std::string& orderNo) {
    if (orderNo == "Q710M")
      return {"--set", "plain", "--orderno", "Q710M", "--database", TesterSim::Fixture("database_q710.xml"),
              "--xml-version", "2.7"};
    return {"--orderno", orderNo, "--xml-version", "3.1"};
  }

  // tavero's output for the records, the script and the actions, without the first-use page
  // and the line of the records loaded.
  std::string Run(const std::string& records, const std::string& script, const std::string& actions = "--click 207") {
    std::string load;
    if (!records.empty()) {
      WriteBytes(File("records.json"), records);
      load = " --load " + ShellQuote(File("records.json"));
    }
    WriteBytes(File("ui.txt"), script);
    const std::string command = "QT_QPA_PLATFORM=offscreen PLATFORM_TIME_SCALE=20 QUORVATIX_CONTAINER_PASSWORD=" +
                                std::string(kPassword) + " " + ShellQuote(QX_TAVERO_FILE) + " --addin " +
                                ShellQuote(AddInFolder() + "quorvatix_m.so") + " --log-folder " +
                                ShellQuote(File("log") + "/") + " --db " + ShellQuote(Db()) + load + " --ui-script " + ShellQuote(File("ui.txt")) + " " +
                                actions + " 2>" + ShellQuote(File("stderr.txt"));
    std::istringstream lines(CommandOutput(command));
    std::string line, out;
    while (std::getline(lines, line))
      if (line.rfind("form: TDLG_FirstUseInfo |", 0) != 0 && line.rfind("load: ", 0) != 0) out += line + "\n";
    return out;
  }
  // The container's member, as unzip gives it with the password.
  std::string Member() const {
    return CommandOutput("unzip -p -P " + ShellQuote(kPassword) + " " + ShellQuote(Container()) + " backup.tvb");
  }
  // The member's file (for xmllint and iconv).
  std::string MemberFile() {
    const std::string file = File("member.xml");
    WriteBytes(file, Member());
    return file;
  }
  std::string XPath(const std::string& expression) {
    std::string out = CommandOutput("xmllint --xpath " + ShellQuote(expression) + " " + ShellQuote(MemberFile()) + " 2>&1");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  std::string Query(const std::string& sql) const { return SqliteCli(Db(), sql); }
  std::string Dump() const { return CommandOutput("sqlite3 " + ShellQuote(Db()) + " .dump"); }
  // The add-in's own sequences (tester-sim's fixture) as its default sequences container.
  void InstallDefaultSequences() {
    ::setenv("QUORVATIX_CONTAINER_PASSWORD", kPassword, 1);
    const bool saved = QUORV_M::SaveTesterContainer(ReadBytes(TesterSim::Fixture("sequences.xml")).c_str(),
                                                    tree.U("AddIns/Data/QUORVATIX_M_TVR_Def_Sequences.tvr"));
    ::unsetenv("QUORVATIX_CONTAINER_PASSWORD");
    ASSERT_TRUE(saved);
  }
  void ExpectExportGolden(const std::string& name, const std::string& actual) {
    const std::string file = SourceRoot() + "/export/testdata/" + name;
    if (std::getenv("QX_UPDATE_GOLDEN")) {
      WriteBytes(file, actual);
      return;
    }
    EXPECT_EQ(actual, ReadBytes(file)) << "golden file " << name;
  }

  InstallTree tree;
};

// The sample records with more records appended.
std::string Sample(const std::string& more = std::string()) {
  std::string json = ReadBytes(SourceRoot() + "/data/export/installations.json");
  if (!more.empty()) json.insert(json.rfind(']'), ",\n" + more + "\n");
  return json;
}

// An installation with a tree holding one cabinet and an RCD without type, for the given
// number and designation.
std::string Installation(const std::string& key, const std::string& no, const std::string& name) {
  return "{\"table\": \"EI_FACILITY\", \"key\": \"" + key + "\", \"CUST_ID\": {\"ref\": \"c2\"}, \"F_NO\": \"" + no +
         "\", \"F_DSGN\": \"" + name + "\", \"K_CUR_TREE_ID\": {\"ref\": \"" + key + "t\"}},\n"
         "{\"table\": \"EI_FACILITY_TREE\", \"key\": \"" + key + "t\", \"K_FACILITY_ID\": {\"ref\": \"" + key +
         "\"}, \"F_DSGN\": \"Tree of " + no + "\", \"F_COMMENT\": \"before\"},\n"
         "{\"table\": \"EI_DISTRIBUTOR\", \"key\": \"" + key + "d\", \"F_NO\": \"1\", \"K_FACILITY_TREE_ID\": {\"ref\": \"" +
         key + "t\"}, \"F_DSGN\": \"UV\"},\n"
         "{\"table\": \"EI_RCD\", \"key\": \"" + key + "r\", \"K_FACILITY_TREE_ID\": {\"ref\": \"" + key +
         "t\"}, \"F_DSGN\": \"FI\", \"K_TYPE_ID\": {\"ref\": \"rcdNone\"}, \"K_DISTRIBUTOR_ID\": {\"ref\": \"" + key +
         "d\"}}";
}

// The information pages answered, their texts printed.
const char* const kNext = "form TDLG_ImportInfo print fRE_Info; click fcxBtn_OK\n";
const char* const kFinish = "form TDLG_ImportInfo print fRE_Info; click fcxBtn_Finish\n";

// A model outside the Q724 family: the lists, Windows-1252, the limit of 25 for an "id",
// the add-in's sequences merged into the document the tester keeps.
TEST_F(Export207, AQ710MReceivesBuildingsAndListsInWindows1252) {
  InstallDefaultSequences();
  Settings("Export sequences=0\r\n");
  TesterSim sim(Model("Q710M"));
  const std::string out =
      Run(Sample(Installation("f3", "N-0123456789-0123456789-X", "Smith UTF-8 Hall") + ",\n" +
                 Installation("f4", "N-0123456789-0123456789-XY", "Smith annex")),
          std::string(kNext) + kNext + "7\n7\n" + kFinish);
  sim.Stop();
  ExpectExportGolden("207_q710m.txt", out);

  const std::string member = Member();
  EXPECT_EQ(CommandOutput("xmllint --noout " + ShellQuote(MemberFile()) + " 2>&1; echo $?"), "0\n");
  EXPECT_EQ(XPath("name(/*)"), "QUORVATIX_M");
  EXPECT_EQ(XPath("concat(name(/*/*[1]), ' ', name(/*/*[2]), ' ', count(/*/*))"), "SELECTIONLISTS DATABASE 2");
  EXPECT_EQ(XPath("count(//SELECTIONLIST)"), "11");
  EXPECT_EQ(XPath("string(//SELECTIONLIST[@max='200']/@id)"), "46");
  EXPECT_EQ(XPath("count(//SELECTIONLIST[@max='200'])"), "1");
  EXPECT_THAT(member, HasSubstr("<QUORVATIX_M version=\"XML_VERSION\" date=\""));
  EXPECT_THAT(member, HasSubstr("\" language=\"ger\" country=\"DE\">"));
  // The characteristic "gL/gG <0,4s" escaped once by the writer, not twice.
  EXPECT_EQ(XPath("string(//CIRCUIT[@txt='UV Zuleitung']/@characteristic)"), "gL/gG <0.4s");
  EXPECT_EQ(Count(member, "characteristic=\"gL/gG &lt;0.4s\""), 1u);
  EXPECT_EQ(Count(member, "&amp;lt;"), 0u);
  // Windows-1252 bytes, read as such; a designation holding "UTF-8" changes nothing.
  EXPECT_EQ(Count(member, "B\xFCrogeb\xE4ude Nord"), 1u);
  const std::string utf8 = CommandOutput("iconv -f WINDOWS-1252 -t UTF-8 " + ShellQuote(MemberFile()));
  EXPECT_THAT(utf8, HasSubstr("txt=\"Bürogebäude Nord\""));
  EXPECT_THAT(utf8, HasSubstr("Smith UTF-8 Hall"));
  // The tester keeps the container's document with its version and the sequences.
  const std::string sequences = ReadBytes(TesterSim::Fixture("sequences.xml"));
  const std::string merged = member.substr(0, member.rfind("</QUORVATIX_M>")) + sequences.substr(sequences.find("<SEQUENCES>"));
  EXPECT_EQ(sim.WrittenDatabase(), QxTest::WrittenPieces(merged, "2.7"));
}

// The ways the run ends before anything is sent: Cancel on the introduction page opens no
// port; without the export right nothing runs; Cancel on the count page, and Cancel in the
// settings dialog of the standard parameters after the history question was declined,
// leave the host database as it was.
TEST_F(Export207, EndsBeforeSendingLeaveTesterAndHostAlone) {
  TesterSim sim(Model("Q724A"));
  Run(Sample(), "", "");
  const std::string before = Dump();
  ASSERT_THAT(before, HasSubstr("INSERT INTO EI_FACILITY"));

  EXPECT_EQ(Run("", ""), "form: TDLG_ImportInfo | Information - QUORVATIX M -> 2\n");
  WriteBytes(File("rights.ini"), "[Rights]\nGLOBAL.DB.6=0\n");
  EXPECT_EQ(Run("", "", "--rights " + ShellQuote(File("rights.ini")) + " --click 207"),
            "box: Tavero | You do not have the right to:\n- export data to the tester\n\n"
            "Please ask your administrator for the missing rights. -> 1\n");
  EXPECT_TRUE(sim.Received().empty());

  Settings("Missing parameter=1\r\n");
  const std::string out = Run("", std::string(kNext) + "form TDLG_ImportInfo click fcxBtn_Cancel\n" + kNext + kNext +
                                      "form TDLG_ChoiseForExport click fB_Ok\n7\n",
                              "--click 207 --click 207");
  ExpectExportGolden("207_ends.txt", out);
  EXPECT_THAT(out, HasSubstr("box: Tavero | " + T(300030207) + " -> 1\n"));
  sim.Stop();
  EXPECT_THAT(sim.Received(), ::testing::Contains("IDNXML:GET:ORDERNO"));
  EXPECT_THAT(sim.Received(), Not(::testing::Contains("DATABASE:SET:DATA")));
  EXPECT_EQ(Dump(), before);
}

// Installations that give nothing to collect (one without a customer, one without a tree):
// the closing page 300030205, and the tester's database is left alone.
TEST_F(Export207, NothingCollectedSendsNothing) {
  TesterSim sim(Model("Q710M"));
  const std::string out = Run(
      "{\"records\": [\n"
      "{\"table\": \"CUSTOMER\", \"key\": \"c1\", \"CUST_NO\": \"1\", \"F_ACRONYM\": \"A\", \"F_DSGN\": \"Alpha\"},\n"
      "{\"table\": \"EI_FACILITY\", \"key\": \"f1\", \"CUST_ID\": {\"ref\": \"c1\"}, \"F_DSGN\": \"No tree\"},\n"
      "{\"table\": \"EI_FACILITY\", \"key\": \"f2\", \"F_NO\": \"9\", \"F_DSGN\": \"No customer\"}\n]}\n",
      std::string(kNext) + kNext + kFinish);
  sim.Stop();
  const std::string page = "form: TDLG_ImportInfo | Information - QUORVATIX M -> 1\n";
  // The count page counts both records; neither is collected.
  EXPECT_EQ(out, "line: " + T(300030206) + "\n" + page + "line: All 2 installations will be exported to the tester.\n" +
                     page + "line: " + T(300030205) + "\n" + page)
      << ReadBytes(File("stderr.txt"));
  EXPECT_THAT(sim.Received(), ::testing::Contains("IDN:GET:ORDERNO"));
  EXPECT_THAT(sim.Received(), Not(::testing::Contains("XML:SET:DATABASE")));
  EXPECT_FALSE(fs::exists(Container()));
}

// A Q724-family tester: "QUORVATIX" with "INSTALLATION" elements, no lists, UTF-8 (also
// from a host text holding "mmÂ²"), "TS1104" for equipment without a kind; the history
// question and the missing parameters come first (values left empty: confirmed with Yes;
// nothing written back).
TEST_F(Export207, AQ724AReceivesInstallationsInUtf8) {
  TesterSim sim(Model("Q724A"));
  const std::string out = Run(
      Sample("{\"table\": \"EI_CABLE_TYPE\", \"key\": \"nym25\", \"F_DSGN\": \"NYM-J 3x2,5\", \"F_CABLE_DSGN\": \"NYM-J\", "
             "\"F_LEAD_COUNT\": 3, \"F_LEAD_CROSS_SECTION\": \"2,5 mmÂ²\"},\n"
             "{\"table\": \"EI_EQUIPMENT\", \"key\": \"f1t2e2\", \"K_FACILITY_TREE_ID\": {\"ref\": \"f1t2\"}, "
             "\"F_DSGN\": \"Ölradiator Ábside\", \"K_CIRCUIT_ID\": {\"ref\": \"f1t2k1\"}, "
             "\"K_CABLE_TYPE_ID\": {\"ref\": \"nym25\"}, \"F_COUNT\": 2}"),
      std::string(kNext) + kNext + "form TDLG_ChoiseForExport click fB_Ok\n7\nform TDLG_MissingParameter click fB_Ok\n6\n7\n" +
          kFinish);
  sim.Stop();
  ExpectExportGolden("207_q724a.txt", out);

  const std::string member = Member();
  EXPECT_EQ(CommandOutput("iconv -f UTF-8 -t UTF-8 " + ShellQuote(MemberFile()) + " >/dev/null 2>&1; echo $?"), "0\n");
  EXPECT_EQ(XPath("concat(name(/*), ' ', count(/*/@*), ' ', name(/*/@*[1]), ' ', name(/*/@*[2]))"),
            "QUORVATIX 2 version date");
  EXPECT_EQ(XPath("concat(count(//SELECTIONLISTS), ' ', count(//DATABASE/@*), ' ', count(//INSTALLATION))"), "0 0 2");
  EXPECT_EQ(XPath("string(//ELECTRICALEQUIPMENT[@txt='Herd']/@type)"), "TS1104");
  EXPECT_EQ(Count(member, "txt=\"\xC3\x96lradiator \xC3\x81" "bside\""), 1u);
  EXPECT_EQ(Count(member, "crosssection=\"2.5 mm\xC2\xB2\""), 1u);
  EXPECT_EQ(Count(member, "mm\xC3\x82\xC2\xB2"), 0u);
  EXPECT_EQ(sim.WrittenDatabase(), QxTest::WrittenPieces(member, "3.1"));
  EXPECT_THAT(sim.Received(), ::testing::Contains("DATABASE:SET:DATA"));
}

// Texts the tester cannot hold: an "id" of 24 characters (23 passes) and a "txt" of 64 (63
// passes) are both asked about, in turn; a Yes to the second sends nothing, while the
// values written back before stay written (the tree's comment emptied, the current tree set).
TEST_F(Export207, TooLongTextsAskInTurnAndYesSendsNothing) {
  TesterSim sim(Model("Q724A"));
  const std::string txt63 = "Hall " + std::string(58, 'x'), txt64 = txt63 + "y";
  const std::string out =
      Run(Sample(Installation("f3", "Q-0123456789-0123456789X", txt64) + ",\n" +
                 Installation("f4", "Q-0123456789-012345678X", txt63)),
          std::string(kNext) + kNext + "form TDLG_ChoiseForExport click fB_Ok\n7\nform TDLG_MissingParameter click fB_Ok\n"
                                       "6\n6\n7\n6\n" + kFinish);
  sim.Stop();
  ExpectExportGolden("207_too_long.txt", out);
  EXPECT_THAT(out, HasSubstr("longer than 23 characters, which the tester cannot hold:\nInstallation Q-0123456789-0123456789X\n\n"));
  EXPECT_THAT(out, HasSubstr("longer than 63 characters, which the tester cannot hold:\nInstallation Q-0123456789-0123456789X\n\n"));
  EXPECT_THAT(out, Not(HasSubstr("Q-0123456789-012345678X\n")));
  EXPECT_THAT(sim.Received(), Not(::testing::Contains("DATABASE:SET:DATA")));
  EXPECT_FALSE(fs::exists(Container()));
  EXPECT_EQ(Query("SELECT f.F_NO, t.F_COMMENT, f.K_CUR_TREE_ID = t.K_ID FROM EI_FACILITY f JOIN EI_FACILITY_TREE t"
                  " ON t.K_FACILITY_ID = f.K_ID WHERE t.F_DSGN LIKE 'Tree of %' ORDER BY f.F_NO"),
            "Q-0123456789-0123456789X||1\nQ-0123456789-012345678X||1\n");
}

}  // namespace

namespace {

// The demo's script of data/export/: the missing parameters of the sample typed into the
// cells of the dialog's grid and picked from their lists (real key presses and clicks), the
// values sent to a Q724A and written back into the host's data.
TEST_F(Export207, TheMissingParametersScriptFillsTheGridEndToEnd) {
  TesterSim sim(Model("Q724A"));
  const std::string out = Run(Sample(), ReadBytes(SourceRoot() + "/data/export/missing_parameters_ui.txt"));
  sim.Stop();
  const std::string page = "form: TDLG_ImportInfo | Information - QUORVATIX M -> 1\n";
  EXPECT_EQ(out, page + page +
                     "form: TDLG_ChoiseForExport | Tree for the export -> 1\n"
                     "box: Tavero | Keep the exported installations' current tests as history? -> 7\n"
                     "form: TDLG_MissingParameter | Missing parameters -> 1\n"
                     "box: Tavero | Write the completed values back into the installation data? -> 6\n" +
                     page)
      << ReadBytes(File("stderr.txt"));
  // Every row of the grid holds its value, with the kind's unit.
  EXPECT_EQ(SqliteCli(TempFolder() + "database.db", "select id, colObjectName, colValue from tblRecordTable order by id"),
            "0|FI 2|40A\n1|FI 2|30mA\n2|FI 2|Typ A\n3|FI 2|Standard\n"
            "4|UV Zuleitung|5\n5|UV Zuleitung|16mm\u00B2\n6|UV Zuleitung|NYY-J\n"
            "7|Steckdosen|B\n8|Steckdosen|3\n9|Steckdosen|16A\n10|Steckdosen|2.5mm\u00B2\n11|Steckdosen|NYM-J\n");
  // The tester received them.
  EXPECT_THAT(sim.Received(), ::testing::Contains("DATABASE:SET:DATA"));
  EXPECT_EQ(XPath("concat(//RCD[@txt='FI 2']/@nominalcurrent, ' ', //RCD[@txt='FI 2']/@nominalfaultcurrent, ' ', "
                  "//RCD[@txt='FI 2']/@type, ' ', //RCD[@txt='FI 2']/@characteristic)"),
            "40A 30mA A STD");
  EXPECT_EQ(XPath("concat(//CIRCUIT[@txt='UV Zuleitung']/@typeofconduction, ' ', "
                  "//CIRCUIT[@txt='UV Zuleitung']/@numberofconduction, ' ', //CIRCUIT[@txt='UV Zuleitung']/@crosssection)"),
            "NYY-J 5 16mm\u00B2");
  EXPECT_EQ(XPath("concat(//CIRCUIT[@txt='Steckdosen']/@characteristic, ' ', //CIRCUIT[@txt='Steckdosen']/@nominalcurrent, "
                  "' ', //CIRCUIT[@txt='Steckdosen']/@numberofconduction, ' ', //CIRCUIT[@txt='Steckdosen']/@crosssection, "
                  "' ', //CIRCUIT[@txt='Steckdosen']/@typeofconduction)"),
            "B 16A 3 2.5mm\u00B2 NYM-J");
  // Written back: the circuits' cable types.
  EXPECT_EQ(Query("select c.F_DSGN, t.F_CABLE_DSGN, t.F_LEAD_COUNT from EI_CIRCUIT c join EI_CABLE_TYPE t on "
                  "t.K_ID = c.K_CABLE_TYPE_ID where c.F_DSGN in ('UV Zuleitung', 'Steckdosen') order by c.F_DSGN"),
            "Steckdosen|NYM-J|3\nUV Zuleitung|NYY-J|5\n");
}

}  // namespace
