/*
 * Runs tester nodes through the import against a test host and compares the host records that come
 * out. Measurements are checked in resultsToSave, where they wait for the result choice, while
 * inspection results and defects are counted in the host because they are saved at once. Several
 * tests import the same node again, with SaveResults in between for measurements, to show that the
 * keys prevent duplicates. The last test covers the building filter by itself.
 */
#include <gtest/gtest.h>

#include "addin/Qm_i18n.h"
#include "addin/Qm_values.h"
#include "import/database/Qm_measurement_testhost.h"

namespace {

using namespace QxTest;
using namespace QUORV_M;

class ImportRules : public MeasurementImportTest {
 protected:
  void SetUp() override {
    // The base fixture has to be set up first, since the installation and the report are made with
    // what it provides.
    MeasurementImportTest::SetUp();
    MakeInstallation();
    report = MakeReport();
  }
  // Reads a field through its name, for fields such as F_COMMENT that the tests don't read with a
  // getter.
  static std::string Field(AW::ARoObject* record, const char16_t* name) {
    return S(record->GetAString(record->GetFieldNo(UnicodeString(name))));
  }
  int Count(QHRO::EClass cls) { return db->GetRecordCount(cls, 0); }

  QHRO::AwCEI_TestReport* report = nullptr;
};

TEST_F(ImportRules, UnitsConvertOnlyWhenTheySpellATableEntry) {
  // The inputs come first, then the four expected texts. Upper stands before lower here, while the
  // Result helper takes lower before upper, so the call below swaps them.
  struct Case {
    const char* type;
    const char* variable;
    const char* value;
    const char* unit;
    const char* upper;
    const char* upperUnit;
    const char* lower;
    const char* lowerUnit;
    const char* outValue;
    const char* outUnit;
    const char* outUpper;
    const char* outLower;
  } cases[] = {
      {"RISO", "RISO", ">250", "kOhm", "", "", "<500", "kOhm", ">0.25", "MOhm", "", "0.5"},
      {"RISO", "RISO", "1.5", "MOhm", "", "", "", "", "1.5", "MOhm", "", ""},
      {"RISO", "RISO", "5000000", "mOhm", "", "", "", "", "0.005", "MOhm", "", ""},  // m and M apart
      {"riso", "riso", "250", "kohm", "", "", "1000", "Ohm", "0.25", "MOhm", "", "0.001"},
      {"RISO", "RISO", "250", "Ohm/m", "", "", "1", "kOhm/m", "250", "Ohm/m", "", "1"},  // no table entry
      {"RISO", "UISO", "500", "V", "", "", "", "", "500", "V", "", ""},
      {"IF", "ID", "0.03", "A", "0.03", "A", "", "", "30", "mA", "30", ""},
      {"IF", "ID", "30", "mA", "", "", "", "", "30", "mA", "", ""},
      {"IF", "TA", "0.03", "A", "", "", "", "", "0.03", "A", "", ""},
      {"ZLPE", "IK", "1.2", "kA", "", "", "", "", "1200", "A", "", ""},
      {"ZLN", "IK", "250", "A", "", "", "", "", "250", "A", "", ""},
      {"ZST", "ZST", "2000", "kOhm", "", "", "", "", "2", "MOhm", "", ""},
      {"IMD", "RLPE", "500", "kOhm", "", "", "", "", "0.5", "MOhm", "", ""},
      {"IMD", "UL1PE", "230", "kOhm", "", "", "", "", "230", "kOhm", "", ""},
      {"XYZ", "V1", "1.23456", "kOhm", "<2.5", "kOhm", "", "", "1.2345", "kOhm", "2.5", ""},
      {"RISO", "RISO", "n.a.", "kOhm", "---", "kOhm", "", "", "n.a.", "MOhm", "---", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.variable + " " + c.value + " " + c.unit);
    CMeasurementObject* m = Measurement(nullptr, c.type, "01.02.2026 10:00:00");
    m->results.push_back(Result(c.variable, c.value, c.unit, c.lower, c.lowerUnit, c.upper, c.upperUnit));
    // Empties the queue so that entry 0 belongs to the current case; nothing is saved between the
    // cases.
    db->resultsToSave.clear();
    db->ConvertMeasurement(m, nullptr, report);
    ASSERT_EQ(db->resultsToSave.size(), 1u);
    QHRO::AwCEI_TRI_Result* r = db->resultsToSave[0].result;
    EXPECT_EQ(S(r->GetF_VALUE()), c.outValue);
    // The unit can change even where the value can't: "n.a." in kOhm stays "n.a." but is reported
    // in MOhm.
    EXPECT_EQ(S(r->GetF_UNIT()), c.outUnit);
    EXPECT_EQ(S(r->GetF_UPPER_LIMIT()), c.outUpper);
    EXPECT_EQ(S(r->GetF_LOWER_LIMIT()), c.outLower);
  }
}

TEST_F(ImportRules, DesignationsCodesAndComments) {
  CMeasurementObject* m = Measurement(nullptr, "IDN", "01.02.2026 10:00:00");
  m->txt = "AutoSave 3";
  // Each parameter is selection list, description, value. "Leiter" in mixed case checks that the
  // list name is found regardless of case.
  m->parameters = {{"Leiter", "", "L1-PE"}, {"FAKTOR", "", "2.0x"}, {"WELLE", "", "B"}};
  // The upper limit of 2 lets this result keep the node's verdict, in contrast to the next one,
  // which has no limits.
  m->results.push_back(Result("X", "1", "", "", "", "2", ""));
  m->results.push_back(Result("TA", "20", "ms", "", "", "", ""));  // no limits: no verdict
  m->verifications.push_back({"BREAK L1", "ok", "", "false"});
  db->ConvertMeasurement(m, rcd, report);
  ASSERT_EQ(db->resultsToSave.size(), 3u);
  QHRO::AwCEI_TRI_Result* x = db->resultsToSave[0].result;
  // Conductor and factor are joined without a space; the one before the bracket comes from the
  // wave text.
  EXPECT_EQ(S(x->GetF_DSGN()), "X L1-PE2.0x (B)");
  EXPECT_EQ(x->GetF_STD_MEASURING(), 0);
  EXPECT_EQ(x->GetF_TEST_RSLT(), 1);
  EXPECT_EQ(Field(x, u"F_COMMENT"), "");
  EXPECT_EQ(db->resultsToSave[1].result->GetF_STD_MEASURING(), 81003);  // the factor code passes through
  EXPECT_EQ(db->resultsToSave[1].result->GetF_TEST_RSLT(), 0);
  QHRO::AwCEI_TRI_Result* verification = db->resultsToSave[2].result;
  EXPECT_EQ(S(verification->GetF_DSGN()), S(AnsiString(ReplaceFirst(u"BREAK L1", u"BREAK",
                                                                    Ci18nDB().GetString(300040104)))));
  // The verification failed by its own "false", although the first result of the same node passed.
  EXPECT_EQ(verification->GetF_TEST_RSLT(), 2);
  EXPECT_EQ(Field(verification, u"F_COMMENT"), "AutoSave 3");
  // One measurement counts once, even though it queued three records.
  EXPECT_EQ(db->measurementCounter, 1);  // the fixture's counter starts at 0

  struct {
    // A null conductor means no LEITER parameter at all, which exercises the default code 6.
    // "L+N-PE" would be taken for "N-PE" if the longer name weren't tried first.
    const char* leiter;
    int code;
  } conductors[] = {{nullptr, 70106}, {"L1-L2", 70102}, {"L+N-PE", 1000009}, {"N-PE", 70105}};
  for (const auto& c : conductors) {
    CMeasurementObject* riso = Measurement(nullptr, "RISO", "");
    if (c.leiter) riso->parameters.push_back({"LEITER", "", c.leiter});
    riso->results.push_back(Result("RISO", "1", "MOhm", "", "", "", ""));
    db->resultsToSave.clear();
    db->ConvertMeasurement(riso, nullptr, report);
    ASSERT_EQ(db->resultsToSave.size(), 1u);
    EXPECT_EQ(db->resultsToSave[0].result->GetF_STD_MEASURING(), c.code) << (c.leiter ? c.leiter : "none");
  }
}

TEST_F(ImportRules, AKeyHitSkipsOnlyThatResultAndSecondPassesDrawNoKeys) {
  CStr_DBBase* parent = Node(new CStr_RCD(nullptr), "R1");
  CMeasurementObject* m = Measurement(parent, "RCD", "01.02.2026 10:00:00");
  // The same signal twice in one node, so that only the first may become a record.
  m->parameters = {{"", "RCD - Welle Signal", "AC"}, {"", "RCD - Welle Signal", "AC"}};
  for (const char* v : {"1", "2", "3"}) m->results.push_back(Result("U", v, "V", "", "", "50", "V"));
  // "ISO" is not among the imported variables and must be left out, which leaves one verification.
  m->verifications = {{"DREHFELD", "rechts", "", "true"}, {"ISO", "x", "", "true"}};
  db->ConvertMeasurement(m, rcd, report);
  // three results, the wave signal once (after the first result), one verification at the end
  ASSERT_EQ(db->resultsToSave.size(), 5u);
  EXPECT_EQ(S(db->resultsToSave[1].result->GetF_DSGN()), "RCD - Welle Signal");
  EXPECT_EQ(S(db->resultsToSave[4].result->GetF_DSGN()), "DREHFELD");
  EXPECT_EQ(db->resultsToSave[0].parameter.parentNo, u"R1");
  EXPECT_EQ(db->resultsToSave[0].parameter.parentName, u"R1");
  // Puts the records into the host, where the second pass finds them by key, and leaves the queue
  // empty for the next size check.
  SaveResults(report);

  // The value is part of the key, so this makes the second result new while the first and third
  // still match.
  m->results[1].value = "2.5";
  Tavero::CHostFunctions::Instance().ClearLog();
  db->ConvertMeasurement(m, rcd, report);
  ASSERT_EQ(db->resultsToSave.size(), 1u);
  EXPECT_EQ(S(db->resultsToSave[0].result->GetF_VALUE()), "2.5");
  // The log was cleared before this pass, so one call proves that the lookup comes before the
  // creation and that skipped results create no record.
  EXPECT_EQ(Calls("_CRoDatabase.CreateRecord"), 1);
  SaveResults(report);

  // A measurement without a date and without results, verifications only.
  CMeasurementObject* prcd = Measurement(parent, "PRCD", "");
  prcd->verifications = {{"ZAEHLERANLAUF", "ok", "", "true"}};
  // The first pass queues the verification; the second finds it in the host although the
  // measurement has neither date nor results.
  for (size_t expected : {1u, 0u}) {
    db->ConvertMeasurement(prcd, rcd, report);
    EXPECT_EQ(db->resultsToSave.size(), expected);
    SaveResults(report);
  }
}

TEST_F(ImportRules, ReportNodesBecomeInspectionResultsOrDefects) {
  CStr_DBBase* parent = Node(new CStr_RCD(nullptr), "R1");
  struct {
    const char* type;
    const char* passed;
    const char* notpassed;
    int category;
    int verdict;
    int text;
  } cases[] = {
      {"Sichtpruefung", "TRUE", "", 1, 1, 300040100},
      {"Sichtpruefung", "false", "true", 1, 2, 300040101},
      {"Sichtpruefung", "", "no", 1, 0, 300040102},
      {"erprobung", "true", "", 2, 1, 300040100},
  };
  int n = 0;
  for (const auto& c : cases) {
    auto* node = static_cast<CStr_REPORT*>(Node(new CStr_REPORT(parent), "P"));
    // All cases share one date, so the numbered text gives each node a key of its own.
    node->txt = ("check " + std::to_string(n++)).c_str();
    node->type = c.type;
    node->passed = c.passed;
    node->notpassed = c.notpassed;
    node->testdate = "02.02.2026 09:00:00";
    const int before = Count(QHRO::ecAwCEI_TRI_Result);
    db->ImportReportNode(node, rcd, report);
    db->ImportReportNode(node, rcd, report);  // found by its key the second time
    EXPECT_EQ(Count(QHRO::ecAwCEI_TRI_Result), before + 1) << c.type;
  }
  // Four nodes imported twice: the counter also advances when the record was already there.
  EXPECT_EQ(db->reportCounter, 8);
  // Set by the one failed case; the passed trial after it doesn't lower the value.
  EXPECT_EQ(db->overallResult, 3);

  // A passed RCD trial moves the RCD's last test forward, never back.
  for (const char* date : {"05.03.2026 08:00:00", "01.03.2026 08:00:00"}) {
    auto* trial = static_cast<CStr_REPORT*>(Node(new CStr_REPORT(parent), "T"));
    // The text must contain "FI" or "RCD" for the trial to count as a test of the device. The
    // later date is imported first, so the second trial tries to move it back.
    trial->txt = (std::string("FI trial ") + date).c_str();
    trial->type = "Erprobung";
    trial->passed = "true";
    trial->testdate = date;
    db->ImportReportNode(trial, rcd, report);
  }
  EXPECT_EQ(rcd->GetF_LAST_TEST(), System::Sysutils::StrToDateTime(u"05.03.2026 08:00:00"));

  // Defects: the catalogue entry under group "-", one entry per text and date.
  auto* defect = static_cast<CStr_REPORT*>(Node(new CStr_REPORT(parent), "D"));
  defect->type = "FEHLER";
  defect->txt = "Cover missing";
  defect->testdate = "02.02.2026 09:00:00";
  for (int pass = 0; pass < 2; ++pass) db->ImportReportNode(defect, nullptr, report);
  // A new date changes the entry's key but not the catalogue's, which holds the text alone. Hence
  // two entries but a single catalogue defect and group below.
  defect->testdate = "03.02.2026 09:00:00";
  db->ImportReportNode(defect, nullptr, report);
  EXPECT_EQ(Count(QHRO::ecAwCEI_TRI_Defect), 2);
  EXPECT_EQ(Count(QHRO::ecAwCEI_Defect), 1);
  EXPECT_EQ(Count(QHRO::ecAwCEI_DefectGroup), 1);
  // An empty text must add no entry, so the count stays at two.
  defect->txt = "";
  db->ImportReportNode(defect, nullptr, report);
  EXPECT_EQ(Count(QHRO::ecAwCEI_TRI_Defect), 2);
}

TEST_F(ImportRules, NodesBelongToTheFilteredBuildingByCustomerAndTopmostBuilding) {
  CStr_DBBase* customer = Node(new CStr_CUSTOMER(nullptr), "K1");
  CStr_DBBase* hall = Node(new CStr_BUILDING(customer), "B1");
  CStr_DBBase* annex = Node(new CStr_BUILDING(hall), "B2");  // a building inside a building
  CStr_DBBase* other = Node(new CStr_BUILDING(customer), "B3");
  CMeasurementObject* inHall = Measurement(hall, "RISO", "");
  CMeasurementObject* inAnnex = Measurement(annex, "RISO", "");
  CMeasurementObject* inOther = Measurement(other, "RISO", "");
  CMeasurementObject* orphan = Measurement(nullptr, "RISO", "");
  CFilterObject hallFilter;
  hallFilter.customer.id = hallFilter.customer.txt = "K1";
  hallFilter.building.id = hallFilter.building.txt = "B1";
  const CFilterObject everything;
  // The annex lies inside B1, and the topmost building decides. Filtering for B2 therefore
  // excludes even a measurement placed directly in the annex, while the filter for B1 takes it.
  CFilterObject annexFilter = hallFilter;
  annexFilter.building.id = annexFilter.building.txt = "B2";
  struct {
    // Held by reference, so the filter objects above must outlive the table.
    const CFilterObject& filter;
    CStr_DBBase* node;
    bool in;
  } cases[] = {
      {everything, orphan, true},  // the empty filter takes everything
      {hallFilter, inHall, true},       {hallFilter, inAnnex, true}, {annexFilter, inAnnex, false},
      {hallFilter, inOther, false},     {hallFilter, orphan, false}, {hallFilter, hall, false},
  };
  int row = 0;
  for (const auto& c : cases) {
    db->filter = c.filter;
    EXPECT_EQ(db->IsInFilter(c.node), c.in) << "case " << row++;
  }
}

}  // namespace
