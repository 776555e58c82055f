// The virtual query: a dataset over a select statement that reads only the record IDs of
// the result when it opens (the ID list) and fetches the rows by ID, a batch at a time, into
// an in-memory record cache as they are shown. The statement comes from the select builder;
// edited records are written back through prepared insert, update and delete commands.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Btl_str_cstringset.h"
#include "base/Utl_sv_intvector.h"
#include "db/access/Db_iquery.h"
#include "db/access/Db_sqlselectbuilder.h"
#include "db/access/Udac_query.h"
#include "db/datasets/Db_calclookup.h"
#include "db/datasets/Db_fieldlists.h"
#include "db/datasets/Db_fieldutils.h"
#include "db/datasets/Db_recordid.h"
#include "platform/data/Data_unisql.h"
#include "platform/data/Data_virtualdataset.h"
#include "platform/data/Data_virtualtable.h"
#include "platform/rtl/Rtl_typinfo.h"

namespace RO {
class ADatabase;
}

namespace DB {

class TDB_VirtualQuery;
// Sender and the dataset.
using TVirtualQueryInsertedEvent = System::TClosure<void(System::TObject* sender, Data::Db::TDataSet* dataSet)>;
// Class number, field and the information to fill.
using TRoFieldInfoEvent = System::TClosure<void(int classNo, Data::Db::TField* field, CFieldInfo& info)>;

class TDB_VirtualQuery : public Data::Db::TCustomVirtualDataSet {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_VirtualQuery, Data::Db::TCustomVirtualDataSet, "TDB_VirtualQuery")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;
  using TStrings = System::Classes::TStrings;
  using TStringList = System::Classes::TStringList;
  using TField = Data::Db::TField;
  using TDataSet = Data::Db::TDataSet;
  using TDataSource = Data::Db::TDataSource;
  using TLocateOptions = Data::Db::TLocateOptions;
  using TDataSetNotifyEvent = Data::Db::TDataSetNotifyEvent;

  explicit TDB_VirtualQuery(TComponent* owner);
  ~TDB_VirtualQuery() override;

  // ---- members the library reads directly
  UDAC::TDB_Query* Query = nullptr;  // owned; the batch query (forward only)
  TVirtualQueryInsertedEvent OnInserted;
  int Priority = 0;
  UnicodeString ScriptVarName, OldScriptVarName;
  UnicodeString MasterFields, DetailFields;
  bool RecordCountAccurate = false;  // kept for forms; not read
  TDataSetNotifyEvent OnBeforeInsert, OnAfterInsert, OnBeforeEdit, OnAfterEdit, OnBeforePost, OnAfterPost,
      OnBeforeCancel, OnAfterCancel, OnBeforeDelete, OnAfterDelete;
  TDataSetNotifyEvent OnExtraEvent1, OnExtraEvent2;  // read and written by the query interface
  TRoFieldInfoEvent OnGetRoFieldInfo;
  TIQueryHasPrivilegeEvent OnHasPrivilege;
  TIQueryCheckPrivilegeEvent OnCheckPrivilege;

  AIQuery* IQuery() const { return FIQuery; }
  ASQLSelectBuilder* getSQLBuilder() const { return FSQLBuilder.get(); }
  RO::ADatabase* getRoDB() const { return FRoDB; }
  void setRoDB(RO::ADatabase* db) { FRoDB = db; }
  int getClassNo() const { return FClassNo; }
  void setClassNo(int classNo) { FClassNo = classNo; }
  UnicodeString getDisplayLabel() const;
  void setDisplayLabel(const UnicodeString& label) { FDisplayLabel = label; }

  // ---- ID list, cache and access
  bool LocateEx(const UnicodeString& fields, const Variant& values);
  // False (no move) when the ID is not listed.
  bool LocateID(int64_t id);
  bool ForceLocate(const UnicodeString& fields, const Variant& values, TLocateOptions options);
  int FindIndex(const UnicodeString& fields, const Variant& values, TLocateOptions options);
  // Null when none.
  Variant FindID(const UnicodeString& fields, const Variant& values, TLocateOptions options);
  // The IDs listed, and the server's count when the row limit may have cut the list.
  void CountRecords(int& fetched, int& total);
  int getFetchedRecordCount() const;
  int64_t getCurrRecID();
  // ERangeError past the end.
  int64_t getPrimaryKeyValue(int index) const;
  bool RecordExists(int64_t id);
  void ClearRecordCache();
  void RefreshCurrRec();
  void RefreshRecord();
  void RefreshRecordOf(int64_t id, EUpdateStatus status);
  void RefreshInternalData();
  void OpenRecord(int index);
  void OpenRecordEx(int index);
  bool OpenQuery(int64_t id);
  void CacheCurQuery();
  void CacheCurFields();
  void CacheCurRecord();
  void SetCurQueryFields();
  bool HasMasterDetailLink() const;
  Variant GetMasterKey() const;
  bool GetRoFieldInfoOf(const UnicodeString& name, CFieldInfo& info);
  bool IsModifiable() const;
  bool IsModifying() const;
  TDataSource* getDataSource() const { return MasterSource(); }
  void setDataSource(TDataSource* source) { SetMasterSource(source); }
  UnicodeString getKeyFields() const;
  int getFetchRows() const;
  void setFetchRows(int rows);
  // The IDs in list order (read only).
  const CIDDeque& IDs() const { return *FIDs; }
  Data::Db::TVirtualTable* RecordCache() const { return FRecordCache; }

  // ---- statement properties (forwarded to the builder)
  UnicodeString getSQL_Table() const { return FSQLBuilder->SQL_Table(); }
  void setSQL_Table(UnicodeString v) { FSQLBuilder->setSQL_Table(v); }
  TStrings* getSQL_TableExpr() const { return FSQLBuilder->SQL_TableExpr(); }
  void setSQL_TableExpr(TStrings* v) { FSQLBuilder->setSQL_TableExpr(v); }
  TStrings* getSQL_Select() const { return FSQLBuilder->SQL_Select(); }
  void setSQL_Select(TStrings* v) { FSQLBuilder->setSQL_Select(v); }
  TStrings* getSQL_CalcFields() const { return FSQLBuilder->SQL_CalcFields(); }
  void setSQL_CalcFields(TStrings* v) { FSQLBuilder->setSQL_CalcFields(v); }
  bool getSQL_Distinct() const { return FSQLBuilder->SQL_Distinct(); }
  void setSQL_Distinct(bool v) { FSQLBuilder->setSQL_Distinct(v); }
  UnicodeString getSQL_Filter() const { return FSQLBuilder->SQL_Filter(); }
  void setSQL_Filter(UnicodeString v) { FSQLBuilder->setSQL_Filter(v); }
  UnicodeString getSQL_Filter2() const { return FSQLBuilder->SQL_Filter2(); }
  void setSQL_Filter2(UnicodeString v) { FSQLBuilder->setSQL_Filter2(v); }
  bool getSQL_Filtered() const { return FSQLBuilder->SQL_Filtered(); }
  void setSQL_Filtered(bool v) { FSQLBuilder->setSQL_Filtered(v); }
  UnicodeString getSQL_PrimaryFilter1() const { return FSQLBuilder->SQL_PrimaryFilter1(); }
  void setSQL_PrimaryFilter1(UnicodeString v) { FSQLBuilder->setSQL_PrimaryFilter1(v); }
  UnicodeString getSQL_PrimaryFilter2() const { return FSQLBuilder->SQL_PrimaryFilter2(); }
  void setSQL_PrimaryFilter2(UnicodeString v) { FSQLBuilder->setSQL_PrimaryFilter2(v); }
  UnicodeString getSQL_Grouping() const { return FSQLBuilder->SQL_Grouping(); }
  void setSQL_Grouping(UnicodeString v) { FSQLBuilder->setSQL_Grouping(v); }
  UnicodeString getSQL_Sorting() const { return FSQLBuilder->SQL_Sorting(); }
  void setSQL_Sorting(UnicodeString v) { FSQLBuilder->setSQL_Sorting(v); }
  bool getSQL_Sorted() const { return FSQLBuilder->SQL_Sorted(); }
  void setSQL_Sorted(bool v) { FSQLBuilder->setSQL_Sorted(v); }
  int getSQL_RowCountLimit() const { return FSQLBuilder->SQL_RowCountLimit(); }
  void setSQL_RowCountLimit(int v) { FSQLBuilder->setSQL_RowCountLimit(v); }
  // Detail field, "=", master field; empty when either is empty.
  UnicodeString getSQL_MasterLink() const { return FSQLBuilder->getSQL_MasterLink(); }
  void setSQL_MasterLink(UnicodeString v) { FSQLBuilder->setSQL_MasterLink(v); }

  // ---- data-access properties (forwarded to the batch query)
  UnicodeString getDatabaseName() const;
  void setDatabaseName(UnicodeString name);
  Uni::TUniConnection* getConnection() const;
  void setConnection(Uni::TUniConnection* c);
  TStrings* getSQL() const { return FSQL.get(); }
  void setSQL(TStrings* lines) { FSQL->Assign(lines); }
  TStrings* getSQLInsert() const;
  TStrings* getSQLUpdate() const;
  TStrings* getSQLDelete() const;
  TStrings* getSQLRefresh() const;
  TStrings* getSQLLock() const;
  void setSQLInsert(TStrings* v);
  void setSQLUpdate(TStrings* v);
  void setSQLDelete(TStrings* v);
  void setSQLRefresh(TStrings* v);
  void setSQLLock(TStrings* v);
  Uni::TLockMode getLockMode() const;
  void setLockMode(Uni::TLockMode v);
  UnicodeString getUpdatingTable() const;
  void setUpdatingTable(UnicodeString v);
  // Sets the ID field; the batch statement is made anew unless it is the current one.
  void setKeyField(UnicodeString value);
  Uni::TUniDataSetOptions& getOptions() const;
  Uni::TMacros* getMacros() const;
  Uni::TRefreshOptions getRefreshOptions() const;
  void setRefreshOptions(Uni::TRefreshOptions v);
  bool getDMLRefresh() const;
  void setDMLRefresh(bool v);
  int getPriority() const { return Priority; }
  void setPriority(int v) { Priority = v; }
  bool getRecordCountAccurate() const { return RecordCountAccurate; }
  void setRecordCountAccurate(bool v) { RecordCountAccurate = v; }

  // ---- statement changes, filters and sorting
  // The builder's change callback.
  void DoSQLChange(ASQLSelectBuilder* builder, TStrings* sql, bool keepRecord);
  // KeyFields " in (:P0,:P1,...)" with one parameter per record of a batch.
  UnicodeString GetCurQueryFilterExpression() const;
  UnicodeString GetSelectFilter() const;
  // With the master-link parameter written in as a literal.
  UnicodeString GetSelectFilter2() const;
  // First field " = " its value as a literal; empty when null.
  UnicodeString GetCurrRecFilter() const;
  UnicodeString GetSorting() const;
  UnicodeString GetFirebirdSelectLimit() const;
  UnicodeString GetMsSqlServerSelectLimit() const;
  UnicodeString GetQuery2() const { return UnicodeString(); }
  // The filter and both primary filters emptied in one change.
  void ClearFilter(bool keepRecord);
  void BeginSQLChange();
  bool EndSQLChange(bool keepRecord);
  bool IsSQLBuilderUsed() const;
  // Sorts by one field; the exact reverse of the present order reverses the ID list.
  void SetSorting(const UnicodeString& field, bool descending, bool keepRecord);
  UnicodeString GetPrimaryKeyFieldName() const;

  // ---- writing
  // A command on the batch query's connection, prepared; each parameter bound to the field
  // of its name ("OLD_" dropped), whose position goes into paramFields when given.
  Uni::TUniSQL* CreateSqlCommand(TStrings* sql, UTL::CIntVector* paramFields);
  void SetParametersOf(Uni::TUniSQL* command, const UTL::CIntVector* paramFields);
  void DoInsert();
  // False when the record has gone (it leaves the ID list, the user is told).
  bool DoUpdate();
  void DoDelete(int64_t id);

  bool Locate(const UnicodeString& fields, const Variant& values, TLocateOptions options) override;
  Variant Lookup(const UnicodeString& fields, const Variant& values, const UnicodeString& resultFields) override;
  void Resync(Data::Db::TResyncModes mode) override;

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  void InternalRefresh() override;
  void InternalInitFieldDefs() override;
  System::TMetaClass* GetFieldClass(Data::Db::TFieldType type) override;
  int DoGetRecordCount() override;
  void DoGetFieldValue(TField* field, int index, Variant& value) override;
  void DoPostData(int index) override;
  void DoDeleteRecord(int index) override;
  void MasterChanged() override;
  void ClearCalcFields(Data::Db::TRecordBuffer buffer) override;
  void DoOnCalcFields() override;
  void DoBeforeInsert() override;
  void DoAfterInsert() override;
  void DoBeforeEdit() override;
  void DoAfterEdit() override;
  void DoBeforePost() override;
  void DoAfterPost() override;
  void DoBeforeCancel() override;
  void DoAfterCancel() override;
  void DoBeforeDelete() override;
  void DoAfterDelete() override;

 private:
  void InternalCreateFields();
  // The batch statement on the batch query.
  void BuildBatchStatement();
  int BatchSize() const;
  bool CacheHas(int64_t id);
  bool CacheLocate(int64_t id);
  void CacheDelete(int64_t id);
  Variant CacheValue(TField* field) const;
  void RebuildFieldPositions();
  // Whether the ID list is as the ID load gave it (nothing appended or inserted since).
  bool fIDsAsLoaded = false;
  void Extra(const TDataSetNotifyEvent& ev);

  AIQuery* FIQuery = nullptr;
  std::unique_ptr<CSQLSelectBuilder> FSQLBuilder;
  std::unique_ptr<TStringList> FSQL;
  std::unique_ptr<CDBFieldList> FAllFields;
  std::unique_ptr<CDBFieldList> FCalcFields;
  std::unique_ptr<CCalcLookupFields> FCalcLookupFields;
  std::unique_ptr<CFieldToIndexMap> FFieldIndexes;
  std::unique_ptr<UTL::CIntVector> FQueryFieldPositions;
  std::unique_ptr<UTL::CIntVector> FInsertParamFields;
  std::unique_ptr<UTL::CIntVector> FUpdateParamFields;
  std::unique_ptr<CIDDeque> FIDs;
  Data::Db::TVirtualTable* FRecordCache = nullptr;  // owned
  std::unique_ptr<BTL::CStringSet> FNotFoundFilters;
  std::unique_ptr<Uni::TUniSQL> FInsertSQL, FUpdateSQL, FDeleteSQL;
  // The cache field of each field of FAllFields (null for calculated ones).
  std::vector<TField*> fCacheFields;
  RO::ADatabase* FRoDB = nullptr;
  int FClassNo = -1;
  UnicodeString FDisplayLabel;
  Variant FMasterKey;
  bool FSortingReversed = false;
  int FIndexAfterReverse = -1;
};

}  // namespace DB

namespace Db_virtualquery {
// Registers the component on its palette page; a failure is shown, not raised.
void Register();
}  // namespace Db_virtualquery
