// Helpers on single fields: type tests, the test whether a grid column may be set on many
// rows, values through a lookup field's key field, assignments that lift ReadOnly for the
// moment, lists of field names and labels, and the description of one field.
#pragma once

#include "platform/data/Data_db.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TField;
using Data::Db::TFieldDefs;
using Data::Db::TFieldKind;
using Data::Db::TFields;
using Data::Db::TFieldType;
using System::UnicodeString;
using System::Variant;
using System::Classes::TStrings;

// Type tests; the field forms are false for null.
bool IsStringField(TFieldType type);
bool IsStringField(TField* field);
bool IsDateField(TFieldType type);
bool IsDateField(TField* field);
// The date types and ftTime.
bool IsDateTimeField(TFieldType type);
bool IsDateTimeField(TField* field);
// Whole days of the value minus whole days of now, each truncated toward zero.
int DaysFromToday(System::TDateTime value);
// Not ftAutoInc, not ftByte.
bool IsIntegerField(TFieldType type);
bool IsIntegerField(TField* field);
bool IsInt64Field(TFieldType type);
bool IsInt64Field(TField* field);
bool IsFloatField(TFieldType type);
bool IsFloatField(TField* field);

// Whether one value may be set on many rows of the field's column.
bool AllowSetColValues(TField* field);
// A lookup field gives the value of its key field (when KeyFields names one field).
Variant GetValue(TField* field);
// A lookup field sets its key field instead (nothing when KeyFields names none).
void SetValue(TField* field, const Variant& value);
void SetVarValue(TField* field, const Variant& value);
// Null clears the field.
void SetStrValue(TField* field, const char* text);
void SetStrValue(TField* field, const System::WideChar* text);
// Empty text clears the field.
void SetStrValue(TField* field, const UnicodeString& text);
// ReadOnly lifted for the assignment and set again on every exit.
void UpdateValue(TField* field, const Variant& value);
// Nothing when the dataset cannot be modified; else edits the record and assigns.
void UpdateValue(TField* field, TField* source);
void ClearField(TField* field);

// The Get... forms clear the list first, the Add...To forms append; each line carries its
// field as object.
void GetFieldNames(TFields* fields, TStrings* list);
// The definitions' names (no objects: a definition is not an object here).
void GetFieldNames(TFieldDefs* defs, TStrings* list);
// Fields that are not calculated.
void GetDBFieldNames(TFields* fields, TStrings* list);
void GetFieldDisplayLabels(TFields* fields, TStrings* list);
void GetDBFieldDisplayLabels(TFields* fields, TStrings* list);
void GetFieldDisplayNames(TFieldDefs* defs, TStrings* list);
// Fields of that type; all of them for ftUnknown.
void AddFieldNamesTo(TFields* fields, TStrings* list, TFieldType type);
void AddFieldDisplayLabelsTo(TFields* fields, TStrings* list, TFieldType type);
// The first field of that exact label (case matters), else null.
TField* GetFieldOfDisplayLabel(TFields* fields, const UnicodeString& label);

// Name, kind and lookup settings of a field, and whether a grid hides its column.
struct CFieldInfo {
  UnicodeString FieldName;
  TFieldKind FieldKind = Data::Db::fkData;
  bool Hidden = false;
  UnicodeString KeyFields;
  TDataSet* LookupDataSet = nullptr;
  UnicodeString LookupKeyFields;
  UnicodeString LookupResultField;

  CFieldInfo() = default;
  explicit CFieldInfo(TField* field) { Assign(field); }
  void Assign(TField* field);
  void Clear() { *this = CFieldInfo(); }
};

}  // namespace DB
