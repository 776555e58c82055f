// The library's ordered map: a standard map (every standard operation, iteration in key
// order) with a virtual destructor for the classes built on it, and lookups that answer
// whether the key is there.
#pragma once

#include <functional>
#include <map>

namespace UTL {

template <class K, class V, class Compare = std::less<K>>
class GStdMap : public std::map<K, V, Compare> {
  using Base = std::map<K, V, Compare>;

 public:
  using Base::Base;
  GStdMap() = default;
  GStdMap(const GStdMap&) = default;
  GStdMap& operator=(const GStdMap&) = default;
  virtual ~GStdMap() = default;

  bool Contains(const K& key) const { return Base::find(key) != Base::end(); }
  // The value of the key into value; false (value untouched) when absent.
  bool Find(const K& key, V& value) const {
    const auto it = Base::find(key);
    if (it == Base::end()) return false;
    value = it->second;
    return true;
  }
  int getCount() const { return int(Base::size()); }
  bool IsEmpty() const { return Base::empty(); }
};

// int to int, ascending keys.
class CIntToIntMap : public GStdMap<int, int> {
 public:
  using GStdMap<int, int>::GStdMap;
  CIntToIntMap() = default;
  ~CIntToIntMap() override;
};

}  // namespace UTL
