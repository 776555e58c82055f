// A plain, copyable description of a VCL font: its values without the TFont object, its
// handle or its change notifications.
#pragma once

#include "platform/vcl/Vcl_graphics.h"

namespace BTL {

using System::UnicodeString;
using Vcl::Graphics::TColor;
using Vcl::Graphics::TFont;
using Vcl::Graphics::TFontCharset;
using Vcl::Graphics::TFontPitch;
using Vcl::Graphics::TFontStyles;

class CFont {
 public:
  // An 8-point font (-11 pixels at 96 pixels per inch) in the window text colour, no style,
  // the default face.
  CFont() = default;
  explicit CFont(TFont* font) { SetFont(font); }

  // Copies the font's values (nothing for a null font).
  void SetFont(TFont* font);
  // Writes the values into the font, Size after Height: the size decides the final height.
  // An empty name keeps the font's face.
  void GetFont(TFont* font) const;

  TFontCharset mCharset = DEFAULT_CHARSET;
  TColor mColor = Vcl::Graphics::clWindowText;
  int mHeight = -11;
  UnicodeString mName;
  TFontPitch mPitch = Vcl::Graphics::fpDefault;
  int mSize = 8;
  TFontStyles mStyle;
};

}  // namespace BTL
