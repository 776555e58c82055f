#include "system/win/Btl_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testsupport/TestTemp.h"

namespace {

TEST(TextLog, StartsInTheApplicationFolder) {
  UnicodeString exe = Application->ExeName();
  EXPECT_EQ(BTL::GetLogFile(), ExtractFilePath(exe) + u"Log.txt");
}

TEST(TextLog, AppendsLinesWithCrLfInTheSystemCodePage) {
  QxTest::TempDir tmp;
  BTL::SetLogFile(tmp.ufile("Log.txt"));
  BTL::Log(u"A");
  BTL::Log(u"B \u00E4\u20AC\u4E2D");  // ä and € exist in code page 1252, 中 does not
  BTL::Log(u"");
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("Log.txt")), std::string("A\r\nB \xE4\x80?\r\n\r\n"));

  // Appends to what is there.
  QxTest::WriteBytes(tmp.file("Other.txt"), "old\r\n");
  BTL::SetLogFile(tmp.ufile("Other.txt"));
  BTL::Log(u"new");
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("Other.txt")), std::string("old\r\nnew\r\n"));
}

TEST(TextLog, OffOrUnwritableDoesNothing) {
  QxTest::TempDir tmp;
  BTL::SetLogFile(u"");
  BTL::Log(u"x");
  EXPECT_EQ(BTL::GetLogFile(), UnicodeString());

  BTL::SetLogFile(tmp.ufile("missing/Log.txt"));
  EXPECT_NO_THROW(BTL::Log(u"x"));
  EXPECT_FALSE(FileExists(tmp.ufile("missing/Log.txt")));

  // A folder in place of the file cannot be opened for appending.
  ASSERT_EQ(mkdir(tmp.file("dir").c_str(), 0777), 0);
  BTL::SetLogFile(tmp.ufile("dir"));
  EXPECT_NO_THROW(BTL::Log(u"x"));
}

}  // namespace
