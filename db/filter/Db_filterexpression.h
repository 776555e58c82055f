// The structured form of a record filter: conditions on dataset fields in order, each joined
// to the next by AND or OR, with bracket counts for the grouping.
//
// Read left to right: OpenBrackets times "(", the condition, CloseBrackets times ")", then
// (unless last) its LogicalOp. The depth after a condition is the running sum of
// OpenBrackets - CloseBrackets; the operations keep it non-negative and 0 after the last.
// (A AND B) OR C is A {open 1, AND}, B {close 1, OR}, C {}.
#pragma once

#include <cstdint>

#include "base/Utl_stdvector.h"
#include "db/filter/Db_filterexpression_types.h"
#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_currency.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/rtl/Rtl_set.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/rtl/Rtl_variant.h"

namespace DB {

// A typed snapshot of one field value.
class CFilterValueBuffer {
 public:
  using UnicodeString = System::UnicodeString;

  // Empty texts and zeros; DateValue is today (date part).
  CFilterValueBuffer();

  // The field's current value in every form (0 where it does not convert); DateValue only
  // for a date/time field (else today); LookupKeyValue only for a lookup field (its key
  // field's value); Text2 emptied.
  void Assign(Data::Db::TField* field);

  UnicodeString StringValue;
  int64_t Int64Value = 0;
  System::TDateTime DateValue;
  System::Currency CurrencyValue;
  double FloatValue = 0.0;
  int64_t LookupKeyValue = 0;
  UnicodeString Text2;
};

// Whether two values are the same: Unassigned and Null equal only themselves; numbers
// (integers, floats, Currency, dates, Boolean as 0/1) by value across their types; texts
// exactly; a text equals a number only when it reads as that number. Never throws.
bool IsSameFilterValue(const System::Variant& a, const System::Variant& b);

// One condition; a value type.
class CFilterCondition {
 public:
  using UnicodeString = System::UnicodeString;
  using Variant = System::Variant;
  using TOptions = System::Set<unsigned char, 0, 255>;

  CFilterCondition() = default;

  // Sets Flag, FieldName, CompareOp, ConditionType, Value and LogicalOp; the identifiers,
  // options, brackets and value buffer stay.
  void SetCondition(bool flag, const UnicodeString& fieldName, EFilterCompareOp op, EFilterConditionType type,
                    const Variant& value, EFilterLogicalOp logicalOp);
  // From the field's current value: kind Empty for NULL, else Value; the buffer takes a snapshot.
  void SetCondition(Data::Db::TField* field, bool flag, EFilterCompareOp op, EFilterLogicalOp logicalOp);

  // Options, brackets, Flag, operators, kind, field name (case-sensitive) and value
  // (IsSameFilterValue); not the identifiers nor the buffer.
  bool IsEqualWeak(const CFilterCondition& other) const;
  // IsEqualWeak and the same Id, GroupId and AddInTag.
  bool IsEqual(const CFilterCondition& other) const;

  // Value as text; empty for Unassigned and Null.
  UnicodeString getStrValue() const;
  // Value becomes the text.
  void setStrValue(const UnicodeString& text);

  int64_t Id = 0;
  int64_t GroupId = 0;
  int AddInTag = 0;
  TOptions Options;
  int OpenBrackets = 0;
  int CloseBrackets = 0;
  bool Flag = false;
  UnicodeString FieldName;
  EFilterCompareOp CompareOp = EFilterCompareOp::Equal;
  EFilterConditionType ConditionType = EFilterConditionType::Value;
  Variant Value;
  CFilterValueBuffer ValueBuffer;
  EFilterLogicalOp LogicalOp = EFilterLogicalOp::AND;
};

class CFilterExpression : public UTL::GStdVector<CFilterCondition> {
 public:
  using UnicodeString = System::UnicodeString;

  // Same count and conditions position by position; Name is not compared.
  bool IsEqual(const CFilterExpression& other) const;
  bool IsEqualWeak(const CFilterExpression& other) const;

  // Joins the last condition to the new one with op; when the expression's top level is
  // joined by another operator, encloses what is there first ((A AND B) OR C).
  void AddCondition(EFilterLogicalOp op, const CFilterCondition& condition);
  // Removes the last condition keeping the brackets balanced, then drops an outer pair.
  void DropCondition();
  // Whether every operator at depth 0 is op (true below two conditions).
  bool IsTopLevelLogicalOp(EFilterLogicalOp op) const;
  // Whether one pair of brackets encloses the whole expression.
  bool IsBracketed() const;
  // Adds the outer pair unless empty or bracketed already.
  void Bracket();
  // Removes the outer pair when there is one.
  void Unbracket();

  // The saved filter's name; empty for an unnamed filter.
  UnicodeString Name;
};

}  // namespace DB
