// Panels, bevels and timers.
//
// TTimer runs a QTimer while it is Enabled, has an Interval above 0 and an OnTimer handler;
// the interval is in platform time (PLATFORM_TIME_SCALE makes it run that many times faster,
// as the layer's other time-outs do). Without a window system a timer never fires by
// itself (the UI driver can fire it: UiDriver::FireTimer).
#pragma once

#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"

class QTimer;

namespace Vcl::Extctrls {

using System::Classes::TAlignment;
using System::Classes::TComponent;
using System::Classes::TNotifyEvent;
using Vcl::Controls::TCustomControl;
using Winapi::Messages::TMessage;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
PLATFORM_ENUM_TYPEINFO(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
using TBevelWidth = int;
using TBorderWidth = int;

class PLATFORM_API TCustomPanel : public TCustomControl {
  PLATFORM_CLASS(TCustomPanel, TCustomControl, "TCustomPanel")
 public:
  explicit TCustomPanel(TComponent* owner);

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b);
  TBevelWidth BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(TBevelWidth w);
  TBorderWidth BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(TBorderWidth w);
  Vcl::Forms::TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(Vcl::Forms::TBorderStyle s);
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

 protected:
  void Paint() override;
  // The client rectangle less the border and the bevels.
  void AdjustClientRect(System::Types::TRect& rect) const override;
  bool AcceptsFocus() const override { return false; }

 private:
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  TBevelWidth bevelWidth_ = 1;
  TBorderWidth borderWidth_ = 0;
  Vcl::Forms::TBorderStyle borderStyle_ = Vcl::Forms::bsNone;
  bool showCaption_ = true;
  TAlignment alignment_ = System::Classes::taCenter;
};

class PLATFORM_API TPanel : public TCustomPanel {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TPanel, TCustomPanel, "TPanel")
 public:
  explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };
PLATFORM_ENUM_TYPEINFO(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
PLATFORM_ENUM_TYPEINFO(TBevelStyle, bsLowered, bsRaised)

// A box, frame or line in the 3D colours (shadow and highlight); paints nothing else.
class PLATFORM_API TBevel : public Vcl::Controls::TGraphicControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TBevel, Vcl::Controls::TGraphicControl, "TBevel")
 public:
  explicit TBevel(TComponent* owner);

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape s);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle s);

 protected:
  void Paint() override;

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

enum TFlowStyle { fsLeftRightTopBottom, fsRightLeftTopBottom, fsLeftRightBottomTop, fsRightLeftBottomTop,
                  fsTopBottomLeftRight, fsBottomTopLeftRight, fsTopBottomRightLeft, fsBottomTopRightLeft };
PLATFORM_ENUM_TYPEINFO(TFlowStyle, fsLeftRightTopBottom, fsRightLeftTopBottom, fsLeftRightBottomTop,
                       fsRightLeftBottomTop, fsTopBottomLeftRight, fsBottomTopLeftRight, fsTopBottomRightLeft,
                       fsBottomTopRightLeft)

// A panel whose visible children flow left to right in their Controls order (keeping their
// sizes), starting a new row below the tallest of the row when the next one would cross the
// right edge (AutoWrap). Only fsLeftRightTopBottom is laid out; other styles are kept.
class PLATFORM_API TCustomFlowPanel : public TCustomPanel {
  PLATFORM_CLASS(TCustomFlowPanel, TCustomPanel, "TCustomFlowPanel")
 public:
  explicit TCustomFlowPanel(TComponent* owner) : TCustomPanel(owner) {}

  bool AutoWrap() const { return autoWrap_; }
  void SetAutoWrap(bool v);
  TFlowStyle FlowStyle() const { return flowStyle_; }
  void SetFlowStyle(TFlowStyle s);

 protected:
  void AlignControls(Vcl::Controls::TControl* control, System::Types::TRect& rect) override;

 private:
  bool autoWrap_ = true;
  TFlowStyle flowStyle_ = fsLeftRightTopBottom;
  bool flowing_ = false;
};

class PLATFORM_API TFlowPanel : public TCustomFlowPanel {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TFlowPanel, TCustomFlowPanel, "TFlowPanel")
 public:
  explicit TFlowPanel(TComponent* owner) : TCustomFlowPanel(owner) {}
};

class PLATFORM_API TTimer : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TTimer, TComponent, "TTimer")
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // Milliseconds of platform time (1000 by default; 0 stops the timer).
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);
  TNotifyEvent OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent e);
  // Whether the Qt timer runs now.
  bool Running() const;

 protected:
  // Fires OnTimer.
  virtual void Timer();

 private:
  friend class Vcl::UiDriver;
  void UpdateTimer();
  bool enabled_ = true;
  unsigned interval_ = 1000;
  TNotifyEvent onTimer_;
  QTimer* timer_ = nullptr;
};

}  // namespace Vcl::Extctrls
