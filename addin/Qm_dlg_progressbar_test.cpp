#include "addin/Qm_dlg_progressbar.h"

#include <gtest/gtest.h>

#include "addin/Qm_i18n.h"
#include "addin/Qm_testhost.h"
#include "platform/rtl/Rtl_clock.h"
#include "platform/win/Win_keys.h"

namespace {

using namespace QxTest;

class ProgressBar : public AddInShellTest {
 protected:
  void SetUp() override {
    Start();
    dlg = std::make_unique<AWE::GAuto_FormPtr<TDLG_PROGRESSBAR>>(false);
    dlg->CreateForm();
  }
  void TearDown() override {
    if (TDLG_PROGRESSBAR* f = Dlg()) f->Stop();
    dlg.reset();
    Stop();
  }
  TDLG_PROGRESSBAR* Dlg() { return static_cast<TDLG_PROGRESSBAR*>(dlg->getForm()); }
  static std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }

  std::unique_ptr<AWE::GAuto_FormPtr<TDLG_PROGRESSBAR>> dlg;
};

TEST_F(ProgressBar, TheAddInsCaptionsSurviveShowing) {
  TDLG_PROGRESSBAR* f = Dlg();
  f->PrepareReadTester(10);
  f->Start();
  EXPECT_EQ(Text(f->fBtn_Cancel->Caption()), "Cancel");
  EXPECT_EQ(Text(f->fBtn_Ok->Caption()), "Finish");
  EXPECT_EQ(Text(f->Caption()), "QUORVATIX M");
  EXPECT_EQ(Text(f->GetText1()), T(QUORV_M::kIDS_ProgressReadTester));
  EXPECT_TRUE(f->Visible());
}

TEST_F(ProgressBar, StepBelowThreeQuartersStopsAtThreeQuarters) {
  const struct {
    int max, stops;
  } cases[] = {{100, 75}, {3, 2}, {4, 3}, {1, 0}};
  TDLG_PROGRESSBAR* f = Dlg();
  for (const auto& c : cases) {
    f->PrepareReadTester(c.max);
    f->Start();
    for (int i = 0; i < c.max + 5; ++i) f->StepBelowThreeQuarters();
    EXPECT_EQ(f->GetPosition(), c.stops) << c.max;
  }
}

TEST_F(ProgressBar, CancelRaisesAtTheNextCheckingStepOnly) {
  TDLG_PROGRESSBAR* f = Dlg();
  f->PrepareDetectTester();
  f->Start();
  f->Step();
  ASSERT_EQ(f->GetPosition(), 1);
  Vcl::UiDriver::Click(f->fBtn_Cancel);
  EXPECT_TRUE(f->getUserCancel());
  EXPECT_NO_THROW(f->StepNoCancel());
  EXPECT_NO_THROW(f->SetPositionNoCancel(5));
  EXPECT_THROW(f->Step(), EProgressException);
  EXPECT_THROW(f->StepBelowThreeQuarters(), EProgressException);
  // The timer steps; after a cancel it only stops, the operation's next step raises.
  f->fTimer->SetEnabled(true);
  EXPECT_NO_THROW(Vcl::UiDriver::FireTimer(f->fTimer));
  EXPECT_FALSE(f->fTimer->Enabled());
  // A new preset and start clear the cancel.
  f->PrepareReadTester(10);
  f->Start();
  EXPECT_NO_THROW(f->Step());
  Vcl::UiDriver::FireTimer(f->fTimer);
  EXPECT_EQ(f->GetPosition(), 2);
}

// Counts message loop runs and presses Cancel at the run given.
class CProgressBarCountingDriver : public Vcl::ScriptedUiDriver {
 public:
  void ProcessMessages() override {
    ScriptedUiDriver::ProcessMessages();
    ++runs;
    if (form && runs == cancelAtRun) Click(form->fBtn_Cancel);
  }
  TDLG_PROGRESSBAR* form = nullptr;
  int runs = 0;
  int cancelAtRun = -1;
};

TEST_F(ProgressBar, StepsCountEveryStepButRunMessagesAtMostEvery15Ms) {
  CProgressBarCountingDriver driver;
  Vcl::ScopedUiDriver scope(&driver);
  System::Clock::SetManualClock(1000);
  TDLG_PROGRESSBAR* f = Dlg();
  f->PrepareReadTester(100);
  f->Start();
  const int base = driver.runs;
  f->Step();  // the first step after Start always runs them
  EXPECT_EQ(driver.runs, base + 1);
  for (int i = 0; i < 10; ++i) f->Step();
  System::Clock::AdvanceManualClock(14);
  f->Step();
  EXPECT_EQ(driver.runs, base + 1);
  EXPECT_EQ(f->GetPosition(), 12);
  System::Clock::AdvanceManualClock(1);
  f->Step();
  EXPECT_EQ(driver.runs, base + 2);
  System::Clock::AdvanceManualClock(40);  // a long pause runs them once, not once per 15 ms
  f->Step();
  f->Step();
  EXPECT_EQ(driver.runs, base + 3);
  EXPECT_EQ(f->GetPosition(), 15);

  // A Cancel pressed while messages run raises at that very step; the steps before pass.
  f->PrepareReadTester(100);
  f->Start();
  driver.form = f;
  driver.cancelAtRun = driver.runs + 2;
  EXPECT_NO_THROW(f->Step());
  for (int i = 0; i < 5; ++i) EXPECT_NO_THROW(f->Step());
  System::Clock::AdvanceManualClock(15);
  EXPECT_THROW(f->Step(), EProgressException);
  EXPECT_EQ(f->GetPosition(), 7);
  System::Clock::ResumeClock();
}

TEST_F(ProgressBar, F1OpensTheAddInsHelpWithoutContext) {
  TDLG_PROGRESSBAR* f = Dlg();
  f->PrepareReadTester(10);
  f->Start();
  Vcl::UiDriver::PressKey(f, VK_F2);
  EXPECT_TRUE(addIn->HelpContexts.empty());
  Vcl::UiDriver::PressKey(f, VK_F1);
  EXPECT_EQ(addIn->HelpContexts, std::vector<int>{0});
}

TEST_F(ProgressBar, PresetsShowTheSecondLineOnlyWhereTheyAsk) {
  TDLG_PROGRESSBAR* f = Dlg();
  f->PrepareDetectTester();
  EXPECT_TRUE(f->fPanel3->Visible());
  EXPECT_EQ(f->GetMax(), 20);
  const int detectHeight = f->Height();
  f->PrepareExport(7);
  EXPECT_FALSE(f->fPanel3->Visible());
  EXPECT_EQ(f->Height(), detectHeight - f->fPanel3->Height());
  EXPECT_EQ(Text(f->GetText1()), T(QUORV_M::kIDS_ProgressExportInstallation));

  f->SetInfoText(u"Circuit 3");
  f->FLabel3->SetCaption(u"3 / 7");
  f->PrepareDatabaseImport(50);
  f->Start();
  EXPECT_TRUE(f->fPanel3->Visible());
  EXPECT_EQ(f->Height(), 140);
  EXPECT_EQ(f->GetMax(), 50);
  EXPECT_EQ(Text(f->GetText1()), T(QUORV_M::kIDS_ProgressWriteDatabase));
  EXPECT_EQ(Text(f->fLabel2->Caption()), "");
  EXPECT_EQ(Text(f->FLabel3->Caption()), "");
  f->SetInfoText(u"Circuit 3");
  f->FLabel3->SetCaption(u"3 / 50");
  for (int i = 0; i < 20; ++i) f->Step();
  EXPECT_TRUE(Vcl::UiDriver::Grab(f, tree.tmp().ufile("progressbar.png")));
}

}  // namespace
