// The library's query for record-oriented work: a TDB_Query with an identity (display label,
// record class number, script names, priority), a second set of record-event handlers that
// run after the dataset's own, locating by record ID and existence tests, and the common
// query interface object through which generic code reaches it.
#pragma once

#include <cstdint>

#include "db/access/Db_iquery.h"
#include "db/access/Udac_query.h"
#include "db/datasets/Db_fieldutils.h"

namespace RO {
class ADatabase;
}

namespace DB {

class CDataSetList;

// The record class number, the field and the information to fill.
using TGetRoFieldInfoEvent = System::TClosure<void(int classNo, Data::Db::TField* field, CFieldInfo& info)>;

class TDB_RealQuery : public UDAC::TDB_Query {
  // Published: Priority, ScriptVarName, OldScriptVarName and the TDB_Query properties.
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_RealQuery, UDAC::TDB_Query, "TDB_RealQuery")
 public:
  using TDataSetNotifyEvent = Data::Db::TDataSetNotifyEvent;
  using TFieldType = Data::Db::TFieldType;
  using TFieldDef = Data::Db::TFieldDef;
  using TLocateOptions = Data::Db::TLocateOptions;

  explicit TDB_RealQuery(TComponent* owner);
  ~TDB_RealQuery() override;

  // Key field, " = " and the current record's value (an SQL literal by the field's type);
  // empty when the key is null.
  UnicodeString GetCurrRecFilter();
  // 0 without fields; else the key field's ID.
  int64_t getCurrRecID();
  // The display label, else the component's name.
  UnicodeString getDisplayLabel() const;
  void setDisplayLabel(const UnicodeString& label) { FDisplayLabel = label; }
  // Information on the named field: OnGetRoFieldInfo when set, else from the field. Without
  // such a field info is cleared and the result is false.
  bool GetRoFieldInfoOf(const UnicodeString& name, CFieldInfo& info);
  bool DupRecord();
  // Whether the table (or table expression) holds the record, whatever the filters.
  bool RecordExists(int64_t id);
  bool LocateEx(const UnicodeString& keyFields, const Variant& values);
  bool LocateID(int64_t id);
  // Locates; when not found refreshes and tries again, then clears the filter and tries
  // once more (the filter comes back when that fails too).
  bool ForceLocate(const UnicodeString& keyFields, const Variant& values, TLocateOptions options);
  // The select builder's primary key field name.
  UnicodeString GetPrimaryKeyFieldName();
  // The builder's change callback: back to the current record's ID when keepRecord is set.
  void DoSQLChange(ASQLSelectBuilder* builder, TStrings* sql, bool keepRecord);

  // Fill `list` with the query's details, respectively its detail queries by priority.
  void GetDetails(CDataSetList& list);
  void GetPriorityDetails(CDataSetList& list);

  AIQuery* getIQuery() const { return FIQuery; }
  int getPriority() const { return Priority; }
  void setPriority(int v) { Priority = v; }
  RO::ADatabase* getRoDB() const { return FRoDB; }
  void setRoDB(RO::ADatabase* db) { FRoDB = db; }
  int getClassNo() const { return FClassNo; }
  void setClassNo(int classNo) { FClassNo = classNo; }
  UnicodeString getScriptVarName() const { return ScriptVarName; }
  void setScriptVarName(UnicodeString v) { ScriptVarName = v; }
  UnicodeString getOldScriptVarName() const { return OldScriptVarName; }
  void setOldScriptVarName(UnicodeString v) { OldScriptVarName = v; }

  System::TMetaClass* GetFieldClass(TFieldType type) override;
  System::TMetaClass* GetFieldClass(TFieldDef* def) override;
  System::TMetaClass* GetFieldClass(TFieldType type, int dataType) override;

  int Priority = 0;
  UnicodeString ScriptVarName, OldScriptVarName;
  // Called after the dataset's own event of the same name.
  TDataSetNotifyEvent OnBeforeInsert, OnAfterInsert, OnBeforeEdit, OnAfterEdit, OnBeforePost, OnAfterPost,
      OnBeforeCancel, OnAfterCancel, OnBeforeDelete, OnAfterDelete;
  // Kept for the common query interface only.
  TDataSetNotifyEvent OnExtraEvent1, OnExtraEvent2;
  TGetRoFieldInfoEvent OnGetRoFieldInfo;
  TIQueryHasPrivilegeEvent OnHasPrivilege;
  TIQueryCheckPrivilegeEvent OnCheckPrivilege;

 protected:
  void DoAfterCancel() override;
  void DoAfterDelete() override;
  void DoAfterEdit() override;
  void DoAfterInsert() override;
  void DoAfterPost() override;
  void DoBeforeCancel() override;
  void DoBeforeDelete() override;
  void DoBeforeEdit() override;
  void DoBeforeInsert() override;
  void DoBeforePost() override;

  AIQuery* FIQuery = nullptr;
  RO::ADatabase* FRoDB = nullptr;
  int FClassNo = -1;
  UnicodeString FDisplayLabel;

 private:
  // The first field when it is an index field, else the field named by KeyFields.
  TField* KeyField();
  void FireExtra(const TDataSetNotifyEvent& e) {
    if (e) e(this);
  }
};

}  // namespace DB

namespace Db_realquery {
// Puts TDB_RealQuery on the palette page "TVR_DB" and registers the library's field classes;
// a failure is shown in a message box.
void Register();
}  // namespace Db_realquery
