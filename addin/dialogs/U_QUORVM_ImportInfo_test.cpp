/*
 * Drives the information dialog through modal runs and checks which controls each of its three
 * operations shows, what the caller gets back and when cancelling asks first. A test hands a
 * lambda to WhileModal, which runs it on the form while the modal call waits, so the lambda must
 * close the form. Answers for message boxes are queued in ui before they are needed, because the
 * box opens in the middle of the modal call. Boxes(), Modals() and ui.Pending() then tell what
 * happened.
 */
#include "addin/dialogs/U_QUORVM_ImportInfo.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <gmock/gmock.h>

#include "addin/dialogs/Qm_dlgtest.h"
#include "platform/win/Win_keys.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using Vcl::UiDriver;

class ImportInfoPage : public SmallDialogTest {
 protected:
  using Act = std::function<void(TDLG_ImportInfo*)>;
  // show goes to the dialog by reference, so the caller sees after the run whether the flag was
  // changed or left alone. The form lives only inside the run lambda, so act must copy out what is
  // checked later.
  bool WithBox(bool& show, const Act& act) {
    bool r = false;
    WhileModal<TDLG_ImportInfo>(u"TDLG_ImportInfo", act, [&] {
      AWE::GAuto_FormPtr<TDLG_ImportInfo> dlg(false);
      r = dlg->ExecuteWithDontShowAgain(u"Page text", show);
    });
    return r;
  }
};

TEST_F(ImportInfoPage, EachOperationShowsItsOwnControls) {
  struct Seen {
    bool box, ok, cancel, finish;
  };
  Seen withBox{}, nextCancel{}, finish{};
  auto look = [](Seen& s) {
    return [&s](TDLG_ImportInfo* f) {
      s = {f->fCB_DontShowAgain->Visible(), f->fcxBtn_OK->Visible(), f->fcxBtn_Cancel->Visible(),
           f->fcxBtn_Finish->Visible()};
      UiDriver::CloseModal(f, mrOk);
    };
  };
  // One form for all three kinds, the last one first: each operation sets every control anew.
  ui.OnModal(u"TDLG_ImportInfo", [&](TCustomForm* f) {
    auto* p = static_cast<TDLG_ImportInfo*>(f);
    // Modals() is still 0 when the hook runs for the first form, so the count tells which
    // operation is showing. The order here must match the three calls below: ShowFinish,
    // ExecuteWithDontShowAgain, ExecuteNextCancel.
    Seen& s = Modals() == 0 ? finish : Modals() == 1 ? withBox : nextCancel;
    look(s)(p);
  });
  AWE::GAuto_FormPtr<TDLG_ImportInfo> dlg(false);
  dlg->ShowFinish(u"Done.");
  bool show = true;
  EXPECT_TRUE(dlg->ExecuteWithDontShowAgain(u"Intro", show));
  EXPECT_TRUE(dlg->ExecuteNextCancel(u"Question"));
  EXPECT_TRUE(finish.finish && !finish.ok && !finish.cancel && !finish.box);
  EXPECT_TRUE(withBox.box && withBox.ok && withBox.cancel && !withBox.finish);
  EXPECT_TRUE(!nextCancel.box && nextCancel.ok && nextCancel.cancel && !nextCancel.finish);
  EXPECT_EQ(Text(dlg->Caption()), T(700020144) + "QUORVATIX M");
  EXPECT_EQ(Text(dlg->fcxBtn_OK->Caption()), T(700020131));
  EXPECT_EQ(Text(dlg->fcxBtn_Finish->Caption()), "&Fertigstellen");
  EXPECT_EQ(Text(dlg->fcxBtn_Cancel->Caption()), "Cancel");
  EXPECT_EQ(Text(dlg->fCB_DontShowAgain->Caption()), T(700020145));
}

// What the user does on the page with the box; what comes back.
struct BoxCase {
  const char* what;
  bool showIn;
  bool tick;        // the box's state the user leaves (before pressing)
  int press;        // 0 Next (click), 1 Enter, 2 Cancel (click), 3 Esc, 4 the window's close box
  bool warn;        // qh.ini asks before cancelling (answered Yes)
  bool result;
  bool showOut;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.what; }

class ImportInfoBox : public ImportInfoPage, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ImportInfoBox, NextReportsTheBoxAndCancelLeavesTheFlag) {
  const BoxCase& c = GetParam();
  WarnAfterCancel(c.warn);
  if (c.warn) ui.Push(mrYes);
  bool show = c.showIn;
  bool tickedAtStart = false;
  const bool r = WithBox(show, [&](TDLG_ImportInfo* f) {
    tickedAtStart = f->fCB_DontShowAgain->Checked();
    UiDriver::Check(f->fCB_DontShowAgain, c.tick);
    switch (c.press) {
      case 0: UiDriver::Click(f->fcxBtn_OK); break;
      case 1: UiDriver::PressKey(f, VK_RETURN); break;
      case 2: UiDriver::Click(f->fcxBtn_Cancel); break;
      case 3: UiDriver::PressKey(f, VK_ESCAPE); break;
      default: UiDriver::CloseBySystemMenu(f); break;
    }
  });
  // The box shows the opposite of the flag: show true opens it unticked, show false ticked.
  EXPECT_EQ(tickedAtStart, !c.showIn);
  EXPECT_EQ(r, c.result);
  EXPECT_EQ(show, c.showOut);
  // Only the Cancel button and Esc ask. For the close box with the warning on, no question appears
  // and the queued Yes stays behind, so Pending() is 1.
  const bool asked = c.warn && (c.press == 2 || c.press == 3);
  EXPECT_EQ(Boxes().size(), asked ? 1u : 0u);
  EXPECT_EQ(ui.Pending(), c.warn && !asked ? 1u : 0u);
}

// After Next or Enter showOut is the opposite of tick; after a cancel it equals showIn, whatever
// was ticked.
const BoxCase kBoxCases[] = {
    {"ticked, Next", true, true, 0, false, true, false},
    {"unticked, Enter", false, false, 1, false, true, true},
    {"left as shown, Next", false, true, 0, false, true, false},
    {"ticked, Cancel", true, true, 2, false, false, true},
    {"ticked, Esc after the warning", true, true, 3, true, false, true},
    {"close box: no warning", false, false, 4, true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, ImportInfoBox, ::testing::ValuesIn(kBoxCases));

TEST_F(ImportInfoPage, NoToTheWarningKeepsThePageOpen) {
  WarnAfterCancel(true);
  ui.Push(mrNo);
  bool stayed = false;
  bool r = true;
  WhileModal<TDLG_ImportInfo>(
      u"TDLG_ImportInfo",
      [&](TDLG_ImportInfo* f) {
        UiDriver::Click(f->fcxBtn_Cancel);
        // mrNone means the modal loop goes on after the No; the Enter that follows is needed to
        // end it.
        stayed = f->ModalResult() == mrNone;
        UiDriver::PressKey(f, VK_RETURN);
      },
      [&] {
        AWE::GAuto_FormPtr<TDLG_ImportInfo> dlg(false);
        r = dlg->ExecuteNextCancel(u"Question");
      });
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(r);
  EXPECT_THAT(Boxes(), ElementsAre(T(300001100)));
}

TEST_F(ImportInfoPage, FinishClosesWithEnterAndALongTextScrollsInTheDisabledBox) {
  std::string page = "All data were sent.";
  // Makes 41 lines in all, more than the box can show, which the scroll check relies on.
  for (int i = 1; i <= 40; ++i) page += "\r\nStep " + std::to_string(i) + " done.";
  std::string text;
  bool scrolls = false;
  WhileModal<TDLG_ImportInfo>(
      u"TDLG_ImportInfo",
      [&](TDLG_ImportInfo* f) {
        text = Text(f->fRE_Info->Text());
        EXPECT_FALSE(f->fRE_Info->Enabled());
        auto* area = static_cast<QAbstractScrollArea*>(f->fRE_Info->QtWidget());
        QScrollBar* bar = area->verticalScrollBar();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // Qt disables children along with their parent, so an enabled bar with a value above 0
        // shows that the text can still be scrolled although the control reports itself disabled.
        scrolls = bar->isEnabled() && bar->value() > 0;
        UiDriver::PressKey(f, VK_F1);
        GrabForm(f, "importinfo_finish");
        UiDriver::PressKey(f, VK_RETURN);
      },
      [&] {
        AWE::GAuto_FormPtr<TDLG_ImportInfo> dlg(false);
        dlg->ShowFinish(InstallTree::Unicode(page));
      });
  EXPECT_EQ(text, page);
  EXPECT_TRUE(scrolls);
  EXPECT_THAT(addIn->HelpContexts, ElementsAre(0));
  ASSERT_EQ(Modals(), 1);
  EXPECT_EQ(ui.Unanswered(), 0);
}

}  // namespace
