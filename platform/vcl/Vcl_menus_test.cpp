/*
 * Checks the menu classes through their public methods: short-cut codes against their texts, the
 * item tree and who frees what, clicks with the QAction behind an item, and the steps of a pop-up.
 * The cases build their menus in code, act on them and read the state back. Several steps rely on
 * the state the earlier ones left, such as item positions and click counts, so their order
 * matters.
 */
#include "platform/vcl/Vcl_menus.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestPrint.h"

namespace {

using namespace Vcl::Menus;
using System::Classes::TShiftState;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::ssShift;

// A row is checked in both directions. A set has no order, so the text fixes one: Shift, then
// Ctrl, then Alt, even for the row that adds Shift and Ctrl to 'N'.
TEST(ShortCuts, TextsBothWays) {
  struct Case {
    WORD key;
    TShiftState shift;
    const char16_t* text;
  } cases[] = {
      {'S', TShiftState() << ssCtrl, u"Ctrl+S"},
      {VK_DELETE, TShiftState() << ssShift, u"Shift+Del"},
      {VK_F3, TShiftState(), u"F3"},
      {VK_ESCAPE, TShiftState(), u"Esc"},
      {'N', TShiftState() << ssShift << ssCtrl, u"Shift+Ctrl+N"},
      {VK_RETURN, TShiftState() << ssAlt, u"Alt+Enter"},
      {VK_F12, TShiftState() << ssCtrl << ssAlt, u"Ctrl+Alt+F12"},
      {'7', TShiftState(), u"7"},
      {VK_ADD, TShiftState() << ssCtrl, u"Ctrl+Num +"},
  };
  for (const Case& c : cases) {
    TShortCut s = ShortCut(c.key, c.shift);
    EXPECT_EQ(ShortCutToText(s), c.text);
    EXPECT_EQ(TextToShortCut(c.text), s) << System::UnicodeString(c.text).ToUtf8();
  }
  // 'S' is 0x53 and scCtrl is 0x4000, which together give 0x4053.
  EXPECT_EQ(ShortCut('S', TShiftState() << ssCtrl), 0x4053);
  EXPECT_EQ(TextToShortCut(u"ctrl+s"), 0x4053);
  // An unknown modifier, or a modifier with no key after it, makes the whole text 0; the part that
  // was understood is not returned.
  EXPECT_EQ(TextToShortCut(u"Hyper+S"), 0);
  EXPECT_EQ(TextToShortCut(u"Ctrl+"), 0);
  EXPECT_EQ(ShortCutToText(0x00FF), u"");
  WORD key;
  TShiftState shift;
  // 0x6046 splits into scShift (0x2000), scCtrl (0x4000) and the key 0x46, which is 'F'.
  ShortCutToKey(0x6046, key, shift);
  EXPECT_EQ(key, 'F');
  EXPECT_TRUE(shift == (TShiftState() << ssShift << ssCtrl));
}

TEST(MenuItems, TreeOwnershipAndLookup) {
  TMainMenu menu(nullptr);
  auto* file = new TMenuItem(nullptr);
  file->SetCaption(u"&File");
  menu.Items()->Add(file);
  auto* open = NewItem(u"&Open...", TextToShortCut(u"Ctrl+O"), false, true, nullptr, 0, u"MI_Open");
  auto* line = NewLine();
  auto* quit = NewItem(u"E&xit", 0, false, true, nullptr, 0, u"MI_Exit");
  file->Add({open, line, quit});
  EXPECT_EQ(file->Count(), 3);
  EXPECT_EQ(open->Parent(), file);
  EXPECT_TRUE(line->IsLine());
  EXPECT_EQ(file->Find(u"exit"), quit);
  EXPECT_EQ(file->Find(u"Open..."), open);
  EXPECT_EQ(menu.Items()->Find(u"FILE"), file);
  EXPECT_EQ(open->GetParentMenu(), &menu);
  EXPECT_EQ(quit->MenuIndex(), 2);
  // The list goes from open, line, quit to quit, open, line. That is why Delete(1) further down
  // takes out open.
  quit->SetMenuIndex(0);
  EXPECT_EQ(file->IndexOf(quit), 0);
  // The refused Add must leave the list alone: the count of 2 after Delete(1) needs three items to
  // be there still.
  EXPECT_THROW(file->Add(open), EMenuError);  // already in a menu
  EXPECT_THROW(file->Items(9), EMenuError);
  file->Delete(1);  // detached, not freed
  EXPECT_EQ(open->Parent(), nullptr);
  EXPECT_EQ(file->Count(), 2);
  EXPECT_EQ(menu.FindShortCut(TextToShortCut(u"Ctrl+O")), nullptr);
  // Once detached, the item is out of reach of Clear, so it has to be freed here.
  delete open;
  file->Clear();  // frees the rest
  EXPECT_EQ(file->Count(), 0);
}

TEST(MenuItems, ClickIsForEnabledItemsAndRealisedAsActions) {
  struct Clicks : System::TObject {
    int n = 0;
    void Click(System::TObject*) { ++n; }
  } clicks;
  TPopupMenu menu(nullptr);
  auto* item = new TMenuItem(&menu);
  item->SetCaption(u"&Refresh");
  item->SetShortCut(TextToShortCut(u"F5"));
  item->SetAutoCheck(true);
  item->SetOnClick(System::Classes::TNotifyEvent(&clicks, &Clicks::Click));
  menu.Items()->Add(item);
  item->Click();
  EXPECT_EQ(clicks.n, 1);
  EXPECT_TRUE(item->Checked());
  QAction* a = item->QtAction();
  EXPECT_EQ(a->text(), QString("&Refresh\tF5"));
  EXPECT_TRUE(a->isChecked());
  // A click through the driver counts like a direct one: n goes from 1 to 2 and AutoCheck takes
  // the mark off again.
  Vcl::UiDriver::ClickMenu(item);
  EXPECT_EQ(clicks.n, 2);
  EXPECT_FALSE(item->Checked());
  item->SetEnabled(false);
  // The action was fetched before the change, so SetEnabled has to update the existing QAction.
  EXPECT_FALSE(a->isEnabled());
  item->Click();
  EXPECT_EQ(clicks.n, 2);
  EXPECT_FALSE(menu.IsShortCut(VK_F5, {}));
  item->SetEnabled(true);
  EXPECT_TRUE(menu.IsShortCut(VK_F5, {}));
  EXPECT_EQ(clicks.n, 3);
  // A line is a separator without a text (a titled section in some styles otherwise).
  auto* line = new TMenuItem(&menu);
  line->SetCaption(u"-");
  menu.Items()->Add(line);
  EXPECT_TRUE(line->QtAction()->isSeparator());
  EXPECT_TRUE(line->QtAction()->text().isEmpty());
  // A sub-item turns the action into a sub-menu.
  auto* sub = new TMenuItem(&menu);
  sub->SetCaption(u"Sub");
  item->Add(sub);
  EXPECT_NE(item->QtAction()->menu(), nullptr);
}

TEST(PopupMenu, PopupRunsOnPopupThenTheDriver) {
  struct Seen : System::TObject {
    std::string s;
    void Popped(System::TObject*) { s += "onpopup "; }
  } seen;
  Vcl::ScriptedUiDriver driver;
  // Declared after the driver, so it is destroyed first and the driver outlives its scope.
  Vcl::ScopedUiDriver scope(&driver);
  TPopupMenu menu(nullptr);
  menu.SetName(u"PM_Grid");
  menu.SetOnPopup(System::Classes::TNotifyEvent(&seen, &Seen::Popped));
  // Both handlers append to one string, so the final text proves their order as well as that both
  // ran.
  driver.OnPopup([&](TPopupMenu* m, int x, int y) {
    seen.s += "driver" + std::to_string(x) + "," + std::to_string(y);
    EXPECT_EQ(m, &menu);
  });
  menu.Popup(30, 40);
  EXPECT_EQ(seen.s, "onpopup driver30,40");
  ASSERT_EQ(driver.Log().size(), 1u);
  EXPECT_EQ(driver.Log()[0].kind, Vcl::UiKind::Popup);
  EXPECT_EQ(driver.Log()[0].caption, u"PM_Grid");
}

}  // namespace
