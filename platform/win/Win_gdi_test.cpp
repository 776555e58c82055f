/*
 * Checks DrawTextW and GetTextMetricsW by drawing into a small bitmap and comparing pixels, mostly
 * against a second drawing whose position is worked out by hand, so no image or font width is
 * stored here. The fixture holds the bitmap. Its Drawn helper clears before it draws, while Draw
 * adds to what is there, which lets a test build a reference from several calls. Calc takes the
 * measuring path instead. The last test draws through a control's paint event.
 */
#include "platform/win/Win_gdi.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_graphics.h"

namespace {

using System::UnicodeString;
using System::Types::TRect;
using Vcl::Graphics::TBitmap;

// The bounds of the pixels that are not white (empty when none).
QRect Ink(const QImage& image) {
  // A default QRect is null, and uniting it with another rectangle gives that other one, so the
  // first inked pixel starts the bounds.
  QRect r;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) r |= QRect(x, y, 1, 1);
  return r;
}

class Gdi : public ::testing::Test {
 protected:
  Gdi() {
    bmp_.SetSize(240, 80);
    Clear();
  }
  // Also puts the brush back to white: the background filled behind the next text is then white
  // too, and Ink sees only glyphs.
  void Clear() {
    bmp_.Canvas()->Brush()->SetColor(Vcl::Graphics::clWhite);
    bmp_.Canvas()->FillRect(TRect(0, 0, 240, 80));
  }
  HDC Dc() const { return reinterpret_cast<HDC>(bmp_.Canvas()->Handle()); }
  // r is a copy, so tests can pass a constant rectangle and whatever DrawTextW writes to it is
  // dropped.
  int Draw(const char16_t* text, TRect r, UINT format) { return DrawTextW(Dc(), text, -1, &r, format); }
  // The image after drawing into a clean bitmap.
  QImage Drawn(const char16_t* text, TRect r, UINT format) {
    Clear();
    Draw(text, r, format);
    // A deep copy, because tests hold two results at once and the next call paints over the same
    // bitmap.
    return bmp_.Image().copy();
  }
  TRect Calc(const char16_t* text, UINT format) {
    // The corner lies off the origin, so a result shows both that left and top stay at 10 and that
    // right and bottom are 10 plus the extent.
    TRect r(10, 10, 20, 20);
    DrawTextW(Dc(), text, -1, &r, format | DT_CALCRECT);
    return r;
  }
  int W(const UnicodeString& s) const { return bmp_.Canvas()->TextWidth(s); }
  int H() const { return bmp_.Canvas()->TextHeight(u"Ag"); }
  TBitmap bmp_;
};

constexpr UINT kCell = DT_EXPANDTABS | DT_NOPREFIX;

TEST_F(Gdi, AlignedTextIsPlacedByItsWidthInTheRectangle) {
  const char16_t* text = u"Wert 12";
  const TRect r(10, 5, 150, 30);
  // Expected left edges: in the rectangle from 10 to 150, a text 40 wide starts at 110 when
  // right-aligned and at (10 + 150 - 40) / 2 = 60 when centred.
  struct Case {
    const char* what;
    UINT format;
    int left;
  } cases[] = {
      {"left", kCell | DT_LEFT, r.Left},
      {"right", kCell | DT_RIGHT, r.Right - W(text)},
      {"center", kCell | DT_CENTER, (r.Left + r.Right - W(text)) / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage aligned = Drawn(text, r, c.format);
    // The reference is left-aligned in a rectangle exactly as wide as the text, so it depends on
    // the computed left edge alone.
    QImage placed = Drawn(text, TRect(c.left, r.Top, c.left + W(text), r.Bottom), kCell);
    EXPECT_EQ(aligned, placed);
  }
  // Right-aligned ink ends at the rectangle's right edge (less the glyph's bearing).
  QRect ink = Ink(Drawn(text, r, kCell | DT_RIGHT));
  // QRect::right() is the last column inside while r.Right is one past the end: for 150 the ink
  // may end in column 147, 148 or 149.
  EXPECT_LT(ink.right(), r.Right);
  EXPECT_GE(ink.right(), r.Right - 3);
  EXPECT_EQ(Draw(text, r, kCell | DT_RIGHT), H());
}

TEST_F(Gdi, LinesBreakAtLineEndsAndAreNotWrapped) {
  // Each line of a multi-line text as if drawn alone, one line height lower each.
  const TRect r(10, 2, 200, 78);
  // CR LF has to count as one break; taken as two it would push "cd" down by another line and the
  // images would differ.
  QImage multi = Drawn(u"ab\r\ncd\nef", r, kCell | DT_RIGHT);
  // One Clear, then plain Draw calls: Drawn would wipe the lines already placed.
  Clear();
  Draw(u"ab", r, kCell | DT_RIGHT);
  Draw(u"cd", TRect(r.Left, r.Top + H(), r.Right, r.Bottom), kCell | DT_RIGHT);
  Draw(u"ef", TRect(r.Left, r.Top + 2 * H(), r.Right, r.Bottom), kCell | DT_RIGHT);
  EXPECT_EQ(multi, bmp_.Image());

  // The width is that of the widest line, so "ab\rcdef" measures as "cdef" and two lines high.
  // Under DT_SINGLELINE the CR and the LF each take the room of a blank, hence the two blanks in
  // "ab  cd".
  struct Case {
    const char* what;
    const char16_t* text;
    UINT format;
    TRect expected;
  } cases[] = {
      {"three lines", u"ab\r\ncd\nef", kCell, TRect(10, 10, 10 + W(u"ab"), 10 + 3 * H())},
      {"CR alone", u"ab\rcdef", kCell, TRect(10, 10, 10 + W(u"cdef"), 10 + 2 * H())},
      {"single line", u"ab\r\ncd", kCell | DT_SINGLELINE, TRect(10, 10, 10 + W(u"ab  cd"), 10 + H())},
      {"long line not wrapped", u"a long line in a narrow box", kCell, TRect(10, 10, 10 + W(u"a long line in a narrow box"), 10 + H())},
      {"empty", u"", kCell, TRect(10, 10, 10, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Calc(c.text, c.format), c.expected);
  }
}

TEST_F(Gdi, TabsAndPrefixes) {
  TEXTMETRICW tm;
  ASSERT_TRUE(GetTextMetricsW(Dc(), &tm));
  // A tab moves to the next stop, not by a fixed distance. With an average width of 6 the stops
  // are at 48 and 96, so in "a\tb" the b starts at 48 however wide the a is, as long as it ends
  // before the stop.
  const int tab = 8 * tm.tmAveCharWidth;
  struct Case {
    const char* what;
    const char16_t* text;
    UINT format;
    int width;
  } cases[] = {
      {"tab expanded", u"a\tb", DT_EXPANDTABS | DT_NOPREFIX, tab + W(u"b")},
      {"two tabs", u"a\t\tb", DT_EXPANDTABS | DT_NOPREFIX, 2 * tab + W(u"b")},
      {"tab as blank", u"a\tb", DT_NOPREFIX, W(u"a b")},
      {"prefix removed", u"&Datei", 0, W(u"Datei")},
      {"double prefix", u"a&&b", 0, W(u"a&b")},
      {"no prefix", u"&Datei", DT_NOPREFIX, W(u"&Datei")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Calc(c.text, c.format).Width(), c.width);
  }
  // DT_TABSTOP: the tab size in bits 8..15 (no DT_CALCRECT then, as those bits carry it).
  const TRect r(10, 5, 200, 40);
  const int stop = 2 * tm.tmAveCharWidth;
  // If "a" reached past the first stop, the b would go to the second one and the reference below
  // would be wrong.
  ASSERT_GT(stop, W(u"a"));
  // 2u << 8 is 0x200, the same bit as DT_EXTERNALLEADING; with DT_TABSTOP set it is read as a tab
  // size of two characters.
  QImage tabbed = Drawn(u"a\tb", r, DT_EXPANDTABS | DT_TABSTOP | (2u << 8));
  Clear();
  Draw(u"a", r, 0);
  Draw(u"b", TRect(r.Left + stop, r.Top, r.Right, r.Bottom), 0);
  EXPECT_EQ(tabbed, bmp_.Image());
  // The accelerator is underlined, unless hidden.
  QRect shown = Ink(Drawn(u"&Datei", r, 0));
  QRect hidden = Ink(Drawn(u"&Datei", r, DT_HIDEPREFIX));
  EXPECT_GT(shown.bottom(), hidden.bottom());
}

TEST_F(Gdi, ClippedToTheRectangleUnlessNoClip) {
  const TRect r(10, 5, 30, 40);
  // Column 29 is the last one inside; the text is far wider than the 20 pixels, so without
  // clipping its ink passes column 30.
  EXPECT_LE(Ink(Drawn(u"Breiter Text", r, kCell)).right(), r.Right - 1);
  EXPECT_GT(Ink(Drawn(u"Breiter Text", r, kCell | DT_NOCLIP)).right(), r.Right);
}

TEST_F(Gdi, BackgroundFromTheBrushUnlessClear) {
  auto* c = bmp_.Canvas();
  const TRect r(10, 5, 200, 40);
  Clear();
  c->Brush()->SetColor(Vcl::Graphics::clYellow);
  Draw(u"Text", r, kCell);
  // The fill is only as wide as the text: the column just before its end is yellow, the one just
  // after it still white, though the rectangle runs on to 200.
  EXPECT_EQ(c->Pixels(10 + W(u"Text") - 1, 5), Vcl::Graphics::clYellow);
  EXPECT_EQ(c->Pixels(10 + W(u"Text") + 1, 5), Vcl::Graphics::clWhite);
  Clear();
  // Set after Clear, which paints the white ground with this same brush.
  c->Brush()->SetStyle(Vcl::Graphics::bsClear);
  Draw(u"Text", r, kCell);
  EXPECT_EQ(c->Pixels(10 + W(u"Text") - 1, 5), Vcl::Graphics::clWhite);
}

TEST_F(Gdi, SingleLineVerticalPlacement) {
  const TRect r(10, 0, 200, 80);
  // The rectangle's top is 0, so the result is the bottom of the text itself. With a line height
  // of 14, centring starts the line at 33 and returns 47.
  EXPECT_EQ(Draw(u"x", r, DT_SINGLELINE | DT_BOTTOM), 80);
  EXPECT_EQ(Draw(u"x", r, DT_SINGLELINE | DT_VCENTER), (80 - H()) / 2 + H());
  EXPECT_EQ(Draw(u"x", r, DT_VCENTER), H());  // only with DT_SINGLELINE
  QImage centred = Drawn(u"x", r, DT_SINGLELINE | DT_VCENTER);
  EXPECT_EQ(centred, Drawn(u"x", TRect(10, (80 - H()) / 2, 200, 80), 0));
}

TEST_F(Gdi, MetricsAreTheFontsOwn) {
  auto* font = bmp_.Canvas()->Font();
  struct Case {
    const char* what;
    Vcl::Graphics::TFontStyles style;
    int height;
    LONG weight;
    BYTE italic;
  } cases[] = {
      {"plain", {}, -11, 400, 0},
      {"bold", Vcl::Graphics::TFontStyles() << Vcl::Graphics::fsBold, -16, 700, 0},
      {"italic", Vcl::Graphics::TFontStyles() << Vcl::Graphics::fsItalic, -20, 400, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // H() reads the same canvas font, so the height expected below follows each change made here.
    font->SetHeight(c.height);
    font->SetStyle(c.style);
    TEXTMETRICW tm;
    ASSERT_TRUE(GetTextMetricsW(Dc(), &tm));
    EXPECT_EQ(tm.tmHeight, H());
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    // A negative font height is the character height without internal leading: -11 has to give a
    // difference of 11.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height);
    EXPECT_EQ(tm.tmOverhang, 0);
    EXPECT_EQ(tm.tmWeight, c.weight);
    EXPECT_EQ(tm.tmItalic, c.italic);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, TMPF_FIXED_PITCH);  // variable pitch
  }
}

TEST_F(Gdi, ADeviceContextThatIsNoneIsRefused) {
  int dummy = 0;
  // A non-null address that no canvas gave out, so the refusal cannot come from a null check
  // alone.
  HDC none = reinterpret_cast<HDC>(&dummy);
  TRect r(0, 0, 10, 10);
  SetLastError(0);
  EXPECT_EQ(DrawTextW(none, u"x", -1, &r, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  TEXTMETRICW tm;
  EXPECT_FALSE(GetTextMetricsW(none, &tm));
  EXPECT_FALSE(GetTextMetricsW(nullptr, &tm));
}

// On a control's canvas inside its paint event the device context is the painter.
class TextBox : public Vcl::Controls::TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  UINT format = kCell | DT_RIGHT;

 protected:
  void Paint() override {
    // A white ground lets Ink find only the text in the grabbed image.
    Canvas()->Brush()->SetColor(Vcl::Graphics::clWhite);
    Canvas()->FillRect(ClientRect());
    TRect r = ClientRect();
    DrawTextW(reinterpret_cast<HDC>(Canvas()->Handle()), u"12,5", -1, &r, format);
  }
};

TEST(GdiPaint, RightAlignedTextInAPaintEventEndsAtTheRectangle) {
  Vcl::Forms::TForm form(nullptr);
  form.SetBounds(0, 0, 200, 60);
  auto* box = new TextBox(&form);
  box->SetParent(&form);
  box->SetBounds(0, 0, 120, 30);
  form.HandleNeeded();
  // grab() has the widget paint itself into a pixmap, so the paint event runs although the form is
  // never shown.
  QImage image = box->QtWidget()->grab().toImage();
  QRect ink = Ink(image);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_LT(ink.right(), 120);
  EXPECT_GE(ink.right(), 117);
}

}  // namespace
