/*
 * Checks the markup parser and the three drawing forms in two ways. Parsing is checked by turning
 * the step list of a text into a readable string and comparing it with a table. Drawing is checked
 * on small bitmaps, either by comparing them with the same text placed by hand or by testing where
 * pixels of a given colour lie. Both ways first set a known caller font, because resets and
 * measuring depend on the font found at the call.
 */
#include "ui/draw/Btl_attributedtext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace BTL;
using System::UnicodeString;
using System::Classes::taCenter;
using System::Classes::taLeftJustify;
using System::Classes::taRightJustify;
using namespace Vcl::Graphics;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// A white bitmap with the caller's font set up: Tahoma (the pinned face), black, 16 pixels.
struct Sheet {
  // Must stay declared before c, which is initialised from this bitmap's canvas.
  TBitmap bmp;
  TCanvas* c;
  explicit Sheet(int w = 140, int h = 30, TColor back = clWhite) : bmp(w, h), c(bmp.Canvas()) {
    c->Brush()->SetColor(back);
    c->FillRect(TRect(0, 0, w, h));
    c->Font()->SetName(u"Tahoma");
    c->Font()->SetHeight(-16);
    c->Font()->SetColor(clBlack);
    // The paper is already painted in back; from here on the brush is white unless a test changes
    // it.
    c->Brush()->SetColor(clWhite);
  }
  TColor At(int x, int y) const { return c->Pixels(x, y); }
  // Points that differ from the colour.
  std::vector<std::pair<int, int>> Ink(TColor back = clWhite) const {
    // Filled row by row, so two sheets of one size with ink at the same points give equal vectors.
    // The colours of the points are not compared, and ink in the back colour does not count.
    std::vector<std::pair<int, int>> r;
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (At(x, y) != back) r.emplace_back(x, y);
    return r;
  }
};

// Red sits in the lowest byte of a TColor: 0x0000FF gives R 255, G 0 and B 0.
int R(TColor c) { return c & 0xFF; }
int G(TColor c) { return (c >> 8) & 0xFF; }
int B(TColor c) { return (c >> 16) & 0xFF; }
// The limits leave out the pale edge pixels of smoothed glyphs: red half blended with white has G
// and B near 128 and counts as neither reddish nor darkish.
bool Reddish(TColor c) { return R(c) > 180 && G(c) < 90 && B(c) < 90; }
bool Darkish(TColor c) { return R(c) < 90 && G(c) < 90 && B(c) < 90; }

// The steps of a text, each described by what it does to a scratch canvas.
std::string Steps(const UnicodeString& text) {
  TCanvas scratch;
  // Values that no code sets by itself, so "Caller", "123456" and a lone "i" in the result show a
  // return to the caller's font. The list copies them when built, so running steps on the same
  // canvas below does not disturb them.
  scratch.Font()->SetName(u"Caller");
  scratch.Font()->SetColor(0x123456);
  scratch.Font()->SetStyle(TFontStyles() << fsItalic);
  COutletList list(text, &scratch, TRect(0, 0, 0, 0));
  std::string r;
  for (AOutlet* o : list) {
    if (!r.empty()) r += " ";
    if (dynamic_cast<CTextOutlet*>(o)) {
      UnicodeString t;
      o->AppendPlainText(t);
      r += "'" + S(t) + "'";
    } else if (dynamic_cast<CFontOutlet*>(o)) {
      o->Draw(&scratch, 0, 0);
      r += "font " + S(scratch.Font()->Name());
    } else if (dynamic_cast<CColorOutlet*>(o)) {
      o->Draw(&scratch, 0, 0);
      char buf[16];
      std::snprintf(buf, sizeof buf, "%06X", unsigned(scratch.Font()->Color()));
      r += std::string("colour ") + buf;
    } else if (dynamic_cast<CStyleOutlet*>(o)) {
      // Underline first: an added style keeps it, an exact one replaces it.
      scratch.Font()->SetStyle(TFontStyles() << fsUnderline);
      o->Draw(&scratch, 0, 0);
      const TFontStyles s = scratch.Font()->Style();
      // A plain style adds no letter, so its trailing space stays and the separator follows it:
      // "#sn plain" after a run reads "style  ' plain'", with two spaces.
      r += "style ";
      r += s.Contains(fsBold) ? "b" : "";
      r += s.Contains(fsItalic) ? "i" : "";
      r += s.Contains(fsUnderline) ? "u" : "";
      r += s.Contains(fsStrikeOut) ? "s" : "";
    }
  }
  return r;
}

// The cut-off cases show how little is dropped: in "a#s" one character follows the '#', too few
// for a style, so the '#' goes and 's' is read again as text. In "a#r" one letter is enough and
// the reset takes effect.
TEST(AttributedText, ParsesTheCodesIntoSteps) {
  struct Case {
    const char16_t* text;
    const char* steps;
    const char* plain;
  } cases[] = {
      {u"100 M\\W", "'100 M' font Symbol 'W' font Caller", "100 MW"},
      {u"#YWx", "font Symbol 'W' font Caller 'x'", "Wx"},
      {u"#y3abcd", "font Symbol 'abc' font Caller 'd'", "abcd"},
      {u"#y0abc", "'abc'", "abc"},
      {u"#yxabc", "'abc'", "abc"},
      {u"#y5ab", "font Symbol 'ab' font Caller", "ab"},
      {u"#sbBold#sn plain", "style bu 'Bold' style  ' plain'", "Bold plain"},
      {u"#si#su#ss#sx", "style iu style u style us style ", ""},
      {u"#crRed#r back", "colour 0000FF 'Red' font Caller colour 123456 style i ' back'", "Red back"},
      {u"#c1#c2#c3#cb#cc#cg#ck#cl", "colour C0C0C0 colour 808080 colour 808080 colour FF0000 colour FFFF00 "
                                    "colour 008000 colour 000000 colour 00FF00", ""},
      {u"#cm#cn#co#cp#ct#cw#cy", "colour 800080 colour 800000 colour 008080 colour FF00FF colour 808000 "
                                 "colour FFFFFF colour 00FFFF", ""},
      // A letter outside the table: the colour of the canvas font at the call.
      {u"#crR#cRx#cZ", "colour 0000FF 'R' colour 123456 'x' colour 123456", "Rx"},
      {u"#cbBlue", "colour FF0000 'Blue'", "Blue"},
      {u"a##b", "'a' '#' 'b'", "a#b"},
      {u"a##", "'a' '#'", "a#"},
      {u"a#", "'a'", "a"},
      {u"a#s", "'a' 's'", "as"},
      {u"a\\", "'a'", "a"},
      {u"#q1x", "'x'", "x"},
      {u"a#r", "'a' font Caller colour 123456 style i", "a"},
      {u"", "", ""},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(Steps(k.text), k.steps) << S(k.text);
    EXPECT_EQ(S(GetPlainText(k.text)), k.plain) << S(k.text);
  }
}

TEST(AttributedText, TellsTextsWithCodes) {
  // The check looks for the characters, not for complete codes, so a lone '#' counts although it
  // draws nothing, and so does a path with a backslash.
  for (const char16_t* t : {u"a#b", u"C:\\x", u"#", u"\\"}) EXPECT_TRUE(StrHasAttributes(t)) << S(t);
  for (const char16_t* t : {u"abc", u"", u"a/b"}) EXPECT_FALSE(StrHasAttributes(t)) << S(t);
}

TEST(AttributedText, DrawsARedRunWhereTheCodePutsIt) {
  Sheet sheet;
  // Colour codes do not change glyph widths, so these widths, taken in the caller's font, also
  // hold for the coloured runs.
  const int wRed = sheet.c->TextWidth(u"Red");
  const int wAll = sheet.c->TextWidth(u"Red back");
  DrawTextW(sheet.c, TRect(10, 0, 140, 30), u"#crRed#r back", taLeftJustify, true);
  int red = 0, dark = 0;
  for (auto [x, y] : sheet.Ink()) {
    const TColor c = sheet.At(x, y);
    if (Reddish(c)) {
      ++red;
      EXPECT_LT(x, 10 + wRed) << x;
      EXPECT_GE(x, 10) << x;
    }
    if (Darkish(c)) {
      ++dark;
      EXPECT_GE(x, 10 + wRed) << x;
      EXPECT_LT(x, 10 + wAll + 1) << x;
    }
  }
  // Without a minimum of ink the loop above would also pass on a blank sheet.
  EXPECT_GT(red, 20);
  EXPECT_GT(dark, 20);
  // The canvas font is left as the reset set it.
  EXPECT_EQ(sheet.c->Font()->Color(), clBlack);
  EXPECT_EQ(sheet.c->Font()->Name(), u"Tahoma");
}

TEST(AttributedText, DrawsAnOmegaForBackslashW) {
  Sheet drawn, expected, plain;
  const TRect rect(4, 0, 140, 30);
  DrawTextW(drawn.c, rect, u"100 M\\W", taLeftJustify, true);
  // By hand: the caller's font, then the Omega in the same face.
  const int y = (30 - expected.c->TextHeight(u"100 M")) / 2;
  expected.c->Brush()->SetStyle(bsClear);
  expected.c->TextOut(4, y, u"100 M");
  expected.c->TextOut(4 + expected.c->TextWidth(u"100 M"), y, u"\u03A9");
  plain.c->Brush()->SetStyle(bsClear);
  plain.c->TextOut(4, y, u"100 MW");
  EXPECT_EQ(drawn.bmp.Image(), expected.bmp.Image());
  // Guards against the code being ignored: a 'W' in the caller's font would give this third
  // picture.
  EXPECT_NE(drawn.bmp.Image(), plain.bmp.Image());
  EXPECT_EQ(drawn.c->Font()->Name(), u"Tahoma");
}

// Right-justified text ends where the form puts the right edge when every run is in the
// caller's font: the ink equals that of the plain text placed there by hand.
TEST(AttributedText, RightJustifiedTextEndsAtTheFormsEdge) {
  using Draw = std::function<void(TCanvas*, const TRect&, const UnicodeString&, TAlignment, bool)>;
  // The right edges come to 125 for the text form and 122 for line and cell; the tops of those two
  // are 3 and 4.
  const TRect rect(5, 2, 125, 28);
  struct Form {
    const char* name;
    Draw draw;
    int right;  // where the text ends
    int top;    // -1: centred
  } forms[] = {
      {"text", DrawTextW, rect.Right, -1},
      {"line", DrawLineText, rect.Right - 3, rect.Top + 1},
      {"cell", DrawCellText, rect.Right - 3, rect.Top + 2},
  };
  for (const Form& f : forms) {
    Sheet drawn, expected;
    f.draw(drawn.c, rect, u"#cr12#r34#cb56", taRightJustify, true);
    // By hand: the runs one after the other, the last one ending at the edge.
    TCanvas* e = expected.c;
    e->Brush()->SetStyle(bsClear);
    const char16_t* runs[] = {u"12", u"34", u"56"};
    int w = 0;
    for (const char16_t* run : runs) w += e->TextWidth(run);
    const int top = f.top >= 0 ? f.top : rect.Top + (rect.Height() - e->TextHeight(u"12")) / 2;
    int x = f.right - w;
    for (const char16_t* run : runs) {
      e->TextOut(x, top, run);
      x += e->TextWidth(run);
    }
    // Compares positions only, since the expected runs are all black while the drawn ones are red,
    // black and blue.
    EXPECT_EQ(drawn.Ink(), expected.Ink()) << f.name;
    EXPECT_FALSE(drawn.Ink().empty()) << f.name;
  }
}

TEST(AttributedText, CentresAndTreatsUnknownAlignmentsAsCentre) {
  // 7 is not an alignment that AlignedX names, so it takes the default branch, the same one as
  // taCenter.
  for (int a : {int(taCenter), 7}) {
    Sheet drawn, expected;
    DrawTextW(drawn.c, TRect(0, 0, 141, 30), u"#cbmid", TAlignment(a), true);
    expected.c->Brush()->SetStyle(bsClear);
    const int w = expected.c->TextWidth(u"mid");
    expected.c->TextOut((141 - w) / 2, (30 - expected.c->TextHeight(u"mid")) / 2, u"mid");
    EXPECT_EQ(drawn.Ink(), expected.Ink()) << a;
  }
}

TEST(AttributedText, FillsItsRectangleUnlessTransparent) {
  using Draw = std::function<void(TCanvas*, const TRect&, const UnicodeString&, TAlignment, bool)>;
  // The insets turn 10, 4, 60, 24 into 11, 5, 57, 24 for the line and 12, 6, 57, 24 for the cell;
  // the bottom is not inset.
  const TRect rect(10, 4, 60, 24);
  struct Form {
    const char* name;
    Draw draw;
    TRect filled;
  } forms[] = {
      {"text", DrawTextW, rect},
      {"line", DrawLineText, TRect(11, 5, 57, 24)},
      {"cell", DrawCellText, TRect(12, 6, 57, 24)},
  };
  for (const Form& f : forms) {
    // The empty text shows that the fill does not depend on there being a run to draw.
    for (const char16_t* text : {u"", u"#sbx"}) {
      Sheet sheet(80, 30, clWhite);
      sheet.c->Brush()->SetColor(clYellow);
      f.draw(sheet.c, rect, text, taLeftJustify, false);
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
          const bool inside = f.filled.Contains(TPoint(x, y));
          const TColor c = sheet.At(x, y);
          // Inside, the black 'x' may cover the yellow, so the test only rules out white, the
          // untouched paper.
          if (inside)
            EXPECT_NE(c, clWhite) << f.name << " " << x << "," << y;
          else
            EXPECT_EQ(c, clWhite) << f.name << " " << x << "," << y;
        }
      // Right and Bottom are exclusive, so this is the last filled pixel; the short left-justified
      // text does not reach it.
      EXPECT_EQ(sheet.At(f.filled.Right - 1, f.filled.Bottom - 1), clYellow) << f.name;
      // DrawList sets the brush clear for the runs and has to put the style back.
      EXPECT_EQ(sheet.c->Brush()->Style(), bsSolid) << f.name;
    }
  }
  // Transparent: the text only; the brush does not paint behind it.
  Sheet green(80, 30, clGreen);
  green.c->Brush()->SetColor(clWhite);
  // The three forms draw on one sheet in turn. Each leaves the font red, so the "ab" of the second
  // and third is red as well.
  for (auto* draw : {&DrawTextW, &DrawLineText, &DrawCellText}) draw(green.c, rect, u"ab#crcd", taLeftJustify, true);
  for (auto [x, y] : green.Ink(clGreen)) EXPECT_NE(green.At(x, y), clWhite) << x << "," << y;
}

TEST(AttributedText, CellTextStaysInsideTheCell) {
  Sheet sheet(120, 40);
  const TRect cell(10, 10, 50, 26);
  DrawCellText(sheet.c, cell, u"Long #sbcell#sn text \\W that runs out", taLeftJustify, true);
  int inside = 0;
  for (auto [x, y] : sheet.Ink()) {
    // The right limit is the cell's edge, 50, not the inset 47, because runs are clipped to the
    // whole cell.
    EXPECT_TRUE(x >= cell.Left + 2 && x < cell.Right && y >= cell.Top + 2 && y < cell.Bottom) << x << "," << y;
    ++inside;
  }
  EXPECT_GT(inside, 20);
  // The line form does not clip.
  Sheet line(120, 40);
  // Same text and rectangle, so the ink beyond 50 shows that the text is long enough to need the
  // clipping tested above.
  DrawLineText(line.c, cell, u"Long #sbcell#sn text \\W that runs out", taLeftJustify, true);
  bool beyond = false;
  for (auto [x, y] : line.Ink()) beyond = beyond || x >= cell.Right;
  EXPECT_TRUE(beyond);
}

}  // namespace
