/*
 * Checks the RTF scanner with a table of sources and expected texts, then follows one TRichEdit
 * through rich and plain loads to see when its RTF is kept. A last test covers TImage:
 * transparency passed to the picture, automatic sizing, and the pixels of a grabbed form.
 */
#include "platform/vcl/Vcl_richedit.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "platform/rtl/Rtl_streams.h"
#include "platform/vcl/Vcl_extimage.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using Vcl::Comctrls::RtfToPlainText;
using Vcl::Comctrls::TRichEdit;

TEST(RichText, PlainTextOfRtf) {
  // The table includes input that ends early: an unclosed group and a lone final backslash both
  // keep the text read so far.
  struct Case {
    const char16_t* rtf;
    const char16_t* plain;
  } cases[] = {
      {u"{\\rtf1\\ansi Hello}", u"Hello"},
      // header tables and the \* destinations leave nothing
      {u"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
       u"{\\*\\generator Writer;}\\f0\\cf1 Red text\\par}",
       u"Red text"},
      {u"{\\rtf1 one\\par two\\line three\\tab four}", u"one\r\ntwo\r\nthree\tfour"},
      {u"{\\rtf1 M\\'fcller \\'e4\\'df}", u"M\u00FCller \u00E4\u00DF"},
      // \uN with its fallback character skipped (\uc1 by default, \uc0: none), negative N
      {u"{\\rtf1 a\\u8364?b\\uc0\\u937 c\\u-3913 ?}", u"a\u20ACb\u03A9c\uF0B7?"},
      {u"{\\rtf1 \\{braces\\} and \\\\}", u"{braces} and \\"},
      {u"{\\rtf1 {\\b bold} {\\i it}alic}", u"bold italic"},
      // a group that does not close ends the text
      {u"{\\rtf1 open {\\b end", u"open end"},
      {u"not rtf {\\b}", u"not rtf {\\b}"},
      {u"{\\rtf1 trailing\\", u"trailing"},
  };
  for (const auto& c : cases) EXPECT_EQ(RtfToPlainText(c.rtf), UnicodeString(c.plain)) << UnicodeString(c.rtf).ToUtf8();
}

TEST(RichText, RichEditKeepsTheRtfAndShowsItsText) {
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("a.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 First\\par Second\\par}");
  Vcl::Forms::TForm form(nullptr);
  auto* edit = new TRichEdit(&form);
  edit->SetParent(&form);
  edit->LoadFromFile(tmp.ufile("a.rtf"));
  // Two lines, not three: the \par after "Second" closes that line and adds no empty one.
  EXPECT_EQ(edit->Lines()->Count(), 2);
  EXPECT_EQ(edit->Lines()->Strings(1), u"Second");
  EXPECT_EQ(edit->RichText().SubString(1, 5), u"{\\rtf");
  // Plain text loads as it stands; setting text drops the kept RTF.
  edit->SetPlainText(true);
  edit->LoadFromFile(tmp.ufile("a.rtf"));
  // In plain mode the source itself is the text, so the first line shows the RTF signature and no
  // RTF is kept.
  EXPECT_EQ(edit->Lines()->Strings(0).SubString(1, 5), u"{\\rtf");
  EXPECT_TRUE(edit->RichText().IsEmpty());
  // PlainText is still true here, but it only steers the stream and file loads. SetRichText keeps
  // its RTF regardless, which gives the SetText call something to drop.
  edit->SetRichText(u"{\\rtf1 x}");
  edit->SetText(u"y");
  EXPECT_TRUE(edit->RichText().IsEmpty());
}

TEST(Image, PaintsItsPictureAndSizesToIt) {
  QxTest::TempDir tmp;
  Vcl::Forms::TForm form(nullptr);
  form.SetClientWidth(60);
  form.SetClientHeight(40);
  form.SetColor(Vcl::Graphics::clWhite);
  auto* image = new Vcl::Extctrls::TImage(&form);
  image->SetParent(&form);
  image->SetBounds(10, 5, 30, 30);
  Vcl::Graphics::TBitmap bitmap;
  bitmap.SetSize(8, 6);
  bitmap.Canvas()->Brush()->SetColor(Vcl::Graphics::clRed);
  bitmap.Canvas()->FillRect(System::Types::TRect(0, 0, 8, 6));
  // Set before there is a picture, so the check below shows that a graphic assigned later takes
  // over the flag; the second check covers a change afterwards.
  image->SetTransparent(true);
  image->Picture()->SetBitmap(&bitmap);
  EXPECT_TRUE(image->Picture()->Graphic()->Transparent());  // follows the image
  image->SetTransparent(false);
  EXPECT_FALSE(image->Picture()->Graphic()->Transparent());
  image->SetAutoSize(true);
  // The corner stays at (10, 5) and the size becomes the bitmap's 8 by 6: 10 + 8 = 18 and 5 + 6 =
  // 11.
  EXPECT_EQ(image->BoundsRect(), System::Types::TRect(10, 5, 18, 11));
  ASSERT_TRUE(Vcl::UiDriver::Grab(&form, tmp.ufile("image.png")));
  QImage shot(QString::fromStdString(tmp.file("image.png")));
  ASSERT_FALSE(shot.isNull());
  // (12, 7) lies inside the 8 by 6 picture. (30, 30) lay within the image's first 30 by 30 bounds,
  // so white there shows that only the form's background is left.
  EXPECT_EQ(QColor(shot.pixel(12, 7)), QColor(Qt::red));
  EXPECT_EQ(QColor(shot.pixel(30, 30)), QColor(Qt::white));
}

}  // namespace
