// The comma text of value lists: decimal values joined by "," without blanks. Reading takes
// the items up to the first empty one; blanks around items are allowed.
#pragma once

#include "platform/Platform.h"

namespace UTL::Detail {

// Walks the items of a value list.
class CValueListReader {
 public:
  explicit CValueListReader(const System::UnicodeString& text) noexcept : fText(text) {}
  // The next item, trimmed; false at the end of the text or at an empty item (which ends
  // the list: the rest is ignored).
  bool Next(System::UnicodeString& item);

 private:
  const System::UnicodeString& fText;
  int fPos = 1;
};

// Joins the texts of the elements with ",".
template <class V, class ToText>
System::UnicodeString JoinValueList(const V& values, ToText toText) {
  System::UnicodeString result;
  bool first = true;
  for (const auto& value : values) {
    if (!first) result += u',';
    result += toText(value);
    first = false;
  }
  return result;
}

}  // namespace UTL::Detail
