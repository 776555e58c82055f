/*
 * Lists the databases of an MS SQL Server over a temporary connection, which takes its values from
 * login data or from a clone of an existing connection. Both ways blank the database name before
 * asking and drop the connection on return.
 */
#include "db/access/Udac_msdatabases.h"

#include <memory>

#include "db/access/Db_logindata.h"
#include "db/access/Udac_database.h"
#include "ui/forms/Btl_busyguards.h"

namespace UDAC {

namespace {

void ServerDatabaseNames(TUDAC_Database* db, System::Classes::TStrings* list) {
  db->SetDatabase(UnicodeString());
  db->GetDatabaseNames(list);
}

}  // namespace

void GetMsDatabaseNames(const DB::CDbLoginData* loginData, System::Classes::TStrings* list) {
  BTL::CHourGlassCursorSQLWait cursor(true);
  auto db = std::make_unique<TUDAC_Database>(nullptr);
  loginData->AssignConnectionValuesTo(db.get());
  ServerDatabaseNames(db.get(), list);
}

void GetMsDatabaseNames(TUDAC_Database* database, System::Classes::TStrings* list) {
  BTL::CHourGlassCursorSQLWait cursor(true);
  std::unique_ptr<TUDAC_Database> db(database->Clone(nullptr));
  ServerDatabaseNames(db.get(), list);
}

}  // namespace UDAC
