// Inside the layer: the Qt widgets of the windowed controls and the bridge that turns their
// events into the controls' VCL events. Every widget of a control derives from WidgetLink,
// which points back at its control until the control lets the widget go.
#pragma once

#include <QEvent>
#include <QWidget>

#include <functional>
#include <utility>

#include "platform/vcl/Vcl_controls.h"

namespace Vcl::Detail {

using Vcl::Controls::TWinControl;

class PLATFORM_API WidgetLink {
 public:
  virtual ~WidgetLink();
  TWinControl* control = nullptr;
  // The control paints the widget (PaintWindow) instead of Qt's own painting.
  bool paintsItself = false;
  // The widget's mouse presses reach the control as MouseDown/MouseUp (and Click for
  // controls that click from the mouse); native widgets report clicks by their signals.
  bool routesMouse = true;
};

PLATFORM_API Qt::CursorShape CursorShapeOf(System::Uitypes::TCursor cursor);
// A control is going away: the bridge forgets it (a mouse press on it, ...).
PLATFORM_API void ForgetControl(const Vcl::Controls::TControl* control);

// How deep the bridge is in Qt's event dispatch now (a widget is not deleted while Qt
// still delivers an event to it: it is hidden and deleted later).
PLATFORM_API int& DispatchDepth();
// Hides the widget and deletes it once the bridge is out of Qt's dispatch (at once when it is).
PLATFORM_API void DeleteWidget(QWidget* widget);
// Deletes the widgets left for later, when the bridge is out of Qt's dispatch.
PLATFORM_API void FlushDeletedWidgets();

// The control behind a widget (the widget itself or the nearest ancestor of ours); null when none.
PLATFORM_API TWinControl* ControlOfWidget(const QWidget* widget);

class PLATFORM_API WidgetBridge {
 public:
  // Handles a Qt event for the control; calls base for Qt's own handling where it applies.
  static bool Event(TWinControl* control, QWidget* widget, QEvent* event, const std::function<bool(QEvent*)>& base);
  // The widget's paint event as WM_PAINT to the control (see BeginPaint); base is Qt's painting.
  static void Paint(TWinControl* control, QWidget* widget, bool paintsItself, const std::function<void()>& base);
  // WM_PAINT reaching TWinControl::DefaultHandler: the control's own or Qt's painting.
  static void DefaultPaint(TWinControl* control, Winapi::Messages::TMessage& message);
  static bool AcceptsFiles(const TWinControl* control);
  static void SetAcceptsFiles(TWinControl* control, bool accept);
  // Keys as the VCL sees them (form preview, menu short-cuts, dialog keys, the control):
  // true when they are used up.
  static bool KeyDown(TWinControl* control, WORD& key, System::Classes::TShiftState shift);
  static bool KeyPress(TWinControl* control, System::WideChar& key);
  static bool KeyUp(TWinControl* control, WORD& key, System::Classes::TShiftState shift);
  static void MouseDown(Vcl::Controls::TControl* c, Vcl::Controls::TMouseButton b, System::Classes::TShiftState s,
                        int x, int y);
  static void MouseUp(Vcl::Controls::TControl* c, Vcl::Controls::TMouseButton b, System::Classes::TShiftState s,
                      int x, int y);
  static void MouseMove(Vcl::Controls::TControl* c, System::Classes::TShiftState s, int x, int y);
  static void DblClick(Vcl::Controls::TControl* c);
  static bool ClicksFromMouse(const Vcl::Controls::TControl* c);
  // The window styles the control is created with.
  static Vcl::Controls::TCreateParams CreateParamsOf(TWinControl* c);
};

template <class Base>
class VclWidget : public Base, public WidgetLink {
 public:
  template <class... A>
  explicit VclWidget(TWinControl* c, A&&... args) : Base(std::forward<A>(args)...) {
    control = c;
  }

 protected:
  bool event(QEvent* e) override {
    if (!control) return Base::event(e);
    return WidgetBridge::Event(control, this, e, [this](QEvent* ev) { return Base::event(ev); });
  }
  void paintEvent(QPaintEvent* e) override {
    if (control)
      WidgetBridge::Paint(control, this, paintsItself, [this, e] { Base::paintEvent(e); });
    else
      Base::paintEvent(e);
  }
};

// The text types of the two libraries.
inline QString Q(const System::UnicodeString& s) { return QString::fromUtf16(s.c_str(), s.Length()); }
inline System::UnicodeString U(const QString& s) {
  return System::UnicodeString(reinterpret_cast<const char16_t*>(s.utf16()), int(s.size()));
}

}  // namespace Vcl::Detail
