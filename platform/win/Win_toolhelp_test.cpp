#include "platform/win/Win_toolhelp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_handles.h"
#include "platform/win/Win_sysinfo.h"
#include "testsupport/TestChild.h"

namespace {

std::map<DWORD, PROCESSENTRY32W> Walk(HANDLE snapshot) {
  std::map<DWORD, PROCESSENTRY32W> all;
  PROCESSENTRY32W e{};
  e.dwSize = sizeof(e);
  DWORD last = 0;
  for (BOOL ok = Process32FirstW(snapshot, &e); ok; ok = Process32NextW(snapshot, &e)) {
    EXPECT_GT(e.th32ProcessID, last);  // ascending
    last = e.th32ProcessID;
    EXPECT_EQ(e.dwSize, sizeof(e));
    all[e.th32ProcessID] = e;
  }
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  return all;
}

TEST(Toolhelp, SnapshotListsAChildWithNameAndParent) {
  QxTest::TempDir temp;
  QxTest::ChildProcess child(temp, "qxsleeper-snapshot");
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);

  auto all = Walk(snapshot);
  ASSERT_TRUE(all.count(DWORD(child.pid())));
  const PROCESSENTRY32W& e = all[DWORD(child.pid())];
  EXPECT_EQ(std::u16string(e.szExeFile), u"qxsleeper-snapshot");
  EXPECT_EQ(e.th32ParentProcessID, DWORD(getpid()));
  EXPECT_GE(e.cntThreads, 1u);
  EXPECT_TRUE(all.count(DWORD(getpid())));

  // First starts the walk again.
  EXPECT_EQ(Walk(snapshot).size(), all.size());

  PROCESSENTRY32W small{};
  small.dwSize = 556;  // the 32-bit record size: smaller than this record
  EXPECT_FALSE(Process32FirstW(snapshot, &small));
  EXPECT_EQ(GetLastError(), ERROR_BAD_LENGTH);
  EXPECT_TRUE(CloseHandle(snapshot));
  PROCESSENTRY32W e2{};
  e2.dwSize = sizeof(e2);
  EXPECT_FALSE(Process32FirstW(snapshot, &e2));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Toolhelp, SnapshotWithoutProcessesListsNone) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  PROCESSENTRY32W e{};
  e.dwSize = sizeof(e);
  EXPECT_FALSE(Process32FirstW(snapshot, &e));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  CloseHandle(snapshot);
}

TEST(Toolhelp, RecordKeepsTheWindowsFieldOrder) {
  static_assert(offsetof(PROCESSENTRY32W, dwSize) == 0);
  EXPECT_LT(offsetof(PROCESSENTRY32W, th32ProcessID), offsetof(PROCESSENTRY32W, th32DefaultHeapID));
  EXPECT_LT(offsetof(PROCESSENTRY32W, th32DefaultHeapID), offsetof(PROCESSENTRY32W, th32ModuleID));
  EXPECT_LT(offsetof(PROCESSENTRY32W, th32ParentProcessID), offsetof(PROCESSENTRY32W, pcPriClassBase));
  EXPECT_LT(offsetof(PROCESSENTRY32W, dwFlags), offsetof(PROCESSENTRY32W, szExeFile));
  EXPECT_EQ(sizeof(PROCESSENTRY32W{}.szExeFile), 520u);
}

}  // namespace
