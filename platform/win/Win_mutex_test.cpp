#include "platform/win/Win_mutex.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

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
