#include "db/datasets/Db_realquery.h"

#include "db/access/Db_irealquery.h"
#include "db/access/Udac_sql.h"
#include "db/datasets/Db_datasetlist.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_fieldclasses.h"
#include "db/datasets/Db_palette.h"
#include "db/datasets/Db_recordid.h"
#include "db/filter/Db_filterprotector.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/rtl/Rtl_strutils.h"

namespace DB {

using Data::Db::TField;
using System::UnicodeString;

void TDB_RealQuery::Publish(System::Typinfo::TPublisher<TDB_RealQuery>& p) {
  p.Prop(u"Priority", &TDB_RealQuery::getPriority, &TDB_RealQuery::setPriority).Default(0);
  p.Prop(u"ScriptVarName", &TDB_RealQuery::getScriptVarName, &TDB_RealQuery::setScriptVarName);
  p.Prop(u"OldScriptVarName", &TDB_RealQuery::getOldScriptVarName, &TDB_RealQuery::setOldScriptVarName);
}

TDB_RealQuery::TDB_RealQuery(TComponent* owner) : UDAC::TDB_Query(owner) {
  FIQuery = AIQuery::Create(this);
  FSQLBuilder->SetOnSQLChange(TSQLChangeEvent(this, &TDB_RealQuery::DoSQLChange));
}

TDB_RealQuery::~TDB_RealQuery() {
  AIQuery::Register(this, nullptr);
  delete FIQuery;
  FIQuery = nullptr;
}

// ---------------------------------------------------------------------------
// Keys and IDs.
TField* TDB_RealQuery::KeyField() {
  TField* first = FieldCount() > 0 ? Fields(0) : nullptr;
  if (first && first->IsIndexField()) return first;
  return FieldByName(KeyFields());
}

UnicodeString TDB_RealQuery::GetCurrRecFilter() {
  if (FieldCount() == 0) return UnicodeString();
  TField* key = Fields(0);
  if (!key->IsIndexField() && !KeyFields().IsEmpty()) key = FieldByName(KeyFields());
  if (key->IsNull()) return UnicodeString();
  return key->FieldName() + u" = " + UDAC::SqlLiteralOf(key);
}

int64_t TDB_RealQuery::getCurrRecID() {
  if (FieldCount() == 0) return 0;
  return GetID(KeyField());
}

UnicodeString TDB_RealQuery::getDisplayLabel() const { return FDisplayLabel.IsEmpty() ? Name() : FDisplayLabel; }

bool TDB_RealQuery::GetRoFieldInfoOf(const UnicodeString& name, CFieldInfo& info) {
  TField* field = FindField(name);
  if (!field) {
    info.Clear();
    return false;
  }
  if (OnGetRoFieldInfo)
    OnGetRoFieldInfo(FClassNo, field, info);
  else
    info.Assign(field);
  return true;
}

bool TDB_RealQuery::DupRecord() { return DB::DupRecord(this); }

bool TDB_RealQuery::RecordExists(int64_t id) {
  CSQLSelectBuilder builder(static_cast<Data::Db::TDataSet*>(this));
  builder.Assign(*FSQLBuilder, false);
  builder.ClearFilterAndSorting(false);
  const UnicodeString key = Fields(0)->FieldName();
  System::Classes::TStringList select;
  select.Add(key);
  builder.BeginSQLChange();
  builder.setSQL_Select(&select);
  builder.setSQL_Filter(key + u"=" + System::Sysutils::IntToStr(static_cast<long long>(id)));
  builder.setSQL_Filtered(true);
  builder.EndSQLChange(false);
  UDAC::CCursor cursor(Connection());
  return cursor.OpenSQL(builder.GenSQL());
}

bool TDB_RealQuery::LocateEx(const UnicodeString& keyFields, const Variant& values) {
  return Locate(keyFields, values, TLocateOptions());
}

bool TDB_RealQuery::LocateID(int64_t id) {
  return LocateEx(KeyField()->FieldName(), Variant(static_cast<long long>(id)));
}

void TDB_RealQuery::GetDetails(CDataSetList& list) { list.SetDetailDataSetsOf(this); }

void TDB_RealQuery::GetPriorityDetails(CDataSetList& list) { list.SetPriorityDetailQueriesOf(this); }

bool TDB_RealQuery::ForceLocate(const UnicodeString& keyFields, const Variant& values, TLocateOptions options) {
  bool found = Locate(keyFields, values, options);
  if (found || FetchCanceled) return found;
  Refresh();
  found = Locate(keyFields, values, options);
  if (found || FetchCanceled) return found;
  if (GetSelectFilter().IsEmpty()) return false;
  CFilterProtector protector(this);
  ClearFilter(false);
  found = Locate(keyFields, values, options);
  if (found)
    protector.Clear();
  else
    protector.Apply();
  return found;
}

UnicodeString TDB_RealQuery::GetPrimaryKeyFieldName() {
  ASQLSelectBuilder* builder = FIQuery ? FIQuery->getSQLBuilder() : nullptr;
  return builder ? builder->PrimaryKeyFieldName() : UnicodeString();
}

void TDB_RealQuery::DoSQLChange(ASQLSelectBuilder* builder, TStrings* sql, bool keepRecord) {
  const int64_t id = keepRecord && Active() ? getCurrRecID() : 0;
  TDB_Query::DoSQLChange(builder, sql, false);
  if (keepRecord && id != 0 && Active() && FieldCount() > 0)
    LocateEx(KeyField()->FieldName(), Variant(static_cast<long long>(id)));
}

// ---------------------------------------------------------------------------
// Record events: the dataset's own first, then the extra handler.
void TDB_RealQuery::DoAfterCancel() {
  TDB_Query::DoAfterCancel();
  FireExtra(OnAfterCancel);
}
void TDB_RealQuery::DoAfterDelete() {
  TDB_Query::DoAfterDelete();
  FireExtra(OnAfterDelete);
}
void TDB_RealQuery::DoAfterEdit() {
  TDB_Query::DoAfterEdit();
  FireExtra(OnAfterEdit);
}
void TDB_RealQuery::DoAfterInsert() {
  TDB_Query::DoAfterInsert();
  FireExtra(OnAfterInsert);
}
void TDB_RealQuery::DoAfterPost() {
  TDB_Query::DoAfterPost();
  FireExtra(OnAfterPost);
}
void TDB_RealQuery::DoBeforeCancel() {
  TDB_Query::DoBeforeCancel();
  FireExtra(OnBeforeCancel);
}
void TDB_RealQuery::DoBeforeDelete() {
  TDB_Query::DoBeforeDelete();
  FireExtra(OnBeforeDelete);
}
void TDB_RealQuery::DoBeforeEdit() {
  TDB_Query::DoBeforeEdit();
  FireExtra(OnBeforeEdit);
}
void TDB_RealQuery::DoBeforeInsert() {
  TDB_Query::DoBeforeInsert();
  FireExtra(OnBeforeInsert);
}
void TDB_RealQuery::DoBeforePost() {
  TDB_Query::DoBeforePost();
  FireExtra(OnBeforePost);
}

// ---------------------------------------------------------------------------
// Field classes.
System::TMetaClass* TDB_RealQuery::GetFieldClass(TFieldType type) {
  if (type == Data::Db::ftLargeint) return TLargeintFieldEx::StaticClass();
  return TDB_Query::GetFieldClass(type);
}

System::TMetaClass* TDB_RealQuery::GetFieldClass(TFieldDef* def) {
  if (def->DataType == Data::Db::ftLargeint) return TLargeintFieldEx::StaticClass();
  return TDB_Query::GetFieldClass(def);
}

System::TMetaClass* TDB_RealQuery::GetFieldClass(TFieldType type, int dataType) {
  if (type == Data::Db::ftLargeint) return TLargeintFieldEx::StaticClass();
  // A blob that holds text is read as text; binary blobs stay blobs.
  if (type == Data::Db::ftBlob && (dataType == int(Data::Db::ftMemo) || dataType == int(Data::Db::ftWideMemo)))
    return Data::Db::TMemoField::StaticClass();
  return TDB_Query::GetFieldClass(type, dataType);
}

}  // namespace DB

namespace Db_realquery {

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  DB::RegisterOnPalette(u"TVR_DB", u"DB::TDB_RealQuery Error: ", [] {
    System::Classes::RegisterComponents(u"TVR_DB", {DB::TDB_RealQuery::StaticClass()});
    System::Classes::RegisterClasses(
        {TLargeintFieldEx::StaticClass(), TCurrencyFieldEx::StaticClass(), TKeyField::StaticClass()});
  });
}

namespace {
[[maybe_unused]] const bool registered = (Register(), true);
}  // namespace

}  // namespace Db_realquery
