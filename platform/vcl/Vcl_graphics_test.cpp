/*
 * Checks fonts, system colours and canvases against real Qt results: metrics from QFontMetrics,
 * pixels read back from bitmaps, and a grabbed form. The tests build their own fonts, bitmaps and
 * forms, but share the process-wide QApplication, whose palette one of them replaces for its
 * duration. Bitmap tests draw through the canvas and read back through Pixels, while the control
 * test goes through a shown form, a paint event and an image file. Expected numbers assume the
 * pinned test face and 96 pixels per inch unless a font sets another density.
 */
#include "platform/vcl/Vcl_graphics.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_streams.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Vcl::Graphics;
using System::UnicodeString;

// The cases run in order on one font, so each must override what the previous one left. Setting 12
// points gives -(12 * 96 / 72) = -16 pixels. Height -13 gives 9.75, rounded to size 10, and the
// height stays -13 instead of being recomputed from the rounded size. A positive height of 15
// gives -11.25, so the size reads -11.
TEST(Font, SizeAndHeightLastSetWins) {
  TFont f;
  EXPECT_EQ(f.Name(), u"Tahoma");
  EXPECT_EQ(f.Size(), 8);
  EXPECT_EQ(f.Height(), -11);
  EXPECT_EQ(f.Color(), clWindowText);
  EXPECT_EQ(f.Charset(), DEFAULT_CHARSET);
  struct Case {
    bool bySize;
    int value, size, height;
  } cases[] = {{true, 12, 12, -16}, {false, -12, 9, -12}, {true, 9, 9, -12}, {false, -13, 10, -13}, {false, 15, -11, 15}};
  for (const Case& c : cases) {
    if (c.bySize)
      f.SetSize(c.value);
    else
      f.SetHeight(c.value);
    EXPECT_EQ(f.Size(), c.size) << c.value;
    EXPECT_EQ(f.Height(), c.height) << c.value;
  }
  // Another density: Size counts in the font's own pixels per inch.
  TFont hi;
  hi.SetPixelsPerInch(120);
  hi.SetSize(12);
  // 12 * 120 / 72 = 20 pixels; at 96 pixels per inch the same size needs 16, which is what the
  // copy below ends up with.
  EXPECT_EQ(hi.Height(), -20);
  TFont copy;
  copy.Assign(&hi);  // densities differ: the size is kept
  EXPECT_EQ(copy.Size(), 12);
  EXPECT_EQ(copy.Height(), -16);
}

TEST(Font, AssignCopiesAndChangesOnce) {
  // Declared before the fonts so that it outlives b, whose OnChange points to it.
  struct Count : System::TObject {
    int n = 0;
    void Changed(System::TObject*) { ++n; }
  } count;
  TFont a, b;
  a.SetName(u"Arial");
  a.SetStyle(TFontStyles() << fsBold << fsItalic);
  a.SetColor(clRed);
  a.SetPitch(fpFixed);
  a.SetCharset(SYMBOL_CHARSET);
  // Attached only now, so the count covers Assign alone: five differing properties must still give
  // one notification.
  b.SetOnChange(System::Classes::TNotifyEvent(&count, &Count::Changed));
  b.Assign(&a);
  EXPECT_EQ(count.n, 1);
  EXPECT_EQ(b.Name(), u"Arial");
  EXPECT_TRUE(b.Style() == a.Style());
  EXPECT_EQ(b.Color(), clRed);
  EXPECT_EQ(b.Pitch(), fpFixed);
  EXPECT_EQ(b.Charset(), SYMBOL_CHARSET);
  TPen pen;
  // A pen is a TPersistent but no font, so the call compiles and the mismatch shows up only at run
  // time.
  EXPECT_THROW(b.Assign(&pen), System::Sysutils::EConvertError);
}

TEST(Font, PinnedFaceAndRealMetrics) {
  TFont f;  // Tahoma → DejaVu Sans in tests
  QFont q = f.ToQFont();
  EXPECT_EQ(QFontInfo(q).family(), QString("DejaVu Sans"));
  EXPECT_EQ(q.pixelSize(), 11);
  f.SetStyle(TFontStyles() << fsBold << fsUnderline);
  EXPECT_TRUE(f.ToQFont().bold());
  EXPECT_TRUE(f.ToQFont().underline());
  // This canvas has no surface; measuring text needs only its font.
  TCanvas canvas;
  canvas.Font()->SetSize(10);
  QFontMetrics fm(canvas.Font()->ToQFont());
  EXPECT_EQ(canvas.TextWidth(u"Wagen 12"), fm.horizontalAdvance("Wagen 12"));
  EXPECT_EQ(canvas.TextHeight(u"x"), fm.height());
  EXPECT_GT(canvas.TextWidth(u"WWWW"), canvas.TextWidth(u"iiii"));
}

TEST(Colors, SystemColoursComeFromTheActivePalette) {
  // The palette belongs to the whole application, so it is put back at the end for the tests that
  // follow. The checks in between are EXPECT, which carry on after a failure and so still reach
  // the restore.
  QPalette saved = QApplication::palette();
  QPalette p = saved;
  p.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
  p.setColor(QPalette::Active, QPalette::Base, QColor(10, 20, 30));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(100, 110, 120));
  QApplication::setPalette(p);
  // A TColor holds red in its lowest byte, so QColor(1, 2, 3) reads 0x030201.
  EXPECT_EQ(ColorToRGB(clBtnFace), 0x030201);
  EXPECT_EQ(ColorToRGB(clWindow), 0x1E140A);
  // Grey text is taken from the Disabled group, unlike the two colours above, which come from the
  // Active one.
  EXPECT_EQ(ColorToRGB(clGrayText), 0x786E64);
  EXPECT_EQ(ColorToRGB(clRed), clRed);
  EXPECT_EQ(ColorToRGB(0x123456), 0x123456);
  QApplication::setPalette(saved);
}

TEST(Canvas, PaintsOnABitmap) {
  TBitmap bmp(20, 10);
  EXPECT_EQ(bmp.Canvas()->Pixels(0, 0), clWhite);
  bmp.Canvas()->Brush()->SetColor(clBlue);
  // Right and bottom are exclusive: columns 2 to 5 and rows 2 to 4 are filled, hence blue at (5,
  // 4) and white at (6, 4) and (5, 5).
  bmp.Canvas()->FillRect(TRect(2, 2, 6, 5));
  EXPECT_EQ(bmp.Canvas()->Pixels(2, 2), clBlue);
  EXPECT_EQ(bmp.Canvas()->Pixels(5, 4), clBlue);
  EXPECT_EQ(bmp.Canvas()->Pixels(6, 4), clWhite);
  EXPECT_EQ(bmp.Canvas()->Pixels(5, 5), clWhite);
  bmp.Canvas()->Brush()->SetColor(clRed);
  bmp.Canvas()->FrameRect(TRect(10, 0, 14, 4));
  EXPECT_EQ(bmp.Canvas()->Pixels(10, 0), clRed);
  EXPECT_EQ(bmp.Canvas()->Pixels(13, 3), clRed);
  EXPECT_EQ(bmp.Canvas()->Pixels(11, 1), clWhite);
  bmp.Canvas()->Pen()->SetColor(clLime);
  bmp.Canvas()->MoveTo(0, 9);
  bmp.Canvas()->LineTo(5, 9);  // the end point stays out
  EXPECT_EQ(bmp.Canvas()->Pixels(0, 9), clLime);
  EXPECT_EQ(bmp.Canvas()->Pixels(4, 9), clLime);
  EXPECT_EQ(bmp.Canvas()->Pixels(5, 9), clWhite);
  EXPECT_EQ(bmp.Canvas()->PenPos(), TPoint(5, 9));
  bmp.Canvas()->SetPixels(19, 9, clYellow);
  EXPECT_EQ(bmp.Canvas()->Pixels(19, 9), clYellow);
  // Column 25 lies beyond the width of 20, so the read gives clNone rather than a colour.
  EXPECT_EQ(bmp.Canvas()->Pixels(25, 9), clNone);
  bmp.SetSize(22, 10);  // old pixels stay
  EXPECT_EQ(bmp.Canvas()->Pixels(19, 9), clYellow);
  QxTest::TempDir dir;
  UnicodeString file = dir.ufile("b.png");
  bmp.SaveToFile(file);
  TBitmap back;
  back.LoadFromFile(file);
  EXPECT_EQ(back.Width(), 22);
  EXPECT_EQ(back.Canvas()->Pixels(2, 2), clBlue);
  // A bitmap writes BMP whatever the extension says.
  {
    // The block closes the stream before the file name is used again.
    System::Classes::TFileStream f(file, System::Classes::fmOpenRead);
    char head[2] = {};
    f.ReadBuffer(head, 2);
    EXPECT_EQ(std::string(head, 2), "BM");
  }
  EXPECT_THROW(back.LoadFromFile(dir.ufile("none.png")), System::Classes::EFOpenError);
  {
    System::Classes::TFileStream junk(dir.ufile("junk.bmp"), System::Classes::fmCreate);
    // The bytes start with the BMP signature but hold no header, so opening succeeds and decoding
    // fails.
    junk.WriteBuffer("BMxx", 4);
  }
  EXPECT_THROW(back.LoadFromFile(dir.ufile("junk.bmp")), System::Classes::EInvalidGraphic);
  EXPECT_EQ(back.Width(), 22);  // unchanged
}

TEST(Canvas, TextOutWritesInTheFontColour) {
  TBitmap bmp(60, 20);
  bmp.Canvas()->Brush()->SetStyle(bsClear);
  bmp.Canvas()->Font()->SetColor(clBlack);
  bmp.Canvas()->Font()->SetSize(12);
  bmp.Canvas()->TextOut(2, 2, u"HH");
  // Counts exactly black pixels only, leaving out blended glyph edges; the low threshold keeps the
  // test independent of exact glyph shapes.
  int dark = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) dark += bmp.Canvas()->Pixels(x, y) == clBlack ? 1 : 0;
  EXPECT_GT(dark, 10);
  // TextOut moves the pen to the right end of the text, here the start at 2 plus the measured
  // width.
  EXPECT_EQ(bmp.Canvas()->PenPos().X, 2 + bmp.Canvas()->TextWidth(u"HH"));
}

// A custom control paints in its paint event through its canvas.
class TSwatch : public Vcl::Controls::TCustomControl {
  PLATFORM_COMPONENT_CLASS(TSwatch, Vcl::Controls::TCustomControl, "TSwatch")
 public:
  explicit TSwatch(System::Classes::TComponent* owner) : TCustomControl(owner) {}
  int paints = 0;

 protected:
  // Sets only the brush; the outline uses whatever pen the canvas already has, which the test sets
  // before showing the form.
  void Paint() override {
    ++paints;
    Canvas()->Brush()->SetColor(clGreen);
    Canvas()->Rectangle(0, 0, Width(), Height());
  }
};

TEST(Canvas, ControlsPaintInTheirPaintEvent) {
  Vcl::Forms::TForm form(nullptr);
  form.SetClientWidth(100);
  form.SetClientHeight(60);
  form.SetBorderStyle(Vcl::Forms::bsNone);
  // The form owns the swatch and frees it, so there is no delete here.
  auto* s = new TSwatch(&form);
  s->SetParent(&form);
  s->SetBounds(10, 10, 30, 20);
  s->Canvas()->Pen()->SetColor(clBlack);
  form.Show();
  QxTest::TempDir dir;
  // ASSERT, because the pixel checks below need the written image.
  ASSERT_TRUE(Vcl::UiDriver::Grab(&form, dir.ufile("f.png")));
  // Only a lower bound, since the number of paint events is up to the window system.
  EXPECT_GT(s->paints, 0);
  QImage img(QString::fromStdString(dir.file("f.png")));
  // The swatch sits at (10, 10), so this is its own corner (0, 0), and (20, 20) is its inner point
  // (10, 10).
  EXPECT_EQ(img.pixelColor(10, 10), QColor(0, 0, 0));    // the pen's frame
  EXPECT_EQ(img.pixelColor(20, 20), QColor(0, 128, 0));  // the brush inside
  form.Hide();
}

}  // namespace
