// The add-in module quorvatix_m.so in the stand-in host program tavero, offscreen: its menus,
// its settings file and temporary folder after start-up, its commands and requests, and
// its unloading. The module runs from an installation of its own in a temporary folder.
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "addin/Qm_inifile.h"
#include "addin/Qm_menutest.h"
#include "testsupport/InstallTree.h"
#include "testsupport/TaveroRun.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

using QxTest::CommandOutput;
using QxTest::ShellQuote;

// Sorted "SECTION|key=value" lines of a settings file (python3's configparser).
std::string Values(const std::string& file) {
  // optionxform=str keeps the case of the keys, which configparser would otherwise lower, and
  // interpolation=None leaves percent signs in values alone. Sorting makes the result independent
  // of the order in the file. A file that does not exist gives no lines, not an error.
  return CommandOutput(
      "python3 -c \"import configparser,sys; c=configparser.ConfigParser(interpolation=None); "
      "c.optionxform=str; c.read(sys.argv[1], encoding='cp1252'); "
      "[print(l) for l in sorted(s + '|' + k + '=' + v for s in c.sections() for k, v in c[s].items())]\" " +
      ShellQuote(file));
}

// Cuts each line at its first equals sign, so "STANDARD|AddIn is active=0" becomes "STANDARD|AddIn
// is active". Files with different values can then be compared by their keys.
std::set<std::string> Keys(const std::string& values) {
  std::istringstream lines(values);
  std::string line;
  std::set<std::string> keys;
  while (std::getline(lines, line)) keys.insert(line.substr(0, line.find('=')));
  return keys;
}

std::string Mark(const char16_t* resource) { return QxTest::MenuBitmapMark(resource); }

// Each Run is a process of its own, so what passes from one run to the next within a test is what
// lies on disk: settings, documents, log folder and host database. The tree belongs to the fixture
// object, so tests do not see each other's files.
class TaveroSession : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = fs::path(QX_ADDIN_MODULE);
    // The folders have to exist first, because copy_file does not create them.
    fs::create_directories(AddInFolder() + "Data/IDS");
    fs::copy_file(built, Module());
    for (const auto& entry : fs::directory_iterator(built.parent_path() / "Data" / "IDS"))
      fs::copy_file(entry.path(), AddInFolder() + "Data/IDS/" + entry.path().filename().string());
    // The tests compare with the English captions and messages, so the language is set before the
    // first start.
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
  }
  std::string AddInFolder() const { return tree.root() + "/AddIns/"; }
  std::string Module() const { return AddInFolder() + "quorvatix_m.so"; }
  // The same file that WriteSettings writes: root() already ends in the Suite folder, while Write
  // takes a path that starts with it.
  std::string IniFile() const { return tree.root() + "/UserData/Ini/quorvatix_m.ini"; }
  void WriteSettings(const std::string& text) { tree.Write("Suite/UserData/Ini/quorvatix_m.ini", text); }

  // tavero's output for the options, without the first-use information every start shows.
  std::string Run(const std::string& options, const std::string& rights = std::string()) {
    std::string command = "QT_QPA_PLATFORM=offscreen " + ShellQuote(QX_TAVERO_FILE) + " --addin " +
                          ShellQuote(Module()) + " --log-folder " + ShellQuote(tree.tmp().file("log") + "/") +
                          " --db " + ShellQuote(tree.tmp().file("host.db"));
    // Without rights the option is left out, so a rights file left by an earlier run in the same
    // test has no effect.
    if (!rights.empty()) {
      QxTest::WriteBytes(tree.tmp().file("rights.ini"), rights);
      command += " --rights " + ShellQuote(tree.tmp().file("rights.ini"));
    }
    // The error output goes to a file, apart from the lines compared, and the file is overwritten
    // each time: Stderr() shows the latest run alone.
    command += " " + options + " 2>" + ShellQuote(tree.tmp().file("stderr.txt"));
    std::istringstream lines(CommandOutput(command));
    std::string line, out;
    // rfind with position 0 looks at the start of the line only, so a line that merely contains
    // the form's name is kept.
    while (std::getline(lines, line))
      if (line.rfind("form: TDLG_FirstUseInfo |", 0) != 0) out += line + "\n";
    return out;
  }
  std::string Stderr() const { return QxTest::ReadBytes(tree.tmp().file("stderr.txt")); }
  // The host items of a command in the printed menus: 1 enabled, 0 disabled.
  static std::string States(const std::string& menus, int command) { return QxTest::MenuItemStates(menus, command); }

  QxTest::InstallTree tree;
};

TEST_F(TaveroSession, InitPutsTheMenusRewritesTheSettingsAndUnloadingTakesTheItemsAway) {
  WriteSettings("[STANDARD]\r\nAddIn is active=0\r\n[SPECIFIC]\r\nIniFile_Version=11\r\nSendSleepTimeBetweenLines=100\r\n");
  // The options are carried out in the order given: the first --menu prints the menus with the
  // add-in's items, the second, after --unload, the bare host menus that end the expected text.
  const std::string out = Run("--trace --menu --unload --menu");
  const std::string submenu = "  QUORVATIX M [200]\n"
                              "    Hints ... [202]" + Mark(u"BMP_HINTS") + "\n"
                              "    Manual ... [203]" + Mark(u"BMP_MANUAL") + "\n"
                              "    Help ... [204]" + Mark(u"BMP_HELP") + "\n"
                              "    Information ... [201]" + Mark(u"BMP_INFO") + "\n";
  const std::string settings = "  QUORVATIX M - Settings ... [205]\n";
  const std::string workflow = "  QUORVATIX M\xE2\x80\xA6";
  const std::string hostMenus = "2 &File\n5 &Edit\n9 &Tester\n20 E&xtras\n36 &Help\n";
  EXPECT_EQ(out, "2 &File\n" + settings + submenu +
                     "5 &Edit\n" + workflow + " [209]\n"
                     "9 &Tester\n" + workflow + " [208]\n"
                     "20 E&xtras\n" + submenu +
                     "36 &Help\n" + settings + workflow + " [206]\n" + workflow + " [207]\n" + submenu +
                     hostMenus);
  // The places the add-in asked for, in its order.
  std::vector<std::string> placements;
  std::istringstream trace(Stderr());
  std::string line;
  while (std::getline(trace, line)) {
    // The prefix is 26 characters long, its blank included, so substr(26) starts at the first
    // argument. The handle is read but not compared.
    if (line.rfind("trace: CMenuItem.InsertIn ", 0) != 0) continue;
    std::istringstream words(line.substr(26));
    std::string handle, menu, position;
    words >> handle >> menu >> position;
    placements.push_back(menu + " " + position);
  }
  // Host menu number, then the position asked for: "2 5" is position 5 in File. The calls are not
  // grouped by menu; File and Help get further items at the end.
  EXPECT_THAT(placements, ElementsAre("2 5", "36 5", "36 3", "36 4", "5 4", "9 4", "2 7", "20 7", "36 7"));

  // Every key a full store writes, with the pause raised and the active flag as it was.
  const std::string reference = tree.tmp().file("reference.ini");
  {
    // The block destroys the settings object before its file is read back. The reference comes
    // from the class itself, so a key added to Store needs no change here.
    QUORV_M::CIniFile full(QxTest::InstallTree::Unicode(reference));
    full.SetAddInIsActive(!full.FAddInIsActive);
    full.Store();
  }
  const std::string values = Values(IniFile());
  // Keys only, because the values differ on purpose: the reference holds defaults and a switched
  // active flag.
  EXPECT_EQ(Keys(values), Keys(Values(reference)));
  EXPECT_THAT(values, HasSubstr("SPECIFIC|SendSleepTimeBetweenLines=250\n"));
  EXPECT_THAT(values, HasSubstr("STANDARD|AddIn is active=0\n"));
  // Start-up has to create the temporary folder; SetUp does not make it.
  EXPECT_TRUE(fs::is_directory(tree.root() + "/UserData/Temp/QUORVATIX_M"));
}

TEST_F(TaveroSession, StartUpRaisesOnlyASendPauseBelow250) {
  const struct {
    // Null and empty are different cases: empty still writes a file with the active flag and the
    // version but without a pause, while null leaves no file, and the active flag then comes out
    // as 1.
    const char* stored;  // null: no settings file
    const char* pause;
    const char* active;
  } cases[] = {{"SendSleepTimeBetweenLines=300\r\n", "300", "1"}, {"", "250", "0"}, {nullptr, "250", "1"}};
  for (const auto& c : cases) {
    // Takes away the file that the previous case's run stored; removing a file that is not there
    // is no error.
    fs::remove(IniFile());
    if (c.stored)
      WriteSettings(std::string("[STANDARD]\r\nAddIn is active=") + c.active + "\r\n[SPECIFIC]\r\nIniFile_Version=11\r\n" +
                    c.stored);
    // Nothing is printed, because Run drops the one form that start-up shows.
    EXPECT_EQ(Run(""), "");
    const std::string values = Values(IniFile());
    // The line end keeps 250 from matching a longer number such as 2500.
    EXPECT_THAT(values, HasSubstr(std::string("SPECIFIC|SendSleepTimeBetweenLines=") + c.pause + "\n"));
    EXPECT_THAT(values, HasSubstr(std::string("STANDARD|AddIn is active=") + c.active + "\n"));
  }
}

TEST_F(TaveroSession, TheSubmenuEnablesWhatTheDocsFolderHolds) {
  // With no documents installed, commands 202 to 204 are disabled in all three places and the
  // clicks open nothing; 201 needs no document and stays enabled.
  std::string out = Run("--click 200 --menu --click 202 --click 203");
  for (int command : {202, 203, 204}) EXPECT_EQ(States(out, command), "000") << command;
  EXPECT_EQ(States(out, 201), "111");
  EXPECT_THAT(out, Not(HasSubstr("shell:")));

  tree.Write("Suite/AddIns/Docs/Manual_en.pdf", "%PDF");
  tree.Write("Suite/AddIns/Docs/Hints_en.rtf", "{\\rtf1 Hints}");
  out = Run("--click 200 --menu --click 202 --click 203");
  for (int command : {201, 202, 203, 204}) EXPECT_EQ(States(out, command), "111") << command;
  // The order follows the clicks: 202 opens the hints, then 203 the manual. The file names end in
  // the language code.
  EXPECT_THAT(out, HasSubstr("shell: xdg-open " + AddInFolder() + "Docs/Hints_en.rtf\n"
                             "shell: xdg-open " + AddInFolder() + "Docs/Manual_en.pdf\n"));
}

TEST_F(TaveroSession, TheAboutBoxCaptionIsTheHostsTextInItsLanguage) {
  EXPECT_THAT(Run("--click 201"), HasSubstr("form: TINFO_DLG | About the QUORVATIX M - AddIn -> "));
  // The literal is split after \x9C because a hex escape takes every hex digit that follows, and
  // the b and e of the next word would be read as part of it.
  EXPECT_THAT(Run("--language de --click 201"),
              HasSubstr("form: TINFO_DLG | \xC3\x9C" "ber das QUORVATIX M - AddIn -> "));
  // Looks at the German run, the latest one.
  EXPECT_THAT(Stderr(), Not(HasSubstr("no host texts")));
}

TEST_F(TaveroSession, ImportAndExportUnderGrantedAndRefusedRights) {
  const std::string head = "box: Tavero | You do not have the right to:\n";
  const std::string foot = "\nPlease ask your administrator for the missing rights. -> 1\n";
  // 207's introduction page, closed: the export ends there.
  const std::string intro = "form: TDLG_ImportInfo | Information - QUORVATIX M -> 2\n";
  // Each case clicks 206, the import, and then 207, the export, in one process, so the output
  // shows that a refusal of one does not stop the other. In the second case the import is refused
  // for the testing right and the export for action 6; in the third only the import is refused,
  // for action 5.
  const struct {
    const char* rights;
    std::string out;
  } cases[] = {
      {"", "form: TDLG_Choice | Data source - QUORVATIX M -> 2\n" + intro},
      {"[Rights]\nGLOBAL.EIS_TESTING.0=0\nGLOBAL.DB.6=0\n",
       head + "- test installations\n" + foot + head + "- export data to the tester\n" + foot},
      {"[Rights]\nGLOBAL.DB.5=0\n",
       head + "- import data from the tester\n" + foot + intro},
  };
  for (const auto& c : cases) EXPECT_EQ(Run("--click 206 --click 207", c.rights), c.out) << c.rights;
}

TEST_F(TaveroSession, RequestsByTextAndTheSettingsCommand) {
  // Unanswered, the settings dialog closes with Cancel.
  EXPECT_EQ(Run("--request Options --request Import --request options --click 205", "[Rights]\nGLOBAL.EIS_TESTING.0=0\n"),
            "form: TDLG_Settings | Settings - QUORVATIX M -> 2\n"
            "request: 1\n"
            "box: Tavero | You do not have the right to:\n- test installations\n\n"
            "Please ask your administrator for the missing rights. -> 1\n"
            "request: 1\n"
            "request: 0\n"
            "form: TDLG_Settings | Settings - QUORVATIX M -> 2\n");
  // Granted, the import runs: its source choice, unanswered, ends it.
  EXPECT_EQ(Run("--request Import"), "form: TDLG_Choice | Data source - QUORVATIX M -> 2\nrequest: 1\n");
}

}  // namespace
