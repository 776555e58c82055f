// In-memory datasets: the built-in store's rows kept in the order of a current index (or in
// the order they were added), further indexes kept sorted on demand, unique keys, index
// searches for Locate and Lookup, and an optional log of changes that CancelChanges takes
// back. The client dataset, the virtual table and the memory table are this one core.
//
// Every row carries an order key (Row::order) giving its place in the order of addition;
// an index sorts by its fields and then by that key, so equal keys keep that order.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/data/Data_db.h"

namespace Data::Db {

struct TMemIndexField {
  UnicodeString Name;
  bool Descending = false;
  bool CaseInsensitive = false;
};

class TMemDataSet;

class PLATFORM_API TMemIndex {
 public:
  UnicodeString Name;
  std::vector<TMemIndexField> Fields;
  TIndexOptions Options;
  int GroupingLevel = 0;
  // Made for IndexFieldNames: not listed in IndexDefs.
  bool Hidden = false;
  bool Unique() const { return Options.Contains(ixUnique) || Options.Contains(ixPrimary); }
  // "A;B".
  UnicodeString FieldNames() const;
  // As an index definition (descending and case-insensitive fields listed).
  TIndexDef Def() const;

 private:
  friend class TMemDataSet;
  std::vector<int> cols_;   // FieldDefs positions
  // Row positions in this index's order (when not the current one): built on first use,
  // then kept up to date by single posts and deletes.
  std::vector<int> order_;
  uint64_t builtAt_ = 0;  // the store version order_ belongs to (0: none)
};

// The fields of a ";"-separated list, each with the given direction and case.
PLATFORM_API std::vector<TMemIndexField> MemIndexFields(const UnicodeString& names, bool descending = false,
                                                        bool caseInsensitive = false);

class PLATFORM_API TMemDataSet : public TDataSet {
  PLATFORM_COMPONENT_CLASS(TMemDataSet, TDataSet, "TMemDataSet")
 public:
  bool FilterReadsStoredValues() const override { return true; }
  explicit TMemDataSet(TComponent* owner);
  ~TMemDataSet() override;

  // Indexes (names ignore case). Adding one whose name is taken, or one over a field the
  // open dataset does not have, raises EDatabaseError.
  int MemIndexCount() const { return int(indexes_.size()); }
  TMemIndex* MemIndexes(int i) const { return indexes_.at(size_t(i)).get(); }
  TMemIndex* FindMemIndex(const UnicodeString& name) const;
  // The first index over exactly these fields (in order, ignoring case); null for none.
  TMemIndex* FindMemIndexForFields(const UnicodeString& fieldNames) const;
  // hidden: made for an IndexFieldNames text, not listed in IndexDefs.
  TMemIndex* AddMemIndex(const UnicodeString& name, std::vector<TMemIndexField> fields, TIndexOptions options,
                         int groupingLevel = 0, bool hidden = false);
  void DeleteMemIndex(const UnicodeString& name);
  // The index the records are shown in; null: the order of addition. Switching keeps the
  // current record.
  TMemIndex* CurrentMemIndex() const { return current_; }
  void SetCurrentMemIndex(TMemIndex* index);
  // Index maintenance: while off, posts neither sort nor check unique keys; switching it on
  // sorts again (UpdateMemIndexes).
  bool IndexesEnabled() const { return indexesEnabled_; }
  void SetIndexesEnabled(bool v);
  // Sorts the records by the current index again and drops the other indexes' orders.
  void UpdateMemIndexes();

  // Position (0-based, in the index's order) of the first record whose leading index
  // fields equal values (one value, or a variant array for several); -1 for none.
  int SearchMemIndex(TMemIndex* index, const Variant& values);
  // The position in the current order of the record at a position of an index; -1 for
  // none.
  int CurrentPosition(TMemIndex* index, int indexPos);
  // The values of fields (";"-separated; an array for several) of the record at a position
  // of the current order, its calculated fields computed; the cursor does not move.
  Variant FieldValuesAt(int pos, const UnicodeString& fieldNames);
  // The positions (in the current order) of the records in the order of an index.
  void RowsInIndexOrder(TMemIndex* index, std::vector<int>& positions);
  // The records at two positions of the current order have equal keys in the index.
  bool SameIndexKey(const TMemIndex& index, int posA, int posB) const;

  // The change log: while on, each changed or deleted record keeps its original values;
  // CancelChanges gives them back (and drops the records added meanwhile), CommitChanges
  // keeps the present ones. Posts and deletes mark update statuses only while it is on.
  bool Versioning() const { return versioning_; }
  void SetVersioning(bool v) { versioning_ = v; }
  bool ChangesPending() const;
  void CancelChanges();
  void CommitChanges();
  // Visits the changed records: inserted and modified ones as they are now, deleted ones
  // as they were; original values for modified and deleted ones (else empty).
  void ForEachChange(const std::function<void(const Row& row, const std::vector<Variant>& original)>& f) const;

  // Removes every record (and the log).
  void EmptyRecords();
  // Records stay when the dataset closes (else they go).
  bool KeepRecordsOnClose() const { return keepRecords_; }
  void SetKeepRecordsOnClose(bool v) { keepRecords_ = v; }

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  void InternalPost() override;
  void InternalDelete() override;
  bool LocateRecord(const std::vector<TField*>& fields, const Variant& values, TLocateOptions options,
                    TRecordBuffer buffer) override;
  void UpdateIndexDefs() override;
  // Posts that neither log changes nor set update statuses (loading).
  bool Loading() const { return loading_; }
  void SetLoading(bool v) { loading_ = v; }
  // Appends rows straight to the store (each sized to FieldDefs), then sorts and checks
  // the unique indexes; on a duplicate the new rows go and EDatabaseError is raised.
  void AppendRows(std::vector<std::vector<Variant>> rows);
  // At open: makes the indexes of IndexDefs that are not there yet and gives those that
  // are the options of their definitions.
  virtual void CreateIndexesFromDefs();
  // At open, once the indexes know their fields and before the records are sorted.
  virtual void IndexesOpened() {}
  [[noreturn]] void KeyViolation(const TMemIndex& index) const;

 private:
  int Compare(const TMemIndex& index, const Row& a, const Row& b, bool tieBreak = true) const;
  int CompareKey(const TMemIndex& index, const Row& row, const std::vector<Variant>& key, size_t parts) const;
  void ResolveColumns(TMemIndex& index) const;
  // Row positions in the index's order (ties by insertion order, then id).
  std::vector<int> SortedPositions(const TMemIndex& index) const;
  void SortRows();
  void EnsureOrder(TMemIndex& index);
  bool Sorted(const TMemIndex* index) const { return index && index == current_ && indexesEnabled_; }
  // Candidate positions of rows (in the current order) whose leading fields equal key
  // under the index's comparison, smallest first.
  void EqualRange(TMemIndex& index, const std::vector<Variant>& key, size_t parts, std::vector<int>& out);
  void CheckUnique();
  // The other indexes whose orders are up to date, and the steps that keep them so.
  std::vector<TMemIndex*> BuiltOrders() const;
  void RemoveFromOrder(TMemIndex& index, int pos);
  void InsertIntoOrder(TMemIndex& index, int pos);
  void MoveToSortedPlace(int pos);
  double OrderBetween(int pos);
  void Changed() { ++version_; }
  // Shows the records again on the record with that id (else the first).
  void Reshow(int64_t id);

  std::vector<std::unique_ptr<TMemIndex>> indexes_;
  TMemIndex* current_ = nullptr;
  bool indexesEnabled_ = true;
  bool versioning_ = false;
  bool loading_ = false;
  bool keepRecords_ = false;
  bool opening_ = false;
  uint64_t version_ = 1;
  double lastOrder_ = 0;
  std::unordered_map<int64_t, std::vector<Variant>> originals_;  // modified records
  std::vector<Row> deleted_;                                     // as they were
};

}  // namespace Data::Db
