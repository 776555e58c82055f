#include "system/Btl_pathnames.h"

#include <gtest/gtest.h>

#include "testsupport/TestTemp.h"

namespace System {
inline void PrintTo(const UnicodeString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }
}  // namespace System

namespace {

TEST(PathNames, AddPathDelimiter) {
  struct Case {
    UnicodeString in, out;
  } cases[] = {
      {u"", u""},
      {u"/a/b", u"/a/b/"},
      {u"/a/b/", u"/a/b/"},
      {u"a\\b\\", u"a\\b\\"},
      {u"x", u"x/"},
  };
  for (const Case& c : cases) EXPECT_EQ(BTL::AddPathDelimiter(c.in), c.out) << c.in.ToUtf8();
}

TEST(PathNames, FullPathAndFolderPart) {
  QxTest::TempDir tmp;
  UnicodeString here = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(UnicodeString(tmp.path().c_str())));
  UnicodeString cwd = IncludeTrailingPathDelimiter(GetCurrentDir());
  struct Case {
    UnicodeString in, full, folder;
  } cases[] = {
      {u"", u"", u""},
      {u"name.ini", u"name.ini", u""},
      {u"./name.ini", cwd + u"name.ini", cwd},
      {u"sub/../x/name.ini", cwd + u"x/name.ini", cwd + u"x/"},
      {u"sub\\name.ini", cwd + u"sub/name.ini", cwd + u"sub/"},
      {u"/etc/a/../b.ini", u"/etc/b.ini", u"/etc/"},
      {u"/etc/", u"/etc/", u"/etc/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BTL::GetFullPath(c.in), c.full) << c.in.ToUtf8();
    EXPECT_EQ(BTL::ExtractFilePath(c.in), c.folder) << c.in.ToUtf8();
  }
  SetCurrentDir(here);
}

}  // namespace
