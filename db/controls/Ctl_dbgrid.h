// The registered data grid: TDB_Grid as it stands; code handed the grid reaches its title
// double click through DB::IOptions2Grid.
#pragma once

#include "db/controls/C_tdb_grid.h"

class TCTL_DBGrid : public TDB_Grid {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_DBGrid, TDB_Grid, "TCTL_DBGrid")
 public:
  explicit TCTL_DBGrid(System::Classes::TComponent* owner) : TDB_Grid(owner) {}
  TCTL_DBGrid(System::Classes::TComponent* owner, DB::CDBGridExtension* extension) : TDB_Grid(owner, extension) {}

  EGridKind getGridKind() const override { return CtlDBGrid; }
  FPtr_TitleDblClick getOnTitleDblClick() const override { return FOnTitleDblClick; }
  void setOnTitleDblClick(FPtr_TitleDblClick e) override { FOnTitleDblClick = e; }
};

namespace Ctl_dbgrid {
// Puts TCTL_DBGrid on the palette page "TVR_DB".
void Register();
}  // namespace Ctl_dbgrid
