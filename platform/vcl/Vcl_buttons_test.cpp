/*
 * Checks both buttons on a real form: pixels of a grabbed picture for the glyph states, driven
 * clicks for groups and modal results. The Buttons fixture owns the form, Add puts a control on
 * it, and Grab and Count turn the painted form into numbers of pixels of one colour. The form is
 * shown before it is grabbed or clicked.
 */
#include "platform/vcl/Vcl_buttons.h"

#include <QImage>

#include <gtest/gtest.h>

#include "testsupport/TestTemp.h"

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace Vcl::Buttons;
using namespace Vcl::Forms;
using Vcl::Graphics::TBitmap;
using Vcl::UiDriver;

constexpr QRgb kKey = qRgb(255, 0, 255), kUp = qRgb(0, 0, 200), kDisabled = qRgb(0, 160, 0);

// A 32 x 16 glyph: the up state blue, the disabled state green, both with a key-coloured border.
void MakeGlyph(TBitmap& bmp) {
  // Two 16 x 16 cells, each with an 8 x 8 square at 4..11, so a state drawn once counts 64 pixels.
  // The border covers the bottom-left pixel, which makes kKey the transparent colour.
  bmp.SetSize(32, 16);
  QImage& img = bmp.Image();
  img.fill(kKey);
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) {
      img.setPixel(x, y, kUp);
      img.setPixel(16 + x, y, kDisabled);
    }
}

class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetClientWidth(200);
    form_.SetClientHeight(100);
    // White is none of the counted colours, so what shows through transparent pixels does not
    // disturb the counts.
    form_.SetColor(Vcl::Graphics::clWhite);
  }
  template <class T>
  T* Add(const char16_t* name, int left) {
    auto* c = new T(&form_);
    c->SetName(name);
    c->SetParent(&form_);
    c->SetBounds(left, 10, 40, 30);
    // Text would shift the glyph and could cover pixels that are counted.
    c->SetCaption(u"");
    return c;
  }
  QImage Grab() {
    form_.Show();
    Application->ProcessMessages();
    // PNG is lossless, which matters because Count compares colours without tolerance.
    std::string file = dir_.file("form.png");
    EXPECT_TRUE(UiDriver::Grab(&form_, System::UnicodeString(file.c_str())));
    return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
  }
  static int Count(const QImage& img, QRect r, QRgb colour) {
    int n = 0;
    // QRect's right and bottom are the last pixels inside, hence <= in both loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
  }
  QxTest::TempDir dir_;
  TForm form_{nullptr};
};

TEST_F(Buttons, GlyphStatesPaintWithTheBottomLeftColourTransparent) {
  TBitmap glyph;
  MakeGlyph(glyph);
  auto* speed = Add<TSpeedButton>(u"SPB", 10);
  speed->SetGlyph(&glyph);
  speed->SetNumGlyphs(2);
  auto* bit = Add<TBitBtn>(u"BTN", 60);
  bit->SetGlyph(&glyph);
  bit->SetNumGlyphs(2);
  auto* off = Add<TSpeedButton>(u"SPB_Off", 110);
  off->SetGlyph(&glyph);
  off->SetNumGlyphs(2);
  off->SetEnabled(false);
  auto* single = Add<TSpeedButton>(u"SPB_One", 150);
  single->SetGlyph(&glyph);  // one state: disabled shows a grey copy
  // The strip is now one 32 x 16 picture, so both squares show, in grey.
  single->SetNumGlyphs(1);
  single->SetWidth(45);
  single->SetEnabled(false);
  QImage img = Grab();
  struct Case {
    QRect area;
    int up, disabled;
  } cases[] = {
      {QRect(10, 10, 40, 30), 64, 0},
      {QRect(60, 10, 40, 30), 64, 0},
      {QRect(110, 10, 40, 30), 0, 64},
      {QRect(150, 10, 45, 30), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Count(img, c.area, kKey), 0) << c.area.x();
    EXPECT_EQ(Count(img, c.area, kUp), c.up) << c.area.x();
    EXPECT_EQ(Count(img, c.area, kDisabled), c.disabled) << c.area.x();
  }
  // The former blue square: qGray is 31, and 128 + 31 / 2 = 143. The green one has qGray 80,
  // becomes 168 and is not counted here.
  EXPECT_EQ(Count(img, QRect(150, 10, 45, 30), qRgb(143, 143, 143)), 64);
}

TEST_F(Buttons, SpeedButtonGroupsByRealClicks) {
  auto* a = Add<TSpeedButton>(u"A", 10);
  auto* b = Add<TSpeedButton>(u"B", 60);
  auto* plain = Add<TSpeedButton>(u"C", 110);
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  int clicks = 0;
  struct Counter : System::TObject {
    int* n;
    void Click(System::TObject*) { ++*n; }
  } counter;
  counter.n = &clicks;
  plain->SetOnClick(System::Classes::TNotifyEvent(&counter, &Counter::Click));
  form_.Show();
  UiDriver::Click(a);
  EXPECT_TRUE(a->Down());
  UiDriver::Click(b);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  UiDriver::Click(b);  // a group needs one button down
  EXPECT_TRUE(b->Down());
  b->SetAllowAllUp(true);
  UiDriver::Click(b);
  EXPECT_FALSE(b->Down());
  UiDriver::Click(plain);
  plain->SetDown(true);  // no group: never down
  EXPECT_FALSE(plain->Down());
  EXPECT_FALSE(plain->Pressed());
  // The driven click is the one counted; SetDown raised no OnClick.
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, BitBtnKindsGiveModalResultAndCaption) {
  auto* ok = Add<TBitBtn>(u"OK", 10);
  ok->SetCaption(u"");
  ok->SetKind(bkOK);
  EXPECT_EQ(ok->Caption(), u"OK");
  EXPECT_EQ(ok->ModalResult(), Vcl::Controls::mrOk);
  EXPECT_TRUE(ok->Default());
  auto* cancel = Add<TBitBtn>(u"CN", 60);
  cancel->SetCaption(u"Stop");
  cancel->SetKind(bkCancel);
  EXPECT_EQ(cancel->Caption(), u"Stop");
  EXPECT_TRUE(cancel->Cancel());
  cancel->SetKind(bkCustom);
  // Going back to bkCustom leaves the former kind's modal result in place.
  EXPECT_EQ(cancel->ModalResult(), Vcl::Controls::mrCancel);
  form_.Show();
  UiDriver::Click(ok);
  // The click handed the button's modal result on to its form.
  EXPECT_EQ(form_.ModalResult(), Vcl::Controls::mrOk);
}

}  // namespace
