// The measurement pass of the database import: the test report that receives a building's
// measurements and reports, the result choice, and the completion of report and installation
// (result, dates, status, due dates, tester names, test equipment).
#include <algorithm>
#include <set>

#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_values.h"
#include "base/Btl_datetimeutilities.h"
#include "host/Aw_database.h"
#include "import/database/Qm_dbimport.h"
#include "import/database/Qm_dbimport_items.h"
#include "import/database/Qm_recordwriters.h"
#include "import/database/Qm_resultchoice.h"
#include "tester/model/Str_measurement.h"
#include "tester/model/Str_nodes.h"

namespace QUORV_M {

namespace {

constexpr int kIDS_AskTester = 700020123;
constexpr int kIDS_NoTesterName = 700020233;
constexpr int kIDS_GeneralGroup = 300000001;
constexpr int kIDS_Firmware = 300000017;
constexpr int kIDS_NumberNotAdvanced = 700020290;
constexpr int32_t kEmployeeList = 10;
// Passed to GenFacilityPartNo to get a report number; tree numbers use 0 there.
constexpr int kReportNumberKind = 2;
// Decides in AddGeneralTestSteps whether a default goes into F_VALUE or F_ANSWER.
constexpr int32_t kValueTypeText = 3;

bool Has(const UnicodeString& text, const UnicodeString& part) { return text.Pos(part) > 0; }

UnicodeString Quoted(const UnicodeString& text) { return u"\"" + text + u"\""; }

// TDateTime counts days, with the time of day as the fraction, so the sum of both fields is one
// comparable moment.
TDateTime Moment(QHRO::AwCEI_TRI_Result* record) {
  return TDateTime(double(record->GetF_DATE()) + double(record->GetF_TIME()));
}

// Cuts off the time of day: 45000.75 becomes 45000, and 0 stays 0.
TDateTime WholeDay(const TDateTime& dt) { return TDateTime(double(int64_t(double(dt)))); }

// The due-date status of a report result; 0 for a result the table does not list.
int32_t DueDateStatus(int32_t result) {
  // Result 1 gives status 3 and result 3 gives 4. Results outside 1 to 6 give 0, which
  // CompleteReport takes as a sign to leave F_STATUS alone.
  static const int32_t status[] = {3, 2, 4, 5, 6, 3};
  return result >= 1 && result <= 6 ? status[result - 1] : 0;
}

}  // namespace

bool CDBImport::IsMeasurementNode(CStr_DBBase* node) {
  return node && (node->GetType() == kNodeMeasurement || node->GetType() == kNodeReport);
}

// Climbs from the node's parent to the nearest customer and compares that customer and the topmost
// building below it with the filter. Id and text must both match. A missing ancestor matches just
// an empty filter entry, so measurements directly below a customer belong to a filter without a
// building.
bool CDBImport::IsInFilter(CStr_DBBase* node) {
  if (filter.IsEmpty()) return true;
  const CStr_Base* building = nullptr;
  const CStr_Base* customer = nullptr;
  for (CStr_DBBase* up = node ? node->GetParent() : nullptr; up; up = up->GetParent()) {
    if (up->GetType() == kNodeBuilding) building = up;  // the topmost building counts
    if (up->GetType() == kNodeCustomer) {
      customer = up;
      break;
    }
  }
  auto same = [](const CStr_Base* a, const CStr_Base& b) {
    return a ? a->id == b.id && a->txt == b.txt : b.id.IsEmpty() && b.txt.IsEmpty();
  };
  return node && node->GetParent() && same(building, filter.building) && same(customer, filter.customer);
}

// Lets ImportMeasurements leave before it asks for a tester or creates a report that would stay
// empty.
bool CDBImport::HasMeasurementNodes(CDatabaseObject& database) {
  for (CStr_DBBase* node : database.nodes)
    if (IsMeasurementNode(node) && IsInFilter(node)) return true;
  return false;
}



namespace {

// Adds the names in document order without exact repeats; SetTesterNames later writes them in this
// order. Empty and undefined names are left out, so the list can stay empty, which makes
// ImportMeasurements ask the user.
void CollectTesterNames(CDBImport& db, CDatabaseObject& database) {
  const UnicodeString unknown = Ci18n().GetString(kIDS_NoTesterName);
  for (CStr_DBBase* node : database.nodes) {
    if (!db.IsMeasurementNode(node) || !db.IsInFilter(node)) continue;
    UnicodeString name = node->GetType() == kNodeMeasurement ? static_cast<CMeasurementObject*>(node)->tester
                                                              : static_cast<CStr_REPORT*>(node)->tester;
    if (name.IsEmpty() || Has(name, u"undef.")) continue;
    if (!unknown.IsEmpty() && Has(name.LowerCase(), unknown)) continue;
    if (std::find(db.testerNames.begin(), db.testerNames.end(), name) == db.testerNames.end()) db.testerNames.push_back(name);
  }
}

// The employee list when the tester named nobody; false when it was closed without a choice.
bool AskTesterName(CDBImport& db) {
  Vcl::Forms::Application->MessageBox(Ci18n().GetString(kIDS_AskTester), Vcl::Forms::Application->Title(),
                                      MB_OK | MB_ICONINFORMATION);
  AW::CLST list(kEmployeeList);
  const int64_t id = list.ExecuteSelectLST();
  if (id == 0) return false;
  AW::CRoKey key;
  key << static_cast<__int64>(id);
  UnicodeString name;
  if (auto* employee = dynamic_cast<QHRO::AwCEmployee*>(db.GetRecord(QHRO::ecAwCEmployee, key))) {
    name = employee->GetF_FIRST_NAME();
    const UnicodeString last = employee->GetF_LAST_NAME();
    if (!last.IsEmpty()) name += (name.IsEmpty() ? u"" : u" ") + last;
  }
  // An employee record that does not load, or has no names, still adds an empty entry. The choice
  // counts as made, and SetTesterNames writes a question mark if the report has no other name.
  db.testerNames.push_back(name);
  return true;
}

// A new report with a number that is free.
QHRO::AwCEI_TestReport* NewTestReport(CDBImport& db, QHRO::AwCEI_Facility* facility) {
  // The mode stays in the slot for later saves of this report, as in GetResultGroup,
  // CompleteReport and SetTesterNames.
  db.saveModes[kSlotTestReport] = kSaveCreate;
  UnicodeString number = db.GenFacilityPartNo(facility->GetK_ID(), kReportNumberKind);
  int counter = facility->GetF_REPORT_NO_GEN();
  // The first number is taken from the counter as it stands. With the counter at 4 and that number
  // taken, 5 is stored and a new number generated; if that one is free, the counter is finally
  // stored as 4.
  while (db.TestReportNoExists(number)) {
    ++counter;
    facility->SetF_REPORT_NO_GEN(counter);
    // The generator receives the installation's id and not the counter, so the new value has to be
    // stored before the next number is requested.
    SaveFacility(&db, facility, db.saveModes[kSlotFacility]);
    const UnicodeString next = db.GenFacilityPartNo(facility->GetK_ID(), kReportNumberKind);
    // The counter was not stored (no edit right, or the installation is not updated).
    if (next == number) throw System::Sysutils::Exception(Ci18n().GetString(kIDS_NumberNotAdvanced));
    number = next;
  }
  facility->SetF_REPORT_NO_GEN(counter - 1);
  SaveFacility(&db, facility, db.saveModes[kSlotFacility]);

  QHRO::AwCEI_TestReport* report = QHRO::AwCEI_TestReport::CreateRecord(&db);
  if (!report) SaveTestReport(&db, nullptr, kSaveCreate);  // raises
  // Ties the report to the current tree. ImportMeasurements compares these two ids to see whether
  // a report may be continued, and AddGeneralTest below reaches the installation through the
  // report's tree.
  report->SetK_FACILITY_TREE_ID(facility->GetK_CUR_TREE_ID());
  report->SetF_NO(number);
  report->SetF_TASK_KIND(db.Settings().FTaskKind);
  report->SetF_PROTECTED(false);
  if (db.Settings().FAddGeneralTest) db.AddGeneralTest(report);
  SaveTestReport(&db, report, kSaveCreate);
  // The installation refers to the report after the report itself has been saved.
  facility->SetObject4(report);
  SaveFacility(&db, facility, db.saveModes[kSlotFacility]);
  db.reportInfo.isNew = true;
  return report;
}

// Result, dates, next date, status and due dates of the report and the installation.
void CompleteReport(CDBImport& db, QHRO::AwCEI_TestReport* report, QHRO::AwCEI_Facility* facility) {
  report->SetF_RESULT(db.overallResult);
  // Drops the time of day before the dates are written, so report, installation and due dates hold
  // whole days.
  db.TruncateTestDates();
  if (db.earliestDate != 0) report->SetF_BEGIN_DATE(db.earliestDate);
  if (db.latestDate != 0) report->SetF_END_DATE(db.latestDate);
  TDateTime next = 0.0;
  // CalcNextTestDate starts from F_BEGIN_DATE, so the begin date must be set before this. A result
  // of 0 means no date could be worked out, and the next dates of report and installation then
  // stay as they are.
  if (db.overallResult == 1) {
    next = db.CalcNextTestDate(report, facility);
    if (next != 0) report->SetF_NEXT_DATE(next);
  } else {
    // With another result than 1 the next test falls on the begin date itself, without an
    // interval.
    report->SetF_NEXT_DATE(report->GetF_BEGIN_DATE());
  }
  SaveTestReport(&db, report, db.saveModes[kSlotTestReport]);

  // Overall result 3 gives the installation status 5, another one 4. The value is stored at the
  // end, together with the dates set here.
  const int32_t status = db.overallResult == 3 ? 5 : 4;
  if (db.earliestDate != 0) facility->SetF_LAST_DATE(db.earliestDate);
  // Reads the last date after the line above has renewed it, so a test that did not end with 1 is
  // due again on its own date.
  if (db.overallResult != 1) facility->SetF_NEXT_DATE(facility->GetF_LAST_DATE());
  else if (next != 0) facility->SetF_NEXT_DATE(next);

  const UnicodeString taskKind = report->GetF_TASK_KIND();
  const int32_t result = report->GetF_RESULT();
  bool matched = false;
  if (AW::CRoContainer* dueDates = facility->GetContainer13()) {
    for (int i = 0; i < dueDates->GetCount(); ++i) {
      auto* due = dynamic_cast<QHRO::AwCEI_DueDate*>(dueDates->GetItem(i));
      QHRO::AwCEI_TaskKind* kind = due ? due->GetObject1() : nullptr;
      // Updates the due dates of the report's task kind, matched by designation. There may be
      // several; the loop does not stop at the first.
      if (!kind || UnicodeString(kind->GetF_DSGN()) != taskKind) continue;
      matched = true;
      due->SetF_LAST_DATE(report->GetF_END_DATE());
      due->SetF_DATE(report->GetF_NEXT_DATE());
      due->SetF_USER_STATUS("A");
      if (DueDateStatus(result) != 0) due->SetF_STATUS(DueDateStatus(result));
      SaveDueDate(&db, due, kSaveEdit);
    }
  }
  // No due date of this kind exists yet. One is created if the host knows the task kind; otherwise
  // the installation goes without.
  if (!matched) {
    AW::CRoKey key;
    AW::CRoFieldNos fields;
    key << AnsiString(taskKind);
    fields << 1;
    if (auto* kind = dynamic_cast<QHRO::AwCEI_TaskKind*>(db.LoadRecord(QHRO::ecAwCEI_TaskKind, key, fields))) {
      db.saveModes[kSlotDueDate] = kSaveCreate;
      auto* due = dynamic_cast<QHRO::AwCEI_DueDate*>(db.CreateRecord(QHRO::ecAwCEI_DueDate));
      if (!due) SaveDueDate(&db, nullptr, kSaveCreate);  // raises
      due->SetObject1(kind);
      due->SetObject0(facility);
      if (DueDateStatus(result) != 0) due->SetF_STATUS(DueDateStatus(result));
      due->SetF_LAST_DATE(report->GetF_END_DATE());
      due->SetF_DATE(report->GetF_NEXT_DATE());
      due->SetF_USER_STATUS("I");
      SaveDueDate(&db, due, kSaveCreate);
      if (AW::CRoContainer* dueDates = facility->GetContainer13()) dueDates->AddItem(due);
    }
  }
  facility->SetF_STATUS(status);
  SaveFacility(&db, facility, db.saveModes[kSlotFacility]);
}

}  // namespace

// Runs the measurement pass for one building: find testers, pick or create the report, import the
// nodes, then complete the report. It leaves early without measurement nodes, without a tester, or
// when no new result was written. The structure must already be imported, because the nodes are
// attached to its records.
void CDBImport::ImportMeasurements(CDatabaseObject& database, QHRO::AwCEI_Facility* facility) {
  saveModes[kSlotTestReport] = kSaveEdit;
  newResultsWritten = false;
  measuredResults.clear();
  // Forces Settings() to read the settings anew for this pass, so changes made between two imports
  // take effect.
  settings.reset();
  if (!HasMeasurementNodes(database)) {
    noMeasurements = true;
    return;
  }
  CollectTesterNames(*this, database);
  if (testerNames.empty() && !AskTesterName(*this)) {
    // No tester: the building rolls back rather than stay without its measurements.
    selectionClosed = true;
    return;
  }

  QHRO::AwCEI_TestReport* report = facility->GetObject4();
  // The current report is continued unless the test is new, the report belongs to another tree, or
  // the user answered 0, which asks for a new test.
  if (report && (testInfo.isNew || report->GetK_FACILITY_TREE_ID() != facility->GetK_CUR_TREE_ID() ||
                 newTestAnswer == 0))
    report = nullptr;
  if (report) {
    // Starting from the stored dates lets NoteTestDate widen the range of a continued report
    // instead of replacing it.
    earliestDate = report->GetF_BEGIN_DATE();
    latestDate = report->GetF_END_DATE();
  } else {
    earliestDate = 0.0;
    latestDate = 0.0;
    report = NewTestReport(*this, facility);
  }

  // Starts at the value that allows a next date to be calculated; a failed measurement changes it
  // to 3 in ImportMeasurementNodes.
  overallResult = 1;
  ImportMeasurementNodes(database, report);
  // Without new results the report keeps its result, dates, testers and equipment.
  if (!newResultsWritten) return;

  CompleteReport(*this, report, facility);
  SetTesterNames(report);
  ImportTestEquipment(report);
  reportInfo.text = Quoted(report->GetF_NO());
}

// Searches by number alone, so a report of another installation also makes a number taken.
bool CDBImport::TestReportNoExists(const UnicodeString& number) {
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  key << AnsiString(number);
  fields << 2;
  return LoadRecord(QHRO::ecAwCEI_TestReport, key, fields) != nullptr;
}


// --- the general test of the task kind ---

void CDBImport::AddGeneralTest(QHRO::AwCEI_TestReport* report) { AddGeneralTestTasks(report); }

// Walks from the report through its tree and installation to the installation type, whose task
// list decides the general test. A missing link on the way means no general test and no error.
void CDBImport::AddGeneralTestTasks(QHRO::AwCEI_TestReport* report) {
  QHRO::AwCEI_FacilityTree* tree = report->GetObject0();
  auto* facility = tree ? dynamic_cast<QHRO::AwCEI_Facility*>(tree->GetObject(0)) : nullptr;
  QHRO::AwCEI_FacilityType* type = facility ? facility->GetObject1() : nullptr;
  AW::CRoContainer* tasks = type ? type->GetContainer(1) : nullptr;
  if (!tasks) return;
  const UnicodeString taskKind = Settings().FTaskKind;
  for (int i = 0; i < tasks->GetCount(); ++i) {
    auto* item = dynamic_cast<QHRO::AwAEI_TaskListItem*>(tasks->GetItem(i));
    if (!item || !item->GetF_ENABLED()) continue;
    auto* task = dynamic_cast<QHRO::AwCEI_Task*>(item->GetObject(0));
    if (!task) continue;
    AW::CRoContainer* testPlans = task->GetContainer(0);
    QHRO::AwCEI_TaskKind* kind = task->GetObject2();
    // A task without test plans is passed over, so a later task of the same kind can still be
    // chosen.
    if (!testPlans || testPlans->GetCount() == 0 || !kind) continue;
    if (kind->GetF_CATEGORY() == 1 || UnicodeString(kind->GetF_DSGN()) != taskKind) continue;
    AddGeneralTestSpecs(report, task);
    return;  // only the first such task
  }
}

// The cast is unchecked, so callers must pass a record; AddGeneralTestTasks passes the task it has
// already checked. Disabled entries and entries without a plan are skipped.
void CDBImport::AddGeneralTestSpecs(QHRO::AwCEI_TestReport* report, AW::ARoObject* task) {
  AW::CRoContainer* items = static_cast<AW::CRoRecord*>(task)->GetContainer(0);
  if (!items) return;
  for (int i = 0; i < items->GetCount(); ++i) {
    auto* item = dynamic_cast<QHRO::AwCEI_TaskTestSpecItem*>(items->GetItem(i));
    if (!item || !item->GetF_ENABLED()) continue;
    auto* testPlan = dynamic_cast<AW::CRoRecord*>(item->GetObject(1));
    if (testPlan) AddGeneralTestGroups(report, testPlan);
  }
}

// Turns the step groups of one plan into result groups of the report. The plan must be a record
// here too, which AddGeneralTestSpecs ensures with its dynamic_cast.
void CDBImport::AddGeneralTestGroups(QHRO::AwCEI_TestReport* report, AW::ARoObject* testPlan) {
  AW::CRoContainer* groups = static_cast<AW::CRoRecord*>(testPlan)->GetContainer(0);
  if (!groups || groups->GetCount() == 0) return;
  for (int i = 0; i < groups->GetCount(); ++i) {
    auto* stepGroup = dynamic_cast<QHRO::AwACB_TestStepGroup*>(groups->GetItem(i));
    if (!stepGroup) continue;
    UnicodeString designation = stepGroup->GetF_DSGN();
    // GetResultGroup replaces an empty designation with the text of the general group. The blank
    // keeps nameless step groups out of that group; within one report they share a group of their
    // own.
    if (designation.IsEmpty()) designation = u" ";
    QHRO::AwCEI_TRI_Group* group = GetResultGroup(report, designation);
    AW::CRoContainer* steps = stepGroup->GetContainer(1);
    if (steps && steps->GetCount() > 0) AddGeneralTestSteps(report, group, steps);
  }
}

// Creates one result for each step that has a work step. Designation, unit, value type and default
// come from the work step, which steps can share; limits and the expected answer come from the
// step itself.
void CDBImport::AddGeneralTestSteps(QHRO::AwCEI_TestReport* report, QHRO::AwCEI_TRI_Group* group,
                                    AW::CRoContainer* steps) {
  for (int i = 0; i < steps->GetCount(); ++i) {
    auto* step = dynamic_cast<QHRO::AwACB_TestStep*>(steps->GetItem(i));
    auto* work = step ? dynamic_cast<QHRO::AwACB_WorkStep*>(step->GetObject(0)) : nullptr;
    if (!work) continue;
    QHRO::AwCEI_TRI_Result* result = QHRO::AwCEI_TRI_Result::CreateRecord(this);
    if (!result) SaveRecord(this, QHRO::ecAwCEI_TRI_Result, nullptr, kSaveCreate);  // raises
    result->SetObject0(report);
    result->SetObject1(group);
    result->SetF_GENERAL(true);
    result->SetF_CATEGORY(0);
    result->SetF_DSGN(work->GetF_DSGN());
    result->SetF_VAR_NAME(work->GetF_VAR_NAME());
    result->SetF_VALUE_TYPE(work->GetF_VALUE_TYPE());
    result->SetF_UNIT(work->GetF_UNIT());
    result->SetF_CUSTOM(work->GetF_CUSTOM());
    result->SetF_EXTRA_CHECK_BOX(work->GetF_EXTRA_CHECK_BOX());
    result->SetK_WORK_STEP_CID(step->GetK_WORK_STEP_CID());
    result->SetK_WORK_STEP_ID(step->GetK_WORK_STEP_ID());
    result->SetF_WBE(step->GetF_WBE());
    result->SetF_UPPER_LIMIT(step->GetF_UPPER_LIMIT());
    result->SetF_LOWER_LIMIT(step->GetF_LOWER_LIMIT());
    result->SetF_POSITIVE_ANSWER(step->GetF_POSITIVE_ANSWER());
    result->SetF_POSITIVE_ANSWER_FLAGS(step->GetF_POSITIVE_ANSWER_FLAGS());
    result->SetObject4(work);
    // IsNull tells a missing default from an empty text or a 0, so without a default the result
    // gets no value or answer.
    if (!work->IsNull(u"F_DEFAULT_S") && work->GetF_VALUE_TYPE() == kValueTypeText)
      result->SetF_VALUE(work->GetF_DEFAULT_S());
    if (!work->IsNull(u"F_DEFAULT_I") && work->GetF_VALUE_TYPE() != kValueTypeText)
      result->SetF_ANSWER(work->GetF_DEFAULT_I());
    SaveRecord(this, QHRO::ecAwCEI_TRI_Result, result, kSaveCreate);
    AW::CRoContainer* entries = report->GetContainer3();
    entries->AddItem(result);
    // The item number is the count after adding, so the fourth entry gets 4. It is known only now,
    // hence a second save, this time as an edit.
    result->SetF_ITEM_NO(entries->GetCount());
    SaveRecord(this, QHRO::ecAwCEI_TRI_Result, result, kSaveEdit);
  }
}

// Returns the report's general group of this designation and creates it if there is none. Two step
// groups of the same name therefore end up in one result group.
QHRO::AwCEI_TRI_Group* CDBImport::GetResultGroup(QHRO::AwCEI_TestReport* report, const UnicodeString& designation) {
  const UnicodeString text = designation.IsEmpty() ? Ci18n().GetString(kIDS_GeneralGroup) : designation;
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  // The three values belong to fields 1, 2 and 4 below and must keep that order; the true limits
  // the search to general groups.
  key << report->GetK_ID() << true << AnsiString(text);
  fields << 1 << 2 << 4;
  if (auto* found = dynamic_cast<QHRO::AwCEI_TRI_Group*>(LoadRecord(QHRO::ecAwCEI_TRI_Group, key, fields)))
    return found;
  QHRO::AwCEI_TRI_Group* group = QHRO::AwCEI_TRI_Group::CreateRecord(this);
  if (!group) SaveRecord(this, QHRO::ecAwCEI_TRI_Group, nullptr, kSaveCreate);  // raises
  group->SetObject0(report);
  group->SetF_GENERAL(true);
  group->SetF_DSGN(text);
  SaveRecord(this, QHRO::ecAwCEI_TRI_Group, group, kSaveCreate);
  report->GetContainer2()->AddItem(group);
  SaveTestReport(this, report, saveModes[kSlotTestReport]);
  return group;
}

// --- the nodes ---

void CDBImport::ImportMeasurementNodes(CDatabaseObject& database, QHRO::AwCEI_TestReport* report) {
  // The list and both counters start afresh for each building; the node imports below fill the
  // list.
  resultsToSave.clear();
  measurementCounter = 1;
  reportCounter = 1;
  for (CStr_DBBase* node : database.nodes)
    if (IsMeasurementNode(node) && IsInFilter(node)) ImportMeasurementNode(node, report);

  // Latest first; equal moments keep the document's order and share a group number.
  std::stable_sort(resultsToSave.begin(), resultsToSave.end(),
                   [](const CEI_TRI_ResultWithParameter& a, const CEI_TRI_ResultWithParameter& b) {
                     return Moment(a.result) > Moment(b.result);
                   });
  // Numbers the moments from 1 in sorted order. Results at 10:00, 10:00 and 9:00 of one day get 1,
  // 1 and 2; a moment already seen is skipped, since its results were numbered together.
  std::set<double> seen;
  int32_t group = 1;
  for (const CEI_TRI_ResultWithParameter& entry : resultsToSave) {
    const double moment = Moment(entry.result);
    if (!seen.insert(moment).second) continue;
    for (const CEI_TRI_ResultWithParameter& other : resultsToSave)
      if (double(Moment(other.result)) == moment) other.result->SetF_GROUPING_NO(group);
    ++group;
  }

  // ChooseResults receives the list sorted and numbered, so this has to come after the grouping.
  // With the setting off, everything collected is saved.
  if (Settings().FMeasurementFilter) {
    progress->Stop();
    if (!resultsToSave.empty()) ChooseResults(resultsToSave);
  }

  // Only what is saved counts toward the report; the inspection results and defects
  // counted when they were written.
  for (const CEI_TRI_ResultWithParameter& entry : resultsToSave) {
    SaveRecord(this, QHRO::ecAwCEI_TRI_Result, entry.result, kSaveCreate);
    report->GetContainer3()->AddItem(entry.result);
    SaveTestReport(this, report, saveModes[kSlotTestReport]);
    // Results that are not in measuredResults are saved too, but affect neither the overall result
    // nor the date range.
    if (!measuredResults.count(entry.result)) continue;
    newResultsWritten = true;
    // A test result of 2 makes the whole report 3, and later results do not lift it again.
    if (overallResult != 3 && entry.result->GetF_TEST_RSLT() == 2) overallResult = 3;
    NoteTestDate(*this, Moment(entry.result));
  }
}

void CDBImport::ImportMeasurementNode(CStr_DBBase* node, QHRO::AwCEI_TestReport* report) {
  AW::ARoObject* hostObject = FindHostObject(node, report);
  if (node->GetType() == kNodeMeasurement)
    ConvertMeasurement(static_cast<CMeasurementObject*>(node), hostObject, report);
  else if (node->GetType() == kNodeReport)
    ImportReportNode(static_cast<CStr_REPORT*>(node), hostObject, report);
}

// The nearest ancestor of a listed kind decides, by the tree and the number text chosen in the
// settings. For a measurement below a circuit in a cabinet this is the circuit; if its record is
// missing, the result is null and the cabinet is not tried.
AW::ARoObject* CDBImport::FindHostObject(CStr_DBBase* node, QHRO::AwCEI_TestReport* report) {
  const __int64 tree = report->GetK_FACILITY_TREE_ID();
  for (CStr_DBBase* parent = node->GetParent(); parent; parent = parent->GetParent()) {
    const AnsiString number = Settings().FImportExportNoAs == 0 ? parent->id : parent->txt;
    switch (parent->GetType()) {
      case kNodeDistributionCabinet:
      case kNodeMachine: return QHRO::AwCEI_Distributor::LoadRecord(this, tree, number);
      case kNodeRcd: return QHRO::AwCEI_RCD::LoadRecord(this, tree, number);
      case kNodeCircuit: return QHRO::AwCEI_Circuit::LoadRecord(this, tree, number);
      case kNodeElectricalEquipment:
      case kNodeGrounding: return QHRO::AwCEI_Equipment::LoadRecord(this, tree, number);
      default: break;
    }
  }
  return nullptr;
}

// --- completing the report ---

void CDBImport::TruncateTestDates() {
  earliestDate = WholeDay(earliestDate);
  latestDate = WholeDay(latestDate);
}


// Returns the begin date plus the interval of the first task of the report's kind, or 0 for no
// date. If the installation type has no tasks at all, the default number of months from the
// settings applies; a list without a matching task gives 0.
TDateTime CDBImport::CalcNextTestDate(QHRO::AwCEI_TestReport* report, QHRO::AwCEI_Facility* facility) {
  const TDateTime begin = report->GetF_BEGIN_DATE();
  QHRO::AwCEI_FacilityType* type = facility->GetObject1();
  AW::CRoContainer* tasks = type ? type->GetContainer(1) : nullptr;
  if (!tasks || tasks->GetCount() == 0)
    return WholeDay(BTL::IncMonth(begin, Settings().FDefaultTestIntervallMonth));

  const UnicodeString taskKind = report->GetF_TASK_KIND();
  for (int i = 0; i < tasks->GetCount(); ++i) {
    auto* item = dynamic_cast<QHRO::AwAEI_TaskListItem*>(tasks->GetItem(i));
    auto* task = item ? dynamic_cast<QHRO::AwCEI_Task*>(item->GetObject(0)) : nullptr;
    QHRO::AwCEI_TaskKind* kind = task ? task->GetObject2() : nullptr;
    if (!kind || UnicodeString(kind->GetF_DSGN()) != taskKind) continue;
    // A matching task with automatic update switched off ends the search without a date; later
    // tasks are not considered.
    if (task->GetF_AUTO_UPDATE() == 0) return 0.0;
    // Keeps the index within 0 to 7 for the interval lookups.
    int hazard = std::clamp(facility->GetF_HAZARD_CLASS(), 0, 7);
    int interval = task->GetF_INTERVAL(hazard);
    int unit = task->GetF_INTERVAL_UNIT(hazard);
    // A unit of -1 means no interval for this hazard class, so the next lower one is tried. For
    // class 3 with -1 at 3 and 2, and interval 12 with unit 2 at class 1, the next test is 12
    // months after the begin date.
    while (unit == -1 && hazard > 0) {
      --hazard;
      interval = task->GetF_INTERVAL(hazard);
      unit = task->GetF_INTERVAL_UNIT(hazard);
    }
    // The units are years, months, weeks and days. If even class 0 has -1, the default branch
    // returns 0.
    switch (unit) {
      case 1: return WholeDay(BTL::IncYear(begin, interval));
      case 2: return WholeDay(BTL::IncMonth(begin, interval));
      case 3: return WholeDay(BTL::IncWeek(begin, interval));
      case 4: return WholeDay(BTL::IncDay(begin, interval));
      default: return 0.0;
    }
  }
  return 0.0;
}

// Extends the text already on the report, separated by semicolons. A name the text contains is not
// added again, so importing into the same report twice does not repeat it.
void CDBImport::SetTesterNames(QHRO::AwCEI_TestReport* report) {
  UnicodeString text = report->GetF_TESTER_NAME();
  for (const UnicodeString& name : testerNames) {
    if (text.IsEmpty()) text = name;
    else if (!Has(text, name)) text += u"; " + name;
  }
  if (text.IsEmpty()) text = u"?";
  report->SetF_TESTER_NAME(text);
  SaveTestReport(this, report, saveModes[kSlotTestReport]);
}

// --- test equipment ---

QHRO::AwCTestEquipmentType* CDBImport::GetTestEquipmentType() {
  // Manufacturer and type together identify the record, and both are non-empty here because
  // ImportTestEquipment checks them first.
  if (auto* type = QHRO::AwCTestEquipmentType::LoadRecord(this, testDevice.manufacturer, testDevice.type)) return type;
  QHRO::AwCTestEquipmentType* type = QHRO::AwCTestEquipmentType::CreateRecord(this);
  if (type) {
    type->SetF_MANUFACTURER(testDevice.manufacturer);
    type->SetF_TYPE(testDevice.type);
  }
  // A refused creation passes null on to the save, which raises; the caller can therefore use the
  // returned type without a check.
  SaveRecord(this, QHRO::ecAwCTestEquipmentType, type, kSaveCreate);
  return type;
}

UnicodeString CDBImport::GetFirmwareText() {
  return Ci18n().GetString(kIDS_Firmware) + u": " + UnicodeString(testDevice.firmware);
}

// Records the tester device and links it to the report. The type comes first, because a device is
// looked up by the type's id and its serial number. Without manufacturer or type nothing is
// stored.
void CDBImport::ImportTestEquipment(QHRO::AwCEI_TestReport* report) {
  if (testDevice.manufacturer.IsEmpty() || testDevice.type.IsEmpty()) return;
  // Devices of one type without a serial number share a single record under the question mark.
  const AnsiString serial = testDevice.serialno.IsEmpty() ? AnsiString("?") : AnsiString(testDevice.serialno);
  QHRO::AwCTestEquipmentType* type = GetTestEquipmentType();
  QHRO::AwCTestEquipment* device = QHRO::AwCTestEquipment::LoadRecord(this, type->GetK_ID(), serial);
  int32_t mode = kSaveEdit;
  if (!device) {
    mode = kSaveCreate;
    device = QHRO::AwCTestEquipment::CreateRecord(this);
    if (!device) SaveRecord(this, QHRO::ecAwCTestEquipment, nullptr, kSaveCreate);  // raises
    device->SetK_TYPE_ID(type->GetK_ID());
    device->SetF_SERIAL_NO(serial);
  }
  // A date that does not parse leaves it and the later one at 0.
  TDateTime calibrated = ParseDateTime(testDevice.calibdate);
  TDateTime due = calibrated != 0 ? ParseDateTime(testDevice.recalibdate) : TDateTime(0.0);
  // A date of 0 is not written, so a known device keeps its stored calibration dates when the
  // tester sends none.
  if (calibrated != 0) device->SetF_LAST_CALIBRATION(calibrated);
  if (due != 0) device->SetF_CALIBRATION(due);
  const UnicodeString firmware = GetFirmwareText();
  if (UnicodeString(device->GetF_USER_DEF(0)) != firmware) device->SetF_USER_DEF(0, firmware);
  SaveRecord(this, QHRO::ecAwCTestEquipment, device, mode);
  AddUsedTestEquipment(report, type, device);
}

// Keeps one entry per report and device, found by report, manufacturer, type and serial number. An
// existing entry is left untouched, so its calibration dates stay as they were when the device was
// first noted for the report.
void CDBImport::AddUsedTestEquipment(QHRO::AwCEI_TestReport* report, QHRO::AwCTestEquipmentType* type,
                                     QHRO::AwCTestEquipment* device) {
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  key << report->GetK_ID() << type->GetF_MANUFACTURER() << type->GetF_TYPE() << device->GetF_SERIAL_NO();
  fields << 1 << 2 << 3 << 4;
  if (LoadRecord(QHRO::ecAwCEI_UsedTestEquipment, key, fields)) return;
  QHRO::AwCEI_UsedTestEquipment* used = QHRO::AwCEI_UsedTestEquipment::CreateRecord(this);
  if (!used) SaveRecord(this, QHRO::ecAwCEI_UsedTestEquipment, nullptr, kSaveCreate);  // raises
  used->SetObject0(report);
  used->SetF_MANUFACTURER(type->GetF_MANUFACTURER());
  used->SetF_TYPE(type->GetF_TYPE());
  used->SetF_SERIAL_NO(device->GetF_SERIAL_NO());
  used->SetF_NEXT_CALIBRATION(device->GetF_CALIBRATION());
  used->SetF_LAST_CALIBRATION(device->GetF_LAST_CALIBRATION());
  SaveRecord(this, QHRO::ecAwCEI_UsedTestEquipment, used, kSaveCreate);
  report->GetContainer1()->AddItem(used);
  SaveTestReport(this, report, saveModes[kSlotTestReport]);
}

// Reads the settings on first use and keeps them until ImportMeasurements resets them, so the
// steps of one pass share the same object. References to it must not be held beyond that reset.
CIniFile& CDBImport::Settings() {
  if (!settings) settings = std::make_unique<CIniFile>();
  return *settings;
}

}  // namespace QUORV_M
