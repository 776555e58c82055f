// Test fixture of the exports: the database import's fixture (stand-in host on a real SQLite
// host database, sqlite3 dumps, message boxes, settings, child processes) with host records
// loaded from JSON in the form of `tavero --load` (data/export/installations.json), the
// identified tester's order number, and golden files of export/testdata (rewritten instead of
// compared when QX_UPDATE_GOLDEN is set).
#pragma once

#include <string>

#include "export/Quorv_m_export.h"
#include "import/database/Qm_dbimport_testhost.h"
#include "tavero/Tavero_load.h"
#include "tester/link/Qm_driver.h"
#include "tester/model/Str_database.h"

namespace QxTest {

class ExportTest : public DbImportTest {
 protected:
  void TearDown() override {
    QUORV_M::g_TesterOrderNo = System::UnicodeString();
    DbImportTest::TearDown();
  }

  // Host records from a JSON text; the number of records made.
  int Load(const std::string& json) {
    const std::string file = tree.tmp().file("records" + std::to_string(++loads) + ".json");
    WriteBytes(file, json);
    return Tavero::LoadRecords(Store(), file);
  }
  // The sample file of data/export.
  int LoadSample() { return Tavero::LoadRecords(Store(), SourceRoot() + "/data/export/installations.json"); }

  // The order number of the identified tester: "Q724A" (Q724 family), "Q710M" (the others).
  static void Tester(const char* orderNo) { QUORV_M::g_TesterOrderNo = System::UnicodeString(orderNo); }

  void ExpectExportGolden(const std::string& name, const std::string& actual) {
    const std::string file = SourceRoot() + "/export/testdata/" + name;
    if (std::getenv("QX_UPDATE_GOLDEN")) {
      WriteBytes(file, actual);
      return;
    }
    EXPECT_EQ(actual, ReadBytes(file)) << "golden file " << name;
  }

  int loads = 0;
};

}  // namespace QxTest
