/*
 * Collects filter-bar values in a map keyed by field name and joins their conditions into one
 * bracketed SQL text, in map order.
 */
#include "db/filter/Db_cgridfilterbarvalues.h"

#include "db/access/Db_sql.h"

namespace DB {

CGridFilterBarValue::CGridFilterBarValue(Data::Db::TField* field, const UnicodeString& value)
    : FieldName(field->FieldName()), Value(value), FieldType(field->DataType()) {}

// Assignment through operator[] overwrites, where insert would keep the first value: CITY with
// Ber, then Ham, leaves Ham.
void CGridFilterBarValues::Add(const CGridFilterBarValue& value) { (*this)[value.FieldName] = value; }

void CGridFilterBarValues::Add(Data::Db::TField* field, const UnicodeString& value) {
  Add(CGridFilterBarValue(field, value));
}

System::UnicodeString CGridFilterBarValues::GenSqlFilter(Data::Db::TLocateOptions options) const {
  if (empty()) return {};
  UnicodeString sql = u"(";
  bool first = true;
  for (const auto& [name, value] : *this) {
    if (!first) sql += u" and ";
    first = false;
    // The value goes in as a text Variant; FieldType is not consulted.
    sql += GetSqlFilterExpression(name, System::Variant(value.Value), options);
  }
  return sql + u")";
}

System::UnicodeString CGridFilterBarValues::GenSqlFilter() const {
  Data::Db::TLocateOptions options;
  options << Data::Db::loCaseInsensitive << Data::Db::loPartialKey;
  return GenSqlFilter(options);
}

}  // namespace DB
