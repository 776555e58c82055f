#include "platform/win/Win_copydata.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_string.h"
#include "platform/rtl/Rtl_thread.h"
#include "platform/vcl/Vcl_application.h"

namespace {

std::u16string Unique(const char* tag) {
  return System::CodePage::Utf8ToUtf16(std::string("*QxWindow-") + tag + "-" + std::to_string(::getpid()) + "*");
}

LRESULT Send(HWND w, const std::string& text, ULONG_PTR tag = 0xFFFFFFFF) {
  COPYDATASTRUCT cds;
  cds.dwData = tag;
  cds.cbData = DWORD(text.size());
  cds.lpData = const_cast<char*>(text.data());
  return SendMessageA(w, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

TEST(MessageWindow, AnotherProcessSendsAndGetsTheReply) {
  std::u16string title = Unique("x");
  std::string received;
  // The child is forked before the window exists (it would inherit the window's entry) and
  // waits on the pipe until it does.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    char c;
    ::close(ready[1]);
    if (::read(ready[0], &c, 1) != 1) _exit(4);
    HWND remote = FindWindowW(nullptr, title.c_str());
    if (!remote) _exit(2);
    _exit(Send(remote, "hello") == 51 ? 0 : 3);
  }
  ::close(ready[0]);
  HWND w = Win::CreateMessageWindow(title, [&](const COPYDATASTRUCT& d) -> LRESULT {
    EXPECT_EQ(std::this_thread::get_id(), Vcl::Forms::MainThreadID());
    received.assign(static_cast<const char*>(d.lpData), d.cbData);
    return LRESULT(d.cbData) * 10 + LRESULT(d.dwData == 0xFFFFFFFF);
  });
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Win::CreateMessageWindow(title, nullptr), nullptr);  // the title is taken
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

  ASSERT_EQ(::write(ready[1], "r", 1), 1);
  ::close(ready[1]);
  int status = 0;
  // Serve the main-thread queue until the child has its answer.
  while (::waitpid(pid, &status, WNOHANG) == 0)
    if (!System::Classes::CheckSynchronize()) std::this_thread::yield();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(received, "hello");

  // A window of this process is called directly.
  EXPECT_EQ(FindWindowW(nullptr, title.c_str()), w);
  EXPECT_EQ(Send(w, "abc", 1), 30);
  EXPECT_EQ(SendMessageA(w, 0x10, 0, 0), 0);

  Win::DestroyMessageWindow(w);
  EXPECT_EQ(FindWindowW(nullptr, title.c_str()), nullptr);
  EXPECT_EQ(Send(w, "late"), 0);
}

TEST(MessageWindow, AStaleSocketIsReplaced) {
  std::u16string title = Unique("stale");
  pid_t pid = ::fork();
  if (pid == 0) {
    // Creates the window and ends without closing it.
    _exit(Win::CreateMessageWindow(title, nullptr) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(FindWindowW(nullptr, title.c_str()), nullptr);
  HWND w = Win::CreateMessageWindow(title, nullptr);
  EXPECT_NE(w, nullptr);
  Win::DestroyMessageWindow(w);
}

}  // namespace
