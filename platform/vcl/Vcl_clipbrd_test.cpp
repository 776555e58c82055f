#include "platform/vcl/Vcl_clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/vcl/Vcl_imaging.h"

namespace {

using Vcl::Clipbrd::Clipboard;
using namespace Vcl::Clipbrd;
using namespace Vcl::Graphics;

QImage Filled(int w, int h, QColor color) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// The text goes through Qt's clipboard (what other programs would paste) both ways.
TEST(Clipboard, TextRoundTripsThroughQtsClipboard) {
  ASSERT_NE(QGuiApplication::clipboard(), nullptr);
  const System::UnicodeString texts[] = {u"plain", u"Zeile 1\r\nZeile 2 \u00e4\u00df\u20ac", u"\U0001F600 emoji"};
  for (const System::UnicodeString& text : texts) {
    SCOPED_TRACE(text.ToUtf8());
    Clipboard()->SetAsText(text);
    EXPECT_TRUE(Clipboard()->HasText());
    EXPECT_EQ(Clipboard()->AsText(), text);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text.ToUtf8());
  }
  QGuiApplication::clipboard()->setText(QStringLiteral("from Qt"));
  EXPECT_EQ(Clipboard()->AsText(), u"from Qt");
  Clipboard()->Clear();
  EXPECT_FALSE(Clipboard()->HasText());
  EXPECT_EQ(Clipboard()->AsText(), u"");
  EXPECT_EQ(Clipboard(), Clipboard());
}

// The formats a picture offers, kept while nobody else writes to the clipboard.
TEST(Clipboard, PicturesOfferTheirFormats) {
  struct Case {
    const char* what;
    std::function<TGraphic*()> make;
    bool bitmap, metafile;
  };
  const Case cases[] = {
      {"bitmap", [] { auto* b = new TBitmap; b->SetImage(Filled(6, 4, Qt::red)); return b; }, true, false},
      {"png", [] { auto* p = new TPngImage; p->SetImage(Filled(6, 4, Qt::red)); return p; }, true, false},
      {"metafile", [] {
         auto* m = new TMetafile;
         m->SetWidth(6);
         m->SetHeight(4);
         {
           TMetafileCanvas canvas(m, nullptr);
           canvas.Brush()->SetColor(clRed);
           canvas.FillRect(TRect(0, 0, 6, 4));
         }
         return m;
       }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TGraphic> graphic(c.make());
    TPicture picture;
    picture.Assign(graphic.get());
    Clipboard()->Assign(&picture);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_PICTURE));
    EXPECT_EQ(Clipboard()->HasFormat(CF_BITMAP), c.bitmap);
    EXPECT_EQ(Clipboard()->HasFormat(CF_ENHMETAFILE), c.metafile);
    EXPECT_EQ(Clipboard()->HasFormat(CF_METAFILEPICT), c.metafile);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(6, 4));
    // Back into a picture: the same class and pixels.
    TPicture back;
    back.Assign(Clipboard());
    ASSERT_NE(back.Graphic(), nullptr);
    EXPECT_EQ(back.Graphic()->ClassName(), graphic->ClassName());
    EXPECT_EQ(back.Graphic()->ToImage().pixelColor(1, 1), QColor(Qt::red));
    // Into a bitmap: the pixels.
    TBitmap bitmap;
    bitmap.Assign(Clipboard());
    EXPECT_EQ(bitmap.Width(), 6);
    EXPECT_EQ(bitmap.Image().pixelColor(2, 2), QColor(Qt::red));
    // Text replaces the picture.
    Clipboard()->SetAsText(u"x");
    EXPECT_FALSE(Clipboard()->HasFormat(CF_PICTURE));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  }
}

// An image another program put on the clipboard offers a bitmap; the picture held before is gone.
TEST(Clipboard, ForeignImageComesAsBitmap) {
  TBitmap red;
  red.SetImage(Filled(3, 3, Qt::red));
  TMetafile meta;
  meta.SetWidth(2);
  meta.SetHeight(2);
  Clipboard()->Assign(&meta);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_ENHMETAFILE));
  QGuiApplication::clipboard()->setImage(Filled(5, 2, Qt::blue));
  EXPECT_FALSE(Clipboard()->HasFormat(CF_ENHMETAFILE));
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  TPicture picture;
  picture.Assign(Clipboard());
  ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 5);
  EXPECT_EQ(static_cast<TBitmap*>(picture.Graphic())->Image().pixelColor(0, 0), QColor(Qt::blue));
  // Nothing there: the picture is emptied.
  Clipboard()->Clear();
  EXPECT_FALSE(Clipboard()->HasFormat(CF_PICTURE));
  picture.Assign(Clipboard());
  EXPECT_EQ(picture.Graphic(), nullptr);
  // An empty picture clears the clipboard.
  Clipboard()->Assign(&red);
  TPicture empty;
  Clipboard()->Assign(&empty);
  EXPECT_FALSE(Clipboard()->HasFormat(CF_PICTURE));
}

}  // namespace
