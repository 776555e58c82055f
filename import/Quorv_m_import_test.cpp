// The import command in the stand-in host program tavero: quorvatix_m.so from an installation
// of its own, a fresh SQLite host database, dialogs answered by a UI script, a data file or
// tester-sim on a pseudo-terminal as the source. The building list is checked in this process.
#include "import/Quorv_m_import.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "addin/dialogs/U_QUORVM_Choice.h"
#include "import/database/Qm_dbimport_testhost.h"
#include "platform/rtl/Rtl_clock.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_xfer_testfixture.h"
#include "tester/model/Str_document.h"
#include "tester/model/Str_nodes.h"
#include "testsupport/InstallTree.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TaveroRun.h"
#include "testsupport/TesterSim.h"

namespace {

using namespace QxTest;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

std::string T(int id) { return QxTest::EnglishText(id); }

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class ImportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = fs::path(QX_ADDIN_MODULE).parent_path();
    fs::create_directories(AddInFolder());
    fs::copy_file(QX_ADDIN_MODULE, Module());
    fs::copy_file(built / "database.db", AddInFolder() + "database.db");
    fs::copy(built / "Data", AddInFolder() + "Data", fs::copy_options::recursive);
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
  }
  std::string AddInFolder() const { return tree.root() + "/AddIns/"; }
  std::string Module() const { return AddInFolder() + "quorvatix_m.so"; }
  std::string TempFolder() const { return tree.root() + "/UserData/Temp/QUORVATIX_M/"; }
  std::string Db() const { return tree.tmp().file("host.db"); }

  // The add-in's settings: the tester on COM7, the source choice on or off, its last choice.
  void Settings(bool showChoice, int lastChoice = 0) {
    tree.Write("Suite/UserData/Ini/quorvatix_m.ini",
               "[COMMUNICATION]\r\nUsed port=6\r\n[SPECIFIC]\r\nIniFile_Version=11\r\nShowChoiceDLG=" +
                   std::string(showChoice ? "1" : "0") + "\r\nLastImportChoice=" + std::to_string(lastChoice) + "\r\n");
  }
  // A fixture of import/testdata.
  static std::string Fixture(const std::string& name) { return SourceRoot() + "/import/testdata/" + name; }
  // A copy of a data file in the test's folder, with one text replaced.
  std::string DataFile(const std::string& source, const std::string& from = std::string(),
                       const std::string& to = std::string()) {
    std::string text = ReadBytes(source);
    if (!from.empty()) text = Replace(text, from, to);
    const std::string file = tree.tmp().file(fs::path(source).filename().string());
    WriteBytes(file, text);
    return file;
  }
  // The script lines that choose the data file in the source choice.
  static std::string ChooseFile(const std::string& file) {
    return "form TDLG_Choice check fcxRB_File2DB; click fcxBtn_OK\ntext 1 " + file + "\n";
  }

  // tavero's output for the script and the actions, without the first-use information.
  std::string Run(const std::string& script, const std::string& actions = "--click 206") {
    WriteBytes(tree.tmp().file("ui.txt"), script);
    const std::string command = "QT_QPA_PLATFORM=offscreen PLATFORM_TIME_SCALE=20 " + ShellQuote(QX_TAVERO_FILE) +
                                " --addin " + ShellQuote(Module()) + " --log-folder " +
                                ShellQuote(tree.tmp().file("log") + "/") + " --db " + ShellQuote(Db()) +
                                " --ui-script " + ShellQuote(tree.tmp().file("ui.txt")) + " " + actions + " 2>" +
                                ShellQuote(tree.tmp().file("stderr.txt"));
    std::istringstream lines(CommandOutput(command));
    std::string line, out;
    while (std::getline(lines, line))
      if (line.rfind("form: TDLG_FirstUseInfo |", 0) != 0) out += line + "\n";
    return out;
  }
  std::string Dump() const { return CommandOutput("sqlite3 " + ShellQuote(Db()) + " .dump"); }
  std::string Query(const std::string& sql) const { return SqliteCli(Db(), sql); }
  // "number|designation" of the installations, in the order they were made.
  std::string Installations() const { return Query("SELECT F_NO, F_DSGN FROM EI_FACILITY ORDER BY K_ID"); }
  std::string Customers() const { return Query("SELECT CUST_NO, F_ACRONYM, MEMO FROM CUSTOMER ORDER BY CUST_ID"); }

  InstallTree tree;
};

// A document of one building, from a data file: no filter; by the menu command and by the
// host's "Import" request.
TEST_F(ImportCommand, OneBuildingFromADataFileImportsWithoutTheFilter) {
  const std::string file = DataFile(TesterSim::Fixture("database_q724.xml"));
  const std::string summary = Lines({"line: Summary of the import:",
                                     "line: Installation: \"G-1\" (Customer: \"Stadtwerke Norden\") (new)",
                                     "line: Installation tree: \"1\" (new)", "line: Test report: \"0\" (new)"});
  const struct {
    const char* action;
    const char* after;
  } cases[] = {{"--click 206", ""}, {"--request Import", "request: 1\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    fs::remove(Db());
    Settings(true);
    EXPECT_EQ(Run(ChooseFile(file) + "form TDLG_Info print fMemo; click fB_Ok\n", c.action),
              "form: TDLG_Choice | Data source - QUORVATIX M -> 1\n" + summary +
                  "form: TDLG_Info | Information -> 1\n" + c.after);
    EXPECT_EQ(Customers(), "K-100|Stadtwerke Norden|\n");
    EXPECT_EQ(Installations(), "G-1|Werkhalle Ost\n");
    // The translations of the document come from the add-in's default file.
    EXPECT_TRUE(fs::exists(TempFolder() + "QUORVATIX_M_Temp_Lang.tvr"));
  }
}

// Three buildings, one or none per pass: the filter comes back with the imported ones ticked
// and greyed, OK without a new tick imports nothing, and once all are in the command ends.
TEST_F(ImportCommand, ThreeBuildingsOnePassEach) {
  const std::string file = DataFile(Fixture("three_buildings.xml"));
  Settings(true);
  const std::string pass = "form TDLG_Filter print fCLB_Anlage; ";
  const std::string info = "form TDLG_Info print fMemo; click fB_Ok\n";
  const std::string out = Run(ChooseFile(file) + pass + "check fCLB_Anlage 0; click fcxBtn_OK\n" + info + pass +
                              "click fcxBtn_OK\n" + pass + "check fCLB_Anlage 2; click fcxBtn_OK\n" + info + pass +
                              "check fCLB_Anlage 1; click fcxBtn_OK\n" + info);
  const std::string g1 = "Stadtwerke Norden (ID: K-100) - Werkhalle Ost (ID: G-1) ";
  const std::string g2 = "Stadtwerke Norden (ID: K-100) - Lager West (ID: G-2) ";
  const std::string g3 = "Baeckerei Kurz (ID: K-200) - Filiale Markt (ID: G-3) ";
  const std::string filter = "form: TDLG_Filter | Filter - QUORVATIX M -> 1\n";
  auto summary = [](const std::string& no, const std::string& customer, const std::string& tree) {
    return Lines({"line: Summary of the import:", "line: Installation: \"" + no + "\" (Customer: \"" + customer + "\") (new)",
                  "line: Installation tree: \"" + tree + "\" (new)", "line: Test report: no measurements to import",
                  "form: TDLG_Info | Information -> 1"});
  };
  EXPECT_EQ(out, "form: TDLG_Choice | Data source - QUORVATIX M -> 1\n" +
                     Lines({"item: [ ] " + g1, "item: [ ] " + g2, "item: [ ] " + g3}) + filter +
                     summary("G-1", "Stadtwerke Norden", "1") +
                     Lines({"item: [x] " + g1 + " | disabled", "item: [ ] " + g2, "item: [ ] " + g3}) + filter +
                     Lines({"item: [x] " + g1 + " | disabled", "item: [ ] " + g2, "item: [ ] " + g3}) + filter +
                     summary("G-3", "Baeckerei Kurz", "2") +
                     Lines({"item: [x] " + g1 + " | disabled", "item: [ ] " + g2, "item: [x] " + g3 + " | disabled"}) +
                     filter + summary("G-2", "Stadtwerke Norden", "3"));
  // The customer's comment went into the new customer's memo.
  EXPECT_EQ(Customers(), "K-100|Stadtwerke Norden|Kunde seit 2019\nK-200|Baeckerei Kurz|\n");
  EXPECT_EQ(Installations(), "G-1|Werkhalle Ost\nG-3|Filiale Markt\nG-2|Lager West\n");
}

// The summary of a pass lists every building that went in, in the order of the list.
TEST_F(ImportCommand, SummaryOfAPassOfSeveralBuildings) {
  const std::string file = DataFile(Fixture("three_buildings.xml"));
  Settings(true);
  const std::string out = Run(ChooseFile(file) + "form TDLG_Filter checkall fCLB_Anlage; click fcxBtn_OK\n" +
                              "form TDLG_Info print fMemo; close 1\n");
  const struct {
    const char* no;
    const char* customer;
    const char* tree;
  } rows[] = {{"G-1", "Stadtwerke Norden", "1"}, {"G-2", "Stadtwerke Norden", "2"}, {"G-3", "Baeckerei Kurz", "3"}};
  std::string lines = "line: Summary of the import:\n";
  for (const auto& r : rows)
    lines += Lines({std::string("line: Installation: \"") + r.no + "\" (Customer: \"" + r.customer + "\") (new)",
                    std::string("line: Installation tree: \"") + r.tree + "\" (new)",
                    "line: Test report: no measurements to import"});
  EXPECT_THAT(out, HasSubstr("form: TDLG_Filter | Filter - QUORVATIX M -> 1\n" + lines +
                             "form: TDLG_Info | Information -> 1\n"));
  // Every building is in: the filter does not come back.
  EXPECT_EQ(out.find("form: TDLG_Filter", out.find("form: TDLG_Info")), std::string::npos);
}

// The second of three chosen buildings fails (its customer list is closed without a choice):
// the first stays, the third is not tried, the summary names the first, the passes end.
TEST_F(ImportCommand, AFailedBuildingEndsThePassAfterTheSummaryOfThoseBefore) {
  const std::string file = DataFile(Fixture("second_fails.xml"));
  Settings(true);
  const std::string out = Run(ChooseFile(file) + "form TDLG_Filter checkall fCLB_Anlage; click fcxBtn_OK\n" +
                              "form TDLG_Info print fMemo; click fB_Ok\n");
  EXPECT_THAT(out, HasSubstr(Lines({"line: Summary of the import:",
                                    "line: Installation: \"G-1\" (Customer: \"Stadtwerke Norden\") (new)",
                                    "line: Installation tree: \"1\" (new)",
                                    "line: Test report: no measurements to import",
                                    "form: TDLG_Info | Information -> 1"})));
  EXPECT_THAT(out, Not(HasSubstr("G-3\")")));
  EXPECT_EQ(out.find("form: TDLG_Filter", out.find("form: TDLG_Info")), std::string::npos);
  EXPECT_EQ(Installations(), "G-1|Werkhalle Ost\n");
}

// Files and documents with nothing this command imports end with one box and write nothing.
TEST_F(ImportCommand, DataWithoutBuildingsEndsWithOneBox) {
  const std::string three = Fixture("three_buildings.xml");
  // A container that is no archive gives no text.
  const std::string damaged = tree.tmp().file("damaged.tvr");
  WriteBytes(damaged, "no archive\n");
  // A container of the buildings whose central directory records 11 bytes of the member.
  const std::string shortened = tree.tmp().file("shortened.tvr");
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(System::AnsiString(ReadBytes(three)),
                                           System::UnicodeString(System::UTF8String(shortened))));
  {
    std::string bytes = ReadBytes(shortened);
    const size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    bytes.replace(central + 24, 4, std::string("\x0B\0\0\0", 4));
    WriteBytes(shortened, bytes);
  }
  const struct {
    std::string source, from, to;
    int text;
    std::string after;  // what the box adds to the text
  } cases[] = {
      {Fixture("machines_only.xml"), "", "", QUORV_M::kIDS_ImportMachinesOnly, ""},
      {Fixture("empty_tree.xml"), "", "", QUORV_M::kIDS_ImportNoData, ""},
      // The model check refuses a document without an order number: said so.
      {three, "orderno=\"Q724A\"", "orderno=\"\"", QUORV_M::kIDS_ImportNoOrderNumber, ""},
      {three, "orderno=\"Q724A\"", "orderno=\"Q999\"", 600020011, "QUORVATIX M"},
      {damaged, "", "", QUORV_M::kIDS_ImportFileNotRead, "\r\n" + damaged},
      {shortened, "", "", QUORV_M::kIDS_ImportFileNotRead, "\r\n" + shortened},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source + " " + c.to);
    const bool asItIs = c.source == damaged || c.source == shortened;
    const std::string file = asItIs ? c.source : DataFile(c.source, c.from, c.to);
    Settings(true);
    const std::string out = Run(ChooseFile(file));
    EXPECT_EQ(out, "form: TDLG_Choice | Data source - QUORVATIX M -> 1\nbox: Tavero | " + T(c.text) + c.after +
                       " -> 1\n");
    // The host database was not even opened.
    EXPECT_FALSE(fs::exists(Db()));
  }
}

// Reading the tester: without the source choice (the exchange file) and with it, keeping a
// data file the user names. The file is written before it is parsed and imported.
TEST_F(ImportCommand, ReadingTheTesterWritesTheDataFileAndImportsIt) {
  const std::string kept = tree.tmp().file("kept.tvr");
  const struct {
    bool showChoice;
    std::string script;
    std::string first;  // the output before the summary
    std::string file;
  } cases[] = {
      {false, "", "", TempFolder() + "QUORVATIX_M_Temp_Import.tvr"},
      {true, "form TDLG_Choice click fcxBtn_OK\ntext 1 " + kept + "\n",
       "form: TDLG_Choice | Data source - QUORVATIX M -> 1\n", kept},
      // A name ending in ".xml" (the dialog adds ".tvr" only to a name without it): the
      // container is written beside it and read from there.
      {true, "form TDLG_Choice click fcxBtn_OK\ntext 1 " + tree.tmp().file("named.tvr.xml") + "\n",
       "form: TDLG_Choice | Data source - QUORVATIX M -> 1\n", tree.tmp().file("named.tvr.tvr")},
  };
  System::Clock::SetTimeScale(20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove(Db());
    Settings(c.showChoice, 1);
    TesterSim sim;
    EXPECT_EQ(Run(c.script + "form TDLG_Info print fMemo; click fB_Ok\n"),
              c.first + Lines({"line: Summary of the import:",
                               "line: Installation: \"G-1\" (Customer: \"Stadtwerke Norden\") (new)",
                               "line: Installation tree: \"1\" (new)", "line: Test report: \"0\" (new)",
                               "form: TDLG_Info | Information -> 1"}));
    EXPECT_THAT(sim.Received(), ::testing::Contains("DATABASEXML:GET:DATA"));
    std::string read = Text(System::UnicodeString(QUORV_M::ReadTesterContainer(System::UTF8String(c.file.c_str()))));
    while (!read.empty() && read.back() == '\n') read.pop_back();
    std::string served = ReadBytes(TesterSim::Fixture("database_q724.xml"));
    while (!served.empty() && served.back() == '\n') served.pop_back();
    EXPECT_EQ(read, served);
    EXPECT_EQ(Installations(), "G-1|Werkhalle Ost\n");
  }
  System::Clock::SetTimeScale(0);
}

// The tester unplugged while it sends its database: the read reports it, nothing is imported,
// and the host database stays as it was.
TEST_F(ImportCommand, TheTesterUnpluggedMidTransferLeavesTheHostDatabaseAsItWas) {
  const std::string file = DataFile(Fixture("three_buildings.xml"));
  Settings(true);
  Run(ChooseFile(file) + "form TDLG_Filter check fCLB_Anlage 0; click fcxBtn_OK\n");
  const std::string before = Dump();
  ASSERT_THAT(before, HasSubstr("Werkhalle Ost"));

  Settings(false);
  System::Clock::SetTimeScale(20);
  TesterSim sim({"--close-after", "1500"});
  const std::string out = Run("");
  EXPECT_TRUE(sim.WaitExited());
  System::Clock::SetTimeScale(0);
  EXPECT_EQ(out, "box: Tavero | " + T(QUORV_M::kIDS_ImportNotRead) + " -> 1\n");
  EXPECT_EQ(Dump(), before);
}

// A data file the tester's data cannot be written to: said so, nothing imported.
TEST_F(ImportCommand, ADataFileThatCannotBeWrittenIsReported) {
  const std::string file = tree.tmp().file("no such folder/kept.tvr");
  Settings(true, 1);
  System::Clock::SetTimeScale(20);
  TesterSim sim;
  const std::string out = Run("form TDLG_Choice click fcxBtn_OK\ntext 1 " + file + "\n");
  System::Clock::SetTimeScale(0);
  EXPECT_EQ(out, "form: TDLG_Choice | Data source - QUORVATIX M -> 1\nbox: Tavero | " +
                     T(QUORV_M::kIDS_ImportFileNotWritten) + "\r\n" + file + " -> 1\n");
  EXPECT_FALSE(fs::exists(Db()));
}

// --- The command in this process, for what the program cannot show. ---

class ImportRun : public XferTest {
 protected:
  static std::string Label(Vcl::Forms::TCustomForm* form) {
    return Text(static_cast<TDLG_PROGRESSBAR*>(form)->fLabel1->Caption());
  }
  // Cancel on the progress form at the 10th turn of the loop while it shows the text.
  int CancelWhileShowing(int textId) {
    const std::string text = T(textId);
    return ui.OnProcessMessages(u"DLG_PROGRESSBAR", 10, [text](Vcl::Forms::TCustomForm* form) {
      if (Label(form) == text) Vcl::UiDriver::Click(static_cast<TDLG_PROGRESSBAR*>(form)->fBtn_Cancel);
    });
  }
  int Modals() const {
    int n = 0;
    for (const auto& e : ui.Log()) n += e.kind == Vcl::UiKind::Modal;
    return n;
  }
};

// A cancel while the tester's database comes: the read is aborted, no box, nothing goes on.
TEST_F(ImportRun, ACancelWhileReadingTheTesterEndsQuietly) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVATIX_M version=\"2.1\">\n<DATABASE>\n";
  for (int i = 0; i < 200; ++i)
    xml += "<CUSTOMER id=\"" + std::to_string(i) + "\" txt=\"Customer number " + std::to_string(i) +
           " with a rather long designation\"/>\n";
  xml += "</DATABASE>\n</QUORVATIX_M>\n";
  WriteBytes(tree.tmp().file("big.xml"), xml);
  {
    QUORV_M::CIniFile settings;
    settings.SetShowChoiceDLG(false);
    settings.Store();
  }
  StartSim({"--database", tree.tmp().file("big.xml")});
  const int handler = CancelWhileShowing(QUORV_M::kIDS_ProgressReadTester);
  {
    QUORV_M::CImport import;
    import.Execute();
    EXPECT_EQ(import.driver, nullptr);
  }
  ui.Remove(handler);
  EXPECT_THAT(ReceivedFrom("DATABASEXML:GET:DATA"), ::testing::Contains("XML:ABORT"));
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(Modals(), 0);
}

// A cancel in the one progress step of a data file leaves the run as the progress form's
// exception (the host's entry ends it quietly).
TEST_F(ImportRun, ACancelWhileTheDataFileIsPreparedLeavesTheRun) {
  const std::string file = tree.tmp().file("data.xml");
  WriteBytes(file, ReadBytes(TesterSim::Fixture("database_q724.xml")));
  {
    QUORV_M::CIniFile settings;
    settings.SetLastImportChoice(2);
    settings.Store();
  }
  const int choice = ui.OnModal(u"TDLG_Choice", [](Vcl::Forms::TCustomForm* form) {
    Vcl::UiDriver::Click(static_cast<TDLG_Choice*>(form)->fcxBtn_OK);
  });
  ui.PushFile(System::UTF8String(file.c_str()));
  const int cancel = ui.OnProcessMessages(u"DLG_PROGRESSBAR", 1, [](Vcl::Forms::TCustomForm* form) {
    Vcl::UiDriver::Click(static_cast<TDLG_PROGRESSBAR*>(form)->fBtn_Cancel);
  });
  QUORV_M::CImport import;
  EXPECT_THROW(import.Execute(), EProgressException);
  ui.Remove(cancel);
  ui.Remove(choice);
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

// The offered list: one entry per building in document order with the customer above it
// (its comment too); equal buildings stay two entries; an empty tree says so.
TEST_F(ImportRun, TheOfferedBuildings) {
  QUORV_M::CImport import;
  QUORV_M::CCompleteXMLObject empty;
  empty.database.buildingCount = 2;
  QUORV_M::CFilterObjects none;
  EXPECT_FALSE(import.CollectBuildings(empty, none));
  EXPECT_TRUE(none.objects.empty());
  EXPECT_EQ(Boxes(), std::vector<std::string>{T(QUORV_M::kIDS_ImportNoData) + "|64"});

  QUORV_M::CCompleteXMLObject document;
  QUORV_M::CDatabaseObject& db = document.database;
  auto* miller = AddNode<QUORV_M::CStr_CUSTOMER>(db, nullptr, "C1", "Miller");
  miller->comment = "since 2019";
  AddNode<QUORV_M::CStr_BUILDING>(db, miller, "B1", "Hall");
  AddNode<QUORV_M::CStr_MACHINE>(db, miller, "M1", "Lathe");
  db.nodes.push_back(nullptr);
  AddNode<QUORV_M::CStr_BUILDING>(db, miller, "B1", "Hall");
  AddNode<QUORV_M::CStr_BUILDING>(db, nullptr, "B9", "Shed");
  QUORV_M::CFilterObjects offered;
  EXPECT_TRUE(import.CollectBuildings(document, offered));
  std::vector<std::string> rows;
  for (const QUORV_M::CFilterObject& o : offered.objects)
    rows.push_back(Text(System::UnicodeString(o.customer.id + "/" + o.customer.txt + "/" + o.customer.comment + "|" +
                                              o.building.id + "/" + o.building.txt)) +
                   (o.imported ? " imported" : "") + " " + std::to_string(o.index));
  EXPECT_THAT(rows, ::testing::ElementsAre("C1/Miller/since 2019|B1/Hall -1", "C1/Miller/since 2019|B1/Hall -1",
                                           "//|B9/Shed -1"));
  EXPECT_FALSE(offered.includesUnassigned);

  // Everything imported: no filter, the passes are done.
  for (QUORV_M::CFilterObject& o : offered.objects) o.imported = true;
  QUORV_M::CFilterObjects chosen;
  bool allDone = false;
  EXPECT_TRUE(import.ChooseBuildings(offered, chosen, allDone));
  EXPECT_TRUE(allDone);
  EXPECT_EQ(Modals(), 0);
}

}  // namespace
