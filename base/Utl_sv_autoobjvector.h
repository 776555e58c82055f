// A simple vector of pointers to reference-counted objects (T is a pointer whose object
// offers Retain and Release): every pointer put in is retained, every pointer taken out or
// left in at destruction is released. Null pointers are stored as they are, uncounted.
// Element access gives the pointers by value, so a slot is only changed through setItem.
// New pointers are retained before old ones are released, so moving an object that only
// this vector holds from one slot to another keeps it alive.
#pragma once

#include <vector>

#include "base/Utl_sv_simplevector.h"

namespace UTL {

template <class T>
class GAutoObjVector : public GSimpleVector<T> {
  using Base = GSimpleVector<T>;

 public:
  using typename Base::const_iterator;
  using typename Base::const_reverse_iterator;
  using typename Base::value_type;

  GAutoObjVector() noexcept = default;
  GAutoObjVector(ASimpleVector::ECapacity tag, int capacity, int growBy) : Base(tag, capacity, growBy) {}
  GAutoObjVector(const GAutoObjVector& other) : Base(other) { RetainAll(); }
  ~GAutoObjVector() { clear(); }

  GAutoObjVector& operator=(const GAutoObjVector& other) {
    if (this == &other) return *this;
    const std::vector<T> old(Base::begin(), Base::end());
    Base::operator=(other);
    RetainAll();
    ReleaseAll(old);
    return *this;
  }
  // Replaces the elements by the other's (null: clears); the vector itself stays as it is.
  void Assign(const Base* other) {
    if (other == this) return;
    if (!other) {
      clear();
      return;
    }
    const Base copy(*other);  // the other may share objects with this vector
    const std::vector<T> old(Base::begin(), Base::end());
    Base::clear();
    Base::append(copy);
    RetainAll();
    ReleaseAll(old);
  }
  void assign(unsigned n, const T& value) {
    const T v = value;
    RetainOne(v, n);
    const std::vector<T> old(Base::begin(), Base::end());
    Base::assign(n, v);
    ReleaseAll(old);
  }
  void assign(const T* first, const T* last) {
    const std::vector<T> items(first, last);
    for (T p : items) RetainOne(p, 1);
    const std::vector<T> old(Base::begin(), Base::end());
    Base::assign(items.data(), items.data() + items.size());
    ReleaseAll(old);
  }

  // --- read access (no writable slots) --------------------------------------------
  T operator[](unsigned i) const noexcept { return Base::operator[](i); }
  T at(unsigned i) const noexcept { return Base::at(i); }
  T front() const noexcept { return Base::front(); }
  T back() const noexcept { return Base::back(); }
  const T* begin() const noexcept { return Base::begin(); }
  const T* end() const noexcept { return Base::end(); }
  const_reverse_iterator rbegin() const noexcept { return Base::rbegin(); }
  const_reverse_iterator rend() const noexcept { return Base::rend(); }

  // Retains the new pointer and releases the old one; the same pointer changes nothing.
  void setItem(int i, const T& value) {
    T old = Base::getItem(i);
    if (old == value) return;
    RetainOne(value, 1);
    Base::setItem(i, value);
    ReleaseOne(old);
  }

  // --- put in ------------------------------------------------------------------------
  void push_back(const T& value) {
    Base::push_back(value);
    RetainOne(value, 1);
  }
  void Add(const T& value) { push_back(value); }
  void push_front(const T& value) { insert(Base::begin(), value); }
  T* insert(const T* pos, const T& value) {
    T* at = Base::insert(Slot(pos), value);
    RetainOne(value, 1);
    return at;
  }
  void insert(const T* pos, unsigned n, const T& value) {
    const T v = value;
    Base::insert(Slot(pos), n, v);
    RetainOne(v, n);
  }
  void insert(const T* pos, const T* first, const T* last) {
    const std::vector<T> items(first, last);
    Base::insert(Slot(pos), items.data(), items.data() + items.size());
    for (T p : items) RetainOne(p, 1);
  }
  void append(const Base& other) {
    const std::vector<T> items(other.begin(), other.end());
    Base::insert(Base::end(), items.data(), items.data() + items.size());
    for (T p : items) RetainOne(p, 1);
  }
  // Grows with null pointers or copies of value; shrinking releases the cut elements.
  void resize(unsigned n, const T& value = T()) {
    const unsigned count = Base::size();
    if (n < count) {
      erase(Base::begin() + n, Base::begin() + count);
      return;
    }
    const T v = value;
    Base::resize(n, v);
    RetainOne(v, n - count);
  }

  // --- take out ----------------------------------------------------------------------
  T* erase(const T* pos) {
    T old = *pos;
    T* next = Base::erase(Slot(pos));
    ReleaseOne(old);
    return next;
  }
  T* erase(const T* first, const T* last) {
    if (last <= first) return Slot(first);
    const std::vector<T> old(first, last);
    const unsigned index = unsigned(first - Base::begin());
    Base::erase(Slot(first), Slot(last));
    ReleaseAll(old);
    return Base::begin() + index;
  }
  void Delete(int index) { erase(Base::begin() + index); }
  // Index the value had, -1 when absent.
  int Remove(const T& value) {
    const int index = Base::IndexOf(value);
    if (index >= 0) Delete(index);
    return index;
  }
  // Removes every occurrence; gives how many there were.
  int RemoveAll(const T& value) {
    int removed = 0;
    for (unsigned i = Base::size(); i-- > 0;)
      if (Base::operator[](i) == value) {
        Delete(int(i));
        ++removed;
      }
    return removed;
  }
  void pop_back() {
    if (Base::empty()) return;
    erase(Base::begin() + (Base::size() - 1));
  }
  // Keeps the buffer; the objects are released in vector order.
  void clear() {
    const std::vector<T> old(Base::begin(), Base::end());
    Base::clear();
    ReleaseAll(old);
  }

  // --- ascending vectors (pointer order) ------------------------------------------
  int AddSorted(const T& value, bool allowDuplicates) {
    const int index = Base::AddSorted(value, allowDuplicates);
    if (index >= 0) RetainOne(value, 1);
    return index;
  }
  void DelSorted(const T& value) {
    unsigned index;
    if (Base::FindIndexOf(value, index)) erase(Base::begin() + index);
  }
  void DelAllSorted(const T& value) {
    unsigned index;
    while (Base::FindIndexOf(value, index)) erase(Base::begin() + index);
  }
  void DelSortedAll(const T& value) { DelAllSorted(value); }
  void DelAllSorted(const Base& other) {
    if (other.empty()) return;
    if (&other == this) {
      clear();
      return;
    }
    for (unsigned i = Base::size(); i-- > 0;)
      if (other.ContainsSorted(Base::operator[](i))) erase(Base::begin() + i);
  }
  void Union(const Base& other) {
    if (&other == this) return;
    for (T p : other) AddSorted(p, false);
  }
  void Intersect(const Base& other) {
    if (&other == this) return;
    for (unsigned i = Base::size(); i-- > 0;)
      if (!other.ContainsSorted(Base::operator[](i))) erase(Base::begin() + i);
  }
  void Intersect(const Base& a, const Base& b) {
    Base result;
    result.Intersect(a, b);
    assign(result.begin(), result.end());
  }
  void DoIntersect(const Base& x, const Base& y) {
    Base result;
    result.DoIntersect(x, y);
    assign(result.begin(), result.end());
  }

 private:
  T* Slot(const T* p) noexcept { return const_cast<T*>(p); }
  static void RetainOne(T p, unsigned times) {
    if (!p) return;
    for (unsigned i = 0; i < times; ++i) p->Retain();
  }
  static void ReleaseOne(T p) {
    if (p) p->Release();
  }
  void RetainAll() {
    for (T p : *this) RetainOne(p, 1);
  }
  static void ReleaseAll(const std::vector<T>& items) {
    for (T p : items) ReleaseOne(p);
  }
};

}  // namespace UTL
