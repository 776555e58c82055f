/*
 * Follows one drop handle of two files through count, length, copy and release.
 */
#include "platform/win/Win_drop.h"

#include <gtest/gtest.h>

namespace {

TEST(DropHandle, QueriesAndRelease) {
  HDROP drop = Win::CreateDropHandle({u"/a/one.txt", u"/b/two"});
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFileW(drop, 0, nullptr, 0), 10u);
  // Eight characters hold /b/two (6) and its NUL, but not /a/one.txt (10), so one buffer covers
  // both full and cut copies.
  WCHAR buf[8];
  EXPECT_EQ(DragQueryFileW(drop, 0, buf, 8), 7u);  // cut to size - 1
  EXPECT_EQ(std::u16string(buf), u"/a/one.");
  EXPECT_EQ(DragQueryFileW(drop, 1, buf, 8), 6u);
  EXPECT_EQ(std::u16string(buf), u"/b/two");
  EXPECT_EQ(DragQueryFileW(drop, 2, buf, 8), 0u);
  DragFinish(drop);
  EXPECT_FALSE(Win::IsDropHandle(drop));
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u);
}

}  // namespace
