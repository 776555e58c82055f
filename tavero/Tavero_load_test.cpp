// tavero --load: the sample file read back with sqlite3, a second load, broken files; two
// loads at once into a database on a Firebird server.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "testsupport/FbServer.h"
#include "testsupport/TaveroRun.h"
#include "testsupport/TestTemp.h"

namespace {

using QxTest::CommandOutput;

class TaveroLoad : public ::testing::Test {
 protected:
  std::string Load(const std::string& file, int& status) {
    return CommandOutput("QT_QPA_PLATFORM=offscreen " + std::string(QX_TAVERO_FILE) + " --addin " + QX_TESTADDIN_FILE +
                         " --db " + db + " --load " + file + " 2>&1",
                     status);
  }
  std::string Sql(const std::string& query) {
    int status = -1;
    std::string out = CommandOutput("sqlite3 " + db + " \"" + query + "\"", status);
    EXPECT_EQ(status, 0) << query;
    return out;
  }
  std::string Dump() { return Sql(".dump"); }

  QxTest::TempDir temp;
  std::string db = temp.file("host.sqlite");
  std::string sample = QxTest::SourceRoot() + "/data/export/installations.json";
};

TEST_F(TaveroLoad, SampleReadsBackWithBothTreesLinksAndNoneEntries) {
  int status = -1;
  std::string out = Load(sample, status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("load: 39 records from " + sample), std::string::npos) << out;

  const struct {
    const char* table;
    const char* count;
  } counts[] = {{"CUSTOMER", "2"},         {"EI_FACILITY", "2"},    {"EI_FACILITY_TREE", "3"},
                {"EI_LOCATION", "1"},      {"EI_DISTRIBUTOR", "4"}, {"EI_RCD", "2"},
                {"EI_CIRCUIT", "4"},       {"EI_EQUIPMENT", "1"},   {"EI_EPB_BAR", "1"},
                {"EI_EPB_CONDUCTOR", "1"}, {"EI_RCD_TYPE", "3"},    {"EI_OCP_CHARACTERISTIC", "3"},
                {"EI_OCP_TYPE", "2"},      {"EI_CABLE_TYPE", "3"},  {"MANUFACTURER", "1"},
                {"DEV_TYPE", "2"},         {"DEVICE", "2"},         {"EMPLOYEE", "2"}};
  for (const auto& c : counts)
    EXPECT_EQ(Sql(std::string("SELECT COUNT(*) FROM ") + c.table), c.count + std::string("\n")) << c.table;

  // Installation numbers per customer; tree numbers and counters per installation; the
  // current tree is the later one, the earlier one stays protected.
  EXPECT_EQ(Sql("SELECT f.F_NO, f.F_FACILITY_TREE_NO_GEN, f.F_DISTRIBUTOR_NO_GEN, f.F_CIRCUIT_NO_GEN, t.F_NO, t.F_DSGN "
                "FROM EI_FACILITY f JOIN EI_FACILITY_TREE t ON t.K_ID = f.K_CUR_TREE_ID ORDER BY f.K_ID"),
            "1|2|2|3|2|Prüfung 2026\n1|1|1||1|Test 2026\n");
  EXPECT_EQ(Sql("SELECT t.F_NO, t.F_PROTECTED FROM EI_FACILITY_TREE t JOIN EI_FACILITY f ON t.K_FACILITY_ID = f.K_ID "
                "WHERE f.F_DSGN = 'Bürogebäude Nord' ORDER BY t.F_NO"),
            "1|1\n2|\n");
  // The current tree holds its own circuits.
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM EI_CIRCUIT c JOIN EI_FACILITY_TREE t ON c.K_FACILITY_TREE_ID = t.K_ID "
                "WHERE t.F_DSGN = 'Prüfung 2026'"),
            "3\n");
  // Parent links: fed cabinet, sub-circuit, RCD below RCD, circuit on RCD, equipment, bonding.
  EXPECT_EQ(Sql("SELECT d.F_DSGN, c.F_DSGN, c.F_NO FROM EI_DISTRIBUTOR d JOIN EI_CIRCUIT c ON d.K_CIRCUIT_ID = c.K_ID"),
            "UV 1|UV Zuleitung|2\n");
  EXPECT_EQ(Sql("SELECT c.F_DSGN, p.F_DSGN, r.F_DSGN FROM EI_CIRCUIT c "
                "JOIN EI_CIRCUIT p ON c.K_PARENT_CIRCUIT_ID = p.K_ID "
                "JOIN EI_RCD r ON p.K_RCD_ID = r.K_ID"),
            "Steckdosen|Licht|FI 1\n");
  EXPECT_EQ(Sql("SELECT r.F_DSGN, p.F_DSGN, t.F_DSGN FROM EI_RCD r JOIN EI_RCD p ON r.K_PARENT_RCD_ID = p.K_ID "
                "JOIN EI_RCD_TYPE t ON r.K_TYPE_ID = t.K_ID"),
            "FI 2|FI 1|Standard\n");
  EXPECT_EQ(Sql("SELECT e.F_DSGN, c.F_DSGN, l.F_DSGN FROM EI_EQUIPMENT e JOIN EI_CIRCUIT c ON e.K_CIRCUIT_ID = c.K_ID "
                "JOIN EI_LOCATION l ON e.K_LOCATION_ID = l.K_ID"),
            "Herd|Licht|Keller\n");
  EXPECT_EQ(Sql("SELECT p.F_DSGN, b.F_DSGN FROM EI_EPB_CONDUCTOR p JOIN EI_EPB_BAR b ON p.K_EPB_BAR_ID = b.K_ID"),
            "Wasser|PAS\n");
  // One none entry in each type table, named by the file's text.
  EXPECT_EQ(Sql("SELECT (SELECT COUNT(*) FROM EI_RCD_TYPE WHERE F_DSGN = 'Standard'), "
                "(SELECT COUNT(*) FROM EI_OCP_CHARACTERISTIC WHERE F_DSGN = 'Standard'), "
                "(SELECT COUNT(*) FROM EI_CABLE_TYPE WHERE F_DSGN = 'Standard')"),
            "1|1|1\n");
  // Machines: devices whose type is a machine, with customer and manufacturer.
  EXPECT_EQ(Sql("SELECT d.DEV_NO, c.CUST_NO, t.TYPE_NAME, m.F_ACRONYM FROM DEVICE d "
                "JOIN CUSTOMER c ON d.CUST_ID = c.CUST_ID "
                "JOIN DEV_TYPE t ON d.K_DEV_TYPE_ID = t.K_ID JOIN MANUFACTURER m ON t.K_MANUFACTURER_ID = m.K_ID "
                "WHERE t.F_IS_MACHINE = 1"),
            "M-1|10001|Drill 500|ACME\n");
  // Keys come from the store's generator, so a record made later gets a fresh one.
  out = CommandOutput("QT_QPA_PLATFORM=offscreen " + std::string(QX_TAVERO_FILE) + " --addin " + QX_TESTADDIN_FILE +
                      " --db " + db + " --employee '9;Cara;Lind' 2>&1",
                  status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(Sql("SELECT COUNT(DISTINCT K_ID), MIN(K_ID) >= 1000000 FROM EMPLOYEE"), "3|1\n");
}

TEST_F(TaveroLoad, SecondLoadIsRefusedAndAddsNothing) {
  int status = -1;
  ASSERT_EQ((Load(sample, status), status), 0);
  const std::string before = Dump();
  std::string out = Load(sample, status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("--load " + sample + ": record 1 (CUSTOMER \"c1\") is in the database already"), std::string::npos)
      << out;
  EXPECT_EQ(Dump(), before);
}

TEST_F(TaveroLoad, BrokenFileNamesItselfAndLeavesTheDatabaseAsItWas) {
  int status = -1;
  const std::string good = temp.file("good.json");
  QxTest::WriteBytes(good, R"({"records": [{"table": "EMPLOYEE", "F_NO": "1", "F_LAST_NAME": "Kern"}]})");
  ASSERT_EQ((Load(good, status), status), 0);
  const std::string before = Dump();

  const std::string customer = R"({"table": "CUSTOMER", "key": "c", "CUST_NO": "5"})";
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"syntax", R"({"records": [)" + customer + ",", "not valid JSON"},
      {"shape", R"(["CUSTOMER"])", "wants an object with a \"records\" array"},
      {"table", R"({"records": [{"table": "NO_SUCH"}]})", "record 1: no host table NO_SUCH"},
      {"column", R"({"records": [)" + customer + R"(, {"table": "EI_FACILITY", "F_COLOUR": "red"}]})",
       "record 2 (EI_FACILITY): no column F_COLOUR"},
      {"keycolumn", R"({"records": [{"table": "EMPLOYEE", "K_ID": 5}]})",
       "record 1 (EMPLOYEE): K_ID is the key the store gives"},
      {"ref", R"({"records": [{"table": "EI_FACILITY", "CUST_ID": {"ref": "nobody"}}]})",
       "record 1 (EI_FACILITY): CUST_ID names no record \"nobody\""},
      {"number", R"({"records": [{"table": "EI_OCP_TYPE", "F_POLE_COUNT": "three"}]})",
       "record 1 (EI_OCP_TYPE): F_POLE_COUNT: 'three' is not an integer"},
      {"none", R"({"records": [{"table": "EI_CABLE_TYPE", "none": true}]})", "needs the file's \"none\" text"},
      {"key", R"({"records": [)" + customer + "," + customer + "]}", "key \"c\" given twice"},
      // Fails while saving, after the customer's row is written.
      {"late", R"({"records": [)" + customer + R"(, {"table": "EI_FACILITY", "F_DSGN": "x"}]})",
       "record 2 (EI_FACILITY): an installation without F_NO needs its customer"},
  };
  for (const auto& c : cases) {
    const std::string file = temp.file(std::string(c.name) + ".json");
    QxTest::WriteBytes(file, c.text);
    std::string out = Load(file, status);
    EXPECT_NE(status, 0) << c.name;
    EXPECT_NE(out.find("tavero: --load " + file + ": "), std::string::npos) << c.name << ": " << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.name << ": " << out;
    EXPECT_EQ(Dump(), before) << c.name;
  }
  std::string out = Load(temp.file("missing.json"), status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("--load " + temp.file("missing.json") + ": cannot read the file"), std::string::npos) << out;
}

// Customers and employees of their own in each file.
std::string PeopleFile(const QxTest::TempDir& temp, const std::string& tag, int first) {
  std::string json = "{\"none\": \"-\", \"records\": [";
  for (int i = 0; i < 30; ++i) {
    const std::string n = std::to_string(first + i);
    if (i) json += ",";
    json += "{\"table\": \"CUSTOMER\", \"key\": \"" + tag + n + "\", \"CUST_NO\": \"" + n + "\", \"F_DSGN\": \"Kunde " +
            tag + n + "\"},{\"table\": \"EMPLOYEE\", \"F_NO\": \"" + n +
            "\", \"F_FIRST_NAME\": \"Vor " + n + "\", \"F_LAST_NAME\": \"Nach " + tag + "\"}";
  }
  const std::string file = temp.file(tag + ".json");
  QxTest::WriteBytes(file, json + "]}");
  return file;
}

TEST(TaveroLoadServer, TwoLoadsAtOnceIntoADatabaseOnTheServerAreBothKept) {
  QxTest::TempDir temp;
  QxTest::FbServer server;
  const std::string tavero = "QT_QPA_PLATFORM=offscreen ISC_PASSWORD=" + QxTest::ShellQuote(server.password()) + " " +
                             QX_TAVERO_FILE + " --addin " + QX_TESTADDIN_FILE + " --firebird " +
                             QxTest::ShellQuote(server.url("host.fdb"));
  // The first load makes the database and its schema.
  int status = -1;
  std::string out = CommandOutput(tavero + " --load " + PeopleFile(temp, "a", 100) + " 2>&1", status);
  ASSERT_EQ(status, 0) << out;
  const std::string b = PeopleFile(temp, "b", 200), c = PeopleFile(temp, "c", 300);
  out = CommandOutput("(" + tavero + " --load " + b + " > " + temp.file("b.out") + " 2>&1; echo $? > " +
                      temp.file("b.rc") + ") & " + tavero + " --load " + c + " > " + temp.file("c.out") +
                      " 2>&1; echo $? > " + temp.file("c.rc") + "; wait");
  EXPECT_EQ("0\n", QxTest::ReadBytes(temp.file("b.rc"))) << QxTest::ReadBytes(temp.file("b.out"));
  EXPECT_EQ("0\n", QxTest::ReadBytes(temp.file("c.rc"))) << QxTest::ReadBytes(temp.file("c.out"));
  out = server.Isql("host.fdb",
                    "SET LIST ON; SELECT (SELECT COUNT(*) FROM CUSTOMER) AS CUSTOMERS, "
                    "(SELECT COUNT(DISTINCT K_ID) FROM EMPLOYEE) AS EMPLOYEES, "
                    "(SELECT COUNT(*) FROM CUSTOMER WHERE F_DSGN STARTING WITH 'Kunde b') AS B, "
                    "(SELECT COUNT(*) FROM CUSTOMER WHERE F_DSGN STARTING WITH 'Kunde c') AS C FROM RDB$DATABASE;");
  EXPECT_NE(std::string::npos, out.find("CUSTOMERS                       90")) << out;
  EXPECT_NE(std::string::npos, out.find("EMPLOYEES                       90")) << out;
  EXPECT_NE(std::string::npos, out.find("B                               30")) << out;
  EXPECT_NE(std::string::npos, out.find("C                               30")) << out;
}

}  // namespace
