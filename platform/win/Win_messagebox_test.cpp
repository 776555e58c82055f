/*
 * Runs MessageBoxW against a scripted driver, which logs each box and gives queued answers, and
 * once without one.
 */
#include "platform/win/Win_messagebox.h"

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_application.h"

using Vcl::Forms::Application;

TEST(MessageBoxW, CaptionFlagsAndAnswerGoThroughTheDriver) {
  Vcl::ScriptedUiDriver d;
  Vcl::ScopedUiDriver scope(&d);
  Application->SetTitle(u"Host");
  d.Push(IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"Delete?", u"Question", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OKCANCEL), IDOK);  // unanswered: first button

  // The global is cleared to reach the "Error" caption and restored before the first ASSERT, which
  // could leave the test early.
  Vcl::Forms::TApplication* app = Application;
  Application = nullptr;
  EXPECT_EQ(MessageBoxW(nullptr, u"x", nullptr, MB_OK), IDOK);
  Application = app;

  ASSERT_EQ(d.Log().size(), 3u);
  EXPECT_EQ(d.Log()[0].caption, u"Question");
  EXPECT_EQ(d.Log()[0].text, u"Delete?");
  // MB_YESNO 4 + MB_ICONQUESTION 32 = 36.
  EXPECT_EQ(d.Log()[0].flags, 36);
  EXPECT_EQ(d.Log()[1].caption, u"Host");
  EXPECT_EQ(d.Log()[1].text, u"");
  EXPECT_EQ(d.Log()[2].caption, u"Error");
}

TEST(MessageBoxW, HeadlessShowsNothingAndAnswersZero) {
  EXPECT_EQ(MessageBoxW(nullptr, u"x", u"y", MB_YESNO), 0);
}
