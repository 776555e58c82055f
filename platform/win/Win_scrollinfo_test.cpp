// Scroll information kept per window and bar: the masks, the limits Windows holds the page
// and position to, showing, the listener, and refused handles and bars.
#include "platform/win/Win_scrollinfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_messages.h"

namespace {

// The form comes first because the handle is taken from it. The destructor body runs before the
// form is destroyed and drops the kept state, so a later window given the same handle value starts
// clean.
struct Window {
  Vcl::Forms::TForm form{nullptr};
  HWND handle = form.Handle();
  ~Window() { Win::ForgetScrollBars(handle); }
};

// cbSize and nTrackPos keep their defaults; the mask alone decides which of the given values
// count.
SCROLLINFO Info(UINT mask, int min, int max, UINT page, int pos) {
  SCROLLINFO i;
  i.fMask = mask;
  i.nMin = min;
  i.nMax = max;
  i.nPage = page;
  i.nPos = pos;
  return i;
}

TEST(ScrollInfo, SetKeepsTheMaskedMembersWithinWhatWindowsAllows) {
  struct Case {
    const char* what;
    SCROLLINFO set;
    int min, max;
    UINT page;
    int pos, answer;
  };
  // On the range 1 to 40 with page 10 the last position is 31, so 38 is pulled back to it. A page
  // of 20 on 0 to 4 is cut to 5, which leaves 0 as the only position. With no page the position
  // may equal the maximum.
  const Case cases[] = {
      {"all", Info(SIF_ALL, 1, 40, 10, 5), 1, 40, 10, 5, 5},
      {"position past the last page", Info(SIF_ALL, 1, 40, 10, 38), 1, 40, 10, 31, 31},
      {"position before the range", Info(SIF_ALL, 1, 40, 10, -3), 1, 40, 10, 1, 1},
      {"page larger than the range", Info(SIF_ALL, 0, 4, 20, 3), 0, 4, 5, 0, 0},
      {"no page", Info(SIF_ALL, 0, 4, 0, 4), 0, 4, 0, 4, 4},
      {"max below min", Info(SIF_ALL, 5, 2, 0, 9), 5, 5, 0, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new window for each case, so no range or page carries over from the one before.
    Window w;
    EXPECT_EQ(SetScrollInfo(w.handle, SB_VERT, &c.set, TRUE), c.answer);
    SCROLLINFO got;
    got.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(w.handle, SB_VERT, &got));
    EXPECT_EQ(got.nMin, c.min);
    EXPECT_EQ(got.nMax, c.max);
    EXPECT_EQ(got.nPage, c.page);
    EXPECT_EQ(got.nPos, c.pos);
    EXPECT_EQ(got.nTrackPos, c.pos);
  }

  // Only the masked members change, on either side.
  Window w;
  SCROLLINFO all = Info(SIF_ALL, 0, 100, 10, 50);
  SetScrollInfo(w.handle, SB_VERT, &all, FALSE);
  // The range 7 to 8 and page 1 are bait: if they were stored, position 20 would be cut to 8.
  SCROLLINFO pos = Info(SIF_POS, 7, 8, 1, 20);
  SetScrollInfo(w.handle, SB_VERT, &pos, FALSE);
  // Filled with values the bar does not hold, so members outside the mask can be seen to stay
  // untouched.
  SCROLLINFO got = Info(SIF_RANGE, -1, -1, 99, -1);
  ASSERT_TRUE(GetScrollInfo(w.handle, SB_VERT, &got));
  EXPECT_EQ(got.nMin, 0);
  EXPECT_EQ(got.nMax, 100);
  EXPECT_EQ(got.nPage, 99u) << "not asked for";
  EXPECT_EQ(got.nPos, -1);
  EXPECT_EQ(Win::GetScrollBarState(w.handle, SB_VERT).pos, 20);
  EXPECT_FALSE(GetScrollInfo(w.handle, SB_HORZ, &got)) << "the other bar was never set";
}

TEST(ScrollInfo, ShowingAndTheListenerFollowEachChange) {
  Window w;
  std::vector<std::pair<int, Win::ScrollBarState>> seen;
  // Stores a copy of each state, so every entry shows the bar as it was at that call.
  Win::SetScrollBarListener(w.handle, [&](int bar, const Win::ScrollBarState& s) { seen.push_back({bar, s}); });
  // SB_BOTH is reported as two calls, one for each bar, horizontal first.
  EXPECT_TRUE(ShowScrollBar(w.handle, SB_BOTH, TRUE));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, SB_HORZ);
  EXPECT_EQ(seen[1].first, SB_VERT);
  EXPECT_TRUE(seen[1].second.shown);
  SCROLLINFO info = Info(SIF_ALL, 1, 9, 3, 2);
  SetScrollInfo(w.handle, SB_VERT, &info, TRUE);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].second.max, 9);
  EXPECT_TRUE(seen[2].second.shown) << "setting keeps the bar shown";
  ShowScrollBar(w.handle, SB_VERT, FALSE);
  EXPECT_FALSE(Win::GetScrollBarState(w.handle, SB_VERT).shown);
  EXPECT_EQ(Win::GetScrollBarState(w.handle, SB_VERT).max, 9) << "hiding keeps the range";
  Win::SetScrollBarListener(w.handle, nullptr);
  ShowScrollBar(w.handle, SB_VERT, TRUE);
  // Two calls for SB_BOTH, one for the new information and one for hiding; the last show came
  // after the listener was removed and adds none.
  EXPECT_EQ(seen.size(), 4u);
  Win::ForgetScrollBars(w.handle);
  EXPECT_FALSE(Win::GetScrollBarState(w.handle, SB_VERT).known);
}

TEST(ScrollInfo, NoWindowOrNoSuchBarIsRefused) {
  Window w;
  SCROLLINFO info = Info(SIF_ALL, 0, 1, 0, 0);
  SetLastError(0);
  // 0 is also a valid position, so only the last error, cleared beforehand, tells a refusal from a
  // success.
  EXPECT_EQ(SetScrollInfo(reinterpret_cast<HWND>(0x1234), SB_VERT, &info, TRUE), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(GetScrollInfo(nullptr, SB_VERT, &info));
  EXPECT_FALSE(ShowScrollBar(nullptr, SB_VERT, TRUE));
  SetLastError(0);
  // SB_BOTH is accepted by ShowScrollBar alone, as one set of information cannot name two bars.
  EXPECT_EQ(SetScrollInfo(w.handle, SB_BOTH, &info, TRUE), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(GetScrollInfo(w.handle, SB_CTL, &info));
  EXPECT_FALSE(GetScrollInfo(w.handle, SB_VERT, nullptr));
  // 7 matches none of the bar constants, so even the function that takes SB_BOTH refuses it.
  EXPECT_FALSE(ShowScrollBar(w.handle, 7, TRUE));
}

}  // namespace
