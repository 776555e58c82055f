#include "platform/win/Win_mutex.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_string.h"
#include "testsupport/TestTemp.h"

namespace {

std::u16string Unique(const char* tag) {
  return System::CodePage::Utf8ToUtf16(std::string("*QxTest-") + tag + "-" + std::to_string(::getpid()) + "*");
}

int ChildCreates(const std::u16string& name) {
  pid_t pid = ::fork();
  if (pid == 0) {
    SetLastError(0);
    HANDLE h = CreateMutexW(nullptr, FALSE, name.c_str());
    _exit(!h ? 1 : GetLastError() == ERROR_ALREADY_EXISTS ? 2 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NamedMutex, OneCreatorMarksTheName) {
  std::u16string name = Unique("mark");
  SetLastError(0);
  EXPECT_EQ(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  SetLastError(0);
  HANDLE first = CreateMutexW(nullptr, FALSE, name.c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(ChildCreates(name), 2);  // another process finds it taken

  HANDLE second = CreateMutexW(nullptr, FALSE, name.c_str());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE opened = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, name.c_str());
  EXPECT_NE(opened, nullptr);
  CloseHandle(second);
  CloseHandle(opened);
  EXPECT_NE(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, name.c_str()), nullptr);  // the creator still holds it

  CloseHandle(first);
  EXPECT_EQ(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(ChildCreates(name), 0);  // free again: the child becomes the creator
}

TEST(NamedMutex, TheRuntimeFolderIsPrivate) {
  QxTest::TempDir tmp;
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  std::string saved = old ? old : "";
  ::chmod(tmp.path().c_str(), 0755);
  ::setenv("XDG_RUNTIME_DIR", tmp.path().c_str(), 1);
  std::string fallback = Win::RuntimeFolder();
  EXPECT_EQ(fallback, "/tmp/qx-runtime-" + std::to_string(::getuid()));
  struct stat st;
  ASSERT_EQ(::lstat(fallback.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ::chmod(tmp.path().c_str(), 0700);
  EXPECT_EQ(Win::RuntimeFolder(), tmp.path());
  if (old)
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace

namespace {

TEST(NamedMutex, OfProgramsStartingAtOnceExactlyOneCreates) {
  std::u16string name = Unique("race");
  constexpr int kChildren = 6;
  int results[2], release[2], go[2];
  ASSERT_EQ(::pipe(results), 0);
  ASSERT_EQ(::pipe(release), 0);
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> pids;
  for (int i = 0; i < kChildren; ++i) {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(results[0]);
      ::close(release[1]);
      ::close(go[1]);
      char c;
      (void)!::read(go[0], &c, 1);  // all start together when the parent closes the pipe
      SetLastError(0);
      HANDLE h = CreateMutexW(nullptr, FALSE, name.c_str());
      char r = !h ? 'e' : GetLastError() == ERROR_ALREADY_EXISTS ? 'x' : 'c';
      (void)!::write(results[1], &r, 1);
      (void)!::read(release[0], &c, 1);  // hold the handle until every child has tried
      _exit(0);
    }
    pids.push_back(pid);
  }
  ::close(results[1]);
  ::close(release[0]);
  ::close(go[0]);
  ::close(go[1]);
  std::string all;
  char c;
  while (all.size() < kChildren && ::read(results[0], &c, 1) == 1) all += c;
  ::close(release[1]);
  for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
  ::close(results[0]);
  EXPECT_EQ(std::count(all.begin(), all.end(), 'c'), 1) << all;
  EXPECT_EQ(std::count(all.begin(), all.end(), 'x'), kChildren - 1) << all;
}

}  // namespace
