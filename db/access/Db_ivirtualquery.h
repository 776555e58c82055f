// The common query interface object of a virtual query: it answers for the dataset with
// the virtual query's own operations.
#pragma once

#include "db/access/Db_iquery.h"

namespace DB {

class TDB_VirtualQuery;

class AIQuery::CIVirtualQuery : public AIQuery {
 public:
  explicit CIVirtualQuery(TDB_VirtualQuery* query);
  ~CIVirtualQuery() override;

  Uni::TUniConnection* getConnection() override;
  Uni::TUniConnection* getIB_Connection() override;
  ESqlDialectTag getSqlDialectTag() override;
  UnicodeString getDatabaseName() override;
  ASQLSelectBuilder* getSQLBuilder() override;
  TStrings* getSQL() override;
  TStrings* getSQLInsert() override;
  TStrings* getSQLDelete() override;
  TStrings* getSQLUpdate() override;
  TStrings* getSQLRefresh() override;
  Data::Db::TFields* getFields() override;
  bool getReadOnly() override;
  void setReadOnly(bool value) override;
  TDataSource* getMasterSource() override;
  void setMasterSource(TDataSource* source) override;
  UnicodeString getMasterFields() override;
  void setMasterFields(const UnicodeString& fields) override;
  UnicodeString getDetailFields() override;
  void setDetailFields(const UnicodeString& fields) override;
  bool getShowFetchProgressDialog() override;
  void setShowFetchProgressDialog(bool value) override;
  bool getShowSQLWaitCursor() override;
  void setShowSQLWaitCursor(bool value) override;
  RO::ADatabase* getRoDB() override;
  void setRoDB(RO::ADatabase* db) override;
  int getClassNo() override;
  void setClassNo(int classNo) override;
  UnicodeString getDisplayLabel() override;
  void setDisplayLabel(const UnicodeString& label) override;
  UnicodeString getScriptVarName() override;
  UnicodeString getOldScriptVarName() override;
  int64_t getCurrRecID() override;
  bool LocateID(int64_t id) override;
  bool getFetchCanceled() override;
  int getFetchedRecordCount() override;
  bool getCachedUpdates() override;
  bool GetUpdatesPending() override;
  TDataSetNotifyEvent getOnBeforeInsert() override;
  TDataSetNotifyEvent getOnAfterInsert() override;
  TDataSetNotifyEvent getOnBeforeEdit() override;
  TDataSetNotifyEvent getOnAfterEdit() override;
  TDataSetNotifyEvent getOnBeforePost() override;
  TDataSetNotifyEvent getOnAfterPost() override;
  TDataSetNotifyEvent getOnBeforeCancel() override;
  TDataSetNotifyEvent getOnAfterCancel() override;
  TDataSetNotifyEvent getOnBeforeDelete() override;
  TDataSetNotifyEvent getOnAfterDelete() override;
  void setOnBeforeInsert(TDataSetNotifyEvent ev) override;
  void setOnAfterInsert(TDataSetNotifyEvent ev) override;
  void setOnBeforeEdit(TDataSetNotifyEvent ev) override;
  void setOnAfterEdit(TDataSetNotifyEvent ev) override;
  void setOnBeforePost(TDataSetNotifyEvent ev) override;
  void setOnAfterPost(TDataSetNotifyEvent ev) override;
  void setOnBeforeCancel(TDataSetNotifyEvent ev) override;
  void setOnAfterCancel(TDataSetNotifyEvent ev) override;
  void setOnBeforeDelete(TDataSetNotifyEvent ev) override;
  void setOnAfterDelete(TDataSetNotifyEvent ev) override;
  TDataSetNotifyEvent getOnExtraEvent1() override;
  TDataSetNotifyEvent getOnExtraEvent2() override;
  void setOnExtraEvent1(TDataSetNotifyEvent ev) override;
  void setOnExtraEvent2(TDataSetNotifyEvent ev) override;
  TIQueryHasPrivilegeEvent getOnHasPrivilege() override;
  void setOnHasPrivilege(TIQueryHasPrivilegeEvent ev) override;
  TIQueryCheckPrivilegeEvent getOnCheckPrivilege() override;
  void setOnCheckPrivilege(TIQueryCheckPrivilegeEvent ev) override;
  bool IsVirtual() override { return true; }
  bool ClearFilter(bool keepPosition) override;
  UnicodeString GetSelectFilter() override;
  UnicodeString GetSelectFilter2() override;
  UnicodeString GetCurrRecFilter() override;
  UnicodeString GetSorting() override;
  UnicodeString GetQuery2() override;

 private:
  TDB_VirtualQuery* query_;
};

}  // namespace DB
