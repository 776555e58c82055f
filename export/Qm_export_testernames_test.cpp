// The tester names export in this process: the employees read from the host database, and
// what the command line tavero cannot show (a cancel in the progress form, the id field of
// an employee without number).
#include "export/Qm_export_testernames.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "addin/Qm_dlg_progressbar.h"
#include "export/Qm_export_testhost.h"
#include "platform/rtl/Rtl_clock.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_detection.h"
#include "testsupport/TesterSim.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;

class TesterNamesTest : public ExportTest {
 protected:
  void TearDown() override {
    sim.reset();
    QUORV_M::Detail::ResetTesterIdentity();
    ExportTest::TearDown();
    System::Clock::SetTimeScale(0);
  }

  static std::string Employees(const std::string& records) { return "{\"records\": [" + records + "]}"; }
  static std::string Bytes(const QUORV_M::AnsiString& s) { return std::string(s.c_str(), size_t(s.Length())); }

  // A tester of the other family on COM7, found by the names export.
  void Detect(QUORV_M::CExport_TesterNames& names, std::vector<std::string> options = {}) {
    // Not too fast: each list command waits for its answer within the scaled time-out.
    System::Clock::SetTimeScale(8);
    Settings([](QUORV_M::CIniFile& s) { s.SetUsedPort(6); });
    ASSERT_TRUE(System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder()));
    std::vector<std::string> o = {"--set", "plain", "--orderno", "Q710M",
                                  "--database", TesterSim::Fixture("database_q710.xml")};
    o.insert(o.end(), options.begin(), options.end());
    sim = std::make_unique<TesterSim>(o);
    ASSERT_TRUE(QUORV_M::DetectTester(names.Driver, names.Progress, false, true));
  }
  // The boxes shown since the last call: "text|flags".
  std::vector<std::string> TakeBoxFlags() {
    std::vector<std::string> out;
    for (const auto& e : ui.Log())
      if (e.kind == Vcl::UiKind::MessageBox) out.push_back(QxTest::Text(e.text) + "|" + std::to_string(e.flags));
    ui.ClearLog();
    return out;
  }
  std::vector<std::string> ListCommands() const {
    std::vector<std::string> out;
    for (const std::string& line : sim->Received())
      if (line.rfind("SLL:", 0) == 0 || line == "XML:ABORT") out.push_back(line);
    return out;
  }

  std::unique_ptr<TesterSim> sim;
};

// Names as the tester shows them, in the host's order: a blank only after a first name;
// an employee without number keeps an empty id.
TEST_F(TesterNamesTest, EmployeesAreReadInHostOrderWithTheirNames) {
  Start();
  ASSERT_EQ(Load(Employees(R"({"table": "EMPLOYEE", "F_NO": "9", "F_FIRST_NAME": "Zoe", "F_LAST_NAME": "Adler"},
      {"table": "EMPLOYEE", "F_NO": "3", "F_LAST_NAME": "Lund"},
      {"table": "EMPLOYEE", "F_NO": "4", "F_FIRST_NAME": "Eva"},
      {"table": "EMPLOYEE", "F_FIRST_NAME": "Ole", "F_LAST_NAME": "Berg"},
      {"table": "EMPLOYEE", "F_NO": "5", "F_FIRST_NAME": "Jörg", "F_LAST_NAME": "Weiß"})")),
            5);
  QUORV_M::CExport_TesterNames names;
  EXPECT_TRUE(names.CollectEmployees());
  std::vector<std::string> read;
  for (const QUORV_M::CEmployee& e : names.Employees) read.push_back(Bytes(e.No) + "|" + Bytes(e.Name));
  // 8-bit texts of the ANSI code page.
  EXPECT_THAT(read, ElementsAre("9|Zoe Adler", "3|Lund", "4|Eva ", "|Ole Berg", "5|J\xF6rg Wei\xDF"));
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(TesterNamesTest, NoEmployeesIsSaidAndNothingElseHappens) {
  Start();
  QUORV_M::CExport_TesterNames names;
  EXPECT_FALSE(names.CollectEmployees());
  EXPECT_TRUE(names.Employees.empty());
  EXPECT_THAT(TakeBoxFlags(), ElementsAre("There are no employees to send to the tester.|64"));
  names.Execute();
  EXPECT_THAT(TakeBoxFlags(), ElementsAre("There are no employees to send to the tester.|64"));
  EXPECT_EQ(Calls("_CRoCursor.Open1"), 0);
}

// A cancel in the progress form ends the transfer at once: no further list command, no
// abort (every list command is a whole exchange), no box; the port is given back.
TEST_F(TesterNamesTest, ACancelWhileSendingSendsNoAbort) {
  Start();
  Load(Employees(R"({"table": "EMPLOYEE", "F_NO": "7", "F_FIRST_NAME": "Anna", "F_LAST_NAME": "Berg"},
      {"table": "EMPLOYEE", "F_NO": "8", "F_FIRST_NAME": "Ben", "F_LAST_NAME": "Okafor"})"));
  QUORV_M::CExport_TesterNames names;
  ASSERT_TRUE(names.CollectEmployees());
  ASSERT_NO_FATAL_FAILURE(Detect(names));
  // The transfer's progress text (the detection before it has its own).
  const System::UnicodeString reading = QUORV_M::Ci18n().GetString(300010041);
  const int cancel = ui.OnProcessMessages(u"DLG_PROGRESSBAR", 1, [reading](Vcl::Forms::TCustomForm* form) {
    auto* progress = static_cast<TDLG_PROGRESSBAR*>(form);
    if (progress->fLabel1->Caption() == reading) Vcl::UiDriver::Click(progress->fBtn_Cancel);
  });
  TakeBoxes();
  EXPECT_FALSE(names.TransferNames(true));
  ui.Remove(cancel);
  EXPECT_EQ(names.Driver, nullptr);
  EXPECT_TRUE(TakeBoxes().empty());
  sim->Stop();
  EXPECT_THAT(ListCommands(),
              ElementsAre("SLL:GET:EDITABLE 24", "SLL:LIST:CLEAR 24", "SLL:LIST:CONTAINS 24 7 Anna Berg"));
}

// An employee without number goes out with an empty id field: two blanks after the list
// number. This tester refuses such an item, and the transfer stops there without a box.
TEST_F(TesterNamesTest, AnEmployeeWithoutNumberIsSentWithAnEmptyId) {
  Start();
  Load(Employees(R"({"table": "EMPLOYEE", "F_FIRST_NAME": "Ole", "F_LAST_NAME": "Berg"},
      {"table": "EMPLOYEE", "F_NO": "8", "F_FIRST_NAME": "Ben", "F_LAST_NAME": "Okafor"})"));
  QUORV_M::CExport_TesterNames names;
  ASSERT_TRUE(names.CollectEmployees());
  ASSERT_NO_FATAL_FAILURE(Detect(names));
  TakeBoxes();
  EXPECT_FALSE(names.TransferNames(false));
  EXPECT_EQ(names.Driver, nullptr);
  EXPECT_TRUE(TakeBoxes().empty());
  sim->Stop();
  EXPECT_THAT(ListCommands(),
              ElementsAre("SLL:GET:EDITABLE 24", "SLL:LIST:CONTAINS 24  Ole Berg", "SLL:LIST:CONTAINS 24  Ole Berg"));
}

}  // namespace
