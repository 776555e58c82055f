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

#include "platform/data/Data_fields.h"

namespace Data::Db {

class PLATFORM_API TFilterExpression {
 public:
  struct Node;
  // Raises EDatabaseError on text it cannot read and for names that resolve gives no field
  // for. Empty text gives null.
  static std::unique_ptr<TFilterExpression> Parse(const UnicodeString& text, bool caseInsensitive,
                                                  bool partialCompare,
                                                  const std::function<TField*(const UnicodeString&)>& resolve);
  ~TFilterExpression();
  // Evaluates over the fields' present values.
  bool Evaluate() const;

 private:
  TFilterExpression() = default;
  std::unique_ptr<Node> root_;
};

}  // namespace Data::Db
