// System::Set<T, minEl, maxEl>: a set of ordinal values (enumerations, integers, characters)
// in minEl..maxEl, at most 256 members. Bit i of the storage is member minEl + i, so a set of
// up to 32 members round-trips through 32 bits (ToInt / FromInt). Values outside the range
// are ignored by << and >> and never contained.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/rtl/Rtl_types.h"

namespace System {

template <class T, unsigned char minEl, unsigned char maxEl>
class Set {
  static_assert(minEl <= maxEl, "empty range");
  static constexpr int kSize = int(maxEl) - int(minEl) + 1;
  static constexpr int kWords = (kSize + 31) / 32;

  static constexpr int Ord(T el) {
    if constexpr (std::is_enum_v<T>)
      return static_cast<int>(el);
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 1)
      return static_cast<unsigned char>(el);  // char members 0..255 whatever the char sign
    else
      return static_cast<int>(el);
  }
  static constexpr int Bit(T el) {
    int o = Ord(el);
    return (o < int(minEl) || o > int(maxEl)) ? -1 : o - int(minEl);
  }

 public:
  constexpr Set() = default;

  constexpr Set& operator<<(T el) {
    int b = Bit(el);
    if (b >= 0) bits_[b >> 5] |= uint32_t(1) << (b & 31);
    return *this;
  }
  constexpr Set& operator>>(T el) {
    int b = Bit(el);
    if (b >= 0) bits_[b >> 5] &= ~(uint32_t(1) << (b & 31));
    return *this;
  }
  constexpr bool Contains(T el) const {
    int b = Bit(el);
    return b >= 0 && (bits_[b >> 5] >> (b & 31)) & 1u;
  }
  constexpr bool Empty() const {
    for (uint32_t w : bits_)
      if (w) return false;
    return true;
  }
  constexpr Set& Clear() {
    bits_.fill(0);
    return *this;
  }

  constexpr Set& operator+=(const Set& o) {
    for (int i = 0; i < kWords; ++i) bits_[i] |= o.bits_[i];
    return *this;
  }
  constexpr Set& operator*=(const Set& o) {
    for (int i = 0; i < kWords; ++i) bits_[i] &= o.bits_[i];
    return *this;
  }
  constexpr Set& operator-=(const Set& o) {
    for (int i = 0; i < kWords; ++i) bits_[i] &= ~o.bits_[i];
    return *this;
  }
  friend constexpr Set operator+(Set a, const Set& b) { return a += b; }
  friend constexpr Set operator*(Set a, const Set& b) { return a *= b; }
  friend constexpr Set operator-(Set a, const Set& b) { return a -= b; }
  friend constexpr bool operator==(const Set& a, const Set& b) { return a.bits_ == b.bits_; }

  // The first 32 members as bits (bit 0 = minEl).
  constexpr int ToInt() const { return static_cast<int>(bits_[0]); }
  static constexpr Set FromInt(int v) {
    Set s;
    uint32_t w = static_cast<uint32_t>(v);
    if constexpr (kSize < 32) w &= (uint32_t(1) << kSize) - 1;
    s.bits_[0] = w;
    return s;
  }

 private:
  std::array<uint32_t, kWords> bits_{};
};

}  // namespace System

namespace System::Sysutils {
// Set of 8-bit characters (separators, white space).
using TSysCharSet = System::Set<char, 0, 255>;
}  // namespace System::Sysutils
