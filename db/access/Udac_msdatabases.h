// The databases an MS SQL Server holds, asked with the login values or a connection's values.
#pragma once

#include "platform/rtl/Rtl_strings.h"

class TUDAC_Database;

namespace DB {
class CDbLoginData;
}

namespace UDAC {

// Under the SQL-wait cursor: connects a connection of its own with the login values and no
// database, and fills the list with the server's database names; connection errors reach
// the caller.
void GetMsDatabaseNames(const DB::CDbLoginData* loginData, System::Classes::TStrings* list);
// The same on a copy of the connection's values: the connection keeps its database and
// state.
void GetMsDatabaseNames(TUDAC_Database* database, System::Classes::TStrings* list);

}  // namespace UDAC
