/*
 * Checks the masked edit from both sides. The first test sets text from code and compares EditText
 * with Text over a table of masks; the second shows the form and types through the UI driver,
 * comparing the control's text with what the Qt widget displays. The fixture's form owns the
 * edits, so the tests free nothing.
 */
#include "platform/vcl/Vcl_mask.h"

#include <QLineEdit>

#include <string>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/vcl/Vcl_widgets.h"
#include "platform/win/Win_keys.h"
#include "testsupport/TestPrint.h"

namespace {

using System::UnicodeString;
using Vcl::Mask::TMaskEdit;
using Vcl::UiDriver;

std::string U8(const UnicodeString& s) { return System::UTF8String(s).c_str(); }

class MaskEdits : public ::testing::Test {
 protected:
  TMaskEdit* Add(const UnicodeString& mask) {
    auto* e = new TMaskEdit(&form_);
    e->SetParent(&form_);
    e->SetEditMask(mask);
    return e;
  }
  // Reads the widget directly, since EditText would not reveal a missed push to it.
  static UnicodeString Shown(TMaskEdit* e) {
    return Vcl::Detail::U(static_cast<QLineEdit*>(e->QtWidget())->text());
  }
  Vcl::Forms::TForm form_{nullptr};
};

TEST_F(MaskEdits, CodeTextIsFittedIntoTheDigitPositions) {
  struct Case {
    const char16_t* mask;
    const char16_t* set;
    const char16_t* editText;
    const char16_t* text;
  } cases[] = {
      {u"99999999;0; ", u"", u"        ", u""},
      {u"99999999;0; ", u"150", u"150     ", u"150"},
      {u"99999999;0; ", u"123456789", u"12345678", u"12345678"},
      {u"!9999;1; ", u"", u"    ", u"    "},
      {u"!9999;1; ", u"25", u"  25", u"  25"},
      {u"!9999;1; ", u"  25", u"  25", u"  25"},
      // Set from code as it stands: a stored "1.5" survives.
      {u"!9999;1; ", u"1.5", u" 1.5", u" 1.5"},
      {u"!9999;1; ", u"12345", u"1234", u"1234"},
      {u"0000;1;_", u"7", u"7___", u"7___"},
      // Other masks are kept, not applied.
      {u"!99/99/00;1;_", u"x", u"x", u"x"},
      {u"", u"abc", u"abc", u"abc"},
  };
  for (const Case& c : cases) {
    TMaskEdit* e = Add(c.mask);
    e->SetText(c.set);
    EXPECT_EQ(e->EditText(), c.editText) << U8(c.mask) << " " << U8(c.set);
    EXPECT_EQ(e->Text(), c.text) << U8(c.mask) << " " << U8(c.set);
  }
}

TEST_F(MaskEdits, TypingKeepsDigitsAndTheWidgetShowsTheEditText) {
  TMaskEdit* sleep = Add(u"99999999;0; ");
  sleep->SetText(u"150");
  TMaskEdit* four = Add(u"!9999;1; ");
  int changes = 0;
  struct Counter : System::TObject {
    int* n;
    void Change(System::TObject*) { ++*n; }
  } counter;
  counter.n = &changes;
  four->SetOnChange(System::Classes::TNotifyEvent(&counter, &Counter::Change));
  // Both texts were settled before the form is shown, so the widgets have to come up with the
  // fitted text.
  form_.Show();
  EXPECT_EQ(Shown(sleep), u"150     ");
  EXPECT_EQ(Shown(four), u"    ");

  // "1" gives "   1"; the rejected "x" changes nothing; "6" makes five characters, and fitting
  // drops the blanks and pads "16" to "  16".
  UiDriver::Type(four, u"1x6");
  EXPECT_EQ(four->Text(), u"  16");
  EXPECT_EQ(Shown(four), u"  16");
  EXPECT_TRUE(four->Modified());
  // How many signals the keystrokes cause is left open.
  EXPECT_GT(changes, 0);

  UiDriver::Type(sleep, u"");  // selects all
  // Deleting everything leaves an empty widget text, which is fitted back to eight blanks; Text
  // drops them because keep-literals is 0.
  UiDriver::PressKey(sleep, VK_DELETE);
  EXPECT_EQ(sleep->Text(), u"");
  EXPECT_EQ(Shown(sleep), u"        ");
  // The space and the dot are dropped, leaving "250".
  UiDriver::Type(sleep, u"2 5.0");
  EXPECT_EQ(sleep->Text(), u"250");
}

}  // namespace
