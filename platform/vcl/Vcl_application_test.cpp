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
  std::thread worker([&] {
    TThread::Synchronize(nullptr, TThreadMethod(&t, &Target::Run));
    try {
      TThread::Synchronize(nullptr, TThreadMethod(&t, &Target::Fail));
    } catch (const System::Sysutils::Exception& e) {
      caught = e.Message == u"from the method";
    }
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
