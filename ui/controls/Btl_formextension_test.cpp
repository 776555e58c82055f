/*
 * Drives the form extension on real forms with buttons, menus, pages and grids, and reads results
 * back from the controls. Clicks and key presses end in recording launchers that stand in for the
 * help viewer and the shell, so a test can compare the address or context that would have been
 * opened. These launchers, the application ini, the help file name and the library font size are
 * process-wide, so a test that changes one puts it back at its end. Otherwise a later test would
 * call a lambda whose captured vector is gone, or start from a foreign font size.
 */
#include "ui/controls/Btl_formextension.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "io/Btl_ini_applicationini.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_tabs.h"
#include "platform/win/Win_shellexec.h"
#include "testsupport/InstallTree.h"

namespace {

using BTL::CFormExtension;
using Vcl::Forms::TForm;
using Vcl::Menus::TMenuItem;

// The order of the two members matters: they are initialised as declared, and the extension is
// created from form.get().
struct FormWithExtension {
  FormWithExtension() : form(new TForm(nullptr, 0)), ext(CFormExtension::Create(form.get())) {
    form->SetName(u"DlgFilter");
    form->SetCaption(u"Filter");
    form->SetBounds(0, 0, 400, 300);
  }
  // The destructor body runs before the members are destroyed, so the extension is freed while its
  // form still exists.
  ~FormWithExtension() { ext->Free(); }
  std::unique_ptr<TForm> form;
  CFormExtension* ext;
};

TEST(FormExtension, CaptionLine) {
  FormWithExtension f;
  f.ext->SetInfoCaption(u"3 of 10");
  f.ext->ExtendCaption1(u"Test");
  f.ext->SetDbAndUserCaption(u"main", u"anna");
  EXPECT_EQ(f.form->Caption(), u"Filter [3 of 10] [Test] [main, anna]");

  f.ext->SetDbAndUserCaption(u"main", u"");  // one of the two: no bracket
  // Fills three slots, and the next call replaces just the first: a, b, c becomes x, b, c. The
  // info part has its own field and stays.
  f.ext->ExtendCaption3(u"a", u"b", u"c");
  f.ext->ExtendCaption1(u"x");
  EXPECT_EQ(f.form->Caption(), u"Filter [3 of 10] [x] [b] [c]");
  // Clears the info text along with the three extensions; the base caption remains.
  f.ext->ClearCaptionExtensions();
  EXPECT_EQ(f.form->Caption(), u"Filter");
  EXPECT_EQ(f.ext->getOriginalCaption(), u"Filter");
  f.ext->setOriginalCaption(u"Other");
  EXPECT_EQ(f.form->Caption(), u"Other");
}

TEST(FormExtension, HelpFollowsTheActivePageAndNeedsAContext) {
  std::vector<intptr_t> contexts;
  // The lambda captures a local vector by reference, so the launcher has to be reset before the
  // test returns.
  Vcl::Forms::SetHelpLauncher([&](const UnicodeString&, int, intptr_t data) {
    contexts.push_back(data);
    return true;
  });
  const UnicodeString savedFile = Vcl::Forms::Application->HelpFile();
  Vcl::Forms::Application->SetHelpFile(u"/help/App.chm");

  FormWithExtension f;
  auto* pages = new Vcl::Comctrls::TPageControl(f.form.get());
  pages->SetParent(f.form.get());
  for (int i = 0; i < 3; ++i) (new Vcl::Comctrls::TTabSheet(f.form.get()))->SetPageControl(pages);
  auto* help = new Vcl::Stdctrls::TButton(f.form.get());
  help->SetParent(f.form.get());
  auto* helpItem = new TMenuItem(f.form.get());
  f.ext->setHelpControl(help);
  f.ext->setHelpMenuItem(helpItem);

  // The form has no HelpContext yet, which switches both help elements off.
  f.ext->UpdateControls();
  EXPECT_FALSE(help->Enabled());
  EXPECT_FALSE(helpItem->Enabled());

  f.form->SetHelpContext(5000);
  f.ext->UpdateControls();
  EXPECT_TRUE(help->Enabled());
  EXPECT_TRUE(helpItem->Enabled());
  // The button also takes over the form's context.
  EXPECT_EQ(help->HelpContext(), 5000);
  f.ext->setHelpPageControl(pages);
  // Page 2 with the default step of 100 gives 2 * 100 + 5000 = 5200.
  pages->SetActivePageIndex(2);
  help->Click();
  f.ext->setHelpContextStep(0);
  helpItem->Click();  // no step: the form's own context
  EXPECT_EQ(contexts, (std::vector<intptr_t>{5200, 5000}));

  Vcl::Forms::Application->SetHelpFile(savedFile);
  Vcl::Forms::SetHelpLauncher(nullptr);
}

TEST(FormExtension, LinkItemsFromApplicationIni) {
  QxTest::InstallTree tree;
  // News and support addresses are left out, and the vendor address equals the home page, so those
  // three items are expected to be hidden. The extra address has no scheme.
  tree.Write("Suite/ProgramData/Product/Application.ini",
             "[Application]\r\nHomePageURL=https://example.org/\r\nVendorURL=https://example.org/\r\n"
             "VendorEx=Maker\r\nForumURL=https://example.org/forum\r\nExtra=Manual\r\nExtraURL=example.org/m\r\n");
  BTL::CApplicationIni ini;
  // Registers a local object; it is taken out again with nullptr before it goes out of scope.
  BTL::CApplicationIni::Set(&ini);
  std::vector<std::u16string> opened;
  Win::SetShellLauncher([&](const std::vector<std::u16string>& argv, const std::u16string&) {
    // The last argument is the address to open.
    opened.push_back(argv.back());
    return true;
  });

  FormWithExtension f;
  TMenuItem* items[6];
  for (TMenuItem*& item : items) {
    item = new TMenuItem(f.form.get());
    item->SetCaption(u"Link");
  }
  f.ext->setHomePageMenuItem(items[0]);
  f.ext->setNewsMenuItem(items[1]);
  f.ext->setForumMenuItem(items[2]);
  f.ext->setSupportMenuItem(items[3]);
  f.ext->setExtraURLMenuItem(items[4]);
  f.ext->setVendorURLMenuItem(items[5]);
  std::vector<bool> visible;
  for (TMenuItem* item : items) visible.push_back(item->Visible());
  // In order: home page, news, forum, support, extra, vendor.
  EXPECT_EQ(visible, (std::vector<bool>{true, false, true, false, true, false}));
  EXPECT_EQ(items[0]->Caption(), u"Link");
  EXPECT_EQ(items[4]->Caption(), u"Manual...");
  // The vendor item is hidden, yet it still gets its caption from VendorEx.
  EXPECT_EQ(items[5]->Caption(), u"Maker...");

  items[2]->Click();
  items[4]->Click();
  EXPECT_EQ(opened, (std::vector<std::u16string>{u"https://example.org/forum", u"http://example.org/m"}));
  Win::SetShellLauncher(nullptr);
  BTL::CApplicationIni::Set(nullptr);
}

TEST(FormExtension, OneCloseItemWithCtrlQClosesTheForm) {
  FormWithExtension f;
  auto* menu = new Vcl::Menus::TMainMenu(f.form.get());
  TMenuItem* file = new TMenuItem(menu);
  file->SetCaption(u"&File");
  TMenuItem* extras = new TMenuItem(menu);
  extras->SetCaption(u"&Extras");
  TMenuItem* close1 = new TMenuItem(menu);
  close1->SetCaption(u"&Close");
  TMenuItem* close2 = new TMenuItem(menu);
  close2->SetCaption(u"&Quit");
  TMenuItem* other = new TMenuItem(menu);
  other->SetCaption(u"&Other");
  menu->Items()->Add(file);
  menu->Items()->Add(extras);
  file->Add(close1);
  extras->Add(close2);
  extras->Add(other);
  f.form->SetMenu(menu);
  f.ext->AddCloseMenuItem(close1);
  f.ext->AddCloseMenuItem(close2);
  // Set after registration, so the zero expected below shows that activating another close item
  // takes the shortcut away as well as hiding this one.
  close1->SetShortCut(Vcl::Menus::TextToShortCut(u"Ctrl+W"));
  // The parent menus differ on purpose: hiding close1 must take File with it, while Extras has to
  // stay visible because it holds the chosen item.
  f.ext->ActivateCloseMenu(close2);
  EXPECT_FALSE(close1->Visible());
  EXPECT_FALSE(file->Visible());
  EXPECT_EQ(close1->ShortCut(), 0);
  EXPECT_TRUE(close2->Visible());
  EXPECT_TRUE(extras->Visible());
  EXPECT_EQ(Vcl::Menus::ShortCutToText(close2->ShortCut()), u"Ctrl+Q");

  auto* edit = new Vcl::Stdctrls::TEdit(f.form.get());
  edit->SetParent(f.form.get());
  // The form must be visible first, or the final check would pass without any close.
  f.form->Show();
  Vcl::Forms::Application->ProcessMessages();
  ASSERT_TRUE(f.form->Visible());
  // The key goes to a child edit, not to the menu, so this also covers the way from a focused
  // control to the form's menu shortcut.
  Vcl::UiDriver::PressKey(edit, WORD('Q'), System::Classes::TShiftState() << System::Classes::ssCtrl);
  Vcl::Forms::Application->ProcessMessages();
  EXPECT_FALSE(f.form->Visible());
}

TEST(FormExtension, FontSizeReachesDataGridsOnce) {
  // The size is static and shared by the forms, so it is kept here and restored at the end.
  const int savedSize = CFormExtension::GetFontSize();
  FormWithExtension f;
  auto* grid = new Vcl::Dbgrids::TDBGrid(f.form.get());
  grid->SetParent(f.form.get());
  Vcl::Dbgrids::TColumn* column = grid->Columns()->Add();
  const int designed = grid->Font()->Size();

  CFormExtension::SetFontSize(0);
  f.ext->UpdateControls();  // factor 1000, size 0: nothing
  EXPECT_EQ(grid->Font()->Size(), designed);

  CFormExtension::SetFontSize(10);
  f.ext->UpdateControls();
  EXPECT_EQ(grid->Font()->Size(), 10);
  EXPECT_EQ(grid->TitleFont()->Size(), 10);
  EXPECT_EQ(column->Title()->Font()->Size(), 10);
  // A manual change to 8 makes a repeated update detectable: if size 10 were applied again, the
  // grid would return to 10.
  grid->Font()->SetSize(8);
  f.ext->UpdateControls();  // already applied to this form
  EXPECT_EQ(grid->Font()->Size(), 8);

  FormWithExtension second;  // another form takes it on its next update
  // Has an owner but no parent, so the extension has to find grids through ownership.
  auto* grid2 = new Vcl::Dbgrids::TDBGrid(second.form.get());
  second.ext->UpdateControls();
  EXPECT_EQ(grid2->TitleFont()->Size(), 10);
  CFormExtension::SetFontSize(savedSize);
}

TEST(FormExtension, TemporaryHidingNests) {
  FormWithExtension f;
  f.form->Show();
  // The count must stay at 0 here. At -1 the two calls below would reach just 1, and the first
  // EndHideTemp would already show the form.
  f.ext->EndHideTemp();  // unmatched on a visible form: nothing
  EXPECT_TRUE(f.form->Visible());
  f.ext->BeginHideTemp();
  f.ext->BeginHideTemp();
  EXPECT_FALSE(f.form->Visible());
  // The count goes from 2 to 1, so the form stays hidden until the next call brings it to 0.
  f.ext->EndHideTemp();
  EXPECT_FALSE(f.form->Visible());
  f.ext->EndHideTemp();
  EXPECT_TRUE(f.form->Visible());
  f.ext->BeginHideTemp();  // the count started again at 0
  f.ext->EndHideTemp();
  EXPECT_TRUE(f.form->Visible());
}

}  // namespace
