// Test dates of the items a database import writes into a test report: read from the
// tester, written into the item, used in lookup keys and in the report's date range.
#pragma once

#include <cstdint>

#include "host/records/Qhro_all.h"

namespace QUORV_M {

class CDBImport;

// The tester's test date; 0 for an empty or unreadable text.
System::TDateTime TestDate(const System::AnsiString& testdate);
// F_DATE and F_TIME (to the second, as the user's date and time texts read back); nothing
// for 0.
void SetDateAndTime(QHRO::AwAEI_TestReportItem* item, const System::TDateTime& dt);
// The date and time texts of a lookup; empty texts (no date) for 0.
void AddDateAndTimeKey(AW::CRoKey& key, AW::CRoFieldNos& fields, const System::TDateTime& dt, int32_t dateField,
                       int32_t timeField);
// Widens the import's earliest and latest dates; 0 does not count.
void NoteTestDate(CDBImport& db, const System::TDateTime& dt);

}  // namespace QUORV_M
