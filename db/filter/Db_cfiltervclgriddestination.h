// A query shown in a grid: the query destination with the grid's current column.
#pragma once

#include "db/filter/Db_cfilterquerydestination.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

class CFilterVclGridDestination : public CFilterQueryDestination {
 public:
  // The query behind the grid's data source.
  explicit CFilterVclGridDestination(Vcl::Dbgrids::TDBGrid* grid);

  // The grid's selected field.
  bool GetCurFieldName(UnicodeString& fieldName) const override;
  // kDG_FilterKeepCursor of a library data grid; false for any other grid.
  bool GetKeepCursor() override;

  Vcl::Dbgrids::TDBGrid* getDBGrid() const { return grid_; }

 private:
  Vcl::Dbgrids::TDBGrid* grid_ = nullptr;
};

}  // namespace DB
