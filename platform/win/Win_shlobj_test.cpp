/*
 * Tests the special folders by changing environment variables and reading the paths back through
 * PathOf. The ShellFolders fixture saves and clears the variables the lookup uses, so the
 * machine's own settings cannot affect a result, and restores them afterwards.
 */
#include "platform/win/Win_shlobj.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>
#include <string>

#include "platform/rtl/Rtl_string.h"
#include "testsupport/TestTemp.h"

namespace {

std::string PathOf(int csidl) {
  LPITEMIDLIST list = nullptr;
  if (SHGetSpecialFolderLocation(nullptr, csidl, &list) != S_OK) {
    EXPECT_EQ(list, nullptr);
    return "<none>";
  }
  WCHAR buffer[MAX_PATH];
  BOOL ok = SHGetPathFromIDListW(list, buffer);
  ILFree(list);
  return ok ? System::UnicodeString(buffer).ToUtf8() : "<no path>";
}

class ShellFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : {"PLATFORM_ROOT", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_DOCUMENTS_DIR",
                          "XDG_PUBLICSHARE_DIR"}) {
      const char* v = std::getenv(n);
      // nullopt marks a variable that was not set, so TearDown can unset it again instead of
      // leaving it empty.
      saved_.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(n);
    }
  }
  void TearDown() override {
    for (auto& [n, v] : saved_) {
      if (v) setenv(n.c_str(), v->c_str(), 1);
      else unsetenv(n.c_str());
    }
  }
  QxTest::TempDir tmp;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ShellFolders, RedirectedRootHoldsEveryFolder) {
  // The added final slash must not show up as a double slash in the results.
  setenv("PLATFORM_ROOT", (tmp.path() + "/").c_str(), 1);
  EXPECT_EQ(PathOf(CSIDL_PERSONAL), tmp.path() + "/Users/Documents");
  EXPECT_EQ(PathOf(CSIDL_COMMON_APPDATA), tmp.path() + "/ProgramData");
  EXPECT_EQ(PathOf(CSIDL_PROGRAM_FILES), tmp.path() + "/Program Files");
  EXPECT_EQ(PathOf(CSIDL_COMMON_DOCUMENTS), tmp.path() + "/Users/Public/Documents");
  // These numbers must fail under a redirected root as well.
  for (int unknown : {-1, 0, 7, 36, 1000}) EXPECT_EQ(PathOf(unknown), "<none>") << unknown;
}

TEST_F(ShellFolders, XdgPlacesWithoutRedirection) {
  // The fresh folder has no .config/user-dirs.dirs, so the fallback names under HOME apply.
  setenv("HOME", tmp.path().c_str(), 1);
  EXPECT_EQ(PathOf(CSIDL_PERSONAL), tmp.path() + "/Documents");
  EXPECT_EQ(PathOf(CSIDL_COMMON_DOCUMENTS), tmp.path() + "/Public");
  EXPECT_EQ(PathOf(CSIDL_COMMON_APPDATA), "/usr/local/share");
  EXPECT_EQ(PathOf(CSIDL_PROGRAM_FILES), "/opt");

  // The user-dirs file names the folders; a variable set in the environment wins.
  QxTest::WriteBytes(tmp.file("user-dirs.dirs"),
                     "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_PUBLICSHARE_DIR=\"/srv/share/\"\n");
  // From here the file written above is found, since it lies directly in this folder.
  setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1);
  // Only the first entry counts.
  setenv("XDG_DATA_DIRS", "/data/a:/data/b", 1);
  EXPECT_EQ(PathOf(CSIDL_PERSONAL), tmp.path() + "/Dokumente");
  EXPECT_EQ(PathOf(CSIDL_COMMON_DOCUMENTS), "/srv/share");
  EXPECT_EQ(PathOf(CSIDL_COMMON_APPDATA), "/data/a");
  setenv("XDG_DOCUMENTS_DIR", "/docs", 1);
  EXPECT_EQ(PathOf(CSIDL_PERSONAL), "/docs");
}

TEST_F(ShellFolders, PathBufferRules) {
  // The preset "x" proves that the failing call empties the buffer.
  WCHAR buffer[MAX_PATH] = {u'x'};
  EXPECT_FALSE(SHGetPathFromIDListW(nullptr, buffer));
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, nullptr), E_INVALIDARG);
  // A folder longer than MAX_PATH - 1 characters has no path for this call.
  setenv("PLATFORM_ROOT", ("/" + std::string(300, 'a')).c_str(), 1);
  // The lookup itself succeeds with this long path; the copy into the buffer is what fails.
  EXPECT_EQ(PathOf(CSIDL_PERSONAL), "<no path>");
}

}  // namespace
