/*
 * Runs the message, input and colour dialogs against a ScriptedUiDriver, so the answers come from
 * the test itself. Each test installs the driver for its own scope, queues answers with Push or
 * PushText, calls the dialog and checks what it returns; the message and colour tests also check
 * the logged request. Answers must be queued before the call that uses them, and a request with
 * nothing queued falls back to a default result.
 */
#include "platform/vcl/Vcl_dialogs.h"

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_uidriver.h"

using namespace Vcl::Dialogs;

TEST(Dialogs, MessageDlgCaptionsButtonsAndResults) {
  Vcl::ScriptedUiDriver d;
  Vcl::ScopedUiDriver scope(&d);
  Vcl::Forms::Application->SetTitle(u"Host");
  d.Push(mrNo);
  EXPECT_EQ(MessageDlg(u"Sure?", mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0), mrNo);
  // Unanswered: the first button's result, in the declared numbering.
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    // Insertion order plays no part: mbAll with mbNo gives mrNo, and mbHelp with mbClose gives
    // mrClose.
    int result;
    // The mtCustom rows expect the application title set above, while the other types bring their
    // own caption.
    const char16_t* caption;
  } cases[] = {
      {mtWarning, TMsgDlgButtons() << mbOK << mbCancel, mrOk, u"Warning"},
      {mtError, TMsgDlgButtons() << mbAbort << mbRetry, mrAbort, u"Error"},
      {mtInformation, TMsgDlgButtons() << mbAll << mbNo, mrNo, u"Information"},
      {mtCustom, TMsgDlgButtons() << mbAll, mrAll, u"Host"},
      {mtCustom, TMsgDlgButtons() << mbNoToAll, mrNoToAll, u"Host"},
      {mtCustom, TMsgDlgButtons() << mbYesToAll, mrYesToAll, u"Host"},
      {mtCustom, TMsgDlgButtons() << mbHelp << mbClose, mrClose, u"Host"},
  };
  for (const auto& c : cases) {
    d.ClearLog();
    EXPECT_EQ(MessageDlgPosHelp(u"t", c.type, c.buttons, 5, -1, -1, u"x.chm"), c.result);
    // ASSERT ends the test on a wrong count, because the next lines index the first log entry.
    ASSERT_EQ(d.Log().size(), 1u);
    EXPECT_EQ(d.Log()[0].caption, c.caption);
    EXPECT_EQ(d.Log()[0].flags, int(c.type));
    EXPECT_EQ(d.Log()[0].buttons, unsigned(c.buttons.ToInt()));
    EXPECT_EQ(d.Log()[0].helpContext, 5);
  }
}

TEST(Dialogs, InputBoxAndQueryKeepTheValueOnCancel) {
  Vcl::ScriptedUiDriver d;
  Vcl::ScopedUiDriver scope(&d);
  d.PushText(mrOk, u"typed");
  EXPECT_EQ(InputBox(u"C", u"P", u"def"), u"typed");
  d.Push(mrCancel);
  EXPECT_EQ(InputBox(u"C", u"P", u"def"), u"def");
  UnicodeString v(u"start");
  d.Push(mrCancel);
  EXPECT_FALSE(InputQuery(u"C", u"P", v));
  EXPECT_EQ(v, u"start");
  d.PushText(mrOk, u"new");
  EXPECT_TRUE(InputQuery(u"C", u"P", v));
  EXPECT_EQ(v, u"new");
}

TEST(Dialogs, ColorDialogTakesAConfirmedNumberOnly) {
  Vcl::ScriptedUiDriver d;
  Vcl::ScopedUiDriver scope(&d);
  TColorDialog dlg(nullptr);
  dlg.SetColor(0x00FF00);
  // The rows share one dialog and depend on their order: $FF0000 sets the colour, and the two
  // refused rows after it must still find it.
  struct Case {
    int result;
    const char16_t* text;
    bool ok;
    int color;
  } cases[] = {
      {mrOk, u"255", true, 255},
      {mrOk, u"$FF0000", true, 0xFF0000},
      {mrOk, u"red", false, 0xFF0000},
      {mrCancel, u"12", false, 0xFF0000},
  };
  for (const auto& c : cases) {
    d.ClearLog();
    d.PushText(c.result, c.text);
    EXPECT_EQ(dlg.Execute(), c.ok) << UnicodeString(c.text).ToUtf8();
    EXPECT_EQ(dlg.Color(), c.color) << UnicodeString(c.text).ToUtf8();
    ASSERT_EQ(d.Log().size(), 1u);
    EXPECT_EQ(d.Log()[0].kind, Vcl::UiKind::InputQuery);
  }
}
