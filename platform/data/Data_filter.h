// The filter expressions of datasets: a condition over the fields of a record.
//   names bare or in [ ], texts in ' ' (a doubled quote inside), numbers with ".",
//   = <> < <= > >=, IS [NOT] NULL, [NOT] LIKE with % and _, UPPER() LOWER(), NOT,
//   AND before OR, brackets.
// A comparison with a Null value is false (and NOT of it true). Texts compare with case
// unless caseInsensitive; a text constant ending in "*" compared with = or <> matches the
// beginning unless partial compare is off. A number and a text compare as numbers when the
// text reads as one.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/data/Data_fields.h"

namespace Data::Db {

// A field's value as a filter may read it without a Variant: Null, a number or a text.
// Unknown: the filter reads the field itself.
struct TFilterValue {
  enum Kind { Unknown, Clear, Number, Text } kind = Unknown;
  double number = 0;
  std::u16string_view text;  // valid while the row stands
};

// The values of a record's fields for one evaluation.
class TFilterRow {
 public:
  virtual ~TFilterRow() = default;
  virtual TFilterValue Read(const TField* field) const = 0;
};

class PLATFORM_API TFilterExpression {
 public:
  struct Node;
  // Raises EDatabaseError on text it cannot read and for names that resolve gives no field
  // for. Empty text gives null.
  static std::unique_ptr<TFilterExpression> Parse(const UnicodeString& text, bool caseInsensitive,
                                                  bool partialCompare,
                                                  const std::function<TField*(const UnicodeString&)>& resolve);
  ~TFilterExpression();
  // Evaluates over the fields' present values; row, when given, gives them (the fields
  // give those it leaves Unknown) and the result is the same.
  bool Evaluate(const TFilterRow* row = nullptr) const;

 private:
  TFilterExpression() = default;
  std::unique_ptr<Node> root_;
};

}  // namespace Data::Db
