#include "system/win/Btl_shellfolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/Win_shlobj.h"
#include "testsupport/TestTemp.h"

namespace {

TEST(ShellPath, FoldersOfTheRedirectedRootEndWithTheDelimiter) {
  QxTest::TempDir tmp;
  setenv("PLATFORM_ROOT", tmp.path().c_str(), 1);
  UnicodeString root = tmp.upath();
  EXPECT_EQ(BTL::GetShellPath(CSIDL_PERSONAL), root + u"Users/Documents/");
  EXPECT_EQ(BTL::GetShellPath(CSIDL_COMMON_DOCUMENTS), root + u"Users/Public/Documents/");
  EXPECT_EQ(BTL::GetShellPath(CSIDL_PROGRAM_FILES), root + u"Program Files/");
  EXPECT_EQ(BTL::GetCommonAppDataPath(), BTL::GetShellPath(CSIDL_COMMON_APPDATA));
  EXPECT_EQ(BTL::GetCommonAppDataPath(), root + u"ProgramData/");
  EXPECT_TRUE(BTL::GetShellPath(-3).IsEmpty());
  EXPECT_TRUE(BTL::GetShellPath(9999).IsEmpty());
  // Nothing is cached: a new root is seen at once.
  setenv("PLATFORM_ROOT", "/elsewhere", 1);
  EXPECT_EQ(BTL::GetCommonAppDataPath(), u"/elsewhere/ProgramData/");
  unsetenv("PLATFORM_ROOT");
}

}  // namespace
