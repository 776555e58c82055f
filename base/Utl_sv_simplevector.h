// The library's growable array: linear growth by a fixed step, memory given back only by
// destruction and assignment, list-style members and operations on ascending vectors.
// Indexes are never validated. Elements are copied by assignment; pointer elements are not
// owned.
#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <type_traits>

namespace UTL {

// Bookkeeping of a simple vector: grow-by step, capacity, count.
class ASimpleVector {
 public:
  // Selects the constructors taking a capacity and a grow-by step; the value is ignored.
  enum ECapacity { eCapacity };

  static constexpr int kDefaultGrowBy = 16;

  ASimpleVector() noexcept = default;
  ASimpleVector(const ASimpleVector&) noexcept = default;
  ASimpleVector& operator=(const ASimpleVector&) noexcept = default;
  ASimpleVector(ECapacity, int capacity, int growBy) noexcept
      : fGrowBy(ValidGrowBy(growBy)), fCapacity(capacity > 0 ? unsigned(capacity) : 0u) {}
  ASimpleVector(int capacity, int count, int growBy) noexcept
      : fGrowBy(ValidGrowBy(growBy)),
        fCapacity(capacity > 0 ? unsigned(capacity) : 0u),
        fCount(count > 0 ? unsigned(count) : 0u) {}
  ~ASimpleVector() = default;

  unsigned size() const noexcept { return fCount; }
  int getCount() const noexcept { return int(fCount); }
  bool empty() const noexcept { return fCount == 0; }
  unsigned capacity() const noexcept { return fCapacity; }
  int getGrowBy() const noexcept { return fGrowBy; }

  // Buffer and capacity stay.
  void clear() noexcept { fCount = 0; }
  void pop_back() noexcept {
    if (fCount) --fCount;
  }
  // The capacity a full vector takes for one more element.
  unsigned NewCapacity() const noexcept { return fCapacity + unsigned(fGrowBy); }
  // Indexes are not validated.
  void RangeCheck(unsigned, const char*, int) const noexcept {}

 protected:
  // A step below 1 would never grow a full vector.
  static int ValidGrowBy(int growBy) noexcept { return growBy < 1 ? 1 : growBy; }

  int fGrowBy = kDefaultGrowBy;
  unsigned fCapacity = 0;
  unsigned fCount = 0;
};

namespace Detail {
// Less-than for sorting: NaNs go last so that the order stays strict and weak; every other
// value compares with <.
template <class T>
bool SortLess(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
  }
  return a < b;
}
}  // namespace Detail

template <class T>
class GSimpleVector : public ASimpleVector {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<T*>;
  using const_reverse_iterator = std::reverse_iterator<const T*>;

  // --- create --------------------------------------------------------------
  GSimpleVector() noexcept = default;
  GSimpleVector(const GSimpleVector& other) : ASimpleVector(other) {
    fItems = Allocate(other.fCapacity);
    CopyElements(fItems, other.fItems, other.fCount, fItems);
  }
  // n elements whose values are not set (value-initialised here).
  explicit GSimpleVector(int n) : ASimpleVector(n, n, kDefaultGrowBy) { fItems = Allocate(fCapacity); }
  GSimpleVector(int n, const T& value) : ASimpleVector(n, n, kDefaultGrowBy) {
    fItems = Allocate(fCapacity);
    std::fill(fItems, fItems + fCount, value);
  }
  GSimpleVector(ECapacity tag, int capacity, int growBy) : ASimpleVector(tag, capacity, growBy) {
    fItems = Allocate(fCapacity);
  }
  ~GSimpleVector() { delete[] fItems; }

  // --- copy ----------------------------------------------------------------
  // Takes the other's grow-by step, capacity and elements.
  GSimpleVector& operator=(const GSimpleVector& other) {
    if (this == &other) return *this;
    T* items = Allocate(other.fCapacity);
    CopyElements(items, other.fItems, other.fCount, items);
    delete[] fItems;
    fItems = items;
    ASimpleVector::operator=(other);
    return *this;
  }
  // Replaces the elements by the other's; keeps the own step and buffer. A null pointer
  // clears; the vector itself leaves it unchanged.
  void Assign(const GSimpleVector* other) {
    if (other == this) return;
    clear();
    if (other) append(*other);
  }
  void assign(unsigned n, const T& value) {
    T v = value;
    clear();
    insert(begin(), n, v);
  }
  void assign(const T* first, const T* last) {
    if (first >= begin() && first < begin() + fCapacity) {
      // A range of this vector: copy it first.
      GSimpleVector tmp;
      tmp.insert(tmp.begin(), first, last);
      clear();
      insert(begin(), tmp.begin(), tmp.end());
      return;
    }
    clear();
    insert(begin(), first, last);
  }

  // --- access --------------------------------------------------------------
  T& operator[](unsigned i) noexcept { return fItems[i]; }
  const T& operator[](unsigned i) const noexcept { return fItems[i]; }
  T& at(unsigned i) noexcept { return fItems[i]; }
  const T& at(unsigned i) const noexcept { return fItems[i]; }
  T getItem(int i) const { return fItems[i]; }
  void setItem(int i, const T& value) { fItems[i] = value; }
  T& front() noexcept { return fItems[0]; }
  const T& front() const noexcept { return fItems[0]; }
  T& back() noexcept { return fItems[fCount - 1]; }
  const T& back() const noexcept { return fItems[fCount - 1]; }
  T* begin() noexcept { return fItems; }
  const T* begin() const noexcept { return fItems; }
  T* end() noexcept { return fItems + fCount; }
  const T* end() const noexcept { return fItems + fCount; }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

  // --- search --------------------------------------------------------------
  int IndexOf(const T& value) const {
    for (unsigned i = 0; i < fCount; ++i)
      if (fItems[i] == value) return int(i);
    return -1;
  }
  // The first largest / smallest element; -1 when empty.
  int IndexOfMaxValue() const {
    if (!fCount) return -1;
    unsigned best = 0;
    for (unsigned i = 1; i < fCount; ++i)
      if (fItems[best] < fItems[i]) best = i;
    return int(best);
  }
  int IndexOfMinValue() const {
    if (!fCount) return -1;
    unsigned best = 0;
    for (unsigned i = 1; i < fCount; ++i)
      if (fItems[i] < fItems[best]) best = i;
    return int(best);
  }
  bool ContainsUnsorted(const T& value) const { return IndexOf(value) != -1; }
  // Lower bound in an ascending vector: the first index whose element is not less than value.
  unsigned InsIndexOf(const T& value) const {
    unsigned start = 0;
    unsigned len = fCount;
    while (len > 0) {
      unsigned half = len / 2;
      if (fItems[start + half] < value) {
        start += half + 1;
        len -= half + 1;
      } else {
        len = half;
      }
    }
    return start;
  }
  bool FindIndexOf(const T& value, unsigned& index) const {
    index = InsIndexOf(value);
    return index < fCount && fItems[index] == value;
  }
  bool ContainsSorted(const T& value) const {
    unsigned i;
    return FindIndexOf(value, i);
  }
  bool Contains(const T& value) const { return ContainsSorted(value); }

  // --- grow ----------------------------------------------------------------
  // Exactly n slots when n exceeds the capacity; never shrinks. A failed allocation leaves
  // the vector as it was.
  void reserve(unsigned n) {
    if (n == 0 || n <= fCapacity) return;
    T* items = Allocate(n);
    CopyElements(items, fItems, fCount, items);
    delete[] fItems;
    fItems = items;
    fCapacity = n;
  }
  void resize(unsigned n, const T& value = T()) {
    if (n <= fCount) {
      fCount = n;
      return;
    }
    T v = value;
    reserve(n);
    std::fill(fItems + fCount, fItems + n, v);
    fCount = n;
  }

  // --- add -----------------------------------------------------------------
  void push_back(const T& value) {
    if (fCount == fCapacity) {
      T v = value;
      reserve(NewCapacity());
      fItems[fCount++] = v;
    } else {
      fItems[fCount++] = value;
    }
  }
  void Add(const T& value) { push_back(value); }
  void push_front(const T& value) { insert(begin(), value); }
  // The position may lie anywhere up to end(); it stays meaningful across the growth.
  T* insert(T* pos, const T& value) {
    const unsigned index = unsigned(pos - fItems);
    T v = value;
    if (fCount == fCapacity) reserve(NewCapacity());
    for (unsigned i = fCount; i > index; --i) fItems[i] = fItems[i - 1];
    fItems[index] = v;
    ++fCount;
    return fItems + index;
  }
  void insert(T* pos, unsigned n, const T& value) {
    if (n == 0) return;
    const unsigned index = unsigned(pos - fItems);
    T v = value;
    reserve(fCount + n);
    MoveTailUp(index, n);
    std::fill(fItems + index, fItems + index + n, v);
    fCount += n;
  }
  void insert(T* pos, const T* first, const T* last) {
    if (last <= first) return;
    const unsigned n = unsigned(last - first);
    if (fItems && first >= fItems && first < fItems + fCapacity) {
      // A range of this vector: the growth or the move would change it under us.
      GSimpleVector tmp;
      tmp.insert(tmp.begin(), first, last);
      insert(pos, tmp.begin(), tmp.end());
      return;
    }
    const unsigned index = unsigned(pos - fItems);
    reserve(fCount + n);
    MoveTailUp(index, n);
    std::copy(first, last, fItems + index);
    fCount += n;
  }
  void append(const GSimpleVector& other) {
    if (&other == this) {
      GSimpleVector tmp(other);
      append(tmp);
      return;
    }
    reserve(fCount + other.fCount);
    std::copy(other.fItems, other.fItems + other.fCount, fItems + fCount);
    fCount += other.fCount;
  }

  // --- remove --------------------------------------------------------------
  // Returns the slot of the removed element, now holding the one that followed (or end()).
  T* erase(T* pos) {
    const unsigned index = unsigned(pos - fItems);
    for (unsigned i = index; i + 1 < fCount; ++i) fItems[i] = fItems[i + 1];
    --fCount;
    return fItems + index;
  }
  T* erase(T* first, T* last) {
    if (last <= first) return first;
    const unsigned n = unsigned(last - first);
    std::copy(last, end(), first);
    fCount -= n;
    return first;
  }
  void Delete(int index) { erase(fItems + index); }
  int Remove(const T& value) {
    const int index = IndexOf(value);
    if (index >= 0) Delete(index);
    return index;
  }

  // --- order ---------------------------------------------------------------
  void Swap(int i, int j) { std::swap(fItems[i], fItems[j]); }
  void Reverse() { std::reverse(begin(), end()); }
  void Sort() { std::sort(begin(), end(), Detail::SortLess<T>); }

  // --- ascending vectors ---------------------------------------------------
  // Inserts at the lower bound; -1 (and no change) when present and duplicates not allowed.
  int AddSorted(const T& value, bool allowDuplicates) {
    unsigned index;
    if (FindIndexOf(value, index) && !allowDuplicates) return -1;
    insert(fItems + index, value);
    return int(index);
  }
  void DelSorted(const T& value) {
    unsigned index;
    if (FindIndexOf(value, index)) erase(fItems + index);
  }
  void DelAllSorted(const T& value) {
    unsigned index;
    while (FindIndexOf(value, index)) erase(fItems + index);
  }
  void DelSortedAll(const T& value) { DelAllSorted(value); }
  // Removes every element that the ascending other vector contains; this one need not be
  // ascending.
  void DelAllSorted(const GSimpleVector& other) {
    if (other.empty()) return;
    if (&other == this) {
      clear();
      return;
    }
    for (unsigned i = fCount; i-- > 0;)
      if (other.ContainsSorted(fItems[i])) erase(fItems + i);
  }
  void Union(const GSimpleVector& other) {
    if (&other == this) return;
    for (unsigned i = 0; i < other.fCount; ++i) AddSorted(other.fItems[i], false);
  }
  // Keeps the elements that the ascending other vector contains.
  void Intersect(const GSimpleVector& other) {
    if (&other == this) return;
    for (unsigned i = fCount; i-- > 0;)
      if (!other.ContainsSorted(fItems[i])) erase(fItems + i);
  }
  void Intersect(const GSimpleVector& a, const GSimpleVector& b) {
    if (a.fCount < b.fCount)
      DoIntersect(a, b);
    else
      DoIntersect(b, a);
  }
  // This vector becomes the ascending set of the elements of x that y (ascending) contains.
  void DoIntersect(const GSimpleVector& x, const GSimpleVector& y) {
    if (&x == this || &y == this) {
      const GSimpleVector cx(x), cy(y);
      DoIntersect(cx, cy);
      return;
    }
    clear();
    for (unsigned i = x.fCount; i-- > 0;)
      if (y.ContainsSorted(x.fItems[i])) AddSorted(x.fItems[i], false);
  }

  // --- compare -------------------------------------------------------------
  bool operator==(const GSimpleVector& other) const {
    if (fCount != other.fCount) return false;
    for (unsigned i = 0; i < fCount; ++i)
      if (!(fItems[i] == other.fItems[i])) return false;
    return true;
  }
  bool operator!=(const GSimpleVector& other) const { return !(*this == other); }
  bool operator<(const GSimpleVector& other) const {
    const unsigned n = std::min(fCount, other.fCount);
    for (unsigned i = 0; i < n; ++i)
      if (!(fItems[i] == other.fItems[i])) return fItems[i] < other.fItems[i];
    return fCount < other.fCount;
  }

 protected:
  static T* Allocate(unsigned n) { return n ? new T[n]() : nullptr; }
  // Copies n elements; frees `owned` when a copy throws.
  static void CopyElements(T* to, const T* from, unsigned n, T* owned) {
    try {
      std::copy(from, from + n, to);
    } catch (...) {
      delete[] owned;
      throw;
    }
  }
  // Moves the elements from index on up by n slots, the last one first.
  void MoveTailUp(unsigned index, unsigned n) {
    for (unsigned i = fCount; i > index; --i) fItems[i - 1 + n] = fItems[i - 1];
  }

  T* fItems = nullptr;
};

}  // namespace UTL
