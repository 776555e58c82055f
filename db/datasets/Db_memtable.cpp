/*
 * Extends the kbm memory table with loads, lookups by integer key, column helpers and a change
 * stamp that is written into a record's tag when it is posted or deleted. Loads from datasets and
 * queries end in the virtual DoAfterLoad, where TDB_MemTableEx brings its foreign-key indexes up
 * to date; its other event overrides call the base class first and then pass the edit on to those
 * indexes. Bulk loads from an ini section run in the load state, in which posts are neither
 * stamped nor passed on. The guards at the end change a table switch, lock or state and put it
 * back when their block ends, also after an exception.
 */
#include "db/datasets/Db_memtable.h"

#include <algorithm>
#include <vector>

#include "base/Btl_str_stringlist.h"
#include "base/Btl_str_variantutilities.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_datasetini.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_fieldattributes.h"
#include "db/datasets/Db_fieldclasses.h"
#include "db/datasets/Db_palette.h"
#include "db/datasets/Db_realquery.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/rtl/Rtl_streams.h"
#include "platform/vcl/Vcl_forms.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using namespace Data::Db;

namespace {
// Shared by every memory table; only grows.
int gChangeCounter = 0;
}  // namespace

// A caller can keep this value and later pick out the records whose tag is greater: those were
// changed since.
int TDB_MemTable::LastChangeStamp() { return gChangeCounter; }

void TDB_MemTable::Publish(System::Typinfo::TPublisher<TDB_MemTable>& p) {
  p.Prop(u"Priority", &TDB_MemTable::getPriority, &TDB_MemTable::setPriority).Default(0);
}

void TDB_MemTableEx::Publish(System::Typinfo::TPublisher<TDB_MemTableEx>&) {}

TDB_MemTable::TDB_MemTable(TComponent* owner)
    : TkbmMemTable(owner), FIndexFieldList(std::make_unique<TkbmFieldList>()) {}

TDB_MemTable::~TDB_MemTable() = default;

// ---- loading and structure ------------------------------------------------------
void TDB_MemTable::LoadFromDataSet(TDataSet* source, TkbmMemTableCopyTableOptions options,
                                   const UnicodeString& fields) {
  // The qualified call reaches the platform's load, which this class hides under the same name. If
  // it raises, DoAfterLoad is not run.
  TkbmMemTable::LoadFromDataSet(source, options, fields);
  DoAfterLoad();
}

void TDB_MemTable::LoadFromDataSet(TDataSet* source, TkbmMemTableCopyTableOptions options, TStrings* fields) {
  TkbmMemTable::LoadFromDataSet(source, options, fields);
  DoAfterLoad();
}

void TDB_MemTable::LoadFromQuery(TDB_RealQuery* query) {
  // Holds the lock and keeps the controls disabled through DoAfterLoad as well, so nothing bound
  // to the table is redrawn between the load and the hook.
  CkbmLook look(this);
  TkbmMemTable::LoadFromDataSet(query, TkbmMemTableCopyTableOptions(), UnicodeString());
  DoAfterLoad();
}

void TDB_MemTable::AddLoadFromQuery(TDB_RealQuery* query) {
  CkbmLook look(this);
  // The append option is the one difference from LoadFromQuery: it keeps the rows already present.
  TkbmMemTable::LoadFromDataSet(query, TkbmMemTableCopyTableOptions() << mtcpoAppend, UnicodeString());
  DoAfterLoad();
}

void TDB_MemTable::LoadFromCSVFile(const UnicodeString& fileName, TFieldDefs* defs) {
  BTL::CHourGlassCursorSQLWait hourGlass(true);
  CDisableControls disable(this);
  UnicodeString header;
  {
    // The block closes this stream before LoadFromFileViaFormat opens the same file again by name.
    // That second pass starts from the beginning of the file, header line included.
    System::Classes::TFileStream stream(fileName, System::Classes::fmOpenRead);
    System::AnsiString line;
    // Reading stops at the first line feed or carriage return, so either style of line end leaves
    // the header without a trailing control character. The bytes are collected first and converted
    // to Unicode in one go.
    char c;
    while (stream.Read(&c, 1) == 1 && c != '\n' && c != '\r') line += c;
    header = UnicodeString(line);
  }
  // The fields have to exist before Open, because the table's record layout comes from them, and
  // the table has to be open before rows can be loaded.
  CreateFieldsByDefs(defs, header);
  Open();
  TkbmCSVStreamFormat format(nullptr);
  format.SetAnsiText(true);
  LoadFromFileViaFormat(fileName, &format);
}

void TDB_MemTable::CreateFieldsByDefs(TFieldDefs* defs) {
  // Fields can be added just to a closed dataset, so the old structure is dropped and the table
  // closed before the loop starts.
  Reset();
  Close();
  for (int i = 0; i < defs->Count(); ++i) CreateField(&defs->Items(i), true, false);
}

void TDB_MemTable::CreateFieldsByDefs(TFieldDefs* defs, const UnicodeString& names) {
  BTL::CStringList list(names);
  Reset();
  Close();
  // The outer loop runs over the definitions, so the fields follow their order and not that of the
  // names: definitions ID, NAME with the text "NAME,ID" give ID, NAME. A name listed twice still
  // makes one field, and a name without a definition is ignored.
  for (int i = 0; i < defs->Count(); ++i) {
    TFieldDef& def = defs->Items(i);
    bool wanted = false;
    for (int j = 0; j < list.getCount() && !wanted; ++j) wanted = list[j].CompareIC(def.Name) == 0;
    if (wanted) CreateField(&def, true, false);
  }
}

TField* TDB_MemTable::CreateField(TFieldDef* def, bool visible, bool readOnly) {
  return DB::CreateField(this, def->Name, def->DataType, def->Size, def->Required, visible, readOnly);
}

TField* TDB_MemTable::CreateField(const UnicodeString& name, TFieldType type, int size, bool required,
                                  bool visible, bool readOnly) {
  return DB::CreateField(this, name, type, size, required, visible, readOnly);
}

TField* TDB_MemTable::CreateField(const UnicodeString& name, const UnicodeString& displayLabel, TFieldType type,
                                  int size, bool required, bool visible, bool readOnly) {
  TField* field = DB::CreateField(this, name, type, size, required, visible, readOnly);
  field->SetDisplayLabel(displayLabel);
  return field;
}

void TDB_MemTable::IniFields(BTL::AIni* ini) { DB::IniFields(this, ini); }

void TDB_MemTable::IniFields(BTL::AIni* ini, const UnicodeString& labelSection, const UnicodeString& attribSection) {
  DB::IniFields(this, ini, labelSection, attribSection);
}

// Calculated and lookup fields are left out, so SaveToIni does not write values that are derived
// from others. The attached field pointers belong to the table and are valid only as long as its
// fields are.
void TDB_MemTable::GetDataFieldNames(TStrings* names) {
  names->Clear();
  for (int i = 0; i < FieldCount(); ++i) {
    TField* field = Fields(i);
    if (field->FieldKind() == fkData) names->AddObject(field->FieldName(), field);
  }
}

void TDB_MemTable::set_active(bool value) {
  // The value is dropped during streaming, not kept for later.
  if (ComponentState().Contains(System::Classes::csReading)) return;
  SetActive(value);
}

// ---- ini storage --------------------------------------------------------------
void TDB_MemTable::SaveToIni(BTL::AIni* ini, const UnicodeString& section) {
  // Posting comes first so that the edited values are in the record when it is written, and so
  // that the post itself runs in the table's normal state.
  if (IsModifying()) Post();
  System::Classes::TStringList names;
  GetDataFieldNames(&names);
  CkbmSetState state(this, mtstSave);
  DB::SaveToIni(this, &names, ini, section);
}

void TDB_MemTable::LoadFromIni(BTL::AIni* ini, const UnicodeString& section) {
  CkbmLook look(this);
  Close();
  Open();
  // Set after Open, so that just the reading of records counts as loading. The guards end in
  // reverse order: the state is restored first, then the table is unlocked and its controls are
  // enabled.
  CkbmSetState state(this, mtstLoad);
  DB::LoadFromIni(this, ini, section);
}

// ---- editing and cached updates ---------------------------------------------------
void TDB_MemTable::DoBeforePost() {
  // Writing the first field back to itself makes every edit pass through at least one field write,
  // even when the user changed nothing. Inserts and bulk loads are left out.
  if (!InLoadState() && State() == dsEdit && FieldCount() > 0) {
    TField* first = Fields(0);
    first->SetAsVariant(first->AsVariant());
  }
  TkbmMemTable::DoBeforePost();
}

void TDB_MemTable::StampCurrentRecord() {
  // The counter moves only when there is a record to stamp. With the counter at 7, the next post
  // in any memory table writes 8, so a stamp is not shared by two changes.
  if (TkbmRecord* record = CurrentRecord()) record->tag = ++gChangeCounter;
}

void TDB_MemTable::DoAfterPost() {
  // Stamped before the base call, which fires the AfterPost event, so a handler already sees the
  // new tag.
  if (!InLoadState()) StampCurrentRecord();
  TkbmMemTable::DoAfterPost();
}

void TDB_MemTable::DoBeforeDelete() {
  // This has to happen before the deletion, because afterwards the cursor stands on another
  // record.
  if (!InLoadState()) StampCurrentRecord();
  TkbmMemTable::DoBeforeDelete();
}

bool TDB_MemTable::DupRecord() { return DB::DupRecord(this); }

void TDB_MemTable::DeleteAllRecords() {
  BTL::CHourGlassCursorSQLWait hourGlass(true);
  CDisableControls disable(this);
  // Records go one at a time through Delete, so the delete hooks run for each of them: every
  // record is stamped, and TDB_MemTableEx can update its foreign-key indexes. An exception from
  // one Delete ends the loop with the remaining records still there.
  First();
  while (RecordCount() > 0) Delete();
}

bool TDB_MemTable::IsModifiable() { return Active() && CanModify(); }

bool TDB_MemTable::IsModifying() const { return State() == dsEdit || State() == dsInsert; }

void TDB_MemTable::SetUpdateStatus(TUpdateStatus status) {
  TkbmRecord* record = CurrentRecord();
  if (!record) return;
  // Written straight into the record: no edit state, no events and no new change stamp.
  record->status = status;
  if (status == Data::Db::usInserted) SetModified(false);
}

void TDB_MemTable::SetAllUpdateStatuses(TUpdateStatus status) {
  // The loop works on the record store and not through the cursor, so the current position does
  // not move. The lock keeps the store from changing during the walk.
  CkbmCommonLook lock(this);
  for (TkbmRecord& record : Common().Records()) record.status = status;
  if (status == Data::Db::usInserted) SetModified(false);
}

void TDB_MemTable::ApplyUpdates() { TkbmMemTable::ApplyUpdates(); }
void TDB_MemTable::ApplyUpdates(TUpdateStatus) {}
void TDB_MemTable::ApplyInserts(CDSRecordIDs&) {}
void TDB_MemTable::ApplyModifies(CDSRecordIDs&) {}
void TDB_MemTable::ApplyCorrection(const CDSRecordIDs&, const CDSRecordIDs&) {}

void TDB_MemTable::CommitUpdates() {
  SetAllUpdateStatuses(Data::Db::usUnmodified);
  TkbmMemTable::CommitUpdates();
}

void TDB_MemTable::CancelUpdates() {
  if (!EnableVersioning()) DatabaseError(u"Cannot cancel the changes: versioning is off");
  TkbmMemTable::CancelUpdates();
}

Variant TDB_MemTable::IsForeignKeyUsed(int, int64_t) { return Variant::Null(); }

// ---- finding ------------------------------------------------------------------
bool TDB_MemTable::LocateEx(const UnicodeString& keyField1, const Variant& keyValue1) {
  // Empty options ask for an exact match: case counts, and a partial key does not match.
  return Locate(keyField1, keyValue1, TLocateOptions());
}

bool TDB_MemTable::LocateEx(const UnicodeString& keyField1, const Variant& keyValue1,
                            const UnicodeString& keyField2, const Variant& keyValue2) {
  // Field names are joined with semicolons and the values put into an array in the same order, so
  // keys A = 1 and B = 2 become "A;B" with [1, 2].
  return Locate(keyField1 + u";" + keyField2, System::Variants::VarArrayOf({keyValue1, keyValue2}),
                TLocateOptions());
}

bool TDB_MemTable::LocateEx(const UnicodeString& keyField1, const Variant& keyValue1,
                            const UnicodeString& keyField2, const Variant& keyValue2,
                            const UnicodeString& keyField3, const Variant& keyValue3) {
  return Locate(keyField1 + u";" + keyField2 + u";" + keyField3,
                System::Variants::VarArrayOf({keyValue1, keyValue2, keyValue3}), TLocateOptions());
}

Variant TDB_MemTable::Lookup(const UnicodeString& keyFields, const Variant& keyValues,
                             const UnicodeString& resultFields) {
  if (keyValues.IsNull() || keyValues.IsEmpty()) return Variant::Null();
  // An array of several key values is not an integer type and goes to the platform's lookup below.
  if (BTL::IsIntType(keyValues)) {
    int64_t id = 0;
    BTL::ToInt64(keyValues, id);
    const int pos = IndexPosByID(keyFields, id);
    if (pos >= 0) return FieldValuesAt(pos, resultFields);
    // The index was searched and has no such ID, so a scan could not find it either. The code -1
    // means that no index could be used, and just that case falls through to the scan.
    if (pos == -2) return Variant::Null();
    // No usable index: the platform's scan.
  }
  return TkbmMemTable::Lookup(keyFields, keyValues, resultFields);
}

Variant TDB_MemTable::LookupEx(const UnicodeString& keyField1, const Variant& keyValue1,
                               const UnicodeString& resultFields) {
  // The qualified call goes past this class's Lookup override, so integer keys do not take the
  // index route of IndexPosByID here. The other LookupEx overloads do the same.
  return TkbmMemTable::Lookup(keyField1, keyValue1, resultFields);
}

Variant TDB_MemTable::LookupEx(const UnicodeString& keyField1, const Variant& keyValue1,
                               const UnicodeString& keyField2, const Variant& keyValue2,
                               const UnicodeString& resultFields) {
  return TkbmMemTable::Lookup(keyField1 + u";" + keyField2, System::Variants::VarArrayOf({keyValue1, keyValue2}),
                              resultFields);
}

Variant TDB_MemTable::LookupEx(const UnicodeString& keyField1, const Variant& keyValue1,
                               const UnicodeString& keyField2, const Variant& keyValue2,
                               const UnicodeString& keyField3, const Variant& keyValue3,
                               const UnicodeString& resultFields) {
  return TkbmMemTable::Lookup(keyField1 + u";" + keyField2 + u";" + keyField3,
                              System::Variants::VarArrayOf({keyValue1, keyValue2, keyValue3}), resultFields);
}

Variant TDB_MemTable::LookupByID(const UnicodeString& keyField, const UnicodeString& resultFields, int64_t id) {
  // Unlike Lookup, this never falls back to a scan: a missing index gives Null just as a missing
  // ID does.
  const int pos = LocateIndexPosByID(keyField, id);
  return pos >= 0 ? FieldValuesAt(pos, resultFields) : Variant::Null();
}

int TDB_MemTable::LocateIndexPosByID(const UnicodeString& keyField, int64_t id) {
  const int pos = IndexPosByID(keyField, id);
  // Folds both failure codes, -1 and -2, into -1. A caller that must tell them apart needs
  // IndexPosByID. Position 0 is a valid hit.
  return pos >= 0 ? pos : -1;
}

int TDB_MemTable::IndexPosByID(const UnicodeString& keyField, int64_t id) {
  if (!Active()) return -1;
  TMemIndex* index = IndexForFields(keyField);
  if (!index) return -1;
  TField* field = FieldByName(keyField);
  // The one-field list is kept between calls and rebuilt only when the key field changes, so
  // repeated lookups over the same field skip that work.
  if (FIndexFieldList->Count() != 1 || FIndexFieldList->Fields(0) != field) {
    FIndexFieldList->Clear();
    FIndexFieldList->Add(field);
  }
  // The search compares records, so the ID is placed in a temporary one. Only the key column has
  // to be filled, as the field list limits the comparison to it.
  TkbmRecord key = TempRecord();
  const int col = field->FieldNo() - 1;
  // FieldNo counts from 1, so field 3 is values[2]. A field without a data column has no positive
  // number, ends up below 0 here and is reported as having no usable index.
  if (col < 0 || size_t(col) >= key.values.size()) return -1;
  key.values[size_t(col)] = Variant(static_cast<long long>(id));
  const int p = SearchRecord(index, *FIndexFieldList, key);
  if (p < 0) return -2;
  // SearchRecord gives a position in the searched index, while callers need one in the table's
  // current order, which may be another index. A record that has no place in the current order
  // counts as not found.
  const int current = CurrentPosition(index, p);
  return current >= 0 ? current : -2;
}

// ---- columns ------------------------------------------------------------------
int64_t TDB_MemTable::GetIdValueOf(const TkbmRecord* record, TField* field) {
  const int col = field->FieldNo() - 1;
  if (!record || col < 0 || size_t(col) >= record->values.size()) return 0;
  const Variant& v = record->values[size_t(col)];
  // Null gives 0, so a caller cannot tell a null ID from a stored 0.
  if (v.IsNull() || v.IsEmpty()) return 0;
  switch (field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftByte:
    case ftShortint:
    case ftWord:
      // Narrowed to 32 bits with the sign kept: a value of 4294967295 would come out as -1. The
      // ftLongWord case below reads the same bits as unsigned and returns 4294967295.
      return int64_t(int32_t(static_cast<long long>(v)));
    case ftLargeint:
      return static_cast<long long>(v);
    case ftLongWord:
      return int64_t(uint32_t(static_cast<long long>(v)));
    default:
      return 0;
  }
}

int64_t TDB_MemTable::GetMaxIntValueOfColumn(const UnicodeString& column, int64_t start) {
  // Resolved before the lock is taken; an unknown column raises here.
  TField* field = FieldByName(column);
  CkbmCommonLook lock(this);
  int64_t result = start;
  // Nulls and columns of other types count as 0, so with a negative start such as -5 a single null
  // row already raises the result to 0.
  for (const TkbmRecord& record : Common().Records()) result = std::max(result, GetIdValueOf(&record, field));
  return result;
}

int64_t TDB_MemTable::NextSequenceValueFor(const UnicodeString& column, int64_t start) {
  // Passing start - 1 makes an empty column begin at start itself: start 100 gives 99 here and 100
  // as the first value.
  const int64_t highest = GetMaxIntValueOfColumn(column, start - 1);
  // An existing entry is kept, as try_emplace does not overwrite. With a largest value of 7 the
  // first call returns 8 and the next one 9, even if 8 was never stored; after a row with 20 is
  // loaded, the next is 21.
  auto [it, added] = FSequenceValues.try_emplace(column.UpperCase(), highest);
  it->second = std::max(it->second, highest) + 1;
  return it->second;
}

void TDB_MemTable::SetColumnUnique(const UnicodeString& column, bool unique) {
  if (!FindField(column)) return;
  // An index that already exists just has its option switched. The rows already in the table are
  // not compared here.
  if (TMemIndex* index = GetIndexByFieldNames(column)) {
    if (unique)
      index->Options << ixUnique;
    else
      index->Options >> ixUnique;
    return;
  }
  // An open table gets a new index named after the column, also when unique is false.
  if (Active()) {
    TIndexOptions options;
    if (unique) options << ixUnique;
    AddIndex(column, column, options);
    return;
  }
  // For a closed table only an existing index definition is changed. If none covers the column,
  // the call has no effect.
  for (int i = 0; i < IndexDefs().Count(); ++i) {
    TIndexDef& def = IndexDefs().Items(i);
    if (def.Fields.CompareIC(column) != 0) continue;
    if (unique)
      def.Options << ixUnique;
    else
      def.Options >> ixUnique;
    return;
  }
}

void TDB_MemTable::AddIDsOfNotUniqueRecordsTo(CIDSet& ids, const UnicodeString& column,
                                              const UnicodeString& idColumn) {
  TMemIndex* index = GetIndexByFieldNames(column);
  // Without an index over the column nothing is added, which a caller cannot tell from a column
  // without duplicates.
  if (!index) return;
  TField* idField = FieldByName(idColumn);
  CkbmCommonLook lock(this);
  std::vector<int> order;
  // Rows with equal keys are neighbours in index order, so comparing each row with the one before
  // it finds every duplicate in one pass. The numbers in order are positions in Records(), so the
  // lock must last until the loop ends.
  RowsInIndexOrder(index, order);
  const auto& records = Common().Records();
  // Starting at 1 covers tables of no or one row as well. For keys a, b, b, b with IDs 1 to 4 the
  // matching pairs are 2-3 and 3-4, so ID 3 is handed to AddSorted twice and ID 1 not at all.
  for (size_t i = 1; i < order.size(); ++i) {
    if (!SameIndexKey(*index, order[i - 1], order[i])) continue;
    ids.AddSorted(GetIdValueOf(&records[size_t(order[i - 1])], idField), false);
    ids.AddSorted(GetIdValueOf(&records[size_t(order[i])], idField), false);
  }
}

void TDB_MemTable::GetIDsOfNotUniqueRecords(CIDSet& ids, const UnicodeString& column, const UnicodeString& idColumn) {
  ids.clear();
  AddIDsOfNotUniqueRecordsTo(ids, column, idColumn);
}

// ---- TDB_MemTableEx -----------------------------------------------------------------
TDB_MemTableEx::TDB_MemTableEx(TComponent* owner)
    : TDB_MemTable(owner), FForeignKeyIndexes(std::make_unique<CForeignKeyIndexes>(this)) {}

// The table is closed here, while the object is still a TDB_MemTableEx and FForeignKeyIndexes
// still exists. Left to a base destructor, the close would no longer reach this class's
// InternalClose, and the indexes would be gone by then.
TDB_MemTableEx::~TDB_MemTableEx() {
  Destroying();
  if (Active()) Close();
}

void TDB_MemTableEx::UpdateIndexesEx() {
  UpdateIndexes();
  FForeignKeyIndexes->Update();
}

void TDB_MemTableEx::DoAfterLoad() { FForeignKeyIndexes->AfterOpen(); }

void TDB_MemTableEx::CancelUpdates() {
  // Raises when versioning is off, and then the foreign-key indexes are left as they were.
  TDB_MemTable::CancelUpdates();
  FForeignKeyIndexes->Update();
}

void TDB_MemTableEx::InternalClose() {
  TDB_MemTable::InternalClose();
  FForeignKeyIndexes->AfterClose();
}

void TDB_MemTableEx::DoAfterInsert() {
  TDB_MemTable::DoAfterInsert();
  // Inserts and posts are not reported during a bulk load. The edit, cancel and delete hooks below
  // have no such check.
  if (!InLoadState()) FForeignKeyIndexes->AfterInsert();
}

void TDB_MemTableEx::DoBeforeEdit() {
  TDB_MemTable::DoBeforeEdit();
  FForeignKeyIndexes->BeforeEdit();
}

void TDB_MemTableEx::DoBeforePost() {
  // The base call comes first because it may still write to a field. It also fires the event in
  // which a handler can refuse the post, and then the indexes are not told of it.
  TDB_MemTable::DoBeforePost();
  if (!InLoadState()) FForeignKeyIndexes->BeforePost();
}

void TDB_MemTableEx::DoAfterPost() {
  TDB_MemTable::DoAfterPost();
  if (!InLoadState()) FForeignKeyIndexes->AfterPost();
}

void TDB_MemTableEx::DoAfterCancel() {
  TDB_MemTable::DoAfterCancel();
  FForeignKeyIndexes->AfterCancel();
}

void TDB_MemTableEx::DoBeforeDelete() {
  // A handler that refuses the deletion raises in this call, so the indexes hear only of deletions
  // that go ahead.
  TDB_MemTable::DoBeforeDelete();
  FForeignKeyIndexes->BeforeDelete();
}

void TDB_MemTableEx::DoAfterDelete() {
  TDB_MemTable::DoAfterDelete();
  FForeignKeyIndexes->AfterDelete();
}

// ---- guards ---------------------------------------------------------------------
CkbmIgnoreReadOnly::CkbmIgnoreReadOnly(TkbmMemTable* table) {
  // The table is remembered only if this guard switched the flag. A nested guard finds it on
  // already and leaves it on, so the outer one alone turns it off.
  if (table && !table->IgnoreReadOnly()) {
    fTable = table;
    table->SetIgnoreReadOnly(true);
  }
}
CkbmIgnoreReadOnly::~CkbmIgnoreReadOnly() {
  if (fTable) fTable->SetIgnoreReadOnly(false);
}

// The table must not be null, unlike for CkbmIgnoreReadOnly, and it must outlive the guard.
CkbmLook::CkbmLook(TkbmMemTable* table) : fTable(table) {
  table->DisableControls();
  table->Lock();
}
CkbmLook::~CkbmLook() {
  // Undone in reverse order: the table is unlocked before its controls are enabled and may read it
  // again.
  fTable->Unlock();
  fTable->EnableControls();
}

CkbmCommonLook::CkbmCommonLook(TkbmMemTable* table) : fTable(table) { table->Common().Lock(); }
CkbmCommonLook::~CkbmCommonLook() { fTable->Common().Unlock(); }

// The old value is saved before the switch is changed, so a nested guard restores "off" and just
// the outermost one brings versioning back.
CkbmDisableVersioning::CkbmDisableVersioning(TkbmMemTable* table) : fTable(table), fSaved(table->EnableVersioning()) {
  table->SetEnableVersioning(false);
}
CkbmDisableVersioning::~CkbmDisableVersioning() { fTable->SetEnableVersioning(fSaved); }

CkbmDisableIndexes::CkbmDisableIndexes(TkbmMemTable* table) : fTable(table), fSaved(table->EnableIndexes()) {
  table->SetEnableIndexes(false);
}
CkbmDisableIndexes::~CkbmDisableIndexes() { fTable->SetEnableIndexes(fSaved); }

// Restores whatever state was there before and not a fixed idle state, so these guards can be
// nested.
CkbmSetState::CkbmSetState(TkbmMemTable* table, TkbmState state) : fTable(table), fSaved(table->MemTableState()) {
  table->SetMemTableState(state);
}
CkbmSetState::~CkbmSetState() { fTable->SetMemTableState(fSaved); }

}  // namespace DB

namespace Db_memtable {

namespace {
void RegisterOne(System::TMetaClass* cls, const System::UnicodeString& name) {
  DB::RegisterOnPalette(u"TVR_DB", u"Error in " + name + u" -> ",
                        [cls] { System::Classes::RegisterComponents(u"TVR_DB", {cls}); });
}
}  // namespace

void Register() {
  static bool done = false;
  if (done) return;
  // Set before the registration starts, so an attempt that fails halfway is not repeated by a
  // later call.
  done = true;
  RegisterOne(DB::TDB_MemTable::StaticClass(), u"C_DB_MemTable");
  RegisterOne(DB::TDB_MemTableEx::StaticClass(), u"C_DB_MemTableEx");
}

namespace {
// Its initialiser runs Register when the program or package is loaded. A later explicit call then
// finds the work done and returns at once.
[[maybe_unused]] const bool registered = (Register(), true);
}  // namespace

}  // namespace Db_memtable
