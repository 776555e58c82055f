/*
 * Runs the application object's services against the global Application, which must exist before
 * the tests start. The Synchronize tests check on which thread a handed-over method runs and where
 * its exception surfaces; the others compare handles and record help calls through a replaced
 * launcher. The help test puts the help file and the launcher back at its end, since the tests
 * share that one object.
 */
#include "platform/vcl/Vcl_application.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_thread.h"

namespace {

using System::Classes::TThread;
using System::Classes::TThreadMethod;

struct Target : System::TObject {
  std::thread::id ranOn;
  int calls = 0;
  void Run() {
    ranOn = std::this_thread::get_id();
    ++calls;
  }
  void Fail() { throw System::Sysutils::Exception(u"from the method"); }
};

TEST(Synchronize, WorkerWaitsForTheMainLoopAndGetsItsException) {
  Target t;
  std::atomic<bool> done{false};
  std::atomic<bool> caught{false};
  // The worker blocks inside Synchronize until the main thread runs the method, so the main thread
  // has to pump ProcessMessages first and join afterwards; joining straight away would leave both
  // waiting.
  std::thread worker([&] {
    TThread::Synchronize(nullptr, TThreadMethod(&t, &Target::Run));
    try {
      TThread::Synchronize(nullptr, TThreadMethod(&t, &Target::Fail));
    } catch (const System::Sysutils::Exception& e) {
      caught = e.Message == u"from the method";
    }
    // Set last, so the pumping loop does not stop while the second call still waits.
    done = true;
  });
  while (!done) Vcl::Forms::Application->ProcessMessages();
  worker.join();
  EXPECT_EQ(t.calls, 1);
  EXPECT_EQ(t.ranOn, std::this_thread::get_id());
  EXPECT_TRUE(caught);
}

TEST(Synchronize, OnTheMainThreadRunsAtOnceAndNullDoesNothing) {
  Target t;
  // No ProcessMessages follows: calls is already 1 when Synchronize returns.
  TThread::Synchronize(nullptr, TThreadMethod(&t, &Target::Run));
  EXPECT_EQ(t.calls, 1);
  TThread::Synchronize(nullptr, TThreadMethod());
  EXPECT_FALSE(System::Classes::CheckSynchronize());  // nothing queued
  EXPECT_TRUE(Vcl::Forms::IsMainThread());
  EXPECT_EQ(Vcl::Forms::MainThreadTid(), uint32_t(syscall(SYS_gettid)));
}

}  // namespace

TEST(ApplicationHandle, EachApplicationHasItsOwnNonNullHandle) {
  Vcl::Forms::TApplication other;
  ASSERT_NE(Vcl::Forms::Application, nullptr);
  EXPECT_NE(Vcl::Forms::Application->Handle(), nullptr);
  EXPECT_NE(other.Handle(), Vcl::Forms::Application->Handle());
}

#include "platform/vcl/Vcl_forms.h"

namespace {

// Help goes to the active form's help file when it names one, else to the application's.
TEST(ApplicationHelp, TheActiveFormsHelpFileComesFirst) {
  using Vcl::Forms::Application;
  using Calls = std::vector<std::pair<System::UnicodeString, intptr_t>>;
  Calls calls;
  Vcl::Forms::SetHelpLauncher([&](const System::UnicodeString& file, int, intptr_t data) {
    calls.emplace_back(file, data);
    return true;
  });
  const System::UnicodeString saved = Application->HelpFile();
  Application->SetHelpFile(u"/help/App.chm");
  {
    // plain names no help file, so App.chm applies again once it is the active form.
    Vcl::Forms::TForm own(nullptr), plain(nullptr);
    own.SetHelpFile(u"/help/Own.chm");
    own.Show();
    EXPECT_EQ(Application->CurrentHelpFile(), u"/help/Own.chm");
    Application->HelpContext(7);
    plain.Show();
    EXPECT_EQ(Application->CurrentHelpFile(), u"/help/App.chm");
    Application->HelpContext(8);
    plain.Hide();
    own.Hide();
  }
  Application->SetHelpFile(saved);
  // The launcher holds a reference to the local calls, so it must be gone before the test returns.
  Vcl::Forms::SetHelpLauncher(nullptr);
  EXPECT_EQ(calls, (Calls{{u"/help/Own.chm", 7}, {u"/help/App.chm", 8}}));
}

}  // namespace
