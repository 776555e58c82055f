/*
 * Runs the folder, move and copy functions against real files in a temporary folder, mostly from
 * tables of paths with the expected result and last error. Rows run in order and work on what
 * earlier rows left behind, so their order matters. After the tables the tests read the files
 * back, to show that refused calls changed nothing.
 */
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
    // An empty name must reach the function as an empty path; passed through ufile it would be a
    // path in the temporary folder.
    System::UnicodeString path = c.name.empty() ? System::UnicodeString() : tmp.ufile(c.name);
    // Cleared for each row, so the rows with error 0 also check that success leaves the last error
    // alone.
    SetLastError(0);
    EXPECT_EQ(CreateDirectoryW(path.c_str(), nullptr), c.ok) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_TRUE(IsDir(tmp.file("a/c")));
}

}  // namespace

namespace {

// Gives each test a fresh set: a.txt with "alpha", b.txt with "beta" and a folder dir holding
// in.txt.
class FileOps : public ::testing::Test {
 protected:
  void SetUp() override {
    QxTest::WriteBytes(tmp.file("a.txt"), "alpha");
    QxTest::WriteBytes(tmp.file("b.txt"), "beta");
    ::mkdir(tmp.file("dir").c_str(), 0777);
    QxTest::WriteBytes(tmp.file("dir/in.txt"), "in");
  }
  System::UnicodeString F(const std::string& n) { return tmp.ufile(n); }
  QxTest::TempDir tmp;
};

TEST_F(FileOps, MoveNeverReplaces) {
  struct Case {
    std::string from, to;
    BOOL ok;
    DWORD error;
  } cases[] = {
      {"a.txt", "b.txt", FALSE, ERROR_ALREADY_EXISTS},
      {"a.txt", "dir", FALSE, ERROR_ALREADY_EXISTS},
      {"missing", "x", FALSE, ERROR_FILE_NOT_FOUND},
      {"nodir/missing", "x", FALSE, ERROR_PATH_NOT_FOUND},
      {"a.txt", "nodir/a.txt", FALSE, ERROR_PATH_NOT_FOUND},
      {"a.txt", "dir\\a.txt", TRUE, 0},
      {"dir", "moved", TRUE, 0},  // folders move with their content
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(MoveFileW(F(c.from).c_str(), F(c.to).c_str()), c.ok) << c.from << " -> " << c.to;
    EXPECT_EQ(GetLastError(), c.error) << c.from << " -> " << c.to;
  }
  // The refused move onto b.txt left its content alone.
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("b.txt")), "beta");
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("moved/a.txt")), "alpha");
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("moved/in.txt")), "in");
  EXPECT_FALSE(IsDir(tmp.file("dir")));
}

TEST_F(FileOps, CopyOverwritesUnlessAskedOrReadOnly) {
  ::chmod(tmp.file("a.txt").c_str(), 0444);
  // The source is read-only, so c.txt becomes read-only as well and serves as the protected target
  // in the failure table below.
  EXPECT_TRUE(CopyFileW(F("a.txt").c_str(), F("c.txt").c_str(), FALSE));
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("c.txt")), "alpha");
  struct stat st;
  ASSERT_EQ(::stat(tmp.file("c.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);  // the mode travels with the content

  SetLastError(0);
  EXPECT_FALSE(CopyFileW(F("b.txt").c_str(), F("dir/in.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("dir/in.txt")), "in");
  // The same pair of files as the refused call above; with failIfExists off the content is
  // replaced.
  EXPECT_TRUE(CopyFileW(F("b.txt").c_str(), F("dir/in.txt").c_str(), FALSE));
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("dir/in.txt")), "beta");

  struct Case {
    std::string from, to;
    DWORD error;
  } failures[] = {
      {"b.txt", "c.txt", ERROR_ACCESS_DENIED},  // read-only target, even for root
      {"dir", "d", ERROR_ACCESS_DENIED},
      {"b.txt", "dir", ERROR_ACCESS_DENIED},
      {"missing", "d", ERROR_FILE_NOT_FOUND},
      {"b.txt", "nodir/b.txt", ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : failures) {
    SetLastError(0);
    EXPECT_FALSE(CopyFileW(F(c.from).c_str(), F(c.to).c_str(), FALSE)) << c.from << " -> " << c.to;
    EXPECT_EQ(GetLastError(), c.error) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("c.txt")), "alpha");
  // Neither the folder source nor the missing one left anything behind under the name d.
  EXPECT_FALSE(IsDir(tmp.file("d")));
}

}  // namespace
