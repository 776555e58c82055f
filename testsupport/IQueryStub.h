// A query interface for tests: every operation answers null, empty, false or 0 and setters
// do nothing; a test overrides what it needs.
#pragma once

#include "db/access/Db_iquery.h"

namespace QxTest {

// Satisfies the query interface without a database, so that a test type can derive from it and
// write just the methods its case touches. The stub has no state: a value given to a setter is
// dropped, and the matching getter goes on giving its fixed answer. The methods do not call each
// other either, so related ones have to be overridden together; a test that makes GetRecordCount
// return 5 still gets 0 from both forms of CountRecords.
struct IQueryStub : DB::AIQuery {
  using Ev = TDataSetNotifyEvent;
  Uni::TUniConnection* getConnection() override { return nullptr; }
  Uni::TUniConnection* getIB_Connection() override { return nullptr; }
  // An enum has no null answer, so the stub names a dialect; a test of code that branches on the
  // dialect overrides this.
  DB::ESqlDialectTag getSqlDialectTag() override { return DB::sdOther; }
  UnicodeString getDatabaseName() override { return {}; }
  DB::ASQLSelectBuilder* getSQLBuilder() override { return nullptr; }
  // This and the four lists below are null, not empty lists, so code that adds to or clears one
  // needs an override that returns a real TStrings.
  TStrings* getSQL() override { return nullptr; }
  TStrings* getSQLInsert() override { return nullptr; }
  TStrings* getSQLDelete() override { return nullptr; }
  TStrings* getSQLUpdate() override { return nullptr; }
  TStrings* getSQLRefresh() override { return nullptr; }
  Data::Db::TFields* getFields() override { return nullptr; }
  bool getReadOnly() override { return false; }
  void setReadOnly(bool) override {}
  TDataSource* getMasterSource() override { return nullptr; }
  void setMasterSource(TDataSource*) override {}
  UnicodeString getMasterFields() override { return {}; }
  void setMasterFields(const UnicodeString&) override {}
  UnicodeString getDetailFields() override { return {}; }
  void setDetailFields(const UnicodeString&) override {}
  bool getShowFetchProgressDialog() override { return false; }
  void setShowFetchProgressDialog(bool) override {}
  bool getShowSQLWaitCursor() override { return false; }
  void setShowSQLWaitCursor(bool) override {}
  RO::ADatabase* getRoDB() override { return nullptr; }
  void setRoDB(RO::ADatabase*) override {}
  // Here the neutral answer is -1, not 0, which keeps it apart from a class numbered 0. It stays
  // -1 after setClassNo(7).
  int getClassNo() override { return -1; }
  void setClassNo(int) override {}
  UnicodeString getDisplayLabel() override { return {}; }
  void setDisplayLabel(const UnicodeString&) override {}
  UnicodeString getScriptVarName() override { return {}; }
  UnicodeString getOldScriptVarName() override { return {}; }
  int64_t getCurrRecID() override { return 0; }
  bool getFetchCanceled() override { return false; }
  int getFetchedRecordCount() override { return 0; }
  bool getCachedUpdates() override { return false; }
  bool GetUpdatesPending() override { return false; }
  // Code that saves the old handler and later chains to it gets a default-constructed one from
  // these getters, even after a handler was set.
  Ev getOnBeforeInsert() override { return {}; }
  Ev getOnAfterInsert() override { return {}; }
  Ev getOnBeforeEdit() override { return {}; }
  Ev getOnAfterEdit() override { return {}; }
  Ev getOnBeforePost() override { return {}; }
  Ev getOnAfterPost() override { return {}; }
  Ev getOnBeforeCancel() override { return {}; }
  Ev getOnAfterCancel() override { return {}; }
  Ev getOnBeforeDelete() override { return {}; }
  Ev getOnAfterDelete() override { return {}; }
  // Handlers are neither stored nor called; a test that expects an event has to keep the handler
  // in its override and fire it itself.
  void setOnBeforeInsert(Ev) override {}
  void setOnAfterInsert(Ev) override {}
  void setOnBeforeEdit(Ev) override {}
  void setOnAfterEdit(Ev) override {}
  void setOnBeforePost(Ev) override {}
  void setOnAfterPost(Ev) override {}
  void setOnBeforeCancel(Ev) override {}
  void setOnAfterCancel(Ev) override {}
  void setOnBeforeDelete(Ev) override {}
  void setOnAfterDelete(Ev) override {}
  Ev getOnExtraEvent1() override { return {}; }
  Ev getOnExtraEvent2() override { return {}; }
  void setOnExtraEvent1(Ev) override {}
  void setOnExtraEvent2(Ev) override {}
  DB::TIQueryHasPrivilegeEvent getOnHasPrivilege() override { return {}; }
  void setOnHasPrivilege(DB::TIQueryHasPrivilegeEvent) override {}
  DB::TIQueryCheckPrivilegeEvent getOnCheckPrivilege() override { return {}; }
  void setOnCheckPrivilege(DB::TIQueryCheckPrivilegeEvent) override {}
  bool ClearFilter(bool) override { return false; }
  UnicodeString GetSelectFilter() override { return {}; }
  UnicodeString GetSelectFilter2() override { return {}; }
  UnicodeString GetCurrRecFilter() override { return {}; }
  UnicodeString GetSorting() override { return {}; }
  UnicodeString GetQuery2() override { return {}; }
  // The field info is left as the caller passed it, so its content means something only after a
  // true result from an override.
  bool GetRoFieldInfoOf(const UnicodeString&, DB::CFieldInfo&) override { return false; }
  // Begin and end are not counted, so a missing or surplus EndSQLChange goes unnoticed unless a
  // test overrides both.
  void BeginSQLChange() override {}
  bool EndSQLChange(bool) override { return false; }
  bool IsModifiable() override { return false; }
  bool IsModifying() override { return false; }
  bool IsSQLBuilderUsed() override { return false; }
  void DoSetSorting(const UnicodeString&, bool, bool) override {}
  bool LocateEx(const UnicodeString&, const Variant&) override { return false; }
  bool LocateID(int64_t) override { return false; }
  Variant Lookup(const UnicodeString&, const Variant&, const UnicodeString&) override { return {}; }
  int GetRecordCount() override { return 0; }
  // Both outputs are written, so a caller may pass uninitialised variables. Overriding just one of
  // the two CountRecords forms in a derived type hides the other for calls made through that type;
  // calls through DB::AIQuery still reach both.
  void CountRecords(int& fetched, int& total) override { fetched = total = 0; }
  int CountRecords() override { return 0; }
  bool RecordExists(int64_t) override { return false; }
  void ClearRecordCache() override {}
  void RefreshCurrRec() override {}
  void RefreshRecord() override {}
  bool RefreshRecordOf(int64_t, DB::EUpdateStatus) override { return false; }
  void ApplyUpdates() override {}
  void CommitUpdates() override {}
  void CancelUpdates() override {}
  // Answers no for each privilege, whereas CheckPrivilege returns normally, so the two ways of
  // asking lead the calling code down different paths.
  bool HasPrivilege(int) override { return false; }
  void CheckPrivilege(int) override {}
};

}  // namespace QxTest
