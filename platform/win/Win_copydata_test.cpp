#include "platform/win/Win_copydata.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_string.h"
#include "platform/rtl/Rtl_thread.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_messages.h"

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

// A child process that, once released, finds the window of that title and sends it text; it
// exits with 0 when the reply is the expected one. The child is forked before the window
// exists (it would inherit the window's entry) and waits on a pipe until it does.
class RemoteSender {
 public:
  // False when the pipe or the fork failed.
  bool Start(const std::u16string& title, const std::string& text, LRESULT expected) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
      char c;
      ::close(ready[1]);
      if (::read(ready[0], &c, 1) != 1) _exit(4);
      HWND remote = FindWindowW(nullptr, title.c_str());
      if (!remote) _exit(2);
      _exit(Send(remote, text) == expected ? 0 : 3);
    }
    ::close(ready[0]);
    release_ = ready[1];
    return pid_ > 0;
  }
  // Lets the child look for the window.
  bool Release() {
    bool ok = ::write(release_, "r", 1) == 1;
    ::close(release_);
    return ok;
  }
  // Calls serve until the child has ended; its wait status.
  template <class F>
  int Wait(F serve) {
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) serve();
    return status;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

TEST(MessageWindow, AnotherProcessSendsAndGetsTheReply) {
  std::u16string title = Unique("x");
  std::string received;
  RemoteSender child;
  ASSERT_TRUE(child.Start(title, "hello", 51));
  HWND w = Win::CreateMessageWindow(title, [&](const COPYDATASTRUCT& d) -> LRESULT {
    EXPECT_EQ(std::this_thread::get_id(), Vcl::Forms::MainThreadID());
    received.assign(static_cast<const char*>(d.lpData), d.cbData);
    return LRESULT(d.cbData) * 10 + LRESULT(d.dwData == 0xFFFFFFFF);
  });
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Win::CreateMessageWindow(title, nullptr), nullptr);  // the title is taken
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

  ASSERT_TRUE(child.Release());
  // Serve the main-thread queue until the child has its answer.
  int status = child.Wait([] {
    if (!System::Classes::CheckSynchronize()) std::this_thread::yield();
  });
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

// A form that takes WM_COPYDATA in its Dispatch, as a message-receiving dialog does.
class TReceiver : public Vcl::Forms::TForm {
  PLATFORM_COMPONENT_CLASS(TReceiver, Vcl::Forms::TForm, "TReceiver")
 public:
  explicit TReceiver(System::Classes::TComponent* owner) : TForm(owner) {}
  std::string got;
  std::thread::id ranOn;
  void Dispatch(void* message) override {
    auto& m = *static_cast<Winapi::Messages::TMessage*>(message);
    if (m.Msg != WM_COPYDATA) return TForm::Dispatch(message);
    auto& cd = reinterpret_cast<Winapi::Messages::TWMCopyData&>(m);
    got.assign(static_cast<const char*>(cd.CopyDataStruct->lpData), cd.CopyDataStruct->cbData);
    ranOn = std::this_thread::get_id();
    m.Result = 77;
  }
};

TEST(MessageWindow, AFormsDispatchGetsWmCopyDataFromAnotherProcess) {
  std::u16string title = Unique("form");
  RemoteSender child;
  ASSERT_TRUE(child.Start(title, "from afar", 77));
  TReceiver form(nullptr);
  form.SetCaption(System::UnicodeString(title.c_str()));
  HWND h = form.Handle();
  // The message window hands what it receives to the form's handle (on the main thread).
  HWND w = Win::CreateMessageWindow(title, [h](const COPYDATASTRUCT& d) {
    return SendMessageW(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&d));
  });
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(child.Release());
  int status = child.Wait([] { Vcl::Forms::Application->ProcessMessages(); });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(form.got, "from afar");
  EXPECT_EQ(form.ranOn, Vcl::Forms::MainThreadID());
  // In this process the form's handle takes the message directly, through SendMessageA too.
  form.got.clear();
  EXPECT_EQ(Send(h, "near"), 77);
  EXPECT_EQ(form.got, "near");
  Win::DestroyMessageWindow(w);
  EXPECT_EQ(FindWindowW(nullptr, title.c_str()), h);  // a realised form is a window of that title
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
}

}  // namespace
