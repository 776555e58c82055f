/*
 * Tests the add-in base on a temporary installation: identity, file names, help and the first-use
 * step of Init. The fixtures build on AwuTest and share its tree, host, addIn and ui;
 * addIn->Info() replaces version entries, and host->Attach gives the module another file name.
 * Help records the shell's launches instead of making them, and FirstUse counts the runs of its
 * dialog. Both undo these process-wide hooks in TearDown. The last test does without the fixture
 * and uses the test program's own record.
 */
#include "host/awu/Awu_addin.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QImage>

#include <cstdlib>
#include <vector>

#include "host/awu/Awu_inifile.h"
#include "host/awu/Awu_testaddin.h"
#include "platform/win/Win_shellexec.h"
#include "system/Btl_pathnames.h"

namespace {

using namespace QxTest;
using System::UnicodeString;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class AddInBase : public AwuTest {};

// In "x]y[z;w" the "]" at 2 comes before the "[" at 4, so the title is the text before the ";" at
// 6, and the subtitle is what follows position 2.
TEST_F(AddInBase, TitleAndSubtitleFromTheProductName) {
  struct Case {
    const char16_t* product;
    const char* title;
    const char* subtitle;
  } cases[] = {
      {u"[QUORVATIX M] Installation tester;Import", "QUORVATIX M", "Installation tester;Import"},
      {u"Tester M;second", "Tester M", "Tester M;second"},
      {u"  Plain name ", "Plain name", "Plain name"},
      {u"a] b [c", "a] b [c", "b [c"},  // "]" before "[": no bracketed title
      {u"x]y[z;w", "x]y[z", "y[z;w"},
      {u";lead", ";lead", ";lead"},
      {u"[] rest;x", "[] rest", "rest;x"},  // empty brackets, then the ";" rule
      {u"", "", ""},
  };
  for (const Case& c : cases) {
    addIn->Info().ProductName = c.product;
    EXPECT_EQ(Text(addIn->GetProductTitle()), c.title) << Text(c.product);
    EXPECT_EQ(Text(addIn->GetProductSubtitle()), c.subtitle) << Text(c.product);
  }
}

TEST_F(AddInBase, NamesAndCaptionsFromTheVersionRecord) {
  EXPECT_EQ(Text(addIn->GetAddInName()), "VELMARIT::QUORVATIX_M");
  EXPECT_EQ(Text(addIn->GetPlainAddInName()), "QUORVATIX_M");
  EXPECT_EQ(Text(addIn->GetCaption()), "VELMARIT - QUORVATIX M");
  EXPECT_EQ(Text(addIn->GetProductCaption()), "QUORVATIX M - AddIn");
  // An empty company does not take the joining " - " with it.
  addIn->Info().CompanyName = u"";
  EXPECT_EQ(Text(addIn->GetCaption()), " - QUORVATIX M");
}

TEST_F(AddInBase, VersionNumberOnlyFromAPlainDecimal) {
  struct Case {
    const char16_t* version;
    int64_t number;
  } cases[] = {{u"1.0.0.0", 0}, {u"42", 42}, {u"-7", -7}, {u"", 0}, {u"12a", 0}, {u" 5", 0}, {u"$1F", 0}};
  for (const Case& c : cases) {
    addIn->Info().FileVersion = c.version;
    EXPECT_EQ(addIn->GetVersionNo(), c.number) << Text(c.version);
    EXPECT_EQ(Text(addIn->GetVersionText()), "Version " + Text(c.version));
  }
}

TEST_F(AddInBase, VersionDateIsDayMonthYearAndLeavesTheFormatAlone) {
  auto& fs = System::Sysutils::FormatSettings;
  // Both values differ from the ones the method works with, so a missing restore would show below.
  fs.ShortDateFormat = u"yyyy-mm-dd";
  fs.DateSeparator = u'-';
  addIn->Info().FileDate = u"03.11.2026";
  EXPECT_EQ(double(addIn->GetVersionDate()), double(System::Sysutils::EncodeDate(2026, 11, 3)));
  // No text, a day that February lacks and a wrong separator: each leaves through the exception,
  // after which the format must be back.
  for (const char16_t* bad : {u"", u"31.02.2026", u"2026_11_03"}) {
    addIn->Info().FileDate = bad;
    EXPECT_THROW(addIn->GetVersionDate(), System::Sysutils::EConvertError) << Text(bad);
    EXPECT_EQ(Text(fs.ShortDateFormat), "yyyy-mm-dd");
    EXPECT_EQ(fs.DateSeparator, u'-');
  }
  // The settings belong to the whole process; later tests would inherit the changed format.
  System::Sysutils::ResetFormatSettings();
}

TEST_F(AddInBase, BaseNameAndTheFilesNamedAfterIt) {
  struct Case {
    const char* file;
    const char* withDot;
    const char* withoutDot;
  } cases[] = {
      {"quorvatix_m.so", "quorvatix_m.", "quorvatix_m"},
      {"N.dll", "N.", "N"},
      {"a.so.b.so", "a.", "a"},  // cut at the first occurrence of the extension
      {"noext", "", ""},
  };
  // The expected bases follow from where the extension is first found: in "a.so.b.so" that is
  // position 2, so two characters stay, or one without the dot.
  for (const Case& c : cases) {
    host->Attach(&FUNDA, &FUNDA_RO, tree.root() + "/AddIns/" + c.file);
    EXPECT_EQ(Text(addIn->GetAddInBaseName(true)), c.withDot) << c.file;
    EXPECT_EQ(Text(addIn->GetAddInBaseName(false)), c.withoutDot) << c.file;
  }
  // The loop left the host attached to "noext", which would give files without a base name.
  host->Attach(&FUNDA, &FUNDA_RO, tree.root() + "/AddIns/quorvatix_m.so");
  EXPECT_EQ(Text(addIn->GetAddInIniFileName()), tree.root() + "/UserData/Ini/quorvatix_m.ini");
  EXPECT_EQ(Text(addIn->GetAddInLogFileName()), tree.root() + "/UserData/Log/quorvatix_m.log");
  EXPECT_EQ(Text(addIn->GetAddInDatFileName()), tree.root() + "/UserData/Temp/quorvatix_m.dat");
  EXPECT_EQ(Text(addIn->GetDocsPath(true)), tree.root() + "/AddIns/Docs/");
  EXPECT_EQ(Text(addIn->GetDataPath(false)), tree.root() + "/AddIns/Data");
}

TEST_F(AddInBase, AddInIconIsTheModulesIconResource) {
  HICON icon = addIn->GetAddInIcon();
  ASSERT_NE(icon, nullptr);
  QImage image;
  ASSERT_TRUE(Win::IconImage(icon, image));
  EXPECT_EQ(image.size(), QSize(32, 32));
  DestroyIcon(icon);
}

TEST_F(AddInBase, HelpFileNamesFollowTheLanguageAndTheFirstExistingWins) {
  // Language.ini is not written yet, so this is the default.
  EXPECT_EQ(Text(addIn->GetLanguage()), "German");
  std::string docs = "Suite/AddIns/Docs/";
  EXPECT_EQ(Text(addIn->GetChmFileName()), tree.root() + "/AddIns/Docs/quorvatix_m_German.chm");
  EXPECT_FALSE(addIn->HasHelp());
  // The language is read from the file at each call, so the same add-in object follows the change.
  tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=English\r\n");
  EXPECT_EQ(Text(addIn->GetHtmlHelpFileName()), tree.root() + "/AddIns/Docs/Help_English/HTML/Help_English.html");
  // Added from the last to the first of the order: each new one takes over.
  const char* files[] = {"Readme_English.rtf", "Hints_English.rtf", "Manual_English.pdf", "quorvatix_m_English.chm",
                         "Help_English/HTML/Help_English.html"};
  for (const char* f : files) {
    tree.Write(docs + f, "x");
    EXPECT_EQ(Text(addIn->GetHelpFileName()), tree.root() + "/AddIns/Docs/" + f);
  }
  EXPECT_TRUE(addIn->HasHelp());
}

// Help display with the shell's launches recorded and a stand-in opener on the PATH.
class Help : public AwuTest {
 protected:
  void SetUp() override {
    AwuTest::SetUp();
    // The launcher below records and does not run anything, so the script only has to be found.
    tree.Write("bin/xdg-open", "#!/bin/sh\n");
    ::chmod(tree.tmp().file("bin/xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer from getenv; an unset PATH gives null
    // and is saved as empty.
    savedPath = path ? path : "";
    // With this folder alone on the PATH, programs installed on the machine cannot affect the
    // results.
    setenv("PATH", tree.tmp().file("bin").c_str(), 1);
    Win::SetShellLauncher([this](const std::vector<std::u16string>& argv, const std::u16string&) {
      std::vector<std::string> args;
      for (const auto& a : argv) args.push_back(Text(UnicodeString(a.c_str())));
      launches.push_back(args);
      // True reports a successful launch, so ShowHelp has no error to show.
      return true;
    });
  }
  void TearDown() override {
    // The launcher captures this and must not outlive the fixture.
    Win::SetShellLauncher(nullptr);
    setenv("PATH", savedPath.c_str(), 1);
    AwuTest::TearDown();
  }
  // The add-in in a folder with a blank.
  void Install(const std::string& docsFile) {
    // The Docs folder is derived from the module's path, so attaching elsewhere moves the help
    // files too.
    host->Attach(&FUNDA, &FUNDA_RO, tree.root() + "/Add Ins/quorvatix_m.so");
    tree.Write("Suite/Add Ins/Docs/" + docsFile, "x");
  }
  std::string Opener() const { return tree.tmp().file("bin/xdg-open"); }
  std::string savedPath;
  std::vector<std::vector<std::string>> launches;
};

TEST_F(Help, HtmlHelpOpensAFileAddressWithTheContext) {
  Install("Help_German/HTML/Help_German.html");
  std::string address = "file://" + tree.root() + "/Add%20Ins/Docs/Help_German/HTML/Help_German.html";
  addIn->ShowHelp(0);
  addIn->ShowHelp(1234);
  addIn->ExecuteHelp(99);  // the host's argument is not used
  ASSERT_EQ(launches.size(), 3u);
  EXPECT_THAT(launches[0], ElementsAre(Opener(), address));
  EXPECT_THAT(launches[1], ElementsAre(Opener(), address + "?contextid=1234"));
  EXPECT_THAT(launches[2], ElementsAre(Opener(), address));
  EXPECT_TRUE(ui.Log().empty());
}

TEST_F(Help, PdfManualOpensThroughTheShellWithoutContext) {
  Install("Manual_German.pdf");
  addIn->ShowHelp(5);
  ASSERT_EQ(launches.size(), 1u);
  // The file goes to the shell as a plain path, so its blank stays and context 5 leaves no trace.
  EXPECT_THAT(launches[0], ElementsAre("xdg-open", tree.root() + "/Add Ins/Docs/Manual_German.pdf"));
}

TEST_F(Help, ChmHelpWithoutItsViewerShowsTheShellsError) {
  Install("quorvatix_m_German.chm");
  addIn->ShowHelp(7);
  // No viewer is found, so the launcher is not reached, and the failure comes back as a message
  // box with the product caption.
  EXPECT_TRUE(launches.empty());
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_EQ(ui.Log()[0].kind, Vcl::UiKind::MessageBox);
  EXPECT_EQ(Text(ui.Log()[0].caption), "QUORVATIX M - AddIn");
  EXPECT_THAT(Text(ui.Log()[0].text),
              StartsWith("ShellExecute: " + tree.root() + "/Add Ins/Docs/quorvatix_m_German.chm\n\n"));
}

TEST_F(Help, RtfHelpGoesToTheReadMeDialogAndNoFileDoesNothing) {
  // Static, because the runner is a plain function pointer and its lambda can capture nothing.
  static std::vector<std::string> shown;
  AWU::SetReadMeRunner([](const UnicodeString& file) { shown.push_back(Text(file)); });
  // There is no help file yet, so ShowHelp returns before it gets to the runner.
  addIn->ShowHelp(3);
  EXPECT_TRUE(shown.empty());
  Install("Hints_German.rtf");
  addIn->ShowHelp(3);
  EXPECT_THAT(shown, ElementsAre(tree.root() + "/Add Ins/Docs/Hints_German.rtf"));
  EXPECT_TRUE(launches.empty());
  EXPECT_TRUE(ui.Log().empty());
  // Removed here because TearDown of Help resets only the launcher and the PATH.
  AWU::SetReadMeRunner(nullptr);
}

// Init: the first-use information when the settings file asks for it, then OnInit.
class FirstUse : public AwuTest {
 protected:
  void TearDown() override {
    AWU::SetFirstUseInfoRunner(nullptr);
    AwuTest::TearDown();
  }
  std::string IniFile() const { return tree.tmp().file("Suite/UserData/Ini/quorvatix_m.ini"); }
  // Loads the file with a settings object of its own, so the tests see what reached the disk.
  std::string Stored() {
    AWU::CIniFile ini(true, InstallTree::Unicode(IniFile()));
    ini.Load();
    return Text(ini.FShowFirstUseDialog);
  }
  // Static for the runner, which captures nothing. The values last from one test to the next, so a
  // test sets them before it relies on them.
  static inline int runs = 0;
  static inline bool ticked = false;
};

TEST_F(FirstUse, ShownOnTheFirstStartAndStoredAsTheBoxWasLeft) {
  AWU::SetFirstUseInfoRunner([] {
    ++runs;
    return ticked;
  });
  // The stored flag is the opposite of the box: left open it gives "1", ticked it gives "0".
  struct Case {
    bool ticked;
    const char* stored;
  } cases[] = {{false, "1"}, {true, "0"}};
  for (const Case& c : cases) {
    // Without the settings file each row is a first start again.
    std::remove(IniFile().c_str());
    runs = 0;
    ticked = c.ticked;
    int before = addIn->OnInits;
    addIn->Init();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(addIn->OnInits, before + 1);
    EXPECT_EQ(Stored(), c.stored);
  }
  // "0" and the same version: not shown; OnInit still runs.
  runs = 0;
  addIn->Init();
  EXPECT_EQ(runs, 0);
  // Two rows and this last call make 3; the counter is not reset between them.
  EXPECT_EQ(addIn->OnInits, 3);
}

TEST_F(FirstUse, AnUnwritableFileIsReportedAndOnInitStillRuns) {
  AWU::SetFirstUseInfoRunner([] { return true; });
  tree.MakeDir("Suite/UserData/Ini/quorvatix_m.ini");  // a folder where the file should be
  addIn->Init();
  EXPECT_EQ(addIn->OnInits, 1);
  ASSERT_EQ(ui.Log().size(), 1u);
  // Init shows no message itself, so this one comes from the settings object.
  EXPECT_EQ(ui.Log()[0].kind, Vcl::UiKind::MessageDlg);
}

}  // namespace

namespace {

// The test program's own record has no company and a file date of another form.
TEST(AddInIdentity, EntriesTheModulesRecordLacksAreEmpty) {
  QxTest::CTestAWUAddIn addIn;
  EXPECT_EQ(QxTest::Text(addIn.GetCompanyName()), "");
  EXPECT_EQ(QxTest::Text(addIn.GetCaption()), " - " + QxTest::Text(addIn.GetProductTitle()));
  EXPECT_FALSE(addIn.GetProductTitle().IsEmpty());
  // Construction alone makes the add-in current; Init is not needed for it.
  EXPECT_EQ(AWU::GetCurrentAWUAddIn(), &addIn);
}

}  // namespace
