// Foreign-key indexes: which records of a dataset point to a given record, answered from
// memory. An index maps each foreign-key value (class number and ID) to the set of IDs of the
// records holding it and follows the dataset's edits through the event operations its owner
// calls. Records with an empty foreign key are indexed under (0, 0).
//
// A post is computed in BeforePost (which answers whether the index will change) and entered
// in AfterPost, so a post that fails leaves the index as it was.
#pragma once

#include <cstdint>
#include <memory>

#include "base/Utl_autoobj.h"
#include "db/datasets/Db_recordid.h"

namespace DB {

// The primary keys of the records whose foreign key holds one value.
class CPrimaryKeys : public CIDSet, public UTL::AAutoObj {
 public:
  explicit CPrimaryKeys(const CRecordID& foreignKey) : ForeignKey(foreignKey) {}
  ~CPrimaryKeys() override;

  const CRecordID ForeignKey;
};

class CForeignKeyIndex : public UTL::AAutoObj {
 public:
  CForeignKeyIndex(TDataSet* dataSet, const UnicodeString& primaryKeyField, const UnicodeString& foreignKeyField);
  CForeignKeyIndex(TDataSet* dataSet, const UnicodeString& primaryKeyField, const UnicodeString& foreignKeyField,
                   const UnicodeString& foreignClassField);
  ~CForeignKeyIndex() override;
  CForeignKeyIndex(const CForeignKeyIndex&) = delete;
  CForeignKeyIndex& operator=(const CForeignKeyIndex&) = delete;

  // Empties the index and looks its fields up (the dataset's field-not-found error for a
  // name it does not have).
  void Init();
  void Clear() { Init(); }
  // Rebuilds from the dataset's records; nothing while the dataset is closed.
  void Update();
  void Add(const CRecordID& foreignKey, int64_t primaryKey);
  // Valid until that entry goes or the index is cleared; null for none.
  CPrimaryKeys* GetPrimaryKeys(const CRecordID& foreignKey) const;
  // Another name than the present one is stored and the index rebuilt.
  void SetForeignClassField(const UnicodeString& name);

  const UnicodeString& ForeignKeyFieldName() const { return fForeignKeyFieldName; }
  const UnicodeString& ForeignClassFieldName() const { return fForeignClassFieldName; }
  // The number of foreign-key values held.
  int Count() const;

  void AfterClose();
  void AfterInsert();
  void BeforeEdit();
  // Whether posting the current record will change the index; AfterPost enters it.
  bool BeforePost();
  void AfterPost();
  void AfterCancel();
  void BeforeDelete();
  void AfterDelete();

  // The field name, then one line per value in key order: "7 : 10,12", "(3,7) : 10".
  void AddDebugInfos(System::Classes::TStrings* lines) const;

  // The record's foreign-key value by the fields looked up last.
  CRecordID ForeignKeyOfRecord() const;

 private:
  friend class CForeignKeyIndexes;
  class CImplementation;

  void RemoveFrom(const CRecordID& foreignKey, int64_t primaryKey);
  void ResetSaved();

  std::unique_ptr<CImplementation> fIndex;
  TDataSet* fDataSet;
  UnicodeString fPrimaryKeyFieldName, fForeignKeyFieldName, fForeignClassFieldName;
  TField* fPrimaryKeyField = nullptr;
  TField* fForeignKeyField = nullptr;
  TField* fForeignClassField = nullptr;
  int64_t fSavedPrimaryKey = 0;
  CRecordID fSavedForeignKey;
  // What BeforePost found for AfterPost to enter.
  bool fPending = false;
  int64_t fNewPrimaryKey = 0;
  CRecordID fNewForeignKey;
};

// A named set of foreign-key indexes over one dataset (names compared exactly).
class CForeignKeyIndexes {
 public:
  explicit CForeignKeyIndexes(TDataSet* dataSet);
  // Field name lists are comma texts; the class field of the i-th foreign key is the i-th
  // class name (none when the list is shorter). The indexes are built when the dataset is
  // open.
  CForeignKeyIndexes(TDataSet* dataSet, const UnicodeString& primaryKeyField, const UnicodeString& foreignKeyFields);
  CForeignKeyIndexes(TDataSet* dataSet, const UnicodeString& primaryKeyField, const UnicodeString& foreignKeyFields,
                     const UnicodeString& foreignClassFields);
  ~CForeignKeyIndexes();
  CForeignKeyIndexes(const CForeignKeyIndexes&) = delete;
  CForeignKeyIndexes& operator=(const CForeignKeyIndexes&) = delete;

  void SetKeyNames(const UnicodeString& primaryKeyField, const UnicodeString& foreignKeyFields,
                   const UnicodeString& foreignClassFields = UnicodeString());
  void Clear();
  bool IsEmpty() const;
  // An existing index loses its class field; otherwise one without is made and built.
  CForeignKeyIndex* Add(const UnicodeString& foreignKeyField);
  void Remove(const UnicodeString& foreignKeyField);
  CForeignKeyIndex* Find(const UnicodeString& foreignKeyField) const;
  // Under (0, id).
  CPrimaryKeys* GetPrimaryKeys(const UnicodeString& foreignKeyField, int64_t id) const;
  CPrimaryKeys* GetPrimaryKeys(const UnicodeString& foreignKeyField, const CRecordID& foreignKey) const;
  // Rebuilds every index in one walk (the dataset's error when it is closed).
  void Update();

  void AfterOpen() { Update(); }
  void AfterClose();
  void AfterInsert();
  void BeforeEdit();
  // Asks every index; true when any will change (Modified follows in AfterPost).
  bool BeforePost();
  void AfterPost();
  void AfterCancel();
  void BeforeDelete();
  void AfterDelete();

  void GetDebugInfo(System::Classes::TStrings* lines) const;

  bool Modified = false;

 private:
  class CImplementation;
  void Build(const UnicodeString& primaryKeyField, const UnicodeString& foreignKeyFields,
             const UnicodeString& foreignClassFields);

  std::unique_ptr<CImplementation> fImpl;
  bool fPendingModified = false;
};

}  // namespace DB
