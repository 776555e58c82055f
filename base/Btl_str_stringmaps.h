// Maps keyed by text. Keys are unique and ordered by their 16-bit code units, so they are
// case-sensitive and upper-case letters come before lower-case ones. CStringInt32Map and
// CStringKeyMap turn names into numbers; CStrStrMap maps texts to texts and CStrStrMapEx
// also keeps its keys in the order in which they were given.
#pragma once

#include <map>
#include <vector>

#include "base/Utl_sv_int64vector.h"
#include "platform/Platform.h"

namespace BTL {

using System::UnicodeString;
using System::Classes::TStrings;

namespace Detail {

// Text to number V; the map lives behind one pointer.
template <class V>
class GStringNumberMap {
 public:
  GStringNumberMap() : fMap(new Map()) {}
  GStringNumberMap(const GStringNumberMap& other) : fMap(new Map(*other.fMap)) {}
  // Name i gets the value i (names read in the ANSI code page); a repeated name keeps its
  // last position.
  GStringNumberMap(const char* const* names, int count) : fMap(new Map()) {
    for (int i = 0; i < count; ++i) (*fMap)[UnicodeString(names[i])] = V(i);
  }
  GStringNumberMap& operator=(const GStringNumberMap& other) {
    if (this != &other) *fMap = *other.fMap;
    return *this;
  }
  ~GStringNumberMap() { delete fMap; }

  void Clear() { fMap->clear(); }
  bool IsEmpty() const { return fMap->empty(); }
  int getCount() const { return int(fMap->size()); }
  void Add(const UnicodeString& text, V value) { (*fMap)[text] = value; }
  bool Contains(const UnicodeString& text) const { return fMap->find(text) != fMap->end(); }
  // false (value untouched) when the text is no key.
  bool GetValue(const UnicodeString& text, V& value) const {
    const auto it = fMap->find(text);
    if (it == fMap->end()) return false;
    value = it->second;
    return true;
  }
  // The default when the text is no key.
  bool GetValue(const UnicodeString& text, V& value, V def) const {
    value = def;
    return GetValue(text, value);
  }
  V ToValue(const UnicodeString& text, V def) const {
    V value = def;
    GetValue(text, value);
    return value;
  }

 protected:
  using Map = std::map<UnicodeString, V>;
  Map* fMap;
};

}  // namespace Detail

class CStringInt32Map : public Detail::GStringNumberMap<int> {
 public:
  using GStringNumberMap::GStringNumberMap;
  CStringInt32Map() = default;

  // The value plus step, or step for a new key; the new value.
  int IncValue(const UnicodeString& text, int step);
};

class CStringKeyMap : public Detail::GStringNumberMap<__int64> {
 public:
  using GStringNumberMap::GStringNumberMap;
  CStringKeyMap() = default;

  void AddKeysTo(TStrings* list) const;
  void GetKeys(TStrings* list) const;
  void AddValuesTo(UTL::CInt64Vector& values) const;
};

class CStrStrMap : public std::map<UnicodeString, UnicodeString> {
 public:
  CStrStrMap() = default;
  CStrStrMap(TStrings* keys, TStrings* values) { SetValues(keys, values); }
  CStrStrMap(const UnicodeString& keys, const UnicodeString& values) { SetValues(keys, values); }

  // Key line i gets value line i, merged into the entries; a values list shorter than the
  // keys raises the list index error at the first missing line.
  void SetValues(TStrings* keys, TStrings* values);
  // The same from two comma texts.
  void SetValues(const UnicodeString& keys, const UnicodeString& values);
  void Add(const UnicodeString& key, const UnicodeString& value) { (*this)[key] = value; }
  void Remove(const UnicodeString& key) { erase(key); }
  bool Contains(const UnicodeString& key) const { return find(key) != end(); }
  // Empty for an absent key; nothing is added.
  UnicodeString GetValue(const UnicodeString& key) const;
  // false (value untouched) for an absent key.
  bool GetValue(const UnicodeString& key, UnicodeString& value) const;
  // The first key in key order whose value equals the text (case-sensitive); empty when none.
  UnicodeString Get1stKey(const UnicodeString& value) const;
  bool Get1stKey(const UnicodeString& value, UnicodeString& key) const;
  void GetKeys(TStrings* list) const;
  void GetValues(TStrings* list) const;
};

class CStrStrMapEx : public CStrStrMap {
 public:
  CStrStrMapEx() = default;
  CStrStrMapEx(TStrings* keys, TStrings* values) { SetValues(keys, values); }
  CStrStrMapEx(const UnicodeString& keys, const UnicodeString& values) { SetValues(keys, values); }

  // As CStrStrMap; the key list becomes the lines of keys in their order (duplicates too).
  void SetValues(TStrings* keys, TStrings* values);
  void SetValues(const UnicodeString& keys, const UnicodeString& values);
  // Sets the value and appends the key to the key list (also when it is listed already).
  void Add(const UnicodeString& key, const UnicodeString& value);
  void Clear();
  using CStrStrMap::GetValue;
  const std::vector<UnicodeString>& getKeys() const { return fKeys; }

 private:
  std::vector<UnicodeString> fKeys;
};

}  // namespace BTL
