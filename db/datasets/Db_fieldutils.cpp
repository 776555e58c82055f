/*
 * Classifies field types, reads and writes field values, and fills string lists from fields or
 * field definitions. The type tests on a field rest on those for a TFieldType and answer false for
 * null. SetValue sends a lookup field's value to its key field, UpdateValue and ClearField lift
 * ReadOnly around the write, and the other setters write to the field directly. The list functions
 * over TFields share AddLines; those named Get clear the list first, those named Add append to it.
 */
#include "db/datasets/Db_fieldutils.h"

#include <cmath>
#include <initializer_list>

namespace DB {

using namespace Data::Db;

namespace {

bool OneOf(TFieldType type, std::initializer_list<TFieldType> types) {
  for (TFieldType t : types)
    if (t == type) return true;
  return false;
}

// Runs f with the field's ReadOnly lifted; set again on every exit.
template <class F>
void WithoutReadOnly(TField* field, F&& f) {
  // A writable field is left alone; going through the steps below would make it read-only
  // afterwards.
  if (!field->ReadOnly()) {
    f();
    return;
  }
  field->SetReadOnly(false);
  try {
    f();
  } catch (...) {
    // ReadOnly is restored before the exception goes on, so a failed write does not leave the
    // field open.
    field->SetReadOnly(true);
    throw;
  }
  field->SetReadOnly(true);
}

// The field a lookup field's KeyFields name as a whole, else null.
TField* KeyFieldOf(TField* field) {
  if (!field->Lookup() || !field->DataSet()) return nullptr;
  // KeyFields is looked up as one name, so a key of several fields such as "A;B" gives null.
  return field->DataSet()->FindField(field->KeyFields());
}

// ftUnknown means no filter by type. Each line carries its field as the object, a pointer that is
// good only while the field exists.
template <class Text>
void AddLines(TFields* fields, TStrings* list, Text text, bool dataOnly, TFieldType type = ftUnknown) {
  for (int i = 0; i < fields->Count(); ++i) {
    TField* f = fields->Fields(i);
    if (dataOnly && f->Calculated()) continue;
    if (type != ftUnknown && f->DataType() != type) continue;
    list->AddObject(text(f), f);
  }
}

UnicodeString NameOf(TField* f) { return f->FieldName(); }
UnicodeString LabelOf(TField* f) { return f->DisplayLabel(); }

}  // namespace

bool IsStringField(TFieldType t) { return OneOf(t, {ftString, ftFixedChar, ftWideString, ftFixedWideChar}); }
bool IsDateField(TFieldType t) {
  return OneOf(t, {ftDate, ftDateTime, ftTimeStamp, ftOraTimeStamp, ftOraInterval, ftTimeStampOffset});
}
// ftTime is the one type that separates this test from IsDateField, which already takes
// ftDateTime.
bool IsDateTimeField(TFieldType t) { return t == ftTime || IsDateField(t); }
bool IsIntegerField(TFieldType t) {
  return OneOf(t, {ftSmallint, ftInteger, ftWord, ftLargeint, ftLongWord, ftShortint});
}
// ftLargeint passes IsIntegerField too, so code that treats 64 bits differently must ask this
// first.
bool IsInt64Field(TFieldType t) { return t == ftLargeint; }
bool IsFloatField(TFieldType t) { return OneOf(t, {ftFloat, ftCurrency, ftBCD, ftFMTBcd, ftExtended, ftSingle}); }

bool IsStringField(TField* f) { return f && IsStringField(f->DataType()); }
bool IsDateField(TField* f) { return f && IsDateField(f->DataType()); }
bool IsDateTimeField(TField* f) { return f && IsDateTimeField(f->DataType()); }
int DaysFromToday(System::TDateTime value) {
  // Both values lose their time of day before the subtraction, so calendar days are counted:
  // 45001.1 seen at 45000.9 gives 1, where truncating the difference of 0.2 would give 0.
  return int(std::trunc(value.Val)) - int(std::trunc(System::Sysutils::Now().Val));
}
bool IsIntegerField(TField* f) { return f && IsIntegerField(f->DataType()); }
bool IsInt64Field(TField* f) { return f && IsInt64Field(f->DataType()); }
bool IsFloatField(TField* f) { return f && IsFloatField(f->DataType()); }

bool AllowSetColValues(TField* field) {
  if (!field || field->ReadOnly()) return false;
  if (!field->DataSet() || field->DataSet()->IsEmpty()) return false;
  // Lookup fields are answered before CanModify and Calculated are asked, as SetValue writes to
  // their key field instead.
  if (field->Lookup()) return true;
  return field->CanModify() && !field->Calculated();
}

Variant GetValue(TField* field) {
  // For a lookup field with a single key this is the key's value, not the text shown; without such
  // a key the field's own value is returned.
  if (TField* key = KeyFieldOf(field)) return key->AsVariant();
  return field->AsVariant();
}

void SetValue(TField* field, const Variant& value) {
  if (field->Lookup()) {
    if (TField* key = KeyFieldOf(field)) key->SetAsVariant(value);
    // A lookup field without a single key field is left unchanged, with no error.
    return;
  }
  field->SetAsVariant(value);
}

// Writes to the field itself even when it is a lookup field, unlike SetValue.
void SetVarValue(TField* field, const Variant& value) { field->SetAsVariant(value); }

// Only a null pointer clears the field; "" is set as an empty string. The UnicodeString overload
// clears for empty text.
void SetStrValue(TField* field, const char* text) {
  if (!text)
    field->Clear();
  else
    field->SetAsString(UnicodeString(text));
}

void SetStrValue(TField* field, const System::WideChar* text) {
  if (!text)
    field->Clear();
  else
    field->SetAsString(UnicodeString(std::u16string_view(text)));
}

void SetStrValue(TField* field, const UnicodeString& text) {
  if (text.IsEmpty())
    field->Clear();
  else
    field->SetAsString(text);
}

void UpdateValue(TField* field, const Variant& value) {
  WithoutReadOnly(field, [&] { field->SetAsVariant(value); });
}

void UpdateValue(TField* field, TField* source) {
  TDataSet* ds = field->DataSet();
  // Without a dataset that can be modified the call does nothing and reports nothing.
  if (!ds || !ds->CanModify()) return;
  if (ds->State() != dsEdit && ds->State() != dsInsert) {
    // An empty dataset has no record to edit, so a new one is inserted. The record is not posted
    // here; that stays with the caller.
    if (ds->State() == dsBrowse && ds->IsEmpty())
      ds->Insert();
    else
      ds->Edit();
  }
  WithoutReadOnly(field, [&] { field->Assign(source); });
}

void ClearField(TField* field) {
  WithoutReadOnly(field, [&] { field->Clear(); });
}

void GetFieldNames(TFields* fields, TStrings* list) {
  list->Clear();
  AddLines(fields, list, NameOf, false);
}

void GetFieldNames(TFieldDefs* defs, TStrings* list) {
  list->Clear();
  for (int i = 0; i < defs->Count(); ++i) list->Add(defs->Items(i).Name);
}

void GetDBFieldNames(TFields* fields, TStrings* list) {
  list->Clear();
  AddLines(fields, list, NameOf, true);
}

void GetFieldDisplayLabels(TFields* fields, TStrings* list) {
  list->Clear();
  AddLines(fields, list, LabelOf, false);
}

void GetDBFieldDisplayLabels(TFields* fields, TStrings* list) {
  list->Clear();
  AddLines(fields, list, LabelOf, true);
}

void GetFieldDisplayNames(TFieldDefs* defs, TStrings* list) {
  list->Clear();
  for (int i = 0; i < defs->Count(); ++i) list->Add(defs->Items(i).DisplayName());
}

void AddFieldNamesTo(TFields* fields, TStrings* list, TFieldType type) { AddLines(fields, list, NameOf, false, type); }

void AddFieldDisplayLabelsTo(TFields* fields, TStrings* list, TFieldType type) {
  AddLines(fields, list, LabelOf, false, type);
}

// The first exact match is returned, and the text is compared as it stands, with no reading of
// "&&" as "&".
TField* GetFieldOfDisplayLabel(TFields* fields, const UnicodeString& label) {
  for (int i = 0; i < fields->Count(); ++i)
    if (fields->Fields(i)->DisplayLabel() == label) return fields->Fields(i);
  return nullptr;
}

void CFieldInfo::Assign(TField* field) {
  FieldName = field->FieldName();
  FieldKind = field->FieldKind();
  // Hidden starts as false whatever the field's own visibility is.
  Hidden = false;
  KeyFields = field->KeyFields();
  LookupDataSet = field->LookupDataSet();
  LookupKeyFields = field->LookupKeyFields();
  LookupResultField = field->LookupResultField();
}

}  // namespace DB
