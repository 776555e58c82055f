/*
 * Drives the filter dialog through simulated clicks, keys and menu commands and checks the rows,
 * texts, message boxes and returned selection in both modes. The fixture offers three buildings,
 * and Run executes the dialog on them while a callback plays the user. Both offered and chosen
 * live in the fixture, so a test that runs the dialog more than once has to reset chosen itself.
 * Expected texts are looked up by id instead of being written out.
 */
#include "addin/dialogs/U_QUORVM_Filter.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_testhost.h"
#include "host/awu/Awe_formcreator.h"
#include "platform/win/Win_keys.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using QUORV_M::CFilterObject;
using QUORV_M::CFilterObjects;
using Vcl::UiDriver;

CFilterObject Building(const char* customerTxt, const char* customerId, const char* buildingTxt,
                       const char* buildingId, bool imported = false) {
  CFilterObject f;
  f.customer.txt = customerTxt;
  f.customer.id = customerId;
  f.building.txt = buildingTxt;
  f.building.id = buildingId;
  f.imported = imported;
  return f;
}

// Holds the input and output of Execute together with the helpers that act on the open dialog. The
// static helpers need only the form pointer and are meant to be called inside the callback given
// to Run.
class FilterDialog : public AddInShellTest {
 protected:
  void SetUp() override {
    Start();
    // Two buildings share a customer, so their captions differ only in the building part.
    offered.objects = {Building("Miller", "C1", "Hall", "B1"), Building("Miller", "C1", "Shop", "B2"),
                       Building("Baker", "C9", "Depot", "B3")};
  }
  static std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }
  // Has to be called before Run, because the option is looked up when Cancel is clicked.
  void WarnAfterCancel(bool on) {
    const std::string file = Text(QUORV_M::GetUserIniFolder()) + "qh.ini";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    WriteBytes(file, std::string("[OPTIONS]\r\nShowWarningAfterCancel=") + (on ? "TRUE" : "FALSE") + "\r\n");
  }
  // Execute with act running while the dialog is modal.
  bool Run(bool mode, const std::function<void(TDLG_Filter*)>& act) {
    // Registered before Execute, which blocks in ShowModal. The callback should therefore end by
    // closing the dialog.
    const int id = ui.OnModal(u"TDLG_Filter", [&](TCustomForm* f) { act(static_cast<TDLG_Filter*>(f)); });
    AWE::GAuto_FormPtr<TDLG_Filter> dlg(false);
    const bool ok = dlg->Execute(offered, chosen, mode);
    // The handler refers to act, which ends with this call, so it must be gone before Run returns.
    ui.Remove(id);
    return ok;
  }
  // A user's tick or untick: the item made current by the arrow keys, then the space key.
  static void Toggle(TDLG_Filter* f, int index) {
    UiDriver::Select(f->fCLB_Anlage, index);
    UiDriver::PressKey(f->fCLB_Anlage, VK_SPACE);
  }
  static std::vector<bool> Ticks(TDLG_Filter* f) {
    std::vector<bool> out;
    for (int i = 0; i < f->fCLB_Anlage->Items()->Count(); ++i) out.push_back(f->fCLB_Anlage->Checked(i));
    return out;
  }
  static std::vector<std::string> Captions(TDLG_Filter* f) {
    std::vector<std::string> out;
    for (int i = 0; i < f->fCLB_Anlage->Items()->Count(); ++i) out.push_back(Text(f->fCLB_Anlage->Items()->Strings(i)));
    return out;
  }
  int Popups() const {
    int n = 0;
    // The comparison adds 1 for a popup entry and 0 for any other kind of log entry.
    for (const auto& e : ui.Log()) n += e.kind == Vcl::UiKind::Popup;
    return n;
  }
  // The context-menu request a right click on the list makes.
  static void RightClick(TDLG_Filter* f) {
    QWidget* w = f->fCLB_Anlage->QtWidget();
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_NE(w, nullptr);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 9), w->mapToGlobal(QPoint(40, 9)));
    // sendEvent delivers the event before it returns, so the popup count can be checked straight
    // afterwards.
    QApplication::sendEvent(w, &event);
  }

  CFilterObjects offered;
  CFilterObjects chosen;
};

// Plays a whole import selection: the imported Shop is shown ticked and greyed, OK is refused once
// with nothing ticked, and at the end only Depot is returned.
TEST_F(FilterDialog, InstallationModeShowsImportedTickedAndGreyedWithoutPopup) {
  offered.includesUnassigned = true;  // no entry for it in this mode
  offered.objects[1].imported = true;
  // Without loaded texts the comparisons below could match empty strings on both sides and prove
  // nothing.
  ASSERT_FALSE(T(300030125).empty()) << "the texts by id are loaded";
  bool stayed = false;
  ASSERT_TRUE(Run(true, [&](TDLG_Filter* f) {
    EXPECT_EQ(Text(f->Caption()), T(700020139) + "QUORVATIX M");
    EXPECT_EQ(Text(f->fRE_Info->Text()), T(300030101));
    EXPECT_EQ(Text(f->fcxGB_Anlage->Caption()), T(300030103));
    EXPECT_EQ(Text(f->fcxBtn_Cancel->Caption()), T(300030116));
    EXPECT_THAT(Captions(f), ElementsAre("Miller (ID: C1) - Hall (ID: B1) ", "Miller (ID: C1) - Shop (ID: B2) ",
                                         "Baker (ID: C9) - Depot (ID: B3) "));
    EXPECT_THAT(Ticks(f), ElementsAre(false, true, false));
    EXPECT_FALSE(f->fCLB_Anlage->ItemEnabled(1));
    EXPECT_EQ(f->fCLB_Anlage->PopupMenu(), nullptr);
    RightClick(f);
    EXPECT_EQ(Popups(), 0);

    // The greyed entry does not toggle; the third does.
    Toggle(f, 1);
    Toggle(f, 2);
    EXPECT_THAT(Ticks(f), ElementsAre(false, true, true));
    // Deselect all unticks the imported entry too: OK is refused then.
    UiDriver::Click(f->fcxB_DeselectAll);
    EXPECT_THAT(Ticks(f), ElementsAre(false, false, false));
    UiDriver::Click(f->fcxBtn_OK);
    // mrNone after the click on OK means that the dialog did not accept it and is still open.
    stayed = f->ModalResult() == mrNone;
    UiDriver::Click(f->fcxB_SelectAll);
    EXPECT_THAT(Ticks(f), ElementsAre(true, true, true));
    // Unticks Hall after Select all, leaving unticked, ticked, ticked. Shop is greyed and gets
    // skipped, so Depot with index 2 is the single result.
    Toggle(f, 0);
    std::string png = tree.tmp().file("filter.png");
    EXPECT_TRUE(UiDriver::Grab(f, UnicodeString(UTF8String(png.c_str()))));
    UiDriver::Click(f->fcxBtn_OK);
  }));
  EXPECT_TRUE(stayed);
  // Exactly one message: the refused OK. The second OK closes without a box.
  EXPECT_THAT(Boxes(), ElementsAre(T(300001101)));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(offered.objects[size_t(i)].index, i);
  // The imported entry is not handed back; the third comes as a copy with its index.
  ASSERT_EQ(chosen.objects.size(), 1u);
  EXPECT_TRUE(chosen.objects[0] == offered.objects[2]);
  EXPECT_EQ(chosen.objects[0].index, 2);
  EXPECT_FALSE(chosen.includesUnassigned);
}

// The greyed tick alone satisfies OK, so Execute returns true with an empty selection and no
// message. Callers cannot read true as "something was chosen".
TEST_F(FilterDialog, InstallationModeWithOnlyImportedEntriesReturnsNothingNew) {
  offered.objects[0].imported = true;
  EXPECT_TRUE(Run(true, [&](TDLG_Filter* f) { UiDriver::Click(f->fcxBtn_OK); }));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(chosen.objects.empty());
}

// With the unassigned entry there are four rows and the first two are ticked; without it there are
// three and only the first is ticked. Either way Hall is the one building returned.
TEST_F(FilterDialog, MeasurementModeTicksUpToTheFirstBuildingAndOffersThePopup) {
  struct Case {
    bool unassigned;
    std::vector<bool> ticks;
  } cases[] = {
      {true, {true, true, false, false}},
      {false, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unassigned);
    offered.includesUnassigned = c.unassigned;
    // Execute appends to chosen and never clears its flag, so leftovers of the previous case would
    // spoil the checks.
    chosen = CFilterObjects();
    ASSERT_TRUE(Run(false, [&](TDLG_Filter* f) {
      EXPECT_EQ(Ticks(f), c.ticks);
      EXPECT_EQ(Text(f->fRE_Info->Text()), T(300030100));
      EXPECT_EQ(Text(f->fcxGB_Anlage->Caption()), T(300030102));
      EXPECT_EQ(Text(f->fcxBtn_Cancel->Caption()), T(300030115));
      if (c.unassigned) {
        EXPECT_EQ(Captions(f)[0], T(300030110));
      }
      UiDriver::Click(f->fcxBtn_OK);
    }));
    // Indexes count the buildings only.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(offered.objects[size_t(i)].index, i);
    EXPECT_EQ(chosen.includesUnassigned, c.unassigned);
    ASSERT_EQ(chosen.objects.size(), 1u);
    EXPECT_EQ(chosen.objects[0].index, 0);
    EXPECT_EQ(chosen.objects[0].building.txt, AnsiString("Hall"));
  }

  // The popup menu selects and deselects every entry.
  offered.includesUnassigned = true;
  chosen = CFilterObjects();
  // The popup itself does nothing here; the menu items are clicked directly below.
  ui.OnPopup([](Vcl::Menus::TPopupMenu*, int, int) {});
  ASSERT_TRUE(Run(false, [&](TDLG_Filter* f) {
    EXPECT_EQ(f->fCLB_Anlage->PopupMenu(), f->PM_CLB_Anlage);
    RightClick(f);
    EXPECT_EQ(Popups(), 1);
    UiDriver::ClickMenu(f->MI_SelectAll);
    EXPECT_THAT(Ticks(f), ElementsAre(true, true, true, true));
    UiDriver::ClickMenu(f->MI_DeselectAll);
    EXPECT_THAT(Ticks(f), ElementsAre(false, false, false, false));
    // Row 3 is Depot, because the unassigned entry takes row 0. Its index is still 2, as checked
    // after the run.
    Toggle(f, 3);
    UiDriver::Click(f->fcxBtn_OK);
  }));
  EXPECT_FALSE(chosen.includesUnassigned);
  ASSERT_EQ(chosen.objects.size(), 1u);
  EXPECT_EQ(chosen.objects[0].index, 2);
}

// With the warning on, Cancel is clicked twice, answered first with No and then with Yes, so the
// question of the mode appears twice. With it off, one click closes the dialog without a box.
TEST_F(FilterDialog, CancelAsksByModeOnlyWithTheWarningOn) {
  struct Case {
    bool warn;
    bool mode;
    std::vector<std::string> boxes;
  } cases[] = {
      {false, true, {}},
      {false, false, {}},
      {true, true, {T(300001102), T(300001102)}},
      {true, false, {T(300001100), T(300001100)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.warn) + std::to_string(c.mode));
    WarnAfterCancel(c.warn);
    ui.ClearLog();
    chosen = CFilterObjects();
    bool stayedOnNo = false;
    EXPECT_FALSE(Run(c.mode, [&](TDLG_Filter* f) {
      // Changes a tick first, so the checks on chosen show that cancelling discards the selection.
      Toggle(f, 2);
      if (c.warn) {
        // The answer is queued before the click, since the click itself brings up the question.
        ui.Push(Vcl::kIDNO);
        UiDriver::Click(f->fcxBtn_Cancel);
        stayedOnNo = f->ModalResult() == mrNone;
        ui.Push(Vcl::kIDYES);
      }
      // Closes the dialog in all four cases: with the warning on it uses up the queued Yes,
      // otherwise no question comes.
      UiDriver::Click(f->fcxBtn_Cancel);
    }));
    EXPECT_EQ(stayedOnNo, c.warn);
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_TRUE(chosen.objects.empty());
    EXPECT_FALSE(chosen.includesUnassigned);
  }
}

// F1 leaves the dialog open, so it is closed through the system menu, which Execute reports as
// false.
TEST_F(FilterDialog, F1OpensTheHelpWithContextZero) {
  EXPECT_FALSE(Run(true, [&](TDLG_Filter* f) {
    UiDriver::PressKey(f, VK_F1);
    UiDriver::CloseBySystemMenu(f);
  }));
  EXPECT_THAT(addIn->HelpContexts, ElementsAre(0));
}

}  // namespace
