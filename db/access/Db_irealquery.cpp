#include "db/access/Db_irealquery.h"

#include "db/datasets/Db_realquery.h"

namespace DB {

AIQuery* AIQuery::Create(TDB_RealQuery* query) { return new CIRealQuery(query); }

AIQuery::CIRealQuery::CIRealQuery(TDB_RealQuery* query) : RealQuery(query) {
  Kind = u"RealQuery";
  DataSet = query;
}

Uni::TUniConnection* AIQuery::CIRealQuery::getConnection() { return RealQuery->Connection(); }
Uni::TUniConnection* AIQuery::CIRealQuery::getIB_Connection() { return RealQuery->Connection(); }
ESqlDialectTag AIQuery::CIRealQuery::getSqlDialectTag() { return ESqlDialectTag(RealQuery->getSqlDialectTag()); }
System::UnicodeString AIQuery::CIRealQuery::getDatabaseName() { return RealQuery->getDatabaseName(); }
ASQLSelectBuilder* AIQuery::CIRealQuery::getSQLBuilder() { return RealQuery->getSQLBuilder(); }
System::Classes::TStrings* AIQuery::CIRealQuery::getSQL() { return RealQuery->SQL(); }
System::Classes::TStrings* AIQuery::CIRealQuery::getSQLInsert() { return RealQuery->SQLInsert(); }
System::Classes::TStrings* AIQuery::CIRealQuery::getSQLDelete() { return RealQuery->SQLDelete(); }
System::Classes::TStrings* AIQuery::CIRealQuery::getSQLUpdate() { return RealQuery->SQLUpdate(); }
System::Classes::TStrings* AIQuery::CIRealQuery::getSQLRefresh() { return RealQuery->SQLRefresh(); }
Data::Db::TFields* AIQuery::CIRealQuery::getFields() { return RealQuery->Fields(); }
bool AIQuery::CIRealQuery::getReadOnly() { return RealQuery->ReadOnly(); }
void AIQuery::CIRealQuery::setReadOnly(bool value) { RealQuery->SetReadOnly(value); }
Data::Db::TDataSource* AIQuery::CIRealQuery::getMasterSource() { return RealQuery->MasterSource(); }
void AIQuery::CIRealQuery::setMasterSource(TDataSource* source) { RealQuery->SetMasterSource(source); }
System::UnicodeString AIQuery::CIRealQuery::getMasterFields() { return RealQuery->MasterFields(); }
void AIQuery::CIRealQuery::setMasterFields(const UnicodeString& fields) { RealQuery->SetMasterFields(fields); }
System::UnicodeString AIQuery::CIRealQuery::getDetailFields() { return RealQuery->DetailFields(); }
void AIQuery::CIRealQuery::setDetailFields(const UnicodeString& fields) { RealQuery->SetDetailFields(fields); }
bool AIQuery::CIRealQuery::getShowFetchProgressDialog() { return RealQuery->ShowFetchProgressDialog; }
void AIQuery::CIRealQuery::setShowFetchProgressDialog(bool value) { RealQuery->ShowFetchProgressDialog = value; }
bool AIQuery::CIRealQuery::getShowSQLWaitCursor() { return RealQuery->ShowSQLWaitCursor; }
void AIQuery::CIRealQuery::setShowSQLWaitCursor(bool value) { RealQuery->ShowSQLWaitCursor = value; }
RO::ADatabase* AIQuery::CIRealQuery::getRoDB() { return RealQuery->getRoDB(); }
void AIQuery::CIRealQuery::setRoDB(RO::ADatabase* db) { RealQuery->setRoDB(db); }
int AIQuery::CIRealQuery::getClassNo() { return RealQuery->getClassNo(); }
void AIQuery::CIRealQuery::setClassNo(int classNo) { RealQuery->setClassNo(classNo); }
System::UnicodeString AIQuery::CIRealQuery::getDisplayLabel() { return RealQuery->getDisplayLabel(); }
void AIQuery::CIRealQuery::setDisplayLabel(const UnicodeString& label) { RealQuery->setDisplayLabel(label); }
System::UnicodeString AIQuery::CIRealQuery::getScriptVarName() { return RealQuery->ScriptVarName; }
System::UnicodeString AIQuery::CIRealQuery::getOldScriptVarName() { return RealQuery->OldScriptVarName; }
int64_t AIQuery::CIRealQuery::getCurrRecID() { return RealQuery->getCurrRecID(); }
bool AIQuery::CIRealQuery::LocateID(int64_t id) { return RealQuery->LocateID(id); }
bool AIQuery::CIRealQuery::getFetchCanceled() { return RealQuery->FetchCanceled; }
int AIQuery::CIRealQuery::getFetchedRecordCount() { return RealQuery->getFetchedRecordCount(); }
bool AIQuery::CIRealQuery::getCachedUpdates() { return RealQuery->CachedUpdates(); }
bool AIQuery::CIRealQuery::GetUpdatesPending() { return RealQuery->UpdatesPending(); }

#define QX_REALQUERY_HANDLER(Name)                                                                  \
  Data::Db::TDataSetNotifyEvent AIQuery::CIRealQuery::get##Name() { return RealQuery->Name; }      \
  void AIQuery::CIRealQuery::set##Name(TDataSetNotifyEvent ev) { RealQuery->Name = ev; }
QX_REALQUERY_HANDLER(OnBeforeInsert)
QX_REALQUERY_HANDLER(OnAfterInsert)
QX_REALQUERY_HANDLER(OnBeforeEdit)
QX_REALQUERY_HANDLER(OnAfterEdit)
QX_REALQUERY_HANDLER(OnBeforePost)
QX_REALQUERY_HANDLER(OnAfterPost)
QX_REALQUERY_HANDLER(OnBeforeCancel)
QX_REALQUERY_HANDLER(OnAfterCancel)
QX_REALQUERY_HANDLER(OnBeforeDelete)
QX_REALQUERY_HANDLER(OnAfterDelete)
QX_REALQUERY_HANDLER(OnExtraEvent1)
QX_REALQUERY_HANDLER(OnExtraEvent2)
#undef QX_REALQUERY_HANDLER

TIQueryHasPrivilegeEvent AIQuery::CIRealQuery::getOnHasPrivilege() { return RealQuery->OnHasPrivilege; }
void AIQuery::CIRealQuery::setOnHasPrivilege(TIQueryHasPrivilegeEvent ev) { RealQuery->OnHasPrivilege = ev; }
TIQueryCheckPrivilegeEvent AIQuery::CIRealQuery::getOnCheckPrivilege() { return RealQuery->OnCheckPrivilege; }
void AIQuery::CIRealQuery::setOnCheckPrivilege(TIQueryCheckPrivilegeEvent ev) { RealQuery->OnCheckPrivilege = ev; }

bool AIQuery::CIRealQuery::ClearFilter(bool keepPosition) { return RealQuery->ClearFilter(keepPosition); }
System::UnicodeString AIQuery::CIRealQuery::GetSelectFilter() { return RealQuery->GetSelectFilter(); }
System::UnicodeString AIQuery::CIRealQuery::GetSelectFilter2() { return RealQuery->GetSelectFilter2(); }
System::UnicodeString AIQuery::CIRealQuery::GetCurrRecFilter() { return RealQuery->GetCurrRecFilter(); }
System::UnicodeString AIQuery::CIRealQuery::GetSorting() { return RealQuery->GetSorting(); }
System::UnicodeString AIQuery::CIRealQuery::GetQuery2() { return RealQuery->GetQuery2(); }

}  // namespace DB
