#include "db/controls/Ctl_dbgrid.h"

#include "platform/rtl/Rtl_palette.h"

void TCTL_DBGrid::Publish(System::Typinfo::TPublisher<TCTL_DBGrid>&) {}

namespace Ctl_dbgrid {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TCTL_DBGrid::StaticClass()}); }
}  // namespace Ctl_dbgrid
