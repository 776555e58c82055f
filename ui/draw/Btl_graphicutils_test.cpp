/*
 * Exercises the graphic helpers through real files, streams and in-memory pictures. A fixture
 * writes sample pictures into a temporary directory for the tests that need files; the others
 * build their pictures in code. Most checks run a picture through one or more helpers and then
 * look at its type, its size and a few pixels, chosen well inside a coloured area so that scaling
 * or lossy storage does not disturb them. Tables of cases carry the expected values, and the
 * stream output names the failing case.
 */
#include "ui/draw/Btl_graphicutils.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "base/Btl_str_variantutilities.h"
#include "testsupport/PictureSamples.h"
#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace BTL;

class Samples : public ::testing::Test {
 protected:
  // A fatal failure here makes the framework skip the test body, so no test runs against a
  // half-written set of samples.
  void SetUp() override { ASSERT_TRUE(QxTest::WritePictureSamples(dir.path())); }
  UnicodeString U(const std::string& name) const { return dir.ufile(name); }
  QxTest::TempDir dir;
};

// A 20 × 10 bitmap: blue up to x = 8, red from there.
std::unique_ptr<TBitmap> Photo() {
  // The order of the fills matters: red covers everything, then blue overpaints the left part. The
  // right edge of a TRect is exclusive, so x = 7 is the last blue column and x = 8 the first red
  // one.
  auto b = std::make_unique<TBitmap>(20, 10);
  b->Canvas()->Brush()->SetColor(clRed);
  b->Canvas()->FillRect(TRect(0, 0, 20, 10));
  b->Canvas()->Brush()->SetColor(clBlue);
  b->Canvas()->FillRect(TRect(0, 0, 8, 10));
  return b;
}

TEST_F(Samples, TypeByContent) {
  struct Case {
    const char* file;
    EGraphicType type;
  };
  // The stream overload never sees a name, so the extensions here play no part; only the bytes
  // decide.
  const Case cases[] = {
      {"bm.bin", gtBmp},        {"jpg.bin", gtJpg},       {"emf.bin", gtEmf},    {"wmf22.bin", gtNone},
      {"wmf23.bin", gtWmf},     {"wmfbad22.bin", gtNone}, {"wmfbad.bin", gtNone}, {"two.ico", gtIco},
      {"rgba.png", gtPng},      {"png.bin", gtPng},       {"tif.bin", gtTif},    {"tifmm.bin", gtTif},
      {"two.bin", gtNone},
  };
  for (const Case& c : cases) {
    TFileStream f(U(c.file), fmOpenRead);
    EXPECT_EQ(GetGraphicType(&f), c.type) << c.file;
    EXPECT_EQ(f.Position(), 0) << c.file;
  }
  EXPECT_EQ(GetGraphicType(static_cast<TStream*>(nullptr)), gtNone);
  // From the current position: "BM" after other bytes, the position kept.
  TMemoryStream m;
  m.WriteBuffer("xyzBM....", 9);
  m.SetPosition(3);
  EXPECT_EQ(GetGraphicType(&m), gtBmp);
  EXPECT_EQ(m.Position(), 3);
  // The sizes are the whole stream's: a PNG signature after 200 other bytes is still seen,
  // and no test reads past the end.
  TMemoryStream late;
  std::string junk(200, 'x');
  late.WriteBuffer(junk.data(), 200);
  // Only six of the eight signature bytes are written and nothing follows them, so detection may
  // not depend on more than these six. The hex escape ends before the P, which is no hex digit.
  late.WriteBuffer("\x89PNG\r\n", 6);
  late.SetPosition(200);
  EXPECT_EQ(GetGraphicType(&late), gtPng);
  EXPECT_EQ(late.Position(), 200);
}

TEST(GraphicType, ByClassAndByName) {
  TMetafile wmf;
  // Both metafile kinds share one class; this flag alone separates gtWmf from gtEmf in the table
  // below.
  wmf.SetEnhanced(false);
  TWICImage gif, other;
  gif.SetImageFormat(wifGif);
  other.SetImageFormat(wifWMPhoto);
  struct Case {
    TGraphic* g;
    EGraphicType type;
  };
  TBitmap bmp;
  TJPEGImage jpg;
  TMetafile emf;
  TIcon ico;
  TPngImage png;
  // CreateGraphic hands over ownership, hence the smart pointer; the table borrows the raw
  // pointer.
  std::unique_ptr<TGraphic> tif(CreateGraphic(gtTif));
  for (Case c : {Case{&bmp, gtBmp}, Case{&jpg, gtJpg}, Case{&emf, gtEmf}, Case{&wmf, gtWmf}, Case{&ico, gtIco},
                 Case{&png, gtPng}, Case{&gif, gtJpg}, Case{&other, gtNone}, Case{tif.get(), gtTif},
                 Case{nullptr, gtNone}})
    EXPECT_EQ(GetGraphicType(c.g), c.type) << int(c.type);
  // Relies on the enumerators from gtBmp to gtTif being contiguous. Each value goes to a graphic
  // and back, then to an extension and back: gtPng becomes "a.PNG" and must be read as gtPng
  // again, which also covers upper case.
  for (int t = gtBmp; t <= gtTif; ++t) {
    std::unique_ptr<TGraphic> g(CreateGraphic(EGraphicType(t)));
    EXPECT_EQ(GetGraphicType(g.get()), t);
    EXPECT_EQ(GetGraphicType(u"a." + GraphicExtension(EGraphicType(t)).UpperCase()), t);
  }
  EXPECT_EQ(CreateGraphic(gtNone), nullptr);
  EXPECT_EQ(GetGraphicType(u"x.JPEG"), gtJpg);
  EXPECT_EQ(GetGraphicType(u"x.tiff"), gtTif);
  EXPECT_EQ(GetGraphicType(u"x.gif"), gtNone);
  // Without a dot the whole text is a name, not an extension.
  EXPECT_EQ(GetGraphicType(u"bmp"), gtNone);
  EXPECT_EQ(GraphicExtension(gtNone), u"");
  // One past gtTif. The enum has int as its fixed underlying type, so the cast is well defined and
  // the function has to cope with the value.
  EXPECT_EQ(GraphicExtension(EGraphicType(8)), u"");
}

TEST_F(Samples, SavingConvertsToTheFormatOfTheName) {
  auto photo = Photo();
  struct Case {
    const char* name;       // as given
    const char* written;    // the file that results
    std::vector<std::string> described;  // `file`: type and size
    EGraphicType type;
  };
  // The first name has no extension, so the bitmap's own is appended; the other files keep their
  // names, ".jpeg" included.
  const Case cases[] = {
      {"photo", "photo.bmp", {"PC bitmap", "20 x 10"}, gtBmp},
      {"photo.png", "photo.png", {"PNG image data, 20 x 10"}, gtPng},
      {"photo.jpeg", "photo.jpeg", {"JPEG image data", "20x10"}, gtJpg},
      {"photo.tif", "photo.tif", {"TIFF image data", "height=10", "width=20"}, gtTif},
  };
  for (const Case& c : cases) {
    SaveGraphic(photo.get(), U(c.name));
    std::string described = QxTest::FileDescription(dir.file(c.written));
    for (const std::string& part : c.described)
      EXPECT_NE(described.find(part), std::string::npos) << c.written << ": " << described;
    std::unique_ptr<TGraphic> back(LoadGraphic(U(c.written)));
    ASSERT_NE(back, nullptr) << c.written;
    EXPECT_EQ(GetGraphicType(back.get()), c.type);
    EXPECT_EQ(back->Width(), 20);
    EXPECT_EQ(back->Height(), 10);
    // JPEG is lossy, so the channels are compared with a threshold instead of exact colours.
    // Column 2 lies in the blue part and column 10 in the red one.
    QColor blue = back->ToImage().pixelColor(2, 3), red = back->ToImage().pixelColor(10, 5);
    EXPECT_GT(blue.blue(), 200) << c.written;
    EXPECT_GT(red.red(), 200) << c.written;
  }
  // A class of no type is refused with the library's text.
  TWICImage unknown;
  unknown.SetImageFormat(wifOther);
  // Caught by hand because the message is checked as well; FAIL ends the test when nothing is
  // thrown. The target name is a valid one, so the refusal comes from the source's class.
  try {
    SaveGraphic(&unknown, U("x.png"));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, I18N_Value(u"ids_BTL", u"kIDS_Image_InvalidGraphicType"));
  }
  // Metafiles cannot be written here.
  EXPECT_THROW(SaveGraphic(photo.get(), U("photo.emf")), EInvalidGraphic);
}

TEST_F(Samples, APngKeepsItsAlphaAndLoadsFromBuffersAndPictures) {
  std::unique_ptr<TGraphic> png(LoadGraphic(U("rgba.png")));
  ASSERT_NE(dynamic_cast<TPngImage*>(png.get()), nullptr);
  // Source and target are both PNG, so no conversion to another class is needed and the alpha
  // channel has to survive.
  SaveGraphic(png.get(), U("copy.png"));
  std::string bytes = QxTest::ReadBytes(dir.file("copy.png"));
  System::DynamicArray<unsigned char> buffer(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
  std::unique_ptr<TGraphic> fromBytes(LoadGraphicFromBuffer(buffer));
  std::unique_ptr<TGraphic> fromVariant(LoadGraphicFromBuffer(BTL::BytesToVar(buffer)));
  for (TGraphic* g : {fromBytes.get(), fromVariant.get()}) {
    ASSERT_NE(dynamic_cast<TPngImage*>(g), nullptr);
    QColor c = g->ToImage().pixelColor(3, 2);
    // PNG is lossless, so exact values can be expected after saving and loading, both from the
    // byte array and from the variant.
    EXPECT_EQ(c.alpha(), 128);
    EXPECT_EQ(c.red(), 200);
  }
  TPicture picture;
  LoadGraphic(&picture, U("rgba.png"));
  EXPECT_NE(dynamic_cast<TPngImage*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 4);
  LoadBitmapW(&picture, U("two.ico"));
  ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 32);
  // The picture still holds the icon's bitmap at this point, so a null graphic proves clearing,
  // not merely a skipped load.
  LoadGraphic(&picture, U("two.txt"));  // no type: cleared
  EXPECT_EQ(picture.Graphic(), nullptr);
  // A resource the module does not have leaves the picture as it is.
  LoadBitmapW(&picture, U("rgba.png"));
  LoadBitmapFromResource(&picture, NativeUInt(HInstance()), u"NO_SUCH_BITMAP");
  EXPECT_EQ(picture.Width(), 4);
  // Unreadable content passes the graphic's error on.
  QxTest::WriteBytes(dir.file("bad.png"), "\x89PNG\r\n\x1a\nnot really");
  // Name and signature both say PNG, so a type is found and the error arises while the damaged
  // rest is being read.
  EXPECT_THROW(LoadGraphic(U("bad.png")), EInvalidGraphic);
}

TEST(GraphicConversions, MetafilesAndIcons) {
  auto photo = Photo();
  TMetafile mf;
  ConvertGraphic2Graphic(photo.get(), &mf);
  EXPECT_EQ(mf.Width(), 20);
  EXPECT_EQ(mf.Height(), 10);
  TBitmap replay;
  ConvertGraphic2Graphic(&mf, &replay);
  // Asserted, not just expected, because the pixel reads below need a bitmap of this size. The
  // empty target took its size from the metafile.
  ASSERT_EQ(replay.Width(), 20);
  EXPECT_EQ(replay.Canvas()->Pixels(10, 5), clRed);
  EXPECT_EQ(replay.Canvas()->Pixels(2, 3), clBlue);
  TJPEGImage jpg;
  ConvertGraphic2Graphic(&mf, &jpg);
  EXPECT_EQ(jpg.Width(), 20);
  TPngImage untouched;
  ConvertMetafile2Graphic(&mf, &untouched);  // other targets are left alone
  EXPECT_TRUE(untouched.Empty());

  // A picture into an icon: scaled to the icon's size, white becomes transparent.
  TBitmap art(8, 8);  // white
  art.Canvas()->Brush()->SetColor(clBlack);
  art.Canvas()->FillRect(TRect(0, 0, 4, 8));
  TIcon icon;
  ConvertGraphic2Graphic(&art, &icon);
  ASSERT_EQ(icon.Width(), 32);
  ASSERT_NE(icon.Handle(), nullptr);
  // The 8 pixel picture is enlarged four times to 32. Icon column 4 comes from column 1, which is
  // black and stays opaque; column 28 comes from column 7, which is white and becomes a hole.
  EXPECT_EQ(qAlpha(icon.Image().pixel(4, 16)), 255);
  EXPECT_EQ(qAlpha(icon.Image().pixel(28, 16)), 0);
  TBitmap back;
  ConvertGraphic2Graphic(&icon, &back);
  ASSERT_EQ(back.Width(), 32);
  EXPECT_EQ(back.Canvas()->Pixels(4, 16), clBlack);
  EXPECT_EQ(back.Canvas()->Pixels(28, 16), clWhite);  // the bitmap's own white under the hole
  TMetafile fromIcon;
  ConvertGraphic2Graphic(&icon, &fromIcon);
  EXPECT_EQ(fromIcon.Width(), 32);
  TIcon copy;
  ConvertGraphic2Graphic(&icon, &copy);
  EXPECT_EQ(copy.Image().pixel(4, 16), icon.Image().pixel(4, 16));
}

TEST(AspectRatio, SizesAndCentredDrawing) {
  struct Case {
    int w, h, cw, ch, width, height;
  };
  // The smaller of the two side ratios scales both sides, enlarging too: 4 × 3 in 10 × 10 uses 2.5
  // and gives 10 × 7.5, cut to 7. For a picture of no width the expected height is 1000, beyond
  // the client's 20, so the result is bounded by the control only when both sides are positive.
  const Case cases[] = {{200, 100, 100, 100, 100, 50}, {100, 200, 100, 100, 50, 100}, {10, 10, 30, 20, 20, 20},
                        {0, 10, 30, 20, 0, 1000},      {4, 3, 10, 10, 10, 7}};
  for (const Case& c : cases) {
    TPicture picture;
    picture.Bitmap()->SetSize(c.w, c.h);  // one side 0: no pixels, the sizes stay
    TPanel panel(nullptr);
    panel.SetBounds(0, 0, c.cw, c.ch);
    // Starting at -1, a value none of the cases expects, shows when an output is left unset.
    int width = -1, height = -1;
    GetKeepAspectRatioWidthHeight(&picture, &panel, width, height);
    EXPECT_EQ(width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(height, c.height) << c.w << "x" << c.h;
  }
  TPicture picture;
  picture.Bitmap()->SetSize(200, 100);
  picture.Bitmap()->Canvas()->Brush()->SetColor(clRed);
  picture.Bitmap()->Canvas()->FillRect(TRect(0, 0, 200, 100));
  TPanel panel(nullptr);
  panel.SetBounds(0, 0, 100, 100);
  for (bool center : {false, true}) {
    TBitmap target(100, 100);
    KeepAspectRatioDraw(&picture, &panel, target.Canvas(), center);
    // The picture shrinks to 100 × 50. Uncentred it covers rows 0 to 49, centred rows 25 to 74, so
    // row 10 and row 70 swap colours between the two modes while row 30 is red in both.
    EXPECT_EQ(target.Canvas()->Pixels(50, 10), center ? clWhite : clRed);
    EXPECT_EQ(target.Canvas()->Pixels(50, 30), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(50, 70), center ? clRed : clWhite);
  }
}

TEST(StripImage, AGridOfTheImages) {
  TImageList list(16, 16);
  TBitmap target;
  BuildStripImage(&target, &list);
  EXPECT_EQ(target.Width(), 0);
  EXPECT_EQ(target.Height(), 0);
  for (int i = 0; i < 5; ++i) {
    TBitmap cell(16, 16);
    cell.Canvas()->Brush()->SetColor(TColor(0x20 * (i + 1)));
    cell.Canvas()->FillRect(TRect(0, 0, 16, 16));
    cell.Canvas()->SetPixels(0, 15, clLime);  // transparent
    list.AddMasked(&cell, clLime);
  }
  // The brush colour is what shows through transparent pixels and in unused cells, so it has to be
  // set before the strip is built.
  target.Canvas()->Brush()->SetColor(clYellow);
  BuildStripImage(&target, &list);
  // Five images need ceil(sqrt(5)) = 3 columns and so 2 rows: 48 × 32.
  ASSERT_EQ(target.Width(), 48);
  ASSERT_EQ(target.Height(), 32);
  struct Where {
    int x, y;
    TColor colour;
  };
  // Cells fill row by row: (37, 5) is the third image and (21, 21) the fifth. (40, 20) lies in the
  // empty sixth cell, and (16, 31) is the fifth image's masked corner.
  for (Where w : {Where{5, 5, TColor(0x20)}, Where{37, 5, TColor(0x60)}, Where{21, 21, TColor(0xA0)},
                  Where{40, 20, clYellow}, Where{16, 31, clYellow}})
    EXPECT_EQ(target.Canvas()->Pixels(w.x, w.y), w.colour) << w.x << "," << w.y;
  struct Count {
    int n, width, height;
  };
  // Square counts must not gain an extra column. Ten images take 4 columns and 3 rows, with two
  // cells left over. The same target is reused, so every build also has to resize it.
  for (Count c : {Count{1, 16, 16}, Count{4, 32, 32}, Count{9, 48, 48}, Count{10, 64, 48}}) {
    TImageList l(16, 16);
    TBitmap cell(16, 16);
    for (int i = 0; i < c.n; ++i) l.Add(&cell, nullptr);
    BuildStripImage(&target, &l);
    EXPECT_EQ(target.Width(), c.width) << c.n;
    EXPECT_EQ(target.Height(), c.height) << c.n;
  }
}

}  // namespace
