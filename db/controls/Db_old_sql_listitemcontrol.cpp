/*
 * Hands the address of the record inside the item to the base control. The item must not be null,
 * and since no counted reference is taken, its holder has to keep it alive.
 */
#include "db/controls/Db_old_sql_listitemcontrol.h"

namespace DB_OLD {

CSQL_ListItemControl::CSQL_ListItemControl(CSQL_ListItem* item, const UnicodeString& fieldName, TControl* control,
                                           EDisplay display)
    : CSQL_RecordControl(&item->GetRecord(), fieldName, control, display), fItem(item) {}

CSQL_ListItemControl::CSQL_ListItemControl(CSQL_ListItem* item, const UnicodeString& fieldName, TControl* control,
                                           const UnicodeString& lookupFieldName)
    : CSQL_RecordControl(&item->GetRecord(), fieldName, control, lookupFieldName), fItem(item) {}

}  // namespace DB_OLD
