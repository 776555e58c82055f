// Free functions that drive any dataset: state tests, edit state with safe post and cancel,
// read-only flags, field visibility and order, filters with a way back on error, locating by
// ID, deleting and duplicating records, and record values copied into and out of maps and
// variant arrays. Field names are exact (the dataset's FieldByName); a name without a field
// raises the dataset's field-not-found error.
#pragma once

#include <cstdint>

#include "base/Btl_str_ci64strmap.h"
#include "base/Btl_str_variantcontainers.h"
#include "db/datasets/Db_recordid.h"
#include "platform/data/Data_db.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TField;
using Data::Db::TFieldKind;
using System::UnicodeString;
using System::Variant;
using System::Classes::TStringList;
using System::Classes::TStrings;

// ---- state tests (null: false, Empty true)
bool Empty(TDataSet* ds);
// Browsing and empty.
bool IsTotalEmpty(TDataSet* ds);
// In edit or insert state.
bool IsModifying(TDataSet* ds);
bool IsCancelable(TDataSet* ds);
// A filter of its select builder or of the dataset itself is on and not empty.
bool Filtered(TDataSet* ds);
// Any of the edit, post and cancel events is assigned.
bool HasUpdateTrigger(TDataSet* ds);
// False only when fields are made at open just without persistent ones and there are.
bool HasDefaultFields(TDataSet* ds);
// Every field read-only (also with no fields).
bool GetFieldsReadOnly(TDataSet* ds);

// ---- edit state
// Inserts into an empty browsing dataset, else edits unless already modifying.
void EditTable(TDataSet* ds);
// Posts a modified edit or an insert; an unchanged edit is cancelled.
void PostTable(TDataSet* ds);
// Posts any edit or insert, an unchanged edit too.
void ForcePostTable(TDataSet* ds);
void CancelTable(TDataSet* ds);
// Required text fields that hold an empty text become null, so that posting refuses them.
void ClearEmptyFields(TDataSet* ds);

// ---- read-only, visibility, order
// The dataset's own read-only flag for a real query, a virtual query (the base's flag) and a
// client dataset; other datasets are left alone.
void SetReadOnly(TDataSet* ds, bool readOnly);
void SetFieldsReadOnly(TDataSet* ds, bool readOnly);
void SetLuFieldsReadOnly(TDataSet* ds, bool readOnly);
void SetFieldsVisible(TDataSet* ds, bool visible);
void SetFieldsVisibleOf(TDataSet* ds, bool visible);
// Fields whose name begins with prefix (case matters; an empty prefix matches none).
void SetFieldsVisible(TDataSet* ds, const UnicodeString& prefix, bool visible);
void SetFieldsVisibleOf(TDataSet* ds, TStrings* names, bool visible);
void SetFieldsVisibleOf(TDataSet* ds, const UnicodeString& commaNames, bool visible);
// The i-th named field gets Index first + i.
void SetFieldIndexesOf(TDataSet* ds, TStrings* names, int first);
void SetFieldIndexesOf(TDataSet* ds, const UnicodeString& commaNames, int first);
// Name and field of every visible field, in field order (the list is cleared first).
void GetVisibleFields(TDataSet* ds, TStrings* list);
// Deletes the lines whose object is a field of that kind.
void RemoveFields(TStrings* list, TFieldKind kind);
// Shows every field, then hides those empty in all records.
void HideEmptyColumns(TDataSet* ds);
// Hides every field but the named ones.
void SetVisibleColumns(TDataSet* ds, const UnicodeString& commaNames);

// ---- filters and locating
// False without a change (null, or filter and flag as given); on an error filter, flag and
// open state are put back before it passes on.
bool SetFilter(TDataSet* ds, const UnicodeString& filter, bool filtered);
// Filter off and empty, on the record that was current.
void ClearFilter(TDataSet* ds);
// Locate of id in keyField; when not found the dataset is refreshed and asked once more.
// False for null or id 0.
bool Locate(TDataSet* ds, const UnicodeString& keyField, int64_t id);

// ---- record operations
void DeleteAllRecords(TDataSet* ds);
// IDs not found are skipped.
void DeleteRecords(TDataSet* ds, const UnicodeString& keyField, const CIDs& ids);
// Inserts a copy of the current record (calculated and lookup fields and nulls are not copied;
// a first field the insert filled keeps its value) and leaves it in insert state. False for
// null or an empty dataset. A field that fails to copy cancels the insert and raises.
bool DupRecord(TDataSet* ds);
// The same, then the first field gets the text; posted when asked.
bool DupRecord(TDataSet* ds, const UnicodeString& firstValue, bool post);
// The records of the IDs get the k-th value in the k-th named field, each posted; position
// and controls are kept. A record whose change fails is cancelled and the error raised.
void SetValues(TDataSet* ds, const UnicodeString& keyField, const CIDSet& ids, const UnicodeString& commaNames,
               const BTL::CVariants& values);
// The fields named InsertNumber(pattern, placeholder, n) for n = first..last get the text.
void SetValues(TDataSet* ds, const UnicodeString& pattern, const UnicodeString& placeholder, int first, int last,
               const UnicodeString& value);

// ---- record values
// A variant array 0..count-1 of every field's value.
void GetRecordValues(TDataSet* ds, Variant& values);
void GetRecordValues(TDataSet* ds, const UnicodeString& commaNames, Variant& values);
void GetRecordValues(TDataSet* ds, BTL::CStrVariantMap& values);
// Fields not read-only and named in the map get the mapped value.
void SetRecordValues(TDataSet* ds, const BTL::CStrVariantMap& values);
// FieldNo to text of every stored field.
void GetRecordValues(TDataSet* ds, BTL::CI64StrMap& values);
// Null writable fields whose FieldNo is mapped get the text when it is not empty or the
// field is required.
void SetEmptyRecordValues(TDataSet* ds, const BTL::CI64StrMap& values);
// ID to text of every record with an ID; the count. The three leave the dataset at its end.
int GetDataSetValues(TDataSet* ds, BTL::CI64StrMap* values, const UnicodeString& textField,
                     const UnicodeString& idField);
int GetDataSetValues(TDataSet* ds, TStrings* list, const UnicodeString& field);
// Each text with its record's 64-bit ID as the line's id object (the list owns them).
int GetDataSetValues(TDataSet* ds, TStringList* list, const UnicodeString& textField, const UnicodeString& idField);

}  // namespace DB
