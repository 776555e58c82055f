#include "system/win/Btl_mainthread.h"

namespace BTL {

bool IsTheCurrentThreadTheMainThread() { return GetCurrentThreadId() == Vcl::Forms::MainThreadTid(); }

void SynchronizeWithMainThread(TThreadMethod method) {
  if (!method.Assigned()) return;
  if (IsTheCurrentThreadTheMainThread()) {
    method();
    return;
  }
  TThread::Synchronize(nullptr, method);
}

}  // namespace BTL
