/*
 * Implements forms, frames, data modules and the screen object on top of Qt widgets. A form keeps
 * its settings in its own fields and works without a widget; once one is created, InitWidget and
 * PlaceWidget carry the stored values over to it. Showing and hiding both pass through
 * CMVisibleChanged, which fires the events, positions the window and tells Screen which form is
 * active. Close either ends a modal run through the modal result or hides, minimises or releases
 * the form. Released forms wait in a shared list until FreeReleased runs, so a form can ask for
 * its own end from one of its handlers. ShowModal runs a nested event loop that also does this
 * deferred work.
 */
#include "platform/vcl/Vcl_forms.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QMetaObject>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_thread.h"
#include "platform/vcl/Vcl_canvaspaint.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Forms {

using System::Sysutils::EInvalidOperation;
using Vcl::Controls::mrCancel;
using Vcl::Controls::mrNone;
using Vcl::Detail::Q;
using Vcl::Detail::VclWidget;

namespace {

// The anchors a control has unless told otherwise.
constexpr Vcl::Controls::TAnchors kDefaultAnchors =
    Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;

// Forms that Release asked to free; freed from the loop.
std::vector<TCustomForm*>& Released() {
  // Allocated on first use and never deleted, so a form destroyed during program exit can still
  // take itself off the list.
  static auto* v = new std::vector<TCustomForm*>;
  return *v;
}

}  // namespace

void FreeReleased() {
  // The list is swapped out first because destructors erase from Released() and handlers may
  // release further forms, which would upset a loop over the shared vector. Forms added meanwhile
  // wait for the next call.
  std::vector<TCustomForm*> forms;
  forms.swap(Released());
  for (TCustomForm* f : forms) TObject::Free(f);
}

namespace {

// Measures a throwaway bar with one entry and keeps the result; -1 marks "not measured yet". It
// creates a widget, so a QApplication must exist.
int MeasuredMenuBarHeight() {
  static int h = -1;
  if (h < 0) {
    QMenuBar bar;
    bar.addAction(QStringLiteral("X"));
    h = bar.sizeHint().height();
  }
  return h;
}

[[noreturn]] void CannotFocus() { throw EInvalidOperation(u"Cannot focus a disabled or invisible window"); }

// Every button of the form's tree (depth first).
void Buttons(TWinControl* parent, std::vector<Vcl::Stdctrls::TButton*>& out) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (auto* b = dynamic_cast<Vcl::Stdctrls::TButton*>(c)) out.push_back(b);
    if (auto* w = dynamic_cast<TWinControl*>(c)) Buttons(w, out);
  }
}

// Collects widgets in tab order, each control before its children. A container that takes no tab
// focus is left out itself, but its children are still visited.
void TabChain(TWinControl* parent, std::vector<QWidget*>& out) {
  for (TWinControl* w : parent->TabList()) {
    if (QWidget* q = w->QtWidget(); q && q->focusPolicy() & Qt::TabFocus) out.push_back(q);
    TabChain(w, out);
  }
}

}  // namespace

}  // namespace Vcl::Forms

namespace Vcl::Detail {

using Vcl::Forms::Screen;
using Vcl::Forms::TScreen;

// A one-shot slot, one for the whole process: the address of the variable that is to receive the
// next object made by NewInstance.
void**& PendingReference() {
  static void** ref = nullptr;
  return ref;
}

void* NewInstance(std::size_t size) {
  void* p = ::operator new(size);
  // The variable is filled before the constructor runs, so code called during construction can
  // already use it. Clearing the slot keeps objects created by that constructor from overwriting
  // the same variable.
  if (void** ref = PendingReference()) {
    *ref = p;
    PendingReference() = nullptr;
  }
  return p;
}

TScreen* DefaultScreen() {
  static TScreen* s = new TScreen(nullptr);
  return s;
}

void ReleaseWindows() {
  // Released forms go first, so only forms that live on have their windows taken away in the next
  // step.
  Vcl::Forms::FreeReleased();
  if (Screen) Screen->ReleaseWindows();
}

void FreeReleasedForms() { Vcl::Forms::FreeReleased(); }

}  // namespace Vcl::Detail

namespace Vcl::Forms {

// Null until this initialiser has run and again after the screen is destroyed, which is why the
// code below tests Screen before using it.
TScreen* Screen = Vcl::Detail::DefaultScreen();

// ---------------------------------------------------------------------------
// Published properties in the VCL's order (Width and Height keep their places from TControl).
void TForm::Publish(System::Typinfo::TPublisher<TForm>& p) {
  p.Prop(u"ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl);
  p.Prop(u"Align", &TForm::Align, &TForm::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TForm::Anchors, &TForm::SetAnchors).Default(kDefaultAnchors);
  // The constructor sets the same three icons; keep the two in step.
  p.Prop(u"BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons)
      .Default(TBorderIcons() << biSystemMenu << biMinimize << biMaximize);
  p.Prop(u"BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle).Default(bsSizeable);
  p.Prop(u"Caption", &TForm::Caption, &TForm::SetCaption).Type(u"TCaption");
  p.Prop(u"ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight);
  p.Prop(u"ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth);
  p.Prop(u"Color", &TForm::Color, &TForm::SetColor).Type(u"TColor");
  p.Prop(u"Enabled", &TForm::Enabled, &TForm::SetEnabled).Default(true);
  p.Prop(u"ParentFont", &TForm::ParentFont, &TForm::SetParentFont).Default(false);
  p.Prop(u"Font", &TForm::Font, &TForm::SetFont);
  p.Prop(u"FormStyle", &TForm::FormStyle, &TForm::SetFormStyle).Default(fsNormal);
  p.Prop(u"HelpFile", &TForm::HelpFile, &TForm::SetHelpFile);
  p.Prop(u"KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false);
  p.Prop(u"Menu", &TForm::Menu, &TForm::SetMenu);
  p.Prop(u"PopupMenu", &TForm::PopupMenu, &TForm::SetPopupMenu);
  p.Prop(u"Position", &TForm::Position, &TForm::SetPosition).Default(poDefaultPosOnly);
  p.Prop(u"ShowHint", &TForm::ShowHint, &TForm::SetShowHint);
  // Forms start hidden, unlike frames, whose default below is true.
  p.Prop(u"Visible", &TForm::Visible, &TForm::SetVisible).Default(false);
  p.Prop(u"WindowState", &TForm::WindowState, &TForm::SetWindowState).Default(wsNormal);
  p.Prop(u"OnActivate", &TForm::OnActivate, &TForm::SetOnActivate);
  p.Prop(u"OnClick", &TForm::OnClick, &TForm::SetOnClick);
  p.Prop(u"OnClose", &TForm::OnClose, &TForm::SetOnClose).Type(u"TCloseEvent");
  p.Prop(u"OnCloseQuery", &TForm::OnCloseQuery, &TForm::SetOnCloseQuery).Type(u"TCloseQueryEvent");
  p.Prop(u"OnCreate", &TForm::OnCreate, &TForm::SetOnCreate);
  p.Prop(u"OnDblClick", &TForm::OnDblClick, &TForm::SetOnDblClick);
  p.Prop(u"OnDestroy", &TForm::OnDestroy, &TForm::SetOnDestroy);
  p.Prop(u"OnHide", &TForm::OnHide, &TForm::SetOnHide);
  p.Prop(u"OnKeyDown", &TForm::OnKeyDown, &TForm::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TForm::OnKeyPress, &TForm::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TForm::OnKeyUp, &TForm::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TForm::OnMouseDown, &TForm::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TForm::OnMouseMove, &TForm::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TForm::OnMouseUp, &TForm::SetOnMouseUp).Type(u"TMouseEvent");
  p.Prop(u"OnPaint", &TForm::OnPaint, &TForm::SetOnPaint);
  p.Prop(u"OnResize", &TForm::OnResize, &TForm::SetOnResize);
  p.Prop(u"OnShow", &TForm::OnShow, &TForm::SetOnShow);
}

// A new form is hidden, 320 by 240, with its own font, and joins Screen's list at the end. The
// list is therefore in order of construction, which CMVisibleChanged uses to pick the next active
// form. The canvas belongs to the form and is deleted in the destructor.
TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner), canvas_(new Vcl::Graphics::TCanvas) {
  SetVisibleFlag(false);
  borderIcons_ << biSystemMenu << biMinimize << biMaximize;
  controlStyle_ << Vcl::Controls::csAcceptsControls;
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  if (Screen) Screen->AddForm(this);
}

// The int only selects this overload; its value is ignored.
TCustomForm::TCustomForm(TComponent* owner, int) : TCustomForm(owner) {}

TCustomForm::~TCustomForm() {
  // True only when BeforeDestruction has not run; OnDestroy is then fired here, with exceptions
  // swallowed because a destructor must not let them out.
  if (!destroying_) {
    destroying_ = true;
    NoThrowDestroy();
  }
  // From here on every outside pointer to the form is dropped: the release list, the menu's link
  // and Screen's list. Otherwise a queued FreeReleased would free the form a second time.
  std::erase(Released(), this);
  if (menu_) menu_->SetForm(nullptr);
  if (Screen) Screen->RemoveForm(this);
  DestroyHandle();
  delete canvas_;
}

void TCustomForm::NoThrowDestroy() {
  try {
    DoDestroy();
  } catch (...) {
  }
}

void TCustomForm::AfterConstruction() {
  TScrollingWinControl::AfterConstruction();
  EnsureCreated();
}

// Fires OnHide and OnDestroy while the object is still whole. Setting destroying_ first keeps the
// destructor from firing OnDestroy again. A failing Hide is ignored, but an exception from
// OnDestroy goes on to the caller here.
void TCustomForm::BeforeDestruction() {
  Destroying();
  if (!destroying_) {
    destroying_ = true;
    // A modal form is left alone because hiding it is the job of ShowModal's finish step.
    if (Visible() && !modal_) {
      try {
        Hide();
      } catch (...) {
      }
    }
    DoDestroy();
  }
  TScrollingWinControl::BeforeDestruction();
}

// Fires OnCreate at most once, whoever asks first: AfterConstruction, Show, ShowModal or the
// visibility change. The flag is set before the call because an OnCreate handler that calls Show
// comes straight back here.
void TCustomForm::EnsureCreated() {
  if (created_) return;
  created_ = true;
  DoCreate();
}

// An error in OnCreate is reported by the application object and the form lives on; without an
// application it reaches the code that created the form. Exceptions of other types pass through in
// both cases, and OnCreate is not tried again.
void TCustomForm::DoCreate() {
  if (!onCreate_) return;
  try {
    onCreate_(this);
  } catch (System::Sysutils::Exception&) {
    if (Application)
      Application->HandleException(this);
    else
      throw;
  }
}

void TCustomForm::DoDestroy() {
  if (onDestroy_) onDestroy_(this);
}

void TCustomForm::DoShow() {
  if (onShow_) onShow_(this);
}

void TCustomForm::DoHide() {
  if (onHide_) onHide_(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (onClose_) onClose_(this, action);
}

void TCustomForm::Paint() {
  if (onPaint_) onPaint_(this);
}

void TCustomForm::Activate() {
  // Recorded before the event so that an OnActivate handler already finds this form as the active
  // one.
  if (Screen) Screen->SetActiveCustomForm(this);
  if (onActivate_) onActivate_(this);
}

bool TCustomForm::CloseQuery() {
  // Without a handler the form may close; a handler vetoes by setting the flag to false.
  bool canClose = true;
  if (onCloseQuery_) onCloseQuery_(this, canClose);
  return canClose;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  ApplyWindowFlags();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == borderIcons_) return;
  borderIcons_ = icons;
  ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle s) {
  if (s == formStyle_) return;
  formStyle_ = s;
  ApplyWindowFlags();
}

// Unlike the setters above there is no early return for an equal value: InitWidget passes the
// stored state back in to apply it to a new widget.
void TCustomForm::SetWindowState(TWindowState s) {
  windowState_ = s;
  if (QWidget* w = QtWidget()) {
    Qt::WindowStates st = s == wsMinimized ? Qt::WindowMinimized : s == wsMaximized ? Qt::WindowMaximized : Qt::WindowNoState;
    w->setWindowState(st);
  }
}

// Builds the complete set of Qt flags from border style, icons and form style. CustomizeWindowHint
// makes Qt show only the decorations named here. For example, bsDialog with the default icons gets
// a title, system menu and close button, but no minimise or maximise button.
void TCustomForm::ApplyWindowFlags() {
  QWidget* w = QtWidget();
  if (!w) return;
  bool shown = w->isVisible();
  Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint;
  switch (borderStyle_) {
    case bsNone: f |= Qt::FramelessWindowHint; break;
    case bsDialog: f = Qt::Dialog | Qt::CustomizeWindowHint; break;
    case bsToolWindow:
    case bsSizeToolWin: f = Qt::Tool | Qt::CustomizeWindowHint; break;
    default: break;
  }
  if (borderStyle_ != bsNone) f |= Qt::WindowTitleHint;
  if (borderIcons_.Contains(biSystemMenu)) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  // Minimise and maximise buttons need the system menu, and dialogs and tool windows do not get
  // them whatever the icons say.
  if (borderIcons_.Contains(biSystemMenu) && borderStyle_ != bsDialog && borderStyle_ != bsToolWindow &&
      borderStyle_ != bsSizeToolWin) {
    if (borderIcons_.Contains(biMinimize)) f |= Qt::WindowMinimizeButtonHint;
    if (borderIcons_.Contains(biMaximize)) f |= Qt::WindowMaximizeButtonHint;
  }
  if (formStyle_ == fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
  // Changing the flags makes Qt hide the window, so the geometry is set again and a window that
  // was visible is shown again. Skipping equal flags avoids that flicker.
  if (w->windowFlags() != f) {
    w->setWindowFlags(f);
    PlaceWidget();
    if (shown) w->show();
  }
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) return;
  // Refuses the form itself, controls of another form and controls that cannot take the focus. The
  // last test is skipped while loading, when the control's state may not be complete yet. Null is
  // allowed and clears the active control.
  if (control && (control == this || GetParentForm(control) != this ||
                  (!ComponentState().Contains(System::Classes::csLoading) && !control->CanFocus())))
    CannotFocus();
  activeControl_ = control;
  // On a hidden form the control is only remembered; CMVisibleChanged gives it the focus when the
  // form is shown.
  if (control && Visible() && control->QtWidget()) control->QtWidget()->setFocus(Qt::OtherFocusReason);
}

void TCustomForm::FocusControl(TWinControl* control) {
  // Read before the control changes: in an active window SetActiveControl has already moved the
  // focus, otherwise SetFocus must activate the window first.
  bool wasActive = Active();
  SetActiveControl(control);
  if (!wasActive) SetFocus();
}

void TCustomForm::SetFocus() {
  if (!Visible() || !Enabled()) CannotFocus();
  QWidget* w = QtWidget();
  if (!w) return;
  w->activateWindow();
  if (activeControl_ && activeControl_->QtWidget()) activeControl_->QtWidget()->setFocus(Qt::OtherFocusReason);
}

// Asks the window system; Screen's active form is separate bookkeeping and can differ.
bool TCustomForm::Active() const { return QtWidget() && QtWidget()->isActiveWindow(); }

// Lets the handler adjust the limits, then clamps the size. A maximum of 0 means no limit, and the
// minimum is applied last, so it wins: with minimum 300 and maximum 200, a width of 250 becomes
// 200 and then 300. The handler is called without a test, so callers must check that it is set.
void TCustomForm::ConstrainSize(int& width, int& height) {
  Vcl::Controls::TSizeConstraints* c = Constraints();
  int minW = c->MinWidth(), minH = c->MinHeight(), maxW = c->MaxWidth(), maxH = c->MaxHeight();
  onConstrainedResize_(this, minW, minH, maxW, maxH);
  if (maxW > 0 && width > maxW) width = maxW;
  if (width < minW) width = minW;
  if (maxH > 0 && height > maxH) height = maxH;
  if (height < minH) height = minH;
  const bool fixed = borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow;
  // Hands the limits to Qt too, so that dragging the window edge respects them. Fixed-size styles
  // are left out because PlaceWidget pins their size.
  if (QWidget* w = QtWidget(); w && !fixed) {
    w->setMinimumSize(std::max(0, minW), std::max(0, minH));
    w->setMaximumSize(maxW > 0 ? maxW : QWIDGETSIZE_MAX, maxH > 0 ? maxH : QWIDGETSIZE_MAX);
  }
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
  if (onConstrainedResize_) ConstrainSize(width, height);
  TScrollingWinControl::SetBounds(left, top, width, height);
}

bool TCustomForm::DoHelp(int command, intptr_t data, bool& callHelp, bool& handled) {
  handled = false;
  // A handler that asks for help itself would recurse without inHelp_; the inner call returns with
  // handled false instead.
  if (!onHelp_ || inHelp_) return false;
  inHelp_ = true;
  // Clears the flag even when the handler throws; otherwise help would stay blocked for this form.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{inHelp_};
  handled = true;
  return onHelp_(command, data, callHelp);
}

void TCustomForm::SetModalResult(TModalResult r) {
  modalResult_ = r;
  // The modal loop may be asleep waiting for events and would not notice the new result without
  // being woken.
  if (modal_) Vcl::Loop::WakeUp();
}

void TCustomForm::Show() {
  EnsureCreated();
  SetVisible(true);
  if (QWidget* w = QtWidget()) {
    if (Vcl::Loop::HaveDisplay()) w->raise();  // the offscreen platform stacks nothing
    w->activateWindow();
  }
}

void TCustomForm::CMVisibleChanged(Winapi::Messages::TMessage& m) {
  if (Visible()) {
    // OnShow runs before the window is created or positioned, so a size set by the handler is the
    // one that gets centred.
    EnsureCreated();
    DoShow();
    if (!Visible()) return;  // OnShow hid it again
    if (Vcl::Loop::HaveWindowSystem()) {
      HandleNeeded();
      // Position applies to the first show only; later shows leave the form where it was last.
      if (!positioned_) {
        positioned_ = true;
        ApplyPosition();
      }
      UpdateTabOrder();
      QtWidget()->show();
      if (activeControl_ && activeControl_->QtWidget()) activeControl_->QtWidget()->setFocus(Qt::OtherFocusReason);
    }
    if (Screen) Screen->SetActiveCustomForm(this);
    CurrentUiDriver()->FormShown(this);
  } else {
    if (QWidget* w = QtWidget()) w->hide();
    DoHide();
    if (Screen && Screen->ActiveCustomForm() == this) {
      TCustomForm* next = nullptr;
      // Searches from the newest form back. With A, B and C created in that order and all visible,
      // hiding the active C makes B active, and hiding an active A picks C. With no other visible
      // form the active form becomes null.
      for (int i = Screen->CustomFormCount() - 1; i >= 0 && !next; --i)
        if (Screen->CustomForms(i) != this && Screen->CustomForms(i)->Visible()) next = Screen->CustomForms(i);
      Screen->SetActiveCustomForm(next);
    }
  }
  TControl::CMVisibleChanged(m);
}

void TCustomForm::CMTextChanged(Winapi::Messages::TMessage& m) {
  if (QWidget* w = QtWidget()) w->setWindowTitle(Q(GetText()));
  TScrollingWinControl::CMTextChanged(m);
}

// Centres the form for the centring positions and leaves the bounds alone for the others. On a
// 1024 by 768 area, a 320 by 240 form goes to (1024 - 320) / 2 = 352 and (768 - 240) / 2 = 264.
void TCustomForm::ApplyPosition() {
  TRect area = Screen ? Screen->DesktopRect() : TRect(0, 0, 1024, 768);
  auto centreOn = [&](const TRect& r) {
    SetBounds(r.Left + (r.Width() - Width()) / 2, r.Top + (r.Height() - Height()) / 2, Width(), Height());
  };
  switch (position_) {
    case poScreenCenter:
    case poDesktopCenter: centreOn(area); break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
      TCustomForm* other = position_ == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
      // An owner that is not a form is replaced by the main form. If that is missing, hidden or
      // this very form, the desktop is used instead.
      if (!other && Application) other = Application->MainForm();
      if (other && other != this && other->Visible())
        centreOn(other->BoundsRect());
      else
        centreOn(area);
      break;
    }
    default: break;
  }
}

void TCustomForm::Close() {
  // A modal form only gets its result here; the ShowModal loop then asks CloseQuery and OnClose
  // through CloseModal, so they are not asked twice.
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  // Closing the main form ends the application for every action except caNone, which has already
  // returned.
  if (Application && Application->MainForm() && static_cast<TCustomForm*>(Application->MainForm()) == this)
    Application->Terminate();
  if (action == caFree) {
    // Hidden at once because Release only queues the deletion.
    Hide();
    Release();
  } else if (action == caMinimize) {
    SetWindowState(wsMinimized);
  } else {
    Hide();
  }
}

void TCustomForm::SystemClose() { Close(); }

void TCustomForm::Release() {
  // A second request is ignored, since a form listed twice would be freed twice.
  if (std::find(Released().begin(), Released().end(), this) != Released().end()) return;
  Released().push_back(this);
  // The queued call runs once control is back in an event loop, after the handler that called
  // Release has returned. Without a window system the form waits for the next explicit
  // FreeReleased.
  if (Vcl::Loop::HaveWindowSystem())
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { FreeReleased(); }, Qt::QueuedConnection);
}

// Decides whether the modal loop may end. A veto from OnCloseQuery, an exception in it or caNone
// from OnClose resets the result to mrNone, so the loop goes on as if nothing had been chosen.
bool TCustomForm::CloseModal() {
  bool canClose = false;
  try {
    canClose = CloseQuery();
  } catch (System::Sysutils::Exception&) {
    if (Application) Application->HandleException(this);
    canClose = false;
  }
  if (!canClose) {
    modalResult_ = mrNone;
    return false;
  }
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) {
    modalResult_ = mrNone;
    return false;
  }
  // Only queued, because ShowModal still uses the form after its loop.
  if (action == caFree) Release();
  return true;
}

int TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || modal_) throw EInvalidOperation(u"Cannot make a visible window modal");
  EnsureCreated();
  UiDriver* driver = CurrentUiDriver();
  const bool window = Vcl::Loop::HaveWindowSystem();
  Vcl::Loop::Runner runner;
  // A result left from an earlier run would end the loop at once.
  modalResult_ = mrNone;
  modal_ = true;
  // Remembered before Show makes this form the active one, so that finish can go back to it.
  TCustomForm* before = Screen ? Screen->ActiveCustomForm() : nullptr;
  // Common clean-up for normal and failing ends. With quiet set, an exception from Hide is dropped
  // so that it cannot replace the one already on its way to the caller.
  auto finish = [&](bool quiet) {
    modal_ = false;
    if (Visible()) {
      try {
        Hide();
      } catch (...) {
        if (!quiet) throw;
      }
    }
    if (QWidget* w = QtWidget()) w->setWindowModality(Qt::NonModal);
    if (Screen && before && before != this && before->Visible()) {
      Screen->SetActiveCustomForm(before);
      if (QWidget* w = before->QtWidget()) w->activateWindow();
    }
  };
  try {
    if (window) {
      HandleNeeded();
      // Qt applies a changed modality only when the window is next shown, so this has to come
      // before Show.
      QtWidget()->setWindowModality(Qt::ApplicationModal);
    }
    Show();
    // The driver reports whether somebody will still answer. If not, and no result has been set,
    // the form counts as cancelled.
    bool waits = driver->FormModal(this);
    if (!waits && modalResult_ == mrNone) modalResult_ = mrCancel;
    QTimer tick;  // wakes a waiting loop now and then so that a wait limit can end it
    QElapsedTimer idle;
    int limit = driver->ModalWaitLimitMs();
    if (window && limit > 0) {
      // At most 250 ms between wake-ups: a limit of 100 ticks every 100 ms, a limit of 5000 every
      // 250 ms.
      tick.start(std::min(limit, 250));
      // Never restarted in this loop, so the limit counts from the showing of the form, not from
      // the last event.
      idle.start();
    }
    for (;;) {
      if (runner.Stopped()) break;
      // Every end by result goes through CloseModal, including the cancels set further down, which
      // use continue to get back here.
      if (modalResult_ != mrNone) {
        if (CloseModal()) break;
        if (!waits || !window) modalResult_ = mrCancel;  // nobody else can answer
        continue;
      }
      if (!window || (Application && Application->Terminated())) {
        modalResult_ = mrCancel;
        continue;
      }
      if (limit > 0 && idle.isValid() && idle.elapsed() > limit) {
        driver->ModalGaveUp(this);
        modalResult_ = mrCancel;
        continue;
      }
      // Sleeps for events only when the driver has nothing left to do.
      Vcl::Loop::ProcessQtEvents(!driver->HasPendingWork());
      // The events just handled may have stopped the runner, so it is asked again before more work
      // is done.
      if (runner.Stopped()) break;
      // The outer loop stands still while this one runs, so calls from other threads, released
      // forms and deleted widgets have to be dealt with here.
      System::Classes::CheckSynchronize();
      FreeReleased();
      Vcl::Detail::FlushDeletedWidgets();
      if (!runner.Stopped()) driver->ProcessMessages();
    }
  } catch (...) {
    finish(true);
    throw;
  }
  // When the runner was stopped, a failing Hide is kept quiet so that Rethrow below is still
  // reached.
  finish(runner.Stopped());
  runner.Rethrow();
  // Reached only after a normal end; both error paths have left the method by now.
  driver->FormModalEnded(this, modalResult_);
  return modalResult_;
}

void TCustomForm::SetMenu(Vcl::Menus::TMainMenu* menu) {
  if (menu == menu_) return;
  // The old menu is unlinked before the new one is attached, so it no longer points to this form.
  if (menu_) {
    menu_->SetForm(nullptr);
    menu_->RemoveFreeNotification(this);
  }
  menu_ = menu;
  if (menu) {
    menu->SetForm(this);
    // Asks to be told when the menu is destroyed; Notification then clears menu_.
    menu->FreeNotification(this);
  }
  MenuChanged();
}

void TCustomForm::Notification(TComponent* component, System::Classes::TOperation operation) {
  TScrollingWinControl::Notification(component, operation);
  if (operation != System::Classes::opRemove) return;
  if (menu_ && component == static_cast<TComponent*>(menu_)) {
    menu_ = nullptr;
    // A form that is itself being destroyed does not rebuild its menu bar.
    if (!ComponentState().Contains(System::Classes::csDestroying)) MenuChanged();
  }
  // Keeps the form from focusing a control that no longer exists.
  if (activeControl_ && component == static_cast<TComponent*>(activeControl_)) activeControl_ = nullptr;
}

int TCustomForm::MenuBarHeight() const { return menuBar_ ? menuBar_->height() : 0; }

// Creates, refills or deletes the Qt menu bar to match menu_. Before there is a widget it does
// nothing; InitWidget calls it again later. The children are laid out anew only when the bar's
// height changed, as that is what alters the client area.
void TCustomForm::MenuChanged() {
  QWidget* top = QtWidget();
  if (!top) return;
  int before = MenuBarHeight();
  if (menu_) {
    if (!menuBar_) {
      menuBar_ = new QMenuBar(top);
      // A fixed height makes height() correct at once, without waiting for a layout; MenuBarHeight
      // and PlaceWidget depend on it.
      menuBar_->setFixedHeight(MeasuredMenuBarHeight());
      menuBar_->show();
    }
    menu_->FillMenuBar(static_cast<QMenuBar*>(menuBar_));
  } else if (menuBar_) {
    delete menuBar_;
    menuBar_ = nullptr;
  }
  if (MenuBarHeight() != before) {
    PlaceWidget();
    Realign();
  }
}

bool TCustomForm::IsShortCut(WORD key, System::Classes::TShiftState shift) {
  return menu_ && menu_->IsShortCut(key, shift);
}

// Handles Enter and Escape without modifier keys by clicking a button; true means that a button
// was clicked. Enter prefers the focused button, then the first usable default button in tree
// order. Escape ignores the focus and takes the first usable cancel button.
bool TCustomForm::DialogKey(WORD key, System::Classes::TShiftState shift) {
  if (!shift.Empty()) return false;
  if (key != VK_RETURN && key != VK_ESCAPE) return false;
  std::vector<Vcl::Stdctrls::TButton*> buttons;
  Buttons(this, buttons);
  Vcl::Stdctrls::TButton* target = nullptr;
  if (key == VK_RETURN) {
    if (auto* focused = dynamic_cast<Vcl::Stdctrls::TButton*>(activeControl_); focused && focused->Focused())
      target = focused;
    // A hidden or disabled default (or cancel) button leaves the key to another one.
    for (auto* b : buttons)
      if (!target && b->Default() && b->CanFocus()) target = b;
  } else {
    for (auto* b : buttons)
      if (!target && b->Cancel() && b->CanFocus()) target = b;
  }
  if (!target || !target->CanFocus()) return false;
  target->Click();
  return true;
}

void TCustomForm::MakeFullyVisible(void*) {
  TRect d = Screen ? Screen->DesktopRect() : TRect(0, 0, 1024, 768);
  int left = Left(), top = Top();
  // Right and bottom are corrected first, so that left and top have the last word. On a desktop
  // 1024 wide, a form of width 320 at 900 moves to 704; one of width 1200 at 10 would get -176 and
  // ends at 0, with its left edge visible.
  if (left + Width() > d.Right) left = d.Right - Width();
  if (top + Height() > d.Bottom) top = d.Bottom - Height();
  if (left < d.Left) left = d.Left;
  if (top < d.Top) top = d.Top;
  SetBounds(left, top, Width(), Height());
}

// Only the menu bar is taken off: Width and Height go to Qt's setGeometry, which does not count
// the window frame.
TRect TCustomForm::ClientRect() const { return TRect(0, 0, Width(), std::max(0, Height() - MenuBarHeight())); }

System::Types::TPoint TCustomForm::ClientOrigin() const {
  if (QWidget* c = client_) {
    QPoint g = c->mapToGlobal(QPoint(0, 0));
    // A hidden window has no dependable place on the screen, so the origin is then worked out from
    // the stored position below.
    if (QtWidget() && QtWidget()->isVisible()) return System::Types::TPoint(g.x(), g.y());
  }
  return System::Types::TPoint(Left(), Top() + MenuBarHeight());
}

void TCustomForm::Dispatch(void* message) {
  auto& m = *static_cast<Winapi::Messages::TMessage*>(message);
  switch (m.Msg) {
    case WM_CLOSE: Close(); break;
    case Vcl::Controls::CM_RELEASE: Release(); break;
    default: TScrollingWinControl::Dispatch(message);
  }
}

void TCustomForm::CreateParams(Vcl::Controls::TCreateParams& params) {
  TScrollingWinControl::CreateParams(params);
  // Assigned, not added, so style bits from the base class are dropped. ApplyWindowFlags derives
  // the Qt flags from the same fields; a new border style needs both places changed.
  params.Style = Vcl::Controls::WS_CLIPCHILDREN;
  if (borderStyle_ != bsNone) params.Style |= Vcl::Controls::WS_CAPTION;
  if (borderIcons_.Contains(biSystemMenu)) params.Style |= Vcl::Controls::WS_SYSMENU;
  if (borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin) params.Style |= Vcl::Controls::WS_THICKFRAME;
  if (formStyle_ == fsStayOnTop) params.ExStyle |= Vcl::Controls::WS_EX_TOPMOST;
  if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) params.ExStyle |= Vcl::Controls::WS_EX_TOOLWINDOW;
  if (borderStyle_ == bsDialog) params.ExStyle |= Vcl::Controls::WS_EX_DLGMODALFRAME;
  params.WndParent = nullptr;
}

// Makes two nested widgets for one form: the outer one is the window and holds the menu bar, the
// inner one is the client area and does the painting. This way client coordinates start below the
// menu bar.
QWidget* TCustomForm::CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget*) {
  auto* top = new VclWidget<QWidget>(this, nullptr);
  top->paintsItself = false;
  top->routesMouse = false;
  top->setWindowTitle(Q(params.Caption));
  auto* client = new VclWidget<QWidget>(this, top);
  client->paintsItself = true;
  // PaintWindow fills the background itself.
  client->setAutoFillBackground(false);
  client_ = client;
  return top;
}

// Applies what the setters could only store while there was no widget.
void TCustomForm::InitWidget() {
  ApplyWindowFlags();
  if (menu_) MenuChanged();
  SetWindowState(windowState_);
  canvas_->SetFont(Font());
}

void TCustomForm::DestroyWnd() {
  // Cuts the client widget's link to the form, so that it no longer leads back here while it is
  // being taken down.
  if (auto* link = dynamic_cast<Vcl::Detail::WidgetLink*>(client_)) link->control = nullptr;
  // Both widgets are children of the outer one and go with it, so the pointers are only forgotten
  // here.
  client_ = nullptr;
  menuBar_ = nullptr;
  TScrollingWinControl::DestroyWnd();
}

// Copies the form's bounds to the widgets. The size limits come before setGeometry because Qt
// clamps the new size to them; a limit left from a fixed border style would block the resize.
void TCustomForm::PlaceWidget() {
  QWidget* top = QtWidget();
  if (!top) return;
  bool fixed = borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow;
  if (fixed) {
    top->setFixedSize(Width(), Height());
  } else {
    top->setMinimumSize(0, 0);
    top->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (onConstrainedResize_) {
      int w = Width(), h = Height();
      // Called for its effect on Qt's minimum and maximum; the clamped copies are not used.
      ConstrainSize(w, h);
    }
  }
  top->setGeometry(Left(), Top(), Width(), Height());
  int mh = MenuBarHeight();
  if (menuBar_) menuBar_->setGeometry(0, 0, Width(), mh);
  // With a bar 22 high, a 320 by 240 form gets a client area of 320 by 218 starting at y = 22.
  if (client_) client_->setGeometry(0, mh, Width(), std::max(0, Height() - mh));
}

void TCustomForm::PaintWindow(QPainter* painter) {
  painter->fillRect(QRect(0, 0, Width(), Height()), Vcl::Graphics::ToQColor(Color()));
  // Paint runs as a callback, so OnPaint draws on the form's canvas while the painter is active,
  // on top of the background just filled.
  Vcl::Detail::PaintCanvas(canvas_, painter, Font(), Color(), [this] { Paint(); });
}

void TCustomForm::UpdateTabOrder() {
  if (!QtWidget()) return;
  std::vector<QWidget*> chain;
  TabChain(this, chain);
  // Qt links tab stops in pairs, so a chain of three needs two calls; an empty chain or a single
  // widget needs none.
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// ---------------------------------------------------------------------------
void TFrame::Publish(System::Typinfo::TPublisher<TFrame>& p) {
  // Frames follow their parent's font and colour and start visible, where forms have their own
  // font and start hidden.
  p.Prop(u"Align", &TFrame::Align, &TFrame::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TFrame::Anchors, &TFrame::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Enabled", &TFrame::Enabled, &TFrame::SetEnabled).Default(true);
  p.Prop(u"Color", &TFrame::Color, &TFrame::SetColor).Type(u"TColor");
  p.Prop(u"Font", &TFrame::Font, &TFrame::SetFont);
  p.Prop(u"ParentColor", &TFrame::ParentColor, &TFrame::SetParentColor).Default(true);
  p.Prop(u"ParentFont", &TFrame::ParentFont, &TFrame::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TFrame::PopupMenu, &TFrame::SetPopupMenu);
  p.Prop(u"ShowHint", &TFrame::ShowHint, &TFrame::SetShowHint);
  p.Prop(u"TabOrder", &TFrame::TabOrder, &TFrame::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TFrame::TabStop, &TFrame::SetTabStop).Default(false);
  p.Prop(u"Visible", &TFrame::Visible, &TFrame::SetVisible).Default(true);
  p.Prop(u"OnClick", &TFrame::OnClick, &TFrame::SetOnClick);
  p.Prop(u"OnDblClick", &TFrame::OnDblClick, &TFrame::SetOnDblClick);
  p.Prop(u"OnEnter", &TFrame::OnEnter, &TFrame::SetOnEnter);
  p.Prop(u"OnExit", &TFrame::OnExit, &TFrame::SetOnExit);
  p.Prop(u"OnMouseDown", &TFrame::OnMouseDown, &TFrame::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TFrame::OnMouseMove, &TFrame::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TFrame::OnMouseUp, &TFrame::SetOnMouseUp).Type(u"TMouseEvent");
  p.Prop(u"OnResize", &TFrame::OnResize, &TFrame::SetOnResize);
}

TCustomFrame::TCustomFrame(TComponent* owner) : TScrollingWinControl(owner) {
  controlStyle_ << Vcl::Controls::csAcceptsControls;
  // In the VCL this style makes the caption follow the component's name; a frame does without
  // that.
  controlStyle_ >> Vcl::Controls::csSetCaption;
  SetBounds(0, 0, 320, 240);
  SetParentColor(true);
}

// ---------------------------------------------------------------------------
TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

TScreen::~TScreen() {
  // Clears the global only if it refers to this object, so destroying another screen does not
  // affect it.
  if (Screen == this) Screen = nullptr;
}

// Qt keeps override cursors on a stack, and overriding_ makes sure this class has at most one
// entry there: the first cursor pushes, later ones replace it, crDefault pops it. Without a GUI
// application the value is only remembered.
void TScreen::SetCursor(System::Uitypes::TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (cursor == System::Uitypes::crDefault) {
    if (overriding_) QGuiApplication::restoreOverrideCursor();
    overriding_ = false;
    return;
  }
  QCursor q(Vcl::Detail::CursorShapeOf(cursor));
  if (overriding_) {
    QGuiApplication::changeOverrideCursor(q);
  } else {
    QGuiApplication::setOverrideCursor(q);
    overriding_ = true;
  }
}

HANDLE TScreen::Cursors(int index) const {
  for (const auto& [i, h] : cursors_)
    if (i == index) return h;
  // Indexes 0 to -22 without a registered cursor get a made-up handle that is never null: index
  // -11 gives 0x1000B. Other unknown indexes give null.
  if (index <= 0 && index >= -22) return reinterpret_cast<HANDLE>(intptr_t(0x10000 - index));
  return nullptr;
}

void TScreen::SetCursors(int index, HANDLE cursor) {
  for (auto& [i, h] : cursors_)
    if (i == index) {
      h = cursor;
      return;
    }
  cursors_.emplace_back(index, cursor);
}

TForm* TScreen::ActiveForm() const {
  // Null also when the active form is hidden or is not a TForm.
  return activeForm_ && activeForm_->Visible() ? dynamic_cast<TForm*>(activeForm_) : nullptr;
}

int TScreen::FormCount() const {
  int n = 0;
  for (TCustomForm* f : forms_) n += dynamic_cast<TForm*>(f) ? 1 : 0;
  return n;
}

// Counts only TForm objects, so its indexes differ from those of CustomForms. If the list holds a
// plain custom form and then a TForm, Forms(0) is CustomForms(1). A negative index matches nothing
// and ends in the error as well.
TForm* TScreen::Forms(int index) const {
  int n = 0;
  for (TCustomForm* f : forms_)
    if (auto* t = dynamic_cast<TForm*>(f)) {
      if (n == index) return t;
      ++n;
    }
  System::Classes::TList::Error(index);
}

TCustomForm* TScreen::CustomForms(int index) const {
  if (index < 0 || index >= int(forms_.size())) System::Classes::TList::Error(index);
  return forms_[size_t(index)];
}

void TScreen::AddForm(TCustomForm* form) { forms_.push_back(form); }

void TScreen::ReleaseWindows() {
  // Walks a copy, so a change to the list while a window is being destroyed does not disturb the
  // loop.
  for (TCustomForm* f : std::vector<TCustomForm*>(forms_)) f->DestroyHandle();
  SetCursor(System::Uitypes::crDefault);
}

void TScreen::RemoveForm(TCustomForm* form) {
  std::erase(forms_, form);
  if (activeForm_ == form) activeForm_ = nullptr;
}

void TScreen::SetActiveCustomForm(TCustomForm* form) { activeForm_ = form; }

int TScreen::Width() const {
  // A real screen comes first here, while DesktopRect puts a rectangle set by SetDesktopRect
  // first.
  if (QGuiApplication::instance())
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().width();
  return desktopSet_ ? desktop_.Width() : 1024;
}

int TScreen::Height() const {
  if (QGuiApplication::instance())
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().height();
  return desktopSet_ ? desktop_.Height() : 768;
}

TRect TScreen::DesktopRect() const {
  if (desktopSet_) return desktop_;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QRect all;
    for (QScreen* s : QGuiApplication::screens()) all = all.united(s->geometry());
    // QRect's right and bottom are the last pixel inside, TRect's are one past it: two screens of
    // 1920 side by side have right() 3839 and give Right 3840.
    if (!all.isEmpty()) return TRect(all.left(), all.top(), all.right() + 1, all.bottom() + 1);
  }
  return TRect(0, 0, 1024, 768);
}

void TScreen::SetDesktopRect(const TRect& r) {
  desktop_ = r;
  desktopSet_ = true;
}

void TScreen::ResetDesktopRect() { desktopSet_ = false; }

// ---------------------------------------------------------------------------
TCustomForm* GetParentForm(TControl* control, bool topForm) {
  // Climbs from the control itself, so a form counts as its own parent form unless topForm is set.
  // For a button on a form that sits inside another form, the plain search stops at the inner form
  // and topForm goes on to the outermost parent. The result is null if the climb ends at something
  // other than a form.
  TControl* c = control;
  if (!c) return nullptr;
  while ((topForm || !dynamic_cast<TCustomForm*>(c)) && c->Parent()) c = c->Parent();
  return dynamic_cast<TCustomForm*>(c);
}

TCustomForm* ValidParentForm(TControl* control, bool topForm) {
  TCustomForm* f = GetParentForm(control, topForm);
  // The control may be null; the message then has an empty name.
  if (!f) throw EInvalidOperation(u"Control '" + (control ? control->Name() : UnicodeString()) + u"' has no parent window");
  return f;
}

}  // namespace Vcl::Forms

namespace System::Classes {

void TDataModule::Publish(System::Typinfo::TPublisher<TDataModule>& p) {
  p.Prop(u"OnCreate", &TDataModule::OnCreate, &TDataModule::SetOnCreate);
  p.Prop(u"OnDestroy", &TDataModule::OnDestroy, &TDataModule::SetOnDestroy);
}

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {}

TDataModule::~TDataModule() {
  // As with forms, OnDestroy is fired here only if BeforeDestruction did not run, and its
  // exceptions stay inside the destructor.
  if (!destroying_) {
    destroying_ = true;
    try {
      if (onDestroy_) onDestroy_(this);
    } catch (...) {
    }
  }
}

void TDataModule::AfterConstruction() {
  TComponent::AfterConstruction();
  if (!onCreate_) return;
  // A failing OnCreate is reported by the application object and the module stays alive; without
  // an application the error reaches the creator.
  try {
    onCreate_(this);
  } catch (System::Sysutils::Exception&) {
    if (Vcl::Forms::Application)
      Vcl::Forms::Application->HandleException(this);
    else
      throw;
  }
}

void TDataModule::BeforeDestruction() {
  Destroying();
  if (!destroying_) {
    // Set before the event so that the destructor does not fire it a second time, even if the
    // handler throws.
    destroying_ = true;
    if (onDestroy_) onDestroy_(this);
  }
  TComponent::BeforeDestruction();
}

}  // namespace System::Classes
