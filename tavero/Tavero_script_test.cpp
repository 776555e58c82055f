/*
 * Checks the script reader against text built in the tests, then through the tavero program
 * itself. The in-process tests cover accepted lines, refused lines with the parts of their error,
 * and the limits of whole numbers. The last one writes a script to a temporary folder, runs the
 * program on it and compares exit status and output.
 */
#include "tavero/Tavero_script.h"

#include <sys/wait.h>

#include <gmock/gmock.h>

#include "testsupport/TaveroRun.h"
#include "testsupport/TestTemp.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Tavero::FormAction;
using Tavero::ParseUiScript;
using Tavero::ScriptLine;
using Tavero::UiScriptError;

TEST(UiScript, ReadsAnswersTextsAndFormsWithTheirActions) {
  const std::string text =
      "\xEF\xBB\xBF# answers\n"
      "\n"
      "   \t\n"
      "  7\r\n"
      "-1\n"
      "text 1 /path/to/data.tvr\n"
      "text 2   two blanks before\n"
      "text 3\n"
      "form TDLG_Choice check fcxRB_File2DB; click fcxBtn_OK\r\n"
      "form TDLG_Filter checkall fCLB_Anlage ;; check fCLB_Anlage 0 2; print fMemo; close 1;\n"
      "form DLG_MissingParameter cell fcxGrid 0 8   2,5 mm  ; cell fcxGrid 1 8; pick fcxGrid 3 8 gL/gG <5s\n";
  const std::vector<ScriptLine> lines = ParseUiScript(text, "ui.txt");
  // Eleven lines go in and three are skipped.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].kind, ScriptLine::Answer);
  EXPECT_EQ(lines[0].number, 7);
  EXPECT_EQ(lines[0].lineNo, 4);
  EXPECT_EQ(lines[1].number, -1);
  EXPECT_EQ(lines[2].kind, ScriptLine::Text);
  EXPECT_EQ(lines[2].number, 1);
  EXPECT_EQ(lines[2].text, "/path/to/data.tvr");
  // Three blanks follow the 2; the first separates, the other two belong to the text.
  EXPECT_EQ(lines[3].text, "  two blanks before");
  EXPECT_EQ(lines[4].number, 3);
  EXPECT_EQ(lines[4].text, "");
  EXPECT_EQ(lines[5].kind, ScriptLine::Form);
  EXPECT_EQ(lines[5].text, "TDLG_Choice");
  EXPECT_EQ(lines[5].actions, (std::vector<FormAction>{{"check", "fcxRB_File2DB", {}, ""}, {"click", "fcxBtn_OK", {}, ""}}));
  // The doubled semicolon and the one at the end add no empty actions.
  EXPECT_EQ(lines[6].actions, (std::vector<FormAction>{{"checkall", "fCLB_Anlage", {}, ""},
                                                       {"check", "fCLB_Anlage", {0, 2}, ""},
                                                       {"print", "fMemo", {}, ""},
                                                       {"close", "", {1}, ""}}));
  EXPECT_EQ(lines[7].actions, (std::vector<FormAction>{{"cell", "fcxGrid", {0, 8}, "2,5 mm"},
                                                       {"cell", "fcxGrid", {1, 8}, ""},
                                                       {"pick", "fcxGrid", {3, 8}, "gL/gG <5s"}}));
  EXPECT_EQ(ParseUiScript(Tavero::WriteUiScript(lines), "again"), lines);
}

// Each line stops the reading with the file, its number and its text.
TEST(UiScript, ALineItCannotTakeNamesTheFileTheLineAndTheText) {
  // The field why holds just the start of the reason; the message may go on with the offending
  // word before it ends with the line.
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"frm TDLG_Filter checkall fCLB_Anlage", "no known verb or whole number"},
      {"3KA", "no known verb or whole number"},
      {"1.5", "no known verb or whole number"},
      {"+1", "no known verb or whole number"},
      {"-", "no known verb or whole number"},
      {"99999999999", "no known verb or whole number"},
      {"Form TDLG_Filter click x", "no known verb or whole number"},
      {"1 2", "an answer takes nothing more"},
      {"text", "\"text\" needs a result"},
      {"text 3KA name", "the result is no whole number"},
      {"text name", "the result is no whole number"},
      {"form", "\"form\" needs the class, Name or caption of a form"},
      {"form TDLG_Filter", "\"form\" needs at least one action"},
      {"form TDLG_Filter ;", "\"form\" needs at least one action"},
      {"form TDLG_Filter chekall fCLB_Anlage", "no known form action: \"chekall\""},
      {"form TDLG_Filter click", "\"click\" needs the Name path of a control"},
      {"form TDLG_Filter click a b", "\"click\" takes nothing more"},
      {"form TDLG_Filter check fCLB_Anlage 1 x", "an entry is no whole number: \"x\""},
      {"form TDLG_Filter close", "\"close\" needs a modal result"},
      {"form TDLG_Filter close ok", "the modal result is no whole number"},
      {"form TDLG_Filter close 1 2", "\"close\" takes nothing more"},
      {"form X cell fcxGrid 1", "\"cell\" needs the column"},
      {"form X cell fcxGrid a 1 t", "the row is no whole number"},
      {"form X pick fcxGrid 1 2", "\"pick\" needs the entry to pick"},
  };
  for (const auto& c : cases) {
    // The tested line is third, behind a comment that counts and an answer that is accepted. Its
    // carriage return must not show up in Line() or at the end of what().
    const std::string text = std::string("# a comment\n1\n") + c.line + "\r\n2\n";
    try {
      ParseUiScript(text, "/tmp/ui.txt");
      ADD_FAILURE() << "taken: " << c.line;
    } catch (const UiScriptError& e) {
      EXPECT_EQ(e.File(), "/tmp/ui.txt") << c.line;
      EXPECT_EQ(e.LineNo(), 3) << c.line;
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_THAT(std::string(e.what()), ::testing::StartsWith(std::string("/tmp/ui.txt:3: ") + c.why)) << c.line;
      EXPECT_THAT(std::string(e.what()), ::testing::EndsWith(std::string(": ") + c.line)) << c.line;
    }
  }
}

TEST(UiScript, WholeNumbersAreDigitsWithAnOptionalMinusWithinInt) {
  // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, and the
  // minus is applied only after the literal is read.
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"0", true, 0},           {"007", true, 7},         {"-12", true, -12},
               {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
               {"2147483648", false, 0}, {"", false, 0},           {"1e3", false, 0},
               {" 1", false, 0},         {"--1", false, 0},        {"0x10", false, 0}};
  for (const auto& c : cases) {
    // Starts at a number no case expects, so a call that returns true without storing a result is
    // caught.
    int value = 99;
    EXPECT_EQ(Tavero::ParseWholeNumber(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// tavero stops before the add-in runs a command: nothing is answered, status 2.
TEST(UiScript, TaveroStopsBeforeTheCommandOnALineItCannotTake) {
  QxTest::TempDir temp;
  for (const char* bad : {"frm TDLG_Filter checkall fCLB_Anlage", "3KA"}) {
    // A valid answer comes before the bad line, so the test shows that the script is read whole
    // before any of it is used.
    QxTest::WriteBytes(temp.file("ui.txt"), std::string("# answers\n2\n") + bad + "\n");
    int status = -1;
    // 2>&1 joins the error stream to the captured output, and the offscreen platform lets Qt run
    // without a display.
    const std::string out = QxTest::CommandOutput(std::string("QT_QPA_PLATFORM=offscreen ") + QX_TAVERO_FILE +
                                                      " --addin " + QX_TESTADDIN_FILE + " --ui-script " +
                                                      temp.file("ui.txt") + " --click 206 2>&1",
                                                  status);
    // WEXITSTATUS means something only after WIFEXITED: a run ended by a signal has no exit
    // status.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << bad << " status " << status;
    // The whole output is compared, so a single extra line would fail here.
    EXPECT_EQ(out, "tavero: " + temp.file("ui.txt") + ":3: no known verb or whole number: " + bad + "\n");
    EXPECT_THAT(out, Not(HasSubstr("box:")));
  }
}

}  // namespace
