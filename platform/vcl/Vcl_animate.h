// TAnimate: keeps the properties of an animation control; it plays nothing and shows an
// empty area in its colour. Active may be set (and read back) as the program expects.
#pragma once

#include "platform/vcl/Vcl_controls.h"

namespace Vcl::Comctrls {

class PLATFORM_API TAnimate : public Vcl::Controls::TWinControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TAnimate, Vcl::Controls::TWinControl, "TAnimate")
 public:
  explicit TAnimate(System::Classes::TComponent* owner);

  System::UnicodeString FileName() const { return fileName_; }
  void SetFileName(const System::UnicodeString& name) { fileName_ = name; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v) { autoSize_ = v; }
  bool Center() const { return center_; }
  void SetCenter(bool v) { center_ = v; }
  int Repetitions() const { return repetitions_; }
  void SetRepetitions(int n) { repetitions_ = n; }
  int StartFrame() const { return startFrame_; }
  void SetStartFrame(int n) { startFrame_ = n; }
  int StopFrame() const { return stopFrame_; }
  void SetStopFrame(int n) { stopFrame_ = n; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }
  bool Active() const { return active_; }
  void SetActive(bool v) { active_ = v; }
  // Active with the given frames and repetitions; Stop clears Active.
  void Play(int fromFrame, int toFrame, int count);
  void Stop() { active_ = false; }

 protected:
  bool AcceptsFocus() const override { return false; }

 private:
  System::UnicodeString fileName_;
  bool autoSize_ = true;
  bool center_ = true;
  int repetitions_ = 0;
  int startFrame_ = 1;
  int stopFrame_ = 0;
  bool transparent_ = true;
  bool active_ = false;
};

}  // namespace Vcl::Comctrls
