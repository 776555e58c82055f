// Which fields a component that works on the visible fields offers, how they are labelled
// and where a search starts: from a data source (its dataset's fields, their display names,
// no start) or from a data grid (its columns, their titles, the selected column).
#pragma once

#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TDataSource;
using Data::Db::TField;
using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TStrings;
using Vcl::Dbgrids::TDBGrid;

class CFieldSupplier {
 public:
  // The inner supplier; the defaults work on the data source's dataset.
  class AImplementation {
   public:
    virtual ~AImplementation() = default;
    virtual TDataSource* GetDataSource() const = 0;
    // The data source's Enabled; false without one.
    virtual bool IsEnabled() const;
    virtual TDataSet* GetDataSet() const;
    virtual TField* GetStartField() const { return nullptr; }
    virtual int GetStartIndex() const { return -1; }
    virtual int GetFieldCount() const;
    // Null outside the fields, and with visibleOnly for a field that is not Visible.
    virtual TField* GetField(int index, bool visibleOnly) const;
    virtual UnicodeString GetFieldLabel(int index) const;
    // Empty when the dataset has no such field.
    virtual UnicodeString GetFieldLabelByName(const UnicodeString& name) const;
  };

  explicit CFieldSupplier(TComponent* owner) : Owner(owner) {}
  ~CFieldSupplier();
  CFieldSupplier(const CFieldSupplier&) = delete;
  CFieldSupplier& operator=(const CFieldSupplier&) = delete;

  // Makes the implementation when there is none yet: over the bound data source, else over
  // a bound grid's data source when it has a dataset, else over the grid. Whether one exists.
  bool Init();
  bool IsEmpty() { return !Init(); }
  // Each binding frees the implementation and makes the new one at once.
  bool SetDataSource(TDataSource* ds);
  bool setDBGrid(TDBGrid* grid);
  // With useDataSource the grid's data source decides; the grid stays bound beside it.
  bool SetDBGrid(TDBGrid* grid, bool useDataSource);

  // The bound data source (also while the owner is designed, then possibly null), else the
  // implementation's.
  TDataSource* GetDataSource() const;

  // Without an implementation these answer false, null, -1, 0 or empty.
  bool IsEnabled() const;
  TDataSet* GetDataSet() const;
  TField* GetStartField() const;
  int GetStartIndex() const;
  int GetFieldCount() const;
  TField* GetField(int index) const;
  UnicodeString GetFieldLabel(int index) const;
  UnicodeString GetFieldLabelByName(const UnicodeString& name) const;
  // Labels of the data, internally calculated and (withLookup) lookup fields, each "&"
  // doubled for menus.
  void GetDataFieldLabels(TStrings* list, bool visibleOnly, bool withLookup) const;
  void GetLookupFieldLabels(TStrings* list, bool visibleOnly) const;
  // The field whose label equals the text with "&&" read as "&"; null when none.
  TField* GetFieldByLabel(const UnicodeString& label) const;
  // EDatabaseError when the field, or a dataset behind the supplier, is missing.
  TField* GetFieldByName(const UnicodeString& name) const;
  TField* FindField(const UnicodeString& name) const;

  TComponent* const Owner;

 private:
  void FreeImplementation();
  AImplementation* Implementation = nullptr;
  TDataSource* DataSource = nullptr;
  TDBGrid* DBGrid = nullptr;
};

// Over a data source: its dataset's fields, no start.
class CDS_FieldSupplier : public CFieldSupplier::AImplementation {
 public:
  explicit CDS_FieldSupplier(TDataSource* ds) : fDataSource(ds) {}
  TDataSource* GetDataSource() const override { return fDataSource; }

 private:
  TDataSource* fDataSource;
};

// Over a grid: its columns' fields and titles, starting at the selected column.
class CGrid_FieldSupplier : public CFieldSupplier::AImplementation {
 public:
  explicit CGrid_FieldSupplier(TDBGrid* grid) : fGrid(grid) {}
  TDataSource* GetDataSource() const override;
  TField* GetStartField() const override;
  int GetStartIndex() const override;
  int GetFieldCount() const override;
  TField* GetField(int index, bool visibleOnly) const override;
  // EListError outside the columns.
  UnicodeString GetFieldLabel(int index) const override;
  UnicodeString GetFieldLabelByName(const UnicodeString& name) const override;

 private:
  TDBGrid* fGrid;
};

}  // namespace DB
