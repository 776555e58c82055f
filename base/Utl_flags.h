// A resizable set of boolean flags packed eight to a byte (flag i in byte i / 8, bit i % 8
// from the least significant bit), with a comma text of 0 and 1 for settings files.
// Bits above the last flag are always 0.
#pragma once

#include "platform/Platform.h"

namespace UTL {

class CIntVector;

class CFlags {
 public:
  // count flags, all false (a negative count counts as 0).
  explicit CFlags(int count = 0);
  CFlags(int count, bool value);
  CFlags(const CFlags& other);
  // count flags; the first ones copied from other, the rest false.
  CFlags(const CFlags& other, int count);
  ~CFlags();

  CFlags& operator=(const CFlags& other);
  // Copies; true when the count or any flag changed.
  bool Assign(const CFlags& other);
  // Null clears every flag (count kept; true when one was set).
  bool Assign(const CFlags* other);
  // Flag i is element i is not 0.
  void Assign(const CIntVector& values);

  // No flags (one zero byte kept).
  void Clear();
  int getCount() const noexcept { return fCount; }
  // New flags are false; the others keep their values.
  void setCount(int count);

  // Indexes are not tested.
  bool getItem(int index) const { return (fBits[index / 8] >> (index % 8)) & 1; }
  void setItem(int index, bool value);
  // True when the flag changed.
  bool SetFlag(int index, bool value);
  bool ChangeFlag(int index, bool value) { return SetFlag(index, value); }
  void SetFlags();
  void ClearFlags();
  // Where the mask is set (indexes both have), the flag becomes value.
  void SetFlags(const CFlags& mask, bool value);
  void ClearFlags(const CFlags& mask) { SetFlags(mask, false); }

  bool AreAllFlagsFalse() const;
  // False for a set of 0 flags.
  bool AreAllFlagsTrue() const;

  bool operator==(const CFlags& other) const;
  bool operator!=(const CFlags& other) const { return !(*this == other); }
  // Fewer flags first; equal counts by the bytes from the first on.
  bool operator<(const CFlags& other) const;

  // Inverts in place.
  CFlags& operator~();
  // Byte by byte over the bytes both sets have; the own count stays.
  CFlags& operator&=(const CFlags& other);
  CFlags& operator|=(const CFlags& other);
  CFlags& operator^=(const CFlags& other);
  CFlags operator&(const CFlags& other) const { return CFlags(*this) &= other; }
  CFlags operator|(const CFlags& other) const { return CFlags(*this) |= other; }
  CFlags operator^(const CFlags& other) const { return CFlags(*this) ^= other; }

  // "1,0,1"; empty for no flags.
  System::UnicodeString getCommaText() const;
  // One flag per comma-text item (string-list rules): true when the item's integer is not 0.
  void setCommaText(const System::UnicodeString& text);

 private:
  static int BytesFor(int count) noexcept { return count <= 0 ? 1 : (count - 1) / 8 + 1; }
  int Bytes() const noexcept { return BytesFor(fCount); }
  void ClearUnused() noexcept;
  template <class Op>
  CFlags& Combine(const CFlags& other, Op op);

  int fCount;
  unsigned char* fBits;
};

}  // namespace UTL
