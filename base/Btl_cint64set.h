// Containers keyed by integers: the ordered 64-bit integer set with its next free value
// and its comma-text file, the int-to-text map that joins its texts, and the
// int-to-variant map that adds a vector of keys at once.
#pragma once

#include <map>
#include <set>

#include "base/Utl_sv_intvector.h"
#include "platform/Platform.h"

namespace BTL {

using System::UnicodeString;

class CInt64Set : public std::set<__int64> {
 public:
  using std::set<__int64>::set;
  CInt64Set() = default;
  // The count values in order; duplicates collapse.
  CInt64Set(const __int64* values, int count);

  bool Contains(__int64 value) const { return find(value) != end(); }
  // The smallest value not below start that the set does not hold. Should every value from
  // start to the largest 64-bit value be taken, the smallest free value of all.
  __int64 NextFreeValue(__int64 start) const;
  // The values in ascending order joined by "," (8-bit, no mark, no line end) into a new
  // or emptied file; a file that cannot be created raises the stream's creation error.
  void SaveToFile(const UnicodeString& fileName) const;
};

class CIntToStrMap : public std::map<int, UnicodeString> {
 public:
  // The texts in ascending key order with the delimiter between them, nothing quoted.
  UnicodeString GetDelimitedValues(const UnicodeString& delimiter) const;
};

class CIntToVarMap : public std::map<int, System::Variant> {
 public:
  // Every key gets the unassigned variant (also a key that held a value).
  void Add(const UTL::CIntVector& keys);
  // Every key gets a copy of the value.
  void Add(const UTL::CIntVector& keys, const System::Variant& value);
};

}  // namespace BTL
