/*
 * Verifies by comparing pixels when the icon buttons load, keep or replace their glyph. The
 * fixture registers a light and a dark style and hosts the buttons on a form, and IconImage
 * supplies the expected bitmap for either variant. Where a reload must not happen, a test paints
 * one odd pixel into the loaded glyph: if it survives, nothing was loaded over it. Showing or
 * grabbing the form drives the window creation and painting that trigger reloads.
 */
#include "ui/controls/Ctl_buttons.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "testsupport/TestTemp.h"
#include "ui/styles/Btl_masterstyle.h"

namespace {

using BTL::EIcon;
using Vcl::UiDriver;

// The variant is passed explicitly, so the expected image does not depend on the current master
// style. Both helpers convert to RGB32, because images in different formats do not compare equal.
QImage IconImage(EIcon icon, bool dark) {
  TBitmap bmp;
  BTL::LoadIconFromResource(&bmp, icon, dark);
  return bmp.Image().convertToFormat(QImage::Format_RGB32);
}

QImage Pixels(TBitmap* bmp) { return bmp->Image().convertToFormat(QImage::Format_RGB32); }

class IconButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    VclStyles::RegisterMasterStyle(u"Day", u"Windows", u"VCLStyle", VclStyles::kSD_Light);
    VclStyles::RegisterMasterStyle(u"Night", u"Windows", u"VCLStyle", VclStyles::kSD_Dark);
    form_.SetClientWidth(200);
    form_.SetClientHeight(80);
  }
  template <class T>
  T* Add(const char16_t* name, int left) {
    // The form owns the button and frees it, so the returned pointer stays valid for the whole
    // test.
    auto* c = new T(&form_);
    c->SetName(name);
    c->SetParent(&form_);
    // The pixel and click positions in the tests below are worked out from this 40 by 30 area with
    // its top at 10.
    c->SetBounds(left, 10, 40, 30);
    // Setting the name can also set the caption, and a text beside the glyph would move it off
    // centre.
    c->SetCaption(u"");
    return c;
  }
  QImage Grab() {
    form_.Show();
    // Lets pending paint messages run, so that the picture shows the buttons as last painted.
    Application->ProcessMessages();
    std::string file = dir_.file("form.png");
    EXPECT_TRUE(UiDriver::Grab(&form_, System::UnicodeString(file.c_str())));
    return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
  }
  QxTest::TempDir dir_;
  TForm form_{nullptr};
};

TEST_F(IconButtons, BitBtnIconAndKind2Writers) {
  auto* b = Add<TCTL_BitBtn>(u"BTN", 10);
  // Starts from a standard kind, so the change to bkCustom by setIcon can be seen.
  b->SetKind(bkOK);
  b->setIcon(EIcon::SaveAs);
  EXPECT_EQ(b->Kind(), bkCustom);
  EXPECT_EQ(b->Kind2(), EBitBtnKind::Icon);
  EXPECT_EQ(b->NumGlyphs(), 2);
  EXPECT_EQ(Pixels(b->Glyph()), IconImage(EIcon::SaveAs, false));
  b->setIcon(EIcon::None);  // the last glyph stays
  EXPECT_EQ(Pixels(b->Glyph()), IconImage(EIcon::SaveAs, false));
  b->setKind2(EBitBtnKind::Custom);
  EXPECT_EQ(Pixels(b->Glyph()), IconImage(EIcon::SaveAs, false));

  auto* plain = Add<TCTL_BitBtn>(u"BTN2", 60);
  plain->SetKind(bkCancel);
  plain->setKind2(EBitBtnKind::Icon);  // no icon: kind changes, nothing loads
  EXPECT_EQ(plain->Kind(), bkCustom);
  EXPECT_TRUE(plain->Glyph()->Empty());
  EXPECT_EQ(plain->NumGlyphs(), 1);
  // A VCL kind other than bkCustom shows no icon.
  plain->SetKind(bkOK);
  // Kind2 is still Icon from above; setIcon brings the Kind back to bkCustom itself, so the glyph
  // loads.
  plain->setIcon(EIcon::Find);
  EXPECT_EQ(plain->Kind(), bkCustom);
  EXPECT_EQ(Pixels(plain->Glyph()), IconImage(EIcon::Find, false));
}

TEST_F(IconButtons, BitBtnReloadsWhenItsWindowIsCreatedAfterAStyleChange) {
  auto* b = Add<TCTL_BitBtn>(u"BTN", 10);
  b->setIcon(EIcon::Open);
  const QImage light = IconImage(EIcon::Open, false), dark = IconImage(EIcon::Open, true);
  // If both variants looked alike, the comparisons below would pass without any reload.
  ASSERT_NE(light, dark);
  ASSERT_TRUE(VclStyles::SetMasterStyle(u"Night"));
  EXPECT_EQ(Pixels(b->Glyph()), light);  // no window yet
  // Showing the form creates the button's window, and CreateWnd notices the changed style number.
  form_.Show();
  ASSERT_TRUE(b->HandleAllocated());
  EXPECT_EQ(Pixels(b->Glyph()), dark);
  // No style change since: a new window loads nothing (the marked pixel stays).
  b->Glyph()->Image().setPixel(5, 5, qRgb(1, 2, 3));
  b->RecreateWnd();
  // The mask drops the alpha byte, which depends on the bitmap's format.
  EXPECT_EQ(b->Glyph()->Image().pixel(5, 5) & 0xFFFFFF, qRgb(1, 2, 3) & 0xFFFFFF);
  // Setting the current style again keeps its number: nothing loads.
  ASSERT_TRUE(VclStyles::SetMasterStyle(u"Night"));
  b->RecreateWnd();
  EXPECT_EQ(b->Glyph()->Image().pixel(5, 5) & 0xFFFFFF, qRgb(1, 2, 3) & 0xFFFFFF);
  ASSERT_TRUE(VclStyles::SetMasterStyle(u"Day"));
  b->RecreateWnd();
  // A real change of style loads again, and that also overwrites the marked pixel.
  EXPECT_EQ(Pixels(b->Glyph()), light);
}

TEST_F(IconButtons, SpeedButtonReloadsOnItsNextPaint) {
  auto* s = Add<TCTL_SpeedButton>(u"SPB", 10);
  s->setIcon(EIcon::Print);
  EXPECT_EQ(s->Kind(), ESpeedButtonKind::Icon);
  EXPECT_EQ(s->NumGlyphs(), 2);
  const QImage dark = IconImage(EIcon::Print, true);
  Grab();
  ASSERT_TRUE(VclStyles::SetMasterStyle(u"Night"));
  // No paint has run since the style change, so the glyph is still the light one.
  EXPECT_NE(Pixels(s->Glyph()), dark);
  QImage img = Grab();
  EXPECT_EQ(Pixels(s->Glyph()), dark);
  // The dark glyph is what shows: its first state, centred, with the key colour left out.
  const QImage cell = dark.copy(0, 0, 24, 24);
  // The bottom left pixel of the 24-pixel-high glyph gives the transparent colour; such pixels
  // show the button's face and are skipped.
  const QRgb key = dark.pixel(0, 23);
  int same = 0, painted = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      if (cell.pixel(x, y) == key) continue;
      ++painted;
      // The button starts at (10, 10), and centring the 24-pixel cell in 40 by 30 adds (40 - 24) /
      // 2 = 8 across and (30 - 24) / 2 = 3 down.
      same += img.pixel(10 + 8 + x, 10 + 3 + y) == cell.pixel(x, y);
    }
  // Guards against an almost empty icon, for which the equality below would mean little.
  EXPECT_GT(painted, 40);
  EXPECT_EQ(same, painted);
  s->Glyph()->Image().setPixel(5, 5, qRgb(1, 2, 3));
  Grab();
  EXPECT_EQ(s->Glyph()->Image().pixel(5, 5) & 0xFFFFFF, qRgb(1, 2, 3) & 0xFFFFFF);
}

TEST_F(IconButtons, SeparatorKindStaysASeparator) {
  auto* s = Add<TCTL_SpeedButton>(u"SPB", 10);
  s->SetCaption(u"Tools");
  s->SetShowHint(true);
  s->setIcon(EIcon::Find);
  // A glyph has to be there first, or its absence after the Separator kind would prove nothing.
  ASSERT_FALSE(s->Glyph()->Empty());
  s->setKind(ESpeedButtonKind::Separator);
  s->setKind(ESpeedButtonKind::Custom);
  EXPECT_EQ(s->Caption(), u"");
  EXPECT_FALSE(s->Enabled());
  EXPECT_TRUE(s->Flat());
  EXPECT_TRUE(s->Transparent());
  EXPECT_TRUE(s->Glyph()->Empty());
  EXPECT_FALSE(s->ShowHint());
  // Icon from the icon writer does not run the separator handling.
  auto* t = Add<TCTL_SpeedButton>(u"SPB2", 60);
  t->setIcon(EIcon::Sum);
  EXPECT_TRUE(t->Enabled());
  EXPECT_FALSE(t->Flat());
}

TEST_F(IconButtons, ClickExGetsTheShiftStateOfTheMousePress) {
  auto* s = Add<TCTL_SpeedButton>(u"SPB", 10);
  struct Log : System::TObject {
    std::vector<TShiftState> shifts;
    std::string order;
    void Click(System::TObject*) { order += "click "; }
    void ClickEx(System::TObject*, TShiftState shift) {
      order += "ex ";
      shifts.push_back(shift);
    }
  } log;
  s->SetOnClick(TNotifyEvent(&log, &Log::Click));
  s->SetOnClickEx(ClickExEventT(&log, &Log::ClickEx));
  form_.Show();
  // The point is the centre of the button: 10 + 40 / 2 = 30 and 10 + 30 / 2 = 25.
  QTest::mouseClick(form_.QtClientWidget(), Qt::LeftButton, Qt::ControlModifier, QPoint(30, 25));
  ASSERT_EQ(log.shifts.size(), 1u);
  EXPECT_TRUE(log.shifts[0].Contains(ssCtrl));
  EXPECT_TRUE(log.shifts[0].Contains(ssLeft));
  EXPECT_EQ(log.order, "click ex ");
  // The first click has used up the stored shift state, so Ctrl must not turn up again.
  s->Click();  // not from the mouse: an empty set
  ASSERT_EQ(log.shifts.size(), 2u);
  EXPECT_TRUE(log.shifts[1].Empty());
}

}  // namespace
