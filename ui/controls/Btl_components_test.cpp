#include "ui/controls/Btl_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BTL;

namespace {

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

int gFreed = 0;

class TTestWin : public TComponent {
  PLATFORM_COMPONENT_CLASS(TTestWin, TComponent, "TTestWin")
 public:
  explicit TTestWin(TComponent* owner, const char16_t* name = u"") : TComponent(owner) { SetName(name); }
  ~TTestWin() override { ++gFreed; }
};
class TTestPanel : public TTestWin {
  PLATFORM_CLASS(TTestPanel, TTestWin, "TTestPanel")
 public:
  using TTestWin::TTestWin;
};
class TTestEdit : public TTestWin {
  PLATFORM_CLASS(TTestEdit, TTestWin, "TTestEdit")
 public:
  using TTestWin::TTestWin;
};
class TTestFrame : public TTestWin {
  PLATFORM_CLASS(TTestFrame, TTestWin, "TTestFrame")
 public:
  using TTestWin::TTestWin;
};
class TTestButton : public TTestWin {
  PLATFORM_CLASS(TTestButton, TTestWin, "TTestButton")
 public:
  using TTestWin::TTestWin;
};

// Application -> Form1 -> Panel1, Edit1, Frame1 -> Button1, Button2.
struct FiveComponents : ::testing::Test {
  TComponent app{nullptr};
  TTestWin* form = new TTestWin(&app, u"Form1");
  TTestPanel* panel = new TTestPanel(form, u"Panel1");
  TTestEdit* edit = new TTestEdit(form, u"Edit1");
  TTestFrame* frame = new TTestFrame(form, u"Frame1");
  TTestButton* button1 = new TTestButton(frame, u"Button1");
  TTestButton* button2 = new TTestButton(frame, u"Button2");
};

template <class V>
std::vector<TComponent*> Items(const V& v) {
  return std::vector<TComponent*>(v.begin(), v.end());
}

}  // namespace

TEST_F(FiveComponents, TreeInPreOrder) {
  CComponents all(form);
  EXPECT_EQ(Items(all), (std::vector<TComponent*>{panel, edit, frame, button1, button2}));
  EXPECT_EQ(all.mOwner, form);
  EXPECT_EQ(all.getComponentCount(), 5);
  EXPECT_EQ(all.getComponent(3), button1);
  CComponents withOwner(form, true);
  EXPECT_EQ(Items(withOwner), (std::vector<TComponent*>{form, panel, edit, frame, button1, button2}));
  CComponents none;
  EXPECT_EQ(none.mOwner, nullptr);
  EXPECT_EQ(none.getComponentCount(), 0);
}

TEST_F(FiveComponents, ClassDecidesWhereTheWalkDescends) {
  CComponents windowed(form, __classid(TTestWin));
  EXPECT_EQ(Items(windowed), (std::vector<TComponent*>{panel, edit, frame, button1, button2}));
  CComponents buttons(form, __classid(TTestButton));
  EXPECT_EQ(Items(buttons), (std::vector<TComponent*>{panel, edit, frame}));
  // AddComponents with a class tests the starting component itself.
  CComponents added;
  added.AddComponents(form, __classid(TTestButton));
  EXPECT_EQ(added.getComponentCount(), 0);
  // Refresh collects the whole tree again, without the class.
  buttons.SynchronizeWithOwner();
  EXPECT_EQ(buttons.getComponentCount(), 5);
}

TEST_F(FiveComponents, PickingByClass) {
  CComponents all(form);
  CComponents picked(all, __classid(TTestButton));
  EXPECT_EQ(picked.mOwner, form);
  EXPECT_EQ(Items(picked), (std::vector<TComponent*>{button1, button2}));
  CComponents target(edit);
  target.push_back(edit);
  all.GetComponents(target, __classid(TTestFrame));
  EXPECT_EQ(Items(target), (std::vector<TComponent*>{frame}));
  all.AddComponentsTo(target, __classid(TTestEdit));
  EXPECT_EQ(Items(target), (std::vector<TComponent*>{frame, edit}));
}

TEST_F(FiveComponents, ComponentListFilters) {
  EXPECT_EQ(Items(CComponentList(form, __classid(TTestButton))), (std::vector<TComponent*>{button1, button2}));
  EXPECT_EQ(Items(CComponentList(form)), (std::vector<TComponent*>{panel, edit, frame}));
  TComponentList list(false);
  list.Add(frame);
  list.Add(panel);
  EXPECT_EQ(Items(CComponentList(&list)), (std::vector<TComponent*>{frame, panel}));
  EXPECT_EQ(Items(CComponentList(&list, __classid(TTestWin))),
            (std::vector<TComponent*>{frame, button1, button2, panel}));
  CComponentList some(&list);
  EXPECT_EQ(Items(CComponentList(some, __classid(TTestButton))), (std::vector<TComponent*>{button1, button2}));
  some.AddComponents(some);
  EXPECT_EQ(some.getComponentCount(), 4);
  CComponentList copy;
  copy = some;
  EXPECT_EQ(Items(copy), Items(some));
  EXPECT_EQ(CComponentList(static_cast<TComponent*>(nullptr)).getComponentCount(), 0);
}

TEST_F(FiveComponents, DeleteComponentsFreesEachOnceWhenOwnersAndOwnedAreHeld) {
  // Frame and its buttons, and the panel twice: the buttons go with the frame.
  CComponentList list(form, __classid(TTestWin));
  list.push_back(panel);
  list.push_back(nullptr);
  gFreed = 0;
  list.DeleteComponents();
  EXPECT_EQ(gFreed, 5);
  EXPECT_EQ(list.getComponentCount(), 0);
  EXPECT_EQ(form->ComponentCount(), 0);
}

TEST_F(FiveComponents, MapByNameOrPath) {
  TTestFrame* frame2 = new TTestFrame(form, u"Frame2");
  TTestButton* other = new TTestButton(frame2, u"Button1");
  CComponentMap paths(form, true);
  EXPECT_EQ(paths.Find(u"Form1.Frame1.Button1"), button1);
  EXPECT_EQ(paths.Find(u"Form1.Frame2.Button1"), other);
  EXPECT_EQ(paths.Find(u"Form1"), form);
  EXPECT_EQ(paths.Find(button2), button2);
  EXPECT_EQ(U8(paths.GetNameOf(button2)), "Form1.Frame1.Button2");
  CComponentMap names(form, false);
  EXPECT_EQ(names.Find(u"Button1"), other);
  EXPECT_EQ(names.Find(u"button1"), nullptr);
  EXPECT_EQ(names.Find(static_cast<TComponent*>(nullptr)), nullptr);
  // The class is tested on the given component only.
  CComponentMap byClass(false);
  byClass.AddComponents(form, __classid(TTestButton));
  EXPECT_EQ(byClass.Find(u"Form1"), nullptr);
  EXPECT_EQ(byClass.Find(u"Panel1"), panel);
  byClass.AddComponents(button2, __classid(TTestButton));
  EXPECT_EQ(byClass.Find(u"Button2"), button2);
}

TEST_F(FiveComponents, NamePaths) {
  EXPECT_EQ(U8(GetNamePath(form)), "Form1");
  EXPECT_EQ(U8(GetNamePath(edit)), "Form1.Edit1");
  EXPECT_EQ(U8(GetNamePath(button1)), "Form1.Frame1.Button1");
  EXPECT_EQ(U8(GetNamePath(&app)), "");
  EXPECT_EQ(U8(GetNamePath(new TTestWin(form))), "");
  frame->SetName(u"");
  EXPECT_EQ(U8(GetNamePath(button1)), ".Button1");
  EXPECT_EQ(U8(GetNamePath(nullptr)), "");
}

TEST_F(FiveComponents, SetHoldsEachOnce) {
  CComponentSet set(form);
  set.AddComponents(form);
  EXPECT_EQ(set.size(), 3u);
  EXPECT_TRUE(set.Contains(frame));
  EXPECT_FALSE(set.Contains(button1));
  CComponentSet frames(form, __classid(TTestFrame));
  EXPECT_EQ(frames.size(), 1u);
  CComponentSet fromSet(set, __classid(TTestEdit));
  EXPECT_TRUE(fromSet.Contains(edit));
  EXPECT_EQ(fromSet.size(), 1u);
  TComponentList list(false);
  list.Add(button1);
  list.Add(panel);
  EXPECT_EQ(CComponentSet(&list, __classid(TTestButton)).size(), 1u);
  EXPECT_EQ(CComponentSet(&list).size(), 2u);
}

namespace {

// A form that owns a panel with two edits and a button, and a button on the form itself.
struct Controls : ::testing::Test {
  TForm form{nullptr};
  TPanel* panel = new TPanel(&form);
  TEdit* edit1 = new TEdit(&form);
  TButton* button = new TButton(&form);
  TEdit* edit2 = new TEdit(&form);
  TButton* formButton = new TButton(&form);
  void SetUp() override {
    panel->SetName(u"Panel1");
    panel->SetParent(&form);
    edit1->SetName(u"Edit1");
    edit1->SetParent(panel);
    button->SetName(u"Button1");
    button->SetParent(panel);
    edit2->SetName(u"Edit2");
    edit2->SetParent(panel);
    formButton->SetName(u"Button2");
    formButton->SetParent(&form);
  }
};

template <class V>
std::vector<TControl*> ControlsOf(const V& v) {
  return std::vector<TControl*>(v.begin(), v.end());
}

TEST_F(Controls, ChildrenOfAParentInOwnerOrderFilteredByClass) {
  CControls all;
  all.AddChildrenOf(panel, __classid(TControl));
  EXPECT_EQ(ControlsOf(all), (std::vector<TControl*>{edit1, button, edit2}));
  CControls edits;
  edits.AddChildrenOf(panel, __classid(TEdit));
  EXPECT_EQ(ControlsOf(edits), (std::vector<TControl*>{edit1, edit2}));
  // A parent without owner has no children to find.
  TPanel loose(nullptr);
  edit1->SetParent(&loose);
  CControls none;
  none.AddChildrenOf(&loose, __classid(TControl));
  EXPECT_EQ(none.getCount(), 0);
  none.AddChildrenOf(nullptr, __classid(TControl));
  EXPECT_EQ(none.getCount(), 0);
  edit1->SetParent(panel);
}

TEST_F(Controls, ParentsNullsAndRepeatsIncluded) {
  CControls list;
  list.push_back(edit1);
  list.push_back(formButton);
  list.push_back(&form);
  list.push_back(edit2);
  CControls parents;
  parents.AddParentsOf(list);
  EXPECT_EQ(ControlsOf(parents), (std::vector<TControl*>{panel, &form, nullptr, panel}));
  list.AddParentsOf(list);
  EXPECT_EQ(list.getCount(), 8);
}

TEST_F(Controls, FindingByNameIsExact) {
  CControls list;
  list.AddChildrenOf(panel, __classid(TControl));
  list.AddChildrenOf(panel, __classid(TControl));
  EXPECT_EQ(list.FirstIndexOfByName(u"Edit1"), 0);
  EXPECT_EQ(list.FirstIndexOfByName(u"edit1"), -1);
  EXPECT_EQ(list.FirstIndexOfByName(u"Edit"), -1);
  EXPECT_EQ(list.FirstIndexOfByName(u"Edit2"), 2);
  EXPECT_EQ(list.FindFirstByName(u"Button1"), button);
  EXPECT_EQ(list.FindFirstByName(u"BUTTON1"), nullptr);
}

TEST_F(Controls, BulkOperationsInListOrder) {
  CControls list;
  list.AddChildrenOf(panel, __classid(TControl));
  list.AssignIndexToControlTags();
  EXPECT_EQ(edit1->Tag(), 0);
  EXPECT_EQ(edit2->Tag(), 2);
  list.setEnabled(false);
  EXPECT_FALSE(edit1->Enabled());
  EXPECT_FALSE(button->Enabled());
  list.Hide();
  EXPECT_FALSE(edit2->Visible());
  list.setVisible(true);
  EXPECT_TRUE(edit2->Visible());
  list.SetParents(&form);
  EXPECT_EQ(edit1->Parent(), &form);
  EXPECT_EQ(panel->ControlCount(), 0);
  // SendToBack in list order leaves the last one at the back.
  list.SendToBack();
  EXPECT_EQ(form.Controls(0), edit2);
  list.BringToFront();
  EXPECT_EQ(form.Controls(form.ControlCount() - 1), edit2);
}

TEST_F(Controls, DeleteControlsFreesAParentAndItsChildrenOnce) {
  CControls list;
  list.push_back(panel);
  list.AddChildrenOf(panel, __classid(TControl));
  list.push_back(panel);
  list.push_back(nullptr);
  list.DeleteControls();
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components(0), formButton);
}

TEST(MenuItems, BulkOperations) {
  TMainMenu menu(nullptr);
  auto* file = new TMenuItem(&menu);
  auto* open = new TMenuItem(&menu);
  auto* save = new TMenuItem(&menu);
  menu.Items()->Add(file);
  file->Add(open);
  file->Add(save);
  open->SetShortCut(ShortCut('O', TShiftState() << ssCtrl));
  CMenuItems items;
  items.push_back(open);
  items.push_back(save);
  struct Clicks {
    int n = 0;
    void Clicked(TObject*) { ++n; }
  } clicks;
  items.SetOnClickForAll(TNotifyEvent(&clicks, &Clicks::Clicked));
  open->Click();
  save->Click();
  EXPECT_EQ(clicks.n, 2);
  items.ClearShortCutForAll();
  EXPECT_EQ(open->ShortCut(), 0);
  items.HideAndDisableParentForAll();
  EXPECT_FALSE(file->Visible());
  EXPECT_FALSE(file->Enabled());
  EXPECT_TRUE(open->Enabled());
  items.HideAndDisableForAll();
  EXPECT_FALSE(open->Visible());
  EXPECT_FALSE(save->Enabled());
  // An item without parent: its parent's operation skips it.
  CMenuItems top;
  top.push_back(menu.Items());
  top.HideAndDisableParentForAll();
  EXPECT_TRUE(menu.Items()->Enabled());
}

}  // namespace
