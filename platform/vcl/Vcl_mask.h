// The masked edit. EditMask is "mask;keep-literals;blank". Masks made of digit positions
// ('9' optional, '0' required) with an optional leading '!' are applied:
//  - the edit shows EditText, as many characters as the mask has positions: the content
//    padded with the blank character, behind it (or, with '!', in front of it);
//  - Text is EditText when keep-literals is 1, else the content without the blanks
//    ("99999999;0; " with nothing typed: ""; "!9999;1; ": "    ");
//  - text set from code is fitted as it stands (blanks dropped, cut to the positions); the
//    user's typing keeps only digits.
// Any other mask is kept but not applied: the control behaves as TEdit, as without a mask.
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
  void SetEditMask(const UnicodeString& mask);
  // Whether a mask is set.
  bool IsMasked() const { return !editMask_.IsEmpty(); }
  // The text as the edit shows it (with a mask applied: all positions, blanks included).
  UnicodeString EditText() const { return text_; }

  UnicodeString GetText() const override;
  void SetText(const UnicodeString& text) override;

 protected:
  void InitWidget() override;
  void CMTextChanged(Winapi::Messages::TMessage& m) override;
  void UserTextChanged(const UnicodeString& text) override;

 private:
  // The mask is applied (digit positions only).
  bool Applied() const { return positions_ > 0; }
  // The content (blanks dropped; digits only when typed) fitted into the positions.
  UnicodeString Fit(const UnicodeString& text, bool typed) const;
  void PushEditText();

  UnicodeString editMask_;
  int positions_ = 0;
  bool rightAligned_ = false;
  bool keepLiterals_ = true;
  System::WideChar blank_ = u'_';
};

class PLATFORM_API TMaskEdit : public TCustomMaskEdit {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TMaskEdit, TCustomMaskEdit, "TMaskEdit")
 public:
  explicit TMaskEdit(TComponent* owner) : TCustomMaskEdit(owner) {}
};

}  // namespace Vcl::Mask
