// Record IDs: 64-bit integers read from and written to fields and parameters, and the
// double-ended queue of IDs the cursors fill.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/data/Data_db.h"

namespace DB {

using Data::Db::TField;
using Data::Db::TParam;

// The field's value as a 64-bit integer; 0 when it is null.
int64_t GetID(TField* field);
// The parameter's 64-bit value.
void SetID(TParam* param, int64_t id);
// The decimal text of an ID (a minus sign for negative values).
System::UnicodeString IDToStr(int64_t id);

// IDs in the order they were added.
class CIDDeque : public std::deque<int64_t> {
 public:
  int getCount() const { return int(size()); }
  void Add(int64_t id) { push_back(id); }
  void Clear() { clear(); }
};

}  // namespace DB
