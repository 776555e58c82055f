/*
 * Checks the last-error functions and the Windows folder lookup. The errno mapping is compared
 * code by code, a second thread shows that the value is kept per thread, and the folder test
 * changes environment variables in a fixed order, because PLATFORM_ROOT hides XDG_DATA_HOME, which
 * in turn hides HOME.
 */
#include "platform/win/Win_types.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

TEST(LastError, ErrnoMapAndThreadLocal) {
  struct Case {
    int err;
    DWORD code;
  } cases[] = {{ENOENT, ERROR_FILE_NOT_FOUND}, {ENOTDIR, ERROR_PATH_NOT_FOUND}, {EACCES, ERROR_ACCESS_DENIED},
               {EPERM, ERROR_ACCESS_DENIED},   {EROFS, ERROR_ACCESS_DENIED},   {EBADF, ERROR_INVALID_HANDLE},
               {EEXIST, ERROR_ALREADY_EXISTS}, {EINVAL, ERROR_INVALID_PARAMETER}};
  for (const auto& c : cases) {
    errno = c.err;
    EXPECT_EQ(SetLastErrorFromErrno(), c.code);
    EXPECT_EQ(GetLastError(), c.code);
  }
  SetLastError(ERROR_MORE_DATA);
  DWORD other = 1;
  std::thread([&] {
    other = GetLastError();
    SetLastError(ERROR_NO_MORE_FILES);
  }).join();
  // The new thread starts at 0, not at the ERROR_MORE_DATA set just before, and its own store does
  // not reach this thread.
  EXPECT_EQ(other, 0u);
  EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
}

TEST(WindowsFolder, UnderPlatformRootElseUserDataFolder) {
  char16_t buf[1024];
  setenv("PLATFORM_ROOT", "/some/root/", 1);
  UINT n = GetWindowsDirectoryW(buf, 1024);
  EXPECT_EQ(std::u16string(buf, n), u"/some/root/Windows");
  unsetenv("PLATFORM_ROOT");
  setenv("XDG_DATA_HOME", "/xdg", 1);
  n = GetWindowsDirectoryW(buf, 1024);
  EXPECT_EQ(std::u16string(buf, n), u"/xdg/quorvatix-platform/Windows");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/u", 1);
  n = GetWindowsDirectoryW(buf, 1024);
  EXPECT_EQ(std::u16string(buf, n), u"/home/u/.local/share/quorvatix-platform/Windows");
  // A buffer of n units holds the text but not its NUL, so n + 1 is returned.
  EXPECT_EQ(GetWindowsDirectoryW(buf, n), n + 1);  // too small: the size needed
}

}  // namespace
