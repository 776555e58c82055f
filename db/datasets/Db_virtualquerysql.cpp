// The statement properties of the virtual query, its reaction to a changed statement,
// filters and sorting, the events and the writing of records through prepared commands.
#include <algorithm>

#include "db/access/Db_iquery.h"
#include "db/access/Udac_dialect.h"
#include "db/access/Udac_sql.h"
#include "db/datasets/Db_conflictinfo.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_virtualquery.h"
#include "io/Btl_ci18n.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/win/Win_messagebox.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using System::Classes::TStringList;

// ---------------------------------------------------------------------------
// Publishing and registration.
void TDB_VirtualQuery::Publish(System::Typinfo::TPublisher<TDB_VirtualQuery>& p) {
  // Default only tells the streaming which value may be left out. It does not set the property, so
  // each default here has to match the value the object starts with, or a property left out would
  // load back differently.
  p.Prop(u"SQL_Table", &TDB_VirtualQuery::getSQL_Table, &TDB_VirtualQuery::setSQL_Table);
  p.Prop(u"SQL_TableExpr", &TDB_VirtualQuery::getSQL_TableExpr, &TDB_VirtualQuery::setSQL_TableExpr);
  p.Prop(u"SQL_Select", &TDB_VirtualQuery::getSQL_Select, &TDB_VirtualQuery::setSQL_Select);
  p.Prop(u"SQL_CalcFields", &TDB_VirtualQuery::getSQL_CalcFields, &TDB_VirtualQuery::setSQL_CalcFields);
  p.Prop(u"SQL_Distinct", &TDB_VirtualQuery::getSQL_Distinct, &TDB_VirtualQuery::setSQL_Distinct).Default(false);
  p.Prop(u"SQL_Filter", &TDB_VirtualQuery::getSQL_Filter, &TDB_VirtualQuery::setSQL_Filter);
  p.Prop(u"SQL_Filter2", &TDB_VirtualQuery::getSQL_Filter2, &TDB_VirtualQuery::setSQL_Filter2);
  p.Prop(u"SQL_Filtered", &TDB_VirtualQuery::getSQL_Filtered, &TDB_VirtualQuery::setSQL_Filtered).Default(false);
  p.Prop(u"SQL_PrimaryFilter", &TDB_VirtualQuery::getSQL_PrimaryFilter1, &TDB_VirtualQuery::setSQL_PrimaryFilter1);
  p.Prop(u"SQL_PrimaryFilter2", &TDB_VirtualQuery::getSQL_PrimaryFilter2,
         &TDB_VirtualQuery::setSQL_PrimaryFilter2);
  p.Prop(u"SQL_Grouping", &TDB_VirtualQuery::getSQL_Grouping, &TDB_VirtualQuery::setSQL_Grouping);
  p.Prop(u"SQL_Sorting", &TDB_VirtualQuery::getSQL_Sorting, &TDB_VirtualQuery::setSQL_Sorting);
  p.Prop(u"SQL_Sorted", &TDB_VirtualQuery::getSQL_Sorted, &TDB_VirtualQuery::setSQL_Sorted).Default(false);
  p.Prop(u"SQL_RowCountLimit", &TDB_VirtualQuery::getSQL_RowCountLimit, &TDB_VirtualQuery::setSQL_RowCountLimit)
      .Default(0);
  p.Prop(u"SQL_MasterLink", &TDB_VirtualQuery::getSQL_MasterLink, &TDB_VirtualQuery::setSQL_MasterLink);
  p.Prop(u"DatabaseName", &TDB_VirtualQuery::getDatabaseName, &TDB_VirtualQuery::setDatabaseName);
  p.Prop(u"Connection", &TDB_VirtualQuery::getConnection, &TDB_VirtualQuery::setConnection);
  // The statement text is not stored with the form. DoSQLChange generates it again from the
  // builder's parts.
  p.Prop(u"SQL", &TDB_VirtualQuery::getSQL, &TDB_VirtualQuery::setSQL).Stored(false);
  p.Prop(u"SQLInsert", &TDB_VirtualQuery::getSQLInsert, &TDB_VirtualQuery::setSQLInsert);
  p.Prop(u"SQLDelete", &TDB_VirtualQuery::getSQLDelete, &TDB_VirtualQuery::setSQLDelete);
  p.Prop(u"SQLUpdate", &TDB_VirtualQuery::getSQLUpdate, &TDB_VirtualQuery::setSQLUpdate);
  p.Prop(u"SQLRefresh", &TDB_VirtualQuery::getSQLRefresh, &TDB_VirtualQuery::setSQLRefresh);
  p.Prop(u"SQLLock", &TDB_VirtualQuery::getSQLLock, &TDB_VirtualQuery::setSQLLock);
  // InsertSQL, EditSQL and DeleteSQL are second names for SQLInsert, SQLUpdate and SQLDelete and
  // share their accessors. Stored(false) keeps the same text from being written twice.
  // IB_Connection stands beside Connection in the same way.
  p.Prop(u"InsertSQL", &TDB_VirtualQuery::getSQLInsert, &TDB_VirtualQuery::setSQLInsert).Stored(false);
  p.Prop(u"EditSQL", &TDB_VirtualQuery::getSQLUpdate, &TDB_VirtualQuery::setSQLUpdate).Stored(false);
  p.Prop(u"DeleteSQL", &TDB_VirtualQuery::getSQLDelete, &TDB_VirtualQuery::setSQLDelete).Stored(false);
  p.Prop(u"UpdatingTable", &TDB_VirtualQuery::getUpdatingTable, &TDB_VirtualQuery::setUpdatingTable);
  p.Prop(u"KeyFields", &TDB_VirtualQuery::getKeyFields, &TDB_VirtualQuery::setKeyField);
  p.Prop(u"FetchRows", &TDB_VirtualQuery::getFetchRows, &TDB_VirtualQuery::setFetchRows).Default(25);
  p.Prop(u"DMLRefresh", &TDB_VirtualQuery::getDMLRefresh, &TDB_VirtualQuery::setDMLRefresh).Default(false);
  p.Prop(u"Priority", &TDB_VirtualQuery::getPriority, &TDB_VirtualQuery::setPriority).Default(0);
  p.Prop(u"RecordCountAccurate", &TDB_VirtualQuery::getRecordCountAccurate,
         &TDB_VirtualQuery::setRecordCountAccurate)
      .Default(false)
      .Stored(false);
  p.Prop(u"IB_Connection", &TDB_VirtualQuery::getConnection, &TDB_VirtualQuery::setConnection).Stored(false);
  p.Prop(u"DataSource", &TDB_VirtualQuery::getDataSource, &TDB_VirtualQuery::setDataSource).Stored(false);
}

// ---------------------------------------------------------------------------
// Data-access properties.
UnicodeString TDB_VirtualQuery::getDatabaseName() const { return Query->getDatabaseName(); }
// These properties pass straight through to Query and no copy is kept here, so a value set on
// Query directly shows up at once.
void TDB_VirtualQuery::setDatabaseName(UnicodeString name) { Query->setDatabaseName(name); }
Uni::TUniConnection* TDB_VirtualQuery::getConnection() const { return Query->Connection(); }
void TDB_VirtualQuery::setConnection(Uni::TUniConnection* c) { Query->SetConnection(c); }
System::Classes::TStrings* TDB_VirtualQuery::getSQLInsert() const { return Query->SQLInsert(); }
System::Classes::TStrings* TDB_VirtualQuery::getSQLUpdate() const { return Query->SQLUpdate(); }
System::Classes::TStrings* TDB_VirtualQuery::getSQLDelete() const { return Query->SQLDelete(); }
System::Classes::TStrings* TDB_VirtualQuery::getSQLRefresh() const { return Query->SQLRefresh(); }
System::Classes::TStrings* TDB_VirtualQuery::getSQLLock() const { return Query->SQLLock(); }
void TDB_VirtualQuery::setSQLInsert(TStrings* v) { Query->SetSQLInsert(v); }
void TDB_VirtualQuery::setSQLUpdate(TStrings* v) { Query->SetSQLUpdate(v); }
void TDB_VirtualQuery::setSQLDelete(TStrings* v) { Query->SetSQLDelete(v); }
void TDB_VirtualQuery::setSQLRefresh(TStrings* v) { Query->SetSQLRefresh(v); }
void TDB_VirtualQuery::setSQLLock(TStrings* v) { Query->SetSQLLock(v); }
Uni::TLockMode TDB_VirtualQuery::getLockMode() const { return Query->LockMode(); }
void TDB_VirtualQuery::setLockMode(Uni::TLockMode v) { Query->SetLockMode(v); }
UnicodeString TDB_VirtualQuery::getUpdatingTable() const { return Query->UpdatingTable(); }
void TDB_VirtualQuery::setUpdatingTable(UnicodeString v) { Query->SetUpdatingTable(v); }
Uni::TUniDataSetOptions& TDB_VirtualQuery::getOptions() const { return Query->Options(); }
Uni::TMacros* TDB_VirtualQuery::getMacros() const { return Query->Macros(); }
Uni::TRefreshOptions TDB_VirtualQuery::getRefreshOptions() const { return Query->RefreshOptions(); }
void TDB_VirtualQuery::setRefreshOptions(Uni::TRefreshOptions v) { Query->SetRefreshOptions(v); }
bool TDB_VirtualQuery::getDMLRefresh() const { return Query->DMLRefresh(); }
void TDB_VirtualQuery::setDMLRefresh(bool v) { Query->SetDMLRefresh(v); }

UnicodeString TDB_VirtualQuery::GetPrimaryKeyFieldName() const {
  return FIQuery ? FSQLBuilder->PrimaryKeyFieldName() : UnicodeString();
}

// The key name is part of the text from GetCurQueryFilterExpression, so a new name needs a new
// batch statement, while an unchanged one returns early. The value is used as one column name,
// both in "key in (...)" and in FieldByName(getKeyFields()), so it has to name a single field.
void TDB_VirtualQuery::setKeyField(UnicodeString value) {
  if (value == Query->KeyFields()) return;
  Query->SetKeyFields(value);
  BuildBatchStatement();
}

// ---------------------------------------------------------------------------
// Statement changes.
UnicodeString TDB_VirtualQuery::GetCurQueryFilterExpression() const {
  // Builds one placeholder per record of a batch. With key ID and a batch size of 3 the result is
  // "ID in (:P0,:P1,:P2)". :P0 is written before the loop, so a batch size of 1 still gives a
  // valid list.
  UnicodeString text = getKeyFields() + u" in (:P0";
  const int n = BatchSize();
  for (int i = 1; i < n; ++i) text += u",:P" + System::Sysutils::IntToStr(i);
  return text + u")";
}

void TDB_VirtualQuery::DoSQLChange(ASQLSelectBuilder* builder, TStrings* sql, bool keepRecord) {
  (void)sql;
  // The ID is read before anything changes, because the position in the list may mean another
  // record once the statement is new. LocateID uses it below to find the record again.
  const int64_t id = getCurrRecID();
  DetailFields = builder->MasterLinkField();
  MasterFields = builder->MasterLinkMasterField();
  FSQL->SetText(builder->GenSQL());
  CConflictInfo::Get()->UpdateConflictFieldOf(this, builder->ConflictInfoIncluded());
  // The flag is read on both sides of BuildBatchStatement, since only the comparison shows whether
  // the rebuilt statement gained or lost the conflict information.
  const bool conflictBefore = Query->getSQLBuilder()->ConflictInfoIncluded();
  BuildBatchStatement();
  // With the conflict information added or removed, the rows have a different set of columns. The
  // prepared statement, the cached rows and the field positions all belong to the old set, so each
  // is renewed if it is in use.
  if (Query->getSQLBuilder()->ConflictInfoIncluded() != conflictBefore) {
    if (Query->Prepared()) {
      Query->Unprepare();
      Query->Prepare();
    }
    if (FRecordCache->Active()) FRecordCache->Clear();
    if (Active()) RebuildFieldPositions();
  }
  // A closed dataset needs only the new texts. There is no list to reload and no record to find.
  if (!Active()) return;
  // SetSorting has already turned the ID list round, so the new order is in place and a Resync
  // replaces the Refresh. The flag is cleared first so that it counts for this one change only.
  if (FSortingReversed) {
    FSortingReversed = false;
    UpdateCursorPos();
    Data::Db::TCustomVirtualDataSet::Resync(Data::Db::TResyncModes());
    // An index of -1 means that no target position was set, and the record is then looked up by ID
    // or the first one is taken.
    if (FIndexAfterReverse != -1 && !IsEmpty()) SetCurrentRecord(FIndexAfterReverse);
    else if (keepRecord) LocateID(id);
    else if (!IsEmpty()) First();
    FIndexAfterReverse = -1;
    return;
  }
  Refresh();
  if (keepRecord) LocateID(id);
  else if (!IsEmpty()) First();
}

UnicodeString TDB_VirtualQuery::GetSelectFilter() const { return FSQLBuilder->GetSelectFilter(); }

// Returns the filter with the master placeholder replaced by the current master value. For the
// filter "CUST=:ID", a master value of 7 gives "CUST=7" and a null gives "CUST IS NULL ", as a
// comparison with NULL by "=" is never true in SQL. That is why the null case replaces the equals
// sign as well.
UnicodeString TDB_VirtualQuery::GetSelectFilter2() const {
  UnicodeString text = GetSelectFilter();
  const UnicodeString master = FSQLBuilder->MasterLinkMasterField();
  if (FSQLBuilder->MasterLinkField().IsEmpty() || master.IsEmpty() || UDAC::FindWholeName(text, u":", master) == 0)
    return text;
  TDataSource* source = MasterSource();
  TDataSet* ds = source ? source->DataSet() : nullptr;
  // In dsSetKey the fields hold search values and not those of a record, so the master dataset is
  // passed over and FMasterKey is used instead.
  if (ds && ds->Active() && ds->State() != Data::Db::dsSetKey) {
    if (TField* f = ds->FindField(master)) {
      if (f->IsNull())
        UDAC::ReplaceWholeName(text, u"=:", master, u" IS NULL ");
      else
        UDAC::ReplaceWholeName(text, u":", master, UDAC::SqlLiteralOf(f));
    }
    return text;
  }
  // Empty and null differ here: an empty key means that none was given and leaves the placeholder
  // in the text, while a null key is a real value and becomes IS NULL.
  if (FMasterKey.IsEmpty()) return text;
  if (FMasterKey.IsNull())
    UDAC::ReplaceWholeName(text, u"=:", master, u" IS NULL ");
  else
    UDAC::ReplaceWholeName(text, u":", master, UDAC::SqlLiteralOf(FMasterKey));
  return text;
}

// Describes the current record by its first field, not by getKeyFields(). A first field ID with
// the value 42 gives a text like "ID = 42". A closed dataset, one without fields or a null value
// gives an empty text.
UnicodeString TDB_VirtualQuery::GetCurrRecFilter() const {
  if (!Active() || FieldCount() == 0) return UnicodeString();
  TField* f = Fields(0);
  if (f->IsNull()) return UnicodeString();
  return f->FieldName() + u" = " + UDAC::SqlLiteralOf(f);
}

// A sort text can be set while sorting is switched off. It stays in the builder, but callers get
// an empty text.
UnicodeString TDB_VirtualQuery::GetSorting() const {
  return FSQLBuilder->SQL_Sorted() ? FSQLBuilder->SQL_Sorting() : UnicodeString();
}

UnicodeString TDB_VirtualQuery::GetFirebirdSelectLimit() const { return FSQLBuilder->GetFirebirdSelectLimit(); }
UnicodeString TDB_VirtualQuery::GetMsSqlServerSelectLimit() const { return FSQLBuilder->GetMsSqlServerSelectLimit(); }

// The three filters change inside one Begin/End pair, so they count as a single change.
// EndSQLChange also runs when a setter throws, which keeps the pair balanced before the exception
// goes on.
void TDB_VirtualQuery::ClearFilter(bool keepRecord) {
  FSQLBuilder->BeginSQLChange();
  try {
    FSQLBuilder->setSQL_Filter(UnicodeString());
    FSQLBuilder->setSQL_PrimaryFilter1(UnicodeString());
    FSQLBuilder->setSQL_PrimaryFilter2(UnicodeString());
  } catch (...) {
    FSQLBuilder->EndSQLChange(keepRecord);
    throw;
  }
  FSQLBuilder->EndSQLChange(keepRecord);
}

void TDB_VirtualQuery::BeginSQLChange() { FSQLBuilder->BeginSQLChange(); }
bool TDB_VirtualQuery::EndSQLChange(bool keepRecord) { return FSQLBuilder->EndSQLChange(keepRecord); }
bool TDB_VirtualQuery::IsSQLBuilderUsed() const { return FSQLBuilder->IsUsed(); }

void TDB_VirtualQuery::SetSorting(const UnicodeString& field, bool descending, bool keepRecord) {
  // A pending edit is posted first, because the list may be reordered below and the edit belongs
  // to the current position.
  PostTable(this);
  const UnicodeString asc = field + u" asc", desc = field + u" desc";
  const UnicodeString& now = FSQLBuilder->SQL_Sorting();
  // A field name without a direction counts as ascending. Going from "NAME" or "NAME asc" to
  // descending is a reversal, and so is going from "NAME desc" to ascending. Asking for the order
  // already in use is not. This has to be worked out before the setter runs, since now refers to
  // the builder's own text.
  const bool reverses = descending ? (now == asc || now == field) : now == desc;
  // Only a list as the ID query gave it, in the builder's order, matches the reverse order.
  FSortingReversed = reverses && FSQLBuilder->SQL_Sorted() && fIDsAsLoaded && Active();
  if (FSortingReversed) {
    BTL::CHourGlassCursor wait(true);
    std::reverse(FIDs->begin(), FIDs->end());
    // The record's place is mirrored with the list: of 10 records, the one at index 2 moves to 10
    // - 2 - 1 = 7. Without keepRecord the target is 0, the new first record.
    FIndexAfterReverse = keepRecord ? RecordCount() - CurrentRecord() - 1 : 0;
  }
  FSQLBuilder->BeginSQLChange();
  try {
    FSQLBuilder->setSQL_Sorting(descending ? desc : asc);
    FSQLBuilder->setSQL_Sorted(true);
  } catch (...) {
    FSortingReversed = false;
    FSQLBuilder->EndSQLChange(keepRecord);
    throw;
  }
  // FSortingReversed must still be set when the change ends, because DoSQLChange reads it to
  // choose between the reversed list and a reload.
  if (!FSQLBuilder->EndSQLChange(keepRecord) && FSortingReversed) {
    // Nothing regenerated: the list goes back to the order it was in.
    std::reverse(FIDs->begin(), FIDs->end());
    FSortingReversed = false;
    FIndexAfterReverse = -1;
  }
}

// ---------------------------------------------------------------------------
// Events.
void TDB_VirtualQuery::Extra(const TDataSetNotifyEvent& ev) {
  // An event without a handler is skipped. The overrides below run the inherited step first and
  // then the additional event.
  if (ev) ev(this);
}

void TDB_VirtualQuery::DoBeforeInsert() {
  Data::Db::TCustomVirtualDataSet::DoBeforeInsert();
  Extra(OnBeforeInsert);
}

void TDB_VirtualQuery::DoAfterInsert() {
  // Emptied after an insert, a post and a delete, each time before the handlers run, so that they
  // do not meet entries made before the change.
  FNotFoundFilters->clear();
  if (OnInserted) OnInserted(this, this);
  Data::Db::TCustomVirtualDataSet::DoAfterInsert();
  for (int i = 0; i < FieldCount(); ++i) {
    TField* f = Fields(i);
    // Defaults come after OnInserted and the inherited step and fill only fields that are still
    // null, so values set by those handlers win. The expression is assigned as text and not
    // evaluated by the server. OnAfterInsert runs last and sees the completed record.
    if (f->IsNull() && !f->DefaultExpression().IsEmpty()) f->SetAsString(f->DefaultExpression());
  }
  Extra(OnAfterInsert);
}

void TDB_VirtualQuery::DoBeforeEdit() {
  Data::Db::TCustomVirtualDataSet::DoBeforeEdit();
  Extra(OnBeforeEdit);
}

void TDB_VirtualQuery::DoAfterEdit() {
  Data::Db::TCustomVirtualDataSet::DoAfterEdit();
  Extra(OnAfterEdit);
}

void TDB_VirtualQuery::DoBeforePost() {
  Data::Db::TCustomVirtualDataSet::DoBeforePost();
  Extra(OnBeforePost);
}

void TDB_VirtualQuery::DoAfterPost() {
  FNotFoundFilters->clear();
  Data::Db::TCustomVirtualDataSet::DoAfterPost();
  Extra(OnAfterPost);
}

void TDB_VirtualQuery::DoBeforeCancel() {
  Data::Db::TCustomVirtualDataSet::DoBeforeCancel();
  Extra(OnBeforeCancel);
}

void TDB_VirtualQuery::DoAfterCancel() {
  Data::Db::TCustomVirtualDataSet::DoAfterCancel();
  Extra(OnAfterCancel);
}

void TDB_VirtualQuery::DoBeforeDelete() {
  Data::Db::TCustomVirtualDataSet::DoBeforeDelete();
  Extra(OnBeforeDelete);
}

void TDB_VirtualQuery::DoAfterDelete() {
  FNotFoundFilters->clear();
  Data::Db::TCustomVirtualDataSet::DoAfterDelete();
  Extra(OnAfterDelete);
}

// ---------------------------------------------------------------------------
// Writing.
Uni::TUniSQL* TDB_VirtualQuery::CreateSqlCommand(TStrings* sql, UTL::CIntVector* paramFields) {
  // The unique_ptr destroys the command if an unknown field name or Prepare throws. After release
  // the caller owns it, and DoInsert, DoUpdate and DoDelete each hand it to a smart pointer.
  auto command = std::make_unique<Uni::TUniSQL>(nullptr);
  command->SetConnection(Query->Connection());
  command->SQL()->Assign(sql);
  // The list runs parallel to the parameters: entry i holds the field number for parameter i. It
  // is emptied first so that entries of an earlier command cannot shift the pairs.
  if (paramFields) paramFields->clear();
  Data::Db::TParams* params = command->Params();
  for (int i = 0; i < params->Count(); ++i) {
    Data::Db::TParam* p = params->Items(i);
    UnicodeString name = p->Name();
    // String positions start at 1, so "OLD_ID" is cut from position 5 and becomes "ID". Both the
    // old and the new value of a column therefore lead to the same field.
    if (name.SubString(1, 4) == u"OLD_") name = name.SubString(5, name.Length());
    TField* f = FieldByName(name);
    // SetParametersOf uses this number as an index into FAllFields, so FFieldIndexes and
    // FAllFields have to number the fields alike.
    if (paramFields) paramFields->Add(FFieldIndexes->IndexOf(f));
    // Direction, type and size are set before Prepare, so the statement is prepared with the types
    // of the fields and not with those of the first values.
    p->SetParamType(Data::Db::ptInput);
    p->SetDataType(f->DataType());
    p->SetSize(f->Size());
  }
  command->Prepare();
  return command.release();
}

void TDB_VirtualQuery::SetParametersOf(Uni::TUniSQL* command, const UTL::CIntVector* paramFields) {
  Data::Db::TParams* params = command->Params();
  // An "OLD_" parameter takes the value the record had before the edit: the cached row.
  const int index = CurrentRecord();
  // The range check stands before the list access, and CacheLocate comes last because it selects
  // the row that CacheValue reads below. Outside an edit, or without a cached row, an "OLD_"
  // parameter gets the current field value.
  const bool haveOld = State() == Data::Db::dsEdit && index >= 0 && index < FIDs->getCount() &&
                       CacheLocate((*FIDs)[size_t(index)]);
  for (int i = 0; i < params->Count() && i < int(paramFields->size()); ++i) {
    Data::Db::TParam* p = params->Items(i);
    TField* f = (*FAllFields)[unsigned((*paramFields)[unsigned(i)])];
    Variant value = f->AsVariant();
    // If a key is edited from 5 to 8, the parameter "ID" gets 8 and "OLD_ID" gets 5, so the
    // statement can find the row by its old key and write the new one.
    if (haveOld && p->Name().SubString(1, 4) == u"OLD_") value = CacheValue(f);
    if (value.IsNull() || value.IsEmpty()) {
      // A cleared parameter is sent as NULL. This also keeps a value from the previous run out of
      // a command that is used again.
      p->Clear();
    } else if (f->IsBlob()) {
      p->SetValue(Variant(f->AsBytes()));
    } else {
      p->SetValue(value);
    }
  }
}

void TDB_VirtualQuery::DoInsert() {
  // The command is built on first use from the statement text of that moment and kept, together
  // with its parameter map, for later inserts.
  if (!FInsertSQL) FInsertSQL.reset(CreateSqlCommand(getSQLInsert(), FInsertParamFields.get()));
  SetParametersOf(FInsertSQL.get(), FInsertParamFields.get());
  FInsertSQL->Execute();
}

bool TDB_VirtualQuery::DoUpdate() {
  // The record as listed: an edited key still finds its own row.
  const int index = CurrentRecord();
  const int64_t id = index >= 0 && index < FIDs->getCount() ? (*FIDs)[size_t(index)] : getCurrRecID();
  // An UPDATE that matches no row is not an error in SQL, so a record deleted by someone else
  // would go unnoticed. The separate query beforehand finds this out.
  if (RecordExists(id)) {
    if (!FUpdateSQL) FUpdateSQL.reset(CreateSqlCommand(getSQLUpdate(), FUpdateParamFields.get()));
    SetParametersOf(FUpdateSQL.get(), FUpdateParamFields.get());
    FUpdateSQL->Execute();
    return true;
  }
  // The missing record leaves both the cache and the ID list, so that the list does not go on
  // showing it. The false result tells DoPostData to drop the edit.
  CacheDelete(id);
  if (index >= 0 && index < FIDs->getCount()) FIDs->erase(FIDs->begin() + index);
  Ci18nRep::MessageBox1(u"ids_DB", u"kIDS_DatabaseError_Update_RecNotExist", MB_OK | MB_ICONERROR);
  return false;
}

void TDB_VirtualQuery::DoDelete(int64_t id) {
  // No parameter map is needed: the ID goes directly into the first parameter, so a delete
  // statement has to take the key there.
  if (!FDeleteSQL) FDeleteSQL.reset(CreateSqlCommand(getSQLDelete(), nullptr));
  if (FDeleteSQL->Params()->Count() > 0) SetID(FDeleteSQL->Params()->Items(0), id);
  FDeleteSQL->Execute();
  CacheDelete(id);
}

void TDB_VirtualQuery::DoPostData(int index) {
  // A handler takes over the whole post. The ID list and the cache are then not updated here
  // either.
  if (OnPostData()) {
    OnPostData()(this, index);
    return;
  }
  if (State() == Data::Db::dsInsert) {
    // The statement runs first, so if it fails, the cache and the list stay as they were.
    DoInsert();
    CacheCurRecord();
    TField* key = FieldByName(getKeyFields());
    // The position is limited to the list: with 10 entries, -1 inserts at 0 and 12 appends at 10.
    FIDs->insert(FIDs->begin() + std::clamp(index, 0, FIDs->getCount()), GetID(key));
    // The new ID stands where the user inserted it and not where the sorting would put it. The
    // reversed list would no longer match the reversed query, so SetSorting has to reload from now
    // on.
    fIDsAsLoaded = false;
  } else if (State() == Data::Db::dsEdit) {
    if (DoUpdate()) {
      // An edited key: the cached row and the list follow it.
      TField* key = FieldByName(getKeyFields());
      const int64_t newId = GetID(key);
      // If the key went from 5 to 8, the row cached under 5 is removed and the list entry becomes
      // 8. CacheCurRecord then stores the record as it now is.
      if (index >= 0 && index < FIDs->getCount() && (*FIDs)[size_t(index)] != newId) {
        CacheDelete((*FIDs)[size_t(index)]);
        (*FIDs)[size_t(index)] = newId;
      }
      CacheCurRecord();
      return;
    }
    // The record has gone: the edit is dropped and the post ends without a second message.
    SetState(Data::Db::dsBrowse);
    Data::Db::TCustomVirtualDataSet::Resync(Data::Db::TResyncModes());
    throw System::Sysutils::EAbort(u"Operation aborted");
  }
}

void TDB_VirtualQuery::DoDeleteRecord(int index) {
  if (OnDeleteRecord()) {
    OnDeleteRecord()(this, index);
    return;
  }
  // The database comes first: if the statement throws, the entry stays in the list. The index is
  // used unchecked, so the caller has to pass a valid position.
  DoDelete((*FIDs)[size_t(index)]);
  FIDs->erase(FIDs->begin() + index);
}

bool TDB_VirtualQuery::RecordExists(int64_t id) {
  // The question is put through a local builder, so FSQLBuilder keeps its own filter and sorting
  // and no statement change is triggered for the dataset.
  CSQLSelectBuilder exists(FSQLBuilder->getSqlDialectTag());
  exists.Assign(*FSQLBuilder, false);
  exists.ClearFilterAndSorting(false);
  // Only the key column is selected, as the answer depends on whether a row comes back and not on
  // its contents.
  TStringList select;
  select.Add(getKeyFields());
  exists.setSQL_Select(&select);
  exists.setSQL_SelectCalcFields(false);
  exists.setSQL_RowCountLimit(0);
  // For key ID and record 42 the filter reads like "ID=42", with IDToStr supplying the value.
  exists.setSQL_Filter(getKeyFields() + u"=" + IDToStr(id));
  exists.setSQL_Filtered(true);
  UDAC::CCursor cursor(Query->Connection());
  return cursor.OpenSQL(exists.GenSQL());
}

}  // namespace DB

namespace Db_virtualquery {
// An exception during registration is shown in a message box and goes no further, so it does not
// reach whoever loads the component.
void Register() {
  try {
    System::Classes::RegisterComponents(u"TVR_VTV", {DB::TDB_VirtualQuery::StaticClass()});
  } catch (const System::Sysutils::Exception& e) {
    const System::UnicodeString text = u"TDB_VirtualQuery Error: " + e.Message;
    MessageBoxW(nullptr, text.c_str(), u"TVR_VTV", MB_OK | MB_ICONERROR);
  }
}
}  // namespace Db_virtualquery
