/*
 * Drives the two small export dialogs through modal runs: one callback acts on the open form, the
 * other calls Execute, and most results are checked once both have ended. The tree question gets a
 * table of cases and a test of its texts, help key and closing. The scope question is asked three
 * times against one settings file, so each run builds on what the run before stored.
 */
#include "addin/dialogs/U_QUORVM_ChoiseForExport.h"

#include <gmock/gmock.h>

#include "addin/dialogs/Qm_dlgtest.h"
#include "addin/dialogs/U_QUORVM_ExportChoice.h"
#include "platform/win/Win_keys.h"
#include "testsupport/ConfigParser.h"

namespace {

using namespace QxTest;
using ::testing::HasSubstr;
using Vcl::UiDriver;

// Clicks with the mouse instead of setting ItemIndex, so the group's own click handling takes
// part. The point is 4 pixels inside the left edge at half height: Top 20 and Bottom 40 give y =
// 30.
void Pick(TRadioGroup* group, int index) {
  const TRect r = group->ItemRect(index);
  UiDriver::ClickAt(group, r.Left + 4, (r.Top + r.Bottom) / 2);
}

class ExportTreeChoice : public SmallDialogTest {};

struct TreeCase {
  const char* what;
  int itemIn;
  int pick;   // -1: none
  bool ok;
  int ticked;  // ticked when shown
  bool result;
  int itemOut;
};
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.what; }

class ExportTreeCases : public ExportTreeChoice, public ::testing::WithParamInterface<TreeCase> {};

// In the Cancel row, item 1 goes in, 2 is picked and Cancel pressed: Execute returns false and
// item is still 1, although the group last showed 2.
TEST_P(ExportTreeCases, OkGivesTheTickedItemCancelLeavesIt) {
  const TreeCase& c = GetParam();
  int item = c.itemIn;
  // A value no row expects, so a callback that did not run shows up as a mismatch; -1 would pass
  // for "no tick".
  int ticked = -2;
  bool r = false;
  WhileModal<TDLG_ChoiseForExport>(
      u"TDLG_ChoiseForExport",
      [&](TDLG_ChoiseForExport* f) {
        ticked = f->fRG_ChoisForExport->ItemIndex();
        if (c.pick >= 0) Pick(f->fRG_ChoisForExport, c.pick);
        UiDriver::Click(c.ok ? f->fB_Ok : f->fB_Cancel);
      },
      [&] {
        AWE::GAuto_FormPtr<TDLG_ChoiseForExport> dlg(false);
        r = dlg->Execute(item);
      });
  EXPECT_EQ(ticked, c.ticked);
  EXPECT_EQ(r, c.result);
  EXPECT_EQ(item, c.itemOut);
}

const TreeCase kTreeCases[] = {
    {"first time, OK without ticking", -1, -1, true, -1, true, -1},
    {"preselected, Cancel", 1, 2, false, 1, false, 1},
    {"both trees ticked", -1, 2, true, -1, true, 2},
    {"preselected, another ticked", 2, 0, true, 2, true, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, ExportTreeCases, ::testing::ValuesIn(kTreeCases));

TEST_F(ExportTreeChoice, FormShowsItsTextsAndTheHelpKey) {
  int item = 0;
  WhileModal<TDLG_ChoiseForExport>(
      u"TDLG_ChoiseForExport",
      [&](TDLG_ChoiseForExport* f) {
        EXPECT_EQ(Text(f->Caption()), T(700020126));
        EXPECT_EQ(Text(f->fRE_Info->Text()), T(700020127));
        ASSERT_EQ(f->fRG_ChoisForExport->Items()->Count(), 3);
        // Relies on the item texts having consecutive ids, 700020128 to 700020130, in display
        // order.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(f->fRG_ChoisForExport->Items()->Strings(i)), T(700020128 + i));
        EXPECT_EQ(Text(f->fB_Ok->Caption()), T(300030125));
        EXPECT_EQ(Text(f->fRG_ChoisForExport->Caption()), "");
        UiDriver::PressKey(f, VK_F1);
        GrabForm(f, "choiseforexport");
        // Leaves the form without pressing either button; Execute must take that as a refusal.
        UiDriver::CloseBySystemMenu(f);
      },
      [&] {
        AWE::GAuto_FormPtr<TDLG_ChoiseForExport> dlg(false);
        EXPECT_FALSE(dlg->Execute(item));
      });
  EXPECT_EQ(item, 0);
  EXPECT_EQ(addIn->HelpContexts, std::vector<int>{0});
}

class ExportScope : public SmallDialogTest {
 protected:
  static constexpr const char* kIni = "Suite/UserData/Ini/quorvatix_m.ini";
  // Raw bytes, so that the line ends count in the comparisons too.
  std::string Ini() const { return ReadBytes(tree.tmp().file(kIni)); }
  // The scope dialog: which item was ticked when it came up, then act.
  bool Run(int& scope, int& ticked, const std::function<void(TTDLG_ExportChoice*)>& act) {
    bool r = false;
    WhileModal<TTDLG_ExportChoice>(
        u"TTDLG_ExportChoice",
        [&](TTDLG_ExportChoice* f) {
          ticked = f->fRG_ExportChoice->ItemIndex();
          act(f);
        },
        [&] {
          AWE::GAuto_FormPtr<TTDLG_ExportChoice> dlg(false);
          r = dlg->Execute(scope);
        });
    return r;
  }
};

TEST_F(ExportScope, TheAnswerIsStoredAndTickedTheNextTime) {
  int scope = -5, ticked = -2;
  ASSERT_TRUE(Run(scope, ticked, [](TTDLG_ExportChoice* f) {
    Pick(f->fRG_ExportChoice, 1);
    UiDriver::PressKey(f, VK_RETURN);
  }));
  EXPECT_EQ(ticked, 0) << "first use: only RCDs";
  EXPECT_EQ(scope, 1);
  // The stored flag runs opposite to the index: item 1 is written as 0, and item 0 as 1.
  EXPECT_THAT(Ini(), HasSubstr("\r\nChoice export only RCD or Distributor=0\r\n"));
  const auto parsed = ReadWithConfigParser(tree.tmp().file(kIni), "cp1252");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->at("SPECIFIC").at("Choice export only RCD or Distributor"), "0");

  // Esc: false, scope and file untouched.
  const std::string before = Ini();
  // Scope holds 1 from the first run; resetting it to a value no item has exposes any assignment
  // made on Esc.
  scope = -5;
  EXPECT_FALSE(Run(scope, ticked, [](TTDLG_ExportChoice* f) {
    Pick(f->fRG_ExportChoice, 0);
    UiDriver::PressKey(f, VK_ESCAPE);
  }));
  EXPECT_EQ(ticked, 1);
  EXPECT_EQ(scope, -5);
  EXPECT_EQ(Ini(), before);

  ASSERT_TRUE(Run(scope, ticked, [&](TTDLG_ExportChoice* f) {
    EXPECT_EQ(Text(f->Caption()), T(700020133));
    EXPECT_EQ(Text(f->Label1->Caption()), T(700020248));
    EXPECT_EQ(Text(f->fRG_ExportChoice->Items()->Strings(0)), T(700020134));
    EXPECT_EQ(Text(f->fRG_ExportChoice->Items()->Strings(1)), T(700020135));
    EXPECT_TRUE(f->BorderIcons().Empty());
    GrabForm(f, "exportchoice");
    Pick(f->fRG_ExportChoice, 0);
    UiDriver::Click(f->fB_OK);
  }));
  EXPECT_EQ(scope, 0);
  EXPECT_THAT(Ini(), HasSubstr("\r\nChoice export only RCD or Distributor=1\r\n"));
}

}  // namespace
