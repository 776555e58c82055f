#include "db/controls/Ctl_sql_order.h"

#include "platform/rtl/Rtl_palette.h"

void TCTL_SQL_Order::Publish(System::Typinfo::TPublisher<TCTL_SQL_Order>&) {}

TCTL_SQL_Order::TCTL_SQL_Order(System::Classes::TComponent* owner) : TDB_Order(owner) {}

TCTL_SQL_Order::~TCTL_SQL_Order() = default;

namespace Ctl_sql_order {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TCTL_SQL_Order::StaticClass()}); }
}  // namespace Ctl_sql_order
