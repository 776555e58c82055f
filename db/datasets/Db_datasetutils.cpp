/*
 * Helper functions over a single dataset: state tests, edit-state changes, field settings,
 * filters, searches, bulk record work and copying of record values. They work on the caller's
 * dataset directly, so a change of current record, edit state or field property is visible to the
 * caller unless a guard object in the function undoes it. Functions that take comma-separated
 * names turn them into fields through CommaList and FieldsOf or through CDBFieldList. Some accept
 * a null dataset and do nothing, while others use the pointer at once and need a valid one.
 */
#include "db/datasets/Db_datasetutils.h"

#include <memory>
#include <optional>
#include <vector>

#include "base/Btl_str_stringlist.h"
#include "base/Btl_str_utilitiesw.h"
#include "db/access/Db_sqlselectbuilder.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_fieldlists.h"
#include "db/datasets/Db_fieldutils.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"
#include "platform/data/Data_client.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using Data::Db::dsBrowse;
using Data::Db::dsEdit;
using Data::Db::dsInsert;
using Data::Db::fkCalculated;
using Data::Db::fkLookup;

namespace {

// Callers pass the result's get() straight into another call; the temporary list lives until that
// full expression ends, so the pointer must not be kept longer.
std::unique_ptr<TStringList> CommaList(const UnicodeString& commaNames) {
  auto list = std::make_unique<TStringList>();
  list->SetCommaText(commaNames);
  return list;
}

// The fields of the names, each looked up by FieldByName before anything changes.
std::vector<TField*> FieldsOf(TDataSet* ds, TStrings* names) {
  std::vector<TField*> fields;
  for (int i = 0; i < names->Count(); ++i) fields.push_back(ds->FieldByName(names->Strings(i)));
  return fields;
}

// Calculated and lookup fields derive their content from other data, so copying leaves them out.
bool DataField(TField* f) { return f->FieldKind() != fkCalculated && f->FieldKind() != fkLookup; }

}  // namespace

// ---- state tests

bool Empty(TDataSet* ds) { return !ds || ds->IsEmpty(); }

// Browse state is required, so a closed dataset and one in the middle of an insert both give
// false. So does null, for which Empty gives true.
bool IsTotalEmpty(TDataSet* ds) { return ds && ds->State() == dsBrowse && ds->IsEmpty(); }

bool IsModifying(TDataSet* ds) { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); }

bool IsCancelable(TDataSet* ds) { return IsModifying(ds); }

bool Filtered(TDataSet* ds) {
  if (!ds) return false;
  // Two filters can apply: the one in the SQL builder, if the dataset has one, and the dataset's
  // own. A filter that is switched on but has no text does not count.
  if (ASQLSelectBuilder* b = ASQLSelectBuilder::Get(ds))
    if (b->SQL_Filtered() && !b->SQL_Filter().IsEmpty()) return true;
  return ds->Filtered() && !ds->Filter().IsEmpty();
}

bool HasUpdateTrigger(TDataSet* ds) {
  return ds && (ds->BeforeEdit().Assigned() || ds->AfterEdit().Assigned() || ds->BeforePost().Assigned() ||
                ds->AfterPost().Assigned() || ds->BeforeCancel().Assigned() || ds->AfterCancel().Assigned());
}

bool HasDefaultFields(TDataSet* ds) {
  // False needs both conditions: with three persistent fields and acExclusive the result is false,
  // with the same fields and another mode it is true.
  const bool persistent = ds->FieldCount() > 0 && !ds->DefaultFields();
  return !(ds->FieldOptions().AutoCreateMode == Data::Db::acExclusive && persistent);
}

bool GetFieldsReadOnly(TDataSet* ds) {
  // Without any fields the loop finds no writable one, so the result is true.
  for (int i = 0; i < ds->FieldCount(); ++i)
    if (!ds->Fields(i)->ReadOnly()) return false;
  return true;
}

// ---- edit state

void EditTable(TDataSet* ds) {
  // An empty dataset has no record to edit, so a new one is started. A dataset already in edit or
  // insert state stays as it is; ds must not be null.
  if (IsTotalEmpty(ds))
    ds->Insert();
  else if (!IsModifying(ds))
    ds->Edit();
}

void PostTable(TDataSet* ds) {
  if (!IsModifying(ds)) return;
  // An edit that changed nothing is cancelled, which spares a write and its post events. An insert
  // is posted even when no field was touched.
  if (ds->Modified() || ds->State() == dsInsert)
    ds->Post();
  else
    ds->Cancel();
}

void ForcePostTable(TDataSet* ds) {
  // Unlike PostTable, this also posts an edit without changes.
  if (IsModifying(ds)) ds->Post();
}

void CancelTable(TDataSet* ds) {
  if (IsModifying(ds)) ds->Cancel();
}

void ClearEmptyFields(TDataSet* ds) {
  if (!ds || !ds->Active()) return;
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* f = ds->Fields(i);
    // Picks required text fields that hold an empty string but are not null; clearing them turns
    // the empty text into a missing value.
    if (!f->Required() || !IsStringField(f) || f->IsNull() || !f->AsString().IsEmpty()) continue;
    // Edit state is entered only once a field needs clearing, so a dataset with nothing to clear
    // keeps its state. Otherwise it stays in edit state and the caller has to post.
    if (!IsModifying(ds)) ds->Edit();
    f->Clear();
  }
}

// ---- read-only, visibility, order

void SetReadOnly(TDataSet* ds, bool readOnly) {
  // Null and datasets of other kinds match no branch and stay unchanged. For a virtual query the
  // qualified call runs TDataSet's own version and bypasses any override.
  if (auto* real = dynamic_cast<TDB_RealQuery*>(ds))
    real->SetReadOnly(readOnly);
  else if (auto* virt = dynamic_cast<TDB_VirtualQuery*>(ds))
    virt->TDataSet::SetReadOnly(readOnly);
  else if (auto* cds = dynamic_cast<Data::Db::TClientDataSet*>(ds))
    cds->SetReadOnly(readOnly);
}

void SetFieldsReadOnly(TDataSet* ds, bool readOnly) {
  CDisableControls busy(ds);
  for (int i = 0; i < ds->FieldCount(); ++i) ds->Fields(i)->SetReadOnly(readOnly);
}

void SetLuFieldsReadOnly(TDataSet* ds, bool readOnly) {
  CDisableControls busy(ds);
  for (int i = 0; i < ds->FieldCount(); ++i)
    if (ds->Fields(i)->FieldKind() == fkLookup) ds->Fields(i)->SetReadOnly(readOnly);
}

void SetFieldsVisible(TDataSet* ds, bool visible) {
  for (int i = 0; i < ds->FieldCount(); ++i) ds->Fields(i)->SetVisible(visible);
}

void SetFieldsVisibleOf(TDataSet* ds, bool visible) { SetFieldsVisible(ds, visible); }

void SetFieldsVisible(TDataSet* ds, const UnicodeString& prefix, bool visible) {
  // An empty prefix would match every field name.
  if (prefix.IsEmpty()) return;
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* f = ds->Fields(i);
    const UnicodeString name = f->FieldName();
    // String positions start at 1. With the prefix "AB_" the name "AB_X" matches through its first
    // three characters, while "AB" is too short and is not cut at all.
    if (name.Length() >= prefix.Length() && name.SubString(1, prefix.Length()) == prefix) f->SetVisible(visible);
  }
}

void SetFieldsVisibleOf(TDataSet* ds, TStrings* names, bool visible) {
  for (TField* f : FieldsOf(ds, names)) f->SetVisible(visible);
}

void SetFieldsVisibleOf(TDataSet* ds, const UnicodeString& commaNames, bool visible) {
  SetFieldsVisibleOf(ds, CommaList(commaNames).get(), visible);
}

void SetFieldIndexesOf(TDataSet* ds, TStrings* names, int first) {
  const std::vector<TField*> fields = FieldsOf(ds, names);
  // The fields were looked up beforehand, as each SetIndex may move others. With first = 2 and
  // three names the indexes assigned are 2, 3 and 4, in that order.
  for (size_t i = 0; i < fields.size(); ++i) fields[i]->SetIndex(first + int(i));
}

void SetFieldIndexesOf(TDataSet* ds, const UnicodeString& commaNames, int first) {
  SetFieldIndexesOf(ds, CommaList(commaNames).get(), first);
}

void GetVisibleFields(TDataSet* ds, TStrings* list) {
  list->Clear();
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* f = ds->Fields(i);
    // The field goes along as the entry's object, which lets RemoveFields test its kind without a
    // lookup. The list does not keep the field alive.
    if (f->Visible()) list->AddObject(f->FieldName(), f);
  }
}

void RemoveFields(TStrings* list, TFieldKind kind) {
  // Backwards, so that a deletion does not shift entries still to be tested. Entries whose object
  // is not a field stay.
  for (int i = list->Count() - 1; i >= 0; --i) {
    auto* f = dynamic_cast<TField*>(list->Objects(i));
    if (f && f->FieldKind() == kind) list->Delete(i);
  }
}

void HideEmptyColumns(TDataSet* ds) {
  CBookmarkAndBusy keep(ds);
  CDBFieldList empty(ds, CDBFieldList::efkAll);
  empty.SetVisible(true);
  // Starts with all fields and drops those that have a value in the current record, stopping early
  // once none is left. If A is filled in record 1, B in record 2 and C nowhere, only C gets
  // hidden. A dataset without records ends with all its columns hidden.
  for (ds->First(); !empty.empty() && !ds->Eof(); ds->Next()) empty.RemoveNonEmptyFields();
  empty.SetVisible(false);
}

void SetVisibleColumns(TDataSet* ds, const UnicodeString& commaNames) {
  // Everything is hidden first, so only the named fields are visible afterwards.
  SetFieldsVisible(ds, false);
  CDBFieldList shown(ds, commaNames);
  for (TField* f : shown)
    if (f) f->SetVisible(true);
}

// ---- filters and locating

namespace {
// Back on the record when the filter still shows it; else on the first record shown.
class CRecordInView {
 public:
  explicit CRecordInView(TDataSet* ds) : ds_(ds) {
    // Without a current record the mark stays empty, which tells the destructor to do nothing.
    if (ds_->Active() && !ds_->IsEmpty()) mark_ = ds_->GetBookmark();
  }
  ~CRecordInView() {
    if (mark_.Length() == 0) return;
    try {
      // The new filter may have closed or emptied the dataset or removed the record, so all three
      // are tested before the move.
      if (ds_->Active() && !ds_->IsEmpty() && ds_->BookmarkValid(mark_)) ds_->GotoBookmark(mark_);
    } catch (const EDatabaseError&) {
      // A record the filter hides: the move left no current record.
      try {
        // First can raise as well; its error is swallowed, because an exception that leaves a
        // destructor ends the program.
        ds_->First();
      } catch (...) {
      }
    }
    ds_->FreeBookmark(mark_);
  }
  // A copy would move the dataset and free the bookmark a second time.
  CRecordInView(const CRecordInView&) = delete;
  CRecordInView& operator=(const CRecordInView&) = delete;

 private:
  TDataSet* ds_;
  Data::Db::TBookmark mark_;
};
}  // namespace

bool SetFilter(TDataSet* ds, const UnicodeString& filter, bool filtered) {
  // True is returned only for a real change: null, or the same text with the same switch, gives
  // false and keeps the position.
  if (!ds || (ds->Filtered() == filtered && ds->Filter() == filter)) return false;
  // Created before the change and destroyed after it, or after the rollback, so the record is
  // looked for under the filter finally in force.
  CRecordInView keep(ds);
  const UnicodeString oldFilter = ds->Filter();
  const bool oldFiltered = ds->Filtered();
  const bool wasOpen = ds->Active();
  try {
    ds->SetFilter(filter);
    ds->SetFiltered(filtered);
  } catch (...) {
    try {
      // A switch that already changed is turned off first, so that the old text is not applied
      // under the new setting; text and switch then follow.
      if (ds->Filtered() != oldFiltered) ds->SetFiltered(false);
      ds->SetFilter(oldFilter);
      ds->SetFiltered(oldFiltered);
      // A failed filter change can leave the dataset closed, so its open state is restored too.
      if (ds->Active() != wasOpen) ds->SetActive(wasOpen);
    } catch (...) {
    }
    // Errors of the rollback were swallowed above, so the caller gets the exception that made the
    // filter change fail.
    throw;
  }
  return true;
}

void ClearFilter(TDataSet* ds) {
  if (!ds || (!ds->Filtered() && ds->Filter().IsEmpty())) return;
  // Switched while open: closing would drop the records of an in-memory dataset and leave
  // the bookmark of a query invalid.
  CBookmarkProtector keep(ds, true);
  CDisableControls busy(ds);
  // Switched off before the text is cleared, so the records are filtered anew only once.
  ds->SetFiltered(false);
  ds->SetFilter(UnicodeString());
}

bool Locate(TDataSet* ds, const UnicodeString& keyField, int64_t id) {
  // An ID of 0 stands for no record and is never searched for.
  if (!ds || id == 0) return false;
  const Variant key(static_cast<long long>(id));
  if (ds->Locate(keyField, key, Data::Db::TLocateOptions())) return true;
  // A record added elsewhere may be absent from the loaded data, so a miss costs one refresh and a
  // second try.
  ds->Refresh();
  return ds->Locate(keyField, key, Data::Db::TLocateOptions());
}

// ---- record operations

void DeleteAllRecords(TDataSet* ds) {
  BTL::CHourGlassCursorSQLWait wait(true);
  CActivateDataSet open(ds);
  CDisableControls busy(ds);
  // Delete makes the following record current, so the loop has no Next; with one, every second
  // record would survive.
  ds->First();
  while (!ds->Eof()) ds->Delete();
}

void DeleteRecords(TDataSet* ds, const UnicodeString& keyField, const CIDs& ids) {
  BTL::CHourGlassCursorSQLWait wait(true);
  CDisableControls busy(ds);
  // IDs without a record are passed over. Each ID deletes one record at most, even if several
  // share the key.
  for (int64_t id : ids)
    if (ds->Locate(keyField, Variant(static_cast<long long>(id)), Data::Db::TLocateOptions())) ds->Delete();
}

bool DupRecord(TDataSet* ds) {
  if (!ds || ds->IsEmpty()) return false;
  CDisableControls busy(ds);
  CDisableReadOnlyInFields writable(ds);
  struct Taken {
    bool blob = false;
    System::TBytes bytes;
    Variant value;
  };
  // One slot per field, by index. An empty slot marks a field with nothing to copy: derived or
  // null.
  std::vector<std::optional<Taken>> taken(size_t(ds->FieldCount()));
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* f = ds->Fields(i);
    if (!DataField(f) || f->IsNull()) continue;
    Taken t;
    if (IsBlob(f)) {
      t.blob = true;
      t.bytes = f->AsBytes();
    } else {
      t.value = f->AsVariant();
    }
    taken[size_t(i)] = std::move(t);
  }
  // All values were taken out beforehand, because Insert makes a blank record current and the
  // source can no longer be read through the fields.
  ds->Insert();
  try {
    for (int i = 0; i < ds->FieldCount(); ++i) {
      if (!taken[size_t(i)]) continue;
      TField* f = ds->Fields(i);
      // If the insert gave field 0 the value 17 and the source had 5, 17 stays. If the field is
      // still null, it receives the 5.
      if (i == 0 && !f->IsNull()) continue;  // a key the insert made stays
      if (taken[size_t(i)]->blob)
        f->SetAsBytes(taken[size_t(i)]->bytes);
      else
        f->SetAsVariant(taken[size_t(i)]->value);
    }
  } catch (...) {
    // Drops the half-filled record. On success the new record stays in insert state and the caller
    // must post or cancel it.
    ds->Cancel();
    throw;
  }
  return true;
}

bool DupRecord(TDataSet* ds, const UnicodeString& firstValue, bool post) {
  if (!DupRecord(ds)) return false;
  // Replaces whatever the copy left in field 0, whether a generated key or the source's value.
  ds->Fields(0)->SetAsString(firstValue);
  if (post) ds->Post();
  return true;
}

void SetValues(TDataSet* ds, const UnicodeString& keyField, const CIDSet& ids, const UnicodeString& commaNames,
               const BTL::CVariants& values) {
  CBookmarkAndBusy keep(ds);
  const std::vector<TField*> fields = FieldsOf(ds, CommaList(commaNames).get());
  // The shorter side decides: three names with two values set the first two fields only.
  const size_t n = std::min(fields.size(), values.size());
  for (int64_t id : ids) {
    if (!ds->Locate(keyField, Variant(static_cast<long long>(id)), Data::Db::TLocateOptions())) continue;
    ds->Edit();
    try {
      for (size_t k = 0; k < n; ++k) fields[k]->SetAsVariant(values[k]);
      ds->Post();
    } catch (...) {
      // Cancels only the record that failed; records posted for earlier IDs keep their new values,
      // and the remaining IDs are not processed.
      ds->Cancel();
      throw;
    }
  }
}

void SetValues(TDataSet* ds, const UnicodeString& pattern, const UnicodeString& placeholder, int first, int last,
               const UnicodeString& value) {
  // Both ends are included: 1 to 3 sets three fields, and first above last sets none. The dataset
  // must already be in edit or insert state, and nothing is posted here.
  for (int n = first; n <= last; ++n) ds->FieldByName(BTL::InsertNumber(pattern, placeholder, n))->SetAsString(value);
}

// ---- record values

void GetRecordValues(TDataSet* ds, Variant& values) {
  const int n = ds->FieldCount();
  std::vector<Variant> v;
  for (int i = 0; i < n; ++i) v.push_back(ds->Fields(i)->AsVariant());
  // The bounds are inclusive, so four fields give the indexes 0 to 3, in field order.
  values = System::VarArrayCreate({0, n - 1}, System::varVariant);
  for (int i = 0; i < n; ++i) System::VarArrayPut(values, v[size_t(i)], {i});
}

void GetRecordValues(TDataSet* ds, const UnicodeString& commaNames, Variant& values) {
  const std::vector<TField*> fields = FieldsOf(ds, CommaList(commaNames).get());
  const int n = int(fields.size());
  values = System::VarArrayCreate({0, n - 1}, System::varVariant);
  for (int i = 0; i < n; ++i) System::VarArrayPut(values, fields[size_t(i)]->AsVariant(), {i});
}

void GetRecordValues(TDataSet* ds, BTL::CStrVariantMap& values) {
  values.clear();
  for (int i = 0; i < ds->FieldCount(); ++i) values[ds->Fields(i)->FieldName()] = ds->Fields(i)->AsVariant();
}

void SetRecordValues(TDataSet* ds, const BTL::CStrVariantMap& values) {
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* f = ds->Fields(i);
    // Read-only fields and fields missing from the map keep their values. The dataset must already
    // be in edit or insert state.
    if (f->ReadOnly()) continue;
    auto it = values.find(f->FieldName());
    if (it != values.end()) f->SetAsVariant(it->second);
  }
}

void GetRecordValues(TDataSet* ds, BTL::CI64StrMap& values) {
  values.Clear();
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* f = ds->Fields(i);
    // Keyed by field number, so fields without one (-1) are left out. A null field is stored as
    // empty text and can no longer be told from an empty string.
    if (DataField(f) && f->FieldNo() != -1) values.Add(f->FieldNo(), f->AsString());
  }
}

void SetEmptyRecordValues(TDataSet* ds, const BTL::CI64StrMap& values) {
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* f = ds->Fields(i);
    // Only null fields are filled, so a value already entered is not overwritten.
    if (!f->IsNull() || f->ReadOnly() || !values.Contains(f->FieldNo())) continue;
    const UnicodeString& text = values.GetString(f->FieldNo());
    // Saved empty text may come from a null field, so it is written only where the field is
    // required; elsewhere the field stays null.
    if (!text.IsEmpty() || f->Required()) f->SetAsString(text);
  }
}

int GetDataSetValues(TDataSet* ds, BTL::CI64StrMap* values, const UnicodeString& textField,
                     const UnicodeString& idField) {
  values->Clear();
  // Looked up once, before the walk: a field object gives the value of whichever record is
  // current.
  TField* text = ds->FieldByName(textField);
  TField* id = ds->FieldByName(idField);
  // Records with a null ID are left out, so the count can be lower than the number of records. The
  // walk leaves the dataset at its end.
  for (ds->First(); !ds->Eof(); ds->Next())
    if (!id->IsNull()) values->Add(GetID(id), text->AsString());
  return values->GetCount();
}

int GetDataSetValues(TDataSet* ds, TStrings* list, const UnicodeString& field) {
  BTL::CStringsUpdate update(list);
  list->Clear();
  TField* f = ds->FieldByName(field);
  for (ds->First(); !ds->Eof(); ds->Next()) list->Add(f->AsString());
  return list->Count();
}

int GetDataSetValues(TDataSet* ds, TStringList* list, const UnicodeString& textField, const UnicodeString& idField) {
  BTL::CStringsUpdate update(list);
  list->Clear();
  TField* text = ds->FieldByName(textField);
  TField* id = ds->FieldByName(idField);
  // Unlike the map version, this adds a line for every record, with whatever GetID gives for a
  // null ID.
  for (ds->First(); !ds->Eof(); ds->Next()) BTL::AddStringIdPair(list, text->AsString(), GetID(id));
  return list->Count();
}

}  // namespace DB
