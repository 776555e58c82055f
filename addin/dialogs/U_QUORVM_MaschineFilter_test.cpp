/*
 * Runs the machine filter on a small tree and checks the captions, their order, the refused OK,
 * the cancel question and the map that comes back. SetUp builds the nodes and the machines map,
 * and Run shows the dialog on that map while act plays the user. Since Execute changes the same
 * map on OK, the tests read the result from it through Keys(). Message boxes take the answers
 * pushed into ui and are logged in Boxes().
 */
#include "addin/dialogs/U_QUORVM_MaschineFilter.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <memory>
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
using QUORV_M::CStr_DBBase;
using Vcl::UiDriver;

class MachineFilterDialog : public AddInShellTest {
 protected:
  // Customer > building > machine "M-b"; customer > building > board > machine "M-a";
  // a machine "M-c" with no customer above it.
  void SetUp() override {
    Start();
    CStr_DBBase* customer = Node(QUORV_M::kNodeCustomer, nullptr, "Miller", "C1", "");
    CStr_DBBase* building = Node(QUORV_M::kNodeBuilding, customer, "Hall", "B1", "");
    CStr_DBBase* board = Node(QUORV_M::kNodeDistributionCabinet, building, "Board", "D1", "");
    CStr_DBBase* loose = Node(QUORV_M::kNodeBuilding, nullptr, "Yard", "B2", "");
    // The machines are created as b, a, c, but the map sorts by guid, so the rows come out as
    // Lathe, Saw, Drill.
    for (CStr_DBBase* m : {Node(QUORV_M::kNodeMachine, building, "Saw", "7", "guid-b"),
                           Node(QUORV_M::kNodeMachine, board, "Lathe", "3", "guid-a"),
                           Node(QUORV_M::kNodeMachine, loose, "Drill", "9", "guid-c")})
      machines[UnicodeString(m->guid)] = m;
  }
  CStr_DBBase* Node(int type, CStr_DBBase* parent, const char* txt, const char* id, const char* guid) {
    // The vector owns the nodes through unique_ptr, so the plain pointers handed out stay valid
    // when it grows. They serve as parents and as map values.
    nodes.push_back(std::make_unique<CStr_DBBase>(type, parent));
    nodes.back()->txt = txt;
    nodes.back()->id = id;
    nodes.back()->guid = guid;
    return nodes.back().get();
  }
  static std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }
  bool Run(const std::function<void(TDLG_MFilter*)>& act) {
    // The hook must be in place before Execute, which does not return until the form has closed.
    // It is removed afterwards because it refers to act, which is gone once Run has returned.
    const int id = ui.OnModal(u"TDLG_MFilter", [&](TCustomForm* f) { act(static_cast<TDLG_MFilter*>(f)); });
    AWE::GAuto_FormPtr<TDLG_MFilter> dlg(false);
    const bool ok = dlg->Execute(machines);
    ui.Remove(id);
    return ok;
  }
  static void Toggle(TDLG_MFilter* f, int index) {
    // Space toggles the selected row, so the row has to be selected first.
    UiDriver::Select(f->fCLB_Anlage, index);
    UiDriver::PressKey(f->fCLB_Anlage, VK_SPACE);
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    for (const auto& [guid, node] : machines) out.push_back(Text(guid));
    return out;
  }

  std::vector<std::unique_ptr<CStr_DBBase>> nodes;
  TDLG_MFilter::MachineMap machines;
};

TEST_F(MachineFilterDialog, ListsMachinesInKeyOrderAndKeepsTheTickedOnes) {
  ASSERT_FALSE(T(300030125).empty()) << "the texts by id are loaded";
  bool stayed = false;
  ASSERT_TRUE(Run([&](TDLG_MFilter* f) {
    EXPECT_EQ(Text(f->Caption()), T(700020139) + "QUORVATIX M");
    EXPECT_EQ(Text(f->fRE_Info->Text()), T(700020146));
    EXPECT_EQ(Text(f->fcxGB_Anlage->Caption()), T(300030126));
    std::vector<std::string> captions;
    for (int i = 0; i < f->fCLB_Anlage->Items()->Count(); ++i) {
      captions.push_back(Text(f->fCLB_Anlage->Items()->Strings(i)));
      EXPECT_FALSE(f->fCLB_Anlage->Checked(i));
    }
    EXPECT_THAT(captions, ElementsAre("Lathe (ID: 3) - Miller (ID: C1) ", "Saw (ID: 7) - Miller (ID: C1) ",
                                      "Drill (ID: 9) - "));
    // Nothing ticked: refused with the information, the dialog stays.
    UiDriver::Click(f->fcxBtn_OK);
    stayed = f->ModalResult() == mrNone;
    // Select all ticks rows 0, 1 and 2 and cxButton1 clears them again; the two toggles then leave
    // Lathe and Drill ticked.
    UiDriver::Click(f->fcxB_SelectAll);
    UiDriver::Click(f->cxButton1);
    Toggle(f, 0);
    Toggle(f, 2);
    std::string png = tree.tmp().file("mfilter.png");
    EXPECT_TRUE(UiDriver::Grab(f, UnicodeString(UTF8String(png.c_str()))));
    UiDriver::Click(f->fcxBtn_OK);
  }));
  EXPECT_TRUE(stayed);
  // The second OK adds no box, as two rows are ticked by then.
  EXPECT_THAT(Boxes(), ElementsAre(T(600020013)));
  EXPECT_THAT(Keys(), ElementsAre("guid-a", "guid-c"));
  EXPECT_EQ(Text(machines[u"guid-a"]->txt), "Lathe");
  EXPECT_EQ(Text(machines[u"guid-c"]->txt), "Drill");
}

TEST_F(MachineFilterDialog, CancelKeepsTheMapAndAsksOnlyWithTheWarningOn) {
  const std::string qh = Text(QUORV_M::GetUserIniFolder()) + "qh.ini";
  std::filesystem::create_directories(std::filesystem::path(qh).parent_path());
  for (bool warn : {false, true}) {
    SCOPED_TRACE(warn);
    WriteBytes(qh, std::string("[OPTIONS]\r\nShowWarningAfterCancel=") + (warn ? "TRUE" : "FALSE") + "\r\n");
    ui.ClearLog();
    bool stayedOnNo = false;
    EXPECT_FALSE(Run([&](TDLG_MFilter* f) {
      // The tick on row 1 must leave no trace in the map after the cancel.
      Toggle(f, 1);
      if (warn) {
        // The first Cancel is answered with No and must leave the form open; the second, answered
        // with Yes, closes it. That makes two boxes with the warning on and none with it off.
        ui.Push(Vcl::kIDNO);
        UiDriver::Click(f->fcxBtn_Cancel);
        stayedOnNo = f->ModalResult() == mrNone;
        ui.Push(Vcl::kIDYES);
      }
      UiDriver::Click(f->fcxBtn_Cancel);
    }));
    EXPECT_EQ(stayedOnNo, warn);
    EXPECT_EQ(Boxes(), (warn ? std::vector<std::string>{T(300001100), T(300001100)} : std::vector<std::string>{}));
    EXPECT_THAT(Keys(), ElementsAre("guid-a", "guid-b", "guid-c"));
  }
  // The window's close box cancels without asking; F1 asks for the help.
  ui.ClearLog();
  EXPECT_FALSE(Run([&](TDLG_MFilter* f) {
    UiDriver::PressKey(f, VK_F1);
    UiDriver::CloseBySystemMenu(f);
  }));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_THAT(addIn->HelpContexts, ElementsAre(0));
}

}  // namespace
