// Filters one of the library's queries through its SQL select builder.
#pragma once

#include "db/access/Db_iquery.h"
#include "db/filter/Db_afilterdestination.h"

namespace DB {

class CFilterQueryDestination : public AFilterDestination {
 public:
  explicit CFilterQueryDestination(AIQuery* query);
  // The query interface of the dataset (none for another dataset: nothing can be filtered).
  explicit CFilterQueryDestination(TDataSet* dataSet);

  // Primary filter 1 of the builder.
  UnicodeString GetPrimaryFilter() const override;
  bool SetPrimaryFilter(const UnicodeString& filter, bool keepCursor) override;
  // The builder's filter set and switched on while the query is closed; reopened on the
  // same record when keepCursor is set. A query left closed by a filter it could not open
  // again is opened by the next filter.
  bool SetSqlFilter(const UnicodeString& filter, bool keepCursor) override;
  // filter2 becomes primary filter 1 and filter the SQL filter, in one change.
  bool SetSqlFilter2(const UnicodeString& filter, const UnicodeString* filter2, bool keepCursor) override;
  RO::ADatabase* GetRoDb() const override;
  int GetClassNo() const override;
  // The query's SQL table.
  UnicodeString GetViewName() const override;
  void GetFieldNames(TStrings* list) const override;
  void GetFieldLabels(TStrings* list) const override;
  bool GetFieldValue(const UnicodeString& fieldName, Variant& value) const override;
  bool IsFieldFilterable(const UnicodeString& fieldName) const override;

  AIQuery* getQuery() const { return query_; }

 protected:
  ASQLSelectBuilder* Builder() const;
  Data::Db::TField* FindField(const UnicodeString& fieldName) const;

  AIQuery* query_ = nullptr;

 private:
  template <class Change>
  bool Reopening(Change change);
  // The last change closed the query and could not open it again.
  bool reopen_ = false;
};

}  // namespace DB
