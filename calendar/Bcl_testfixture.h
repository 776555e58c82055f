// A temporary installation for the calendar's tests: the user ini folder inside it, the
// shipped texts loaded or not, and the process-wide calendar objects freed at the end so no
// test sees another's tables.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "calendar/Bcl_calender.h"
#include "calendar/Bcl_dm_holidays.h"
#include "calendar/Bcl_inifile.h"
#include "platform/textrepo/TextRepo.h"
#include "system/Btl_pathnames.h"
#include "testsupport/InstallTree.h"
#include "testsupport/TestTemp.h"

namespace BclTest {

using BCL::CCalender;
using BCL::CHoliday;
using BCL::CHolidayMap;
using System::TDateTime;
using System::UnicodeString;

inline TDateTime D(int y, int m, int d) { return System::Sysutils::EncodeDate(y, m, d); }

inline std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

inline std::string Ymd(TDateTime date) { return U8(System::Sysutils::FormatDateTime(u"yyyy-mm-dd", date)); }

class CalendarTest : public ::testing::Test {
 protected:
  explicit CalendarTest(bool texts = true) {
    Free();
    if (texts) {
      EXPECT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
    }
  }
  ~CalendarTest() override {
    Free();
    TVR_IDS::Unload();
  }
  static void Free() {
    CCalender::FreeShared();
    BCL::gDM_Holidays.Free();
  }
  std::string IniFolder() const { return BTL::GetUserIniPath().ToUtf8(); }
  std::string DbIni() const { return IniFolder() + "BCL_DB.ini"; }
  // Settings of "BCL.ini"; the calendar reads them at every change of date.
  static void Settings(bool christian, bool national, bool weekend, bool privateOn, bool before) {
    BCL::CIniFile* ini = BCL::CIniFile::Instance();
    ini->Reset();
    ini->setChristianHolidays(christian);
    ini->setNationalHolidays(national);
    ini->setWeekend(weekend);
    ini->setPrivateHolidays(privateOn);
    ini->setBeforeHoliday(before);
  }
  // The stored private intervals, as the dialog would leave them.
  static void StorePrivate(std::initializer_list<std::pair<TDateTime, TDateTime>> intervals) {
    CHolidayMap map;
    for (auto& [from, to] : intervals) map[from] = CHoliday(u"away", true, from, BCL::kCatPrivate, to);
    BCL::gDM_Holidays->SetPrivateHolidays(map);
    BCL::gDM_Holidays->SaveTables();
  }

  QxTest::InstallTree tree_;
};

}  // namespace BclTest
