// The databases an MS SQL Server holds, asked with the login values.
#pragma once

#include "platform/rtl/Rtl_strings.h"

namespace DB {
class CDbLoginData;
}

namespace UDAC {

// Connects a connection of its own with the login values and no database, and fills the
// list with the server's database names; connection errors reach the caller.
void GetMsDatabaseNames(const DB::CDbLoginData* loginData, System::Classes::TStrings* list);

}  // namespace UDAC
