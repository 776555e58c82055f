// Column layouts of a data grid: which columns show, their order, widths and an own
// background colour, taken from a grid, applied to one, and kept in JSON layout files (root
// member "Columns", a section "Main" and one "Column.<field>" section per entry).
#pragma once

#include "base/Utl_stdmap.h"
#include "platform/Platform.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace BTL {
class AIni;
}

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TField;
using System::UnicodeString;
using Vcl::Dbgrids::TColumn;
using Vcl::Dbgrids::TDBGrid;

class CDBColumnOptions {
 public:
  UnicodeString FieldName;
  // Stored in the file, never applied to a grid.
  UnicodeString DisplayName;
  bool Visible = false;
  // -1: leave the position as it is.
  int Index = -1;
  // -1: leave the width as it is.
  int Width = -1;
  // -1: no colour of its own.
  int Color = -1;

  CDBColumnOptions() = default;
  explicit CDBColumnOptions(const UnicodeString& fieldName) : FieldName(fieldName) {}

  bool HasColor() const { return Color != -1; }
  void ClearColor() { Color = -1; }

  // The colour is -1 when the column shows its default colour.
  void Assign(TColumn* column);
  void Assign(TField* field);
  // Index clamped to the last column; without a colour the column's own one is dropped.
  void AssignTo(TColumn* column) const;
  void AssignTo(TField* field) const;
  // Section "Column." + FieldName. Missing keys: Visible true, Width/Index -1, Color -1.
  void Load(BTL::AIni* ini);
  void Save(BTL::AIni* ini) const;
};

class CDBColumnOptionsMap : public UTL::GStdMap<UnicodeString, CDBColumnOptions> {
 public:
  // An entry and the grid column it is applied to.
  struct CPair {
    CDBColumnOptions* Options = nullptr;
    TColumn* Column = nullptr;
  };

  // Inserts unless the field name has an entry; the entry kept under the name.
  CDBColumnOptions& Add(const CDBColumnOptions& options);
  // Empties the map, then one entry per grid column.
  void Assign(TDBGrid* grid);
  // An entry for each column, or field, whose name has none yet.
  void Add(TDBGrid* grid);
  void Add(TDataSet* dataSet);
  CDBColumnOptions& FindOrAdd(TColumn* column);
  CDBColumnOptions* Find(const UnicodeString& fieldName);
  // Positions set in ascending stored index (ties in column order); columns without an entry
  // stay as they are. The caller brackets the change.
  void AssignTo(TDBGrid* grid);
  // Every "Column." section (the map is emptied first); every entry.
  void Load(BTL::AIni* ini);
  void Save(BTL::AIni* ini) const;
  void ClearColors();
  // Comma-joined field names in map order.
  UnicodeString getFieldNames() const;
  UnicodeString getVisibleFieldNames() const;
  UnicodeString getInvisibleFieldNames() const;
};

class CDBColumnsOptions {
 public:
  TDBGrid* Grid = nullptr;
  // The SQL table of the grid's query (informational).
  UnicodeString Name;
  int OwnerUserNo = -1;
  CDBColumnOptionsMap Columns;

  CDBColumnsOptions() = default;
  explicit CDBColumnsOptions(TDBGrid* grid) { Assign(grid); }

  void Assign(const CDBColumnsOptions& other);
  // The grid's columns, then the fields of its dataset without a column.
  void Assign(TDBGrid* grid);
  // Entries for the grid's columns, then for the fields of Grid's dataset, that have none.
  void Add(TDBGrid* grid);
  // Nothing without grid, data source or dataset; one repaint and re-read for the whole layout.
  void AssignTo(TDBGrid* grid);
  CDBColumnOptions* Find(const UnicodeString& fieldName) { return Columns.Find(fieldName); }
  CDBColumnOptions& FindOrAdd(TColumn* column) { return Columns.FindOrAdd(column); }
  void ClearColors() { Columns.ClearColors(); }

  void Load(BTL::AIni* ini);
  void Save(BTL::AIni* ini) const;
  // False (nothing changed) for a missing file; a damaged one raises its parse error before
  // anything changes.
  bool Load(const UnicodeString& fileName);
  // A new document replacing the file.
  void Save(const UnicodeString& fileName) const;
  // Rewrites only "OwnerUserNo" of "Main" in an existing file.
  void SaveOwnerUserNo(const UnicodeString& fileName, int userNo);
  // The grid's default layout file (".json" beside its ".grd").
  bool LoadDefault(TDBGrid* grid);
  bool LoadDefault(TDBGrid* grid, const UnicodeString& name);
  void SaveDefault() const;
  void SaveDefault(const UnicodeString& name) const;
};

// The folder key of a grid's named layouts: its query's SQL table, else owner name + "." +
// grid name (the grid name alone without owner); empty without a grid.
UnicodeString GetDBColumnsKey(TDBGrid* grid);
// The folder of that key (made a valid file name, created when missing, ending in the path
// delimiter); empty for an empty key.
UnicodeString GetDBColumnsPath(TDBGrid* grid);

}  // namespace DB
