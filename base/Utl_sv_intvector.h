// Vector of 32-bit integers with a comma text, summary values and the integer tags of
// string lists.
#pragma once

#include "base/Utl_sv_simplevector.h"
#include "platform/Platform.h"

namespace UTL {

class CIntVector : public GSimpleVector<int> {
  using Base = GSimpleVector<int>;

 public:
  CIntVector() = default;
  CIntVector(const CIntVector&) = default;
  // Empty, then a copy of *other (grow-by step and capacity included) when not null.
  explicit CIntVector(const CIntVector* other);
  explicit CIntVector(int n) : Base(n) {}
  CIntVector(int n, int value) : Base(n, value) {}
  CIntVector(ECapacity tag, int capacity, int growBy) : Base(tag, capacity, growBy) {}
  explicit CIntVector(const System::UnicodeString& commaText);
  CIntVector& operator=(const CIntVector&) = default;

  // "1,-2,30"; the empty text for an empty vector.
  System::UnicodeString getCommaText() const;
  // Clears, then reads items up to the first empty one; an item that is not an integer raises
  // EConvertError (the items before it stay).
  void setCommaText(System::UnicodeString text);

  // 0 for an empty vector.
  int GetMaxValue() const;
  int GetMinValue() const;
  // Wraps around like 32-bit addition.
  int GetSum() const;
  // The element, or the default for any index outside 0 .. count-1.
  int AtOrDef(int index, int def) const;

  // The integer tags kept in the object slots of the lines, in order.
  void SetObjects(System::Classes::TStrings* list);
  // Stores the elements as the objects of the first lines (as many as both have).
  void MoveObjectsTo(System::Classes::TStrings* list) const;
};

}  // namespace UTL
