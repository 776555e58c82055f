/*
 * Takes contexts and fonts through creation, selection, measuring and deletion, comparing the live
 * object count before and after so that a leaked handle shows. Expected widths come from a TCanvas
 * with the same font, not from stored numbers.
 */
#include "platform/win/Win_gdiobj.h"

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_graphics.h"

namespace {

TEST(GdiObjects, TextExtentFollowsTheSelectedFont) {
  const int before = Win::GdiObjectCount();
  HDC ic = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(ic, nullptr);
  HDC dc = CreateCompatibleDC(ic);
  ASSERT_NE(dc, nullptr);
  // Weight 0 is below the bold limit, so the two fonts differ in height only.
  HFONT small = CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
  HFONT large = CreateFont(-22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
  // Nothing was selected yet, but the stock font's handle comes back; it is kept to put back
  // before the deletions.
  HGDIOBJ stock = SelectObject(dc, small);
  ASSERT_NE(stock, nullptr);

  SIZE s1{}, s2{}, empty{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Caption text", 12, &s1));
  // The same as a canvas with that font measures.
  Vcl::Graphics::TCanvas canvas;
  canvas.Font()->SetName(u"Tahoma");
  canvas.Font()->SetHeight(-11);
  EXPECT_EQ(s1.cx, canvas.TextWidth(u"Caption text"));
  EXPECT_GT(s1.cx, 0);
  EXPECT_EQ(SelectObject(dc, large), small);
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Caption text", 12, &s2));
  EXPECT_GT(s2.cx, s1.cx);
  EXPECT_GT(s2.cy, s1.cy);
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Caption text", 0, &empty));
  EXPECT_EQ(empty.cx, 0);

  // A font in use cannot be deleted; back to the stock font it can.
  EXPECT_FALSE(DeleteObject(large));
  EXPECT_EQ(SelectObject(dc, stock), large);
  EXPECT_TRUE(DeleteObject(large));
  // This one needs no deselecting: selecting the large font already replaced it.
  EXPECT_TRUE(DeleteObject(small));
  EXPECT_FALSE(DeleteObject(small));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteDC(ic));
  EXPECT_FALSE(DeleteDC(ic));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Win::GdiObjectCount(), before);
  SIZE s{};
  // The context was deleted above, so its old handle must now be refused.
  EXPECT_FALSE(GetTextExtentPoint32W(dc, u"x", 1, &s));
}

TEST(GdiObjects, OnlyTheDisplayDriverGivesAContext) {
  EXPECT_EQ(CreateICW(u"WINSPOOL", nullptr, nullptr, nullptr), nullptr);
  HDC dc = CreateICW(u"display", nullptr, nullptr, nullptr);
  EXPECT_NE(dc, nullptr);
  // The context is valid here, so the null result comes from the unknown object.
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(uintptr_t(0x1234))), nullptr);
  DeleteDC(dc);
}

}  // namespace
