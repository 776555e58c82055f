// The thin TCTL members: check list box, flow panel, page control, menu item, i18n.
#include <QImage>
#include <QListWidget>

#include <string>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"
#include "ui/controls/Ctl_checklistbox.h"
#include "ui/controls/Ctl_flowpanel.h"
#include "ui/controls/Ctl_i18n.h"
#include "ui/controls/Ctl_menuitem.h"
#include "ui/controls/Ctl_pagecontrol.h"

namespace {

using System::UnicodeString;
using System::Types::TRect;
using Vcl::Stdctrls::TOwnerDrawState;

// The result is itself comma text: an entry with a space or a quote is quoted, and quotes inside
// it are doubled. The entries follow the list's order, so checking 2 and then 0 gives "a,c".
TEST(CtlCheckListBox, CheckedItemsAsCommaText) {
  struct Case {
    const char16_t* items;
    std::vector<int> checked;
    const char16_t* text;
  } cases[] = {
      {u"\"a b\",c,d", {0, 1}, u"\"a b\",c"},
      {u"a,b,c", {}, u""},
      {u"a,b,c", {2, 0}, u"a,c"},
      {u"\"say \"\"hi\"\"\",x", {0}, u"\"say \"\"hi\"\"\""},
  };
  for (const Case& c : cases) {
    TCTL_CheckListBox box(nullptr);
    box.Items()->SetCommaText(c.items);
    for (int i : c.checked) box.SetChecked(i, true);
    EXPECT_EQ(box.getCheckedItems(), c.text) << UnicodeString(c.items).ToUtf8();
  }
}

// An OnDrawItem handler that colours odd items and leaves the others to the default drawing.
struct Painter : System::TObject {
  TCTL_CheckListBox* box = nullptr;
  // Counts the handler's calls; if DrawItem2 fired the handler again, the count would exceed the
  // number of items.
  int calls = 0;
  void Draw(Vcl::Controls::TWinControl*, int index, const TRect& rect, TOwnerDrawState state) {
    ++calls;
    // Of the items 0, 1 and 2 only item 1 takes the overload with a colour.
    if (index % 2)
      box->DrawItem2(index, rect, state, Vcl::Graphics::clRed);
    else
      box->DrawItem2(index, rect, state);
  }
};

// Paints three items through an owner-draw handler and reads the pixels back from a grabbed image.
// The handler calls DrawItem2, which must draw the item without entering the handler a second
// time.
TEST(CtlCheckListBox, DrawItem2GivesTheDefaultLookFromAHandler) {
  Vcl::Forms::TForm form(nullptr);
  form.SetBorderStyle(Vcl::Forms::bsNone);
  form.SetClientWidth(160);
  form.SetClientHeight(100);
  auto* box = new TCTL_CheckListBox(&form);
  box->SetParent(&form);
  // Three rows of 20 pixels fit into the height of 100, so the whole list is painted without
  // scrolling.
  box->SetBounds(0, 0, 160, 100);
  box->SetItemHeight(20);
  box->Items()->SetCommaText(u"zero,one,two");
  box->SetChecked(1, true);
  Painter painter;
  painter.box = box;
  box->SetOnDrawItem(Vcl::Stdctrls::TDrawItemEvent(&painter, &Painter::Draw));
  form.Show();
  QxTest::TempDir dir;
  ASSERT_TRUE(Vcl::UiDriver::Grab(&form, dir.ufile("f.png")));
  QImage img(QString::fromStdString(dir.file("f.png")));
  EXPECT_EQ(painter.calls, 3);  // the handler once per item: DrawItem2 does not call it again
  // The handler has to be set still after the painting.
  EXPECT_TRUE(box->OnDrawItem());
  auto* list = static_cast<QListWidget*>(box->QtWidget());
  // Gives the colour of a pixel in an item's row, 2 below its top. The row's rectangle is relative
  // to the list's viewport, the image to the form, hence the mapping.
  auto at = [&](int item, int x) {
    QRect r = list->visualItemRect(list->item(item));
    return img.pixelColor(list->viewport()->mapTo(form.QtWidget(), QPoint(r.left() + x, r.top() + 2)));
  };
  EXPECT_EQ(at(1, 100), QColor(255, 0, 0));
  EXPECT_NE(at(0, 100), QColor(255, 0, 0));
  EXPECT_NE(at(2, 100), QColor(255, 0, 0));

  // The handler is restored also when the drawing fails (an item that does not exist).
  Vcl::Stdctrls::TDrawItemEvent before = box->OnDrawItem();
  EXPECT_THROW(box->DrawItem2(99, TRect(0, 0, 100, 20), TOwnerDrawState()), System::Classes::EListError);
  EXPECT_TRUE(box->OnDrawItem() == before);
  // The painter is declared after the form and so is destroyed first, while the box, owned by the
  // form, still holds its handler. The form is no longer shown by then.
  form.Hide();
}

// An index outside the pages must leave both the tab and the page as they were.
TEST(CtlPageControl, TabIndexGuardKeepsTheActivePage) {
  Vcl::Forms::TForm form(nullptr);
  auto* pc = new TCTL_PageControl(&form);
  pc->SetParent(&form);
  for (int i = 0; i < 3; ++i) (new Vcl::Comctrls::TTabSheet(&form))->SetPageControl(pc);
  // Page 1 is neither the first nor the last, so a wrong index that was clamped to 0 or 2 would
  // show.
  pc->SetActivePageIndex(1);
  struct Case {
    int index;
    int tab;
    int page;
  } cases[] = {{-1, 1, 1}, {3, 1, 1}, {99, 1, 1}, {2, 2, 2}, {0, 0, 0}};
  // The cases run on one control and build on each other: -1, 3 and 99 leave the starting page 1
  // in place, then 2 and 0 move it.
  for (const Case& c : cases) {
    pc->SetTabIndex(c.index);
    EXPECT_EQ(pc->TabIndex(), c.tab) << c.index;
    EXPECT_EQ(pc->ActivePageIndex(), c.page) << c.index;
  }
  // The plain page control would drop the tab while the page stays.
  Vcl::Comctrls::TPageControl plain(nullptr);
  plain.SetParent(&form);
  (new Vcl::Comctrls::TTabSheet(&form))->SetPageControl(&plain);
  plain.SetTabIndex(-1);
  EXPECT_EQ(plain.TabIndex(), -1);
  EXPECT_EQ(plain.ActivePageIndex(), 0);
  // Without an active page every index passes.
  pc->SetActivePage(nullptr);
  // There is no page to keep now, so the index goes through and page 1 becomes active.
  pc->SetTabIndex(1);
  EXPECT_EQ(pc->ActivePageIndex(), 1);
  EXPECT_EQ(pc->FUserData, 0);
}

// Checks the values a new panel starts with, then that the published property information names
// the same values as defaults.
TEST(CtlFlowPanel, ToolbarDefaults) {
  TCTL_FlowPanel panel(nullptr);
  EXPECT_EQ(panel.Align(), Vcl::Controls::alTop);
  EXPECT_EQ(panel.BevelOuter(), Vcl::Extctrls::bvNone);
  EXPECT_FALSE(panel.ShowCaption());
  EXPECT_EQ(panel.ButtonHeight(), 22);
  EXPECT_EQ(panel.ButtonWidth(), 23);
  EXPECT_TRUE(panel.Flat());
  EXPECT_FALSE(panel.Transparent());
  EXPECT_FALSE(panel.Customizable());
  // The inherited properties carry the new defaults, so the defaults are not streamed.
  using namespace System::Typinfo;
  for (const char16_t* name : {u"Align", u"BevelOuter", u"ShowCaption", u"ButtonHeight", u"Flat"}) {
    PPropInfo info = GetPropInfo(&panel, name);
    // Must stop the test on null, since the next line reads through the pointer.
    ASSERT_NE(info, nullptr);
    // GetOrdProp returns enumerations, Booleans and integers alike as a number, so one comparison
    // serves for these five properties.
    EXPECT_EQ(int64_t(info->Default), GetOrdProp(&panel, info)) << UnicodeString(name).ToUtf8();
  }
}

// Overrides both hooks and notes who was passed as sender, in the order of the calls.
struct Translator : TCTL_i18n {
  using TCTL_i18n::TCTL_i18n;
  std::vector<System::TObject*> senders;
  void DoExecute(System::TObject* Sender) override { senders.push_back(Sender); }
  void DoApply(System::TObject* Sender) override { senders.push_back(Sender); }
};

// Execute and Apply must each reach their hook once, with the component itself as sender. On the
// plain class the calls only have to return.
TEST(CtlI18n, HooksGetTheComponentAsSender) {
  TCTL_i18n plain(nullptr);
  plain.Execute();  // empty in the library
  plain.Apply();
  Translator t(nullptr);
  t.Execute();
  t.Apply();
  EXPECT_EQ(t.senders, (std::vector<System::TObject*>{&t, &t}));
  // Nothing is streamed here, so the loading state is set by hand for Loaded to clear.
  t.SetComponentState(System::Classes::TComponentState() << System::Classes::csLoading);
  t.Loaded();
  EXPECT_FALSE(t.ComponentState().Contains(System::Classes::csLoading));
}

// The index starts at -1, unlike the ID and flags, because 0 would be a valid index.
TEST(CtlMenuItem, DataMembersStartAsSet) {
  TCTL_MenuItem item(nullptr);
  EXPECT_EQ(item.FIndex, -1);
  EXPECT_EQ(item.FID, 0);
  EXPECT_TRUE(System::VarIsEmpty(item.FValue));
  EXPECT_EQ(item.FFlags, 0);
  EXPECT_NE(dynamic_cast<Vcl::Menus::TMenuItem*>(&item), nullptr);
}

}  // namespace
