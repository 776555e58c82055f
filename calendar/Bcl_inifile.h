// The calendar settings: section "Options" of "BCL.ini" in the user's ini folder, each
// switch stored as the word "true" or "false". One process-wide instance, made on first use.
#pragma once

#include "io/Btl_ini_wininifile.h"

namespace BCL {

class CIniFile : public BTL::CWIN_IniFile {
 public:
  CIniFile();

  // The process-wide instance (made on first use, freed at unload).
  static CIniFile* Instance();
  // Points the instance at "BCL.ini", section "Options", of the user's ini folder again.
  void Reset();

  bool ChristianHolidays();
  bool NationalHolidays();
  bool Weekend();
  bool PrivateHolidays();
  bool BeforeHoliday();
  void setChristianHolidays(bool value);
  void setNationalHolidays(bool value);
  void setWeekend(bool value);
  void setPrivateHolidays(bool value);
  void setBeforeHoliday(bool value);
};

}  // namespace BCL
