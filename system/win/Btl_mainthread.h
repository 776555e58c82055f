// Library code that may run on a worker thread reaches the user interface through these.
#pragma once

#include "platform/Platform.h"

namespace BTL {

bool IsTheCurrentThreadTheMainThread();
// Runs the method on the main thread: directly when the caller is there, otherwise through
// TThread::Synchronize (the caller waits until the main thread's message loop has run it;
// its exception comes back to the caller). An unassigned method does nothing.
void SynchronizeWithMainThread(TThreadMethod method);

}  // namespace BTL
