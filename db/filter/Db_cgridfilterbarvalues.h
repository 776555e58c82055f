// The values typed into a grid's filter bar, one per field, and the SQL condition they give.
#pragma once

#include <map>

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_string.h"

namespace DB {

struct CGridFilterBarValue {
  using UnicodeString = System::UnicodeString;

  CGridFilterBarValue() = default;
  CGridFilterBarValue(const UnicodeString& fieldName, const UnicodeString& value, Data::Db::TFieldType type)
      : FieldName(fieldName), Value(value), FieldType(type) {}
  // Name and type of the field.
  CGridFilterBarValue(Data::Db::TField* field, const UnicodeString& value);

  UnicodeString FieldName;
  UnicodeString Value;
  Data::Db::TFieldType FieldType = Data::Db::ftUnknown;
};

// Ordered by field name (code units, case-sensitive); one value per name.
class CGridFilterBarValues : public std::map<System::UnicodeString, CGridFilterBarValue> {
 public:
  using UnicodeString = System::UnicodeString;

  // Replaces a value of the same field name.
  void Add(const CGridFilterBarValue& value);
  void Add(Data::Db::TField* field, const UnicodeString& value);

  // "(" the condition of each value joined by " and " ")"; empty without values. Every
  // value is compared as a text, its quotes doubled.
  UnicodeString GenSqlFilter(Data::Db::TLocateOptions options) const;
  // Case-insensitive, partial key.
  UnicodeString GenSqlFilter() const;
};

}  // namespace DB
