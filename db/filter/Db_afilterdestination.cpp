/*
 * Gives filter destinations neutral defaults and builds the shared helpers on top of them. A
 * derived class must supply SetSqlFilter and GetViewName and overrides what else its data can
 * offer. The helpers for the current field first ask GetCurFieldName, so they report false as long
 * as that is not overridden.
 */
#include "db/filter/Db_afilterdestination.h"

#include "base/Btl_str_variantutilities.h"
#include "db/access/Db_dberror.h"
#include "db/controls/Db_options2grid.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

System::UnicodeString AFilterDestination::GetPrimaryFilter() const { return {}; }

bool AFilterDestination::SetPrimaryFilter(const UnicodeString&, bool) { return false; }

bool AFilterDestination::ClearSqlFilter(bool keepCursor) { return SetSqlFilter(UnicodeString(), keepCursor); }

// With one text missing the other goes through unchanged, and two empty texts set an empty filter.
bool AFilterDestination::SetSqlFilter2(const UnicodeString& filter, const UnicodeString* filter2, bool keepCursor) {
  if (!filter2 || filter2->IsEmpty()) return SetSqlFilter(filter, keepCursor);
  if (filter.IsEmpty()) return SetSqlFilter(*filter2, keepCursor);
  // The parentheses keep an OR inside either text from reaching over the AND: "A=1 OR B=2" with
  // filter2 "C=3" gives "(C=3) AND (A=1 OR B=2)".
  return SetSqlFilter(u"(" + *filter2 + u") AND (" + filter + u")", keepCursor);
}

void AFilterDestination::SetFilterInfo(const UnicodeString&) {}

bool AFilterDestination::GetKeepCursor() { return false; }

RO::ADatabase* AFilterDestination::GetRoDb() const { return nullptr; }

int AFilterDestination::GetClassNo() const { return -1; }

System::UnicodeString AFilterDestination::GetFolderName() const { return GetViewName(); }

void AFilterDestination::GetFieldNames(TStrings*) const {}

void AFilterDestination::GetFieldLabels(TStrings*) const {}

bool AFilterDestination::GetFieldValue(const UnicodeString&, Variant&) const { return false; }

bool AFilterDestination::IsFieldFilterable(const UnicodeString&) const { return false; }

bool AFilterDestination::GetCurFieldName(UnicodeString&) const { return false; }

// The database error is caught first because it is itself an Exception and would otherwise end in
// the general handler. Exceptions of other types pass through to the caller.
bool AFilterDestination::TrySetSqlFilter2(const UnicodeString& filter, const UnicodeString* filter2, bool keepCursor) {
  try {
    return SetSqlFilter2(filter, filter2, keepCursor);
  } catch (const Data::Db::EDatabaseError& e) {
    CDatabaseError error(e, GetViewName(), nullptr, dekFilter);
    error.ShowErrorMessageDialog();
  } catch (System::Sysutils::Exception& e) {
    Vcl::Forms::Application->ShowException(&e);
  }
  return false;
}

bool AFilterDestination::IsCurFieldFilterable() const {
  UnicodeString name;
  return GetCurFieldName(name) && IsFieldFilterable(name);
}

bool AFilterDestination::GetCurFieldValue(Variant& value) const {
  UnicodeString name;
  return GetCurFieldName(name) && GetFieldValue(name, value);
}

// Both checks come before the condition is written, so a caller may pass a condition in use and
// keep it on false.
bool AFilterDestination::GetFieldFilterCondition(CFilterCondition& condition, const UnicodeString& fieldName) const {
  if (!IsFieldFilterable(fieldName)) return false;
  Variant value;
  if (!GetFieldValue(fieldName, value)) return false;
  // A blank value needs the Null type, since in SQL a comparison with NULL by "=" is never true.
  const bool blank = BTL::IsNullOrEmpty(value);
  condition.SetCondition(false, fieldName, EFilterCompareOp::Equal,
                         blank ? EFilterConditionType::Null : EFilterConditionType::Value, value,
                         EFilterLogicalOp::AND);
  return true;
}

bool AFilterDestination::GetCurFieldFilterCondition(CFilterCondition& condition) const {
  UnicodeString name;
  return GetCurFieldName(name) && GetFieldFilterCondition(condition, name);
}

namespace {

// The objects put into the list are the dataset's own fields, so they are valid only as long as
// the dataset keeps them. A null dataset still empties the list.
void AddFieldsOf(TDataSet* dataSet, System::Classes::TStrings* list, bool labels) {
  list->Clear();
  if (!dataSet) return;
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    Data::Db::TField* field = dataSet->Fields()->Fields(i);
    if (field->Calculated()) continue;
    list->AddObject(labels ? field->DisplayLabel() : field->FieldName(), field);
  }
}

}  // namespace

void AFilterDestination::DoGetFieldNamesOf(TDataSet* dataSet, TStrings* list) { AddFieldsOf(dataSet, list, false); }

void AFilterDestination::DoGetFieldLabelsOf(TDataSet* dataSet, TStrings* list) { AddFieldsOf(dataSet, list, true); }

bool AFilterDestination::GetGridCurFieldName(Vcl::Dbgrids::TDBGrid* grid, UnicodeString& fieldName) {
  if (!grid || grid->FieldCount() <= 0) return false;
  Data::Db::TField* field = grid->SelectedField();
  if (!field) return false;
  fieldName = field->FieldName();
  // On a field without a name the result is false, but fieldName has been overwritten by then.
  return !fieldName.IsEmpty();
}

bool AFilterDestination::GetGridKeepCursor(Vcl::Dbgrids::TDBGrid* grid) {
  return HasOption2(grid, kDG_FilterKeepCursor, true, true, false);
}

}  // namespace DB
