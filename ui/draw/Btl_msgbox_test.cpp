/*
 * Sends message boxes to a scripted driver instead of a window system and checks the text,
 * caption, flags and buttons it logs, and the answer that comes back. The fixture installs the
 * driver for each test; Last() reads only the newest entry, so a call has to be checked before the
 * next one. Two families with different rules are compared: BTL turns backslash sequences into
 * characters when it formats, while CMsgBoxExRep leaves them as they are. The default caption
 * comes from the global Application, which one test takes away and the fixture puts back.
 */
#include "ui/draw/Btl_msgbox.h"

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_resstr.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using System::UnicodeString;
using Vcl::Forms::Application;
using namespace Vcl::Dialogs;

class MsgBox : public ::testing::Test {
 protected:
  void SetUp() override { Application->SetTitle(u"Tester"); }
  // Runs after a failed expectation too, so Application is back before the next SetUp uses it.
  void TearDown() override {
    if (saved_) Application = saved_;
  }
  void WithoutApplication() {
    saved_ = Application;
    Application = nullptr;
  }
  // Needs at least one box in the log, since back() on an empty container is undefined.
  const Vcl::UiEvent& Last() const { return driver_.Log().back(); }

  Vcl::ScriptedUiDriver driver_;
  // Declared after driver_, so it is destroyed first and the driver outlives its registration.
  Vcl::ScopedUiDriver scope_{&driver_};
  Vcl::Forms::TApplication* saved_ = nullptr;
};

TEST_F(MsgBox, EscapeSequencesOnlyInTheFreeFormattingForms) {
  // The literal holds a backslash and an n, two characters, and BTL makes one line feed of them.
  // The flags come before the arguments: 48 goes to the box and 5 fills %d.
  BTL::MessageBox1_VA(u"Line 1\\nLine 2: %d", 48, 5);
  EXPECT_EQ(Last().text, u"Line 1\nLine 2: 5");
  EXPECT_EQ(Last().caption, u"Tester");
  EXPECT_EQ(Last().flags, 48);
  // The doubled backslash becomes a single one and leaves the %s behind it intact: the result is
  // a, tab, b, backslash, x, carriage return.
  BTL::MessageBox2_VA(u"a\\tb\\\\%s\\r", u"Cap", 16, u"x");
  EXPECT_EQ(Last().text, u"a\tb\\x\r");
  EXPECT_EQ(Last().caption, u"Cap");
  CMsgBoxExRep::MessageBox1_VA(u"Line 1\\nLine 2: %d", 48, 5);
  EXPECT_EQ(Last().text, u"Line 1\\nLine 2: 5");
  CMsgBoxExRep::MessageBox2_VA(u"%s=%d", u"C2", 0, u"n", 3);
  EXPECT_EQ(Last().text, u"n=3");
  EXPECT_EQ(Last().caption, u"C2");
  CMsgBoxExRep::MessageBox3_VA(u"%.2f", u"C3", 0, 2.5);
  EXPECT_EQ(Last().text, u"2.50");
  EXPECT_EQ(Last().caption, u"C3");
}

TEST_F(MsgBox, ArgumentsThatDoNotFitLeaveTheTextUnformatted) {
  struct Case {
    const char16_t* format;
    const char16_t* shown;
  } none[] = {{u"100%% sure", u"100% sure"}, {u"%d files", u"%d files"}};
  // No arguments follow the flags, yet the text is still formatted: %% shrinks to one percent
  // sign, while %d finds no value and stays.
  for (const auto& c : none) {
    BTL::MessageBox1_VA(c.format, 0);
    EXPECT_EQ(Last().text, c.shown) << Last().text.ToUtf8();
  }
  BTL::MessageBox1_VA(u"%d\\n", 0, u"text");  // a text for %d: escapes applied, nothing formatted
  EXPECT_EQ(Last().text, u"%d\n");
  // The mismatch counts in the other direction too: a number is not turned into text for %s.
  BTL::MessageBox1_VA(u"%s", 0, 12);
  EXPECT_EQ(Last().text, u"%s");
  BTL::MessageBox1_VA(u"%s", 0, u"a", u"b");  // surplus arguments are ignored, as by printf
  EXPECT_EQ(Last().text, u"a");
  // One argument for two places: the text stays whole instead of being filled in halfway.
  CMsgBoxExRep::MessageBox1_VA(u"%s and %s", 0, u"one");
  EXPECT_EQ(Last().text, u"%s and %s");
  CMsgBoxExRep::MessageDlg_VA(u"%d", mtError, TMsgDlgButtons() << mbOK, 0, 1.5);
  EXPECT_EQ(Last().text, u"%d");
}

TEST_F(MsgBox, LongFormattedTextsAreNotCut) {
  // 5000 characters plus the two angle brackets make 5002, so a cut at some buffer size would show
  // in the length.
  UnicodeString big = UnicodeString::StringOfChar(u'x', 5000);
  BTL::MessageBox1_VA(u"<%s>", 0, big);
  EXPECT_EQ(Last().text.Length(), 5002);
  CMsgBoxExRep::MessageBox1_VA(u"%s", 0, big);
  EXPECT_EQ(Last().text, big);
}

TEST_F(MsgBox, CaptionsWithAndWithoutApplication) {
  BTL::MessageBoxW(u"t1", 0);
  EXPECT_EQ(Last().caption, u"Tester");
  Application->SetTitle(u"Renamed");  // read at every call
  BTL::MessageBox1(u"t2", 0);
  EXPECT_EQ(Last().caption, u"Renamed");
  BTL::MessageBoxW(u"t3", u"Own", 0);
  EXPECT_EQ(Last().caption, u"Own");
  CMsgBoxExRep::MessageBox1(u"t4", 0);
  EXPECT_EQ(Last().caption, u"Renamed");
  CMsgBoxExRep::MessageBox2(u"t5", u"C5", 0);
  EXPECT_EQ(Last().caption, u"C5");
  CMsgBoxExRep::MessageBox3(u"t6", u"C6", 0);
  EXPECT_EQ(Last().caption, u"C6");
  EXPECT_EQ(Last().text, u"t6");

  // From here on a caption passed by the caller still wins, and the calls that would read the
  // title fall back to "Error".
  WithoutApplication();
  BTL::MessageBoxW(u"t7", u"Own", 0);
  EXPECT_EQ(Last().caption, u"Own");
  BTL::MessageBoxW(u"t8", 0);
  EXPECT_EQ(Last().caption, u"Error");
  BTL::MessageBox1_VA(u"%d", 0, 8);
  EXPECT_EQ(Last().caption, u"Error");
  EXPECT_EQ(Last().text, u"8");
  CMsgBoxExRep::MessageBox1(u"t9", 0);  // no application object: still a box, not a crash
  EXPECT_EQ(Last().caption, u"Error");
  CMsgBoxExRep::MessageBox2(u"t10", u"C10", 0);
  EXPECT_EQ(Last().caption, u"C10");
  // Six boxes with the application and five without it: each call logged exactly one.
  EXPECT_EQ(driver_.Log().size(), 11u);
}

TEST_F(MsgBox, ButtonResultsComeBackUnchanged) {
  struct Case {
    int flags, answer;
  } cases[] = {{36, 6}, {36, 7}, {33, 1}, {33, 2}, {52, 7}, {49, 2}, {16, 1}};
  for (const auto& c : cases) {
    // One answer is queued per box, so each of the three calls gets a push of its own.
    driver_.Push(c.answer);
    EXPECT_EQ(BTL::MessageBox1(u"q", c.flags), c.answer);
    EXPECT_EQ(Last().flags, c.flags);
    driver_.Push(c.answer);
    EXPECT_EQ(CMsgBoxExRep::MessageBox1(u"q", c.flags), c.answer);
    driver_.Push(c.answer);
    EXPECT_EQ(BTL::LoadMessageBox1_VA(1, c.flags, 1), c.answer);
  }
  // Without a window system no box can be shown.
  Vcl::HeadlessUiDriver headless;
  // Takes the place of the scripted driver until the test ends; as a local it is gone before the
  // fixture's scope_ is destroyed.
  Vcl::ScopedUiDriver inner(&headless);
  EXPECT_EQ(BTL::MessageBox1(u"q", 36), 0);
  EXPECT_EQ(CMsgBoxExRep::MessageDlg(u"q", mtConfirmation, TMsgDlgButtons() << mbYes, 0), 0);
}

TEST_F(MsgBox, StringTableTexts) {
  System::Sysutils::RegisterResourceString(9001, u"Datei %s\\nfehlt");
  System::Sysutils::RegisterResourceString(9002, u"Hinweis");
  // Without _VA the stored text is shown raw, with %s and the backslash sequence still in it; the
  // _VA forms below fill in the name and resolve the escape.
  BTL::LoadMessageBox1(9001, 48);
  EXPECT_EQ(Last().text, u"Datei %s\\nfehlt");
  EXPECT_EQ(Last().caption, u"Tester");
  BTL::LoadMessageBox2(9001, 9002, 0);
  EXPECT_EQ(Last().caption, u"Hinweis");
  BTL::LoadMessageBox1_VA(9001, 0, u"a.ini");
  EXPECT_EQ(Last().text, u"Datei a.ini\nfehlt");
  BTL::LoadMessageBox2_VA(9001, 9002, 0, u"b.ini");
  EXPECT_EQ(Last().text, u"Datei b.ini\nfehlt");
  EXPECT_EQ(Last().caption, u"Hinweis");
  BTL::LoadMessageBox1(4242, 0);  // not in the table
  EXPECT_EQ(Last().text, u"");
}

TEST_F(MsgBox, MessageDlgAddsHelpForAHelpContext) {
  TMsgDlgButtons yesNo = TMsgDlgButtons() << mbYes << mbNo;
  driver_.Push(mrNo);
  EXPECT_EQ(CMsgBoxExRep::MessageDlg(u"Sure?", mtConfirmation, yesNo, 0), mrNo);
  EXPECT_EQ(Last().buttons, unsigned(yesNo.ToInt()));
  EXPECT_EQ(Last().text, u"Sure?");
  EXPECT_EQ(Last().flags, int(mtConfirmation));
  CMsgBoxExRep::MessageDlg(u"Sure?", mtWarning, yesNo, 7);
  // A copy gets mbHelp, so yesNo keeps its two buttons. Context 7 brings in Help, where 0 above
  // did not.
  EXPECT_EQ(Last().buttons, unsigned((TMsgDlgButtons(yesNo) << mbHelp).ToInt()));
  EXPECT_EQ(Last().helpContext, 7);
  // 3 is the help context and 12 the value for %d.
  CMsgBoxExRep::MessageDlg_VA(u"%d rows", mtInformation, TMsgDlgButtons() << mbOK, 3, 12);
  EXPECT_EQ(Last().text, u"12 rows");
  EXPECT_EQ(Last().buttons, unsigned((TMsgDlgButtons() << mbOK << mbHelp).ToInt()));
}

TEST_F(MsgBox, ThrowMessageRaisesThePlatformException) {
  try {
    CMsgBoxExRep::ThrowMessage(u"Kaputt", 17);
    // Reached only when nothing was thrown; FAIL then ends the test.
    FAIL();
  } catch (const System::Sysutils::Exception& e) {
    EXPECT_EQ(e.Message, u"Kaputt");
    EXPECT_EQ(e.HelpContext, 17);
    EXPECT_EQ(e.ClassName(), u"Exception");
  }
  // The exception takes the place of a box, so nothing may have reached the driver.
  EXPECT_TRUE(driver_.Log().empty());
}

}  // namespace
