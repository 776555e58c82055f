// An ordered list of dataset pointers (never owned) for operations over a group of datasets:
// the details of a master, ordered by each dataset's priority; posting, cancelling, opening,
// refreshing and read-only switching of all of them; cached updates; the four-pass
// application of memory-table changes and the foreign-key questions to memory tables.
//
// Priorities: a real query, a virtual query and a memory table give their Priority (default
// 0), any other dataset 1000. Groups apply inserts and modifications in ascending priority
// and deletions in descending priority.
#pragma once

#include <cstdint>

#include "base/Utl_sv_simplevector.h"
#include "platform/data/Data_db.h"

namespace DB {

class TDB_MemTable;

class CDataSetList : public UTL::GSimpleVector<Data::Db::TDataSet*> {
 public:
  using TDataSet = Data::Db::TDataSet;
  using TDataSetErrorEvent = Data::Db::TDataSetErrorEvent;

  CDataSetList() = default;

  // The handler as OnPostError / OnDeleteError of every entry.
  void SetOnPostError(TDataSetErrorEvent handler);
  void SetOnDeleteError(TDataSetErrorEvent handler);

  // The master's details in the order it reports them (no duplicate check).
  void SetDetailDataSetsOf(TDataSet* master);
  // Only the details that are real or virtual queries.
  void SetDetailQueriesOf(TDataSet* master);
  void SetPriorityDetailDataSetsOf(TDataSet* master);
  void SetPriorityDetailQueriesOf(TDataSet* master);
  // Ascending priority; equal priorities keep no promised order.
  void SortByPriority();
  // Drops every entry that is neither a real nor a virtual query; the others keep their order.
  void RemoveNonQueries();
  // The other list's entries in place of these (a null list empties this one). Takes the
  // dataset collection through its base.
  void Assign(const CDataSetList* other);

  void SetActive(bool active) const;
  // Real and virtual queries, client datasets and memory tables; other datasets stay alone.
  void SetReadOnly(bool readOnly) const;
  void Refresh() const;
  void DisableControls() const;
  void EnableControls() const;
  // Entries in edit or insert state are posted (cancelled); others are not touched.
  void Post() const;
  void Cancel() const;
  // Real queries only.
  void SetCachedUpdates(bool cached) const;
  // Real queries with cached updates on and memory tables; other entries are skipped.
  void ApplyUpdates() const;
  void CommitUpdates() const;
  void CancelUpdates() const;
  // Over the memory tables of the list (other entries are skipped): inserts and then
  // modifications in ascending priority, deletions in descending priority, then a
  // correction pass when the first two added any record IDs.
  void ApplyMemTableUpdates() const;

  // Over the memory tables with foreign-key indexes.
  void ClearForeignKeyIndexesModifiedFlag();
  bool IsForeignKeyIndexesModified() const;
  // The first memory table that reports the record (classNo, id) referenced gives its class
  // number, itself and the referencing record's ID; otherwise -1, null and 0, and false.
  bool IsForeignKeyUsed(int classNo, int64_t id, int& usingClassNo, TDataSet*& usingDataSet, int64_t& usingId);

  // The priority a dataset sorts by.
  static int PriorityOf(TDataSet* dataSet);
};

}  // namespace DB
