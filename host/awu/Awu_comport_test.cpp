/*
 * Checks the log format byte by byte and the behaviour of the port class against a pseudo terminal
 * that stands in for a serial device. The fixture fixes the clock and removes the old log, so the
 * whole file content can be predicted. Tests build the expected text from the header, the port
 * blocks and the traffic, then compare it with the file. Others cover time-outs, a vanished peer,
 * a port that cannot be opened and running without a log.
 */
#include "host/awu/Awu_comport.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "host/awu/Awu_filelogstream.h"
#include "host/awu/Awu_testsupport.h"
#include "testsupport/TestPty.h"

namespace {

using AWU::CComPort;
using AWU::CFileLogStream;
using AWU::CPortException;
using AWU::CTimeoutException;
using AwuTest::Utf8;

// The enumeration counts from 0 while the pseudo terminal takes the visible number, so ECom(2) and
// PtyPort(3, ...) mean the same port.
constexpr WIN::ECom kCOM3 = WIN::ECom(2);
const WIN::CComValues kValues{WIN::kBaud9600, WIN::kBits8, WIN::kParityNone, WIN::kStopBits1};
// Must agree with the manual clock set in SetUp, since the port blocks are compared including
// their time.
const std::string kStamp = "2026-12-28 10:20:30";
const std::string kLine = "\r\n";
const std::string kDashes = std::string(34, '-');
const std::string kEquals = std::string(64, '=');

class ComLog : public AwuTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // 2026-12-28 10:20:30 as a day serial.
    System::Clock::SetManualNow(46384.0 + (10 * 3600 + 20 * 60 + 30) / 86400.0);
    System::Clock::SetTimeScale(50);
    logFile = Utf8(addIn->GetAddInLogFileName());
    // A file left by an earlier test would otherwise put its content in front of the expected
    // text.
    std::filesystem::remove(logFile);
  }
  void TearDown() override {
    // The clock settings are static and would reach into later tests, so they are set back here.
    System::Clock::SetManualNow(0);
    System::Clock::SetTimeScale(0);
    Fixture::TearDown();
  }
  // Rebuilds the block that starts each log. Name and version come from the add-in, so the
  // expectation follows them.
  std::string Header() {
    std::string h = std::string(64, 'H') + kLine;
    h += "\tKernel:\tTavero / v8F04" + kLine;
    h += "\tCustomer:\tKN:  /  / AP: 1" + kLine;
    h += "\tAddIn:\t\t" + Utf8(addIn->GetPlainAddInName()) + " / v" + Utf8(addIn->GetFileVersion()) + kLine;
    h += std::string(64, 'H') + kLine;
    return h;
  }
  // Expected block for one constructed port; the caller supplies the text after "Port: ", which
  // depends on whether the port is missing, busy or ready.
  std::string PortBlock(const std::string& state) {
    return kLine + kLine + kEquals + kLine + " " + kStamp + "   Port: " + state + kLine + kEquals + kLine;
  }
  std::string Log() { return QxTest::ReadBytes(logFile); }

  std::string logFile;
};

// The inner scope destroys the log before the file is read. The line feed counts as a fourth byte
// and appears as x0A.
TEST_F(ComLog, SentCommandRightAfterTheHeader) {
  {
    CFileLogStream log(0xFF40);
    log.LogData("ABC\n", 4, true);
  }
  EXPECT_EQ(Log(), Header() + kLine + kDashes + kLine + "PC->TD: ABCx0A");
}

// A change of direction starts a ruled line with a new mark, and further data in the same
// direction is appended: "AB" and "C\r" become "ABCx0D", "ok" and "!" become "ok!".
TEST_F(ComLog, DirectionChangesEndTheLineAndSameDirectionContinuesIt) {
  {
    CFileLogStream log(0xFF40);
    log.LogData("\x06", 1, false);  // received before anything was sent: no mark
    log.LogData("AB", 2, true);
    log.LogData("C\r", 2, true);
    log.LogData("ok", 2, false);
    // An empty transfer in between must neither leave a trace nor break the line.
    log.LogData("", 0, false);
    log.LogData("!", 1, false);
  }
  EXPECT_EQ(Log(), Header() + "x06" + kLine + kDashes + kLine + "PC->TD: ABCx0D" + kLine + kDashes + kLine +
                       "TD->PC: ok!");
}

// Bytes below 0x20 are written as hex, while 0x20, 0x7F and 0xE4 pass unchanged. Plain Write does
// no such conversion: it turns "\r\n" into "\n" and keeps a lone "\r".
TEST_F(ComLog, ControlBytesOnlyBecomeHex) {
  {
    CFileLogStream log(0xFF40);
    const char bytes[] = {'\x00', '\x1F', '\x20', '\x7F', '\xE4', '\x0D', '\x0A'};
    // The size comes from the array because the first byte is zero and would end a C string.
    log.LogData(bytes, sizeof bytes, false);
    // A count of 0 must add nothing, so the expected text runs straight from x0A to "a".
    log.WriteCharLine('*', 0);
    log.Write("a\r\nb\rc");
  }
  EXPECT_EQ(Log(), Header() + "x00x1F \x7F\xE4x0Dx0A" + "a\nb\rc");
}

TEST_F(ComLog, PortBlocksOfMissingBusyAndReadyPorts) {
  QxTest::PtyPort pty(3, "usbser");
  {
    CFileLogStream log(0xFF40);
    // ECom(8) is COM9, for which no device was set up.
    CComPort missing(WIN::ECom(8), &log, kValues);
    EXPECT_FALSE(missing.IsOk());
    CComPort ready(kCOM3, &log, kValues);
    ASSERT_TRUE(ready.IsOk());
    // Opens the same port while the first object still holds it, which is what makes it busy. The
    // order of the three constructions is also the order of the expected blocks.
    CComPort busy(kCOM3, &log, kValues);
    EXPECT_FALSE(busy.IsOk());
  }
  // 9600 baud is shown in thousands with two decimals, so the separator has to come from the
  // current format settings.
  std::string rate = "9" + Utf8(System::Sysutils::FormatSettings.DecimalSeparator) + "60";
  EXPECT_EQ(Log(), Header() + PortBlock("COM9 () - non existent") +
                       PortBlock("COM3 (usbser) - existent - ready - " + rate + " - CTS-high") +
                       PortBlock("COM3 (usbser) - existent - busy - " + rate));
}

TEST_F(ComLog, PortTalksByteExactAndLogsBothDirections) {
  QxTest::PtyPort pty(3, "usbser");
  CFileLogStream log(0xFF40);
  CComPort port(kCOM3, &log, kValues);
  ASSERT_TRUE(port.IsOk());
  // The explicit length of 6 keeps the zero byte; together with 0xFF it shows that no byte is lost
  // or changed on the way.
  const std::string command("ID?\x00\xFF\n", 6);
  EXPECT_TRUE(port.Write(AnsiString(command.data(), int(command.size()))));
  EXPECT_EQ(pty.Receive(command.size()), command);
  const std::string reply("\xE4z\r", 3);
  pty.Send(reply);
  std::string got;
  for (size_t i = 0; i < reply.size(); ++i) {
    char c = 0;
    // Starts at a wrong value to prove that Read sets the count itself.
    unsigned long n = 99;
    EXPECT_TRUE(port.Read(c, n));
    EXPECT_EQ(n, 1u);
    got += c;
  }
  EXPECT_EQ(got, reply);
  // No more data: a time-out, with its message and line.
  char c = 0;
  unsigned long n = 0;
  try {
    port.Read(c, n);
    FAIL() << "no time-out";
  } catch (CTimeoutException& e) {
    EXPECT_EQ(Utf8(e.Message), "Setted kind of timeout: CommTimeout\rTimeout sublocation: reading Char");
  }
  EXPECT_EQ(n, 0u);
  std::string rate = "9" + Utf8(System::Sysutils::FormatSettings.DecimalSeparator) + "60";
  // The log is still open here, so this also requires that the data has reached the file by now.
  // The time-out text follows the received bytes without a new mark, since it is logged in the
  // same direction.
  EXPECT_EQ(Log(), Header() + PortBlock("COM3 (usbser) - existent - ready - " + rate + " - CTS-high") + kLine +
                       kDashes + kLine + "PC->TD: ID?x00\xFFx0A" + kLine + kDashes + kLine +
                       "TD->PC: \xE4zx0D###### Timeout: CommTimeout -- Timeout: reading CHAR ######" + kLine);
}

// The time-out comes first on purpose: it leaves the incomplete flag set, and the failing read
// after it must still raise the port error, not a second time-out.
TEST_F(ComLog, ClosedPeerRaisesThePortErrorEvenAfterATimeout) {
  QxTest::PtyPort pty(3, "usbser");
  CFileLogStream log(0xFF40);
  CComPort port(kCOM3, &log, kValues);
  ASSERT_TRUE(port.IsOk());
  char c = 0;
  unsigned long n = 0;
  EXPECT_THROW(port.Read(c, n), CTimeoutException);
  // The master side goes (its descriptor number stays taken for the fixture to close).
  int null = ::open("/dev/null", O_RDWR);
  // Putting /dev/null over the master descriptor closes the terminal's master side while the
  // number stays valid.
  ASSERT_GE(null, 0);
  ::dup2(null, pty.master());
  ::close(null);
  try {
    port.Read(c, n);
    FAIL() << "no port error";
  } catch (CPortException& e) {
    EXPECT_EQ(Utf8(e.Message), "PortError");
    EXPECT_EQ(e.GetCode(), int32_t(port.GetError()));
    EXPECT_NE(e.GetCode(), 0);
    // Exceptions may be copied when thrown or stored, so the code has to survive a copy.
    CPortException copy(e);
    EXPECT_EQ(copy.GetCode(), e.GetCode());
    std::string text = Log();
    std::string tail = "###### ComError: " + std::to_string(e.GetCode()) + " AWU::CComPort::Read( char & oData ) ######";
    ASSERT_GE(text.size(), tail.size());
    // Only the end is compared; no line break follows the error text.
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  }
  EXPECT_FALSE(port.Write("x"));
}

// COM9 could not be opened. Reading raises the error with the same code that GetError gives, while
// writing only returns false and still logs its text.
TEST_F(ComLog, UnusablePortReadsRaiseTheOpenError) {
  CFileLogStream log(0xFF40);
  CComPort port(WIN::ECom(8), &log, kValues);
  char c = 0;
  unsigned long n = 0;
  try {
    port.Read(c, n);
    FAIL() << "no port error";
  } catch (CPortException& e) {
    EXPECT_EQ(e.GetCode(), int32_t(port.GetError()));
    EXPECT_NE(e.GetCode(), 0);
  }
  EXPECT_FALSE(port.Write("AB"));
  std::string text = Log();
  EXPECT_NE(text.find("###### ComError: "), std::string::npos);
  EXPECT_NE(text.find("PC->TD: AB"), std::string::npos);
}

TEST_F(ComLog, WithoutALogNothingIsWritten) {
  QxTest::PtyPort pty(3, "usbser");
  std::filesystem::path folder = std::filesystem::path(logFile).parent_path();
  // Counts the entries of the log folder, so a log under another name would be noticed too.
  auto count = [&] {
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
  };
  auto before = count();
  {
    CComPort port(kCOM3, nullptr, kValues);
    ASSERT_TRUE(port.IsOk());
    EXPECT_TRUE(port.Write("PING\n"));
    EXPECT_EQ(pty.Receive(5), "PING\n");
    pty.Send("P");
    char c = 0;
    unsigned long n = 0;
    EXPECT_TRUE(port.Read(c, n));
    EXPECT_EQ(c, 'P');
    // The time-out must be raised without a log as well, since logging and raising are separate
    // steps.
    EXPECT_THROW(port.Read(c, n), CTimeoutException);
  }
  EXPECT_FALSE(std::filesystem::exists(logFile));
  EXPECT_EQ(count(), before);
}

TEST_F(ComLog, DefaultTimeoutsAreSetOnConstruction) {
  QxTest::PtyPort pty(3, "usbser");
  CComPort port(kCOM3, nullptr, kValues);
  // Reads the values back from the port, which proves which constructor argument ends up in which
  // field.
  COMMTIMEOUTS t{};
  ASSERT_TRUE(port.GetTimeouts(&t));
  EXPECT_EQ(t.ReadIntervalTimeout, 500u);
  EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 100u);
  EXPECT_EQ(t.ReadTotalTimeoutConstant, 1000u);
  EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 100u);
  EXPECT_EQ(t.WriteTotalTimeoutConstant, 200u);
  // The caller's own time-outs replace them; WaitEvent waits for a character.
  WIN::CCommTimeouts quick(MAXDWORD, 0, 0, 0, 0);
  // MAXDWORD with zero totals makes a read return at once with what is there, so the waiting below
  // is done by WaitEvent alone.
  ASSERT_TRUE(port.SetTimeouts(&quick));
  pty.Send("Q");
  unsigned long mask = 0;
  EXPECT_TRUE(port.SetEvent(EV_RXCHAR));
  EXPECT_TRUE(port.WaitEvent(mask));
  EXPECT_EQ(mask, unsigned(EV_RXCHAR));
}

}  // namespace
