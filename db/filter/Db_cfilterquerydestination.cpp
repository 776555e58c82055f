/*
 * Passes filters to the SQL builder of a query and opens the query again if the change closed it.
 * Each call fetches the builder afresh through query_, so a missing query or builder gives false
 * or an empty text. The two SQL filter setters run their change through Reopening, which remembers
 * a failed reopening for the next call; SetPrimaryFilter goes straight to the builder.
 */
#include "db/filter/Db_cfilterquerydestination.h"

#include "db/access/Db_sqlselectbuilder.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_dbexception.h"

namespace DB {

CFilterQueryDestination::CFilterQueryDestination(AIQuery* query) : query_(query) {}

CFilterQueryDestination::CFilterQueryDestination(TDataSet* dataSet) : query_(AIQuery::Get(dataSet)) {}

ASQLSelectBuilder* CFilterQueryDestination::Builder() const { return query_ ? query_->getSQLBuilder() : nullptr; }

Data::Db::TField* CFilterQueryDestination::FindField(const UnicodeString& fieldName) const {
  Data::Db::TFields* fields = query_ ? query_->getFields() : nullptr;
  return fields ? fields->FindField(fieldName) : nullptr;
}

System::UnicodeString CFilterQueryDestination::GetPrimaryFilter() const {
  ASQLSelectBuilder* b = Builder();
  return b ? b->SQL_PrimaryFilter1() : UnicodeString();
}

bool CFilterQueryDestination::SetPrimaryFilter(const UnicodeString& filter, bool keepCursor) {
  ASQLSelectBuilder* b = Builder();
  return b && b->SetPrimaryFilter1(filter, keepCursor);
}

// Runs change and opens the query afterwards if it should be open. Callers test the builder first,
// because query_ is used here without a check.
template <class Change>
bool CFilterQueryDestination::Reopening(Change change) {
  TDataSet* ds = query_->DataSet;
  // reopen_ stands in for Active after a failure: if an open query gets a filter that makes Open
  // throw, it stays closed with reopen_ true, and the next filter still opens it.
  const bool open = ds->Active() || reopen_;
  bool result;
  try {
    result = change();
    // The dataset may already be active again when change returns; Open is for the other case.
    if (open && !ds->Active()) ds->Open();
  } catch (...) {
    // A query that was closed from the start does not set the flag. The exception still reaches
    // the caller.
    reopen_ = open && !ds->Active();
    throw;
  }
  reopen_ = false;
  return result;
}

bool CFilterQueryDestination::SetSqlFilter(const UnicodeString& filter, bool keepCursor) {
  ASQLSelectBuilder* b = Builder();
  if (!b) return false;
  return Reopening([&] {
    CDeactivateDataSetRelocate closed(query_, keepCursor);
    return b->SetSqlFilter(filter, keepCursor);
  });
}

bool CFilterQueryDestination::SetSqlFilter2(const UnicodeString& filter, const UnicodeString* filter2,
                                            bool keepCursor) {
  ASQLSelectBuilder* b = Builder();
  if (!b) return false;
  return Reopening([&] {
    CDeactivateDataSet closed(query_->DataSet);
    return b->SetSqlFilter(filter, filter2, keepCursor);
  });
}

RO::ADatabase* CFilterQueryDestination::GetRoDb() const { return query_ ? query_->getRoDB() : nullptr; }

int CFilterQueryDestination::GetClassNo() const { return query_ ? query_->getClassNo() : -1; }

System::UnicodeString CFilterQueryDestination::GetViewName() const {
  return query_ ? query_->getSQL_Table() : UnicodeString();
}

void CFilterQueryDestination::GetFieldNames(TStrings* list) const {
  DoGetFieldNamesOf(query_ ? query_->DataSet : nullptr, list);
}

void CFilterQueryDestination::GetFieldLabels(TStrings* list) const {
  DoGetFieldLabelsOf(query_ ? query_->DataSet : nullptr, list);
}

bool CFilterQueryDestination::GetFieldValue(const UnicodeString& fieldName, Variant& value) const {
  Data::Db::TField* field = FindField(fieldName);
  if (!field) return false;
  value = field->AsVariant();
  return true;
}

bool CFilterQueryDestination::IsFieldFilterable(const UnicodeString& fieldName) const {
  Data::Db::TField* field = FindField(fieldName);
  return field && !field->Calculated();
}

}  // namespace DB
