// Key values of a record lookup and lists of field numbers. Both stay in add-in memory; the
// host reads the values as an array of UTL::CVariant and the numbers as an int32 array.
#pragma once

#include <cstdint>

#include "base/Utl_cvariant.h"
#include "base/Utl_sv_intvector.h"
#include "platform/Platform.h"

namespace AW {

using System::AnsiString;
using System::UnicodeString;
using System::WideChar;

// Up to 16 key values; further ones are dropped.
class CRoKey {
 public:
  static constexpr int kMaxValues = 16;

  CRoKey() = default;
  CRoKey(const CRoKey& other);
  CRoKey& operator=(const CRoKey& other);

  // A bool is stored as the int 0 or 1, a null text as an empty text.
  CRoKey& operator<<(bool value);
  CRoKey& operator<<(int value);
  CRoKey& operator<<(__int64 value);
  // int64_t is long here: stored as a 64-bit integer too.
  CRoKey& operator<<(long value) { return *this << static_cast<__int64>(value); }
  CRoKey& operator<<(const char* value);
  CRoKey& operator<<(const WideChar* value);
  CRoKey& operator<<(const AnsiString& value);
  CRoKey& operator<<(const UnicodeString& value);

  int GetCount() const { return FCount; }
  const UTL::CVariant& operator[](int index) const { return FValues[index]; }
  // The first value slot, as the host reads it.
  const UTL::CVariant* Values() const { return FValues; }
  // No values.
  void Clear();

 private:
  template <class T>
  CRoKey& Append(const T& value);

  int32_t FCount = 0;
  UTL::CVariant FValues[kMaxValues];
};

// Field numbers of a table definition.
class CRoFieldNos {
 public:
  // Empty, with room for 16 numbers.
  CRoFieldNos();
  // The count numbers in order; empty for a null array.
  CRoFieldNos(const int32_t* numbers, int count);

  CRoFieldNos& operator<<(int number);
  int GetCount() const { return FNumbers.getCount(); }
  // The number at index, -1 outside the list.
  int at(int index) const;
  // The first number, as the host reads it (null when the list never held one).
  const int32_t* Numbers() const { return FNumbers.getCount() ? &FNumbers[0] : nullptr; }

 private:
  UTL::CIntVector FNumbers;
};

}  // namespace AW
