// The library's vector of values: a standard vector (every standard operation) with a
// virtual destructor for the classes built on it.
#pragma once

#include <vector>

namespace UTL {

template <class T>
class GStdVector : public std::vector<T> {
  using Base = std::vector<T>;

 public:
  using Base::Base;
  GStdVector() = default;
  GStdVector(const GStdVector&) = default;
  // Element by element; assigning the vector to itself changes nothing.
  GStdVector& operator=(const GStdVector&) = default;
  virtual ~GStdVector() = default;

  int getCount() const { return int(Base::size()); }
  bool IsEmpty() const { return Base::empty(); }
};

}  // namespace UTL
