/*
 * Keeps a tree of controls whose state (bounds, visibility, font, colour, text) lives in the
 * control objects, and mirrors it into Qt widgets that are made only when a handle is needed.
 * Setters such as SetVisible and SetEnabled store the value first and then send a CM_ message
 * through Perform, WndProc and Dispatch, whose handlers refresh the widget or repaint. A bounds
 * change goes through StoreBounds to BoundsChanged, which tells the parent; the parent lays out
 * its children in AlignControls, with aligning_ set so that its own moves do not start another
 * layout. Handles are ids in one shared, locked table, not pointers. The last part maps Qt
 * modifiers and keys to shift states and virtual keys and back.
 */
#include "platform/vcl/Vcl_controls.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QCursor>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/rtl/Rtl_exception.h"
#include "platform/vcl/Vcl_canvaspaint.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Controls {

using System::Sysutils::EInvalidOperation;
using Vcl::Detail::Q;
using Vcl::Detail::U;

namespace {

// A Parent* flag; turning it on takes the parent's value at once (apply).
template <class Apply>
void SetParentFlag(bool& flag, bool v, Apply apply) {
  // Turning the flag off keeps the value the control has now; apply runs only on a change from
  // false to true, with the flag already set.
  if (v == flag) return;
  flag = v;
  if (v) apply();
}

// The lock guards both the map and the counter, so handles can be looked up from other threads
// while controls are being created.
struct HandleTable {
  std::mutex lock;
  std::unordered_map<uintptr_t, TWinControl*> map;
  uintptr_t next = 0x40000000;  // apart from the message windows' ids
};

// The table is allocated on first use and never deleted, so controls destroyed during program exit
// can still unregister.
HandleTable& Handles() {
  static auto* t = new HandleTable;
  return *t;
}

// Ids only count up and are not given out again when a handle goes, so an old HWND finds nothing
// instead of a newer control.
HWND RegisterHandle(TWinControl* c) {
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> guard(t.lock);
  uintptr_t id = t.next++;
  t.map[id] = c;
  return reinterpret_cast<HWND>(id);
}

// Erasing an id that is not in the map does nothing.
void UnregisterHandle(HWND h) {
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> guard(t.lock);
  t.map.erase(reinterpret_cast<uintptr_t>(h));
}

[[noreturn]] void NoParentWindow(const TControl* c) {
  throw EInvalidOperation(u"Control '" + c->Name() + u"' has no parent window");
}

}  // namespace

Qt::CursorShape ShapeOf(System::Uitypes::TCursor c) {
  using namespace System::Uitypes;
  // Cursors without a case here, crDefault among them, come out as the arrow; UpdateLook handles
  // crDefault before it asks for a shape.
  switch (c) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

namespace {

// "short|long" hints show the short part.
UnicodeString ShortHint(const UnicodeString& hint) {
  // Pos counts from 1 and gives 0 when there is no bar. For "Save|Saves the file" bar is 5, so the
  // first 4 characters, "Save", are returned.
  int bar = hint.Pos(u"|");
  return bar ? hint.SubString(1, bar - 1) : hint;
}

}  // namespace

// Gives null for a null handle and for an id that is no longer registered. The lock covers only
// the lookup; it does not keep the returned control alive.
TWinControl* FindControl(HWND handle) {
  if (!handle) return nullptr;
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.map.find(reinterpret_cast<uintptr_t>(handle));
  return it == t.map.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------
// TControl

// The bounds, cursor, hint and help context; the classes below publish the rest.
void TControl::Publish(System::Typinfo::TPublisher<TControl>& p) {
  p.Prop(u"Left", &TControl::Left, &TControl::SetLeft);
  p.Prop(u"Top", &TControl::Top, &TControl::SetTop);
  p.Prop(u"Width", &TControl::Width, &TControl::SetWidth);
  p.Prop(u"Height", &TControl::Height, &TControl::SetHeight);
  p.Prop(u"Cursor", &TControl::Cursor, &TControl::SetCursor).Type(u"TCursor").Default(crDefault);
  p.Prop(u"Hint", &TControl::Hint, &TControl::SetHint);
  p.Prop(u"HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).Type(u"THelpContext").Default(0);
}

// The font belongs to the control and is deleted in the destructor. Its change event is wired to
// FontChanged, so editing the font object directly has the same effects as replacing its values.
TControl::TControl(TComponent* owner) : TComponent(owner), font_(new TFont) {
  anchors_ << akLeft << akTop;
  controlStyle_ << csCaptureMouse << csClickEvents << csSetCaption << csDoubleClicks;
  font_->SetOnChange(TNotifyEvent(this, &TControl::FontChanged));
}

TControl::~TControl() {
  Destroying();
  Vcl::Detail::ForgetControl(this);
  // A windowed control has already left its parent in ~TWinControl, which sets parent_ to null, so
  // this call serves the other controls.
  if (parent_) parent_->RemoveControl(this);
  delete font_;
}

// A control counts as inside itself, which SetParent relies on to refuse a control as its own
// parent.
bool TControl::IsInside(const TControl* other) const {
  for (const TControl* c = this; c; c = c->parent_)
    if (c == other) return true;
  return false;
}

// The ancestry check comes before any change, so a refused call leaves the control where it was. A
// cycle would make the loops that walk parent_ endless. Null just detaches the control.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent && parent->IsInside(this))
    throw EInvalidOperation(u"A control cannot have itself or its child as parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

Vcl::Forms::TCustomForm* TControl::ParentForm() const {
  return Vcl::Forms::GetParentForm(const_cast<TControl*>(this), true);
}

// While the parent is laying out its children the anchor rules stay as they are, because such a
// move is a result of the layout and not a new reference position.
void TControl::SetBounds(int left, int top, int width, int height) {
  StoreBounds(left, top, width, height, !parent_ || !parent_->aligning_);
}

// Used by the layout code: it never renews the anchor rules, and it bypasses the
// WM_WINDOWPOSCHANGING step of TWinControl::SetBounds.
void TControl::SetBoundsInternal(int left, int top, int width, int height) {
  StoreBounds(left, top, width, height, false);
}

// Negative limits are stored as 0. Apply then sends the current bounds through SetBounds again, so
// that a tighter limit takes effect at once.
void TSizeConstraints::SetMinWidth(int v) {
  minWidth_ = std::max(0, v);
  Apply();
}
void TSizeConstraints::SetMaxWidth(int v) {
  maxWidth_ = std::max(0, v);
  Apply();
}
void TSizeConstraints::SetMinHeight(int v) {
  minHeight_ = std::max(0, v);
  Apply();
}
void TSizeConstraints::SetMaxHeight(int v) {
  maxHeight_ = std::max(0, v);
  Apply();
}

// A maximum of 0 means no upper limit. The minimum is applied last and wins a conflict: with
// minimum 100 and maximum 50, a width of 80 first becomes 50 and then 100.
int TSizeConstraints::ClampWidth(int w) const {
  if (maxWidth_ > 0 && w > maxWidth_) w = maxWidth_;
  return std::max(w, minWidth_);
}

int TSizeConstraints::ClampHeight(int h) const {
  if (maxHeight_ > 0 && h > maxHeight_) h = maxHeight_;
  return std::max(h, minHeight_);
}

void TSizeConstraints::Apply() { control_->SetBounds(control_->Left(), control_->Top(), control_->Width(), control_->Height()); }

// Sizes are clamped before the comparison, so a request that ends at the present size is no
// change: at width 200 with maximum 200, asking for 300 returns without any notification.
void TControl::StoreBounds(int left, int top, int width, int height, bool anchors) {
  width = constraints_.ClampWidth(std::max(0, width));
  height = constraints_.ClampHeight(std::max(0, height));
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool sized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // The rules must be renewed before BoundsChanged, since that call can start a layout in the
  // parent, which would read the old rules and move the control back.
  if (anchors) UpdateAnchorRules();
  BoundsChanged(sized);
}

// The parent hears of moves as well as size changes; the resize event fires for size changes only,
// and not while the control is being destroyed.
void TControl::BoundsChanged(bool sizeChanged) {
  if (parent_) parent_->ChildBoundsChanged(this);
  if (sizeChanged && !ComponentState().Contains(System::Classes::csDestroying)) Resize();
}

// Keeps the difference between outer and client width. With width 200 and client width 190, asking
// for 300 sets the width to 310.
void TControl::SetClientWidth(int w) { SetWidth(width_ - ClientWidth() + w); }
void TControl::SetClientHeight(int h) { SetHeight(height_ - ClientHeight() + h); }

// Adds up Left and Top along the parent chain; the outermost control's own position is taken as
// its place on the screen. A root at (100, 50), a panel at (10, 20) and a child at (5, 5) give
// (115, 75).
TPoint TControl::ClientOrigin() const {
  if (!parent_) return TPoint(left_, top_);
  TPoint p = parent_->ClientOrigin();
  return TPoint(p.X + left_, p.Y + top_);
}

TPoint TControl::ClientToScreen(const TPoint& p) const {
  TPoint o = ClientOrigin();
  return TPoint(p.X + o.X, p.Y + o.Y);
}

TPoint TControl::ScreenToClient(const TPoint& p) const {
  TPoint o = ClientOrigin();
  return TPoint(p.X - o.X, p.Y - o.Y);
}

// Takes a snapshot of the parent's client size and the control's own bounds. ApplyAnchors always
// computes from this snapshot and not from its last result, so rounding does not add up over many
// resizes.
void TControl::UpdateAnchorRules() {
  if (!parent_) {
    anchorRules_.valid = false;
    return;
  }
  anchorRules_ = {true, parent_->ClientWidth(), parent_->ClientHeight(), left_, top_, width_, height_};
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  // Docked moves did not touch the anchor rules, so the place where the control ends up becomes
  // the new reference when docking stops.
  if (align == alNone) UpdateAnchorRules();
  // The parent is laid out even when the new value is alNone, because the siblings may take the
  // space that became free.
  if (parent_) parent_->AlignControl(this);
}

// The control does not move here; its present place becomes the reference for the new anchors.
void TControl::SetAnchors(TAnchors anchors) {
  anchors_ = anchors;
  UpdateAnchorRules();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Runs while visible_ still has the old value, so an exception from it leaves the control
  // unchanged.
  VisibleChanging();
  visible_ = visible;
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
  if (parent_) {
    parent_->AlignControl(this);
    // Needed when hiding: TControl::Invalidate does nothing once visible_ is false, so without
    // this the parent would keep showing the old picture.
    parent_->Invalidate();
  }
}

void TControl::Show() {
  // Makes the ancestors visible first, since a visible control inside a hidden parent does not
  // count as showing.
  if (parent_) parent_->ShowControl(this);
  SetVisible(true);
}

// Every ancestor has to agree. A control without a parent gives false here, even if its own
// visible_ is set.
bool TControl::Showing() const {
  if (!visible_) return false;
  return parent_ ? parent_->Showing() : false;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(const UnicodeString& text) {
  if (text == GetText()) return;
  text_ = text;
  Perform(CM_TEXTCHANGED);
}

void TControl::SetName(const UnicodeString& name) {
  using System::Classes::csLoading;
  // The caption follows the name only while the two are still equal, so this must be tested before
  // the name changes. Renaming "Button1" to "OkButton" changes a caption of "Button1" but leaves a
  // caption of "OK" alone.
  bool follow = controlStyle_.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                Name() == GetText();
  // While the owner is loading, the caption is left alone as well.
  if (follow && Owner())
    if (auto* o = dynamic_cast<TControl*>(Owner()); o && o->ComponentState().Contains(csLoading)) follow = false;
  TComponent::SetName(name);
  if (follow) SetText(name);
}

// A change to the font ends inheritance from the parent, unless it comes from
// SetParentFontInternal, which sets applyingParentFont_ around its Assign.
void TControl::FontChanged(TObject*) {
  if (!applyingParentFont_) parentFont_ = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool v) {
  SetParentFlag(parentFont_, v, [this] { SetParentFontInternal(); });
}

void TControl::SetParentFontInternal() {
  // Without a parent there is nothing to copy yet; a set parentFont_ is honoured later by
  // InsertControl.
  if (!parent_) return;
  applyingParentFont_ = true;
  try {
    font_->Assign(parent_->font_);
  } catch (...) {
    // The mark has to go on failure too, or later edits of the font would be taken for inherited
    // ones and parentFont_ would stay set.
    applyingParentFont_ = false;
    throw;
  }
  applyingParentFont_ = false;
  parentFont_ = true;
}

void TControl::SetColor(TColor color) {
  // Setting the same colour explicitly still goes on when it was inherited, because that ends the
  // inheritance.
  if (color == color_ && !parentColor_) return;
  color_ = color;
  parentColor_ = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool v) {
  SetParentFlag(parentColor_, v, [this] { SetParentColorInternal(); });
}

void TControl::SetParentColorInternal() {
  if (!parent_) return;
  // Written directly, as SetColor would clear parentColor_. The message that follows makes this
  // control's own children take the colour in turn.
  color_ = parent_->color_;
  Perform(CM_COLORCHANGED);
}

void TControl::SetCursor(System::Uitypes::TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  UpdateLook();
}

void TControl::SetHint(const UnicodeString& hint) {
  hint_ = hint;
  UpdateLook();
}

void TControl::SetShowHint(bool v) {
  showHint_ = v;
  UpdateLook();
}

// Free notification is moved from the old menu to the new one, so Notification can clear
// popupMenu_ when the menu is destroyed and no dangling pointer remains.
void TControl::SetPopupMenu(Vcl::Menus::TPopupMenu* menu) {
  if (menu == popupMenu_) return;
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = menu;
  if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == System::Classes::opRemove && popupMenu_ &&
      component == static_cast<TComponent*>(popupMenu_))
    popupMenu_ = nullptr;
}

void TControl::Click() {
  if (onClick_) onClick_(this);
}

void TControl::DblClick() {
  if (onDblClick_) onDblClick_(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (onMouseDown_) onMouseDown_(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (onMouseUp_) onMouseUp_(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (onMouseMove_) onMouseMove_(this, shift, x, y);
}

void TControl::Resize() {
  if (onResize_) onResize_(this);
}

// The end of a list is the top: painting runs forward through graphic_ and ControlAtPos searches
// backward. Windowed and other controls have separate lists, so the order changes only within the
// control's own kind. The tab order is in tabList_ and does not change.
void TControl::BringToFront() {
  if (!parent_) return;
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    auto& v = parent_->windowed_;
    std::erase(v, w);
    v.push_back(w);
    if (w->widget_) w->widget_->raise();
  } else {
    auto& v = parent_->graphic_;
    std::erase(v, this);
    v.push_back(this);
  }
  parent_->Invalidate();
}

// The mirror image of BringToFront: the first place in the list is painted first and therefore
// lies lowest.
void TControl::SendToBack() {
  if (!parent_) return;
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    auto& v = parent_->windowed_;
    std::erase(v, w);
    v.insert(v.begin(), w);
    if (w->widget_) w->widget_->lower();
  } else {
    auto& v = parent_->graphic_;
    std::erase(v, this);
    v.insert(v.begin(), this);
  }
  parent_->Invalidate();
}

// A control without a widget is drawn on its parent's, so the parent is asked to repaint.
// TWinControl overrides this to update its own widget.
void TControl::Invalidate() {
  if (parent_ && visible_) parent_->Invalidate();
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// Runs the handlers at once on the caller's stack, with no queue; the result is whatever they
// leave in the message.
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m;
  m.Msg = msg;
  m.WParam = wParam;
  m.LParam = lParam;
  WndProc(m);
  return m.Result;
}

// Refuses every drop unless an override sets accept.
void TControl::DragOver(TObject*, int, int, TDragState, bool& accept) { accept = false; }

void TControl::DragDrop(TObject*, int, int) {}

void TControl::WndProc(TMessage& message) { Dispatch(&message); }

void TControl::Dispatch(void* message) {
  TMessage& m = *static_cast<TMessage*>(message);
  switch (m.Msg) {
    case CM_VISIBLECHANGED: CMVisibleChanged(m); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); break;
    case CM_TEXTCHANGED: CMTextChanged(m); break;
    case CM_FONTCHANGED: CMFontChanged(m); break;
    case CM_COLORCHANGED: CMColorChanged(m); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(m); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(m); break;
    // Messages without a case go to DefaultHandler, where TWinControl adds WM_PAINT to the text
    // messages handled here.
    default: DefaultHandler(message);
  }
}

void TControl::DefaultHandler(void* message) {
  TMessage& m = *static_cast<TMessage*>(message);
  switch (m.Msg) {
    case WM_SETTEXT:
      // A null LParam sets an empty text.
      SetText(m.LParam ? UnicodeString(reinterpret_cast<const WideChar*>(m.LParam)) : UnicodeString());
      m.Result = 1;
      break;
    case WM_GETTEXTLENGTH: m.Result = GetText().Length(); break;
    case WM_GETTEXT: {
      UnicodeString t = GetText();
      auto* buf = reinterpret_cast<WideChar*>(m.LParam);
      size_t size = size_t(m.WParam);
      if (!buf || size == 0) {
        m.Result = 0;
        break;
      }
      // WParam is the buffer size in characters with the terminator included. For "Hello" and a
      // size of 4, n is 3: the buffer gets "Hel" and a zero, and the result is 3.
      size_t n = std::min(size - 1, size_t(t.Length()));
      std::memcpy(buf, t.c_str(), n * sizeof(WideChar));
      buf[n] = 0;
      m.Result = LRESULT(n);
      break;
    }
    default: break;
  }
}

void TControl::CMVisibleChanged(TMessage&) { Invalidate(); }
void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMTextChanged(TMessage&) { Invalidate(); }

// Each child decides by its parentFont_ flag whether to take the new font. A child that takes it
// passes the change to its own children the same way, so it travels down the tree and stops at
// controls with a font of their own.
void TControl::CMFontChanged(TMessage&) {
  UpdateLook();
  Invalidate();
  if (auto* w = dynamic_cast<TWinControl*>(this))
    for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->Perform(CM_PARENTFONTCHANGED);
}

void TControl::CMColorChanged(TMessage&) {
  UpdateLook();
  Invalidate();
  if (auto* w = dynamic_cast<TWinControl*>(this))
    for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->Perform(CM_PARENTCOLORCHANGED);
}

void TControl::CMParentFontChanged(TMessage&) {
  if (parentFont_) SetParentFontInternal();
}

void TControl::CMParentColorChanged(TMessage&) {
  if (parentColor_) SetParentColorInternal();
}

// ---------------------------------------------------------------------------
// TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) { SetColor(Vcl::Graphics::clBtnFace); }

TWinControl::~TWinControl() {
  Destroying();
  // Leave the parent while this is still a TWinControl (the parent tells the two kinds apart).
  if (TWinControl* p = Parent()) p->RemoveControl(this);
  // Done while the children are still listed, so that their widgets are destroyed before the one
  // that contains them.
  DestroyHandle();
  // Each child is unlinked before it is freed, so its destructor finds no parent and does not call
  // back into this half-destroyed one.
  while (ControlCount() > 0) {
    TControl* c = Controls(ControlCount() - 1);
    Remove(c);
    TObject::Free(c);
  }
}

// One index runs over both lists, graphic_ first. With 2 graphic and 3 windowed controls, index 3
// is windowed_[1]. An index out of range ends in TList::Error.
TControl* TWinControl::Controls(int index) const {
  int n = int(graphic_.size());
  if (index >= 0 && index < n) return graphic_[size_t(index)];
  if (index >= n && index < ControlCount()) return windowed_[size_t(index - n)];
  System::Classes::TList::Error(index);
}

// True for the control itself, false for null.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->parent_)
    if (c == this) return true;
  return false;
}

// Changes only the lists and the parent link; the layout, handle and repaint work is left to
// InsertControl.
void TWinControl::Insert(TControl* control) {
  control->parent_ = this;
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    windowed_.push_back(w);
    tabList_.push_back(w);
  } else {
    graphic_.push_back(control);
  }
}

// Looks in all lists by address, so it does not need to know the kind of control, and an entry
// that is absent does no harm.
void TWinControl::Remove(TControl* control) {
  std::erase(graphic_, control);
  std::erase_if(windowed_, [&](TWinControl* w) { return static_cast<TControl*>(w) == control; });
  std::erase_if(tabList_, [&](TWinControl* w) { return static_cast<TControl*>(w) == control; });
  control->parent_ = nullptr;
}

// Font and colour are inherited before the widget is made, so it starts with its final look. The
// anchor rules are renewed before AlignControl, which would otherwise place the control by the
// size of its former parent.
void TWinControl::InsertControl(TControl* control) {
  if (!control || control->parent_ == this) return;
  if (control->parent_) control->parent_->RemoveControl(control);
  Insert(control);
  if (control->parentFont_) control->SetParentFontInternal();
  if (control->parentColor_) control->SetParentColorInternal();
  control->UpdateAnchorRules();
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    // If this control has no widget yet, the child waits too and gets one from the loop at the end
    // of CreateHandle.
    if (widget_) w->CreateHandle();
    if (Vcl::Forms::TCustomForm* form = ParentForm())
      if (form->HandleAllocated()) form->UpdateTabOrder();
  }
  AlignControl(control);
  Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
  if (!control || control->parent_ != this) return;
  // Must run while the control is still linked, since IsInside walks the parent chain. It also
  // covers the case where the active control is a descendant of the removed one.
  if (Vcl::Forms::TCustomForm* form = ParentForm())
    if (form->activeControl_ && form->activeControl_->IsInside(control)) form->activeControl_ = nullptr;
  // The widget goes before the link does, as it lives inside this control's widget.
  if (auto* w = dynamic_cast<TWinControl*>(control)) w->DestroyHandle();
  Remove(control);
  if (!ComponentState().Contains(System::Classes::csDestroying)) {
    Realign();
    Invalidate();
  }
}

TControl* TWinControl::ControlAtPos(const TPoint& pos, bool allowDisabled, bool allWinControls) const {
  // The position is in the same coordinates as the children's bounds, that is, relative to this
  // control and not to the screen.
  auto hit = [&](TControl* c) {
    return c->visible_ && (allowDisabled || c->enabled_) && c->BoundsRect().Contains(pos);
  };
  // Windowed controls are tried first because their widgets lie above anything painted on the
  // parent. Both searches run backward, so the topmost of overlapping controls wins.
  if (allWinControls)
    for (auto it = windowed_.rbegin(); it != windowed_.rend(); ++it)
      if (hit(*it)) return *it;
  for (auto it = graphic_.rbegin(); it != graphic_.rend(); ++it)
    if (hit(*it)) return *it;
  return nullptr;
}

int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  auto& v = parent_->tabList_;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : int(it - v.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!parent_) return;
  auto& v = parent_->tabList_;
  std::erase(v, this);
  // The upper limit is taken after the control has been removed from the list. With 3 siblings in
  // all and order 9, the list holds 2, so the control goes to place 2, the last one.
  order = std::clamp(order, 0, int(v.size()));
  v.insert(v.begin() + order, this);
  if (Vcl::Forms::TCustomForm* form = ParentForm())
    if (form->HandleAllocated()) form->UpdateTabOrder();
}

void TWinControl::SetTabStop(bool v) {
  if (v == tabStop_) return;
  tabStop_ = v;
  UpdateLook();
}

std::vector<TWinControl*> TWinControl::TabList() const { return tabList_; }

// Asking for the handle creates the widget if there is none, and the widgets of the ancestors with
// it, so this call can throw.
HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_;
}

void TWinControl::HandleNeeded() {
  if (!widget_) CreateHandle();
}

// Works from the top down, because a widget needs its parent's widget. If the parent already has
// one, its CreateHandle returns at once and this control goes on alone; if not, the parent's loop
// over its children creates this one, and the second check of widget_ prevents a duplicate.
void TWinControl::CreateHandle() {
  if (widget_) return;
  if (ComponentState().Contains(System::Classes::csDestroying))
    throw EInvalidOperation(u"Control '" + Name() + u"' is being destroyed");
  if (parent_) {
    parent_->CreateHandle();  // realises this control too
    if (widget_) return;
  } else if (!CanBeTopLevel()) {
    NoParentWindow(this);
  }
  if (!Vcl::Loop::HaveWindowSystem())
    throw EInvalidOperation(u"Control '" + Name() + u"' cannot have a window: no window system runs");
  CreateWnd();
  // Bounds set before the widget existed sent no WM_SIZE, so the size is announced now.
  if (widget_) SendSize();
  // Loops over a copy, as creating a child can run code that changes windowed_.
  for (TWinControl* w : std::vector<TWinControl*>(windowed_)) w->CreateHandle();
}

// Children go first: Qt deletes child widgets with their parent, which would leave the children
// with pointers to dead widgets.
void TWinControl::DestroyHandle() {
  if (!widget_) return;
  for (TWinControl* w : windowed_) w->DestroyHandle();
  DestroyWnd();
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = GetText();
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (visible_) params.Style |= WS_VISIBLE;
  if (!enabled_) params.Style |= WS_DISABLED;
  if (tabStop_) params.Style |= WS_TABSTOP;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  // The parent handle is filled in only if it already exists; reading it through Handle() would
  // create it as a side effect.
  if (parent_ && parent_->widget_) params.WndParent = parent_->handle_;
}

QWidget* TWinControl::ParentWidget() const { return parent_ ? parent_->QtClientWidget() : nullptr; }

QWidget* TWinControl::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new Vcl::Detail::VclWidget<QWidget>(this, parent);
  w->paintsItself = true;
  return w;
}

// From here on the handle resolves to this control. A widget that is not a WidgetLink is adopted
// too, but has no pointer back to the control.
void TWinControl::AdoptWidget(QWidget* widget) {
  widget_ = widget;
  handle_ = RegisterHandle(this);
  if (auto* link = dynamic_cast<Vcl::Detail::WidgetLink*>(widget)) link->control = this;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  QWidget* w = CreateWidget(params, ParentWidget());
  // The widget is adopted before it is set up, so InitWidget, UpdateLook and PlaceWidget can use
  // widget_ and handle_.
  AdoptWidget(w);
  controlState_ << csCreating;
  try {
    InitWidget();
    UpdateLook();
    PlaceWidget();
    widget_->setEnabled(Enabled());
    // The wish is kept in the control, so a recreated widget accepts files again.
    if (acceptsFiles_) widget_->setAcceptDrops(true);
    // Only widgets with a parent control get their visibility here; a top-level one is left as it
    // is, which is why RecreateWnd shows it itself.
    if (parent_) widget_->setVisible(Visible());
  } catch (...) {
    controlState_ >> csCreating;
    throw;
  }
  controlState_ >> csCreating;
}

void TWinControl::DestroyWnd() {
  QWidget* w = widget_;
  if (!w) return;
  // The link and both fields are cleared before the widget is deleted, so events during its
  // deletion do not reach the control and other methods already see it as having no widget.
  if (auto* link = dynamic_cast<Vcl::Detail::WidgetLink*>(w)) link->control = nullptr;
  UnregisterHandle(handle_);
  widget_ = nullptr;
  handle_ = nullptr;
  // Child widgets of other controls are gone already; Qt's own parts go with the widget.
  if (QCoreApplication::instance()) Vcl::Detail::DeleteWidget(w);
}

// Does nothing without a widget, since the next creation uses the current state anyway. The
// control gets a new handle id, so an HWND stored earlier no longer finds it.
void TWinControl::RecreateWnd() {
  if (!widget_) return;
  inRecreate_ = true;
  controlState_ << csRecreating;
  DestroyHandle();
  try {
    CreateHandle();
  } catch (...) {
    controlState_ >> csRecreating;
    inRecreate_ = false;
    throw;
  }
  controlState_ >> csRecreating;
  inRecreate_ = false;
  if (!parent_ && Visible() && widget_) widget_->show();
}

void TWinControl::PlaceWidget() {
  if (widget_) widget_->setGeometry(Left(), Top(), Width(), Height());
}

void TWinControl::UpdateLook() {
  if (!widget_) return;
  // These Qt classes fill their text area with the palette's Base colour, so the control's colour
  // has to be put there.
  if (qobject_cast<QLineEdit*>(widget_) || qobject_cast<QAbstractScrollArea*>(widget_) ||
      qobject_cast<QComboBox*>(widget_)) {
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::Base, Vcl::Graphics::ToQColor(Color()));
    widget_->setPalette(pal);
  }
  widget_->setFont(Font()->ToQFont());
  // With crDefault the widget's own cursor is removed, and Qt then shows that of the parent
  // widget.
  if (Cursor() == System::Uitypes::crDefault)
    widget_->unsetCursor();
  else
    widget_->setCursor(QCursor(ShapeOf(Cursor())));
  widget_->setToolTip(ShowHint() ? Q(ShortHint(Hint())) : QString());
  // StrongFocus takes focus by Tab and by click, ClickFocus by click only, so a control with
  // tabStop_ off can still be clicked into.
  if (!AcceptsFocus())
    widget_->setFocusPolicy(Qt::NoFocus);
  else
    widget_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
  // The palette is read again so that the Base colour set above is kept.
  QPalette pal = widget_->palette();
  pal.setColor(QPalette::WindowText, Vcl::Graphics::ToQColor(Font()->Color()));
  pal.setColor(QPalette::Text, Vcl::Graphics::ToQColor(Font()->Color()));
  pal.setColor(QPalette::ButtonText, Vcl::Graphics::ToQColor(Font()->Color()));
  widget_->setPalette(pal);
  widget_->update();
}

// The order matters to handlers: the widget and the children are already in place when WM_SIZE
// arrives, and the parent and the resize event come last.
void TWinControl::BoundsChanged(bool sizeChanged) {
  PlaceWidget();
  if (sizeChanged) Realign();
  if (sizeChanged && widget_) SendSize();
  TControl::BoundsChanged(sizeChanged);
}

// Packs the size as WM_SIZE expects, width in the low 16 bits and height in the next 16. A size of
// 300 by 200 gives 0x00C8012C.
void TWinControl::SendSize() {
  const auto w = LPARAM(unsigned(std::max(0, Width())) & 0xFFFFu);
  const auto h = LPARAM(unsigned(std::max(0, Height())) & 0xFFFFu);
  Perform(WM_SIZE, SIZE_RESTORED, w | (h << 16));
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (widget_) {
    WINDOWPOS pos;
    pos.hwnd = handle_;
    pos.x = left;
    pos.y = top;
    pos.cx = width;
    pos.cy = height;
    if (left == Left() && top == Top()) pos.flags |= SWP_NOMOVE;
    if (width == Width() && height == Height()) pos.flags |= SWP_NOSIZE;
    // Handlers can change the position and size in this structure before anything is stored. The
    // four values are read back afterwards, so their changes are what takes effect. Without a
    // widget this step is left out.
    Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    left = pos.x;
    top = pos.y;
    width = pos.cx;
    height = pos.cy;
  }
  TControl::SetBounds(left, top, width, height);
}

void TWinControl::SetEnabled(bool enabled) { TControl::SetEnabled(enabled); }

void TWinControl::CMVisibleChanged(TMessage& m) {
  // A top-level widget is not shown or hidden here, only one inside a parent control.
  if (widget_ && parent_) widget_->setVisible(Visible());
  TControl::CMVisibleChanged(m);
}

void TWinControl::CMEnabledChanged(TMessage& m) {
  if (widget_) widget_->setEnabled(Enabled());
  TControl::CMEnabledChanged(m);
}

void TWinControl::CMTextChanged(TMessage& m) {
  TControl::CMTextChanged(m);
  if (widget_) widget_->update();
}

void TWinControl::Invalidate() {
  if (!widget_) return;
  widget_->update();
  // The children's area can be a widget of its own, which an update of the outer widget need not
  // repaint.
  if (QWidget* c = QtClientWidget(); c && c != widget_) c->update();
}

// Paints at once through repaint, while Invalidate only asks Qt for a later paint event.
void TWinControl::Update() {
  if (!widget_) return;
  widget_->repaint();
  if (QWidget* c = QtClientWidget(); c && c != widget_) c->repaint();
}

void TWinControl::DefaultHandler(void* message) {
  TMessage& m = *static_cast<TMessage*>(message);
  if (m.Msg == WM_PAINT) {
    Vcl::Detail::WidgetBridge::DefaultPaint(this, m);
    return;
  }
  TControl::DefaultHandler(message);
}

bool AcceptsDroppedFiles(const TWinControl* control) { return control && Vcl::Detail::WidgetBridge::AcceptsFiles(control); }

// Goes up to the root first, so the outermost ancestor becomes visible before the ones inside it.
// The argument is not used at this level.
void TWinControl::ShowControl(TControl*) {
  if (parent_) parent_->ShowControl(this);
  SetVisible(true);
}

bool TWinControl::CanFocus() const {
  Vcl::Forms::TCustomForm* form = ParentForm();
  if (!form) return false;
  // Every control from this one up to the form must be visible and enabled; the form's own state
  // is not looked at.
  for (const TControl* c = this; c && c != form; c = c->parent_)
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  Vcl::Forms::TCustomForm* form = ParentForm();
  if (!form) NoParentWindow(this);
  form->FocusControl(this);
}

bool TWinControl::Focused() const { return widget_ && widget_->hasFocus(); }

void TWinControl::ChildBoundsChanged(TControl* control) {
  // These changes come from AlignControls itself, which takes the new sizes into account as it
  // goes.
  if (aligning_) return;
  if (control->Align() != alNone && control->Visible()) AlignControl(control);
  // A control without a widget is painted by this one, so both its old and its new place need a
  // repaint.
  if (!dynamic_cast<TWinControl*>(control)) Invalidate();
}

void TWinControl::Realign() { AlignControl(nullptr); }

// A request made while layout is disabled or running is only noted in alignPending_ and caught up
// by EnableAlign or at the end of AlignControls. A null control means that none gets preference.
void TWinControl::AlignControl(TControl* control) {
  if (ComponentState().Contains(System::Classes::csDestroying)) return;
  if (alignDisabled_ > 0 || aligning_) {
    alignPending_ = true;
    return;
  }
  // Cleared before the layout starts, so that a request made during it is not lost.
  alignPending_ = false;
  TRect r = ClientRect();
  AdjustClientRect(r);
  AlignControls(control, r);
}

// Disabling is counted: after two disables only the second call here can lay out, and it does so
// only if a request came in between.
void TWinControl::EnableAlign() {
  if (alignDisabled_ > 0 && --alignDisabled_ == 0 && alignPending_) Realign();
}

void TWinControl::ApplyAnchors(TControl* c, const TRect& client) {
  auto& rules = c->anchorRules_;
  if (!rules.valid) return;
  int pw = client.Width(), ph = client.Height();
  // At the reference size the stored bounds are restored exactly, without any rounding.
  if (pw == rules.parentWidth && ph == rules.parentHeight) {
    c->SetBoundsInternal(rules.left, rules.top, rules.width, rules.height);
    return;
  }
  // With a parent that grew from 400 to 500, dw is 100. For a control with left 10 and width 100,
  // both side anchors give width 200, and the right anchor alone gives left 110.
  int dw = pw - rules.parentWidth, dh = ph - rules.parentHeight;
  int left = rules.left, width = rules.width, top = rules.top, height = rules.height;
  TAnchors a = c->Anchors();
  if (a.Contains(akRight)) {
    if (a.Contains(akLeft))
      width = rules.width + dw;
    else
      left = rules.left + dw;
  } else if (!a.Contains(akLeft) && rules.parentWidth > 0) {
    // With neither side anchored the centre keeps its relative place; twice the centre is used to
    // avoid halves. For left 10, width 100 and a parent going from 400 to 500, this is 120 * 500 /
    // 800 - 50 = 25, so the centre moves from 60 to 75.
    left = (2 * rules.left + rules.width) * pw / (2 * rules.parentWidth) - rules.width / 2;
  }
  if (a.Contains(akBottom)) {
    if (a.Contains(akTop))
      height = rules.height + dh;
    else
      top = rules.top + dh;
  } else if (!a.Contains(akTop) && rules.parentHeight > 0) {
    top = (2 * rules.top + rules.height) * ph / (2 * rules.parentHeight) - rules.height / 2;
  }
  c->SetBoundsInternal(left, top, width, height);
}

// Each docked control takes its strip from rect and leaves the rest to the next. In a 400 by 300
// area, a top control of height 50 gets the full width, a left one of width 100 then gets height
// 250, and a client one gets 300 by 250 at (100, 50).
void TWinControl::AlignControls(TControl* changed, TRect& rect) {
  aligning_ = true;
  try {
    // Anchors use the full client area, the same measure that UpdateAnchorRules stores, and not
    // rect, which AdjustClientRect may have changed.
    TRect client = ClientRect();
    // The pointers are copied because resize handlers run during the layout and may reorder the
    // lists.
    std::vector<TControl*> all;
    for (int i = 0; i < ControlCount(); ++i) all.push_back(Controls(i));
    for (TControl* c : all)
      if (c->Align() == alNone) ApplyAnchors(c, client);
    auto placeAll = [&](TAlign align, auto before) {
      std::vector<TControl*> list;
      for (TControl* c : all)
        if (c->Align() == align && c->Visible()) list.push_back(c);
      // The control that changed goes first among equals.
      std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) {
        if (before(a, b)) return true;
        if (before(b, a)) return false;
        return a == changed && b != changed;
      });
      for (TControl* c : list) {
        // Measured anew for each control as rect shrinks; when the strips have used up more than
        // there is, the size stays at 0 instead of going negative.
        int w = std::max(0, rect.Width()), h = std::max(0, rect.Height());
        switch (align) {
          case alTop:
            c->SetBoundsInternal(rect.Left, rect.Top, w, c->Height());
            // The height is read after the move, since the size constraints may have changed it.
            rect.Top += c->Height();
            break;
          case alBottom:
            c->SetBoundsInternal(rect.Left, rect.Bottom - c->Height(), w, c->Height());
            rect.Bottom -= c->Height();
            break;
          case alLeft:
            c->SetBoundsInternal(rect.Left, rect.Top, c->Width(), h);
            rect.Left += c->Width();
            break;
          case alRight:
            c->SetBoundsInternal(rect.Right - c->Width(), rect.Top, c->Width(), h);
            rect.Right -= c->Width();
            break;
          // rect is not reduced, so several client controls all get the same remaining area.
          case alClient: c->SetBoundsInternal(rect.Left, rect.Top, w, h); break;
          default: break;
        }
      }
    };
    // Top and bottom come before left and right, which gives them the full width. Within a group
    // the control nearest to its edge is placed first, so the existing order is kept.
    placeAll(alTop, [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
    placeAll(alBottom, [](TControl* a, TControl* b) { return a->Top() + a->Height() > b->Top() + b->Height(); });
    placeAll(alLeft, [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
    placeAll(alRight, [](TControl* a, TControl* b) { return a->Left() + a->Width() > b->Left() + b->Width(); });
    placeAll(alClient, [](TControl*, TControl*) { return false; });
  } catch (...) {
    aligning_ = false;
    throw;
  }
  aligning_ = false;
  // Catches up on requests that came in while aligning_ was set, with the whole set of children.
  if (alignPending_) Realign();
}

bool TWinControl::WantsKey(WORD) const { return false; }

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  if (onKeyDown_) onKeyDown_(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  if (onKeyUp_) onKeyUp_(this, key, shift);
}

void TWinControl::KeyPress(WideChar& key) {
  if (onKeyPress_) onKeyPress_(this, key);
}

void TWinControl::DoEnter() {
  if (onEnter_) onEnter_(this);
}

void TWinControl::DoExit() {
  if (onExit_) onExit_(this);
}

void TWinControl::PaintWindow(QPainter* painter) {
  painter->fillRect(QRect(0, 0, Width(), Height()), Vcl::Graphics::ToQColor(Color()));
}

void TWinControl::PaintGraphicChildren(QPainter* painter, const TRect& clip) {
  // Runs forward, so later controls cover earlier ones, and over a copy, since Paint can change
  // the list.
  for (TControl* c : std::vector<TControl*>(graphic_)) {
    auto* g = dynamic_cast<TGraphicControl*>(c);
    if (!g || !g->Visible() || !g->BoundsRect().IntersectsWith(clip)) continue;
    painter->save();
    // Moving the origin before setting the clip puts the clip in the control's own coordinates:
    // Paint draws from (0, 0) and cannot draw outside its bounds. The restore below undoes both
    // for the next control.
    painter->translate(g->Left(), g->Top());
    painter->setClipRect(QRect(0, 0, g->Width(), g->Height()));
    g->canvas_->BeginPaint(painter);
    Vcl::Loop::Guarded(g, [&] { g->Paint(); });
    g->canvas_->EndPaint();
    painter->restore();
  }
}

// ---------------------------------------------------------------------------
TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(new TCanvas) {}

TGraphicControl::~TGraphicControl() { delete canvas_; }

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(new TCanvas) {}

TCustomControl::~TCustomControl() {
  // The widget has to go before the canvas, because painting uses the canvas; the base destructor
  // would remove it only after the canvas was deleted.
  DestroyHandle();
  delete canvas_;
}

void TCustomControl::PaintWindow(QPainter* painter) {
  // The background is filled first, so Paint draws on top of it.
  TWinControl::PaintWindow(painter);
  Vcl::Detail::PaintCanvas(canvas_, painter, Font(), Color(), [this] { Paint(); });
}

// ---------------------------------------------------------------------------
TShiftState ShiftStateOf(int qtModifiers, int qtButtons) {
  // Each bit is tested on its own, so Ctrl with the left button gives both ssCtrl and ssLeft;
  // other modifiers and buttons are dropped.
  TShiftState s;
  if (qtModifiers & Qt::ShiftModifier) s << System::Classes::ssShift;
  if (qtModifiers & Qt::ControlModifier) s << System::Classes::ssCtrl;
  if (qtModifiers & Qt::AltModifier) s << System::Classes::ssAlt;
  if (qtButtons & Qt::LeftButton) s << System::Classes::ssLeft;
  if (qtButtons & Qt::RightButton) s << System::Classes::ssRight;
  if (qtButtons & Qt::MiddleButton) s << System::Classes::ssMiddle;
  return s;
}

namespace {

struct KeyPair {
  int qt;
  WORD vk;
};

// The order matters for QtKeyOf, which takes the first entry with a matching vk: VK_TAB gives
// Key_Tab and not Key_Backtab, and VK_RETURN gives Key_Return and not Key_Enter.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Print, VK_SNAPSHOT},  {Qt::Key_Help, VK_HELP},     {Qt::Key_Menu, VK_APPS},
    {Qt::Key_Plus, VK_OEM_PLUS},   {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_QuoteLeft, VK_OEM_3},
};

}  // namespace

WORD VirtualKeyOf(int qtKey) {
  // Letters and digits have the same codes in both systems, the upper-case ASCII ones, so the
  // number passes through unchanged. A key with no counterpart gives 0 at the end.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return WORD(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return WORD(VK_F1 + (qtKey - Qt::Key_F1));
  for (const KeyPair& k : kKeys)
    if (k.qt == qtKey) return k.vk;
  return 0;
}

// Not an exact inverse of VirtualKeyOf: VK_NUMPAD5 gives Key_5, which maps back to the plain digit
// 5, and VK_ADD gives Key_Plus, which maps back to VK_OEM_PLUS.
int QtKeyOf(WORD vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return Qt::Key_0 + (vk - VK_NUMPAD0);
  switch (vk) {
    case VK_ADD: return Qt::Key_Plus;
    case VK_SUBTRACT: return Qt::Key_Minus;
    case VK_DIVIDE: return Qt::Key_Slash;
    case VK_DECIMAL: return Qt::Key_Period;
    default: break;
  }
  for (const KeyPair& k : kKeys)
    if (k.vk == vk) return k.qt;
  return Qt::Key_unknown;
}

}  // namespace Vcl::Controls

namespace Vcl::Detail {
Qt::CursorShape CursorShapeOf(System::Uitypes::TCursor cursor) { return Vcl::Controls::ShapeOf(cursor); }
}  // namespace Vcl::Detail

void DragAcceptFiles(HWND window, BOOL accept) {
  Vcl::Controls::TWinControl* c = Vcl::Controls::FindControl(window);
  if (!c) return;
  // Any accept value other than FALSE turns it on; a handle that matches no control is ignored
  // above.
  Vcl::Detail::WidgetBridge::SetAcceptsFiles(c, accept != FALSE);
}
