// Colours as the forms and settings files store them: TColor is 0x00BBGGRR; a value with the
// high byte 0xFF names a system colour (low byte = its index), resolved against the active
// palette by ColorToRGB (graphics unit). Identifier texts ("clRed") and "$00BBGGRR" texts.
#pragma once

#include <cstdint>

#include "platform/rtl/Rtl_string.h"

namespace Vcl::Graphics {

using System::UnicodeString;

using TColor = int32_t;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clLtGray = 0xC0C0C0,
                 clDkGray = 0x808080, clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6,
                 clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;

// System colours: 0xFF000000 | index.
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(index)); }
constexpr TColor clScrollBar = SystemColor(0), clBackground = SystemColor(1), clActiveCaption = SystemColor(2),
                 clInactiveCaption = SystemColor(3), clMenu = SystemColor(4), clWindow = SystemColor(5),
                 clWindowFrame = SystemColor(6), clMenuText = SystemColor(7), clWindowText = SystemColor(8),
                 clCaptionText = SystemColor(9), clActiveBorder = SystemColor(10),
                 clInactiveBorder = SystemColor(11), clAppWorkSpace = SystemColor(12),
                 clHighlight = SystemColor(13), clHighlightText = SystemColor(14), clBtnFace = SystemColor(15),
                 clBtnShadow = SystemColor(16), clGrayText = SystemColor(17), clBtnText = SystemColor(18),
                 clInactiveCaptionText = SystemColor(19), clBtnHighlight = SystemColor(20),
                 cl3DDkShadow = SystemColor(21), cl3DLight = SystemColor(22), clInfoText = SystemColor(23),
                 clInfoBk = SystemColor(24), clHotLight = SystemColor(26),
                 clGradientActiveCaption = SystemColor(27), clGradientInactiveCaption = SystemColor(28),
                 clMenuHighlight = SystemColor(29), clMenuBar = SystemColor(30);

constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

inline bool IsSystemColor(TColor c) { return (static_cast<uint32_t>(c) & 0xFF000000u) == 0xFF000000u; }

// The identifier of a named colour ("clRed", "clBtnFace"); false for any other value.
PLATFORM_API bool ColorToIdent(int color, UnicodeString& ident);
// The colour of an identifier, ignoring case; false when the text names none.
PLATFORM_API bool IdentToColor(const UnicodeString& ident, int& color);
// The identifier, or "$" and eight hex digits ("$00563412").
PLATFORM_API UnicodeString ColorToString(TColor color);
// An identifier or a number ("$..." hex or decimal); otherwise EConvertError.
PLATFORM_API TColor StringToColor(const UnicodeString& text);

}  // namespace Vcl::Graphics
