// Threads reach the main (UI) thread only through TThread::Synchronize: the method is queued,
// the caller waits until the main thread has run it in CheckSynchronize (which
// Application->ProcessMessages and the modal loops call), and an exception of the method is
// raised again in the caller. On the main thread the method runs at once.
#pragma once

#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_object.h"

namespace System::Classes {

class PLATFORM_API TThread : public System::TObject {
  PLATFORM_CLASS(TThread, System::TObject, "TThread")
 public:
  // The thread object is not used (null for a caller that is no TThread).
  static void Synchronize(TThread* thread, TThreadMethod method);
};

// Runs the methods queued by other threads; on the main thread only (elsewhere it does
// nothing). True when it ran any.
PLATFORM_API bool CheckSynchronize();

// Called (on the queuing thread) each time a method is queued, so that a main thread waiting
// in an event loop wakes up and runs CheckSynchronize. Null: nobody is told.
using TWakeMainThread = void (*)();
PLATFORM_API void SetWakeMainThread(TWakeMainThread wake);

}  // namespace System::Classes
