/*
 * Holds the values of one list row and the objects that hang on it. The record has no fields of
 * its own: dataset, field descriptions, column names and master ID come from the list it points
 * to, and lookups without a list give null, false or 0. The item wraps such a record with the
 * number its row is stored under, and obtains details and record object only when they are asked
 * for, through the list's events.
 */
#include "db/controls/Db_old_sql_listitem.h"

#include "db/controls/Db_old_sql_list.h"
#include "db/datasets/Db_datasetutils.h"

namespace DB_OLD {

using System::Variant;

// ---------------------------------------------------------------------------
CSQL_ListRecord::CSQL_ListRecord() = default;

CSQL_ListRecord::CSQL_ListRecord(CSQL_List* list, bool read) : fList(list) {
  InitValues();
  if (read)
    SetValues(nullptr);
  else
    Clear();
}

CSQL_ListRecord::CSQL_ListRecord(const CSQL_ListRecord& other) : ASQL_Record(other), fList(other.fList) {}

CSQL_ListRecord& CSQL_ListRecord::operator=(const CSQL_ListRecord& other) {
  if (this == &other) return *this;
  fList = other.fList;
  ASQL_Record::operator=(other);
  return *this;
}

CSQL_ListRecord::~CSQL_ListRecord() = default;

TDataSet* CSQL_ListRecord::GetDataSet() const { return fList ? fList->GetDataSet() : nullptr; }

void CSQL_ListRecord::Clear() {
  ASQL_Record::Clear();
  TDataSet* ds = GetDataSet();
  // A dataset is only found through a list, so fList cannot be null here.
  if (ds && ds->FieldCount() > 0 && getValueCount() > 0) PutText(0, System::Sysutils::IntToStr(fList->GetID()));
}

void CSQL_ListRecord::SetMasterID(int64_t id) {
  if (getValueCount() == 0) return;
  PutText(0, System::Sysutils::IntToStr(id));
  if (!fFlags.empty()) SetNullFlag(0, false);
}

bool CSQL_ListRecord::Locate(TDataSet* ds) {
  if (!ds) ds = GetDataSet();
  if (!ds || !fList) return false;
  const int64_t id = getPk();
  // Key 0 means that the row has no key value yet or the list has no key column. The first two
  // field descriptions must then be master ID and item number: item 3 of master 7 is looked up as
  // "MASTER_ID;ITEM_NO" with the values 7 and 3.
  if (id != 0) return DB::Locate(ds, fList->ItemPkFieldName, id);
  const CFieldList& fields = fList->GetFields();
  if (fields.size() < 2) return false;
  const UnicodeString keys = fields[0]->getFieldName() + u";" + fields[1]->getFieldName();
  const Variant values = System::VarArrayOf({Variant(static_cast<long long>(fList->GetID())), Variant(GetItemNo())});
  return ds->Locate(keys, values, Data::Db::TLocateOptions());
}

UTL::GAutoPtr<AField> CSQL_ListRecord::GetField(int index) const {
  if (!fList || index < 0 || index >= int(fList->GetFields().size())) return UTL::GAutoPtr<AField>();
  return fList->GetFields()[size_t(index)];
}

UTL::GAutoPtr<AField> CSQL_ListRecord::GetFieldByName(const UnicodeString& name) const {
  if (!fList) return UTL::GAutoPtr<AField>();
  return fList->FieldByName(name);
}

bool CSQL_ListRecord::FieldExists(const UnicodeString& name) const {
  return fList && !fList->GetFields().FindField(name).IsNull();
}

// Needs a record bound to a list. The texts are compared so that renumbering leaves an item that
// keeps its number clean: 3 over "3" writes nothing.
void CSQL_ListRecord::SetItemNo(int n) {
  const int index = GetIndex(fList->ItemNoFieldName);
  const UnicodeString text = System::Sysutils::IntToStr(n);
  // A number is never null: the change rule clears the null flag with the text.
  if (GetDisplayValue(index) != text || IsNull(index)) SetDisplayValue(index, text);
}

int CSQL_ListRecord::GetItemNo() const {
  if (!fList || !FieldExists(fList->ItemNoFieldName)) return 0;
  int n = 0;
  if (!System::Sysutils::TryStrToInt(GetDisplayValueByName(fList->ItemNoFieldName).Trim(), n)) return 0;
  return n;
}

int64_t CSQL_ListRecord::getPk() const {
  if (!fList || !FieldExists(fList->ItemPkFieldName)) return 0;
  return GetIDValueByName(fList->ItemPkFieldName);
}

// ---------------------------------------------------------------------------
CSQL_ListItem::CSQL_ListItem() = default;

CSQL_ListItem::CSQL_ListItem(CSQL_List* list, int storedItemNo, bool read)
    : fItemNo(storedItemNo), fRecord(list, read) {}

CSQL_ListItem::CSQL_ListItem(const CSQL_ListRecord& record) : fRecord(record) {}

CSQL_ListItem::CSQL_ListItem(const CSQL_ListItem& other)
    : UTL::AAutoObj(other),
      fItemNo(other.fItemNo),
      fRecord(other.fRecord),
      fDetails(other.fDetails ? other.fDetails->Clone() : nullptr),
      fDRO(other.fDRO),
      fDelDRO(other.fDelDRO) {}

CSQL_ListItem& CSQL_ListItem::operator=(const CSQL_ListItem& other) {
  if (this == &other) return *this;
  // Cloned before the old details are deleted, so a Clone that throws leaves this item as it was.
  ASQL_Details* details = other.fDetails ? other.fDetails->Clone() : nullptr;
  delete fDetails;
  fDetails = details;
  fItemNo = other.fItemNo;
  fRecord = other.fRecord;
  fDRO = other.fDRO;
  fDelDRO = other.fDelDRO;
  return *this;
}

CSQL_ListItem::~CSQL_ListItem() { delete fDetails; }

ASQL_Details* CSQL_ListItem::GetDetails() {
  if (fDetails) return fDetails;
  CSQL_List* list = GetList();
  if (!list || !list->OnCreateDetails) return nullptr;
  ASQL_Details* details = nullptr;
  list->OnCreateDetails(this, details, IsNew());
  // Held before Read runs, so a nested GetDetails() during the read gets this object instead of
  // creating a second one. A new item has no stored row to read; its details stay as the handler
  // made them. If the handler supplies none, the next call asks again.
  fDetails = details;
  if (fDetails && !IsNew()) {
    fDetails->Read(this);
    if (list->OnSetDetails) list->OnSetDetails(this, fDetails);
  }
  return fDetails;
}

void CSQL_ListItem::SetDetails(ASQL_Details* details) {
  // Setting the details already held must not delete them; the event still fires.
  if (details != fDetails) {
    delete fDetails;
    fDetails = details;
  }
  CSQL_List* list = GetList();
  if (list && list->OnSetDetails) list->OnSetDetails(this, fDetails);
}

UTL::GAutoPtr<DRO::ADRO_Record>& CSQL_ListItem::GetDRO() {
  CSQL_List* list = GetList();
  if (fDRO.IsNull() && list && list->OnReadDRO) {
    DRO::ADRO_Record* record = nullptr;
    list->OnReadDRO(this, record);
    fDRO = record;
  }
  return fDRO;
}

// The previous object is only let go here. Post deletes a replaced object only if it was put into
// GetDelDRO().
void CSQL_ListItem::SetDRO(DRO::ADRO_Record* record) {
  fDRO = record;
  CSQL_List* list = GetList();
  if (list && !list->GetDRO_IDFieldName().IsEmpty())
    fRecord.SetIDValueByName(list->GetDRO_IDFieldName(), record ? record->GetID() : 0);
}

}  // namespace DB_OLD
