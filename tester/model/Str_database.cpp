/*
 * Frees tree nodes exactly once, however often they entered or left the ordered list. CNodeVector
 * keeps the visible list apart from the list of owned nodes, and its hash set tells on entry
 * whether a node is owned already and on deletion whether it is still alive. Nodes enter through
 * Adopt; DeleteAll takes each one out of the set before deleting it, so a second listing of the
 * same node is skipped.
 */
#include "tester/model/Str_database.h"

#include <cstdint>

namespace QUORV_M {

namespace {

// Marks a slot whose entry was taken out: no node lies at that address.
const CStr_DBBase* Erased() { return reinterpret_cast<const CStr_DBBase*>(uintptr_t(1)); }

}  // namespace

// The mask needs a power-of-two table size above zero; 64 slots give 0 to 63.
size_t CNodeSet::Home(const CStr_DBBase* node) const {
  const uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(node) >> 4) * 0x9E3779B97F4A7C15ull;
  return size_t(h >> 32) & (fSlots.size() - 1);
}

void CNodeSet::Rehash(size_t capacity) {
  std::vector<const CStr_DBBase*> old(capacity, nullptr);
  old.swap(fSlots);
  fUsed = fCount;
  const size_t mask = fSlots.size() - 1;
  for (const CStr_DBBase* node : old) {
    if (!node || node == Erased()) continue;
    size_t i = Home(node);
    while (fSlots[i]) i = (i + 1) & mask;
    fSlots[i] = node;
  }
}

bool CNodeSet::Insert(const CStr_DBBase* node) {
  // Erased slots count as used, so at least half the slots stay null and the probe loops end. With
  // 32 live entries in 64 slots the next one rebuilds the table: 33 times 4 is 132, which gives
  // 256 slots.
  if ((fUsed + 1) * 2 > fSlots.size()) {
    size_t capacity = 64;
    while (capacity < (fCount + 1) * 4) capacity *= 2;
    Rehash(capacity);
  }
  const size_t mask = fSlots.size() - 1;
  const CStr_DBBase** free = nullptr;
  for (size_t i = Home(node);; i = (i + 1) & mask) {
    const CStr_DBBase*& slot = fSlots[i];
    if (slot == node) return false;
    if (slot == Erased()) {
      // The node may still sit further along, so the search goes on to a null slot before this one
      // is reused.
      if (!free) free = &slot;
      continue;
    }
    if (slot) continue;
    if (!free) {
      free = &slot;
      ++fUsed;
    }
    *free = node;
    ++fCount;
    return true;
  }
}

bool CNodeSet::Erase(const CStr_DBBase* node) {
  if (fSlots.empty()) return false;
  const size_t mask = fSlots.size() - 1;
  for (size_t i = Home(node);; i = (i + 1) & mask) {
    const CStr_DBBase*& slot = fSlots[i];
    if (!slot) return false;
    if (slot != node) continue;
    // A null here would cut the probe chain and hide nodes stored behind this slot.
    slot = Erased();
    --fCount;
    return true;
  }
}

void CNodeSet::Clear() {
  fSlots.clear();
  fCount = 0;
  fUsed = 0;
}

CNodeVector::~CNodeVector() { DeleteAll(); }

void CNodeVector::Adopt(CStr_DBBase* node) {
  if (node && fOwnedSet.Insert(node)) fOwned.push_back(node);
}

void CNodeVector::push_back(CStr_DBBase* node) {
  Adopt(node);
  fItems.push_back(node);
}

CNodeVector::const_iterator CNodeVector::insert(const_iterator position, CStr_DBBase* node) {
  Adopt(node);
  return fItems.insert(position, node);
}

CNodeVector& CNodeVector::operator=(const std::vector<CStr_DBBase*>& items) {
  if (&items != &fItems) {
    for (CStr_DBBase* node : items) Adopt(node);
    fItems = items;
  }
  return *this;
}

void CNodeVector::DeleteAll() {
  for (size_t i = fItems.size(); i-- > 0;) {
    CStr_DBBase* node = fItems[i];
    fItems[i] = nullptr;
    if (node && fOwnedSet.Erase(node)) delete node;
  }
  fItems.clear();
  for (size_t i = fOwned.size(); i-- > 0;) {
    // fOwned still lists nodes freed above; Erase looks up the address alone and returns false for
    // them.
    CStr_DBBase* node = fOwned[i];
    if (fOwnedSet.Erase(node)) delete node;
  }
  fOwned.clear();
  fOwnedSet.Clear();
}

CDatabaseObject::~CDatabaseObject() { nodes.DeleteAll(); }

}  // namespace QUORV_M
