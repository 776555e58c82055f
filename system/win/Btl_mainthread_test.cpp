#include "system/win/Btl_mainthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct Counter : TObject {
  std::atomic<int> calls{0};
  bool onMain = false;
  void Run() {
    ++calls;
    onMain = BTL::IsTheCurrentThreadTheMainThread();
  }
  void Fail() { throw Exception(u"failed on the main thread"); }
};

TEST(MainThread, DirectOnTheMainThreadWithoutMessageProcessing) {
  EXPECT_TRUE(BTL::IsTheCurrentThreadTheMainThread());
  Counter c;
  BTL::SynchronizeWithMainThread(TThreadMethod(&c, &Counter::Run));
  EXPECT_EQ(c.calls, 1);
  EXPECT_TRUE(c.onMain);
  BTL::SynchronizeWithMainThread(TThreadMethod());  // unassigned: nothing
  EXPECT_FALSE(System::Classes::CheckSynchronize());
}

TEST(MainThread, WorkerWaitsForTheMessageLoop) {
  Counter c;
  std::atomic<bool> done{false}, workerIsMain{true}, afterRun{false};
  UnicodeString error;
  std::thread worker([&] {
    workerIsMain = BTL::IsTheCurrentThreadTheMainThread();
    BTL::SynchronizeWithMainThread(TThreadMethod(&c, &Counter::Run));
    afterRun = c.calls == 1;  // the call returns only after the method ran
    BTL::SynchronizeWithMainThread(TThreadMethod());
    try {
      BTL::SynchronizeWithMainThread(TThreadMethod(&c, &Counter::Fail));
    } catch (const Exception& e) {
      error = e.Message;
    }
    done = true;
  });
  while (!done) Application->ProcessMessages();
  worker.join();
  EXPECT_FALSE(workerIsMain);
  EXPECT_TRUE(afterRun);
  EXPECT_TRUE(c.onMain);
  EXPECT_EQ(error, UnicodeString(u"failed on the main thread"));
}

}  // namespace
