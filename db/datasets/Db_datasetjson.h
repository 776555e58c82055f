// Records of a dataset as a JSON array of objects, one member per field.
#pragma once

#include <json/json.h>

#include "platform/data/Data_db.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TField;

// Collects records of one or more datasets into one JSON array. Member names are the
// fields' display labels or their names; a name already used in the record takes the
// field name, then the field name + "_" + the field's position. Dates and times are
// ISO 8601 texts, integers of every width numbers; other values as JCPP::VariantToJsonValue
// gives them.
class CDataSetToJsonConverter {
 public:
  explicit CDataSetToJsonConverter(bool useDisplayLabels);
  ~CDataSetToJsonConverter();
  CDataSetToJsonConverter(const CDataSetToJsonConverter&) = delete;
  CDataSetToJsonConverter& operator=(const CDataSetToJsonConverter&) = delete;

  // Appends the current record.
  void InsertRecord(TDataSet* ds);
  // Appends every record from the first (controls disabled meanwhile); the dataset is left
  // at its end.
  void InsertDataSet(TDataSet* ds);
  // jsoncpp's styled text of the array ("null" and a line break when nothing was added).
  System::UnicodeString ToStyledString() const;

 private:
  bool fUseDisplayLabels;
  Json::Value fRoot;
};

}  // namespace DB
