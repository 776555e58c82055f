/*
 * Shows a label on a real form, grabs the form as an image and counts coloured pixels to tell
 * whether caption codes are painted as markup or as plain text. A second test reads and sets the
 * property by name, as form files do.
 */
#include "ui/controls/Ctl_label.h"

#include <QImage>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;

QImage GrabForm(Vcl::Forms::TForm& form) {
  QxTest::TempDir dir;
  EXPECT_TRUE(Vcl::UiDriver::Grab(&form, dir.ufile("form.png")));
  return QImage(QString::fromStdString(dir.file("form.png")));
}

// Both ends are included, because QRect's bottom and right lie inside it: top 10 with height 20
// ends at 29.
int CountPixels(const QImage& img, const QRect& area, bool (*pred)(QColor)) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += pred(img.pixelColor(x, y)) ? 1 : 0;
  return n;
}
// The gap between the limits leaves out the blended pixels at the edges of letters.
bool Red(QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }
bool Dark(QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }

struct LabelForm {
  Vcl::Forms::TForm form{nullptr};
  TCTL_Label* label;
  // The form owns the label and frees it, so form must be declared before label.
  LabelForm() : label(new TCTL_Label(&form)) {
    form.SetBorderStyle(Vcl::Forms::bsNone);
    form.SetClientWidth(200);
    form.SetClientHeight(40);
    label->SetParent(&form);
    // Without this the label would fit itself to its caption, and Area would no longer match it.
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 180, 20);
    label->Font()->SetName(u"Tahoma");
    label->Font()->SetHeight(-14);
    label->Font()->SetColor(Vcl::Graphics::clBlack);
    label->SetCaption(u"#crRED #ckblack");
    form.Show();
  }
  ~LabelForm() { form.Hide(); }
  QRect Area() const { return QRect(10, 10, 180, 20); }
};

TEST(CtlLabel, CaptionCodesArePaintedOnlyWithAttributes) {
  LabelForm f;
  // Plain: the codes show as text, in the font colour.
  QImage plain = GrabForm(f.form);
  EXPECT_EQ(CountPixels(plain, f.Area(), Red), 0);
  EXPECT_GT(CountPixels(plain, f.Area(), Dark), 0);

  // Switching attributes on repaints the label with them: a red run, then a black one.
  f.label->SetTextHasAttributes(true);
  QImage marked = GrabForm(f.form);
  EXPECT_GT(CountPixels(marked, f.Area(), Red), 10);
  EXPECT_GT(CountPixels(marked, f.Area(), Dark), 10);
  // The starting values lie outside the form, so if no red is found, 1000 < firstDark fails.
  int firstRed = 1000, lastRed = -1, firstDark = 1000;
  for (int x = 10; x < 190; ++x)
    for (int y = 10; y < 30; ++y) {
      QColor c = marked.pixelColor(x, y);
      if (Red(c)) firstRed = std::min(firstRed, x), lastRed = std::max(lastRed, x);
      if (Dark(c)) firstDark = std::min(firstDark, x);
    }
  EXPECT_LT(firstRed, firstDark);
  // The red run must end before the first dark pixel, which also shows that the codes themselves
  // were not painted as text.
  EXPECT_LT(lastRed, firstDark);

  f.label->SetTextHasAttributes(false);
  // Switching back must repaint without markup.
  EXPECT_EQ(CountPixels(GrabForm(f.form), f.Area(), Red), 0);
}

TEST(CtlLabel, PublishesTextHasAttributes) {
  TCTL_Label label(nullptr);
  EXPECT_EQ(System::Typinfo::GetOrdProp(&label, u"TextHasAttributes"), 0);
  // A Boolean property is set by its ordinal, so 1 means true.
  System::Typinfo::SetOrdProp(&label, u"TextHasAttributes", 1);
  EXPECT_TRUE(label.GetTextHasAttributes());
  EXPECT_NE(System::Typinfo::GetPropInfo(&label, u"Caption"), nullptr);
  EXPECT_EQ(label.ClassName(), UnicodeString(u"TCTL_Label"));
}

}  // namespace
