// TImage: a graphic control that paints its picture (at the top left, centred or stretched).
// Transparent goes to the picture's graphic, now and whenever the picture changes.
#pragma once

#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_imaging.h"

namespace Vcl::Extctrls {

class PLATFORM_API TImage : public Vcl::Controls::TGraphicControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TImage, Vcl::Controls::TGraphicControl, "TImage")
 public:
  explicit TImage(System::Classes::TComponent* owner);
  ~TImage() override;

  Vcl::Graphics::TPicture* Picture() const { return picture_; }
  void SetPicture(Vcl::Graphics::TPicture* picture) { picture_->Assign(picture); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  bool Center() const { return center_; }
  void SetCenter(bool v);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool v);
  // Sizes the control to its picture (now and on every change of the picture).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);

 protected:
  void Paint() override;

 private:
  void PictureChanged(System::TObject* sender);
  Vcl::Graphics::TPicture* picture_;
  bool transparent_ = false;
  bool stretch_ = false;
  bool center_ = false;
  bool proportional_ = false;
  bool autoSize_ = false;
};

}  // namespace Vcl::Extctrls
