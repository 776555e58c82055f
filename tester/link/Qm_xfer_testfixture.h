// Test fixture of the transfers and workflows: the add-in in the stand-in host with its
// English texts, settings that name COM7 as the tester's port, tester-sim on COM7 and the
// add-in's progress dialog. Platform time runs 20 times faster.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/Qm_dlg_progressbar.h"
#include "addin/Qm_inifile.h"
#include "host/awu/Awu_testaddin.h"
#include "platform/rtl/Rtl_clock.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_detection.h"
#include "tester/link/Qm_driver.h"
#include "testsupport/TestTemp.h"
#include "testsupport/TesterSim.h"

namespace QxTest {

class XferTest : public AwuTest {
 protected:
  void SetUp() override {
    System::Clock::SetTimeScale(20);
    AwuTest::SetUp();
    const std::string ids = "AddIn_QUORVATIX_M_en.ids";
    tree.Write("Suite/AddIns/Data/IDS/" + ids, ReadBytes(SourceRoot() + "/data/ids/" + ids));
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
    QUORV_M::CIniFile settings;
    settings.SetUsedPort(6);  // COM7
    settings.Store();
    // Made by the add-in at its start; the reply parser works in it.
    ASSERT_TRUE(System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder()));
    QUORV_M::Detail::ResetTesterIdentity();
    dialog = std::make_unique<TDLG_PROGRESSBAR>(nullptr);
  }
  void TearDown() override {
    delete driver;
    driver = nullptr;
    dialog.reset();
    sim.reset();
    QUORV_M::Detail::ResetTesterIdentity();
    AwuTest::TearDown();
    System::Clock::SetTimeScale(0);
  }

  // Starts the sim with the options and finds it.
  void Detect(const std::vector<std::string>& options) {
    StartSim(options);
    ASSERT_TRUE(QUORV_M::DetectTester(driver, dialog.get(), false, false));
    ASSERT_NE(driver, nullptr);
  }
  // One sim at a time: a sim gives the port map back when it goes.
  void StartSim(const std::vector<std::string>& options) {
    sim.reset();
    sim = std::make_unique<TesterSim>(options);
  }
  // A first-family tester with the plain command set.
  static std::vector<std::string> Q710(std::vector<std::string> more = {}) {
    std::vector<std::string> o = {"--set", "plain", "--orderno", "Q710M", "--database", TesterSim::Fixture("database_q710.xml")};
    o.insert(o.end(), more.begin(), more.end());
    return o;
  }

  void Settings(int exportSequences, int pause = 150) {
    QUORV_M::CIniFile settings;
    settings.SetExportSequences(exportSequences);
    settings.SetSendSleepTimeBetweenLines(pause);
    settings.Store();
  }
  // The add-in's default sequences (data folder) as a container.
  void InstallDefaultSequences(const std::string& xml) {
    tree.MakeDir("Suite/AddIns/Data");
    ASSERT_TRUE(QUORV_M::SaveTesterContainer(xml.c_str(), tree.U("AddIns/Data/QUORVATIX_M_TVR_Def_Sequences.tvr")));
  }

  // The boxes shown, as "text|flags".
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& e : ui.Log())
      if (e.kind == Vcl::UiKind::MessageBox) out.push_back(Text(e.text) + "|" + std::to_string(e.flags));
    return out;
  }
  // The lines the sim received from the first one that starts with the prefix on.
  std::vector<std::string> ReceivedFrom(const std::string& prefix) const {
    const std::vector<std::string> all = sim->Received();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].rfind(prefix, 0) == 0) return std::vector<std::string>(all.begin() + long(i), all.end());
    return {};
  }

  std::unique_ptr<TesterSim> sim;
  std::unique_ptr<TDLG_PROGRESSBAR> dialog;
  QUORV_M::CDriver* driver = nullptr;
};

inline std::string Str(const System::AnsiString& s) { return std::string(s.c_str(), size_t(s.Length())); }

}  // namespace QxTest
