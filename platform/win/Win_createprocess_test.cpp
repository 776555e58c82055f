/*
 * Tests command line splitting on its own, then runs real programs such as /bin/sh, /bin/true and
 * /bin/sleep to check arguments, folders, errors and handles. Output comes back through a fifo
 * that the child's shell script writes and RunAndRead reads to its end. The handle tests use Start
 * instead and look only at wait results and exit codes.
 */
#include "platform/win/Win_createprocess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_string.h"
#include "testsupport/TestTemp.h"

namespace {

using Args = std::vector<std::u16string>;

TEST(SplitCommandLine, WindowsRules) {
  struct Case {
    std::u16string line;
    Args args;
  } cases[] = {
      {u"", {}},
      {u"   ", {}},
      {u"prog", {u"prog"}},
      {u"  prog  a\tb ", {u"prog", u"a", u"b"}},
      {u"\"C:\\Program Files\\x.exe\" -a", {u"C:\\Program Files\\x.exe", u"-a"}},
      {u"p \"a b\" c", {u"p", u"a b", u"c"}},
      {u"p a\\\\b", {u"p", u"a\\\\b"}},            // backslashes without a quote stay
      {u"p a\\\"b", {u"p", u"a\"b"}},              // 2n+1 before a quote: literal quote
      {u"p \"a\\\\\" b", {u"p", u"a\\", u"b"}},    // 2n before a quote: n, quote ends
      {u"p \"a\"\"b\"", {u"p", u"a\"b"}},           // "" inside quotes
      {u"p a\"b c\"d", {u"p", u"ab cd"}},
      {u"p \"\"", {u"p", u""}},
      {u"p ; rm -rf x | y", {u"p", u";", u"rm", u"-rf", u"x", u"|", u"y"}},
      {u"prog\\dir\\a\"b c", {u"prog\\dir\\a\"b", u"c"}},  // no quote rules in the program name
  };
  for (const auto& c : cases)
    EXPECT_EQ(Win::SplitCommandLine(c.line), c.args) << System::UnicodeString(c.line).ToUtf8();
}

// Runs the program and returns what it wrote into the fifo (the test blocks until it ends).
std::string RunAndRead(const QxTest::TempDir& tmp, LPCWSTR app, std::u16string line, LPCWSTR folder, BOOL& ok) {
  std::string fifo = tmp.file("out");
  ::unlink(fifo.c_str());
  // The fifo must exist before the child starts; otherwise the shell's redirection would create an
  // ordinary file under that name.
  EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  STARTUPINFOW si;
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi;
  ok = CreateProcessW(app, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP, nullptr, folder, &si, &pi);
  // Returning here matters: without a child to open the writing end, the open below would block
  // forever.
  if (!ok) return std::string();
  EXPECT_NE(pi.dwProcessId, 0u);
  // Blocks until the child opens the fifo for writing; read then returns 0 once the last writer
  // has closed it.
  int fd = ::open(fifo.c_str(), O_RDONLY);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
  ::close(fd);
  return out;
}

TEST(CreateProcess, ArgumentsReachTheProgramUnsplitByAShell) {
  QxTest::TempDir tmp;
  std::u16string fifo = System::UnicodeString(tmp.file("out").c_str()).c_str();
  std::u16string script = u"{ pwd; printf '[%s]' \"$@\"; } > \"$0\"";
  // The script text is one argument; the rest must arrive exactly as split.
  std::u16string quotedScript;
  // A quote inside a quoted argument must be written as \" or it would end the argument at that
  // point.
  for (char16_t c : script) {
    if (c == u'"') quotedScript += u"\\\"";
    else quotedScript += c;
  }
  // After sh -c and the script, the next argument becomes $0, here the fifo, and the rest become
  // $@. The characters $, ;, ` and ' would change the output if a shell read this line first.
  std::u16string line = u"sh -c \"" + quotedScript + u"\" \"" + fifo + u"\" \"a b\" $HOME ;x `y` 'z'";
  BOOL ok = FALSE;
  std::string out = RunAndRead(tmp, u"/bin/sh", line, System::UnicodeString(tmp.path().c_str()).c_str(), ok);
  ASSERT_TRUE(ok);
  // The first line is pwd, which shows that the working folder was set; printf then repeats its
  // format, giving one pair of brackets per argument.
  EXPECT_EQ(out, tmp.path() + "\n[a b][$HOME][;x][`y`]['z']");
}

TEST(CreateProcess, ProgramFromTheCommandLineAndFailures) {
  QxTest::TempDir tmp;
  std::u16string fifo = System::UnicodeString(tmp.file("out").c_str()).c_str();
  BOOL ok = FALSE;
  // No application: the first token is the program, looked for in PATH.
  std::string out = RunAndRead(tmp, nullptr, u"sh -c \"echo hi > \\\"$0\\\"\" \"" + fifo + u"\"", nullptr, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(out, "hi\n");

  // With an application name given, this token is only argv[0] and does not choose the program.
  std::u16string line = u"x";
  SetLastError(0);
  EXPECT_FALSE(CreateProcessW(u"/no/such/program", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // Neither an application name nor a first token, so the call fails before anything is spawned.
  std::u16string empty;
  EXPECT_FALSE(CreateProcessW(nullptr, empty.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The program exists here, so the error can only come from the folder.
  EXPECT_FALSE(CreateProcessW(u"/bin/sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, u"/no/such/folder",
                              nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // The file exists but mode 0644 has no execute bit, which separates this error from a missing
  // file.
  QxTest::WriteBytes(tmp.file("plain.txt"), "not a program");
  ::chmod(tmp.file("plain.txt").c_str(), 0644);
  EXPECT_FALSE(CreateProcessW(System::UnicodeString(tmp.file("plain.txt").c_str()).c_str(), line.data(), nullptr,
                              nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

}  // namespace

namespace {

// Starts the line's first token with no application name and returns the handles, which the
// calling test closes.
PROCESS_INFORMATION Start(std::u16string line) {
  STARTUPINFOW si;
  si.cb = sizeof si;
  PROCESS_INFORMATION pi;
  EXPECT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  return pi;
}

TEST(ProcessHandles, WaitGivesTheExitCode) {
  struct Case {
    std::u16string line;
    // The last case has the shell send itself SIGTERM, number 15, so the expected code is 143.
    DWORD code;
  } cases[] = {{u"/bin/true", 0}, {u"/bin/sh -c \"exit 3\"", 3}, {u"/bin/sh -c \"kill -TERM $$\"", 128 + 15}};
  for (auto& c : cases) {
    PROCESS_INFORMATION pi = Start(c.line);
    ASSERT_NE(pi.hProcess, nullptr);
    ASSERT_NE(pi.hThread, nullptr);
    // Closing the thread handle first shows that the process handle works without it.
    EXPECT_TRUE(CloseHandle(pi.hThread));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    // A start value that no case expects, so a call that leaves it untouched fails the comparison.
    DWORD code = 12345;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, c.code) << System::UnicodeString(c.line).ToUtf8();
    EXPECT_TRUE(CloseHandle(pi.hProcess));
  }
}

TEST(ProcessHandles, BoundedWaitTerminateAndClosedHandles) {
  // A child that runs until it is ended.
  PROCESS_INFORMATION pi = Start(u"/bin/sleep 1000");
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  // A wait of 0 only polls, and the thread handle must answer for the process.
  EXPECT_EQ(WaitForSingleObject(pi.hThread, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(TerminateProcess(pi.hProcess, 7));
  EXPECT_EQ(WaitForSingleObject(pi.hThread, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  // The code given to TerminateProcess, not 128 + 9 = 137 as for a SIGKILL from elsewhere.
  EXPECT_EQ(code, 7u);
  SetLastError(0);
  // The wait above has returned, so the child is already marked as ended and the call must be
  // refused.
  EXPECT_FALSE(TerminateProcess(pi.hProcess, 1));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  // Closed handles are no longer in the table, so the old value must be rejected rather than reach
  // the finished process.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(GetExitCodeProcess(pi.hProcess, &code));
}

}  // namespace

namespace {

TEST(ProcessHandles, AnsiFormRunsTheSameWay) {
  // A writable array, because the command line parameter is not const.
  char line[] = "/bin/sh -c \"exit 5\"";
  STARTUPINFOA si;
  si.cb = sizeof si;
  PROCESS_INFORMATION pi;
  ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 5u);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

}  // namespace
