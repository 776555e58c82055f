#include "db/datasets/Db_conflictinfo.h"

#include "base/Btl_str_utilitiesw.h"

namespace DB {

CConflictInfo* CConflictInfo::Get() {
  static CConflictInfo info;
  return &info;
}

System::UnicodeString CConflictInfo::GenCalc(const UnicodeString& alias, const UnicodeString& tableName,
                                             const UnicodeString& keyField) const {
  UnicodeString s = BTL::ExchangeAll(CalcTemplate, u"%1", alias);
  s = BTL::ExchangeAll(s, u"%2", tableName);
  return BTL::ExchangeAll(s, u"%3", keyField);
}

System::UnicodeString CConflictInfo::GetFilterExpression(const UnicodeString& tableName,
                                                         const UnicodeString& keyField) const {
  return BTL::ExchangeAll(BTL::ExchangeAll(FilterTemplate, u"%1", tableName), u"%3", keyField);
}

bool CConflictInfo::UpdateOf(System::Classes::TStrings* calcFields, const UnicodeString& alias,
                             const UnicodeString& tableName, const UnicodeString& keyField) const {
  if (alias.IsEmpty() || alias.Pos(u"(") > 0 || alias.Pos(u":") > 0 || tableName.IsEmpty() || keyField.IsEmpty())
    return false;
  if (!Active || !calcFields) return false;
  const int index = calcFields->IndexOfName(FieldName);
  if (index >= 0 && calcFields->ValueFromIndex(index).Pos(alias) > 0) return true;
  const UnicodeString expression = GenCalc(alias, tableName, keyField);
  if (index < 0)
    calcFields->Add(FieldName + u"=" + expression);
  else
    calcFields->SetValueFromIndex(index, expression);
  return true;
}

}  // namespace DB
