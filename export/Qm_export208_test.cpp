// Command 208 in the stand-in host program tavero: quorvatix_m.so from an installation of its
// own, employees made by --load in a fresh SQLite host database, the questions answered by a
// UI script, tester-sim on COM7 holding list 24.
#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Rtl_clock.h"
#include "testsupport/InstallTree.h"
#include "testsupport/TaveroRun.h"
#include "testsupport/TesterSim.h"

namespace {

using namespace QxTest;
namespace fs = std::filesystem;

std::string T(int id) { return QxTest::EnglishText(id); }

// Builds the line tavero prints for a message box, with the script's answer behind the arrow. The
// last argument follows the catalogue text directly: Box(300001320, "1", "2") expects the closing
// message, then 2 for the names added, then answer 1.
std::string Box(int id, const std::string& answer, const std::string& more = std::string()) {
  return "box: Tavero | " + T(id) + more + " -> " + answer + "\n";
}

// Platform time runs this much faster: every list command is an exchange of its own, so the
// tester's answer must come within the scaled read time-out also on a busy machine.
constexpr int kTimeScale = 4;

// Tests the command from outside: tavero loads the module in a process of its own, and a case is
// judged by the printed boxes and forms and by what the simulator received. Nothing in the module
// is called directly.
class TesterNamesCommand : public ::testing::Test {
 protected:
  // Lays out a private installation. The module is loaded from AddIns, and its Data folder is
  // copied to stand beside it as in the build folder. The language is fixed to English because T
  // looks up the English texts, and port value 6 goes with the simulator's COM7.
  void SetUp() override {
    const fs::path built = fs::path(QX_ADDIN_MODULE).parent_path();
    fs::create_directories(AddInFolder());
    fs::copy_file(QX_ADDIN_MODULE, AddInFolder() + "quorvatix_m.so");
    fs::copy(built / "Data", AddInFolder() + "Data", fs::copy_options::recursive);
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
    tree.Write("Suite/UserData/Ini/quorvatix_m.ini",
               "[COMMUNICATION]\r\nUsed port=6\r\n[SPECIFIC]\r\nIniFile_Version=11\r\n");
    // Sets the scale for the test process; Run hands the same constant to tavero through the
    // environment. With two different values the processes would measure time-outs differently.
    System::Clock::SetTimeScale(kTimeScale);
  }
  // The scale is a static setting of the clock, so it would carry over into the next test of this
  // process if it were not put back.
  void TearDown() override { System::Clock::SetTimeScale(0); }
  std::string AddInFolder() const { return tree.root() + "/AddIns/"; }

  // tavero's output for the script: the employees loaded (none when empty), then 208.
  std::string Run(const std::string& employees, const std::string& script, const std::string& rights = std::string()) {
    // The table tests call Run several times in one installation, and without this the employees
    // of an earlier case would still be in the host database. A file that does not exist yet is no
    // error for fs::remove.
    fs::remove(tree.tmp().file("host.db"));
    // A script line is either the number that answers a box or a form name with the button to
    // click, in the order the dialogs appear.
    WriteBytes(tree.tmp().file("ui.txt"), script);
    std::string actions;
    // With no employees the option is left out, so nothing is loaded. Otherwise the argument is
    // one or more JSON objects joined by commas, such as kAnna + "," + kBen, and becomes the
    // records array here.
    if (!employees.empty()) {
      WriteBytes(tree.tmp().file("employees.json"), "{\"records\": [" + employees + "]}");
      actions += " --load " + ShellQuote(tree.tmp().file("employees.json"));
    }
    if (!rights.empty()) {
      WriteBytes(tree.tmp().file("rights.ini"), rights);
      actions += " --rights " + ShellQuote(tree.tmp().file("rights.ini"));
    }
    // The load and rights options stand before --click, as the command needs both in place when it
    // runs. The error stream goes to a file so that messages written there cannot mix with the
    // output being compared.
    const std::string command =
        "QT_QPA_PLATFORM=offscreen PLATFORM_TIME_SCALE=" + std::to_string(kTimeScale) + " " +
        ShellQuote(QX_TAVERO_FILE) + " --addin " + ShellQuote(AddInFolder() + "quorvatix_m.so") + " --log-folder " +
        ShellQuote(tree.tmp().file("log") + "/") + " --db " + ShellQuote(tree.tmp().file("host.db")) + " --ui-script " +
        ShellQuote(tree.tmp().file("ui.txt")) + actions + " --click 208 2>" + ShellQuote(tree.tmp().file("stderr.txt"));
    std::istringstream lines(CommandOutput(command));
    std::string line, out;
    // Leaves out the first-use form and the load reports, which are not part of what the cases
    // compare. A kept line gets back the line feed that getline removed, so expected texts must
    // end in one too.
    while (std::getline(lines, line))
      if (line.rfind("form: TDLG_FirstUseInfo |", 0) != 0 && line.rfind("load: ", 0) != 0) out += line + "\n";
    return out;
  }

  InstallTree tree;
};

// Testers of the other family (plain command set) with list options.
std::vector<std::string> Q710(std::vector<std::string> more) {
  // Extra options go behind the base set, so Q710({}) still selects a Q710M. An empty list given
  // to TesterSim itself is different: the simulator then acts as a tester of the Q724 family.
  std::vector<std::string> o = {"--set", "plain", "--orderno", "Q710M",
                                "--database", TesterSim::Fixture("database_q710.xml")};
  o.insert(o.end(), more.begin(), more.end());
  return o;
}

const std::string kAnna = R"({"table": "EMPLOYEE", "F_NO": "7", "F_FIRST_NAME": "Anna", "F_LAST_NAME": "Schäfer"})";
const std::string kBen = R"({"table": "EMPLOYEE", "F_NO": "8", "F_FIRST_NAME": "Ben", "F_LAST_NAME": "Okafor"})";
// Inside the raw string \n is a JSON escape of two characters. It becomes a real line feed when
// the record is parsed, which is what the line feed case needs.
const std::string kEva = R"({"table": "EMPLOYEE", "F_NO": "9", "F_FIRST_NAME": "Eva", "F_LAST_NAME": "Lund\nBerg"})";
// Anna's item as the tester gets it: 8-bit text of the ANSI code page.
const std::string kAnnaItem = "7 Anna Sch\xE4" "fer";
// An item is the employee number, the first name and the last name, separated by single blanks.
const std::string kBenItem = "8 Ben Okafor";

// The four commands of an item the list does not hold yet.
std::vector<std::string> Added(const std::string& item) {
  // CONTAINS looks for a duplicate, COUNT and MAXITEMS tell whether there is room, and ADD follows
  // when both allow it. An item already held ends after CONTAINS; a full list ends after MAXITEMS.
  return {"SLL:LIST:CONTAINS 24 " + item, "SLL:ITEMS:COUNT 24", "SLL:LIST:MAXITEMS 24", "SLL:ITEMS:ADD 24 " + item};
}
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(TesterNamesCommand, ListTwentyFourFromTheEmployees) {
  // The numbers answer boxes and return in the expected output as "-> 6", "-> 7" and "-> 1". Yes
  // clears list 24 first, no keeps its items, and ok closes the final message. Cases that end
  // early have no ok in their script.
  const std::string yes = "6\n", no = "7\n", next = "form TDLG_ImportInfo click fcxBtn_OK\n", ok = "1\n";
  const std::string page = "form: TDLG_ImportInfo | Information - QUORVATIX M -> 1\n";
  // Asked before anything is changed on the tester. In the case where it fails with an error that
  // does not go away, it is sent three times before the box appears.
  const std::string editable = "SLL:GET:EDITABLE 24";
  const std::string held = "1 A. Lindqvist";
  const struct Case {
    const char* name;
    std::string employees;
    // Options of the simulator. An error ending in *1 strikes once: in the first case CONTAINS for
    // Anna is refused and sent again, so it appears twice in the expected commands.
    std::vector<std::string> sim;
    std::string script;
    std::string out;
    std::vector<std::string> sent;  // list commands received by the tester
    std::vector<std::string> list;  // list 24 afterwards
  } cases[] = {
      {"cleared first; a refused try is repeated",
       kAnna + "," + kBen,
       Q710({"--list-item", held, "--error", "SLL:LIST:CONTAINS=200*1"}),
       yes + next + ok,
       Box(300001311, "6") + page + Box(300001320, "1", "2"),
       Join({{editable, "SLL:LIST:CLEAR 24", "SLL:LIST:CONTAINS 24 " + kAnnaItem}, Added(kAnnaItem), Added(kBenItem)}),
       {kAnnaItem, kBenItem}},
      {"not cleared: items held stay and are not counted",
       kAnna + "," + kBen,
       Q710({"--list-item", held, "--list-item", kAnnaItem}),
       no + next + ok,
       Box(300001311, "7") + page + Box(300001320, "1", "1"),
       Join({{editable, "SLL:LIST:CONTAINS 24 " + kAnnaItem}, Added(kBenItem)}),
       {held, kAnnaItem, kBenItem}},
      {"a CONTAINS value holding a 0 is absent",
       kAnna + "," + kBen,
       Q710({"--list-item", kAnnaItem, "--list-absent", "10"}),
       no + next + ok,
       Box(300001311, "7") + page + Box(300001320, "1", "1"),
       Join({{editable, "SLL:LIST:CONTAINS 24 " + kAnnaItem}, Added(kBenItem)}),
       {kAnnaItem, kBenItem}},
      {"a full list ends the transfer without the final message",
       kAnna + "," + kBen,
       Q710({"--list-max", "1"}),
       no + next,
       Box(300001311, "7") + page,
       Join({{editable},
             Added(kAnnaItem),
             {"SLL:LIST:CONTAINS 24 " + kBenItem, "SLL:ITEMS:COUNT 24", "SLL:LIST:MAXITEMS 24"}}),
       {kAnnaItem}},
      {"a name with a line feed is not sent and ends the transfer",
       kAnna + "," + kEva + "," + kBen,
       Q710({}),
       no + next,
       Box(300001311, "7") + page,
       Join({{editable}, Added(kAnnaItem)}),
       {kAnnaItem}},
      {"a list that cannot be edited",
       kAnna,
       Q710({"--error", "SLL:GET:EDITABLE=200"}),
       yes + next + ok,
       Box(300001311, "6") + page + Box(300001310, "1"),
       {editable, editable, editable},
       {}},
      {"a tester of the Q724 family takes no list",
       kAnna,
       {},
       yes + next + ok,
       Box(300001311, "6") + page + Box(700020234, "1"),
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new simulator for the case starts with just the items its options name, and it has to be
    // there before Run starts tavero.
    TesterSim sim(c.sim);
    EXPECT_EQ(Run(c.employees, c.script), c.out);
    // Stopped before its records are read, so they can no longer change during the checks.
    sim.Stop();
    std::vector<std::string> sent;
    for (const std::string& line : sim.Received()) {
      // Keeps the list commands and leaves out other traffic, which would make the lists depend on
      // how the connection is set up. XML:ABORT is kept although no case expects it, so an abort
      // fails the comparison.
      if (line.rfind("SLL:", 0) == 0 || line == "XML:ABORT") sent.push_back(line);
      // The line feed did not start a line of its own.
      EXPECT_EQ(line.find("Berg"), std::string::npos) << line;
    }
    EXPECT_EQ(sent, c.sent);
    // Empty options mark the Q724 family case, which has no list 24 to compare.
    if (!c.sim.empty()) {
      EXPECT_EQ(sim.List24(), c.list);
    }
  }
}

// Nothing reaches the tester: no employees, the start page cancelled, the export right refused.
TEST_F(TesterNamesCommand, EndsBeforeTheTester) {
  const std::string refused =
      "box: Tavero | You do not have the right to:\n- export data to the tester\n\n"
      "Please ask your administrator for the missing rights. -> 1\n";
  // The first case has neither employees nor a load option. In the last one the rights file is
  // passed, and the refusal comes before the question about clearing the list, so the script needs
  // a single answer.
  const struct {
    const char* name;
    std::string employees, script, rights, out;
  } cases[] = {
      {"no employees", "", "1\n", "", Box(300001301, "1")},
      {"start page cancelled", kAnna, "6\nform TDLG_ImportInfo click fcxBtn_Cancel\n", "",
       Box(300001311, "6") + "form: TDLG_ImportInfo | Information - QUORVATIX M -> 2\n"},
      {"no export right", kAnna, "1\n", "[Rights]\nGLOBAL.DB.6=0\n", refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TesterSim sim(Q710({}));
    EXPECT_EQ(Run(c.employees, c.script, c.rights), c.out);
    sim.Stop();
    // Looks at all lines received, not just the list commands, so even a first query to the tester
    // would fail the case.
    EXPECT_TRUE(sim.Received().empty());
  }
}

}  // namespace
