/*
 * Checks the control helpers against real VCL objects, with the outside effects of help replaced
 * by recorders. The Help fixture hooks the help launcher and OnHelp for each test, and FakeOpener
 * adds a recorder for started programs, so a test can tell which way a help file took. PagedForm
 * builds the control tree on which visibility, enabling, parent search and deletion are tried.
 * Application, the launchers and PATH are shared by the whole process, so TearDown has to reset
 * what a test changed.
 */
#include "ui/controls/Btl_controlhelpers.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/Vcl_tabs.h"
#include "platform/win/Win_shellexec.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace BTL;
using Vcl::Forms::Application;
using Vcl::Forms::THelpEvent;

// Goes through UTF8String so that the bytes of a path are read as UTF-8.
UnicodeString U8(const std::string& s) { return UnicodeString(System::UTF8String(s.c_str())); }

struct HelpCall {
  UnicodeString file;
  int command;
  intptr_t data;
};

// Records the help launcher's calls and OnHelp's, and the programs the shell starts.
class Help : public ::testing::Test, public System::TObject {
 protected:
  void SetUp() override {
    savedFile_ = Application->HelpFile();
    // The handler's presence is noted at the moment of the launch, because ExecHelp puts it back
    // before it returns and a later look could not show that it was gone. The lambda holds this,
    // so TearDown must remove it before the fixture dies.
    Vcl::Forms::SetHelpLauncher([this](const UnicodeString& f, int c, intptr_t d) {
      launched.push_back({f, c, d});
      onHelpInPlace.push_back(bool(Application->OnHelp()));
      return true;
    });
    Application->SetOnHelp(THelpEvent(this, &Help::OnHelp));
  }
  void TearDown() override {
    Vcl::Forms::SetHelpLauncher(nullptr);
    Win::SetShellLauncher(nullptr);
    Application->SetOnHelp(THelpEvent());
    Application->SetHelpFile(savedFile_);
    // Holds a value only after FakeOpener ran; the other tests leave PATH alone.
    if (savedPath_) setenv("PATH", savedPath_->c_str(), 1);
  }
  // Returns true and leaves the third argument as it came; the launcher is still called
  // afterwards, as the compiled help test shows.
  bool OnHelp(int command, intptr_t data, bool&) {
    helped.push_back({u"", command, data});
    return true;
  }
  // A stand-in opener on PATH; the shell's starts are recorded, not run.
  void FakeOpener() {
    const char* p = std::getenv("PATH");
    savedPath_ = p ? p : "";
    // The script does nothing, but it has to exist and be executable to be found as a program.
    QxTest::WriteBytes(tmp.file("xdg-open"), "#!/bin/sh\n");
    ::chmod(tmp.file("xdg-open").c_str(), 0755);
    // PATH holds nothing but the temporary folder, so an opener installed on the machine cannot be
    // picked instead.
    setenv("PATH", tmp.path().c_str(), 1);
    Win::SetShellLauncher([this](const std::vector<std::u16string>& argv, const std::u16string&) {
      started.push_back(argv);
      return true;
    });
  }

  QxTest::TempDir tmp;
  std::vector<HelpCall> launched, helped;
  std::vector<bool> onHelpInPlace;
  std::vector<std::vector<std::u16string>> started;
  UnicodeString savedFile_;
  std::optional<std::string> savedPath_;
};

TEST_F(Help, HtmlHelpOpensTheAssociatedProgramWithTheContextInTheUrl) {
  // A folder of its own with blanks in its name makes the escaping visible in a real path.
  QxTest::TempDir withBlanks;
  const std::string folder = withBlanks.file("My Help Files");
  ::mkdir(folder.c_str(), 0755);
  QxTest::WriteBytes(folder + "/Manual.HTML", "<html/>");
  FakeOpener();
  Application->SetHelpFile(U8(folder + "/Manual.HTML"));

  ExecHelp(nullptr, 123);
  ExecHelpFinder();
  // The folder is an absolute path with a leading slash, so two slashes here make three in the
  // URL.
  const std::u16string base = u"file://" + std::u16string(U8(folder).c_str());
  std::u16string escaped;
  // The expected text is escaped by hand, one character at a time, to stay independent of the code
  // under test.
  for (char16_t c : base) escaped += c == u' ' ? std::u16string(u"%20") : std::u16string(1, c);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].back(), escaped + u"/Manual.HTML?contextid=123");
  EXPECT_EQ(started[1].back(), escaped + u"/Manual.HTML");
  EXPECT_EQ(started[0].front(), U8(tmp.file("xdg-open")).c_str());
  // HTML help must bypass both the application's help launcher and OnHelp.
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(helped.empty());
}

TEST_F(Help, UrlsOfDrivePathsAndRootPaths) {
  EXPECT_EQ(HtmlHelpUrl(u"C:\\Program Files\\App\\help.html", 123),
            u"file:///C:/Program%20Files/App/help.html?contextid=123");
  EXPECT_EQ(HtmlHelpUrl(u"/opt/my app/help.html", 7), u"file:///opt/my%20app/help.html?contextid=7");
}

TEST_F(Help, WinHelpRunsWithoutOnHelpAndGetsItBack) {
  // The extension alone picks the branch, and lower case ".hlp" must match too.
  Application->SetHelpFile(u"/help/Old.hlp");
  ExecHelp(nullptr, 42);
  ExecHelpFinder();
  EXPECT_TRUE(helped.empty());
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[0].command, Vcl::Forms::HELP_CONTEXT);
  EXPECT_EQ(launched[0].data, 42);
  EXPECT_EQ(launched[1].command, Vcl::Forms::HELP_FINDER);
  // One entry per launch: OnHelp was gone during both calls, and the next check finds it set
  // again.
  EXPECT_EQ(onHelpInPlace, (std::vector<bool>{false, false}));
  EXPECT_TRUE(bool(Application->OnHelp()));
}

TEST_F(Help, CompiledHelpRunsWithOnHelpInPlace) {
  Application->SetHelpFile(u"/help/App.chm");
  Vcl::Controls::TWinControl control(nullptr);
  control.SetHelpContext(77);
  ExecHelp(&control, 0);  // the control's context
  ASSERT_EQ(helped.size(), 1u);
  EXPECT_EQ(helped[0].data, 77);
  EXPECT_EQ(onHelpInPlace, (std::vector<bool>{true}));

  control.SetHelpContext(0);  // no context at all: the finder, here HelpContext(0)
  ExecHelp(&control, 0);
  // The first entry is the launch for context 77, since that call reached the launcher after
  // OnHelp; the second is this one.
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[1].command, Vcl::Forms::HELP_CONTEXT);
  EXPECT_EQ(launched[1].data, 0);
}

// A form with a page control of two sheets, an edit on each and a panel with an edit and
// a button; the form owns all.
struct PagedForm {
  // The holder owns the form and the form owns every control made below, so destroying the holder
  // frees them all. The raw pointers are only for access, and holder must be declared before form,
  // which is initialised from it.
  PagedForm() : holder(new Vcl::Forms::TForm(nullptr, 0)), form(holder.get()) {
    using namespace Vcl::Comctrls;
    form->SetName(u"Form");
    form->SetBounds(0, 0, 400, 300);
    pages = new TPageControl(form);
    pages->SetName(u"Pages");
    pages->SetParent(form);
    pages->SetBounds(0, 0, 300, 200);
    for (int i = 0; i < 2; ++i) {
      sheet[i] = new TTabSheet(form);
      sheet[i]->SetName(UnicodeString(u"Sheet") + UnicodeString(i + 1));
      // The form stays the owner while the page control becomes the parent; the enabling tests
      // depend on these two links being different.
      sheet[i]->SetPageControl(pages);
      edit[i] = new Vcl::Stdctrls::TEdit(form);
      edit[i]->SetName(UnicodeString(u"Edit") + UnicodeString(i + 1));
      edit[i]->SetParent(sheet[i]);
    }
    panel = new Vcl::Extctrls::TPanel(form);
    panel->SetName(u"Panel");
    panel->SetParent(form);
    panelEdit = new Vcl::Stdctrls::TEdit(form);
    panelEdit->SetName(u"PanelEdit");
    panelEdit->SetParent(panel);
    button = new Vcl::Stdctrls::TButton(form);
    button->SetName(u"PanelButton");
    button->SetParent(panel);
    formButton = new Vcl::Stdctrls::TButton(form);
    formButton->SetName(u"FormButton");
    formButton->SetParent(form);
  }
  std::unique_ptr<Vcl::Forms::TForm> holder;
  Vcl::Forms::TForm* form;
  Vcl::Comctrls::TPageControl* pages;
  Vcl::Comctrls::TTabSheet* sheet[2];
  Vcl::Stdctrls::TEdit* edit[2];
  Vcl::Extctrls::TPanel* panel;
  Vcl::Stdctrls::TEdit* panelEdit;
  Vcl::Stdctrls::TButton *button, *formButton;
};

TEST(ControlHelpers, VisibilityThroughParentsAndShowingTheSecondPage) {
  PagedForm f;
  // The form has to be shown first, as the climb through the parents ends at the form and reads
  // its Visible too.
  f.form->Show();
  ASSERT_EQ(f.pages->ActivePage(), f.sheet[0]);
  EXPECT_TRUE(IsControlRecursiveVisible(f.edit[1]));  // inactive sheet of a visible page control
  EXPECT_TRUE(IsControlRecursiveVisible(f.panelEdit));
  f.panel->SetVisible(false);
  EXPECT_FALSE(IsControlRecursiveVisible(f.panelEdit));
  EXPECT_FALSE(IsControlRecursiveVisible(nullptr));

  ShowControlRecursive(f.edit[1]);
  EXPECT_EQ(f.pages->ActivePage(), f.sheet[1]);
  const std::string dump = Vcl::UiDriver::Dump(f.form).ToUtf8();
  // Cuts out the rest of the dump line that starts at the name. The blanks on both sides keep
  // "Panel" from matching inside "PanelEdit".
  const auto line = [&](const std::string& name) {
    size_t at = dump.find(" " + name + " ");
    return at == std::string::npos ? std::string() : dump.substr(at, dump.find('\n', at) - at);
  };
  EXPECT_EQ(line("Sheet1").find("hidden") != std::string::npos, true) << dump;
  EXPECT_EQ(line("Sheet2").find("hidden"), std::string::npos) << dump;

  // A hidden control shows nothing.
  f.edit[0]->SetVisible(false);
  // The edit lies on the first sheet, so the second staying active proves that the call stopped
  // before any parent was asked.
  ShowControlRecursive(f.edit[0]);
  EXPECT_EQ(f.pages->ActivePage(), f.sheet[1]);
  ShowControlRecursive(nullptr);
}

TEST(ControlHelpers, EnablingParentsAndDeleting) {
  PagedForm f;
  DisableControls(f.form, Vcl::Stdctrls::TButton::StaticClass());
  EXPECT_FALSE(f.button->Enabled());      // on the panel, owned by the form
  EXPECT_FALSE(f.formButton->Enabled());
  EXPECT_TRUE(f.panelEdit->Enabled());
  EXPECT_TRUE(f.form->Enabled());

  // Goes by parent instead of owner, so only the button placed directly on the form comes back.
  EnableControlsOf(f.form, Vcl::Stdctrls::TButton::StaticClass(), true);
  EXPECT_TRUE(f.formButton->Enabled());
  EXPECT_FALSE(f.button->Enabled());  // not a direct child
  EnableControlsOf(f.panel, false);
  EXPECT_FALSE(f.panelEdit->Enabled());

  EXPECT_EQ(FindParentOf(f.edit[1], Vcl::Comctrls::TPageControl::StaticClass()), f.pages);
  // The search begins at the parent, so a page control does not find itself.
  EXPECT_EQ(FindParentOf(f.pages, Vcl::Comctrls::TPageControl::StaticClass()), nullptr);
  EXPECT_TRUE(InheritsFrom(f.panelEdit, Vcl::Controls::TWinControl::StaticClass()));

  Vcl::Forms::TForm other(nullptr, 0);
  EXPECT_TRUE(IsRoot(f.edit[0], f.edit[0]));
  EXPECT_TRUE(IsRoot(f.edit[0], f.form));
  EXPECT_FALSE(IsRoot(f.edit[0], &other));
  EXPECT_FALSE(IsRoot(nullptr, &other));
  EXPECT_TRUE(IsRoot(nullptr, nullptr));

  // The form owns these children, yet deleting them also removes them from its component list, so
  // it will not delete them again. From here on f.panelEdit and f.button dangle.
  DeleteChildren(f.panel);
  EXPECT_EQ(f.panel->ControlCount(), 0);
  EXPECT_EQ(f.form->FindComponent(u"PanelEdit"), nullptr);
}

}  // namespace
