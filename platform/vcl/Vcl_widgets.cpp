#include "platform/vcl/Vcl_widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>

#include <vector>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_menus.h"

namespace Vcl::Detail {

using namespace Vcl::Controls;
using System::Classes::TShiftState;
using Vcl::Forms::TCustomForm;
using Vcl::Loop::Guarded;

namespace {

// The control a mouse button went down on (it clicks when the button comes up over it).
const TControl* gPressed = nullptr;

TMouseButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
  }
}

bool IsUserFocusChange(Qt::FocusReason r) {
  return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

bool MouseEvent(TWinControl* c, QWidget* w, QMouseEvent* m, WidgetLink* link) {
  QPointer<QWidget> alive(w);
  QPoint pos = m->position().toPoint();
  TShiftState shift = ShiftStateOf(int(m->modifiers()), int(m->buttons() | m->button()));
  TControl* target = c;
  int x = pos.x(), y = pos.y();
  // The form's window outside its client area (the menu bar) is Qt's.
  if (!c->Parent() && w == c->QtWidget() && c->QtClientWidget() != w) return false;
  if (link->routesMouse) {
    if (TControl* g = c->ControlAtPos(TPoint(pos.x(), pos.y()), false)) {
      target = g;
      x -= g->Left();
      y -= g->Top();
    }
  }
  bool inside = x >= 0 && y >= 0 && x < target->Width() && y < target->Height();
  switch (m->type()) {
    case QEvent::MouseButtonPress:
      gPressed = target;
      Guarded(target, [&] { WidgetBridge::MouseDown(target, ButtonOf(m->button()), shift, x, y); });
      break;
    case QEvent::MouseButtonDblClick:
      shift << System::Classes::ssDouble;
      gPressed = target;
      Guarded(target, [&] {
        WidgetBridge::DblClick(target);
        if (alive) WidgetBridge::MouseDown(target, ButtonOf(m->button()), shift, x, y);
      });
      break;
    case QEvent::MouseButtonRelease: {
      bool clicks = gPressed == target && inside && m->button() == Qt::LeftButton;
      gPressed = nullptr;
      Guarded(target, [&] {
        WidgetBridge::MouseUp(target, ButtonOf(m->button()), shift, x, y);
        if (clicks && alive && WidgetBridge::ClicksFromMouse(target)) target->Click();
      });
      break;
    }
    case QEvent::MouseMove: Guarded(target, [&] { WidgetBridge::MouseMove(target, shift, x, y); }); break;
    default: break;
  }
  return !alive;
}

}  // namespace

WidgetLink::~WidgetLink() = default;

int& DispatchDepth() {
  static int depth = 0;
  return depth;
}

namespace {
std::vector<QPointer<QWidget>>& Doomed() {
  static auto* v = new std::vector<QPointer<QWidget>>;
  return *v;
}
}  // namespace

void DeleteWidget(QWidget* widget) {
  if (!widget) return;
  if (DispatchDepth() == 0) {
    delete widget;
    return;
  }
  widget->hide();
  widget->setParent(nullptr);
  Doomed().emplace_back(widget);
}

void FlushDeletedWidgets() {
  if (DispatchDepth() > 0 || Doomed().empty()) return;
  std::vector<QPointer<QWidget>> v;
  v.swap(Doomed());
  for (QPointer<QWidget>& w : v) delete w.data();
}

void ForgetControl(const TControl* control) {
  if (gPressed == control) gPressed = nullptr;
}

TWinControl* ControlOfWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (auto* link = dynamic_cast<const WidgetLink*>(w); link && link->control) return link->control;
  return nullptr;
}

void WidgetBridge::MouseDown(TControl* c, TMouseButton b, TShiftState s, int x, int y) { c->MouseDown(b, s, x, y); }
void WidgetBridge::MouseUp(TControl* c, TMouseButton b, TShiftState s, int x, int y) { c->MouseUp(b, s, x, y); }
void WidgetBridge::MouseMove(TControl* c, TShiftState s, int x, int y) { c->MouseMove(s, x, y); }
void WidgetBridge::DblClick(TControl* c) { c->DblClick(); }
bool WidgetBridge::ClicksFromMouse(const TControl* c) { return c->ClicksFromMouse(); }

bool WidgetBridge::KeyDown(TWinControl* c, WORD& key, TShiftState shift) {
  TCustomForm* form = Vcl::Forms::GetParentForm(c);
  if (form && form != c && form->KeyPreview()) {
    static_cast<TWinControl*>(form)->KeyDown(key, shift);
    if (key == 0) return true;
  }
  if (form && form->IsShortCut(key, shift)) return true;
  if ((key == VK_RETURN || key == VK_ESCAPE) && !c->WantsKey(key) && form && form->DialogKey(key, shift)) return true;
  c->KeyDown(key, shift);
  return key == 0;
}

bool WidgetBridge::KeyPress(TWinControl* c, System::WideChar& key) {
  TCustomForm* form = Vcl::Forms::GetParentForm(c);
  if (form && form != c && form->KeyPreview()) {
    static_cast<TWinControl*>(form)->KeyPress(key);
    if (key == 0) return true;
  }
  c->KeyPress(key);
  return key == 0;
}

bool WidgetBridge::KeyUp(TWinControl* c, WORD& key, TShiftState shift) {
  TCustomForm* form = Vcl::Forms::GetParentForm(c);
  if (form && form != c && form->KeyPreview()) {
    static_cast<TWinControl*>(form)->KeyUp(key, shift);
    if (key == 0) return true;
  }
  c->KeyUp(key, shift);
  return key == 0;
}

void WidgetBridge::Paint(TWinControl* c, QWidget* w) {
  QPainter p(w);
  Guarded(c, [&] { c->PaintWindow(&p); });
  const QRect r = p.clipBoundingRect().toAlignedRect();
  TRect clip = r.isEmpty() ? TRect(0, 0, w->width(), w->height()) : TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
  c->PaintGraphicChildren(&p, clip);
}

bool WidgetBridge::Event(TWinControl* c, QWidget* w, QEvent* e, const std::function<bool(QEvent*)>& base) {
  struct Depth {
    Depth() { ++DispatchDepth(); }
    ~Depth() { --DispatchDepth(); }
  } depth;
  QPointer<QWidget> alive(w);
  auto* link = dynamic_cast<WidgetLink*>(w);
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      WORD key = VirtualKeyOf(k->key());
      if (k->modifiers() & Qt::KeypadModifier) {
        if (k->key() == Qt::Key_Plus) key = VK_ADD;
        if (k->key() == Qt::Key_Minus) key = VK_SUBTRACT;
        if (k->key() == Qt::Key_Slash) key = VK_DIVIDE;
      }
      TShiftState shift = ShiftStateOf(int(k->modifiers()));
      bool used = false;
      if (key) Guarded(c, [&] { used = KeyDown(c, key, shift); });
      if (!alive) return true;
      if (used) {
        e->accept();
        return true;
      }
      QString text = k->text();
      if (!text.isEmpty()) {
        System::WideChar ch = text.at(0).unicode(), before = ch;
        bool usedChar = false;
        Guarded(c, [&] { usedChar = KeyPress(c, ch); });
        if (!alive) return true;
        if (usedChar) {
          e->accept();
          return true;
        }
        if (ch != before) {
          QKeyEvent changed(k->type(), k->key(), k->modifiers(), QString(QChar(ch)), k->isAutoRepeat(), k->count());
          base(&changed);
          e->accept();
          return true;
        }
      }
      base(e);
      e->accept();
      return true;
    }
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(e);
      WORD key = VirtualKeyOf(k->key());
      bool used = false;
      if (key) Guarded(c, [&] { used = KeyUp(c, key, ShiftStateOf(int(k->modifiers()))); });
      if (!alive) return true;
      if (!used) base(e);
      e->accept();
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      if (!c->Enabled()) return base(e);
      if (MouseEvent(c, w, static_cast<QMouseEvent*>(e), link)) return true;
      if (!alive) return true;
      return base(e);
    }
    case QEvent::FocusIn: {
      bool r = base(e);
      auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (!alive || !IsUserFocusChange(reason)) return r;
      if (TCustomForm* form = Vcl::Forms::GetParentForm(c); form && form != c) form->activeControl_ = c;
      Guarded(c, [&] {
        c->Perform(CM_ENTER);
        c->DoEnter();
      });
      return r;
    }
    case QEvent::FocusOut: {
      bool r = base(e);
      auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (!alive || !IsUserFocusChange(reason)) return r;
      Guarded(c, [&] {
        c->Perform(CM_EXIT);
        c->DoExit();
      });
      return r;
    }
    case QEvent::ContextMenu: {
      Vcl::Menus::TPopupMenu* menu = c->PopupMenu();
      if (!menu || !menu->AutoPopup()) return base(e);
      QPoint g = static_cast<QContextMenuEvent*>(e)->globalPos();
      Guarded(c, [&] {
        menu->SetPopupComponent(c);
        menu->Popup(g.x(), g.y());
      });
      return true;
    }
    case QEvent::Close: {
      if (auto* form = dynamic_cast<TCustomForm*>(c); form && w == c->QtWidget()) {
        e->ignore();
        Guarded(form, [&] { form->SystemClose(); });
        return true;
      }
      return base(e);
    }
    case QEvent::Resize:
    case QEvent::Move: {
      bool r = base(e);
      if (alive && !c->Parent() && w == c->QtWidget() && w->isWindow() && !c->inRecreate_) {
        QRect g = w->geometry();
        if (g.x() != c->Left() || g.y() != c->Top() || g.width() != c->Width() || g.height() != c->Height())
          Guarded(c, [&] { c->SetBoundsInternal(g.x(), g.y(), g.width(), g.height()); });
      }
      return r;
    }
    case QEvent::WindowActivate: {
      bool r = base(e);
      if (auto* form = dynamic_cast<TCustomForm*>(c); form && alive && w == c->QtWidget())
        Guarded(form, [&] { form->Activate(); });
      return r;
    }
    default: return base(e);
  }
}

}  // namespace Vcl::Detail
