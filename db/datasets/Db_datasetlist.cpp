#include "db/datasets/Db_datasetlist.h"

#include "platform/rtl/Rtl_exception.h"

namespace DB {

namespace {
[[noreturn]] void NotBuilt() { throw System::Sysutils::Exception(u"CDataSetList: not built"); }
}  // namespace

void CDataSetList::SetOnPostError(TDataSetErrorEvent) { NotBuilt(); }
void CDataSetList::SetOnDeleteError(TDataSetErrorEvent) { NotBuilt(); }
void CDataSetList::SetDetailDataSetsOf(TDataSet*) { NotBuilt(); }
void CDataSetList::SetDetailQueriesOf(TDataSet*) { NotBuilt(); }
void CDataSetList::SetPriorityDetailDataSetsOf(TDataSet*) { NotBuilt(); }
void CDataSetList::SetPriorityDetailQueriesOf(TDataSet*) { NotBuilt(); }
void CDataSetList::SortByPriority() { NotBuilt(); }
void CDataSetList::RemoveNonQueries() { NotBuilt(); }
void CDataSetList::Assign(const CDataSetList*) { NotBuilt(); }
void CDataSetList::SetActive(bool) const { NotBuilt(); }
void CDataSetList::SetReadOnly(bool) const { NotBuilt(); }
void CDataSetList::Refresh() const { NotBuilt(); }
void CDataSetList::DisableControls() const { NotBuilt(); }
void CDataSetList::EnableControls() const { NotBuilt(); }
void CDataSetList::Post() const { NotBuilt(); }
void CDataSetList::Cancel() const { NotBuilt(); }
void CDataSetList::SetCachedUpdates(bool) const { NotBuilt(); }
void CDataSetList::ApplyUpdates() const { NotBuilt(); }
void CDataSetList::CommitUpdates() const { NotBuilt(); }
void CDataSetList::CancelUpdates() const { NotBuilt(); }
void CDataSetList::ApplyMemTableUpdates() const { NotBuilt(); }
void CDataSetList::ClearForeignKeyIndexesModifiedFlag() { NotBuilt(); }
bool CDataSetList::IsForeignKeyIndexesModified() const { NotBuilt(); }
bool CDataSetList::IsForeignKeyUsed(int, int64_t, int&, TDataSet*&, int64_t&) { NotBuilt(); }
int CDataSetList::PriorityOf(TDataSet*) { NotBuilt(); }

}  // namespace DB
