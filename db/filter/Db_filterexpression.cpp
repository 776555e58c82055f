#include "db/filter/Db_filterexpression.h"

namespace DB {

CFilterValueBuffer::CFilterValueBuffer() {}
void CFilterValueBuffer::Assign(Data::Db::TField*) {}
bool IsSameFilterValue(const System::Variant&, const System::Variant&) { return false; }
void CFilterCondition::SetCondition(bool, const UnicodeString&, EFilterCompareOp, EFilterConditionType,
                                    const Variant&, EFilterLogicalOp) {}
void CFilterCondition::SetCondition(Data::Db::TField*, bool, EFilterCompareOp, EFilterLogicalOp) {}
bool CFilterCondition::IsEqualWeak(const CFilterCondition&) const { return false; }
bool CFilterCondition::IsEqual(const CFilterCondition&) const { return false; }
System::UnicodeString CFilterCondition::getStrValue() const { return {}; }
void CFilterCondition::setStrValue(const UnicodeString&) {}
bool CFilterExpression::IsEqual(const CFilterExpression&) const { return false; }
bool CFilterExpression::IsEqualWeak(const CFilterExpression&) const { return false; }
void CFilterExpression::AddCondition(EFilterLogicalOp, const CFilterCondition&) {}
void CFilterExpression::DropCondition() {}
bool CFilterExpression::IsTopLevelLogicalOp(EFilterLogicalOp) const { return true; }
bool CFilterExpression::IsBracketed() const { return false; }
void CFilterExpression::Bracket() {}
void CFilterExpression::Unbracket() {}

}  // namespace DB
