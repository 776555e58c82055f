#include "platform/vcl/Vcl_comctrls.h"

#include <QProgressBar>

#include <algorithm>

#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Comctrls {

namespace {
constexpr Vcl::Controls::TAnchors kDefaultAnchors =
    Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;

int Clamp(long long v, int lo, int hi) { return int(std::clamp<long long>(v, lo, hi)); }
}  // namespace

// Published properties in the VCL's order.
void TProgressBar::Publish(System::Typinfo::TPublisher<TProgressBar>& p) {
  p.Prop(u"Align", &TProgressBar::Align, &TProgressBar::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TProgressBar::Anchors, &TProgressBar::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Enabled", &TProgressBar::Enabled, &TProgressBar::SetEnabled).Default(true);
  p.Prop(u"Hint", &TProgressBar::Hint, &TProgressBar::SetHint);
  p.Prop(u"Min", &TProgressBar::Min, &TProgressBar::SetMin).Default(0);
  p.Prop(u"Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100);
  p.Prop(u"Position", &TProgressBar::Position, &TProgressBar::SetPosition).Default(0);
  p.Prop(u"ShowHint", &TProgressBar::ShowHint, &TProgressBar::SetShowHint);
  p.Prop(u"Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10);
  p.Prop(u"TabOrder", &TProgressBar::TabOrder, &TProgressBar::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TProgressBar::TabStop, &TProgressBar::SetTabStop).Default(false);
  p.Prop(u"Visible", &TProgressBar::Visible, &TProgressBar::SetVisible).Default(true);
  p.Prop(u"OnMouseDown", &TProgressBar::OnMouseDown, &TProgressBar::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TProgressBar::OnMouseMove, &TProgressBar::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TProgressBar::OnMouseUp, &TProgressBar::SetOnMouseUp).Type(u"TMouseEvent");
}

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 150, 17); }

void TProgressBar::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  position_ = Clamp(position_, min_, max_);
  Push();
}

void TProgressBar::SetPosition(int v) {
  const int p = Clamp(v, min_, max_);
  if (p == position_) return;
  position_ = p;
  Push();
}

void TProgressBar::StepIt() {
  long long p = (long long)position_ + step_;
  const long long range = (long long)max_ - min_;
  if (range > 0 && (p > max_ || p < min_)) p = min_ + (((p - min_) % range) + range) % range;
  position_ = Clamp(p, min_, max_);
  Push();
}

void TProgressBar::StepBy(int delta) { SetPosition(Clamp((long long)position_ + delta, min_, max_)); }

QWidget* TProgressBar::CreateWidget(const Vcl::Controls::TCreateParams&, QWidget* parent) {
  auto* w = new Vcl::Detail::VclWidget<QProgressBar>(this, parent);
  w->setTextVisible(false);
  return w;
}

void TProgressBar::InitWidget() { Push(); }

void TProgressBar::Push() {
  auto* w = dynamic_cast<QProgressBar*>(QtWidget());
  if (!w) return;
  // QProgressBar paints at once when its range or value changes. With updates off it only takes
  // them; turning updates on again asks for a paint, and Qt merges such requests into one paint
  // when the message loop runs next.
  struct Deferred {
    QWidget* w;
    bool on;
    explicit Deferred(QWidget* widget) : w(widget), on(widget->updatesEnabled()) {
      if (on) w->setUpdatesEnabled(false);
    }
    ~Deferred() {
      if (on) w->setUpdatesEnabled(true);
    }
  };
  if (w->minimum() != min_ || w->maximum() != max_) {
    Deferred deferred(w);
    w->setRange(min_, max_);
  }
  const int shown = w->value();
  if (shown == position_) return;
  // Qt formats the bar's text on every value it is given; a step that moves the filled part by
  // less than a pixel waits for the one that does (the ends are always shown).
  const long long range = (long long)max_ - min_;
  if (shown >= min_ && position_ != min_ && position_ != max_ && range > w->width()) {
    const long long width = std::max(1, w->width());
    if ((shown - min_) * width / range == (position_ - min_) * width / range) return;
  }
  Deferred deferred(w);
  w->setValue(position_);
}

}  // namespace Vcl::Comctrls
