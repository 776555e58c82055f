#include "platform/vcl/Vcl_extctrls.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>

#include <cmath>

#include "platform/rtl/Rtl_clock.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Extctrls {

using Vcl::Graphics::clBtnHighlight;
using Vcl::Graphics::clBtnShadow;
using Vcl::Graphics::ToQColor;

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  controlStyle_ << Vcl::Controls::csAcceptsControls << Vcl::Controls::csOpaque;
  SetBounds(0, 0, 185, 41);
}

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

void TCustomPanel::AdjustClientRect(System::Types::TRect& rect) const {
  int inset = borderWidth_ + (borderStyle_ == Vcl::Forms::bsSingle ? 1 : 0);
  if (bevelOuter_ != bvNone) inset += bevelWidth_;
  if (bevelInner_ != bvNone) inset += bevelWidth_;
  rect.Inflate(-inset, -inset);
}

void TCustomPanel::Paint() {
  QPainter* p = static_cast<QPainter*>(Canvas()->Handle());
  if (!p) return;
  QRect r(0, 0, Width(), Height());
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
    if (cut == bvLowered) std::swap(light, dark);
    for (int i = 0; i < bevelWidth_; ++i) {
      if (cut != bvSpace) {
        p->fillRect(QRect(r.left(), r.top(), r.width(), 1), light);
        p->fillRect(QRect(r.left(), r.top(), 1, r.height()), light);
        p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dark);
        p->fillRect(QRect(r.right(), r.top(), 1, r.height()), dark);
      }
      r.adjust(1, 1, -1, -1);
    }
  };
  if (borderStyle_ == Vcl::Forms::bsSingle) {
    p->setPen(Qt::black);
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
TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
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

void TTimer::SetOnTimer(TNotifyEvent e) {
  onTimer_ = e;
  UpdateTimer();
}

bool TTimer::Running() const { return timer_ && timer_->isActive(); }

void TTimer::Timer() {
  if (onTimer_) onTimer_(this);
}

void TTimer::UpdateTimer() {
  if (timer_) timer_->stop();
  if (!enabled_ || interval_ == 0 || !onTimer_ || !Vcl::Loop::HaveWindowSystem()) return;
  if (!timer_) {
    timer_ = new QTimer();
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Vcl::Loop::Guarded(this, [this] { Timer(); }); });
  }
  double real = System::Clock::RealMs(double(interval_));
  timer_->start(std::max(1, int(std::lround(real))));
}

}  // namespace Vcl::Extctrls
