/*
 * Works TCTL_Edit as a user would, with typed text, key presses, dropped files and changes of
 * focus, and checks the text, caret, window and painted pixels. The fixture fixes the number and
 * date formats and the clock, since the expected texts depend on them, and puts them back
 * afterwards. Limits and date completion take effect when the focus leaves, so those tests type,
 * check that the text stands, call Leave and check again.
 */
#include "ui/controls/Ctl_edit.h"

#include <QImage>
#include <QLineEdit>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

namespace SU = System::Sysutils;
using System::UnicodeString;
using Vcl::UiDriver;

// Turns a UTF-16 literal into UTF-8 for the failure messages.
std::string S(const char16_t* s) { return UnicodeString(s).ToUtf8(); }

// Receives both drop events and writes them into one log, so a test can check their order as well
// as their contents.
struct Drops : System::TObject {
  std::string log;
  UnicodeString replaceWith;
  void Before(System::TObject*, System::Classes::TStrings* files) {
    log += "before(" + files->CommaText().ToUtf8() + ") ";
    // Changes the list in place after logging it; the edit then works with the new contents.
    if (!replaceWith.IsEmpty()) files->SetCommaText(replaceWith);
  }
  void After(System::TObject*, System::Classes::TStrings* files) { log += "after(" + std::to_string(files->Count()) + ") "; }
};

// German conventions, today 15 November 2023; two edits on a shown form.
class CtlEdit : public ::testing::Test {
 protected:
  // The separators and the date format are set one by one, so the tests do not depend on the
  // system's own de-DE settings.
  void SetUp() override {
    SU::FormatSettings = SU::TFormatSettings::Create(u"de-DE");
    SU::FormatSettings.DecimalSeparator = u',';
    SU::FormatSettings.DateSeparator = u'.';
    SU::FormatSettings.TimeSeparator = u':';
    SU::FormatSettings.ShortDateFormat = u"dd.MM.yyyy";
    // A date typed without a year takes it from this clock: "3.5" becomes 03.05.2023.
    System::Clock::SetManualNow(SU::EncodeDate(2023, 11, 15).Val);
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(300);
    form_.SetClientHeight(80);
    edit_ = Add(u"EDT_Value", 10);
    other_ = Add(u"EDT_Other", 40);
  }
  // The format settings and the clock are global, so they are reset for the tests that follow.
  void TearDown() override {
    form_.Hide();
    System::Clock::SetManualNow(0);
    SU::ResetFormatSettings();
  }
  TCTL_Edit* Add(const char16_t* name, int top) {
    // Owned by the form, which frees it; the fixture keeps plain pointers.
    auto* e = new TCTL_Edit(&form_);
    e->SetName(name);
    e->SetParent(&form_);
    e->SetBounds(10, top, 200, 24);
    return e;
  }
  void Show() {
    form_.Show();
    // Lets the pending window and focus events run before a test goes on.
    Application->ProcessMessages();
  }
  // Focus moves to the other edit (the first one when the other has it).
  void Leave() {
    (other_->Focused() ? static_cast<TCTL_Edit*>(edit_) : other_)->SetFocus();
    Application->ProcessMessages();
  }
  QImage Grab() {
    QxTest::TempDir dir;
    EXPECT_TRUE(UiDriver::Grab(&form_, dir.ufile("f.png")));
    // The image is loaded before the temporary directory, and the file with it, is removed.
    return QImage(QString::fromStdString(dir.file("f.png")));
  }
  Vcl::Forms::TForm form_{nullptr};
  TCTL_Edit* edit_;
  TCTL_Edit* other_;
};

// A refused letter must leave no trace: the text goes back to "12" and the caret stays behind the
// 2, in the control as well as in the Qt widget.
TEST_F(CtlEdit, TypingALetterIntoAnIntegerEditIsUndoneWithTheCaret) {
  edit_->setValueType(kEVT_Int);
  Show();
  UiDriver::Type(edit_, u"12");
  EXPECT_EQ(edit_->Text(), u"12");
  UiDriver::Type(edit_, u"a", false);
  EXPECT_EQ(edit_->Text(), u"12");
  EXPECT_EQ(edit_->SelStart(), 2);
  EXPECT_EQ(static_cast<QLineEdit*>(edit_->QtWidget())->cursorPosition(), 2);
  // A string edit takes anything.
  UiDriver::Type(other_, u"12a");
  EXPECT_EQ(other_->Text(), u"12a");
}

// 15 becomes 10 and 0 becomes 1 with the limits 1 to 10. Limits of 0 and 0 mean no range, so 15
// stays, and an empty text is not raised to the minimum.
TEST_F(CtlEdit, LeavingClampsToTheLimits) {
  struct Case {
    double min, max;
    const char16_t* typed;
    const char16_t* left;
  } cases[] = {
      {1, 10, u"15", u"10"}, {1, 10, u"0", u"1"}, {0, 0, u"15", u"15"}, {1, 10, u"7", u"7"}, {1, 10, u"", u""},
  };
  edit_->setValueType(kEVT_Int);
  Show();
  for (const Case& c : cases) {
    edit_->setMinValue(c.min);
    edit_->setMaxValue(c.max);
    UiDriver::Type(edit_, c.typed);
    // An empty string has no key to type, so backspace removes the text of the case before.
    if (!*c.typed) UiDriver::PressKey(edit_, VK_BACK);  // not required: the empty text stands
    // While the edit has the focus, a number outside the limits is still accepted.
    EXPECT_EQ(edit_->Text(), c.typed);
    Leave();
    EXPECT_EQ(edit_->Text(), c.left) << S(c.typed);
  }
}


// Both integer edits point to the same validator object, so each one's range has to be put into it
// when that edit uses it. Otherwise the limits set last, 100 to 200, would apply to both.
TEST_F(CtlEdit, TwoEditsShareOneValidatorWithTheRangeOfTheLastUser) {
  edit_->setValueType(kEVT_Int);
  edit_->setMinValue(1);
  edit_->setMaxValue(10);
  other_->setValueType(kEVT_Int);
  other_->setMinValue(100);
  other_->setMaxValue(200);
  auto* shared = BTL::CEditExtension::SharedValidator(kEVT_Int);
  EXPECT_EQ(edit_->Extension()->TextValidator, shared);
  EXPECT_EQ(other_->Extension()->TextValidator, shared);
  Show();
  UiDriver::Type(edit_, u"50");
  Leave();
  // Clamped to this edit's own maximum, although the other edit set its limits later.
  EXPECT_EQ(edit_->Text(), u"10");
  UiDriver::Type(other_, u"50");
  Leave();
  EXPECT_EQ(other_->Text(), u"100");
  // The other edit used the validator last, so its minimum is still in there even though the focus
  // is back on the first edit.
  EXPECT_EQ(static_cast<BTL::CNumberTextValidator*>(shared)->Min(), 100);
}

// None and String have no validator; the other seven types share one per type.
TEST_F(CtlEdit, ValidatorByValueType) {
  struct Case {
    EEditValueType type;
    bool has;
  } cases[] = {{kEVT_None, false}, {kEVT_String, false}, {kEVT_Bool, true},  {kEVT_Int, true},     {kEVT_Float, true},
               {kEVT_Currency, true}, {kEVT_Time, true},  {kEVT_Date, true}, {kEVT_DateTime, true}};
  for (const Case& c : cases) {
    edit_->setValueType(c.type);
    EXPECT_EQ(edit_->Extension()->TextValidator != nullptr, c.has) << int(c.type);
    EXPECT_EQ(edit_->Extension()->TextValidator, BTL::CEditExtension::SharedValidator(c.type));
  }
  // The Boolean validator takes the edit's range (0..0 here: no range), not its own 0..1.
  edit_->setValueType(kEVT_Bool);
  EXPECT_EQ(static_cast<BTL::CNumberTextValidator*>(edit_->Extension()->TextValidator)->Max(), 0);
  // No validator in the designer.
  edit_->SetComponentState(System::Classes::TComponentState() << System::Classes::csDesigning);
  // Setting the state by hand does not renew the validator, so the call is needed for the designer
  // state to count.
  edit_->Extension()->InitTextValidator();
  EXPECT_EQ(edit_->Extension()->TextValidator, nullptr);
}

// Checks the validator directly first, then typing and leaving. Validation has to accept
// unfinished input such as "12:3", but refuses hour 24, minute 60, letters and a fourth date part.
TEST_F(CtlEdit, DateTimeTakesADateAndATimeAndLeavingCompletesTheDate) {
  edit_->setValueType(kEVT_DateTime);
  BTL::ATextValidator* v = edit_->Extension()->TextValidator;
  struct Valid {
    const char16_t* text;
    bool ok;
  } valid[] = {{u"3.5", true},        {u"3.5.2023 12:30", true}, {u"3.5. 12:3", true}, {u"3.5 12:30:45", true},
               {u"3.5 24:00", false}, {u"3.5 12:60", false},     {u"3.x 12:00", false}, {u"1.2.3.4", false}};
  for (const Valid& c : valid) EXPECT_EQ(v->Validate(c.text), c.ok) << S(c.text);

  struct Exit {
    const char16_t* typed;
    const char16_t* left;
  } exits[] = {{u"3.5 12:30", u"03.05.2023 12:30"}, {u"3.5", u"03.05.2023"}, {u"31.2.2023 8:15", u"28.02.2023 8:15"}};
  Show();
  // Leaving rewrites only the date: the year is added, 31.2. is cut to the month's last day,
  // 28.02., and the time "8:15" stays without a leading zero.
  for (const Exit& c : exits) {
    UiDriver::Type(edit_, c.typed);
    EXPECT_EQ(edit_->Text(), c.typed);  // a typed time is not refused
    Leave();
    EXPECT_EQ(edit_->Text(), c.left) << S(c.typed);
  }
}

// Text that is no number gives 0. "1,5" is 0 as an integer but 1.5 as a float, and so is "1.5",
// even though the locale's separator is the comma.
TEST_F(CtlEdit, IntAndFloatValues) {
  struct Case {
    const char16_t* text;
    int i;
    double f;
  } cases[] = {{u"12", 12, 12}, {u"abc", 0, 0}, {u"1,5", 0, 1.5}, {u"1.5", 0, 1.5}, {u"", 0, 0}, {u"-3", -3, -3}};
  for (const Case& c : cases) {
    edit_->SetText(c.text);
    EXPECT_EQ(edit_->getIntValue(), c.i) << S(c.text);
    EXPECT_DOUBLE_EQ(edit_->getFloatValue(), c.f) << S(c.text);
  }
  edit_->setFloatValue(2.25);
  // Written with the locale's separator, although reading accepts both.
  EXPECT_EQ(edit_->Text(), u"2,25");
  edit_->setIntValue(-7);
  EXPECT_EQ(edit_->Text(), u"-7");
}

// In multi mode the text is a comma list, so a path with a space is quoted. In single mode one
// path goes in unquoted, and several files leave the text alone.
TEST_F(CtlEdit, DroppedFilesGoIntoTheEdit) {
  Drops drops;
  edit_->setBeforeDropFiles(FPtr_DropFilesEvent(&drops, &Drops::Before));
  edit_->setAfterDropFiles(FPtr_DropFilesEvent(&drops, &Drops::After));
  // There is no window to register for drops yet, so the setting has to last until one is created.
  edit_->setDragAcceptFiles(true);  // before the window exists
  Show();
  struct Case {
    bool multi;
    std::vector<UnicodeString> files;
    const char16_t* text;
  } cases[] = {
      {false, {u"/data/my file.txt"}, u"/data/my file.txt"},
      {true, {u"/data/my file.txt"}, u"\"/data/my file.txt\""},
      {true, {u"/data/plain.txt"}, u"/data/plain.txt"},
      {true, {u"/a", u"/b c"}, u"/a,\"/b c\""},
      {false, {u"/x", u"/y", u"/z"}, u"unchanged"},
  };
  for (const Case& c : cases) {
    edit_->SetText(u"unchanged");
    edit_->setDragAcceptMultiFiles(c.multi);
    edit_->setDragAcceptFiles(true);
    drops.log.clear();
    UiDriver::DropFiles(edit_, c.files);
    EXPECT_EQ(edit_->Text(), c.text) << S(c.text);
    EXPECT_EQ(drops.log.substr(0, 7), "before(");
    // AfterDropFiles fires with the full count even when the text was not changed, as with three
    // files in single mode.
    EXPECT_NE(drops.log.find("after(" + std::to_string(c.files.size()) + ")"), std::string::npos) << drops.log;
  }
  // BeforeDropFiles may change the list.
  drops.replaceWith = u"/replaced";
  // The last case left single mode on, and the replacement is a single path, so it goes in as it
  // is.
  UiDriver::DropFiles(edit_, {u"/x"});
  EXPECT_EQ(edit_->Text(), u"/replaced");
  // Switched off: the edit takes no drop.
  edit_->setDragAcceptFiles(false);
  edit_->SetText(u"kept");
  UiDriver::DropFiles(edit_, {u"/x"});
  EXPECT_EQ(edit_->Text(), u"kept");
}

// Counts red pixels to tell the two ways of painting apart: with attributes the word comes out
// red, as raw text it takes the black font colour.
TEST_F(CtlEdit, AttributedTextIsPaintedOnceTheFocusHasLeft) {
  // The thresholds leave room for the blended pixels at the edges of the letters.
  auto red = [](QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; };
  auto reds = [&](const QImage& img) {
    int n = 0;
    // The edit's own area: 10 + 24 = 34 for the rows and 10 + 200 = 210 for the columns.
    for (int y = 10; y < 34; ++y)
      for (int x = 10; x < 210; ++x) n += red(img.pixelColor(x, y)) ? 1 : 0;
    return n;
  };
  edit_->Font()->SetColor(Vcl::Graphics::clBlack);
  edit_->SetText(u"#crRED#r plain");
  edit_->setTextHasAttributes(true);
  Show();
  Leave();  // the form gave it the focus
  EXPECT_GT(reds(Grab()), 10);  // not focused: drawn with its attributes
  edit_->SetFocus();
  Application->ProcessMessages();
  ASSERT_TRUE(edit_->Focused());
  EXPECT_EQ(reds(Grab()), 0);  // focused: the raw codes in the font colour
  Leave();
  EXPECT_GT(reds(Grab()), 10);
  edit_->setTextHasAttributes(false);
  // The edit still lacks the focus, so it is the switched-off property that removes the red.
  EXPECT_EQ(reds(Grab()), 0);
}

// Setting the alignment it already has must keep the same widget; the pointer comparison shows
// that.
TEST_F(CtlEdit, AlignmentRecreatesTheWindowOnlyWhenItChanges) {
  Show();
  edit_->SetText(u"42");
  QWidget* before = edit_->QtWidget();
  edit_->setAlignment(System::Classes::taLeftJustify);
  EXPECT_EQ(edit_->QtWidget(), before);
  struct Case {
    System::Classes::TAlignment a;
    Qt::Alignment q;
  } cases[] = {{System::Classes::taCenter, Qt::AlignHCenter},
               {System::Classes::taRightJustify, Qt::AlignRight},
               {System::Classes::taLeftJustify, Qt::AlignLeft}};
  for (const Case& c : cases) {
    edit_->setAlignment(c.a);
    // Fetched again after each change, because a recreated window has a new widget and the old
    // pointer would dangle.
    auto* w = static_cast<QLineEdit*>(edit_->QtWidget());
    EXPECT_EQ(w->alignment() & Qt::AlignHorizontal_Mask, c.q);
    // The text has to survive the recreation.
    EXPECT_EQ(w->text(), QString("42"));
  }
}

// Reads the properties by name, as streaming does. EditMask is not published by TCTL_Edit itself,
// so it shows that the inherited ones are found too.
TEST_F(CtlEdit, PublishedAndRegistered) {
  struct Case {
    const char16_t* name;
    System::Typinfo::TTypeKind kind;
  } cases[] = {{u"Alignment", System::Typinfo::tkEnumeration},
               {u"ValueType", System::Typinfo::tkEnumeration},
               {u"MinValue", System::Typinfo::tkFloat},
               {u"RequiredText", System::Typinfo::tkUString},
               {u"BeforeDropFiles", System::Typinfo::tkMethod},
               {u"IntValue", System::Typinfo::tkInteger},
               {u"EditMask", System::Typinfo::tkUString}};
  for (const Case& c : cases) EXPECT_EQ(System::Typinfo::PropType(edit_, c.name), c.kind) << S(c.name);
  // The value is given by its enumerator's name and must arrive through the setter.
  System::Typinfo::SetEnumProp(edit_, u"ValueType", u"kEVT_Date");
  EXPECT_EQ(edit_->getValueType(), kEVT_Date);
  Ctl_edit::Register();
  // Compares the complete list, so a second class on that page would fail here too.
  EXPECT_EQ(System::Classes::RegisteredComponents(u"TVR_BTL"),
            std::vector<System::TMetaClass*>{TCTL_Edit::StaticClass()});
}

}  // namespace
