#include "db/controls/Db_old_sql_recordcontrol.h"

#include "platform/rtl/Rtl_numbers.h"

namespace DB_OLD {

namespace {

using Data::Db::ftBoolean;
using Data::Db::ftInteger;
using Data::Db::ftLargeint;
using Data::Db::ftSmallint;
using Data::Db::ftWord;

bool IsIntType(TFieldType type) {
  return type == ftSmallint || type == ftInteger || type == ftWord || type == ftBoolean;
}

}  // namespace

CSQL_RecordControl::CSQL_RecordControl(const UnicodeString& fieldName, TControl* control, EDisplay display)
    : fFieldName(fieldName), fProxi(BTL::NewWinControlProxi(control, display)) {}

CSQL_RecordControl::CSQL_RecordControl(const UnicodeString& fieldName, TControl* control,
                                       const UnicodeString& lookupFieldName)
    : fFieldName(fieldName),
      fLookupFieldName(lookupFieldName),
      fProxi(BTL::NewWinControlProxi(control, BTL::AWinControlProxi::kDisplayText)) {}

CSQL_RecordControl::CSQL_RecordControl(ASQL_Record* record, const UnicodeString& fieldName, TControl* control,
                                       EDisplay display)
    : CSQL_RecordControl(fieldName, control, display) {
  SetRecord(record, true);
}

CSQL_RecordControl::CSQL_RecordControl(ASQL_Record* record, const UnicodeString& fieldName, TControl* control,
                                       const UnicodeString& lookupFieldName)
    : CSQL_RecordControl(fieldName, control, lookupFieldName) {
  SetRecord(record, true);
}

CSQL_RecordControl::~CSQL_RecordControl() {
  try {
    if (fRecord) UpdateItemValue();
  } catch (...) {
    // A destructor cannot report it; Post reports the same failure.
  }
  delete fProxi;
}

void CSQL_RecordControl::SetRecord(ASQL_Record* record, bool fill) {
  fRecord = record;
  if (fill && fRecord) UpdateWinControlValue();
}

void CSQL_RecordControl::Post() {
  if (fRecord) UpdateItemValue();
  fRecord = nullptr;
}

void CSQL_RecordControl::Cancel() { fRecord = nullptr; }

void CSQL_RecordControl::UpdateWinControlValue() {
  if (!fRecord || !fProxi) return;
  PField field = fRecord->GetFieldByName(fFieldName);
  if (fRecord->IsNullByName(fFieldName)) {
    fProxi->Clear();
    return;
  }
  const bool blob = field && field->IsBlob();
  const UnicodeString text =
      blob ? fRecord->GetBlobValueByName(fFieldName) : fRecord->GetDisplayValueByName(fFieldName);
  const TFieldType type = field ? field->getDataType() : Data::Db::ftUnknown;
  if (IsIntType(type))
    fProxi->SetInt(System::Sysutils::StrToIntDef(text, 0));
  else if (type == ftLargeint)
    fProxi->SetInt64(System::Sysutils::StrToInt64Def(text, 0));
  else
    fProxi->SetText(text);
}

void CSQL_RecordControl::UpdateItemValue() {
  if (!fRecord || !fProxi) return;
  PField field = fRecord->GetFieldByName(fFieldName);
  const TFieldType type = field ? field->getDataType() : Data::Db::ftUnknown;
  // A control that shows no text counts as empty too: an edit left empty would otherwise give
  // an integer column 0 and a column read as null a non-null empty text.
  const bool empty = fProxi->IsNull() || fProxi->GetText().IsEmpty();
  UnicodeString text;
  if (!empty) {
    if (IsIntType(type))
      text = System::Sysutils::IntToStr(fProxi->GetInt());
    else if (type == ftLargeint)
      text = System::Sysutils::IntToStr(int64_t(fProxi->GetInt64()));
    else
      text = fProxi->GetText();
  }
  if (field && field->IsBlob())
    fRecord->SetBlobValueByName(fFieldName, text);
  else
    fRecord->SetDisplayValueByName(fFieldName, text);
  if (empty) fRecord->SetNullByName(fFieldName);
  if (!fLookupFieldName.IsEmpty()) fRecord->SetDisplayValueByName(fLookupFieldName, fProxi->GetLookupValue());
}

// ---------------------------------------------------------------------------
CSQL_RecordControlList::~CSQL_RecordControlList() { Clear(); }

CSQL_RecordControl* CSQL_RecordControlList::Add(const UnicodeString& fieldName, TControl* control,
                                                const UnicodeString& lookupFieldName) {
  push_back(new CSQL_RecordControl(fieldName, control, lookupFieldName));
  return back();
}

CSQL_RecordControl* CSQL_RecordControlList::Add(ASQL_Record* record, const UnicodeString& fieldName, TControl* control,
                                                const UnicodeString& lookupFieldName) {
  auto* binding = new CSQL_RecordControl(fieldName, control, lookupFieldName);
  push_back(binding);
  binding->SetRecord(record, true);
  return binding;
}

void CSQL_RecordControlList::SetRecord(ASQL_Record* record, bool fill) {
  for (CSQL_RecordControl* binding : *this) binding->SetRecord(record, fill);
}

void CSQL_RecordControlList::Post() {
  for (CSQL_RecordControl* binding : *this) binding->Post();
}

void CSQL_RecordControlList::Cancel() {
  for (CSQL_RecordControl* binding : *this) binding->Cancel();
}

void CSQL_RecordControlList::Clear() {
  for (CSQL_RecordControl* binding : *this) {
    binding->Cancel();
    delete binding;
  }
  clear();
}

}  // namespace DB_OLD
