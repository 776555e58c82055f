#include "base/Utl_flags.h"

#include <algorithm>
#include <cstring>

#include "base/Btl_str_stringlist.h"
#include "base/Utl_sv_intvector.h"

namespace UTL {

CFlags::CFlags(int count) : fCount(count > 0 ? count : 0), fBits(new unsigned char[size_t(Bytes())]()) {}

CFlags::CFlags(int count, bool value) : CFlags(count) {
  if (value) SetFlags();
}

CFlags::CFlags(const CFlags& other) : fCount(other.fCount), fBits(new unsigned char[size_t(other.Bytes())]) {
  std::memcpy(fBits, other.fBits, size_t(Bytes()));
}

CFlags::CFlags(const CFlags& other, int count) : CFlags(count) {
  // The bits above other's last flag are 0 already.
  std::memcpy(fBits, other.fBits, size_t(std::min(Bytes(), other.Bytes())));
  ClearUnused();
}

CFlags::~CFlags() { delete[] fBits; }

CFlags& CFlags::operator=(const CFlags& other) {
  if (this == &other) return *this;
  if (Bytes() != other.Bytes()) {
    unsigned char* bits = new unsigned char[size_t(other.Bytes())];
    delete[] fBits;
    fBits = bits;
  }
  fCount = other.fCount;
  std::memcpy(fBits, other.fBits, size_t(Bytes()));
  return *this;
}

bool CFlags::Assign(const CFlags& other) {
  if (this == &other || *this == other) return false;
  *this = other;
  return true;
}

bool CFlags::Assign(const CFlags* other) {
  if (other) return Assign(*other);
  const bool changed = !AreAllFlagsFalse();
  ClearFlags();
  return changed;
}

void CFlags::Assign(const CIntVector& values) {
  const int n = values.getCount();
  CFlags flags(n);
  for (int i = 0; i < n; ++i)
    if (values.getItem(i) != 0) flags.setItem(i, true);
  *this = flags;
}

void CFlags::Clear() { setCount(0); }

void CFlags::setCount(int count) {
  if (count < 0) count = 0;
  const int bytes = BytesFor(count);
  if (bytes != Bytes()) {
    unsigned char* bits = new unsigned char[size_t(bytes)]();
    const int kept = std::min(fCount, count);
    if (kept > 0) std::memcpy(bits, fBits, size_t(BytesFor(kept)));
    delete[] fBits;
    fBits = bits;
  }
  fCount = count;
  ClearUnused();
}

void CFlags::setItem(int index, bool value) {
  const unsigned char bit = static_cast<unsigned char>(1u << (index % 8));
  if (value)
    fBits[index / 8] |= bit;
  else
    fBits[index / 8] &= static_cast<unsigned char>(~bit);
}

bool CFlags::SetFlag(int index, bool value) {
  if (getItem(index) == value) return false;
  setItem(index, value);
  return true;
}

void CFlags::SetFlags() {
  std::memset(fBits, 0xFF, size_t(Bytes()));
  ClearUnused();
}

void CFlags::ClearFlags() { std::memset(fBits, 0, size_t(Bytes())); }

void CFlags::SetFlags(const CFlags& mask, bool value) {
  const int n = std::min(fCount, mask.fCount);
  for (int i = 0; i < n; ++i)
    if (mask.getItem(i)) setItem(i, value);
}

bool CFlags::AreAllFlagsFalse() const {
  for (int i = 0; i < Bytes(); ++i)
    if (fBits[i]) return false;
  return true;
}

bool CFlags::AreAllFlagsTrue() const {
  if (fCount == 0) return false;
  const int full = fCount / 8;
  for (int i = 0; i < full; ++i)
    if (fBits[i] != 0xFF) return false;
  const int rest = fCount % 8;
  return rest == 0 || fBits[full] == static_cast<unsigned char>((1u << rest) - 1);
}

bool CFlags::operator==(const CFlags& other) const {
  return fCount == other.fCount && std::memcmp(fBits, other.fBits, size_t(Bytes())) == 0;
}

bool CFlags::operator<(const CFlags& other) const {
  if (fCount != other.fCount) return fCount < other.fCount;
  return std::memcmp(fBits, other.fBits, size_t(Bytes())) < 0;
}

CFlags& CFlags::operator~() {
  for (int i = 0; i < Bytes(); ++i) fBits[i] = static_cast<unsigned char>(~fBits[i]);
  ClearUnused();
  return *this;
}

template <class Op>
CFlags& CFlags::Combine(const CFlags& other, Op op) {
  const int n = std::min(Bytes(), other.Bytes());
  for (int i = 0; i < n; ++i) fBits[i] = static_cast<unsigned char>(op(fBits[i], other.fBits[i]));
  ClearUnused();
  return *this;
}

CFlags& CFlags::operator&=(const CFlags& other) { return Combine(other, [](int a, int b) { return a & b; }); }
CFlags& CFlags::operator|=(const CFlags& other) { return Combine(other, [](int a, int b) { return a | b; }); }
CFlags& CFlags::operator^=(const CFlags& other) { return Combine(other, [](int a, int b) { return a ^ b; }); }

void CFlags::ClearUnused() noexcept {
  if (fCount == 0)
    fBits[0] = 0;
  else if (fCount % 8 != 0)
    fBits[fCount / 8] &= static_cast<unsigned char>((1u << (fCount % 8)) - 1);
}

System::UnicodeString CFlags::getCommaText() const {
  System::UnicodeString r;
  for (int i = 0; i < fCount; ++i) {
    if (i > 0) r += u',';
    r += getItem(i) ? u'1' : u'0';
  }
  return r;
}

void CFlags::setCommaText(const System::UnicodeString& text) {
  const BTL::CStringList items(text);
  const int n = items.getCount();
  CFlags flags(n);
  for (int i = 0; i < n; ++i)
    if (System::Sysutils::StrToIntDef(items[i], 0) != 0) flags.setItem(i, true);
  *this = flags;
}

}  // namespace UTL
