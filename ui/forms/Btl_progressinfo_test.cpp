/*
 * Drives the progress sinks from the caller's side and checks what reaches them. A recording sink
 * shows which setters the base operations call and in what order, while the dialog sink is checked
 * through the window it owns. The shared sink handed out by Get is cancelled, stopped and fetched
 * again to show that no cancel survives. The modal starter is run with a null sink and with one
 * whose Stop throws, to pin when the active form is enabled again.
 */
#include "ui/forms/Btl_progressinfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/forms/Btl_progress64dlg.h"

using namespace BTL;

namespace {

// Keeps what the base's operations set, and logs the calls in order.
struct Recorder : AProgressInfo {
  std::vector<std::string> calls;
  // Non-zero start values, like the message "old" below, so that a reset to 0 or to empty text can
  // be told from a setter that was never called.
  __int64 max = 7, position = 3;
  UnicodeString caption, text1, text2, lines, message = u"old";
  __int64 getMax() const override { return max; }
  void setMax(__int64 v) override { calls.push_back("max"), max = v; }
  __int64 getPosition() const override { return position; }
  void setPosition(__int64 v) override { calls.push_back("position"), position = v; }
  UnicodeString getText1() const override { return text1; }
  void setCaption(UnicodeString v) override { calls.push_back("caption"), caption = v; }
  void setText1(UnicodeString v) override { calls.push_back("text1"), text1 = v; }
  void setText2(UnicodeString v) override { calls.push_back("text2"), text2 = v; }
  void setTextLines(UnicodeString v) override { calls.push_back("lines"), lines = v; }
  void setMessage(UnicodeString v) override { calls.push_back("message"), message = v; }
};

TEST(ProgressInfo, BaseOperationsGoThroughTheSetters) {
  Recorder r;
  TStringList lines;
  lines.Add(u"a");
  lines.Add(u"b");
  r.Prepare(40, true, true, u"Cap", u"one", u"two", &lines, 300);
  // The comparison is exact, so an extra, missing or reordered setter call fails. The maximum
  // comes before the position.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"max", "position", "caption", "text1", "text2", "lines", "message"}));
  EXPECT_EQ(r.max, 40);
  EXPECT_EQ(r.position, 0);
  EXPECT_EQ(r.lines, lines.Text());
  EXPECT_EQ(r.message, u"");
  // The cast selects the string list overload. A null list must empty the lines, which still hold
  // "a" and "b" from the call before.
  r.Prepare(40, true, true, u"Cap", u"one", u"two", static_cast<TStrings*>(nullptr), 300);
  EXPECT_EQ(r.lines, u"");

  // Written to the field directly, so that the drop from 5 to 0 can only come from Start.
  r.position = 5;
  r.Start(0);  // keeps the maximum
  EXPECT_EQ(r.max, 40);
  EXPECT_EQ(r.position, 0);
  r.Start(12);
  EXPECT_EQ(r.max, 12);
  r.IncPosition();
  EXPECT_EQ(r.position, 1);
  r.SetProgressEndPosition();
  EXPECT_EQ(r.position, 12);

  r.calls.clear();
  // Text numbers 3 and 0 name no text: nothing may reach a setter, and reading number 3 gives an
  // empty text.
  r.SetText_VA(3, "%d", 1);
  r.setText(0, u"x");
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(r.getText(3), u"");
  r.SetText_VA(1, "%d/%d", 1, 2);
  EXPECT_EQ(r.getText(1), u"1/2");

  AProgressInfo silent;  // ignores everything
  silent.Prepare(9, false, false, u"c", u"1", u"2", u"l", 0);
  silent.IncPosition();
  EXPECT_EQ(silent.getMax(), 0);
  EXPECT_EQ(silent.getPosition(), 0);
  EXPECT_EQ(silent.getText1(), u"");
  EXPECT_FALSE(silent.getUserCancel());
}

TEST(ProgressInfo, GetHandsOutOneDialogSinkWithCancelReset) {
  EXPECT_EQ(AProgressInfo::Get(false), nullptr);
  Recorder invisible;
  AProgressInfo::SetInvisibleProgressInfo(&invisible);
  EXPECT_EQ(AProgressInfo::Get(false), &invisible);
  // Unregistered before the local recorder is destroyed, as Get(false) would go on handing out its
  // address.
  AProgressInfo::SetInvisibleProgressInfo(nullptr);

  AProgressInfo* first = AProgressInfo::Get(true);
  auto* sink = dynamic_cast<CProgressInfoDialog*>(first);
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->getWindow()->Owner(), Application);
  sink->Prepare(10, true, true, u"Cap", u"one", u"", u"", 0);
  sink->Start(0);
  // The click only raises the flag; the exception comes with the next step, here IncPosition.
  sink->getWindow()->UserCancelClick();
  EXPECT_TRUE(first->getUserCancel());
  EXPECT_THROW(first->IncPosition(), EProgressException);
  first->Stop();
  AProgressInfo* second = AProgressInfo::Get(true);
  EXPECT_EQ(second, first);
  EXPECT_FALSE(second->getUserCancel());
  second->Prepare(10, true, true, u"Cap", u"one", u"", u"", 0);  // no leftover cancel
}

TEST(ProgressInfo, DialogSinkForwardsToItsWindow) {
  CProgressInfoDialog sink(nullptr);
  TProgress64DLG* w = sink.getWindow();
  sink.Prepare(5000000000LL, false, true, u"Cap", u"one", u"two", u"a\r\nb", 0);
  EXPECT_EQ(w->Caption(), u"Cap");
  EXPECT_TRUE(w->fPanel4->Visible());
  // The text comes back from the window with a line break after the last line too, so "a\r\nb"
  // gains a final "\r\n".
  EXPECT_EQ(sink.getTextLines(), u"a\r\nb\r\n");
  sink.setText1(u"1");
  sink.setCaption(u"C");
  EXPECT_EQ(sink.getText1(), u"1");
  EXPECT_EQ(sink.getCaption(), u"C");
  sink.Start(0);
  EXPECT_TRUE(w->Visible());
  sink.IncPosition();
  sink.setPosition(2500000000LL);
  // Maximum and position both exceed a signed 32-bit integer, so the bar holds a scaled value
  // while the sink keeps the full numbers.
  EXPECT_EQ(w->fProgressBar->Position(), 1073883161);
  sink.SetProgressEndPosition();
  EXPECT_EQ(sink.getPosition(), 5000000000LL);
  sink.setMessage(u"ignored");  // the window has no message
  EXPECT_EQ(sink.getMessage(), u"");
  sink.Stop();
  EXPECT_FALSE(w->Visible());
}

// A sink whose Stop fails.
struct FailingStop : AProgressInfo {
  int starts = 0;
  // A value no test passes to the starter, so 42 proves that Start received it.
  __int64 startMax = -1;
  void Start(__int64 max) override {
    ++starts;
    startMax = max;
  }
  void Stop() override { throw epUserCancel; }
};

TEST(ProgressInfo, ModalStarterDisablesTheActiveFormAndAlwaysEnablesItAgain) {
  TForm form(nullptr);
  form.Show();
  // The starter disables whichever form is active, so the checks below mean nothing unless this
  // form is the active one.
  ASSERT_EQ(Screen->ActiveForm(), &form);
  {
    CProgressInfoStarterModal starter(nullptr, 0);
    EXPECT_FALSE(form.Enabled());
  }
  EXPECT_TRUE(form.Enabled());

  FailingStop sink;
  bool thrown = false;
  try {
    CProgressInfoStarterModal starter(&sink, 42);
    EXPECT_EQ(sink.startMax, 42);
    EXPECT_FALSE(form.Enabled());
  } catch (const EProgressException&) {
    thrown = true;
    // Checked inside the handler: the form must already be enabled when the failure of Stop
    // arrives, not at some later point.
    EXPECT_TRUE(form.Enabled());
  }
  // Without this flag the test would also pass if the starter's destructor swallowed the
  // exception.
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(form.Enabled());
  // Ending by another exception: Stop's failure is dropped, that exception goes on.
  EXPECT_THROW(
      {
        CProgressInfoStarterModal starter(&sink, 1);
        throw std::runtime_error("work failed");
      },
      std::runtime_error);
  // A second exception leaving a destructor during unwinding would end the program, so arriving
  // here shows that Stop's was caught.
  EXPECT_TRUE(form.Enabled());
  form.Hide();
}

}  // namespace
