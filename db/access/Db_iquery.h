// The common interface of the library's query components: filters, dialogs and the select
// builder reach a query through it without knowing its kind. Each query component registers
// its interface object for its dataset.
#pragma once

#include <cstdint>

#include "db/access/Udac_dialect.h"
#include "platform/data/Data_db.h"
#include "platform/data/Data_uni.h"
#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_strings.h"

namespace Data::Db {
class TFields;
}
namespace Vcl::Dbgrids {
class TDBGrid;
}
namespace RO {
class ADatabase;
}

namespace DB {

class ASQLSelectBuilder;
class TDB_RealQuery;
class TDB_VirtualQuery;
struct CFieldInfo;

// How a record changed elsewhere (RefreshRecordOf).
enum EUpdateStatus { usNone = 0, usModified = 1, usInserted = 2, usDeleted = 3 };

// Sender, privilege kind and the answer (arrives true).
using TIQueryHasPrivilegeEvent = System::TClosure<void(Data::Db::TDataSet* sender, int kind, bool& result)>;
// Sender and privilege kind.
using TIQueryCheckPrivilegeEvent = System::TClosure<void(Data::Db::TDataSet* sender, int kind)>;

class AIQuery {
 public:
  using UnicodeString = System::UnicodeString;
  using TDataSet = Data::Db::TDataSet;
  using TStrings = System::Classes::TStrings;
  using TDataSource = Data::Db::TDataSource;
  using TDataSetNotifyEvent = Data::Db::TDataSetNotifyEvent;
  using Variant = System::Variant;

  // Over no query component (interfaces made by hand, such as test doubles).
  AIQuery() = default;
  explicit AIQuery(TDB_RealQuery* query);
  explicit AIQuery(TDB_VirtualQuery* query);
  AIQuery(const AIQuery&) = delete;
  AIQuery& operator=(const AIQuery&) = delete;

  virtual ~AIQuery();
  virtual Uni::TUniConnection* getConnection() = 0;
  virtual Uni::TUniConnection* getIB_Connection() = 0;
  virtual ESqlDialectTag getSqlDialectTag() = 0;
  virtual UnicodeString getDatabaseName() = 0;
  virtual ASQLSelectBuilder* getSQLBuilder() = 0;
  virtual TStrings* getSQL() = 0;
  virtual TStrings* getSQLInsert() = 0;
  virtual TStrings* getSQLDelete() = 0;
  virtual TStrings* getSQLUpdate() = 0;
  virtual TStrings* getSQLRefresh() = 0;
  virtual Data::Db::TFields* getFields() = 0;
  virtual bool getReadOnly() = 0;
  virtual void setReadOnly(bool value) = 0;
  virtual TDataSource* getMasterSource() = 0;
  virtual void setMasterSource(TDataSource* source) = 0;
  virtual UnicodeString getMasterFields() = 0;
  virtual void setMasterFields(const UnicodeString& fields) = 0;
  virtual UnicodeString getDetailFields() = 0;
  virtual void setDetailFields(const UnicodeString& fields) = 0;
  virtual bool getShowFetchProgressDialog() = 0;
  virtual void setShowFetchProgressDialog(bool value) = 0;
  virtual bool getShowSQLWaitCursor() = 0;
  virtual void setShowSQLWaitCursor(bool value) = 0;
  virtual RO::ADatabase* getRoDB() = 0;
  virtual void setRoDB(RO::ADatabase* db) = 0;
  virtual int getClassNo() = 0;
  virtual void setClassNo(int classNo) = 0;
  virtual UnicodeString getDisplayLabel() = 0;
  virtual void setDisplayLabel(const UnicodeString& label) = 0;
  virtual UnicodeString getScriptVarName() = 0;
  virtual UnicodeString getOldScriptVarName() = 0;
  virtual int64_t getCurrRecID() = 0;
  virtual bool getFetchCanceled() = 0;
  virtual int getFetchedRecordCount() = 0;
  virtual bool getCachedUpdates() = 0;
  virtual bool GetUpdatesPending() = 0;
  virtual TDataSetNotifyEvent getOnBeforeInsert() = 0;
  virtual TDataSetNotifyEvent getOnAfterInsert() = 0;
  virtual TDataSetNotifyEvent getOnBeforeEdit() = 0;
  virtual TDataSetNotifyEvent getOnAfterEdit() = 0;
  virtual TDataSetNotifyEvent getOnBeforePost() = 0;
  virtual TDataSetNotifyEvent getOnAfterPost() = 0;
  virtual TDataSetNotifyEvent getOnBeforeCancel() = 0;
  virtual TDataSetNotifyEvent getOnAfterCancel() = 0;
  virtual TDataSetNotifyEvent getOnBeforeDelete() = 0;
  virtual TDataSetNotifyEvent getOnAfterDelete() = 0;
  virtual void setOnBeforeInsert(TDataSetNotifyEvent ev) = 0;
  virtual void setOnAfterInsert(TDataSetNotifyEvent ev) = 0;
  virtual void setOnBeforeEdit(TDataSetNotifyEvent ev) = 0;
  virtual void setOnAfterEdit(TDataSetNotifyEvent ev) = 0;
  virtual void setOnBeforePost(TDataSetNotifyEvent ev) = 0;
  virtual void setOnAfterPost(TDataSetNotifyEvent ev) = 0;
  virtual void setOnBeforeCancel(TDataSetNotifyEvent ev) = 0;
  virtual void setOnAfterCancel(TDataSetNotifyEvent ev) = 0;
  virtual void setOnBeforeDelete(TDataSetNotifyEvent ev) = 0;
  virtual void setOnAfterDelete(TDataSetNotifyEvent ev) = 0;
  virtual TDataSetNotifyEvent getOnExtraEvent1() = 0;
  virtual TDataSetNotifyEvent getOnExtraEvent2() = 0;
  virtual void setOnExtraEvent1(TDataSetNotifyEvent ev) = 0;
  virtual void setOnExtraEvent2(TDataSetNotifyEvent ev) = 0;
  virtual TIQueryHasPrivilegeEvent getOnHasPrivilege() = 0;
  virtual void setOnHasPrivilege(TIQueryHasPrivilegeEvent ev) = 0;
  virtual TIQueryCheckPrivilegeEvent getOnCheckPrivilege() = 0;
  virtual void setOnCheckPrivilege(TIQueryCheckPrivilegeEvent ev) = 0;
  virtual bool IsVirtual();
  virtual bool ClearFilter(bool keepPosition) = 0;
  virtual UnicodeString GetSelectFilter() = 0;
  // The WHERE text with the master link resolved to the master's value.
  virtual UnicodeString GetSelectFilter2() = 0;
  // Key field, " = " and the current record's value; empty when the key is null.
  virtual UnicodeString GetCurrRecFilter() = 0;
  virtual UnicodeString GetSorting() = 0;
  // The SQL text with the current parameter values written in.
  virtual UnicodeString GetQuery2() = 0;
  virtual bool GetRoFieldInfoOf(const UnicodeString& fieldName, CFieldInfo& info) = 0;
  virtual void BeginSQLChange() = 0;
  virtual bool EndSQLChange(bool keepPosition) = 0;
  virtual bool IsModifiable() = 0;
  virtual bool IsModifying() = 0;
  virtual bool IsSQLBuilderUsed() = 0;
  // Changes nothing; SetSorting sorts.
  virtual void DoSetSorting(const UnicodeString& field, bool descending, bool keepPosition) = 0;
  virtual bool LocateEx(const UnicodeString& keyFields, const Variant& keyValues) = 0;
  // Moves to the record of that ID; false (and no move) when there is none.
  virtual bool LocateID(int64_t id) = 0;
  virtual Variant Lookup(const UnicodeString& keyFields, const Variant& keyValues,
                         const UnicodeString& resultFields) = 0;
  virtual int GetRecordCount() = 0;
  virtual void CountRecords(int& fetched, int& total) = 0;
  virtual int CountRecords() = 0;
  virtual bool RecordExists(int64_t id) = 0;
  virtual void ClearRecordCache() = 0;
  virtual void RefreshCurrRec() = 0;
  virtual void RefreshRecord() = 0;
  // Re-reads or drops one cached record; false when the query keeps no record cache.
  virtual bool RefreshRecordOf(int64_t id, EUpdateStatus status) = 0;
  virtual void ApplyUpdates() = 0;
  virtual void CommitUpdates() = 0;
  virtual void CancelUpdates() = 0;
  // True unless OnHasPrivilege clears the answer.
  virtual bool HasPrivilege(int kind) = 0;
  // OnCheckPrivilege when set (it raises a refusal); else nothing.
  virtual void CheckPrivilege(int kind) = 0;

  // ---- built on the operations above and the select builder
  // The SQL table of the real or virtual query; empty over neither.
  UnicodeString getSQL_Table() const;
  UnicodeString getSQL_SelectFilter() const;
  UnicodeString getSQL_SelectGrouping() const;
  UnicodeString getSQL_SelectSorting() const;
  // 0: no limit.
  int getSQL_RowCountLimit() const;
  // This query's filter, and the given one, as a filter of the table: wrapped in a key
  // subselect of the query's table when that table is another (case-sensitive).
  UnicodeString GetTableFilter(const UnicodeString& tableName, const UnicodeString& filter) const;
  UnicodeString GetFirebirdSelectLimit() const;
  UnicodeString GetMsSqlServerSelectLimit() const;
  // LocateEx; when it fails, again with the filter cleared.
  bool ForceLocate(const UnicodeString& keyFields, const Variant& keyValues);
  // Re-opens on the one record (primary filter 1 "key=id"); whether it is now current.
  bool WhereID(int64_t id);
  // False (after a message box) when the record has gone.
  bool MessageBoxIfRecordNotExists(int64_t id) const;
  // Raises XDB when the record has gone.
  bool ThrowExceptionIfRecordNotExists(int64_t id) const;
  // The records the current user may update; empty: every record.
  UnicodeString GetUpdatePrivilegeFilter() const;
  // The exact complement of GetUpdatePrivilegeFilter (nulls included); empty with it.
  UnicodeString GetUpdatePrivilegeInverseFilter() const;
  bool HasCurRecordBeenInsertedAndNotReplicated() const;
  // Refuses (UR::XPrivilege) to delete a replicated record without the replication right.
  void CheckReplicationPrivilegeDeleteRecord() const;
  void SetSorting(const UnicodeString& fieldName, bool descending, bool keepPosition);
  UnicodeString GetPrimaryKeyFieldName() const;

  // "RealQuery" or "VirtualQuery".
  UnicodeString Kind;
  // The query component's dataset; not owned.
  TDataSet* DataSet = nullptr;
  // The one set of the two; not owned.
  TDB_RealQuery* RealQuery = nullptr;
  TDB_VirtualQuery* VirtualQuery = nullptr;

  // The object registered for the dataset (null removes the entry).
  static void Register(TDataSet* dataSet, AIQuery* query);
  // The interface of a real or virtual query (or a descendant); null for any other dataset.
  static AIQuery* Get(TDataSet* dataSet);
  // Get of the dataset behind the grid's data source; null when any link is missing.
  static AIQuery* Get(Vcl::Dbgrids::TDBGrid* grid);
  // Keeps the cached interface while it belongs to the dataset; else Get of the dataset.
  static void Get(AIQuery*& cache, TDataSet* dataSet);
  class CIRealQuery;
  static AIQuery* Create(TDB_RealQuery* query);
  class CIVirtualQuery;
  static AIQuery* Create(TDB_VirtualQuery* query);

 private:
  ASQLSelectBuilder* Builder() const;
  // The first field, else the builder's primary key; EDatabaseError when there is neither.
  UnicodeString KeyFieldName() const;
  // The AIQuery's virtual operations are not const; the const operations call them.
  AIQuery* Self() const { return const_cast<AIQuery*>(this); }
};

}  // namespace DB
