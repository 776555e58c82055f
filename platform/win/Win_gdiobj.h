// Device contexts for measuring text and the fonts selected into them.
//
// CreateICW("DISPLAY", ...) and CreateCompatibleDC give measuring contexts (no surface);
// CreateFontW makes a font of the VCL's font model (height in pixels, negative = character
// height, as TFont), and GetTextExtentPoint32W measures with the font selected (the
// system font, Tahoma 8 pt, when none is). Handles of this unit are their own table; a
// canvas's painting handle is no measuring context here.
#pragma once

#include "platform/rtl/Rtl_geometry.h"
#include "platform/win/Win_types.h"

using HGDIOBJ = void*;
using HFONT = struct HFONT__*;
using SIZE = System::Types::TSize;
using LPSIZE = SIZE*;

constexpr int FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700;

// driver "DISPLAY" (any case) gives a context; other drivers null.
PLATFORM_API HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const void* devmode);
// A measuring context (the argument may be null or any context).
PLATFORM_API HDC CreateCompatibleDC(HDC dc);
PLATFORM_API BOOL DeleteDC(HDC dc);
PLATFORM_API HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                               DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                               DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
inline HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                        DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                        DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
  return CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                     outPrecision, clipPrecision, quality, pitchAndFamily, face);
}
// Selects a font into a context of this unit; returns the one selected before (the stock
// system font at first), null for an unknown context or object.
PLATFORM_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for an unknown object and for a font still selected into a context.
PLATFORM_API BOOL DeleteObject(HGDIOBJ object);
// Width and height of the first count characters in the selected font.
PLATFORM_API BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);

namespace Win {
// Live contexts and fonts of this unit (leak checks in tests).
PLATFORM_API int GdiObjectCount();
}  // namespace Win
