/*
 * Checks the process-wide log stream and the CCoutToFile guard from the outside, by reading the
 * files they leave behind. A LogStream test makes a temporary folder and has RunScenario start
 * this same program again; the environment tells the child which branch of LogStreamChild.Scenario
 * to run. The parent reads the files after the child has exited, so text flushed only at exit is
 * there too. The CoutToFile tests need no child: they capture the standard output, open a guard in
 * an inner scope and compare captured text with file content.
 */
#include "base/Utl_logstream.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "system/Btl_pathnames.h"
#include "testsupport/TestTemp.h"

extern char** environ;

using namespace UTL;
using System::AnsiString;
using System::UnicodeString;

namespace {

// The separator as it follows the time stamp: one blank and 52 dashes. The blank belongs to it, so
// that what stands before it in the log is the bare stamp.
const std::string kDashes = " " + std::string(52, '-');

std::string Utf8(const UnicodeString& text) { return text.ToUtf8(); }

// The current time as text, for comparison with the stamp in the log. The std::string copies the
// characters before the temporary AnsiString is destroyed at the end of the statement.
std::string NowText() { return AnsiString(System::Sysutils::DateTimeToStr(System::Sysutils::Now())).c_str(); }

// The log is made once per process, so each scenario runs in a fresh copy of this test
// program: only LogStreamChild.Scenario, with QX_LOG_SCENARIO naming the scenario and the
// installation root redirected into the folder. Returns the child's exit status; its
// output is left in folder/child.out.
int RunScenario(const std::string& scenario, const QxTest::TempDir& dir) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    // Inherited settings of the same names are dropped, or the child would see a name twice and
    // getenv could return the old value.
    if (var.rfind("PLATFORM_ROOT=", 0) != 0 && var.rfind("QX_LOG_", 0) != 0) env.push_back(var);
  }
  env.push_back("PLATFORM_ROOT=" + dir.path() + "/");
  env.push_back("QX_LOG_SCENARIO=" + scenario);
  env.push_back("QX_LOG_DIR=" + dir.path());
  // envp holds pointers into the strings of env, so env must not change from here until the spawn.
  // The closing null ends the list.
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string filter = "--gtest_filter=LogStreamChild.Scenario";
  char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = dir.file("child.out");
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The order matters: descriptor 1 already points to child.out here, so 2 becomes a copy of it
  // and error messages land in the same file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number instead of setting errno. A failed start, a failed wait
  // and a child ended by a signal all give -1, so callers need to compare with 0 only.
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every regular file below the folder.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  // Only bare file names are kept, and the iteration order is unspecified. Comparing the result
  // with a list is reliable only while at most one name is expected.
  for (auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
  return files;
}

}  // namespace

// The child side of the scenarios below; skipped when run on its own.
TEST(LogStreamChild, Scenario) {
  const char* scenario = std::getenv("QX_LOG_SCENARIO");
  const char* folder = std::getenv("QX_LOG_DIR");
  if (!scenario || !folder) GTEST_SKIP() << "runs only as the child of a log stream test";
  const std::string dir = folder;
  const std::string name = scenario;

  if (name == "default") {
    const UnicodeString path = BTL::GetLogPath() + u"Log.txt";
    // Earlier content shows that the log appends and does not truncate.
    QxTest::WriteBytes(Utf8(path), "old line\r\n");
    // The first get_log_stream() call lies between the two time texts, so its stamp can be checked
    // without knowing the exact moment.
    const std::string before = NowText();
    std::ofstream* log = get_log_stream();
    const std::string after = NowText();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->good());
    EXPECT_EQ(get_log_stream(), log);
    *log << "first line\r\n";
    // The stream exists by now, so a new name must have no effect; the parent checks that
    // ignored.txt was not made.
    set_log_file(UnicodeString(System::UTF8String((dir + "/ignored.txt").c_str())));
    set_logging(false);
    // Switching off hides the stream without closing it: switched on again, the same pointer comes
    // back.
    EXPECT_EQ(get_log_stream(), nullptr);
    set_logging(true);
    EXPECT_EQ(get_log_stream(), log);
    *log << "second line\r\n";  // left to the stream's destruction at exit to flush
    // Three lines for the parent: the log path, the time before and the time after.
    QxTest::WriteBytes(dir + "/info.txt", Utf8(path) + "\n" + before + "\n" + after + "\n");
  } else if (name == "off-then-named") {
    // Switched off before first use, no stream is made, so the name set next still counts.
    set_logging(false);
    EXPECT_EQ(get_log_stream(), nullptr);
    set_log_file(UnicodeString(System::UTF8String((dir + "/named.log").c_str())));
    set_logging(true);
    std::ofstream* log = get_log_stream();
    ASSERT_NE(log, nullptr);
    *log << "named\r\n";
  } else if (name == "off") {
    set_logging(false);
    EXPECT_EQ(get_log_stream(), nullptr);
    EXPECT_EQ(get_log_stream(), nullptr);
  } else if (name == "unopenable") {
    set_log_file(UnicodeString(System::UTF8String((dir + "/no/such/folder/Log.txt").c_str())));
    std::ofstream* log = get_log_stream();
    // A file that cannot be opened yields a stream in the failed state, not null, so callers may
    // write to it and the text is dropped.
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->fail());
    *log << "dropped\r\n";
    EXPECT_EQ(get_log_stream(), log);
  } else {
    FAIL() << "unknown scenario " << name;
  }
}

TEST(LogStream, FirstUseAppendsOneSeparatorLineToTheDefaultFile) {
  QxTest::TempDir dir;
  ASSERT_EQ(RunScenario("default", dir), 0) << QxTest::ReadBytes(dir.file("child.out"));

  const std::string info = QxTest::ReadBytes(dir.file("info.txt"));
  // Checking b covers both searches: without any line break a is npos, a + 1 wraps to 0 and the
  // second search fails as well.
  const size_t a = info.find('\n'), b = info.find('\n', a + 1);
  ASSERT_NE(b, std::string::npos) << info;
  const std::string path = info.substr(0, a);
  const std::string before = info.substr(a + 1, b - a - 1);
  // Leaves out the final line break. For "P\nB\nA\n" b is 3 and the size 6, so one character from
  // index 4 is taken: "A".
  const std::string after = info.substr(b + 1, info.size() - b - 2);
  // The log folder of the redirected installation.
  EXPECT_EQ(path.rfind(dir.path() + "/", 0), 0u) << path;
  // 12 is the length of "/Log/Log.txt".
  EXPECT_EQ(path.substr(path.size() - 12), "/Log/Log.txt") << path;

  const std::string log = QxTest::ReadBytes(path);
  const std::string head = "old line\r\n\r\n";
  const std::string tail = kDashes + "\r\nfirst line\r\nsecond line\r\n";
  ASSERT_EQ(log.rfind(head, 0), 0u) << log;
  // Keeps the subtractions below from wrapping around when the log is too short.
  ASSERT_GE(log.size(), head.size() + tail.size()) << log;
  ASSERT_EQ(log.substr(log.size() - tail.size()), tail) << log;
  // What remains between the old content with its added line break and the dashes is the stamp.
  const std::string stamp = log.substr(head.size(), log.size() - head.size() - tail.size());
  // The clock text may change between the child's two readings; the stamp then equals just one of
  // them.
  EXPECT_TRUE(stamp == before || stamp == after) << stamp << " not in [" << before << ", " << after << "]";
  EXPECT_FALSE(std::filesystem::exists(dir.file("ignored.txt")));
}

TEST(LogStream, NamedFileBeforeFirstUseAndNothingWhileOff) {
  struct Case {
    const char* scenario;
    std::vector<std::string> files;  // besides child.out
  } cases[] = {
      {"off", {}},
      {"off-then-named", {"named.log"}},
      {"unopenable", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    QxTest::TempDir dir;
    ASSERT_EQ(RunScenario(c.scenario, dir), 0) << QxTest::ReadBytes(dir.file("child.out"));
    std::vector<std::string> files;
    for (auto& f : FilesBelow(dir.path()))
      if (f != "child.out") files.push_back(f);
    EXPECT_EQ(files, c.files);
    // Only the scenario with a named file has content to look at.
    if (files != std::vector<std::string>{"named.log"}) continue;
    const std::string log = QxTest::ReadBytes(dir.file("named.log"));
    // The line break before the stamp is written to a new file too.
    EXPECT_EQ(log.substr(0, 2), "\r\n");
    EXPECT_NE(log.find(kDashes + "\r\nnamed\r\n"), std::string::npos) << log;
    // First and last match coincide, so there is one separator; the check above has ruled out none
    // at all.
    EXPECT_EQ(log.find(kDashes), log.rfind(kDashes)) << "one separator only";
  }
}

// ---------------------------------------------------------------------------
TEST(CoutToFile, RedirectsStandardOutputForItsScope) {
  QxTest::TempDir dir;
  const std::string file = dir.file("out.txt");
  // The capture starts before the guard and ends after it, so the guard has to give back the
  // captured output, not the real console.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    CCoutToFile guard(file.c_str(), true);
    std::cout << "inside" << std::endl;
    std::cerr << "error stays" << std::endl;
  }
  std::cout << "after" << std::flush;
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "after");
  EXPECT_EQ(err, "error stays\n");
  EXPECT_EQ(QxTest::ReadBytes(file), "inside\n");
}

TEST(CoutToFile, NestedGuardsRestoreInOrder) {
  QxTest::TempDir dir;
  testing::internal::CaptureStdout();
  {
    CCoutToFile outer(dir.file("outer.txt").c_str(), true);
    // Not flushed before the inner guard takes over; the text must still reach outer.txt and not
    // inner.txt.
    std::cout << "o1 ";
    {
      CCoutToFile inner(dir.file("inner.txt").c_str(), true);
      std::cout << "i1";
    }
    std::cout << "o2";
  }
  std::cout << "console" << std::flush;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "console");
  EXPECT_EQ(QxTest::ReadBytes(dir.file("outer.txt")), "o1 o2");
  EXPECT_EQ(QxTest::ReadBytes(dir.file("inner.txt")), "i1");
}

TEST(CoutToFile, WithoutRedirectionTheFileIsStillEmptied) {
  QxTest::TempDir dir;
  const std::string file = dir.file("kept.txt");
  QxTest::WriteBytes(file, "old content");
  testing::internal::CaptureStdout();
  {
    // With false the output stays on the console, yet the named file is emptied.
    CCoutToFile guard(file.c_str(), false);
    std::cout << "shown" << std::flush;
  }
  {
    // A null name means no redirection, even with true.
    CCoutToFile none(nullptr, true);
    std::cout << " too" << std::flush;
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "shown too");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(QxTest::ReadBytes(file), "");
}

TEST(CoutToFile, UnopenableFileLosesOutputAndLeavesTheConsoleWorking) {
  QxTest::TempDir dir;
  testing::internal::CaptureStdout();
  {
    CCoutToFile guard(dir.file("no/such/out.txt").c_str(), true);
    std::cout << "lost" << std::flush;
  }
  // The failed writes inside the scope must not leave an error state on std::cout, or later output
  // would vanish.
  EXPECT_TRUE(std::cout.good());
  std::cout << "back" << std::flush;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "back");
  EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}
