#include "platform/win/Win_psapi.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_handles.h"
#include "platform/win/Win_process.h"
#include "testsupport/TestChild.h"

namespace {

TEST(Psapi, EnumeratesIdsIntoTheRoomGiven) {
  QxTest::TempDir temp;
  QxTest::ChildProcess child(temp, "qxsleeper-enum");
  std::vector<DWORD> ids(4096);
  DWORD bytes = 0;
  ASSERT_TRUE(K32EnumProcesses(ids.data(), DWORD(ids.size() * 4), &bytes));
  ids.resize(bytes / 4);
  EXPECT_NE(std::find(ids.begin(), ids.end(), DWORD(child.pid())), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), DWORD(getpid())), ids.end());

  DWORD two[3] = {0, 0, 77};
  ASSERT_TRUE(K32EnumProcesses(two, 8, &bytes));
  EXPECT_EQ(bytes, 8u);
  EXPECT_EQ(two[2], 77u);
}

TEST(Psapi, ModuleNamesOfAProcessOpenedForQueries) {
  QxTest::TempDir temp;
  QxTest::ChildProcess child(temp, "qxsleeper-module");
  HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, DWORD(child.pid()));
  ASSERT_NE(h, nullptr);

  HMODULE module = nullptr;
  DWORD needed = 0;
  ASSERT_TRUE(K32EnumProcessModules(h, &module, sizeof(module), &needed));
  EXPECT_EQ(needed, sizeof(HMODULE));
  WCHAR name[260] = {};
  EXPECT_EQ(K32GetModuleBaseNameW(h, module, name, 260), 16u);
  EXPECT_EQ(std::u16string(name), u"qxsleeper-module");
  WCHAR full[4096] = {};
  K32GetModuleFileNameExW(h, nullptr, full, 4096);
  EXPECT_EQ(System::CodePage::Utf16ToUtf8(full), child.path());
  WCHAR cut[6] = {};
  EXPECT_EQ(K32GetModuleBaseNameW(h, module, cut, 6), 5u);
  EXPECT_EQ(std::u16string(cut), u"qxsle");
  CloseHandle(h);

  HANDLE noRead = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, DWORD(child.pid()));
  SetLastError(0);
  EXPECT_EQ(K32GetModuleBaseNameW(noRead, nullptr, name, 260), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(noRead);
}

TEST(Psapi, MemoryCountersOfTheOwnProcess) {
  PROCESS_MEMORY_COUNTERS c{};
  ASSERT_TRUE(K32GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof(c)));
  EXPECT_EQ(c.cb, sizeof(c));
  EXPECT_GT(c.WorkingSetSize, 0u);
  EXPECT_GE(c.PeakWorkingSetSize, c.WorkingSetSize);
  EXPECT_GT(c.PageFaultCount, 0u);
  SetLastError(0);
  EXPECT_FALSE(K32GetProcessMemoryInfo(GetCurrentProcess(), &c, 40));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_LT(offsetof(PROCESS_MEMORY_COUNTERS, PeakWorkingSetSize), offsetof(PROCESS_MEMORY_COUNTERS, WorkingSetSize));
  EXPECT_LT(offsetof(PROCESS_MEMORY_COUNTERS, PagefileUsage), offsetof(PROCESS_MEMORY_COUNTERS, PeakPagefileUsage));
}

}  // namespace
