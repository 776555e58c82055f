/*
 * Checks the process layer against real processes: children under names of the test's choosing are
 * opened, ended and looked up by id, while priorities are set and read on the test's own process
 * and threads. Failing calls are judged by both their result and the last error, which is often
 * cleared first so that an older code can't pass for the expected one. The last test starts this
 * same binary again with difficult arguments, and the child checks its own command line.
 */
#include "platform/win/Win_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/win/Win_createprocess.h"
#include "platform/win/Win_handles.h"
#include "platform/win/Win_module.h"
#include "testsupport/TestChild.h"

namespace {

TEST(Process, TerminateSendsSigtermToTheProcessOfTheHandleOnly) {
  QxTest::TempDir temp;
  QxTest::ChildProcess child(temp, "qxsleeper-term");
  DWORD pid = DWORD(child.pid());

  HANDLE query = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
  ASSERT_NE(query, nullptr);
  SetLastError(0);
  // A refused call must leave the child running; the id lookup below still finding it shows that.
  EXPECT_FALSE(TerminateProcess(query, 0));  // no PROCESS_TERMINATE right
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Win::ProcessIdOfHandle(query, PROCESS_QUERY_INFORMATION), pid);

  HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(TerminateProcess(h, 0));
  // Besides giving the status, the wait reaps the child, so from here on its id names no process
  // and the calls below see it as ended.
  int status = child.Wait();
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);

  // The handles keep naming the process they were opened for, now ended.
  SetLastError(0);
  EXPECT_FALSE(TerminateProcess(h, 0));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // The same call on the same handle gave the id above, so the 0 comes from the end of the process
  // and not from a missing right.
  EXPECT_EQ(Win::ProcessIdOfHandle(query, PROCESS_QUERY_INFORMATION), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_TRUE(CloseHandle(query));

  SetLastError(0);
  EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, pid), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, 0), nullptr);
  EXPECT_FALSE(TerminateProcess(nullptr, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Process, FactsOfARunningProcess) {
  QxTest::TempDir temp;
  QxTest::ChildProcess child(temp, "qxsleeper-with-a-long-name");
  DWORD pid = DWORD(child.pid());

  std::vector<DWORD> ids = Win::RunningProcessIds();
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_NE(std::find(ids.begin(), ids.end(), pid), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), DWORD(getpid())), ids.end());

  EXPECT_EQ(Win::ProcessExecutablePath(pid), child.path());
  // The name has 26 bytes; the kernel's own record would stop at "qxsleeper-with-".
  EXPECT_EQ(Win::ProcessExecutableName(pid), "qxsleeper-with-a-long-name");  // not cut to 15
  EXPECT_TRUE(Win::IsProcessOfCurrentUser(pid));

  // A process that has ended (and was reaped) is no longer listed nor described.
  ::kill(child.pid(), SIGKILL);
  // Until it is waited for, the killed child stays a zombie with its id still taken.
  child.Wait();
  ids = Win::RunningProcessIds();
  EXPECT_EQ(std::find(ids.begin(), ids.end(), pid), ids.end());
  EXPECT_EQ(Win::ProcessExecutableName(pid), "");
  EXPECT_FALSE(Win::IsProcessOfCurrentUser(pid));
}

TEST(Process, PrioritiesAreRecordedPerProcessAndPerThread) {
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), NORMAL_PRIORITY_CLASS);
  EXPECT_TRUE(SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS));
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), HIGH_PRIORITY_CLASS);
  // A real handle to the own process must reach the same record as the pseudo handle.
  HANDLE own = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, DWORD(getpid()));
  EXPECT_EQ(GetPriorityClass(own), HIGH_PRIORITY_CLASS);
  CloseHandle(own);
  SetLastError(0);
  EXPECT_FALSE(SetPriorityClass(GetCurrentProcess(), 0x12345));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // The class is process-wide, so it is put back for tests that run later in this process.
  EXPECT_TRUE(SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS));

  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_HIGHEST);
  int other = -1;
  // The new thread must not inherit HIGHEST from its creator; other starts at -1, so the 0 has to
  // come from the thread.
  std::thread([&] { other = GetThreadPriority(GetCurrentThread()); }).join();
  EXPECT_EQ(other, THREAD_PRIORITY_NORMAL);
  // 7 lies between HIGHEST (2) and TIME_CRITICAL (15) but is no defined level, so a mere range
  // check would not reject it.
  EXPECT_FALSE(SetThreadPriority(GetCurrentThread(), 7));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetThreadPriority(nullptr), THREAD_PRIORITY_ERROR_RETURN);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace

namespace {

// The own command line reads back, by the Windows rules, as the arguments the process got:
// checked in a child started with awkward ones.
TEST(Process, CommandLineReadsBackAsTheArguments) {
  const char* awkward[] = {"a b", "q\"x", "tail\\", "", "\xc3\xa4 \\\\\"", "plain"};
  if (std::getenv("QX_CMDLINE_CHILD")) {
    std::vector<std::u16string> args = Win::SplitCommandLine(GetCommandLineW());
    // The 2 stands for the program and the filter flag, so 8 arguments in all; the awkward ones
    // start at index 2.
    ASSERT_EQ(args.size(), 2u + std::size(awkward));
    for (size_t i = 0; i < std::size(awkward); ++i)
      EXPECT_EQ(args[2 + i], System::CodePage::Utf8ToUtf16(awkward[i])) << i;
    // Compares the pointers, not the text.
    EXPECT_EQ(GetCommandLineW(), GetCommandLineW());  // built once
    return;
  }
  const std::string self = "/proc/self/exe";
  char exe[4096] = {};
  // readlink writes no terminator; the zeroed buffer and the byte held back supply it.
  ASSERT_GT(::readlink(self.c_str(), exe, sizeof exe - 1), 0);
  // Without the filter the child would run the other tests as well.
  std::vector<const char*> argv{exe, "--gtest_filter=Process.CommandLineReadsBackAsTheArguments"};
  for (const char* a : awkward) argv.push_back(a);
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("QX_CMDLINE_CHILD", "1", 1);
    ::setenv("QX_NO_WINDOW_SYSTEM", "1", 1);
    ::execv(exe, const_cast<char* const*>(argv.data()));
    // Reached only when execv fails; 127 then fails the status check in the parent.
    _exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // This process: its first argument is its program.
  EXPECT_EQ(Win::SplitCommandLine(GetCommandLineW()).at(0).empty(), false);
}

}  // namespace
