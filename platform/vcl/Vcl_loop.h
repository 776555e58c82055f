// The message loop's rules for code that Qt calls (event handlers, slots, timers, posted
// messages): no exception crosses Qt's event dispatch.
//  - An Exception goes to Application->HandleException (shown; the loop goes on).
//  - Any other exception (EProgressException and every non-Exception) is kept by the
//    innermost loop runner (ProcessMessages, a modal loop, a UI driver action), which stops
//    and rethrows it once Qt has returned. The first one kept wins.
// Runners are created on the main thread only.
#pragma once

#include <exception>
#include <utility>

#include "platform/rtl/Rtl_object.h"

namespace Vcl::Loop {

// A QApplication exists and this is the main thread.
PLATFORM_API bool HaveWindowSystem();
// The window system shows windows to a person (not the offscreen or minimal platform).
PLATFORM_API bool HaveDisplay();

// Called inside a catch block of code that Qt called: applies the rules above.
PLATFORM_API void HandleCallbackException(System::TObject* sender);

template <class F>
void Guarded(System::TObject* sender, F&& f) {
  try {
    std::forward<F>(f)();
  } catch (...) {
    HandleCallbackException(sender);
  }
}

// One loop run: while it lives, exceptions kept by Guarded go to it.
class PLATFORM_API Runner {
 public:
  Runner();
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;
  // An exception is waiting: the loop should stop.
  bool Stopped() const { return static_cast<bool>(kept_); }
  // Rethrows the kept exception, if any.
  void Rethrow();

 private:
  friend void Keep(std::exception_ptr e);
  std::exception_ptr kept_;
};

// Keeps a non-Exception for the innermost runner (outside any runner: for the next one).
PLATFORM_API void Keep(std::exception_ptr e);

// Runs Qt's pending events once, then the Windows timers that are due (nothing without a
// window system).
PLATFORM_API void ProcessQtEvents(bool waitForMore = false);
// Wakes a loop that waits for events.
PLATFORM_API void WakeUp();

}  // namespace Vcl::Loop
