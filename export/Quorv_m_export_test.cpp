// Command 207 in this process: the stand-in host, tester-sim on COM7, the run's pages and
// boxes, the port's time-outs, the send step and the questions about too long texts.
#include "export/Quorv_m_export.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "addin/Qm_i18n.h"
#include "addin/dialogs/U_QUORVM_ImportInfo.h"
#include "export/Qm_export_testhost.h"
#include "host/awu/Awu_comport.h"
#include "platform/rtl/Rtl_clock.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_detection.h"
#include "testsupport/TesterSim.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }

struct TimeoutsSeen {
  unsigned long interval, multiplier, constant, writeMultiplier, writeConstant;
  bool operator==(const TimeoutsSeen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TimeoutsSeen& t) {
  return os << t.interval << "/" << t.multiplier << "/" << t.constant << "/" << t.writeMultiplier << "/"
            << t.writeConstant;
}

class ExportRun : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    System::Clock::SetTimeScale(20);
    Start();
    QUORV_M::CIniFile settings;
    settings.SetUsedPort(6);  // COM7
    settings.Store();
    ASSERT_TRUE(System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder()));
    QUORV_M::Detail::ResetTesterIdentity();
  }
  void TearDown() override {
    ui.Remove(introHandler);
    sim.reset();
    QUORV_M::Detail::ResetTesterIdentity();
    ExportTest::TearDown();
    System::Clock::SetTimeScale(0);
  }

  void StartSim(std::vector<std::string> options) {
    sim.reset();
    sim = std::make_unique<TesterSim>(options);
  }
  static std::vector<std::string> Model(const std::string& orderNo, std::vector<std::string> more = {}) {
    std::vector<std::string> o;
    if (orderNo == "Q710M")
      o = {"--set", "plain", "--orderno", "Q710M", "--database", TesterSim::Fixture("database_q710.xml")};
    else
      o = {"--orderno", orderNo};
    o.insert(o.end(), more.begin(), more.end());
    return o;
  }
  void InstallDefinitionList() { tree.Write("Suite/AddIns/Data/Def.json", ReadBytes(SourceRoot() + "/data/Def.json")); }
  std::string DefinitionFile() const { return tree.root() + "/AddIns/Data/Def.json"; }

  // The introduction page answered: Next or Cancel; its text kept.
  void AnswerIntro(bool next) {
    ui.Remove(introHandler);
    introHandler = ui.OnModal(u"TDLG_ImportInfo", [this, next](Vcl::Forms::TCustomForm* form) {
      auto* page = static_cast<TDLG_ImportInfo*>(form);
      pages.push_back(Text(page->fRE_Info->Text()));
      Vcl::UiDriver::Click(next && page->fcxBtn_OK->Visible() ? page->fcxBtn_OK
                           : page->fcxBtn_Finish->Visible() ? page->fcxBtn_Finish
                                                            : page->fcxBtn_Cancel);
    });
  }
  static TimeoutsSeen Timeouts(QUORV_M::CDriver* driver) {
    COMMTIMEOUTS t{};
    if (driver && driver->GetPort()) driver->GetPort()->GetTimeouts(&t);
    return {t.ReadIntervalTimeout, t.ReadTotalTimeoutMultiplier, t.ReadTotalTimeoutConstant,
            t.WriteTotalTimeoutMultiplier, t.WriteTotalTimeoutConstant};
  }
  // A container of the text in the test's folder.
  std::string Container(const std::string& text, const std::string& name = "send.tvr") {
    const std::string file = tree.tmp().file(name);
    EXPECT_TRUE(QUORV_M::SaveTesterContainer(System::AnsiString(text.c_str()), System::UTF8String(file.c_str())));
    return file;
  }
  void InstallDefaultSequences(const std::string& xml) {
    tree.MakeDir("Suite/AddIns/Data");
    ASSERT_TRUE(QUORV_M::SaveTesterContainer(xml.c_str(), tree.U("AddIns/Data/QUORVATIX_M_TVR_Def_Sequences.tvr")));
  }
  std::vector<std::string> ReceivedFrom(const std::string& prefix) const {
    const std::vector<std::string> all = sim->Received();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].rfind(prefix, 0) == 0) return std::vector<std::string>(all.begin() + long(i), all.end());
    return {};
  }

  std::unique_ptr<TesterSim> sim;
  std::vector<std::string> pages;
  int introHandler = 0;
};

const TimeoutsSeen kLongTimeouts{200, 100, 15000, 0, 15000};
const TimeoutsSeen kDetectedTimeouts{MAXDWORD, MAXDWORD, 2000, 0, 500};

// Cancel on the introduction page: the page's text, then nothing: no port, no box.
TEST_F(ExportRun, CancelOnTheIntroductionPageOpensNoPort) {
  StartSim(Model("Q710M"));
  AnswerIntro(false);
  QUORV_M::CExport run;
  run.Execute();
  EXPECT_THAT(pages, ElementsAre(T(QUORV_M::kIDS_ExportIntro)));
  EXPECT_EQ(run.Driver, nullptr);
  EXPECT_TRUE(sim->Received().empty());
  EXPECT_TRUE(Boxes().empty());
}

// After detection the family decides: the long time-outs for the other models, the
// detected ones and the definition list for the Q724 family; a missing list is named in a
// warning and ends the run there. The driver stays until the object goes.
TEST_F(ExportRun, TheFamilyDecidesTheTimeoutsAndTheDefinitionList) {
  const struct {
    const char* model;
    bool definitions;
    TimeoutsSeen timeouts;
    bool warned;
  } cases[] = {{"Q710M", false, kLongTimeouts, false},
               {"Q724A", true, kDetectedTimeouts, false},
               {"Q724A", false, kDetectedTimeouts, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + (c.definitions ? " with Def.json" : " without Def.json"));
    std::filesystem::remove(DefinitionFile());
    if (c.definitions) InstallDefinitionList();
    StartSim(Model(c.model));
    AnswerIntro(true);
    ui.ClearLog();
    QUORV_M::CExport run;
    run.Execute();
    ASSERT_NE(run.Driver, nullptr);
    EXPECT_EQ(Timeouts(run.Driver), c.timeouts);
    const std::string warning = T(QUORV_M::kIDS_ExportNoDefinitionList) + "\r\n" + DefinitionFile();
    if (c.warned) {
      EXPECT_THAT(Boxes(), ElementsAre(warning));
    } else {
      // The host has no installations: the collection says so.
      EXPECT_THAT(Boxes(), ElementsAre(T(300001300)));
    }
    EXPECT_EQ(run.DefList.rcdTypes.empty(), !c.definitions);
  }
}

// The send step: the tester gets the container's document with its XML version, the other
// models with the add-in's sequences merged in, then the sequences command; the driver goes.
TEST_F(ExportRun, TheSendStepWritesTheContainersDocument) {
  const std::string sequences = ReadBytes(TesterSim::Fixture("sequences.xml"));
  InstallDefaultSequences(sequences);
  Settings([](QUORV_M::CIniFile& ini) { ini.SetExportSequences(0); });  // the add-in's own
  const struct {
    const char* model;
    const char* root;
    bool merged;
  } cases[] = {{"Q710M", "QUORVATIX_M", true}, {"Q724A", "QUORVATIX", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const std::string root = c.root;
    const std::string text = "<?xml version=\"1.0\" encoding=\"Windows-1252\" standalone=\"yes\"?>\r\n<" + root +
                             " version=\"XML_VERSION\" date=\"2026-12-28 10:00:00\">\r\n  <DATABASE>\r\n"
                             "    <CUSTOMER id=\"K-1\" txt=\"M\xFCller &amp; S\xF6hne\" dbno=\"7\"/>\r\n"
                             "  </DATABASE>\r\n</" + root + ">\r\n";
    const std::string file = Container(text);
    StartSim(Model(c.model, {"--xml-version", "3.4"}));
    QUORV_M::CExport run;
    ASSERT_TRUE(QUORV_M::DetectTester(run.Driver, run.Progress, false, true));
    EXPECT_TRUE(run.SendExportFile(System::UTF8String(file.c_str()), false));
    EXPECT_EQ(run.Driver, nullptr);
    sim->Stop();
    std::string expected = text;
    if (c.merged) {
      const size_t end = expected.find("</QUORVATIX_M>");
      expected = expected.substr(0, end) + sequences.substr(sequences.find("<SEQUENCES>"));
    }
    EXPECT_EQ(sim->WrittenDatabase(), QxTest::WrittenPieces(expected, "3.4"));
    // The plain command set has no sequences command: they went inside the document.
    EXPECT_EQ(sim->WrittenSequences(), c.merged ? "" : QxTest::WrittenPieces(sequences, "3.4"));
    EXPECT_TRUE(Boxes().empty()) << testing::PrintToString(Boxes());
  }
}

// The send step's failures: no text (nothing reaches the tester, the driver stays), no
// driver, a refusal and a final status that is not 0 (the driver's warning; the driver
// goes).
TEST_F(ExportRun, TheSendStepsFailures) {
  const std::string text = "<?xml version=\"1.0\"?>\n<QUORVATIX_M version=\"XML_VERSION\"><DATABASE/></QUORVATIX_M>\n";
  const struct {
    const char* label;
    std::vector<std::string> sim;
    bool detect;
    bool emptyFile;
    std::vector<std::string> boxes;
    bool driverKept;
  } cases[] = {
      {"empty container", {}, true, true, {}, true},
      {"no driver", {}, false, false, {}, false},
      {"refused", {"--error", "XML:SET:DATABASE=402"}, true, false, {T(600020098)}, false},
      {"status 1", {"--final-status", "1"}, true, false, {T(700020124)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    StartSim(Model("Q710M", c.sim));
    QUORV_M::CExport run;
    if (c.detect) {
      ASSERT_TRUE(QUORV_M::DetectTester(run.Driver, run.Progress, false, true));
    }
    const size_t before = sim->Received().size();
    ui.ClearLog();
    const std::string file = c.emptyFile ? tree.tmp().file("missing.tvr") : Container(text);
    EXPECT_FALSE(run.SendExportFile(System::UTF8String(file.c_str()), false));
    EXPECT_EQ(run.Driver != nullptr, c.driverKept);
    if (c.emptyFile) {
      EXPECT_EQ(sim->Received().size(), before);
    }
    EXPECT_EQ(Boxes(), c.boxes);
  }
}

// A cancel in the progress form while the document goes: the abort command, no box, the
// driver gone.
TEST_F(ExportRun, ACancelWhileSendingAbortsTheTransfer) {
  std::string text = "<?xml version=\"1.0\"?>\n<QUORVATIX_M version=\"XML_VERSION\">\n<DATABASE>\n";
  for (int i = 0; i < 300; ++i) text += "<CUSTOMER id=\"K-" + std::to_string(i) + "\" txt=\"Customer\"/>\n";
  text += "</DATABASE>\n</QUORVATIX_M>\n";
  const std::string file = Container(text);
  StartSim(Model("Q710M"));
  QUORV_M::CExport run;
  ASSERT_TRUE(QUORV_M::DetectTester(run.Driver, run.Progress, false, true));
  const int cancel = ui.OnProcessMessages(u"DLG_PROGRESSBAR", 20, [](Vcl::Forms::TCustomForm* form) {
    Vcl::UiDriver::Click(static_cast<TDLG_PROGRESSBAR*>(form)->fBtn_Cancel);
  });
  ui.ClearLog();
  EXPECT_FALSE(run.SendExportFile(System::UTF8String(file.c_str()), false));
  ui.Remove(cancel);
  EXPECT_EQ(run.Driver, nullptr);
  sim->Stop();
  EXPECT_THAT(ReceivedFrom("XML:SET:DATABASE"), ::testing::Contains("XML:ABORT"));
  EXPECT_TRUE(sim->WrittenDatabase().empty());
  EXPECT_TRUE(Boxes().empty());
}

// The questions about too long texts: the lists and the family's limit in the texts, both
// asked in turn, a Yes to either stops.
TEST_F(ExportRun, TheLengthQuestions) {
  const std::string ids = "RCD F1-RCD-1234567890123456\n", txts = "Circuit C1\n";
  const std::string idQ724 = Text(System::Sysutils::StringReplace(
      System::Sysutils::StringReplace(QUORV_M::Ci18n().GetString(QUORV_M::kIDS_ExportIdTooLong), u"%XXXXX%",
                                      System::UTF8String(ids.c_str()), {}),
      u"%YYY%", u"23", {}));
  const std::string idOther = Text(System::Sysutils::StringReplace(
      System::Sysutils::StringReplace(QUORV_M::Ci18n().GetString(QUORV_M::kIDS_ExportIdTooLong), u"%XXXXX%",
                                      System::UTF8String(ids.c_str()), {}),
      u"%YYY%", u"25", {}));
  const std::string txt = Text(System::Sysutils::StringReplace(
      QUORV_M::Ci18n().GetString(QUORV_M::kIDS_ExportTxtTooLong), u"%XXXXX%", System::UTF8String(txts.c_str()), {}));
  const struct {
    bool idTooLong, txtTooLong, q724;
    std::vector<int> answers;
    std::vector<std::string> asked;
    bool stop;
  } cases[] = {
      {false, false, true, {}, {}, false},
      {true, false, true, {Vcl::kIDNO}, {idQ724}, false},
      {true, false, false, {Vcl::kIDYES}, {idOther}, true},
      {false, true, false, {Vcl::kIDYES}, {txt}, true},
      {true, true, true, {Vcl::kIDYES, Vcl::kIDNO}, {idQ724, txt}, true},
      {true, true, false, {Vcl::kIDNO, Vcl::kIDYES}, {idOther, txt}, true},
      {true, true, false, {Vcl::kIDNO, Vcl::kIDNO}, {idOther, txt}, false},
  };
  for (const auto& c : cases) {
    ui.ClearLog();
    for (int a : c.answers) {
      ui.Push(a);
    }
    EXPECT_EQ(QUORV_M::TooLongTextsStopExport(c.idTooLong, System::UTF8String(ids.c_str()), c.txtTooLong,
                                              System::UTF8String(txts.c_str()), c.q724),
              c.stop);
    EXPECT_EQ(Boxes(), c.asked);
    EXPECT_EQ(ui.Pending(), 0u);
  }
  EXPECT_THAT(idQ724, HasSubstr("longer than 23 characters"));
}

// What leaves a step as an Exception ends the run and is reported by its message:
// "END_OF_EXPORT" as text 300030207 (information), any other text as it stands (warning),
// an empty one not at all.
TEST_F(ExportRun, ExceptionsReachingTheRunAreReportedByTheirMessage) {
  const struct {
    const char16_t* message;
    std::vector<std::string> boxes;
  } cases[] = {{u"END_OF_EXPORT", {T(QUORV_M::kIDS_ExportCancelled) + "|64"}},
               {u"The host lost its database.", {"The host lost its database.|48"}},
               {u"", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.message));
    const System::UnicodeString message = c.message;
    ui.Remove(introHandler);
    introHandler = ui.OnModal(u"TDLG_ImportInfo", [message](Vcl::Forms::TCustomForm*) {
      throw System::Sysutils::Exception(message);
    });
    ui.ClearLog();
    QUORV_M::CExport run;
    EXPECT_NO_THROW(run.Execute());
    std::vector<std::string> boxes;
    for (const auto& e : ui.Log())
      if (e.kind == Vcl::UiKind::MessageBox) boxes.push_back(Text(e.text) + "|" + std::to_string(e.flags));
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(run.Driver, nullptr);
  }
}

// A container that cannot be written is named in a warning, and nothing is sent.
TEST_F(ExportRun, AContainerThatCannotBeWrittenIsNamedAndNothingIsSent) {
  ASSERT_GT(LoadSample(), 0);
  const std::string container = Text(QUORV_M::GetTempExchangeFileName(false));
  std::filesystem::create_directories(container + "/blocked");
  StartSim(Model("Q710M"));
  AnswerIntro(true);
  ui.Push(Vcl::kIDNO);  // the bonding tree is not sent to this model: go on without it
  ui.ClearLog();
  QUORV_M::CExport run;
  run.Execute();
  EXPECT_THAT(Boxes(), ElementsAre(T(QUORV_M::kIDS_ExportBondingTree),
                                   T(QUORV_M::kIDS_ExportFileNotWritten) + "\r\n" + container));
  // The introduction and the count page; no closing page.
  EXPECT_EQ(pages.size(), 2u);
  sim->Stop();
  EXPECT_THAT(sim->Received(), ::testing::Not(::testing::Contains("XML:SET:DATABASE")));
}

}  // namespace
