// GDI text output on a device context: DrawTextW and GetTextMetricsW.
//
// A device context is a canvas's Handle() (a control's canvas in its paint event, a bitmap's
// canvas); the text goes out in the canvas font and font colour, the background of each line's
// text filled with the brush colour unless the brush is bsClear (the canvas's background mode).
// Metrics are the real ones of the font (Qt's font metrics, as TCanvas::TextWidth measures).
//
// DrawTextW formats: DT_LEFT/DT_CENTER/DT_RIGHT per line; DT_TOP, and with DT_SINGLELINE
// DT_VCENTER/DT_BOTTOM; lines end at CR LF, CR or LF unless DT_SINGLELINE; long lines are not
// wrapped (DT_WORDBREAK and the ellipsis formats are not offered: the text is drawn whole);
// DT_EXPANDTABS with tab stops every 8 average character widths (DT_TABSTOP: the count in bits
// 8..15, which then carry no other format); without it a tab is a blank; "&" marks the next
// character as the accelerator (underlined, "&&" is one "&") unless DT_NOPREFIX, DT_HIDEPREFIX
// leaves out the line; DT_NOCLIP draws outside the rectangle; DT_EXTERNALLEADING adds the font's
// leading to the line height; DT_CALCRECT only measures: the rectangle's right and bottom are
// set to the text's extent. The result is the text's height (with DT_VCENTER/DT_BOTTOM the
// offset from the rectangle's top to the text's bottom); 0 for an empty text or a device
// context that is none (ERROR_INVALID_HANDLE).
#pragma once

#include "platform/rtl/Rtl_geometry.h"
#include "platform/win/Win_types.h"

using RECT = System::Types::TRect;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

constexpr UINT DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
               DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80,
               DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
               DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000,
               DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000, DT_RTLREADING = 0x20000,
               DT_WORD_ELLIPSIS = 0x40000, DT_NOFULLWIDTHCHARBREAK = 0x80000, DT_HIDEPREFIX = 0x100000,
               DT_PREFIXONLY = 0x200000;

struct TEXTMETRICW {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 0;
  LONG tmDigitizedAspectY = 0;
  WCHAR tmFirstChar = 0;
  WCHAR tmLastChar = 0;
  WCHAR tmDefaultChar = 0;
  WCHAR tmBreakChar = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};
using TEXTMETRIC = TEXTMETRICW;
using LPTEXTMETRICW = TEXTMETRICW*;

// tmPitchAndFamily bits (TMPF_FIXED_PITCH set means a variable-pitch font, as in GDI).
constexpr BYTE TMPF_FIXED_PITCH = 0x01, TMPF_VECTOR = 0x02, TMPF_TRUETYPE = 0x04;

// count -1: the text ends at its NUL.
PLATFORM_API int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
// The metrics of the device context's font (tmOverhang 0); FALSE (ERROR_INVALID_HANDLE) for a
// device context that is none.
PLATFORM_API BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
