// Containers of platform Variants: a list that compares as a whole and converts to and
// from comma texts, variant arrays and the library's value lists (UTL::CVariants); named
// values with typed lookups; values under integer keys that hand out the next free key;
// and ordered name-value pairs that write the assignment part of an SQL UPDATE.
#pragma once

#include <map>
#include <vector>

#include "base/Utl_cvariants.h"
#include "platform/Platform.h"

namespace BTL {

using System::UnicodeString;
using System::Variant;

class CVariants : public std::vector<Variant> {
 public:
  CVariants() = default;
  CVariants(const CVariants& other) = default;
  CVariants(CVariants&& other) noexcept = default;
  CVariants(const UTL::CVariants& values) { Assign(values); }
  // Empty, with room for n values.
  explicit CVariants(unsigned n) { reserve(n); }
  CVariants& operator=(const CVariants& other) = default;
  CVariants& operator=(CVariants&& other) noexcept = default;
  CVariants& operator=(const UTL::CVariants& values) {
    Assign(values);
    return *this;
  }

  // The values' ToVariant, in order.
  void Assign(const UTL::CVariants& values);
  // Appends every value as a UTL::CVariant.
  void AddVariantsTo(UTL::CVariants& values) const;
  void GetVariants(UTL::CVariants& values) const;
  // The first dimension of an array, from its low to its high bound; any other value
  // becomes the single element.
  void AssignArray(const Variant& value);

  int getCount() const { return int(size()); }
  // Indexes are not checked.
  void setItem(int index, const Variant& value) { (*this)[size_t(index)] = value; }
  // VarArrayOf the values: bounds 0 and count - 1.
  Variant getVarArray() const;
  // The values' VarToStrDef texts as a string-list comma text.
  UnicodeString getCommaText() const;
  // The best-fitting value of every item (an empty item is Null).
  void setCommaText(const UnicodeString& text);

  // Element by element; a list that is a prefix of another orders first.
  bool operator==(const CVariants& other) const;
  bool operator<(const CVariants& other) const;
  // Exactly one value, equal to the given one.
  bool operator==(const Variant& value) const;
  // An empty list is below everything; otherwise its first value decides.
  bool operator<(const Variant& value) const;
  bool operator==(int value) const;
  bool operator<(int value) const;
};

// Named values; keys compare by code unit (case-sensitive).
class CStrVariantMap : public std::map<UnicodeString, Variant> {
 public:
  bool Find(const UnicodeString& key, Variant& value) const;
  // Empty (not Null) when the key is absent.
  Variant Find(const UnicodeString& key) const;
  Variant FindDef(const UnicodeString& key, const Variant& def) const;
  int FindInt(const UnicodeString& key, int def) const;
  __int64 FindInt64(const UnicodeString& key, __int64 def) const;
  int FindPropertyInt(const UnicodeString& key, int def) const;
  // "key = text" per entry in key order.
  void AddInfoTextTo(System::Classes::TStrings* lines) const;
  // "[key]='typed text;" per entry in key order.
  UnicodeString getDebugText() const;
};

// Values under 64-bit keys; Append stores under the next free key.
class CInt64VariantMap : public std::map<__int64, Variant> {
 public:
  bool Find(__int64 key, Variant& value) const;
  Variant Find(__int64 key) const;
  Variant FindDef(__int64 key, const Variant& def) const;
  void Delete(__int64 key) { erase(key); }
  // 1 for an empty map, else the largest key + 1 (1 instead of 0). EListError when the
  // largest key is the largest number.
  __int64 Append(const Variant& value);
};

// Values under int keys (the item values of combo boxes).
class CNativeIntVariantMap : public std::map<int, Variant> {
 public:
  Variant Find(int key) const;
  void Delete(int key) { erase(key); }
  int Add(const Variant& value);
};

struct CNameValuePair {
  UnicodeString Name;
  Variant Value;
};

// Ordered pairs; names need not be unique.
class CNameValuePairs : public std::vector<CNameValuePair> {
 public:
  void Add(const UnicodeString& name, const Variant& value) { push_back(CNameValuePair{name, value}); }
  void Assign(const UnicodeString& name, const Variant& value) {
    clear();
    Add(name, value);
  }
  // "NAME=literal" per pair. Names must be identifiers (letters, digits, "_", "$", "."
  // between parts); values must have an SQL literal (VarToSqlValue). Otherwise
  // EConvertError, and nothing is appended.
  void AddSqlUpdateAssignTo(System::Classes::TStrings* lines) const;
  // The lines joined with ",": NAME='x',COUNT=3; empty for no pairs.
  UnicodeString GetSqlUpdateAssign() const;
};

}  // namespace BTL
