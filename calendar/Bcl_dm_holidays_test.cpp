// The holidays data module: the file it writes (read back by Python's configparser), rows
// that share a date, unset active flags and the lookup tables.
#include "calendar/Bcl_dm_holidays.h"

#include "calendar/Bcl_testfixture.h"
#include "testsupport/ConfigParser.h"

namespace BclTest {
namespace {

using Holidays = CalendarTest;

// The column list the calculated and fixed tables must store, in this order; the record literals
// below are laid out to match it.
const std::string kFields = "[K_ID,K_Active,K_Category,F_Date,F_Dsgn]";

// The record values of a section, in key order 0 .. RecordCount-1.
std::vector<std::string> Records(const QxTest::IniMap& ini, const std::string& section) {
  std::vector<std::string> rows;
  const auto& s = ini.at(section);
  // A missing section, RecordCount or record number makes at() throw, so a gap in the numbering
  // fails the test instead of shortening the result.
  const int count = std::stoi(s.at("RecordCount"));
  for (int i = 0; i < count; ++i) rows.push_back(s.at(std::to_string(i)));
  return rows;
}

// Matches a fragment inside a row, so a check can leave out fields such as K_ID and doesn't depend
// on the order of the rows.
bool Holds(const std::vector<std::string>& rows, const std::string& part) {
  for (const std::string& r : rows)
    if (r.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(Holidays, AChangeOfDateStoresTheYearsTablesInFiveSections) {
  CCalender cal(D(2025, 1, 15));
  // Moves from 2025 into 2026, so the file must afterwards hold 2026 dates and no row left from
  // 2025.
  cal._setDate(D(2026, 3, 1));
  const auto ini = QxTest::ReadWithConfigParser(DbIni(), "cp1252");
  ASSERT_TRUE(ini.has_value());
  std::vector<std::string> sections;
  for (auto& [name, keys] : *ini) sections.push_back(name);
  EXPECT_EQ(sections, (std::vector<std::string>{"CalculatedHolidays", "FixedHolidays", "LU_Category", "LU_YesNo",
                                                "PrivateHolidays"}));
  EXPECT_EQ(ini->at("CalculatedHolidays").at("FieldNames"), kFields);
  EXPECT_EQ(ini->at("FixedHolidays").at("FieldNames"), kFields);
  EXPECT_EQ(ini->at("PrivateHolidays").at("FieldNames"), "[K_ID,F_DateBegin,F_DateEnd,F_Dsgn]");
  EXPECT_EQ(ini->at("PrivateHolidays").at("RecordCount"), "0");
  EXPECT_EQ(ini->at("LU_YesNo").at("FieldNames"), "[K_ID,F_Dsgn]");

  const auto calc = Records(*ini, "CalculatedHolidays");
  // Asserted, not just expected, because the next check's message indexes calc[3].
  ASSERT_EQ(calc.size(), 10u);
  EXPECT_TRUE(Holds(calc, "F2026-04-03,FGood Friday]")) << calc[3];
  // Each value carries a leading F. By kFields this row reads K_ID 4, K_Active 1, K_Category 3,
  // then date and name.
  EXPECT_TRUE(Holds(calc, "[F4,F1,F3,F2026-04-05,FEaster Sunday]"));
  EXPECT_FALSE(Holds(calc, "2025-"));
  const auto fixed = Records(*ini, "FixedHolidays");
  ASSERT_EQ(fixed.size(), 11u);
  EXPECT_EQ(fixed.front(), "[F0,F1,F3,F2026-01-01,FNew Year's Day]");
  // K_Active is 2 here, which is "No" in LU_YesNo: the day is listed but not active.
  EXPECT_TRUE(Holds(fixed, ",F2,F3,F2026-12-24,FChristmas Eve]"));
  EXPECT_FALSE(Holds(fixed, "2025-"));
  EXPECT_EQ(Records(*ini, "LU_Category").size(), 5u);
  // Key -1 is the unset choice, shown as "-"; 1 and 2 are the stored forms of yes and no.
  EXPECT_EQ(Records(*ini, "LU_YesNo"), (std::vector<std::string>{"[F-1,F-]", "[F1,FYes]", "[F2,FNo]"}));
}

TEST_F(Holidays, TheFirstRowOfADateWinsAndAnUnsetFlagIsInactive) {
  // Rows 0 and 1 share 1 May, and row 2 has the unset flag -1. The file has to exist before the
  // calendar is made, since that is when it gets loaded.
  QxTest::WriteBytes(DbIni(), "[FixedHolidays]\nFieldNames=" + kFields +
                                  "\nRecordCount=3\n"
                                  "0=[F0,F1,F2,F2025-05-01,FFirst]\n"
                                  "1=[F1,F1,F2,F2025-05-01,FSecond]\n"
                                  "2=[F2,F-1,F3,F2025-08-15,FUnset]\n");
  CCalender cal(D(2025, 2, 1));
  // Three rows become two map entries, because the date is the key and "Second" is dropped.
  ASSERT_EQ(cal.Fixed().size(), 2u);
  EXPECT_EQ(U8(cal.Fixed().at(D(2025, 5, 1)).Name), "First");
  EXPECT_TRUE(CCalender::IsHoliday(D(2025, 5, 1)));
  EXPECT_FALSE(CCalender::IsHoliday(D(2025, 8, 15)));
  const auto ini = QxTest::ReadWithConfigParser(DbIni(), "cp1252");
  ASSERT_TRUE(ini.has_value());
  // The table is written back from the map: "Unset" moves from K_ID 2 to 1, and its flag changes
  // from -1 to 2, the explicit "No".
  EXPECT_EQ(Records(*ini, "FixedHolidays"),
            (std::vector<std::string>{"[F0,F1,F2,F2025-05-01,FFirst]", "[F1,F2,F3,F2025-08-15,FUnset]"}));
  // The stored table is used as it is: nothing generated beside it.
  EXPECT_FALSE(CCalender::IsHoliday(D(2025, 12, 25)));
}

TEST_F(Holidays, LookupRowsAreMadeWhenTheFileLacksThem) {
  QxTest::WriteBytes(DbIni(),
                     "[PrivateHolidays]\nFieldNames=[K_ID,F_DateBegin,F_DateEnd,F_Dsgn]\nRecordCount=1\n"
                     "0=[F0,F2025-07-01 00:00:00,F2025-07-02,FTrip]\n");
  // The fixture has freed the module, so this access makes a new one, which reads the file written
  // above.
  BCL::TDM_Holidays* dm = BCL::gDM_Holidays;
  EXPECT_EQ(dm->fDB_CDS_LU_YesNo->RecordCount(), 3);
  EXPECT_EQ(dm->fDB_CDS_LU_Category->RecordCount(), 5);
  EXPECT_EQ(dm->fDB_CDS_PrivateHoliday->RecordCount(), 1);
  EXPECT_EQ(U8(dm->fDB_CDS_CalcHoliday->FieldByName(u"LU_Category")->DisplayLabel()), "Category");
  // Nothing here calls SaveTables, so the lookup rows found in the file were stored while the
  // module was being made.
  const auto ini = QxTest::ReadWithConfigParser(DbIni(), "cp1252");
  ASSERT_TRUE(ini.has_value());
  EXPECT_EQ(Records(*ini, "LU_Category").back(), "[F4,FMuslim]");
  const CHolidayMap trips = dm->GetPrivateHolidays();
  ASSERT_EQ(trips.size(), 1u);
  // The begin was stored with a time part and the end without one; both forms have to load.
  EXPECT_EQ(Ymd(trips.begin()->second.EndDate), "2025-07-02");
  EXPECT_EQ(trips.begin()->second.Category, BCL::kCatPrivate);
}

// Passes false to the fixture, so no texts are loaded before the module is made.
class HolidaysWithoutTexts : public CalendarTest {
 protected:
  HolidaysWithoutTexts() : CalendarTest(false) {}
};

// The lookup names come from the loaded texts; without them the module must still come up, with
// empty tables.
TEST_F(HolidaysWithoutTexts, LookupsStayEmpty) {
  BCL::TDM_Holidays* dm = BCL::gDM_Holidays;
  EXPECT_EQ(dm->fDB_CDS_LU_YesNo->RecordCount(), 0);
  EXPECT_EQ(dm->fDB_CDS_LU_Category->RecordCount(), 0);
  EXPECT_EQ(dm->fDB_CDS_FixedHoliday->RecordCount(), 0);
}

}  // namespace
}  // namespace BclTest
