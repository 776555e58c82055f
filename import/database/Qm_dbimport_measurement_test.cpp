/*
 * Runs the measurement import directly on a small building tree and checks what ends up in the
 * report, result, due date and test equipment tables. The fixture prepares the installation and
 * test device, Building() fills the document, and ImportMeasurements then writes to the database
 * and leaves its outcome in fields of db. Broad outcomes are compared as SQL text with golden
 * files, narrow ones through those fields or record counts. Settings, save modes and a replaced
 * result choice have to be in place before the import is called. Later tests build the chain of
 * task records behind the next test date and the general test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "addin/Qm_i18n.h"
#include "import/database/Qm_measurement_testhost.h"

namespace {

using namespace QxTest;
using namespace QUORV_M;

// The tables the measurement pass writes, without the keys the host draws.
const char* const kDump =
    ".mode list\n"
    "select 'report', F_NO, F_TASK_KIND, F_RESULT, date(F_BEGIN_DATE - 25569 + 2440587.5),"
    " date(F_END_DATE - 25569 + 2440587.5), date(F_NEXT_DATE - 25569 + 2440587.5), F_TESTER_NAME, F_PROTECTED"
    " from EI_TEST_REPORT order by K_ID;\n"
    "select 'result', r.F_ITEM_NO, r.F_GROUPING_NO, r.F_CATEGORY, r.F_STD_MEASURING, r.F_DSGN, r.F_VALUE, r.F_UNIT,"
    " r.F_UPPER_LIMIT, r.F_LOWER_LIMIT, r.F_TEST_RSLT, r.F_COMMENT, r.F_TREE_PART_NO, r.F_WBE, r.F_GENERAL,"
    " datetime(r.F_DATE + r.F_TIME - 25569 + 2440587.5), o.F_NO, g.F_DSGN"
    " from EI_TRI_RESULT r left join EI_RCD o on o.K_ID = r.K_TREE_PART_ID"
    " left join EI_TRI_GROUP g on g.K_ID = r.K_TRI_GROUP_ID order by r.K_ID;\n"
    "select 'defect', F_DEFECT, F_ITEM_NO, F_GROUPING_NO, F_GENERAL, F_TREE_PART_NO from EI_TRI_DEFECT order by K_ID;\n"
    "select 'installation', F_NO, F_STATUS, date(F_LAST_DATE - 25569 + 2440587.5),"
    " date(F_NEXT_DATE - 25569 + 2440587.5), F_REPORT_NO_GEN,"
    " (select F_NO from EI_TEST_REPORT where K_ID = K_CUR_REPORT_ID) from EI_FACILITY order by K_ID;\n"
    "select 'due', k.F_DSGN, d.F_STATUS, d.F_USER_STATUS, date(d.F_LAST_DATE - 25569 + 2440587.5),"
    " date(d.F_DATE - 25569 + 2440587.5) from EI_DUE_DATE d join EI_TASK_KIND k on k.K_ID = d.K_TASK_KIND_ID"
    " order by d.K_ID;\n"
    "select 'equipment', t.F_MANUFACTURER, t.F_TYPE, e.F_SERIAL_NO, date(e.F_LAST_CALIBRATION - 25569 + 2440587.5),"
    " date(e.F_CALIBRATION - 25569 + 2440587.5), e.F_USER_DEF_00 from TEST_EQUIPMENT e"
    " join TEST_EQUIPMENT_TYPE t on t.K_ID = e.K_TYPE_ID order by e.K_ID;\n"
    "select 'used', u.F_MANUFACTURER, u.F_TYPE, u.F_SERIAL_NO, date(u.F_LAST_CALIBRATION - 25569 + 2440587.5),"
    " date(u.F_NEXT_CALIBRATION - 25569 + 2440587.5), p.F_NO from EI_USED_TEST_EQUIPMENT u"
    " join EI_TEST_REPORT p on p.K_ID = u.K_TEST_REPORT_ID order by u.K_ID;\n";

class MeasurementPass : public MeasurementImportTest {
 protected:
  void SetUp() override {
    // The base class comes first, then the installation, because the lines below and the tests
    // work on db and facility.
    MeasurementImportTest::SetUp();
    MakeInstallation();
    db->testDevice.manufacturer = "Acme";
    db->testDevice.type = "Q1";
    db->testDevice.serialno = "4711";
    db->testDevice.firmware = "1.2";
    db->testDevice.calibdate = "01.01.2026 00:00:00";
    db->testDevice.recalibdate = "01.01.2027 00:00:00";
    db->saveModes[kSlotFacility] = kSaveEdit;  // the installation was found and is updated
  }

  // A building: two RISO results at the latest moment, a loop impedance two days before,
  // an inspection result in between, a wave signal and a verification.
  void Building(bool failing) {
    // With failing set, just the loop impedance result turns bad. The tree yields six result
    // entries: two RISO values, the loop impedance, the wave signal, the verification and the
    // inspection.
    CStr_DBBase* building = Node(new CStr_BUILDING(nullptr), "B");
    CStr_DBBase* r1 = Node(new CStr_RCD(building), "R1");
    CMeasurementObject* riso = Measurement(r1, "RISO", "03.02.2026 11:30:00");
    riso->tester = "Hans Muster";
    // One value carries a comparison sign, so it has to be handled as text and not as a plain
    // number. The values are in kOhm and the limit in MOhm.
    riso->results = {Result("RISO", ">250", "kOhm", "1", "MOhm"), Result("RISO", "300", "kOhm", "1", "MOhm")};
    CMeasurementObject* loop = Measurement(r1, "ZLPE", "01.02.2026 09:15:00");
    // This tester does not appear in the list of names the import collects, which holds just the
    // other two.
    loop->tester = "undef.";
    loop->passed = failing ? "false" : "true";
    loop->parameters = {{"", "RCD - Welle Signal", "AC"}};
    // The two empty strings leave out the limit that the RISO results use, and 1.5 Ohm fills the
    // pair after it.
    loop->results = {Result("ZLPE", "0.42", "Ohm", "", "", "1.5", "Ohm")};
    loop->verifications = {{"DREHFELD", "rechts", "", "true"}};
    auto* look = static_cast<CStr_REPORT*>(Node(new CStr_REPORT(r1), "P1"));
    look->txt = "Sichtpruefung";
    look->type = "Besichtigung";
    look->passed = "true";
    look->tester = "Eva Probe";
    look->testdate = "02.02.2026 08:00:00";
  }

  // With QX_UPDATE_GOLDEN set, the current output is written first and then read back, so the
  // comparison in that run passes whatever the import did. Look through the changed golden file
  // before keeping it.
  std::string Golden(const char* name) {
    const std::string file = SourceRoot() + "/import/database/testdata/" + name;
    const std::string got = Sql(kDump);
    if (std::getenv("QX_UPDATE_GOLDEN")) WriteBytes(file, got);
    return ReadBytes(file);
  }
};

TEST_F(MeasurementPass, NewReportWithResultsGroupsDatesStatusDueDatesAndTestEquipment) {
  Building(false);
  db->ImportMeasurements(document, facility);
  EXPECT_TRUE(db->newResultsWritten);
  EXPECT_FALSE(db->noMeasurements);
  EXPECT_TRUE(db->reportInfo.isNew);
  EXPECT_EQ(db->reportInfo.text, u"\"0\"");
  // The names follow the order of the nodes in the tree, not the dates: the inspection is a day
  // older but stands last.
  EXPECT_EQ(db->testerNames, (std::vector<UnicodeString>{u"Hans Muster", u"Eva Probe"}));
  EXPECT_EQ(Sql(kDump), Golden("measurements_passed.txt"));
  EXPECT_EQ(Boxes(), std::vector<std::string>{});

  // The same document again into the same report: nothing new, nothing changed.
  const std::string before = Sql(".dump");
  // Neither db nor the installation is set up anew, so this also shows that newResultsWritten is
  // reset by the second run. The full dump is compared because kDump leaves out the keys and many
  // columns.
  db->ImportMeasurements(document, facility);
  EXPECT_FALSE(db->newResultsWritten);
  EXPECT_EQ(Sql(".dump"), before);
}

TEST_F(MeasurementPass, AFailedResultSetsStatusNextDateAndDueDate) {
  // The installation's due date of the task kind is updated, not a second one made.
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  key << AnsiString(db->Settings().FTaskKind);
  // The key value is matched against field 1, the task kind's text. Field 0 is the record id,
  // which the other records use for their links.
  fields << 1;
  AW::ARoObject* kind = db->LoadRecord(QHRO::ecAwCEI_TaskKind, key, fields);
  ASSERT_NE(kind, nullptr);
  auto* due = dynamic_cast<QHRO::AwCEI_DueDate*>(db->CreateRecord(QHRO::ecAwCEI_DueDate));
  // The links to the installation and to the task kind are what ties this due date to the one the
  // import works on. It is saved before the import so that it can be found in the database.
  due->SetObject0(facility);
  due->SetObject1(kind);
  due->SetF_STATUS(1);
  due->SetF_USER_STATUS("I");
  due->Save(true);
  Building(true);
  db->ImportMeasurements(document, facility);
  // The overall result has its own scale: one failed entry gives 3 here, while the entry itself
  // carries 2 in F_TEST_RSLT. Without a failure the overall result is 1.
  EXPECT_EQ(db->overallResult, 3);
  EXPECT_EQ(Sql(kDump), Golden("measurements_failed.txt"));
}

struct ChoiceCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  bool keepFailed;  // the failed loop impedance stays
  // Covers the two RISO values, the wave signal and the verification.
  bool keepPassed;
  // Includes the inspection result, which is not offered for choice and is therefore counted even
  // when nothing is kept.
  int results;      // result entries saved
  int overall;
  // Expected earliest date, compared as text and so dependent on the date format in force.
  const char* begin;
};

class ResultChoice : public MeasurementPass, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ResultChoice, DecidesWhatIsSavedAndWhatCounts) {
  const ChoiceCase& c = GetParam();
  Building(true);
  db->Settings().SetMeasurementFilter(true);
  db->Settings().Store();
  // The choice works by replacing the contents of the vector: what is missing from it afterwards
  // is not saved. The lambda captures locals by reference, so it is valid just while this test
  // body runs.
  SetResultChoice([&](std::vector<CEI_TRI_ResultWithParameter>& results) {
    std::vector<CEI_TRI_ResultWithParameter> kept;
    for (const auto& entry : results)
      if (entry.result->GetF_TEST_RSLT() == 2 ? c.keepFailed : c.keepPassed) kept.push_back(entry);
    results = kept;
  });
  db->ImportMeasurements(document, facility);
  EXPECT_TRUE(db->newResultsWritten);  // the inspection result was saved at once
  EXPECT_EQ(db->GetRecordCount(QHRO::ecAwCEI_TRI_Result, 0), c.results);
  EXPECT_EQ(db->overallResult, c.overall);
  EXPECT_EQ(System::Sysutils::DateToStr(db->earliestDate), UnicodeString(c.begin));
}

// Five entries are offered and the inspection comes on top. Keeping all gives 5 + 1 = 6, dropping
// the failed one gives 4 + 1 = 5, dropping everything leaves 1. Without the failed loop impedance
// the overall result falls from 3 to 1 and the earliest date moves from 1 to 2 February, although
// in the second case the wave signal and verification of that same measurement stay.
INSTANTIATE_TEST_SUITE_P(Import, ResultChoice,
                         ::testing::Values(ChoiceCase{"all", true, true, 6, 3, "01.02.2026"},
                                           ChoiceCase{"passed", false, true, 5, 1, "02.02.2026"},
                                           ChoiceCase{"none", false, false, 1, 1, "02.02.2026"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a choice put in place the result filter dialog decides; without its template it
// warns, naming the file, and every result is saved.
TEST_F(MeasurementPass, TheResultFilterWithoutItsTemplateWarnsAndKeepsEveryResult) {
  Building(true);
  db->Settings().SetMeasurementFilter(true);
  db->Settings().Store();
  SetResultChoice(nullptr);
  db->ImportMeasurements(document, facility);
  const std::vector<std::string> boxes = Boxes();
  // Stops here when there is no box, because the next line reads the first one.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("database.db"), std::string::npos) << boxes[0];
  EXPECT_EQ(db->GetRecordCount(QHRO::ecAwCEI_TRI_Result, 0), 6);
}

TEST_F(MeasurementPass, NodesOutsideMeasurementsLeaveTheReportAlone) {
  // The inner Node call makes the building that serves as the RCD's parent. Without a measurement
  // or inspection below them, no report may be created in advance.
  Node(new CStr_RCD(Node(new CStr_BUILDING(nullptr), "B")), "R1");
  db->ImportMeasurements(document, facility);
  EXPECT_TRUE(db->noMeasurements);
  EXPECT_EQ(db->GetRecordCount(QHRO::ecAwCEI_TestReport, 0), 0);
}

TEST_F(MeasurementPass, ATakenReportNumberIsSkipped) {
  // With "0" and "1" taken, the search has to go on twice and ends at "2".
  for (const char* number : {"0", "1"}) {
    QHRO::AwCEI_TestReport* other = MakeReport();
    other->SetF_NO(number);
    other->Save(true);
  }
  Building(false);
  db->ImportMeasurements(document, facility);
  EXPECT_EQ(db->reportInfo.text, u"\"2\"");
  // The stored counter is not the same as the number given out: it stands at 1 while the report is
  // called "2".
  EXPECT_EQ(facility->GetF_REPORT_NO_GEN(), 1);
}

TEST_F(MeasurementPass, AReportNumberTheHostDoesNotAdvanceStopsTheBuilding) {
  QHRO::AwCEI_TestReport* taken = MakeReport();
  taken->SetF_NO("0");
  taken->Save(true);
  Building(false);
  // Number "0" is taken and the counter cannot move on, so trying again would give the same number
  // without end. The import has to leave with an exception instead.
  db->saveModes[kSlotFacility] = kSaveNone;  // the installation is not updated: its counter stays
  // Caught by hand so that the message can be compared too. FAIL returns from the test if the
  // import ends normally.
  try {
    db->ImportMeasurements(document, facility);
    FAIL() << "no exception";
  } catch (System::Sysutils::Exception& e) {
    EXPECT_EQ(e.Message, Ci18n().GetString(700020290));
  }
}

// The next test date from the installation type's task of the report's task kind, by the
// installation's hazard class, falling back to lower classes where the unit is -1.
TEST_F(MeasurementPass, NextTestDateFollowsTheTaskOfTheInstallationType) {
  using System::Sysutils::StrToDate;
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  key << AnsiString(db->Settings().FTaskKind);
  fields << 1;
  AW::ARoObject* kind = db->LoadRecord(QHRO::ecAwCEI_TaskKind, key, fields);
  ASSERT_NE(kind, nullptr);
  QHRO::AwCEI_TestReport* report = MakeReport();
  report->SetF_TASK_KIND(db->Settings().FTaskKind);
  // Base date for the cases below; the expected dates are counted from it.
  report->SetF_BEGIN_DATE(StrToDate(u"15.01.2026"));
  auto set = [](AW::ARoObject* r, const char16_t* name, __int64 v) { r->SetInt64(r->GetFieldNo(name), v); };

  struct Case {
    bool typed;      // the installation has a type with a task list
    bool sameKind;   // its task is of the report's task kind
    // With 0 the result is no date, even where units and intervals are filled in.
    int autoUpdate;
    int hazard;
    // As the rows show, 1 counts years, 2 months, 3 weeks and 4 days. Hazard class 2 with units
    // {1, -1, -1} and intervals {3, 5, 5} passes over classes 2 and 1 and takes 3 years from class
    // 0, giving 15.01.2029. If class 0 is -1 as well, there is no date.
    int units[3];    // units of hazard classes 0 to 2
    int intervals[3];
    const char16_t* next;  // empty: 0
  } cases[] = {
      {false, true, 1, 0, {0, 0, 0}, {0, 0, 0}, u"15.01.2027"},  // "DefaultTestIntervall_Month"
      {true, true, 1, 2, {1, 1, 2}, {1, 1, 6}, u"15.07.2026"},
      {true, true, 1, 2, {1, -1, -1}, {3, 5, 5}, u"15.01.2029"},
      {true, true, 1, 1, {3, 3, 3}, {2, 2, 2}, u"29.01.2026"},
      {true, true, 1, 0, {4, 4, 4}, {10, 0, 0}, u"25.01.2026"},
      {true, true, 1, 2, {-1, -1, -1}, {1, 1, 1}, u""},
      {true, true, 0, 0, {1, 1, 1}, {1, 1, 1}, u""},
      {true, false, 1, 0, {1, 1, 1}, {1, 1, 1}, u""},
  };
  // Records of earlier cases stay in the database. They do not disturb later ones, because a typed
  // case makes its own type and points the installation at it.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed ? "typed" : "untyped") + " hazard " + std::to_string(c.hazard));
    __int64 typeId = 0;
    if (c.typed) {
      AW::ARoObject* type = db->CreateRecord(QHRO::ecAwCEI_FacilityType);
      type->Save(true);
      typeId = type->GetInt64(0);
      AW::ARoObject* task = db->CreateRecord(QHRO::ecAwCEI_Task);
      // Left out, the task has no link to the report's task kind and must not supply a date.
      if (c.sameKind) set(task, u"K_TASK_KIND_ID", kind->GetInt64(0));
      set(task, u"F_AUTO_UPDATE", c.autoUpdate);
      // Field names are put together from the class number, F_INTERVAL_0 to F_INTERVAL_2 and
      // likewise for the units. The temporary string lives until the call ends, so passing its
      // c_str() is valid.
      for (int h = 0; h < 3; ++h) {
        set(task, (u"F_INTERVAL_" + UnicodeString(h)).c_str(), c.intervals[h]);
        set(task, (u"F_INTERVAL_UNIT_" + UnicodeString(h)).c_str(), c.units[h]);
      }
      task->Save(true);
      // Type and task do not refer to each other directly; this enabled list item is the link
      // between them.
      AW::ARoObject* item = db->CreateRecord(QHRO::ecAwCEI_TaskListItem_FacilityType);
      item->SetBoolean(item->GetFieldNo(u"F_ENABLED"), true);
      set(item, u"K_TYPE_ID", typeId);
      set(item, u"K_TASK_ID", task->GetInt64(0));
      item->Save(true);
    }
    if (typeId) set(facility, u"K_FACILITY_TYPE_ID", typeId);
    else facility->Clear(facility->GetFieldNo(u"K_FACILITY_TYPE_ID"));
    set(facility, u"F_HAZARD_CLASS", c.hazard);
    // The type link is cleared for an untyped case, so it cannot inherit a type from an earlier
    // one, and the installation is saved before the date is calculated.
    facility->Save(true);
    const System::TDateTime next = db->CalcNextTestDate(report, facility);
    EXPECT_EQ(next, *c.next ? StrToDate(c.next) : System::TDateTime(0.0));
  }
}

// A new report gets the general test of the task kind: the test steps of the first enabled
// task of the installation type, in result groups named after the step groups.
TEST_F(MeasurementPass, ANewReportGetsTheGeneralTestOfTheTaskKind) {
  db->Settings().SetTaskKind(u"Erstpr\u00FCfung");  // the standard kind of category 0
  db->Settings().Store();
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  key << AnsiString(db->Settings().FTaskKind);
  fields << 1;
  AW::ARoObject* kind = db->LoadRecord(QHRO::ecAwCEI_TaskKind, key, fields);
  ASSERT_NE(kind, nullptr);
  // Returns the record unsaved, so that text fields can still be added before id() saves it and
  // reads its key.
  auto make = [&](QHRO::EClass cls, std::initializer_list<std::pair<const char16_t*, __int64>> values) {
    AW::ARoObject* r = db->CreateRecord(cls);
    for (auto& [name, v] : values) r->SetInt64(r->GetFieldNo(name), v);
    return r;
  };
  auto id = [](AW::ARoObject* r) {
    r->Save(true);
    return r->GetInt64(0);
  };
  const __int64 type = id(make(QHRO::ecAwCEI_FacilityType, {}));
  // F_AUTO_UPDATE is 0, which suppresses the next test date but must not keep the test steps out
  // of the report.
  const __int64 task = id(make(QHRO::ecAwCEI_Task, {{u"K_TASK_KIND_ID", kind->GetInt64(0)}, {u"F_AUTO_UPDATE", 0}}));
  id(make(QHRO::ecAwCEI_TaskListItem_FacilityType, {{u"F_ENABLED", 1}, {u"K_TYPE_ID", type}, {u"K_TASK_ID", task}}));
  const __int64 plan = id(make(QHRO::ecAwCEI_TestSpec, {}));
  // The chain goes from installation type over list item and task to the test spec, then to step
  // group, test step and work step. If one link is missing, the step cannot be reached from the
  // installation.
  id(make(QHRO::ecAwCEI_TaskTestSpecItem, {{u"F_ENABLED", 1}, {u"K_TASK_ID", task}, {u"K_TEST_SPEC_ID", plan}}));
  AW::ARoObject* visual = make(QHRO::ecAwCEI_TestStepGroup, {{u"K_FORM_SPEC_ID", plan}});
  visual->SetAString(visual->GetFieldNo(u"F_DSGN"), "Sicht");
  const __int64 group = id(visual);
  id(make(QHRO::ecAwCEI_TestStepGroup, {{u"K_FORM_SPEC_ID", plan}}));  // unnamed, without steps
  AW::ARoObject* work = make(QHRO::ecAwCEI_QWorkStep, {{u"F_VALUE_TYPE", 3}});
  work->SetAString(work->GetFieldNo(u"F_DSGN"), "Schutzart");
  work->SetAString(work->GetFieldNo(u"F_DEFAULT_S"), "IP44");
  const __int64 workId = id(work);
  // The work step is referred to by class and id together, so both values must be set.
  id(make(QHRO::ecAwCEI_TestStep, {{u"K_WORK_STEP_CID", QHRO::ecAwCEI_QWorkStep}, {u"K_WORK_STEP_ID", workId},
                                   {u"F_WBE", 1}, {u"K_TEST_STEP_GROUP_ID", group}}));
  facility->SetInt64(facility->GetFieldNo(u"K_FACILITY_TYPE_ID"), type);
  facility->Save(true);

  Building(false);
  db->ImportMeasurements(document, facility);
  // The category filter leaves one row although the building brings six results, so measured
  // results carry another category. The default text IP44 arrives as the result value. In the
  // second query the brackets make a group name of a single space visible.
  EXPECT_EQ(Sql("select g.F_DSGN, r.F_ITEM_NO, r.F_CATEGORY, r.F_GENERAL, r.F_DSGN, r.F_VALUE, r.F_WBE"
                " from EI_TRI_RESULT r join EI_TRI_GROUP g on g.K_ID = r.K_TRI_GROUP_ID where r.F_CATEGORY = 0;\n"
                "select '[' || F_DSGN || ']' from EI_TRI_GROUP order by K_ID;\n"),
            "Sicht|1|0|1|Schutzart|IP44|1\n[Sicht]\n[ ]\n");
}

}  // namespace
