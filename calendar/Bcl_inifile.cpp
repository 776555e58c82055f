/*
 * Maps each calendar switch to one key of the ini file through the base class. No value is kept in
 * a member here, so every getter reads and every setter writes through that class. Callers share
 * the object from Instance(), and Reset() points it at the current user ini folder again.
 */
#include "calendar/Bcl_inifile.h"

#include <memory>

#include "system/Btl_pathnames.h"

namespace BCL {

namespace {

// Getters and setters share these two words, so what one writes the other recognises.
const char* const kTrue = "true";
const char* const kFalse = "false";

// Returns a reference so that Instance() can fill the static pointer itself.
std::unique_ptr<CIniFile>& Holder() {
  static std::unique_ptr<CIniFile> instance;
  return instance;
}

}  // namespace

CIniFile::CIniFile() : BTL::CWIN_IniFile(BTL::GetUserIniPath() + u"BCL.ini", u"Options") {}

CIniFile* CIniFile::Instance() {
  auto& holder = Holder();
  if (!holder) holder = std::make_unique<CIniFile>();
  return holder.get();
}

void CIniFile::Reset() { Init(u"Options", u"BCL.ini", BTL::GetUserIniPath()); }

bool CIniFile::ChristianHolidays() { return ReadBool("ChristianHolidays", kTrue, kFalse, true); }
bool CIniFile::NationalHolidays() { return ReadBool("NationalHolidays", kTrue, kFalse, true); }
bool CIniFile::Weekend() { return ReadBool("Weekend", kTrue, kFalse, true); }
// The one switch that falls back to false; the other four fall back to true.
bool CIniFile::PrivateHolidays() { return ReadBool("PrivateHolidays", kTrue, kFalse, false); }
bool CIniFile::BeforeHoliday() { return ReadBool("BeforeHoliday", kTrue, kFalse, true); }
void CIniFile::setChristianHolidays(bool value) { WriteBool("ChristianHolidays", value, kTrue, kFalse); }
void CIniFile::setNationalHolidays(bool value) { WriteBool("NationalHolidays", value, kTrue, kFalse); }
void CIniFile::setWeekend(bool value) { WriteBool("Weekend", value, kTrue, kFalse); }
void CIniFile::setPrivateHolidays(bool value) { WriteBool("PrivateHolidays", value, kTrue, kFalse); }
void CIniFile::setBeforeHoliday(bool value) { WriteBool("BeforeHoliday", value, kTrue, kFalse); }

}  // namespace BCL
