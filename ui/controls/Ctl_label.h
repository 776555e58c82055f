// TCTL_Label: a label whose caption may carry markup (TextHasAttributes).
#pragma once

#include "platform/vcl/Vcl_stdctrls.h"
#include "ui/controls/Btl_labelextension.h"

class TCTL_Label : public Vcl::Stdctrls::TLabel {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_Label, Vcl::Stdctrls::TLabel, "TCTL_Label")
 public:
  explicit TCTL_Label(System::Classes::TComponent* owner);
  ~TCTL_Label() override;

  bool GetTextHasAttributes() const { return FExtension->GetTextHasAttributes(); }
  void SetTextHasAttributes(bool v) { FExtension->SetTextHasAttributes(v); }

 protected:
  // The extension paints an attributed caption; otherwise the label paints itself.
  void Paint() override;

 private:
  BTL::CLabelExtension* FExtension;
};
