/*
 * Gives the details base class its destructor and hooks that do nothing.
 */
#include "db/controls/Db_old_sql_details.h"

namespace DB_OLD {

ASQL_Details::~ASQL_Details() = default;

void ASQL_Details::Read(CSQL_ListItem*) {}

void ASQL_Details::Write(CSQL_ListItem*) {}

void ASQL_Details::Delete(CSQL_ListItem*) {}

}  // namespace DB_OLD
