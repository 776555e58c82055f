#include "db/access/Udac_msdatabases.h"

#include <memory>

#include "db/access/Db_logindata.h"
#include "ui/forms/Btl_busyguards.h"

namespace UDAC {

void GetMsDatabaseNames(const DB::CDbLoginData* loginData, System::Classes::TStrings* list) {
  BTL::CHourGlassCursorSQLWait cursor(true);
  auto db = std::make_unique<TUDAC_Database>(nullptr);
  loginData->AssignConnectionValuesTo(db.get());
  db->SetDatabase(UnicodeString());
  db->GetDatabaseNames(list);
}

}  // namespace UDAC
