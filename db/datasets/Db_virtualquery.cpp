// The ID list, the record cache, record access, finding, counting, refreshing and the
// master-detail link of the virtual query.
#include "db/datasets/Db_virtualquery.h"

#include <algorithm>
#include <cstdio>

#include "db/access/Db_iquery.h"
#include "db/access/Db_sql.h"
#include "db/access/Udac_sql.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_fieldclasses.h"
#include "db/filter/Db_filterprotector.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using Data::Db::TFieldType;
using System::Classes::TStringList;

namespace {

// FindID searches the cache first while it holds fewer than this many records; from 10000 on it
// goes straight to SQL.
const int kCacheSearchLimit = 10000;

// Pads to 16 digits, so 0x1A2B becomes 0000000000001A2B; the buffer of 24 leaves room for the
// terminator. InternalOpen uses it to give the inner datasets of two queries with the same name
// different names.
UnicodeString HexAddress(const void* p) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
  return UnicodeString(System::AnsiString(text));
}

}  // namespace

TDB_VirtualQuery::TDB_VirtualQuery(TComponent* owner)
    : Data::Db::TCustomVirtualDataSet(owner),
      FSQLBuilder(std::make_unique<CSQLSelectBuilder>(this)),
      FSQL(std::make_unique<TStringList>()),
      FAllFields(std::make_unique<CDBFieldList>()),
      FCalcFields(std::make_unique<CDBFieldList>()),
      FCalcLookupFields(std::make_unique<CCalcLookupFields>(this)),
      FFieldIndexes(std::make_unique<CFieldToIndexMap>()),
      FQueryFieldPositions(std::make_unique<UTL::CIntVector>()),
      FInsertParamFields(std::make_unique<UTL::CIntVector>()),
      FUpdateParamFields(std::make_unique<UTL::CIntVector>()),
      FIDs(std::make_unique<CIDDeque>()),
      FNotFoundFilters(std::make_unique<BTL::CStringSet>()) {
  FRecordCache = new Data::Db::TVirtualTable(this);
  // Closing the cache drops its rows, so a reopened dataset does not start with old ones.
  FRecordCache->SetKeepRecordsOnClose(false);
  Query = new UDAC::TDB_Query(this);
  FSQLBuilder->SetOnSQLChange(TSQLChangeEvent(this, &TDB_VirtualQuery::DoSQLChange));
  // Rows are read once, forwards, and copied into FRecordCache, so the query itself need not keep
  // them.
  Query->SetUniDirectional(true);
  FIQuery = AIQuery::Create(this);
}

TDB_VirtualQuery::~TDB_VirtualQuery() {
  Destroying();
  // Close comes before the deletes because it still uses Query and the cache. An exception must
  // not leave a destructor, as that would end the program, so it is swallowed here.
  try {
    Close();
  } catch (...) {
  }
  AIQuery::Register(this, nullptr);
  delete FIQuery;
  FIQuery = nullptr;
  // Detached while the object is being taken apart, so that a late change of the SQL cannot call
  // back into it.
  FSQLBuilder->SetOnSQLChange(TSQLChangeEvent());
  FInsertSQL.reset();
  FUpdateSQL.reset();
  FDeleteSQL.reset();
  delete FRecordCache;
  FRecordCache = nullptr;
  delete Query;
  Query = nullptr;
}

UnicodeString TDB_VirtualQuery::getDisplayLabel() const { return FDisplayLabel.IsEmpty() ? Name() : FDisplayLabel; }

UnicodeString TDB_VirtualQuery::getKeyFields() const { return Query->KeyFields(); }

int TDB_VirtualQuery::getFetchRows() const { return Query->FetchRows(); }

void TDB_VirtualQuery::setFetchRows(int rows) { Query->SetFetchRows(rows); }

// At least 1, so a FetchRows of 0 still gives a statement with room for one ID.
int TDB_VirtualQuery::BatchSize() const { return std::max(Query->FetchRows(), 1); }

bool TDB_VirtualQuery::IsModifiable() const { return Active() && CanModify(); }

bool TDB_VirtualQuery::IsModifying() const { return State() == Data::Db::dsEdit || State() == Data::Db::dsInsert; }

// ---------------------------------------------------------------------------
// Opening and fields.
void TDB_VirtualQuery::InternalOpen() {
  const UnicodeString address = HexAddress(this);
  FRecordCache->SetName(Name() + u"_Cache_0x" + address);
  Query->SetName(Name() + u"_Query_0x" + address);
  // The batch statement has one parameter per ID, so a parameter count that differs from the batch
  // size means the statement has to be built again, for instance after FetchRows was changed.
  if (Query->Params()->Count() != BatchSize()) BuildBatchStatement();
  Query->Prepare();
  // The ID list must be loaded before the inherited open, because DoGetRecordCount answers from
  // it.
  RefreshInternalData();
  // The columns as the statement gives them now.
  FieldDefs().Clear();
  Data::Db::TCustomVirtualDataSet::InternalOpen();
  // Here rather than in CreateFields, which opening skips for persistent fields.
  InternalCreateFields();
}

// Copies name, type, size and required flag from the query's columns. The list is cleared first so
// that a repeated call does not add the columns twice.
void TDB_VirtualQuery::InternalInitFieldDefs() {
  // Opened for its columns; it stays open for the fields made next.
  Query->Open();
  FieldDefs().Clear();
  for (int i = 0; i < Query->FieldDefs().Count(); ++i) {
    const Data::Db::TFieldDef& d = Query->FieldDefs().Items(i);
    FieldDefs().Add(d.Name, d.DataType, d.Size, d.Required);
  }
}

System::TMetaClass* TDB_VirtualQuery::GetFieldClass(TFieldType type) {
  if (type == Data::Db::ftLargeint) return TLargeintFieldEx::StaticClass();
  return Data::Db::TCustomVirtualDataSet::GetFieldClass(type);
}


void TDB_VirtualQuery::InternalCreateFields() {
  // The query is left open or closed as it was found.
  const bool wasOpen = Query->Active();
  Query->Open();
  // Fields made here go again at close (the dataset's default fields).
  if (FieldCount() == 0) Data::Db::TCustomVirtualDataSet::CreateFields();
  // The cache takes over this dataset's structure while closed and without an index; the key index
  // is set again below, before it opens.
  FRecordCache->Close();
  FRecordCache->SetIndexFieldNames(UnicodeString());
  FRecordCache->Assign(this);
  for (int i = 0; i < FieldCount(); ++i) {
    TField* f = Fields(i);
    // Done before RebuildFieldPositions, which sorts fields by kind; such lookup fields are then
    // handled as calculated ones.
    if (f->FieldKind() == Data::Db::fkLookup && f->LookupDataSet() && f->ReadOnly())
      f->SetFieldKind(Data::Db::fkCalculated);
  }
  FRecordCache->SetIndexFieldNames(getKeyFields());
  DB::SetReadOnly(FRecordCache, false);
  // The cache's fields exist once it is open.
  FRecordCache->Open();
  RebuildFieldPositions();
  if (!wasOpen) Query->Close();
}

// Fills FQueryFieldPositions and fCacheFields side by side with FAllFields: index i means the same
// field in all three, and the copying methods depend on that. It has to run after the cache is
// open, since it looks up the cache's fields.
void TDB_VirtualQuery::RebuildFieldPositions() {
  FAllFields->SetFields(this, CDBFieldList::efkAll);
  FCalcFields->SetFields(this, CDBFieldList::efkCalcAndLookup);
  FCalcLookupFields->Prepare();
  FFieldIndexes->Assign(this);
  FQueryFieldPositions->clear();
  fCacheFields.clear();
  for (TField* f : *FAllFields) {
    // Stays -1 when the query has no such column. The field definitions are asked as a second
    // source when the query has no field object of that name.
    int pos = -1;
    if (TField* q = Query->FindField(f->FieldName())) pos = q->Index();
    else pos = Query->FieldDefs().IndexOf(f->FieldName());
    FQueryFieldPositions->Add(pos);
    // Calculated and lookup fields get a null entry instead of being left out, which keeps the
    // indexes aligned; loops over the cache fields skip it.
    fCacheFields.push_back(f->FieldKind() == Data::Db::fkData ? FRecordCache->FindField(f->FieldName()) : nullptr);
  }
}

void TDB_VirtualQuery::InternalClose() {
  if (Query->Prepared()) Query->Unprepare();
  Query->Close();
  FInsertSQL.reset();
  FUpdateSQL.reset();
  FDeleteSQL.reset();
  FQueryFieldPositions->clear();
  FInsertParamFields->clear();
  FUpdateParamFields->clear();
  FIDs->Clear();
  fIDsAsLoaded = false;
  FRecordCache->Close();
  FRecordCache->Clear();
  FNotFoundFilters->clear();
  // Holds plain pointers to the cache's fields, so it is emptied along with the cache; the next
  // open fills it again through RebuildFieldPositions.
  fCacheFields.clear();
  FAllFields->clear();
  FCalcFields->clear();
  FFieldIndexes->clear();
  Data::Db::TCustomVirtualDataSet::InternalClose();
}

void TDB_VirtualQuery::InternalRefresh() { RefreshInternalData(); }

// ---------------------------------------------------------------------------
// The ID list.
void TDB_VirtualQuery::RefreshInternalData() {
  // Works once: the flag is used up and this one reload is skipped, leaving the ID list and the
  // cached rows as they are.
  if (FSortingReversed) {
    FSortingReversed = false;
    return;
  }
  BTL::CHourGlassCursorSQLWait wait(true);
  if (FRecordCache->Active()) FRecordCache->Clear();
  // Searches that found nothing before may succeed on the new data, so the remembered misses go
  // too.
  FNotFoundFilters->clear();
  CSQLSelectBuilder ids(FSQLBuilder->getSqlDialectTag());
  ids.Assign(*FSQLBuilder, false);
  TStringList select;
  // Just the key column is read here; whole records are fetched in batches by OpenRecordEx when
  // they are needed.
  select.Add(getKeyFields());
  ids.setSQL_Select(&select);
  ids.setSQL_SelectCalcFields(false);
  const bool link = HasMasterDetailLink();
  if (link) {
    // The parameter takes the name of the detail field: ORDER_ID gives ORDER_ID=:ORDER_ID.
    ids.setSQL_Filter(DetailFields + u"=:" + DetailFields);
    ids.setSQL_Filtered(true);
  }
  UDAC::CCursor cursor(Query->Connection());
  // Read once, front to back: the rows need not be kept.
  cursor.Query()->SetUniDirectional(true);
  cursor.getSQL()->SetText(ids.GenSQL());
  if (link) {
    cursor.Prepare();
    // Remembers the master key this list belongs to, so that Resync can tell when the master has
    // moved to another one.
    FMasterKey = GetMasterKey();
    cursor.getParam(0)->SetValue(FMasterKey);
  }
  cursor.GetIDs(*FIDs, getKeyFields());
  fIDsAsLoaded = true;
  // Otherwise OpenQuery could find the query still open on the same ID and hand out a row read
  // before the refresh.
  Query->Close();
}

// Counts the loaded IDs, not the cached rows, so the dataset has its full length before any record
// is fetched.
int TDB_VirtualQuery::DoGetRecordCount() { return FIDs->getCount(); }

// Valid indexes run from 0 to the count less one: with 5 IDs, 4 is the last and 5 throws.
int64_t TDB_VirtualQuery::getPrimaryKeyValue(int index) const {
  if (index < 0 || index >= FIDs->getCount())
    throw System::Sysutils::ERangeError(u"Record index " + System::Sysutils::IntToStr(index) + u" out of range");
  return (*FIDs)[size_t(index)];
}

// Gives 0 for a closed or empty dataset or a missing key field.
int64_t TDB_VirtualQuery::getCurrRecID() {
  if (!Active() || IsEmpty()) return 0;
  TField* key = FindField(getKeyFields());
  return key ? GetID(key) : 0;
}

// ---------------------------------------------------------------------------
// The record cache.
bool TDB_VirtualQuery::CacheHas(int64_t id) {
  if (!FRecordCache->Active() || FRecordCache->IsEmpty()) return false;
  Data::Db::TMemIndex* index = FRecordCache->CurrentMemIndex();
  // A position of 0 or more means found. Without an index the key is looked up by itself, and a
  // null result means the ID is not cached.
  if (index) return FRecordCache->SearchMemIndex(index, Variant(static_cast<long long>(id))) >= 0;
  return !FRecordCache->Lookup(getKeyFields(), Variant(static_cast<long long>(id)), getKeyFields()).IsNull();
}

bool TDB_VirtualQuery::CacheLocate(int64_t id) {
  if (!FRecordCache->Active() || FRecordCache->IsEmpty()) return false;
  TField* key = FRecordCache->FindField(getKeyFields());
  // Field reads come here again and again for the same record, so the row the cache already stands
  // on is tested before a search. On success the cache is positioned on the record, which callers
  // rely on to read, edit or delete it.
  if (key && !key->IsNull() && key->AsLargeInt() == id) return true;
  return FRecordCache->Locate(getKeyFields(), Variant(static_cast<long long>(id)), TLocateOptions());
}

void TDB_VirtualQuery::CacheDelete(int64_t id) {
  if (CacheLocate(id)) FRecordCache->Delete();
}

int TDB_VirtualQuery::getFetchedRecordCount() const {
  return FRecordCache->Active() ? FRecordCache->RecordCount() : 0;
}

// Makes the statement that OpenRecordEx and OpenQuery both run; between runs they change just its
// parameters.
void TDB_VirtualQuery::BuildBatchStatement() {
  CSQLSelectBuilder batch(FSQLBuilder->getSqlDialectTag());
  batch.AssignFilter(*FSQLBuilder, GetCurQueryFilterExpression(), UnicodeString(), false);
  // A batch asks for listed IDs only; a row limit could cut the very record asked for.
  batch.setSQL_RowCountLimit(0);
  Query->AssignSQL(batch, false);
}

// Loads the record at index, and with it uncached neighbours, so that scrolling does not cost one
// statement per row.
void TDB_VirtualQuery::OpenRecordEx(int index) {
  const int64_t id = (*FIDs)[size_t(index)];
  if (CacheLocate(id)) return;
  BTL::CHourGlassCursorSQLWait wait(true);
  if (Query->Params()->Count() != BatchSize()) BuildBatchStatement();
  std::vector<int64_t> batch{id};
  const int count = FIDs->getCount();
  int n = BatchSize();
  // Near the end fewer rows follow: with 100 IDs, index 95 and a batch of 20, n becomes 5.
  if (count - index < n) n = count - index;
  for (int i = 1; i < n; ++i) {
    const int64_t next = (*FIDs)[size_t(index + i)];
    if (!CacheHas(next)) {
      batch.push_back(next);
    } else if (index - i > 0) {
      const int64_t prior = (*FIDs)[size_t(index - i)];
      if (!CacheHas(prior)) batch.push_back(prior);
    }
  }
  Query->Close();
  Data::Db::TParams* params = Query->Params();
  for (int j = 0; j < BatchSize() && j < params->Count(); ++j) {
    if (size_t(j) < batch.size()) SetID(params->Items(j), batch[size_t(j)]);
    else params->Items(j)->Clear();
  }
  Query->Open();
  for (; !Query->Eof(); Query->Next()) {
    // Append needs no search for an existing row, because the IDs in the batch were just found
    // missing from the cache.
    FRecordCache->Append();
    CacheCurFields();
    FRecordCache->Post();
  }
  Query->Close();
}

void TDB_VirtualQuery::OpenRecord(int index) {
  OpenRecordEx(index);
  const int64_t id = (*FIDs)[size_t(index)];
  // Loading leaves the cache on the last row appended, so it is positioned again here. A miss now
  // means the database no longer returns this ID.
  if (CacheLocate(id)) return;
  // The ID is removed before the exception is thrown, so the count drops by one, later records
  // move up by one index and the missing record is not asked for again.
  FIDs->erase(FIDs->begin() + index);
  throw Data::Db::EDatabaseError(u"The record is no longer in the database.");
}

// Opens the query on a single record and leaves it open; true means the row exists.
bool TDB_VirtualQuery::OpenQuery(int64_t id) {
  if (Query->Params()->Count() != BatchSize()) BuildBatchStatement();
  Data::Db::TParams* params = Query->Params();
  if (params->Count() == 0) return false;
  // If the first parameter already holds this ID, the open query is reused and no statement is
  // run.
  if (Query->Active() && !params->Items(0)->IsNull() && GetID(params->Items(0)) == id) return !Query->Eof();
  Query->Close();
  SetID(params->Items(0), id);
  for (int j = 1; j < params->Count(); ++j) params->Items(j)->Clear();
  Query->Open();
  return !Query->Eof();
}

// Writes the query's current row into the cache's current record. The caller must have put the
// cache into edit or append mode and posts afterwards.
void TDB_VirtualQuery::CacheCurFields() {
  for (size_t i = 0; i < fCacheFields.size(); ++i) {
    TField* target = fCacheFields[i];
    if (!target) continue;
    const int pos = (*FQueryFieldPositions)[i];
    // A field the query does not deliver is emptied rather than left with an earlier value.
    if (pos < 0 || pos >= Query->FieldCount()) target->Clear();
    else UpdateValue(target, Query->Fields(pos)->AsVariant());
  }
}

void TDB_VirtualQuery::CacheCurQuery() {
  TField* key = Query->FindField(getKeyFields());
  if (!key || Query->Eof()) return;
  // Edits the row if the ID is already cached, so that no second row with the same key appears.
  if (CacheLocate(GetID(key))) FRecordCache->Edit();
  else FRecordCache->Append();
  CacheCurFields();
  FRecordCache->Post();
}

void TDB_VirtualQuery::CacheCurRecord() {
  TField* key = FindField(getKeyFields());
  const int64_t id = key ? GetID(key) : 0;
  if (CacheLocate(id)) FRecordCache->Edit();
  else FRecordCache->Append();
  for (size_t i = 0; i < fCacheFields.size(); ++i) {
    TField* target = fCacheFields[i];
    if (!target) continue;
    TField* f = (*FAllFields)[unsigned(i)];
    Variant v;
    GetFieldData(f, v);
    // An unassigned Variant means there is no value to store, so the cached one stays. Null is a
    // different state and is passed on to UpdateValue.
    if (v.IsEmpty()) continue;
    UpdateValue(target, v);
  }
  FRecordCache->Post();
}

// The opposite direction to CacheCurFields: puts this dataset's current values into the query's
// fields, skipping fields that are not data fields or have no query column.
void TDB_VirtualQuery::SetCurQueryFields() {
  for (size_t i = 0; i < FAllFields->size(); ++i) {
    TField* f = (*FAllFields)[unsigned(i)];
    const int pos = (*FQueryFieldPositions)[i];
    if (f->FieldKind() != Data::Db::fkData || pos < 0 || pos >= Query->FieldCount()) continue;
    UpdateValue(Query->Fields(pos), f->AsVariant());
  }
}

// Reads from the row the cache stands on, so OpenRecord has to come first. Fields without a cache
// counterpart, such as calculated ones, give Null.
Variant TDB_VirtualQuery::CacheValue(TField* field) const {
  const int i = FFieldIndexes->IndexOf(field);
  TField* source = i >= 0 && size_t(i) < fCacheFields.size() ? fCacheFields[size_t(i)] : nullptr;
  if (!source || source->IsNull()) return Variant::Null();
  if (IsStringField(source)) return Variant(source->AsString());
  return source->AsVariant();
}

void TDB_VirtualQuery::DoGetFieldValue(TField* field, int index, Variant& value) {
  // A handler replaces the built-in read completely; neither the ID list nor the cache is
  // consulted.
  if (OnGetFieldValue()) {
    OnGetFieldValue()(this, field, index, value);
    return;
  }
  if (index < 0 || index >= FIDs->getCount()) {
    value = Variant::Null();
    return;
  }
  OpenRecord(index);
  value = CacheValue(field);
}

void TDB_VirtualQuery::ClearCalcFields(Data::Db::TRecordBuffer buffer) {
  Data::Db::TCustomVirtualDataSet::ClearCalcFields(buffer);
}

void TDB_VirtualQuery::DoOnCalcFields() {
  // Runs before the inherited call, so that an OnCalcFields handler raised there can already use
  // these values.
  FCalcLookupFields->DoCalcFields();
  Data::Db::TCustomVirtualDataSet::DoOnCalcFields();
}

// ---------------------------------------------------------------------------
// Finding.
Variant TDB_VirtualQuery::FindID(const UnicodeString& fields, const Variant& values, TLocateOptions options) {
  // A hit here saves a statement. A miss proves nothing, since the cache may hold just part of the
  // records, so the search goes on in the database.
  if (FRecordCache->Active() && FRecordCache->RecordCount() < kCacheSearchLimit) {
    BTL::CHourGlassCursor wait(true);
    if (FRecordCache->Locate(fields, values, options)) {
      TField* key = FRecordCache->FindField(getKeyFields());
      if (key && !key->IsNull()) return Variant(static_cast<long long>(GetID(key)));
    }
  }
  const UnicodeString condition = GetSqlFilterExpression(fields, values, options);
  // This condition has already come back empty since the last refresh, so the statement is not
  // repeated.
  if (FNotFoundFilters->count(condition)) return Variant::Null();
  BTL::CHourGlassCursorSQLWait wait(true);
  CSQLSelectBuilder find(FSQLBuilder->getSqlDialectTag());
  find.Assign(*FSQLBuilder, false);
  TStringList select;
  select.Add(getKeyFields());
  find.setSQL_Select(&select);
  find.setSQL_SelectCalcFields(false);
  // The search stays inside the dataset's own filter.
  const UnicodeString own = FSQLBuilder->GetSelectFilter();
  // Partial and case-insensitive searches keep the sorting, because just the first row returned is
  // used and the order decides which match that is. The other searches drop it.
  if (options.Contains(Data::Db::loCaseInsensitive) || options.Contains(Data::Db::loPartialKey))
    find.ClearFilter(false);
  else
    find.ClearFilterAndSorting(false);
  // With the own filter STATUS=1 and the condition NAME='A' this gives (STATUS=1) and (NAME='A').
  // The brackets keep an "or" inside either part from changing the meaning of the whole.
  find.setSQL_Filter(own.IsEmpty() ? condition : u"(" + own + u") and (" + condition + u")");
  find.setSQL_Filtered(true);
  UDAC::CCursor cursor(Query->Connection());
  if (cursor.OpenSQL(find.GenSQL())) return Variant(static_cast<long long>(GetID(cursor.getField(0))));
  FNotFoundFilters->Add(condition);
  return Variant::Null();
}

int TDB_VirtualQuery::FindIndex(const UnicodeString& fields, const Variant& values, TLocateOptions options) {
  if (fields == getKeyFields()) {
    if (values.IsNull() || values.IsEmpty()) return -1;
    // For the key field the position comes straight from the ID list, without touching cache or
    // database.
    return FIDs->FirstIndexOf(VarToID(values));
  }
  const Variant id = FindID(fields, values, options);
  if (id.IsNull()) return -1;
  // Calls itself once at most, as the key field takes the branch above. An ID that exists in the
  // database but is not in the list still ends as -1.
  return FindIndex(getKeyFields(), id, TLocateOptions());
}

bool TDB_VirtualQuery::Locate(const UnicodeString& fields, const Variant& values, TLocateOptions options) {
  if (OnLocate()) return Data::Db::TCustomVirtualDataSet::Locate(fields, values, options);
  CheckBrowseMode();
  if (fields.Pos(u";") == 0) {
    TField* f = FindField(fields);
    // A required field cannot be empty in a stored record, so a search for an empty value fails
    // without a statement. This covers single fields; a list with semicolons goes on to the
    // search.
    if (f && f->Required() && (values.IsNull() || values.IsEmpty() || VarToStr(values).IsEmpty())) return false;
  }
  const int i = FindIndex(fields, values, options);
  if (i != -1 && i != CurrentRecord()) {
    SetCurrentRecord(i);
    return true;
  }
  // Reached when nothing was found or the record is already current; the position stays, but
  // linked controls are still told to update.
  DataEvent(Data::Db::deDataSetChange);
  return i != -1;
}

bool TDB_VirtualQuery::LocateEx(const UnicodeString& fields, const Variant& values) {
  return Locate(fields, values, TLocateOptions());
}

// Looks in the loaded list alone, so an ID outside it gives false and the position does not
// change.
bool TDB_VirtualQuery::LocateID(int64_t id) {
  const int i = FIDs->FirstIndexOf(id);
  if (i < 0) return false;
  SetCurrentRecord(i);
  return true;
}

// Searches in widening steps: the list as loaded, then after a refresh, then with the select
// filter cleared. Without a filter the last step would just repeat the second, so it ends there.
bool TDB_VirtualQuery::ForceLocate(const UnicodeString& fields, const Variant& values, TLocateOptions options) {
  if (Locate(fields, values, options)) return true;
  Refresh();
  if (Locate(fields, values, options)) return true;
  if (GetSelectFilter().IsEmpty()) return false;
  CFilterProtector protector(this);
  ClearFilter(false);
  if (Locate(fields, values, options)) {
    protector.Clear();
    return true;
  }
  protector.Apply();
  return false;
}

Variant TDB_VirtualQuery::Lookup(const UnicodeString& fields, const Variant& values,
                                 const UnicodeString& resultFields) {
  if (OnLookup()) return Data::Db::TCustomVirtualDataSet::Lookup(fields, values, resultFields);
  if (fields == getKeyFields()) {
    Variant result = FRecordCache->Lookup(fields, values, resultFields);
    // Null may mean that the record is not cached yet, so it is fetched and looked up again. IDs
    // outside the list are not fetched and give Null.
    if (result.IsNull() && !values.IsNull() && !values.IsEmpty()) {
      const int64_t id = VarToID(values);
      if (FIDs->FirstIndexOf(id) >= 0 && OpenQuery(id)) {
        CacheCurQuery();
        result = FRecordCache->Lookup(fields, values, resultFields);
      }
    }
    return result;
  }
  const Variant id = FindID(fields, values, TLocateOptions());
  if (id.IsNull()) return Variant::Null();
  // Now searches by key, which takes the branch above and loads the record if necessary.
  return Lookup(getKeyFields(), id, resultFields);
}

// ---------------------------------------------------------------------------
// Counting and refreshing.
void TDB_VirtualQuery::CountRecords(int& fetched, int& total) {
  fetched = total = FIDs->getCount();
  const int limit = FSQLBuilder->SQL_RowCountLimit();
  // A list shorter than the row limit is complete: with a limit of 1000 and 640 IDs the total is
  // 640. At exactly 1000 there may be more, so the database is asked.
  if (limit == 0 || limit != fetched) return;
  CSQLSelectBuilder count(FSQLBuilder->getSqlDialectTag());
  count.Assign(*FSQLBuilder, false);
  TStringList select;
  select.Add(u"count(" + getKeyFields() + u")");
  count.setSQL_Select(&select);
  count.setSQL_SelectCalcFields(false);
  count.ClearSorting(false);
  // The limit is lifted for the count, as the total wanted here is the one beyond it.
  count.setSQL_RowCountLimit(0);
  const bool link = HasMasterDetailLink();
  if (link) {
    count.setSQL_Filter(DetailFields + u"=:" + DetailFields);
    count.setSQL_Filtered(true);
  }
  UDAC::CCursor cursor(Query->Connection());
  cursor.getSQL()->SetText(count.GenSQL());
  if (link) {
    cursor.Prepare();
    FMasterKey = GetMasterKey();
    cursor.getParam(0)->SetValue(FMasterKey);
  }
  // If the count returns no row, total keeps the number of loaded IDs.
  if (cursor.Open()) total = cursor.getField(0)->AsInteger();
}

// The ID list stays, so positions and count do not change; rows are fetched again as they are
// shown.
void TDB_VirtualQuery::ClearRecordCache() {
  if (!Active()) return;
  UpdateCursorPos();
  FRecordCache->Clear();
  Resync(Data::Db::TResyncModes());
}

void TDB_VirtualQuery::RefreshRecord() {
  if (!Active()) return;
  const int i = CurrentRecord();
  if (i < 0 || i >= FIDs->getCount()) return;
  // A record that is not cached needs nothing, since its next read goes to the database anyway.
  if (CacheLocate((*FIDs)[size_t(i)])) {
    FRecordCache->Delete();
    Resync(Data::Db::TResyncModes());
  }
}

void TDB_VirtualQuery::RefreshCurrRec() {
  if (!Active()) return;
  // Brings the internal position to the active row first, because RefreshRecord acts on
  // CurrentRecord.
  UpdateCursorPos();
  RefreshRecord();
}

void TDB_VirtualQuery::RefreshRecordOf(int64_t id, EUpdateStatus status) {
  switch (status) {
    case usModified:
      // Dropping the cached copy is enough; the next read fetches the changed record.
      CacheDelete(id);
      break;
    case usInserted:
      // The new ID goes to the end whatever the sort order, so the list no longer counts as loaded
      // by the statement.
      FIDs->Add(id);
      fIDsAsLoaded = false;
      break;
    case usDeleted: {
      const int i = FIDs->FirstIndexOf(id);
      // An ID that is not in the list ends the call here, without a resync.
      if (i < 0) return;
      FIDs->erase(FIDs->begin() + i);
      CacheDelete(id);
      break;
    }
    default:
      return;
  }
  if (Active()) Resync(Data::Db::TResyncModes());
}

// ---------------------------------------------------------------------------
// Master-detail link.
bool TDB_VirtualQuery::HasMasterDetailLink() const {
  TDataSource* source = MasterSource();
  return source && source->DataSet() && MasterLinkEnabled() && !MasterFields.IsEmpty() && !DetailFields.IsEmpty();
}

// Gives an unassigned Variant when there is no link, the master is closed or the field is not
// found.
Variant TDB_VirtualQuery::GetMasterKey() const {
  if (!HasMasterDetailLink()) return Variant();
  TDataSet* master = MasterSource()->DataSet();
  if (!master->Active()) return Variant();
  TField* f = master->FindField(MasterFields);
  return f ? f->AsVariant() : Variant();
}

void TDB_VirtualQuery::Resync(Data::Db::TResyncModes mode) {
  if (Active() && HasMasterDetailLink()) {
    const Variant key = GetMasterKey();
    // The IDs are read again just when the master key differs from the one they were loaded for.
    // It happens before the inherited call so that this works on the new list.
    if (System::VarCompareValue(key, FMasterKey) != System::vrEqual) RefreshInternalData();
  }
  Data::Db::TCustomVirtualDataSet::Resync(mode);
}

void TDB_VirtualQuery::MasterChanged() {
  // A pending edit is settled first, while the list it belongs to is still loaded; Resync may then
  // replace the list, and First moves to its start.
  CheckBrowseMode();
  Resync(Data::Db::TResyncModes());
  First();
}

bool TDB_VirtualQuery::GetRoFieldInfoOf(const UnicodeString& name, CFieldInfo& info) {
  TField* f = FindField(name);
  if (!f) {
    // Cleared so that the caller does not go on with details of a field asked for earlier.
    info.Clear();
    return false;
  }
  if (OnGetRoFieldInfo) OnGetRoFieldInfo(FClassNo, f, info);
  else info.Assign(f);
  return true;
}

}  // namespace DB
