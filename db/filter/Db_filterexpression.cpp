/*
 * Compares and fills filter conditions and manages the brackets of an expression. Comparing two
 * expressions goes pair by pair down to IsSameFilterValue, which judges numbers by amount and not
 * by variant type. A condition's LogicalOp joins it to the next one, so the bracket logic ignores
 * that of the last. AddCondition and DropCondition work at the end of the list and add or remove
 * an outer pair of brackets as needed.
 */
#include "db/filter/Db_filterexpression.h"

#include <optional>

#include "base/Btl_str_variantutilities.h"
#include "db/datasets/Db_fieldutils.h"
#include "platform/rtl/Rtl_numbers.h"

namespace DB {

using System::Variant;

namespace {

// A number read from a variant: an integer (Boolean as 0/1), a Currency amount (x 10 000)
// or a float.
struct Number {
  // Int and Curr use i, Float uses f. The 128-bit integer covers both the signed and the unsigned
  // 64-bit range and leaves room for the factor 10 000 in SameNumber.
  enum Kind { Int, Curr, Float } kind = Int;
  __int128 i = 0;
  long double f = 0;
};

bool IsText(System::TVarType t) { return t == System::varOleStr || t == System::varString || t == System::varUString; }

std::optional<Number> NumberOf(const Variant& v) {
  const System::Variant::Data& d = v.RawData();
  Number n;
  switch (v.VType()) {
    case System::varSmallint:
      n.i = d.VSmallint;
      return n;
    case System::varInteger:
      n.i = d.VInteger;
      return n;
    case System::varShortInt:
      n.i = d.VShortInt;
      return n;
    case System::varByte:
      n.i = d.VByte;
      return n;
    case System::varWord:
      n.i = d.VWord;
      return n;
    case System::varLongWord:
      n.i = d.VLongWord;
      return n;
    case System::varInt64:
      n.i = d.VInt64;
      return n;
    case System::varUInt64:
      n.i = d.VUInt64;
      return n;
    case System::varBoolean:
      n.i = d.VBoolean != 0 ? 1 : 0;
      return n;
    case System::varCurrency:
      n.kind = Number::Curr;
      n.i = d.VCurrency;
      return n;
    case System::varSingle:
      n.kind = Number::Float;
      n.f = d.VSingle;
      return n;
    case System::varDouble:
      n.kind = Number::Float;
      n.f = d.VDouble;
      return n;
    case System::varDate:
      n.kind = Number::Float;
      n.f = d.VDate;
      return n;
    case System::varDecimal:
      n.kind = Number::Float;
      n.f = v.ToDouble();
      return n;
    default:
      break;
  }
  if (IsText(v.VType())) {
    const System::UnicodeString s = v.ToUnicodeString();
    int64_t i = 0;
    double f = 0;
    // Integers are tried first so that long ones stay exact: 9007199254740993 would become
    // 9007199254740992 as a double.
    if (System::Sysutils::TryStrToInt64(s, i)) {
      n.i = i;
      return n;
    }
    if (System::Sysutils::TryStrToFloat(s, f)) {
      n.kind = Number::Float;
      n.f = f;
      return n;
    }
  }
  return std::nullopt;
}

bool SameNumber(const Number& a, const Number& b) {
  if (a.kind == Number::Float || b.kind == Number::Float) {
    // A Currency amount against a double: as doubles, so 0.1 equals 0.1000.
    auto asDouble = [](const Number& n) -> long double {
      if (n.kind == Number::Curr) return double(n.i) / 10000.0;
      if (n.kind == Number::Int) return (long double)n.i;
      return n.f;
    };
    // Both sides are narrowed to double: a Currency of 0.1 is stored as 1000, and 1000 / 10000.0
    // gives the same double as 0.1.
    if (a.kind == Number::Curr || b.kind == Number::Curr) return double(asDouble(a)) == double(asDouble(b));
    return asDouble(a) == asDouble(b);
  }
  // Without a float, both sides are brought to ten-thousandths and compared exactly: the integer 5
  // becomes 50000, the same as a Currency of 5.
  const __int128 x = a.kind == Number::Curr ? a.i : a.i * 10000;
  const __int128 y = b.kind == Number::Curr ? b.i : b.i * 10000;
  return x == y;
}

bool SameValue(const Variant& a, const Variant& b) {
  const System::TVarType ta = a.VType(), tb = b.VType();
  // Empty equals only Empty and Null only Null; the two do not equal each other.
  if (ta == System::varEmpty || tb == System::varEmpty) return ta == tb;
  if (ta == System::varNull || tb == System::varNull) return ta == tb;
  if (a.IsArray() || b.IsArray()) {
    // Arrays match only with one dimension, the same bounds and equal elements in the same places.
    if (!a.IsArray() || !b.IsArray() || a.ArrayDimCount() != 1 || b.ArrayDimCount() != 1) return false;
    const int lo = a.ArrayLowBound(1), hi = a.ArrayHighBound(1);
    if (lo != b.ArrayLowBound(1) || hi != b.ArrayHighBound(1)) return false;
    for (int i = lo; i <= hi; ++i)
      if (!SameValue(a.GetElement(i), b.GetElement(i))) return false;
    return true;
  }
  // Two texts are compared as texts, so "01" and "1" differ, while the text "01" against the
  // integer 1 is compared by number and matches.
  if (IsText(ta) && IsText(tb)) return a.ToUnicodeString() == b.ToUnicodeString();
  const std::optional<Number> x = NumberOf(a);
  const std::optional<Number> y = NumberOf(b);
  if (!x || !y) return false;
  return SameNumber(*x, *y);
}

// A value that cannot be converted gives the same empty text as Empty or Null.
System::UnicodeString TextOf(const Variant& v) {
  if (v.IsEmpty() || v.IsNull()) return {};
  try {
    return System::VarToStr(v);
  } catch (const System::Sysutils::Exception&) {
    return {};
  }
}

}  // namespace

bool IsSameFilterValue(const Variant& a, const Variant& b) {
  try {
    return SameValue(a, b);
  } catch (...) {
    // A comparison that throws counts as different, so callers need no handling of their own.
    return false;
  }
}

// ---------------------------------------------------------------------------
// CFilterValueBuffer

CFilterValueBuffer::CFilterValueBuffer() : DateValue(System::Sysutils::Date()) {}

// Fills each typed member from the same value, with a default where it does not convert: the text
// "Anna" gives 0 for the numbers and today for the date.
void CFilterValueBuffer::Assign(Data::Db::TField* field) {
  const Variant value = field->AsVariant();
  StringValue = TextOf(value);
  Int64Value = BTL::ToInt64Def(value, 0);
  CurrencyValue = BTL::VarToCurrencyDef(value, System::Currency());
  FloatValue = BTL::VarToDoubleDef(value, 0.0);
  DateValue = System::Sysutils::Date();
  if (IsDateTimeField(field)) {
    try {
      DateValue = field->AsDateTime();
    } catch (const System::Sysutils::Exception&) {
    }
  }
  if (field->Lookup()) LookupKeyValue = BTL::ToInt64Def(GetValue(field), 0);
  Text2 = System::UnicodeString();
}

// ---------------------------------------------------------------------------
// CFilterCondition

void CFilterCondition::SetCondition(bool flag, const UnicodeString& fieldName, EFilterCompareOp op,
                                    EFilterConditionType type, const Variant& value, EFilterLogicalOp logicalOp) {
  Flag = flag;
  FieldName = fieldName;
  CompareOp = op;
  ConditionType = type;
  Value = value;
  LogicalOp = logicalOp;
}

void CFilterCondition::SetCondition(Data::Db::TField* field, bool flag, EFilterCompareOp op,
                                    EFilterLogicalOp logicalOp) {
  Flag = flag;
  FieldName = field->FieldName();
  CompareOp = op;
  // A NULL field gives the type Empty. This overload also fills ValueBuffer, which the one above
  // leaves alone.
  ConditionType = field->IsNull() ? EFilterConditionType::Empty : EFilterConditionType::Value;
  Value = field->AsVariant();
  LogicalOp = logicalOp;
  ValueBuffer.Assign(field);
}

// Leaves out Id, GroupId and AddInTag, which IsEqual adds; neither of them compares ValueBuffer.
bool CFilterCondition::IsEqualWeak(const CFilterCondition& o) const {
  return Options == o.Options && OpenBrackets == o.OpenBrackets && CloseBrackets == o.CloseBrackets && Flag == o.Flag &&
         CompareOp == o.CompareOp && ConditionType == o.ConditionType && LogicalOp == o.LogicalOp &&
         FieldName == o.FieldName && IsSameFilterValue(Value, o.Value);
}

bool CFilterCondition::IsEqual(const CFilterCondition& o) const {
  return IsEqualWeak(o) && Id == o.Id && GroupId == o.GroupId && AddInTag == o.AddInTag;
}

System::UnicodeString CFilterCondition::getStrValue() const { return TextOf(Value); }

void CFilterCondition::setStrValue(const UnicodeString& text) { Value = Variant(text); }

// ---------------------------------------------------------------------------
// CFilterExpression

bool CFilterExpression::IsEqual(const CFilterExpression& o) const {
  if (size() != o.size()) return false;
  for (size_t i = 0; i < size(); ++i)
    if (!(*this)[i].IsEqual(o[i])) return false;
  return true;
}

bool CFilterExpression::IsEqualWeak(const CFilterExpression& o) const {
  if (size() != o.size()) return false;
  for (size_t i = 0; i < size(); ++i)
    if (!(*this)[i].IsEqualWeak(o[i])) return false;
  return true;
}

// Brackets the existing part when the new operator differs from one at its top level: A AND B with
// C added by OR becomes (A AND B) OR C. With a single condition there is nothing to bracket.
void CFilterExpression::AddCondition(EFilterLogicalOp op, const CFilterCondition& condition) {
  if (!empty()) {
    back().LogicalOp = op;
    if (!IsTopLevelLogicalOp(op)) Bracket();
  }
  push_back(condition);
}

void CFilterExpression::DropCondition() {
  if (empty()) return;
  if (size() == 1) {
    pop_back();
    return;
  }
  // The last condition's surplus closing brackets move to the one before it, to keep the count
  // balanced. This must happen before pop_back, which ends the reference. Dropping C from (A AND
  // B) OR C then leaves A AND B.
  const CFilterCondition& last = back();
  (*this)[size() - 2].CloseBrackets += last.CloseBrackets - last.OpenBrackets;
  pop_back();
  Unbracket();
}

bool CFilterExpression::IsTopLevelLogicalOp(EFilterLogicalOp op) const {
  if (size() < 2) return true;
  int depth = 0;
  for (size_t i = 0; i + 1 < size(); ++i) {
    const CFilterCondition& c = (*this)[i];
    // Only operators outside all brackets count: in (A OR B) AND C the OR is met at depth 1 and
    // skipped, so AND is the top-level operator.
    depth += c.OpenBrackets - c.CloseBrackets;
    if (depth == 0 && c.LogicalOp != op) return false;
  }
  return true;
}

bool CFilterExpression::IsBracketed() const {
  if (empty()) return false;
  // The loop below would take a bare single condition for bracketed, because its depth is 0 at the
  // last element.
  if (size() == 1) return front().OpenBrackets != 0;
  int depth = 0;
  for (size_t i = 0; i < size(); ++i) {
    depth += (*this)[i].OpenBrackets - (*this)[i].CloseBrackets;
    // One pair encloses everything only if the depth first returns to 0 at the end: (A) AND (B)
    // reaches 0 after A and is not bracketed.
    if (depth == 0) return i + 1 == size();
  }
  return false;
}

void CFilterExpression::Bracket() {
  // An expression already enclosed gets no second pair.
  if (empty() || IsBracketed()) return;
  ++front().OpenBrackets;
  ++back().CloseBrackets;
}

// Removes one outer pair only, and nothing when the first and last brackets do not belong
// together.
void CFilterExpression::Unbracket() {
  if (!IsBracketed()) return;
  --front().OpenBrackets;
  --back().CloseBrackets;
}

}  // namespace DB
