// What the serial port and its preferences rely on of the library's port layer.
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "platform/rtl/Rtl_clock.h"
#include "system/win/Win_com.h"
#include "testsupport/TestPty.h"

namespace {

std::string S(const AnsiString& s) { return s.c_str(); }

TEST(PortServices, RatesNamesTypesAndTheScan) {
  struct Rate {
    WIN::EBaud baud;
    // The last entry lies outside the named rates and shows the fallback to 9600.
    int bits;
  } rates[] = {{WIN::kBaud9600, 9600}, {WIN::kBaud115200, 115200}, {WIN::kBaud110, 110}, {WIN::EBaud(99), 9600}};
  for (const Rate& r : rates) EXPECT_EQ(WIN::Baud2Int(r.baud), r.bits) << int(r.baud);

  QxTest::PtyPort pty(3, "usbser");
  // ECom counts from 0 and the port names from 1, so ECom(2) is the COM3 that the pseudo-terminal
  // provides.
  WIN::CCom port(WIN::ECom(2), 0x80);
  EXPECT_TRUE(port.IsOk());
  EXPECT_EQ(port.GetError(), 0u);
  EXPECT_TRUE(port.Exists());
  EXPECT_EQ(std::string(port.GetComName()), "COM3");
  EXPECT_EQ(S(port.GetTypeName(false)), "usbser");
  EXPECT_EQ(S(WIN::GetPortTypeName(WIN::ECom(2), false)), "usbser");
  EXPECT_EQ(S(WIN::GetPortTypeName(WIN::ECom(200), false)), "");
  EXPECT_TRUE(port.IsCTSOn());
  EXPECT_FALSE(port.SetTimeouts(nullptr));

  WIN::CComNoList found;
  // The machine may have further ports, so the test asks only that the numbers rise strictly and
  // that COM3 is among them.
  WIN::ScanExistingPorts(WIN::ECom(19), found);
  bool com3 = false;
  for (unsigned i = 0; i < found.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(int(found[i - 1]), int(found[i]));
    }
    com3 = com3 || found[i] == WIN::ECom(2);
  }
  EXPECT_TRUE(com3);
  // A port in use still exists; it is not usable.
  WIN::CCom busy(WIN::ECom(2), 0x80);
  EXPECT_TRUE(busy.Exists());
  EXPECT_FALSE(busy.IsOk());
  EXPECT_NE(busy.GetError(), 0u);
  WIN::CCom missing(WIN::ECom(40), 0x80);
  EXPECT_FALSE(missing.Exists());
  EXPECT_FALSE(missing.IsOk());
}

TEST(PortServices, ReadIncompleteFlagAndWaitEvent) {
  // The scale outlives this test unless it is set back, which the last line does.
  System::Clock::SetTimeScale(50);
  QxTest::PtyPort pty(3, "usbser");
  WIN::CCom port(WIN::ECom(2), 0x80);
  ASSERT_TRUE(port.IsOk());
  WIN::CCommTimeouts t(500, 100, 1000, 100, 200);
  ASSERT_TRUE(port.SetTimeouts(&t));
  char buf[4] = {};
  // The count goes in as the bytes wanted and comes back as the bytes moved, so it is set again
  // before each call. A time-out still returns true, with a count of 0.
  unsigned long n = 1;
  EXPECT_TRUE(port.Read(buf, n));
  EXPECT_EQ(n, 0u);
  EXPECT_TRUE(port.IsIncomplete()) << "a one-byte read that returns nothing is a time-out";
  pty.Send("ab");
  n = 2;
  EXPECT_TRUE(port.Read(buf, n));
  EXPECT_EQ(n, 2u);
  EXPECT_FALSE(port.IsIncomplete());
  n = 3;
  EXPECT_TRUE(port.Write("xyz", n));
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(pty.Receive(3), "xyz");

  // WaitEvent with EV_RXCHAR returns once a character is there.
  ASSERT_TRUE(port.SetEvent(EV_RXCHAR));
  // WaitEvent blocks until a character arrives, so it runs on a second thread while this one
  // sends. The lambda refers to the port, which must live until get returns.
  auto waited = std::async(std::launch::async, [&] {
    unsigned long mask = 0;
    bool ok = port.WaitEvent(mask);
    return std::make_pair(ok, mask);
  });
  pty.Send("!", false);
  auto [ok, mask] = waited.get();
  EXPECT_TRUE(ok);
  EXPECT_EQ(mask, unsigned(EV_RXCHAR));
  n = 1;
  // Waiting does not consume the character; it is still there to be read.
  EXPECT_TRUE(port.Read(buf, n));
  EXPECT_EQ(buf[0], '!');
  System::Clock::SetTimeScale(0);
}

}  // namespace
