// The memory table: the in-memory core with loading from another dataset or a CSV file,
// a table lock and a lock of its record store, switches for index maintenance, read-only
// and the change log, a load and a save state, and changes resolved through a delta
// handler. Index field lists are "A;B:D" (":D" descending, ":C" ignoring case).
#pragma once

#include <mutex>

#include "platform/data/Data_memdataset.h"

namespace Data::Db {

enum TkbmMemTableCopyTableOption {
  mtcpoStructure, mtcpoOnlyActiveFields, mtcpoProperties, mtcpoLookup, mtcpoCalculated, mtcpoAppend,
  mtcpoFieldIndex, mtcpoDontDisableIndexes, mtcpoIgnoreErrors
};
using TkbmMemTableCopyTableOptions = System::Set<TkbmMemTableCopyTableOption, mtcpoStructure, mtcpoIgnoreErrors>;

// The table's own state: loading (1) posts without stamping changes, saving (2) reads.
enum TkbmState { mtstBrowse, mtstLoad, mtstSave, mtstEmpty, mtstPack, mtstCheckPoint, mtstBatchMove };

// A record of the table: its id, values by FieldDefs position (field->FieldNo() - 1), a
// tag of the program's own and its update status.
using TkbmRecord = TDataSet::Row;

// Fields to search by.
class PLATFORM_API TkbmFieldList {
 public:
  int Add(TField* field);
  void Clear() { fields_.clear(); }
  int Count() const { return int(fields_.size()); }
  TField* Fields(int i) const { return fields_.at(size_t(i)); }
  int IndexOf(TField* field) const;

 private:
  std::vector<TField*> fields_;
};

class TkbmMemTable;

// The record store of a table: its records and a lock over them.
class PLATFORM_API TkbmCommon {
 public:
  void Lock() { mutex_.lock(); }
  void Unlock() { mutex_.unlock(); }
  std::vector<TkbmRecord>& Records();

 private:
  friend class TkbmMemTable;
  explicit TkbmCommon(TkbmMemTable* table) : table_(table) {}
  TkbmMemTable* table_;
  std::recursive_mutex mutex_;
};

class PLATFORM_API TkbmCustomStreamFormat : public TComponent {
  PLATFORM_COMPONENT_CLASS(TkbmCustomStreamFormat, TComponent, "TkbmCustomStreamFormat")
 public:
  explicit TkbmCustomStreamFormat(TComponent* owner) : TComponent(owner) {}
  // Reads the records of the bytes into the open table (none here).
  virtual void LoadFromBytes(TkbmMemTable* table, const System::TBytes& bytes) { (void)table, (void)bytes; }
};

// CSV: a header line of field names, then one record a line; fields separated by ',',
// quoted with '"' (doubled inside; line breaks allowed inside quotes). Text is UTF-8 when
// it reads as such, else Windows-1252. An empty value is Null; columns the table does not
// have are skipped.
class PLATFORM_API TkbmCSVStreamFormat : public TkbmCustomStreamFormat {
  PLATFORM_COMPONENT_CLASS(TkbmCSVStreamFormat, TkbmCustomStreamFormat, "TkbmCSVStreamFormat")
 public:
  explicit TkbmCSVStreamFormat(TComponent* owner);
  char16_t CSVFieldDelimiter() const { return delimiter_; }
  void SetCSVFieldDelimiter(char16_t c) { delimiter_ = c; }
  char16_t CSVQuote() const { return quote_; }
  void SetCSVQuote(char16_t c) { quote_ = c; }
  // The text is read in the ANSI code page only (no UTF-8 detection).
  bool AnsiText() const { return ansiText_; }
  void SetAnsiText(bool v) { ansiText_ = v; }
  void LoadFromBytes(TkbmMemTable* table, const System::TBytes& bytes) override;

 private:
  char16_t delimiter_ = u',', quote_ = u'"';
  bool ansiText_ = false;
};

// Resolves a table's changes: ApplyUpdates hands it each changed record.
class PLATFORM_API TkbmCustomDeltaHandler : public TComponent {
  PLATFORM_COMPONENT_CLASS(TkbmCustomDeltaHandler, TComponent, "TkbmCustomDeltaHandler")
 public:
  explicit TkbmCustomDeltaHandler(TComponent* owner) : TComponent(owner) {}

 protected:
  friend class TkbmMemTable;
  virtual void InsertRecord(TkbmMemTable* table, const TkbmRecord& record) { (void)table, (void)record; }
  // original: the values before the change (empty when the log was off).
  virtual void ModifyRecord(TkbmMemTable* table, const TkbmRecord& record, const std::vector<Variant>& original) {
    (void)table, (void)record, (void)original;
  }
  // The record as it was.
  virtual void DeleteRecord(TkbmMemTable* table, const TkbmRecord& record) { (void)table, (void)record; }
};

class PLATFORM_API TkbmMemTable : public TMemDataSet {
  PLATFORM_COMPONENT_CLASS(TkbmMemTable, TMemDataSet, "TkbmMemTable")
 public:
  explicit TkbmMemTable(TComponent* owner);
  ~TkbmMemTable() override;

  // Copies the records of source (from its first; it is opened when closed and its
  // position kept). With mtcpoStructure, or when the table has no fields, the table takes
  // the structure of source's data fields first. fields: ";"-separated names to copy (all
  // when empty). Without mtcpoAppend the present records go first.
  void LoadFromDataSet(TDataSet* source, TkbmMemTableCopyTableOptions options,
                       const UnicodeString& fields = UnicodeString());
  void LoadFromDataSet(TDataSet* source, TkbmMemTableCopyTableOptions options, System::Classes::TStrings* fields);
  // Reads a file through a format (the CSV format in its default settings when null),
  // opening the table when closed, in the load state. The file is read before the table
  // changes.
  void LoadFromFileViaFormat(const UnicodeString& fileName, TkbmCustomStreamFormat* format);
  // Closes the table; its fields, field and index definitions, indexes and records go.
  void Reset();

  void Lock() { lock_.lock(); }
  void Unlock() { lock_.unlock(); }
  TkbmCommon& Common() { return common_; }
  std::vector<TkbmRecord>& Records() { return BuiltInRows(); }
  // The record the active buffer shows; null without one.
  TkbmRecord* CurrentRecord();

  // On for a new table.
  bool EnableVersioning() const { return Versioning(); }
  void SetEnableVersioning(bool v) { SetVersioning(v); }
  bool EnableIndexes() const { return IndexesEnabled(); }
  void SetEnableIndexes(bool v) { SetIndexesEnabled(v); }
  // Searches add the index they need when there is none.
  bool AutoAddIndexes() const { return autoAddIndexes_; }
  void SetAutoAddIndexes(bool v) { autoAddIndexes_ = v; }
  // Edits pass the table's ReadOnly.
  bool IgnoreReadOnly() const { return ignoreReadOnly_; }
  void SetIgnoreReadOnly(bool v) { ignoreReadOnly_ = v; }
  bool CanModify() const override { return Active() && (!ReadOnly() || ignoreReadOnly_); }
  TkbmState MemTableState() const { return tableState_; }
  void SetMemTableState(TkbmState s);

  // Indexes.
  void AddIndex(const UnicodeString& name, const UnicodeString& fields, TIndexOptions options);
  void DeleteIndex(const UnicodeString& name);
  TMemIndex* GetIndexByName(const UnicodeString& name) const { return FindMemIndex(name); }
  // The index over exactly these fields; null for none.
  TMemIndex* GetIndexByFieldNames(const UnicodeString& fields) const { return FindMemIndexForFields(fields); }
  // That index, added (named as its fields, no options) when there is none and
  // AutoAddIndexes is on; null otherwise.
  TMemIndex* IndexForFields(const UnicodeString& fields);
  TMemIndex* CurIndex() const { return CurrentMemIndex(); }
  // "" for the order of addition. An unknown name raises EDatabaseError.
  UnicodeString IndexName() const;
  void SetIndexName(const UnicodeString& name);
  // An index over these fields (one there, or one made for the text; "" for the order of
  // addition). Setting either of IndexName and IndexFieldNames clears the other.
  UnicodeString IndexFieldNames() const { return indexFieldNames_; }
  void SetIndexFieldNames(const UnicodeString& fields);
  // Sorts the records again by the indexes (after loading with maintenance off).
  void UpdateIndexes() { UpdateMemIndexes(); }
  // A record with every value Null, to fill as a search key.
  TkbmRecord TempRecord() const;
  // The index position (0-based) of the first record whose fields of the list equal
  // those of key (the list being the index's leading fields); -1 for none.
  int SearchRecord(TMemIndex* index, const TkbmFieldList& fields, const TkbmRecord& key);

  // Changes: ApplyUpdates hands them to the delta handler (EDatabaseError without one)
  // and then keeps them; a handler's failure keeps them pending. CancelUpdates takes back
  // the changes logged since (with EnableVersioning).
  TkbmCustomDeltaHandler* DeltaHandler() const { return deltaHandler_; }
  void SetDeltaHandler(TkbmCustomDeltaHandler* h);
  void ApplyUpdates();
  void CancelUpdates() { CancelChanges(); }
  void CommitUpdates() { CommitChanges(); }

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  std::recursive_mutex lock_;
  TkbmCommon common_{this};
  bool autoAddIndexes_ = false, ignoreReadOnly_ = false;
  TkbmState tableState_ = mtstBrowse;
  UnicodeString indexName_, indexFieldNames_;
  TkbmCustomDeltaHandler* deltaHandler_ = nullptr;
};

// The fields of "A;B:D" (":D" descending, ":C" ignoring case).
PLATFORM_API std::vector<TMemIndexField> KbmIndexFields(const UnicodeString& fields);

}  // namespace Data::Db
