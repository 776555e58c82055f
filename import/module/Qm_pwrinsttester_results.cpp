// Result records of the tester module: the writer of one host result record with its
// standard fields, the verdict code, the records collected during a measurement, and the
// hand-over of a collected record to the host's current test.
#include "addin/Qm_values.h"
#include "import/module/Qm_pwrinsttester.h"
#include "import/module/Qm_pwrinsttester_conva.h"

namespace QUORV_M {

namespace {

// Passed to ScaleMeasuredValue for the value and both limits. Digits past this place are cut, not
// rounded: a limit of "0.99999" is stored as "0.9999".
constexpr int kDecimals = 4;

// Location texts handed over before a record, in this order, with their codes.
struct LocationCode {
  size_t index;  // in CParameter::values
  int32_t code;
};
// The row order is the order of sending, so moving a row changes what the host receives. Indexes
// 5, 9 and 13 have no row, so those texts are not sent. Code 40000 stands twice, for indexes 3 and
// 8; with both filled the host gets two results under that code.
constexpr LocationCode kLocationCodes[] = {
    {11, 1001}, {10, 1002}, {12, 80000}, {14, 1007}, {15, 1008}, {0, 20000}, {1, 20001},
    {2, 20002}, {3, 40000}, {4, 40001},  {6, 80003}, {7, 80002}, {8, 40000},
};

constexpr int32_t kCodeTestResult = 2000;
constexpr int32_t kCodeUpperLimit = 2001;
constexpr int32_t kCodeLowerLimit = 2002;
constexpr int32_t kCodeDate = 1005;
constexpr int32_t kCodeTime = 1006;

// Sends one text under a code with an empty unit. The result is a local object, so AddResult must
// be done with the pointer when it returns.
void Hand(CMPwrInstTester& module, int32_t code, const UnicodeString& value) {
  AW::CPwrInstResult result(code, value, UnicodeString());
  module.AddResult(&result);
}

}  // namespace

// Splits one moment into the date field and the time field. A TDateTime counts days, with the time
// of day as the fraction, so noon adds 0.5.
void SetTestMoment(QHRO::AwCEI_TRI_Result* record, const TDateTime& testDateTime) {
  // A moment of zero means undated. Both fields are set to zero, which the record then reports as
  // null.
  if (double(testDateTime) == 0.0) {
    record->SetF_DATE(TDateTime(0.0));
    record->SetF_TIME(TDateTime(0.0));
    return;
  }
  System::Word hour = 0, min = 0, sec = 0, msec = 0;
  System::Sysutils::DecodeTime(System::Sysutils::TimeOf(testDateTime), hour, min, sec, msec);
  record->SetF_DATE(System::Sysutils::DateOf(testDateTime));
  // Encoding again with zero milliseconds cuts the time to the full second: 14:05:12.700 is stored
  // as 14:05:12.
  record->SetF_TIME(System::Sysutils::EncodeTime(hour, min, sec, 0));
}

// The unnamed texts are accepted but ignored; the stored unit comes from the unit argument alone.
// The three factors share one type and run lower, upper, value, so a swapped pair compiles and
// scales the wrong field. The verdict field is not set here; a converter sets it afterwards.
// Returns null when no record could be created.
QHRO::AwCEI_TRI_Result* CMPwrInstTester::WriteResultRecord(
    int32_t code, const UnicodeString& unit, const UnicodeString& comment, TDateTime testDateTime,
    double lowerLimitFactor, double upperLimitFactor, double valueFactor, const AnsiString&, const AnsiString& value,
    const AnsiString&, const AnsiString& lowerlimit, const AnsiString&, const AnsiString& upperlimit,
    const AnsiString&, const AnsiString&, const AnsiString&, const AnsiString&, const AnsiString&) {
  QHRO::AwCEI_TRI_Result* record = QHRO::AwCEI_TRI_Result::CreateRecord(&database);
  if (!record) return nullptr;
  record->SetF_STD_MEASURING(code);
  // The flag is false for the value and true for the limits. With false a leading sign stays,
  // "<0.123456" giving "<0.1234"; with true it goes, "<0.5" giving "0.5".
  record->SetF_VALUE(AnsiString(ScaleMeasuredValue(UnicodeString(value), valueFactor, false, kDecimals)));
  record->SetF_UNIT(AnsiString(unit));
  SetTestMoment(record, testDateTime);
  record->SetF_GROUPING_NO(currentMeasurementNo);
  record->SetF_UPPER_LIMIT(AnsiString(ScaleMeasuredValue(UnicodeString(upperlimit), upperLimitFactor, true, kDecimals)));
  record->SetF_LOWER_LIMIT(AnsiString(ScaleMeasuredValue(UnicodeString(lowerlimit), lowerLimitFactor, true, kDecimals)));
  record->SetF_COMMENT(AnsiString(comment));
  return record;
}

// Gives 1 for passed, 2 for failed and 0 for no verdict. The two texts must agree apart from case,
// so "true" against "false" or against an empty text gives 0.
int32_t CMPwrInstTester::TestResultCode(const AnsiString& resultPassed, const AnsiString& measurementPassed) {
  const UnicodeString passed = UnicodeString(resultPassed).LowerCase();
  if (passed != UnicodeString(measurementPassed).LowerCase()) return 0;
  // Pos counts from 1 and gives 0 when nothing is found. Equal texts without either word, such as
  // "1" and "1", fall through to 0.
  if (passed.Pos(u"true") > 0) return 1;
  if (passed.Pos(u"false") > 0) return 2;
  return 0;
}

// A null record is skipped, so a caller can pass on what WriteResultRecord returned unchecked. The
// entry keeps the record's pointer but its own copy of the location, which the caller may change
// afterwards.
void CMPwrInstTester::CollectResult(QHRO::AwCEI_TRI_Result* record, bool firstResult, const CParameter& location) {
  if (!record) return;
  CEI_TRI_ResultWithParameter entry;
  entry.result = record;
  entry.parameter = location;
  entry.newLine = firstResult;
  results.push_back(std::move(entry));
}

// Sends location, main result, verdict, limits, time and date, in that order. The record must not
// be null, as it is read without a check.
void CMPwrInstTester::HandOverResult(QHRO::AwCEI_TRI_Result* record, CParameter location) {
  AddLocationResults(location);
  AW::CPwrInstResult main = MainResultOf(record);
  AddResult(&main);
  // The verdict is sent even if no converter has set it; it then goes out as 0.
  Hand(*this, kCodeTestResult, IntToStr(record->GetF_TEST_RSLT()));
  const UnicodeString upper = record->GetF_UPPER_LIMIT();
  // An empty limit is left out altogether instead of being sent as an empty text.
  if (!upper.IsEmpty()) Hand(*this, kCodeUpperLimit, upper);
  const UnicodeString lower = record->GetF_LOWER_LIMIT();
  if (!lower.IsEmpty()) Hand(*this, kCodeLowerLimit, lower);
  // Time and date go out as plain day numbers: noon is 0.5, and an undated record sends 0 for
  // both.
  Hand(*this, kCodeTime, FloatToStr(double(record->GetF_TIME())));
  Hand(*this, kCodeDate, FloatToStr(double(record->GetF_DATE())));
}

// Empty texts send nothing, so a location with only values[10] filled gives the single result
// 1002.
void CMPwrInstTester::AddLocationResults(const CParameter& location) {
  for (const LocationCode& entry : kLocationCodes) {
    const UnicodeString& text = location.values[entry.index];
    if (!text.IsEmpty()) Hand(*this, entry.code, text);
  }
}

AW::CPwrInstResult CMPwrInstTester::MainResultOf(QHRO::AwCEI_TRI_Result* record) {
  return AW::CPwrInstResult(record->GetF_STD_MEASURING(), record->GetF_VALUE(), record->GetF_UNIT());
}

}  // namespace QUORV_M
