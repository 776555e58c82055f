// The datasets behind a dataset's lookup fields: closed while the dataset is reworked,
// opened and refreshed afterwards; a Lookup that keeps the caller's edit state; and CLookup,
// one record of a table read by its ID through a prepared parameter query. Nothing is caught.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include "platform/data/Data_db.h"

namespace UDAC {
class TDB_Query;
}

namespace DB {

using Data::Db::TDataSet;
using System::UnicodeString;
using System::Variant;

// Closes the active lookup datasets of lookup fields without lookup cache, in field order;
// true when it closed one. Null: false.
bool CloseLookups(TDataSet* dataSet);
// Opens the lookup datasets of lookup fields without lookup cache (closed before or not).
void OpenLookups(TDataSet* dataSet);
// The lookup datasets of every lookup field, each refreshed once (a library query after its
// own lookups); closed ones are left. Lookups that lead back to a dataset already refreshed
// in this call, or to dataSet itself, stop there.
void RefreshLookups(TDataSet* dataSet);
// The dataset's Lookup; a dataset that was in edit or insert state and is not in it after
// the lookup is put into edit state again (an insert the lookup posted is edited).
Variant Lookup(TDataSet* dataSet, const UnicodeString& keyFields, const Variant& keyValues,
               const UnicodeString& resultFields);

// Closes the lookups for a scope and, when it closed any, opens all of them at its end.
class CCloseLookups {
 public:
  explicit CCloseLookups(TDataSet* dataSet);
  ~CCloseLookups() noexcept(false);
  CCloseLookups(const CCloseLookups&) = delete;
  CCloseLookups& operator=(const CCloseLookups&) = delete;

 private:
  TDataSet* dataSet = nullptr;
  int uncaught = std::uncaught_exceptions();
};

// "select * from <table> where <key> = :<key>" on the named database. The query is made and
// prepared on first use and reopened only when the ID changes.
class CLookup {
 public:
  // Table and key must be plain names, else EDatabaseError.
  CLookup(const UnicodeString& databaseName, const UnicodeString& tableName, const UnicodeString& keyFieldName);
  ~CLookup();
  CLookup(const CLookup&) = delete;
  CLookup& operator=(const CLookup&) = delete;

  void CreateDataSet();
  // True when the record exists; the query then stands on it. An ID equal to the
  // parameter's value (0 while unset) keeps the query as it is.
  bool Locate(int64_t id);
  // Null until first used.
  UDAC::TDB_Query* getQuery() const { return query.get(); }
  const UnicodeString& getSQL() const { return sql; }

 private:
  UnicodeString databaseName;
  UnicodeString sql;
  std::unique_ptr<UDAC::TDB_Query> query;
};

}  // namespace DB
