#include "platform/vcl/Vcl_messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <mutex>

#include "platform/rtl/Rtl_thread.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_loop.h"

namespace {

const QEvent::Type kPostedMessage = QEvent::Type(QEvent::User + 0x4D53);

class PostedMessage : public QEvent {
 public:
  PostedMessage(HWND h, UINT m, WPARAM w, LPARAM l) : QEvent(kPostedMessage), hwnd(h), msg(m), wParam(w), lParam(l) {}
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Delivers posted messages on the main thread, from Qt's event queue (in posting order).
class Postbox : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != kPostedMessage) return QObject::event(e);
    auto* p = static_cast<PostedMessage*>(e);
    if (Vcl::Controls::TWinControl* c = Vcl::Controls::FindControl(p->hwnd))
      Vcl::Loop::Guarded(c, [&] { c->Perform(p->msg, p->wParam, p->lParam); });
    return true;
  }
};

Postbox* ThePostbox() {
  static std::mutex lock;
  static Postbox* box = nullptr;
  std::lock_guard<std::mutex> guard(lock);
  if (!box && QCoreApplication::instance()) {
    box = new Postbox;
    box->moveToThread(QCoreApplication::instance()->thread());
  }
  return box;
}

struct SentMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  void Run() {
    if (Vcl::Controls::TWinControl* c = Vcl::Controls::FindControl(hwnd)) result = c->Perform(msg, wParam, lParam);
  }
};

}  // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Vcl::Controls::FindControl(window)) return 0;
  SentMessage m{window, message, wParam, lParam};
  if (Vcl::Forms::IsMainThread())
    m.Run();
  else
    System::Classes::TThread::Synchronize(nullptr, System::Classes::TThreadMethod(&m, &SentMessage::Run));
  return m.result;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Postbox* box = Vcl::Controls::FindControl(window) ? ThePostbox() : nullptr;
  if (!box) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  QCoreApplication::postEvent(box, new PostedMessage(window, message, wParam, lParam));
  return TRUE;
}

BOOL IsWindow(HWND window) { return Vcl::Controls::FindControl(window) ? TRUE : FALSE; }
