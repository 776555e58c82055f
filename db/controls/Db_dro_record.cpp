/*
 * Drives a record through its life: the steps check the ID and the two flags, call the hooks for
 * the database work, and keep the map entry in line with the ID. The map finds an entry by the
 * record's current ID, so LeaveMap has to run before the ID changes.
 */
#include "db/controls/Db_dro_record.h"

#include "db/controls/Db_dro_map.h"

namespace DRO {

ADRO_Record::ADRO_Record(CMap* map, int64_t id) : fMap(map), fID(id) {
  if (fMap) fMap->Attach(this);
  if (fID != 0) EnterMap();
}

ADRO_Record::ADRO_Record(const ADRO_Record& other) : UTL::AAutoObj(other), fMap(other.fMap) {
  if (fMap) fMap->Attach(this);
}

ADRO_Record& ADRO_Record::operator=(const ADRO_Record&) {
  if (fID != 0) LeaveMap();
  fNew = true;
  fModified = true;
  fID = 0;
  return *this;
}

ADRO_Record::~ADRO_Record() {
  if (fID != 0) LeaveMap();
  if (fMap) fMap->Detach(this);
}

void ADRO_Record::EnterMap() {
  if (fMap) fMap->Insert(this);
}

void ADRO_Record::LeaveMap() {
  if (fMap) fMap->Erase(this);
}

int64_t ADRO_Record::PrepareRead(int64_t id) {
  if (id == 0) id = fID;
  // Holding 7 and asked for 9, the record gives up entry 7 and has ID 0 until CompleteRead sets 9.
  if (id != fID) {
    if (fID != 0) LeaveMap();
    fID = 0;
    fModified = true;
  }
  return id;
}

void ADRO_Record::CompleteRead(int64_t id) {
  if (id != fID) {
    // A row with another ID: the entry under the former one goes.
    if (fID != 0) LeaveMap();
    fID = id;
    if (fID != 0) EnterMap();
  }
  fNew = false;
  fModified = false;
}

void ADRO_Record::Read(int64_t id) {
  id = PrepareRead(id);
  if (!fModified) return;
  if (DoRead(id)) CompleteRead(id);
}

void ADRO_Record::Read(Data::Db::TDataSet* dataSet) {
  PrepareRead(0);
  const int64_t id = DoRead(dataSet);
  CompleteRead(id);
}

int64_t ADRO_Record::Write() {
  if (!fModified) return fID;
  if (fNew) {
    // Stored before the insert, so a retry after a throwing DoInsert uses the same ID.
    if (fID == 0) fID = GetNewID();
    DoInsert();
    EnterMap();
  } else {
    DoUpdate();
  }
  fNew = false;
  fModified = false;
  return fID;
}

void ADRO_Record::Update() {
  if (fID == 0) return;
  // Without this, Read would return early on a clean record.
  fModified = true;
  Read(0);
}

int64_t ADRO_Record::Assign() {
  if (fID != 0) LeaveMap();
  fID = GetNewID();
  fNew = true;
  fModified = true;
  if (fID != 0) EnterMap();
  return fID;
}

void ADRO_Record::Delete() {
  if (fID == 0) return;
  // Runs first: if it throws, ID, flags and map entry are unchanged.
  if (!fNew) DoDelete();
  LeaveMap();
  fID = 0;
  fNew = true;
  fModified = true;
}

}  // namespace DRO
