// The outside library's push button and check box: the VCL model's button and check box
// under their own class names. The button has a look and feel of its own (it follows the
// root one unless values are assigned to it).
#pragma once

#include "platform/dx/Dx_skins.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace Cxbuttons {

class PLATFORM_API TcxButton : public Vcl::Stdctrls::TButton {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TcxButton, Vcl::Stdctrls::TButton, "TcxButton")
 public:
  explicit TcxButton(System::Classes::TComponent* owner);
  ~TcxButton() override;

  Cxlookandfeels::TcxLookAndFeel* LookAndFeel() const { return lookAndFeel_; }

 private:
  Cxlookandfeels::TcxLookAndFeel* lookAndFeel_;
};

}  // namespace Cxbuttons

namespace Cxcheckbox {

class PLATFORM_API TcxCheckBox : public Vcl::Stdctrls::TCheckBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TcxCheckBox, Vcl::Stdctrls::TCheckBox, "TcxCheckBox")
 public:
  explicit TcxCheckBox(System::Classes::TComponent* owner);
};

}  // namespace Cxcheckbox
