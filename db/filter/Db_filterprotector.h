// Saves the filter and sorting of a query's select builder and puts them back (by default at
// the end of the scope).
#pragma once

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_string.h"

namespace DB {

class ASQLSelectBuilder;

class CFilterProtector {
 public:
  using UnicodeString = System::UnicodeString;

  // Saves the builder's state; a dataset without a builder saves nothing.
  explicit CFilterProtector(Data::Db::TDataSet* ds);
  // Apply.
  ~CFilterProtector() noexcept(false);
  CFilterProtector(const CFilterProtector&) = delete;
  CFilterProtector& operator=(const CFilterProtector&) = delete;

  // Puts the saved state back with the dataset closed meanwhile (its open state restored),
  // then forgets the builder.
  void Apply();
  // Forgets the builder: nothing is put back.
  void Clear();
  // Whether any saved value differs from the builder's now; false without a builder.
  bool IsFilterChanged() const;

 private:
  Data::Db::TDataSet* dataset_;
  ASQLSelectBuilder* builder_;
  UnicodeString table_;
  bool distinct_ = false;
  UnicodeString filter_;
  bool filtered_ = false;
  UnicodeString primaryFilter1_;
  UnicodeString primaryFilter2_;
  UnicodeString sorting_;
  bool sorted_ = false;
  int uncaught_;
};

}  // namespace DB
