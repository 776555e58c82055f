// Text in the font "Symbol": the glyphs of the Symbol encoding in the pinned face.
#include <QImage>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_graphics.h"

namespace {

using namespace Vcl::Graphics;
using System::UnicodeString;

// Size, height, colour and position are fixed, so two results can differ only through face, text
// or the clipped path. copy() gives the result its own pixels, as bmp ends with this function.
QImage Drawn(const UnicodeString& face, const UnicodeString& text, bool clipped) {
  TBitmap bmp(40, 24);
  TCanvas* c = bmp.Canvas();
  c->Font()->SetName(face);
  c->Font()->SetHeight(-16);
  c->Font()->SetColor(clBlack);
  if (clipped)
    c->TextRect(TRect(0, 0, 40, 24), 4, 2, text);
  else
    c->TextOut(4, 2, text);
  return bmp.Image().copy();
}

TEST(SymbolFont, LettersAreTheGreekGlyphsOfTheSymbolEncoding) {
  struct Case {
    const char16_t* symbol;
    const char16_t* shown;
  } cases[] = {{u"W", u"\u03A9"}, {u"m", u"\u03BC"}, {u"aD", u"\u03B1\u0394"}, {u"1\xB3", u"1\u2265"}};
  for (const Case& k : cases) {
    for (bool clipped : {false, true}) {
      const QImage symbol = Drawn(u"Symbol", k.symbol, clipped);
      EXPECT_EQ(symbol, Drawn(u"Tahoma", k.shown, clipped)) << UnicodeString(k.symbol).ToUtf8();
      // Guards the equality above: if nothing were painted, both images would be blank and equal,
      // and this check would fail.
      EXPECT_NE(symbol, Drawn(u"Tahoma", k.symbol, clipped)) << UnicodeString(k.symbol).ToUtf8();
    }
    TCanvas symbol, plain;
    symbol.Font()->SetName(u"symbol");  // the name in any case
    symbol.Font()->SetHeight(-16);
    // The face stays at the default Tahoma, so equal heights make the widths comparable without
    // any bitmap.
    plain.Font()->SetHeight(-16);
    EXPECT_EQ(symbol.TextWidth(k.symbol), plain.TextWidth(k.shown));
  }
}

}  // namespace
