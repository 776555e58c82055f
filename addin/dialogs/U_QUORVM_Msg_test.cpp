/*
 * Checks two small import dialogs: the question with its answer codes, texts and help, and the
 * list form with its memo text. Ask and Show each run one dialog modally while a lambda presses a
 * button, and hand back the answer or the memo's text.
 */
#include "addin/dialogs/U_QUORVM_Msg.h"

#include <gmock/gmock.h>

#include "addin/dialogs/Qm_dlgtest.h"
#include "addin/dialogs/U_QUORVM_Info.h"
#include "platform/win/Win_keys.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using Vcl::UiDriver;

class NewOrExtend : public SmallDialogTest {
 protected:
  int Ask(const std::function<void(TDLG_Msg*)>& act) {
    // -2 is not a value that Execute returns, so a run that never got as far as its answer would
    // show.
    int answer = -2;
    WhileModal<TDLG_Msg>(u"TDLG_Msg", act, [&] {
      AWE::GAuto_FormPtr<TDLG_Msg> dlg(false);
      answer = dlg->Execute();
    });
    return answer;
  }
};

TEST_F(NewOrExtend, TheButtonGivesTheAnswerAndAnyOtherCloseGivesMinusOne) {
  EXPECT_EQ(Ask([](TDLG_Msg* f) { UiDriver::Click(f->fB_NewTest); }), 0);
  EXPECT_EQ(Ask([](TDLG_Msg* f) { UiDriver::Click(f->fB_OldTest); }), 1);
  EXPECT_EQ(Ask([](TDLG_Msg* f) { UiDriver::CloseBySystemMenu(f); }), -1);
  // An answer once given does not stick to the next question on the same form.
  AWE::GAuto_FormPtr<TDLG_Msg> dlg(false);
  int first = -2, second = -2;
  const int id = ui.OnModal(u"TDLG_Msg", [&](TCustomForm* f) {
    auto* m = static_cast<TDLG_Msg*>(f);
    // first still holds -2 while the first Execute is running, which is how the hook tells the
    // runs apart: the first clicks the new-test button, the second closes the window.
    if (first == -2)
      UiDriver::Click(m->fB_NewTest);
    else
      UiDriver::CloseBySystemMenu(m);
  });
  first = dlg->Execute();
  second = dlg->Execute();
  ui.Remove(id);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, -1);
}

TEST_F(NewOrExtend, FormHasItsCaptionTextsHelpAndNoBorderIcons) {
  Ask([&](TDLG_Msg* f) {
    EXPECT_EQ(Text(f->Caption()), "QUORVATIX M");
    EXPECT_EQ(Text(f->fL_which->Caption()), T(700020164));
    EXPECT_EQ(Text(f->fB_NewTest->Caption()), T(700020165));
    EXPECT_EQ(Text(f->fB_OldTest->Caption()), T(700020166));
    EXPECT_EQ(f->HelpContext(), 112000);
    // Only the extension is compared, since the file name comes from the add-in.
    EXPECT_EQ(Text(ExtractFileExt(f->HelpFile())), ".chm");
    EXPECT_TRUE(f->BorderIcons().Empty());
    EXPECT_EQ(f->ClientWidth(), 270);
    UiDriver::PressKey(f, VK_F1);
    GrabForm(f, "msg");
    UiDriver::Click(f->fB_OldTest);
  });
  EXPECT_THAT(addIn->HelpContexts, ElementsAre(0));
}

class SummaryList : public SmallDialogTest {
 protected:
  std::string Show(TDLG_Info* dlg, std::vector<UnicodeString> texts, bool grab = false) {
    std::string memo;
    WhileModal<TDLG_Info>(
        u"TDLG_Info",
        [&](TDLG_Info* f) {
          memo = Text(f->fMemo->Text());
          if (grab) GrabForm(f, "info");
          UiDriver::Click(f->fB_Ok);
        },
        [&] { dlg->ShowTexts(std::move(texts)); });
    return memo;
  }
};

TEST_F(SummaryList, TheHeadLineComesFirstAndEachCallShowsOnlyItsOwnList) {
  AWE::GAuto_FormPtr<TDLG_Info> dlg(false);
  const std::string head = T(300030050);
  // An empty list still shows the head line, with no line break after it.
  EXPECT_EQ(Show(dlg, {}), head);
  EXPECT_EQ(Show(dlg, {u"Installation 4711: new", u"Test 12: extended"}, true),
            head + "\r\nInstallation 4711: new\r\nTest 12: extended");
  // The two lines of the call before must be gone from the reused form.
  EXPECT_EQ(Show(dlg, {u"Report 3"}), head + "\r\nReport 3");
  EXPECT_TRUE(dlg->fMemo->ReadOnly());
  EXPECT_EQ(Text(dlg->Caption()), "Information");
  EXPECT_EQ(ui.Unanswered(), 0);
}

}  // namespace
