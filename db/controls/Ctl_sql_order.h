// The sort component under the name it is registered with.
#pragma once

#include "db/filter/Db_order.h"

class TCTL_SQL_Order : public TDB_Order {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_SQL_Order, TDB_Order, "TCTL_SQL_Order")
 public:
  explicit TCTL_SQL_Order(System::Classes::TComponent* owner);
  ~TCTL_SQL_Order() override;
};

namespace Ctl_sql_order {
// Puts TCTL_SQL_Order on the palette page "TVR_DB".
void Register();
}  // namespace Ctl_sql_order
