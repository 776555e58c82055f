/*
 * Drives a tree view through its node calls, its window messages and style, and simulated mouse
 * and key input, then checks node order, item-state bits and hit testing. Every test starts from a
 * fresh form with an empty tree, and most fill it with the same four nodes before showing the
 * form. Mouse handlers append what they see to a shared text log, so a test can tell what state
 * the tree was in at the moment an event arrived. Clicks and moves aim at rectangles asked of the
 * control, so they depend on the current expansion and on whether check boxes show.
 */
#include "platform/vcl/Vcl_treeview.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace Vcl::Comctrls;
using System::UnicodeString;
using System::Classes::TShiftState;
using Vcl::UiDriver;
using Vcl::Controls::TMouseButton;

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// Captions in GetNext order.
std::string Walk(TCustomTreeView* tree) {
  // Each caption is followed by a space, so expected strings end in one, and an empty tree gives
  // an empty string.
  std::string out;
  for (TTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->GetNext()) out += U8(n->Text()) + " ";
  return out;
}

// The bits come back unshifted: state image 2 reads as 0x2000, and callers shift right by 12 to
// get the index.
UINT StateBits(TCustomTreeView* tree, TTreeNode* n) {
  return TreeView_GetItemState(tree->Handle(), n->ItemId(), TVIS_STATEIMAGEMASK);
}

// What the mouse handlers saw.
struct TreeEvents : System::TObject {
  // Both handlers dereference this, so it must be set before any event can arrive; SetUp does so
  // before attaching them.
  TCustomTreeView* tree = nullptr;
  std::vector<std::string> log;
  void Down(System::TObject*, TMouseButton b, TShiftState, int x, int y) {
    TTreeNode* n = tree->GetNodeAt(x, y);
    const char* button = b == Vcl::Controls::mbLeft ? "left" : b == Vcl::Controls::mbRight ? "right" : "middle";
    // The state is read inside the handler, not after the click, which is what reveals whether a
    // toggle came before the event.
    log.push_back(std::string("down ") + button + " " + (n ? U8(n->Text()) + " state " + std::to_string(StateBits(tree, n) >> 12)
                                                            : std::string("none")));
  }
  void Move(System::TObject*, TShiftState, int x, int y) {
    TTreeNode* n = tree->GetNodeAt(x, y);
    log.push_back("move " + (n ? U8(n->Text()) : std::string("none")));
  }
};

class TreeView : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(240);
    form_.SetClientHeight(200);
    // The form owns the tree and frees it, so the fixture never deletes it.
    tree_ = new TTreeView(&form_);
    tree_->SetParent(&form_);
    tree_->SetBounds(0, 0, 240, 200);
    events_.tree = tree_;
    tree_->SetOnMouseDown(Vcl::Controls::TMouseEvent(&events_, &TreeEvents::Down));
    tree_->SetOnMouseMove(Vcl::Controls::TMouseMoveEvent(&events_, &TreeEvents::Move));
  }
  // Runs while all members still exist. Afterwards events_ is destroyed before form_, whose tree
  // holds handlers bound to it.
  void TearDown() override { form_.Hide(); }
  // root "a" with children "a1", "a2"; root "b".
  void Fill() {
    // "b" goes in before "a2", so addition order (a, a1, b, a2) differs from the walk (a, a1, a2,
    // b). Passing a_ to Add makes "b" its sibling, not its child.
    a_ = tree_->Items()->Add(nullptr, u"a");
    a1_ = tree_->Items()->AddChild(a_, u"a1");
    b_ = tree_->Items()->Add(a_, u"b");
    a2_ = tree_->Items()->AddChild(a_, u"a2");
    // Without this "a1" and "a2" would have no rows, and so no rectangles to click.
    a_->Expand(false);
  }
  void AddCheckBoxes() {
    // The current style is read and the bit ORed in, because the call replaces the whole value and
    // would otherwise drop the other style bits.
    const HWND h = tree_->Handle();
    SetWindowLongW(h, GWL_STYLE, GetWindowLongW(h, GWL_STYLE) | LONG(TVS_CHECKBOXES));
  }
  // Aims at the middle of the box, or 3 pixels into the caption. The button travels in shift:
  // ssRight or ssMiddle selects that button, and an empty set means left.
  void Click(TTreeNode* n, bool box, TShiftState shift = {}) {
    const TRect r = UiDriver::TreeNodeRect(n, box);
    const int x = box ? (r.Left + r.Right) / 2 : r.Left + 3, y = (r.Top + r.Bottom) / 2;
    UiDriver::ClickAt(tree_, x, y, shift);
  }


 public:
  // Public because the tests form member pointers such as &TreeView::a1_, and a derived test class
  // may not name a protected member that way.
  Vcl::Forms::TForm form_{nullptr};
  TTreeView* tree_;
  TreeEvents events_;
  TTreeNode *a_ = nullptr, *a1_ = nullptr, *a2_ = nullptr, *b_ = nullptr;
};

TEST_F(TreeView, NodesKeepAdditionOrderAndWalkDepthFirst) {
  Fill();
  TTreeNode* a11 = tree_->Items()->AddChildObject(a1_, u"a11", &events_);
  EXPECT_EQ(Walk(tree_), "a a1 a11 a2 b ");
  EXPECT_EQ(tree_->Items()->Count(), 5);
  // Positions count depth first from 0: a, a1, a11, a2. The node's own Item below counts direct
  // children instead, so there "a2" is 1.
  EXPECT_EQ(tree_->Items()->Item(3), a2_);
  EXPECT_EQ(a_->Count(), 2);
  EXPECT_EQ(a_->Item(1), a2_);
  EXPECT_EQ(a11->Parent(), a1_);
  EXPECT_EQ(a11->Level(), 2);
  EXPECT_EQ(a11->Data(), &events_);
  EXPECT_EQ(b_->Parent(), nullptr);
  EXPECT_THROW(a_->Item(2), System::Classes::EListError);

  // Takes "a11" along, so the count falls from 5 to 3, and "a2" moves from index 1 to 0. Neither
  // a1_ nor a11 may be used after this.
  a1_->Delete();
  EXPECT_EQ(Walk(tree_), "a a2 b ");
  EXPECT_EQ(a2_->Index(), 0);
  EXPECT_EQ(tree_->Items()->Count(), 3);
  tree_->Items()->Clear();
  EXPECT_EQ(tree_->Items()->GetFirstNode(), nullptr);
  EXPECT_EQ(tree_->Items()->Count(), 0);
}

// Decision: stText sorts what the tree holds when it is set; later nodes are appended.
TEST_F(TreeView, SortTypeTextSortsTheNodesPresentThenAppends) {
  TTreeNode* r = tree_->Items()->Add(nullptr, u"root");
  // "Bravo" and "bravo" are equal when case is ignored, so their order after sorting shows that
  // ties keep addition order.
  for (const char16_t* t : {u"delta", u"Bravo", u"alpha", u"bravo"}) tree_->Items()->AddChild(r, t);
  tree_->Items()->Add(nullptr, u"Alpha root");
  form_.Show();
  tree_->SetSortType(stText);
  // "Alpha root" was added last yet comes first, so the roots are sorted as well as the children.
  EXPECT_EQ(Walk(tree_), "Alpha root root alpha Bravo bravo delta ");
  // Sorted, "charlie" would fall between "bravo" and "delta"; ending up last shows it was
  // appended.
  tree_->Items()->AddChild(r, u"charlie");
  EXPECT_EQ(Walk(tree_), "Alpha root root alpha Bravo bravo delta charlie ");
}

TEST_F(TreeView, StateImageBitsGoThroughTheTreeViewMessages) {
  Fill();
  form_.Show();
  const HWND h = tree_->Handle();
  EXPECT_EQ(StateBits(tree_, a1_), 0u);
  EXPECT_EQ(a1_->StateIndex(), -1);
  // Covers every value four bits can hold. For 5 the bits are 0x5000 and the index 5; for 0 the
  // index reads -1.
  for (UINT v = 0; v < 16; ++v) {
    ASSERT_TRUE(TreeView_SetItemState(h, a1_->ItemId(), IndexToStateImageMask(v), TVIS_STATEIMAGEMASK));
    EXPECT_EQ(StateBits(tree_, a1_), v << 12) << v;
    EXPECT_EQ(a1_->StateIndex(), v ? int(v) : -1) << v;
  }
  // The mask keeps other bits; selection and expansion read as the node has them.
  a2_->SetSelected(true);
  // The state passed is 0x2F00, but the mask 0xF000 lets only 0x2000 through. The full read below
  // then gives 0x2002, the selected bit being added from the node.
  TreeView_SetItemState(h, a2_->ItemId(), 0x2000 | 0x0F00, TVIS_STATEIMAGEMASK);
  EXPECT_EQ(TreeView_GetItemState(h, a2_->ItemId(), 0xFFFF), 0x2000u | TVIS_SELECTED);
  EXPECT_EQ(TreeView_GetItemState(h, a_->ItemId(), TVIS_EXPANDED), TVIS_EXPANDED);
  TreeView_SetItemState(h, b_->ItemId(), TVIS_SELECTED, TVIS_SELECTED);
  EXPECT_EQ(tree_->Selected(), b_);
  EXPECT_FALSE(a2_->Selected());
  // A handle that is no node of this tree.
  TTreeNode* gone = tree_->Items()->Add(nullptr, u"gone");
  // The handle is the node's address, so it must be taken before Delete frees the node. No node is
  // added afterwards, since a new one could land on the same address and make the handle valid
  // again.
  const HTREEITEM id = gone->ItemId();
  gone->Delete();
  EXPECT_EQ(TreeView_GetItemState(h, id, 0xFFFF), 0u);
  EXPECT_FALSE(TreeView_SetItemState(h, id, 0x2000, TVIS_STATEIMAGEMASK));
}

TEST_F(TreeView, CheckBoxStyleAddedByWindowLongGivesEveryNodeABox) {
  Fill();
  form_.Show();
  const HWND h = tree_->Handle();
  const LONG before = GetWindowLongW(h, GWL_STYLE);
  EXPECT_TRUE(before & LONG(TVS_HASBUTTONS));
  EXPECT_FALSE(before & LONG(TVS_CHECKBOXES));
  // Set before the style comes on, to show that an existing state image survives while "a1", which
  // has none, gets 1.
  TreeView_SetItemState(h, a2_->ItemId(), IndexToStateImageMask(2), TVIS_STATEIMAGEMASK);
  EXPECT_TRUE(tree_->CheckBoxRect(a1_).IsEmpty());
  // SetWindowLongW returns the previous style, hence the comparison with before.
  EXPECT_EQ(SetWindowLongW(h, GWL_STYLE, before | LONG(TVS_CHECKBOXES)), before);
  EXPECT_EQ(GetWindowLongW(h, GWL_STYLE), before | LONG(TVS_CHECKBOXES));
  EXPECT_TRUE(tree_->CheckBoxes());
  EXPECT_EQ(StateBits(tree_, a1_), 0x1000u);
  EXPECT_EQ(StateBits(tree_, a2_), 0x2000u);
  EXPECT_EQ(StateBits(tree_, tree_->Items()->AddChild(b_, u"b1")), 0x1000u);
  EXPECT_FALSE(tree_->CheckBoxRect(a1_).IsEmpty());
  EXPECT_EQ(GetWindowLongW(nullptr, GWL_STYLE), 0);
}

// A left press on a box toggles it before OnMouseDown runs; other presses leave it.
TEST_F(TreeView, LeftPressOnTheBoxTogglesBeforeMouseDown) {
  Fill();
  form_.Show();
  AddCheckBoxes();
  // Prepares the third case: 5 is neither 1 nor 2, and a press must turn it into 1.
  TreeView_SetItemState(tree_->Handle(), b_->ItemId(), IndexToStateImageMask(5), TVIS_STATEIMAGEMASK);
  struct Case {
    TTreeNode* TreeView::*node;
    bool box;
    TShiftState shift;
    const char* seen;
  };
  // The cases run in order on the same nodes, so each starts from the state the previous ones
  // left: "a1" goes 1, 2, 1, and the caption click then leaves it at 1.
  const Case cases[] = {
      {&TreeView::a1_, true, {}, "down left a1 state 2"},
      {&TreeView::a1_, true, {}, "down left a1 state 1"},
      {&TreeView::b_, true, {}, "down left b state 1"},  // any other value is on: goes off
      {&TreeView::a1_, false, {}, "down left a1 state 1"},
      {&TreeView::a2_, true, TShiftState() << System::Classes::ssRight, "down right a2 state 1"},
      {&TreeView::a2_, true, TShiftState() << System::Classes::ssMiddle, "down middle a2 state 1"},
  };
  for (const Case& c : cases) {
    events_.log.clear();
    Click(this->*c.node, c.box, c.shift);
    // Exactly one entry also shows that the click logged no move. It is an ASSERT because the next
    // line reads the first entry.
    ASSERT_EQ(events_.log.size(), 1u) << c.seen;
    EXPECT_EQ(events_.log[0], c.seen);
  }
  // Space toggles the selected node's box.
  a2_->SetSelected(true);
  // The key acts on the selected node, and "a2" is still at 1 after the right and middle presses,
  // so one toggle gives 2.
  tree_->SetFocus();
  UiDriver::PressKey(tree_, VK_SPACE);
  EXPECT_EQ(StateBits(tree_, a2_), 0x2000u);
}

TEST_F(TreeView, WithoutTheStyleAPressOnTheBoxAreaTogglesNothing) {
  Fill();
  // State images take the check box's place in a row, which gives the click an area to hit
  // although the style is off.
  tree_->SetStateImages(new Vcl::Imglist::TImageList(&form_));
  form_.Show();
  TreeView_SetItemState(tree_->Handle(), a1_->ItemId(), IndexToStateImageMask(1), TVIS_STATEIMAGEMASK);
  Click(a1_, true);
  EXPECT_EQ(events_.log.back(), "down left a1 state 1");
}

TEST_F(TreeView, NodeAtAPointAndMovesWithoutButton) {
  Fill();
  form_.Show();
  AddCheckBoxes();
  // Measured after the style is on, because CheckBoxRect is empty without it.
  const TRect row = a2_->DisplayRect(false), text = a2_->DisplayRect(true), box = tree_->CheckBoxRect(a2_);
  const int y = (row.Top + row.Bottom) / 2;
  struct Probe {
    int x, y;
    TTreeNode* TreeView::*node;
    THitTest part;
  };
  const TRect client = tree_->ClientRect();
  // The rows are a, a1, a2, b, so the bottom of "a2" is the top of "b". Two heights further is one
  // full row past the end: with 20-pixel rows, "a2" ends at 60, "b" at 80, and the probe is at
  // 100.
  const Probe probes[] = {
      {box.Left + 2, y, &TreeView::a2_, htOnStateIcon},
      {text.Left + 3, y, &TreeView::a2_, htOnLabel},
      {client.Right - 2, y, &TreeView::a2_, htOnRight},
      {1, y, &TreeView::a2_, htOnIndent},
      {text.Left + 3, row.Bottom + 2 * row.Height(), nullptr, htNowhere},  // below "b", the last row
      {text.Left, -1, nullptr, htAbove},
  };
  for (const Probe& p : probes) {
    TTreeNode* expected = p.node ? this->*p.node : nullptr;
    EXPECT_EQ(tree_->GetNodeAt(p.x, p.y), expected) << p.x << "," << p.y;
    EXPECT_TRUE(tree_->GetHitTestInfoAt(p.x, p.y).Contains(p.part)) << p.x << "," << p.y;
  }
  // Collapsed children have no row: "b" moves up to where "a1" was.
  const TRect a1Row = a1_->DisplayRect(false);
  // The row of "a1" had to be saved first, as its rectangle is empty once the parent is collapsed.
  a_->Collapse(false);
  EXPECT_TRUE(a1_->DisplayRect(false).IsEmpty());
  // An x of 3 is far left of the caption; the node is still found because a row counts across the
  // whole client width.
  EXPECT_EQ(tree_->GetNodeAt(3, (a1Row.Top + a1Row.Bottom) / 2), b_);

  // Asked for again after the collapse, since "b" has moved up.
  const TRect r = UiDriver::TreeNodeRect(b_, false);
  UiDriver::MoveTo(tree_, r.Left + 2, (r.Top + r.Bottom) / 2);
  ASSERT_FALSE(events_.log.empty());
  EXPECT_EQ(events_.log.back(), "move b");
}

}  // namespace
