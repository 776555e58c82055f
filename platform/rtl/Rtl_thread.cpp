/*
 * Hands methods from other threads to the main thread: Synchronize queues a request and sleeps,
 * CheckSynchronize runs it and wakes the caller, and an exception travels back in the request.
 */
#include "platform/rtl/Rtl_thread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace System::Classes {

namespace {

// Set during static initialization, so the thread that loads this module counts as the main
// thread.
const std::thread::id kMainThread = std::this_thread::get_id();

struct Request {
  TThreadMethod method;
  std::exception_ptr error;
  bool done = false;
};

struct Queue {
  std::mutex m;
  std::condition_variable cv;
  std::deque<Request*> pending;
};

Queue& TheQueue() {
  static Queue* q = new Queue;  // never destroyed: workers may still wait at exit
  return *q;
}

std::atomic<TWakeMainThread> gWake{nullptr};

}  // namespace

void TThread::Synchronize(TThread*, TThreadMethod method) {
  if (!method) return;
  if (std::this_thread::get_id() == kMainThread) {
    method();
    return;
  }
  // Lives on the caller's stack; the queue may point to it because the caller stays until done is
  // set.
  Request r{method, nullptr, false};
  Queue& q = TheQueue();
  std::unique_lock<std::mutex> lock(q.m);
  q.pending.push_back(&r);
  if (TWakeMainThread wake = gWake.load()) {
    // Unlocked so that the callback may itself reach the queue.
    lock.unlock();
    wake();
    lock.lock();
  }
  q.cv.wait(lock, [&] { return r.done; });
  if (r.error) std::rethrow_exception(r.error);
}

void SetWakeMainThread(TWakeMainThread wake) { gWake.store(wake); }

bool CheckSynchronize() {
  if (std::this_thread::get_id() != kMainThread) return false;
  Queue& q = TheQueue();
  bool ran = false;
  for (;;) {
    Request* r;
    {
      std::lock_guard<std::mutex> lock(q.m);
      if (q.pending.empty()) break;
      r = q.pending.front();
      q.pending.pop_front();
    }
    try {
      r->method();
    } catch (...) {
      r->error = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(q.m);
      // From here the caller may return and destroy the request, so r is not touched again.
      r->done = true;
    }
    q.cv.notify_all();
    ran = true;
  }
  return ran;
}

}  // namespace System::Classes
