// Field values kept in memory by record ID and field name (exact names), apart from the
// dataset that shows them: a snapshot of a dataset, or texts the user types into fields the
// database does not store.
//
// CFieldValueMatrixEx binds a matrix to a dataset's ID field and can take over the text of
// fields: with its triggers on a field, the field shows the matrix's value of the current
// record and edits of the field go into the matrix instead of the record. The matrix
// remembers the fields it installed triggers on, learns of a field freed before it (free
// notification), and removes its triggers that are still installed when it is destroyed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "base/Btl_str_variantcontainers.h"
#include "platform/data/Data_db.h"
#include "platform/data/Data_fields.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TField;
using System::UnicodeString;
using System::Variant;
using System::Classes::TStrings;

class CDBFieldList;

class CFieldValueMatrix {
 public:
  CFieldValueMatrix();
  CFieldValueMatrix(const CFieldValueMatrix& other);
  CFieldValueMatrix& operator=(const CFieldValueMatrix& other);
  ~CFieldValueMatrix();

  void Clear();
  // The values of every field of ds, by the ID in idField, the cursor back where it was.
  // Records with the same ID merge (later values win).
  void Assign(TDataSet* ds, const UnicodeString& idField);
  // The values of the named fields (names ds lacks are skipped).
  void Assign(TDataSet* ds, const UnicodeString& idField, TStrings* fieldNames);
  void Assign(TDataSet* ds, const UnicodeString& idField, const UnicodeString& fieldNames);

  void SetValue(int64_t id, const UnicodeString& fieldName, const Variant& value);
  // Unassigned when the record or the field has no value.
  Variant FindValue(int64_t id, const UnicodeString& fieldName) const;
  // The value of the current record (ID from idField) for field as text; empty for Null
  // or no value. displayText makes no difference.
  void GetText(TField* idField, TField* field, UnicodeString& text, bool displayText) const;
  // Stores text as a string for the current record (ID from idField) and field.
  void SetText(TField* idField, TField* field, const UnicodeString text);

  int getCount() const { return int(fRecords->size()); }

 private:
  void Load(TDataSet* ds, const UnicodeString& idField, const CDBFieldList& fields);
  std::unique_ptr<std::map<int64_t, BTL::CStrVariantMap>> fRecords;
};

class CFieldValueMatrixEx : public CFieldValueMatrix {
 public:
  // IDField := ds->FieldByName(idFieldName) (EDatabaseError when absent).
  CFieldValueMatrixEx(TDataSet* ds, const UnicodeString& idFieldName);
  explicit CFieldValueMatrixEx(TField* idField);
  ~CFieldValueMatrixEx();
  CFieldValueMatrixEx(const CFieldValueMatrixEx&) = delete;
  CFieldValueMatrixEx& operator=(const CFieldValueMatrixEx&) = delete;

  TDataSet* DataSet;
  TField* IDField;

  // DoGetText as the field's OnGetText and DoSetText as its OnSetText (replacing handlers).
  void InitGetSetTextTriggerOf(TField* field) const;
  void DoGetText(TField* sender, UnicodeString& text, bool displayText);
  void DoSetText(TField* sender, const UnicodeString& text);

 private:
  class CFieldWatch;
  std::unique_ptr<CFieldWatch> fWatch;  // the fields with triggers, told when one is freed
};

}  // namespace DB
