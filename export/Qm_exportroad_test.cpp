// The demo's road with --export (scripts/lib/demo_road.sh) on this build: after the import,
// 207 and 208 to a Q710M tester-sim, 207 and 209 to a Q724A, each answered by its UI script of
// data/demo. What the road prints of each export, and its exit status.
#include <gmock/gmock.h>

#include <string>

#include "testsupport/TaveroRun.h"
#include "testsupport/TestTemp.h"
#include "testsupport/TesterSim.h"

namespace {

using namespace QxTest;
using ::testing::HasSubstr;
using ::testing::Not;

class ExportRoad : public ::testing::Test {
 protected:
  // The road with this tester-sim program at ten times the speed (the answers of the tester
  // still within the scaled time-outs on a busy machine); its standard output with the exit
  // status, and its standard error.
  void Run(const std::string& sim) {
    out = RunDemoRoad(10, QX_TAVERO_FILE, QX_ADDIN_MODULE, sim, dir.file("road"), "--export", dir.file("stderr.txt"));
    err = ReadBytes(dir.file("stderr.txt"));
  }

  TempDir dir;
  std::string out;
  std::string err;
};

TEST_F(ExportRoad, EachExportSendsToItsTester) {
  Run(TesterSim::Program());
  EXPECT_THAT(out, HasSubstr("\n== Done\nstatus: 0\n")) << out << err;
  EXPECT_EQ(RoadSection(out, "Export: host records for the exports (data/demo/export_records.json)"),
            "   load: 12 records from " + SourceRoot() + "/data/demo/export_records.json\n");
  // The employee of the host database and the two of the records, after the tester's own name.
  EXPECT_EQ(RoadSection(out, "Export 208 to the Q710M: tavero --click 208"),
            "   box: Tavero | Clear the tester's list of testing persons before sending? -> 7\n"
            "   form: TDLG_ImportInfo | Information - QUORVATIX M -> 1\n"
            "   box: Tavero | Testing persons added to the tester: 3 -> 1\n"
            "   sent: 3 names of 3 employees; list 24 of the tester now:\n"
            "     9 P. Lindqvist\n"
            "     1 Rita Albers\n"
            "     2 Jonas Br\xC3\xBC" "ckner\n"
            "     3 Mira Okonkwo\n");
  const std::string machines = RoadSection(out, "Export 209 to the Q724A: tavero --click 209");
  EXPECT_THAT(machines, HasSubstr("   well-formed XML\n   elements: CUSTOMER 1, DATABASE 1, MACHINE 2, QUORVATIX 1\n"));
  // The installations: buildings and the eleven lists to the Q710M, installations without lists
  // to the Q724A; each run ends on its closing page.
  const std::string q710m = RoadSection(out, "Export 207 to the Q710M: tavero --click 207");
  EXPECT_THAT(q710m, HasSubstr("   well-formed XML\n   elements: BUILDING 3, "));
  EXPECT_THAT(q710m, HasSubstr(" SELECTIONLIST 11, SELECTIONLISTS 1\n"));
  const std::string q724a = RoadSection(out, "Export 207 to the Q724A: tavero --click 207");
  EXPECT_THAT(q724a, HasSubstr("   well-formed XML\n"));
  EXPECT_THAT(q724a, HasSubstr(" INSTALLATION 3, QUORVATIX 1, "));
  EXPECT_THAT(q724a, Not(HasSubstr("SELECTIONLIST")));
  for (const std::string* section : {&q710m, &q724a})
    EXPECT_THAT(*section, HasSubstr("form: TDLG_ImportInfo | Information - QUORVATIX M -> 1\n   sent: a database of "));
}

// A tester whose list 24 takes no item: the road names the export that failed and exits with 1.
TEST_F(ExportRoad, AnExportThatSendsNothingFailsTheRoad) {
  const std::string sim = dir.file("refusing-sim.sh");
  WriteBytes(sim, "#!/bin/sh\nexec " + ShellQuote(TesterSim::Program()) + " --error SLL:ITEMS:ADD=200 \"$@\"\n");
  ASSERT_EQ(CommandOutput("chmod +x " + ShellQuote(sim) + " && echo ok"), "ok\n");
  Run(sim);
  EXPECT_THAT(out, HasSubstr("\nstatus: 1\n")) << out;
  EXPECT_THAT(out, Not(HasSubstr("== Done")));
  EXPECT_THAT(RoadSection(out, "Export 208 to the Q710M: tavero --click 208"),
              HasSubstr("   sent: 0 names of 3 employees; list 24 of the tester now:\n     9 P. Lindqvist\n"));
  EXPECT_THAT(err, HasSubstr("demo: 208 to Q710M: 0 of 3 names added\n"));
  EXPECT_THAT(err, HasSubstr("demo: the exports did not complete\n"));
}

}  // namespace
