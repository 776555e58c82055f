/*
 * Applies a filter by writing it into the dataset's own Filter property and answers field
 * questions from the dataset's current fields. Both constructors end in the same dataset_ pointer;
 * a grid only adds grid_, which the keep-cursor and current-field questions need. Without a
 * dataset, filtering and value lookups return false and the view name is empty.
 */
#include "db/filter/Db_cfilterdatasetdestination.h"

namespace DB {

CFilterDataSetDestination::CFilterDataSetDestination(TDataSet* dataSet) : dataSet_(dataSet) {}

// The dataset is taken once, here; a data source assigned to the grid later is not followed.
CFilterDataSetDestination::CFilterDataSetDestination(Vcl::Dbgrids::TDBGrid* grid) : grid_(grid) {
  if (grid && grid->DataSource()) dataSet_ = grid->DataSource()->DataSet();
}

bool CFilterDataSetDestination::SetSqlFilter(const UnicodeString& filter, bool) {
  if (!dataSet_ || dataSet_->Filter() == filter) return false;
  dataSet_->SetFilter(filter);
  // An empty text switches Filtered off as well, so clearing needs no second call.
  dataSet_->SetFiltered(!filter.IsEmpty());
  return true;
}

bool CFilterDataSetDestination::GetKeepCursor() { return GetGridKeepCursor(grid_); }

System::UnicodeString CFilterDataSetDestination::GetViewName() const {
  if (!dataSet_) return {};
  if (dataSet_->Owner()) return dataSet_->Owner()->Name() + u"." + dataSet_->Name();
  return dataSet_->Name();
}

void CFilterDataSetDestination::GetFieldNames(TStrings* list) const { DoGetFieldNamesOf(dataSet_, list); }

void CFilterDataSetDestination::GetFieldLabels(TStrings* list) const { DoGetFieldLabelsOf(dataSet_, list); }

bool CFilterDataSetDestination::GetFieldValue(const UnicodeString& fieldName, Variant& value) const {
  Data::Db::TField* field = dataSet_ ? dataSet_->FindField(fieldName) : nullptr;
  if (!field) return false;
  value = field->AsVariant();
  return true;
}

bool CFilterDataSetDestination::IsFieldFilterable(const UnicodeString& fieldName) const {
  Data::Db::TField* field = dataSet_ ? dataSet_->FindField(fieldName) : nullptr;
  return field && !field->Calculated();
}

bool CFilterDataSetDestination::GetCurFieldName(UnicodeString& fieldName) const {
  return GetGridCurFieldName(grid_, fieldName);
}

}  // namespace DB
