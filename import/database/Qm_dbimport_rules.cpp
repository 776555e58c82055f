// How one measurement or report node of the tester becomes host records of the test report:
// results, wave-signal and verification records (kept for the result choice), inspection
// results and defect entries (saved at once).
#include <iterator>

#include "addin/Qm_codetexts.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_values.h"
#include "import/database/Qm_dbimport.h"
#include "import/database/Qm_dbimport_items.h"
#include "import/database/Qm_recordwriters.h"
#include "tester/model/Str_measurement.h"
#include "tester/model/Str_nodes.h"

namespace QUORV_M {

namespace {

using QHRO::EClass;

// Case-sensitive substring test: Pos counts from 1 and gives 0 when the part is absent. Callers
// that want to ignore case must upper- or lower-case the text first.
bool Has(const UnicodeString& text, const UnicodeString& part) { return text.Pos(part) > 0; }

// Host field numbers of the keys.
enum EResultField : int32_t {
  // These numbers go into a CRoFieldNos in step with the values put into a CRoKey, so each value
  // must be pushed together with its own field number.
  kResultReport = 1,
  kResultGroup = 2,
  kResultObject = 6,
  kResultDate = 10,
  kResultTime = 11,
  kResultCategory = 15,
  kResultDesignation = 17,
  kResultValue = 22,
  kResultUnit = 23,
};
// Defect entries have their own numbering. Object, date and time happen to match the result
// numbers, but the text is 16 here and the designation is 17 there, so the two enums can't be
// swapped.
enum EDefectField : int32_t {
  kDefectReport = 1,
  kDefectGeneral = 3,
  kDefectObject = 6,
  kDefectDate = 10,
  kDefectTime = 11,
  kDefectText = 16,
};
// ConvertReport uses categories 1 and 2 in the same record class. As the category is part of both
// keys, a measurement never matches an inspection result.
constexpr int32_t kCategoryMeasurement = 3;
constexpr int kIDS_Passed = 300040100;
constexpr int kIDS_NotPassed = 300040101;
constexpr int kIDS_NotJudged = 300040102;
constexpr int kIDS_Break = 300040104;

// 1 passed, 2 failed, 0 no verdict.
int32_t Verdict(const AnsiString& passed) {
  // "true" is looked for first and anywhere in the text, in any case, so "TRUE" gives 1. An empty
  // text contains neither word and gives 0.
  UnicodeString text = UnicodeString(passed).LowerCase();
  if (Has(text, u"true")) return 1;
  if (Has(text, u"false")) return 2;
  return 0;
}

// A null object yields 0, which MeasuredRecordExists takes to mean that there is no host object to
// put into the key.
__int64 IdOf(AW::ARoObject* object) { return object ? object->GetInt64(0) : 0; }

// Units of one family of results, converted to the target when a unit spells one.
struct CUnitFamily {
  // The test text is upper case because FamilyFactor looks for it in the upper-cased unit. The
  // target keeps the spelling that is written to the record.
  const char16_t* test;
  const char16_t* target;
};

// The family of a result by the measurement's type and the result's variable (both
// upper-cased); null for results that keep their units.
const CUnitFamily* UnitFamily(const UnicodeString& type, const UnicodeString& variable) {
  // The families are static, so the returned pointers stay valid. RISO takes any variable: a UISO
  // result in V also gets the megaohm family, but its unit doesn't contain OHM and therefore stays
  // as it is.
  static const CUnitFamily megaOhm{u"OHM", u"MOhm"}, milliAmpere{u"A", u"mA"}, ampere{u"A", u"A"};
  if (Has(type, u"RISO")) return &megaOhm;
  if (Has(type, u"IMD") && Has(variable, u"RLPE")) return &megaOhm;
  if (Has(type, u"ZST") && Has(variable, u"ZST")) return &megaOhm;
  if (Has(type, u"IF") && (Has(variable, u"ID") || Has(variable, u"I?"))) return &milliAmpere;
  if ((Has(type, u"ZLPE") || Has(type, u"ZLOOP") || Has(type, u"ZLN")) && Has(variable, u"IK")) return &ampere;
  return nullptr;
}

// The factor from the unit to the family's target; the unit becomes the target when it
// spells a known unit.
double FamilyFactor(const CUnitFamily* family, UnicodeString& unit) {
  // The upper-cased copy serves just for this test. The conversion gets the unit as spelled, since
  // case matters there: 5000000 mOhm becomes 0.005 MOhm, while 1.5 MOhm stays 1.5. "Ohm/m" passes
  // the test but has no table entry, so 250 Ohm/m is kept unchanged.
  if (!family || !Has(unit.UpperCase(), family->test)) return 1;
  return ConvertUnitFactor(unit, family->target);
}

}  // namespace

namespace {

// The key and the common fields of a new measurement, wave-signal or verification record.
bool MeasuredRecordExists(CDBImport& db, QHRO::AwCEI_TestReport* report, AW::ARoObject* hostObject,
                          const UnicodeString& designation, const TDateTime& dt, const UnicodeString& value,
                          const UnicodeString& unit) {
  // Looks up a record by report, object, designation, date and time, category, value and unit.
  // Callers must pass the strings exactly as they will store them, after conversion and renaming,
  // or a repeated import won't find its own records.
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  key << report->GetK_ID();
  fields << kResultReport;
  // Without a host object both the id and its field number are left out, which keeps the two lists
  // in step.
  if (IdOf(hostObject) != 0) {
    key << IdOf(hostObject);
    fields << kResultObject;
  }
  key << AnsiString(designation);
  fields << kResultDesignation;
  AddDateAndTimeKey(key, fields, dt, kResultDate, kResultTime);
  key << kCategoryMeasurement;
  fields << kResultCategory;
  // The value belongs to the key, so a measurement repeated with the same date but a different
  // reading counts as a new record.
  key << AnsiString(value);
  fields << kResultValue;
  key << AnsiString(unit);
  fields << kResultUnit;
  return db.LoadRecord(QHRO::ecAwCEI_TRI_Result, key, fields) != nullptr;
}

// The parent's number and name as the settings ask; the number also into F_TREE_PART_NO.
CParameter ParentTexts(CIniFile& ini, CStr_DBBase* node, QHRO::AwCEI_TRI_Result* record) {
  // A node without a parent, or a setting outside the handled values, leaves the texts empty, and
  // F_TREE_PART_NO is then not written.
  CParameter parameter;
  CStr_DBBase* parent = node->GetParent();
  if (!parent) return parameter;
  // Setting 0 takes the parent's id and 1 its text. The name has a setting of its own, in which 0
  // gives a dash, 1 the id and 2 the text.
  if (ini.FImportExportNoAs == 0 || ini.FImportExportNoAs == 1) {
    parameter.parentNo = ini.FImportExportNoAs == 0 ? parent->id : parent->txt;
    record->SetF_TREE_PART_NO(parameter.parentNo);
  }
  switch (ini.FImportExportNameAs) {
    case 0: parameter.parentName = u"-"; break;
    case 1: parameter.parentName = parent->id; break;
    case 2: parameter.parentName = parent->txt; break;
    default: break;
  }
  return parameter;
}

// Creates the record and fills what results, wave signals and verifications have in common. The
// caller sets designation, value, unit, limits, verdict and item number, then passes the record to
// HandOn together with the texts returned here.
QHRO::AwCEI_TRI_Result* NewMeasuredRecord(CDBImport& db, CMeasurementObject* node, AW::ARoObject* hostObject,
                                          QHRO::AwCEI_TestReport* report, const TDateTime& dt, CParameter& texts) {
  QHRO::AwCEI_TRI_Result* record = QHRO::AwCEI_TRI_Result::CreateRecord(&db);
  if (!record) SaveRecord(&db, QHRO::ecAwCEI_TRI_Result, nullptr, kSaveCreate);  // raises
  record->SetObject0(report);
  record->SetF_CATEGORY(kCategoryMeasurement);
  // The counter moves on only after the whole measurement, so all records of one measurement share
  // this grouping number.
  record->SetF_GROUPING_NO(db.measurementCounter);
  SetDateAndTime(record, dt);
  record->SetObject2(hostObject);
  texts = ParentTexts(db.Settings(), node, record);
  return record;
}

// Kept for the result choice; saved later.
void HandOn(CDBImport& db, QHRO::AwCEI_TRI_Result* record, const CParameter& texts) {
  // The parent texts travel with the record because the result choice happens later, when the
  // tester node is no longer at hand in this code path.
  CEI_TRI_ResultWithParameter entry;
  entry.result = record;
  entry.parameter = texts;
  db.resultsToSave.push_back(entry);
}

}  // namespace

void CDBImport::ConvertMeasurement(CMeasurementObject* node, AW::ARoObject* hostObject,
                                   QHRO::AwCEI_TestReport* report) {
  ConvertResults(node, hostObject, report);
  // Must come after ConvertResults, whose records read the counter as their grouping number. It
  // advances even if every result was already in the host.
  ++measurementCounter;
}

// For each result the units are converted first, then the designation is settled, then the key is
// looked up, and only a miss creates a record. Wave signals follow the first result and
// verifications the last, which fixes the order of resultsToSave.
void CDBImport::ConvertResults(CMeasurementObject* node, AW::ARoObject* hostObject, QHRO::AwCEI_TestReport* report) {
  const UnicodeString type = UnicodeString(node->type).UpperCase();
  UnicodeString extra = GetConductorText(node);
  // With conductor "L1-PE", factor "2.0x" and wave "B" this gives "L1-PE2.0x (B)", so variable X
  // is designated "X L1-PE2.0x (B)" unless the host has a text of its own.
  if (Has(type, u"IDN") || Has(type, u"IF")) extra += GetFactorText(node) + GetWaveText(node);
  UnicodeString comment = node->txt;
  // A comment containing "autosave" in any case is dropped for the results. Wave signals and
  // verifications read node->txt themselves and keep it.
  if (Has(comment.LowerCase(), u"autosave")) comment = UnicodeString();
  const TDateTime dt = TestDate(node->testdate);
  int32_t factorCode = 81000;
  int32_t conductorCode = 6;
  // The map is a member and outlives this call. Without the reset, a wave signal already met in an
  // earlier measurement would be missing from this one.
  waveSignalsSeen.clear();

  for (size_t i = 0; i < node->results.size(); ++i) {
    const CStr_RESULT& result = node->results[i];
    const CUnitFamily* family = UnitFamily(type, UnicodeString(result.variable).UpperCase());
    UnicodeString unit = result.unit;
    UnicodeString upperUnit = result.upperlimitunit;
    UnicodeString lowerUnit = result.lowerlimitunit;
    // FamilyFactor may rewrite the unit passed to it, so value and limits each have their own copy
    // and factor. A value of 250 kOhm with a lower limit of 1000 Ohm becomes 0.25 and 0.001 MOhm.
    const double valueFactor = FamilyFactor(family, unit);
    const double upperFactor = FamilyFactor(family, upperUnit);
    const double lowerFactor = FamilyFactor(family, lowerUnit);

    UnicodeString designation = result.variable;
    if (!extra.IsEmpty()) designation += u" " + extra;
    int32_t verdict = Verdict(node->passed);
    // The value keeps its comparison sign and is cut after four decimals: ">250" kOhm becomes
    // ">0.25", and 1.23456 becomes 1.2345. Text that isn't a number, such as "n.a.", passes
    // through.
    const UnicodeString value = ScaleMeasuredValue(result.value, valueFactor, false, 4);
    // Both codes depend on the node's parameters alone, so they are worked out once, at the first
    // result, and reused for the others.
    if (i == 0) {
      conductorCode = GetConductorCode(node, 6);
      factorCode = GetFactorCode(node);
    }
    const int32_t code = GetStdMeasuringCode(node->type, result.variable, factorCode, conductorCode);
    const UnicodeString hostText = GetMeasuringText(code);
    // A host text replaces the whole designation, including the appended conductor, factor and
    // wave. This has to happen before the lookup, because the designation is part of the key.
    if (!hostText.IsEmpty()) designation = hostText;

    // A result already in the host is left out; the rest of the measurement goes on.
    if (!MeasuredRecordExists(*this, report, hostObject, designation, dt, value, unit)) {
      CParameter parameter;
      QHRO::AwCEI_TRI_Result* record = NewMeasuredRecord(*this, node, hostObject, report, dt, parameter);
      record->SetF_DSGN(designation);
      record->SetF_STD_MEASURING(code);
      record->SetF_VALUE(value);
      record->SetF_UNIT(unit);
      // Limits are scaled with the flag set to true, which drops the comparison sign: "<500" kOhm
      // becomes "0.5".
      const UnicodeString upper = ScaleMeasuredValue(result.upperlimit, upperFactor, true, 4);
      const UnicodeString lower = ScaleMeasuredValue(result.lowerlimit, lowerFactor, true, 4);
      record->SetF_UPPER_LIMIT(upper);
      record->SetF_LOWER_LIMIT(lower);
      // The node's verdict holds for a result only if there is something to judge it by. One limit
      // is enough; with neither, a passed node still gives 0 here.
      if (upper.IsEmpty() && lower.IsEmpty()) verdict = 0;
      record->SetF_TEST_RSLT(verdict);
      record->SetF_COMMENT(comment);
      // The number is the position in the node, not a count of new records. If just the second of
      // three results is new, it still gets 2.
      record->SetF_ITEM_NO(int(i) + 1);
      record->SetF_WBE(true);
      // Counts toward the report's result and dates once saved after the result choice.
      measuredResults.insert(record);
      HandOn(*this, record, parameter);
    }

    // Called after every result, even one already in the host, but waveSignalsSeen turns the
    // repeated calls into no-ops. Three results, one signal and one verification thus queue as
    // result, signal, result, result, verification.
    ConvertWaveSignals(node, hostObject, report);
    if (i + 1 == node->results.size()) ConvertVerifications(node, hostObject, report);
  }
  // The loop above never runs for a node without results, so these two types get their
  // verifications here. Other types without results add nothing.
  if (node->results.empty() && (Has(type, u"PRCD") || Has(type, u"LADES\u00C4ULE")))
    ConvertVerifications(node, hostObject, report);
}

void CDBImport::ConvertWaveSignals(CMeasurementObject* node, AW::ARoObject* hostObject,
                                   QHRO::AwCEI_TestReport* report) {
  const TDateTime dt = TestDate(node->testdate);
  for (size_t j = 0; j < node->parameters.size(); ++j) {
    const CStr_PARAMETER& parameter = node->parameters[j];
    if (!Has(UnicodeString(parameter.description).UpperCase(), u"RCD - WELLE SIGNAL")) continue;
    // Description and value together identify a signal, so the same description with another value
    // is still imported.
    const UnicodeString seen = UnicodeString(parameter.description) + u" - " + UnicodeString(parameter.value);
    if (waveSignalsSeen.count(seen)) continue;
    // Marked before the host is asked, so a signal that already exists there isn't looked up again
    // after each further result.
    waveSignalsSeen[seen] = parameter.value;
    if (MeasuredRecordExists(*this, report, hostObject, parameter.description, dt, parameter.value, UnicodeString()))
      continue;
    CParameter texts;
    QHRO::AwCEI_TRI_Result* record = NewMeasuredRecord(*this, node, hostObject, report, dt, texts);
    record->SetF_DSGN(parameter.description);
    record->SetF_VALUE(parameter.value);
    record->SetF_UNIT(AnsiString());
    record->SetF_UPPER_LIMIT(AnsiString());
    record->SetF_LOWER_LIMIT(AnsiString());
    record->SetF_TEST_RSLT(0);  // the tester gives no verdict for a setting
    record->SetF_COMMENT(node->txt);
    record->SetF_ITEM_NO(int(j) + 1);
    record->SetF_WBE(false);
    HandOn(*this, record, texts);
  }
}

void CDBImport::ConvertVerifications(CMeasurementObject* node, AW::ARoObject* hostObject,
                                     QHRO::AwCEI_TestReport* report) {
  const TDateTime dt = TestDate(node->testdate);
  for (size_t j = 0; j < node->verifications.size(); ++j) {
    const CStr_VERIFICATION& verification = node->verifications[j];
    const UnicodeString variable = UnicodeString(verification.variable).UpperCase();
    // Verifications of any other variable are ignored, for example "ISO".
    if (!Has(variable, u"DREHFELD") && !Has(variable, u"ZAEHLERANLAUF") && !Has(variable, u"BREAK")) continue;
    UnicodeString designation = verification.variable;
    // The translated word must be in place before the lookup, since the key and the stored
    // designation have to agree.
    if (Has(variable, u"BREAK")) designation = ReplaceFirst(designation, u"BREAK", Ci18nDB().GetString(kIDS_Break));
    if (MeasuredRecordExists(*this, report, hostObject, designation, dt, verification.value, UnicodeString())) continue;
    CParameter texts;
    QHRO::AwCEI_TRI_Result* record = NewMeasuredRecord(*this, node, hostObject, report, dt, texts);
    record->SetF_DSGN(designation);
    record->SetF_VALUE(verification.value);
    record->SetF_UNIT(AnsiString());
    record->SetF_UPPER_LIMIT(AnsiString());
    record->SetF_LOWER_LIMIT(AnsiString());
    // The verdict comes from the verification's own field, not from the node, and it stands
    // without limits, unlike that of a result.
    record->SetF_TEST_RSLT(Verdict(verification.passed));
    record->SetF_COMMENT(node->txt);
    record->SetF_ITEM_NO(int(j) + 1);
    record->SetF_WBE(true);
    HandOn(*this, record, texts);
  }
}

void CDBImport::ImportReportNode(CStr_REPORT* node, AW::ARoObject* hostObject, QHRO::AwCEI_TestReport* report) {
  if (UnicodeString(node->type).UpperCase() == u"FEHLER") ConvertDefect(node, hostObject, report);
  else ConvertReport(node, hostObject, report);
  // The counter advances for skipped nodes too: importing four nodes twice moves it by eight,
  // although only four records are added.
  ++reportCounter;
}

// Builds the key first and returns on a hit, so a repeated import changes neither the overall
// result nor the report. On a miss the record is saved at once, linked to the report, and the
// report is saved last.
void CDBImport::ConvertReport(CStr_REPORT* node, AW::ARoObject* hostObject, QHRO::AwCEI_TestReport* report) {
  const UnicodeString designation = node->txt;
  const TDateTime dt = TestDate(node->testdate);
  int32_t verdict = 0;
  int textId = kIDS_NotJudged;
  // "true" in passed wins over notpassed. If neither field contains it, the node counts as not
  // judged, so "false" in passed alone doesn't make a failure.
  if (Has(UnicodeString(node->passed).LowerCase(), u"true")) {
    verdict = 1;
    textId = kIDS_Passed;
  } else if (Has(UnicodeString(node->notpassed).LowerCase(), u"true")) {
    verdict = 2;
    textId = kIDS_NotPassed;
  }
  const UnicodeString value = Ci18n().GetString(textId);
  const int32_t category = UnicodeString(node->type).UpperCase() == u"ERPROBUNG" ? 2 : 1;

  QHRO::AwCEI_TRI_Group* group = nullptr;
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  key << report->GetK_ID();
  fields << kResultReport;
  if (hostObject) {
    key << IdOf(hostObject);
    fields << kResultObject;
  } else {
    // Without a host object the result group takes the object's place in the key. The group is
    // therefore needed before the lookup, not just when a record is created.
    group = GetResultGroup(report, UnicodeString());
    key << group->GetK_ID();
    fields << kResultGroup;
  }
  key << AnsiString(designation);
  fields << kResultDesignation;
  AddDateAndTimeKey(key, fields, dt, kResultDate, kResultTime);
  key << category;
  fields << kResultCategory;
  // Neither the verdict nor its text is in the key, so a node with the same designation, date and
  // category is taken as present even if its verdict differs.
  if (LoadRecord(QHRO::ecAwCEI_TRI_Result, key, fields)) return;

  newResultsWritten = true;
  QHRO::AwCEI_TRI_Result* record = QHRO::AwCEI_TRI_Result::CreateRecord(this);
  if (!record) SaveRecord(this, QHRO::ecAwCEI_TRI_Result, nullptr, kSaveCreate);  // raises
  record->SetObject0(report);
  record->SetF_CATEGORY(category);
  record->SetF_DSGN(designation);
  record->SetF_VALUE(value);
  record->SetF_TEST_RSLT(verdict);
  record->SetF_WBE(false);
  record->SetF_ITEM_NO(reportCounter);
  record->SetF_GROUPING_NO(reportCounter);
  SetDateAndTime(record, dt);
  // Here any setting other than 0 takes the parent's text, whereas ParentTexts writes the number
  // for settings 0 and 1 only.
  if (CStr_DBBase* parent = node->GetParent())
    record->SetF_TREE_PART_NO(Settings().FImportExportNoAs == 0 ? parent->id : parent->txt);
  if (hostObject) {
    record->SetObject2(hostObject);
  } else {
    record->SetObject1(group);
    record->SetF_GENERAL(true);
    record->SetF_VALUE_TYPE(3);
  }
  record->SetF_COMMENT(node->type);
  SaveRecord(this, QHRO::ecAwCEI_TRI_Result, record, kSaveCreate);

  // A passed trial of an RCD moves its last test forward.
  CStr_DBBase* parent = node->GetParent();
  // An undated trial has dt 0 and must not count as a test date. The designation is searched as
  // written, so "FI trial" qualifies and "fi trial" does not.
  if (category == 2 && hostObject && parent && parent->GetType() == kNodeRcd && dt != 0 && verdict == 1 &&
      (Has(designation, u"RCD") || Has(designation, u"FI"))) {
    if (auto* rcd = dynamic_cast<QHRO::AwCEI_RCD*>(hostObject); rcd && rcd->GetF_LAST_TEST() < dt) {
      rcd->SetF_LAST_TEST(dt);
      SaveRCD(this, rcd, kSaveEdit);
    }
  }

  // The two scales differ: verdict 2 on a record corresponds to 3 for the whole report. A passed
  // or unjudged node leaves an earlier failure in place.
  if (overallResult != 3 && verdict == 2) overallResult = 3;
  NoteTestDate(*this, dt);
  report->GetContainer3()->AddItem(record);
  SaveTestReport(this, report, saveModes[kSlotTestReport]);
}

// Finds the group designated "-" or creates it, so new catalogue defects share one group.
QHRO::AwCEI_DefectGroup* CDBImport::GetDefectGroup() {
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  key << AnsiString("-");
  fields << 1;
  if (auto* found = dynamic_cast<QHRO::AwCEI_DefectGroup*>(LoadRecord(QHRO::ecAwCEI_DefectGroup, key, fields)))
    return found;
  QHRO::AwCEI_DefectGroup* group = QHRO::AwCEI_DefectGroup::CreateRecord(this);
  if (group) group->SetF_DSGN("-");
  // Also reached with a null group; as at the other failed creations, the save raises then, so the
  // caller doesn't get null.
  SaveRecord(this, QHRO::ecAwCEI_DefectGroup, group, kSaveCreate);
  return group;
}

// Searches the catalogue by text. The group is fetched only for a text not found, so known defects
// don't touch it.
QHRO::AwCEI_Defect* CDBImport::GetDefect(const UnicodeString& text) {
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  key << AnsiString(text);
  fields << 3;
  if (auto* found = dynamic_cast<QHRO::AwCEI_Defect*>(LoadRecord(QHRO::ecAwCEI_Defect, key, fields))) return found;
  QHRO::AwCEI_DefectGroup* group = GetDefectGroup();
  QHRO::AwCEI_Defect* defect = QHRO::AwCEI_Defect::CreateRecord(this);
  if (defect) {
    defect->SetObject0(group);
    defect->SetF_DEFECT(text);
  }
  SaveRecord(this, QHRO::ecAwCEI_Defect, defect, kSaveCreate);
  return defect;
}

void CDBImport::ConvertDefect(CStr_REPORT* node, AW::ARoObject* hostObject, QHRO::AwCEI_TestReport* report) {
  const UnicodeString text = node->txt;
  // Returns before the catalogue is touched, so an empty text leaves no entry there.
  // ImportReportNode still advances its counter.
  if (text.IsEmpty()) return;
  QHRO::AwCEI_Defect* defect = GetDefect(text);
  const TDateTime dt = TestDate(node->testdate);

  AW::CRoKey key;
  AW::CRoFieldNos fields;
  key << report->GetK_ID();
  fields << kDefectReport;
  if (hostObject) {
    key << IdOf(hostObject);
    fields << kDefectObject;
  }
  key << AnsiString(text);
  fields << kDefectText;
  AddDateAndTimeKey(key, fields, dt, kDefectDate, kDefectTime);
  // Records whether the defect belongs to no object. It stays last because its position must match
  // the field number pushed next; the order of the field numbers themselves doesn't matter to the
  // pairing.
  key << (hostObject == nullptr);
  fields << kDefectGeneral;
  if (LoadRecord(QHRO::ecAwCEI_TRI_Defect, key, fields)) return;

  newResultsWritten = true;
  QHRO::AwCEI_TRI_Defect* entry = QHRO::AwCEI_TRI_Defect::CreateRecord(this);
  if (!entry) SaveRecord(this, QHRO::ecAwCEI_TRI_Defect, nullptr, kSaveCreate);  // raises
  entry->SetObject0(report);
  entry->SetF_DEFECT(text);
  entry->SetF_CODE(defect->GetF_CODE());
  entry->SetF_ITEM_NO(reportCounter);
  entry->SetF_GROUPING_NO(reportCounter);
  SetDateAndTime(entry, dt);
  if (CStr_DBBase* parent = node->GetParent())
    entry->SetF_TREE_PART_NO(Settings().FImportExportNoAs != 0 ? parent->txt : parent->id);
  if (hostObject) {
    entry->SetObject2(hostObject);
    entry->SetF_GENERAL(false);
  } else {
    entry->SetF_GENERAL(true);
  }
  SaveRecord(this, QHRO::ecAwCEI_TRI_Defect, entry, kSaveCreate);

  // A new defect makes the report failed without any verdict being read. A defect already present
  // returned earlier and doesn't get here.
  overallResult = 3;
  NoteTestDate(*this, dt);
  report->GetContainer4()->AddItem(entry);
  SaveTestReport(this, report, saveModes[kSlotTestReport]);
}

// --- parameters of a measurement ---

namespace {

// The first parameter whose selection list, upper-cased, contains one of the names.
const CStr_PARAMETER* FindParameter(CMeasurementObject* node, std::initializer_list<const char16_t*> lists) {
  // The order of the parameters decides, not that of the names. The result points into
  // node->parameters and is valid only while that list is unchanged.
  for (const CStr_PARAMETER& parameter : node->parameters) {
    const UnicodeString list = UnicodeString(parameter.selectionlist).UpperCase();
    for (const char16_t* name : lists)
      if (Has(list, name)) return &parameter;
  }
  return nullptr;
}

}  // namespace

UnicodeString CDBImport::GetConductorText(CMeasurementObject* node) {
  const CStr_PARAMETER* parameter = FindParameter(node, {u"LEITER"});
  return parameter ? UnicodeString(parameter->value) : UnicodeString();
}

UnicodeString CDBImport::GetFactorText(CMeasurementObject* node) {
  const CStr_PARAMETER* parameter = FindParameter(node, {u"FAKTOR", u"FACTOR"});
  return parameter ? UnicodeString(parameter->value) : UnicodeString();
}

UnicodeString CDBImport::GetWaveText(CMeasurementObject* node) {
  const CStr_PARAMETER* parameter = FindParameter(node, {u"WELLE"});
  // Brings its own leading space and brackets because ConvertResults appends it directly to the
  // factor text.
  return parameter ? u" (" + UnicodeString(parameter->value) + u")" : UnicodeString();
}

int32_t CDBImport::GetFactorCode(CMeasurementObject* node) {
  static const struct {
    const char16_t* text;
    int32_t code;
  } factors[] = {{u"0.5 +", 81006}, {u"0.5x", 81002}, {u"1.0x", 81000}, {u"1.5x", 81006},
                 {u"2.0x", 81003},  {u"5.0x", 81001}, {u"10.0x", 81004}};
  // The value is compared as written, so "2.0x" gives 81003 but "2.0X" matches nothing. An unknown
  // value and a missing parameter both end at 81000.
  if (const CStr_PARAMETER* parameter = FindParameter(node, {u"FAKTOR", u"FACTOR"})) {
    const UnicodeString value = parameter->value;
    for (const auto& f : factors)
      if (Has(value, f.text)) return f.code;
  }
  return 81000;
}

int32_t CDBImport::GetConductorCode(CMeasurementObject* node, int32_t defaultCode) {
  // Matching is by substring and the first hit wins. "L+N-PE" must stay ahead of "N-PE", which it
  // contains; otherwise it would get code 5 instead of 13.
  static const char16_t* const conductors[] = {u"L+N-PE", u"L-PE",  u"L1-PE", u"L2-PE", u"L3-PE",
                                               u"N-PE",   u"L-N",   u"L1-N",  u"L2-N",  u"L3-N",
                                               u"L1-L2",  u"L2-L3", u"L1-L3"};
  // Paired with the conductors by index, so both lists must be changed together: "L1-L2" is the
  // eleventh entry in each and gives 10.
  static const int32_t codes[] = {13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  if (const CStr_PARAMETER* parameter = FindParameter(node, {u"LEITER"})) {
    const UnicodeString value = parameter->value;
    for (size_t k = 0; k < std::size(conductors); ++k)
      if (Has(value, conductors[k])) return codes[k];
  }
  return defaultCode;
}

}  // namespace QUORV_M
