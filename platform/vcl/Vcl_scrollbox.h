// The scroll box: a windowed container whose children scroll vertically.
//
// Scrolling moves the children (their Top changes by the scrolled amount), as the VCL does;
// VertScrollBar's Range is how far the children reach below the top of the content, and
// Position runs from 0 to Range less the client height. The bar shows at the right edge
// while the content is higher than the box.
//
// A wheel turn over the box (or over a child that leaves it) goes to DoMouseWheel: first
// OnMouseWheel, then per notch of 120 OnMouseWheelDown (towards the user) or OnMouseWheelUp;
// when no handler says Handled, the box scrolls by Increment per notch.
#pragma once

#include "platform/vcl/Vcl_forms.h"

class QScrollBar;

namespace Vcl::Controls {
using TMouseWheelEvent =
    System::TClosure<void(TObject* Sender, TShiftState Shift, int WheelDelta, System::Types::TPoint MousePos,
                          bool& Handled)>;
using TMouseWheelUpDownEvent =
    System::TClosure<void(TObject* Sender, TShiftState Shift, System::Types::TPoint MousePos, bool& Handled)>;
}  // namespace Vcl::Controls

namespace Vcl::Forms {

class TScrollBox;

class PLATFORM_API TControlScrollBar {
 public:
  explicit TControlScrollBar(TScrollBox* box) : box_(box) {}
  int Position() const { return position_; }
  // Clamped to 0 .. Range less the client height; the children move.
  void SetPosition(int position);
  // How far the children reach (0 without children).
  int Range() const;
  int Increment() const { return increment_; }
  void SetIncrement(int n) { increment_ = n; }
  // Whether the content is higher than the box.
  bool IsScrollBarVisible() const;

 private:
  friend class TScrollBox;
  TScrollBox* box_;
  int position_ = 0;
  int increment_ = 8;
};

class PLATFORM_API TScrollBox : public TScrollingWinControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TScrollBox, TScrollingWinControl, "TScrollBox")
 public:
  explicit TScrollBox(TComponent* owner);
  ~TScrollBox() override;

  TControlScrollBar* VertScrollBar() { return &vert_; }
  const TControlScrollBar* VertScrollBar() const { return &vert_; }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  // Less the bar's width while it shows.
  System::Types::TRect ClientRect() const override;

  // A wheel turn; true when it was used up.
  virtual bool DoMouseWheel(System::Classes::TShiftState shift, int wheelDelta, System::Types::TPoint mousePos);

  Vcl::Controls::TMouseWheelEvent OnMouseWheel() const { return onWheel_; }
  void SetOnMouseWheel(Vcl::Controls::TMouseWheelEvent e) { onWheel_ = e; }
  Vcl::Controls::TMouseWheelUpDownEvent OnMouseWheelDown() const { return onWheelDown_; }
  void SetOnMouseWheelDown(Vcl::Controls::TMouseWheelUpDownEvent e) { onWheelDown_ = e; }
  Vcl::Controls::TMouseWheelUpDownEvent OnMouseWheelUp() const { return onWheelUp_; }
  void SetOnMouseWheelUp(Vcl::Controls::TMouseWheelUpDownEvent e) { onWheelUp_ = e; }

  static constexpr int kBarWidth = 17;

 protected:
  QWidget* CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  void DestroyWnd() override;
  void BoundsChanged(bool sizeChanged) override;
  void AlignControls(TControl* control, TRect& rect) override;
  void PaintWindow(QPainter* painter) override;
  // A click on the box fires OnClick.
  bool ClicksFromMouse() const override { return true; }

 private:
  friend class TControlScrollBar;
  void ScrollChildren(int dy);
  void UpdateBar();

  TControlScrollBar vert_{this};
  TBorderStyle borderStyle_ = bsSingle;
  QScrollBar* bar_ = nullptr;
  bool syncing_ = false;
  int wheelAccumulator_ = 0;
  Vcl::Controls::TMouseWheelEvent onWheel_;
  Vcl::Controls::TMouseWheelUpDownEvent onWheelDown_, onWheelUp_;
};

}  // namespace Vcl::Forms
