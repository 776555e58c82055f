// Icon handles: a process-wide table of images behind HICON, and the icon functions of the
// shell over it.
//
// ExtractIconW/A and ExtractIconExW read ".ico" files (index = the file's image, -1 = their
// count) and load ".png" and ".bmp" files as one icon; executables and other files give
// no icon (null, count 0: programs here carry no icon resources). ExtractAssociatedIconW
// gives an ".ico" file's first icon, else a built-in document icon. An HDC is a canvas's
// Handle(), an HBITMAP a bitmap's Handle().
#pragma once

#include "platform/win/Win_types.h"

#include <QImage>

struct HICON__;
using HICON = HICON__*;
using HBITMAP = struct HBITMAP__*;
using HDC = struct HDC__*;
using HBRUSH = struct HBRUSH__*;

constexpr UINT DI_MASK = 1, DI_IMAGE = 2, DI_NORMAL = 3;
constexpr DWORD ERROR_INVALID_ICON_HANDLE = 1402;
constexpr DWORD ERROR_INVALID_BITMAP_HANDLE = 1455;

struct ICONINFO {
  BOOL fIcon = TRUE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;
};
using PICONINFO = ICONINFO*;

// An icon of the colour bitmap: its alpha when its AlphaFormat is not afIgnored and any
// pixel has some, else the colour opaque with the mask's white pixels transparent. Null with ERROR_INVALID_BITMAP_HANDLE without a usable colour bitmap.
PLATFORM_API HICON CreateIconIndirect(PICONINFO info);
// FALSE with ERROR_INVALID_ICON_HANDLE for a handle that is no (longer an) icon.
PLATFORM_API BOOL DestroyIcon(HICON icon);
// Draws the icon scaled to cx × cy (0: its own size) at x, y on the canvas whose handle dc
// is. DI_IMAGE draws the pixels opaque, DI_MASK the mask, DI_NORMAL both (the icon with its
// transparency). FALSE with ERROR_INVALID_HANDLE / ERROR_INVALID_ICON_HANDLE.
PLATFORM_API BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree,
                             UINT flags);
PLATFORM_API HICON ExtractIconW(HINSTANCE instance, LPCWSTR file, UINT index);
PLATFORM_API HICON ExtractIconA(HINSTANCE instance, LPCSTR file, UINT index);
// index -1 with no arrays: the number of icons. Otherwise up to count icons from index into
// large (their own size) and small (16 × 16); returns the number extracted.
PLATFORM_API UINT ExtractIconExW(LPCWSTR file, int index, HICON* large, HICON* small, UINT count);
// index receives 0.
PLATFORM_API HICON ExtractAssociatedIconW(HINSTANCE instance, LPWSTR path, WORD* index);
// An icon resource of the module (type GROUP_ICON or ICON: the bytes of an ".ico" file; its
// first image). Shared as on Windows: the same module and name give the same handle, which
// the caller does not destroy. Null with ERROR_RESOURCE_NAME_NOT_FOUND (1814) when missing.
PLATFORM_API HICON LoadIconW(HINSTANCE instance, LPCWSTR name);

namespace Win {

// A new icon handle of the image (null for an empty image).
PLATFORM_API HICON CreateIconFromImage(const QImage& image);
// The icon's image (32-bit ARGB); false for a handle that is no icon.
PLATFORM_API bool IconImage(HICON icon, QImage& image);
// Number of live icon handles (for leak checks in tests).
PLATFORM_API int IconHandleCount();

}  // namespace Win
