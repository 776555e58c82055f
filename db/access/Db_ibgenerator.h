// One Firebird generator on the library's default connection: read, increment, set. The
// statements are made at their first use and kept prepared; only a change of the
// increment prepares the increment statement again.
#pragma once

#include <cstdint>
#include <memory>

#include "db/access/Udac_sql.h"

namespace DB {

using System::UnicodeString;

class CIBGenerator {
 public:
  // A letter, then letters, digits, "_" or "$", at most 31 characters; any other name raises
  // EDatabaseError naming it.
  explicit CIBGenerator(const UnicodeString& name);
  ~CIBGenerator();
  CIBGenerator(const CIBGenerator&) = delete;
  CIBGenerator& operator=(const CIBGenerator&) = delete;

  UnicodeString Name() const { return name_; }
  int64_t GetValue();
  // The new value.
  int64_t IncValue(int increment);
  void SetValue(int64_t value);

 private:
  UnicodeString name_;
  std::unique_ptr<UDAC::CCursor> get_, inc_;
  std::unique_ptr<UDAC::CDSQL> set_;
};

}  // namespace DB
