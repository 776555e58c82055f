/*
 * Tests the serial calls against a pseudo-terminal: the test sends and receives on the master end
 * through QxTest::PtyPort, and the calls under test open the slave as COM7. Terminal settings are
 * checked by reading termios from the slave directly, past the handle. The CommPort fixture opens
 * and closes the port around each of its tests, while tests declared with plain TEST build their
 * own PtyPort. Durations are in platform time; the lower bounds follow from the time-out rules,
 * and the upper bounds leave wide room for a slow machine.
 */
#include "platform/win/Win_comm.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <termios.h>

#include <cstddef>
#include <future>
#include <string>

#include "platform/rtl/Rtl_clock.h"
#include "platform/win/Win_portmap.h"
#include "testsupport/TestPty.h"

namespace {

HANDLE Open(const char16_t* name = u"\\\\.\\COM7", DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, flags, nullptr);
}

// The pty member exists before SetUp opens COM7 and is destroyed after TearDown, so the handle is
// closed while its device is still there.
class CommPort : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time-outs of the handle and the TickMs readings use the same scaled clock, so the bounds
    // in the tests are platform milliseconds, not real ones.
    System::Clock::SetTimeScale(20);
    port = Open();
    ASSERT_NE(port, INVALID_HANDLE_VALUE) << GetLastError();
  }
  void TearDown() override {
    // TearDown also runs when the open in SetUp failed, and a test that closes the handle itself
    // stores INVALID_HANDLE_VALUE here to prevent a second close.
    if (port != INVALID_HANDLE_VALUE) CloseHandle(port);
    System::Clock::SetTimeScale(0);
  }
  // The arguments are the three read time-outs; both write time-outs stay 0, which sets no limit
  // on writes. A failed ASSERT leaves this helper but not the test that called it.
  void SetTimeouts(DWORD interval, DWORD multiplier, DWORD constant) {
    COMMTIMEOUTS t{interval, multiplier, constant, 0, 0};
    ASSERT_TRUE(SetCommTimeouts(port, &t));
  }
  // Reads n bytes; returns the bytes and the platform time the read took.
  std::pair<std::string, uint64_t> Read(DWORD n) {
    std::string buf(n, '\0');
    // The odd start value exposes a ReadFile that does not set the count: the string would then
    // come back 4711 bytes long. A read ended by its time-out still returns TRUE, so callers see a
    // time-out as a short or empty string.
    DWORD got = 4711;
    uint64_t start = System::Clock::TickMs();
    EXPECT_TRUE(ReadFile(port, buf.data(), n, &got, nullptr)) << GetLastError();
    uint64_t took = System::Clock::TickMs() - start;
    buf.resize(got);
    return {buf, took};
  }

  QxTest::PtyPort pty{7, "usbser"};
  HANDLE port = INVALID_HANDLE_VALUE;
};

// Callers may copy these records as raw bytes, so offsets matter as much as sizes. In DCB three
// DWORDs fill bytes 0 to 11, three WORDs 12 to 17, and the eight single bytes start at 18, which
// puts EvtChar at 25 and the total at 28.
TEST(CommRecords, LayoutOfTheWindowsRecords) {
  EXPECT_EQ(sizeof(DCB), 28u);
  EXPECT_EQ(offsetof(DCB, BaudRate), 4u);
  EXPECT_EQ(offsetof(DCB, wReserved), 12u);
  EXPECT_EQ(offsetof(DCB, ByteSize), 18u);
  EXPECT_EQ(offsetof(DCB, Parity), 19u);
  EXPECT_EQ(offsetof(DCB, StopBits), 20u);
  EXPECT_EQ(offsetof(DCB, EvtChar), 25u);
  // The flags share the third DWORD, fBinary in bit 0, fAbortOnError in bit 14.
  DCB d{};
  d.fBinary = 1;
  d.fRtsControl = RTS_CONTROL_TOGGLE;
  d.fAbortOnError = 1;
  DWORD bits;
  std::memcpy(&bits, reinterpret_cast<const char*>(&d) + 8, 4);
  // fRtsControl follows twelve bits of earlier flags, so its value 3 lands in bits 12 and 13; the
  // whole word is 0x1 + 0x3000 + 0x4000 = 0x7001.
  EXPECT_EQ(bits, 0x1u | (3u << 12) | (1u << 14));
  EXPECT_EQ(sizeof(COMMTIMEOUTS), 20u);
  EXPECT_EQ(sizeof(COMSTAT), 12u);
  EXPECT_EQ(offsetof(COMSTAT, cbInQue), 4u);
  // The members end at byte 50 (48 plus one two-byte WCHAR), and DWORD alignment pads the record
  // to 52.
  EXPECT_EQ(sizeof(COMMCONFIG), 52u);
}

TEST(CommOpen, MissingBusyAndUnservedNames) {
  QxTest::PtyPort pty(7, "usbser");
  SetLastError(0);
  EXPECT_EQ(Open(u"\\\\.\\COM8"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  // COM8 above has no map entry at all, while COM9 has one whose device path does not exist;
  // callers get the same error for both.
  pty.AddMapLine("COM9=/nonexistent/tty usbser");
  SetLastError(0);
  EXPECT_EQ(Open(u"COM9"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND) << "a mapped device that is not there";

  HANDLE first = Open(u"COM7");
  ASSERT_NE(first, INVALID_HANDLE_VALUE) << GetLastError();
  SetLastError(0);
  // The second open uses the other spelling of the name, so the lock must belong to the device and
  // not to the name string.
  EXPECT_EQ(Open(u"\\\\.\\COM7"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseHandle(first));
  HANDLE again = Open(u"COM7");
  EXPECT_NE(again, INVALID_HANDLE_VALUE) << "closing frees the port";
  // The exclusive flag belongs to the terminal, not to one descriptor, so it can be read through
  // the slave that the fixture class holds. For the same reason it would outlast the handle if
  // CloseHandle did not clear it.
  int exclusive = 0;
  ASSERT_EQ(ioctl(pty.slave(), TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 1) << "other programs are kept out";
  CloseHandle(again);
  ASSERT_EQ(ioctl(pty.slave(), TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0) << "the terminal is free for others after the close";

  SetLastError(0);
  // A name that is no port is refused as a bad parameter, which callers can tell from a port that
  // is absent.
  EXPECT_EQ(Open(u"/tmp/file.txt"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Open(u"COM7", FILE_FLAG_OVERLAPPED), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_NE(CreateFileA("\\\\.\\COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
}

TEST(CommOpen, DefaultConfigTellsWhetherThePortExists) {
  QxTest::PtyPort pty(7, "usbser");
  COMMCONFIG cc{};
  DWORD size = sizeof cc;
  EXPECT_TRUE(GetDefaultCommConfigA("COM7", &cc, &size));
  EXPECT_EQ(cc.dcb.DCBlength, 28u);
  HANDLE h = Open();
  EXPECT_TRUE(GetDefaultCommConfigW(u"COM7", &cc, &size)) << "a port in use still exists";
  CloseHandle(h);
  EXPECT_FALSE(GetDefaultCommConfigA("COM8", &cc, &size));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The size is both input and output: 10 is too small for the record, so the call fails and
  // stores the 52 bytes it needs.
  size = 10;
  EXPECT_FALSE(GetDefaultCommConfigA("COM7", &cc, &size));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(size, 52u);
}

// Settings go in through the handle and are checked twice: in the termios of the slave, and by
// reading them back with GetCommState.
TEST_F(CommPort, StateReachesTheTerminal) {
  DCB d{};
  ASSERT_TRUE(GetCommState(port, &d));
  EXPECT_EQ(d.DCBlength, 28u);
  EXPECT_EQ(d.fBinary, 1u);
  d.BaudRate = 9600;
  d.ByteSize = 8;
  d.Parity = NOPARITY;
  d.StopBits = ONESTOPBIT;
  ASSERT_TRUE(SetCommState(port, &d)) << GetLastError();
  termios t{};
  ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  // A clear PARENB means no parity and a clear CSTOPB one stop bit, matching NOPARITY and
  // ONESTOPBIT above.
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u) << "raw";
  EXPECT_EQ(t.c_oflag & OPOST, 0u);

  d.BaudRate = 115200;
  d.StopBits = TWOSTOPBITS;
  ASSERT_TRUE(SetCommState(port, &d));
  ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), speed_t(B115200));
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);

  // A rate outside the POSIX table goes through the arbitrary-rate interface.
  d.BaudRate = 28800;
  d.Parity = EVENPARITY;
  ASSERT_TRUE(SetCommState(port, &d)) << GetLastError();
  ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
  // With this marker the CBAUD bits no longer name a rate, so GetCommState has to fetch the number
  // itself to give 28800 back.
  EXPECT_EQ(t.c_cflag & CBAUD, tcflag_t(0010000)) << "BOTHER";
  DCB back{};
  ASSERT_TRUE(GetCommState(port, &back));
  EXPECT_EQ(back.BaudRate, 28800u);
  EXPECT_EQ(back.Parity, EVENPARITY);
  EXPECT_EQ(back.StopBits, TWOSTOPBITS);

  // Each entry spoils one field of a state that was just accepted, so the refusal can come from
  // that field alone. Data bits run from 5 to 8, parity ends at 4 and stop bits at 2; a rate of 0
  // would mean hang-up to termios.
  void (*const spoil[])(DCB&) = {[](DCB& x) { x.ByteSize = 9; }, [](DCB& x) { x.ByteSize = 4; },
                                 [](DCB& x) { x.Parity = 5; }, [](DCB& x) { x.StopBits = 3; },
                                 [](DCB& x) { x.BaudRate = 0; }};
  for (auto bad : spoil) {
    // A fresh copy for each case keeps one spoiled field from hiding whether the next is checked.
    DCB b = back;
    bad(b);
    SetLastError(0);
    EXPECT_FALSE(SetCommState(port, &b));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  ASSERT_TRUE(GetCommState(port, &d));
  EXPECT_EQ(d.BaudRate, 28800u) << "a refused state changes nothing";
}

TEST_F(CommPort, BytesTravelBothWays) {
  SetTimeouts(0, 0, 2000);
  std::string out = "hello\ntester\x00\xff";
  out.push_back('\0');
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(port, out.data(), DWORD(out.size()), &written, nullptr));
  EXPECT_EQ(written, out.size());
  EXPECT_EQ(pty.Receive(out.size()), out) << "binary, no line-end translation";

  // The bytes 0x13 and 0x11 are XOFF and XON, which a terminal with software flow control would
  // swallow, and a cooked terminal would turn the carriage return into a newline. All must arrive
  // unchanged.
  std::string in = "reply\r\n\x13\x11 end";
  pty.Send(in);
  auto [got, took] = Read(DWORD(in.size()));
  EXPECT_EQ(got, in);
}

// The total limit is multiplier times bytes asked plus constant: 100 x 5 + 1000 = 1500, and 100 x
// 1 + 1000 = 1100. The interval of 500 adds nothing there, because it runs between bytes and none
// came. MAXDWORD as interval switches to the special rules, where a multiplier of MAXDWORD is not
// multiplied.
TEST_F(CommPort, TimeoutCombinations) {
  // Nothing arrives: each read ends by its rule, measured in platform time.
  struct Case {
    DWORD interval, multiplier, constant, n;
    uint64_t atLeast, below;
  } cases[] = {
      {0, 0, 2000, 1, 2000, 20000},                 // constant only
      {0, 100, 1000, 5, 1500, 20000},               // multiplier x n + constant
      {MAXDWORD, 0, 0, 10, 0, 1000},                // at once
      {MAXDWORD, MAXDWORD, 2000, 10, 2000, 20000},  // wait up to the constant for a byte
      {500, 100, 1000, 1, 1100, 20000},             // the tester link's one-byte read
  };
  for (const Case& c : cases) {
    SetTimeouts(c.interval, c.multiplier, c.constant);
    auto [got, took] = Read(c.n);
    EXPECT_EQ(got, "") << c.interval << "/" << c.multiplier << "/" << c.constant;
    EXPECT_GE(took, c.atLeast) << c.interval << "/" << c.multiplier << "/" << c.constant;
    EXPECT_LT(took, c.below) << c.interval << "/" << c.multiplier << "/" << c.constant;
  }
}

TEST_F(CommPort, BufferedBytesComeAtOnce) {
  // Both MAXDWORD forms must return the three bytes without waiting for the other seven: with
  // multiplier 0 the read never waits, with MAXDWORD it ends once there is a byte.
  for (DWORD multiplier : {DWORD(0), MAXDWORD}) {
    SetTimeouts(MAXDWORD, multiplier, multiplier ? 60000 : 0);
    pty.Send("abc");
    auto [got, took] = Read(10);
    EXPECT_EQ(got, "abc");
    EXPECT_LT(took, 30000u) << "well before the constant";
  }
}

TEST_F(CommPort, FirstByteEndsTheWaitOfTheMaxdwordRead) {
  SetTimeouts(MAXDWORD, MAXDWORD, 600000);
  // The byte may arrive before the reader starts or while it waits; the result must be the same
  // either way.
  auto reader = std::async(std::launch::async, [this] { return Read(10); });
  pty.Send("x", false);
  auto [got, took] = reader.get();
  EXPECT_EQ(got, "x");
  EXPECT_LT(took, 300000u);
}

// With all time-outs 0 a read has no limit, so the pause between the two sends must not end it
// with "abc".
TEST_F(CommPort, AllZeroTimeoutsWaitForEveryByte) {
  SetTimeouts(0, 0, 0);
  auto reader = std::async(std::launch::async, [this] { return Read(6); });
  pty.Send("abc", false);
  pty.Send("def", false);
  EXPECT_EQ(reader.get().first, "abcdef");
}

TEST_F(CommPort, IntervalEndsAReadAfterTheLastByte) {
  // There is no total limit here, so the silence after "b" is what ends the ten-byte read.
  SetTimeouts(300, 0, 0);
  pty.Send("ab");
  auto [got, took] = Read(10);
  EXPECT_EQ(got, "ab");
  EXPECT_GE(took, 300u);
  EXPECT_LT(took, 20000u);
}

TEST_F(CommPort, QueueCountsPurgeAndEvents) {
  pty.Send("12345");
  DWORD errors = 99;
  COMSTAT st{};
  ASSERT_TRUE(ClearCommError(port, &errors, &st));
  EXPECT_EQ(errors, 0u);
  EXPECT_EQ(st.cbInQue, 5u);

  // With no mask set WaitCommEvent takes its limit from these time-outs: 0 x 1 + 500 = 500 ms. The
  // first wait finds queued bytes, the one after the purge runs out.
  SetTimeouts(0, 0, 500);
  DWORD mask = 99;
  ASSERT_TRUE(WaitCommEvent(port, &mask, nullptr));
  EXPECT_EQ(mask, EV_RXCHAR);

  ASSERT_TRUE(PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR));
  ASSERT_TRUE(ClearCommError(port, &errors, &st));
  EXPECT_EQ(st.cbInQue, 0u);

  // No mask set and nothing comes: the wait ends after the one-byte read time-out.
  uint64_t start = System::Clock::TickMs();
  ASSERT_TRUE(WaitCommEvent(port, &mask, nullptr));
  EXPECT_EQ(mask, 0u);
  EXPECT_GE(System::Clock::TickMs() - start, 500u);

  ASSERT_TRUE(SetCommMask(port, EV_RXCHAR));
  DWORD m = 0;
  ASSERT_TRUE(GetCommMask(port, &m));
  EXPECT_EQ(m, EV_RXCHAR);
  // The character is sent before the wait, since a wait with EV_RXCHAR set has no time-out to end
  // it.
  pty.Send("z");
  ASSERT_TRUE(WaitCommEvent(port, &mask, nullptr));
  EXPECT_EQ(mask, EV_RXCHAR);
  // A mask without EV_RXCHAR has nothing this wait could report, so the call fails instead of
  // blocking.
  ASSERT_TRUE(SetCommMask(port, EV_CTS));
  EXPECT_FALSE(WaitCommEvent(port, &mask, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(PurgeComm(port, 0x100));
}

// A one-byte read takes what the device has into the read-ahead; the rest counts as
// received and not yet read.
TEST_F(CommPort, ReadAheadBytesAreQueuedPurgedAndComeAtOnce) {
  SetTimeouts(500, 100, 1000);
  pty.Send("12345");
  // One byte is asked for, but all five leave the device; "2345" stays in the read-ahead.
  EXPECT_EQ(Read(1).first, "1");
  DWORD errors = 0;
  COMSTAT st{};
  ASSERT_TRUE(ClearCommError(port, &errors, &st));
  EXPECT_EQ(st.cbInQue, 4u) << "the read-ahead counts";
  pty.Send("67");
  ASSERT_TRUE(ClearCommError(port, &errors, &st));
  EXPECT_EQ(st.cbInQue, 6u) << "read-ahead and device queue";

  // Each read time-out rule gives the read-ahead at once, in order with what follows.
  struct Case {
    DWORD interval, multiplier, constant, n;
    const char* want;
  } cases[] = {
      {500, 100, 60000, 1, "2"},          // the tester link's one-byte read
      {MAXDWORD, MAXDWORD, 60000, 2, "34"},  // first bytes at once
      {MAXDWORD, 0, 0, 1, "5"},           // what is buffered
      {0, 0, 60000, 2, "67"},             // the read-ahead, then the device
  };
  // The cases eat one stream, "234567", so their order and byte counts depend on each other: 1 + 2
  // + 1 + 2 uses it up exactly.
  for (const Case& c : cases) {
    SetTimeouts(c.interval, c.multiplier, c.constant);
    auto [got, took] = Read(c.n);
    EXPECT_EQ(got, c.want);
    EXPECT_LT(took, 30000u) << c.want << ": well before the constant";
  }

  // No mask set, a long one-byte time-out: a read-ahead byte is an event at once.
  SetTimeouts(0, 0, 60000);
  pty.Send("89");
  // This moves "9" into the read-ahead and leaves the device queue empty, so a wait that looked at
  // the device alone would run its full 60000 ms.
  EXPECT_EQ(Read(1).first, "8");
  DWORD mask = 0;
  uint64_t start = System::Clock::TickMs();
  ASSERT_TRUE(WaitCommEvent(port, &mask, nullptr));
  EXPECT_EQ(mask, EV_RXCHAR);
  EXPECT_LT(System::Clock::TickMs() - start, 30000u);

  ASSERT_TRUE(PurgeComm(port, PURGE_RXCLEAR));
  ASSERT_TRUE(ClearCommError(port, &errors, &st));
  EXPECT_EQ(st.cbInQue, 0u) << "the purge drops the read-ahead";
  // These time-outs return at once, so the empty read shows that nothing was left without waiting
  // for more.
  SetTimeouts(MAXDWORD, 0, 0);
  EXPECT_EQ(Read(4).first, "");
  pty.Send("ab");
  EXPECT_EQ(Read(4).first, "ab") << "bytes after the purge come";
}

// The peer hangs up after sending: the read-ahead still gives its bytes, then the read fails.
TEST_F(CommPort, ReadAheadOutlivesAHangUp) {
  SetTimeouts(0, 0, 0);
  pty.Send("xyz");
  // The one-byte read pulls "yz" into the read-ahead before the line goes away.
  EXPECT_EQ(Read(1).first, "x");
  // Replacing the master descriptor with /dev/null closes the real master, which hangs up the
  // slave.
  int null = ::open("/dev/null", O_RDWR);
  ASSERT_GE(null, 0);
  ::dup2(null, pty.master());
  ::close(null);
  EXPECT_EQ(Read(2).first, "yz");
  char c;
  // The count must be reset to 0 on failure too, or a caller would trust a stale length.
  DWORD got = 4711;
  EXPECT_FALSE(ReadFile(port, &c, 1, &got, nullptr));
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
}

TEST_F(CommPort, ModemLinesOnAPty) {
  // A pty has no modem lines to switch, yet the four calls must report success.
  for (DWORD f : {SETDTR, CLRDTR, SETRTS, CLRRTS}) EXPECT_TRUE(EscapeCommFunction(port, f)) << f;
  SetLastError(0);
  EXPECT_FALSE(EscapeCommFunction(port, 77));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  DWORD status = 0;
  ASSERT_TRUE(GetCommModemStatus(port, &status));
  EXPECT_EQ(status & (MS_CTS_ON | MS_DSR_ON), MS_CTS_ON | MS_DSR_ON);
  EXPECT_TRUE(SetupComm(port, 5120, 5120));
  COMMPROP prop{};
  ASSERT_TRUE(GetCommProperties(port, &prop));
  EXPECT_EQ(prop.dwServiceMask, SP_SERIALCOMM);
}

TEST(CommModem, PtyLinesAsTheMapSays) {
  QxTest::PtyPort pty(7, "usbser");
  // COM8 is a second name for the same slave. From the usual CTS and DSR, "nocts" takes CTS away
  // and "rlsd" adds RLSD, leaving 0x20 + 0x80 = 0xA0.
  pty.AddMapLine("COM8=" + pty.slavePath() + " BthModem nocts rlsd");
  HANDLE h = Open(u"COM8");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD status = 0;
  ASSERT_TRUE(GetCommModemStatus(h, &status));
  EXPECT_EQ(status, MS_DSR_ON | MS_RLSD_ON);
  CloseHandle(h);
  EXPECT_EQ(Win::PortDevice(u"COM8")->driverType, System::UnicodeString(u"BthModem"));
}

TEST_F(CommPort, TimeoutsReadBackAndClosedHandlesFail) {
  COMMTIMEOUTS t{500, 100, 1000, 100, 200}, back{};
  ASSERT_TRUE(SetCommTimeouts(port, &t));
  ASSERT_TRUE(GetCommTimeouts(port, &back));
  // Comparing raw memory works because five DWORDs leave no padding.
  EXPECT_EQ(std::memcmp(&t, &back, sizeof t), 0);

  HANDLE h = port;
  ASSERT_TRUE(CloseHandle(h));
  // Keeps TearDown from closing the handle a second time.
  port = INVALID_HANDLE_VALUE;
  char c;
  DWORD n = 5;
  SetLastError(0);
  EXPECT_FALSE(ReadFile(h, &c, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(n, 0u);
  EXPECT_FALSE(WriteFile(h, &c, 1, &n, nullptr));
  DCB d{};
  EXPECT_FALSE(GetCommState(h, &d));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace

// Unlike the test with a read-ahead, nothing is buffered here, so the first read must fail.
// Returning TRUE with 0 bytes would look like a time-out, and a caller would poll a dead line
// forever.
TEST_F(CommPort, HungUpLineFailsInsteadOfWaiting) {
  SetTimeouts(0, 0, 0);  // would wait for every byte
  // The peer goes; its descriptor number stays taken for the fixture to close.
  int null = ::open("/dev/null", O_RDWR);
  ASSERT_GE(null, 0);
  ::dup2(null, pty.master());
  ::close(null);
  std::string buf(4, '\0');
  DWORD got = 4711;
  SetLastError(0);
  EXPECT_FALSE(ReadFile(port, buf.data(), 4, &got, nullptr));
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
}
