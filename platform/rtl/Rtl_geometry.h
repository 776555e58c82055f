// Points, sizes and rectangles as the UI code passes them (pixels; Right and Bottom lie
// just outside the rectangle, so Width = Right - Left).
#pragma once

#include <algorithm>

namespace System::Types {

// Point, Rect and Bounds build these values at compile time where their arguments allow it, and a
// default-made value is all zeros.
struct TPoint {
  int X = 0;
  int Y = 0;
  TPoint() = default;
  constexpr TPoint(int x, int y) : X(x), Y(y) {}
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  TSize() = default;
  constexpr TSize(int w, int h) : cx(w), cy(h) {}
  int Width() const { return cx; }
  int Height() const { return cy; }
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  TRect() = default;
  constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
  constexpr TRect(const TPoint& topLeft, const TPoint& bottomRight)
      : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr TPoint TopLeft() const { return TPoint(Left, Top); }
  constexpr TPoint BottomRight() const { return TPoint(Right, Bottom); }
  // A negative extent counts as empty as well as a zero one: (5, 0, 3, 4) has Width -2 and is
  // empty.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // The left and top edges belong to the rectangle, the right and bottom ones do not: in (0, 0,
  // 10, 10) the point (9, 9) is inside and (10, 9) is outside. Two rectangles that share an edge
  // therefore share no point.
  constexpr bool Contains(const TPoint& p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  // The comparisons are strict, so touching edges do not count: (0, 0, 10, 10) and (10, 0, 20, 10)
  // fail on 10 < 10.
  constexpr bool IntersectsWith(const TRect& r) const {
    return Left < r.Right && r.Left < Right && Top < r.Bottom && r.Top < Bottom;
  }
  void Offset(int dx, int dy) {
    Left += dx;
    Right += dx;
    Top += dy;
    Bottom += dy;
  }
  // Both sides move, so the width changes by 2 * dx. Negative amounts shrink the rectangle and can
  // turn it inside out, which IsEmpty reports.
  void Inflate(int dx, int dy) {
    Left -= dx;
    Right += dx;
    Top -= dy;
    Bottom += dy;
  }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(int x, int y) { return TPoint(x, y); }
constexpr TRect Rect(int left, int top, int right, int bottom) { return TRect(left, top, right, bottom); }
constexpr TRect Bounds(int left, int top, int width, int height) {
  return TRect(left, top, left + width, top + height);
}
// Both rectangles' common part; false (and an empty result) when they do not meet.
inline bool IntersectRect(TRect& result, const TRect& a, const TRect& b) {
  // The temporary is complete before it is assigned, so result may be the same object as a or b.
  // (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10).
  result = TRect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom));
  if (result.IsEmpty()) {
    result = TRect();
    return false;
  }
  return true;
}

}  // namespace System::Types
