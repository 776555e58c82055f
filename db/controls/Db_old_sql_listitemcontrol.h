// A record control bound to the record of a child-record list item.
#pragma once

#include "db/controls/Db_old_sql_listitem.h"
#include "db/controls/Db_old_sql_recordcontrol.h"

namespace DB_OLD {

class CSQL_ListItemControl : public CSQL_RecordControl {
 public:
  // Bound to the item's record; the control is filled at once.
  CSQL_ListItemControl(CSQL_ListItem* item, const UnicodeString& fieldName, TControl* control, EDisplay display);
  CSQL_ListItemControl(CSQL_ListItem* item, const UnicodeString& fieldName, TControl* control,
                       const UnicodeString& lookupFieldName);

  CSQL_ListItem* GetItem() const { return fItem; }

 private:
  CSQL_ListItem* fItem = nullptr;  // not owned
};

}  // namespace DB_OLD
