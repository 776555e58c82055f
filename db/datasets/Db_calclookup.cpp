/*
 * Fills calculated lookup fields with one Lookup call per group instead of one per field. Prepare
 * sorts the fields into groups, and DoCalcFields only reads those groups, so Prepare has to run
 * again once the dataset's fields change.
 */
#include "db/datasets/Db_calclookup.h"

#include <functional>

namespace DB {

using Data::Db::fkCalculated;
using System::Variant;

bool CCalcLookupKey::operator<(const CCalcLookupKey& other) const {
  // std::less orders unrelated pointers consistently, which the built-in < does not guarantee.
  if (LookupDataSet != other.LookupDataSet) return std::less<TDataSet*>()(LookupDataSet, other.LookupDataSet);
  return KeyFields < other.KeyFields;
}

void CCalcLookupFields::AddCalculatedLookup(TField* field) {
  if (!field || field->FieldKind() != fkCalculated || !field->LookupDataSet()) return;
  const CCalcLookupKey key(field->LookupDataSet(), field->KeyFields());
  auto it = fGroups.find(key);
  if (it == fGroups.end()) it = fGroups.emplace(key, CDBFieldList(fDataSet, CDBFieldList::efkNone)).first;
  it->second.push_back(field);
}

void CCalcLookupFields::Prepare() {
  fGroups.clear();
  if (!fDataSet) return;
  for (int i = 0; i < fDataSet->FieldCount(); ++i) AddCalculatedLookup(fDataSet->Fields(i));
}

void CCalcLookupFields::DoCalcFields() const {
  for (const auto& [key, fields] : fGroups) {
    if (fields.empty()) continue;
    TField* first = fields.getItem(0);
    // Names are joined in group order, for example NAME;COUNTRY, so element k of the result
    // belongs to field k.
    UnicodeString resultFields;
    for (int i = 0; i < fields.getCount(); ++i) {
      if (i > 0) resultFields += u";";
      resultFields += fields.getItem(i)->LookupResultField();
    }
    const Variant keyValues = fDataSet->FieldValues(key.KeyFields);
    const Variant result = key.LookupDataSet->Lookup(first->LookupKeyFields(), keyValues, resultFields);
    if (System::Variants::VarIsArray(result)) {
      const int low = System::Variants::VarArrayLowBound(result, 1);
      const int high = System::Variants::VarArrayHighBound(result, 1);
      // Counts from the low bound: with bounds 1 to 2, field 0 takes element 1. The shorter side
      // ends the loop.
      for (int k = 0; k < fields.getCount() && low + k <= high; ++k)
        fields.getItem(k)->SetAsVariant(result.GetElement(low + k));
    } else {
      first->SetAsVariant(result);
    }
  }
}

}  // namespace DB
