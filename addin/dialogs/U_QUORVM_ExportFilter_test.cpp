#include "addin/dialogs/U_QUORVM_ExportFilter.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "addin/Qm_testhost.h"
#include "host/awu/Awe_formcreator.h"
#include "platform/win/Win_keys.h"
#include "tester/model/Str_nodes.h"

namespace {

using namespace QxTest;
using QUORV_M::CDatabaseObject;
using QUORV_M::CStr_DBBase;
using ::testing::ElementsAre;
using Vcl::UiDriver;

// A database built node by node: the short name goes into "txt" (and "id", as "id-" name).
class FilterDb {
 public:
  template <class T>
  CStr_DBBase* Add(const char* name, const char* dbno, CStr_DBBase* parent = nullptr, int kind = 0) {
    auto* n = new T(parent);
    n->txt = name;
    n->id = AnsiString(std::string("id-") + name);
    n->dbno = dbno;
    n->SetObjectKind(kind);
    db.nodes.push_back(n);
    return n;
  }
  // The "txt" of the listed nodes.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (CStr_DBBase* n : db.nodes) out.push_back(std::string(n->txt.c_str()));
    return out;
  }
  CDatabaseObject db;
};

using QUORV_M::CStr_BUILDING;
using QUORV_M::CStr_CIRCUIT;
using QUORV_M::CStr_CUSTOMER;
using QUORV_M::CStr_DISTRIBUTIONCABINET;
using QUORV_M::CStr_ELECTRICALEQUIPMENT;
using QUORV_M::CStr_RCD;

class ExportFilterDialog : public AddInShellTest {
 protected:
  void SetUp() override { Start(); }

  // Runs Execute; act runs while the dialog is modal and closes it.
  bool Run(int mode, const std::function<void(TTDLG_ExportFilter*)>& act) { return Run(mode, data, act); }
  bool Run(int mode, FilterDb& db, const std::function<void(TTDLG_ExportFilter*)>& act) {
    const int id = ui.OnModal(u"TTDLG_ExportFilter", [&](TCustomForm* f) { act(static_cast<TTDLG_ExportFilter*>(f)); });
    AWE::GAuto_FormPtr<TTDLG_ExportFilter> dlg(false);
    const bool ok = dlg->Execute(mode, &db.db);
    ui.Remove(id);
    return ok;
  }
  static TTreeNode* NodeOf(TTDLG_ExportFilter* f, const std::string& name) {
    for (TTreeNode* t = f->TreeView->Items()->GetFirstNode(); t; t = t->GetNext())
      if (std::string(static_cast<CStr_DBBase*>(t->Data())->txt.c_str()) == name) return t;
    ADD_FAILURE() << "no tree node " << name;
    return nullptr;
  }
  // Captions in tree order, indented by level.
  static std::vector<std::string> Captions(TTDLG_ExportFilter* f) {
    std::vector<std::string> out;
    for (TTreeNode* t = f->TreeView->Items()->GetFirstNode(); t; t = t->GetNext())
      out.push_back(std::string(size_t(2 * t->Level()), ' ') + Text(t->Text()));
    return out;
  }
  // Name and state of every tree node in tree order: "C1+ B1- ...".
  static std::string States(TTDLG_ExportFilter* f) {
    std::string out;
    for (TTreeNode* t = f->TreeView->Items()->GetFirstNode(); t; t = t->GetNext())
      out += std::string(static_cast<CStr_DBBase*>(t->Data())->txt.c_str()) + (f->NodeOn(t) ? "+ " : "- ");
    return out;
  }
  // A click on a node's box or caption; the pointer moves there first unless move is false.
  static void ClickNode(TTDLG_ExportFilter* f, const std::string& name, bool box, TShiftState shift = {},
                        bool move = true) {
    const TRect r = UiDriver::TreeNodeRect(NodeOf(f, name), box);
    const int x = box ? (r.Left + r.Right) / 2 : r.Left + 3, y = (r.Top + r.Bottom) / 2;
    if (move) UiDriver::MoveTo(f->TreeView, x, y);
    UiDriver::ClickAt(f->TreeView, x, y, shift);
  }

  FilterDb data;
};

TEST_F(ExportFilterDialog, RcdScopeKeepsEachRcdWithItsAncestorsInQueueOrder) {
  CStr_DBBase* c = data.Add<CStr_CUSTOMER>("C", "1");
  CStr_DBBase* b = data.Add<CStr_BUILDING>("B", "2", c);
  CStr_DBBase* d = data.Add<CStr_DISTRIBUTIONCABINET>("D", "3", b);
  CStr_DBBase* r1 = data.Add<CStr_RCD>("R1", "4", d);
  data.Add<CStr_CIRCUIT>("X", "5", r1);
  data.Add<CStr_RCD>("R2", "6", d);
  CStr_DBBase* rcm = data.Add<CStr_RCD>("M", "7", d, QUORV_M::kNodeRcm);
  data.Add<CStr_RCD>("R4", "8", rcm);
  data.Add<CStr_RCD>("M2", "9", d, QUORV_M::kNodeRcm);
  // A chain that ends in a building without customer is not shown.
  CStr_DBBase* b2 = data.Add<CStr_BUILDING>("B2", "10");
  data.Add<CStr_RCD>("R3", "12", data.Add<CStr_DISTRIBUTIONCABINET>("D2", "11", b2));
  d->txt = "";  // the caption falls back to "id"

  std::vector<std::string> captions;
  EXPECT_FALSE(Run(0, [&](TTDLG_ExportFilter* f) {
    captions = Captions(f);
    EXPECT_FALSE(f->TreeView->CheckBoxes());
    EXPECT_TRUE(f->fL_Green->Visible());
    EXPECT_FALSE(f->fL_Red->Visible());
    EXPECT_EQ(f->fL_Green->Width(), 450);
    // A click selects and switches nothing.
    ClickNode(f, "R2", false);
    EXPECT_EQ(f->TreeView->Selected(), NodeOf(f, "R2"));
    EXPECT_TRUE(UiDriver::Grab(f, tree.tmp().ufile("scope0.png")));
    UiDriver::Click(f->fB_Cancel);
  }));
  EXPECT_THAT(captions, ElementsAre("C [Customer]", "  B [Installation]", "    id-D [Distribution cabinet]",
                                    "      R1 [RCD]", "      R2 [RCD]", "      M [RCD]", "        R4 [RCD]"));
  // Cut down before the dialog showed, so also after Cancel: level by level.
  d->txt = "D";
  EXPECT_THAT(data.Names(), ElementsAre("C", "B", "D", "R1", "R2", "M", "R4"));
}

// One row per press, in order: where the pointer moved before it (null: to the pressed
// spot; a name: over that node's caption, then the press comes without a move; "": it did
// not move since the last press), the node, box or caption, the button; the states
// afterwards in tree order.
struct Press {
  const char* over;
  const char* node;
  bool box;
  bool right;
  const char* states;
};
const Press kPresses[] = {
    {nullptr, "B1", false, false, "C1+ B1- K1- R1- X1- E1- K2- X2- L1- C2+ B2+ K3+ "},  // a building off
    {nullptr, "B1", true, false, "C1+ B1+ K1+ R1+ X1+ E1+ K2+ X2+ L1+ C2+ B2+ K3+ "},   // and on again
    {nullptr, "C1", false, false, "C1- B1- K1- R1- X1- E1- K2- X2- L1- C2+ B2+ K3+ "},  // a customer off
    {nullptr, "K1", true, false, "C1+ B1+ K1+ R1+ X1+ E1+ K2- X2- L1- C2+ B2+ K3+ "},   // brings its customer on
    {nullptr, "K1", true, false, "C1+ B1+ K1- R1- X1- E1- K2- X2- L1- C2+ B2+ K3+ "},   // nothing above goes off
    {nullptr, "R1", true, false, "C1+ B1+ K1- R1- X1- E1- K2- X2- L1- C2+ B2+ K3+ "},   // a red node: no change
    {nullptr, "K2", true, true, "C1+ B1+ K1- R1- X1- E1- K2+ X2- L1- C2+ B2+ K3+ "},    // right: only the node
    {nullptr, "B2", false, false, "C1+ B1+ K1- R1- X1- E1- K2+ X2- L1- C2+ B2- K3- "},
    {nullptr, "B2", false, true, "C1+ B1+ K1- R1- X1- E1- K2+ X2- L1- C2+ B2+ K3- "},   // right: children stay off
    {"", "B2", false, false, "C1+ B1+ K1- R1- X1- E1- K2+ X2- L1- C2+ B2- K3- "},      // left again: off
    {"C2", "K3", true, false, "C1+ B1+ K1- R1- X1- E1- K2+ X2- L1- C2+ B2- K3- "},     // not hovered: unchanged
    {nullptr, "B2", true, true, "C1+ B1+ K1- R1- X1- E1- K2+ X2- L1- C2+ B2+ K3- "},
};

TEST_F(ExportFilterDialog, CabinetScopeSwitchesByHandAndCollectsInTreeOrder) {
  CStr_DBBase* c1 = data.Add<CStr_CUSTOMER>("C1", "1");
  CStr_DBBase* b1 = data.Add<CStr_BUILDING>("B1", "2", c1);
  CStr_DBBase* k1 = data.Add<CStr_DISTRIBUTIONCABINET>("K1", "3", b1);
  data.Add<CStr_ELECTRICALEQUIPMENT>("E1", "6", data.Add<CStr_CIRCUIT>("X1", "5", data.Add<CStr_RCD>("R1", "4", k1)));
  CStr_DBBase* k2 = data.Add<CStr_DISTRIBUTIONCABINET>("K2", "7", b1);
  data.Add<CStr_CIRCUIT>("L1", "11", b1);
  CStr_DBBase* c2 = data.Add<CStr_CUSTOMER>("C2", "8");
  CStr_DBBase* late = data.Add<CStr_CIRCUIT>("Late", "13");  // its parent comes later: dropped
  CStr_DBBase* k3 = data.Add<CStr_DISTRIBUTIONCABINET>("K3", "10", data.Add<CStr_BUILDING>("B2", "9", c2));
  late->SetParent(k3);
  data.Add<CStr_CIRCUIT>("X2", "12", k2);  // listed last, shown under K2

  std::vector<std::string> captions, initial, seen;
  std::vector<int> help;
  int width = 0;
  EXPECT_TRUE(Run(1, [&](TTDLG_ExportFilter* f) {
    captions = Captions(f);
    initial.push_back(States(f));
    EXPECT_TRUE(f->TreeView->CheckBoxes());
    EXPECT_EQ(NodeOf(f, "B1")->ImageIndex(), 1);
    EXPECT_EQ(NodeOf(f, "R1")->SelectedIndex(), 0);
    EXPECT_TRUE(f->fL_Red->Visible());
    for (const Press& p : kPresses) {
      const TRect r = UiDriver::TreeNodeRect(NodeOf(f, p.node), p.box);
      const int x = p.box ? (r.Left + r.Right) / 2 : r.Left + 3, y = (r.Top + r.Bottom) / 2;
      if (!p.over) {
        UiDriver::MoveTo(f->TreeView, x, y);
      } else if (*p.over) {
        const TRect o = UiDriver::TreeNodeRect(NodeOf(f, p.over), false);
        UiDriver::MoveTo(f->TreeView, o.Left + 3, (o.Top + o.Bottom) / 2);
      }
      UiDriver::ClickAt(f->TreeView, x, y, p.right ? TShiftState() << ssRight : TShiftState());
      seen.push_back(States(f));
      EXPECT_EQ(f->TreeView->Selected(), NodeOf(f, p.node)) << p.node;
    }
    // No switching by keyboard; F1 opens the help; the form keeps a width of 415.
    UiDriver::PressKey(f->TreeView, VK_SPACE);
    seen.push_back(States(f));
    UiDriver::PressKey(f, VK_F1);
    help = addIn->HelpContexts;
    f->SetWidth(300);
    width = f->Width();
    EXPECT_TRUE(UiDriver::Grab(f, tree.tmp().ufile("scope1.png")));
    UiDriver::Click(f->fB_OK);
  }));
  EXPECT_THAT(captions, ElementsAre("C1 [Customer]", "  B1 [Installation]", "    K1 [Distribution cabinet]",
                                    "      R1 [RCD]", "        X1 [Circuit]", "          E1 [Electrical equipment]",
                                    "    K2 [Distribution cabinet]", "      X2 [Circuit]", "    L1 [Circuit]",
                                    "C2 [Customer]", "  B2 [Installation]", "    K3 [Distribution cabinet]"));
  EXPECT_THAT(initial, ElementsAre("C1+ B1+ K1+ R1+ X1+ E1+ K2+ X2+ L1+ C2+ B2+ K3+ "));
  ASSERT_EQ(seen.size(), std::size(kPresses) + 1);
  for (size_t i = 0; i < std::size(kPresses); ++i)
    EXPECT_EQ(seen[i], kPresses[i].states) << "press " << i << " on " << kPresses[i].node;
  EXPECT_EQ(seen.back(), kPresses[std::size(kPresses) - 1].states) << "space";
  EXPECT_THAT(help, ElementsAre(0));
  EXPECT_EQ(width, 415);
  EXPECT_THAT(data.Names(), ElementsAre("C1", "B1", "K2", "C2", "B2"));
}

// Nodes are related by "dbno" only: equal ones must neither loop nor list a node twice.
TEST_F(ExportFilterDialog, EqualDbNumbersEndAndEveryNodeEntersOnce) {
  CStr_DBBase* c = data.Add<CStr_CUSTOMER>("C", "1");
  CStr_DBBase* k = data.Add<CStr_DISTRIBUTIONCABINET>("K", "2", c);
  data.Add<CStr_RCD>("R", "3", k);
  data.Add<CStr_RCD>("R2", "4", data.Add<CStr_DISTRIBUTIONCABINET>("K2", "2", c));
  // R3 and Z are each other's parent.
  CStr_DBBase* r3 = data.Add<CStr_RCD>("R3", "8");
  r3->SetParent(data.Add<CStr_BUILDING>("Z", "9", r3));
  std::vector<std::string> captions;
  EXPECT_TRUE(Run(0, [&](TTDLG_ExportFilter* f) {
    captions = Captions(f);
    UiDriver::Click(f->fB_OK);
  }));
  EXPECT_THAT(captions, ElementsAre("C [Customer]", "  K [Distribution cabinet]", "    R [RCD]", "    R2 [RCD]"));
  EXPECT_THAT(data.Names(), ElementsAre("C", "K", "R", "R2"));

  FilterDb cabinets;
  CStr_DBBase* c1 = cabinets.Add<CStr_CUSTOMER>("C", "1");
  CStr_DBBase* b = cabinets.Add<CStr_BUILDING>("B", "2", c1);
  cabinets.Add<CStr_DISTRIBUTIONCABINET>("D", "3", cabinets.Add<CStr_BUILDING>("B'", "2", c1));
  cabinets.db.nodes.push_back(b);  // listed twice
  CStr_DBBase* self = cabinets.Add<CStr_CIRCUIT>("S", "5");
  self->SetParent(self);
  EXPECT_TRUE(Run(1, cabinets, [&](TTDLG_ExportFilter* f) {
    captions = Captions(f);
    UiDriver::Click(f->fB_OK);
  }));
  EXPECT_THAT(captions, ElementsAre("C [Customer]", "  B [Installation]", "    D [Distribution cabinet]",
                                    "  B' [Installation]"));
  EXPECT_THAT(cabinets.Names(), ElementsAre("C", "B", "D", "B'"));
}

TEST_F(ExportFilterDialog, OtherScopesEmptyListsAndClosing) {
  data.Add<CStr_CUSTOMER>("C", "1");
  bool shown = true;
  EXPECT_TRUE(Run(2, [&](TTDLG_ExportFilter* f) {
    shown = f->TreeView->Items()->Count() > 0;
    UiDriver::Click(f->fB_OK);
  }));
  EXPECT_FALSE(shown);
  EXPECT_THAT(data.Names(), ElementsAre("C"));
  // The window's close box: false, nothing replaced.
  EXPECT_FALSE(Run(1, [&](TTDLG_ExportFilter* f) { UiDriver::CloseBySystemMenu(f); }));
  EXPECT_THAT(data.Names(), ElementsAre("C"));
  // Without an RCD scope 0 empties the list; an empty list then gives OK in scope 1.
  EXPECT_TRUE(Run(0, [&](TTDLG_ExportFilter* f) { UiDriver::Click(f->fB_OK); }));
  EXPECT_TRUE(data.db.nodes.empty());
  EXPECT_TRUE(Run(1, [&](TTDLG_ExportFilter* f) {
    shown = f->TreeView->Items()->Count() > 0;
    UiDriver::Click(f->fB_OK);
  }));
  EXPECT_FALSE(shown);
  EXPECT_TRUE(data.db.nodes.empty());
}

// Presses that come while a switch propagates (the loop runs after every change) change no
// state; the propagation still ends with every descendant in the switched node's state.
TEST_F(ExportFilterDialog, PressesDuringAPropagationChangeNothing) {
  CStr_DBBase* c1 = data.Add<CStr_CUSTOMER>("C1", "1");
  CStr_DBBase* b1 = data.Add<CStr_BUILDING>("B1", "2", c1);
  data.Add<CStr_RCD>("R1", "4", data.Add<CStr_DISTRIBUTIONCABINET>("K1", "3", b1));
  data.Add<CStr_DISTRIBUTIONCABINET>("K2", "5", b1);
  data.Add<CStr_DISTRIBUTIONCABINET>("K3", "7", data.Add<CStr_BUILDING>("B2", "6", data.Add<CStr_CUSTOMER>("C2", "8")));
  std::string states;
  int nested = 0;
  EXPECT_TRUE(Run(1, [&](TTDLG_ExportFilter* f) {
    auto press = [&](const char* name, bool box, TShiftState shift) {
      const TRect r = UiDriver::TreeNodeRect(NodeOf(f, name), box);
      const int x = box ? (r.Left + r.Right) / 2 : r.Left + 3, y = (r.Top + r.Bottom) / 2;
      UiDriver::MoveTo(f->TreeView, x, y);
      UiDriver::ClickAt(f->TreeView, x, y, shift);
    };
    std::vector<int> ids;
    for (int n = 1; n <= 3; ++n)
      ids.push_back(ui.OnProcessMessages(u"TTDLG_ExportFilter", n, [&](TCustomForm*) {
        if (nested || !f->fLabel->Visible()) return;
        nested = 1;
        press("K3", true, {});                          // a switchable node elsewhere
        press("R1", true, {});                          // a descendant being switched
        press("B2", false, TShiftState() << ssRight);  // would switch on
        press("K1", false, {});                         // would switch
        nested = 2;
      }));
    press("B1", false, {});
    for (int id : ids) ui.Remove(id);
    states = States(f);
    EXPECT_FALSE(f->fLabel->Visible());
    UiDriver::Click(f->fB_OK);
  }));
  EXPECT_EQ(nested, 2);
  EXPECT_EQ(states, "C1+ B1- K1- R1- K2- C2+ B2+ K3+ ");
  EXPECT_THAT(data.Names(), ElementsAre("C1", "C2", "B2", "K3"));
}

}  // namespace
