// Free functions on any data grid: the per-grid layout file (".grd", the column collection's
// own text form) for one grid or all grids of a form, the naming of per-grid files, column
// lists, finding columns, selecting and deleting rows, customized and missing columns,
// read-only columns, the selected field and column. CLockGridLayout brackets column changes
// with the grid's BeginLayout/EndLayout and gives one LayoutChanged at the outermost end.
#pragma once

#include "platform/Platform.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

using Data::Db::TField;
using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TStrings;
using Vcl::Dbgrids::TColumn;
using Vcl::Dbgrids::TDBGrid;

// ---- per-grid file names
// folder + owner name + "_" + grid name [+ "_" + the name made a valid file name] + extension.
UnicodeString MakeDBGridFileName(TDBGrid* grid, const UnicodeString& folder, const UnicodeString& name,
                                 const UnicodeString& extension);
// In the user's grid folder, extension ".grd".
UnicodeString GetDBGridLayoutFileName(TDBGrid* grid, const UnicodeString& name);
UnicodeString GetDBGridUserFileName(TDBGrid* grid, const UnicodeString& name, const UnicodeString& extension);
// The name is the SQL table of the grid's query (empty when its dataset is no query).
UnicodeString GetDBGridTableFileName(TDBGrid* grid, const UnicodeString& extension);
// The query's SQL table when the grid's dataset is a query; else the dataset's Name; else
// (no data source or dataset) the grid's Name.
UnicodeString GetDBGridLayoutName(TDBGrid* grid);

// ---- layout files
// False for a grid that may not restore its layout or a missing file; read errors pass on.
bool LoadDBGrid(TDBGrid* grid);
bool LoadDBGrid(TDBGrid* grid, const UnicodeString& name);
// False for a grid without fields or one that may not restore its layout; write errors pass on.
bool SaveDBGrid(TDBGrid* grid);
bool SaveDBGrid(TDBGrid* grid, const UnicodeString& name);
// Every owned grid that shows a field; then the sort marks of every owned sort component go.
void LoadDBGrids(TComponent* owner);
void SaveDBGrids(TComponent* owner);

// ---- columns
// RebuildColumns (nothing for null).
void SetVisibleColumnsInDBGrid(TDBGrid* grid);
// Titles of columns with a field: the field name (true) or its display name (false).
void ShowFieldNames(TDBGrid* grid, bool fieldNames);
// One line per column: its field name with the field (null without one) as object.
void GetDBGridFieldNames(TDBGrid* grid, TStrings* list);
// One line per column: its field name with the column as object.
void GetDBGridFieldNamesAndColumns(TDBGrid* grid, TStrings* list);
// One line per column: its display name (the field's when the column has no title of its
// own) with the column as object.
void GetDBGridDisplayNames(TDBGrid* grid, TStrings* list);
// Exact comparison of the field name; first match.
TColumn* FindColumnByFieldName(TDBGrid* grid, const UnicodeString& fieldName);
int GetColumnIndexByFieldName(TDBGrid* grid, const UnicodeString& fieldName);
// Automatic columns become customized ones, keeping the widths a user gave them.
void CustomizedColumns(TDBGrid* grid, bool showAll);
// A column for each field of the dataset that the grid does not show, in field order.
void AddMissingColumns(TDBGrid* grid, bool visible);
void SetReadOnlyColumn(TDBGrid* grid, const UnicodeString& fieldName, bool readOnly);
void SetReadOnlyColumns(TDBGrid* grid, bool readOnly);

// ---- rows (a grid with a data source and a dataset)
// Selects count rows starting offset rows from the current one (the window clipped at the
// first row); the cursor ends on the first selected row. The rows stepped over.
int SelectRows(TDBGrid* grid, int count, int offset);
// Every row; the cursor ends on the last.
void SelectAllRows(TDBGrid* grid);
// Deletes the selected records; how many were selected (0: nothing done).
int DeleteSelectedRows(TDBGrid* grid);

// ---- selection
// The grid's selected field when it shows a field and its dataset is active; else null.
TField* GetSelectedField(TDBGrid* grid);
// The column at the selected index; null for a null grid or index -1.
TColumn* GetSelectedColumn(TDBGrid* grid);

// BeginLayout for the scope; at the end EndLayout, and LayoutChanged once the grid's lock
// count is back at 0. Nothing for a null grid.
class CLockGridLayout {
 public:
  explicit CLockGridLayout(TDBGrid* grid);
  ~CLockGridLayout();
  CLockGridLayout(const CLockGridLayout&) = delete;
  CLockGridLayout& operator=(const CLockGridLayout&) = delete;

 private:
  TDBGrid* fGrid;
};

}  // namespace DB
