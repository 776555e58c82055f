// How code that is handed a plain TDBGrid reads the option set and the kind of a library grid.
#pragma once

#include "db/controls/Db_gridoptions.h"
#include "platform/rtl/Rtl_closure.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

class IOptions2Grid {
 public:
  // DBGrid: a TDB_Grid; CtlDBGrid: a TCTL_DBGrid (which is a TDB_Grid as well); SMGrid: a
  // TDB_SMGrid (not a TDB_Grid).
  enum EGridKind { DBGrid, CtlDBGrid, SMGrid };
  using TColumn = Vcl::Dbgrids::TColumn;
  using FPtr_TitleDblClick = System::TClosure<void(TColumn* column)>;

  virtual ~IOptions2Grid() = default;

  // Null for a plain grid.
  static IOptions2Grid* Get(Vcl::Dbgrids::TDBGrid* grid) { return dynamic_cast<IOptions2Grid*>(grid); }

  virtual EDBGridOptions2 getOptions2() const = 0;
  virtual EGridKind getGridKind() const = 0;
  bool IsDBGrid() const { return getGridKind() == DBGrid || getGridKind() == CtlDBGrid; }
  bool IsCtlDBGrid() const { return getGridKind() == CtlDBGrid; }
  bool IsSMGrid() const { return getGridKind() == SMGrid; }

  // TCTL_DBGrid only; the others answer an empty closure and ignore the write.
  virtual FPtr_TitleDblClick getOnTitleDblClick() const { return {}; }
  virtual void setOnTitleDblClick(FPtr_TitleDblClick) {}
  // TDB_SMGrid only: the column's sort mark, 0 none, 1 ascending, 2 descending.
  virtual void setColumnSortType(TColumn*, int) {}
};

// Whether the grid is a library grid of the kinds given whose Options2 holds the flag; any other
// grid counts as "flag not set".
inline bool HasOption2(Vcl::Dbgrids::TDBGrid* grid, EDBGridOption2 flag, bool dbGrid, bool ctlDBGrid, bool smGrid) {
  IOptions2Grid* g = IOptions2Grid::Get(grid);
  if (!g) return false;
  const IOptions2Grid::EGridKind kind = g->getGridKind();
  const bool fits = (kind == IOptions2Grid::DBGrid && dbGrid) || (kind == IOptions2Grid::CtlDBGrid && (ctlDBGrid || dbGrid)) ||
                    (kind == IOptions2Grid::SMGrid && smGrid);
  return fits && g->getOptions2().Contains(flag);
}

}  // namespace DB
