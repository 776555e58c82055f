/*
 * Stores the values of a record key in a fixed array and field numbers in a growing list. Key
 * operators convert their argument where needed and end in Append, which enforces the limit of
 * CRoKey::kMaxValues. Only the slots below FCount hold values, and copying and clearing rely on
 * that.
 */
#include "host/ro/Aw_rokey.h"

namespace AW {

CRoKey::CRoKey(const CRoKey& other) : FCount(other.FCount) {
  for (int i = 0; i < FCount; ++i) FValues[i] = other.FValues[i];
}

CRoKey& CRoKey::operator=(const CRoKey& other) {
  // Without this test, assigning a key to itself would clear its values before copying them.
  if (this == &other) return *this;
  // Empties the old slots first: going from five values to two, slots 2 to 4 would otherwise keep
  // stale contents.
  Clear();
  FCount = other.FCount;
  for (int i = 0; i < FCount; ++i) FValues[i] = other.FValues[i];
  return *this;
}

void CRoKey::Clear() {
  for (int i = 0; i < FCount; ++i) FValues[i].Clear();
  FCount = 0;
}

template <class T>
CRoKey& CRoKey::Append(const T& value) {
  if (FCount < kMaxValues) {
    FValues[FCount] = value;
    ++FCount;
  }
  return *this;
}

CRoKey& CRoKey::operator<<(bool value) { return Append(int(value ? 1 : 0)); }
CRoKey& CRoKey::operator<<(int value) { return Append(value); }
CRoKey& CRoKey::operator<<(__int64 value) { return Append(value); }
CRoKey& CRoKey::operator<<(const char* value) { return Append(AnsiString(value ? value : "")); }
CRoKey& CRoKey::operator<<(const WideChar* value) { return Append(UnicodeString(value ? value : u"")); }
CRoKey& CRoKey::operator<<(const AnsiString& value) { return Append(value); }
CRoKey& CRoKey::operator<<(const UnicodeString& value) { return Append(value); }

CRoFieldNos::CRoFieldNos() : FNumbers(UTL::ASimpleVector::eCapacity, 16, 16) {}

// The delegated constructor sets up the list first, so a null array simply leaves it empty. A
// negative count adds nothing either.
CRoFieldNos::CRoFieldNos(const int32_t* numbers, int count) : CRoFieldNos() {
  if (!numbers) return;
  for (int i = 0; i < count; ++i) FNumbers.push_back(numbers[i]);
}

CRoFieldNos& CRoFieldNos::operator<<(int number) {
  FNumbers.push_back(number);
  return *this;
}

int CRoFieldNos::at(int index) const {
  if (index < 0 || index >= FNumbers.getCount()) return -1;
  return FNumbers[index];
}

}  // namespace AW
