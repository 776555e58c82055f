/*
 * Keeps scroll bar state in one map from window to two bars and a listener, without a lock. The
 * setters change the entry and then call Notify, which hands the listener copies, so a listener
 * may call back in here or even drop the entry. Page and position are brought within their limits
 * when information is set, so readers get values that already fit.
 */
#include "platform/win/Win_scrollinfo.h"

#include <algorithm>
#include <map>

#include "platform/vcl/Vcl_messages.h"

namespace {

struct WindowBars {
  // Indexed by SB_HORZ (0) and SB_VERT (1), so a bar number must be checked before it is used
  // here.
  Win::ScrollBarState bars[2];
  Win::ScrollBarListener listener;
};

std::map<HWND, WindowBars>& Table() {
  static std::map<HWND, WindowBars> table;
  return table;
}

bool CheckWindow(HWND window) {
  if (window && IsWindow(window)) return true;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

void Notify(HWND window, int bar) {
  auto it = Table().find(window);
  if (it == Table().end() || !it->second.listener) return;
  // A copy: the listener may change the table.
  const Win::ScrollBarListener listener = it->second.listener;
  const Win::ScrollBarState state = it->second.bars[bar];
  listener(bar, state);
}

// The position Windows allows for the range and page.
int ClampPos(const Win::ScrollBarState& s, int pos) {
  // The last position still shows a full page: range 1 to 40 with page 10 ends at 40 - 9 = 31. A
  // page of 0 or 1 lets the position reach max.
  const int last = s.max - std::max(int(s.page) - 1, 0);
  // std::clamp needs its lower bound not above the upper one, hence the inner max.
  return std::clamp(pos, s.min, std::max(s.min, last));
}

}  // namespace

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (!CheckWindow(window)) return FALSE;
  if (!info || (bar != SB_HORZ && bar != SB_VERT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto it = Table().find(window);
  // A bar that was only shown or hidden has an entry but no information yet, so it fails here too.
  if (it == Table().end() || !it->second.bars[bar].known) return FALSE;
  const Win::ScrollBarState& s = it->second.bars[bar];
  if (info->fMask & SIF_RANGE) {
    info->nMin = s.min;
    info->nMax = s.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s.page;
  if (info->fMask & SIF_POS) info->nPos = s.pos;
  // No separate drag position is kept, so the current position stands in for it.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.pos;
  return TRUE;
}

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL) {
  if (!CheckWindow(window)) return 0;
  if (!info || (bar != SB_HORZ && bar != SB_VERT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Creates the entry on first use. The reference survives other insertions, as map nodes do not
  // move, but not the removal of this window.
  Win::ScrollBarState& s = Table()[window].bars[bar];
  if (info->fMask & SIF_RANGE) {
    s.min = info->nMin;
    // A maximum below the minimum is raised to it: 5 and 2 become the range 5 to 5.
    s.max = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) s.page = info->nPage;
  // Done even when the mask leaves the page out, because a narrower range can make the kept page
  // too large: 20 on the range 0 to 4 becomes 5. The wider type keeps the subtraction from
  // overflowing for extreme ranges.
  s.page = UINT(std::min<long long>(s.page, (long long)s.max - s.min + 1));
  if (info->fMask & SIF_POS) s.pos = info->nPos;
  s.pos = ClampPos(s, s.pos);
  s.known = true;
  // Copied before the call because the listener may forget this window, which would leave s
  // dangling.
  const int pos = s.pos;
  Notify(window, bar);
  return pos;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  if (!CheckWindow(window)) return FALSE;
  if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && bar != b) continue;
    // Looked up anew for each bar, since the listener called for the horizontal one may have
    // erased the entry.
    Table()[window].bars[b].shown = show != FALSE;
    Notify(window, b);
  }
  return TRUE;
}

namespace Win {

ScrollBarState GetScrollBarState(HWND window, int bar) {
  auto it = Table().find(window);
  if (it == Table().end() || (bar != SB_HORZ && bar != SB_VERT)) return {};
  return it->second.bars[bar];
}

void SetScrollBarListener(HWND window, ScrollBarListener listener) {
  if (!window) return;
  // Removing a listener leaves the bars' state in place and creates no entry for a window that has
  // none.
  if (listener)
    Table()[window].listener = std::move(listener);
  else if (auto it = Table().find(window); it != Table().end())
    it->second.listener = nullptr;
}

void ForgetScrollBars(HWND window) { Table().erase(window); }

}  // namespace Win
