/*
 * Implements panels, bevels, a timer, a radio group, shapes and a splitter on top of Qt painting
 * and timers. Property setters store a value and then ask for a repaint, a new layout or a timer
 * restart, while the drawing and placing are done in Paint and AlignControls. The flow and grid
 * panels place their children under a re-entry flag, and the grid takes its cell sizes from two
 * collections that report changes back to the panel. The radio group uses one rectangle
 * calculation for both painting and hit testing, and the splitter keeps its drag state from mouse
 * press to release.
 */
#include "platform/vcl/Vcl_extctrls.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "platform/rtl/Rtl_clock.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Extctrls {

namespace {
// The anchors a control has unless told otherwise.
constexpr Vcl::Controls::TAnchors kDefaultAnchors =
    Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;
}  // namespace

using Vcl::Graphics::clBtnHighlight;
using Vcl::Graphics::clBtnShadow;
using Vcl::Graphics::ToQColor;

// Published properties in the VCL's order.
void TPanel::Publish(System::Typinfo::TPublisher<TPanel>& p) {
  p.Prop(u"Align", &TPanel::Align, &TPanel::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Alignment", &TPanel::Alignment, &TPanel::SetAlignment).Default(System::Classes::taCenter);
  p.Prop(u"Anchors", &TPanel::Anchors, &TPanel::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner).Default(bvNone);
  p.Prop(u"BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter).Default(bvRaised);
  // TBevelWidth is a plain int in C++, as the std::max call in SetBevelWidth requires, so Type
  // supplies the name the property is published under.
  p.Prop(u"BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Type(u"TBevelWidth").Default(1);
  p.Prop(u"BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Type(u"TBorderWidth").Default(0);
  p.Prop(u"BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle)
      .Type(u"TBorderStyle")
      .Default(Vcl::Forms::bsNone);
  p.Prop(u"Caption", &TPanel::Caption, &TPanel::SetCaption).Type(u"TCaption");
  p.Prop(u"Color", &TPanel::Color, &TPanel::SetColor).Type(u"TColor").Default(Vcl::Graphics::clBtnFace);
  p.Prop(u"Enabled", &TPanel::Enabled, &TPanel::SetEnabled).Default(true);
  p.Prop(u"Font", &TPanel::Font, &TPanel::SetFont);
  p.Prop(u"ParentColor", &TPanel::ParentColor, &TPanel::SetParentColor).Default(false);
  p.Prop(u"ParentFont", &TPanel::ParentFont, &TPanel::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TPanel::PopupMenu, &TPanel::SetPopupMenu);
  p.Prop(u"ShowCaption", &TPanel::ShowCaption, &TPanel::SetShowCaption).Default(true);
  p.Prop(u"ShowHint", &TPanel::ShowHint, &TPanel::SetShowHint);
  p.Prop(u"TabOrder", &TPanel::TabOrder, &TPanel::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TPanel::TabStop, &TPanel::SetTabStop).Default(false);
  p.Prop(u"Visible", &TPanel::Visible, &TPanel::SetVisible).Default(true);
  p.Prop(u"OnClick", &TPanel::OnClick, &TPanel::SetOnClick);
  p.Prop(u"OnDblClick", &TPanel::OnDblClick, &TPanel::SetOnDblClick);
  p.Prop(u"OnEnter", &TPanel::OnEnter, &TPanel::SetOnEnter);
  p.Prop(u"OnExit", &TPanel::OnExit, &TPanel::SetOnExit);
  p.Prop(u"OnMouseDown", &TPanel::OnMouseDown, &TPanel::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TPanel::OnMouseMove, &TPanel::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TPanel::OnMouseUp, &TPanel::SetOnMouseUp).Type(u"TMouseEvent");
  p.Prop(u"OnResize", &TPanel::OnResize, &TPanel::SetOnResize);
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  // csOpaque declares that the panel covers its whole rectangle, so nothing behind it has to show
  // through.
  controlStyle_ << Vcl::Controls::csAcceptsControls << Vcl::Controls::csOpaque;
  SetBounds(0, 0, 185, 41);
}

// A bevel takes space from the client area, so the children are laid out again as well as the
// panel repainted. The same goes for the other bevel and border setters; the two caption setters
// change no geometry and only invalidate.
void TCustomPanel::SetBevelOuter(TBevelCut b) {
  bevelOuter_ = b;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut b) {
  bevelInner_ = b;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(TBevelWidth w) {
  // The width stays at 1 or more, so bvNone, not a zero width, is how a bevel is removed.
  bevelWidth_ = std::max(1, w);
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderWidth(TBorderWidth w) {
  borderWidth_ = std::max(0, w);
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderStyle(Vcl::Forms::TBorderStyle s) {
  borderStyle_ = s;
  Realign();
  Invalidate();
}

void TCustomPanel::SetShowCaption(bool v) {
  showCaption_ = v;
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

// Shrinks the rectangle by everything Paint draws around the edge, so children do not cover the
// bevels. With a single border, BorderWidth 4, BevelWidth 2, a raised outer bevel and no inner
// one, the inset is 1 + 4 + 2 = 7 pixels on each side. A change to the rings in Paint needs the
// same change here.
void TCustomPanel::AdjustClientRect(System::Types::TRect& rect) const {
  int inset = borderWidth_ + (borderStyle_ == Vcl::Forms::bsSingle ? 1 : 0);
  if (bevelOuter_ != bvNone) inset += bevelWidth_;
  if (bevelInner_ != bvNone) inset += bevelWidth_;
  rect.Inflate(-inset, -inset);
}

// Works from the outside in, with r as the area still free: border line, outer bevel, border
// width, inner bevel. Each step shrinks r, and the caption is aligned in what remains. Without a
// painter behind the canvas there is nothing to draw on.
void TCustomPanel::Paint() {
  QPainter* p = static_cast<QPainter*>(Canvas()->Handle());
  if (!p) return;
  QRect r(0, 0, Width(), Height());
  // Captures r by reference, so each call leaves it smaller by bevelWidth_ on every side and the
  // next call continues inside.
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
    if (cut == bvLowered) std::swap(light, dark);
    for (int i = 0; i < bevelWidth_; ++i) {
      // bvSpace draws nothing but still uses up its width, in step with AdjustClientRect, which
      // counts every cut except bvNone.
      if (cut != bvSpace) {
        p->fillRect(QRect(r.left(), r.top(), r.width(), 1), light);
        p->fillRect(QRect(r.left(), r.top(), 1, r.height()), light);
        // The dark edges come after the light ones and therefore own the shared top right and
        // bottom left corner pixels.
        p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dark);
        p->fillRect(QRect(r.right(), r.top(), 1, r.height()), dark);
      }
      r.adjust(1, 1, -1, -1);
    }
  };
  if (borderStyle_ == Vcl::Forms::bsSingle) {
    p->setPen(Qt::black);
    // With a one pixel pen drawRect reaches one pixel past the given width and height, so the
    // rectangle is reduced by one to stay inside the panel.
    p->drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  bevel(bevelOuter_);
  r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  bevel(bevelInner_);
  if (!showCaption_ || GetText().IsEmpty()) return;
  int flags = Qt::AlignVCenter | Qt::TextSingleLine;
  flags |= alignment_ == System::Classes::taLeftJustify    ? Qt::AlignLeft
           : alignment_ == System::Classes::taRightJustify ? Qt::AlignRight
                                                           : Qt::AlignHCenter;
  p->setFont(Font()->ToQFont());
  p->setPen(ToQColor(Enabled() ? Font()->Color() : Vcl::Graphics::clGrayText));
  p->drawText(r, flags, Vcl::Detail::Q(GetText()));
}

// ---------------------------------------------------------------------------
void TBevel::Publish(System::Typinfo::TPublisher<TBevel>& p) {
  p.Prop(u"Align", &TBevel::Align, &TBevel::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TBevel::Anchors, &TBevel::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox);
  p.Prop(u"ShowHint", &TBevel::ShowHint, &TBevel::SetShowHint);
  p.Prop(u"Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered);
  p.Prop(u"Visible", &TBevel::Visible, &TBevel::SetVisible).Default(true);
}

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  controlStyle_ << Vcl::Controls::csReplicatable;
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape s) {
  shape_ = s;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle s) {
  style_ = s;
  Invalidate();
}

// Draws the chosen shape from one pixel lines in two colours; a spacer takes up room but shows
// nothing.
void TBevel::Paint() {
  QPainter* p = static_cast<QPainter*>(Canvas()->Handle());
  if (!p || shape_ == bsSpacer) return;
  // Lowered: shadow above and left of the highlight; raised the other way round.
  QColor first = ToQColor(clBtnShadow), second = ToQColor(clBtnHighlight);
  if (style_ == bsRaised) std::swap(first, second);
  const int w = Width(), h = Height();
  // An etched line is two pixels thick, with the first colour at y and the second at y + 1. The
  // vertical version does the same along x.
  auto hline = [&](int y) {
    p->fillRect(QRect(0, y, w, 1), first);
    p->fillRect(QRect(0, y + 1, w, 1), second);
  };
  auto vline = [&](int x) {
    p->fillRect(QRect(x, 0, 1, h), first);
    p->fillRect(QRect(x + 1, 0, 1, h), second);
  };
  switch (shape_) {
    case bsTopLine: hline(0); break;
    // Starting at h - 2 keeps both pixels inside: for a height of 50 they are rows 48 and 49.
    case bsBottomLine: hline(h - 2); break;
    case bsLeftLine: vline(0); break;
    case bsRightLine: vline(w - 2); break;
    case bsFrame:
      p->setPen(first);
      // Two outlines shifted by one pixel make the etched frame. At width 50 the first spans
      // columns 0 to 48 and the second 1 to 49, since drawRect adds the pen's pixel to the size.
      p->drawRect(QRect(0, 0, w - 2, h - 2));
      p->setPen(second);
      p->drawRect(QRect(1, 1, w - 2, h - 2));
      break;
    default:  // bsBox
      p->fillRect(QRect(0, 0, w, 1), first);
      p->fillRect(QRect(0, 0, 1, h), first);
      p->fillRect(QRect(0, h - 1, w, 1), second);
      p->fillRect(QRect(w - 1, 0, 1, h), second);
      break;
  }
}

// ---------------------------------------------------------------------------
void TFlowPanel::Publish(System::Typinfo::TPublisher<TFlowPanel>& p) {
  p.Prop(u"Align", &TFlowPanel::Align, &TFlowPanel::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Alignment", &TFlowPanel::Alignment, &TFlowPanel::SetAlignment).Default(System::Classes::taCenter);
  p.Prop(u"Anchors", &TFlowPanel::Anchors, &TFlowPanel::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"AutoWrap", &TFlowPanel::AutoWrap, &TFlowPanel::SetAutoWrap).Default(true);
  p.Prop(u"BevelInner", &TFlowPanel::BevelInner, &TFlowPanel::SetBevelInner).Default(bvNone);
  p.Prop(u"BevelOuter", &TFlowPanel::BevelOuter, &TFlowPanel::SetBevelOuter).Default(bvRaised);
  p.Prop(u"BevelWidth", &TFlowPanel::BevelWidth, &TFlowPanel::SetBevelWidth).Type(u"TBevelWidth").Default(1);
  p.Prop(u"BorderWidth", &TFlowPanel::BorderWidth, &TFlowPanel::SetBorderWidth).Type(u"TBorderWidth").Default(0);
  p.Prop(u"BorderStyle", &TFlowPanel::BorderStyle, &TFlowPanel::SetBorderStyle)
      .Type(u"TBorderStyle")
      .Default(Vcl::Forms::bsNone);
  p.Prop(u"Caption", &TFlowPanel::Caption, &TFlowPanel::SetCaption).Type(u"TCaption");
  p.Prop(u"Color", &TFlowPanel::Color, &TFlowPanel::SetColor).Type(u"TColor").Default(Vcl::Graphics::clBtnFace);
  p.Prop(u"Enabled", &TFlowPanel::Enabled, &TFlowPanel::SetEnabled).Default(true);
  p.Prop(u"FlowStyle", &TFlowPanel::FlowStyle, &TFlowPanel::SetFlowStyle).Default(fsLeftRightTopBottom);
  p.Prop(u"Font", &TFlowPanel::Font, &TFlowPanel::SetFont);
  p.Prop(u"ParentColor", &TFlowPanel::ParentColor, &TFlowPanel::SetParentColor).Default(false);
  p.Prop(u"ParentFont", &TFlowPanel::ParentFont, &TFlowPanel::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TFlowPanel::PopupMenu, &TFlowPanel::SetPopupMenu);
  p.Prop(u"ShowCaption", &TFlowPanel::ShowCaption, &TFlowPanel::SetShowCaption).Default(true);
  p.Prop(u"ShowHint", &TFlowPanel::ShowHint, &TFlowPanel::SetShowHint);
  p.Prop(u"TabOrder", &TFlowPanel::TabOrder, &TFlowPanel::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TFlowPanel::TabStop, &TFlowPanel::SetTabStop).Default(false);
  p.Prop(u"Visible", &TFlowPanel::Visible, &TFlowPanel::SetVisible).Default(true);
  p.Prop(u"OnClick", &TFlowPanel::OnClick, &TFlowPanel::SetOnClick);
  p.Prop(u"OnDblClick", &TFlowPanel::OnDblClick, &TFlowPanel::SetOnDblClick);
  p.Prop(u"OnResize", &TFlowPanel::OnResize, &TFlowPanel::SetOnResize);
}

void TCustomFlowPanel::SetAutoWrap(bool v) {
  if (v == autoWrap_) return;
  autoWrap_ = v;
  Realign();
}

void TCustomFlowPanel::SetFlowStyle(TFlowStyle s) {
  if (s == flowStyle_) return;
  flowStyle_ = s;
  Realign();
}

// Places the visible children in control order from the top left of rect, keeping their sizes.
// With rect 100 wide and three children of width 40, the first two go to x 0 and 40; the third
// would end at 120, so it starts a new row below the tallest of the first two.
void TCustomFlowPanel::AlignControls(Vcl::Controls::TControl*, System::Types::TRect& rect) {
  // Keeps a realign raised by SetBounds below from starting a second pass in the middle of this
  // one.
  if (flowing_) return;
  flowing_ = true;
  try {
    int x = rect.Left, y = rect.Top, rowHeight = 0;
    for (int i = 0; i < ControlCount(); ++i) {
      Vcl::Controls::TControl* c = Controls(i);
      if (!c->Visible()) continue;
      // The test x > rect.Left lets a child wider than the panel stay at the start of its row;
      // without it the wrap would be taken even where the row is still empty. A child that ends
      // exactly at rect.Right still fits.
      if (autoWrap_ && x > rect.Left && x + c->Width() > rect.Right) {
        x = rect.Left;
        y += rowHeight;
        rowHeight = 0;
      }
      c->SetBounds(x, y, c->Width(), c->Height());
      x += c->Width();
      rowHeight = std::max(rowHeight, c->Height());
    }
  } catch (...) {
    // The flag must be cleared on the way out of an exception too, or the panel would ignore all
    // later layouts.
    flowing_ = false;
    throw;
  }
  flowing_ = false;
}

// ---------------------------------------------------------------------------
void TTimer::Publish(System::Typinfo::TPublisher<TTimer>& p) {
  p.Prop(u"Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  p.Prop(u"Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
  p.Prop(u"OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
  // timer_ is created on first need and may still be null, which delete accepts. The QTimer is
  // deleted only while a Qt application object exists.
  if (QCoreApplication::instance()) delete timer_;
}

void TTimer::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned ms) {
  if (ms == interval_) return;
  interval_ = ms;
  UpdateTimer();
}

// Has no check for an unchanged value, so assigning the same handler again also restarts the
// countdown.
void TTimer::SetOnTimer(TNotifyEvent e) {
  onTimer_ = e;
  UpdateTimer();
}

bool TTimer::Running() const { return timer_ && timer_->isActive(); }

void TTimer::Timer() {
  if (onTimer_) onTimer_(this);
}

// Brings the QTimer in line with the properties after any of them changes. It stops first, then
// starts again only with Enabled set, a nonzero interval, a handler and a window system, so
// changing the interval of a running timer begins a full new period.
void TTimer::UpdateTimer() {
  if (timer_) timer_->stop();
  if (!enabled_ || interval_ == 0 || !onTimer_ || !Vcl::Loop::HaveWindowSystem()) return;
  if (!timer_) {
    timer_ = new QTimer();
    timer_->setTimerType(Qt::PreciseTimer);
    // Connected once, when the timer is created; a second connect would run Timer twice per tick.
    // Using timer_ as the context object ends the connection when the timer is deleted, so the
    // captured this is not used after that.
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Vcl::Loop::Guarded(this, [this] { Timer(); }); });
  }
  double real = System::Clock::RealMs(double(interval_));
  // A zero interval makes a QTimer fire on every pass of the event loop, so a scaled time that
  // rounds to 0 is raised to 1 ms.
  timer_->start(std::max(1, int(std::lround(real))));
}

}  // namespace Vcl::Extctrls

// ---------------------------------------------------------------------------
namespace Vcl::Extctrls {

void TCellItem::SetSizeStyle(TSizeStyle s) {
  if (s == sizeStyle_) return;
  sizeStyle_ = s;
  Changed(false);
}

// The size style decides how the value is read: pixels for ssAbsolute, a weight for ssPercent, and
// not at all for ssAuto. CellSizes does the reading, during the panel's next layout.
void TCellItem::SetValue(double v) {
  if (v == value_) return;
  value_ = v;
  Changed(false);
}

TCellCollection::TCellCollection(TCustomGridPanel* owner, System::TMetaClass* itemClass)
    : TOwnedCollection(owner, itemClass), panel_(owner) {}

void TCellCollection::Update(System::Classes::TCollectionItem*) {
  // A panel that is being destroyed must not start another layout as its collections change.
  if (panel_ && !(panel_->ComponentState().Contains(System::Classes::csDestroying))) panel_->Realign();
}

void TGridPanel::Publish(System::Typinfo::TPublisher<TGridPanel>& p) {
  p.Prop(u"Align", &TGridPanel::Align, &TGridPanel::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TGridPanel::Anchors, &TGridPanel::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"BevelOuter", &TGridPanel::BevelOuter, &TGridPanel::SetBevelOuter).Default(bvRaised);
  p.Prop(u"Caption", &TGridPanel::Caption, &TGridPanel::SetCaption).Type(u"TCaption");
  p.Prop(u"Color", &TGridPanel::Color, &TGridPanel::SetColor).Type(u"TColor").Default(Vcl::Graphics::clBtnFace);
  p.Prop(u"Enabled", &TGridPanel::Enabled, &TGridPanel::SetEnabled).Default(true);
  p.Prop(u"Font", &TGridPanel::Font, &TGridPanel::SetFont);
  p.Prop(u"ParentFont", &TGridPanel::ParentFont, &TGridPanel::SetParentFont).Default(true);
  p.Prop(u"ShowCaption", &TGridPanel::ShowCaption, &TGridPanel::SetShowCaption).Default(true);
  p.Prop(u"TabOrder", &TGridPanel::TabOrder, &TGridPanel::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"Visible", &TGridPanel::Visible, &TGridPanel::SetVisible).Default(true);
  p.Prop(u"OnClick", &TGridPanel::OnClick, &TGridPanel::SetOnClick);
  p.Prop(u"OnResize", &TGridPanel::OnResize, &TGridPanel::SetOnResize);
}

TCustomGridPanel::TCustomGridPanel(TComponent* owner)
    : TCustomPanel(owner), columns_(new TColumnCollection(this)), rows_(new TRowCollection(this)) {
  // AlignControls returns while either collection has an open update, so the starting grid of two
  // by two equal cells is not laid out half built.
  columns_->BeginUpdate();
  rows_->BeginUpdate();
  for (int i = 0; i < 2; ++i) {
    columns_->Add()->SetValue(50);
    rows_->Add()->SetValue(50);
  }
  columns_->EndUpdate();
  rows_->EndUpdate();
}

TCustomGridPanel::~TCustomGridPanel() {
  // The handle goes first, while the collections that layout reads are still there.
  DestroyHandle();
  delete columns_;
  delete rows_;
  columns_ = nullptr;
  rows_ = nullptr;
}

// Children that left are dropped; new ones join at the end in the panel's control order.
void TCustomGridPanel::SyncOrder() const {
  std::vector<Vcl::Controls::TControl*> now;
  for (int i = 0; i < ControlCount(); ++i) now.push_back(Controls(i));
  std::erase_if(order_, [&](Vcl::Controls::TControl* c) { return std::find(now.begin(), now.end(), c) == now.end(); });
  for (Vcl::Controls::TControl* c : now)
    if (std::find(order_.begin(), order_.end(), c) == order_.end()) order_.push_back(c);
}

std::vector<Vcl::Controls::TControl*> TCustomGridPanel::CellControls() const {
  SyncOrder();
  return order_;
}

// Returns column and row as the point's x and y, counting visible children only and filling row by
// row. With two columns, the third visible child has n = 2 and sits at (0, 1). A hidden control,
// one that is not a child, and one beyond the last cell all give (-1, -1).
System::Types::TPoint TCustomGridPanel::CellOf(const Vcl::Controls::TControl* control) const {
  SyncOrder();
  int cols = columns_->Count(), rows = rows_->Count(), n = 0;
  for (Vcl::Controls::TControl* c : order_) {
    if (!c->Visible()) continue;
    if (c == control) {
      // The test for zero columns must come before the division and remainder by cols.
      if (cols == 0 || n >= cols * rows) break;
      return System::Types::TPoint(n % cols, n / cols);
    }
    ++n;
  }
  return System::Types::TPoint(-1, -1);
}

namespace {

// Sizes of the cells along one side: absolute, auto (largest child), percent of the rest.
std::vector<int> CellSizes(TCellCollection* items, const std::vector<int>& autoSizes, int total) {
  int n = items->Count();
  std::vector<int> sizes(size_t(n), 0);
  int used = 0;
  double percent = 0;
  for (int i = 0; i < n; ++i) {
    TCellItem* it = items->Items(i);
    if (it->SizeStyle() == ssAbsolute) sizes[size_t(i)] = int(it->Value());
    else if (it->SizeStyle() == ssAuto) sizes[size_t(i)] = autoSizes[size_t(i)];
    else percent += it->Value();
    if (it->SizeStyle() != ssPercent) used += sizes[size_t(i)];
  }
  // When the fixed cells already exceed the total, the percent cells shrink to 0 instead of going
  // negative.
  int rest = std::max(0, total - used);
  for (int i = 0; i < n; ++i) {
    TCellItem* it = items->Items(i);
    // Weights are divided by their sum, so they need not add up to 100: 1 and 3 share the rest as
    // a quarter and three quarters. The check on percent also avoids dividing by zero when all
    // weights are 0.
    if (it->SizeStyle() == ssPercent && percent > 0) sizes[size_t(i)] = int(std::lround(rest * it->Value() / percent));
  }
  return sizes;
}

}  // namespace

// Assigns the visible children to cells in order_, measures the auto sizes, works out the column
// and row starts, and only then moves anything. Moving children during the measuring pass would
// change the sizes it still has to read.
void TCustomGridPanel::AlignControls(Vcl::Controls::TControl*, System::Types::TRect& rect) {
  // Null collections mean there is no grid to lay out, and laying_ blocks a second pass started by
  // SetBounds.
  if (laying_ || !columns_ || !rows_) return;
  if (columns_->UpdateCount() > 0 || rows_->UpdateCount() > 0) return;
  laying_ = true;
  try {
    SyncOrder();
    int cols = columns_->Count(), rows = rows_->Count();
    std::vector<int> autoW(size_t(cols), 0), autoH(size_t(rows), 0);
    std::vector<std::pair<Vcl::Controls::TControl*, int>> placed;
    int n = 0;
    for (Vcl::Controls::TControl* c : order_) {
      if (!c->Visible()) continue;
      // Children beyond the last cell are not placed and keep their bounds; they also add nothing
      // to the auto sizes.
      if (cols > 0 && n < cols * rows) {
        placed.push_back({c, n});
        autoW[size_t(n % cols)] = std::max(autoW[size_t(n % cols)], c->Width());
        autoH[size_t(n / cols)] = std::max(autoH[size_t(n / cols)], c->Height());
      }
      ++n;
    }
    std::vector<int> w = CellSizes(columns_, autoW, rect.Width());
    std::vector<int> h = CellSizes(rows_, autoH, rect.Height());
    std::vector<int> x(size_t(cols), rect.Left), y(size_t(rows), rect.Top);
    // Each start is the previous start plus the previous width, so widths 50, 75, 75 from a left
    // edge of 0 give starts 0, 50 and 125.
    for (int i = 1; i < cols; ++i) x[size_t(i)] = x[size_t(i - 1)] + w[size_t(i - 1)];
    for (int i = 1; i < rows; ++i) y[size_t(i)] = y[size_t(i - 1)] + h[size_t(i - 1)];
    for (auto& [c, cell] : placed) {
      const size_t col = size_t(cell % cols), row = size_t(cell / cols);
      // An alClient child takes the size of its cell; any other keeps its own size at the cell's
      // top left corner and may reach past the cell.
      if (c->Align() == Vcl::Controls::alClient)
        c->SetBounds(x[col], y[row], w[col], h[row]);  // fills its cell
      else
        c->SetBounds(x[col], y[row], c->Width(), c->Height());
    }
  } catch (...) {
    laying_ = false;
    throw;
  }
  laying_ = false;
}

// ---------------------------------------------------------------------------
void TRadioGroup::Publish(System::Typinfo::TPublisher<TRadioGroup>& p) {
  p.Prop(u"Align", &TRadioGroup::Align, &TRadioGroup::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TRadioGroup::Anchors, &TRadioGroup::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Caption", &TRadioGroup::Caption, &TRadioGroup::SetCaption).Type(u"TCaption");
  p.Prop(u"Color", &TRadioGroup::Color, &TRadioGroup::SetColor).Type(u"TColor").Default(Vcl::Graphics::clBtnFace);
  p.Prop(u"Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1);
  p.Prop(u"Enabled", &TRadioGroup::Enabled, &TRadioGroup::SetEnabled).Default(true);
  p.Prop(u"Font", &TRadioGroup::Font, &TRadioGroup::SetFont);
  p.Prop(u"ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex).Default(-1);
  p.Prop(u"Items", &TRadioGroup::Items, &TRadioGroup::SetItems);
  p.Prop(u"ParentFont", &TRadioGroup::ParentFont, &TRadioGroup::SetParentFont).Default(true);
  p.Prop(u"TabOrder", &TRadioGroup::TabOrder, &TRadioGroup::SetTabOrder).Type(u"TTabOrder").Default(-1);
  // The default of true matches the SetTabStop(true) call in the constructor, unlike the panels,
  // which publish false.
  p.Prop(u"TabStop", &TRadioGroup::TabStop, &TRadioGroup::SetTabStop).Default(true);
  p.Prop(u"Visible", &TRadioGroup::Visible, &TRadioGroup::SetVisible).Default(true);
  p.Prop(u"OnClick", &TRadioGroup::OnClick, &TRadioGroup::SetOnClick);
  p.Prop(u"OnEnter", &TRadioGroup::OnEnter, &TRadioGroup::SetOnEnter);
  p.Prop(u"OnExit", &TRadioGroup::OnExit, &TRadioGroup::SetOnExit);
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner)
    : TCustomControl(owner), items_(new System::Classes::TStringList) {
  // Edits made directly on the string list also reach ItemsChanged, so the selection is checked
  // without going through SetItems.
  items_->SetOnChange(System::Classes::TNotifyEvent(this, &TCustomRadioGroup::ItemsChanged));
  SetColor(Vcl::Graphics::clBtnFace);
  SetTabStop(true);
  SetBounds(Left(), Top(), 185, 105);
}

TCustomRadioGroup::~TCustomRadioGroup() {
  // The window handle is destroyed while items_ is still alive, because painting and hit testing
  // read the list.
  DestroyHandle();
  delete items_;
}

// Hands the strings to the existing list, so items_ stays the same object and its change handler
// stays attached.
void TCustomRadioGroup::SetItems(System::Classes::TStrings* items) { items_->Assign(items); }

void TCustomRadioGroup::ItemsChanged(System::TObject*) {
  // A selection past the end of a shortened list is cleared without a Click. An index that is
  // still in range stays as it is, even if a different string now stands there.
  if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
  Invalidate();
}

// An index out of range counts as -1, meaning no selection. A real change ends in Click, whether
// it came from the mouse, the keyboard or code; setting the current index again does nothing.
void TCustomRadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= items_->Count()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Invalidate();
  Click();
}

void TCustomRadioGroup::SetColumns(int n) {
  // ItemRect divides by columns_, so it must not drop below 1.
  columns_ = std::clamp(n, 1, 16);
  Invalidate();
}

// Items fill the columns top to bottom: ceil(count / columns) per column.
System::Types::TRect TCustomRadioGroup::ItemRect(int index) const {
  int count = items_->Count();
  if (index < 0 || index >= count) return System::Types::TRect(0, 0, 0, 0);
  // Rounds up: five items in two columns give (5 + 1) / 2 = 3 per column, so index 4 lands in
  // column 1, row 1. At the initial size of 185 by 105 a cell is 84 wide and 28 high, which puts
  // that item at (92, 44) to (176, 72).
  int perColumn = (count + columns_ - 1) / columns_;
  int top = 16, left = 8;
  int colWidth = std::max(1, (Width() - left * 2) / columns_);
  int itemHeight = std::max(1, (Height() - top - 4) / std::max(1, perColumn));
  int col = index / perColumn, row = index % perColumn;
  int x = left + col * colWidth, y = top + row * itemHeight;
  return System::Types::TRect(x, y, x + colWidth, y + itemHeight);
}

void TCustomRadioGroup::Paint() {
  auto* p = static_cast<QPainter*>(Canvas()->Handle());
  if (!p) return;
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
  int th = Canvas()->TextHeight(u"Ag");
  // The frame's top edge runs through the middle of the caption line, so the caption appears set
  // into the border. For a text height of 16 the line is at y = 8.
  QRect frame(0, th / 2, Width() - 1, Height() - th / 2 - 1);
  p->setPen(ToQColor(clBtnShadow));
  p->drawRect(frame);
  Canvas()->Brush()->SetColor(Color());
  // Drawn after the frame with a brush in the panel colour, so the text background hides the line
  // behind it; the added spaces leave a small gap on both sides.
  if (!Caption().IsEmpty()) Canvas()->TextOut(8, 0, u" " + Vcl::Menus::StripHotkey(Caption()) + u" ");
  for (int i = 0; i < items_->Count(); ++i) {
    System::Types::TRect r = ItemRect(i);
    int size = 12, cy = r.Top + (r.Height() - size) / 2;
    p->setPen(ToQColor(Vcl::Graphics::clWindowText));
    p->setBrush(ToQColor(Vcl::Graphics::clWindow));
    p->setRenderHint(QPainter::Antialiasing, true);
    p->drawEllipse(QRect(r.Left, cy, size, size));
    // The dot is 6 pixels across and inset by 3, which centres it in the 12 pixel circle.
    if (i == itemIndex_) {
      p->setBrush(ToQColor(Vcl::Graphics::clWindowText));
      p->drawEllipse(QRect(r.Left + 3, cy + 3, size - 6, size - 6));
    }
    p->setRenderHint(QPainter::Antialiasing, false);
    // Item text is drawn without a background; the brush goes back to solid afterwards for the
    // drawing that follows.
    Canvas()->Brush()->SetStyle(Vcl::Graphics::bsClear);
    Canvas()->TextOut(r.Left + size + 4, r.Top + (r.Height() - th) / 2, Vcl::Menus::StripHotkey(items_->Strings(i)));
    Canvas()->Brush()->SetStyle(Vcl::Graphics::bsSolid);
  }
}

void TCustomRadioGroup::MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x,
                                  int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button != Vcl::Controls::mbLeft || !Enabled()) return;
  // The whole item rectangle reacts, text and circle alike. The loop ends at the first hit,
  // because SetItemIndex can run a click handler that changes the list.
  for (int i = 0; i < items_->Count(); ++i)
    if (ItemRect(i).Contains(System::Types::TPoint(x, y))) {
      SetItemIndex(i);
      return;
    }
}

// Claims the same four arrow keys that KeyDown handles; the two lists have to stay in step.
bool TCustomRadioGroup::WantsKey(WORD key) const {
  return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT || TCustomControl::WantsKey(key);
}

void TCustomRadioGroup::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  // The base method runs first and gets key by reference, so if it sets key to 0 none of the
  // branches below act.
  TCustomControl::KeyDown(key, shift);
  if (items_->Count() == 0) return;
  if (key == VK_UP || key == VK_LEFT) {
    // The selection stops at both ends without wrapping, and a press at an end changes nothing and
    // causes no Click. With nothing selected, index -1, either direction selects item 0.
    SetItemIndex(std::max(0, itemIndex_ - 1));
    key = 0;
  } else if (key == VK_DOWN || key == VK_RIGHT) {
    SetItemIndex(std::min(items_->Count() - 1, itemIndex_ + 1));
    key = 0;
  }
}

// ---------------------------------------------------------------------------
// Shapes.
void TShape::Publish(System::Typinfo::TPublisher<TShape>& p) {
  p.Prop(u"Align", &TShape::Align, &TShape::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TShape::Anchors, &TShape::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Brush", &TShape::Brush, &TShape::SetBrush);
  p.Prop(u"Pen", &TShape::Pen, &TShape::SetPen);
  p.Prop(u"Shape", &TShape::Shape, &TShape::SetShape).Default(stRectangle);
  p.Prop(u"Visible", &TShape::Visible, &TShape::SetVisible).Default(true);
}

TShape::TShape(TComponent* owner)
    : TGraphicControl(owner), pen_(new Vcl::Graphics::TPen), brush_(new Vcl::Graphics::TBrush) {
  controlStyle_ << Vcl::Controls::csReplicatable;
  SetBounds(0, 0, 65, 65);
  // The pen and brush are owned here and can be edited in place, so their change events are what
  // triggers the repaint.
  pen_->SetOnChange(TNotifyEvent(this, &TShape::StyleChanged));
  brush_->SetOnChange(TNotifyEvent(this, &TShape::StyleChanged));
}

TShape::~TShape() {
  delete pen_;
  delete brush_;
}

void TShape::SetShape(TShapeType s) {
  shape_ = s;
  Invalidate();
}

void TShape::StyleChanged(System::TObject*) { Invalidate(); }

void TShape::Paint() {
  Vcl::Graphics::TCanvas* c = Canvas();
  c->SetPen(pen_);
  c->SetBrush(brush_);
  const int pw = pen_->Width();
  // Half the pen width is left free, so a thick outline stays inside the control. At 65 by 65 with
  // a pen of 3, x is 1 and w is 63, giving a rectangle from 1 to 64; with a pen of 1 it runs from
  // 0 to 65.
  int x = pw / 2, y = x;
  int w = Width() - pw + 1, h = Height() - pw + 1;
  // For a pen of width 0 the formula above gives one pixel too many, 66 for a width of 65, so it
  // is taken off again.
  if (pw == 0) {
    --w;
    --h;
  }
  if (shape_ == stSquare) {
    // The square uses the shorter side and is centred along the longer one: 65 by 41 gives a side
    // of 41 starting 12 pixels in.
    const int side = std::min(w, h);
    x += (w - side) / 2;
    y += (h - side) / 2;
    w = h = side;
  }
  c->Rectangle(x, y, x + w, y + h);
}

}  // namespace Vcl::Extctrls

// ---------------------------------------------------------------------------
// Splitters.
namespace Vcl::Extctrls {

void TSplitter::Publish(System::Typinfo::TPublisher<TSplitter>& p) {
  p.Prop(u"Align", &TSplitter::Align, &TSplitter::SetAlign).Default(Vcl::Controls::alLeft);
  p.Prop(u"MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
  p.Prop(u"Visible", &TSplitter::Visible, &TSplitter::SetVisible).Default(true);
  p.Prop(u"OnMoved", &TSplitter::OnMoved, &TSplitter::SetOnMoved);
}

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  // With the mouse captured, the drag goes on when the pointer leaves the strip, which is only 3
  // pixels wide.
  controlStyle_ << Vcl::Controls::csCaptureMouse;
  SetBounds(0, 0, 3, 100);
  SetAlign(Vcl::Controls::alLeft);
  SetCursor(System::Uitypes::crHSplit);
}

// True for a splitter that lies across its parent and changes heights; SizeOf, ParentPos and the
// mouse methods take their axis from this.
bool TSplitter::Horizontal() const {
  return Align() == Vcl::Controls::alTop || Align() == Vcl::Controls::alBottom;
}

int TSplitter::SizeOf(const Vcl::Controls::TControl* c) const { return Horizontal() ? c->Height() : c->Width(); }

// Converts to parent coordinates, because the splitter moves along with the control it resizes. If
// it shifts from 100 to 120 under a pointer held at its pixel 1, the local x stays 1, while the
// parent position goes from 101 to 121 and shows the 20 pixels moved.
int TSplitter::ParentPos(int x, int y) const { return Horizontal() ? Top() + y : Left() + x; }

// Finds the visible neighbour with the same alignment whose edge exactly meets the splitter, and
// returns the first in the parent's control order. Without such a neighbour, or with an alignment
// other than the four sides, the result is null and no drag starts.
Vcl::Controls::TControl* TSplitter::ResizedControl() const {
  using namespace Vcl::Controls;
  TWinControl* parent = Parent();
  if (!parent) return nullptr;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (c == this || !c->Visible() || c->Align() != Align()) continue;
    bool touches = false;
    switch (Align()) {
      case alTop: touches = c->Top() + c->Height() == Top(); break;
      case alBottom: touches = c->Top() == Top() + Height(); break;
      case alLeft: touches = c->Left() + c->Width() == Left(); break;
      case alRight: touches = c->Left() == Left() + Width(); break;
      default: break;
    }
    if (touches) return c;
  }
  return nullptr;
}

void TSplitter::Paint() {
  if (auto* p = static_cast<QPainter*>(Canvas()->Handle())) p->fillRect(QRect(0, 0, Width(), Height()), ToQColor(Color()));
}

// Records where the drag began and how far it may go. MouseMove works from these fixed values
// instead of adding up steps, so clamped or skipped moves cause no drift.
void TSplitter::MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != Vcl::Controls::mbLeft || !Parent()) return;
  dragged_ = ResizedControl();
  if (!dragged_) return;
  downPos_ = ParentPos(x, y);
  startSize_ = SizeOf(dragged_);
  moved_ = false;
  // Room on the far side: up to the parent's edge less what the other controls there keep.
  const System::Types::TRect client = Parent()->ClientRect();
  int room = 0;
  switch (Align()) {
    case Vcl::Controls::alTop: room = client.Bottom - (Top() + Height()); break;
    case Vcl::Controls::alBottom: room = Top() - client.Top; break;
    case Vcl::Controls::alLeft: room = client.Right - (Left() + Width()); break;
    case Vcl::Controls::alRight: room = Left() - client.Left; break;
    default: break;
  }
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    Vcl::Controls::TControl* c = Parent()->Controls(i);
    if (c == this || c == dragged_ || !c->Visible()) continue;
    const bool farSide = Horizontal() ? (Align() == Vcl::Controls::alTop ? c->Top() >= Top() + Height() : c->Top() + c->Height() <= Top())
                                      : (Align() == Vcl::Controls::alLeft ? c->Left() >= Left() + Width() : c->Left() + c->Width() <= Left());
    // Controls docked on the far side keep their size and reduce the room. An alClient control is
    // the one that gives way, and alNone controls take no part in docking.
    if (farSide && c->Align() != Vcl::Controls::alClient && c->Align() != Vcl::Controls::alNone) room -= SizeOf(c);
  }
  // Leaves minSize_ for the area on the far side. With a start size of 100, 247 pixels of room and
  // a minimum of 30, the limit is 100 + 247 - 30 = 317. It does not fall below the start size, so
  // pressing the button alone cannot force a shrink.
  maxSize_ = std::max(startSize_, startSize_ + room - minSize_);
}

void TSplitter::MouseMove(System::Classes::TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragged_) {
    // Outside a drag the cursor is chosen again on each move, so it follows a change of Align.
    SetCursor(Horizontal() ? System::Uitypes::crVSplit : System::Uitypes::crHSplit);
    return;
  }
  int delta = ParentPos(x, y) - downPos_;
  // A control docked at the bottom or right grows when the pointer moves up or left, so the sign
  // is reversed.
  if (Align() == Vcl::Controls::alBottom || Align() == Vcl::Controls::alRight) delta = -delta;
  // The lower bound is the start size if that is already below minSize_: a control of 20 with a
  // minimum of 30 does not jump to 30 on the first move. It also keeps the lower bound at or below
  // maxSize_, which std::clamp requires.
  const int size = std::clamp(startSize_ + delta, std::min(minSize_, startSize_), maxSize_);
  // Returning here when the size is unchanged leaves moved_ false, so a plain click does not raise
  // OnMoved.
  if (size == SizeOf(dragged_)) return;
  if (Horizontal())
    dragged_->SetHeight(size);
  else
    dragged_->SetWidth(size);
  moved_ = true;
}

void TSplitter::MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (button != Vcl::Controls::mbLeft || !dragged_) return;
  // The drag is over before the handler runs, so a handler that leads to more mouse moves no
  // longer resizes the neighbour.
  dragged_ = nullptr;
  if (moved_ && onMoved_) onMoved_(this);
  moved_ = false;
}

}  // namespace Vcl::Extctrls
