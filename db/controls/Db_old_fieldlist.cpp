/*
 * Builds a list of field descriptions from a dataset, either for its whole column set or for a
 * chosen list of names, and answers lookups by name or position. Both SetFields overloads empty
 * the list and then go through Add, which keeps the sequence and the name map in step.
 */
#include "db/controls/Db_old_fieldlist.h"

namespace DB_OLD {

CFieldList::CFieldList(TDataSet* dataSet, TStrings* names) {
  if (dataSet && names)
    SetFields(dataSet, names);
  else
    SetFields(dataSet);
}

void CFieldList::SetFields(TDataSet* dataSet) {
  // Clearing comes before the null test, so a null dataset leaves an empty list and no old
  // columns.
  Clear();
  if (!dataSet) return;
  for (int i = 0; i < dataSet->FieldCount(); ++i) Add(dataSet->Fields(i));
}

void CFieldList::SetFields(TDataSet* dataSet, TStrings* names) {
  Clear();
  if (!dataSet || !names) return;
  for (int i = 0; i < names->Count(); ++i) {
    const UnicodeString name = names->Strings(i);
    if (name.IsEmpty()) continue;
    if (TField* f = dataSet->FindField(name)) Add(f);
  }
}

void CFieldList::Add(TField* field) {
  // One description goes into both containers, so a lookup by name and one by position reach the
  // same object.
  UTL::GAutoPtr<AField> d = AField::NewField(field);
  push_back(d);
  fMap[d->getFieldName()] = d;
}

UTL::GAutoPtr<AField> CFieldList::FindField(const UnicodeString& name) const {
  auto it = fMap.find(name);
  return it == fMap.end() ? UTL::GAutoPtr<AField>() : it->second;
}

int CFieldList::GetIndex(const UnicodeString& name) const {
  for (size_t i = 0; i < size(); ++i)
    if ((*this)[i]->getFieldName() == name) return int(i);
  return -1;
}

void CFieldList::GetFieldNames(TStrings* out) const {
  out->Clear();
  for (const auto& d : *this) out->Add(d->getFieldName());
}

UnicodeString CFieldList::getCommaText() const {
  UnicodeString s;
  for (size_t i = 0; i < size(); ++i) {
    if (i) s += u",";
    s += (*this)[i]->getFieldName();
  }
  return s;
}

void CFieldList::Clear() {
  // The map also holds the descriptions, so emptying only the sequence would leave them findable
  // by name.
  fMap.clear();
  Base::clear();
}

bool CFieldList::operator==(const CFieldList& other) const {
  if (size() != other.size()) return false;
  for (size_t i = 0; i < size(); ++i) {
    const AField* a = (*this)[i];
    const AField* b = other[i];
    if (a->getDataType() != b->getDataType() || a->getFieldName() != b->getFieldName()) return false;
  }
  return true;
}

}  // namespace DB_OLD
