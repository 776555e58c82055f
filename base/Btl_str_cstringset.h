// A set of unique texts in binary order of their code units (case-sensitive), filled and
// emptied with stream-like operators and exchanged with string lists and comma text.
#pragma once

#include <set>

#include "platform/Platform.h"

namespace BTL {

using System::UnicodeString;
using System::Classes::TStrings;

class CStringSet : public std::set<UnicodeString> {
 public:
  CStringSet() = default;
  CStringSet(const CStringSet&) = default;
  CStringSet& operator=(const CStringSet&) = default;
  explicit CStringSet(const UnicodeString& commaText) { setCommaText(commaText); }

  void Add(const UnicodeString& text) { insert(text); }
  CStringSet& operator<<(const UnicodeString& text) {
    insert(text);
    return *this;
  }
  CStringSet& operator>>(const UnicodeString& text) {
    erase(text);
    return *this;
  }
  CStringSet& operator<<(const CStringSet& other);
  CStringSet& operator>>(const CStringSet& other);
  // A null list changes nothing.
  CStringSet& operator<<(TStrings* list);
  CStringSet& operator>>(TStrings* list);
  // Adds the items; the members stay.
  void AddCommaText(const UnicodeString& commaText);

  void Clear() { clear(); }
  bool IsEmpty() const { return empty(); }
  bool Contains(const UnicodeString& text) const { return find(text) != end(); }
  // True for an empty other set, list or comma text.
  bool ContainsAll(const CStringSet& other) const;
  bool ContainsAll(TStrings* list) const;
  bool ContainsAll(const UnicodeString& commaText) const;

  void AddStringsTo(TStrings* list) const;
  void GetStrings(TStrings* list) const;
  void SetStrings(TStrings* list);
  // The members joined by the delimiter, nothing quoted.
  UnicodeString GetDelimitedText(const UnicodeString& delimiter) const;
  UnicodeString getCommaText() const;
  // Replaces the members.
  void setCommaText(const UnicodeString& commaText);
};

}  // namespace BTL
