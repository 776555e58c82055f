// Window scroll bars: the scroll information of each window, kept here per window and bar.
//
// SetScrollInfo stores the members the mask names (SIF_RANGE: nMin/nMax, SIF_PAGE: nPage,
// SIF_POS: nPos; SIF_DISABLENOSCROLL is ignored); the page is held to the range + 1 and the
// position to [nMin, nMax - max(nPage - 1, 0)], as Windows holds them. It answers the position
// kept. GetScrollInfo fills the members the mask names (SIF_TRACKPOS gives the position);
// FALSE for a window without information for that bar. ShowScrollBar shows or hides a bar
// (SB_BOTH both).
//
// A control that shows a bar itself (a grid with its own Qt scroll bar) listens to its
// window's changes through SetScrollBarListener and drops what is kept (ForgetScrollBars)
// when it goes. Main thread only.
#pragma once

#include <functional>

#include "platform/win/Win_types.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// ERROR_INVALID_WINDOW_HANDLE for a handle that is no window, ERROR_INVALID_PARAMETER for a
// bar other than SB_HORZ/SB_VERT (SB_BOTH too for ShowScrollBar) or a null info.
PLATFORM_API BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
PLATFORM_API int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
PLATFORM_API BOOL ShowScrollBar(HWND window, int bar, BOOL show);

namespace Win {
// A bar's state as kept: range, page, position, and whether it is shown.
struct ScrollBarState {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  bool shown = false;
  bool known = false;  // information was set
};
PLATFORM_API ScrollBarState GetScrollBarState(HWND window, int bar);
// Called with the bar after each change of the window's scroll information or visibility;
// an empty function removes the listener.
using ScrollBarListener = std::function<void(int bar, const ScrollBarState& state)>;
PLATFORM_API void SetScrollBarListener(HWND window, ScrollBarListener listener);
// Drops what is kept for the window (its listener too).
PLATFORM_API void ForgetScrollBars(HWND window);
}  // namespace Win
