// Collections over the fields of one dataset: lists chosen by kind or by name with the
// texts statements are built from, name maps, the set of a grid's column fields, each
// field's position, and guards that hide fields or lift their read-only flag for a block.
// None owns a field: a collection is rebuilt after its dataset's fields are recreated.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "base/Btl_str_ci64strmap.h"
#include "base/Utl_stdmap.h"
#include "base/Utl_sv_simplevector.h"
#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TField;
using Data::Db::TFields;
using System::UnicodeString;
using System::Classes::TStrings;
using Vcl::Dbgrids::TDBGrid;
using Vcl::Dbgrids::TDBGridColumns;

// Fields of a dataset in the dataset's order (by kind) or in the order of given names; a
// name the dataset lacks keeps an empty (null) entry.
class CDBFieldList : public UTL::GSimpleVector<TField*> {
 public:
  enum EFieldKind {
    efkNone = 0,          // none, the list is only bound
    efkAll = 1,           // every field
    efkReadOnly = 2,      // ReadOnly set
    efkCanModify = 3,     // CanModify
    efkCalcAndLookup = 4, // calculated or lookup fields
    efkCalcLookup = 5,    // calculated fields with a lookup dataset
    efkAny = 6            // every field
  };

  TDataSet* DataSet = nullptr;

  CDBFieldList() = default;
  CDBFieldList(const CDBFieldList&) = default;
  CDBFieldList& operator=(const CDBFieldList&) = default;
  CDBFieldList(TDataSet* ds, EFieldKind kind) { SetFields(ds, kind); }
  CDBFieldList(TDataSet* ds, TStrings* names) { SetFields(ds, names); }
  CDBFieldList(TDataSet* ds, const UnicodeString& names) : DataSet(ds) { SetFields(names); }

  void Assign(TDataSet* ds) { SetFields(ds, efkAll); }
  void Assign(TDataSet* ds, EFieldKind kind) { SetFields(ds, kind); }
  void SetFields(TDataSet* ds, EFieldKind kind);
  void SetFields(TDataSet* ds, TStrings* names);
  // By name from the bound dataset.
  void SetFields(TStrings* names);
  // Names split by comma or blank, double quotes grouping.
  void SetFields(const UnicodeString& names);

  TField* getField(int index) const { return (*this)[unsigned(index)]; }
  // The texts expect entries that are not null.
  UnicodeString getCommaText() const { return GetDelimitedText(u","); }
  UnicodeString GetDelimitedText(const UnicodeString& delimiter) const;
  UnicodeString GetLookupResultFields(const UnicodeString& delimiter) const;
  // ":A,:B"
  UnicodeString GetParamCommaText(const UnicodeString& prefix) const;
  // "A=:A,B=:B"
  UnicodeString GetUpdateText(const UnicodeString& prefix) const;
  void SetReadOnly(bool readOnly) const;
  void SetVisible(bool visible) const;
  // Keeps only the fields that are empty in the current record.
  void RemoveNonEmptyFields();

 private:
  void FillByKind(EFieldKind kind);
  void FillByName(TStrings* names);
};

// Fields chosen by name that copy values between two such lists; null entries (names the
// dataset lacks) are skipped by every operation.
class CDBFields : public UTL::GSimpleVector<TField*> {
 public:
  TDataSet* DataSet = nullptr;

  explicit CDBFields(TDataSet* ds) : DataSet(ds) {}
  CDBFields(TDataSet* ds, int capacity)
      : UTL::GSimpleVector<TField*>(eCapacity, capacity, kDefaultGrowBy), DataSet(ds) {}
  CDBFields(const CDBFields&) = default;
  CDBFields& operator=(const CDBFields&) = default;
  CDBFields(TDataSet* ds, const UnicodeString& names) : DataSet(ds) { SetFields(names); }
  CDBFields(TDataSet* ds, TStrings* names) : DataSet(ds) { SetFields(names); }

  void SetFields(const UnicodeString& names);
  // Empty names leave the list empty.
  void SetFields(TStrings* names);
  // Exact name (case matters); null when none.
  TField* FindField(const UnicodeString& name) const;
  // Null outside the list.
  TField* FindFieldAt(int index) const;
  // Each own field takes the value of the source's field of the same name.
  void AssignValuesByName(const CDBFields* source) const;
  // Pairs by position, up to the shorter list.
  void AssignValues(const CDBFields* source) const;
  // Each field whose FieldNo is a key takes the mapped text.
  void AssignValues(const BTL::CI64StrMap& values) const;
  void ClearValues() const;
};

// Fields by exact name (case matters); a later field of the same name replaces the earlier.
class CDBFieldMap : public UTL::GStdMap<UnicodeString, TField*> {
 public:
  CDBFieldMap() = default;
  explicit CDBFieldMap(TDataSet* ds) { Add(ds->Fields()); }
  explicit CDBFieldMap(TFields* fields) { Add(fields); }
  explicit CDBFieldMap(TDBGrid* grid) { Add(grid); }

  void Add(TFields* fields);
  // The grid's column fields; a column without field adds nothing.
  void Add(TDBGrid* grid);
  void Add(TField* field) { (*this)[field->FieldName()] = field; }
  TField* FindField(const UnicodeString& name) const;
  // EDatabaseError when the name is not mapped.
  TField* FieldByName(const UnicodeString& name) const;
  // By name: a different field of a mapped name counts.
  bool Contains(TField* field) const;
  void Remove(TField* field);
};

// The fields of a grid's columns (null for a column without field).
class CDBFieldSet : public std::set<TField*> {
 public:
  CDBFieldSet() = default;
  explicit CDBFieldSet(TDBGrid* grid) { Add(grid); }
  void Add(TDBGrid* grid) { Add(grid->Columns()); }
  void Add(TDBGridColumns* columns);
  bool Contains(TField* field) const { return find(field) != end(); }
};

// Each field of a dataset to its position among the dataset's fields.
class CFieldToIndexMap : public std::map<TField*, int> {
 public:
  void Assign(TDataSet* ds);
  // -1 for a field not mapped.
  int IndexOf(TField* field) const;
};

// Hides every field of the dataset for the block; at its end each field gets back the
// visibility it had.
class CHideFields : public CDBFieldList {
 public:
  explicit CHideFields(TDataSet* ds);
  ~CHideFields();
  CHideFields(const CHideFields&) = delete;
  CHideFields& operator=(const CHideFields&) = delete;

 private:
  std::vector<bool> visible_;
};

// Lifts ReadOnly from the fields that have it for the block and sets it again on them.
class CDisableReadOnlyInFields : public CDBFieldList {
 public:
  explicit CDisableReadOnlyInFields(TDataSet* ds);
  ~CDisableReadOnlyInFields();
  CDisableReadOnlyInFields(const CDisableReadOnlyInFields&) = delete;
  CDisableReadOnlyInFields& operator=(const CDisableReadOnlyInFields&) = delete;
};

}  // namespace DB
