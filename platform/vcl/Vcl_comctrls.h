// Common controls: the progress bar.
//
// TProgressBar keeps Min, Max and Position itself (Position always within Min..Max; a range
// change pulls it in) and mirrors them into a QProgressBar without text. StepIt moves by
// Step and starts over from Min when it passes Max (as the Windows bar does); StepBy and
// Position clamp. A change never paints at once: it asks for a paint, and however many steps come
// before the message loop runs, the bar paints once in that pass.
#pragma once

#include "platform/vcl/Vcl_controls.h"

namespace Vcl::Comctrls {

using System::Classes::TComponent;

class PLATFORM_API TProgressBar : public Vcl::Controls::TWinControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TProgressBar, Vcl::Controls::TWinControl, "TProgressBar")
 public:
  explicit TProgressBar(TComponent* owner);

  int Min() const { return min_; }
  void SetMin(int v) { SetRange(v, v > max_ ? v : max_); }
  int Max() const { return max_; }
  void SetMax(int v) { SetRange(v < min_ ? v : min_, v); }
  int Position() const { return position_; }
  void SetPosition(int v);
  int Step() const { return step_; }
  void SetStep(int v) { step_ = v; }
  void StepIt();
  void StepBy(int delta);

 protected:
  QWidget* CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  bool AcceptsFocus() const override { return false; }

 private:
  void SetRange(int min, int max);
  void Push();
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int step_ = 10;
};

}  // namespace Vcl::Comctrls
