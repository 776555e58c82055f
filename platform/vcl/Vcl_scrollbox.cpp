/*
 * Lets a container scroll vertically by moving its child controls instead of a viewport. The
 * scroll position lives in TControlScrollBar; wheel notches, drags of the Qt bar and resizing all
 * end in SetPosition, which clamps the value, shifts the children through ScrollChildren and then
 * has UpdateBar copy the state to the QScrollBar. UpdateBar raises syncing_ while it writes, so
 * that the bar's own valueChanged signal does not come back as a user scroll. The QScrollBar
 * exists only while the box has a widget, but position and range work without one.
 */
#include "platform/vcl/Vcl_scrollbox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Forms {

namespace {

class ScrollBoxWidget : public Vcl::Detail::VclWidget<QWidget> {
 public:
  using VclWidget::VclWidget;

 protected:
  // The box takes its presses, so the release comes back to it (and clicks).
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void wheelEvent(QWheelEvent* e) override {
    auto* box = static_cast<TScrollBox*>(control);
    // Without a control there is no box to ask, so the event gets Qt's default handling.
    if (!box) return QWidget::wheelEvent(e);
    const QPoint at = e->globalPosition().toPoint();
    const auto shift = Vcl::Controls::ShiftStateOf(int(e->modifiers()), int(e->buttons()));
    const int delta = e->angleDelta().y();
    Vcl::Loop::Guarded(box, [&] { box->DoMouseWheel(shift, delta, System::Types::TPoint(at.x(), at.y())); });
    e->accept();
  }
};

}  // namespace

void TScrollBox::Publish(System::Typinfo::TPublisher<TScrollBox>& p) {
  constexpr Vcl::Controls::TAnchors anchors = Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;
  p.Prop(u"Align", &TScrollBox::Align, &TScrollBox::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TScrollBox::Anchors, &TScrollBox::SetAnchors).Default(anchors);
  p.Prop(u"BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle).Default(bsSingle);
  p.Prop(u"Color", &TScrollBox::Color, &TScrollBox::SetColor).Type(u"TColor");
  p.Prop(u"TabOrder", &TScrollBox::TabOrder, &TScrollBox::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"Visible", &TScrollBox::Visible, &TScrollBox::SetVisible).Default(true);
  p.Prop(u"OnClick", &TScrollBox::OnClick, &TScrollBox::SetOnClick);
  p.Prop(u"OnMouseWheel", &TScrollBox::OnMouseWheel, &TScrollBox::SetOnMouseWheel).Type(u"TMouseWheelEvent");
  p.Prop(u"OnMouseWheelDown", &TScrollBox::OnMouseWheelDown, &TScrollBox::SetOnMouseWheelDown)
      .Type(u"TMouseWheelUpDownEvent");
  p.Prop(u"OnMouseWheelUp", &TScrollBox::OnMouseWheelUp, &TScrollBox::SetOnMouseWheelUp)
      .Type(u"TMouseWheelUpDownEvent");
}

// ---------------------------------------------------------------------------
int TControlScrollBar::Range() const {
  // Hidden children do not count, so hiding the lowest one shortens the range.
  int bottom = 0;
  for (int i = 0; i < box_->ControlCount(); ++i) {
    TControl* c = box_->Controls(i);
    if (c->Visible()) bottom = std::max(bottom, c->Top() + c->Height());
  }
  // Scrolling has already lowered each Top by position_, so adding it back keeps the range steady.
  // A child at Top 279 with height 21 gives 300; scrolled by 50 its Top is 229, and 229 + 21 + 50
  // is 300 again.
  return bottom + position_;
}

bool TControlScrollBar::IsScrollBarVisible() const {
  // Asks the base class for the client height on purpose: TScrollBox::ClientRect calls this method
  // for the bar's width, so using it here would recurse without end. The 4 is the frame of 2
  // pixels at top and bottom.
  return Range() > box_->TWinControl::ClientRect().Height() - (box_->borderStyle_ == bsNone ? 0 : 4);
}

void TControlScrollBar::SetPosition(int position) {
  // With a range of 300 and a client height of 100 the limit is 200, so SetPosition(1000) stops at
  // 200. Content shorter than the box gives a limit of 0.
  const int limit = std::max(0, Range() - box_->ClientHeight());
  position = std::clamp(position, 0, limit);
  if (position == position_) return;
  const int dy = position - position_;
  // Stored before the children move, because Range and UpdateBar read position_ and the later
  // UpdateBar must show the new value.
  position_ = position;
  box_->ScrollChildren(dy);
  box_->UpdateBar();
}

// ---------------------------------------------------------------------------
TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) {
  controlStyle_ << Vcl::Controls::csAcceptsControls;
  SetBounds(0, 0, 185, 41);
  SetColor(Vcl::Graphics::clBtnFace);
  SetTabStop(false);
}

TScrollBox::~TScrollBox() = default;

void TScrollBox::SetBorderStyle(TBorderStyle s) {
  borderStyle_ = s;
  Realign();
  UpdateBar();
  Invalidate();
}

System::Types::TRect TScrollBox::ClientRect() const {
  const int frame = borderStyle_ == bsNone ? 0 : 2;
  const int bar = vert_.IsScrollBarVisible() ? kBarWidth : 0;
  return System::Types::TRect(0, 0, std::max(0, Width() - 2 * frame - bar), std::max(0, Height() - 2 * frame));
}

bool TScrollBox::DoMouseWheel(System::Classes::TShiftState shift, int wheelDelta, System::Types::TPoint mousePos) {
  bool handled = false;
  if (onWheel_) onWheel_(this, shift, wheelDelta, mousePos, handled);
  if (handled) return true;
  // Deltas add up across calls, so a wheel that reports small steps still scrolls: two turns of 60
  // return false and then true. -240 runs the loop twice, and what is left below 120 waits for the
  // next turn. A turn that OnMouseWheel handled is not added.
  wheelAccumulator_ += wheelDelta;
  bool any = false;
  while (std::abs(wheelAccumulator_) >= 120) {
    const bool down = wheelAccumulator_ < 0;
    wheelAccumulator_ += down ? 120 : -120;
    bool notchHandled = false;
    if (down && onWheelDown_) onWheelDown_(this, shift, mousePos, notchHandled);
    if (!down && onWheelUp_) onWheelUp_(this, shift, mousePos, notchHandled);
    if (!notchHandled) vert_.SetPosition(vert_.Position() + (down ? vert_.Increment() : -vert_.Increment()));
    any = true;
  }
  return any;
}

void TScrollBox::ScrollChildren(int dy) {
  // Alignment is held off until the last child has moved, so the children are not laid out again
  // while only some of them are shifted.
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    c->SetBounds(c->Left(), c->Top() - dy, c->Width(), c->Height());
  }
  EnableAlign();
  Invalidate();
}

QWidget* TScrollBox::CreateWidget(const Vcl::Controls::TCreateParams&, QWidget* parent) {
  auto* w = new ScrollBoxWidget(this, parent);
  w->paintsItself = true;
  return w;
}

void TScrollBox::InitWidget() {
  bar_ = new QScrollBar(Qt::Vertical, QtWidget());
  QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int v) {
    if (syncing_) return;
    Vcl::Loop::Guarded(this, [&] { vert_.SetPosition(v); });
  });
  UpdateBar();
}

void TScrollBox::DestroyWnd() {
  // Cleared first, so that an UpdateBar during the teardown returns at its null check.
  bar_ = nullptr;  // goes with the widget
  TScrollingWinControl::DestroyWnd();
}

void TScrollBox::BoundsChanged(bool sizeChanged) {
  TScrollingWinControl::BoundsChanged(sizeChanged);
  // A taller box lowers the limit, so the current position is clamped again. At range 300 and
  // position 200, growing the client height from 100 to 200 brings the position to 100 and moves
  // the children down by 100.
  if (sizeChanged) vert_.SetPosition(vert_.Position());
  UpdateBar();
}

void TScrollBox::AlignControls(TControl* control, TRect& rect) {
  TScrollingWinControl::AlignControls(control, rect);
  UpdateBar();
}

void TScrollBox::UpdateBar() {
  if (!bar_) return;
  const int frame = borderStyle_ == bsNone ? 0 : 2;
  const bool show = vert_.IsScrollBarVisible();
  // setRange and setValue can emit valueChanged; the flag makes the slot ignore it, or refreshing
  // the bar would scroll the box.
  syncing_ = true;
  bar_->setGeometry(Width() - frame - kBarWidth, frame, kBarWidth, std::max(0, Height() - 2 * frame));
  bar_->setRange(0, std::max(0, vert_.Range() - ClientHeight()));
  bar_->setPageStep(std::max(1, ClientHeight()));
  bar_->setSingleStep(vert_.Increment());
  bar_->setValue(vert_.Position());
  bar_->setVisible(show);
  syncing_ = false;
}

void TScrollBox::PaintWindow(QPainter* painter) {
  TScrollingWinControl::PaintWindow(painter);
  if (borderStyle_ == bsNone) return;
  painter->setPen(Vcl::Graphics::ToQColor(Vcl::Graphics::clBtnShadow));
  // A pen of one pixel draws on the far edge of the given size, so one less keeps the right and
  // bottom lines inside the widget.
  painter->drawRect(0, 0, Width() - 1, Height() - 1);
}

}  // namespace Vcl::Forms
