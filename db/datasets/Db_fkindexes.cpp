/*
 * Keeps in-memory maps from foreign-key values to sets of record IDs, so the records that point to
 * a given one are found without walking the dataset. The set class holds one index per foreign-key
 * field, fills them all in one walk and passes each dataset event on to every index. An edit runs
 * BeforeEdit, BeforePost and AfterPost; an insert starts with AfterInsert instead. The saved and
 * new keys travel between these calls in the index's members, so the order matters.
 */
#include "db/datasets/Db_fkindexes.h"

#include <map>
#include <vector>

#include "base/Btl_str_stringlist.h"
#include "db/datasets/Db_datasetguards.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

CPrimaryKeys::~CPrimaryKeys() = default;

// --- CForeignKeyIndex ----------------------------------------------------------
class CForeignKeyIndex::CImplementation : public std::map<CRecordID, UTL::GAutoPtr<CPrimaryKeys>> {};

CForeignKeyIndex::CForeignKeyIndex(TDataSet* dataSet, const UnicodeString& primaryKeyField,
                                   const UnicodeString& foreignKeyField)
    : CForeignKeyIndex(dataSet, primaryKeyField, foreignKeyField, UnicodeString()) {}

CForeignKeyIndex::CForeignKeyIndex(TDataSet* dataSet, const UnicodeString& primaryKeyField,
                                   const UnicodeString& foreignKeyField, const UnicodeString& foreignClassField)
    : fIndex(std::make_unique<CImplementation>()),
      fDataSet(dataSet),
      fPrimaryKeyFieldName(primaryKeyField),
      fForeignKeyFieldName(foreignKeyField),
      fForeignClassFieldName(foreignClassField) {}

CForeignKeyIndex::~CForeignKeyIndex() = default;

void CForeignKeyIndex::Init() {
  fIndex->clear();
  // All three are nulled before the lookups because FieldByName throws for an unknown name; a
  // failed Init then leaves no pointer from an earlier lookup behind.
  fPrimaryKeyField = fForeignKeyField = fForeignClassField = nullptr;
  fPrimaryKeyField = fDataSet->FieldByName(fPrimaryKeyFieldName);
  fForeignKeyField = fDataSet->FieldByName(fForeignKeyFieldName);
  if (!fForeignClassFieldName.IsEmpty()) fForeignClassField = fDataSet->FieldByName(fForeignClassFieldName);
}

CRecordID CForeignKeyIndex::ForeignKeyOfRecord() const {
  // A missing class field and a null class value both give class 0. Key 7 with class 3 becomes
  // (3,7); with the class empty it becomes (0,7), a different entry.
  const int classNo = fForeignClassField && !fForeignClassField->IsNull() ? fForeignClassField->AsInteger() : 0;
  return CRecordID(GetID(fForeignKeyField), classNo);
}

void CForeignKeyIndex::Update() {
  if (!fDataSet->Active()) return;
  BTL::CHourGlassCursorSQLWait hourGlass(true);
  // Must precede the walk: ForeignKeyOfRecord and GetID read through the field pointers set here.
  Init();
  CBookmark bookmark(fDataSet);
  CDisableControls disable(fDataSet);
  for (fDataSet->First(); !fDataSet->Eof(); fDataSet->Next()) Add(ForeignKeyOfRecord(), GetID(fPrimaryKeyField));
}

void CForeignKeyIndex::Add(const CRecordID& foreignKey, int64_t primaryKey) {
  auto it = fIndex->lower_bound(foreignKey);
  if (it == fIndex->end() || !(it->first == foreignKey))
    it = fIndex->emplace_hint(it, foreignKey, UTL::GAutoPtr<CPrimaryKeys>(new CPrimaryKeys(foreignKey)));
  it->second->AddSorted(primaryKey, false);
}

void CForeignKeyIndex::RemoveFrom(const CRecordID& foreignKey, int64_t primaryKey) {
  auto it = fIndex->find(foreignKey);
  if (it == fIndex->end()) return;
  it->second->DelSorted(primaryKey);
  // An entry lives only while it holds IDs, so Count counts values in use and GetPrimaryKeys
  // answers null, not an empty set, once the last record has left a value.
  if (it->second->empty()) fIndex->erase(it);
}

CPrimaryKeys* CForeignKeyIndex::GetPrimaryKeys(const CRecordID& foreignKey) const {
  auto it = fIndex->find(foreignKey);
  return it == fIndex->end() ? nullptr : it->second.get();
}

void CForeignKeyIndex::SetForeignClassField(const UnicodeString& name) {
  if (name == fForeignClassFieldName) return;
  fForeignClassFieldName = name;
  Update();
}

int CForeignKeyIndex::Count() const { return int(fIndex->size()); }

void CForeignKeyIndex::ResetSaved() {
  // A saved primary key of 0 means there is no old entry to remove: BeforePost then reports a
  // change and AfterPost only adds.
  fSavedPrimaryKey = 0;
  fSavedForeignKey.Clear();
  fPending = false;
}

void CForeignKeyIndex::AfterClose() { fIndex->clear(); }
void CForeignKeyIndex::AfterInsert() { ResetSaved(); }
void CForeignKeyIndex::AfterCancel() { ResetSaved(); }

// Takes the keys while the record still holds its old values; AfterPost needs them to find the
// entry to remove.
void CForeignKeyIndex::BeforeEdit() {
  fPending = false;
  fSavedPrimaryKey = GetID(fPrimaryKeyField);
  fSavedForeignKey = ForeignKeyOfRecord();
}

bool CForeignKeyIndex::BeforePost() {
  fNewPrimaryKey = GetID(fPrimaryKeyField);
  fNewForeignKey = ForeignKeyOfRecord();
  // Record 12 moved from 7 to 9 has saved (0,7) and new (0,9), so it is pending; changing only its
  // name leaves the keys equal. The saved keys stay untouched, so a refused post can be retried
  // against the same old values.
  fPending = fSavedPrimaryKey == 0 || !(fSavedForeignKey == fNewForeignKey) || fSavedPrimaryKey != fNewPrimaryKey;
  return fPending;
}

void CForeignKeyIndex::AfterPost() {
  if (fPending) {
    // Out under the old pair, then in under the new one. If only the ID changes, from 10 to 15
    // under key 9, this takes 10 out of that set and puts 15 in.
    if (fSavedPrimaryKey != 0) RemoveFrom(fSavedForeignKey, fSavedPrimaryKey);
    Add(fNewForeignKey, fNewPrimaryKey);
  }
  ResetSaved();
}

void CForeignKeyIndex::BeforeDelete() {
  fPending = false;
  fSavedPrimaryKey = GetID(fPrimaryKeyField);
}

void CForeignKeyIndex::AfterDelete() {
  // Only the ID was saved before the delete, so every entry is searched for it, at a cost that
  // grows with the number of values. Taking the iterator from erase keeps the loop valid when an
  // entry goes.
  for (auto it = fIndex->begin(); it != fIndex->end();) {
    it->second->DelSorted(fSavedPrimaryKey);
    if (it->second->empty())
      it = fIndex->erase(it);
    else
      ++it;
  }
  fSavedPrimaryKey = 0;
}

void CForeignKeyIndex::AddDebugInfos(System::Classes::TStrings* lines) const {
  lines->Add(fForeignKeyFieldName);
  for (const auto& [key, ids] : *fIndex) {
    const UnicodeString value = key.ClassNo != 0
                                    ? u"(" + IDToStr(key.ClassNo) + u"," + IDToStr(key.ID) + u")"
                                    : IDToStr(key.ID);
    lines->Add(value + u" : " + ids->getCommaText());
  }
}

// --- CForeignKeyIndexes --------------------------------------------------------
namespace {
struct OrdinalLess {
  // Compares the raw characters, so "A" and "a" are two names.
  bool operator()(const UnicodeString& a, const UnicodeString& b) const { return a.view() < b.view(); }
};
}  // namespace

class CForeignKeyIndexes::CImplementation
    : public std::map<UnicodeString, UTL::GAutoPtr<CForeignKeyIndex>, OrdinalLess> {
 public:
  explicit CImplementation(TDataSet* dataSet) : DataSet(dataSet) {}
  TDataSet* DataSet;
  UnicodeString PrimaryKeyFieldName;
};

CForeignKeyIndexes::CForeignKeyIndexes(TDataSet* dataSet) : fImpl(std::make_unique<CImplementation>(dataSet)) {}

CForeignKeyIndexes::CForeignKeyIndexes(TDataSet* dataSet, const UnicodeString& primaryKeyField,
                                       const UnicodeString& foreignKeyFields)
    : CForeignKeyIndexes(dataSet) {
  Build(primaryKeyField, foreignKeyFields, UnicodeString());
}

CForeignKeyIndexes::CForeignKeyIndexes(TDataSet* dataSet, const UnicodeString& primaryKeyField,
                                       const UnicodeString& foreignKeyFields,
                                       const UnicodeString& foreignClassFields)
    : CForeignKeyIndexes(dataSet) {
  Build(primaryKeyField, foreignKeyFields, foreignClassFields);
}

CForeignKeyIndexes::~CForeignKeyIndexes() = default;

void CForeignKeyIndexes::Build(const UnicodeString& primaryKeyField, const UnicodeString& foreignKeyFields,
                               const UnicodeString& foreignClassFields) {
  fImpl->PrimaryKeyFieldName = primaryKeyField;
  BTL::CStringList keys(foreignKeyFields), classes(foreignClassFields);
  // Names are only stored here; a field the dataset lacks shows up when Update looks it up. With
  // keys "A,B" and classes "CLS", A gets CLS and B none.
  for (int i = 0; i < keys.getCount(); ++i) {
    const UnicodeString name = keys[i];
    const UnicodeString classField = i < classes.getCount() ? classes[i] : UnicodeString();
    (*fImpl)[name] = new CForeignKeyIndex(fImpl->DataSet, primaryKeyField, name, classField);
  }
  if (fImpl->DataSet->Active()) Update();
}

void CForeignKeyIndexes::SetKeyNames(const UnicodeString& primaryKeyField, const UnicodeString& foreignKeyFields,
                                     const UnicodeString& foreignClassFields) {
  // Build only adds or replaces entries, so indexes under the former names have to go first.
  Clear();
  Build(primaryKeyField, foreignKeyFields, foreignClassFields);
}

void CForeignKeyIndexes::Clear() { fImpl->clear(); }
bool CForeignKeyIndexes::IsEmpty() const { return fImpl->empty(); }

CForeignKeyIndex* CForeignKeyIndexes::Add(const UnicodeString& foreignKeyField) {
  if (auto it = fImpl->find(foreignKeyField); it != fImpl->end()) {
    // The object stays the same, so pointers to this index remain valid; it is rebuilt only if it
    // had a class field.
    it->second->SetForeignClassField(UnicodeString());
    return it->second.get();
  }
  UTL::GAutoPtr<CForeignKeyIndex> index(new CForeignKeyIndex(fImpl->DataSet, fImpl->PrimaryKeyFieldName,
                                                             foreignKeyField));
  // Built before it enters the map: if a field is missing, Update throws and the set is unchanged.
  index->Update();
  (*fImpl)[foreignKeyField] = index;
  return index.get();
}

void CForeignKeyIndexes::Remove(const UnicodeString& foreignKeyField) { fImpl->erase(foreignKeyField); }

CForeignKeyIndex* CForeignKeyIndexes::Find(const UnicodeString& foreignKeyField) const {
  auto it = fImpl->find(foreignKeyField);
  return it == fImpl->end() ? nullptr : it->second.get();
}

CPrimaryKeys* CForeignKeyIndexes::GetPrimaryKeys(const UnicodeString& foreignKeyField, int64_t id) const {
  return GetPrimaryKeys(foreignKeyField, CRecordID(id, 0));
}

CPrimaryKeys* CForeignKeyIndexes::GetPrimaryKeys(const UnicodeString& foreignKeyField,
                                                 const CRecordID& foreignKey) const {
  CForeignKeyIndex* index = Find(foreignKeyField);
  return index ? index->GetPrimaryKeys(foreignKey) : nullptr;
}

void CForeignKeyIndexes::Update() {
  if (fImpl->empty()) return;
  TDataSet* ds = fImpl->DataSet;
  BTL::CHourGlassCursorSQLWait hourGlass(true);
  CBookmark bookmark(ds);
  CDisableControls disable(ds);
  std::vector<CForeignKeyIndex*> indexes;
  indexes.reserve(fImpl->size());
  for (auto& [name, index] : *fImpl) {
    // Clear also looks the index's fields up anew, which ForeignKeyOfRecord needs in the walk
    // below.
    index->Clear();
    indexes.push_back(index.get());
  }
  TField* primaryKey = ds->FieldByName(fImpl->PrimaryKeyFieldName);
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const int64_t id = GetID(primaryKey);
    for (CForeignKeyIndex* index : indexes) index->Add(index->ForeignKeyOfRecord(), id);
  }
}

void CForeignKeyIndexes::AfterClose() {
  for (auto& entry : *fImpl) entry.second->AfterClose();
}

void CForeignKeyIndexes::AfterInsert() {
  for (auto& entry : *fImpl) entry.second->AfterInsert();
  fPendingModified = false;
  Modified = true;
}

void CForeignKeyIndexes::BeforeEdit() {
  for (auto& entry : *fImpl) entry.second->BeforeEdit();
  fPendingModified = false;
}

bool CForeignKeyIndexes::BeforePost() {
  bool changed = false;
  // There is no early exit at the first true, because each BeforePost also stores the new keys
  // that its AfterPost enters.
  for (auto& entry : *fImpl)
    if (entry.second->BeforePost()) changed = true;
  fPendingModified = changed;
  return changed;
}

void CForeignKeyIndexes::AfterPost() {
  for (auto& entry : *fImpl) entry.second->AfterPost();
  // For an edit, Modified waits until the post has gone through, so a refused one leaves it alone.
  // No method here sets it back to false.
  if (fPendingModified) Modified = true;
  fPendingModified = false;
}

void CForeignKeyIndexes::AfterCancel() {
  for (auto& entry : *fImpl) entry.second->AfterCancel();
  fPendingModified = false;
}

void CForeignKeyIndexes::BeforeDelete() {
  for (auto& entry : *fImpl) entry.second->BeforeDelete();
}

void CForeignKeyIndexes::AfterDelete() {
  for (auto& entry : *fImpl) entry.second->AfterDelete();
  Modified = true;
}

void CForeignKeyIndexes::GetDebugInfo(System::Classes::TStrings* lines) const {
  lines->Clear();
  for (const auto& entry : *fImpl) entry.second->AddDebugInfos(lines);
}

}  // namespace DB
