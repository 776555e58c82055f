// The add-in's menu items in the stand-in host and the shell's commands.
#include "addin/Qm_cmdreceiver.h"

#include <gmock/gmock.h>

#include <set>
#include <sstream>

#include "addin/Qm_dlg_settings.h"
#include "addin/Qm_menutest.h"
#include "addin/Qm_testhost.h"
#include "host/awu/Awu_dlg_info.h"
#include "platform/win/Win_shellexec.h"

namespace {

using ::testing::ElementsAre;
using QxTest::Text;

std::string Mark(const char16_t* resource) { return QxTest::MenuBitmapMark(resource); }

// Each test gets its own started host and a receiver without menus; tests that need the items call
// CreateMenus themselves. Shell launches are only recorded, so no program starts.
class CmdReceiver : public QxTest::AddInShellTest {
 protected:
  void SetUp() override {
    Start();
    // The launcher is set outside the fixture but captures it, so TearDown has to remove it before
    // the fixture is gone.
    Win::SetShellLauncher([this](const std::vector<std::u16string>& argv, const std::u16string&) {
      std::vector<std::string> args;
      for (const auto& a : argv) args.push_back(Text(System::UnicodeString(a.c_str())));
      launches.push_back(args);
      return true;
    });
    receiver = std::make_unique<QUORV_M::CCmdReceiver>();
  }
  void TearDown() override {
    // The receiver goes first: its destructor hands the menu items back, which has to happen
    // before Stop.
    receiver.reset();
    Win::SetShellLauncher(nullptr);
    Stop();
  }
  std::string Docs() const { return tree.root() + "/AddIns/Docs/"; }
  void WriteDoc(const std::string& name) { tree.Write("Suite/AddIns/Docs/" + name, "x"); }
  // The state of every host item of the command: 1 enabled, 0 disabled.
  static std::string States(int command) { return QxTest::MenuItemStates(Tavero::MenuText(), command); }
  // "menu position" of each placement the add-in asked for.
  static std::vector<std::string> Placements() {
    std::vector<std::string> out;
    for (const std::string& call : Tavero::CHostFunctions::Instance().Calls()) {
      // rfind with position 0 tests the prefix only. The prefix is 19 characters long with its
      // blank, so substr(19) starts at the handle, which is read and dropped; menu 36 and position
      // 5 after it give "36 5".
      if (call.rfind("CMenuItem.InsertIn ", 0) != 0) continue;
      std::istringstream words(call.substr(19));
      std::string handle, menu, position;
      words >> handle >> menu >> position;
      out.push_back(menu + " " + position);
    }
    return out;
  }

  std::unique_ptr<QUORV_M::CCmdReceiver> receiver;
  std::vector<std::vector<std::string>> launches;
};

TEST_F(CmdReceiver, PutsNineItemsIntoTheHostMenusAndTwelvePicturedSubItems) {
  const std::string before = Tavero::MenuText();
  receiver->CreateMenus();
  // The order is that of the Create calls: both settings items, import, export, XML export, tester
  // names, then the three submenus.
  EXPECT_THAT(Placements(), ElementsAre("2 5", "36 5", "36 3", "36 4", "5 4", "9 4", "2 7", "20 7", "36 7"));
  const std::string submenu = "  QUORVATIX M [200]\n"
                              "    Hints ... [202]" + Mark(u"BMP_HINTS") + "\n"
                              "    Manual ... [203]" + Mark(u"BMP_MANUAL") + "\n"
                              "    Help ... [204]" + Mark(u"BMP_HELP") + "\n"
                              "    Information ... [201]" + Mark(u"BMP_INFO") + "\n";
  const std::string settings = "  QUORVATIX M - Settings ... [205]\n";
  // The three bytes are the UTF-8 form of the ellipsis U+2026, which CreateMenus makes from byte
  // 0x85 of the ANSI code page.
  const std::string workflow = "  QUORVATIX M\xE2\x80\xA6";
  EXPECT_EQ(Tavero::MenuText(), "2 &File\n" + settings + submenu +
                                    "5 &Edit\n" + workflow + " [209]\n"
                                    "9 &Tester\n" + workflow + " [208]\n"
                                    "20 E&xtras\n" + submenu +
                                    "36 &Help\n" + settings + workflow + " [206]\n" + workflow + " [207]\n" + submenu);
  // Four different pictures.
  std::set<std::string> marks = {Mark(u"BMP_HINTS"), Mark(u"BMP_MANUAL"), Mark(u"BMP_HELP"), Mark(u"BMP_INFO")};
  // A set drops equal marks, so a size of four proves that no two resources share one.
  EXPECT_EQ(marks.size(), 4u);

  // Going, the receiver gives back its nine items; the host takes the sub-items with them.
  receiver.reset();
  // Two settings items, four workflow items and three submenus; none of the twelve sub-items is
  // given back by itself.
  EXPECT_EQ(Calls("CMenuItem.DelLink"), 9);
  EXPECT_EQ(Tavero::MenuText(), before);
  EXPECT_EQ(host->ObjectCount(), 1);  // the add-in's own link
}

TEST_F(CmdReceiver, OpeningTheSubmenuEnablesWhatTheDocsFolderHolds) {
  receiver->CreateMenus();
  receiver->OnCommand(QUORV_M::kCmdSubmenu);
  // No Docs folder at all.
  EXPECT_EQ(States(202), "000");
  EXPECT_EQ(States(203), "000");
  EXPECT_EQ(States(204), "000");
  EXPECT_EQ(States(201), "111");
  WriteDoc("Manual_en.pdf");
  receiver->OnCommand(QUORV_M::kCmdSubmenu);
  EXPECT_EQ(States(202), "000");
  EXPECT_EQ(States(203), "111");
  EXPECT_EQ(States(204), "111");  // the manual is a help file too
  WriteDoc("Hints_en.rtf");
  receiver->OnCommand(QUORV_M::kCmdSubmenu);
  EXPECT_EQ(States(202), "111");
  EXPECT_EQ(States(201), "111");
}

TEST_F(CmdReceiver, HintsAndManualOpenTheirFilesAndHelpAsksTheAddIn) {
  // CreateMenus is not called in this test: these commands work without any items.
  receiver->OnCommand(QUORV_M::kCmdHints);
  receiver->OnCommand(QUORV_M::kCmdManual);
  EXPECT_TRUE(launches.empty());  // nothing to open
  WriteDoc("Hints_en.rtf");
  WriteDoc("Manual_en.pdf");
  receiver->OnCommand(QUORV_M::kCmdHints);
  receiver->OnCommand(QUORV_M::kCmdManual);
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_THAT(launches[0], ElementsAre("xdg-open", Docs() + "Hints_en.rtf"));
  EXPECT_THAT(launches[1], ElementsAre("xdg-open", Docs() + "Manual_en.pdf"));
  receiver->OnCommand(QUORV_M::kCmdHelp);
  EXPECT_THAT(addIn->HelpContexts, ElementsAre(0));
  EXPECT_TRUE(ui.Log().empty());
}

TEST_F(CmdReceiver, TheInformationCommandShowsAFreshAboutDialogEachTime) {
  // Compared with the count after both commands, so a dialog left alive would show up as an extra
  // form.
  const int forms = Vcl::Forms::Screen->FormCount();
  std::vector<std::string> shown;
  ui.OnModal(u"TINFO_DLG", [&](Vcl::Forms::TCustomForm* form) {
    shown.push_back(Text(form->Caption()));
    Vcl::UiDriver::CloseModal(form, 1);
  });
  receiver->OnCommand(QUORV_M::kCmdInfo);
  receiver->OnCommand(QUORV_M::kCmdInfo);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(Calls("CAddIn.RegisterFormClass TINFO_DLG"), 2);
  EXPECT_EQ(Vcl::Forms::Screen->FormCount(), forms);
}

TEST_F(CmdReceiver, BothSettingsItemsRunTheSettingsDialogOnItsGeneralPage) {
  receiver->CreateMenus();
  std::vector<std::string> pages;
  ui.OnModal(u"TDLG_Settings", [&](Vcl::Forms::TCustomForm* form) {
    auto* dialog = static_cast<TDLG_Settings*>(form);
    // The suffix records whether TabSheet2 is visible too, so one string checks both the page
    // shown first and the set of pages.
    pages.push_back(Text(dialog->PageControl1->ActivePage()->Name()) + (dialog->TabSheet2->TabVisible() ? " all" : ""));
    Vcl::UiDriver::CloseModal(form, 2);
  });
  // The items are found by caption in the host menus and clicked, which covers the way from the
  // host's item to OnCommand.
  std::vector<Vcl::Menus::TMenuItem*> items;
  for (int menu : {2, 36})
    for (int i = 0; i < host->HostMenu(menu)->Count(); ++i)
      if (host->HostMenu(menu)->Items(i)->Caption() == u"QUORVATIX M - Settings ...")
        items.push_back(host->HostMenu(menu)->Items(i));
  ASSERT_EQ(items.size(), 2u);
  for (auto* item : items) item->Click();
  EXPECT_THAT(pages, ElementsAre("TabSheet1 all", "TabSheet1 all"));
}

TEST_F(CmdReceiver, WorkflowAndUnknownCommandsDoNothingHere) {
  receiver->CreateMenus();
  // Creating the menus makes host calls itself; they are cleared so that the check sees only what
  // the commands cause.
  Tavero::CHostFunctions::Instance().ClearLog();
  // 199 and 210 lie just outside the ids 200 to 209. The workflow ids 206 to 209 end in the
  // receiver's default case, because the object here is a plain CCmdReceiver and not a CAddIn.
  for (int command : {199, 206, 207, 208, 209, 210, 0}) receiver->OnCommand(command);
  EXPECT_TRUE(Tavero::CHostFunctions::Instance().Calls().empty());
  EXPECT_TRUE(ui.Log().empty());
  EXPECT_TRUE(launches.empty());
  EXPECT_TRUE(addIn->HelpContexts.empty());
}

}  // namespace
