/*
 * Fills the SQL templates of the conflict column and its filter, enters the column among a
 * select's computed fields, and adds or removes the matching dataset field. GenCalc and
 * GetFilterExpression check the names and raise on a bad one; UpdateOf tests them first and
 * answers false instead. The switch, names and templates are read from the instance at each call,
 * so a change made through Get() affects later calls only.
 */
#include "db/datasets/Db_conflictinfo.h"

#include "base/Btl_str_utilitiesw.h"
#include "db/access/Udac_sql.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_fieldclasses.h"
#include "platform/textrepo/TextRepo.h"

namespace DB {

namespace {

// The text for '%n' inside a quoted literal.
System::UnicodeString InLiteral(const System::UnicodeString& s) { return BTL::ExchangeAll(s, u"'", u"''"); }

bool PlainNames(std::initializer_list<const System::UnicodeString*> names) {
  for (const System::UnicodeString* n : names)
    if (!UDAC::IsPlainSqlName(*n)) return false;
  return true;
}

}  // namespace

CConflictInfo* CConflictInfo::Get() {
  static CConflictInfo info;
  return &info;
}

System::UnicodeString CConflictInfo::GenCalc(const UnicodeString& alias, const UnicodeString& tableName,
                                             const UnicodeString& keyField) const {
  UDAC::CheckPlainSqlName(alias);
  UDAC::CheckPlainSqlName(tableName);
  UDAC::CheckPlainSqlName(keyField);
  UnicodeString s = BTL::ExchangeAll(CalcTemplate, u"%1", alias);
  // Only the table name stands between quotes in the template; alias and key go in bare, as
  // identifiers.
  s = BTL::ExchangeAll(s, u"%2", InLiteral(tableName));
  return BTL::ExchangeAll(s, u"%3", keyField);
}

System::UnicodeString CConflictInfo::GetFilterExpression(const UnicodeString& tableName,
                                                         const UnicodeString& keyField) const {
  UDAC::CheckPlainSqlName(tableName);
  UDAC::CheckPlainSqlName(keyField);
  return BTL::ExchangeAll(BTL::ExchangeAll(FilterTemplate, u"%1", InLiteral(tableName)), u"%3", keyField);
}

bool CConflictInfo::UpdateOf(System::Classes::TStrings* calcFields, const UnicodeString& alias,
                             const UnicodeString& tableName, const UnicodeString& keyField) const {
  if (alias.IsEmpty() || alias.Pos(u"(") > 0 || alias.Pos(u":") > 0 || tableName.IsEmpty() || keyField.IsEmpty())
    return false;
  if (!PlainNames({&alias, &tableName, &keyField})) return false;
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

void CConflictInfo::UpdateConflictFieldOf(Data::Db::TDataSet* ds, bool wanted) const {
  if (!ds || ds->FieldCount() == 0) return;
  // The member is mutable so that this const method can keep the text for later calls.
  if (DisplayLabel.IsEmpty()) DisplayLabel = I18N_Value(u"ids_DB", u"kIDS_DisplayLabel_ConflictInfo");
  Data::Db::TField* field = ds->FindField(FieldName);
  if (Active && wanted) {
    // Returns before the guard is made, so a dataset that has the column is not closed.
    if (field) return;
    // The guard lasts to the end of the block, so the label is set before the dataset opens again.
    CDeactivateDataSet closed(ds);
    field = CreateField(ds, FieldName, Data::Db::ftInteger, 0, false, true, false);
    field->SetDisplayLabel(DisplayLabel);
  } else if (field) {
    CDeactivateDataSet closed(ds);
    // A field removes itself from its dataset when it is destroyed.
    delete field;
  }
}

}  // namespace DB
