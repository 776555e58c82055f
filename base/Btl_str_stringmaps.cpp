#include "base/Btl_str_stringmaps.h"

#include "base/Btl_str_stringlist.h"

namespace BTL {

template class Detail::GStringNumberMap<int>;
template class Detail::GStringNumberMap<__int64>;

int CStringInt32Map::IncValue(const UnicodeString& text, int step) {
  auto [it, added] = fMap->try_emplace(text, 0);
  it->second += step;
  return it->second;
}

void CStringKeyMap::AddKeysTo(TStrings* list) const {
  for (const auto& entry : *fMap) list->Add(entry.first);
}

void CStringKeyMap::GetKeys(TStrings* list) const {
  list->Clear();
  AddKeysTo(list);
}

void CStringKeyMap::AddValuesTo(UTL::CInt64Vector& values) const {
  for (const auto& entry : *fMap) values.Add(entry.second);
}

// ---------------------------------------------------------------------------
void CStrStrMap::SetValues(TStrings* keys, TStrings* values) {
  const int count = keys->Count();
  for (int i = 0; i < count; ++i) (*this)[keys->Strings(i)] = values->Strings(i);
}

void CStrStrMap::SetValues(const UnicodeString& keys, const UnicodeString& values) {
  CStringList keyList(keys), valueList(values);
  SetValues(keyList, valueList);
}

UnicodeString CStrStrMap::GetValue(const UnicodeString& key) const {
  const auto it = find(key);
  return it == end() ? UnicodeString() : it->second;
}

bool CStrStrMap::GetValue(const UnicodeString& key, UnicodeString& value) const {
  const auto it = find(key);
  if (it == end()) return false;
  value = it->second;
  return true;
}

UnicodeString CStrStrMap::Get1stKey(const UnicodeString& value) const {
  UnicodeString key;
  Get1stKey(value, key);
  return key;
}

bool CStrStrMap::Get1stKey(const UnicodeString& value, UnicodeString& key) const {
  for (const auto& entry : *this)
    if (entry.second == value) {
      key = entry.first;
      return true;
    }
  return false;
}

void CStrStrMap::GetKeys(TStrings* list) const {
  list->Clear();
  for (const auto& entry : *this) list->Add(entry.first);
}

void CStrStrMap::GetValues(TStrings* list) const {
  list->Clear();
  for (const auto& entry : *this) list->Add(entry.second);
}

// ---------------------------------------------------------------------------
void CStrStrMapEx::SetValues(TStrings* keys, TStrings* values) {
  CStrStrMap::SetValues(keys, values);
  fKeys.clear();
  const int count = keys->Count();
  for (int i = 0; i < count; ++i) fKeys.push_back(keys->Strings(i));
}

void CStrStrMapEx::SetValues(const UnicodeString& keys, const UnicodeString& values) {
  CStringList keyList(keys), valueList(values);
  SetValues(keyList, valueList);
}

void CStrStrMapEx::Add(const UnicodeString& key, const UnicodeString& value) {
  CStrStrMap::Add(key, value);
  fKeys.push_back(key);
}

void CStrStrMapEx::Clear() {
  clear();
  fKeys.clear();
}

}  // namespace BTL
