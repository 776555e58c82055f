// Painting a label's caption with its markup (see Btl_attributedtext.h).
#pragma once

#include "platform/vcl/Vcl_stdctrls.h"

namespace BTL {

using Vcl::Stdctrls::TCustomLabel;

class CLabelExtension {
 public:
  explicit CLabelExtension(TCustomLabel* label) : Control(label) {}
  virtual ~CLabelExtension() = default;
  CLabelExtension(const CLabelExtension&) = delete;
  CLabelExtension& operator=(const CLabelExtension&) = delete;

  // Paints the caption with its attributes on the label's canvas; false (nothing painted)
  // while the text has no attributes, so the label paints itself.
  bool Paint();
  bool GetTextHasAttributes() const { return TextHasAttributes; }
  // Repaints the label when the flag changes.
  void SetTextHasAttributes(bool v);

  TCustomLabel* Control;
  bool TextHasAttributes = false;
};

}  // namespace BTL
