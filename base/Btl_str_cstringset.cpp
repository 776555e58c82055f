#include "base/Btl_str_cstringset.h"

#include "base/Btl_str_stringlist.h"

namespace BTL {

CStringSet& CStringSet::operator<<(const CStringSet& other) {
  insert(other.begin(), other.end());
  return *this;
}

CStringSet& CStringSet::operator>>(const CStringSet& other) {
  if (&other == this) {
    clear();
    return *this;
  }
  for (const UnicodeString& text : other) erase(text);
  return *this;
}

CStringSet& CStringSet::operator<<(TStrings* list) {
  if (list)
    for (int i = 0; i < list->Count(); ++i) insert(list->Strings(i));
  return *this;
}

CStringSet& CStringSet::operator>>(TStrings* list) {
  if (list)
    for (int i = 0; i < list->Count(); ++i) erase(list->Strings(i));
  return *this;
}

void CStringSet::AddCommaText(const UnicodeString& commaText) {
  CStringList items(commaText);
  *this << static_cast<TStrings*>(items);
}

bool CStringSet::ContainsAll(const CStringSet& other) const {
  for (const UnicodeString& text : other)
    if (!Contains(text)) return false;
  return true;
}

bool CStringSet::ContainsAll(TStrings* list) const {
  for (int i = 0; i < list->Count(); ++i)
    if (!Contains(list->Strings(i))) return false;
  return true;
}

bool CStringSet::ContainsAll(const UnicodeString& commaText) const {
  CStringList items(commaText);
  return ContainsAll(static_cast<TStrings*>(items));
}

void CStringSet::AddStringsTo(TStrings* list) const {
  for (const UnicodeString& text : *this) list->Add(text);
}

void CStringSet::GetStrings(TStrings* list) const {
  list->Clear();
  AddStringsTo(list);
}

void CStringSet::SetStrings(TStrings* list) {
  clear();
  *this << list;
}

UnicodeString CStringSet::GetDelimitedText(const UnicodeString& delimiter) const {
  CStringList lines;
  GetStrings(lines);
  return lines.GetDelimitedText(delimiter);
}

UnicodeString CStringSet::getCommaText() const {
  CStringList lines;
  GetStrings(lines);
  return lines.getCommaText();
}

void CStringSet::setCommaText(const UnicodeString& commaText) {
  CStringList items(commaText);
  SetStrings(items);
}

}  // namespace BTL
