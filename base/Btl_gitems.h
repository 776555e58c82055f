// The library's item container: a standard sequence container (vector, deque, list) of
// items with the list-style members Add, Clear, getCount and IsEmpty; every operation of
// the container stays available.
#pragma once

#include <deque>

namespace BTL {

template <class T, class Container = std::deque<T>>
class GItems : public Container {
 public:
  using Container::Container;
  GItems() = default;
  GItems(const GItems&) = default;
  GItems& operator=(const GItems&) = default;
  virtual ~GItems() = default;

  // Appends at the back.
  void Add(const T& item) { Container::push_back(item); }
  void Clear() { Container::clear(); }
  int getCount() const { return int(Container::size()); }
  bool IsEmpty() const { return Container::empty(); }
};

}  // namespace BTL
