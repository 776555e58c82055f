/*
 * Exercises message boxes and input queries through the current driver, first the default one and
 * then a scripted one with queued answers, and checks a few properties of the shared Application
 * object.
 */
#include "platform/vcl/Vcl_uidriver.h"

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_application.h"

using namespace Vcl;
using Vcl::Forms::Application;

TEST(UiDriver, HeadlessAnswersNoneAndScriptedRecords) {
  // Nothing is installed yet, so this expects the headless default.
  EXPECT_EQ(Application->MessageBox(u"x", u"", 4), 0);  // no box can be shown

  ScriptedUiDriver d;
  // Declared after d, so it is destroyed first and the previous driver is back before d goes away.
  ScopedUiDriver scope(&d);
  d.Push(kIDNO);
  EXPECT_EQ(Application->MessageBox(u"Delete?", u"", 36), kIDNO);
  EXPECT_EQ(Application->MessageBox(u"Go on?", u"Caption", 1), kIDOK);  // empty queue: first button
  EXPECT_EQ(d.Unanswered(), 1);
  ASSERT_EQ(d.Log().size(), 2u);
  EXPECT_EQ(d.Log()[0].caption, Application->Title());
  EXPECT_EQ(d.Log()[0].flags, 36);
  EXPECT_EQ(d.Log()[1].caption, u"Caption");

  UnicodeString v(u"old");
  d.PushText(kIDOK, u"new");
  EXPECT_TRUE(CurrentUiDriver()->InputQuery(u"C", u"P", v));
  EXPECT_EQ(v, u"new");
  d.Push(kIDCANCEL);
  EXPECT_FALSE(CurrentUiDriver()->InputQuery(u"C", u"P", v));
  EXPECT_EQ(v, u"new");
}

TEST(UiDriver, ApplicationFacts) {
  EXPECT_FALSE(Application->ExeName().IsEmpty());
  UnicodeString saved = Application->ExeName();
  Application->SetExeName(u"/opt/x/Bin/host.exe");
  EXPECT_EQ(Application->ExeName(), u"/opt/x/Bin/host.exe");
  // Application outlives this test, so the name is put back for whatever runs next.
  Application->SetExeName(saved);
  EXPECT_TRUE(Forms::IsMainThread());
  EXPECT_FALSE(Application->Terminated());
}
