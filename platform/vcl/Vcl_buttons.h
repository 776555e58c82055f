// Buttons with glyphs: the bit button (a push button that shows a glyph beside its caption)
// and the speed button (a graphic control, as used in tool bars).
//
// Glyphs: a bitmap holds NumGlyphs states side by side (up, disabled, down, ...), each
// Width / NumGlyphs wide. The colour of the bitmap's bottom-left pixel is transparent. A
// disabled button without a disabled state shows a greyed copy of the first one. Both
// buttons read the glyph when they paint, so changes to the bitmap show on the next paint.
//
// Layout places the glyph left, right, above or below the caption, Spacing pixels apart;
// glyph and caption together are centred.
#pragma once

#include "platform/vcl/Vcl_stdctrls.h"

namespace Vcl::Buttons {

using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TShiftState;
using Vcl::Controls::TCreateParams;
using Vcl::Controls::TGraphicControl;
using Vcl::Controls::TMouseButton;
using Vcl::Graphics::TBitmap;

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using TNumGlyphs = int;
PLATFORM_ENUM_TYPEINFO(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
                       bkIgnore, bkAll)
PLATFORM_ENUM_TYPEINFO(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)

class PLATFORM_API TBitBtn : public Vcl::Stdctrls::TButton {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TBitBtn, TButton, "TBitBtn")
 public:
  explicit TBitBtn(TComponent* owner);
  ~TBitBtn() override;

  // A kind other than bkCustom gives the button its modal result (bkOK mrOk, ...), Default
  // for bkOK and bkYes, Cancel for bkCancel and bkNo, and a caption while it has none.
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind kind);
  TBitmap* Glyph() const { return glyph_; }
  // Copies the bitmap's pixels.
  void SetGlyph(TBitmap* glyph);
  TNumGlyphs NumGlyphs() const { return numGlyphs_; }
  // 1 to 4; other values are ignored.
  void SetNumGlyphs(TNumGlyphs n);
  // Pixels between glyph and caption.
  int Spacing() const { return spacing_; }
  void SetSpacing(int v);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout v);

 protected:
  QWidget* CreateWidget(const TCreateParams& params, QWidget* parent) override;

 private:
  friend class BitBtnWidget;
  TBitBtnKind kind_ = bkCustom;
  TBitmap* glyph_;
  TNumGlyphs numGlyphs_ = 1;
  int spacing_ = 4;
  TButtonLayout layout_ = blGlyphLeft;
};

// A button without a window. With a GroupIndex other than 0 a click keeps it down, and
// the other buttons of the same parent and group go up; AllowAllUp lets a click raise the
// down button of its group. Flat shows the frame only while pressed or down; Transparent
// leaves the background to the parent.
class PLATFORM_API TSpeedButton : public TGraphicControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TSpeedButton, TGraphicControl, "TSpeedButton")
 public:
  explicit TSpeedButton(TComponent* owner);
  ~TSpeedButton() override;

  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  TBitmap* Glyph() const { return glyph_; }
  void SetGlyph(TBitmap* glyph);
  TNumGlyphs NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(TNumGlyphs n);
  int Spacing() const { return spacing_; }
  void SetSpacing(int v);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout v);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v);
  // Stays false while GroupIndex is 0.
  bool Down() const { return down_; }
  void SetDown(bool v);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v) { allowAllUp_ = v; }
  // Whether the left button is held down on it now.
  bool Pressed() const { return pressed_; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  TBitmap* glyph_;
  TNumGlyphs numGlyphs_ = 1;
  int spacing_ = 4;
  TButtonLayout layout_ = blGlyphLeft;
  int groupIndex_ = 0;
  bool down_ = false;
  bool allowAllUp_ = false;
  bool flat_ = false;
  bool transparent_ = true;
  bool pressed_ = false;
};

}  // namespace Vcl::Buttons
