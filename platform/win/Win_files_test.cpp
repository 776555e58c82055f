#include "platform/win/Win_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testsupport/TestTemp.h"

namespace {

bool IsDir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(CreateDirectory, CreatesOneLevelAndReportsWhyItCannot) {
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("file"), "x");
  struct Case {
    std::string name;  // inside the temporary folder; "" = empty path
    BOOL ok;
    DWORD error;
  } cases[] = {
      {"a", TRUE, 0},
      {"a", FALSE, ERROR_ALREADY_EXISTS},
      {"file", FALSE, ERROR_ALREADY_EXISTS},
      {"missing/b", FALSE, ERROR_PATH_NOT_FOUND},
      {"file/b", FALSE, ERROR_PATH_NOT_FOUND},
      {"a\\c", TRUE, 0},  // backslash is a delimiter
      {"", FALSE, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    System::UnicodeString path = c.name.empty() ? System::UnicodeString() : tmp.ufile(c.name);
    SetLastError(0);
    EXPECT_EQ(CreateDirectoryW(path.c_str(), nullptr), c.ok) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_TRUE(IsDir(tmp.file("a/c")));
}

}  // namespace
