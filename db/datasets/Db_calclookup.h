// Calculated fields that carry lookup settings, filled while their dataset calculates its
// fields: the fields that look up through the same dataset with the same key fields form a
// group that one Lookup call fills.
#pragma once

#include "base/Utl_stdmap.h"
#include "db/datasets/Db_fieldlists.h"
#include "platform/data/Data_db.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TField;
using System::UnicodeString;

// A group's key: the lookup dataset and the own dataset's key fields text; ordered by the
// dataset's address, then by the text (ordinal).
struct CCalcLookupKey {
  TDataSet* LookupDataSet = nullptr;
  UnicodeString KeyFields;

  CCalcLookupKey() = default;
  CCalcLookupKey(TDataSet* lookupDataSet, const UnicodeString& keyFields)
      : LookupDataSet(lookupDataSet), KeyFields(keyFields) {}
  bool operator<(const CCalcLookupKey& other) const;
};

// The groups of one dataset's calculated lookup fields (fkCalculated with a LookupDataSet).
class CCalcLookupFields {
 public:
  explicit CCalcLookupFields(TDataSet* ds) : fDataSet(ds) {}

  // Appends a calculated lookup field to the group of its key; any other field is ignored.
  void AddCalculatedLookup(TField* field);
  // Rebuilds the groups from the dataset's fields in field order.
  void Prepare();
  // Fills the calculated lookup fields of the current record, group by group in key order.
  void DoCalcFields() const;

 private:
  TDataSet* fDataSet;
  UTL::GStdMap<CCalcLookupKey, CDBFieldList> fGroups;
};

}  // namespace DB
