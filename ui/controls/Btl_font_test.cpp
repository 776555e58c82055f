/*
 * Checks that a font description survives the way from one TFont to another, what its defaults
 * are, and how size and height interact. Expected heights follow from size * pixels per inch / 72,
 * rounded and negated.
 */
#include "ui/controls/Btl_font.h"

#include <gtest/gtest.h>

#include <memory>

using BTL::CFont;
using namespace Vcl::Graphics;

// The font starts with values that differ from the defaults, so each expectation on a default
// shows that GetFont really wrote it.
TEST(FontDescription, DefaultDescriptionGivesAnEightPointWindowTextFont) {
  TFont font;
  font.SetName(u"Courier New");
  font.SetSize(12);
  font.SetColor(clRed);
  font.SetStyle(TFontStyles() << fsBold << fsItalic);
  font.SetPitch(fpFixed);
  font.SetCharset(SYMBOL_CHARSET);
  CFont().GetFont(&font);
  EXPECT_EQ(font.Size(), 8);
  // 8 * 96 / 72 is 10.67, rounded to 11.
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Color(), clWindowText);
  EXPECT_TRUE(font.Style().Empty());
  EXPECT_EQ(font.Pitch(), fpDefault);
  EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
  // No face in the description: the font keeps its own.
  EXPECT_EQ(font.Name(), u"Courier New");
}

TEST(FontDescription, CarriesAFontIntoAnother) {
  CFont description;
  {
    auto source = std::make_unique<TFont>();
    source->SetName(u"Arial");
    source->SetSize(12);
    source->SetStyle(TFontStyles() << fsBold);
    source->SetColor(0x123456);
    source->SetPitch(fpVariable);
    source->SetCharset(ANSI_CHARSET);
    // The source font is destroyed at the end of this block, so the later checks rely on the
    // copied values alone.
    description = CFont(source.get());
  }
  const CFont copy = description;  // a plain value, independent of the font
  TFont target;
  copy.GetFont(&target);
  EXPECT_EQ(target.Name(), u"Arial");
  EXPECT_EQ(target.Size(), 12);
  EXPECT_EQ(target.Height(), -16);
  EXPECT_EQ(target.Style(), TFontStyles() << fsBold);
  EXPECT_EQ(target.Color(), 0x123456);
  EXPECT_EQ(target.Pitch(), fpVariable);
  EXPECT_EQ(target.Charset(), ANSI_CHARSET);
}

// Taken from a font of another pixel density, height and size disagree at 96 pixels per
// inch; the size wins.
TEST(FontDescription, SizeDecidesWhenHeightAndSizeDisagree) {
  TFont dense;
  dense.SetPixelsPerInch(120);
  dense.SetSize(10);
  // 10 * 120 / 72 is 16.67, rounded to 17.
  ASSERT_EQ(dense.Height(), -17);
  CFont description(&dense);
  EXPECT_EQ(description.mHeight, -17);
  EXPECT_EQ(description.mSize, 10);
  TFont target;
  description.GetFont(&target);
  EXPECT_EQ(target.Size(), 10);
  // The target has 96 pixels per inch: 10 * 96 / 72 is 13.33, rounded to 13, so the stored -17 is
  // replaced.
  EXPECT_EQ(target.Height(), -13);
}

// Both directions return early on null, leaving the defaults untouched.
TEST(FontDescription, NullFontsAreIgnored) {
  CFont description;
  description.SetFont(nullptr);
  description.GetFont(nullptr);
  EXPECT_EQ(description.mSize, 8);
  EXPECT_EQ(description.mHeight, -11);
  EXPECT_TRUE(description.mName.IsEmpty());
}
