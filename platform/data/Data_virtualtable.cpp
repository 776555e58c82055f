/*
 * Adds to the in-memory dataset a table that keeps its records when closed, can take over another
 * dataset's field structure, and sorts by a list of field names. The list is parsed into index
 * fields, from which a hidden index is built and made current.
 */
#include "platform/data/Data_virtualtable.h"

namespace Data::Db {

std::vector<TMemIndexField> VirtualTableIndexFields(const UnicodeString& names) {
  std::vector<TMemIndexField> out;
  std::u16string text(names.c_str(), size_t(names.Length()));
  for (char16_t& c : text)
    if (c == u',') c = u';';
  // "Last Name DESC CIS, ID" gives two fields: "Last Name", descending and case-insensitive, and
  // "ID" with the defaults. Words are taken from the end until one is not a keyword, so names may
  // contain spaces.
  for (UnicodeString item : SplitFieldNames(UnicodeString(std::u16string_view(text)))) {
    TMemIndexField f;
    // Trailing words: ASC, DESC, CIS.
    for (;;) {
      item = item.Trim();
      int space = item.LastDelimiter(u" ");
      if (!space) break;
      UnicodeString word = item.SubString(space + 1, item.Length()).UpperCase();
      if (word == u"ASC") f.Descending = false;
      else if (word == u"DESC") f.Descending = true;
      else if (word == u"CIS") f.CaseInsensitive = true;
      else break;
      item = item.SubString(1, space - 1);
    }
    f.Name = item.Trim();
    out.push_back(f);
  }
  return out;
}

TVirtualTable::TVirtualTable(TComponent* owner) : TMemDataSet(owner) { SetKeepRecordsOnClose(true); }

TVirtualTable::~TVirtualTable() {
  Destroying();
  if (Active()) Close();
}

void TVirtualTable::Assign(System::Classes::TPersistent* source) {
  auto* ds = dynamic_cast<TDataSet*>(source);
  if (!ds) {
    TMemDataSet::Assign(source);
    return;
  }
  // Only the structure is copied: the table's own records are dropped and none are taken from the
  // source.
  Close();
  ClearRecords();
  DestroyFields();
  FieldDefs().Clear();
  if (ds->FieldCount() > 0) {
    for (int i = 0; i < ds->FieldCount(); ++i) {
      TField* f = ds->Fields(i);
      if (f->FieldKind() == fkData) FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
    }
  } else {
    FieldDefs().Assign(ds->FieldDefs());
  }
}

void TVirtualTable::SetIndexFieldNames(const UnicodeString& names) {
  TMemIndex* old = CurrentMemIndex();
  // The same text again: the index it made is current already.
  if (old && old->Hidden && old->Name == u" " + names) {
    indexFieldNames_ = names;
    return;
  }
  TMemIndex* ix = nullptr;
  std::vector<TMemIndexField> fields = VirtualTableIndexFields(names);
  // An empty list leaves ix null, so no index is current.
  if (!fields.empty()) {
    ix = AddMemIndex(u" " + names, std::move(fields), TIndexOptions(), 0, true);
  }
  try {
    // The old index is deleted only after the switch succeeds. If it throws, the new index is
    // removed and indexFieldNames_ keeps its former text.
    SetCurrentMemIndex(ix);
  } catch (...) {
    if (ix) DeleteMemIndex(ix->Name);
    throw;
  }
  indexFieldNames_ = names;
  if (old) DeleteMemIndex(old->Name);
}

}  // namespace Data::Db
