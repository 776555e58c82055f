/*
 * Checks the menu helpers on small menus built in memory from caption lists, without a form. A
 * fixture holds the root item and reads the children's visibility or captions back as vectors, so
 * a whole menu compares in one expectation. Within a test, later steps often build on the state
 * left by earlier ones, so their order matters.
 */
#include "ui/controls/Btl_menuitems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace BTL;

// Holds the root in a unique_ptr; the children are raw pointers handed over through Add, so they
// may be used only while the Menu lives.
struct Menu {
  explicit Menu(const std::vector<const char16_t*>& captions) : root(new TMenuItem(nullptr)) {
    for (const char16_t* c : captions) {
      auto* item = new TMenuItem(nullptr);
      item->SetCaption(c);
      root->Add(item);
    }
  }
  TMenuItem* operator[](int i) const { return root->Items(i); }
  std::vector<bool> Visible() const {
    std::vector<bool> v;
    for (int i = 0; i < root->Count(); ++i) v.push_back(root->Items(i)->Visible());
    return v;
  }
  std::vector<std::u16string> Captions() const {
    std::vector<std::u16string> v;
    for (int i = 0; i < root->Count(); ++i) v.push_back(root->Items(i)->Caption().c_str());
    return v;
  }
  std::unique_ptr<TMenuItem> root;
};

TEST(MenuSeparators, RethinkHidesLeadingDoubledAndTrailingLines) {
  // Of the doubled lines the first stays, because A precedes it; the second has no entry since the
  // first.
  Menu m({u"-", u"A", u"-", u"-", u"B", u"-"});
  RethinkMenuSeparators(m.root.get());
  EXPECT_EQ(m.Visible(), (std::vector<bool>{false, true, true, false, true, false}));

  // With B hidden, the loop first shows the line because of A, then the trailing pass hides it
  // again.
  Menu hidden({u"A", u"-", u"B"});
  hidden[2]->SetVisible(false);
  RethinkMenuSeparators(hidden.root.get());
  EXPECT_EQ(hidden.Visible(), (std::vector<bool>{true, false, false}));

  // A hidden separator between visible entries shows again; hidden entries stay hidden.
  Menu again({u"A", u"-", u"X", u"B"});
  again[1]->SetVisible(false);
  again[2]->SetVisible(false);
  RethinkMenuSeparators(again.root.get());
  EXPECT_EQ(again.Visible(), (std::vector<bool>{true, true, false, true}));
}

TEST(MenuSeparators, ShowEnableSeparatorLooksUpToTheNextLine) {
  // From m[1] the search meets only the hidden B and stops at m[3], so the visible C does not
  // count. From m[3] it finds C.
  Menu m({u"A", u"-", u"B", u"-", u"C"});
  m[2]->SetVisible(false);
  ShowEnableMenuSeparator(m[1]);
  EXPECT_FALSE(m[1]->Visible());
  EXPECT_FALSE(m[1]->Enabled());
  ShowEnableMenuSeparator(m[3]);
  EXPECT_TRUE(m[3]->Visible());
  EXPECT_TRUE(m[3]->Enabled());
}

TEST(MenuAccelerators, InsertShortCutsTable) {
  // Captions before and after. In the first row Options finds O taken by Open and gets p, so Print
  // has to move on to r. In the third, the ampersand in A & B reserves the space behind it and the
  // caption stays as it is.
  struct Case {
    std::vector<const char16_t*> in;
    std::vector<std::u16string> out;
  } cases[] = {
      {{u"&Open", u"Options", u"Save", u"Print"}, {u"&Open", u"O&ptions", u"&Save", u"P&rint"}},
      {{u"Copy", u"copy"}, {u"&Copy", u"c&opy"}},
      {{u"A & B", u"-", u"Bb"}, {u"A & B", u"-", u"&Bb"}},
      {{u"_x"}, {u"_&x"}},
      {{u"gjy", u"G"}, {u"&gjy", u"G"}},  // g qualifies; G then finds nothing free
      {{u"1 2", u"1"}, {u"&1 2", u"1"}},
      {{u"Ab&", u"A"}, {u"Ab&", u"&A"}},  // a final "&" marks nothing
  };
  for (const Case& c : cases) {
    Menu m(c.in);
    InsertShortCuts(m.root.get());
    EXPECT_EQ(m.Captions(), c.out) << UnicodeString(c.in.front()).ToUtf8();
  }
  // Returning at all is the check here.
  InsertShortCuts(nullptr);
}

TEST(MenuItems, FillCheckAndReadBack) {
  struct Handler : System::TObject {
    void Click(System::TObject*) { ++clicks; }
    int clicks = 0;
  } handler;
  System::Classes::TStringList texts;
  texts.Add(u"&Red");
  texts.Add(u"Green");
  // Starts with an entry of its own, so the captions expected below also prove that filling
  // replaces the children.
  Menu m({u"old"});
  SetMenuItems(m.root.get(), &texts, TNotifyEvent(&handler, &Handler::Click), true, 3);
  // An assertion that stops the test, since the loop below indexes both children.
  ASSERT_EQ(m.Captions(), (std::vector<std::u16string>{u"Red", u"Green"}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(m[i]->RadioItem());
    EXPECT_EQ(m[i]->GroupIndex(), 3);
    m[i]->Click();
  }
  EXPECT_EQ(handler.clicks, 2);

  CheckMenuItem(m.root.get(), u"&Green");
  EXPECT_FALSE(m[0]->Checked());
  EXPECT_TRUE(m[1]->Checked());
  EXPECT_EQ(GetCheckedMenuItem(m.root.get()), u"Green");
  CheckMenuItem(m.root.get(), u"green");  // letter case counts
  // The failed match has also unchecked Green.
  EXPECT_EQ(GetCheckedMenuItem(m.root.get()), u"");

  Menu marks({u"A", u"-", u"B"});
  MarkMenuItems(marks.root.get(), true);
  EXPECT_TRUE(marks[0]->Checked());
  EXPECT_FALSE(marks[1]->Checked());
  EXPECT_TRUE(marks[2]->Checked());
  MarkMenuItems(nullptr, true);
  DeleteAllMenuItems(marks.root.get());
  EXPECT_EQ(marks.root->Count(), 0);
}

TEST(MenuItems, ShowEnableRules) {
  Menu m({u"A", u"", u"B"});
  // The empty caption hides its entry although show is true, and enable false leaves the visible
  // ones disabled.
  ShowEnableMenuItems(m.root.get(), true, false);
  EXPECT_EQ(m.Visible(), (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(m[0]->Enabled());
  ShowEnableMenuItems(m.root.get(), true);
  EXPECT_TRUE(m[0]->Enabled());
  EXPECT_FALSE(m[1]->Enabled());
  EnableMenuItems(m.root.get(), false);
  EXPECT_FALSE(m[2]->Enabled());

  // A submenu is useful with a visible child, or (Ex) with its own click handler.
  ShowEnableMenuItems(m.root.get(), false);
  ShowEnableMenuItem(m.root.get());
  EXPECT_FALSE(m.root->Visible());
  struct H : System::TObject {
    void Click(System::TObject*) {}
  } h;
  m.root->SetOnClick(TNotifyEvent(&h, &H::Click));
  ShowEnableMenuItemEx(m.root.get());
  EXPECT_TRUE(m.root->Visible());
  EXPECT_TRUE(m.root->Enabled());
  m[2]->SetVisible(true);
  // With the handler gone again, the visible child alone has to keep the item shown.
  m.root->SetOnClick(TNotifyEvent());
  ShowEnableMenuItem(m.root.get());
  EXPECT_TRUE(m.root->Visible());
}

}  // namespace
