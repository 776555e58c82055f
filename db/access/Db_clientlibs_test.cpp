// The client-library finders over an install tree of the test's own: the lists are built at
// the first call of a process, so the tree is looked at from a child process started with
// PLATFORM_ROOT set.
#include "db/access/Db_clientlibs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "testsupport/TestChild.h"
#include "testsupport/TestTemp.h"

namespace {

namespace fs = std::filesystem;
using System::UnicodeString;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

void Put(const std::string& file) {
  fs::create_directories(fs::path(file).parent_path());
  QxTest::WriteBytes(file, "library");
}

TEST(FirebirdFindersChild, InstallTree) {
  const char* root = std::getenv("QX_FINDERS_ROOT");
  if (!root) GTEST_SKIP() << "a child of FirebirdFinders.NoneACopyAndLinks";
  const std::string pf = std::string(root) + "/Program Files/Firebird/";
  // Nothing installed: every finder empty, on every call.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ("", S(DB::FindFirebird30EmbeddedDll()));
    EXPECT_EQ("", S(DB::FindFirebird25EmbeddedDll()));
    EXPECT_EQ("", S(DB::FindFirebird25ClientDll()));
  }
  // Only the Program Files copy of the 2.5 client.
  Put(pf + "Firebird_2_5/libfbclient.so");
  EXPECT_EQ(pf + "Firebird_2_5/libfbclient.so", S(DB::FindFirebird25ClientDll()));
  EXPECT_EQ("", S(DB::FindFirebird25EmbeddedDll()));
  EXPECT_EQ("", S(DB::FindFirebird30EmbeddedDll()));
  // A link is followed: found while its target exists.
  Put(std::string(root) + "/real/libfbclient.so.3");
  fs::create_directories(pf + "Firebird_3_0");
  fs::create_symlink(std::string(root) + "/real/libfbclient.so.3", pf + "Firebird_3_0/libfbclient.so");
  EXPECT_EQ(pf + "Firebird_3_0/libfbclient.so", S(DB::FindFirebird30EmbeddedDll()));
  fs::remove(std::string(root) + "/real/libfbclient.so.3");
  EXPECT_EQ("", S(DB::FindFirebird30EmbeddedDll()));
  // A folder is no library.
  fs::remove(pf + "Firebird_2_5/libfbclient.so");
  fs::create_directories(pf + "Firebird_2_5/libfbclient.so");
  EXPECT_EQ("", S(DB::FindFirebird25ClientDll()));

  // The lists stay as first built: another root later is not looked at.
  const std::string other = std::string(root) + "/other";
  Put(other + "/Program Files/Firebird/Firebird_3_0/libfbclient.so");
  setenv("PLATFORM_ROOT", other.c_str(), 1);
  EXPECT_EQ("", S(DB::FindFirebird30EmbeddedDll()));

  // The test hook replaces a list; an empty one gives the built list back.
  DB::SetFirebirdLibraryCandidates(DB::EFirebirdLibrary::Embedded30,
                                   {UnicodeString(System::UTF8String((other + "/none").c_str())),
                                    UnicodeString(System::UTF8String(
                                        (other + "/Program Files/Firebird/Firebird_3_0/libfbclient.so").c_str()))});
  EXPECT_EQ(other + "/Program Files/Firebird/Firebird_3_0/libfbclient.so", S(DB::FindFirebird30EmbeddedDll()));
  DB::SetFirebirdLibraryCandidates(DB::EFirebirdLibrary::Embedded30, {});
  EXPECT_EQ("", S(DB::FindFirebird30EmbeddedDll()));
}

TEST(FirebirdFinders, NoneACopyAndLinks) {
  QxTest::TempDir root;
  fs::create_directories(root.file("Program Files"));
  QxTest::ChildProcess child("/proc/self/exe", {"--gtest_filter=FirebirdFindersChild.InstallTree"},
                             {"PLATFORM_ROOT=" + root.path(), "QX_FINDERS_ROOT=" + root.path()});
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
