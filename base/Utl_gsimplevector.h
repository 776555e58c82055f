// Growable arrays with a fixed header: grow-by step, capacity, count, then the items.
// Appending to a full vector first reserves capacity + grow-by; reserving never shrinks.
#pragma once

#include <type_traits>

namespace UTL {

class ASimpleVector {
 public:
  ASimpleVector() = default;
  ASimpleVector(int capacity, int growBy) : FGrowBy(growBy), FCapacity(0), FCount(0) { (void)capacity; }
  int Count() const { return FCount; }
  int Capacity() const { return FCapacity; }
  int GrowBy() const { return FGrowBy; }

 protected:
  int FGrowBy = 16;
  int FCapacity = 0;
  int FCount = 0;
};

// Items are plain values (T trivially copyable).
template <class T>
class GSimpleVector : public ASimpleVector {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  GSimpleVector() = default;
  GSimpleVector(int capacity, int growBy) : ASimpleVector(capacity, growBy) { reserve(capacity); }
  GSimpleVector(const GSimpleVector& other) : ASimpleVector() { *this = other; }
  GSimpleVector& operator=(const GSimpleVector& other) {
    if (this == &other) return *this;
    T* items = other.FCapacity ? new T[other.FCapacity] : nullptr;
    for (int i = 0; i < other.FCount; ++i) items[i] = other.FItems[i];
    delete[] FItems;
    FItems = items;
    FGrowBy = other.FGrowBy;
    FCapacity = other.FCapacity;
    FCount = other.FCount;
    return *this;
  }
  ~GSimpleVector() { delete[] FItems; }

  void reserve(int n) {
    if (n <= FCapacity || n == 0) return;
    T* items = new T[n];
    const int count = FCount < n ? FCount : n;
    for (int i = 0; i < count; ++i) items[i] = FItems[i];
    delete[] FItems;
    FItems = items;
    FCapacity = n;
  }
  void push_back(const T& item) {
    if (FCount == FCapacity) reserve(FCapacity + (FGrowBy > 0 ? FGrowBy : 1));
    FItems[FCount++] = item;
  }
  int size() const { return FCount; }
  T& operator[](int index) { return FItems[index]; }
  const T& operator[](int index) const { return FItems[index]; }

 private:
  T* FItems = nullptr;
};

}  // namespace UTL
