/*
 * Translates Qt events arriving at a control's widget into the control's own handlers and window
 * messages. Event is the entry for input, focus, window and drag events; it runs the control's
 * handlers first or after Qt's default handling, depending on the event. Paint sends WM_PAINT and
 * keeps a context on a stack, where DefaultPaint, BeginPaint and EndPaint find the painter to use.
 * Handlers can destroy the widget they run for, so code here watches it with a QPointer, and
 * DeleteWidget postpones deletion while an event is being dispatched.
 */
#include "platform/vcl/Vcl_widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <vector>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/win/Win_drop.h"

namespace Vcl::Detail {

using namespace Vcl::Controls;
using System::Classes::TShiftState;
using Vcl::Forms::TCustomForm;
using Vcl::Loop::Guarded;

namespace {

// The control a mouse button went down on (it clicks when the button comes up over it).
const TControl* gPressed = nullptr;

// Other buttons, such as the side buttons, are reported as left, but they never click: the release
// code tests Qt's own button value.
TMouseButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
  }
}

// Switching windows or opening a popup moves Qt's focus without the user leaving the control, so
// such changes run no enter or exit handlers.
bool IsUserFocusChange(Qt::FocusReason r) {
  return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

// Picks the control the event belongs to (a captured graphic child, the child under the pointer,
// or c itself) and calls its handlers. True means the event must not go on to Qt's default
// handling, either because it was taken or because the widget is gone.
bool MouseEvent(TWinControl* c, QWidget* w, QMouseEvent* m, WidgetLink* link) {
  QPointer<QWidget> alive(w);
  QPoint pos = m->position().toPoint();
  // On a release Qt's buttons() no longer holds the button that came up, so button() is added to
  // keep it in the shift state.
  TShiftState shift = ShiftStateOf(int(m->modifiers()), int(m->buttons() | m->button()));
  TControl* target = c;
  int x = pos.x(), y = pos.y();
  // The form's window outside its client area (the menu bar) is Qt's.
  if (!c->Parent() && w == c->QtWidget() && c->QtClientWidget() != w) return false;
  // A pressed graphic child that captures the mouse keeps the moves and the release until
  // the button comes up, wherever the pointer goes.
  auto* captured = const_cast<TControl*>(gPressed);
  const bool held = (m->type() == QEvent::MouseMove && m->buttons() != Qt::NoButton) ||
                    m->type() == QEvent::MouseButtonRelease;
  // Windowed children are excluded because the coordinates here are those of c's widget, and only
  // a graphic child of c is reached by subtracting its Left and Top.
  if (link->routesMouse && held && captured && captured->Parent() == c &&
      captured->ControlStyle().Contains(csCaptureMouse) && !dynamic_cast<TWinControl*>(captured)) {
    target = captured;
    x -= captured->Left();
    y -= captured->Top();
  } else if (link->routesMouse) {
    if (TControl* g = c->ControlAtPos(TPoint(pos.x(), pos.y()), false)) {
      target = g;
      x -= g->Left();
      y -= g->Top();
    }
  }
  // Right and bottom edges are outside. A captured child at Left 10 with the pointer at 4 gets x =
  // -6, so a release there does not click.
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
        // The double click handler runs before the second MouseDown and may destroy the widget,
        // hence the check between them.
        WidgetBridge::DblClick(target);
        if (alive) WidgetBridge::MouseDown(target, ButtonOf(m->button()), shift, x, y);
      });
      break;
    case QEvent::MouseButtonRelease: {
      // Decided before the handlers run, and the pressed control is cleared before them too, so a
      // MouseUp or Click handler that runs a nested loop starts with nothing pressed.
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
  // A button event that a graphic child took stays here: passed on to the parent widget it
  // would make that the pressed control, and the child's release would click nothing.
  return !alive || (target != c && m->type() != QEvent::MouseMove);
}

}  // namespace

WidgetLink::~WidgetLink() = default;

// Number of WidgetBridge::Event calls now on the stack; above zero, a widget may still be in use
// by a caller further up.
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

// Deletes at once outside event dispatch. Inside it the widget may be the one whose event is being
// handled, so it is only hidden, detached and queued for FlushDeletedWidgets.
void DeleteWidget(QWidget* widget) {
  if (!widget) return;
  if (DispatchDepth() == 0) {
    delete widget;
    return;
  }
  widget->hide();
  // Without a parent it is not destroyed along with the old parent, which may go before the queue
  // is flushed.
  widget->setParent(nullptr);
  Doomed().emplace_back(widget);
}

void FlushDeletedWidgets() {
  if (DispatchDepth() > 0 || Doomed().empty()) return;
  std::vector<QPointer<QWidget>> v;
  // The list is emptied before deleting, because a destructor can lead to another DeleteWidget
  // call, and growing the list during the loop would invalidate it. Widgets already destroyed
  // elsewhere read as null, which delete ignores.
  v.swap(Doomed());
  for (QPointer<QWidget>& w : v) delete w.data();
}

// Must be called before a control is destroyed: MouseEvent dereferences the pressed control on the
// next held move or release.
void ForgetControl(const TControl* control) {
  if (gPressed == control) gPressed = nullptr;
}

// Climbs from an inner widget to the nearest ancestor linked to a control, so a part of a compound
// widget resolves to its owner; null when no ancestor is linked.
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

// Offers the key to the form's preview, its shortcuts, its dialog keys and finally the control,
// stopping at the first that takes it. A handler takes a key by setting it to 0; since key is a
// reference, a replaced value is what the later steps see.
bool WidgetBridge::KeyDown(TWinControl* c, WORD& key, TShiftState shift) {
  TCustomForm* form = Vcl::Forms::GetParentForm(c);
  if (form && form != c && form->KeyPreview()) {
    static_cast<TWinControl*>(form)->KeyDown(key, shift);
    if (key == 0) return true;
  }
  if (form && form->IsShortCut(key, shift)) return true;
  // Return and Escape reach the form's dialog handling only when the control does not want them
  // for itself.
  if ((key == VK_RETURN || key == VK_ESCAPE) && !c->WantsKey(key) && form && form->DialogKey(key, shift)) return true;
  c->KeyDown(key, shift);
  return key == 0;
}

// Same preview order and zero convention as KeyDown, without shortcuts or dialog keys; a changed
// character goes back to the caller.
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

namespace {

// A paint event being handled: WM_PAINT went to the control.
struct PaintContext {
  TWinControl* control;
  QWidget* widget;
  bool paintsItself;
  // Borrowed from Paint's caller, so it is valid only while that Paint call is running.
  const std::function<void()>* base;
  QPainter* dc = nullptr;   // the bridge's painter (controls that paint themselves)
  QPainter* own = nullptr;  // BeginPaint's painter
};

// Holds pointers to locals of the Paint calls in progress; a paint can start inside another, so
// the innermost is last.
std::vector<PaintContext*>& PaintStack() {
  static std::vector<PaintContext*> stack;
  return stack;
}

PaintContext* PaintContextOf(const TWinControl* c) {
  auto& stack = PaintStack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if ((*it)->control == c) return *it;
  return nullptr;
}

// Full names of the local files in a drag. Other URLs are skipped, so a drag of web links alone
// gives an empty list and is treated as a drag without files.
std::vector<std::u16string> LocalFiles(const QMimeData* data) {
  std::vector<std::u16string> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    QString f = url.toLocalFile();
    files.emplace_back(reinterpret_cast<const char16_t*>(f.utf16()), size_t(f.size()));
  }
  return files;
}

// The control a drag inside the program came from; null for another program's drag.
TControl* DragSource(const QDropEvent* d) {
  auto* w = qobject_cast<QWidget*>(d->source());
  return w ? ControlOfWidget(w) : nullptr;
}

}  // namespace

// Publishes a context, then sends WM_PAINT. A control that paints itself gets an open painter in
// WParam; for the others WParam is 0, and either the handler calls BeginPaint or DefaultPaint runs
// base, Qt's own painting.
void WidgetBridge::Paint(TWinControl* c, QWidget* w, bool paintsItself, const std::function<void()>& base) {
  PaintContext ctx{c, w, paintsItself, &base};
  PaintStack().push_back(&ctx);
  // Runs on every way out: it ends a painter left over from a BeginPaint without EndPaint and
  // takes the context off the stack before it dies.
  struct Pop {
    PaintContext& ctx;
    ~Pop() {
      delete ctx.own;
      std::erase(PaintStack(), &ctx);
    }
  } pop{ctx};
  if (paintsItself) {
    QPainter p(w);
    ctx.dc = &p;
    Guarded(c, [&] { c->Perform(WM_PAINT, WPARAM(reinterpret_cast<uintptr_t>(&p)), 0); });
    // The painter ends with this block while the context lives on a little longer, so the pointer
    // must not stay behind.
    ctx.dc = nullptr;
  } else {
    Guarded(c, [&] { c->Perform(WM_PAINT, 0, 0); });
  }
}

// Draws with the painter in WParam if there is one, else with the current paint's. For a control
// that does not paint itself it runs Qt's painting instead. Without a painter or a paint in
// progress it does nothing.
void WidgetBridge::DefaultPaint(TWinControl* c, Winapi::Messages::TMessage& m) {
  auto PaintControl = [](TWinControl* c, QWidget* w, QPainter* p) {
    c->PaintWindow(p);
    const QRect r = p->clipBoundingRect().toAlignedRect();
    // An empty rectangle means no clip is set, so the whole widget is used. QRect's right() is
    // left + width - 1: left 10 and width 20 give 29, and adding 1 makes the exclusive edge 30.
    TRect clip = r.isEmpty() ? TRect(0, 0, w->width(), w->height()) : TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    c->PaintGraphicChildren(p, clip);
  };
  PaintContext* ctx = PaintContextOf(c);
  if (m.WParam) {
    if (QWidget* w = ctx ? ctx->widget : c->QtWidget()) PaintControl(c, w, reinterpret_cast<QPainter*>(m.WParam));
    return;
  }
  if (!ctx) return;
  if (ctx->paintsItself) {
    if (ctx->dc || ctx->own) {
      PaintControl(c, ctx->widget, ctx->dc ? ctx->dc : ctx->own);
    } else {
      QPainter p(ctx->widget);
      PaintControl(c, ctx->widget, &p);
    }
    return;
  }
  // Between BeginPaint and EndPaint a painter is already open on the widget, and Qt allows only
  // one at a time, so its own painting is left out then.
  if (!ctx->own) (*ctx->base)();
}

bool WidgetBridge::AcceptsFiles(const TWinControl* c) { return c->acceptsFiles_; }

void WidgetBridge::SetAcceptsFiles(TWinControl* c, bool accept) {
  c->acceptsFiles_ = accept;
  // Turning acceptance off leaves the widget open to drops, since drags without files are still
  // offered to DragOver. Without a widget only the flag is kept.
  if (QWidget* w = c->QtWidget(); w && accept) w->setAcceptDrops(true);
}

// Returns what QWidget::event would: true when handled. base is Qt's default handling, and the
// code here decides whether it runs before the handlers, after them or not at all.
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
      // Qt uses the same key code for the main and the keypad plus, minus and slash; only the
      // modifier tells them apart.
      if (k->modifiers() & Qt::KeypadModifier) {
        if (k->key() == Qt::Key_Plus) key = VK_ADD;
        if (k->key() == Qt::Key_Minus) key = VK_SUBTRACT;
        if (k->key() == Qt::Key_Slash) key = VK_DIVIDE;
      }
      TShiftState shift = ShiftStateOf(int(k->modifiers()));
      bool used = false;
      // A key without a virtual key code skips KeyDown, but its text still goes through KeyPress
      // below.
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
        // Qt's event cannot be edited in place, so a new one carries the replaced character: if a
        // handler turns "a" into "A", the widget receives the text "A" with the original key code.
        if (ch != before) {
          QKeyEvent changed(k->type(), k->key(), k->modifiers(), QString(QChar(ch)), k->isAutoRepeat(), k->count());
          base(&changed);
          e->accept();
          return true;
        }
      }
      base(e);
      // An ignored key event would travel on to the parent widget and run the handlers again for
      // the parent control.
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
      // Set before the enter handlers run, so they already see this control as the form's active
      // one.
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
        // Ignoring the event keeps Qt from closing the window by itself; SystemClose decides what
        // happens to the form.
        e->ignore();
        Guarded(form, [&] { form->SystemClose(); });
        return true;
      }
      return base(e);
    }
    case QEvent::Resize:
    case QEvent::Move: {
      bool r = base(e);
      // Only a top-level window takes its bounds from Qt, and only when they differ, so a move the
      // control made itself is not reported back to it. Events during recreation of the window are
      // left out.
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
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* d = static_cast<QDropEvent*>(e);
      // Files for a control that accepts them are taken without asking DragOver.
      if (!c->acceptsFiles_ || LocalFiles(d->mimeData()).empty()) {
        // Another drag: the control decides.
        const QPoint at = d->position().toPoint();
        bool accept = false;
        Guarded(c, [&] {
          c->DragOver(DragSource(d), at.x(), at.y(),
                      e->type() == QEvent::DragEnter ? Vcl::Controls::dsDragEnter : Vcl::Controls::dsDragMove, accept);
        });
        if (!alive) return true;
        if (!accept) return base(e);
      }
      d->acceptProposedAction();
      return true;
    }
    case QEvent::DragLeave: {
      // A leave event carries no position, so the cursor's is used.
      const QPoint at = w->mapFromGlobal(QCursor::pos());
      bool accept = false;
      Guarded(c, [&] { c->DragOver(nullptr, at.x(), at.y(), Vcl::Controls::dsDragLeave, accept); });
      if (!alive) return true;
      return base(e);
    }
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(e);
      std::vector<std::u16string> files = c->acceptsFiles_ ? LocalFiles(d->mimeData()) : std::vector<std::u16string>();
      // DragOver is not asked again here: Qt delivers a drop only after the preceding drag move
      // was accepted.
      if (files.empty()) {
        const QPoint at = d->position().toPoint();
        d->acceptProposedAction();
        Guarded(c, [&] { c->DragDrop(DragSource(d), at.x(), at.y()); });
        return true;
      }
      d->acceptProposedAction();
      HDROP drop = Win::CreateDropHandle(files);
      Guarded(c, [&] { c->Perform(WM_DROPFILES, WPARAM(reinterpret_cast<uintptr_t>(drop)), 0); });
      // A WM_DROPFILES handler usually calls DragFinish itself; the handle is released here only
      // if it is still live.
      if (Win::IsDropHandle(drop)) DragFinish(drop);
      return true;
    }
    default: return base(e);
  }
}

}  // namespace Vcl::Detail

// Works only while a paint of this control is in progress and gives null otherwise. The HDC is
// really a QPainter pointer: the one Paint opened, or one created here and reused by further calls
// until EndPaint.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  using namespace Vcl::Detail;
  TWinControl* c = Vcl::Controls::FindControl(window);
  PaintContext* ctx = c ? PaintContextOf(c) : nullptr;
  if (!ctx) return nullptr;
  QPainter* p = ctx->dc;
  System::Types::TRect client = c->ClientRect();
  if (!p) {
    if (!ctx->own) {
      ctx->own = new QPainter(ctx->widget);
      // A line edit's frame is the window's; the handler paints inside it.
      if (auto* edit = qobject_cast<QLineEdit*>(ctx->widget); edit && edit->hasFrame()) {
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.rect = edit->rect();
        frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
        frame.midLineWidth = 0;
        frame.state |= QStyle::State_Sunken;
        edit->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, ctx->own, edit);
        // Centres the client area inside the frame: an edit 100 wide with a client width of 96 is
        // shifted by 2. The clip comes after the shift, so it is in client coordinates and
        // protects the frame.
        int dx = (edit->width() - client.Width()) / 2, dy = (edit->height() - client.Height()) / 2;
        ctx->own->translate(dx, dy);
        ctx->own->setClipRect(QRect(0, 0, client.Width(), client.Height()));
      }
    }
    p = ctx->own;
  }
  if (paint) {
    paint->hdc = reinterpret_cast<HDC>(p);
    paint->fErase = FALSE;
    // The whole client area is reported, not just the part that needs repainting.
    paint->rcPaint = client;
  }
  return reinterpret_cast<HDC>(p);
}

// Ends only a painter that BeginPaint created; one opened by Paint stays open until the message
// returns. Afterwards DefaultPaint may run Qt's painting again.
BOOL EndPaint(HWND window, const PAINTSTRUCT*) {
  using namespace Vcl::Detail;
  TWinControl* c = Vcl::Controls::FindControl(window);
  PaintContext* ctx = c ? PaintContextOf(c) : nullptr;
  if (!ctx) return FALSE;
  delete ctx->own;
  ctx->own = nullptr;
  return TRUE;
}
