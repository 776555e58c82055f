// The library's memory table: loading from any dataset, a real query, a CSV file and an ini
// section; fields made from definitions; a process-wide change stamp in every record's tag;
// cached-update hooks for dataset lists; lookups by 64-bit record ID through the table's
// indexes; ID sequences per column and uniqueness checks of a column. TDB_MemTableEx adds
// foreign-key indexes that follow the table's edits. Six scope guards over the table's
// switches complete the unit.
//
// CSV files are 8-bit text in cp1252: line 1 the comma text of column names, then one record
// a line, fields separated by commas, a field holding a comma, a quote or a line break quoted
// with inner quotes doubled; numbers with ".", dates and times "yyyy-mm-dd hh:nn:ss"; an
// empty field is null; columns without a definition are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "db/datasets/Db_datasetlist.h"
#include "db/datasets/Db_fkindexes.h"
#include "db/datasets/Db_recordid.h"
#include "io/Btl_ini_ini.h"
#include "platform/data/Data_memtable.h"

namespace DB {
class TDB_RealQuery;
}

namespace DB {

using Data::Db::TkbmMemTable;

class TDB_MemTable : public TkbmMemTable {
  // Published: Priority and the memory table's properties.
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_MemTable, TkbmMemTable, "TDB_MemTable")
 public:
  using TFieldDefs = Data::Db::TFieldDefs;
  using TFieldDef = Data::Db::TFieldDef;
  using TFieldType = Data::Db::TFieldType;
  using TUpdateStatus = Data::Db::TUpdateStatus;
  using TkbmRecord = Data::Db::TkbmRecord;
  using TkbmMemTableCopyTableOptions = Data::Db::TkbmMemTableCopyTableOptions;
  using TStrings = System::Classes::TStrings;

  explicit TDB_MemTable(TComponent* owner);
  ~TDB_MemTable() override;

  // ---- loading and structure
  // The platform's loads, then DoAfterLoad.
  void LoadFromDataSet(TDataSet* source, TkbmMemTableCopyTableOptions options, const UnicodeString& fields);
  void LoadFromDataSet(TDataSet* source, TkbmMemTableCopyTableOptions options, TStrings* fields);
  // The query's rows in place of the present ones / added to them.
  void LoadFromQuery(TDB_RealQuery* query);
  void AddLoadFromQuery(TDB_RealQuery* query);
  // Fields for the definitions named in the file's header line, then its records. A file that
  // cannot be opened raises before the table changes.
  void LoadFromCSVFile(const UnicodeString& fileName, TFieldDefs* defs);
  // Resets the table (fields, indexes and data go) and makes one field per definition.
  void CreateFieldsByDefs(TFieldDefs* defs);
  // Only the definitions whose names the comma text holds (ignoring case).
  void CreateFieldsByDefs(TFieldDefs* defs, const UnicodeString& names);
  TField* CreateField(TFieldDef* def, bool visible, bool readOnly);
  TField* CreateField(const UnicodeString& name, TFieldType type, int size, bool required, bool visible,
                      bool readOnly);
  TField* CreateField(const UnicodeString& name, const UnicodeString& displayLabel, TFieldType type, int size,
                      bool required, bool visible, bool readOnly);
  void IniFields(BTL::AIni* ini);
  void IniFields(BTL::AIni* ini, const UnicodeString& labelSection, const UnicodeString& attribSection);
  // The data fields' names, each with its field as the line's object.
  void GetDataFieldNames(TStrings* names);
  // Nothing while the component is read from a form stream.
  void set_active(bool value);

  // ---- ini storage
  // Posts a pending edit; the data fields of every record, read in the save state.
  void SaveToIni(BTL::AIni* ini, const UnicodeString& section);
  // Empties the table and loads the section's records in the load state.
  void LoadFromIni(BTL::AIni* ini, const UnicodeString& section);

  // ---- editing and cached updates
  bool DupRecord();
  void DeleteAllRecords();
  bool IsModifiable();
  bool IsModifying() const;
  // The current record's update status (nothing without one); usInserted clears Modified.
  void SetUpdateStatus(TUpdateStatus status);
  void SetAllUpdateStatuses(TUpdateStatus status);

  // Hooks for dataset lists, in slot order. ApplyUpdates() hands the changes to the delta
  // handler; the others do nothing here.
  virtual void DoAfterLoad() {}
  virtual void ApplyUpdates();
  virtual void ApplyUpdates(TUpdateStatus status);
  virtual void ApplyInserts(CDSRecordIDs& inserted);
  virtual void ApplyModifies(CDSRecordIDs& modified);
  virtual void ApplyCorrection(const CDSRecordIDs& inserted, const CDSRecordIDs& modified);
  // Every record unmodified; the kept originals go.
  virtual void CommitUpdates();
  // Takes back the pending changes (inserted records go, modified and deleted ones return);
  // the table stays open. Without versioning EDatabaseError, and nothing changes.
  virtual void CancelUpdates();
  // Null when the record is not referenced, else the referencing record's ID.
  virtual Variant IsForeignKeyUsed(int classNo, int64_t id);
  virtual int GetClassNo() { return 0; }

  void GetDetails(CDataSetList& list) { list.SetDetailDataSetsOf(this); }
  void GetPriorityDetails(CDataSetList& list) { list.SetPriorityDetailQueriesOf(this); }

  // ---- finding
  bool LocateEx(const UnicodeString& keyField1, const Variant& keyValue1);
  bool LocateEx(const UnicodeString& keyField1, const Variant& keyValue1, const UnicodeString& keyField2,
                const Variant& keyValue2);
  bool LocateEx(const UnicodeString& keyField1, const Variant& keyValue1, const UnicodeString& keyField2,
                const Variant& keyValue2, const UnicodeString& keyField3, const Variant& keyValue3);
  // Null for a null key; an integer key through the index over the key field (a scan when
  // there is no usable index); other keys the platform's lookup.
  Variant Lookup(const UnicodeString& keyFields, const Variant& keyValues,
                 const UnicodeString& resultFields) override;
  Variant LookupEx(const UnicodeString& keyField1, const Variant& keyValue1, const UnicodeString& resultFields);
  Variant LookupEx(const UnicodeString& keyField1, const Variant& keyValue1, const UnicodeString& keyField2,
                   const Variant& keyValue2, const UnicodeString& resultFields);
  Variant LookupEx(const UnicodeString& keyField1, const Variant& keyValue1, const UnicodeString& keyField2,
                   const Variant& keyValue2, const UnicodeString& keyField3, const Variant& keyValue3,
                   const UnicodeString& resultFields);
  // Through the index over exactly keyField (added when indexes may be added on demand);
  // Found tells; the cursor does not move.
  Variant LookupByID(const UnicodeString& keyField, const UnicodeString& resultFields, int64_t id);
  // The position in the current order of the record with that ID; -1 for none or without an
  // index over the field.
  int LocateIndexPosByID(const UnicodeString& keyField, int64_t id);

  // ---- columns
  // An integer field's value in a record; 0 for other types and null values.
  static int64_t GetIdValueOf(const TkbmRecord* record, TField* field);
  // The column's largest value, at least start.
  int64_t GetMaxIntValueOfColumn(const UnicodeString& column, int64_t start);
  // One sequence per column (names ignoring case): max(last value, the column's largest,
  // start - 1) + 1, so values loaded or typed in later are never handed out again.
  int64_t NextSequenceValueFor(const UnicodeString& column, int64_t start);
  void SetColumnUnique(const UnicodeString& column, bool unique);
  // The idColumn values of every record whose column value another record shares.
  void AddIDsOfNotUniqueRecordsTo(CIDSet& ids, const UnicodeString& column, const UnicodeString& idColumn);
  void GetIDsOfNotUniqueRecords(CIDSet& ids, const UnicodeString& column, const UnicodeString& idColumn);

  int getPriority() const { return Priority; }
  void setPriority(int v) { Priority = v; }

  // The last stamp handed out by any memory table (0 before the first).
  static int LastChangeStamp();

  int Priority = 0;

 protected:
  void DoBeforePost() override;
  void DoAfterPost() override;
  void DoBeforeDelete() override;
  bool InLoadState() const { return MemTableState() == Data::Db::mtstLoad; }

 private:
  // -1 without a usable index over the field, -2 when the ID is not there, else the position.
  int IndexPosByID(const UnicodeString& keyField, int64_t id);
  void StampCurrentRecord();

  std::unique_ptr<Data::Db::TkbmFieldList> FIndexFieldList;
  std::map<UnicodeString, int64_t> FSequenceValues;  // by upper-case column name
};

class TDB_MemTableEx : public TDB_MemTable {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_MemTableEx, TDB_MemTable, "TDB_MemTableEx")
 public:
  explicit TDB_MemTableEx(TComponent* owner);
  ~TDB_MemTableEx() override;

  CForeignKeyIndexes& ForeignKeyIndexes() { return *FForeignKeyIndexes; }
  void ClearForeignKeyIndexesModifiedFlag() { FForeignKeyIndexes->Modified = false; }
  bool IsForeignKeyIndexesModified() const { return FForeignKeyIndexes->Modified; }
  CPrimaryKeys* GetPrimaryKeysOf(const UnicodeString& foreignKeyField, int64_t id) const {
    return FForeignKeyIndexes->GetPrimaryKeys(foreignKeyField, id);
  }
  // The platform's index rebuild, then the foreign-key indexes'.
  void UpdateIndexesEx();

  void DoAfterLoad() override;
  // The taken-back records are indexed again.
  void CancelUpdates() override;

 protected:
  void InternalClose() override;
  void DoAfterInsert() override;
  void DoBeforeEdit() override;
  void DoBeforePost() override;
  void DoAfterPost() override;
  void DoAfterCancel() override;
  void DoBeforeDelete() override;
  void DoAfterDelete() override;

 private:
  std::unique_ptr<CForeignKeyIndexes> FForeignKeyIndexes;
};

// ---- scope guards over a memory table
// Switches ignore-read-only on for the block when it was off (nothing for a null table).
class CkbmIgnoreReadOnly {
 public:
  explicit CkbmIgnoreReadOnly(TkbmMemTable* table);
  ~CkbmIgnoreReadOnly();
  CkbmIgnoreReadOnly(const CkbmIgnoreReadOnly&) = delete;
  CkbmIgnoreReadOnly& operator=(const CkbmIgnoreReadOnly&) = delete;

 private:
  TkbmMemTable* fTable = nullptr;
};

// Controls disabled and the table locked for the block.
class CkbmLook {
 public:
  explicit CkbmLook(TkbmMemTable* table);
  ~CkbmLook();
  CkbmLook(const CkbmLook&) = delete;
  CkbmLook& operator=(const CkbmLook&) = delete;

 private:
  TkbmMemTable* fTable;
};

// The table's record store locked for the block.
class CkbmCommonLook {
 public:
  explicit CkbmCommonLook(TkbmMemTable* table);
  ~CkbmCommonLook();
  CkbmCommonLook(const CkbmCommonLook&) = delete;
  CkbmCommonLook& operator=(const CkbmCommonLook&) = delete;

 private:
  TkbmMemTable* fTable;
};

class CkbmDisableVersioning {
 public:
  explicit CkbmDisableVersioning(TkbmMemTable* table);
  ~CkbmDisableVersioning();
  CkbmDisableVersioning(const CkbmDisableVersioning&) = delete;
  CkbmDisableVersioning& operator=(const CkbmDisableVersioning&) = delete;

 private:
  TkbmMemTable* fTable;
  bool fSaved;
};

// Index maintenance off for the block.
class CkbmDisableIndexes {
 public:
  explicit CkbmDisableIndexes(TkbmMemTable* table);
  ~CkbmDisableIndexes();
  CkbmDisableIndexes(const CkbmDisableIndexes&) = delete;
  CkbmDisableIndexes& operator=(const CkbmDisableIndexes&) = delete;

 private:
  TkbmMemTable* fTable;
  bool fSaved;
};

class CkbmSetState {
 public:
  CkbmSetState(TkbmMemTable* table, Data::Db::TkbmState state);
  ~CkbmSetState();
  CkbmSetState(const CkbmSetState&) = delete;
  CkbmSetState& operator=(const CkbmSetState&) = delete;

 private:
  TkbmMemTable* fTable;
  Data::Db::TkbmState fSaved;
};

}  // namespace DB

namespace Db_memtable {
// Puts both memory tables on the palette page "TVR_DB"; a failure is shown in a message box.
void Register();
}  // namespace Db_memtable
