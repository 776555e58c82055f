// Vector of flags with a comma text of "0" and "1".
#pragma once

#include "base/Utl_sv_simplevector.h"
#include "platform/Platform.h"

namespace UTL {

class CBoolVector : public GSimpleVector<bool> {
  using Base = GSimpleVector<bool>;

 public:
  CBoolVector() = default;
  CBoolVector(const CBoolVector&) = default;
  // Empty, then a copy of *other (grow-by step and capacity included) when not null.
  explicit CBoolVector(const CBoolVector* other);
  explicit CBoolVector(int n) : Base(n) {}
  CBoolVector(int n, bool value) : Base(n, value) {}
  CBoolVector(ECapacity tag, int capacity, int growBy) : Base(tag, capacity, growBy) {}
  CBoolVector& operator=(const CBoolVector&) = default;

  // "1,0,..."; the empty text for an empty vector.
  System::UnicodeString getCommaText() const;
  // Clears, then reads items up to the first empty one; an item that is not an integer raises
  // EConvertError (the items before it stay). A number other than 0 is true.
  void setCommaText(System::UnicodeString text);
};

}  // namespace UTL
