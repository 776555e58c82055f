// The masked edit. The mask is kept (EditMask, "mask;keep-literals;blank") but not applied
// yet: with any mask the control behaves as TEdit, which is what an empty mask gives.
#pragma once

#include "platform/vcl/Vcl_stdctrls.h"

namespace Vcl::Mask {

using System::UnicodeString;
using System::Classes::TComponent;

class PLATFORM_API TCustomMaskEdit : public Vcl::Stdctrls::TCustomEdit {
  PLATFORM_CLASS(TCustomMaskEdit, Vcl::Stdctrls::TCustomEdit, "TCustomMaskEdit")
 public:
  explicit TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

  UnicodeString EditMask() const { return editMask_; }
  void SetEditMask(const UnicodeString& mask) { editMask_ = mask; }
  // Whether a mask is set.
  bool IsMasked() const { return !editMask_.IsEmpty(); }

 private:
  UnicodeString editMask_;
};

class PLATFORM_API TMaskEdit : public TCustomMaskEdit {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TMaskEdit, TCustomMaskEdit, "TMaskEdit")
 public:
  explicit TMaskEdit(TComponent* owner) : TCustomMaskEdit(owner) {}
};

}  // namespace Vcl::Mask
