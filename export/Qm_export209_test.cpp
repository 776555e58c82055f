// Command 209 in the stand-in host program tavero: quorvatix_m.so from an installation of its
// own, host records from a JSON file (tavero --load), a SQLite host database, dialogs answered
// by a UI script, tester-sim on a pseudo-terminal as COM7.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Rtl_clock.h"
#include "tester/files/Qm_testerfiles.h"
#include "testsupport/InstallTree.h"
#include "testsupport/TaveroRun.h"
#include "testsupport/TesterSim.h"

namespace {

using namespace QxTest;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// The host's records: two customers, device kinds and types, machines with an RTF memo, a
// "mmÂ²" text and a device that is no machine.
const char* const kRecords = R"({"none": "Standard", "records": [
  {"table": "CUSTOMER", "key": "c1", "CUST_NO": "1001", "F_ACRONYM": "MUELLER", "F_DSGN": "Müller GmbH"},
  {"table": "CUSTOMER", "key": "c2", "CUST_NO": "1002", "F_ACRONYM": "ÁRVAI", "F_DSGN": "Árvai Kft."},
  {"table": "MANUFACTURER", "key": "m1", "F_ACRONYM": "ACME", "F_DSGN": "Acme Tools"},
  {"table": "DEV_KIND", "key": "kDrill", "DSCR": "Bohrmaschine"},
  {"table": "DEV_KIND", "key": "kBlank", "DSCR": ""},
  {"table": "DEV_TYPE", "key": "tDrill", "K_DEV_KIND_ID": {"ref": "kDrill"}, "K_MANUFACTURER_ID": {"ref": "m1"},
   "TYPE_NAME": "Drill 500", "F_IS_MACHINE": true},
  {"table": "DEV_TYPE", "key": "tCable", "K_DEV_KIND_ID": {"ref": "kBlank"}, "TYPE_NAME": "Winder 2,5mmÂ²",
   "F_IS_MACHINE": true},
  {"table": "DEV_TYPE", "key": "tLead", "TYPE_NAME": "Lead", "F_IS_MACHINE": false},
  {"table": "DEVICE", "key": "d1", "CUST_ID": {"ref": "c1"}, "K_DEV_TYPE_ID": {"ref": "tDrill"}, "DEV_NO": "M-1",
   "SERIAL_NO": "S 1", "MEMO": "{\\rtf1\\ansi Bohrer \\b Halle\\b0  2\\par}"},
  {"table": "DEVICE", "key": "d2", "CUST_ID": {"ref": "c2"}, "K_DEV_TYPE_ID": {"ref": "tCable"}, "DEV_NO": "W-2",
   "SERIAL_NO": "S 2", "MEMO": "1,5 mm² Kabel"},
  {"table": "DEVICE", "key": "d3", "CUST_ID": {"ref": "c1"}, "K_DEV_TYPE_ID": {"ref": "tLead"}, "DEV_NO": "L-3"},
  {"table": "DEVICE", "key": "d4", "CUST_ID": {"ref": "c1"}, "K_DEV_TYPE_ID": {"ref": "tDrill"}, "DEV_NO": "M-4"}
]})";

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class MachineCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = fs::path(QX_ADDIN_MODULE).parent_path();
    fs::create_directories(AddInFolder());
    fs::copy_file(QX_ADDIN_MODULE, Module());
    fs::copy(built / "Data", AddInFolder() + "Data", fs::copy_options::recursive);
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
    WriteBytes(tree.tmp().file("records.json"), kRecords);
    System::Clock::SetTimeScale(20);
  }
  void TearDown() override { System::Clock::SetTimeScale(0); }
  std::string AddInFolder() const { return tree.root() + "/AddIns/"; }
  std::string Module() const { return AddInFolder() + "quorvatix_m.so"; }
  std::string Container() const { return tree.root() + "/UserData/Temp/QUORVATIX_M/QUORVATIX_M_Temp_Export.tvr"; }

  // The tester on COM7 and the machine's id and txt settings.
  void Settings(int noAs, int nameAs) {
    tree.Write("Suite/UserData/Ini/quorvatix_m.ini",
               "[COMMUNICATION]\r\nUsed port=6\r\n[SPECIFIC]\r\nIniFile_Version=11\r\nImport-Export no as=" +
                   std::to_string(noAs) + "\r\nImport-Export name as=" + std::to_string(nameAs) + "\r\n");
  }

  // tavero's output for the script, the records loaded first, without the first-use page.
  std::string Run(const std::string& script) {
    WriteBytes(tree.tmp().file("ui.txt"), script);
    const std::string command = "QT_QPA_PLATFORM=offscreen PLATFORM_TIME_SCALE=20 " + ShellQuote(QX_TAVERO_FILE) +
                                " --addin " + ShellQuote(Module()) + " --log-folder " +
                                ShellQuote(tree.tmp().file("log") + "/") + " --db " +
                                ShellQuote(tree.tmp().file("host.db")) + " --ui-script " +
                                ShellQuote(tree.tmp().file("ui.txt")) + " --load " +
                                ShellQuote(tree.tmp().file("records.json")) + " --click 209 2>" +
                                ShellQuote(tree.tmp().file("stderr.txt"));
    std::istringstream lines(CommandOutput(command));
    std::string line, out;
    while (std::getline(lines, line))
      if (line.rfind("form: TDLG_FirstUseInfo |", 0) != 0 && line.rfind("load: ", 0) != 0) out += line + "\n";
    return out;
  }

  // A golden file of export/testdata (rewritten when QX_UPDATE_GOLDEN is set).
  static void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string file = SourceRoot() + "/export/testdata/" + name;
    if (std::getenv("QX_UPDATE_GOLDEN")) WriteBytes(file, actual);
    else EXPECT_EQ(actual, ReadBytes(file)) << "golden file " << name;
  }

  static constexpr const char* kCollecting = "box: Tavero | The machines of the inventory list are collected. -> 1";
  static constexpr const char* kNext = "form TDLG_ImportInfo click fcxBtn_OK\n";
  InstallTree tree;
};

// Two customers, each before its machines; the settings' id and txt; the memo's plain text;
// the letters in UTF-8 with "mmÂ²" as "mm²"; the document the tester got is the container's
// with the tester's XML version; the closing page.
TEST_F(MachineCommand, TheMachinesReachTheTesterUnderTheirCustomers) {
  Settings(0, 2);
  TesterSim sim;
  EXPECT_EQ(Run("1\n" + std::string(kNext) + kNext + "form TDLG_ImportInfo click fcxBtn_Finish\n"),
            Lines({kCollecting, "form: TDLG_ImportInfo | Information - QUORVATIX M -> 1", "form: TDLG_ImportInfo | Information - QUORVATIX M -> 1",
                   "form: TDLG_ImportInfo | Information - QUORVATIX M -> 1"}));
  std::string written = sim.WrittenDatabase();
  ASSERT_FALSE(written.empty());
  WriteBytes(tree.tmp().file("written.xml"), written);
  EXPECT_EQ(CommandOutput("xmllint --noout " + ShellQuote(tree.tmp().file("written.xml")) + " 2>&1; echo $?"), "0\n");
  // The container holds the document as built, with the placeholder the driver replaced by
  // the tester's XML version.
  std::string kept = QUORV_M::ReadTesterContainer(System::UTF8String(Container().c_str())).str();
  const size_t placeholder = kept.find("\"XML_VERSION\"");
  ASSERT_NE(placeholder, std::string::npos);
  EXPECT_EQ(kept.replace(placeholder, 13, "\"2.1\""), written);
  // The date of building: "yyyy-mm-dd hh:mm:ss".
  const size_t at = written.find("date=\"");
  ASSERT_NE(at, std::string::npos);
  const std::string date = written.substr(at + 6, 19);
  const std::string shape = "dddd-dd-dd dd:dd:dd";
  for (size_t i = 0; i < shape.size(); ++i)
    EXPECT_TRUE(shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(date[i])) != 0 : date[i] == shape[i])
        << date;
  written.replace(at + 6, 19, "DATE");
  ExpectGolden("209_written.xml", written);
  // "mm²" twice as 6D 6D C2 B2 (once from "mmÂ²"), "Á" as C3 81.
  EXPECT_THAT(written, HasSubstr("Winder 2,5mm\xC2\xB2\""));
  EXPECT_THAT(written, HasSubstr("1,5 mm\xC2\xB2 Kabel"));
  EXPECT_EQ(written.find("\xC3\x82"), std::string::npos);
  EXPECT_THAT(written, HasSubstr("txt=\"\xC3\x81RVAI\""));
}

// Ends without sending: the id from a device kind without designation ("NoObjectDesignation":
// the warning only), Cancel on either page, a tester outside the Q724 family.
TEST_F(MachineCommand, NothingIsSent) {
  const std::string designation =
      "box: Tavero | The machine W-2 of customer \xC3\x81RVAI has no designation of its Machine kind. Enter the "
      "designation of the device kind of W-2 and export again. -> 1";
  const struct {
    const char* what;
    int noAs;
    std::vector<std::string> sim;
    std::string script;
    std::string out;
  } cases[] = {
      {"kind without designation", 1, {}, "1\n1\n", Lines({kCollecting, designation})},
      {"cancel on the first page", 0, {}, "1\n", Lines({kCollecting, "form: TDLG_ImportInfo | Information - QUORVATIX M -> 2"})},
      {"cancel on the second page", 0, {}, "1\n" + std::string(kNext),
       Lines({kCollecting, "form: TDLG_ImportInfo | Information - QUORVATIX M -> 1", "form: TDLG_ImportInfo | Information - QUORVATIX M -> 2"})},
      {"Q710M", 0, {"--set", "plain", "--orderno", "Q710M", "--database", TesterSim::Fixture("database_q710.xml")}, "1\n",
       Lines({"box: Tavero | Machines can only be sent to a tester of the Q724 family. -> 1"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(tree.tmp().file("host.db"));
    fs::remove(Container());
    Settings(c.noAs, 2);
    TesterSim sim(c.sim);
    EXPECT_EQ(Run(c.script), c.out);
    EXPECT_EQ(sim.WrittenDatabase(), "");
    EXPECT_FALSE(fs::exists(Container()));
    for (const std::string& line : sim.Received()) EXPECT_EQ(line.find("SET"), std::string::npos) << line;
  }
}

}  // namespace
