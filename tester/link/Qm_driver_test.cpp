// The driver over a pseudo-terminal against the tester stand-in: identification with both
// command sets, model acceptance, the port search and its exceptions, tries and abort.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "addin/Qm_inifile.h"
#include "addin/Qm_testhost.h"
#include "host/awu/Awu_comport.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_detectionhandler.h"
#include "ui/forms/Btl_progressdlg.h"
#include "tester/link/Qm_driver.h"
#include "testsupport/TesterSim.h"

namespace {

using ::testing::ElementsAre;
using QUORV_M::CDriver;
using QxTest::TesterSim;
using QxTest::Text;
using System::UnicodeString;

// The Win32 results IDYES and IDNO, queued as the user's answer to the model question.
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

std::string A(const System::AnsiString& s) { return s.c_str(); }

// Records what the search shows instead of drawing it.
class RecordingSearchHandler : public QUORV_M::CDetectionHandler {
 public:
  // No dialog is needed, since both methods that would use it are overridden here.
  RecordingSearchHandler() : CDetectionHandler(nullptr) {}
  void ShowSearchState(const System::AnsiString& port, const System::AnsiString& detail) override {
    states.push_back(A(port) + " @ " + A(detail));
  }
  // Counts and never cancels, so a test can compare the number of checks with the number of ports
  // tried.
  void CheckUserCancel() override { ++checks; }
  std::vector<std::string> states;
  int checks = 0;
};

// Gives each test a fast clock, no identified tester and a port list limited to the simulated
// ports. All three are process-wide, so TearDown has to undo them or they would reach the next
// test.
class DriverLinkTest : public QxTest::AddInShellTest {
 protected:
  void SetUp() override {
    // Time-outs of seconds become tenths; the sims started below run at the same scale.
    System::Clock::SetTimeScale(25);
    Start();
    // A fresh installation: the driver makes the temporary folder its reply parser needs.
    ASSERT_FALSE(System::Sysutils::DirectoryExists(QUORV_M::GetTesterTempFolder()));
    QUORV_M::Detail::ResetTesterIdentity();
    // The search sees the ports of the map file only, never a serial port of this machine.
    WIN::Detail::SerialCommKey& key = WIN::Detail::SerialCommSource();
    // The former functions are copied into the closure before valueNames is replaced; calling
    // key.valueNames inside would make the function call itself.
    key.valueNames = [names = key.valueNames, read = key.readString] {
      std::vector<UnicodeString> mapped;
      // The map is read at each call, because the tests start their simulators only after SetUp.
      const std::string ports = MappedPorts();
      for (const UnicodeString& name : names()) {
        // The blank before and the "=" after the name make the match exact: " COM1=" is not found
        // in " COM10= ".
        std::string entry = " ";  // appended: g++ 12 -O2 warns falsely on " " + string
        entry += Text(read(name));
        entry += "=";
        if (ports.find(entry) != std::string::npos) mapped.push_back(name);
      }
      return mapped;
    };
  }
  void TearDown() override {
    WIN::Detail::ResetSerialCommSource();
    QUORV_M::Detail::ResetTesterIdentity();
    AddInShellTest::TearDown();
    // The scale changes last, so the base class still tears down at the scale the test ran with.
    System::Clock::SetTimeScale(0);
  }
  // " COM3= COM7=": the ports the current map file names.
  static std::string MappedPorts() {
    // The leading blank gives the first port the same form as the later ones. Without a map file
    // only this blank is returned, so no port matches.
    std::string ports = " ";
    const char* file = std::getenv("PLATFORM_PORT_MAP");
    if (!file) return ports;
    std::istringstream lines(QxTest::ReadBytes(file));
    for (std::string line; std::getline(lines, line);)
      if (line.find('=') != std::string::npos) ports += line.substr(0, line.find('=') + 1) + " ";
    return ports;
  }
  // Writes to the settings file that CIniFile names. The tests call it before Search, which has to
  // find the value there.
  static void SetSetting(const char16_t* section, const char16_t* key, int value) {
    const UnicodeString file = QUORV_M::CIniFile().FileName();
    System::Inifiles::TIniFile(file).WriteInteger(section, key, value);
  }
  // Asks the open port itself, so a test sees the rate in effect and not merely the one the search
  // displayed.
  static WIN::EBaud OpenBaud(const CDriver& driver) {
    WIN::CComValues values;
    EXPECT_TRUE(driver.GetPort()->GetValues(values));
    return values.baud;
  }
};

TEST_F(DriverLinkTest, XmlSetAnswersTheXmlOrderQueryAndIsAskedWithoutStatus) {
  TesterSim sim;
  CDriver driver;
  // Port numbers count from zero: 6 is COM7, which the simulator serves when it is given no
  // number.
  driver.OpenPort(WIN::ECom(6), WIN::kBaud115200);
  ASSERT_TRUE(driver.GetPort()->IsOk());
  ASSERT_TRUE(driver.Identify());

  EXPECT_TRUE(driver.IsXmlCommandSet());
  EXPECT_EQ(Text(QUORV_M::g_TesterOrderNo), "Q724A");
  EXPECT_EQ(Text(QUORV_M::g_TesterInfo.FType), "QUORVATIX M");
  EXPECT_EQ(Text(QUORV_M::g_TesterInfo.FManufacturer), "BRANDEL KOLTRIVAN");
  EXPECT_EQ(Text(QUORV_M::g_TesterInfo.FSerialNo), "20261228");
  EXPECT_EQ(Text(QUORV_M::g_TesterInfo.FFirmwareVersion), "2.04.1");
  // This slot holds the answer to IDN:GET:XML, not a command to send.
  EXPECT_EQ(Text(driver.GetCommand(QUORV_M::kSlotXmlVersion)), "2.1");
  EXPECT_EQ(Text(driver.GetCommand(QUORV_M::kCmdReadDatabase)), "DATABASEXML:GET:DATA");
  EXPECT_EQ(Text(driver.GetCommand(QUORV_M::kCmdWriteDatabase)), "DATABASE:SET:DATA");
  EXPECT_EQ(Text(driver.GetCommand(QUORV_M::kCmdTranslationVersion)), "DATABASEXML:GET:TRANSLATIONFILE:VERSION");
  // The answered XML order query settles the command set, so the plain order query is missing from
  // the list.
  EXPECT_THAT(sim.WaitReceived(6), ElementsAre("IDNXML:GET:ORDERNO", "IDNXML:GET:TYPE", "IDNXML:GET:MANUFACTURER",
                                               "IDNXML:GET:SERIALNO", "IDNXML:GET:FIRMWARE", "IDN:GET:XML"));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DriverLinkTest, PlainSetFallsBackToThePlainOrderQueryWithStatus) {
  // A tester with the plain set does not answer the XML order query usefully, which costs one more
  // line than the XML set: seven instead of six.
  TesterSim sim({"--set", "plain", "--orderno", "Q710M"});
  CDriver driver;
  driver.OpenPort(WIN::ECom(6), WIN::kBaud115200);
  ASSERT_TRUE(driver.Identify());

  EXPECT_FALSE(driver.IsXmlCommandSet());
  EXPECT_EQ(Text(QUORV_M::g_TesterOrderNo), "Q710M");
  EXPECT_EQ(Text(QUORV_M::g_TesterInfo.FType), "QUORVATIX M");
  EXPECT_EQ(Text(driver.GetCommand(QUORV_M::kSlotXmlVersion)), "2.1");
  EXPECT_EQ(Text(driver.GetCommand(QUORV_M::kCmdReadDatabase)), "XML:GET:ALL");
  EXPECT_EQ(Text(driver.GetCommand(QUORV_M::kCmdWriteDatabase)), "XML:SET:DATABASE");
  EXPECT_EQ(Text(driver.GetCommand(QUORV_M::kCmdReadSequences)), "XML:GET:SEQUENCES");
  // The plain set has no such command, and this driver never held the XML set, so the slot is
  // still empty.
  EXPECT_TRUE(driver.GetCommand(QUORV_M::kCmdTranslationVersion).IsEmpty());
  EXPECT_THAT(sim.WaitReceived(7),
              ElementsAre("IDNXML:GET:ORDERNO", "IDN:GET:ORDERNO", "IDN:GET:TYPE", "IDN:GET:MANUFACTURER",
                          "IDN:GET:SERIALNO", "IDN:GET:FIRMWARE", "IDN:GET:XML"));
}

TEST_F(DriverLinkTest, AnXmlReplyThatDoesNotParseIsAFailedTryWithoutABox) {
  TesterSim sim({"--garble", "IDNXML:GET:ORDERNO"});
  CDriver driver;
  driver.OpenPort(WIN::ECom(6), WIN::kBaud115200);
  ASSERT_TRUE(driver.Identify());
  EXPECT_FALSE(driver.IsXmlCommandSet());
  EXPECT_TRUE(Boxes().empty());
  // Further identity queries may have arrived by the time of the check, so the two lines need only
  // be among those received.
  EXPECT_THAT(sim.WaitReceived(2), ::testing::IsSupersetOf({"IDNXML:GET:ORDERNO", "IDN:GET:ORDERNO"}));
}

// An empty answer is not a failure. The type stays empty, while the manufacturer, serial number
// and firmware version get substitutes.
TEST_F(DriverLinkTest, EmptyIdentityAnswersGiveTheDefaults) {
  TesterSim sim({"--type", "", "--manufacturer", "", "--serial", "", "--firmware", ""});
  CDriver driver;
  driver.OpenPort(WIN::ECom(6), WIN::kBaud115200);
  ASSERT_TRUE(driver.Identify());
  EXPECT_EQ(Text(QUORV_M::g_TesterInfo.FType), "");
  EXPECT_EQ(Text(QUORV_M::g_TesterInfo.FManufacturer), "BRANDEL KOLTRIVAN");
  EXPECT_EQ(Text(QUORV_M::g_TesterInfo.FSerialNo), "?");
  EXPECT_EQ(Text(QUORV_M::g_TesterInfo.FFirmwareVersion), "?");
}

TEST_F(DriverLinkTest, OrderNumbersAreAcceptedListedAskedOrRefused) {
  // Six lines are the order number, four identity queries and the XML version. A declined model
  // also shows six, so the question comes after the whole identity was read, and the order number
  // is kept despite the refusal. A foreign number stops after the first line and leaves nothing
  // behind.
  struct Case {
    const char* orderNo;
    int answer;  // to the model question; 0: no question expected
    const char* outcome;  // "true", "false", "end"
    const char* kept;     // g_TesterOrderNo afterwards
    size_t lines;         // commands sent
  } cases[] = {
      {"q724a", 0, "true", "Q724A", 6},   // upper-cased, in the supported list
      {"Q724K", 0, "true", "Q724K", 6},   // second family, accepted without a question
      {"Q724Z", kIdYes, "true", "Q724Z", 6},
      {"Q724Z", kIdNo, "end", "Q724Z", 6},
      {"ZX1000", 0, "false", "", 1},      // another maker's: refused silently
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.orderNo) + " answer " + std::to_string(c.answer));
    // Without the reset the foreign case would find the order number of the case before it.
    QUORV_M::Detail::ResetTesterIdentity();
    ui.ClearLog();
    // The answer is queued before Identify opens the box. The check of Pending below shows that it
    // was used up.
    if (c.answer) ui.Push(c.answer);
    TesterSim sim({"--orderno", c.orderNo});
    CDriver driver;
    driver.OpenPort(WIN::ECom(6), WIN::kBaud115200);
    std::string outcome;
    try {
      outcome = driver.Identify() ? "true" : "false";
    } catch (System::Sysutils::Exception& e) {
      // Any other message is passed on as it is, so a mismatch names the actual cause.
      outcome = Text(e.Message) == "END_DETECTION" ? "end" : Text(e.Message);
    }
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(Text(QUORV_M::g_TesterOrderNo), c.kept);
    EXPECT_EQ(Boxes().size(), c.answer ? 1u : 0u);
    EXPECT_EQ(ui.Pending(), 0u);
    EXPECT_EQ(sim.WaitReceived(c.lines).size(), c.lines);
  }
}

TEST_F(DriverLinkTest, NoAnswerToTheXmlVersionQueryLeavesTheTesterUnidentified) {
  TesterSim sim({"--skip", "IDN:GET:XML"});
  CDriver driver;
  driver.OpenPort(WIN::ECom(6), WIN::kBaud115200);
  EXPECT_FALSE(driver.Identify());
  // Everything else was read; the query went out twice.
  EXPECT_EQ(Text(QUORV_M::g_TesterInfo.FFirmwareVersion), "2.04.1");
  EXPECT_TRUE(driver.GetCommand(QUORV_M::kSlotXmlVersion).IsEmpty());
  // Five answered queries and two tries of the last one make seven lines.
  const auto lines = sim.WaitReceived(7);
  EXPECT_THAT(std::vector<std::string>(lines.end() - 2, lines.end()), ElementsAre("IDN:GET:XML", "IDN:GET:XML"));
}

TEST_F(DriverLinkTest, SearchFindsTheTesterOnTheSecondPort) {
  TesterSim silent({"--silent-after", "0"}, 3);
  TesterSim tester({}, 5);
  // The later simulator's map takes in the line of the first, so that one map file names both
  // ports.
  tester.AddMapLine(silent.mapLine());
  RecordingSearchHandler handler;
  CDriver driver;
  ASSERT_TRUE(driver.Search(&handler, false));

  EXPECT_THAT(handler.states, ElementsAre("COM 3 @ 115200", "COM 5 @ 115200"));
  // One check for each of the two ports tried.
  EXPECT_EQ(handler.checks, 2);
  ASSERT_NE(driver.GetPort(), nullptr);
  EXPECT_STREQ(driver.GetPort()->GetComName(), "COM5");
  // Each order query is tried once on a silent port before the search moves on.
  EXPECT_THAT(silent.WaitReceived(2), ElementsAre("IDNXML:GET:ORDERNO", "IDN:GET:ORDERNO"));
  EXPECT_EQ(tester.WaitReceived(6).size(), 6u);
  // Found: the detected time-outs are on the open port.
  COMMTIMEOUTS t{};
  ASSERT_TRUE(driver.GetPort()->GetTimeouts(&t));
  // A value of 200 here would mean that the time-outs from OpenPort were still in force.
  EXPECT_EQ(t.ReadIntervalTimeout, MAXDWORD);
  EXPECT_EQ(t.ReadTotalTimeoutMultiplier, MAXDWORD);
  EXPECT_EQ(t.ReadTotalTimeoutConstant, 2000u);
  EXPECT_EQ(t.WriteTotalTimeoutConstant, 500u);
}

// The driver type name behind a port decides its rate in a search over all ports. The first port
// stays silent so that the search goes on and shows both rates.
TEST_F(DriverLinkTest, ABluetoothPortIsTriedAt28800AndTheUsbPortAfterItAtTheSetRate) {
  TesterSim bluetooth({"--silent-after", "0"}, 3, "BthModem");
  TesterSim usb({}, 5, "usbser");
  usb.AddMapLine(bluetooth.mapLine());
  RecordingSearchHandler handler;
  CDriver driver;
  ASSERT_TRUE(driver.Search(&handler, false));
  EXPECT_THAT(handler.states, ElementsAre("COM 3 @ 28800", "COM 5 @ 115200"));
  EXPECT_EQ(OpenBaud(driver), WIN::kBaud115200);
}

TEST_F(DriverLinkTest, AForeignTesterOnTheFirstPortIsSkippedWithoutAWord) {
  TesterSim foreign({"--orderno", "ZX1000"}, 3);
  TesterSim tester({}, 5);
  tester.AddMapLine(foreign.mapLine());
  RecordingSearchHandler handler;
  CDriver driver;
  ASSERT_TRUE(driver.Search(&handler, false));
  EXPECT_STREQ(driver.GetPort()->GetComName(), "COM5");
  EXPECT_TRUE(Boxes().empty());
  // The foreign number came in a valid XML answer, so the port is refused at once and the plain
  // order query is not sent.
  EXPECT_THAT(foreign.WaitReceived(1), ElementsAre("IDNXML:GET:ORDERNO"));
  EXPECT_EQ(Text(QUORV_M::g_TesterOrderNo), "Q724A");
}

// With one configured port the type name no longer lowers the rate: the Bluetooth port is opened
// at 115200, not 28800. The tester on COM3 would answer too, but must not be asked.
TEST_F(DriverLinkTest, UsedPortFourTriesOnlyCom5AtTheSetRateWhateverItsType) {
  TesterSim other({}, 3);
  TesterSim tester({}, 5, "BthModem");
  tester.AddMapLine(other.mapLine());
  // The setting counts from zero, so 4 stands for COM5.
  SetSetting(u"COMMUNICATION", u"Used port", 4);
  RecordingSearchHandler handler;
  CDriver driver;
  ASSERT_TRUE(driver.Search(&handler, true));
  EXPECT_TRUE(driver.IsExporting());
  EXPECT_THAT(handler.states, ElementsAre("COM 5 @ 115200"));
  EXPECT_EQ(OpenBaud(driver), WIN::kBaud115200);
  EXPECT_TRUE(other.Received().empty());
}

TEST_F(DriverLinkTest, AnUnknownBaudRateOpensAt9600) {
  TesterSim tester;
  // 12345 is no rate the driver knows; the fallback must appear both in the display and on the
  // open port.
  SetSetting(u"SPECIFIC", u"BaudRate", 12345);
  RecordingSearchHandler handler;
  CDriver driver;
  ASSERT_TRUE(driver.Search(&handler, false));
  EXPECT_THAT(handler.states, ElementsAre("COM 7 @ 9600"));
  EXPECT_EQ(OpenBaud(driver), WIN::kBaud9600);
}

TEST_F(DriverLinkTest, ASingleConfiguredPortThatCannotBeUsedEndsTheSearchWithItsReason) {
  TesterSim tester;
  // 9 stands for COM10, which the map does not name. 6 is the simulator's own COM7, made unusable
  // by a second handle that stays open until the end of the case.
  struct Case {
    int usedPort;
    bool holdPort;
    const char* message;
  } cases[] = {{9, false, "PortNoExistence"}, {6, true, "PortInUse"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetSetting(u"COMMUNICATION", u"Used port", c.usedPort);
    std::unique_ptr<WIN::CCom> holder;
    if (c.holdPort) {
      holder = std::make_unique<WIN::CCom>(WIN::ECom(6), WIN::kBaud115200, 0x80);
      ASSERT_TRUE(holder->IsOk());
    }
    RecordingSearchHandler handler;
    CDriver driver;
    // Stays empty when Search raises nothing, so a missing exception fails the comparison below.
    std::string message;
    try {
      driver.Search(&handler, false);
    } catch (System::Sysutils::Exception& e) {
      message = Text(e.Message);
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(driver.GetPort(), nullptr);
  }
  EXPECT_TRUE(tester.Received().empty());
}

// The model has a family prefix but is not listed, so the user is asked. A No raises an exception
// through the whole port loop: the port is closed again, and the second tester, which would have
// been accepted, never gets a line.
TEST_F(DriverLinkTest, DecliningAnUnlistedModelEndsTheWholeSearch) {
  TesterSim first({"--orderno", "Q725Z"}, 3);
  TesterSim second({}, 5);
  second.AddMapLine(first.mapLine());
  ui.Push(kIdNo);
  RecordingSearchHandler handler;
  CDriver driver;
  std::string message;
  try {
    driver.Search(&handler, false);
  } catch (System::Sysutils::Exception& e) {
    message = Text(e.Message);
  }
  EXPECT_EQ(message, "END_DETECTION");
  EXPECT_EQ(driver.GetPort(), nullptr);
  EXPECT_THAT(handler.states, ElementsAre("COM 3 @ 115200"));
  EXPECT_TRUE(second.Received().empty());
}

// The check comes before the port is used, so a cancel there leaves the tester without a single
// command.
TEST_F(DriverLinkTest, ACancelBeforeAPortLeavesTheSearch) {
  TesterSim tester;
  struct CancellingHandler : RecordingSearchHandler {
    void CheckUserCancel() override { throw epUserCancel; }
  } handler;
  CDriver driver;
  EXPECT_THROW(driver.Search(&handler, false), EProgressException);
  EXPECT_TRUE(tester.Received().empty());
}

TEST_F(DriverLinkTest, TriesRepeatAFailedCommandAndTheReplyStartsEmptyEachTry) {
  // The first three of these commands are answered with status 1, the fourth normally.
  TesterSim sim({"--error", "IDN:GET:TYPE=1*3"});
  CDriver driver;
  driver.OpenPort(WIN::ECom(6), WIN::kBaud115200);
  System::AnsiString reply = "stale";

  // The cases share the three errors: tries of 0 still sends once, tries of 2 uses up the other
  // two, and the last case succeeds at its first try. That makes 1 + 2 + 1 = 4 lines.
  struct Case {
    short tries;
    bool ok;
    size_t sent;
  } cases[] = {{0, false, 1}, {2, false, 2}, {3, true, 1}};
  size_t total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tries);
    EXPECT_EQ(driver.SendCommand("IDN:GET:TYPE", reply, c.tries, true, false), c.ok);
    // The simulator counts lines from its start, so the expected number has to add up over the
    // cases.
    total += c.sent;
    EXPECT_EQ(sim.WaitReceived(total).size(), total);
  }
  // The fourth command sent got the real answer: status 0 taken off.
  EXPECT_EQ(A(reply), "QUORVATIX M");

  // An XML answer without DATA leaves the reply empty, not the previous command's.
  reply = "stale";
  // This also shows that an empty payload counts as success when no status is asked for.
  EXPECT_TRUE(driver.SendCommand("DATABASEXML:SET:SEQUENCES", reply, 1, false, false));
  EXPECT_EQ(A(reply), "");
}

TEST_F(DriverLinkTest, AnUnclosedReplyIsReadAgainWhileCharactersKeepComing) {
  // 16 bytes every 3 s: each pause outlasts one read time-out (2.1 s), not two. A slower
  // clock keeps the margins wide.
  System::Clock::SetTimeScale(5);
  // The scale is set before the simulator starts, so that both sides run at the same pace. One
  // read of 2.1 s followed by a wait for the next character covers the 3 s pause.
  TesterSim sim({"--pace", "53"});
  CDriver driver;
  driver.OpenPort(WIN::ECom(6), WIN::kBaud115200);
  System::AnsiString reply;
  EXPECT_TRUE(driver.SendCommand("IDNXML:GET:ORDERNO", reply, 1, false, true));
  EXPECT_EQ(A(reply), "Q724A");
  // Without wait the first silence ends the answer.
  EXPECT_TRUE(driver.SendCommand("IDNXML:GET:TYPE", reply, 1, false, false));
  // These are the first 16 bytes, one portion of the paced answer, passed on as they stand. It is
  // the last command of the test because the rest of the answer may still be arriving.
  EXPECT_EQ(A(reply), "<reply><ERROR>0<");
}

// The first block ends before the second simulator starts, since both use the same port.
TEST_F(DriverLinkTest, AbortWarnsWhenTheTesterDoesNotConfirm) {
  {
    TesterSim sim;
    CDriver driver;
    driver.OpenPort(WIN::ECom(6), WIN::kBaud115200);
    driver.Abort();
    EXPECT_THAT(sim.WaitReceived(1), ElementsAre("XML:ABORT"));
    EXPECT_TRUE(Boxes().empty());
  }
  TesterSim sim({"--silent-after", "0"});
  CDriver driver;
  driver.OpenPort(WIN::ECom(6), WIN::kBaud115200);
  driver.Abort();
  // Abort allows three tries, and the single warning comes only after the last of them.
  EXPECT_THAT(sim.WaitReceived(3), ElementsAre("XML:ABORT", "XML:ABORT", "XML:ABORT"));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("abort"), std::string::npos);

  // Without an open port nothing is sent and nothing shown.
  CDriver closed;
  closed.Abort();
  // The count is still the one from the abort before.
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(DriverLinkTest, TheCommunicationLogRecordsBothDirections) {
  TesterSim sim;
  {
    // The log belongs to the driver, so the driver has to be gone before the file is read.
    CDriver driver;
    driver.OpenPort(WIN::ECom(6), WIN::kBaud115200);
    System::AnsiString reply;
    ASSERT_TRUE(driver.SendCommand("IDN:GET:TYPE", reply, 1, true, false));
  }
  const std::string log = QxTest::ReadBytes(Text(AWU::GetCurrentAWUAddIn()->GetAddInLogFileName()));
  EXPECT_NE(log.find("IDN:GET:TYPE"), std::string::npos);
  // The log holds the answer as received, with the status "0;" that SendCommand takes off the
  // reply.
  EXPECT_NE(log.find("0;QUORVATIX M"), std::string::npos);
}

}  // namespace
