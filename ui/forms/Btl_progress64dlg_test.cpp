/*
 * Tests of the 64-bit progress dialog and its holder. They cover the designed layout, the scaling
 * of large numbers onto the bar, the life of the cancel flag across runs, the modulo stepping, and
 * the holder's answers with and without a form. Most read the real progress bar next to
 * getPosition, because the two differ by design once a maximum is scaled or steps are skipped.
 */
#include "ui/forms/Btl_progress64dlg.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Counter {
  int max = 0;
  void Max(TObject*) { ++max; }
};

struct Progress64 : ::testing::Test {
  // Each test gets a new dialog without owner, so the unique_ptr alone frees it.
  void SetUp() override { dlg.reset(new TProgress64DLG(nullptr)); }
  void TearDown() override { dlg.reset(); }
  std::unique_ptr<TProgress64DLG> dlg;
};

TEST_F(Progress64, DesignedParts) {
  EXPECT_EQ(dlg->Name(), u"Progress64DLG");
  EXPECT_EQ(dlg->ClientWidth(), 394);
  EXPECT_EQ(dlg->ClientHeight(), 162 - 48);
  EXPECT_EQ(dlg->fProgressBar->Width(), 378);
  EXPECT_EQ(dlg->fBtn_Cancel->Left(), 259);
  EXPECT_EQ(dlg->Panel1->Parent(), dlg->fPanel4);
  EXPECT_EQ(dlg->Bevel1->Shape(), bsTopLine);
  EXPECT_EQ(dlg->getMax(), 100);
  EXPECT_EQ(dlg->getPosition(), 0);
}

// Beyond 32 bits the bar shows position * 1000 / scale, at most 2147483647.
TEST_F(Progress64, ScalesLargeNumbersOntoTheBar) {
  struct Case {
    __int64 max, position;
    __int64 scale;
    int barMax, bar;
  } cases[] = {
      {5000000000LL, 2500000000LL, 2328, 2147483647, 1073883161},
      {5000000000LL, 5000000000LL, 2328, 2147483647, 2147483647},  // 2147766323 clamped
      {1000, 10, 0, 1000, 10},
      {2147483647, 2147483647, 0, 2147483647, 2147483647},
      {9223372036854775807LL, 9223372036854775807LL, 4294967298000LL, 2147483647, 2147483647},
      {9223372036854775807LL, 4611686018427387904LL, 4294967298000LL, 2147483647, 1073741823},
  };
  // One dialog serves all rows, so the third also shows that a small maximum returns the scale to
  // 0 after a large one. In the last row half of the 64-bit maximum gives 1073741823.5 on the bar,
  // cut to 1073741823.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    dlg->setMax(c.max);
    dlg->setPosition(c.position);
    EXPECT_EQ(dlg->getScale(), c.scale);
    EXPECT_EQ(dlg->fProgressBar->Max(), c.barMax);
    EXPECT_EQ(dlg->fProgressBar->Position(), c.bar);
    EXPECT_EQ(dlg->getPosition(), c.position);
  }
}

// The first position step of Prepare and Start still sees the last run's cancel.
TEST_F(Progress64, CancelledRunBlocksPrepareAndStartUntilCleared) {
  dlg->Prepare(100, true, true, u"Work", u"one", u"", nullptr, 0);
  dlg->Start(0);
  dlg->IncPosition(1);
  // Only sets the flag; the exception waits for the next position step.
  dlg->UserCancelClick();
  EXPECT_THROW(dlg->IncPosition(1), EProgressException);
  // Must not throw although the flag is set, because Stop makes no position step.
  dlg->Stop();
  EXPECT_THROW(dlg->Prepare(100, true, true, u"Work", u"one", u"", nullptr, 0), EProgressException);
  EXPECT_THROW(dlg->Start(10), EProgressException);
  dlg->setUserCancel(false);
  dlg->Prepare(100, true, true, u"Work", u"one", u"", nullptr, 0);
  dlg->Start(0);
  dlg->IncPosition(1);
  EXPECT_FALSE(dlg->getUserCancel());
  dlg->Stop();
  // Without cancel raises the flag is only recorded.
  dlg->Prepare(100, false, true, u"Work", u"one", u"", nullptr, 0);
  // Needs the cancel button asked for in Prepare, since the system menu comes and goes with it.
  Vcl::UiDriver::CloseBySystemMenu(dlg.get());
  EXPECT_TRUE(dlg->getUserCancel());
  dlg->IncPosition(1);
}

TEST_F(Progress64, StepsMaximumEventAndModulo) {
  Counter counter;
  dlg->OnMaxPosition = FPtr_ControlButtonClick(&counter, &Counter::Max);
  dlg->setMax(5);
  dlg->setPosition(4);
  dlg->IncPosition(1);  // at the maximum: once in setPosition, once after it
  EXPECT_EQ(counter.max, 2);
  dlg->OnMaxPosition = nullptr;

  struct Case {
    __int64 max;
    int modulo;
    int calls, trues;
    int barAfter;  // the bar follows at the position steps only
  } cases[] = {
      {500, 100, 7, 7, 7},        // modulo * 10 above the maximum: one by one
      {10000, 100, 250, 2, 200},  // counts, a position step at each multiple
      {10000, 0, 3, 3, 3},        // below 1 counts as 1
      {10000, -5, 3, 3, 3},
  };
  // In the second row the steps fall at 100 and 200: two true answers, a position of 250 and a bar
  // still at 200. A modulo of 0 or -5 takes the counting path too, as 1 * 10 is below 10000, but
  // every position is a multiple of 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modulo);
    dlg->setMax(c.max);
    dlg->setPosition(0);
    int trues = 0;
    for (int i = 0; i < c.calls; ++i) trues += dlg->IncPositionModulo(c.modulo);
    EXPECT_EQ(trues, c.trues);
    EXPECT_EQ(dlg->getPosition(), c.calls);
    EXPECT_EQ(dlg->fProgressBar->Position(), c.barAfter);
  }
  dlg->Stop();
  EXPECT_EQ(dlg->fProgressBar->Position(), dlg->fProgressBar->Max());
}

TEST_F(Progress64, CancelButtonAndCloseBoxGoTogether) {
  Application->SetTitle(u"The Program");
  // A plain string picks the overload that fills the memo from text; the line break makes two
  // lines.
  dlg->Prepare(10, false, false, u"", u"one", u"two", u"l1\r\nl2", 0);
  EXPECT_EQ(dlg->Caption(), u"The Program");
  EXPECT_FALSE(dlg->getShowCancel());
  EXPECT_FALSE(dlg->BorderIcons().Contains(biSystemMenu));
  EXPECT_TRUE(dlg->fPanel4->Visible());
  EXPECT_EQ(dlg->getLines()->Count(), 2);
  EXPECT_EQ(dlg->Height(), 162);
  dlg->setShowCancel(true);
  dlg->Start(0);
  dlg->Stop();
  EXPECT_TRUE(dlg->getShowCancel());
  EXPECT_TRUE(dlg->BorderIcons().Contains(biSystemMenu));
  // An empty string for the lines hides the block that the first Prepare had shown.
  dlg->Prepare(10, false, true, u"Caption", u"one", u"", u"", 0);
  EXPECT_EQ(dlg->Caption(), u"Caption");
  EXPECT_FALSE(dlg->fPanel4->Visible());
  dlg->setText2(u"x");
  dlg->SetText_VA(1, u"%lld of %lld", 3LL, 5000000000LL);
  EXPECT_EQ(dlg->getText(1), u"3 of 5000000000");
  EXPECT_EQ(dlg->getText(3), u"");
}

TEST(Progress64Holder, WithoutFormAnswersDefaults) {
  BTL::CProgress64Dialog none(false);
  // Without a form the setters do nothing, and the values are not kept for the getters below.
  none.setMax(5);
  none.setPosition(2);
  EXPECT_EQ(none.getMax(), 2147483647);
  EXPECT_EQ(none.getPosition(), 9223372036854775807LL);
  EXPECT_FALSE(none.IncPositionModulo(1));
  EXPECT_FALSE(none.getUserCancel());
  EXPECT_EQ(none.Form(), nullptr);

  BTL::CProgress64Dialog made;
  made.Prepare(5000000000LL, false, true, u"Work", u"a", u"", nullptr, 0);
  made.setPosition(2500000000LL);
  EXPECT_EQ(made.getPosition(), 2500000000LL);
  EXPECT_TRUE(made.IncPositionModulo(1));
  // The position is now 2500000001, but one unit is less than a bar unit at scale 2328, so the bar
  // reads the same as for 2500000000.
  EXPECT_EQ(made.Form()->fProgressBar->Position(), 1073883161);

  // The creator fills the global pointer it was built with.
  gProgress64DLG.CreateForm();
  EXPECT_NE(Progress64DLG, nullptr);
  gProgress64DLG.Free();
}

}  // namespace
