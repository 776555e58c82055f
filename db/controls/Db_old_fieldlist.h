// The ordered, name-indexed descriptions of a dataset's columns.
#pragma once

#include <map>

#include "base/Utl_stdvector.h"
#include "db/controls/Db_old_field.h"

namespace DB_OLD {

using Data::Db::TDataSet;
using System::Classes::TStrings;

// The sequence keeps every description in order (positions from 0); the map finds one by
// its exact field name (the later of two that share a name). Descriptions are shared.
class CFieldList : public UTL::GStdVector<UTL::GAutoPtr<AField>> {
  using Base = UTL::GStdVector<UTL::GAutoPtr<AField>>;

 public:
  CFieldList() = default;
  // SetFields (dataset, names) when both are given, else SetFields (dataset).
  CFieldList(TDataSet* dataSet, TStrings* names);
  CFieldList(const CFieldList&) = default;
  CFieldList& operator=(const CFieldList&) = default;

  // Every field of the dataset in field order; empty for none.
  void SetFields(TDataSet* dataSet);
  // The fields of the non-empty names, in their order; a name the dataset lacks is skipped.
  void SetFields(TDataSet* dataSet, TStrings* names);
  void Add(TField* field);

  // Null for a name the list does not hold (exact, case-sensitive).
  UTL::GAutoPtr<AField> FindField(const UnicodeString& name) const;
  UTL::GAutoPtr<AField> FieldByName(const UnicodeString& name) const { return FindField(name); }
  // Position of the first description of that name, or -1.
  int GetIndex(const UnicodeString& name) const;
  void GetFieldNames(TStrings* out) const;
  // The names joined by "," without blanks.
  UnicodeString getCommaText() const;

  // Empties the map and the sequence.
  void Clear();
  // Empties the sequence only.
  void clear() { Base::clear(); }

  // Same count and, position by position, the same data type and field name.
  bool operator==(const CFieldList& other) const;

 private:
  std::map<UnicodeString, UTL::GAutoPtr<AField>> fMap;
};

}  // namespace DB_OLD
