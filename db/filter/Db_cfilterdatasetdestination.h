// Filters a plain dataset through its own Filter text (a dataset filter expression, not SQL).
#pragma once

#include "db/filter/Db_afilterdestination.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

class CFilterDataSetDestination : public AFilterDestination {
 public:
  explicit CFilterDataSetDestination(TDataSet* dataSet);
  // The dataset of the grid's data source; the grid gives the current field.
  explicit CFilterDataSetDestination(Vcl::Dbgrids::TDBGrid* grid);

  // Sets Filter (and Filtered when not empty); false, nothing changed, for the same text.
  bool SetSqlFilter(const UnicodeString& filter, bool keepCursor) override;
  // kDG_FilterKeepCursor of a library data grid; false for any other grid or none.
  bool GetKeepCursor() override;
  // Owner name "." dataset name, or the dataset name without owner.
  UnicodeString GetViewName() const override;
  void GetFieldNames(TStrings* list) const override;
  void GetFieldLabels(TStrings* list) const override;
  bool GetFieldValue(const UnicodeString& fieldName, Variant& value) const override;
  bool IsFieldFilterable(const UnicodeString& fieldName) const override;
  // The grid's selected field; false without grid.
  bool GetCurFieldName(UnicodeString& fieldName) const override;

  TDataSet* getDataSet() const { return dataSet_; }
  Vcl::Dbgrids::TDBGrid* getDBGrid() const { return grid_; }

 private:
  TDataSet* dataSet_ = nullptr;
  Vcl::Dbgrids::TDBGrid* grid_ = nullptr;
};

}  // namespace DB
