// The demo's road (scripts/lib/demo_road.sh) on this build: a fresh SQLite host database,
// tester-sim on a pseudo-terminal mapped as COM3 serving the sample of data/demo, and the
// import command in tavero answered by the demo's UI script (also with the host database on a
// private Firebird server). What the road prints, what it
// draws of the progress forms, and what the host database holds afterwards.
#include <gmock/gmock.h>

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include "testsupport/SqliteCli.h"
#include "testsupport/TaveroRun.h"
#include "testsupport/TestTemp.h"
#include "testsupport/TesterSim.h"

namespace {

using namespace QxTest;

// What the host database holds after the sample's import.
const std::string kSampleCounts =
    "   customers          2\n"
    "   installations      3\n"
    "   structure objects  13 (distributors 3, RCDs 3, circuits 4, equipment 1, bonding bars 1, "
    "bonding conductors 1)\n"
    "   reports            3\n"
    "   results            33\n";

using ::testing::HasSubstr;
using ::testing::Not;

class ImportRoad : public ::testing::Test {
 protected:
  // The road with this tester-sim program, at twenty times the speed (no pacing); its
  // standard output, the exit status and the progress drawn on stderr kept.
  void Run(const std::string& sim, const std::string& options = "") {
    out = RunDemoRoad(20, QX_TAVERO_FILE, QX_ADDIN_MODULE, sim, Root(), options, dir.file("stderr.txt"));
    progress = ReadBytes(dir.file("stderr.txt"));
  }
  std::string Root() const { return dir.file("road"); }
  std::string Query(const std::string& sql) const { return SqliteCli(Root() + "/host.db", sql); }
  // The pid the road names when it stops the sim.
  pid_t SimPid() const {
    const size_t at = out.find("(pid ", out.find("== tester-sim"));
    return at == std::string::npos ? 0 : pid_t(std::stol(out.substr(at + 5)));
  }

  TempDir dir;
  std::string out;
  std::string progress;
};

TEST_F(ImportRoad, TheSampleTesterDatabaseGoesIntoAFreshHostDatabase) {
  Run(TesterSim::Program());
  EXPECT_THAT(out, HasSubstr("\n== Done\nstatus: 0\n")) << out << progress;
  EXPECT_EQ(RoadSection(out, "Dialogs"),
            "   form: TDLG_Choice | Data source - QUORVATIX M -> 1\n"
            "   form: TDLG_Filter | Filter - QUORVATIX M -> 1\n"
            "   form: TDLG_Info | Information -> 1\n");
  EXPECT_EQ(RoadSection(out, "Summary"),
            "   Summary of the import:\n"
            "   Installation: \"G-12\" (Customer: \"Wohnbau Lindenhof GmbH\") (new)\n"
            "   Installation tree: \"1\" (new)\n"
            "   Test report: \"0\" (new)\n"
            "   Installation: \"G-14\" (Customer: \"Wohnbau Lindenhof GmbH\") (new)\n"
            "   Installation tree: \"2\" (new)\n"
            "   Test report: \"1\" (new)\n"
            "   Installation: \"G-1\" (Customer: \"Praxis Dr. Hellwig\") (new)\n"
            "   Installation tree: \"3\" (new)\n"
            "   Test report: \"2\" (new)\n");
  EXPECT_EQ(RoadSection(out, "Counts in the host database"), kSampleCounts);

  // The progress forms as a file gets them: each text with the bar it reached.
  EXPECT_THAT(progress, HasSubstr("QUORVATIX M\n  Searching for the tester ...\n  Port: COM 3\n  Baud rate: 115200\n"
                                  "  [##############################] 100%\n"));
  EXPECT_THAT(progress, HasSubstr("QUORVATIX M\n  Reading data from the tester ...\n"));
  EXPECT_THAT(progress, HasSubstr("  Writing installation G-14 ...\n"));

  // The sim is gone, stopped by its pid.
  const pid_t sim = SimPid();
  ASSERT_GT(sim, 0) << out;
  EXPECT_EQ(::kill(sim, 0), -1);
  EXPECT_EQ(errno, ESRCH);

  // The host database, read by sqlite3: the employee, each installation with its customer,
  // its report's verdict, dates and number of results, and the results of each kind of measurement
  // under their standard codes (the tester's own language file was used: the types and
  // variables kept their keys, the measurements' names were translated).
  EXPECT_EQ(Query("SELECT F_NO, F_FIRST_NAME, F_LAST_NAME FROM EMPLOYEE"), "1|Rita|Albers\n");
  EXPECT_EQ(Query("SELECT c.F_ACRONYM, f.F_NO, f.F_DSGN, r.F_RESULT, date(r.F_BEGIN_DATE - 25569 + 2440587.5),"
                  " date(r.F_NEXT_DATE - 25569 + 2440587.5),"
                  " (SELECT COUNT(*) FROM EI_TRI_RESULT WHERE K_TEST_REPORT_ID = r.K_ID)"
                  " FROM EI_TEST_REPORT r JOIN EI_FACILITY_TREE t ON t.K_ID = r.K_FACILITY_TREE_ID"
                  " JOIN EI_FACILITY f ON f.K_ID = t.K_FACILITY_ID JOIN CUSTOMER c ON c.CUST_ID = f.CUST_ID"
                  " ORDER BY r.K_ID"),
            "Wohnbau Lindenhof GmbH|G-12|Lindenhof 12, Wohnhaus|1|2026-12-07|2027-12-07|16\n"
            "Wohnbau Lindenhof GmbH|G-14|Lindenhof 14, Tiefgarage|3|2026-12-08|2026-12-08|7\n"
            "Praxis Dr. Hellwig|G-1|Praxisräume 1. OG|1|2026-12-14|2027-12-14|10\n");
  EXPECT_EQ(Query("SELECT F_STD_MEASURING, COUNT(*), MIN(F_DSGN), MIN(F_COMMENT) FROM EI_TRI_RESULT"
                  " WHERE F_CATEGORY = 3 AND F_STD_MEASURING > 0 GROUP BY 1 ORDER BY 1"),
            // The designations are the host's texts of the codes (in the database's language).
            "30000|3|Niederohmigkeit des Schutzleiters R LO|Niederohmige Durchgängigkeit\n"
            "50000|3|Schleifenimpedanz Z L-PE|Schleifenimpedanz\n"
            "50001|3|Kurzschlussstrom Ik L-PE|Schleifenimpedanz\n"
            "70107|4|Isolationswiderstand L-PE|Isolationswiderstand\n"
            "70207|1|Prüfspannung der Isolationsmessung L-PE|Isolationswiderstand\n"
            "81000|3|Auslösezeit der RCD bei 1 × Bemessungsdifferenzstrom|RCD-Prüfung\n"
            "82003|3|Berührungsspannung bei Bemessungsdifferenzstrom|RCD-Prüfung\n"
            "100001|2|Frequenz f|Spannungsmessung\n"
            "100100|2|Spannung L-N|Spannungsmessung\n"
            "100101|1|Spannung L-PE|Spannungsmessung\n"
            "100102|1|Spannung N-PE|Spannungsmessung\n");
  EXPECT_EQ(Query("SELECT F_DEFECT, F_TREE_PART_NO FROM EI_TRI_DEFECT"), "Leuchtenabdeckung beschädigt|2F1\n");
}

// Two imports of the sample in one tavero process: the second finds every building and what
// the first wrote under it, and writes no row twice.
// --server: the same import into a host database on the private Firebird server the road
// starts; the server is stopped by its pid and its root goes.
TEST_F(ImportRoad, TheSampleGoesIntoAHostDatabaseOnAPrivateFirebirdServer) {
  Run(TesterSim::Program(), "--server");
  EXPECT_THAT(out, HasSubstr("\n== Done\nstatus: 0\n")) << out << progress;
  EXPECT_THAT(out, HasSubstr("== Host database 127.0.0.1/")) << out;
  EXPECT_EQ(RoadSection(out, "Counts in the host database"), kSampleCounts) << out;
  const size_t at = out.find("== Firebird server stopped (pid ");
  ASSERT_NE(at, std::string::npos) << out;
  const pid_t server = pid_t(std::stol(out.substr(at + 32)));
  EXPECT_NE(::kill(server, 0), 0);
  EXPECT_EQ(errno, ESRCH);
  EXPECT_FALSE(std::filesystem::exists(Root() + "/firebird"));
}

TEST_F(ImportRoad, ASecondImportInTheSameProcessFindsEveryBuilding) {
  Run(TesterSim::Program(), "--commands '206 206'");
  EXPECT_THAT(out, HasSubstr("\n== Done\nstatus: 0\n")) << out << progress;
  EXPECT_THAT(out, HasSubstr("== Import: tavero --click 206 --click 206\n"));
  const std::string dialogs = "   form: TDLG_Choice | Data source - QUORVATIX M -> 1\n"
                              "   form: TDLG_Filter | Filter - QUORVATIX M -> 1\n"
                              "   form: TDLG_Info | Information -> 1\n";
  // The second time each building asks whether its data are a new test: an extension.
  EXPECT_EQ(RoadSection(out, "Dialogs"), dialogs +
                                             "   form: TDLG_Choice | Data source - QUORVATIX M -> 1\n"
                                             "   form: TDLG_Filter | Filter - QUORVATIX M -> 1\n"
                                             "   form: TDLG_Msg | QUORVATIX M -> 1\n"
                                             "   form: TDLG_Msg | QUORVATIX M -> 1\n"
                                             "   form: TDLG_Msg | QUORVATIX M -> 1\n"
                                             "   form: TDLG_Info | Information -> 1\n");
  const std::string summary = RoadSection(out, "Summary");
  const std::string second = summary.substr(std::min(summary.size(), summary.find("Summary", 10)));
  EXPECT_THAT(second, HasSubstr("Installation: \"G-12\" (Customer: \"Wohnbau Lindenhof GmbH\") (existing)\n"))
      << summary;
  EXPECT_THAT(second, HasSubstr("Installation: \"G-14\" (Customer: \"Wohnbau Lindenhof GmbH\") (existing)\n"));
  EXPECT_THAT(second, HasSubstr("Installation: \"G-1\" (Customer: \"Praxis Dr. Hellwig\") (existing)\n"));
  EXPECT_THAT(second, Not(HasSubstr("(new)")));
  EXPECT_THAT(second, HasSubstr("Test report: no new results\n"));
  // The same counts as after one import, and the very same rows as one import writes.
  EXPECT_EQ(RoadSection(out, "Counts in the host database"), kSampleCounts);
  EXPECT_EQ(Query("SELECT COUNT(*), COUNT(DISTINCT F_NO) FROM EI_FACILITY"), "3|3\n");
}

// An import and then the export of installations to the same tester, in one tavero process.
TEST_F(ImportRoad, AnExportAfterTheImportInTheSameProcessSendsTheImportedInstallations) {
  Run(TesterSim::Program(), "--commands '206 207'");
  EXPECT_THAT(out, HasSubstr("\n== Done\nstatus: 0\n")) << out << progress;
  EXPECT_EQ(RoadSection(out, "Dialogs"),
            "   form: TDLG_Choice | Data source - QUORVATIX M -> 1\n"
            "   form: TDLG_Filter | Filter - QUORVATIX M -> 1\n"
            "   form: TDLG_Info | Information -> 1\n"
            "   form: TDLG_ImportInfo | Information - QUORVATIX M -> 1\n"
            "   form: TDLG_ImportInfo | Information - QUORVATIX M -> 1\n"
            "   form: TDLG_ChoiseForExport | Tree for the export -> 1\n"
            "   form: TDLG_ImportInfo | Information - QUORVATIX M -> 1\n");
  // What the tester received: the three installations the import wrote.
  const std::string written = ReadBytes(Root() + "/tester-written.xml");
  EXPECT_THAT(written, HasSubstr("G-12"));
  EXPECT_THAT(written, HasSubstr("G-14"));
  EXPECT_THAT(written, HasSubstr("Praxisr"));
}

// A tester unplugged while its database is read: nothing is written, the road says so and
// exits with 1.
TEST_F(ImportRoad, ATesterUnpluggedMidTransferFailsTheRoad) {
  const std::string sim = dir.file("unplugged-sim.sh");
  WriteBytes(sim, "#!/bin/sh\nexec " + ShellQuote(TesterSim::Program()) + " --close-after 3000 \"$@\"\n");
  ASSERT_EQ(CommandOutput("chmod +x " + ShellQuote(sim) + " && echo ok"), "ok\n");
  Run(sim);
  EXPECT_THAT(out, HasSubstr("\nstatus: 1\n")) << out;
  EXPECT_THAT(out, Not(HasSubstr("== Done")));
  EXPECT_THAT(out, HasSubstr("== tester-sim had ended already"));
  EXPECT_THAT(progress, HasSubstr("demo: the import did not complete\n"));
  EXPECT_EQ(Query("SELECT (SELECT COUNT(*) FROM CUSTOMER), (SELECT COUNT(*) FROM EI_FACILITY),"
                  " (SELECT COUNT(*) FROM EI_TRI_RESULT)"),
            "0|0|0\n");
}

}  // namespace
