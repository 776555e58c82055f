/*
 * Closes, reopens and refreshes the datasets that serve another dataset's lookup fields, and reads
 * single records by ID. Closing and opening skip fields with a lookup cache; refreshing includes
 * them. CCloseLookups pairs CloseLookups in its constructor with OpenLookups in its destructor,
 * while CLookup works apart on a prepared query of its own.
 */
#include "db/datasets/Db_lookups.h"

#include <set>

#include "db/access/Db_queryutils.h"
#include "db/access/Udac_query.h"
#include "db/access/Udac_sql.h"
#include "db/datasets/Db_recordid.h"

namespace DB {

using Data::Db::dsEdit;
using Data::Db::dsInsert;
using Data::Db::fkLookup;
using Data::Db::TDataSetState;
using Data::Db::TField;

namespace {

bool Uncached(TField* f) { return f->FieldKind() == fkLookup && !f->LookupCache() && f->LookupDataSet(); }

void RefreshLookupsOf(TDataSet* dataSet, std::set<TDataSet*>& visited) {
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    TField* f = dataSet->Fields(i);
    if (!f->Lookup()) continue;
    TDataSet* lookup = f->LookupDataSet();
    // Entering a dataset in visited before descending ends cycles. If the dataset looks up B and
    // C, and B is a library query that looks up C, then C is refreshed first, then B, and C's
    // second turn is skipped.
    if (!lookup || !visited.insert(lookup).second || !lookup->Active()) continue;
    if (IsLibraryQuery(lookup)) RefreshLookupsOf(lookup, visited);
    lookup->Refresh();
  }
}

}  // namespace

bool CloseLookups(TDataSet* dataSet) {
  if (!dataSet) return false;
  bool closed = false;
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    TField* f = dataSet->Fields(i);
    if (Uncached(f) && f->LookupDataSet()->Active()) {
      f->LookupDataSet()->Close();
      closed = true;
    }
  }
  return closed;
}

void OpenLookups(TDataSet* dataSet) {
  if (!dataSet) return;
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    TField* f = dataSet->Fields(i);
    if (Uncached(f) && !f->LookupDataSet()->Active()) f->LookupDataSet()->Open();
  }
}

void RefreshLookups(TDataSet* dataSet) {
  if (!dataSet) return;
  std::set<TDataSet*> visited{dataSet};
  RefreshLookupsOf(dataSet, visited);
}

Variant Lookup(TDataSet* dataSet, const UnicodeString& keyFields, const Variant& keyValues,
               const UnicodeString& resultFields) {
  const TDataSetState before = dataSet->State();
  Variant result = dataSet->Lookup(keyFields, keyValues, resultFields);
  if (dataSet->State() != before && (before == dsEdit || before == dsInsert)) dataSet->Edit();
  return result;
}

// ---------------------------------------------------------------------------
CCloseLookups::CCloseLookups(TDataSet* dataSet) {
  if (CloseLookups(dataSet)) this->dataSet = dataSet;
}

CCloseLookups::~CCloseLookups() noexcept(false) {
  if (!dataSet) return;
  try {
    OpenLookups(dataSet);
  } catch (...) {
    // An exception leaving a destructor during unwinding would end the program, so the failure is
    // dropped then. The count is compared with the one at construction, not with 0, because the
    // object may itself be built during unwinding.
    if (std::uncaught_exceptions() > uncaught) return;
    throw;
  }
}

// ---------------------------------------------------------------------------
CLookup::CLookup(const UnicodeString& databaseName, const UnicodeString& tableName,
                 const UnicodeString& keyFieldName)
    : databaseName(databaseName) {
  // Table and field names cannot be SQL parameters, so they go into the text directly and are
  // checked first.
  UDAC::CheckPlainSqlName(tableName);
  UDAC::CheckPlainSqlName(keyFieldName);
  sql = u"select * from " + tableName + u" where " + keyFieldName + u" = :" + keyFieldName;
}

CLookup::~CLookup() = default;

void CLookup::CreateDataSet() {
  if (query) return;
  auto q = std::make_unique<UDAC::TDB_Query>(nullptr);
  q->setDatabaseName(databaseName);
  q->SQL()->Add(sql);
  q->Prepare();
  // Handed over only after Prepare: if that throws, query stays null and the next call starts
  // anew.
  query = std::move(q);
}

bool CLookup::Locate(int64_t id) {
  CreateDataSet();
  Data::Db::TParam* param = query->Params()->Items(0);
  // The parameter itself remembers the last ID: Locate(5) twice runs the query once, and Locate(6)
  // then reopens it. A row changed in between is not reread for the same ID.
  if (GetID(param) != id) {
    query->Close();
    SetID(param, id);
    query->Open();
  }
  return !query->IsEmpty();
}

}  // namespace DB
