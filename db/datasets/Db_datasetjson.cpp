/*
 * Turns dataset records into JSON objects and collects them in one array. InsertDataSet walks a
 * dataset and calls InsertRecord for each record, which picks a unique member name per field and
 * gets the value from FieldValue. The array grows over all calls on the same converter until
 * ToStyledString renders it.
 */
#include "db/datasets/Db_datasetjson.h"

#include <cstdio>
#include <string>

#include "io/Jcpp_utilities.h"

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;

namespace DB {

namespace {

std::string IsoText(TFieldType type, const System::TDateTime& value) {
  unsigned short year, month, day, hour, minute, second, msec;
  value.DecodeDate(&year, &month, &day);
  value.DecodeTime(&hour, &minute, &second, &msec);
  char date[32], time[48];
  std::snprintf(date, sizeof date, "%04u-%02u-%02u", unsigned(year), unsigned(month), unsigned(day));
  // Milliseconds appear only when they are not zero: 03:04:05.678, but 13:45:00.
  if (msec != 0)
    std::snprintf(time, sizeof time, "%02u:%02u:%02u.%03u", unsigned(hour), unsigned(minute), unsigned(second),
                  unsigned(msec));
  else
    std::snprintf(time, sizeof time, "%02u:%02u:%02u", unsigned(hour), unsigned(minute), unsigned(second));
  if (type == ftDate) return date;
  if (type == ftTime) return time;
  return std::string(date) + "T" + time;
}

// Pairs the two calls by scope, so an exception during the walk also enables the controls again.
// Copying is barred because a copy would enable them twice.
class CControlsDisabled {
 public:
  explicit CControlsDisabled(TDataSet* ds) : fDataSet(ds) { ds->DisableControls(); }
  ~CControlsDisabled() { fDataSet->EnableControls(); }
  CControlsDisabled(const CControlsDisabled&) = delete;
  CControlsDisabled& operator=(const CControlsDisabled&) = delete;

 private:
  TDataSet* fDataSet;
};

Json::Value FieldValue(TField* field) {
  const Variant value = field->AsVariant();
  // Array values become JSON null.
  if (value.IsArray()) return Json::Value();
  const System::Variant::Data& data = value.RawData();
  switch (value.VType() & System::varTypeMask) {
    case System::varDate:
      return Json::Value(IsoText(field->DataType(), value.ToDateTime()));
    case System::varShortInt:
      return Json::Value(Json::Int(data.VShortInt));
    case System::varWord:
      return Json::Value(Json::Int(data.VWord));
    default:
      return JCPP::VariantToJsonValue(value);
  }
}

}  // namespace

CDataSetToJsonConverter::CDataSetToJsonConverter(bool useDisplayLabels) : fUseDisplayLabels(useDisplayLabels) {}

CDataSetToJsonConverter::~CDataSetToJsonConverter() = default;

void CDataSetToJsonConverter::InsertRecord(TDataSet* ds) {
  Json::Value record;
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* field = ds->Fields(i);
    std::string name = (fUseDisplayLabels ? field->DisplayLabel() : field->FieldName()).ToUtf8();
    if (record.isMember(name)) {
      name = field->FieldName().ToUtf8();
      if (record.isMember(name)) {
        // Reached when label and field name are both taken. For field B at position 2 with B and
        // B_2 in use, base is B_2 and the loop settles on B_2_2.
        const std::string base = name + "_" + std::to_string(field->Index());
        name = base;
        for (int n = 2; record.isMember(name); ++n) name = base + "_" + std::to_string(n);
      }
    }
    record[name] = FieldValue(field);
  }
  // The first append turns the null root into an array.
  fRoot.append(record);
}

void CDataSetToJsonConverter::InsertDataSet(TDataSet* ds) {
  CControlsDisabled disabled(ds);
  ds->First();
  while (!ds->Eof()) {
    InsertRecord(ds);
    ds->Next();
  }
}

UnicodeString CDataSetToJsonConverter::ToStyledString() const {
  return UnicodeString(System::UTF8String(fRoot.toStyledString()));
}

}  // namespace DB
