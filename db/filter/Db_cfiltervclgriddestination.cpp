/*
 * Looks up the query behind a grid once, at construction, and keeps the grid to answer the
 * current-field and keep-cursor questions.
 */
#include "db/filter/Db_cfiltervclgriddestination.h"

namespace DB {

CFilterVclGridDestination::CFilterVclGridDestination(Vcl::Dbgrids::TDBGrid* grid)
    : CFilterQueryDestination(grid ? AIQuery::Get(grid) : nullptr), grid_(grid) {}

bool CFilterVclGridDestination::GetCurFieldName(UnicodeString& fieldName) const {
  return GetGridCurFieldName(grid_, fieldName);
}

bool CFilterVclGridDestination::GetKeepCursor() { return GetGridKeepCursor(grid_); }

}  // namespace DB
