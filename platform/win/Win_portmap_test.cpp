#include "platform/win/Win_portmap.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "testsupport/TestPty.h"

namespace {

using System::UnicodeString;

TEST(PortMap, ComNames) {
  struct Case {
    const char16_t* name;
    int number;
  } cases[] = {{u"COM1", 1},     {u"com7", 7},        {u"\\\\.\\COM12", 12}, {u"COM256", 256}, {u"COM257", 0},
               {u"COM0", 0},     {u"COM07", 0},       {u"COM", 0},           {u"COM1x", 0},    {u"LPT1", 0},
               {u"\\\\.\\", 0},  {u" COM1", 0},       {u"COM-1", 0}};
  for (const Case& c : cases) EXPECT_EQ(Win::ComPortNumber(c.name), c.number) << std::u16string(c.name).size();
}

TEST(PortMap, MapFileLinesNamePortsWithTheirTypes) {
  QxTest::PtyPort pty(7, "usbser");
  pty.AddMapLine("");
  pty.AddMapLine("; a comment");
  pty.AddMapLine("COM9 = /dev/ttyFake9   BthModem");
  pty.AddMapLine("COM11=/dev/ttyFake11");          // type defaults to Serial
  pty.AddMapLine("COM7=/dev/ttyOther usbser");     // the first line of a number wins
  pty.AddMapLine("COM300=/dev/ttyFake300 usbser");  // no such port number
  pty.AddMapLine("garbage");

  auto com7 = Win::PortDevice(u"\\\\.\\COM7");
  ASSERT_TRUE(com7.has_value());
  EXPECT_EQ(com7->path, pty.slavePath());
  EXPECT_EQ(com7->driverType, UnicodeString(u"usbser"));
  auto com9 = Win::PortDevice(u"com9");
  ASSERT_TRUE(com9.has_value());
  EXPECT_EQ(com9->path, "/dev/ttyFake9");
  EXPECT_EQ(com9->driverType, UnicodeString(u"BthModem"));
  EXPECT_EQ(Win::PortDevice(u"COM11")->driverType, UnicodeString(u"Serial"));
  EXPECT_FALSE(Win::PortDevice(u"COM300").has_value());

  auto values = Win::SerialCommValues();
  auto has = [&](const char16_t* name, const char16_t* data) {
    return std::find(values.begin(), values.end(), std::make_pair(UnicodeString(name), UnicodeString(data))) !=
           values.end();
  };
  EXPECT_TRUE(has(u"\\Device\\usbser0", u"COM7"));
  EXPECT_TRUE(has(u"\\Device\\BthModem0", u"COM9"));
  std::vector<UnicodeString> names;
  for (auto& v : values) names.push_back(v.first);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "value names are unique";
}

TEST(PortMap, TheMapIsReadAgainOnEveryCall) {
  QxTest::PtyPort pty(7, "usbser");
  EXPECT_FALSE(Win::PortDevice(u"COM15").has_value() &&
               Win::PortDevice(u"COM15")->path == "/dev/ttyLater");
  pty.AddMapLine("COM15=/dev/ttyLater usbser");
  auto later = Win::PortDevice(u"COM15");
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(later->path, "/dev/ttyLater");
}

}  // namespace
