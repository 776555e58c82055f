/*
 * Checks image lists with generated strips whose transparent pixels are known beforehand, so the
 * cut images can be compared pixel by pixel. One test goes through the mask colour, one through a
 * separate monochrome mask and then drawing, and the last counts change signals. Strip supplies
 * the bitmaps of all three, and its key pixels are what the expectations rely on.
 */
#include "platform/vcl/Vcl_imglist.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

namespace {

using namespace Vcl::Graphics;
using Vcl::Imglist::TImageList;

constexpr TColor kKey = TColor(0x00FF00FF);  // magenta, $00BBGGRR

// A strip of width × 16 cells: cell i is filled with colour 0x10*(i+1) in red, its
// bottom-left pixel and its column 3 are the key colour.
void Strip(TBitmap& b, int width) {
  b.SetSize(width, 16);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < 16; ++y) {
      int cell = x / 16;
      // Pixel x = 19 lies in cell 1 with x % 16 = 3, so it is a key pixel. The strip's own
      // bottom-left pixel is one as well, which lets clDefault find the key colour.
      bool key = (x % 16 == 0 && y == 15) || x % 16 == 3;
      b.Canvas()->SetPixels(x, y, key ? kKey : TColor(0x10 * (cell + 1)));
    }
}

TEST(ImageList, StripsAreCutIntoMaskedImages) {
  struct Case {
    int width, images;
  };
  // Width 60 holds three cells and a rest of 12 pixels, width 15 not even one cell; neither rest
  // may turn into an image.
  for (Case c : {Case{64, 4}, Case{60, 3}, Case{16, 1}, Case{15, 0}}) {
    TImageList list(16, 16);
    TBitmap strip;
    Strip(strip, c.width);
    int first = list.AddMasked(&strip, clDefault);  // the bottom-left colour
    EXPECT_EQ(first, c.images ? 0 : -1) << c.width;
    // Stops the test here on a wrong count, before images are read by index.
    ASSERT_EQ(list.Count(), c.images) << c.width;
    for (int i = 0; i < c.images; ++i) {
      QImage img = list.Image(i);
      for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) {
          bool key = (x == 0 && y == 15) || x == 3;
          ASSERT_EQ(qAlpha(img.pixel(x, y)) == 0, key) << c.width << " image " << i << " at " << x << "," << y;
          if (!key) {
            ASSERT_EQ(qRed(img.pixel(x, y)), 0x10 * (i + 1));
          }
        }
    }
  }
}

TEST(ImageList, AMonochromeMaskMadeWithTheBrushColourLeavesThatColourOut) {
  TBitmap cell;
  Strip(cell, 16);
  TBitmap mask;
  mask.Assign(&cell);
  // The brush has to get the key colour before SetMonochrome: the conversion makes pixels of the
  // brush colour white (transparent) and the others black.
  mask.Canvas()->Brush()->SetColor(mask.Canvas()->Pixels(0, 15));
  mask.SetMonochrome(true);
  EXPECT_EQ(mask.Canvas()->Pixels(3, 4), clWhite);
  EXPECT_EQ(mask.Canvas()->Pixels(5, 4), clBlack);
  TImageList list(nullptr);
  list.Add(&cell, &mask);
  ASSERT_EQ(list.Count(), 1);
  // Drawn onto red: the masked pixels keep the red, the others show the image.
  TBitmap target(16, 16);
  target.Canvas()->Brush()->SetColor(clRed);
  target.Canvas()->FillRect(TRect(0, 0, 16, 16));
  list.Draw(target.Canvas(), 0, 0, 0);
  EXPECT_EQ(target.Canvas()->Pixels(3, 8), clRed);
  EXPECT_EQ(target.Canvas()->Pixels(0, 15), clRed);
  EXPECT_EQ(target.Canvas()->Pixels(5, 8), TColor(0x10));
  // GetBitmap gives the list's size; an index out of range gives nothing.
  TBitmap got;
  EXPECT_TRUE(list.GetBitmap(0, &got));
  EXPECT_EQ(got.Width(), 16);
  EXPECT_EQ(got.Canvas()->Pixels(5, 8), TColor(0x10));
  EXPECT_FALSE(list.GetBitmap(1, &got));
}

TEST(ImageList, ChangesAreSignalledOncePerUpdateAndASizeChangeClears) {
  TImageList list(nullptr);
  int changes = 0;
  struct Counter : System::TObject {
    int* n;
    void Changed(System::TObject*) { ++*n; }
  } counter;
  counter.n = &changes;
  list.SetOnChange(System::Classes::TNotifyEvent(&counter, &Counter::Changed));
  TBitmap strip;
  Strip(strip, 64);
  list.BeginUpdate();
  // The bracket holds one Clear and two additions of four images each, yet counts as a single
  // change.
  list.Clear();
  list.AddMasked(&strip, kKey);
  list.AddMasked(&strip, kKey);
  EXPECT_EQ(changes, 0);
  list.EndUpdate();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.Count(), 8);
  list.Delete(7);
  EXPECT_EQ(changes, 2);
  list.SetWidth(24);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(changes, 3);
  // Setting the width it already has must neither clear nor signal.
  list.SetWidth(24);
  EXPECT_EQ(changes, 3);
}

}  // namespace
