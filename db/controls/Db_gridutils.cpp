/*
 * Gives each free function for grids a body that ignores its arguments and returns at once: an
 * empty string, false, null, 0, or -1 for a column index. No grid, list or file is touched, so
 * null arguments are accepted throughout. CLockGridLayout stores the grid pointer it is given and
 * does not own the grid.
 */
#include "db/controls/Db_gridutils.h"

namespace DB {

UnicodeString MakeDBGridFileName(TDBGrid*, const UnicodeString&, const UnicodeString&, const UnicodeString&) {
  return {};
}
UnicodeString GetDBGridLayoutFileName(TDBGrid*, const UnicodeString&) { return {}; }
UnicodeString GetDBGridUserFileName(TDBGrid*, const UnicodeString&, const UnicodeString&) { return {}; }
UnicodeString GetDBGridTableFileName(TDBGrid*, const UnicodeString&) { return {}; }
UnicodeString GetDBGridLayoutName(TDBGrid*) { return {}; }
bool LoadDBGrid(TDBGrid*) { return false; }
bool LoadDBGrid(TDBGrid*, const UnicodeString&) { return false; }
bool SaveDBGrid(TDBGrid*) { return false; }
bool SaveDBGrid(TDBGrid*, const UnicodeString&) { return false; }
void LoadDBGrids(TComponent*) {}
void SaveDBGrids(TComponent*) {}
void SetVisibleColumnsInDBGrid(TDBGrid*) {}
void ShowFieldNames(TDBGrid*, bool) {}
void GetDBGridFieldNames(TDBGrid*, TStrings*) {}
void GetDBGridFieldNamesAndColumns(TDBGrid*, TStrings*) {}
void GetDBGridDisplayNames(TDBGrid*, TStrings*) {}
TColumn* FindColumnByFieldName(TDBGrid*, const UnicodeString&) { return nullptr; }
// -1 means no such column, because 0 is a valid index.
int GetColumnIndexByFieldName(TDBGrid*, const UnicodeString&) { return -1; }
void CustomizedColumns(TDBGrid*, bool) {}
void AddMissingColumns(TDBGrid*, bool) {}
void SetReadOnlyColumn(TDBGrid*, const UnicodeString&, bool) {}
void SetReadOnlyColumns(TDBGrid*, bool) {}
int SelectRows(TDBGrid*, int, int) { return 0; }
void SelectAllRows(TDBGrid*) {}
int DeleteSelectedRows(TDBGrid*) { return 0; }
TField* GetSelectedField(TDBGrid*) { return nullptr; }
TColumn* GetSelectedColumn(TDBGrid*) { return nullptr; }

// The pointer is only stored and not dereferenced, so null may be passed.
CLockGridLayout::CLockGridLayout(TDBGrid* grid) : fGrid(grid) {}
CLockGridLayout::~CLockGridLayout() = default;

}  // namespace DB
