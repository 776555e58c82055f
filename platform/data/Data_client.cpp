/*
 * Builds the dataset's structure from field definitions and adds named and ad hoc sort orders to
 * the in-memory base class. indexName_ and indexFieldNames_ hold the requested order, and setting
 * one clears the other. An order given as a field list lives in a hidden index named with a space
 * plus that list. A name without an index yet is remembered while closed, and IndexesOpened
 * resolves it on opening.
 */
#include "platform/data/Data_client.h"

#include "platform/rtl/Rtl_strings.h"

namespace Data::Db {

TClientDataSet::TClientDataSet(TComponent* owner) : TMemDataSet(owner) { SetVersioning(true); }

TClientDataSet::~TClientDataSet() {
  // Closing here, while the object is still a TClientDataSet, lets the overrides of this class
  // run; virtual calls made from a base destructor no longer reach them.
  Destroying();
  if (Active()) Close();
}

void TClientDataSet::CreateDataSet() {
  if (Active()) Close();
  // Either source of structure is enough: persistent fields alone pass, because the loop below
  // turns them into definitions.
  if (FieldDefs().Count() == 0 && FieldCount() == 0) DatabaseError(u"Missing data provider or data packet");
  // Persistent data fields added since the definitions were made get theirs.
  for (int i = 0; i < FieldCount(); ++i) {
    TField* f = Fields(i);
    if (f->FieldKind() == fkData && FieldDefs().IndexOf(f->FieldName()) < 0)
      FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
  }
  Open();
}

void TClientDataSet::IndexesOpened() {
  // Nothing to resolve for the order of addition, or when SetIndexName already found the index.
  if (indexName_.IsEmpty() || indexName_.CompareIC(DefaultOrder) == 0 || CurrentMemIndex()) return;
  TMemIndex* ix = FindMemIndex(indexName_);
  if (!ix) DatabaseError(u"Index '" + indexName_ + u"' not found");
  SetCurrentMemIndex(ix);
}

void TClientDataSet::EmptyDataSet() { EmptyRecords(); }

void TClientDataSet::AddIndex(const UnicodeString& name, const UnicodeString& fields, TIndexOptions options,
                              const UnicodeString& descFields, const UnicodeString& caseInsFields,
                              int groupingLevel) {
  if (name.IsEmpty()) DatabaseError(u"An index needs a name");
  if (name.CompareIC(DefaultOrder) == 0) DatabaseError(u"Index '" + name + u"' already exists");
  std::vector<TMemIndexField> list = MemIndexFields(fields);
  std::vector<UnicodeString> desc = SplitFieldNames(descFields), ci = SplitFieldNames(caseInsFields);
  // Flags are only switched on. With fields "GRP;NAME" and descFields "GRP", GRP turns descending
  // and NAME stays ascending; a listed name that is not in the index is ignored.
  for (TMemIndexField& f : list) {
    for (const UnicodeString& n : desc) f.Descending = f.Descending || n.CompareIC(f.Name) == 0;
    for (const UnicodeString& n : ci) f.CaseInsensitive = f.CaseInsensitive || n.CompareIC(f.Name) == 0;
  }
  AddMemIndex(name, std::move(list), options, groupingLevel);
}

void TClientDataSet::DeleteIndex(const UnicodeString& name) {
  TMemIndex* ix = FindMemIndex(name);
  if (!ix || ix->Hidden) DatabaseError(u"Index '" + name + u"' not found");
  // A name left behind would make the next opening look for a deleted index and raise.
  if (ix == CurrentMemIndex()) indexName_ = UnicodeString();
  DeleteMemIndex(name);
}

void TClientDataSet::GetIndexNames(System::Classes::TStrings* list) const {
  list->Clear();
  list->Add(DefaultOrder);
  for (int i = 0; i < MemIndexCount(); ++i)
    if (!MemIndexes(i)->Hidden) list->Add(MemIndexes(i)->Name);
}

void TClientDataSet::SetIndexName(const UnicodeString& name) {
  TMemIndex* ix = nullptr;
  if (!name.IsEmpty() && name.CompareIC(DefaultOrder) != 0) {
    ix = FindMemIndex(name);
    if (ix && ix->Hidden) ix = nullptr;
    // Before opening, the index may still come from IndexDefs.
    if (!ix && Active()) DatabaseError(u"Index '" + name + u"' not found");
  }
  // The hidden index is remembered before the switch and deleted after it, so it is no longer
  // current when it goes.
  TMemIndex* old = CurrentMemIndex() && CurrentMemIndex()->Hidden ? CurrentMemIndex() : nullptr;
  indexFieldNames_ = UnicodeString();
  indexName_ = name;
  SetCurrentMemIndex(ix);
  if (old) DeleteMemIndex(old->Name);
}

void TClientDataSet::SetIndexFieldNames(const UnicodeString& fields) {
  TMemIndex* old = CurrentMemIndex() && CurrentMemIndex()->Hidden ? CurrentMemIndex() : nullptr;
  // The comparison ignores case, so "grp;id" keeps the index made for "GRP;ID" and only the stored
  // text changes.
  if (old && old->Name.CompareIC(u" " + fields) == 0) {
    indexFieldNames_ = fields;
    return;
  }
  TMemIndex* ix = nullptr;
  if (!SplitFieldNames(fields).empty()) {
    ix = AddMemIndex(u" " + fields, MemIndexFields(fields), TIndexOptions(), 0, true);
  }
  indexName_ = UnicodeString();
  indexFieldNames_ = fields;
  SetCurrentMemIndex(ix);
  if (old) DeleteMemIndex(old->Name);
}

void TClientDataSet::UpdateIndexDefs() {
  TMemDataSet::UpdateIndexDefs();
  // Copied out first, since Clear empties the list that is then refilled behind DEFAULT_ORDER.
  std::vector<TIndexDef> defs;
  for (int i = 0; i < IndexDefs().Count(); ++i) defs.push_back(IndexDefs().Items(i));
  IndexDefs().Clear();
  IndexDefs().Add(DefaultOrder, u"");
  for (const TIndexDef& d : defs) IndexDefs().AddIndexDef() = d;
}

void TClientDataSet::GetDetailLinkFields(std::vector<TField*>& masterFields, std::vector<TField*>& detailFields) {
  masterFields.clear();
  detailFields.clear();
}

}  // namespace Data::Db
