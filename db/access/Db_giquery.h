// The forwarding half of the query interface, written once for both query components:
// every operation goes to the component of the same kind, except the six of fetch progress,
// wait cursor and fetch counts, which the concrete interfaces give.
#pragma once

#include <type_traits>

#include "db/access/Db_iquery.h"
#include "db/access/Udac_dialect.h"
#include "db/datasets/Db_fieldutils.h"

namespace DB {

template <class T>
class GIQuery : public AIQuery {
  static constexpr bool kReal = std::is_same_v<T, TDB_RealQuery>;

 public:
  explicit GIQuery(T* query) : AIQuery(query), Query(query) {}
  // Leaves the registry when it is still this dataset's entry.
  ~GIQuery() override {
    if (Get(DataSet) == this) Register(DataSet, nullptr);
  }

  Uni::TUniConnection* getConnection() override {
    if constexpr (kReal)
      return Query->Connection();
    else
      return Query->getConnection();
  }
  Uni::TUniConnection* getIB_Connection() override { return getConnection(); }
  // Firebird without a connection.
  ESqlDialectTag getSqlDialectTag() override {
    Uni::TUniConnection* connection = getConnection();
    return connection ? UDAC::GetSqlDialectTag(connection) : sdFirebird;
  }
  UnicodeString getDatabaseName() override { return Query->getDatabaseName(); }
  ASQLSelectBuilder* getSQLBuilder() override { return Query->getSQLBuilder(); }
  TStrings* getSQL() override {
    if constexpr (kReal)
      return Query->SQL();
    else
      return Query->getSQL();
  }
  TStrings* getSQLInsert() override {
    if constexpr (kReal)
      return Query->SQLInsert();
    else
      return Query->getSQLInsert();
  }
  TStrings* getSQLDelete() override {
    if constexpr (kReal)
      return Query->SQLDelete();
    else
      return Query->getSQLDelete();
  }
  TStrings* getSQLUpdate() override {
    if constexpr (kReal)
      return Query->SQLUpdate();
    else
      return Query->getSQLUpdate();
  }
  TStrings* getSQLRefresh() override {
    if constexpr (kReal)
      return Query->SQLRefresh();
    else
      return Query->getSQLRefresh();
  }
  Data::Db::TFields* getFields() override { return Query->Fields(); }
  bool getReadOnly() override { return Query->ReadOnly(); }
  void setReadOnly(bool value) override { Query->SetReadOnly(value); }
  TDataSource* getMasterSource() override { return Query->MasterSource(); }
  void setMasterSource(TDataSource* source) override { Query->SetMasterSource(source); }
  UnicodeString getMasterFields() override {
    if constexpr (kReal)
      return Query->MasterFields();
    else
      return Query->MasterFields;
  }
  void setMasterFields(const UnicodeString& fields) override {
    if constexpr (kReal)
      Query->SetMasterFields(fields);
    else
      Query->MasterFields = fields;
  }
  UnicodeString getDetailFields() override {
    if constexpr (kReal)
      return Query->DetailFields();
    else
      return Query->DetailFields;
  }
  void setDetailFields(const UnicodeString& fields) override {
    if constexpr (kReal)
      Query->SetDetailFields(fields);
    else
      Query->DetailFields = fields;
  }
  RO::ADatabase* getRoDB() override { return Query->getRoDB(); }
  void setRoDB(RO::ADatabase* db) override { Query->setRoDB(db); }
  int getClassNo() override { return Query->getClassNo(); }
  void setClassNo(int classNo) override { Query->setClassNo(classNo); }
  UnicodeString getDisplayLabel() override { return Query->getDisplayLabel(); }
  void setDisplayLabel(const UnicodeString& label) override { Query->setDisplayLabel(label); }
  UnicodeString getScriptVarName() override { return Query->ScriptVarName; }
  UnicodeString getOldScriptVarName() override { return Query->OldScriptVarName; }
  int64_t getCurrRecID() override { return Query->getCurrRecID(); }
  bool getCachedUpdates() override { return false; }
  bool GetUpdatesPending() override { return false; }

#define QX_GIQUERY_HANDLER(Name)                                 \
  TDataSetNotifyEvent get##Name() override { return Query->Name; } \
  void set##Name(TDataSetNotifyEvent ev) override { Query->Name = ev; }
  QX_GIQUERY_HANDLER(OnBeforeInsert)
  QX_GIQUERY_HANDLER(OnAfterInsert)
  QX_GIQUERY_HANDLER(OnBeforeEdit)
  QX_GIQUERY_HANDLER(OnAfterEdit)
  QX_GIQUERY_HANDLER(OnBeforePost)
  QX_GIQUERY_HANDLER(OnAfterPost)
  QX_GIQUERY_HANDLER(OnBeforeCancel)
  QX_GIQUERY_HANDLER(OnAfterCancel)
  QX_GIQUERY_HANDLER(OnBeforeDelete)
  QX_GIQUERY_HANDLER(OnAfterDelete)
  QX_GIQUERY_HANDLER(OnExtraEvent1)
  QX_GIQUERY_HANDLER(OnExtraEvent2)
#undef QX_GIQUERY_HANDLER
  TIQueryHasPrivilegeEvent getOnHasPrivilege() override { return Query->OnHasPrivilege; }
  void setOnHasPrivilege(TIQueryHasPrivilegeEvent ev) override { Query->OnHasPrivilege = ev; }
  TIQueryCheckPrivilegeEvent getOnCheckPrivilege() override { return Query->OnCheckPrivilege; }
  void setOnCheckPrivilege(TIQueryCheckPrivilegeEvent ev) override { Query->OnCheckPrivilege = ev; }

  // Whether a filter was set.
  bool ClearFilter(bool keepPosition) override {
    if constexpr (kReal) {
      return Query->ClearFilter(keepPosition);
    } else {
      const bool had = !Query->getSQL_Filter().IsEmpty() || !Query->getSQL_PrimaryFilter1().IsEmpty() ||
                       !Query->getSQL_PrimaryFilter2().IsEmpty();
      Query->ClearFilter(keepPosition);
      return had;
    }
  }
  UnicodeString GetSelectFilter() override { return Query->GetSelectFilter(); }
  UnicodeString GetSelectFilter2() override { return Query->GetSelectFilter2(); }
  UnicodeString GetCurrRecFilter() override { return Query->GetCurrRecFilter(); }
  UnicodeString GetSorting() override { return Query->GetSorting(); }
  UnicodeString GetQuery2() override { return Query->GetQuery2(); }
  bool GetRoFieldInfoOf(const UnicodeString& fieldName, CFieldInfo& info) override {
    return Query->GetRoFieldInfoOf(fieldName, info);
  }
  void BeginSQLChange() override { Query->BeginSQLChange(); }
  bool EndSQLChange(bool keepPosition) override { return Query->EndSQLChange(keepPosition); }
  bool IsModifiable() override { return Query->IsModifiable(); }
  bool IsModifying() override { return Query->IsModifying(); }
  bool IsSQLBuilderUsed() override { return Query->IsSQLBuilderUsed(); }
  void DoSetSorting(const UnicodeString&, bool, bool) override {}
  bool LocateEx(const UnicodeString& keyFields, const Variant& keyValues) override {
    return Query->LocateEx(keyFields, keyValues);
  }
  bool LocateID(int64_t id) override { return Query->LocateID(id); }
  Variant Lookup(const UnicodeString& keyFields, const Variant& keyValues,
                 const UnicodeString& resultFields) override {
    return Query->Lookup(keyFields, keyValues, resultFields);
  }
  int GetRecordCount() override { return Query->RecordCount(); }
  void CountRecords(int& fetched, int& total) override { Query->CountRecords(fetched, total); }
  int CountRecords() override {
    if constexpr (kReal)
      return Query->CountRecords();
    else
      return Query->RecordCount();
  }
  bool RecordExists(int64_t id) override { return Query->RecordExists(id); }
  void ClearRecordCache() override {}
  void RefreshCurrRec() override { Query->RefreshCurrRec(); }
  void RefreshRecord() override { Query->RefreshRecord(); }
  bool RefreshRecordOf(int64_t, EUpdateStatus) override { return false; }
  void ApplyUpdates() override {}
  void CommitUpdates() override {}
  void CancelUpdates() override {}
  bool HasPrivilege(int kind) override {
    bool result = true;
    if (Query->OnHasPrivilege) Query->OnHasPrivilege(DataSet, kind, result);
    return result;
  }
  void CheckPrivilege(int kind) override {
    if (Query->OnCheckPrivilege) Query->OnCheckPrivilege(DataSet, kind);
  }

  // The query component; not owned.
  T* Query = nullptr;
};

}  // namespace DB
