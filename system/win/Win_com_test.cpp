#include "system/win/Win_com.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>

#include "testsupport/TestPty.h"

namespace {

using namespace WIN;

constexpr unsigned long kPlain = FILE_ATTRIBUTE_NORMAL;
const ECom kCom7 = Int2Com(7);

TEST(ComValues, ConversionsAndDerivedTimeouts) {
  EXPECT_EQ(Int2Baud(9600), kBaud9600);
  EXPECT_EQ(Int2Baud(1000), kBaud9600);
  EXPECT_EQ(Int2Baud(0), kBaud9600);
  EXPECT_EQ(Int2Baud(115200), kBaud115200);
  EXPECT_EQ(Int2Baud(28800), kBaud28800);
  EXPECT_EQ(Baud2Int(EBaud(16)), 9600);
  EXPECT_EQ(Baud2Int(EBaud(-1)), 9600);
  EXPECT_EQ(Baud2Int(kBaud256000), 256000);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Int2Baud(Baud2Int(EBaud(i))), EBaud(i));
  EXPECT_EQ(Int2Com(1), kCOM1);
  EXPECT_EQ(Com2Int(kCOM256), 256);

  CCommTimeouts slow(kBaud110, 100, 200);
  EXPECT_EQ(slow.ReadIntervalTimeout, 100u);
  EXPECT_EQ(slow.ReadTotalTimeoutMultiplier, 90u);
  EXPECT_EQ(slow.ReadTotalTimeoutConstant, 100u);
  EXPECT_EQ(slow.WriteTotalTimeoutMultiplier, 90u);
  EXPECT_EQ(slow.WriteTotalTimeoutConstant, 200u);
  struct {
    EBaud baud;
    DWORD perChar;
  } rates[] = {{kBaud300, 33}, {kBaud600, 16}, {kBaud1200, 8}, {kBaud2400, 4}, {kBaud4800, 2},
               {kBaud9600, 1}, {kBaud115200, 1}, {kBaud256000, 1}};
  for (auto& r : rates) {
    CCommTimeouts t(r.baud, 1, 1);
    EXPECT_EQ(t.ReadTotalTimeoutMultiplier, r.perChar) << Baud2Int(r.baud);
    EXPECT_EQ(t.WriteTotalTimeoutMultiplier, r.perChar) << Baud2Int(r.baud);
  }
  CCommTimeouts copy;
  COMMTIMEOUTS raw{1, 2, 3, 4, 5};
  copy = raw;
  EXPECT_EQ(copy.WriteTotalTimeoutConstant, 5u);

  CComValues v;
  EXPECT_EQ(v.baud, kBaud4800);
  EXPECT_EQ(v.bits, kBits8);
  EXPECT_EQ(v.parity, kParityNone);
  EXPECT_EQ(v.stopBits, kStopBits1);
  EXPECT_EQ(sizeof(CComValues), 16u);
}

TEST(ComValues, AllPortNamesWithTheirNumbers) {
  TStringList list;
  AddComNamesTo(&list);
  ASSERT_EQ(list.Count(), 256);
  EXPECT_EQ(list.Strings(0), UnicodeString(u"COM1"));
  EXPECT_EQ(list.Objects(0), nullptr);
  EXPECT_EQ(list.Strings(255), UnicodeString(u"COM256"));
  EXPECT_EQ(reinterpret_cast<intptr_t>(list.Objects(255)), 255);
}

class ComPort : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("PLATFORM_ROOT", root.path().c_str(), 1);  // the registry store stays in the test
    System::Clock::SetTimeScale(20);
  }
  void TearDown() override {
    System::Clock::SetTimeScale(0);
    WIN::Detail::ResetSerialCommSource();
    unsetenv("PLATFORM_ROOT");
  }
  termios SlaveState() {
    termios t{};
    EXPECT_EQ(tcgetattr(pty.slave(), &t), 0);
    return t;
  }
  static void SetTimeouts(CCom& com, DWORD interval, DWORD multiplier, DWORD constant) {
    CCommTimeouts t(interval, multiplier, constant, 0, 0);
    ASSERT_TRUE(com.SetTimeouts(&t));
  }

  QxTest::TempDir root;
  QxTest::PtyPort pty{7, "usbser"};
};

TEST_F(ComPort, OpensAt9600EightNoneOne) {
  CCom com(kCom7, kPlain);
  ASSERT_TRUE(com.IsOk()) << com.GetError();
  EXPECT_STREQ(com.GetComName(), "COM7");
  termios t = SlaveState();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
  CComValues v;
  ASSERT_TRUE(com.GetValues(v));
  EXPECT_EQ(v.baud, kBaud9600);
  EXPECT_EQ(v.bits, kBits8);
  EXPECT_EQ(v.parity, kParityNone);
  EXPECT_EQ(v.stopBits, kStopBits1);

  CCom fast(Int2Com(7), CComValues(kBaud115200, kBits8, kParityNone, kStopBits2), kPlain);
  EXPECT_FALSE(fast.IsValid()) << "COM7 is taken by the first object";
}

TEST_F(ComPort, ValuesReachTheDriverWithoutParityCheck) {
  CCom com(kCom7, CComValues(kBaud57600, kBits7, kParityEven, kStopBits2), kPlain);
  ASSERT_TRUE(com.IsOk()) << com.GetError();
  DCB d{};
  ASSERT_TRUE(com.GetDCB(d));
  EXPECT_EQ(d.DCBlength, 28u);
  EXPECT_EQ(d.BaudRate, 57600u);
  EXPECT_EQ(d.ByteSize, 7);
  EXPECT_EQ(d.Parity, EVENPARITY);
  EXPECT_EQ(d.StopBits, TWOSTOPBITS);
  EXPECT_EQ(d.fParity, 0u);
  termios t = SlaveState();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B57600));
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(t.c_iflag & INPCK, 0u);

  ASSERT_TRUE(com.SetValues(CComValues(kBaud28800, kBits8, kParityOdd, kStopBits1)));
  ASSERT_TRUE(com.GetDCB(d));
  EXPECT_EQ(d.Parity, ODDPARITY);
  EXPECT_EQ(d.BaudRate, 28800u);
  EXPECT_EQ(d.fParity, 0u);
  CComValues v;
  ASSERT_TRUE(com.GetValues(v));
  EXPECT_EQ(v.baud, kBaud28800);
  EXPECT_EQ(v.parity, kParityOdd);

  // A rate outside the table reads back as the first enumerator.
  d.BaudRate = 1000000;
  ASSERT_TRUE(com.SetDCB(d));
  ASSERT_TRUE(com.GetValues(v));
  EXPECT_EQ(v.baud, kBaud110);
}

TEST_F(ComPort, ControlModes) {
  CCom com(kCom7, kPlain);
  ASSERT_TRUE(com.IsOk());
  DCB before{}, after{};
  ASSERT_TRUE(com.GetDCB(before));
  ASSERT_TRUE(com.SetDCB(kDcbUnchanged));
  ASSERT_TRUE(com.GetDCB(after));
  EXPECT_EQ(after.fRtsControl, before.fRtsControl);
  EXPECT_EQ(after.fDtrControl, before.fDtrControl);

  struct {
    EDCB mode;
    DWORD rts, dtr;
  } cases[] = {{kRtsHandshake, RTS_CONTROL_HANDSHAKE, DTR_CONTROL_ENABLE},
               {kDtrDisable, RTS_CONTROL_HANDSHAKE, DTR_CONTROL_DISABLE},
               {kRtsToggle, RTS_CONTROL_TOGGLE, DTR_CONTROL_DISABLE},
               {kDtrHandshake, RTS_CONTROL_TOGGLE, DTR_CONTROL_HANDSHAKE},
               {kRtsDisable, RTS_CONTROL_DISABLE, DTR_CONTROL_HANDSHAKE},
               {EDCB(99), RTS_CONTROL_DISABLE, DTR_CONTROL_HANDSHAKE},
               {kRtsEnable, RTS_CONTROL_ENABLE, DTR_CONTROL_HANDSHAKE},
               {kDtrEnable, RTS_CONTROL_ENABLE, DTR_CONTROL_ENABLE}};
  for (auto& c : cases) {
    ASSERT_TRUE(com.SetDCB(c.mode)) << c.mode;
    ASSERT_TRUE(com.GetDCB(after));
    EXPECT_EQ(after.fRtsControl, c.rts) << c.mode;
    EXPECT_EQ(after.fDtrControl, c.dtr) << c.mode;
  }
  ASSERT_TRUE(com.SetDCB(kRtsHandshake));
  EXPECT_NE(SlaveState().c_cflag & CRTSCTS, 0u);
  EXPECT_TRUE(com.IsCTSOn());
  EXPECT_TRUE(com.IsDSROn());
  EXPECT_TRUE(com.SetDTR(false));
  EXPECT_TRUE(com.SetRTS(true));
}

TEST_F(ComPort, BytesTravelBothWays) {
  CCom com(kCom7, kPlain);
  ASSERT_TRUE(com.IsOk());
  SetTimeouts(com, 500, 100, 1000);
  AnsiString command("READ DB\n");
  command += AnsiString(std::string_view("\0\xff", 2));
  ASSERT_TRUE(com.WriteString(command));
  EXPECT_FALSE(com.IsIncomplete());
  EXPECT_EQ(pty.Receive(size_t(command.Length())), command.str());

  pty.Send("<reply>ok</reply>\n");
  AnsiString reply;
  ASSERT_TRUE(com.ReadString(reply, 18));
  EXPECT_EQ(reply, AnsiString("<reply>ok</reply>\n"));
  EXPECT_FALSE(com.IsIncomplete());
  EXPECT_TRUE(com.IsOk());
}

TEST_F(ComPort, ShortAndEmptyReads) {
  CCom com(kCom7, kPlain);
  ASSERT_TRUE(com.IsOk());
  SetTimeouts(com, 500, 100, 1000);
  pty.Send("1234");
  char buf[10];
  unsigned long n = 10;
  ASSERT_TRUE(com.Read(buf, n));
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(buf, 4), "1234");
  EXPECT_TRUE(com.IsIncomplete());
  EXPECT_TRUE(com.IsOk()) << "a time-out is no failure";

  pty.Send("abc");
  n = 3;
  ASSERT_TRUE(com.Read(buf, n));
  EXPECT_EQ(n, 3u);
  EXPECT_FALSE(com.IsIncomplete());

  // The tester link's time-out: a one-byte read that returns nothing after the constant.
  SetTimeouts(com, 0, 0, 2000);
  uint64_t start = System::Clock::TickMs();
  n = 1;
  ASSERT_TRUE(com.Read(buf, n));
  uint64_t took = System::Clock::TickMs() - start;
  EXPECT_EQ(n, 0u);
  EXPECT_TRUE(com.IsIncomplete());
  EXPECT_GE(took, 2000u);
  EXPECT_LT(took, 30000u);
}

TEST_F(ComPort, MaxdwordReadTakesWhatIsThereOrWaitsForTheFirstByte) {
  CCom com(kCom7, kPlain);
  ASSERT_TRUE(com.IsOk());
  SetTimeouts(com, MAXDWORD, MAXDWORD, 2000);
  pty.Send("xy");
  char buf[8];
  unsigned long n = 8;
  uint64_t start = System::Clock::TickMs();
  ASSERT_TRUE(com.Read(buf, n));
  EXPECT_EQ(n, 2u);
  EXPECT_LT(System::Clock::TickMs() - start, 2000u) << "buffered bytes come at once";
  n = 8;
  start = System::Clock::TickMs();
  ASSERT_TRUE(com.Read(buf, n));
  EXPECT_EQ(n, 0u);
  EXPECT_GE(System::Clock::TickMs() - start, 2000u);
}

TEST_F(ComPort, MissingAndBusyPorts) {
  CCom missing(Int2Com(8), kPlain);
  EXPECT_FALSE(missing.IsValid());
  EXPECT_FALSE(missing.IsOk());
  EXPECT_EQ(missing.GetError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(missing.Exists());

  CCom first(kCom7, kPlain);
  ASSERT_TRUE(first.IsOk());
  CCom busy(kCom7, kPlain);
  EXPECT_FALSE(busy.IsValid());
  EXPECT_EQ(busy.GetError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(busy.Exists()) << "a port in use exists";

  CCom outside(ECom(300), kPlain);
  EXPECT_FALSE(outside.IsValid());
  EXPECT_EQ(outside.GetError(), ERROR_FILE_NOT_FOUND);
  EXPECT_STREQ(outside.GetComName(), "");
}

TEST_F(ComPort, ClosedAndOnDemandPorts) {
  CCom com(kCom7, kPlain);
  ASSERT_TRUE(com.IsOk());
  EXPECT_TRUE(com.Close(false));
  EXPECT_FALSE(com.Close(false)) << "nothing left to close";
  EXPECT_FALSE(com.IsValid());
  char c;
  unsigned long n = 1;
  DWORD before = com.GetError();
  EXPECT_FALSE(com.Read(&c, n));
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(com.GetError(), before);

  com.Close(true);
  EXPECT_TRUE(com.IsValid());
  CCommTimeouts t(0, 0, 600, 0, 0);
  EXPECT_FALSE(com.SetTimeouts(&t)) << "nothing open to apply them to";
  EXPECT_FALSE(com.IsOk());
  // The port is free between transfers.
  HANDLE other = CreateFileW(u"COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  CloseHandle(other);

  uint64_t start = System::Clock::TickMs();
  n = 1;
  ASSERT_TRUE(com.Read(&c, n));
  EXPECT_EQ(n, 0u);
  EXPECT_GE(System::Clock::TickMs() - start, 600u) << "the stored time-outs were applied";
  EXPECT_TRUE(com.IsOk());
  EXPECT_TRUE(com.IsValid());
  other = CreateFileW(u"COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(other, INVALID_HANDLE_VALUE) << "closed again after the read";
  CloseHandle(other);

  pty.Send("Q");
  n = 1;
  ASSERT_TRUE(com.Read(&c, n));
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(c, 'Q');
}

TEST_F(ComPort, ErrorsAreRecordedAndClearedByTheNextTransfer) {
  CCom com(kCom7, kPlain);
  ASSERT_TRUE(com.IsOk());
  DCB bad{};
  ASSERT_TRUE(com.GetDCB(bad));
  bad.ByteSize = 9;
  EXPECT_FALSE(com.SetDCB(bad));
  EXPECT_EQ(com.GetError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(com.IsOk());

  SetTimeouts(com, MAXDWORD, 0, 0);
  char c;
  unsigned long n = 1;
  ASSERT_TRUE(com.Read(&c, n));
  EXPECT_TRUE(com.IsOk());

  // Without abort-on-error the no-argument ClearCommError leaves a recorded error alone,
  // with it the error and the incomplete flag go.
  EXPECT_FALSE(com.SetDCB(bad));
  EXPECT_TRUE(com.ClearCommError());
  EXPECT_EQ(com.GetError(), ERROR_INVALID_PARAMETER);
  DCB abort{};
  ASSERT_TRUE(com.GetDCB(abort));
  abort.fAbortOnError = 1;
  ASSERT_TRUE(com.SetDCB(abort));
  SetTimeouts(com, MAXDWORD, 0, 0);
  n = 1;
  ASSERT_TRUE(com.Read(&c, n));
  EXPECT_TRUE(com.IsIncomplete());
  SetLastError(ERROR_INVALID_PARAMETER);
  com.HandleError();
  EXPECT_TRUE(com.ClearCommError());
  EXPECT_TRUE(com.IsOk());
  EXPECT_FALSE(com.IsIncomplete());

  // A pending thread error clears the port's error state.
  com.HandleError();
  EXPECT_FALSE(com.IsOk());
  com.ClearLastError();
  EXPECT_TRUE(com.IsOk());

  SetLastError(0);
  com.HandleError();
  EXPECT_NE(com.GetError(), 0u) << "a failure without a code still shows";
  com.Close(false);
  SetLastError(0);
  com.HandleError();
  EXPECT_EQ(com.GetError(), ERROR_INVALID_HANDLE);
}

TEST_F(ComPort, QueuesEventsAndDraining) {
  CCom com(kCom7, kPlain);
  ASSERT_TRUE(com.IsOk());
  SetTimeouts(com, 500, 100, 1000);
  pty.Send("12345");
  EXPECT_EQ(com.BytesInInQueue(), 5u);
  unsigned long in = 0, out = 9;
  EXPECT_TRUE(com.BytesInQueues(in, out));
  EXPECT_EQ(in, 5u);
  COMSTAT st{};
  EXPECT_TRUE(com.GetComStat(st));
  EXPECT_EQ(st.cbInQue, 5u);

  unsigned long mask = 0;
  EXPECT_TRUE(com.WaitEvent(mask));
  EXPECT_EQ(mask, EV_RXCHAR);
  com.ClearInQueue();
  EXPECT_EQ(com.BytesInInQueue(), 0u);

  // Nothing comes: without a mask the wait ends as a one-byte read would.
  uint64_t start = System::Clock::TickMs();
  EXPECT_TRUE(com.WaitEvent(mask));
  EXPECT_EQ(mask, 0u);
  EXPECT_GE(System::Clock::TickMs() - start, 1100u);

  EXPECT_TRUE(com.SetEvent(EV_RXCHAR));
  pty.Send("z");
  EXPECT_TRUE(com.WaitEvent());
  EXPECT_TRUE(com.ResetEvent());
  COMMPROP prop{};
  EXPECT_TRUE(com.GetComProp(prop));
}

TEST_F(ComPort, ExistingPortsAreScannedAgainLater) {
  pty.AddMapLine("COM3=/dev/null Serial");  // any character device stands for a present port
  CComNoList ports;
  CCom::GetExistingPorts(ports);
  auto has = [&](int number) { return std::find(ports.begin(), ports.end(), Int2Com(number)) != ports.end(); };
  EXPECT_TRUE(has(3));
  EXPECT_TRUE(has(7));
  EXPECT_FALSE(has(12));
  EXPECT_TRUE(std::is_sorted(ports.begin(), ports.end()));

  CComNoList upTo5 = ScanExistingPorts(5);
  EXPECT_EQ(std::find(upTo5.begin(), upTo5.end(), kCom7), upTo5.end());
  CComNoList upTo7;
  ScanExistingPorts(kCom7, upTo7);
  EXPECT_NE(std::find(upTo7.begin(), upTo7.end(), kCom7), upTo7.end());

  // A tester plugged in later is found once the last scan has aged.
  pty.AddMapLine("COM12=/dev/null usbser");
  System::Clock::SetTimeScale(1000);
  System::Clock::SleepMs(5000);
  CCom::GetExistingPorts(ports);
  EXPECT_TRUE(has(12));
}

TEST_F(ComPort, TypeNamesFromTheSerialPortMap) {
  CCom com(kCom7, kPlain);
  EXPECT_EQ(com.GetTypeName(true), AnsiString("usbser0"));
  EXPECT_EQ(com.GetTypeName(false), AnsiString("usbser"));
  CComTypeNameList names = GetPortTypeNames();
  ASSERT_TRUE(names.count(kCom7));
  EXPECT_EQ(names[kCom7], AnsiString("usbser0"));
  EXPECT_EQ(GetPortTypeName(Int2Com(200), true), AnsiString());

  std::vector<std::pair<UnicodeString, UnicodeString>> values = {
      {u"\\Device\\ProlificSerial0", u"COM12"}, {u"\\Device\\Serial12", u"COM3"}, {u"\\Device\\Odd", u"LPT1"},
      {u"NoDevicePrefix0", u"COM4"},             {u"\\Device\\BthModem0", u"COM300"}, {u"\\Device\\123", u"COM5"},
      {u"\\Device\\Zero", u"COM0"},              {u"\\Device\\Junk", u"COM1x"}};
  WIN::Detail::SerialCommSource().valueNames = [values] {
    std::vector<UnicodeString> n;
    for (auto& v : values) n.push_back(v.first);
    return n;
  };
  WIN::Detail::SerialCommSource().readString = [values](const UnicodeString& name) {
    for (auto& v : values)
      if (v.first == name) return v.second;
    return UnicodeString();
  };
  names = GetPortTypeNames();
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(names[Int2Com(12)], AnsiString("ProlificSerial0"));
  EXPECT_EQ(names[Int2Com(3)], AnsiString("Serial12"));
  EXPECT_EQ(names[Int2Com(300)], AnsiString("BthModem0"));
  EXPECT_EQ(GetPortTypeName(Int2Com(12), false), AnsiString("ProlificSerial"));
  EXPECT_EQ(GetPortTypeName(Int2Com(3), false), AnsiString("Serial"));
  EXPECT_EQ(GetPortTypeName(Int2Com(5), true), AnsiString("123"));
  EXPECT_EQ(GetPortTypeName(Int2Com(5), false), AnsiString()) << "digits only";
  EXPECT_EQ(GetPortTypeName(Int2Com(4), true), AnsiString());
}

TEST_F(ComPort, MapReadingErrorsAreShownAndKeepWhatWasRead) {
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scope(&driver);
  WIN::Detail::SerialCommSource().valueNames = [] {
    return std::vector<UnicodeString>{u"\\Device\\Serial0", u"\\Device\\Bad", u"\\Device\\Serial1"};
  };
  WIN::Detail::SerialCommSource().readString = [](const UnicodeString& name) -> UnicodeString {
    if (name == UnicodeString(u"\\Device\\Bad")) throw Exception(u"wrong type");
    return name == UnicodeString(u"\\Device\\Serial0") ? u"COM1" : u"COM2";
  };
  CComTypeNameList names = GetPortTypeNames();
  EXPECT_EQ(names.size(), 1u) << "the reading stops at the failing value";
  EXPECT_EQ(names[kCOM1], AnsiString("Serial0"));
  ASSERT_EQ(driver.Log().size(), 1u);
  EXPECT_EQ(driver.Log()[0].kind, Vcl::UiKind::MessageDlg);
  EXPECT_EQ(driver.Log()[0].text, UnicodeString(u"Exception:\n----------------------\nLocation:\n"
                                                u"\tGetPortTypeNames()::Part2::(size=3,pos=1)\n"
                                                u"Message:\n\twrong type"));
  EXPECT_EQ(driver.Log()[0].flags, int(mtError));

  WIN::Detail::SerialCommSource().valueNames = []() -> std::vector<UnicodeString> { throw Exception(u"no key"); };
  EXPECT_TRUE(GetPortTypeNames().empty());
  ASSERT_EQ(driver.Log().size(), 2u);
  EXPECT_EQ(driver.Log()[1].text, UnicodeString(u"Exception:\n----------------------\nLocation:\n"
                                                u"\tGetPortTypeNames()::Part1\nMessage:\n\tno key"));
}

}  // namespace
