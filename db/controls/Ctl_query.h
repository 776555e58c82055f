// The library's queries under the names they are registered with.
#pragma once

#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"

class TCTL_Query : public DB::TDB_RealQuery {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_Query, DB::TDB_RealQuery, "TCTL_Query")
 public:
  explicit TCTL_Query(System::Classes::TComponent* owner);
  ~TCTL_Query() override;
};

class TCTL_Query2 : public DB::TDB_VirtualQuery {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_Query2, DB::TDB_VirtualQuery, "TCTL_Query2")
 public:
  explicit TCTL_Query2(System::Classes::TComponent* owner);
  ~TCTL_Query2() override;
};

namespace Ctl_query {
// Puts TCTL_Query, then TCTL_Query2 on the palette page "TVR_DB"; a failing registration is
// shown in an error box and the other still runs.
void Register();
}  // namespace Ctl_query
