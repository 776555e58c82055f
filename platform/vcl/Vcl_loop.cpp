/*
 * Carries exceptions out of code that Qt calls and up to the loop that started it. Living runners
 * form a stack; Keep stores an exception in the top one, or in a single orphan slot that the next
 * runner empties. The loop's owner pumps events, looks at Stopped and calls Rethrow once Qt has
 * returned.
 */
#include "platform/vcl/Vcl_loop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>

#include <vector>

#include "platform/rtl/Rtl_exception.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/win/Win_timers.h"

namespace Vcl::Loop {

namespace {

std::vector<Runner*>& Runners() {
  // Allocated once and never deleted, so a runner that ends during static destruction still finds
  // the list.
  static auto* r = new std::vector<Runner*>;
  return *r;
}

std::exception_ptr& Orphan() {
  static std::exception_ptr e;
  return e;
}

}  // namespace

bool HaveWindowSystem() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr && Vcl::Forms::IsMainThread();
}

bool HaveDisplay() {
  if (!HaveWindowSystem()) return false;
  QString p = QGuiApplication::platformName();
  return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

void Keep(std::exception_ptr e) {
  if (!e) return;
  std::vector<Runner*>& r = Runners();
  if (r.empty()) {
    if (!Orphan()) Orphan() = e;
    return;
  }
  if (!r.back()->kept_) r.back()->kept_ = e;
  // A loop waiting for events would otherwise not notice the kept exception until the next event.
  WakeUp();
}

void HandleCallbackException(System::TObject* sender) {
  try {
    // Rethrows the exception being handled to sort it by type, hence the need for a surrounding
    // catch block.
    throw;
  } catch (System::Sysutils::Exception&) {
    try {
      if (Vcl::Forms::Application) Vcl::Forms::Application->HandleException(sender);
    } catch (...) {
      // The handler may throw as well; that exception is kept in place of the first.
      Keep(std::current_exception());
    }
  } catch (...) {
    Keep(std::current_exception());
  }
}

Runner::Runner() {
  Runners().push_back(this);
  if (Orphan()) {
    kept_ = Orphan();
    Orphan() = nullptr;
  }
}

Runner::~Runner() {
  std::vector<Runner*>& r = Runners();
  std::erase(r, this);
  if (kept_ && !r.empty() && !r.back()->kept_) r.back()->kept_ = kept_;  // not rethrown: the outer one gets it
}

void Runner::Rethrow() {
  if (!kept_) return;
  std::exception_ptr e = kept_;
  // Cleared before the throw, or the destructor would pass the same exception on to the outer
  // runner too.
  kept_ = nullptr;
  std::rethrow_exception(e);
}

void ProcessQtEvents(bool waitForMore) {
  if (!HaveWindowSystem()) return;
  QCoreApplication::processEvents(waitForMore ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents
                                              : QEventLoop::AllEvents);
  // Windows timers come due on the platform clock (a manual one too), not on Qt's.
  Win::FireDueTimers();
}

void WakeUp() {
  if (QCoreApplication::instance())
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
      d->wakeUp();
}

}  // namespace Vcl::Loop
