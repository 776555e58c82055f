// Vector of 64-bit integers with a comma text and summary values.
#pragma once

#include "base/Utl_sv_simplevector.h"
#include "platform/Platform.h"

namespace UTL {

class CInt64Vector : public GSimpleVector<__int64> {
  using Base = GSimpleVector<__int64>;

 public:
  CInt64Vector() = default;
  CInt64Vector(const CInt64Vector&) = default;
  // Empty, then a copy of *other (grow-by step and capacity included) when not null.
  explicit CInt64Vector(const CInt64Vector* other);
  explicit CInt64Vector(int n) : Base(n) {}
  CInt64Vector(int n, __int64 value) : Base(n, value) {}
  CInt64Vector(ECapacity tag, int capacity, int growBy) : Base(tag, capacity, growBy) {}
  CInt64Vector& operator=(const CInt64Vector&) = default;

  // Full decimal digits, joined by ","; the empty text for an empty vector.
  System::UnicodeString getCommaText() const;
  // Clears, then reads items up to the first empty one; an item that is not a 64-bit integer
  // raises EConvertError (the items before it stay).
  void setCommaText(System::UnicodeString text);

  // The first largest / smallest element; 0 for an empty vector.
  __int64 GetMaxValue() const;
  __int64 GetMinValue() const;
  // Wraps around on overflow; 0 for an empty vector.
  __int64 GetSum() const;
  // The element, or the default for any index outside 0 .. count-1.
  __int64 AtOrDef(int index, __int64 def) const;
};

}  // namespace UTL
