// A group box: a container drawn as an etched frame with its caption in the top edge. Its
// children are placed inside the frame (the client rectangle starts below the caption).
// Radio buttons inside one group box form one group, as with any parent.
#pragma once

#include "platform/vcl/Vcl_controls.h"

namespace Vcl::Stdctrls {

class PLATFORM_API TCustomGroupBox : public Vcl::Controls::TCustomControl {
  PLATFORM_CLASS(TCustomGroupBox, Vcl::Controls::TCustomControl, "TCustomGroupBox")
 public:
  explicit TCustomGroupBox(System::Classes::TComponent* owner);

 protected:
  void Paint() override;
  // The frame and the caption's line taken off.
  void AdjustClientRect(System::Types::TRect& rect) const override;
  void CMTextChanged(Winapi::Messages::TMessage& m) override;
  void CMFontChanged(Winapi::Messages::TMessage& m) override;
  bool AcceptsFocus() const override { return false; }
};

class PLATFORM_API TGroupBox : public TCustomGroupBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TGroupBox, TCustomGroupBox, "TGroupBox")
 public:
  explicit TGroupBox(System::Classes::TComponent* owner) : TCustomGroupBox(owner) {}
};

}  // namespace Vcl::Stdctrls
