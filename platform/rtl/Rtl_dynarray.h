// DynamicArray<T>: a reference-counted array with the semantics of the original's dynamic
// arrays. Copies share one storage (writing through one copy is seen by all), indexes are
// 0-based, Copy() makes an independent array. set_length gives this variable storage of
// its own when the old one is shared (the other holders keep the old elements); new
// elements are value-initialised (zero bytes, empty texts).
// Equality is identity: two arrays are equal when they share one storage or are both
// empty.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/rtl/Rtl_exception.h"

namespace System {

namespace Detail {
[[noreturn]] PLATFORM_API void ThrowDynArrayRangeError(int index, int length);
}

template <class T>
class DynamicArray {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  DynamicArray() = default;
  DynamicArray(std::initializer_list<T> items) {
    if (items.size()) d_ = std::make_shared<std::vector<T>>(items);
  }
  // The first count elements at p.
  DynamicArray(const T* p, int count) {
    if (p && count > 0) d_ = std::make_shared<std::vector<T>>(p, p + count);
  }

  int Length() const { return d_ ? int(d_->size()) : 0; }
  int High() const { return Length() - 1; }
  int Low() const { return 0; }
  bool IsEmpty() const { return Length() == 0; }

  // Length 0 drops the storage. A shared storage is not resized: this variable gets a
  // new one holding the first min(old, n) elements.
  void set_length(int n) {
    if (n <= 0) {
      d_.reset();
      return;
    }
    if (!d_) {
      d_ = std::make_shared<std::vector<T>>(size_t(n));
    } else if (d_.use_count() > 1) {
      auto fresh = std::make_shared<std::vector<T>>(size_t(n));
      std::copy_n(d_->begin(), std::min(size_t(n), d_->size()), fresh->begin());
      d_ = std::move(fresh);
    } else {
      d_->resize(size_t(n));
    }
  }
  void SetLength(int n) { set_length(n); }

  // 0-based; outside 0..High() raises ERangeError.
  T& operator[](int i) const {
    if (i < 0 || i >= Length()) Detail::ThrowDynArrayRangeError(i, Length());
    return (*d_)[size_t(i)];
  }

  // Independent copy of all elements, or of count elements from start (clamped).
  DynamicArray Copy() const { return Copy(0, Length()); }
  DynamicArray Copy(int start, int count) const {
    if (start < 0) start = 0;
    if (count > Length() - start) count = Length() - start;
    DynamicArray r;
    if (count > 0) r.d_ = std::make_shared<std::vector<T>>(d_->begin() + start, d_->begin() + start + count);
    return r;
  }
  // Same as Copy(start, count) (the original's CopyRange).
  DynamicArray CopyRange(int start, int count) const { return Copy(start, count); }

  // Null when empty.
  T* data() const { return d_ ? d_->data() : nullptr; }
  T* begin() const { return data(); }
  T* end() const { return data() + Length(); }

  friend bool operator==(const DynamicArray& a, const DynamicArray& b) { return a.data() == b.data(); }

 private:
  std::shared_ptr<std::vector<T>> d_;
};

using TBytes = DynamicArray<Byte>;
using TByteDynArray = DynamicArray<Byte>;
using TStringDynArray = DynamicArray<UnicodeString>;
using TIntegerDynArray = DynamicArray<int>;

}  // namespace System

namespace System::Sysutils {
using System::TBytes;
}
