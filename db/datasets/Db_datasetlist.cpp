/*
 * Applies one operation to a group of datasets and picks by dynamic_cast which entries it
 * concerns. A list is filled with Add or from a master's details, sorted by priority if wanted,
 * and then walked front to back by the group operations. An exception from one entry ends the walk
 * at once: earlier entries keep what was done to them and later ones are not reached.
 * ApplyMemTableUpdates differs, as it walks its own sorted selection and leaves the list's order
 * alone.
 */
#include "db/datasets/Db_datasetlist.h"

#include <algorithm>
#include <vector>

#include "base/Btl_str_variantutilities.h"
#include "db/datasets/Db_memtable.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"
#include "platform/data/Data_client.h"

namespace DB {

namespace {

bool IsQuery(Data::Db::TDataSet* ds) {
  return dynamic_cast<TDB_RealQuery*>(ds) || dynamic_cast<TDB_VirtualQuery*>(ds);
}

bool IsEditing(Data::Db::TDataSet* ds) {
  return ds->State() == Data::Db::dsEdit || ds->State() == Data::Db::dsInsert;
}

}  // namespace

// Each cast that fails falls through to the next, so a null pointer also gets 1000. A Priority of
// 1001 therefore sorts behind plain datasets, and a negative one ahead of the default 0.
int CDataSetList::PriorityOf(TDataSet* dataSet) {
  if (auto* q = dynamic_cast<TDB_RealQuery*>(dataSet)) return q->Priority;
  if (auto* q = dynamic_cast<TDB_VirtualQuery*>(dataSet)) return q->Priority;
  if (auto* t = dynamic_cast<TDB_MemTable*>(dataSet)) return t->Priority;
  return 1000;
}

void CDataSetList::SetOnPostError(TDataSetErrorEvent handler) {
  for (TDataSet* ds : *this) ds->SetOnPostError(handler);
}

void CDataSetList::SetOnDeleteError(TDataSetErrorEvent handler) {
  for (TDataSet* ds : *this) ds->SetOnDeleteError(handler);
}

void CDataSetList::SetDetailDataSetsOf(TDataSet* master) {
  // The old entries go before the master is asked, so an exception from GetDetailDataSets leaves
  // the list empty. The master must not be null.
  clear();
  std::vector<TDataSet*> details;
  master->GetDetailDataSets(details);
  reserve(unsigned(details.size()));
  for (TDataSet* ds : details) Add(ds);
}

void CDataSetList::SetDetailQueriesOf(TDataSet* master) {
  clear();
  std::vector<TDataSet*> details;
  master->GetDetailDataSets(details);
  // An upper bound, since the loop below leaves out details that are not queries.
  reserve(unsigned(details.size()));
  for (TDataSet* ds : details)
    if (IsQuery(ds)) Add(ds);
}

void CDataSetList::SetPriorityDetailDataSetsOf(TDataSet* master) {
  SetDetailDataSetsOf(master);
  SortByPriority();
}

void CDataSetList::SetPriorityDetailQueriesOf(TDataSet* master) {
  SetDetailQueriesOf(master);
  SortByPriority();
}

void CDataSetList::SortByPriority() {
  // The sort is stable: entries of equal priority stay in the order they had, such as the order in
  // which the master reported them.
  std::stable_sort(begin(), end(), [](TDataSet* a, TDataSet* b) { return PriorityOf(a) < PriorityOf(b); });
}

void CDataSetList::RemoveNonQueries() {
  // Runs from the back, so that Delete moves only entries already tested and no index is skipped.
  for (int i = getCount() - 1; i >= 0; --i)
    if (!IsQuery((*this)[unsigned(i)])) Delete(i);
}

void CDataSetList::Assign(const CDataSetList* other) {
  // Assigning a list to itself must stop here, because clear() would empty the source before
  // append reads it.
  if (other == this) return;
  clear();
  if (other) append(*other);
}

void CDataSetList::SetActive(bool active) const {
  for (TDataSet* ds : *this) ds->SetActive(active);
}

void CDataSetList::SetReadOnly(bool readOnly) const {
  for (TDataSet* ds : *this) {
    // A real query is called through its own type, the other kinds through TDataSet.
    if (auto* q = dynamic_cast<TDB_RealQuery*>(ds))
      q->SetReadOnly(readOnly);
    else if (dynamic_cast<TDB_VirtualQuery*>(ds) || dynamic_cast<Data::Db::TClientDataSet*>(ds) ||
             dynamic_cast<Data::Db::TkbmMemTable*>(ds))
      ds->SetReadOnly(readOnly);
  }
}

void CDataSetList::Refresh() const {
  for (TDataSet* ds : *this) ds->Refresh();
}

// Each call needs a matching EnableControls over the same entries; a dataset added or removed in
// between would get only one half of the pair.
void CDataSetList::DisableControls() const {
  for (TDataSet* ds : *this) ds->DisableControls();
}

void CDataSetList::EnableControls() const {
  for (TDataSet* ds : *this) ds->EnableControls();
}

void CDataSetList::Post() const {
  for (TDataSet* ds : *this)
    if (IsEditing(ds)) ds->Post();
}

void CDataSetList::Cancel() const {
  for (TDataSet* ds : *this)
    if (IsEditing(ds)) ds->Cancel();
}

void CDataSetList::SetCachedUpdates(bool cached) const {
  for (TDataSet* ds : *this)
    if (auto* q = dynamic_cast<TDB_RealQuery*>(ds)) q->SetCachedUpdates(cached);
}

void CDataSetList::ApplyUpdates() const {
  for (TDataSet* ds : *this) {
    if (auto* q = dynamic_cast<TDB_RealQuery*>(ds)) {
      // The cached-updates test applies to real queries only; a memory table below gets the call
      // without any test.
      if (q->CachedUpdates()) q->ApplyUpdates();
    } else if (auto* t = dynamic_cast<TDB_MemTable*>(ds)) {
      t->ApplyUpdates();
    }
  }
}

void CDataSetList::CommitUpdates() const {
  for (TDataSet* ds : *this) {
    if (auto* q = dynamic_cast<TDB_RealQuery*>(ds)) {
      if (q->CachedUpdates()) q->CommitUpdates();
    } else if (auto* t = dynamic_cast<TDB_MemTable*>(ds)) {
      t->CommitUpdates();
    }
  }
}

void CDataSetList::CancelUpdates() const {
  for (TDataSet* ds : *this) {
    if (auto* q = dynamic_cast<TDB_RealQuery*>(ds)) {
      if (q->CachedUpdates()) q->CancelUpdates();
    } else if (auto* t = dynamic_cast<TDB_MemTable*>(ds)) {
      t->CancelUpdates();
    }
  }
}

void CDataSetList::ApplyMemTableUpdates() const {
  std::vector<TDB_MemTable*> tables;
  for (TDataSet* ds : *this)
    if (auto* t = dynamic_cast<TDB_MemTable*>(ds)) tables.push_back(t);
  // With priorities 1 and 2 the passes run inserts 1, 2, then modifications 1, 2, then deletions
  // 2, 1.
  std::stable_sort(tables.begin(), tables.end(),
                   [](TDB_MemTable* a, TDB_MemTable* b) { return a->Priority < b->Priority; });
  // One pair of ID sets serves all tables, so each table sees what those before it added, and the
  // correction pass sees the complete sets.
  CDSRecordIDs inserted, modified;
  for (TDB_MemTable* t : tables) t->ApplyInserts(inserted);
  for (TDB_MemTable* t : tables) t->ApplyModifies(modified);
  // Walked backwards, so that the tables that inserted last delete first.
  for (auto it = tables.rbegin(); it != tables.rend(); ++it) (*it)->ApplyUpdates(Data::Db::usDeleted);
  if (inserted.empty() && modified.empty()) return;
  for (TDB_MemTable* t : tables) t->ApplyCorrection(inserted, modified);
}

void CDataSetList::ClearForeignKeyIndexesModifiedFlag() {
  for (TDataSet* ds : *this)
    if (auto* t = dynamic_cast<TDB_MemTableEx*>(ds)) t->ClearForeignKeyIndexesModifiedFlag();
}

bool CDataSetList::IsForeignKeyIndexesModified() const {
  for (TDataSet* ds : *this)
    if (auto* t = dynamic_cast<TDB_MemTableEx*>(ds); t && t->IsForeignKeyIndexesModified()) return true;
  return false;
}

bool CDataSetList::IsForeignKeyUsed(int classNo, int64_t id, int& usingClassNo, TDataSet*& usingDataSet,
                                    int64_t& usingId) {
  // Set before the search, so that a false result never leaves the caller's old values in place.
  usingClassNo = -1;
  usingDataSet = nullptr;
  usingId = 0;
  for (TDataSet* ds : *this) {
    auto* t = dynamic_cast<TDB_MemTable*>(ds);
    if (!t) continue;
    const Variant answer = t->IsForeignKeyUsed(classNo, id);
    // Null and empty both mean that the table does not use the record. Any other answer, even 0,
    // counts as a use and ends the search.
    if (answer.IsNull() || answer.IsEmpty()) continue;
    usingClassNo = t->GetClassNo();
    usingDataSet = t;
    int64_t value = 0;
    BTL::ToInt64(answer, value);
    usingId = value;
    return true;
  }
  return false;
}

}  // namespace DB
