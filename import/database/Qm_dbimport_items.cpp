/*
 * Carries the tester's test dates into item fields, lookup keys and the report's date range, with
 * 0 standing for no date. Fields and keys both go through DateToStr and TimeToStr, so a stored
 * item is found again by the same texts.
 */
#include "import/database/Qm_dbimport_items.h"

#include "addin/Qm_values.h"
#include "import/database/Qm_dbimport.h"

namespace QUORV_M {

using System::Sysutils::DateToStr;
using System::Sysutils::TimeToStr;

TDateTime TestDate(const AnsiString& testdate) {
  if (testdate.IsEmpty()) return TDateTime(0.0);
  return ParseDateTime(testdate);
}

void SetDateAndTime(QHRO::AwAEI_TestReportItem* item, const TDateTime& dt) {
  if (dt == 0) return;
  item->SetF_DATE(System::Sysutils::StrToDate(DateToStr(dt)));
  item->SetF_TIME(System::Sysutils::StrToTime(TimeToStr(dt)));
}

void AddDateAndTimeKey(AW::CRoKey& key, AW::CRoFieldNos& fields, const TDateTime& dt, int32_t dateField,
                       int32_t timeField) {
  // An item without a date has neither field; empty texts find it again.
  key << (dt == 0 ? UnicodeString() : DateToStr(dt));
  fields << dateField;
  key << (dt == 0 ? UnicodeString() : TimeToStr(dt));
  fields << timeField;
}

void NoteTestDate(CDBImport& db, const TDateTime& dt) {
  if (dt == 0) return;
  // The earliest date needs the test for 0, because an unset 0 lies before real dates.
  if (db.earliestDate == 0 || dt < db.earliestDate) db.earliestDate = dt;
  if (dt > db.latestDate) db.latestDate = dt;
}

}  // namespace QUORV_M
