/*
 * Checks picture formats, icon handles, bitmap transparency and metafiles by writing or drawing
 * small pictures and reading single pixels back. Tables of cases run the same steps for several
 * classes or flags. Sample() supplies the half green, half transparent picture that the format,
 * holder and handle tests share. The handle test compares handle counts at each step to show who
 * owns a handle.
 */
#include "platform/vcl/Vcl_imaging.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <memory>

#include "platform/rtl/Rtl_streams.h"
#include "platform/win/Win_icons.h"
#include "testsupport/PictureSamples.h"
#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Vcl::Graphics;
using System::Classes::EInvalidGraphic;
using System::Classes::TMemoryStream;

// 6 × 4: left half green, right half transparent.
QImage Sample() {
  QImage img(6, 4, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) img.setPixel(x, y, qRgb(0, 200, 0));
  return img;
}

TEST(Pictures, EachClassWritesAndReadsItsFormat) {
  struct Case {
    const char* name;
    std::unique_ptr<TRasterImage> (*make)();
    bool keepsAlpha;
  };
  const Case cases[] = {
      {"png", [] { return std::unique_ptr<TRasterImage>(new TPngImage); }, true},
      {"jpeg", [] { return std::unique_ptr<TRasterImage>(new TJPEGImage); }, false},
      {"ico", [] { return std::unique_ptr<TRasterImage>(new TIcon); }, true},
      {"wic tiff", [] {
         auto w = new TWICImage;
         w->SetImageFormat(wifTiff);
         return std::unique_ptr<TRasterImage>(w);
       }, true},
  };
  for (const Case& c : cases) {
    auto out = c.make();
    out->SetImage(Sample());
    TMemoryStream s;
    out->SaveToStream(&s);
    // Saving leaves the position at the end and loading reads from the position onward, so it has
    // to go back first.
    s.SetPosition(0);
    auto in = c.make();
    in->LoadFromStream(&s);
    ASSERT_EQ(in->Width(), 6) << c.name;
    EXPECT_EQ(in->Height(), 4) << c.name;
    // Column 1 lies in the green half, column 5 in the transparent one. The colour limits are
    // ranges because JPEG is lossy.
    QColor left = in->Image().pixelColor(1, 1), right = in->Image().pixelColor(5, 1);
    EXPECT_GT(left.green(), 150) << c.name;
    if (c.keepsAlpha) {
      EXPECT_EQ(right.alpha(), 0) << c.name;
    } else {
      EXPECT_GT(std::min({right.red(), right.green(), right.blue()}), 240) << c.name;  // written over white
    }
  }
  // Garbage in a known class, nothing to write, metafile files: EInvalidGraphic.
  TMemoryStream junk;
  junk.WriteBuffer("not a picture", 13);
  junk.SetPosition(0);
  TPngImage png;
  EXPECT_THROW(png.LoadFromStream(&junk), EInvalidGraphic);
  // The failed load left this picture empty, so there is nothing to write.
  EXPECT_THROW(png.SaveToStream(&junk), EInvalidGraphic);
  TWICImage gif;  // Qt reads GIF but does not write it
  gif.SetImage(Sample());
  gif.SetImageFormat(wifGif);
  EXPECT_THROW(gif.SaveToStream(&junk), EInvalidGraphic);
  TMetafile mf;
  EXPECT_THROW(mf.SaveToStream(&junk), EInvalidGraphic);
  EXPECT_THROW(mf.LoadFromStream(&junk), EInvalidGraphic);
}

TEST(Pictures, APictureChoosesItsClassByExtensionAndByContent) {
  QxTest::TempDir dir;
  ASSERT_TRUE(QxTest::WritePictureSamples(dir.path()));
  TPicture p;
  int changes = 0;
  struct Counter : System::TObject {
    int* n;
    void Changed(System::TObject*) { ++*n; }
  } counter;
  counter.n = &changes;
  p.SetOnChange(System::Classes::TNotifyEvent(&counter, &Counter::Changed));
  p.LoadFromFile(dir.ufile("rgba.png"));
  EXPECT_NE(dynamic_cast<TPngImage*>(p.Graphic()), nullptr);
  // The picture starts listening after the graphic is loaded, so the whole load counts as one
  // change.
  EXPECT_EQ(changes, 1);
  p.LoadFromFile(dir.ufile("two.ico"));
  EXPECT_NE(dynamic_cast<TIcon*>(p.Graphic()), nullptr);
  EXPECT_EQ(p.Width(), 32);
  // The extension is rejected before any graphic is made or loaded, so the icon from above stays.
  EXPECT_THROW(p.LoadFromFile(dir.ufile("bm.bin")), EInvalidGraphic);
  EXPECT_NE(dynamic_cast<TIcon*>(p.Graphic()), nullptr);  // unchanged
  // By content; SaveToFile writes the graphic's own format.
  TPngImage png;
  png.SetImage(Sample());
  TBitmap bmp;
  bmp.SetImage(Sample());
  for (TGraphic* g : std::initializer_list<TGraphic*>{&png, &bmp}) {
    TMemoryStream s;
    g->SaveToStream(&s);
    s.SetPosition(0);
    p.LoadFromStream(&s);
    EXPECT_STREQ(p.Graphic()->ClassName().ToUtf8().c_str(), g->ClassName().ToUtf8().c_str());
  }
  // A picture keeps a copy; Bitmap replaces another class; null clears.
  p.SetGraphic(&png);
  EXPECT_NE(p.Graphic(), &png);
  // Shrinks the original only; the picture's copy stays 6 wide.
  png.SetSize(1, 1);
  EXPECT_EQ(p.Width(), 6);
  changes = 0;
  p.Graphic()->SetTransparent(true);  // the graphic's changes reach the picture
  EXPECT_EQ(changes, 1);
  // The PNG copy is not converted but swapped for an empty bitmap, hence the width 0.
  EXPECT_EQ(p.Bitmap()->Width(), 0);
  p.Assign(nullptr);
  EXPECT_EQ(p.Graphic(), nullptr);
}

TEST(Metafiles, RecordAndReplayScaled) {
  TMetafile mf;
  mf.SetWidth(10);
  mf.SetHeight(10);
  {
    // The inner block is needed: the recording reaches the metafile only when this canvas is
    // destroyed.
    TMetafileCanvas c(&mf, nullptr);
    c.Brush()->SetColor(clBlue);
    c.FillRect(TRect(0, 0, 5, 10));
  }
  TBitmap target(20, 20);
  target.Canvas()->StretchDraw(TRect(0, 0, 20, 20), &mf);
  // The recording fills columns 0 to 4 of 10. Stretched to 20 that is 0 to 9, so 9 is the last
  // blue column and 11 keeps the bitmap's white.
  EXPECT_EQ(target.Canvas()->Pixels(4, 10), clBlue);
  EXPECT_EQ(target.Canvas()->Pixels(9, 10), clBlue);   // scaled twice
  EXPECT_EQ(target.Canvas()->Pixels(11, 10), clWhite);
  TMetafile copy;
  copy.Assign(&mf);
  // The copy has its own recording. The cleared metafile keeps its 10 × 10 size, so its image is
  // there but transparent.
  mf.Clear();
  EXPECT_EQ(qAlpha(mf.ToImage().pixel(2, 2)), 0);
  EXPECT_EQ(QColor(copy.ToImage().pixel(2, 2)), QColor(Qt::blue));
}

TEST(Icons, HandlesBelongToTheIconUntilReleased) {
  // Handles from elsewhere may already exist, so later counts are compared with this one instead
  // of 0.
  const int before = Win::IconHandleCount();
  {
    TIcon icon;
    EXPECT_TRUE(icon.Empty());
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Handle(), nullptr);
    icon.SetImage(Sample());
    HICON h = icon.Handle();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(icon.Handle(), h);
    icon.SetImage(Sample().mirrored(true, false));  // new pixels: the old handle goes
    EXPECT_EQ(Win::IconHandleCount(), before);
    // SetImage dropped the old handle, so this makes one from the mirrored image and gives it
    // away; the count stays one higher.
    HICON mine = icon.ReleaseHandle();
    EXPECT_EQ(Win::IconHandleCount(), before + 1);
    TIcon other;
    other.SetHandle(mine);  // takes it over
    // Size and pixels come from the handle's image. Mirroring moved the transparent half to the
    // left, so pixel 0, 0 is clear.
    EXPECT_EQ(other.Width(), 6);
    EXPECT_EQ(qAlpha(other.Image().pixel(0, 0)), 0);
  }
  // The second icon destroyed the handle it took over, and the first had none left to destroy.
  EXPECT_EQ(Win::IconHandleCount(), before);
}

TEST(Icons, FromBitmapsWithMaskAndDrawnOnACanvas) {
  TBitmap colour(4, 4);
  colour.Canvas()->Brush()->SetColor(clRed);
  colour.Canvas()->FillRect(TRect(0, 0, 4, 4));
  TBitmap mask(4, 4);  // white = transparent
  mask.Canvas()->Brush()->SetColor(clBlack);
  mask.Canvas()->FillRect(TRect(0, 0, 2, 4));
  ICONINFO info;
  info.hbmColor = static_cast<HBITMAP>(colour.Handle());
  info.hbmMask = static_cast<HBITMAP>(mask.Handle());
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  info.hbmColor = nullptr;
  EXPECT_EQ(CreateIconIndirect(&info), nullptr);

  TBitmap target(8, 8);  // white
  struct Case {
    UINT flags;
    TColor left, right;
  };
  // At 8 × 8 each icon pixel covers 2 × 2, so column 1 samples the opaque half and column 6 the
  // masked one. DI_IMAGE ignores the mask and gives red in both; DI_MASK draws the mask itself,
  // black and white.
  for (Case c : {Case{DI_NORMAL, clRed, clWhite}, Case{DI_IMAGE, clRed, clRed}, Case{DI_MASK, clBlack, clWhite}}) {
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(TRect(0, 0, 8, 8));
    ASSERT_TRUE(DrawIconEx(static_cast<HDC>(target.Canvas()->Handle()), 0, 0, icon, 8, 8, 0, nullptr, c.flags));
    EXPECT_EQ(target.Canvas()->Pixels(1, 4), c.left) << c.flags;
    EXPECT_EQ(target.Canvas()->Pixels(6, 4), c.right) << c.flags;
  }
  EXPECT_FALSE(DrawIconEx(reinterpret_cast<HDC>(&target), 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIconEx(static_cast<HDC>(target.Canvas()->Handle()), 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_ICON_HANDLE);
}

TEST(Bitmaps, TransparentColourMasksAndMonochrome) {
  // 4 × 2: top row red, bottom row green except its left pixel (blue).
  TBitmap b(4, 2);
  for (int x = 0; x < 4; ++x) {
    b.Canvas()->SetPixels(x, 0, clRed);
    b.Canvas()->SetPixels(x, 1, x == 0 ? clBlue : clLime);
  }
  EXPECT_EQ(b.TransparentColor(), clBlue);  // bottom-left
  struct Case {
    bool transparent;
    TColor fixed;  // clNone: automatic
    TColor at00, at01;
  };
  // Pixel 0, 0 is red and 0, 1 is blue. Without transparency both are drawn; the automatic colour,
  // blue, lets yellow through at 0, 1; the fixed red does so at 0, 0. The fixed case comes last
  // because setting a colour switches the bitmap to tmFixed.
  for (Case c : {Case{false, clNone, clRed, clBlue}, Case{true, clNone, clRed, clYellow},
                 Case{true, clRed, clYellow, clBlue}}) {
    if (c.fixed != clNone) b.SetTransparentColor(c.fixed);
    b.SetTransparent(c.transparent);
    TBitmap target(4, 2);
    target.Canvas()->Brush()->SetColor(clYellow);
    target.Canvas()->FillRect(TRect(0, 0, 4, 2));
    target.Canvas()->Draw(0, 0, &b);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), c.at00) << c.transparent << " " << c.fixed;
    EXPECT_EQ(target.Canvas()->Pixels(0, 1), c.at01) << c.transparent << " " << c.fixed;
  }
  EXPECT_EQ(b.TransparentMode(), tmFixed);
  // Mask: white exactly where the colour was.
  TBitmap m;
  // Mask works in place, so it is tried on a copy and the original keeps its colours for the
  // stream check below.
  m.Assign(&b);
  m.Mask(clLime);
  EXPECT_TRUE(m.Monochrome());
  EXPECT_EQ(m.Canvas()->Pixels(1, 1), clWhite);
  EXPECT_EQ(m.Canvas()->Pixels(0, 1), clBlack);
  EXPECT_EQ(m.Canvas()->Pixels(1, 0), clBlack);
  // A side of 0 keeps the other; pixels come with the second side.
  TBitmap z;
  z.SetWidth(20);
  EXPECT_EQ(z.Width(), 20);
  EXPECT_TRUE(z.Empty());
  z.SetHeight(5);
  EXPECT_EQ(z.Image().size(), QSize(20, 5));
  // Streams are BMP.
  TMemoryStream s;
  b.SaveToStream(&s);
  EXPECT_EQ(std::string(static_cast<const char*>(s.Memory()), 2), "BM");
  s.SetPosition(0);
  TBitmap back;
  back.LoadFromStream(&s);
  EXPECT_EQ(back.Canvas()->Pixels(3, 1), clLime);
}

}  // namespace
