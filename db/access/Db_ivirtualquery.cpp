#include "db/access/Db_ivirtualquery.h"

#include "db/access/Udac_dialect.h"
#include "db/datasets/Db_virtualquery.h"

namespace DB {

namespace {
[[noreturn]] void NotBuilt(const char* what) {
  throw Data::Db::EDatabaseError(System::UnicodeString(u"Virtual query interface: ") +
                                 System::UnicodeString(System::AnsiString(what)) + u" not built");
}
}  // namespace

AIQuery* AIQuery::Create(TDB_VirtualQuery* query) {
  auto* iquery = new CIVirtualQuery(query);
  Register(query, iquery);
  return iquery;
}

AIQuery::CIVirtualQuery::CIVirtualQuery(TDB_VirtualQuery* query) : query_(query) {
  Kind = u"VirtualQuery";
  DataSet = query;
}

AIQuery::CIVirtualQuery::~CIVirtualQuery() {
  if (Get(DataSet) == this) Register(DataSet, nullptr);
}

Uni::TUniConnection* AIQuery::CIVirtualQuery::getConnection() { return query_->getConnection(); }
Uni::TUniConnection* AIQuery::CIVirtualQuery::getIB_Connection() { return query_->getConnection(); }
ESqlDialectTag AIQuery::CIVirtualQuery::getSqlDialectTag() {
  return UDAC::GetSqlDialectTag(query_->getConnection());
}
System::UnicodeString AIQuery::CIVirtualQuery::getDatabaseName() { return query_->getDatabaseName(); }
ASQLSelectBuilder* AIQuery::CIVirtualQuery::getSQLBuilder() { return query_->getSQLBuilder(); }
System::Classes::TStrings* AIQuery::CIVirtualQuery::getSQL() { return query_->getSQL(); }
System::Classes::TStrings* AIQuery::CIVirtualQuery::getSQLInsert() { return query_->getSQLInsert(); }
System::Classes::TStrings* AIQuery::CIVirtualQuery::getSQLDelete() { return query_->getSQLDelete(); }
System::Classes::TStrings* AIQuery::CIVirtualQuery::getSQLUpdate() { return query_->getSQLUpdate(); }
System::Classes::TStrings* AIQuery::CIVirtualQuery::getSQLRefresh() { return query_->getSQLRefresh(); }
Data::Db::TFields* AIQuery::CIVirtualQuery::getFields() { return query_->Fields(); }
bool AIQuery::CIVirtualQuery::getReadOnly() { return query_->ReadOnly(); }
void AIQuery::CIVirtualQuery::setReadOnly(bool value) { query_->SetReadOnly(value); }
Data::Db::TDataSource* AIQuery::CIVirtualQuery::getMasterSource() { return query_->getDataSource(); }
void AIQuery::CIVirtualQuery::setMasterSource(TDataSource* source) { query_->setDataSource(source); }
System::UnicodeString AIQuery::CIVirtualQuery::getMasterFields() { return query_->MasterFields; }
void AIQuery::CIVirtualQuery::setMasterFields(const UnicodeString& fields) { query_->MasterFields = fields; }
System::UnicodeString AIQuery::CIVirtualQuery::getDetailFields() { return query_->DetailFields; }
void AIQuery::CIVirtualQuery::setDetailFields(const UnicodeString& fields) { query_->DetailFields = fields; }
bool AIQuery::CIVirtualQuery::getShowFetchProgressDialog() { NotBuilt("getShowFetchProgressDialog"); }
void AIQuery::CIVirtualQuery::setShowFetchProgressDialog(bool) { NotBuilt("setShowFetchProgressDialog"); }
bool AIQuery::CIVirtualQuery::getShowSQLWaitCursor() { NotBuilt("getShowSQLWaitCursor"); }
void AIQuery::CIVirtualQuery::setShowSQLWaitCursor(bool) { NotBuilt("setShowSQLWaitCursor"); }
RO::ADatabase* AIQuery::CIVirtualQuery::getRoDB() { return query_->getRoDB(); }
void AIQuery::CIVirtualQuery::setRoDB(RO::ADatabase* db) { query_->setRoDB(db); }
int AIQuery::CIVirtualQuery::getClassNo() { return query_->getClassNo(); }
void AIQuery::CIVirtualQuery::setClassNo(int classNo) { query_->setClassNo(classNo); }
System::UnicodeString AIQuery::CIVirtualQuery::getDisplayLabel() { return query_->getDisplayLabel(); }
void AIQuery::CIVirtualQuery::setDisplayLabel(const UnicodeString& label) { query_->setDisplayLabel(label); }
System::UnicodeString AIQuery::CIVirtualQuery::getScriptVarName() { return query_->ScriptVarName; }
System::UnicodeString AIQuery::CIVirtualQuery::getOldScriptVarName() { return query_->OldScriptVarName; }
int64_t AIQuery::CIVirtualQuery::getCurrRecID() { return query_->getCurrRecID(); }
bool AIQuery::CIVirtualQuery::LocateID(int64_t id) { return query_->LocateID(id); }
bool AIQuery::CIVirtualQuery::getFetchCanceled() { return false; }
int AIQuery::CIVirtualQuery::getFetchedRecordCount() { return query_->getFetchedRecordCount(); }
bool AIQuery::CIVirtualQuery::getCachedUpdates() { return false; }
bool AIQuery::CIVirtualQuery::GetUpdatesPending() { return false; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnBeforeInsert() { return query_->OnBeforeInsert; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnAfterInsert() { return query_->OnAfterInsert; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnBeforeEdit() { return query_->OnBeforeEdit; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnAfterEdit() { return query_->OnAfterEdit; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnBeforePost() { return query_->OnBeforePost; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnAfterPost() { return query_->OnAfterPost; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnBeforeCancel() { return query_->OnBeforeCancel; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnAfterCancel() { return query_->OnAfterCancel; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnBeforeDelete() { return query_->OnBeforeDelete; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnAfterDelete() { return query_->OnAfterDelete; }
void AIQuery::CIVirtualQuery::setOnBeforeInsert(TDataSetNotifyEvent ev) { query_->OnBeforeInsert = ev; }
void AIQuery::CIVirtualQuery::setOnAfterInsert(TDataSetNotifyEvent ev) { query_->OnAfterInsert = ev; }
void AIQuery::CIVirtualQuery::setOnBeforeEdit(TDataSetNotifyEvent ev) { query_->OnBeforeEdit = ev; }
void AIQuery::CIVirtualQuery::setOnAfterEdit(TDataSetNotifyEvent ev) { query_->OnAfterEdit = ev; }
void AIQuery::CIVirtualQuery::setOnBeforePost(TDataSetNotifyEvent ev) { query_->OnBeforePost = ev; }
void AIQuery::CIVirtualQuery::setOnAfterPost(TDataSetNotifyEvent ev) { query_->OnAfterPost = ev; }
void AIQuery::CIVirtualQuery::setOnBeforeCancel(TDataSetNotifyEvent ev) { query_->OnBeforeCancel = ev; }
void AIQuery::CIVirtualQuery::setOnAfterCancel(TDataSetNotifyEvent ev) { query_->OnAfterCancel = ev; }
void AIQuery::CIVirtualQuery::setOnBeforeDelete(TDataSetNotifyEvent ev) { query_->OnBeforeDelete = ev; }
void AIQuery::CIVirtualQuery::setOnAfterDelete(TDataSetNotifyEvent ev) { query_->OnAfterDelete = ev; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnExtraEvent1() { return query_->OnExtraEvent1; }
Data::Db::TDataSetNotifyEvent AIQuery::CIVirtualQuery::getOnExtraEvent2() { return query_->OnExtraEvent2; }
void AIQuery::CIVirtualQuery::setOnExtraEvent1(TDataSetNotifyEvent ev) { query_->OnExtraEvent1 = ev; }
void AIQuery::CIVirtualQuery::setOnExtraEvent2(TDataSetNotifyEvent ev) { query_->OnExtraEvent2 = ev; }
TIQueryHasPrivilegeEvent AIQuery::CIVirtualQuery::getOnHasPrivilege() { return query_->OnHasPrivilege; }
void AIQuery::CIVirtualQuery::setOnHasPrivilege(TIQueryHasPrivilegeEvent ev) { query_->OnHasPrivilege = ev; }
TIQueryCheckPrivilegeEvent AIQuery::CIVirtualQuery::getOnCheckPrivilege() { return query_->OnCheckPrivilege; }
void AIQuery::CIVirtualQuery::setOnCheckPrivilege(TIQueryCheckPrivilegeEvent ev) { query_->OnCheckPrivilege = ev; }
bool AIQuery::CIVirtualQuery::ClearFilter(bool keepPosition) {
  const bool had = !query_->getSQL_Filter().IsEmpty() || !query_->getSQL_PrimaryFilter1().IsEmpty() ||
                   !query_->getSQL_PrimaryFilter2().IsEmpty();
  query_->ClearFilter(keepPosition);
  return had;
}
System::UnicodeString AIQuery::CIVirtualQuery::GetSelectFilter() { return query_->GetSelectFilter(); }
System::UnicodeString AIQuery::CIVirtualQuery::GetSelectFilter2() { return query_->GetSelectFilter2(); }
System::UnicodeString AIQuery::CIVirtualQuery::GetCurrRecFilter() { return query_->GetCurrRecFilter(); }
System::UnicodeString AIQuery::CIVirtualQuery::GetSorting() { return query_->GetSorting(); }
System::UnicodeString AIQuery::CIVirtualQuery::GetQuery2() { return query_->GetQuery2(); }

}  // namespace DB
