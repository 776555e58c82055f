// Test fixture of the measurement import: the stand-in host on a SQLite file with an
// installation, its open test and one structure object, a database import on it, and
// tester nodes built in code.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "addin/Qm_testhost.h"
#include "import/database/Qm_dbimport.h"
#include "import/database/Qm_resultchoice.h"
#include "tester/model/Str_database.h"
#include "tester/model/Str_measurement.h"
#include "tester/model/Str_nodes.h"

namespace QxTest {

class MeasurementImportTest : public AddInShellTest {
 protected:
  void SetUp() override {
    Start();
    db = std::make_unique<QUORV_M::CDBImport>();
  }
  void TearDown() override {
    QUORV_M::SetResultChoice(nullptr);
    db.reset();
    AddInShellTest::TearDown();
  }

  // An installation with its current tree and, on it, an RCD numbered "R1".
  void MakeInstallation() {
    facility = QHRO::AwCEI_Facility::CreateRecord(db.get());
    facility->SetF_NO("1");
    facility->Save(true);
    facilityTree = dynamic_cast<QHRO::AwCEI_FacilityTree*>(db->CreateRecord(QHRO::ecAwCEI_FacilityTree));
    facilityTree->SetK_FACILITY_ID(facility->GetK_ID());
    facilityTree->SetF_NO("1");
    facilityTree->Save(true);
    facility->SetObject2(facilityTree);
    facility->Save(true);
    rcd = QHRO::AwCEI_RCD::CreateRecord(db.get());
    rcd->SetK_FACILITY_TREE_ID(facilityTree->GetK_ID());
    rcd->SetF_NO("R1");
    rcd->Save(true);
  }
  QHRO::AwCEI_TestReport* MakeReport() {
    QHRO::AwCEI_TestReport* report = QHRO::AwCEI_TestReport::CreateRecord(db.get());
    report->SetK_FACILITY_TREE_ID(facilityTree->GetK_ID());
    report->SetF_NO("7");
    report->Save(true);
    return report;
  }

  static QUORV_M::CStr_RESULT Result(const char* variable, const char* value, const char* unit,
                                     const char* lower = "", const char* lowerUnit = "", const char* upper = "",
                                     const char* upperUnit = "") {
    QUORV_M::CStr_RESULT r;
    r.variable = variable;
    r.value = value;
    r.unit = unit;
    r.lowerlimit = lower;
    r.lowerlimitunit = lowerUnit;
    r.upperlimit = upper;
    r.upperlimitunit = upperUnit;
    return r;
  }

  // Tester nodes; the document owns them.
  QUORV_M::CStr_DBBase* Node(QUORV_M::CStr_DBBase* node, const char* id) {
    node->id = id;
    node->txt = id;
    document.nodes.push_back(node);
    return node;
  }
  QUORV_M::CMeasurementObject* Measurement(QUORV_M::CStr_DBBase* parent, const char* type, const char* testdate) {
    auto* m = new QUORV_M::CMeasurementObject(parent);
    m->type = type;
    m->testdate = testdate;
    m->passed = "true";
    Node(m, "M");
    return m;
  }

  // The kept results saved into the report, as the measurement pass does after the choice.
  void SaveResults(QHRO::AwCEI_TestReport* report) {
    for (auto& entry : db->resultsToSave) {
      entry.result->Save(true);
      report->GetContainer3()->AddItem(entry.result);
    }
    report->Save(true);
    db->resultsToSave.clear();
  }

  // What the sqlite3 tool prints for the statements on the host's file.
  std::string Sql(const std::string& statements) {
    const std::string script = tree.tmp().file("query.sql");
    WriteBytes(script, statements);
    std::string out;
    const std::string command = "sqlite3 -noheader '" + tree.tmp().file("host.db") + "' < '" + script + "'";
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[512];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    return out;
  }

  static std::string S(const AnsiString& text) { return System::UTF8String(UnicodeString(text)).c_str(); }

  PinnedFormats formats;
  std::unique_ptr<QUORV_M::CDBImport> db;
  QUORV_M::CDatabaseObject document;
  QHRO::AwCEI_Facility* facility = nullptr;
  QHRO::AwCEI_FacilityTree* facilityTree = nullptr;
  QHRO::AwCEI_RCD* rcd = nullptr;
};

}  // namespace QxTest
