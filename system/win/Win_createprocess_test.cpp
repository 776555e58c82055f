#include "system/win/Win_createprocess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "system/win/Win_error.h"
#include "testsupport/TestTemp.h"

namespace {

// A program that writes its working folder and arguments into the fifo named first.
class ExecApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir(tmp.file("app").c_str(), 0755), 0);
    QxTest::WriteBytes(tmp.file("app/run"), "#!/bin/sh\nout=\"$1\"; shift\n{ pwd; printf '[%s]' \"$@\"; } > \"$out\"\n");
    ::chmod(tmp.file("app/run").c_str(), 0755);
    ASSERT_EQ(::mkfifo(tmp.file("out").c_str(), 0600), 0);
  }
  std::string ReadFifo() {
    int fd = ::open(tmp.file("out").c_str(), O_RDONLY);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    ::close(fd);
    return out;
  }
  QxTest::TempDir tmp;
};

TEST_F(ExecApplicationTest, RunsInTheProgramsFolderWithItsArguments) {
  UnicodeString app = tmp.ufile("app/run");
  UnicodeString line = u"\"" + app + u"\" \"" + tmp.ufile("out") + u"\" one \"two words\" $(id)";
  WIN::ExecApplication(app.c_str(), line.c_str(), 1);
  EXPECT_EQ(ReadFifo(), tmp.path() + "/app\n[one][two words][$(id)]");
}

TEST_F(ExecApplicationTest, WithoutApplicationTheCallersFolderIsKept) {
  UnicodeString here = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(tmp.upath()));
  UnicodeString line = tmp.ufile("app/run") + u" out x";
  WIN::ExecApplication(nullptr, line.c_str(), 1);
  EXPECT_EQ(ReadFifo(), tmp.path() + "\n[x]");
  SetCurrentDir(here);
}

TEST_F(ExecApplicationTest, AMissingProgramThrowsTheLastError) {
  UnicodeString app = tmp.ufile("app/missing");
  try {
    WIN::ExecApplication(app.c_str(), u"missing", 1);
    FAIL() << "no exception";
  } catch (const WIN::XLastError& e) {
    EXPECT_EQ(e.ErrorCode(), ERROR_FILE_NOT_FOUND);
  }
}

}  // namespace

#include <thread>

#include "platform/win/Win_shellexec.h"
#include "testsupport/InstallTree.h"

namespace {

TEST(ExecAndWait, WaitsForTheEndAndThrowsForAMissingProgram) {
  EXPECT_TRUE(WIN::WinExecAndWait(u"/bin/sh -c \"exit 3\""));
  EXPECT_TRUE(WIN::WinExecAndWait("/bin/true", 0));
  EXPECT_TRUE(BTL::WinExecAndWait(UnicodeString(u"/bin/true")));
  try {
    WIN::WinExecAndWait(u"/nonexistent/program -x");
    FAIL() << "no exception";
  } catch (const WIN::XLastError& e) {
    EXPECT_EQ(e.ErrorCode(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(e.Message, WIN::GetSystemMessage(ERROR_FILE_NOT_FOUND));
  }
}

// The child ends only when the main thread has run a method queued by another thread, so the
// wait returns only if it keeps the message loop going.
struct Unblocker {
  std::string fifo;
  void Release() {
    int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd >= 0) {
      (void)!::write(fd, "x\n", 2);
      ::close(fd);
    }
  }
};

TEST(ExecAndWait, KeepsTheMessageLoopRunning) {
  QxTest::TempDir tmp;
  Unblocker unblocker{tmp.file("gate")};
  ASSERT_EQ(::mkfifo(unblocker.fifo.c_str(), 0600), 0);
  std::thread worker([&] { TThread::Synchronize(nullptr, TThreadMethod(&unblocker, &Unblocker::Release)); });
  UnicodeString line = u"/bin/sh -c \"read x < '" + tmp.ufile("gate") + u"'\"";
  EXPECT_TRUE(WIN::ExecAndWait(static_cast<const WideChar*>(nullptr), line.c_str(), 1));
  worker.join();
}

TEST(CreateProcessForms, InformationFormLeavesTheHandlesToTheCaller) {
  std::u16string line = u"/bin/sh -c \"exit 4\"";
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(BTL::CreateProcessW(static_cast<WideChar*>(nullptr), line.data(), pi));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 4u);
  EXPECT_TRUE(CloseHandle(pi.hThread));
  EXPECT_TRUE(CloseHandle(pi.hProcess));

  char narrow[] = "/bin/true";
  PROCESS_INFORMATION pa{};
  ASSERT_TRUE(WIN::CreateProcessW(static_cast<const char*>(nullptr), narrow, pa));
  EXPECT_EQ(WaitForSingleObject(pa.hProcess, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(pa.hThread));
  EXPECT_TRUE(CloseHandle(pa.hProcess));

  std::u16string hidden = u"/bin/true";
  EXPECT_TRUE(WIN::CreateProcessW(static_cast<const WideChar*>(nullptr), hidden.data(), SW_HIDE));
  std::u16string missing = u"/nonexistent/x";
  EXPECT_FALSE(WIN::CreateProcessW(static_cast<const WideChar*>(nullptr), missing.data(), u"/", 1));
}

TEST(RestartApplication, StartsTheExecutableThroughTheShellAndTerminates) {
  QxTest::InstallTree tree;  // the error text comes from the product's folders
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("prog"), "#!/bin/sh\n");
  ::chmod(tmp.file("prog").c_str(), 0755);
  std::vector<std::vector<std::u16string>> launched;
  auto old = Win::SetShellLauncher([&](const std::vector<std::u16string>& argv, const std::u16string&) {
    launched.push_back(argv);
    return true;
  });
  UnicodeString exe = Application->ExeName();
  Application->SetExeName(tmp.ufile("prog"));
  BTL::RestartApplication();
  EXPECT_TRUE(Application->Terminated());
  Application->ResetTerminated();
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(UnicodeString(launched[0][0]), tmp.ufile("prog"));

  Application->SetExeName(tmp.ufile("missing"));
  try {
    BTL::RestartApplication();
    FAIL() << "no exception";
  } catch (const WIN::XWinError& e) {
    EXPECT_EQ(e.ErrorCode(), 2u);
    EXPECT_EQ(e.Source(), u"ShellExecute");
  }
  EXPECT_FALSE(Application->Terminated());
  Application->SetExeName(exe);
  Win::SetShellLauncher(old);
}

}  // namespace
