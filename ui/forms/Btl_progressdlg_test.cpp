/*
 * Drives the progress dialog, its scoped holder and the global creator with no user at the screen.
 * The fixture installs a scripted driver that counts loop turns and builds a fresh dialog for each
 * test; clicks, the close box and timer ticks are simulated. Position steps and changed texts run
 * messages, so a click scripted for a given turn lands inside a known step, and the turn count
 * shows which calls ran the loop. The dialog's top and the hourglass count are class-wide state,
 * so the fixture resets or checks them around each test.
 */
#include "ui/forms/Btl_progressdlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>

#include "testsupport/TestTemp.h"
#include "ui/forms/Btl_busyguards.h"

namespace {

UnicodeString RepositoryFolder() {
  std::string here = __FILE__;
  // Cuts this source file's path at the last "/ui/forms/" and appends the data folder, so the
  // result does not depend on the working directory.
  return UnicodeString(System::UTF8String((here.substr(0, here.rfind("/ui/forms/")) + "/data/textrepo").c_str()));
}

// Counts the loop turns (each ProcessMessages reaches the driver once).
struct CountingDriver : Vcl::ScriptedUiDriver {
  int turns = 0;
  void ProcessMessages() override {
    ++turns;
    // The base driver must still get the turn: the click scripted in the cancel test runs from
    // there.
    ScriptedUiDriver::ProcessMessages();
  }
};

// Counts the dialog's events.
struct Events {
  int cancel = 0, ok = 0, timer = 0, max = 0;
  TObject* sender = nullptr;
  void Cancel(TObject* s) {
    ++cancel;
    sender = s;
  }
  void Ok(TObject*) { ++ok; }
  void Timer(TObject*) { ++timer; }
  void Max(TObject*) { ++max; }
};

// Members are destroyed in reverse order, so the driver outlives both the scope that installs it
// and the dialog that runs messages through it.
struct ProgressDlg : ::testing::Test {
  void SetUp() override {
    TProgressDLG::SetTop(0);
    BTL::AHourGlassCursor::smDisabled = 0;
    dlg.reset(new TProgressDLG(nullptr));
  }
  void TearDown() override {
    // The dialog goes first, so the count checked next also covers a dialog that was freed while
    // still shown.
    dlg.reset();
    EXPECT_EQ(BTL::AHourGlassCursor::smDisabled, 0);
    TProgressDLG::SetTop(0);
    // Drops the captions one test loads, so that the others see the designed ones whatever the
    // test order.
    TVR_IDS::Unload();
  }
  void Prepare(int max, bool raises, const UnicodeString& text1 = u"one", const UnicodeString& text2 = u"two",
               TStrings* lines = nullptr) {
    // Cancel is shown in each test that uses this helper, and width 0 leaves the designed width
    // alone.
    dlg->Prepare(max, raises, true, u"Work", text1, text2, lines, 0);
  }
  CountingDriver driver;
  Vcl::ScopedUiDriver scope{&driver};
  std::unique_ptr<TProgressDLG> dlg;
};

TEST_F(ProgressDlg, BuiltHiddenLinesBlockAndDesignedParts) {
  EXPECT_EQ(dlg->Name(), u"ProgressDLG");
  EXPECT_EQ(dlg->ClientWidth(), 382);
  // 162 is the height with all panels and 55 that of the lines block, which the constructor hides.
  EXPECT_EQ(dlg->ClientHeight(), 162 - 55);
  EXPECT_FALSE(dlg->fPanel4->Visible());
  EXPECT_EQ(dlg->fMemo->Color(), clBtnFace);
  EXPECT_EQ(dlg->fMemo->BorderStyle(), bsNone);
  EXPECT_TRUE(dlg->fMemo->ReadOnly());
  EXPECT_FALSE(dlg->fMemo->TabStop());
  EXPECT_EQ(dlg->fProgressBar->BoundsRect(), System::Types::Bounds(8, 7, 350, 16));
  EXPECT_EQ(dlg->fBtn_Cancel->Caption(), u"Abbrechen");
  EXPECT_FALSE(dlg->fBtn_Ok->Visible());
  EXPECT_EQ(dlg->ActiveControl(), dlg->fBtn_Cancel);
  EXPECT_FALSE(dlg->fTimer->Enabled());
  EXPECT_FALSE(dlg->OnTimer || dlg->OnMaxPosition || dlg->OnUserOk || dlg->OnUserCancel);
  EXPECT_EQ(dlg->Client, nullptr);
}

// Each panel that changes visibility moves the form's height by its own height; the
// visible panels stack in their order.
TEST_F(ProgressDlg, PrepareShowsPanelsForWhatIsGiven) {
  TStringList lines;
  lines.Add(u"a");
  struct Case {
    int max;
    const char16_t* text1;
    const char16_t* text2;
    TStrings* lines;
    int height;
    int top3, top4, top5;  // -1: hidden
  } cases[] = {
      {10, u"one", u"two", nullptr, 107, 46, -1, 64},
      {0, u"", u"", nullptr, 43, -1, -1, 0},
      {10, u"one", u"", &lines, 144, -1, 46, 101},
      {0, u"", u"two", &lines, 116, 0, 18, 73},
      {10, u"one", u"two", &lines, 162, 46, 64, 119},
  };
  // One dialog goes through all rows, so each height results from changes to the row before: from
  // 107, hiding the bar and both texts gives 107 - 28 - 18 - 18 = 43. A panel counted twice would
  // show up in the later rows.
  for (const Case& c : cases) {
    dlg->Prepare(c.max, false, true, u"Work", c.text1, c.text2, c.lines, 0);
    EXPECT_EQ(dlg->Height(), c.height) << c.max << " " << c.height;
    EXPECT_EQ(dlg->fPanel1->Visible(), c.max != 0);
    EXPECT_EQ(dlg->fPanel3->Visible(), c.top3 >= 0);
    if (c.top3 >= 0) {
      EXPECT_EQ(dlg->fPanel3->Top(), c.top3);
    }
    if (c.top4 >= 0) {
      EXPECT_EQ(dlg->fPanel4->Top(), c.top4);
    }
    EXPECT_EQ(dlg->fPanel5->Top(), c.top5) << c.height;
  }
  // Three rows passed the same single line, so Prepare replaces the block's content instead of
  // adding to it.
  EXPECT_EQ(dlg->GetLines()->Count(), 1);
  dlg->SetLinesHeight(80);  // visible block: the form grows with it
  EXPECT_EQ(dlg->Height(), 162 + 25);
  // Without lines the block is hidden at its new height of 80, so the form goes from 187 back to
  // 107.
  dlg->Prepare(10, false, false, u"Work", u"one", u"two", nullptr, 420);
  EXPECT_EQ(dlg->Width(), 420);
  EXPECT_FALSE(dlg->GetShowCancel());
  EXPECT_FALSE(dlg->fPanel5->Visible());
  EXPECT_EQ(dlg->Height(), 107);  // the button row goes without changing the height
  // One visible button is enough to bring the row back.
  dlg->SetShowOk(true);
  EXPECT_TRUE(dlg->GetShowOk());
  EXPECT_TRUE(dlg->fPanel5->Visible());
}

TEST_F(ProgressDlg, ButtonsCentredInTheRow) {
  Prepare(10, false);
  // The expected values repeat the dialog's integer arithmetic, so the order of the divisions
  // matters. With a half of 190, a lone button 75 wide starts at 190 - 37 = 153; two buttons are
  // centred on the quarters and start at 95 - 37 = 58 and 285 - 37 = 248.
  const int half = dlg->fPanel5->Width() / 2 - dlg->fPanel5->BevelWidth() / 2;
  dlg->InitControls();
  EXPECT_EQ(dlg->fBtn_Cancel->Left(), half - 75 / 2);
  dlg->SetShowOk(true);
  dlg->InitControls();
  EXPECT_EQ(dlg->fBtn_Ok->Left(), half / 2 - 37);
  EXPECT_EQ(dlg->fBtn_Cancel->Left(), 3 * (half / 2) - 37);
}

TEST_F(ProgressDlg, PlacedByTheClassTop) {
  // The top has to be set before Prepare, which does the placing.
  TProgressDLG::SetTop(200);
  Prepare(10, false);
  dlg->Start(0);
  EXPECT_EQ(dlg->Position(), poDesigned);
  EXPECT_EQ(dlg->Top(), 200);
  EXPECT_EQ(dlg->Left(), Screen->Width() / 2 - dlg->Width() / 2);
  dlg->Stop();

  TProgressDLG centred(nullptr);
  TProgressDLG::SetTop(0);
  centred.Prepare(10, false, true, u"Work", u"one", u"", nullptr, 0);
  EXPECT_EQ(centred.Position(), poScreenCenter);
  centred.Start(0);
  const TRect area = Screen->DesktopRect();
  // The desktop area need not begin at 0, so its own left and top are added to the centring
  // offset.
  EXPECT_EQ(centred.Left(), area.Left + (area.Width() - centred.Width()) / 2);
  EXPECT_EQ(centred.Top(), area.Top + (area.Height() - centred.Height()) / 2);
  centred.Stop();
}

TEST_F(ProgressDlg, StartKeepsOrSetsTheMaximumStopFillsTheBar) {
  Prepare(0, false);
  EXPECT_FALSE(dlg->fPanel1->Visible());
  // Setting a maximum alone does not bring the hidden bar back, and Start(0) keeps both the 40 and
  // the hidden bar.
  dlg->SetMax(40);
  dlg->Start(0);
  EXPECT_EQ(dlg->GetMax(), 40);
  EXPECT_FALSE(dlg->fPanel1->Visible());
  EXPECT_TRUE(dlg->Visible());
  EXPECT_EQ(BTL::AHourGlassCursor::smDisabled, 1);  // the dialog tells the user itself
  // A second Start while the dialog is visible must not disable the cursors again, since the
  // single Stop below has to bring the count back to 0.
  dlg->Start(25);
  EXPECT_EQ(dlg->GetMax(), 25);
  EXPECT_TRUE(dlg->fPanel1->Visible());
  EXPECT_EQ(dlg->fPanel1->Top(), 0);  // the bar goes back above the text lines
  EXPECT_EQ(dlg->fPanel2->Top(), 28);
  dlg->IncPosition(5);
  EXPECT_EQ(dlg->GetPosition(), 5);
  dlg->Stop();
  EXPECT_EQ(dlg->GetPosition(), 25);
  EXPECT_FALSE(dlg->Visible());
  EXPECT_EQ(BTL::AHourGlassCursor::smDisabled, 0);
  dlg->Start(0);
  dlg.reset();  // freed while shown: the cursors come back all the same
}

// Cancel clicked through the window during the third step: with cancel raises that step
// throws; without, all steps run and the flag records the click.
TEST_F(ProgressDlg, CancelDuringAStepThrowsOnlyWithCancelRaises) {
  for (bool raises : {true, false}) {
    SCOPED_TRACE(raises);
    Prepare(10, raises);
    dlg->Start(0);
    // Registered after Start, so turns are counted from the first step, at one turn per
    // IncPosition. The click on turn 3 comes when the bar already stands at 3 but the third call
    // has not returned: position 3, with steps still 2.
    int id = driver.OnProcessMessages(u"ProgressDLG", 3, [](TCustomForm* f) {
      Vcl::UiDriver::Click(Vcl::UiDriver::Find(f, u"fBtn_Cancel"));
    });
    Events events;
    dlg->OnUserCancel = FPtr_ControlButtonClick(&events, &Events::Cancel);
    int steps = 0;
    try {
      for (int i = 1; i <= 10; ++i) {
        dlg->IncPosition(1);
        steps = i;
      }
    } catch (const EProgressException& e) {
      EXPECT_EQ(e, epUserCancel);
    }
    EXPECT_EQ(steps, raises ? 2 : 10);
    EXPECT_EQ(dlg->GetPosition(), raises ? 3 : 10);
    EXPECT_EQ(events.cancel, 1);
    EXPECT_EQ(events.sender, dlg.get());
    EXPECT_TRUE(dlg->getUserCancel());
    // Removed before Stop and Start run further messages, so the script cannot click again there
    // or in the next pass.
    driver.Remove(id);
    // With cancel raises the flag is still set here, yet Stop must hide the form without throwing.
    dlg->Stop();
    dlg->Start(0);
    EXPECT_FALSE(dlg->getUserCancel());  // Start clears it
    dlg->Stop();
  }
}

// Ok and the window's close box count as cancel too.
TEST_F(ProgressDlg, OkAndTheCloseBoxCountAsCancel) {
  // 0 clicks Ok, 1 closes the window, 2 calls the cancel handler directly. Only the first may fire
  // OnUserOk.
  for (int way : {0, 1, 2}) {
    SCOPED_TRACE(way);
    Prepare(10, true);
    dlg->SetShowOk(true);
    dlg->Start(0);
    // Leaves a timed move pending, ten ticks of 1, to show that a cancel also stops the timer.
    dlg->SetPositionDelayed(10, 10000, 1000);
    ASSERT_TRUE(dlg->fTimer->Enabled());
    Events events;
    dlg->OnUserOk = FPtr_ControlButtonClick(&events, &Events::Ok);
    if (way == 0) Vcl::UiDriver::Click(dlg->fBtn_Ok);
    if (way == 1) Vcl::UiDriver::CloseBySystemMenu(dlg.get());
    if (way == 2) dlg->UserCancelClick();
    EXPECT_TRUE(dlg->getUserCancel());
    EXPECT_FALSE(dlg->fTimer->Enabled());
    EXPECT_EQ(events.ok, way == 0 ? 1 : 0);
    EXPECT_THROW(dlg->ThrowIfUserCancel(), EProgressException);
    EXPECT_THROW(dlg->SetPosition(4), EProgressException);
    dlg->Stop();
  }
}

// The delayed move steps by at least 1, so it reaches its target also with fewer steps
// left than ticks; a duration below one interval moves at once.
TEST_F(ProgressDlg, DelayedMoveReachesItsTarget) {
  // The step is the distance divided by duration / interval, at least 1. 600 over 60 ticks moves
  // 10 each time; 30 over 60 would give 0, so it moves 1 and needs 30 ticks; 90 over 60 gives 1
  // and needs 90. 100 over 3 ticks moves 33, reaching 99 after three, and a fourth tick covers the
  // rest. An interval of 0 moves at once.
  struct Case {
    int from, target;
    unsigned duration, interval;
    int ticks;
  } cases[] = {
      {0, 600, 60000, 1000, 60}, {0, 30, 60000, 1000, 30}, {10, 100, 60000, 1000, 90},
      {0, 100, 3000, 1000, 4},   {0, 50, 500, 1000, 0},     {0, 50, 60000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // The maximum lies above all targets, so the bar's range never cuts a move short.
    Prepare(1000, false);
    dlg->Start(0);
    dlg->SetPosition(c.from);
    Events events;
    dlg->OnTimer = FPtr_ControlButtonClick(&events, &Events::Timer);
    dlg->SetPositionDelayed(c.target, c.duration, c.interval);
    int ticks = 0;
    // The limit ends the loop if the timer were never switched off, so the test fails instead of
    // hanging.
    while (dlg->fTimer->Enabled() && ticks < 1000) {
      EXPECT_EQ(dlg->fTimer->Interval(), c.interval);
      Vcl::UiDriver::FireTimer(dlg->fTimer);
      ++ticks;
    }
    EXPECT_EQ(dlg->GetPosition(), c.target);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(events.timer, c.ticks);
    dlg->Stop();
  }
}

TEST_F(ProgressDlg, TextsAndTheirMessageTurns) {
  Prepare(10, false);
  // Taken after Prepare, whose own text changes may already have run messages.
  const int before = driver.turns;
  dlg->SetText1(u"one");  // unchanged: no turn
  dlg->SetText(3, u"x");
  EXPECT_EQ(driver.turns, before);
  EXPECT_EQ(dlg->GetText(3), u"");
  dlg->SetText(2, u"changed");
  EXPECT_EQ(driver.turns, before + 1);
  EXPECT_EQ(dlg->GetText2(), u"changed");
  dlg->IncPositionExt(2, 1, u"first");
  EXPECT_EQ(dlg->GetText1(), u"first");
  EXPECT_EQ(dlg->GetPosition(), 2);

  struct Case {
    const char* narrow;
    const char16_t* wide;
    const char16_t* expected;
  } cases[] = {{"%d / %d", u"%d / %d", u"1000 / 2500"}, {"%s: %d", u"%s: %d", u"n: 1000"}};
  // The format's character type selects the SetText_V overload; both must give the same text.
  dlg->SetText_VA(1, "%d / %d", 1000, 2500);
  EXPECT_EQ(dlg->GetText1(), cases[0].expected);
  dlg->SetText_VA(2, cases[0].wide, 1000, 2500);
  EXPECT_EQ(dlg->GetText2(), cases[0].expected);
  dlg->SetText_VA(1, cases[1].narrow, "n", 1000);
  EXPECT_EQ(dlg->GetText1(), cases[1].expected);
  // A wide format takes its %s argument as wide text, the 8-bit format above as 8-bit text.
  dlg->SetText_VA(2, cases[1].wide, u"n", 1000);
  EXPECT_EQ(dlg->GetText2(), cases[1].expected);
  dlg->SetText_VA(1, "%d %d", 5);  // arguments that do not fit: the format itself
  EXPECT_EQ(dlg->GetText1(), u"%d %d");
  dlg->IncPositionExt_VA(1, 2, "\xe4 %d", 7);  // 8-bit text is read in the ANSI code page
  EXPECT_EQ(dlg->GetText2(), u"\u00e4 7");
}

TEST_F(ProgressDlg, MaximumEventOnEveryChangeAtOrBeyondIt) {
  Prepare(3, false);
  Events events;
  dlg->OnMaxPosition = FPtr_ControlButtonClick(&events, &Events::Max);
  dlg->SetPosition(2);
  EXPECT_EQ(events.max, 0);
  // Reaching 3, trying to go to 4 and setting 3 again each fire the event, which makes three,
  // although the bar moves only once.
  dlg->IncPosition(1);
  dlg->IncPosition(1);
  dlg->SetPosition(3);
  EXPECT_EQ(events.max, 3);
  EXPECT_EQ(dlg->GetPosition(), 3);  // the bar keeps within its range
  // These two act on the bar directly and skip PositionChanged, so the event count stays at 3.
  dlg->StepBy(-2);
  dlg->StepIt();  // the bar's own step (10) starts over past the maximum
  EXPECT_EQ(events.max, 3);
}

TEST_F(ProgressDlg, ShownWithTheRepositoryCaptions) {
  // The dialog was built in SetUp, before this load, so the English captions show that they are
  // fetched later than construction.
  ASSERT_TRUE(TVR_IDS::Load(RepositoryFolder(), u"en"));
  Prepare(10, false);
  dlg->SetShowOk(true);
  dlg->Start(0);
  EXPECT_EQ(dlg->fBtn_Cancel->Caption(), u"Cancel");
  EXPECT_EQ(dlg->fBtn_Ok->Caption(), u"OK");
  dlg->SetPosition(6);
  dlg->SetText1(u"#crRED#r done");  // text lines read markup
  // The button row's top line in the shadow colour; a red run in the first line.
  const QImage shot = dlg->QtWidget()->grab().toImage();
  int red = 0;
  // The label's top is relative to its panel, so the panel's top is added to get a position in the
  // picture of the whole form.
  const TRect line = System::Types::Bounds(dlg->fLabel1->Left(), dlg->fPanel2->Top() + dlg->fLabel1->Top(),
                                           dlg->fLabel1->Width(), dlg->fLabel1->Height());
  for (int y = line.Top; y < line.Bottom; ++y)
    for (int x = line.Left; x < line.Right; ++x) {
      const QColor c = shot.pixelColor(x, y);
      // Adds 1 for a clearly red pixel. The thresholds leave room for the blended edges of the
      // letters.
      red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
    }
  EXPECT_GT(red, 10);
  EXPECT_EQ(dlg->GetText1(), u"#crRED#r done");
  // The mask drops the alpha byte, so only the colours are compared.
  EXPECT_EQ(shot.pixelColor(100, dlg->fPanel5->Top()).rgb() & 0xFFFFFF,
            QColor(Vcl::Graphics::ToQColor(clBtnShadow)).rgb() & 0xFFFFFF);
  QxTest::TempDir tmp;
  ASSERT_TRUE(Vcl::UiDriver::Grab(dlg.get(), tmp.ufile("progress.png")));
  dlg->Stop();
}

TEST(ProgressDialogHolder, WithoutFormAnswersDefaultsAndIgnoresSetters) {
  // With false no form is made, and the calls that follow must not create one either.
  BTL::CProgressDialog none(false);
  EXPECT_EQ(none.Form(), nullptr);
  none.setMax(5);
  none.setPosition(3);
  none.setText1(u"x");
  none.setUserCancel(true);
  none.SetText_VA(1, "%d", 1);
  none.Start(4);
  // Must not throw: without a form the cancel set above was not kept anywhere.
  none.ThrowIfUserCancel();
  EXPECT_EQ(none.getMax(), 2147483647);
  EXPECT_EQ(none.getPosition(), 2147483647);
  EXPECT_EQ(none.getWidth(), 0);
  EXPECT_FALSE(none.getUserCancel());
  EXPECT_EQ(none.getText1(), u"");
  EXPECT_FALSE(none.getVisible());
  EXPECT_EQ(none.Form(), nullptr);

  BTL::CProgressDialog made;
  ASSERT_NE(made.Form(), nullptr);
  made.Prepare(8, true, true, u"Work", u"a", u"b", nullptr, 0);
  made.setPosition(3);
  made.setText2(u"two");
  EXPECT_EQ(made.getMax(), 8);
  EXPECT_EQ(made.getPosition(), 3);
  EXPECT_EQ(made.getText2(), u"two");
  made.UserCancelClick();
  EXPECT_TRUE(made.getUserCancel());
  // The click only sets the flag; the exception comes with the next step, because Prepare was
  // given cancel raises.
  EXPECT_THROW(made.IncPosition(1), EProgressException);
}

TEST(ProgressDialogGlobal, TheGlobalCreatorBuildsTheGlobalForm) {
  EXPECT_EQ(ProgressDLG, nullptr);
  gProgressDLG.CreateForm();
  ASSERT_NE(ProgressDLG, nullptr);
  // The creator and the global variable must name the same form, and Free has to null the variable
  // so that no stale pointer remains.
  EXPECT_EQ(gProgressDLG.operator->(), ProgressDLG);
  gProgressDLG.Free();
  EXPECT_EQ(ProgressDLG, nullptr);
}

}  // namespace
