/*
 * Carries window messages to controls and keeps the window styles that callers set. Every entry
 * point first turns the handle into a control with FindControl. A sent message runs on the main
 * thread while the caller waits, and a posted one travels as a Qt event to a single receiver
 * object there. Styles live in a map by handle, which holds just the windows that had a style set.
 */
#include "platform/vcl/Vcl_messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <map>
#include <mutex>

#include "platform/rtl/Rtl_thread.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_widgets.h"

namespace {

// Qt leaves the types from QEvent::User upwards to applications, so this one cannot be mistaken
// for a built-in event.
const QEvent::Type kPostedMessage = QEvent::Type(QEvent::User + 0x4D53);

// Keeps the handle and not the control, which may be gone by delivery. The parameters are plain
// numbers: data they point to must live until then.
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
    // Looked up again at delivery; when the control is gone the message is dropped, yet the event
    // still counts as handled.
    if (Vcl::Controls::TWinControl* c = Vcl::Controls::FindControl(p->hwnd))
      Vcl::Loop::Guarded(c, [&] { c->Perform(p->msg, p->wParam, p->lParam); });
    return true;
  }
};

// Made by the first post from whichever thread, hence the lock and the move to the application's
// thread. Without an application it returns null, and a later call tries again.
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
    // The control may vanish while another thread waits for its turn; result then stays 0.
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

// ---------------------------------------------------------------------------
// Window longs: the styles set through SetWindowLongW, per handle (a new window, a new handle).

namespace {

struct WindowLongs {
  DWORD style = 0;
  DWORD exStyle = 0;
};

std::map<HWND, WindowLongs>& SetLongs() {
  static std::map<HWND, WindowLongs> longs;
  return longs;
}

// Styles that were set win; otherwise CreateParams is asked afresh and nothing is stored.
WindowLongs LongsOf(HWND window, Vcl::Controls::TWinControl* c) {
  auto& longs = SetLongs();
  if (auto it = longs.find(window); it != longs.end()) return it->second;
  const Vcl::Controls::TCreateParams params = Vcl::Detail::WidgetBridge::CreateParamsOf(c);
  return WindowLongs{params.Style, params.ExStyle};
}

}  // namespace

Vcl::Controls::TCreateParams Vcl::Detail::WidgetBridge::CreateParamsOf(TWinControl* c) {
  Vcl::Controls::TCreateParams params;
  c->CreateParams(params);
  return params;
}

LONG GetWindowLongW(HWND window, int index) {
  Vcl::Controls::TWinControl* c = Vcl::Controls::FindControl(window);
  if (!c) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const WindowLongs l = LongsOf(window, c);
  if (index == GWL_STYLE) return LONG(l.style);
  if (index == GWL_EXSTYLE) return LONG(l.exStyle);
  return 0;
}

LONG SetWindowLongW(HWND window, int index, LONG value) {
  Vcl::Controls::TWinControl* c = Vcl::Controls::FindControl(window);
  if (!c) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (index != GWL_STYLE && index != GWL_EXSTYLE) return 0;
  auto& longs = SetLongs();
  // Drops the entries of handles that no longer belong to a control, so the map does not grow as
  // windows are recreated.
  std::erase_if(longs, [](const auto& entry) { return !Vcl::Controls::FindControl(entry.first); });
  WindowLongs l = LongsOf(window, c);
  // Refers into the local copy, so the map keeps the old styles while WM_STYLECHANGING runs.
  DWORD& slot = index == GWL_STYLE ? l.style : l.exStyle;
  STYLESTRUCT change{slot, DWORD(value)};
  const LPARAM arg = LPARAM(reinterpret_cast<intptr_t>(&change));
  c->Perform(WM_STYLECHANGING, WPARAM(intptr_t(index)), arg);
  slot = change.styleNew;
  // Stored before WM_STYLECHANGED, so a handler that calls GetWindowLongW already reads the new
  // style.
  longs[window] = l;
  c->Perform(WM_STYLECHANGED, WPARAM(intptr_t(index)), arg);
  return LONG(change.styleOld);
}
