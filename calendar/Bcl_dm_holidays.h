// The holidays data module: the calculated, fixed and private holiday tables and the two
// lookup tables as memory datasets, stored in "BCL_DB.ini" of the user's ini folder, and
// the conversion between the tables and the calendar's holiday maps.
#pragma once

#include "calendar/Bcl_calender.h"
#include "db/datasets/Db_clientdataset.h"
#include "ui/forms/Btl_formcreators.h"

namespace BCL {

class TDM_Holidays : public TDataModule {
  PLATFORM_COMPONENT_CLASS(TDM_Holidays, TDataModule, "TDM_Holidays")
 public:
  explicit TDM_Holidays(TComponent* owner);
  ~TDM_Holidays() override;

  void LoadLookups();
  void SaveTables();
  CHolidayMap GetCalculatedHolidays();
  void SetCalculatedHolidays(const CHolidayMap& map);
  CHolidayMap GetFixedHolidays();
  void SetFixedHolidays(const CHolidayMap& map);
  CHolidayMap GetPrivateHolidays();
  void SetPrivateHolidays(const CHolidayMap& map);

  // "BCL_DB.ini" in the user's ini folder.
  static UnicodeString FileName();

  DB::TDB_ClientDataSet* fDB_CDS_LU_YesNo;
  DB::TDB_ClientDataSet* fDB_CDS_LU_Category;
  DB::TDB_ClientDataSet* fDB_CDS_CalcHoliday;
  DB::TDB_ClientDataSet* fDB_CDS_FixedHoliday;
  DB::TDB_ClientDataSet* fDB_CDS_PrivateHoliday;
};

extern TDM_Holidays* DM_Holidays;
extern BTL::GAuto_FormCreator<TDM_Holidays> gDM_Holidays;

}  // namespace BCL
