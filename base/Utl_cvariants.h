// UTL::CVariants: an ordered list of tagged values, the payload of an array value and a
// list of mixed values of its own: builders with <<, filling from plain arrays and from
// platform variant arrays, conversion to a platform variant array, a debug text and the
// text form for streams ([1,"abc",NULL]).
#pragma once

#include <vector>

#include "base/Utl_cvariant.h"

namespace UTL {

class CVariants : public std::vector<CVariant> {
 public:
  // Room for n values; no values are created.
  explicit CVariants(unsigned n = 0);
  CVariants(const int* values, int count);
  CVariants(const double* values, int count);
  CVariants(const CVariants& other) = default;
  CVariants(CVariants&& other) noexcept = default;
  CVariants& operator=(const CVariants& other) = default;
  CVariants& operator=(CVariants&& other) noexcept = default;

  CVariants& operator<<(bool value) { return Append(CVariant(value)); }
  CVariants& operator<<(int value) { return Append(CVariant(value)); }
  CVariants& operator<<(__int64 value) { return Append(CVariant(value)); }
  CVariants& operator<<(double value) { return Append(CVariant(value)); }
  CVariants& operator<<(const char* text) { return Append(CVariant(text)); }
  CVariants& operator<<(const WideChar* text) { return Append(CVariant(text)); }
  CVariants& operator<<(const CSimpleString& text) { return Append(CVariant(text)); }
  CVariants& operator<<(const AnsiString& text) { return Append(CVariant(text)); }
  CVariants& operator<<(const UnicodeString& text) { return Append(CVariant(text)); }
  CVariants& operator<<(const System::Variant& value) { return Append(CVariant(value)); }
  CVariants& operator<<(const CVariant& value) { return Append(CVariant(value)); }

  void AddItems(const int* values, int count);
  void AddItems(const double* values, int count);
  // An array gives its first dimension from the low to the high bound (elements of the
  // byte, word and unsigned kinds as Int, or Int64 for 32 and 64 bits); any other
  // variant one value.
  void AddItems(const System::Variant& values);
  void SetItems(const int* values, int count);
  void SetItems(const double* values, int count);
  void SetItems(const System::Variant& values);

  // A varVariant array 0..count-1 of the values' ToVariant.
  void GetItems(System::Variant& values) const;
  System::Variant ToVariant() const;

  unsigned GetCount() const { return unsigned(size()); }
  // Indexes are not checked.
  CVariant getItem(int index) const { return (*this)[size_t(index)]; }
  void setItem(int index, CVariant value) { (*this)[size_t(index)] = std::move(value); }

  // "[count]" and "; text" per value ("?" for a value without text).
  UnicodeString get_DebugInfo() const;
  // "[", the values' text forms separated by ",", "]".
  void WriteTo(BTL::COutStream& stream) const;

 private:
  CVariants& Append(CVariant&& value) {
    push_back(std::move(value));
    return *this;
  }
};

}  // namespace UTL
