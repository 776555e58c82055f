#include "system/win/Win_processlist.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "system/win/Win_error.h"
#include "testsupport/TestChild.h"

namespace {

bool EndedBySigterm(QxTest::ChildProcess& child) {
  int status = child.Wait();
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
}

bool StillRunning(const QxTest::ChildProcess& child) {
  int status = 0;
  return ::waitpid(child.pid(), &status, WNOHANG) == 0;
}

// Collects the ids the walk hands over and stops after a given number.
struct Collector {
  std::vector<DWORD> ids;
  size_t stopAfter = SIZE_MAX;
  bool Visit(const PROCESSENTRY32W& e) {
    ids.push_back(e.th32ProcessID);
    return ids.size() < stopAfter;
  }
};

TEST(ProcessList, FindsAndCountsChildrenByFileNameIgnoringFolderAndCase) {
  QxTest::TempDir temp;
  QxTest::ChildProcess a(temp, "qxsleeper-list"), b(temp, "qxsleeper-list");
  EXPECT_TRUE(WIN::IsExeRunning(u"C:\\Tools\\QXSleeper-LIST"));
  EXPECT_EQ(WIN::CountProcesses(u"qxsleeper-list"), 2);
  EXPECT_EQ(WIN::CountProcesses(u"qxsleeper-not-running"), 0);
  EXPECT_FALSE(WIN::IsExeRunning(u"qxsleeper-not-running"));
  // An empty name (or a folder alone) names no program.
  EXPECT_FALSE(WIN::IsExeRunning(u""));
  EXPECT_EQ(WIN::CountProcesses(temp.upath()), 0);
  EXPECT_FALSE(WIN::KillProcess(u"", true));
  EXPECT_TRUE(StillRunning(a));

  Collector named;
  WIN::ForEachProcess(u"/somewhere/qxsleeper-list", WIN::FPtr_ProcessEntry(&named, &Collector::Visit));
  std::sort(named.ids.begin(), named.ids.end());
  std::vector<DWORD> expected = {DWORD(a.pid()), DWORD(b.pid())};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(named.ids, expected);

  Collector first;
  first.stopAfter = 1;
  WIN::ForEachProcess(u"qxsleeper-list", WIN::FPtr_ProcessEntry(&first, &Collector::Visit));
  EXPECT_EQ(first.ids.size(), 1u);

  Collector every;
  WIN::ForEachProcess(WIN::FPtr_ProcessEntry(&every, &Collector::Visit));
  std::set<DWORD> seen(every.ids.begin(), every.ids.end());
  EXPECT_TRUE(seen.count(DWORD(getpid())));
  EXPECT_TRUE(seen.count(DWORD(a.pid())));
  every = Collector{{}, 3};
  WIN::ForEachProcess(WIN::FPtr_ProcessEntry(&every, &Collector::Visit));
  EXPECT_EQ(every.ids.size(), 3u);
}

TEST(ProcessList, KillProcessEndsOneOrAllCopies) {
  QxTest::TempDir temp;
  std::vector<std::unique_ptr<QxTest::ChildProcess>> copies;
  for (int i = 0; i < 3; ++i) copies.push_back(std::make_unique<QxTest::ChildProcess>(temp, "qxsleeper-kill"));
  // The walk goes by ascending id, so one copy means the lowest id.
  std::sort(copies.begin(), copies.end(), [](auto& x, auto& y) { return x->pid() < y->pid(); });

  EXPECT_TRUE(WIN::KillProcess(u"qxsleeper-kill", false));
  EXPECT_TRUE(EndedBySigterm(*copies[0]));
  EXPECT_TRUE(StillRunning(*copies[1]));
  EXPECT_TRUE(StillRunning(*copies[2]));

  EXPECT_TRUE(WIN::KillProcess(u"QXSLEEPER-KILL", true));
  EXPECT_TRUE(EndedBySigterm(*copies[1]));
  EXPECT_TRUE(EndedBySigterm(*copies[2]));

  EXPECT_FALSE(WIN::KillProcess(u"qxsleeper-kill", true));
}

TEST(ProcessList, KillProcessWithAFolderEndsOnlyThatProgram) {
  QxTest::TempDir here, there;
  QxTest::ChildProcess mine(here, "qxsleeper-path"), other(there, "qxsleeper-path");

  EXPECT_TRUE(WIN::KillProcess(UnicodeString(System::CodePage::Utf8ToUtf16(mine.path())), true));
  EXPECT_TRUE(EndedBySigterm(mine));
  EXPECT_TRUE(StillRunning(other));

  EXPECT_FALSE(WIN::KillProcess(here.ufile("qxsleeper-path"), true));  // nothing of that path runs
  EXPECT_FALSE(WIN::KillProcess(u"/nowhere/qxsleeper-path", true));
  EXPECT_TRUE(StillRunning(other));
}

TEST(ProcessList, NamesAndMemoryOfProcesses) {
  QxTest::TempDir temp;
  QxTest::ChildProcess child(temp, "qxsleeper-name");
  DWORD pid = DWORD(child.pid());
  EXPECT_EQ(BTL::GetProcessName(pid), u"qxsleeper-name");
  EXPECT_TRUE(BTL::ProcessIsRunning(u"qxsleeper-name"));
  EXPECT_FALSE(BTL::ProcessIsRunning(u"QXSLEEPER-NAME"));  // case counts here
  EXPECT_FALSE(BTL::ProcessIsRunning(u""));  // not the processes whose name cannot be read

  EXPECT_GT(WIN::K32GetProcessMemoryInfo(), 0ul);
  EXPECT_GT(WIN::K32GetProcessMemoryInfo(static_cast<unsigned long>(pid)), 0ul);
  EXPECT_GT(WIN::GetProcessMemoryInfoWithoutException(pid), 0ul);

  ::kill(child.pid(), SIGKILL);
  child.Wait();
  EXPECT_EQ(BTL::GetProcessName(pid), u"");
  EXPECT_FALSE(BTL::ProcessIsRunning(u"qxsleeper-name"));
  EXPECT_EQ(WIN::GetProcessMemoryInfoWithoutException(pid), 0ul);
  try {
    WIN::K32GetProcessMemoryInfo(static_cast<unsigned long>(pid));
    FAIL() << "no exception for an ended process";
  } catch (const WIN::XLastError& e) {
    EXPECT_EQ(e.ErrorCode(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_THROW(WIN::OpenProcess(PROCESS_TERMINATE, FALSE, pid), WIN::XLastError);
}

TEST(ProcessList, OwnProcess) {
  EXPECT_EQ(WIN::CSelfProcess::GetPriority(), 0);
  EXPECT_NE(WIN::CSelfProcess::SetPriority(THREAD_PRIORITY_ABOVE_NORMAL), 0);
  EXPECT_EQ(WIN::CSelfProcess::GetPriority(), THREAD_PRIORITY_ABOVE_NORMAL);
  EXPECT_THROW(WIN::CSelfProcess::SetPriority(7), WIN::XLastError);
  EXPECT_EQ(WIN::CSelfProcess::GetPriorityClass(), 0x20ul);
  EXPECT_NE(WIN::CSelfProcess::SetPriorityClass(IDLE_PRIORITY_CLASS), 0);
  EXPECT_EQ(WIN::CSelfProcess::GetPriorityClass(), IDLE_PRIORITY_CLASS);
  EXPECT_THROW(WIN::CSelfProcess::SetPriorityClass(3), WIN::XLastError);
  EXPECT_EQ(WIN::CSelfProcess::GetProcessId(), static_cast<unsigned long>(getpid()));
  ASSERT_NE(Vcl::Forms::Application, nullptr);
  EXPECT_EQ(WIN::CSelfProcess::GetProcessFileName(), Vcl::Forms::Application->ExeName());
}

}  // namespace
