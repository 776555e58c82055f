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
namespace RO {
class ADatabase;
}

namespace DB {

class ASQLSelectBuilder;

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
  // Moves to the record of that ID; false (and no move) when there is none.
  virtual bool LocateID(int64_t id) = 0;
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

  // "RealQuery" or "VirtualQuery".
  UnicodeString Kind;
  // The query component's dataset; not owned.
  TDataSet* DataSet = nullptr;

  // The object registered for the dataset (null removes the entry).
  static void Register(TDataSet* dataSet, AIQuery* query);
  // The object registered for the dataset, else null.
  static AIQuery* Get(TDataSet* dataSet);
  class CIRealQuery;
  static AIQuery* Create(class TDB_RealQuery* query);
  class CIVirtualQuery;
  static AIQuery* Create(class TDB_VirtualQuery* query);
};

}  // namespace DB
